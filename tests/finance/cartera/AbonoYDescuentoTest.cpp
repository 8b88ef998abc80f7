// The bank's credit of a whole remittance and the discount of one of its
// receipts: what is marked, what is posted, what is queued for the outside
// accounting, and failures that leave everything as it was.
#include "EmpresaCartera.h"

#include "finance/cartera/AbonoRemesa.h"
#include "finance/cartera/DescuentoRecibo.h"

using namespace torvex;
using namespace torvex::finance;

namespace {

// Sets up two remittances numbered 11, one at bank 0049 for 380 and one at bank 0081 for 70, so a
// change that looks for the number without the bank shows up as a wrong mark or balance. The
// receipts at 0049 add up to its amount: 100 + 250 + 30 = 380.
class AbonoTest : public prueba::EmpresaCartera {
public:
    void SetUp() override
    {
        // The base set-up has to come first, since the rows below are added through the shared
        // recordsets.
        EmpresaCartera::SetUp();
        remesa("11", "0049", "0", 380);
        remesa("11", "0081", "0", 70);
        const QVariantMap en11{{"ACUCARTERARNUMREMESAS", "11"}, {"ACUCARTERABANCO", "0049"}};
        recibo("2", 45, "C1", "Ferretería Núñez", 100, dia(6, 30), en11);
        recibo("3", 124, "C2", "Almacenes Ibáñez", 250, dia(7, 15), en11);
        recibo("4", 126, "C1", "Ferretería Núñez", 30, dia(8, 1), en11);
        // Same invoice, customer and due date as receipt 2, but at the other bank: it must stay
        // unmarked when the remittance of 0049 is credited.
        recibo("9", 45, "C1", "Ferretería Núñez", 70, dia(6, 30),
               {{"ACUCARTERARNUMREMESAS", "11"}, {"ACUCARTERABANCO", "0081"}});
    }
    // Adds a remittance ready to be credited: its file made (REMESADISCO 1), not yet credited, and
    // the whole amount pending. Without the file mark, or once credited, AbonaRemesa answers
    // NoPendiente. The value of cobro decides which risk account is cleared.
    static void remesa(const char *numero, const char *banco, const char *cobro, double importe)
    {
        anade(data::RsREMESAS, {{"REMESANUMERO", numero},
                                {"REMESABANCO", banco},
                                {"REMESACARTERA", "0003"},
                                {"REMESAFECHA", dia(5, 14)},
                                {"REMESAIMPORTE", importe},
                                {"REMESAPENDIENTE", importe},
                                {"REMESADISCO", "1"},
                                {"REMESAABONADA", "0"},
                                {"REMESATIPOCOBRO", cobro}});
    }
    // The request to credit remittance 11 of bank 0049 on 1 June. The reference carries blanks at
    // both ends to show that it is stored trimmed, as REF-778.
    static PeticionAbono peticion()
    {
        PeticionAbono p;
        p.numero = QStringLiteral("11");
        p.banco = QStringLiteral("0049");
        p.referencia = QStringLiteral(" REF-778 ");
        p.hoy = dia(6, 1);
        p.serie = QStringLiteral("00");
        // The last value of each entry tells whether the receipt is ticked. Invoice 126 is not:
        // its receipt is still marked as credited with the rest of the remittance, but gets no
        // export line.
        p.recibos = {{"45", dia(6, 30).startOfDay(), "C1", 100, true},
                     {"124", dia(7, 15).startOfDay(), "C2", 250, true},
                     {"126", dia(8, 1).startOfDay(), "C1", 30, false}};
        return p;
    }
    // Export lines carry a two-digit year, while the journal keeps dd/MM/yyyy.
    static QString yy(const QDate &d) { return d.toString("dd/MM/yy"); }
};

TEST_F(AbonoTest, UnaRemesaAbonadaSeMarcaSeContabilizaYSeExporta)
{
    // The credit clears the risk account the remittance debited: the
    // discount one for a remittance for discount, the collection one otherwise.
    const struct {
        // An empty value gives the same result as "1": the collection account and unpadded
        // documents. With "0" the discount account is used and the receipts' documents are padded
        // to six digits, 45 becoming 000045.
        const char *cobro;
        const char *documento2, *documento3; // the receipts' documents in the export lines
        const char *riesgo;
    } casos[] = {{"0", "000045", "000124", "5208000001"}, {"1", "45", "124", "4310000001"},
                 {"", "45", "124", "4310000001"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string("REMESATIPOCOBRO '") + c.cobro + "'");
        // Everything the previous case changed is put back: the credited mark, the pending amount,
        // the receipts' marks, the journal and the export queue. A credited remittance would be
        // refused, and leftover lines would spoil the counts. With the counter at 41 the next
        // entry is always 42.
        data::BaseRecibosCartera->Execute("UPDATE REMESAS SET REMESATIPOCOBRO = ?, REMESAABONADA = '0', "
                                          "REMESAPENDIENTE = REMESAIMPORTE",
                                          {QString::fromLatin1(c.cobro)});
        data::BaseRecibosCartera->Execute("UPDATE ACUCARTERATABLA SET ACUCARTERARECIBOABONADORECIBO = NULL");
        data::BaseApuntes->Execute("DELETE FROM lineaapunte");
        data::BaseExportTxt->Execute("DELETE FROM EXPORTXTTABLAREMESAS");
        contador(41);

        ASSERT_EQ(AbonaRemesa(peticion()), ResultadoAbono::Abonada);
        EXPECT_TRUE(guion.Peticiones().isEmpty());
        const struct {
            const char *campo;
            QVariant valor;
        } fila[] = {{"REMESAREFERENCIA", "REF-778"}, {"REMESAABONADA", "1"},
                    {"REMESAFECHAABONO", dia(6, 1).startOfDay()}, {"REMESAPENDIENTE", 0.0},
                    {"REMESAIMPORTE", 380.0}, {"REMESADISCO", "1"}};
        for (const auto &f : fila)
            EXPECT_EQ(deRemesa("11", "0049", f.campo), f.valor) << f.campo;
        // Receipt 4 is among them although its invoice 126 is not ticked: the mark goes to the
        // whole remittance.
        for (const auto &[n, fra] : {std::pair{"2", 45.0}, std::pair{"3", 124.0}, std::pair{"4", 126.0}})
            EXPECT_EQ(deRecibo(n, fra, "ACUCARTERARECIBOABONADORECIBO").toString(), "1") << n;
        EXPECT_TRUE(deRecibo("9", 45, "ACUCARTERARECIBOABONADORECIBO").isNull()) << "another bank's remittance 11";
        EXPECT_EQ(deRemesa("11", "0081", "REMESAABONADA").toString(), "0");

        // Two journal lines dated today: the bank debited, its risk credited.
        EXPECT_EQ(ultimoAsiento(), 42);
        EXPECT_EQ(data::Rslineaapunte->recordCount(), 2);
        const QString concepto = QString::fromUtf8("Descuento Remesas Nº 0000000011");
        for (const auto &[linea, cuenta, debe, haber] :
             {std::tuple{"00001", "5720000001", 380.0, 0.0}, std::tuple{"00002", c.riesgo, 0.0, 380.0}}) {
            EXPECT_EQ(apunte("0000042", linea, "CuentaAsiento").toString(), cuenta);
            EXPECT_EQ(apunte("0000042", linea, "DocumentoAsiento").toString(), "0000000011");
            EXPECT_EQ(apunte("0000042", linea, "ConceptoAsiento").toString(), concepto);
            EXPECT_EQ(apunte("0000042", linea, "FechaAsiento").toString(), dia(6, 1).toString("dd/MM/yyyy"));
            // Debit and credit are stored multiplied by 166.386, so 380 is kept as 63226.68. The
            // small tolerance absorbs the rounding of the product.
            EXPECT_NEAR(apunte("0000042", linea, "DebeAsiento").toDouble(), debe * 166.386, 1e-6);
            EXPECT_NEAR(apunte("0000042", linea, "HaberAsiento").toDouble(), haber * 166.386, 1e-6);
        }
        // The bank's line and the ticked receipts', dated as the remittance.
        const QString r = yy(dia(5, 14));
        // The line number runs on from the bank's debit, 1, to the ticked receipts, 2 and 3.
        // Customers C1 and C2 become accounts 4300000001 and 4300000002, and the remittance number
        // is padded to six digits. The 30 of invoice 126 appears in no line of its own.
        EXPECT_EQ(exportadas(),
                  (QStringList{
                      QStringLiteral("5720000001,1,%1,000011,000011,,N/REMESA,,D,380.00 | 11 | 1 | 00").arg(r),
                      QStringLiteral("4300000001,1,%1,000011,%2,,N/GIRO VTO. %3,,H,100.00 | 45 | 2 | 00")
                          .arg(r, QString::fromLatin1(c.documento2), yy(dia(6, 30))),
                      QStringLiteral("4300000002,1,%1,000011,%2,,N/GIRO VTO. %3,,H,250.00 | 124 | 3 | 00")
                          .arg(r, QString::fromLatin1(c.documento3), yy(dia(7, 15)))}));
    }
}

TEST_F(AbonoTest, LaSerie99NoExportaYUnClienteDesconocidoVaALaCuentaGenerica)
{
    PeticionAbono p = peticion();
    // The receipts have been given no series here, so the one in the request applies. The entry is
    // still posted under 99; it is the export that is skipped.
    p.serie = QStringLiteral("99");
    ASSERT_EQ(AbonaRemesa(p), ResultadoAbono::Abonada);
    EXPECT_EQ(data::Rslineaapunte->recordCount(), 2);
    EXPECT_EQ(apunte("0000042", "00001", "Canal").toString(), "99");
    EXPECT_TRUE(exportadas().isEmpty());

    // A credited remittance is refused, so the mark has to go back to 0 before it can be credited
    // a second time.
    data::BaseRecibosCartera->Execute("UPDATE REMESAS SET REMESAABONADA = '0'");
    p.serie.clear(); // no series: "00"
    // NADIE is no known customer, so its line goes to the generic account 4300000000 instead of
    // making the credit fail.
    p.recibos = {{"45", dia(6, 30).startOfDay(), "NADIE", 100, true}};
    ASSERT_EQ(AbonaRemesa(p), ResultadoAbono::Abonada);
    // Asserted, not just expected, because the next checks read the second line.
    ASSERT_EQ(exportadas().size(), 2);
    EXPECT_TRUE(exportadas()[1].startsWith("4300000000,1,")) << exportadas()[1].toStdString();
    EXPECT_TRUE(exportadas()[1].endsWith("| 00"));
}

TEST_F(AbonoTest, UnAbonoQueNoPuedeHacerseNoTocaNada)
{
    // Each case puts one obstacle in the way. The preparations are stored as functions and run
    // inside the loop, so one obstacle does not disturb the cases before it. Month 6 is locked
    // because the request is dated 1 June.
    const struct {
        const char *caso;
        std::function<void()> prepara;
        ResultadoAbono resultado;
        const char *mensaje; // the last message begins so
    } casos[] = {
        {"sin fichero", [] { data::BaseRecibosCartera->Execute("UPDATE REMESAS SET REMESADISCO = NULL"); },
         ResultadoAbono::NoPendiente, "La remesa 11 del banco 0049 no está pendiente de abono."},
        {"ya abonada", [] { data::BaseRecibosCartera->Execute("UPDATE REMESAS SET REMESAABONADA = '1'"); },
         ResultadoAbono::NoPendiente, "La remesa 11 del banco 0049 no está pendiente de abono."},
        {"mes bloqueado", [] { bloqueaMes(6); }, ResultadoAbono::Fallida,
         "La remesa 11 no se ha abonado: su asiento no se ha podido grabar."},
        {"banco desconocido",
         [] {
             // Deleting the bank must stay the last case: the clean-up at the end of the loop
             // restores the remittance and the locks, but not this row. BuscaFila places the
             // shared recordset on the row that Delete then removes.
             data::BuscaFila(data::RsENTIDAD, "ENTIDADINDICE", {"0049"});
             data::RsENTIDAD->Delete();
         },
         ResultadoAbono::Fallida, "No existe el banco 0049 (Archivo → Datos financieros → Entidades bancarias): la remesa 11 no se ha "
         "abonado."},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        c.prepara();
        // Cleared so that the last message read below belongs to this case.
        guion.Limpia();
        EXPECT_EQ(AbonaRemesa(peticion()), c.resultado);
        ASSERT_FALSE(guion.Mensajes().isEmpty());
        EXPECT_EQ(guion.Mensajes().last(), QString::fromUtf8(c.mensaje));
        // The counter is still 41, so a failed credit uses up no entry number.
        EXPECT_EQ(ultimoAsiento(), 41);
        EXPECT_TRUE(deRecibo("2", 45, "ACUCARTERARECIBOABONADORECIBO").isNull());
        EXPECT_EQ(data::Rslineaapunte->recordCount(), 0);
        EXPECT_TRUE(exportadas().isEmpty());
        // Back as it was for the next case.
        data::BaseRecibosCartera->Execute("UPDATE REMESAS SET REMESADISCO = '1', REMESAABONADA = '0'");
        // The month lock has to go, or the following case would fail for that reason instead of
        // its own.
        data::BaseBloqueos->Execute("DELETE FROM BLOQUEOS");
    }
}

// The request to discount receipt 57 of invoice 300, which each test has to add first. Two banks
// take part: bancoRemesa, with the number, finds the remittance, and banco is the one whose
// account receives the money. They are the same here unless a test changes banco.
PeticionDescuento descuento()
{
    PeticionDescuento p;
    p.remesa = QStringLiteral("11");
    p.bancoRemesa = QStringLiteral("0049");
    p.recibo = QStringLiteral("57");
    // This is the invoice number, not an amount.
    p.factura = 300;
    p.fecha = AbonoTest::dia(5, 14);
    p.banco = QStringLiteral("0049");
    p.serie = QStringLiteral("00");
    return p;
}

// The bank's credit goes under its receipts' own series whatever the main
// bar shows: a remittance of invoices of series 01 posts and exports as 01;
// one of two series keeps the bar's for its entry; one of series 99 stays
// out of the export. Each receipt's line names its invoice's series beside
// the invoice. A receipt's discount goes under the receipt's series too.
TEST_F(AbonoTest, ElAbonoYElDescuentoVanEnLaSerieDeSusRecibos)
{
    // Built before the table because the expected export lines in it contain the remittance's
    // date.
    const QString r = yy(dia(5, 14));
    // In an exported receipt line the series shows twice: beside the document it is the invoice's,
    // at the end the entry's. With two series, invoice 124 reads 01 beside the document and 00 at
    // the end, as the entry falls back on the request's 00. With all receipts in 01 the entry is
    // 01, although the request still says 00.
    const struct {
        const char *caso;
        const char *de45, *de124, *de126; // the receipts' series
        const char *canal;                // the entry's
        QStringList exportadas;
    } casos[] = {
        {"una serie", "01", "01", "01", "01",
         {QStringLiteral("5720000001,1,%1,000011,000011,,N/REMESA,,D,380.00 | 11 | 1 | 01").arg(r),
          QStringLiteral("4300000001,1,%1,000011,000045,01,N/GIRO VTO. %2,,H,100.00 | 45 | 2 | 01").arg(r, yy(dia(6, 30))),
          QStringLiteral("4300000002,1,%1,000011,000124,01,N/GIRO VTO. %2,,H,250.00 | 124 | 3 | 01").arg(r, yy(dia(7, 15)))}},
        {"dos series", "00", "01", "01", "00",
         {QStringLiteral("5720000001,1,%1,000011,000011,,N/REMESA,,D,380.00 | 11 | 1 | 00").arg(r),
          QStringLiteral("4300000001,1,%1,000011,000045,00,N/GIRO VTO. %2,,H,100.00 | 45 | 2 | 00").arg(r, yy(dia(6, 30))),
          QStringLiteral("4300000002,1,%1,000011,000124,01,N/GIRO VTO. %2,,H,250.00 | 124 | 3 | 00").arg(r, yy(dia(7, 15)))}},
        {"la serie 99", "99", "99", "99", "99", {}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        data::BaseRecibosCartera->Execute("UPDATE REMESAS SET REMESAABONADA = '0', REMESAPENDIENTE = REMESAIMPORTE");
        data::BaseRecibosCartera->Execute("UPDATE ACUCARTERATABLA SET ACUCARTERARECIBOABONADORECIBO = NULL");
        // The bank is part of the condition because invoice 45 also has a receipt in the
        // remittance of bank 0081, which must keep its own series.
        for (const auto &[factura, serie] : {std::pair{45.0, c.de45}, std::pair{124.0, c.de124}, std::pair{126.0, c.de126}})
            data::BaseRecibosCartera->Execute(
                "UPDATE ACUCARTERATABLA SET ACUCARTERACANAL = ? WHERE ACUCARTERAFACTURA = ? AND ACUCARTERABANCO = '0049'",
                {QString::fromLatin1(serie), factura});
        data::BaseApuntes->Execute("DELETE FROM lineaapunte");
        data::BaseExportTxt->Execute("DELETE FROM EXPORTXTTABLAREMESAS");
        // The journal's export is a table of its own, apart from the remittance lines, and is
        // emptied as well so that the count below is this case's.
        data::BaseExportTxt->Execute("DELETE FROM EXPORTXTTABLADIARIO");
        contador(41);
        ASSERT_EQ(AbonaRemesa(peticion()), ResultadoAbono::Abonada);
        EXPECT_EQ(apunte("0000042", "00001", "Canal").toString(), QString::fromLatin1(c.canal));
        EXPECT_EQ(apunte("0000042", "00002", "Canal").toString(), QString::fromLatin1(c.canal));
        EXPECT_EQ(exportadas(), c.exportadas);
        // The journal file holds the entry, unless it is of series 99.
        dao::RecordsetRef q = data::BaseExportTxt->OpenRecordset(
            "SELECT COUNT(*) FROM EXPORTXTTABLADIARIO WHERE EXPDIARIOCANAL = ?", dao::RecordsetType::Snapshot,
            {QString::fromLatin1(c.canal)});
        // Two rows, one for each line of the entry, or none when the series is 99.
        EXPECT_EQ(q->value(0).toInt(), c.exportadas.isEmpty() ? 0 : 2);
        q->Close();
    }

    // The receipt is of series 01 while the request says 00, so finding 01 in both lines of the
    // entry proves that the receipt's series wins.
    recibo("57", 300, "C1", "Ferretería Núñez", 120, dia(6, 30),
           {{"ACUCARTERARNUMREMESAS", "11"}, {"ACUCARTERABANCO", "0049"}, {"ACUCARTERACANAL", "01"}});
    data::BaseRecibosCartera->Execute("UPDATE REMESAS SET REMESAABONADA = '0'");
    data::BaseApuntes->Execute("DELETE FROM lineaapunte");
    // The loop left the counter at 42 and lines under that entry. With both reset, the discount is
    // entry 42 again and its lines are the ones read.
    contador(41);
    ASSERT_TRUE(DescuentaRecibo(descuento()));
    EXPECT_EQ(apunte("0000042", "00001", "Canal").toString(), "01");
    EXPECT_EQ(apunte("0000042", "00002", "Canal").toString(), "01");
}

TEST_F(AbonoTest, UnReciboDescontadoSoloSeMarcaConSuAsiento)
{
    // A partly paid receipt went to the bank for what it still owed, 120:
    // that is what the bank credits, off the risk account of its remittance
    // (bank 0049's, for discount), into the account of the bank chosen.
    cuenta("5720000081");
    // Bank 0081 has risk accounts of its own, ending in 81. None of them may appear in the entry:
    // the risk is that of the remittance's bank, and only the debit goes to the chosen bank's
    // account.
    banco("0081", {{"ENTDESCRI", "Banco del Sur"}, {"ENTCTACONTABLE", 5720000081.0},
                   {"ENTCTARIESGO", "4310000081"}, {"ENTCTARIESGODTO", "5208000081"}});
    // Of the 300 invoiced, 180 are paid, which leaves the 120 given as the pending amount.
    recibo("57", 300, "C1", "Ferretería Núñez", 120, dia(6, 30),
           {{"ACUCARTERARNUMREMESAS", "11"}, {"ACUCARTERABANCO", "0049"}, {"ACUCARTERAIMPORTE", 300.0},
            {"ACUCARTERAIMPPAGADO", 180.0}});
    PeticionDescuento p = descuento();
    p.banco = QStringLiteral("0081");
    ASSERT_TRUE(DescuentaRecibo(p));
    EXPECT_TRUE(guion.Peticiones().isEmpty());
    EXPECT_EQ(deRecibo("57", 300, "ACUCARTERARECIBOABONADORECIBO").toString(), "1");
    // Pending goes from 120 to 0 but paid stays at 180: the bank's credit is not counted as a
    // payment by the customer.
    EXPECT_EQ(deRecibo("57", 300, "ACUCARTERAIMPPENDIENTE").toDouble(), 0);
    EXPECT_EQ(deRecibo("57", 300, "ACUCARTERAIMPPAGADO").toDouble(), 180);
    // The remittance goes down by what was still owed, 380 - 120 = 260, and not by the receipt's
    // full 300.
    EXPECT_EQ(deRemesa("11", "0049", "REMESAPENDIENTE").toDouble(), 260) << "380 less what the bank credited";
    EXPECT_EQ(deRemesa("11", "0081", "REMESAPENDIENTE").toDouble(), 70) << "another bank's remittance 11";
    // The two texts are not the same: the credit line has "Nº" before the number and the debit
    // line does not. Both are compared whole.
    const struct {
        const char *linea, *cuenta, *concepto;
        double debe, haber;
    } lineas[] = {{"00001", "5720000081", "Descuento Recibo 0000000057", 120, 0},
                  {"00002", "5208000001", "Descuento Recibo Nº 0000000057", 0, 120}};
    for (const auto &l : lineas) {
        EXPECT_EQ(apunte("0000042", l.linea, "CuentaAsiento").toString(), QString::fromLatin1(l.cuenta));
        EXPECT_EQ(apunte("0000042", l.linea, "ConceptoAsiento").toString(), QString::fromUtf8(l.concepto));
        EXPECT_EQ(apunte("0000042", l.linea, "DocumentoAsiento").toString(), "0000000057");
        EXPECT_EQ(apunte("0000042", l.linea, "FechaAsiento").toString(), dia(5, 14).toString("dd/MM/yyyy"));
        // One of the two amounts is always 0, so their sum is the line's amount. Moneda holds it
        // as it is, 120, without the factor applied to the debit and credit fields.
        EXPECT_DOUBLE_EQ(apunte("0000042", l.linea, "Moneda").toDouble(), l.debe + l.haber);
    }
    EXPECT_EQ(ultimoAsiento(), 42);
    // Unlike the credit of a whole remittance, this discount adds nothing to the remittance export
    // lines.
    EXPECT_TRUE(exportadas().isEmpty());

    // Credited already: nothing more.
    guion.Limpia();
    // The mark left by the first call makes the second one refuse. A repeat that got through would
    // take another entry number and lower the remittance again, from 260 to 140.
    EXPECT_FALSE(DescuentaRecibo(p));
    EXPECT_EQ(guion.Mensajes(),
              QStringList{"El recibo 57 ya no está pendiente en la remesa: no se ha contabilizado."});
    EXPECT_EQ(ultimoAsiento(), 42);
    EXPECT_EQ(deRemesa("11", "0049", "REMESAPENDIENTE").toDouble(), 260);
}

TEST_F(AbonoTest, UnDescuentoQueNoSeContabilizaNoMarcaElRecibo)
{
    // Added once and used by every case, so a case that marked it or touched its pending 300 would
    // be noticed.
    recibo("57", 300, "C1", "Ferretería Núñez", 300, dia(6, 30),
           {{"ACUCARTERARNUMREMESAS", "11"}, {"ACUCARTERABANCO", "0049"}});
    const struct {
        const char *caso;
        // It gets the request by reference, so a case can spoil either the request or the
        // database. Month 5 is the one locked because the discount is dated 14 May.
        std::function<void(PeticionDescuento &)> prepara;
        const char *mensaje;
    } casos[] = {
        {"mes bloqueado", [](PeticionDescuento &) { bloqueaMes(5); },
         "El recibo 57 no se ha abonado: su asiento no se ha podido grabar."},
        {"banco desconocido", [](PeticionDescuento &p) { p.banco = "7777"; },
         "No existe el banco 7777 (Archivo → Datos financieros → Entidades bancarias): el recibo 57 no se ha "
         "contabilizado."},
        {"recibo impagado",
         [](PeticionDescuento &) {
             // Without a condition this marks every receipt as unpaid, which is why the clean-up
             // also clears the whole table.
             data::BaseRecibosCartera->Execute("UPDATE ACUCARTERATABLA SET ACUCARTERARECIBOIMPAGADO = '1'");
         },
         "El recibo 57 ya no está pendiente en la remesa: no se ha contabilizado."},
        {"otra remesa", [](PeticionDescuento &p) { p.remesa = "12"; },
         "El recibo 57 ya no está pendiente en la remesa: no se ha contabilizado."},
        {"remesa desaparecida",
         [](PeticionDescuento &) {
             // The remittance moves to bank 0050 while the receipt still names 0049. The receipt
             // is therefore found and its remittance is not, which gives a different message from
             // the case of remittance 12.
             data::BaseRecibosCartera->Execute("UPDATE REMESAS SET REMESABANCO = '0050' WHERE REMESABANCO = '0049'");
         },
         "No existe la remesa 11 o el banco 0049: el recibo 57 no se ha contabilizado."},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // A new request for each case, so that bank 7777 or remittance 12 does not carry over to
        // the next one.
        PeticionDescuento p = descuento();
        c.prepara(p);
        guion.Limpia();
        EXPECT_FALSE(DescuentaRecibo(p));
        ASSERT_FALSE(guion.Mensajes().isEmpty());
        EXPECT_EQ(guion.Mensajes().last(), QString::fromUtf8(c.mensaje));
        EXPECT_TRUE(deRecibo("57", 300, "ACUCARTERARECIBOABONADORECIBO").isNull());
        EXPECT_EQ(deRecibo("57", 300, "ACUCARTERAIMPPENDIENTE").toDouble(), 300);
        EXPECT_EQ(ultimoAsiento(), 41);
        EXPECT_EQ(data::Rslineaapunte->recordCount(), 0);
        // Locks, unpaid marks and the remittance's bank are all put back whichever case ran; where
        // there was nothing to undo, the statements change nothing.
        data::BaseBloqueos->Execute("DELETE FROM BLOQUEOS");
        data::BaseRecibosCartera->Execute("UPDATE ACUCARTERATABLA SET ACUCARTERARECIBOIMPAGADO = NULL");
        data::BaseRecibosCartera->Execute("UPDATE REMESAS SET REMESABANCO = '0049' WHERE REMESABANCO = '0050'");
        // Read after the clean-up because in the last case the remittance sits under bank 0050
        // until then. Its 380 must be whole, with nothing taken off by the failed discount.
        EXPECT_EQ(deRemesa("11", "0049", "REMESAPENDIENTE").toDouble(), 380);
    }
}

} // namespace
