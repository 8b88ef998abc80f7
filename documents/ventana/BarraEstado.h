#pragma once

#include <QString>

namespace torvex::ui {
class CommandBar;
}

namespace torvex::documents {

// The main window's status bar STATUS: it hands it over when it loads
// (nullptr when it goes), so that windows can write its message.
void FijaBarraEstado(ui::CommandBar *barra);
ui::CommandBar *BarraEstado();

// The caption of the tool "Mensaje" of the band "sb"; nothing without a bar.
void EscribeMensajeEstado(const QString &texto);
QString MensajeEstado();

} // namespace torvex::documents
