#pragma once

#include "platform/archive/Archivo.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <utility>

namespace torvex::lofterin {

// Puts a package's files into the program folder all or nothing. The package
// is unpacked into a working folder inside the program folder (the same file
// system, so every move is a rename), a journal lists what each move will
// replace, the old files step aside into that working folder and the new
// ones take their places; a failure puts back every file moved so far. A run
// cut at any moment leaves the journal behind: the next run undoes it first.
class InstalacionPaquete
{
public:
    using Fichero = std::pair<QString, QByteArray>; // relative name, contents

    // The working folder's name inside the program folder: no package entry may use it.
    static QString NombreTrabajo();

    // `ademas` are files written beside the package's (the build mark), moved
    // in with them; `alInstalar` hears each file as it goes in.
    static archive::Resultado Instala(const QString &paquete, const QString &carpeta, const QList<Fichero> &ademas,
                                      const std::function<void(const QString &)> &alInstalar = {});

    // Undoes an install a previous run left half-done and clears its
    // working folder. False when something could not be put back.
    static bool Recupera(const QString &carpeta);
};

} // namespace torvex::lofterin
