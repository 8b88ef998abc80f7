#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// The one zip layer of the suite: backups, restores and update packages.
// Archives are written whole (a temporary file renamed into place) and read
// back entry by entry; nothing is extracted without the checks of
// MotivoRechazo, and every extracted file is written under a temporary name
// and renamed.
namespace torvex::archive {

struct EntradaZip {
    QString nombre; // as stored, "/" between parts
    qint64 tamano = 0;
    quint32 crc = 0;
    QDateTime fecha;
    bool carpeta = false;
    bool enlace = false; // a symbolic link: never extracted
    QFile::Permissions permisos; // as stored by the archive's maker; none when it kept none
};

struct Resultado {
    bool ok = true;
    QString error; // what went wrong, for the user, when !ok
    explicit operator bool() const { return ok; }
    static Resultado Falla(const QString &e) { return {false, e}; }
};

// One entry of a new archive: the bytes of a file, or bytes in memory.
struct Origen {
    QString nombreEnZip;
    QString rutaLocal; // read when not empty
    QByteArray datos;
};

// Answers false to stop; `hecho` and `total` count uncompressed bytes.
using Progreso = std::function<bool(qint64 hecho, qint64 total)>;

// Why an entry name may not be written below a folder; empty when it may.
// Refused: empty names, absolute paths, drive ("C:") and UNC ("\\server")
// prefixes, ".." parts, backslashes, control characters.
QString MotivoRechazo(const QString &nombre);

Resultado Lista(const QString &zip, QList<EntradaZip> *entradas);

// Writes a new archive at `zip` (replacing what was there only once it is
// complete). `nivel` is zlib's level, 0-9.
Resultado Escribe(const QString &zip, const QList<Origen> &origenes, int nivel = 6, const Progreso &progreso = {});

// Reads every entry back and checks its checksum.
Resultado Comprueba(const QString &zip);

// Extracts the entries `elige` accepts (every one when empty) below
// `destino`. Every chosen entry is checked before anything is written: one
// that is refused refuses the whole extraction, naming it. Folders in the way
// that lead elsewhere (links) refuse it too. `escritos` gets the files written.
Resultado Extrae(const QString &zip, const QString &destino, const std::function<bool(const EntradaZip &)> &elige = {},
                 QStringList *escritos = nullptr, const Progreso &progreso = {});

} // namespace torvex::archive
