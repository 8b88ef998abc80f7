#pragma once

#include "data/empresa/Apuntes.h"
#include "platform/core/Sesion.h"

#include <QString>

namespace torvex::test {

// The year's journal the main program makes in the company folder when it
// opens the company for that year: what tells the programs it starts that
// the company has the year. Leaves that company and year in the session.
inline void EjercicioAbiertoEnTorvex(const QString &empresa, const QString &ejercicio)
{
    FijaEmpresaActiva(empresa);
    sesion().EjercicioActivo = ejercicio;
    data::CreaBDApuntes();
}

} // namespace torvex::test
