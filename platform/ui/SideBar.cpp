/*
 * Builds a tool box whose pages are lists and turns what the user does there into signals that
 * carry keys. Page i of the tool box must stay entry i of grupos_: the tool box counts from 0 and
 * the public methods from 1, so the code converts between the two. Page changes made by the code
 * run under ajustando_, which lets alCambiarGrupo keep its state current without raising
 * GroupClick. Resizes and page changes check again whether the open group fits, and the lists turn
 * compact or full together.
 */
#include "platform/ui/SideBar.h"

#include "platform/ui/SideBarDelegate.h"
#include "platform/ui/SideBarGroup.h"
#include "platform/ui/SideBarItem.h"

#include <QAbstractButton>
#include <QEvent>
#include <QFontInfo>
#include <QStyle>
#include <QStyleOption>
#include <QLayout>
#include <QListWidget>
#include <QMouseEvent>
#include <QToolBox>
#include <QVBoxLayout>

#include <algorithm>

namespace torvex::ui {

namespace {
// The group titles' border and left padding in the bar's style sheet.
constexpr int kBordeTitulo = 1;
constexpr int kRellenoTitulo = 4;
} // namespace

SideBar::SideBar(QWidget *padre) : QWidget(padre), caja_(new QToolBox(this))
{
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(caja_);
    caja_->setObjectName(QStringLiteral("grupos"));
    setStyleSheet(QStringLiteral(
        "QToolBox::tab { background: #3d5a80; color: white; border: %1px solid #2b4160; border-radius: 2px;"
        " padding-left: %2px; font-weight: bold; }"
        "QToolBox::tab:selected { background: #2b4160; }"
        "QListWidget { background: #98aec8; border: none; color: #10213a; }")
                      .arg(kBordeTitulo)
                      .arg(kRellenoTitulo));
    setMinimumWidth(100);
    connect(caja_, &QToolBox::currentChanged, this, &SideBar::alCambiarGrupo);
}

SideBar::~SideBar() = default;

// The group joins grupos_ before its page joins the tool box, because the first page added becomes
// current at once and alCambiarGrupo then looks up the open group. The key is not checked against
// those of the other groups.
SideBarGroup *SideBar::AddGroup(const QString &clave, const QString &caption)
{
    auto *lista = new QListWidget;
    // The new group is not counted yet: a third group without a key is named "grupo3".
    lista->setObjectName(clave.isEmpty() ? QStringLiteral("grupo%1").arg(grupos_.size() + 1) : clave);
    lista->setViewMode(QListView::ListMode);
    lista->setMovement(QListView::Static);
    lista->setResizeMode(QListView::Adjust);
    lista->setIconSize(QSize(tamanoIcono_, tamanoIcono_));
    lista->setSpacing(2);
    lista->setItemDelegate(new SideBarDelegate(lista));
    lista->setMouseTracking(true);
    lista->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lista->setFocusPolicy(Qt::NoFocus);
    // Mouse presses on a list reach its viewport, so the filter goes there and not on the list.
    lista->viewport()->installEventFilter(this);
    connect(lista, &QListWidget::itemClicked, this, &SideBar::alPulsar);

    auto *g = new SideBarGroup(this, clave, lista);
    grupos_ << g;
    g->caption_ = caption;
    ajustando_ = true;
    caja_->addItem(lista, caption);
    ajustando_ = false;
    // Qt keeps one entry for a filter installed twice on an object, so going over the older titles
    // again does not double MouseDown.
    for (QAbstractButton *titulo : caja_->findChildren<QAbstractButton *>(Qt::FindDirectChildrenOnly))
        titulo->installEventFilter(this);
    ajustaTitulos();
    if (grupoAnterior_ < 0)
        grupoAnterior_ = caja_->currentIndex();
    return g;
}

// Deletes the group with its list and items, so pointers to them kept elsewhere end here.
// GroupClick stays silent even when another group opens in its place.
bool SideBar::RemoveGroup(int indice)
{
    SideBarGroup *g = Groups(indice);
    if (!g)
        return false;
    ajustando_ = true;
    caja_->removeItem(indice - 1);
    ajustando_ = false;
    grupos_.removeAll(g);
    // removeItem takes the page out without deleting it. The list goes first, with its rows, while
    // g can still give its address; the SideBarItems then go as children of g.
    delete g->lista();
    delete g;
    grupoAnterior_ = caja_->currentIndex();
    return true;
}

SideBarGroup *SideBar::Groups(int indice) const
{
    return indice >= 1 && indice <= grupos_.size() ? grupos_[indice - 1] : nullptr;
}

SideBarGroup *SideBar::Group(const QString &clave) const
{
    for (SideBarGroup *g : grupos_) {
        if (g->Key() == clave)
            return g;
    }
    return nullptr;
}

// An empty tool box answers -1, which becomes 0 here and nullptr in Groups.
SideBarGroup *SideBar::CurrentGroup() const { return Groups(caja_->currentIndex() + 1); }

void SideBar::setCurrentGroup(int indice)
{
    if (indice < 1 || indice > grupos_.size())
        return;
    ajustando_ = true;
    caja_->setCurrentIndex(indice - 1);
    ajustando_ = false;
    grupoAnterior_ = indice - 1;
}

void SideBar::setCurrentGroup(SideBarGroup *grupo)
{
    if (grupo)
        setCurrentGroup(grupo->Index());
}

// Items hold the icon they were given, not a link to imagenes_, so those naming this key are set
// again. A picture may therefore come after its items, or replace an earlier one.
void SideBar::AddImage(const QString &clave, const QIcon &icono)
{
    imagenes_.insert(clave, icono);
    for (SideBarGroup *g : grupos_) {
        for (SideBarItem *it : g->Items()) {
            if (it->IconKey() == clave)
                it->setIconKey(clave);
        }
    }
}

void SideBar::setIconSize(int pixeles)
{
    tamanoIcono_ = pixeles;
    for (SideBarGroup *g : grupos_) {
        g->lista()->setIconSize(QSize(pixeles, pixeles));
        g->lista()->doItemsLayout();
    }
}

SideBarItem *SideBar::ItemFromPosition(const QPoint &punto) const
{
    SideBarGroup *g = CurrentGroup();
    if (!g)
        return nullptr;
    QListWidget *lista = g->lista();
    QListWidgetItem *qt = lista->itemAt(lista->viewport()->mapFrom(this, punto));
    if (!qt)
        return nullptr;
    for (SideBarItem *it : g->Items()) {
        if (it->item() == qt)
            return it;
    }
    return nullptr;
}

// Keys are unique only within a group: when two groups hold the same key, the earlier group wins.
SideBarItem *SideBar::FindItem(const QString &clave) const
{
    for (SideBarGroup *g : grupos_) {
        if (SideBarItem *it = g->Item(clave))
            return it;
    }
    return nullptr;
}

void SideBar::ClickItem(SideBarItem *item)
{
    if (item && item->Enabled())
        emit ItemClick(item->group()->Key(), item->Key());
}

void SideBar::setTodoALaVista(bool on)
{
    todoALaVista_ = on;
    updateGeometry();
}

// Measured in full form even while the bar is compact. Measured as drawn, a compact bar could seem
// to fit, go back to full size and overflow again.
int SideBar::AltoTodoALaVista() const { return altoGrupo(false); }

// sizeHintForRow asks the delegate, which reads the Compacta property, so the wanted form is set
// on the list for the sum and the former value put back. With a spacing of 2, three visible rows
// of 60 px add 3 * 64, then 2 more and the frame.
int SideBar::altoGrupo(bool compacta) const
{
    const SideBarGroup *g = CurrentGroup();
    if (!g)
        return 0;
    // The group titles, then the open group's items one under the other.
    int alto = 0;
    // isHidden, unlike !isVisible, is false for titles that merely wait for their window to be
    // shown, so they count too. A negative layout spacing counts as 0.
    for (const QAbstractButton *titulo : caja_->findChildren<QAbstractButton *>(Qt::FindDirectChildrenOnly))
        if (!titulo->isHidden())
            alto += titulo->sizeHint().height() + std::max(caja_->layout()->spacing(), 0);
    QListWidget *lista = g->lista();
    const QVariant antes = lista->property(SideBarDelegate::Compacta);
    lista->setProperty(SideBarDelegate::Compacta, compacta);
    alto += 2 * lista->frameWidth() + lista->spacing();
    for (int fila = 0; fila < lista->count(); ++fila)
        if (!lista->isRowHidden(fila))
            alto += lista->sizeHintForRow(fila) + 2 * lista->spacing();
    lista->setProperty(SideBarDelegate::Compacta, antes);
    return alto;
}

bool SideBar::Compacta() const
{
    const SideBarGroup *g = CurrentGroup();
    return g && g->lista()->property(SideBarDelegate::Compacta).toBool();
}

// The open group decides for every list: if it needs 300 px, a bar of 280 turns them all compact
// and one of 300 keeps them full. Lists already in the right form are not laid out again.
void SideBar::ajustaCompacta()
{
    const bool compacta = isVisible() && height() > 0 && AltoTodoALaVista() > height();
    for (SideBarGroup *g : grupos_) {
        QListWidget *lista = g->lista();
        if (lista->property(SideBarDelegate::Compacta).toBool() == compacta)
            continue;
        lista->setProperty(SideBarDelegate::Compacta, compacta);
        lista->doItemsLayout();
        lista->viewport()->update();
    }
}

void SideBar::ajustaTitulos()
{
    // A title too long for a narrow bar is drawn smaller, never cut short.
    // The style paints it for the tool box, in the room its contents leave
    // less the sheet's padding and borders, 4 px before and 8 after the text,
    // in the sheet's bold. A bar not shown yet has no width of its own.
    if (!isVisible())
        return;
    for (QAbstractButton *titulo : caja_->findChildren<QAbstractButton *>(Qt::FindDirectChildrenOnly)) {
        QStyleOptionToolBox o;
        o.initFrom(titulo);
        // A title spans the bar; its own geometry lags until the tool box lays it out.
        o.rect = QRect(0, 0, width() - 2 * caja_->frameWidth(), titulo->height());
        o.text = titulo->text();
        // Contents 120 px wide leave 120 - 4 - 2 - 12 = 102 for the text.
        const int sitio = titulo->style()->subElementRect(QStyle::SE_ToolBoxTabContents, &o, caja_).width()
                          - kRellenoTitulo - 2 * kBordeTitulo - 12;
        QFont f = font();
        QFont negrita = f;
        negrita.setBold(true);
        // Starts from the bar's own font each time, so a title grows back when the bar widens.
        // QFontInfo gives pixels even for a font set in points. Shrinking ends at 8 px, whether
        // the title fits or not.
        for (int px = QFontInfo(f).pixelSize(); px > 8 && QFontMetrics(negrita).horizontalAdvance(titulo->text()) > sitio;) {
            f.setPixelSize(--px);
            negrita.setPixelSize(px);
        }
        // An equal font is not set again: a new one can resize the title, and eventFilter answers
        // that resize by coming back here.
        if (titulo->font() != f)
            titulo->setFont(f);
    }
}

void SideBar::resizeEvent(QResizeEvent *evento)
{
    QWidget::resizeEvent(evento);
    ajustaCompacta();
    ajustaTitulos();
}

QSize SideBar::minimumSizeHint() const
{
    QSize m = QWidget::minimumSizeHint();
    if (todoALaVista_)
        m.setHeight(std::max(m.height(), AltoTodoALaVista()));
    return m;
}

// The page is recorded before the ajustando_ test, so the user's next click names the right
// previous group even after a change made by code. Going from page 0 to page 2 reads Groups(3) and
// Groups(1); a page of -1 gives an empty key.
void SideBar::alCambiarGrupo(int indice)
{
    updateGeometry();
    ajustaCompacta();
    const int anterior = grupoAnterior_;
    grupoAnterior_ = indice;
    if (ajustando_)
        return;
    SideBarGroup *g = Groups(indice + 1);
    SideBarGroup *a = Groups(anterior + 1);
    emit GroupClick(g ? g->Key() : QString(), a ? a->Key() : QString());
}

// Finds the SideBarItem behind the row clicked. Returning right after ClickItem keeps the loops
// from going on over lists that a slot of ItemClick may have changed.
void SideBar::alPulsar(QListWidgetItem *qt)
{
    for (SideBarGroup *g : grupos_) {
        for (SideBarItem *it : g->Items()) {
            if (it->item() == qt) {
                // The list keeps no selection: an item is a command, not a choice.
                qt->listWidget()->clearSelection();
                ClickItem(it);
                return;
            }
        }
    }
}

// Titles are children of the tool box, so the resize test takes them and not the lists' viewports.
// A press on a title or a viewport raises MouseDown in the bar's coordinates and still reaches its
// widget, since the filter does not consume it.
bool SideBar::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::Resize && objeto->parent() == caja_) {
        ajustaTitulos();
        return false;
    }
    if (evento->type() == QEvent::MouseButtonPress) {
        auto *w = qobject_cast<QWidget *>(objeto);
        auto *me = static_cast<QMouseEvent *>(evento);
        if (w)
            emit MouseDown(me->button(), w->mapTo(this, me->position().toPoint()));
    }
    return QWidget::eventFilter(objeto, evento);
}

} // namespace torvex::ui
