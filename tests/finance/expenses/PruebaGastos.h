#pragma once

#include "finance/expenses/RejillaGastos.h"
#include "platform/ui/grid/FlexGrid.h"

#include <gtest/gtest.h>

namespace torvex::test {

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
