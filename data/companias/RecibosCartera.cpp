#include "data/companias/RecibosCartera.h"

#include "data/ModuloFichero.h"
#include "data/maestros/Campos.h"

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
    static const EsquemaFichero e{
        {"ACUCARTERATABLA",
         {Texto("ACUCARTERAEJERCICIO", 4), Texto("ACUCARTERACODIGO", 4), Texto("ACUCARTERANUMRECIBO", 20), Fecha("ACUCARTERAFECHARECIBO"), Doble("ACUCARTERAFACTURA"), Fecha("ACUCARTERAFECHAFACTURA"), Fecha("ACUCARTERAVENCIMIENTO"), Texto("ACUCARTERAALAVISTA", 1), Texto("ACUCARTERACODIGOCLIENTE", 10), Texto("ACUCARTERADESCRICLIENTE", 35), Doble("ACUCARTERAIMPORTE"), Doble("ACUCARTERAIMPPAGADO"), Doble("ACUCARTERAIMPPENDIENTE"), Texto("ACUCARTERAESRECIBO", 1), Texto("ACUCARTERABANCO", 4), Texto("ACUCARTERARNUMREMESAS", 20), Texto("ACUCARTERARECIBOIMPAGADO", 1), Texto("ACUCARTERARECIBOABONADORECIBO", 1), Texto("ACUCARTERAENTIDAD", 4), Texto("ACUCARTERASUCURSAL", 4), Texto("ACUCARTERADIGITO", 2), Texto("ACUCARTERACUENTA", 20), Texto("ACUCARTERANIFCLIENTE", 12), Texto("ACUCARTERANOMBREBANCO", 35), Texto("ACUCARTERACANAL", 2), Texto("ACUCARTERALADO", 1)},
         {Primario("ACUCARTERINDICE",
                   {"ACUCARTERAEJERCICIO", "ACUCARTERACODIGO", "ACUCARTERAFACTURA", "ACUCARTERANUMRECIBO"}),
          Simple("ACUCARTERAINDICERECIBO", {"ACUCARTERANUMRECIBO"}),
          Simple("ACUCARTERAINDICEREMESAS", {"ACUCARTERARNUMREMESAS"})}},
        {"REMESAS", {Texto("REMESANUMERO", 20), Texto("REMESABANCO", 4), Texto("REMESACARTERA", 4), Fecha("REMESAFECHA"), Doble("REMESAIMPORTE"), Doble("REMESAPAGADA"), Doble("REMESAPENDIENTE"), Texto("REMESAREFERENCIA", 20), Texto("REMESAABONADA", 1), Fecha("REMESAFECHAABONO"), Texto("REMESADISCO", 1), Texto("REMESATIPOCOBRO", 1)}, {Primario("REMESAINDICE", {"REMESANUMERO", "REMESABANCO"})}},
    };
    return e;
}

QString LadoRecibos(bool compra)
{
    return compra ? QStringLiteral("C") : QStringLiteral("V");
}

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

namespace {
// A receipt collected in part or in full, or in a remittance.
const QString kTocado =
    QStringLiteral("(COALESCE(ACUCARTERAIMPPAGADO, 0) <> 0 OR TRIM(COALESCE(ACUCARTERARNUMREMESAS, '')) <> '')");
} // namespace

bool RecibosDeDocumento::HayTocados(dao::Database &base) const
{
    dao::RecordsetRef rs = base.OpenRecordset(QStringLiteral("SELECT COUNT(*)") + desde + QStringLiteral(" AND ") + kTocado,
                                              dao::RecordsetType::Snapshot, params);
    const bool hay = !rs->eof() && rs->value(0).toLongLong() > 0;
    rs->Close();
    return hay;
}

void RecibosDeDocumento::BorraPendientes(dao::Database &base) const
{
    base.Execute(QStringLiteral("DELETE") + desde + QStringLiteral(" AND NOT ") + kTocado, params);
}

void RecibosDeDocumento::Lee(dao::Database &base, const QString &campos,
                             const std::function<void(dao::Recordset &)> &cadaUno) const
{
    const QVariant &ejercicio = params.positional[0], &lado = params.positional[1], &factura = params.positional[2],
                   &serie = params.positional[3];
    const QString suyos = QStringLiteral("SELECT ") + campos +
                          QStringLiteral(" FROM ACUCARTERATABLA WHERE ACUCARTERAEJERCICIO = ? AND ACUCARTERACODIGO %1 "
                                         "AND ACUCARTERAFACTURA = ? AND ACUCARTERALADO = ? AND ACUCARTERACANAL = ?");
    const auto lee = [&](const QString &sql, const dao::Params &p) {
        dao::RecordsetRef rs = base.OpenRecordset(sql, dao::RecordsetType::Snapshot, p);
        for (; !rs->eof(); rs->MoveNext())
            cadaUno(*rs);
        rs->Close();
    };
    lee(suyos.arg(QStringLiteral("IS NULL")), {ejercicio, factura, lado, serie});
    static const QString primera =
        QStringLiteral("SELECT MIN(ACUCARTERACODIGO) FROM ACUCARTERATABLA WHERE ACUCARTERAEJERCICIO = ?");
    static const QString siguiente = primera + QStringLiteral(" AND ACUCARTERACODIGO > ?");
    const QString unaCartera = suyos.arg(QStringLiteral("= ?"));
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
    AbreFichero(ruta(), BaseRecibosCartera, {{"ACUCARTERATABLA", &RsACUCARTERATABLA}, {"REMESAS", &RsREMESAS}});
}

void CierraBDRecibosCartera()
{
    CierraFichero(BaseRecibosCartera, {&RsACUCARTERATABLA, &RsREMESAS});
}

} // namespace torvex::data
