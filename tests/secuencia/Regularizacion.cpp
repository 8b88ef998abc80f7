/*
 * Walks the stock regularisation wizard through its pages from a handler set up before the menu
 * entry is chosen, then judges success by the texts the user has seen since.
 */
#include "secuencia/Regularizacion.h"

#include "secuencia/Escritorio.h"
#include "support/VentanasDePrueba.h"
#include "tools/asistentes/AsistenteRegularizacionStocks.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>

namespace torvex::secuencia {

Regularizada RegularizaEnElAsistente(Contexto &c, const QString &desde, const QString &hasta, bool sobreFacturas)
{
    Regularizada r;
    // An empty `hasta` means a single article, typed in "A1"; otherwise both ends go in "A2" and
    // "A3".
    const bool rango = !hasta.isEmpty();
    // The handler holds this function's locals by reference, so it must run before the function
    // returns.
    test::CuandoAparezca<tools::AsistenteRegularizacionStocks>(
        "AsistenteRegularizacionStocks", [&](tools::AsistenteRegularizacionStocks *w) {
            w->cmdSiguiente()->click();
            if (auto *o = w->findChild<QRadioButton *>(rango ? "Option3" : "Option2"))
                o->click();
            if (rango) {
                QTest::keyClicks(w->findChild<QLineEdit *>("A2"), desde);
                QTest::keyClicks(w->findChild<QLineEdit *>("A3"), hasta);
            } else {
                QTest::keyClicks(w->findChild<QLineEdit *>("A1"), desde);
            }
            w->cmdSiguiente()->click();
            if (auto *o = w->findChild<QRadioButton *>(sobreFacturas ? "Option5" : "Option4"))
                o->click();
            w->cmdSiguiente()->click();
            if (auto *t = w->findChild<QTextEdit *>("txtResumenInformativo"))
                r.resumen = t->toPlainText();
            w->cmdSiguiente()->click(); // «Finalizar»
            // Noted before `reject()`, which hides the dialog and would make an unfinished run
            // look finished.
            r.acabado = !w->isVisible();
            if (w->isVisible())
                w->reject();
        });
    // With 3 texts already seen, `mid(3)` below skips them, so an earlier run's success message
    // can't count for this one.
    const qsizetype vistos = c.usuario.Vistos().size();
    c.escritorio.Recoge();
    c.escritorio.Menu("M10131");
    r.correcto = c.usuario.Vistos().mid(vistos).join(u'\n').contains(
        QStringLiteral("El proceso de regularización se realizó correctamente"));
    return r;
}

} // namespace torvex::secuencia
