#pragma once

#include "session/busqueda/EmpresaFicticia.h"

#include "masters/marco/PeticionListado.h"
#include "masters/marco/VentanaMaestro.h"
#include "platform/devices/LanzadorGrabador.h"
#include "platform/ui/DialogosGuion.h"
#include "platform/ui/SideBar.h"
#include "platform/ui/SideBarItem.h"
#include "session/busqueda/LISEM.h"
#include "support/BusquedaDePrueba.h"
#include "session/busqueda/RejaBusqueda.h"
#include "support/Espera.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace torvex::test {

// A maintenance window on the small company, shown and active as the user
// has it, with a scripted prompter, a recording launcher and a report
// dialog that records what it is asked to print.
class PruebaMaestro : public ::testing::Test
{
protected:
    void SetUp() override
    {
        masters::FijaImpresorListados([this](const masters::PeticionListado &p, QWidget *) { listados << p; });
    }
    void TearDown() override
    {
        masters::FijaImpresorListados({});
        masters::VentanaMaestro::NombrePrograma.clear();
    }

    template <class V>
    std::unique_ptr<V> abre()
    {
        auto v = std::make_unique<V>();
        v->show();
        QApplication::setActiveWindow(v.get());
        EXPECT_TRUE(torvex::test::EsperaActiva(v.get()));
        return v;
    }

    // Types into a box as the user does, and leaves it with Tab.
    static void escribe(QLineEdit *caja, const QString &texto)
    {
        caja->setFocus();
        caja->selectAll();
        QTest::keyClicks(caja, texto);
        QTest::keyClick(caja, Qt::Key_Tab);
    }
    static void lateral(masters::VentanaMaestro &v, const char *clave)
    {
        v.BarraLateral()->ClickItem(v.BarraLateral()->FindItem(QString::fromLatin1(clave)));
    }
    static void alt(QWidget &v, Qt::Key tecla) { QTest::keyClick(&v, tecla, Qt::AltModifier); }

    static void enLaBusqueda(std::function<void(session::LISEM &)> accion) { test::enLaBusqueda(std::move(accion)); }
    // Picks the row whose column 1 is the text.
    static void eligeFila(session::LISEM &d, const QString &texto) { test::eligeEnColumna(d, 1, texto); }

    EmpresaFicticia empresa;
    ui::DialogosGuion dialogos;
    devices::LanzadorGrabador lanzador;
    QList<masters::PeticionListado> listados;
};

} // namespace torvex::test
