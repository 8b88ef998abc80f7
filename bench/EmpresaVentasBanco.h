#pragma once

// What the benchmarks of sales saves share: the files an invoice of a
// delivery note reads and writes, and a prompter that takes notices as read.
#include "EmpresaBanco.h"

#include "data/companias/Caducidades.h"
#include "data/companias/Comisiones.h"
#include "data/companias/FormasPago.h"
#include "data/companias/Stocks.h"
#include "data/empresa/Contadores.h"
#include "data/empresa/TiposIva.h"
#include "data/maestros/Articulos.h"
#include "data/maestros/Clientes.h"
#include "data/ventas/Albaranes.h"
#include "data/ventas/Facturas.h"
#include "platform/ui/DialogosGuion.h"

#include <cstdio>

namespace torvex::bench {

inline void abreEmpresaVentas(const QString &carpeta)
{
    abreEmpresa(carpeta, {
                             {data::CreaBDTiposIva, data::AbreBDTiposIva},
                             {data::CreaBDClientes, data::AbreBDClientes},
                             {data::CreaBDArticulos, data::AbreBDArticulos},
                             {data::CreaBDFormasPago, data::AbreBDFormasPago},
                             {data::CreaBDContadores, data::AbreBDContadores},
                             {data::CreaBDFacturas, data::AbreBDFacturas},
                             {data::CreaBDAlbaranes, data::AbreBDAlbaranes},
                             {data::CreaBDCaducidades, data::AbreBDCaducidades},
                             {data::CreaBDComisiones, data::AbreBDComisiones},
                             {data::CreaBDStocks, data::AbreBDStocks},
                         });
}

// Notices are taken as read; an error is shown, since it stops the run.
struct Silencio : ui::DialogosGuion {
    int MsgBox(const QString &texto, int botones, const QString &) override
    {
        if (botones & ui::vbCritical)
            std::fprintf(stderr, "%s\n", qPrintable(texto));
        return ui::vbOK;
    }
};

} // namespace torvex::bench
