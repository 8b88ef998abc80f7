#pragma once

#include <QString>

#include <memory>

class QLockFile;

namespace torvex {

// One running copy of a program per user on this computer: the first copy
// holds a lock file in the user's runtime folder ($TORVEX_RUNTIME_DIR when
// set). Taken before any database is opened; a copy that ended without
// releasing it leaves a stale lock that the next copy takes over.
class CopiaUnica
{
public:
    explicit CopiaUnica(const QString &programa);
    ~CopiaUnica();
    CopiaUnica(const CopiaUnica &) = delete;
    CopiaUnica &operator=(const CopiaUnica &) = delete;

    // True when this copy holds the lock; it stays held while the object lives.
    bool Adquiere();

    static QString CarpetaEjecucion();

private:
    QString programa_;
    std::unique_ptr<QLockFile> bloqueo_;
};

// What a second copy of the program named tells the user before it ends:
// the copy already running is where to go back to.
QString AvisoOtraCopia(const QString &programa);

} // namespace torvex
