#pragma once

// The company a benchmark works in: the session values the documents read
// and the files it needs, made and opened by their table modules.
#include "EjecucionDelBanco.h"

#include "platform/core/Sesion.h"
#include "session/inicio/EstadoSesion.h"

#include <QString>

#include <initializer_list>
#include <utility>

namespace torvex::bench {

using Fichero = std::pair<void (*)(), void (*)()>; // make, open

inline void abreEmpresa(const QString &carpeta, std::initializer_list<Fichero> ficheros)
{
    Sesion &s = sesion();
    s.CarpetaEmpresa = carpeta + u'/';
    s.EmpresaActiva = QStringLiteral("00001");
    s.EjercicioActivo = EjercicioDelBanco();
    s.DecimalDelSistema = QStringLiteral(",");
    s.MilesDelSistema = QStringLiteral(".");
    session::EstadoSesion &e = session::estado();
    e.MonedaBase = QStringLiteral("Euros");
    e.TipoPrecioCoste = QStringLiteral("01");
    e.MascaraImportes = QStringLiteral("##,##.00");
    for (auto [crea, abre] : ficheros) {
        crea();
        abre();
    }
}

} // namespace torvex::bench
