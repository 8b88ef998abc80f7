// A sales invoice typed into the document window as a user would, saved,
// saved again and printed.

#include "documents/VentanaDePrueba.h"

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
}
