#pragma once

#include "platform/archive/Archivo.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>

namespace torvex::archive {

// Puts a package's files into the program folder all or nothing. The package
// is unpacked into a working folder inside the program folder (the same file
// system, so every move is a rename), a journal lists what each move will
// replace, each old file gets a second name in that working folder and the
// new one is renamed over it, so a program file is never missing; a failure
// puts back every file moved so far. A run cut at any moment leaves the
// journal behind, and the next start of any program of the suite undoes it
// (Recupera), so a package that replaced the live update itself, or the
// program that starts next, is undone as well.
//
// An install and every recovery hold the folder's lock (".actualizacion.lck"),
// so a program starting during an install never undoes it under its feet.
// The working folder is not trusted: only regular files the journal names,
// reached without links, are moved back or removed; anything else is moved
// aside and named.
class InstalacionPaquete
{
public:
    using Fichero = std::pair<QString, QByteArray>; // relative name, contents

    // The working folder's name inside the program folder: no package entry may use it.
    static QString NombreTrabajo();

    // `ademas` are files written beside the package's (the build mark), moved
    // in with them; `alInstalar` hears each file as it goes in. A package
    // writes no build mark but those: an entry named like one ("….build")
    // that is not among them, or a folder so named, refuses it. Whatever mode an entry recorded,
    // each file gets what the umask gives a new file, and a program (a
    // binary or a script) is executable by the umask's rule and never
    // writable by others.
    static Resultado Instala(const QString &paquete, const QString &carpeta, const QList<Fichero> &ademas,
                             const std::function<void(const QString &)> &alInstalar = {});

    // Undoes an install a previous run left half-done and clears its
    // working folder. An install another process is making now is waited
    // for (longer while its files are moving), `mientrasEspera` hearing what
    // for; when it does not end, or the lock cannot be had, it fails saying
    // who holds it or why: the folder may be half installed. It fails too
    // when something could not be put back (the journal stays for the next
    // try). `avisos` gets the undo, naming the version that stays, and what
    // was found there that is not the install's own and was moved aside.
    static Resultado Recupera(const QString &carpeta, QStringList *avisos = nullptr,
                              const std::function<void(const QString &)> &mientrasEspera = {});
};

} // namespace torvex::archive
