#pragma once

#include "data/Esquema.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

#include <QDate>

#include <functional>
#include <vector>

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

// The portfolio a receipt returned unpaid is copied into, outside any
// remittance; the original stays in its remittance, marked unpaid.
inline const QString CarteraImpagados = QStringLiteral("0004");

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
    // Whether any is collected in part or in full, in a remittance, or the
    // copy of one returned unpaid.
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

// The party's ledger account a collection or payment posts to: the
// customer's or supplier's stored account, or the generic "430" ("400") and
// zeros when the code is not there (a blank stored account gives blank).
QString CuentaDeTercero(bool compra, const QString &codigo);

// A collection or payment of a receipt, as the portfolio records it beside
// its entry (RECIBOSLIQUIDADOS): the receipt's year, side, invoice, series
// and number, the amount, the entry and the year of the journal it is in,
// and whether the receipt was removed from the portfolio with it. A receipt
// removed leaves only this and the entry behind; the record tells its
// collection apart from another invoice's of the same number in another
// series, year or party, which the journal's lines cannot.
struct Liquidacion {
    QString ejercicio, lado;
    double factura = 0;
    QString serie, recibo, cartera, tercero;
    double importe = 0;
    QDate fecha;
    QString asiento, ejercicioAsiento;
    bool quitado = false;
};
// Written inside the caller's unit of work (the one that posts the entry).
void AnotaLiquidacion(const Liquidacion &l);
// The collection of the receipt `recibo` is positioned on (its year, side,
// invoice, series, number, portfolio and party), of `importe` on `fecha`,
// posted as entry `asiento` of the open year's journal; `quitado` when the
// receipt leaves the portfolio with it (and then so do its collections
// recorded before). Every road that collects a receipt records it so, and
// an invoice saved again or deleted later counts it.
void AnotaCobroDeRecibo(const dao::Recordset &recibo, double importe, const QDate &fecha, const QString &asiento,
                        bool quitado);
// The collections recorded of the receipt `recibo` is positioned on go to
// its unpaid copy, number `nuevo` in portfolio `cartera`, which carries as
// paid what they collected.
void PasaCobrosDeRecibo(const dao::Recordset &recibo, const QString &nuevo, const QString &cartera);
// What the collections recorded of the receipt `recibo` is positioned on
// and still in the portfolio add up to.
double CobrosAnotadosDelRecibo(const dao::Recordset &recibo);
std::vector<Liquidacion> LiquidacionesDelDocumento(const QString &ejercicio, bool compra, double factura,
                                                   const QString &serie);
// Whether the record holds that entry of one year's journal, whatever its
// document: a journal line of it is no collection from before the record.
bool AsientoLiquidado(const QString &ejercicioAsiento, const QString &asiento);
void BorraLiquidacionesDelDocumento(const QString &ejercicio, bool compra, double factura, const QString &serie);

void CreaBDRecibosCartera();
void AbreBDRecibosCartera();
void CierraBDRecibosCartera();

} // namespace torvex::data
