/*
 * Cuts an SQL statement into tokens that cover it from end to end, marks the names that stand
 * where a table name can and that the callback accepts, and writes the text back with the schema
 * and a dot before each marked one. The tokenizer keeps strings, comments and quoted names whole,
 * so a keyword inside them is never taken for SQL. Tokens are copied by position, so apart from
 * the added prefixes the statement comes out character for character.
 */
#include "platform/dao/SqlTableNames.h"

#include <QSet>

#include <vector>

namespace torvex::dao {

namespace {

// A half-open range [begin, end) of the statement. Comments count as Space, numbers and
// punctuation as Other.
struct Token {
    enum Kind { Space, String, Word, Quoted, Other } kind;
    qsizetype begin;
    qsizetype end;
    QString name; // words and quoted names, without their quotes
};

// Everything from 0x80 up counts as a letter, which also keeps both halves of a surrogate pair in
// one word.
bool wordChar(QChar c, bool first)
{
    return c.isLetter() || c == QLatin1Char('_') || c.unicode() >= 0x80 ||
           (!first && (c.isDigit() || c == QLatin1Char('$')));
}

std::vector<Token> tokenize(const QString &s)
{
    std::vector<Token> out;
    const qsizetype n = s.size();
    qsizetype i = 0;
    // Returns the position just after the closing character, or the end of the text when there is
    // none. In 'it''s' the inner pair is stepped over and the last quote closes; a bracketed name
    // ends at its first ].
    auto until = [&](qsizetype from, QChar close) {
        qsizetype j = from;
        while (j < n) {
            if (s[j] == close) {
                if (close != QLatin1Char(']') && j + 1 < n && s[j + 1] == close) {
                    j += 2; // a doubled quote stands for itself
                    continue;
                }
                return j + 1;
            }
            ++j;
        }
        return n;
    };
    while (i < n) {
        const QChar c = s[i];
        // Starts as one character long, so the loop moves on even for a character no branch knows.
        Token t{Token::Other, i, i + 1, {}};
        if (c.isSpace()) {
            t.kind = Token::Space;
            while (t.end < n && s[t.end].isSpace())
                ++t.end;
        } else if (c == QLatin1Char('-') && i + 1 < n && s[i + 1] == QLatin1Char('-')) {
            t.kind = Token::Space;
            t.end = s.indexOf(QLatin1Char('\n'), i);
            t.end = t.end < 0 ? n : t.end;
        } else if (c == QLatin1Char('/') && i + 1 < n && s[i + 1] == QLatin1Char('*')) {
            t.kind = Token::Space;
            const qsizetype e = s.indexOf(QLatin1String("*/"), i + 2);
            t.end = e < 0 ? n : e + 2;
        } else if (c == QLatin1Char('\'')) {
            t.kind = Token::String;
            t.end = until(i + 1, c);
        } else if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('[')) {
            t.kind = Token::Quoted;
            const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : c;
            t.end = until(i + 1, close);
            t.name = s.mid(i + 1, t.end - i - 2);
            if (close != QLatin1Char(']'))
                t.name.replace(QString(2, close), QString(close));
        } else if (wordChar(c, true)) {
            t.kind = Token::Word;
            while (t.end < n && wordChar(s[t.end], false))
                ++t.end;
            t.name = s.mid(i, t.end - i);
        } else if (c.isDigit()) {
            // Takes the letters too, so that 1e5 or 0x1F does not leave a word behind.
            while (t.end < n && (s[t.end].isLetterOrNumber() || s[t.end] == QLatin1Char('.')))
                ++t.end;
        }
        out.push_back(t);
        i = t.end;
    }
    return out;
}

bool isWord(const Token *t, const char *keyword)
{
    return t && t->kind == Token::Word && t->name.compare(QLatin1String(keyword), Qt::CaseInsensitive) == 0;
}

} // namespace

QString qualifyTableNames(const QString &sql, const QString &quotedSchema,
                          const std::function<bool(const QString &)> &isTable)
{
    const std::vector<Token> tokens = tokenize(sql);
    auto text = [&](const Token *t) { return QStringView(sql).mid(t->begin, t->end - t->begin); };
    auto punct = [&](const Token *t, char c) {
        return t && t->kind == Token::Other && text(t) == QLatin1Char(c);
    };

    // Neighbours are judged without spaces and comments between them. The pointers, also used as
    // keys of the set below, hold because tokens is const.
    std::vector<const Token *> sig;
    for (const Token &t : tokens)
        if (t.kind != Token::Space)
            sig.push_back(&t);

    static const char *const endsList[] = {"WHERE", "GROUP",  "ORDER", "HAVING", "LIMIT",  "UNION",    "EXCEPT",
                                           "INTERSECT", "WINDOW", "ON", "USING", "SET", "VALUES", "SELECT",
                                           "RETURNING"};
    // In FROM a, (SELECT x, y FROM b), c the parenthesis starts with false, so y is no table;
    // closing it brings back the outer true, and c is one.
    std::vector<bool> fromList{false}; // per parenthesis depth: inside a FROM list
    QSet<const Token *> qualify;
    for (size_t k = 0; k < sig.size(); ++k) {
        const Token *t = sig[k];
        const Token *prev = k > 0 ? sig[k - 1] : nullptr;
        const Token *next = k + 1 < sig.size() ? sig[k + 1] : nullptr;
        if (punct(t, '(')) {
            fromList.push_back(false);
            continue;
        }
        if (punct(t, ')')) {
            // The bottom entry stays even with a surplus closing parenthesis, since back() needs
            // one.
            if (fromList.size() > 1)
                fromList.pop_back();
            continue;
        }
        if (t->kind == Token::Word) {
            if (isWord(t, "FROM") || isWord(t, "JOIN")) {
                fromList.back() = true;
                continue;
            }
            bool ends = false;
            for (const char *e : endsList)
                ends = ends || isWord(t, e);
            if (ends) {
                fromList.back() = false;
                continue;
            }
        }
        if (t->kind != Token::Word && t->kind != Token::Quoted)
            continue;
        const bool afterInto = isWord(prev, "INTO");
        const bool place = isWord(prev, "FROM") || isWord(prev, "JOIN") || afterInto || isWord(prev, "UPDATE") ||
                           isWord(prev, "TABLE") || (punct(prev, ',') && fromList.back());
        // A following dot means the name is itself a schema, a parenthesis that it is a function;
        // after INTO the parenthesis opens the column list, as in INSERT INTO t (a, b).
        if (!place || punct(next, '.') || (punct(next, '(') && !afterInto))
            continue;
        if (isTable(t->name))
            qualify.insert(t);
    }

    QString out;
    out.reserve(sql.size() + int(qualify.size()) * (quotedSchema.size() + 1));
    for (const Token &t : tokens) {
        if (qualify.contains(&t))
            out += quotedSchema + QLatin1Char('.');
        out += text(&t);
    }
    return out;
}

} // namespace torvex::dao
