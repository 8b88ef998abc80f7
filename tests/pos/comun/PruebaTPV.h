#pragma once

#include "session/busqueda/EmpresaFicticia.h"

#include "data/companias/Empresas.h"
#include "platform/devices/LanzadorGrabador.h"
#include "platform/report/DialogoInforme.h"
#include "platform/report/ParametrosInforme.h"
#include "platform/ui/DialogosGuion.h"
#include "platform/ui/SideBar.h"
#include "platform/ui/grid/FlexGrid.h"
#include "session/busqueda/LISEM.h"
#include "support/BusquedaDePrueba.h"
#include "session/busqueda/RejaBusqueda.h"
#include "session/mando/TerminalesAbiertos.h"
#include "support/TestEnv.h"
#include "support/Espera.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace torvex::test {

// A point-of-sale window on the small company, shown and active as the user
// has it, with a scripted prompter, a recording launcher and a report
// dialog that records the parameters it is shown with.
class PruebaTPV : public ::testing::Test
{
protected:
    void SetUp() override
    {
        report::FijaDialogoInforme([this](QWidget *) { informes << report::parametrosInforme(); });
        alTerminar([] { report::FijaDialogoInforme({}); });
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

    // Types into a box as the user does and leaves it with the key given.
    static void escribe(QLineEdit *caja, const QString &texto, Qt::Key salida = Qt::Key_Tab)
    {
        caja->setFocus();
        caja->selectAll();
        QTest::keyClicks(caja, texto);
        QTest::keyClick(caja, salida);
        QApplication::processEvents(); // the Tab the window posts itself
    }
    static void lateral(ui::SideBar *barra, const char *clave)
    {
        barra->ClickItem(barra->FindItem(QString::fromLatin1(clave)));
    }

    static void enLaBusqueda(std::function<void(session::LISEM &)> accion) { test::enLaBusqueda(std::move(accion)); }
    // Picks the row whose column 0 is the code.
    static void eligeCodigo(session::LISEM &d, const QString &codigo) { test::eligeEnColumna(d, 0, codigo); }

    // A terminal running somewhere, and the company's answer to changes
    // while one runs.
    static void terminalAbierto(const char *opcion)
    {
        ASSERT_TRUE(QDir().mkpath(session::TerminalesAbiertos::Carpeta()));
        QFile marca(session::TerminalesAbiertos::Carpeta() + "/otro-equipo-4242");
        ASSERT_TRUE(marca.open(QIODevice::WriteOnly));
        marca.close();
        dao::RecordsetRef &rs = data::RsEMP;
        rs->setIndex("INDMENUM");
        rs->Seek("=", {QStringLiteral("00001")});
        if (rs->noMatch()) {
            rs->AddNew();
            rs->setValue("MENUMEMPRESA", QStringLiteral("00001"));
        } else {
            rs->Edit();
        }
        rs->setValue("PermitirCambiosTerminal", QString::fromLatin1(opcion));
        rs->Update();
    }

    // Ten-digit accounts from the company's creation on.
    struct CuentasDeDiez {
        CuentasDeDiez() { sesion().DigitosCuenta = 10; }
    } cuentas;
    EmpresaFicticia empresa;
    ui::DialogosGuion dialogos;
    devices::LanzadorGrabador lanzador;
    QList<report::ParametrosInforme> informes;
};

} // namespace torvex::test
