#pragma once

// Who owes what: the portfolio's receipts against the ledger of every
// year, the remittances against the risk accounts they posted to, and a
// customer's statement from the documents and receipts.

#include "secuencia/Documentos.h"

#include <QDate>

#include <map>
#include <tuple>
#include <vector>

namespace torvex::secuencia {

// The balance of each account over the journals of every year, in cents.
std::map<QString, qint64> Saldos();

// Each party's open receipts (outside any remittance) = its ledger balance
// over every year; each collection the portfolio recorded stands in its
// entry; each remittance holds its receipts, its pending amount is those
// still at the bank, and each risk account holds what is still at the bank
// of the remittances that posted to it.
void CarteraCuadra(const std::map<QString, qint64> &saldos, std::vector<Fallo> &f);

// Each receipt, by year, side, series, invoice and number, with the
// remittance it is in ("bank/number"; empty when in none).
using RemesaDeRecibo = std::map<std::tuple<QString, QString, QString, qint64, QString>, QString>;
RemesaDeRecibo RemesasDeLosRecibos();
// What a remittance took (the receipts whose remittance went from `antes` to
// `despues`): each one of those ticked ("number/invoice/year"), in no
// remittance before, and not a credit's, whose document comes to nothing or
// less by the check's own figures.
std::vector<Fallo> RemesaTomaLoSuyo(const RemesaDeRecibo &antes, const RemesaDeRecibo &despues,
                                    const QStringList &marcados);

// A remittance just made, of the kind chosen (to collect, or at discount):
// stored as of that kind, and its entries debiting the bank's risk account
// of that kind with what its receipts owed as the list showed them
// (`listados`, by "number/invoice/year"), the other kind's left as it was.
std::vector<Fallo> RemesaDeSuForma(const QString &banco, const QString &numero, bool alCobro,
                                   const std::map<QString, qint64> &saldosAntes, const RemesaDeRecibo &antes,
                                   const RemesaDeRecibo &despues, const std::map<QString, qint64> &listados);

// A customer's statement of the open year: billed (invoices less credit
// notes), pending (open receipts, each once, and those still at the bank)
// and collected (the rest).
struct Extracto {
    qint64 facturado = 0, cobrado = 0, pendiente = 0;
};
Extracto ExtractoDe(const Libro &l, const QString &cliente);
// The statement as its listing shows it, against the documents and receipts
// (of the book given, else read now).
std::vector<Fallo> ComparaExtracto(const QString &cliente, const Extracto &leido);
std::vector<Fallo> ComparaExtracto(const Libro &l, const QString &cliente, const Extracto &leido);
// The statement's figures among its listing's texts, in the order printed:
// the amount after "Total facturado:", and the paid and pending after
// "Total del cliente:" (nothing where the listing has none).
Extracto ExtractoLeido(const QStringList &textos);

// The due dates a printed invoice lists ("dd/mm/yyyy|amount", in the order
// printed), against its own receipts: its party's, of its side, its year,
// series and number, those with something pending, by due date, the first
// five (clave "FACT|series|number").
std::vector<Fallo> ComparaVencimientos(const Libro &l, const QString &clave, const QStringList &impresos);

// A customers' receipt of the open year as the portfolio stores it, by
// series (upper case), invoice and receipt number; no remittance is empty.
using ClaveDeRecibo = std::tuple<QString, qint64, QString>;
struct ReciboDeVenta {
    QString cliente, remesa;
    QDate vence;
    qint64 importe = 0, pagado = 0, pendiente = 0;
    bool abonado = false, impagado = false;
};
std::map<ClaveDeRecibo, ReciboDeVenta> RecibosDeVenta();

// Whether a sales invoice comes to nothing or less by the check's own
// figures (a credit note, or one corrected past zero that kept a receipt
// still owing): the bank collects nothing of its receipts. Each year's
// book is read once, into `libros`.
bool FacturaSinCobro(std::map<QString, Libro> &libros, const QString &ejercicio, const QString &serie,
                     qint64 factura);

} // namespace torvex::secuencia
