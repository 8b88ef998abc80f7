#pragma once

#include "documents/grabacion/CamposGrabacion.h"

namespace torvex::documents {

// An amount of a box or label: an empty one stores 0, one that is not a
// number leaves its field.
void AsignaImporte(dao::Recordset &rs, const QString &campo, const QString &texto);

} // namespace torvex::documents
