/*
 * Works out what a till should hold since its last count and records a new count. The pending
 * tickets and cash movements of a session are read, split into cash or other and into in or out,
 * and added to the starting balance. The figures shown to the user go back to the recording step,
 * which reloads them inside one unit of work and writes only if nothing has changed. Tickets and
 * movements with count number 0 are the uncounted ones, so stamping them with the new number takes
 * them out of the next load.
 */
#include "pos/terminal/ArqueoCaja.h"

#include "data/Filas.h"
#include "data/companias/FormasPago.h"
#include "data/companias/Movimientos.h"
#include "data/companias/Operaciones.h"
#include "data/ventas/Albaranes.h"
#include "platform/core/Reloj.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Error.h"
#include "platform/dao/UnitOfWork.h"
#include "pos/terminal/EstadoTerminal.h"
#include "pos/terminal/SesionCaja.h"

#include <cmath>

namespace torvex::pos {

namespace {

// One hook for the whole program, created empty on first use; GrabaArqueo tests it before calling
// it.
std::function<void()> &antesDeConfirmar()
{
    static std::function<void()> f;
    return f;
}

// Each row of a read-only query; a query that cannot run reads nothing.
bool recorre(const dao::DatabaseRef &db, const QString &sql, const QVariantList &parametros,
             const std::function<void(const dao::RecordsetRef &)> &fila)
{
    if (!db)
        return false;
    // The try also covers the row callback, so a dao::Error raised there ends the loop and gives
    // false. Rows already handed over stay with the caller.
    try {
        dao::RecordsetRef rs = db->OpenRecordset(sql, dao::RecordsetType::Snapshot, dao::Params(parametros));
        for (; !rs->eof(); rs->MoveNext())
            fila(rs);
        rs->Close();
        return true;
    } catch (const dao::Error &) {
        return false;
    }
}

} // namespace

QString ArqueoCaja::FormaPago(const QString &codigo)
{
    // Only a method marked as paid on the spot is cash; any other (a card
    // never marked, a flag with another value, a code without a row) is
    // still money the till took, so it counts among the others.
    try {
        if (data::BuscaFila(data::RsFORMASPAGO, QStringLiteral("FORMASPAGOINDICE"), {codigo})) {
            bool numero = false;
            // The flag is read as text and must convert to exactly 1: "1" or " 1 " is cash, while
            // "0", "2" or an empty value falls through to the others.
            const double n = data::RsFORMASPAGO->value("FORMOPCPREPAGO").toString().trimmed().toDouble(&numero);
            if (numero && n == 1)
                return QStringLiteral("Efectivo");
        }
    } catch (const dao::Error &) {
    }
    return QStringLiteral("Otros");
}

// Gives the direction of a movement's group. A code without a row counts as an entry, but a null
// type, a value other than 0 or 1, or a failed read gives an empty string, which CargaDatos takes
// as "leave this movement out".
QString ArqueoCaja::TipoMovimientoGrupo(const QString &codigo)
{
    try {
        if (!data::BuscaFila(data::RsGRUPOS, QStringLiteral("GRUPOSINDICE"), {codigo.trimmed()}))
            return QStringLiteral("Entrada");
        const QVariant v = data::RsGRUPOS->value("TIPOMOVIMIENTO");
        // Tested before the number, because a null converts to 0 and would pass for an entry.
        if (v.isNull())
            return {};
        if (v.toDouble() == 0)
            return QStringLiteral("Entrada");
        if (v.toDouble() == 1)
            return QStringLiteral("Salida");
    } catch (const dao::Error &) {
    }
    return {};
}

// The balance a count starts from: the cash left by the session's latest count or, when it has
// none yet, the balance the session was opened with.
double ArqueoCaja::SaldoAnterior(const QString &caja, double apertura)
{
    double saldo = 0;
    bool hayArqueo = false;
    const bool leidos = recorre(data::BaseOperaciones,
            QStringLiteral("SELECT SALDOACTUALREAL, %1 FROM ARQUEOCAJA WHERE CODIGOCAJA = ? AND "
                           "NUMEROAPERTURACIERRE = ? ORDER BY NUMEROARQUEO DESC LIMIT 1")
                .arg(data::CampoEfectivoArqueo),
            {caja, apertura}, [&](const dao::RecordsetRef &rs) {
                // A count with no cash figure of its own falls back to its real balance.
                const QVariant efectivo = rs->value(1);
                saldo = efectivo.isNull() ? rs->value(0).toDouble() : efectivo.toDouble();
                hayArqueo = true;
            });
    // A failed read returns 0 here; the opening balance is used only when the query ran and found
    // no count.
    if (hayArqueo || !leidos)
        return saldo;
    recorre(data::BaseOperaciones,
            QStringLiteral("SELECT APERTURASALDO FROM APERTURACIERRECAJA WHERE CODIGOCAJA = ? AND NUMEROAPERTURACIERRE = ?"),
            {caja, apertura}, [&](const dao::RecordsetRef &rs) { saldo = rs->value(0).toDouble(); });
    return saldo;
}

ArqueoCaja::Datos ArqueoCaja::CargaDatos(const QString &caja, double apertura, bool *leidos)
{
    Datos d;
    // Read before the tickets and movements; its outcome is not part of what leidos reports.
    d.saldoInicial = SaldoAnterior(caja, apertura);
    // The whole starting balance counts as cash.
    d.lineas.push_back({QStringLiteral("Saldo Inicial"), EfectivoEntrada, d.saldoInicial});
    d.sumas[0] = d.saldoInicial;
    const auto anade = [&](const QString &concepto, int columna, double importe) {
        d.lineas.push_back({concepto, columna, importe});
        // Columns are numbered from 1 and the sums from 0, hence the shift.
        d.sumas[size_t(columna - 1)] += importe;
    };
    struct Leido {
        Ticket ticket;
        QString forma;
        double total;
    };
    std::vector<Leido> tickets;
    // Pending tickets (state 2) stay out; only states 1 and 5 count. The fixed order matters
    // because GrabaArqueo compares two loads element by element.
    const bool ticketsLeidos = recorre(data::BaseAlbaranes,
            QStringLiteral("SELECT ALBARANNumero, ALBARANCanal, ALBARANNumFPAGO, ALBARANTotal FROM AlbaranesTabla "
                           "WHERE ALBARANCodigoCaja = ? AND ALBARANNumeroAperturaCierre = ? AND ALBARANNumeroArqueo = 0 "
                           "AND ALBARANCampoLibreDouble5 IN (1, 5) ORDER BY ALBARANNumero, ALBARANCanal"),
            {caja, apertura}, [&](const dao::RecordsetRef &rs) {
                tickets.push_back({{rs->value(0).toDouble(), rs->value(1).toString()}, rs->value(2).toString(),
                                   rs->value(3).toDouble()});
            });
    // Classified once the query is finished, since FormaPago moves the shared payment-method
    // recordset. A ticket always goes in an entry column, so one with a total of -12 lowers that
    // column by 12.
    for (const Leido &t : tickets) {
        const QString clase = FormaPago(t.forma);
        anade(QStringLiteral("Ticket nº ") + QString::number(qint64(std::llround(t.ticket.numero))),
              clase == QLatin1String("Efectivo") ? EfectivoEntrada : OtrosEntrada, t.total);
        d.tickets.push_back(t.ticket);
    }
    struct Mov {
        double num;
        QString forma, grupo, concepto;
        double importe;
    };
    std::vector<Mov> movimientos;
    const bool movimientosLeidos = recorre(data::BaseMovimientos,
            QStringLiteral("SELECT NUM, FORMPAGO, CODGRUPO, CONCEPTO, IMPORTE FROM MOVIMIENTOS "
                           "WHERE CODCAJA = ? AND NUMEROAPERTURACIERRE = ? AND NUMEROARQUEO = 0"),
            {caja, apertura}, [&](const dao::RecordsetRef &rs) {
                movimientos.push_back({rs->value(0).toDouble(), rs->value(1).toString(), rs->value(2).toString(),
                                       rs->value(3).toString(), rs->value(4).toDouble()});
            });
    for (const Mov &m : movimientos) {
        const QString clase = FormaPago(m.forma);
        const QString sentido = TipoMovimientoGrupo(m.grupo);
        // Skipped movements get no line and are not listed, so the count does not stamp them and
        // they remain uncounted.
        if (sentido.isEmpty())
            continue;
        const bool efectivo = clase == QLatin1String("Efectivo");
        const bool entrada = sentido == QLatin1String("Entrada");
        // The amount keeps its sign and the column carries the direction: 50 in a non-cash group
        // of type 1 adds 50 to OtrosSalida.
        anade(m.concepto, efectivo ? (entrada ? EfectivoEntrada : EfectivoSalida) : (entrada ? OtrosEntrada : OtrosSalida),
              m.importe);
        d.movimientos.push_back(m.num);
    }
    if (leidos)
        *leidos = ticketsLeidos && movimientosLeidos;
    return d;
}

documents::Importe ArqueoCaja::EfectivoEnCaja(const QString &caja, double apertura)
{
    // Each line is rounded before it is added, so the result is a sum of rounded amounts: a
    // balance of 100, a cash ticket of 25.50 and a cash exit of 10 give 115.50.
    documents::Importe hay;
    for (const Linea &l : CargaDatos(caja, apertura).lineas)
        if (l.columna == EfectivoEntrada)
            hay += documents::Importe::Redondea(l.importe);
        else if (l.columna == EfectivoSalida)
            hay -= documents::Importe::Redondea(l.importe);
    return hay;
}

// Replaces any earlier hook; an empty function removes it.
void ArqueoCaja::FijaAntesDeConfirmar(std::function<void()> f)
{
    antesDeConfirmar() = std::move(f);
}

ArqueoCaja::Grabacion ArqueoCaja::GrabaArqueo(const QString &caja, double apertura, double teorico, double real,
                                              const Datos &contados, std::optional<double> efectivoReal)
{
    Grabacion g;
    const QString empresa = SesionCaja::NombreEmpresa().left(35);
    const QString nombreCaja = SesionCaja::NombreCaja(caja).left(35);
    const QString usuario = terminal().VendedorActivo;
    const QString nombreUsuario = SesionCaja::NombreVendedor(usuario).left(35);
    const QDateTime ahora = Ahora();
    try {
        if (!data::BaseOperaciones || !data::BaseAlbaranes || !data::BaseMovimientos)
            throw dao::Error(91, QStringLiteral("Las bases de datos de la caja no están abiertas."));
        dao::UnitOfWork unidad({data::BaseOperaciones, data::BaseAlbaranes, data::BaseMovimientos});
        // Reloaded before the insert, because the new row would itself become the latest count and
        // change the starting balance.
        const Datos actuales = CargaDatos(caja, apertura);
        if (actuales.lineas != contados.lineas || actuales.tickets != contados.tickets ||
            actuales.movimientos != contados.movimientos) {
            g.cambiado = true;
            g.error = QStringLiteral("Las cifras de la caja han cambiado desde que se cargó el arqueo (otro "
                                     "terminal de la caja ha cobrado o ha hecho un arqueo).");
            return g;
        }
        // Drawn inside the unit: the till's numbers run on across its sessions.
        g.numero = SesionCaja::CalculaSiguienteArqueo(caja);
        if (g.numero <= 0)
            throw dao::Error(3021, QStringLiteral("No se puede leer el último arqueo de la caja."));
        // Must also be read before the insert, for the same reason.
        const double anterior = SaldoAnterior(caja, apertura);
        // The difference is real minus theoretical, so 180 found against 200 expected stores -20.
        // Without a separate cash figure the real balance is stored as the cash, which
        // SaldoAnterior reads next time. The time is stored on day zero of the database's date
        // type.
        data::BaseOperaciones->Execute(
            QStringLiteral("INSERT INTO ARQUEOCAJA (NUMEROAPERTURACIERRE, NUMEROARQUEO, ARQUEOEMPRESA, CODIGOCAJA, "
                           "NOMBRECAJA, FECHA, HORA, USUARIO, NOMBREUSUARIO, SALDOANTERIOR, SALDOACTUALTEORICO, "
                           "SALDOACTUALREAL, DIFERENCIAARQUEO, %1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                .arg(data::CampoEfectivoArqueo),
            {apertura, g.numero, empresa, caja, nombreCaja, ahora.date(), QDateTime(QDate(1899, 12, 30), ahora.time()),
             usuario.left(15), nombreUsuario, anterior, teorico, real, real - teorico, efectivoReal.value_or(real)});
        // Each row counted, as it was counted: still uncounted, in this session.
        for (const Ticket &t : contados.tickets)
            g.tickets += data::BaseAlbaranes->Execute(
                QStringLiteral("UPDATE AlbaranesTabla SET ALBARANNumeroArqueo = ? WHERE ALBARANNumero = ? AND "
                               "ALBARANCanal = ? AND ALBARANCodigoCaja = ? AND ALBARANNumeroAperturaCierre = ? AND "
                               "ALBARANNumeroArqueo = 0"),
                {g.numero, t.numero, t.serie, caja, apertura});
        for (const double m : contados.movimientos)
            g.movimientos += data::BaseMovimientos->Execute(
                QStringLiteral("UPDATE MOVIMIENTOS SET NUMEROARQUEO = ? WHERE NUM = ? AND CODCAJA = ? AND "
                               "NUMEROAPERTURACIERRE = ? AND NUMEROARQUEO = 0"),
                {g.numero, m, caja, apertura});
        // Each update matches only rows still at 0 in this session. With 12 tickets counted and 11
        // marked, the error skips the commit and the count is not recorded.
        if (g.tickets != int(contados.tickets.size()) || g.movimientos != int(contados.movimientos.size()))
            throw dao::Error(3021, QStringLiteral("No se han podido marcar todos los tickets y movimientos contados."));
        // Runs with all the writes done and none committed; a dao::Error thrown by the hook
        // abandons the count.
        if (antesDeConfirmar())
            antesDeConfirmar()();
        unidad.commit();
        g.grabado = true;
    } catch (const dao::Error &e) {
        // Clears the number and tallies gathered so far, so a failed count reports only its error.
        g = Grabacion{};
        g.error = e.description();
    }
    return g;
}

} // namespace torvex::pos
