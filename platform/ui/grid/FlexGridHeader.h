#pragma once

#include <QHeaderView>

namespace torvex::ui {

class FlexGrid;

// The fixed rows of a FlexGrid, drawn as the horizontal header so that they
// stay in place while the data scrolls: one band per fixed row, with merged
// captions where the grid asks for them.
class FlexGridHeader : public QHeaderView {
    Q_OBJECT

public:
    explicit FlexGridHeader(FlexGrid *grid);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // Height in pixels of a fixed row, and the fixed row at a height (-1: none).
    int fixedRowHeight(int row) const;
    int fixedRowAt(int y) const;
    // The run of logical columns [first, last] that shows as one with (row, col).
    std::pair<int, int> mergedColumns(int row, int col) const;
    // How many fixed rows, from row down, show as one with (row, col).
    int mergedRows(int row, int col) const;
    bool userResizing() const { return m_userResizing; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool mergesFixed() const;
    bool sameText(int row1, int col1, int row2, int col2) const;
    FlexGrid *m_grid;
    bool m_userResizing = false;
};

} // namespace torvex::ui
