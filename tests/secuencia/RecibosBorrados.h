#pragma once

// The receipts the office deleted in the portfolio, as the check saw them
// before: only the receipt's record goes, so its invoice still bills what
// it owed and the ledger still holds it against the party.

#include <QDate>
#include <QString>

#include <map>
#include <tuple>

namespace torvex::secuencia {

struct ReciboBorrado {
    QString tercero;
    QDate fechaFactura;
    qint64 importe = 0, pendiente = 0, pagado = 0;
    bool conFactura = false; // its invoice among the documents the check reads (an expense's is not)
    qint64 totalFactura = 0; // as the check figures it then
    bool impagado = false; // the returned original, counted by its copy
    // Its invoice saved since: the save issued again what the receipt owed,
    // and what was paid of it stays in the journal alone, as a collection
    // of a receipt taken out of the portfolio.
    bool reemitido = false;
};
// Year, side, series (upper case), invoice, receipt number.
using ClaveDeReciboBorrado = std::tuple<QString, QString, QString, double, QString>;

// Every deletion the steps made; a fresh company starts with none.
std::map<ClaveDeReciboBorrado, ReciboBorrado> &RecibosBorrados();
// A deletion noted, with the party, date and total of its invoice as the
// books have it now (its amounts as the receipt had them).
void AnotaReciboBorrado(const ClaveDeReciboBorrado &clave, ReciboBorrado recibo);

// Those that still stand as the books are now, each marked reissued once
// its invoice is saved again; dropped for good once a receipt of that key
// is in the portfolio again (the books put back as they were before the
// deletion), or once its invoice is not there with that party (and, not
// saved since, that date and total: another company's books).
const std::map<ClaveDeReciboBorrado, ReciboBorrado> &RecibosBorradosQueSiguen();

// Whether the deletion was of a receipt of that invoice (the series in any case).
inline bool DeLaFactura(const ClaveDeReciboBorrado &k, const QString &ejercicio, const QString &lado,
                        const QString &serie, double numero)
{
    return std::get<0>(k) == ejercicio && std::get<1>(k) == lado && std::get<2>(k) == serie.toUpper() &&
           std::get<3>(k) == numero;
}

// What the invoice still bills for a deleted receipt: a returned original
// nothing (its copy counts), one reissued by a save what was paid of it.
inline qint64 LoQueDebia(const ReciboBorrado &b)
{
    return b.impagado ? 0 : b.reemitido ? b.pagado : b.importe;
}

} // namespace torvex::secuencia
