/*
 * Opens the transfers database of the company together with its two recordsets, and closes them
 * together. AbreBDTraspasos can be called again at no cost: it keeps the file when it is already
 * the right one.
 */
#include "exchange/importacion/FacturasTraspasadas.h"

#include "data/ModuloFichero.h"
#include "data/companias/FicherosDeHerramientas.h"
#include "platform/dao/Error.h"

#include <QFileInfo>

namespace torvex::exchange {

dao::DatabaseRef BaseTraspasos;
dao::RecordsetRef RsFacturasTraspasadas;
dao::RecordsetRef RsGastosTraspasados;

bool AbreBDTraspasos()
{
    const QString ruta = data::RutaTraspasos();
    if (!data::CreaBDTraspasos())
        return false;
    // Open already, and the open company's: another company's file is closed first.
    if (BaseTraspasos.isSet() && BaseTraspasos->isOpen()) {
        // Canonical paths resolve links and relative parts, so two spellings of one file compare
        // equal and its recordsets stay open.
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
