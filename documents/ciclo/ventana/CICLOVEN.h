#pragma once

#include "documents/ciclo/SeleccionCiclo.h"

#include <QPointer>
#include <QString>
#include <QWidget>

class QCheckBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace torvex::ui {
class CommandBar;
class FlexGrid;
} // namespace torvex::ui

namespace torvex::documents {

// The sales-cycle window: per step of the cycle (quotations, orders,
// delivery notes, invoices, portfolio) whether the company uses it, its
// printer and template, and its actions; the pending quotations, orders and
// delivery notes, whose ticked lines it hands to the conversion runs.
class CICLOVEN : public QWidget
{
    Q_OBJECT
public:
    // The rows of the pending list; the picture in column 0 shows which.
    enum class Fila { Ninguna, Documento, Titulos, Linea };

    // The window's memory outlives the window: it is kept while the program runs.
    struct Estado {
        double PasoCiclo = 0;
        QString DocumentosGenerados;
        int ModoApertura = 0;
    };
    static Estado &estado();

    // `principal` is the main window, handed to the windows this one opens.
    explicit CICLOVEN(QWidget *principal = nullptr);
    ~CICLOVEN() override;

    // The controls by their names; steps 1 to 5, arrays from 0.
    QLabel *SSPanel1() const { return titulo_; }
    QLabel *PanelPaso(int paso) const;     // SSPanel5, 6, 7, 2, 3
    QCheckBox *Check(int n) const;         // 1 to 9
    QToolButton *BotonPaso(int paso) const; // Picture2, 3, 4, 7, 9
    QLabel *IconoPaso(int paso) const;     // Image1 to Image5
    QLabel *SSPanel9(int i) const;
    QLabel *Info(int i) const;
    QLabel *seleinfo(int i) const;
    QLabel *Image6(int i) const;
    QFrame *SSPanel8() const { return acciones_; }
    QLabel *Label6(int i) const;
    QFrame *SSPanel12() const { return filtro_; }
    QDateEdit *inicic() const { return inicic_; }
    QDateEdit *fincic() const { return fincic_; }
    QLineEdit *Text(int n) const; // 1 to 3
    QLabel *SSPanel10() const { return tituloLista_; }
    QLabel *SSPanel11() const { return procesando_; }
    QLabel *bocadillo() const { return bocadillo_; }
    QFrame *sombra() const { return sombra_; }
    ui::FlexGrid *SELEDOCU() const { return lista_; }
    ui::FlexGrid *opcionesciclo() const { return opciones_; }
    ui::CommandBar *ActiveBar21() const { return barra_; }

    // The in-use flags of steps 1 to 4 as the window loaded them.
    double UsoCargado(int paso) const { return usoCargado_[paso - 1]; }

    // Settings.
    void CARGACICLOS();
    void ESCRIBIRCICLOS();
    void OPCIONESREJAS();
    // Switches off the main bar's sales commands of the kinds not in use.
    static void LeeCIC();

    // The frame.
    void PasoEnUso(int paso);     // a click on the step's in-use box
    void AbrePaso(int paso);      // a click on the step's open button
    void abrelos();
    void QueDocumentoGenero();
    void Busca(int campo);        // the lookups into Text1 to Text3
    void EligeImpresora(int i);   // double click on Image6(i)
    void AbrePlantilla(int i);    // double click on Info(i)
    void EligePlantilla(int i);   // double click on seleinfo(i)
    void Ayuda();
    int StartDoc(const QString &ruta);

    // The actions of the action panel.
    void Accion(int i);
    void Ilumina(int i);

    // The pending lists.
    void PreparaListaPendientes();
    void LeerPresupuestosPendientes();
    void LeerPedidosPendientes();
    void LeerAlbaranesPendientes();
    void OcultaListaPendientes();
    Fila TipoDeFila(int fila) const;
    void Marca(int fila);                // the user ticks or unticks column 4
    void MenuPendientes(const QPoint &global);
    void ComandoPendientes(const QString &herramienta);
    // What the ticks of the list hand to a conversion.
    SeleccionCiclo Seleccion() const;

signals:
    // The window has been unloaded: the main window gets its bars back.
    void Descargada();

protected:
    void changeEvent(QEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void resizeEvent(QResizeEvent *evento) override;
    void mousePressEvent(QMouseEvent *evento) override;
    void mouseMoveEvent(QMouseEvent *evento) override;

private:
    void construye();
    void construyeFiltro();
    void construyeLista();
    void alCambiarCelda();
    void alEditar(int fila, int col);
    void llenaLista(const QString &tipo);
    void marcaFila(int fila, bool marcada);
    void convierte(const QString &destino);
    void abreCartera(bool grupoInicial, bool primerGrupo);
    void imprime(int paso);
    void colocaPaneles();

    QPointer<QWidget> principal_;
    double usoCargado_[4] = {0, 0, 0, 0};
    int topeAcciones_ = 0; // top of the action panel when a list was asked for

    QLabel *titulo_ = nullptr;
    QLabel *ayuda_ = nullptr;
    QLabel *salir_ = nullptr;
    QLabel *pasos_[5] = {};
    QCheckBox *checks_[9] = {};
    QToolButton *botones_[5] = {};
    QLabel *iconos_[5] = {};
    QLabel *impresoras_[5] = {};
    QLabel *iconosImpresora_[5] = {};
    QLabel *plantillas_[4] = {};
    QLabel *seleinfo_[4] = {};
    QFrame *acciones_ = nullptr;
    QLabel *etiquetas_[3] = {};
    QFrame *filtro_ = nullptr;
    QDateEdit *inicic_ = nullptr;
    QDateEdit *fincic_ = nullptr;
    QLineEdit *textos_[3] = {};
    QLabel *lupas_[3] = {}; // Image10, Image9, Image11
    QLabel *tituloLista_ = nullptr;
    QLabel *procesando_ = nullptr;
    QLabel *bocadillo_ = nullptr;
    QFrame *sombra_ = nullptr;
    QFrame *lineas_[3] = {}; // Line4 to Line6
    QPushButton *salirBoton_ = nullptr;
    ui::FlexGrid *lista_ = nullptr;
    ui::FlexGrid *opciones_ = nullptr;
    ui::CommandBar *barra_ = nullptr;
    bool marcando_ = false;
};

} // namespace torvex::documents
