/*
 * Tests how customer records received from outside are turned into company data. The first test
 * checks two plain conversions, number to customer code and tariff to letter. The second stores a
 * batch with GuardaClientesRecibidos in an open company, reads customers, phones and addresses
 * back with SQL, and then sends one customer again to check that it is updated and not duplicated.
 */
#include "EmpresaTienda.h"

#include "exchange/tienda/ClientesRecibidos.h"

#include <gtest/gtest.h>

using namespace torvex;
using namespace torvex::exchange;

namespace {

// Every row of a query, its columns joined by "|".
QStringList filas(const dao::DatabaseRef &base, const QString &sql)
{
    QStringList t;
    dao::RecordsetRef rs = base->OpenRecordset(sql, dao::RecordsetType::Snapshot);
    for (; !rs->eof(); rs->MoveNext()) {
        // A null column becomes an empty string, so it looks the same as an empty one in the
        // joined row.
        QStringList f;
        for (int i = 0; i < rs->fieldCount(); ++i)
            f << rs->value(i).toString();
        t << f.join(u'|');
    }
    rs->Close();
    return t;
}

// Fills the fields that all the test customers share. Tax letter, tariff, zone and phones keep
// their defaults, so a test sets only those it is about.
ClienteRecibido cliente(const char *codigo, const char *nombre)
{
    ClienteRecibido c;
    c.codigo = QString::fromUtf8(codigo);
    c.nombre = QString::fromUtf8(nombre);
    c.direccion = QStringLiteral("C/ Mayor, 1");
    c.poblacion = QStringLiteral("Ávila");
    c.codigoPostal = QStringLiteral("05001");
    c.pais = QStringLiteral("ESPAÑA");
    c.cif = QStringLiteral("12345678Z");
    c.email = QStringLiteral("a@b.es");
    return c;
}

} // namespace

TEST(ClientesRecibidos, CodigoTarifaYExencion)
{
    struct {
        // The code is 999 followed by the trimmed number, so "15" gives "99915". Seven characters
        // is the limit, which makes ten in all; a longer or blank number gives an empty code.
        const char *numero, *codigo;
    } codigos[] = {{"15", "99915"}, {" 1234567 ", "9991234567"}, {"12345678", ""}, {"  ", ""}};
    for (const auto &c : codigos)
        EXPECT_EQ(CodigoClienteRecibido(QString::fromLatin1(c.numero)), QString::fromLatin1(c.codigo)) << c.numero;
    struct {
        // A leading number from 1 to 5 gives A to E, whatever text follows it. Anything else, such
        // as 0, 6, a negative or no number, falls back to A.
        const char *tarifa, *letra;
    } tarifas[] = {{"1", "A"}, {"2", "B"}, {"3", "C"}, {"4", "D"}, {"5 Tarifa E", "E"}, {"0", "A"},
                   {"6", "A"}, {"", "A"},  {"abc", "A"}, {"-2", "A"}};
    for (const auto &t : tarifas)
        EXPECT_EQ(TarifaClienteRecibido(QString::fromLatin1(t.tarifa)), QString::fromLatin1(t.letra)) << t.tarifa;
}

TEST(ClientesRecibidos, GuardaClienteDireccionZonaYTelefonos)
{
    test::abreEmpresaTienda();
    // The zone code is stored with ten digits. The customer's "7" has to be padded with zeros to
    // match it.
    test::fila(data::RsZONATAB, {{"ZONCODIGO", "0000000007"}, {"ZONDESCRIPCION", "Norte"}});

    ClienteRecibido a = cliente("15", "Ferretería Núñez");
    // The spaces are trimmed and a capital M leaves the customer not exempt. Customer 16 sends a
    // small m and 17 sends nothing, and both come out with CliExento 1.
    a.iva = QStringLiteral(" M ");
    a.tarifa = QStringLiteral("3");
    a.zona = QStringLiteral("7");
    a.telefono1 = QStringLiteral(" 920000001 ");
    // The same number as telefono1 once trimmed, so only one phone row is expected.
    a.telefono2 = QStringLiteral("920000001");
    ClienteRecibido b = cliente("16", "Solo fax");
    b.iva = QStringLiteral("m");
    // No zone 8 exists, so the customer gets the general zone, with no warning.
    b.zona = QStringLiteral("8");
    b.fax = QStringLiteral("920000009");
    ClienteRecibido largo = cliente("17", "Un nombre de cliente que pasa de treinta y cinco letras");
    // Eleven characters do not fit a zone code; this too ends in the general zone without a
    // warning.
    largo.zona = QStringLiteral("12345678901");
    // A blank number drops the customer silently, while the one after it, with eight characters,
    // is dropped with a warning.
    ClienteRecibido sinCodigo = cliente(" ", "Sin código");
    ClienteRecibido numeroLargo = cliente("12345678", "Número largo");

    const QStringList avisos = GuardaClientesRecibidos({a, b, largo, sinCodigo, numeroLargo});
    EXPECT_EQ(avisos, (QStringList{"Cliente 17: «Un nombre de cliente que pasa de treinta y cinco letras» no cabe en el "
                                   "nombre; no se ha guardado.",
                                   "Cliente 12345678: su número tiene más de siete caracteres y no forma un código de "
                                   "cliente; no se ha guardado."}));

    const QString clientes = QStringLiteral(
        "SELECT CliCodigo, CliNombre, CliCif, CliDireccion, CliCodPostal, CliCodPostalLocali, CliCodPostalProvin, "
        "CliCodPostalPais, CliEMail, CliExento, CliIVA, CLITARIFA, ZonaCodigo, ZonaDesc FROM ClientesTabla WHERE CliCodigo LIKE '999%' ORDER BY CliCodigo");
    // Customer 17 is stored with an empty name: a value that does not fit loses that field, not
    // the whole customer. The town is also written as the province, and the missing tariffs of 16
    // and 17 become A.
    const QStringList esperados{
        "99915|Ferretería Núñez|12345678Z|C/ Mayor, 1|05001|Ávila|Ávila|ESPAÑA|a@b.es|0|0|C|0000000007|Norte",
        "99916|Solo fax|12345678Z|C/ Mayor, 1|05001|Ávila|Ávila|ESPAÑA|a@b.es|1|0|A|0000000001|Zona General",
        "99917||12345678Z|C/ Mayor, 1|05001|Ávila|Ávila|ESPAÑA|a@b.es|1|0|A|0000000001|Zona General"};
    EXPECT_EQ(filas(data::BaseClientes, clientes), esperados);
    const QString telefonos = QStringLiteral(
        "SELECT TELECODIGOEMPRESA, TELECODIGO, TELETELEFONO, TELEFAX FROM TELEFON ORDER BY TELECODIGO, TELETELEFONO");
    EXPECT_EQ(filas(data::BaseTelefonos, telefonos),
              (QStringList{"00001|99915|920000001|01 Voz", "00001|99916|920000009|03 Fax"}));

    // Received again, with another street: updated in place, a second address beside the first.
    a.direccion = QStringLiteral("Plaza Nueva, 3");
    a.nombre = QStringLiteral("Ferretería Núñez e Hijos");
    EXPECT_EQ(GuardaClientesRecibidos({a}), QStringList());
    EXPECT_EQ(filas(data::BaseClientes, QStringLiteral("SELECT CliCodigo, CliNombre, CliDireccion FROM ClientesTabla "
                                                       "WHERE CliCodigo = '99915'")),
              QStringList{"99915|Ferretería Núñez e Hijos|Plaza Nueva, 3"});
    // The street is part of what identifies an address, so the new one adds a row and the first
    // stays, both active. The customer row itself holds only the latest street.
    EXPECT_EQ(filas(data::BaseClientes, QStringLiteral("SELECT CLIENVICODIGO, CLIENVIDIRECCION, CLIENVICPOSTAL, "
                                                       "CLIENVILOCALIDAD, CLIENVIACTIVA FROM CLIDIRENVIOS ORDER BY "
                                                       "CLIENVICODIGO, CLIENVIDIRECCION")),
              (QStringList{"99915|C/ Mayor, 1|05001|Ávila|1", "99915|Plaza Nueva, 3|05001|Ávila|1",
                           "99916|C/ Mayor, 1|05001|Ávila|1", "99917|C/ Mayor, 1|05001|Ávila|1"}));
    // Still three after the second delivery, so customer 15 was found by its code and not inserted
    // again.
    EXPECT_EQ(filas(data::BaseClientes, QStringLiteral("SELECT COUNT(*) FROM ClientesTabla WHERE CliCodigo LIKE '999%'")),
              QStringList{"3"});
}
