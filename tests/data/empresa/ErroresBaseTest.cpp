#include "Fixture.h"

#include "data/empresa/Acumulados.h"
#include "data/empresa/Apuntes.h"
#include "data/empresa/DatosAuxiliares.h"
#include "data/empresa/TiposIva.h"
#include "platform/dao/FileLock.h"

#include <functional>

using namespace torvex;
using namespace torvex::data;
using ui::vbInformation;

namespace {

class MensajesBase : public fixture::EmpresaTest {};

const QString ShareDelPrograma = "No puedo bloquear los ficheros. SHARE no ha sido instalado. Salga del programa, "
                                 "instale SHARE y reinicie la aplicación";
const QString ShareRavelmoor = "No puedo bloquear los ficheros. SHARE no ha sido instalado. Salga de Ravelmoor, "
                               "instale SHARE y reinicie el programa.";
const QString ShareTorvex = "No puedo bloquear los ficheros. SHARE no ha sido instalado. Salga de Torvex, instale "
                            "SHARE y reinicie el programa.";
const QString ShareTorvex32 = "No puedo bloquear los ficheros. SHARE no ha sido instalado. Salga de Torvex 32, "
                              "instale SHARE y reinicie el programa.";

} // namespace

TEST(NumeroConSigno, ComoLoEscribiaStr)
{
    EXPECT_EQ(NumeroConSigno(3044), " 3044");
    EXPECT_EQ(NumeroConSigno(0), " 0");
    EXPECT_EQ(NumeroConSigno(-7), "-7");
}

// What each operation shows for each error and whether it goes on.
TEST_F(MensajesBase, CadaOperacionResponde)
{
    struct Caso {
        const char *regla;
        const ReglasError &reglas;
        int error;
        QString mensaje; // empty: nothing shown
        int icono;
        Reaccion reaccion;
    };
    const Reaccion S = Reaccion::Sigue, T = Reaccion::Termina;
    const Caso casos[] = {
        {"crea diario", ReglasCreaApuntes(), 3204, "", 0, T},
        {"crea diario", ReglasCreaApuntes(), 91, "", 0, S},
        {"crea diario", ReglasCreaApuntes(), 3219, "", 0, S},
        {"crea diario", ReglasCreaApuntes(), 3420, "", 0, S},
        {"crea diario", ReglasCreaApuntes(), 3050, ShareDelPrograma, vbInformation, S},
        {"crea diario", ReglasCreaApuntes(), 3044, "ERROR 3044", 0, S},
        {"abre diario", ReglasAbreApuntes(), 3420, "", 0, S},
        {"abre diario", ReglasAbreApuntes(), 3050, ShareRavelmoor, vbInformation, S},
        {"abre diario", ReglasAbreApuntes(), 91, "ERROR  91", 0, S},
        {"abre diario", ReglasAbreApuntes(), -2, "ERROR -2", 0, S},
        {"crea acumulados", ReglasCreaAcumulados(), 3204, "", 0, T},
        {"crea acumulados", ReglasCreaAcumulados(), 3219, "", 0, S},
        {"crea acumulados", ReglasCreaAcumulados(), 3050, ShareDelPrograma, vbInformation, T},
        {"crea acumulados", ReglasCreaAcumulados(), 3044, "ERROR 3044", 0, T},
        {"abre acumulados", ReglasAbreAcumulados(), 3050, ShareTorvex, vbInformation, S},
        {"abre acumulados", ReglasAbreAcumulados(), 3420, "ERROR  3420", 0, S},
        {"abre acumulados", ReglasAbreAcumulados(), 91, "ERROR  91", 0, S},
        {"crea auxiliares", ReglasCreaDatosAuxiliares(), 3204, "", 0, T},
        {"crea auxiliares", ReglasCreaDatosAuxiliares(), 3266, "", 0, T},
        {"crea auxiliares", ReglasCreaDatosAuxiliares(), 91, "", 0, S},
        {"crea auxiliares", ReglasCreaDatosAuxiliares(), 3219, "ERROR 3219", 0, S},
        {"crea auxiliares", ReglasCreaDatosAuxiliares(), 3050, ShareTorvex32, vbInformation, S},
        {"abre auxiliares", ReglasAbreDatosAuxiliares(), 3420, "", 0, S},
        {"abre auxiliares", ReglasAbreDatosAuxiliares(), 3050, ShareTorvex32, vbInformation, S},
        {"abre auxiliares", ReglasAbreDatosAuxiliares(), 3044, "ERROR  3044", 0, S},
        {"crea tipos de IVA", ReglasCreaTiposIva(), 3266, "", 0, T},
        {"crea tipos de IVA", ReglasCreaTiposIva(), 3050, ShareTorvex32, vbInformation, S},
        {"abre tipos de IVA", ReglasAbreTiposIva(), 91, "ERROR  91", 0, S},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.regla) + " " + std::to_string(c.error));
        guion.Limpia();
        EXPECT_EQ(ReaccionaA(dao::Error(c.error), c.reglas), c.reaccion);
        if (c.mensaje.isEmpty()) {
            EXPECT_TRUE(guion.Peticiones().isEmpty());
            continue;
        }
        ASSERT_EQ(guion.Peticiones().size(), 1);
        const auto &p = guion.Ultima();
        EXPECT_EQ(p.texto, c.mensaje);
        EXPECT_EQ(p.icono, c.icono);
        EXPECT_EQ(p.botones, ui::vbOKOnly);
        EXPECT_TRUE(p.titulo.isEmpty()); // the program's own title
    }
}

// A user without the right to a file is told so, with the file's name,
// whatever the module says for a lock failure.
TEST_F(MensajesBase, SinPermisoSeDiceConElNombreDelFichero)
{
    for (const ReglasError *reglas : {&ReglasAbreApuntes(), &ReglasCreaAcumulados(), &ReglasAbreTiposIva()}) {
        guion.Limpia();
        EXPECT_EQ(ReaccionaA(dao::Error(dao::err::NoPermission, "Acumulados 2026.MDB"), *reglas),
                  reglas->mensajeTermina ? Reaccion::Termina : Reaccion::Sigue);
        ASSERT_EQ(guion.Peticiones().size(), 1);
        EXPECT_EQ(guion.Ultima().texto, "No tiene permiso para leer y escribir el archivo 'Acumulados 2026.MDB'. Pida a "
                                        "quien administra el equipo acceso a la carpeta de datos.");
        EXPECT_EQ(guion.Ultima().icono, ui::vbExclamation);
    }
}

// A file that cannot be opened: one message for the open, one for each later
// step that then finds nothing (91) or, with the closed objects of an earlier
// opening, nothing more where the module passes 3420 over.
TEST_F(MensajesBase, UnFicheroQueNoSePuedeAbrir)
{
    struct Caso {
        const char *nombre;
        void (*crea)();
        void (*abre)();
        std::function<QString()> ruta;
        std::function<void()> vacia;
        int pasos;
        int trasCerrar; // messages when the handles hold closed objects
    };
    const Caso casos[] = {
        {"diario", CreaBDApuntes, AbreBDApuntes, [] { return enEmpresa("Apuntes del ejercicio2026.mdb"); },
         [] { BaseApuntes.reset(); Rslineaapunte.reset(); }, 2, 1},
        {"acumulados", CreaBDAcumulados, AbreBDAcumulados, [] { return enEmpresa("Acumulados 2026.MDB"); },
         [] { BaseAcumulados.reset(); RsACUMCTA.reset(); RsACUMDIARIO.reset(); }, 4, 5},
        {"auxiliares", CreaBDDatosAuxiliares, AbreBDDatosAuxiliares,
         [] { return RutaEnPrograma("Datos auxiliares.MDB"); },
         [] { BaseDatosAuxiliares.reset(); RsCTA.reset(); RsDELEG.reset(); }, 4, 1},
        {"tipos de IVA", CreaBDTiposIva, AbreBDTiposIva, [] { return RutaEnPrograma("TIPOS DE IVA.MDB"); },
         [] { BaseTiposIva.reset(); RsIVATAB.reset(); }, 2, 1},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        c.vacia();
        guion.Limpia();
        c.abre(); // the file does not exist yet
        QStringList esperados = {"ERROR  " + QString::number(dao::err::FileNotFound)};
        for (int i = 0; i < c.pasos; ++i)
            esperados << "ERROR  91";
        EXPECT_EQ(guion.Mensajes(), esperados);

        c.crea();
        c.abre();
        CIERRABASES();
        dao::DBEngine::DeleteDatabaseFile(c.ruta());
        guion.Limpia();
        c.abre();
        EXPECT_EQ(guion.Mensajes().size(), c.trasCerrar) << guion.Mensajes().join("|").toStdString();
        EXPECT_EQ(guion.Mensajes().value(0), "ERROR  " + QString::number(dao::err::FileNotFound));
    }
}

TEST_F(MensajesBase, SinCarpetaDeEmpresaElDiarioLoDiceAlCrearYAlAbrir)
{
    sesion().CarpetaEmpresa = torvex::test::workDir() + "/no-existe/";
    BaseApuntes.reset();
    Rslineaapunte.reset();
    CreaBDApuntes();
    ASSERT_EQ(guion.Mensajes().size(), 1);
    EXPECT_EQ(guion.Mensajes().first(), "ERROR " + QString::number(dao::err::InvalidPath));
    AbreBDApuntes();
    EXPECT_EQ(guion.Mensajes().size(), 4);
    EXPECT_FALSE(QFileInfo::exists(sesion().CarpetaEmpresa));
}

// The engine cannot take the lock of the file (a folder stands where its
// lock file goes): the lock message, then the steps that find nothing. A
// lock file the user may only read still locks.
TEST_F(MensajesBase, UnBloqueoImposibleMuestraElMensajeDeShare)
{
    CreaBDApuntes();
    const QString ruta = enEmpresa("Apuntes del ejercicio2026.mdb");
    const QString bloqueo = dao::FileLock::lockPathFor(ruta);
    QFile::remove(bloqueo);
    ASSERT_TRUE(QDir().mkdir(bloqueo));
    BaseApuntes.reset();
    Rslineaapunte.reset();

    AbreBDApuntes();
    QDir().rmdir(bloqueo);
    ASSERT_EQ(guion.Peticiones().size(), 3) << guion.Mensajes().join("|").toStdString();
    EXPECT_EQ(guion.Peticiones()[0].texto, ShareRavelmoor);
    EXPECT_EQ(guion.Peticiones()[0].icono, vbInformation);
    EXPECT_EQ(guion.Peticiones()[1].texto, "ERROR  91");
    EXPECT_EQ(guion.Peticiones()[2].texto, "ERROR  91");
}

// A damaged file is repaired and opened again in the same call; the user is
// told which file it was and where its damaged copy is.
TEST_F(MensajesBase, UnFicheroDanadoSeReparaYSeAbre)
{
    struct Caso {
        const char *nombre;
        void (*crea)();
        void (*abre)();
        std::function<QString()> ruta;
        std::function<dao::RecordsetRef()> rs;
    };
    const Caso casos[] = {
        {"diario", CreaBDApuntes, AbreBDApuntes, [] { return enEmpresa("Apuntes del ejercicio2026.mdb"); },
         [] { return Rslineaapunte; }},
        {"acumulados", CreaBDAcumulados, AbreBDAcumulados, [] { return enEmpresa("Acumulados 2026.MDB"); },
         [] { return RsACUMDIARIO; }},
        {"auxiliares", CreaBDDatosAuxiliares, AbreBDDatosAuxiliares,
         [] { return RutaEnPrograma("Datos auxiliares.MDB"); }, [] { return RsDELEG; }},
        {"tipos de IVA", CreaBDTiposIva, AbreBDTiposIva, [] { return RutaEnPrograma("TIPOS DE IVA.MDB"); },
         [] { return RsIVATAB; }},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        c.crea();
        {
            QFile f(c.ruta());
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(QByteArray(4096, '\x5a'));
        }
        guion.Limpia();
        guion.Responde(ui::vbOK);
        c.abre();
        ASSERT_EQ(guion.Peticiones().size(), 1) << guion.Mensajes().join("|").toStdString();
        const QString aviso = guion.Peticiones().first().texto;
        EXPECT_TRUE(aviso.startsWith("La base de datos " + QDir::toNativeSeparators(c.ruta()) + " estaba dañada"))
            << aviso.toStdString();
        EXPECT_TRUE(aviso.contains(".danada-")) << aviso.toStdString();
        EXPECT_EQ(guion.Peticiones().first().icono, ui::vbExclamation);
        dao::RecordsetRef rs = c.rs();
        ASSERT_TRUE(rs.isSet());
        EXPECT_TRUE(rs->isOpen());
        EXPECT_EQ(rs->recordCount(), 0);
        EXPECT_FALSE(QDir(QFileInfo(c.ruta()).absolutePath())
                         .entryList({QFileInfo(c.ruta()).fileName() + ".*"}, QDir::Files)
                         .isEmpty())
            << "sin copia del fichero dañado";
        CIERRABASES();
    }
}
