// Saves units of work over 13 files (past what one connection holds) and is
// killed right after the primary commit of its last one, before the
// follow-up lands. Arguments: the folder, how many units to save and, with
// "edita", the running sum of the last file raised through a recordset's
// Edit and Update instead of an UPDATE statement.
#include "platform/dao/DBEngine.h"
#include "platform/dao/FollowUp.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/UnitOfWork.h"

#include <csignal>
#include <cstdio>

namespace {
int left = 0;
void stop()
{
    if (--left == 0)
        std::raise(SIGKILL);
}
} // namespace

int main(int argc, char **argv)
{
    if (argc != 3 && argc != 4)
        return 2;
    const bool edita = argc == 4 && QByteArray(argv[3]) == "edita";
    using namespace torvex::dao;
    const QString dir = QString::fromLocal8Bit(argv[1]);
    left = std::atoi(argv[2]);
    FollowUps::primaryCommitted = &stop;
    try {
        Workspace &ws = DBEngine::instance().workspace(0);
        std::vector<DatabaseRef> dbs;
        for (int i = 0; i < 13; ++i)
            dbs.push_back(ws.OpenDatabase(dir + QStringLiteral("/F%1.MDB").arg(i, 2, 10, QLatin1Char('0'))));
        auto last = dbs.back()->OpenRecordset("T");
        auto suma = dbs.back()->OpenRecordset("S");
        for (;;) {
            UnitOfWork unit(dbs);
            const double k = dbs[0]->DrawNumber("CONT", {"ID"}, {1}, "N");
            for (size_t i = 0; i + 1 < dbs.size(); ++i)
                dbs[i]->Execute("INSERT INTO T (K, TEXTO) VALUES (?, ?)", {k, QStringLiteral("unidad %1").arg(k)});
            last->AddNew();
            last->setValue("K", k);
            last->setValue("TEXTO", QStringLiteral("unidad %1").arg(k));
            last->Update();
            if (edita) {
                suma->MoveFirst();
                suma->Edit();
                suma->setValue("Q", suma->value("Q").toDouble() + 1);
                suma->Update();
            } else {
                dbs[12]->Execute("UPDATE S SET Q = Q + 1");
            }
            unit.commit();
        }
    } catch (const Error &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
