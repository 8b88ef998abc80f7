#pragma once

#include "session/busqueda/LISEM.h"
#include "session/busqueda/RejaBusqueda.h"

#include <QApplication>
#include <QString>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

// Driving the lookup dialog, which every window shows modally.
namespace torvex::test {

// Acts on the lookup dialog once it is shown, modally, by what follows.
inline void enLaBusqueda(std::function<void(session::LISEM &)> accion)
{
    QTimer::singleShot(0, [accion] {
        auto *d = qobject_cast<session::LISEM *>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        accion(*d);
    });
}

// Picks the row whose `columna` holds the text; closes the dialog, failing
// the test, when no row does.
inline void eligeEnColumna(session::LISEM &d, int columna, const QString &texto)
{
    for (int f = 1; f < d.busi()->Rows(); ++f) {
        if (d.busi()->TextMatrix(f, columna) == texto) {
            d.busi()->setRow(f);
            d.SELECCIONA();
            return;
        }
    }
    d.close();
    ADD_FAILURE() << "no row " << texto.toStdString();
}

} // namespace torvex::test
