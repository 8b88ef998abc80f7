/*
 * Turns query text and search patterns from the system's notation into SQLite's. TraduceConsulta
 * makes one pass from left to right and builds a new string; quoted text, bracketed names and
 * whole words are each taken in one step, so nothing inside quotes is read as a call, and the
 * argument of a translated call goes through the same function again. The pattern functions go
 * character by character: what LiteralPatron puts between brackets, PatronLike reads back as the
 * character itself.
 */
#include "session/busqueda/TraduccionSql.h"

namespace torvex::session {

namespace {

// Digits and the underscore belong to a word, so PRINT or MY_INT is one word and does not match
// INT.
bool esLetra(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

// The index just past the parenthesis that closes the one at `abre`, quotes
// skipped; -1 when it is not closed.
qsizetype cierre(const QString &s, qsizetype abre)
{
    // A parenthesis inside quotes does not count: in (a, ')') the result is the index past the
    // last one.
    int nivel = 0;
    for (qsizetype i = abre; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c == u'\'' || c == u'"') {
            const qsizetype fin = s.indexOf(c, i + 1);
            if (fin < 0)
                return -1;
            i = fin;
        } else if (c == u'(') {
            ++nivel;
        } else if (c == u')' && --nivel == 0) {
            return i + 1;
        }
    }
    return -1;
}

QString nombreEntreComillas(const QString &nombre)
{
    QString n = nombre;
    // A quote inside the name is doubled so that it does not end it: a"b becomes "a""b".
    n.replace(u'"', QStringLiteral("\"\""));
    return u'"' + n + u'"';
}

// The word that ends just before `fin` (blanks skipped), upper-cased.
QString palabraAnterior(const QString &s, qsizetype fin)
{
    qsizetype i = fin;
    while (i > 0 && s[i - 1].isSpace())
        --i;
    const qsizetype final = i;
    while (i > 0 && esLetra(s[i - 1]))
        --i;
    return s.mid(i, final - i).toUpper();
}

} // namespace

QString TraduceConsulta(const QString &consulta)
{
    QString out;
    out.reserve(consulta.size() + 16);
    qsizetype i = 0;
    while (i < consulta.size()) {
        const QChar c = consulta[i];
        if (c == u'\'') {
            const qsizetype fin = consulta.indexOf(u'\'', i + 1);
            const QString texto = consulta.mid(i + 1, fin < 0 ? -1 : fin - i - 1);
            // The word is looked for in the output, where AS has already been copied: Suma AS
            // 'Total' ends as Suma AS "Total", while = 'Total' keeps its quotes. A quote that is
            // not closed runs to the end of the text.
            if (palabraAnterior(out, out.size()) == QLatin1String("AS"))
                out += nombreEntreComillas(texto);
            else
                out += consulta.mid(i, fin < 0 ? -1 : fin - i + 1);
            i = fin < 0 ? consulta.size() : fin + 1;
            continue;
        }
        if (c == u'"') {
            const qsizetype fin = consulta.indexOf(u'"', i + 1);
            out += consulta.mid(i, fin < 0 ? -1 : fin - i + 1);
            i = fin < 0 ? consulta.size() : fin + 1;
            continue;
        }
        if (c == u'[') {
            const qsizetype fin = consulta.indexOf(u']', i + 1);
            out += nombreEntreComillas(consulta.mid(i + 1, fin < 0 ? -1 : fin - i - 1));
            i = fin < 0 ? consulta.size() : fin + 1;
            continue;
        }
        if (esLetra(c) && (i == 0 || !esLetra(consulta[i - 1]))) {
            qsizetype j = i;
            while (j < consulta.size() && esLetra(consulta[j]))
                ++j;
            const QString palabra = consulta.mid(i, j - i).toUpper();
            qsizetype k = j;
            while (k < consulta.size() && consulta[k].isSpace())
                ++k;
            const bool llamada = k < consulta.size() && consulta[k] == u'(';
            if (llamada && (palabra == QLatin1String("INT") || palabra == QLatin1String("ISNULL"))) {
                const qsizetype fin = cierre(consulta, k);
                if (fin > 0) {
                    // fin lies past the closing parenthesis, so the inside is fin - k - 2 long: in
                    // int(ab), k is 3, fin is 7 and the length 2. Calling itself translates nested
                    // calls; a call that is not closed is copied as a plain word.
                    const QString dentro = TraduceConsulta(consulta.mid(k + 1, fin - k - 2));
                    if (palabra == QLatin1String("INT"))
                        out += QStringLiteral("CAST(VAL(") + dentro + QStringLiteral(") AS INTEGER)");
                    else
                        out += u'(' + dentro + QStringLiteral(" IS NULL)");
                    i = fin;
                    continue;
                }
            }
            out += consulta.mid(i, j - i);
            i = j;
            continue;
        }
        out += c;
        ++i;
    }
    return out;
}

QString PatronLike(const QString &patron)
{
    QString out;
    out.reserve(patron.size() + 8);
    // Escapes what LIKE would take as a wildcard, the escape character included: 50%* becomes
    // 50\%%.
    const auto literal = [&out](QChar c) {
        if (c == u'%' || c == u'_' || c == QChar(EscapeLike))
            out += QChar(EscapeLike);
        out += c;
    };
    for (qsizetype i = 0; i < patron.size(); ++i) {
        const QChar c = patron[i];
        if (c == u'*') {
            out += u'%';
        } else if (c == u'?') {
            out += u'_';
        } else if (c == u'[') {
            // Only a one-character class is the system's way to write a
            // wildcard as itself; anything else stays as typed.
            if (i + 2 < patron.size() && patron[i + 2] == u']') {
                literal(patron[i + 1]);
                i += 2;
            } else {
                literal(c);
            }
        } else {
            literal(c);
        }
    }
    return out;
}

QString LiteralPatron(const QString &texto)
{
    QString out;
    out.reserve(texto.size() + 8);
    for (QChar c : texto) {
        // The # is bracketed too, although PatronLike copies a bare one as it stands; [#] comes
        // back as #.
        if (c == u'*' || c == u'?' || c == u'[' || c == u'#')
            out += u'[' + QString(c) + u']';
        else
            out += c;
    }
    return out;
}

} // namespace torvex::session
