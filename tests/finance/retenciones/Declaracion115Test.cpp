// The quarterly withholding return without its window: the quarter from the
// journal, the stored return, the record for the form program and the sheet
// for the pre-printed form.
#include "EmpresaRetenciones.h"

#include "finance/retenciones/Declaracion115.h"

using namespace torvex;
using namespace torvex::finance;

namespace {

// A run of n blanks, for spelling out the padding of the fixed-width texts below.
QString b(int n) { return QString(n, u' '); }

// Gives each test a journal whose quarters can be told apart: three rentals of two landlords in
// the first, one in the second, none in the third, and two rentals and a debit in the fourth.
class Declaracion : public test::EmpresaRetenciones
{
protected:
    void SetUp() override
    {
        // The base class goes first, because the entries below are written into the company it
        // sets up.
        EmpresaRetenciones::SetUp();
        // The figures at the end are the rent and the tax withheld from it, 19 % of 1000 being
        // 190. The entry that names no withholding account goes to 4751000000, as the sums tested
        // below show.
        alquiler("0000001", "15/01/2026", "4100000001", 1000, 190);
        alquiler("0000002", "15/02/2026", "4000000002", 500, 95);
        // Dated on the last day of the first quarter, with the next entry on the first day of the
        // second, so a limit that is one day off changes both sums.
        alquiler("0000003", "31/03/2026", "4100000001", 1000, 190);
        alquiler("0000004", "01/04/2026", "4100000003", 2000, 380);
        // Another account under the same leading digits, and a refund.
        alquiler("0000005", "10/10/2026", "4000000004", 500, 100, "4751000001");
        alquiler("0000006", "11/10/2026", "4100000005", 250, 50);
        linea("0000007", "30/12/2026", "4751000000", 20, 0);
    }

    // The first quarter as the company and the journal give it.
    Declaracion115 primerTrimestre()
    {
        Declaracion115 d;
        d.Periodo = QStringLiteral("1T");
        // The rate and the account have to be read before the journal is: LeerApuntes selects by
        // the account and works the rent out from the rate.
        d.LeeTipoYCuenta();
        d.LeeEmpresa();
        QString error;
        EXPECT_TRUE(d.LeerApuntes(&error)) << qPrintable(error);
        return d;
    }
};

TEST_F(Declaracion, ElTrimestreSaleDelDiario)
{
    const struct {
        const char *cuenta, *periodo;
        double saldo;
        int arrendadores;
    } sumas[] = {
        {"4751000000", "1T", -475, 2}, // the last day of the quarter is in it
        {"4751000000", "2T", -380, 1},
        {"4751000000", "3T", 0, 0},
        {"4751000000", "4T", -30, 1},  // a debit takes from the credit
        {"4751", "4T", -130, 2},       // every account under the leading digits counts
        {"475100000", "4T", -130, 2},
    };
    const struct {
        const char *periodo;
        QDate desde, hasta;
    } trimestres[] = {{"1T", {2026, 1, 1}, {2026, 3, 31}}, {"2T", {2026, 4, 1}, {2026, 6, 30}},
                      {"3T", {2026, 7, 1}, {2026, 9, 30}}, {"4T", {2026, 10, 1}, {2026, 12, 31}}};
    for (const auto &s : sumas) {
        SCOPED_TRACE(std::string(s.cuenta) + " " + s.periodo);
        for (const auto &t : trimestres) {
            // Each sum names its quarter by text, and the inner loop is there to find the matching
            // dates.
            if (QString::fromLatin1(t.periodo) != QString::fromLatin1(s.periodo))
                continue;
            const SumasRetencion r = SumaRetenciones(*data::BaseApuntes, QString::fromLatin1(s.cuenta), t.desde, t.hasta);
            // The journal's sum is in another unit and is divided by 166.386 to reach the figures
            // of the table. The division is why the comparison allows a small difference.
            EXPECT_NEAR(r.saldo / 166.386, s.saldo, 1e-6);
            EXPECT_EQ(r.arrendadores, s.arrendadores);
        }
    }

    // The figures: the rent from the withholding at the rate of code "19",
    // to its cents (30,00 at 19 % is 157,8947...).
    const struct {
        const char *periodo, *arrendadores, *renta, *retencion, *total;
    } cajas[] = {{"1T", "2", "2500", "475,00", "475,00"},
                 {"2T", "1", "2000", "380,00", "380,00"},
                 {"3T", "0", "0", "0,00", "0,00"},
                 {"4T", "1", "157,89", "30,00", "30,00"}};
    // The same quarters through the return itself: the sign is turned round, and the rent is the
    // tax divided by 0.19, so 475 gives 2500 and 380 gives 2000. With nothing to deduct, the total
    // and the payment equal the withholding.
    for (const auto &c : cajas) {
        SCOPED_TRACE(c.periodo);
        Declaracion115 d;
        d.Periodo = QString::fromLatin1(c.periodo);
        d.LeeTipoYCuenta();
        EXPECT_EQ(d.TipoRetencion, 19.0);
        EXPECT_EQ(d.CuentaRetencion, "4751000000");
        QString error;
        ASSERT_TRUE(d.LeerApuntes(&error)) << qPrintable(error);
        EXPECT_EQ(d.registro.arrendadores.Texto(), c.arrendadores);
        EXPECT_EQ(d.registro.arrendamientos.Texto(), c.renta);
        EXPECT_EQ(d.registro.retenciones.Texto(), c.retencion);
        EXPECT_EQ(d.registro.aDeducir.Texto(), "0,00");
        EXPECT_EQ(d.registro.total.Texto(), c.total);
        EXPECT_EQ(d.registro.ingreso.Texto(), c.total);
    }
}

// An account selects by its leading digits, and an empty text leads every account. Without this
// refusal a company with no account set would have its whole journal summed.
TEST_F(Declaracion, SinCuentaDeRetencionesSeDiceYNoSeSumaElDiario)
{
    ASSERT_TRUE(data::BuscaFila(data::Rscuentasp, QStringLiteral("CTANUMP"), {QStringLiteral("00001")}));
    data::Rscuentasp->Edit();
    // An empty variant stores a null in the company's field for the account.
    data::Rscuentasp->setValue("CASILLAIRPF91", QVariant());
    data::Rscuentasp->Update();
    Declaracion115 d;
    d.Periodo = QStringLiteral("1T");
    d.LeeTipoYCuenta();
    QString error;
    EXPECT_FALSE(d.LeerApuntes(&error));
    EXPECT_TRUE(error.contains(QStringLiteral("no tiene cuenta contable de retenciones"))) << qPrintable(error);
    // After the refusal the boxes still hold their starting zeros, not a partial sum.
    EXPECT_EQ(d.registro.arrendadores.Texto(), "0");
    EXPECT_EQ(d.registro.arrendamientos.Texto(), "0");
    EXPECT_EQ(d.registro.total.Texto(), "0,00");
}

// Follows one quarter through its life: added, updated, read by another object and deleted.
TEST_F(Declaracion, SeGuardaSeLeeYSeBorra)
{
    Declaracion115 d = primerTrimestre();
    // Three decimals on purpose: the record has to hold 1234.57, rounded to cents.
    d.registro.arrendamientos = Cifra(QStringLiteral("1.234,567"));
    // This text is no number and the store still succeeds, because payments in kind are neither
    // checked nor written. That is also why the 12.5 put in by hand below survives the second
    // store.
    d.registro.especie = Cifra(QStringLiteral("x"));
    QString error;
    ASSERT_TRUE(d.Guarda115(&error)) << qPrintable(error);
    // Payments in kind that another program stored stay.
    ASSERT_TRUE(d.Guardada());
    data::RsMODEL115->Edit();
    data::RsMODEL115->setValue("VRE115", 12.5);
    data::RsMODEL115->Update();
    d.Observa(); // as a window that starts on the quarter again
    d.registro.retenciones = Cifra(QString());
    ASSERT_TRUE(d.Guarda115(&error)) << qPrintable(error);
    EXPECT_EQ(d.registro.retenciones.Texto(), "0,00") << "an empty amount is stored as zero and shown so";
    EXPECT_EQ(data::RsMODEL115->recordCount(), 1) << "the quarter's record is updated, not added";

    // Finds the record again before the fields are read through the shared recordset.
    ASSERT_TRUE(d.Guardada());
    dao::Recordset &rs = *data::RsMODEL115.get();
    EXPECT_EQ(rs.value("EMPRES115").toString(), "00001");
    EXPECT_EQ(rs.value("PERIO115").toString(), "1T");
    EXPECT_EQ(rs.value("RAZ115").toString(), "Alquileres Logroño, S.L.");
    EXPECT_EQ(rs.value("CPO115").toString(), "La Rioja");
    EXPECT_EQ(rs.value("COD115").toString(), "26001");
    EXPECT_EQ(rs.value("ARR115").toDouble(), 2.0);
    EXPECT_EQ(rs.value("IAR115").toDouble(), 1234.57);
    EXPECT_EQ(rs.value("RET115").toDouble(), 0.0);
    EXPECT_EQ(rs.value("ARE115").toDouble(), 0.0);
    // Still 475 although the withholding was stored as zero: storing takes the boxes as they stand
    // and does not work the total out again.
    EXPECT_EQ(rs.value("TOT115").toDouble(), 475.0);
    EXPECT_EQ(rs.value("VRE115").toDouble(), 12.5);

    // A new object, so what it shows can come only from the record.
    Declaracion115 leida;
    leida.Periodo = QStringLiteral("1T");
    ASSERT_TRUE(leida.LeeM115());
    EXPECT_EQ(leida.registro.arrendadores.Texto(), "2");
    EXPECT_EQ(leida.registro.arrendamientos.Texto(), "1.234,57");
    EXPECT_EQ(leida.registro.total.Texto(), "475,00");
    // The record gives one total, and reading it fills both the total and the payment.
    EXPECT_EQ(leida.registro.ingreso.Texto(), "475,00");
    EXPECT_EQ(leida.registro.aDeducir.Texto(), "") << "the deduction is not stored";
    leida.Periodo = QStringLiteral("2T");
    EXPECT_FALSE(leida.LeeM115());

    // The object is still on the second quarter here, which has no record.
    ASSERT_TRUE(leida.Borra115(&error)) << "deleting a quarter never stored does nothing";
    leida.Periodo = QStringLiteral("1T");
    ASSERT_TRUE(leida.Borra115(&error));
    EXPECT_FALSE(leida.Guardada());
}

// Observa notes how the quarter stands in the store, and Guarda115 refuses if that has changed
// since. Two objects play the two workstations.
TEST_F(Declaracion, NoSePisaLoQueOtroPuestoGraboEntretanto)
{
    Declaracion115 d = primerTrimestre();
    // At this point d has seen that the quarter has no record.
    d.Observa();
    // Another workstation stores the quarter meanwhile.
    Declaracion115 otro = primerTrimestre();
    otro.registro.retenciones = Cifra(QStringLiteral("1,00"));
    otro.Observa();
    QString error;
    ASSERT_TRUE(otro.Guarda115(&error)) << qPrintable(error);
    // The record that appeared meanwhile counts as a change, so d must not write over it.
    EXPECT_FALSE(d.Guarda115(&error));
    EXPECT_TRUE(error.contains(QStringLiteral("Otro puesto ha grabado o borrado la declaración del periodo 1T")))
        << qPrintable(error);
    ASSERT_TRUE(otro.Guardada());
    EXPECT_EQ(data::RsMODEL115->value("RET115").toDouble(), 1.0) << "the other's return stays";
    // And changes it again, or deletes it.
    d.Observa();
    // By now d has seen the other's record, and its disappearance is a change as well. Without the
    // check d would bring a deleted return back.
    ASSERT_TRUE(otro.Borra115(&error));
    EXPECT_FALSE(d.Guarda115(&error));
    // Once it has seen the quarter as it stands, it stores.
    d.Observa();
    EXPECT_TRUE(d.Guarda115(&error)) << qPrintable(error);
    // A successful store also renews what the object has seen, so it can store again without
    // calling Observa in between.
    EXPECT_TRUE(d.Guarda115(&error)) << "its own store is what it last saw";
}

TEST_F(Declaracion, LoQueNoCabeNoSeGuarda)
{
    using Fija = void (*)(Registro115 &, const QString &);
    // Each case carries a function that sets its field, since some fields are plain text and
    // others a Cifra made from text. Lambdas that capture nothing convert to the plain function
    // pointer the table holds.
    const struct {
        const char *campo;
        Fija fija;
        const char *texto, *motivo;
    } casos[] = {
        {"razonSocial", [](Registro115 &r, const QString &t) { r.razonSocial = t; },
         "Una razón social que pasa de los treinta y cinco", "Apellidos o Razón Social no cabe"},
        {"codigoPostal", [](Registro115 &r, const QString &t) { r.codigoPostal = t; }, "260010", "Cód. Postal no cabe"},
        {"arrendamientos", [](Registro115 &r, const QString &t) { r.arrendamientos = Cifra(t); }, "doce",
         "no es un número"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.campo);
        // A valid quarter for each case, so that the one field changed below is the sole reason to
        // refuse.
        Declaracion115 d = primerTrimestre();
        c.fija(d.registro, QString::fromUtf8(c.texto));
        QString error;
        EXPECT_FALSE(d.Guarda115(&error));
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.motivo))) << qPrintable(error);
        // The fields are checked before anything is written, so a refused return leaves no record
        // behind.
        EXPECT_FALSE(d.Guardada());
    }
}

TEST_F(Declaracion, ElRegistroDelProgramaDeLaAgencia)
{
    Declaracion115 d = primerTrimestre();
    // Blanks around a text and small letters are allowed in the boxes; the record trims them and
    // writes capitals, so this becomes "PEDRO" filled out to 15 places.
    d.registro.nombre = QStringLiteral(" Pedro ");
    d.registro.numero = QStringLiteral("12b");
    d.registro.escalera = QStringLiteral("1");
    d.registro.puerta = QStringLiteral("iz");
    d.registro.numeroComplementaria = QStringLiteral("999"); // not complementary: not written
    QString error;
    std::optional<QString> r = d.Linea115(QStringLiteral("2026"), &error);
    ASSERT_TRUE(r) << qPrintable(error);
    // The record is fixed-width: texts are padded with blanks on the right, and amounts are cents
    // in 13 digits with leading zeros, 2500,00 being 0000000250000. The 13 blanks after the total
    // are the place of the complementary number. The date is the 20th of the month after the
    // quarter.
    const QString esperado = QStringLiteral("11501  26600B26123456    ALQUILERES LOGROÑO, S.L.      PEDRO          ")
                             + QStringLiteral("CLPORTALES         12B 1   IZ941234567LOGROÑO             ")
                             + QStringLiteral("LA RIOJA       2600120261T000002")
                             + QStringLiteral("0000000250000") + QStringLiteral("0000000047500")
                             + QStringLiteral("0000000000000") + QStringLiteral("0000000047500") + b(16) + b(13)
                             + b(100) + QStringLiteral("000000000") + b(350) + QStringLiteral("X 0000000047500")
                             + b(20) + QStringLiteral("20ABRIL     2026");
    EXPECT_EQ(r->size(), 751);
    EXPECT_EQ(*r, esperado);
    EXPECT_EQ(d.registro.aDeducir.Texto(), "0,00") << "the amount boxes are left as the export wrote them";

    // Fourth quarter, complementary, the deduction above the withholding,
    // paid by debit of the chosen bank's account.
    d.Periodo = QStringLiteral("4T");
    d.Complementaria = true;
    d.registro.numeroComplementaria = QStringLiteral("1150000012345");
    // A missing first name must still take up its 15 places, or whatever follows would shift.
    d.registro.nombre = QString();
    d.registro.arrendamientos = Cifra(QStringLiteral("1000"));
    d.registro.retenciones = Cifra(QStringLiteral("190"));
    d.registro.aDeducir = Cifra(QStringLiteral("250"));
    // Set by hand to 190 - 250 = -60. In the record a negative total begins with N, leaving 12
    // digits for the cents, while the payment further on carries the same amount without a sign.
    d.registro.total = Cifra(QStringLiteral("-60"));
    d.Cuenta = true;
    d.EntidadBancaria = QStringLiteral("0001");
    // Looks up the account of the bank whose code was set just above, so it has to come after that
    // and before the record is made.
    d.LeeBanco();
    r = d.Linea115(QStringLiteral("2026"), &error);
    ASSERT_TRUE(r) << qPrintable(error);
    // Differs from the first record in the blank name, the quarter and the amounts, the
    // complementary number in its place, the X one position further right for payment by account,
    // the account itself, and a date that falls in January of the next year.
    const QString cuarto = QStringLiteral("11501  26600B26123456    ALQUILERES LOGROÑO, S.L.      ") + b(15)
                           + QStringLiteral("CLPORTALES         12B 1   IZ941234567LOGROÑO             ")
                           + QStringLiteral("LA RIOJA       2600120264T000002")
                           + QStringLiteral("0000000100000") + QStringLiteral("0000000019000")
                           + QStringLiteral("0000000025000") + QStringLiteral("N000000006000") + b(16)
                           + QStringLiteral("1150000012345") + b(100) + QStringLiteral("000000000") + b(350)
                           + QStringLiteral(" X0000000006000") + QStringLiteral("20370070450200051332")
                           + QStringLiteral("20ENERO     2027");
    EXPECT_EQ(*r, cuarto);

    // A figure that does not fit refuses the record, naming it.
    d.registro.arrendamientos = Cifra(QStringLiteral("123.456.789.012,00"));
    // In cents the figure is 12345678901200, 14 digits for 13 places.
    EXPECT_FALSE(d.Linea115(QStringLiteral("2026"), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("arrendamientos"))) << qPrintable(error);
}

// A text longer than its place in the agency's file refuses the record,
// naming the field, instead of reaching the agency cut.
TEST_F(Declaracion, UnTextoQueNoCabeEnElFicheroLoRechaza)
{
    // The file's limits can be tighter than the boxes': this company name is refused for its 35
    // characters where 30 fit. Letters such as ñ count as one character. A pointer to the member
    // lets the table say which field to fill.
    const struct {
        QString Registro115::*campo;
        const char *texto, *motivo;
    } casos[] = {
        {&Registro115::razonSocial, "Alquileres y Arrendamientos Logroño",
         "«Apellidos o Razón Social» tiene 35 caracteres y el fichero de la Agencia Tributaria admite 30"},
        {&Registro115::viaPublica, "Avenida de la Paz 12", "«Vía Pública» tiene 20 caracteres"},
        {&Registro115::provincia, "Santa Cruz de Tenerife", "«Provincia» tiene 22 caracteres"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.texto);
        Declaracion115 d = primerTrimestre();
        // The member access binds first, so this reads as the field that c.campo points to inside
        // d.registro.
        d.registro.*c.campo = QString::fromUtf8(c.texto);
        QString error;
        EXPECT_FALSE(d.Linea115(QStringLiteral("2026"), &error));
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.motivo))) << qPrintable(error);
    }
}

// A figure keeps the text it was given and reads its number once; the
// amount format leaves a text that is no number as it was typed.
TEST_F(Declaracion, UnaCifraGuardaSuTextoYElNumeroQueDice)
{
    // No value means that the text is not a number, which is different from 0, the value of a
    // blank text. Blanks around a number are ignored, and a second decimal comma makes the text no
    // number.
    const struct {
        const char *texto;
        std::optional<double> valor;
        const char *enFormato;
    } casos[] = {
        {"", 0.0, ""},                // blank is 0 and stays blank
        {"  ", 0.0, "  "},
        {"1.234,5", 1234.5, "1.234,50"},
        {" -7 ", -7.0, "-7,00"},
        {"doce", std::nullopt, "doce"},
        {"1,2,3", std::nullopt, "1,2,3"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.texto);
        const Cifra cifra{QString::fromUtf8(c.texto)};
        EXPECT_EQ(cifra.Texto(), QString::fromUtf8(c.texto));
        EXPECT_EQ(cifra.Valor(), c.valor);
        EXPECT_EQ(cifra.EnFormato().Texto(), QString::fromUtf8(c.enFormato));
        // Formatting may change the text but not the number read from it, whether it is a value or
        // none.
        EXPECT_EQ(cifra.EnFormato().Valor(), c.valor);
    }
    EXPECT_EQ(Cifra().Valor(), 0.0);
    // The double nearest to 1.005 lies slightly below it, so plain rounding would give 1,00.
    // Amounts have to round as the decimal figure reads.
    EXPECT_EQ(Cifra::EnImporte(1.005).Texto(), "1,01");
    EXPECT_EQ(Cifra::EnImporte(1.005).Valor(), 1.01) << "what is shown is what is read";
    // The plain form has no thousands separator and no cents for a whole number, as the rent box
    // shows it.
    EXPECT_EQ(Cifra::Plana(2500).Texto(), "2500");
}

// A withholding typed as no number: the total is not worked out from it,
// the export quotes it as typed, and the store names it.
TEST_F(Declaracion, UnaRetencionQueNoEsNumeroSeCitaComoSeEscribio)
{
    Declaracion115 d = primerTrimestre();
    // A blank rent counts as zero, so the withholding is the only figure left to complain about.
    d.registro.arrendamientos = Cifra();
    d.registro.retenciones = Cifra(QStringLiteral("mucho"));
    d.CalculaTotales();
    EXPECT_EQ(d.registro.retenciones.Texto(), "mucho");
    // Working out a total from "mucho" as if it were zero would show a wrong 0,00. The 475,00
    // stays from when the journal was read.
    EXPECT_EQ(d.registro.total.Texto(), "475,00") << "the last total stays";
    QString error;
    EXPECT_FALSE(d.Linea115(QStringLiteral("2026"), &error));
    EXPECT_EQ(error, "el importe de las retenciones («mucho») no es un importe.");
    // The refused export must leave the boxes as they were, so that the user still sees what was
    // typed.
    EXPECT_EQ(d.registro.retenciones.Texto(), "mucho");
    EXPECT_EQ(d.registro.aDeducir.Texto(), "0,00");
    EXPECT_FALSE(d.Guarda115(&error));
    // Storing has a message of its own, different from the export's, and also quotes the text.
    EXPECT_EQ(error, "El importe «mucho» no es un número. La declaración no se ha grabado.");
    EXPECT_FALSE(d.Guardada());
}

TEST_F(Declaracion, LaHojaDelImpresoPreimpreso)
{
    Declaracion115 d = primerTrimestre();
    QString error;
    // The sheet is refused until the quarter has a stored record, so Guarda115 has to come first.
    EXPECT_FALSE(d.Hoja115(QStringLiteral("2026"), &error)) << "nothing stored, nothing printed";
    ASSERT_TRUE(d.Guarda115(&error)) << qPrintable(error);
    const std::optional<QByteArray> hoja = d.Hoja115(QStringLiteral("2026"), &error);
    ASSERT_TRUE(hoja) << qPrintable(error);
    QStringList l;
    // The sheet has 72 lines, counted from 0. Those not filled in below stay empty but still go
    // out as line ends, which keeps the rest at its height on the pre-printed form.
    l.resize(72);
    l[3] = b(15) + QStringLiteral("La Rioja") + b(18);
    l[5] = b(15) + QStringLiteral("Logroño") + b(12) + b(1) + QStringLiteral("26600");
    // The form has a box for each character, so the year's last two digits and the quarter are
    // printed with a blank between them.
    l[10] = b(59) + QStringLiteral("2 6") + b(9) + QStringLiteral("1 T");
    l[19] = b(8) + QStringLiteral("B26123456") + b(12) + QStringLiteral("Alquileres Logroño, S.L.") + b(11);
    l[21] = b(8) + QStringLiteral("CL") + b(6) + QStringLiteral("Portales") + b(24) + b(18) + QStringLiteral("941234567 ");
    l[23] = b(8) + QStringLiteral("La Rioja") + b(12) + b(13) + QStringLiteral("Logroño") + b(13) + b(9)
            + QStringLiteral("26001");
    l[28] = b(52) + QStringLiteral("2");
    // The amounts that are zero leave blanks of the same width and print no 0.
    l[30] = b(49) + QStringLiteral("2500");
    l[32] = b(70) + QStringLiteral("475");
    l[36] = b(53);
    l[38] = b(53);
    l[40] = b(73);
    l[44] = b(70) + QStringLiteral("475");
    l[51] = b(12) + QStringLiteral(" 20 de  Abril de 2026");
    l[57] = b(55) + QStringLiteral(" 475 ");
    QByteArray esperada;
    // Builds the expected bytes line by line: one byte a character, ñ changed from Latin-1's F1 to
    // A4, and a carriage return and line feed after each line, the last included.
    for (const QString &s : l)
        esperada += s.toLatin1().replace('\xF1', '\xA4') + "\r\n";
    EXPECT_EQ(*hoja, esperada);
    EXPECT_TRUE(hoja->contains("Logro\xA4o")) << "ñ goes out as code page 850's byte 164";

    // A negative total, the fourth quarter's date, and amounts beyond 32 bits
    // print the same under either decimal separator.
    d.Periodo = QStringLiteral("4T");
    d.registro.arrendamientos = Cifra(QStringLiteral("3.000.000.000,75"));
    d.registro.total = Cifra(QStringLiteral("-60,70"));
    ASSERT_TRUE(d.Guarda115(&error)) << qPrintable(error);
    const std::optional<QByteArray> coma = d.Hoja115(QStringLiteral("2026"), &error);
    sesion().DecimalDelSistema = QStringLiteral(".");
    sesion().MilesDelSistema = QStringLiteral(",");
    const std::optional<QByteArray> punto = d.Hoja115(QStringLiteral("2026"), &error);
    ASSERT_TRUE(coma && punto);
    EXPECT_EQ(*coma, *punto);
    // Splitting at the line feed leaves the carriage return on each piece, hence the \r in the
    // texts below.
    const QList<QByteArray> lineas = coma->split('\n');
    // The rent ends in column 53 as 2500 did above: 37 blanks and a field of 16, aligned right.
    // The value is beyond the 2147483647 of a signed 32-bit integer.
    EXPECT_EQ(lineas[30], b(37).toLatin1() + "      3000000000\r");
    // Cents are cut and not rounded: -60,70 prints as -60, not -61.
    EXPECT_EQ(lineas[44], b(70).toLatin1() + "-60\r");
    EXPECT_EQ(lineas[51], b(12).toLatin1() + " 20 de  Enero de 2027\r");
    EXPECT_EQ(lineas[57], b(55).toLatin1() + "-60 \r");
}

// Whole euros are cut toward zero, so -5.70 gives "-5", and an amount below one euro, such as
// 0.99, prints nothing at all.
TEST(ImporteImpreso, SinCentimosYMasAllaDe32Bits)
{
    const struct {
        double v;
        const char *texto;
    } casos[] = {{1234.56, "1234"}, {-5.70, "-5"}, {0.99, ""}, {0, ""}, {3000000000.5, "3000000000"},
                 {-12345678901.0, "-12345678901"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.v);
        EXPECT_EQ(EnteroImpreso(c.v), QString::fromLatin1(c.texto));
    }
    // The number is aligned right in the width given. The "?" stands in for a missing result, so
    // that a refusal shows up as a failed comparison.
    EXPECT_EQ(ImporteEnColumnas(1234.56, 6).value_or("?"), "  1234");
    EXPECT_EQ(ImporteEnColumnas(0, 3).value_or("?"), "   ");
    // Six digits in five columns give no result, which leaves it to the caller to refuse the
    // sheet.
    EXPECT_FALSE(ImporteEnColumnas(123456, 5)) << "a figure that does not fit is not cut";
}

} // namespace
