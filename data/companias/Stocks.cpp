#include "data/companias/Stocks.h"

#include "data/ModuloFichero.h"
#include "data/empresa/RutaEjercicio.h"
#include "data/maestros/Campos.h"
#include "platform/core/Sesion.h"

namespace torvex::data {

using namespace campos;

dao::DatabaseRef BaseStocks;
dao::RecordsetRef RsCSTOCK;

namespace {
std::optional<QString> ruta()
{
    return RutaAnual(QStringLiteral("STOCKS"), sesion().EjercicioActivo, QStringLiteral(".MDB"));
}
} // namespace

const EsquemaFichero &EsquemaStocks()
{
    static const EsquemaFichero e{
        {"CSTOCK", {Texto("CSTOCKARTICULO", 10), Texto("CSTOCKALMACEN", 4), Doble("CSTOCKSTOCK"), Texto("CSTOCKULTIMAENTRADA", 10), Texto("CSTOCKULTIMASALIDA", 10), Doble("CSTOCKPTEENTRAR"), Doble("CSTOCKPTESALIR"), Doble("CSTOCKENTPRODUC"), Doble("CSTOCKSALIRPRODUC"), Doble("CSTOCKRESERVADO"), Doble("CSTOCKDOCUULTSALIDA"), Doble("CSTOCKDOCUPTESALIDA")}, {Primario("CSTOCKINDICENUM", {"CSTOCKARTICULO", "CSTOCKALMACEN"})}},
    };
    return e;
}

void CreaBDStocks()
{
    if (const auto r = ruta())
        CreaFichero(*r, EsquemaStocks());
}

void AbreBDStocks()
{
    // The first failure ends the open.
    const auto r = ruta();
    if (!r)
        return;
    try {
        BaseStocks = EspacioTrabajo().OpenDatabase(*r);
        auto rs = BaseStocks->OpenRecordset(QStringLiteral("CSTOCK"));
        rs->setLockEdits(false);
        RsCSTOCK = rs;
    } catch (const dao::Error &) {
    }
}

void CierraBDStocks()
{
    CierraFichero(BaseStocks, {&RsCSTOCK});
}

} // namespace torvex::data
