/*
 * Reads and seeds the production options in the registry: each reader goes back to the stored
 * value, and an option whose check is not "1" reads as -1.
 */
#include "programs/Produccion/ClavesProduccion.h"

#include "platform/registry/Registro.h"

namespace torvex::produccion {

namespace {

const QString clave = QStringLiteral("Software\\Kestrelon\\Torvex\\Produccion");

QString lee(const char *nombre)
{
    // RaizRegistro is shared state, so it is set again before each read.
    RaizRegistro = 0;
    return LEEREGISTRO(clave, QString::fromLatin1(nombre));
}

bool activa(const char *nombre) { return lee(nombre).trimmed() == QLatin1String("1"); }

// The article of an option, at most an article code long.
QString articulo(const char *check, const char *codigo)
{
    return activa(check) ? lee(codigo).trimmed().left(10) : QStringLiteral("-1");
}

} // namespace

int LeeOpcionProcesar()
{
    if (!activa("Check1"))
        return -1;
    // With the check on, an empty or non-numeric choice gives 0 through toInt, not -1.
    return lee("ElementoSeleccionadoCombo1").trimmed().toInt();
}

QString LeeArticuloMateriaPrima() { return articulo("Check2", "CodigoArticulo1"); }

QString LeeArticuloManoObra() { return articulo("Check3", "CodigoArticulo2"); }

void CreaClavesProduccion()
{
    CREACLAVES();
    RaizRegistro = 0;
    // A filled Check1 means the options exist already, so the user's choices are not overwritten
    // with the defaults.
    if (!LEEREGISTRO(clave, QStringLiteral("Check1")).isEmpty())
        return;
    CreaClaveRegistro(clave, Hive::CurrentUser);
    for (const char *nombre : {"check1", "check2", "check3", "ElementoSeleccionadoCombo1"})
        ESCRIBEREGISTRO(clave, QString::fromLatin1(nombre), QStringLiteral("0"), 1);
    for (const char *nombre : {"CodigoArticulo1", "CodigoArticulo2"})
        ESCRIBEREGISTRO(clave, QString::fromLatin1(nombre), QString(), 1);
}

} // namespace torvex::produccion
