/*
 * Tests the posting of journal lines, alone through GrabaApunte or as a whole entry through
 * AsientoContable. A line is checked for its account, date, amounts and locks before it is kept,
 * and a refusal returns a reason and shows a message. In an entry, Graba writes each line inside
 * one unit and only Confirma makes them stay, so one refused line keeps all of them out. The last
 * tests cover the choice of the next entry number and the shared record that posting and export
 * both read.
 */
#include "Contabilidad.h"

#include "data/contabilidad/AsientoContable.h"
#include "data/contabilidad/CuentasPlan.h"
#include "data/contabilidad/LineasExportacion.h"
#include "data/empresa/Contadores.h"

#include <cmath>
#include <limits>

using namespace torvex;
using namespace torvex::data;

namespace {

const QString Bloqueado = QStringLiteral("El periodo o apunte que está intentando grabar está bloqueado");

class GrabaApunteTest : public prueba::ContabilidadTest {
protected:
    void SetUp() override
    {
        // The base SetUp has to run first because it opens the chart that cuenta writes to.
        // Posting refuses accounts the chart lacks, so these three are what the tests can post to.
        ContabilidadTest::SetUp();
        for (const char *c : {"4300000001", "7000000000", "4770000021"})
            cuenta(QString::fromLatin1(c));
    }
};

TEST_F(GrabaApunteTest, ABalancedEntryLandsWholeWithBothCurrencies)
{
    // The entry balances: 121 on the debit side against 100 + 21 on the credit side. The lines are
    // counted only after Confirma.
    AsientoContable asiento;
    EXPECT_TRUE(asiento.Graba(linea("0000012", "00001", "05/03/2026", "4300000001", 121, 0)));
    EXPECT_TRUE(asiento.Graba(linea("0000012", "00002", "05/03/2026", "7000000000", 0, 100)));
    auto iva = linea("0000012", "00003", "05/03/2026", "4770000021", 0, 21);
    iva.Canal = "AB";
    EXPECT_TRUE(asiento.Graba(iva));
    EXPECT_TRUE(asiento.Confirma());
    EXPECT_TRUE(guion.Peticiones().isEmpty());

    ASSERT_EQ(lineasDiario(), 3);
    EXPECT_EQ(guardado("0000012", "00001", "FechaAsiento").toString(), "05/03/2026");
    EXPECT_EQ(guardado("0000012", "00001", "CuentaAsiento").toString(), "4300000001");
    EXPECT_EQ(guardado("0000012", "00001", "DocumentoAsiento").toString(), "0000000123");
    EXPECT_EQ(guardado("0000012", "00001", "ConceptoAsiento").toString(), "Ntra. fac. núm. 0000000123");
    EXPECT_EQ(guardado("0000012", "00001", "CodigoConcepto").toString(), "");
    // The company keeps its books in euros, yet the debit and credit fields hold pesetas: 121 *
    // 166.386 = 20132.706. The euro amount goes to Moneda, whichever side the line is on.
    EXPECT_DOUBLE_EQ(guardado("0000012", "00001", "DebeAsiento").toDouble(), 121 * 166.386);
    EXPECT_DOUBLE_EQ(guardado("0000012", "00001", "Moneda").toDouble(), 121);
    EXPECT_DOUBLE_EQ(guardado("0000012", "00002", "HaberAsiento").toDouble(), 100 * 166.386);
    EXPECT_EQ(guardado("0000012", "00003", "Canal").toString(), "AB");
    // The writer leaves this field alone, so a new line has null there, not an empty text as in
    // CodigoConcepto.
    EXPECT_TRUE(guardado("0000012", "00003", "RegistroAsiento").isNull());
}

TEST_F(GrabaApunteTest, ALockedLineKeepsTheWholeEntryOutAndIsToldOnce)
{
    // Only March is locked. The February line is accepted first, which proves that a later refusal
    // also takes back what the unit has already written.
    bloqueaMes("3");
    AsientoContable asiento;
    // Its first line falls in an open month and is written within the unit.
    EXPECT_TRUE(asiento.Graba(linea("0000013", "00001", "27/02/2026", "4300000001", 121, 0)));
    const ResultadoApunte r = asiento.Graba(linea("0000013", "00002", "02/03/2026", "7000000000", 0, 100));
    EXPECT_EQ(r.motivo, RechazoApunte::PeriodoBloqueado);
    // After one refusal the unit answers AsientoFallido to further lines and shows nothing more,
    // so the user sees one message for the entry and not one per line.
    EXPECT_EQ(asiento.Graba(linea("0000013", "00003", "02/03/2026", "4770000021", 0, 21)).motivo,
              RechazoApunte::AsientoFallido);
    EXPECT_FALSE(asiento.Confirma());
    EXPECT_EQ(lineasDiario(), 0);
    EXPECT_EQ(guion.Mensajes(), QStringList{Bloqueado});
    EXPECT_EQ(guion.Ultima().titulo, "TorVex.- Grabación de Apuntes");
    EXPECT_EQ(guion.Ultima().icono, ui::vbInformation);

    // A unit left without confirming keeps nothing either.
    {
        // No Confirma is called, so the end of this scope has to undo the accepted line.
        AsientoContable otro;
        EXPECT_TRUE(otro.Graba(linea("0000014", "00001", "27/02/2026", "4300000001", 5, 0)));
    }
    EXPECT_EQ(lineasDiario(), 0);
}

TEST_F(GrabaApunteTest, LinesPostedOneByOneAreToldOncePerEntry)
{
    bloqueaMes("3");
    // Each call is a unit of its own, so the silence on the second line cannot come from a failed
    // unit: the entry already told about is remembered between calls. Both lines are still
    // refused.
    EXPECT_FALSE(GrabaApunte(linea("0000020", "00001", "02/03/2026", "4300000001", 1, 0)));
    EXPECT_FALSE(GrabaApunte(linea("0000020", "00002", "02/03/2026", "7000000000", 0, 1)));
    EXPECT_EQ(guion.Mensajes().size(), 1);
    // The lock of a whole entry holds in any month.
    RsBLOQUEOS->AddNew();
    // A lock on one entry carries the entry number in ASIENTO instead of "M" plus a month. MES
    // holds "x", which is no month, and the line is dated in January, which has no lock, so only
    // the number can match.
    RsBLOQUEOS->setValue("EJERCICIO", QStringLiteral("2026"));
    RsBLOQUEOS->setValue("MES", QStringLiteral("x"));
    RsBLOQUEOS->setValue("ASIENTO", QStringLiteral("0000021"));
    RsBLOQUEOS->Update();
    EXPECT_FALSE(GrabaApunte(linea("0000021", "00002", "02/01/2026", "7000000000", 0, 1)));
    EXPECT_EQ(guion.Mensajes(), (QStringList{Bloqueado, Bloqueado})) << "another entry, another message";
    EXPECT_EQ(lineasDiario(), 0);
}

// The lock rows are read once per entry: a lock that lands meanwhile still
// holds for the next entry of the same unit and for the same entry posted
// again later.
TEST_F(GrabaApunteTest, ALockAddedAfterAnEntryHoldsForTheNextEntryAndTheNextUnit)
{
    {
        // The inner scope ends this unit before the next one starts, so its accepted lines are
        // undone and entry 0000030 is posted again as if for the first time.
        AsientoContable asiento;
        EXPECT_TRUE(asiento.Graba(linea("0000030", "00001", "02/03/2026", "4300000001", 5, 0)));
        bloqueaMes("3");
        EXPECT_TRUE(asiento.Graba(linea("0000030", "00002", "02/03/2026", "7000000000", 0, 5)))
            << "the entry was found open at its first line";
        // A new entry number makes the unit read the lock rows again, and now it finds March
        // locked. That refusal also drops the two lines of entry 0000030, so Confirma returns
        // false.
        EXPECT_EQ(asiento.Graba(linea("0000031", "00001", "03/03/2026", "4300000001", 1, 0)).motivo,
                  RechazoApunte::PeriodoBloqueado);
        EXPECT_FALSE(asiento.Confirma());
    }
    AsientoContable otra;
    // The open state found for 0000030 belongs to the unit that read it. If it were kept longer,
    // this line would get past the lock.
    EXPECT_EQ(otra.Graba(linea("0000030", "00001", "02/03/2026", "4300000001", 5, 0)).motivo,
              RechazoApunte::PeriodoBloqueado);
    EXPECT_FALSE(otra.Confirma());
    EXPECT_EQ(lineasDiario(), 0);
}

TEST_F(GrabaApunteTest, RefusedLinesSayWhyAndWriteNothing)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Caso {
        const char *que;
        ApunteEnCurso a;
        RechazoApunte motivo;
        const char *mensaje; // the start of it
    };
    // The concept has 256 characters, more than its field takes. No earlier check stops it, so it
    // is the database that refuses the write, reported as ErrorBase.
    auto largo = linea("0000030", "00001", "05/03/2026", "4300000001", 1, 0);
    largo.Concepto = QString(256, 'x');
    // Each case has an entry number of its own, because a repeated one could keep its message from
    // being shown. The blank account is trimmed before it goes into the text, which leaves two
    // spaces in "La cuenta  no existe". 31/02/2026 has the right form but is no real day.
    const Caso casos[] = {
        {"account not in the chart", linea("0000031", "00001", "05/03/2026", "4300000099", 1, 0),
         RechazoApunte::CuentaInexistente, "La cuenta 4300000099 no existe en el plan contable (asiento 0000031, línea 00001). Se da de alta en "
         "Archivo → Maestro de Cuentas."},
        {"blank account", linea("0000032", "00001", "05/03/2026", " ", 1, 0), RechazoApunte::CuentaInexistente,
         "La cuenta  no existe"},
        {"date", linea("0000033", "00001", "31/02/2026", "4300000001", 1, 0), RechazoApunte::FechaNoValida,
         "La fecha «31/02/2026» del apunte no es válida"},
        {"amount", linea("0000034", "00001", "05/03/2026", "4300000001", nan, 0), RechazoApunte::ImporteNoValido,
         "El importe del apunte no es válido"},
        {"too long for its field", largo, RechazoApunte::ErrorBase, "No se ha podido grabar el apunte (asiento 0000030"},
    };
    for (const Caso &c : casos) {
        // The recorded messages are cleared for each case, so the count of 1 below belongs to this
        // case alone.
        guion.Limpia();
        const ResultadoApunte r = GrabaApunte(c.a);
        EXPECT_EQ(r.motivo, c.motivo) << c.que;
        ASSERT_EQ(guion.Mensajes().size(), 1) << c.que;
        EXPECT_TRUE(guion.Mensajes()[0].startsWith(QString::fromUtf8(c.mensaje))) << guion.Mensajes()[0].toStdString();
        EXPECT_EQ(lineasDiario(), 0) << c.que;
    }

    // With the journal closed the posting has to end in a refusal with its message, not in a call
    // on a recordset that is not there.
    CierraBDApuntes();
    guion.Limpia();
    EXPECT_EQ(GrabaApunte(linea("0000035", "00001", "05/03/2026", "4300000001", 1, 0)).motivo,
              RechazoApunte::DiarioNoAbierto);
    EXPECT_EQ(guion.Mensajes().size(), 1);
}

TEST_F(GrabaApunteTest, AmountsAreKeptInPesetasAndInEuros)
{
    // moneda is the currency of the company and moneda_ the amount in euros expected in the Moneda
    // field.
    struct Caso {
        const char *moneda;
        double debe, haber;
        double debeAsiento, haberAsiento, moneda_;
    };
    // In euros the pesetas are amount * 166.386, so 12.5 gives 2079.825, taken from the amount
    // before rounding: 0.125 is stored as 0.13 euros but still multiplied as 0.125. In "Pesetas"
    // the amount is stored as it is and Moneda gets 1000 / 166.386 = 6.0101..., not rounded.
    const Caso casos[] = {
        {"EUR", 10, 0, 1663.86, 0, 10},
        {"EUR", 0, 12.5, 0, 2079.825, 12.5},
        {"EUR", 0.125, 0, 0.125 * 166.386, 0, 0.13}, // the euros rounded half away from zero
        {"EUR", 3, 4, 3 * 166.386, 4 * 166.386, 7},  // both sides kept, the sum in euros
        {"EUR", -12.5, 0, -12.5 * 166.386, 0, -12.5},
        {"Pesetas", 1000, 0, 1000, 0, 6.010121043837823},
        {"pesetas", 10, 0, 1663.86, 0, 10}, // only the exact text means pesetas
    };
    int n = 0;
    for (const Caso &c : casos) {
        // The currency is read when a line is posted, so changing it between cases is enough and
        // the tables stay open.
        sesionEmpresa().MonedaEmpresa = QString::fromLatin1(c.moneda);
        // The counter is padded to two digits, so the first case gives "0000101". A separate entry
        // for each case keeps one from overwriting another under the same key.
        const QString asiento = QStringLiteral("00001%1").arg(++n, 2, 10, QLatin1Char('0'));
        auto a = linea("", "00001", "05/03/2026", "4300000001", c.debe, c.haber);
        a.Asiento = asiento;
        ASSERT_TRUE(GrabaApunte(a)) << c.moneda << " " << c.debe;
        EXPECT_NEAR(guardado(asiento, "00001", "DebeAsiento").toDouble(), c.debeAsiento, 1e-9) << n;
        EXPECT_NEAR(guardado(asiento, "00001", "HaberAsiento").toDouble(), c.haberAsiento, 1e-9) << n;
        EXPECT_DOUBLE_EQ(guardado(asiento, "00001", "Moneda").toDouble(), c.moneda_) << n;
    }
}

TEST_F(GrabaApunteTest, PostingTheSameLineAgainOverwritesItAndKeepsWhatItDoesNotWrite)
{
    ASSERT_TRUE(GrabaApunte(linea("0000040", "00001", "05/03/2026", "4300000001", 10, 0)));
    Rslineaapunte->setIndex("numeasiento");
    Rslineaapunte->Seek("=", {"0000040", "00001"});
    // These three fields are set by hand because posting does not write them. They would be lost
    // if a second posting deleted the line and added it again instead of editing it.
    Rslineaapunte->Edit();
    Rslineaapunte->setValue("Punteado1", "P");
    Rslineaapunte->setValue("RegistroAsiento", "Regula");
    Rslineaapunte->setValue("Contra", "5720000000");
    Rslineaapunte->Update();

    // The entry and line numbers are the same as before, so this edits the stored row and the
    // count stays at 1. The old debit must go back to 0, or the line would hold both 10 and 20.
    ASSERT_TRUE(GrabaApunte(linea("0000040", "00001", "06/03/2026", "7000000000", 0, 20)));
    EXPECT_EQ(lineasDiario(), 1);
    EXPECT_EQ(guardado("0000040", "00001", "CuentaAsiento").toString(), "7000000000");
    EXPECT_EQ(guardado("0000040", "00001", "FechaAsiento").toString(), "06/03/2026");
    EXPECT_DOUBLE_EQ(guardado("0000040", "00001", "DebeAsiento").toDouble(), 0);
    EXPECT_EQ(guardado("0000040", "00001", "Punteado1").toString(), "P");
    EXPECT_EQ(guardado("0000040", "00001", "RegistroAsiento").toString(), "Regula");
    EXPECT_EQ(guardado("0000040", "00001", "Contra").toString(), "5720000000");
}

// A counter behind the stored entries must not merge a new entry into an
// old one: the new entry is refused whole and the old one stays as it was.
TEST_F(GrabaApunteTest, ANewEntryNeverWritesOverAnEntryTheJournalHolds)
{
    {
        AsientoContable viejo;
        ASSERT_TRUE(viejo.Graba(linea("0000060", "00001", "05/03/2026", "4300000001", 121, 0)));
        ASSERT_TRUE(viejo.Graba(linea("0000060", "00002", "05/03/2026", "7000000000", 0, 121)));
        ASSERT_TRUE(viejo.Confirma());
    }
    {
        // Numero::Nuevo says the number has to be free. Without it a line with a stored key is
        // overwritten, as the test above shows, and here the document and account of the old entry
        // would be lost.
        AsientoContable nuevo(AsientoContable::Numero::Nuevo);
        auto otra = linea("0000060", "00001", "06/03/2026", "7000000000", 0, 50);
        otra.Documento = "0000000999";
        // The number is checked at the first line, before anything is written. The second line
        // then meets a unit that has already failed, so the message appears once.
        EXPECT_EQ(nuevo.Graba(otra).motivo, RechazoApunte::AsientoOcupado);
        EXPECT_EQ(nuevo.Graba(linea("0000060", "00002", "06/03/2026", "4300000001", 50, 0)).motivo,
                  RechazoApunte::AsientoFallido);
        EXPECT_FALSE(nuevo.Confirma());
    }
    EXPECT_EQ(guion.Mensajes(),
              QStringList{"El asiento 0000060 ya existe en el diario: el nuevo asiento no se ha grabado."});
    EXPECT_EQ(guion.Ultima().titulo, "TorVex.- Grabación de Apuntes");
    EXPECT_EQ(lineasDiario(), 2);
    EXPECT_EQ(guardado("0000060", "00001", "CuentaAsiento").toString(), "4300000001");
    EXPECT_EQ(guardado("0000060", "00001", "DocumentoAsiento").toString(), "0000000123");
    EXPECT_DOUBLE_EQ(guardado("0000060", "00002", "HaberAsiento").toDouble(), 121 * 166.386);

    // A free number is written as any entry is.
    AsientoContable libre(AsientoContable::Numero::Nuevo);
    EXPECT_TRUE(libre.Graba(linea("0000061", "00001", "06/03/2026", "4300000001", 50, 0)));
    EXPECT_TRUE(libre.Graba(linea("0000061", "00002", "06/03/2026", "7000000000", 0, 50)));
    EXPECT_TRUE(libre.Confirma());
    EXPECT_EQ(lineasDiario(), 4);
}

// The next entry number is never one the journal holds: a counter behind
// the stored entries moves past the highest of them.
TEST_F(GrabaApunteTest, TheNextEntryNumberSkipsNumbersInUseAndRaisesTheCounter)
{
    // The fixture does not open the counters, so this test creates and opens them itself.
    CreaBDContadores();
    AbreBDContadores();
    // The number after the counter is used if it is free: counter 1 gives 2 although 7 is stored.
    // If it is taken, the result is the highest stored number plus one: counter 0 with 1, 2 and 7
    // gives 8, not the gap at 3.
    const struct {
        std::vector<const char *> guardados;
        double contador;
        double siguiente;
    } casos[] = {
        {{}, 0, 1},
        {{"0000001", "0000002", "0000007"}, 0, 8}, // behind: past the highest
        {{"0000001", "0000007"}, 1, 2},             // a free gap is fine
        {{"0000001", "0000007"}, 7, 8},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.contador);
        // The journal is emptied for each case, or the numbers of the case before would change
        // which ones are free.
        BaseApuntes->Execute("DELETE FROM lineaapunte");
        for (const char *a : c.guardados)
            ASSERT_TRUE(GrabaApunte(linea(a, "00001", "05/03/2026", "4300000001", 1, 0)));
        BaseContadores->Execute("UPDATE ContadorTabla SET proximoapunte = ? WHERE IdContador = '00'", {c.contador});
        EXPECT_EQ(SiguienteAsiento(), c.siguiente);
        // The stored counter is read back with its own query, since SiguienteAsiento must also
        // save the number it returns. If it did not, the next call would start from the old value.
        auto rs = BaseContadores->OpenRecordset("SELECT proximoapunte FROM ContadorTabla WHERE IdContador = '00'",
                                                dao::RecordsetType::Snapshot);
        EXPECT_EQ(rs->value(0).toDouble(), c.siguiente);
    }
}

TEST_F(GrabaApunteTest, TheSharedRecordPostsAsItStands)
{
    // This has to be a reference: GrabaApunte and ExportaApunte without arguments read the shared
    // record, and a copy filled here would never reach them.
    ApunteEnCurso &a = apunteEnCurso();
    a = linea("0000050", "00001", "05/03/2026", "4300000001", 121, 0);
    ASSERT_TRUE(GrabaApunte());
    EXPECT_EQ(a.Cuenta, "4300000001") << "the writer never changes the record";
    EXPECT_TRUE(ExportaApunte());
    RsEXPORTXTTABLADIARIO->MoveFirst();
    // The exported line is shorter than the stored one: the year has two digits, the document
    // "0000000123" keeps its last six, and the debit of 121 becomes "D" with "121.00". The export
    // still finds these values because posting left the record unchanged.
    EXPECT_EQ(RsEXPORTXTTABLADIARIO->value(0).toString(),
              "4300000001,1,05/03/26,000123,000123,00,Ntra. fac. núm. 0000000123,,D,121.00,,,");
}

} // namespace
