#pragma once

#include "platform/archive/Archivo.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace torvex::archive {

class CerrojoCarpeta;

// Replaces files below a folder as one step that a crash cannot cut in half.
// The new files are first written whole into a hidden folder inside it (the
// same file system), the files they replace are kept under a second name
// (with the journals beside them), and a list written there last is the
// point of no return; only then is each file renamed over the old one,
// after the rollback journal the old one may have left (rolled into the new
// file, that journal would damage it). A name that would replace a folder,
// a link or anything but a file is refused before the list is written.
// Recupera, at the next start, finishes a swap whose list is there and
// throws away one whose list is not; a swap that cannot be finished, then or
// in the run itself, is undone from the files kept and its list removed.
// So each file ends wholly old or wholly new, so does every set of files
// replaced together, and no list is left that stops every start.
//
// Everything from Empieza to the end of the swap, and every recovery, runs
// under the folder's lock (".sustitucion.lck"), so two programs starting at
// once, or a start during a restore, never swap the same files twice. What
// the folder holds under the staging names is not trusted: only regular
// files the list names, reached without links, are moved; anything else is
// moved aside and named in a message.
class Sustitucion
{
public:
    explicit Sustitucion(const QString &carpeta);
    ~Sustitucion();
    Sustitucion(const Sustitucion &) = delete;
    Sustitucion &operator=(const Sustitucion &) = delete;

    // Where the new files go, under their names relative to the folder.
    QString Preparacion() const;

    // Takes the folder's lock, finishes or undoes what a cut run left and
    // makes the staging folder anew, empty.
    Resultado Empieza();
    // Records that the staged files `relativas` replace their namesakes, and
    // that the files `quitadas` (nothing staged for them) go with the swap:
    // from here on the swap is finished, now or at the next start.
    Resultado Confirma(const QStringList &relativas, const QStringList &quitadas = {});
    // Swaps every recorded file in and removes the staging folder; `hechos`
    // gets what is in place. A file that cannot be put in place undoes the
    // whole swap, and the failure says so. The lock goes with it.
    Resultado Aplica(QStringList *hechos = nullptr);
    // Throws the staged files away; nothing in place changes.
    void Descarta();

    // What the start of a program runs before it opens a file of the folder.
    // A restore another process is making now, before its point of no
    // return (extracting, or asking its user), has replaced nothing: it is
    // waited for until it ends, `mientrasEspera` hearing that a restore is
    // under way, where, since when and by whom, unless `sigueEsperando`
    // answers false (then it fails saying so). Its swap, past that point, is
    // waited for a minute; when that does not end, or the lock cannot be had
    // at all, it fails saying who holds it or why, and the start stops: the
    // folder may be half swapped. A cut swap that cannot be finished is
    // undone, and `avisos` says so; it also gets what was found that is not
    // the recovery's own and was moved aside. The start goes on after it.
    static Resultado Recupera(const QString &carpeta, QStringList *hechos = nullptr, QStringList *avisos = nullptr,
                              const std::function<void(const QString &)> &mientrasEspera = {},
                              const std::function<bool()> &sigueEsperando = {});

private:
    QString carpeta_;
    std::unique_ptr<CerrojoCarpeta> cerrojo_;
};

} // namespace torvex::archive
