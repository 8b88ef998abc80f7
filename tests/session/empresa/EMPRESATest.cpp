#include "data/CierraBases.h"
#include "data/companias/AperturaEmpresa.h"
#include "data/companias/CreacionEmpresa.h"
#include "data/companias/Empresas.h"
#include "data/companias/Imagenes.h"
#include "data/companias/SesionEmpresa.h"
#include "data/empresa/TiposIva.h"
#include "data/maestros/Almacenes.h"
#include "platform/core/PathParts.h"
#include "platform/core/ProgramFolder.h"
#include "platform/core/Sesion.h"
#include "platform/ui/DialogosGuion.h"
#include "platform/ui/Formats.h"
#include "platform/ui/MarcoMantenimiento.h"
#include "platform/ui/grid/FlexGrid.h"
#include "session/empresa/EMPRESA.h"
#include "session/empresa/estatus.h"
#include "session/inicio/EstadoSesion.h"
#include "session/inicio/OperacionesPrincipal.h"
#include "session/inicio/VersionPrograma.h"
#include "session/usuarios/TempPension.h"
#include "tests/support/TestEnv.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTimer>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace torvex;
using namespace torvex::data;
using session::EMPRESA;

namespace {

const QString Titulo = QStringLiteral("TorVex.- Gestión Empresarial");
const QString AvisoCodigo = QStringLiteral("Deberá introducir un código numérico de empresa");

class EMPRESATest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CIERRABASES();
        QFile::remove(RutaBDEmpresas());
        sesion().EmpresaActiva.clear();
        sesion().CarpetaEmpresa.clear();
        sesion().EjercicioActivo = "2026";
        sesion().UsuarioActivo = "ADMIN";
        sesion().DigitosCuenta = 10;
        LEEERDIRECTORIO();
        qputenv("ODBCINI", (test::freshDir("odbc") + "/odbc.ini").toLocal8Bit());
        w.show();
    }
    void TearDown() override { CIERRABASES(); }

    void carga(const QString &codigo)
    {
        w.Caja("Text14")->setText(codigo);
        w.CARGAEMPRESA();
    }
    // Creates a company through the window: its progress window runs by itself.
    void crea(const QString &codigo)
    {
        guion.Responde(ui::vbOK);
        carga(codigo);
    }
    QString fila(int f) const { return w.fa()->TextMatrix(f, 2); }
    static QStringList carpetasEmpresa()
    {
        return QDir(CarpetaPrograma()).entryList({"Empresa*"}, QDir::Dirs);
    }
    static bool enEMP(const QString &codigo)
    {
        RsEMP->setIndex("INDMENUM");
        RsEMP->Seek("=", {codigo});
        return !RsEMP->noMatch();
    }

    ui::DialogosGuion guion;
    EMPRESA w;
};

TEST_F(EMPRESATest, CreatesReadsChangesStoresAndDeletesACompany)
{
    crea("42");
    EXPECT_EQ(w.Caja("Text14")->text(), "00042");
    EXPECT_EQ(sesion().EmpresaActiva, "00042");
    EXPECT_EQ(sesion().CarpetaEmpresa, *CarpetaDeEmpresa("00042"));
    ASSERT_FALSE(guion.Peticiones().isEmpty());
    EXPECT_EQ(guion.Ultima().texto, "Las bases de datos para la empresa número 00042 han sido creadas correctamente. "
                                    "Por favor, introduzca ahora los datos de la empresa.");
    EXPECT_EQ(guion.Ultima().titulo, "Creación de Empresas");
    EXPECT_EQ(guion.Ultima().icono, ui::vbInformation);
    EXPECT_TRUE(QFile::exists(sesion().CarpetaEmpresa + "ALMACENES.MDB"));
    EXPECT_TRUE(w.SSTab1()->isEnabled());
    EXPECT_EQ(fila(61), "84");
    EXPECT_EQ(fila(65), "Com2");
    EXPECT_TRUE(fila(60).isEmpty());

    w.Caja("Text2")->setText("Ferretería Ñandú");
    w.fa()->setTextMatrix(10, 2, "PTS Pesetas");
    w.fa()->setTextMatrix(53, 2, "Sí");
    w.Comando("GRABAR");
    EXPECT_TRUE(enEMP("00042"));
    EXPECT_TRUE(w.Caja("Text14")->text().isEmpty()) << "stored and cleared";
    EXPECT_TRUE(fila(61).isEmpty()) << "no defaults after storing";

    carga("42");
    EXPECT_EQ(sesion().EmpresaActiva, "00042");
    EXPECT_EQ(w.Caja("Text2")->text(), "Ferretería Ñandú");
    EXPECT_EQ(fila(10), "PTS Pesetas");
    EXPECT_EQ(fila(23), "0001 Almacén principal");
    EXPECT_EQ(fila(1), "0001 Contado");
    // The letterhead of the open company follows its record.
    RsLOGOTIPO->setIndex("LOGOTIPOINDICE");
    RsLOGOTIPO->Seek("=", {"1"});
    ASSERT_FALSE(RsLOGOTIPO->noMatch());
    EXPECT_EQ(RsLOGOTIPO->value("MENOMBRE").toString(), "Ferretería Ñandú");
    EXPECT_EQ(fila(53), "Sí");
    EXPECT_EQ(sesion().DigitosCuenta, 10);

    w.Caja("Text2")->setText("Cambiada");
    w.Comando("GRABAR");
    carga("00042");
    EXPECT_EQ(w.Caja("Text2")->text(), "Cambiada");

    // An over-long value is refused with the engine's message; nothing is
    // stored and the window keeps what the user typed.
    guion.Limpia();
    w.fa()->setTextMatrix(62, 2, "1234567890");
    w.Caja("Text2")->setText("No se guarda");
    w.Comando("GRABAR");
    ASSERT_EQ(guion.Peticiones().size(), 1);
    EXPECT_EQ(guion.Ultima().titulo, Titulo);
    EXPECT_EQ(w.Caja("Text2")->text(), "No se guarda");
    RsEMP->Seek("=", {"00042"});
    EXPECT_EQ(RsEMP->value("MENOMBRE").toString(), "Cambiada");

    // Delete: the question first; No changes nothing.
    guion.Limpia();
    guion.Responde(ui::vbNo);
    w.Comando("BORRAR");
    EXPECT_EQ(guion.Ultima().texto, "Está a punto de eliminar una Empresa. ¿Seguro que desea eliminarla?");
    EXPECT_EQ(guion.Ultima().botones, ui::vbYesNo);
    EXPECT_EQ(guion.Ultima().titulo, Titulo);
    EXPECT_TRUE(QDir(*CarpetaDeEmpresa("00042")).exists());

    guion.Responde(ui::vbYes);
    w.Comando("BORRAR");
    EXPECT_FALSE(QDir(*CarpetaDeEmpresa("00042")).exists());
    EXPECT_FALSE(enEMP("00042"));
    EXPECT_TRUE(sesion().EmpresaActiva.isEmpty()) << "no company left to stay on";
    EXPECT_EQ(fila(61), "84") << "left ready for a new company";
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join('\n').toStdString();
}

TEST_F(EMPRESATest, DeletingTheOpenCompanyLeavesTheSessionOnAnother)
{
    crea("1");
    w.Caja("Text2")->setText("Uno");
    w.Comando("GRABAR");
    crea("2");
    w.Caja("Text2")->setText("Dos");
    w.Comando("GRABAR");
    EXPECT_EQ(sesion().EmpresaActiva, "00002");
    EXPECT_TRUE(QDir::cleanPath(BaseAlmacenes->name()).contains("Empresa00002")) << "the new company's files are open";

    // Loading another known company switches the session to it.
    carga("1");
    EXPECT_EQ(sesion().EmpresaActiva, "00001");
    EXPECT_EQ(w.Caja("Text2")->text(), "Uno");

    guion.Responde(ui::vbYes);
    w.Comando("BORRAR");
    EXPECT_FALSE(QDir(*CarpetaDeEmpresa("00001")).exists());
    EXPECT_TRUE(QDir(*CarpetaDeEmpresa("00002")).exists());
    EXPECT_EQ(sesion().EmpresaActiva, "00002");
    EXPECT_EQ(sesion().CarpetaEmpresa, *CarpetaDeEmpresa("00002"));
}

TEST_F(EMPRESATest, TheProgressWindowShowsEveryStepAndCloses)
{
    ASSERT_TRUE(CreacionEmpresa::PreparaCarpeta("00077"));
    sesionEmpresa().CodigoElegido = "00077";
    session::estatus progreso;
    EXPECT_EQ(progreso.SSPanel1()->text(), "Creando la empresa 00077");
    EXPECT_EQ(progreso.Label1()->text(), "Preparando la creación de la empresa 00077");
    EXPECT_EQ(progreso.relo()->interval(), 1000);
    progreso.exec(); // it runs by itself after a second and closes
    ASSERT_EQ(progreso.Captions().size(), 40);
    EXPECT_EQ(progreso.Captions()[10], "Creando Contadores");
    EXPECT_EQ(progreso.Valores()[3], 9);
    EXPECT_EQ(progreso.Label1()->text(), "Las bases de datos han sido creadas correctamente");
    EXPECT_EQ(progreso.ProgressBar1()->value(), 100);
    EXPECT_TRUE(sesion().EmpresaActiva.isEmpty()) << "the caller makes it active afterwards";
    EXPECT_TRUE(QFile::exists(*CarpetaDeEmpresa("00077") + "OPERACIONES2026.MDB"));
}

TEST_F(EMPRESATest, CodesThatAreNotNumbersAreRefused)
{
    const QStringList antes = carpetasEmpresa();
    for (const char *codigo : {"..\\x", "12a45", "a", "../.."}) {
        guion.Limpia();
        carga(QString::fromLatin1(codigo));
        ASSERT_EQ(guion.Mensajes(), QStringList{AvisoCodigo}) << codigo;
        EXPECT_FALSE(w.SSTab1()->isEnabled()) << codigo;
    }
    EXPECT_EQ(carpetasEmpresa(), antes);
    EXPECT_EQ(RsEMP->recordCount(), 0);
    EXPECT_TRUE(sesion().EmpresaActiva.isEmpty());
}

TEST_F(EMPRESATest, CommandsWithoutACode)
{
    ui::MarcoMantenimiento *marco = w.Marco();
    EXPECT_FALSE(marco->ComandoHabilitado(ui::MarcoMantenimiento::Listado));

    w.Comando("NUEVA");
    EXPECT_EQ(fila(1), "0001 Contado");
    EXPECT_EQ(fila(54), "6311000000");

    w.Comando("PLAN");
    EXPECT_EQ(w.SSTab1()->currentIndex(), 0);
    w.Comando("GRABAR");
    EXPECT_TRUE(guion.Peticiones().isEmpty());

    // With an empty code the question is still asked; Yes deletes nothing.
    const QStringList antes = carpetasEmpresa();
    guion.Responde(ui::vbYes);
    w.Comando("BORRAR");
    EXPECT_EQ(guion.Peticiones().size(), 1);
    EXPECT_EQ(carpetasEmpresa(), antes);
}

TEST_F(EMPRESATest, DataBoxesSendTheFocusBackToAnEmptyCode)
{
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.Caja("Text14")->setFocus();
    w.Caja("Text4")->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), w.Caja("Text14"));

    w.Caja("Text14")->setText("");
    w.Caja("Text2")->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), w.Caja("Text14"));
    EXPECT_EQ(guion.Mensajes(), QStringList{AvisoCodigo});
}

} // namespace

namespace {

TEST(EMPRESALoad, LaysOutEveryGridAndWaitsForACode)
{
    EMPRESA w;
    EXPECT_FALSE(w.SSTab1()->isEnabled());
    EXPECT_EQ(w.SSTab1()->currentIndex(), 0);
    EXPECT_EQ(w.DesplazamientoTiposIva, 0.0);
    EXPECT_EQ(w.Version()->toolTip(), QStringLiteral("Torvex.- Ver.%1.%2 Build %3")
                                          .arg(session::VersionMayor)
                                          .arg(session::VersionMenor)
                                          .arg(session::VersionRevision));

    // Options: section names merged down the first column, headings hidden.
    ui::FlexGrid *fa = w.fa();
    EXPECT_EQ(fa->Rows(), 81);
    EXPECT_EQ(fa->FixedCols(), 2);
    EXPECT_EQ(w.TextosOpciones.size(), 154);
    EXPECT_EQ((std::vector<int>{fa->ColWidth(0), fa->ColWidth(1), fa->ColWidth(2)}),
              (std::vector<int>{1140, 2964, 2952}));
    EXPECT_EQ(fa->RowHeight(0), 0);
    EXPECT_EQ(fa->TextMatrix(0, 0), "Pagos");
    EXPECT_EQ(fa->CellBackColor(0, 0), QColor(0xFF, 0xE0, 0xC0));
    EXPECT_EQ(fa->TextMatrix(1, 0), "Pagos");
    EXPECT_EQ(fa->TextMatrix(1, 1), "Forma de pago habitual");
    EXPECT_TRUE(fa->CellFontBold(1, 0));
    EXPECT_EQ(fa->CellForeColor(1, 0), QColor(0x80, 0, 0));
    EXPECT_EQ(fa->CellForeColor(1, 1), QColor(0, 0, 0x40));
    EXPECT_EQ(fa->TextMatrix(61, 0), "Cód. Barras");
    EXPECT_EQ(fa->RowHeight(60), 0);
    EXPECT_GT(fa->RowHeight(61), 0);
    EXPECT_EQ(fa->MergeCells(), ui::FlexGrid::MergeFixedOnly);
    EXPECT_TRUE(fa->MergeCol(0) && fa->MergeCol(1) && fa->MergeCol(2));

    // Titles and widths of every grid, as the window's readers address them.
    struct Reja {
        ui::FlexGrid *g;
        int filas;
        std::vector<std::pair<QString, int>> columnas;
    };
    const Reja rejas[] = {
        {w.FE(), 11, {{"Tipos de IVA", 1355}, {"%", 525}, {"IVA Reperc.", 1395}, {"Recar.IVA Rep.", 1395},
                      {"IVA Sop.Op.Int.", 1395}, {"IVA Sop.Import.", 1395}, {"IVA Sop.B.Inv.", 1395}}},
        {w.Reja("Grid2"), 4, {{"Nombre", 3100}, {"NIF", 960}, {"Fecha Poder", 1280}, {"Notaría", 1940}}},
        {w.Reja("grid3"), 6, {{"NIF", 990}, {"F/J", 360}, {"Apellidos y Nombre o Razón Social", 3000},
                              {"C. Prov.", 1925}, {"Código Prov.", 945}}},
        {w.Reja("Grid4"), 5, {{"NIF", 975}, {"Sociedad Participada", 3195}, {"C.Prov.", 660},
                              {"Imp. Nomina", 1260}, {"% partic.", 1120}}},
        {w.Reja("Grid5"), 5, {{"NIF", 975}, {"F/J", 390}, {"Apellidos y Nombre o Razón Social", 2895},
                              {"C.Prov.", 860}, {"Base Imponible", 1260}, {"% partic.", 840}}},
        {w.Reja("gRID6"), 10, {{"NIF", 975}, {"F/J", 390}, {"F/J", 390}, {"Apellidos y Nombre o Raz. Soc.", 2505},
                               {"C. Prov.", 675}, {"Base Imponible", 1360}, {"% partic.", 900}}},
    };
    for (const Reja &r : rejas) {
        ASSERT_NE(r.g, nullptr);
        EXPECT_EQ(r.g->Rows(), r.filas) << r.g->objectName().toStdString();
        for (int c = 0; c < int(r.columnas.size()); ++c) {
            EXPECT_EQ(r.g->TextMatrix(0, c), r.columnas[c].first) << r.g->objectName().toStdString() << " " << c;
            EXPECT_EQ(r.g->ColWidth(c), r.columnas[c].second) << r.g->objectName().toStdString() << " " << c;
            EXPECT_EQ(r.g->FixedAlignment(c), Qt::AlignLeft | Qt::AlignBottom);
        }
    }
    EXPECT_EQ(w.FE()->Cols(), 10);
    EXPECT_EQ(w.Reja("gRID6")->Cols(), 7);
    EXPECT_EQ(w.Reja("Grid2")->ColEditMask(2), "99/99/9999");
    EXPECT_EQ(w.Reja("Grid2")->ColFormat(2), "dd/mm/yyyy");

    // Numbering: placeholders until the counters are read.
    ui::FlexGrid *n = w.numera();
    const QStringList documentos = {"Presupuesto", "Pedido", "Albarán", "Factura", "Recibo", "Apunte"};
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(n->ColWidth(c), 1230);
    EXPECT_EQ(n->TextMatrix(0, 1), "Ventas");
    EXPECT_EQ(n->TextMatrix(0, 2), "Compras");
    for (int f = 1; f <= 6; ++f) {
        EXPECT_EQ(n->TextMatrix(f, 0), documentos[f - 1]);
        EXPECT_EQ(n->TextMatrix(f, 1), f == 6 ? "1" : "0");
        EXPECT_EQ(n->TextMatrix(f, 2), f == 6 ? "1" : "0");
    }
    EXPECT_EQ(n->Row(), 0);
    EXPECT_EQ(n->Col(), 0);
    EXPECT_TRUE(n->Redraw());
}

TEST(EMPRESALoad, ShowsTheFirstTenVatTypesOfTheOpenRatesFile)
{
    CIERRABASES();
    CreaBDTiposIva();
    AbreBDTiposIva();
    ASSERT_TRUE(RsIVATAB.isSet());
    for (const auto &[codigo, descripcion, tipo] :
         {std::tuple{"1", "General", 21.0}, std::tuple{"2", "Reducido", 10.0}, std::tuple{"11", "Fuera", 4.0}}) {
        RsIVATAB->setIndex("INDIVA");
        RsIVATAB->Seek("=", {codigo});
        if (RsIVATAB->noMatch())
            RsIVATAB->AddNew();
        else
            RsIVATAB->Edit();
        RsIVATAB->setValue("CodiIVA", codigo);
        RsIVATAB->setValue("DescIVA", descripcion);
        RsIVATAB->setValue("TipoIVA", tipo);
        RsIVATAB->Update();
    }
    RsIVATAB->setIndex("INDIVA");
    RsIVATAB->Seek("=", {"3"});
    const bool hayTres = !RsIVATAB->noMatch();
    EMPRESA w;
    EXPECT_EQ(w.FE()->TextMatrix(1, 0), "General");
    EXPECT_EQ(w.FE()->TextMatrix(1, 1), "21" + sesion().DecimalDelSistema + "00");
    EXPECT_EQ(w.FE()->TextMatrix(2, 1), "10" + sesion().DecimalDelSistema + "00");
    if (!hayTres) {
        EXPECT_TRUE(w.FE()->TextMatrix(3, 0).isEmpty());
    }
    for (int f = 1; f <= 10; ++f)
        EXPECT_NE(w.FE()->TextMatrix(f, 0), "Fuera");
    CIERRABASES();
}

TEST(EMPRESALoad, CentresItselfInTheMainWorkSpace)
{
    session::EstadoSesion &e = session::estado();
    e.EspacioTrabajoIzquierda = 1500;
    e.EspacioTrabajoArriba = 750;
    e.EspacioTrabajoAncho = 30000;
    e.EspacioTrabajoAlto = 15000;
    EMPRESA w;
    const int izquierda = ui::TwipsAPixeles(1500) + (ui::TwipsAPixeles(30000) - w.width()) / 2;
    const int arriba = ui::TwipsAPixeles(750, Qt::Vertical) + (ui::TwipsAPixeles(15000, Qt::Vertical) - w.height()) / 2;
    EXPECT_EQ(w.pos(), QPoint(izquierda, arriba));
}

class Principal : public session::OperacionesPrincipal {
public:
    void leelongi() override {}
    void RellenaComboEmpresas() override { ++listas; }
    void DeUnaEmpresa() override {}
    void COMERCIOELECTRONICO() override {}
    int listas = 0;
};

TEST_F(EMPRESATest, SavingPutsTheNewOptionsIntoTheSessionAtOnce)
{
    session::CreaBDTempPension();
    session::AbreBDTempPension();
    sesion().UsuarioActivo = session::UsuarioAdministrador;
    Principal principal;
    session::FijaPrincipal(&principal);
    session::EstadoSesion &e = session::estado();

    crea("42");
    struct Caso {
        const char *moneda, *decimales, *ventas, *compras, *obsoletos;
        QString monedaBase;
        double decimalesCantidades;
        QString mascara;
        int bloqueoVentas, bloqueoCompras, ocultar;
        int listas;
    };
    const Caso casos[] = {
        {"pts", "3", "sí", "Si", "Sí", "Pesetas", 3, "##,##.000", 0, 1, 1, 1},
        {"EUR Euros", "x", "No", "SÍ", "No", "EUR", 3, "##,##.000", 1, 0, 0, 1},
    };
    for (const Caso &c : casos) {
        carga("42");
        w.Caja("Text2")->setText("Ferretería");
        w.fa()->setTextMatrix(10, 2, c.moneda);
        w.fa()->setTextMatrix(11, 2, c.decimales);
        w.fa()->setTextMatrix(42, 2, c.ventas);
        w.fa()->setTextMatrix(36, 2, c.compras);
        w.fa()->setTextMatrix(8, 2, c.obsoletos);
        w.Label2()->setText(" logo.png ");
        w.Comando("GRABAR");
        EXPECT_EQ(e.MonedaBase, c.monedaBase) << c.moneda;
        EXPECT_EQ(e.DecimalesCantidades, c.decimalesCantidades) << c.decimales;
        EXPECT_EQ(e.MascaraCantidades, c.mascara);
        EXPECT_EQ(e.BloqueoFacturasVenta, c.bloqueoVentas) << c.ventas;
        EXPECT_EQ(e.BloqueoFacturasCompra, c.bloqueoCompras) << c.compras;
        EXPECT_EQ(e.OcultarArticulosObsoletos, c.ocultar);
        EXPECT_EQ(e.LogotipoEmpresa, CarpetaPrograma() + "/logo.png");
        EXPECT_EQ(principal.listas, c.listas) << "only a new company refills the list";
    }
    ASSERT_TRUE(session::BuscaUsuario(session::UsuarioAdministrador));
    EXPECT_EQ(session::RsUSUA->value("ACTIVEEMPRES").toString(), "00042");

    // A refused save still applies what the grid says, not what was stored.
    carga("42");
    w.fa()->setTextMatrix(62, 2, "1234567890");
    w.fa()->setTextMatrix(42, 2, "Sí");
    w.fa()->setTextMatrix(10, 2, "pts");
    guion.Responde(ui::vbOK);
    w.Comando("GRABAR");
    EXPECT_EQ(e.BloqueoFacturasVenta, 0);
    EXPECT_EQ(e.MonedaBase, "EUR");
    session::FijaPrincipal(nullptr);
}

} // namespace
