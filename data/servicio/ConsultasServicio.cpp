/*
 * Reads, numbers, saves and deletes the support queries in CONS through the shared BaseAsistencias
 * handle, which has to be open beforehand. The public methods test that first and turn a
 * dao::Error into their return value. A query is found by ORDEN together with CLICONSULTA, and
 * customer codes are trimmed before they go into a statement. Graba reads the stored row again
 * with leeEn inside its unit of work, to compare it with the copy the caller loaded earlier.
 */
#include "data/servicio/ConsultasServicio.h"

#include "data/servicio/Asistencias.h"
#include "platform/dao/Error.h"
#include "platform/dao/UnitOfWork.h"

#include <QLocale>

namespace torvex::data {

namespace {

// deFila reads these columns by position, 0 for ORDEN to 12 for SOLUCION: a column added or moved
// here has to be moved there too.
const QString Columnas = QStringLiteral(
    "ORDEN, CLICONSULTA, TEMA, PROGRAMA, FEINICIO, HOINICIO, TECNICO, FEFINAL, HOFINAL, ESTADO, conpublicable, "
    "DESCRIPCION, SOLUCION");

bool abierta()
{
    return BaseAsistencias.isSet() && BaseAsistencias->isOpen();
}

// A null column becomes an empty QString, so callers don't see the difference between the two.
QString texto(const QVariant &v) { return v.isNull() ? QString() : v.toString(); }

ConsultaServicio deFila(dao::Recordset &rs)
{
    ConsultaServicio c;
    c.orden = rs.value(0).toDouble();
    c.cliente = texto(rs.value(1));
    c.tema = texto(rs.value(2));
    c.programa = texto(rs.value(3));
    c.feinicio = texto(rs.value(4));
    c.hoinicio = texto(rs.value(5));
    c.tecnico = texto(rs.value(6));
    c.fefinal = texto(rs.value(7));
    c.hofinal = texto(rs.value(8));
    c.estado = texto(rs.value(9));
    c.publicable = texto(rs.value(10));
    c.descripcion = texto(rs.value(11));
    c.solucion = texto(rs.value(12));
    return c;
}

// An empty result means that no row has this key. A dao::Error passes through to the caller: Lee
// turns it into nullopt, Graba into the text it returns.
std::optional<ConsultaServicio> leeEn(double orden, const QString &cliente)
{
    dao::RecordsetRef rs = BaseAsistencias->OpenRecordset(
        QStringLiteral("SELECT %1 FROM CONS WHERE ORDEN = ? AND CLICONSULTA = ?").arg(Columnas),
        dao::RecordsetType::Snapshot, {orden, cliente});
    std::optional<ConsultaServicio> c;
    if (!rs->eof())
        c = deFila(*rs);
    rs->Close();
    return c;
}

// The order matches both the SET list of the UPDATE and the INSERT columns after the key. The key
// is left out because the UPDATE binds it last and the INSERT first.
QVariantList valores(const ConsultaServicio &c)
{
    return {c.tema,    c.programa, c.feinicio, c.hoinicio,   c.tecnico,      c.fefinal,     c.hofinal,
            c.estado, c.publicable, c.descripcion, c.solucion};
}

// Numbers are held as double; this writes them for messages without decimals or exponent, whatever
// the user's locale: 12.0 gives "12".
QString numero(double n) { return QLocale::c().toString(n, 'f', 0); }

// Only the first two characters after trimming count, so " 01 x" is Pendiente. A null state counts
// as Cerrada, while an empty or any other text gives Ninguno.
GrupoConsulta grupo(const QVariant &estado)
{
    if (estado.isNull())
        return GrupoConsulta::Cerrada;
    const QString dos = estado.toString().trimmed().left(2);
    if (dos == QLatin1String("01"))
        return GrupoConsulta::Pendiente;
    if (dos == QLatin1String("02"))
        return GrupoConsulta::Cerrada;
    return GrupoConsulta::Ninguno;
}

} // namespace

// nullopt means the file is closed or the read failed; a customer without queries gives an empty
// vector instead.
std::optional<std::vector<ResumenConsulta>> ConsultasServicio::DelCliente(const QString &cliente)
{
    if (!abierta())
        return std::nullopt;
    try {
        dao::RecordsetRef rs = BaseAsistencias->OpenRecordset(
            QStringLiteral("SELECT ORDEN, ESTADO FROM CONS WHERE CLICONSULTA = ? ORDER BY ORDEN"),
            dao::RecordsetType::Snapshot, {cliente.trimmed()});
        std::vector<ResumenConsulta> filas;
        filas.reserve(size_t(rs->recordCount()));
        for (; !rs->eof(); rs->MoveNext())
            filas.push_back({rs->value(0).toDouble(), grupo(rs->value(1))});
        rs->Close();
        return filas;
    } catch (const dao::Error &) {
        return std::nullopt;
    }
}

// Both bounds are inclusive. Unlike DelCliente, a closed file gives the same empty list as a range
// without queries.
std::vector<std::pair<double, QString>> ConsultasServicio::Temas(const QString &cliente, double desde, double hasta)
{
    // Declared outside the try, so rows read before an error are still returned.
    std::vector<std::pair<double, QString>> temas;
    if (!abierta())
        return temas;
    try {
        dao::RecordsetRef rs = BaseAsistencias->OpenRecordset(
            QStringLiteral("SELECT ORDEN, TEMA FROM CONS WHERE CLICONSULTA = ? AND ORDEN >= ? AND ORDEN <= ? "
                           "ORDER BY ORDEN"),
            dao::RecordsetType::Snapshot, {cliente.trimmed(), desde, hasta});
        for (; !rs->eof(); rs->MoveNext())
            temas.emplace_back(rs->value(0).toDouble(), texto(rs->value(1)));
        rs->Close();
    } catch (const dao::Error &) {
    }
    return temas;
}

std::optional<ConsultaServicio> ConsultasServicio::Lee(double orden, const QString &cliente)
{
    if (!abierta())
        return std::nullopt;
    try {
        return leeEn(orden, cliente.trimmed());
    } catch (const dao::Error &) {
        return std::nullopt;
    }
}

// The number is only a preview and reserves nothing: Graba draws its own when it inserts, which
// may be higher if another query was saved meanwhile.
std::optional<double> ConsultasServicio::Proxima()
{
    if (!abierta())
        return std::nullopt;
    try {
        dao::RecordsetRef rs =
            BaseAsistencias->OpenRecordset(QStringLiteral("SELECT MAX(ORDEN) FROM CONS"), dao::RecordsetType::Snapshot);
        // MAX over an empty table yields null, which makes the first number 1; with 41 as the
        // highest, the result is 42. The maximum covers all customers, not one.
        const QVariant mayor = rs->eof() ? QVariant() : rs->value(0);
        rs->Close();
        return mayor.isNull() ? 1.0 : mayor.toDouble() + 1;
    } catch (const dao::Error &) {
        return std::nullopt;
    }
}

// Takes the edited card in c and, for a query that was loaded, the copy as it was read in abierta.
// Success returns the number with an empty text; a refusal returns no number and the text
// explaining it.
GrabacionConsulta ConsultasServicio::Graba(const ConsultaServicio &c, const std::optional<ConsultaServicio> &abierta)
{
    // The parameter abierta hides the helper function of that name here, so the test is written
    // out.
    if (!data::BaseAsistencias.isSet() || !data::BaseAsistencias->isOpen())
        return {std::nullopt, QStringLiteral("El fichero de consultas ASISTENCIAS.MDB no está abierto: la consulta no "
                                             "se ha grabado.")};
    const QString cliente = c.cliente.trimmed();
    if (cliente.isEmpty())
        return {std::nullopt, QStringLiteral("Elija antes el cliente de la consulta: no se ha grabado.")};
    // The customer is part of the key, so a card whose customer was changed is stored as a new
    // query. For example, query 7 opened for A and saved for B is inserted under the next number
    // for B, and A's row 7 stays as it was.
    const bool sobreescribe = abierta && abierta->cliente.trimmed() == cliente;
    try {
        // The check of the stored row and the write share this unit, and the refusals below return
        // before anything is written.
        dao::UnitOfWork u(BaseAsistencias);
        double orden = 0;
        if (sobreescribe) {
            orden = abierta->orden;
            const std::optional<ConsultaServicio> guardada = leeEn(orden, cliente);
            if (!guardada)
                return {std::nullopt, QStringLiteral("La consulta %1 ya no existe: otro puesto la ha borrado. No se ha "
                                                     "grabado.")
                                          .arg(numero(orden))};
            // Compared with the copy as loaded, not with c, which holds the user's edits; passing
            // the edited card as abierta would make it look like a change from elsewhere.
            if (*guardada != *abierta)
                return {std::nullopt, QStringLiteral("La consulta %1 ha sido modificada en otro puesto desde que la "
                                                     "abrió: no se ha grabado. Vuelva a abrirla para ver sus cambios.")
                                          .arg(numero(orden))};
            QVariantList p = valores(c);
            p << orden << cliente;
            BaseAsistencias->Execute(
                QStringLiteral("UPDATE CONS SET TEMA = ?, PROGRAMA = ?, FEINICIO = ?, HOINICIO = ?, TECNICO = ?, "
                               "FEFINAL = ?, HOFINAL = ?, ESTADO = ?, conpublicable = ?, DESCRIPCION = ?, SOLUCION = ? "
                               "WHERE ORDEN = ? AND CLICONSULTA = ?"),
                p);
        } else {
            // Drawn inside the write transaction: another card saving at the
            // same time waits, then draws the number after this one.
            dao::RecordsetRef rs = BaseAsistencias->OpenRecordset(QStringLiteral("SELECT MAX(ORDEN) FROM CONS"),
                                                                  dao::RecordsetType::Snapshot);
            const QVariant mayor = rs->eof() ? QVariant() : rs->value(0);
            rs->Close();
            orden = mayor.isNull() ? 1 : mayor.toDouble() + 1;
            QVariantList p{orden, cliente};
            p << valores(c);
            BaseAsistencias->Execute(QStringLiteral("INSERT INTO CONS (ORDEN, CLICONSULTA, TEMA, PROGRAMA, FEINICIO, "
                                                    "HOINICIO, TECNICO, FEFINAL, HOFINAL, ESTADO, conpublicable, "
                                                    "DESCRIPCION, SOLUCION) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                                     p);
        }
        // The number is returned only once the commit has succeeded; an error in it ends in the
        // catch below and returns none.
        u.commit();
        return {orden, QString()};
    } catch (const dao::Error &e) {
        return {std::nullopt, QStringLiteral("No se ha podido grabar la consulta: ") + e.description()};
    }
}

// An empty return means success, also when the customer had no queries to delete; otherwise it
// holds the reason.
QString ConsultasServicio::BorraDelCliente(const QString &cliente)
{
    if (!data::BaseAsistencias.isSet() || !data::BaseAsistencias->isOpen())
        return QStringLiteral("El fichero de consultas ASISTENCIAS.MDB no está abierto.");
    try {
        dao::UnitOfWork u(BaseAsistencias);
        BaseAsistencias->Execute(QStringLiteral("DELETE FROM CONS WHERE CLICONSULTA = ?"), {cliente.trimmed()});
        u.commit();
        return {};
    } catch (const dao::Error &e) {
        return QStringLiteral("No se han podido borrar las consultas: ") + e.description();
    }
}

} // namespace torvex::data
