/*
 * Shows the lookup model in a table whose public row numbers start at 1 for data, with 0 for the
 * heading, while the model counts from 0. Each accessor converts between the two, and widths are
 * converted between twips and pixels. Keys are sorted in keyPressEvent() into ticking, taking the
 * row or the table's own navigation.
 */
#include "session/busqueda/RejaBusqueda.h"

#include "platform/ui/Formats.h"
#include "session/busqueda/ModeloBusqueda.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>

namespace torvex::session {

RejaBusqueda::RejaBusqueda(ModeloBusqueda *modelo, QWidget *padre) : QTableView(padre), modelo_(modelo)
{
    setObjectName(QStringLiteral("busi"));
    setModel(modelo_);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(ui::TwipsAPixeles(240, Qt::Vertical));
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setWordWrap(false);
}

int RejaBusqueda::Rows() const { return modelo_->rowCount() + 1; }

int RejaBusqueda::Cols() const { return modelo_->columnCount(); }

QString RejaBusqueda::TextMatrix(int fila, int col) const
{
    // The tooltip role is used because the display role leaves the tick column's heading blank.
    if (fila == 0)
        return modelo_->headerData(col, Qt::Horizontal, Qt::ToolTipRole).toString();
    return modelo_->data(modelo_->index(fila - 1, col), Qt::DisplayRole).toString();
}

int RejaBusqueda::Row() const
{
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.row() + 1 : 0;
}

void RejaBusqueda::setRow(int fila)
{
    // Row 0 and rows the model has not yet announced are ignored, leaving the current row as it
    // was.
    if (fila < 1 || fila > modelo_->rowCount())
        return;
    const int col = currentIndex().isValid() ? currentIndex().column() : 0;
    setCurrentIndex(modelo_->index(fila - 1, col));
}

int RejaBusqueda::TopRow() const
{
    // rowAt() gives -1 when no row lies at the top edge, as in an empty list; that becomes 0.
    const int r = rowAt(0);
    return r < 0 ? 0 : r + 1;
}

void RejaBusqueda::setTopRow(int fila)
{
    if (fila < 1 || fila > modelo_->rowCount())
        return;
    scrollTo(modelo_->index(fila - 1, 0), QAbstractItemView::PositionAtTop);
}

int RejaBusqueda::ColWidth(int col) const
{
    return isColumnHidden(col) ? 0 : ui::PixelesATwips(columnWidth(col));
}

void RejaBusqueda::setColWidth(int col, int twips)
{
    // Width 0 stands for a hidden column, and ColWidth() reports it back as 0.
    setColumnHidden(col, twips <= 0);
    if (twips > 0)
        setColumnWidth(col, ui::TwipsAPixeles(twips));
}

void RejaBusqueda::keyPressEvent(QKeyEvent *evento)
{
    if (evento->key() == Qt::Key_Escape) {
        evento->ignore();
        return;
    }
    const int col = modelo_->ColumnaMarcas();
    // Tested before the printable characters: with a tick column Space toggles the row, without
    // one it is emitted as character 32.
    if (evento->key() == Qt::Key_Space && col >= 0 && currentIndex().isValid()) {
        const qint64 fila = currentIndex().row();
        modelo_->setData(modelo_->index(int(fila), col), modelo_->Marcada(fila) ? Qt::Unchecked : Qt::Checked,
                         Qt::CheckStateRole);
        return;
    }
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
        emit KeyPress(13);
        return;
    }
    const QString t = evento->text();
    // Ctrl and Alt combinations are left to the table, as are arrows and other keys without
    // printable text.
    if (!t.isEmpty() && t.at(0).isPrint() && !(evento->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        emit KeyPress(t.at(0).unicode());
        return;
    }
    QTableView::keyPressEvent(evento);
}

void RejaBusqueda::mouseDoubleClickEvent(QMouseEvent *evento)
{
    QTableView::mouseDoubleClickEvent(evento);
    emit DblClick();
}

} // namespace torvex::session
