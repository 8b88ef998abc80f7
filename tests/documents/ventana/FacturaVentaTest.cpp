// A sales invoice typed into the document window as a user would, saved,
// saved again and printed.

#include "documents/VentanaDePrueba.h"
#include "data/companias/Ciclos.h"
#include "data/companias/Imagenes.h"
#include "data/companias/RecibosCartera.h"
#include "data/sesion/CodigosPostales.h"
#include "platform/report/DialogoInforme.h"
#include "platform/report/Impresoras.h"
#include "platform/report/ParametrosInforme.h"
#include "reports/dialogo/LISTA.h"
#include "resources/Recursos.h"
#include "support/TextoPdf.h"

#include <QRegularExpression>
#include <QTimer>

using namespace torvex;
using namespace torvex::documents;
using namespace torvex::test;

namespace {

qint64 cuenta(dao::DatabaseRef &base, const QString &tabla)
{
    dao::RecordsetRef rs = base->OpenRecordset("SELECT COUNT(*) FROM " + tabla, dao::RecordsetType::Snapshot);
    const qint64 n = rs->value(0).toLongLong();
    rs->Close();
    return n;
}

} // namespace

TEST(FacturaVenta, DePrincipioAFinEnLaVentana)
{
    test::VentaDePrueba empresa;
    empresa.ClienteMayorista("B", 0, 2);
    VentanaDePrueba w("FACT");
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
        const char *articulo, *cantidad, *precio, *dto, *importe;
    } lineas[] = {{"TORNILLO", "100", "1,2", "6", "112,80"}, {"TALADRO", "2", "48", "10", "86,40"},
                  {"LIBRO", "3", "19", "", "57,00"}};
    for (int i = 0; i < 3; ++i) {
        const int fila = i + 1;
        escribeCelda(w, fila, C::Articulo, lineas[i].articulo);
        EXPECT_EQ(w.CUERPOFA->TextMatrix(fila, C::Precio), lineas[i].precio);
        EXPECT_EQ(w.CUERPOFA->TextMatrix(fila, C::Descuento), lineas[i].dto);
        escribeCelda(w, fila, C::Cantidad, lineas[i].cantidad);
        EXPECT_EQ(w.CUERPOFA->TextMatrix(fila, C::Importe), lineas[i].importe) << lineas[i].articulo;
    }
    EXPECT_TRUE(empresa.guion.Peticiones().isEmpty()) << empresa.guion.Mensajes().join("|").toStdString();

    // The VAT summary in its classes and the totals, as worked out by hand:
    // 256,20 of goods, 2 % prompt-payment discount 5,12, VAT on the
    // discounted bases.
    const std::pair<const char *, const char *> panel[] = {
        {"cLabel106", "1"},       {"cLabel88", "195,21"}, {"cLabel89", "21"},     {"cLabel90", "41,00"},
        {"cLabel107", "3"},       {"cLabel91", "55,86"},  {"cLabel92", "4"},      {"cLabel93", "2,23"},
        {"cLabel108", ""},        {"cText64", "256,20"},  {"cText65", "5,12"},    {"cText1", "43,23"},
        {"cText66", ""},          {"cText69", "294,31"},
    };
    for (const auto &[control, valor] : panel)
        EXPECT_EQ(w.Texto(control), QString::fromUtf8(valor)) << control;

    const QString png = test::artifactDir() + "/IMFAC_FACT_lleno.png";
    EXPECT_TRUE(w.grab().save(png));

    // Saved: the header and its three lines are stored.
    w.Command2->click();
    EXPECT_TRUE(empresa.guion.Peticiones().isEmpty()) << empresa.guion.Mensajes().join("|").toStdString();
    EXPECT_EQ(w.cText61->text(), "0000000001");
    EXPECT_EQ(w.Doc().DocumentoCargado, 1);
    ASSERT_EQ(cuenta(data::BaseFacturas, "FacturaTabla"), 1);
    EXPECT_EQ(cuenta(data::BaseFacturas, "FACTURASLineas"), 3);
    dao::RecordsetRef &cab = data::TablaFacturas;
    cab->setIndex("FacturaNumIndice");
    cab->Seek("=", {1.0, "00"});
    ASSERT_FALSE(cab->noMatch());
    EXPECT_EQ(cab->value("FACTURANumcli").toString(), "0000000042");
    EXPECT_DOUBLE_EQ(cab->value("FACTURASuma").toDouble(), 256.20);
    EXPECT_DOUBLE_EQ(cab->value("FACTURADescuentos").toDouble(), 5.12);
    EXPECT_DOUBLE_EQ(cab->value("FACTURAIVA").toDouble(), 43.23);
    EXPECT_DOUBLE_EQ(cab->value("FACTURATotal").toDouble(), 294.31);
    EXPECT_DOUBLE_EQ(cab->value("FACTURABases1").toDouble(), 195.21); // each line's share rounded
    EXPECT_DOUBLE_EQ(cab->value("FACTURABases2").toDouble(), 55.86);
    data::LineasFacturas->setIndex("FACTURASLineaIndice");
    data::LineasFacturas->Seek("=", {1.0, 2.0, "00"});
    ASSERT_FALSE(data::LineasFacturas->noMatch());
    EXPECT_EQ(data::LineasFacturas->value("FACTURAS2CodArticulo").toString(), "TALADRO");
    EXPECT_DOUBLE_EQ(data::LineasFacturas->value("FACTURAS2Importe").toDouble(), 86.40);

    // Saved again: still one invoice, under its number.
    escribeCelda(w, 3, C::Cantidad, "4");
    w.Command2->click();
    EXPECT_EQ(cuenta(data::BaseFacturas, "FacturaTabla"), 1);
    EXPECT_EQ(cuenta(data::BaseFacturas, "FACTURASLineas"), 3);
    data::LineasFacturas->Seek("=", {1.0, 3.0, "00"});
    EXPECT_DOUBLE_EQ(data::LineasFacturas->value("FACTURAS2Cantidad").toDouble(), 4);
    EXPECT_TRUE(empresa.guion.Peticiones().isEmpty()) << empresa.guion.Mensajes().join("|").toStdString();

    // Printed: saved once more (still one invoice), then through the report
    // dialog onto a printer that writes PDF files.
    recursos::InstalaRecursos();
    sesion().UsuarioActivo = "ANA";
    for (auto [crea, abre] : std::initializer_list<std::pair<void (*)(), void (*)()>>{
             {data::CreaBDImagenes, data::AbreBDImagenes},
             {data::CreaBDCiclos, data::AbreBDCiclos},
             {data::CreaBDRecibosCartera, data::AbreBDRecibosCartera},
             {data::CreaBDCodigosPostales, data::AbreBDCodigosPostales}}) {
        crea();
        abre();
    }
    report::ImpresorasPrueba impresoras({"Oficina"}, test::freshDir("impresiones"));
    reports::RegistraDialogoInforme();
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
    ASSERT_EQ(impresoras.Impresiones().size(), 1u) << empresa.guion.Mensajes().join("|").toStdString();
    EXPECT_EQ(impresoras.Impresiones()[0].titulo, "Impresión de Facturas");
    const QString pdf = textoPdf(impresoras.Impresiones()[0].fichero);
    const auto linea = [&pdf](const char *patron) {
        return QRegularExpression(QString::fromUtf8(patron), QRegularExpression::MultilineOption).match(pdf).hasMatch();
    };
    EXPECT_TRUE(pdf.contains("Ferretería Sol")) << pdf.toStdString();
    EXPECT_TRUE(linea("TALADRO\\s+Taladro 600 W\\s+2,00\\s+48,00"));
    EXPECT_TRUE(linea("LIBRO\\s+Manual de bricolaje\\s+4,00"));
    EXPECT_TRUE(linea("Número:\\s+00/1"));
    // The VAT summary in its classes and the totals, with the book now at 4 units.
    EXPECT_TRUE(linea("^\\s*195,21\\s+21\\s+41,00"));
    EXPECT_TRUE(linea("^\\s*74,48\\s+4\\s+2,98"));
    EXPECT_TRUE(linea("Suma\\s+275,20"));
    EXPECT_TRUE(linea("Descuentos\\s+5,50"));
    EXPECT_TRUE(linea("IVA\\s+43,98"));
    EXPECT_TRUE(linea("TOTAL\\s+313,68 Euros"));
    report::FijaDialogoInforme({});
}
