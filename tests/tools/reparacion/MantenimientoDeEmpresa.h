#pragma once

// Utilidades → Mantenimiento de Bases de Datos as a user runs it: the window
// on the companies of the program folder, the first one ticked, Empezar.
#include "tools/reparacion/REPARABASE.h"

#include "data/companias/Empresas.h"
#include "platform/ui/SideBar.h"
#include "platform/ui/grid/FlexGrid.h"

#include <gtest/gtest.h>

namespace torvex::test {

inline void ReparaLaEmpresa(const QString &empresa)
{
    data::AbreBDEmpresas();
    tools::REPARABASE w;
    auto *reja = w.findChild<ui::FlexGrid *>(QStringLiteral("vsFlexGrid1"));
    ASSERT_NE(reja, nullptr);
    ASSERT_EQ(reja->TextMatrix(1, 0), empresa);
    reja->setCellChecked(ui::CellRange(1, 2), ui::FlexGrid::Checked);
    auto *barra = w.findChild<ui::SideBar *>(QStringLiteral("SSListBar1"));
    barra->ClickItem(barra->FindItem(QStringLiteral("EMPEZAR")));
}

} // namespace torvex::test
