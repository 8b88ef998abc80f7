#pragma once

#include "data/companias/ControlStock.h"
#include "masters/marco/VentanaMaestro.h"
#include "platform/ui/LecturaCifras.h"

#include <QHash>
#include <QStringList>
#include <QVariantMap>

#include <optional>

class QButtonGroup;
class QChart;
class QChartView;
class QCheckBox;
class QComboBox;
class QFrame;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolBar;

namespace torvex::ui {
class FlexGrid;
}

namespace torvex::masters {

class ImagenMaestro;

// The article window: one article of the open company with its prices and
// tariffs, costs and stock limits, stock per warehouse, measures, barcode,
// family, manufacturer and supplier, picture, ledger accounts, periodic
// billing and online-shop marks, and its monthly sales and purchases.
// The record's rules run through FichaArticulo.
class MANTART : public VentanaMaestro
{
    Q_OBJECT
public:
    explicit MANTART(QWidget *padre = nullptr);

    // The window's operations as the system names them.
    void LEERST();
    void CALCULARCUENTAS();
    void leoempresas();
    void ConfiguraRejas();
    void LeerIVAS();
    void LEERFABRICANTES();
    void BorraArticulos();
    void LeerArticulos();
    // True when the article was stored (or, with no code, its accounts offered).
    bool EscribeArticulo();
    void limpiarticulos();
    void LEERFAMILIAS();
    void LeeProveedor();
    void LISTAR();
    void CARGOCONTABILIDAD();
    void CARGOCOMPRAS();
    void DibujaGrafico();

    // What a tariff's margin over its cost takes: a percentage with no top.
    static ui::TipoCifra margenTarifa();

    // The list bar's commands by key ("NUEVA", "GRABAR", ... "SALIR").
    void ListItemClick(const QString &clave);

    bool Lee() override;
    Grabacion Escribe() override;
    void Borra() override;
    void Limpia() override;

    QTabWidget *SSTab1() const { return SSTab1_; }
    QChart *Grafico() const { return grafico_; }
    ImagenMaestro *Imagen() const { return imagen_; }

protected:
    void Orden(Comando c, Origen o) override;
    void OrdenPropia(const QString &clave) override;
    void AlEntrarCodigo() override;
    void AlSalirCodigo() override;
    void AlEntrarDescripcion() override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    QWidget *fichaPrincipal();
    QWidget *caracteristicas();
    QWidget *personal();
    QWidget *ventas();
    QWidget *entradas();
    void cargaVentana();
    void aplicaOpcionesAcceso();
    // New and Inicializar: the window as it opens, with no article yet;
    // the other clearings keep the statistics' source and the sub-tabs.
    void nuevaFicha();

    void ProximoCodigoArticulo();
    void duplica();
    void navega(bool avanza);
    void buscaArticulo();
    void sale();
    void alCambiarTab(int indice);

    void llenaDesdeRegistro(const QVariantMap &r);
    QList<std::pair<QString, QVariant>> camposDeVentana() const;
    QList<data::CambioStock> cambiosStock() const;
    void avisa(const QString &texto);

    void alEditarStock(int fila, int col);
    void totalStock();
    // What the user typed in "Exist. Inicial" and "Existencias" and the
    // stock grid does not show yet goes into the default warehouse's row.
    void reflejaExistencias();
    bool sumaAlAlmacenPorDefecto(double cantidad);
    double sumaRejillaStock() const;
    // After a save the window stands on what it stored.
    void tomaComoLeido(const QList<std::pair<QString, QVariant>> &campos);
    void alEditarTarifa(int fila, int col);
    // The current tariff cell's kind: a margin in the first row, a price below.
    void tomaDeTarifa();
    void alCambiarCeldaMedidas();
    void alSalirMedidas();
    void alSalirCoste(QLineEdit *caja);
    void alCambiarStock();
    void alCambiarPeriodica();
    std::optional<double> costeBase() const;
    // The price mask of the company ("##,##.00" until one is read).
    static QString mascaraPrecio();
    // Tells, when a price entered has more decimals than the company's,
    // what the documents will bill and where that is set up.
    void avisaDecimalesPrecio(double precio);
    // The till price as the user typed it, until the box is left.
    std::optional<double> precioTpvTecleado_;

    void alSalirDescripcionGemela(bool fabricante);
    void buscaGemelo(bool fabricante);
    void buscaProveedor();
    void prefijoEan();
    void compruebaReferencia();

    // Whether a focus event is the user entering or leaving a field, not the
    // window losing the focus to a dialog or a menu.
    static bool esCambioDeCampo(QEvent *evento);

    QLineEdit *ICCODIGO_, *ICDESCRIPCION_, *Text2_, *CCODFAMILIA_, *CDESFAMILIA_;
    QPlainTextEdit *Text1_;
    QComboBox *Combo1_, *Combo2_, *cmbSimbologias_, *CFACTURARCADA_, *medida_;
    QLineEdit *CPRECIOMEDCOSTE_, *CPRECULTCOMPRA_, *CSTOCKMINIMO_, *CSTOCKMAXIMO_, *CSTOCK_, *CSTOCKVENTA_;
    QLineEdit *Text6_, *CTASAPUNTVERDE_, *Text5_, *CPRECIOTPV_, *CDTOTPV_;
    QCheckBox *Check1_;
    ui::FlexGrid *unidmedidas_, *vsFlexGrid1_, *vsFlexGrid2_, *vsFlexGrid3_, *vsFlexGrid4_;
    QCheckBox *CNUMEROSERIE_, *CCONTROLSTOCKNUM_, *CPORLOTES_, *CFECHACADUCIDAD_, *CMATERIAPRIMA_, *CSERVICIO_;
    QCheckBox *CARTICULOOBSOLETO_, *CARTICULPUBLICABLE_, *CEXLUSIVOINTERNET_, *CFACTURPERIODICA_;
    QLineEdit *CDIASCADUCIDAD_, *CDIASGARANTIA_, *CCODFABRICANTE_, *CDESCRIFABRICANTE_, *CFECHAALTA_, *CFECHABAJA_;
    QLineEdit *CPROVEEDOR_, *CPROVEEDORNOMBRE_, *txtReferenciaArticulo_, *Text3_;
    QLineEdit *CCUENTADEVENTAS_, *CCUENTADECOMPRAS_, *CAPARTIRMES_;
    QLineEdit *CLIBRE_[4], *CCAMPOLIBREDES_[4];
    QRadioButton *CFACPERFIJO_[4];
    QButtonGroup *opcionesPeriodicas_;
    QFrame *SSPanel26_;
    QTabWidget *SSTab1_, *SSTab2_, *SSTab10_;
    QToolBar *graficobar_;
    QChart *grafico_;
    QChartView *Graph1_;
    ImagenMaestro *imagen_;
    QPushButton *Command6_, *Command7_;

    // Values of the company kept while the window is open.
    QString prefijoEan_, empresaEan_, actualizaPvp_, cuentaVentasHabitual_;
    // The code box's hand-over: a code from a document, from navigation or
    // from the lookup is shown without clearing the window first.
    bool desdeDocumento_ = false;
    bool codigoEntregado_ = false;
    double costeEntrada_ = 0;
    // Whether the article the table last stood on is a service; nothing when
    // it stands on none.
    std::optional<bool> servicioActual_;
    // The stock rows as the last listing showed them, by warehouse: what a
    // save compares the grid with.
    QHash<QString, QStringList> stockLeido_;
    // The figures purchases and other workstations also move: the costs,
    // the initial stock and the twelve tariff cells. A save writes one only
    // when the user changed it here, and only over what is still stored.
    struct CifraLeida {
        std::optional<double> mostrada; // as its control showed it; none when blank
        QVariant guardada;              // as it was stored then
    };
    // Each figure by its field as the window shows it now.
    QHash<QString, std::optional<double>> cifrasMostradas() const;
    static QString descripcionCifra(const QString &campo);
    bool cifraCambiada(const QString &campo, const std::optional<double> &ahora) const;
    // The figures as the last reading showed them, by field; nothing while
    // the article is a new one. A figure missing has no stored value known.
    std::optional<QHash<QString, CifraLeida>> leido_;
    // The initial stock the stock grid already holds.
    double inicialEnRejilla_ = 0;
    bool existenciasTecleadas_ = false;
    bool leyendoProveedor_ = false;
    bool calculandoStock_ = false;
    int columnaGrafico_ = 1;
};

} // namespace torvex::masters
