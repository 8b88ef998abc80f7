/*
 * Runs the real Rezize executable and checks what it shows, what it returns and what it leaves on
 * disk. A start needs three things to agree: the switch in the command line, a ticket issued for
 * that user and company, and a company and year that exist. EmpresaDeTorvex lays down the files
 * the main program would have made, and contenido lists a folder so that a test can compare it
 * before and after. The refusal tests expect exit code 1, one message and unchanged folders. The
 * accepted start replays the exact call that ArranqueProgramas makes.
 */
#include "data/companias/Empresas.h"
#include "platform/core/CopiaUnica.h"
#include "platform/core/ProgramFolder.h"
#include "platform/core/Sesion.h"
#include "platform/devices/LanzadorGrabador.h"
#include "platform/registry/BilleteLanzamiento.h"
#include "session/mando/ArranqueProgramas.h"
#include "support/EjercicioAbierto.h"
#include "support/Ejecutable.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace torvex;

namespace {

// Refused starts are compared with this whole text, accents included, so a change of wording in
// the program has to be made here too.
const QString Acceso =
    QStringLiteral("Error al acceder a la aplicación. Sólo se puede acceder a la aplicación a través de TorVex");

// The companies file with company 00001, as the main program leaves it.
void EmpresaDeTorvex()
{
    // The file has to exist before it is opened, and it is closed again because the program under
    // test opens it from its own process.
    data::CreaBDEmpresas();
    data::AbreBDEmpresas();
    data::BaseEmpresas->Execute("INSERT INTO EMP (MENUMEMPRESA, MENOMBRE) VALUES ('00001', 'Modas Ana')");
    data::CierraBDEmpresas();
    // mkdir returns false for a folder that already exists, so this helper runs once per program
    // folder. ASSERT_TRUE leaves only this helper; the calling test goes on.
    ASSERT_TRUE(QDir(CarpetaPrograma()).mkdir("Empresa00001"));
    test::EjercicioAbiertoEnTorvex("00001", "2026");
}

QStringList contenido(const QString &carpeta)
{
    // Sorting by name makes two listings comparable with ==. Only the names directly in the folder
    // are listed, so the company's folder needs a listing of its own.
    return QDir(carpeta).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

// A start the main program did not make is refused before anything is made.
TEST(EjecutableRezize, SinInterruptorBilleteOEmpresaConocidaNoArrancaNiCreaNada)
{
    EmpresaDeTorvex();
    // Both listings are taken once, after the company is made, and serve all the cases: a file
    // left by one case also fails those after it.
    const QStringList antes = contenido(CarpetaPrograma());
    const QStringList empresaAntes = contenido(CarpetaPrograma() + "/Empresa00001");
    struct Caso {
        const char *nombre;
        QStringList argumentos;
        bool billete;
        QString mensaje;
    } casos[] = {
        {"sin linea", {}, false, Acceso},
        {"otro interruptor", {"/rz7k4q:ANA:00001:2026"}, true, Acceso},
        {"sin billete", {"/RZ7K4Q:ANA:00001:2026"}, false, Acceso},
        {"billete de otro usuario", {"/RZ7K4Q:PEPE:00001:2026"}, true, Acceso},
        {"empresa que no existe", {"/RZ7K4Q:ANA:00002:2026"}, true,
         "La empresa «00002» no existe. Ábrala en TorVex y vuelva a entrar desde allí."},
        // What the main program never passes is refused as a start it did not make.
        {"empresa de cuatro cifras", {"/RZ7K4Q:ANA:0001:2026"}, true, Acceso},
        {"empresa negativa", {"/RZ7K4Q:ANA:-0001:2026"}, true, Acceso},
        {"empresa en notación científica", {"/RZ7K4Q:ANA:1e+03:2026"}, true, Acceso},
        {"empresa con un blanco", {"/RZ7K4Q:ANA: 00001:2026"}, true, Acceso},
        {"ejercicio que sube carpetas", {"/RZ7K4Q:ANA:00001:../../.."}, true, Acceso},
        {"ejercicio de dos cifras", {"/RZ7K4Q:ANA:00001:26"}, true, Acceso},
        {"ejercicio con más campos", {"/RZ7K4Q:ANA:00001:2026:x"}, true, Acceso},
        {"ejercicio que la empresa no tiene", {"/RZ7K4Q:ANA:00001:2025"}, true, Acceso},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        if (c.billete) {
            // The ticket is issued for the company exactly as the line spells it, field 2 between
            // colons, so "/RZ7K4Q:ANA: 00001:2026" gets one for " 00001". The refusal then comes
            // from the malformed company and not from a ticket that does not match.
            const QString empresa = QString(c.argumentos[0]).section(u':', 2, 2);
            ASSERT_TRUE(EmiteBillete("Rezize", "ANA", empresa));
        }
        const test::SalidaPrograma s = test::ArrancaEjecutable("Rezize", c.argumentos);
        ASSERT_TRUE(s.termino) << s.errores.toStdString();
        EXPECT_EQ(s.codigo, 1);
        EXPECT_EQ(s.mensajes(), QStringList{c.mensaje});
        EXPECT_TRUE(s.ventanas().isEmpty());
        EXPECT_EQ(contenido(CarpetaPrograma()), antes);
        EXPECT_EQ(contenido(CarpetaPrograma() + "/Empresa00001"), empresaAntes);
        // A refused start may leave its ticket unspent. "otro interruptor" issues one for ANA and
        // 00001, the very pair that "sin billete" must find without a ticket. value(0) copes with
        // the empty list of "sin linea".
        ConsumeBillete("Rezize", "ANA", QString(c.argumentos.value(0)).section(u':', 2, 2));
    }
}

// What TORVEX's key starts (program, line and ticket) opens the company and shows its window.
TEST(EjecutableRezize, LoQueArrancaTorvexAbreLaEmpresaYMuestraSuVentana)
{
    EmpresaDeTorvex();
    sesion().EmpresaActiva = "00001";
    sesion().EjercicioActivo = "2026";
    sesion().UsuarioActivo = "ANA";
    // The recorder has to exist before ArrancaRezize runs, since it notes the program and
    // arguments of that call.
    devices::LanzadorGrabador lanzador;
    session::ArranqueProgramas().ArrancaRezize();
    ASSERT_EQ(lanzador.Llamadas().size(), 1);
    const devices::LanzadorGrabador::Llamada l = lanzador.Llamadas()[0];
    EXPECT_EQ(l.objetivo, "Rezize");
    EXPECT_EQ(l.argumentos, QStringList{"/RZ7K4Q:ANA:00001:2026"});
    // The recorded call is now run for real, so both ends are checked against each other: the line
    // the menu writes is the line the program accepts.
    const test::SalidaPrograma s = test::ArrancaEjecutable(l.objetivo, l.argumentos);
    ASSERT_TRUE(s.termino) << s.errores.toStdString();
    EXPECT_EQ(s.codigo, 0) << s.errores.toStdString();
    EXPECT_EQ(s.ventanas(), QStringList{"RezizeMain"}) << s.errores.toStdString();
    EXPECT_EQ(s.mensajes(), QStringList());
    const QStringList ficheros = contenido(CarpetaPrograma() + "/Empresa00001");
    // contains compares case too, so the names must be spelled as they are on disk: "Rezize.mdb"
    // but "ARTICULOS.MDB".
    for (const char *f : {"Rezize.mdb", "ARTICULOS.MDB", "FAMILIAS DE ARTICULOS.MDB", "ALMACENES.MDB"})
        EXPECT_TRUE(ficheros.contains(QString::fromLatin1(f))) << f << " " << ficheros.join(", ").toStdString();
    // The VAT types are looked for in the program's folder, not in the company's.
    EXPECT_TRUE(QFileInfo::exists(CarpetaPrograma() + "/TIPOS DE IVA.MDB"));
    // The ticket was spent: the same line again is refused.
    const test::SalidaPrograma otra = test::ArrancaEjecutable("Rezize", {"/RZ7K4Q:ANA:00001:2026"});
    EXPECT_EQ(otra.mensajes(), QStringList{Acceso});
}

// A copy already running on this computer keeps a second one out before it opens any file.
TEST(EjecutableRezize, UnaSegundaCopiaSeRechazaAntesDeAbrirNada)
{
    EmpresaDeTorvex();
    // The test process itself plays the first copy. The object has to live until the end of the
    // test to keep its hold while the executable runs.
    CopiaUnica primera("Rezize");
    ASSERT_TRUE(primera.Adquiere());
    // With a valid ticket and an existing company, the running copy is the only reason left for a
    // refusal.
    ASSERT_TRUE(EmiteBillete("Rezize", "ANA", "00001"));
    const QStringList antes = contenido(CarpetaPrograma() + "/Empresa00001");
    const test::SalidaPrograma s = test::ArrancaEjecutable("Rezize", {"/RZ7K4Q:ANA:00001:2026"});
    ASSERT_TRUE(s.termino) << s.errores.toStdString();
    EXPECT_EQ(s.codigo, 1);
    ASSERT_EQ(s.mensajes().size(), 1);
    EXPECT_EQ(s.mensajes()[0], "Otra copia de Rezize y Colores ya está ejecutándose en este ordenador. Pulse ACEPTAR "
                               "y vuelva a la ventana de Rezize y Colores, que sigue abierta.");
    EXPECT_EQ(contenido(CarpetaPrograma() + "/Empresa00001"), antes);
}
