/*
 * Compares the year of a document's date with the active fiscal year and gives the refusal either
 * as a text to show or as an exception. Both ways share one test and one message, so they cannot
 * disagree.
 */
#include "documents/grabacion/EjercicioDocumento.h"

#include "platform/core/Ejercicio.h"
#include "platform/ui/Formats.h"

namespace torvex::documents {

namespace {

QString texto(const QDate &fecha, int anio)
{
    return QStringLiteral("La fecha %1 no está en el ejercicio activo, %2: el documento no se ha grabado.\nPara "
                          "grabarlo con esa fecha, elija el ejercicio %3 en la lista de ejercicios de la barra "
                          "principal.")
        .arg(ui::FormateaFecha(fecha))
        .arg(anio)
        .arg(fecha.year());
}

// An active year of 0 or an invalid date refuses nothing. With 2024 active, 31/12/2023 is outside
// and 01/01/2024 is not.
bool fuera(const QDate &fecha, int anio) { return anio != 0 && fecha.isValid() && fecha.year() != anio; }

} // namespace

// The base is built before the fields, so its message comes from the parameters.
FueraDelEjercicio::FueraDelEjercicio(const QDate &fecha, int anio)
    : DocumentoRechazado(texto(fecha, anio)), fecha_(fecha), anio_(anio)
{
}

std::optional<QString> RechazoDeEjercicio(const QDate &fecha)
{
    const int anio = AnioDelEjercicio();
    if (!fuera(fecha, anio))
        return std::nullopt;
    return texto(fecha, anio);
}

std::optional<QString> RechazoDeEjercicio(const QString &fecha)
{
    return RechazoDeEjercicio(ui::LeeFecha(fecha.trimmed()));
}

void CompruebaEjercicio(const QDate &fecha)
{
    const int anio = AnioDelEjercicio();
    if (fuera(fecha, anio))
        throw FueraDelEjercicio(fecha, anio);
}

void CompruebaEjercicio(const QString &fecha)
{
    CompruebaEjercicio(ui::LeeFecha(fecha.trimmed()));
}

} // namespace torvex::documents
