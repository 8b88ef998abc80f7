/*
 * Remembers in a one-character record whether the program folder is local or on a network, and
 * detects it when nothing valid is stored. Decide ties the parts together: it returns what Lee
 * finds, else asks EnRed and hands the answer to Escribe. Reads take a shared lock and writes an
 * exclusive one on the same first byte.
 */
#include "session/inicio/TipoInstalacion.h"

#include <QDir>
#include <QFile>
#include <QStorageInfo>

#include <fcntl.h>
#include <unistd.h>

namespace torvex::session {

TipoInstalacion::TipoInstalacion(const QString &carpetaPrograma)
    : ruta_(QDir(carpetaPrograma).filePath(QStringLiteral("INSTRED.DAT"))), carpeta_(carpetaPrograma)
{
}

namespace {

// Record 1 is locked for the single read or write: other workstations share the file.
class BloqueoRegistro
{
public:
    BloqueoRegistro(int fd, short tipo) : fd_(fd)
    {
        struct flock l = {};
        l.l_type = tipo;
        l.l_whence = SEEK_SET;
        l.l_start = 0;
        l.l_len = 1;
        // F_SETLKW waits until the other holder lets go; a call that fails leaves ok_ false, so
        // the destructor has nothing to release.
        ok_ = fcntl(fd_, F_SETLKW, &l) == 0;
    }
    ~BloqueoRegistro()
    {
        if (!ok_)
            return;
        struct flock l = {};
        l.l_type = F_UNLCK;
        l.l_whence = SEEK_SET;
        l.l_start = 0;
        l.l_len = 1;
        fcntl(fd_, F_SETLK, &l);
    }
    bool ok() const { return ok_; }

private:
    int fd_;
    bool ok_ = false;
};

} // namespace

char TipoInstalacion::Lee() const
{
    QFile f(ruta_);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    // Declared after f, so it is destroyed first and unlocks while the descriptor is still open.
    BloqueoRegistro bloqueo(f.handle(), F_RDLCK);
    char c = 0;
    if (!bloqueo.ok() || f.read(&c, 1) != 1)
        return 0;
    return (c == '0' || c == '1') ? c : 0;
}

bool TipoInstalacion::Escribe(char tipo) const
{
    // Record 1 only: the rest of the file, if any, stays as it is.
    QFile f(ruta_);
    // ReadWrite creates a missing file and does not truncate an existing one.
    if (!f.open(QIODevice::ReadWrite))
        return false;
    BloqueoRegistro bloqueo(f.handle(), F_WRLCK);
    // flush pushes Qt's buffer to the file before the lock is released.
    return bloqueo.ok() && f.seek(0) && f.write(&tipo, 1) == 1 && f.flush();
}

bool TipoInstalacion::EnRed(const QString &carpeta)
{
    const QByteArray tipo = QStorageInfo(carpeta).fileSystemType().toLower();
    static const char *const redes[] = {"nfs", "nfs4", "cifs", "smb", "smbfs", "smb2", "smb3", "fuse.sshfs", "9p", "afs", "ncpfs"};
    for (const char *r : redes) {
        if (tipo == r)
            return true;
    }
    return false;
}

bool TipoInstalacion::Decide() const
{
    const char guardado = Lee();
    if (guardado == '0' || guardado == '1')
        return guardado == '1';
    const bool red = EnRed(carpeta_);
    Escribe(red ? '1' : '0'); // a folder that cannot be written decides again next time
    return red;
}

QString TipoInstalacion::NombreAcceso(bool red)
{
    return red ? QStringLiteral("Torvex en Red") : QStringLiteral("Torvex V.3.32");
}

} // namespace torvex::session
