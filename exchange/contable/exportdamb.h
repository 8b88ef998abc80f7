#pragma once

#include "exchange/contable/ExportacionContable.h"

#include <QDialog>

#include <array>
#include <vector>

class QLineEdit;
class QTabWidget;

namespace torvex::ui {
class FlexGrid;
class SideBar;
}

namespace torvex::exchange {

// Hands the pending accounting lines to the outside accounting package: one
// tab per file, the ticked lines of the current tab go to its file and leave
// the store.
class exportdamb : public QDialog
{
    Q_OBJECT
public:
    explicit exportdamb(QWidget *padre = nullptr);

    void Comando(const QString &clave);
    void ExportaFichero();
    void MarcaTodos();
    void Picture3_Click();
    void SSTab1_Click();

private:
    FicheroContable actual() const;
    ui::FlexGrid *reja(FicheroContable f) const;
    void rellena(FicheroContable f);

    QLineEdit *text51_ = nullptr;
    QTabWidget *ssTab1_ = nullptr;
    ui::SideBar *barra_ = nullptr;
    std::array<ui::FlexGrid *, 4> rejas_{};
    // What each grid shows: its data rows, in order (row n is entry n - 1).
    std::array<std::vector<LineaPendiente>, 4> lineas_;
};

} // namespace torvex::exchange
