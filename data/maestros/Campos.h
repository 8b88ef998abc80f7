#pragma once

#include "data/Esquema.h"

// Short forms for writing the master files' layouts as data.
namespace torvex::data::campos {

inline CampoEsquema Texto(const char *nombre, int tamano)
{
    return CampoEsquema{QString::fromLatin1(nombre), dao::FieldType::Text, tamano};
}

inline CampoEsquema Memo(const char *nombre)
{
    return CampoEsquema{QString::fromLatin1(nombre), dao::FieldType::Memo};
}

inline CampoEsquema Doble(const char *nombre)
{
    return CampoEsquema{QString::fromLatin1(nombre), dao::FieldType::Double};
}

inline CampoEsquema Fecha(const char *nombre)
{
    return CampoEsquema{QString::fromLatin1(nombre), dao::FieldType::Date};
}

inline CampoEsquema Entero(const char *nombre)
{
    return CampoEsquema{QString::fromLatin1(nombre), dao::FieldType::Integer};
}

// A range row of a layout ("IVAREPBASE1 to IVAREPBASE3"): the fields `raiz`
// followed by each number from `desde` to `hasta`, in that order, appended.
inline void Serie(std::vector<CampoEsquema> &campos, const char *raiz, int desde, int hasta,
                  dao::FieldType tipo = dao::FieldType::Double, int tamano = 0)
{
    for (int n = desde; n <= hasta; ++n)
        campos.push_back(CampoEsquema{QString::fromLatin1(raiz) + QString::number(n), tipo, tamano});
}

inline IndiceEsquema Primario(const char *nombre, QStringList claves)
{
    return IndiceEsquema{QString::fromLatin1(nombre), std::move(claves), true, true};
}

inline IndiceEsquema Simple(const char *nombre, QStringList claves)
{
    return IndiceEsquema{QString::fromLatin1(nombre), std::move(claves), false, false};
}

} // namespace torvex::data::campos
