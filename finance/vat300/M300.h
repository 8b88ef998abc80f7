#pragma once

#include "finance/vat300/DeclaracionIva.h"
#include "platform/core/Reloj.h"

#include <QDate>
#include <QHash>
#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class QToolButton;

namespace torvex::ui {
class CommandBar;
}

namespace torvex::finance {

// The periodic VAT return (form 300) of the open company and fiscal year:
// the taxpayer's data, the bank entity, the 34 boxes over three pages, the
// result and how it is paid or refunded. It shows a DeclaracionIva and runs
// its steps; "Imprimir" hands the return to the tax agency's form program.
class M300 : public QWidget
{
    Q_OBJECT
public:
    // `hoy` chooses the quarter preselected.
    explicit M300(QWidget *padre = nullptr, const QDate &hoy = torvex::Hoy());
    ~M300() override;

    static const QString Titulo; // of the window's messages

    // A return box by its number ("01" ... "34", "I", "D").
    QLineEdit *Caja(const QString &casilla) const { return cajas_.value(casilla); }
    // Taxpayer boxes by caption key: "Delegacion", "Administracion", "Codigo",
    // "NIF", "Nombre", "Siglas", "Via", "Numero", "Escalera", "Piso",
    // "Puerta", "Telefono", "CP", "Municipio", "Provincia".
    QLineEdit *CajaContribuyente(const QString &clave) const { return contribuyente_.value(clave); }
    QCheckBox *chkSinActividad() const { return sinActividad_; }
    QCheckBox *chkCopiaAdicional() const { return copia_; }
    QCheckBox *chkDevolver() const { return devolver_; }
    QCheckBox *chkEfectivo() const { return efectivo_; }
    QCheckBox *chkAdeudo() const { return adeudo_; }
    QLabel *lblEntidad() const { return entidad_; }
    // The series the computed return declares.
    QLabel *lblSeries() const { return series_; }
    QToolButton *picBanco() const { return buscaBanco_; }
    QTabWidget *SSTab1() const { return tab_; }
    ui::CommandBar *Barra() const { return barra_; }
    QString Periodo() const { return declaracion_.Periodo; }

    // The command of a command-bar tool, by its name.
    void Comando(const QString &clave);
    // The period list's choice.
    void EligePeriodo(const QString &periodo);

    // Members of the window, on what it shows.
    void COMPRUEBAEXISTE();
    void LEERIVA300();
    void FORMATEOMODELO();
    void LIMPIAMOD300();
    void LEEREMPRESA300();
    // Writes the return file and starts the form program; false when the
    // file could not be written.
    bool IMPRIMEMOD300();
    // The return as a PDF in the company's folder, opened for the user.
    bool ImprimePdf();
    void BuscaBanco();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void construye();
    void carga(const QDate &hoy);
    void dePantalla();
    void aPantalla();
    void guarda(bool limpiaDespues);
    void siguiente(QLineEdit *caja);

    DeclaracionIva declaracion_;
    QHash<QString, QLineEdit *> cajas_;
    QHash<QString, QLineEdit *> contribuyente_;
    QList<QLineEdit *> orden_; // Enter's order over every text box
    QCheckBox *sinActividad_ = nullptr;
    QCheckBox *copia_ = nullptr;
    QCheckBox *devolver_ = nullptr;
    QCheckBox *efectivo_ = nullptr;
    QCheckBox *adeudo_ = nullptr;
    QLabel *entidad_ = nullptr;
    QLabel *series_ = nullptr;
    QToolButton *buscaBanco_ = nullptr;
    QTabWidget *tab_ = nullptr;
    ui::CommandBar *barra_ = nullptr;
};

} // namespace torvex::finance
