#include "data/companias/MaestroCuentas.h"

#include "data/ModuloFichero.h"
#include "data/empresa/PasosBase.h"
#include "data/maestros/Campos.h"
#include "platform/core/ProgramFolder.h"

namespace torvex::data {

using namespace campos;

dao::DatabaseRef BaseMaestroCuentas;
dao::RecordsetRef RsBcta;

const EsquemaFichero &EsquemaMaestroCuentas()
{
    static const EsquemaFichero e{
        {"Bcta", {Texto("Bnumcuenta", 8), Texto("Btitulodelacuenta", 35)}, {Primario("Bindcta", {"Bnumcuenta"})}},
    };
    return e;
}

QString RutaMaestroCuentas()
{
    return RutaEnPrograma(QStringLiteral("Maestro de Cuentas.MDB"));
}

void CreaBDMaestroCuentas()
{
    CreaConReglas(RutaMaestroCuentas(), EsquemaMaestroCuentas(), ReglasCreaCuentas());
}

void AbreBDMaestroCuentas()
{
    static const ReglasError reglas{
        "No puedo bloquear los ficheros. SHARE no ha sido instalado. Salga de Torvex, instale SHARE y reinicie el "
        "programa.",
        "ERROR",
        {dao::err::Damaged, dao::err::ObjectClosed},
        {},
    };
    AbreConReglas(RutaMaestroCuentas(), BaseMaestroCuentas,
                  {[] {
                      auto rs = BaseMaestroCuentas->OpenRecordset(QStringLiteral("Bcta"));
                      rs->setLockEdits(false);
                      RsBcta = rs;
                  }},
                  reglas, [] { CierraBDMaestroCuentas(); }, EsquemaMaestroCuentas());
}

void CierraBDMaestroCuentas()
{
    CierraFichero(BaseMaestroCuentas, {&RsBcta});
}

} // namespace torvex::data
