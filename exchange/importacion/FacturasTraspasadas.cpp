#include "exchange/importacion/FacturasTraspasadas.h"

#include "data/ModuloFichero.h"
#include "data/maestros/Campos.h"
#include "platform/dao/Error.h"

namespace torvex::exchange {

using namespace data::campos;

dao::DatabaseRef BaseTraspasos;
dao::RecordsetRef RsFacturasTraspasadas;

const data::EsquemaFichero &EsquemaTraspasos()
{
    static const data::EsquemaFichero e{
        {"FacturasTraspasadas",
         {Texto("TRASEjercicio", 4), Doble("TRASNumero"), Texto("TRASCanal", 2), Texto("TRASOrigen", 50)},
         {Primario("TRASIndice", {"TRASEjercicio", "TRASNumero", "TRASCanal"})}},
    };
    return e;
}

bool AbreBDTraspasos()
{
    const QString ruta = data::RutaEmpresa(QStringLiteral("Traspasos.MDB"));
    if (data::CreaFichero(ruta, EsquemaTraspasos()) == data::ResultadoCrea::Fallido)
        return false;
    if (BaseTraspasos.isSet() && BaseTraspasos->isOpen())
        return true;
    data::AbreFichero(ruta, BaseTraspasos, {{"FacturasTraspasadas", &RsFacturasTraspasadas}});
    return BaseTraspasos.isSet() && BaseTraspasos->isOpen();
}

void CierraBDTraspasos() { data::CierraFichero(BaseTraspasos, {&RsFacturasTraspasadas}); }

} // namespace torvex::exchange
