/*
 * Runs an editable grid on top of QTableView, with a model for texts and settings, a header that
 * stands in for the fixed rows and a delegate that works the editors. m_row and m_col are the
 * current cell of record, which may be fixed or hidden; syncViewCurrent copies them to the view
 * and currentChanged brings the view's own moves back. An edit goes from startEditing through
 * handleEditorKey to commitEdit or cancelEdit, and is open while m_editor is set. Signal handlers
 * may change the grid or end the edit, so state is read again after many emits. Hidden rows and
 * merged spans are derived from the model.
 */
#include "platform/ui/grid/FlexGrid.h"

#include "platform/ui/Dialogos.h"
#include "platform/ui/Formats.h"
#include "platform/ui/CajaFecha.h"
#include "platform/ui/TecleoCifra.h"
#include "platform/ui/grid/FlexComboList.h"
#include "platform/ui/grid/FlexGridDelegate.h"
#include "platform/ui/grid/FlexGridHeader.h"
#include "platform/ui/grid/FlexGridModel.h"

#include <QApplication>
#include <QClipboard>
#include <QCollator>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QToolTip>

#include <algorithm>
#include <numeric>
#include <optional>

namespace torvex::ui {

namespace {

// The character a key gives in the editor's key-press event, 0 when none.
int asciiOf(int key, const QString &text)
{
    // These keys go by key code, whatever text they carry. Arrows and function keys have no
    // printable text and give 0, so no KeyPress or KeyPressEdit follows their KeyDown.
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Tab:
        return 9;
    default:
        break;
    }
    if (!text.isEmpty() && text[0].isPrint())
        return text[0].unicode();
    return 0;
}

// The key and text that stand for a character a handler put in its place.
std::pair<int, QString> keyForAscii(int ascii)
{
    switch (ascii) {
    case 13:
        return {Qt::Key_Return, QStringLiteral("\r")};
    case 27:
        return {Qt::Key_Escape, QString(QChar(27))};
    case 8:
        return {Qt::Key_Backspace, QString(QChar(8))};
    case 9:
        return {Qt::Key_Tab, QStringLiteral("\t")};
    default:
        break;
    }
    const QChar c{char16_t(ascii)};
    // Qt's codes for letters are those of upper-case ASCII: 'a' (97) becomes Qt::Key_A (65) with
    // the text "a". A character past ASCII goes as Key_unknown, and its text alone carries it.
    const int key = c.toUpper().unicode() < 0x80 ? int(c.toUpper().unicode()) : int(Qt::Key_unknown);
    return {key, QString(c)};
}

// A text for a key a handler put in place of another, for printable keys.
QString textForKey(int key, const QString &original)
{
    // A key code has no case, so the case comes from the text first typed: Qt::Key_B put in place
    // of "a" gives "b", in place of "A" it gives "B".
    if (key >= Qt::Key_Space && key <= Qt::Key_AsciiTilde) {
        QChar c{char16_t(key)};
        if (!original.isEmpty() && original[0].isLower())
            c = c.toLower();
        return QString(c);
    }
    return asciiOf(key, QString()) ? keyForAscii(asciiOf(key, QString())).second : QString();
}

bool isDescending(FlexGrid::SortSetting s)
{
    return s == FlexGrid::SortGenericDescending || s == FlexGrid::SortNumericDescending
           || s == FlexGrid::SortStringNoCaseDescending || s == FlexGrid::SortStringDescending;
}

} // namespace

FlexGrid::FlexGrid(QWidget *parent) : QTableView(parent)
{
    m_model = new FlexGridModel(this);
    m_header = new FlexGridHeader(this);
    setHorizontalHeader(m_header);
    setModel(m_model);
    m_delegate = new FlexGridDelegate(this);
    setItemDelegate(m_delegate);

    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    m_header->setDefaultSectionSize(TwipsAPixeles(960));
    m_header->setMinimumSectionSize(0);
    // The view opens no editor by itself. Edits start in startEditing, so that BeforeEdit is asked
    // before an editor exists.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setWordWrap(false);
    // Without tracking, Qt reports moves only while a button is down; MouseRow, MouseCol and
    // MouseMove follow the bare pointer too.
    viewport()->setMouseTracking(true);
    m_header->viewport()->setMouseTracking(true);
    // The header's viewport receives its own events. The filter is how moves and tooltips over the
    // fixed rows reach this class.
    m_header->viewport()->installEventFilter(this);

    connect(m_header, &QHeaderView::sectionResized, this, [this](int col, int, int size) {
        // Only a user's drag changes the design width kept in twips.
        if (m_header->userResizing() && size > 0 && col < Cols())
            m_model->columnRef(col).widthTwips = PixelesATwips(size);
    });
    // A changed text can join or split a merged run. Many changes in a row still cost one pass,
    // since scheduleMerges queues just one.
    connect(m_model, &QAbstractItemModel::dataChanged, this, [this] { scheduleMerges(); });
    connect(m_model, &FlexGridModel::textChanged, this, &FlexGrid::CellTextChanged);
    // Qt gives the first and last row, both included; the signal gives a first row and a count.
    // Rows 3 to 5 become 3 and 5 - 3 + 1 = 3.
    connect(m_model, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex &, int first, int last) { emit RowsInserted(first, last - first + 1); });
    connect(m_model, &QAbstractItemModel::rowsRemoved, this,
            [this](const QModelIndex &, int first, int last) { emit RowsRemoved(first, last - first + 1); });
    connect(m_delegate, &FlexGridDelegate::editorChanged, this, [this] { emit ChangeEdit(); });
    connect(m_delegate, &FlexGridDelegate::buttonClicked, this, [this] {
        if (m_editor)
            emit CellButtonClick(m_editRow, m_editCol);
    });
    connect(m_delegate, &FlexGridDelegate::listChosen, this, [this] {
        if (!m_editor)
            return;
        m_comboIndex = m_delegate->editorComboIndex(m_editor);
        m_comboData = m_delegate->editorComboValue(m_editor);
        emit ComboCloseUp(m_editRow, m_editCol);
        // A choice from the list ends the edit, once the combo is done with it.
        QMetaObject::invokeMethod(
            this,
            [this, editor = QPointer<QWidget>(m_editor)] {
                // This runs later from the event loop. By then the editor may be deleted, which
                // makes the QPointer null, or another edit may be open; only the editor whose list
                // closed is committed.
                if (editor && editor == m_editor)
                    commitEdit();
            },
            Qt::QueuedConnection);
    });

    // The control's own start: 50 rows, 10 columns, one fixed row and column.
    m_model->setColCount(10);
    m_model->setRowCount(50);
    m_model->setFixedRows(1);
    m_model->setFixedCols(1);
    applyRowVisibility();
    // Set directly and not through moveCurrent, so the starting cell brings no LeaveCell,
    // RowColChange or EnterCell.
    m_row = 1;
    m_col = 1;
    syncViewCurrent();
}

FlexGrid::~FlexGrid() = default;

// ---- Size ------------------------------------------------------------------

int FlexGrid::Rows() const { return m_model->rows(); }

// A negative count is taken as 0. An edit in a row about to go is cancelled first, as its cell
// will no longer exist. The current row is pulled back without any cell signals: going from 50
// rows to 3 with the cursor in row 10 leaves it in row 2.
void FlexGrid::setRows(int rows)
{
    rows = std::max(0, rows);
    if (rows == Rows())
        return;
    if (m_editor && m_editRow >= rows)
        cancelEdit();
    const int before = Rows();
    m_model->setRowCount(rows);
    if (rows < before) {
        if (m_row >= rows)
            m_row = std::max(0, rows - 1);
    } else if (m_outlineUsed) {
        // Rows added at the end can fall under a collapsed node, which has to hide them as well.
        applyRowVisibility();
    }
    if (m_model->fixedRows() > rows)
        applyRowVisibility();
    syncViewCurrent();
    updateGeometries();
}

int FlexGrid::Cols() const { return m_model->cols(); }

void FlexGrid::setCols(int cols)
{
    cols = std::max(0, cols);
    if (cols == Cols())
        return;
    if (m_editor && m_editCol >= cols)
        cancelEdit();
    const int before = Cols();
    m_model->setColCount(cols);
    if (m_col >= cols)
        m_col = std::max(0, cols - 1);
    // Each added column starts from a default FlexColumn, so settings once made for that index
    // don't come back with it.
    for (int c = before; c < cols; ++c)
        m_model->columnRef(c) = FlexColumn();
    syncViewCurrent();
    m_header->viewport()->update();
}

int FlexGrid::FixedRows() const { return m_model->fixedRows(); }

// Fixed rows stay in the model but are hidden in the body, where applyRowVisibility sees to them;
// the header shows in their place and is hidden when there are none. updateGeometries comes after,
// since the header's height depends on how many there are.
void FlexGrid::setFixedRows(int rows)
{
    m_model->setFixedRows(std::max(0, rows));
    applyRowVisibility();
    m_header->setVisible(m_model->fixedRows() > 0);
    updateGeometries();
    m_header->viewport()->update();
    syncViewCurrent();
}

int FlexGrid::FixedCols() const { return m_model->fixedCols(); }

void FlexGrid::setFixedCols(int cols)
{
    m_model->setFixedCols(std::max(0, cols));
    syncViewCurrent();
}

// ---- Text --------------------------------------------------------------------

QString FlexGrid::TextMatrix(int row, int col) const { return m_model->text(row, col); }

void FlexGrid::setTextMatrix(int row, int col, const QString &text) { m_model->setText(row, col, text); }

QString FlexGrid::TextDisplay(int row, int col) const { return m_model->displayText(row, col); }

// A text that LeeNumero can't read counts as 0, so the result alone doesn't tell a cell with "0"
// from one with letters. Use CifraCelda where that difference matters and the column has a figure
// type.
double FlexGrid::ValueMatrix(int row, int col) const
{
    const auto n = LeeNumero(TextMatrix(row, col));
    return n ? *n : 0.0;
}

QString FlexGrid::Text() const { return TextMatrix(m_row, m_col); }

void FlexGrid::setText(const QString &text) { setTextMatrix(m_row, m_col, text); }

void FlexGrid::setCellText(const CellRange &range, const QString &text)
{
    // The corners may come in any order and are clipped to the grid: rows 7 to -1 in a grid of 5
    // rows become 0 to 4.
    const int r1 = std::max(0, std::min(range.row1, range.row2));
    const int r2 = std::min(Rows() - 1, std::max(range.row1, range.row2));
    const int c1 = std::max(0, std::min(range.col1, range.col2));
    const int c2 = std::min(Cols() - 1, std::max(range.col1, range.col2));
    const bool wasQuiet = m_model->quiet();
    m_model->setQuiet(true);
    for (int r = r1; r <= r2; ++r)
        for (int c = c1; c <= c2; ++c)
            m_model->setText(r, c, text);
    m_model->setQuiet(wasQuiet);
    // The range is announced once, not cell by cell. A model that was quiet before, as with Redraw
    // off, stays quiet, and the announcement is left to whoever quieted it.
    if (!wasQuiet)
        m_model->cellsChanged(r1, c1, r2, c2);
}

QVariant FlexGrid::CellData(int row, int col) const
{
    // extra gives a null pointer for a cell without a record of its own, and the getters answer
    // with a default then. Setters go through extraFor, which returns a reference they can write
    // to.
    const FlexCellExtra *e = m_model->extra(row, col);
    return e ? e->data : QVariant();
}

void FlexGrid::setCellData(int row, int col, const QVariant &value)
{
    if (!m_model->validCell(row, col))
        return;
    m_model->extraFor(row, col).data = value;
}

QVariant FlexGrid::RowData(int row) const
{
    return row >= 0 && row < Rows() ? m_model->row(row).data : QVariant();
}

void FlexGrid::setRowData(int row, const QVariant &value)
{
    if (row >= 0 && row < Rows())
        m_model->rowRef(row).data = value;
}

QVariant FlexGrid::ColData(int col) const
{
    return col >= 0 && col < Cols() ? m_model->column(col).data : QVariant();
}

void FlexGrid::setColData(int col, const QVariant &value)
{
    if (col >= 0 && col < Cols())
        m_model->columnRef(col).data = value;
}

// ---- Rows --------------------------------------------------------------------

void FlexGrid::AddItem(const QString &item, int index)
{
    // An index outside 0 to Rows() appends, and one among the fixed rows moves down to the first
    // data row: with one fixed row, index 0 becomes 1. The "\t" in item separates the cells.
    int at = index < 0 || index > Rows() ? Rows() : index;
    at = std::max(at, FixedRows());
    m_model->insertRowAt(at, item.split(u'\t'));
    // The new row pushes the edited one down, and m_editRow would then name another row; the edit
    // is dropped instead of being stored in the wrong place.
    if (m_editor && m_editRow >= at)
        cancelEdit();
    if (m_outlineUsed)
        applyRowVisibility();
    // m_row keeps its number, not its row: with the cursor in row 5 and an insert at 2, the cursor
    // is now on what used to be row 4. The view is brought in line with that.
    syncViewCurrent();
}

// Fixed rows can't be removed this way, and false tells the caller so. If the last row goes while
// it is the current one, the cursor moves up to the new last row without cell signals.
bool FlexGrid::RemoveItem(int row)
{
    if (row < FixedRows() || row >= Rows())
        return false;
    if (m_editor && m_editRow == row)
        cancelEdit();
    m_model->removeRowAt(row);
    if (m_row >= Rows())
        m_row = std::max(0, Rows() - 1);
    syncViewCurrent();
    return true;
}

void FlexGrid::Clear(ClearWhere where, ClearWhat what)
{
    const bool fixedPart = where == ClearEverywhere || where == ClearFixed;
    const bool scrollable = where == ClearEverywhere || where == ClearScrollable;
    const bool text = what == ClearEverything || what == ClearText;
    const bool formatting = what == ClearEverything || what == ClearFormatting;
    const bool data = what == ClearEverything || what == ClearData;
    m_model->clearCells(fixedPart, scrollable, text, formatting, data);
    m_header->viewport()->update();
}

// ---- Current cell ------------------------------------------------------------------

int FlexGrid::Row() const { return m_row; }
void FlexGrid::setRow(int row) { moveCurrent(row, m_col); }
int FlexGrid::Col() const { return m_col; }
void FlexGrid::setCol(int col) { moveCurrent(m_row, col); }
void FlexGrid::Select(int row, int col) { moveCurrent(row, col); }

// Moves by program, key or mouse come through here. The target is clamped to the grid, and a move
// to the same cell emits nothing. LeaveCell is emitted while Row and Col still give the old cell;
// RowColChange and EnterCell follow once they give the new one. An open edit is settled before all
// of them, so its AfterEdit comes before LeaveCell.
void FlexGrid::moveCurrent(int row, int col)
{
    if (Rows() == 0 || Cols() == 0)
        return;
    row = std::clamp(row, 0, Rows() - 1);
    col = std::clamp(col, 0, Cols() - 1);
    if (row == m_row && col == m_col) {
        syncViewCurrent();
        return;
    }
    // Moving ends an open edit; one that ValidateEdit refuses is dropped.
    if (m_editor && !commitEdit())
        cancelEdit();
    emit LeaveCell();
    m_row = row;
    m_col = col;
    syncViewCurrent();
    emit RowColChange();
    emit EnterCell();
}

// The view can't have its current index in a fixed or hidden cell. In that case its selection is
// cleared, while m_row and m_col go on naming the cell for Row, Col and Text.
void FlexGrid::syncViewCurrent()
{
    if (!selectionModel() || Rows() == 0 || Cols() == 0)
        return;
    m_row = std::clamp(m_row, 0, Rows() - 1);
    m_col = std::clamp(m_col, 0, Cols() - 1);
    const QModelIndex want = m_model->index(m_row, m_col);
    const bool shown = !m_model->isFixed(m_row, m_col) && !isRowHidden(m_row) && !isColumnHidden(m_col);
    // While this is set, currentChanged ignores what the view reports. Without it, a change made
    // here would come back as a move by the user.
    m_movingCurrent = true;
    if (shown) {
        if (selectionModel()->currentIndex() != want) {
            const auto flags = selectionBehavior() == SelectRows ? QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows
                                                                 : QItemSelectionModel::ClearAndSelect;
            selectionModel()->setCurrentIndex(want, flags);
        }
        // No scrolling while Redraw is off; setRedraw calls this method again when it is turned
        // on, and the cell comes into view then.
        if (m_redraw)
            scrollTo(want);
    } else if (selectionModel()->currentIndex().isValid()) {
        selectionModel()->clear();
    }
    m_movingCurrent = false;
    viewport()->update();
}

// Moves that Qt makes itself, such as a click on a cell, arrive here and are handed to
// moveCurrent, which settles an open edit and emits the cell signals.
void FlexGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    if (m_movingCurrent || !current.isValid())
        return;
    if (current.row() == m_row && current.column() == m_col)
        return;
    moveCurrent(current.row(), current.column());
}

int FlexGrid::TopRow() const
{
    // rowAt gives -1 when no row lies at the top of the viewport, as in a grid without data rows;
    // the first row after the fixed ones is the answer then.
    const int r = rowAt(0);
    return r < 0 ? FixedRows() : r;
}

void FlexGrid::setTopRow(int row)
{
    if (row < FixedRows() || row >= Rows())
        return;
    scrollTo(m_model->index(row, std::clamp(m_col, 0, Cols() - 1)), QAbstractItemView::PositionAtTop);
}

int FlexGrid::LeftCol() const
{
    const int c = columnAt(0);
    return c < 0 ? FixedCols() : c;
}

void FlexGrid::setLeftCol(int col)
{
    if (col < 0 || col >= Cols())
        return;
    // Scrolling is per pixel, so the bar's value is a distance: from the first column that isn't
    // fixed to the wanted one. With columns of 60 px and one fixed, column 4 gives 240 - 60 = 180.
    horizontalScrollBar()->setValue(m_header->sectionPosition(col) - m_header->sectionPosition(FixedCols()));
}

void FlexGrid::ShowCell(int row, int col)
{
    if (m_model->validCell(row, col))
        scrollTo(m_model->index(row, col));
}

int FlexGrid::MouseRow() const { return m_mouseRow; }
int FlexGrid::MouseCol() const { return m_mouseCol; }

int FlexGrid::CellLeft() const
{
    const QRect r = visualRect(m_model->index(m_row, m_col));
    // visualRect counts from the viewport's corner; adding the viewport's position gives a place
    // within the grid widget, which is then turned into twips.
    return PixelesATwips(r.left() + viewport()->x());
}

int FlexGrid::CellTop() const
{
    if (m_row < FixedRows()) {
        int top = 0;
        // A fixed row is hidden in the body and has no rectangle there, so its top is the sum of
        // the header's rows above it: for row 2, the heights of rows 0 and 1.
        for (int r = 0; r < m_row; ++r)
            top += m_header->fixedRowHeight(r);
        return PixelesATwips(top + m_header->y(), Qt::Vertical);
    }
    const QRect r = visualRect(m_model->index(m_row, m_col));
    return PixelesATwips(r.top() + viewport()->y(), Qt::Vertical);
}

int FlexGrid::CellWidth() const { return PixelesATwips(columnWidth(m_col)); }

int FlexGrid::CellHeight() const
{
    if (m_row < FixedRows())
        return PixelesATwips(m_header->fixedRowHeight(m_row), Qt::Vertical);
    return PixelesATwips(rowHeight(m_row), Qt::Vertical);
}

// ---- Columns and rows ------------------------------------------------------------

int FlexGrid::ColWidth(int col) const
{
    if (col < 0 || col >= Cols())
        return 0;
    // A width once set is returned in the twips it was set with, free of the rounding to pixels
    // and back. A negative value means none was set, and the width on screen is converted.
    const int twips = m_model->column(col).widthTwips;
    if (twips >= 0)
        return twips;
    // Qt gives 0 as the width of a hidden column, which says nothing about its width when shown;
    // the default section size stands in.
    return PixelesATwips(isColumnHidden(col) ? m_header->defaultSectionSize() : columnWidth(col));
}

void FlexGrid::setColWidth(int col, int twips)
{
    if (col < 0 || col >= Cols())
        return;
    twips = std::max(0, twips);
    m_model->columnRef(col).widthTwips = twips;
    setColumnWidth(col, TwipsAPixeles(twips));
}

// Widens the column until muestra fits and never narrows it, so after calls with several samples
// the longest decides. With a focus-frame margin of 2 px the extra is 2 * (2 + 1) + 2 = 8 px, and
// a sample of 80 px asks for 88.
void FlexGrid::AnchoParaTexto(int col, const QString &muestra)
{
    // The style's text margins each side, the grid line and a pixel of rounding.
    const int margen = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + 2;
    const int px = fontMetrics().horizontalAdvance(muestra) + margen;
    if (px > TwipsAPixeles(ColWidth(col)))
        setColWidth(col, PixelesATwips(px));
}

int FlexGrid::RowHeight(int row) const
{
    if (row < 0 || row >= Rows())
        return 0;
    const int twips = m_model->row(row).heightTwips;
    return twips >= 0 ? twips : PixelesATwips(verticalHeader()->defaultSectionSize(), Qt::Vertical);
}

void FlexGrid::setRowHeightTwips(int row, int twips)
{
    if (row < 0 || row >= Rows())
        return;
    m_model->rowRef(row).heightTwips = std::max(0, twips);
    // The body hides the fixed rows, so a new height for one shows only once the header takes its
    // size again, which updateGeometries makes it do.
    if (row < FixedRows()) {
        updateGeometries();
        m_header->viewport()->update();
    } else {
        QTableView::setRowHeight(row, TwipsAPixeles(twips, Qt::Vertical));
    }
}

bool FlexGrid::ExtendLastCol() const { return m_extendLastCol; }

void FlexGrid::setExtendLastCol(bool on)
{
    m_extendLastCol = on;
    m_header->setStretchLastSection(on);
}

Qt::Alignment FlexGrid::ColAlignment(int col) const
{
    return col >= 0 && col < Cols() ? m_model->column(col).alignment : Qt::Alignment();
}

void FlexGrid::setColAlignment(int col, Qt::Alignment alignment)
{
    if (col < 0 || col >= Cols())
        return;
    m_model->columnRef(col).alignment = alignment;
    // An empty alignment takes the setting away: the flag goes false, which keeps "none given"
    // apart from an alignment that was chosen.
    m_model->columnRef(col).hasAlignment = alignment != Qt::Alignment();
    m_model->cellsChanged(0, col, Rows() - 1, col);
}

Qt::Alignment FlexGrid::FixedAlignment(int col) const
{
    return col >= 0 && col < Cols() ? m_model->column(col).fixedAlignment : Qt::Alignment();
}

void FlexGrid::setFixedAlignment(int col, Qt::Alignment alignment)
{
    if (col < 0 || col >= Cols())
        return;
    m_model->columnRef(col).fixedAlignment = alignment;
    m_model->columnRef(col).hasFixedAlignment = alignment != Qt::Alignment();
    m_model->cellsChanged(0, col, Rows() - 1, col);
    m_header->viewport()->update();
}

void FlexGrid::setColVista(int col, VistaColumna vista)
{
    m_model->setView(col, std::move(vista));
}

QString FlexGrid::ColFormat(int col) const
{
    return col >= 0 && col < Cols() ? m_model->column(col).format : QString();
}

void FlexGrid::setColFormat(int col, const QString &format)
{
    if (col < 0 || col >= Cols())
        return;
    m_model->columnRef(col).format = format;
    m_model->cellsChanged(0, col, Rows() - 1, col);
}

QString FlexGrid::ColEditMask(int col) const
{
    return col >= 0 && col < Cols() ? m_model->column(col).editMask : QString();
}

void FlexGrid::setColEditMask(int col, const QString &mask)
{
    if (col >= 0 && col < Cols())
        m_model->columnRef(col).editMask = mask;
}

FlexGrid::DataType FlexGrid::ColDataType(int col) const
{
    return col >= 0 && col < Cols() ? DataType(m_model->column(col).type) : TypeGeneral;
}

void FlexGrid::setColDataType(int col, DataType type)
{
    if (col < 0 || col >= Cols())
        return;
    m_model->columnRef(col).type = int(type);
    m_model->cellsChanged(0, col, Rows() - 1, col);
}

bool FlexGrid::ColHidden(int col) const { return col >= 0 && col < Cols() && isColumnHidden(col); }

void FlexGrid::setColHidden(int col, bool hidden)
{
    if (col < 0 || col >= Cols())
        return;
    if (hidden && m_editor && m_editCol == col)
        cancelEdit();
    setColumnHidden(col, hidden);
    // The width in twips is the one of record, and it is applied again as the column reappears.
    if (!hidden && m_model->column(col).widthTwips >= 0)
        setColumnWidth(col, TwipsAPixeles(m_model->column(col).widthTwips));
    m_header->viewport()->update();
    // A merged run reaches across hidden columns and is trimmed at its end by them, so hiding or
    // showing one can change the spans.
    scheduleMerges();
}

// Answers with the row's own flag. A row that is out of sight because a node above it is
// collapsed, or because it is fixed, isn't hidden in this sense.
bool FlexGrid::RowHidden(int row) const { return row >= 0 && row < Rows() && m_model->row(row).hidden; }

void FlexGrid::setRowHidden(int row, bool hidden)
{
    if (row < 0 || row >= Rows())
        return;
    if (hidden && m_editor && m_editRow == row)
        cancelEdit();
    // The flag is kept in the model apart from what is on screen, so a row hidden by the program
    // stays hidden when the node above it is expanded again.
    m_model->rowRef(row).hidden = hidden;
    applyRowVisibility(row, row);
    if (m_model->row(row).node)
        applyRowVisibility();
}

QString FlexGrid::ColComboList(int col) const
{
    return col >= 0 && col < Cols() ? m_model->column(col).comboList : QString();
}

void FlexGrid::setColComboList(int col, const QString &list)
{
    if (col < 0 || col >= Cols())
        return;
    m_model->columnRef(col).comboList = list;
    viewport()->update();
}

bool FlexGrid::ColEditable(int col) const { return col >= 0 && col < Cols() && m_model->column(col).editable; }

void FlexGrid::setColEditable(int col, bool editable)
{
    if (col >= 0 && col < Cols())
        m_model->columnRef(col).editable = editable;
}

// ---- Cells ---------------------------------------------------------------------------

namespace {

// Calls fn for the cells of a range and announces the change once at the end. The corners may come
// in any order and are clipped to the grid; when nothing is left, neither happens. Fixed rows can
// be part of the range, which is why setters that alter looks also repaint the header.
template <typename Fn>
void forRange(FlexGridModel *model, const CellRange &range, Fn fn)
{
    const int r1 = std::max(0, std::min(range.row1, range.row2));
    const int r2 = std::min(model->rows() - 1, std::max(range.row1, range.row2));
    const int c1 = std::max(0, std::min(range.col1, range.col2));
    const int c2 = std::min(model->cols() - 1, std::max(range.col1, range.col2));
    if (r1 > r2 || c1 > c2)
        return;
    for (int r = r1; r <= r2; ++r)
        for (int c = c1; c <= c2; ++c)
            fn(r, c);
    model->cellsChanged(r1, c1, r2, c2);
}

} // namespace

Qt::Alignment FlexGrid::CellAlignment(int row, int col) const { return m_model->alignment(row, col); }

void FlexGrid::setCellAlignment(const CellRange &range, Qt::Alignment alignment)
{
    forRange(m_model, range, [&](int r, int c) {
        FlexCellExtra &e = m_model->extraFor(r, c);
        e.alignment = alignment;
        e.hasAlignment = alignment != Qt::Alignment();
    });
    m_header->viewport()->update();
}

QColor FlexGrid::CellBackColor(int row, int col) const
{
    const FlexCellExtra *e = m_model->extra(row, col);
    return e ? e->back : QColor();
}

void FlexGrid::setCellBackColor(const CellRange &range, const QColor &color)
{
    forRange(m_model, range, [&](int r, int c) { m_model->extraFor(r, c).back = color; });
    m_header->viewport()->update();
}

QColor FlexGrid::CellForeColor(int row, int col) const
{
    const FlexCellExtra *e = m_model->extra(row, col);
    return e ? e->fore : QColor();
}

void FlexGrid::setCellForeColor(const CellRange &range, const QColor &color)
{
    forRange(m_model, range, [&](int r, int c) { m_model->extraFor(r, c).fore = color; });
    m_header->viewport()->update();
}

bool FlexGrid::CellFontBold(int row, int col) const
{
    const FlexCellExtra *e = m_model->extra(row, col);
    return e && e->bold;
}

void FlexGrid::setCellFontBold(const CellRange &range, bool bold)
{
    forRange(m_model, range, [&](int r, int c) { m_model->extraFor(r, c).bold = bold; });
    m_header->viewport()->update();
}

QPixmap FlexGrid::CellPicture(int row, int col) const
{
    const FlexCellExtra *e = m_model->extra(row, col);
    return e ? e->picture : QPixmap();
}

void FlexGrid::setCellPicture(const CellRange &range, const QPixmap &picture)
{
    forRange(m_model, range, [&](int r, int c) {
        // Clearing a picture where the cell has no record changes nothing. Going on would ask
        // extraFor for a record, one per cell of what may be a large range.
        if (picture.isNull() && !m_model->extra(r, c))
            return;
        m_model->extraFor(r, c).picture = picture;
    });
    m_header->viewport()->update();
}

FlexGrid::CellCheck FlexGrid::CellChecked(int row, int col) const { return CellCheck(m_model->checkState(row, col)); }

void FlexGrid::setCellChecked(const CellRange &range, CellCheck state)
{
    forRange(m_model, range, [&](int r, int c) {
        // In a boolean column the text is the state: "-1" for checked, "0" for unchecked, empty
        // for anything else. Other columns, and the fixed cells of a boolean one, keep the state
        // in the cell's record and leave its text alone.
        if (m_model->column(c).type == TypeBoolean && !m_model->isFixed(r, c))
            m_model->setText(r, c, state == Checked ? QStringLiteral("-1") : state == Unchecked ? QStringLiteral("0") : QString());
        else
            m_model->extraFor(r, c).check = int(state);
    });
}

QString FlexGrid::CellToolTipText(int row, int col) const
{
    const FlexCellExtra *e = m_model->extra(row, col);
    return e ? e->toolTip : QString();
}

void FlexGrid::setCellToolTipText(const CellRange &range, const QString &text)
{
    forRange(m_model, range, [&](int r, int c) { m_model->extraFor(r, c).toolTip = text; });
}

QColor FlexGrid::BackColorFixed() const { return m_backColorFixed; }

void FlexGrid::setBackColorFixed(const QColor &color)
{
    m_backColorFixed = color;
    viewport()->update();
    m_header->viewport()->update();
}

QColor FlexGrid::ForeColorFixed() const { return m_foreColorFixed; }

void FlexGrid::setForeColorFixed(const QColor &color)
{
    m_foreColorFixed = color;
    viewport()->update();
    m_header->viewport()->update();
}

QString FlexGrid::ToolTipText() const { return m_toolTip; }

void FlexGrid::setToolTipText(const QString &text)
{
    // Kept for the cells too: viewportEvent shows it where a cell has no tooltip of its own.
    m_toolTip = text;
    m_header->setToolTip(text);
}

// ---- Merging --------------------------------------------------------------------------

FlexGrid::MergeSetting FlexGrid::MergeCells() const { return m_mergeCells; }

void FlexGrid::setMergeCells(MergeSetting setting)
{
    m_mergeCells = setting;
    scheduleMerges();
    m_header->viewport()->update();
}

bool FlexGrid::MergeRow(int row) const { return row >= 0 && row < Rows() && m_model->row(row).merge; }

void FlexGrid::setMergeRow(int row, bool merge)
{
    if (row < 0 || row >= Rows())
        return;
    m_model->rowRef(row).merge = merge;
    scheduleMerges();
    m_header->viewport()->update();
}

bool FlexGrid::MergeCol(int col) const { return col >= 0 && col < Cols() && m_model->column(col).merge; }

void FlexGrid::setMergeCol(int col, bool merge)
{
    if (col < 0 || col >= Cols())
        return;
    m_model->columnRef(col).merge = merge;
    scheduleMerges();
    m_header->viewport()->update();
}

int FlexGrid::MergedRowSpan(int row, int col) const
{
    if (!m_model->validCell(row, col))
        return 0;
    if (row < FixedRows())
        return m_header->mergedRows(row, col);
    // A change of text only queues the merge pass. Running it now makes the answer fit the present
    // texts; when nothing is pending, updateMerges returns at once. The cast is needed because the
    // spans are rebuilt from within a const method.
    const_cast<FlexGrid *>(this)->updateMerges();
    return rowSpan(row, col);
}

int FlexGrid::MergedColSpan(int row, int col) const
{
    if (!m_model->validCell(row, col))
        return 0;
    if (row < FixedRows()) {
        const auto span = m_header->mergedColumns(row, col);
        // Only the first column of a merged run reports its width. If columns 2 to 4 are merged
        // and 3 is hidden, column 2 gives 2 and column 4 gives 1.
        if (span.first != col)
            return 1;
        int n = 0;
        for (int c = span.first; c <= span.second; ++c)
            n += isColumnHidden(c) ? 0 : 1;
        return std::max(1, n);
    }
    const_cast<FlexGrid *>(this)->updateMerges();
    int n = 0;
    const int span = columnSpan(row, col);
    for (int c = col; c < col + span; ++c)
        n += isColumnHidden(c) ? 0 : 1;
    return std::max(1, n);
}

// The flag holds until updateMerges runs, so filling a thousand cells queues one pass and not a
// thousand. The pass runs from the event loop, or sooner if a span is asked for.
void FlexGrid::scheduleMerges()
{
    if (m_mergesPending)
        return;
    m_mergesPending = true;
    QMetaObject::invokeMethod(this, [this] { updateMerges(); }, Qt::QueuedConnection);
}

void FlexGrid::updateMerges()
{
    if (!m_mergesPending)
        return;
    m_mergesPending = false;
    if (!m_redraw) {
        // Redraw on again schedules a fresh pass.
        return;
    }
    // Spans are built anew each time, never adjusted, so one whose texts no longer match can't be
    // left over.
    clearSpans();
    if (m_mergeCells == MergeNever || m_mergeCells == MergeFixedOnly)
        return;
    const int rows = Rows();
    const int cols = Cols();
    // One mark per cell, kept row after row, for what a horizontal span has taken. The pass down
    // the columns stops at marked cells, so that no two spans overlap.
    std::vector<char> covered(size_t(rows) * size_t(cols), 0);
    auto at = [&](int r, int c) -> char & { return covered[size_t(r) * size_t(cols) + size_t(c)]; };
    // Along marked rows first, then down marked columns where nothing spans.
    for (int r = FixedRows(); r < rows; ++r) {
        if (!m_model->row(r).merge)
            continue;
        for (int c = 0; c < cols;) {
            const QString &t = m_model->text(r, c);
            int end = c + 1;
            // An empty text starts no run, and a hidden column doesn't break one: "A", hidden "x",
            // "A", "B" merges the first three columns.
            while (end < cols && !t.isEmpty() && (isColumnHidden(end) || m_model->text(r, end) == t))
                ++end;
            // Hidden columns at the end of a run are given back: "A", hidden "x", "B" would else
            // become a span of two columns with just one in sight.
            while (end - 1 > c && isColumnHidden(end - 1))
                --end;
            if (end - c > 1) {
                setSpan(r, c, 1, end - c);
                for (int k = c; k < end; ++k)
                    at(r, k) = 1;
            }
            c = end;
        }
    }
    for (int c = 0; c < cols; ++c) {
        if (!m_model->column(c).merge)
            continue;
        for (int r = FixedRows(); r < rows;) {
            const QString &t = m_model->text(r, c);
            int end = r + 1;
            if (!at(r, c) && !t.isEmpty()) {
                // Down a column the same rule holds for empty texts, and the run also ends at a
                // cell that a horizontal span covers.
                while (end < rows && !at(end, c) && m_model->text(end, c) == t)
                    ++end;
            }
            if (end - r > 1)
                setSpan(r, c, end - r, 1);
            r = end;
        }
    }
}

// ---- Sort, redraw -----------------------------------------------------------------

void FlexGrid::Sort(SortSetting setting, int col)
{
    if (setting == SortNone || col < 0 || col >= Cols())
        return;
    // Fixed rows keep their place; sorting covers the rows after them, and with fewer than two of
    // those there is nothing to do.
    const int from = FixedRows();
    const int count = Rows() - from;
    if (count < 2)
        return;
    // Once the rows are reordered, m_editRow would name another row, so the edit is dropped and
    // not stored.
    if (m_editor)
        cancelEdit();

    struct Key {
        std::optional<double> number;
        QDate date;
        QString text;
    };
    const bool dateColumn = m_model->column(col).type == TypeDate;
    // A fixed Spanish collation makes the order the same whatever the system's locale; "ñ" comes
    // after "n" and not after "z".
    QCollator collator(QLocale(QLocale::Spanish, QLocale::Spain));
    const bool noCase = setting == SortGenericAscending || setting == SortGenericDescending
                        || setting == SortStringNoCaseAscending || setting == SortStringNoCaseDescending;
    collator.setCaseSensitivity(noCase ? Qt::CaseInsensitive : Qt::CaseSensitive);
    // Each text is read as number and date once, here, and not again at every comparison. Dates
    // are tried in date columns only, so a text elsewhere that merely looks like one is compared
    // as number or text.
    std::vector<Key> keys(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const QString t = m_model->text(from + i, col);
        Key &k = keys[size_t(i)];
        k.text = t;
        k.number = LeeNumero(t);
        if (dateColumn)
            k.date = LeeFecha(t);
    }
    const bool numeric = setting == SortNumericAscending || setting == SortNumericDescending;
    const bool generic = setting == SortGenericAscending || setting == SortGenericDescending;
    auto less = [&](const Key &a, const Key &b) {
        // In a numeric sort a text that is no number counts as 0, so it lands between the negative
        // and the positive figures.
        if (numeric)
            return a.number.value_or(0) < b.number.value_or(0);
        // The generic order takes dates by day, numbers by value, and the rest by collation. "10",
        // "abc", "9" gives 9, 10, abc, while a string sort gives 10, 9, abc.
        if (generic) {
            if (a.date.isValid() && b.date.isValid())
                return a.date < b.date;
            if (a.number && b.number)
                return *a.number < *b.number;
            // Numbers before text, as the control puts them.
            if (a.number.has_value() != b.number.has_value())
                return a.number.has_value();
        }
        return collator.compare(a.text, b.text) < 0;
    };
    std::vector<int> order(static_cast<size_t>(count));
    std::iota(order.begin(), order.end(), 0);
    const bool descending = isDescending(setting);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        // Descending swaps the two arguments instead of reversing the result. Rows with equal keys
        // thus keep their former order in both directions, which lets a caller sort by a second
        // column first and the main one after.
        return descending ? less(keys[size_t(b)], keys[size_t(a)]) : less(keys[size_t(a)], keys[size_t(b)]);
    });
    // The positions count from the first data row and reorderRows is given rows of the grid: with
    // one fixed row, position 0 becomes row 1.
    for (int &o : order)
        o += from;
    m_model->reorderRows(from, order);
    // Nodes and hidden rows have changed places, so what is on screen has to be worked out again.
    // The cursor keeps its row number, whatever row is there now.
    applyRowVisibility();
    syncViewCurrent();
}

bool FlexGrid::Redraw() const { return m_redraw; }

// A plain switch that doesn't count nested calls. Code that turns it off for a while has to keep
// the former value and put that back, as Subtotal does; otherwise it would turn drawing on under a
// caller that still wants it off.
void FlexGrid::setRedraw(bool on)
{
    if (on == m_redraw)
        return;
    m_redraw = on;
    if (!on) {
        m_model->setQuiet(true);
        setUpdatesEnabled(false);
        return;
    }
    m_model->setQuiet(false);
    setUpdatesEnabled(true);
    applyRowVisibility();
    // With the flag still set, scheduleMerges would return at once. Clearing it queues a fresh
    // pass that covers all that changed while Redraw was off.
    m_mergesPending = false;
    scheduleMerges();
    syncViewCurrent();
    m_header->viewport()->update();
    viewport()->update();
}

// ---- Subtotals and outline -----------------------------------------------------------

void FlexGrid::Subtotal(SubtotalFunction function, int groupOn, int totalOn, const QString &format,
                        const QColor &backColor, const QColor &foreColor, bool fontBold, const QString &caption)
{
    if (function == STNone)
        return;
    if (m_editor)
        cancelEdit();
    const bool wasRedraw = m_redraw;
    setRedraw(false);
    if (function == STClear) {
        // From the bottom up, so that removing a row doesn't shift those still to be looked at.
        for (int r = Rows() - 1; r >= FixedRows(); --r) {
            if (m_model->row(r).node)
                m_model->removeRowAt(r);
        }
        m_row = std::min(m_row, std::max(0, Rows() - 1));
        setRedraw(wasRedraw);
        return;
    }
    if (totalOn < 0 || totalOn >= Cols() || groupOn >= Cols()) {
        setRedraw(wasRedraw);
        return;
    }
    // The grouping column doubles as the outline level: totals by column 2 get level 2, and a
    // grand total, with groupOn -1, gets -1. A lower level is further out, so the grand total
    // encloses all group totals.
    const int level = groupOn;
    // A group's label goes into the column it groups by, a grand total's into the first column
    // that isn't fixed.
    const int captionCol = groupOn >= 0 ? groupOn : FixedCols();

    // Runs of data rows: with groupOn, equal values in that column; any total
    // or node row ends a run.
    struct Group {
        int first, last;
    };
    std::vector<Group> groups;
    for (int r = FixedRows(); r < Rows();) {
        if (m_model->row(r).node) {
            ++r;
            continue;
        }
        int end = r;
        if (groupOn < 0) {
            // The grand total covers every data row.
            int last = r;
            for (int k = r; k < Rows(); ++k) {
                if (!m_model->row(k).node)
                    last = k;
            }
            groups.push_back({r, last});
            break;
        }
        const QString key = m_model->text(r, groupOn);
        // Only neighbouring rows form a group: "A", "A", "B", "A" gives three groups, so a caller
        // who wants one total for each value has to sort by that column first.
        while (end + 1 < Rows() && !m_model->row(end + 1).node && m_model->text(end + 1, groupOn) == key)
            ++end;
        groups.push_back({r, end});
        r = end + 1;
    }

    double grand = 0;
    // Percentages need the sum of all data rows before the first group is written. Total rows are
    // left out, or their amounts would count twice.
    if (function == STPercent) {
        for (int r = FixedRows(); r < Rows(); ++r) {
            if (!m_model->row(r).node)
                grand += LeeNumero(m_model->text(r, totalOn)).value_or(0);
        }
    }

    // From the last group up, so that inserted rows leave earlier ones in place.
    for (auto g = groups.rbegin(); g != groups.rend(); ++g) {
        double sum = 0;
        double best = 0;
        int counted = 0;
        int rows = 0;
        for (int r = g->first; r <= g->last; ++r) {
            // A grand total's range can hold the totals of groups; their amounts are already in
            // the data rows.
            if (m_model->row(r).node)
                continue;
            // rows counts every data row, counted only those with a number. For "4", "x", "8" the
            // count is 3, the sum 12 and the average 12 / 2 = 6.
            ++rows;
            const auto v = LeeNumero(m_model->text(r, totalOn));
            if (!v)
                continue;
            // The first number is taken as it is. Otherwise the starting 0 would win as the
            // maximum of a group with nothing but negative figures, or as the minimum of positive
            // ones.
            if (counted == 0 || (function == STMax && *v > best) || (function == STMin && *v < best))
                best = *v;
            sum += *v;
            ++counted;
        }
        double value = 0;
        switch (function) {
        case STSum: value = sum; break;
        // A group of 25 in a grand sum of 200 gives 12.5; when the grand sum is 0 the result is 0
        // and no division takes place.
        case STPercent: value = grand != 0 ? sum * 100.0 / grand : 0; break;
        case STCount: value = rows; break;
        case STAverage: value = counted ? sum / counted : 0; break;
        case STMax:
        case STMin: value = best; break;
        default: break;
        }

        // The total row of this group, when an earlier call made it.
        int totalRow = -1;
        const bool below = m_subtotalPosition == SubtotalBelow;
        // A grand total sits at the very end (or start), past the group totals.
        const int first = groupOn < 0 ? FixedRows() : g->first;
        const int last = groupOn < 0 ? Rows() - 1 : g->last;
        // A grand total made before is the very last (or first) row itself.
        const int probe = groupOn < 0 ? (below ? last : first) : (below ? last + 1 : first - 1);
        // A total row made by an earlier call is used again if it lies just outside the group and
        // has the same level. For data in rows 3 to 5 with totals below, that is row 6. Calls for
        // several columns thus fill one row instead of adding one each.
        if (probe >= FixedRows() && probe < Rows() && m_model->row(probe).node && m_model->row(probe).level == level)
            totalRow = probe;
        if (totalRow < 0) {
            // Above its group, the total takes the first row's place and pushes the data down by
            // one.
            totalRow = below ? last + 1 : first;
            m_model->insertRowAt(totalRow, {});
            FlexRow &row = m_model->rowRef(totalRow);
            row.node = true;
            row.level = level;
        }
        // The group's value is read from the data row next to the total, as the row numbers in g
        // may have shifted with the insert.
        const QString groupValue = groupOn >= 0 ? m_model->text(below ? totalRow - 1 : totalRow + 1, groupOn) : QString();
        QString label = caption;
        if (label.isEmpty())
            label = groupOn >= 0 ? QStringLiteral("Total %1").arg(groupValue) : QStringLiteral("Total");
        else
            label.replace(QLatin1String("%s"), groupValue);
        m_model->setText(totalRow, captionCol, label);
        m_model->setText(totalRow, totalOn, FormateaNumero(value, format));
        for (int c = 0; c < Cols(); ++c) {
            // Without a colour or bold to set, no cell gets a record through extraFor.
            if (!backColor.isValid() && !foreColor.isValid() && !fontBold)
                break;
            FlexCellExtra &e = m_model->extraFor(totalRow, c);
            if (backColor.isValid())
                e.back = backColor;
            if (foreColor.isValid())
                e.fore = foreColor;
            if (fontBold)
                e.bold = true;
        }
    }
    // Set before redrawing, so that the visibility pass takes the new nodes into account.
    m_outlineUsed = true;
    setRedraw(wasRedraw);
    // setRedraw(true) has already made this pass. With a caller that keeps Redraw off it is made
    // here, so the hidden rows are right meanwhile.
    if (!wasRedraw)
        applyRowVisibility();
}

FlexGrid::SubtotalPosition FlexGrid::SubtotalPos() const { return m_subtotalPosition; }

void FlexGrid::setSubtotalPosition(SubtotalPosition position) { m_subtotalPosition = position; }

bool FlexGrid::IsSubtotal(int row) const { return row >= 0 && row < Rows() && m_model->row(row).node; }

void FlexGrid::setIsSubtotal(int row, bool node)
{
    if (row < 0 || row >= Rows())
        return;
    m_model->rowRef(row).node = node;
    // From here on, visibility passes take nodes and their collapsed state into account. Nothing
    // here turns this off again.
    m_outlineUsed = true;
    applyRowVisibility();
    viewport()->update();
}

int FlexGrid::RowOutlineLevel(int row) const { return row >= 0 && row < Rows() ? m_model->row(row).level : 0; }

void FlexGrid::setRowOutlineLevel(int row, int level)
{
    if (row < 0 || row >= Rows())
        return;
    m_model->rowRef(row).level = level;
    applyRowVisibility();
    viewport()->update();
}

FlexGrid::CollapsedState FlexGrid::IsCollapsed(int row) const
{
    return row >= 0 && row < Rows() ? CollapsedState(m_model->row(row).collapsed) : OutlineExpanded;
}

void FlexGrid::setIsCollapsed(int row, CollapsedState state)
{
    if (row < 0 || row >= Rows())
        return;
    m_model->rowRef(row).collapsed = int(state);
    m_outlineUsed = true;
    applyRowVisibility();
    viewport()->update();
}

void FlexGrid::Outline(int level)
{
    for (int r = FixedRows(); r < Rows(); ++r) {
        FlexRow &row = m_model->rowRef(r);
        // Outline(1) leaves nodes of level 0 and below open, a grand total with its -1 among them,
        // and collapses those of level 1 and up. An OutlineCollapsed node hides what is under it,
        // nodes included.
        if (row.node)
            row.collapsed = row.level < level ? OutlineExpanded : OutlineCollapsed;
    }
    m_outlineUsed = true;
    applyRowVisibility();
    viewport()->update();
}

bool FlexGrid::OutlineBar() const { return m_outlineBar; }

void FlexGrid::setOutlineBar(bool on)
{
    m_outlineBar = on;
    viewport()->update();
}

int FlexGrid::OutlineCol() const { return m_outlineCol; }

void FlexGrid::setOutlineCol(int col)
{
    m_outlineCol = std::max(0, col);
    viewport()->update();
}

void FlexGrid::applyRowVisibility()
{
    applyRowVisibility(0, Rows() - 1);
}

void FlexGrid::applyRowVisibility(int from, int to)
{
    const int fixedRows = FixedRows();
    // A collapsed node hides the rows below it up to the next node of its
    // level or an outer one; "subtotals only" keeps the nodes in between.
    bool inside = false;
    int insideLevel = 0;
    int insideMode = 0;
    const bool outline = m_outlineUsed;
    // A collapsed node anywhere above can hide the row asked for, so with an outline the walk
    // starts at row 0. Rows before from are read but not changed.
    const int start = outline ? 0 : from;
    for (int r = start; r <= to && r < Rows(); ++r) {
        const FlexRow &row = m_model->row(r);
        bool hide = r < fixedRows || row.hidden;
        if (outline && r >= fixedRows) {
            // With a collapsed node of level 0 in row 2, one of level 1 in row 4 and one of level
            // 0 in row 7, rows 3 to 6 are hidden and row 7 ends the stretch.
            if (inside && row.node && row.level <= insideLevel)
                inside = false;
            if (inside && (insideMode == OutlineCollapsed || !row.node))
                hide = true;
            // While one node hides rows, the state of nodes within its reach isn't looked at; the
            // outer one decides for all of them.
            if (!inside && row.node && row.collapsed != OutlineExpanded) {
                inside = true;
                insideLevel = row.level;
                insideMode = row.collapsed;
            }
        }
        // The base class is named on purpose: this class's own setRowHidden would store the result
        // as the program's wish and call this method again. Rows already in the right state are
        // left alone to spare the view a new layout.
        if (r >= from && isRowHidden(r) != hide)
            QTableView::setRowHidden(r, hide);
    }
}

// ---- Editing ------------------------------------------------------------------------------

bool FlexGrid::Editable() const { return m_editable; }
void FlexGrid::setEditable(bool on) { m_editable = on; }
QString FlexGrid::ComboList() const { return m_comboList; }

void FlexGrid::setComboList(const QString &list)
{
    m_comboList = list;
    viewport()->update();
}

QString FlexGrid::EditMask() const { return m_editMask; }
void FlexGrid::setEditMask(const QString &mask) { m_editMask = mask; }
int FlexGrid::EditMaxLength() const { return m_editMaxLength; }
void FlexGrid::setEditMaxLength(int length) { m_editMaxLength = std::max(0, length); }
bool FlexGrid::ComboAutoComplete() const { return m_comboAutoComplete; }
void FlexGrid::setComboAutoComplete(bool on) { m_comboAutoComplete = on; }

QString FlexGrid::effectiveComboList(int col) const
{
    // The grid's own list applies to the current column only, as handlers set it for the cell
    // being entered; other columns show theirs.
    if (!m_comboList.isEmpty() && col == m_col)
        return m_comboList;
    return ColComboList(col);
}

QString FlexGrid::effectiveEditMask(int col) const
{
    return m_editMask.isEmpty() ? ColEditMask(col) : m_editMask;
}

bool FlexGrid::isCellEditable(int row, int col) const
{
    return m_editable && m_model->validCell(row, col) && !m_model->isFixed(row, col) && m_model->column(col).editable
           && !isColumnHidden(col) && !isRowHidden(row);
}

bool FlexGrid::EditCell() { return startEditing(); }

bool FlexGrid::isEditing() const { return !m_editor.isNull(); }

QWidget *FlexGrid::editorWidget() const { return m_editor; }

QString FlexGrid::EditText() const { return m_editor ? m_delegate->editorText(m_editor) : Text(); }

void FlexGrid::setEditText(const QString &text)
{
    if (m_editor)
        m_delegate->setEditorText(m_editor, text);
    // A text the program put there is written on, as typed.
    m_editSinTocar = false;
}

bool FlexGrid::columnaNumerica(int col) const
{
    // The figure type, when there is one, settles the matter, and a date isn't a number here. Only
    // without one do the data type and the format count.
    if (const std::optional<TipoCifra> cifra = CifraDeCelda(col))
        return cifra->clase != TipoCifra::Clase::Fecha;
    return ColDataType(col) == TypeDouble || EsMascaraNumerica(ColFormat(col));
}

std::optional<TipoCifra> FlexGrid::ColCifra(int col) const
{
    return col >= 0 && col < Cols() ? m_model->column(col).cifra : std::nullopt;
}

void FlexGrid::setColCifra(int col, const std::optional<TipoCifra> &tipo)
{
    // Giving a type replaces whatever the column took before. Giving none removes just the figure
    // type: a code type or free text set for the column stays.
    if (tipo)
        setColToma(col, *tipo);
    else if (col >= 0 && col < Cols())
        m_model->columnRef(col).cifra.reset();
}

void FlexGrid::setColCodigo(int col, const TipoCodigo &tipo)
{
    setColToma(col, tipo);
}

void FlexGrid::setColTexto(int col)
{
    setColToma(col, TextoLibre{});
}

std::optional<Toma> FlexGrid::ColToma(int col) const
{
    if (col < 0 || col >= Cols())
        return std::nullopt;
    const FlexColumn &c = m_model->column(col);
    if (c.cifra)
        return Toma{*c.cifra};
    if (c.codigo)
        return Toma{*c.codigo};
    if (c.texto)
        return Toma{TextoLibre{}};
    return std::nullopt;
}

// A column takes a figure, a code or free text, and at most one of them. The old setting is
// cleared before the new one is stored, which keeps the fixed order of checks in ColToma from
// answering with a stale one. What is neither figure nor code is taken as free text.
void FlexGrid::setColToma(int col, const Toma &toma)
{
    if (col < 0 || col >= Cols())
        return;
    OlvidaColToma(col);
    FlexColumn &c = m_model->columnRef(col);
    if (const auto *cifra = std::get_if<TipoCifra>(&toma))
        c.cifra = *cifra;
    else if (const auto *codigo = std::get_if<TipoCodigo>(&toma))
        c.codigo = *codigo;
    else
        c.texto = true;
}

void FlexGrid::OlvidaColToma(int col)
{
    if (col < 0 || col >= Cols())
        return;
    FlexColumn &c = m_model->columnRef(col);
    c.cifra.reset();
    c.codigo.reset();
    c.texto = false;
}

std::optional<double> FlexGrid::CifraCelda(int row, int col) const
{
    // The type set through setCifra belongs to the current cell. For other rows the column's type
    // is used, even when the column is the current one.
    const std::optional<TipoCifra> tipo = row == m_row ? CifraDeCelda(col) : ColCifra(col);
    if (!tipo)
        return std::nullopt;
    return LeeTecleado(TextMatrix(row, col), *tipo);
}

std::optional<TipoCifra> FlexGrid::Cifra() const { return m_cifra; }
void FlexGrid::setCifra(const std::optional<TipoCifra> &tipo) { m_cifra = tipo; }

std::optional<TipoCifra> FlexGrid::CifraDeCelda(int col) const
{
    // The grid's type goes before the column's, but in the current column only.
    return m_cifra && col == m_col ? m_cifra : ColCifra(col);
}

// While a list is open the answer comes from it; afterwards it is the choice kept when the list
// closed or the edit was stored. startEditing sets both values back, so an old choice isn't taken
// for a new one.
int FlexGrid::ComboIndex() const { return m_editor ? m_delegate->editorComboIndex(m_editor) : m_comboIndex; }

QVariant FlexGrid::ComboData() const { return m_editor ? m_delegate->editorComboValue(m_editor) : m_comboData; }

bool FlexGrid::EnterAdvances() const { return m_enterAdvances; }
void FlexGrid::setEnterAdvances(bool on) { m_enterAdvances = on; }

// Opens an editor in the current cell and returns true if one is open at the end, also when it was
// before. firstKey is the key that started the edit by typing, and null for Enter, F2, a double
// click or EditCell. Boolean cells get no editor; toggleCheck serves them.
bool FlexGrid::startEditing(QKeyEvent *firstKey)
{
    if (m_editor)
        return true;
    if (!isCellEditable(m_row, m_col) || m_model->column(m_col).type == TypeBoolean)
        return false;
    bool cancel = false;
    emit BeforeEdit(m_row, m_col, cancel);
    // The handler may also have changed what may be edited.
    if (cancel || !isCellEditable(m_row, m_col))
        return false;
    // Stored before the editor is made, because editorCreated runs within edit and looks up the
    // figure type by m_editCol.
    m_editRow = m_row;
    m_editCol = m_col;
    m_comboIndex = -1;
    m_comboData = QVariant();
    syncViewCurrent();
    const QModelIndex index = m_model->index(m_row, m_col);
    // AllEditTriggers forces the editor open although the view has its own triggers off. m_editor
    // is checked as well, since editorCreated is what sets it; without it there is no edit, and
    // the cell is forgotten again.
    if (!QAbstractItemView::edit(index, QAbstractItemView::AllEditTriggers, nullptr) || !m_editor) {
        m_editRow = m_editCol = -1;
        return false;
    }
    m_editor->setFocus();
    // Opened without a key, the cell still holds its old text, and handleEditorKey may select it
    // all at the first character. Opened by typing, the text has been dealt with already.
    m_editSinTocar = !firstKey;
    m_tecleadoEnLista.clear();
    if (firstKey && eligeEnLista(firstKey->text()))
        return true;
    if (firstKey) {
        m_delegate->prepareForTyping(m_editor);
        // The key that opened a figure's cell is its first figure: the
        // thousands key types the decimal separator there too.
        int key = firstKey->key();
        QString text = firstKey->text();
        if (const std::optional<TipoCifra> cifra = CifraDeCelda(m_col))
            if (const QString t = TeclaDeCifra(text, *cifra); t != text) {
                text = t;
                key = t == QLatin1String(",") ? Qt::Key_Comma : Qt::Key_Period;
            }
        QKeyEvent copy(QEvent::KeyPress, key, firstKey->modifiers(), text);
        // Noted by hand: handleEditorKey, which does this for later keys, lets this one pass
        // unread because of the flag below.
        if (m_tecleoCelda)
            m_tecleoCelda->NotaTecla(&copy);
        // keyPressEvent has already emitted KeyDown and KeyPress for this key. The flag makes
        // handleEditorKey pass the copy straight to the editor, without KeyDownEdit and
        // KeyPressEdit on top.
        m_forwardingKey = true;
        QApplication::sendEvent(FlexGridDelegate::keyTarget(m_editor), &copy);
        m_forwardingKey = false;
    }
    return true;
}

// Picks the first choice that begins with what has been typed since the edit opened, ignoring
// case. With "10", "11" and "19", typing 1 picks "10" and a second 1 picks "11". False means the
// key isn't for this search: no list, a list one can write in, or no printable character.
bool FlexGrid::eligeEnLista(const QString &text)
{
    auto *lista = qobject_cast<QComboBox *>(m_editor.data());
    if (!lista || lista->isEditable() || text.isEmpty() || !text[0].isPrint())
        return false;
    const auto busca = [lista](const QString &t) {
        for (int i = 0; i < lista->count(); ++i)
            if (lista->itemText(i).startsWith(t, Qt::CaseInsensitive))
                return i;
        return -1;
    };
    m_tecleadoEnLista += text;
    int at = busca(m_tecleadoEnLista);
    // When the longer text fits no choice, the search starts over with the last key alone. If that
    // fits none either, the choice stays, yet the key counts as used, so the list's own search
    // doesn't get it.
    if (at < 0) {
        m_tecleadoEnLista = text;
        at = busca(text);
    }
    if (at >= 0)
        lista->setCurrentIndex(at);
    return true;
}

void FlexGrid::editorCreated(QWidget *editor)
{
    m_editor = editor;
    QWidget *target = FlexGridDelegate::keyTarget(editor);
    // Keys arrive at the target, which may be a widget inside the editor, while the loss of focus
    // can show at either. Both are watched, and eventFilter takes keys from the target alone so
    // that none is handled twice.
    target->installEventFilter(this);
    if (target != editor)
        editor->installEventFilter(this);
    // A cell that takes a figure keeps what is typed into it key by key, as
    // a box of its kind does: what is none is named as typed, the keys its
    // mask or its length let fall too.
    auto *linea = qobject_cast<QLineEdit *>(target);
    m_tecleoCelda = CifraDeCelda(m_editCol) && linea && !qobject_cast<QDateEdit *>(editor) ? new TecleoCifra(linea) : nullptr;
}

// Judges what was typed under a date mask; false leaves the edit open with its text. A mask with
// one "/" asks for day and month, one with two for a whole date, and only a whole date is
// rewritten in the common form. m_editor is tested again after AdmiteFecha, since the edit may
// have ended meanwhile.
bool FlexGrid::fechaEnMascara(const QString &mascara)
{
    const QString texto = m_delegate->editorText(m_editor);
    // Day and month alone are of no year of their own.
    const bool diaYMes = mascara.count(u'/') == 1;
    if (!AdmiteFecha(texto, diaYMes)) {
        // The typing stays in the open editor, to be mended.
        if (m_editor)
            m_editor->setFocus();
        return false;
    }
    // Typed with blanks ("1 /3 /2026"), the cell keeps it as every date is written.
    if (const QDate d = LeeFechaTecleada(texto); !diaYMes && d.isValid() && FormateaFecha(d) != texto)
        m_delegate->setEditorText(m_editor, FormateaFecha(d));
    return true;
}

// Stores the open edit and closes it; true means none is left open, also when there was none. The
// text must first pass the checks of its kind, then a short code is filled out, then ValidateEdit
// may refuse. Any refusal returns false and leaves the editor as it is. Only after that is the
// editor closed, the text stored and AfterEdit emitted, in that order.
bool FlexGrid::commitEdit()
{
    if (!m_editor)
        return true;
    if (m_committing)
        return false;
    // The message box and the handlers below run code that can take the focus away or ask for a
    // commit again. Such a nested call gets false and changes nothing. Each way out has to clear
    // the flag, or no later edit could be stored.
    m_committing = true;
    const int row = m_editRow;
    const int col = m_editCol;
    // A number column never takes letters: they would be read as 0 later.
    // Only a closed list (its choices are the column's own) is left alone.
    const QString lista = effectiveComboList(col);
    // "A|B" is a closed list; "|A|B" lets the user write and "..." is a button, so what they hold
    // is checked like typed text.
    const bool cerrada = !lista.isEmpty() && !lista.startsWith(u'|') && lista != QLatin1String("...");
    // A cell that takes a figure or a date reads what was typed as its kind
    // (what the program put there, as it was put); what the cell held,
    // opened and left untouched, is not judged again. A date box judges its
    // own typing.
    const std::optional<TipoCifra> cifra = CifraDeCelda(col);
    const QString tecleado = m_delegate->editorText(m_editor);
    QString motivo;
    if (cifra && !cerrada && !qobject_cast<CajaFecha *>(m_editor.data())) {
        // Pending keystrokes are judged by what TecleoCifra noted, which may differ from the text
        // in the editor. Otherwise the text is read only if it differs from the cell's, so a cell
        // opened and left alone passes whatever it holds.
        if (m_tecleoCelda && m_tecleoCelda->Pendiente()) {
            motivo = m_tecleoCelda->Motivo(*cifra);
            if (!motivo.isEmpty())
                m_tecleoCelda->Rechazado();
        }
        else if (tecleado != TextMatrix(row, col))
            LeeTecleado(tecleado, *cifra, &motivo);
    }
    if (!motivo.isEmpty())
        dialogos().MsgBox(motivo, vbOKOnly | vbExclamation);
    // Three cases: a closed list passes, a figure passes if no reason against it was found, and
    // any other cell is held to AdmiteNumero only in a number column.
    const bool admitido = cerrada || (cifra ? motivo.isEmpty() : !columnaNumerica(col) || AdmiteNumero(tecleado));
    if (!admitido) {
        m_committing = false;
        // The message box ran its own event loop, so the editor is looked up again before it is
        // used.
        if (m_editor) {
            m_editor->setFocus();
            // Kept, and what is typed next replaces it.
            if (auto *linea = qobject_cast<QLineEdit *>(FlexGridDelegate::keyTarget(m_editor)); linea && !motivo.isEmpty())
                linea->selectAll();
        }
        return false;
    }
    // Nor does a date cell take a day, month or year that is none.
    if (auto *fecha = qobject_cast<CajaFecha *>(m_editor.data()); fecha && !fecha->AceptaTecleo()) {
        m_committing = false;
        if (m_editor)
            m_editor->setFocus();
        return false;
    }
    // A masked one neither.
    if (const QString mascara = effectiveEditMask(col); EsMascaraDeFecha(mascara) && !fechaEnMascara(mascara)) {
        m_committing = false;
        return false;
    }
    // A code typed short is filled out before the window checks it.
    if (const FlexColumn &c = m_model->column(col); c.codigo && !(m_cifra && col == m_col) && !cerrada) {
        const QString escrito = m_delegate->editorText(m_editor);
        if (const QString codigo = RellenaCodigo(escrito, *c.codigo); codigo != escrito)
            m_delegate->setEditorText(m_editor, codigo);
    }
    bool cancel = false;
    emit ValidateEdit(row, col, cancel);
    if (!m_editor) {
        // A handler ended the edit itself.
        m_committing = false;
        return true;
    }
    if (cancel) {
        m_committing = false;
        m_editor->setFocus();
        return false;
    }
    // Read only now, as a ValidateEdit handler may have replaced the text through setEditText.
    const QString text = m_delegate->editorText(m_editor);
    const bool hasValues = m_delegate->editorHasValues(m_editor);
    m_comboIndex = m_delegate->editorComboIndex(m_editor);
    m_comboData = m_delegate->editorComboValue(m_editor);
    QWidget *editor = m_editor;
    // Cleared before the editor closes. Closing moves the focus, and the event filter would
    // otherwise see the loss as a reason to commit; handlers that run on the change of text also
    // find no edit open.
    m_editor = nullptr;
    m_editRow = m_editCol = -1;
    cierraEditor(editor, QAbstractItemDelegate::NoHint);
    m_model->setText(row, col, m_model->keptText(row, col, text));
    if (hasValues) {
        // The chosen item's value goes into the cell's data. An item without one removes what an
        // earlier choice left there, but only where the cell has a record at all.
        if (m_comboData.isValid())
            m_model->extraFor(row, col).data = m_comboData;
        else if (m_model->extra(row, col))
            m_model->extraFor(row, col).data = QVariant();
    }
    // Released before AfterEdit, so that its handler can start and store an edit of its own.
    m_committing = false;
    emit AfterEdit(row, col);
    return true;
}

// Drops the typing: the cell keeps its text, and neither ValidateEdit nor AfterEdit is emitted.
// The fields are cleared before closing for the same reason as in commitEdit.
void FlexGrid::cancelEdit()
{
    if (!m_editor)
        return;
    QWidget *editor = m_editor;
    m_editor = nullptr;
    m_editRow = m_editCol = -1;
    cierraEditor(editor, QAbstractItemDelegate::RevertModelCache);
}

void FlexGrid::cierraEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    // The view hands the focus back only when its window is active; a
    // display without a window manager may send keys to one it never
    // activated, and they go to whatever holds that window's focus.
    QWidget *foco = window()->focusWidget();
    // Has to be found out before closing, because the editor gives up the focus then and nothing
    // would tell that it had it.
    const bool enfocado = foco && (foco == editor || editor->isAncestorOf(foco));
    QAbstractItemView::closeEditor(editor, hint);
    if (enfocado && window()->focusWidget() != this && focusPolicy() != Qt::NoFocus)
        setFocus();
}

void FlexGrid::commitData(QWidget *)
{
    // Edits are stored by commitEdit, after ValidateEdit.
}

// Flips a check without opening an editor. BeforeEdit can refuse it and AfterEdit follows, but
// ValidateEdit isn't emitted, so a handler of that signal doesn't see checks.
bool FlexGrid::toggleCheck(int row, int col)
{
    if (!isCellEditable(row, col) || m_model->checkState(row, col) == NoCheckbox)
        return false;
    bool cancel = false;
    emit BeforeEdit(row, col, cancel);
    if (cancel || !isCellEditable(row, col))
        return false;
    // Read after BeforeEdit, whose handler may have changed the cell. A state other than checked
    // becomes checked.
    const bool on = m_model->isChecked(row, col);
    setCellChecked({row, col}, on ? Unchecked : Checked);
    emit AfterEdit(row, col);
    return true;
}

// Goes on to the next cell that takes input, along the row and then down, and from the last row
// back to the first data row. Returns false with the cursor back where it was when there is none.
bool FlexGrid::AdvanceCell()
{
    const int fixedRows = FixedRows();
    const int fixedCols = FixedCols();
    const int rows = Rows() - fixedRows;
    const int cols = Cols() - fixedCols;
    if (rows <= 0 || cols <= 0)
        return false;
    const int startRow = m_row;
    const int startCol = m_col;
    int r = std::max(m_row, fixedRows);
    // From a fixed column the search starts one before the first data column, so that the step in
    // the loop lands on it and doesn't skip it.
    int c = std::max(m_col, fixedCols - 1);
    // One round of the grid at most: when no cell takes input, stay put.
    const long long total = static_cast<long long>(rows) * cols - 1;
    // With 3 data rows and 4 data columns that is 11 steps: every data cell but the one it started
    // from.
    for (long long step = 0; step < total; ++step) {
        if (++c >= Cols()) {
            c = fixedCols;
            if (++r >= Rows())
                r = fixedRows;
        }
        // Only what no handler is expected to decide is tested beforehand. The grid's Editable is
        // left for after the move, when the handlers have run.
        if (isColumnHidden(c) || isRowHidden(r) || !m_model->column(c).editable)
            continue;
        // Move for real: windows set Editable in their cell-change handlers.
        moveCurrent(r, c);
        // Asks about m_row and m_col and not r and c, because a handler may have moved the cursor
        // further.
        if (isCellEditable(m_row, m_col))
            return true;
    }
    moveCurrent(startRow, startCol);
    return false;
}

// ---- Keys ------------------------------------------------------------------------------------

bool FlexGrid::handleEditorKey(QWidget *target, QKeyEvent *event)
{
    // A key this class sends to the editor itself comes through the same filter. Passing it
    // untouched avoids a second round of signals and an endless loop.
    if (m_forwardingKey)
        return false;
    const int row = m_editRow;
    const int col = m_editCol;
    int key = event->key();
    emit KeyDownEdit(row, col, key, event->modifiers());
    // A handler swallows the key by setting it to 0. It may also have ended the edit, and then
    // there is no editor left to give the key to.
    if (!m_editor || key == 0)
        return true;
    QString text = key == event->key() ? event->text() : textForKey(key, event->text());
    const int ascii = asciiOf(key, text);
    if (ascii != 0) {
        int replaced = ascii;
        // Follows only for keys with a character. The handler may put another in its place, such
        // as 65 for 97 to turn "a" into "A", or 0 to swallow it.
        emit KeyPressEdit(row, col, replaced);
        if (!m_editor || replaced == 0)
            return true;
        if (replaced != ascii)
            std::tie(key, text) = keyForAscii(replaced);
    }
    // The thousands key types the decimal separator into a figure's cell.
    if (const std::optional<TipoCifra> cifra = CifraDeCelda(col))
        if (const QString t = TeclaDeCifra(text, *cifra); t != text) {
            text = t;
            key = t == QLatin1String(",") ? Qt::Key_Comma : Qt::Key_Period;
        }
    const bool changed = key != event->key() || text != event->text();
    // The number a cell opened with is replaced by the first character
    // typed, wherever a click left the caret: nobody writes on after "0,00".
    // Any other key first (an arrow, Backspace) means editing it.
    // A list that takes typed figures (a line's prices) is typed over alike.
    if (m_editSinTocar) {
        m_editSinTocar = false;
        if (!text.isEmpty() && text[0].isPrint() && columnaNumerica(col)) {
            auto *line = qobject_cast<QLineEdit *>(target);
            if (auto *lista = qobject_cast<QComboBox *>(m_editor.data()); !line && lista && lista->isEditable())
                line = lista->lineEdit();
            // A field with an input mask isn't selected: there the characters go into fixed places
            // and don't replace one another as a whole.
            if (line && line->inputMask().isEmpty())
                line->selectAll();
        }
    }

    // What reaches the cell is kept key by key, as the window left it, and
    // what is pasted as it came.
    if (m_tecleoCelda && target == m_tecleoCelda->parent()) {
        const QKeyEvent llega(QEvent::KeyPress, key, event->modifiers(), text);
        if (llega.matches(QKeySequence::Paste))
            m_tecleoCelda->NotaPegado(QApplication::clipboard()->text());
        else
            m_tecleoCelda->NotaTecla(&llega);
    }

    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // AfterEdit may have moved the cursor or opened another edit. The cursor advances only if
        // it is still in the cell just stored and nothing is being edited.
        if (commitEdit() && m_enterAdvances && m_row == row && m_col == col && !m_editor)
            AdvanceCell();
        return true;
    case Qt::Key_Escape:
        cancelEdit();
        setFocus();
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        if (commitEdit() && m_row == row && m_col == col) {
            // Asks this class's own moveCursor, so Tab passes over fixed and hidden cells. From
            // the last one it gets the same cell back, and moveCurrent then does nothing.
            const QModelIndex next = moveCursor(key == Qt::Key_Tab ? MoveNext : MovePrevious, Qt::NoModifier);
            if (next.isValid())
                moveCurrent(next.row(), next.column());
        }
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
        // Up and down leave a text editor; lists and dates use them themselves.
        if (qobject_cast<QLineEdit *>(target) && !qobject_cast<QComboBox *>(m_editor.data())) {
            if (commitEdit() && m_row == row && m_col == col) {
                const QModelIndex next = moveCursor(key == Qt::Key_Up ? MoveUp : MoveDown, Qt::NoModifier);
                if (next.isValid())
                    moveCurrent(next.row(), next.column());
            }
            return true;
        }
        break;
    default:
        break;
    }
    // A list's own search takes a key typed twice for the next choice of
    // that letter: "11" would pick 19.
    if (!(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && eligeEnLista(text))
        return true;
    // False lets Qt deliver the original event. If a handler or the decimal key changed it, the
    // original is held back and a new event with the changed key and text is sent instead.
    if (!changed)
        return false;
    QKeyEvent replacement(QEvent::KeyPress, key, event->modifiers(), text);
    m_forwardingKey = true;
    QApplication::sendEvent(target, &replacement);
    m_forwardingKey = false;
    return true;
}

namespace {

// Whether the focus is still the editor's own: the editor, a widget in it,
// or the drop-down list a combo opens in a window of its own.
bool dentroDelEditor(const QWidget *editor, const QWidget *foco)
{
    for (const QWidget *w = foco; w; w = w->parentWidget())
        if (w == editor)
            return true;
    return false;
}

} // namespace

bool FlexGrid::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_header->viewport()) {
        if (event->type() == QEvent::MouseMove) {
            auto *me = static_cast<QMouseEvent *>(event);
            noteMouse(me->position().toPoint(), true);
            // The position is that of the header's viewport here and of the body's viewport in
            // mouseMoveEvent. A handler should go by MouseRow and MouseCol, which noteMouse has
            // just set for either.
            emit MouseMove(me->buttons(), me->modifiers(), me->position().toPoint());
        } else if (event->type() == QEvent::ToolTip && !m_toolTip.isEmpty()) {
            QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), m_toolTip, m_header->viewport());
            return true;
        }
        return QTableView::eventFilter(watched, event);
    }
    QWidget *editor = m_editor;
    if (editor && (watched == editor || watched == FlexGridDelegate::keyTarget(editor))) {
        // Returning true keeps the key from the editor, false lets it through.
        if (event->type() == QEvent::KeyPress && watched == FlexGridDelegate::keyTarget(editor))
            return handleEditorKey(static_cast<QWidget *>(watched), static_cast<QKeyEvent *>(event));
        if (event->type() == QEvent::FocusOut) {
            auto *fe = static_cast<QFocusEvent *>(event);
            // Opening a popup or switching to another window takes the focus for a while only; the
            // edit stays open, and the user finds it on coming back.
            if (!dentroDelEditor(editor, QApplication::focusWidget()) && fe->reason() != Qt::PopupFocusReason &&
                fe->reason() != Qt::ActiveWindowFocusReason) {
                // Focus went elsewhere: the edit ends as with Enter, minus the move.
                QMetaObject::invokeMethod(
                    this,
                    [this, e = QPointer<QWidget>(editor)] {
                        // By now the focus has settled. If it returned to the editor, or the edit
                        // has ended some other way, nothing is stored.
                        if (e && e == m_editor && !dentroDelEditor(e, QApplication::focusWidget()))
                            commitEdit();
                    },
                    Qt::QueuedConnection);
            }
        }
    }
    return QTableView::eventFilter(watched, event);
}

void FlexGrid::keyPressEvent(QKeyEvent *event)
{
    int key = event->key();
    emit KeyDown(key, event->modifiers());
    // As in the editor, a handler that sets the key to 0 swallows it, and neither an edit nor a
    // move follows.
    if (key == 0) {
        event->accept();
        return;
    }
    QString text = key == event->key() ? event->text() : textForKey(key, event->text());
    const int ascii = asciiOf(key, text);
    if (ascii != 0) {
        int replaced = ascii;
        emit KeyPress(replaced);
        if (replaced == 0) {
            event->accept();
            return;
        }
        if (replaced != ascii)
            std::tie(key, text) = keyForAscii(replaced);
    }
    const bool boolCell = m_model->checkState(m_row, m_col) != NoCheckbox;
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_F2:
        // Enter opens the cell and doesn't move on; the step to the next cell is made by
        // handleEditorKey after the edit is stored. In a cell with a checkbox it does nothing.
        if (!boolCell)
            startEditing();
        event->accept();
        return;
    case Qt::Key_Space:
        if (boolCell) {
            toggleCheck(m_row, m_col);
            event->accept();
            return;
        }
        break;
    default:
        break;
    }
    // Printable keys end here even in a cell that takes no input. Passed on, they would start the
    // view's own search by typing and make the cursor jump.
    if (!text.isEmpty() && text[0].isPrint() && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        if (!boolCell && isCellEditable(m_row, m_col)) {
            // Built from key and text, not from the event, so the editor gets what the KeyDown and
            // KeyPress handlers left.
            QKeyEvent first(QEvent::KeyPress, key, event->modifiers(), text);
            startEditing(&first);
        }
        event->accept();
        return;
    }
    if (key != event->key()) {
        QKeyEvent replacement(QEvent::KeyPress, key, event->modifiers(), text);
        QTableView::keyPressEvent(&replacement);
        return;
    }
    QTableView::keyPressEvent(event);
}

void FlexGrid::keyReleaseEvent(QKeyEvent *event)
{
    int key = event->key();
    emit KeyUp(key, event->modifiers());
    QTableView::keyReleaseEvent(event);
}

QModelIndex FlexGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    const int fixedRows = FixedRows();
    const int fixedCols = FixedCols();
    auto rowShown = [&](int r) { return r >= fixedRows && r < Rows() && !isRowHidden(r); };
    auto colShown = [&](int c) { return c >= fixedCols && c < Cols() && !isColumnHidden(c); };
    // Looks for the next row in sight from r, not counting r itself, and gives -1 at the edge.
    // Starting one outside the range, as with Rows() and -1, therefore finds the last one.
    auto stepRow = [&](int r, int dir) {
        for (int k = r + dir; k >= 0 && k < Rows(); k += dir) {
            if (rowShown(k))
                return k;
        }
        return -1;
    };
    auto stepCol = [&](int c, int dir) {
        for (int k = c + dir; k >= 0 && k < Cols(); k += dir) {
            if (colShown(k))
                return k;
        }
        return -1;
    };
    int r = m_row;
    int c = m_col;
    // From a fixed cell the first step lands on the first data cell.
    if (!rowShown(r))
        r = rowShown(r) ? r : std::max(stepRow(std::max(r, fixedRows - 1), 1), -1);
    if (!colShown(c))
        c = std::max(stepCol(std::max(c, fixedCols - 1), 1), -1);
    if (r < 0 || c < 0)
        return QModelIndex();
    // A step that begins in a fixed or hidden place has already moved by reaching the first cell
    // in sight. From fixed row 0, Down goes to row 1 and not to row 2.
    const bool fromFixed = m_row != r || m_col != c;
    int nr = r;
    int nc = c;
    switch (action) {
    case MoveUp: nr = fromFixed ? r : stepRow(r, -1); break;
    case MoveDown: nr = fromFixed ? r : stepRow(r, 1); break;
    case MoveLeft: nc = fromFixed ? c : stepCol(c, -1); break;
    case MoveRight: nc = fromFixed ? c : stepCol(c, 1); break;
    case MoveHome:
        nc = stepCol(fixedCols - 1, 1);
        if (modifiers & Qt::ControlModifier)
            nr = stepRow(fixedRows - 1, 1);
        break;
    case MoveEnd:
        nc = stepCol(Cols(), -1);
        if (modifiers & Qt::ControlModifier)
            nr = stepRow(Rows(), -1);
        break;
    case MovePageUp:
    case MovePageDown: {
        // One row less than fits stays in view as a link between pages: 200 px at 20 px a row
        // makes 200 / 20 - 1 = 9 rows. At least one row is always moved.
        const int page = std::max(1, viewport()->height() / std::max(1, verticalHeader()->defaultSectionSize()) - 1);
        const int dir = action == MovePageUp ? -1 : 1;
        for (int k = 0; k < page; ++k) {
            // Counts rows in sight, so hidden ones don't shorten the page; near the edge it stops
            // at the last row it reached.
            const int n = stepRow(nr, dir);
            if (n < 0)
                break;
            nr = n;
        }
        break;
    }
    case MoveNext:
        nc = stepCol(c, 1);
        // Past the last column it goes on at the first one of the next row. In the last row nr
        // becomes -1 and the cursor stays.
        if (nc < 0) {
            nr = stepRow(r, 1);
            nc = stepCol(fixedCols - 1, 1);
        }
        break;
    case MovePrevious:
        nc = stepCol(c, -1);
        if (nc < 0) {
            nr = stepRow(r, -1);
            nc = stepCol(Cols(), -1);
        }
        break;
    }
    // At the edge of the grid the present cell is returned, not an invalid index.
    if (nr < 0 || nc < 0)
        return m_model->index(r, c);
    return m_model->index(nr, nc);
}

// ---- Mouse --------------------------------------------------------------------------------

int FlexGrid::rowAtY(int y, bool inHeader) const
{
    if (inHeader)
        return m_header->fixedRowAt(y);
    return rowAt(y);
}

void FlexGrid::noteMouse(const QPoint &pos, bool inHeader)
{
    m_mouseRow = rowAtY(pos.y(), inHeader);
    m_mouseCol = inHeader ? m_header->logicalIndexAt(pos.x()) : columnAt(pos.x());
    // Both are valid or both are -1, so a handler needs to test just one of them.
    if (m_mouseRow < 0 || m_mouseCol < 0)
        m_mouseRow = m_mouseCol = -1;
}

bool FlexGrid::outlineBoxHit(int row, int col, const QPoint &pos) const
{
    if (!m_outlineBar || col != m_outlineCol || !m_model->validCell(row, col) || !m_model->row(row).node)
        return false;
    const QRect cell = visualRect(m_model->index(row, col));
    // The box may be missed by 2 px on each side and still count as hit.
    return FlexGridDelegate::outlineBoxRect(cell, m_model->row(row).level).adjusted(-2, -2, 2, 2).contains(pos);
}

bool FlexGrid::buttonHit(int row, int col, const QPoint &pos) const
{
    // Only the current cell's button takes a click; a click on another cell makes that one current
    // first.
    if (row != m_row || col != m_col || !m_model->validCell(row, col) || m_model->isFixed(row, col))
        return false;
    if (!FlexComboList::parse(effectiveComboList(col)).isButton())
        return false;
    return FlexGridDelegate::buttonRect(visualRect(m_model->index(row, col))).contains(pos);
}

void FlexGrid::mousePressEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    // Done before the commit and MouseDown, so that their handlers find the clicked cell in
    // MouseRow and MouseCol while Row and Col still give the old one.
    noteMouse(pos, false);
    // A click elsewhere ends the edit first; a refused edit keeps the cursor.
    if (m_editor && !commitEdit()) {
        event->accept();
        return;
    }
    emit MouseDown(event->button(), event->modifiers(), pos);
    // Looked up after MouseDown, since its handler may have scrolled the grid or changed its rows.
    const QModelIndex index = indexAt(pos);
    // Clicks on a button or an outline box end here without reaching QTableView, so they don't
    // move the cursor.
    if (index.isValid() && buttonHit(index.row(), index.column(), pos)) {
        event->accept();
        emit CellButtonClick(index.row(), index.column());
        return;
    }
    if (index.isValid() && outlineBoxHit(index.row(), index.column(), pos)) {
        // The click switches between open and closed; a node that shows only its subtotals is
        // closed by it.
        const int state = m_model->row(index.row()).collapsed == OutlineCollapsed ? OutlineExpanded : OutlineCollapsed;
        setIsCollapsed(index.row(), CollapsedState(state));
        emit AfterCollapse(index.row(), state);
        event->accept();
        return;
    }
    QTableView::mousePressEvent(event);
}

void FlexGrid::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    QTableView::mouseReleaseEvent(event);
    emit MouseUp(event->button(), event->modifiers(), pos);
    const QModelIndex index = indexAt(pos);
    // The press has made the clicked cell the current one, so a single click on a checkbox both
    // goes there and flips it. Click is emitted after, and its handler sees the new state.
    if (event->button() == Qt::LeftButton && index.isValid() && index.row() == m_row && index.column() == m_col
        && m_model->checkState(m_row, m_col) != NoCheckbox)
        toggleCheck(m_row, m_col);
    if (event->button() == Qt::LeftButton)
        emit Click();
}

void FlexGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    noteMouse(pos, false);
    emit DblClick();
    const QModelIndex index = indexAt(pos);
    // The second press of a double click arrives here and not in mousePressEvent. Cells with a
    // checkbox are left out because the release flips them, and so is the "..." button, which
    // isn't for writing in the cell.
    if (index.isValid() && index.row() == m_row && index.column() == m_col
        && m_model->checkState(m_row, m_col) == NoCheckbox && !buttonHit(m_row, m_col, pos))
        startEditing();
    event->accept();
}

void FlexGrid::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    noteMouse(pos, false);
    emit MouseMove(event->buttons(), event->modifiers(), pos);
    QTableView::mouseMoveEvent(event);
}

void FlexGrid::focusOutEvent(QFocusEvent *event)
{
    QTableView::focusOutEvent(event);
    QWidget *now = QApplication::focusWidget();
    // Focus that goes to an editor inside the grid hasn't left it, so LostFocus isn't emitted for
    // an edit that starts.
    if (!(now && (now == this || isAncestorOf(now))))
        emit LostFocus();
}

bool FlexGrid::viewportEvent(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *he = static_cast<QHelpEvent *>(event);
        const QModelIndex index = indexAt(he->pos());
        const QString own = index.isValid() ? CellToolTipText(index.row(), index.column()) : QString();
        // A cell's own tooltip goes before the grid's. With neither, one still showing from the
        // cell before is hidden.
        const QString text = own.isEmpty() ? m_toolTip : own;
        if (text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(he->globalPos(), text, viewport());
        return true;
    }
    // Once the pointer has left, MouseRow and MouseCol must not go on naming the last cell it
    // passed.
    if (event->type() == QEvent::Leave)
        m_mouseRow = m_mouseCol = -1;
    return QTableView::viewportEvent(event);
}

void FlexGrid::updateGeometries()
{
    // The height depends on the number and heights of the fixed rows. It is set before the base
    // class lays out, which places the viewport below the header.
    if (m_header)
        m_header->setFixedHeight(m_header->sizeHint().height());
    QTableView::updateGeometries();
}

} // namespace torvex::ui
