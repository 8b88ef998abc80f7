#include "documents/motor/Conversiones.h"

#include "platform/core/Redondeo.h"
#include "platform/core/Sesion.h"
#include "platform/ui/Formats.h"
#include "session/inicio/EstadoSesion.h"

#include <charconv>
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
    QString s;
    bool punto = false;
    for (const QChar c : texto) {
        if (c == u' ' || c == u'\t')
            continue;
        if (c.isDigit() && c.unicode() < 128)
            s += c;
        else if ((c == u'-' || c == u'+') && s.isEmpty())
            s += c;
        else if (c == u'.' && !punto) {
            punto = true;
            s += c;
        } else
            break;
    }
    bool ok = false;
    const double v = s.toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0.0;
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
        valor = 0; // no "-0"
    const QString decimal = sesion().DecimalDelSistema.isEmpty() ? QStringLiteral(".") : sesion().DecimalDelSistema;
    // Most amounts have few digits: their shortest exact text is then the one
    // of 15 significant digits, found without the general formatting.
    if (const double a = std::fabs(valor); a >= 1e-4 && a < 1e15) {
        char texto[48];
        const auto [fin, error] = std::to_chars(texto, texto + sizeof texto, valor, std::chars_format::fixed);
        if (error == std::errc()) {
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
    QString t = QString::number(valor, 'g', 15);
    if (t.contains(u'e'))
        t = QString::number(valor, 'f', 2);
    return t.replace(u'.', decimal);
}

QString ConMascara(double valor, const QString &mascara)
{
    return ui::FormateaNumero(valor, mascara);
}

int DecimalesMascara(const QString &mascara)
{
    const qsizetype punto = mascara.indexOf(u'.');
    if (punto < 0)
        return 0;
    int n = 0;
    for (qsizetype i = punto + 1; i < mascara.size() && (mascara[i] == u'0' || mascara[i] == u'#'); ++i)
        ++n;
    return n;
}

double RedondeaMascara(double valor, const QString &mascara)
{
    return RedondeaDecimal(valor, DecimalesMascara(mascara));
}

bool PesetasExacto()
{
    return session::estado().MonedaBase == QLatin1String("Pesetas");
}

bool PesetasMayusculas()
{
    return session::estado().MonedaBase.toUpper() == QLatin1String("PESETAS");
}

} // namespace torvex::documents
