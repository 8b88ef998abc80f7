#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// The one zip layer of the suite: backups, restores and update packages.
// Archives are written whole (a temporary file renamed into place) and read
// back entry by entry; nothing is extracted without the checks of
// MotivoRechazo, and every extracted file is written under a temporary name
// and renamed.
namespace torvex::archive {

struct EntradaZip {
    QString nombre; // as stored, "/" between parts
    qint64 tamano = 0;
    qint64 comprimido = 0; // the bytes it takes in the archive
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

// One entry of a new archive: the bytes of a file, the entry of the same
// name in another archive, or bytes in memory.
struct Origen {
    QString nombreEnZip;
    QString rutaLocal; // read when not empty
    QByteArray datos;
    QString zipOrigen = {}; // read when not empty (and no rutaLocal)
};

// Answers false to stop; `hecho` and `total` count uncompressed bytes.
using Progreso = std::function<bool(qint64 hecho, qint64 total)>;

// Creates `ruta` as a new, empty file and opens it in `f` for writing. It is
// never opened through a link: a leftover regular file of that name is
// removed first; a link, a folder or anything else there refuses.
Resultado CreaNuevo(QFile &f, const QString &ruta);

// Why an entry name may not be written below a folder; empty when it may.
// Refused: empty names, absolute paths, drive ("C:") and UNC ("\\server")
// prefixes, ".." parts, backslashes, control characters.
QString MotivoRechazo(const QString &nombre);

// How far an entry may inflate: a database deflates about 20:1 at most, so
// an entry that declares more than RazonInflado times its compressed size
// (plus HolguraInflado, for small files of zeros) is a deflate bomb, not a
// backup. Nothing is ever inflated past the size an entry declares either.
constexpr qint64 RazonInflado = 200;
constexpr qint64 HolguraInflado = qint64(1) << 20;
// What an extraction always leaves free on the disk it writes to, so that
// the other workstations of a shared folder go on saving (a save takes a
// few MB at most, its journal included).
constexpr qint64 MargenLibre = qint64(64) << 20;
// Why an entry's sizes cannot be trusted; empty when they can. An entry the
// archive's own list records (`registrado`) is trusted at that size, which
// its declared size must match; the free space of the target bounds it then.
// With `cabe` (not negative) no entry is held to the ratio alone: one past
// it may declare up to `cabe` bytes, the room its target has, and the caller
// checks what comes out.
QString MotivoRechazoTamano(const EntradaZip &e, std::optional<qint64> registrado = std::nullopt, qint64 cabe = -1);

// The entry where an archive the suite wrote with its list records each
// entry's size, as lines "size<TAB>name" (UTF-8). Never listed nor extracted.
inline const QString EntradaListaPropia = QStringLiteral(".tamanos-torvex");

// The entries, the archive's own list left out.
Resultado Lista(const QString &zip, QList<EntradaZip> *entradas);

// Writes a new archive at `zip` (replacing what was there only once it is
// complete). `nivel` is zlib's level, 1-9; 0 stores the bytes as they are.
// `comentario` is the archive's comment (UTF-8). `alEmpezar` gets each
// entry before its bytes are read and may say there where they come from
// (a file made just then); false stops the writing. `conLista` adds the
// archive's own list of sizes, as counted while writing, so that an entry
// that deflates far (a database holding a flat picture) still restores.
Resultado Escribe(const QString &zip, const QList<Origen> &origenes, int nivel = 6, const Progreso &progreso = {},
                  const QString &comentario = QString(),
                  const std::function<bool(Origen &)> &alEmpezar = {}, bool conLista = false);
// The same into a file the caller made and opened for writing (a
// DestinoEscritura's), named `zip` in messages; the caller puts it in place.
Resultado Escribe(QFile &destino, const QString &zip, const QList<Origen> &origenes, int nivel = 6,
                  const Progreso &progreso = {}, const QString &comentario = QString(),
                  const std::function<bool(Origen &)> &alEmpezar = {}, bool conLista = false);

// The archive's comment.
Resultado Comentario(const QString &zip, QString *comentario);

// Reads every entry back and checks its checksum and its size (against the
// archive's own list when it has one: every entry listed must be there).
// `cabe` as for MotivoRechazoTamano.
Resultado Comprueba(const QString &zip, qint64 cabe = -1);

// Extracts the entries `elige` accepts (every one when empty) below
// `destino`, all or nothing. Every chosen entry is checked before anything
// is written: one that is refused refuses the whole extraction, naming it,
// and so do two entries of the same name (in any case), sizes past the
// inflation bound and sizes the file system has no room for (keeping
// MargenLibre free there). Folders in the
// way that are links refuse it too, and no folder is made through one.
// Every file is written whole under a temporary name and flushed to the
// disk (never past its declared size) before the first is renamed into
// place; a damaged entry, a cancel or a failed rename leaves the target as
// it was, the folders made for it gone. `escritos` gets the files written.
Resultado Extrae(const QString &zip, const QString &destino, const std::function<bool(const EntradaZip &)> &elige = {},
                 QStringList *escritos = nullptr, const Progreso &progreso = {});

// What to do with a file that is already there.
enum class SiExiste { Reemplaza, Conserva, Cancela };

// An extraction that may place entries under other names and asks about
// files that exist. The names `destinoDe` gives pass the same checks as the
// entries' own.
struct Extraccion {
    std::function<bool(const EntradaZip &)> elige;           // every entry when empty
    std::function<QString(const EntradaZip &)> destinoDe;   // relative to the target; the entry's name when empty
    std::function<SiExiste(const QString &ruta)> siExiste;  // replace when empty
    std::function<void(const EntradaZip &)> alEmpezar;      // each entry about to be written
    Progreso progreso;
    QStringList *escritos = nullptr;
    bool *cancelado = nullptr; // set when the user stopped it
    // Where `siExiste` looks for the file already there (the target when
    // empty): an extraction into a staging folder asks about the real one.
    QString existentesEn = {};
    // Free bytes where the files go; the file system's own answer when empty.
    std::function<qint64(const QString &carpeta)> espacioLibre = {};
    // What the extraction leaves free there: the chosen entries together
    // may take the free space but for this.
    qint64 margenLibre = MargenLibre;
    // The entries bounded by that room alone, not by RazonInflado: for a
    // caller that checks what comes out.
    bool cotaPorEspacio = false;
    // Why an entry's first bytes (InicioEntrada of them, fewer when it is
    // shorter) show it is not what it should be; empty when they do not.
    // Asked of every chosen entry before anything is written.
    std::function<QString(const EntradaZip &, const QByteArray &inicio)> motivoInicio = {};
    // Every file gets the mode the umask gives an ordinary new file, not the
    // one the archive's maker recorded: for a folder other users share.
    bool modoDeFicheroNuevo = false;
};
constexpr qint64 InicioEntrada = 100;
Resultado Extrae(const QString &zip, const QString &destino, const Extraccion &como);

} // namespace torvex::archive
