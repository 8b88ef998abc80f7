#include "exchange/importacion/FacturasTraspasadas.h"

#include "data/ModuloFichero.h"
#include "data/maestros/Campos.h"
#include "platform/dao/Error.h"

#include <QFileInfo>

namespace torvex::exchange {

using namespace data::campos;

dao::DatabaseRef BaseTraspasos;
dao::RecordsetRef RsFacturasTraspasadas;
dao::RecordsetRef RsGastosTraspasados;

const data::EsquemaFichero &EsquemaTraspasos()
{
    static const data::EsquemaFichero e{
        {"FacturasTraspasadas",
         {Texto("TRASEjercicio", 4), Doble("TRASNumero"), Texto("TRASCanal", 2), Texto("TRASOrigen", 50)},
         {Primario("TRASIndice", {"TRASEjercicio", "TRASNumero", "TRASCanal"})}},
        {"GastosTraspasados",
         {Texto("GASTEjercicio", 4), Texto("GASTProveedor", 15), Texto("GASTDocumento", 10), Texto("GASTFecha", 10),
          Texto("GASTAsiento", 7)},
         {Primario("GASTIndice", {"GASTEjercicio", "GASTProveedor", "GASTDocumento", "GASTFecha"})}},
    };
    return e;
}

bool AbreBDTraspasos()
{
    const QString ruta = data::RutaEmpresa(QStringLiteral("Traspasos.MDB"));
    if (data::CreaFichero(ruta, EsquemaTraspasos()) == data::ResultadoCrea::Fallido)
        return false;
    // Open already, and the open company's: another company's file is closed first.
    if (BaseTraspasos.isSet() && BaseTraspasos->isOpen()) {
        if (QFileInfo(BaseTraspasos->name()).canonicalFilePath() == QFileInfo(ruta).canonicalFilePath())
            return true;
        CierraBDTraspasos();
    }
    data::AbreFichero(ruta, BaseTraspasos,
                      {{"FacturasTraspasadas", &RsFacturasTraspasadas}, {"GastosTraspasados", &RsGastosTraspasados}});
    return BaseTraspasos.isSet() && BaseTraspasos->isOpen();
}

void CierraBDTraspasos() { data::CierraFichero(BaseTraspasos, {&RsFacturasTraspasadas, &RsGastosTraspasados}); }

} // namespace torvex::exchange
