#pragma once

#include "platform/report/DocumentoInforme.h"

#include <QDate>
#include <QDialog>
#include <QPointer>

#include <optional>
#include <vector>

class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QTreeWidget;

namespace torvex::report {
class TrabajoInforme;
class VistaPrevia;
} // namespace torvex::report

namespace torvex::ui {
class SideBar;
}

namespace torvex::produccion {

// The production program's report dialog. The caller sets the report
// parameters (title, template, table files 1 to 6, kind and, for a document
// kind, its number range and a printer) and shows it modally; the dialog
// offers the range of the kind, the printers and the copies, and previews or
// prints the template as often as asked. Closing it clears the parameters,
// so every caller starts afresh.
class LISTA : public QDialog
{
    Q_OBJECT
public:
    explicit LISTA(QWidget *padre = nullptr);
    ~LISTA() override;

    enum Modo { Ninguno = 0, Pantalla = 1, Impresora = 2 };

    // The side bar's commands by key: "UNO" preview, "DOS" print, "TRES"
    // send (nothing), "CUATRO" close. The range is put in order first.
    void Comando(const QString &clave);
    // The output step: the job of the parameters as they stand, to a preview
    // window or to the current printer with the copies shown. A failure is
    // told with the template's path and the reason; the dialog stays open.
    void VISUALIZA(int modo);

    // The report laid out from the parameters and the dialog's state;
    // nothing, with the reason, when the template, a table or a formula
    // cannot be used.
    std::optional<report::DocumentoInforme> Compone(QString *error) const;
    // The record selection of the kind from the range shown (or the calling
    // print window's choices); empty for a kind without one.
    QString EstableceSeleccion() const;
    // The selection of the last output step.
    static const QString &TextoSeleccion();

    // The number/date switch and the lookups beside the range boxes.
    void Label5_Click(); // "Fechas"
    void Label7_Click(); // "Núme"
    void Image1_Click();
    void Image2_Click();
    void TreeView1_DblClick();

    QLabel *Label1() const { return label1_; }
    QLineEdit *Text1() const { return text1_; }
    QLineEdit *Text2() const { return text2_; }
    QDateEdit *DTPicker1() const { return fecha1_; }
    QDateEdit *DTPicker2() const { return fecha2_; }
    QComboBox *Combo1() const { return combo1_; }
    QTreeWidget *TreeView1() const { return arbol_; }
    ui::SideBar *SSListBar1() const { return barra_; }
    QFrame *Picture3() const { return picture3_; } // the number page
    QFrame *Picture6() const { return picture6_; } // the date page
    bool PorFechas() const { return porFechas_; }
    // Preview windows still open, oldest first.
    std::vector<report::VistaPrevia *> Vistas() const;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void construye();
    void carga();
    void muestraFechas(bool fechas);
    void alCambiarCaja(bool desde);
    void ordenaRango();
    void busca(bool desde);
    void relocaliza(report::TrabajoInforme &t) const;
    void formulas(report::TrabajoInforme &t) const;
    void avisa(const QString &error) const;
    void descarga();

    QLabel *label1_, *label5_ = nullptr, *label7_ = nullptr;
    QFrame *picture2_, *picture3_, *picture4_, *picture5_, *picture6_;
    QLineEdit *text1_, *text2_;
    QToolButton *image1_, *image2_;
    QDateEdit *fecha1_, *fecha2_;
    QComboBox *combo1_;
    QTreeWidget *arbol_;
    ui::SideBar *barra_;
    QLabel *luz_;
    bool porFechas_ = false;
    bool ordenando_ = false;
    std::vector<QPointer<report::VistaPrevia>> vistas_;
};

// Makes this dialog the one the program's windows print through, and the
// maintenance windows' listings go to it with their files as tables 1 to 6.
void RegistraDialogoProduccion();

} // namespace torvex::produccion
