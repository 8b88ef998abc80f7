#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QLineEdit;
class QTabWidget;
class QToolButton;

namespace torvex::ui {
class FlexGrid;
class SideBar;
} // namespace torvex::ui

namespace torvex::reports {

class MuestraEtiqueta;

// Maintains the label-sheet layouts shared by every company: the sheet's and
// the labels' measures in millimetres, the printer, and what a printed label
// looks like, previewed on a sample label. One layout at a time, typed or
// looked up by its code.
class MantenimientoEtiquetas : public QWidget
{
    Q_OBJECT
public:
    explicit MantenimientoEtiquetas(QWidget *padre = nullptr);

    // The layout of the code box into the window; nothing when none is stored.
    void LEERETIQUETAS();
    // The window's layout stored under its code, then the window cleared. A
    // refused save says why and keeps what the window shows.
    void ESCRIBEETIQUETAS();
    // The defaults of a new layout.
    void LIMPIAETIQUETAS();
    // The stored layout of the code box removed, then the window cleared.
    void BORRAENTIDADES();
    // False, after saying what is missing, without a code or a name.
    bool DatosEtiquetaCompletos();

    // The printer cell's list: every installed printer followed by "|".
    QString ListaImpresoras() const;
    // The default printer when it is installed, else "".
    QString ImpresoraPredeterminada() const;

    // The side bar's commands, by their keys.
    void Comando(const QString &clave);

protected:
    bool event(QEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void DibujaRejaConfiguracion();
    void DibujaRejaEtiqueta();
    void EditabilidadSegunCelda(ui::FlexGrid &reja);
    void TrasEditar(ui::FlexGrid &reja, int fila, int columna);
    void EligeColor(int fila);
    void RefrescaMuestra();
    void MuestraColorTexto(const QString &color);
    void MuestraColorFondo(const QString &color);
    void MuestraTextoEjemplo();
    void MuestraPrecioEjemplo();
    void MuestraAlineacion(const QString &alineacion);
    void MuestraBordes(const QString &bordes);
    void Picture4_Click();
    void Text1_Enter();
    void AlDatoPrimero();
    quint32 ColorDeCelda(int fila) const;
    void PonColorDeCelda(int fila, quint32 color);

    QLineEdit *Text1 = nullptr;
    QLineEdit *Text2 = nullptr;
    QToolButton *Picture4 = nullptr;
    QTabWidget *SSTab1 = nullptr;
    QWidget *Picture1 = nullptr;
    QWidget *Picture2 = nullptr;
    ui::FlexGrid *vsfgConfiguracion = nullptr;
    ui::FlexGrid *vsfgEtiqueta = nullptr;
    ui::SideBar *SSListBar1 = nullptr;
    MuestraEtiqueta *BarCode1 = nullptr;
    QWidget *bajo_ = nullptr;
    QLabel *imgob_ = nullptr;
    bool moviendo_ = false;
};

} // namespace torvex::reports
