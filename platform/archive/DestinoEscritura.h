#pragma once

#include <QFile>
#include <QString>
#include <QStringList>

namespace torvex::archive {

// Why a file written for the user (a backup archive, an exported PDF) may
// not go to `ruta`, said as a sentence that names it; empty when it may.
// Never onto what is not a regular file (a device, a folder, a link), onto
// a database, its journal or its lock, onto the user's settings (a hive's
// file, its lock, what goes with them), nor into the folder of a company of
// one of `carpetasDatos` or any folder inside it: what lies there the suite
// takes for the company's own; nor into the root of one of those, which
// holds the program folder's own files (layouts, settings, shared
// databases), but for the names `propiosEnLaRaiz` allows (a pattern, any
// letter case: "*.QVK" for the backup's archives, which go there by
// default). Folders are known by what they are (device and node, of the
// destination's folder and of each above it), however a path reaches them:
// a link, a company folder kept on another disk, a second mount.
QString MotivoDestinoProhibido(const QString &ruta, const QStringList &carpetasDatos,
                               const QStringList &propiosEnLaRaiz = {});

// Every file written where the user named it (a PDF, a message, a backup
// archive, an export) is written through one of these. Abre runs
// MotivoDestinoProhibido, then opens the folder and holds it: the folder
// rule is checked again on the folder really opened, and the bytes go to a
// new hidden file of that folder, never reached through a link, held
// locked while it is written; the new files and work folders that writes
// cut short (a kill, a power cut) left in that folder go then, and only
// those: no other name, nothing a live write holds. Coloca
// swaps that file with whatever stands at the name in one step and keeps
// the swap only when what it took out is nothing or a regular file that is
// no database; a link, a pipe, a device or a database put at the name
// after the first check is swapped back, as it was, and refuses. Where the
// file system cannot swap, the same rules are checked just before a plain
// rename: a rename never writes through a link, but whatever is planted in
// that moment is replaced.
class DestinoEscritura
{
public:
    DestinoEscritura(QString ruta, QStringList carpetasDatos, QStringList propiosEnLaRaiz = {});
    ~DestinoEscritura(); // a new file never put in place goes
    DestinoEscritura(const DestinoEscritura &) = delete;
    DestinoEscritura &operator=(const DestinoEscritura &) = delete;

    // The checks and the new file; false, with Motivo, when it may not be written.
    bool Abre();
    // The new file, open for writing, after Abre.
    QFile &Fichero() { return fichero_; }
    // A path that names the new file itself, for reading it back whatever
    // happens to the folder's name meanwhile.
    QString Escrito() const;
    // What stands at the name now, for a writer that keeps part of it: a
    // path naming that very file (read whatever is put at the name later),
    // empty when nothing is there, and empty with Motivo when what is there
    // may not be replaced.
    QString Anterior();
    // The new file, whole on the disk, in place of what stood at the name;
    // false, with Motivo, when that may not be replaced or the file could
    // not be finished (the new file then goes, and the name keeps what it had).
    bool Coloca();

    const QString &Motivo() const { return motivo_; }

private:
    bool falla(const QString &motivo);

    QString ruta_;
    QStringList carpetasDatos_, propiosEnLaRaiz_;
    QByteArray nombre_, temporal_;
    QString anotado_; // the new file's note in the settings
    int carpeta_ = -1, nuevo_ = -1, anterior_ = -1;
    bool colocado_ = false;
    QFile fichero_;
    QString motivo_;
};

// A folder of the suite's own in the temporary folder, for the copies a
// writer keeps while it works (a company's databases, a joined set of
// volumes): made new and hidden, held locked and noted as the one writer's
// new files are, so that what a kill leaves there goes with the next start
// or the next such folder made beside it; it goes with this, and all in it.
class CarpetaDeTrabajo
{
public:
    // `para` names what it is for in its name ("copia").
    explicit CarpetaDeTrabajo(const QString &para);
    ~CarpetaDeTrabajo();
    CarpetaDeTrabajo(const CarpetaDeTrabajo &) = delete;
    CarpetaDeTrabajo &operator=(const CarpetaDeTrabajo &) = delete;

    bool Valida() const { return propia_ >= 0; }
    // `nombre` inside it; empty when it could not be made.
    QString Ruta(const QString &nombre) const { return Valida() ? ruta_ + u'/' + nombre : QString(); }

private:
    QString ruta_, anotado_;
    QByteArray nombre_;
    int carpeta_ = -1, propia_ = -1;
};

// What the start of a program runs: the new files and work folders of
// writes cut short are cleared from every folder the user's settings note
// a write in, as the next write there would; the note of a folder that is
// not there now (a disk taken out) is kept for a later start.
void QuitaEscriturasCortadas();

// `bytes` written whole at `ruta` through a DestinoEscritura: empty when
// they went, otherwise why not.
QString EscribeEnDestino(const QString &ruta, const QStringList &carpetasDatos, const QByteArray &bytes,
                         const QStringList &propiosEnLaRaiz = {});

// For a writer that made its file whole beside the destination itself
// (never through a link): `hecho`, in the folder of `ruta`, put at `ruta`
// by the rules of DestinoEscritura::Coloca. Empty when it went.
QString ColocaEnDestino(const QString &hecho, const QString &ruta);

} // namespace torvex::archive
