/*
 * Drives the main window from load to exit and checks what it leaves in the session, the registry,
 * the databases and its own bars. The fixture logs an administrator in, counts program ends
 * instead of letting them happen, and puts a window that closes by itself in place of the company
 * window. A test writes companies and registry values first and then calls carga(), because
 * loading reads them. Message boxes get their answers in advance from a DialogosGuion, and the
 * exit dialog gets its answer from a timer set before it opens.
 */
#include "EmpresaPrueba.h"

#include "data/empresa/Contadores.h"
#include "platform/core/Claves.h"
#include "platform/core/ProgramFolder.h"
#include "platform/core/Reloj.h"
#include "platform/core/Sesion.h"
#include "platform/registry/Registro.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/DialogosGuion.h"
#include "session/inicio/BasesComunes.h"
#include "session/inicio/EstadoSesion.h"
#include "session/inicio/FinPrograma.h"
#include "platform/ui/SideBar.h"
#include "platform/ui/SideBarItem.h"
#include "session/mando/CatalogoVentanas.h"
#include "session/mando/DespachoPrincipal.h"
#include "session/mando/MenuPrincipal.h"
#include "session/mando/ValoresMando.h"
#include "session/principal/CHAO.h"
#include "session/principal/DerechosMenu.h"
#include "session/principal/gesMain.h"
#include "session/usuarios/TempPension.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QComboBox>
#include <QPushButton>
#include <QTimer>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

using namespace torvex;
using namespace torvex::session;

namespace {

// "activa" under this key is the company that loading opens, and a change of company or an exit
// writes it back. "usuario" is blanked on exit.
const QString kDialogo = QStringLiteral("Software\\Kestrelon\\Torvex\\Dialogo");
const QString kApariencia = QStringLiteral("Software\\Kestrelon\\Torvex\\Opciones\\Apariencia");

void escribe(const QString &clave, const QString &valor, const QString &texto)
{
    // The root is shared state, not an argument, so both helpers set it before each access instead
    // of relying on what earlier code left there.
    RaizRegistro = 0;
    ESCRIBEREGISTRO(clave, valor, texto, 1);
}

QString lee(const QString &clave, const QString &valor)
{
    RaizRegistro = 0;
    return LEEREGISTRO(clave, valor);
}

// Answers the exit dialog when it shows: the row to choose, or -1 for "Cancelar".
void respondeCHAO(int fila)
{
    // The exit dialog blocks its caller, so the answer is queued first and runs from the dialog's
    // own event loop. Call this before the code that opens the dialog; called afterwards it would
    // come too late.
    QTimer::singleShot(0, [fila] {
        auto *chao = qobject_cast<CHAO *>(QApplication::activeModalWidget());
        if (!chao) {
            // The dialog may be visible without being the active modal widget, so the top-level
            // windows are searched as well.
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *c = qobject_cast<CHAO *>(w); c && c->isVisible())
                    chao = c;
        }
        // A failed ASSERT here returns from the lambda alone; the test that queued it goes on.
        ASSERT_NE(chao, nullptr);
        // The tests below fix what each answer leads to: rows 0 and 1 end the program, row 2
        // hibernates the window, and -1 cancels, which leaves RespuestaSalida at 4.
        if (fila < 0) {
            chao->Command2()->click();
            return;
        }
        chao->Combo1()->setCurrentIndex(fila);
        chao->Command1()->click();
    });
}

// The state after a login as the administrator, with the shared databases open.
class Principal : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The counter stands in for the real end of the process, so a test can go on after an exit
        // and check what was saved.
        FijaTerminador([this](int) { ++terminado; });
        // The registry keys come before the databases, and the temporary database is created
        // before it is opened.
        CREACLAVES();
        AbreBasesComunes();
        CreaBDTempPension();
        AbreBDTempPension();
        sesion().UsuarioActivo = QStringLiteral("ADMINISTRADOR");
        sesion().NombreUsuarioSesion = QStringLiteral("Administrador de TORVEX");
        sesion().EmpresaActiva.clear();
        sesion().EjercicioActivo.clear();
        // The fresh state must come before the password below, since this assignment replaces the
        // whole structure.
        estado() = EstadoSesion{};
        // Kept in ciphered form, as the return from hibernation compares what is typed with it.
        estado().ClaveSesion = CifraClave(QStringLiteral("PLIXOR"));
        // The company window as the catalogue opens it: it closes at once.
        CatalogoVentanas::instancia().Registra(QStringLiteral("EMPRESA"), [this](QWidget *) {
            ++ventanasEmpresa;
            // Notes whether the main window had finished loading at this moment: 0 when the load
            // itself opens the company window, 1 when a menu command does.
            cargadaAlAbrirEmpresa = ventana->VentanaCargada();
            auto *w = new QWidget;
            // Closes on the next turn of the event loop, after the catalogue has received the
            // pointer. With w as the context object, the timer is dropped if w is deleted first.
            QTimer::singleShot(0, w, &QWidget::close);
            return w;
        });
    }
    void TearDown() override
    {
        // The window goes first, while the hooks it may call still point at a living fixture. Both
        // hooks are then replaced, because their lambdas hold this fixture's address and would
        // outlast it.
        ventana.reset();
        CatalogoVentanas::instancia().Registra(QStringLiteral("EMPRESA"), {});
        FijaTerminador({});
    }
    // Codes and names sort in opposite ways (00001 Beta, 00002 Alfa), so a list ordered by name
    // cannot be mistaken for one ordered by code. The currencies differ too, which makes a change
    // of company visible in MonedaBase.
    void dosEmpresas()
    {
        test::AnadeEmpresa(QStringLiteral("00001"), QStringLiteral("Beta"), {{"empmondeda", "EUR"}});
        test::AnadeEmpresa(QStringLiteral("00002"), QStringLiteral("Alfa"), {{"empmondeda", "PTS"}});
        QDir().mkpath(CarpetaPrograma() + QStringLiteral("/Empresa00001"));
        QDir().mkpath(CarpetaPrograma() + QStringLiteral("/Empresa00002"));
    }
    void carga()
    {
        // On a second call in the same test the new window is built before the assignment destroys
        // the old one, so for a moment both exist.
        ventana = std::make_unique<gesMain>();
        ventana->Carga();
    }
    QComboBox *lista(const char *clave) { return ventana->Tool(QString::fromLatin1(clave))->combo(); }
    // The user's choice in a list of the main bar.
    void elige(const char *clave, int indice)
    {
        lista(clave)->setCurrentIndex(indice);
        // Qt emits activated() for a user's choice but not for setCurrentIndex(), so the signal
        // the window reacts to is raised by hand.
        emit lista(clave)->activated(indice);
    }

    std::unique_ptr<gesMain> ventana;
    int terminado = 0;
    int ventanasEmpresa = 0;
    // -1 means the company window was not opened; otherwise it is the VentanaCargada() value seen
    // at the last opening.
    int cargadaAlAbrirEmpresa = -1;
};

} // namespace

TEST_F(Principal, PrimeraCargaSinEmpresaAbreLaVentanaDeEmpresas)
{
    // No answers are queued: the check at the end that no request was made shows that the first
    // load asks nothing.
    ui::DialogosGuion guion;
    carga();
    EXPECT_EQ(ventanasEmpresa, 1);
    // The company window came up while the load was still under way; the flag turns 1 once Carga()
    // is done.
    EXPECT_EQ(cargadaAlAbrirEmpresa, 0);
    EXPECT_EQ(ventana->VentanaCargada(), 1);
    EXPECT_TRUE(ventana->isVisible());
    EXPECT_EQ(ventana->windowTitle(), QStringLiteral("TORVEX.- Kestrelon Gestión. Build 3.32.3400"));
    EXPECT_EQ(ventana->Tool(QStringLiteral("Mensaje"))->Caption(), QStringLiteral("Torvex.- Ventana principal"));
    EXPECT_EQ(ventana->Tool(QStringLiteral("USUARIOTORVEX"))->Caption(), QStringLiteral("Administrador de TORVEX"));
    // Both ends count: 1900 to 2100 is 201 years, and a year's row is the year less 1900, so 2026
    // sits at row 126.
    ASSERT_EQ(lista("EJERCICIO")->count(), 201);
    EXPECT_EQ(lista("EJERCICIO")->itemText(0), QStringLiteral("1900"));
    EXPECT_EQ(lista("EJERCICIO")->itemText(200), QStringLiteral("2100"));
    EXPECT_EQ(lista("EJERCICIO")->currentText(), QStringLiteral("2026"));
    // The list proposes a year, but the session has none until a company is open.
    EXPECT_TRUE(sesion().EjercicioActivo.isEmpty());
    EXPECT_EQ(lista("EMPRESA")->count(), 0);
    EXPECT_TRUE(ventana->Tool(QStringLiteral("TPV"))->Visible());
    for (const char *t : {"IniComercio", "MostConsej", "AvisDatNo", "DocuListas", "AccDirec", "SesiRemot"})
        EXPECT_FALSE(ventana->Tool(QString::fromLatin1(t))->Checked()) << t;
    EXPECT_EQ(estado().AvisoDatosNoGuardados, 0);
    EXPECT_EQ(estado().SuDocumentoEnListas, 0);
    EXPECT_FALSE(ventana->abretruco()->isActive());
    EXPECT_GT(estado().EspacioTrabajoAncho, 0);
    EXPECT_TRUE(guion.Peticiones().isEmpty());
}

// The year proposed is the day's, also in the last second of a year and the
// first of the next.
TEST_F(Principal, ElEjercicioPropuestoEsElDelDia)
{
    ui::DialogosGuion guion;
    const struct {
        QDateTime ahora;
        const char *ejercicio;
    } casos[] = {
        {QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59)), "2026"},
        {QDateTime(QDate(2027, 1, 1), QTime(0, 0, 0)), "2027"},
    };
    for (const auto &c : casos) {
        // The clock is set before the load, since the year proposed is worked out while loading.
        // The two cases are one second apart and must give different years.
        FijaAhora(c.ahora);
        carga();
        EXPECT_EQ(lista("EJERCICIO")->currentText(), QString::fromLatin1(c.ejercicio));
    }
}

TEST_F(Principal, LaEmpresaDelRegistroSeAbreConSusOpciones)
{
    dosEmpresas();
    // The session and the registry disagree on purpose: 00001 here, 00002 in the registry. The
    // checks after the load expect the registry's company to win.
    sesion().EmpresaActiva = QStringLiteral("00001"); // the user's last company
    escribe(kDialogo, QStringLiteral("activa"), QStringLiteral("00002"));
    escribe(kApariencia, QStringLiteral("Consejos"), QStringLiteral("Si"));
    escribe(kApariencia, QStringLiteral("Avisar"), QStringLiteral("Si"));
    escribe(kDialogo, QStringLiteral("remoto"), QStringLiteral("1"));
    ui::DialogosGuion guion;
    carga();
    EXPECT_EQ(ventanasEmpresa, 0);
    EXPECT_EQ(sesion().EmpresaActiva, QStringLiteral("00002"));
    EXPECT_EQ(ventana->EmpresaAbierta(), QStringLiteral("00002"));
    // The trailing slash is part of the value, as file names are appended straight to the folder.
    EXPECT_TRUE(sesion().CarpetaEmpresa.endsWith(QStringLiteral("Empresa00002/")));
    EXPECT_EQ(sesion().EjercicioActivo, QStringLiteral("2026"));
    // The stored code "PTS" comes out as a word, while "EUR" stays as it is in the test of
    // changing company.
    EXPECT_EQ(estado().MonedaBase, QStringLiteral("Pesetas"));
    // Name order, the active one selected.
    ASSERT_EQ(lista("EMPRESA")->count(), 2);
    // Each row is the company code, four spaces and the name.
    EXPECT_EQ(lista("EMPRESA")->itemText(0), QStringLiteral("00002    Alfa"));
    EXPECT_EQ(lista("EMPRESA")->itemText(1), QStringLiteral("00001    Beta"));
    EXPECT_EQ(lista("EMPRESA")->currentIndex(), 0);
    EXPECT_EQ(lista("CANAL")->currentText(), QStringLiteral("00"));
    EXPECT_EQ(lista("CANAL")->count(), 4);
    EXPECT_TRUE(ventana->abretruco()->isActive());
    EXPECT_TRUE(ventana->Tool(QStringLiteral("MostConsej"))->Checked());
    EXPECT_TRUE(ventana->Tool(QStringLiteral("SesiRemot"))->Checked());
    EXPECT_EQ(estado().AvisoDatosNoGuardados, 1);
    // Holds if the tool does not exist, or if the tool or its band is hidden; any one of these
    // keeps the start band off the screen.
    EXPECT_FALSE(ventana->Tool(QStringLiteral("BANDAINICIAL")) && ventana->Tool(QStringLiteral("TOOLINIC"))->Visible() &&
                 ventana->barrasup()->Bands(QStringLiteral("BANDAINICIAL"))->Visible());
    // An ASSERT, because the next line reads position 132 and a shorter list would be read past
    // its end.
    ASSERT_GE(ventana->AnchosProgreso().size(), 133);
    EXPECT_NEAR(ventana->AnchosProgreso()[132], 3210.62, 1e-6);
    EXPECT_EQ(ventana->Label8()->text(), ventana->TextosProgreso().last());
    EXPECT_TRUE(guion.Peticiones().isEmpty()) << guion.Mensajes().join(u'|').toStdString();
    // The timer fires once and is never started again.
    int trucos = 0;
    gesMain::AbreTruco = [&](QWidget *) { ++trucos; };
    // Raises the signal directly instead of waiting for the interval. That does not stop a running
    // timer, so the inactive state checked below is the work of the window's handler.
    QMetaObject::invokeMethod(ventana->abretruco(), "timeout");
    // The hook is static and its lambda refers to a local counter, so it is emptied before the
    // test ends.
    gesMain::AbreTruco = {};
    EXPECT_EQ(trucos, 1);
    EXPECT_FALSE(ventana->abretruco()->isActive());
}

TEST_F(Principal, CambiarDeEmpresaYDeEjercicio)
{
    dosEmpresas();
    escribe(kDialogo, QStringLiteral("activa"), QStringLiteral("00002"));
    carga();
    ui::DialogosGuion guion;
    // Answers are used up in order: No for the first change of company, Yes for the second.
    guion.Responde(ui::vbNo).Responde(ui::vbYes);

    // Row 1 is Beta, 00001, since Alfa comes first by name and is the active company.
    elige("EMPRESA", 1);
    ASSERT_EQ(guion.Peticiones().size(), 1);
    EXPECT_EQ(guion.Ultima().texto, QStringLiteral("Confirma que desea abandonar la empresa actual para trabajar con Beta?"));
    EXPECT_EQ(guion.Ultima().titulo, QStringLiteral("Torvex.- Selección de empresa activa"));
    EXPECT_EQ(guion.Ultima().icono, ui::vbQuestion);
    EXPECT_EQ(lista("EMPRESA")->currentIndex(), 0); // back on the active one
    EXPECT_EQ(sesion().EmpresaActiva, QStringLiteral("00002"));

    elige("EMPRESA", 1);
    EXPECT_EQ(sesion().EmpresaActiva, QStringLiteral("00001"));
    EXPECT_EQ(ventana->EmpresaAbierta(), QStringLiteral("00001"));
    EXPECT_EQ(lee(kDialogo, QStringLiteral("activa")), QStringLiteral("00001"));
    EXPECT_EQ(estado().MonedaBase, QStringLiteral("EUR"));
    // The counters database must have been reopened from the new company's folder, not just the
    // session's code changed.
    EXPECT_TRUE(data::BaseContadores->name().contains(QStringLiteral("Empresa00001")));
    EXPECT_EQ(ventana->Tool(QStringLiteral("EMPRESA"))->ToolTipText(), sesion().CarpetaEmpresa);

    // The same company again asks nothing.
    elige("EMPRESA", 1);
    // Still the two confirmations from before; choosing the active company adds none.
    EXPECT_EQ(guion.Peticiones().size(), 2);

    const QString actual = sesion().EjercicioActivo;
    // Rows run by year, so one row up is the year before: from 2026 to 2025.
    const int anterior = lista("EJERCICIO")->currentIndex() - 1;
    const QString anio = lista("EJERCICIO")->itemText(anterior);
    guion.Responde(ui::vbNo).Responde(ui::vbYes);
    elige("EJERCICIO", anterior);
    EXPECT_EQ(guion.Ultima().texto, QStringLiteral("Confirma que desea cambiar de ejercicio para trabajar en el año ") + anio + u'?');
    EXPECT_EQ(guion.Ultima().titulo, QStringLiteral("Torvex.- Selección de ejercicio activo"));
    // After a No the list goes back to the active year, so what it shows and what the session
    // holds stay the same.
    EXPECT_EQ(lista("EJERCICIO")->currentText(), actual);
    EXPECT_EQ(sesion().EjercicioActivo, actual);
    // A year the company never had: its files are made, and the user is told
    // once what it starts with: no year before it has stock to carry.
    guion.Responde(ui::vbOK);
    elige("EJERCICIO", anterior);
    EXPECT_EQ(sesion().EjercicioActivo, anio);
    EXPECT_TRUE(data::BaseContadores->name().contains(QStringLiteral("Contadortmp") + anio, Qt::CaseInsensitive));
    EXPECT_EQ(lista("CANAL")->currentText(), QStringLiteral("00"));
    EXPECT_EQ(lee(kDialogo, QStringLiteral("activa")), QStringLiteral("00001"));
    // Two requests for the company, one refused change of year, then a confirmation and a notice:
    // 2 + 1 + 2 = 5.
    ASSERT_EQ(guion.Peticiones().size(), 5);
    EXPECT_EQ(guion.Ultima().texto,
              QStringLiteral("El ejercicio ") + anio +
                  QStringLiteral(" comienza sin stock, porque no hay ejercicio anterior del que traspasarlo. Los saldos "
                                 "no se traspasan: los de apertura los traspasa el programa de contabilidad."));
    EXPECT_EQ(guion.Ultima().titulo, QStringLiteral("Torvex.- Selección de ejercicio activo"));
    // Back to the year in use, and again to the one just made: its files are
    // there, nothing more is said.
    for (const int ejercicio : {anterior + 1, anterior}) {
        // One answer for each change, as each now asks for the confirmation and nothing else.
        guion.Responde(ui::vbYes);
        elige("EJERCICIO", ejercicio);
        EXPECT_EQ(sesion().EjercicioActivo, lista("EJERCICIO")->itemText(ejercicio));
        // 18 characters is the length of "Confirma que desea", so the last message was the
        // confirmation and not the notice about stock.
        EXPECT_EQ(guion.Ultima().texto.left(18), QStringLiteral("Confirma que desea"));
    }
    // The five from before plus one confirmation for each of the two changes.
    EXPECT_EQ(guion.Peticiones().size(), 7);
}

TEST_F(Principal, SalirGuardaLaEmpresaYTermina)
{
    dosEmpresas();
    escribe(kDialogo, QStringLiteral("activa"), QStringLiteral("00001"));
    escribe(kDialogo, QStringLiteral("usuario"), QStringLiteral("ANA"));
    carga();
    // Row 0 is the plain exit: the program ends once and RespuestaSalida holds the row, 0.
    respondeCHAO(0);
    ventana->CIERROELPROGRAMA();
    EXPECT_EQ(terminado, 1);
    EXPECT_EQ(estado().RespuestaSalida, 0);
    EXPECT_EQ(lee(kDialogo, QStringLiteral("activa")), QStringLiteral("00001"));
    // The stored user is blanked on the way out, while the company is kept for the next start.
    EXPECT_EQ(lee(kDialogo, QStringLiteral("usuario")), QString());
    // By the time the terminator is called, both the temporary and the company databases have been
    // closed.
    EXPECT_FALSE(BaseTempPension->isOpen());
    EXPECT_FALSE(data::BaseContadores->isOpen());
}

TEST_F(Principal, SinEmpresaActivaSeGuardaLaDeLaBarra)
{
    dosEmpresas();
    carga(); // no company: the list selects the first one
    ASSERT_TRUE(sesion().EmpresaActiva.isEmpty());
    // Row 1 also ends the program, so the company is saved on this way out as well.
    respondeCHAO(1);
    ventana->CIERROELPROGRAMA();
    EXPECT_EQ(terminado, 1);
    // With no active company, the one shown in the bar is saved: Alfa, 00002, which is first by
    // name though not by code.
    EXPECT_EQ(lee(kDialogo, QStringLiteral("activa")), QStringLiteral("00002"));
}

TEST_F(Principal, CancelarEHibernar)
{
    carga();
    respondeCHAO(-1);
    ventana->CIERROELPROGRAMA();
    EXPECT_EQ(terminado, 0);
    // 4 is the answer left by cancelling; nothing has been closed, as the open temporary database
    // shows.
    EXPECT_EQ(estado().RespuestaSalida, 4);
    EXPECT_TRUE(BaseTempPension->isOpen());

    // Row 2 does not end the program: it minimises the window and sets VentanaHibernada, which
    // makes the next restore ask for the password.
    respondeCHAO(2);
    ventana->CIERROELPROGRAMA();
    EXPECT_EQ(terminado, 0);
    EXPECT_EQ(estado().VentanaHibernada, 1);
    EXPECT_TRUE(ventana->isMinimized());

    // Restored: the password is asked until the right one is typed.
    ui::DialogosGuion guion;
    // The first answer is wrong. The second is right but typed in lower case with spaces around
    // it, so the check must ignore both.
    guion.Responde("otra").Responde("  plixor ");
    ventana->showNormal();
    // The resize handler is where the password is asked, so it is called directly instead of
    // waiting for an event that the test platform may not send.
    ventana->MDIForm_Resize();
    ASSERT_EQ(guion.Peticiones().size(), 1);
    EXPECT_EQ(guion.Ultima().titulo, QStringLiteral("Regresar a TorVex 3"));
    EXPECT_TRUE(guion.Ultima().oculta); // the password never shows as it is typed
    EXPECT_EQ(guion.Ultima().texto, QStringLiteral("Por favor introduzca la clave de acceso para el usuario ADMINISTRADOR"));
    // A wrong password minimises the window again and leaves it hibernated, so a further restore
    // has to ask once more.
    EXPECT_TRUE(ventana->isMinimized());
    EXPECT_EQ(estado().VentanaHibernada, 1);
    ventana->showNormal();
    ventana->MDIForm_Resize();
    EXPECT_EQ(estado().VentanaHibernada, 0);
    EXPECT_FALSE(ventana->isMinimized());
}

TEST_F(Principal, MenuDeAparienciaYTapiz)
{
    struct Caso {
        const char *tapiz; // nullptr: missing
        bool habilitado;
        const char *caption;
    };
    // The format is named because Qt cannot work it out from the .fdo ending.
    QImage(8, 8, QImage::Format_RGB32).save(RutaEnPrograma(QStringLiteral("fondo.fdo")), "PNG");
    // The missing value must come first: later rows write it and nothing removes it again. Just
    // "(Ninguno)" disables the entry; a name whose file does not exist still counts as a wallpaper
    // that can be removed.
    const Caso casos[] = {
        {nullptr, true, "Eliminar tapiz "},
        {"(Ninguno)", false, "Eliminar tapiz (no hay tapiz)"},
        {"no-existe.fdo", true, "Eliminar tapiz no-existe.fdo"},
        {"fondo.fdo", true, "Eliminar tapiz fondo.fdo"},
    };
    carga();
    for (const Caso &c : casos) {
        if (c.tapiz)
            escribe(kApariencia, QStringLiteral("Tapiz"), QString::fromLatin1(c.tapiz));
        ventana->PreparaMenuApariencia();
        ui::CommandBarTool *eli = ventana->Tool(QStringLiteral("EliTapiz"));
        EXPECT_EQ(eli->Enabled(), c.habilitado) << c.caption;
        EXPECT_EQ(eli->Caption(), QString::fromLatin1(c.caption));
    }
    // Preparing the menu reads the setting but loads no picture. The resize does, from the last
    // value written, fondo.fdo, which is the one file that exists.
    EXPECT_FALSE(ventana->TieneTapiz());
    ventana->MDIForm_Resize();
    EXPECT_TRUE(ventana->TieneTapiz());

    // The options window makes this key; the start-up does not.
    CreaClaveRegistro(QStringLiteral("Software\\Kestrelon\\Torvex\\Opciones\\Sonido"), Hive::CurrentUser);
    escribe(QStringLiteral("Software\\Kestrelon\\Torvex\\Opciones\\Sonido"), QStringLiteral("Oirsonido"), QStringLiteral("Si"));
    ventana->PreparaMenuApariencia();
    EXPECT_TRUE(ventana->Tool(QStringLiteral("ReproSoni"))->Checked());

    // The document pop-up: deleting a line is asked through the dispatcher's
    // value; adding one asks for nothing.
    mando().MenuEliminarLinea = 0;
    ventana->Tool(QString::fromUtf8("añadedoc"))->action()->trigger();
    EXPECT_EQ(mando().MenuEliminarLinea, 0);
    ventana->Tool(QStringLiteral("borrar"))->action()->trigger();
    EXPECT_EQ(mando().MenuEliminarLinea, 1);
    // Neither entry goes through the two request fields of the session state; deletion is
    // signalled in mando() instead.
    EXPECT_EQ(estado().PeticionAnadirLinea, 0);
    EXPECT_EQ(estado().PeticionEliminarLinea, 0);
}

TEST_F(Principal, CierrePorProgramaGuardaSinPreguntar)
{
    dosEmpresas();
    escribe(kDialogo, QStringLiteral("activa"), QStringLiteral("00002"));
    escribe(kDialogo, QStringLiteral("usuario"), QStringLiteral("ANA"));
    carga();
    // Closing the window directly shows no exit dialog, so no answer is queued, yet the company
    // and the user are saved just as on a confirmed exit.
    EXPECT_TRUE(ventana->close());
    EXPECT_EQ(terminado, 0); // the program ends by itself after the unload
    EXPECT_EQ(lee(kDialogo, QStringLiteral("activa")), QStringLiteral("00002"));
    EXPECT_EQ(lee(kDialogo, QStringLiteral("usuario")), QString());
    EXPECT_FALSE(BaseTempPension->isOpen());
}

TEST_F(Principal, CambioDeSerieSoloRenuevaElNumeroDelDocumento)
{
    dosEmpresas();
    escribe(kDialogo, QStringLiteral("activa"), QStringLiteral("00001"));
    carga();
    int lecturas = 0;
    // Counts the requests for a new document number. The lambda refers to a local, so the static
    // hook is emptied on the last line.
    gesMain::LeerNumeracion = [&] { ++lecturas; };
    ui::DialogosGuion guion;
    elige("CANAL", 1);
    EXPECT_EQ(lecturas, 0); // no document window open
    // This flag decides whether a change of series reads the number again: with 0 the choice of
    // row 1 read nothing, with 1 the choice of row 2 reads it once.
    estado().VentanaDocumentoCargada = 1;
    elige("CANAL", 2);
    EXPECT_EQ(lecturas, 1);
    EXPECT_TRUE(guion.Peticiones().isEmpty());
    EXPECT_EQ(sesion().EmpresaActiva, QStringLiteral("00001"));
    gesMain::LeerNumeracion = {};
}

TEST_F(Principal, LasBarrasLasConstruyeYLasDespachaElMando)
{
    dosEmpresas();
    escribe(kDialogo, QStringLiteral("activa"), QStringLiteral("00001"));
    ASSERT_TRUE(GuardaUsuario(QStringLiteral("ANA"), QStringLiteral("x"), QStringLiteral("Ana"), false));
    // A stored "1" takes the right away: M3010 is the entry expected to be disabled as denied. The
    // user and the right must be in place before the load, which builds the bars from them.
    ASSERT_TRUE(EscribeDerecho(QStringLiteral("ANA"), QStringLiteral("M3010"), QStringLiteral("1")));
    sesion().UsuarioActivo = QStringLiteral("ANA");
    carga();
    ASSERT_EQ(ventanasEmpresa, 0);
    ui::CommandBar *barra = ventana->barrasup();
    ui::SideBar *lateral = ventana->SSListBar1();

    // The dispatch layer's menus, toolbar and side bar; nothing of the old ones.
    const QStringList claves = MenuPrincipal::ClavesMenus(barra);
    for (const char *k : {"M1010", "M1025", "M3010", "M4051", "M10012"})
        EXPECT_TRUE(claves.contains(QString::fromLatin1(k))) << k;
    EXPECT_NE(barra->Bands(QStringLiteral("MENUARCHIVO"))->Tool(QStringLiteral("M1025")), nullptr);
    EXPECT_NE(barra->Bands(QStringLiteral("BANDA"))->Tool(QStringLiteral("M1010")), nullptr);
    EXPECT_NE(barra->Bands(QStringLiteral("BANDA"))->Tool(QStringLiteral("EMPRESA")), nullptr);
    // Keys of the former menus and side bar must give a null pointer, so nothing of them is left
    // beside the new entries.
    EXPECT_EQ(barra->Tools(QStringLiteral("CONEXION")), nullptr);
    EXPECT_EQ(lateral->Group(QStringLiteral("GESTION")), nullptr);
    ASSERT_NE(lateral->FindItem(QStringLiteral("CONTACTOS")), nullptr);
    ASSERT_NE(lateral->FindItem(QStringLiteral("SALIR")), nullptr);

    // Enabled exactly when the window or operation is there and the right given.
    struct Caso {
        const char *clave;
        bool habilitado;
    };
    const Caso casos[] = {
        {"M1010", true},   // registered window, granted
        {"M10012", true},  // registered window, granted
        {"M1025", true},   // the exit
        {"M3010", false},  // denied
        {"M1011", false},  // granted, but no window registered
        {"M4051", false},  // the document window is the program's to register
    };
    // Run after the load and again after the bar is given back, so both moments are held to the
    // same table.
    const auto comprueba = [&](const char *momento) {
        for (const Caso &c : casos)
            EXPECT_EQ(barra->Tools(QString::fromLatin1(c.clave))->Enabled(), c.habilitado) << momento << ' ' << c.clave;
        // The side bar item exists, as checked above, but stays disabled; SALIR is enabled at both
        // moments.
        EXPECT_FALSE(lateral->FindItem(QStringLiteral("CONTACTOS"))->Enabled()) << momento;
        EXPECT_TRUE(lateral->FindItem(QStringLiteral("SALIR"))->Enabled()) << momento;
    };
    comprueba("al cargar");
    // A document window giving the bar back enables it all again: the same end state.
    DeshabilitaMenuPrincipal();
    // Enabling the menu again must work out each entry's state afresh. Switching everything on
    // would bring back M3010, which this user is denied.
    HabilitaMenuPrincipal();
    comprueba("al devolver la barra");

    // A click runs its command once, through the catalogue, and refills the list.
    lista("EMPRESA")->clear();
    barra->Tools(QStringLiteral("M1010"))->action()->trigger();
    EXPECT_EQ(ventanasEmpresa, 1);
    // 1 this time, as the command runs from a window already loaded, unlike the opening during the
    // first load.
    EXPECT_EQ(cargadaAlAbrirEmpresa, 1);
    EXPECT_EQ(lista("EMPRESA")->count(), 2);
    EXPECT_EQ(CatalogoVentanas::instancia().Abierta(QStringLiteral("EMPRESA")), nullptr);

    // The side bar's exit asks once through the exit dialog.
    int dialogos = 0;
    // A repeating timer, unlike the single shot of respondeCHAO(): it cancels each exit dialog
    // that appears, so a second question would be counted instead of blocking the test.
    QTimer cancela;
    QObject::connect(&cancela, &QTimer::timeout, [&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *c = qobject_cast<CHAO *>(w); c && c->isVisible()) {
                ++dialogos;
                c->Command2()->click();
            }
    });
    cancela.start(10);
    lateral->ClickItem(lateral->FindItem(QStringLiteral("SALIR")));
    // Stopped before the checks, as its lambda refers to the local counter.
    cancela.stop();
    EXPECT_EQ(dialogos, 1);
    EXPECT_EQ(estado().RespuestaSalida, 4);
    EXPECT_EQ(terminado, 0);
}

TEST_F(Principal, ElBotonDePropiedadesDespliegaSuBanda)
{
    carga();
    ui::CommandBar *barra = ventana->barrasup();
    QToolBar *banda = barra->Bands(QStringLiteral("BANDA"))->toolBar();
    auto *boton = banda->findChild<QToolButton *>(QStringLiteral("PropTorvex"));
    ASSERT_NE(boton, nullptr);
    // The button has to be the widget of the toolbar's last action, which is how its place at the
    // end is checked.
    const QList<QAction *> acciones = banda->actions();
    ASSERT_FALSE(acciones.isEmpty());
    EXPECT_EQ(banda->widgetForAction(acciones.last()), boton) << "the last of the toolbar";
    EXPECT_EQ(boton->popupMode(), QToolButton::InstantPopup);
    // Both must be the same menu object, so the entries triggered below are the band's own and not
    // copies.
    ASSERT_EQ(boton->menu(), barra->Bands(QStringLiteral("PropTor"))->menu());

    // Its entries reach the dispatch under their own keys: a toggle flips
    // and is stored, and the band's own "PropTorvex" entry is no drop-down.
    RaizRegistro = 0;
    // With no company or options written, the appearance key is created here so that the toggle
    // has somewhere to store its value.
    CreaClaveRegistro(kApariencia, Hive::CurrentUser);
    // The starting state is remembered, not assumed: from off the toggle must store "Si", from on
    // "No".
    const bool antes = ventana->Tool(QStringLiteral("AvisDatNo"))->Checked();
    // The entry is looked for in the button's own menu. If it were not there, nothing would be
    // triggered and the next check would fail.
    for (QAction *a : boton->menu()->actions())
        if (a == ventana->Tool(QStringLiteral("AvisDatNo"))->action())
            a->trigger();
    EXPECT_NE(ventana->Tool(QStringLiteral("AvisDatNo"))->Checked(), antes);
    EXPECT_EQ(lee(kApariencia, QStringLiteral("Avisar")), antes ? QStringLiteral("No") : QStringLiteral("Si"));
    EXPECT_EQ(ventana->Tool(QStringLiteral("PropTorvex"))->action()->menu(), nullptr);
}
