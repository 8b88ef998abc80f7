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
    void BorraApuntes(Documento &d, const RegistroDocumento &r) override;
    void contable(Documento &d, const RegistroDocumento &r) override;
    void ContableAbonos(Documento &d, const RegistroDocumento &r) override;
    void GuardaIVDambelFac(Documento &d, const RegistroDocumento &r) override;
    void BorraApuntesCompras(Documento &d, const RegistroDocumento &r) override;
    void ContableCompras(Documento &d, const RegistroDocumento &r) override;
    void GuardoCartera(Documento &d, const RegistroDocumento &r) override;
    void PagoFacturasCaja(Documento &d, const RegistroDocumento &r) override;
    void PagoFacturasBanco(Documento &d, const RegistroDocumento &r) override;
    void PagoGuardado(Documento &d, const RegistroDocumento &r) override;
};

// Puts the postings in place of the save's empty steps; the program does it
// once at start-up.
void InstalaContabilizacion();

} // namespace torvex::documents
