#include "platform/ui/VentanasEnPantalla.h"

#include "platform/ui/SideBar.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTableView>
#include <QToolBar>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <vector>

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
        if (!w->isWindow()) {
            // A page coming into sight (a tab turned to) is fitted with its window.
            if (tipo == QEvent::Show && w->window()->isVisible() && w->parentWidget()
                && w->parentWidget()->inherits("QStackedWidget"))
                pendiente(w->window());
            return false;
        }
        if (tipo == QEvent::Show) {
            EncajaEnPantalla(w);
        } else if (w->isVisible()) {
            pendiente(w);
        }
        return false;
    }

private:
    void pendiente(QWidget *w)
    {
        if (pendientes_.contains(w))
            return;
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
    // A bar of tools shows every tool, none behind its "»", where the screen
    // leaves the window room for all of them.
    const QScreen *pantalla = ventana->screen() ? ventana->screen() : QGuiApplication::primaryScreen();
    const int cabe = pantalla ? pantalla->availableGeometry().width() - ventana->width() : 0;
    for (const QToolBar *b : ventana->findChildren<QToolBar *>()) {
        if (!b->isVisibleTo(ventana) || b->orientation() != Qt::Horizontal || b->isFloating())
            continue;
        const int lesFalta = b->sizeHint().width() - b->width();
        if (lesFalta > 0 && lesFalta <= cabe)
            f.setWidth(std::max(f.width(), lesFalta));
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

// The width a heading needs: its widest line and the header's margins.
int anchoTitulo(const QTableView *t, int c)
{
    const QString titulo = t->model()->headerData(c, Qt::Horizontal).toString();
    int ancho = 0;
    for (const QString &linea : titulo.split(u'\n'))
        ancho = std::max(ancho, t->horizontalHeader()->fontMetrics().horizontalAdvance(linea.trimmed()));
    return ancho > 0 ? ancho + 8 : 0;
}

// A heading that goes on over the next column (the same text, drawn once) is
// read over both: no single column of it need hold it.
bool tituloCompartido(const QTableView *t, int c)
{
    const QHeaderView *h = t->horizontalHeader();
    const QString titulo = t->model()->headerData(c, Qt::Horizontal).toString();
    for (int d : {c - 1, c + 1})
        if (d >= 0 && d < h->count() && !h->isSectionHidden(d)
            && t->model()->headerData(d, Qt::Horizontal).toString() == titulo)
            return true;
    return false;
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
    const auto necesita = [&](int c) { return std::max(anchoPalabras(t, c), anchoTitulo(t, c)); };
    for (int c = 0; c < h->count(); ++c) {
        if (h->isSectionHidden(c) || h->sectionSize(c) <= 2 || h->sectionResizeMode(c) != QHeaderView::Interactive)
            continue;
        const int palabras = anchoPalabras(t, c);
        const int titulo = tituloCompartido(t, c) ? 0 : anchoTitulo(t, c);
        const int falta = std::max(palabras, titulo) - h->sectionSize(c);
        if (falta <= 0)
            continue;
        // A heading alone widens its column into room the grid has to spare;
        // a last column stretched to the grid's edge gives its own on its own.
        const int ultima = h->logicalIndex(h->count() - 1);
        const bool estirada = h->stretchLastSection() && ultima != c;
        const int sobra = t->viewport()->width() - h->length()
                          + (estirada ? std::max(0, h->sectionSize(ultima) - necesita(ultima)) : 0);
        int donante = -1;
        for (int d = 0; d < h->count(); ++d) {
            if (d == c || h->isSectionHidden(d) || h->sectionResizeMode(d) != QHeaderView::Interactive
                || (estirada && d == ultima) || h->sectionSize(d) - falta < necesita(d))
                continue;
            if (donante < 0 || h->sectionSize(d) > h->sectionSize(donante))
                donante = d;
        }
        if (donante < 0 && palabras < h->sectionSize(c) + falta && falta > sobra)
            continue;
        if (donante >= 0)
            h->resizeSection(donante, h->sectionSize(donante) - falta);
        h->resizeSection(c, h->sectionSize(c) + falta);
    }
}

bool enDisposicion(const QLayout *l, const QWidget *w)
{
    if (l->indexOf(w) >= 0)
        return true;
    for (int i = 0; i < l->count(); ++i)
        if (const QLayout *dentro = l->itemAt(i)->layout(); dentro && enDisposicion(dentro, w))
            return true;
    return false;
}

// Placed by a layout.
bool enDisposicion(const QWidget *w)
{
    const QWidget *p = w->parentWidget();
    return p && p->layout() && enDisposicion(p->layout(), w);
}

// Whether the window's layouts pass on what a control asks for, from the
// control up to the window: a panel placed by hand, or one whose width the
// design fixed, keeps its width whatever its controls ask.
bool creceConLaVentana(const QWidget *w, const QWidget *ventana)
{
    for (const QWidget *p = w; p && p != ventana; p = p->parentWidget()) {
        const QWidget *padre = p->parentWidget();
        const auto *area = padre ? qobject_cast<const QAbstractScrollArea *>(padre) : nullptr;
        if (area && area->viewport() == p)
            continue; // a scrolled area's view is its area's
        // The pages of a tab widget and the parts of a splitter: placed by
        // their holder, which asks for what they ask.
        if (padre && (padre->inherits("QTabWidget") || padre->inherits("QSplitter")))
            continue;
        if (const auto *desplazable = padre && padre->parentWidget() ? qobject_cast<const QScrollArea *>(padre->parentWidget()) : nullptr;
            desplazable && desplazable->widget() == p && desplazable->widgetResizable())
            continue;
        if (!enDisposicion(p) || (p != w && p->minimumWidth() == p->maximumWidth()))
            return false;
    }
    return true;
}

// A layout and the layouts within it drop the sizes they keep.
void olvidaMedidas(QLayoutItem *item)
{
    item->invalidate();
    if (QLayout *l = item->layout())
        for (int i = 0; i < l->count(); ++i)
            olvidaMedidas(l->itemAt(i));
}

// What a widening changed, to be undone when the window cannot hold it.
struct Ensanche {
    QPointer<QWidget> control;
    int minimo;
    int maximo;
};

// At least `ancho` pixels wide, a design's fixed width included; never wider
// than half the screen, past which the window could not hold it.
// A control the window had no room to widen.
constexpr const char *kSinSitio = "torvexSinSitio";

void ensanchaA(QWidget *w, int ancho, int tope, std::vector<Ensanche> &hechos)
{
    if (w->property(kSinSitio).toBool())
        return;
    ancho = std::min(ancho, tope);
    if (ancho <= w->minimumWidth() || (ancho <= w->width() && w->minimumWidth() == w->maximumWidth()))
        return;
    hechos.push_back({w, w->minimumWidth(), w->maximumWidth()});
    if (w->maximumWidth() < ancho)
        w->setMaximumWidth(ancho);
    w->setMinimumWidth(ancho);
}

// The characters a box's field holds: its length (a mask's included), or
// its text when it has none.
int largoDeCaja(const QLineEdit *e)
{
    if (!e->inputMask().isEmpty())
        return int(e->displayText().size());
    return e->maxLength() < 32767 ? e->maxLength() : int(e->text().size());
}

} // namespace

int AnchoQuePide(const QWidget *w)
{
    if (const auto *e = qobject_cast<const QLineEdit *>(w)) {
        if (qobject_cast<QAbstractSpinBox *>(e->parentWidget()) || qobject_cast<QComboBox *>(e->parentWidget()))
            return 0;
        const QFontMetrics fm(e->font());
        // A short field holds a code, a number or a date, whose digits are
        // wider than the font's average character; a longer one holds words.
        const int largo = largoDeCaja(e);
        const int caracter = largo <= 12 ? std::max(fm.averageCharWidth(), fm.horizontalAdvance(u'0'))
                                         : fm.averageCharWidth();
        const int texto = std::max(caracter * largo, fm.horizontalAdvance(e->displayText()));
        if (texto <= 0)
            return 0;
        const int marco = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, e) : 0;
        const QMargins m = e->textMargins() + e->contentsMargins();
        return texto + 2 * marco + 4 + m.left() + m.right() + 2;
    }
    if (const auto *c = qobject_cast<const QComboBox *>(w)) {
        if (c->count() == 0)
            return 0;
        QStyleOptionComboBox o;
        o.initFrom(c);
        o.editable = c->isEditable();
        o.frame = c->hasFrame();
        const QRect campo = c->style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, c);
        int texto = c->fontMetrics().horizontalAdvance(c->currentText());
        for (int i = 0; i < c->count(); ++i)
            texto = std::max(texto, c->fontMetrics().horizontalAdvance(c->itemText(i)));
        // The list's own measure once it has shown, or its items as they are now.
        return std::max(c->sizeHint().width(), c->width() + texto + (c->isEditable() ? 4 : 2) + 2 - campo.width());
    }
    const auto *l = qobject_cast<const QLabel *>(w);
    if ((l && !l->wordWrap() && l->pixmap().isNull()) || qobject_cast<const QCheckBox *>(w)
        || qobject_cast<const QRadioButton *>(w))
        return w->sizeHint().width();
    return 0;
}

namespace {

// A control placed by hand widens into empty room at its right, when its
// panel has that room and no other control stands there.
void ensanchaEnHueco(QWidget *w, int ancho)
{
    const QWidget *p = w->parentWidget();
    if (!p || w->maximumWidth() < ancho)
        return;
    const QRect anadido(w->geometry().right() + 1, w->y(), ancho - w->width(), w->height());
    if (!p->rect().contains(anadido))
        return;
    for (const QObject *o : p->children()) {
        const auto *otro = qobject_cast<const QWidget *>(o);
        if (otro && otro != w && !otro->isWindow() && !otro->isHidden() && otro->geometry().intersects(anadido))
            return;
    }
    w->resize(ancho, w->height());
}

// A box, a list or a caption narrower than what it holds widens to it. In a
// layout, the layout takes the room from what has some to spare, or the
// window grows; placed by hand, only into empty room.
std::vector<Ensanche> ensanchaCajas(QWidget *ventana, int tope)
{
    std::vector<Ensanche> hechos;
    for (QWidget *w : ventana->findChildren<QWidget *>()) {
        const int ancho = AnchoQuePide(w);
        if (ancho <= w->width() && ancho <= w->minimumWidth())
            continue;
        if (creceConLaVentana(w, ventana))
            ensanchaA(w, ancho, tope, hechos);
        else if (!enDisposicion(w) && ancho > w->width())
            ensanchaEnHueco(w, ancho);
    }
    return hechos;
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
    QScreen *pantalla = pantallaDe(ventana);
    if (!pantalla)
        return;
    const QRect libre = pantalla->availableGeometry();
    // The frame the window system draws around it, once it is known.
    const QMargins marco = ventana->windowHandle() ? ventana->windowHandle()->frameMargins() : QMargins();
    const QSize cabe(libre.width() - marco.left() - marco.right(), libre.height() - marco.top() - marco.bottom());
    std::vector<Ensanche> hechos = ensanchaCajas(ventana, libre.width() / 2);
    if (!hechos.empty()) {
        // The widths it takes once its layouts have passed them on; what the
        // screen cannot hold is given back, the last widened first.
        const auto pide = [ventana, &hechos] {
            // Every layout from each widened control up to the window measures afresh.
            for (const Ensanche &h : hechos)
                for (QWidget *p = h.control; p && p != ventana->parentWidget(); p = p->parentWidget()) {
                    p->updateGeometry(); // what its holder keeps of its sizes
                    if (QLayout *l = p->layout())
                        olvidaMedidas(l);
                }
            return std::max(ventana->minimumSizeHint().width(), ventana->width() + falta(ventana).width());
        };
        // A scroll bar that comes with the room taken is left room for.
        const int barra = ventana->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, ventana);
        while (!hechos.empty() && pide() > cabe.width() - barra) {
            if (QWidget *w = hechos.back().control) {
                w->setMinimumWidth(hechos.back().minimo);
                w->setMaximumWidth(hechos.back().maximo);
                w->setProperty(kSinSitio, true); // not asked again at the next fit
            }
            hechos.pop_back();
        }
    }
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

bool VentanasEnPantallaInstaladas() { return vigia != nullptr; }

} // namespace torvex::ui
