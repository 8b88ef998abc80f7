/*
 * Opens or finds the till's session, stores its cash movements and posts the cash ones to the
 * ledger. CompruebaAperturaCaja puts the session number into the shared terminal state, and the
 * methods that store movements stamp their rows with it, so a session has to be found or opened
 * before them. New numbers are the highest stored plus one, which holds between terminals only
 * when number and row belong to the same unit of work. Most methods turn a database error into an
 * empty result; GrabaRecargoCobrado lets it out, because it writes inside its caller's unit.
 */
#include "pos/terminal/SesionCaja.h"

#include "data/Filas.h"
#include "data/ModuloFichero.h"
#include "data/empresa/RutaEjercicio.h"
#include "data/companias/Empresas.h"
#include "data/companias/Movimientos.h"
#include "data/companias/Operaciones.h"
#include "data/contabilidad/CuentasPlan.h"
#include "data/companias/PlanContable.h"
#include "data/empresa/Apuntes.h"
#include "data/empresa/Contadores.h"
#include "data/maestros/Representantes.h"
#include "data/ventas/Albaranes.h"
#include "documents/contabilizacion/Asiento.h"
#include "documents/contabilizacion/CuentasContables.h"
#include "data/sesion/Cajas.h"
#include "platform/core/Reloj.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Error.h"
#include "platform/dao/UnitOfWork.h"

#include <QFileInfo>
#include "pos/terminal/AlmacenTickets.h"
#include "pos/terminal/ArqueoCaja.h"
#include "pos/terminal/BasesTerminal.h"
#include "pos/terminal/EstadoTerminal.h"
#include "pos/terminal/LineasTicket.h"

namespace torvex::pos {

namespace {

// MAX over no rows still returns a row, holding null, which gives 1 as the first number; a highest
// of 41 gives 42. The 0 of a failed read is the signal on which GrabaMovimiento and
// GrabaRecargoCobrado refuse to store.
double siguiente(const dao::DatabaseRef &db, const QString &sql, const QVariantList &parametros)
{
    try {
        dao::RecordsetRef rs = db->OpenRecordset(sql, dao::RecordsetType::Snapshot, dao::Params(parametros));
        const QVariant mayor = rs->hasCurrent() ? rs->value(0) : QVariant();
        rs->Close();
        return mayor.isNull() ? 1 : mayor.toDouble() + 1;
    } catch (const dao::Error &) {
        return 0;
    }
}

// The last session of the till: its number and whether it is still open.
std::optional<std::pair<double, bool>> ultimaSesion(const QString &caja)
{
    // Errors are let through here, so that a caller can tell a till without sessions from a file
    // that cannot be read.
    dao::RecordsetRef rs = data::BaseOperaciones->OpenRecordset(
        QStringLiteral("SELECT NUMEROAPERTURACIERRE, CIERREFECHA FROM APERTURACIERRECAJA WHERE CODIGOCAJA = ? "
                       "ORDER BY NUMEROAPERTURACIERRE DESC"),
        dao::RecordsetType::Snapshot, {caja});
    std::optional<std::pair<double, bool>> r;
    if (rs->hasCurrent())
        r = std::make_pair(rs->value(0).toDouble(), rs->value(1).isNull());
    rs->Close();
    return r;
}

// The cash the till's last closed session left in the drawer: what the
// last count of that session counted in cash. Nothing when the till's last
// session in that file is open or has no count, or the file has none.
std::optional<double> efectivoDejado(dao::Database &b, const QString &caja)
{
    // The subquery takes the till's highest session, open or closed, while the outer condition
    // wants it closed. An open last session thus gives no row, instead of falling back to an older
    // closed one. Of several counts in that session the highest NUMEROARQUEO wins.
    dao::RecordsetRef rs = b.OpenRecordset(
        QStringLiteral("SELECT a.SALDOACTUALREAL, a.%1 FROM APERTURACIERRECAJA s JOIN ARQUEOCAJA a ON a.CODIGOCAJA = "
                       "s.CODIGOCAJA AND a.NUMEROAPERTURACIERRE = s.NUMEROAPERTURACIERRE WHERE s.CODIGOCAJA = ? AND "
                       "s.CIERREFECHA IS NOT NULL AND s.NUMEROAPERTURACIERRE = (SELECT MAX(NUMEROAPERTURACIERRE) FROM "
                       "APERTURACIERRECAJA WHERE CODIGOCAJA = ?) ORDER BY a.NUMEROARQUEO DESC LIMIT 1")
            .arg(data::CampoEfectivoArqueo),
        dao::RecordsetType::Snapshot, {caja, caja});
    std::optional<double> r;
    // A count with no figure in its cash field falls back to its overall counted balance,
    // SALDOACTUALREAL.
    if (rs->hasCurrent())
        r = rs->value(1).isNull() ? rs->value(0).toDouble() : rs->value(1).toDouble();
    rs->Close();
    return r;
}

// The OPERACIONES file of the year before `hoy`, opened to be read, handed
// to `lee`; false when the company has none.
bool enElAnioAnterior(const QDate &hoy, const std::function<void(dao::Database &)> &lee)
{
    const std::optional<QString> ruta =
        data::RutaAnual(QStringLiteral("OPERACIONES"), QString::number(hoy.year() - 1), QStringLiteral(".MDB"));
    // The file is looked for by name in the company's folder before it is opened, so without it
    // `lee` is never called and whatever its caller preset stays as it was.
    if (!ruta || !ExisteFicheroEnCarpeta(sesion().CarpetaEmpresa, QFileInfo(*ruta).fileName()))
        return false;
    dao::DatabaseRef base = data::EspacioTrabajo().OpenDatabase(*ruta, dao::OpenMode::ReadOnly);
    lee(*base);
    base->Close();
    return true;
}

// Whether the till has a session in that file.
bool conSesiones(dao::Database &b, const QString &caja)
{
    // Open and closed sessions both count: a single row is enough for SaldoPropuesto to stay with
    // the current year.
    dao::RecordsetRef rs = b.OpenRecordset(QStringLiteral("SELECT 1 FROM APERTURACIERRECAJA WHERE CODIGOCAJA = ?"),
                                           dao::RecordsetType::Snapshot, {caja});
    const bool hay = rs->hasCurrent();
    rs->Close();
    return hay;
}

} // namespace

QString SesionCaja::NombreEmpresa()
{
    try {
        // The seek moves the shared RsEMP recordset, so code that stands on another of its rows
        // must seek again after this call.
        if (data::BuscaFila(data::RsEMP, QStringLiteral("INDMENUM"), {sesion().EmpresaActiva}))
            return data::RsEMP->value("MENOMBRE").toString().trimmed();
    } catch (const dao::Error &) {
    }
    return {};
}

QString SesionCaja::NombreVendedor(const QString &usuario)
{
    try {
        if (data::BuscaFila(data::RsREPTABLA, QStringLiteral("REPINDICE"), {usuario}))
            return data::RsREPTABLA->value("REPDESCRI").toString();
    } catch (const dao::Error &) {
    }
    return {};
}

QString SesionCaja::NombreCaja(const QString &caja)
{
    const auto fila = data::LeeCaja(caja);
    return fila ? fila->value(QStringLiteral("CAJASDESCRIPCION")).toString() : QString();
}

namespace {

void asigna(const dao::RecordsetRef &rs, QAnyStringView campo, const QVariant &valor)
{
    // Older files lack some of the session's fields; the rest is stored.
    if (rs->hasField(campo))
        rs->setValue(campo, valor);
}

} // namespace

QString SesionCaja::EjercicioDeLaCaja(const QString &caja, const QDate &hoy)
{
    // On 1 January 2025 a last session of 2024 with a null CIERREFECHA gives "2024"; a closed one,
    // or no 2024 file, gives "2025". Only one year back is looked at.
    bool abierta = false;
    try {
        enElAnioAnterior(hoy, [&](dao::Database &b) {
            dao::RecordsetRef rs = b.OpenRecordset(
                QStringLiteral("SELECT NUMEROAPERTURACIERRE, CIERREFECHA FROM APERTURACIERRECAJA WHERE CODIGOCAJA = ? "
                               "ORDER BY NUMEROAPERTURACIERRE DESC"),
                dao::RecordsetType::Snapshot, {caja});
            abierta = rs->hasCurrent() && rs->value(1).isNull();
            rs->Close();
        });
    } catch (const dao::Error &) {
        // The callback may already have set the flag when a later step fails, so it is cleared: a
        // failed reading falls back to the year of `hoy`.
        abierta = false;
    }
    return QString::number(abierta ? hoy.year() - 1 : hoy.year());
}

double SesionCaja::SaldoPropuesto(const QString &caja, const QDate &hoy)
{
    const auto fila = data::LeeCaja(caja);
    const double remanente = fila ? fila->value(QStringLiteral("CAJASREMANENTE")).toDouble() : 0;
    // Stays empty when there is no usable count, and then the remaining cash is proposed. With 100
    // as remaining cash, a count of 80 proposes 80, a count of 250 proposes 100, and a negative
    // count proposes 0.
    std::optional<double> dejado;
    try {
        // Once the till has any session this year, the year before is no longer consulted, even if
        // the last session gives no count. The older file is also used when this year's is not
        // open.
        if (data::BaseOperaciones.isSet() && data::BaseOperaciones->isOpen() && conSesiones(*data::BaseOperaciones, caja))
            dejado = efectivoDejado(*data::BaseOperaciones, caja);
        else // the till's first session of the year follows the last of the year before
            enElAnioAnterior(hoy, [&](dao::Database &b) { dejado = efectivoDejado(b, caja); });
    } catch (const dao::Error &) {
    }
    // A closing short of the remaining cash said to leave what there was.
    return dejado && *dejado < remanente ? std::max(*dejado, 0.0) : remanente;
}

std::optional<double> SesionCaja::SesionAbierta(const QString &caja)
{
    try {
        const auto u = ultimaSesion(caja);
        if (u && u->second)
            return u->first;
    } catch (const dao::Error &) {
    }
    return std::nullopt;
}

std::optional<double> SesionCaja::CompruebaAperturaCaja(const std::function<std::optional<double>()> &pideSaldo)
{
    EstadoTerminal &t = terminal();
    try {
        // An open session is taken up as it is: no balance is asked and SaldoApertura is left
        // alone.
        if (const auto abierta = SesionAbierta(t.CajaActiva)) {
            t.NumeroAperturaActiva = *abierta;
            return abierta;
        }
        // SesionAbierta reports a read error as no open session, so the query is repeated here
        // just for the exception it lets through.
        ultimaSesion(t.CajaActiva); // unreadable sessions: nothing is opened
    } catch (const dao::Error &) {
        return std::nullopt;
    }
    t.SaldoApertura = 0;
    // Asked before the unit of work begins, so that no write transaction stays open while the user
    // types. Without a callback the session opens with 0.
    const std::optional<double> saldo = pideSaldo ? pideSaldo() : std::optional<double>(0);
    if (!saldo)
        return std::nullopt;
    t.SaldoApertura = *saldo;

    const QString nombreCaja = NombreCaja(t.CajaActiva);
    const QString empresa = NombreEmpresa();
    const QString usuario = sesion().UsuarioActivo;
    const QString nombre = NombreVendedor(usuario);
    const double ticket = AlmacenTickets::SigNumTic();
    const double movimiento = CalculaSiguienteMovimiento();
    try {
        dao::UnitOfWork unidad(data::BaseOperaciones);
        // Another terminal on this till may have opened one meanwhile.
        const auto u = ultimaSesion(t.CajaActiva);
        if (u && u->second) {
            // The unit ends with nothing written, and this terminal joins the session the other
            // one opened; the balance typed here is not stored.
            unidad.rollback();
            t.NumeroAperturaActiva = u->first;
            return u->first;
        }
        // Sessions are numbered per till: after 12 comes 13, and a till without sessions starts at
        // 1. The number comes from the reading made inside the unit, not from the one made before
        // the balance was asked.
        const double numero = u ? u->first + 1 : 1;
        dao::RecordsetRef rs = data::BaseOperaciones->OpenRecordset(QStringLiteral("APERTURACIERRECAJA"));
        rs->AddNew();
        // Set directly and not through asigna: the number identifies the session, so it is not
        // among the fields that may be left out.
        rs->setValue("NUMEROAPERTURACIERRE", numero);
        asigna(rs, "CIERREEMPRESA", empresa.left(35));
        asigna(rs, "CODIGOCAJA", t.CajaActiva);
        asigna(rs, "NOMBRECAJA", nombreCaja.left(35));
        asigna(rs, "APERTURATICKET", ticket);
        asigna(rs, "APERTURAMOVIMIENTO", movimiento);
        asigna(rs, data::CampoMovimientoApertura, movimiento);
        const QDateTime ahora = Ahora();
        asigna(rs, "APERTURAFECHA", ahora.date());
        // 30 December 1899 is day zero of Access dates, so the field holds a time of day only.
        asigna(rs, "APERTURAHORA", QDateTime(QDate(1899, 12, 30), ahora.time()));
        asigna(rs, "APERTURAUSUARIO", usuario);
        asigna(rs, "APERTURANOMBREUSUARIO", nombre.left(35));
        asigna(rs, "APERTURASALDO", *saldo);
        // The closing figures start at zero, but CIERREFECHA is not set: its null is what marks
        // the session as open.
        asigna(rs, "CIERRETICKET", 0.0);
        asigna(rs, "CIERREMOVIMIENTO", 0.0);
        asigna(rs, "CIERREUSUARIO", QString());
        asigna(rs, "CIERRESALDO", 0.0);
        rs->Update();
        rs->Close();
        unidad.commit();
        // Changed only after the commit, so a failed opening leaves the terminal's active session
        // number as it was.
        t.NumeroAperturaActiva = numero;
        return numero;
    } catch (const dao::Error &) {
        return std::nullopt;
    }
}

double SesionCaja::CalculaSiguienteApertura(const QString &caja)
{
    return siguiente(data::BaseOperaciones,
                     QStringLiteral("SELECT MAX(NUMEROAPERTURACIERRE) FROM APERTURACIERRECAJA WHERE CODIGOCAJA = ?"),
                     {caja});
}

double SesionCaja::CalculaSiguienteArqueo(const QString &caja)
{
    return siguiente(data::BaseOperaciones,
                     QStringLiteral("SELECT MAX(NUMEROARQUEO) FROM ARQUEOCAJA WHERE CODIGOCAJA = ?"), {caja});
}

namespace {

QString TextoSalidaSinEfectivo(documents::Importe sale, documents::Importe hay)
{
    const auto euros = [](documents::Importe i) { return LineasTicket::TextoDinero(i); };
    return QStringLiteral("En el cajón hay %1 € en efectivo: no se pueden sacar %2 €. El movimiento no se ha "
                          "grabado.\n\nSaque como mucho lo que hay; si en el cajón hay más de lo que dice la caja, "
                          "cuente la caja (F9) y grabe el arqueo antes de sacarlo.")
        .arg(euros(hay), euros(sale));
}

// Runs inside GrabaMovimiento's unit, after the row is inserted. An exception from here skips the
// commit, so movement and posting are stored together or not at all.
void contabilizaMovimiento(const SesionCaja::Movimiento &m, double numero)
{
    // Other payment methods do not touch the drawer, so they leave the cash account alone.
    if (!m.entradaSalida || ArqueoCaja::FormaPago(m.formaPago) != QLatin1String("Efectivo"))
        return;
    const bool salida = *m.entradaSalida == 1;
    documents::Asiento a;
    a.fecha = Hoy().toString(QStringLiteral("dd/MM/yyyy"));
    a.documento = documents::DocumentoAsiento(numero);
    a.canal = SerieCaja();
    a.deQue = QStringLiteral("el movimiento de caja nº %1").arg(qint64(numero));
    const QString concepto = m.concepto.trimmed().isEmpty()
                                 ? QStringLiteral("Movimiento de caja nº %1").arg(qint64(numero))
                                 : m.concepto.trimmed();
    const QString grupo = QStringLiteral("Grupo de movimientos ") + m.grupo.trimmed();
    const QString caja = documents::CuentaDeGrupo(QStringLiteral("570"));
    // A group without an account goes where the default groups go.
    const QString cuentaGrupo =
        m.cuentaGrupo.trimmed().isEmpty() ? documents::CuentaDeGrupo(QStringLiteral("629")) : m.cuentaGrupo.trimmed();
    // The accounts it is posted to, in the chart first.
    for (const auto &[cuenta, titulo] :
         {std::pair{cuentaGrupo, m.nombreGrupo}, std::pair{caja, QStringLiteral("Caja")}}) {
        // An empty account code is not written to the chart, though its line stays in the entry
        // handed to GrabaAsiento.
        data::CuentaEnCurso c;
        c.NumCuenta = cuenta;
        c.Titulo = titulo.left(35);
        if (!cuenta.isEmpty())
            data::EscribeCuentaPlan(c);
    }
    const documents::Importe importe = documents::Importe::DeCifra(m.importe);
    // Both lines carry the same amount with opposite flags, so they offset each other. Taking out
    // 50 flags the group's line, and putting in 50 flags the cash line.
    documents::LineaAsiento delGrupo{0, salida, cuentaGrupo, importe, grupo, m.nombreGrupo, concepto};
    documents::LineaAsiento deCaja{0, !salida, caja, importe, QStringLiteral("Caja"), QStringLiteral("Caja"), concepto};
    // The flagged line goes first in both directions, and the lines are then numbered 1 and 2 in
    // that order.
    a.lineas = salida ? std::vector{delGrupo, deCaja} : std::vector{deCaja, delGrupo};
    for (size_t i = 0; i < a.lineas.size(); ++i)
        a.lineas[i].linea = int(i) + 1;
    documents::GrabaAsiento(a, 0);
}

} // namespace

std::optional<double> SesionCaja::GrabaMovimiento(const Movimiento &m, QString *rechazo)
{
    const EstadoTerminal &t = terminal();
    // Of no known group nobody knows which way the money went: the count
    // would take it for money put in.
    if (!m.entradaSalida) {
        // `rechazo` may be null, so a caller that passes none learns of the refusal only from the
        // empty result.
        if (rechazo)
            *rechazo = QStringLiteral("No existe el grupo de movimientos «%1»: el movimiento no se ha grabado.")
                           .arg(m.grupo.trimmed());
        return std::nullopt;
    }
    try {
        // The movements database is always part of the unit; the others join only when they are
        // open. Whatever the posting writes has to be in this list to be committed with the
        // movement.
        std::vector<dao::DatabaseRef> bases{data::BaseMovimientos};
        for (const dao::DatabaseRef &b : {data::BaseApuntes, data::BaseContadores, data::BasePlanContable})
            if (b.isSet() && b->isOpen())
                bases.push_back(b);
        // The drawer's cash read under the unit's lock: another terminal of
        // the till may have sold or taken money out meanwhile.
        if (data::BaseAlbaranes.isSet() && data::BaseAlbaranes->isOpen())
            bases.push_back(data::BaseAlbaranes);
        if (data::BaseOperaciones.isSet() && data::BaseOperaciones->isOpen())
            bases.push_back(data::BaseOperaciones);
        dao::UnitOfWork unidad(bases);
        // Only cash going out is checked against the drawer. With 80 in it, taking out 80 passes
        // and 81 is refused; money put in and other payment methods skip the reading.
        if (m.entradaSalida == 1 && ArqueoCaja::FormaPago(m.formaPago) == QLatin1String("Efectivo")) {
            const documents::Importe hay = ArqueoCaja::EfectivoEnCaja(t.CajaActiva, t.NumeroAperturaActiva);
            const documents::Importe sale = documents::Importe::Redondea(m.importe);
            if (sale > hay) {
                if (rechazo)
                    *rechazo = TextoSalidaSinEfectivo(sale, hay);
                return std::nullopt;
            }
        }
        const double numero = CalculaSiguienteMovimiento();
        // A failed read of the last number comes back as 0, and no movement is stored under it.
        if (numero <= 0)
            return std::nullopt;
        // NUMEROARQUEO starts at 0, meaning that no cash count has taken the movement yet.
        data::BaseMovimientos->Execute(
            QStringLiteral("INSERT INTO MOVIMIENTOS (NUM, CODCAJA, NUMEROAPERTURACIERRE, NUMEROARQUEO, CONCEPTO, FORMPAGO, "
                           "NOMBREFORMPAGO, IMPORTE, FECHAMOVIMIENTO, CODGRUPO, ENTRADASALIDA) VALUES (?, ?, ?, 0, ?, ?, "
                           "?, ?, ?, ?, ?)"),
            {numero, t.CajaActiva, t.NumeroAperturaActiva, m.concepto, m.formaPago, m.nombreFormaPago, m.importe,
             Hoy(), m.grupo, m.entradaSalida ? QVariant(*m.entradaSalida) : QVariant()});
        contabilizaMovimiento(m, numero);
        unidad.commit();
        return numero;
    } catch (const dao::Error &) {
        // `rechazo` stays untouched here; it is filled only for an unknown group or for more cash
        // than the drawer holds.
        return std::nullopt;
    } catch (const documents::AsientoRechazado &) {
        return std::nullopt;
    }
}

// Opens no unit and commits nothing: the caller must already hold one that includes the movements
// database, and must have drawn `numero` inside it.
void SesionCaja::GrabaRecargoCobrado(double numero, const QString &factura, const QString &formaPago,
                                     documents::Importe importe)
{
    const EstadoTerminal &t = terminal();
    // Thrown and not returned, so that the caller cannot go on to commit the invoice without its
    // movement.
    if (numero <= 0)
        throw dao::Error(3021, QStringLiteral("No se puede leer el último movimiento de caja."));
    // Of no group: it is no F4 movement, and the count takes it in.
    data::BaseMovimientos->Execute(
        QStringLiteral("INSERT INTO MOVIMIENTOS (NUM, CODCAJA, NUMEROAPERTURACIERRE, NUMEROARQUEO, CONCEPTO, FORMPAGO, "
                       "NOMBREFORMPAGO, IMPORTE, FECHAMOVIMIENTO, CODGRUPO, ENTRADASALIDA) VALUES (?, ?, ?, 0, ?, ?, ?, ?, "
                       "?, '', 0)"),
        {numero, t.CajaActiva, t.NumeroAperturaActiva,
         QStringLiteral("Recargo de equivalencia de la factura %1").arg(factura).left(60), formaPago,
         AlmacenTickets::LeeNombreFormaPago(formaPago).left(35), importe.Double(), Hoy()});
}

documents::FilaMovida SesionCaja::RecargoMovido(double movimiento, const QString &factura, documents::Importe importe)
{
    // The row is identified by its NUM and expected with the NUMEROARQUEO of 0 that
    // GrabaRecargoCobrado inserts, so the two values must stay equal. `rechazo` is the text for a
    // row that a count has since changed.
    documents::FilaMovida f;
    f.fichero = f.tabla = QStringLiteral("MOVIMIENTOS");
    f.clave = {{QStringLiteral("NUM"), movimiento}};
    f.despues = {{QStringLiteral("NUMEROARQUEO"), 0.0}};
    f.rechazo = QStringLiteral("Con la factura %1 la caja %2 cobró %3 € de recargo de equivalencia, que un arqueo ya "
                               "ha contado en el cajón: la factura no se puede eliminar. Para anular la venta, haga "
                               "una factura de abono a su cliente.")
                    .arg(factura, terminal().CajaActiva.trimmed(), LineasTicket::TextoDinero(importe));
    return f;
}

double SesionCaja::CalculaSiguienteMovimiento()
{
    // Reserves nothing: it gives the same number until a row is stored, so whoever uses it as a
    // key must insert in the same unit. CompruebaAperturaCaja only notes it as the session's
    // starting point.
    return siguiente(data::BaseMovimientos, QStringLiteral("SELECT MAX(NUM) FROM MOVIMIENTOS"), {});
}

} // namespace torvex::pos
