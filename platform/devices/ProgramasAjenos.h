#pragma once

#include "platform/devices/Lanzador.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace torvex::devices {

// A program of another system that the suite's menus name (the control
// panel, the calculator, the data manager...), and what stands for it here.
struct ProgramaAjeno {
    QStringList candidatos; // this desktop's counterparts, the first installed one is started
    QString aviso;          // one sentence said when none is installed, or none exists
};

// What the program (a bare name or a path: its file name counts, without
// regard to case) called with these arguments stands for; nothing for a
// program that is not another system's.
std::optional<ProgramaAjeno> ProgramaAjenoDe(const QString &programa, const QStringList &argumentos);

// Whether a bare program name is the system's, never the suite's: the
// desktop's mail and file openers, the names of another system's programs
// and their counterparts here.
bool EsProgramaDelSistema(const QString &nombre);

// Starts what a menu item names through the current launcher; when it is a
// program of another system with no counterpart here, or it could not be
// started, tells the user in one message with that title.
ResultadoLanzamiento EjecutaOAvisa(const QString &programa, const QStringList &argumentos, const QString &titulo,
                                   EstiloVentana estilo = EstiloVentana::Normal);
// The message of EjecutaOAvisa for a start that came to `r`; nothing when it started.
void AvisaSiNoArranco(const QString &programa, const QStringList &argumentos, const ResultadoLanzamiento &r,
                      const QString &titulo);

} // namespace torvex::devices
