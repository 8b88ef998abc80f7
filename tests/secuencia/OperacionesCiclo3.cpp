// The sales cycle with steps the office does not use: in the cycle's window
// (Ventas → Ciclo de Ventas) the orders' step unticked, now and then the
// notes' too, the window closed and opened again (the settings are stored
// and read back), then a quotation of the pending list carried straight to
// the first kind still in use. The check knows what it unticked, so what the
// stored settings, the frame, the list's menu and the window's account must
// say, and it holds the document made against the quotation as it stood.
// The steps are ticked again at the end, as the office found them.

#include "secuencia/Comisiones.h"
#include "secuencia/Documentos.h"
#include "secuencia/EmpresaSecuencia.h"
#include "secuencia/EnElCiclo.h"
#include "secuencia/Escritorio.h"
#include "secuencia/Lectura.h"
#include "secuencia/Operaciones.h"

#include "data/companias/Ciclos.h"
#include "data/empresa/BarraPrincipal.h"
#include "documents/ciclo/SeleccionCiclo.h"
#include "documents/ciclo/ventana/CICLOVEN.h"
#include "platform/core/Sesion.h"
#include "platform/report/DialogoInforme.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/CommandBarBand.h"
#include "platform/ui/CommandBarTool.h"
#include "platform/ui/grid/FlexGrid.h"
#include "support/VentanasDePrueba.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QToolButton>

#include <algorithm>

namespace torvex::secuencia {

namespace {

using documents::CICLOVEN;

// Failures found here are all filed under this one rule name; Cuenta only notes what happened and
// is no failure.
const QString kRegla = QStringLiteral("ciclo-pasos-sin-usar");

// Numbers are held as double. Going through qint64 prints them whole, where QString::number on the
// double itself would turn 1234567 into "1.23457e+06".
QString numero(double n) { return QString::number(qint64(n)); }

// Brings a box to the wanted state with a real mouse click, so the window's own handlers run as
// they would for the user. A box already in that state is not touched, which lets restituye call
// this without knowing what was unticked.
void ponCasilla(QCheckBox *b, bool marcada)
{
    // The click lands near the left edge at half height, on the box itself: a QCheckBox wider than
    // its text does not react to a click on the empty part, where the centre may fall.
    if (b->isChecked() != marcada)
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(4, b->height() / 2));
}

// Opens the cycle's window through its menu entry and returns it, or null when no such window is
// visible, so callers must test the result. A window that shows but does not become active is only
// noted, and is still returned.
CICLOVEN *abre(Contexto &c)
{
    c.escritorio.Recoge();
    c.escritorio.Menu("M4010");
    CICLOVEN *w = test::VentanaVisible<CICLOVEN>("CICLOVEN");
    if (w) {
        QApplication::setActiveWindow(w);
        if (!QTest::qWaitForWindowActive(w))
            c.Cuenta(QStringLiteral("la ventana del ciclo no se activa"));
    }
    return w;
}

// Closed by the picture of its title bar, as the office leaves it.
void cierraPorSuBoton(Contexto &c, CICLOVEN *w)
{
    if (auto *salir = w->findChild<QLabel *>(QStringLiteral("Picture10")))
        QTest::mouseClick(salir, Qt::LeftButton, {}, QPoint(2, 2));
    c.escritorio.Recoge();
}

// The stored use of the four kinds against what the check left ticked.
void usoGuardado(Contexto &c, const bool (&usa)[4], const QString &cuando)
{
    // Read afresh from the stored settings, not from the window, so this proves what was saved.
    // With no stored row there is one failure and nothing more to compare.
    const std::optional<data::FilaCiclos> a = data::LeeFilaCiclos();
    if (!a) {
        c.Falla(kRegla, QStringLiteral("%1, los ajustes del ciclo no están guardados").arg(cuando));
        return;
    }
    const char *const nombres[4] = {"presupuestos", "pedidos", "albaranes", "facturas"};
    for (int i = 0; i < 4; ++i) {
        // The stored use is text: "1" for in use, "0" for out of use. Blanks around it are
        // forgiven, but an empty value fails in either case.
        const QString esperado = usa[i] ? QStringLiteral("1") : QStringLiteral("0");
        if (a->uso[i].trimmed() != esperado)
            c.Falla(kRegla, QStringLiteral("%1, el uso de %2 queda guardado «%3», no %4")
                                .arg(cuando, QString::fromLatin1(nombres[i]), a->uso[i], esperado));
    }
}

// The main menu's entries of the kinds, as the window closed left them: a
// kind out of use cannot be typed from the Ventas menu.
void menuComoUsado(Contexto &c, const bool (&usa)[4], const QString &cuando)
{
    // Keys and names run in parallel with the first three places of usa. The fourth, invoices, has
    // no entry checked here.
    const char *const claves[3] = {"M4020", "M4030", "M4040"};
    const char *const nombres[3] = {"Presupuestos", "Pedidos", "Albaranes"};
    ui::CommandBar *barra = data::BarraPrincipal();
    // A missing bar or band leaves t null on each turn, so it is reported as three missing entries
    // instead of crashing.
    ui::CommandBarBand *banda = barra ? barra->Bands(QStringLiteral("MENUVENTAS")) : nullptr;
    for (int i = 0; i < 3; ++i) {
        ui::CommandBarTool *t = banda ? banda->Tool(QString::fromLatin1(claves[i])) : nullptr;
        if (!t)
            c.Falla(kRegla, QStringLiteral("%1, el menú Ventas no tiene la entrada de %2").arg(cuando, QString::fromLatin1(nombres[i])));
        else if (t->Enabled() != usa[i])
            c.Falla(kRegla, QStringLiteral("%1, la entrada de %2 del menú Ventas está %3")
                                .arg(cuando, QString::fromLatin1(nombres[i]),
                                     usa[i] ? QStringLiteral("apagada") : QStringLiteral("encendida")));
    }
}

// The frame as the settings say: a step not in use shows no button.
void marcoComoUsado(Contexto &c, const CICLOVEN &w, const bool (&usa)[4], const QString &cuando)
{
    const char *const nombres[4] = {"Presupuestos", "Pedidos", "Albaranes", "Facturas"};
    for (int i = 0; i < 4; ++i) {
        // The window counts its boxes and step buttons from 1 while usa counts from 0, so orders
        // are usa[1] but Check(2) and BotonPaso(2).
        if (w.Check(i + 1)->isChecked() != usa[i])
            c.Falla(kRegla, QStringLiteral("%1, la casilla de %2 está %3")
                                .arg(cuando, QString::fromLatin1(nombres[i]),
                                     usa[i] ? QStringLiteral("sin marcar") : QStringLiteral("marcada")));
        // Equal values are the mismatch here: in use and hidden, or out of use and not hidden.
        // isHidden tells whether the button itself was hidden, whatever the state of its parents.
        if (w.BotonPaso(i + 1)->isHidden() == usa[i])
            c.Falla(kRegla, QStringLiteral("%1, el paso de %2 %3 su botón")
                                .arg(cuando, QString::fromLatin1(nombres[i]),
                                     usa[i] ? QStringLiteral("no muestra") : QStringLiteral("sigue mostrando")));
    }
}

// Returns Nada when there is nothing to try, Rechazado when a window, a list row, a menu entry or
// the document itself fails to appear, and Hecho once at least one document was made. Hecho does
// not mean all was right: wrong contents are reported through Falla and the result stays Hecho.
Resultado sinUsar(Contexto &c)
{
    const QString serie = c.escritorio.Serie().toUpper();
    // The books before anything is done. Both the search for new documents and the line by line
    // comparison lean on it, and pendientes keeps pointers into its lines, so it must outlive them
    // and stay unchanged.
    const Libro previo = LeeLibro();
    // Quotations with lines not carried on yet, by number.
    std::map<double, std::vector<const LineaGuardada *>> pendientes;
    for (const DocumentoGuardado &d : previo.documentos) {
        if (d.tipo != QLatin1String("PRES") || d.serie != serie)
            continue;
        // A line with docuVa 0 has gone nowhere yet. The map gains an entry only on such a line,
        // so a quotation wholly carried on is absent, and one with two of its five lines carried
        // keeps the other three.
        for (const LineaGuardada &l : d.lineas)
            if (l.docuVa == 0)
                pendientes[d.numero].push_back(&l);
    }
    if (pendientes.empty())
        return Resultado::Nada;
    // A run outside the open year makes nothing, whatever the settings.
    if (sesion().EjercicioActivo.trimmed().toInt() != c.dia.year())
        return Resultado::Nada;

    const bool sinAlbaranes = c.Moneda(QStringLiteral("sin albaranes tampoco"), 50);
    // The destination is the first kind after quotations still in use: without orders it is the
    // delivery note, and without notes either it is the invoice.
    const QString destino = sinAlbaranes ? QStringLiteral("FACT") : QStringLiteral("ALBA");
    const bool usa[4] = {true, false, !sinAlbaranes, true};
    const bool todos[4] = {true, true, true, true};

    CICLOVEN *w = abre(c);
    if (!w) {
        c.Falla(kRegla, QStringLiteral("Ventas → Ciclo de Ventas no abre su ventana"));
        return Resultado::Rechazado;
    }
    // Another step left a kind out of use: the cycle is not as this one starts it.
    for (int i = 1; i <= 4; ++i)
        if (!w->Check(i)->isChecked()) {
            c.Cuenta(QStringLiteral("el ciclo ya tiene pasos sin usar"));
            c.escritorio.Recoge();
            return Resultado::Nada;
        }
    // All four boxes were just seen ticked, so these clicks leave exactly what usa says, and
    // ticking them again later gives back the state found.
    ponCasilla(w->Check(2), false);
    if (sinAlbaranes)
        ponCasilla(w->Check(3), false);
    c.Cuenta(QStringLiteral("desmarca %1").arg(sinAlbaranes ? QStringLiteral("pedidos y albaranes")
                                                             : QStringLiteral("pedidos")));
    marcoComoUsado(c, *w, usa, QStringLiteral("Desmarcados los pasos"));
    cierraPorSuBoton(c, w);
    usoGuardado(c, usa, QStringLiteral("Cerrada la ventana"));
    menuComoUsado(c, usa, QStringLiteral("Cerrada la ventana"));

    // The first window was closed, so w is replaced before it is used again. The second check of
    // the frame then shows that the choice survived the closing.
    w = abre(c);
    if (!w) {
        c.Falla(kRegla, QStringLiteral("Ventas → Ciclo de Ventas no abre su ventana la segunda vez"));
        return Resultado::Rechazado;
    }
    marcoComoUsado(c, *w, usa, QStringLiteral("Abierta de nuevo la ventana"));
    // Whatever happens next, the office's cycle is left whole.
    const auto restituye = [&] {
        if (CICLOVEN *v = test::VentanaVisible<CICLOVEN>("CICLOVEN")) {
            ponCasilla(v->Check(2), true);
            ponCasilla(v->Check(3), true);
            cierraPorSuBoton(c, v);
        }
        c.escritorio.Recoge();
        usoGuardado(c, todos, QStringLiteral("Marcados de nuevo los pasos"));
        menuComoUsado(c, todos, QStringLiteral("Marcados de nuevo los pasos"));
    };

    QTest::mouseClick(w->BotonPaso(1), Qt::LeftButton);
    QTest::mouseClick(w->Label6(1), Qt::LeftButton);
    // The print box must name the kind that will really be made: with only orders out, "Imprimir
    // Albaranes generados."; with notes out too, "Imprimir Facturas generados."
    const QString aviso = QStringLiteral("Imprimir %1 generados.")
                              .arg(sinAlbaranes ? QStringLiteral("Facturas") : QStringLiteral("Albaranes"));
    if (w->Check(6)->text() != aviso)
        c.Falla(kRegla, QStringLiteral("Sin pedidos%1, la lista de presupuestos ofrece «%2», no «%3»")
                            .arg(sinAlbaranes ? QStringLiteral(" ni albaranes") : QString(), w->Check(6)->text(), aviso));

    ui::FlexGrid &g = *w->SELEDOCU();
    // Only document rows are kept, and row 0 is skipped. Column 0 holds the quotation's number as
    // text, turned into a double to match the keys of pendientes.
    std::vector<std::pair<double, int>> filas; // quotation, its row
    for (int f = 1; f < g.Rows(); ++f)
        if (w->TipoDeFila(f) == CICLOVEN::Fila::Documento)
            filas.emplace_back(g.TextMatrix(f, 0).trimmed().toDouble(), f);
    std::vector<double> numeros;
    for (const auto &[n, f] : filas)
        if (pendientes.count(n))
            numeros.push_back(n);
    // The books do hold pending quotations at this point, so a list showing none of them is a
    // failure and not a lack of work.
    if (numeros.empty()) {
        c.Falla(kRegla, QStringLiteral("La lista de presupuestos no muestra ninguno de los %1 con líneas por llevar")
                            .arg(pendientes.size()));
        restituye();
        return Resultado::Rechazado;
    }
    // The choice comes from numbers that are both on the list and in pendientes, so a row is
    // certain to be found below and pendientes.at cannot throw.
    const double elegido = c.Uno(QStringLiteral("presupuesto"), numeros);
    int fila = 0;
    for (const auto &[n, f] : filas)
        if (n == elegido)
            fila = f;
    g.setFocus();
    g.Select(fila, 0);
    if (QAction *a = DelMenuDelCiclo(*w, fila, QStringLiteral("Documento")))
        a->trigger();
    // A kind out of use is never offered.
    if (DelMenuDelCiclo(*w, fila, QStringLiteral("Pedido")))
        c.Falla(kRegla, QStringLiteral("Sin pedidos en el ciclo, el menú de la lista ofrece «Pedido»"));
    if (sinAlbaranes && DelMenuDelCiclo(*w, fila, QStringLiteral("Albarán")))
        c.Falla(kRegla, QStringLiteral("Sin albaranes en el ciclo, el menú de la lista ofrece «Albarán»"));
    // The print box is cleared and the report dialog given a handler that does nothing before the
    // entry is triggered, since the making happens inside that trigger.
    ponCasilla(w->Check(6), false);
    report::FijaDialogoInforme([](QWidget *) {});
    QAction *hace =
        DelMenuDelCiclo(*w, fila, destino == QLatin1String("FACT") ? QStringLiteral("Factura") : QStringLiteral("Albarán"));
    if (!hace) {
        c.Falla(kRegla, QStringLiteral("El menú de la lista no ofrece hacer %1 del presupuesto %2")
                            .arg(destino, numero(elegido)));
        restituye();
        return Resultado::Rechazado;
    }
    c.DebeHacerse(QStringLiteral("un presupuesto con líneas pendientes en el ejercicio del día"));
    // Counted just before the trigger so that only the messages it raises are kept: with 7 seen
    // before and 9 after, dichos holds the last two. They are taken before restituye, whose own
    // messages must not mix in.
    const qsizetype vistos = c.usuario.Vistos().size();
    hace->trigger();
    const QStringList dichos = c.usuario.Vistos().mid(vistos);
    // Restored before the result is judged, so the early returns below cannot leave steps
    // unticked.
    restituye();

    const Libro libro = LeeLibro();
    std::vector<double> hechos;
    // New documents are found by difference: right kind and series, present now and absent from
    // previo. The window's own account plays no part, and is held against this result later.
    for (const DocumentoGuardado &d : libro.documentos)
        if (d.tipo == destino && d.serie == serie && !previo.Busca(destino, serie, d.numero))
            hechos.push_back(d.numero);
    std::sort(hechos.begin(), hechos.end());
    // The selection is rebuilt from the lines pending beforehand, not read from the window, so the
    // batch is registered as it should have been.
    documents::SeleccionCiclo s;
    s.tipo = QStringLiteral("PRES");
    s.serie = serie;
    documents::DocumentoMarcado m{elegido, {}, {}};
    for (const LineaGuardada *l : pendientes.at(elegido))
        m.lineas.push_back(l->linea);
    s.documentos.push_back(m);
    // Done before the count is checked, so whatever was made is registered even when it is none or
    // several.
    RegistraTanda(previo, s, destino, hechos);
    if (destino == QLatin1String("ALBA")) {
        for (double n : hechos)
            FilasCopiadas().insert({EjercicioAbierto(), destino, serie, n});
        TasasDeLasCopias(destino, serie, hechos);
    }
    QStringList hechosDichos;
    for (double n : hechos)
        hechosDichos << numero(n);
    c.Cuenta(QStringLiteral("presupuesto %1 hacia %2; hechos %3").arg(numero(elegido), destino, hechosDichos.join(u',')));
    // One quotation must give one document. None returns Rechazado; two or more still return
    // Hecho, because the books did change, but the comparisons below are skipped.
    if (hechos.size() != 1) {
        c.Falla(kRegla, QStringLiteral("Del presupuesto %1 marcado el ciclo hace %2 documentos de %3, no uno")
                            .arg(numero(elegido), QString::number(hechos.size()), destino));
        return hechos.empty() ? Resultado::Rechazado : Resultado::Hecho;
    }
    const double n = hechos.front();
    const QString resumen = QStringLiteral("Se ha generado %1 número %2 de la serie %3.")
                                .arg(destino == QLatin1String("FACT") ? QStringLiteral("la factura")
                                                                      : QStringLiteral("el albarán"),
                                     numero(n), serie);
    // The message must begin with the summary between « and », for instance «Se ha generado el
    // albarán número 57 de la serie A.», and may go on after it.
    if (!std::any_of(dichos.begin(), dichos.end(), [&](const QString &t) { return t.startsWith(u'«' + resumen + u'»'); }))
        c.Falla(kRegla, QStringLiteral("Hecho el presupuesto %1, la ventana no dice «%2»: %3")
                            .arg(numero(elegido), resumen, dichos.join(QStringLiteral(" | "))));

    // The document made is the quotation's: customer, terms, each pending line whole.
    const DocumentoGuardado *p = previo.Busca(QStringLiteral("PRES"), serie, elegido);
    const DocumentoGuardado *d = libro.Busca(destino, serie, n);
    if (!p || !d)
        return Resultado::Hecho;
    if (d->fecha != c.dia)
        c.Falla(kRegla, QStringLiteral("%1 lleva la fecha %2, no la del día").arg(Mayuscula(d->Nombre()), d->fechaTexto));
    // Discounts are compared through Centimos, not as raw doubles, and the terms without
    // surrounding blanks.
    if (d->tercero != p->tercero || d->forma.trimmed() != p->forma.trimmed() || Centimos(d->dto) != Centimos(p->dto))
        c.Falla(kRegla, QStringLiteral("%1 es del cliente %2, forma %3, descuento %4; el presupuesto %5: %6, %7, %8")
                            .arg(Mayuscula(d->Nombre()), d->tercero, d->forma, QString::number(d->dto), numero(elegido),
                                 p->tercero, p->forma)
                            .arg(p->dto));
    const std::vector<const LineaGuardada *> &ls = pendientes.at(elegido);
    if (d->lineas.size() != ls.size())
        c.Falla(kRegla, QStringLiteral("%1 tiene %2 líneas; el presupuesto %3 tenía %4 por llevar")
                            .arg(Mayuscula(d->Nombre()), QString::number(d->lineas.size()), numero(elegido),
                                 QString::number(ls.size())));
    // Lines are paired by position, so the document must keep the quotation's order. The shorter
    // length bounds the loop, as a wrong count has been reported but does not stop the check.
    for (size_t i = 0; i < std::min(ls.size(), d->lineas.size()); ++i) {
        const LineaGuardada &a = *ls[i], &b = d->lineas[i];
        // Quantity and price are multiplied by 100 before Centimos, which compares them two
        // decimals finer than the discounts.
        if (a.articulo != b.articulo || Centimos(a.cantidad * 100) != Centimos(b.cantidad * 100) ||
            Centimos(a.precio * 100) != Centimos(b.precio * 100) || Centimos(a.descuento) != Centimos(b.descuento) ||
            Centimos(a.descuento2) != Centimos(b.descuento2))
            c.Falla(kRegla, QStringLiteral("La fila %1 %2 lleva %3 × %4 a %5 (dto %6); el presupuesto %7 decía %8 × %9 a %10 (dto %11)")
                                .arg(QString::number(i + 1), d->Del(), b.articulo, QString::number(b.cantidad),
                                     QString::number(b.precio), QString::number(b.descuento), numero(elegido), a.articulo,
                                     QString::number(a.cantidad))
                                .arg(a.precio)
                                .arg(a.descuento));
    }
    // The quotation's lines are carried, into that document.
    if (const DocumentoGuardado *q = libro.Busca(QStringLiteral("PRES"), serie, elegido))
        for (const LineaGuardada &l : q->lineas)
            for (const LineaGuardada *x : ls)
                if (x->linea == l.linea && l.docuVa != n)
                    c.Falla(kRegla, QStringLiteral("La línea %1 del presupuesto %2 queda llevada a «%3», no a %4")
                                        .arg(QString::number(l.linea), numero(elegido), numero(l.docuVa), numero(n)));
    return Resultado::Hecho;
}

} // namespace

void AnadeCiclo3(std::vector<Operacion> &ops)
{
    ops.push_back({QStringLiteral("ciclo con pasos sin usar: presupuestos"), 1, sinUsar});
}

} // namespace torvex::secuencia
