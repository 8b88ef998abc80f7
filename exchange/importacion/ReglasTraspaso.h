#pragma once

#include "data/contabilidad/GrabacionApuntes.h"

#include <QDate>
#include <QSet>
#include <QString>
#include <QVariant>

#include <optional>
#include <utility>

namespace torvex::exchange {

// The rules the imports share, each a pure function of its inputs.

// A phone text (trimmed by the caller) as one or two numbers of digits:
// 7 digits get the "96" prefix, 9 stand as they are, more than 9 are two
// numbers of half the digits each (halves rounded to even). Any other count
// gives the text as typed, or only its digits when `cortosADigitos`.
std::pair<QString, QString> NormalizaTelefono(const QString &texto, bool cortosADigitos);

// The number at the start of a source value: blanks ignored, a sign, digits
// with "." as the decimal point and an exponent, up to the first other
// character; 0 when the text starts with no number, or with one no double
// holds.
double NumeroDeValor(const QString &texto);

// The leading number of a source text (NumeroDeValor) as an int, its
// fraction dropped; -1 past a thousand either way, beyond any code or month
// the imports take from a number.
int EnteroDeValor(const QString &texto);

// How a value of the source is to be stored as it is:
// - Numero: any finite number;
// - Importe: money, within ImporteMaximoTraspaso either way;
// - Cantidad: units that money is worked out from, within the same bound;
// - Documento: a document number, a whole number from 1 to NumeroMaximoDocumento;
// - Linea: a line number, a whole number from 0 to NumeroMaximoDocumento;
// - Mes: a month, a whole number from 1 to 12.
enum class Cifra { Numero, Importe, Cantidad, Documento, Linea, Mes, Periodo };

// The journal's limit, either way: what an import stores is posted (its
// invoices and expenses) or billed (its contract lines).
inline constexpr double ImporteMaximoTraspaso = data::ImporteMaximoApunte;
// Fifteen digits: a double still tells each number from the next, and the
// windows write it as digits.
inline constexpr double NumeroMaximoDocumento = 999999999999999.0;

// A value of the source as `como` stores it: a number the source holds as
// one, or a text that is a number and nothing else (blanks around it; a
// sign, "." as the decimal point, an exponent; only digits for a document
// or line number, a month or a period of months). Null and a blank text are 0,
// but never a document number, a month nor a period. Nothing when it cannot be stored as it is,
// and then `motivo` says why, naming the field by `campo` and showing what
// was read.
std::optional<double> LeeCifra(const QVariant &valor, Cifra como, const QString &campo, QString *motivo = nullptr);

// Why a number read (nothing: none could be) cannot be stored as `como`
// stores it; empty when it can.
QString FalloDeCifra(std::optional<double> leida, Cifra como);

// A party's ledger account: the prefix, zeros and the number without
// leading zeros, `digitos` digits in all; nothing when the number leaves no
// room.
std::optional<double> CuentaDeParte(const QString &prefijo, qint64 numero, int digitos);

// "C\Mayor, 5" from the street-type abbreviation, the street (first 25
// characters) and the number.
QString DireccionTraspaso(const QString &sigla, const QString &calle, const QString &numero);

// The due date of a maintenance contract from its contract date: dd/mm/yy
// takes the century 20 below 50 and 19 otherwise, a four-digit year stands
// as it is, the empty mask "__/__/__" gives "__/__/20__", an empty date
// gives the empty text.
QString VencimientoDeContrato(const QString &fecha);

// A "dd/mm/yyyy" text as a date; invalid when it is none.
QDate FechaDeTexto(const QString &texto);
QString TextoDeFecha(const QDate &fecha);

// The code a run gives a new party: the proposed code when it is free,
// else the next code above the highest numeric one in use.
class CodigosLibres {
public:
    void Usado(const QString &codigo);
    bool Libre(const QString &codigo) const;
    QString Propone(const QString &propuesto);

private:
    QSet<QString> usados_;
    qint64 mayor_ = 0;
};

} // namespace torvex::exchange
