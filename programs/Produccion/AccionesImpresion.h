#pragma once

#include <functional>

class QDialog;

namespace torvex::ui {
class SideBar;
}

namespace torvex::produccion {

// The side bar "Acciones" of the print windows, with "&Imprimir" and
// "&Cancelar", and the two hidden buttons that give them their access keys.
ui::SideBar *AccionesImpresion(QDialog *ventana, std::function<void()> imprime);

} // namespace torvex::produccion
