/*
 * Reads the year from the first four characters of the session's text and moves dates into it.
 */
#include "platform/core/Ejercicio.h"

#include "platform/core/Reloj.h"
#include "platform/core/Sesion.h"

namespace torvex {

int AnioDelEjercicio()
{
    bool ok = false;
    const int anio = sesion().EjercicioActivo.trimmed().left(4).toInt(&ok);
    return ok ? anio : 0;
}

QDate DiaDelEjercicio(const QDate &dia)
{
    const int anio = AnioDelEjercicio();
    if (anio == 0 || !dia.isValid() || dia.year() == anio)
        return dia;
    // With 2024 active, 3 January 2025 becomes 31 December 2024.
    return dia.year() < anio ? QDate(anio, 1, 1) : QDate(anio, 12, 31);
}

QDate DiaPropuesto() { return DiaDelEjercicio(Hoy()); }

} // namespace torvex
