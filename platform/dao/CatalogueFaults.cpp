/*
 * Answers questions about an open file's catalogue by handing its route to Schema, and compares
 * and names the SQL objects found there.
 */
#include "platform/dao/CatalogueFaults.h"

#include "platform/dao/Database.h"
#include "platform/dao/Schema.h"

#include <QRegularExpression>

namespace torvex::dao {

QStringList CatalogueFaults(Database &db)
{
    return Schema::load(db.route()).faults();
}

QStringList ReservedFaults(Database &db)
{
    return Schema::reservedFaults(db.route());
}

std::vector<SqlObject> ObjectsBesideCatalogue(Database &db)
{
    return Schema::load(db.route()).foreign;
}

namespace {

// Blanks are collapsed first because the pattern expects single spaces. "CREATE  INDEX IF NOT
// EXISTS i ON t(c);" becomes "CREATE INDEX i ON t(c)". The last trim removes a blank left before
// the semicolon.
QString plainSql(QString s)
{
    static const QRegularExpression ifNotExists(QStringLiteral("^(CREATE (UNIQUE )?(INDEX|TRIGGER|VIEW|TABLE)) IF NOT EXISTS "),
                                                QRegularExpression::CaseInsensitiveOption);
    s = s.simplified();
    s.replace(ifNotExists, QStringLiteral("\\1 "));
    if (s.endsWith(u';'))
        s.chop(1);
    return s.trimmed();
}

} // namespace

// Letter case still counts: "create index" and "CREATE INDEX" differ.
bool SameObjectSql(const QString &a, const QString &b)
{
    return plainSql(a) == plainSql(b);
}

QString DescribeObject(const SqlObject &o)
{
    if (o.type == QLatin1String("trigger"))
        return QStringLiteral("el disparador %1 de la tabla %2").arg(o.name, o.table);
    if (o.type == QLatin1String("index"))
        return QStringLiteral("el índice %1 de la tabla %2").arg(o.name, o.table);
    if (o.type == QLatin1String("view"))
        return QStringLiteral("la vista %1").arg(o.name);
    // Any other type is named as it stands, with its type in brackets.
    return QStringLiteral("el objeto %1 (%2)").arg(o.name, o.type);
}

} // namespace torvex::dao
