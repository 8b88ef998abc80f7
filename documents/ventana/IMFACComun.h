#pragma once

// What the parts of the document window's code share.

#include "platform/ui/Formats.h"
#include "platform/core/Paso.h"

#include <QString>

#include <exception>
#include <functional>

namespace torvex::documents::imfac {

inline const char *const kTipoControl = "tipoControl";
inline const QString kTituloEmpresarial = QStringLiteral("TorVex.- Gestión Empresarial");
inline const QString kTituloComercial = QStringLiteral("TorVex.- Gestión Comercial");

// Handlers go on past a failing step, as the window always has.
inline int px(int twips, Qt::Orientation o = Qt::Horizontal)
{
    return ui::TwipsAPixeles(twips, o);
}

} // namespace torvex::documents::imfac
