/*
 * Checks how the shop password is protected and how the program connects to a company's online
 * shop. The first test works on the protected text and its key file alone. The second starts a
 * real MariaDB server, writes one settings row for the company and changes it between connections,
 * noting each online or offline signal in a list. Its steps build on one another, since the
 * connection is a single shared object that stays open from one step to the next.
 */
#include "data/ModuloFichero.h"
#include "data/companias/Ecommerce.h"
#include "data/sesion/ClaveTienda.h"
#include "platform/core/ProgramFolder.h"
#include "platform/core/Sesion.h"
#include "platform/registry/Registro.h"
#include "platform/ui/DialogosGuion.h"
#include "session/tienda/ComercioElectronico.h"
#include "support/ServidorMariaDB.h"
#include "support/TestEnv.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTcpServer>

#include <gtest/gtest.h>

using namespace torvex;
using namespace torvex::session;

TEST(ClaveTienda, ProtegidaSoloSeAbreConLaClaveDeLaInstalacion)
{
    // The sample has a letter outside ASCII, so the round trip also covers the text encoding.
    const QString protegida = data::ProtegeClaveTienda(QStringLiteral("s3cr3t ñ"));
    ASSERT_TRUE(data::EsClaveTiendaProtegida(protegida));
    EXPECT_FALSE(protegida.contains(QStringLiteral("s3cr3t")));
    EXPECT_NE(protegida, data::ProtegeClaveTienda(QStringLiteral("s3cr3t ñ"))); // a fresh nonce each time
    bool ok = false;
    EXPECT_EQ(data::DesprotegeClaveTienda(protegida, &ok), QStringLiteral("s3cr3t ñ"));
    EXPECT_TRUE(ok);

    // An older clear value is read as it is.
    EXPECT_EQ(data::DesprotegeClaveTienda(QStringLiteral("antigua"), &ok), QStringLiteral("antigua"));
    EXPECT_TRUE(ok);

    // Damaged, or protected by another installation: nothing comes out.
    const QString etiqueta = protegida.left(protegida.indexOf(u'$', 1) + 1);
    QByteArray bytes = QByteArray::fromBase64(protegida.mid(etiqueta.size()).toLatin1());
    // XOR with a value other than zero is sure to change the byte: 0x00 would become 0x5a. The tag
    // is left whole, so the text is still taken as protected and not read as an old clear value.
    bytes[bytes.size() / 2] = char(bytes[bytes.size() / 2] ^ 0x5a);
    const QString danada = etiqueta + QString::fromLatin1(bytes.toBase64());
    EXPECT_TRUE(data::DesprotegeClaveTienda(danada, &ok).isEmpty());
    EXPECT_FALSE(ok);
    // The key file is readable by its owner only; another installation's key opens nothing.
    const QString fichero = CarpetaPrograma() + QStringLiteral("/.clavetienda");
    EXPECT_EQ(QFile::permissions(fichero) & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
    {
        QFile f(fichero);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The inner scope closes the file, so the new key is on disk before the next call. The
        // protected text is undamaged this time: the key alone makes it fail.
        f.write(QByteArray(32, 'k'));
    }
    EXPECT_TRUE(data::DesprotegeClaveTienda(protegida, &ok).isEmpty());
    EXPECT_FALSE(ok);
}

namespace {

// The company's shop settings file, with the password field wide enough for the protected form.
void ajustesTienda(const QString &servidor, int puerto, const QString &usuario, const QString &claveGuardada)
{
    // Seek() works on the current index, so the index is set first. A row that is found is edited
    // and one that is not is added, which lets the test call this again and still have one row for
    // the company.
    data::RsECOMERCETABLA->setIndex(QStringLiteral("ECOMERCEINDICE"));
    data::RsECOMERCETABLA->Seek(QStringLiteral("="), {QStringLiteral("00001")});
    if (data::RsECOMERCETABLA->noMatch()) {
        data::RsECOMERCETABLA->AddNew();
        data::RsECOMERCETABLA->setValue(QStringLiteral("ECOMERCEEMPRESA"), QStringLiteral("00001"));
    } else {
        data::RsECOMERCETABLA->Edit();
    }
    data::RsECOMERCETABLA->setValue(QStringLiteral("ECOMERCESERVDATOS"), servidor);
    data::RsECOMERCETABLA->setValue(QStringLiteral("ECOMERCEPUERTO"), QString::number(puerto));
    data::RsECOMERCETABLA->setValue(QStringLiteral("ECOMERCEBASEDATOS"), QStringLiteral("tienda"));
    data::RsECOMERCETABLA->setValue(QStringLiteral("ECOMERCELOGIN"), usuario);
    data::RsECOMERCETABLA->setValue(QStringLiteral("ECOMERCEPASSWORD"), claveGuardada);
    data::RsECOMERCETABLA->Update();
}

} // namespace

TEST(ConexionTienda, ConectaConLaTiendaDeLaEmpresa)
{
    // A machine without the server skips the test, while a missing Qt driver fails it.
    if (test::ServidorMariaDB::Binario().isEmpty())
        GTEST_SKIP() << "No MariaDB server binary (mariadbd or mysqld) on this machine: install mariadb-server.";
    ASSERT_TRUE(QSqlDatabase::isDriverAvailable(QStringLiteral("QMYSQL"))) << "Qt's MySQL driver is missing";
    test::ServidorMariaDB servidor;
    QString error;
    ASSERT_TRUE(servidor.Arranca(test::freshDir(QStringLiteral("mariadb")), &error)) << error.toStdString();
    ASSERT_TRUE(servidor.CreaUsuario(QStringLiteral("web"), QStringLiteral("Clave de 20 letras!"), &error)) << error.toStdString();
    ASSERT_TRUE(servidor.CreaUsuario(QStringLiteral("viejo"), QStringLiteral("corta"), &error)) << error.toStdString();

    CREACLAVES();
    sesion().EmpresaActiva = QStringLiteral("00001");
    sesion().CarpetaEmpresa = test::freshDir(QStringLiteral("emp")) + QStringLiteral("/");
    data::EsquemaFichero esquema = data::EsquemaEcommerce();
    // The field is widened in the schema before the file is created, because the protected form is
    // longer than the clear password.
    for (auto &c : esquema[0].campos)
        if (c.nombre == QStringLiteral("ECOMERCEPASSWORD"))
            c.tamano = 128;
    data::CreaFichero(data::RutaEmpresa(QStringLiteral("ECOMMERCE.MDB")), esquema);
    data::AbreBDEcommerce();

    QList<bool> indicador;
    const auto anota = [&](bool online) { indicador.append(online); };
    ui::DialogosGuion guion;
    // The one answer for the whole test: the last count of requests shows that no later step
    // opened a message.
    guion.Responde(ui::vbOK);

    // No settings row: the message, and the indicator left alone.
    COMERCIOELECTRONICO(anota);
    ASSERT_EQ(guion.Peticiones().size(), 1);
    EXPECT_EQ(guion.Ultima().texto, QStringLiteral("Imposible conectar. Deberá de configurar su servidor en las propiedades de empresa."));
    EXPECT_EQ(guion.Ultima().titulo, QStringLiteral("TorVex 2000.- e-Commerce"));
    EXPECT_TRUE(indicador.isEmpty());

    // Protected password: online. Twice: still one open connection.
    ajustesTienda(QStringLiteral("127.0.0.1"), servidor.Puerto(), QStringLiteral("web"),
                  data::ProtegeClaveTienda(QStringLiteral("Clave de 20 letras!")));
    COMERCIOELECTRONICO(anota);
    EXPECT_EQ(indicador, (QList<bool>{true}));
    EXPECT_TRUE(ConexionTienda::instancia().Abierta());
    COMERCIOELECTRONICO(anota);
    // The second call first closes the open connection, which signals false, and then connects
    // again, which signals true.
    EXPECT_EQ(indicador, (QList<bool>{true, false, true}));
    EXPECT_EQ(ConexionTienda::instancia().State(), 1);
    QSqlQuery q(ConexionTienda::instancia().Base());
    // Asks the server itself, so the connection is known to work and to be on the database named
    // in the settings.
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT DATABASE()")) && q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("tienda"));
    // The password is never left in the connection's settings.
    EXPECT_TRUE(ConexionTienda::instancia().Base().password().isEmpty());

    // "Desconectar".
    indicador.clear();
    DesconectaTienda(anota);
    EXPECT_EQ(indicador, (QList<bool>{false}));
    EXPECT_FALSE(ConexionTienda::instancia().Abierta());
    DesconectaTienda(anota); // nothing open: nothing shown
    EXPECT_EQ(indicador.size(), 1);

    // An older clear password still connects.
    indicador.clear();
    ajustesTienda(QStringLiteral("127.0.0.1"), servidor.Puerto(), QStringLiteral("viejo"), QStringLiteral("corta"));
    COMERCIOELECTRONICO(anota);
    EXPECT_EQ(indicador, (QList<bool>{true}));

    // A wrong password, or nothing listening: offline without a message.
    struct Caso {
        int puerto;
        QString clave;
    };
    QTcpServer cerrado;
    // Port 0 lets the system pick a free port. Closing the socket then leaves a number on which
    // nothing listens.
    cerrado.listen(QHostAddress::LocalHost, 0);
    const int sinServidor = cerrado.serverPort();
    cerrado.close();
    // The first case has a running server and a wrong password, the second the right password and
    // a dead port.
    for (const Caso &c : {Caso{servidor.Puerto(), data::ProtegeClaveTienda(QStringLiteral("otra"))},
                          Caso{sinServidor, data::ProtegeClaveTienda(QStringLiteral("Clave de 20 letras!"))}}) {
        indicador.clear();
        ajustesTienda(QStringLiteral("127.0.0.1"), c.puerto, QStringLiteral("web"), c.clave);
        COMERCIOELECTRONICO(anota);
        // Just the last signal is compared: the first case starts with the previous connection
        // still open, so closing it may signal as well.
        EXPECT_EQ(indicador.last(), false);
        EXPECT_FALSE(ConexionTienda::instancia().Abierta());
    }
    EXPECT_EQ(guion.Peticiones().size(), 1);
    // The connection object outlives this test but the server does not, so it is closed while the
    // server still runs.
    ConexionTienda::instancia().Cierra();
}
