// The shop's customers received on a company TORVEX made, its shop set in
// the company window and started for the test: the office's own customers
// are never written by the shop's data, whatever their code, and the user
// is told which shop customer was left out and why.
#include "data/companias/FichaEmpresa.h"
#include "data/maestros/Clientes.h"
#include "data/maestros/Telefonos.h"
#include "exchange/tienda/NemuAsistente.h"
#include "masters/clientes/FichaCliente.h"
#include "platform/ui/DialogosGuion.h"
#include "platform/ui/grid/FlexGrid.h"
#include "session/tienda/ConexionTienda.h"
#include "support/FilasGuardadas.h"
#include "support/InstalacionDePrueba.h"
#include "support/ServidorMariaDB.h"

#include <QSqlError>
#include <QSqlQuery>

#include <gtest/gtest.h>

using namespace torvex;

namespace {

// A customer as the customer window saves one: name, address, tax code
// and his ledger account.
void clienteDeOficina(const char *codigo, const char *nombre, const char *cuenta)
{
    masters::Cliente c;
    c.codigo = QString::fromLatin1(codigo);
    c.campos = {{QStringLiteral("CliNombre"), QString::fromUtf8(nombre)},
                {QStringLiteral("CliDireccion"), QStringLiteral("C/ Mayor 3")},
                {QStringLiteral("CliCodPostal"), QStringLiteral("26001")},
                {QStringLiteral("CliCodPostalLocali"), QStringLiteral("Logroño")},
                {QStringLiteral("CliCif"), QStringLiteral("B26123456")},
                {QStringLiteral("CLITARIFA"), QStringLiteral("C")},
                {QStringLiteral("CliPGC"), QString::fromLatin1(cuenta).toDouble()}};
    const masters::CuentaCliente ctaCliente{QString::fromLatin1(cuenta), QString::fromUtf8(nombre),
                                            QStringLiteral("C/ Mayor 3"), QStringLiteral("26001"),
                                            QStringLiteral("Logroño"), QStringLiteral("B26123456")};
    const std::optional<QString> motivo = masters::FichaCliente::Graba(c, ctaCliente, true);
    ASSERT_FALSE(motivo) << motivo->toStdString();
}

// Every customer with the code's start, with what the shop would change,
// and his addresses and phones.
std::string guardados(const char *codigo)
{
    const dao::Params p{QString::fromLatin1(codigo)};
    return (test::FilasGuardadas(data::BaseClientes,
                                 QStringLiteral("SELECT CliCodigo, CliNombre, CliDireccion, CLITARIFA, CliPGC FROM "
                                                "ClientesTabla WHERE CliCodigo = ?"),
                                 p) +
            test::FilasGuardadas(data::BaseClientes,
                                 QStringLiteral("SELECT CLIENVIDIRECCION FROM CLIDIRENVIOS WHERE CLIENVICODIGO = ?"), p) +
            test::FilasGuardadas(data::BaseTelefonos,
                                 QStringLiteral("SELECT TELETELEFONO FROM TELEFON WHERE TELECODIGO = ?"), p))
        .join(u';')
        .toStdString();
}

} // namespace

TEST(ClientesTiendaEnInstalacion, ElClienteDeLaOficinaNoSePisaConElDeLaTiendaDeSuMismoCodigo)
{
    if (test::ServidorMariaDB::Binario().isEmpty())
        GTEST_SKIP() << "No MariaDB server binary (mariadbd or mysqld) on this machine: install mariadb-server.";
    test::InstalacionDePrueba instalacion;
    instalacion.AbreEnEsteProceso();
    test::ServidorMariaDB servidor;
    QString error;
    ASSERT_TRUE(servidor.Arranca(test::freshDir(QStringLiteral("mariadb")), &error)) << error.toStdString();
    const QString clave = QStringLiteral("Clave de 20 letras!");
    ASSERT_TRUE(servidor.CreaUsuario(QStringLiteral("web"), clave, &error)) << error.toStdString();
    ASSERT_TRUE(servidor.CreaTablasTienda(&error)) << error.toStdString();
    test::alTerminar([] {
        session::ConexionTienda::instancia().Cierra();
        QSqlDatabase::removeDatabase(QStringLiteral("tienda de la prueba"));
    });
    // The shop as the company window's shop settings store it.
    {
        data::DatosEmpresa d;
        ASSERT_TRUE(data::FichaEmpresa::Lee(instalacion.empresa, d));
        d.fa[72] = QStringLiteral("127.0.0.1");
        d.fa[73] = QStringLiteral("tienda");
        d.fa[76] = QStringLiteral("web");
        d.fa[77] = clave;
        d.fa[78] = QString::number(servidor.Puerto());
        data::FichaEmpresa::Escribe(d);
    }
    {
        QSqlDatabase tienda = servidor.Conexion(QStringLiteral("tienda de la prueba"));
        QSqlQuery q(tienda);
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO PAISES (CODPAIS, nom) VALUES ('ES', 'ESPAÑA')")));
        // Shop number 0000007 makes the code 9990000007, which the office gave
        // its own customer; 15 makes 99915, which is free.
        ASSERT_TRUE(q.exec(QStringLiteral(
            "INSERT INTO CLIENTES (CODCLI, NOM, CAL1, POB, CODPOS, PAIS, TEL1, TARCLI) VALUES "
            "('0000007', 'Comprador Web', 'Av. Red 1', 'Soria', '42001', 'ES', '975000007', '1'), "
            "('15', 'Zapatería Ruiz', 'C/ Real 2', 'Segovia', '40001', 'ES', '921000001', '2')")))
            << q.lastError().text().toStdString();
    }
    clienteDeOficina("9990000007", "Ferretería Sol", "4300000007");
    const std::string oficina = "9990000007|Ferretería Sol|C/ Mayor 3|C|4300000007";

    ui::DialogosGuion guion;
    exchange::NemuAsistente v;
    // The customers page (asking first to connect), every customer ticked,
    // "Avanzar", "Cancelar". What it told, the question to connect aside.
    const auto recibe = [&] {
        const bool conectada = session::ConexionTienda::instancia().Abierta();
        guion.Limpia();
        if (!conectada)
            guion.Responde(ui::vbYes);
        guion.Responde(ui::vbOK);
        v.Label7_Click();
        ui::FlexGrid *g = v.Grid("vsFlexGrid5");
        EXPECT_EQ(g->Rows(), 3);
        for (int f = 1; f < g->Rows(); ++f)
            g->setCellChecked(ui::CellRange(f, 26), ui::FlexGrid::Checked);
        v.Label10_Click();
        v.Label11_Click();
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join(u'|').toStdString();
        return guion.Mensajes().mid(conectada ? 0 : 1).join(u'#').toStdString();
    };
    const std::string aviso =
        "Los clientes marcados se han recibido, salvo lo siguiente:\nCliente 0000007: el código 9990000007 ya es del "
        "cliente «Ferretería Sol», que no se recibió de la tienda: sus datos no se cambian con los de la tienda; no se "
        "ha guardado.";

    EXPECT_EQ(recibe(), aviso);
    EXPECT_EQ(guardados("9990000007"), oficina);
    EXPECT_EQ(guardados("99915"), "99915|Zapatería Ruiz|C/ Real 2|B|0;C/ Real 2;921000001");

    // Received again: the shop's own customer updated in place, the office's still left alone.
    {
        QSqlDatabase tienda = QSqlDatabase::database(QStringLiteral("tienda de la prueba"));
        QSqlQuery q(tienda);
        ASSERT_TRUE(q.exec(QStringLiteral("UPDATE CLIENTES SET NOM = 'Zapatería Ruiz e Hijos', TARCLI = '3' "
                                          "WHERE CODCLI = '15'")));
    }
    EXPECT_EQ(recibe(), aviso);
    EXPECT_EQ(guardados("9990000007"), oficina);
    EXPECT_EQ(guardados("99915"), "99915|Zapatería Ruiz e Hijos|C/ Real 2|C|0;C/ Real 2;921000001");

    // The shop's customer deleted in the customer window and his code given to
    // one of the office's: the shop's data no longer reaches it.
    ASSERT_EQ(masters::FichaCliente::Borra(QStringLiteral("99915")), masters::BorradoCliente::Borrado);
    clienteDeOficina("99915", "Bar Pepe", "4300000015");
    EXPECT_EQ(recibe(),
              aviso + "\nCliente 15: el código 99915 ya es del cliente «Bar Pepe», que no se recibió de la tienda: sus "
                      "datos no se cambian con los de la tienda; no se ha guardado.");
    EXPECT_EQ(guardados("99915"), "99915|Bar Pepe|C/ Mayor 3|C|4300000015");
    EXPECT_EQ(guardados("9990000007"), oficina);
}
