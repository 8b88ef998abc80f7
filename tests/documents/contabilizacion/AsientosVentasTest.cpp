// The journal entries of sales invoices and returns, saved through the
// dispatcher, and the entry the preview shows.

#include "Contabilizacion.h"

#include "data/ventas/Facturas.h"
#include "documents/contabilizacion/AsientosDocumento.h"
#include "documents/ventana/ControlesPorNombre.h"

#include <algorithm>
#include <functional>

using namespace torvex;
using namespace torvex::test;

namespace {

// The tests on a blocked month compare this text whole, as the first message shown, so it must
// match the application's wording to the letter.
const QString kBloqueado = "El periodo o apunte que está intentando grabar está bloqueado";

// Reads one column of a stored invoice through the shared table TablaFacturas. The key is the
// number and the series together, as in 45 of "00" or 7 of "AB". The search leaves the table on
// that row and value() reads whichever row is current, so the search has to come first.
QString campoFactura(double numero, const char *serie, const char *campo)
{
    data::BuscaFila(data::TablaFacturas, "FacturaNumIndice", {numero, serie});
    return data::TablaFacturas->value(campo).toString();
}

} // namespace

// Saves one invoice of 100 plus 21 % and follows it to the places it reaches: the journal, the
// entry counter, the invoice's own row, the chart of accounts and the export. The counters start
// at 44 invoices and 122 entries, as the refused saves further down show, hence invoice 45 and
// entry 123.
TEST(AsientoVenta, FacturaNuevaConSuAsientoSuNumeroYSuLibroDeIva)
{
    Contabilizacion t;
    ASSERT_TRUE(t.FacturaSencilla()) << t.Mensajes().toStdString();
    EXPECT_TRUE(t.guion.Peticiones().isEmpty()) << t.Mensajes().toStdString();

    const std::vector<ApunteGuardado> diario = t.Diario();
    compara(diario, {{"00001", "4300000042", 121, 0, "Ntra. fac. núm. 0000000045"},
                     {"00002", "7000000001", 0, 100, "Ntra. fac. núm. 0000000045"},
                     {"00003", "4770000021", 0, 21, "IVA Rep. fra. 0000000045"}});
    for (const ApunteGuardado &a : diario) {
        // Entry numbers are text of seven digits and document numbers text of ten, filled with
        // zeros on the left: 123 gives "0000123" and 45 gives "0000000045".
        EXPECT_EQ(a.asiento, "0000123");
        EXPECT_EQ(a.documento, "0000000045");
        EXPECT_EQ(a.fecha, "15/06/2026");
        EXPECT_EQ(a.canal, "00");
    }
    EXPECT_EQ(t.Contador("proximoapunte"), 123);
    EXPECT_EQ(campoFactura(45, "00", "FACTURANumeroAsiento"), "0000123");

    // The customer's account and the discount and charges accounts are in
    // the chart; every line and the VAT-book record wait for the export.
    EXPECT_EQ(documents::TituloEnPlan("4300000042"), "Ferretería Sol");
    EXPECT_EQ(documents::TituloEnPlan("6650000000"), "Descuentos sobre fac.");
    EXPECT_EQ(documents::TituloEnPlan("6640000000"), "Gastos Financieros en Fac.");
    EXPECT_EQ(t.Filas(data::BaseExportTxt, "EXPORTXTTABLADIARIO"), 3);
    dao::RecordsetRef iva = data::BaseExportTxt->OpenRecordset("SELECT * FROM EXPORTXTTABLAIVA", dao::RecordsetType::Snapshot);
    // Stops the test when the record is missing, because the reads below need a current row.
    ASSERT_FALSE(iva->eof());
    EXPECT_EQ(iva->value("EXPIVACODIGO").toDouble(), 45);
    EXPECT_EQ(iva->value("EXPIVACANAL").toString(), "00");
    const QString libro = iva->value("EXPIVAOCAMPO").toString();
    // The head and the tail of the record are compared apart, which leaves the fields between them
    // open. The head carries the base 100 and the 21 of the tax; the tail carries the total 121
    // and the customer's name.
    EXPECT_TRUE(libro.startsWith("E,4300000042,00,000045,,15/06/26,0,ORDINA,100,21,21,0,0,S,ORDINA,0,0,0,0,0,S"))
        << libro.toStdString();
    EXPECT_TRUE(libro.endsWith(",121,Ferretería Sol,B12345678")) << libro.toStdString();
}

TEST(AsientoVenta, CadaFilaDeUnaFacturaCompletaYElAsientoCuadra)
{
    Contabilizacion t;
    t.Nuevo("FACT");
    // Two lines of one account, one of them with a green-dot levy; a line
    // with a withholding; a book at 4 %; a line with surcharge (type 4);
    // 10 % off the document and 2 % financial charges.
    t.Linea(1, "TORNILLO", "10", "10", "21", "1", "7000000001", "0,5");
    t.Linea(2, "TALADRO", "1", "50", "21", "1", "7000000002");
    FijaTextoCelda(t.d, 2, C::Irpf, "15");
    t.Linea(3, "TORNILLO", "2", "10", "21", "1", "7000000001", "0,5");
    t.Linea(4, "LIBRO", "1", "20", "4", "3", "7000000003");
    t.Linea(5, "TALADRO", "1", "100", "26,2", "4", "7000000002", "0", "5,2");
    FijaCaja(t.d, "Text1", "10");
    FijaCaja(t.d, "CText123", "2");
    t.Calcula();
    // By hand: the goods are 290; less 10 % (29) and plus the levy of 0,5 on 12 units (6) they
    // make 267. The 2 % charges add 5,34, tax and surcharge add 57,69, and the 15 % withheld on 45
    // takes away 6,75. That leaves 323,28.
    ASSERT_EQ(TextoCaja(t.d, "cText69"), "323,28");
    ASSERT_TRUE(t.Graba()) << t.Mensajes().toStdString();

    // The withholding is the company's to recover, with a concept of its
    // own; the sales after it carry the customer's.
    const char *cliente = "Ntra. fac. núm. 0000000045";
    const char *retencion = "Retención fra. 0000000045";
    const char *repercutido = "IVA Rep. fra. 0000000045";
    const std::vector<ApunteGuardado> diario = t.Diario();
    compara(diario, {{"00001", "4300000042", 323.28, 0, cliente},
                     {"00002", "6650000000", 29, 0, cliente},
                     {"00003", "4730000015", 6.75, 0, retencion},
                     {"00004", "7000000001", 0, 120, cliente},
                     {"00005", "7000000002", 0, 150, cliente},
                     {"00006", "7000000003", 0, 20, cliente},
                     {"00007", "4770000021", 0, 33.39, repercutido},
                     {"00008", "4770000004", 0, 0.72, repercutido},
                     {"00009", "4770000021", 0, 18.90, repercutido},
                     {"00010", "4774000052", 0, 4.68, repercutido},
                     {"00011", "7050000000", 0, 6, repercutido},
                     {"00012", "6640000000", 0, 5.34, repercutido}});
    // Both sides come to 359,03: the debits are 323,28 + 29 + 6,75, and the nine credits add up to
    // the same.
    EXPECT_EQ(t.Descuadre(diario), 0);
}

// A second save replaces the entry under its number instead of adding another: three rows remain,
// now for 242, and the counter stays at 123.
TEST(AsientoVenta, GuardadaOtraVezConservaSuAsientoYSuNumero)
{
    Contabilizacion t;
    ASSERT_TRUE(t.FacturaSencilla());
    // The first save leaves the invoice loaded in the window. The second save relies on that state
    // to count as a change to invoice 45 and not as a new invoice.
    ASSERT_EQ(t.d.DocumentoCargado, 1);
    FijaTextoCelda(t.d, 1, C::Cantidad, "200");
    t.Calcula();
    ASSERT_TRUE(t.Graba()) << t.Mensajes().toStdString();

    const std::vector<ApunteGuardado> diario = t.Diario();
    compara(diario, {{"00001", "4300000042", 242, 0, "Ntra. fac. núm. 0000000045"},
                     {"00002", "7000000001", 0, 200, "Ntra. fac. núm. 0000000045"},
                     {"00003", "4770000021", 0, 42, "IVA Rep. fra. 0000000045"}});
    EXPECT_EQ(diario[0].asiento, "0000123");
    EXPECT_EQ(t.Contador("proximoapunte"), 123);
    EXPECT_EQ(campoFactura(45, "00", "FACTURANumeroAsiento"), "0000123");
    // The export holds the new lines and one VAT-book record, no leftovers.
    EXPECT_EQ(t.Filas(data::BaseExportTxt, "EXPORTXTTABLADIARIO"), 3);
    EXPECT_EQ(t.Filas(data::BaseExportTxt, "EXPORTXTTABLAIVA"), 1);
    // The old lines would also have been three, so the count above does not prove that the new
    // ones are there. This looks for the new amount. The export writes a decimal point and puts
    // commas between fields, hence 242.00 between commas, which only the customer's line carries.
    dao::RecordsetRef rs = data::BaseExportTxt->OpenRecordset(
        "SELECT COUNT(*) FROM EXPORTXTTABLADIARIO WHERE EXPDIARIOCAMPO LIKE '%,242.00,%'", dao::RecordsetType::Snapshot);
    EXPECT_EQ(rs->value(0).toInt(), 1);
}

// The withholding line, with its own concept, goes with the entry it
// belongs to when the invoice is saved again.
TEST(AsientoVenta, GuardadaOtraVezNoDejaSuRetencionAnterior)
{
    Contabilizacion t;
    t.Nuevo("FACT");
    t.Linea(1, "TORNILLO", "100", "1", "21", "1", "7000000001");
    FijaTextoCelda(t.d, 1, C::Irpf, "15");
    t.Calcula();
    ASSERT_TRUE(t.Graba()) << t.Mensajes().toStdString();
    FijaTextoCelda(t.d, 1, C::Cantidad, "200");
    t.Calcula();
    ASSERT_TRUE(t.Graba()) << t.Mensajes().toStdString();

    const std::vector<ApunteGuardado> diario = t.Diario();
    // With 200 units the customer owes 200 + 42 - 30 = 212. A withholding left from the first save
    // would show as a fifth row of 15 and put the debits 15 above the credits.
    compara(diario, {{"00001", "4300000042", 212, 0, "Ntra. fac. núm. 0000000045"},
                     {"00002", "4730000015", 30, 0, "Retención fra. 0000000045"},
                     {"00003", "7000000001", 0, 200, "Ntra. fac. núm. 0000000045"},
                     {"00004", "4770000021", 0, 42, "IVA Rep. fra. 0000000045"}});
    EXPECT_EQ(t.Descuadre(diario), 0);
}

TEST(AsientoVenta, UnPeriodoBloqueadoRechazaLaGrabacionEntera)
{
    Contabilizacion t;
    // This form of payment issues receipts, so the empty portfolio and the receipt counter at 0
    // below cover that part of the save as well.
    t.FormaPago("0001", true, false);
    // The invoice is dated 15/06/2026, so June is the month that has to be blocked.
    t.BloqueaMes(6);
    EXPECT_FALSE(t.FacturaSencilla());
    // value() returns an empty string when the list is too short, so a message that did not come
    // fails the comparison instead of reading out of range.
    EXPECT_EQ(t.guion.Mensajes().value(0), kBloqueado);
    EXPECT_TRUE(t.guion.Mensajes().value(1).startsWith("No se ha podido grabar el documento."));
    EXPECT_EQ(t.Filas(data::BaseFacturas, "FacturaTabla"), 0);
    EXPECT_EQ(t.Filas(data::BaseFacturas, "FACTURASLineas"), 0);
    EXPECT_TRUE(t.Diario().empty());
    EXPECT_TRUE(t.Recibos().empty());
    EXPECT_EQ(t.Filas(data::BaseExportTxt, "EXPORTXTTABLADIARIO"), 0);
    // A refused save uses up no numbers: the next invoice is still 45 and the next entry still
    // 123.
    EXPECT_EQ(t.Contador("EmpNumFacturaVentas"), 44);
    EXPECT_EQ(t.Contador("proximoapunte"), 122);
    EXPECT_EQ(t.Contador("EmpNumRecibosVentas"), 0);
}

// The entry is saved while June is open and the month is blocked afterwards, so the refusal
// concerns a change to something already stored, not a first posting.
TEST(AsientoVenta, UnAsientoEnPeriodoBloqueadoNoSeQuitaNiSeCambia)
{
    Contabilizacion t;
    ASSERT_TRUE(t.FacturaSencilla());
    t.BloqueaMes(6);
    // Drops what the earlier steps showed, so that value(0) below is the first message of the
    // refused save.
    t.guion.Limpia();
    FijaTextoCelda(t.d, 1, C::Cantidad, "200");
    t.Calcula();
    EXPECT_FALSE(t.Graba());
    EXPECT_EQ(t.guion.Mensajes().value(0), kBloqueado);
    const std::vector<ApunteGuardado> diario = t.Diario();
    ASSERT_EQ(diario.size(), 3u);
    EXPECT_DOUBLE_EQ(diario[0].debe, 121);
    // The invoice has to stay in step with its entry: both keep 121 although the window already
    // holds 200 units. The row is searched again because the read depends on the table's current
    // row.
    data::BuscaFila(data::TablaFacturas, "FacturaNumIndice", {45.0, "00"});
    EXPECT_DOUBLE_EQ(data::TablaFacturas->value("FACTURATotal").toDouble(), 121);
}

TEST(AsientoVenta, UnAsientoQueNoCuadraOSinCuentaSeRechazaConSuMotivo)
{
    // prepara spoils the new document or the company's data, and motivo is a piece of the refusal,
    // looked for with contains(), not the whole message.
    const struct {
        const char *caso;
        std::function<void(Contabilizacion &)> prepara;
        const char *motivo;
    } casos[] = {
        {"a total that is not its lines'",
         [](Contabilizacion &t) {
             t.Linea(1, "TORNILLO", "100", "1", "21", "1", "7000000001");
             t.Calcula();
             // This has to follow Calcula, which works the total out from the lines and would put
             // 121 back. 12000 cents are 120,00 on the customer's side against 100 + 21 on the
             // other, so the entry is 1,00 apart.
             MuestraTotal(t.d, &documents::TotalesRegistro::total, documents::Importe::DeCentimos(12000), "120,00");
         },
         "el asiento no cuadra (Debe 120,00, Haber 121,00)."},
        {"a VAT rate the company has no account for",
         [](Contabilizacion &t) {
             t.Linea(1, "TORNILLO", "100", "1", "7", "5", "7000000001");
             t.Calcula();
         },
         // A tax line says where its rate and its account go, once, below the list.
         "Sin cuenta contable: I.V.A. 7 % (7,00).\nNingún tipo de Archivo → Datos Tributación → Tipos IVA/IGIC es del "
         "7 %: anótelo allí y su cuenta en Archivo → Empresas → Cuentas de Impuestos."},
        {"a customer without ledger account",
         [](Contabilizacion &t) {
             // The cleared account stays cleared after this case, and the next one sells to the
             // same customer.
             data::BuscaFila(data::RsClientesTabla, "CliCodigoIndice", {"0000000042"});
             data::RsClientesTabla->Edit();
             data::RsClientesTabla->setValue("CliPGC", QVariant());
             data::RsClientesTabla->Update();
             t.Linea(1, "TORNILLO", "100", "1", "21", "1", "7000000001");
             t.Calcula();
         },
         "Sin cuenta contable: Cliente (121,00; su cuenta se da en Archivo → Mantenimiento de Clientes → "
         "Clientes, pestaña Contabilidad)."},
        {"a withholding and no tax boxes for the company",
         [](Contabilizacion &t) {
             // The tax boxes are gone for the rest of the test, so this case has to stay last.
             // With VAT at 0, the withholding, 15 % of 100, is the tax left in need of an account.
             // The customer still lacks an account from the case before, which is why this motive
             // is a later part of the list and does not open with "Sin cuenta contable".
             data::BaseEmpresas->Execute("DELETE FROM CUENTASP");
             t.Linea(1, "TORNILLO", "100", "1", "0", "7", "7000000001");
             FijaTextoCelda(t.d, 1, C::Irpf, "15");
             t.Calcula();
         },
         "Retención I.R.P.F. (15,00; su cuenta se da en Archivo → Empresas → Cuentas de Impuestos)."},
    };
    // One company; each case adds its fault to those before.
    Contabilizacion t;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        t.guion.Limpia();
        t.Nuevo("FACT");
        c.prepara(t);
        EXPECT_FALSE(t.Graba());
        ASSERT_GE(t.guion.Mensajes().size(), 2);
        // The number is 45 in every case because no refused save uses it up.
        EXPECT_TRUE(t.guion.Mensajes()[0].startsWith("No se puede contabilizar la factura 0000000045"))
            << t.Mensajes().toStdString();
        EXPECT_TRUE(t.guion.Mensajes()[0].contains(QString::fromUtf8(c.motivo))) << t.Mensajes().toStdString();
        EXPECT_EQ(t.Filas(data::BaseFacturas, "FacturaTabla"), 0);
        EXPECT_TRUE(t.Diario().empty());
        EXPECT_EQ(t.Contador("proximoapunte"), 122);
    }
}

TEST(AsientoVenta, ElRecargoSeContabilizaEnSuFilaYSinCuentaDiceDondeAnotarla)
{
    // Writes one box in the company's row of tax accounts. The two digits that end a box's name
    // are its row and its column: CASILLAIVA42 is row 4, column 2. The cases keep this lambda by
    // reference, so it must live as long as they do. They run it from the loop, once the company
    // has been built.
    const auto casilla = [](const char *campo, const QVariant &valor) {
        data::BuscaFila(data::Rscuentasp, "CTANUMP", {"00001"});
        data::Rscuentasp->Edit();
        data::Rscuentasp->setValue(campo, valor);
        data::Rscuentasp->Update();
    };
    const struct {
        const char *caso;
        const char *tipo;
        std::function<void()> prepara;
        // iva is the rate as typed in the line, with the surcharge already inside: 26,2 is 21 +
        // 5,2 and 24 is 21 + 3. On a base of 100 the surcharges are therefore 5,20 and 3,00.
        const char *iva, *recargo;
        const char *cuenta; // where the surcharge is posted; nullptr: refused
        const char *motivo; // what the refusal says
    } casos[] = {
        {"rate 1 carries the same surcharge: row 4 is charged, row 4 is posted", "FACT",
         [] {
             // From here on rates 1 and 4 both carry 5,2, so a search by percentage from the first
             // row would stop at rate 1. The account expected is the one of row 4.
             data::BuscaFila(data::RsIVATAB, "INDIVA", {"1"});
             data::RsIVATAB->Edit();
             data::RsIVATAB->setValue("RecaIVA", 5.2);
             data::RsIVATAB->Update();
         },
         "26,2", "5,2", "4774000052", nullptr},
        {"row 4's surcharge box holds 0", "FACT", [&casilla] { casilla("CASILLAIVA42", 0.0); }, "26,2", "5,2", nullptr,
         "Sin cuenta contable: Recargo de equivalencia 5,2 % (5,20).\nLa cuenta del recargo del 5,2 % se anota en "
         "Archivo → Empresas → Cuentas de Impuestos, fila 4, columna «Recar.IVA Rep.»."},
        {"a surcharge no row from 4 on carries", "FACT", [] {}, "24", "3", nullptr,
         "Sin cuenta contable: Recargo de equivalencia 3 % (3,00).\nNinguna de las filas 4 a 10 de Archivo → Datos "
         "Tributación → Tipos IVA/IGIC lleva un recargo del 3 %: anótelo allí y su cuenta en Archivo → Empresas → "
         "Cuentas de Impuestos."},
        {"a VAT rate no row carries", "FACT", [] {}, "7", "0", nullptr,
         "Sin cuenta contable: I.V.A. 7 % (7,00).\nNingún tipo de Archivo → Datos Tributación → Tipos IVA/IGIC es "
         "del 7 %: anótelo allí y su cuenta en Archivo → Empresas → Cuentas de Impuestos."},
        {"a purchase: row 4 without its input account", "CFAC", [] {}, "26,2", "5,2", nullptr,
         "La cuenta del recargo del 5,2 % se anota en Archivo → Empresas → Cuentas de Impuestos, fila 4, columna "
         "«IVA Sop.Op.Int.»."},
        {"a purchase: row 4's input account", "CFAC", [&casilla] { casilla("CASILLAIVA43", 4720000052.0); }, "26,2",
         "5,2", "4720000052", nullptr},
    };
    // One company; each case adds its change to those before.
    Contabilizacion t;
    ComprasDePrueba compras;
    t.FijaContador("EmpNumFacturaCompras", 0);
    // The last case posts the surcharge to this account, so it is put in the chart beforehand.
    t.Cuenta("4720000052", "H.P.Iva Soport. Rec.Equiv.");
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        t.guion.Limpia();
        c.prepara();
        // tipo is a char pointer. Wrapping both sides compares the text and not the addresses.
        const bool compra = QLatin1String(c.tipo) == QLatin1String("CFAC");
        t.Nuevo(c.tipo, "15/06/2026", compra ? "0000000007" : "0000000042");
        FijaCaja(t.d, "cText75", "F-77");
        t.Linea(1, "TALADRO", "1", "100", c.iva, "1", compra ? "6000000001" : "7000000001", "0", c.recargo);
        t.Calcula();
        // The cases that are accepted leave their entry and invoice behind, so a refusal is
        // checked against the counts taken just before the save and not against zero.
        const std::size_t apuntes = t.Diario().size();
        const qint64 facturas = t.Filas(compra ? data::BaseComprasFacturas : data::BaseFacturas,
                                        compra ? "ComprasFacturaTabla" : "FacturaTabla");
        if (c.cuenta) {
            ASSERT_TRUE(t.Graba()) << t.Mensajes().toStdString();
            // Narrowed to the entry just saved, so that the balance below is that of this entry
            // alone.
            const std::vector<ApunteGuardado> asiento = t.Diario(t.d.NumeroAsientoActual);
            const auto recargo = std::find_if(asiento.begin(), asiento.end(),
                                              [&c](const ApunteGuardado &a) { return a.cuenta == c.cuenta; });
            ASSERT_NE(recargo, asiento.end());
            // The surcharge is a credit in a sale and a debit in a purchase. With the other column
            // at 0, the sum of both serves either case.
            EXPECT_DOUBLE_EQ(recargo->debe + recargo->haber, 5.20);
            EXPECT_EQ(t.Descuadre(asiento), 0);
            continue;
        }
        EXPECT_FALSE(t.Graba());
        ASSERT_FALSE(t.guion.Mensajes().isEmpty());
        EXPECT_TRUE(t.guion.Mensajes()[0].startsWith("No se puede contabilizar la factura")) << t.Mensajes().toStdString();
        EXPECT_TRUE(t.guion.Mensajes()[0].contains(QString::fromUtf8(c.motivo))) << t.Mensajes().toStdString();
        EXPECT_EQ(t.Diario().size(), apuntes);
        EXPECT_EQ(t.Filas(compra ? data::BaseComprasFacturas : data::BaseFacturas,
                          compra ? "ComprasFacturaTabla" : "FacturaTabla"),
                  facturas);
    }
}

TEST(AsientoVenta, LaRetencionVaALaCuentaDelTipoDelCliente)
{
    // What the customer withholds the company recovers: the type's
    // "Retenciones soportadas" (kind 2), never its own "Cantidades
    // retenidas" (kind 1) beside it.
    const struct {
        // CliIRPF counts from 0 and the boxes from 1: type 3 reads CASILLAIRPF42, which is row 4,
        // kind 2. An empty QVariant stores null. Types 3 and 5 are in range, but only the box of
        // type 3 is filled in below.
        QVariant tipo;
        const char *cuenta;
    } casos[] = {
        {3.0, "4730000415"},     // its type's box
        {QVariant(), "4730000115"}, // none: the first type's
        {12.0, "4730000115"},    // out of range: the first type's
        {5.0, "4730000015"},     // a blank box: the default account
    };
    Contabilizacion t;
    data::BuscaFila(data::Rscuentasp, "CTANUMP", {"00001"});
    data::Rscuentasp->Edit();
    // Box 41 holds a different account, so a lookup that took kind 1 for kind 2 would give
    // 4751000415 and fail.
    data::Rscuentasp->setValue("CASILLAIRPF41", 4751000415.0);
    data::Rscuentasp->setValue("CASILLAIRPF42", 4730000415.0);
    data::Rscuentasp->setValue("CASILLAIRPF12", 4730000115.0);
    data::Rscuentasp->Update();
    for (const auto &c : casos) {
        SCOPED_TRACE(c.cuenta);
        data::BuscaFila(data::RsClientesTabla, "CliCodigoIndice", {"0000000042"});
        data::RsClientesTabla->Edit();
        data::RsClientesTabla->setValue("CliIRPF", c.tipo);
        data::RsClientesTabla->Update();
        t.Nuevo("FACT");
        t.Linea(1, "TORNILLO", "100", "1", "21", "1", "7000000001");
        FijaTextoCelda(t.d, 1, C::Irpf, "15");
        t.Calcula();
        for (bool abono : {false, true}) {
            // The entry is built straight from the record and not saved, which lets one document
            // be posted first as a sale and then as a return.
            const documents::Asiento a = documents::AsientoVenta(t.d, documents::LeeRegistro(t.d), abono);
            ASSERT_GE(a.lineas.size(), 2u);
            EXPECT_EQ(a.lineas[1].que, "Retención I.R.P.F.");
            EXPECT_EQ(a.lineas[1].cuenta, c.cuenta);
            // The withholding is a debit in the sale and turns into a credit in the return.
            EXPECT_EQ(a.lineas[1].debe, !abono);
            EXPECT_EQ(a.lineas[1].concepto, "Retención fra. " + a.documento) << "its own, not the VAT's";
        }
    }
}

TEST(AsientoVenta, DevolucionConSusCuentasDeAbonoYSuReembolso)
{
    Contabilizacion t;
    t.Cuenta("4300000042", "Ferretería Sol");
    t.FormaPago("0001", false, true); // paid at once: a return is refunded at once
    t.Serie("AB");
    t.FijaContador("EmpNumFacturaVentas", 6, "AB");
    // Two numbers are taken from here, in this order: 42 for the return's entry and 43 for its
    // refund.
    t.FijaContador("proximoapunte", 41);
    t.Nuevo("DEVO");
    // The item chosen here decides the account that pays the refund: the cash item leads to
    // 5700000000.
    t.d.vista->AnadeElemento("Combo2", "9999-CAJA-");
    t.d.vista->SeleccionaElemento("Combo2", 0);
    // Two articles on one sales account, a third on another with a levy of
    // 0,10 on its 10 units.
    t.Linea(1, "TORNILLO", "1", "100", "21", "1", "7000000001");
    t.Linea(2, "TALADRO", "1", "50", "21", "1", "7000000001");
    t.Linea(3, "LIBRO", "10", "2,9", "21", "1", "7000000003", "0,1");
    t.Calcula();
    ASSERT_EQ(TextoCaja(t.d, "cText69"), "217,80");
    ASSERT_TRUE(t.Graba()) << t.Mensajes().toStdString();

    const char *cliente = "Ntra. factura núm. 0000000007";
    const char *iva = "IVA Rep. fra. 0000000007";
    const std::vector<ApunteGuardado> diario = t.Diario("0000042");
    // The sides are those of a sale turned round, and each sales account gives way to a return
    // account with the same ending: 7000000001 becomes 7080000001. The two lines on that account
    // add up to 150. Tax is 21 % of 150 + 29 + 1, that is 37,80, and the customer is credited
    // 217,80.
    compara(diario, {{"00001", "4300000042", 0, 217.80, cliente},
                     {"00002", "7080000001", 150, 0, cliente},
                     {"00003", "7080000003", 29, 0, cliente},
                     {"00004", "4770000021", 37.80, 0, iva},
                     {"00005", "7050000000", 1, 0, iva}});
    for (const ApunteGuardado &a : diario)
        EXPECT_EQ(a.canal, "AB");
    // The refund in cash: the customer's credit settled, the cash paid out.
    const char *reembolso = "Pago Ntra. Fra. 0000000007";
    const std::vector<ApunteGuardado> pago = t.Diario("0000043");
    compara(pago, {{"00001", "5700000000", 0, 217.80, reembolso}, {"00002", "4300000042", 217.80, 0, reembolso}});
    EXPECT_EQ(t.Descuadre(t.Diario()), 0);
    EXPECT_EQ(t.Contador("proximoapunte"), 43);
    // The invoice keeps the number of its own entry and not 43, the later one, which is the
    // refund's.
    EXPECT_EQ(campoFactura(7, "AB", "FACTURANumeroAsiento"), "0000042");
    // Each return account is titled after the first article that made it.
    EXPECT_EQ(documents::TituloEnPlan("7080000001"), "Abonos de Tornillo 8 mm");
    EXPECT_EQ(documents::TituloEnPlan("7080000003"), "Abonos de Manual de bricolaje");
    EXPECT_EQ(documents::TituloEnPlan("6650000000"), "Descuentos sobre factura");
    EXPECT_EQ(t.Filas(data::BaseExportTxt, "EXPORTXTTABLAIVA"), 0);
}

TEST(AsientoVenta, LaVistaPreviaEnsenaElAsientoYNoEscribeNada)
{
    Contabilizacion t;
    const struct {
        const char *tipo;
        std::size_t lineas;
        // Says whether the first line, the customer's, is a debit; it is a credit in the return.
        // PROF makes no lines, so its value is not looked at.
        bool debeElPrimero;
    } casos[] = {{"FACT", 3, true}, {"PRES", 3, true}, {"PEDI", 3, true}, {"ALBA", 3, true},
                 {"DEVO", 3, false}, {"CPED", 3, true}, {"PROF", 0, true}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tipo);
        t.Nuevo(c.tipo);
        t.Linea(1, "TORNILLO", "100", "1", "21", "1", "7000000001");
        t.Calcula();
        // With this flag set, the call to contable below must post nothing, which the checks after
        // the loop confirm. It goes back to 0 before the next document is started.
        t.d.VistaPreviaAsiento = 1;
        const documents::Asiento a = documents::AsientoParaVista(t.d, documents::LeeRegistro(t.d));
        ASSERT_EQ(a.lineas.size(), c.lineas);
        if (c.lineas) {
            EXPECT_EQ(a.lineas[0].debe, c.debeElPrimero);
        }
        // Compared in cents, so no rounding tolerance is needed. For PROF both sides are 0.
        EXPECT_EQ(a.Debe().Centimos(), a.Haber().Centimos());
        documents::contable(t.d, documents::LeeRegistro(t.d));
        t.d.VistaPreviaAsiento = 0;
    }
    // One company serves the whole loop, so these three checks cover the seven document types
    // together.
    EXPECT_TRUE(t.Diario().empty());
    EXPECT_EQ(t.Filas(data::BaseExportTxt, "EXPORTXTTABLADIARIO"), 0);
    EXPECT_EQ(t.Contador("proximoapunte"), 122);
    // The accounts the entry needs are made all the same.
    EXPECT_TRUE(t.EnPlan("4300000042"));
    EXPECT_TRUE(t.EnPlan("6650000000"));
    EXPECT_TRUE(t.EnPlan("6640000000"));
}

TEST(AsientoVenta, ElAsientoEsElDelRegistroQueRecibe)
{
    Contabilizacion t;
    t.Nuevo("FACT");
    t.Linea(1, "TORNILLO", "1", "100", "21", "1", "7000000001");
    t.Calcula();
    const documents::RegistroDocumento r = documents::LeeRegistro(t.d);
    // The window changes after the record is read: the entry does not.
    documents::LimpiaDocumento(t.d);
    t.d.VistaPreviaAsiento = 1;
    const documents::Asiento a = documents::AsientoParaVista(t.d, r);
    t.d.VistaPreviaAsiento = 0;
    // If the entry were taken from the window, its date and lines would be those of the cleaned
    // document.
    EXPECT_EQ(a.fecha, "15/06/2026");
    // This also guards the loop below, which indexes the three rows of esperadas by the entry's
    // line count.
    ASSERT_EQ(a.lineas.size(), 3u);
    const struct {
        bool debe;
        const char *cuenta;
        double importe;
    } esperadas[] = {{true, "4300000042", 121}, {false, "7000000001", 100}, {false, "4770000021", 21}};
    for (std::size_t i = 0; i < a.lineas.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(a.lineas[i].debe, esperadas[i].debe);
        EXPECT_EQ(a.lineas[i].cuenta, QString(esperadas[i].cuenta));
        EXPECT_DOUBLE_EQ(a.lineas[i].importe.Double(), esperadas[i].importe);
    }
}
