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

#include <QDataStream>
#include <QIODevice>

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

void stockDeProduccion(StockPorAlmacen &s, const std::set<QString> &servicios, const QString &ano)
{
    const Escandallos escandallos;
    const int decimales = decimalesDeCantidad();
    DeFichero(data::BaseProd, QStringLiteral("PROD.MDB"), [&](const dao::DatabaseRef &b) {
        // One file for every year: each order moved the stock of the year
        // its saves booked, else of its closing, else of its date.
        const int ejercicio = ano.toInt();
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
// and the stock carried into it where it was carried; what is pending to
// come in, to go out and reserved.
struct FilasStock {
    StockPorAlmacen stock, inicial;
    StockPorAlmacen porEntrar, porSalir, reservado;
    // Each figure a row holds past six decimals: what adding doubles leaves.
    QStringList sinRedondear;
};

// Whether v is a figure of six decimals at most, as stored: the double
// nearest its decimals, as the stock's writer rounds what it adds.
bool deSeisDecimales(double v) { return v == Redondea(v, 6); }

FilasStock filasStock(const dao::DatabaseRef &b)
{
    FilasStock s;
    const bool conInicial =
        Abierta(b) && b->TableDefs()[QStringLiteral("CSTOCK")]->Fields().contains(QStringLiteral("CSTOCKINICIAL"));
    Filas(b,
          QStringLiteral("SELECT CSTOCKARTICULO, CSTOCKALMACEN, CSTOCKSTOCK, CSTOCKPTEENTRAR, CSTOCKPTESALIR, "
                         "CSTOCKRESERVADO%1 FROM CSTOCK")
              .arg(conInicial ? QStringLiteral(", CSTOCKINICIAL") : QString()),
          [&](dao::Recordset &r) {
              const std::pair<QString, QString> clave{Texto(r.value(0)), almacen(Texto(r.value(1)))};
              s.stock[clave] += Numero(r.value(2));
              s.porEntrar[clave] += Numero(r.value(3));
              s.porSalir[clave] += Numero(r.value(4));
              s.reservado[clave] += Numero(r.value(5));
              if (conInicial && !r.value(6).isNull())
                  s.inicial[clave] += Numero(r.value(6));
              static const char *const columnas[] = {"stock", "pendiente de entrar", "pendiente de salir", "reservado",
                                                     "stock inicial"};
              for (int i = 2; i <= (conInicial ? 6 : 5); ++i)
                  if (!deSeisDecimales(Numero(r.value(i))))
                      s.sinRedondear << QStringLiteral("el artículo %1 en el almacén %2: su %3 guarda %4")
                                            .arg(clave.first, clave.second, QString::fromUtf8(columnas[i - 2]),
                                                 QString::number(Numero(r.value(i)), 'g', 17));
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

// A purchase note or invoice as a save of it leaves it (not its posting,
// nor where its lines went), and the articles of its lines.
CompraGuardada comoSeGuardo(const DocumentoGuardado &d)
{
    CompraGuardada c;
    QDataStream s(&c.contenido, QIODevice::WriteOnly);
    s << d.fechaTexto << d.tercero << d.forma << d.dto << d.porGastos << d.total;
    for (const LineaGuardada &l : d.lineas) {
        s << l.linea << l.articulo << l.almacen << l.cantidad << l.precio << l.descuento << l.descuento2 << l.iva
          << l.importe;
        if (!l.articulo.trimmed().isEmpty())
            c.articulos.insert(l.articulo);
    }
    return c;
}
// An invoice's line the check carried from a delivery note, of the article
// the note sent: the note moved its goods.
bool deAlbaranDeVenta(const LineaGuardada &l)
{
    return l.viene && l.viene->tipo == QLatin1String("ALBA") && l.viene->articulo == l.articulo;
}

// What a year's documents move, on top of what it starts from.
StockPorAlmacen mueve(const Libro &libro, const QString &ano, StockPorAlmacen s)
{
    // The note lines that name an invoice: (series, invoice, note, article),
    // for an invoice the check's own record does not follow.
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
        const auto lleva = [&](const LineaGuardada &l, double signo) {
            if (!l.articulo.isEmpty() && !servicios.count(l.articulo))
                s[{l.articulo, almacen(l.almacen)}] += signo * l.cantidad;
        };
        // The periodic invoicing's road moves no stock; the record knows it made them.
        if ((d.registrado ? DeCuotas(libro.ejercicio, d) : d.periodica) || d.importada)
            continue;
        if (d.tipo == QLatin1String("ALBA")) {
            if (d.Ticket() && std::llround(d.estadoTicket) == 2)
                continue;
            for (const LineaGuardada &l : d.lineas)
                lleva(l, -1);
        } else if (d.tipo == QLatin1String("FACT")) {
            for (const LineaGuardada &l : d.lineas) {
                if (d.Devolucion())
                    lleva(l, 1);
                else if (d.registrado ? !deAlbaranDeVenta(l) : !deAlbaran.count({d.serie, d.numero, l.docuViene, l.articulo}))
                    lleva(l, -1);
            }
        } else if (d.tipo == QLatin1String("CALB")) {
            for (const LineaGuardada &l : d.lineas)
                lleva(l, 1);
        } else if (d.tipo == QLatin1String("CFAC")) {
            for (const LineaGuardada &l : d.lineas) {
                if (d.serie == QLatin1String("GS") && l.articulo == finance::ArticuloGastos)
                    continue;
                if (d.Devolucion()) {
                    lleva(l, -1);
                    continue;
                }
                if (DeAlbaranDeCompra(l))
                    continue;
                lleva(l, 1);
            }
        }
    }
    stockDeProduccion(s, servicios, ano);
    return s;
}

// What a year's orders still wait for, on top of what the years before
// left waiting: each line of an order not carried into another document,
// of goods; an order received from another office reserves nothing (its
// trace says its road moves no stock).
void pendientes(const Libro &libro, StockPorAlmacen &porEntrar, StockPorAlmacen &reservado)
{
    std::set<QString> servicios;
    Filas(data::BaseArticulos, QStringLiteral("SELECT ArtCodigo, TipoEsServicio FROM ArticulosTabla"),
          [&](dao::Recordset &r) {
              if (Numero(r.value(1)) != 0)
                  servicios.insert(Texto(r.value(0)));
          });
    // The order rows the check carried into another document of the year.
    std::set<std::tuple<QString, QString, double, double>> llevadas;
    for (const auto &[destino, filas] : RegistroDeOrigenes())
        if (std::get<0>(destino) == libro.ejercicio)
            for (const std::optional<Procedencia> &p : filas)
                if (p)
                    llevadas.insert({p->tipo, p->serie, p->numero, p->fila});
    for (const DocumentoGuardado &d : libro.documentos) {
        const bool compra = d.tipo == QLatin1String("CPED");
        if (!compra && (d.tipo != QLatin1String("PEDI") || d.rastroSinStock))
            continue;
        for (size_t i = 0; i < d.lineas.size(); ++i) {
            const LineaGuardada &l = d.lineas[i];
            if (l.docuVa != 0 || llevadas.count({d.tipo, d.serie, d.numero, double(i + 1)}) || l.articulo.isEmpty() ||
                servicios.count(l.articulo))
                continue;
            (compra ? porEntrar : reservado)[{l.articulo, almacen(l.almacen)}] += l.cantidad;
        }
    }
}

// The company's first year starts from each article's own initial stock.
StockPorAlmacen inicialDeArticulos()
{
    StockPorAlmacen s;
    Filas(data::BaseArticulos, QStringLiteral("SELECT ArtCodigo, CampoNumeroLibre4 FROM ArticulosTabla"),
          [&](dao::Recordset &r) {
              if (Numero(r.value(1)) != 0)
                  s[{Texto(r.value(0)), QStringLiteral("0001")}] += Numero(r.value(1));
          });
    return s;
}

// A year's stock rows: the open year's file, else the one on disk.
FilasStock filasDelAno(const QString &ano)
{
    return DelMomento<FilasStock>(QStringLiteral("stock|%1|%2").arg(EjercicioAbierto(), ano), [&] {
        if (ano == EjercicioAbierto())
            return filasStock(data::BaseStocks);
        FilasStock x;
        DeFichero({}, FicheroDelAno(QStringLiteral("STOCKS"), ano), [&](const dao::DatabaseRef &b) { x = filasStock(b); });
        return x;
    });
}

} // namespace

bool DeAlbaranDeCompra(const LineaGuardada &l) { return l.viene && l.viene->tipo == QLatin1String("CALB"); }

Modelo::Modelo(const Libro &abierto)
{
    QStringList anos = Ejercicios();
    const QString actual = EjercicioAbierto();
    if (!anos.contains(actual)) {
        anos << actual;
        anos.sort();
    }
    for (const QString &ano : anos) {
        Ano a;
        a.ejercicio = ano;
        if (ano == actual) {
            a.libro = &abierto;
        } else {
            otros_.push_back(LeeLibroDe(ano));
            a.libro = &otros_.back();
        }
        a.apertura = anos_.empty() ? inicialDeArticulos() : anos_.back().cierre;
        std::erase_if(a.apertura, [](const auto &x) { return !distinto(x.second, 0); });
        a.cierre = mueve(*a.libro, ano, a.apertura);
        if (!anos_.empty()) {
            a.porEntrar = anos_.back().porEntrar;
            a.reservado = anos_.back().reservado;
        }
        pendientes(*a.libro, a.porEntrar, a.reservado);
        anos_.push_back(std::move(a));
    }
}

const Modelo::Ano *Modelo::De(const QString &ejercicio) const
{
    for (const Ano &a : anos_)
        if (a.ejercicio == ejercicio)
            return &a;
    return nullptr;
}

std::map<QString, double> StockVivo()
{
    std::map<QString, double> s;
    Filas(data::BaseArticulos, QStringLiteral("SELECT ArtCodigo, Stock FROM ArticulosTabla"),
          [&](dao::Recordset &r) { s[Texto(r.value(0))] = Numero(r.value(1)); });
    return s;
}

void StockCuadra(const Modelo &modelo, std::vector<Fallo> &f)
{
    std::map<QString, FilasStock> filas;
    for (const Modelo::Ano &a : modelo.Anos())
        filas[a.ejercicio] = filasDelAno(a.ejercicio);
    // Each year's rows, as its documents leave it.
    for (const Modelo::Ano &a : modelo.Anos()) {
        const FilasStock &x = filas[a.ejercicio];
        std::set<std::pair<QString, QString>> claves;
        for (const auto &[k, v] : x.stock)
            claves.insert(k);
        for (const auto &[k, v] : a.cierre)
            if (distinto(v, 0))
                claves.insert(k);
        for (const auto &k : claves)
            if (distinto(de(x.stock, k), de(a.cierre, k)))
                f.push_back({QStringLiteral("stock-documentos"),
                             QStringLiteral("El artículo %1 en el almacén %2 (%3): su fila de stock dice %4; empezó el "
                                            "año con %5 y los documentos que existen lo dejan en %6")
                                 .arg(k.first, k.second, a.ejercicio, Unidades(de(x.stock, k)), Unidades(de(a.apertura, k)),
                                      Unidades(de(a.cierre, k)))});
    }
    // Every figure stored as the moves add up to, not a hair off it.
    for (const auto &[ano, x] : filas)
        for (const QString &fila : x.sinRedondear)
            f.push_back({QStringLiteral("stock-decimales"),
                         QStringLiteral("En el stock de %1, %2, no una cifra de seis decimales").arg(ano, fila)});
    // The shelf is the latest year's.
    const QString ultimo = modelo.Anos().back().ejercicio;
    const std::map<QString, double> estante = porArticulo(filas[ultimo].stock);
    for (const auto &[articulo, v] : StockVivo()) {
        if (!deSeisDecimales(v))
            f.push_back({QStringLiteral("stock-decimales"),
                         QStringLiteral("El artículo %1 guarda un stock de %2, no una cifra de seis decimales")
                             .arg(articulo, QString::number(v, 'g', 17))});
        if (distinto(v, estante.count(articulo) ? estante.at(articulo) : 0.0))
            f.push_back({QStringLiteral("stock-almacenes"),
                         QStringLiteral("El artículo %1: stock %2, sus almacenes de %3 suman %4")
                             .arg(articulo, Unidades(v), ultimo,
                                  Unidades(estante.count(articulo) ? estante.at(articulo) : 0.0))});
    }
    // Each year starts where the year before ended: every row the old year
    // holds is carried, at 0 too.
    for (size_t i = 0; i + 1 < modelo.Anos().size(); ++i) {
        const QString &viejo = modelo.Anos()[i].ejercicio, &nuevo = modelo.Anos()[i + 1].ejercicio;
        const FilasStock &antes = filas[viejo], &despues = filas[nuevo];
        std::set<std::pair<QString, QString>> claves;
        for (const auto &[k, v] : antes.stock)
            claves.insert(k);
        for (const auto &[k, v] : despues.inicial)
            claves.insert(k);
        for (const auto &k : claves) {
            const bool llevado = despues.inicial.count(k) > 0;
            if (!llevado && antes.stock.count(k))
                f.push_back({QStringLiteral("stock-arrastre"),
                             QStringLiteral("El artículo %1 en el almacén %2 acabó %3 con %4 y %5 no lo arrastra")
                                 .arg(k.first, k.second, viejo, Unidades(de(antes.stock, k)), nuevo)});
            else if (llevado && distinto(de(despues.inicial, k), de(antes.stock, k)))
                f.push_back({QStringLiteral("stock-arrastre"),
                             QStringLiteral("El artículo %1 en el almacén %2 empieza %3 con %4 y acabó %5 con %6")
                                 .arg(k.first, k.second, nuevo, Unidades(de(despues.inicial, k)), viejo,
                                      Unidades(de(antes.stock, k)))});
        }
    }
}

void PendientesCuadran(const Modelo &modelo, std::vector<Fallo> &f)
{
    for (const Modelo::Ano &a : modelo.Anos()) {
        const FilasStock x = filasDelAno(a.ejercicio);
        const StockPorAlmacen nada;
        const struct {
            const char *que;
            const StockPorAlmacen &filas, &debe;
            const char *por;
        } columnas[] = {{"pendiente de entrar", x.porEntrar, a.porEntrar, "sus pedidos de compra"},
                        {"pendiente de salir", x.porSalir, nada, "nada"},
                        {"reservado", x.reservado, a.reservado, "sus pedidos de clientes"}};
        for (const auto &c : columnas) {
            std::set<std::pair<QString, QString>> claves;
            for (const auto &[k, v] : c.filas)
                claves.insert(k);
            for (const auto &[k, v] : c.debe)
                claves.insert(k);
            for (const auto &k : claves)
                if (distinto(de(c.filas, k), de(c.debe, k)))
                    f.push_back({QStringLiteral("stock-pendiente"),
                                 QStringLiteral("El artículo %1 en el almacén %2 (%3) tiene %4 %5 y %6 dejan %7")
                                     .arg(k.first, k.second, a.ejercicio, Unidades(de(c.filas, k)),
                                          QString::fromUtf8(c.que), QString::fromUtf8(c.por), Unidades(de(c.debe, k)))});
        }
    }
}

Costes::Costes(const Modelo &modelo, const Fichas *antes) : modelo_(modelo)
{
    Filas(data::BaseEmpresas, QStringLiteral("SELECT emptippreciocoste FROM EMP WHERE MENUMEMPRESA = ?"),
          [&](dao::Recordset &r) { opcion_ = Texto(r.value(0)); }, {sesion().EmpresaActiva.trimmed()});
    // Another workstation keeps the option it opened the company with.
    if (!LoDelPaso().opcionCoste.isEmpty())
        opcion_ = LoDelPaso().opcionCoste;
    for (const Modelo::Ano &a : modelo.Anos()) {
        const Libro &libro = *a.libro;
        auto &compras = compras_[a.ejercicio];
        // Each purchase line's net amount, to the cent.
        const auto neto = [&](const DocumentoGuardado &d, size_t i) { return Centimos(libro.CifrasDe(d).lineas[i].base); };
        // The invoice lines carried from each note, by (note, article), in order.
        std::map<std::pair<double, QString>, std::vector<std::pair<const DocumentoGuardado *, size_t>>> facturadas;
        for (const DocumentoGuardado &d : libro.documentos)
            if (d.tipo == QLatin1String("CFAC") && !d.Devolucion())
                for (size_t i = 0; i < d.lineas.size(); ++i)
                    if (DeAlbaranDeCompra(d.lineas[i]))
                        facturadas[{d.lineas[i].viene->numero, d.lineas[i].articulo}].push_back({&d, i});
        for (const DocumentoGuardado &d : libro.documentos) {
            const bool nota = d.tipo == QLatin1String("CALB");
            if (!nota && d.tipo != QLatin1String("CFAC"))
                continue;
            fichas_.compras[{a.ejercicio, {d.tipo, d.serie, d.numero}}] = comoSeGuardo(d);
            std::map<QString, size_t> usadas;
            for (size_t i = 0; i < d.lineas.size(); ++i) {
                const LineaGuardada &l = d.lineas[i];
                if (l.articulo.isEmpty() || l.articulo == finance::ArticuloGastos || std::abs(l.cantidad) < 1e-9)
                    continue;
                // A purchase invoice's line taken from its note is that note's purchase.
                if (!nota && DeAlbaranDeCompra(l))
                    continue;
                Compra c{d.fecha, nota ? 0 : 1, d.numero, l.linea, d.Devolucion() ? -std::abs(l.cantidad) : l.cantidad,
                         neto(d, i)};
                if (d.Devolucion())
                    c.importe = -std::abs(c.importe);
                // The note's line at the price its invoice bills it at.
                if (nota) {
                    const auto v = facturadas.find({d.numero, l.articulo});
                    size_t &k = usadas[l.articulo];
                    if (v != facturadas.end() && k < v->second.size()) {
                        const auto &[factura, j] = v->second[k++];
                        const LineaGuardada &x = factura->lineas[j];
                        const qint64 importe = neto(*factura, j);
                        c.importe = std::abs(x.cantidad - l.cantidad) < 1e-9
                                        ? importe
                                        : Centimos(l.cantidad * double(Centimos(double(importe) / 100 / x.cantidad)) / 100);
                    }
                }
                compras[l.articulo].push_back(c);
            }
        }
        // A day's purchases before its returns; a note before an invoice; by number and line.
        for (auto &[articulo, v] : compras)
            std::sort(v.begin(), v.end(), [](const Compra &x, const Compra &y) {
                return std::make_tuple(x.fecha, x.unidades < 0, x.orden, x.numero, x.linea) <
                       std::make_tuple(y.fecha, y.unidades < 0, y.orden, y.numero, y.linea);
            });
    }
    // The articles whose cards the step wrote: those of each purchase note
    // and invoice it saved (new, changed, or unchanged as the step says) or
    // deleted, as it was and as it is.
    std::set<QString> escritas;
    if (antes) {
        const auto escribe = [&](const std::pair<QString, ClaveDocumento> &clave) {
            for (const Fichas *f : {static_cast<const Fichas *>(&fichas_), antes})
                if (const auto x = f->compras.find(clave); x != f->compras.end())
                    escritas.insert(x->second.articulos.begin(), x->second.articulos.end());
        };
        for (const auto &[clave, c] : fichas_.compras)
            if (const auto x = antes->compras.find(clave); x == antes->compras.end() || x->second.contenido != c.contenido)
                escribe(clave);
        for (const auto &[clave, c] : antes->compras)
            if (!fichas_.compras.count(clave))
                escribe(clave);
        for (const Lectura &l : LoDelPaso().lecturas)
            if (l.ventana == QLatin1String("Documento grabado") && !l.textos.isEmpty())
                if (const QStringList k = l.clave.split(u'|'); k.size() == 3)
                    escribe({l.textos[0], {k[0], k[1].toUpper(), k[2].toDouble()}});
    }
    // The cards an earlier save of the step wrote, as the rules gave them then.
    std::map<QString, DeCompras> intermedias;
    if (antes)
        for (const Lectura &l : LoDelPaso().lecturas)
            if (l.ventana == QLatin1String("Ficha tras grabar") && l.textos.size() == 2) {
                auto &[medio, ultimo] = intermedias[l.clave];
                if (!l.textos[0].isEmpty())
                    medio = l.textos[0].toLongLong();
                if (!l.textos[1].isEmpty())
                    ultimo = l.textos[1].toLongLong();
                escritas.insert(l.clave);
            }
    std::set<QString> articulos;
    for (const auto &[clave, c] : fichas_.compras)
        articulos.insert(c.articulos.begin(), c.articulos.end());
    if (antes)
        for (const auto &[articulo, f] : antes->articulos)
            articulos.insert(articulo);
    for (const auto &[articulo, f] : intermedias)
        articulos.insert(articulo);
    for (const QString &articulo : articulos) {
        const Ficha *tenia = nullptr;
        if (antes)
            if (const auto a = antes->articulos.find(articulo); a != antes->articulos.end())
                tenia = &a->second;
        if (tenia && !escritas.count(articulo)) {
            fichas_.articulos[articulo] = *tenia;
            continue;
        }
        Ficha previa = tenia ? *tenia : Ficha{};
        if (const auto i = intermedias.find(articulo); i != intermedias.end()) {
            previa.medio = i->second.medio.value_or(previa.medio);
            previa.ultimo = i->second.ultimo.value_or(previa.ultimo);
        }
        const auto [medio, ultimo] = DeLasCompras(articulo);
        fichas_.articulos[articulo] = {medio.value_or(previa.medio), ultimo.value_or(previa.ultimo)};
    }
}

Costes::DeCompras Costes::DeLasCompras(const QString &articulo) const
{
    const QString ultimo = modelo_.Anos().back().ejercicio;
    const QDate fin(ultimo.toInt(), 12, 31);
    return {deCompras(articulo, ultimo, fin, QStringLiteral("01")), deCompras(articulo, ultimo, fin, QStringLiteral("02"))};
}

std::optional<qint64> Costes::deCompras(const QString &articulo, const QString &ejercicio, const QDate &dia,
                                        const QString &opcion) const
{
    const auto clave = std::make_tuple(articulo, ejercicio, dia, opcion);
    if (const auto v = vistos_.find(clave); v != vistos_.end())
        return v->second;
    std::optional<qint64> coste;
    const std::vector<Modelo::Ano> &anos = modelo_.Anos();
    const auto a = std::find_if(anos.begin(), anos.end(), [&](const Modelo::Ano &x) { return x.ejercicio == ejercicio; });
    if (a == anos.end()) {
        vistos_[clave] = coste;
        return coste;
    }
    // What the year carried in, at the cost the year before ended with.
    double unidades = 0, valor = 0;
    if (a != anos.begin()) {
        const QString anterior = (a - 1)->ejercicio;
        coste = deCompras(articulo, anterior, QDate(anterior.toInt(), 12, 31), opcion);
        for (const auto &[k, v] : a->apertura)
            if (k.first == articulo)
                unidades += v;
        // The average starts from what was carried; units carried with no
        // cost, or none carried, add nothing, and the cost carried stands
        // until the year's first purchase, as after a return of all there is.
        if (!coste || unidades <= 1e-9)
            unidades = 0;
        valor = coste ? unidades * double(*coste) / 100 : 0;
    }
    const auto c = compras_.find(ejercicio);
    const auto compras = c == compras_.end() ? nullptr : &c->second;
    const auto suyas = compras ? compras->find(articulo) : decltype(compras->find(articulo)){};
    if (compras && suyas != compras->end())
        for (const Compra &x : suyas->second) {
            if (x.fecha > dia)
                break;
            if (opcion == QLatin1String("02")) {
                if (x.unidades > 0 && x.importe != 0)
                    coste = Centimos(double(x.importe) / 100 / x.unidades);
                continue;
            }
            if (x.unidades > 0) {
                unidades += x.unidades;
                valor += double(x.importe) / 100;
                coste = Centimos(valor / unidades);
            } else if (-x.unidades >= unidades - 1e-9) {
                unidades = 0;
                valor = 0;
            } else {
                unidades += x.unidades;
                valor = coste ? unidades * double(*coste) / 100 : 0;
            }
        }
    vistos_[clave] = coste;
    return coste;
}

qint64 Costes::El(const QString &articulo, const QDate &dia) const
{
    if (opcion_ != QLatin1String("01") && opcion_ != QLatin1String("02"))
        return 0;
    if (const std::optional<qint64> c = deCompras(articulo, QString::number(dia.year()), dia, opcion_))
        return *c;
    return ficha(articulo);
}

qint64 Costes::ficha(const QString &articulo) const
{
    const auto f = fichas_.articulos.find(articulo);
    if (f == fichas_.articulos.end())
        return 0;
    return opcion_ == QLatin1String("02") ? f->second.ultimo : f->second.medio;
}

} // namespace torvex::secuencia
