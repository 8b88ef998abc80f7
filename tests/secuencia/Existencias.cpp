#include "secuencia/Existencias.h"

#include "data/companias/Empresas.h"
#include "data/companias/Stocks.h"
#include "data/maestros/Articulos.h"
#include "data/maestros/Escandallos.h"
#include "data/produccion/MProduccion.h"
#include "finance/expenses/EscrituraGastos.h"
#include "platform/core/Sesion.h"
#include "secuencia/Lectura.h"
#include "secuencia/Secuencia.h"

#include <cmath>

namespace torvex::secuencia {

namespace {

QString almacen(const QString &codigo)
{
    const QString a = codigo.trimmed().toUpper();
    return a.isEmpty() ? QStringLiteral("0001") : a;
}

// The bills of materials as a production order's booking reads them: the
// first bill (by code) that makes an article, and each bill's lines.
struct Escandallos {
    std::map<QString, QString> deArticulo; // article made (upper case) -> its bill
    std::map<QString, QString> fabrica;    // bill -> the article it makes
    struct Linea {
        QString articulo, almacen;
        double unidades;
    };
    std::map<QString, std::vector<Linea>> lineas;

    Escandallos()
    {
        Filas(data::BaseEscandallos,
              QStringLiteral("SELECT ESCANCODIGO, ESCANCODARTI FROM ESCANTABLA ORDER BY ESCANCODIGO"),
              [&](dao::Recordset &r) {
                  fabrica[Texto(r.value(0))] = Texto(r.value(1));
                  if (!r.value(1).isNull())
                      deArticulo.try_emplace(Texto(r.value(1)).toUpper(), Texto(r.value(0)));
              });
        Filas(data::BaseEscandallos,
              QStringLiteral("SELECT ESCANLINEACODIGO, ESCANLINEACODART, ESCANLINEACODALMA, ESCANLINEAUNIDAD FROM "
                             "ESCANLINEAS"),
              [&](dao::Recordset &r) {
                  lineas[Texto(r.value(0))].push_back({Texto(r.value(1)), Texto(r.value(2)), Numero(r.value(3))});
              });
    }
    QString de(const QString &articulo) const
    {
        const auto i = deArticulo.find(articulo.toUpper());
        return i == deArticulo.end() ? QString() : i->second;
    }
    // A material a bill makes is made in the workshop: its own materials
    // (at their bill's warehouses) go, never the material itself.
    void consume(const QString &articulo, const QString &enAlmacen, double unidades,
                 std::map<std::pair<QString, QString>, double> &sale, int fondo = 0) const
    {
        const QString bill = de(articulo);
        if (bill.isEmpty() || fondo > 8) {
            sale[{articulo, almacen(enAlmacen)}] += unidades;
            return;
        }
        const auto l = lineas.find(bill);
        if (l != lineas.end())
            for (const Linea &x : l->second)
                consume(x.articulo, x.almacen, unidades * x.unidades, sale, fondo + 1);
    }
};

// The company's quantity decimals; the two a company that set none keeps.
int decimalesDeCantidad()
{
    int d = 0;
    Filas(data::BaseEmpresas, QStringLiteral("SELECT empdecicanti FROM EMP WHERE MENUMEMPRESA = ?"),
          [&](dao::Recordset &r) { d = Texto(r.value(0)).toInt(); }, {sesion().EmpresaActiva.trimmed()});
    return d > 0 ? d : 2;
}

void stockDeProduccion(StockPorAlmacen &s, const std::set<QString> &servicios)
{
    const Escandallos escandallos;
    const int decimales = decimalesDeCantidad();
    DeFichero(data::BaseProd, QStringLiteral("PROD.MDB"), [&](const dao::DatabaseRef &b) {
        // One file for every year: each order moved the stock of the year
        // its saves booked, else of its closing, else of its date.
        const int ejercicio = EjercicioAbierto().toInt();
        std::set<QString> delEjercicio;
        Filas(b,
              QStringLiteral("SELECT o.NORDEN, (SELECT r.CANTIDAD FROM PRODUCCIONRESERVAS r WHERE r.NORDEN = o.NORDEN "
                             "AND r.CODART = '' LIMIT 1), o.FCIERRE, o.FORDEN FROM PRODUCCION o WHERE o.ESTADO = '2'"),
              [&](dao::Recordset &r) {
                  const int reservado = r.value(1).isNull() ? 0 : int(Numero(r.value(1)));
                  const QDate cierre = r.value(2).toDate();
                  const int anio = reservado > 0 ? reservado : (cierre.isValid() ? cierre : r.value(3).toDate()).year();
                  if (anio == ejercicio)
                      delEjercicio.insert(r.value(0).toString());
              });
        // Each order's moves summed and rounded once, to the quantity decimals.
        std::map<QString, std::map<std::pair<QString, QString>, double>> porOrden;
        Filas(b,
              QStringLiteral("SELECT o.NORDEN, o.UNIDADES, l.PROLINEASCODARTI, l.PROLINEASUNI, l.PROLINASALMACEN FROM "
                             "PRODUCCION o JOIN PRODUCCIONLINEAS l ON l.PROLINEASORDEN = o.NORDEN WHERE o.ESTADO = '2'"),
              [&](dao::Recordset &r) {
                  if (delEjercicio.count(r.value(0).toString()))
                      escandallos.consume(Texto(r.value(2)), Texto(r.value(4)), -Numero(r.value(3)) * Numero(r.value(1)),
                                          porOrden[r.value(0).toString()]);
              });
        Filas(b, QStringLiteral("SELECT NORDEN, CODART, UNIDADES, CODALMADEST FROM PRODUCCION WHERE ESTADO = '2'"),
              [&](dao::Recordset &r) {
                  if (!delEjercicio.count(r.value(0).toString()))
                      return;
                  const QString codigo = Texto(r.value(1));
                  if (codigo.isEmpty())
                      return; // an order of no bill makes nothing
                  const auto f = escandallos.fabrica.find(codigo);
                  const QString hecho = f == escandallos.fabrica.end() || f->second.isEmpty() ? codigo : f->second;
                  porOrden[r.value(0).toString()][{hecho, almacen(Texto(r.value(3)).left(4))}] += Numero(r.value(2));
              });
        for (const auto &[orden, mueve] : porOrden)
            for (const auto &[k, v] : mueve)
                if (!servicios.count(k.first))
                    s[k] += Redondea(v, decimales);
    });
}

// Each article's stock rows of a year's file: (article, warehouse) -> stock,
// and the stock carried into it where it was carried.
struct FilasStock {
    StockPorAlmacen stock, inicial;
};

FilasStock filasStock(const dao::DatabaseRef &b)
{
    FilasStock s;
    const bool conInicial =
        Abierta(b) && b->TableDefs()[QStringLiteral("CSTOCK")]->Fields().contains(QStringLiteral("CSTOCKINICIAL"));
    Filas(b,
          conInicial ? QStringLiteral("SELECT CSTOCKARTICULO, CSTOCKALMACEN, CSTOCKSTOCK, CSTOCKINICIAL FROM CSTOCK")
                     : QStringLiteral("SELECT CSTOCKARTICULO, CSTOCKALMACEN, CSTOCKSTOCK FROM CSTOCK"),
          [&](dao::Recordset &r) {
              const std::pair<QString, QString> clave{Texto(r.value(0)), almacen(Texto(r.value(1)))};
              s.stock[clave] += Numero(r.value(2));
              if (conInicial && !r.value(3).isNull())
                  s.inicial[clave] += Numero(r.value(3));
          });
    return s;
}

double de(const StockPorAlmacen &m, const std::pair<QString, QString> &k)
{
    const auto i = m.find(k);
    return i == m.end() ? 0.0 : i->second;
}

std::map<QString, double> porArticulo(const StockPorAlmacen &m)
{
    std::map<QString, double> s;
    for (const auto &[k, v] : m)
        s[k.first] += v;
    return s;
}

bool distinto(double a, double b) { return std::abs(a - b) > 1e-6; }

} // namespace

std::map<QString, double> StockVivo()
{
    std::map<QString, double> s;
    Filas(data::BaseArticulos, QStringLiteral("SELECT ArtCodigo, Stock FROM ArticulosTabla"),
          [&](dao::Recordset &r) { s[Texto(r.value(0))] = Numero(r.value(1)); });
    return s;
}

StockPorAlmacen StockDeDocumentos(const Libro &libro)
{
    StockPorAlmacen s;
    const FilasStock filas = filasStock(data::BaseStocks);
    std::set<QString> arrastrados;
    for (const auto &[k, v] : filas.inicial) {
        arrastrados.insert(k.first);
        s[k] += v;
    }
    Filas(data::BaseArticulos, QStringLiteral("SELECT ArtCodigo, CampoNumeroLibre4 FROM ArticulosTabla"),
          [&](dao::Recordset &r) {
              if (!arrastrados.count(Texto(r.value(0))))
                  s[{Texto(r.value(0)), QStringLiteral("0001")}] += Numero(r.value(1));
          });
    // The note lines that name an invoice: (series, invoice, note, article).
    std::set<std::tuple<QString, double, double, QString>> deAlbaran;
    for (const DocumentoGuardado &d : libro.documentos)
        if (d.tipo == QLatin1String("ALBA"))
            for (const LineaGuardada &l : d.lineas)
                if (l.docuVa != 0)
                    deAlbaran.insert({d.serie, l.docuVa, d.numero, l.articulo});
    // A service is no goods: nothing moves it.
    std::set<QString> servicios;
    Filas(data::BaseArticulos, QStringLiteral("SELECT ArtCodigo, TipoEsServicio FROM ArticulosTabla"),
          [&](dao::Recordset &r) {
              if (Numero(r.value(1)) != 0)
                  servicios.insert(Texto(r.value(0)));
          });
    for (const DocumentoGuardado &d : libro.documentos) {
        const auto mueve = [&](const LineaGuardada &l, double signo) {
            if (!l.articulo.isEmpty() && !servicios.count(l.articulo))
                s[{l.articulo, almacen(l.almacen)}] += signo * l.cantidad;
        };
        if (d.periodica || d.importada)
            continue;
        if (d.tipo == QLatin1String("ALBA")) {
            if (d.Ticket() && std::llround(d.estadoTicket) == 2)
                continue;
            for (const LineaGuardada &l : d.lineas)
                mueve(l, -1);
        } else if (d.tipo == QLatin1String("FACT")) {
            for (const LineaGuardada &l : d.lineas) {
                if (d.Devolucion())
                    mueve(l, 1);
                else if (!deAlbaran.count({d.serie, d.numero, l.docuViene, l.articulo}))
                    mueve(l, -1);
            }
        } else if (d.tipo == QLatin1String("CALB")) {
            for (const LineaGuardada &l : d.lineas)
                mueve(l, 1);
        } else if (d.tipo == QLatin1String("CFAC")) {
            for (const LineaGuardada &l : d.lineas) {
                if (d.serie == QLatin1String("GS") && l.articulo == finance::ArticuloGastos)
                    continue;
                if (d.Devolucion()) {
                    mueve(l, -1);
                    continue;
                }
                if (l.docuViene != 0 && d.numeroAlbaran.toDouble() == l.docuViene)
                    continue;
                mueve(l, 1);
            }
        }
    }
    stockDeProduccion(s, servicios);
    return s;
}

void StockCuadra(const Libro &libro, std::vector<Fallo> &f)
{
    const QStringList anos = Ejercicios();
    const QString abierto = EjercicioAbierto();
    const bool ultimo = anos.isEmpty() || anos.last() <= abierto;
    const FilasStock filas = filasStock(data::BaseStocks);
    const StockPorAlmacen documentos = StockDeDocumentos(libro);
    std::set<std::pair<QString, QString>> claves;
    for (const auto &[k, v] : filas.stock)
        claves.insert(k);
    for (const auto &[k, v] : documentos)
        if (distinto(v, 0))
            claves.insert(k);
    for (const auto &k : claves)
        if (distinto(de(filas.stock, k), de(documentos, k)))
            f.push_back({QStringLiteral("stock-documentos"),
                         QStringLiteral("El artículo %1 en el almacén %2 (%3): su fila de stock dice %4, los documentos "
                                        "que existen mueven %5")
                             .arg(k.first, k.second, abierto, Unidades(de(filas.stock, k)), Unidades(de(documentos, k)))});
    // The shelf is the latest year's.
    std::map<QString, double> estante;
    if (ultimo) {
        estante = porArticulo(filas.stock);
    } else {
        DeFichero({}, FicheroDelAno(QStringLiteral("STOCKS"), anos.last()),
                  [&](const dao::DatabaseRef &b) { estante = porArticulo(filasStock(b).stock); });
    }
    for (const auto &[articulo, v] : StockVivo())
        if (distinto(v, estante[articulo]))
            f.push_back({QStringLiteral("stock-almacenes"),
                         QStringLiteral("El artículo %1: stock %2, sus almacenes de %3 suman %4")
                             .arg(articulo, Unidades(v), ultimo ? abierto : anos.last(), Unidades(estante[articulo]))});
    // Each year starts where the year before ended.
    for (qsizetype i = 0; i + 1 < anos.size(); ++i) {
        FilasStock antes, despues;
        const auto lee = [&](const QString &ano, FilasStock &x) {
            if (ano == abierto)
                x = filas;
            else
                DeFichero({}, FicheroDelAno(QStringLiteral("STOCKS"), ano),
                          [&](const dao::DatabaseRef &b) { x = filasStock(b); });
        };
        lee(anos[i], antes);
        lee(anos[i + 1], despues);
        for (const auto &[k, v] : despues.inicial)
            if (distinto(v, de(antes.stock, k)))
                f.push_back({QStringLiteral("stock-arrastre"),
                             QStringLiteral("El artículo %1 en el almacén %2 empieza %3 con %4 y acabó %5 con %6")
                                 .arg(k.first, k.second, anos[i + 1], Unidades(v), anos[i], Unidades(de(antes.stock, k)))});
    }
}

Costes::Costes(const Libro &libro)
{
    Filas(data::BaseEmpresas, QStringLiteral("SELECT emptippreciocoste FROM EMP WHERE MENUMEMPRESA = ?"),
          [&](dao::Recordset &r) { opcion_ = Texto(r.value(0)); }, {sesion().EmpresaActiva.trimmed()});
    // Another workstation keeps the option it opened the company with.
    if (!LoDelPaso().opcionCoste.isEmpty())
        opcion_ = LoDelPaso().opcionCoste;
    for (const DocumentoGuardado &d : libro.documentos) {
        const bool nota = d.tipo == QLatin1String("CALB");
        if (!nota && (d.tipo != QLatin1String("CFAC") || d.Devolucion()))
            continue;
        const Cifras &c = libro.CifrasDe(d);
        for (size_t i = 0; i < d.lineas.size(); ++i) {
            const LineaGuardada &l = d.lineas[i];
            if (l.articulo.isEmpty() || (d.serie == QLatin1String("GS") && l.articulo == finance::ArticuloGastos))
                continue;
            // A purchase invoice's line taken from its note is that note's purchase.
            if (!nota && l.docuViene != 0 && d.numeroAlbaran.toDouble() == l.docuViene)
                continue;
            compras_[l.articulo].push_back({d.fecha, l.cantidad, c.lineas[i].importe, l.precio});
        }
    }
    Filas(data::BaseEscandallos,
          QStringLiteral("SELECT t.ESCANCODARTI, l.ESCANLINEACODART, l.ESCANLINEAUNIDAD FROM ESCANTABLA t JOIN "
                         "ESCANLINEAS l ON l.ESCANLINEACODIGO = t.ESCANCODIGO"),
          [&](dao::Recordset &r) { escandallos_[Texto(r.value(0))].push_back({Texto(r.value(1)), Numero(r.value(2))}); });
    Filas(data::BaseArticulos, QStringLiteral("SELECT ArtCodigo, MedioCoste, UltCompra FROM ArticulosTabla"),
          [&](dao::Recordset &r) { fichas_[Texto(r.value(0))] = {Numero(r.value(1)), Numero(r.value(2))}; });
}

std::set<qint64> Costes::deCompras(const QString &articulo, const QDate &hasta, bool conElDia) const
{
    const auto c = compras_.find(articulo);
    if (c == compras_.end())
        return {};
    double unidades = 0;
    qint64 importe = 0;
    std::optional<QDate> ultima;
    // A line of negative units gives goods back: it takes them off the
    // average and is no purchase price, nor is a line without a price.
    const auto esPrecio = [](const Compra &x) { return x.unidades > 0 && Centimos(x.precio) != 0; };
    for (const Compra &x : c->second) {
        if (x.fecha > hasta || (!conElDia && x.fecha == hasta))
            continue;
        unidades += x.unidades;
        importe += x.importe;
        if (esPrecio(x) && (!ultima || x.fecha >= *ultima))
            ultima = x.fecha;
    }
    const auto precio = [](qint64 i, double u) { return Centimos(double(i) / 100 / u); };
    if (opcion_ == QLatin1String("02")) {
        // The last day's purchase: of several lines that day any one's, as
        // the order they were entered in is not known.
        std::set<qint64> s;
        if (ultima)
            for (const Compra &x : c->second)
                if (x.fecha == *ultima && esPrecio(x))
                    s.insert(Centimos(x.precio));
        return s;
    }
    if (unidades == 0)
        return {};
    return {precio(importe, unidades)};
}

qint64 Costes::deFicha(const QString &articulo) const
{
    const auto f = fichas_.find(articulo);
    if (f == fichas_.end())
        return 0;
    return Centimos(opcion_ == QLatin1String("02") ? f->second.second : f->second.first);
}

std::optional<qint64> Costes::deEscandallo(const QString &articulo, const QDate &dia, int fondo) const
{
    const auto e = escandallos_.find(articulo);
    if (e == escandallos_.end() || fondo > 8)
        return std::nullopt;
    double coste = 0;
    for (const auto &[material, unidades] : e->second) {
        const std::set<qint64> compras = deCompras(material, dia, true);
        std::optional<qint64> c = compras.empty() ? deEscandallo(material, dia, fondo + 1) : *compras.rbegin();
        coste += double(c.value_or(deFicha(material))) / 100 * unidades;
    }
    return Centimos(coste);
}

std::set<qint64> Costes::El(const QString &articulo, const QDate &dia) const
{
    if (opcion_ != QLatin1String("01") && opcion_ != QLatin1String("02"))
        return {0};
    std::set<qint64> s;
    for (const bool conElDia : {false, true}) {
        const std::set<qint64> compras = deCompras(articulo, dia, conElDia);
        s.insert(compras.begin(), compras.end());
        if (!compras.empty())
            continue;
        if (const std::optional<qint64> c = deEscandallo(articulo, dia, 0)) {
            s.insert(*c);
            continue;
        }
        // Bought on no day before: the record's own cost, as it stands (a
        // row is checked in the step that writes it).
        s.insert(deFicha(articulo));
    }
    return s;
}

} // namespace torvex::secuencia
