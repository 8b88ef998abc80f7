#pragma once

#include <QString>

#include <optional>

namespace torvex::documents {

class Documento;
struct RegistroDocumento;

// What to ask before a purchase delivery note or invoice is saved that
// returns to its supplier more units of an article than the supplier sold
// of it in the year and the year before up to the document's day, less
// what was already returned to it (the document's own stored lines aside,
// and its own purchases of the article counted): the question, naming the
// first such article; nothing when no line returns more, or when the
// document returns no more than it did as stored. An invoice's lines
// carried from its note return nothing of their own. Fails with the
// engine's error.
std::optional<QString> PreguntaDevolucionSinCompra(const Documento &d, const RegistroDocumento &r);

} // namespace torvex::documents
