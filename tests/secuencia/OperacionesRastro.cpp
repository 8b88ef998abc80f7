// What a stored document's lines did, followed through a change: a line a
// document took from an order, or an order's row still pending, changed in
// its window as a user changes it (its units typed over, another article
// typed over its code, the line taken out); and a one-off item the
// automatic invoicing took out, back when its invoice is deleted. Each
// change goes through the document's own step; what it must have done to
// the order, the warehouse or the customer's card is worked out here from
// what the check typed and the rows as they stood before it.

#include "secuencia/Operaciones.h"

#include "data/companias/Stocks.h"
#include "data/maestros/Clientes.h"
#include "data/maestros/Articulos.h"
#include "documents/stock/MovimientosStock.h"
#include "secuencia/Documentos.h"
#include "secuencia/EmpresaSecuencia.h"
#include "secuencia/Lectura.h"
#include "secuencia/Secuencia.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <tuple>

namespace torvex::secuencia {

namespace {

// The kinds whose lines come from an order, with the name their own steps
// go by and the order's kind.
struct DeUnPedido {
    const char *tipo, *nombre, *pedido;
};
constexpr DeUnPedido kDeUnPedido[] = {
    {"ALBA", "albarán", "PEDI"},
    {"FACT", "factura", "PEDI"},
    {"CALB", "albarán de compra", "CPED"},
    {"CFAC", "factura de compra", "CPED"},
};

bool compra(const QString &tipo) { return tipo.startsWith(u'C'); }

// What the stock rows of an article hold in a warehouse, all years' rows of
// the open year's file added.
struct EnElAlmacen {
    double stock = 0, reservado = 0, porEntrar = 0;
};

using Clave = std::pair<QString, QString>; // article, warehouse

std::map<Clave, EnElAlmacen> filasDeStock()
{
    std::map<Clave, EnElAlmacen> s;
    Filas(data::BaseStocks,
          QStringLiteral("SELECT CSTOCKARTICULO, CSTOCKALMACEN, CSTOCKSTOCK, CSTOCKRESERVADO, CSTOCKPTEENTRAR FROM CSTOCK"),
          [&](dao::Recordset &r) {
              EnElAlmacen &e = s[{Texto(r.value(0)), documents::AlmacenLinea(Texto(r.value(1)))}];
              e.stock += Numero(r.value(2));
              e.reservado += Numero(r.value(3));
              e.porEntrar += Numero(r.value(4));
          });
    return s;
}

bool esServicio(const QString &articulo)
{
    bool servicio = false;
    Filas(data::BaseArticulos, QStringLiteral("SELECT TipoEsServicio FROM ArticulosTabla WHERE ArtCodigo = ?"),
          [&](dao::Recordset &r) { servicio = Numero(r.value(0)) != 0; }, {articulo});
    return servicio;
}

bool distinto(double a, double b) { return std::abs(a - b) > 1e-6; }

// A row of a document that the check's record says came from a row of an
// order, as both stood before the step.
struct Llevada {
    DocumentoGuardado documento, pedido;
    int fila = 0; // in the document, from 1
    Procedencia viene;
};

// The office's documents of the kind whose rows the record brings from an
// order that still stands, each row the step could change: one not carried
// on yet, in a document the record and the file agree on.
std::vector<Llevada> llevadasDe(const Libro &libro, const DeUnPedido &k)
{
    std::vector<Llevada> v;
    const QString tipo = QString::fromLatin1(k.tipo), serie = SerieDe(tipo);
    for (const auto &[clave, filas] : RegistroDeOrigenes()) {
        const auto &[ejercicio, t, s, numero] = clave;
        if (ejercicio != libro.ejercicio || t != tipo || s != serie)
            continue;
        const DocumentoGuardado *d = libro.Busca(tipo, serie, numero);
        // A purchase note once invoiced is the invoice's: none of its lines changes.
        if (!d || !d->caja.isEmpty() || d->lineas.size() != filas.size() ||
            (tipo == QLatin1String("CALB") && !d->numeroFactura.trimmed().isEmpty()))
            continue;
        for (size_t i = 0; i < filas.size(); ++i) {
            const std::optional<Procedencia> &p = filas[i];
            // A note's line carried on into an invoice is the invoice's.
            const bool seguida = tipo == QLatin1String("ALBA") && d->lineas[i].docuVa != 0;
            if (!p || p->tipo != QLatin1String(k.pedido) || seguida || d->lineas[i].articulo.isEmpty())
                continue;
            const DocumentoGuardado *o = libro.Busca(p->tipo, p->serie, p->numero);
            if (!o || p->fila < 1 || size_t(p->fila) > o->lineas.size())
                continue;
            v.push_back({*d, *o, int(i + 1), *p});
        }
    }
    return v;
}

// What is done to the row: its units, its article, or the line taken out
// (the window takes no line out of a document of one).
QString cambioDeLinea(Contexto &c, size_t lineas)
{
    QStringList cambios{QStringLiteral("cantidad"), QStringLiteral("artículo")};
    if (lineas >= 2)
        cambios << QStringLiteral("quita la línea");
    return c.Uno(QStringLiteral("cambio de la línea"), cambios);
}

// The document's own change step's choices for that row.
Elecciones eligeFila(const QString &numero, int fila, const QString &cambio)
{
    return {{QStringLiteral("número"), numero}, {QStringLiteral("fila"), QString::number(fila)},
            {QStringLiteral("cambio"), cambio}};
}

Resultado cambiaLaLineaLlevada(Contexto &c)
{
    const Libro libro = LeeLibro();
    std::vector<std::pair<const DeUnPedido *, std::vector<Llevada>>> hay;
    QStringList nombres;
    for (const DeUnPedido &k : kDeUnPedido)
        if (std::vector<Llevada> v = llevadasDe(libro, k); !v.empty()) {
            hay.emplace_back(&k, std::move(v));
            nombres << QString::fromUtf8(k.nombre);
        }
    if (hay.empty())
        return Resultado::Nada;
    const QString nombre = c.Uno(QStringLiteral("documento de un pedido"), nombres);
    const auto elegido = std::find_if(hay.begin(), hay.end(), [&](const auto &h) { return nombre == QString::fromUtf8(h.first->nombre); });
    if (elegido == hay.end())
        return Resultado::Nada;
    const QString tipo = QString::fromLatin1(elegido->first->tipo);
    const std::vector<Llevada> &llevadas = elegido->second;
    const Llevada &l = llevadas[size_t(c.Entre(QStringLiteral("línea de un pedido"), 0, int(llevadas.size()) - 1)) %
                                llevadas.size()];
    const LineaGuardada &linea = l.documento.lineas[size_t(l.fila - 1)];
    const LineaGuardada &delPedido = l.pedido.lineas[size_t(l.viene.fila - 1)];
    const QString numero = QString::number(qint64(l.documento.numero));
    c.Cuenta(QStringLiteral("%1 %2/%3, fila %4 (%5 × %6), del %7 %8/%9, fila %10")
                 .arg(nombre, l.documento.serie, numero, QString::number(l.fila), Unidades(linea.cantidad), linea.articulo,
                      compra(tipo) ? QStringLiteral("pedido de compra") : QStringLiteral("pedido"), l.pedido.serie,
                      QString::number(qint64(l.pedido.numero)), QString::number(qint64(l.viene.fila))));

    const QString cambio = cambioDeLinea(c, l.documento.lineas.size());
    Elecciones fijas = eligeFila(numero, l.fila, cambio);
    double cantidad = linea.cantidad;
    QString articulo = linea.articulo;
    if (cambio == QLatin1String("cantidad")) {
        const double era = linea.cantidad;
        const bool entera = era == std::floor(era);
        const QString como = c.Uno(QStringLiteral("unidades"), tipo == QLatin1String("FACT")
                                                                 ? QStringList{QStringLiteral("más"), QStringLiteral("menos"),
                                                                               QStringLiteral("bajo cero")}
                                                                 : QStringList{QStringLiteral("más"), QStringLiteral("menos")});
        if (como == QLatin1String("bajo cero"))
            cantidad = -c.Entre(QStringLiteral("unidades bajo cero"), 1, 15);
        else if (como == QLatin1String("menos") && entera && era > 1)
            cantidad = era - c.Entre(QStringLiteral("unidades de menos"), 1, int(era) - 1);
        else
            cantidad = (entera ? era : std::ceil(era)) + c.Entre(QStringLiteral("unidades de más"), 1, 5);
        fijas.emplace_back(QStringLiteral("cantidad"), QString::number(cantidad));
        if (tipo == QLatin1String("FACT"))
            fijas.emplace_back(QStringLiteral("en negativo"), cantidad < 0 ? QStringLiteral("sí") : QStringLiteral("no"));
    } else if (cambio == QStringLiteral("artículo")) {
        QStringList otros = Maestros::Articulos();
        otros.removeAll(linea.articulo);
        articulo = c.Uno(QStringLiteral("otro artículo"), otros);
        fijas.emplace_back(QStringLiteral("artículo"), articulo);
    }

    const std::map<Clave, EnElAlmacen> antes = filasDeStock();
    const qsizetype vistos = c.usuario.Vistos().size();
    const Resultado r = Tambien(c, QStringLiteral("cambia ") + nombre, fijas);
    const std::map<Clave, EnElAlmacen> despues = filasDeStock();
    const auto figura = [](const std::map<Clave, EnElAlmacen> &m, const QString &a, const QString &al) {
        const auto it = m.find({a, documents::AlmacenLinea(al)});
        return it == m.end() ? EnElAlmacen{} : it->second;
    };
    const QString donde = QStringLiteral("la fila %1 %2").arg(QString::number(l.fila), l.documento.Del());
    const QString fallo = QStringLiteral("linea-llevada-cambiada");

    // A purchase's line came with its whole order: it is not taken out, and
    // nothing moves.
    if (cambio == QStringLiteral("quita la línea") && compra(tipo)) {
        const QStringList dicho = c.usuario.Vistos().mid(vistos);
        const bool motivo = std::any_of(dicho.begin(), dicho.end(), [](const QString &v) { return v.contains(QStringLiteral("no se puede quitar")); });
        if (r != Resultado::Rechazado || !motivo)
            c.Falla(fallo, QStringLiteral("Quitar %1, que viene %2, se %3 sin decir que «no se puede quitar»%4")
                               .arg(donde, l.pedido.Del(), r == Resultado::Rechazado ? QStringLiteral("rechaza") : QStringLiteral("graba"),
                                    dicho.isEmpty() ? QString() : QStringLiteral(" (dice: %1)").arg(dicho.join(QStringLiteral(" / ")))));
        for (const auto &[k, e] : despues)
            if (distinto(e.stock, figura(antes, k.first, k.second).stock) ||
                distinto(e.porEntrar, figura(antes, k.first, k.second).porEntrar))
                c.Falla(fallo, QStringLiteral("Rechazado quitar %1, el stock de %2 en %3 se ha movido").arg(donde, k.first, k.second));
        return r;
    }
    if (r != Resultado::Hecho)
        return r;

    const Libro ahora = LeeLibro();
    const DocumentoGuardado *d = ahora.Busca(l.documento.tipo, l.documento.serie, l.documento.numero);
    const DocumentoGuardado *o = ahora.Busca(l.pedido.tipo, l.pedido.serie, l.pedido.numero);
    if (!d || !o) {
        c.Falla(fallo, QStringLiteral("Tras cambiar %1, %2 o %3 ya no existe").arg(donde, l.documento.Nombre(), l.pedido.Nombre()));
        return r;
    }
    // The units each (article, warehouse) must have moved by: a sale takes
    // its units out, a purchase brings them in.
    const double signo = compra(tipo) ? 1 : -1;
    std::map<Clave, double> mueve;
    const QString almacen = documents::AlmacenLinea(linea.almacen);
    const auto suma = [&](const QString &a, const QString &en, double u) {
        if (!esServicio(a))
            mueve[{a, documents::AlmacenLinea(en)}] += u;
    };
    const size_t fila = size_t(l.fila - 1);
    const LineaGuardada *pedida = o->lineas.size() >= size_t(l.viene.fila) ? &o->lineas[size_t(l.viene.fila - 1)] : nullptr;
    double reserva = 0; // what the order's line reserves again
    if (cambio == QStringLiteral("quita la línea")) {
        c.Camino(QStringLiteral("línea de un pedido quitada de su documento"));
        if (d->lineas.size() + 1 != l.documento.lineas.size())
            c.Falla(fallo, QStringLiteral("Quitada %1, guarda %2 líneas; tenía %3")
                               .arg(donde, QString::number(d->lineas.size()), QString::number(l.documento.lineas.size())));
        suma(linea.articulo, almacen, -signo * linea.cantidad);
        // The order's line waits to be served again, and reserves its units
        // again when its order reserves them.
        if (pedida && pedida->docuVa != 0)
            c.Falla(fallo, QStringLiteral("Quitada %1, su línea %2 %3 dice ir aún al documento %4")
                               .arg(donde, QString::number(l.viene.fila), l.pedido.Del(), QString::number(qint64(pedida->docuVa))));
        if (!l.pedido.rastroSinStock && !esServicio(delPedido.articulo))
            reserva = delPedido.cantidad;
    } else {
        if (d->lineas.size() != l.documento.lineas.size() || fila >= d->lineas.size()) {
            c.Falla(fallo, QStringLiteral("Cambiada %1, guarda %2 líneas; tenía %3")
                               .arg(donde, QString::number(d->lineas.size()), QString::number(l.documento.lineas.size())));
            return r;
        }
        const LineaGuardada &g = d->lineas[fila];
        c.Camino(cambio == QLatin1String("cantidad") ? QStringLiteral("unidades de una línea de un pedido cambiadas")
                                                     : QStringLiteral("artículo de una línea de un pedido cambiado"));
        if (g.articulo != articulo || distinto(g.cantidad, cantidad))
            c.Falla(fallo, QStringLiteral("Tecleado %1 × %2 en %3, guarda %4 × %5")
                               .arg(Unidades(cantidad), articulo, donde, Unidades(g.cantidad), g.articulo));
        // An article typed over a row is read anew, and the reading puts the
        // row in the first warehouse; units typed over keep the row's.
        const QString almacenNuevo = cambio == QLatin1String("cantidad") ? almacen : QStringLiteral("0001");
        if (documents::AlmacenLinea(g.almacen) != almacenNuevo)
            c.Falla(fallo, QStringLiteral("Cambiada %1, la línea guarda el almacén %2 y debe ir al %3")
                               .arg(donde, g.almacen, almacenNuevo));
        suma(linea.articulo, almacen, -signo * linea.cantidad);
        suma(articulo, almacenNuevo, signo * cantidad);
        // Still served by the same line: the order keeps it carried.
        if (!compra(tipo) && pedida && pedida->docuVa != l.documento.numero)
            c.Falla(fallo, QStringLiteral("Cambiada %1, su línea %2 %3 dice ir al documento %4")
                               .arg(donde, QString::number(l.viene.fila), l.pedido.Del(), QString::number(qint64(pedida ? pedida->docuVa : 0))));
    }
    std::set<Clave> claves{{delPedido.articulo, documents::AlmacenLinea(delPedido.almacen)}};
    for (const auto &[k, u] : mueve)
        claves.insert(k);
    for (const Clave &k : claves) {
        const EnElAlmacen a = figura(antes, k.first, k.second), b = figura(despues, k.first, k.second);
        const double debe = mueve.count(k) ? mueve.at(k) : 0.0;
        if (distinto(b.stock - a.stock, debe))
            c.Falla(fallo, QStringLiteral("Tras cambiar %1, el stock de %2 en %3 pasa de %4 a %5; debía moverse %6")
                               .arg(donde, k.first, k.second, Unidades(a.stock), Unidades(b.stock), Unidades(debe)));
        const bool delSuyo = k == Clave{delPedido.articulo, documents::AlmacenLinea(delPedido.almacen)};
        const double pendiente = compra(tipo) ? b.porEntrar - a.porEntrar : b.reservado - a.reservado;
        const double debePendiente = delSuyo && !compra(tipo) ? reserva : 0.0;
        if (distinto(pendiente, debePendiente))
            c.Falla(fallo, QStringLiteral("Tras cambiar %1, lo %2 de %3 en %4 pasa de %5 a %6; debía moverse %7")
                               .arg(donde, compra(tipo) ? QStringLiteral("pendiente de entrar") : QStringLiteral("reservado"),
                                    k.first, k.second, Unidades(compra(tipo) ? a.porEntrar : a.reservado),
                                    Unidades(compra(tipo) ? b.porEntrar : b.reservado), Unidades(debePendiente)));
    }
    return r;
}

// An order's row still waiting to be served, in an order that may have had
// others served: its units typed over, another article (the rent, a
// service, among them) typed over its code, or the row taken out. What the
// order announces moves by the difference; the warehouse does not move.
Resultado cambiaUnaLineaPendiente(Contexto &c)
{
    const Libro libro = LeeLibro();
    // The order rows the record carries into another document.
    std::set<std::tuple<QString, QString, double, double>> servidas;
    for (const auto &[destino, filas] : RegistroDeOrigenes())
        if (std::get<0>(destino) == libro.ejercicio)
            for (const std::optional<Procedencia> &p : filas)
                if (p)
                    servidas.insert({p->tipo, p->serie, p->numero, p->fila});
    struct Pendiente {
        const DocumentoGuardado *pedido;
        int fila;
    };
    std::map<QString, std::vector<Pendiente>> hay;
    for (const DocumentoGuardado &d : libro.documentos) {
        const bool compraDe = d.tipo == QLatin1String("CPED");
        if ((!compraDe && d.tipo != QLatin1String("PEDI")) || d.serie != SerieDe(d.tipo))
            continue;
        std::vector<Pendiente> v;
        bool alguna = false;
        for (size_t i = 0; i < d.lineas.size(); ++i) {
            const bool servida = d.lineas[i].docuVa != 0 || servidas.count({d.tipo, d.serie, d.numero, double(i + 1)});
            alguna = alguna || servida;
            if (!servida && !d.lineas[i].articulo.isEmpty())
                v.push_back({&d, int(i + 1)});
        }
        // A purchase order is served whole: none of its rows changes once one is.
        if (compraDe && alguna)
            continue;
        for (const Pendiente &p : v)
            hay[compraDe ? QStringLiteral("pedido de compra") : QStringLiteral("pedido")].push_back(p);
    }
    if (hay.empty())
        return Resultado::Nada;
    QStringList nombres;
    for (const auto &[n, v] : hay)
        nombres << n;
    const QString nombre = c.Uno(QStringLiteral("pedido con líneas pendientes"), nombres);
    if (!hay.count(nombre))
        return Resultado::Nada;
    const std::vector<Pendiente> &v = hay.at(nombre);
    const Pendiente p = v[size_t(c.Entre(QStringLiteral("línea pendiente"), 0, int(v.size()) - 1)) % v.size()];
    const DocumentoGuardado pedido = *p.pedido;
    const LineaGuardada linea = pedido.lineas[size_t(p.fila - 1)];
    const bool deCompra = pedido.Compra();
    const QString numero = QString::number(qint64(pedido.numero));
    c.Cuenta(QStringLiteral("%1 %2/%3, fila %4 (%5 × %6), pendiente")
                 .arg(nombre, pedido.serie, numero, QString::number(p.fila), Unidades(linea.cantidad), linea.articulo));
    const QString cambio = cambioDeLinea(c, pedido.lineas.size());
    Elecciones fijas = eligeFila(numero, p.fila, cambio);
    double cantidad = linea.cantidad;
    QString articulo = linea.articulo;
    if (cambio == QLatin1String("cantidad")) {
        cantidad = c.Entre(QStringLiteral("unidades pedidas"), 1, 15);
        fijas.emplace_back(QStringLiteral("cantidad"), QString::number(cantidad));
    } else if (cambio == QStringLiteral("artículo")) {
        QStringList otros = Maestros::Articulos();
        otros << Maestros::Alquiler();
        otros.removeAll(linea.articulo);
        articulo = c.Uno(QStringLiteral("otro artículo"), otros);
        fijas.emplace_back(QStringLiteral("artículo"), articulo);
    }
    const std::map<Clave, EnElAlmacen> antes = filasDeStock();
    const Resultado r = Tambien(c, QStringLiteral("cambia ") + nombre, fijas);
    if (r != Resultado::Hecho)
        return r;
    const std::map<Clave, EnElAlmacen> despues = filasDeStock();
    const QString fallo = QStringLiteral("pedido-pendiente");
    const QString donde = QStringLiteral("la fila %1 %2").arg(QString::number(p.fila), pedido.Del());
    const Libro ahora = LeeLibro();
    const DocumentoGuardado *d = ahora.Busca(pedido.tipo, pedido.serie, pedido.numero);
    if (!d) {
        c.Falla(fallo, QStringLiteral("Tras cambiar %1, %2 ya no existe").arg(donde, pedido.Nombre()));
        return r;
    }
    const bool quitada = cambio == QStringLiteral("quita la línea");
    // An article typed over the row is read anew into the first warehouse.
    const QString almacenTecleado = cambio == QLatin1String("cantidad") ? documents::AlmacenLinea(linea.almacen)
                                                                        : QStringLiteral("0001");
    // The row as saved, for a change that keeps it.
    const LineaGuardada *nueva = nullptr;
    if (quitada) {
        c.Camino(QStringLiteral("línea pendiente quitada de un pedido"));
        if (d->lineas.size() + 1 != pedido.lineas.size())
            c.Falla(fallo, QStringLiteral("Quitada %1, guarda %2 líneas; tenía %3")
                               .arg(donde, QString::number(d->lineas.size()), QString::number(pedido.lineas.size())));
    } else {
        const LineaGuardada *g = size_t(p.fila) <= d->lineas.size() ? &d->lineas[size_t(p.fila - 1)] : nullptr;
        nueva = g;
        if (!g || g->articulo != articulo || distinto(g->cantidad, cantidad))
            c.Falla(fallo, QStringLiteral("Tecleado %1 × %2 en %3, guarda %4")
                               .arg(Unidades(cantidad), articulo, donde,
                                    g ? QStringLiteral("%1 × %2").arg(Unidades(g->cantidad), g->articulo) : QStringLiteral("nada")));
        if (g && documents::AlmacenLinea(g->almacen) != almacenTecleado)
            c.Falla(fallo, QStringLiteral("Cambiada %1, la línea guarda el almacén %2 y debe ir al %3")
                               .arg(donde, g->almacen, almacenTecleado));
        if (esServicio(articulo))
            c.Camino(QStringLiteral("servicio en una línea pendiente de un pedido"));
    }
    // What the order announces: a sales order's only while its trace says its
    // road reserves; never a service.
    std::map<Clave, double> mueve;
    const QString almacen = documents::AlmacenLinea(linea.almacen);
    if (deCompra || !pedido.rastroSinStock) {
        if (!esServicio(linea.articulo))
            mueve[{linea.articulo, almacen}] -= linea.cantidad;
        if (nueva && !esServicio(articulo))
            mueve[{articulo, almacenTecleado}] += cantidad;
    }
    std::set<Clave> claves{{linea.articulo, almacen}};
    for (const auto &[k, u] : mueve)
        claves.insert(k);
    for (const Clave &k : claves) {
        const auto en = [&](const std::map<Clave, EnElAlmacen> &m) {
            const auto it = m.find(k);
            return it == m.end() ? EnElAlmacen{} : it->second;
        };
        const EnElAlmacen a = en(antes), b = en(despues);
        const double debe = mueve.count(k) ? mueve.at(k) : 0.0;
        const double era = deCompra ? a.porEntrar : a.reservado, es = deCompra ? b.porEntrar : b.reservado;
        if (distinto(es - era, debe))
            c.Falla(fallo, QStringLiteral("Tras cambiar %1, lo %2 de %3 en %4 pasa de %5 a %6; debía moverse %7")
                               .arg(donde, deCompra ? QStringLiteral("pendiente de entrar") : QStringLiteral("reservado"),
                                    k.first, k.second, Unidades(era), Unidades(es), Unidades(debe)));
        if (distinto(b.stock, a.stock))
            c.Falla(fallo, QStringLiteral("Tras cambiar %1, el stock de %2 en %3 pasa de %4 a %5; un pedido no lo mueve")
                               .arg(donde, k.first, k.second, Unidades(a.stock), Unidades(b.stock)));
    }
    return r;
}

// The customers' one-off items (kind 3) as they stand, each row whole.
std::vector<QVariantMap> cuotasUnicas()
{
    std::vector<QVariantMap> v;
    Filas(data::BaseClientes, QStringLiteral("SELECT * FROM clientescyctabla WHERE TRIM(clientescycT) = '3'"),
          [&](dao::Recordset &r) {
              QVariantMap m;
              for (int i = 0; i < r.fieldCount(); ++i)
                  m.insert(r.fieldName(i), r.value(i));
              v.push_back(m);
          });
    return v;
}

QString nombreDeCuota(const QVariantMap &m)
{
    return QStringLiteral("%1 %2 del %3")
        .arg(Texto(m.value(QStringLiteral("clientescyccliente"))), Texto(m.value(QStringLiteral("clientescycarticulo"))),
             Texto(m.value(QStringLiteral("clientescycfecvcto"))));
}

std::set<double> facturasDeLaSerie()
{
    std::set<double> v;
    for (const DocumentoGuardado &d : LeeLibro().documentos)
        if (d.tipo == QLatin1String("FACT") && d.serie == SerieDe(QStringLiteral("FACT")))
            v.insert(d.numero);
    return v;
}

// A one-off item billed by the automatic invoicing, which takes it out,
// and its invoice deleted in its window: the item is back, every field as
// it stood before the run.
Resultado cuotaUnicaDevuelta(Contexto &c)
{
    const std::vector<QVariantMap> unicas = cuotasUnicas();
    if (unicas.empty())
        return Resultado::Nada;
    QStringList nombres;
    for (const QVariantMap &m : unicas)
        nombres << nombreDeCuota(m);
    const QString cual = c.Uno(QStringLiteral("cuota única"), nombres);
    const auto era = std::find_if(unicas.begin(), unicas.end(), [&](const QVariantMap &m) { return nombreDeCuota(m) == cual; });
    if (era == unicas.end())
        return Resultado::Nada;
    const std::set<double> antes = facturasDeLaSerie();
    const std::set<QString> asientosAntes = AsientosDelDiario();
    const Resultado r = Tambien(c, QStringLiteral("facturación automática"), {{QStringLiteral("factura la cuota ") + cual, QStringLiteral("sí")}});
    if (r != Resultado::Hecho)
        return r;
    const QString fallo = QStringLiteral("cuota-unica");
    // Deleted below: the entries the run made go with its invoice.
    for (const QString &a : AsientosDelDiario())
        if (!asientosAntes.count(a))
            c.asientosIdos.insert(a);
    std::vector<double> nuevas;
    for (double n : facturasDeLaSerie())
        if (!antes.count(n))
            nuevas.push_back(n);
    // Billed once, it is due no more.
    if (const std::vector<QVariantMap> tras = cuotasUnicas();
        std::any_of(tras.begin(), tras.end(), [&](const QVariantMap &m) { return nombreDeCuota(m) == cual; }))
        c.Falla(fallo, QStringLiteral("Facturada la cuota única %1, sigue en la ficha del cliente").arg(cual));
    if (nuevas.size() != 1) {
        c.Cuenta(QStringLiteral("la facturación hizo %1 facturas en la serie").arg(nuevas.size()));
        return r;
    }
    if (Tambien(c, QStringLiteral("borra factura"), {{QStringLiteral("número"), QString::number(qint64(nuevas.front()))}}) !=
        Resultado::Hecho) {
        c.Falla(fallo, QStringLiteral("La factura %1 de la cuota única %2 no se deja borrar").arg(QString::number(qint64(nuevas.front())), cual));
        return r;
    }
    c.Camino(QStringLiteral("cuota única devuelta al borrar su factura"));
    const std::vector<QVariantMap> ahora = cuotasUnicas();
    const auto es = std::find_if(ahora.begin(), ahora.end(), [&](const QVariantMap &m) { return nombreDeCuota(m) == cual; });
    if (es == ahora.end()) {
        c.Falla(fallo, QStringLiteral("Borrada la factura %1, la cuota única %2 no ha vuelto a la ficha del cliente")
                           .arg(QString::number(qint64(nuevas.front())), cual));
        return r;
    }
    for (auto it = era->begin(); it != era->end(); ++it)
        if (Texto(es->value(it.key())) != Texto(it.value()))
            c.Falla(fallo, QStringLiteral("Borrada la factura %1, la cuota única %2 vuelve con %3 = «%4»; tenía «%5»")
                               .arg(QString::number(qint64(nuevas.front())), cual, it.key(), Texto(es->value(it.key())),
                                    Texto(it.value())));
    return r;
}

} // namespace

void AnadeRastro(std::vector<Operacion> &ops)
{
    ops.push_back({QStringLiteral("cambia una línea que viene de un pedido"), 1, cambiaLaLineaLlevada});
    ops.push_back({QStringLiteral("cambia una línea pendiente de un pedido"), 1, cambiaUnaLineaPendiente});
    ops.push_back({QStringLiteral("borra la factura de una cuota única"), 1, cuotaUnicaDevuelta, true});
}

} // namespace torvex::secuencia
