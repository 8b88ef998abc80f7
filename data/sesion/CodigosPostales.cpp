/*
 * Keeps the shared table of postal codes and lets callers look a code up or add a new one. Both
 * operations work through one recordset, which must have been opened beforehand, and they move its
 * current row. Adding goes through the lookup first, so a known code is left as it was.
 */
#include "data/sesion/CodigosPostales.h"

#include "data/ModuloFichero.h"
#include "data/maestros/Campos.h"
#include "platform/core/ProgramFolder.h"
#include "platform/dao/Error.h"

namespace torvex::data {

using namespace campos;

dao::DatabaseRef BaseCodigosPostales;
dao::RecordsetRef RsPOSTA;

namespace {
std::optional<QString> ruta() { return RutaEnPrograma(QStringLiteral("CODIGOS POSTALES.MDB")); }
} // namespace

const EsquemaFichero &EsquemaCodigosPostales()
{
    // CPNU is the primary key, which makes the engine refuse a second row with the same code; CPNO
    // orders by town.
    static const EsquemaFichero esquema{
        {"POSTA",
         {Texto("CPOSTAL", 5),
          Texto("LOCALI", 35),
          Texto("LOPROVI", 35)},
         {Primario("CPNU", {"CPOSTAL"}), Simple("CPNO", {"LOCALI"})}},
    };
    return esquema;
}

void CreaBDCodigosPostales()
{
    if (const auto r = ruta())
        if (CreaFichero(*r, EsquemaCodigosPostales(), dao::LangSpanish) == ResultadoCrea::Existia)
            AdaptaFichero(*r, EsquemaCodigosPostales()); // earlier builds keyed the codes without uniqueness
}

void AbreBDCodigosPostales()
{
    if (const auto r = ruta())
        AbreFichero(*r, BaseCodigosPostales, {{"POSTA", &RsPOSTA}});
}

void CierraBDCodigosPostales()
{
    CierraFichero(BaseCodigosPostales, {&RsPOSTA});
}

std::optional<LugarPostal> BuscaCodigoPostal(const QString &codigo)
{
    try {
        if (!RsPOSTA.isSet() || !RsPOSTA->isOpen())
            return std::nullopt;
        // Seek searches by the current index, so CPNU has to be chosen first.
        RsPOSTA->setIndex(QStringLiteral("CPNU"));
        // Trimmed just as the code is when stored, so " 28001 " finds the row kept as "28001".
        RsPOSTA->Seek(QStringLiteral("="), {codigo.trimmed()});
        if (RsPOSTA->noMatch())
            return std::nullopt;
        return LugarPostal{RsPOSTA->value("LOCALI").toString(), RsPOSTA->value("LOPROVI").toString()};
    } catch (const dao::Error &) {
        return std::nullopt;
    }
}

bool GuardaCodigoPostal(const QString &codigo, const QString &localidad, const QString &provincia)
{
    // An empty code is no postal code: nothing to keep.
    if (codigo.trimmed().isEmpty() || BuscaCodigoPostal(codigo))
        return false;
    try {
        // Outside the inner try because a failure here leaves no new row to cancel.
        RsPOSTA->AddNew();
        try {
            RsPOSTA->setValue("CPOSTAL", codigo.trimmed());
            RsPOSTA->setValue("LOCALI", localidad);
            RsPOSTA->setValue("LOPROVI", provincia);
            RsPOSTA->Update();
        } catch (const dao::Error &) {
            // Drops the half-filled row so that the shared recordset is not left in the middle of
            // an addition; the rethrow then ends in the false below.
            RsPOSTA->CancelUpdate();
            throw;
        }
        return true;
    } catch (const dao::Error &) {
        return false; // refused (another workstation added it meanwhile, a text too long)
    }
}

} // namespace torvex::data
