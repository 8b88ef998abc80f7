#pragma once

#include "pos/formatos/FormatoTicket.h"

#include <QByteArray>
#include <QString>

namespace torvex::pos {

// A stored invoice printed as text on the till's ticket printer, laid out by
// an invoice layout file (".fct") of the program folder, through the same
// layout reading as tickets. The invoice is the one of that number in that
// series: two tills' invoices of the same number never mix.
class ImpresionFactura
{
public:
    // Prints `copias` copies, each written whole to the printer's port.
    // False when nothing was printed (no ticket printer, no such invoice, a
    // layout name that is not a plain file name, no copies) or when a copy
    // could not be written whole.
    static bool ImprimeFacturaTicket(double numero, const QString &serie, const QString &formato, int copias);

    // One copy's bytes.
    static QByteArray Copia(double numero, const QString &serie, const FormatoTicket &formato, int columnas,
                            const QString &corte);

    // A header or footer field: company keys from the company record,
    // customer keys and totals from the invoice itself.
    static QString LeeCampoFactura(double numero, const QString &serie, const QString &campo, const QString &grupo);

    // Whether the invoice of that number and series is stored.
    static bool ExisteFactura(double numero, const QString &serie);
};

} // namespace torvex::pos
