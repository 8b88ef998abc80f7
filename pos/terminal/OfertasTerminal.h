#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace torvex::pos {

// What a gift offer asks of the ticket: the gift article's line with that
// quantity, or no gift line at all.
struct RegaloOferta {
    QString articulo;
    double cantidad = 0;
    bool quita = false;
};

struct PrecioOferta {
    double precio = 0;
    std::optional<RegaloOferta> regalo;
};

// The point-of-sale offers as the terminal reads them: afresh at every
// pricing, never written.
class OfertasTerminal
{
public:
    // The code of the first offer of the article (in the stored order of
    // its article list) in force at that moment; empty when none is.
    static QString BuscaOfertaVigente(const QString &articulo, const QDateTime &ahora);
    // The unit price under the offer for q units at P each, and for a gift
    // offer what becomes of the gift line.
    static PrecioOferta CalculaPrecioOferta(const QString &oferta, double q, double p);
};

} // namespace torvex::pos
