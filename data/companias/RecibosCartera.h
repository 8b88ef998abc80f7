#pragma once

#include "data/Esquema.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

#include <functional>

namespace torvex::data {

// Receipts of the portfolio and bank remittances: "RECIBOSCARTERA.MDB".
const EsquemaFichero &EsquemaRecibosCartera();

extern dao::DatabaseRef BaseRecibosCartera;
extern dao::RecordsetRef RsACUCARTERATABLA;
extern dao::RecordsetRef RsREMESAS;
// The same handles under the names the portfolio's operations give them.
inline dao::DatabaseRef &BDRecibosCartera = BaseRecibosCartera;
inline dao::RecordsetRef &TablaRecibos = RsACUCARTERATABLA;
inline dao::RecordsetRef &TablaRemesas = RsREMESAS;

// The side a receipt belongs to: "C" for a purchase invoice's, "V" for a
// sales invoice's or a return's.
QString LadoRecibos(bool compra);

// The receipts one stored invoice owns: its fiscal year, side, number and
// series, which no other document shares. The party is left out on purpose:
// customer and supplier codes overlap, and a re-save with another party
// still owns the receipts it wrote before.
struct RecibosDeDocumento {
    QString desde; // " FROM ... WHERE ...", to follow SELECT or DELETE
    dao::Params params;
    // Whether any is collected in part or in full, or in a remittance.
    bool HayTocados(dao::Database &base) const;
    // Deletes those that are not: pending whole, outside any remittance.
    void BorraPendientes(dao::Database &base) const;
    // The given fields of each of them, read portfolio by portfolio of the
    // year: a seek on the key each, and nothing built in between.
    void Lee(dao::Database &base, const QString &campos, const std::function<void(dao::Recordset &)> &cadaUno) const;
};
RecibosDeDocumento RecibosDelDocumento(const QString &ejercicio, bool compra, double factura, const QString &serie);

// The journal lines the portfolio posts when a receipt is collected or paid:
// the invoice as the entry's document, and the concept of the party's line
// (a customer's credit, a supplier's debit). A receipt removed from the
// portfolio as it is collected leaves only these lines behind.
QString DocumentoDeCobro(double factura);
QString ConceptoDeCobro(bool caja, double factura);
QString ConceptoDePago(double factura);

void CreaBDRecibosCartera();
void AbreBDRecibosCartera();
void CierraBDRecibosCartera();

} // namespace torvex::data
