#include "platform/dao/NameIndex.h"

#include <cstring>
#include <optional>

namespace torvex::dao {

namespace {

inline char16_t fold(char16_t c)
{
    if (c < 0x80)
        return (c >= 'A' && c <= 'Z') ? char16_t(c + 32) : c;
    return QChar(c).toCaseFolded().unicode();
}

inline char16_t unidad(QChar c) { return c.unicode(); }
inline char16_t unidad(QLatin1Char c) { return char16_t(c.unicode()); }
inline char16_t unidad(char c) { return char16_t(uchar(c)); }

template <typename F>
void forEachUnit(QAnyStringView name, F &&f)
{
    name.visit([&](auto s) {
        using View = decltype(s);
        if constexpr (std::is_same_v<View, QStringView>) {
            for (QChar c : s)
                f(c.unicode());
        } else if constexpr (std::is_same_v<View, QLatin1StringView>) {
            for (char c : s)
                f(char16_t(uchar(c)));
        } else {
            bool ascii = true;
            for (auto c : s)
                if (uchar(c) >= 0x80) {
                    ascii = false;
                    break;
                }
            if (ascii) {
                for (auto c : s)
                    f(char16_t(uchar(c)));
            } else {
                const QString tmp = s.toString();
                for (QChar c : tmp)
                    f(c.unicode());
            }
        }
    });
}

} // namespace

namespace {

// Folds the name into `out` (ASCII letters to lower case, the rest as Qt
// folds them); false when it is longer than `out` holds.
template <qsizetype N>
bool folded(QAnyStringView name, char16_t (&out)[N], qsizetype &size)
{
    size = 0;
    bool fits = true;
    forEachUnit(name, [&](char16_t c) {
        if (size == N) {
            fits = false;
            return;
        }
        out[size++] = fold(c);
    });
    return fits;
}

} // namespace

namespace {

constexpr quint64 kSeed = 0x9e3779b97f4a7c15ull;

inline quint64 mix(quint64 h, quint64 x)
{
    h = (h ^ x) * 0xff51afd7ed558ccdull;
    return h ^ (h >> 32);
}

inline size_t finish(quint64 h, quint64 tail)
{
    h = (h ^ tail) * 0xc4ceb9fe1a85ec53ull;
    return size_t(h ^ (h >> 29));
}

// Folded units mixed four at a time, the last ones zero-padded.
size_t mixUnits(const char16_t *u, qsizetype n)
{
    quint64 h = kSeed ^ quint64(n);
    qsizetype i = 0;
    for (; i + 4 <= n; i += 4) {
        quint64 x;
        std::memcpy(&x, u + i, sizeof x);
        h = mix(h, x);
    }
    quint64 tail = 0;
    for (qsizetype k = 0; i < n; ++i, ++k)
        tail |= quint64(u[i]) << (16 * k);
    return finish(h, tail);
}

// The same for a UTF-16 name all in ASCII, folded four units at a time as
// they are read; false for any other name.
bool mixAscii(QStringView s, size_t &hash)
{
    const char16_t *u = s.utf16();
    const qsizetype n = s.size();
    quint64 h = kSeed ^ quint64(n);
    qsizetype i = 0;
    for (; i + 4 <= n; i += 4) {
        quint64 x;
        std::memcpy(&x, u + i, sizeof x);
        if (x & 0xff80ff80ff80ff80ull)
            return false;
        h = mix(h, NameIndex::foldAscii4(x));
    }
    quint64 tail = 0;
    for (qsizetype k = 0; i < n; ++i, ++k) {
        if (u[i] >= 0x80)
            return false;
        tail |= quint64(fold(u[i])) << (16 * k);
    }
    hash = finish(h, tail);
    return true;
}

} // namespace

size_t NameIndex::hashOf(QAnyStringView name)
{
    size_t h = 0;
    if (name.visit([&h](auto s) {
            if constexpr (std::is_same_v<decltype(s), QStringView>)
                return mixAscii(s, h);
            else
                return false;
        }))
        return h;
    // Names are short: folded whole first, then mixed as above.
    char16_t units[128];
    qsizetype n = 0;
    if (folded(name, units, n))
        return mixUnits(units, n);
    QString all;
    forEachUnit(name, [&](char16_t c) { all.append(QChar(fold(c))); });
    return mixUnits(reinterpret_cast<const char16_t *>(all.utf16()), all.size());
}

namespace {

// Two UTF-16 names of one length in another case: 1 or 0 while both are
// ASCII (folded and compared four units at a time), -1 when either is not
// and Qt's folding must tell.
inline int sameFoldedUtf16(const char16_t *a, const char16_t *b, qsizetype n)
{
    qsizetype i = 0;
    for (; i + 4 <= n; i += 4) {
        quint64 p, q;
        std::memcpy(&p, a + i, sizeof p);
        std::memcpy(&q, b + i, sizeof q);
        if ((p | q) & 0xff80ff80ff80ff80ull)
            return -1;
        if (NameIndex::foldAscii4(p) != NameIndex::foldAscii4(q))
            return 0;
    }
    for (; i < n; ++i) {
        if (a[i] >= 0x80 || b[i] >= 0x80)
            return -1;
        if (fold(a[i]) != fold(b[i]))
            return 0;
    }
    return 1;
}

} // namespace

bool NameIndex::sameName(QAnyStringView a, QAnyStringView b)
{
    // Names are nearly always ASCII: compare them unit by unit (a UTF-8 name
    // all in ASCII reads as Latin-1), and leave the rest (accents, lengths
    // that differ) to Qt's full folding.
    const auto asLatin1 = [](QAnyStringView n) -> QAnyStringView {
        return n.visit([n](auto v) -> QAnyStringView {
            if constexpr (std::is_same_v<decltype(v), QUtf8StringView>) {
                for (const auto c : v)
                    if (uchar(c) >= 0x80)
                        return n;
                return QLatin1StringView(reinterpret_cast<const char *>(v.data()), v.size());
            } else {
                return n;
            }
        });
    };
    a = asLatin1(a);
    b = asLatin1(b);
    const auto exact = [](auto x, auto y) -> std::optional<bool> {
        using X = decltype(x);
        using Y = decltype(y);
        if constexpr (std::is_same_v<X, QUtf8StringView> || std::is_same_v<Y, QUtf8StringView>) {
            return std::nullopt;
        } else {
            if (x.size() != y.size())
                return std::nullopt;
            if constexpr (std::is_same_v<X, QStringView> && std::is_same_v<Y, QStringView>) {
                // Nearly always the same text, case and all.
                if (std::memcmp(x.data(), y.data(), size_t(x.size()) * sizeof(QChar)) == 0)
                    return true;
                const int r = sameFoldedUtf16(x.utf16(), y.utf16(), x.size());
                return r < 0 ? std::nullopt : std::optional<bool>(r == 1);
            }
            for (qsizetype i = 0; i < x.size(); ++i) {
                const char16_t p = unidad(x[i]), q = unidad(y[i]);
                if (p >= 0x80 || q >= 0x80)
                    return std::nullopt;
                if (fold(p) != fold(q))
                    return false;
            }
            return true;
        }
    };
    if (const std::optional<bool> r = a.visit([&](auto x) { return b.visit([&](auto y) { return exact(x, y); }); }))
        return *r;
    return QAnyStringView::compare(a, b, Qt::CaseInsensitive) == 0;
}

void NameIndex::clear()
{
    slots_.clear();
    count_ = 0;
}

void NameIndex::grow()
{
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(old.empty() ? 16 : old.size() * 2, Slot{});
    const size_t mask = slots_.size() - 1;
    for (Slot &s : old) {
        if (s.position < 0)
            continue;
        size_t i = s.hash & mask;
        while (slots_[i].position >= 0)
            i = (i + 1) & mask;
        slots_[i] = std::move(s);
    }
}

bool NameIndex::add(const QString &name, int position)
{
    if (find(name) >= 0)
        return false;
    if (size_t(count_ + 1) * 2 > slots_.size())
        grow();
    const size_t h = hashOf(name);
    const size_t mask = slots_.size() - 1;
    size_t i = h & mask;
    while (slots_[i].position >= 0)
        i = (i + 1) & mask;
    slots_[i] = Slot{name, h, position};
    ++count_;
    return true;
}

namespace {

// Which remembered slot a text's address picks.
inline size_t recentOf(const void *data, qsizetype size)
{
    return size_t(((quintptr(data) ^ quintptr(size)) * 0x9e3779b97f4a7c15ull) >> 56);
}

// The same text unit for unit, case and all; a UTF-8 text only while it
// is ASCII.
bool sameText(const QString &stored, QAnyStringView name)
{
    const char16_t *u = reinterpret_cast<const char16_t *>(stored.utf16());
    return name.visit([u](auto v) {
        using View = decltype(v);
        if constexpr (std::is_same_v<View, QStringView>) {
            return std::memcmp(u, v.data(), size_t(v.size()) * sizeof(char16_t)) == 0;
        } else {
            for (qsizetype i = 0; i < v.size(); ++i) {
                const uchar c = uchar(v.data()[i]);
                if (u[i] != c || (std::is_same_v<View, QUtf8StringView> && c >= 0x80))
                    return false;
            }
            return true;
        }
    });
}

// The same name in another case, for a UTF-16 text: 1 or 0 while both are
// ASCII, -1 when either is not and Qt's folding must tell.
int sameFoldedAscii(const QString &stored, QAnyStringView name)
{
    return name.visit([&stored](auto v) {
        if constexpr (std::is_same_v<decltype(v), QStringView>)
            return sameFoldedUtf16(reinterpret_cast<const char16_t *>(stored.utf16()), v.utf16(), v.size());
        else
            return -1;
    });
}

} // namespace

int NameIndex::find(QAnyStringView name) const
{
    if (slots_.empty())
        return -1;
    // Callers mostly look up the same few names from the same texts (literals,
    // names built once): the slot last found from a text's address is tried
    // first, and taken only when it holds that name, so a remembered slot
    // that no longer matches costs one comparison and never a wrong answer.
    // Two remembered slots per address, the latest first, so that two names
    // used in turn that pick the same pair keep both.
    const size_t r = recentOf(name.data(), name.size()) & ~size_t(1);
    if (!recent_.empty()) {
        for (size_t w = r; w < r + 2; ++w) {
            const int k = recent_[w];
            if (k >= 0 && size_t(k) < slots_.size()) {
                const Slot &s = slots_[size_t(k)];
                // The very text first; one in another case (a caller's
                // upper-cased names) as names compare.
                if (s.position >= 0 && s.name.size() == name.size()) {
                    if (sameText(s.name, name))
                        return s.position;
                    const int folded = sameFoldedAscii(s.name, name);
                    if (folded == 1 || (folded < 0 && sameName(s.name, name)))
                        return s.position;
                }
            }
        }
    }
    const size_t h = hashOf(name);
    const size_t mask = slots_.size() - 1;
    for (size_t i = h & mask;; i = (i + 1) & mask) {
        const Slot &s = slots_[i];
        if (s.position < 0)
            return -1;
        if (s.hash == h && sameName(s.name, name)) {
            if (recent_.empty())
                recent_.assign(Recent, -1);
            recent_[r + 1] = recent_[r];
            recent_[r] = int(i);
            return s.position;
        }
    }
}

} // namespace torvex::dao
