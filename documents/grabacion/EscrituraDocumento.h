#pragma once

#include "documents/grabacion/CamposGrabacion.h"
#include "documents/grabacion/ClasesDocumento.h"
#include "documents/motor/RegistroDocumento.h"
#include "platform/dao/Error.h"
#include "platform/dao/Recordset.h"

#include <QString>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace torvex::documents {

class Documento;

// What a batch run gathered for the fields a save does not write itself,
// set on the header and on each row's line before the save writes its own.
struct CamposPrevios {
    std::function<void(dao::Recordset &cabecera)> cabecera;
    std::function<void(dao::Recordset &linea, int fila)> linea;
};

// A document about to be written under its number, once its side's writer
// has drawn or checked that number.
struct Escritura {
    double numero = 0;
    QString serie;
    bool nuevo = true;    // its header is not stored yet
    double mostrado = 0;  // the number the box showed when the save began
    CamposPrevios previos;
    // Once each line is stored, with its own units and amount.
    std::function<void(Documento &, int fila)> trasLinea;
    // The general discount the stored header had, for a stored document.
    std::optional<double> descuentoGuardado;
};

// Whether the series already holds a document of the kind under that number.
bool CabeceraGuardada(dao::Recordset &cab, const ClaseDocumento &k, double numero, const QString &serie);

// The next number of the kind's counter (`campo`) in the series, drawn
// inside the save's unit of work and drawn again past the numbers the
// series already holds; nothing when the series has no counter row. A
// number that keeps meeting stored documents is refused (the engine's
// duplicate key) rather than drawn for ever.
std::optional<double> NumeroLibre(dao::Recordset *cab, const ClaseDocumento &k, const QString &campo,
                                  const QString &serie);

// The header of either side from the document's record, as the header map
// gives it for the kind: the party, the VAT summary and totals, the
// delivery address, the bank and its details from the party's chosen
// account, the terms; a sales invoice's transfer account and a purchase's
// source document.
void EscribeCabecera(Documento &d, const RegistroDocumento &r, dao::Recordset &cab, const ClaseDocumento &k,
                     const QString &serie);

// Over a header already stored or being added: the totals and the VAT
// summary from the record, as the window's save writes them (the rates
// stored as computed by the rule), every other field as it stands. For a
// road that copies a header from another document and then lines of its own.
void EscribeTotales(const RegistroDocumento &r, dao::Recordset &cab, const ClaseDocumento &k, const QString &serie,
                    const ReglaDocumento &regla);

// Writes the document of either side: the header (a new one or over the
// stored one), then one line per row with an article, keyed by its row,
// once its date is found in the active fiscal year (else refused),
// with its links; a sales invoice hands over to the receivables between
// the two, and sales lines take their extended data and commission rows.
// A stored line whose row the user left as it was (the same article,
// warehouse, units, price, discounts and rates, under the same general
// discount) keeps the amounts and quotas stored for it, whichever road
// worked them out: a recalculation changes no figure nobody changed.
// `r` is the save's record of the document; the write completes it as it
// completes the document (the payment method, the number drawn).
// Fails with the engine's error: the caller runs it inside a unit of work.
void EscribeDocumento(Documento &d, const ClaseDocumento &k, dao::Recordset &cab, const Escritura &e,
                      RegistroDocumento &r);

// The payment entry a save posted for a stored invoice, into its header
// (NumeroAsientoDos): its removal finds it by that number.
void AnotaAsientoPago(const QString &tipo, double numero, const QString &serie, const QString &asiento);

// The VAT classes a stored header holds.
inline constexpr int kClasesCabecera = 3;

// How many VAT classes the lines with an amount make, keyed as the split
// keys them. A document of more than the header holds is refused by every
// road, with this message: no line is left out of its summary.
size_t ClasesDeIva(const RegistroDocumento &r);
QString MasClasesQueLaCabecera();

// A document the writer refuses for what it holds: the engine's invalid
// operation, with the message the user is shown.
class DocumentoRechazado : public dao::Error
{
public:
    explicit DocumentoRechazado(QString mensaje)
        : dao::Error(dao::err::InvalidOperation, mensaje), mensaje_(std::move(mensaje))
    {
    }
    const QString &Mensaje() const { return mensaje_; }

private:
    QString mensaje_;
};

// A document a road stores without a window: the till's tickets, the
// invoice import, the expenses.
struct EscrituraRegistro {
    double numero = 0;
    QString serie;
    // Each line's stored number; without one, its place from 1.
    std::vector<double> numerosLinea;
    CamposConocidos conocidos;
    // The road's own fields, outside the field table: set on the header and
    // on each line (by its place from 1) before the writer sets its own.
    CamposPrevios propios;
    // The road moves no stock for it (an import, an expense), and the
    // document is marked so for every later save and its deletion; else the
    // road moves the stock by rules of its own (the till's tickets, by their
    // state), and the document's trace is what those rules say.
    bool sinStock = false;
};

// Writes a document of the kind from its record alone: the header (a new
// one, or over the stored one of that number and series) with its series,
// the fields the road knows and the VAT summary's figures it gives, then
// each line with an article under its number. Fails with the engine's
// error, and refuses a document of more VAT classes than the header holds
// or dated outside the active fiscal year: the caller runs it inside a unit
// of work.
void EscribeRegistro(const ClaseDocumento &k, const RegistroDocumento &r, const EscrituraRegistro &e);

// After EscribeRegistro has written a stored sales document over again: the
// commission rows the office gave its lines are worked out anew on what each
// line comes to now, at their rate, with the header's day and customer; a
// row whose line is gone or holds another article goes. Rewritten rows are
// not settled until the settlements' marks run again, as a window's save
// leaves them. Inside the caller's unit of work, which holds the
// commissions file; without it open, nothing is done.
void RehaceComisionesRegistro(const ClaseDocumento &k, const RegistroDocumento &r, const EscrituraRegistro &e);

} // namespace torvex::documents
