#include "platform/ui/VentanasEnPantalla.h"

#include "platform/ui/SideBar.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QPointer>
#include <QScopedValueRollback>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QTableView>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace torvex::ui {

namespace {

// Fits each window as it shows and, once its layout has settled, again when
// its contents change (a window that takes another's place, a panel shown).
class Vigia : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        const QEvent::Type tipo = evento->type();
        if ((tipo != QEvent::Show && tipo != QEvent::LayoutRequest) || !objeto->isWidgetType())
            return false;
        auto *w = static_cast<QWidget *>(objeto);
        if (!w->isWindow())
            return false;
        if (tipo == QEvent::Show) {
            EncajaEnPantalla(w);
        } else if (w->isVisible() && !pendientes_.contains(w)) {
            // This filter runs before the layout does its work: the fit waits for it.
            pendientes_.append(w);
            QMetaObject::invokeMethod(
                this,
                [this, v = QPointer<QWidget>(w)] {
                    pendientes_.removeAll(v);
                    if (v && v->isVisible())
                        EncajaEnPantalla(v);
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    QList<QPointer<QWidget>> pendientes_;
};

QScreen *pantallaDe(const QWidget *w)
{
    if (QScreen *s = QGuiApplication::screenAt(w->geometry().center()))
        return s;
    if (w->parentWidget() && w->parentWidget()->screen())
        return w->parentWidget()->screen();
    return w->screen() ? w->screen() : QGuiApplication::primaryScreen();
}

// What the window's contents lack to show whole: controls placed past its
// edges, fields laid out in a scroll area below their minimum size, side
// bar items below the bar's end, grid columns past the grid's right edge.
// Growing the window by that much shows them, where its layout passes the
// room on.
QSize falta(const QWidget *ventana)
{
    // Controls placed where the design put them, past the window's edge.
    const QRect hijos = ventana->childrenRect();
    QSize f = hijos.isEmpty() ? QSize(0, 0) : QSize(hijos.right() + 1, hijos.bottom() + 1) - ventana->size();
    for (const QScrollArea *a : ventana->findChildren<QScrollArea *>()) {
        const QWidget *campos = a->widget();
        if (!campos || !a->widgetResizable() || !a->isVisibleTo(ventana))
            continue;
        const QSize quiere = campos->minimumSizeHint().expandedTo(campos->minimumSize());
        f = f.expandedTo(quiere - a->viewport()->size());
    }
    // A side bar holds commands: all of its open group's items in sight.
    for (const SideBar *barra : ventana->findChildren<SideBar *>()) {
        if (barra->isVisibleTo(ventana))
            f.setHeight(std::max(f.height(), barra->AltoTodoALaVista() - barra->height()));
    }
    for (const QTableView *t : ventana->findChildren<QTableView *>()) {
        if (!t->isVisibleTo(ventana) || !t->model() || t->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff)
            continue;
        const int columnas = t->horizontalHeader()->length();
        if (columnas > 0)
            f.setWidth(std::max(f.width(), columnas - t->viewport()->width()));
    }
    return f.expandedTo(QSize(0, 0));
}

// What a column's codes, amounts, dates and single words need to be read
// whole (longer texts may end in "…"); 0 when it shows none.
int anchoPalabras(const QTableView *t, int c)
{
    const QAbstractItemModel *m = t->model();
    // The text margins the style draws a cell with, the grid line and a pixel of rounding.
    const int margen = 2 * (t->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, t) + 1) + 2;
    int ancho = 0;
    for (int f = 0; f < std::min(m->rowCount(), 100); ++f) {
        if (t->isRowHidden(f) || t->columnSpan(f, c) > 1)
            continue;
        const QModelIndex i = m->index(f, c);
        // The spaces around it are drawn too.
        const QString texto = i.data(Qt::DisplayRole).toString();
        if (texto.trimmed().isEmpty() || texto.trimmed().contains(u' '))
            continue;
        const QVariant fuente = i.data(Qt::FontRole);
        const QFontMetrics fm(fuente.isValid() ? fuente.value<QFont>() : t->font());
        ancho = std::max(ancho, fm.horizontalAdvance(texto) + margen);
    }
    return ancho;
}

// A column too narrow for a code, an amount or a date it shows widens to it.
// The room comes from the widest column whose texts are longer and may
// shorten (a description) while it keeps room for its own words and heading;
// failing that the grid asks for it, and the window grows.
void ensanchaColumnas(QTableView *t)
{
    QHeaderView *h = t->horizontalHeader();
    if (t->textElideMode() == Qt::ElideMiddle)
        return; // a column that shortens its text in the middle does so by design (a path)
    const auto necesita = [&](int c) {
        const QString titulo = t->model()->headerData(c, Qt::Horizontal).toString();
        return std::max(anchoPalabras(t, c), h->fontMetrics().horizontalAdvance(titulo) + 8);
    };
    for (int c = 0; c < h->count(); ++c) {
        if (h->isSectionHidden(c) || h->sectionSize(c) <= 2 || h->sectionResizeMode(c) != QHeaderView::Interactive)
            continue;
        const int falta = anchoPalabras(t, c) - h->sectionSize(c);
        if (falta <= 0)
            continue;
        int donante = -1;
        for (int d = 0; d < h->count(); ++d) {
            if (d == c || h->isSectionHidden(d) || h->sectionResizeMode(d) != QHeaderView::Interactive
                || h->sectionSize(d) - falta < necesita(d))
                continue;
            if (donante < 0 || h->sectionSize(d) > h->sectionSize(donante))
                donante = d;
        }
        if (donante >= 0)
            h->resizeSection(donante, h->sectionSize(donante) - falta);
        h->resizeSection(c, h->sectionSize(c) + falta);
    }
}

// The first coordinate at which a span of that length lies inside [desde, desde + largo).
int dentro(int pos, int tam, int desde, int largo)
{
    if (tam >= largo)
        return desde;
    return std::clamp(pos, desde, desde + largo - tam);
}

} // namespace

void EncajaEnPantalla(QWidget *ventana)
{
    // Its own resizing below sends events that must not fit it again.
    static bool encajando = false;
    if (!ventana || !ventana->isWindow() || encajando)
        return;
    const QScopedValueRollback<bool> guarda(encajando, true);
    switch (ventana->windowType()) {
    case Qt::Popup:
    case Qt::ToolTip:
    case Qt::Desktop:
    case Qt::SplashScreen:
        return;
    default:
        break;
    }
    if (ventana->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))
        return;
    for (QTableView *t : ventana->findChildren<QTableView *>())
        if (t->isVisibleTo(ventana) && t->model())
            ensanchaColumnas(t);
    // A grid whose design fixes its width narrower than its columns because
    // a scroll bar takes its room widens to them.
    for (QTableView *t : ventana->findChildren<QTableView *>()) {
        if (!t->isVisibleTo(ventana) || !t->model() || t->minimumWidth() != t->maximumWidth())
            continue;
        const int d = t->horizontalHeader()->length() - t->viewport()->width();
        if (d > 0 && d <= 2 * t->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, t))
            t->setFixedWidth(t->width() + d);
    }
    QScreen *pantalla = pantallaDe(ventana);
    if (!pantalla)
        return;
    const QRect libre = pantalla->availableGeometry();
    // The frame the window system draws around it, once it is known.
    const QMargins marco = ventana->windowHandle() ? ventana->windowHandle()->frameMargins() : QMargins();
    const QSize cabe(libre.width() - marco.left() - marco.right(), libre.height() - marco.top() - marco.bottom());
    const QSize tam = (ventana->size() + falta(ventana)).boundedTo(cabe).expandedTo(ventana->minimumSize());
    if (tam != ventana->size())
        ventana->resize(tam);
    const QRect g = ventana->geometry().marginsAdded(marco);
    const QPoint esquina(dentro(g.left(), g.width(), libre.left(), libre.width()),
                         dentro(g.top(), g.height(), libre.top(), libre.height()));
    if (esquina != g.topLeft())
        ventana->move(esquina);
}

namespace {
Vigia *vigia = nullptr;
} // namespace

void InstalaVentanasEnPantalla()
{
    if (vigia || !qApp)
        return;
    vigia = new Vigia(qApp);
    qApp->installEventFilter(vigia);
}

void QuitaVentanasEnPantalla()
{
    delete vigia;
    vigia = nullptr;
}

} // namespace torvex::ui
