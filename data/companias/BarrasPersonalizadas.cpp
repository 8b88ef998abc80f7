#include "data/companias/BarrasPersonalizadas.h"

#include "data/ModuloFichero.h"
#include "data/empresa/PasosBase.h"
#include "data/maestros/Campos.h"
#include "platform/core/ProgramFolder.h"
#include "platform/ui/Dialogos.h"

namespace torvex::data {

using namespace campos;

dao::DatabaseRef BaseBarrasPersonalizadas;
dao::RecordsetRef RsBARRASPERSO;

namespace {
QString ruta() { return RutaEnPrograma(QStringLiteral("BARRAS PERSONALIZADAS.MDB")); }

QString mensajeBloqueo()
{
    return QStringLiteral("No puedo bloquear los ficheros. SHARE no ha sido instalado. Salga de Torvex, instale SHARE "
                          "y reinicie el programa.");
}
} // namespace

const EsquemaFichero &EsquemaBarrasPersonalizadas()
{
    static const EsquemaFichero e{
        {"BARRASPERSO", {Texto("BARRASKEY", 35), Texto("BARRASFORM", 35)}, {Primario("BARRASPERSOINDICE", {"BARRASKEY"})}},
    };
    return e;
}

void CreaBDBarrasPersonalizadas()
{
    try {
        CreaFicheroOError(ruta(), EsquemaBarrasPersonalizadas());
    } catch (const dao::Error &e) {
        if (e.number() == dao::err::CannotLock)
            ui::dialogos().MsgBox(mensajeBloqueo(), ui::vbOKOnly | ui::vbInformation);
    }
}

void AbreBDBarrasPersonalizadas()
{
    // Only the lock failure speaks; a damaged file is repaired and reopened.
    static const ReglasError reglas = [] {
        ReglasError r{mensajeBloqueo(), "ERROR", {}, {}};
        for (int n = 1; n < 4000; ++n)
            if (n != dao::err::CannotLock)
                r.silenciosos.push_back(n);
        return r;
    }();
    AbreConReglas(ruta(), BaseBarrasPersonalizadas,
                  {[] {
                      auto rs = BaseBarrasPersonalizadas->OpenRecordset(QStringLiteral("BARRASPERSO"));
                      rs->setLockEdits(false);
                      RsBARRASPERSO = rs;
                  }},
                  reglas, [] { CierraBDBarrasPersonalizadas(); }, EsquemaBarrasPersonalizadas());
}

void CierraBDBarrasPersonalizadas()
{
    CierraFichero(BaseBarrasPersonalizadas, {&RsBARRASPERSO});
}

} // namespace torvex::data
