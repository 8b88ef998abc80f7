/*
 * Converts values between the callers' QVariants, the field types and SQLite's storage. On the way
 * in, assign() brings a value to its field's type and limits, and bind() hands it to a statement;
 * on the way out, read() turns a column back into a value of the field's type. Values with no
 * field behind them, such as query parameters and free columns, go through typeOf(), bindAny() and
 * readAny() instead. Dates are stored as a count of days with the time as a fraction, and booleans
 * as 1 or 0. The parse functions answer false on bad text, while assign(), criteria() and
 * bindParams() throw Error.
 */
#include "platform/dao/ValueCodec.h"

#include "platform/dao/Error.h"

#include <QRegularExpression>

#include <cmath>
#include <limits>
#include <sqlite3.h>

namespace torvex::dao {

namespace {

constexpr qint64 SerialEpoch = 2415019; // Julian day of 30/12/1899
constexpr double MsPerDay = 86400000.0;

// Bool is left out on purpose: toNumber() gives it its own value, and assign() relies on its
// absence here to refuse a boolean for a date field.
bool isNumberType(int id)
{
    switch (id) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Short: case QMetaType::UShort:
    case QMetaType::Char: case QMetaType::SChar: case QMetaType::UChar: case QMetaType::Long:
    case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

QString numberText(double d)
{
    // Whole numbers are written without exponent or decimals, so 1200000 does not come out in
    // exponent form. The bound keeps the cast to qint64 in range and the digits exact.
    if (d == std::floor(d) && std::fabs(d) < 1e15)
        return QString::number(qint64(d));
    // Fifteen digits hide the binary noise of a double: 0.1 + 0.2 gives "0.3".
    return QString::number(d, 'g', 15);
}

// A value of any type as a number, or false.
bool toNumber(const QVariant &v, double &out)
{
    const int id = v.metaType().id();
    // True counts as -1, not 1, and toText() writes it the same way, so a boolean gives the same
    // number directly or through its text.
    if (id == QMetaType::Bool) {
        out = v.toBool() ? -1 : 0;
        return true;
    }
    if (isNumberType(id)) {
        out = v.toDouble();
        return true;
    }
    if (id == QMetaType::QString)
        return ValueCodec::parseNumber(v.toString(), out);
    if (id == QMetaType::QDateTime) {
        out = ValueCodec::toSerial(v.toDateTime());
        return true;
    }
    if (id == QMetaType::QDate) {
        out = ValueCodec::toSerial(v.toDate().startOfDay());
        return true;
    }
    // Bytes are taken as UTF-8 text and must read as a number as a whole, like a string.
    if (id == QMetaType::QByteArray)
        return ValueCodec::parseNumber(QString::fromUtf8(v.toByteArray()), out);
    return false;
}

// The text form follows what the parse functions read back: dates go day first, as parseDate()
// expects, and doubles use a point.
QString toText(const QVariant &v)
{
    switch (v.metaType().id()) {
    case QMetaType::QString:
        return v.toString();
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("-1") : QStringLiteral("0");
    case QMetaType::Double:
    case QMetaType::Float:
        return numberText(v.toDouble());
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        // A time of exactly midnight is dropped. parseDate() fills in midnight when the text has
        // no time, so nothing is lost on the way back.
        return dt.time() == QTime(0, 0) ? dt.toString(QStringLiteral("dd/MM/yyyy"))
                                        : dt.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    }
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QByteArray:
        return QString::fromUtf8(v.toByteArray());
    default:
        return v.toString();
    }
}

} // namespace

// Days since the epoch plus the elapsed part of the day: 01/01/1900 18:00 gives 2 + 0.75 = 2.75.
// The fraction is added for dates before the epoch too, which is why fromSerial() must use
// floor().
double ValueCodec::toSerial(const QDateTime &dt)
{
    return double(dt.date().toJulianDay() - SerialEpoch) + dt.time().msecsSinceStartOfDay() / MsPerDay;
}

QDateTime ValueCodec::fromSerial(double serial)
{
    // Floor, not truncation, keeps the time part positive: -0.25 is day -1 plus 0.75, that is
    // 29/12/1899 18:00.
    const double days = std::floor(serial);
    qint64 ms = qint64(std::llround((serial - days) * MsPerDay));
    qint64 jd = qint64(days) + SerialEpoch;
    // Rounding to the millisecond can reach a full day, which QTime cannot hold. With 1.9999999999
    // the fraction rounds to 86400000 ms, so the result is day 2 at midnight.
    if (ms >= qint64(MsPerDay)) {
        ms -= qint64(MsPerDay);
        ++jd;
    }
    return QDateTime(QDate::fromJulianDay(jd), QTime::fromMSecsSinceStartOfDay(int(ms)));
}

// The whole text must be a number, blanks around it aside; leadingNumber() is the lenient
// counterpart. Use `out` only when this returns true, as a failed attempt may already have written
// to it.
bool ValueCodec::parseNumber(const QString &text, double &out)
{
    QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    bool ok = false;
    out = t.toDouble(&ok);
    if (ok)
        return std::isfinite(out);
    // A lone comma is a decimal comma, never a thousands separator: "1,234" is 1.234. A text with
    // both signs, such as "1.234,5", or with two commas is refused rather than guessed at.
    if (t.count(QLatin1Char(',')) == 1 && !t.contains(QLatin1Char('.'))) {
        t.replace(QLatin1Char(','), QLatin1Char('.'));
        out = t.toDouble(&ok);
        return ok && std::isfinite(out);
    }
    return false;
}

// Tries day first, then year first. The two cannot both match, since the first pattern allows at
// most two digits before the first separator. `out` is written only on success.
bool ValueCodec::parseDate(const QString &text, QDateTime &out)
{
    static const QRegularExpression dmy(QStringLiteral(
        R"(^\s*(\d{1,2})[/\-.](\d{1,2})[/\-.](\d{2}|\d{4})(?:\s+(\d{1,2}):(\d{2})(?::(\d{2}))?)?\s*$)"));
    static const QRegularExpression iso(QStringLiteral(
        R"(^\s*(\d{4})-(\d{1,2})-(\d{1,2})(?:[T ](\d{1,2}):(\d{2})(?::(\d{2}))?)?\s*$)"));
    int y, m, d, hh = 0, mm = 0, ss = 0;
    QRegularExpressionMatch r = dmy.match(text);
    if (r.hasMatch()) {
        d = r.captured(1).toInt();
        m = r.captured(2).toInt();
        y = r.captured(3).toInt();
        // The window depends on the number of digits typed, not on the value: "29" is 2029 and
        // "30" is 1930, while "0029" stays the year 29.
        if (r.captured(3).size() == 2)
            y += y < 30 ? 2000 : 1900;
    } else {
        r = iso.match(text);
        if (!r.hasMatch())
            return false;
        y = r.captured(1).toInt();
        m = r.captured(2).toInt();
        d = r.captured(3).toInt();
    }
    // Both patterns number the time groups alike, 4 to 6, so this serves either one. The groups
    // are optional, and those missing at the end lower the last captured index; without a time it
    // stays at 3.
    if (r.lastCapturedIndex() >= 5 && !r.captured(4).isEmpty()) {
        hh = r.captured(4).toInt();
        mm = r.captured(5).toInt();
        ss = r.captured(6).isEmpty() ? 0 : r.captured(6).toInt();
    }
    // The patterns check only the shape. Texts like 31/02/2024 or 25:00 match them and are refused
    // here.
    const QDate date(y, m, d);
    const QTime time(hh, mm, ss);
    if (!date.isValid() || !time.isValid())
        return false;
    out = QDateTime(date, time);
    return true;
}

double ValueCodec::leadingNumber(const QString &text)
{
    // Blanks anywhere are skipped, as VAL does; the number ends at the first
    // character that cannot continue it.
    QByteArray s;
    s.reserve(text.size());
    // These flags are the state of the scan: a digit seen, the point used, the exponent begun.
    // Each character is accepted only if it can still continue the number; "1.5.2" stops at the
    // second point and gives 1.5.
    bool digits = false, point = false, exp = false;
    for (QChar qc : text) {
        const char16_t c = qc.unicode();
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r')
            continue;
        if (c >= '0' && c <= '9') {
            digits = true;
            s += char(c);
        } else if ((c == '+' || c == '-') && (s.isEmpty() || (exp && (s.endsWith('e'))))) {
            // A sign fits only at the very start or right after the exponent letter, so "5-3"
            // stops at the minus and gives 5.
            s += char(c);
        } else if (c == '.' && !point && !exp) {
            point = true;
            s += '.';
        } else if ((c == 'e' || c == 'E' || c == 'd' || c == 'D') && digits && !exp) {
            exp = true;
            s += 'e';
        } else {
            break;
        }
    }
    // An exponent begun but not completed is taken off again, or the conversion would fail and
    // lose the number: "12e+" goes back to "12".
    while (!s.isEmpty() && (s.endsWith('e') || s.endsWith('+') || s.endsWith('-')))
        s.chop(1);
    // A text without digits, such as "abc" or "-.", is 0 and not an error.
    if (!digits)
        return 0;
    bool ok = false;
    const double d = s.toDouble(&ok);
    return ok ? d : 0;
}

// Gives the value to store in a field of this type, or throws. `def` may be null and `size` 0, as
// criteria() and defaultFor() pass them: the checks for empty text and for length are then off.
// Null passes for every type; no check for required fields is made here.
QVariant ValueCodec::assign(FieldType type, int size, const FieldDef *def, const QVariant &v)
{
    // Null is only the empty QVariant (a null QString is an empty text).
    if (!v.isValid() || v.isNull())
        return QVariant();
    const int id = v.metaType().id();
    switch (type) {
    case FieldType::Text:
    case FieldType::Memo: {
        // A text given as one is kept as given: only its checks apply.
        if (id == QMetaType::QString) {
            const QString &s = *static_cast<const QString *>(v.constData());
            if (s.isEmpty() && def && !def->allowZeroLength)
                throw Error(err::ZeroLengthNotAllowed, def->name);
            // The length is counted in UTF-16 units, as QString does, not in bytes. Only Text has
            // a limit; Memo ignores `size`.
            if (type == FieldType::Text && size > 0 && s.size() > size)
                throw Error(err::FieldTooSmall);
            return v;
        }
        QString s = toText(v);
        if (s.isEmpty() && def && !def->allowZeroLength)
            throw Error(err::ZeroLengthNotAllowed, def->name);
        if (type == FieldType::Text && size > 0 && s.size() > size)
            throw Error(err::FieldTooSmall);
        return s;
    }
    case FieldType::Date: {
        if (id == QMetaType::QDateTime)
            return v;
        // Midnight as given: startOfDay() would work out the zone's offset at
        // once, the dearest part of setting a date, for the same date and time.
        if (id == QMetaType::QDate)
            return QDateTime(v.toDate(), QTime(0, 0));
        if (id == QMetaType::QString) {
            QDateTime dt;
            if (parseDate(v.toString(), dt))
                return dt;
            throw Error(err::ConversionError);
        }
        double d;
        // Only true numbers count as a serial. Without the first test a boolean true would become
        // -1, that is 29/12/1899.
        if (isNumberType(id) && toNumber(v, d))
            return fromSerial(d);
        throw Error(err::ConversionError);
    }
    case FieldType::LongBinary:
        if (v.metaType().id() == QMetaType::QByteArray)
            return v;
        if (v.metaType().id() == QMetaType::QString)
            return v.toString().toUtf8();
        throw Error(err::ConversionError);
    case FieldType::Double:
        // A double for a double field is stored as given.
        if (id == QMetaType::Double)
            return v;
        break;
    default:
        break;
    }
    // Only the numeric and boolean types get here. They share one path: first the value as a
    // double, then the limits of its type.
    double d;
    if (!toNumber(v, d))
        throw Error(err::ConversionError);
    // Rounds before checking the range, with halves going to the even neighbour in the default
    // rounding mode: 2.5 gives 2 and 3.5 gives 4. For a Byte 255.4 fits as 255, while 255.5
    // becomes 256 and overflows.
    auto whole = [&](double lo, double hi) {
        const double r = std::nearbyint(d);
        if (r < lo || r > hi)
            throw Error(err::NumericOverflow);
        return r;
    };
    switch (type) {
    case FieldType::Boolean:
        return QVariant(d != 0);
    case FieldType::Byte:
        return QVariant::fromValue<quint8>(quint8(whole(0, 255)));
    case FieldType::Integer:
        return QVariant::fromValue<qint16>(qint16(whole(-32768, 32767)));
    case FieldType::Long:
        return QVariant::fromValue<qint32>(qint32(whole(-2147483648.0, 2147483647.0)));
    case FieldType::Single:
        // Checked before the cast, since a double beyond float's range has no defined result
        // there.
        if (std::fabs(d) > double(std::numeric_limits<float>::max()))
            throw Error(err::NumericOverflow);
        // The trip through float drops the digits a Single cannot hold, so the value in memory
        // already has the precision of its type.
        return QVariant(double(float(d)));
    case FieldType::Currency:
        // Keeps four decimals: 1.23456 becomes 12345.6, rounds to 12346 and gives 1.2346.
        return QVariant(std::nearbyint(d * 10000.0) / 10000.0);
    default:
        return QVariant(d);
    }
}

// Converts a value that a field is compared with, so that both sides have the same form.
QVariant ValueCodec::criteria(FieldType type, const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return QVariant();
    try {
        if (type == FieldType::Text || type == FieldType::Memo)
            return toText(v);
        // Every failure is reported as a type mismatch, whatever its cause: 300 against a Byte
        // field overflows in assign() but leaves here as TypeMismatchInCriteria.
        return assign(type, 0, nullptr, v);
    } catch (const Error &) {
        throw Error(err::TypeMismatchInCriteria);
    }
}

// Reads the default as a literal, with an optional leading "=" and optional quotes: ="ABC" gives
// ABC. It is not evaluated as an expression.
QVariant ValueCodec::defaultFor(const FieldDef &def)
{
    QString t = def.defaultValue.trimmed();
    if (t.isEmpty())
        return QVariant();
    if (t.startsWith(QLatin1Char('=')))
        t = t.mid(1).trimmed();
    // Quotes are looked at before the word Null, so a quoted "Null" stays a text and only the bare
    // word means no value.
    if (t.size() >= 2 && (t.front() == QLatin1Char('"') || t.front() == QLatin1Char('\'')) && t.back() == t.front())
        t = t.mid(1, t.size() - 2);
    else if (t.compare(QLatin1String("Null"), Qt::CaseInsensitive) == 0)
        return QVariant();
    try {
        return assign(def.type, 0, nullptr, t);
    } catch (const Error &) {
        // A default that does not convert to the field's type counts as none, so it raises no
        // error here.
        return QVariant();
    }
}

QVariant ValueCodec::read(sqlite3_stmt *st, int col, FieldType type)
{
    // The column's value taken once and read as a value: each column call of
    // its own costs as much again, and a load reads every field of its rows.
    sqlite3_value *v = sqlite3_column_value(st, col);
    const int storage = sqlite3_value_type(v);
    if (storage == SQLITE_NULL)
        return QVariant();
    // A number field holding a text (another tool wrote it) reads as that
    // text: read as a number, SQLite takes its leading digits, "168,875" 168.
    if (storage == SQLITE_TEXT && type != FieldType::Text && type != FieldType::Memo && type != FieldType::Date
        && type != FieldType::LongBinary) {
        // Ask for the text first and its length after: fetching the text may convert the value,
        // and the length must be that of the converted form.
        const char *p = reinterpret_cast<const char *>(sqlite3_value_text(v));
        return QString::fromUtf8(p, sqlite3_value_bytes(v));
    }
    switch (type) {
    case FieldType::Text:
    case FieldType::Memo: {
        const char *p = reinterpret_cast<const char *>(sqlite3_value_text(v));
        return QString::fromUtf8(p, sqlite3_value_bytes(v));
    }
    case FieldType::Double:
    case FieldType::Single:
    case FieldType::Currency:
        return sqlite3_value_double(v);
    case FieldType::Long:
        return QVariant::fromValue<qint32>(qint32(sqlite3_value_int64(v)));
    case FieldType::Integer:
        return QVariant::fromValue<qint16>(qint16(sqlite3_value_int64(v)));
    case FieldType::Byte:
        return QVariant::fromValue<quint8>(quint8(sqlite3_value_int64(v)));
    case FieldType::Boolean:
        // Any value but 0 is true, so rows holding -1 read the same as the 1 that bind() writes.
        return QVariant(sqlite3_value_int64(v) != 0);
    case FieldType::Date:
        return fromSerial(sqlite3_value_double(v));
    case FieldType::LongBinary: {
        const char *p = static_cast<const char *>(sqlite3_value_blob(v));
        return QByteArray(p, sqlite3_value_bytes(v));
    }
    }
    return QVariant();
}

// With no field to go by, the storage class decides. A date therefore comes out as its serial
// number, a double, and a boolean as an integer.
QVariant ValueCodec::readAny(sqlite3_stmt *st, int col)
{
    switch (sqlite3_column_type(st, col)) {
    case SQLITE_INTEGER: {
        const qint64 i = sqlite3_column_int64(st, col);
        // Whole numbers that fit come out as 32-bit integers and larger ones as doubles:
        // 3000000000 is returned as 3000000000.0.
        if (i >= std::numeric_limits<qint32>::min() && i <= std::numeric_limits<qint32>::max())
            return QVariant::fromValue<qint32>(qint32(i));
        return QVariant(double(i));
    }
    case SQLITE_FLOAT:
        return sqlite3_column_double(st, col);
    case SQLITE_TEXT:
        return read(st, col, FieldType::Memo);
    case SQLITE_BLOB:
        return read(st, col, FieldType::LongBinary);
    default:
        return QVariant();
    }
}

namespace {

// The text's bytes at `to`, when it is all ASCII (its UTF-8 is itself).
bool copiaAscii(QStringView s, char *to)
{
    // `to` needs room for one byte per UTF-16 unit. Copying and checking go together, so on false
    // the start of `to` is already overwritten and must not be used.
    const char16_t *u = s.utf16();
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (u[i] >= 0x80)
            return false;
        to[i] = char(u[i]);
    }
    return true;
}

// Nearly every text bound is a short code or name in ASCII: it goes to
// SQLite from the room kept for it, or (copied there by SQLite) from the
// stack, without a UTF-8 copy of its own.
void bindText(sqlite3_stmt *st, int idx, QStringView s, KeptTexts *keep)
{
    // SQLITE_STATIC makes SQLite read these bytes in place, so the room in `keep` has to stay
    // alive and unchanged for as long as the statement has them bound. Without `keep`, without
    // room in it, or with a character outside ASCII, the ways below are tried.
    if (char *at = keep ? keep->take(s.size()) : nullptr; at && copiaAscii(s, at)) {
        sqlite3_bind_text(st, idx, at, int(s.size()), SQLITE_STATIC);
        return;
    }
    constexpr qsizetype Corto = 256;
    if (char ascii[Corto]; s.size() <= Corto && copiaAscii(s, ascii)) {
        // The array ends with this block, so SQLite has to take its own copy.
        sqlite3_bind_text(st, idx, ascii, int(s.size()), SQLITE_TRANSIENT);
        return;
    }
    const QByteArray u = s.toUtf8();
    sqlite3_bind_text(st, idx, u.constData(), int(u.size()), SQLITE_TRANSIENT);
}

} // namespace

// Counts what bindText() will ask of the kept room, which is s.size() for a value holding a
// QString and nothing for the rest. Units equal bytes here because only ASCII texts use that room.
qsizetype ValueCodec::textBytes(const QVariant &v, FieldType type)
{
    return (type == FieldType::Text || type == FieldType::Memo) && v.metaType().id() == QMetaType::QString
               ? static_cast<const QString *>(v.constData())->size()
               : 0;
}

// Only chooses the storage form; limits and conversion errors belong to assign(), which should
// have run before for a field's value.
void ValueCodec::bind(sqlite3_stmt *st, int idx, const QVariant &v, FieldType type, KeptTexts *keep)
{
    if (!v.isValid() || v.isNull()) {
        sqlite3_bind_null(st, idx);
        return;
    }
    switch (type) {
    case FieldType::Text:
    case FieldType::Memo:
        // Only a QString uses the kept room. Other values turned into text get no `keep`, in step
        // with textBytes(), which counts 0 for them.
        if (v.metaType().id() == QMetaType::QString)
            bindText(st, idx, *static_cast<const QString *>(v.constData()), keep);
        else
            bindText(st, idx, v.toString(), nullptr);
        return;
    case FieldType::Double:
    case FieldType::Single:
    case FieldType::Currency:
        sqlite3_bind_double(st, idx, v.toDouble());
        return;
    case FieldType::Date:
        sqlite3_bind_double(st, idx, toSerial(v.toDateTime()));
        return;
    case FieldType::Boolean:
        sqlite3_bind_int(st, idx, v.toBool() ? 1 : 0);
        return;
    case FieldType::LongBinary: {
        const QByteArray b = v.toByteArray();
        sqlite3_bind_blob(st, idx, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        return;
    }
    default:
        sqlite3_bind_int64(st, idx, v.toLongLong());
        return;
    }
}

// Parameters have no field type, so each is counted as Memo, the type typeOf() gives a string.
qsizetype ValueCodec::textBytes(const Params &params)
{
    qsizetype bytes = 0;
    for (const QVariant &v : params.positional)
        bytes += textBytes(v, FieldType::Memo);
    for (const QVariant &v : params.named)
        bytes += textBytes(v, FieldType::Memo);
    return bytes;
}

void ValueCodec::bindAny(sqlite3_stmt *st, int idx, const QVariant &v, KeptTexts *keep)
{
    if (!v.isValid() || v.isNull()) {
        sqlite3_bind_null(st, idx);
        return;
    }
    bind(st, idx, v, typeOf(v), keep);
}

// Gives every parameter of the statement a value or throws. A name takes its named value, or else
// the next positional one; the error carries the number of parameters the statement has.
void ValueCodec::bindParams(sqlite3_stmt *st, const Params &params, KeptTexts *keep)
{
    const int n = sqlite3_bind_parameter_count(st);
    int positional = 0;
    for (int i = 1; i <= n; ++i) {
        const char *name = sqlite3_bind_parameter_name(st, i);
        if (name && name[0] != '?') {
            // The key is the name without its prefix character. An exact match wins; only when
            // there is none are the names compared without regard to case.
            const QString key = QString::fromUtf8(name + 1);
            auto it = params.named.constFind(key);
            if (it == params.named.constEnd()) {
                for (it = params.named.constBegin(); it != params.named.constEnd(); ++it)
                    if (it.key().compare(key, Qt::CaseInsensitive) == 0)
                        break;
            }
            if (it != params.named.constEnd()) {
                bindAny(st, i, it.value(), keep);
                continue;
            }
            if (positional < params.positional.size()) {
                bindAny(st, i, params.positional[positional++], keep);
                continue;
            }
            throw Error(err::TooFewParameters, QString::number(n));
        }
        // "?NNN" and plain "?" take the positional values by their number.
        const int at = name ? QByteArray(name + 1).toInt() - 1 : i - 1;
        // SQLite counts up to the highest number used, so a statement with only "?3" has three
        // parameters and needs three positional values.
        if (at < 0 || at >= params.positional.size())
            throw Error(err::TooFewParameters, QString::number(n));
        bindAny(st, i, params.positional[at], keep);
        // Moves the counter past the value just used, so that a later name without a value of its
        // own takes the next one: for "?, :x" with 5 and 7, the first gets 5 and :x gets 7.
        positional = std::max(positional, at + 1);
    }
}

// Long stands here for integers of every width; bind() passes them on as 64-bit, so a large one is
// not cut to 32 bits.
FieldType ValueCodec::typeOf(const QVariant &v)
{
    switch (v.metaType().id()) {
    case QMetaType::Bool:
        return FieldType::Boolean;
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Char: case QMetaType::SChar:
    case QMetaType::UChar: case QMetaType::Long: case QMetaType::ULong:
        return FieldType::Long;
    case QMetaType::Double: case QMetaType::Float:
        return FieldType::Double;
    case QMetaType::QDateTime: case QMetaType::QDate:
        return FieldType::Date;
    case QMetaType::QByteArray:
        return FieldType::LongBinary;
    default:
        return FieldType::Memo;
    }
}

} // namespace torvex::dao
