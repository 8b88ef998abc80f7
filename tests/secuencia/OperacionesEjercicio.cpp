// The fiscal year switched in the main bar, as the office does after New
// Year: the year's files made the first time, the question answered yes.

#include "secuencia/Operaciones.h"

#include "platform/core/Sesion.h"
#include "secuencia/Escritorio.h"

namespace torvex::secuencia {

namespace {

Resultado cambiaEjercicio(Contexto &c)
{
    const QString actual = sesion().EjercicioActivo.trimmed();
    const QString anio = c.Uno(QStringLiteral("año"), {QStringLiteral("2026"), QStringLiteral("2027")});
    if (anio == actual)
        return Resultado::Nada;
    c.Cuenta(QStringLiteral("cambia al ejercicio %1").arg(anio));
    c.usuario.SiempreResponde(QStringLiteral("Confirma que desea cambiar de ejercicio"), ui::vbYes);
    if (!c.escritorio.Ejercicio(anio))
        return Resultado::Nada;
    return sesion().EjercicioActivo.trimmed() == anio ? Resultado::Hecho : Resultado::Rechazado;
}

} // namespace

void AnadeEjercicio(std::vector<Operacion> &ops)
{
    // Not drawn yet: the runs' days lie in one year; written cases use it.
    ops.push_back({QStringLiteral("cambia de ejercicio"), 0, cambiaEjercicio});
}

} // namespace torvex::secuencia
