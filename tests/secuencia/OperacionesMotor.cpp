// A purchase note and the sale tariffs it prices: with the company's option
// "01" each tariff with a margin is the price typed on the note plus that
// margin, but only from the latest purchase of the article and never from
// goods given back; with any other option no tariff moves. And a purchase
// invoice from a supplier whose card updates its tariffs, which keeps the
// price typed as that supplier's price of the article.

#include "secuencia/Operaciones.h"

#include "data/companias/Empresas.h"
#include "data/companias/Proveedores.h"
#include "data/maestros/Articulos.h"
#include "documents/VentanaDePrueba.h"
#include "documents/motor/EnlaceDocumento.h"
#include "documents/ventana/IMFAC.h"
#include "masters/proveedores/Proveedores.h"
#include "platform/core/Sesion.h"
#include "secuencia/Documentos.h"
#include "secuencia/EmpresaSecuencia.h"
#include "secuencia/Escritorio.h"
#include "secuencia/Lectura.h"
#include "support/VentanasDePrueba.h"

#include <QApplication>
#include <QCheckBox>
#include <QTest>

#include <array>
#include <cmath>
#include <map>
#include <optional>

namespace torvex::secuencia {

namespace {

using C = documents::ColumnasLinea;

// Tariffs A to F (their prices) and the six margins over cost.
struct Tarifas {
    std::array<std::optional<double>, 6> precio, margen;
};
using TarifasDeArticulos = std::map<QString, Tarifas>;

std::optional<double> opcional(const QVariant &v) { return v.isNull() ? std::nullopt : std::optional(Numero(v)); }

TarifasDeArticulos leeTarifas()
{
    TarifasDeArticulos out;
    Filas(data::BaseArticulos,
          QStringLiteral("SELECT ArtCodigo, TarifaPrecioVenta1, TarifaPrecioVenta2, TarifaPrecioVenta3, "
                         "TarifaPrecioVenta4, TarifaPrecioVenta5, TarifaPrecioVenta6, TarifaPrecioVenta7, "
                         "TarifaPrecioVenta8, TarifaPrecioVenta9, TarifaPrecioVenta10, TarifaPrecioVenta11, "
                         "TarifaPrecioVenta12 FROM ArticulosTabla"),
          [&](dao::Recordset &r) {
              Tarifas &t = out[Texto(r.value(0))];
              for (int k = 0; k < 6; ++k) {
                  t.margen[size_t(k)] = opcional(r.value(1 + k));
                  t.precio[size_t(k)] = opcional(r.value(7 + k));
              }
          });
    return out;
}

// The company's option for sale prices after a purchase ("01" to "04").
QString opcionDeVenta()
{
    QString o;
    Filas(data::BaseEmpresas, QStringLiteral("SELECT empactualizapvp FROM EMP WHERE MENUMEMPRESA = ?"),
          [&](dao::Recordset &r) { o = Texto(r.value(0)).left(2); }, {EmpresaSecuencia::Codigo()});
    return o;
}

QString cifra(const std::optional<double> &v) { return v ? QString::number(*v, 'f', 6) : QStringLiteral("nada"); }

// A tariff is stored unrounded: a millionth of its size is all it may be off.
bool igual(const std::optional<double> &a, const std::optional<double> &b)
{
    return a.has_value() == b.has_value() && (!a || std::abs(*a - *b) <= 1e-6 * std::max(1.0, std::abs(*b)));
}

// The article's tariffs priced over the note's price by their margins; a
// tariff of no margin keeps its price.
Tarifas conPrecio(Tarifas t, qint64 centimos)
{
    const double precio = double(centimos) / 100;
    for (size_t k = 0; k < 6; ++k)
        if (t.margen[k] && *t.margen[k] != 0)
            t.precio[k] = *t.margen[k] * precio / 100 + precio;
    return t;
}

void compara(Contexto &c, const TarifasDeArticulos &debe, const TarifasDeArticulos &es, const QString &cuando)
{
    const auto falla = [&](const QString &t) { c.Falla(QStringLiteral("tarifas-de-la-compra"), t + u' ' + cuando); };
    for (const auto &[codigo, d] : debe) {
        const auto e = es.find(codigo);
        if (e == es.end()) {
            falla(QStringLiteral("El artículo %1 ha desaparecido").arg(codigo));
            continue;
        }
        for (size_t k = 0; k < 6; ++k) {
            if (!igual(d.precio[k], e->second.precio[k]))
                falla(QStringLiteral("El artículo %1 tiene en la tarifa %2 %3, y debe tener %4")
                          .arg(codigo, QChar(u'A' + int(k)), cifra(e->second.precio[k]), cifra(d.precio[k])));
            if (!igual(d.margen[k], e->second.margen[k]))
                falla(QStringLiteral("El artículo %1 tiene de margen en la tarifa %2 %3, y debe tener %4")
                          .arg(codigo, QChar(u'A' + int(k)), cifra(e->second.margen[k]), cifra(d.margen[k])));
        }
    }
}

struct Nota {
    QString proveedor, articulo;
    int cantidad = 1;
    qint64 centimos = 0;
    QDate dia;
};

QString importe(qint64 centimos)
{
    return QString::number(double(centimos) / 100, 'f', 2).replace(u'.', u',');
}

// A purchase of that kind typed in its window as the office types it (the
// supplier and Enter, the day and Tab, one line) and saved; its number when
// stored.
std::optional<double> teclea(Contexto &c, const Nota &n, const QString &tipo = QStringLiteral("CALB"))
{
    documents::IMFAC *w = c.escritorio.Documento(tipo);
    if (!w)
        return std::nullopt;
    w->cText72->setFocus();
    w->cText72->clear();
    test::teclea(n.proveedor);
    test::pulsa(Qt::Key_Return);
    w->cMaskedEdit1->setFocus();
    w->cMaskedEdit1->selectAll();
    test::teclea(n.dia.toString(QStringLiteral("dd/MM/yyyy")));
    test::pulsa(Qt::Key_Tab);
    test::escribeCelda(*w, 1, C::Articulo, n.articulo);
    test::escribeCelda(*w, 1, C::Cantidad, QString::number(n.cantidad));
    test::escribeCelda(*w, 1, C::Precio, importe(n.centimos));
    // A note dated before one numbered before it: the office means it.
    c.usuario.Responde(QStringLiteral("los números de una serie siguen el orden de sus fechas"), ui::vbYes);
    // Goods given back beyond what the supplier sold: the office means it.
    if (n.cantidad < 0)
        c.usuario.Responde(QStringLiteral("ha vendido de este artículo"), ui::vbYes);
    c.usuario.Responde(QStringLiteral("sin CIF"), ui::vbYes);
    c.usuario.Responde(QStringLiteral("falta una cuenta contable"), ui::vbNo);
    w->Doc().Modificado = true;
    w->Command2->click();
    const bool hecho = w->Doc().DocumentoCargado == 1 && !w->Doc().Modificado;
    const double numero = w->cText61->text().toDouble();
    c.Cuenta(QStringLiteral("%7 de %1 del %2: %3 × %4 a %5, %6")
                 .arg(n.proveedor, n.dia.toString(QStringLiteral("dd/MM/yyyy")), QString::number(n.cantidad), n.articulo,
                      importe(n.centimos),
                      hecho ? QStringLiteral("grabado con el nº %1").arg(qint64(numero)) : QStringLiteral("sin grabar"),
                      tipo == QLatin1String("CALB") ? QStringLiteral("albarán de compra") : QStringLiteral("factura de compra")));
    if (hecho) {
        DocumentoGrabado(c, tipo, SerieDe(tipo), numero);
        RecibosDeCompraEnSuCartera(c, tipo, numero);
    }
    Escritorio::Cierra(w);
    return hecho ? std::optional(numero) : std::nullopt;
}

// Whether a stored purchase note other than `numero` (of its series) buys the
// article after that day, or on it under a higher number in any series: then
// the note is not the article's last purchase.
bool compradoDespues(const QString &articulo, const QDate &dia, double numero)
{
    const Libro libro = LeeLibro();
    for (const DocumentoGuardado &d : libro.documentos) {
        if (d.tipo != QLatin1String("CALB") || (d.numero == numero && d.serie == SerieDe(QStringLiteral("CALB"))))
            continue;
        if (d.fecha < dia || (d.fecha == dia && d.numero <= numero))
            continue;
        for (const LineaGuardada &l : d.lineas)
            if (l.articulo.trimmed() == articulo)
                return true;
    }
    return false;
}

Resultado tarifasDeLaCompra(Contexto &c)
{
    if (sesion().EjercicioActivo.trimmed().toInt() != c.dia.year())
        return Resultado::Nada;
    const QString opcion = opcionDeVenta();
    // The average cost is a figure of the stock's cards, which this step
    // does not work out: the runs never set that option.
    if (opcion == QLatin1String("03"))
        return Resultado::Nada;
    const bool porMargen = opcion == QLatin1String("01");
    static const QStringList formas{QStringLiteral("del día"), QStringLiteral("atrasada"),
                                    QStringLiteral("devuelta en el albarán")};
    QString forma = c.Uno(QStringLiteral("compra"), formas);
    if (forma == formas[1] && c.dia.dayOfYear() == 1)
        forma = formas[0];
    Nota n;
    n.proveedor = c.Uno(QStringLiteral("proveedor"), Maestros::Proveedores());
    n.articulo = c.Uno(QStringLiteral("artículo"), Maestros::Articulos());
    n.cantidad = c.Entre(QStringLiteral("cantidad"), 1, 9);
    n.centimos = c.Entre(QStringLiteral("precio en céntimos"), 20, 3000);
    n.dia = c.dia;
    c.Cuenta(QStringLiteral("compra %1 (precios de venta: opción %2)").arg(forma, opcion));
    c.DebeHacerse(QStringLiteral("un albarán de compra de los artículos y proveedores de la empresa, de su ejercicio"));

    TarifasDeArticulos debe = leeTarifas();
    if (forma == formas[2])
        n.cantidad = -n.cantidad;
    const std::optional<double> primera = teclea(c, n);
    if (!primera)
        return Resultado::Rechazado;
    // Another note that bought it later keeps the price it set.
    const bool ultima = n.cantidad > 0 && !compradoDespues(n.articulo, n.dia, *primera);
    if (n.cantidad > 0 && !ultima)
        c.Cuenta(QStringLiteral("otro albarán lo compra después"));
    if (porMargen && ultima)
        debe[n.articulo] = conPrecio(debe[n.articulo], n.centimos);
    if (porMargen && n.cantidad < 0)
        c.Camino(QStringLiteral("devolución en un albarán que no pone precios de venta"));
    compara(c, debe, leeTarifas(),
            QStringLiteral("tras el albarán de compra %1 de %2 unidades a %3")
                .arg(qint64(*primera))
                .arg(n.cantidad)
                .arg(importe(n.centimos)));
    if (forma != formas[1])
        return Resultado::Hecho;

    // The same article bought earlier at another price: the later note's
    // price stands.
    Nota vieja = n;
    vieja.dia = c.dia.addDays(-c.Entre(QStringLiteral("días antes"), 1, std::min(20, c.dia.dayOfYear() - 1)));
    vieja.centimos = c.Entre(QStringLiteral("precio anterior en céntimos"), 20, 3000);
    vieja.cantidad = c.Entre(QStringLiteral("cantidad anterior"), 1, 9);
    const std::optional<double> segunda = teclea(c, vieja);
    if (!segunda)
        return Resultado::Rechazado;
    if (porMargen)
        c.Camino(QStringLiteral("compra atrasada que no pone precios de venta"));
    compara(c, debe, leeTarifas(),
            QStringLiteral("tras el albarán de compra %1 del %2, anterior al %3")
                .arg(qint64(*segunda))
                .arg(vieja.dia.toString(QStringLiteral("dd/MM/yyyy")), n.dia.toString(QStringLiteral("dd/MM/yyyy"))));
    return Resultado::Hecho;
}

// ---- The supplier's price of an article, kept by its invoices ----------------------------

// Supplier, article -> the supplier's price of it.
using PreciosDeProveedor = std::map<std::pair<QString, QString>, double>;

PreciosDeProveedor preciosDeProveedor()
{
    PreciosDeProveedor out;
    Filas(data::BaseProveedores, QStringLiteral("SELECT provarticodigo, provartilinea, provartiprecio FROM Provarticli"),
          [&](dao::Recordset &r) { out[{Texto(r.value(0)), Texto(r.value(1))}] = Numero(r.value(2)); });
    return out;
}

bool actualizaTarifas(const QString &proveedor)
{
    bool si = false;
    Filas(data::BaseProveedores, QStringLiteral("SELECT ProvTarifasCompras FROM ProveedoresTabla WHERE ProvCodigo = ?"),
          [&](dao::Recordset &r) { si = Texto(r.value(0)) == QLatin1String("1"); }, {proveedor});
    return si;
}

// Archivo → Proveedores: the supplier's code typed in its card, its page of
// tariffs, "Actualizar Tarifas sobre última compra" ticked with a click,
// Alt+G. Whether the card keeps it ticked.
bool marcaActualizaTarifas(Contexto &c, const QString &proveedor)
{
    c.Cuenta(QStringLiteral("la ficha de %1: «Actualizar Tarifas sobre última compra» marcada").arg(proveedor));
    test::CuandoAparezca<masters::Proveedores>("Proveedores", [&](masters::Proveedores *w) {
        EscribeCaja(*w, "Text49", proveedor);
        w->SSTab1()->setCurrentIndex(2);
        w->SSTab4()->setCurrentIndex(0);
        auto *casilla = w->findChild<QCheckBox *>(QStringLiteral("Check5"));
        if (casilla && !casilla->isChecked())
            QTest::mouseClick(casilla, Qt::LeftButton, {}, QPoint(4, casilla->height() / 2));
        QApplication::processEvents();
        QTest::keyClick(w, Qt::Key_G, Qt::AltModifier);
        w->close();
    });
    c.escritorio.Recoge();
    c.escritorio.Menu("M1017");
    c.escritorio.Recoge();
    return actualizaTarifas(proveedor);
}

// What a purchase line of the article from the supplier offers as its
// price before one is typed, in a new note left unsaved.
QString precioOfrecido(Contexto &c, const QString &proveedor, const QString &articulo)
{
    documents::IMFAC *w = c.escritorio.Documento(QStringLiteral("CALB"));
    if (!w)
        return {};
    w->cText72->setFocus();
    w->cText72->clear();
    test::teclea(proveedor);
    test::pulsa(Qt::Key_Return);
    test::escribeCelda(*w, 1, C::Articulo, articulo);
    const QString ofrecido = w->CUERPOFA->TextMatrix(1, C::Precio).trimmed();
    Escritorio::Cierra(w);
    return ofrecido;
}

// A supplier whose card has it update its tariffs: each invoice of its
// keeps the price typed on each line as the supplier's price of that
// article (a row made for an article it had none of), and the next
// purchase of it from that supplier offers that price.
Resultado precioDelProveedor(Contexto &c)
{
    if (sesion().EjercicioActivo.trimmed().toInt() != c.dia.year())
        return Resultado::Nada;
    Nota n;
    n.proveedor = c.Uno(QStringLiteral("proveedor"), Maestros::Proveedores());
    n.articulo = c.Uno(QStringLiteral("artículo"), Maestros::Articulos());
    n.cantidad = c.Entre(QStringLiteral("cantidad"), 1, 9);
    n.centimos = c.Entre(QStringLiteral("precio en céntimos"), 20, 3000);
    n.dia = c.dia;
    c.DebeHacerse(QStringLiteral("una factura de compra de los artículos y proveedores de la empresa, de su ejercicio"));
    const auto falla = [&](const QString &t) { c.Falla(QStringLiteral("precio-del-proveedor"), t); };
    if (!actualizaTarifas(n.proveedor) && !marcaActualizaTarifas(c, n.proveedor)) {
        falla(QStringLiteral("La ficha de %1 no guarda marcada «Actualizar Tarifas sobre última compra»").arg(n.proveedor));
        return Resultado::Hecho;
    }
    PreciosDeProveedor debe = preciosDeProveedor();
    const bool nueva = !debe.count({n.proveedor, n.articulo});
    const std::optional<double> numero = teclea(c, n, QStringLiteral("CFAC"));
    if (!numero)
        return Resultado::Rechazado;
    if (!nueva)
        c.Camino(QStringLiteral("precio de un proveedor que cambia su factura"));
    debe[{n.proveedor, n.articulo}] = double(n.centimos) / 100;
    const PreciosDeProveedor es = preciosDeProveedor();
    for (const auto &[clave, precio] : debe) {
        const auto e = es.find(clave);
        if (e == es.end())
            falla(QStringLiteral("El proveedor %1 no tiene precio del artículo %2, y debe tenerlo a %3")
                      .arg(clave.first, clave.second, importe(qRound64(precio * 100))));
        else if (std::abs(e->second - precio) > 1e-9)
            falla(QStringLiteral("El proveedor %1 tiene el artículo %2 a %3, y debe tenerlo a %4 tras la factura de compra %5")
                      .arg(clave.first, clave.second, QString::number(e->second, 'f', 6), importe(qRound64(precio * 100)))
                      .arg(qint64(*numero)));
    }
    for (const auto &[clave, precio] : es)
        if (!debe.count(clave))
            falla(QStringLiteral("El proveedor %1 tiene el artículo %2 a %3, que nadie le dio")
                      .arg(clave.first, clave.second, QString::number(precio, 'f', 6)));
    const QString ofrecido = precioOfrecido(c, n.proveedor, n.articulo);
    c.Cuenta(QStringLiteral("un albarán nuevo ofrece «%1»").arg(ofrecido));
    bool ok = false;
    const double leido = QString(ofrecido).remove(u'.').replace(u',', u'.').toDouble(&ok);
    if (!ok || qRound64(leido * 100) != n.centimos)
        falla(QStringLiteral("Un albarán de compra nuevo de %1 ofrece para %2 «%3», y debe ofrecer %4")
                  .arg(n.proveedor, n.articulo, ofrecido, importe(n.centimos)));
    return Resultado::Hecho;
}

} // namespace

void AnadeMotor(std::vector<Operacion> &ops)
{
    ops.push_back({QStringLiteral("compra que pone los precios de venta"), 1, tarifasDeLaCompra});
    ops.push_back({QStringLiteral("factura de compra que guarda el precio del proveedor"), 1, precioDelProveedor});
}

} // namespace torvex::secuencia
