#pragma once

#include "pos/formatos/CatalogoCampos.h"
#include "pos/formatos/FormatoTicket.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

namespace torvex::dao {
class Recordset;
}

namespace torvex::pos {

// Where a layout's values come from: a stored ticket or a stored invoice.
// Only the keys of its catalogue reach it.
class OrigenImpresion
{
public:
    virtual ~OrigenImpresion();
    virtual ClaseFormato Clase() const = 0;
    // A header or footer data field of a catalogue group ("A" or "D").
    virtual QString Campo(const QString &campo, const QString &grupo) const = 0;
    // Each stored line, in line order; nothing when they cannot be read.
    virtual void Lineas(const std::function<void(dao::Recordset &)> &linea) const = 0;
    // A line's field as the layout prints it: the stored value, unless the
    // source says otherwise.
    virtual QVariant ValorLinea(dao::Recordset &linea, const QString &campo) const;
    // The moment the layout's date and time print: now, unless the source
    // has a moment of its own.
    virtual QDateTime Momento() const;
    // When it was paid, where that is not the moment it prints: printed on
    // a line of its own after the layout's foot.
    virtual std::optional<QDateTime> Cobro() const;
};

// A stored ticket printed as text on the till's ticket printer, laid out by
// a ticket layout file of the program folder. Values come from the stored
// ticket and the company record, and a field prints only when its key is in
// the ticket catalogue: a layout never brings its own expressions.
class ImpresionTicket
{
public:
    // Prints `copias` copies of the stored ticket of the till's series;
    // nothing without a ticket printer or a stored ticket with lines.
    // False when nothing was printed for one of those reasons.
    // A layout the till names that is missing or cannot be read prints
    // nothing and is said. A duplicate says so on its first line.
    static bool ImprimeTicket(double numero, const QString &formato, int copias, bool duplicado = false);

    // The layout file of that name in the program folder, whatever the case
    // of its name; nothing, with the reason, when it is not a plain file
    // name, is missing or cannot be read.
    static std::optional<FormatoTicket> LeeFormato(const QString &nombre, QString *error);
    // Tells the user a print's layout could not be read, and where a till's
    // layouts are chosen and made.
    static void AvisaSinFormato(const QString &error);

    // One copy's bytes, for a printer of `columnas` characters per line and
    // its paper-cut sequence. A ticket prints what the customer pays: each
    // line's price and amount with VAT, and its sale's date and time (and,
    // paid on another day, when it was paid: "Cobrado: 01/01/2027 00:05:49"). A row
    // that holds only a VAT rate's fields prints when the rate is on the
    // ticket, so the VAT comes rate by rate.
    static QByteArray Copia(double numero, const FormatoTicket &formato, int columnas, const QString &corte,
                            bool duplicado = false);
    // The same for any source: the one reading of a layout the terminal has.
    static QByteArray Copia(const OrigenImpresion &origen, const FormatoTicket &formato, int columnas,
                            const QString &corte, bool duplicado = false);
    // The first line of a duplicate.
    static QString MarcaDuplicado();
    // How every copy on the ticket printer ends, a ticket, an invoice, a
    // count or a closing: the paper fed past the cutter (ten empty lines),
    // the cut sequence after ESC, whole, and one empty line.
    static QByteArray FinDeCopia(const QString &corte);
    // A field of the company record, when the key is a company key of the
    // kind's catalogue.
    static QString CampoEmpresa(ClaseFormato clase, const QString &campo);
    // A header value as printed: numbers as amounts (the company's
    // decimals, the zero before the comma), but for the document's own
    // number, which prints whole.
    static QString ValorCabecera(const QVariant &valor, bool esNumeroDocumento);
    // Whether a key stands in a group of the kind's catalogue.
    static bool EnCatalogo(ClaseFormato clase, const QString &clave, const char *grupo);

    // The value of a catalogue expression key (the date, time, year, month,
    // day) at that moment; empty for anything else.
    static QString ValorExpresion(const QString &clave, const QDateTime &momento);
    // A field of the company record ("A") or of the ticket header ("D").
    static QString LeeCampoTicket(double numero, const QString &campo, const QString &grupo);
    // A detail value as its column takes it, before it is written: a text
    // cut to the column's width, so that it never runs into the next column;
    // a number (units, price, amount) whole, since cut it would print another
    // figure.
    static QVariant CortaDetalle(const QVariant &valor, int ancho);
    // A detail value aligned as the layout asks.
    static QString AlineaDetalle(const QVariant &valor, int ancho, int alineacion);
    static QString AlineaCabecera(const QString &valor, int ancho, int alineacion);
    // The value placed at column `columna` (1 on) over `ancho` characters.
    static QString Coloca(const QString &linea, const QString &valor, int columna, int ancho);
};

} // namespace torvex::pos
