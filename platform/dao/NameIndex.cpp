#include "platform/dao/NameIndex.h"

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

size_t NameIndex::hashOf(QAnyStringView name)
{
    size_t h = 1469598103934665603ull;
    forEachUnit(name, [&](char16_t c) {
        h ^= fold(c);
        h *= 1099511628211ull;
    });
    return h;
}

bool NameIndex::sameName(QAnyStringView a, QAnyStringView b)
{
    // Names are nearly always ASCII: compare them unit by unit, and leave
    // the rest (UTF-8, accents, lengths that differ) to Qt's full folding.
    const auto exacta = [](auto x, auto y) -> std::optional<bool> {
        using X = decltype(x);
        using Y = decltype(y);
        if constexpr (std::is_same_v<X, QUtf8StringView> || std::is_same_v<Y, QUtf8StringView>) {
            return std::nullopt;
        } else {
            if (x.size() != y.size())
                return std::nullopt;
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
    if (const std::optional<bool> r = a.visit([&](auto x) { return b.visit([&](auto y) { return exacta(x, y); }); }))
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

int NameIndex::find(QAnyStringView name) const
{
    if (slots_.empty())
        return -1;
    const size_t h = hashOf(name);
    const size_t mask = slots_.size() - 1;
    for (size_t i = h & mask;; i = (i + 1) & mask) {
        const Slot &s = slots_[i];
        if (s.position < 0)
            return -1;
        if (s.hash == h && sameName(s.name, name))
            return s.position;
    }
}

} // namespace torvex::dao
