#pragma once

#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTreeWidget;

namespace torvex::ui {
class FlexGrid;
class SideBar;
} // namespace torvex::ui

namespace torvex::produccion {

// The bill-of-materials window: header, component grid with its cost
// roll-up, the explosion tree of nested bills, and the commands that save,
// delete, duplicate and list bills.
class Escandallo : public QWidget
{
    Q_OBJECT
public:
    explicit Escandallo(QWidget *padre = nullptr);

    void LIMPIAESCANDALLOS();
    void LEERESCANDALLOS();
    // Saves the bill shown; false, after telling the user why, when it was not saved.
    bool ESCRIBEESCANDALLOS();
    void BORRAESCANDALLOS();
    void CALCULATOTALES();
    void LEERALMACENREJA();
    void LEERALMACEN();
    void DUPLICAESCANDALLOS();

    // The list bar's commands by key (NUEVA, GRABAR, BORRAR, LISTADO,
    // DUPLICA, EXPLOSION, SALIR).
    void Comando(const QString &clave);
    // The code box's entry and exit, as focus moves.
    void Text7_GotFocus();
    void Text7_LostFocus();
    // The context menu's "&Eliminar línea" on the grid's current row.
    void mnuEliminar_Click();

    QLineEdit *Text7() const { return text7_; }
    QLineEdit *Text1() const { return text1_; }
    QLineEdit *Text5() const { return text5_; }
    QLineEdit *Text2() const { return text2_; }
    QLineEdit *Text3() const { return text3_; }
    QLineEdit *Text10() const { return text10_; }
    QLineEdit *Text11() const { return text11_; }
    QLineEdit *Text12() const { return text12_; }
    QCheckBox *Check1() const { return check1_; }
    QTabWidget *SSTab1() const { return tab_; }
    ui::FlexGrid *vsFlexGrid1() const { return grid_; }
    QTreeWidget *TreeView1() const { return tree_; }
    ui::SideBar *SSListBar1() const { return lateral_; }

signals:
    void Descargada();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;

private:
    void construye();
    void DIBUJAREJA();
    void despuesDeEditar(int fila, int col);
    void celdaActual();
    void rellenaArticulo(int fila, const QString &codigo);
    void reglaFilaEntrada(int fila);
    void sumaTotal();
    void tablaExplosion();
    void nuevo();
    // Stores the bill on screen and, once stored, says so and clears the window.
    void graba();
    QString formato(double v) const;

    QLineEdit *text7_, *text1_, *text5_, *text2_, *text3_, *text10_, *text11_, *text12_;
    QPlainTextEdit *text4_;
    QCheckBox *check1_;
    QTabWidget *tab_;
    ui::FlexGrid *grid_;
    QTreeWidget *tree_;
    ui::SideBar *lateral_;
    QMenu *mnuEdicion_;
    // The codes proposed for a new bill, checked again when it is saved.
    QString codigoPropuesto_, articuloPropuesto_;
};

} // namespace torvex::produccion
