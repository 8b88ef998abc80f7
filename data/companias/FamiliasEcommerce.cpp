/*
 * Defines the one-table file of shop families and creates, opens and closes it; each opening also
 * makes sure that the default family is there.
 */
#include "data/companias/FamiliasEcommerce.h"

#include "data/ModuloFichero.h"
#include "data/maestros/Campos.h"
#include "data/maestros/FilasPorDefecto.h"

namespace torvex::data {

using namespace campos;

dao::DatabaseRef BaseFamiliasEcommerce;
dao::RecordsetRef RsECOMERCEFAMITABLA;

namespace {
QString ruta() { return RutaEmpresa(QStringLiteral("FAMILIAS ECOMMERCER.MDB")); }
} // namespace

const EsquemaFichero &EsquemaFamiliasEcommerce()
{
    static const EsquemaFichero e{
        {"ECOMERCEFAMITABLA",
         {Texto("ECOMERCEFAMICODIGO", 4), Texto("ECOMERCEFAMIDESCRIPCION", 35)},
         {Primario("ECOMERCEFAMIINDICE", {"ECOMERCEFAMICODIGO"})}},
    };
    return e;
}

void CreaBDFamiliasEcommerce()
{
    CreaFichero(ruta(), EsquemaFamiliasEcommerce());
}

void AbreBDFamiliasEcommerce()
{
    AbreFichero(ruta(), BaseFamiliasEcommerce, {{"ECOMERCEFAMITABLA", &RsECOMERCEFAMITABLA}});
    // Needs RsECOMERCEFAMITABLA already open, so it comes after AbreFichero.
    InsertaFamiliaEcommercePorDefecto();
}

void InsertaFamiliaEcommercePorDefecto()
{
    // The search key and the stored code must both be "0001", written with its zeros because the
    // code is text; otherwise the row would not be found at the next opening.
    AnadeSiFalta(RsECOMERCEFAMITABLA, QStringLiteral("ECOMERCEFAMIINDICE"), {QStringLiteral("0001")}, [] {
        return ValoresFila{{"ECOMERCEFAMICODIGO", QStringLiteral("0001")},
                           {"ECOMERCEFAMIDESCRIPCION", QStringLiteral("Principal")}};
    });
}

void CierraBDFamiliasEcommerce()
{
    CierraFichero(BaseFamiliasEcommerce, {&RsECOMERCEFAMITABLA});
}

} // namespace torvex::data
