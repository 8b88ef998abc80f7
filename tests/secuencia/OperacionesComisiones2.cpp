// A representative's own rate on one article, typed in its card (the fixed
// rate's mark taken off to reach the «Por Artículos» tab, and now and then
// put back), or a rate taken out; then an invoice to one of its customers
// typed in the documents' window, the rate each line takes read from the
// commission column. And an invoice given the representative in its header
// over one of its lines. Each saved invoice's commission strip (the «%»
// button) is read against the check's own figures; the rows the save
// writes and what a settlement pays are the books' rules' to work out.

#include "secuencia/Operaciones.h"

#include "data/maestros/Representantes.h"
#include "documents/VentanaDePrueba.h"
#include "documents/ventana/IMFAC.h"
#include "masters/representantes/Representantes.h"
#include "platform/core/Sesion.h"
#include "platform/ui/SideBar.h"
#include "platform/ui/grid/FlexGrid.h"
#include "secuencia/Comisiones.h"
#include "secuencia/Documentos.h"
#include "secuencia/EmpresaSecuencia.h"
#include "secuencia/Escritorio.h"
#include "secuencia/Lectura.h"
#include "support/VentanasDePrueba.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <cmath>
#include <functional>
#include <map>

namespace torvex::secuencia {

namespace {

using C = documents::ColumnasLinea;

const QString kRepresentante = QStringLiteral("0001");

// The representative's card as stored: its rates by article, the fixed
// rate and its mark.
struct Ficha {
    std::map<QString, double> articulos;
    double fija = 0;
    bool marcada = false;
};

Ficha fichaGuardada()
{
    Ficha f;
    Filas(data::BaseRepresentantes,
          QStringLiteral("SELECT REPRENARTIARTI, REPRENARTIDESCUEN FROM REPRENARTICLI WHERE REPRENARTICODIGO = ?"),
          [&](dao::Recordset &r) { f.articulos[Texto(r.value(0)).trimmed()] = Numero(r.value(1)); }, {kRepresentante});
    Filas(data::BaseRepresentantes, QStringLiteral("SELECT REPPORFIJA, REPCOMIFIJA FROM REPTABLA WHERE REPCODIGO = ?"),
          [&](dao::Recordset &r) {
              f.fija = Numero(r.value(0));
              f.marcada = Texto(r.value(1)).trimmed() == QLatin1String("1");
          },
          {kRepresentante});
    return f;
}

QString describe(const Ficha &f)
{
    QStringList v;
    for (const auto &[a, t] : f.articulos)
        v << QStringLiteral("%1 al %2 %").arg(a, QString::number(t));
    return QStringLiteral("fija %1 % %2; por artículos: %3")
        .arg(QString::number(f.fija), f.marcada ? QStringLiteral("marcada") : QStringLiteral("sin marcar"),
             v.isEmpty() ? QStringLiteral("ninguno") : v.join(QStringLiteral(", ")));
}

// A rate as a cell or box shows it ("7,5", "1.234,00").
double cifra(QString t) { return t.trimmed().remove(u'.').replace(u',', u'.').toDouble(); }

void marca(QCheckBox *caja, bool on)
{
    if (caja->isChecked() == on)
        return;
    caja->setFocus();
    QTest::keyClick(caja, Qt::Key_Space);
}

void enCelda(ui::FlexGrid *g, int fila, int col, const QString &texto)
{
    g->setFocus();
    g->Select(fila, col);
    test::teclea(texto);
    test::pulsa(Qt::Key_Return);
}

// Archivo → Representantes: the representative read by its code, its
// fixed rate's mark taken off, on «Por Artículos» the article's line given
// `tasa` (a line of its own when it has none) or, with no rate, taken out
// with the line's menu; the mark put back when `fija`, saved with Alt+G.
// False when the window did not show.
bool enLaFicha(Contexto &c, const QString &articulo, std::optional<int> tasa, bool fija)
{
    bool visto = false;
    test::CuandoAparezca<masters::Representantes>("Representantes", [&](masters::Representantes *w) {
        visto = true;
        auto *codigo = w->findChild<QLineEdit *>(QStringLiteral("Text1"));
        codigo->setFocus();
        codigo->selectAll();
        QTest::keyClicks(codigo, kRepresentante);
        QTest::keyClick(codigo, Qt::Key_Tab);
        marca(w->Check1(), false);
        QTabWidget *pestanas = w->SSTab1();
        for (int i = 0; i < pestanas->count(); ++i)
            if (pestanas->tabText(i) == QStringLiteral("Por Artículos")) {
                QTest::mouseClick(pestanas->tabBar(), Qt::LeftButton, {}, pestanas->tabBar()->tabRect(i).center());
                // Its tab may lie past the bar's visible end: the bar's arrows take the user there.
                if (pestanas->currentIndex() != i)
                    pestanas->setCurrentIndex(i);
            }
        ui::FlexGrid *g = w->vsFlexGrid1();
        int fila = 0;
        for (int f = 1; f < g->Rows() && !fila; ++f)
            if (g->TextMatrix(f, 0).trimmed() == articulo)
                fila = f;
        if (tasa) {
            for (int f = 1; f < g->Rows() && !fila; ++f)
                if (g->TextMatrix(f, 0).trimmed().isEmpty())
                    fila = f;
            if (!fila) {
                fila = g->Rows() - 1;
                enCelda(g, fila, 2, g->TextMatrix(fila, 2)); // the last rate done grows a line
                fila = g->Rows() - 1;
            }
            enCelda(g, fila, 0, articulo);
            enCelda(g, fila, 2, QString::number(*tasa));
        } else if (fila) {
            g->setFocus();
            g->Select(fila, 1);
            // The line's menu pops up without waiting: its entry chosen while it shows.
            emit g->MouseUp(Qt::RightButton, {}, QPoint(5, 5));
            if (auto *m = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
                QAction *elegida = nullptr;
                for (QAction *a : m->actions())
                    if (a->text() == QLatin1String("Eliminar"))
                        elegida = a;
                m->close();
                if (elegida)
                    elegida->trigger();
            }
        }
        if (fija)
            marca(w->Check1(), true);
        QTest::keyClick(w, Qt::Key_G, Qt::AltModifier);
        w->close();
    });
    c.escritorio.Recoge();
    c.escritorio.Menu("M1016");
    c.escritorio.Recoge();
    return visto;
}

// The representative's «%» button and its strip as read: "rate|amount" a
// row of a line, then the total.
QStringList tiraVista(documents::IMFAC *w)
{
    w->Picture12->click();
    QStringList v;
    const ui::FlexGrid *g = w->vsFlexGrid2;
    for (int f = 1; f < g->Rows(); ++f) {
        const QString que = g->TextMatrix(f, 0).trimmed();
        if (que.isEmpty())
            continue;
        if (que == QLatin1String("Total Comisiones"))
            v << Euros(CentimosLeidos(g->TextDisplay(f, 2)));
        else
            v << QStringLiteral("%1|%2").arg(g->TextMatrix(f, 1).trimmed(), Euros(CentimosLeidos(g->TextDisplay(f, 2))));
    }
    return v;
}

// Grabar in the side bar; true when the window holds the document stored.
bool graba(Contexto &c, documents::IMFAC *w)
{
    c.usuario.Responde(QStringLiteral("sin CIF"), ui::vbYes);
    c.usuario.Responde(QStringLiteral("falta una cuenta contable"), ui::vbNo);
    w->SSListBar1->ClickItem(w->SSListBar1->FindItem(QStringLiteral("GRABAR")));
    return w->Doc().DocumentoCargado == 1 && !w->Doc().Modificado;
}

// The strip read once the invoice is saved, against the check's own
// figures for the stored invoice; the window closed.
void tiraCuadra(Contexto &c, documents::IMFAC *w, double numero)
{
    const QStringList tira = tiraVista(w);
    Escritorio::Cierra(w);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QString serie = SerieDe(QStringLiteral("FACT"));
    const Libro libro = LeeLibro();
    if (const DocumentoGuardado *d = libro.Busca(QStringLiteral("FACT"), serie, numero)) {
        const QStringList debida = TiraDeComisiones(libro, *d);
        c.Cuenta(QStringLiteral("comisiones: %1").arg(tira.join(QStringLiteral("; "))));
        if (tira != debida)
            c.Falla(QStringLiteral("tira-de-comisiones"),
                    QStringLiteral("La factura %1 muestra en sus comisiones «%2» y sus líneas dan «%3»")
                        .arg(QString::number(qint64(numero)), tira.join(QStringLiteral("; ")),
                             debida.join(QStringLiteral("; "))));
    }
}

// The invoice saved and its strip read (tiraCuadra); `alGrabar` first
// tells the check what the save gave its lines, by its series and number.
// Refused when it does not save.
Resultado grabada(Contexto &c, documents::IMFAC *w,
                  const std::function<void(const QString &serie, double numero)> &alGrabar = {})
{
    if (!graba(c, w)) {
        c.Cuenta(QStringLiteral("no se graba"));
        Escritorio::Cierra(w);
        return Resultado::Rechazado;
    }
    const double numero = w->cText61->text().toDouble();
    c.Cuenta(QStringLiteral("grabada con el nº %1, total %2").arg(QString::number(qint64(numero)), w->cText69->text()));
    const QString serie = SerieDe(QStringLiteral("FACT"));
    if (alGrabar)
        alGrabar(serie, numero);
    DocumentoGrabado(c, QStringLiteral("FACT"), serie, numero);
    FormasTecleadas().erase(ClaveDeRegistro{EjercicioAbierto(), QStringLiteral("FACT"), serie, numero});
    tiraCuadra(c, w, numero);
    return Resultado::Hecho;
}

// The representative's rate on an article typed in (or taken out of) its
// card: the card must store just that change. Then an invoice of the
// article (and now and then another) to a customer of the representative:
// each line must take the rate the rules give it, the article's own over
// the fixed one.
Resultado tasaPorArticulo(Contexto &c)
{
    if (c.dia.year() != sesion().EjercicioActivo.trimmed().toInt() || !Abierta(data::BaseRepresentantes))
        return Resultado::Nada;
    const Ficha antes = fichaGuardada();
    const QStringList &articulos = Maestros::Articulos();
    const QString articulo = c.Uno(QStringLiteral("artículo"), articulos);
    const bool tenia = antes.articulos.count(articulo) > 0;
    const bool quita = tenia && c.Moneda(QStringLiteral("quita su comisión"), 30);
    const std::optional<int> tasa =
        quita ? std::nullopt : std::optional<int>(c.Entre(QStringLiteral("comisión del artículo"), 0, 12));
    const bool fija = c.Moneda(QStringLiteral("vuelve a marcar la fija"), 50);
    c.Cuenta(quita ? QStringLiteral("el representante %1 deja de tener comisión propia en %2").arg(kRepresentante, articulo)
                   : QStringLiteral("el representante %1 pasa al %2 % en %3").arg(kRepresentante).arg(*tasa).arg(articulo));
    c.DebeHacerse(QStringLiteral("el representante %1 existe").arg(kRepresentante));
    if (!enLaFicha(c, articulo, tasa, fija))
        return Resultado::Rechazado;
    c.Camino(quita ? QStringLiteral("comisión por artículo del representante quitada")
                   : QStringLiteral("comisión por artículo del representante tecleada"));
    if (fija)
        c.Camino(QStringLiteral("comisión por artículo con la fija marcada"));

    Ficha debida = antes;
    if (tasa)
        debida.articulos[articulo] = *tasa;
    else
        debida.articulos.erase(articulo);
    debida.marcada = fija;
    const Ficha guardada = fichaGuardada();
    if (describe(guardada) != describe(debida)) {
        c.Falla(QStringLiteral("reglas-del-representante"),
                QStringLiteral("La ficha de %1 guarda %2; se tecleó %3").arg(kRepresentante, describe(guardada),
                                                                             describe(debida)));
        return Resultado::Rechazado;
    }

    // The customers whose card names the representative.
    const QString cliente = c.Uno(QStringLiteral("cliente"), {QStringLiteral("0000000043"), QStringLiteral("0000000045")});
    std::vector<std::pair<QString, int>> lineas{{articulo, c.Entre(QStringLiteral("cantidad"), 1, 9)}};
    if (c.Moneda(QStringLiteral("otra línea"), 50))
        lineas.push_back({c.Uno(QStringLiteral("otro artículo"), articulos), c.Entre(QStringLiteral("cantidad"), 1, 9)});
    documents::IMFAC *w = c.escritorio.Documento(QStringLiteral("FACT"));
    if (!w)
        return Resultado::Nada;
    QStringList tecleado;
    for (const auto &[a, n] : lineas)
        tecleado << QStringLiteral("%1 × %2").arg(QString::number(n), a);
    c.Cuenta(QStringLiteral("factura de %1: %2").arg(cliente, tecleado.join(QStringLiteral(", "))));
    w->cText72->setFocus();
    w->cText72->clear();
    test::teclea(cliente);
    test::pulsa(Qt::Key_Return);
    if (w->cText7->text().trimmed() != kRepresentante)
        c.Falla(QStringLiteral("tasa-de-la-linea"), QStringLiteral("La factura de %1 lleva el representante «%2» y su ficha da %3")
                                                       .arg(cliente, w->cText7->text().trimmed(), kRepresentante));
    QStringList mal;
    for (size_t i = 0; i < lineas.size(); ++i) {
        const int fila = int(i) + 1;
        test::escribeCelda(*w, fila, C::Articulo, lineas[i].first);
        test::escribeCelda(*w, fila, C::Cantidad, QString::number(lineas[i].second));
        c.Lee(QStringLiteral("Precio de línea"), cliente + u'|' + lineas[i].first, {w->CUERPOFA->TextMatrix(fila, C::Precio)});
        // The article's own rate as typed, else the rules the card keeps.
        const auto propia = debida.articulos.find(lineas[i].first);
        const double esperada = propia != debida.articulos.end()
                                    ? propia->second
                                    : TasaDeReglas(kRepresentante, lineas[i].first, cliente).value_or(0);
        const QString vista = w->CUERPOFA->TextMatrix(fila, C::Comision);
        if (std::abs(cifra(vista) - esperada) > 1e-9)
            mal << QStringLiteral("la línea %1 (%2) toma «%3» y le toca el %4 %")
                       .arg(QString::number(fila), lineas[i].first, vista.trimmed(), QString::number(esperada));
    }
    if (!mal.isEmpty())
        c.Falla(QStringLiteral("tasa-de-la-linea"),
                QStringLiteral("Factura de %1 (%2): %3").arg(cliente, describe(debida), mal.join(QStringLiteral("; "))));
    return grabada(c, w);
}

// An invoice to the customer with no representative, its lines typed, then
// one line clicked and the representative typed into the header: only that
// line, the grid's current one, takes the representative's rate, and its
// amount, worked out only when a line is priced, stays 0; the lines typed
// before keep none. The rates so given are the check's own record.
Resultado representanteEnLaCabecera(Contexto &c)
{
    if (c.dia.year() != sesion().EjercicioActivo.trimmed().toInt() || !Abierta(data::BaseRepresentantes))
        return Resultado::Nada;
    const QString cliente = QStringLiteral("0000000044");
    const QStringList &articulos = Maestros::Articulos();
    std::vector<std::pair<QString, int>> lineas;
    const int n = c.Entre(QStringLiteral("líneas"), 1, 3);
    for (int i = 0; i < n; ++i)
        lineas.push_back({c.Uno(QStringLiteral("artículo"), articulos), c.Entre(QStringLiteral("cantidad"), 1, 9)});
    const int elegida = c.Entre(QStringLiteral("línea elegida"), 1, n);
    documents::IMFAC *w = c.escritorio.Documento(QStringLiteral("FACT"));
    if (!w)
        return Resultado::Nada;
    c.Camino(QStringLiteral("representante tecleado en la cabecera sobre una línea"));
    QStringList tecleado;
    for (const auto &[a, k] : lineas)
        tecleado << QStringLiteral("%1 × %2").arg(QString::number(k), a);
    c.Cuenta(QStringLiteral("factura de %1: %2; en la línea %3 se teclea el representante %4")
                 .arg(cliente, tecleado.join(QStringLiteral(", ")), QString::number(elegida), kRepresentante));
    w->cText72->setFocus();
    w->cText72->clear();
    test::teclea(cliente);
    test::pulsa(Qt::Key_Return);
    for (size_t i = 0; i < lineas.size(); ++i) {
        const int fila = int(i) + 1;
        test::escribeCelda(*w, fila, C::Articulo, lineas[i].first);
        test::escribeCelda(*w, fila, C::Cantidad, QString::number(lineas[i].second));
        c.Lee(QStringLiteral("Precio de línea"), cliente + u'|' + lineas[i].first, {w->CUERPOFA->TextMatrix(fila, C::Precio)});
    }
    w->CUERPOFA->setFocus();
    w->CUERPOFA->Select(elegida, C::Cantidad);
    w->cText7->setFocus();
    w->cText7->selectAll();
    test::teclea(kRepresentante);
    test::pulsa(Qt::Key_Tab);
    std::vector<double> tasas;
    QStringList mal;
    for (size_t i = 0; i < lineas.size(); ++i) {
        const int fila = int(i) + 1;
        tasas.push_back(fila == elegida ? TasaDeReglas(kRepresentante, lineas[i].first, cliente).value_or(0) : 0);
        const QString vista = w->CUERPOFA->TextMatrix(fila, C::Comision);
        if (std::abs(cifra(vista) - tasas.back()) > 1e-9)
            mal << QStringLiteral("la línea %1 (%2) toma «%3» y le toca el %4 %")
                       .arg(QString::number(fila), lineas[i].first, vista.trimmed(), QString::number(tasas.back()));
    }
    if (!mal.isEmpty())
        c.Falla(QStringLiteral("tasa-de-la-linea"), QStringLiteral("Factura de %1 con el representante tecleado en la línea %2: %3")
                                                       .arg(cliente, QString::number(elegida), mal.join(QStringLiteral("; "))));
    return grabada(c, w, [&](const QString &serie, double numero) {
        for (size_t i = 0; i < lineas.size(); ++i)
            c.Lee(QStringLiteral("Comisión tecleada"),
                  QStringLiteral("FACT|%1|%2|%3").arg(serie, QString::number(qint64(numero)), QString::number(i + 1)),
                  {EjercicioAbierto(), QString::number(tasas[i]), lineas[i].first, kRepresentante,
                   QStringLiteral("sin importe")});
        AnotaTasasDadas(c.lecturas);
    });
}

} // namespace

void AnadeComisiones2(std::vector<Operacion> &ops)
{
    ops.push_back({QStringLiteral("comisión del representante por artículo"), 1, tasaPorArticulo});
    ops.push_back({QStringLiteral("representante tecleado en la cabecera de una factura"), 1, representanteEnLaCabecera});
}

} // namespace torvex::secuencia
