#pragma once

#include "data/produccion/OrdenesProduccion.h"

#include <QPointer>
#include <QWidget>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class QTreeWidget;

namespace torvex::ui {
class FlexGrid;
class SideBar;
} // namespace torvex::ui

namespace torvex::produccion {

class IMFACProduccion;

// The production-order window: header on the left, material lines with the
// bill-of-materials and stock views, operator time and the explosion tree on
// three tabs, and the command list. The order's logic lives in
// data/produccion; this window reads it into its controls and back.
class FOrdenes : public QWidget
{
    Q_OBJECT
public:
    explicit FOrdenes(QWidget *padre = nullptr);
    ~FOrdenes() override;

    // Clears the window for a new order.
    void IniProduccion();
    // The labour total of the operator grid, amounts added unrounded.
    double CalculaManoObra();
    // The raw-material total, each partial sum rounded; written to MPrima.
    void CALCULARMPRIMA();

    // The command list by key: NUEVO, GRABAR, BORRAR, PROCE, IMPRIMIR, DESBLOQUEAR, SALIR.
    void Comando(const QString &clave);
    // Leaving the number box: pads it and loads the stored order, if any.
    void Orden_LostFocus();
    // The finished article typed: a bill of that code fills the lines.
    void CODART_LostFocus();
    // The grids' edits, as the user ends them.
    void Reja_AfterEdit(int fila, int col);
    void OperGrid_AfterEdit(int fila, int col);
    // The stock of an article per warehouse in the stock grid.
    void LeeStockArticulo(const QString &articulo);
    void EliminaLineaMaterial(int fila);
    // An operator row taken out (never the free last row); the labour box
    // shows the labour that remains either way.
    void EliminaOperario(int fila);
    // The delivery note "Procesar" opened, while it is open.
    IMFACProduccion *NotaAbierta() const { return nota_; }
    // With the raw-material option on, CODART takes no typing and a new
    // order (nueva) makes the configured article.
    void ArticuloMateriaPrima(bool nueva);
    // Show or hide the bill-of-materials and the stock grids.
    void Image7_Click();
    void Image8_Click();

    // What the window shows, as an order to save.
    data::OrdenProduccion OrdenMostrada() const;

    QLabel *CodOrden() const { return codOrden_; }
    QLineEdit *Orden() const { return orden_; }
    QLineEdit *CODART() const { return codart_; }
    QLineEdit *DESCART() const { return descart_; }
    QLineEdit *CliCodigo() const { return cliCodigo_; }
    QLabel *CliNombre() const { return cliNombre_; }
    QLabel *SinCoste() const { return sinCoste_; }
    QLabel *AvisoCierre() const { return avisoCierre_; }
    QLineEdit *Cantidad() const { return cantidad_; }
    QLineEdit *MPrima() const { return mPrima_; }
    QLineEdit *MObra() const { return mObra_; }
    QLineEdit *TotProd() const { return totProd_; }
    QComboBox *ALMDEST() const { return almDest_; }
    QComboBox *ESTADO() const { return estado_; }
    QDateEdit *FECHAORDEN() const { return fechaOrden_; }
    QDateEdit *FECHACIERRE() const { return fechaCierre_; }
    QTabWidget *SSTab1() const { return tab_; }
    ui::FlexGrid *Reja() const { return reja_; }
    ui::FlexGrid *Escandallo() const { return escandallo_; }
    ui::FlexGrid *Stock() const { return stock_; }
    ui::FlexGrid *OperGrid() const { return operGrid_; }
    QTreeWidget *Explo() const { return explo_; }
    ui::SideBar *SSListBar1() const { return lateral_; }
    QToolButton *Image7() const { return image7_; }
    QToolButton *Image8() const { return image8_; }

signals:
    void Descargada();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;

private:
    std::optional<data::OrdenProduccion> ordenGuardada() const;
    bool enRejilla(QObject *objeto) const;
    // The main window's pop-up menu of a grid, over the row the pointer is on.
    void muestraMenuRejilla(ui::FlexGrid *rejilla, const QString &menu);
    void construye();
    void PreparaReja();
    void PreparaRejaEscandallo();
    void PreparaRejaStock();
    void PreparaOperGrid();
    void LeeAlmacenesDestino();
    void LimpiaDatosOrden();
    bool LeeOrden(const QString &clave);
    void LeeLineasEscandallo(const QString &codigo);
    void LeeMateriaPrimaLinea(const QString &codigo, int fila);
    // Whether an article of that code is a raw material.
    bool esMateriaPrima(const QString &codigo) const;
    void CalculaHorasOperario(int fila);
    void LeeNombreCliente(const QString &codigo);
    void BloqueaOrden(bool bloquea);
    void cambioEstado(int posicion);
    void calculaTotal();
    // The costs' note: which materials have no cost yet, and why.
    void muestraCostes();
    // The stock band shows the article of that line of Reja (the first when
    // none is current).
    void muestraStockDeFila(int fila);
    void anchosStock();
    void ajustaIzquierda();
    void llenaExplosion();
    // Whether the order was stored; a refusal has been told.
    bool grabar();
    void borrar();
    void desbloquear();
    void procesar();
    void nuevo();
    QString numeroOrden() const;
    QString formato(double v) const;

    // Whether the closing date lies outside the active year: the order's
    // stock moves, and is regularised, in the year it is saved in.
    void avisaCierre();

    // What the window shows that the user can type, as one text: an order
    // leaves the window without a question only while it matches what was
    // drawn, read or stored last.
    QString contenidoMostrado() const;
    void tomaComoSinCambios();
    // Asks before work not saved is dropped; false keeps the window.
    bool dejaLaOrden(const QString &pregunta);
    // Something of an order typed in a window that has no number yet.
    bool hayOrdenTecleada() const;
    // The window cleared for a new order under the next free number.
    void proponNueva();
    // The next free number shown; false when none could be drawn (told).
    bool tomaNumeroNuevo();
    QString sinCambios_;

    QLabel *codOrden_, *cliNombre_, *sinCoste_ = nullptr, *avisoCierre_ = nullptr;
    QWidget *izquierda_ = nullptr;
    int filaStock_ = -1;
    QLineEdit *orden_, *codart_, *descart_, *cliCodigo_, *cantidad_, *mPrima_, *mObra_, *totProd_;
    QComboBox *almDest_, *estado_;
    QDateEdit *fechaOrden_, *fechaCierre_;
    QTabWidget *tab_;
    ui::FlexGrid *reja_, *escandallo_, *stock_, *operGrid_;
    QTreeWidget *explo_;
    ui::SideBar *lateral_;
    QToolButton *image7_ = nullptr, *image8_ = nullptr;
    bool cargandoOrden_ = false;
    // The order as loaded: a save of a stored order goes against it.
    bool cargada_ = false;
    QByteArray huella_;
    // The delivery note window "Procesar" opened, while it is open.
    QPointer<IMFACProduccion> nota_;
    int estadoMostrado_ = 0;
    int estadoPulsado_ = -1; // the row of the open state list the mouse went down on
    // A click in the open state list: true when the list's own handling is
    // to be skipped.
    bool clicEnEstados(QEvent *evento);
};

} // namespace torvex::produccion
