/*
 * Turns the phones, numbers, dates, addresses and codes of a foreign source into the form in which
 * they are stored. Both ways of reading a number rest on finDeNumero: NumeroDeValor takes the
 * number a text starts with, while LeeCifra accepts a text only when the number fills it, and
 * leaves the ranges to FalloDeCifra. The functions hold no state; CodigosLibres does, and has to
 * hear of the codes in use through Usado before Propone is asked for one.
 */
#include "exchange/importacion/ReglasTraspaso.h"

#include "platform/core/Redondeo.h"

#include <algorithm>
#include <cmath>

namespace torvex::exchange {

std::pair<QString, QString> NormalizaTelefono(const QString &texto, bool cortosADigitos)
{
    QString digitos;
    // Only the digits 0 to 9 count, so "96 123-45-67" has nine and comes out as "961234567".
    for (QChar c : texto)
        if (c >= u'0' && c <= u'9')
            digitos += c;
    const qsizetype n = digitos.size();
    if (n == 7)
        return {QStringLiteral("96") + digitos, QString()};
    if (n == 9)
        return {digitos, QString()};
    if (n > 9) {
        // Halves to the even neighbour: 11 gives 6, 13 gives 6, 15 gives 8.
        const qsizetype h = qsizetype(std::nearbyint(double(n) / 2.0));
        return {digitos.left(h), digitos.mid(h, h)};
    }
    return {cortosADigitos ? digitos : texto, QString()};
}

namespace {

bool cifra(QChar c) { return c >= u'0' && c <= u'9'; }

// Where the number that starts at `i` ends: a sign, digits, a point and
// digits, an exponent with digits; `i` itself when there is none.
qsizetype finDeNumero(const QString &t, qsizetype i)
{
    const qsizetype inicio = i;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+'))
        ++i;
    qsizetype digitos = 0;
    for (; i < t.size() && cifra(t[i]); ++i)
        ++digitos;
    if (i < t.size() && t[i] == u'.')
        for (++i; i < t.size() && cifra(t[i]); ++i)
            ++digitos;
    // A lone sign or point is no number: the start is returned, which callers read as nothing
    // found.
    if (digitos == 0)
        return inicio;
    // An "e" without digits after it is no part of the number.
    if (i < t.size() && (t[i] == u'e' || t[i] == u'E')) {
        qsizetype j = i + 1;
        if (j < t.size() && (t[j] == u'-' || t[j] == u'+'))
            ++j;
        if (j < t.size() && cifra(t[j])) {
            while (j < t.size() && cifra(t[j]))
                ++j;
            i = j;
        }
    }
    return i;
}

QString textoLeido(const QVariant &v) { return v.isNull() ? QString() : v.toString(); }

} // namespace

double NumeroDeValor(const QString &texto)
{
    // Blanks go first, those inside the text too: "1 250.5 kg" becomes "1250.5kg" and gives
    // 1250.5.
    QString t;
    for (QChar c : texto)
        if (!c.isSpace())
            t += c;
    const qsizetype fin = finDeNumero(t, 0);
    if (fin == 0)
        return 0;
    bool ok = false;
    const double v = t.left(fin).toDouble(&ok);
    // A text such as "1e999" has the form of a number but no finite double, and gives 0.
    return ok && std::isfinite(v) ? v : 0;
}

int EnteroDeValor(const QString &texto)
{
    const double n = NumeroDeValor(texto);
    // The range is tested before the cast, since converting a double that no int can hold is
    // undefined. "12.9" gives 12 and "1000" gives -1.
    return std::fabs(n) < 1000 ? int(n) : -1;
}

std::optional<double> LeeCifra(const QVariant &valor, Cifra como, const QString &campo, QString *motivo)
{
    std::optional<double> v;
    if (TipoNumerico(valor.typeId())) {
        v = valor.toDouble();
    } else {
        const QString t = textoLeido(valor).trimmed();
        const bool digitos =
            como == Cifra::Documento || como == Cifra::Linea || como == Cifra::Mes || como == Cifra::Periodo;
        if (t.isEmpty()) {
            // For a document, a month or a period v stays empty, and FalloDeCifra turns that into
            // the reason for refusing it.
            if (como != Cifra::Documento && como != Cifra::Mes && como != Cifra::Periodo)
                v = 0.0;
        } else if (digitos
                       ? std::all_of(t.begin(), t.end(), [](QChar c) { return c >= u'0' && c <= u'9'; })
                       : finDeNumero(t, 0) == t.size()) {
            // A number written as a text is its digits: "1.000", "10.0" or
            // "1e3" is no document's number as the source wrote it.
            bool ok = false;
            v = t.toDouble(&ok);
            if (!ok)
                v.reset();
        }
    }
    const QString fallo = FalloDeCifra(v, como);
    if (motivo)
        *motivo = fallo.isEmpty() ? QString() : QStringLiteral("%1 «%2» %3").arg(campo, textoLeido(valor), fallo);
    return fallo.isEmpty() ? v : std::nullopt;
}

QString FalloDeCifra(std::optional<double> v, Cifra como)
{
    // An infinity or a NaN is treated as no number at all, so the comparisons below see only
    // finite values.
    if (v && !std::isfinite(*v))
        v.reset();
    // False when there is no value. The cases that go on to compare *v with 12 do so only after
    // this test has passed, so the optional is never read empty.
    const auto entero = [&](double desde) {
        return v && *v >= desde && *v <= NumeroMaximoDocumento && *v == std::floor(*v);
    };
    switch (como) {
    case Cifra::Documento:
        if (!entero(1))
            return QStringLiteral("no es un número de documento (un entero de 1 a 999.999.999.999.999)");
        break;
    case Cifra::Linea:
        if (!entero(0))
            return QStringLiteral("no es un número de línea (un entero de 0 a 999.999.999.999.999)");
        break;
    case Cifra::Mes:
        if (!entero(1) || *v > 12)
            return QStringLiteral("no es un mes (un entero de 1 a 12)");
        break;
    // Periodic invoicing moves a line's due date on by it: 0 would never move it.
    case Cifra::Periodo:
        if (!entero(1) || *v > 12)
            return QStringLiteral("no es un periodo (un entero de 1 a 12 meses)");
        break;
    case Cifra::Importe:
    case Cifra::Cantidad:
        // The bound itself is accepted; only what passes it is refused. A missing value skips this
        // test and is caught by the case below.
        if (v && std::fabs(*v) > ImporteMaximoTraspaso)
            return como == Cifra::Importe
                       ? QStringLiteral("pasa del mayor importe que se guarda (1.000.000.000.000, en más o en menos)")
                       : QStringLiteral("pasa de la mayor cantidad que se guarda (1.000.000.000.000, en más o en menos)");
        [[fallthrough]];
    case Cifra::Numero:
        if (!v)
            return QStringLiteral("no es un número");
        break;
    }
    return QString();
}

std::optional<double> CuentaDeParte(const QString &prefijo, qint64 numero, int digitos)
{
    const QString d = QString::number(numero);
    // With prefix "430", number 25 and 9 digits there is room for 9 - 3 - 2 = 4 zeros, which gives
    // 430000025. Below zero the number does not fit, and cutting it would give another party's
    // account.
    const qsizetype ceros = digitos - prefijo.size() - d.size();
    if (ceros < 0 || numero < 0)
        return std::nullopt;
    return (prefijo + QString(ceros, u'0') + d).toDouble();
}

QString DireccionTraspaso(const QString &sigla, const QString &calle, const QString &numero)
{
    QString a;
    if (!sigla.trimmed().isEmpty())
        a = sigla.trimmed() + QLatin1Char('\\');
    // The street is trimmed before it is cut, so leading blanks do not use up any of its 25
    // characters.
    a += calle.trimmed().left(25);
    if (!numero.trimmed().isEmpty())
        a += QStringLiteral(", ") + numero.trimmed();
    return a;
}

QString VencimientoDeContrato(const QString &fecha)
{
    const QString f = fecha.trimmed();
    if (f.isEmpty())
        return QString();
    // A four-digit year is taken as it stands.
    if (f.size() == 10 && FechaDeTexto(f).isValid())
        return f;
    // The year is taken by position, after "dd/mm/": "15/03/98" gives "15/03/1998" and "15/03/07"
    // gives "15/03/2007".
    const QString ano = f.mid(6, 2);
    const QString siglo = NumeroDeValor(ano) < 50 ? QStringLiteral("20") : QStringLiteral("19");
    return f.left(6) + siglo + ano;
}

QDate FechaDeTexto(const QString &texto)
{
    const QString t = texto.trimmed();
    // The length is tested first, since the two index reads need it. Day and month must have two
    // digits each; a date that does not exist, such as 31/02, is left to fromString, which gives
    // an invalid one.
    if (t.size() != 10 || t[2] != u'/' || t[5] != u'/')
        return QDate();
    return QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
}

QString TextoDeFecha(const QDate &fecha) { return fecha.toString(QStringLiteral("dd/MM/yyyy")); }

void CodigosLibres::Usado(const QString &codigo)
{
    const QString c = codigo.trimmed();
    // Kept trimmed and in upper case, as Libre looks it up, so "ab1" and "AB1 " are one code. A
    // code that is not a whole number is remembered here but does not move mayor_.
    usados_.insert(c.toUpper());
    bool ok = false;
    const qint64 n = c.toLongLong(&ok);
    if (ok && n > mayor_)
        mayor_ = n;
}

bool CodigosLibres::Libre(const QString &codigo) const { return !usados_.contains(codigo.trimmed().toUpper()); }

QString CodigosLibres::Propone(const QString &propuesto)
{
    QString c = propuesto.trimmed();
    // No numeric code told to Usado is above mayor_, so the next one needs no check. With 41 as
    // the highest, a proposal that is taken gives "0000000042".
    if (c.isEmpty() || !Libre(c))
        c = QString::number(mayor_ + 1).rightJustified(10, u'0');
    // Marked at once, so a second call in the same run cannot give the same code again.
    Usado(c);
    return c;
}

} // namespace torvex::exchange
