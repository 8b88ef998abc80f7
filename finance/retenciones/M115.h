#pragma once

#include "finance/retenciones/Declaracion115.h"
#include "platform/core/Reloj.h"

#include <QDate>
#include <QHash>
#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace torvex::ui {
class CommandBar;
}

namespace torvex::finance {

// The quarterly return on withholdings from rentals (form 115) of the open
// company and fiscal year, laid out like the paper form. It shows the
// record of a Declaracion115, each box bound to its member by the one table
// in M115.cpp, and runs its steps; it prints the stored return on the
// pre-printed form through the printer's port, or hands it to the tax
// agency's form program.
class M115 : public QWidget
{
    Q_OBJECT
public:
    // `hoy` chooses the quarter preselected.
    explicit M115(QWidget *padre = nullptr, const QDate &hoy = torvex::Hoy());
    ~M115() override;

    QLineEdit *Caja(const QString &control) const { return cajas_.value(control); }
    QCheckBox *Check3() const { return check3_; }
    ui::CommandBar *Menu() const { return menu_; }
    ui::CommandBar *PopImprimir() const { return popImprimir_; }
    ui::CommandBar *PopOpciones() const { return popOpciones_; }
    QLabel *lblEntidad() const { return entidad_; }
    QString Periodo() const { return declaracion_.Periodo; }

    // A tool of the toolbar, an entry of the print menu and one of the
    // options menu, by name.
    void Comando(const QString &herramienta);
    void ClicImprimir(const QString &entrada);
    void ClicOpciones(const QString &entrada);
    void EligePeriodo(const QString &periodo);
    // The bank entity whose account "Adeudo en Cuenta" debits.
    void EligeEntidad(const QString &codigo);

    // Members of the window, on what it shows.
    void LeeEmpresa();
    void LeerApuntes();
    void LimpiaTodo();
    bool Guarda115();
    void LeeM115();
    void Borra115();
    void Impresoras();
    // The print command: saves, then prints on the form or exports.
    void CmdImprimir();
    bool Imprim115();
    bool Exporta115();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void construye();
    void carga(const QDate &hoy);
    void dePantalla();
    void aPantalla();
    void complementaria(bool marcada);
    void sale(QLineEdit *caja);
    void aviso(const QString &texto, const QString &titulo = QString());

    Declaracion115 declaracion_;
    QHash<QString, QLineEdit *> cajas_;
    QList<QWidget *> orden_;
    QCheckBox *check3_ = nullptr;
    QLabel *entidad_ = nullptr;
    QToolButton *buscaBanco_ = nullptr;
    ui::CommandBar *menu_ = nullptr;
    ui::CommandBar *popImprimir_ = nullptr;
    ui::CommandBar *popOpciones_ = nullptr;
    bool cargando_ = false;
};

} // namespace torvex::finance
