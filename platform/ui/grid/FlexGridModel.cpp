/*
 * Holds the grid's cells, fixed ones included, as rows of text with optional extras, and serves
 * them to Qt's views by role. Stored text passes through the column's view in shownText and then
 * through its format in displayText; keptText goes the opposite way for typed text. Each row must
 * have exactly m_cols cells, which the methods that change the size maintain. Cell changes are
 * reported through cellsChanged, which setQuiet can hold back and merge into one signal, while
 * textChanged and the row and column signals are sent at once.
 */
#include "platform/ui/grid/FlexGridModel.h"

#include "platform/ui/Formats.h"

#include <QFont>

namespace torvex::ui {

namespace {

constexpr int kBooleanType = 11;

// True for "true" or "verdadero" in any case, and for a number other than 0. Empty text, "0" and
// text that LeeNumero cannot read are false.
bool textIsTrue(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0
        || t.compare(QLatin1String("verdadero"), Qt::CaseInsensitive) == 0)
        return true;
    const auto n = LeeNumero(t);
    return n && *n != 0;
}

} // namespace

// The extras sit in a unique_ptr, which cannot be copied, so a copy gets its own FlexCellExtra.
// Changing the copy's colour leaves the source cell as it was.
FlexCell::FlexCell(const FlexCell &other)
    : text(other.text), extra(other.extra ? std::make_unique<FlexCellExtra>(*other.extra) : nullptr)
{
}

FlexCell &FlexCell::operator=(const FlexCell &other)
{
    if (this != &other) {
        text = other.text;
        extra = other.extra ? std::make_unique<FlexCellExtra>(*other.extra) : nullptr;
    }
    return *this;
}

FlexGridModel::FlexGridModel(QObject *parent) : QAbstractTableModel(parent) {}

int FlexGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : rows();
}

int FlexGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_cols;
}

QString FlexGridModel::text(int row, int col) const
{
    if (!validCell(row, col))
        return QString();
    return m_rows[size_t(row)].cells[size_t(col)].text;
}

void FlexGridModel::setText(int row, int col, const QString &text)
{
    if (!validCell(row, col))
        return;
    QString &cell = m_rows[size_t(row)].cells[size_t(col)].text;
    // Writing the same text again sends no signals, which also ends loops where a textChanged
    // handler sets the text once more.
    if (cell == text)
        return;
    cell = text;
    cellsChanged(row, col, row, col);
    emit textChanged(row, col, row, col);
}

// Null means either a cell outside the grid or one without extras. The cell keeps ownership of the
// object.
const FlexCellExtra *FlexGridModel::extra(int row, int col) const
{
    if (!validCell(row, col))
        return nullptr;
    return m_rows[size_t(row)].cells[size_t(col)].extra.get();
}

// Creates the extras on first use. There is no range check, so the caller must pass an existing
// cell, and no signal is sent, so a change made through the reference has to be reported with
// cellsChanged.
FlexCellExtra &FlexGridModel::extraFor(int row, int col)
{
    auto &slot = m_rows[size_t(row)].cells[size_t(col)].extra;
    if (!slot)
        slot = std::make_unique<FlexCellExtra>();
    return *slot;
}

bool FlexGridModel::isChecked(int row, int col) const
{
    return checkState(row, col) == 1;
}

// 0 means no check box, 1 checked and 2 unchecked. In a Boolean column the text alone decides and
// the check in the extras is ignored, so an empty cell there gives 2.
int FlexGridModel::checkState(int row, int col) const
{
    if (!validCell(row, col))
        return 0;
    if (m_columns[size_t(col)].type == kBooleanType && !isFixed(row, col))
        return textIsTrue(text(row, col)) ? 1 : 2;
    const FlexCellExtra *e = extra(row, col);
    return e ? e->check : 0;
}

// Fixed cells show their stored text, without view or format. Boolean cells show none, as their
// check box stands for it. Elsewhere the format is applied to the view's result, not to the stored
// text.
QString FlexGridModel::displayText(int row, int col) const
{
    if (!validCell(row, col))
        return QString();
    const QString &t = text(row, col);
    if (isFixed(row, col))
        return t;
    const FlexColumn &c = m_columns[size_t(col)];
    if (c.type == kBooleanType)
        return QString();
    const QString shown = shownText(row, col);
    if (c.format.isEmpty() || shown.isEmpty())
        return shown;
    return FormateaValor(shown, c.format);
}

QString FlexGridModel::shownText(int row, int col) const
{
    if (!validCell(row, col))
        return QString();
    const auto v = m_views.find(col);
    if (v == m_views.end() || isFixed(row, col) || !v->second.muestra)
        return text(row, col);
    return v->second.muestra(row, text(row, col));
}

// The counterpart of shownText: turns what was typed into what the cell stores. Without a guarda
// function, or in a fixed cell, the typed text is kept as it is.
QString FlexGridModel::keptText(int row, int col, const QString &typed) const
{
    const auto v = m_views.find(col);
    if (v == m_views.end() || isFixed(row, col) || !v->second.guarda)
        return typed;
    return v->second.guarda(row, typed);
}

// A view with neither function removes the column's entry. A view for a column that does not exist
// yet is stored all the same; only the change signal is skipped.
void FlexGridModel::setView(int col, VistaColumna view)
{
    if (!view.muestra && !view.guarda)
        m_views.erase(col);
    else
        m_views[col] = std::move(view);
    if (col >= 0 && col < m_cols && rows() > 0)
        cellsChanged(0, col, rows() - 1, col);
}

// The cell's own alignment comes first, then the column's, with separate settings for fixed and
// scrollable cells. The horizontal and vertical parts are completed separately, so a setting with
// only a vertical part still gets its horizontal one from the general rule.
Qt::Alignment FlexGridModel::alignment(int row, int col) const
{
    if (!validCell(row, col))
        return Qt::AlignLeft | Qt::AlignVCenter;
    Qt::Alignment a;
    const FlexCellExtra *e = extra(row, col);
    const FlexColumn &c = m_columns[size_t(col)];
    if (e && e->hasAlignment)
        a = e->alignment;
    else if (isFixed(row, col) && c.hasFixedAlignment)
        a = c.fixedAlignment;
    else if (!isFixed(row, col) && c.hasAlignment)
        a = c.alignment;
    if (!(a & Qt::AlignHorizontal_Mask)) {
        // The control's "general" alignment: numbers right, the rest left.
        if (!isFixed(row, col) && c.type == kBooleanType)
            a |= Qt::AlignHCenter;
        else if (!isFixed(row, col) && LeeNumero(text(row, col)))
            a |= Qt::AlignRight;
        else
            a |= Qt::AlignLeft;
    }
    if (!(a & Qt::AlignVertical_Mask))
        a |= Qt::AlignVCenter;
    return a;
}

QVariant FlexGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !validCell(index.row(), index.column()))
        return {};
    const int r = index.row();
    const int c = index.column();
    const FlexCellExtra *e = extra(r, c);
    switch (role) {
    case Qt::DisplayRole:
        return displayText(r, c);
    case Qt::EditRole:
        // The editor starts from the view's text without the display format, which is the form
        // that keptText turns back into stored text.
        return shownText(r, c);
    case RawTextRole:
        return text(r, c);
    case Qt::TextAlignmentRole:
        return int(alignment(r, c));
    case Qt::BackgroundRole:
        if (e && e->back.isValid())
            return e->back;
        return {};
    case Qt::ForegroundRole:
        if (e && e->fore.isValid())
            return e->fore;
        return {};
    case Qt::FontRole:
        if (e && e->bold) {
            QFont f;
            f.setBold(true);
            return f;
        }
        return {};
    case Qt::DecorationRole:
        if (e && !e->picture.isNull())
            return e->picture;
        return {};
    case Qt::CheckStateRole: {
        const int s = checkState(r, c);
        // An invalid value, unlike Qt::Unchecked, tells Qt that the cell has no check box at all.
        if (s == 0)
            return {};
        return s == 1 ? Qt::Checked : Qt::Unchecked;
    }
    case Qt::ToolTipRole:
        if (e && !e->toolTip.isEmpty())
            return e->toolTip;
        return {};
    case CellDataRole:
        return e ? e->data : QVariant();
    case FixedRole:
        return isFixed(r, c);
    case NodeRole:
        return m_rows[size_t(r)].node;
    case LevelRole:
        return m_rows[size_t(r)].level;
    default:
        return {};
    }
}

Qt::ItemFlags FlexGridModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    if (isFixed(index.row(), index.column()))
        return Qt::ItemIsEnabled;
    // The view decides when a cell may be edited; the flag only lets it.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

QVariant FlexGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role == Qt::DisplayRole && orientation == Qt::Horizontal && m_fixedRows > 0)
        return text(m_fixedRows - 1, section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

// Qt wants the first and last row affected: going from 3 to 5 rows inserts 3 to 4, and going back
// removes the same two. New rows get their cells before endInsertRows, because views may read them
// as soon as it is called.
void FlexGridModel::setRowCount(int count)
{
    count = std::max(0, count);
    const int now = rows();
    if (count > now) {
        beginInsertRows({}, now, count - 1);
        m_rows.resize(size_t(count));
        for (int r = now; r < count; ++r)
            m_rows[size_t(r)].cells.resize(size_t(m_cols));
        endInsertRows();
    } else if (count < now) {
        beginRemoveRows({}, count, now - 1);
        m_rows.resize(size_t(count));
        endRemoveRows();
    }
    if (m_fixedRows > count)
        m_fixedRows = count;
}

void FlexGridModel::setColCount(int count)
{
    count = std::max(0, count);
    if (count == m_cols)
        return;
    if (count > m_cols)
        beginInsertColumns({}, m_cols, count - 1);
    else
        beginRemoveColumns({}, count, m_cols - 1);
    for (FlexRow &r : m_rows)
        r.cells.resize(size_t(count));
    m_columns.resize(size_t(count));
    // Has to be worked out before m_cols takes the new count, since it picks the end call that
    // matches the begin call above. m_cols itself must be right by then, because views ask for
    // columnCount.
    const bool growing = count > m_cols;
    m_cols = count;
    if (growing)
        endInsertColumns();
    else
        endRemoveColumns();
    if (m_fixedCols > count)
        m_fixedCols = count;
}

// Asking for more fixed rows than there are adds the rows that are lacking.
void FlexGridModel::setFixedRows(int count)
{
    count = std::max(0, count);
    if (count > rows())
        setRowCount(count);
    m_fixedRows = count;
    cellsChanged(0, 0, rows() - 1, m_cols - 1);
    if (!m_quiet)
        emit headerDataChanged(Qt::Horizontal, 0, std::max(0, m_cols - 1));
}

void FlexGridModel::setFixedCols(int count)
{
    count = std::max(0, count);
    if (count > m_cols)
        setColCount(count);
    m_fixedCols = count;
    cellsChanged(0, 0, rows() - 1, m_cols - 1);
}

// A position outside the grid is moved to the nearest end, so 99 in a grid of 10 rows appends.
// Missing parts leave empty cells and surplus ones are ignored. m_fixedRows remains a plain count
// of the top rows.
void FlexGridModel::insertRowAt(int at, const QStringList &parts)
{
    at = std::clamp(at, 0, rows());
    beginInsertRows({}, at, at);
    FlexRow row;
    row.cells.resize(size_t(m_cols));
    for (int c = 0; c < m_cols && c < parts.size(); ++c)
        row.cells[size_t(c)].text = parts[c];
    m_rows.insert(m_rows.begin() + at, std::move(row));
    endInsertRows();
}

void FlexGridModel::removeRowAt(int row)
{
    if (row < 0 || row >= rows())
        return;
    beginRemoveRows({}, row, row);
    m_rows.erase(m_rows.begin() + row);
    endRemoveRows();
    if (m_fixedRows > rows())
        m_fixedRows = rows();
}

void FlexGridModel::clearCells(bool fixedPart, bool scrollablePart, bool text, bool formatting, bool data)
{
    for (int r = 0; r < rows(); ++r) {
        for (int c = 0; c < m_cols; ++c) {
            if (isFixed(r, c) ? !fixedPart : !scrollablePart)
                continue;
            FlexCell &cell = m_rows[size_t(r)].cells[size_t(c)];
            if (text)
                cell.text.clear();
            if (!cell.extra)
                continue;
            if (formatting) {
                // Clearing the formatting resets all extras except the data and the tool tip, so
                // colours, picture, alignment and check state go. The data is then dropped only if
                // the data flag asks for it.
                FlexCellExtra keep;
                keep.data = cell.extra->data;
                keep.toolTip = cell.extra->toolTip;
                *cell.extra = keep;
            }
            if (data)
                cell.extra->data.clear();
        }
    }
    cellsChanged(0, 0, rows() - 1, m_cols - 1);
    if (text && rows() > 0 && m_cols > 0)
        emit textChanged(0, 0, rows() - 1, m_cols - 1);
}

// order[i] is the current index, counted from the top of the grid, of the row that goes to from +
// i. With from 2, the order {4, 2, 3} puts row 4 first and moves rows 2 and 3 down by one. It must
// name each row of the block exactly once, since a row that has been moved out is left empty.
void FlexGridModel::reorderRows(int from, const std::vector<int> &order)
{
    std::vector<FlexRow> moved;
    moved.reserve(order.size());
    for (int old : order)
        moved.push_back(std::move(m_rows[size_t(old)]));
    // Written back only after all rows are out, otherwise a row still waiting to move would be
    // overwritten. No move is signalled to Qt, so indexes and selections keep their positions, not
    // their rows.
    for (size_t i = 0; i < moved.size(); ++i)
        m_rows[size_t(from) + i] = std::move(moved[i]);
    if (!order.empty()) {
        cellsChanged(from, 0, from + int(order.size()) - 1, m_cols - 1);
        emit textChanged(from, 0, from + int(order.size()) - 1, m_cols - 1);
    }
}

void FlexGridModel::cellsChanged(int row1, int col1, int row2, int col2)
{
    // Callers pass rows() - 1 and m_cols - 1 unchecked; in an empty grid these are -1 and the call
    // ends here.
    if (row2 < row1 || col2 < col1 || rows() == 0 || m_cols == 0)
        return;
    if (m_quiet) {
        m_dirty = true;
        return;
    }
    emit dataChanged(index(row1, col1), index(row2, col2));
    if (row1 < m_fixedRows)
        emit headerDataChanged(Qt::Horizontal, col1, col2);
}

void FlexGridModel::setQuiet(bool quiet)
{
    if (m_quiet == quiet)
        return;
    // The flag must be down before cellsChanged runs, or the call would only mark the model dirty
    // again. What changed is not recorded in detail, so the entire grid is reported once.
    m_quiet = quiet;
    if (!quiet && m_dirty) {
        m_dirty = false;
        cellsChanged(0, 0, rows() - 1, m_cols - 1);
    }
}

} // namespace torvex::ui
