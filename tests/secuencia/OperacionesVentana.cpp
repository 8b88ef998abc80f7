// The document window's own commands over a stored invoice: the journal
// entry it posts, previewed from the side bar, a number typed in its number
// box that no document has, and a line put in between others from the
// lines' menu.

#include "secuencia/Operaciones.h"

#include "data/companias/RecibosCartera.h"
#include "documents/motor/CabeceraDocumento.h"
#include "documents/ventana/IMFAC.h"
#include "platform/core/Sesion.h"
#include "platform/ui/SideBar.h"
#include "platform/ui/grid/FlexGrid.h"
#include "secuencia/Documentos.h"
#include "secuencia/Comisiones.h"
#include "secuencia/Escritorio.h"
#include "secuencia/Lectura.h"
#include "support/MenuEmergente.h"
#include "documents/VentanaDePrueba.h"

#include <QApplication>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>

namespace torvex::secuencia {

namespace {

// What an invoice's entry posts, by the group of accounts it goes to:
// debit +, in cents. The check's own figures of the document's lines.
struct Grupo {
    const char *que, *prefijo;
    qint64 debido;
    qint64 hay = 0;
};

std::vector<Grupo> gruposDebidos(const DocumentoGuardado &d, const Cifras &c)
{
    const bool compra = d.Compra();
    const qint64 s = !compra && d.Devolucion() ? -1 : 1;
    double tasas = 0;
    for (const LineaGuardada &l : d.lineas)
        tasas += l.cantidad * l.tasa;
    qint64 impuestos = 0;
    for (const Cifras::Clase &k : c.clases)
        impuestos += k.cuota + k.recargo;
    // The party is what no other group takes: it comes last.
    if (compra)
        return {{"las compras", "6", c.suma},
                {"el descuento", "765", -c.descuento},
                {"los gastos financieros", "669", c.gastos},
                {"la retención", "4751", -c.irpf},
                {"el IVA soportado", "472", impuestos},
                {"el proveedor", "", -c.total}};
    return {{"las ventas", "7", -s * (c.suma - Centimos(tasas))},
            {"el descuento", "665", s * c.descuento},
            {"los gastos financieros", "664", -s * c.gastos},
            {"la retención", "473", s * c.irpf},
            {"el IVA repercutido", "477", -s * impuestos},
            {"el cliente", "", s * (c.total - Centimos(tasas))}};
}

// The stored invoices of a kind of the open year that post something.
std::vector<double> conAsiento(const Libro &l, const QString &tipo)
{
    std::vector<double> v;
    for (const DocumentoGuardado &d : l.documentos)
        if (d.tipo == tipo && d.serie == SerieDe(tipo) && !d.Ticket()) {
            const Cifras &c = l.CifrasDe(d);
            if (c.total != 0 || c.suma != 0)
                v.push_back(d.numero);
        }
    std::sort(v.begin(), v.end());
    return v;
}

// A sales invoice of the office made of nothing else, which a save of its
// window writes whole: no line carried from another document (a till's, the
// cycle's, an order's), not periodic nor imported.
bool sinOrigenes(const DocumentoGuardado &d)
{
    if (d.tipo != QLatin1String("FACT") || d.periodica || d.importada)
        return false;
    return std::none_of(d.lineas.begin(), d.lineas.end(),
                        [](const LineaGuardada &l) { return l.docuViene != 0 || l.viene; });
}

// With the preview still shown, a line's units typed anew and Grabar: the
// save closes the preview first, and posts the entry of what it stores (the
// books' rules hold it). True when it was stored.
bool grabaConLaVista(Contexto &c, documents::IMFAC *w, const DocumentoGuardado &d)
{
    using C = documents::ColumnasLinea;
    const int filas = documents::CuentaLineas(w->Doc());
    const int fila = c.Entre(QStringLiteral("fila"), 1, std::max(filas, 1));
    const QString era = w->CUERPOFA->TextMatrix(fila, C::Cantidad).trimmed();
    int cantidad = c.Entre(QStringLiteral("cantidad"), 1, 15);
    if (QString::number(cantidad) == era)
        cantidad = cantidad % 15 + 1;
    c.Camino(QStringLiteral("documento grabado con la vista del asiento abierta"));
    c.Cuenta(QStringLiteral("con la vista abierta, línea %1: cantidad %2 (era %3); Grabar")
                 .arg(QString::number(fila), QString::number(cantidad), era));
    test::escribeCelda(*w, fila, C::Cantidad, QString::number(cantidad));
    const std::map<QString, QString> antes = CarterasDeRecibos(QStringLiteral("FACT"), d.numero);
    c.usuario.Responde(QStringLiteral("sin CIF"), ui::vbYes);
    c.usuario.Responde(QStringLiteral("falta una cuenta contable"), ui::vbNo);
    w->Command2->click();
    const bool hecho = w->Doc().DocumentoCargado == 1 && !w->Doc().Modificado;
    if (!hecho) {
        c.Cuenta(QStringLiteral("no se graba"));
        return false;
    }
    DocumentoGrabado(c, d.tipo, d.serie, d.numero);
    LineaTasada(c, d.tipo, d.serie, d.numero, fila);
    RecibosEnSuCartera(c, antes, CarterasDeRecibos(QStringLiteral("FACT"), d.numero));
    c.Cuenta(QStringLiteral("grabado, total %1").arg(w->cText69->text()));
    return true;
}

// A number no document of the kind has typed in the number box, and Enter:
// the window says so and goes on with a new document, empty.
void numeroQueNoHay(Contexto &c, documents::IMFAC *w, double numero)
{
    const QString tecleado = QString::number(qint64(numero));
    c.Cuenta(QStringLiteral("teclea el número %1, que no tiene ningún documento").arg(tecleado));
    const qsizetype antes = c.usuario.Vistos().size();
    w->cText61->setFocus();
    w->cText61->selectAll();
    QTest::keyClicks(w->cText61, tecleado);
    QTest::keyClick(w->cText61, Qt::Key_Return);
    const QStringList vistos = c.usuario.Vistos().mid(antes);
    const QString dicho = QStringLiteral("No hay ningún documento de este tipo con el número %1 en la serie %2")
                              .arg(tecleado, SerieDe(w->Doc().TipoDocumento.trimmed()));
    const bool avisa = vistos.size() == 1 && vistos.first().contains(dicho);
    const int lineas = documents::CuentaLineas(w->Doc());
    if (!avisa || w->Doc().DocumentoCargado == 1 || lineas != 0)
        c.Falla(QStringLiteral("numero-sin-documento"),
                QStringLiteral("El número %1, que no tiene documento, %2; la ventana queda %3 con %4 líneas")
                    .arg(tecleado,
                         avisa ? QStringLiteral("se avisa")
                               : QStringLiteral("dice: %1").arg(vistos.isEmpty() ? QStringLiteral("nada")
                                                                                  : vistos.join(QStringLiteral(" / "))),
                         w->Doc().DocumentoCargado == 1 ? QStringLiteral("con un documento cargado")
                                                        : QStringLiteral("sin documento"),
                         QString::number(lineas)));
}

// The preview grid read: each account's debit less its credit, in cents,
// each column's sum as its figures stand (a negative line stays in its
// column), and the totals row.
struct Vista {
    std::vector<std::pair<QString, qint64>> lineas;
    qint64 debe = 0, haber = 0;
    std::optional<std::pair<qint64, qint64>> totales;
    QStringList sinCuenta;
};

Vista leeVista(const ui::FlexGrid &g)
{
    Vista v;
    for (int f = 1; f < g.Rows(); ++f) {
        if (g.TextMatrix(f, 2).trimmed() == QLatin1String("Total Debe")) {
            v.totales = std::pair{CentimosLeidos(g.TextMatrix(f, 0)), CentimosLeidos(g.TextMatrix(f, 5))};
            break;
        }
        for (const auto &[cuenta, importe, signo, detalle] :
             {std::tuple{1, 0, 1, 2}, std::tuple{4, 5, -1, 3}}) {
            const QString texto = g.TextMatrix(f, importe).trimmed();
            if (texto.isEmpty())
                continue;
            v.lineas.emplace_back(g.TextMatrix(f, cuenta).trimmed(), signo * CentimosLeidos(texto));
            (signo > 0 ? v.debe : v.haber) += CentimosLeidos(texto);
            if (g.TextMatrix(f, detalle).startsWith(QLatin1String("Sin cuenta")))
                v.sinCuenta << g.TextMatrix(f, detalle).trimmed();
        }
    }
    return v;
}

// A stored invoice (of sale or purchase) loaded by its number, the side
// bar's Ampliado → Contabilidad: the preview shows the entry the invoice
// posts, each group of accounts what the check works out from its lines,
// its totals row what its lines add up to on each side and balanced; then
// Cerrar takes the preview away, or, for a sale of the office's own lines,
// a line's units are typed anew and Grabar saves from under the preview.
// Now and then a number no document has is typed first.
Resultado vistaDelAsiento(Contexto &c)
{
    const QString tipo = c.Uno(QStringLiteral("tipo"), {QStringLiteral("FACT"), QStringLiteral("CFAC")});
    const Libro libro = LeeLibro();
    const std::vector<double> hay = conAsiento(libro, tipo);
    if (hay.empty())
        return Resultado::Nada;
    const double numero = c.Uno(QStringLiteral("número"), hay);
    const DocumentoGuardado *d = libro.Busca(tipo, SerieDe(tipo), numero);
    if (!d)
        return Resultado::Nada;
    const bool graba = sinOrigenes(*d) && c.Moneda(QStringLiteral("graba con la vista abierta"), 50);
    // A save may meet the engine's own refusals (a period locked); the
    // preview alone never does.
    if (!graba)
        c.DebeHacerse(QStringLiteral("%1 está guardada").arg(Mayuscula(d->Nombre())));
    const bool antesOtro = c.Moneda(QStringLiteral("antes un número que no hay"), 30);
    documents::IMFAC *w = c.escritorio.Documento(tipo);
    if (!w)
        return Resultado::Nada;
    if (antesOtro) {
        c.Camino(QStringLiteral("número sin documento tecleado en su ventana"));
        numeroQueNoHay(c, w, hay.back() + c.Entre(QStringLiteral("números de más"), 1, 9));
    }
    c.Cuenta(QStringLiteral("abre %1").arg(d->Nombre()));
    if (!Escritorio::Carga(w, numero)) {
        c.Cuenta(QStringLiteral("no se carga"));
        Escritorio::Cierra(w);
        return Resultado::Rechazado;
    }
    ui::SideBarItem *item = w->SSListBar2->FindItem(QStringLiteral("CONTABILIDAD"));
    if (!item) {
        c.Falla(QStringLiteral("vista-asiento"), QStringLiteral("La barra Ampliado no ofrece Contabilidad"));
        Escritorio::Cierra(w);
        return Resultado::Rechazado;
    }
    c.Camino(QStringLiteral("vista del asiento de una factura"));
    w->SSListBar2->ClickItem(item);
    const Vista v = leeVista(*w->vsFlexGrid1);

    std::vector<Grupo> grupos = gruposDebidos(*d, libro.CifrasDe(*d));
    const qint64 debe = v.debe, haber = v.haber;
    for (const auto &[cuenta, importe] : v.lineas) {
        // The longest prefix names the group; the party takes the rest.
        Grupo *g = &grupos.back();
        for (Grupo &x : grupos)
            if (qstrlen(x.prefijo) > 0 && cuenta.startsWith(QLatin1String(x.prefijo))
                && (g == &grupos.back() || qstrlen(x.prefijo) > qstrlen(g->prefijo)))
                g = &x;
        g->hay += importe;
    }
    QStringList mal;
    for (const Grupo &g : grupos)
        if (g.hay != g.debido)
            mal << QStringLiteral("%1 %2 (debe %3)").arg(QString::fromUtf8(g.que), Euros(g.hay), Euros(g.debido));
    if (!v.sinCuenta.isEmpty())
        mal << v.sinCuenta;
    if (!v.totales)
        mal << QStringLiteral("no muestra la fila de totales");
    else if (v.totales->first != debe || v.totales->second != haber || debe != haber)
        mal << QStringLiteral("sus totales son %1 al debe y %2 al haber, y sus líneas suman %3 y %4")
                   .arg(Euros(v.totales->first), Euros(v.totales->second), Euros(debe), Euros(haber));
    if (!w->SSPanel5->isVisible())
        mal << QStringLiteral("no se ve");
    if (!mal.isEmpty())
        c.Falla(QStringLiteral("vista-asiento"),
                QStringLiteral("La vista del asiento %1 (saldo deudor por grupo): %2").arg(d->Del(), mal.join(QStringLiteral(", "))));
    c.Cuenta(QStringLiteral("la vista del asiento muestra %1 líneas, %2 al debe").arg(v.lineas.size()).arg(Euros(debe)));

    bool hecho = true;
    if (graba)
        hecho = grabaConLaVista(c, w, *d);
    else
        w->Command1->click();
    if (hecho && (w->SSPanel5->isVisible() || w->Doc().VistaPreviaAsiento != 0))
        c.Falla(QStringLiteral("vista-asiento-cerrada"),
                QStringLiteral("%1 deja la vista del asiento %2 %3")
                    .arg(graba ? QStringLiteral("Grabar") : QStringLiteral("Cerrar"), d->Del(),
                         w->SSPanel5->isVisible() ? QStringLiteral("a la vista") : QStringLiteral("por hacer")));
    Escritorio::Cierra(w);
    // The preview is done whatever the save then does: it makes the accounts
    // its entry needs and queues them for the outside books, as posting does.
    return Resultado::Hecho;
}

// The lines of a stored document as the check knows them before a change:
// article and units, in order.
QStringList lineasDe(const DocumentoGuardado &d)
{
    QStringList v;
    for (const LineaGuardada &l : d.lineas)
        v << QStringLiteral("%1 × %2").arg(Unidades(l.cantidad), l.articulo);
    return v;
}

// A sale of the office's own lines (an invoice, or a delivery note not
// invoiced and not the till's) loaded; the lines' menu (right button) on a
// row, «Añadir línea»: an empty row goes in there, the rest moving down
// one; an article and its units typed into it, Grabar. The stored document
// holds its lines as they were with the typed one in that place.
Resultado lineaAnadida(Contexto &c)
{
    using C = documents::ColumnasLinea;
    const QString tipo = c.Uno(QStringLiteral("tipo"), {QStringLiteral("FACT"), QStringLiteral("ALBA")});
    const Libro libro = LeeLibro();
    std::vector<double> hay;
    for (const DocumentoGuardado &d : libro.documentos) {
        if (d.tipo != tipo || d.serie != SerieDe(tipo) || d.lineas.empty() || d.periodica || d.importada || d.Ticket())
            continue;
        const bool propias = std::none_of(d.lineas.begin(), d.lineas.end(), [](const LineaGuardada &l) {
            return l.docuViene != 0 || l.viene;
        });
        // A note invoiced is changed through its invoice.
        const bool facturado = std::any_of(d.lineas.begin(), d.lineas.end(), [](const LineaGuardada &l) { return l.docuVa != 0; });
        if (propias && tipo == QLatin1String("ALBA") && facturado)
            continue;
        if (propias)
            hay.push_back(d.numero);
    }
    if (hay.empty())
        return Resultado::Nada;
    std::sort(hay.begin(), hay.end());
    const double numero = c.Uno(QStringLiteral("número"), hay);
    const DocumentoGuardado *d = libro.Busca(tipo, SerieDe(tipo), numero);
    if (!d)
        return Resultado::Nada;
    const DocumentoGuardado antes = *d;
    documents::IMFAC *w = c.escritorio.Documento(tipo);
    if (!w)
        return Resultado::Nada;
    c.Cuenta(QStringLiteral("abre %1").arg(d->Nombre()));
    if (!Escritorio::Carga(w, numero)) {
        c.Cuenta(QStringLiteral("no se carga"));
        Escritorio::Cierra(w);
        return Resultado::Rechazado;
    }
    const int filas = documents::CuentaLineas(w->Doc());
    const int fila = c.Entre(QStringLiteral("fila"), 1, std::max(filas, 1));
    const QString articulo = c.Uno(QStringLiteral("artículo"), {QStringLiteral("0000000001"), QStringLiteral("0000000002"),
                                                                 QStringLiteral("0000000003")});
    const int cantidad = c.Entre(QStringLiteral("cantidad"), 1, 9);
    c.Camino(QStringLiteral("línea añadida entre otras con el menú de las líneas"));
    c.Cuenta(QStringLiteral("añade una línea en la fila %1: %2 × %3").arg(QString::number(fila), QString::number(cantidad), articulo));
    const QString bajaba = w->CUERPOFA->TextMatrix(fila, C::Articulo).trimmed();
    w->CUERPOFA->setFocus();
    w->CUERPOFA->Select(fila, C::Cantidad);
    test::RespondeMenu(QStringLiteral("Añadir línea"), [&] { emit w->CUERPOFA->MouseUp(Qt::RightButton, {}, QPoint(5, 5)); });
    if (!w->CUERPOFA->TextMatrix(fila, C::Articulo).trimmed().isEmpty()
        || w->CUERPOFA->TextMatrix(fila + 1, C::Articulo).trimmed() != bajaba) {
        c.Falla(QStringLiteral("linea-anadida"),
                QStringLiteral("«Añadir línea» en la fila %1 %2 deja en ella «%3» y debajo «%4», no una fila vacía sobre %5")
                    .arg(QString::number(fila), d->Del(), w->CUERPOFA->TextMatrix(fila, C::Articulo).trimmed(),
                         w->CUERPOFA->TextMatrix(fila + 1, C::Articulo).trimmed(), bajaba));
        Escritorio::Cierra(w);
        return Resultado::Rechazado;
    }
    // The menu gone, the window is the user's again.
    QApplication::processEvents();
    w->activateWindow();
    QApplication::setActiveWindow(w);
    test::escribeCelda(*w, fila, C::Articulo, articulo);
    test::escribeCelda(*w, fila, C::Cantidad, QString::number(cantidad));
    const std::map<QString, QString> carteras =
        tipo == QLatin1String("FACT") ? CarterasDeRecibos(tipo, numero) : std::map<QString, QString>{};
    c.usuario.Responde(QStringLiteral("sin CIF"), ui::vbYes);
    c.usuario.Responde(QStringLiteral("falta una cuenta contable"), ui::vbNo);
    w->Command2->click();
    if (w->Doc().DocumentoCargado != 1 || w->Doc().Modificado) {
        c.Cuenta(QStringLiteral("no se graba"));
        Escritorio::Cierra(w);
        return Resultado::Rechazado;
    }
    DocumentoGrabado(c, tipo, SerieDe(tipo), numero);
    c.Cuenta(QStringLiteral("grabado, total %1").arg(w->cText69->text()));
    Escritorio::Cierra(w);
    // The record of where lines came from keeps a row for each line: the
    // one put in comes from nowhere.
    if (auto r = RegistroDeOrigenes().find({EjercicioAbierto(), tipo, SerieDe(tipo), numero}); r != RegistroDeOrigenes().end())
        r->second.insert(r->second.begin() + std::min<qsizetype>(fila - 1, qsizetype(r->second.size())), std::nullopt);
    if (tipo == QLatin1String("FACT"))
        RecibosEnSuCartera(c, carteras, CarterasDeRecibos(QStringLiteral("FACT"), numero));

    const Libro despues = LeeLibro();
    const DocumentoGuardado *g = despues.Busca(tipo, SerieDe(tipo), numero);
    QStringList debidas = lineasDe(antes);
    debidas.insert(std::min<qsizetype>(fila - 1, debidas.size()), QStringLiteral("%1 × %2").arg(Unidades(cantidad), articulo));
    const QStringList guardadas = g ? lineasDe(*g) : QStringList{};
    if (guardadas != debidas)
        c.Falla(QStringLiteral("linea-anadida"),
                QStringLiteral("%1 guarda las líneas %2; con la añadida en la fila %3 son %4")
                    .arg(Mayuscula(antes.Nombre()), guardadas.isEmpty() ? QStringLiteral("(ninguna)") : guardadas.join(QStringLiteral(", ")),
                         QString::number(fila), debidas.join(QStringLiteral(", "))));
    // The old lines, each to the number it has now (the one put in aside):
    // a rate typed into a line goes with it.
    if (g && g->lineas.size() == antes.lineas.size() + 1) {
        DocumentoGuardado viejas = *g;
        viejas.lineas.erase(viejas.lineas.begin() + std::min<qsizetype>(fila - 1, qsizetype(antes.lineas.size())));
        if (const auto n = NumeracionNueva(antes, viejas, EjercicioAbierto(), std::nullopt))
            c.Lee(n->ventana, n->clave, n->textos);
    }
    AnotaTasasDadas(c.lecturas);
    return Resultado::Hecho;
}

} // namespace

void AnadeVentana(std::vector<Operacion> &ops)
{
    // Not a reading: building the entry makes the accounts it needs, as
    // posting it does, and queues the customer's for the outside books.
    ops.push_back({QStringLiteral("vista del asiento de una factura"), 1, vistaDelAsiento});
    ops.push_back({QStringLiteral("línea añadida con el menú de las líneas"), 1, lineaAnadida});
}

} // namespace torvex::secuencia
