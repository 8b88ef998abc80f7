#pragma once

#include "masters/clientes/ReferenciasCliente.h"
#include "masters/marco/VentanaMaestro.h"

#include <QHash>
#include <QPointer>

#include <functional>
#include <optional>

class QCheckBox;
class QChartView;
class QComboBox;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace torvex::ui {
class FlexGrid;
}

namespace torvex::masters {

struct Cliente;

// The customers of the open company: the record on eight tabs with its
// phones, delivery addresses, bank accounts, periodic billing items and own
// prices, its ledger lines and its sales by month. Opened from the main
// menu, from the document window (a code to create comes in CodigoACrear)
// and from the till set-up.
class Clientes : public VentanaMaestro
{
    Q_OBJECT
public:
    // Rows 1 to 14 of the phone, address and bank grids hold the lines.
    static constexpr int LineasSubrejilla = 14;

    explicit Clientes(QWidget *padre = nullptr);

    // The command of a key of the side bar or of a hidden button.
    void LISTBAR1_INSTRUCCIONES(const QString &clave);

    // The customer of the code box into the window; false when it is not
    // stored (the window then stays as it is, ready for a new customer).
    bool LEERCLIENTES();
    // Stores what the window shows; the window is cleared only when it is stored.
    Grabacion EscribeCliente();
    void LimpiaClientes();
    void BORRARCLIENTES();
    void proximocliente();

    // Lookups of the coded boxes, with the offer to create a missing code.
    void LEERIDIOMAS();
    void LeerFormasDePago();
    void LEERDIVISAS();
    void LEERTIPCLIENTES();
    void LEERZONAS();
    void LEERREPRESENTANTES();
    void ESCRIBEIDIOMAS();
    void ESCRIBEZONAS();

    // Line deletions of the grids, and the menu entry that runs the one of the tab shown.
    void borraunalinea();
    void BORRAUNALINEABANCOS();
    void BORRAUNALINEATELEFON();
    void BORRAUNALINEACYC();
    void BORRAUNALINEATARCLI();
    void eliminar();

    // Ledger lines of the account (all of the year, or between the two
    // date boxes), sales by month and their chart.
    void buscarasientos(const QString &cuenta);
    void buscarasientosfechas();
    void CARGOESTADISTICAS();
    void DIBUJAGRAFICO();

    const QString &ListaClasesIva() const { return listaClasesIva_; }
    const QString &ListaClasesRetencion() const { return listaClasesRetencion_; }

    QLineEdit *Caja(const QString &nombre) const { return cajas_.value(nombre); }
    QTabWidget *SSTab1() const { return SSTab1_; }
    QTabWidget *SSTab4() const { return SSTab4_; }
    ui::FlexGrid *vsFlexGrid(int n) const { return rejillas_.value(n); }
    QChartView *Graph1() const { return Graph1_; }
    QMenu *menucli() const { return menucli_; }

    bool Lee() override;
    Grabacion Escribe() override;
    void Borra() override;
    void Limpia() override;

protected:
    void Orden(Comando c, Origen o) override;
    void OrdenPropia(const QString &clave) override;
    void AlSalirCodigo() override;
    void AlEntrarDescripcion() override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    QWidget *pestanaIdentificacion();
    QWidget *pestanaBancos();
    QWidget *pestanaAdicionales();
    QWidget *pestanaContabilidad();
    QWidget *pestanaVentas();
    QLineEdit *nuevaCaja(const QString &nombre, int ancho = 0, Qt::Alignment alineacion = Qt::AlignLeft);
    QComboBox *nuevoCombo(const QString &nombre);
    QCheckBox *nuevaCasilla(const QString &nombre, const QString &texto);
    void aplicaOpciones();
    void limitaCajas();
    // What each box takes: a code filled out and looked up however the box
    // is left, a figure of its kind, or text.
    void declaraCajas();
    // The customer of the code box into the window, or a new one begun.
    void leeCodigoCliente();
    // Whether the box was looked up as the user left it and holds what it
    // held then; forgotten once asked.
    bool buscadaAlSalir(QLineEdit *caja);

    // Grids.
    void LeerIVAS();
    void LEERIR();
    void DIBUJAREJAS();
    void vaciaRejilla(ui::FlexGrid *g);
    void llenaRejillas(const Cliente &c);
    void limitaEdicion(ui::FlexGrid *g, int col);
    void unicaPredeterminada(ui::FlexGrid *g, int col, int columnaMarca);
    void botonDirecciones(int fila, int col);
    // An article typed in the tariffs' or the periodic items' grid: one that
    // is none keeps the cell open with what was typed, to be mended.
    void validaArticulo(ui::FlexGrid *g, int col, bool &cancela);
    // The article of a periodic item typed: the code's, else the one chosen
    // in the articles' search.
    std::optional<ArticuloPeriodico> articuloDeConcepto(const QString &tecleado);
    void compruebaArticuloTarifa(int fila, int col);
    void botonTarifas(int fila, int col);
    void propuestaConcepto(int fila, int col);
    // An article typed in the periodic items grid: its item proposed.
    void articuloConcepto(int fila, int col);
    void llenaConcepto(int fila, const ArticuloPeriodico &a);
    void alCambiarPestana(int indice);

    // Fields.
    void llenaCampos(const Cliente &c);
    Cliente clienteEnPantalla() const;
    void propuestaCuenta();
    // The town and province of the postal code, when the town is empty;
    // the focus then goes on to the province when `sigue`.
    void localidadDeCodigoPostal(bool sigue);
    void aprendeCodigoPostal();
    void buscaCodigoPostal();
    void buscaCliente();
    void saleCodigoReferencia(QLineEdit *caja);
    void buscaReferencia(int tipo);
    // The lookup dialog for a kind: the code chosen, "" for none.
    QString busca(int tipo);
    bool ofreceCrear(const QString &pregunta, const QString &ventana, const QString &codigo);
    void leeConOferta(const char *codigo, const char *descripcion, std::optional<Referencia> (*busca)(const QString &),
                      const QString &pregunta, const QString &ventana);
    // Deletes the stored line of a grid's current row and blanks the row.
    void borraLinea(int rejilla, int ultimaColumna, const std::function<bool(const QString &, int)> &borra);
    void teclaVentana(QWidget *w, QKeyEvent *tecla, bool &consumida);
    void llenaExtracto(const QString &cuenta, const QString &desde, const QString &hasta, bool conFechas);
    // The sales by month of no customer from the first source, and no chart.
    void ventasSinCliente();
    void imprime(const QString &clave);
    void salir();

    QHash<QString, QLineEdit *> cajas_;
    QHash<int, ui::FlexGrid *> rejillas_;
    QTabWidget *SSTab1_ = nullptr;
    QTabWidget *SSTab4_ = nullptr;
    QComboBox *Combo1_ = nullptr; // withholding class
    QComboBox *Combo2_ = nullptr; // VAT regime
    QComboBox *Combo3_ = nullptr; // default tariff
    QComboBox *Combo4_ = nullptr; // source of the sales by month
    QComboBox *Combo6_ = nullptr; // currency's VAT class
    QCheckBox *Check1_ = nullptr, *Check2_ = nullptr, *Check3_ = nullptr, *Check4_ = nullptr, *Check5_ = nullptr;
    QPlainTextEdit *Text60_ = nullptr; // notes
    QPlainTextEdit *Text61_ = nullptr; // order warnings
    QChartView *Graph1_ = nullptr;
    QMenu *menucli_ = nullptr;
    QPushButton *Command6_ = nullptr;
    QPushButton *Command7_ = nullptr;
    QString listaClasesIva_;
    QString listaClasesRetencion_;
    // Set while the window itself switches tabs, which runs no tab's entry.
    bool cambiaPestana_ = false;
    // The box of a code it names looked up as it was left, typed into, and
    // what it held then: leaving it so looks nothing up again.
    QPointer<QLineEdit> buscada_;
    QString buscado_;
    // The postal code typed has proposed its town: entering the town box
    // proposes nothing more.
    bool localidadPropuesta_ = false;
    // The article the edit of a grid's cell found, for its AfterEdit.
    std::optional<ArticuloPeriodico> articuloTecleado_;
    // The rows each grid has when the window opens, which a new customer starts with.
    QHash<const ui::FlexGrid *, int> filasAlAbrir_;
    // The customer and source of the sales by month shown ("code\tsource"):
    // a clearing need not read them again when they are no customer's.
    QString ventasDe_;
};

} // namespace torvex::masters
