#pragma once

#include <QString>
#include <QStringList>

namespace torvex::archive {

// The lock of a folder that several programs and workstations change as
// one: a lock file of its own in the folder, held with flock. The file is
// never deleted: a process waiting on it would go on holding a lock that
// no longer locks anything.
class CerrojoCarpeta
{
public:
    enum class Estado { Tomado, Ocupado, Imposible };

    // `nombre` is ".<what it locks>.lck".
    CerrojoCarpeta(const QString &carpeta, const QString &nombre);
    ~CerrojoCarpeta();
    CerrojoCarpeta(const CerrojoCarpeta &) = delete;
    CerrojoCarpeta &operator=(const CerrojoCarpeta &) = delete;

    // Takes it, waiting up to `esperaMs` for whoever holds it. Imposible
    // when no lock can be had there, with `error` saying why. Something
    // that is no lock file standing under its name is moved aside (said in
    // `avisos`) and a lock file made in its place.
    Estado Toma(int esperaMs, QString *error = nullptr, QStringList *avisos = nullptr);
    bool Tomado() const { return fd_ >= 0; }
    void Suelta();

    // Whether a path names such a lock file: a folder's listing leaves it out.
    static bool EsCerrojo(const QString &ruta);

private:
    QString carpeta_;
    QString nombre_;
    int fd_ = -1;
};

} // namespace torvex::archive
