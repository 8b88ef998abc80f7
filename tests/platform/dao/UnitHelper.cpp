// Saves units of work over three files without end, each printed once
// committed: killed at random moments by the unit-of-work test. The third
// file is C.MDB of the folder, or the path below it given second.
#include "platform/dao/DBEngine.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/UnitOfWork.h"

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 2 && argc != 3)
        return 2;
    using namespace torvex::dao;
    const QString dir = QString::fromLocal8Bit(argv[1]);
    try {
        Workspace &ws = DBEngine::instance().workspace(0);
        auto a = ws.OpenDatabase(dir + "/A.MDB");
        auto b = ws.OpenDatabase(dir + "/B.MDB");
        auto c = ws.OpenDatabase(dir + "/" + (argc == 3 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("C.MDB")));
        auto ta = a->OpenRecordset("T");
        auto tb = b->OpenRecordset("T");
        for (;;) {
            UnitOfWork unit({c, a, b});
            const double k = a->DrawNumber("CONT", {"ID"}, {1}, "N");
            for (const RecordsetRef &t : {ta, tb}) {
                t->AddNew();
                t->setValue("K", k);
                t->setValue("TEXTO", QStringLiteral("unidad %1").arg(k));
                t->Update();
            }
            c->Execute("INSERT INTO T (K, TEXTO) VALUES (?, ?)", {k, QStringLiteral("unidad %1").arg(k)});
            b->Execute("UPDATE S SET Q = Q + 1");
            unit.commit();
            std::printf("%.0f\n", k);
            std::fflush(stdout);
        }
    } catch (const Error &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
