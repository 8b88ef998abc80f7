#pragma once

#include "platform/dao/Recordset.h"

#include <QString>
#include <QVariant>

namespace torvex::documents {

// A field of a record being stored takes the value, or keeps what it held
// when the value does not fit it (too long, not a number, an empty text it
// does not allow): the rest of the record is still stored. Any other
// failure is a failure of the save and is thrown. Returns whether the field
// took the value.
bool AsignaCampo(dao::Recordset &rs, const QString &campo, const QVariant &valor);

// The text read as a number with the session's separators; a text that is
// not one (the empty text included) leaves the field as it was.
bool AsignaNumero(dao::Recordset &rs, const QString &campo, const QString &texto);

} // namespace torvex::documents
