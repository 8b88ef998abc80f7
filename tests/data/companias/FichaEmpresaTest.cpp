/*
 * Checks how a company's record is stored, read back and deleted, together with what hangs from
 * it: device, shop and letterhead rows, the ODBC entry, the master chart and the folder on disk.
 * Most tests fill a DatosEmpresa with texts as the window's grid holds them, pass it to
 * FichaEmpresa, and then look at the stored fields through the global recordsets. Those recordsets
 * and the session's company, folder and user are shared state, so a test sets them before the call
 * that depends on them. The deletion tests work with real files, locks and file marks, because the
 * result depends on what the disk lets go.
 */
#include "data/CierraBases.h"
#include "data/companias/AperturaEmpresa.h"
#include "data/companias/Comunicaciones.h"
#include "data/companias/CrearDSN.h"
#include "data/companias/Ecommerce.h"
#include "data/companias/Empresas.h"
#include "data/companias/FichaEmpresa.h"
#include "data/companias/Imagenes.h"
#include "data/companias/MaestroCuentas.h"
#include "data/sesion/ClaveTienda.h"
#include "platform/core/PathParts.h"
#include "platform/core/ProgramFolder.h"
#include "platform/core/Sesion.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/Error.h"
#include "platform/dao/FileLock.h"
#include "platform/dao/Presence.h"
#include "platform/registry/Registro.h"
#include "platform/ui/DialogosGuion.h"
#include "tests/support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

using namespace torvex;
using namespace torvex::data;

namespace {

// Each test starts with a new companies database, which the record counts rely on. Company folders
// are not cleared here, so rows in their settings files can outlive a test.
class FichaEmpresaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CIERRABASES();
        QFile::remove(RutaBDEmpresas());
        CreaBDEmpresas();
        AbreBDEmpresas();
        sesion().UsuarioActivo = "ADMIN";
        // The shop's data sources go to a file of this test, never the user's.
        qputenv("ODBCINI", (test::freshDir("odbc") + "/odbc.ini").toLocal8Bit());
    }
    void TearDown() override { CIERRABASES(); }

    // Makes `codigo` the open company with its settings files open.
    static void abreEmpresa(const QString &codigo)
    {
        // An ASSERT in a helper returns from the helper only; the calling test would go on.
        ASSERT_TRUE(FijaEmpresaActiva(codigo));
        QDir().mkpath(sesion().CarpetaEmpresa);
        for (auto crea : {CreaBDComunicaciones, CreaBDEcommerce, CreaBDImagenes})
            crea();
        for (auto abre : {AbreBDComunicaciones, AbreBDEcommerce, AbreBDImagenes})
            abre();
    }
    static QString odbc()
    {
        // A file that cannot be opened reads as an empty text, so the checks that look for a line
        // fail instead of stopping the test.
        QFile f(FicheroOrigenesDatos());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    static QVariant tienda(const char *campo)
    {
        // Moves the shared recordset to the active company's row. Without such a row the result is
        // a null QVariant, which reads as an empty string.
        RsECOMERCETABLA->setIndex("ECOMERCEINDICE");
        RsECOMERCETABLA->Seek("=", {sesion().EmpresaActiva});
        return RsECOMERCETABLA->noMatch() ? QVariant() : RsECOMERCETABLA->value(campo);
    }

    // Several cells hold a code followed by its description, such as "EUR Euros", so that the
    // tests can see which part is stored.
    static DatosEmpresa ejemplo(const QString &codigo)
    {
        DatosEmpresa d;
        d.cajas["Text14"] = codigo;
        d.cajas["Text2"] = "Ferretería Ñandú";
        d.cajas["Text1"] = "B12345678";
        d.fa[1] = "0001 Contado";
        d.fa[10] = "EUR Euros";
        d.fa[23] = "0002 Reparaciones";
        d.fa[29] = "02 Precio ultima compra.";
        d.fa[44] = "01";
        d.fa[45] = "02";
        d.fa[49] = "10";
        d.fa[53] = "Sí";
        d.fa[54] = "6311000000";
        d.fa[61] = "84";
        d.fa[80] = "No Permitir";
        d.fa[65] = "Com1";
        d.fa[66] = "9600";
        d.fa[72] = "tienda.example";
        d.fa[75] = "2-API 1.0";
        d.logo = "logo.png";
        return d;
    }
    ui::DialogosGuion guion;
};

TEST_F(FichaEmpresaTest, StoresAndReadsBackAsTheWindowShowsIt)
{
    // No settings database is opened in this test, so it also shows that the company row is stored
    // without them.
    FichaEmpresa::Escribe(ejemplo("00007"));
    RsEMP->setIndex("INDMENUM");
    RsEMP->Seek("=", {"00007"});
    ASSERT_FALSE(RsEMP->noMatch());
    // What the record keeps of the grid's texts.
    EXPECT_EQ(RsEMP->value("empformapago").toString(), "0001");
    EXPECT_EQ(RsEMP->value("empmondeda").toString(), "EUR");
    EXPECT_EQ(RsEMP->value("empalmacenentrada").toString(), "0002");
    EXPECT_EQ(RsEMP->value("emptippreciocoste").toString(), "02");
    // "Sí" in row 53 is stored as "1"; storing "No" further down reads back as "No".
    EXPECT_EQ(RsEMP->value("DESCUADRE").toString(), "1");
    EXPECT_EQ(RsEMP->value("MENUMDIG").toString(), "01");
    EXPECT_EQ(RsEMP->value("MENUMDIG6").toDouble(), 10.0);
    // 6311000000 does not fit in 32 bits, whose unsigned maximum is 4294967295. A double holds it
    // exactly.
    EXPECT_EQ(RsEMP->value("CUENTEMP1").toDouble(), 6311000000.0);
    EXPECT_EQ(RsEMP->value("PermitirCambiosTerminal").toString(), "No Permitir");

    DatosEmpresa leido;
    ASSERT_TRUE(FichaEmpresa::Lee("00007", leido));
    EXPECT_EQ(leido.cajas["Text2"], "Ferretería Ñandú");
    // What is read is not what was written: "EUR Euros" comes back as "EUR", because the
    // description is not kept.
    EXPECT_EQ(leido.fa[10], "EUR");
    EXPECT_EQ(leido.fa[49], "10");
    EXPECT_EQ(leido.fa[53], "Sí");
    // Must come back digit by digit; a default conversion from double to text would give
    // "6.311e+09".
    EXPECT_EQ(leido.fa[54], "6311000000");
    EXPECT_EQ(leido.logo, "logo.png");

    // Changing and storing again edits the same row.
    DatosEmpresa cambio = ejemplo("00007");
    cambio.cajas["Text2"] = "Otra";
    cambio.fa[53] = "No";
    FichaEmpresa::Escribe(cambio);
    EXPECT_EQ(RsEMP->recordCount(), 1);
    ASSERT_TRUE(FichaEmpresa::Lee("00007", leido));
    EXPECT_EQ(leido.cajas["Text2"], "Otra");
    EXPECT_EQ(leido.fa[53], "No");
}

TEST_F(FichaEmpresaTest, SerialAndShopRowsGoWithTheCompany)
{
    sesion().CarpetaEmpresa = QDir::tempPath() + "/"; // replaced below
    const auto carpeta = CarpetaDeEmpresa("00007");
    ASSERT_TRUE(carpeta);
    QDir().mkpath(*carpeta);
    // The settings databases are created and opened in the session's folder, so this must be set
    // first.
    sesion().CarpetaEmpresa = *carpeta;
    CreaBDComunicaciones();
    AbreBDComunicaciones();
    CreaBDEcommerce();
    AbreBDEcommerce();
    FichaEmpresa::Escribe(ejemplo("00007"));
    DatosEmpresa leido;
    ASSERT_TRUE(FichaEmpresa::Lee("00007", leido));
    EXPECT_EQ(leido.fa[65], "Com1");
    EXPECT_EQ(leido.fa[66], "9600");
    EXPECT_EQ(leido.fa[72], "tienda.example");
    EXPECT_EQ(leido.fa[75], "2-API 1.0");
    // `ejemplo` gives no password, so there is nothing to mask. When one is stored, this cell
    // reads back as MascaraClaveTienda.
    EXPECT_TRUE(leido.fa[77].isEmpty()); // the password is never shown
}

TEST_F(FichaEmpresaTest, OverLongTextIsRefusedAndNothingIsStored)
{
    DatosEmpresa d = ejemplo("00008");
    d.fa[62] = "1234567890"; // the EAN company code holds eight
    try {
        FichaEmpresa::Escribe(d);
        FAIL() << "stored";
    } catch (const dao::Error &e) {
        EXPECT_EQ(e.number(), dao::err::FieldTooSmall);
    }
    // The refused field comes after others were filled in, yet no partly written row may remain.
    EXPECT_EQ(RsEMP->recordCount(), 0);
    d.fa[62] = "12345678";
    FichaEmpresa::Escribe(d);
    // Eight characters are accepted, so the limit is inclusive, and the refusal before leaves the
    // recordset able to take a new row.
    EXPECT_EQ(RsEMP->recordCount(), 1);
}

TEST_F(FichaEmpresaTest, CodesThatAreNotFiveDigitsReachNoPath)
{
    // A real folder beside the program's, so that a code like "..\\x" followed as a path would
    // have something to reach. Its survival is checked after the loop.
    const QString fuera = QDir::cleanPath(CarpetaPrograma() + "/../x");
    QDir().mkpath(fuera);
    // Besides the paths, the list has a letter among digits, one digit too few, one too many, and
    // no text.
    for (const char *codigo : {"..\\x", "12a45", "../..", "1234", "123456", ""}) {
        DatosEmpresa d;
        EXPECT_FALSE(FichaEmpresa::Lee(codigo, d)) << codigo;
        EXPECT_EQ(FichaEmpresa::Borra(codigo), FichaEmpresa::Borrado::CodigoNoValido) << codigo;
        // Reading and deleting answer with a result, whereas storing throws.
        EXPECT_THROW(FichaEmpresa::Escribe(ejemplo(codigo)), dao::Error) << codigo;
    }
    EXPECT_TRUE(QDir(fuera).exists());
    EXPECT_EQ(RsEMP->recordCount(), 0);
}

TEST_F(FichaEmpresaTest, DeletingTakesTheRowsAndOnlyThatFolder)
{
    for (const char *codigo : {"00007", "00008"}) {
        FichaEmpresa::Escribe(ejemplo(codigo));
        QDir().mkpath(*CarpetaDeEmpresa(codigo));
        sesion().CarpetaEmpresa = *CarpetaDeEmpresa(codigo);
        CreaBDComunicaciones();
        // A file that is no database: it must stay when the deletion is refused and go when the
        // deletion succeeds.
        QFile nota(sesion().CarpetaEmpresa + "nota.txt");
        ASSERT_TRUE(nota.open(QIODevice::WriteOnly));
    }
    CierraBDComunicaciones();
    // A row in another table under the same code, to check at the end that deleting the company
    // takes it along.
    Rscuentasp->AddNew();
    Rscuentasp->setValue("NUMcuentap", "00007");
    Rscuentasp->Update();

    // Another program holding one of its files stops the deletion.
    const QString fichero = *CarpetaDeEmpresa("00007") + "Comunicaciones.MDB";
    {
        // A handle from a separate workspace stands for the other program. Borra must notice it
        // before removing anything, which is why the file, its lock file, the note and the row are
        // all checked afterwards.
        auto otro = dao::DBEngine::instance().CreateWorkspace().OpenDatabase(fichero);
        EXPECT_EQ(FichaEmpresa::Borra("00007"), FichaEmpresa::Borrado::FicherosEnUso);
        EXPECT_TRUE(QFile::exists(fichero));
        EXPECT_TRUE(QFile::exists(dao::FileLock::lockPathFor(fichero)));
        EXPECT_TRUE(QFile::exists(*CarpetaDeEmpresa("00007") + "nota.txt")) << "nothing goes";
        DatosEmpresa d;
        EXPECT_TRUE(FichaEmpresa::Lee("00007", d));
        // Without this close the next Borra would again answer FicherosEnUso.
        otro->Close();
    }

    // This program's own handles on the folder are let go.
    sesion().CarpetaEmpresa = *CarpetaDeEmpresa("00007");
    // Left open on purpose for the deletion: Borra has to close the program's own handle by
    // itself, or the folder could not go.
    AbreBDComunicaciones();
    EXPECT_EQ(FichaEmpresa::Borra("00007"), FichaEmpresa::Borrado::Borrada);
    EXPECT_FALSE(QDir(*CarpetaDeEmpresa("00007")).exists());
    EXPECT_TRUE(QFile::exists(*CarpetaDeEmpresa("00008") + "Comunicaciones.MDB"));
    DatosEmpresa d;
    EXPECT_FALSE(FichaEmpresa::Lee("00007", d));
    EXPECT_TRUE(FichaEmpresa::Lee("00008", d));
    Rscuentasp->setIndex("CTANUMP");
    Rscuentasp->Seek("=", {"00007"});
    EXPECT_TRUE(Rscuentasp->noMatch());
    // With 00007 gone, the first company is the one that was second.
    EXPECT_EQ(FichaEmpresa::PrimeraEmpresa(), "00008");
}


TEST_F(FichaEmpresaTest, NewOrExistingRecordAndFieldsTheEngineCannotTake)
{
    DatosEmpresa d = ejemplo("00007");
    d.fa[1] = "  00012 Giro  ";
    d.fa[54] = "abc";      // letters into an account number
    d.fa[45] = "";         // an empty level
    d.fa[53] = "SÍ";       // only "Sí" allows imbalances
    // Returns true when it adds a record and false when it edits an existing one, as the loop
    // below shows.
    EXPECT_TRUE(FichaEmpresa::Escribe(d));
    RsEMP->setIndex("INDMENUM");
    RsEMP->Seek("=", {"00007"});
    // The outer spaces are dropped and four characters are kept: "  00012 Giro  " becomes "0001".
    EXPECT_EQ(RsEMP->value("empformapago").toString(), "0001");
    // On a new row, text that is no number is stored as 0; on an existing row it leaves the old
    // value, as the cases below show.
    EXPECT_EQ(RsEMP->value("CUENTEMP1").toDouble(), 0.0);
    EXPECT_EQ(RsEMP->value("MENUMDIG2").toDouble(), 0.0);
    EXPECT_EQ(RsEMP->value("MEPERYGAN").toDouble(), 0.0);
    EXPECT_TRUE(RsEMP->value("DIGITO").isNull());
    EXPECT_TRUE(RsEMP->value("empcontrolstock").isNull());
    EXPECT_EQ(RsEMP->value("DESCUADRE").toString(), "0");

    // Fields the window does not edit keep what they hold.
    RsEMP->Edit();
    RsEMP->setValue("DIGITO", "7");
    RsEMP->Update();
    struct Caso {
        const char *celda;
        double cuenta;
    };
    // The cases run in order on the same row. "6311" is stored, "abc" leaves 6311 where a new row
    // would get 0, and "700" replaces it.
    for (const Caso &c : {Caso{"6311", 6311}, Caso{"abc", 6311}, Caso{"6311x", 6311}, Caso{"700", 700}}) {
        d.fa[54] = c.celda;
        EXPECT_FALSE(FichaEmpresa::Escribe(d)) << c.celda;
        // Relies on INDMENUM still being the recordset's index after Escribe.
        RsEMP->Seek("=", {"00007"});
        EXPECT_EQ(RsEMP->value("CUENTEMP1").toDouble(), c.cuenta) << c.celda;
        EXPECT_EQ(RsEMP->value("DIGITO").toString(), "7");
    }
    EXPECT_EQ(RsEMP->recordCount(), 1);
}

TEST_F(FichaEmpresaTest, TheLogoGoesIntoTheLetterheadByteForByte)
{
    abreEmpresa("00007");
    // From longest to shortest, so that bytes left over from the logo stored before would make the
    // comparison fail.
    for (const int tamano : {40000, 16384, 100, 0}) {
        QByteArray bytes(tamano, Qt::Uninitialized);
        // Multiplying by 7 alone repeats every 256 bytes; adding i / 251 breaks that. Byte 0 is 0
        // and byte 256 is (1792 + 1) & 0xFF = 1, so a block lost, repeated or out of place shows
        // up.
        for (int i = 0; i < tamano; ++i)
            bytes[i] = char((i * 7 + i / 251) & 0xFF);
        const QString nombre = QStringLiteral("logo%1.bin").arg(tamano);
        QFile f(CarpetaPrograma() + "/" + nombre);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        // Closing writes out the buffered bytes before Escribe reads the file.
        f.close();
        DatosEmpresa d = ejemplo("00007");
        // Just the file name is given; the file itself lies in the program folder, where Escribe
        // has to find it.
        d.logo = tamano == 0 ? QString() : nombre; // an empty label removes the logo
        FichaEmpresa::Escribe(d);
        RsLOGOTIPO->setIndex("LOGOTIPOINDICE");
        RsLOGOTIPO->Seek("=", {"1"});
        ASSERT_FALSE(RsLOGOTIPO->noMatch());
        const int campo = RsLOGOTIPO->fieldIndex("LOGO");
        // 1 << 20 is 1048576 bytes, more than the longest logo here, so one call would also show
        // extra bytes at the end.
        EXPECT_EQ(RsLOGOTIPO->GetChunk(campo, 0, 1 << 20), bytes) << tamano;
        EXPECT_EQ(RsLOGOTIPO->value("MENOMBRE").toString(), "Ferretería Ñandú");
        EXPECT_EQ(RsLOGOTIPO->value("IMAG").toString(), "00007");
        // The four stores share one letterhead row, which is edited and not added again.
        EXPECT_EQ(RsLOGOTIPO->recordCount(), 1);
    }
}

TEST_F(FichaEmpresaTest, ShopSettingsKeepThePasswordProtected)
{
    abreEmpresa("00007");
    DatosEmpresa d = ejemplo("00007");
    d.fa[72] = "db.example";
    d.fa[73] = "tienda";
    d.fa[75] = "  API 2.0";
    d.fa[76] = "web";
    d.fa[77] = "s3cr3t-ñ";
    FichaEmpresa::Escribe(d);
    const QString protegida = tienda("ECOMERCEPASSWORD").toString();
    EXPECT_TRUE(EsClaveTiendaProtegida(protegida));
    // Looks for the ASCII part alone, so the way "ñ" is encoded cannot hide a password kept in
    // plain text.
    EXPECT_FALSE(protegida.contains("s3cr3t"));
    EXPECT_EQ(DesprotegeClaveTienda(protegida), "s3cr3t-ñ");
    // The first letter once the leading spaces are gone: "  API 2.0" gives "A".
    EXPECT_EQ(tienda("ECOMERCEMETODO").toString(), "A");
    DatosEmpresa leido;
    ASSERT_TRUE(FichaEmpresa::Lee("00007", leido));
    EXPECT_EQ(leido.fa[77], MascaraClaveTienda);

    // The data source: named after the database, without the password.
    const QString entrada = odbc();
    for (const char *linea : {"[tienda_dsn]", "Driver=MySql", "SERVER=db.example", "DESCRIPTION=Tienda Virtual",
                              "DATABASE=tienda", "UID=web"})
        EXPECT_TRUE(entrada.contains(linea)) << linea << "\n" << entrada.toStdString();
    EXPECT_FALSE(entrada.contains("s3cr3t"));

    // The mask keeps the stored password; any other text replaces it.
    struct Caso {
        QString fila77;
        QString clave;
    };
    // The order matters: the mask comes first, while the first password is still stored. Then
    // "otra" replaces it, and an empty cell clears it.
    for (const Caso &c : {Caso{MascaraClaveTienda, "s3cr3t-ñ"}, Caso{"otra", "otra"}, Caso{"", ""}}) {
        d.fa[77] = c.fila77;
        FichaEmpresa::Escribe(d);
        EXPECT_EQ(DesprotegeClaveTienda(tienda("ECOMERCEPASSWORD").toString()), c.clave) << c.fila77.toStdString();
    }
    ASSERT_TRUE(FichaEmpresa::Lee("00007", leido));
    // With no password stored there is no mask, so the window can tell the two states apart.
    EXPECT_TRUE(leido.fa[77].isEmpty());

    // Without a data server the shop row and the data source stay as they were.
    d.fa[72] = "   ";
    d.fa[73] = "otra";
    d.fa[77] = "nueva";
    FichaEmpresa::Escribe(d);
    EXPECT_EQ(tienda("ECOMERCESERVDATOS").toString(), "db.example");
    EXPECT_EQ(tienda("ECOMERCEBASEDATOS").toString(), "tienda");
    EXPECT_EQ(odbc(), entrada);
}

TEST_F(FichaEmpresaTest, EachUserKeepsTheirOwnDeviceRow)
{
    abreEmpresa("00007");
    DatosEmpresa d = ejemplo("00007");
    d.fa[66] = "9600";
    FichaEmpresa::Escribe(d);
    // The row is chosen by the session's user, so from here on the same company gets a second one.
    sesion().UsuarioActivo = "OTRO";
    d.fa[65] = "Com3";
    d.fa[66] = "rápido"; // not a number: left empty on a new row
    d.fa[67] = "7";
    FichaEmpresa::Escribe(d);
    EXPECT_EQ(RsCOMUNICATABLA->recordCount(), 2);
    DatosEmpresa leido;
    ASSERT_TRUE(FichaEmpresa::Lee("00007", leido));
    EXPECT_EQ(leido.fa[65], "Com3");
    EXPECT_EQ(leido.fa[66], "0");
    EXPECT_EQ(leido.fa[67], "7");
    sesion().UsuarioActivo = "ADMIN";
    d.fa[66] = "rápido"; // an existing row keeps its value
    FichaEmpresa::Escribe(d);
    ASSERT_TRUE(FichaEmpresa::Lee("00007", leido));
    // `d` still holds "Com3" from the other user's turn, so ADMIN's port changes from Com1 to Com3
    // while the refused speed keeps 9600.
    EXPECT_EQ(leido.fa[65], "Com3");
    EXPECT_EQ(leido.fa[66], "9600");
}

TEST(RegistraDSNMySql, ReplacesOnlyItsOwnEntry)
{
    // This test does not use the fixture, so it has to point ODBCINI at a file of its own.
    qputenv("ODBCINI", (test::freshDir("odbc") + "/odbc.ini").toLocal8Bit());
    {
        QFile f(FicheroOrigenesDatos());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // A foreign entry comes first and must stay; the old one has a PWD line, which shows that
        // a section is replaced whole and not merged key by key. The block's end closes the file
        // before it is rewritten.
        f.write("[otra]\nDriver=X\n\n[tienda_dsn]\nSERVER=viejo\nPWD=antigua\n");
    }
    // Written as it stands, the line break in the server text would open a section called [falsa].
    RegistraDSNMySql("srv\n[falsa]", "Tienda Virtual", "tienda_dsn", "web", "tienda");
    RegistraDSNMySql("srv", "d", "mala]\n", "web", "tienda"); // no section can carry that name
    QFile f(FicheroOrigenesDatos());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(texto.startsWith("[otra]\nDriver=X\n")) << texto.toStdString();
    EXPECT_EQ(texto.count("[tienda_dsn]"), 1);
    EXPECT_FALSE(texto.contains("viejo"));
    EXPECT_FALSE(texto.contains("PWD"));
    EXPECT_FALSE(texto.contains("\n[falsa]"));
    EXPECT_FALSE(texto.contains("mala"));
}

namespace {

// A file even root cannot delete (ext4 and the like); false where the file
// system has no such mark.
bool inmutable(const QString &ruta, bool si)
{
    // Reading access is enough, since the mark is changed through the descriptor and not by
    // writing to the file.
    const int fd = ::open(QFile::encodeName(ruta).constData(), O_RDONLY);
    if (fd < 0)
        return false;
    int marcas = 0;
    // The present flags are read first so that the others survive the change. If that fails,
    // nothing is set. Setting this mark also needs a privilege, so false can come from an ordinary
    // user as well.
    bool hecho = ::ioctl(fd, FS_IOC_GETFLAGS, &marcas) == 0;
    marcas = si ? (marcas | FS_IMMUTABLE_FL) : (marcas & ~FS_IMMUTABLE_FL);
    hecho = hecho && ::ioctl(fd, FS_IOC_SETFLAGS, &marcas) == 0;
    ::close(fd);
    return hecho;
}

} // namespace

TEST_F(FichaEmpresaTest, DeletingTakesTheFilesFirstAndNeverALockFileSomeoneHolds)
{
    // A program that has just taken the lock of a file and not yet opened
    // it: its lock file stays, and so does the folder; the company goes.
    FichaEmpresa::Escribe(ejemplo("00011"));
    sesion().CarpetaEmpresa = *CarpetaDeEmpresa("00011");
    QDir().mkpath(sesion().CarpetaEmpresa);
    CreaBDComunicaciones();
    // This database is never created; taking the lock makes its lock file alone.
    const QString abriendo = sesion().CarpetaEmpresa + "Ofertas.mdb";
    int e = 0;
    std::unique_ptr<dao::FileLock> suyo(dao::FileLock::tryLock(abriendo, dao::FileLock::Kind::Shared, e));
    ASSERT_TRUE(suyo);
    // Fallo means that something stayed on disk, and does not tell whether the company is still
    // listed. Here its row goes, while with the undeletable file below it stays, so a caller has
    // to ask Lee.
    EXPECT_EQ(FichaEmpresa::Borra("00011"), FichaEmpresa::Borrado::Fallo);
    // Hidden files are included, so that a remaining name that starts with a dot is counted too.
    QStringList quedan = QDir(sesion().CarpetaEmpresa).entryList(QDir::Files | QDir::Hidden);
    // With the record of who holds it, which goes with the lock.
    quedan.removeIf([](const QString &n) { return dao::Presence::isMarker(n); });
    EXPECT_EQ(quedan, QStringList{QFileInfo(dao::FileLock::lockPathFor(abriendo)).fileName()});
    DatosEmpresa d;
    EXPECT_FALSE(FichaEmpresa::Lee("00011", d));
    suyo.reset();

    // A file that cannot be deleted keeps the company listed, to be deleted
    // again; the files that could go are gone.
    FichaEmpresa::Escribe(ejemplo("00012"));
    sesion().CarpetaEmpresa = *CarpetaDeEmpresa("00012");
    QDir().mkpath(sesion().CarpetaEmpresa);
    CreaBDComunicaciones();
    CierraBDComunicaciones();
    const QString fijo = sesion().CarpetaEmpresa + "fijo.txt";
    {
        QFile f(fijo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // Skipping ends the test here; the first half has been checked by then.
    if (!inmutable(fijo, true))
        GTEST_SKIP() << "no file here can be made undeletable";
    const auto resultado = FichaEmpresa::Borra("00012");
    // The mark is removed before the checks, as the second Borra has to be able to delete this
    // file.
    inmutable(fijo, false);
    EXPECT_EQ(resultado, FichaEmpresa::Borrado::Fallo);
    EXPECT_TRUE(FichaEmpresa::Lee("00012", d));
    EXPECT_TRUE(QFile::exists(fijo));
    EXPECT_FALSE(QFile::exists(sesion().CarpetaEmpresa + "Comunicaciones.MDB"));
    // The row kept by the failed attempt is what allows this second one, which now takes the
    // folder as well.
    EXPECT_EQ(FichaEmpresa::Borra("00012"), FichaEmpresa::Borrado::Borrada);
    EXPECT_FALSE(FichaEmpresa::Lee("00012", d));
    EXPECT_FALSE(QDir(sesion().CarpetaEmpresa).exists());
}

TEST_F(FichaEmpresaTest, DeletingLeavesSubfoldersAndTheFolderThatHoldsThem)
{
    FichaEmpresa::Escribe(ejemplo("00009"));
    const QString carpeta = *CarpetaDeEmpresa("00009");
    // The subfolder holds a file of its own, so it cannot vanish as an empty folder would.
    QDir().mkpath(carpeta + "Sub");
    for (const QString &f : {carpeta + "a.txt", carpeta + "Sub/b.txt"}) {
        QFile fichero(f);
        ASSERT_TRUE(fichero.open(QIODevice::WriteOnly));
    }
    // The file beside the subfolder is deleted and the subfolder is not entered. Unlike an
    // undeletable file, it does not keep the company listed.
    EXPECT_EQ(FichaEmpresa::Borra("00009"), FichaEmpresa::Borrado::Fallo);
    EXPECT_FALSE(QFile::exists(carpeta + "a.txt"));
    EXPECT_TRUE(QFile::exists(carpeta + "Sub/b.txt"));
    DatosEmpresa d;
    EXPECT_FALSE(FichaEmpresa::Lee("00009", d)) << "the rows go all the same";
}

TEST_F(FichaEmpresaTest, MasterChartOpensWithoutRepairAndReportsByNumber)
{
    // An empty master opens without a word and stands at its end.
    CreaBDMaestroCuentas();
    AbreBDMaestroCuentas();
    EXPECT_TRUE(guion.Peticiones().isEmpty());
    ASSERT_TRUE(RsBcta.isSet());
    EXPECT_TRUE(RsBcta->eof());
    CierraBDMaestroCuentas();

    // Missing: every failing step says "ERROR " and its number.
    QFile::remove(RutaMaestroCuentas());
    AbreBDMaestroCuentas();
    ASSERT_FALSE(guion.Peticiones().isEmpty());
    // The text has two spaces between "ERROR" and what follows.
    for (const auto &p : guion.Peticiones())
        EXPECT_TRUE(p.texto.startsWith("ERROR  ")) << p.texto.toStdString();
    CierraBDMaestroCuentas();

    // Damaged: neither repaired nor reported as such.
    {
        QFile f(RutaMaestroCuentas());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // 4096 equal bytes are no database, and they make any rewriting of the file easy to see.
        f.write(QByteArray(4096, 'x'));
    }
    // The requests of the earlier steps stay in the list, so the loop starts at those added from
    // here on.
    const int antes = int(guion.Peticiones().size());
    AbreBDMaestroCuentas();
    for (qsizetype i = antes; i < guion.Peticiones().size(); ++i)
        EXPECT_FALSE(guion.Peticiones()[i].texto.contains("3049"));
    QFile f(RutaMaestroCuentas());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The same bytes after the attempt to open show that the file was neither repaired nor created
    // anew.
    EXPECT_EQ(f.readAll(), QByteArray(4096, 'x'));
    CierraBDMaestroCuentas();
}

} // namespace

namespace {

TEST(EmpresaDelRegistro, OnlyAFiveDigitCodePasses)
{
    RaizRegistro = 0;
    CREACLAVES();
    // Spaces around a good code are dropped; a path, a letter among the digits, a short code or no
    // value gives an empty string.
    for (const auto &[guardado, esperado] : {std::pair{"00001", "00001"}, {" 00002 ", "00002"}, {"..\\x", ""},
                                             {"12a45", ""}, {"1", ""}, {"", ""}}) {
        // The registry root is a global, so it is set back before each write.
        RaizRegistro = 0;
        ESCRIBEREGISTRO("Software\\Kestrelon\\Torvex\\Dialogo", "activa", QString::fromLatin1(guardado), 1);
        EXPECT_EQ(EmpresaActivaDelRegistro(), QString::fromLatin1(esperado)) << guardado;
    }
}

} // namespace
