#pragma once

#include "pos/terminal/AlmacenTickets.h"
#include "pos/terminal/OfertasTerminal.h"
#include "pos/terminal/TicketPantalla.h"

#include <QWidget>

#include <optional>

class QKeyEvent;
class QLabel;
class QProgressBar;

namespace torvex::ui {
class FlexGrid;
}

namespace torvex::quintavo {

// The sales screen: the ticket grid POSREJA (row 0 captions, row 1 the
// entry row, rows 2 on the ticket's lines, newest first), its labels and the
// function keys. The ticket logic lives in pos/terminal.
class PosAb : public QWidget
{
    Q_OBJECT
public:
    // Grid columns the ticket uses.
    enum Col {
        ColArticulo = 0, ColDescripcion = 2, ColCantidad = 4, ColPrecio = 5, ColDto = 6, ColIva = 7, ColImporte = 9,
        ColAlmacen = 10, ColImpDescuento = 11, ColCuotaIva = 12, ColTipoIva = 15, ColCtaVentas = 17,
        ColProveedor = 23, ColDtoTotal = 28, ColFraNumero = 29, ColCodigoOferta = 37, ColDiferenciaOferta = 38,
        ColDetalle = 39, Columnas = 40
    };

    explicit PosAb(QWidget *padre = nullptr);
    ~PosAb() override;

    // The screen's set-up; false when the terminal ended (opening left).
    bool Carga();

    ui::FlexGrid *POSREJA() const { return reja_; }
    QLabel *NTic() const { return ntic_; }
    QLabel *Estado() const { return estado_; }
    QLabel *Totaleuro() const { return total_; }
    QLabel *Tit1() const { return tit1_; }
    QLabel *Tit2() const { return tit2_; }
    QLabel *FLABEL10() const { return cliente_; }

    // The ticket on screen, as the storage reads it.
    pos::TicketPantalla TicketActual() const;
    void PonEstado(const QString &estado);

    // Commands of the function keys.
    void BorraTicket();          // F3
    void CobraTicket();          // F5
    void IniciaTicketNuevo();    // F6
    void AperturaCajon();        // F7
    void PasarPendiente();       // F10
    void ConfirmaSalida();       // S
    void Defecto();
    // Puts the article into the ticket: with `sumaUnidad`, one unit more on
    // the line that has it (its row, 2 on) unless that line is sold by
    // weight; else the entry row filled (1), a weighed article's with no
    // quantity, for its weight to be typed; 0 when there is no such article
    // (said). The total is recomputed, the display left alone.
    int LeerArticulo(const QString &codigo, bool sumaUnidad = false);
    void LeerTicket(double numero);
    // The stored paid or invoiced ticket given back: a new ticket of its
    // lines at minus what was sold, each at most what was sold, credited to
    // the named customer it was invoiced to. False (said) for a ticket that
    // is neither, and for one whose invoice billed the equivalence surcharge,
    // which the till does not give back.
    bool DevuelveTicket(double numero);
    void MuestraTicketsAnteriores(); // F8
    void MuestraArqueoCierre();      // F9
    void MovimientosDeCaja(); // F4
    void CambiaModoLectura();        // F2
    void ImprimeDuplicado();         // F11
    void FacturaTicket();            // F12
    void BorraLineaTicket();         // Delete
    void BuscaArticulo();            // Enter on the magnifier
    // Once a command is over: the screen active, the keys in the code cell
    // of the ticket on screen (a quantity being typed keeps them).
    void VuelveAlCodigo();
    // The screen active again once a window over it has closed.
    void TomaActivacion();
    // What is typed or read on a paid or invoiced ticket is not taken: the
    // seller is told, once for what is typed up to an Enter.
    void AvisaTicketCobrado();
    bool TicketCerrado() const;
    int ModoLectura() const { return modoLectura_; }
    void LeeCodigoLeido(const QString &leido);
    // The ticket's total from its lines, shown under the grid; the figure
    // the payment asks and the display shows.
    void CalculaTotalTicket();
    documents::Importe TotalTicket() const { return totalTicket_; }
    // The payment method a refund proposes: the one the sale it gives back
    // was paid with; empty for a sale (the till's own is proposed).
    QString FormaPagoPropuesta() const { return formaDevuelta_; }
    void MostrarImporteVisor(int fila);
    void MuestraBienvenidaVisor();
    void MuestraPublicidadVisor();
    void MuestraOcupadoVisor();
    void LeeClienteTicket(const QString &codigo);
    // The function-key panel: every item back to its normal colour; the clock.
    void PONNORMAL();
    void ActualizaReloj();

    // Handed back by the payment window.
    int Imprimir = 0;
    int NumeroCopias = 0;
    QString FormatoTicketCobro;
    QString FormaPagoCobro;
    QString VendedorCobro;

protected:
    void keyPressEvent(QKeyEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    // The payment window over the ticket on screen, and the ticket stored
    // paid as it says: the drawer opened for cash, the ticket printed when
    // the till prints them. The number it was stored under; nothing when it
    // was left unpaid or could not be stored (told), the ticket still shown.
    std::optional<double> cobraEnPantalla();
    bool preguntaYDejaPendiente(const QString &titulo);
    pos::ResultadoGuardado guardaPendiente();
    void construye();
    void ConfiguraRejillaTicket();
    pos::LineaTicket lineaDeFila(int fila) const;
    void ponLinea(int fila, const pos::LineaTicket &linea);
    QList<pos::LineaTicket> lineas() const;
    void vaciaEntrada();
    // The entry row becomes the ticket's newest line, under a new empty one.
    void confirmaEntrada();
    // After any change of the lines: the total, then the display with that
    // row (the display may show the total).
    void lineasCambiadas(int mostrada);
    void despuesDeEditar(int fila, int col);
    // The article code the entry mode makes of a typed or read text.
    QString codigoDeEntrada(const QString &texto) const;
    void entraCodigo(const QString &texto, bool desdeBusqueda = false);
    void abreCantidad();
    // The quantity being typed in that row, as Enter would take it: false
    // when it is no quantity (said, and asked again), or when it was a
    // barcode read again after it was refused, which has gone in as an article.
    bool tomaCantidadTecleada(int fila);
    // Sold by weight: the article is, or its line's quantity has a fraction.
    static bool aPeso(const pos::LineaTicket &linea);
    // The entry row's quantity was refused as a barcode read into it: the
    // next one read there goes in as an article, as the refusal said.
    bool codigoEnCantidad_ = false;
    // The line an entry of the article goes into (sold alike); 0 for none.
    int lineaQueSuma(const pos::LineaTicket &entrada) const;
    void sumaEntrada(int fila, const pos::LineaTicket &entrada);
    void aplicaRegalo(const std::optional<pos::RegaloOferta> &regalo);
    // The number a new ticket would take now, in its label.
    void proponNumero();
    // The ticket's number, held and shown.
    void ponNumero(double numero);
    double numero_ = 0;
    // What the code cell takes in the entry mode.
    void declaraCodigo();
    void reinicia();
    bool hayLineas() const;
    QString campoCaja(const char *campo) const;
    bool funcion(int tecla);

    ui::FlexGrid *reja_ = nullptr;
    QLabel *ntic_ = nullptr;
    QLabel *estado_ = nullptr;
    QLabel *ncaj_ = nullptr;
    QLabel *usuario_ = nullptr;
    QLabel *total_ = nullptr;
    QLabel *tit1_ = nullptr;
    QLabel *tit2_ = nullptr;
    QLabel *cliente_ = nullptr;
    QProgressBar *progreso_ = nullptr;
    QLabel *reloj_ = nullptr;
    pos::ClienteTicket clienteTicket_;
    pos::ClienteTicket clienteCaja_; // the till's default customer
    // The return on screen: the ticket it gives back from (-1 unknown, 0 none)
    // and the invoice it credits, when its customer is a named one.
    double devuelto_ = 0;
    QString referencia_;
    void ponDevolucion(double ticket, const pos::ClienteTicket &cliente, const QString &referencia);
    void quitaDevolucion();
    QString formaDevuelta_;
    documents::Importe totalTicket_;
    QByteArray leido_;
    int modoLectura_ = 0; // 0 keyboard, 1 reader
    bool editaDescripcion_ = false, editaPrecio_ = false, editaDescuento_ = false;
    double maxDescuento_ = 0;
    void EstableceModoLectura();
    void LeePermisosUsuario();
    void avisaSinPermiso(int col);
    void teclaEnReja(int tecla);
    // A key typed on a paid or invoiced ticket; true when it was taken.
    bool tecleaSobreCerrado(const QKeyEvent *pulsada);
    // Why a paid or invoiced ticket does not change, said at every press.
    void dicePorQueNoCambia();
    // Whether a command may leave the ticket on screen for another: new,
    // pending, paid or invoiced.
    bool dejaElTicket() const;
    bool avisadoCerrado_ = false;
};

} // namespace torvex::quintavo
