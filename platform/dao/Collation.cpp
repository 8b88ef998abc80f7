/*
 * Orders and matches UTF-8 text by numeric weights taken from two tables, one for each order.
 * Comparison decides on primary weights first, then on length, and only then on the first
 * difference in secondary weights. SQLite's callback and the in-memory compare share that one
 * routine, so both give the same order. LIKE uses primary weights alone: a pattern is first
 * compiled to a list of weights and wildcard marks, then walked against the weights of the text. A
 * compiled pattern holds the weights of its own kind, so it must be matched with that same kind.
 */
#include "platform/dao/Collation.h"

#include <QChar>

#include <array>
#include <cstdint>
#include <iterator>
#include <sqlite3.h>

namespace torvex::dao {

namespace {

// Primary weights: ASCII non-letters keep their code, letters come after
// them spaced by 4 so that "ñ" fits between "n" and "o"; other characters
// come after every letter.
constexpr quint32 LetterBase = 0x1000;
constexpr quint32 OtherBase = 0x20000;
// 'n' gets 0x1034 and 'o' 0x1038, which leaves 0x1036 free for "ñ".
constexpr quint32 letterWeight(char lower) { return LetterBase + quint32(lower - 'a') * 4; }

struct Weights {
    std::array<quint32, 128> ascii{};
    std::array<quint32, 0x250> primary{};   // Latin code points, per kind
    std::array<quint32, 0x250> secondary{};
};

// Indexes stored under these collations are sorted by these weights, so changing any weight means
// rebuilding them with REINDEX.
Weights buildWeights(bool spanish)
{
    Weights w;
    for (int c = 0; c < 128; ++c) {
        int l = c;
        if (l >= 'A' && l <= 'Z')
            l += 32;
        w.ascii[size_t(c)] = (l >= 'a' && l <= 'z') ? letterWeight(char(l)) : quint32(l);
        w.primary[size_t(c)] = w.ascii[size_t(c)];
    }
    for (char32_t cp = 0x80; cp < 0x250; ++cp) {
        // Folding first gives "É" and "é" the same pair of weights, so case does not even break a
        // tie.
        const QChar folded = QChar(char16_t(cp)).toCaseFolded();
        quint32 primary = OtherBase + folded.unicode();
        quint32 secondary = 0;
        if (folded.unicode() == 0xF1) { // ñ
            // As a letter of its own "ñ" needs no secondary weight; when it ranks with "n", 0xF1
            // is what puts "ano" before "año".
            primary = spanish ? letterWeight('n') + 2 : letterWeight('n');
            secondary = spanish ? 0 : 0xF1;
        } else {
            const QString d = folded.decomposition();
            // "é" decomposes to "e" plus an accent and gets primary 0x1010, secondary 0xE9. "²"
            // decomposes to "2", which is no letter, so it keeps its place after the letters.
            if (!d.isEmpty() && d.at(0).unicode() < 128) {
                const char16_t base = QChar(d.at(0)).toLower().unicode();
                if (base >= 'a' && base <= 'z') {
                    primary = letterWeight(char(base));
                    secondary = folded.unicode();
                }
            }
        }
        w.primary[cp] = primary;
        w.secondary[cp] = secondary;
    }
    return w;
}

const Weights &weights(Collation::Kind kind)
{
    // Built once, on first use, and alive until the program ends: SQLite keeps raw pointers to
    // these tables.
    static const Weights spanish = buildWeights(true);
    static const Weights general = buildWeights(false);
    return kind == Collation::Kind::Spanish ? spanish : general;
}

// Decodes one UTF-8 character; malformed bytes stand for themselves.
inline char32_t next(const unsigned char *s, int n, int &i)
{
    const unsigned char c = s[i];
    if (c < 0x80) {
        ++i;
        return c;
    }
    int len = (c >= 0xF0) ? 4 : (c >= 0xE0) ? 3 : (c >= 0xC0) ? 2 : 1;
    // A stray continuation byte or a sequence cut off by the end yields one byte, so nothing is
    // read past n. Every path advances i, which is what ends the callers' loops.
    if (len == 1 || i + len > n) {
        ++i;
        return c;
    }
    // The mask keeps the payload bits of the lead byte: C3 B1 gives 0x03, then 0x03 << 6 | 0x31 =
    // 0xF1, "ñ".
    char32_t cp = c & (0x3F >> (len - 1));
    for (int k = 1; k < len; ++k) {
        if ((s[i + k] & 0xC0) != 0x80) {
            ++i;
            return c;
        }
        cp = (cp << 6) | (s[i + k] & 0x3F);
    }
    i += len;
    return cp;
}

inline void weigh(const Weights &w, char32_t cp, quint32 &primary, quint32 &secondary)
{
    if (cp < 0x250) {
        primary = w.primary[cp];
        secondary = w.secondary[cp];
    } else {
        // A QChar holds a single UTF-16 unit, so characters above 0xFFFF are weighed unfolded.
        const char32_t folded = cp <= 0xFFFF ? QChar(char16_t(cp)).toCaseFolded().unicode() : cp;
        primary = OtherBase + folded;
        secondary = 0;
    }
}

inline int compareWith(const Weights &w, const char *a, int na, const char *b, int nb)
{
    const auto *ua = reinterpret_cast<const unsigned char *>(a);
    const auto *ub = reinterpret_cast<const unsigned char *>(b);
    int i = 0;
    const int n = na < nb ? na : nb;
    // ASCII fast path: secondaries are all 0 there.
    bool ascii = true;
    for (; i < n; ++i) {
        const unsigned char ca = ua[i], cb = ub[i];
        // Stopping at the first non-ASCII byte on either side leaves i at a character boundary in
        // both texts, with equal weights behind it.
        if ((ca | cb) & 0x80) {
            ascii = false;
            break;
        }
        if (ca != cb) {
            const quint32 wa = w.ascii[ca], wb = w.ascii[cb];
            if (wa != wb)
                return wa < wb ? -1 : 1;
        }
    }
    if (ascii)
        return na == nb ? 0 : (na < nb ? -1 : 1);
    // The slow path can resume at i with no tie pending, since the ASCII prefix has no secondary
    // differences.
    int ia = i, ib = i, tie = 0;
    while (true) {
        const bool ea = ia >= na, eb = ib >= nb;
        if (ea || eb)
            return ea && eb ? tie : (ea ? -1 : 1);
        quint32 pa, sa, pb, sb;
        weigh(w, next(ua, na, ia), pa, sa);
        weigh(w, next(ub, nb, ib), pb, sb);
        if (pa != pb)
            return pa < pb ? -1 : 1;
        // Only the first accent difference is kept, and a later primary or length difference
        // overrides it: "cáa" still sorts before "cab".
        if (!tie && sa != sb)
            tie = sa < sb ? -1 : 1;
    }
}

// SQLite's callback, given the weights of its collation: every index step
// over a text column compares through here.
int collate(void *w, int na, const void *a, int nb, const void *b)
{
    return compareWith(*static_cast<const Weights *>(w), static_cast<const char *>(a), na,
                       static_cast<const char *>(b), nb);
}

} // namespace

int Collation::compare(Kind kind, const char *a, int na, const char *b, int nb)
{
    return compareWith(weights(kind), a, na, b, nb);
}

int Collation::compare(Kind kind, const QString &a, const QString &b)
{
    const QByteArray ua = a.toUtf8(), ub = b.toUtf8();
    return compare(kind, ua.constData(), int(ua.size()), ub.constData(), int(ub.size()));
}

namespace {

// Both marks lie far above any weight a decoded character can get (at most 0x21FFFF), so they
// cannot be mistaken for a literal.
constexpr quint32 LikeAny = 0xFFFFFFFFu;
constexpr quint32 LikeOne = 0xFFFFFFFEu;

inline quint32 primaryOf(const Weights &w, char32_t cp)
{
    quint32 primary, secondary;
    weigh(w, cp, primary, secondary);
    return primary;
}

} // namespace

Collation::PatronLike Collation::compileLike(Kind kind, const char *pattern, int n, char32_t escape, bool *ok)
{
    const Weights &w = weights(kind);
    const auto *u = reinterpret_cast<const unsigned char *>(pattern);
    PatronLike out;
    out.reserve(size_t(n));
    int i = 0;
    while (i < n) {
        char32_t cp = next(u, n, i);
        // Tested before the wildcards, so an escaped "%" is stored as its plain weight and not as
        // LikeAny.
        if (escape && cp == escape) {
            if (i >= n) {
                // An empty pattern also compiles to an empty list, so only ok tells it from a
                // malformed one.
                if (ok)
                    *ok = false;
                return {};
            }
            out.push_back(primaryOf(w, next(u, n, i)));
        } else if (cp == '%') {
            // Adjacent "%" collapse into one, as "a%%b" matches the same texts as "a%b".
            if (out.empty() || out.back() != LikeAny)
                out.push_back(LikeAny);
        } else if (cp == '_') {
            out.push_back(LikeOne);
        } else {
            out.push_back(primaryOf(w, cp));
        }
    }
    if (ok)
        *ok = true;
    return out;
}

bool Collation::like(Kind kind, const PatronLike &pattern, const char *text, int n)
{
    const Weights &w = weights(kind);
    const auto *u = reinterpret_cast<const unsigned char *>(text);
    // The text's weights once; short texts stay on the stack.
    quint32 local[128];
    std::vector<quint32> heap;
    quint32 *t = local;
    // n counts bytes and each character takes at least one, so n entries always suffice.
    if (n > int(std::size(local))) {
        heap.resize(size_t(n));
        t = heap.data();
    }
    int len = 0;
    for (int i = 0; i < n;) {
        const unsigned char c = u[i];
        if (c < 0x80) {
            t[len++] = w.ascii[c];
            ++i;
        } else {
            t[len++] = primaryOf(w, next(u, n, i));
        }
    }
    // Wildcard walk with one resume point: linear unless "%" keeps failing.
    const size_t m = pattern.size();
    size_t p = 0;
    int ti = 0;
    size_t star = SIZE_MAX;
    int mark = 0;
    while (ti < len) {
        if (p < m && pattern[p] != LikeAny && (pattern[p] == LikeOne || pattern[p] == t[ti])) {
            ++p;
            ++ti;
        } else if (p < m && pattern[p] == LikeAny) {
            // The run starts empty; mark remembers where it may grow from.
            star = p++;
            mark = ti;
        } else if (star != SIZE_MAX) {
            // On a mismatch the last "%" takes one more character and the rest is retried. With
            // "%ab" on "aab", the second "a" fails against "b", mark moves to 1 and "ab" then
            // matches.
            p = star + 1;
            ti = ++mark;
        } else {
            return false;
        }
    }
    // With the text used up, only "%" can match the nothing that is left.
    while (p < m && pattern[p] == LikeAny)
        ++p;
    return p == m;
}

bool Collation::like(Kind kind, const QString &text, const QString &pattern, QChar escape)
{
    const QByteArray t = text.toUtf8(), p = pattern.toUtf8();
    bool ok = false;
    const PatronLike compiled = compileLike(kind, p.constData(), int(p.size()), escape.unicode(), &ok);
    // A malformed pattern matches no text here, instead of passing as the empty pattern, which
    // would match empty text.
    return ok && like(kind, compiled, t.constData(), int(t.size()));
}

const char *Collation::sqlName(Kind kind)
{
    return kind == Kind::Spanish ? "TVX_ES" : "TVX_CI";
}

void Collation::registerOn(sqlite3 *db)
{
    // The names must stay equal to those sqlName returns. SQLITE_UTF8 makes SQLite hand collate
    // UTF-8 bytes, and no destructor is given because the tables are static.
    sqlite3_create_collation_v2(db, "TVX_ES", SQLITE_UTF8, const_cast<Weights *>(&weights(Kind::Spanish)), collate,
                                nullptr);
    sqlite3_create_collation_v2(db, "TVX_CI", SQLITE_UTF8, const_cast<Weights *>(&weights(Kind::General)), collate,
                                nullptr);
}

} // namespace torvex::dao
