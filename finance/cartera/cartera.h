#pragma once

#include "finance/cartera/ListaRemesas.h"

#include <QPixmap>
#include <QString>
#include <QWidget>

#include <optional>
#include <utility>
#include <vector>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QListWidget;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace torvex::ui {
class FlexGrid;
class SideBar;
class SideBarGroup;
} // namespace torvex::ui

namespace torvex::finance {

// The portfolio window: the open receipts of each portfolio (customers,
// suppliers and the further portfolio kinds) and, in the remittances
// portfolio, the bank remittances of the year with their receipts. The work
// itself is done by the plain operations of this folder; the window reads
// the user's choices from its grids and hands them over.
class cartera : public QWidget
{
    Q_OBJECT
public:
    // What each row of the receipts grid is; the picture in column 0 shows it.
    enum class Fila {
        Ninguna,
        Recibo,          // an open receipt of the list
        Remesa,          // a remittance waiting for its bank file
        RemesaEnviada,   // file written, waiting for the bank's credit
        RemesaAbonada,   // credited by the bank
        CabeceraRecibos, // the captions over a remittance's receipts
        ReciboRemesa,    // a receipt of a remittance
        ReciboImpagado,
        ReciboAbonado,
    };

    explicit cartera(QWidget *padre = nullptr);
    ~cartera() override;

    // The controls by their names.
    ui::SideBar *SSListBar1() const { return lateral_; }
    ui::FlexGrid *APEGAR() const { return apegar_; }
    ui::FlexGrid *opcionesrec() const { return opciones_; }
    ui::FlexGrid *ARCHIVOS() const { return archivos_; }
    QLabel *SSPanel1() const { return titulo_; }
    QLabel *SSPanel5() const { return tituloPie_; }
    QLabel *Label10() const { return total_; }
    QLabel *Label11() const { return totalTitulo_; }
    QLabel *fechahoy() const { return fechaHoy_; }
    QFrame *Picture5() const { return recibosPie_; }
    QFrame *CASOCARTERA() const { return copiaPie_; }
    QFrame *SSPanel2() const { return filtro_; }
    QFrame *SSPanel6() const { return fechaBanco_; }
    QListWidget *File1() const { return ficheros_; }
    QCheckBox *Check(int n) const;          // 1 "Vencimientos", 2 "Facturas"
    QDateEdit *DTPicker(int n) const;       // 1 to 4
    QDateEdit *dtfecha() const { return dtfecha_; }
    QComboBox *Combo1() const { return bancos_; }
    QPushButton *Boton(const QString &nombre) const; // "Command1" to "Command6"

    Fila TipoDeFila(int fila) const;
    // The fiscal year of the receipt a row shows (the open year's for a row
    // that names none).
    QString EjercicioDeFila(int fila) const;
    // The series of the row's invoice, as the list read it.
    QString SerieDeFila(int fila) const;
    // The receipt's stored values as the list read them (HuellaRecibo).
    QStringList HuellaDeFila(int fila) const;
    // The side bar's current group.
    ui::SideBarGroup *GrupoActual() const;
    // The portfolio code of the current group.
    QString CodigoCartera() const;

    QString SantoDelDia;
    QString ConceptoRecibo;
    QString NumeroRemesaEnCurso;
    QString BancoRemesaEnCurso;

    // Opening and the side bar.
    void leersanto();
    void leercarteras();
    void ANADOBOTONES();
    // Makes a group current as the user does, and shows its portfolio.
    void EligeGrupo(int indice);
    void CambiaCartera();
    // The command items of the side bar, by their keys (keyword + group key).
    void Comando(const QString &claveItem);
    void salte();
    void PideConcepto();
    void Ayuda();

    // The receipts list.
    void restaurareja();
    void leerrecibospendientes();
    void SELECCIONDELINEAS();
    void senalartodosremesas();
    void BuscaRecibos();   // "Buscar Ahora"
    void NuevaBusqueda();  // "Nueva Busqueda"
    bool borrarrecibo();
    // Prints nothing: no print layout reads the cheque layouts.
    void IMPRIMOPAGARESYTALONES() {}

    // Remittances.
    void dibujaopciones();
    void verlineas();
    void LEERGASTOSBANCARIOS();
    void SELECCIONREMESAS();
    void GENERARREMESA();
    void GENEROSOPORTEMAGNETICO();
    void ABONOREMESA();
    void GrabaAbonoRecibo(); // "Grabar" of the date-and-bank panel
    void ListaFicheros();
    void EligeRuta(int fila); // "Otra ruta" picked in the files grid
    void EnviaAhora();        // "Enviar &ahora"

    // The total of the ticked pending amounts, as the labels show it.
    double TotalSeleccionado() const;

    // What the user does to the receipt of the current row.
    void APEGAR_MouseUp(Qt::MouseButton boton);
    void MODIFICOCARTERA();
    void RECIBOIMPAGADO();
    void ELIMINARRECIBO();
    void PAGORECIBOSCOMPRAS() {} // nothing calls it

signals:
    // The window has been unloaded: the main window gets its bars back.
    void Descargada();

protected:
    void changeEvent(QEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void resizeEvent(QResizeEvent *evento) override;

private:
    void construye();
    void construyePie();
    void construyePaneles();
    void Form_Load();
    void alEditarRecibo(int fila, int col);
    void alEditarOpcion(int fila, int col);
    bool celdaEditable(int fila, int col) const;
    void alCambiarCelda();
    void recalculaPagado(int fila);
    void alSoltarTecla(int tecla);
    void borraFilaConfirmada(const QString &pregunta);
    void alMoverRaton();
    void preparaMenuRecibos();
    // How the current group settles a receipt: paid (true) or collected, and
    // its portfolio code; nothing for a group that settles none.
    std::optional<std::pair<bool, QString>> liquidacionDelGrupo() const;
    // The row's receipt settled: its pending amount, or (`pagado`) up to
    // that amount paid in all, typed into its «Pagado» cell.
    void liquida(bool pago, const QString &codigo, std::optional<double> pagado = std::nullopt);
    void Pagado();
    void EnviaACartera(const QString &destino);
    void DeshazRemesa();
    void sumaSeleccion(double importe);
    void muestraTotal(double total);
    void ponFila(int fila, Fila tipo);
    int filaDeRemesa(int fila) const; // the remittance row above a row
    QString bancoElegido() const;
    bool descuentoElegido() const;
    // The charge date typed on a remittance row: refused when it is no date
    // or comes before the remittance; the receipts it charges early are named.
    void compruebaFechaCargo(int fila);
    const RemesaDelEjercicio *remesaDeFila(int fila) const;
    // The receipt a receipt row under a remittance lists, as it was read.
    const ReciboDeRemesa *reciboDeFila(int fila) const;
    void colocaPaneles();
    void ajustaColumnas();
    static int AnchoColumna(int twips);
    // Cells hold numbers as plain text with the session's decimal separator
    // and dates as "dd/mm/yyyy".
    static QString TextoNumero(double valor);
    static QString TextoFecha(const QVariant &fecha);
    static QString SerieDeLaBarra();

    ui::SideBar *lateral_ = nullptr;
    ui::FlexGrid *apegar_ = nullptr;
    ui::FlexGrid *opciones_ = nullptr;
    ui::FlexGrid *archivos_ = nullptr;
    QLabel *titulo_ = nullptr;
    QLabel *fechaHoy_ = nullptr;
    QLabel *concepto_ = nullptr;
    QToolButton *ayuda_ = nullptr;
    QWidget *pie_ = nullptr;
    QFrame *recibosPie_ = nullptr;
    QLabel *tituloPie_ = nullptr;
    QLabel *total_ = nullptr;
    QLabel *totalTitulo_ = nullptr;
    QFrame *copiaPie_ = nullptr;
    QListWidget *ficheros_ = nullptr;
    QFrame *filtro_ = nullptr;
    QTabWidget *pestanasFiltro_ = nullptr;
    QCheckBox *vencimientos_ = nullptr;
    QCheckBox *facturas_ = nullptr;
    QDateEdit *fechas_[4] = {};
    QFrame *fechaBanco_ = nullptr;
    QDateEdit *dtfecha_ = nullptr;
    QComboBox *bancos_ = nullptr;
    QFrame *leyenda_ = nullptr;
    double totalSeleccionado_ = 0; // what the label of the total shows
    bool vistaRemesas_ = false;
    std::vector<RemesaDelEjercicio> remesas_; // as the remittance list was read
    bool cargando_ = false;
};

} // namespace torvex::finance
