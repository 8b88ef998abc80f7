#pragma once

#include "data/companias/FichaEmpresa.h"

#include <QHash>
#include <QWidget>

class QLabel;
class QLineEdit;
class QProgressBar;
class QTabWidget;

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
    explicit EMPRESA(QWidget *padre = nullptr);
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
    // Stores the company on screen; false (with the engine's message shown)
    // when the companies database refuses it.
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
    ui::FlexGrid *numera() const { return numera_; }
    // "Grid2", "Grid3", "Grid4", "Grid5", "gRID6".
    ui::FlexGrid *Reja(const QString &nombre) const { return rejas_.value(nombre); }
    QLabel *Version() const { return version_; }

    QStringList TextosOpciones;
    double DesplazamientoTiposIva = 0;

signals:
    void Cerrada();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void construye();
    void ConfiguraRejasEmpresa();
    void alCambiarTab(int indice);
    data::DatosEmpresa datosEnPantalla() const;
    void expandeCodigos();
    void vuelveACodigo();
    void LEECODIGOPOSTAL();

    ui::MarcoMantenimiento *marco_ = nullptr;
    QTabWidget *tab_ = nullptr;
    ui::FlexGrid *fa_ = nullptr;
    ui::FlexGrid *fe_ = nullptr;
    ui::FlexGrid *fi_ = nullptr;
    QLabel *label2_ = nullptr;
    QLabel *label38_ = nullptr;
    QProgressBar *progressBar1_ = nullptr;
    QLabel *picture2_ = nullptr;
    QLabel *version_ = nullptr;
    ui::FlexGrid *numera_ = nullptr;
    QHash<QString, ui::FlexGrid *> rejas_;
    QHash<QString, QLineEdit *> cajas_;
    QString listaFormasPago_;
    QString listaAlmacenes_;
    int longitudCuenta_ = 0;
    bool cargando_ = false;
};

} // namespace torvex::session
