#pragma once

#include "documents/motor/RegistroDocumento.h"
#include "platform/dao/Database.h"

#include <QString>

#include <vector>

namespace torvex::documents {

class Documento;
struct RegistroDocumento;

// The steps of a save that other areas of the document engine carry out.
// The save dispatcher and the sales writers call them at their places; each
// step but the stock does nothing until its area installs its own. Every step
// runs inside the save's one unit of work and names the databases it writes, so that they
// join it; a step that fails throws, and the whole save is undone.

// Stock of the document's lines: by default the stock moves of
// documents/stock; a test may put its own in their place.
class PasosStock
{
public:
    virtual ~PasosStock();
    virtual std::vector<dao::DatabaseRef> Bases(const Documento &d);
    // Each step takes the document's record as it stands when the step runs,
    // and writes only files: the document is as it was afterwards.
    // Takes the lines' units out of stock; origin 1 delivery-note lines,
    // 2 invoice lines (only the change against the stored lines moves).
    virtual void DescontarStock(const Documento &d, const RegistroDocumento &r, int origen);
    // Puts the lines' units into stock (only the change, as above).
    virtual void AumentaStock(const Documento &d, const RegistroDocumento &r);
    // Units pending receipt (1, purchase orders) or reserved (2, customer orders).
    virtual void CalculaPendienteRecibirLineas(const Documento &d, const RegistroDocumento &r, int tipo);
    // A stored line that the save removes because the user took it out of
    // the document: its stored number, article, warehouse and units, before
    // the line goes and before the stock of the remaining lines moves. What
    // the line took out of stock comes back here, once.
    virtual void DevuelveStockLinea(const Documento &d, const RegistroDocumento &r, double linea,
                                    const QString &articulo, const QString &almacen, double cantidad);
};

// Journal entries, instalments and payments. Each step takes the document's
// record as it stands at that step; the document itself only for its state
// outside the controls.
class PasosContables
{
public:
    virtual ~PasosContables();
    // Only the files a save of that document posts to.
    virtual std::vector<dao::DatabaseRef> Bases(const Documento &) { return {}; }
    // Each posting leaves the number of its entry in Documento::NumeroAsientoActual.
    // Removes every entry of a stored invoice or return before it is saved
    // again, its payment entry included: the save posts the payment anew
    // (PagoFacturasCaja/Banco), and an invoice keeps one payment entry.
    virtual void BorraApuntes(Documento &, const RegistroDocumento &) {}
    virtual void contable(Documento &, const RegistroDocumento &) {}
    virtual void ContableAbonos(Documento &, const RegistroDocumento &) {}
    virtual void GuardaIVDambelFac(Documento &, const RegistroDocumento &) {}
    virtual void BorraApuntesCompras(Documento &, const RegistroDocumento &) {}
    virtual void ContableCompras(Documento &, const RegistroDocumento &) {}
    // The document's receipts into the portfolio; leaves the receipt counter
    // in Documento::NumeroReciboCartera for the lines of an invoice. For a
    // sales invoice or return, the header is stored and the record's number
    // shown is the one it is stored under, as it is for the two payments.
    virtual void GuardoCartera(Documento &, const RegistroDocumento &) {}
    virtual void PagoFacturasCaja(Documento &, const RegistroDocumento &) {}
    // The payment entry the stored invoice recorded (Documento::AsientoPagoGuardado),
    // posted again for the invoice as it is saved now.
    virtual void PagoGuardado(Documento &, const RegistroDocumento &) {}
    virtual void PagoFacturasBanco(Documento &, const RegistroDocumento &) {}
};

// The writers of the purchase kinds; none stores anything until installed.
class GrabacionCompras
{
public:
    virtual ~GrabacionCompras();
    virtual bool Instalada() const { return false; }
    // Only the files a save of that document writes through them.
    virtual std::vector<dao::DatabaseRef> Bases(const Documento &) { return {}; }
    // Each returns the number the document was stored under.
    virtual double GuardaPedidosCompras(Documento &, RegistroDocumento &) { return 0; }
    virtual double GuardaAlbaranesCompras(Documento &, RegistroDocumento &) { return 0; }
    virtual double GuardaFacturasCompras(Documento &, RegistroDocumento &) { return 0; }
};

// The steps in use; an area installs its own once at start-up (not owned;
// nullptr puts the empty one back).
PasosStock &pasosStock();
PasosContables &pasosContables();
GrabacionCompras &grabacionCompras();
void FijaPasosStock(PasosStock *p);
void FijaPasosContables(PasosContables *p);
void FijaGrabacionCompras(GrabacionCompras *p);

} // namespace torvex::documents
