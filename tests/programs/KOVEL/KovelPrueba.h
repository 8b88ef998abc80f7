#pragma once

// A program folder where the main program has made company 00001 and the
// user ANA, and the technical-service program's bar open on them.
#include "support/TestEnv.h"

#include "data/CierraBases.h"
#include "data/companias/Empresas.h"
#include "platform/core/ProgramFolder.h"
#include "platform/core/Sesion.h"
#include "platform/report/ParametrosInforme.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/CommandBarBand.h"
#include "platform/ui/CommandBarTool.h"
#include "platform/ui/DialogosGuion.h"
#include "platform/ui/VentanasEnPantalla.h"
#include "programs/KOVEL/ArranqueKovel.h"
#include "programs/KOVEL/STMAIN.h"
#include "reports/dialogo/LISTA.h"
#include "session/busqueda/LISEM.h"
#include "resources/Recursos.h"
#include "session/usuarios/TempPension.h"

#include <QDir>

#include <gtest/gtest.h>

#include <memory>

namespace torvex::kovel::prueba {

inline void CreaEmpresa(const QString &codigo, const QString &nombre)
{
    data::CreaBDEmpresas();
    data::AbreBDEmpresas();
    data::RsEMP->AddNew();
    data::RsEMP->setValue("MENUMEMPRESA", codigo);
    data::RsEMP->setValue("MENOMBRE", nombre);
    data::RsEMP->Update();
    data::CierraBDEmpresas();
    QDir().mkpath(CarpetaPrograma() + QStringLiteral("/Empresa") + codigo);
}

inline void CreaUsuario(const QString &codigo)
{
    session::CreaBDTempPension();
    session::AbreBDTempPension();
    ASSERT_TRUE(session::GuardaUsuario(codigo, QStringLiteral("CLAVE"), QStringLiteral("Técnico"), false));
    session::CierraBDTempPension();
}

class KovelPrueba : public ::testing::Test
{
protected:
    void SetUp() override
    {
        report::parametrosInforme() = report::ParametrosInforme{};
        recursos::InstalaRecursos();
        CreaEmpresa(QStringLiteral("00001"), QStringLiteral("Talleres Norte"));
        CreaUsuario(QStringLiteral("ANA"));
        ConectaBusquedas();
        test::alTerminar([] {
            session::LISEM::FijaSinOrden({});
            reports::LISTA::FijaBusqueda({});
        });
        // Windows fitted as they show, as the program's start sets up.
        ajusteYaEstaba_ = ui::VentanasEnPantallaInstaladas();
        ui::InstalaVentanasEnPantalla();
        principal_ = std::make_unique<STMAIN>(QStringLiteral("00001"), QStringLiteral("ANA"));
        principal_->Carga();
    }

    void TearDown() override
    {
        principal_.reset();
        if (!ajusteYaEstaba_)
            ui::QuitaVentanasEnPantalla();
        data::CIERRABASES();
        report::parametrosInforme() = report::ParametrosInforme{};
    }

    ui::DialogosGuion guion_;
    std::unique_ptr<STMAIN> principal_;
    bool ajusteYaEstaba_ = false;
};

} // namespace torvex::kovel::prueba
