// A sales invoice typed into the document window as a user would, saved,
// saved again and printed.

#include "documents/VentanaDePrueba.h"
#include "documents/ContabilidadDePrueba.h"
#include "data/companias/Ciclos.h"
#include "data/companias/Imagenes.h"
#include "data/sesion/CodigosPostales.h"
#include "platform/report/DialogoInforme.h"
#include "platform/report/Impresoras.h"
#include "platform/report/ParametrosInforme.h"
#include "reports/dialogo/LISTA.h"
#include "resources/Recursos.h"
#include "ImpresionDePrueba.h"
#include "support/TextoPdf.h"

#include <QRegularExpression>
#include <QTimer>

using namespace torvex;
using namespace torvex::documents;
using namespace torvex::test;

namespace {

qint64 cuenta(dao::DatabaseRef &base, const QString &tabla)
{
    // The table name is joined to the text because a query parameter can stand for a value but not
    // for a table. The callers pass fixed names.
    dao::RecordsetRef rs = base->OpenRecordset("SELECT COUNT(*) FROM " + tabla, dao::RecordsetType::Snapshot);
    const qint64 n = rs->value(0).toLongLong();
    rs->Close();
    return n;
}

} // namespace

TEST(FacturaVenta, DePrincipioAFinEnLaVentana)
{
    // Declared before the books and the window, so that it is the last of the three to be
    // destroyed.
    test::VentaDePrueba empresa;
    empresa.ClienteMayorista("B", 0, 2);
    // The books: sales accounts of the articles, receipts to the portfolio.
    test::ContabilidadDePrueba libros;
    // One account for each article sold below; the entry credits them separately. Inside this loop
    // the variable hides the function cuenta.
    for (const char *cuenta : {"70000001", "70000002", "70000003"})
        libros.Cuenta(cuenta, "Ventas");
    libros.FormaPago("0001", true, false);
    // The next entry takes the number after this one, hence the 0000123 expected further down.
    libros.FijaContador("proximoapunte", 122);
    VentanaDePrueba w("FACT");
    // This stops the test on failure because the keys typed next name no control: they go to
    // whichever one has the focus.
    ASSERT_TRUE(w.cText72->hasFocus()) << "a document begins at the party code";
    EXPECT_EQ(w.cText61->text(), "0000000001");
    EXPECT_FALSE(w.CUERPOFA->isEnabled()) << "no lines before a customer";

    // The customer: typed short, padded, and the header fills.
    teclea("42");
    pulsa(Qt::Key_Return);
    EXPECT_EQ(w.cText72->text(), "0000000042");
    EXPECT_EQ(w.cText73->text(), "Ferretería Sol");
    EXPECT_EQ(w.cText5->text(), "Contado");
    EXPECT_EQ(w.Text1->text(), "2,00");
    EXPECT_TRUE(w.CUERPOFA->isEnabled());

    // Two articles priced by tariff B with the customer type's discounts,
    // and a book at the super-reduced rate.
    const struct {
        // The amount is quantity by price less the discount: 100 x 1,2 = 120, less 6 % = 112,80; 2
        // x 48 = 96, less 10 % = 86,40; 3 x 19 = 57,00 with no discount.
        const char *articulo, *cantidad, *precio, *dto, *importe;
    } lineas[] = {{"TORNILLO", "100", "1,2", "6", "112,80"}, {"TALADRO", "2", "48", "10", "86,40"},
                  {"LIBRO", "3", "19", "", "57,00"}};
    for (int i = 0; i < 3; ++i) {
        const int fila = i + 1;
        // The article goes in first because it brings the price and the discount, which are
        // checked before the quantity is typed. The amount can only be checked after the quantity.
        escribeCelda(w, fila, C::Articulo, lineas[i].articulo);
        EXPECT_EQ(w.CUERPOFA->TextMatrix(fila, C::Precio), lineas[i].precio);
        EXPECT_EQ(w.CUERPOFA->TextMatrix(fila, C::Descuento), lineas[i].dto);
        escribeCelda(w, fila, C::Cantidad, lineas[i].cantidad);
        EXPECT_EQ(w.CUERPOFA->TextMatrix(fila, C::Importe), lineas[i].importe) << lineas[i].articulo;
    }
    // An empty list of requests means that no message box came up while typing. If one did, its
    // text is printed with the failure.
    EXPECT_TRUE(empresa.guion.Peticiones().isEmpty()) << empresa.guion.Mensajes().join("|").toStdString();

    // The VAT summary in its classes and the totals, as worked out by hand:
    // 256,20 of goods, 2 % prompt-payment discount 5,12, VAT on the
    // discounted bases.
    const std::pair<const char *, const char *> panel[] = {
        {"cLabel106", "1"},       {"cLabel88", "195,22"}, {"cLabel89", "21"},     {"cLabel90", "41,00"},
        {"cLabel107", "3"},       {"cLabel91", "55,86"},  {"cLabel92", "4"},      {"cLabel93", "2,23"},
        {"cLabel108", ""},        {"cText64", "256,20"},  {"cText65", "5,12"},    {"cText1", "43,23"},
        {"cText66", ""},          {"cText69", "294,31"},
    };
    for (const auto &[control, valor] : panel)
        EXPECT_EQ(w.Texto(control), QString::fromUtf8(valor)) << control;

    const QString png = test::artifactDir() + "/IMFAC_FACT_lleno.png";
    EXPECT_TRUE(w.grab().save(png));

    // Saved in three instalments, 30 days apart.
    w.Text14->setText("3");
    w.Text15->setText("30");
    w.Command2->click();
    EXPECT_TRUE(empresa.guion.Peticiones().isEmpty()) << empresa.guion.Mensajes().join("|").toStdString();
    EXPECT_EQ(w.cText61->text(), "0000000001");
    // The window now holds a stored document, so the next save has to update it and not add
    // another.
    EXPECT_EQ(w.Doc().DocumentoCargado, 1);
    ASSERT_EQ(cuenta(data::BaseFacturas, "FacturaTabla"), 1);
    EXPECT_EQ(cuenta(data::BaseFacturas, "FACTURASLineas"), 3);
    dao::RecordsetRef &cab = data::TablaFacturas;
    cab->setIndex("FacturaNumIndice");
    // The invoice is found by number and series. In the lines' index, used below, the line number
    // goes between the two.
    cab->Seek("=", {1.0, "00"});
    ASSERT_FALSE(cab->noMatch());
    EXPECT_EQ(cab->value("FACTURANumcli").toString(), "0000000042");
    EXPECT_DOUBLE_EQ(cab->value("FACTURASuma").toDouble(), 256.20);
    EXPECT_DOUBLE_EQ(cab->value("FACTURADescuentos").toDouble(), 5.12);
    EXPECT_DOUBLE_EQ(cab->value("FACTURAIVA").toDouble(), 43.23);
    EXPECT_DOUBLE_EQ(cab->value("FACTURATotal").toDouble(), 294.31);
    // The rounded discount spread: the bases add up to 256,20 - 5,12.
    EXPECT_DOUBLE_EQ(cab->value("FACTURABases1").toDouble(), 195.22);
    EXPECT_DOUBLE_EQ(cab->value("FACTURABases2").toDouble(), 55.86);
    data::LineasFacturas->setIndex("FACTURASLineaIndice");
    data::LineasFacturas->Seek("=", {1.0, 2.0, "00"});
    ASSERT_FALSE(data::LineasFacturas->noMatch());
    EXPECT_EQ(data::LineasFacturas->value("FACTURAS2CodArticulo").toString(), "TALADRO");
    EXPECT_DOUBLE_EQ(data::LineasFacturas->value("FACTURAS2Importe").toDouble(), 86.40);

    // Posted: one entry that balances, its number kept with the invoice.
    const QString hoy = QStringLiteral("15/06/2026");
    // The customer and the discount are on the debit side, the sales and the VAT on the credit
    // side. Sales are credited before the discount, which is why it has a line of its own: 294,31
    // + 5,12 = 299,43 = 112,80 + 86,40 + 57,00 + 41,00 + 2,23.
    const auto asiento = [](double cliente, double tercera, double iva3) {
        return std::vector<std::tuple<QString, double, double>>{
            {"430000042", cliente, 0}, {"6650000000", 5.12, 0}, {"70000001", 0, 112.80}, {"70000002", 0, 86.40},
            {"70000003", 0, tercera}, {"4770000021", 0, 41.00}, {"4770000004", 0, iva3}};
    };
    // Compares the whole journal, line by line and in order. The entry number is fixed, so calling
    // it again after a second save also shows that the first entry was replaced and not joined by
    // another.
    const auto comprueba = [&](const std::vector<std::tuple<QString, double, double>> &esperado) {
        const std::vector<test::ApunteGuardado> diario = libros.Diario();
        // The sizes must agree before the loop, which indexes both lists with the same counter. A
        // failure here leaves only the lambda, and the test goes on.
        ASSERT_EQ(diario.size(), esperado.size());
        for (std::size_t i = 0; i < diario.size(); ++i) {
            EXPECT_EQ(diario[i].asiento, "0000123");
            EXPECT_EQ(diario[i].fecha, hoy);
            EXPECT_EQ(diario[i].documento, "0000000001");
            EXPECT_EQ(diario[i].cuenta, std::get<0>(esperado[i]));
            EXPECT_DOUBLE_EQ(diario[i].debe, std::get<1>(esperado[i])) << i;
            EXPECT_DOUBLE_EQ(diario[i].haber, std::get<2>(esperado[i])) << i;
        }
        EXPECT_EQ(libros.Descuadre(diario), 0);
    };
    comprueba(asiento(294.31, 57.00, 2.23));
    EXPECT_EQ(cab->value("FACTURANumeroAsiento").toString(), "0000123");
    // The receivables: three receipts that add up to the total.
    std::vector<test::ReciboGuardado> recibos = libros.Recibos();
    ASSERT_EQ(recibos.size(), 3u);
    // 294,31 / 3 is 98,10 when rounded; two of those make 196,20 and the last receipt takes the
    // remaining 98,11.
    const double plazos[] = {98.10, 98.10, 98.11};
    // Counted in days from 15/06/2026, not in months, so the day of the month moves from 15 to 14
    // and 13.
    const QDate vencimientos[] = {QDate(2026, 7, 15), QDate(2026, 8, 14), QDate(2026, 9, 13)};
    for (int i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(recibos[size_t(i)].importe, plazos[i]);
        EXPECT_EQ(recibos[size_t(i)].vencimiento, vencimientos[i]);
        EXPECT_EQ(recibos[size_t(i)].cliente, "0000000042");
    }

    // Saved again: still one invoice, under its number.
    escribeCelda(w, 3, C::Cantidad, "4");
    w.Command2->click();
    EXPECT_EQ(cuenta(data::BaseFacturas, "FacturaTabla"), 1);
    EXPECT_EQ(cuenta(data::BaseFacturas, "FACTURASLineas"), 3);
    // No index is set here: the search needs FACTURASLineaIndice to be still the current one after
    // the save.
    data::LineasFacturas->Seek("=", {1.0, 3.0, "00"});
    EXPECT_DOUBLE_EQ(data::LineasFacturas->value("FACTURAS2Cantidad").toDouble(), 4);
    EXPECT_TRUE(empresa.guion.Peticiones().isEmpty()) << empresa.guion.Mensajes().join("|").toStdString();
    // Its entry follows, under the same number; its receipts keep theirs.
    comprueba({{"430000042", 313.68, 0}, {"6650000000", 5.50, 0}, {"70000001", 0, 112.80}, {"70000002", 0, 86.40},
               {"70000003", 0, 76.00}, {"4770000021", 0, 41.00}, {"4770000004", 0, 2.98}});
    // The counter had reached 123 with the first save; staying there shows that the second took no
    // new number.
    EXPECT_EQ(libros.Contador("proximoapunte"), 123);
    const std::vector<test::ReciboGuardado> otra = libros.Recibos();
    ASSERT_EQ(otra.size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(otra[size_t(i)].numero, recibos[size_t(i)].numero);

    // "&Conta" shows the entry in the floating panel and writes nothing.
    w.Command8->click();
    ASSERT_TRUE(w.SSPanel5->isVisible());
    EXPECT_EQ(w.SSPanel6->text(), "        Diario contable");
    EXPECT_EQ(w.Doc().VistaPreviaAsiento, 1);
    ui::FlexGrid &g = *w.vsFlexGrid1;
    // The two sides mirror each other: columns 0 to 2 are the debit and 3 to 5 the credit, with
    // the amounts at the outer edges.
    const QStringList titulos = {"Importe", "Debe", "Detalle", "Detalle", "Haber", "Importe"};
    for (int c = 0; c < 6; ++c)
        EXPECT_EQ(g.TextMatrix(0, c), titulos[c]);
    EXPECT_EQ(g.ColWidth(2), g.ColWidth(3));
    EXPECT_GE(g.ColWidth(2), 2750);
    EXPECT_EQ(g.TextMatrix(1, 0), "313,68");
    EXPECT_EQ(g.TextMatrix(1, 1), "430000042");
    EXPECT_EQ(g.TextMatrix(1, 2), "Ferretería Sol");
    EXPECT_EQ(g.TextMatrix(5, 4), "70000003");
    EXPECT_EQ(g.TextMatrix(5, 5), "76");
    // Seven entry lines fill rows 1 to 7, so the totals come in row 8.
    EXPECT_EQ(g.TextMatrix(8, 2), "Total Debe");
    EXPECT_EQ(g.TextMatrix(8, 3), "Total Haber");
    EXPECT_EQ(g.TextMatrix(8, 0), g.TextMatrix(8, 5)) << "the entry balances";
    EXPECT_EQ(g.CellBackColor(8, 0), QColor(224, 224, 224));
    EXPECT_TRUE(w.grab().save(test::artifactDir() + "/IMFAC_Diario.png"));
    w.Command1->click();
    EXPECT_FALSE(w.SSPanel5->isVisible());
    EXPECT_EQ(w.Doc().VistaPreviaAsiento, 0);
    EXPECT_EQ(libros.Diario().size(), 7u);
    EXPECT_EQ(libros.Contador("proximoapunte"), 123);
    // A double click on the "Documentos" strip offers to post every invoice again.
    empresa.guion.Responde(ui::vbNo);
    QTest::mouseDClick(w.SSPanel3, Qt::LeftButton);
    EXPECT_TRUE(empresa.guion.Ultima().texto.startsWith("Está a punto de contabilizar de nuevo"));
    EXPECT_EQ(libros.Diario().size(), 7u);
    // Forgets the question just answered, so that the messages shown if printing fails are those
    // of the printing.
    empresa.guion.Limpia();

    // Printed: saved once more (still one invoice), then through the report
    // dialog onto a printer that writes PDF files.
    test::PreparaImpresion();
    report::ImpresorasPrueba impresoras({"Oficina"}, test::freshDir("impresiones"));
    reports::RegistraDialogoInforme();
    // Queued before the click on Command4, because the report dialog is opened and closed inside
    // that click. The dialog is looked for among the top-level widgets by its type.
    QTimer::singleShot(0, [] {
        for (QWidget *v : QApplication::topLevelWidgets())
            if (auto *lista = qobject_cast<reports::LISTA *>(v)) {
                EXPECT_EQ(lista->Text1()->text(), "1");
                lista->Comando("DOS");
                lista->Comando("CUATRO");
            }
    });
    w.Command4->click();
    EXPECT_EQ(cuenta(data::BaseFacturas, "FacturaTabla"), 1);
    EXPECT_TRUE(report::parametrosInforme().ImpresoraPreferida.isEmpty());
    // There must be exactly one print job before its title and file are read from position 0.
    ASSERT_EQ(impresoras.Impresiones().size(), 1u) << empresa.guion.Mensajes().join("|").toStdString();
    EXPECT_EQ(impresoras.Impresiones()[0].titulo, "Impresión de Facturas");
    const QString pdf = textoPdf(impresoras.Impresiones()[0].fichero);
    // The multiline option lets ^ match at the start of each line of the extracted text, and \s+
    // in the patterns takes whatever spacing the columns leave.
    const auto linea = [&pdf](const char *patron) {
        return QRegularExpression(QString::fromUtf8(patron), QRegularExpression::MultilineOption).match(pdf).hasMatch();
    };
    EXPECT_TRUE(pdf.contains("Ferretería Sol")) << pdf.toStdString();
    EXPECT_TRUE(linea("TALADRO\\s+Taladro 600 W\\s+2,00\\s+48,00"));
    EXPECT_TRUE(linea("LIBRO\\s+Manual de bricolaje\\s+4,00"));
    EXPECT_TRUE(linea("Número:\\s+00/1"));
    // The VAT summary in its classes and the totals, with the book now at 4 units.
    EXPECT_TRUE(linea("^\\s*195,22\\s+21\\s+41,00"));
    EXPECT_TRUE(linea("^\\s*74,48\\s+4\\s+2,98"));
    EXPECT_TRUE(linea("Suma\\s+275,20"));
    EXPECT_TRUE(linea("Descuentos\\s+5,50"));
    EXPECT_TRUE(linea("IVA\\s+43,98"));
    EXPECT_TRUE(linea("TOTAL\\s+313,68 Euros"));
    // The dialog was registered outside this test's objects, so it is taken away here and not left
    // for the tests that follow.
    report::FijaDialogoInforme({});
}
