/*
 * Prepares, before each test, the databases and session values a till needs, and closes them
 * afterwards. SetUp goes from the company and device databases to the active company, then to the
 * databases opened under its session, and last to the terminal state that names till 0001.
 * ImpresoraEnFichero is an optional further step for a test body: it writes to device tables SetUp
 * has opened, so it can't run earlier.
 */
#pragma once

#include "data/CierraBases.h"
#include "data/Filas.h"
#include "data/companias/Empresas.h"
#include "data/maestros/Representantes.h"
#include "data/sesion/Cajas.h"
#include "data/sesion/Dispositivos.h"
#include "platform/core/ProgramFolder.h"
#include "platform/core/Sesion.h"
#include "platform/devices/PuertoImpresora.h"
#include "platform/registry/RegistryKey.h"
#include "platform/registry/RegistryValue.h"
#include "platform/ui/DialogosGuion.h"
#include "pos/terminal/BasesTerminal.h"
#include "pos/terminal/DispositivosTerminal.h"
#include "pos/terminal/EstadoTerminal.h"
#include "support/TestEnv.h"

#include <QDir>

#include <gtest/gtest.h>

namespace torvex::test {

// The shared databases with company 00001 and till "0001" (its default
// customer and device group set), the terminal's own databases open on
// 2026, as the start window and the sales screen leave them.
class TerminalPrueba : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The terminal state is reached through a function and outlives the fixture object. It's
        // reset here for a clean start, and the closure below resets it again so that nothing set
        // by this test stays behind.
        pos::terminal() = pos::EstadoTerminal{};
        alTerminar([] { pos::terminal() = pos::EstadoTerminal{}; });
        data::CreaBDEmpresas();
        data::AbreBDEmpresas();
        data::GrabaFila(data::RsEMP, [] {
            data::RsEMP->AddNew();
            data::RsEMP->setValue("MENUMEMPRESA", QStringLiteral("00001"));
            data::RsEMP->setValue("MENOMBRE", QStringLiteral("Ferretería Lozano"));
        });
        data::CreaBDCajas();
        data::AbreBDCajas();
        data::CreaBDDispositivos();
        data::AbreBDDispositivos();
        // Needs the company row written above. A fatal failure here leaves SetUp at once, and
        // gtest then skips the test body but still runs TearDown.
        ASSERT_TRUE(FijaEmpresaActiva(QStringLiteral("00001")));
        ASSERT_TRUE(QDir().mkpath(sesion().CarpetaEmpresa));
        sesion().EjercicioActivo = QStringLiteral("2026");
        sesion().UsuarioActivo = QStringLiteral("0001");
        data::CreaBDRepresentantes();
        data::AbreBDRepresentantes();
        pos::terminal().CajaActiva = QStringLiteral("0001");
        pos::terminal().VendedorActivo = QStringLiteral("0001");
        pos::AbreBasesTerminal();
        pos::CalculaFormatosDecimales();
        pos::terminal().CanalCaja = pos::LeeCanalCaja(QStringLiteral("0001"));
    }
    void TearDown() override { data::CIERRABASES(); }

    // The till's device group gets a ticket printer of 42 columns, paper cut
    // "i", whose port LPT1 writes to a file of the test; its path.
    static QString ImpresoraEnFichero()
    {
        const QString ruta = workDir() + QStringLiteral("/LPT1.txt");
        // The names must agree along the whole chain: group 0001 names printer 0001, its row names
        // port LPT1, and this registry value maps LPT1 to the file.
        RegistryKey::create(Hive::LocalMachine, devices::PuertoImpresora::ClavePuertos)
            .setValue(QStringLiteral("LPT1"), RegistryValue::fromText(ruta));
        data::GrabaFila(data::RsImpresorasTabla, [] {
            data::RsImpresorasTabla->AddNew();
            data::RsImpresorasTabla->setValue("DispImpCodigo", QStringLiteral("0001"));
            data::RsImpresorasTabla->setValue("dispimpTipoPuerto", QStringLiteral("Paralelo"));
            data::RsImpresorasTabla->setValue("DispImpPuerto", QStringLiteral("LPT1"));
            data::RsImpresorasTabla->setValue("DispImpNumeroColumnas", QStringLiteral("42"));
            data::RsImpresorasTabla->setValue("DispImpCortePapel", QStringLiteral("i"));
        });
        data::EditaOAnadeFila(data::RsGruposTabla, QStringLiteral("DispGrpIndice"), {QStringLiteral("0001")},
                              [] { data::RsGruposTabla->setValue("DispGrpImpresora", QStringLiteral("0001")); });
        // Comes last, once the port, printer and group are stored under the codes it's to find.
        pos::DispositivosTerminal::actual().Configura(QStringLiteral("0001"));
        alTerminar([] { pos::DispositivosTerminal::actual().Cierra(); });
        return ruta;
    }

    // As a member it's built before SetUp and destroyed after TearDown, so it's there for both.
    ui::DialogosGuion dialogos;
};

} // namespace torvex::test
