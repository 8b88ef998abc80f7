#pragma once

#include <QString>

namespace torvex::dao {

// Field types by the engine's numbers.
enum class FieldType : int {
    Boolean = 1,
    Byte = 2,
    Integer = 3,
    Long = 4,
    Currency = 5,
    Single = 6,
    Double = 7,
    Date = 8,
    Text = 10,
    LongBinary = 11,
    Memo = 12,
};

// True for the types a number is stored in.
bool isNumeric(FieldType t);
// True for Text and Memo.
inline bool isText(FieldType t) { return t == FieldType::Text || t == FieldType::Memo; }

enum class OpenMode { Shared, Exclusive, ReadOnly };

// dbOpenTable 1, dbOpenDynaset 2, dbOpenSnapshot 4.
enum class RecordsetType : int { Table = 1, Dynaset = 2, Snapshot = 4 };

enum class EditMode { None, Edit, AddNew };

// Collating orders: the Spanish one and the general (case-insensitive) one.
inline const QString LangSpanish = QStringLiteral(";LANGID=0x040A;CP=1252;COUNTRY=0");
inline const QString LangGeneral = QStringLiteral(";LANGID=0x0409;CP=1252;COUNTRY=0");

// CreateDatabase options (accepted; the file format is always ours).
constexpr int dbVersion40 = 64;

constexpr int DefaultTextSize = 255;

} // namespace torvex::dao
