#pragma once

namespace torvex::documents {

class Documento;
struct RegistroDocumento;

// Queues the VAT-book record of the sales invoice in the record for the accounting
// export: the customer's account, series, number and date, the three VAT
// classes (their kind, base, rate and quota) and bases plus quotas as its
// total. A record the export file does not take fails the save.
void GuardaIVDambelFac(Documento &d, const RegistroDocumento &r);

} // namespace torvex::documents
