/*
 * Draws the grid's cells and builds the widgets that edit them, tagging each editor with Qt
 * properties so that later calls know how to read it. createEditor picks the kind, stores it with
 * its list or mask and hands the widget to the grid. setEditorData then loads the cell, and
 * editorText, editorComboIndex and editorComboValue read the result back. setModelData stores
 * nothing, so writing the text to the model is left to the grid. All editors share m_loading,
 * which silences combo and date signals while the delegate fills them.
 */
#include "platform/ui/grid/FlexGridDelegate.h"

#include "platform/core/Reloj.h"
#include "platform/ui/CajaFecha.h"
#include "platform/ui/Formats.h"
#include "platform/ui/grid/FlexComboList.h"
#include "platform/ui/grid/FlexEditMask.h"
#include "platform/ui/grid/FlexGrid.h"
#include "platform/ui/grid/FlexGridModel.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QStandardItemModel>
#include <QToolButton>
#include <QTreeView>

namespace torvex::ui {

namespace {

// Editor kinds, kept as a property of the editor widget.
const char *const kKind = "flexKind";
// The list text the combo was built from. It stays on the widget so that later reads parse the
// same choices, in the order of the combo's rows, even if the column's list has changed since.
const char *const kList = "flexList";
const char *const kMask = "flexMask";
// A date editor is given a date even when its cell is empty. This flag and the next one tell
// editorText whether that date is a real answer.
const char *const kTouched = "flexTouched";
const char *const kWasEmpty = "flexWasEmpty";

// LineKind has to stay 0: a widget without the property yields an invalid QVariant, whose toInt()
// is 0, and so reads as a line editor.
enum Kind { LineKind = 0, ComboKind = 1, ButtonKind = 2, DateKind = 3 };

constexpr int kOutlineIndent = 12;

Kind kindOf(const QWidget *editor)
{
    return Kind(editor->property(kKind).toInt());
}

// A button editor is a box around its line edit, so the cast fails there and the child is looked
// up instead. The result is null for a widget with no line edit; callers ask only for LineKind and
// ButtonKind, where createEditor has put one.
QLineEdit *lineOf(QWidget *editor)
{
    if (auto *line = qobject_cast<QLineEdit *>(editor))
        return line;
    return editor->findChild<QLineEdit *>();
}

} // namespace

FlexGridDelegate::FlexGridDelegate(FlexGrid *grid) : QStyledItemDelegate(grid), m_grid(grid) {}

// The column's list wins over its type: a button list comes first, then a list of choices, then a
// Date column without a mask, and a plain line edit takes the rest. A Date column with a mask is
// therefore edited as masked text.
QWidget *FlexGridDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const
{
    const int col = index.column();
    const FlexComboList list = FlexComboList::parse(m_grid->effectiveComboList(col));
    const QString mask = m_grid->effectiveEditMask(col);
    const int maxLength = m_grid->EditMaxLength();
    const int type = m_grid->flexModel()->column(col).type;
    QWidget *editor = nullptr;
    // Editors outlive this call; their signals reach the delegate itself.
    auto *self = const_cast<FlexGridDelegate *>(this);

    if (list.isButton()) {
        auto *box = new QWidget(parent);
        auto *layout = new QHBoxLayout(box);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        auto *line = new QLineEdit(box);
        line->setFrame(false);
        if (!mask.isEmpty())
            line->setInputMask(FlexEditMask::toInputMask(mask));
        if (maxLength > 0)
            line->setMaxLength(maxLength);
        auto *button = new QToolButton(box);
        button->setText(QStringLiteral("..."));
        // Clicking the button must not take the focus from the line edit, since the grid watches
        // the focus of its editors.
        button->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(line, 1);
        layout->addWidget(button);
        box->setFocusProxy(line);
        box->setProperty(kKind, int(ButtonKind));
        // The mask goes on the box, not on the inner line edit, because editorText reads it from
        // the editor widget it is given.
        box->setProperty(kMask, mask);
        connect(line, &QLineEdit::textEdited, self, &FlexGridDelegate::editorChanged);
        connect(button, &QToolButton::clicked, self, &FlexGridDelegate::buttonClicked);
        editor = box;
    } else if (!list.isEmpty()) {
        auto *combo = new QComboBox(parent);
        combo->setEditable(list.freeText());
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->setMaxVisibleItems(16);
        const int columns = std::max(1, list.columnCount());
        auto *items = new QStandardItemModel(0, columns, combo);
        for (const FlexComboItem &item : list.items()) {
            QList<QStandardItem *> cells;
            for (int c = 0; c < columns; ++c)
                cells.append(new QStandardItem(item.columns.value(c)));
            items->appendRow(cells);
        }
        combo->setModel(items);
        if (columns > 1) {
            // Several columns: the drop-down shows them side by side.
            auto *view = new QTreeView(combo);
            view->setRootIsDecorated(false);
            view->setHeaderHidden(true);
            view->setUniformRowHeights(true);
            view->setAllColumnsShowFocus(true);
            // The view must be attached before the widths are measured: it gets its model from the
            // combo, and without one there are no contents to size the columns by.
            combo->setView(view);
            int width = 0;
            for (int c = 0; c < columns; ++c) {
                view->resizeColumnToContents(c);
                width += view->columnWidth(c);
            }
            view->setMinimumWidth(width + 24);
        }
        // The shown column is capped at the last one, so with 2 columns a shown column of 5
        // becomes 1.
        combo->setModelColumn(std::min(list.shownColumn(), columns - 1));
        if (list.freeText() && maxLength > 0 && combo->lineEdit())
            combo->lineEdit()->setMaxLength(maxLength);
        if (list.freeText() && !m_grid->ComboAutoComplete())
            combo->setCompleter(nullptr);
        combo->setProperty(kKind, int(ComboKind));
        combo->setProperty(kList, m_grid->effectiveComboList(col));
        // Connected only now, because setting the model can already move the current index. In an
        // editable combo one choice can change both index and text, so editorChanged may come
        // twice for it.
        connect(combo, &QComboBox::currentIndexChanged, self, [self] {
            if (!self->m_loading)
                emit self->editorChanged();
        });
        connect(combo, &QComboBox::editTextChanged, self, [self] {
            if (!self->m_loading)
                emit self->editorChanged();
        });
        // Qt sends activated only when the user picks an entry, even the one already current, so
        // listChosen is kept apart from editorChanged.
        connect(combo, &QComboBox::activated, self, [self] {
            if (!self->m_loading)
                emit self->listChosen();
        });
        editor = combo;
    } else if (type == FlexGrid::TypeDate && mask.isEmpty()) {
        auto *date = new CajaFecha(parent);
        date->setProperty(kKind, int(DateKind));
        // Unlike textEdited, which Qt sends only for the user's own typing, dateChanged also
        // follows setDate, hence the m_loading test here.
        connect(date, &QDateEdit::dateChanged, self, [self, date] {
            if (self->m_loading)
                return;
            date->setProperty(kTouched, true);
            emit self->editorChanged();
        });
        editor = date;
    } else {
        auto *line = new QLineEdit(parent);
        line->setFrame(false);
        if (!mask.isEmpty())
            line->setInputMask(FlexEditMask::toInputMask(mask));
        if (maxLength > 0)
            line->setMaxLength(maxLength);
        line->setProperty(kKind, int(LineKind));
        line->setProperty(kMask, mask);
        // Only the horizontal part of the cell's alignment is taken over, so the text does not
        // jump sideways when editing starts.
        line->setAlignment(Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt()) & Qt::AlignHorizontal_Mask);
        connect(line, &QLineEdit::textEdited, self, &FlexGridDelegate::editorChanged);
        editor = line;
    }
    // Called last, when the properties and connections are in place, so the grid receives an
    // editor whose kind can already be read.
    m_grid->editorCreated(editor);
    return editor;
}

void FlexGridDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    const QString text = index.data(Qt::EditRole).toString();
    m_loading = true;
    switch (kindOf(editor)) {
    case ComboKind: {
        auto *combo = static_cast<QComboBox *>(editor);
        const FlexComboList list = FlexComboList::parse(combo->property(kList).toString());
        const QVariant value = index.data(FlexGridModel::CellDataRole);
        int at = -1;
        // The stored value finds the choice even when two choices read alike.
        if (value.isValid()) {
            // With two choices that both read "Norte" and hold the values 3 and 7, cell data "7"
            // finds the second one. If the cell's text has since become "Sur", the value no longer
            // agrees with it and the text search below decides.
            at = list.indexOfValue(value.toString());
            if (at >= 0 && list.shownText(at) != text)
                at = -1;
        }
        if (at < 0)
            at = list.indexOfText(text);
        combo->setCurrentIndex(at);
        // Comes after setCurrentIndex, which overwrites the edit text. In this order, free text
        // that is not in the list survives with the index at -1.
        if (combo->isEditable())
            combo->setEditText(text);
        break;
    }
    case DateKind: {
        auto *date = static_cast<QDateEdit *>(editor);
        const QDate d = LeeFecha(text);
        // An empty or unreadable cell opens on Hoy(). kWasEmpty remembers that this date was only
        // a starting point.
        date->setDate(d.isValid() ? d : torvex::Hoy());
        date->setProperty(kWasEmpty, !d.isValid());
        date->setProperty(kTouched, false);
        break;
    }
    case ButtonKind:
    case LineKind: {
        QLineEdit *line = lineOf(editor);
        line->setText(text);
        line->selectAll();
        break;
    }
    }
    m_loading = false;
}

void FlexGridDelegate::setModelData(QWidget *, QAbstractItemModel *, const QModelIndex &) const
{
    // The grid stores the edit itself, after ValidateEdit.
}

void FlexGridDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                            const QModelIndex &) const
{
    editor->setGeometry(option.rect);
}

// Null gives an empty text. A combo with free text returns what was typed, while a closed list
// returns the chosen entry as the list shows it.
QString FlexGridDelegate::editorText(QWidget *editor) const
{
    if (!editor)
        return QString();
    switch (kindOf(editor)) {
    case ComboKind: {
        auto *combo = static_cast<QComboBox *>(editor);
        if (combo->isEditable())
            return combo->currentText();
        const FlexComboList list = FlexComboList::parse(combo->property(kList).toString());
        return list.shownText(combo->currentIndex());
    }
    case DateKind: {
        auto *date = static_cast<QDateEdit *>(editor);
        // Opening an empty cell and leaving it alone must not write today's date into it. The date
        // counts only once the user has changed it.
        if (date->property(kWasEmpty).toBool() && !date->property(kTouched).toBool())
            return QString();
        return FormateaFecha(date->date());
    }
    case ButtonKind:
    case LineKind: {
        QLineEdit *line = lineOf(editor);
        const QString mask = editor->property(kMask).toString();
        // Under an input mask text() drops the unfilled positions, so cellText gets displayText,
        // which still has them, along with the mask.
        return mask.isEmpty() ? line->text() : FlexEditMask::cellText(line->displayText(), mask);
    }
    }
    return QString();
}

// Does not set m_loading, so a combo or date that really changes here reports editorChanged, while
// a line edit stays silent because setText does not send textEdited.
void FlexGridDelegate::setEditorText(QWidget *editor, const QString &text) const
{
    if (!editor)
        return;
    switch (kindOf(editor)) {
    case ComboKind: {
        auto *combo = static_cast<QComboBox *>(editor);
        const FlexComboList list = FlexComboList::parse(combo->property(kList).toString());
        combo->setCurrentIndex(list.indexOfText(text));
        if (combo->isEditable())
            combo->setEditText(text);
        break;
    }
    case DateKind: {
        auto *date = static_cast<QDateEdit *>(editor);
        const QDate d = LeeFecha(text);
        if (d.isValid())
            date->setDate(d);
        // Set after setDate, whose signal marks the editor as touched. Unreadable text leaves the
        // displayed date alone, but the two flags make editorText return an empty text.
        date->setProperty(kWasEmpty, !d.isValid());
        date->setProperty(kTouched, d.isValid());
        break;
    }
    case ButtonKind:
    case LineKind:
        lineOf(editor)->setText(text);
        break;
    }
}

int FlexGridDelegate::editorComboIndex(QWidget *editor) const
{
    if (!editor || kindOf(editor) != ComboKind)
        return -1;
    auto *combo = static_cast<QComboBox *>(editor);
    if (!combo->isEditable())
        return combo->currentIndex();
    // Typing can leave currentIndex on an older choice, so a free-text combo is looked up by its
    // current text.
    const FlexComboList list = FlexComboList::parse(combo->property(kList).toString());
    return list.indexOfText(combo->currentText());
}

// Null editors and other kinds already give -1 from editorComboIndex. An invalid QVariant means
// either no choice or a choice without a value; editorHasValues tells whether the list carries
// values at all.
QVariant FlexGridDelegate::editorComboValue(QWidget *editor) const
{
    const int at = editorComboIndex(editor);
    if (at < 0)
        return {};
    const FlexComboList list = FlexComboList::parse(editor->property(kList).toString());
    const FlexComboItem &item = list.items().at(at);
    return item.hasValue ? QVariant(item.value) : QVariant();
}

bool FlexGridDelegate::editorHasValues(QWidget *editor) const
{
    if (!editor || kindOf(editor) != ComboKind)
        return false;
    const FlexComboList list = FlexComboList::parse(editor->property(kList).toString());
    for (const FlexComboItem &item : list.items()) {
        if (item.hasValue)
            return true;
    }
    return false;
}

// Emptying the editor is not an edit by the user, so m_loading keeps the combo quiet. A closed
// list and a date have no text to clear and keep what they show.
void FlexGridDelegate::prepareForTyping(QWidget *editor) const
{
    m_loading = true;
    switch (kindOf(editor)) {
    case ComboKind: {
        auto *combo = static_cast<QComboBox *>(editor);
        if (combo->isEditable())
            combo->clearEditText();
        break;
    }
    case DateKind:
        break;
    case ButtonKind:
    case LineKind: {
        QLineEdit *line = lineOf(editor);
        line->clear();
        line->setCursorPosition(0);
        break;
    }
    }
    m_loading = false;
}

QWidget *FlexGridDelegate::keyTarget(QWidget *editor)
{
    if (!editor)
        return nullptr;
    return editor->focusProxy() ? editor->focusProxy() : editor;
}

// The button is as wide as the cell is high, up to 22 pixels. QRect::right() is the last pixel
// inside, hence the + 1: a cell at x 0, 100 wide and 18 high, gets x = 99 - 18 + 1 = 82 and the
// button covers 82 to 99.
QRect FlexGridDelegate::buttonRect(const QRect &cell)
{
    const int w = std::min(cell.height(), 22);
    return QRect(cell.right() - w + 1, cell.top(), w, cell.height());
}

// Each level moves the box 12 pixels to the right, and a negative level counts as 0. For a cell
// starting at x 0, level 2 puts the box at 3 + 24 = 27.
QRect FlexGridDelegate::outlineBoxRect(const QRect &cell, int level)
{
    const int side = 9;
    const int x = cell.left() + 3 + std::max(0, level) * kOutlineIndent;
    return QRect(x, cell.center().y() - side / 2, side, side);
}

void FlexGridDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    const QWidget *widget = opt.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    const int row = index.row();
    const int col = index.column();
    const FlexGridModel *model = m_grid->flexModel();
    const bool fixed = model->isFixed(row, col);

    // A colour set on the cell itself wins over the grid's fixed colours. Fixed cells also lose
    // the selected state, so a selection never paints over them.
    if (fixed) {
        if (!index.data(Qt::BackgroundRole).isValid())
            opt.backgroundBrush = m_grid->BackColorFixed().isValid() ? QBrush(m_grid->BackColorFixed())
                                                                     : opt.palette.button();
        if (!index.data(Qt::ForegroundRole).isValid() && m_grid->ForeColorFixed().isValid())
            opt.palette.setColor(QPalette::Text, m_grid->ForeColorFixed());
        opt.state &= ~QStyle::State_Selected;
    }

    if (!fixed && model->column(col).type == FlexGrid::TypeBoolean) {
        const bool on = model->isChecked(row, col);
        // The style would put the check box beside the text. The cell is therefore drawn without
        // it first, and the indicator is then drawn alone in the middle.
        opt.features &= ~QStyleOptionViewItem::HasCheckIndicator;
        opt.text.clear();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
        // The check feature is put back on a copy because the style reports an indicator size only
        // for items that have one. Just the size is used; the position comes from the cell's
        // centre.
        QStyleOptionViewItem box(opt);
        box.features |= QStyleOptionViewItem::HasCheckIndicator;
        const QRect indicator = style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &box, widget);
        box.rect = QRect(QPoint(0, 0), indicator.size());
        box.rect.moveCenter(opt.rect.center());
        box.state = (box.state & ~(QStyle::State_On | QStyle::State_Off)) | (on ? QStyle::State_On : QStyle::State_Off);
        style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &box, painter, widget);
        return;
    }

    const bool outline = m_grid->OutlineBar() && col == m_grid->OutlineCol() && !fixed;
    QRect box;
    if (outline) {
        const int level = model->row(row).level;
        box = outlineBoxRect(opt.rect, level);
        // All scrollable rows of the outline column are indented by their level, with or without a
        // box. A box ending at x 35 makes the text area start at 39.
        opt.rect.setLeft(box.right() + 4);
    }
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);

    if (outline && model->row(row).node) {
        painter->save();
        painter->setPen(opt.palette.color(QPalette::Text));
        // A one-pixel pen draws a rectangle one pixel larger than its size, so the box is reduced
        // to stay within its 9 pixels.
        painter->drawRect(box.adjusted(0, 0, -1, -1));
        const int mid = box.center().y();
        painter->drawLine(box.left() + 2, mid, box.right() - 2, mid);
        // The bar alone reads as a minus; this second stroke turns it into a plus on a collapsed
        // node.
        if (model->row(row).collapsed == FlexGrid::OutlineCollapsed)
            painter->drawLine(box.center().x(), box.top() + 2, box.center().x(), box.bottom() - 2);
        painter->restore();
    }

    // Only a painted picture of the button, for the current cell. While the cell is being edited
    // the editor has its own, so none is drawn.
    if (!fixed && row == m_grid->Row() && col == m_grid->Col() && !m_grid->isEditing()
        && FlexComboList::parse(m_grid->effectiveComboList(col)).isButton()) {
        QStyleOptionButton button;
        button.rect = buttonRect(option.rect);
        button.text = QStringLiteral("...");
        button.state = QStyle::State_Enabled | QStyle::State_Raised;
        button.palette = opt.palette;
        style->drawControl(QStyle::CE_PushButton, &button, painter, widget);
    }
}

bool FlexGridDelegate::eventFilter(QObject *, QEvent *)
{
    // The grid watches its editors itself (keys, focus); the base filter would
    // commit and close them behind its back.
    return false;
}

} // namespace torvex::ui
