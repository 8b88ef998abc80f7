/*
 * Holds the layout of the shared rates file and its create, open and close. Create and open go
 * through CreaConReglas and AbreConReglas with the rules of the auxiliary data, and the open
 * leaves its results in the two globals below, which CierraBDTiposIva hands back for closing.
 */
#include "data/empresa/TiposIva.h"

#include "data/ModuloFichero.h"
#include "data/empresa/DatosAuxiliares.h"
#include "data/empresa/PasosBase.h"
#include "platform/core/ProgramFolder.h"

namespace torvex::data {

using dao::FieldType;

dao::DatabaseRef BaseTiposIva;
dao::RecordsetRef RsIVATAB;

namespace {
QString ruta()
{
    return RutaEnPrograma(QStringLiteral("TIPOS DE IVA.MDB"));
}
} // namespace

const EsquemaFichero &EsquemaTiposIva()
{
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    static const EsquemaFichero e = {{
        "IVATAB",
        {
            {"CodiIVA", FieldType::Text, 2},
            {"DescIVA", FieldType::Text, 30},
            DeClase(CampoEsquema{"TipoIVA", FieldType::Double}, ClaseCifra::Porcentaje),
            DeClase(CampoEsquema{"RecaIVA", FieldType::Double}, ClaseCifra::Porcentaje),
            {"AdonIVA", FieldType::Text, 1},
        },
        {{"INDIVA", {"CodiIVA"}, true, true}},
    }};
    return e;
}

// The same module keeps both shared files, with the same messages.
const ReglasError &ReglasCreaTiposIva()
{
    return ReglasCreaDatosAuxiliares();
}

const ReglasError &ReglasAbreTiposIva()
{
    return ReglasAbreDatosAuxiliares();
}

void CreaBDTiposIva()
{
    CreaConReglas(ruta(), EsquemaTiposIva(), ReglasCreaTiposIva());
}

void AbreBDTiposIva()
{
    // The steps read BaseTiposIva when they run, not when the list is made, so after a repair they
    // work on the reopened database. The recordset has to be opened before its lock mode is set.
    AbreConReglas(ruta(), BaseTiposIva,
                  {
                      [] { RsIVATAB = BaseTiposIva->OpenRecordset("IVATAB", dao::RecordsetType::Table); },
                      [] { RsIVATAB->setLockEdits(false); },
                  },
                  ReglasAbreTiposIva(), CierraBDTiposIva, EsquemaTiposIva());
}

void CierraBDTiposIva()
{
    CierraFichero(BaseTiposIva, {&RsIVATAB});
}

} // namespace torvex::data
