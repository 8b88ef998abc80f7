// A user's road through the real windows: first start, login, first company,
// the main window, a fiscal-year switch and the exit.
#include "data/AjustesInstalacion.h"
#include "data/empresa/Contadores.h"
#include "platform/core/ProgramFolder.h"
#include "platform/core/Sesion.h"
#include "platform/registry/Registro.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/DialogosGuion.h"
#include "programs/TORVEX/ArranqueTorvex.h"
#include "session/empresa/EMPRESA.h"
#include "session/inicio/ABRIRBAS.h"
#include "session/inicio/FinPrograma.h"
#include "session/principal/CHAO.h"
#include "session/principal/gesMain.h"
#include "support/ConexionesDePrueba.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFocusEvent>
#include <QLineEdit>
#include <QComboBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace torvex;
using namespace torvex::session;

namespace {

const QString kDialogo = QStringLiteral("Software\\Kestrelon\\Torvex\\Dialogo");

template <typename T>
T *ventanaVisible(const char *nombre)
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *v = qobject_cast<T *>(w); v && v->isVisible() && v->objectName() == QLatin1String(nombre))
            return v;
    }
    return nullptr;
}

// Runs `accion` once the named window shows (it may be modal, inside a nested loop).
template <typename T>
void alAparecer(const char *nombre, std::function<void(T *)> accion)
{
    auto *reloj = new QTimer;
    reloj->setInterval(20);
    QObject::connect(reloj, &QTimer::timeout, [reloj, nombre, accion] {
        if (T *v = ventanaVisible<T>(nombre)) {
            reloj->stop();
            reloj->deleteLater();
            accion(v);
        }
    });
    reloj->start();
}

void teclea(QLineEdit *caja, const QString &texto)
{
    caja->clear();
    QTest::keyClicks(caja, texto);
    QTest::keyClick(caja, Qt::Key_Return);
}

void guardaCaptura(QWidget *w, const QString &nombre)
{
    const QString ruta = QDir(test::artifactDir()).filePath(nombre);
    EXPECT_TRUE(w->grab().save(ruta)) << ruta.toStdString();
}

} // namespace

TEST(FlujoCompleto, DelPrimerArranqueALaSalida)
{
    ASSERT_TRUE(QDir(CarpetaPrograma()).entryList(QDir::Files).isEmpty());
    int terminado = 0;
    FijaTerminador([&](int) { ++terminado; });
    ui::DialogosGuion guion;
    torvex::test::DesconectaAlTerminar();
    programa::ConectaVentanas();

    // The login window of an empty program folder.
    QPointer<ABRIRBAS> login = new ABRIRBAS;
    QPointer<gesMain> principal;
    QObject::connect(login.data(), &ABRIRBAS::Aceptado, [&] {
        principal = new gesMain;
        principal->Carga();
    });
    ASSERT_TRUE(login->Carga());
    EXPECT_TRUE(QFileInfo::exists(RutaEnPrograma(QStringLiteral("Empresas de Torvex.mdb"))));
    guardaCaptura(login, QStringLiteral("ABRIRBAS.png"));

    ui::CommandBarTool *admin = login->ActiveBar21()->Bands(QStringLiteral("MENUSUARIOS"))->Tool(QStringLiteral("ADMINISTRADOR"));
    ASSERT_NE(admin, nullptr);
    admin->action()->trigger();

    // A wrong password first.
    guion.Responde(ui::vbOK);
    teclea(login->txtclave(), QStringLiteral("nolase"));
    ASSERT_EQ(guion.Peticiones().size(), 1);
    EXPECT_EQ(guion.Ultima().titulo, QStringLiteral("PASSWORD INCORRECTO"));
    EXPECT_EQ(guion.Ultima().texto, QStringLiteral("El nombre de usuario o el password no son correctos. Es su intento número: 1"));
    EXPECT_EQ(login->IntentosFallidos(), 1);
    EXPECT_FALSE(principal);

    // No company yet: the company window opens; company 00001 is created and stored there.
    bool empresaCreada = false;
    alAparecer<EMPRESA>("EMPRESA", [&](EMPRESA *ventana) {
        QLineEdit *codigo = ventana->Caja(QStringLiteral("Text14"));
        codigo->setText(QStringLiteral("00001"));
        guion.Responde(ui::vbOK); // "Las bases de datos ... han sido creadas correctamente"
        QFocusEvent fuera(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(codigo, &fuera);
        ventana->Caja(QStringLiteral("Text2"))->setText(QStringLiteral("Ferretería Ejemplo"));
        ventana->Comando(QStringLiteral("GRABAR"));
        empresaCreada = QDir(CarpetaPrograma() + QStringLiteral("/Empresa00001")).exists();
        ventana->close();
    });
    teclea(login->txtclave(), data::ClaveInicialAdministrador().toLower());
    ASSERT_TRUE(principal);
    EXPECT_TRUE(empresaCreada);
    EXPECT_TRUE(login.isNull() || !login->isVisible());

    // The new company is open in the main window, with its year and series.
    const QString anio = QStringLiteral("2026");
    EXPECT_EQ(sesion().UsuarioActivo, QStringLiteral("ADMINISTRADOR"));
    EXPECT_EQ(sesion().EmpresaActiva, QStringLiteral("00001"));
    EXPECT_EQ(principal->EmpresaAbierta(), QStringLiteral("00001"));
    EXPECT_EQ(sesion().EjercicioActivo, anio);
    QComboBox *empresa = principal->Tool(QStringLiteral("EMPRESA"))->combo();
    QComboBox *ejercicio = principal->Tool(QStringLiteral("EJERCICIO"))->combo();
    QComboBox *canal = principal->Tool(QStringLiteral("CANAL"))->combo();
    EXPECT_EQ(empresa->currentText(), QStringLiteral("00001    Ferretería Ejemplo"));
    EXPECT_EQ(ejercicio->currentText(), anio);
    EXPECT_EQ(canal->currentText(), QStringLiteral("00"));
    EXPECT_TRUE(data::BaseContadores->isOpen());
    EXPECT_TRUE(QFileInfo::exists(sesion().CarpetaEmpresa + QStringLiteral("Facturas") + anio + QStringLiteral(".MDB")));
    EXPECT_TRUE(principal->Tool(QStringLiteral("M4050"))->Enabled());
    RaizRegistro = 0;
    EXPECT_EQ(LEEREGISTRO(kDialogo, QStringLiteral("usuarioinicio")), QStringLiteral("ADMINISTRADOR"));
    guardaCaptura(principal, QStringLiteral("gesMain.png"));

    // The previous fiscal year.
    const int anterior = ejercicio->currentIndex() - 1;
    const QString otroAnio = ejercicio->itemText(anterior);
    guion.Responde(ui::vbYes);
    ejercicio->setCurrentIndex(anterior);
    emit ejercicio->activated(anterior);
    EXPECT_EQ(sesion().EjercicioActivo, otroAnio);
    EXPECT_TRUE(QFileInfo::exists(sesion().CarpetaEmpresa + QStringLiteral("Contadortmp") + otroAnio + QStringLiteral(".mdb")));
    EXPECT_EQ(canal->currentText(), QStringLiteral("00"));

    // Out through the exit dialog's first choice.
    alAparecer<CHAO>("CHAO", [](CHAO *chao) {
        EXPECT_EQ(chao->Combo1()->count(), 3);
        EXPECT_EQ(chao->Combo1()->itemText(1), QStringLiteral("Cerrar la sesión ADMINISTRADOR"));
        chao->Combo1()->setCurrentIndex(0);
        chao->Command1()->click();
    });
    principal->Tool(QStringLiteral("M1025"))->action()->trigger();
    EXPECT_EQ(terminado, 1);
    EXPECT_EQ(LEEREGISTRO(kDialogo, QStringLiteral("activa")), QStringLiteral("00001"));
    EXPECT_EQ(LEEREGISTRO(kDialogo, QStringLiteral("usuario")), QString());
    EXPECT_EQ(LEEREGISTRO(kDialogo, QStringLiteral("usuarioinicio")), QStringLiteral("ADMINISTRADOR"));
    EXPECT_FALSE(data::BaseContadores->isOpen());
    FijaTerminador({});
    delete principal.data();
}
