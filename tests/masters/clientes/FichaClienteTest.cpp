// The customer's record and sub-records as the window and hidden callers
// store, read and delete them.
#include "PruebaClientes.h"

#include "data/companias/PlanContable.h"
#include "data/companias/RecibosCartera.h"
#include "data/contabilidad/FichaCuenta.h"
#include "data/empresa/Apuntes.h"
#include "data/maestros/Clientes.h"
#include "data/maestros/Telefonos.h"
#include "data/ventas/Facturas.h"
#include "masters/clientes/FichaCliente.h"
#include "platform/core/Sesion.h"
#include "platform/registry/Registro.h"
#include "session/opciones/OpcionesPrograma.h"
#include "support/BasePrueba.h"

#include <QDir>
#include <QFile>

using namespace torvex;
using namespace torvex::masters;
using test::Anade;

namespace {

// Each test stores through FichaCliente and then also looks at the tables directly, so a fault
// shared by its saving and reading code would still show. The helpers give every save a matching
// account and read row counts without going through the class under test.
class FichaClientes : public test::PruebaClientes
{
protected:
    // Builds the ledger account that goes with the customer from the customer's own fields. CliPGC
    // is held as a double, so it is written with format 'f' and no decimals: 4300000007.0 gives
    // "4300000007", never an exponent. A field that is absent gives an empty text, and an absent
    // CliPGC gives "0".
    static CuentaCliente cuentaDe(const Cliente &c)
    {
        const auto campo = [&](const char *n) { return c.campos.value(QString::fromLatin1(n)).toString(); };
        return {QString::number(c.campos.value("CliPGC").toDouble(), 'f', 0),
                campo("CliNombre"),
                campo("CliDireccion"),
                campo("CliCodPostal"),
                campo("CliCodPostalLocali"),
                campo("CliCif")};
    }
    // Passes on what Graba returns: nullopt when the save went through, otherwise the reason for
    // the refusal. A test that expects a refusal therefore asserts that the result is true.
    static std::optional<QString> graba(const Cliente &c, bool nuevo = true)
    {
        return FichaCliente::Graba(c, cuentaDe(c), nuevo);
    }
    // Meant for COUNT(*) queries, which give one row even on an empty table: the first column is
    // read without asking whether there is a row.
    static qint64 filas(const dao::DatabaseRef &base, const char *sql, const dao::Params &p = {})
    {
        return base->OpenRecordset(QString::fromLatin1(sql), dao::RecordsetType::Snapshot, p)->value(0).toLongLong();
    }
};

TEST_F(FichaClientes, SeGuardaConTodoLoSuyoYSeLeeIgualConSuCuentaEnElPlan)
{
    const Cliente c = Completo();
    ASSERT_EQ(graba(c), std::nullopt);

    // The blanks around the code are on purpose: Lee has to find the row stored under 0000000007
    // all the same.
    const std::optional<Cliente> leido = FichaCliente::Lee(QStringLiteral(" 0000000007 "));
    ASSERT_TRUE(leido);
    // Only the fields that were set are compared, and as text, so a column that comes back with
    // another variant type still matches. The unfilled date mask in CliFechaVacFin must come back
    // as it went in.
    for (auto it = c.campos.cbegin(); it != c.campos.cend(); ++it)
        EXPECT_EQ(leido->campos.value(it.key()).toString(), it.value().toString()) << it.key().toStdString();
    // The lists are compared whole, order included, which works because Completo already lists its
    // lines in the order Lee returns them.
    EXPECT_EQ(leido->direcciones, c.direcciones);
    EXPECT_EQ(leido->bancos, c.bancos);
    EXPECT_EQ(leido->telefonos, c.telefonos);
    EXPECT_EQ(leido->conceptos, c.conceptos);
    EXPECT_EQ(leido->tarifas, c.tarifas);

    // Nothing here created this account by hand: saving the new customer opened it, with the
    // values cuentaDe took from the same fields.
    const auto cuenta = data::LeeCuenta(QStringLiteral("4300000007"));
    ASSERT_TRUE(cuenta);
    EXPECT_EQ(cuenta->titulodelacuenta, QStringLiteral("Ana Pérez, S.L."));
    EXPECT_EQ(cuenta->domicilio, QStringLiteral("Mayor 1"));
    EXPECT_EQ(cuenta->cp, QStringLiteral("28001"));
    EXPECT_EQ(cuenta->nif, QStringLiteral("B12345678"));

    // A new name reaches the customer only: the account keeps its title.
    Cliente otro = c;
    otro.campos["CliNombre"] = QStringLiteral("Ana Pérez Nueva");
    // cuentaDe hands over the new name as well, so the account's title stays because an update
    // leaves it alone, not because the name was missing.
    ASSERT_EQ(graba(otro, false), std::nullopt);
    EXPECT_EQ(FichaCliente::Lee("0000000007")->campos.value("CliNombre"), QStringLiteral("Ana Pérez Nueva"));
    EXPECT_EQ(data::LeeCuenta(QStringLiteral("4300000007"))->titulodelacuenta, QStringLiteral("Ana Pérez, S.L."));
}

// A save matches each line with the stored ones by its key: a known key is updated, a new one is
// added, and stored lines that the save does not mention stay.
TEST_F(FichaClientes, LasLineasSeGuardanPorSuClaveSinBorrarNiRepetir)
{
    Cliente c = Completo();
    ASSERT_EQ(graba(c), std::nullopt);
    // Another company's phone of the same customer code.
    Anade(data::RsTELEFON, {{"TELECODIGOEMPRESA", "00002"}, {"TELECODIGO", "0000000007"}, {"TELETELEFONO", "999"}});

    // Only the code and the sub-records are filled in, with no customer fields at all, so what
    // changes below comes from the lines alone.
    Cliente cambio;
    cambio.codigo = c.codigo;
    // The address text is the key. The last name is 40 characters long and the check below expects
    // 35 of them back.
    cambio.direcciones = {{"", "28099", "Sin calle", "", "", false, ""}, // no key: left out
                          {"Sol 2", "28002", "Madrid", "Debidos", "", false, "Primera"},
                          {"Sol 2", "28002", "Madrid", "Debidos", "", false, "Segunda"}, // the later wins
                          {"Nueva 9", "28003", "Getafe", "Pagados", "", false, QString(40, u'N')}};
    // The fifth value, which holds the account number in Completo, is only blanks, so this bank
    // has no key and must be dropped.
    cambio.bancos = {{"Sin cuenta", "1", "2", "3", "  ", 1.0, false}};
    cambio.telefonos = {{"   ", "1", "01 Voz", "nadie"}};
    // A new line with no dates, units or price. An empty optional keeps the stored value on an
    // existing line, but here there is none to keep, so the units are read back as 0.
    ConceptoPeriodico nuevo{40, "A3", "Otro", "", "", "", "V", "03", "", std::nullopt, std::nullopt, 0, 0, "", ""};
    ConceptoPeriodico mismo = c.conceptos[0];
    mismo.unidades = std::nullopt; // letters typed: the stored units stay
    mismo.precio = 45;
    // The third item has a blank article and is left out, although its line number 5 is free and
    // its amounts are filled in.
    cambio.conceptos = {mismo, nuevo, {5, " ", "Sin artículo", "", "", "", "", "", "", 1.0, 1.0, 0, 0, "", ""}};
    // Both prices are for article A1, so one row must remain, with the values of the later one.
    cambio.tarifas = {{"A1", "Primera", {1, 1, 1, 1, 1}}, {"A1", "Segunda", {2, 2, 2, 2, 2}}};
    ASSERT_EQ(graba(cambio, false), std::nullopt);

    const Cliente l = *FichaCliente::Lee("0000000007");
    // The lines come back sorted by address, not in the order they were saved, and the indexes
    // below rely on that.
    ASSERT_EQ(l.direcciones.size(), 3); // Mayor 1 stays, Nueva 9, Sol 2 once
    EXPECT_EQ(l.direcciones[0].direccion, "Mayor 1");
    EXPECT_EQ(l.direcciones[1].nombreComercial, QString(35, u'N'));
    EXPECT_EQ(l.direcciones[2].direccion, "Sol 2");
    EXPECT_EQ(l.direcciones[2].nombreComercial, "Segunda");
    // The bank without a number was not stored, and the two that the save did not mention were not
    // deleted.
    EXPECT_EQ(l.bancos, c.bancos);
    EXPECT_EQ(l.telefonos, c.telefonos); // not the other company's
    ASSERT_EQ(l.conceptos.size(), 3);
    EXPECT_DOUBLE_EQ(*l.conceptos[0].unidades, 2);
    EXPECT_DOUBLE_EQ(*l.conceptos[0].precio, 45);
    const ConceptoPeriodico &leido = l.conceptos[2];
    EXPECT_EQ(leido.linea, 40);
    EXPECT_EQ(leido.fechaVencimiento, "");
    EXPECT_DOUBLE_EQ(*leido.unidades, 0);
    EXPECT_EQ(filas(data::BaseClientes, "SELECT COUNT(*) FROM clientescyctabla WHERE clientescycfecvcto = '01/01/100'"),
              2);
    ASSERT_EQ(l.tarifas.size(), 1);
    EXPECT_EQ(l.tarifas[0].descripcion, "Segunda");
    // The two companies' phones share a table and a customer code, so the company code has to be
    // part of every match.
    EXPECT_EQ(filas(data::BaseTelefonos, "SELECT COUNT(*) FROM TELEFON WHERE TELECODIGOEMPRESA = '00002'"), 1);
}

// A save is all or nothing across the customer, its lines, its phones and its account, which are
// kept in several databases.
TEST_F(FichaClientes, UnaGrabacionRechazadaNoDejaNada)
{
    // Each case spoils either the customer or the stored data just before the save. The order
    // counts: the last case closes the chart of accounts, which the clean-up of any later case
    // would need open.
    const struct {
        const char *caso;
        std::function<void(Cliente &)> estropea;
        bool nuevo;
        const char *motivo;
    } casos[] = {
        {"un código postal de seis cifras en una dirección",
         [](Cliente &c) { c.direcciones[1].cpostal = QStringLiteral("280011"); }, true,
         "No se ha podido grabar el cliente"},
        {"un número de serie demasiado largo", [](Cliente &c) { c.conceptos[1].numeroSerie = QString(26, u'9'); }, true,
         "No se ha podido grabar el cliente"},
        {"un código que otro puesto ha grabado mientras tanto",
         [](Cliente &) {
             Anade(data::RsClientesTabla, {{"CliCodigo", "0000000007"}, {"CliNombre", "Otro puesto"}});
         },
         true, "El código 0000000007 ya existe"},
        {"un plan contable que no toma la cuenta (el último caso: lo cierra)",
         [](Cliente &) { data::CierraBDPlanContable(); }, true, "No se ha podido crear la cuenta 4300000007"},
    };
    // Every case starts from empty tables. Without this, the row planted by the third case would
    // make the fourth fail with "ya existe" instead of its own reason.
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.caso);
        for (const char *t : {"ClientesTabla", "CLIDIRENVIOS", "CLIBANCOSDISP", "clientescyctabla", "TarifasCliente"})
            data::BaseClientes->Execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        data::BaseTelefonos->Execute(QStringLiteral("DELETE FROM TELEFON"));
        data::BasePlanContable->Execute(QStringLiteral("DELETE FROM cta WHERE numcuenta = '4300000007'"));
        Cliente c = Completo();
        // Runs after the clean-up and just before the save, so the row planted in the third case
        // appears as if another workstation had stored it in between.
        caso.estropea(c);
        const std::optional<QString> motivo = graba(c, caso.nuevo);
        ASSERT_TRUE(motivo);
        // Only the beginning is compared, which leaves room for further detail after it.
        EXPECT_TRUE(motivo->startsWith(QString::fromUtf8(caso.motivo))) << motivo->toStdString();
        // In the first two cases the line at fault is the second of its list, so a count of 0
        // shows that the good line before it was not left behind either.
        for (const char *t : {"CLIDIRENVIOS", "CLIBANCOSDISP", "clientescyctabla", "TarifasCliente"})
            EXPECT_EQ(
                filas(data::BaseClientes, QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(t)).toLatin1()),
                0)
                << t;
        // Phones and account are outside the customers' database, so they have to be checked on
        // their own.
        EXPECT_EQ(filas(data::BaseTelefonos, "SELECT COUNT(*) FROM TELEFON"), 0);
        EXPECT_FALSE(data::LeeCuenta(QStringLiteral("4300000007")));
        // If there is a row it must be the one planted by the other workstation. A half-done save
        // would show "Ana Pérez, S.L." instead.
        const auto r = FichaCliente::Tabla().Lee("0000000007");
        EXPECT_EQ(r ? r->value("CliNombre").toString() : QString(), r ? QStringLiteral("Otro puesto") : QString());
    }
}

// Two stored options decide whether customers may be changed or deleted, and they are checked
// first as answers and then through the operations they block.
TEST_F(FichaClientes, LasOpcionesQuitanGrabarYBorrarYSinLeerlasNoSePermite)
{
    // The table fixes how a text is read: "No" and "No lo sé" lock, while "NO", "no", "Si", an
    // empty text and an option never stored all allow. Upper and lower case matter.
    const struct {
        const char *modifica; // nullptr: not stored
        const char *borra;
        bool puedeModificar, puedeBorrar;
    } casos[] = {{nullptr, nullptr, true, true}, {"Si", "Si", true, true},      {"No", "Si", false, true},
                 {"Si", "No", true, false},      {"No lo sé", "", false, true}, {"NO", "no", true, true}};
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.modifica ? c.modifica : "-") + "/" + (c.borra ? c.borra : "-"));
        // Removing the file drops the options of the case before, which could otherwise decide
        // this one.
        QFile::remove(RegistryStore().fileOf(Hive::CurrentUser));
        // A nullptr writes nothing, so the option is truly absent. That is a different case from
        // the empty text, which is written.
        for (const auto &[valor, texto] : {std::pair{"ModiCliente", c.modifica}, std::pair{"BorraCliente", c.borra}}) {
            if (!texto)
                continue;
            RegistryStore().createKey(Hive::CurrentUser, opciones::ClaveApariencia);
            opciones::EscribeOpcion(QString::fromLatin1(valor), QString::fromUtf8(texto));
        }
        EXPECT_EQ(FichaCliente::PuedeModificar(), c.puedeModificar);
        EXPECT_EQ(FichaCliente::PuedeBorrar(), c.puedeBorrar);
    }

    // Saving, deleting and deleting a line are all refused while locked.
    RegistryStore().createKey(Hive::CurrentUser, opciones::ClaveApariencia);
    opciones::EscribeOpcion(QStringLiteral("ModiCliente"), QStringLiteral("Si"));
    // Stored while saving is still allowed, so the refusals below have a record to protect.
    ASSERT_EQ(graba(Completo()), std::nullopt);
    opciones::EscribeOpcion(QStringLiteral("ModiCliente"), QStringLiteral("No"));
    opciones::EscribeOpcion(QStringLiteral("BorraCliente"), QStringLiteral("No"));
    Cliente c = Completo();
    c.campos["CliNombre"] = QStringLiteral("Cambiado");
    // True means refused here, since graba returns the reason. The next line proves that the old
    // name is still stored.
    ASSERT_TRUE(graba(c, false));
    EXPECT_EQ(FichaCliente::Lee("0000000007")->campos.value("CliNombre"), QStringLiteral("Ana Pérez, S.L."));
    EXPECT_FALSE(FichaCliente::BorraDireccion("0000000007", "Mayor 1"));
    EXPECT_FALSE(FichaCliente::BorraTarifa("0000000007", "A1"));
    QString motivo;
    EXPECT_EQ(FichaCliente::Borra("0000000007", &motivo), BorradoCliente::Conservado);
    EXPECT_FALSE(motivo.isEmpty());

    // An options store that cannot be read locks both.
    QFile f(RegistryStore().fileOf(Hive::CurrentUser));
    // An opening brace that is never closed replaces the whole file, so it exists but cannot be
    // parsed.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("{ no es un almacén");
    f.close();
    EXPECT_FALSE(FichaCliente::PuedeModificar());
    EXPECT_FALSE(FichaCliente::PuedeBorrar());
    EXPECT_TRUE(graba(c, false));
}

// Each kind of document that blocks a deletion is tried alone, then the customer is deleted with
// everything of its own, and last the account goes once nobody uses it.
TEST_F(FichaClientes, NoSeBorraConDocumentosRecibosOApuntesYSeBorraEnteroSinEllos)
{
    ASSERT_EQ(graba(Completo()), std::nullopt);
    // Same customer code under another company: it must outlive the deletion and is the one phone
    // counted at the end.
    Anade(data::RsTELEFON, {{"TELECODIGOEMPRESA", "00002"}, {"TELECODIGO", "0000000007"}, {"TELETELEFONO", "999"}});
    // The year 2025 is given by the file name alone, as the row planted in it holds no date. The
    // file exists only while its case runs.
    const QString otroAnyo = sesion().CarpetaEmpresa + QStringLiteral("facturas2025.mdb");
    // usa plants one document and libera takes it away again, so each refusal has a single
    // possible cause.
    const struct {
        const char *caso;
        std::function<void()> usa;
        std::function<void()> libera;
        const char *motivo;
    } usos[] = {
        {"una factura del ejercicio",
         [] {
             Anade(data::TablaFacturas,
                   {{"FACTURANumero", 1.0}, {"FACTURACanal", "00"}, {"FACTURANumcli", "0000000007"}});
         },
         [] { data::BaseFacturas->Execute("DELETE FROM FacturaTabla"); }, "tiene facturas en el ejercicio 2026"},
        {"una factura de otro ejercicio",
         [&] {
             // This table has the customer column and nothing else, so the check on other years
             // has to manage with that one.
             test::BasePrueba(otroAnyo).tabla("FacturaTabla", {{"FACTURANumcli", dao::FieldType::Text, 10}},
                                              {{QStringLiteral("0000000007")}});
         },
         [&] { QFile::remove(otroAnyo); }, "tiene facturas en el ejercicio 2025"},
        {"un recibo",
         [] {
             Anade(data::RsACUCARTERATABLA, {{"ACUCARTERAEJERCICIO", "2026"},
                                             {"ACUCARTERACODIGO", "0001"},
                                             {"ACUCARTERANUMRECIBO", "1"},
                                             {"ACUCARTERACODIGOCLIENTE", "0000000007"}});
         },
         [] { data::BaseRecibosCartera->Execute("DELETE FROM ACUCARTERATABLA"); }, "tiene recibos en cartera"},
        {"un apunte de su cuenta",
         [] {
             // The entry names the account and not the customer, so it is found only by way of the
             // customer's CliPGC.
             Anade(data::Rslineaapunte, {{"NumeroAsiento", "0000001"},
                                         {"NumeroLinea", "00001"},
                                         {"FechaAsiento", "02/01/2026"},
                                         {"CuentaAsiento", "4300000007"}});
         },
         [] { data::BaseApuntes->Execute("DELETE FROM lineaapunte"); },
         "su cuenta 4300000007 tiene apuntes en el ejercicio 2026"},
    };
    for (const auto &u : usos) {
        SCOPED_TRACE(u.caso);
        u.usa();
        QString motivo;
        EXPECT_EQ(FichaCliente::Borra("0000000007", &motivo), BorradoCliente::Conservado);
        // The whole message is compared, from the common opening to the full stop, for example "El
        // cliente no se puede eliminar: tiene recibos en cartera."
        EXPECT_EQ(motivo, QStringLiteral("El cliente no se puede eliminar: ") + QString::fromUtf8(u.motivo) + ".");
        EXPECT_TRUE(FichaCliente::Tabla().Existe("0000000007"));
        // If the document stayed, its reason could hide the one expected in the next case.
        u.libera();
    }

    // Another customer on the same account keeps it in the chart.
    Anade(data::RsClientesTabla, {{"CliCodigo", "0000000008"}, {"CliPGC", 4300000007.0}});
    ASSERT_EQ(FichaCliente::Borra("0000000007"), BorradoCliente::Borrado);
    EXPECT_TRUE(data::LeeCuenta(QStringLiteral("4300000007")));
    EXPECT_FALSE(FichaCliente::Lee("0000000007"));
    // Customer 0000000008 was added without lines, so the whole tables must be empty and no filter
    // by customer is needed.
    for (const char *sql : {"SELECT COUNT(*) FROM CLIDIRENVIOS", "SELECT COUNT(*) FROM CLIBANCOSDISP",
                            "SELECT COUNT(*) FROM clientescyctabla", "SELECT COUNT(*) FROM TarifasCliente"})
        EXPECT_EQ(filas(data::BaseClientes, sql), 0) << sql;
    EXPECT_EQ(filas(data::BaseTelefonos, "SELECT COUNT(*) FROM TELEFON"), 1); // the other company's
    // Deleting again tells a missing customer apart from one that is kept.
    EXPECT_EQ(FichaCliente::Borra("0000000007"), BorradoCliente::NoExiste);

    // Its last user takes the account with it.
    ASSERT_EQ(FichaCliente::Borra("0000000008"), BorradoCliente::Borrado);
    EXPECT_FALSE(data::LeeCuenta(QStringLiteral("4300000007")));
}

// Proposes a code for a new customer and steps through the stored ones, including empty tables,
// odd codes and both ends of the list.
TEST_F(FichaClientes, ElCodigoSiguienteYLosVecinos)
{
    // The proposal is the highest number plus one, without leading zeros: 0000000010 gives 11. A
    // code such as ABC is no number and gives 1.
    const struct {
        QStringList codigos;
        const char *proximo;
    } casos[] = {{{}, "1"},
                 {{"0000000009", "0000000010"}, "11"},
                 {{"ABC"}, "1"},
                 {{"12.5", "0000000003"}, "3"}, // a fractional highest value: the count plus one
                 {{"0000000041", "42"}, "43"}}; // an unpadded code holds 42 already
    for (const auto &c : casos) {
        SCOPED_TRACE(c.codigos.join(",").toStdString());
        // This also removes the customer the fixture brings, so that only the codes of the case
        // count.
        data::BaseClientes->Execute(QStringLiteral("DELETE FROM ClientesTabla"));
        for (const QString &codigo : c.codigos)
            Anade(data::RsClientesTabla, {{"CliCodigo", codigo}});
        EXPECT_EQ(FichaCliente::ProximoCodigo(), QString::fromLatin1(c.proximo));
    }

    data::BaseClientes->Execute(QStringLiteral("DELETE FROM ClientesTabla"));
    for (const char *codigo : {"0000000001", "0000000002", "0000000003"})
        Anade(data::RsClientesTabla, {{"CliCodigo", codigo}});
    // An empty code leads to the first customer in either direction, and stepping past an end
    // gives an empty text. Going back from the unknown 0000000099 gives the first customer, not
    // 0000000003, the closest below it.
    const struct {
        const char *desde;
        bool siguiente;
        const char *llega;
    } vecinos[] = {{"", true, "0000000001"},           {"", false, "0000000001"},
                   {"0000000002", true, "0000000003"}, {"0000000002", false, "0000000001"},
                   {"0000000003", true, ""},           {"0000000001", false, ""},
                   {"0000000099", false, "0000000001"}};
    for (const auto &v : vecinos)
        EXPECT_EQ(FichaCliente::Vecino(QString::fromLatin1(v.desde), v.siguiente), QString::fromLatin1(v.llega))
            << v.desde << (v.siguiente ? " >" : " <");
}

} // namespace
