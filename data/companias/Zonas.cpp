/*
 * Describes, creates, opens and closes ZONAS.MDB through one path and one shared recordset.
 * Opening also supplies the general zone when it is missing, which is why that step follows the
 * open: it works through RsZONATAB.
 */
#include "data/companias/Zonas.h"

#include "data/ModuloFichero.h"
#include "data/maestros/Campos.h"
#include "data/maestros/FilasPorDefecto.h"

namespace torvex::data {

using namespace campos;

dao::DatabaseRef BaseZonas;
dao::RecordsetRef RsZONATAB;

namespace {
QString ruta() { return RutaEmpresa(QStringLiteral("ZONAS.MDB")); }
} // namespace

const EsquemaFichero &EsquemaZonas()
{
    static const EsquemaFichero e{
        {"ZONATAB",
         {Texto("ZONCODIGO", 10), Texto("ZONDESCRIPCION", 35), Memo("ZONampli")},
         // Two zones never share a name either.
         {Primario("ZONASINDICE", {"ZONCODIGO"}), IndiceEsquema{"zonasindial", {"ZONDESCRIPCION"}, false, true}}},
    };
    return e;
}

void CreaBDZonas()
{
    CreaFichero(ruta(), EsquemaZonas());
}

void AbreBDZonas()
{
    AbreFichero(ruta(), BaseZonas, {{"ZONATAB", &RsZONATAB}});
    // The code searched for and the code in the new row must stay identical, or the search would
    // miss the row it added before.
    AnadeSiFalta(RsZONATAB, QStringLiteral("ZONASINDICE"), {QStringLiteral("0000000001")}, [] {
        return ValoresFila{{"ZONCODIGO", QStringLiteral("0000000001")},
                           {"ZONDESCRIPCION", QStringLiteral("ZONA GENERAL")}};
    });
}

void CierraBDZonas()
{
    CierraFichero(BaseZonas, {&RsZONATAB});
}

} // namespace torvex::data
