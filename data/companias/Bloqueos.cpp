#include "data/companias/Bloqueos.h"

#include "data/ModuloFichero.h"
#include "data/maestros/Campos.h"
#include "platform/core/Sesion.h"

#include <exception>

namespace torvex::data {

using namespace campos;

dao::DatabaseRef BaseBloqueos;
dao::RecordsetRef RsBLOQUEOS;

namespace {
QString ruta() { return RutaEmpresa(QStringLiteral("BLOQUEOS.MDB")); }

// The lock rows take no empty text and no defaults.
CampoEsquema estricto(const char *nombre, int tamano)
{
    return CampoEsquema{QString::fromLatin1(nombre), dao::FieldType::Text, tamano, std::nullopt, false};
}
} // namespace

const EsquemaFichero &EsquemaBloqueos()
{
    static const EsquemaFichero e{
        {"BLOQUEOS", {estricto("ASIENTO", 7), estricto("MES", 50), estricto("EJERCICIO", 4)},
         {Primario("IDXASIENTO", {"ASIENTO"})}},
    };
    return e;
}

void CreaBDBloqueos()
{
    CreaFichero(ruta(), EsquemaBloqueos(), dao::LangGeneral);
}

void AbreBDBloqueos()
{
    AbreFichero(ruta(), BaseBloqueos, {{"BLOQUEOS", &RsBLOQUEOS}});
}

void CierraBDBloqueos()
{
    CierraFichero(BaseBloqueos, {&RsBLOQUEOS});
}

bool CompruebaBloqueoPeriodo(const QString &asiento, const QString &mes)
{
    const QString ejercicio = sesion().EjercicioActivo;
    try {
        // A whole month or a single entry, always within the active year.
        dao::RecordsetRef rs = BaseBloqueos->OpenRecordset(
            QStringLiteral("SELECT * FROM BLOQUEOS WHERE (EJERCICIO = ? AND Mes = ?) OR (ASIENTO = ? AND EJERCICIO = ?)"),
            dao::RecordsetType::Dynaset, dao::Params{ejercicio, mes, asiento, ejercicio});
        const bool bloqueado = !rs->eof();
        rs->Close();
        return bloqueado;
    } catch (const std::exception &) {
        return true;
    }
}

} // namespace torvex::data
