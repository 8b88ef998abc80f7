#include "platform/dao/WriteTurn.h"

#include "platform/dao/FileLock.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <mutex>
#include <thread>
#include <unistd.h>

namespace torvex::dao {

namespace {

// Byte Guard guards the ticket counter, kept in the file's first 8 bytes
// (the lock file holds nothing else); each ticket holds one byte after it
// while it waits and writes.
constexpr off_t Guard = 8;
constexpr off_t Slots = 4096;

off_t slotOf(quint64 ticket)
{
    return Guard + 1 + off_t(ticket % quint64(Slots));
}

bool lockByte(int fd, off_t at, short type, bool wait)
{
    struct flock fl = {};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = at;
    fl.l_len = 1;
    int rc;
    do {
        rc = ::fcntl(fd, wait ? F_OFD_SETLKW : F_OFD_SETLK, &fl);
    } while (rc != 0 && errno == EINTR);
    return rc == 0;
}

// Turns this thread holds: a second connection written inside the first
// one's transaction must not queue behind a writer that waits for it.
thread_local int held = 0;

std::mutex noticeMutex;
WriteTurn::Notice &notice()
{
    static WriteTurn::Notice n;
    return n;
}

} // namespace

namespace {

thread_local WriteTurn::Waiting *waitingNow = nullptr;

} // namespace

WriteTurn::Waiting::Waiting(std::function<bool(const QString &)> meanwhile, std::chrono::milliseconds limit)
    : meanwhile_(std::move(meanwhile)), limit_(limit), previous_(waitingNow)
{
    waitingNow = this;
}

WriteTurn::Waiting::~Waiting()
{
    waitingNow = previous_;
}

WriteTurn::Waiting *WriteTurn::Waiting::current()
{
    return waitingNow;
}

bool WriteTurn::Waiting::goOn(const QString &file)
{
    if (!stopped_ && meanwhile_ && !meanwhile_(file))
        stopped_ = true;
    return !stopped_;
}

Error WriteTurn::StoppedError(const QString &path)
{
    return Error::Described(err::Locked,
                            QStringLiteral("Ha dejado de esperar a que otro puesto termine de guardar en %1. Lo escrito "
                                           "sigue en la ventana; vuelva a grabar cuando quiera.")
                                .arg(QFileInfo(path).fileName()));
}

Error WriteTurn::TimedOutError(const QString &path)
{
    return Error::Described(err::Locked,
                            QStringLiteral("Otro puesto está guardando en %1 y no ha terminado a tiempo: no se ha "
                                           "guardado nada. Lo escrito sigue en la ventana; vuelva a grabar cuando "
                                           "quiera.")
                                .arg(QFileInfo(path).fileName()));
}

void WriteTurn::setNotice(Notice n)
{
    std::lock_guard<std::mutex> guard(noticeMutex);
    notice() = std::move(n);
}

void WriteTurn::notify(bool waiting)
{
    Notice n;
    {
        std::lock_guard<std::mutex> guard(noticeMutex);
        n = notice();
    }
    if (n)
        n(waiting);
}

std::unique_ptr<WriteTurn> WriteTurn::take(const QString &databasePath, std::chrono::milliseconds limit)
{
    ++held;
    if (held > 1)
        return std::unique_ptr<WriteTurn>(new WriteTurn(-1));
    // Never made here: a file without its lock file is one nobody shares.
    const QByteArray path = QFile::encodeName(FileLock::lockPathFor(databasePath));
    const int fd = ::open(path.constData(), O_RDWR | O_CLOEXEC);
    std::unique_ptr<WriteTurn> turn(new WriteTurn(fd));
    if (fd < 0)
        return turn; // unordered
    const auto since = std::chrono::steady_clock::now();
    // The guard is held only while a ticket is drawn.
    while (!lockByte(fd, Guard, F_WRLCK, false)) {
        if (std::chrono::steady_clock::now() - since > limit)
            return turn; // unordered rather than failed: the guard is no lock of the data
        std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    quint64 ticket = 0;
    unsigned char bytes[8] = {};
    if (::pread(fd, bytes, 8, 0) == 8)
        for (int i = 0; i < 8; ++i)
            ticket = ticket << 8 | bytes[i];
    for (int i = 7; i >= 0; --i)
        bytes[7 - i] = static_cast<unsigned char>((ticket + 1) >> (8 * i));
    const bool drawn = ::pwrite(fd, bytes, 8, 0) == 8 && lockByte(fd, slotOf(ticket), F_WRLCK, false);
    lockByte(fd, Guard, F_UNLCK, false);
    if (!drawn || ticket == 0)
        return turn;

    // The writer before this one holds its byte until its transaction ends
    // (or its process does).
    const off_t before = slotOf(ticket - 1);
    bool shown = false;
    Waiting *const waiting = Waiting::current();
    auto nextStep = since + ShowAfter;
    for (;;) {
        if (lockByte(fd, before, F_RDLCK, false)) {
            lockByte(fd, before, F_UNLCK, false);
            break;
        }
        const auto now = std::chrono::steady_clock::now();
        const auto waited = now - since;
        if (waited > limit) {
            if (shown)
                notify(false);
            return nullptr; // the destructor gives the ticket's byte up
        }
        if (!shown && waited > ShowAfter) {
            shown = true;
            notify(true);
        }
        if (waiting && now >= nextStep) {
            nextStep = now + Step;
            if (!waiting->goOn(databasePath)) {
                notify(false);
                return nullptr;
            }
        }
        // The turn usually passes within a transaction's time: look often
        // at first, then less.
        if (waited < std::chrono::microseconds(300))
            std::this_thread::yield();
        else
            std::this_thread::sleep_for(waited < std::chrono::milliseconds(20) ? std::chrono::microseconds(30)
                                                                                 : std::chrono::microseconds(300));
    }
    if (shown)
        notify(false);
    return turn;
}

WriteTurn::~WriteTurn()
{
    --held;
    if (fd_ >= 0)
        ::close(fd_);
}

} // namespace torvex::dao
