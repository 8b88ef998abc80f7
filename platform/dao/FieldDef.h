#pragma once

#include "platform/dao/DaoTypes.h"

#include <QString>
#include <QVariant>

namespace torvex::dao {

// The stored description of one field, as the file's catalogue keeps it.
struct FieldDef {
    QString name;
    FieldType type = FieldType::Text;
    int size = 0;               // characters for Text; bytes of the type otherwise
    QString defaultValue;       // the engine's DefaultValue text ("0", "\"abc\""); empty: none
    bool allowZeroLength = false;
    bool required = false;
    int ordinalPosition = 0;

    // The size the engine reports for a type (Text: its characters).
    static int naturalSize(FieldType t, int textSize);
};

} // namespace torvex::dao
