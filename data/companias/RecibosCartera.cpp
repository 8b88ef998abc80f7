/*
 * Keeps the receipts portfolio: the receipts, their remittances, and a record of what was
 * collected or paid on them. RecibosDelDocumento builds the condition and parameters that pick out
 * an invoice's receipts, and the methods of RecibosDeDocumento use them to test, delete or read
 * those receipts. Collections are written by AnotaLiquidacion, directly or through
 * AnotaCobroDeRecibo, and are looked up by receipt, by invoice or by accounting entry. Some
 * functions check that the shared database is open and others use it at once, so it should be
 * opened first.
 */
#include "data/companias/RecibosCartera.h"

#include "data/ModuloFichero.h"
#include "data/Filas.h"
#include "data/companias/Proveedores.h"
#include "data/maestros/Campos.h"
#include "data/maestros/Clientes.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Error.h"

#include <algorithm>
#include <cmath>

namespace torvex::data {

using namespace campos;

dao::DatabaseRef BaseRecibosCartera;
dao::RecordsetRef RsACUCARTERATABLA;
dao::RecordsetRef RsREMESAS;

namespace {
QString ruta() { return RutaEmpresa(QStringLiteral("RECIBOSCARTERA.MDB")); }
} // namespace

const EsquemaFichero &EsquemaRecibosCartera()
{
    // The receipts' key holds year, portfolio, invoice and receipt number, but neither side nor
    // series. A search by invoice must therefore also filter on those two, or it would mix sales
    // with purchases and one series with another.
    static const EsquemaFichero e{
        {"ACUCARTERATABLA",
         {Texto("ACUCARTERAEJERCICIO", 4), Texto("ACUCARTERACODIGO", 4), Texto("ACUCARTERANUMRECIBO", 20), Fecha("ACUCARTERAFECHARECIBO"), NumeroDeDocumento("ACUCARTERAFACTURA"), Fecha("ACUCARTERAFECHAFACTURA"), Fecha("ACUCARTERAVENCIMIENTO"), Texto("ACUCARTERAALAVISTA", 1), Texto("ACUCARTERACODIGOCLIENTE", 10), Texto("ACUCARTERADESCRICLIENTE", 35), Importe("ACUCARTERAIMPORTE"), Importe("ACUCARTERAIMPPAGADO"), Importe("ACUCARTERAIMPPENDIENTE"), Texto("ACUCARTERAESRECIBO", 1), Texto("ACUCARTERABANCO", 4), Texto("ACUCARTERARNUMREMESAS", 20), Texto("ACUCARTERARECIBOIMPAGADO", 1), Texto("ACUCARTERARECIBOABONADORECIBO", 1), Texto("ACUCARTERAENTIDAD", 4), Texto("ACUCARTERASUCURSAL", 4), Texto("ACUCARTERADIGITO", 2), Texto("ACUCARTERACUENTA", 20), Texto("ACUCARTERANIFCLIENTE", 12), Texto("ACUCARTERANOMBREBANCO", 35), SerieDeDocumento("ACUCARTERACANAL"), Texto("ACUCARTERALADO", 1)},
         {Primario("ACUCARTERINDICE",
                   {"ACUCARTERAEJERCICIO", "ACUCARTERACODIGO", "ACUCARTERAFACTURA", "ACUCARTERANUMRECIBO"}),
          Simple("ACUCARTERAINDICERECIBO", {"ACUCARTERANUMRECIBO"}),
          Simple("ACUCARTERAINDICEREMESAS", {"ACUCARTERARNUMREMESAS"})}},
        // Every collection or payment the portfolio posted for a receipt:
        // whose receipt it was, how much, its entry, and whether the receipt
        // left the portfolio with it.
        {"RECIBOSLIQUIDADOS",
         {Texto("LIQUIEJERCICIO", 4), Texto("LIQUILADO", 1), NumeroDeDocumento("LIQUIFACTURA"), SerieDeDocumento("LIQUICANAL"),
          Texto("LIQUINUMRECIBO", 20), Texto("LIQUICARTERA", 4), Texto("LIQUICODIGOCLIENTE", 10), Importe("LIQUIIMPORTE"),
          Fecha("LIQUIFECHA"), Texto("LIQUIASIENTO", 7), Texto("LIQUIEJERCICIOASIENTO", 4), Texto("LIQUIQUITADO", 1)},
         {Simple("LIQUIINDICE", {"LIQUIEJERCICIO", "LIQUILADO", "LIQUIFACTURA", "LIQUICANAL"}),
          Simple("LIQUIASIENTOINDICE", {"LIQUIEJERCICIOASIENTO", "LIQUIASIENTO"})}},
        {"REMESAS", {Texto("REMESANUMERO", 20), Texto("REMESABANCO", 4), Texto("REMESACARTERA", 4), Fecha("REMESAFECHA"), Importe("REMESAIMPORTE"), Importe("REMESAPAGADA"), Importe("REMESAPENDIENTE"), Texto("REMESAREFERENCIA", 20), Texto("REMESAABONADA", 1), Fecha("REMESAFECHAABONO"), Texto("REMESADISCO", 1), Texto("REMESATIPOCOBRO", 1),
          // The day the bank is asked to charge, once the user has set it:
          // none while the remittance's own receipts propose it.
          Fecha("REMESAFECHACARGO")}, {Primario("REMESAINDICE", {"REMESANUMERO", "REMESABANCO"})}},
    };
    return e;
}

// The letter kept in ACUCARTERALADO and LIQUILADO. Rows are found by comparing it, so changing it
// would lose sight of those already stored.
QString LadoRecibos(bool compra)
{
    return compra ? QStringLiteral("C") : QStringLiteral("V");
}

// Returns the tail of a statement, from FROM on, with its parameters. Callers put SELECT COUNT(*)
// or DELETE before it and may add further AND conditions after it. With portfolios 0001 and 0003
// the recursion yields 0001, 0003 and then null, where it stops. MIN skips nulls, so the second
// half of the union fetches the receipts that have no portfolio. The parameters must stay in the
// order year, side, invoice, series, because Lee takes them by position.
RecibosDeDocumento RecibosDelDocumento(const QString &ejercicio, bool compra, double factura, const QString &serie)
{
    // The key runs year, portfolio, invoice: the receipts are found portfolio
    // by portfolio of the year (a seek each, the few there are), not by
    // reading every receipt of the year.
    return {QStringLiteral(
                " FROM ACUCARTERATABLA WHERE rowid IN ("
                "WITH RECURSIVE carteras(codigo) AS ("
                "SELECT MIN(ACUCARTERACODIGO) FROM ACUCARTERATABLA WHERE ACUCARTERAEJERCICIO = ?1 "
                "UNION ALL SELECT (SELECT MIN(ACUCARTERACODIGO) FROM ACUCARTERATABLA WHERE ACUCARTERAEJERCICIO = ?1 "
                "AND ACUCARTERACODIGO > codigo) FROM carteras WHERE codigo IS NOT NULL) "
                "SELECT r.rowid FROM carteras JOIN ACUCARTERATABLA r ON r.ACUCARTERAEJERCICIO = ?1 AND "
                "r.ACUCARTERACODIGO = carteras.codigo AND r.ACUCARTERAFACTURA = ?3 "
                "UNION ALL SELECT rowid FROM ACUCARTERATABLA WHERE ACUCARTERAEJERCICIO = ?1 AND "
                "ACUCARTERACODIGO IS NULL AND ACUCARTERAFACTURA = ?3) "
                "AND ACUCARTERALADO = ?2 AND ACUCARTERACANAL = ?4"),
            {ejercicio.trimmed(), LadoRecibos(compra), factura, serie.trimmed()}};
}

QString DocumentoDeCobro(double factura)
{
    // Rounding an infinite or NaN value has no defined result, so such a value becomes 0. Invoice
    // 123 gives "0000000123"; a number longer than ten digits is kept whole.
    const qint64 numero = std::isfinite(factura) ? qint64(std::llround(factura)) : 0;
    return QString::number(numero).rightJustified(10, QLatin1Char('0'));
}

QString ConceptoDeCobro(bool caja, double factura)
{
    const QString concepto = caja ? QStringLiteral("Cobro Fra. Nº ") : QStringLiteral("Pago Vto. Fra. Nº ");
    return concepto + DocumentoDeCobro(factura);
}

QString ConceptoDePago(double factura)
{
    return QStringLiteral("Pago su fra. Nº ") + DocumentoDeCobro(factura);
}

// Finds the ledger account of a supplier or customer. A row whose account is null gives an empty
// string, while a missing row or a database error gives the generic account, so callers can meet
// either.
QString CuentaDeTercero(bool compra, const QString &codigo)
{
    const dao::RecordsetRef &rs = compra ? RsProveedoresTabla : RsClientesTabla;
    try {
        if (BuscaFila(rs, compra ? QStringLiteral("ProvCodigoIndice") : QStringLiteral("CliCodigoIndice"),
                      {codigo.trimmed()})) {
            const QVariant v = rs->value(compra ? "ProvCuentaPGC" : "CliPGC");
            if (v.isNull())
                return QString();
            // A numeric account is rounded to a whole number first, so that it is written in plain
            // digits: 43000012.0 gives "43000012", with no decimals or exponent.
            const auto tipo = v.typeId();
            if (tipo == QMetaType::Double || tipo == QMetaType::Int || tipo == QMetaType::LongLong)
                return QString::number(qint64(std::llround(v.toDouble())));
            return v.toString().trimmed();
        }
    } catch (const dao::Error &) {
        // an unreadable master posts to the generic account
    }
    // With eight-digit accounts a customer gets "430" and five zeros, "43000000". The max keeps
    // the count of zeros from going negative when accounts have fewer than three digits.
    return QString::fromLatin1(compra ? "400" : "430") +
           QString(std::max(0, sesion().DigitosCuenta - 3), QLatin1Char('0'));
}

void AnotaLiquidacion(const Liquidacion &l)
{
    // With the file closed this throws, so a collection is not dropped unnoticed;
    // LiquidacionesDelDocumento, by contrast, just returns an empty list.
    if (!BaseRecibosCartera.isSet() || !BaseRecibosCartera->isOpen())
        throw dao::Error(dao::err::ObjectClosed, QStringLiteral("RECIBOSLIQUIDADOS"));
    // The twelve values follow the order of the columns. The key texts are trimmed because the
    // searches in this module compare them with trimmed values.
    BaseRecibosCartera->Execute(
        QStringLiteral("INSERT INTO RECIBOSLIQUIDADOS (LIQUIEJERCICIO, LIQUILADO, LIQUIFACTURA, LIQUICANAL, "
                       "LIQUINUMRECIBO, LIQUICARTERA, LIQUICODIGOCLIENTE, LIQUIIMPORTE, LIQUIFECHA, LIQUIASIENTO, "
                       "LIQUIEJERCICIOASIENTO, LIQUIQUITADO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {l.ejercicio.trimmed(), l.lado, l.factura, l.serie.trimmed(), l.recibo.trimmed(), l.cartera.trimmed(),
         l.tercero.trimmed(), l.importe, l.fecha, l.asiento.trimmed(), l.ejercicioAsiento.trimmed(),
         l.quitado ? QStringLiteral("1") : QStringLiteral("0")});
}

namespace {

// The collection record's key and party, from the receipt's row.
Liquidacion liquidacionDe(const dao::Recordset &recibo)
{
    // Fills in only what identifies the receipt and its party; amount, date, entry and the removed
    // flag are left to the caller. The recordset must include the seven columns read here.
    Liquidacion l;
    l.ejercicio = recibo.value("ACUCARTERAEJERCICIO").toString().trimmed();
    l.lado = recibo.value("ACUCARTERALADO").toString().trimmed();
    l.factura = recibo.value("ACUCARTERAFACTURA").toDouble();
    l.serie = recibo.value("ACUCARTERACANAL").toString().trimmed();
    l.recibo = recibo.value("ACUCARTERANUMRECIBO").toString().trimmed();
    l.cartera = recibo.value("ACUCARTERACODIGO").toString().trimmed();
    l.tercero = recibo.value("ACUCARTERACODIGOCLIENTE").toString().trimmed();
    return l;
}

} // namespace

void PasaCobrosDeRecibo(const dao::Recordset &recibo, const QString &nuevo, const QString &cartera)
{
    // The old receipt number comes from the row, so the row passed in must still carry it, while
    // the new one comes as an argument. All the receipt's records move, whether or not they are
    // marked as removed.
    const Liquidacion l = liquidacionDe(recibo);
    BaseRecibosCartera->Execute(
        QStringLiteral("UPDATE RECIBOSLIQUIDADOS SET LIQUINUMRECIBO = ?, LIQUICARTERA = ? WHERE LIQUIEJERCICIO = ? AND "
                       "LIQUILADO = ? AND LIQUIFACTURA = ? AND LIQUICANAL = ? AND LIQUINUMRECIBO = ?"),
        {nuevo.trimmed(), cartera.trimmed(), l.ejercicio, l.lado, l.factura, l.serie, l.recibo});
}

double CobrosAnotadosDelRecibo(const dao::Recordset &recibo)
{
    const Liquidacion l = liquidacionDe(recibo);
    // Counts just the collections not marked as removed; COALESCE makes a null mark count as not
    // removed.
    dao::RecordsetRef rs = BaseRecibosCartera->OpenRecordset(
        QStringLiteral("SELECT SUM(LIQUIIMPORTE) FROM RECIBOSLIQUIDADOS WHERE LIQUIEJERCICIO = ? AND LIQUILADO = ? AND "
                       "LIQUIFACTURA = ? AND LIQUICANAL = ? AND LIQUINUMRECIBO = ? AND TRIM(COALESCE(LIQUIQUITADO, '')) "
                       "<> '1'"),
        dao::RecordsetType::Snapshot, {l.ejercicio, l.lado, l.factura, l.serie, l.recibo});
    const double suma = rs->eof() ? 0 : rs->value(0).toDouble();
    rs->Close();
    return suma;
}

void AnotaCobroDeRecibo(const dao::Recordset &recibo, double importe, const QDate &fecha, const QString &asiento,
                        bool quitado)
{
    // Example: 40 was collected earlier, unmarked, and now 60 is collected with the receipt
    // leaving the portfolio. The earlier record is marked "1" and the new one is inserted with
    // "1". CobrosAnotadosDelRecibo then gives 0 for the receipt, while LiquidacionesDelDocumento
    // still lists both, 100 in all.
    Liquidacion l = liquidacionDe(recibo);
    l.importe = importe;
    l.fecha = fecha;
    l.asiento = asiento;
    // The entry belongs to the active year, which may differ from the receipt's own year in
    // l.ejercicio; both are stored.
    l.ejercicioAsiento = sesion().EjercicioActivo.trimmed();
    l.quitado = quitado;
    // Taken out of the portfolio, it takes with it what was collected of it
    // before (a part typed into its «Pagado» cell), in whichever portfolio
    // it lay then (a receipt's number is its invoice's own in all of them):
    // all of it is its invoice's, which a later save or deletion counts.
    if (quitado && BaseRecibosCartera.isSet() && BaseRecibosCartera->isOpen())
        BaseRecibosCartera->Execute(
            QStringLiteral("UPDATE RECIBOSLIQUIDADOS SET LIQUIQUITADO = '1' WHERE LIQUIEJERCICIO = ? AND LIQUILADO = ? "
                           "AND LIQUIFACTURA = ? AND LIQUICANAL = ? AND LIQUINUMRECIBO = ?"),
            {l.ejercicio, l.lado, l.factura, l.serie, l.recibo});
    AnotaLiquidacion(l);
}

std::vector<Liquidacion> LiquidacionesDelDocumento(const QString &ejercicio, bool compra, double factura,
                                                   const QString &serie)
{
    // With the file closed the result is an empty list, the same as for an invoice without
    // collections.
    std::vector<Liquidacion> out;
    if (!BaseRecibosCartera.isSet() || !BaseRecibosCartera->isOpen())
        return out;
    dao::RecordsetRef rs = BaseRecibosCartera->OpenRecordset(
        QStringLiteral("SELECT LIQUINUMRECIBO, LIQUICARTERA, LIQUICODIGOCLIENTE, LIQUIIMPORTE, LIQUIFECHA, "
                       "LIQUIASIENTO, LIQUIEJERCICIOASIENTO, LIQUIQUITADO FROM RECIBOSLIQUIDADOS WHERE "
                       "LIQUIEJERCICIO = ? AND LIQUILADO = ? AND LIQUIFACTURA = ? AND LIQUICANAL = ?"),
        dao::RecordsetType::Snapshot, {ejercicio.trimmed(), LadoRecibos(compra), factura, serie.trimmed()});
    // Columns are read by number, so these indexes must follow the SELECT list. Year, side,
    // invoice and series are copied from the arguments, since the query has already matched them.
    // No order is asked for, so callers should not rely on one.
    for (; !rs->eof(); rs->MoveNext()) {
        Liquidacion l;
        l.ejercicio = ejercicio.trimmed();
        l.lado = LadoRecibos(compra);
        l.factura = factura;
        l.serie = serie.trimmed();
        l.recibo = rs->value(0).toString().trimmed();
        l.cartera = rs->value(1).toString().trimmed();
        l.tercero = rs->value(2).toString().trimmed();
        l.importe = rs->value(3).toDouble();
        l.fecha = rs->value(4).toDate();
        l.asiento = rs->value(5).toString().trimmed();
        l.ejercicioAsiento = rs->value(6).toString().trimmed();
        l.quitado = rs->value(7).toString().trimmed() == QLatin1String("1");
        out.push_back(std::move(l));
    }
    rs->Close();
    return out;
}

// Tells whether an accounting entry comes from a recorded collection or payment. Entry year and
// number are tested together, and one row is enough. With the file closed the answer is false.
bool AsientoLiquidado(const QString &ejercicioAsiento, const QString &asiento)
{
    if (!BaseRecibosCartera.isSet() || !BaseRecibosCartera->isOpen())
        return false;
    dao::RecordsetRef rs = BaseRecibosCartera->OpenRecordset(
        QStringLiteral("SELECT 1 FROM RECIBOSLIQUIDADOS WHERE LIQUIEJERCICIOASIENTO = ? AND LIQUIASIENTO = ? LIMIT 1"),
        dao::RecordsetType::Snapshot, {ejercicioAsiento.trimmed(), asiento.trimmed()});
    const bool hay = !rs->eof();
    rs->Close();
    return hay;
}

void BorraLiquidacionesDelDocumento(const QString &ejercicio, bool compra, double factura, const QString &serie)
{
    if (!BaseRecibosCartera.isSet() || !BaseRecibosCartera->isOpen())
        return;
    // Removes the invoice's collection records for all its receipts, marked as removed or not. The
    // receipts in ACUCARTERATABLA are left alone.
    BaseRecibosCartera->Execute(QStringLiteral("DELETE FROM RECIBOSLIQUIDADOS WHERE LIQUIEJERCICIO = ? AND LIQUILADO = ? "
                                               "AND LIQUIFACTURA = ? AND LIQUICANAL = ?"),
                                {ejercicio.trimmed(), LadoRecibos(compra), factura, serie.trimmed()});
}

namespace {
// A receipt collected in part or in full, in a remittance, or the copy of
// one returned unpaid (a debt the bank gave back, which no re-save reissues).
const QString kTocado = QStringLiteral("(COALESCE(ACUCARTERAIMPPAGADO, 0) <> 0 OR TRIM(COALESCE(ACUCARTERARNUMREMESAS, "
                                       "'')) <> '' OR ACUCARTERACODIGO = '%1')")
                            .arg(CarteraImpagados);
} // namespace

bool RecibosDeDocumento::HayTocados(dao::Database &base) const
{
    // The added condition has no placeholders, so the document's own parameters still fit. Its
    // outer brackets keep the OR terms together after AND, and after AND NOT in BorraPendientes.
    dao::RecordsetRef rs = base.OpenRecordset(QStringLiteral("SELECT COUNT(*)") + desde + QStringLiteral(" AND ") + kTocado,
                                              dao::RecordsetType::Snapshot, params);
    const bool hay = !rs->eof() && rs->value(0).toLongLong() > 0;
    rs->Close();
    return hay;
}

void RecibosDeDocumento::BorraPendientes(dao::Database &base) const
{
    // The condition of HayTocados, negated. COALESCE matters here: without it a null amount paid
    // or a null remittance number could make the negation null, and the untouched receipt would
    // stay.
    base.Execute(QStringLiteral("DELETE") + desde + QStringLiteral(" AND NOT ") + kTocado, params);
}

// Calls cadaUno for each receipt of the document, first those without a portfolio and then
// portfolio by portfolio in ascending code. The recordset passed moves on after each call and is
// closed after the last row, so the callback must copy what it wants to keep.
void RecibosDeDocumento::Lee(dao::Database &base, const QString &campos,
                             const std::function<void(dao::Recordset &)> &cadaUno) const
{
    // Relies on the order set in RecibosDelDocumento: year, side, invoice, series.
    const QVariant &ejercicio = params.positional[0], &lado = params.positional[1], &factura = params.positional[2],
                   &serie = params.positional[3];
    // The field list becomes part of the statement itself, so campos must be column names
    // separated by commas. The %1 takes the portfolio test, either IS NULL or an equals sign with
    // a placeholder.
    const QString suyos = QStringLiteral("SELECT ") + campos +
                          QStringLiteral(" FROM ACUCARTERATABLA WHERE ACUCARTERAEJERCICIO = ? AND ACUCARTERACODIGO %1 "
                                         "AND ACUCARTERAFACTURA = ? AND ACUCARTERALADO = ? AND ACUCARTERACANAL = ?");
    const auto lee = [&](const QString &sql, const dao::Params &p) {
        dao::RecordsetRef rs = base.OpenRecordset(sql, dao::RecordsetType::Snapshot, p);
        for (; !rs->eof(); rs->MoveNext())
            cadaUno(*rs);
        rs->Close();
    };
    // Receipts with a null portfolio need a query of their own, since an equals test does not
    // match null and MIN passes over it.
    lee(suyos.arg(QStringLiteral("IS NULL")), {ejercicio, factura, lado, serie});
    static const QString primera =
        QStringLiteral("SELECT MIN(ACUCARTERACODIGO) FROM ACUCARTERATABLA WHERE ACUCARTERAEJERCICIO = ?");
    static const QString siguiente = primera + QStringLiteral(" AND ACUCARTERACODIGO > ?");
    const QString unaCartera = suyos.arg(QStringLiteral("= ?"));
    // With portfolios 0001 and 0003, the first lookup gives 0001, the next asks for the lowest
    // code above it and gives 0003, and the one after gives null and ends the loop. The portfolio
    // goes second in the parameters, matching its place in the statement.
    for (QVariant cartera = base.Lookup(primera, {ejercicio}); !cartera.isNull();
         cartera = base.Lookup(siguiente, {ejercicio, cartera}))
        lee(unaCartera, {ejercicio, cartera, factura, lado, serie});
}

void CreaBDRecibosCartera()
{
    CreaFichero(ruta(), EsquemaRecibosCartera());
}

void AbreBDRecibosCartera()
{
    // RECIBOSLIQUIDADOS gets no shared recordset: the functions above reach it by SQL through
    // BaseRecibosCartera.
    AbreFichero(ruta(), BaseRecibosCartera, {{"ACUCARTERATABLA", &RsACUCARTERATABLA}, {"REMESAS", &RsREMESAS}});
}

void CierraBDRecibosCartera()
{
    CierraFichero(BaseRecibosCartera, {&RsACUCARTERATABLA, &RsREMESAS});
}

} // namespace torvex::data
