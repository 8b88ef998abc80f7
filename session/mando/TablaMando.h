#pragma once

#include "platform/devices/Lanzador.h"

#include <QList>
#include <QString>

namespace torvex::session {

// One command of the main window: the key of its tool and what it starts.
struct EntradaMando {
    enum class Tipo {
        Modal,     // a window shown modally
        Documento, // a window shown modeless with the main bar given up
        Programa,  // another program, not waited for
        Operacion, // an operation of the main window
        Web,       // one of the maker's pages in the browser
        Ayuda,     // the program's help at its first topic
    };
    QString clave;
    Tipo tipo = Tipo::Operacion;
    // Modal, Documento: the window's form name. Operacion: its name.
    // Programa: the file. Web: the name of the address setting.
    QString objetivo;
    QString tipoDocumento;       // Documento: the kind the window loads with
    bool puntero = true;         // busy pointer around it
    bool enCarpetaPrograma = false; // Programa: the file lies in the program folder
    devices::EstiloVentana estilo = devices::EstiloVentana::Normal;
    // A window the operation opens: without it the command is not offered.
    QString ventana;
    // Runs after the window has closed, before the pointer is reset.
    QString despues;
    int modoImpuesto = 0;        // ModoTiposImpuesto set before the window, when not 0
    int paginaCartera = -1;      // PaginaInicialCartera set before the window, when not -1
    bool soloAdministrador = false;
};

// Every command key of the main bar, its pop-ups and its borrowed menus.
const QList<EntradaMando> &TablaMando();
// The row of a key (compared exactly); nullptr when none.
const EntradaMando *BuscaEntradaMando(const QString &clave);

} // namespace torvex::session
