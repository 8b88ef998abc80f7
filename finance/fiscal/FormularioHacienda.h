#pragma once

#include "platform/devices/Lanzador.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace torvex::finance {

// The tax agency's form-printing program and the files the returns hand to
// it. The program is an installation setting; the files lie in the program
// folder, where the program runs, one per user so that workstations sharing
// the folder never read each other's.
class FormularioHacienda
{
public:
    // The installation setting that names the form program.
    static const QString AjustePrograma;

    // The file's name for the session's user: "MOD300.AEA" gives
    // "MOD300_PEPE.AEA"; without a user, the name as given. Nothing when the
    // user code cannot be part of a file name.
    static std::optional<QString> NombrePorUsuario(const QString &nombre);

    // Writes the whole content under a temporary name in the program folder
    // and renames it over the file, so a reader never sees half of it. False,
    // with the reason, when it could not.
    static bool EscribeFichero(const QString &nombre, const QByteArray &contenido, QString *error);

    // The program to start: the setting, or else a "MiPf32.exe" of the program
    // folder (in any case of letters); "" when there is none.
    static QString Programa();

    // Starts the program in the program folder with the arguments, without a
    // shell. When it has ended, its error file ("errores.txt" of the program
    // folder) is shown if this run left text in it. Every failure is told to
    // the user under the title; false when the program did not start.
    static bool Arranca(const QStringList &argumentos, const QString &titulo);

    // Hands one return's record to the program: the file of that name (made
    // per user) holds the record in code page 1252 and CR LF, then the
    // program is started on it for the current printer, asked for an extra
    // copy when `copiaAdicional`. Every failure is told under the title;
    // false when the file could not be written.
    static bool Entrega(const QString &nombre, const QString &registro, bool copiaAdicional, const QString &titulo);
};

} // namespace torvex::finance
