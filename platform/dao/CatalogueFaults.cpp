#include "platform/dao/CatalogueFaults.h"

#include "platform/dao/Database.h"
#include "platform/dao/Schema.h"

namespace torvex::dao {

QStringList CatalogueFaults(Database &db)
{
    return Schema::load(db.route()).faults();
}

} // namespace torvex::dao
