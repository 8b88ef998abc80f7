/*
 * Drives the production program's main window and its company window as a user would, against a
 * prepared program folder with two companies, and checks what reaches the screen, the session, the
 * registry and the files. The fixture opens a loaded main window on company 00001 and year 2026,
 * and a derived fixture adds a shown company window with its code box focused. Questions are
 * answered by a scripted dialog object, whose answers are queued before the action that asks.
 * Session, databases and registry root are global, so each test relies on set-up and tear-down
 * running in their given order.
 */
#include "ProgramaProduccion.h"
#include "data/maestros/Escandallos.h"
#include "platform/core/Sesion.h"
#include "platform/registry/Registro.h"
#include "masters/almacenes/Almacenes.h"
#include "masters/fabricantes/FABRICANTES.h"
#include "programs/Produccion/IDIOMARES.h"
#include "platform/devices/LanzadorGrabador.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/CommandBarBand.h"
#include "platform/ui/CommandBarTool.h"
#include "platform/ui/SideBar.h"
#include "platform/ui/SideBarGroup.h"
#include "platform/ui/SideBarItem.h"
#include "platform/ui/DialogosGuion.h"
#include "programs/Produccion/ProdMain.h"
#include "session/empresa/Busquedas.h"
#include "session/empresa/EMPRESA.h"
#include "support/TestEnv.h"
#include "support/Espera.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QTimer>

#include <memory>

#include <QTest>

#include <gtest/gtest.h>

using namespace torvex;
using produccion::ProdMain;

namespace {

// Key holding the values shared between programs that these tests read, "activa" and
// "usuarioinicio". The root it hangs from is chosen separately, through RaizRegistro.
const QString kDialogo = QStringLiteral("Software\\Kestrelon\\Torvex\\Dialogo");

// Gives each test its own loaded main window. Tests may change company, year or rights freely,
// because the session is set again and the folder prepared again before the next one.
class VentanaProduccion : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The folder and the session come before the window: loading opens the databases of the
        // active company and year, so a value set after Carga would not decide which files are
        // open.
        test::PreparaCarpetaPrograma();
        sesion().EmpresaActiva = "00001";
        sesion().EjercicioActivo = "2026";
        sesion().UsuarioActivo = "ADMINISTRADOR";
        w = new ProdMain;
        w->Carga();
    }
    void TearDown() override
    {
        // The window goes first, while the databases it works on are still open; closing them is
        // global and does not depend on the window.
        delete w;
        data::CIERRABASES();
    }
    // Finds a tool by its key in the main window. Most callers use the result directly, so a
    // mistyped key here breaks the test rather than reporting a failed expectation.
    ui::CommandBarTool *tool(const char *clave) { return w->Tool(QString::fromLatin1(clave)); }
    // A user's choice in one of the bar's lists.
    void elige(const char *lista, const QString &entrada)
    {
        // The entry must match a whole line of the list, code and blanks included. A failed ASSERT
        // leaves only this helper, and the calling test goes on to its next line.
        QComboBox *c = tool(lista)->combo();
        const int i = c->findText(entrada);
        ASSERT_GE(i, 0) << entrada.toStdString();
        c->setCurrentIndex(i);
        // Qt emits activated for a user's choice but not for setCurrentIndex, so it is sent by
        // hand. It goes out even when the index has not changed, which lets a test choose the
        // entry already shown.
        emit c->activated(i);
    }
    // Tells which company's files are really in use by taking the folder name of the open bills
    // database, independently of what the session says.
    QString carpetaEscandallos() const { return QFileInfo(data::BaseEscandallos->name()).dir().dirName(); }
    static QString activaEnRegistro()
    {
        // Root 0 is the user's hive. It is set here because a test may have left another root
        // selected, and it stays at 0 after the call.
        RaizRegistro = 0;
        return LEEREGISTRO(kDialogo, "activa");
    }

    // Owned by the fixture: created in SetUp and deleted in TearDown, so a test must not delete it
    // even after closing the window.
    ProdMain *w = nullptr;
};

TEST_F(VentanaProduccion, AbreLaEmpresaDeLaLineaDeComandosAreaPorArea)
{
    // The areas are compared in opening order, 24 in all. Taking the list also empties it, so a
    // later call tells only what was opened since this one.
    EXPECT_EQ(w->TomaAreasMostradas(),
              (QStringList{" Cuentas...", " Diario...", " Almacenes...", " Producción...", " Bloqueos...", " STOCK...",
                           " Contador...", " Fabricantes...", " Configura...", " Entidades...", " Escandallos...",
                           " Zonas...", " F.Pago...", " Familias...", " Artículos...", " Extendido...", " Cartera...",
                           " Clientes...", " Proveedores...", " T.Clientes...", " Representantes...", " Ventas...",
                           " Comisiones...", " Logotipos..."}));
    // Names are compared without regard to case because the files mix upper and lower case. Those
    // with 2026 in their name belong to the year, the others to the company as a whole.
    const QStringList ficheros = test::FicherosBajo(CarpetaPrograma() + "/Empresa00001");
    for (const char *f : {"Plan Contable.MDB", "CICLOS.MDB", "Acumulados 2026.MDB", "Apuntes del ejercicio2026.mdb",
                          "ALMACENES.MDB", "PROD.MDB", "BLOQUEOS.MDB", "STOCKS2026.MDB", "Contadortmp2026.mdb",
                          "FABRICANTES.MDB", "CONFIGURADORDEDOCUMENTOS.MDB", "ENTIDADES BANCARIAS.MDB",
                          "ESCANDALLOS.MDB", "ZONAS.MDB", "FORMAS DE PAGO.MDB", "FAMILIAS DE ARTICULOS.MDB",
                          "ARTICULOS.MDB", "RECIBOSCARTERA.MDB", "Clientes.mdb", "Proveedores.mdb",
                          "TIPOS DE CLIENTES.MDB", "REPRESENTANTES DE EMPRESA.MDB", "Presupuestos2026.MDB",
                          "Pedidos2026.MDB", "Albaranes2026.MDB", "Facturas2026.MDB", "ComprasAlbaranes2026.MDB",
                          "Comisiones2026.MDB", "IMAGENES.MDB"})
        EXPECT_TRUE(ficheros.contains(QString::fromLatin1(f), Qt::CaseInsensitive)) << f;
    EXPECT_EQ(carpetaEscandallos(), "Empresa00001");
    EXPECT_TRUE(data::BaseEscandallos->isOpen());

    // Companies in name order, the open one chosen; every year from 1900.
    ui::CommandBarTool *empresas = tool("EMPRIT");
    // CARPINTERIA SUR comes first although its code is the higher one: the order is by name, not
    // by code.
    ASSERT_EQ(empresas->ListCount(), 2);
    EXPECT_EQ(empresas->List(0), "00002    CARPINTERIA SUR");
    EXPECT_EQ(empresas->Text(), "00001    TALLERES NORTE");
    ui::CommandBarTool *anios = tool("EJERCICIO");
    // Both ends count: 2100 - 1900 + 1 = 201 entries, so index 200 is the year 2100.
    ASSERT_EQ(anios->ListCount(), 201);
    EXPECT_EQ(anios->List(0), "1900");
    EXPECT_EQ(anios->List(200), "2100");
    EXPECT_EQ(anios->Text(), "2026");
    EXPECT_TRUE(w->windowTitle().startsWith("TORVEX.- Kestrelon Gestión. Módulo de Producción. Vers. 3.32. Build "
                                            "3400.-Usuario: "))
        << w->windowTitle().toStdString();
    EXPECT_TRUE(w->CargaTerminada());

    // Resizing leaves the year list as it was.
    w->resize(w->width() / 2, w->height());
    EXPECT_EQ(anios->ListCount(), 201);
    EXPECT_EQ(anios->Text(), "2026");

    w->resize(1280, 800);
    EXPECT_TRUE(w->grab().save(QDir(test::artifactDir()).filePath("ProdMain-1280x800.png")));
}

TEST_F(VentanaProduccion, CambiaDeEmpresaYDeEjercicioTrasPreguntar)
{
    ui::DialogosGuion guion;
    // Answers are used in the order given: No to the first change of company, Yes to the second,
    // Yes to the change of year.
    guion.Responde(ui::vbNo).Responde(ui::vbYes).Responde(ui::vbYes);
    // Discards the areas shown while the window loaded, so that the checks below see just those
    // opened by a change of company.
    w->TomaAreasMostradas();

    elige("EMPRIT", "00002    CARPINTERIA SUR");
    ASSERT_EQ(guion.Peticiones().size(), 1);
    EXPECT_EQ(guion.Ultima().texto, "Confirma que desea abandonar la empresa actual para trabajar con CARPINTERIA SUR?");
    EXPECT_EQ(guion.Ultima().titulo, "Torvex.- Selección de empresa activa");
    EXPECT_EQ(tool("EMPRIT")->Text(), "00001    TALLERES NORTE") << "declined: the list shows the open company";
    EXPECT_EQ(sesion().EmpresaActiva, "00001");
    // A declined change opens no area at all: the question comes before any database is touched.
    EXPECT_TRUE(w->TomaAreasMostradas().isEmpty());

    elige("EMPRIT", "00002    CARPINTERIA SUR");
    EXPECT_EQ(sesion().EmpresaActiva, "00002");
    EXPECT_EQ(activaEnRegistro(), "00002");
    EXPECT_EQ(carpetaEscandallos(), "Empresa00002");
    // An accepted change runs the whole opening again, with the same 24 areas as at the start.
    EXPECT_EQ(w->TomaAreasMostradas().size(), 24);

    elige("EJERCICIO", "2025");
    EXPECT_EQ(guion.Ultima().texto, "Confirma que desea cambiar de ejercicio para trabajar en el año 2025?");
    EXPECT_EQ(sesion().EjercicioActivo, "2025");
    // The year's files follow the company just chosen: the stock file for 2025 is in the folder of
    // 00002.
    EXPECT_TRUE(QFileInfo::exists(CarpetaPrograma() + "/Empresa00002/STOCKS2025.MDB"));
    EXPECT_EQ(guion.Pendientes(), 0);
    EXPECT_TRUE(guion.Errores().isEmpty());

    // Choosing the open company or year asks nothing.
    elige("EMPRIT", "00002    CARPINTERIA SUR");
    elige("EJERCICIO", "2025");
    // The total is still the three earlier questions. No answer is queued for these two choices,
    // so a question here would also find the script empty.
    EXPECT_EQ(guion.Peticiones().size(), 3);
}

TEST_F(VentanaProduccion, UnaEmpresaSinCarpetaSeRehusaAntesDeCambiarNada)
{
    // rmdir removes only an empty folder, so the ASSERT stops the test if company 00002 has files
    // in it. The company stays in the list, which is what makes it possible to choose it.
    ASSERT_TRUE(QDir(CarpetaPrograma()).rmdir("Empresa00002"));
    const QString antes = activaEnRegistro();
    ui::DialogosGuion guion;
    // Yes accepts the change, and OK closes the message that then refuses it.
    guion.Responde(ui::vbYes).Responde(ui::vbOK);
    w->TomaAreasMostradas();

    elige("EMPRIT", "00002    CARPINTERIA SUR");
    // Message 0 is the confirmation and message 1 the refusal: the folder is looked for once the
    // user has agreed.
    ASSERT_EQ(guion.Mensajes().size(), 2);
    EXPECT_EQ(guion.Mensajes()[1],
              "No se encuentra la carpeta de la empresa 00002 (" + QDir::toNativeSeparators(CarpetaPrograma())
                  + "/Empresa00002). Se sigue trabajando con la empresa 00001.");
    EXPECT_EQ(sesion().EmpresaActiva, "00001");
    // Session, registry, list and open database must all still tell the same company. Changing one
    // of them before the folder check would leave them at odds.
    EXPECT_EQ(activaEnRegistro(), antes);
    EXPECT_EQ(tool("EMPRIT")->Text(), "00001    TALLERES NORTE");
    EXPECT_EQ(carpetaEscandallos(), "Empresa00001");
    EXPECT_TRUE(data::BaseEscandallos->isOpen());
    EXPECT_TRUE(w->TomaAreasMostradas().isEmpty());
    // The refusal must not create the missing folder, or the next attempt would find an empty
    // company and accept it.
    EXPECT_FALSE(QFileInfo::exists(CarpetaPrograma() + "/Empresa00002"));
}

TEST_F(VentanaProduccion, ElBloqueoDejaSoloElEjercicioYLaSerie)
{
    // Locked twice on purpose: the second call must not record the locked state as the one to
    // restore, and a single HabilitaBarrasYMenus has to undo both.
    w->PONCHUNGASLASBARRAS();
    w->PONCHUNGASLASBARRAS();
    for (const char *clave : {"EMPRIT", "EJERCICIO", "BEMPRESAS", "BREPRE", "M04001", "M01016", "mnuEliminarArt"})
        EXPECT_FALSE(tool(clave)->Enabled()) << clave;
    for (const char *clave : {"LEJERCICIO", "LCANAL", "CANAL"})
        EXPECT_TRUE(tool(clave)->Enabled()) << clave;
    w->HabilitaBarrasYMenus();
    for (const char *clave : {"EMPRIT", "EJERCICIO", "BEMPRESAS", "BREPRE", "M04001", "M01016"})
        EXPECT_TRUE(tool(clave)->Enabled()) << clave;
}

// Adds one rights row: user, menu name and privilege. It writes through the shared recordset, so
// it can be called only once the fixture has opened the databases. The row takes effect on the
// bars when they are next enabled.
void anadeDerecho(const char *usuario, const char *menu, const char *privilegio)
{
    session::RsCODMEN->AddNew();
    session::RsCODMEN->setValue("CODCLA", usuario);
    session::RsCODMEN->setValue("CODFUN", menu);
    session::RsCODMEN->setValue("CODPRIVI", privilegio);
    session::RsCODMEN->Update();
}

// A command the user's rights close stays closed when the bars are given back.
TEST_F(VentanaProduccion, LosDerechosDelUsuarioSobreviventAlDesbloqueo)
{
    // The row is added after the window has loaded, so the rights must be read from the table
    // again during the lock and release, not kept from the start.
    anadeDerecho("ADMINISTRADOR", "M04001", "1");
    w->PONCHUNGASLASBARRAS();
    w->HabilitaBarrasYMenus();
    EXPECT_FALSE(tool("M04001")->Enabled());
    EXPECT_TRUE(tool("M01016")->Enabled());
}

// Rights rows name menus exactly: case and blanks count, and a row naming a
// toolbar tool, a list or nothing at all changes nothing. The hidden menus
// can be named too.
TEST_F(VentanaProduccion, LosDerechosSoloTocanMenusDeNombreExacto)
{
    // Of these rows, those with privilege "1" and an exact menu name close something. "m04002" has
    // "2", "M01005" has "0" and "M01007" a blank, so they stay open; "M01003 " has a trailing
    // blank and "m01004" the wrong case, so they match no menu.
    for (auto [menu, privilegio] : {std::pair{"M04001", "1"}, {"m04002", "2"}, {"M01003 ", "1"},
                                    {"m01004", "1"}, {"BREPRE", "1"}, {"EMPRIT", "1"}, {"POPUP", "1"},
                                    {"M01005", "0"}, {"M01007", ""}, {"M05001", "1"}, {"m06", "1"},
                                    {"mnucartera", "1"}, {"menuimp", "1"}, {"rl33", "1"}, {"NOEXISTE", "1"}})
        anadeDerecho("ADMINISTRADOR", menu, privilegio);
    // A row of another user, to prove that rights are filtered by the active one: M01006 must stay
    // open for ADMINISTRADOR.
    anadeDerecho("ANA", "M01006", "1");
    w->HabilitaBarrasYMenus();
    // A hidden menu reads as disabled while hidden: shown, it tells its own state.
    for (const char *oculto : {"m05", "m06", "mnucartera", "menuimp", "mnuitem"}) {
        EXPECT_FALSE(tool(oculto)->Visible()) << oculto;
        tool(oculto)->setVisible(true);
    }
    for (const char *cerrado : {"M04001", "M05001", "m06", "mnucartera", "menuimp", "rl33"}) {
        // Looked up through BuscaMenu, which gives null for a name that is not a menu; the ASSERT
        // keeps the next line from using that null.
        ASSERT_NE(w->BuscaMenu(cerrado), nullptr) << cerrado;
        EXPECT_FALSE(w->BuscaMenu(cerrado)->Enabled()) << cerrado;
    }
    // Closing an entry does not close its parent: M05001 is closed above while m05 stays open.
    for (const char *abierto : {"m04002", "M01003", "M01004", "BREPRE", "EMPRIT", "POPUP", "M01005", "M01007",
                                "M01006", "m05", "m04", "mnuitem"})
        EXPECT_TRUE(tool(abierto)->Enabled()) << abierto;
    // A toolbar tool exists for Tool but not for BuscaMenu, which is why a rights row naming
    // BREPRE has no effect.
    EXPECT_EQ(w->BuscaMenu("BREPRE"), nullptr);
    EXPECT_EQ(w->BuscaMenu("m07001"), tool("m07001"));
}

TEST_F(VentanaProduccion, AlCerrarDejaLaEmpresaDeLaListaParaLosDemasProgramas)
{
    RaizRegistro = 0;
    // Leaves a start user in the user's hive, so that the blank read after closing shows the value
    // was cleared and not merely absent.
    ESCRIBEREGISTRO(kDialogo, "usuarioinicio", "ANA", 1);
    RaizRegistro = 1; // "&Salir" puts the user's hive back first
    w->Ejecuta("M01016");
    // The window is closed but not destroyed, since TearDown still deletes it. The databases are
    // already closed by then, so CIERRABASES must bear being called twice.
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(activaEnRegistro(), "00001");
    EXPECT_EQ(LEEREGISTRO(kDialogo, "usuarioinicio"), "");
    EXPECT_FALSE(data::BaseEscandallos->isOpen());
}

// The warehouses window carries its texts' numbers, so a string table would
// translate it; the program ships none and the window stays as designed.
TEST_F(VentanaProduccion, LaVentanaDeAlmacenesLlevaLosNumerosDeSusTextos)
{
    masters::Almacenes almacenes;
    // Called without a table of texts, so every caption must stay as designed; the two checks
    // below take one with a number of its own and one from the title.
    produccion::TraduceFormulario(&almacenes);
    EXPECT_EQ(almacenes.findChild<QCheckBox *>("Check1")->text(),
              "Material no vencible (no afecta a precio medio de coste)");
    EXPECT_EQ(almacenes.findChild<QLabel *>("BAJO")->text(), "  Mantenimiento de Almacenes");
    // Texts by number. 102, 103 and 104 are left out on purpose: a number missing from the table
    // must keep the designed text, as "Descripción", "Calle" and "Población" do below.
    produccion::TraduceFormulario(&almacenes, {{101, "Code"}, {105, "Phone"}, {106, "Telefax"}, {107, "Correo"},
                                               {108, "New"}, {109, "Delete"}, {110, "Save"}, {111, "Exit"},
                                               {112, "List"}, {113, "Warehouses"}, {114, "Stores"},
                                               {115, "No vence"}});
    QMap<QString, QString> etiquetas; // by Tag
    // Labels without a Tag are skipped, as they carry no number. The map is keyed by Tag, so the
    // order in which the children are found does not matter.
    for (QLabel *l : almacenes.findChildren<QLabel *>())
        if (l->property("Tag").isValid())
            etiquetas.insert(l->property("Tag").toString(), l->text());
    EXPECT_EQ(etiquetas, (QMap<QString, QString>{{"101", "Code"}, {"102", "Descripción"}, {"103", "Calle"},
                                                 {"104", "Población"}, {"105", "Phone"}, {"106", "Telefax"},
                                                 {"107", "Correo"}, {"113", "Warehouses"}}));
    EXPECT_EQ(almacenes.findChild<QCheckBox *>("Check1")->text(), "No vence");
    ui::SideBarGroup *grupo = almacenes.findChild<ui::SideBar *>("SSListBar1")->Groups(1);
    EXPECT_EQ(grupo->Caption(), "Stores");
    QStringList lateral;
    // Key and text are joined to check that the translation changes the text and leaves the key,
    // by which the commands are known. AYUDA keeps its text because the table has none for it.
    for (ui::SideBarItem *i : grupo->Items())
        lateral << i->Key() + u'=' + i->Text();
    EXPECT_EQ(lateral, (QStringList{"NUEVA=New", "GRABAR=Save", "BORRAR=Delete", "LISTADO=List", "AYUDA=Ayuda",
                                    "SALIR=Exit"}));
}

// "&Winpopup" starts the messenger without waiting; a messenger that is not
// there shows nothing.
TEST_F(VentanaProduccion, ElBotonDeMensajeriaArrancaElMensajero)
{
    ui::CommandBarTool *popup = tool("POPUP");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->Caption(), "&Winpopup");
    EXPECT_EQ(popup->ToolTipText(), "&Mensajería Interna");
    ui::DialogosGuion guion;
    for (bool encontrado : {true, false}) {
        // A new recorder for each round, so each starts with no calls. It is not handed to the
        // window: it takes the place of the real launcher while it is in scope.
        devices::LanzadorGrabador lanzador;
        // The result is fixed before the click; the first round keeps the recorder's own result,
        // the second reports the program as not found.
        if (!encontrado)
            lanzador.FijaResultado("WINPOPUP.EXE", devices::ResultadoLanzamiento::Falla(
                                                       devices::ResultadoLanzamiento::Estado::NoEncontrado, "WINPOPUP.EXE"));
        popup->action()->trigger();
        ASSERT_EQ(lanzador.Llamadas().size(), 1);
        EXPECT_EQ(lanzador.Llamadas()[0].objetivo, "WINPOPUP.EXE");
        EXPECT_TRUE(lanzador.Llamadas()[0].argumentos.isEmpty());
        EXPECT_EQ(lanzador.ProgramasEnMarcha(), 0) << "nobody waits for it";
    }
    // Checked after both rounds, so it covers the failed start too.
    EXPECT_TRUE(guion.Mensajes().isEmpty());
}

// A right click on the manufacturers window's title offers it as a shortcut;
// "Añadir Acceso" puts it in the side bar without its "Mantenimiento de", and
// choosing it opens that window.
TEST_F(VentanaProduccion, UnaVentanaSeAnadeComoAccesoDelLateral)
{
    ui::CommandBarBand *menu = w->barrasup()->Bands("mnuitem");
    ASSERT_NE(menu, nullptr);
    QStringList items;
    // Separators have no name and are shown as "-", which lets one list check names, captions and
    // order together.
    for (ui::CommandBarTool *t : menu->ToolList())
        items << (t->Name().isEmpty() ? QStringLiteral("-") : t->Name() + "=" + t->Caption());
    EXPECT_EQ(items, (QStringList{"mnuanade=Añadir Acceso", "mnuBorra=Borrar Acceso", "-", "mnucandlarac=Cancelar"}));

    {
        // The window lives in this block alone. The shortcut is added after it is gone, so the
        // menu has to remember the window's name and title, not the window itself.
        masters::FABRICANTES fabricantes;
        fabricantes.show();
        // The press returns with the menu still open, which allows its captions to be read here;
        // the popup is then closed before the window it came from is destroyed.
        QTest::mousePress(fabricantes.PanelTitulo(), Qt::RightButton);
        EXPECT_EQ(tool("mnuanade")->Caption(), "Añadir Mantenimiento de Fabricantes a mi gestión");
        EXPECT_FALSE(tool("mnuBorra")->Enabled());
        ASSERT_NE(QApplication::activePopupWidget(), nullptr);
        QApplication::activePopupWidget()->close();
    }
    tool("mnuBorra")->action()->trigger(); // no action of its own
    // The side bar has one group before anything is added; the "ACCESOS" group appears with the
    // first shortcut.
    EXPECT_EQ(w->SSListBar1()->GroupCount(), 1);
    tool("mnuanade")->action()->trigger();
    tool("mnuanade")->action()->trigger(); // once per window
    ui::SideBarGroup *accesos = w->SSListBar1()->Group("ACCESOS");
    ASSERT_NE(accesos, nullptr);
    ASSERT_EQ(accesos->Count(), 1);
    // The key is the window's object name, by which it is opened again; the text is what the user
    // reads. Items count from 1.
    EXPECT_EQ(accesos->Item(1)->Key(), "FABRICANTES");
    EXPECT_EQ(accesos->Item(1)->Text(), "Fabricantes");

    QString abierta;
    // Set before the click because ClickItem does not return while the modal window is open. The
    // timer fires inside that window's loop, notes its name and closes it. If no window opens, the
    // name stays empty and the check below fails.
    QTimer::singleShot(0, [&] {
        if (QWidget *m = QApplication::activeModalWidget()) {
            abierta = m->objectName();
            m->close();
        }
    });
    w->SSListBar1()->ClickItem(accesos->Item(1));
    EXPECT_EQ(abierta, "FABRICANTES");
}

} // namespace

namespace {

// The company window of this program shows companies; it never makes one,
// and reading another company leaves the open one open.
TEST_F(VentanaProduccion, LaVentanaDeEmpresasNoCreaNiCambiaDeEmpresa)
{
    ui::DialogosGuion guion;
    // A single answer is enough: reading company 2 asks nothing, and only the unknown company 3
    // shows a message.
    guion.Responde(ui::vbOK);
    session::EMPRESA e(nullptr, session::EMPRESA::Uso::Produccion);
    // Typed short on purpose: loading pads the code to five digits, so "2" is looked up as
    // "00002".
    e.Caja("Text14")->setText("2");
    e.CARGAEMPRESA();
    EXPECT_EQ(e.Caja("Text14")->text(), "00002");
    EXPECT_EQ(e.Caja("Text2")->text(), "CARPINTERIA SUR");
    EXPECT_EQ(sesion().EmpresaActiva, "00001");
    EXPECT_EQ(carpetaEscandallos(), "Empresa00001");

    e.Caja("Text14")->setText("3");
    e.CARGAEMPRESA();
    EXPECT_EQ(guion.Mensajes(), QStringList{"La nueva empresa deber ser creada desde Torvex"});
    EXPECT_EQ(guion.Ultima().titulo, "Produccion");
    // The refused code is removed from the box, so it cannot be taken for a company that was read.
    EXPECT_EQ(e.Caja("Text14")->text(), "");
    EXPECT_FALSE(QFileInfo::exists(CarpetaPrograma() + "/Empresa00003"));
    EXPECT_EQ(sesion().EmpresaActiva, "00001");
}

// It opens on the program's company; the first click in the code box keeps
// it, the next one starts a new search.
TEST_F(VentanaProduccion, LaVentanaDeEmpresasAbreConLaEmpresaActiva)
{
    ui::DialogosGuion guion;
    session::EMPRESA e(nullptr, session::EMPRESA::Uso::Produccion);
    EXPECT_EQ(e.Caja("Text14")->text(), "00001");
    EXPECT_EQ(e.Caja("Text2")->text(), "TALLERES NORTE");
    // 1 marks the company shown at opening as not yet touched. The first click uses the mark up,
    // setting it to 0 and keeping the data; the second finds 0 and clears both boxes.
    EXPECT_EQ(e.EmpresaPrecargada(), 1);
    QTest::mouseClick(e.Caja("Text14"), Qt::LeftButton);
    EXPECT_EQ(e.Caja("Text2")->text(), "TALLERES NORTE");
    EXPECT_EQ(e.EmpresaPrecargada(), 0);
    QTest::mouseClick(e.Caja("Text14"), Qt::LeftButton);
    EXPECT_EQ(e.Caja("Text14")->text(), "");
    EXPECT_EQ(e.Caja("Text2")->text(), "");
    EXPECT_TRUE(guion.Mensajes().isEmpty());
}

} // namespace

namespace {

// The production company window shown and its code box entered by a click,
// as a user starts a new search.
class CodigoDeEmpresa : public VentanaProduccion
{
protected:
    // Builds on the main window's set-up, which opens the company data this window reads. The
    // asserts at the end fix the starting point of every test: focus in the code box and no
    // company shown.
    void SetUp() override
    {
        VentanaProduccion::SetUp();
        // The program's start installs its lookup list, so the lookup
        // buttons beside the code are enabled and take Tab.
        session::FijaBuscador([](int, QWidget *) { return QString(); });
        e = std::make_unique<session::EMPRESA>(nullptr, session::EMPRESA::Uso::Produccion);
        e->show();
        // Focus can be given only in an active window, so the click has to wait for it.
        ASSERT_TRUE(torvex::test::EsperaActiva(e.get()));
        QCoreApplication::processEvents();
        QTest::mouseClick(codigo(), Qt::LeftButton);
        QCoreApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), codigo());
        ASSERT_EQ(nombre()->text(), "");
    }
    void TearDown() override
    {
        // The company window goes before the databases are closed, and the lookup is taken out so
        // that later tests do not inherit it.
        e.reset();
        session::FijaBuscador({});
        VentanaProduccion::TearDown();
    }
    QLineEdit *codigo() const { return e->Caja("Text14"); }
    QLineEdit *nombre() const { return e->Caja("Text2"); }
    // Sends the key to whatever has the focus, as a keyboard does, then lets pending events run so
    // that focus changes and their readings are done before the next check.
    void tecla(Qt::Key k)
    {
        QTest::keyClick(QApplication::focusWidget(), k);
        QCoreApplication::processEvents();
    }

    // A member, so it is in place before SetUp runs and catches a question asked while the windows
    // open.
    ui::DialogosGuion guion;
    std::unique_ptr<session::EMPRESA> e;
};

// Enter or Tab after a number pads it and reads the company as the name box
// is entered; leaving the code box alone reads nothing.
TEST_F(CodigoDeEmpresa, ElCodigoSeRellenaYLaEmpresaSeLeeAlEntrarEnElNombre)
{
    for (Qt::Key k : {Qt::Key_Return, Qt::Key_Tab}) {
        SCOPED_TRACE(k == Qt::Key_Tab ? "Tab" : "Enter");
        // In the second round this click clears the company read in the first, so Tab is tested
        // from an empty window as Enter was.
        QTest::mouseClick(codigo(), Qt::LeftButton);
        QTest::keyClicks(codigo(), "2");
        tecla(k);
        EXPECT_EQ(codigo()->text(), "00002");
        ASSERT_TRUE(QApplication::focusWidget());
        EXPECT_EQ(QApplication::focusWidget()->objectName().toStdString(), "Text2");
        EXPECT_EQ(nombre()->text(), "CARPINTERIA SUR");
        EXPECT_TRUE(e->SSTab1()->isEnabled());
    }
    QTest::mouseClick(codigo(), Qt::LeftButton);
    EXPECT_EQ(nombre()->text(), "") << "entering the code box clears the window";
    QTest::keyClicks(codigo(), "1");
    e->Marco()->setFocus(); // the box is left for something else than the name
    QCoreApplication::processEvents();
    // The padding belongs to leaving the code box, whatever is entered next; the reading belongs
    // to entering the name box.
    EXPECT_EQ(codigo()->text(), "00001");
    EXPECT_EQ(nombre()->text(), "") << "leaving the code box reads nothing";
    EXPECT_TRUE(guion.Peticiones().isEmpty());
}

// Enter with no code asks for a name: Cancel leaves everything; a name finds
// the company alphabetically and reads it.
TEST_F(CodigoDeEmpresa, IntroSinCodigoBuscaPorNombre)
{
    // An empty answer is what the input box gives on Cancel.
    guion.Responde("");
    tecla(Qt::Key_Return);
    ASSERT_EQ(guion.Peticiones().size(), 1);
    EXPECT_EQ(guion.Ultima().tipo, ui::DialogosGuion::Tipo::InputBox);
    EXPECT_EQ(guion.Ultima().titulo, "BUSQUEDA DE EMPRESAS");
    EXPECT_EQ(guion.Ultima().texto, "Introduzca el nombre de la empresa a buscar. Si lo prefiere, puede indicar las "
                                    "primeras letras del nombre.\rPULSE CANCEL PARA ABANDONAR");
    EXPECT_EQ(guion.Ultima().porDefecto, "");
    EXPECT_EQ(QApplication::focusWidget(), codigo());
    EXPECT_EQ(codigo()->text(), "");

    // A code of "0" counts as no code: Enter asks for a name again instead of looking for company
    // 00000.
    QTest::keyClicks(codigo(), "0");
    // The first letters are enough and case does not count: "carp" proposes CARPINTERIA SUR, and
    // Yes takes its code.
    guion.Responde("carp").Responde(ui::vbYes);
    tecla(Qt::Key_Return);
    EXPECT_EQ(guion.Mensajes(), QStringList{"¿Es CARPINTERIA SUR la empresa buscada?"});
    EXPECT_EQ(codigo()->text(), "00002");
    EXPECT_EQ(QApplication::focusWidget(), nombre());
    EXPECT_EQ(nombre()->text(), "CARPINTERIA SUR");

    // Declining every company runs to the end: the code box is emptied, so
    // the name box sends the user back to it after the unknown-code message.
    QTest::mouseClick(codigo(), Qt::LeftButton);
    // Drops the requests recorded so far, so the list of messages below starts with this search.
    guion.Limpia();
    // The name, No to each of the two companies, then OK to the end-of-file message and to the
    // unknown-code one. The name only sets where the search starts: TALLERES NORTE is proposed
    // next although it does not begin with "carp".
    guion.Responde("carp").Responde(ui::vbNo).Responde(ui::vbNo).Responde(ui::vbOK).Responde(ui::vbOK);
    tecla(Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(guion.Mensajes(), (QStringList{"¿Es CARPINTERIA SUR la empresa buscada?",
                                             "¿Es TALLERES NORTE la empresa buscada?",
                                             "Se ha llegado al final de fichero en la búsqueda.",
                                             "La nueva empresa deber ser creada desde Torvex"}));
    EXPECT_EQ(codigo()->text(), "");
    EXPECT_EQ(QApplication::focusWidget(), codigo());
    EXPECT_TRUE(guion.Errores().isEmpty());
}

// An unknown code is refused and the window is left empty and locked; the
// pages open only while the code has five characters.
TEST_F(CodigoDeEmpresa, UnCodigoDesconocidoSeRehusaYLasPaginasSiguenAlCodigo)
{
    // Four characters keep the pages closed, the fifth opens them and deleting it closes them
    // again. The length alone decides: 00009 opens them although no such company exists.
    QTest::keyClicks(codigo(), "0000");
    EXPECT_FALSE(e->SSTab1()->isEnabled());
    QTest::keyClicks(codigo(), "9");
    EXPECT_TRUE(e->SSTab1()->isEnabled());
    QTest::keyClick(codigo(), Qt::Key_Backspace);
    EXPECT_FALSE(e->SSTab1()->isEnabled());
    QTest::keyClicks(codigo(), "9");
    guion.Responde(ui::vbOK);
    tecla(Qt::Key_Return);
    EXPECT_EQ(guion.Mensajes(), QStringList{"La nueva empresa deber ser creada desde Torvex"});
    EXPECT_EQ(guion.Ultima().titulo, "Produccion");
    EXPECT_EQ(codigo()->text(), "");
    // Emptying the box takes the length back to 0, so the refusal locks the pages by the same
    // rule.
    EXPECT_FALSE(e->SSTab1()->isEnabled());
    EXPECT_EQ(sesion().EmpresaActiva, "00001");
}

} // namespace
