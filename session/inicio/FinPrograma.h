#pragma once

#include <QString>

#include <functional>

namespace torvex::session {

// Ends the program at once, without running any more window events. Tests
// install their own ending, which returns: every caller therefore returns
// straight after calling this.
void TerminaPrograma(int codigo = 0);
void FijaTerminador(std::function<void(int)> terminador);

// Said before TorVex ends so that another program can work on its files (the
// repair, the backup, the live update, the importer): without it the main
// window just vanishes. `antes` says what is going on, `despues` what the
// user does next; the box reads antes, then "TorVex se cerrará ahora.", then
// despues.
void AvisaCierreTorvex(const QString &antes, const QString &despues,
                       const QString &titulo = QStringLiteral("TORVEX"));

// What each program that ends TorVex is announced with.
inline const QString AntesDeActualizar =
    QStringLiteral("La actualización en línea sustituye los ficheros de TorVex, que no pueden estar en uso mientras tanto.");
inline const QString TrasActualizar = QStringLiteral("Cuando la actualización termine, vuelva a abrir TorVex.");
inline const QString TrasImportar =
    QStringLiteral("Cuando el asistente termine, vuelva a abrir TorVex para trabajar con los datos importados.");
inline const QString AntesDeCopiar = QStringLiteral(
    "El programa de copias de seguridad copia y restaura las bases de datos de TorVex, que no pueden estar abiertas "
    "mientras tanto.");
inline const QString TrasCopiar = QStringLiteral(
    "Para volver, pulse «TorVex» en el programa de copias de seguridad, o abra TorVex de nuevo cuando lo cierre.");

} // namespace torvex::session
