#pragma once

#include "documents/carga/CamposCarga.h"
#include "documents/stock/TablasDocumento.h"

#include <vector>

namespace torvex::documents {

class Documento;

// The one loader of stored documents, sales and purchases: the document
// numbered as cText61 says, in the series of the main toolbar, of the kind
// those tables keep, into the document as it was stored. The party's record
// is read first and the stored header goes over it (boxes, VAT summary,
// totals, delivery address, terms, the stored bank as the choice of the
// party's accounts); then the lines, each with what is kept beside it, as
// the kind's side places them. Each row remembers its stored line for the
// next save. A number the series does not have changes nothing.
void CargaDocumento(Documento &d, const TablasDocumento &tablas);

// A document not stored yet, its header and lines gathered in memory as they
// would be stored, into the cleared document as CargaDocumento shows a
// stored one (the k-th line on row k); it stays a new document.
void CargaDocumentoLeido(Documento &d, const TablasDocumento &tablas, const FilaLeida &cabecera,
                             const std::vector<FilaLeida::Valores> &lineas);

} // namespace torvex::documents
