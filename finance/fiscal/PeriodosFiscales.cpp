/*
 * Turns a quarter or month and a four-character year into the first and last day of that period.
 */
#include "finance/fiscal/PeriodosFiscales.h"

namespace torvex::finance {

std::optional<FechasPeriodo> FechasDePeriodo(const QString &periodo, const QString &anyo)
{
    bool ok = false;
    const int a = anyo.trimmed().toInt(&ok);
    if (!ok || anyo.trimmed().size() != 4)
        return std::nullopt;
    const QString p = periodo.trimmed();
    int primero = 0, ultimo = 0;
    if (p.size() == 2 && p[1] == u'T' && p[0] >= u'1' && p[0] <= u'4') {
        // "3T" gives 2 * 3 + 1 = 7 as the first month and 9 as the last.
        primero = (p[0].unicode() - u'1') * 3 + 1;
        ultimo = primero + 2;
    } else {
        const int m = p.toInt(&ok);
        // Comparing with the number written back refuses forms such as "03" or "+3".
        if (!ok || m < 1 || m > 12 || p != QString::number(m))
            return std::nullopt;
        primero = ultimo = m;
    }
    const QDate desde(a, primero, 1);
    const QDate hasta(a, ultimo, QDate(a, ultimo, 1).daysInMonth());
    return FechasPeriodo{desde, hasta};
}

} // namespace torvex::finance
