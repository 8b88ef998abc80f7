#pragma once

#include "documents/ventana/DisposicionDocumento.h"
#include "documents/motor/MascarasDocumento.h"

#include <QColor>
#include <QHash>
#include <QPixmap>
#include <QString>
#include <QVariant>
#include <QWidget>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QShortcut;
class QToolButton;
class QTreeWidget;

namespace torvex::ui {
class FlexGrid;
class SideBar;
} // namespace torvex::ui

namespace torvex::documents {

// The document window: one window for every commercial document kind. Whoever
// opens it calls Carga with the kind (as the main window sets TipoDocumento
// before it shows it); the window then sets itself up for that kind. Hidden
// drivers create it, call Carga and drive its public operations without
// showing it.
//
// Line entry, loading, saving, printing, deletion, processing, margins and
// the journal preview belong to other parts of the system: they come in by
// overriding the virtual operations below, whose defaults do only what this
// window itself knows.
class IMFAC : public QWidget
{
    Q_OBJECT
public:
    explicit IMFAC(QWidget *padre = nullptr);
    ~IMFAC() override;

    // ---- Set-up --------------------------------------------------------------
    // The window's loading for a kind: VAT grid, layout, lines grid, sales
    // cycle, warehouses, look, numbering, date, disabled panels, series box,
    // visible columns, bank, captions. A failing step is passed over.
    void Carga(const QString &tipoDocumento);
    QString TipoDocumento() const { return tipoDocumento_; }

    // The screen the layout follows, in twips; the real screen unless set.
    void FijaPantalla(int anchoTwips, int altoTwips);
    int AnchoPantalla() const;
    int AltoPantalla() const;
    // The session's display masks (company decimals) and company logo path.
    void FijaMascaras(const MascarasDocumento &m) { mascaras_ = m; }
    const MascarasDocumento &Mascaras() const { return mascaras_; }
    QString RutaLogotipoEmpresa;

    void RellenaOpciones();
    void TamanoPantalla();
    void ConfiguracionCuerpo();
    void QueColumnasMuestro();
    void CambioTitulos();
    const DisposicionDocumento &Disposicion() const { return disposicion_; }

    // The series the window works in: the main toolbar's choice, "00" without one.
    QString SerieDocumento() const;

    // ---- Party -----------------------------------------------------------------
    void LeerProveedores();
    virtual void LeerCliente() {}

    // ---- Operations other parts plug in -------------------------------------------
    // Clears the window for a new document.
    virtual void LimpiaDocumento();
    virtual void GrabarDocumento() {}
    virtual void ItemImprimir() {}
    virtual void ItemColumna();
    virtual void mar() {}
    virtual void Conta() {}
    virtual void PorqueBancoVoy() {}

    // ---- Values of the document shown -----------------------------------------------
    double DescuentoProntoPagoDocumento = 0;
    double DescuentoComercial1Documento = 0;
    double DescuentoComercial2Documento = 0;
    double PuntoVerdeDocumento = 0;
    QString TipoClienteDocumento;
    QString TarifaDocumento;
    QVariant CuentaContableTercero;
    double RetencionDocumento = 0;     // withholding rate of the supplier
    QString CuentaRetencionDocumento;  // and its account
    double VistaPreviaAsiento = 0;
    QColor ColorFondoDocumento;
    QColor ColorRotulosDocumento;
    QString SerieAnterior;

    // The window's picture list (1 first) and the emblem picture of a kind.
    static QPixmap ImagenLista(int posicion);
    static QPixmap Emblema(const QString &nombre);

signals:
    // The window has unloaded; the opener shows its side bar again and gives
    // the main bar back.
    void Descargada();
    // Text the window wrote to the main status bar.
    void Titulo(const QString &texto);

protected:
    // Steps of the set-up and of the commands that other parts provide.
    virtual void LeeCiclos() {}
    virtual void ListaAlmacenes() {}
    virtual void LeerNumeracion() {}
    virtual void ItemNuevo();
    virtual void ItemBorrar();
    virtual void BorrarDocumento() {}
    virtual void ItemProcesar();
    virtual void ProcesarDocumento() {}
    virtual void ItemSalir();
    virtual void AbreAyuda() {}
    // Opens the suppliers window modally so that the user can create one.
    virtual void AbreProveedores() {}
    // The supplier's withholding rate and account, from the rates table.
    virtual void LeerIRPFProveed();

    void AplicaEstiloDocumento();

    void closeEvent(QCloseEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void construye();
    QFrame *panel(const QString &nombre, QWidget *padre);
    QLabel *rotulo(const QString &texto, QWidget *padre, const QString &nombre = QString());
    QLineEdit *caja(const QString &nombre, QWidget *padre, int longitud = 0);
    QPushButton *botonOculto(const QString &nombre, const QString &caption, void (IMFAC::*accion)());
    void aplicaDisposicion();
    void alPulsarAcciones(const QString &grupo, const QString &clave);
    void alPulsarAmpliado(const QString &grupo, const QString &clave);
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
    bool grabarConPregunta();
    // Focus handlers of the header.
    void cMaskedEdit1_GotFocus();
    void cText2_GotFocus();
    void cText2_LostFocus();
    void cText72_LostFocus();
    void Form_Unload();

    QString tipoDocumento_;
    int anchoPantalla_ = 0;
    int altoPantalla_ = 0;
    bool descargada_ = false;
    MascarasDocumento mascaras_;
    DisposicionDocumento disposicion_;
    QHash<QString, QWidget *> emblemas_;
    QShortcut *teclaC_ = nullptr;

public:
    // Controls, by their names in the system.
    QFrame *SSPanel1 = nullptr;
    QLabel *SSPanel3 = nullptr;
    QTreeWidget *TreeView1 = nullptr;
    QFrame *SSPanel13 = nullptr;
    QComboBox *Combo3 = nullptr;
    ui::SideBar *SSListBar1 = nullptr;
    ui::SideBar *SSListBar2 = nullptr;

    QFrame *Picture1 = nullptr;
    QFrame *Picture7 = nullptr;
    QLineEdit *cTextNumero = nullptr;
    QLineEdit *cTextSerie = nullptr;
    QLineEdit *cMaskedEdit1 = nullptr;
    QLabel *Image1 = nullptr;

    QFrame *Picture4 = nullptr;
    QLabel *Label5 = nullptr;
    QLineEdit *cText72 = nullptr;
    QToolButton *Picture6 = nullptr;
    QLineEdit *cText73 = nullptr;
    QLineEdit *cText71 = nullptr;
    QLineEdit *cText70 = nullptr;
    QLineEdit *cText2 = nullptr;
    QLineEdit *cText3 = nullptr;
    QLineEdit *CText122 = nullptr;

    QFrame *Picture9 = nullptr;
    QLineEdit *cText6 = nullptr;
    QLineEdit *cText7 = nullptr;
    QFrame *Picture14 = nullptr;
    QLineEdit *cText8 = nullptr;
    QLineEdit *cText5 = nullptr;
    QFrame *Picture26 = nullptr;
    QLineEdit *cTextCaja = nullptr;

    ui::FlexGrid *CUERPOFA = nullptr;

    QFrame *Picture3 = nullptr;
    QFrame *Picture19 = nullptr;
    QLineEdit *cTextTransportista = nullptr;
    QLabel *Picture25 = nullptr;
    QFrame *Picture5 = nullptr;
    QLineEdit *Text1 = nullptr;
    QLineEdit *CText123 = nullptr;

    QFrame *Picture23 = nullptr;
    QComboBox *Combo1 = nullptr;
    QLineEdit *Text14 = nullptr;
    QLineEdit *Text15 = nullptr;
    QLineEdit *Text16 = nullptr;
    QLineEdit *Text17 = nullptr;
    QLineEdit *Text19 = nullptr;
    QToolButton *Command11 = nullptr;

    ui::FlexGrid *FE = nullptr;

    QFrame *SSPanel5 = nullptr;
    QFrame *SSPanel4 = nullptr;
    QLabel *SSPanel8 = nullptr;
    QLabel *TituloResultados = nullptr;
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
};

} // namespace torvex::documents
