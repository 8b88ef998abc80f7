/*
 * Checks that a reference can be printed in a barcode symbology and completes GS1 codes with their
 * check digit. ValidaCodigoBarras sends the symbology number to a character test or to a helper
 * that also tests length and check digit; gs1 and upcE both rely on DigitoControlGs1.
 * CodigoBarrasCompleto uses gs1 to bring the short and full spellings of a code together. The
 * texts of EntradasSimbologias carry the numbers that articles keep, so they have to agree with
 * the enum Simbologia.
 */
#include "data/maestros/Simbologias.h"

#include <QRegularExpression>

namespace torvex::data {

namespace {

// Compares with '0' to '9' because QChar::isDigit also accepts the digits of other scripts. Empty
// text is refused, so the callers need no test of their own for it.
bool soloDigitos(const QString &t)
{
    if (t.isEmpty())
        return false;
    for (QChar c : t) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

bool ascii(const QString &t, ushort desde, ushort hasta)
{
    if (t.isEmpty())
        return false;
    for (QChar c : t) {
        if (c.unicode() < desde || c.unicode() > hasta)
            return false;
    }
    return true;
}

// Case counts: with Code39Caracteres, "AB-1" passes and "ab-1" does not.
bool conjunto(const QString &t, const QString &permitidos)
{
    if (t.isEmpty())
        return false;
    for (QChar c : t) {
        if (!permitidos.contains(c))
            return false;
    }
    return true;
}

const QString Code39Caracteres = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ -.$/+%");

// GS1 codes of n digits: the reference may leave the last (check) digit out.
ValidacionBarras gs1(const QString &r, int n)
{
    if (!soloDigitos(r) || (r.size() != n - 1 && r.size() != n))
        return {};
    // Taking n - 1 digits leaves out a check digit already typed, so both spellings give the same
    // result: for n = 13, "123456789012" and "1234567890128" both give "8".
    const QString digito = DigitoControlGs1(r.left(n - 1));
    if (r.size() == n && r.right(1) != digito)
        return {};
    return {true, digito};
}

// UPC-E carries a UPC-A code with its zeros taken out; the check digit is
// that UPC-A code's.
QString upcADeUpcE(const QString &sistema, const QString &d)
{
    // Needs exactly six digits in d. The last one tells where the zeros go, and each branch builds
    // ten digits: "123456" gives "12345" + "0000" + "6", so with system "0" the result is
    // "01234500006".
    const QChar ultimo = d[5];
    QString cuerpo;
    if (ultimo == u'0' || ultimo == u'1' || ultimo == u'2')
        cuerpo = d.left(2) + ultimo + QStringLiteral("0000") + d.mid(2, 3);
    else if (ultimo == u'3')
        cuerpo = d.left(3) + QStringLiteral("00000") + d.mid(3, 2);
    else if (ultimo == u'4')
        cuerpo = d.left(4) + QStringLiteral("00000") + d.mid(4, 1);
    else
        cuerpo = d.left(5) + QStringLiteral("0000") + ultimo;
    return sistema + cuerpo;
}

ValidacionBarras upcE(const QString &r)
{
    // Seven digits are the number system and six data digits; eight add the check digit.
    if (!soloDigitos(r) || r.size() < 6 || r.size() > 8)
        return {};
    // Six digits alone take number system 0.
    const QString sistema = r.size() == 6 ? QStringLiteral("0") : r.left(1);
    if (sistema != u'0' && sistema != u'1')
        return {};
    const QString datos = r.size() == 6 ? r : r.mid(1, 6);
    const QString digito = DigitoControlGs1(upcADeUpcE(sistema, datos));
    if (r.size() == 8 && r.right(1) != digito)
        return {};
    return {true, digito};
}

// The digits are added without weights: "12345" adds up to 15 and gives "5". The accepted lengths
// are those without the check digit.
ValidacionBarras postNet(const QString &r)
{
    if (!soloDigitos(r) || (r.size() != 5 && r.size() != 9 && r.size() != 11))
        return {};
    int suma = 0;
    for (QChar c : r)
        suma += c.digitValue();
    return {true, QString::number((10 - suma % 10) % 10)};
}

ValidacionBarras codaBar(const QString &r)
{
    // The two letters are compared only by presence, not by value: "A123B" passes, "A123" does
    // not.
    static const QRegularExpression forma(QStringLiteral("^([A-D]?)[0-9\\-$:/.+]+([A-D]?)$"));
    const auto m = forma.match(r);
    // Start and stop characters go together or not at all.
    return {m.hasMatch() && m.captured(1).isEmpty() == m.captured(2).isEmpty(), QString()};
}

} // namespace

const QStringList &EntradasSimbologias()
{
    // An entry's position is one more than its number, because "(Ninguna)" comes first: "10 - EAN
    // 13" is at position 11.
    static const QStringList e{QStringLiteral("(Ninguna)"),
                               QStringLiteral("0 - Code 11"),
                               QStringLiteral("1 - CodaBar"),
                               QStringLiteral("2 - MSI"),
                               QStringLiteral("3 - Code 39"),
                               QStringLiteral("4 - Extended Code 39"),
                               QStringLiteral("5 - Code 93"),
                               QStringLiteral("6 - Code 128(A,B,C)"),
                               QStringLiteral("7 - EAN 128"),
                               QStringLiteral("8 - UPCA"),
                               QStringLiteral("9 - UPCE"),
                               QStringLiteral("10 - EAN 13"),
                               QStringLiteral("11 - EAN 8"),
                               QStringLiteral("12 - JAN 13"),
                               QStringLiteral("13 - JAN 8"),
                               QStringLiteral("14 - HIBC (using Code 39)"),
                               QStringLiteral("15 - HIBC (using Code 128)"),
                               QStringLiteral("16 - HIBC (using EAN 128)"),
                               QStringLiteral("17 - HIBC (using Interleaved 2 of 5)"),
                               QStringLiteral("18 - Interleaved 2 of 5"),
                               QStringLiteral("19 - PostNet"),
                               QStringLiteral("20 - SCC14 (using EAN128)"),
                               QStringLiteral("21 - SCC14(using Interleaved 2 of 5)")};
    return e;
}

QString CodigoSimbologia(const QString &entrada)
{
    const qsizetype guion = entrada.indexOf(u'-');
    if (guion < 2)
        return QString();
    return entrada.left(guion - 1);
}

int IndiceSimbologia(const QString &codigo)
{
    const QStringList &e = EntradasSimbologias();
    for (int i = 0; i < e.size(); ++i) {
        if (CodigoSimbologia(e[i]) == codigo)
            return i;
    }
    return -1;
}

QString DigitoControlGs1(const QString &digitos)
{
    if (!soloDigitos(digitos))
        return QString();
    int suma = 0;
    bool triple = true;
    // The last digit given takes the weight 3, so the text has to come without its check digit.
    // Starting from the right lets one loop serve every code length.
    for (qsizetype i = digitos.size() - 1; i >= 0; --i) {
        suma += digitos[i].digitValue() * (triple ? 3 : 1);
        triple = !triple;
    }
    // The outer modulo turns 10 into 0 when the sum ends in 0.
    return QString::number((10 - suma % 10) % 10);
}

ValidacionBarras ValidaCodigoBarras(int simbologia, const QString &r)
{
    switch (simbologia) {
    case Code11:
        return {conjunto(r, QStringLiteral("0123456789-")), QString()};
    case CodaBar:
        return codaBar(r);
    case Msi:
    case HibcItf:
    case Itf:
        return {soloDigitos(r), QString()};
    case Code39:
    case HibcCode39:
    case HibcCode128:
    case HibcEan128:
        return {conjunto(r, Code39Caracteres), QString()};
    case Code39Extendido:
    case Code93:
    case Code128:
        return {ascii(r, 0, 127), QString()};
    case Ean128:
        // Control characters and code 127 are refused here, unlike in the group above.
        return {ascii(r, 32, 126), QString()};
    case UpcA:
        return gs1(r, 12);
    case UpcE:
        return upcE(r);
    case Ean13:
    case Jan13:
        return gs1(r, 13);
    case Ean8:
    case Jan8:
        return gs1(r, 8);
    case PostNet:
        return postNet(r);
    case Scc14Ean128:
    case Scc14Itf:
        return gs1(r, 14);
    default:
        return {};
    }
}

// Blanks at the ends are dropped before the check, which ValidaCodigoBarras does not do. A UPC-E
// reference, or one that gs1 refuses, comes back trimmed but not completed.
QString CodigoBarrasCompleto(int simbologia, const QString &referencia)
{
    const QString r = referencia.trimmed();
    int n = 0;
    switch (simbologia) {
    case UpcA:
        n = 12;
        break;
    case Ean13:
    case Jan13:
        n = 13;
        break;
    case Ean8:
    case Jan8:
        n = 8;
        break;
    case Scc14Ean128:
    case Scc14Itf:
        n = 14;
        break;
    default:
        return r;
    }
    const ValidacionBarras v = gs1(r, n);
    return v.valido && r.size() == n - 1 ? r + v.digitoControl : r;
}

} // namespace torvex::data
