/*
 * Walks the objects below a window and replaces the texts of the controls it recognises with
 * entries of a table keyed by number. TraduceFormulario picks a handler by the object's type, and
 * Traductor reads a number from the control, looks it up and hands the text found to a small
 * setter. Two parsers feed it: a strict one that needs the whole text to be a number, and a loose
 * one for buttons, group boxes and tips. Nothing is kept between calls, but where the number was
 * the visible text itself, the translation overwrites it.
 */
#include "programs/Produccion/IDIOMARES.h"

#include "platform/ui/SideBar.h"
#include "platform/ui/SideBarGroup.h"
#include "platform/ui/SideBarItem.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QTabBar>
#include <QToolBar>
#include <QTreeWidget>
#include <QVariant>

#include <functional>

#include <cmath>
#include <optional>

namespace torvex::produccion {

namespace {

// A number rounded to the nearest whole one (halves to the even one) that
// must fit 16 bits, as the design numbers are kept.
std::optional<int> entero16(double v)
{
    // Rounding comes before the range test: under the default rounding mode 2.5 gives 2 and 3.5
    // gives 4, 32767.4 still fits and 32767.5 becomes 32768 and is refused. Infinities and NaN
    // must go before the cast, which is undefined for them.
    const double r = std::nearbyint(v);
    if (!std::isfinite(r) || r < -32768 || r > 32767)
        return std::nullopt;
    return int(r);
}

// The whole text must read as a number.
std::optional<int> numeroEntero(const QString &texto)
{
    bool ok = false;
    // An empty text or "12 abc" fails here, while " 12 " and "1e2" pass, as 12 and 100.
    const double v = texto.trimmed().toDouble(&ok);
    return ok ? entero16(v) : std::nullopt;
}

// The leading number of a text, 0 when it begins with none.
int numeroInicial(const QString &texto)
{
    // "12 Guardar" yields 12 and "1e3" yields 1, since exponents are not matched. A number outside
    // 16 bits also ends as 0, which callers take as no number.
    static const QRegularExpression inicio(QStringLiteral("^\\s*([+-]?(?:\\d+(?:\\.\\d*)?|\\.\\d+))"));
    const QRegularExpressionMatch m = inicio.match(texto);
    return m.hasMatch() ? entero16(m.captured(1).toDouble()).value_or(0) : 0;
}

struct Traductor {
    const TablaCadenas &tabla;

    // Each text stands alone: a miss leaves it.
    template <typename Pon>
    void pon(std::optional<int> numero, Pon &&ponTexto) const
    {
        if (!numero)
            return;
        // Looking up by iterator tells a missing number from a stored empty text, which is still
        // put.
        const auto t = tabla.constFind(*numero);
        if (t != tabla.cend())
            ponTexto(*t);
    }
    void ponSiPositivo(int numero, const std::function<void(const QString &)> &ponTexto) const
    {
        if (numero > 0)
            pon(std::optional<int>(numero), ponTexto);
    }

    void barraLateral(ui::SideBar *b) const
    {
        // Only the current group is translated; the others keep their captions and items.
        if (ui::SideBarGroup *g = b->CurrentGroup()) {
            pon(numeroEntero(b->property("Tag").toString()), [g](const QString &t) { g->setCaption(t); });
            for (ui::SideBarItem *i : g->Items())
                pon(numeroEntero(i->Tag().toString()), [i](const QString &t) { i->setText(t); });
        }
        otro(b);
    }
    void pestanas(QTabBar *t) const
    {
        for (int i = 0; i < t->count(); ++i) {
            pon(numeroEntero(t->tabData(i).toString()), [t, i](const QString &x) { t->setTabText(i, x); });
            pon(numeroEntero(t->tabToolTip(i)), [t, i](const QString &x) { t->setTabToolTip(i, x); });
        }
    }
    void lista(QTreeWidget *l) const
    {
        QTreeWidgetItem *cabecera = l->headerItem();
        for (int c = 0; cabecera && c < cabecera->columnCount(); ++c)
            pon(numeroEntero(cabecera->data(c, Qt::UserRole).toString()),
                [cabecera, c](const QString &x) { cabecera->setText(c, x); });
    }
    void otro(QWidget *w) const
    {
        std::function<void(const QString &)> caption;
        if (auto *b = qobject_cast<QAbstractButton *>(w))
            caption = [b](const QString &t) { b->setText(t); };
        else if (auto *g = qobject_cast<QGroupBox *>(w))
            caption = [g](const QString &t) { g->setTitle(t); };
        if (caption)
            ponSiPositivo(numeroInicial(w->property("Tag").toString()), caption);
        ponSiPositivo(numeroInicial(w->toolTip()), [w](const QString &t) { w->setToolTip(t); });
    }
    void accion(QAction *a) const
    {
        // The first menu or tool bar in the list settles the action: a menu changes its text, a
        // tool bar its tip, never both.
        for (QObject *o : a->associatedObjects()) {
            if (qobject_cast<QMenu *>(o)) {
                // A menu entry to be translated carries its number as its caption.
                pon(numeroEntero(a->text()), [a](const QString &t) { a->setText(t); });
                return;
            }
            if (qobject_cast<QToolBar *>(o)) {
                pon(numeroEntero(a->toolTip()), [a](const QString &t) { a->setToolTip(t); });
                return;
            }
        }
    }
};

} // namespace

const TablaCadenas &CadenasPrograma()
{
    // Built on the first call and kept until the program ends, so the reference used as a default
    // argument stays valid.
    static const TablaCadenas ninguna;
    return ninguna;
}

void TraduceFormulario(QWidget *ventana, const TablaCadenas &tabla)
{
    if (!ventana || tabla.isEmpty())
        return;
    const Traductor t{tabla};
    for (QObject *o : ventana->findChildren<QObject *>()) {
        if (auto *a = qobject_cast<QAction *>(o)) {
            t.accion(a);
        } else if (auto *b = qobject_cast<ui::SideBar *>(o)) {
            t.barraLateral(b);
        } else if (auto *l = qobject_cast<QLabel *>(o)) {
            t.pon(numeroEntero(l->property("Tag").toString()), [l](const QString &x) { l->setText(x); });
        } else if (auto *p = qobject_cast<QTabBar *>(o)) {
            // This test must stay ahead of the general widget branch, or a tool bar's buttons
            // would also have their captions and tips handled by `otro`.
            t.pestanas(p);
        } else if (qobject_cast<QToolBar *>(o) || qobject_cast<QToolBar *>(o->parent())) {
            // its buttons are its actions, translated as such
        } else if (auto *lv = qobject_cast<QTreeWidget *>(o)) {
            t.lista(lv);
        } else if (auto *w = qobject_cast<QWidget *>(o)) {
            t.otro(w);
        }
    }
}

} // namespace torvex::produccion
