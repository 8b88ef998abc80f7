#pragma once

#include "documents/carga/CamposCarga.h"
#include "documents/motor/OrigenLinea.h"
#include "platform/dao/Database.h"

#include <QDate>
#include <QString>

#include <functional>

#include <optional>
#include <vector>

namespace torvex::documents {

class Documento;

// The copies between the sales kinds ("PRES", "PEDI", "ALBA", "FACT") that
// the conversion runs make. The four header tables share their fields'
// suffixes (FACTURATotal, ALBARANTotal...), and so do the four lines
// tables: a field goes to the field of the same suffix, never by position,
// so a cross-reference number lands in the field of the same meaning. Each
// runs inside the caller's unit of work; a failure is the engine's error.

// The header of the source document into a new header of the target kind,
// numbered and dated as given. False when the source has no header in the
// series (nothing is written); a date outside the active fiscal year is
// refused (DocumentoRechazado).
bool CopiaCabecera(const QString &origen, double numeroOrigen, const QString &destino, double numero,
                   const QString &serie, const QDate &fecha);

// The copied document's totals and VAT summary worked out again from the
// lines it holds, by the totals every save works out: a copy of some of its
// source's lines totals those, not its source.
void TotalizaCopia(const QString &destino, double numero, const QString &serie);

// A stored line of a source document, as the copies need it.
struct LineaOrigen {
    double linea = 0;
    QString articulo;
    QString almacen;
    double cantidad = 0;
    double docuVa = 0;
    // The stored line as read, every field in table order, and where it
    // stands, so that an invoice of a run takes it without reading it again.
    std::vector<QVariant> campos;
    QByteArray marca;
};

// The source line, or nothing when the series does not have it.
std::optional<LineaOrigen> LeeLineaOrigen(const QString &origen, double numero, double linea, const QString &serie);

// Of the given lines of a source, those the series has and that are still
// pending (not carried on since), in the given order.
std::vector<LineaOrigen> LineasPendientes(const QString &origen, double numero, const std::vector<double> &lineas,
                                          const QString &serie);

// The source line appended to the target document as line `lineaNueva`
// (fields from the article on copied by suffix; its DocuViene naming the
// source), the source line then naming the target in its DocuVa, and the
// source line's commission row copied as a row of the new line.
void CopiaLinea(const QString &origen, double numeroOrigen, const LineaOrigen &l, const QString &destino,
                double numero, double lineaNueva, const QString &serie);

// An invoice gathered from its sources in memory, field by field as the
// copies above store a document (by suffix), so that it is stored once, by
// its save. Field names in capitals.
struct FacturaReunida {
    double numero = 0;
    QString serie;
    FilaLeida::Valores cabecera;
    std::vector<FilaLeida::Valores> lineas;
    // Each line's commission as its source line had it.
    struct Comision {
        double porcentaje = 0, importe = 0;
    };
    std::vector<std::optional<Comision>> comisiones;
    // Each line's source line.
    std::vector<OrigenLinea> origenes;
};

// What an invoice's header keeps one of, which the sources of one invoice
// must share for it to total and fall due as they do: the general discount
// (Descuetocomer) and the financial charges (GastosFinancieros) it is
// recomputed with, and the payment method with its terms (NumFPAGO, NUMPLAZOS,
// DIASENTPAGOS, DIASDESDEFACT, DIAPRIMERPAGO, DIASEGUNDOPAGO) its receipts
// are drawn from.
struct CondicionesFactura {
    double descuento = 0, gastosFinancieros = 0;
    QString formaPago;
    double plazos = 0, entrePagos = 0, hastaPrimero = 0, dia1 = 0, dia2 = 0;
    bool operator==(const CondicionesFactura &) const = default;
};

// Those of the source's header in the series; nothing when it has none.
std::optional<CondicionesFactura> CondicionesDe(const QString &origen, double numero, const QString &serie);

// The source header into the invoice's: the first source gives it, every
// later one its amounts added to the invoice's and its non-zero rates
// taking over; numbered, in the series and dated as given. `periodo`, when
// given, replaces FACTURACampoLibreTexto3. False when the source has no
// header (nothing is gathered).
bool CabeceraFactura(FacturaReunida &f, const QString &origen, double numeroOrigen, const QDate &fecha,
                     const std::optional<QString> &periodo);

// The files one gathered invoice writes: its copies from the source kind
// and what its save through the document engine writes (posting, receipts,
// commissions, extended data), the customer's tariff history last: past
// what one connection holds it follows the rest. A caller's unit of work
// over them holds the save's own unit as a savepoint.
std::vector<dao::DatabaseRef> BasesFactura(const QString &origen, bool stock);
// What each gathered invoice reads as it is made up (the customer's card and
// phones, the articles' cost for commissions) and as it is saved: a run holds
// them for reading while each invoice's unit runs, rather than at every read.
std::vector<dao::DatabaseRef> LecturasFactura();

// The gathered invoice shown in the engine's document as if it had been
// stored, recomputed, posted and saved once, as one entered by hand, under
// its own number; its lines' stock is left alone (their sources moved it).
// `ajusta`, when given, has the document once it is computed and before it
// is saved (a caller whose sources fix the amounts). False when the save
// failed (the engine has told the user).
bool CompletaFactura(Documento &d, const FacturaReunida &f, const QDate &hoy,
                     const std::function<void(Documento &)> &ajusta = {});

// The source line appended to the invoice (its DocuViene naming the source,
// its commission the source line's); the source line, stored, then names
// the invoice in its DocuVa. The line's fields are taken as LeeLineaOrigen
// read them, inside the same unit of work.
void LineaFactura(FacturaReunida &f, const QString &origen, double numeroOrigen, const LineaOrigen &l);

// Stock, by the rules the document window's saves follow, so that a release
// meets the row its order reserved: the line's warehouse ("0001" when it
// names none), services left alone, a missing row added.
// Units out of the warehouse with the exit date; the article's Stock and
// StockVenta follow its warehouses.
void SacaStock(const LineaOrigen &l, const QDate &fecha);
// Reserved units of an order, added (negative releases), naming the document.
void ReservaStock(const LineaOrigen &l, double cantidad, double documento);

// The files these copies write for a kind into another, with or without
// stock moves.
std::vector<dao::DatabaseRef> BasesCopia(const QString &origen, const QString &destino, bool stock);

} // namespace torvex::documents
