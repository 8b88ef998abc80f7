#pragma once

#include "documents/motor/Importe.h"

#include "documents/ventana/IMFAC.h"
#include "pos/terminal/FacturaTicket.h"

#include <functional>

namespace torvex::ui {
class CommandBar;
}

namespace torvex::quintavo {

// The terminal's invoice window: the document window with a toolbar of its
// own, set up for one ticket. Shown by the sales screen, its load turns the
// ticket (pos::terminal().TicketAFacturar, series CanalCaja) into a stored
// and posted invoice and shows that invoice for previewing and printing.
// The cash closing loads it hidden (FacturacionCierre) and drives the
// public operations on the invoices it made.
class IMFACTERMINAL : public documents::IMFAC
{
    Q_OBJECT
public:
    explicit IMFACTERMINAL(QWidget *padre = nullptr);
    ~IMFACTERMINAL() override;

    // What the printing and the column configurator hang on the window:
    // installed once for the program, each given the window it acts on.
    // A command without its hook stores the invoice shown (preview and
    // print) or opens the shared column configurator (columns).
    struct Ganchos {
        std::function<void(IMFACTERMINAL &)> Crea;           // the window is built
        std::function<void(IMFACTERMINAL &)> ConfigurarMenu; // each visible load: copies, model lists, the till's model
        std::function<void(IMFACTERMINAL &)> Configurar;     // tool "Configurar": printers, then the options pop-up
        std::function<void(IMFACTERMINAL &)> Visualizar;     // tool "Visualizar"
        std::function<void(IMFACTERMINAL &)> Imprimir;       // tool "Imprimir"
        std::function<void(IMFACTERMINAL &)> Columnas;       // tool "Columnas" and ItemColumna
    };
    static Ganchos &ganchos();

    // The window's load, as the sales screen's F12 and the cash closing
    // leave the shared values: the ticket read and, but for the closing,
    // made into the invoice shown.
    void Form_Load();
    // F12's use, in two steps: the ticket shown as its delivery note, its
    // customer's code open (another customer may be typed or looked up),
    // then "Facturar" or F12 makes the invoice to the customer shown and
    // the window shows it for previewing and printing. Modal and
    // maximised; returns once it is closed, whether it made the invoice.
    // A ticket that cannot be read is said and shows no window.
    static bool MuestraModal(QWidget *padre);
    // The two steps: the ticket read; the invoice made and shown.
    void CargaTicket();
    void HazFactura();

    // ---- Public operations -------------------------------------------------
    void CargarAlbaran();
    // The ticket shown made into the invoice; its number, 0 when none.
    double GeneroFactura();
    // Stores the document shown again when it changed: the ticket, or the
    // invoice over itself with its one journal entry replaced. An invoice
    // stored and unchanged is left as it is, so a preview or print never
    // posts it again.
    void GrabaDocumentoTerminal();
    // The cash closing's steps on an invoice it made: its posting is part of
    // the save, in the same unit of work, so contable only leaves it to
    // GuardaFacturas, which stores and posts the invoice shown.
    void contable();
    void GuardaFacturas();
    void LimpiaDocumento() override;
    // The terminal's own lines grid and colours.
    void ConfiguracionCuerpo() override;
    bool GrabarDocumento() override;
    void ItemImprimir() override;
    void ItemColumna() override;
    // The invoice shown cannot be changed: no stock panel over it.
    void MuestraStock(const QString &articulo) override;
    // Before the invoice is made, another customer read into the ticket:
    // what the ticket charged stays (pos::ClienteDeFactura); an unknown
    // code leaves the ticket's customer. Nothing once the invoice is stored.
    void LeerCliente() override;
    void ActiveBar22_ToolClick(const QString &herramienta);

    // Whether the last conversion stored an invoice.
    bool HayFactura() const { return hayFactura_; }

    // ---- Controls ----------------------------------------------------------------
    ui::CommandBar *ActiveBar22 = nullptr;  // band "BOTONERA"
    ui::CommandBar *POP = nullptr;          // band "OPCIONES", the print options pop-up
    ui::CommandBar *MenuProcesar = nullptr; // band "Band1"

signals:
    void Cerrada();

protected:
    void AplicaEstiloDocumento() override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void showEvent(QShowEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;
    void ItemNuevo() override;
    void ItemBorrar() override;
    void ItemProcesar() override;
    void closeEvent(QCloseEvent *evento) override;

private:
    void construyeBarras();
    void PreparaVentanaAlbaran();
    void PreparaVentanaFactura();
    void CargarFactura();
    void GeneraFacturaTicket();
    void cargaComo(const QString &tipo);
    void ponSerie();
    void habilitaPaneles();
    void descarga();

    ui::CommandBar *barraSerie_ = nullptr; // the series the engine reads, CanalCaja
    void herramientasDeFactura(bool facturada);
    // A key or double click that would change a line: refused, saying why
    // and how the sale is put right at the till.
    bool cambiaLinea(QObject *objeto, QEvent *evento) const;
    void avisaLineasDelTicket();

    bool hayFactura_ = false;
    bool enTicket_ = false;      // the ticket shown, its invoice not made yet
    QString clienteTicket_;      // the customer the ticket was stored with
    pos::CobroDelTicket cobro_;  // what it charged, whoever the invoice names
    QString sinFactura_; // why none, when nobody has told the user yet
    documents::Importe recargo_; // the surcharge the invoice billed beyond the ticket
    std::optional<pos::FormaSinRecibos> sinRecibos_; // its method, when it leaves no receipts
    bool descargada_ = false;
    bool soloLectura_ = false;
};

} // namespace torvex::quintavo
