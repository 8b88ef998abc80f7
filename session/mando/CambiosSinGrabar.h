#pragma once

#include <QString>

namespace torvex::session {

// What the user chose when a window was about to drop work not saved yet.
enum class RespuestaCambios { Grabar, NoGrabar, Cancelar };

// The question a window asks before it closes on work not saved, with the
// buttons "Grabar", "No grabar" and "Cancelar" ("Grabar" first and the
// default; Escape cancels). The window saves on Grabar and closes only when
// that stored the work, closes without it on No grabar, and stays as it is
// on Cancelar.
RespuestaCambios PreguntaCambiosSinGrabar(const QString &texto,
                                          const QString &titulo = QStringLiteral("TorVex.- Gestión Comercial"));

} // namespace torvex::session
