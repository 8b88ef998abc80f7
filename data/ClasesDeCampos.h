#pragma once

#include "data/Esquema.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace torvex::data {

// A file's layout under its name, as a census of the suite's files gives it.
struct FicheroDeClases {
    QString nombre;
    EsquemaFichero esquema;
};

// Each numeric column of those layouts that does not say what it holds,
// as "FICHERO: TABLA.CAMPO (Double)", in the layouts' order.
QStringList CamposSinClase(const std::vector<FicheroDeClases> &ficheros);

// The columns of a table whose figures are money of the company's
// currency: its amounts and its prices.
QStringList CamposEnMonedaDeEmpresa(const TablaEsquema &tabla);

// The name of a numeric field type, as the census says it.
QString NombreTipo(dao::FieldType tipo);

} // namespace torvex::data
