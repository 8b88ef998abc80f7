#pragma once

#include <QString>
#include <QStringList>

namespace torvex::ui {
class CommandBar;
class CommandBarBand;
} // namespace torvex::ui

namespace torvex::session {

// The layout of the main window's menus: which key sits in which menu, in
// which order and with which caption, the toolbar's buttons, the properties
// drop-down and the pop-up menus the main window lends to other windows.
class MenuPrincipal
{
public:
    // Builds the band "MENU" with its drop-downs and sub-menus, "PropTor",
    // "menudocu", "mnucartera", "mcomer" and "mnuitem" into the bar. Bands
    // and tools already there are kept (a known key is the same tool).
    static void Construye(ui::CommandBar *barra);
    // Puts the toolbar's buttons at the head of the band, before whatever it
    // already holds (the company, fiscal year and series choices).
    static void ConstruyeBotones(ui::CommandBarBand *banda);
    // Ends the band with the drop-down button "PropTorvex" that opens the
    // properties band "PropTor" (the menus must be built first).
    static void ConstruyeBotonPropiedades(ui::CommandBar *barra, ui::CommandBarBand *banda);
    // Keys of the drop-down menus of "MENU" that do something, in menu order.
    static QStringList ClavesMenus(const ui::CommandBar *barra);
};

} // namespace torvex::session
