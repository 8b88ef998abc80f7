/*
 * Reads what a user types into a box according to its kind: amount, quantity, percentage, whole
 * number, date or time. The small functions at the top build a TipoCifra with the limits of each
 * kind, and LeeTecleado checks the text against it and gives a number or a reason for refusing. An
 * empty text and a refused one both give no value, so the reason is what tells them apart;
 * AdmiteTecleado relies on that and shows it in a message. The wording comes from DescribeTipo,
 * from the same limits the reading checks.
 */
#include "platform/ui/LecturaCifras.h"

#include "platform/core/Redondeo.h"
#include "platform/core/Sesion.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/Formats.h"

#include <QDate>
#include <QTime>

#include <algorithm>
#include <cmath>

namespace torvex::ui {

TipoCifra Importe(int decimales, bool signo)
{
    TipoCifra t;
    t.clase = TipoCifra::Clase::Importe;
    t.decimales = decimales;
    t.signo = signo;
    return t;
}

TipoCifra Cantidad(int decimales, bool signo)
{
    // Starts from Importe so that both kinds share their limits; the class decides the wording and
    // whether a euro sign is taken.
    TipoCifra t = Importe(decimales, signo);
    t.clase = TipoCifra::Clase::Cantidad;
    return t;
}

TipoCifra Porcentaje(int decimales, double hasta)
{
    TipoCifra t;
    t.clase = TipoCifra::Clase::Porcentaje;
    t.decimales = decimales;
    t.desde = 0;
    t.hasta = hasta;
    return t;
}

TipoCifra Entero(double desde, double hasta)
{
    TipoCifra t;
    t.clase = TipoCifra::Clase::Entero;
    t.decimales = 0;
    // A sign is admitted just when the range goes below zero, so with Entero(0, 999) a typed "-0"
    // is refused as well.
    t.signo = desde < 0;
    t.desde = desde;
    t.hasta = hasta;
    return t;
}

TipoCifra Hora()
{
    TipoCifra t;
    t.clase = TipoCifra::Clase::Hora;
    t.decimales = 0;
    return t;
}

TipoCifra DiasOPlazos() { return Entero(0, 999); }
// Zero lies inside this range and the one above, so it passes as an answer.
TipoCifra DiaDelMes() { return Entero(0, 31); }

TipoCifra Fecha(bool diaYMes)
{
    TipoCifra t;
    t.clase = TipoCifra::Clase::Fecha;
    t.decimales = 0;
    t.diaYMes = diaYMes;
    return t;
}

int DecimalesDeMascara(const QString &mascara)
{
    // Counts the places right after the first point: "#,##0.00 €" gives 2. A named form such as
    // "Standard" has no point and gives 0.
    const qsizetype punto = mascara.indexOf(u'.');
    if (punto < 0)
        return 0;
    int n = 0;
    for (qsizetype i = punto + 1; i < mascara.size() && (mascara[i] == u'0' || mascara[i] == u'#'); ++i)
        ++n;
    return n;
}

bool EsMenos(QChar c)
{
    // Hyphens, dashes and the mathematical minus count alike, since text pasted from documents
    // often has one of them in place of "-".
    static const QString menos = QStringLiteral("-\u2010\u2011\u2012\u2013\u2014\u2212\uFE58\uFE63\uFF0D");
    return menos.contains(c);
}

namespace {

QString separadorDecimal()
{
    return sesion().DecimalDelSistema.isEmpty() ? QStringLiteral(",") : sesion().DecimalDelSistema;
}

QString separadorMiles()
{
    return sesion().MilesDelSistema;
}

bool cifraAscii(QChar c) { return c >= u'0' && c <= u'9'; }

// The digits and separators of a figure without its sign: thousands
// grouped by threes before the decimal separator or not grouped at all, no
// more decimals than `decimales` but zeros. Whether it reads so.
bool formaDeCifra(const QString &t, const QString &decimal, const QString &miles, int decimales)
{
    // This check must come before LeeNumero, which drops thousands separators wherever they are.
    // With "." for thousands, "1.5" would be read as 15; here its last group has one digit and not
    // three, so it is refused, while "1.234,50" passes.
    const qsizetype coma = decimal.isEmpty() ? -1 : t.indexOf(decimal);
    const QString entera = coma < 0 ? t : t.left(coma);
    const QString fraccion = coma < 0 ? QString() : t.mid(coma + decimal.size());
    if (entera.isEmpty() && fraccion.isEmpty())
        return false;
    if (!std::all_of(fraccion.begin(), fraccion.end(), cifraAscii))
        return false;
    const bool agrupa = !miles.isEmpty() && miles != decimal && entera.contains(miles);
    const QStringList grupos = agrupa ? entera.split(miles) : QStringList{entera};
    // The first group has one to three digits and the later ones exactly three. Ungrouped, the
    // integer part has any length, even none, as in ",5".
    for (qsizetype i = 0; i < grupos.size(); ++i) {
        const QString &g = grupos[i];
        if (agrupa && (i == 0 ? g.isEmpty() || g.size() > 3 : g.size() != 3))
            return false;
        if (!std::all_of(g.begin(), g.end(), cifraAscii))
            return false;
    }
    // Past the kind's decimals only zeros, which change nothing.
    for (qsizetype i = std::max(decimales, 0); i < fraccion.size(); ++i)
        if (fraccion[i] != u'0')
            return false;
    return true;
}

QString articulo(const TipoCifra &t)
{
    switch (t.clase) {
    case TipoCifra::Clase::Importe: return QStringLiteral("un importe");
    case TipoCifra::Clase::Cantidad: return QStringLiteral("una cantidad");
    case TipoCifra::Clase::Porcentaje: return QStringLiteral("un porcentaje");
    case TipoCifra::Clase::Entero: return QStringLiteral("un número");
    case TipoCifra::Clase::Fecha: return QStringLiteral("una fecha");
    case TipoCifra::Clase::Hora: return QStringLiteral("una hora");
    }
    return QString();
}

QString decimalesEnPalabras(int decimales)
{
    if (decimales <= 0)
        return QStringLiteral("sin decimales");
    return decimales == 1 ? QStringLiteral("con 1 decimal como mucho")
                          : QStringLiteral("con %1 decimales como mucho").arg(decimales);
}

QString cifraEnTexto(double v)
{
    return FormateaNumero(v, QStringLiteral("#,##0"));
}

} // namespace

QString DescribeTipo(const TipoCifra &t)
{
    switch (t.clase) {
    case TipoCifra::Clase::Fecha:
        return QStringLiteral("el día, el mes y el año que existan, como 15/03/2026");
    case TipoCifra::Clase::Hora:
        return QStringLiteral("la hora y los minutos, como 09:30");
    case TipoCifra::Clase::Entero:
        return QStringLiteral("un número entero de %1 a %2").arg(cifraEnTexto(t.desde), cifraEnTexto(t.hasta));
    case TipoCifra::Clase::Porcentaje:
        return QStringLiteral("una cifra de %1 a %2, %3")
            .arg(cifraEnTexto(t.desde), cifraEnTexto(t.hasta), decimalesEnPalabras(t.decimales));
    case TipoCifra::Clase::Importe:
    case TipoCifra::Clase::Cantidad:
        break;
    }
    // For a signed amount with two decimals it reads "una cifra de menos de ... en más o en menos,
    // con 2 decimales como mucho"; an unsigned one starts "una cifra sin signo". Without a limit
    // of its own the kind names CifraMaxima, as LeeTecleado applies it.
    return QStringLiteral("una cifra %1de menos de %2%3, %4")
        .arg(t.signo ? QString() : QStringLiteral("sin signo "), cifraEnTexto(t.hasta > 0 ? t.hasta : CifraMaxima),
             t.signo ? QStringLiteral(" en más o en menos") : QString(), decimalesEnPalabras(t.decimales));
}

QString TeclaDeCifra(const QString &tecla, const TipoCifra &tipo)
{
    const bool conDecimales = tipo.clase == TipoCifra::Clase::Importe || tipo.clase == TipoCifra::Clase::Cantidad
                              || tipo.clase == TipoCifra::Clase::Porcentaje;
    const QString miles = separadorMiles(), decimal = separadorDecimal();
    // With "." for thousands and "," for decimals, the "." key writes a comma, so "12.5" is typed
    // as "12,5". Whole numbers, dates and times keep the key as it is.
    if (conDecimales && !miles.isEmpty() && miles != decimal && tecla == miles)
        return decimal;
    return tecla;
}

// The meaning of the result depends on the kind: minutes since midnight for a time, a Julian day
// for a date, month times 100 plus day for a day and month, and the figure itself for the rest. A
// percentage is not divided by 100.
std::optional<double> LeeTecleado(const QString &tecleado, const TipoCifra &tipo, QString *motivo)
{
    const auto falla = [&]() -> std::optional<double> {
        if (motivo)
            *motivo = QStringLiteral("«%1» no es %2: escriba %3.").arg(tecleado.trimmed(), articulo(tipo), DescribeTipo(tipo));
        return std::nullopt;
    };
    // Cleared first, so that a reason left from an earlier call is not taken for this one's.
    if (motivo)
        motivo->clear();
    QString t = tecleado.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    if (tipo.clase == TipoCifra::Clase::Hora) {
        QString sin = t;
        sin.remove(u'_');
        sin.remove(u' ');
        // A masked box with nothing typed leaves just its colon, which counts as empty and not as
        // an error.
        if (sin.isEmpty() || sin == QLatin1String(":"))
            return std::nullopt;
        const QTime h = LeeHora(sin);
        if (!h.isValid() || !std::all_of(sin.begin(), sin.end(), [](QChar c) { return cifraAscii(c) || c == u':'; }))
            return falla();
        // 09:30 gives 570; seconds are dropped.
        return double(h.msecsSinceStartOfDay() / 60000);
    }
    if (tipo.clase == TipoCifra::Clase::Fecha) {
        // Blanks of a masked box are no part of what was typed.
        QString sin = t;
        sin.remove(u'_');
        sin.remove(u' ');
        if (sin.isEmpty() || sin == QLatin1String("//") || sin == QLatin1String("/"))
            return std::nullopt;
        if (tipo.diaYMes) {
            const QStringList partes = sin.split(u'/');
            if (partes.size() == 2 && partes[0].size() >= 1 && partes[0].size() <= 2 && partes[1].size() >= 1
                && partes[1].size() <= 2) {
                bool dia = false, mes = false;
                const int d = partes[0].toInt(&dia), m = partes[1].toInt(&mes);
                const bool cifras = std::all_of(sin.begin(), sin.end(), [](QChar c) { return cifraAscii(c) || c == u'/'; });
                // Read in a leap year: the 29th of February is a day some year has.
                if (cifras && dia && mes && QDate::isValid(2000, m, d))
                    return double(m * 100 + d);
            }
            return falla();
        }
        const QDate d = LeeFecha(sin);
        if (!d.isValid())
            return falla();
        return double(d.toJulianDay());
    }
    // A character no key types (a tab, a control one, pasted with the rest)
    // is part of what was typed, and no figure has it.
    if (std::any_of(tecleado.begin(), tecleado.end(), [](QChar c) { return !c.isPrint() && c != u' '; }))
        return falla();
    // The sign, of any kind, in front: behind it is no figure as written.
    bool negativo = false;
    if (!t.isEmpty() && (EsMenos(t.front()) || t.front() == u'+')) {
        negativo = EsMenos(t.front());
        t = t.mid(1).trimmed();
    }
    if (tipo.clase == TipoCifra::Clase::Porcentaje && t.endsWith(u'%'))
        t = t.chopped(1).trimmed();
    else if (tipo.clase == TipoCifra::Clase::Importe && t.endsWith(u'€'))
        t = t.chopped(1).trimmed();
    const QString decimal = separadorDecimal(), miles = separadorMiles();
    // The sign itself is refused, before the value is known, so "-0" does not pass where no sign
    // is admitted.
    if (negativo && !tipo.signo)
        return falla();
    // Extra decimals are refused, not rounded: with two decimals "1,235" fails and "1,230" passes.
    if (!formaDeCifra(t, decimal, miles, tipo.decimales))
        return falla();
    const std::optional<double> leida = LeeNumero(t, decimal, miles);
    if (!leida || !std::isfinite(*leida))
        return falla();
    const double v = negativo ? -*leida : *leida;
    switch (tipo.clase) {
    case TipoCifra::Clase::Importe:
    case TipoCifra::Clase::Cantidad:
        // Judged as it is kept, to the cent at least: 999.999.999.999,995
        // would be stored as the bound.
        if (std::fabs(RedondeaDecimal(v, std::min(tipo.decimales, 2))) >= (tipo.hasta > 0 ? tipo.hasta : CifraMaxima))
            return falla();
        break;
    case TipoCifra::Clase::Porcentaje:
    case TipoCifra::Clase::Entero:
        // Both ends belong to the range here, while the limit of amounts and quantities is itself
        // refused.
        if (v < tipo.desde || v > tipo.hasta)
            return falla();
        break;
    case TipoCifra::Clase::Fecha:
    case TipoCifra::Clase::Hora:
        break;
    }
    // Turns the negative zero that "-0" produces into a plain 0.
    return v == 0 ? 0.0 : v;
}

bool AdmiteTecleado(const QString &tecleado, const TipoCifra &tipo)
{
    QString motivo;
    // The value is not used: it is missing for an empty text too, which must pass, so the reason
    // decides.
    LeeTecleado(tecleado, tipo, &motivo);
    if (motivo.isEmpty())
        return true;
    dialogos().MsgBox(motivo, vbOKOnly | vbExclamation);
    return false;
}

} // namespace torvex::ui
