/*
 * Creates, opens and closes the master chart of accounts, a database with the one table Bcta that
 * sits in the program folder. Opening fills BaseMaestroCuentas first and then RsBcta from it, and
 * closing takes both. The path and the schema each come from one function here, so creating and
 * opening agree on the file.
 */
#include "data/companias/MaestroCuentas.h"

#include "data/ModuloFichero.h"
#include "data/empresa/PasosBase.h"
#include "data/maestros/Campos.h"
#include "platform/core/ProgramFolder.h"
#include "platform/dao/Workspace.h"

#include <functional>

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
    // A damaged master is neither repaired nor reported here; every later
    // step that fails for want of it is answered by the same rules.
    static const ReglasError reglas{
        "No puedo bloquear los ficheros. SHARE no ha sido instalado. Salga de Torvex, instale SHARE y reinicie el "
        "programa.",
        "ERROR ",
        {dao::err::Damaged, dao::err::ObjectClosed},
        {},
    };
    const QString ruta = RutaMaestroCuentas();
    // The order counts: each step works on the object the one before has set.
    const std::function<void()> pasos[] = {
        [&] { BaseMaestroCuentas = EspacioTrabajo().OpenDatabase(ruta, dao::OpenMode::Shared); },
        [] { RsBcta = BaseMaestroCuentas->OpenRecordset(QStringLiteral("Bcta"), dao::RecordsetType::Table); },
        [] { RsBcta->setLockEdits(false); },
    };
    for (const auto &paso : pasos) {
        // Each step has its own try, so unless ReaccionaA itself throws, a failed step does not
        // stop the next from being tried.
        try {
            paso();
        } catch (const dao::Error &e) {
            ReaccionaA(e, reglas);
        }
    }
}

void CierraBDMaestroCuentas()
{
    CierraFichero(BaseMaestroCuentas, {&RsBcta});
}

} // namespace torvex::data
