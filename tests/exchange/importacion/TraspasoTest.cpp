/*
 * Runs the Traspaso imports against real databases and compares the stored rows as text. The
 * fixture opens a company of 250 customers, each test writes its source files or grids, and the
 * report and the tables are then checked together. Rows reach the company through the data
 * globals, while the counts, warnings and failures come from the Traspaso object, which starts
 * empty for every run. Parties are matched by tax identity first and otherwise get a free code, so
 * most tests look at customers 251 and up. The expected dates rest on a fixed today of 15/06/2026.
 */
#include "tests/exchange/importacion/OrigenesDePrueba.h"

#include "exchange/importacion/Traspaso.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <limits>

using namespace torvex;
using namespace torvex::exchange;
using prueba::CarpetasVQ;

namespace {

using prueba::Filas;

// A query without rows would give 0, as an empty text converts to that.
qint64 cuenta(dao::DatabaseRef &b, const char *tabla)
{
    return Filas(b, QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabla))).value(0).toLongLong();
}

// The 249 customers an import must leave alone. Number 7 is left out because several tests update
// it through its tax identity B00000007. Codes are compared as text, which matches numeric order
// only while they are digits padded to ten places.
QStringList clientesPrevios()
{
    return Filas(data::BaseClientes, QStringLiteral("SELECT * FROM ClientesTabla WHERE CliCodigo <= '0000000250' "
                                                    "AND CliCodigo <> '0000000007' ORDER BY CliCodigo"));
}

// The googletest framework builds a new fixture for each test, so the source folders and the
// customer snapshot are not shared between tests.
class TraspasoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        prueba::EmpresaConClientes(test::freshDir(QStringLiteral("emp")), 250);
        // Proves the starting state before a test relies on it: 250 customers make 251 the next
        // free code, and leaving out number 7 makes the snapshot 249.
        ASSERT_EQ(cuenta(data::BaseClientes, "ClientesTabla"), 250);
        antes = clientesPrevios();
        ASSERT_EQ(antes.size(), 249);
    }
    // Closes the company's databases even when an assertion has ended the test early.
    void TearDown() override { data::CIERRABASES(); }

    // Customers A (new), B (the company's customer 7 by its tax identity)
    // and C (new), with their amounts.
    void origenClientes()
    {
        // Each party covers a different path: A has address, phone and bank; B has a postal code,
        // 99999, that finds no town; C has just a phone of eight digits, which is neither seven
        // nor nine.
        prueba::Escribe(vq.empresa("VQ-00001.MDB"), prueba::EsquemaEmpresaVQ(), "CLIENTE",
                        {{{"NIF", "A11111111"}, {"NOMB", "Talleres Ribera"}, {"SG", "C"}, {"DOM", "Mayor"},
                          {"NUM", "5"}, {"CPS", "46001"}, {"TEF", "96 123 45 67"}, {"FNCT", "0123456789"},
                          {"FENT", "Banco Uno"}, {"FCLA", "0049"}, {"FCOD", "1234"}, {"FDIG", "12"}},
                         {{"NIF", "B00000007"}, {"NOMB", "Cliente siete renovado"}, {"DOM", "Paz"}, {"CPS", "99999"}},
                         {{"NIF", "C33333333"}, {"NOMB", "Sin ficha"}, {"TEF", "12 34 56 78"}}});
        // The three lines belong to A, so B and C must end without contract lines.
        prueba::Escribe(vq.empresa("CIC-00001.MDB"), prueba::EsquemaImportesVQ(), "IMPORTE",
                        {{{"IMNIF", "A11111111"}, {"IMLIN", "0"}, {"IMCOD", "ART1"}, {"IMDES", "Cuota anual"},
                          {"IME", "11"}, {"IMR", "12"}, {"IMT", "F"}, {"IMUNI", 1.0}, {"IMUND", 40000.0},
                          {"IM1", 1.0}, {"IM2", 0.0}},
                         {{"IMNIF", "A11111111"}, {"IMLIN", "1"}, {"IMCOD", "ART2"}, {"IMDES", "Revisión"},
                          {"IME", "4"}, {"IMR", "3"}, {"IMT", "V"}, {"IMUNI", 2.0}, {"IMUND", 500.0},
                          {"IM1", 2.0}, {"IM2", 1.0}},
                         {{"IMNIF", "A11111111"}, {"IMLIN", "12"}, {"IMCOD", "ART9"}, {"IME", "1"}, {"IMR", "12"}}});
    }

    // The date check is optional and runs last, because it goes over contract lines that are
    // already stored.
    InformeTraspaso corre(bool conFechas = false)
    {
        // A new object for each run keeps the report of a second import separate from the first.
        Traspaso t(vq.datos, QStringLiteral("00001"));
        // Must come before LEERCLI, which reads the files opened here. Tests that write just the
        // customer file also go through this call, so an absent amounts or maintenance database
        // does not stop the run.
        t.AbreOrigenes();
        t.LEERCLI();
        if (conFechas)
            t.vervechas();
        return t.Informe();
    }

    // Initialised before SetUp runs, so the folders exist by the time a test writes its files.
    CarpetasVQ vq{test::freshDir(QStringLiteral("origen"))};
    QStringList antes;
};

TEST_F(TraspasoTest, ClientesConSusImportesEnUnaEmpresaDe250Clientes)
{
    origenClientes();
    const InformeTraspaso i = corre();
    // A and C are new; B counts as updated because customer 7 already has its tax identity.
    EXPECT_EQ(i.anadidos, 2);
    EXPECT_EQ(i.actualizados, 1);
    EXPECT_TRUE(i.fallos.isEmpty()) << i.fallos.join('\n').toStdString();
    EXPECT_TRUE(i.avisos.contains("Cliente 0000000251 Talleres Ribera: alta con el código 0000000251 (el 0000000001 ya existía)"))
        << i.avisos.join('\n').toStdString();

    // The cash customer and every other customer untouched; 7 updated by its tax identity.
    EXPECT_EQ(clientesPrevios(), antes);
    // The new accounts follow the codes, 430 plus 0000251 for customer 251. The unknown postal
    // code 99999 is not stored, and its town and country stay empty as well.
    EXPECT_EQ(Filas(data::BaseClientes, "SELECT CliCodigo, CliNombre, CliCif, CliPGC, CliDireccion, CliCodPostal, "
                                        "CliCodPostalLocali, CliCodPostalPais FROM ClientesTabla WHERE CliCodigo > '0000000250' "
                                        "OR CliCodigo = '0000000007' ORDER BY CliCodigo"),
              QStringList({"0000000007|Cliente siete renovado|B00000007|4300000007|Paz|||",
                           "0000000251|Talleres Ribera|A11111111|4300000251|C\\Mayor, 5|46001|Valencia|ESPAÑA",
                           "0000000252|Sin ficha|C33333333|4300000252||||"}));
    // The fixture inserts customers without adding accounts to the plan, so the three rows found
    // here all come from the import.
    EXPECT_EQ(Filas(data::BasePlanContable, "SELECT numcuenta, titulodelacuenta FROM cta WHERE numcuenta LIKE '43%' "
                                            "ORDER BY numcuenta"),
              QStringList({"4300000007|Cliente siete renovado", "4300000251|Talleres Ribera", "4300000252|Sin ficha"}));
    // C has no street in the source and therefore gets no delivery address.
    EXPECT_EQ(Filas(data::BaseClientes, "SELECT * FROM CLIDIRENVIOS ORDER BY CLIENVICODIGO"),
              QStringList({"0000000007|Paz|||Debidos||1|", "0000000251|C\\Mayor, 5|46001|Valencia|Debidos||1|"}));
    // Only A has bank data. Its account is text, so the leading zero of 0123456789 survives.
    EXPECT_EQ(Filas(data::BaseClientes, "SELECT * FROM CLIBANCOSDISP"),
              QStringList({"0000000251|Banco Uno|0049|1234|12|0123456789|0|1"}));
    // The source gave 96 123 45 67 for A, stored without blanks. C keeps 12 34 56 78 as typed,
    // because eight digits are not recognised as a phone. B has none and gets no row.
    EXPECT_EQ(Filas(data::BaseTelefonos, "SELECT * FROM TELEFON ORDER BY TELECODIGO"),
              QStringList({"00001|0000000251|961234567||01 Voz|", "00001|0000000252|12 34 56 78||01 Voz|"}));
    // Today is 15/06/2026: month 11 starts last year, month 4 this one; 40000 becomes 60000; line 12 is past 9.
    EXPECT_EQ(Filas(data::BaseClientes, "SELECT clientescycarticulo, clientescyccliente, clientescycdescrip, "
                                        "clientescycfecinic, clientescycfecvcto, clientescycT, clientescycPE, clientescycEM, "
                                        "clientescycunidades, clientescycprecio, clientescycIM, clientescycRE "
                                        "FROM clientescyctabla ORDER BY clientescycarticulo"),
              QStringList({"ART1|0000000251|Cuota anual|01/11/2025|01/11/2026|F|12|11|1|60000|1|0",
                           "ART2|0000000251|Revisión|01/04/2026|01/10/2026|V|3|4|2|500|2|1"}));

    // A second run finds every party by its tax identity and adds nothing.
    const QStringList tablas[] = {Filas(data::BaseClientes, "SELECT * FROM ClientesTabla ORDER BY CliCodigo"),
                                  Filas(data::BaseClientes, "SELECT * FROM clientescyctabla ORDER BY clientescycarticulo"),
                                  Filas(data::BaseTelefonos, "SELECT * FROM TELEFON ORDER BY TELECODIGO")};
    // The same source again: the two customers added before are now found by tax identity, so
    // three updates and no additions are expected.
    const InformeTraspaso otra = corre();
    EXPECT_EQ(otra.anadidos, 0);
    EXPECT_EQ(otra.actualizados, 3);
    // Whole rows are compared, so a changed column shows up as well as a repeated row.
    EXPECT_EQ(Filas(data::BaseClientes, "SELECT * FROM ClientesTabla ORDER BY CliCodigo"), tablas[0]);
    EXPECT_EQ(Filas(data::BaseClientes, "SELECT * FROM clientescyctabla ORDER BY clientescycarticulo"), tablas[1]);
    EXPECT_EQ(Filas(data::BaseTelefonos, "SELECT * FROM TELEFON ORDER BY TELECODIGO"), tablas[2]);
    // An account that is already in the plan is reused and not added again.
    EXPECT_EQ(cuenta(data::BasePlanContable, "cta"), 3);
}

TEST_F(TraspasoTest, ConLaBaseDeMantenimientoProductosCuotasYTelefonos)
{
    origenClientes();
    // The cards cover A, B and D but not C. Only A has notes and module marks, and only A gets
    // lines in the 03 range below. D exists on its card alone and has to be created from it.
    prueba::Escribe(vq.man("CLIMAN.MDB"), prueba::EsquemaMantenimiento(), "CLIENTES",
                    {{{"NIFCLI", "A11111111"}, {"TITUL", "Talleres Ribera SL"}, {"NOTAS", "CON SOPORTE y VORDAN"},
                      {"EMAIL", " taller@ribera.es "}, {"NOMAN1", 1.0}, {"NOMAN6", 4.0}, {"FECHA1", "15/03/05"},
                      {"NOMAN2", 2.0}, {"NOMAN7", 2.0}, {"FECHA2", "__/__/__"}, {"modu2", "1"}, {"modu4", "0"},
                      {"TELEF", "600112233"}, {"FAXCLI", "961234567"}, {"ASESO", "Pedro Ribera"}},
                     {{"NIFCLI", "B00000007"}, {"TITUL", "Siete"}, {"NOMAN1", 3.0}, {"NOMAN6", 3.0},
                      {"FECHA1", "01/01/01"}},
                     {{"NIFCLI", "D44444444"}, {"TITUL", "Solo Mantenimiento"}, {"DOMIC", "Calle Sola 1"},
                      {"CPLOC", " 46001 "}, {"TELEF", "123 45 67 / 765 43 21"}, {"NUCTA", "9876543210"},
                      {"BANCO", "Caja Dos"}, {"NUENT", "2100"}, {"NUSUC", "0001"}}});
    // One phone repeats the number A already has from the customer file, written with dashes, and
    // one belongs to a tax identity that no customer has.
    prueba::Escribe(vq.man("TELEFONOS.MDB"), prueba::EsquemaTelefonosVQ(), "TELTABLA",
                    {{{"NIFTEL", "A11111111"}, {"TELEFONO", "600 11 22 33"}},
                     {{"NIFTEL", "A11111111"}, {"TELEFONO", "961-23-45-67"}},
                     {{"NIFTEL", "Z99999999"}, {"TELEFONO", "911111111"}}});
    // The date check runs here because the unfilled FECHA2 would otherwise leave mask text in the
    // contract line. After it, that line shows 01/01/1994 and 01/01/100.
    const InformeTraspaso i = corre(true);
    EXPECT_EQ(i.anadidos, 2) << "A, and D from the maintenance cards";
    EXPECT_EQ(i.actualizados, 1);
    // With a maintenance database present, a customer without a card is dropped and counted, so
    // code 0000000252 does not appear in the rows below.
    EXPECT_EQ(i.descartados, 1) << "C has no card";
    EXPECT_TRUE(i.fallos.isEmpty()) << i.fallos.join('\n').toStdString();

    // The maintenance cards must not reach customers they do not name.
    EXPECT_EQ(clientesPrevios(), antes);
    // D: 251 customers when the maintenance import began, so 251 + 10 + 1.
    EXPECT_EQ(Filas(data::BaseClientes, "SELECT CliCodigo, CliCif, CliEMail, Notas, CLITARIFA, CliDireccion, CliCodPostal "
                                        "FROM ClientesTabla WHERE CliCodigo > '0000000250' ORDER BY CliCodigo"),
              QStringList({"0000000251|A11111111|taller@ribera.es|CON SOPORTE y VORDAN||C\\Mayor, 5|46001",
                           "0000000262|D44444444|||A|Calle Sola 1|46001"}));
    // D has no check digits on its card, so the two asterisks fill that column; A keeps the 12
    // from the customer file.
    EXPECT_EQ(Filas(data::BaseClientes, "SELECT * FROM CLIBANCOSDISP ORDER BY CLIBANCOSCODIGO"),
              QStringList({"0000000251|Banco Uno|0049|1234|12|0123456789|0|1",
                           "0000000262|Caja Dos|2100|0001|**|9876543210|0|1"}));
    // Fiscal year 2026, today 15/06/2026.
    EXPECT_EQ(Filas(data::BaseClientes, "SELECT clientescycarticulo, clientescyccliente, clientescycdescrip, "
                                        "clientescycfecinic, clientescycfecvcto, clientescycfecbaja, clientescycT, "
                                        "clientescycPE, clientescycEM, clientescycprecio, clientescycIM, clientescynumserie "
                                        "FROM clientescyctabla ORDER BY clientescyccliente, clientescycarticulo"),
              QStringList({"0200300006|0000000007|Mantenimiento  Trimest Red|01/04/2026|01/07/2026||F|03|01|17000|1|",
                           "0200000118|0000000251|Cuota Mantenimiento Anual VORDAN +|01/06/1999|01/06/2000||F|12|06|"
                           "15000|1|1999-0000118-06-99",
                           "0200200005|0000000251|Mantenimiento  Sin Man Profesional|01/01/1994|01/01/100|31/08/1998|F|"
                           "|__|0|1|",
                           "0200400004|0000000251|Mantenimiento  Anual Estándar|15/03/2004|15/03/2005|15/03/2005|F|12|"
                           "15|60000|1|",
                           "0300000001|0000000251|Módulo VORDAN PLUS|01/06/1999|01/01/199|||||0|1|1999-0000118-06-99",
                           "0300000002|0000000251|Módulo Contratos y Afiliación|01/01/1994|01/01/199|||||0|1|"
                           "2001-0000002-01-01"}));
    // The type shows in the product code: type 2 gives 0200200005, type 3 gives 0200300006 and
    // type 4 gives 0200400004. The accounts join 700 for sales or 600 for purchases to the last
    // seven digits, so 0200400004 sells through 7000400004.
    EXPECT_EQ(Filas(data::BaseArticulos, "SELECT ArtCodigo, Descripcion, Familia, TipoIVA, CuentaVentas, CuentaCompras, "
                                         "TarifaPrecioVenta7 FROM ArticulosTabla ORDER BY ArtCodigo"),
              QStringList({"0200200005|Mantenimiento  Sin Man Profesional|0001|1|7000200005|6000200005|0",
                           "0200300006|Mantenimiento  Trimest Red|0001|1|7000300006|6000300006|60000",
                           "0200400004|Mantenimiento  Anual Estándar|0001|1|7000400004|6000400004|60000"}));
    // The source's phone and the maintenance phones, marked from the cards.
    EXPECT_EQ(Filas(data::BaseTelefonos, "SELECT TELECODIGO, TELETELEFONO, TELEFAX, TELECONTACTO FROM TELEFON "
                                         "ORDER BY TELECODIGO, TELETELEFONO"),
              QStringList({"0000000251|600112233|04 Movil|Pedro Ribera", "0000000251|961234567|03 Fax|",
                           "0000000262|1234567|01 Voz|", "0000000262|7654321|01 Voz|"}));
    // The phone that appears in both sources is merged into one row without being reported as a
    // duplicate.
    EXPECT_TRUE(i.duplicados.isEmpty());
}

// The failure comes at the bank step, when the customer's other data would already be on its way,
// so the test shows that the whole party is undone across four databases.
TEST_F(TraspasoTest, UnClienteQueFallaAMitadNoDejaNadaSuyo)
{
    // The account has eleven digits, which fits the source field but not the company's. The second
    // customer shows that the import goes on after the failure.
    prueba::Escribe(vq.empresa("VQ-00001.MDB"), prueba::EsquemaEmpresaVQ(), "CLIENTE",
                    {{{"NIF", "E55555555"}, {"NOMB", "Cuenta larga"}, {"DOM", "Sol"}, {"TEF", "961112233"},
                      {"FNCT", "01234567890"}},
                     {{"NIF", "F66666666"}, {"NOMB", "Bien"}}});
    const InformeTraspaso i = corre();
    EXPECT_EQ(i.anadidos, 1);
    // ASSERT stops the test here, since the next lines index the first failure.
    ASSERT_EQ(i.fallos.size(), 1);
    EXPECT_TRUE(i.fallos[0].startsWith("Cliente 0000000251 Cuenta larga: ")) << i.fallos[0].toStdString();
    EXPECT_TRUE(i.fallos[0].contains(QString::fromUtf8("«01234567890» no cabe en CLIBANCOSCUENTA")));
    // Code 251 was reserved for the failed customer and is not handed out again, so the next one
    // gets 252.
    EXPECT_EQ(Filas(data::BaseClientes, "SELECT CliCodigo, CliCif FROM ClientesTabla WHERE CliCodigo > '0000000250'"),
              QStringList({"0000000252|F66666666"}));
    // The failed customer had an address and a phone, and the other one has neither, so both
    // tables must be empty.
    EXPECT_EQ(cuenta(data::BaseClientes, "CLIDIRENVIOS"), 0);
    EXPECT_EQ(cuenta(data::BaseTelefonos, "TELEFON"), 0);
    // One account remains, that of customer 252; the account of the undone customer is gone.
    EXPECT_EQ(Filas(data::BasePlanContable, "SELECT numcuenta FROM cta"), QStringList({"4300000252"}));
    // The export queue for the accounting plan follows the same fate: one entry for the stored
    // customer and none for the failed one.
    EXPECT_EQ(Filas(data::BaseExportTxt, "SELECT COUNT(*) FROM EXPORTXTTABLAPLAN"), QStringList({"1"}));
    EXPECT_EQ(clientesPrevios(), antes);
}

// A contract line is stored with every figure as the source holds it; one
// holding a figure its field cannot hold as it is (past the money fields,
// endless) is refused whole and said, the rest of the party stored, and a
// line an earlier run stored stays as it was. A description past 35
// characters keeps its first 35, and that is said too.
TEST_F(TraspasoTest, UnaLineaDeContratoConUnaCifraQueNoCabeNoSeTraspasaYSeDice)
{
    prueba::Escribe(vq.empresa("VQ-00001.MDB"), prueba::EsquemaEmpresaVQ(), "CLIENTE",
                    {{{"NIF", "A11111111"}, {"NOMB", "Talleres Ribera"}}});
    // Longer than the 35 characters a description can hold; the cut falls inside the last word and
    // leaves "co".
    const QString larga = QStringLiteral("Revisión anual de la instalación completa");
    // ART1 fails on its price, ART2 on its units, and ART3 has good figures with a long
    // description. The small values 1e-5 and 2e-5 are valid, so the warnings must name the other
    // field.
    prueba::Escribe(vq.empresa("CIC-00001.MDB"), prueba::EsquemaImportesVQ(), "IMPORTE",
                    {{{"IMNIF", "A11111111"}, {"IMLIN", "0"}, {"IMCOD", "ART1"}, {"IMUNI", 1e-5}, {"IMUND", 1e308},
                      {"IM1", 1.0}},
                     {{"IMNIF", "A11111111"}, {"IMLIN", "1"}, {"IMCOD", "ART2"},
                      {"IMUNI", std::numeric_limits<double>::infinity()}, {"IMUND", 2e-5}, {"IM1", 2.0}},
                     {{"IMNIF", "A11111111"}, {"IMLIN", "2"}, {"IMCOD", "ART3"}, {"IMDES", larga}, {"IMUNI", 2.0},
                      {"IMUND", 3.5}, {"IM1", 1.0}}});
    const InformeTraspaso i = corre();
    EXPECT_EQ(i.anadidos, 1);
    EXPECT_TRUE(i.fallos.isEmpty()) << i.fallos.join('\n').toStdString();
    // The filter keeps the messages about this customer and fixes their order: contract lines by
    // number first, then the notice about its new code.
    EXPECT_EQ(i.avisos.filter(" Ribera: "),
              QStringList({QString::fromUtf8("Cliente 0000000251 Talleres Ribera: la línea de contrato 0 (ART1) no se ha "
                                             "traspasado: el precio (IMUND) «1e+308» pasa del mayor importe que se "
                                             "guarda (1.000.000.000.000, en más o en menos)"),
                           QString::fromUtf8("Cliente 0000000251 Talleres Ribera: la línea de contrato 1 (ART2) no se ha "
                                             "traspasado: las unidades (IMUNI) «inf» no es un número"),
                           QString::fromUtf8("Cliente 0000000251 Talleres Ribera: la descripción (IMDES) de la línea de "
                                             "contrato 2 pasa de 35 caracteres: se ha traspasado «Revisión anual de la "
                                             "instalación co»"),
                           QString::fromUtf8("Cliente 0000000251 Talleres Ribera: alta con el código 0000000251 (el "
                                             "0000000001 ya existía)")}));
    const QString lineas = QStringLiteral("SELECT clientescycarticulo, clientescycdescrip, clientescycunidades, "
                                          "clientescycprecio, clientescycIM FROM clientescyctabla ORDER BY "
                                          "clientescycarticulo");
    // The refused lines leave no partial row, and ART3 keeps 3.5 undamaged.
    EXPECT_EQ(Filas(data::BaseClientes, lineas),
              QStringList{QString::fromUtf8("ART3|Revisión anual de la instalación co|2|3.5|1")});

    // Its price, as the source has it now, is past what the line can bill.
    dao::DatabaseRef importes = data::EspacioTrabajo().OpenDatabase(vq.empresa("CIC-00001.MDB"));
    // Each figure fits on its own, but 1,000,000 units at 10,000,000 make 1e13, above the limit of
    // 1e12. This shows that the product is checked besides its factors.
    importes->Execute(QStringLiteral("UPDATE IMPORTE SET IMUNI = 1000000, IMUND = 10000000 WHERE IMLIN = '2'"));
    // The test gives up its own handle before the import opens the same file.
    importes->Close();
    const InformeTraspaso otra = corre();
    EXPECT_EQ(otra.avisos.filter("(ART3)"),
              QStringList{QString::fromUtf8("Cliente 0000000251 Talleres Ribera: la línea de contrato 2 (ART3) no se ha "
                                            "traspasado: el importe de la línea (IMUNI × IMUND) «1e+13» pasa del mayor "
                                            "importe que se guarda (1.000.000.000.000, en más o en menos)")});
    // The refused update leaves the earlier units and price, 2 and 3.5, and does not delete the
    // line.
    EXPECT_EQ(Filas(data::BaseClientes, lineas),
              QStringList{QString::fromUtf8("ART3|Revisión anual de la instalación co|2|3.5|1")});
}

// A contract line's period (IMR) is months, 1 to 12: "0" (which would give
// a line that never falls due, 01/01/100), "13", "-1" or letters leave the
// line out whole, naming line and field; 1 and 12 are taken, and a line
// without a period keeps it empty, as the maintenance kind without one does.
TEST_F(TraspasoTest, UnaLineaDeContratoConUnPeriodoQueNoEsDeMesesNoSeTraspasaYSeDice)
{
    prueba::Escribe(vq.empresa("VQ-00001.MDB"), prueba::EsquemaEmpresaVQ(), "CLIENTE",
                    {{{"NIF", "A11111111"}, {"NOMB", "Talleres Ribera"}}});
    const struct {
        const char *imr;
        const char *articulo;
    } lineas[] = {{"0", "ART0"}, {"13", "ART1"}, {"-1", "ART2"}, {"AB", "ART3"}, {"1", "ART4"}, {"12", "ART5"}, {"", "ART6"}};
    QList<QVariantMap> filas;
    // The lines differ only in number, article and period, so a refusal can come from nothing but
    // the period. Seven lines stay within the line numbers the import takes.
    for (int n = 0; n < int(std::size(lineas)); ++n)
        filas.append({{"IMNIF", "A11111111"}, {"IMLIN", QString::number(n)}, {"IMCOD", lineas[n].articulo},
                      {"IME", "4"}, {"IMR", lineas[n].imr}, {"IMT", "F"}, {"IMUNI", 1.0}, {"IMUND", 100.0},
                      {"IM1", 1.0}});
    prueba::Escribe(vq.empresa("CIC-00001.MDB"), prueba::EsquemaImportesVQ(), "IMPORTE", filas);
    const InformeTraspaso i = corre();
    EXPECT_EQ(i.anadidos, 1);
    // Four warnings for seven lines: the empty period is accepted and passes without a message
    // about it.
    EXPECT_EQ(i.avisos.filter(QStringLiteral("periodo")),
              (QStringList{QString::fromUtf8("Cliente 0000000251 Talleres Ribera: la línea de contrato 0 (ART0) no se ha "
                                             "traspasado: el periodo (IMR) «0» no es un periodo (un entero de 1 a 12 meses)"),
                           QString::fromUtf8("Cliente 0000000251 Talleres Ribera: la línea de contrato 1 (ART1) no se ha "
                                             "traspasado: el periodo (IMR) «13» no es un periodo (un entero de 1 a 12 meses)"),
                           QString::fromUtf8("Cliente 0000000251 Talleres Ribera: la línea de contrato 2 (ART2) no se ha "
                                             "traspasado: el periodo (IMR) «-1» no es un periodo (un entero de 1 a 12 meses)"),
                           QString::fromUtf8("Cliente 0000000251 Talleres Ribera: la línea de contrato 3 (ART3) no se ha "
                                             "traspasado: el periodo (IMR) «AB» no es un periodo (un entero de 1 a 12 "
                                             "meses)")}))
        << i.avisos.join('\n').toStdString();
    // Today is 15/06/2026: month 4 starts 01/04/2026; 12 falls due a year on,
    // any other period leaves the due date open.
    EXPECT_EQ(Filas(data::BaseClientes, "SELECT clientescycarticulo, clientescycfecinic, clientescycfecvcto, "
                                        "clientescycPE FROM clientescyctabla ORDER BY clientescycarticulo"),
              QStringList({"ART4|01/04/2026|01/01/100|1", "ART5|01/04/2026|01/04/2027|12", "ART6|01/04/2026|01/01/100|"}));
}

// The customers of a grid: the accounting package's numbers are read with
// their exponent; a credit past the money fields, or no finite number, is
// left out and said.
TEST_F(TraspasoTest, LasCifrasDeUnaRejillaQueNoCabenNoSeEscriben)
{
    // The two grids have different widths and column positions: the credit sits in column 27 of
    // the first and column 26 of the second, the tax identity in 10 and 7. Cells left unset are
    // empty strings.
    QStringList contaplus(47), primera(62);
    contaplus[0] = "8";
    contaplus[1] = "Contable";
    contaplus[10] = "K8";
    // An exponent in the payment day must be understood: 1e1 is day 10, not day 1.
    contaplus[21] = "1e1";
    contaplus[27] = "1e308";
    primera[0] = "9";
    primera[1] = "Primera fuente";
    primera[7] = "K9";
    // Five times the largest amount, written without an exponent, so the limit is shown to apply
    // to plain digits too.
    primera[26] = "5000000000000";
    primera[10] = "inf";
    primera[13] = "3";
    // The grids are passed as arguments, so AbreOrigenes is not called.
    Traspaso t(vq.datos, "00001");
    // The first row of each grid is taken as headings and skipped. Here it is blank, and the count
    // of two additions shows that it makes no customer.
    t.TRASPASDATOSCONTAPLUS({QStringList(47), contaplus});
    t.trasapasoclipm({QStringList(62), primera});
    EXPECT_EQ(t.Informe().anadidos, 2);
    // One object ran both imports, so its report holds the messages of the two in sequence. Each
    // figure that is left out is named before the notice about the new code.
    EXPECT_EQ(t.Informe().avisos,
              QStringList({QString::fromUtf8("Cliente 0000000251 Contable: CliImporteCredito «1e308» pasa del mayor "
                                             "importe que se guarda (1.000.000.000.000, en más o en menos) y no se ha "
                                             "escrito"),
                           QString::fromUtf8("Cliente 0000000251 Contable: alta con el código 0000000251 (el "
                                             "0000000008 ya existía)"),
                           QString::fromUtf8("Cliente 0000000252 Primera fuente: CliNumeroPlazos «inf» no es un número "
                                             "y no se ha escrito"),
                           QString::fromUtf8("Cliente 0000000252 Primera fuente: CliImporteCredito «5000000000000» pasa "
                                             "del mayor importe que se guarda (1.000.000.000.000, en más o en menos) y "
                                             "no se ha escrito"),
                           QString::fromUtf8("Cliente 0000000252 Primera fuente: alta con el código 0000000252 (el "
                                             "0000000009 ya existía)")}));
    // A figure that was left out reads 0, while the rest of the customer is stored: day 10 for the
    // first and second payment day 3 for the other.
    EXPECT_EQ(Filas(data::BaseClientes, "SELECT CliCodigo, CliDiaPrimerPago, CliDiaSegundoPago, CliNumeroPlazos, "
                                        "CliImporteCredito FROM ClientesTabla WHERE CliCodigo > '0000000250' ORDER BY "
                                        "CliCodigo"),
              QStringList({"0000000251|10|0|0|0", "0000000252|0|3|0|0"}));
}

TEST_F(TraspasoTest, ProveedoresConCodigosLibresYSusBancos)
{
    // Code 1 belongs to the supplier that will be updated. Its mail address is missing from the
    // source and must survive the update.
    data::BaseProveedores->Execute("INSERT INTO ProveedoresTabla (ProvCodigo, ProvNombre, ProvCif, ProvEMail, "
                                   "ProvCuentaPGC) VALUES ('0000000001', 'Viejo', 'P1', 'v@p.es', 4000000001)");
    // Takes code 2 with a tax identity the source does not have, so new suppliers have to start at
    // 3.
    data::BaseProveedores->Execute("INSERT INTO ProveedoresTabla (ProvCodigo, ProvNombre, ProvCif) "
                                   "VALUES ('0000000002', 'Otro', 'OTRO')");
    // P1 brings check digits with blanks around them, stored as 12. P2 has a full address. P3 has
    // a postal code of six digits that matches no town, so its postal fields stay empty.
    prueba::Escribe(vq.empresa("VQ-00001.MDB"), prueba::EsquemaEmpresaVQ(), "PROVEED",
                    {{{"PNIF", "P1"}, {"PNOM", "Viejo renovado"}, {"PTEF", "960000001"}, {"PNCT", "1111111111"},
                      {"PENT", "Banco"}, {"PCLA", "0049"}, {"PCOD", "0001"}, {"PDIG", " 12 "}},
                     {{"PNIF", "P2"}, {"PNOM", "Nuevo dos"}, {"PSG", "AV"}, {"PDOMB", "Puerto"}, {"PNUM", "3"},
                      {"PCPS", "46001"}},
                     {{"PNIF", "P3"}, {"PNOM", "Nuevo tres"}, {"PCPS", "460010"}}});
    // The second pass reads the same source and must leave the same tables: first two additions
    // and one update, then three updates.
    for (int vez = 0; vez < 2; ++vez) {
        Traspaso t(vq.datos, QStringLiteral("00001"));
        t.AbreOrigenes();
        t.LEERPROV();
        EXPECT_EQ(t.Informe().anadidos, vez == 0 ? 2 : 0);
        EXPECT_EQ(t.Informe().actualizados, vez == 0 ? 1 : 3);
        EXPECT_TRUE(t.Informe().fallos.isEmpty()) << t.Informe().fallos.join('\n').toStdString();
        EXPECT_EQ(Filas(data::BaseProveedores, "SELECT ProvCodigo, ProvNombre, ProvCif, ProvTelefono, ProvFax, "
                                               "ProvDireccion, ProvCodPostal, ProvLocalidad, ProvPais, ProvEMail, "
                                               "ProvCuentaPGC FROM ProveedoresTabla ORDER BY ProvCodigo"),
                  QStringList({"0000000001|Viejo renovado|P1|960000001||||||v@p.es|4000000001",
                               "0000000002|Otro|OTRO||||||||",
                               "0000000003|Nuevo dos|P2|||AV\\Puerto, 3|46001|Valencia|ESPAÑA||4000000003",
                               "0000000004|Nuevo tres|P3||||||||4000000004"}))
            << vez;
        // Still one bank row after the second pass, so the account is recognised and not added
        // twice.
        EXPECT_EQ(Filas(data::BaseProveedores, "SELECT * FROM PROVBANCOSDISP"),
                  QStringList({"0000000001|Banco|0049|0001|12|1111111111|0"}));
        // There is no 4000000002: the supplier with code 2 is not in the source and the import
        // does not touch it.
        EXPECT_EQ(Filas(data::BasePlanContable, "SELECT numcuenta FROM cta ORDER BY numcuenta"),
                  QStringList({"4000000001", "4000000003", "4000000004"}));
    }
}


// Calls vervechas directly on lines written by hand, to cover combinations of blanks, masks and
// Null that the customer import would not give in a single run.
TEST_F(TraspasoTest, LaComprobacionDeFechasReparaCadaLinea)
{
    // The dates are QVariant so that a case can tell a Null field from an empty text; the two are
    // repaired differently.
    struct Caso {
        const char *articulo;
        QVariant inicio, vence, baja;
        const char *esperado; // start|due|leaving
    };
    // A start date that is Null, blank or a mask becomes 01/01/1994. An empty or masked due date
    // becomes 01/01/100, but a Null one becomes 01/01/199. A masked leaving date is emptied, and
    // real dates stay as they are.
    const Caso casos[] = {
        {"A1", "__/__/20__", "", QVariant(), "01/01/1994|01/01/100|"},
        {"A2", QVariant(), QVariant(), QVariant(), "01/01/1994|01/01/199|"},
        {"A3", "   ", "__/__/20__", "__/__/20__", "01/01/1994|01/01/100|"},
        {"A4", "15/03/2004", "15/03/2005", "", "15/03/2004|15/03/2005|"},
        {"A5", "15/03/2004", "15/03/2005", "31/08/1998", "15/03/2004|15/03/2005|31/08/1998"},
    };
    for (const Caso &c : casos) {
        // Writes through the company's shared recordset, the way the program itself does, instead
        // of through SQL.
        dao::RecordsetRef &cyc = data::RsclientescycTabla;
        cyc->AddNew();
        cyc->setValue("clientescycarticulo", c.articulo);
        cyc->setValue("clientescyccliente", "0000000002");
        // A Null value is not set at all, so the field keeps the Null it has in a new row.
        for (auto [campo, v] : {std::pair{"clientescycfecinic", c.inicio}, std::pair{"clientescycfecvcto", c.vence},
                                std::pair{"clientescycfecbaja", c.baja}})
            if (!v.isNull())
                cyc->setValue(campo, v);
        cyc->Update();
    }
    QStringList rotulos;
    AvisosTraspaso avisos;
    // The callback stores into a local list by reference, so the list is declared before the
    // import object and outlives it.
    avisos.rotulo = [&](const QString &t) { rotulos << t; };
    Traspaso t(vq.datos, "00001", avisos);
    t.vervechas();
    QStringList esperado;
    for (const Caso &c : casos)
        esperado << QString::fromLatin1(c.esperado);
    EXPECT_EQ(Filas(data::BaseClientes, "SELECT clientescycfecinic, clientescycfecvcto, clientescycfecbaja FROM "
                                        "clientescyctabla ORDER BY clientescycarticulo"),
              esperado);
    // One label for each contract line, not for each customer: the five lines belong to the same
    // one.
    EXPECT_EQ(rotulos.size(), 5);
    EXPECT_EQ(rotulos.last(), "Verificando fechas cliente 0000000002");
}

// The first customer leaves a valid product behind, and the second asks for products that do not
// exist. If the product data were not reset in between, the second would get a line with the first
// one's article and price.
TEST_F(TraspasoTest, UnProductoDesconocidoNoHeredaNadaDelAnterior)
{
    prueba::Escribe(vq.empresa("VQ-00001.MDB"), prueba::EsquemaEmpresaVQ(), "CLIENTE",
                    {{{"NIF", "A1"}, {"NOMB", "Primero"}}, {{"NIF", "A2"}, {"NOMB", "Segundo"}}});
    // Both customers use type 5, so a leftover from the first would look plausible for the second.
    // The second also fails in its other slot, with a valid-looking product 1 of an unknown type
    // 9.
    prueba::Escribe(vq.man("CLIMAN.MDB"), prueba::EsquemaMantenimiento(), "CLIENTES",
                    {{{"NIFCLI", "A1"}, {"NOMAN1", 4.0}, {"NOMAN6", 5.0}, {"FECHA1", "01/02/2027"}},
                     {{"NIFCLI", "A2"}, {"NOMAN1", 99.0}, {"NOMAN6", 5.0}, {"NOMAN2", 1.0}, {"NOMAN7", 9.0}}});
    // An unknown product costs the customer its contract line but not its own record, so both are
    // added.
    const InformeTraspaso i = corre();
    EXPECT_EQ(i.anadidos, 2);
    // The first customer's slot, a four-digit year taken as it stands.
    EXPECT_EQ(Filas(data::BaseClientes, "SELECT clientescyccliente, clientescycarticulo, clientescycfecinic, "
                                        "clientescycfecvcto, clientescycprecio FROM clientescyctabla"),
              QStringList({"0000000251|0200500001|01/02/2026|01/02/2027|240000"}));
    // Each of the two slots has its own warning, with the product and the type as they were read.
    EXPECT_TRUE(i.avisos.contains("Cliente 0000000252 Segundo: producto 99 de tipo 5 desconocido: no se ha hecho su "
                                  "línea de contrato"));
    EXPECT_TRUE(i.avisos.contains("Cliente 0000000252 Segundo: producto 1 de tipo 9 desconocido: no se ha hecho su "
                                  "línea de contrato"));
}

TEST_F(TraspasoTest, ClientesPorLasColumnasDelProgramaDeContabilidad)
{
    // Builds a row of 47 cells from the few that matter, so a case shows its column numbers next
    // to its values.
    auto fila = [](std::initializer_list<std::pair<int, const char *>> celdas) {
        QStringList f(47);
        for (auto [c, v] : celdas)
            f[c] = QString::fromUtf8(v);
        return f;
    };
    // Code 7 is taken and the first row gets 251. A7 is free and is padded to 00000000A7. The
    // third row says 9 but has the tax identity of customer 7, which wins, so that customer is
    // updated.
    const RejillaOrigen rejilla{
        QStringList(47),
        fila({{0, "7"}, {1, "Contable nuevo"}, {10, "K1"}, {6, "28001-X"}, {21, "2.5"}, {25, "2,5"},
              {32, "1"}, {33, "1"}, {18, "12345678901"}, {12, "Banco"}, {16, "0049"}, {17, "0002"}}),
        fila({{0, "A7"}, {1, "Exento"}, {10, "K2"}, {32, "3"}}),
        fila({{0, "9"}, {1, "Cliente siete"}, {10, "B00000007"}, {32, "1"}, {33, "0"}, {18, "  "}}),
    };
    Traspaso t(vq.datos, "00001");
    t.TRASPASDATOSCONTAPLUS(rejilla);
    EXPECT_EQ(t.Informe().anadidos, 2);
    EXPECT_EQ(t.Informe().actualizados, 1);
    // Numbers follow the lenient rule: "2.5" is 2.5 and "2,5" is 2. The postal code 28001-X is
    // stored as 28001. Columns 32 and 33 with 1 and 1 give CliIVA 3, with 1 and 0 they give 0, and
    // a 3 in column 32 marks the customer as exempt.
    EXPECT_EQ(Filas(data::BaseClientes, "SELECT CliCodigo, CliNombre, CliCif, CliCodPostal, CliDiaPrimerPago, "
                                        "CliDescuentoProntoPago, CliIVA, CliExento FROM ClientesTabla WHERE CliCodigo IN "
                                        "('0000000007', '0000000251', '00000000A7') ORDER BY CliCodigo"),
              QStringList({"0000000007|Cliente siete|B00000007||0|0|0|", "00000000A7|Exento|K2||0|0|0|1",
                           "0000000251|Contable nuevo|K1|28001|2.5|2|3|"}));
    // This import cuts the eleven-digit account to ten, whereas LEERCLI refuses one of that
    // length. Missing check digits become 00, and the account made of blanks gives no bank row.
    EXPECT_EQ(Filas(data::BaseClientes, "SELECT * FROM CLIBANCOSDISP"),
              QStringList({"0000000251|Banco|0049|0002|00|1234567890|0|1"}));
    QStringList previos = clientesPrevios();
    // Compared as text, 00000000A7 sorts below 0000000250, so the new customer falls inside the
    // snapshot query and has to be taken out before comparing.
    previos.removeIf([](const QString &f) { return f.startsWith("00000000A7|"); });
    EXPECT_EQ(previos, antes);
}


TEST_F(TraspasoTest, LosTelefonosDelMantenimientoConSuProgreso)
{
    QList<QVariantMap> telefonos;
    // The tax identities B00000002 to B00000008 match customers 2 to 8. The last of them has words
    // in place of a number, which leaves no digits and so must add no phone.
    for (int i = 2; i <= 8; ++i)
        telefonos << QVariantMap{{"NIFTEL", QStringLiteral("B%1").arg(i, 8, 10, QLatin1Char('0'))},
                                 {"TELEFONO", i == 8 ? QStringLiteral("sin teléfono") : QStringLiteral("96 123 45 6%1").arg(i)}};
    // Makes the rows eight, so that each step is 12.5 and the rounding of halves is tested: 12.5
    // is shown as 12 and 37.5 as 38.
    telefonos << QVariantMap{{"NIFTEL", "Z0"}, {"TELEFONO", "961111111"}};
    prueba::Escribe(vq.man("TELEFONOS.MDB"), prueba::EsquemaTelefonosVQ(), "TELTABLA", telefonos);
    QList<double> pasos;
    QStringList rotulos;
    AvisosTraspaso avisos;
    avisos.progreso = [&](double p) { pasos << p; };
    avisos.rotulo = [&](const QString &t) { rotulos << t; };
    Traspaso t(vq.datos, "00001", avisos);
    // Called on its own, without AbreOrigenes or LEERCLI: it opens the phone database itself and
    // works on customers already in the company.
    t.LEERTELEFONOS();
    // Eight rows: whole percentages, halves to the even one; the row of no
    // customer moves the bar too.
    EXPECT_EQ(pasos, QList<double>({12, 25, 38, 50, 62, 75, 88, 100}));
    // The label carries the company's customer code, not the tax identity found in the source.
    EXPECT_EQ(rotulos.first(), "Traspasando Telefonos cliente 0000000002");
    EXPECT_EQ(Filas(data::BaseTelefonos, "SELECT TELECODIGO, TELETELEFONO, TELEFAX FROM TELEFON ORDER BY TELECODIGO"),
              QStringList({"0000000002|961234562|01 Voz", "0000000003|961234563|01 Voz", "0000000004|961234564|01 Voz",
                           "0000000005|961234565|01 Voz", "0000000006|961234566|01 Voz",
                           "0000000007|961234567|01 Voz"}));
}

} // namespace
