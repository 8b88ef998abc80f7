#pragma once

#include <QTableView>

namespace torvex::session {

class ModeloBusqueda;

// The lookup dialog's list `busi`. Rows are counted as the dialog counts
// them: row 0 is the heading and the data rows start at 1. A character key
// or a double click is the user taking the current row; Escape is left to
// the dialog.
class RejaBusqueda : public QTableView
{
    Q_OBJECT
public:
    explicit RejaBusqueda(ModeloBusqueda *modelo, QWidget *padre = nullptr);

    ModeloBusqueda *Modelo() const { return modelo_; }
    // Rows and columns, the heading row included.
    int Rows() const;
    int Cols() const;
    QString TextMatrix(int fila, int col) const;
    // The current row; 0 when no data row is current.
    int Row() const;
    void setRow(int fila);
    int TopRow() const;
    void setTopRow(int fila);
    int ColWidth(int col) const; // twips
    void setColWidth(int col, int twips);

signals:
    void DblClick();
    // The character typed (13 for Enter).
    void KeyPress(int caracter);

protected:
    void keyPressEvent(QKeyEvent *evento) override;
    void mouseDoubleClickEvent(QMouseEvent *evento) override;

private:
    ModeloBusqueda *modelo_;
};

} // namespace torvex::session
