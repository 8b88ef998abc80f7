#pragma once

#include "platform/archive/Archivo.h"

#include <QString>
#include <QStringList>

namespace torvex::archive {

// Replaces files below a folder as one step that a crash cannot cut in half.
// The new files are first written whole into a hidden folder inside it (the
// same file system), and a list written there last is the point of no
// return; only then is each file renamed into place, after the old file and
// the rollback journal it may have left (rolled into the new file, that
// journal would damage it). Recupera, at the next start, finishes a swap
// whose list is there and throws away one whose list is not, so each file
// ends wholly old or wholly new, and so does every set of files replaced
// together.
class Sustitucion
{
public:
    explicit Sustitucion(const QString &carpeta);

    // Where the new files go, under their names relative to the folder.
    QString Preparacion() const;

    // Finishes or undoes what a cut run left and makes the staging folder
    // anew, empty.
    Resultado Empieza();
    // Records that the staged files `relativas` replace their namesakes: from
    // here on the swap is finished, now or at the next start.
    Resultado Confirma(const QStringList &relativas);
    // Swaps every recorded file in and removes the staging folder. On a
    // failure `pendientes` gets what is still waiting (the next start tries
    // it again); `hechos` gets what is in place.
    Resultado Aplica(QStringList *hechos = nullptr, QStringList *pendientes = nullptr);
    // Throws the staged files away; nothing in place changes.
    void Descarta();

    // What the start of a program runs before it opens a file of the folder.
    static Resultado Recupera(const QString &carpeta, QStringList *hechos = nullptr);

private:
    QString carpeta_;
};

} // namespace torvex::archive
