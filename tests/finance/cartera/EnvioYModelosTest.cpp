// Remittance files sent on to the diskette folder or another path, checked
// before they leave the company folder; and the cheque layouts file.
#include "EmpresaCartera.h"

#include "finance/cartera/EnvioRemesas.h"
#include "finance/cartera/ModelosCheque.h"
#include "platform/core/ProgramFolder.h"

#include <QDir>
#include <QFile>

using namespace torvex;
using namespace torvex::finance;

namespace {

// Each test starts with the files of remittances 11 and 12 of bank 0049 in the company folder and
// with no send folder remembered.
class EnvioTest : public prueba::EmpresaCartera {
public:
    void SetUp() override
    {
        EmpresaCartera::SetUp();
        // The send folder is kept outside the fixture, so a folder chosen in one test would
        // otherwise still be set in the next, and the question for it would not appear.
        FijaCarpetaDiskette(QString());
        fichero("R00110049.001", "remesa 11");
        fichero("R00120049.001", "remesa 12");
    }
    // The default folder is evaluated at each call, so it follows the current test's company
    // folder. WriteOnly replaces earlier content, and the QFile destructor closes the file, so the
    // bytes are written when this returns.
    static void fichero(const char *nombre, const QByteArray &contenido, const QString &carpeta = sesion().CarpetaEmpresa)
    {
        QFile f(QDir(carpeta).filePath(QString::fromLatin1(nombre)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenido);
    }
    // The marker text keeps a missing file apart from an empty one in a comparison.
    static QByteArray contenido(const QString &ruta)
    {
        QFile f(ruta);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(no está)");
    }
    static QString enEmpresa(const char *nombre) { return sesion().CarpetaEmpresa + QString::fromLatin1(nombre); }
    // Builds the expected disk prompt. The bank's name in it is the one the base fixture gives to
    // bank 0049, the bank in the file names.
    static QString pideSoporte(const char *nombre, const QString &carpeta)
    {
        return QStringLiteral("El fichero %1 se copiará en la carpeta de envío %2. Rotule el soporte con los datos de "
                              "su entidad: Banco Meridional")
            .arg(QString::fromLatin1(nombre), carpeta);
    }
};

TEST_F(EnvioTest, AlDisketteSeEligeLaCarpetaUnaVezYSePideElDisco)
{
    const QString disco = test::freshDir("disco");
    // Answers are used in order: the save dialog returns a full file path, of which only the
    // folder is kept, then come one OK for each disk and one for the closing message.
    guion.Responde(disco + "/R00110049.001").Responde(ui::vbOK).Responde(ui::vbOK).Responde(ui::vbOK);
    const QStringList enviados = EnviaFicherosRemesa(
        {{"R00110049.001", DestinoDiskette}, {"R00120049.001", DestinoDiskette}}, sesion().CarpetaEmpresa);
    EXPECT_EQ(enviados, (QStringList{"R00110049.001", "R00120049.001"}));
    ASSERT_EQ(guion.Peticiones().size(), 4) << "the folder once, the disk for each file, where they went";
    EXPECT_EQ(guion.Peticiones()[0].tipo, ui::DialogosGuion::Tipo::GuardaFichero);
    EXPECT_EQ(guion.Peticiones()[0].titulo, "Carpeta de envío");
    const char *nombres[] = {"R00110049.001", "R00120049.001"};
    // Request 0 is the folder dialog, so request i belongs to file i - 1.
    for (int i : {1, 2}) {
        EXPECT_EQ(guion.Peticiones()[i].texto, pideSoporte(nombres[i - 1], disco));
        EXPECT_EQ(guion.Peticiones()[i].titulo, "Copia de Ficheros");
        EXPECT_EQ(guion.Peticiones()[i].botones, ui::vbOKCancel);
    }
    EXPECT_EQ(guion.Ultima().texto, "Ficheros copiados: R00110049.001 en " + disco + "/R00110049.001; R00120049.001 en " +
                                        disco + "/R00120049.001.");
    EXPECT_EQ(guion.Ultima().icono, ui::vbInformation);
    EXPECT_EQ(CarpetaDiskette(), disco);
    EXPECT_EQ(contenido(disco + "/R00110049.001"), "remesa 11");
    EXPECT_EQ(contenido(disco + "/R00120049.001"), "remesa 12");
    // Sending moves the files: once the copies are in place, the originals are gone from the
    // company folder.
    EXPECT_FALSE(QFile::exists(enEmpresa("R00110049.001")));
    EXPECT_FALSE(QFile::exists(enEmpresa("R00120049.001")));
}

TEST_F(EnvioTest, UnDisketteQueFallaSePideOtraVezYCancelarLoDejaTodo)
{
    const QString disco = test::freshDir("disco");
    FijaCarpetaDiskette(disco);
    ASSERT_TRUE(QDir(disco).removeRecursively()); // the disk was taken out
    // The answers serve the disk prompt, the error box and the folder dialog, where an empty path
    // means cancel. Only the first two show up in Mensajes below.
    guion.Responde(ui::vbOK).Responde(ui::vbOK).Responde(QString()); // the folder is asked again: cancelled
    EXPECT_TRUE(EnviaFicherosRemesa({{"R00110049.001", DestinoDiskette}}, sesion().CarpetaEmpresa).isEmpty());
    EXPECT_EQ(guion.Mensajes(), (QStringList{pideSoporte("R00110049.001", disco),
                                             "La carpeta de envío " + disco + " no está lista: conecte su soporte o "
                                                                              "elija otra carpeta."}));
    EXPECT_EQ(guion.Peticiones()[1].titulo, "Error en la copia");
    EXPECT_EQ(guion.Peticiones()[1].icono, ui::vbCritical);
    EXPECT_EQ(contenido(enEmpresa("R00110049.001")), "remesa 11") << "the file stays";

    // Cancel at the disk question gives the file up at once.
    FijaCarpetaDiskette(test::freshDir("otro"));
    // Forgets the requests of the first send, so that the count of one below covers this send
    // alone.
    guion.Limpia();
    guion.Responde(ui::vbCancel);
    EXPECT_TRUE(EnviaFicherosRemesa({{"R00110049.001", DestinoDiskette}}, sesion().CarpetaEmpresa).isEmpty());
    EXPECT_EQ(guion.Peticiones().size(), 1);
    EXPECT_TRUE(QFile::exists(enEmpresa("R00110049.001")));
}

TEST_F(EnvioTest, AOtraRutaSeCopiaComprobadaYNoSeSustituyeSinPreguntar)
{
    const QString destino = test::freshDir("banco");
    // The older file has different content, so a replacement would show in the comparison below.
    fichero("R00120049.001", "antiguo", destino);
    guion.Responde(ui::vbNo);
    // The first entry names a target file and is copied under that name. The second names a
    // folder, so the file keeps its own name, meets the older one and gets the "No". The entry
    // without a name is passed over silently. The last asks for R00110049.001 again, which the
    // first entry has already moved away.
    const QStringList enviados = EnviaFicherosRemesa(
        {{"R00110049.001", destino + "/envio.txt"}, {"R00120049.001", destino}, {"", DestinoDiskette},
         {"R00110049.001", DestinoOtraRuta}},
        sesion().CarpetaEmpresa);
    EXPECT_EQ(enviados, QStringList{"R00110049.001"});
    EXPECT_EQ(contenido(destino + "/envio.txt"), "remesa 11");
    EXPECT_EQ(contenido(destino + "/R00120049.001"), "antiguo");
    EXPECT_TRUE(QFile::exists(enEmpresa("R00120049.001")));
    EXPECT_EQ(guion.Mensajes(),
              (QStringList{"El fichero " + destino + "/R00120049.001 ya existe. ¿Desea sustituirlo?",
                           "El fichero R00110049.001 ya no está en la carpeta de la empresa.",
                           "Ficheros copiados: R00110049.001 en " + destino + "/envio.txt."}));

    // A path that cannot be written: said, and the file stays.
    guion.Limpia();
    EXPECT_TRUE(EnviaFicherosRemesa({{"R00120049.001", destino + "/no/hay/tal/carpeta"}}, sesion().CarpetaEmpresa)
                    .isEmpty());
    ASSERT_EQ(guion.Peticiones().size(), 1);
    EXPECT_EQ(guion.Ultima().titulo, "Error en la copia");
    EXPECT_TRUE(guion.Ultima().texto.startsWith("No se ha podido copiar el fichero R00120049.001"));
    EXPECT_TRUE(QFile::exists(enEmpresa("R00120049.001")));
}

TEST(ModelosCheque, ElFicheroGuardaCuatroRegistrosDe57Bytes)
{
    // This file is not in a per-test folder, so an earlier run may have left one. Removing it
    // makes the read below start from the defaults.
    QFile::remove(RutaModelosCheque());
    ModelosCheque leidos = LeeModelosCheque();
    EXPECT_EQ(leidos.activo, 1);
    EXPECT_EQ(leidos.pagare, ModeloCheque{});
    EXPECT_TRUE(QFile::exists(RutaModelosCheque())) << "created empty";

    ModelosCheque m;
    // The values cover leading blanks, an accented letter and a non-digit in a number field;
    // "1234" in the next line is one character wider than its field and is stored as "123".
    m.pagare = {"  Pagaré del Banco", "5", " 40", "12a", "8", "4", "14", "0", "0", "9"};
    m.adicional = {QString(30, 'X'), "1234", "", "", "", "", "", "", "", ""};
    m.activo = 2;
    ASSERT_TRUE(GrabaModelosCheque(m));
    QFile f(RutaModelosCheque());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray b = f.readAll();
    // A record is a name of 30 bytes and nine values of 3, so 30 + 27 = 57, and four records make
    // 228.
    ASSERT_EQ(b.size(), 228);
    // Each value left-aligned and padded to its width, leading blanks dropped.
    EXPECT_EQ(b.mid(0, 57), QByteArray("General").leftJustified(30, ' ') + "4  47 16 8  4  14 0  0  9  ");
    // The accented letter takes a single byte, E9. In UTF-8 it would take two and shift the fields
    // that follow.
    EXPECT_EQ(b.mid(57, 57), QByteArray("Pagar\xE9 del Banco").leftJustified(30, ' ') + "5  40 12a8  4  14 0  0  9  ");
    EXPECT_EQ(b.mid(114, 57), QByteArray(QByteArray(30, 'X') + "123" + QByteArray(24, ' ')));
    // The fourth record starts at 3 × 57 = 171 and holds only the number of the active layout.
    EXPECT_EQ(b.mid(171, 57), QByteArray("2" + QByteArray(56, ' ')));

    // Read back with their trailing blanks.
    leidos = LeeModelosCheque();
    EXPECT_EQ(leidos.activo, 2);
    // The name has 16 characters, so 14 blanks fill its 30.
    EXPECT_EQ(leidos.pagare[0], QString::fromUtf8("Pagaré del Banco") + QString(14, ' '));
    EXPECT_EQ(leidos.pagare[1], "5  ");
    // Anything but a plain layout number falls back to 1. "22" shows that the whole field is
    // judged: reading just its first character would give 2.
    for (const auto &[nombre, activo] : {std::pair{"3", 3}, std::pair{"x", 1}, std::pair{"", 1}, std::pair{"22", 1}}) {
        m.activo = 1;
        GrabaModelosCheque(m);
        QFile w(RutaModelosCheque());
        // ReadWrite does not truncate, so the three layout records stay and only the start of the
        // fourth is overwritten.
        ASSERT_TRUE(w.open(QIODevice::ReadWrite));
        w.seek(171);
        w.write(QByteArray(nombre).leftJustified(30, ' '));
        w.close();
        EXPECT_EQ(LeeModelosCheque().activo, activo) << nombre;
    }
}

} // namespace
