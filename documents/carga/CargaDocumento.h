#pragma once

#include "documents/carga/CamposCarga.h"
#include "documents/stock/TablasDocumento.h"

#include "platform/dao/ReadTransaction.h"

#include <chrono>
#include <functional>
#include <memory>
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
// next save. A number the series does not have changes nothing. Every file
// it reads (FicherosDeCarga) is read in one stored state: a save another
// workstation is making in one of them is waited for, at most
// EsperaMaximaCarga, and then the engine's 3218, naming the file, goes to
// the caller with nothing changed. A file that is busy is never taken for a
// party or a document that is not there.
void CargaDocumento(Documento &d, const TablasDocumento &tablas);

// The files a load of the kind reads: the document's own, the counters,
// what is kept beside its lines, and the party's records with what they
// name (payment methods, phones, carriers, withholding rates).
std::vector<dao::DatabaseRef> FicherosDeCarga(const TablasDocumento &tablas);

// The files a load of the kind reads, and those the window reads of the
// documents it came from, held as one stored state before the window lets
// go of what it shows: a save another workstation is making there is waited
// for (at most EsperaMaximaCarga, `mientras` told between the steps of the
// wait which file it waits for) and a load inside the scope reads what it
// holds. Nothing for a kind without tables; the engine's 3218, its text
// about the read naming the file, when the wait runs out.
std::unique_ptr<dao::ReadTransaction> ReservaLecturaCarga(const QString &tipo,
                                                          const std::function<void(const QString &fichero)> &mientras);
// The wait of a save, but in tests.
extern std::chrono::milliseconds EsperaMaximaCarga;

// A document not stored yet, its header and lines gathered in memory as they
// would be stored, into the cleared document as CargaDocumento shows a
// stored one (the k-th line on row k); it stays a new document.
void CargaDocumentoLeido(Documento &d, const TablasDocumento &tablas, const FilaLeida &cabecera,
                             const std::vector<FilaLeida::Valores> &lineas);

} // namespace torvex::documents
