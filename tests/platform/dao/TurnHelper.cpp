// A writer of the folder in the turn test: waits for its turn (saying
// "esperando" once the wait shows), writes its name at the end of the log
// while it holds the turn, and then lets it go; "retiene" holds the turn
// until killed.
#include "platform/dao/WriteTurn.h"

#include <QFile>
#include <QString>

#include <cstdio>
#include <thread>

int main(int argc, char **argv)
{
    if (argc != 4)
        return 2;
    using namespace torvex::dao;
    WriteTurn::setNotice([](bool esperando) {
        if (esperando) {
            std::printf("esperando\n");
            std::fflush(stdout);
        }
    });
    const auto turn = WriteTurn::take(QString::fromLocal8Bit(argv[1]), WriteTurn::Limit);
    if (!turn)
        return 1;
    QFile log(QString::fromLocal8Bit(argv[3]));
    if (!log.open(QIODevice::Append))
        return 1;
    log.write(QByteArray(argv[2]) + '\n');
    log.close();
    std::printf("turno\n");
    std::fflush(stdout);
    if (QByteArray(argv[2]) == "retiene")
        for (;;)
            std::this_thread::sleep_for(std::chrono::seconds(1));
    return 0;
}
