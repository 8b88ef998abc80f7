// Another workstation changing a table's layout: drops a field, or appends a
// text field and fills it for every row. Arguments: file, table, "drop" or
// "add", field, and for "add" the value.
#include "platform/dao/DBEngine.h"
#include "platform/dao/TableDef.h"

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc < 5)
        return 2;
    using namespace torvex::dao;
    const QString table = QString::fromLocal8Bit(argv[2]), op = QString::fromLocal8Bit(argv[3]),
                  field = QString::fromLocal8Bit(argv[4]);
    try {
        auto db = DBEngine::instance().workspace(0).OpenDatabase(QString::fromLocal8Bit(argv[1]));
        auto td = db->TableDefs()[table];
        if (op == QLatin1String("drop")) {
            td->Fields().Delete(field);
        } else {
            td->Fields().Append(td->CreateField(field, FieldType::Text, 20));
            db->Execute(QStringLiteral("UPDATE %1 SET %2 = ?").arg(table, field), {QString::fromLocal8Bit(argv[5])});
        }
    } catch (const Error &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
