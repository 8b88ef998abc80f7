#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace torvex::session {

// Starts the suite's other programs from the main window, passing the
// session (company, fiscal year, user) as separate arguments. No start waits
// for its program, keeps a handle, or reports a missing or failed start.
class ArranqueProgramas
{
public:
    // The word the contacts program expects at the head of its arguments.
    // The sizes-and-colours program's is an installation setting
    // (data::InterruptorRezize).
    static const QString InterruptorContactos; // "/" and eight letters and digits

    // `principal` gets the busy pointer; `fin` unloads the main window and
    // ends the program (the live update and the backup end it).
    explicit ArranqueProgramas(QWidget *principal = nullptr, std::function<void()> fin = {});

    void ArrancaServicioTecnico();
    void ArrancaProduccion();
    void ArrancaRezize();
    void ArrancaContactos();
    // The point-of-sale terminal, with no arguments: a launch ticket tells
    // it which company this program has open, so that it proposes that one.
    void ArrancaTerminal();
    // Asks first; on Yes starts the update and ends the program, even when
    // the start failed.
    void UPDATADOR();
    // Clears the dialogue values, starts the backup and ends the program.
    void ArrancaRespaldo();

    // The command lines, as program file and arguments.
    static QString ProgramaEnCarpeta(const QString &fichero);
    static QStringList ArgumentosServicioTecnico();
    static QStringList ArgumentosProduccion();
    static QStringList ArgumentosRezize();

    // Whether the machine has a network connection up.
    static bool CompruebaConexionInternet();

private:
    QWidget *principal_;
    std::function<void()> fin_;
};

} // namespace torvex::session
