// A remittance made from ticked receipts: the bank's risk, the numbering per
// bank, the journal entry of each receipt, and a refusal that writes nothing.
#include "EmpresaCartera.h"

#include "finance/cartera/GeneracionRemesa.h"

using namespace torvex;
using namespace torvex::finance;

namespace {

// Each test starts from a company whose bank 0049 already has remittances, builds a
// PeticionRemesa, passes it to GeneraRemesa and then reads the tables back to compare them with
// the returned ResultadoRemesa. The fixture supplies the starting rows, a default request for two
// receipts and a check that nothing was written. Two parameterised suites derive from it, one
// varying the bank's granted risk and the other breaking one thing in the company before the call.
// The dialogs shown are recorded in guion, so the texts and their order are checked along with the
// data. The expected numbers rest on the starting state: 600 owed, highest remittance 10, last
// journal entry 41.
class GeneracionRemesaTest : public prueba::EmpresaCartera {
public:
    void SetUp() override
    {
        // GoogleTest calls only the most derived SetUp, so the base one has to be called here, and
        // before any row is added to the company it prepares.
        EmpresaCartera::SetUp();
        // Bank 0049 already has remittances: two still owed to it (one of them
        // for collection) count against its risk; one sent as a file and one
        // credited do not. Another bank's numbers play no part.
        remesa("9", "0049", 400, QVariant(), "0", "0");
        // The highest number of bank 0049 is 10, while compared as text it would be "9". The next
        // number is therefore 11 only if the numbers are compared as numbers and the 50 of bank
        // 0081 is ignored.
        remesa("1", "0049", 200, QVariant(), "0", "1");
        remesa("10", "0049", 5000, "1", "0", "0");
        remesa("2", "0049", 7000, QVariant(), "1", "0");
        remesa("50", "0081", 900, QVariant(), "0", "0");
        // The two receipts add up to 350 and belong to different customers and invoices, so each
        // journal entry can be told apart by account, document and amount.
        recibo("2", 123, "C1", "Ferretería Núñez", 100, dia(6, 30));
        recibo("3", 124, "C2", "Almacenes Ibáñez", 250, dia(7, 15));
    }
    // The pending amount is set equal to the full amount, so the row starts wholly uncollected. A
    // null disco means no bank file has been made yet; "1" means it has.
    static void remesa(const char *numero, const char *banco, double importe, const QVariant &disco,
                       const char *abonada, const char *cobro)
    {
        anade(data::RsREMESAS, {{"REMESANUMERO", numero},
                                {"REMESABANCO", banco},
                                {"REMESACARTERA", "0003"},
                                {"REMESAFECHA", dia(1, 10)},
                                {"REMESAIMPORTE", importe},
                                {"REMESAPENDIENTE", importe},
                                {"REMESADISCO", disco},
                                {"REMESAABONADA", abonada},
                                {"REMESATIPOCOBRO", cobro}});
    }
    // The default asks for a discount remittance; false asks for collection, which posts to
    // another account and skips the risk check. Tests change single fields of the returned copy.
    static PeticionRemesa peticion(bool descuento = true)
    {
        PeticionRemesa p;
        p.banco = QStringLiteral("0049");
        p.descuento = descuento;
        p.cartera = QStringLiteral("0001");
        p.ejercicio = sesion().EjercicioActivo;
        p.serie = QStringLiteral("00");
        p.fecha = dia(5, 14);
        // The year is left out here, and the receipts are still found. It matters once two years
        // share a receipt number, as in the last test.
        p.recibos = {{"2", 123}, {"3", 124}};
        return p;
    }
    static void riesgo(double r)
    {
        // The edit below acts on the current row, so the bank has to be located first.
        data::BuscaFila(data::RsENTIDAD, "ENTIDADINDICE", {"0049"});
        data::GrabaFila(data::RsENTIDAD, [&] {
            data::RsENTIDAD->Edit();
            data::RsENTIDAD->setValue("ENTRIESGOSCONCED", r);
        });
    }
    // Nothing of a remittance was written: no new row, receipts open, no entry.
    void nadaEscrito()
    {
        EXPECT_FALSE(deRemesa("11", "0049", "REMESAIMPORTE").isValid());
        EXPECT_EQ(data::RsREMESAS->recordCount(), 5);
        for (const auto &[n, f] : {std::pair{"2", 123.0}, std::pair{"3", 124.0}}) {
            EXPECT_TRUE(deRecibo(n, f, "ACUCARTERARNUMREMESAS").isNull()) << n;
            EXPECT_EQ(deRecibo(n, f, "ACUCARTERABANCO").toString(), "") << n;
        }
        EXPECT_EQ(data::Rslineaapunte->recordCount(), 0);
        // 41 is the last entry before the test, so a number taken and not given back would show as
        // 42 or more. -1 is accepted too because one failure case deletes the counter row.
        EXPECT_TRUE(ultimoAsiento() == 41 || ultimoAsiento() == -1) << ultimoAsiento();
    }
};

TEST_F(GeneracionRemesaTest, DentroDelRiesgoNumeraMarcaYContabilizaCadaRecibo)
{
    // Owed 600 + this 350 = 950, within the 1,000 granted.
    const ResultadoRemesa r = GeneraRemesa(peticion());
    ASSERT_EQ(r.estado, ResultadoRemesa::Estado::Generada);
    // No dialog at all: a request with nothing to leave out and within the risk succeeds silently.
    EXPECT_TRUE(guion.Peticiones().isEmpty());
    EXPECT_EQ(r.numero, "11") << "after 1, 2, 9 and 10 of its own bank";
    EXPECT_EQ(r.importe, 350);
    EXPECT_EQ(r.recibos, 2);
    EXPECT_EQ(r.fechaCargo, dia(7, 15)) << "the later of its receipts' due dates";

    // The request names portfolio 0001, where the receipts are, but the remittance row is stored
    // under 0003. The date is compared as the start of the day because the variants must match in
    // type as well as in value.
    const struct {
        const char *campo;
        QVariant valor;
    } fila[] = {{"REMESACARTERA", "0003"},
                {"REMESAFECHA", dia(5, 14).startOfDay()},
                {"REMESAIMPORTE", 350.0},
                {"REMESAPAGADA", 0.0},
                {"REMESAPENDIENTE", 350.0},
                {"REMESAREFERENCIA", ""},
                {"REMESAABONADA", "0"},
                {"REMESATIPOCOBRO", "0"}};
    for (const auto &c : fila)
        EXPECT_EQ(deRemesa("11", "0049", c.campo), c.valor) << c.campo;
    // Null is checked on the variant itself, since a conversion to text would make null and an
    // empty text look alike.
    EXPECT_TRUE(deRemesa("11", "0049", "REMESADISCO").isNull()) << "waiting for its bank file";
    for (const auto &[n, f] : {std::pair{"2", 123.0}, std::pair{"3", 124.0}}) {
        EXPECT_EQ(deRecibo(n, f, "ACUCARTERARNUMREMESAS").toString(), "11") << n;
        EXPECT_EQ(deRecibo(n, f, "ACUCARTERABANCO").toString(), "0049") << n;
    }

    // One entry per receipt, consecutive: the bank's discount-risk account
    // debited, the customer's credited, with the pending amount.
    EXPECT_EQ(ultimoAsiento(), 43);
    EXPECT_EQ(data::Rslineaapunte->recordCount(), 4);
    // The amounts here are in euros. In each row one of debe and haber is zero, so their sum is
    // the amount of the line.
    const struct {
        const char *asiento, *linea, *cuenta, *documento, *concepto;
        double debe, haber;
    } lineas[] = {
        {"0000042", "00001", "5208000001", "0000000123", "Remesa al Descuento Nº 11 Fra. Nº 123/Rbo. 2", 100, 0},
        {"0000042", "00002", "4300000001", "0000000123", "Remesa al Descuento Nº 11 Fra. Nº 123/Rbo. 2", 0, 100},
        {"0000043", "00001", "5208000001", "0000000124", "Remesa al Descuento Nº 11 Fra. Nº 124/Rbo. 3", 250, 0},
        {"0000043", "00002", "4300000002", "0000000124", "Remesa al Descuento Nº 11 Fra. Nº 124/Rbo. 3", 0, 250},
    };
    const QString fecha = dia(5, 14).toString("dd/MM/yyyy");
    for (const auto &l : lineas) {
        const QString a = QString::fromLatin1(l.asiento), n = QString::fromLatin1(l.linea);
        EXPECT_EQ(apunte(a, n, "CuentaAsiento").toString(), QString::fromLatin1(l.cuenta)) << l.asiento << l.linea;
        EXPECT_EQ(apunte(a, n, "DocumentoAsiento").toString(), QString::fromLatin1(l.documento));
        // The concept contains "º", which takes two bytes in UTF-8; read as Latin-1 it would
        // become two characters and never match.
        EXPECT_EQ(apunte(a, n, "ConceptoAsiento").toString(), QString::fromUtf8(l.concepto));
        EXPECT_EQ(apunte(a, n, "FechaAsiento").toString(), fecha);
        EXPECT_EQ(apunte(a, n, "Canal").toString(), "00");
        // Moneda keeps the euro amount while the debit and credit columns hold pesetas at 166.386
        // per euro: the line of 100 is stored as 16,638.60 and the one of 250 as 41,596.50.
        EXPECT_DOUBLE_EQ(apunte(a, n, "Moneda").toDouble(), l.debe + l.haber);
        EXPECT_NEAR(apunte(a, n, "DebeAsiento").toDouble(), l.debe * 166.386, 1e-6);
        EXPECT_NEAR(apunte(a, n, "HaberAsiento").toDouble(), l.haber * 166.386, 1e-6);
    }
    EXPECT_TRUE(exportadas().isEmpty()) << "a new remittance queues nothing for the outside accounting";

    // The next remittance of the bank takes the next number.
    recibo("4", 125, "C1", "Ferretería Núñez", 10, dia(8, 1));
    // This one is for collection, and still gets 12 after the discount remittance 11: both kinds
    // share one sequence per bank.
    PeticionRemesa p = peticion(false);
    p.recibos = {{"4", 125}};
    EXPECT_EQ(GeneraRemesa(p).numero, "12");
}

TEST_F(GeneracionRemesaTest, AlCobroUsaLaCuentaDeRiesgoDeCobroYNoMiraElRiesgo)
{
    // With a limit of 1, the 950 owed would be refused for discount, so success here shows that
    // the limit does not apply to collection.
    riesgo(1);
    const ResultadoRemesa r = GeneraRemesa(peticion(false));
    ASSERT_EQ(r.estado, ResultadoRemesa::Estado::Generada);
    EXPECT_EQ(deRemesa("11", "0049", "REMESATIPOCOBRO").toString(), "1");
    // Collection debits 4310000001, where the discount remittance debits 5208000001.
    EXPECT_EQ(apunte("0000042", "00001", "CuentaAsiento").toString(), "4310000001");
    EXPECT_EQ(apunte("0000042", "00001", "ConceptoAsiento").toString(),
              QString::fromUtf8("Remesa al Cobro Nº 11 Fra. Nº 123/Rbo. 2"));
}

// The risk granted against what is owed plus this remittance (600 + 350).
struct CasoRiesgo {
    const char *caso;
    // Zero means no limit, not that nothing may be lent.
    double riesgo;
    bool generada;
};

// Deriving from the fixture runs its SetUp again for each case, so the 600 owed is the same
// whatever limit is tried.
class RiesgoRemesa : public GeneracionRemesaTest, public ::testing::WithParamInterface<CasoRiesgo> {};

TEST_P(RiesgoRemesa, SeRespetaElRiesgoConcedido)
{
    riesgo(GetParam().riesgo);
    const ResultadoRemesa r = GeneraRemesa(peticion());
    if (GetParam().generada) {
        EXPECT_EQ(r.estado, ResultadoRemesa::Estado::Generada);
        EXPECT_EQ(deRemesa("11", "0049", "REMESAIMPORTE").toDouble(), 350);
        EXPECT_TRUE(guion.Peticiones().isEmpty());
        // The checks below hold only for a refusal.
        return;
    }
    EXPECT_EQ(r.estado, ResultadoRemesa::Estado::RiesgoSuperado);
    // This has to stop the test on failure, because the lines below read the last dialog.
    ASSERT_EQ(guion.Peticiones().size(), 1);
    EXPECT_EQ(guion.Ultima().texto, TextoRiesgoSuperado);
    EXPECT_EQ(guion.Ultima().titulo, "Remesas Bancarias");
    EXPECT_EQ(guion.Ultima().icono, ui::vbInformation);
    nadaEscrito();
}

// The limit itself is allowed: 600 + 350 = 950 passes at 950 and fails at 949.99. The names
// returned by the lambda become part of the test names, so they must be unique and made of letters
// and digits.
INSTANTIATE_TEST_SUITE_P(Casos, RiesgoRemesa,
                         ::testing::Values(CasoRiesgo{"Justo", 950, true}, CasoRiesgo{"UnCentimoMenos", 949.99, false},
                                           CasoRiesgo{"SinLimite", 0, true}, CasoRiesgo{"Escaso", 100, false},
                                           CasoRiesgo{"Holgado", 1e9, true}),
                         [](const ::testing::TestParamInfo<CasoRiesgo> &i) { return std::string(i.param.caso); });

// A failure on the way: the messages begin with these texts, in order.
struct CasoFallo {
    const char *caso;
    // A plain function pointer accepts only lambdas that capture nothing, so each case works
    // through the shared tables and the fixture's static methods.
    void (*prepara)();
    std::vector<const char *> mensajes;
};

// GoogleTest finds this by argument type, so it must stay in the same namespace as CasoFallo.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const CasoFallo &c, std::ostream *os)
{
    *os << c.caso;
}

class FalloRemesa : public GeneracionRemesaTest, public ::testing::WithParamInterface<CasoFallo> {};

TEST_P(FalloRemesa, NoDejaNadaYSeExplica)
{
    // Runs after SetUp, so it damages a complete company just before the request is made.
    GetParam().prepara();
    const ResultadoRemesa r = GeneraRemesa(peticion());
    EXPECT_EQ(r.estado, ResultadoRemesa::Estado::Fallida);
    const QStringList mensajes = guion.Mensajes();
    // The count is checked first, and stops the test, because the loop indexes both lists
    // together.
    ASSERT_EQ(mensajes.size(), qsizetype(GetParam().mensajes.size())) << mensajes.join('\n').toStdString();
    for (size_t i = 0; i < GetParam().mensajes.size(); ++i)
        EXPECT_TRUE(mensajes[qsizetype(i)].startsWith(QString::fromUtf8(GetParam().mensajes[i]))) << mensajes[qsizetype(i)].toStdString();
    // The rows and the entry number must be back as they were even when the failure comes after an
    // earlier receipt has been dealt with.
    nadaEscrito();
}

// MesBloqueado blocks month 5 because the request is dated 14 May. It fails at receipt 2, the
// first one, while ClienteSinCuenta fails only at the second.
INSTANTIATE_TEST_SUITE_P(
    Casos, FalloRemesa,
    ::testing::Values(
        CasoFallo{"MesBloqueado", [] { GeneracionRemesaTest::bloqueaMes(5); },
                  {"El periodo o apunte que está intentando grabar está bloqueado",
                   "La remesa no se ha generado: el asiento del recibo 2 no se ha podido grabar."}},
        CasoFallo{"ClienteSinCuenta",
                  [] {
                      data::BuscaFila(data::RsClientesTabla, "CliCodigoIndice", {"C2"});
                      data::RsClientesTabla->Delete();
                  },
                  {"La cuenta Cliente no existe en el plan contable (asiento 0000043, línea 00002). Se da de alta en "
                   "Archivo → Maestro de Cuentas.",
                   "La remesa no se ha generado: el asiento del recibo 3 no se ha podido grabar."}},
        CasoFallo{"SinContadorDeAsientos",
                  [] {
                      data::BuscaFila(data::RsContadorTabla, "IdContadorIndice", {"00"});
                      data::RsContadorTabla->Delete();
                  },
                  {"No se puede tomar el número del asiento", "La remesa no se ha generado"}},
        CasoFallo{"BancoDesconocido",
                  [] {
                      data::BuscaFila(data::RsENTIDAD, "ENTIDADINDICE", {"0049"});
                      data::RsENTIDAD->Delete();
                  },
                  {"No existe el banco «0049» (Archivo → Datos financieros → Entidades bancarias): la remesa no se ha "
                   "generado."}},
        CasoFallo{"BancoSinCuentaDeRiesgo",
                  [] {
                      data::BuscaFila(data::RsENTIDAD, "ENTIDADINDICE", {"0049"});
                      data::GrabaFila(data::RsENTIDAD, [] {
                          data::RsENTIDAD->Edit();
                          // Only the discount account is cleared, which is the one needed by the
                          // default request.
                          data::RsENTIDAD->setValue("ENTCTARIESGODTO", QString());
                      });
                  },
                  {"El banco «0049» no tiene cuenta de riesgo de descuento (Archivo → Datos financieros → Entidades "
                   "bancarias): la remesa no se ha generado."}}),
    [](const ::testing::TestParamInfo<CasoFallo> &i) { return std::string(i.param.caso); });

// A return's credit is owed to the customer: the bank is never told to
// collect it, and it stays pending in the portfolio.
TEST_F(GeneracionRemesaTest, UnAbonoNoEntraEnLaRemesa)
{
    // The fifth argument is the pending amount; a negative one is what marks the receipt as a
    // credit.
    recibo("6", 127, "C1", "Ferretería Núñez", -121, dia(8, 1));
    PeticionRemesa p = peticion();
    p.recibos = {{"2", 123}, {"6", 127}};
    const ResultadoRemesa r = GeneraRemesa(p);
    ASSERT_EQ(r.estado, ResultadoRemesa::Estado::Generada);
    EXPECT_TRUE(r.omitidos.isEmpty()) << "it is still pending: not told it is gone";
    EXPECT_EQ(r.abonos, QStringList{"6"});
    ASSERT_FALSE(guion.Peticiones().isEmpty());
    EXPECT_EQ(guion.Peticiones().front().texto,
              QStringLiteral("Los recibos siguientes son abonos al cliente (importe negativo): el banco no los cobra, "
                             "siguen pendientes en la cartera y no se incluyen en la remesa: 6."));
    // The credit is left out, not netted: 100 and not 100 - 121 = -21.
    EXPECT_DOUBLE_EQ(r.importe, 100);
    EXPECT_EQ(deRemesa("11", "0049", "REMESAIMPORTE").toDouble(), 100);
    EXPECT_TRUE(deRecibo("6", 127, "ACUCARTERARNUMREMESAS").isNull());
    EXPECT_DOUBLE_EQ(deRecibo("6", 127, "ACUCARTERAIMPPENDIENTE").toDouble(), -121);

    // Alone, no remittance at all.
    guion.Limpia();
    p.recibos = {{"6", 127}};
    // When the credit is the only receipt requested nothing is left to send, so no number is
    // assigned.
    EXPECT_TRUE(GeneraRemesa(p).numero.isEmpty());
    EXPECT_TRUE(deRecibo("6", 127, "ACUCARTERARNUMREMESAS").isNull());
}

// A receipt kept in the portfolio fully paid is not sent to the bank, and
// is named as paid, not as a credit still pending.
TEST_F(GeneracionRemesaTest, UnReciboPagadoNoEntraEnLaRemesaYSeDiceQueEstaPagado)
{
    // An amount of 80 with 80 paid leaves 0 pending. Zero puts the receipt in pagados, while a
    // negative amount would put it in abonos.
    recibo("7", 128, "C1", "Ferretería Núñez", 0, dia(8, 1),
           {{"ACUCARTERAIMPORTE", 80.0}, {"ACUCARTERAIMPPAGADO", 80.0}});
    PeticionRemesa p = peticion();
    p.recibos = {{"2", 123}, {"7", 128}};
    const ResultadoRemesa r = GeneraRemesa(p);
    ASSERT_EQ(r.estado, ResultadoRemesa::Estado::Generada);
    EXPECT_EQ(r.pagados, QStringList{"7"});
    EXPECT_TRUE(r.abonos.isEmpty());
    ASSERT_FALSE(guion.Peticiones().isEmpty());
    EXPECT_EQ(guion.Peticiones().front().texto,
              QStringLiteral("Los recibos siguientes ya están pagados y no se incluyen en la remesa: 7."));
    EXPECT_DOUBLE_EQ(r.importe, 100);
    EXPECT_TRUE(deRecibo("7", 128, "ACUCARTERARNUMREMESAS").isNull());
}

TEST_F(GeneracionRemesaTest, LosRecibosQueYaNoEstanSeDejanFueraYSeNombran)
{
    // Already in remittance 3 of bank 0081, so it exists but is no longer open.
    recibo("5", 126, "C1", "Ferretería Núñez", 40, dia(8, 1), {{"ACUCARTERARNUMREMESAS", "3"}, {"ACUCARTERABANCO", "0081"}});
    PeticionRemesa p = peticion();
    // Receipt 99 does not exist, though its invoice 123 does: the invoice alone is not enough to
    // match.
    p.recibos = {{"2", 123}, {"99", 123}, {"5", 126}, {"3", 124}};
    const ResultadoRemesa r = GeneraRemesa(p);
    ASSERT_EQ(r.estado, ResultadoRemesa::Estado::Generada);
    // Those left out keep the order of the request, not numeric order.
    EXPECT_EQ(r.omitidos, (QStringList{"99", "5"}));
    EXPECT_EQ(guion.Mensajes(), QStringList{"Los recibos siguientes ya no están pendientes en esta cartera y no se "
                                            "incluyen en la remesa: 99, 5."});
    EXPECT_EQ(deRemesa("11", "0049", "REMESAIMPORTE").toDouble(), 350);
    EXPECT_EQ(deRecibo("5", 126, "ACUCARTERARNUMREMESAS").toString(), "3") << "another remittance keeps it";
    // The receipts left out use up no entry numbers: four requested, two posted, 41 + 2 = 43.
    EXPECT_EQ(ultimoAsiento(), 43);

    // With nothing ticked nothing happens, and nothing is said.
    guion.Limpia();
    p.recibos.clear();
    // An empty request has its own state, distinct from Fallida.
    EXPECT_EQ(GeneraRemesa(p).estado, ResultadoRemesa::Estado::SinRecibos);
    EXPECT_TRUE(guion.Peticiones().isEmpty());
}

} // namespace

// The portfolio lists every year's receipts, and numbers repeat across years:
// last year's receipt 2 of invoice 123 and this year's go in each with its own
// amount, each marked in its own row; one ticked twice goes in once.
TEST_F(GeneracionRemesaTest, CadaReciboVaConSuAnioAunqueOtroAnioTengaElMismoNumero)
{
    const QString esteAnio = sesion().EjercicioActivo.trimmed();
    const QString anterior = QString::number(esteAnio.toInt() - 1);
    recibo("2", 123, "C1", "Ferretería Núñez", 40, dia(3, 1), {{"ACUCARTERAEJERCICIO", anterior}});
    PeticionRemesa p = peticion();
    // Three requests name two distinct receipts, as the year is part of what identifies one.
    p.recibos = {{"2", 123, anterior}, {"2", 123, esteAnio}, {"2", 123, anterior}};
    const ResultadoRemesa r = GeneraRemesa(p);
    ASSERT_EQ(r.estado, ResultadoRemesa::Estado::Generada);
    EXPECT_EQ(r.recibos, 2);
    // 40 from last year plus 100 from this one. Counting the repeated receipt would give 180, and
    // taking this year's amount for both would give 200.
    EXPECT_EQ(r.importe, 140);
    // The rows are read with a query that includes the year, because deRecibo is given only the
    // number and the invoice, which both rows share.
    for (const QString &anio : {anterior, esteAnio})
        EXPECT_EQ(data::BaseRecibosCartera
                      ->Lookup(QStringLiteral("SELECT ACUCARTERARNUMREMESAS FROM ACUCARTERATABLA WHERE "
                                              "ACUCARTERAEJERCICIO = ? AND ACUCARTERAFACTURA = 123 AND "
                                              "ACUCARTERANUMRECIBO = '2'"),
                               dao::Params{anio})
                      .toString(),
                  r.numero)
            << anio.toStdString();
    EXPECT_EQ(data::Rslineaapunte->recordCount(), 4) << "one entry of two lines per receipt";
}
