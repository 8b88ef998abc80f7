/*
 * Paints the grid's fixed rows in the space of the horizontal header, taking texts and formats
 * from the model and merge settings and colours from the grid. Row heights are added up from the
 * top, and sizeHint, fixedRowAt and paintEvent all rely on fixedRowHeight, so they agree on where
 * each band lies. mergedColumns and mergedRows work out the blocks afresh on each call, and
 * painting draws a block once, from its top left cell. Nothing is cached here except the flag for
 * a pressed mouse button.
 */
#include "platform/ui/grid/FlexGridHeader.h"

#include "platform/ui/Formats.h"
#include "platform/ui/grid/FlexGrid.h"
#include "platform/ui/grid/FlexGridModel.h"

#include <QMouseEvent>
#include <QPainter>

namespace torvex::ui {

FlexGridHeader::FlexGridHeader(FlexGrid *grid) : QHeaderView(Qt::Horizontal, grid), m_grid(grid)
{
    setSectionsClickable(false);
    setHighlightSections(false);
}

// A negative heightTwips means no height of its own, and the row takes the vertical header's
// default. Zero is a real height and makes the band vanish. Rows outside the fixed part count as
// 0.
int FlexGridHeader::fixedRowHeight(int row) const
{
    const FlexGridModel *model = m_grid->flexModel();
    if (row < 0 || row >= model->fixedRows())
        return 0;
    const int twips = model->row(row).heightTwips;
    return twips >= 0 ? TwipsAPixeles(twips, Qt::Vertical) : m_grid->verticalHeader()->defaultSectionSize();
}

int FlexGridHeader::fixedRowAt(int y) const
{
    const int rows = m_grid->flexModel()->fixedRows();
    int top = 0;
    for (int r = 0; r < rows; ++r) {
        const int h = fixedRowHeight(r);
        // The upper limit is exclusive, so a row of height 0 is never hit. With heights 20 and 30,
        // y 19 is row 0, y 20 is row 1 and y 50 gives -1.
        if (y >= top && y < top + h)
            return r;
        top += h;
    }
    return -1;
}

QSize FlexGridHeader::sizeHint() const
{
    int height = 0;
    for (int r = 0; r < m_grid->flexModel()->fixedRows(); ++r)
        height += fixedRowHeight(r);
    return QSize(length(), height);
}

QSize FlexGridHeader::minimumSizeHint() const
{
    return sizeHint();
}

bool FlexGridHeader::mergesFixed() const
{
    return m_grid->MergeCells() != FlexGrid::MergeNever;
}

// Empty cells never match, not even each other, so blank captions stay separate.
bool FlexGridHeader::sameText(int row1, int col1, int row2, int col2) const
{
    const FlexGridModel *model = m_grid->flexModel();
    const QString a = model->text(row1, col1);
    return !a.isEmpty() && a == model->text(row2, col2);
}

// With the captions "Q1", "Q1", "Q2" in a merging row, columns 0 and 1 both give {0, 1} and column
// 2 gives {2, 2}. Both ends are shown columns as long as col itself is shown.
std::pair<int, int> FlexGridHeader::mergedColumns(int row, int col) const
{
    if (!mergesFixed() || !m_grid->MergeRow(row))
        return {col, col};
    // Equal neighbours among the shown columns; hidden ones are passed over.
    int first = col;
    for (int c = col - 1; c >= 0; --c) {
        if (isSectionHidden(c))
            continue;
        if (!sameText(row, c, row, col))
            break;
        first = c;
    }
    int last = col;
    for (int c = col + 1; c < count(); ++c) {
        if (isSectionHidden(c))
            continue;
        if (!sameText(row, c, row, col))
            break;
        last = c;
    }
    return {first, last};
}

// A block grows either across or down, not both: a cell that already spans columns stays one row
// high. The count only looks down, so three equal rows give 3, 2 and 1 when asked from the first,
// second and third.
int FlexGridHeader::mergedRows(int row, int col) const
{
    if (!mergesFixed() || !m_grid->MergeCol(col))
        return 1;
    const auto span = mergedColumns(row, col);
    if (span.first != span.second)
        return 1;
    int n = 1;
    const int fixedRows = m_grid->flexModel()->fixedRows();
    while (row + n < fixedRows && sameText(row, col, row + n, col)) {
        const auto below = mergedColumns(row + n, col);
        if (below.first != below.second)
            break;
        ++n;
    }
    return n;
}

void FlexGridHeader::paintEvent(QPaintEvent *)
{
    const FlexGridModel *model = m_grid->flexModel();
    QPainter p(viewport());
    const QPalette pal = palette();
    const QColor back = m_grid->BackColorFixed().isValid() ? m_grid->BackColorFixed() : pal.color(QPalette::Button);
    const QColor fore = m_grid->ForeColorFixed().isValid() ? m_grid->ForeColorFixed() : pal.color(QPalette::ButtonText);
    const QColor line = pal.color(QPalette::Mid);
    const int width = viewport()->width();

    int top = 0;
    for (int r = 0; r < model->fixedRows(); ++r) {
        const int h = fixedRowHeight(r);
        for (int c = 0; c < count(); ++c) {
            if (isSectionHidden(c))
                continue;
            const auto span = mergedColumns(r, c);
            if (span.first != c)
                continue; // drawn with the block's first column
            // A cell merged with the one above was drawn with it.
            if (r > 0 && mergedRows(r - 1, c) > 1)
                continue;
            int bottom = top + h;
            const int down = mergedRows(r, c);
            for (int k = 1; k < down; ++k)
                bottom += fixedRowHeight(r + k);
            const int left = sectionViewportPosition(span.first);
            const int right = sectionViewportPosition(span.second) + sectionSize(span.second);
            if (right < 0 || left > width)
                continue;
            // right lies just past the last column, so a column of 60 pixels at x 0 gives a cell
            // from 0 to 59, with its grid line at 59.
            const QRect cell(left, top, right - left, bottom - top);
            const FlexCellExtra *e = model->extra(r, c);
            p.fillRect(cell, e && e->back.isValid() ? e->back : back);
            p.setPen(line);
            p.drawLine(cell.topRight(), cell.bottomRight());
            p.drawLine(cell.bottomLeft(), cell.bottomRight());
            QRect inner = cell.adjusted(3, 0, -3, 0);
            if (e && !e->picture.isNull()) {
                const QPixmap &pic = e->picture;
                p.drawPixmap(inner.left(), inner.center().y() - pic.height() / 2, pic);
                inner.setLeft(inner.left() + pic.width() + 2);
            }
            QFont f = font();
            if (e && e->bold)
                f.setBold(true);
            p.setFont(f);
            p.setPen(e && e->fore.isValid() ? e->fore : fore);
            const QString text = fontMetrics().elidedText(model->text(r, c), Qt::ElideRight, inner.width());
            p.drawText(inner, int(model->alignment(r, c)), text);
        }
        top += h;
    }
}

void FlexGridHeader::mousePressEvent(QMouseEvent *event)
{
    // Raised before the base class acts and lowered after it has finished, so size changes
    // signalled during the press, the drag or the release all find userResizing() true. Any press
    // sets it, not just one on a column border.
    m_userResizing = true;
    QHeaderView::mousePressEvent(event);
}

void FlexGridHeader::mouseReleaseEvent(QMouseEvent *event)
{
    QHeaderView::mouseReleaseEvent(event);
    m_userResizing = false;
}

} // namespace torvex::ui
