#pragma once

#include <QString>

namespace torvex::ui {
class CommandBar;
}

namespace torvex::session {

// The context menus the main window lends to the document window's lines
// grid ("menudocu") and the portfolio's receipts grid ("mnucartera"): a
// choice is left in a value that the showing window reads and clears.
class MenusEmergentes
{
public:
    explicit MenusEmergentes(ui::CommandBar *barra = nullptr) : barra_(barra) {}

    // Records the choice of one entry; false for a key that is not one.
    bool Elige(const QString &clave);

    // "Filtrar Recibos": in the remittances view it asks to undo the
    // remittance, elsewhere it shows the portfolio's filter panel.
    void carfiltro();

private:
    ui::CommandBar *barra_;
};

} // namespace torvex::session
