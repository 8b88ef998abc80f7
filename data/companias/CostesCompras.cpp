/*
 * Works out the weighted average cost and last purchase price of articles from delivery notes and
 * invoices, and carries them from one year's stock file to the next. LeeComprasCoste turns the
 * document lines into a list of purchases per article, AplicaCompras replays that list by date
 * over the cost carried in, and escribeArrastre stores the outcome in the following file. One path
 * does this for a single article through the later years, the other for a whole year into one new
 * file. A year's carried cost must be written before that year is worked out, because the
 * calculation reads it back.
 */
#include "data/companias/CostesCompras.h"

#include "data/ModuloFichero.h"
#include "data/RastroDocumentos.h"
#include "data/companias/Stocks.h"
#include "data/compras/ComprasAlbaranes.h"
#include "data/compras/ComprasFacturas.h"
#include "data/empresa/RutaEjercicio.h"
#include "data/maestros/Campos.h"
#include "platform/core/Redondeo.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/Error.h"
#include "platform/dao/Recordset.h"
#include "platform/ui/Formats.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>

namespace torvex::data {

namespace {

// Units and amounts closer to zero than this count as zero, as sums of doubles may miss it by a
// trace.
constexpr double kCasiCero = 1e-9;

// The pointer is borrowed, so the reference must outlive its use. Null means the file is not open,
// which conTabla answers as having no table.
dao::Database *abierta(const dao::DatabaseRef &b)
{
    return b.isSet() && b->isOpen() ? b.get() : nullptr;
}

bool conTabla(dao::Database *b, const char *tabla)
{
    return b && b->tableMetaOrNull(QLatin1String(tabla));
}

double cifra(const QVariant &v)
{
    return v.isNull() || !v.isValid() ? 0.0 : NumeroDeValor(v);
}

// Keeps an empty field apart from a 0: no known cost is not a cost of nothing.
std::optional<double> cifraOpcional(const QVariant &v)
{
    if (v.isNull() || !v.isValid())
        return std::nullopt;
    return NumeroDeValor(v);
}

// The books' figure of a line: its amount less its share of the general discount.
double importeNeto(const QVariant &importe, const QVariant &cuotaDesc)
{
    return RedondeaImporte(SumaExacta(cifra(importe) - cifra(cuotaDesc)));
}

// The number a purchase invoice's header names its delivery note by.
std::optional<double> albaranDeCabecera(const QVariant &v)
{
    // The header field is read as text: "123" gives 123, while an empty text, "A-12" or "0" gives
    // nothing.
    bool ok = false;
    const double n = v.toString().trimmed().toDouble(&ok);
    return ok && n > 0 ? std::optional<double>(n) : std::nullopt;
}

// The order is a contract: compraDeFila reads positions 0 to 7, the article code is 8, and what a
// query adds through `mas` starts at 9.
const char *const kColumnas = "c.%1Fecha, l.%2Numero, l.%2Canal, l.%2Linea, c.%1Numcli, l.%2Cantidad, l.%2Importe, "
                              "l.%2CuotaDesc, l.%2CodArticulo";

QString textoLineas(const char *cabecera, const char *c, const char *lineas, const char *l, const QString &mas,
                    const QString &union_, bool porArticulo)
{
    // Number and series are joined together, as a number alone does not tell two series apart.
    // With porArticulo the text holds one placeholder, so the caller must pass exactly one
    // parameter.
    return QStringLiteral("SELECT %1%2 FROM %3 l INNER JOIN %4 c ON l.%5Numero = c.%6Numero AND l.%5Canal = c.%6Canal %7%8")
        .arg(QString::fromLatin1(kColumnas).arg(QLatin1String(c), QLatin1String(l)), mas, QLatin1String(lineas),
             QLatin1String(cabecera), QLatin1String(l), QLatin1String(c), union_,
             porArticulo ? QStringLiteral("WHERE l.%1CodArticulo = ?").arg(QLatin1String(l)) : QString());
}

CompraCoste compraDeFila(dao::Recordset &rs, int clase)
{
    CompraCoste x;
    x.fecha = ui::LeeFecha(rs.value(0).toString().trimmed());
    x.clase = clase;
    x.numero = cifra(rs.value(1));
    x.serie = rs.value(2).toString().trimmed();
    x.linea = cifra(rs.value(3));
    x.proveedor = rs.value(4).toString().trimmed();
    x.unidades = cifra(rs.value(5));
    x.importe = importeNeto(rs.value(6), rs.value(7));
    return x;
}

// An invoice's line carried from a note: what it bills for that note's line.
struct Facturada {
    double linea = 0, unidades = 0, importe = 0;
};

// The year of a stock file, from its name ("STOCKS2027.MDB").
QString ejercicioDeFichero(const QString &ruta)
{
    // The six letters of "STOCKS" are skipped and the next four characters taken, so the name must
    // keep that shape.
    return QFileInfo(ruta).fileName().mid(6, 4);
}

dao::DatabaseRef abreDeOtroAnio(const QString &nombre, const QString &ejercicio)
{
    const std::optional<QString> r = RutaAnual(nombre, ejercicio, QStringLiteral(".MDB"));
    // A year without the file gives an unset reference, later read as no purchases. A file that
    // exists but fails to open throws instead.
    if (r && QFileInfo::exists(dao::DBEngine::resolvePath(*r)))
        return EspacioTrabajo().OpenDatabase(*r);
    return {};
}

void cierra(dao::DatabaseRef &b)
{
    // Runs from a destructor and from a catch block, where a second exception would end the
    // program or replace the first.
    try {
        if (b.isSet() && b->isOpen())
            b->Close();
    } catch (const dao::Error &) {
    }
}

void escribeArrastre(dao::Database &stocks, const QString &articulo, const EstadoCoste &e)
{
    // Deleted before the test below, so an article left without any cost does not keep an old one.
    if (conTabla(&stocks, "CSTOCKCOSTE"))
        stocks.Execute(QStringLiteral("DELETE FROM CSTOCKCOSTE WHERE CSTOCKCOSTEARTICULO = ?"), {articulo});
    if (!e.medio && !e.ultima)
        return;
    // The table is added the first time a cost has to be stored in this file.
    if (!conTabla(&stocks, "CSTOCKCOSTE"))
        stocks.TableDefs().Append(DefinicionDeTabla(stocks, EsquemaCostesArrastrados()));
    const auto valor = [](const std::optional<double> &v) { return v ? QVariant(*v) : QVariant(); };
    stocks.Execute(QStringLiteral("INSERT INTO CSTOCKCOSTE (CSTOCKCOSTEARTICULO, CSTOCKCOSTEMEDIO, CSTOCKCOSTEULTIMA) "
                                  "VALUES (?, ?, ?)"),
                   {articulo, valor(e.medio), valor(e.ultima)});
}

} // namespace

ComprasDeEjercicio::ComprasDeEjercicio(const QString &ejercicio)
{
    albaranes_ = abreDeOtroAnio(QStringLiteral("ComprasAlbaranes"), ejercicio);
    try {
        // When this open throws, the destructor will not run because the object was never
        // completed, so the file already opened is closed here.
        facturas_ = abreDeOtroAnio(QStringLiteral("ComprasFacturas"), ejercicio);
    } catch (const dao::Error &) {
        cierra(albaranes_);
        throw;
    }
}

ComprasDeEjercicio::~ComprasDeEjercicio()
{
    cierra(albaranes_);
    cierra(facturas_);
}

FicherosCoste ComprasDeEjercicio::Ficheros(dao::Database *stocks) const
{
    // The pointers last only as long as this object, which closes both files when it goes.
    return {stocks, abierta(albaranes_), abierta(facturas_)};
}

const TablaEsquema &EsquemaCostesArrastrados()
{
    using namespace campos;
    // No default: a cost the year before gave none of is none.
    static const TablaEsquema t{
        QStringLiteral("CSTOCKCOSTE"),
        {Texto("CSTOCKCOSTEARTICULO", 10), DeClase(CampoEsquema{QStringLiteral("CSTOCKCOSTEMEDIO"), dao::FieldType::Double, 0, QString()}, ClaseCifra::Precio),
         DeClase(CampoEsquema{QStringLiteral("CSTOCKCOSTEULTIMA"), dao::FieldType::Double, 0, QString()}, ClaseCifra::Precio)},
        {Primario("CSTOCKCOSTEINDICE", {"CSTOCKCOSTEARTICULO"})}};
    return t;
}

double PrecioNetoCompra(double importe, double unidades)
{
    // Without units there is no price to give, and the division is avoided.
    if (std::abs(unidades) < kCasiCero)
        return 0;
    return RedondeaImporte(importe / unidades);
}

// Takes the list by value so that it can sort it. With 10 units carried at 2 and 10 bought for 40,
// the value is 60 over 20 units: average 3, last price 4. Returning 5 then leaves 15 units worth
// 45, still at 3.
EstadoCoste AplicaCompras(double unidadesIniciales, const CosteArrastrado &arrastre, std::vector<CompraCoste> compras,
                          const QDate &hasta)
{
    EstadoCoste e;
    // Set even when no stock is carried, so a year without purchases passes on the cost it
    // received.
    e.medio = arrastre.medio;
    e.ultima = arrastre.ultima;
    // Carried stock counts only at a cost it was carried with.
    if (arrastre.medio && unidadesIniciales > kCasiCero) {
        e.unidades = unidadesIniciales;
        e.valor = unidadesIniciales * *arrastre.medio;
    }
    // On one day what comes in sorts before what goes back, so a return meets the units bought
    // that day. Class, number, series and line settle the rest, making the result independent of
    // reading order.
    std::sort(compras.begin(), compras.end(), [](const CompraCoste &a, const CompraCoste &b) {
        return std::tuple(a.fecha, a.unidades < 0, a.clase, a.numero, a.serie, a.linea) <
               std::tuple(b.fecha, b.unidades < 0, b.clase, b.numero, b.serie, b.linea);
    });
    for (const CompraCoste &c : compras) {
        // The list is sorted by date, so the first later purchase ends the replay. An invalid
        // limit means no limit.
        if (hasta.isValid() && c.fecha > hasta)
            break;
        if (c.unidades > kCasiCero) {
            e.unidades = SumaExacta(e.unidades + c.unidades);
            e.valor = SumaExacta(e.valor + c.importe);
            // Divided from the running value, not from the previous average, so the rounding of
            // one average does not build up in the next.
            e.medio = RedondeaImporte(e.valor / e.unidades);
            // Units that came free lower the average but leave the last price as it was.
            if (std::abs(c.importe) > kCasiCero)
                e.ultima = PrecioNetoCompra(c.importe, c.unidades);
        } else if (c.unidades < -kCasiCero) {
            // Out at the average it meets: what is left is worth the same each.
            const double quedan = SumaExacta(e.unidades + c.unidades);
            // Returning 5 with 3 held leaves nothing rather than -2, so a later purchase starts
            // from its own cost. The average itself stays as last known.
            if (quedan <= kCasiCero) {
                e.unidades = 0;
                e.valor = 0;
            } else {
                e.unidades = quedan;
                e.valor = SumaExacta(quedan * e.medio.value_or(0));
            }
        }
    }
    return e;
}

FicherosCoste FicherosDelEjercicio()
{
    return {abierta(BaseStocks), abierta(BaseComprasAlbaranes), abierta(BaseComprasFacturas)};
}

// Invoices are read first because their prices are needed when the notes are read. An invoice line
// that bills a note is set aside to price that note's line, so the same units are not counted
// twice. Without an article, the lines of all articles are read.
std::map<QString, std::vector<CompraCoste>> LeeComprasCoste(const FicherosCoste &f,
                                                             const std::optional<QString> &articulo)
{
    std::map<QString, std::vector<CompraCoste>> compras;
    const bool porArticulo = articulo.has_value();
    const dao::Params parametros = porArticulo ? dao::Params{articulo->trimmed()} : dao::Params{};
    // (note, series, article): the invoice lines that bill it.
    std::map<std::tuple<double, QString, QString>, std::vector<Facturada>> facturadas;
    if (conTabla(f.facturas, "ComprasFacturaSLineas")) {
        // An invoice whose road buys nothing into the stock says so in its trace.
        const bool rastro = f.facturas->tableMetaOrNull(QLatin1String(TablaRastro)) != nullptr;
        // The left join keeps invoices without a trace row, which then read 0. Where the trace
        // table is absent a constant 0 takes its place, so position 11 exists either way.
        const QString sql = textoLineas(
            "ComprasFacturaTabla", "ComprasFactura", "ComprasFacturaSLineas", "ComprasFacturaS2",
            QStringLiteral(", l.ComprasFacturaS2DocuViene, c.ComprasFacturaNumeroAlbara, %1")
                .arg(rastro ? QStringLiteral("IFNULL(r.RastroSinStock, 0)") : QStringLiteral("0")),
            rastro ? QStringLiteral("LEFT JOIN %1 r ON r.RastroNumero = c.ComprasFacturaNumero AND TRIM(r.RastroCanal) = "
                                    "TRIM(c.ComprasFacturaCanal) ")
                         .arg(QLatin1String(TablaRastro))
                   : QString(),
            porArticulo);
        dao::RecordsetRef rs = f.facturas->OpenRecordset(sql, dao::RecordsetType::Snapshot, parametros);
        for (; !rs->eof(); rs->MoveNext()) {
            if (cifra(rs->value(11)) != 0)
                continue;
            const QString codigo = rs->value(8).toString().trimmed();
            CompraCoste x = compraDeFila(*rs, 1);
            if (codigo.isEmpty() || std::abs(x.unidades) < kCasiCero)
                continue;
            const double viene = cifra(rs->value(9));
            const std::optional<double> albaran = albaranDeCabecera(rs->value(10));
            // Line and header must name the same note: 12 in the line and "12" in the header sets
            // the line aside. With an empty header the line is a purchase of its own.
            if (viene > 0 && albaran && *albaran == viene) {
                facturadas[{viene, x.serie, codigo}].push_back({x.linea, x.unidades, x.importe});
                continue;
            }
            if (x.fecha.isValid())
                compras[codigo].push_back(x);
        }
        rs->Close();
    }
    if (conTabla(f.albaranes, "COMPRASALBARANESLineas")) {
        const QString sql = textoLineas("ComprasAlbaranesTabla", "COMPRASALBARAN", "COMPRASALBARANESLineas",
                                        "COMPRASALBARAN2", QString(), QString(), porArticulo);
        dao::RecordsetRef rs = f.albaranes->OpenRecordset(sql, dao::RecordsetType::Snapshot, parametros);
        for (; !rs->eof(); rs->MoveNext()) {
            const QString codigo = rs->value(8).toString().trimmed();
            CompraCoste x = compraDeFila(*rs, 0);
            if (codigo.isEmpty() || std::abs(x.unidades) < kCasiCero || !x.fecha.isValid())
                continue;
            // Billed at another price: the purchase costs what its invoice bills.
            if (const auto it = facturadas.find({x.numero, x.serie, codigo}); it != facturadas.end()) {
                const std::vector<Facturada> &v = it->second;
                // The line with the same number is preferred, else the only line billing this
                // article. With several and no match, the note keeps its own amount.
                const auto misma = std::find_if(v.begin(), v.end(), [&](const Facturada &g) { return g.linea == x.linea; });
                const Facturada *g = misma != v.end() ? &*misma : v.size() == 1 ? &v.front() : nullptr;
                // For equal units the invoice's amount is taken whole, without rounding. Otherwise
                // it is scaled: a note of 10 units with 4 billed for 20 costs 50.
                if (g && std::abs(g->unidades) > kCasiCero)
                    x.importe = std::abs(g->unidades - x.unidades) < kCasiCero
                                    ? g->importe
                                    : RedondeaImporte(x.unidades * g->importe / g->unidades);
            }
            compras[codigo].push_back(x);
        }
        rs->Close();
    }
    return compras;
}

// A file without the table, or without a row for the article, gives neither average nor last
// price.
CosteArrastrado LeeCosteArrastrado(dao::Database &stocks, const QString &articulo)
{
    CosteArrastrado a;
    if (!conTabla(&stocks, "CSTOCKCOSTE"))
        return a;
    dao::RecordsetRef rs = stocks.OpenRecordset(
        QStringLiteral("SELECT CSTOCKCOSTEMEDIO, CSTOCKCOSTEULTIMA FROM CSTOCKCOSTE WHERE CSTOCKCOSTEARTICULO = ?"),
        dao::RecordsetType::Snapshot, {articulo.trimmed()});
    if (!rs->eof()) {
        a.medio = cifraOpcional(rs->value(0));
        a.ultima = cifraOpcional(rs->value(1));
    }
    rs->Close();
    return a;
}

double UnidadesArrastradas(dao::Database &stocks, const QString &articulo)
{
    // Adds the opening stock over the article's warehouses. The file must have CSTOCKINICIAL.
    return cifra(stocks.Lookup(QStringLiteral("SELECT TOTAL(CSTOCKINICIAL) FROM CSTOCK WHERE CSTOCKARTICULO = ?"),
                               {articulo.trimmed()}));
}

EstadoCoste CosteComprasArticulo(const FicherosCoste &f, const QString &articulo, const QDate &hasta)
{
    const QString codigo = articulo.trimmed();
    std::map<QString, std::vector<CompraCoste>> compras = LeeComprasCoste(f, codigo);
    CosteArrastrado arrastre;
    double unidades = 0;
    if (f.stocks) {
        arrastre = LeeCosteArrastrado(*f.stocks, codigo);
        // Opening units are asked for only with an average to value them at, as AplicaCompras
        // would ignore them otherwise.
        if (arrastre.medio)
            unidades = UnidadesArrastradas(*f.stocks, codigo);
    }
    // An article without purchases gets an empty list here, and the result is then just what was
    // carried in.
    return AplicaCompras(unidades, arrastre, std::move(compras[codigo]), hasta);
}

// Returns the state of the last year reached, or the open year's when none follows.
EstadoCoste ArrastraCostesArticulo(const QString &articulo)
{
    const QString codigo = articulo.trimmed();
    EstadoCoste e = CosteComprasArticulo(FicherosDelEjercicio(), codigo);
    for (const dao::DatabaseRef &siguiente : StocksSiguientes()) {
        // Each turn writes what the previous year ended with, then works out this year from it.
        // The years must therefore come in order, as skipping or swapping one would carry the
        // wrong average.
        escribeArrastre(*siguiente, codigo, e);
        // Opened for this turn only: the files close when the turn ends.
        const ComprasDeEjercicio compras(ejercicioDeFichero(siguiente->name()));
        e = CosteComprasArticulo(compras.Ficheros(siguiente.get()), codigo);
    }
    return e;
}

void ArrastraCostesDeEjercicio(const dao::DatabaseRef &nuevo, dao::Database &viejo, const QString &ejercicioViejo)
{
    const ComprasDeEjercicio delViejo(ejercicioViejo);
    // One pass reads every article, instead of a query for each.
    std::map<QString, std::vector<CompraCoste>> compras = LeeComprasCoste(delViejo.Ficheros(&viejo), std::nullopt);
    // What the old year carried in itself, and its opening stock.
    std::map<QString, CosteArrastrado> arrastres;
    if (conTabla(&viejo, "CSTOCKCOSTE")) {
        dao::RecordsetRef rs = viejo.OpenRecordset(
            QStringLiteral("SELECT CSTOCKCOSTEARTICULO, CSTOCKCOSTEMEDIO, CSTOCKCOSTEULTIMA FROM CSTOCKCOSTE"),
            dao::RecordsetType::Snapshot);
        for (; !rs->eof(); rs->MoveNext())
            arrastres[rs->value(0).toString().trimmed()] = {cifraOpcional(rs->value(1)), cifraOpcional(rs->value(2))};
        rs->Close();
    }
    std::map<QString, double> iniciales;
    {
        dao::RecordsetRef rs = viejo.OpenRecordset(
            QStringLiteral("SELECT CSTOCKARTICULO, TOTAL(CSTOCKINICIAL) FROM CSTOCK GROUP BY CSTOCKARTICULO"),
            dao::RecordsetType::Snapshot);
        // Added rather than assigned, because codes that differ only in outer spaces are separate
        // groups in the query but one key once trimmed.
        for (; !rs->eof(); rs->MoveNext())
            iniciales[rs->value(0).toString().trimmed()] += cifra(rs->value(1));
        rs->Close();
    }
    // Joins articles bought in the old year with those that only carried a cost, so a year without
    // purchases does not lose it. Opening stock alone adds none, having no cost to pass on.
    std::set<QString> articulos;
    for (const auto &[codigo, v] : compras)
        articulos.insert(codigo);
    for (const auto &[codigo, a] : arrastres)
        articulos.insert(codigo);
    for (const QString &codigo : articulos) {
        const CosteArrastrado a = arrastres.count(codigo) ? arrastres[codigo] : CosteArrastrado{};
        // Same rule as for a single article: opening units count only beside a carried average.
        const double unidades = a.medio && iniciales.count(codigo) ? iniciales[codigo] : 0;
        // Each code comes up once, so its list can be moved out.
        escribeArrastre(*nuevo, codigo, AplicaCompras(unidades, a, std::move(compras[codigo])));
    }
}

} // namespace torvex::data
