/*
 * Describes the accounts table and creates, opens and closes its file, keeping one shared database
 * and one shared recordset. Creation also takes a set of error rules, which opening and closing do
 * not use.
 */
#include "data/companias/PlanContable.h"
#include "data/companias/MaestroCuentas.h"

#include "data/ModuloFichero.h"
#include "data/empresa/PasosBase.h"
#include "data/maestros/Campos.h"

namespace torvex::data {

using namespace campos;

dao::DatabaseRef BasePlanContable;
dao::RecordsetRef Rscta;

namespace {
QString ruta() { return RutaEmpresa(QStringLiteral("Plan Contable.MDB")); }
} // namespace

const EsquemaFichero &EsquemaPlanContable()
{
    // The account number is the key; the tax number and the title have indexes of their own.
    static const EsquemaFichero e{
        {"cta",
         {Texto("numcuenta", 15), Texto("titulodelacuenta", 35), Texto("domicilio", 35), Texto("cp", 5),
          Texto("localidad", 35), Texto("nif", 10), Texto("telefono", 9), Texto("fax", 9),
          Texto("tipodeimpuestohabitual", 2), Texto("tipoderetencionhabitual", 2), Memo("notas")},
         {Primario("indcta", {"numcuenta"}), Simple("indnif", {"nif"}), Simple("indnom", {"titulodelacuenta"})}},
    };
    return e;
}

const ReglasError &ReglasCreaCuentas()
{
    // Built at the first call and kept for the whole run, so the returned reference stays valid.
    static const ReglasError r = ReglasCreaHabituales(true);
    return r;
}

void CreaBDPlanContable()
{
    CreaConReglas(ruta(), EsquemaPlanContable(), ReglasCreaCuentas());
}

void AbreBDPlanContable()
{
    AbreFichero(ruta(), BasePlanContable, {{"cta", &Rscta}});
}

void CierraBDPlanContable()
{
    CierraFichero(BasePlanContable, {&Rscta});
}

} // namespace torvex::data
