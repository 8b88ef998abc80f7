#pragma once

#include <QAnyStringView>
#include <QString>

#include <vector>

namespace torvex::dao {

// Names (tables, fields, indexes) looked up without regard to case, by hash,
// without building a string per lookup.
class NameIndex {
public:
    void clear();
    // Adds a name at a position; returns false when the name is there already.
    bool add(const QString &name, int position);
    // The position of a name, or -1.
    int find(QAnyStringView name) const;
    int size() const { return count_; }

    static size_t hashOf(QAnyStringView name);
    static bool sameName(QAnyStringView a, QAnyStringView b);
    // Four ASCII UTF-16 units in one word, folded to lower case: those from
    // 'A' to 'Z' get 0x20 (each sum stays within its unit).
    static quint64 foldAscii4(quint64 units)
    {
        const quint64 from = units + 0x003f003f003f003full, past = units + 0x0025002500250025ull;
        return units | ((from & ~past & 0x0080008000800080ull) >> 2);
    }

private:
    struct Slot {
        QString name;
        size_t hash = 0;
        int position = -1;
    };
    void grow();
    std::vector<Slot> slots_;
    int count_ = 0;
    // The slot each of a few recent texts found, by the text's address.
    static constexpr size_t Recent = 256;
    mutable std::vector<int> recent_;
};

} // namespace torvex::dao
