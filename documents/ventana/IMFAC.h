#pragma once

#include "documents/flujo/Conversion.h"
#include "documents/motor/ControlesDocumento.h"
#include "documents/motor/Documento.h"
#include "documents/motor/MascarasDocumento.h"
#include "documents/ventana/DisposicionDocumento.h"
#include "platform/ui/Toma.h"

#include <QColor>
#include <QDate>
#include <QHash>
#include <QPixmap>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <memory>

namespace torvex::dao {
class ReadTransaction;
}

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QShortcut;
class QToolButton;
class QTreeWidget;

namespace torvex::ui {
class CommandBar;
class FlexGrid;
class SideBar;
} // namespace torvex::ui

namespace torvex::documents {

struct AperturaDocumento;

// The document window: one window for every commercial document kind. Whoever
// opens it calls Carga with the kind (as the main window sets TipoDocumento
// before it shows it); the window then sets itself up for that kind.
//
// The document's logic is the engine's (documents/motor, documents/grabacion),
// which works on a Documento: here the window's own controls are that
// document's controls, so the engine reads and writes the boxes, labels and
// grids the user sees. Hidden drivers use the engine on a document in memory
// without this window.
class IMFAC : public QWidget, public ControlesDocumento
{
    Q_OBJECT
public:
    explicit IMFAC(QWidget *padre = nullptr);
    ~IMFAC() override;

    // The document the window shows.
    Documento &Doc() { return doc_; }

    // ---- Set-up --------------------------------------------------------------
    // The window's loading for a kind. A failing step is passed over.
    void Carga(const QString &tipoDocumento);
    QString TipoDocumento() const { return tipoDocumento_; }

    // The screen the layout follows, in twips; the real screen unless set.
    void FijaPantalla(int anchoTwips, int altoTwips);
    int AnchoPantalla() const;
    int AltoPantalla() const;
    // The session's display masks (company decimals) and company logo path.
    void FijaMascaras(const MascarasDocumento &m);
    const MascarasDocumento &Mascaras() const { return doc_.mascaras; }
    QString RutaLogotipoEmpresa;

    void RellenaOpciones();
    void TamanoPantalla();
    // A variant of the window may lay out its own lines grid.
    virtual void ConfiguracionCuerpo();
    void QueColumnasMuestro();
    void CambioTitulos();
    const DisposicionDocumento &Disposicion() const { return disposicion_; }

    // The series the main toolbar shows, "00" without one.
    QString SerieDocumento() const;

    // ---- Party and header ------------------------------------------------------
    void LeerProveedores();
    // The customer whose code the party box holds, into the document.
    virtual void LeerCliente();
    void LeerFormasDePago();
    void LEERREPRESENTANTES();
    void LeerTransportistas();

    // ---- Lines -------------------------------------------------------------------
    // Fills the current row from the article with that code.
    void LeerArticulos(const QString &codigo);
    void LeerComisionesRep();
    void LeerTiposDeCliente();
    void CalculaTodas();

    // ---- Stored documents ---------------------------------------------------
    // The loaders of the sales kinds, on the number in cText61 and the main
    // toolbar's series (see documents/carga).
    void LeerFacturas();
    void LeerAlbaranes();
    void LeerPedidos();
    void LeerPresupuesto();
    // The tree of the documents the one shown came from.
    void LeerDeDondeVengo(const QString &tipoDocumento, double numero);

    // ---- Document flow -------------------------------------------------------
    // The document shown turned into an order, a delivery note or an invoice
    // (see documents/flujo); the window then shows the source again as it is
    // stored.
    void GeneroPedido();
    void GeneroAlbaran();
    void GeneroFactura();
    // The sales-cycle flags the processing menu follows, read at the load.
    void LeerCicloVentasFac();
    const CicloVentas &CicloVentasActual() const { return cicloVentas_; }
    // The stock panel filled for the article of the current line.
    void Verstk();

    // ---- Operations ------------------------------------------------------------
    virtual void LimpiaDocumento();
    virtual void LeerNumeracion();
    // Saves through the dispatcher, with the busy pointer and the lines grid
    // held still; returns whether the document was stored.
    virtual bool GrabarDocumento();
    virtual void ItemImprimir();
    virtual void ItemColumna();
    virtual void mar();
    // The journal entry the document would have, shown in the floating
    // panel and written nowhere; the window stays in preview mode until the
    // panel's "&Cerrar".
    virtual void Conta();
    virtual void PorqueBancoVoy();
    // Posts the year's sales invoices again, from a double click on the
    // "Documentos" strip.
    void RecontabilizaFacturas();
    void ComisionRepres();
    void AyudaDocumento();
    void NuevoDocumento();
    void SalirDocumento();

    // The help page of each kind ("" for proformas).
    static QString PaginaAyuda(const QString &tipoDocumento);

    // ---- The controls, for the engine ---------------------------------------
    QString Texto(const QString &control) const override;
    void FijaTexto(const QString &control, const QString &texto) override;
    std::optional<double> Cifra(const QString &control) const override;
    QStringList Elementos(const QString &combo) const override;
    void VaciaElementos(const QString &combo) override;
    void AnadeElemento(const QString &combo, const QString &texto) override;
    void SeleccionaElemento(const QString &combo, int posicion) override;
    int Filas() const override;
    void FijaFilas(int filas) override;
    QString Celda(int fila, int columna) const override;
    void FijaCelda(int fila, int columna, const QString &texto) override;
    bool Marcada(int fila, int columna) const override;
    void FijaMarcada(int fila, int columna, bool marcada) override;
    void QuitaFila(int fila) override;
    void InsertaFila(int fila) override;
    bool LineaEnRojo(int fila) const override;
    void FijaLineaEnRojo(int fila, bool rojo) override;
    double LineaGuardada(int fila) const override;
    void FijaLineaGuardada(int fila, double linea) override;
    QString ListaColumna(int columna) const override;
    void FijaListaColumna(int columna, const QString &lista) override;
    QString Envio(int columna) const override;
    void FijaEnvio(int columna, const QString &texto) override;
    QString ListaEnvio(int columna) const override;
    void FijaListaEnvio(int columna, const QString &lista) override;
    bool Habilitado(const QString &control) const override;
    void Habilita(const QString &control, bool si) override;
    bool Visible(const QString &control) const override;
    void Muestra(const QString &control, bool si) override;
    void PideFoco(const QString &control) override;
    void MuestraStock(const QString &articulo) override;

    // ---- Window state ------------------------------------------------------------
    QColor ColorFondoDocumento;
    QColor ColorRotulosDocumento;
    int FilaDetalle = 0;
    int ColumnaDetalle = 0;
    // The code a lookup handed back, until the handler that asked for it
    // has used it.
    QString ResultadoBusqueda;

    // The window's picture list (1 first) and the emblem picture of a kind.
    static QPixmap ImagenLista(int posicion);
    // The pictures of the origin tree (1 none, 2 orders, 3 quotations, 4 delivery notes).
    static QPixmap ImagenArbol(int posicion);
    static QPixmap Emblema(const QString &nombre);
    // The room an emblem leaves on each side of its word.
    static constexpr int AnchoMargenEmblema = 12;

signals:
    // The window has unloaded; the opener shows its side bar again and gives
    // the main bar back. Not sent when a batch run asked it not to restore.
    void Descargada();
    // Text the window wrote to the main status bar.
    void Titulo(const QString &texto);

protected:
    // Steps of the set-up and of the commands that other parts provide.
    virtual void LeeCiclos();
    virtual void ListaAlmacenes();
    virtual void ItemNuevo();
    virtual void ItemBorrar();
    // The stored document shown deleted, with what it did undone; the
    // window is then cleared, unless the files refused the deletion.
    virtual void BorrarDocumento();
    virtual void ItemProcesar();
    // The processing menu, with the conversions the document allows, at the pointer.
    virtual void ProcesarDocumento();
    virtual void ItemSalir();
    virtual void AbreAyuda();
    // The windows the document opens to create a missing party or article.
    virtual void AbreProveedores();
    virtual void AbreClientes(const QString &codigo);
    virtual QString AbreArticulos(const QString &codigo);
    // The lookup dialog on the list of a kind (8 payment methods, 17
    // representatives, 20 customers, 21 suppliers, 23 carriers); the chosen
    // code, "" when none.
    virtual QString Busca(int tipoBusqueda);
    // The customers or suppliers window shown from the party picture.
    virtual void AbreFichaTercero();
    // The main window's menu of the lines at a screen position, until it
    // closes; the choice is left in the main window's shared values.
    virtual void MuestraMenuLineas(const QPoint &posicion);

    // The kind's emblem, colours and pictures; a variant may colour its own way.
    virtual void AplicaEstiloDocumento();
    // The stock panel laid over the VAT summary, where the summary stands now.
    void ColocaPanelStock();

    // Closing, from Salir or the window's own close box, asks first when the
    // document holds work not saved (a variant's own closing runs after that).
    bool event(QEvent *evento) override;
    // Whether closing asks about unsaved work. The variants with a closing
    // of their own (the till's copy, the production note) are classes of
    // their own and keep it until they say otherwise.
    virtual bool PreguntaAlCerrar() const { return metaObject() == &IMFAC::staticMetaObject; }
    void closeEvent(QCloseEvent *evento) override;
    void showEvent(QShowEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void construye();
    void construyePaneles();
    QFrame *panel(const QString &nombre, QWidget *padre);
    QLabel *rotulo(const QString &texto, QWidget *padre, const QString &nombre = QString());
    QLineEdit *caja(const QString &nombre, QWidget *padre, int longitud = 0);
    QToolButton *botonImagen(const QString &nombre, QWidget *padre, const QString &ayuda);
    QPushButton *botonOculto(const QString &nombre, const QString &caption, void (IMFAC::*accion)());
    void registraControles();
    // What each box, list and grid column of the window takes (ui::Toma).
    void declaraTomas();
    // The party's code box takes a customer's or a supplier's code.
    void declaraTercero(const QString &clase);
    // A code box's lookup, by the window's step that reads its code.
    ui::BuscaCodigo buscaCon(bool (IMFAC::*lee)());
    void anotaCambios();
    // Marks the document changed when the cell's edit left it otherwise than
    // it found it; true when it did.
    bool anotaEdicion(ui::FlexGrid *reja, int fila, int columna);
    // The text the cell held when its edit began; none when another was edited.
    QString textoAntes(ui::FlexGrid *reja, int fila, int columna) const;
    void aplicaDisposicion();
    void alPulsarAcciones(const QString &grupo, const QString &clave);
    void alPulsarAmpliado(const QString &grupo, const QString &clave);
    bool teclaVentana(QObject *objeto, QKeyEvent *tecla);
    void fijaLuz(int imagen);
    void muestraSerie();
    // Command buttons.
    void Command6_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void Command9_Click();
    void Command10_Click();
    void Command7_Click();
    void Command8_Click();
    void Command1_Click();
    void Command11_Click();
    void accionAccesoC();
    void cuentaLineasY(void (IMFAC::*operacion)());
    void anchosVista();
    // The save of "&Grabar", after the question about a missing tax
    // identity; true when the document was stored.
    bool grabarConPregunta();
    // After a save (or a conversion) refused for lacking accounts: offers
    // the window where each is given, over the document.
    void ofreceCuentasPorDar(bool conversion = false);
    // True when the document may be left (the window closed, or cleared for
    // a new one): nothing to lose, or the user saved it or let it go. A
    // window no user sees asks nothing.
    bool dejaElDocumento(const QString &pregunta);
    // Header handlers.
    void cMaskedEdit1_GotFocus();
    void cText2_GotFocus();
    void cText2_LostFocus();
    void cText72_GotFocus();
    void cText72_KeyPress(int tecla);
    // What each code box does with the code it is left with, typed (its
    // lookup, ui::LeeCodigo): the party, the representative, the payment
    // method or the carrier read with their names. False, the code kept in
    // the box with the focus, for a party not created or no carrier of it.
    bool leeTercero();
    bool leeRepresentante();
    bool leeFormaDePago();
    bool leeTransportista();
    // Enter in the party code, read as it was left: a known party sends the
    // typing to the first line (the header keeps what was read).
    void cText72_Intro();
    void Text1_LostFocus();
    void Picture6_Click();
    void Picture8_Click();
    void cargaSinRedibujar(void (*cargador)(Documento &));
    void Picture10_Click();
    void Picture15_Click();
    void Picture11_Click();
    void Picture12_Click();
    void Picture20_Click();
    void Picture21_Click();
    void Picture25_Click();
    void RichTextBox1_LostFocus();
    void vsFlexGrid3_LimitaLongitud();
    void CargaDireccionEnvio();
    void muestraNotasCliente();
    // True when there is no unsaved work, or the user lets it go.
    bool descartaCambios();
    // The user starts to change the party of a document with work typed:
    // asked once; true when the party may change (the document cleared),
    // false when the document stays as typed with its party.
    bool cambiaElTercero();
    // Whether the save would go on past what it refuses (told when not).
    bool grabacionAdmitida();
    // After a party is read over lines already typed.
    void recalculaConElTercero();
    // False when the user, told that the invoice's date breaks the order of
    // its series' numbers, keeps it unsaved.
    bool aceptaOrdenDeFechas();
    // The document's date as its box reads it; invalid when it holds none.
    QDate fechaDocumento() const;
    // Lines grid.
    void CUERPOFA_BeforeEdit();
    void CUERPOFA_AfterEdit();
    // Whether the edit of the current cell may end with what it holds.
    bool CUERPOFA_ValidateEdit();
    // The figure being typed into the current cell, as its kind reads it;
    // nothing when empty or none.
    std::optional<double> cifraEditada() const;
    void CUERPOFA_CellButtonClick();
    void CUERPOFA_EnterCell();
    void CUERPOFA_KeyPress(int &tecla);
    void CUERPOFA_MouseMove();
    void CUERPOFA_MouseUp(Qt::MouseButton boton);
    // Whether the line stays as it was: nothing to work out again.
    bool entradaArticulo(int fila, const QString &antes);
    void medidasLinea(int fila);
    void avanzaTrasLinea(int fila);
    void botonCelda(bool conIntro);
    void abreDetalle();
    void Form_Unload();
    // Document flow.
    void construyeProceso();
    void ActiveBar21_ToolClick(const QString &herramienta);
    void trasConversion(double numero, const QString &destino);
    // Enter on a number typed in cText61: opens that stored document of the
    // kind, as the search does. False when nothing was typed there.
    bool cText61_Intro();
    // The window cleared and the stored document of the kind under that
    // number loaded into it: found, not there, or not read (the files stayed
    // busy; the window keeps what it showed and has said why).
    enum class Apertura { Cargado, NoExiste, SinLeer };
    Apertura abreGuardado(const AperturaDocumento &apertura, const QString &numero);
    // The kind's files held for a load. While another workstation saves
    // there the window says so and keeps painting; false, said to the user,
    // when the wait runs out.
    bool reservaLectura(std::unique_ptr<dao::ReadTransaction> &lectura);
    void llenaPanelStock(const QString &articulo);

    QString tipoDocumento_;
    int anchoPantalla_ = 0;
    int altoPantalla_ = 0;
    bool descargada_ = false;
    bool limpiando_ = false;
    bool mostrada_ = false;
    bool entrandoCelda_ = false;
    bool enBusqueda_ = false; // a lookup is being opened: clearing leaves the focus alone
    bool leyendoCodigo_ = false; // Enter is reading the party code: its focus handlers stand aside
    QString terceroAlEntrar_;    // the party code when the focus came in with work typed; "" none
    DisposicionDocumento disposicion_;
    QHash<QString, QWidget *> emblemas_;
    QHash<QString, QWidget *> controles_;
    QShortcut *teclaC_ = nullptr;

public:
    // Controls, by their names in the system.
    QFrame *SSPanel1 = nullptr;
    QFrame *SSPanel2 = nullptr;
    QLabel *imgob = nullptr;
    QLabel *SSPanel3 = nullptr;
    QTreeWidget *TreeView1 = nullptr;
    QFrame *SSPanel13 = nullptr;
    QComboBox *Combo3 = nullptr;
    ui::SideBar *SSListBar1 = nullptr;
    ui::SideBar *SSListBar2 = nullptr;

    QFrame *Picture1 = nullptr;
    QFrame *Picture7 = nullptr;
    QLineEdit *cText61 = nullptr;
    QLineEdit *cText74 = nullptr;
    QLineEdit *cMaskedEdit1 = nullptr;
    QLineEdit *cText75 = nullptr;
    QToolButton *Picture8 = nullptr;
    QLabel *Image1 = nullptr;

    QFrame *Picture4 = nullptr;
    QLabel *Label5 = nullptr;
    QLineEdit *cText72 = nullptr;
    QToolButton *Picture6 = nullptr;
    QToolButton *Picture24 = nullptr;
    QLineEdit *cText73 = nullptr;
    QLineEdit *cText71 = nullptr;
    QLineEdit *cText70 = nullptr;
    QLineEdit *cText2 = nullptr;
    QLineEdit *cText3 = nullptr;
    QLineEdit *CText122 = nullptr;

    QFrame *Picture9 = nullptr;
    QLineEdit *cText6 = nullptr;
    QLineEdit *cText7 = nullptr;
    QToolButton *Picture10 = nullptr;
    QToolButton *Picture12 = nullptr;
    QFrame *Picture14 = nullptr;
    QLineEdit *cText8 = nullptr;
    QLineEdit *cText5 = nullptr;
    QToolButton *Picture15 = nullptr;
    QToolButton *Picture11 = nullptr;
    QFrame *Picture26 = nullptr;
    QLineEdit *cTextCaja = nullptr;
    QLineEdit *TextCierre = nullptr;
    QLineEdit *TextArqueo = nullptr;

    ui::FlexGrid *CUERPOFA = nullptr;

    QFrame *Picture3 = nullptr;
    QFrame *Picture19 = nullptr;
    QLineEdit *CText126 = nullptr;
    QLineEdit *CText125 = nullptr;
    QToolButton *Picture20 = nullptr;
    QToolButton *Picture21 = nullptr;
    ui::FlexGrid *vsFlexGrid3 = nullptr;
    QToolButton *Picture25 = nullptr;
    QFrame *SSPanel10 = nullptr;
    QLabel *SSPanel11 = nullptr;
    QPlainTextEdit *Text2 = nullptr;
    QFrame *Picture5 = nullptr;
    QLineEdit *Text1 = nullptr;
    QLineEdit *CText123 = nullptr;
    QLineEdit *CText124 = nullptr;
    QLineEdit *cText64 = nullptr;
    QLineEdit *cText65 = nullptr;
    QLineEdit *cText1 = nullptr;
    QLineEdit *cText66 = nullptr;
    QLineEdit *cText69 = nullptr;
    QLineEdit *cTextRecargo = nullptr; // the summary's surcharge, so that the totals add up

    QFrame *Picture23 = nullptr;
    QComboBox *Combo1 = nullptr;
    QComboBox *Combo2 = nullptr;
    QLineEdit *Text14 = nullptr;
    QLineEdit *Text15 = nullptr;
    QLineEdit *Text16 = nullptr;
    QLineEdit *Text17 = nullptr;
    QLineEdit *Text19 = nullptr;
    QToolButton *Command11 = nullptr;

    QFrame *Picture18 = nullptr;
    ui::FlexGrid *vsFlexGrid2 = nullptr;
    QFrame *SSPanel7 = nullptr;
    QLabel *Picture17 = nullptr;
    QPlainTextEdit *RichTextBox1 = nullptr;
    QFrame *PICTURESTOCK = nullptr;
    ui::FlexGrid *enstock = nullptr;

    ui::FlexGrid *FE = nullptr;

    QFrame *SSPanel5 = nullptr;
    QFrame *SSPanel4 = nullptr;
    QLabel *SSPanel6 = nullptr;
    QFrame *SSPanel8 = nullptr;
    QLabel *L28 = nullptr;
    QLabel *L29 = nullptr;
    QLabel *L30 = nullptr;
    ui::FlexGrid *vsFlexGrid1 = nullptr;
    QPushButton *Command1 = nullptr;

    QPushButton *Command6 = nullptr;
    QPushButton *Command2 = nullptr;
    QPushButton *Command3 = nullptr;
    QPushButton *Command4 = nullptr;
    QPushButton *Command5 = nullptr;
    QPushButton *Command9 = nullptr;
    QPushButton *Command7 = nullptr;
    QPushButton *Command8 = nullptr;
    QPushButton *Command10 = nullptr;
    // The processing menu: band "POPUPPROCES", tools "Tool0" to "Tool9".
    ui::CommandBar *ActiveBar21 = nullptr;

private:
    // The cell an edit began on, as it was: an edit that gives it back
    // unchanged is no change of the document.
    struct CeldaAntes {
        ui::FlexGrid *reja = nullptr;
        int fila = -1, columna = -1;
        QString texto;
        int marcada = 0;
    };
    CeldaAntes celdaAntes_;
    // After the controls: the document reads them as it is made, when none
    // is built yet.
    Documento doc_;
    CicloVentas cicloVentas_{};
};

} // namespace torvex::documents
