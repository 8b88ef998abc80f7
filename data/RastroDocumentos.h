#pragma once

#include "data/Esquema.h"

#include <QString>

namespace torvex::data {

// What a stored document did that its own rows do not say (the stock its
// lines moved, the lines they were carried from, what its road moved
// elsewhere), one row per document in the file of its kind, beside its
// header and lines. The document engine is its only writer.
inline constexpr const char *TablaRastro = "RastroDocumento";

TablaEsquema EsquemaRastro();
// The layout of a documents' file with the trace table after its own.
EsquemaFichero ConRastro(EsquemaFichero documentos);

} // namespace torvex::data
