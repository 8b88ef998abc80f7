// The fiscal year switched in the main bar, as the office does after New
// Year: the year's files made the first time, the question answered yes.

#include "secuencia/Operaciones.h"

#include "platform/core/Sesion.h"
#include "secuencia/Escritorio.h"

#include <algorithm>

namespace torvex::secuencia {

namespace {

Resultado cambiaEjercicio(Contexto &c)
{
    const QString actual = sesion().EjercicioActivo.trimmed();
    // A year not yet begun is not opened ahead of its day: its stock is
    // carried when it is first opened.
    QStringList anios;
    for (int a = 2026; a <= std::max(2026, c.dia.year()); ++a)
        anios << QString::number(a);
    const QString anio = c.Uno(QStringLiteral("año"), anios);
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
    // Seldom: the office goes back to the old year now and then; a run that
    // reaches New Year switches to the new one on its first day.
    ops.push_back({QStringLiteral("cambia de ejercicio"), 1, cambiaEjercicio});
}

} // namespace torvex::secuencia
