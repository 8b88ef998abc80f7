#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace torvex::devices {

// What came of asking to start a program, open a document or show help, so
// that the caller can show its own message (a missing program file).
struct ResultadoLanzamiento {
    enum class Estado {
        Hecho,
        NoEncontrado, // the program, file or help page does not exist
        Rechazado,    // a help topic or address that is not allowed
        Fallido,      // it exists but could not be started or opened
    };
    Estado estado = Estado::Hecho;
    QString detalle;

    bool ok() const { return estado == Estado::Hecho; }
    explicit operator bool() const { return ok(); }
    static ResultadoLanzamiento Hecho() { return {}; }
    static ResultadoLanzamiento Falla(Estado e, const QString &detalle) { return {e, detalle}; }
};

// How the started program's window should open. Kept for the record; on
// this platform a program decides its own window.
enum class EstiloVentana { Normal, Minimizada, Maximizada, Oculta };

// Starting outside programs, opening documents and addresses, and showing
// help topics all go through the current launcher. Programs are started with
// an argument list, never through a shell, and nobody waits for them.
class Lanzador
{
public:
    virtual ~Lanzador();

    // The program is a path (a "\" counts as a separator) or a bare name,
    // looked for in the program folder and then in the system's search path.
    virtual ResultadoLanzamiento EjecutaPrograma(const QString &programa, const QStringList &argumentos = {},
                                                 const QString &carpetaTrabajo = QString(),
                                                 EstiloVentana estilo = EstiloVentana::Normal) = 0;
    // Starts a program as EjecutaPrograma does, and once it has ended calls
    // `alTerminar` with its exit code (-1 when it did not end normally), on
    // the user-interface thread. Nothing is called back when it did not start.
    // For programs whose output is read after they have run.
    virtual ResultadoLanzamiento EjecutaYAvisa(const QString &programa, const QStringList &argumentos,
                                               const QString &carpetaTrabajo,
                                               std::function<void(int codigo)> alTerminar) = 0;
    // A local file (it must exist) or an address with its scheme ("https://...").
    virtual ResultadoLanzamiento AbreDocumento(const QString &rutaODireccion) = 0;
    // A page of the help folder of the program folder, such as "html\Principal.htm".
    virtual ResultadoLanzamiento MuestraAyuda(const QString &tema) = 0;
};

Lanzador &lanzador();

// Starts a program of the suite that takes the user and company on its
// command line: a launch ticket for them is left first (BilleteLanzamiento.h),
// then the current launcher starts it. Fallido when no ticket could be left.
ResultadoLanzamiento EjecutaConBillete(const QString &programa, const QStringList &argumentos,
                                       const QString &usuario, const QString &empresa);
// The suite's internal messenger ("WINPOPUP.EXE"), as the programs'
// "&Winpopup" tools start it: no arguments, nobody waits, and a missing or
// failed program shows nothing.
void ArrancaMensajeria();
// Installs a launcher (not owned); nullptr puts the real one back. A launcher
// that is destroyed while current is uninstalled.
void FijaLanzador(Lanzador *l);

// The help folder: the program folder's "help".
QString CarpetaAyuda();
// The file of a help topic: "\" and "/" separate, names match without regard
// to case. Refused (Rechazado) when the topic is empty, absolute, has a drive,
// a ".." part or control characters, or leads outside the help folder.
ResultadoLanzamiento RutaTemaAyuda(const QString &tema, QString *ruta);

} // namespace torvex::devices
