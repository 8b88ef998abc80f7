#pragma once

#include "session/busqueda/EmpresaFicticia.h"

#include "data/Filas.h"
#include "data/companias/Proveedores.h"
#include "data/empresa/Contadores.h"
#include "data/empresa/TiposIva.h"
#include "finance/expenses/RejillaGastos.h"
#include "platform/ui/grid/FlexGrid.h"

#include <gtest/gtest.h>

namespace torvex::test {

inline void FijaContador(const char *serie, const char *campo, double valor)
{
    ASSERT_TRUE(data::BuscaFila(data::RsContadorTabla, "IdContadorIndice", {serie}));
    data::RsContadorTabla->Edit();
    data::RsContadorTabla->setValue(campo, valor);
    data::RsContadorTabla->Update();
}

// What the expense tests share: VAT 21 with a surcharge of 5.2 (code 1) and
// 10 with 1.4 (code 2), withholding 15 (code 11); the last expense invoice
// 41 of "GS" and the last entry 99; the supplier 0000000012.
inline void DatosGastos()
{
    for (const auto &[codigo, iva, recargo] : {std::tuple{"1", 21.0, 5.2}, {"2", 10.0, 1.4}, {"11", 15.0, 0.0}})
        Anade(data::RsIVATAB, {{"CodiIVA", codigo}, {"DescIVA", "Tipo"}, {"TipoIVA", iva}, {"RecaIVA", recargo}});
    FijaContador("GS", "EmpNumFacturaCompras", 41);
    FijaContador("00", "proximoapunte", 99);
    Anade(data::RsProveedoresTabla, {{"ProvCodigo", "0000000012"}, {"ProvNombre", "Eléctrica del Turia"},
                                     {"ProvCuentaPGC", 4100000012.0}, {"ProvCif", "B46000000"}});
}

// Types into a cell of the entry row as the user does.
inline void teclea(finance::RejillaGastos &w, int col, const QString &texto)
{
    ui::FlexGrid *g = w.grid1();
    g->setFocus();
    g->Select(1, col);
    ASSERT_EQ(g->Col(), col);
    ASSERT_TRUE(g->EditCell());
    g->setEditText(texto);
    ASSERT_TRUE(g->commitEdit());
}

inline QString celda(finance::RejillaGastos &w, int fila, int col)
{
    return w.grid1()->TextMatrix(fila, col);
}

// A click on the entry row's save cell.
inline void graba(finance::RejillaGastos &w)
{
    w.grid1()->Select(1, finance::EntradaGastos::ColGrabar);
    w.Graba();
}

} // namespace torvex::test
