/*
 * Stands in for the launcher: the launch calls become a Llamada handed to registra, which logs it
 * and looks up the answer set for its target. Callbacks of programs answered with Hecho wait in
 * enMarcha_ until TerminaProgramas runs them, so the caller decides when a program ends.
 */
#include "platform/devices/LanzadorGrabador.h"

#include <utility>

namespace torvex::devices {

LanzadorGrabador::LanzadorGrabador(bool instalar)
{
    if (instalar)
        FijaLanzador(this);
}

ResultadoLanzamiento LanzadorGrabador::registra(Llamada l)
{
    // Copied first, because the move below may empty l.
    const QString objetivo = l.objetivo;
    llamadas_ << std::move(l);
    return resultados_.value(objetivo, ResultadoLanzamiento::Hecho());
}

ResultadoLanzamiento LanzadorGrabador::EjecutaPrograma(const QString &programa, const QStringList &argumentos,
                                                       const QString &carpetaTrabajo, EstiloVentana estilo)
{
    return registra({Tipo::Programa, programa, argumentos, carpetaTrabajo, estilo});
}

ResultadoLanzamiento LanzadorGrabador::EjecutaYAvisa(const QString &programa, const QStringList &argumentos,
                                                    const QString &carpetaTrabajo,
                                                    std::function<void(int)> alTerminar)
{
    const ResultadoLanzamiento r = registra({Tipo::Programa, programa, argumentos, carpetaTrabajo, EstiloVentana::Normal});
    // A start answered with a failure keeps no callback, so alTerminar is not called for it.
    if (r)
        enMarcha_ << std::move(alTerminar);
    return r;
}

void LanzadorGrabador::TerminaProgramas(int codigo)
{
    // Emptied before the callbacks run: one that starts another program adds it to the fresh list,
    // where it waits for the next call, and the list being walked stays unchanged.
    const QList<std::function<void(int)>> terminan = std::exchange(enMarcha_, {});
    for (const auto &f : terminan)
        if (f)
            f(codigo);
}

ResultadoLanzamiento LanzadorGrabador::AbreDocumento(const QString &rutaODireccion)
{
    return registra({Tipo::Documento, rutaODireccion, {}, {}, EstiloVentana::Normal});
}

ResultadoLanzamiento LanzadorGrabador::MuestraAyuda(const QString &tema)
{
    return registra({Tipo::Ayuda, tema, {}, {}, EstiloVentana::Normal});
}

} // namespace torvex::devices
