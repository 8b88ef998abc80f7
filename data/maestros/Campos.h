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

// A Double declared of its kind (Esquema.h says what each holds); an
// Integer, Long or other numeric type is given as the second argument.
inline CampoEsquema DeClase(ClaseCifra clase, const char *nombre, dao::FieldType tipo = dao::FieldType::Double)
{
    CampoEsquema c{QString::fromLatin1(nombre), tipo};
    c.clase = clase;
    return c;
}

inline CampoEsquema Importe(const char *nombre, dao::FieldType tipo = dao::FieldType::Double)
{
    return DeClase(ClaseCifra::Importe, nombre, tipo);
}
inline CampoEsquema Precio(const char *nombre, dao::FieldType tipo = dao::FieldType::Double)
{
    return DeClase(ClaseCifra::Precio, nombre, tipo);
}
inline CampoEsquema Euros(const char *nombre, dao::FieldType tipo = dao::FieldType::Double)
{
    return DeClase(ClaseCifra::ImporteEuros, nombre, tipo);
}
inline CampoEsquema Pesetas(const char *nombre, dao::FieldType tipo = dao::FieldType::Double)
{
    return DeClase(ClaseCifra::ImportePesetas, nombre, tipo);
}
inline CampoEsquema Porcentaje(const char *nombre, dao::FieldType tipo = dao::FieldType::Double)
{
    return DeClase(ClaseCifra::Porcentaje, nombre, tipo);
}
inline CampoEsquema Cantidad(const char *nombre, dao::FieldType tipo = dao::FieldType::Double)
{
    return DeClase(ClaseCifra::Cantidad, nombre, tipo);
}
inline CampoEsquema Recuento(const char *nombre, dao::FieldType tipo = dao::FieldType::Double)
{
    return DeClase(ClaseCifra::Recuento, nombre, tipo);
}
inline CampoEsquema Numero(const char *nombre, dao::FieldType tipo = dao::FieldType::Double)
{
    return DeClase(ClaseCifra::Numero, nombre, tipo);
}
inline CampoEsquema Libre(const char *nombre, dao::FieldType tipo = dao::FieldType::Double)
{
    return DeClase(ClaseCifra::Libre, nombre, tipo);
}
inline CampoEsquema Factor(const char *nombre, dao::FieldType tipo = dao::FieldType::Double)
{
    return DeClase(ClaseCifra::Factor, nombre, tipo);
}

// A column that names a stored document: its series, its kind, its
// number (Esquema.h's ParteDocumento), or the till's session it was sold in.
inline CampoEsquema SerieDeDocumento(const char *nombre, int tamano = 2)
{
    return DeDocumento(Texto(nombre, tamano), ParteDocumento::Serie);
}
inline CampoEsquema ClaseDeDocumento(const char *nombre, int tamano = 4)
{
    return DeDocumento(Texto(nombre, tamano), ParteDocumento::Clase);
}
inline CampoEsquema NumeroDeDocumento(const char *nombre, dao::FieldType tipo = dao::FieldType::Double)
{
    return DeDocumento(Numero(nombre, tipo), ParteDocumento::Numero);
}
inline CampoEsquema SesionDeCaja(const char *nombre, dao::FieldType tipo = dao::FieldType::Double)
{
    return DeDocumento(Numero(nombre, tipo), ParteDocumento::Sesion);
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
                  dao::FieldType tipo = dao::FieldType::Double, int tamano = 0, ClaseCifra clase = ClaseCifra::SinDeclarar)
{
    for (int n = desde; n <= hasta; ++n) {
        campos.push_back(CampoEsquema{QString::fromLatin1(raiz) + QString::number(n), tipo, tamano});
        campos.back().clase = clase;
    }
}
// A range of Doubles of one kind.
inline void Serie(std::vector<CampoEsquema> &campos, const char *raiz, int desde, int hasta, ClaseCifra clase)
{
    Serie(campos, raiz, desde, hasta, dao::FieldType::Double, 0, clase);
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
