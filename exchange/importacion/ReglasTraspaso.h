#pragma once

#include <QDate>
#include <QSet>
#include <QString>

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
// with "." as the decimal point, up to the first other character; 0 when
// the text starts with no number.
double NumeroDeValor(const QString &texto);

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
