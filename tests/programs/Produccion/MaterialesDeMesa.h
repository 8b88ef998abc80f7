#pragma once

// The raw materials of a table on a company TORVEX made, written into its
// files before Produccion opens it: boards (2,5 average cost) in two
// warehouses and legs (4, with a minimum of 4) in one. The company's cost
// column is the last purchase price, which neither has yet.
#include "data/ModuloFichero.h"
#include "platform/dao/Database.h"
#include "platform/dao/Workspace.h"

#include <QString>

namespace torvex::test {

inline void MaterialesDeMesa(const QString &carpetaEmpresa)
{
    dao::DatabaseRef articulos = data::EspacioTrabajo().OpenDatabase(carpetaEmpresa + QStringLiteral("/ARTICULOS.MDB"));
    articulos->Execute(QStringLiteral("INSERT INTO ArticulosTabla (ArtCodigo, Descripcion, MedioCoste, "
                                      "TipoMateriaPrima, TipoEsServicio, TipoIVA, Stock, StockMin, StockVenta) "
                                      "VALUES ('0000000001', 'Tablero', 2.5, '1', '0', '1', 15, 0, 15), "
                                      "('0000000002', 'Patas', 4, '1', '0', '1', 40, 4, 36)"));
    articulos->Close();
    dao::DatabaseRef stocks = data::EspacioTrabajo().OpenDatabase(carpetaEmpresa + QStringLiteral("/STOCKS2026.MDB"));
    stocks->Execute(QStringLiteral("INSERT INTO CSTOCK (CSTOCKARTICULO, CSTOCKALMACEN, CSTOCKSTOCK) VALUES "
                                   "('0000000001', '0001', 10), ('0000000001', '0002', 5), "
                                   "('0000000002', '0001', 40)"));
    stocks->Close();
}

} // namespace torvex::test
