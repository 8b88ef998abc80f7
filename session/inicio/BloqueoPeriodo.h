#pragma once

#include <QString>

namespace torvex::session {

// CompruebaBloqueoPeriodo: whether a journal line of the entry and month
// ("1" to "12") falls under a lock of the active fiscal year in the open
// company's lock table. True when it cannot be told (nothing open, a query
// that fails): a line that cannot be checked is never written.
bool CompruebaBloqueoPeriodo(const QString &asiento, const QString &mes);

} // namespace torvex::session
