// A customer under the equivalence surcharge: the window's panel and every
// shipped sales template show the VAT and the surcharge apart, each line at
// its VAT rate, and base + VAT + surcharge is the total printed. An ordinary
// customer's document prints as before.

#include "documents/VentanaDePrueba.h"
#include "documents/ContabilidadDePrueba.h"
#include "data/companias/Ciclos.h"
#include "data/companias/Imagenes.h"
#include "data/sesion/CodigosPostales.h"
#include "platform/report/DialogoInforme.h"
#include "platform/report/Impresoras.h"
#include "reports/dialogo/LISTA.h"
#include "resources/Recursos.h"
#include "ImpresionDePrueba.h"
#include "support/TextoPdf.h"

#include <QRegularExpression>
#include <QTimer>

#include <cmath>

using namespace torvex;
using namespace torvex::documents;
using namespace torvex::test;

namespace {

// Multiline mode lets a pattern's ^ match at the start of each printed line, not only at the start
// of the PDF's text. The summary patterns of the test rely on it. fromUtf8 keeps accented text
// such as "plástica" intact in the pattern.
bool tieneLinea(const QString &pdf, const char *patron)
{
    return QRegularExpression(QString::fromUtf8(patron), QRegularExpression::MultilineOption).match(pdf).hasMatch();
}

// Writes the template into the shared sales-cycle record, in the column named after the step: step
// 4 goes to DOCCICDOCU4. It has to return void because ASSERT_FALSE leaves the function with a
// bare return.
void fijaPlantilla(int paso, const char *plantilla)
{
    dao::RecordsetRef &c = data::RsCICLOTAB;
    // Seek searches the current index, so the index is chosen first.
    c->setIndex("CICLOSINDICE");
    c->Seek("=", {"I"});
    ASSERT_FALSE(c->noMatch());
    // Edit opens the found record for writing and Update stores it; a value set outside that pair
    // would not be saved.
    c->Edit();
    c->setValue(QStringLiteral("DOCCICDOCU%1").arg(paso), QString::fromUtf8(plantilla));
    c->Update();
}

} // namespace

TEST(RecargoImpreso, IvaYRecargoPorSeparadoEnPantallaYEnCadaPlantilla)
{
    // The last case repeats Factura.rpt with regimen 0, so the same template is checked with and
    // without the surcharge.
    const struct {
        const char *tipo;
        int paso; // the sales-cycle step whose template is set
        const char *plantilla;
        double regimen; // 1: equivalence surcharge
    } casos[] = {
        {"FACT", 4, "Factura.rpt", 1},     {"FACT", 4, "Factura Tarvel.rpt", 1}, {"FACT", 4, "Abono.rpt", 1},
        {"ALBA", 3, "Albaran.rpt", 1},     {"PEDI", 2, "Pedido.rpt", 1},         {"PRES", 1, "Presupuesto.rpt", 1},
        {"FACT", 4, "Factura.rpt", 0},
    };
    // Each pass builds its own company, books, window and printer, which go out of scope before
    // the next case.
    for (const auto &k : casos) {
        SCOPED_TRACE(std::string(k.tipo) + " " + k.plantilla + (k.regimen ? " con recargo" : " sin recargo"));
        const bool recargo = k.regimen != 0;
        test::VentaDePrueba empresa;
        empresa.ClienteMayorista("A", k.regimen);
        for (const auto &[codigo, descripcion, tipoIva, precio] :
             {std::tuple{"PINTURA", "Pintura plástica", "1", 100.0}, std::tuple{"ARROZ", "Arroz redondo", "2", 12.5}}) {
            QVariantMap a{{"ArtCodigo", codigo}, {"Descripcion", QString::fromUtf8(descripcion)},
                          {"Familia", "VAR"}, {"TipoIVA", tipoIva}, {"CuentaVentas", 70000001.0}};
            // The same price goes into tariffs 7 to 12, so the expected amounts don't depend on
            // which of these the customer's tariff reads.
            for (int t = 7; t <= 12; ++t)
                a.insert(QStringLiteral("TarifaPrecioVenta%1").arg(t), precio);
            empresa.Articulo(a);
        }
        test::ContabilidadDePrueba libros;
        libros.Cuenta("70000001", "Ventas");
        // The surcharge of type 5 (10 % + 1,4 %) posts to its own account.
        data::BaseEmpresas->Execute("UPDATE CUENTASP SET CASILLAIVA52 = ?", {4774000014.0});
        // The code must be the number just written to CASILLAIVA52, here as text.
        libros.Cuenta("4774000014", "H.P. Recargo equivalencia 1,4%");
        libros.FormaPago("0001", false, false);
        test::PreparaImpresion();
        fijaPlantilla(k.paso, k.plantilla);

        VentanaDePrueba w(k.tipo);
        teclea("42");
        pulsa(Qt::Key_Return);
        ASSERT_EQ(w.cText73->text(), "Ferretería Sol");
        escribeCelda(w, 1, C::Articulo, "PINTURA");
        escribeCelda(w, 1, C::Cantidad, "2");
        escribeCelda(w, 2, C::Articulo, "ARROZ");
        escribeCelda(w, 2, C::Cantidad, "10");
        // 26,20 is 21 + 5,2. The cell's stored text and its displayed text differ only for a
        // surcharge customer.
        EXPECT_EQ(w.CUERPOFA->TextMatrix(1, C::Iva), recargo ? "26,20" : "21,00") << "the line keeps rate + surcharge";
        EXPECT_EQ(w.CUERPOFA->TextDisplay(1, C::Iva), "21,00") << "and shows the rate alone";
        EXPECT_TRUE(empresa.guion.Peticiones().isEmpty()) << empresa.guion.Mensajes().join("|").toStdString();

        // The panel: the I.V.A. box holds the VAT alone, the summary's
        // classes the surcharge, and the totals' surcharge box their sum.
        const std::pair<const char *, const char *> panel[] = {
            {"cLabel88", "200,00"}, {"cLabel89", "21"},  {"cLabel90", "42,00"}, {"cLabel102", recargo ? "10,40" : ""},
            {"cLabel91", "125,00"}, {"cLabel92", "10"},  {"cLabel93", "12,50"}, {"cLabel101", recargo ? "1,75" : ""},
            {"cText64", "325,00"},  {"cText1", "54,50"}, {"cTextRecargo", recargo ? "12,15" : ""},
            {"cText69", recargo ? "391,65" : "379,50"},
        };
        // Worked through: 2 × 100 = 200, with VAT 42 and surcharge 10,40 at 5,2 %; 10 × 12,50 =
        // 125, with VAT 12,50 and surcharge 1,75 at 1,4 %. So 325 + 54,50 + 12,15 = 391,65.
        // Without the surcharge its boxes are empty, not zero.
        for (const auto &[control, valor] : panel)
            EXPECT_EQ(w.Texto(control), QString::fromUtf8(valor)) << control;

        // Printed through the report dialog onto a printer that writes PDF files.
        report::ImpresorasPrueba impresoras({"Oficina"}, test::freshDir("impresiones"));
        reports::RegistraDialogoInforme();
        // Arranged before the click, since the printout is expected as soon as click() returns.
        test::ImprimeCuandoSalgaLaLista();
        w.Command4->click();
        // Reset ahead of the ASSERT, which would leave the test on failure with the dialog still
        // registered.
        report::FijaDialogoInforme({});
        ASSERT_EQ(impresoras.Impresiones().size(), 1u) << empresa.guion.Mensajes().join("|").toStdString();
        const QString pdf = textoPdf(impresoras.Impresiones()[0].fichero);
        // The regimen in the name keeps the two Factura.rpt printouts apart.
        guardaArtefacto(impresoras.Impresiones()[0].fichero,
                        QStringLiteral("Recargo%1_%2_%3.pdf").arg(int(k.regimen)).arg(k.tipo).arg(QString::fromUtf8(k.plantilla)));
        EXPECT_TRUE(tieneLinea(pdf, "PINTURA\\s+Pintura plástica\\s+2,00\\s+100,00\\s+21\\s+200,00")) << pdf.toStdString();
        EXPECT_TRUE(tieneLinea(pdf, "ARROZ\\s+Arroz redondo\\s+10,00\\s+12,50\\s+10\\s+125,00"));
        // Without the surcharge the pattern ends at the VAT amount and would accept more columns
        // after it; the missing surcharge is checked through rec below.
        EXPECT_TRUE(tieneLinea(pdf, recargo ? "^\\s*200,00\\s+21\\s+42,00\\s+5,2\\s+10,40" : "^\\s*200,00\\s+21\\s+42,00"));
        EXPECT_TRUE(tieneLinea(pdf, recargo ? "^\\s*125,00\\s+10\\s+12,50\\s+1,4\\s+1,75" : "^\\s*125,00\\s+10\\s+12,50"));
        // Amounts come back as whole cents, 325,00 as 32500, so the sum can be compared exactly.
        const long base = ImporteTrasRotulo(pdf, "Base imponible"), iva = ImporteTrasRotulo(pdf, "IVA"),
                   rec = ImporteTrasRotulo(pdf, "Recargo de equivalencia"), total = ImporteTrasRotulo(pdf, "TOTAL");
        EXPECT_EQ(base, 32500);
        EXPECT_EQ(iva, 5450);
        // -1 stands for a label that isn't printed, which is why the sum below leaves rec out for
        // an ordinary customer.
        EXPECT_EQ(rec, recargo ? 1215 : -1);
        EXPECT_EQ(total, recargo ? 39165 : 37950);
        EXPECT_EQ(base + iva + (recargo ? rec : 0), total) << "the printed figures add up";
        EXPECT_TRUE(empresa.guion.Peticiones().isEmpty()) << empresa.guion.Mensajes().join("|").toStdString();
    }
}
