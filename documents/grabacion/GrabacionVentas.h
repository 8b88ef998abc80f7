#pragma once

#include "documents/grabacion/ClasesDocumento.h"
#include "documents/grabacion/EscrituraDocumento.h"
#include "platform/dao/Database.h"

#include <QString>

#include <exception>
#include <optional>
#include <string>
#include <vector>

namespace torvex::documents {

class Documento;

// A save the document itself rules out, with the reason to tell the user.
class GrabacionRechazada : public std::exception
{
public:
    explicit GrabacionRechazada(const QString &motivo);
    QString motivo() const { return motivo_; }
    const char *what() const noexcept override { return what_.c_str(); }

private:
    QString motivo_;
    std::string what_;
};

// The number of a new document: the next of its kind in the series'
// counter, drawn inside the save's unit of work (so a failed save gives it
// back and two workstations never draw the same one), drawn again past a
// number that a stored document of the series already has. Nothing when the
// kind draws no number (a loaded document, a pre-assigned number, a
// proforma) or the series has no counter row.
std::optional<double> EscriboContador(Documento &d, const QString &serie);

// Tells the user that the number shown was taken by another workstation and
// which one the document took, naming the document's own kind ("esta
// devolución"). Shown once the save has landed, never while its files are
// held.
void AvisoNumeroTomado(const QString &tipoDocumento, double numero);

// Whether a new document's number moved from the one the window showed:
// a window that showed none (a series whose first document this is) had
// nothing to lose.
bool NumeroMovido(double mostrado, double numero);

// What a sales save rewrites beside the document's lines, each replaced
// whole: its extended rows and its commission rows. A stored document's
// always (its lines may have dropped them, moved or gone); a new one's when
// a line needs them (an order's every line, a serial number, a commission).
struct AnexosVentas {
    bool extendido = false;
    bool comisiones = false;
};
AnexosVentas AnexosGrabados(const Documento &d, const RegistroDocumento &r);

// The files a sales save writes for this document, and no others: the
// counters when it draws a number, its kind's file, the extended line data
// and the commission rows as AnexosGrabados says, the customer's own prices
// when its lines need them.
std::vector<dao::DatabaseRef> BasesVentas(const Documento &d, const RegistroDocumento &r);

struct GrabacionVentas {
    double numero = 0;        // the number the document is stored under
    bool avisoNumero = false; // drawn, and not the number the window showed
};

// Stores the sales document shown: a new one under a new number, a stored
// one over itself; the header, then for invoices and returns the hand-over
// to the receivables, then every line with an article with its extended
// data, the customer's price of an invoice line and its commission row.
// `r` is the save's record of the document: the number it shows is the one
// the user was shown; the write leaves in it the number drawn and, for an
// invoice, the payment method it completed.
// Fails with the engine's error, or GrabacionRechazada: the caller runs it
// inside a unit of work and undoes the whole save.
GrabacionVentas GuardaDocumentoVentas(Documento &d, RegistroDocumento &r, const QString &serie,
                                      const CamposPrevios &previos = {});

} // namespace torvex::documents
