/*
 * Works out sums one key at a time, as a small state machine over the display text. Digits edit
 * that text; an operator key files it as first or second operand and, once there are two, applies
 * the operator pressed before. So 7 + 3 = adds when "=" arrives, and "=" then waits as the pending
 * operator. ultima_ tells a key whether to go on with the number shown or start a new one.
 */
#include "tools/calculadoras/Calculadora.h"

#include "tools/calculadoras/LetraNif.h"

#include <cmath>
#include <optional>

namespace torvex::tools {

Calculadora::Calculadora() : pantalla_(QStringLiteral("0.")), primero_(0.0), segundo_(0.0)
{
    carga();
}

void Calculadora::carga()
{
    decimal_ = false;
    operandos_ = 0;
    ultima_ = QStringLiteral("NONE");
    pendiente_ = QStringLiteral(" ");
}

QString Calculadora::muestra(const Operando &o)
{
    if (const QString *t = std::get_if<QString>(&o))
        return *t;
    QString s = QString::number(std::get<double>(o), 'g', 15);
    s.replace(QLatin1Char('e'), QLatin1Char('E'));
    return s;
}

// Strict reading: the whole text must be a number, or nothing comes back. The closing point goes
// first, so "5." is read as 5.
std::optional<double> Calculadora::valor(const Operando &o)
{
    if (const double *d = std::get_if<double>(&o))
        return *d;
    // A display text always uses the point; "-" alone or "." is no number.
    QString t = std::get<QString>(o).trimmed();
    if (t.endsWith(QLatin1Char('.')))
        t.chop(1);
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || t.isEmpty())
        return std::nullopt;
    return v;
}

// Lenient reading, used for addition: a text that starts with no number counts as 0 instead of
// cancelling the sum.
double Calculadora::valorInicial(const Operando &o)
{
    if (const double *d = std::get_if<double>(&o))
        return *d;
    return NumeroInicial(std::get<QString>(o));
}

void Calculadora::Cifra(int d)
{
    divisionPorCero_ = false;
    if (ultima_ != QLatin1String("NUMS")) {
        pantalla_ = QStringLiteral(".");
        decimal_ = false;
    }
    const QString cifra = QString::number(d);
    if (decimal_) {
        pantalla_ += cifra;
    } else {
        // The point is already in the display, so whole digits go in before it: "1." and 2 give
        // "12.". After the point key they are appended, as in "12.5".
        const qsizetype punto = pantalla_.indexOf(QLatin1Char('.'));
        pantalla_ = punto < 0 ? pantalla_ + cifra : pantalla_.left(punto) + cifra + pantalla_.mid(punto);
    }
    // Tested before ultima_ changes below, so the sign is put before the first digit and not
    // again.
    if (ultima_ == QLatin1String("NEG"))
        pantalla_.prepend(QLatin1Char('-'));
    ultima_ = QStringLiteral("NUMS");
}

void Calculadora::PuntoDecimal()
{
    divisionPorCero_ = false;
    if (ultima_ == QLatin1String("NEG"))
        pantalla_ = QStringLiteral("-0.");
    else if (ultima_ != QLatin1String("NUMS"))
        pantalla_ = QStringLiteral("0.");
    decimal_ = true;
    ultima_ = QStringLiteral("NUMS");
}

void Calculadora::Operador(QChar c)
{
    divisionPorCero_ = false;
    const QString copia = pantalla_;
    // A number is counted when an operator follows its digits, so a second operator in a row does
    // not count it twice.
    if (ultima_ == QLatin1String("NUMS"))
        ++operandos_;
    if (operandos_ == 0) {
        if (c == QLatin1Char('-') && ultima_ != QLatin1String("NEG")) {
            pantalla_.prepend(QLatin1Char('-'));
            ultima_ = QStringLiteral("NEG");
        }
    } else if (operandos_ == 1) {
        primero_ = pantalla_;
        // A minus right after another operator is the sign of the next number and leaves the
        // pending operator alone: 6 * - 2 = gives -12.
        if (pendiente_ != QLatin1String("=") && ultima_ != QLatin1String("NUMS") && c == QLatin1Char('-')) {
            pantalla_ = QStringLiteral("-");
            ultima_ = QStringLiteral("NEG");
        }
    } else if (operandos_ == 2) {
        segundo_ = copia;
        const auto a = valor(primero_);
        const auto b = valor(segundo_);
        // A side that cannot be read as a number leaves the first as it was.
        if (pendiente_ == QLatin1String("+")) {
            primero_ = valorInicial(primero_) + valorInicial(segundo_);
        } else if (pendiente_ == QLatin1String("-")) {
            if (a && b)
                primero_ = *a - *b;
        } else if (pendiente_ == QLatin1String("*") || pendiente_ == QLatin1String("%")) {
            if (a && b)
                primero_ = *a * *b;
        } else if (pendiente_ == QLatin1String("/")) {
            // The first operand stays as it was, so 8 / 0 = shows the 8 again with the flag set.
            if (b && *b == 0)
                divisionPorCero_ = true;
            else if (a && b)
                primero_ = *a / *b;
        } else if (pendiente_ == QLatin1String("=")) {
            primero_ = segundo_;
        }
        pantalla_ = muestra(primero_);
        operandos_ = 1;
    }
    if (ultima_ != QLatin1String("NEG")) {
        ultima_ = QStringLiteral("OPS");
        pendiente_ = QString(c);
    }
}

// Counts the operand here, since Operador counts only after "NUMS", and puts "%" in place of the
// pending operator, which then multiplies: 200 + 10 % = shows 0.1, then 20.
void Calculadora::Porcentaje()
{
    divisionPorCero_ = false;
    if (const auto v = valor(pantalla_))
        pantalla_ = muestra(*v / 100);
    ultima_ = QStringLiteral("Ops");
    pendiente_ = QStringLiteral("%");
    ++operandos_;
    decimal_ = true;
}

void Calculadora::Borra()
{
    divisionPorCero_ = false;
    pantalla_ = QStringLiteral("0.");
    primero_ = 0.0;
    segundo_ = 0.0;
    carga();
}

// Keeps the first operand, the count and the pending operator: 7 + 3 CE 4 = gives 11.
void Calculadora::BorraEntrada()
{
    divisionPorCero_ = false;
    pantalla_ = QStringLiteral("0.");
    decimal_ = false;
    ultima_ = QStringLiteral("CE");
}

} // namespace torvex::tools
