/*
 * Keeps colours and family prefixes in a file whose path is set from outside, and reports opening
 * and closing as 0 or -1 instead of throwing dao::Error.
 */
#include "data/maestros/Rezize.h"

#include "data/ModuloFichero.h"
#include "data/maestros/Campos.h"

namespace torvex::data {

using namespace campos;

// Must be filled before creating or opening; nothing here gives it a value.
QString RutaRezize;
dao::DatabaseRef BaseRezize;

const EsquemaFichero &EsquemaRezize()
{
    static const EsquemaFichero esquema{
        {"COLORES",
         {CampoEsquema{"COD", dao::FieldType::Text, 2, std::nullopt, false}, Texto("DESC", 50),
          DeClase(CampoEsquema{"COLOR", dao::FieldType::Long}, ClaseCifra::Numero)},
         {Primario("IdxCod", {"COD"})}},
        {"PREFIJOS", {Texto("FAMILIA", 4), DeClase(CampoEsquema{"ULTIMO", dao::FieldType::Double}, ClaseCifra::Numero)},
         {Primario("IdxFamilia", {"FAMILIA"})}},
    };
    return esquema;
}

void CreaBDRezize()
{
    CreaFichero(RutaRezize, EsquemaRezize(), dao::LangGeneral);
}

int AbreBDRezize()
{
    try {
        // Closes the file opened before, as RutaRezize may name another by now.
        if (BaseRezize.isSet() && BaseRezize->isOpen())
            BaseRezize->Close();
        BaseRezize = EspacioTrabajo().OpenDatabase(RutaRezize, dao::OpenMode::Shared);
    } catch (const dao::Error &) {
        return -1;
    }
    // A file of an earlier build lacks the prefix table; the colours are left as they are.
    try {
        CompletaTablas(*BaseRezize.get(), EsquemaRezize());
    } catch (const dao::Error &) {
    }
    // Means only that the file is open; completing the tables may have failed.
    return 0;
}

int CierraBDRezize()
{
    try {
        // The handle stays set after closing, which is why AbreBDRezize also asks isOpen.
        if (BaseRezize.isSet())
            BaseRezize->Close();
    } catch (const dao::Error &) {
        return -1;
    }
    return 0;
}

} // namespace torvex::data
