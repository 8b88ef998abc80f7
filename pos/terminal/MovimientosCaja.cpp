/*
 * Reads cash movements, their groups and the payment methods through parameterised queries on
 * three databases. Each method passes its query and a function for the rows to one shared helper,
 * which opens a snapshot and absorbs data errors. The session's movements take two reads: the
 * opening record first, whose date and movement number then bound the second query. The till and
 * session come from the terminal's state, which must be set beforehand.
 */
#include "pos/terminal/MovimientosCaja.h"

#include "data/companias/FormasPago.h"
#include "data/companias/Movimientos.h"
#include "data/companias/Operaciones.h"
#include "platform/dao/Error.h"
#include "pos/terminal/EstadoTerminal.h"

namespace torvex::pos {

namespace {

// Calls porFila once per row, with the recordset on that row. Parameters fill the question marks
// in order. After an error, whatever porFila has already gathered stays with the caller, so a
// result may be partial and looks no different from a short one.
template <typename F>
void recorre(const dao::DatabaseRef &base, const QString &sql, const QVariantList &parametros, F porFila)
{
    try {
        dao::RecordsetRef rs = base->OpenRecordset(sql, dao::RecordsetType::Snapshot, dao::Params(parametros));
        for (; !rs->eof(); rs->MoveNext())
            porFila(rs);
        rs->Close();
    } catch (const dao::Error &) {
    }
}

} // namespace

QList<MovimientosCaja::Fila> MovimientosCaja::DeLaSesion()
{
    const EstadoTerminal &t = terminal();
    // Sessions are numbered anew each year, while every year's movements
    // share one file. An earlier year's session of this number may have
    // closed on the day this one opened, so the day alone cannot part
    // them: the movement number the session opened at does.
    QDate desde(1899, 12, 30);
    // Without a dated opening record these starting values stay, and in practice only the till and
    // the session number narrow the movements.
    double primero = 0;
    recorre(data::BaseOperaciones,
            QStringLiteral("SELECT * FROM APERTURACIERRECAJA WHERE CODIGOCAJA = ? AND NUMEROAPERTURACIERRE = ? AND "
                           "APERTURAFECHA IS NOT NULL"),
            {t.CajaActiva, t.NumeroAperturaActiva}, [&](const dao::RecordsetRef &rs) {
                desde = rs->value(QStringLiteral("APERTURAFECHA")).toDate();
                // A session opened before the number was kept has the day only.
                if (rs->hasField(data::CampoMovimientoApertura))
                    primero = rs->value(data::CampoMovimientoApertura).toDouble();
            });
    QList<Fila> filas;
    // The inner join drops movements whose group does not exist, and also supplies the direction,
    // which is kept in the group. Columns are read by position below, so their order must match.
    recorre(data::BaseMovimientos,
            QStringLiteral("SELECT M.NUM, M.FECHAMOVIMIENTO, M.CODCAJA, M.CONCEPTO, G.TIPOMOVIMIENTO, M.IMPORTE "
                           "FROM MOVIMIENTOS M INNER JOIN GRUPOS G ON M.CODGRUPO = G.CODGRUP "
                           "WHERE M.CODCAJA = ? AND M.NUMEROAPERTURACIERRE = ? AND M.FECHAMOVIMIENTO >= ? AND M.NUM >= ?"),
            {t.CajaActiva, t.NumeroAperturaActiva, desde, primero}, [&](const dao::RecordsetRef &rs) {
                // A group of type 1 makes the movement an outgoing one; any other value counts as
                // incoming.
                filas.append({rs->value(0).toDouble(), rs->value(1).toDate(), rs->value(2).toString(),
                              rs->value(3).toString(), rs->value(4).toInt() == 1, rs->value(5).toDouble()});
            });
    return filas;
}

std::optional<MovimientosCaja::Grupo> MovimientosCaja::LeeGrupo(const QString &codigo)
{
    std::optional<Grupo> g;
    recorre(data::BaseMovimientos,
            QStringLiteral("SELECT DESCRIPCIONGRUP, TIPOMOVIMIENTO, SUBCTA FROM GRUPOS WHERE CODGRUP = ?"), {codigo},
            [&](const dao::RecordsetRef &rs) {
                // Keeps the first row should several share the code. With no row, g stays empty.
                if (!g)
                    g = Grupo{rs->value(0).toString(), rs->value(1).toInt(), rs->value(2).toString().trimmed()};
            });
    return g;
}

QStringList MovimientosCaja::FormasPagoTPV()
{
    QStringList formas;
    // The mark is compared as text, hence the string "1" and not a number.
    recorre(data::BaseFormasPago, QStringLiteral("SELECT FORMCODIGO, FORMDESCRI FROM FORMASPAGO WHERE FORMTPV = ?"),
            {QStringLiteral("1")}, [&](const dao::RecordsetRef &rs) {
                // A code 01 described as Contado gives "01-Contado". The code comes first and is
                // not trimmed.
                formas << rs->value(0).toString() + QLatin1Char('-') + rs->value(1).toString();
            });
    return formas;
}

QString MovimientosCaja::NombreFormaPago(const QString &codigo)
{
    QString nombre;
    // Should several rows share the code, the last one read gives the name.
    recorre(data::BaseFormasPago, QStringLiteral("SELECT FORMDESCRI FROM FORMASPAGO WHERE FORMCODIGO = ?"), {codigo},
            [&](const dao::RecordsetRef &rs) { nombre = rs->value(0).toString(); });
    return nombre;
}

} // namespace torvex::pos
