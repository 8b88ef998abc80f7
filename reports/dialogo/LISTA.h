#pragma once

#include "reports/dialogo/ImpresionInforme.h"
#include "reports/dialogo/ValoresLista.h"

#include <QWidget>

#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace torvex::ui {
class SideBar;
}

namespace torvex::reports {

// The report dialog: the one modal window through which the program previews
// or prints a report template. The caller sets the report parameters; the
// dialog arranges its range controls for the report kind, lists the
// templates of a document kind and the printers, and on "&Visualizar" or
// "&Imprimir" prepares what the kind needs (the user's copy of the chosen
// documents, the shipping labels) and prints. Closing it clears the report
// parameters, so every caller sets them again. A program that prints
// otherwise gives its profile (PerfilLista); without one it is TORVEX's.
class LISTA : public QWidget
{
    Q_OBJECT
public:
    explicit LISTA(QWidget *padre = nullptr, PerfilLista perfil = {});
    ~LISTA() override;

    // Looks up a code in the lookup dialog for a lookup kind; "" when nothing
    // was chosen. The program registers it; without it the lookup buttons
    // stay disabled.
    using Busqueda = std::function<QString(int tipoBusqueda)>;
    static void FijaBusqueda(Busqueda b);
    // The registered lookup for a kind; "" when none is registered or nothing was chosen.
    static QString Busca(int tipoBusqueda);
    static bool HayBusqueda();

    // Shows the dialog modally and returns when it has closed.
    static void MuestraModal(QWidget *padre, const PerfilLista &perfil = {});
    // Shows it and returns at once; the window under it stays usable.
    static LISTA *MuestraSinEsperar(QWidget *padre, const PerfilLista &perfil = {});

    // What the controls hold, as printing reads them.
    ValoresLista Valores() const;
    ImpresionInforme &Impresion() { return impresion_; }
    // A profile's own job as the dialog stands, its selection, and the
    // selection of its last job.
    std::optional<report::DocumentoInforme> Compone(QString *error) const { return impresion_.Compone(Valores(), error); }
    QString EstableceSeleccion() const;
    static const QString &TextoSeleccion() { return ImpresionInforme::TextoSeleccion(); }
    // Preview windows still open, oldest first.
    std::vector<report::VistaPrevia *> Vistas() const { return impresion_.Vistas(); }

    // The side bar's commands by key: "UNO" preview, "DOS" print, "CUATRO"
    // close ("TRES", a profile's "&Enviar", does nothing). The range is put
    // in order first.
    void Comando(const QString &clave);
    // The lookup buttons, the number/date switch, the printer tree's double click.
    void Image1_Click();
    void Image2_Click();
    void Label5_Click(); // "Fechas"
    void Label7_Click(); // "Núme"
    void TreeView1_DblClick();

    QLineEdit *Text1() const { return text1_; }
    QLineEdit *Text2() const { return text2_; }
    QComboBox *Combo3() const { return combo3_; }
    QComboBox *Combo1() const { return combo1_; }
    QComboBox *Combo2() const { return combo2_; }
    QCheckBox *Check1() const { return check1_; }
    QTreeWidget *TreeView1() const { return arbol_; }
    ui::SideBar *SSListBar1() const { return barra_; }
    QDateEdit *DTPicker1() const { return fecha1_; }
    QDateEdit *DTPicker2() const { return fecha2_; }
    QLabel *Label1() const { return label1_; }
    QLabel *Label2() const { return label2_; }
    QFrame *Picture3() const { return picture3_; } // the number page
    QFrame *Picture6() const { return picture6_; } // the date page
    bool PorFechas() const;

signals:
    void Cerrada();

protected:
    void closeEvent(QCloseEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void construye();
    void carga();
    void coloca();
    void llenaImpresoras();
    void preparaTipo();
    void llenaPlantillas(const QString &patron);
    void aplicaPlantilla();
    void alCambiarRango(bool primero);
    void busca(bool ambos);
    void salida(int destino);
    bool preparaDocumentos();
    // The commission settlement of the dialog's period, made when it is new
    // and the user agrees; false when nothing is to be printed.
    bool liquida();
    void luz(bool encendida);
    void descarga();

    PerfilLista perfil_;
    ImpresionInforme impresion_;
    QLabel *label1_, *label2_, *label3_, *label4_, *label5_, *label6_, *label7_, *label8_, *label9_, *label10_,
        *label12_;
    QFrame *picture2_, *picture3_, *picture4_, *picture5_, *picture6_, *picture7_, *picture8_;
    QLabel *picture1_, *imgob_;
    QFrame *bajo_;
    QLineEdit *text1_, *text2_;
    QToolButton *image1_, *image2_;
    QDateEdit *fecha1_, *fecha2_;
    QComboBox *combo3_, *combo1_, *combo2_;
    QLabel *label11_;
    QCheckBox *check1_;
    QTreeWidget *arbol_;
    ui::SideBar *barra_;
    QPushButton *command1_, *command2_, *command3_;
    bool descargada_ = false;
};

// Registers the report dialog, under the program's profile, as the one
// every window prints through.
void RegistraDialogoInforme(const PerfilLista &perfil = {});

} // namespace torvex::reports
