#pragma once

#include "data/companias/FichaEmpresa.h"

#include <QHash>
#include <QList>
#include <QWidget>

#include <array>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace torvex::ui {
class FlexGrid;
class MarcoMantenimiento;
} // namespace torvex::ui

namespace torvex::session {

// The company window: reads, changes, stores and deletes one company of the
// companies database, and starts a new company's creation. The record logic
// lives in data::FichaEmpresa; this window shows it.
class EMPRESA : public QWidget
{
    Q_OBJECT
public:
    // The production program only shows companies: it creates none and
    // does not switch its open company to the one it reads.
    enum class Uso { Torvex, Produccion };
    explicit EMPRESA(QWidget *padre = nullptr, Uso uso = Uso::Torvex);
    int EmpresaPrecargada() const { return empresaPrecargada_; }
    ~EMPRESA() override;

    QLineEdit *Caja(const QString &nombre) const; // "Text14", "Text2", ...
    ui::FlexGrid *fa() const { return fa_; }
    QTabWidget *SSTab1() const { return tab_; }
    ui::MarcoMantenimiento *Marco() const { return marco_; }
    QLabel *Label2() const { return label2_; }
    QLabel *Label38() const { return label38_; }
    QProgressBar *ProgressBar1() const { return progressBar1_; }

    // Side bar command by its key ("NUEVA", "GRABAR", ...).
    void Comando(const QString &clave);

    void CARGAEMPRESA();
    void LeerEmpresa();
    // Stores the company on screen with its tax accounts, fiscal data and
    // numbering series in one unit of work; false (with the engine's message
    // shown) when it is refused, and nothing is stored then.
    bool EscribeEmpresa();
    void BORRAEMPRESA();
    void DEUNAEMP();
    void LIMPIAEMPRESA();
    void LIMPIAFA();
    void rejapordefecto();
    void vercombo();
    int maxima();
    void leeformaspago();
    void LeerAlmacen();
    // Adds the postal code on screen to the shared postal codes when it is
    // not there yet (leaving the town or the province).
    void GUARDAPOST();
    // Fills an empty company chart of accounts from the master chart, with
    // the window's own progress display.
    void VERCUANTAS();

    // Creates where missing and opens again every shared database that the
    // program's start opened, after a company switch has closed them all.
    static void LEEERDIRECTORIO();

    // Tax accounts: the company's boxes into the grids, the default
    // accounts where it has none, and their re-expansion to a new width.
    void leerempesa2();
    void RELLENACUENTAS();
    void AjustaCuentasImpuestos();
    // Fiscal data page.
    void LEEREMPRESA3();
    // The counters of the series in Text23; storing them alone ("Guardar").
    void leecontadores();
    bool escribecontadores();
    // Tax office boxes.
    void LEEHACIENDA();
    void ESCRIBEHACIENDA();
    // The user's last company.
    void GUARDAACTIVA();
    // Alphabetical search of a company by name from the session's search
    // text; the accepted code goes into Text14 and the search text.
    void BuscaEmpresaPorNombre();

    // The value column of the settings grid, rows 0 to 80.
    QStringList ValoresFa() const;

    // The load step: lays the grids out, centres the window in the main
    // window's work space and leaves the tabs disabled on the first one.
    void Form_Load();
    // Option captions 0 to 80 of the 154 slots.
    void Campas();
    // VAT types DesplazamientoTiposIva + 1 to + 10 into rows 1 to 10 of FE.
    void RellenaTiposIva();
    ui::FlexGrid *FE() const { return fe_; }
    ui::FlexGrid *FI() const { return fi_; }
    ui::FlexGrid *numera() const { return numera_; }
    // "Grid2", "grid3", "Grid4", "Grid5", "gRID6".
    ui::FlexGrid *Reja(const QString &nombre) const { return rejas_.value(nombre); }
    // "Check1" to "Check10".
    QCheckBox *Check(int n) const { return checks_.value(n - 1); }
    QLabel *Version() const { return version_; }
    QLabel *Picture2() const { return picture2_; }
    // "Picture1" (companies), "Picture3" (postal codes), "Picture4" (tax offices).
    QToolButton *Boton(const QString &nombre) const { return botones_.value(nombre); }
    QPushButton *Command6() const { return command6_; }
    QMenu *menuin() const { return menuin_; }
    // The logo's pop-up commands by their names: "agrega", "elimina", "cancela".
    void MenuLogo(const QString &item);

    QStringList TextosOpciones;
    double DesplazamientoTiposIva = 0;

signals:
    void Cerrada();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    // What each box and each grid column takes, declared once.
    void declaraCajas();
    void declaraRejas();
    // A column of the tax grids: the design's width in twips, widened to its
    // heading and to a full account; other grids keep the design's.
    int anchoImpuesto(const ui::FlexGrid *g, int col, int twips) const;
    Uso uso_ = Uso::Torvex;
    void construye();
    void ConfiguraRejasEmpresa();
    void alCambiarTab(int indice);
    data::DatosEmpresa datosEnPantalla() const;
    void expandeCodigos();
    void vuelveACodigo();
    bool codigoProduccion(QLineEdit *caja, QEvent *evento);
    void leeEmpresaProduccion();
    void habilitaPorCodigo();
    QLineEdit *salidaSinDejarla_ = nullptr;
    void LEECODIGOPOSTAL();
    void titulaImpuestos();
    data::CuentasImpuestos cuentasEnPantalla() const;
    void muestraCuentas(const data::CuentasImpuestos &c);
    data::FichaFiscal fiscalEnPantalla() const;
    data::SerieNumeracion serieEnPantalla() const;
    void muestraSerie(const data::SerieNumeracion &s);
    void alEditarFa(int fila, int col, bool &cancela);
    void buscaEmpresa();
    void buscaHacienda();
    void buscaCodigoPostal();

    ui::MarcoMantenimiento *marco_ = nullptr;
    QTabWidget *tab_ = nullptr;
    ui::FlexGrid *fa_ = nullptr;
    ui::FlexGrid *fe_ = nullptr;
    ui::FlexGrid *fi_ = nullptr;
    // The surcharge of each FE row, which the grid does not show.
    std::array<double, 10> recargos_{};
    QLabel *label2_ = nullptr;
    QLabel *label38_ = nullptr;
    QProgressBar *progressBar1_ = nullptr;
    QLabel *picture2_ = nullptr;
    QLabel *version_ = nullptr;
    ui::FlexGrid *numera_ = nullptr;
    QHash<QString, ui::FlexGrid *> rejas_;
    QHash<QString, QLineEdit *> cajas_;
    QList<QCheckBox *> checks_;
    QHash<QString, QToolButton *> botones_;
    QPushButton *command6_ = nullptr;
    QMenu *menuin_ = nullptr;
    QString listaFormasPago_;
    QString listaAlmacenes_;
    // The series as read, so that a save writes back only what was changed.
    std::optional<data::SerieNumeracion> serieLeida_;
    // The shop password typed in this visit; nothing while untouched.
    std::optional<QString> claveTienda_;
    int longitudCuenta_ = 0;
    bool cargando_ = false;
    // 1 while the production program's company, shown at opening, has not
    // yet been left by an entry into the code box.
    int empresaPrecargada_ = 0;
};

} // namespace torvex::session
