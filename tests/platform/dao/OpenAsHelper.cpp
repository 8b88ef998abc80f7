// Opens a database as another operating-system user of the folder's group
// and writes a row ("write"), or only reads it, opened for reading only
// ("read") or as a save opens it ("shared read"): prints "ok" or the
// engine's error number, followed by "fichero" when its message names the
// file. Run by the shared-folder test, which starts as root.
#include "platform/dao/DBEngine.h"
#include "platform/dao/Recordset.h"

#include <QFileInfo>

#include <cstdio>
#include <cstdlib>
#include <grp.h>
#include <unistd.h>

int main(int argc, char **argv)
{
    if (argc != 5)
        return 2;
    const uid_t uid = uid_t(std::atoi(argv[1]));
    const gid_t group = gid_t(std::atoi(argv[2]));
    if (::setgroups(1, &group) != 0 || ::setgid(uid) != 0 || ::setuid(uid) != 0)
        return 3;
    using namespace torvex::dao;
    const bool write = QByteArray(argv[4]) == "write";
    const QString path = QString::fromLocal8Bit(argv[3]);
    try {
        auto db = DBEngine::instance().workspace(0).OpenDatabase(
            path, write || QByteArray(argv[4]) == "shared read" ? OpenMode::Shared : OpenMode::ReadOnly);
        if (write)
            db->Execute("INSERT INTO T (K) VALUES (99)");
        else
            db->OpenRecordset("T")->recordCount();
        db->Close();
        std::printf("ok\n");
    } catch (const Error &e) {
        const bool named = e.description().contains(QFileInfo(path).fileName());
        std::printf("%d%s\n", e.number(), named ? " fichero" : "");
    }
    return 0;
}
