#pragma once

#include "platform/ui/LecturaCifras.h"
#include "platform/ui/Toma.h"
#include "platform/ui/grid/VistaColumna.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QPixmap>
#include <QStringList>

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace torvex::ui {

// What a cell carries besides its text; most cells have none of it, so it
// lives apart and only where it is used.
struct FlexCellExtra {
    QColor back;
    QColor fore;
    bool bold = false;
    bool hasAlignment = false;
    Qt::Alignment alignment;
    QPixmap picture;
    int check = 0; // 0 none, 1 ticked, 2 clear
    QString toolTip;
    QVariant data;
};

struct FlexCell {
    QString text;
    std::unique_ptr<FlexCellExtra> extra;

    FlexCell() = default;
    FlexCell(const FlexCell &other);
    FlexCell &operator=(const FlexCell &other);
    FlexCell(FlexCell &&) noexcept = default;
    FlexCell &operator=(FlexCell &&) noexcept = default;
};

struct FlexRow {
    std::vector<FlexCell> cells;
    QVariant data;
    bool hidden = false; // hidden by the window (fixed and collapsed rows are apart)
    bool node = false;   // outline node / subtotal row
    bool merge = false;
    int level = 0;
    int collapsed = 0;
    int heightTwips = -1;
};

struct FlexColumn {
    int widthTwips = -1;
    bool hasAlignment = false;
    Qt::Alignment alignment;
    bool hasFixedAlignment = false;
    Qt::Alignment fixedAlignment;
    QString format;
    QString editMask;
    QString comboList;
    // What its cells take from the keyboard: a figure or a date, a code, or
    // free text (the first that is set).
    std::optional<TipoCifra> cifra;
    std::optional<TipoCodigo> codigo;
    bool texto = false;
    int type = 0;
    bool editable = true;
    bool merge = false;
    QVariant data;
};

// The cells of a FlexGrid, fixed rows and columns included, so that model
// row r is grid row r. While quiet (the grid's Redraw off) cell changes are
// not announced; leaving quiet announces everything once.
class FlexGridModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Roles { RawTextRole = Qt::UserRole + 1, CellDataRole, FixedRole, NodeRole, LevelRole };

    explicit FlexGridModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    int rows() const { return int(m_rows.size()); }
    int cols() const { return m_cols; }
    void setRowCount(int rows);
    void setColCount(int cols);
    int fixedRows() const { return m_fixedRows; }
    int fixedCols() const { return m_fixedCols; }
    void setFixedRows(int rows);
    void setFixedCols(int cols);
    bool isFixed(int row, int col) const { return row < m_fixedRows || col < m_fixedCols; }
    bool validCell(int row, int col) const { return row >= 0 && col >= 0 && row < rows() && col < m_cols; }

    QString text(int row, int col) const;
    void setText(int row, int col, const QString &text);
    // The cell as shown: Boolean cells show no text; data cells of a column
    // with a view show what it makes of them, those of a column with a
    // format their value formatted.
    QString displayText(int row, int col) const;
    // A data cell as an edit of it starts: what its column's view shows.
    QString shownText(int row, int col) const;
    // The text an edit of the cell keeps.
    QString keptText(int row, int col, const QString &typed) const;
    // The view of a column, kept whatever the column count becomes; an empty
    // one takes it away.
    void setView(int col, VistaColumna view);
    Qt::Alignment alignment(int row, int col) const;
    const FlexCellExtra *extra(int row, int col) const;
    // The extra part of a cell, created on first use; call cellsChanged after.
    FlexCellExtra &extraFor(int row, int col);
    bool isChecked(int row, int col) const;
    int checkState(int row, int col) const; // 0 none, 1 ticked, 2 clear

    const FlexRow &row(int row) const { return m_rows[size_t(row)]; }
    FlexRow &rowRef(int row) { return m_rows[size_t(row)]; }
    const FlexColumn &column(int col) const { return m_columns[size_t(col)]; }
    FlexColumn &columnRef(int col) { return m_columns[size_t(col)]; }

    // parts go into the columns from column 0; extra parts are dropped.
    void insertRowAt(int at, const QStringList &parts);
    void removeRowAt(int row);
    // Clears cells of the fixed part, the scrollable part or both.
    void clearCells(bool fixedPart, bool scrollablePart, bool text, bool formatting, bool data);
    // Reorders rows [from, to] by the permutation (new position i takes old row order[i]).
    void reorderRows(int from, const std::vector<int> &order);

    void cellsChanged(int row1, int col1, int row2, int col2);
    bool quiet() const { return m_quiet; }
    void setQuiet(bool quiet);

signals:
    // Cells whose text changed, however it changed; sent even while the grid
    // does not redraw, so that whoever keeps a copy of the texts never lags.
    void textChanged(int row1, int col1, int row2, int col2);

private:
    std::vector<FlexRow> m_rows;
    std::vector<FlexColumn> m_columns;
    int m_cols = 0;
    int m_fixedRows = 0;
    int m_fixedCols = 0;
    bool m_quiet = false;
    bool m_dirty = false;
    std::map<int, VistaColumna> m_views;
};

} // namespace torvex::ui
