#pragma once

#include <QString>

namespace torvex::ui {
class CommandBarBand;
}

namespace torvex::pos {

// The installed printers as tools of a pop-up band (named prefix + printer,
// id = place in the list), the program's current printer ticked.
void LlenaBandaImpresoras(ui::CommandBarBand *banda, const QString &prefijo = QString());

// The system's printer settings, under a busy pointer; when they cannot be
// started the user is told why, under that title.
void AbreAjustesImpresoras(const QString &titulo);

} // namespace torvex::pos
