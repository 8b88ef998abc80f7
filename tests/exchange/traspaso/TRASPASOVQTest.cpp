/*
 * Runs the import window against throwaway databases, by key presses, option buttons and direct
 * calls to its handlers, and checks what reaches the customer table, the messages and the
 * registry. A run picks a source, gives its folder, ticks a company, ticks what to bring over and
 * then starts with EMPEZAR. The chosen folder and company are static members of the window class,
 * and the databases are global too, so the fixture prepares them before a test and closes the
 * databases after it. Message answers are queued before the step that asks for them.
 */
#include "tests/exchange/importacion/OrigenesDePrueba.h"

#include "exchange/traspaso/TRASPASOVQ.h"
#include "platform/core/ProgramFolder.h"
#include "platform/devices/LanzadorGrabador.h"
#include "platform/registry/Registro.h"
#include "platform/ui/DialogosGuion.h"
#include "platform/ui/SideBar.h"
#include "platform/ui/grid/FlexGrid.h"
#include "programs/TORVEX/ArranqueTorvex.h"
#include "session/mando/CatalogoVentanas.h"
#include "session/mando/DespachoPrincipal.h"
#include "session/mando/TablaMando.h"
#include "support/ConexionesDePrueba.h"
#include "tests/support/TestEnv.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace torvex;
using namespace torvex::exchange;

namespace {

// Counts through a new snapshot, so rows added by an import are seen. The fixture loads 250
// customers: 250 afterwards means nothing came in, 251 means one did.
qint64 filasClientes()
{
    dao::RecordsetRef rs = data::BaseClientes->OpenRecordset("SELECT COUNT(*) FROM ClientesTabla", dao::RecordsetType::Snapshot);
    const qint64 n = rs->value(0).toLongLong();
    rs->Close();
    return n;
}

class TRASPASOVQTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        prueba::EmpresaConClientes(test::freshDir(QStringLiteral("emp")), 250);
        prueba::SinOrigenElegido();
        // The companies are written as 00002 and then 00001, while the first test expects 00001 on
        // top: the grid orders them by number, not as stored.
        prueba::Escribe(vq.empresa("VQ-EMPR.MDB"), prueba::EsquemaEmpresasVQ(), "EMP",
                        {{{"NUMEMP", "00002"}, {"RAZSOC", "Segunda"}}, {{"NUMEMP", "00001"}, {"RAZSOC", "Primera"}}});
        // Company 00002 holds one customer and one supplier, which is where the two additions
        // expected after a full run come from.
        prueba::Escribe(vq.empresa("VQ-00002.MDB"), prueba::EsquemaEmpresaVQ(), "CLIENTE",
                        {{{"NIF", "A11111111"}, {"NOMB", "Nuevo"}, {"TEF", "961234567"}}});
        prueba::Escribe(vq.empresa("VQ-00002.MDB"), prueba::EsquemaEmpresaVQ(), "PROVEED",
                        {{{"PNIF", "P1"}, {"PNOM", "Proveedor"}}});
    }
    void TearDown() override { data::CIERRABASES(); }

    // Ticks a company as a user does: the cell, then the space bar.
    static void marca(ui::FlexGrid *g, int fila, int columna)
    {
        // The key acts on the current cell, so row and column have to be set before it is sent.
        g->setRow(fila);
        g->setCol(columna);
        QTest::keyClick(g, Qt::Key_Space);
    }

    // Being a member, it is built before SetUp runs, and SetUp already writes into its folder.
    prueba::CarpetasVQ vq{test::freshDir(QStringLiteral("origen"))};
    ui::DialogosGuion dialogos;
    devices::LanzadorGrabador lanzador;
};

TEST_F(TRASPASOVQTest, DesdeSuClaveSeEligeYSeTraspasa)
{
    session::DespachoPrincipal despacho(nullptr, nullptr, nullptr, false);
    QStringList todas;
    for (const session::EntradaMando &e : session::TablaMando())
        todas << e.clave;
    despacho.FijaPermitidas(todas);
    // Being permitted is not enough: the key becomes available once ConectaVentanas has tied it to
    // a window.
    EXPECT_FALSE(despacho.Disponible(QStringLiteral("M9025")));
    test::DesconectaAlTerminar();
    programa::ConectaVentanas();
    ASSERT_TRUE(despacho.Disponible(QStringLiteral("M9025")));

    bool modal = false;
    QStringList pestanas, empresas;
    InformeTraspaso informe;
    // The steps are queued first because Ejecuta opens the window and they have to run from the
    // event loop before it returns. They fill the locals by reference, and these are checked
    // afterwards. An ASSERT in here leaves the lambda alone, not the test.
    QTimer::singleShot(0, [&] {
        auto *v = qobject_cast<TRASPASOVQ *>(session::CatalogoVentanas::instancia().Abierta("TRASPASOVQ"));
        ASSERT_NE(v, nullptr);
        modal = v->isModal();
        for (int i = 0; i < v->SSTab1()->count(); ++i)
            pestanas << v->SSTab1()->tabText(i);
        EXPECT_TRUE(v->Option1(0)->isChecked());
        // The trailing blanks must be dropped, otherwise the stored folder would not equal the
        // real one.
        v->Dir1_Change(vq.datos + "  ");
        EXPECT_EQ(TRASPASOVQ::CarpetaOrigen, vq.datos);
        v->SSTab1()->setCurrentIndex(2);
        ui::FlexGrid *g = v->Rejilla(1);
        // Row 0 holds the headings, so the companies are in rows 1 and 2.
        for (int f = 1; f <= 2; ++f)
            empresas << g->TextMatrix(f, 0) + " " + g->TextMatrix(f, 1);
        // One company at a time; the name cells do not take typing.
        marca(g, 1, 2);
        marca(g, 2, 2);
        EXPECT_EQ(g->CellChecked(1, 2), ui::FlexGrid::Unchecked);
        EXPECT_EQ(g->CellChecked(2, 2), ui::FlexGrid::Checked);
        EXPECT_FALSE(g->isCellEditable(2, 1));
        EXPECT_TRUE(v->grab().save(QDir(test::artifactDir()).filePath("TRASPASOVQ.png")));
        v->SSTab1()->setCurrentIndex(3);
        v->Check(1)->setChecked(true);
        v->Check(2)->setChecked(true);
        dialogos.Responde(ui::vbOK);
        auto *lateral = v->findChild<ui::SideBar *>("SSListBar1");
        lateral->ClickItem(lateral->FindItem("EMPEZAR"));
        // Copied while the window is at hand: by the time Ejecuta returns it is no longer in the
        // catalogue.
        informe = v->Informe();
        EXPECT_EQ(v->findChild<QLabel *>("Label3")->text(), "1 clientes");
        EXPECT_EQ(v->findChild<QLabel *>("Label4")->text(), "1 proveedores");
    });
    despacho.Ejecuta(QStringLiteral("M9025"));
    EXPECT_FALSE(modal) << "opened from the menu, it leaves the main window and the others usable";
    EXPECT_EQ(pestanas, QStringList({"Aplicación", "Ruta", "Empresa", "Datos"}));
    EXPECT_EQ(empresas, QStringList({"00001 Primera", "00002 Segunda"}));
    EXPECT_EQ(TRASPASOVQ::EmpresaOrigen, "00002");
    EXPECT_EQ(informe.anadidos, 2);
    ASSERT_EQ(dialogos.Peticiones().size(), 1);
    EXPECT_EQ(dialogos.Ultima().titulo, "Torvex.- Importación de Datos");
    EXPECT_TRUE(dialogos.Ultima().texto.startsWith("Altas: 2."));
    EXPECT_EQ(session::CatalogoVentanas::instancia().Abierta("TRASPASOVQ"), nullptr) << "closed after the run";
}

TEST_F(TRASPASOVQTest, SinCarpetaOEmpresaAvisaYSeQuedaParaElegir)
{
    TRASPASOVQ v;
    v.show();
    // Something to import is ticked, so what is left to complain about is the folder and the
    // company.
    v.Check(1)->setChecked(true);
    dialogos.Responde(ui::vbOK);
    v.Comando("EMPEZAR");
    ASSERT_EQ(dialogos.Peticiones().size(), 1);
    EXPECT_EQ(dialogos.Ultima().texto,
              "Debe de seleccionar una ruta correcta y una empresa para poder realizar la importación");
    EXPECT_EQ(dialogos.Ultima().titulo, "Torvex.- Importación de Datos");
    EXPECT_TRUE(v.isVisible());
    EXPECT_TRUE(v.SSTab1()->isVisible());
    EXPECT_EQ(filasClientes(), 250) << "nothing imported";
}

TEST_F(TRASPASOVQTest, ElProgramaExternoTerminaElPrincipalSoloSiArranca)
{
    int fines = 0;
    // Replaces the hook that ends the main program with a counter, so the test can see when it
    // would have ended.
    TRASPASOVQ::FinPrograma = [&] { ++fines; };
    RaizRegistro = 0;
    CREACLAVES();
    const QString clave = QStringLiteral("Software\\Kestrelon\\Torvex\\Dialogo");
    ESCRIBEREGISTRO(clave, "activa", "00001", 1);
    // The failed launch goes first: it must leave the count at 0 and the registry value in place
    // for the second pass, which then takes the count to 1 and clears the value.
    for (bool arranca : {false, true}) {
        lanzador.FijaResultado("DIDIZAROVE", arranca ? devices::ResultadoLanzamiento{}
                                                     : devices::ResultadoLanzamiento{
                                                           devices::ResultadoLanzamiento::Estado::NoEncontrado, {}});
        TRASPASOVQ v;
        v.show();
        v.Option1(3)->setChecked(true);
        // Its companies are listed from the "dbf" folder, the name in the second column.
        const QString carpeta = test::freshDir("factuplus");
        QDir().mkpath(carpeta + "/dbf");
        prueba::EscribeDbf(carpeta + "/dbf/Empresa.dbf", 7, {{"00007", "Factuplus SL"}});
        v.Dir1_Change(carpeta);
        v.SSTab1()->setCurrentIndex(2);
        EXPECT_TRUE(v.Rejilla(5)->isVisible());
        // Text fields in a dbf are padded with blanks to their width, hence the trim.
        EXPECT_EQ(v.Rejilla(5)->TextMatrix(1, 1).trimmed(), "Factuplus SL");
        EXPECT_TRUE(v.Rejilla(5)->ColHidden(0));
        if (!arranca)
            dialogos.Responde(ui::vbOK);
        v.Comando("EMPEZAR");
        ASSERT_FALSE(lanzador.Llamadas().isEmpty());
        EXPECT_EQ(lanzador.Llamadas().last().objetivo, "DIDIZAROVE");
        EXPECT_TRUE(lanzador.Llamadas().last().argumentos.isEmpty());
        EXPECT_EQ(fines, arranca ? 1 : 0);
        EXPECT_EQ(v.isVisible(), !arranca);
        RaizRegistro = 0;
        EXPECT_EQ(LEEREGISTRO(clave, "activa"), arranca ? "" : "00001");
    }
    // One message over both passes: the launch that works says nothing.
    EXPECT_EQ(dialogos.Peticiones().size(), 1);
    EXPECT_TRUE(dialogos.Ultima().texto.startsWith("No se ha podido iniciar el programa de importación DIDIZAROVE"));
}


TEST_F(TRASPASOVQTest, LaSegundaFuenteTomaLosClientesDeLaEmpresaMarcada)
{
    const QString carpeta = test::freshDir("pelmora");
    QDir().mkpath(carpeta + "/EMP2");
    // Each row gives the name and then the company's folder. Ticking Segunda therefore leads to
    // EMP2, the one folder with a customer file.
    prueba::EscribeDbf(carpeta + "/Empresa.dbf", 7, {{"Primera", "EMP1"}, {"Segunda", "EMP2"}});
    // One entry for each of the 62 fields, filled by position: 0 is the code, 1 the name and 7 the
    // tax number by which the result is looked up.
    QStringList cliente(62);
    cliente[0] = "5";
    cliente[1] = "De la segunda";
    cliente[7] = "PM1";
    prueba::EscribeDbf(carpeta + "/EMP2/Clientes.dbf", 62, {cliente});

    TRASPASOVQ v;
    v.show();
    v.Option1(1)->setChecked(true);
    v.Dir1_Change(carpeta);
    v.SSTab1()->setCurrentIndex(2);
    ui::FlexGrid *g = v.Rejilla(2);
    EXPECT_TRUE(g->isVisible());
    EXPECT_FALSE(v.Rejilla(1)->isVisible());
    EXPECT_EQ(g->TextMatrix(0, 0), "Empresa");
    EXPECT_EQ(g->TextMatrix(2, 0).trimmed(), "Segunda");
    EXPECT_TRUE(g->ColHidden(1));
    // The tick column is 6 in this source's grid, against 2 in the first one's.
    marca(g, 2, 6);
    v.SSTab1()->setCurrentIndex(3);
    // The working directory belongs to the whole process, so reading the source must not leave it
    // changed.
    EXPECT_EQ(QDir::currentPath(), QDir(CarpetaPrograma()).absolutePath());
    EXPECT_EQ(v.Rejilla(3)->Rows(), 2);
    v.Check(1)->setChecked(true);
    dialogos.Responde(ui::vbOK);
    v.Comando("EMPEZAR");
    EXPECT_FALSE(v.isVisible());
    EXPECT_EQ(v.Informe().anadidos, 1);
    dao::RecordsetRef rs = data::BaseClientes->OpenRecordset(
        "SELECT CliCodigo, CliNombre FROM ClientesTabla WHERE CliCif = 'PM1'", dao::RecordsetType::Snapshot);
    ASSERT_FALSE(rs->eof());
    // Code 5 is taken, so the newcomer gets the number after the 250 loaded, 251, padded to ten
    // digits.
    EXPECT_EQ(rs->value(0).toString(), "0000000251") << "5 is the company's own customer";
    EXPECT_EQ(rs->value(1).toString(), "De la segunda");
    rs->Close();
    EXPECT_EQ(filasClientes(), 251);
}

} // namespace
