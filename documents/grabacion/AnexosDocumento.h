#pragma once

#include "platform/dao/Database.h"

#include <QString>

#include <array>
#include <span>
#include <vector>

namespace torvex::documents {

// A stored document of the open fiscal year, as what hangs on it names it.
struct DocumentoGuardado {
    QString tipo; // "FACT", "ALBA", ...: a return is "DEVO", a purchase invoice "CFAC"
    double numero = 0;
    QString serie;
};

// What hangs on a stored document besides its header and lines. Listed here
// once, beside the writer: every tool that moves a document to another
// series, converts its currency, takes it in from another installation,
// credits or deletes its receipts, or deletes it goes through this list in
// the document's own unit of work, so that none of it is left behind.
enum class Anexo {
    Rastro,        // what its lines moved, where they came from, what its road moved elsewhere
    Enlaces,       // later documents its lines were carried into, which name it as their source
    Reservas,      // what an order reserved (said by its trace)
    Comisiones,    // its lines' commission rows
    Liquidaciones, // what commission settlements paid for those rows
    Asiento,       // its journal entry
    Recibos,       // its receipts in the portfolio
    Cobros,        // the collections recorded for them, kept also once a receipt leaves the portfolio
    Remesas,       // the bank remittances its receipts went in, whose totals are those receipts'
    Exportacion,   // its lines waiting for the accounting export
    Formularios,   // the tax forms filled from the journal's withholdings (115, 180)
    Extendido,     // its lines' serial numbers, suppliers and warranties
    Orden,         // the production order a delivery note was made from, which names it
    Caja,          // the till's session a ticket was sold in, whose closing invoices it
    Traspaso,      // the invoice import's record that it brought the invoice in
};

// What a move to another series does with it.
enum class AlTrasladar {
    Sigue,  // moves with the document
    Impide, // the document cannot move while it has any (it is in the books)
    Nada,   // nothing of it names the series
};

// What the document's deletion does with it.
enum class AlBorrar {
    Borra, // goes with the document
    Regla, // the kind's deletion rule gives it back (stock, reservations, sources, entry)
    Queda, // stays: a settlement keeps what it paid, and the next one takes it back
};

// The currency its amounts are kept in.
enum class Moneda {
    Empresa, // the company's: a conversion converts them with the document's
    Euros,   // euros whatever the company's currency: never converted
    // Text laid out for a peer in the currency it was posted in, which the
    // layout does not name: never converted, and a conversion waits until
    // none is left (PorSalirAntesDeConvertir).
    Texto,
    Ninguna, // no amounts
};

struct AnexoDocumento {
    Anexo anexo;
    const char *nombre; // as the user is told of it
    unsigned clases;    // the stored kinds it hangs on (ClaseGuardada)
    AlTrasladar traslado;
    AlBorrar borrado;
    Moneda moneda;
    // The company file it lies in: its table module's handle.
    const dao::DatabaseRef *fichero;
    // The tables of that file whose columns name the document (its number
    // with its series or kind, or its till's session).
    std::array<const char *, 3> tablas;
    // What the tools do with its rows, reached only through its entry: an
    // entry taken off the list takes its work with it.
    struct Acciones {
        // It keeps the document where it is now (AlTrasladar::Impide).
        bool (*retiene)(const DocumentoGuardado &d) = nullptr;
        // Its rows follow the document to series `destino` (Sigue).
        void (*mueve)(const DocumentoGuardado &d, const QString &destino) = nullptr;
        // Its rows go with the document (AlBorrar::Borra).
        void (*quita)(const DocumentoGuardado &d) = nullptr;
        // A rewrite of the lines lets go the rows of lines gone or changed.
        void (*sueltaReescrito)(const DocumentoGuardado &d) = nullptr;
    } acciones = {};
    // A file the programs open only for their own work (the workshop's, the
    // imports'), not with the company: opens it when it is there and not
    // open, true when it did; and closes it. Nothing for the files the
    // company's opening holds.
    bool (*abreSiHay)() = nullptr;
    void (*cierra)() = nullptr;
};
std::span<const AnexoDocumento> AnexosDocumento();

// A table that names stored documents and hangs on none: what a tool does
// with a document leaves it as it is, for the reason given.
struct TablaSinAnexo {
    const dao::DatabaseRef *fichero; // its table module's handle; nullptr: each kind's own file
    const char *tabla;
    const char *motivo;
    // A file no handle holds (an exchange file, opened for one export or
    // import), by its name; then `fichero` is nullptr.
    const char *fuera = nullptr;
};
std::span<const TablaSinAnexo> TablasSinAnexo();

// What hangs on documents of that kind.
std::vector<const AnexoDocumento *> AnexosDe(const QString &tipo);
// The same of another list, as the walks below take one.
std::vector<const AnexoDocumento *> AnexosDe(const QString &tipo, std::span<const AnexoDocumento> lista);

// What a tool does with a document, for the files its unit takes. A
// rewrite: a road writes a stored document's lines over again (the invoice
// import).
enum class UsoAnexos { Traslado, Borrado, Recepcion, Reescritura };
// The open files what hangs on the document lies in, for that use.
std::vector<dao::DatabaseRef> BasesDeAnexos(const DocumentoGuardado &d, UsoAnexos uso);

// While one lives, the files of what hangs on documents of the kind that
// the programs open only for their own work are open, those that are there,
// so that the tool's unit takes them (BasesDeAnexos); it closes again those
// it opened. Made before the unit, it outlives it.
class FicherosDeAnexos
{
public:
    FicherosDeAnexos(const QString &tipo, UsoAnexos uso);
    ~FicherosDeAnexos();
    FicherosDeAnexos(const FicherosDeAnexos &) = delete;
    FicherosDeAnexos &operator=(const FicherosDeAnexos &) = delete;

private:
    std::vector<void (*)()> cierres_;
};

// Moves what hangs on the document to series `destino`, number kept, inside
// the caller's unit and before its header and lines move: its trace (its
// lines' sources named in the series they stay in), the later documents'
// links to it, its commission rows and what settlements paid for them, its
// lines' serial numbers, the production order that names it, the import's
// record of it; what the target series still held of an earlier document
// of that number goes. Nothing moves when it has anything that keeps it
// where it is (an entry, receipts or their collections, lines waiting for
// the export, a till's session that has not closed and invoiced it): that
// one is given, and nullptr when all moved. Fails with the engine's error.
const AnexoDocumento *TrasladaAnexos(const DocumentoGuardado &d, const QString &destino);
// The same walk over another list (a copy of this one with an entry taken
// out): what a tool does is what the entries it walks do.
const AnexoDocumento *TrasladaAnexos(const DocumentoGuardado &d, const QString &destino,
                                     std::span<const AnexoDocumento> lista);
// Why that one keeps the document where it is, as the user is told.
QString MotivoSinTraslado(const AnexoDocumento &a, const DocumentoGuardado &d);

// Where a later document made of lines of `fuente` lies now, of kind `tipo`
// and number `numero` (the number its lines keep): the series whose trace
// of that number names `fuente` as a line's source, since either may have
// moved to another series, taking the link with it; `fuente`'s own when
// none does (one stored before traces were kept). Fails with the engine's
// error.
QString SerieDelEnlace(const DocumentoGuardado &fuente, const QString &tipo, double numero);

// Lines of `d` given other numbers by a save, by pairs (from, to): the
// documents of number `destino` they were carried into, wherever those lie
// now, name them by their new numbers, so that releasing them finds them.
// Inside the caller's unit; fails with the engine's error.
void SigueLineasMovidas(const DocumentoGuardado &d, double destino,
                        const std::vector<std::pair<double, double>> &movidas);

// What goes with the document when it is deleted: its trace, its commission
// rows, its receipts and their collections, its lines' serial numbers, the
// link of the production order made into it, the import's record of it.
// The rest is its kind's rule's (BorrarDocumento). Inside the caller's
// unit; fails with the engine's error.
void BorraAnexos(const DocumentoGuardado &d);
void BorraAnexos(const DocumentoGuardado &d, std::span<const AnexoDocumento> lista);

// A road has written a stored document's lines over again and taken out
// those it no longer has: a line's serial number, supplier and warranty go
// when the line is gone or holds another article, and stay while it keeps
// its article (typed in the office, they are nothing the road knows of).
// Its commission rows are RehaceComisionesRegistro's. Inside the caller's
// unit, which takes the files BasesDeAnexos gives for a rewrite; fails with
// the engine's error.
void SueltaAnexosDeLineasCambiadas(const DocumentoGuardado &d);

// A customer order received from another installation takes the place of
// the stored one of its number and series: what that one reserved is given
// back on its pending lines, and its trace, commission rows and serial
// numbers go. Inside
// the caller's unit, before the received header and lines are written.
void SueltaAnexosPedido(const DocumentoGuardado &d);
// Once they are written: its trace says it reserved nothing, so that its
// deletion, its lines served or a later save give none back. Its lines'
// sources are the other installation's: none is named, and the numbers its
// lines kept of them are cleared, so that nothing local is taken for one.
void AnotaPedidoRecibido(const DocumentoGuardado &d);

// An amount converted between pesetas and euros at 166,386: into euros
// rounded to cents (halves away from zero); into pesetas rounded to cents,
// then to a whole peseta with halves to even.
double ConvierteMoneda(double valor, bool aEuros);
// A price (of a unit: a tariff, a cost, a line's price) converted so that
// it comes back as it was, either way: into euros to the fewest decimals,
// from two to six, that give its pesetas again, else to the cent (1.000
// pesetas are 6,01 €); into pesetas to the fewest decimals that come back as
// it (6,01 € are 1.000 pesetas, 0,125 € are 20,79825, not 21, which would
// come back as 0,13).
double ConviertePrecio(double valor, bool aEuros);

// Parts of a whole converted: each alone, the last that is not zero taking
// what makes them add up to the whole converted (`total`), when they added
// up to the whole before (`antes`) within the smaller coin of the two
// currencies; else each alone.
std::vector<double> ConviertePartes(const std::vector<double> &partes, double antes, double total, bool aEuros);

// The amounts of the documents a file holds and of what hangs on them there
// (the columns its layout declares amounts and prices), converted in the
// caller's unit (the file's own): each document's parts add up to its
// converted total (the last line to its sum, the VAT to its total, the last
// receipt to the receipts', the last settlement to the row it paid in full), and a
// remittance's total to its receipts as converted. `fichero` is the table
// module's handle of the file, `base` the file as the conversion holds it.
// False when the file holds nothing of theirs. Fails with the engine's
// error.
bool ConvierteAnexos(const dao::DatabaseRef *fichero, dao::Database &base, bool aEuros);
// Whether a file holds what is kept in euros whatever the company's currency.
bool FicheroEnEuros(const dao::DatabaseRef *fichero);

// What of an item of text for a peer (Moneda::Texto) waits in `base`, its
// file as the caller holds it: for the lines waiting for the accounting
// export, each of the export's tabs whose lines carry amounts ("Diario",
// "Remesas", "Iva") with how many wait there, those with any. The outside
// books take them in the currency they were posted in: a conversion runs
// only once they have left. Fails with the engine's error.
std::vector<std::pair<QString, qint64>> PorSalirAntesDeConvertir(const AnexoDocumento &a, dao::Database &base);

} // namespace torvex::documents
