#pragma once

#include "documents/grabacion/GrabacionVentas.h"
#include "documents/motor/OrigenLinea.h"
#include "platform/dao/Database.h"

#include <QString>

#include <functional>
#include <vector>

namespace torvex::documents {

class Documento;

// What a batch run saves together with a document, in the same unit of
// work: the files it writes besides the document's own, and its writes,
// made once the document is stored, with the number it was stored under (a
// failure there undoes the document too). A run may leave the stock alone.
struct GrabacionAnadida {
    std::vector<dao::DatabaseRef> bases;
    std::function<void(Documento &, double numero)> tras;
    bool sinStock = false;
    // The caller lets the document go once it is stored (a hidden run): no
    // digest of what was stored is read back for a later save to compare.
    bool sinHuella = false;
    // A sales document's fields it gathered that the save leaves alone.
    CamposPrevios previos;
    // The road's documents move no stock, now or at any later save.
    bool caminoSinStock = false;
    // Where each row's line came from (by row, from 1), for a road that
    // gathers its lines from other documents itself.
    std::vector<OrigenLinea> origenes;
    // What the road moves beside the stock, kept with the document for its
    // deletion to move back.
    QString movido;
};

// Saves the document shown, by its kind: the stock of its lines, the removal
// and posting of journal entries, instalments and payments, and the writer
// of the kind, in the order the later steps rely on, all in one unit of work
// that lands whole or not at all. A document saved once is known as stored
// (DocumentoCargado 1, its number in cText61): saving it again, or printing
// it, rewrites it instead of storing another.
// Returns whether the document was stored.
bool GrabarDocumento(Documento &d);
bool GrabarDocumento(Documento &d, const GrabacionAnadida &anadida);

// Whether a save of the document, as it stands, would go on past what it
// refuses (a kind never saved, no party, a date out of the active year,
// units of the wrong sign, a posted invoice under the company's lock, a
// till's invoice changed, more VAT classes than a header holds, a purchase
// invoice in the returns' series): when not, the user has been told why,
// as the save tells it, and false. A command that asks something before it
// saves asks this first, so that nothing refused is asked about. A till's
// ticket, which the till saves and the office may not, is refused too with
// `delTicket` (the office's own window).
bool GrabacionAdmitida(Documento &d, bool delTicket);

// The files a save of the document, as it stands, writes (its stock files
// only with conStock): a caller that runs the save inside a unit of its own
// takes them all into it. The customers' and commissions' files come last,
// so that a save past the attach limit leaves only their writes to follow.
std::vector<dao::DatabaseRef> BasesGrabacion(const Documento &d, bool conStock = true);
// The same from the document's record, read at the call.
std::vector<dao::DatabaseRef> BasesGrabacion(const Documento &d, const RegistroDocumento &r, bool conStock = true);
// The files a save only reads (tax rates and accounts, payment methods,
// period locks, the purchases each line's cost comes from): held once for
// the whole save rather than taken and let go at every read of them.
std::vector<dao::DatabaseRef> BasesLeidasAlGrabar();

// After a new purchase delivery note is stored under that number: when the
// company asks for it ("Sí"), the barcode labels window on that note's lines.
void OfreceEtiquetasCompra(Documento &d, bool compraNueva, double numero);

// Where the barcode labels window takes its articles from: "AlbaranesCompras"
// once a purchase delivery note has offered them.
QString &OrigenEtiquetas();

// The purchase delivery note the labels window lists: a note is known by its
// number and series, and other series may share the number.
struct AlbaranEtiquetas {
    double numero = 0;
    QString serie;
};
AlbaranEtiquetas &AlbaranParaEtiquetas();

} // namespace torvex::documents
