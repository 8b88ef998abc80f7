#pragma once

// The sales cycle's conversion runs: the documents ticked in the sales-cycle
// window become the next kind of document. The window hands over what was
// ticked (SeleccionCiclo) and what it keeps from its settings (AjustesCiclo);
// a run reads no widget and shows no message of its own but the counter's
// and, for invoices dated before one stored in their series, the question
// the invoice window asks (No: the run makes none).
//
// Each new document is one unit of work together with its sources' forward
// links (...DocuVa), stock moves and reservation releases: a run cut short
// leaves every source either carried into a whole new document or
// untouched, and running it again carries only what is left. Lines whose
// forward link is no longer 0 (another workstation carried them on) are
// passed over.
//
// After a run returns the window refreshes its pending list, then calls
// ImprimeDocumentosCiclo with the result when "Imprimir documento" is
// ticked, then puts its pointer back (see ImpresionCiclo.h).

#include "documents/ciclo/SeleccionCiclo.h"
#include "platform/core/Reloj.h"

#include <QDate>
#include <QString>

#include <functional>

namespace torvex::documents {

// What the sales-cycle window keeps for a run.
struct AjustesCiclo {
    // CICDOCU3 as the window read it when it opened: 1 when delivery notes
    // are in use.
    double usoAlbaranes = 0;
    // The period pickers inicic and fincic: an invoice made from delivery
    // notes records them in FACTURACampoLibreTexto3.
    QDate desde, hasta;
    // The day the new documents are dated.
    QDate hoy = torvex::Hoy();
    // Whether a customer name's documents go into one invoice (the window's
    // LeeAgruparAlbaranes). When empty, the customer record of that exact
    // name is read: 1 in AgruparAlbaranes groups.
    std::function<bool(const QString &cliente)> agrupa;
    // Called after each new document is stored, with its number (progress).
    std::function<void(double numero)> alGrabar;
};

// Quotations into customer orders: units reserved, commission rows carried.
ResultadoCiclo GenerarPedidosDePresupuestos(const SeleccionCiclo &s, const AjustesCiclo &a = {});
// Quotations into delivery notes: units out of stock, commission rows carried.
ResultadoCiclo GenerarAlbaranesDePresupuestos(const SeleccionCiclo &s, const AjustesCiclo &a = {});
// Orders into delivery notes: reservations released, units out of stock.
ResultadoCiclo GenerarAlbaranesDePedidos(const SeleccionCiclo &s, const AjustesCiclo &a = {});

// Sources into sales invoices; a customer whose record asks for grouping
// (AjustesCiclo::agrupa) gets one invoice for all its ticked documents of the
// run that share their general discount, financial charges and payment
// method with its terms (one invoice for each), which totals what they total
// and falls due as they do. Each invoice is recomputed,
// posted and saved through the document engine as one entered by hand
// (journal, receipts, commission rows, VAT-book record). Quotation and order
// lines take their units out of stock (an order's reservation released);
// delivery-note lines moved theirs when the note was saved.
ResultadoCiclo FacturarPresupuestos(const SeleccionCiclo &s, const AjustesCiclo &a = {});
ResultadoCiclo FacturarPedidos(const SeleccionCiclo &s, const AjustesCiclo &a = {});
ResultadoCiclo FacturarAlbaranes(const SeleccionCiclo &s, const AjustesCiclo &a = {});

} // namespace torvex::documents
