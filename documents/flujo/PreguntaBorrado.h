#pragma once

#include <QString>

namespace torvex::documents {

class Documento;

// What the user is asked before the document shown is deleted. A stored
// sales invoice or return says which it is and that its number is not given
// again (numbers are drawn and never handed back, so that two workstations
// never share one): the series keeps a gap, and past the last one the next
// document takes the number after it. Any other document takes the
// general question.
QString PreguntaBorrado(const Documento &d);

} // namespace torvex::documents
