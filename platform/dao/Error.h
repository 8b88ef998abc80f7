#pragma once

#include <QString>

#include <exception>
#include <string>

namespace torvex::dao {

// Engine error numbers the rest of the system tests for.
namespace err {
constexpr int ObjectNotSet = 91;          // empty object variable
constexpr int NoCurrentRecord = 3021;
constexpr int DuplicateKey = 3022;
constexpr int FileNotFound = 3024;
constexpr int ReadOnlyRecordset = 3027;
constexpr int TransactionFailed = 3034;
constexpr int InvalidPath = 3044;
constexpr int FileInUse = 3045;
constexpr int Damaged = 3049;
constexpr int CannotLock = 3050;
constexpr int CannotOpen = 3051;
constexpr int NoPermission = 3033;
constexpr int TooManyDatabases = 3048;
constexpr int NotInTransaction = 3246;
constexpr int NullInKey = 3058;
constexpr int SelectNotExecutable = 3065;
constexpr int TableNotFound = 3078;
constexpr int NoCurrentIndex = 3019;
constexpr int NotUpdatable = 3073;
constexpr int UpdateWithoutEdit = 3020;
constexpr int SqlSyntax = 3075;
constexpr int TooFewParameters = 3061;
constexpr int NoFields = 3264;
constexpr int RecordDeleted = 3167;
constexpr int FieldTooSmall = 3163;
constexpr int WriteConflict = 3197;
constexpr int DatabaseExists = 3204;
constexpr int InvalidOperation = 3219;
constexpr int Locked = 3218;
constexpr int NotSupported = 3251;
constexpr int ItemNotFound = 3265;
constexpr int FieldExists = 3266;
constexpr int IndexExists = 3284;
constexpr int PrimaryKeyExists = 3283;
constexpr int TableExists = 3010;
constexpr int FieldRequired = 3314;
constexpr int ZeroLengthNotAllowed = 3315;
constexpr int ObjectClosed = 3420;
constexpr int ConversionError = 3421;
constexpr int TypeMismatchInCriteria = 3464;
constexpr int DiskIo = 3043;
constexpr int NumericOverflow = 3349;
constexpr int Generic = 3000;
} // namespace err

// An engine failure: the engine's number and a Spanish description.
class Error : public std::exception {
public:
    explicit Error(int number, const QString &detail = QString());
    // The number with a description of its own, where the engine's message
    // would mislead (3218 says a save failed; a read meets it too).
    static Error Described(int number, const QString &description);

    int number() const noexcept { return number_; }
    // The engine's message for the number; a detail (a file, field or index
    // name) is put where the message names one.
    QString description() const { return description_; }
    const char *what() const noexcept override { return what_.c_str(); }

    // The engine's message for a number, "%1" standing for the detail.
    static QString messageFor(int number);

private:
    int number_;
    QString description_;
    std::string what_;
};

} // namespace torvex::dao
