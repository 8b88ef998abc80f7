/*
 * Keeps the article families in a file of one table and makes sure a main family exists. Each
 * opening is followed by a look for that row, so one deleted earlier comes back the next time.
 */
#include "data/maestros/Familias.h"

#include "data/ModuloFichero.h"
#include "data/maestros/Campos.h"
#include "data/maestros/FilasPorDefecto.h"

namespace torvex::data {

using namespace campos;

dao::DatabaseRef BaseFamilias;
dao::RecordsetRef RsFAMI;

namespace {
QString ruta() { return RutaEmpresa(QStringLiteral("FAMILIAS DE ARTICULOS.MDB")); }
} // namespace

const EsquemaFichero &EsquemaFamilias()
{
    static const EsquemaFichero esquema{
        {"FAMI",
         {Texto("FAMICODIGO", 4), Texto("FAMIDESCRIPCION", 35), Memo("FAMINOTAS"), Memo("FAMIIMAGEN"),
          Texto("famipublic", 1), Texto("FAMIECOMERCE", 4)},
         // The key is created with Unique off; a primary index is unique all the same.
         {IndiceEsquema{"FAMIINDICE", {"FAMICODIGO"}, true, false}, Simple("FAMIINDICEALF", {"FAMIDESCRIPCION"})}},
    };
    return esquema;
}

void CreaBDFamilias()
{
    CreaFichero(ruta(), EsquemaFamilias());
}

void AbreBDFamilias()
{
    AbreFichero(ruta(), BaseFamilias, {{"FAMI", &RsFAMI}});
    // Has to follow AbreFichero, since the search runs on the RsFAMI handle set there.
    InsertaFamiliaPorDefecto();
}

void CierraBDFamilias()
{
    CierraFichero(BaseFamilias, {&RsFAMI});
}

void InsertaFamiliaPorDefecto()
{
    // The key sought and the FAMICODIGO written must stay equal, or the added row would not be
    // found at the next opening.
    AnadeSiFalta(RsFAMI, QStringLiteral("FAMIINDICE"), {QStringLiteral("0001")}, [] {
        return ValoresFila{{"FAMICODIGO", QStringLiteral("0001")},
                           {"FAMIDESCRIPCION", QStringLiteral("Familia principal")}};
    });
}

} // namespace torvex::data
