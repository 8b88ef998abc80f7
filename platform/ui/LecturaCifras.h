#pragma once

#include <QChar>
#include <QString>

#include <optional>

namespace torvex::ui {

// The largest figure the suite keeps, either way: the journal's bound (past
// it cents are lost in a double once turned into pesetas). What is typed
// stays below it.
inline constexpr double CifraMaxima = 1e12;

// The most decimals a price or a quantity keeps (one stored with more than
// the company shows, a weight): what their boxes and cells take as typed.
inline constexpr int DecimalesMaximos = 5;

// What a box or a grid cell takes from the keyboard: its kind, with the
// kind's bounds. One reader reads every kind (LeeTecleado), and one message
// refuses what is none of it (AdmiteTecleado).
struct TipoCifra {
    enum class Clase { Importe, Cantidad, Porcentaje, Entero, Fecha, Hora };
    Clase clase = Clase::Importe;
    // At most these decimals (digits past them may only be zeros).
    int decimales = 2;
    // Whether a minus is taken (of any kind: see EsMenos).
    bool signo = false;
    // A whole number's range, both ends in; a percentage's is 0 to 100. An
    // amount or a quantity stays below `hasta` either way (CifraMaxima when 0).
    double desde = 0;
    double hasta = 0;
    // A date of day and month alone, as any year may have.
    bool diaYMes = false;

    bool operator==(const TipoCifra &) const = default;
};

// Money: below CifraMaxima, either way when `signo`.
TipoCifra Importe(int decimales = 2, bool signo = false);
// Units, weights, measures: below CifraMaxima, either way when `signo`.
TipoCifra Cantidad(int decimales = 2, bool signo = false);
// A rate or a discount: from 0 to 100, or to `hasta` (a margin).
TipoCifra Porcentaje(int decimales = 2, double hasta = 100);
// A whole number from `desde` to `hasta` (days, months, copies, a period).
TipoCifra Entero(double desde, double hasta);
// A payment's terms: its instalments and days (0 to 999), and a day of the
// month it falls on (0 to 31, 0 for none).
TipoCifra DiasOPlazos();
TipoCifra DiaDelMes();
// A day that exists ("dd/mm/yyyy"), or with `diaYMes` a day and a month.
TipoCifra Fecha(bool diaYMes = false);
// An hour and its minutes ("09:30").
TipoCifra Hora();

// The decimals a number mask shows ("#,##0.00" two, "#,##0" none): those a
// figure shown with it is typed with.
int DecimalesDeMascara(const QString &mascara);

// A minus of any kind: the hyphen-minus, the minus sign, a dash, as some
// keyboards and pasted text give it.
bool EsMenos(QChar c);

// The character a key types into a figure of `tipo`: the thousands
// separator's key (the keypad's point on a comma-decimal system) types the
// decimal separator into an amount, a quantity or a percentage; any other
// key types what it types.
QString TeclaDeCifra(const QString &tecla, const TipoCifra &tipo);

// What was typed, read as `tipo` reads it: the session's decimal separator,
// thousands grouped by threes before it or not at all, a sign in front where
// the kind takes one, a trailing "%" on a percentage or "€" on an amount. An
// empty text is nothing and no fault. Anything else that is no figure of the
// kind ("1e5", "0x10", "5-", other scripts' digits, a tab or a control
// character, more decimals than the kind's, out of its bounds as it is kept
// to the cent) gives nothing and, in `motivo`, why, naming what was typed.
std::optional<double> LeeTecleado(const QString &tecleado, const TipoCifra &tipo, QString *motivo = nullptr);

// Whether what was typed is a figure of its kind or nothing; else the user
// is told why in the one message of the kind, and the caller keeps the
// typing and the focus where it was typed.
bool AdmiteTecleado(const QString &tecleado, const TipoCifra &tipo);

// The kind said in words, as the refusal says it ("un porcentaje de 0 a
// 100, con 2 decimales como mucho").
QString DescribeTipo(const TipoCifra &tipo);

} // namespace torvex::ui
