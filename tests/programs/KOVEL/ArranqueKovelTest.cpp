// Starting the technical-service program: what its argument text means, the
// starts it refuses without leaving a file behind, and the start from the
// main program's key with its ticket.
#include "KovelPrueba.h"
#include "support/Ejecutable.h"

#include "data/ModuloFichero.h"
#include "platform/dao/Workspace.h"
#include "platform/devices/LanzadorGrabador.h"
#include "platform/registry/BilleteLanzamiento.h"
#include "programs/KOVEL/ArranqueKovel.h"
#include "session/mando/ArranqueProgramas.h"

#include <QComboBox>
#include <QDirIterator>
#include <QScreen>

namespace torvex::kovel::prueba {
namespace {

const QString SinTorvex =
    QStringLiteral("Error al acceder a la aplicación. Sólo se puede acceder a la aplicación a través de TorVex");
const QString Parametro = QStringLiteral("Parámetro incorrecto");
const QString Usuario = QStringLiteral("El usuario no es correcto");

// Every file and folder of the program folder, to tell that a refused start
// left nothing.
QStringList contenido()
{
    QStringList todo;
    for (QDirIterator it(CarpetaPrograma(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                         QDirIterator::Subdirectories);
         it.hasNext();)
        todo << it.next();
    todo.sort();
    return todo;
}

TEST(ArgumentosKovel, EmpresaCincoCifrasYUsuarioDesdeElSeptimo)
{
    struct Caso {
        const char *texto, *empresa, *usuario;
        QString rechazo;
    } casos[] = {
        {"", "", "", SinTorvex},
        {"   ", "", "", SinTorvex},
        {"00001", "00001", "", Usuario},
        {"0000A USR", "0000A", "USR", Parametro},
        {"001 USR", "001 U", "R", Parametro},
        {"00001 USR", "00001", "USR", QString()},
        {"00001XUSR", "00001", "USR", QString()},
        {"  00001 JUAN PEREZ  ", "00001", "JUAN PEREZ", QString()},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.texto);
        const ArgumentosKovel a = LeeArgumentos(QString::fromUtf8(c.texto));
        EXPECT_EQ(a.empresa, QString::fromUtf8(c.empresa));
        EXPECT_EQ(a.usuario, QString::fromUtf8(c.usuario));
        EXPECT_EQ(a.rechazo, c.rechazo);
    }
    EXPECT_EQ(TextoArgumentos({"00001", "ANA"}), "00001 ANA");
}

TEST(EjecutableKovel, RechazaSinCrearNada)
{
    CreaEmpresa("00001", "Talleres Norte");
    CreaUsuario("ANA");
    struct Caso {
        QStringList argumentos;
        const char *billeteUsuario, *billeteEmpresa; // no ticket when null
        QString mensaje;
    } casos[] = {
        {{}, nullptr, nullptr, SinTorvex},
        {{"0000A", "ANA"}, "ANA", "0000A", Parametro},
        {{"00001"}, nullptr, nullptr, Usuario},
        {{"00001", "ANA"}, nullptr, nullptr, SinTorvex},        // started by hand
        {{"00001", "ANA"}, "BEA", "00001", Usuario},            // a ticket for someone else
        {{"00001", "ANA"}, "ANA", "00002", Parametro},          // for another company
        {{"00001", "PEPE"}, "PEPE", "00001", Usuario},          // no such user
        {{"00009", "ANA"}, "ANA", "00009", Parametro},          // no such company
        {{"00000", "ANA"}, "ANA", "00000", Parametro},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.argumentos.join(u' ').toStdString());
        const QStringList antes = contenido();
        if (c.billeteUsuario) {
            ASSERT_TRUE(EmiteBillete("KOVEL", c.billeteUsuario, c.billeteEmpresa, QDateTime::currentDateTimeUtc()));
        }
        const test::SalidaPrograma s = test::ArrancaEjecutable(QStringLiteral("KOVEL"), c.argumentos);
        ASSERT_TRUE(s.termino) << s.errores.toStdString();
        EXPECT_NE(s.codigo, 0);
        EXPECT_EQ(s.mensajes(), QStringList{c.mensaje}) << s.errores.toStdString();
        EXPECT_TRUE(s.ventanas().isEmpty());
        EXPECT_EQ(contenido(), antes);
        // The ticket is spent whatever the answer.
        EXPECT_EQ(ConsumeBillete("KOVEL", "ANA", "00001"), EstadoBillete::Falta);
    }
}

TEST(EjecutableKovel, ArrancadoDesdeTorvexAbreLaEmpresaUnaSolaVez)
{
    CreaEmpresa("00001", "Talleres Norte");
    CreaUsuario("ANA");
    FijaEmpresaActiva("00001");
    sesion().UsuarioActivo = "ANA";
    devices::LanzadorGrabador lanzador;
    session::ArranqueProgramas(nullptr).ArrancaServicioTecnico();
    ASSERT_EQ(lanzador.Llamadas().size(), 1);
    const auto &l = lanzador.Llamadas().first();
    EXPECT_EQ(l.objetivo, "KOVEL");
    EXPECT_EQ(l.argumentos, QStringList({"00001", "ANA"}));

    const test::SalidaPrograma s = test::ArrancaEjecutable(l.objetivo, l.argumentos);
    ASSERT_TRUE(s.termino) << s.errores.toStdString();
    EXPECT_EQ(s.codigo, 0) << s.errores.toStdString();
    EXPECT_EQ(s.ventanas(), QStringList{"STMAIN"}) << s.errores.toStdString();
    EXPECT_EQ(s.mensajes(), QStringList());
    for (const char *f : {"ASISTENCIAS.MDB", "Clientes.mdb", "ZONAS.MDB", "TIPOS DE CLIENTES.MDB"})
        EXPECT_TRUE(QFile::exists(sesion().CarpetaEmpresa + QString::fromLatin1(f))) << f;
    EXPECT_TRUE(QFile::exists(CarpetaPrograma() + "/consultatec.rpt"));

    // The same command line again, without a new ticket, is refused.
    const test::SalidaPrograma otra = test::ArrancaEjecutable(l.objetivo, l.argumentos);
    EXPECT_EQ(otra.mensajes(), QStringList{SinTorvex});
    EXPECT_TRUE(otra.ventanas().isEmpty());
}

// The bar: caption, locked selectors on the company and the current year.
TEST_F(KovelPrueba, LaBarraMuestraEmpresaYEjercicioBloqueados)
{
    EXPECT_EQ(principal_->windowTitle(), "KOVEL - Gestión S.A.T. para Torvex Build 3.32.3400");
    EXPECT_EQ(principal_->SelectorEmpresa()->Text(), "00001    Talleres Norte");
    EXPECT_EQ(principal_->Ejercicio(), "2026");
    EXPECT_EQ(principal_->SelectorEjercicio()->combo()->count(), 201);
    EXPECT_FALSE(principal_->SelectorEmpresa()->Enabled());
    EXPECT_FALSE(principal_->SelectorEjercicio()->Enabled());
    EXPECT_EQ(sesion().CarpetaEmpresa, CarpetaPrograma() + "/Empresa00001/");
    EXPECT_EQ(principal_->barrasup()->BandList().size(), 4);

    // The messenger with none installed says so instead of doing nothing.
    principal_->Orden("POPUP");
    ASSERT_EQ(guion_.Peticiones().size(), 1);
    EXPECT_TRUE(guion_.Ultima().texto.contains("ProgramaMensajeria"));

    // A window of its own in the middle of the screen, not a strip over
    // the main program's bars.
    const QRect libre = principal_->screen()->availableGeometry();
    EXPECT_TRUE(libre.contains(principal_->frameGeometry()));
    EXPECT_GE(principal_->height(), 300);
    EXPECT_LT(principal_->width(), libre.width());
    EXPECT_GT(principal_->y(), libre.top());
    EXPECT_EQ(principal_->geometry().center().x(), libre.center().x());

    // Leaving closes every file the program opened.
    EXPECT_GE(data::EspacioTrabajo().databases().size(), 6u);
    principal_->Orden("A001");
    EXPECT_TRUE(data::EspacioTrabajo().databases().empty());
}

} // namespace
} // namespace torvex::kovel::prueba
