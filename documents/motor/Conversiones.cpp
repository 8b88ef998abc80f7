/*
 * Turns the texts of cells, boxes and stored fields into numbers and back. NumeroRegional goes by
 * the session's separators and NumeroInicial takes the leading figure with a point; NumeroDeCampo
 * tries them in that order, while CifraDeTexto works out the separators from the text itself.
 * Writing goes through TextoNumero, whose decimal separator is the session's, so a text kept by
 * one session may be read under another.
 */
#include "documents/motor/Conversiones.h"

#include "platform/core/Redondeo.h"
#include "platform/core/Sesion.h"
#include "platform/ui/Formats.h"
#include "platform/ui/LecturaCifras.h"
#include "session/inicio/EstadoSesion.h"

#include <QDate>
#include <QDateTime>

#include <charconv>
#include <string>
#include <cmath>

namespace torvex::documents {

double Numero(const QString &texto)
{
    return NumeroRegional(texto).value_or(0.0);
}

std::optional<double> NumeroRegional(const QString &texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    return ui::LeeNumero(t);
}

double NumeroInicial(const QString &texto)
{
    // Blanks anywhere are skipped; the number ends at the first character
    // that cannot continue it.
    // Gathered into a buffer of its own: most texts are short, and a long
    // one is read the same way in a string.
    char corto[64];
    std::string largo;
    char *s = corto;
    qsizetype n = 0, capacidad = sizeof corto;
    bool punto = false;
    // Past 64 characters the text moves from corto to largo, which then doubles each time it
    // fills. The pointer s is taken again after the resize, since that may move the string's
    // buffer.
    const auto pon = [&](char c) {
        if (n == capacidad) {
            largo.assign(s, size_t(n));
            largo.resize(size_t(n) * 2);
            s = largo.data();
            capacidad = qsizetype(largo.size());
        }
        s[n++] = c;
    };
    for (const QChar c : texto) {
        const char16_t u = c.unicode();
        if (u == u' ' || u == u'\t')
            continue;
        if (u >= u'0' && u <= u'9')
            pon(char(u));
        else if ((u == u'-' || u == u'+') && n == 0)
            pon(char(u));
        else if (u == u'.' && !punto) {
            // A second point ends the number, as a comma or a later sign does: "1.234.567" gives
            // 1.234 and "12-3" gives 12.
            punto = true;
            pon('.');
        } else
            break;
    }
    const char *inicio = s, *fin = s + n;
    // A plus sign is read as none; a second sign is no number.
    if (inicio != fin && *inicio == '+')
        ++inicio;
    if (inicio == fin || *inicio == '+')
        return 0.0;
    double v = 0;
    const auto [hasta, error] = std::from_chars(inicio, fin, v, std::chars_format::fixed);
    // A lone "-" or "." and a figure too large for a double make from_chars fail, and give 0.
    return error == std::errc() && hasta == fin && std::isfinite(v) ? v : 0.0;
}

double NumeroDeCampo(const QVariant &valor)
{
    if (valor.isNull() || !valor.isValid())
        return 0;
    if (valor.typeId() == QMetaType::QString) {
        const QString t = valor.toString();
        if (const auto n = NumeroRegional(t))
            return *n;
        return NumeroInicial(t);
    }
    bool ok = false;
    const double v = valor.toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0.0;
}

QString TextoNumero(double valor)
{
    if (!std::isfinite(valor))
        return QStringLiteral("0");
    if (valor == 0)
        return QStringLiteral("0"); // nor "-0"; the commonest figure of all
    // A whole number (line numbers, units, codes) is its digits.
    if (std::fabs(valor) < 1e15 && valor == std::trunc(valor)) {
        // Filled from the end: at most 15 digits and a sign fit. Zero has already returned, so the
        // loop writes at least one digit.
        char texto[20];
        char *p = texto + sizeof texto;
        for (unsigned long long n = static_cast<unsigned long long>(std::fabs(valor)); n != 0; n /= 10)
            *--p = char('0' + n % 10);
        if (valor < 0)
            *--p = '-';
        return QString::fromLatin1(p, texto + sizeof texto - p);
    }
    const QString decimal = sesion().DecimalDelSistema.isEmpty() ? QStringLiteral(".") : sesion().DecimalDelSistema;
    // Most amounts have few digits: their shortest exact text is then the one
    // of 15 significant digits, found without the general formatting.
    if (const double a = std::fabs(valor); a >= 1e-4 && a < 1e15) {
        char texto[48];
        const auto [fin, error] = std::to_chars(texto, texto + sizeof texto, valor, std::chars_format::fixed);
        if (error == std::errc()) {
            // Digits count from the first that is not zero, so 0.05 has one. The sum 0.1 + 0.2 has
            // 17 and goes on to the general formatting, which gives 0.3.
            int cifras = 0;
            bool empieza = false;
            for (const char *c = texto; c != fin; ++c)
                if (*c >= '0' && *c <= '9') {
                    empieza = empieza || *c != '0';
                    cifras += empieza ? 1 : 0;
                }
            if (cifras <= 15)
                return QString::fromLatin1(texto, fin - texto).replace(u'.', decimal);
        }
    }
    // The exponent form appears below 10^-4 and from 10^15 up; two fixed decimals replace it, so
    // 0.00001 becomes "0.00" before the separator is put in.
    QString t = QString::number(valor, 'g', 15);
    if (t.contains(u'e'))
        t = QString::number(valor, 'f', 2);
    return t.replace(u'.', decimal);
}

QString TextoDeCifra(double valor)
{
    return TextoNumero(valor);
}

double CifraDeTexto(const QString &texto)
{
    QString t = texto.trimmed();
    if (t.isEmpty())
        return 0;
    const qsizetype coma = t.lastIndexOf(u','), punto = t.lastIndexOf(u'.');
    if (coma >= 0 && punto >= 0) {
        // Both: the last is the decimal one, the other groups.
        const QChar miles = coma > punto ? u'.' : u',';
        // "1.234,56" loses its point and becomes "1234.56"; in "1,234.56" the comma goes and the
        // replacement finds nothing.
        t.remove(miles);
        t.replace(u',', u'.');
    } else if (coma >= 0 || punto >= 0) {
        const QChar sep = coma >= 0 ? u',' : u'.';
        if (t.count(sep) > 1)
            t.remove(sep);
        else
            t.replace(sep, u'.');
    }
    // The separators are already settled here, so the session's play no part. A negative zero
    // comes back as plain 0.
    if (const std::optional<double> n = ui::LeeNumero(t, QStringLiteral("."), QString()); n && std::isfinite(*n))
        return *n == 0 ? 0.0 : *n;
    // Takes the rewritten text, not the original: "12,5 kg" is "12.5 kg" by now and gives 12.5,
    // where the comma would have ended the number at 12.
    return NumeroInicial(t);
}

double CifraGuardada(const QVariant &valor)
{
    if (valor.isValid() && !valor.isNull() && valor.typeId() == QMetaType::QString)
        return CifraDeTexto(valor.toString());
    return NumeroDeCampo(valor);
}

QString TextoGuardado(const QVariant &v)
{
    switch (v.typeId()) {
    // Integers pass through a double too, so from 10^15 up they are written with two decimals.
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return TextoNumero(v.toDouble());
    case QMetaType::QDate:
        return ui::FormateaFecha(v.toDate());
    case QMetaType::QDateTime:
        return ui::FormateaFecha(v.toDateTime().date());
    default:
        return v.toString();
    }
}

Importe ImportePlano(double valor)
{
    const Importe x = Importe::RedondeaCifras(valor, 15);
    const double a = std::fabs(x.Double());
    // The limits are those of TextoNumero, tested on the figure already rounded to 15 digits. The
    // cent is taken from valor itself, so nothing is rounded twice.
    return a != 0 && (a < 1e-4 || a >= 1e15) ? Importe::Redondea(valor, 2) : x;
}

QString ConMascara(double valor, const QString &mascara)
{
    return ui::FormateaNumero(valor, mascara);
}

int DecimalesMascara(const QString &mascara)
{
    return ui::DecimalesDeMascara(mascara);
}

double RedondeaMascara(double valor, const QString &mascara)
{
    return RedondeaDecimal(valor, DecimalesMascara(mascara));
}

bool PesetasExacto()
{
    // A base currency of "PESETAS" is false here and true in PesetasMayusculas, so the two may
    // differ for one company and can't stand in for each other.
    return session::estado().MonedaBase == QLatin1String("Pesetas");
}

bool PesetasMayusculas()
{
    return session::estado().MonedaBase.toUpper() == QLatin1String("PESETAS");
}

} // namespace torvex::documents
