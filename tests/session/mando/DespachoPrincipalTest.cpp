/*
 * Checks what the main window's dispatcher does with each key: the window, program or operation it
 * starts, the state it prepares first, and who may use it. Two tables drive the broad tests, one
 * key at a time, and the remaining tests follow single paths such as rights, document mode, the
 * side bar and windows open together. A typical test registers windows and operations, sets the
 * rights, calls AplicaEstado if it reads enabled flags, presses a key and inspects what the
 * fixture recorded. The active user, the window catalogue, the launcher and the users database are
 * shared by the process, so tests that depend on them set them first.
 */
#include "Banco.h"

#include "platform/core/ProgramFolder.h"
#include "platform/ui/CommandBarBand.h"
#include "platform/core/Sesion.h"
#include "session/mando/GuardiaVentanas.h"
#include "session/usuarios/TempPension.h"
#include "support/TestEnv.h"
#include "support/Espera.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QApplication>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>

using namespace torvex;
using namespace torvex::session;
using namespace torvex::session::prueba;

namespace {

class Despacho : public Banco {};

// One expected opening. Several keys may share a window and differ in the kind: M4020 and M4030
// both open IMFAC, the first with PRES and the second with PEDI.
struct CasoVentana {
    const char *clave;
    const char *ventana;
    const char *tipo;  // document kind, "" for none
    bool documento;    // opens in document mode
    bool puntero;      // the busy pointer was on while it opened
};

// Every key that opens a window, with the window and how it opens.
const CasoVentana casosVentana[] = {
    {"M1010", "EMPRESA", "", false, true},        {"M1011", "Almacenes", "", false, true},
    {"M1012", "FAMILIAS", "", false, true},       {"M1013", "MANTART", "", false, false},
    {"M10131", "AsistenteRegularizacionStocks", "", false, true},
    {"M1014", "TIPCLIENT", "", false, true},      {"M10151", "Clientes", "", false, true},
    {"M10152", "ACTUPERIODO", "", false, true},   {"M1016", "Representantes", "", false, true},
    {"M1017", "Proveedores", "", false, true},    {"M1018", "FABRICANTES", "", false, true},
    {"M1019", "cuentas", "", false, true},        {"M1020", "Zonas", "", false, true},
    {"M1021", "POSTAL", "", false, true},         {"M10221", "FPAGO", "", false, true},
    {"M10222", "Divisas", "", false, true},       {"M10223", "TIPCARTERA", "", false, true},
    {"M10224", "Bancos", "", false, true},        {"M10231", "TIVAS", "", false, true},
    {"M10232", "TIVAS", "", false, true},         {"M10233", "HACIENDA", "", false, true},
    {"M1024", "IDIOM", "", false, true},          {"M4010", "CICLOVEN", "", true, true},
    {"M4020", "IMFAC", "PRES", true, true},       {"M4030", "IMFAC", "PEDI", true, true},
    {"M4040", "IMFAC", "ALBA", true, true},       {"M4051", "IMFAC", "FACT", true, true},
    {"M4052", "FAUTO", "", true, true},           {"M4060", "IMFAC", "DEVO", true, true},
    {"M4070", "cartera", "", true, true},         {"M4091", "AsistenteAbonoRecibos", "", false, true},
    {"M4090", "ComiRepresent", "", false, true},  {"M5010", "IMFAC", "CPED", true, true},
    {"M5020", "IMFAC", "CALB", true, true},       {"M5031", "IMFAC", "CFAC", true, true},
    {"M5032", "GASTOS", "", true, true},
    {"M5050", "cartera", "", true, true},         {"M6020", "GARANTIAS", "", false, true},
    {"M7010", "ListImp", "", true, false},        {"M8011", "M115", "", false, true},
    {"M8012", "MOD180", "", false, true},         {"M8021", "M300", "", false, true},
    {"M9010", "OPCIONES", "", false, true},       {"Tool163", "MantenimientoEtiquetas", "", false, false},
    {"M9024", "PARACHEQUE", "", false, true},     {"M9016", "asiscambio", "", false, true},
    {"M90181", "impdocus", "", false, true},      {"M90182", "exportdocus", "", false, true},
    {"M90183", "exportdamb", "", false, true},    {"M9025", "TRASPASOVQ", "", false, true},
    {"M9022", "CALC", "", false, true},          {"M9023", "CALCNIF", "", false, true},        {"M10010", "ACERCA", "", false, true},
    {"M10012", "HOTLINE", "", false, true},       {"CambioPrecios", "AsisPrecios", "", false, false},
    {"Ofertas", "AsisOfertas", "", false, false}, {"Dispositivos", "MantDispositivos", "", false, false},
    {"Grupos", "AsisGrupos", "", false, false},   {"Cajas", "Cajas", "", false, false},
    {"Movimientos", "GrupMovimientos", "", false, false}, {"PropTorvex", "OPCIONES", "", false, true},
};

struct CasoPrograma {
    const char *clave;
    const char *programa; // a leading "/" means in the program folder
    devices::EstiloVentana estilo;
};

// Here the recording launcher receives these, so nothing really starts. M9020, G19, M9015, UTI9
// and A0000809 are pressed again further down with the real launcher in place.
const CasoPrograma casosPrograma[] = {
    {"M4080", "TELDROVAN", devices::EstiloVentana::Normal},
    {"M9020", "control.exe", devices::EstiloVentana::Normal},
    {"G19", "/VISDATA.EXE", devices::EstiloVentana::Normal},
    {"M9015", "netwatch.exe", devices::EstiloVentana::Normal},
    {"UTI9", "CDPLAYER.EXE", devices::EstiloVentana::Normal},
    {"A0000809", "WUPDMGR.EXE", devices::EstiloVentana::Normal},
    {"ConfigTickets", "Zunt", devices::EstiloVentana::Minimizada},
    {"Ticket", "QuintavoTerm", devices::EstiloVentana::Normal},
};

} // namespace

TEST_F(Despacho, CadaTeclaDeVentanaAbreSuVentanaComoDebe)
{
    registraTodas();
    // Document mode calls this operation before its window is created. An empty one is enough,
    // since this test judges document mode by the side bar.
    despacho->FijaOperacion("DeshabilitaMenuPrincipal", [](const QString &) {});
    // The active user outlives a test, so it is fixed here rather than taken from whichever test
    // ran before.
    sesion().UsuarioActivo = UsuarioAdministrador;
    for (const CasoVentana &c : casosVentana) {
        SCOPED_TRACE(c.clave);
        aperturas.clear();
        // A document row hides the side bar. Without showing it again, the next ordinary row could
        // fail its lateralVisible check because of the row before it.
        lateral->setVisible(true);
        // A marker no row uses as a kind. If it is still there when the window opens, the key left
        // the kind alone; an empty string could not tell that apart from a key that cleared it.
        mando().TipoDocumento = QStringLiteral("????");
        pulsa(QString::fromLatin1(c.clave));
        // This stops the test at the first wrong key, because the lines below read aperturas[0].
        ASSERT_EQ(aperturas.size(), 1u);
        EXPECT_EQ(aperturas[0].ventana, QString::fromLatin1(c.ventana));
        EXPECT_EQ(aperturas[0].punteroOcupado, c.puntero);
        EXPECT_EQ(aperturas[0].lateralVisible, !c.documento);
        if (*c.tipo)
            EXPECT_EQ(aperturas[0].tipoDocumento, QString::fromLatin1(c.tipo));
        else
            EXPECT_EQ(aperturas[0].tipoDocumento, QStringLiteral("????")); // no kind set
        EXPECT_FALSE(PunteroEstaOcupado(principal.get())) << "the pointer is always given back";
        // Document windows are registered to stay open. They must be gone before the next row,
        // since a window that is already open is brought forward instead of created, and the later
        // IMFAC rows would then record nothing.
        if (QWidget *w = CatalogoVentanas::instancia().Abierta(QString::fromLatin1(c.ventana)))
            w->close();
        // Deferred deletions normally wait for an event loop to regain control. Delivering them
        // here removes the closed window before the next key is pressed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_TRUE(guion.Peticiones().isEmpty());
}

TEST_F(Despacho, CadaTeclaDeProgramaArrancaSuProgramaSinArgumentos)
{
    for (const CasoPrograma &c : casosPrograma) {
        SCOPED_TRACE(c.clave);
        // Clearing first lets the size check count this key's launches alone.
        lanzador.Limpia();
        pulsa(QString::fromLatin1(c.clave));
        ASSERT_EQ(lanzador.Llamadas().size(), 1);
        const auto &l = lanzador.Llamadas()[0];
        // The slash does double duty as mark and separator: "/VISDATA.EXE" expects
        // CarpetaPrograma() followed by "/VISDATA.EXE", while "control.exe" is expected as it
        // stands, with no folder.
        const QString esperado = c.programa[0] == '/' ? CarpetaPrograma() + QString::fromLatin1(c.programa)
                                                      : QString::fromLatin1(c.programa);
        EXPECT_EQ(l.objetivo, esperado);
        EXPECT_TRUE(l.argumentos.isEmpty());
        EXPECT_EQ(l.estilo, c.estilo);
    }
}

TEST_F(Despacho, AyudaYPaginasDelFabricante)
{
    // The order of these four presses fixes the indexes used below: call 0 is the help, calls 1 to
    // 3 are the pages.
    pulsa("M10013");
    pulsa("M100112");
    pulsa("M100113");
    pulsa("M100114");
    ASSERT_EQ(lanzador.Llamadas().size(), 4);
    EXPECT_EQ(lanzador.Llamadas()[0].tipo, devices::LanzadorGrabador::Tipo::Ayuda);
    EXPECT_EQ(lanzador.Llamadas()[0].objetivo, QStringLiteral("html\\Principal.htm"));
    QStringList direcciones;
    for (int i = 1; i < 4; ++i) {
        EXPECT_EQ(lanzador.Llamadas()[i].tipo, devices::LanzadorGrabador::Tipo::Documento);
        direcciones << lanzador.Llamadas()[i].objetivo;
    }
    // removeDuplicates returns how many entries it dropped, so 0 means that the three addresses
    // differ.
    EXPECT_EQ(direcciones.removeDuplicates(), 0);
    EXPECT_TRUE(direcciones[0].startsWith("https://"));
}

TEST_F(Despacho, CadaTeclaDeOperacionLlamaASuOperacion)
{
    // The main window's own operations, and the tax forms' windows.
    registraTodas();
    QStringList llamadas;
    // op is captured by value: it points to a string literal, which outlives the loop, whereas a
    // reference to the loop variable would not.
    for (const char *op : {"CIERROELPROGRAMA", "COMERCIOELECTRONICO"})
        despacho->FijaOperacion(op, [&llamadas, op](const QString &) { llamadas << op; });
    pulsa("M1025");
    barra->Tools("menuconec")->action()->trigger();
    EXPECT_EQ(llamadas, QStringList({"CIERROELPROGRAMA", "COMERCIOELECTRONICO"}));

    pulsa("M8011");
    pulsa("M8012");
    pulsa("M8021");
    ASSERT_EQ(aperturas.size(), 3u);
    EXPECT_EQ(aperturas[0].ventana, "M115");
    EXPECT_EQ(aperturas[1].ventana, "MOD180");
    EXPECT_EQ(aperturas[2].ventana, "M300");
}

TEST_F(Despacho, DevolucionAProveedoresLoDiceSinAbrirVentana)
{
    // Its window could take a supplier and lines but never save them.
    registraTodas();
    sesion().UsuarioActivo = UsuarioAdministrador;
    // The same notice must come by both routes: the bar's action, and Ejecuta called directly with
    // the key.
    for (const QString &desde : {QStringLiteral("barra"), QStringLiteral("lateral")}) {
        SCOPED_TRACE(desde.toStdString());
        guion.Limpia();
        aperturas.clear();
        if (desde == QLatin1String("barra"))
            pulsa("M5040");
        else
            despacho->Ejecuta("M5040");
        EXPECT_TRUE(aperturas.empty());
        // No opening was recorded, and the catalogue must hold no IMFAC either, since other keys
        // open that same window.
        EXPECT_EQ(CatalogoVentanas::instancia().Abierta("IMFAC"), nullptr);
        ASSERT_EQ(guion.Peticiones().size(), 1);
        EXPECT_EQ(guion.Ultima().texto,
                  QStringLiteral("La devolución a proveedores no se puede grabar en esta versión: registre un abono "
                                 "del proveedor como factura de compra con cantidades negativas."));
        EXPECT_EQ(guion.Ultima().icono, ui::vbInformation);
        EXPECT_FALSE(PunteroEstaOcupado(principal.get()));
    }
}

TEST_F(Despacho, TodaTeclaDeLaTablaEstaEnLaBarraYTodaEntradaDeMenuEnLaTabla)
{
    // pulsa uses the result of Tools without checking it, so a table key missing from the bar
    // would crash other tests; here it is reported by name.
    for (const QString &clave : todas())
        EXPECT_NE(barra->Tools(clave), nullptr) << clave.toStdString();
    // Entries of the drop-downs that do nothing by design.
    const QStringList sinFila = {"M40991"};
    // The opposite direction: a menu entry without a row in the table could be clicked but would
    // lead nowhere, so each exception has to be listed in sinFila.
    for (const QString &clave : MenuPrincipal::ClavesMenus(barra))
        if (!sinFila.contains(clave)) {
            EXPECT_NE(BuscaEntradaMando(clave), nullptr) << clave.toStdString();
        }
    EXPECT_EQ(barra->Tools("M4051")->Caption(), QStringLiteral("&Emisión de facturas"));
    // Captions are compared exactly, including the ampersand that marks the shortcut letter and
    // the space at the end.
    EXPECT_EQ(barra->Tools("M90183")->Caption(), QStringLiteral("&Fichero contable externo "));
    EXPECT_FALSE(barra->Tools("TPV")->Visible());
}

TEST_F(Despacho, TeclasSinFilaNoHacenNada)
{
    registraTodas();
    // The exit is wired to a failure, so a key that wrongly reached it would be caught even though
    // it opens no window.
    despacho->FijaOperacion("CIERROELPROGRAMA", [](const QString &) { ADD_FAILURE(); });
    // "m1010" and "M1010 " differ from a real key only by case and by a trailing space. M1010 has
    // a registered window here, so a lookup that folded case or trimmed would show up in
    // aperturas.
    for (const char *clave : {"M40991", "Tool121", "SalPop", "M1015", "M4050", "VENTAS", "Tool144", "m1010", "M1010 ",
                              "añadedoc", "candeldocu", "carsalir", "mnuBorra", ""}) {
        SCOPED_TRACE(clave);
        // Decoded as UTF-8 because "añadedoc" has a letter outside ASCII; fromLatin1 would turn
        // its two bytes into two characters.
        despacho->Ejecuta(QString::fromUtf8(clave));
    }
    EXPECT_TRUE(aperturas.empty());
    EXPECT_TRUE(lanzador.Llamadas().isEmpty());
    EXPECT_TRUE(guion.Peticiones().isEmpty());
    EXPECT_FALSE(PunteroEstaOcupado(principal.get()));
}

TEST_F(Despacho, SinVentanaNiOperacionLaTeclaQuedaDeshabilitadaYNoHaceNada)
{
    despacho->FijaPermitidas(todas());
    despacho->AplicaEstado();
    // Windows no one has registered yet, and an exit no one has wired.
    for (const char *clave : {"M1011", "M4020", "M8011", "M9019", "M90171", "M1025"}) {
        SCOPED_TRACE(clave);
        EXPECT_FALSE(despacho->Disponible(clave));
        EXPECT_FALSE(barra->Tools(clave)->Enabled());
        despacho->Ejecuta(clave);
    }
    EXPECT_TRUE(guion.Peticiones().isEmpty()) << "no confirmation for a window that is not there";
    EXPECT_TRUE(lateral->isVisible() || !principal->isVisible());
    // Programs, pages and own operations are there.
    for (const char *clave : {"M9020", "M100112", "M10013", "M2010", "AccDirec", "M9021", "M100115", "M10012", "M9010", "PropTorvex", "M1010", "M9011"})
        EXPECT_TRUE(barra->Tools(clave)->Enabled()) << clave;
    // The side bar's exit follows M1025, whose operation has not been wired yet. Further down,
    // wiring it enables both.
    EXPECT_FALSE(lateral->FindItem("SALIR")->Enabled());
    // The whole bar enabled again, as when a document window closes.
    for (ui::CommandBarTool *t : barra->ToolList())
        t->setEnabled(true);
    // setEnabled(true) does not override the dispatcher: M1011 has no window and stays disabled,
    // while M9020 starts a program and accepts the change.
    EXPECT_FALSE(barra->Tools("M1011")->Enabled());
    EXPECT_TRUE(barra->Tools("M9020")->Enabled());

    // A later issue brings the window; the key comes alive.
    registra("Almacenes");
    registra("M115");
    despacho->FijaOperacion("CIERROELPROGRAMA", [](const QString &) {});
    despacho->AplicaEstado();
    EXPECT_TRUE(barra->Tools("M1011")->Enabled());
    EXPECT_TRUE(barra->Tools("M8011")->Enabled());
    EXPECT_TRUE(barra->Tools("M1025")->Enabled());
    EXPECT_TRUE(lateral->FindItem("SALIR")->Enabled());
    // MOD180, the window of M8012, was not registered above. It shows that the refresh judges each
    // key by its own target instead of enabling the whole bar.
    EXPECT_FALSE(barra->Tools("M8012")->Enabled());
}

TEST_F(Despacho, SinDerechoLaTeclaQuedaDeshabilitadaEnAmbasBarras)
{
    registraTodas();
    despacho->FijaOperacion("CIERROELPROGRAMA", [](const QString &) {});
    QStringList permitidas = todas();
    // M3010 and M6010 also have items in the side bar, so removing them must disable CONTACTOS and
    // SEGUIMIENTO as well. M1017 is checked on the command bar.
    permitidas.removeAll("M3010");
    permitidas.removeAll("M6010");
    permitidas.removeAll("M1017");
    despacho->FijaPermitidas(permitidas);
    despacho->AplicaEstado();
    EXPECT_FALSE(barra->Tools("M1017")->Enabled());
    EXPECT_FALSE(barra->Tools("M3010")->Enabled());
    EXPECT_FALSE(lateral->FindItem("CONTACTOS")->Enabled());
    EXPECT_FALSE(lateral->FindItem("SEGUIMIENTO")->Enabled());
    // M1016 and the exit kept their rights, which shows that only the keys removed from the list
    // are affected.
    EXPECT_TRUE(barra->Tools("M1016")->Enabled());
    EXPECT_TRUE(lateral->FindItem("SALIR")->Enabled());
    barra->Tools("M1017")->setEnabled(true);
    EXPECT_FALSE(barra->Tools("M1017")->Enabled()) << "a right lacking keeps it disabled";
    // A disabled item raises nothing.
    lateral->ClickItem(lateral->FindItem("SEGUIMIENTO"));
    EXPECT_TRUE(lanzador.Llamadas().isEmpty());
}

TEST_F(Despacho, DerechosIlegiblesOSinDarDejanSoloLaSalida)
{
    registraTodas();
    // A new dispatcher is needed because SetUp already granted every right to the old one. The new
    // one is built before the old one is destroyed, so for a moment both hold the same bars.
    despacho = std::make_unique<DespachoPrincipal>(principal.get(), barra, lateral);
    despacho->FijaOperacion("CIERROELPROGRAMA", [](const QString &) {});
    // Nothing given yet: closed.
    despacho->AplicaEstado();
    EXPECT_FALSE(barra->Tools("M1017")->Enabled());
    EXPECT_TRUE(barra->Tools("M1025")->Enabled());
    // Every right is granted first so that the failed read has something to take away. Otherwise
    // the keys would already be disabled and the test could not tell a withdrawal from rights left
    // as they were.
    despacho->FijaPermitidas(todas());
    // The users database is not open: the rights cannot be read.
    CierraBDTempPension();
    despacho->AplicaDerechos("ANA");
    despacho->AplicaEstado();
    // The comparison itself is the expected value: true for M1025, false for every other key of
    // the table. With unreadable rights the user can still leave, but do nothing else.
    for (const QString &clave : todas())
        EXPECT_EQ(barra->Tools(clave)->Enabled(), clave == "M1025") << clave.toStdString();
    EXPECT_FALSE(lateral->FindItem("CONTACTOS")->Enabled());
    EXPECT_TRUE(lateral->FindItem("SALIR")->Enabled());
}

TEST_F(Despacho, DerechosDeLaBaseDeUsuarios)
{
    registraTodas();
    CreaBDTempPension();
    AbreBDTempPension();
    ASSERT_TRUE(GuardaUsuario("ANA", "clave", "Ana", false));
    // The three outcomes of a stored right: "1" takes the key away (M4051), "2" leaves it usable
    // (M4020), and a key with no entry, such as M1017, is usable too.
    ASSERT_TRUE(EscribeDerecho("ANA", "M4051", "1"));
    ASSERT_TRUE(EscribeDerecho("ANA", "M4020", "2"));
    despacho->AplicaDerechos("ANA");
    despacho->AplicaEstado();
    EXPECT_FALSE(barra->Tools("M4051")->Enabled());
    EXPECT_TRUE(barra->Tools("M4020")->Enabled());
    EXPECT_TRUE(barra->Tools("M1017")->Enabled());
    CierraBDTempPension();
}

// A window whose key the user may not use does not open from another
// window either (the invoice's customer picture, "¿Dese crearlo ahora?").
TEST_F(Despacho, UnaVentanaSinDerechoNoAbreDesdeNingunSitio)
{
    registraTodas();
    CreaBDTempPension();
    AbreBDTempPension();
    ASSERT_TRUE(GuardaUsuario("ANA", "clave", "Ana", false));
    ASSERT_TRUE(EscribeDerecho("ANA", "M10151", "1"));
    ASSERT_TRUE(EscribeDerecho("ANA", "M1013", "1"));
    // Puts a guard on the catalogue itself, so a refusal no longer depends on the window being
    // asked for through a key.
    GuardaVentanasPorDerechos();
    EXPECT_EQ(ClavesDeVentana("Clientes"), QStringList{"M10151"});
    // One window can belong to several keys; TIVAS is reached by both M10231 and M10232.
    EXPECT_EQ(ClavesDeVentana("TIVAS"), (QStringList{"M10231", "M10232"}));
    // ANA is refused Clientes and MANTART by the two entries above and may open Proveedores, which
    // has none. CONTROLUSU is closed to her without any entry, as it is kept for the
    // administrator.
    const struct {
        const char *usuario;
        const char *ventana;
        bool abre;
    } casos[] = {
        {"ANA", "Clientes", false}, {"ANA", "MANTART", false},       {"ANA", "Proveedores", true},
        {"ANA", "CONTROLUSU", false}, {"ADMINISTRADOR", "Clientes", true}, {"ADMINISTRADOR", "CONTROLUSU", true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.usuario) + " " + c.ventana);
        aperturas.clear();
        guion.Limpia();
        sesion().UsuarioActivo = QString::fromLatin1(c.usuario);
        // The catalogue is called directly, as another window would do, so neither the bar nor the
        // dispatcher can be what refuses.
        const bool abierta = CatalogoVentanas::instancia().MuestraModal(QString::fromLatin1(c.ventana), principal.get());
        EXPECT_EQ(abierta, c.abre);
        EXPECT_EQ(aperturas.size(), c.abre ? 1u : 0u);
        if (c.abre) {
            EXPECT_TRUE(guion.Peticiones().isEmpty());
        } else {
            ASSERT_EQ(guion.Peticiones().size(), 1);
            EXPECT_EQ(guion.Ultima().texto, QStringLiteral("Usted no tiene derechos para entrar en este apartado. "
                                                           "Contacte con el administrador del sistema"));
            EXPECT_EQ(guion.Ultima().titulo, QStringLiteral("TorVex .- Control de Usuarios"));
        }
    }
    // An unreadable users table grants nothing.
    CierraBDTempPension();
    // Even the administrator is refused now, so the result comes from the closed database and not
    // from the user's rights.
    sesion().UsuarioActivo = "ADMINISTRADOR";
    EXPECT_FALSE(CatalogoVentanas::instancia().MuestraModal("Clientes", principal.get()));
    // The catalogue outlives this test. With the guard left in place and the database closed,
    // windows asked for by later tests would be refused.
    CatalogoVentanas::instancia().FijaGuardia({});
}

TEST_F(Despacho, ModoDocumentoEntregaLaBarraYLaVentanaQuedaAbierta)
{
    registraTodas();
    QStringList orden;
    // Notes the portfolio page at the moment the bar is given up. It reads 0 here and 5 when the
    // window is created, which fixes the order: bar first, then page, then window.
    despacho->FijaOperacion("DeshabilitaMenuPrincipal", [&](const QString &) {
        orden << QStringLiteral("deshabilita:%1").arg(mando().PaginaInicialCartera);
    });
    // A child widget is not visible while its parent is hidden, so without this the check that
    // lateral is hidden would pass whatever the dispatcher did.
    principal->show();
    pulsa("M5050");
    ASSERT_EQ(aperturas.size(), 1u);
    EXPECT_EQ(orden, QStringList{"deshabilita:0"}) << "the page is set after the bar is given up";
    EXPECT_EQ(aperturas[0].paginaCartera, 5);
    EXPECT_FALSE(lateral->isVisible());
    QWidget *cartera = CatalogoVentanas::instancia().Abierta("cartera");
    ASSERT_NE(cartera, nullptr);
    EXPECT_TRUE(cartera->isVisible());
    // One instance: showing it again does not create another.
    mando().PaginaInicialCartera = 0;
    pulsa("M4070");
    // M4070 and M5050 share the cartera window, so the second key finds it open and the creating
    // function does not run again.
    EXPECT_EQ(aperturas.size(), 1u);
    EXPECT_EQ(CatalogoVentanas::instancia().Abierta("cartera"), cartera);
    // The bars given up say why while it is open.
    QWidget *menu = barra->Bands("MENU")->menuBar();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->toolTip(), QStringLiteral("El menú principal espera a que se cierre la ventana abierta: se trabaja "
                                              "en un documento cada vez. Ciérrela con Salir para volver a usarlo."));
    // Both bars must give the same reason, so the tooltip of the button bar is compared with that
    // of the menu.
    EXPECT_EQ(barra->Bands("BANDA")->toolBar()->toolTip(), menu->toolTip());
    cartera->close();
    // The pointer cartera is dead from here on; what follows asks the catalogue by name instead.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(CatalogoVentanas::instancia().Abierta("cartera"), nullptr);
    EXPECT_TRUE(menu->toolTip().isEmpty());
}

TEST_F(Despacho, TiposDeImpuestoConservanElUltimoModo)
{
    registraTodas();
    pulsa("M10231");
    pulsa("M10232");
    ASSERT_EQ(aperturas.size(), 2u);
    // Both keys open TIVAS and differ in the mode they set beforehand: M10231 sets 2 and M10232
    // sets 1.
    EXPECT_EQ(aperturas[0].modoImpuesto, 2);
    EXPECT_EQ(aperturas[1].modoImpuesto, 1);
    // Closing the window does not reset the mode, so whoever reads it next finds the value of the
    // last key pressed.
    EXPECT_EQ(mando().ModoTiposImpuesto, 1);
}

TEST_F(Despacho, EmpresasRellenaElComboTrasCerrarseConElPunteroOcupado)
{
    registraTodas();
    bool ocupado = false;
    int veces = 0;
    // This work belongs to the command but comes after its window: when it runs, EMPRESA must no
    // longer be open and the busy pointer must be on again.
    despacho->FijaOperacion("RellenaComboEmpresas", [&](const QString &) {
        ++veces;
        ocupado = PunteroEstaOcupado(principal.get());
        EXPECT_EQ(CatalogoVentanas::instancia().Abierta("EMPRESA"), nullptr) << "after the window has closed";
    });
    pulsa("M1010");
    // Checked straight after pulsa, so the command has to wait for its window and finish the
    // refill before it returns.
    EXPECT_EQ(veces, 1);
    EXPECT_TRUE(ocupado);
    EXPECT_FALSE(PunteroEstaOcupado(principal.get()));
}

TEST_F(Despacho, ControlDeUsuariosSoloParaElAdministrador)
{
    registraTodas();
    CreaBDTempPension();
    AbreBDTempPension();
    ASSERT_TRUE(GuardaUsuario("ANA", "clave", "Ana", false));
    struct Caso {
        const char *usuario;
        // ANA exists without being administrator and NADIE was not created; both are refused with
        // the same message. The spaces before ADMINISTRADOR must not stop the name from being
        // recognised.
        bool abre;
    } casos[] = {{"ANA", false}, {"NADIE", false}, {"  ADMINISTRADOR", true}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.usuario);
        aperturas.clear();
        guion.Limpia();
        sesion().UsuarioActivo = QString::fromLatin1(c.usuario);
        pulsa("M9011");
        EXPECT_EQ(aperturas.size(), c.abre ? 1u : 0u);
        if (!c.abre) {
            ASSERT_EQ(guion.Peticiones().size(), 1);
            EXPECT_EQ(guion.Ultima().texto, QStringLiteral("Usted no tiene derechos de administrador. No podrá entrar "
                                                           "en este apartado. Contacte con el administrador del sistema"));
            EXPECT_EQ(guion.Ultima().titulo, QStringLiteral("TorVex .- Control de Usuarios"));
            EXPECT_EQ(guion.Ultima().icono, ui::vbInformation);
        }
        EXPECT_FALSE(PunteroEstaOcupado(principal.get()));
    }
    // An unreadable users table counts as no right.
    CierraBDTempPension();
    aperturas.clear();
    // The active user is still the administrator of the last row, so only the closed database can
    // explain the refusal.
    pulsa("M9011");
    EXPECT_TRUE(aperturas.empty());
}

TEST_F(Despacho, LaBarraLateralLlegaALasMismasOrdenes)
{
    registraTodas();
    despacho->FijaPermitidas(todas());
    // The company and the user become the arguments of the SEGUIMIENTO program, in that order, as
    // checked below.
    sesion().EmpresaActiva = "00001";
    sesion().UsuarioActivo = "ANA";
    QStringList salidas;
    despacho->FijaOperacion("CIERROELPROGRAMA", [&](const QString &) { salidas << "salir"; });
    const auto item = [&](const char *k) { lateral->ClickItem(lateral->FindItem(QString::fromLatin1(k))); };
    item("SEGUIMIENTO");
    ASSERT_EQ(lanzador.Llamadas().size(), 1);
    EXPECT_EQ(lanzador.Llamadas()[0].argumentos, QStringList({"00001", "ANA"}));
    item("SALIR");
    EXPECT_EQ(salidas, QStringList{"salir"});
    item("VENTAS");
    item("PRODUCCION");
    item("COMPRAS");
    // Recorded by the MuestraBanda operation that SetUp wires: each of the three items asks for a
    // band by name and opens no window.
    EXPECT_EQ(bandasMostradas, QStringList({"MENUVENTAS", "MENUPRODUCCION", "MENUCOMPRAS"}));
    // The contacts program is not installed: nothing, and no message.
    lanzador.Limpia();
    item("CONTACTOS");
    item("PARA");
    EXPECT_TRUE(lanzador.Llamadas().isEmpty());
    EXPECT_TRUE(guion.Peticiones().isEmpty());
    // The daily panel and the shop wizard open in document mode once they exist.
    registra("parahoy", false);
    despacho->FijaOperacion("DeshabilitaMenuPrincipal", [&](const QString &) { salidas << "deshabilita"; });
    // The daily panel hangs from a group heading and not from an item, so it is raised through
    // GroupClick. It must hide the side bar and give up the main menu like a document key from the
    // bar.
    despacho->Lateral().GroupClick("HOY");
    ASSERT_EQ(aperturas.size(), 1u);
    EXPECT_EQ(aperturas[0].ventana, "parahoy");
    EXPECT_FALSE(aperturas[0].lateralVisible);
    EXPECT_EQ(salidas.last(), "deshabilita");
}

TEST_F(Despacho, UnaVentanaDeDocumentoQueNoAbreDevuelveLasBarras)
{
    despacho->FijaPermitidas(todas());
    QStringList llamadas;
    despacho->FijaOperacion("DeshabilitaMenuPrincipal", [&](const QString &) { llamadas << "deshabilita"; });
    despacho->FijaOperacion("HabilitaMenuPrincipal", [&](const QString &) { llamadas << "habilita"; });
    // Throws an int, which a handler for std::exception would not catch, so the dispatcher has to
    // recover whatever the window's creation throws.
    CatalogoVentanas::instancia().Registra("GASTOS", [](QWidget *) -> QWidget * { throw 1; });
    // Applied after the registration, so that M5032 is enabled when it is pressed.
    despacho->AplicaEstado();
    principal->show();
    pulsa("M5032");
    // The bars are given up before the window is tried, so a failure has to undo that step.
    // Without the second call the user would be left with no menu and no window to close.
    EXPECT_EQ(llamadas, QStringList({"deshabilita", "habilita"}));
    EXPECT_TRUE(lateral->isVisible());
    EXPECT_TRUE(barra->Tools("M5032")->Enabled());
    EXPECT_FALSE(PunteroEstaOcupado(principal.get()));
}

namespace {

// The search path of the test, for as long as it runs.
class RutaDeBusqueda
{
public:
    // The initialiser reads the old PATH before the body replaces it. While the object lives,
    // programs are looked for in carpeta and nowhere else, so what this machine has installed
    // cannot change the result.
    explicit RutaDeBusqueda(const QString &carpeta) : antes_(qgetenv("PATH")) { qputenv("PATH", carpeta.toLocal8Bit()); }
    ~RutaDeBusqueda() { qputenv("PATH", antes_); }

private:
    QByteArray antes_;
};

// Stand-ins for this desktop's programs: each leaves a file named after
// itself in `marcas` with the arguments it was given.
void ponSustitutos(const QString &carpeta, const QString &marcas, const QStringList &nombres)
{
    QDir().mkpath(carpeta);
    for (const QString &n : nombres) {
        QFile f(carpeta + u'/' + n);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\nprintf '%s' \"$*\" > '" + marcas.toUtf8() + "'/\"${0##*/}\"\n");
        // Closing writes out the contents and releases the file; Linux refuses to execute a file
        // that is still open for writing.
        f.close();
        // A new file has no execute permission, and a search for programs would pass it over.
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser);
    }
}

} // namespace

TEST_F(Despacho, LosProgramasDeOtroSistemaArrancanSuEquivalenteODicenQueFalta)
{
    const QString raiz = test::freshDir("ajenos");
    const QString vacia = raiz + "/vacia";
    const QString sustitutos = raiz + "/bin";
    const QString marcas = raiz + "/marcas";
    QDir().mkpath(vacia);
    QDir().mkpath(marcas);
    ponSustitutos(sustitutos, marcas, {"gnome-control-center", "sqlitebrowser"});
    // Puts the recording launcher back on every way out, including an ASSERT that leaves the test
    // halfway. Later launches would otherwise go on using the real one.
    struct Real {
        devices::Lanzador *doble;
        ~Real() { devices::FijaLanzador(doble); }
    } real{&lanzador};
    // Without a launcher fixed, the keys go to the real one, which searches PATH and starts
    // processes.
    devices::FijaLanzador(nullptr);
    const struct {
        const char *clave;
        const char *equivalente; // nullptr: none exists here
        const char *aviso;       // the start of what is said without one
    } casos[] = {
        {"M9020", "gnome-control-center", "Este equipo no tiene la configuración de su escritorio instalada"},
        {"G19", "sqlitebrowser", "No hay ningún administrador de bases de datos instalado en este equipo"},
        {"M9015", nullptr, "El monitor de red es un programa de Windows que este sistema no tiene"},
        {"UTI9", nullptr, "El lector de CD es un programa de Windows que este sistema no tiene"},
        {"A0000809", nullptr, "Windows Update no existe en este sistema"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.clave);
        {
            // First pass, with an empty folder as search path: every key must say what is missing,
            // even those that have an equivalent. The block ends the object's life, so PATH is
            // restored before the second pass changes it again.
            RutaDeBusqueda ruta(vacia);
            guion.Limpia();
            pulsa(QString::fromLatin1(c.clave));
            ASSERT_EQ(guion.Mensajes().size(), 1);
            EXPECT_TRUE(guion.Mensajes()[0].startsWith(QString::fromUtf8(c.aviso))) << guion.Mensajes()[0].toStdString();
            EXPECT_EQ(guion.Ultima().titulo, QStringLiteral("TorVex"));
        }
        RutaDeBusqueda ruta(sustitutos);
        guion.Limpia();
        pulsa(QString::fromLatin1(c.clave));
        if (c.equivalente) {
            const QString marca = marcas + u'/' + QString::fromLatin1(c.equivalente);
            // The program runs as a separate process and leaves its file at no fixed moment, so
            // the test polls for it up to a limit instead of looking once.
            EXPECT_TRUE(QTest::qWaitFor([&] { return QFileInfo(marca).isFile(); }, torvex::test::kEsperaMaxima)) << "started";
            EXPECT_TRUE(guion.Mensajes().isEmpty());
        } else {
            ASSERT_EQ(guion.Mensajes().size(), 1) << "nothing here stands for it";
            EXPECT_TRUE(guion.Mensajes()[0].startsWith(QString::fromUtf8(c.aviso)));
        }
    }
    // One file for each of the two rows with an equivalent. A third would mean that some key had
    // started the wrong program.
    EXPECT_EQ(QDir(marcas).entryList(QDir::Files).size(), 2) << "nothing else was started";
}

// A window of the menu opens over the others, all of them usable; each
// command waits for its own window, and what follows a window runs as it
// closes, whichever closes first.
TEST_F(Despacho, LasVentanasDelMenuNoSeEsperanUnasAOtras)
{
    for (const char *v : {"Clientes", "FPAGO", "EMPRESA"})
        registra(QString::fromLatin1(v), false);
    QStringList orden;
    despacho->FijaOperacion("RellenaComboEmpresas", [&](const QString &) {
        orden << QStringLiteral("combo");
        EXPECT_TRUE(PunteroEstaOcupado(principal.get()));
    });
    principal->show();
    CatalogoVentanas &c = CatalogoVentanas::instancia();
    // Each timer is set before the key that opens a window, because pulsa does not return until
    // that window closes. The timer then fires inside the command's own wait, so the three
    // commands end up nested: Clientes, FPAGO, EMPRESA.
    QTimer::singleShot(0, [&] {
        QWidget *clientes = c.Abierta("Clientes");
        ASSERT_NE(clientes, nullptr);
        EXPECT_FALSE(clientes->isModal());
        EXPECT_FALSE(PunteroEstaOcupado(principal.get())) << "the user works in it";
        QTimer::singleShot(0, [&] {
            QWidget *formas = c.Abierta("FPAGO");
            ASSERT_NE(formas, nullptr);
            // The references to clientes and formas stay valid because the functions that declare
            // them are still waiting in their own pulsa while this one runs.
            QTimer::singleShot(0, [&] {
                QWidget *empresas = c.Abierta("EMPRESA");
                ASSERT_NE(empresas, nullptr);
                for (QWidget *w : {clientes, formas, empresas})
                    EXPECT_TRUE(w->isVisible() && !w->isModal()) << w->objectName().toStdString();
                EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
                // Open already: it comes forward and the command returns at once.
                pulsa("M10151");
                // Still three: pressing the key of an open window created no fourth one, and
                // returned without waiting for it to close.
                EXPECT_EQ(aperturas.size(), 3u);
                orden << QStringLiteral("clientes al frente");
                // The first one opened closes first.
                clientes->close();
                // Clientes is deleted here, yet its command cannot return, since the other two are
                // still running on top of it. From this line on, the pointer must not be used.
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                EXPECT_EQ(c.Abierta("Clientes"), nullptr);
                // Ends the wait of M1010: its refill runs and notes "combo", and only then does
                // that pulsa return and note "empresas cerrada".
                empresas->close();
            });
            pulsa("M1010");
            orden << QStringLiteral("empresas cerrada");
            EXPECT_TRUE(formas->isVisible()) << "closing the others left it open";
            formas->close();
        });
        pulsa("M10221");
        orden << QStringLiteral("formas cerrada");
    });
    pulsa("M10151");
    // The commands return from the innermost outwards, though Clientes closed first. Its own
    // command comes back last, right before this line.
    EXPECT_EQ(orden, QStringList({"clientes al frente", "combo", "empresas cerrada", "formas cerrada"}));
    ASSERT_EQ(aperturas.size(), 3u);
    EXPECT_EQ(aperturas[0].ventana, "Clientes");
    EXPECT_EQ(aperturas[1].ventana, "FPAGO");
    EXPECT_EQ(aperturas[2].ventana, "EMPRESA");
    EXPECT_FALSE(PunteroEstaOcupado(principal.get()));
    for (const char *v : {"Clientes", "FPAGO", "EMPRESA"})
        EXPECT_EQ(c.Abierta(QString::fromLatin1(v)), nullptr) << v;
}
