#pragma once

#include "platform/dao/FieldDef.h"
#include "platform/dao/Params.h"

#include <QDateTime>
#include <QVarLengthArray>
#include <QVariant>

struct sqlite3_stmt;

namespace torvex::dao {

// Room for the texts bound to a statement that runs once and is reset while
// this still lives (an insert, an update by rowid): each ASCII text is bound
// where it lies here, so SQLite keeps no copy of its own of every one. Sized
// once, for all of them (ValueCodec::textBytes).
class KeptTexts {
public:
    explicit KeptTexts(qsizetype bytes) { buf_.resize(bytes); }
    KeptTexts(const KeptTexts &) = delete;
    KeptTexts &operator=(const KeptTexts &) = delete;
    // Where the next n bytes go, or null when they would not fit.
    char *take(qsizetype n)
    {
        if (used_ + n > buf_.size())
            return nullptr;
        char *p = buf_.data() + used_;
        used_ += n;
        return p;
    }

private:
    QVarLengthArray<char, 4096> buf_;
    qsizetype used_ = 0;
};

// Internal to the layer: values between QVariant and SQLite, and the checks
// of an assignment to a field.
class ValueCodec {
public:
    // Dates are stored as day numbers from 30/12/1899, the time as the
    // fraction of the day.
    static double toSerial(const QDateTime &dt);
    static QDateTime fromSerial(double serial);

    // A whole text as a number: "12.5", "-3", "1e3"; "12,5" (one comma, no
    // point) is read as 12.5. Leading and trailing blanks are allowed.
    static bool parseNumber(const QString &text, double &out);
    // "d/m/yyyy" (also "-" or "."; two-digit years 00-29 are 20xx),
    // optionally followed by "hh:mm[:ss]"; also "yyyy-mm-dd[Thh:mm:ss]".
    static bool parseDate(const QString &text, QDateTime &out);
    // The leading number of a text, as VAL reads it.
    static double leadingNumber(const QString &text);

    // The value a field takes from an assignment, in its canonical type, or
    // the engine's error: 3163 too long, 3421 not convertible, 3315 empty
    // where not allowed, 3349 out of range. def may be null (a computed
    // column): then only the type conversion applies.
    static QVariant assign(FieldType type, int size, const FieldDef *def, const QVariant &v);
    // A seek or criteria value for a key field (3464 when it does not fit).
    static QVariant criteria(FieldType type, const QVariant &v);
    // The value of a field's DefaultValue text, or Null.
    static QVariant defaultFor(const FieldDef &def);

    static QVariant read(sqlite3_stmt *st, int col, FieldType type);
    // Reads by the value's own storage class.
    static QVariant readAny(sqlite3_stmt *st, int col);
    // Binds a canonical value of a field type; with `keep`, an ASCII text
    // is bound from there, and the statement must be reset before it goes.
    static void bind(sqlite3_stmt *st, int idx, const QVariant &v, FieldType type, KeptTexts *keep = nullptr);
    // The room a value bound with KeptTexts may take there.
    static qsizetype textBytes(const QVariant &v, FieldType type);
    // The room the values of a query's parameters may take there.
    static qsizetype textBytes(const Params &params);
    // Binds a parameter of any type (dates as day numbers).
    static void bindAny(sqlite3_stmt *st, int idx, const QVariant &v, KeptTexts *keep = nullptr);
    // Binds a query's parameters: positional ones in order, named ones
    // (":x", "@x", "$x") by name; 3061 when one has no value.
    static void bindParams(sqlite3_stmt *st, const Params &params, KeptTexts *keep = nullptr);
    // The field type a value of any type is shown with.
    static FieldType typeOf(const QVariant &v);
};

} // namespace torvex::dao
