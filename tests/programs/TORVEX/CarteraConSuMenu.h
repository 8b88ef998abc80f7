#pragma once

// The portfolio window as the office has it: open and active, its pop-up
// menu the main window's as TORVEX builds it.
#include "data/empresa/BarraPrincipal.h"
#include "finance/cartera/cartera.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/grid/FlexGrid.h"
#include "session/mando/MenuPrincipal.h"
#include "session/mando/MenusEmergentes.h"
#include "support/Espera.h"

#include <QApplication>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace torvex::test {

// `haz` gets the window and the row of the invoice's receipt (the one
// numbered `recibo`, when given); the main bar is given back as it was.
inline void EnLaCarteraConSuMenu(double factura, const QString &recibo,
                                 const std::function<void(finance::cartera &, int)> &haz)
{
    ui::CommandBar *antes = data::BarraPrincipal();
    QWidget principal;
    auto *barra = new ui::CommandBar(&principal, QStringLiteral("menus"));
    session::MenuPrincipal::Construye(barra);
    data::FijaBarraPrincipal(barra);
    QObject::connect(barra, &ui::CommandBar::ToolClick,
                     [barra](const QString &clave) { session::MenusEmergentes(barra).Elige(clave); });
    {
        auto v = std::make_unique<finance::cartera>();
        v->show();
        QApplication::setActiveWindow(v.get());
        EXPECT_TRUE(EsperaActiva(v.get()));
        v->resize(1150, 720);
        ui::FlexGrid &a = *v->APEGAR();
        const auto suya = [&](int f) {
            return v->TipoDeFila(f) == finance::cartera::Fila::Recibo && a.ValueMatrix(f, 2) == factura &&
                   (recibo.isEmpty() || a.TextMatrix(f, 0).trimmed() == recibo.trimmed());
        };
        int f = 2;
        while (f < a.Rows() && !suya(f))
            ++f;
        EXPECT_LT(f, a.Rows());
        if (f < a.Rows())
            haz(*v, f);
    }
    data::FijaBarraPrincipal(antes);
}

} // namespace torvex::test
