#pragma once

#include <QString>

#include <functional>

namespace torvex::ui {
class CommandBar;
}

namespace torvex::session {

// The online-shop indicator of the status bar (tool "Nemu" of band "sb")
// and its menu "mcomer": "Conectar" or "Desconectar", whichever fits.
class MenuTienda
{
public:
    struct Enlaces {
        std::function<bool()> abierta;            // the shop connection is open
        std::function<void()> cierra;             // closes it
        std::function<void(bool online)> imagen;  // the indicator's picture
        std::function<void()> muestraMenu;        // shows "mcomer" as a popup
    };

    MenuTienda(ui::CommandBar *barra = nullptr, Enlaces enlaces = {});

    // A click on a status bar tool.
    void PulsaEstado(const QString &clave);
    // "Desconectar".
    void Desconecta();

private:
    ui::CommandBar *barra_;
    Enlaces enlaces_;
};

} // namespace torvex::session
