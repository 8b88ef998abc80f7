/*
 * Turns amounts, dates, times and screen sizes into the text and measures the windows use, and
 * reads such text back into values. A number mask is split into sections, each taken apart into
 * literal text and digit places, and kept in a cache per thread; FormateaNumero then picks a
 * section by the sign of the value and fills it in. LeeNumero tries a quick reading first and a
 * general one when that cannot decide. FormateaValor chooses between the number and date writers
 * by the value's type and the format. The overloads without separator arguments ask the session
 * for them on each call.
 */
#include "platform/ui/Formats.h"
#include "platform/ui/LecturaCifras.h"

#include "platform/core/Redondeo.h"
#include "platform/core/Sesion.h"
#include "platform/ui/Dialogos.h"

#include <QDateTime>
#include <QGuiApplication>
#include <QHash>
#include <QRegularExpression>
#include <QScreen>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>
#include <vector>

namespace torvex::ui {

namespace {

double dpiDePantalla(Qt::Orientation o)
{
    // Without a GUI application, as in a console program, there is no screen to ask and the 96
    // below is used.
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        if (QScreen *s = QGuiApplication::primaryScreen()) {
            // A DPI of zero or less is passed over, because PixelesATwips divides by this result.
            const double dpi = o == Qt::Horizontal ? s->logicalDotsPerInchX() : s->logicalDotsPerInchY();
            if (dpi > 0)
                return dpi;
        }
    }
    return 96.0;
}

QString separadorDecimal()
{
    // The comma stands in when the session names no separator, so that decimals do not run into
    // the integer digits.
    return sesion().DecimalDelSistema.isEmpty() ? QStringLiteral(",") : sesion().DecimalDelSistema;
}

// May be empty: then no grouping is written, and nothing is taken out as a thousands separator
// when reading.
QString separadorMiles() { return sesion().MilesDelSistema; }

// Named forms match whatever their case and outer blanks; another mask comes back exactly as
// given. An empty result means there is no mask, which analizada marks as the general form.
QString mascaraConNombre(const QString &mascara)
{
    const QString m = mascara.trimmed().toLower();
    if (m == u"standard")
        return QStringLiteral("#,##0.00");
    if (m == u"fixed")
        return QStringLiteral("0.00");
    if (m == u"currency")
        return QStringLiteral("#,##0.00 €");
    if (m == u"percent")
        return QStringLiteral("0.00%");
    if (m == u"general number")
        return QString();
    return mascara;
}

// Splits on ";" outside quotes.
QStringList secciones(const QString &mascara)
{
    QStringList out;
    QString actual;
    bool comillas = false;
    for (qsizetype i = 0; i < mascara.size(); ++i) {
        const QChar c = mascara[i];
        if (c == u'"')
            comillas = !comillas;
        // The backslash and the character after it are taken together, so an escaped ";" does not
        // split and an escaped quote does not open a literal. Both stay in the piece, as analiza
        // needs them to tell literals from digit places.
        if (c == u'\\' && i + 1 < mascara.size()) {
            actual += c;
            actual += mascara[++i];
            continue;
        }
        if (c == u';' && !comillas) {
            out << actual;
            actual.clear();
            continue;
        }
        actual += c;
    }
    // Added even when empty, so the list has at least one section and FormateaNumero can use the
    // first without checking.
    out << actual;
    return out;
}

// Literal text of a mask fragment: quotes and backslashes removed.
QString literal(const QString &texto)
{
    QString out;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto[i];
        if (c == u'"')
            continue;
        // Copies the escaped character whatever it is, a quote included; a backslash at the very
        // end has nothing to escape and is kept as text.
        if (c == u'\\' && i + 1 < texto.size()) {
            out += texto[++i];
            continue;
        }
        out += c;
    }
    return out;
}

bool esPlaza(QChar c) { return c == u'#' || c == u'0' || c == u'.'; }

QString numeroGeneral(double valor, const QString &decimal)
{
    // Fifteen significant digits hide binary noise: 0.1 + 0.2 is written as 0.3, not
    // 0.30000000000000004. Values of 1e15 and above come out in exponent form.
    QString t = QString::number(valor, 'g', 15);
    t.replace(u'.', decimal);
    return t;
}

// A section of a mask as its parts: what the digits are written with, and
// the literal text around them.
struct Seccion {
    bool vacia = false;     // "" between two ";"
    bool soloTexto = false; // no digit places: the literal text alone
    QString prefijo, sufijo;
    bool porcentaje = false, punto = false, agrupa = false;
    int cerosEnteros = 0, decimales = 0, cerosDecimales = 0;
};

// For "#,##0.00 €" the places run from index 0 to 7: the body is "#,##0.00" and the suffix " €",
// with grouping, one integer zero and two decimals, both of them fixed.
Seccion analiza(const QString &seccion)
{
    Seccion r;
    r.vacia = seccion.isEmpty();
    // The digit places run from the first to the last of "#0."; the rest is
    // literal text around them.
    qsizetype primero = -1, ultimo = -1;
    bool comillas = false;
    for (qsizetype i = 0; i < seccion.size(); ++i) {
        const QChar c = seccion[i];
        if (c == u'"') {
            comillas = !comillas;
            continue;
        }
        if (c == u'\\') {
            // Steps over the escaped character, so that an escaped "0" or "#" is not counted as a
            // digit place.
            ++i;
            continue;
        }
        if (!comillas && esPlaza(c)) {
            if (primero < 0)
                primero = i;
            ultimo = i;
        }
    }
    // With no digit place the section is a fixed text, such as "cero" in quotes as the third
    // section; aplicaSeccion writes it without the value or a sign.
    if (primero < 0) {
        r.soloTexto = true;
        r.prefijo = literal(seccion);
        return r;
    }
    r.prefijo = literal(seccion.left(primero));
    r.sufijo = literal(seccion.mid(ultimo + 1));
    const QString cuerpo = seccion.mid(primero, ultimo - primero + 1);
    r.porcentaje = seccion.contains(u'%');
    const qsizetype punto = cuerpo.indexOf(u'.');
    r.punto = punto >= 0;
    const QString entera = punto < 0 ? cuerpo : cuerpo.left(punto);
    const QString fraccion = punto < 0 ? QString() : cuerpo.mid(punto + 1);
    r.agrupa = entera.contains(u',');
    r.cerosEnteros = int(entera.count(u'0'));
    // Both signs count for the most decimals shown, zeros alone for the fewest: ".0##" gives three
    // and one.
    r.decimales = int(fraccion.count(u'0') + fraccion.count(u'#'));
    r.cerosDecimales = int(fraccion.count(u'0'));
    return r;
}

// Writes 1234.5 through "#,##0.00 €" in steps: "1234.50" is cut into "1234" and "50", the integer
// part is grouped as "1.234", and with the decimal comma the result is "1.234,50 €".
QString aplicaSeccion(double valor, const Seccion &s, bool conSigno, const QString &decimal, const QString &miles)
{
    if (s.soloTexto)
        return s.prefijo;
    // Scaled before rounding, so that the decimals of the mask apply to the percentage: 0.1234
    // with "0.0%" becomes 12.34 and then "12,3%".
    if (s.porcentaje)
        valor *= 100;
    const double redondeado = RedondeaDecimal(std::fabs(valor), s.decimales);
    const QString digitos = QString::number(redondeado, 'f', s.decimales);
    const qsizetype p = digitos.indexOf(u'.');
    QString ent = p < 0 ? digitos : digitos.left(p);
    QString frac = p < 0 ? QString() : digitos.mid(p + 1);

    // The lone zero is dropped first and the mask's own zeros put it back when asked for. The same
    // padding turns 7 into "007" with "000".
    if (ent == u"0")
        ent.clear();
    if (ent.size() < s.cerosEnteros)
        ent = ent.rightJustified(s.cerosEnteros, u'0');
    if (s.agrupa && !miles.isEmpty()) {
        // Goes from right to left, so a separator already inserted does not move the places still
        // to come: "1234567" takes one at 4 and then one at 1.
        for (qsizetype i = ent.size() - 3; i > 0; i -= 3)
            ent.insert(i, miles);
    }
    // Optional decimals lose their trailing zeros down to the fixed ones: 1.5 with "0.0##" goes
    // from "500" to "5".
    while (frac.size() > s.cerosDecimales && frac.endsWith(u'0'))
        frac.chop(1);

    const bool cero = redondeado == 0;
    QString out;
    out.reserve(s.prefijo.size() + ent.size() + decimal.size() + frac.size() + s.sufijo.size() + 1);
    // The sign is decided after rounding, so -0.001 with "0.00" is "0,00" and not "-0,00". It goes
    // in front of the literal prefix.
    if (conSigno && valor < 0 && !cero)
        out += u'-';
    out += s.prefijo;
    out += ent;
    if (s.punto)
        out += decimal;
    out += frac;
    out += s.sufijo;
    return out;
}

// A mask taken apart once: every amount a document shows is written
// through one of a handful of masks.
struct MascaraAnalizada {
    bool general = false; // no mask: the number as it is
    std::vector<Seccion> secciones;
};

std::shared_ptr<const MascaraAnalizada> analizada(const QString &mascara)
{
    // One cache per thread needs no lock. The key is the mask as given, so "Fixed" and "fixed" are
    // two entries with equal contents.
    thread_local QHash<QString, std::shared_ptr<const MascaraAnalizada>> hechas;
    if (const auto it = hechas.constFind(mascara); it != hechas.constEnd())
        return it.value();
    // Keeps masks built at run time from piling up. Callers hold a shared pointer, so a mask in
    // use outlives the clearing.
    if (hechas.size() >= 256)
        hechas.clear();
    auto m = std::make_shared<MascaraAnalizada>();
    const QString nombre = mascaraConNombre(mascara);
    m->general = nombre.isEmpty();
    if (!m->general)
        for (const QString &s : secciones(nombre))
            m->secciones.push_back(analiza(s));
    hechas.insert(mascara, m);
    return m;
}

} // namespace

int TwipsAPixeles(int twips, Qt::Orientation o)
{
    // At 96 DPI, 100 twips are 6.67 pixels and give 7.
    return int(std::lround(twips * dpiDePantalla(o) / 1440.0));
}

int PixelesATwips(int pixeles, Qt::Orientation o)
{
    // Not an exact inverse of TwipsAPixeles: the 7 pixels that 100 twips gave come back as 105.
    return int(std::lround(pixeles * 1440.0 / dpiDePantalla(o)));
}

QString FormateaNumero(double valor, const QString &mascara)
{
    return FormateaNumero(valor, mascara, separadorDecimal(), separadorMiles());
}

QString FormateaNumero(double valor, const QString &mascara, const QString &decimal, const QString &miles)
{
    // NaN and the infinities have no digits to put in a mask, so they show as empty text.
    if (!std::isfinite(valor))
        return QString();
    const std::shared_ptr<const MascaraAnalizada> m = analizada(mascara);
    if (m->general)
        return numeroGeneral(valor, decimal);
    const std::vector<Seccion> &s = m->secciones;
    // The section's own text marks the negative, so the value goes in positive and without a sign:
    // -5 with "0.00;(0.00)" is "(5,00)". When the second section is absent or empty, the first one
    // is used with a minus in front.
    if (valor < 0 && s.size() >= 2 && !s[1].vacia)
        return aplicaSeccion(-valor, s[1], false, decimal, miles);
    // Tests the value before rounding: 0.001 is still written through the first section.
    if (valor == 0 && s.size() >= 3 && !s[2].vacia)
        return aplicaSeccion(0, s[2], false, decimal, miles);
    return aplicaSeccion(valor, s[0], true, decimal, miles);
}

QString MascaraImporte(int decimales)
{
    // A negative count is taken as 0 and a large one as 15, so the repeat count below stays valid.
    const int n = std::clamp(decimales, 0, 15);
    return n == 0 ? QStringLiteral("#,##0") : QStringLiteral("#,##0.") + QString(n, u'0');
}

std::optional<double> LeeNumero(const QString &texto)
{
    return LeeNumero(texto, separadorDecimal(), separadorMiles());
}

namespace {

// The text without blanks, euro sign and sign; true when negative.
bool sinSigno(QStringView &t)
{
    // Moves the caller's view inwards, without copying. The euro sign goes first, so that the
    // minus of "5,00- €" is then at the end and is found.
    t = t.trimmed();
    if (t.endsWith(u'€'))
        t = t.chopped(1).trimmed();
    bool negativo = false;
    if (t.startsWith(u'-') || t.startsWith(u'+')) {
        negativo = t.startsWith(u'-');
        t = t.mid(1).trimmed();
    } else if (t.endsWith(u'-')) {
        negativo = true;
        t = t.chopped(1).trimmed();
    }
    return negativo;
}

// The common case read without building a string: separators of one
// character and a short text. Nothing when it cannot tell, and the general
// reading decides.
std::optional<std::optional<double>> numeroCorto(QStringView t, const QString &decimal, const QString &miles)
{
    // The outer optional tells whether this reading decided. Empty, it sends the caller to the
    // general reading; holding an empty inner one, it says that the text is no number.
    if (decimal.size() > 1 || miles.size() > 1)
        return std::nullopt;
    const bool negativo = sinSigno(t);
    // If both separators were the same, dropping the thousands would drop the decimal mark too, so
    // the character then counts as decimal alone.
    const bool quitaMiles = !miles.isEmpty() && miles != decimal;
    const bool cambiaDecimal = !decimal.isEmpty() && decimal != u".";
    char cifras[64];
    qsizetype n = 0;
    int digitos = 0, puntos = 0;
    for (const QChar c : t) {
        if (quitaMiles && c == miles.front())
            continue;
        const QChar u = cambiaDecimal && c == decimal.front() ? QChar(u'.') : c;
        if (u >= u'0' && u <= u'9')
            ++digitos;
        else if (u != u'.' || ++puntos > 1)
            return std::optional<double>();
        // The buffer is full: a longer text may still be a number, so the general reading takes
        // it.
        if (n == qsizetype(sizeof cifras))
            return std::nullopt;
        cifras[n++] = char(u.unicode());
    }
    // An empty text or a lone separator has no digit and is refused here.
    if (digitos == 0)
        return std::optional<double>();
    double v = 0;
    const auto [fin, error] = std::from_chars(cifras, cifras + n, v);
    // The value is out of range or was not read to the end; the general reading tries again with
    // Qt's conversion.
    if (error != std::errc() || fin != cifras + n)
        return std::nullopt;
    if (!std::isfinite(v))
        return std::optional<double>();
    return std::optional<double>(negativo ? -v : v);
}

} // namespace

std::optional<double> LeeNumero(const QString &texto, const QString &decimal, const QString &miles)
{
    if (const auto corto = numeroCorto(texto, decimal, miles))
        return *corto;
    QStringView vista = texto;
    const bool negativo = sinSigno(vista);
    QString t = vista.toString();
    // Thousands go before the decimal separator becomes a point; otherwise, with "." for
    // thousands, that point would be removed as well. "1.234,5" becomes "1234,5" and then
    // "1234.5". Their positions are not checked here; LecturaCifras does that for typed figures.
    if (!miles.isEmpty() && miles != decimal)
        t.remove(miles);
    if (!decimal.isEmpty() && decimal != u".")
        t.replace(decimal, QStringLiteral("."));
    // Digits with at most one point and at least one digit ("5", "5.", ".5");
    // scanned by hand: amounts are read many times in every save.
    int digitos = 0, puntos = 0;
    for (const QChar c : std::as_const(t)) {
        if (c >= u'0' && c <= u'9')
            ++digitos;
        else if (c == u'.' && ++puntos == 1)
            continue;
        else
            return std::nullopt;
    }
    if (digitos == 0)
        return std::nullopt;
    double v = 0;
    const QByteArray ascii = t.toLatin1();
    const auto [fin, error] = std::from_chars(ascii.constData(), ascii.constData() + ascii.size(), v);
    // Qt's conversion has the last word on what from_chars could not read, such as a value out of
    // range.
    if (error != std::errc() || fin != ascii.constData() + ascii.size()) {
        bool ok = false;
        v = t.toDouble(&ok);
        if (!ok)
            return std::nullopt;
    }
    if (!std::isfinite(v))
        return std::nullopt;
    return negativo ? -v : v;
}

// True for "#,##0.00 €" and for a "0" followed by quoted words; false for "dd/mm/yyyy" and for a
// mask without digit places.
bool EsMascaraNumerica(const QString &formato)
{
    const QString f = formato.trimmed();
    if (f.isEmpty())
        return false;
    static const char *const nombres[] = {"General Number", "Standard", "Fixed", "Currency", "Percent"};
    for (const char *n : nombres)
        if (f.compare(QLatin1String(n), Qt::CaseInsensitive) == 0)
            return true;
    // Outside quotes: digit places, and none of the letters of a date or time.
    bool comillas = false, plazas = false;
    for (qsizetype i = 0; i < f.size(); ++i) {
        const QChar c = f[i];
        if (c == u'"') {
            comillas = !comillas;
        } else if (c == u'\\') {
            ++i;
        } else if (!comillas) {
            if (c == u'#' || c == u'0')
                plazas = true;
            else if (QStringLiteral("dmyhnsDMYHNS").contains(c))
                return false;
        }
    }
    return plazas;
}

bool AdmiteNumero(const QString &texto)
{
    QString t = texto.trimmed();
    // The percent sign is cut here because LeeNumero does not accept it among the digits.
    if (t.endsWith(u'%'))
        t.chop(1);
    if (texto.trimmed().isEmpty() || LeeNumero(t))
        return true;
    dialogos().MsgBox(QStringLiteral("«%1» no es un número: escriba una cifra o deje la casilla en blanco.")
                          .arg(texto.trimmed()),
                      vbOKOnly | vbExclamation);
    return false;
}

QString FormateaFecha(const QDate &fecha)
{
    // In Qt patterns "MM" is the month and "mm" the minutes, unlike the formats FormateaValor
    // takes.
    return fecha.isValid() ? fecha.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QString FormateaHora(const QTime &hora)
{
    return hora.isValid() ? hora.toString(QStringLiteral("HH:mm:ss")) : QString();
}

namespace {

// Reads texts such as "5/3/2024" and "14:30" by hand: every saved document
// reads several dates, and a regular expression costs more than the rest of
// the reading together.
class Lector
{
public:
    // Keeps a reference, not a copy: the text must outlive the reader, so do not build one from a
    // temporary.
    explicit Lector(const QString &texto) : t_(texto), i_(0), n_(texto.size())
    {
        while (i_ < n_ && BlancoAscii(t_.at(i_)))
            ++i_;
        while (n_ > i_ && BlancoAscii(t_.at(n_ - 1)))
            --n_;
    }
    // From `minimo` to `maximo` ASCII digits; -1 when fewer.
    int cifras(int minimo, int maximo, int *leidas = nullptr)
    {
        int valor = 0, k = 0;
        // Stops at the maximum without refusing a further digit; the next call does that. In
        // "123/1/2024" the day is read as 12 and then separador fails on the 3.
        for (; k < maximo && i_ < n_; ++k, ++i_) {
            const char16_t c = t_.at(i_).unicode();
            if (c < u'0' || c > u'9')
                break;
            valor = valor * 10 + (c - u'0');
        }
        if (leidas)
            *leidas = k;
        return k < minimo ? -1 : valor;
    }
    // Moves past one character when it is among the admitted ones, and otherwise stays where it
    // is.
    bool separador(QStringView admitidos)
    {
        if (i_ >= n_ || !admitidos.contains(t_.at(i_)))
            return false;
        ++i_;
        return true;
    }
    bool alFinal() const { return i_ == n_; }

private:
    // The blanks around the text: ASCII ones only, as the forms always took.

    const QString &t_;
    qsizetype i_, n_;
};

} // namespace

QDate LeeFecha(const QString &texto)
{
    Lector l(texto);
    const QStringView separadores = u"/.-";
    const int dia = l.cifras(1, 2);
    if (dia < 0 || !l.separador(separadores))
        return QDate();
    const int mes = l.cifras(1, 2);
    if (mes < 0 || !l.separador(separadores))
        return QDate();
    int leidas = 0;
    int anyo = l.cifras(2, 4, &leidas);
    // Years have two or four digits: "5/3/202" is refused, and so is anything left after the year.
    if (anyo < 0 || leidas == 3 || !l.alFinal())
        return QDate();
    if (leidas == 2)
        anyo += anyo < 30 ? 2000 : 1900;
    // A day that does not exist, such as 31/2, gives an invalid QDate, so callers need just
    // isValid().
    return QDate(anyo, mes, dia);
}

bool EsMascaraDeFecha(const QString &mascara)
{
    // What follows a ";" in an edit mask is ignored, so "99/99/9999;0;_" is a date mask too.
    static const QRegularExpression fecha(QStringLiteral("^[09#]{2}/[09#]{2}(/[09#]{4})?(;.*)?$"));
    return fecha.match(mascara.trimmed()).hasMatch();
}

void AvisaNoEsFecha(const QString &tecleado)
{
    // Both texts go in through a single arg call, so a "%2" in what was typed is not taken for a
    // place to fill.
    dialogos().MsgBox(QStringLiteral("«%1» no es una fecha: escriba %2.").arg(tecleado, DescribeTipo(Fecha())),
                      vbOKOnly | vbExclamation);
}

namespace {

QString sinBlancos(const QString &texto)
{
    QString t = texto;
    t.remove(u'_');
    t.remove(u' ');
    return t;
}

} // namespace

QDate LeeFechaTecleada(const QString &texto)
{
    return LeeFecha(sinBlancos(texto));
}

bool AdmiteFecha(const QString &texto, bool diaYMes)
{
    // The reading and the message are those of LeeTecleado for the date kind.
    return AdmiteTecleado(texto, Fecha(diaYMes));
}

QTime LeeHora(const QString &texto)
{
    Lector l(texto);
    const int horas = l.cifras(1, 2);
    if (horas < 0 || !l.separador(u":"))
        return QTime();
    const int minutos = l.cifras(1, 2);
    if (minutos < 0)
        return QTime();
    int segundos = 0;
    // Seconds may be left out and count as 0, but a second colon calls for them: "9:30:" is
    // refused.
    if (l.separador(u":") && (segundos = l.cifras(1, 2)) < 0)
        return QTime();
    if (!l.alFinal())
        return QTime();
    return QTime(horas, minutos, segundos);
}

namespace {

bool esFormatoDeFecha(const QString &formato)
{
    const QString m = mascaraConNombre(formato);
    // Named forms are ruled out first, because "Standard" and "Fixed" contain letters that also
    // occur in date patterns. A "#" or "0" makes it a number mask.
    if (m.isEmpty() || m != formato || formato.contains(u'#') || formato.contains(u'0'))
        return false;
    for (QChar c : formato) {
        const QChar l = c.toLower();
        if (l == u'd' || l == u'y' || l == u'h' || l == u's' || l == u'n' || l == u'm')
            return true;
    }
    return false;
}

QString formateaFechaHora(const QDateTime &dt, const QString &formato)
{
    // Patterns are matched in lower case, while literal characters are copied from the original so
    // they keep their case.
    const QString f = formato.toLower();
    QString out;
    bool trasHora = false;
    for (qsizetype i = 0; i < f.size();) {
        const QChar c = f[i];
        qsizetype n = 1;
        while (i + n < f.size() && f[i + n] == c)
            ++n;
        const auto dos = [](int v) { return QString::number(v).rightJustified(2, u'0'); };
        if (c == u'd') {
            out += n >= 2 ? dos(dt.date().day()) : QString::number(dt.date().day());
        } else if (c == u'y') {
            out += n >= 3 ? QString::number(dt.date().year()).rightJustified(4, u'0') : dos(dt.date().year() % 100);
        } else if (c == u'm' && !trasHora) {
            // An "m" is the month until an hour has been written; after it, it is the minutes. In
            // "hh:mm dd/mm" the first pair gives minutes and clears the mark, so the second gives
            // the month.
            out += n >= 2 ? dos(dt.date().month()) : QString::number(dt.date().month());
        } else if (c == u'm' || c == u'n') {
            out += n >= 2 ? dos(dt.time().minute()) : QString::number(dt.time().minute());
            trasHora = false;
        } else if (c == u'h') {
            out += n >= 2 ? dos(dt.time().hour()) : QString::number(dt.time().hour());
            trasHora = true;
        } else if (c == u's') {
            out += n >= 2 ? dos(dt.time().second()) : QString::number(dt.time().second());
        } else {
            out += formato.mid(i, n);
            i += n;
            continue;
        }
        i += n;
    }
    return out;
}

} // namespace

QString FormateaValor(const QVariant &valor, const QString &formato)
{
    // Null database fields and unset values show as empty text, not as 0 or a date.
    if (!valor.isValid() || valor.isNull())
        return QString();
    const bool deFecha = esFormatoDeFecha(formato);
    switch (valor.typeId()) {
    case QMetaType::QDate:
        return deFecha ? formateaFechaHora(QDateTime(valor.toDate(), QTime(0, 0)), formato)
                       : FormateaFecha(valor.toDate());
    case QMetaType::QTime:
        // A bare time needs some day to make a QDateTime; a pattern with date letters would show
        // 30/12/1899.
        return deFecha ? formateaFechaHora(QDateTime(QDate(1899, 12, 30), valor.toTime()), formato)
                       : FormateaHora(valor.toTime());
    case QMetaType::QDateTime:
        // With a format that is no date pattern the time of day is left out.
        return deFecha ? formateaFechaHora(valor.toDateTime(), formato)
                       : FormateaFecha(valor.toDateTime().date());
    case QMetaType::QString:
        break;
    default: {
        bool ok = false;
        const double d = valor.toDouble(&ok);
        // A number with a date pattern is not converted into a date; it comes back as plain text.
        if (ok && !deFecha)
            return FormateaNumero(d, formato);
        return valor.toString();
    }
    }
    const QString texto = valor.toString();
    if (deFecha) {
        // Ten characters hold "dd/mm/yyyy", and LeeHora gets the rest. A time that cannot be read
        // counts as midnight and the date is still shown.
        const QDate d = LeeFecha(texto.left(10));
        if (d.isValid()) {
            const QTime h = texto.size() > 10 ? LeeHora(texto.mid(10)) : QTime(0, 0);
            return formateaFechaHora(QDateTime(d, h.isValid() ? h : QTime(0, 0)), formato);
        }
        const QTime h = LeeHora(texto);
        if (h.isValid())
            return formateaFechaHora(QDateTime(QDate(1899, 12, 30), h), formato);
        return texto;
    }
    if (const auto n = LeeNumero(texto))
        return FormateaNumero(*n, formato);
    return texto;
}

} // namespace torvex::ui
