#pragma once

#include <QPoint>
#include <QString>

#include <functional>

namespace torvex::ui {
class SideBar;
}

namespace torvex::session {

// The main window's side bar: its designed groups, what its items start,
// and the shortcuts that windows ask to add to it.
class LateralPrincipal
{
public:
    struct Enlaces {
        std::function<void(const QString &clave)> ejecuta;      // a main bar command
        std::function<void(const QString &ventana)> modoDocumento; // opens with the main bar given up
        std::function<void(const QString &banda)> muestraBanda; // a main bar band as a popup
        std::function<void()> muestraMenuAcceso;                // the shortcut menu "mnuitem"
        std::function<void(bool ocupado)> puntero;
    };

    // The maker's sales telephone, ending the "not installed" messages.
    static QString TelefonoComercial;

    LateralPrincipal(ui::SideBar *lateral = nullptr, Enlaces enlaces = {});

    // Adds the designed groups and items.
    static void Construye(ui::SideBar *lateral);
    // The main bar command an item repeats; empty when it repeats none.
    static QString ClaveMando(const QString &item);
    // The window an item or group opens; empty when none.
    static QString VentanaDe(const QString &clave);

    void ItemClick(const QString &item);
    void GroupClick(const QString &grupo);
    void MouseDown(Qt::MouseButton boton, const QPoint &punto);
    // A window offers to add itself to the side bar (a right click on its
    // caption panel): the shortcut menu of the main bar, shown over it.
    static void PideAcceso(const QString &captionPanel, const QString &claveVentana);
    // Adds the requested shortcut (AccesoTitulo, AccesoClave).
    void AnadeAcceso();
    // The shortcut's text: the requested title without its leading
    // "Mantenimiento de" (AccesoTitulo keeps it so shortened), trimmed.
    static QString TextoAcceso();

    // Starting the accounting program and the sibling programs.
    void ArrancaContabilidad();
    void ArrancaInstalado(const QString &item);

private:
    void puntero(bool ocupado);
    ui::SideBar *lateral_;
    Enlaces enlaces_;
};

} // namespace torvex::session
