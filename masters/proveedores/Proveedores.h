#pragma once

#include "masters/marco/VentanaMaestro.h"
#include "platform/dao/Recordset.h"

#include <QPointer>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QMenu;
class QPlainTextEdit;
class QTabWidget;
class QChartView;
class QBarSet;

namespace torvex::ui {
class FlexGrid;
}

namespace torvex::masters {

struct Proveedor;

// The suppliers of the open company: the record on five pages, its bank
// accounts, its prices by article and by family, its ledger lines and its
// monthly purchases. Opened modally from the main menu, and by the article
// and purchase document windows to create a supplier whose code comes in
// CodigoACrear.
class Proveedores : public VentanaMaestro
{
    Q_OBJECT
public:
    static constexpr int FilasBancos = 15;
    static constexpr int FilasTarifas = 50;
    static constexpr int FilasExtracto = 50;

    explicit Proveedores(QWidget *padre = nullptr);

    bool Lee() override;          // LeeProveedor
    Grabacion Escribe() override; // EscribeProveedor: the window stays as it is
    void Borra() override;        // the delete command, asking first
    void Limpia() override;       // LimpiaProveedor

    void DIBUJAREJAS();
    void PROXIMOPROVEEDOR();
    void LeerIVAS();
    void LEERIR();
    void LEERDIVISAS();
    void LeerFormasDePago();
    void calculacuenta();
    void ExtractoProveedor(const QString &cuenta);
    void buscarasientosfechas();
    void CARGOCONTABILIDAD();
    void GraficoCompras();
    void BORRAUNALINEABANCOS();
    void BORRAUNALINEATARARTI();
    void BORRAUNALINEAFAMI();

    bool PuedeModificar() const { return modificar_; }
    bool PuedeBorrar() const { return borrar_; }

    QTabWidget *SSTab1() const { return SSTab1_; }
    QTabWidget *SSTab4() const { return SSTab4_; }
    QTabWidget *SSTab7() const { return SSTab7_; }
    ui::FlexGrid *vsFlexGrid1() const { return articulos_; }
    ui::FlexGrid *vsFlexGrid2() const { return bancos_; }
    ui::FlexGrid *vsFlexGrid3() const { return familias_; }
    ui::FlexGrid *vsFlexGrid4() const { return estadistica_; }
    ui::FlexGrid *vsFlexGrid5() const { return extracto_; }
    QMenu *menubor() const { return menubor_; }
    // The chart: its title and its twelve points.
    QString TituloGrafico() const;
    QList<double> PuntosGrafico() const;

protected:
    void Orden(Comando c, Origen o) override;
    void OrdenPropia(const QString &clave) override;
    void AlEntrarCodigo() override;
    void AlSalirCodigo() override;
    void AlEntrarDescripcion() override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void construye();
    QWidget *paginaIdentificacion();
    QWidget *paginaFinanciero();
    QWidget *paginaTarifas();
    QWidget *paginaContabilidad();
    QWidget *paginaCompras();
    void aplicaDerechos();

    Proveedor enPantalla() const;
    void muestra(const Proveedor &p);
    void vaciaCampos();
    void vaciaRejillas();
    void fechasEjercicio();
    void navega(bool adelante);
    void eliminaLinea();
    void borraLineaDe(ui::FlexGrid *rejilla, int colClave, bool (*borra)(const QString &codigo, const QString &clave));
    void buscaEnLinea(ui::FlexGrid *rejilla, int fila, int col);
    void buscaPostal();
    void buscaFormaPago();
    void buscaDivisa();
    void localidadDelPostal();
    // What each box and grid column takes.
    void declaraCajas();
    void limiteEdicion(ui::FlexGrid *rejilla, int col);
    void precioNeto(int fila, int col);
    void cambiaPagina(int pagina);
    // The purchases by month of no supplier from the first source, and no chart.
    void comprasSinProveedor();
    void terminaExtracto();
    // A lookup of a code box with the offer to create a missing code:
    // whether the code was found (or made) and completed.
    bool completaCodigo(QLineEdit *codigo, QLineEdit *descripcion, dao::RecordsetRef &rs, const QString &indice,
                        const char *campoCodigo, const char *campoDescripcion, const QString &pregunta,
                        const QString &ventana);
    bool salirSinGuardar();

    QLineEdit *caja(const char *nombre) const;
    QComboBox *lista(const char *nombre) const;
    QCheckBox *casilla(const char *nombre) const;

    QLineEdit *Text49_ = nullptr;
    QLineEdit *Text51_ = nullptr;
    QLineEdit *Text10_ = nullptr;
    QPlainTextEdit *Text23_ = nullptr;
    QTabWidget *SSTab1_ = nullptr;
    QTabWidget *SSTab4_ = nullptr;
    QTabWidget *SSTab7_ = nullptr;
    ui::FlexGrid *bancos_ = nullptr;
    ui::FlexGrid *articulos_ = nullptr;
    ui::FlexGrid *familias_ = nullptr;
    ui::FlexGrid *estadistica_ = nullptr;
    ui::FlexGrid *extracto_ = nullptr;
    QComboBox *Combo4_ = nullptr;
    QChartView *Graph1_ = nullptr;
    QBarSet *puntos_ = nullptr;
    QMenu *menubor_ = nullptr;
    QList<QWidget *> camposFoco_;
    // The code box of the currency, the payment method or the postal code
    // looked up as the user left it, typed into, and what it held then:
    // leaving it so (or, for the postal code, entering the town) looks
    // nothing up again.
    QPointer<QLineEdit> buscada_;
    QString buscado_;
    bool buscadaAlSalir(QLineEdit *caja);
    // The supplier and source of the purchases by month shown ("code\tsource"):
    // a clearing need not read them again when they are no supplier's.
    QString comprasDe_;
    bool modificar_ = true;
    bool borrar_ = true;
};

} // namespace torvex::masters
