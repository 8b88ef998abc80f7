#pragma once

#include "documents/grabacion/PasosDocumento.h"

namespace torvex::documents {

// The postings as the save dispatcher runs them, inside its unit of work:
// the journal, chart of accounts, accounting export and portfolio files
// join the unit for invoices and returns.
class ContabilizacionDocumentos : public PasosContables
{
public:
    std::vector<dao::DatabaseRef> Bases(const Documento &d) override;
    void BorraApuntes(Documento &d) override;
    void contable(Documento &d) override;
    void ContableAbonos(Documento &d) override;
    void GuardaIVDambelFac(Documento &d) override;
    void BorraApuntesCompras(Documento &d) override;
    void ContableCompras(Documento &d) override;
    void GuardoCartera(Documento &d) override;
    void PagoFacturasCaja(Documento &d) override;
    void PagoFacturasBanco(Documento &d) override;
};

// Puts the postings in place of the save's empty steps; the program does it
// once at start-up.
void InstalaContabilizacion();

} // namespace torvex::documents
