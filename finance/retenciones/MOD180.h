#pragma once

#include <QHash>
#include <QVariantList>
#include <QWidget>

#include "finance/retenciones/Hojas180.h"

#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTabWidget;

namespace torvex::ui {
class CommandBar;
class FlexGrid;
}

namespace torvex::finance {

// The annual summary of withholdings on rentals (form 180) of the open
// company and fiscal year: the declarant's cover data over three tabs, the
// landlords of the year's line table in two grids (money and in kind), and
// the commands that store the cover data and print the cover and inner
// sheets on the pre-printed forms through the printer's port.
class MOD180 : public QWidget
{
    Q_OBJECT
public:
    explicit MOD180(QWidget *padre = nullptr);
    ~MOD180() override;

    // A text box or a check box by its control name ("Text23", "Check2_0").
    QLineEdit *Caja(const QString &control) const { return cajas_.value(control); }
    QCheckBox *Marca(const QString &control) const { return marcas_.value(control); }
    QLabel *Label14() const { return label14_; }
    QLabel *Label22() const { return label22_; }
    QComboBox *Combo2() const { return combo2_; }
    ui::FlexGrid *Grid1() const { return grid1_; }
    ui::FlexGrid *Grid2() const { return grid2_; }
    ui::CommandBar *botones() const { return botones_; }

    // A button of the toolbar, by its key.
    void Comando(const QString &clave);

    // False, with a message, when nothing was printed or stored.
    bool IMPRIMEINT180();
    bool IMPRIMECARA180();
    void LEEMOD180();
    bool GUARDAMOD180();
    void LEEREJA();
    // The summary of the landlords listed: how many, and their totals.
    void CALCULAMODELO(const std::vector<Linea180> &lineas);
    void leecarat();
    // "Apuntes": the year's landlords of money withholdings from the journal
    // (the account the purchases post the rentals' withholding to, as form
    // 115 reads it), each named by its supplier, into the first grid and
    // the summary; the inner sheets then print what the grids show. False,
    // after a message, when the journal cannot be read.
    bool LeeApuntes();

private:
    void muestraLineas(const std::vector<Linea180> &lineas);

    void construye();
    void carga();
    void preparaRejilla(ui::FlexGrid *g);
    bool escribe(const QByteArray &bytes);
    void observa();

    QHash<QString, QLineEdit *> cajas_;
    QHash<QString, QCheckBox *> marcas_;
    QLabel *label14_ = nullptr;
    QLabel *label22_ = nullptr;
    QComboBox *combo2_ = nullptr;
    ui::FlexGrid *grid1_ = nullptr;
    ui::FlexGrid *grid2_ = nullptr;
    QTabWidget *tab_ = nullptr;
    ui::CommandBar *botones_ = nullptr;
    // The company's stored header as the window last saw it, or none.
    std::optional<QVariantList> vista_;
    bool visto_ = false;
    // The landlords the grids show once read from the journal; none: the
    // line table's.
    std::optional<std::vector<Linea180>> delDiario_;
};

} // namespace torvex::finance
