#pragma once

#include "platform/devices/Lanzador.h"

namespace torvex::devices {

// The real launcher: QProcess::startDetached with the argument list as given,
// the desktop's handler for documents and addresses, and the help window.
class LanzadorQt : public Lanzador
{
public:
    ResultadoLanzamiento EjecutaPrograma(const QString &programa, const QStringList &argumentos = {},
                                         const QString &carpetaTrabajo = QString(),
                                         EstiloVentana estilo = EstiloVentana::Normal) override;
    ResultadoLanzamiento EjecutaYAvisa(const QString &programa, const QStringList &argumentos,
                                       const QString &carpetaTrabajo,
                                       std::function<void(int codigo)> alTerminar) override;
    ResultadoLanzamiento AbreDocumento(const QString &rutaODireccion) override;
    ResultadoLanzamiento MuestraAyuda(const QString &tema) override;

    // The file a program name stands for; empty when there is none. The
    // suite's own programs are looked for beside it first; a program of
    // the system's (EsProgramaDelSistema) only on the system's search path:
    // a file of that name planted in the program folder never runs.
    static QString BuscaPrograma(const QString &programa);

    // A program of another system named without a folder, or by one that
    // does not hold it, becomes its first counterpart installed here
    // (ProgramasAjenos.h): "control.exe printers" the printer settings.
    // Anything else as given.
    static void ProgramaDelSistema(QString *programa, QStringList *argumentos);

private:
    // The program's file, when there is one that can be run.
    static ResultadoLanzamiento ejecutable(const QString &programa, QString *ruta);
};

} // namespace torvex::devices
