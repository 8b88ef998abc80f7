// A repair that finds a file in use says which program of this computer
// holds it and that it must be closed; when nothing tells, that another
// program of TorVex or of another workstation does.
#include "tools/reparacion/CompactacionEmpresas.h"
#include "tools/reparacion/ProgramasConFichero.h"
#include "tools/reparacion/REPARABASE.h"

#include "data/companias/Empresas.h"
#include "platform/ui/DialogosGuion.h"
#include "platform/ui/SideBar.h"
#include "platform/ui/grid/FlexGrid.h"
#include "session/inicio/FinPrograma.h"
#include "support/InstalacionDePrueba.h"

#include <QDir>

using namespace torvex;

TEST(FicheroEnUso, ElTextoNombraLosProgramasQueLoTienenAbierto)
{
    struct Caso {
        QStringList programas;
        const char *texto;
    };
    const Caso casos[] = {
        {{}, "Está en uso: lo tiene abierto otro programa de TorVex o de otro puesto. Ciérrelo y vuelva a empezar."},
        {{"TELDROVAN"}, "Está en uso: lo tiene abierto TELDROVAN en este equipo. Ciérrelo y vuelva a empezar."},
        {{"TORVEX", "KOVEL", "TELDROVAN"},
         "Está en uso: lo tienen abierto TORVEX, KOVEL y TELDROVAN en este equipo. Ciérrelos y vuelva a empezar."},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(tools::TextoFicheroEnUso(c.programas).toStdString(), c.texto);
}

// TORVEX running with the company open in another process: the repair run
// from the maintenance window keeps every file it holds and names it; once
// it has ended, the same run compacts them all.
TEST(FicheroEnUso, LaReparacionNombraElProgramaQueTieneLaEmpresaAbierta)
{
    test::InstalacionDePrueba instalacion;
    instalacion.AbreTorvex();
    const QString programa = QFileInfo(QStringLiteral(TORVEX_ABIERTO_DE_PRUEBA)).fileName();
    const QString articulos = QDir(instalacion.CarpetaEmpresa()).filePath(QStringLiteral("ARTICULOS.MDB"));
    EXPECT_EQ(tools::ProgramasConFichero(articulos), QStringList{programa});

    int terminado = 0;
    session::FijaTerminador([&](int) { ++terminado; });
    test::alTerminar([] { session::FijaTerminador({}); });
    data::AbreBDEmpresas();
    ui::DialogosGuion dialogos;
    dialogos.Responde(ui::vbOK).Responde(ui::vbOK);
    {
        tools::REPARABASE w;
        auto *reja = w.findChild<ui::FlexGrid *>(QStringLiteral("vsFlexGrid1"));
        ASSERT_NE(reja, nullptr);
        ASSERT_EQ(reja->Rows(), 2);
        ASSERT_EQ(reja->TextMatrix(1, 0), instalacion.empresa);
        reja->setCellChecked(ui::CellRange(1, 2), ui::FlexGrid::Checked);
        auto *barra = w.findChild<ui::SideBar *>(QStringLiteral("SSListBar1"));
        barra->ClickItem(barra->FindItem(QStringLiteral("EMPEZAR")));
        ASSERT_FALSE(w.Resultado().fallos.isEmpty());
        const QString enUso =
            QStringLiteral("Está en uso: lo tiene abierto %1 en este equipo. Ciérrelo y vuelva a empezar.").arg(programa);
        bool articulosNombrado = false;
        for (const tools::ResultadoCompactacion::Fallo &f : w.Resultado().fallos) {
            EXPECT_EQ(f.descripcion, enUso) << f.fichero.toStdString();
            articulosNombrado = articulosNombrado || f.fichero == articulos;
        }
        EXPECT_TRUE(articulosNombrado);
    }
    ASSERT_EQ(dialogos.Peticiones().size(), 2);
    EXPECT_TRUE(dialogos.Peticiones()[0].texto.contains(
        QDir::toNativeSeparators(articulos) + QStringLiteral(": Está en uso: lo tiene abierto ") + programa))
        << dialogos.Peticiones()[0].texto.toStdString();
    EXPECT_EQ(terminado, 1);

    instalacion.CierraTorvex();
    EXPECT_EQ(tools::ProgramasConFichero(articulos), QStringList{});
    const tools::ResultadoCompactacion r = tools::CompactaCarpeta(instalacion.CarpetaEmpresa());
    EXPECT_TRUE(r.fallos.isEmpty()) << (r.fallos.isEmpty() ? "" : r.fallos.front().descripcion.toStdString());
    EXPECT_TRUE(r.compactados.contains(articulos));
}
