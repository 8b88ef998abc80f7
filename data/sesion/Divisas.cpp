/*
 * Keeps the shared currency file in the program folder, with one table keyed by currency code.
 * Creation and opening each ask for the path and do nothing without one; opening sets the database
 * and recordset that other code shares, and closing takes both.
 */
#include "data/sesion/Divisas.h"

#include "data/ModuloFichero.h"
#include "data/maestros/Campos.h"
#include "platform/core/ProgramFolder.h"

namespace torvex::data {

using namespace campos;

dao::DatabaseRef BaseDivisas;
dao::RecordsetRef RsMONEDATAB;

namespace {
std::optional<QString> ruta() { return RutaEnPrograma(QStringLiteral("DIVISAS.MDB")); }
} // namespace

const EsquemaFichero &EsquemaDivisas()
{
    static const EsquemaFichero esquema{
        {"MONEDATAB",
         {Texto("MONCODIGO", 4),
          Texto("MONDESCRIPCION", 35),
          Texto("MONFECHA", 10),
          Factor("MONVALOR")},
         {Primario("MONEDASINDICE", {"MONCODIGO"})}},
    };
    return esquema;
}

void CreaBDDivisas()
{
    // Adapting is only for a file that already existed; any other result skips it.
    if (const auto r = ruta())
        if (CreaFichero(*r, EsquemaDivisas(), dao::LangSpanish) == ResultadoCrea::Existia)
            AdaptaFichero(*r, EsquemaDivisas()); // earlier builds had a narrower code
}

void AbreBDDivisas()
{
    if (const auto r = ruta())
        AbreFichero(*r, BaseDivisas, {{"MONEDATAB", &RsMONEDATAB}});
}

void CierraBDDivisas()
{
    CierraFichero(BaseDivisas, {&RsMONEDATAB});
}

} // namespace torvex::data
