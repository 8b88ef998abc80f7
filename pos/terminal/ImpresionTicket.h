#pragma once

#include "pos/formatos/FormatoTicket.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

namespace torvex::pos {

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
    static bool ImprimeTicket(double numero, const QString &formato, int copias);

    // One copy's bytes, for a printer of `columnas` characters per line and
    // its paper-cut sequence.
    static QByteArray Copia(double numero, const FormatoTicket &formato, int columnas, const QString &corte);

    // The value of a catalogue expression key (the date, time, year, month,
    // day); empty for anything else.
    static QString ValorExpresion(const QString &clave);
    // A field of the company record ("A") or of the ticket header ("D").
    static QString LeeCampoTicket(double numero, const QString &campo, const QString &grupo);
    // A detail value aligned as the layout asks.
    static QString AlineaDetalle(const QVariant &valor, int ancho, int alineacion);
    static QString AlineaCabecera(const QString &valor, int ancho, int alineacion);
    // The value placed at column `columna` (1 on) over `ancho` characters.
    static QString Coloca(const QString &linea, const QString &valor, int columna, int ancho);
};

} // namespace torvex::pos
