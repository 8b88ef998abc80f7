#pragma once

#include <functional>
#include <limits>

namespace torvex::documents {

class Documento;

// Posts again the stored sales invoices numbered from `desde` to `hasta`, of
// every series, in number order, once the user agrees: each is loaded into
// the document (`leer`, which finds it by the number shown and the main bar's series)
// and saved again as a stored document, so its earlier entries go before
// its new ones are written, all in the save's one unit of work. Returns of
// the series "AB" are posted as returns. Nothing runs while posted invoices
// may not be changed. The document's kind is left as it was. Returns how
// many were posted.
// `leer` is the sales loader unless told otherwise.
int RecontabilizaFacturas(Documento &d, std::function<void(Documento &)> leer = {}, double desde = 1,
                          double hasta = std::numeric_limits<double>::max());

} // namespace torvex::documents
