#pragma once

#include "pos/terminal/ArqueoCaja.h"

#include "pos/terminal/ImpresionArqueo.h"

#include "programs/QuintavoTerm/DialogoSinMarco.h"


#include <functional>

class QLineEdit;
class QPushButton;

namespace torvex::ui {
class CommandBar;
class FlexGrid;
} // namespace torvex::ui

namespace torvex::quintavo {

// "Arqueo y Cierre de Caja": the session's uncounted figures, the counted
// amounts, the stored count and its printing; the closing is run from here
// once a count is stored.
class frmArqueoyCierre : public DialogoSinMarco
{
    Q_OBJECT
public:
    explicit frmArqueoyCierre(QWidget *padre = nullptr);
    ~frmArqueoyCierre() override;

    // What the "Cierre de Caja" tool runs (the till closing), set by whoever
    // provides it; the tool is offered only once a count is stored.
    using AccionCierre = std::function<void(frmArqueoyCierre &)>;
    static void FijaRealizaCierre(AccionCierre accion);

    ui::FlexGrid *GridArqueo() const { return arqueo_; }
    ui::FlexGrid *GridArqueoDetalle() const { return detalle_; }
    ui::FlexGrid *GridTotales() const { return totales_; }
    QLineEdit *txtFecha() const { return fecha_; }
    QLineEdit *txtNombreRepresentante() const { return vendedor_; }
    ui::CommandBar *ActiveBar22() const { return barra_; }
    ui::CommandBar *POP() const { return pop_; }

    // Rebuilds the printer list of the pop-up band IMPRESORAS.
    void Impresoras();
    QString FormaPago(const QString &codigo) const;
    // "ImpresoraTickets" or "ImpresoraNormal", by the print option.
    QString ConsultarTipoImpresora() const;
    // Prints the count ("ListadoArqueo") or the closing ("ListadoCierre") on
    // the ticket printer or as a report ("ImpresoraTickets" or
    // "ImpresoraNormal"), previewed ("Pantalla") or printed ("Impresora").
    // A count not yet stored is offered for storing first.
    void ImprimeArqueoCierre(const QString &listado, const QString &tipoImpresora, const QString &destino);
    // Why the count (or, with `cierre`, the closing) cannot be printed the
    // way the till prints them; empty when it can.
    QString SinImpresion(bool cierre) const;

    // The commands of the toolbar; each runs only while its tool is enabled.
    void ToolClick(const QString &clave);
    void PopToolClick(const QString &clave);
    void RealizaArqueo();
    // Stores the count on screen and stamps what it covers; false when it
    // could not be stored (said; the window stays as it was).
    bool GrabaArqueo();
    // The number of the count this visit stored; 0 before one is.
    double ArqueoGrabado() const { return arqueoGrabado_; }
    // Back to counting, over the figures of now: the closing found the till
    // had taken more than the stored count covers.
    void VuelveAContar();
    void ConfiguraImpresion();
    void CalculaDiferenciasArqueo();

    // The count grid's texts: rows cash, other and totals; columns counted,
    // theoretical and difference.
    pos::ImpresionArqueo::Cifras Cifras() const;
    // A figure of the count as its grid reads it: rows 1 cash, 2 the other
    // payments, 3 the totals; columns 1 counted, 2 expected, 3 the difference.
    double Cifra(int fila, int col) const { return numero(fila, col); }

protected:
    void showEvent(QShowEvent *evento) override;

private:
    void construye();
    void ponEditable();
    void InicializaBotonera();
    void AplicaOpcionImpresionCaja();
    void ponModoImpresion(bool ticket);
    void ConfiguraRejaArqueo();
    void ConfiguraRejaDetalle();
    void MuestraNombreVendedor();
    void LimpiaRejasArqueo();
    void CargaDatosArqueo();
    void cargaCifras();
    void CalculaArqueoTeorico();
    void ColoreaRejaArqueo();
    void ColoreaDetalleArqueo();
    void imprimeTicket(bool cierre);
    double numero(int fila, int col) const;

    QLineEdit *fecha_ = nullptr;
    QLineEdit *vendedor_ = nullptr;
    ui::FlexGrid *arqueo_ = nullptr;
    ui::FlexGrid *detalle_ = nullptr;
    ui::FlexGrid *totales_ = nullptr;
    ui::CommandBar *barra_ = nullptr;
    ui::CommandBar *pop_ = nullptr;
    pos::ArqueoCaja::Datos cargados_; // the figures the count is made on
    double arqueoGrabado_ = 0;
};

} // namespace torvex::quintavo
