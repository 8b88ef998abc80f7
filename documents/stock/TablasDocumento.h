#pragma once

#include "documents/motor/RegistroDocumento.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

#include <QString>

#include <span>
#include <vector>

namespace torvex::documents {

// The stored kinds as bits, for the fields and steps that only some of them
// have. Returns and proformas are stored as invoices, returns to suppliers
// as purchase invoices, and take those kinds' bits.
enum ClaseGuardada : unsigned {
    kPres = 1u << 0,
    kPedi = 1u << 1,
    kAlba = 1u << 2,
    kFact = 1u << 3,
    kCPed = 1u << 4,
    kCAlb = 1u << 5,
    kCFac = 1u << 6,
    kVentas = kPres | kPedi | kAlba | kFact,
    kCompras = kCPed | kCAlb | kCFac,
    kTodas = kVentas | kCompras,
};

// What a side of the business, sales or purchases, does its own way when
// its documents are stored and read back. What only some kinds do is said
// by the kinds' bits in the field maps below.
struct LadoDocumento {
    bool compra;
    // The party's bank accounts (customers' or suppliers'): the account
    // chosen gives the header its bank details.
    dao::RecordsetRef *bancos;
    const char *indiceBancos;  // on party and account
    const char *prefijoBancos; // "CLIBANCOS": "CLIBANCOSENTIDAD"
    // An empty amount of the VAT summary or the totals is stored as 0; the
    // sales box shows that 0 from then on (a summary caption only when it
    // is empty, a total also when it is blank), a purchase box stays as it
    // was.
    bool ceroEnLaCaja;
    // The extended data and the commission rows are written beside the lines.
    bool anexosDeLinea;
    // A load puts each line on the row of its number, gaps kept; else the
    // k-th stored line goes to row k.
    bool lineaEnSuFila;
    // A stored bank left blank clears the choice the party's record made.
    bool bancoEnBlancoSinElegir;
};

// A prefix and a suffix joined, made once for each pair: a save sets every
// field by name, and the same text each time finds its field at once.
QString NombreDeCampo(const char *prefijo, const char *sufijo);

// Where a document kind is stored in the files of the fiscal year: its
// header and lines tables and their field prefixes. Returns and proformas
// share the invoices' tables.
struct TablasDocumento {
    const char *tipo;
    dao::DatabaseRef *base;
    const char *cabecera;      // header table
    const char *prefijo;       // header fields
    const char *lineas;        // lines table
    const char *prefijoLineas; // line fields
    // The purchase header field that names the next document the source was
    // carried into (as digits); nullptr for every other kind.
    const char *siguiente;
    ClaseGuardada clase;
    const char *indiceCabecera; // on number and series
    const char *indiceLineas;   // on number, line and series
    dao::RecordsetRef *rsCabecera;
    dao::RecordsetRef *rsLineas;
    const LadoDocumento *lado;

    // The open file; the engine's error 91 when it is not open.
    dao::Database &Base() const;
    // Whether its file is open now: a file closed with its company keeps its
    // variable set.
    bool Abierta() const;
    QString Cabecera() const { return QLatin1String(cabecera); }
    QString Lineas() const { return QLatin1String(lineas); }
    // A field of the header or of the lines ("Numero" -> "ALBARANNumero").
    QString C(const char *sufijo) const { return NombreDeCampo(prefijo, sufijo); }
    QString L(const char *sufijo) const { return CampoDeLineas(sufijo); }
    // The same, for a suffix a field map gives.
    QString CampoDeLineas(const char *sufijo) const { return NombreDeCampo(prefijoLineas, sufijo); }
    bool Es(unsigned clases) const { return (clase & clases) != 0; }
};

// Nothing for a kind that is not stored.
const TablasDocumento *TablasDe(const QString &tipo);

// How a stored field takes its value from the document, and how a load
// gives it back.
enum class ValorCampo {
    Texto,         // the text as it stands
    Recortado,     // without the blanks around it
    Numero,        // a number; a text that is not one leaves the field
    Cantidad,      // a number; a text that is not one stores 0
    NumeroInicial, // the number the text begins with, 0 without one
    Almacen,       // the warehouse code: trimmed, its first four characters
    Fecha,         // a date; a text that is not one leaves the field
    Detalle,       // the line's extended description, trimmed
    Importe,       // an amount of the totals: an empty one stores 0
    SiExiste,      // the text, in a table the company's upgrade gave the field
    Referencia,    // the party's own reference, or the number shown without one
};

// A header field, where its value is in the document's record (one of a
// header text, a column of the delivery address, an amount or a percentage
// of the totals) and the kinds that store it and that show it back when
// loaded.
struct CampoCabecera {
    const char *sufijo;
    QString CabeceraRegistro::*texto = nullptr;
    int envio = -1;
    Importe TotalesRegistro::*importe = nullptr;
    double TotalesRegistro::*porcentaje = nullptr;
    ValorCampo valor = ValorCampo::Texto;
    unsigned graban = 0;
    unsigned cargan = 0;
};
std::span<const CampoCabecera> CamposDeCabecera();

// A line field: where its value is in the line's record, and the kinds that
// store it and that show it back. A field that no kind stores is written by
// the save's links.
struct CampoLinea {
    const char *sufijo;
    MiembroLinea miembro;
    ValorCampo valor;
    unsigned graban;
    unsigned cargan;
};
std::span<const CampoLinea> CamposDeLinea();
// The names of those fields in a kind's lines table, in the same order:
// made once for each table, as a save or a load asks for them on every line.
const std::vector<QString> &NombresCamposDeLinea(const TablasDocumento &t);

// The VAT summary's fields of class i (1 to 3) are its root and i
// ("Bases1"); each root goes with one figure of the class.
struct CampoResumen {
    const char *raiz;
    std::optional<double> ResumenClase::*figura;
};
std::span<const CampoResumen> CamposDelResumen();

} // namespace torvex::documents
