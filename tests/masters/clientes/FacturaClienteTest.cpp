// A customer's whole road: created in its window, invoiced in the document
// window, kept while the invoice exists and deleted once it is gone.
#include "PruebaClientes.h"

#include "documents/VentanaDePrueba.h"

#include "data/contabilidad/FichaCuenta.h"
#include "data/empresa/TiposIva.h"
#include "data/maestros/Articulos.h"
#include "data/maestros/Telefonos.h"
#include "data/ventas/Facturas.h"
#include "masters/clientes/Clientes.h"
#include "masters/clientes/FichaCliente.h"
#include "platform/core/Sesion.h"
#include "platform/ui/grid/FlexGrid.h"
#include "session/inicio/EstadoSesion.h"

using namespace torvex;
using namespace torvex::masters;
using test::Anade;

namespace {

class FacturaCliente : public test::PruebaClientes
{
};

// The phases build on one another through the stored records, so order matters. ASSERT marks
// results without which later steps make no sense and ends the test; EXPECT records the failure
// and goes on.
TEST_F(FacturaCliente, SeCreaSeFacturaNoSeBorraConFacturaYSeBorraSinElla)
{
    // Ten digits fit the account checked later: prefix 43 plus the last eight digits of customer
    // code 0000000002 gives 4300000002.
    sesion().DigitosCuenta = 10;
    session::estado().MascaraImportes = QStringLiteral("##,##.00");
    session::estado().MonedaBase = QStringLiteral("Euros");
    Anade(data::RsIVATAB, {{"CodiIVA", "1"}, {"DescIVA", "General"}, {"TipoIVA", 21.0}, {"AdonIVA", "1"}});
    // TipoIVA here holds the code "1" that matches CodiIVA in the row above, whereas in that table
    // TipoIVA holds the rate, 21.0.
    Anade(data::RsArticulosTabla, {{"ArtCodigo", "TALADRO"},
                                   {"Descripcion", "Taladro 600 W"},
                                   {"TipoIVA", "1"},
                                   {"TarifaPrecioVenta7", 50.0},
                                   {"TarifaPrecioVenta8", 48.0}});

    {
        // The block ends this window's handle before the customer is read back, so the checks
        // below look at stored data.
        auto v = abre<Clientes>();
        lateral(*v, "NUEVA");
        // Later steps spell this code out, so another proposal has to stop the test here.
        ASSERT_EQ(v->Caja("Text49")->text(), "0000000002");
        v->Caja("Text51")->insert("Ferretería Sol");
        escribe(v->Caja("Text8"), "B12345678");
        escribe(v->Caja("Text4"), "Mayor 1");
        v->Caja("Text9")->setFocus(); // the account is proposed from the code
        v->SSTab1()->tabBar()->setCurrentIndex(1);
        v->vsFlexGrid(1)->setTextMatrix(2, 0, "Almacen 3");
        v->SSTab1()->tabBar()->setCurrentIndex(0);
        v->vsFlexGrid(4)->setTextMatrix(1, 0, "960000000");
        v->vsFlexGrid(2)->setTextMatrix(1, 4, "1234567890");
        v->vsFlexGrid(3)->setTextMatrix(2, 0, "TALADRO");
        alt(*v, Qt::Key_G);
        // A complaint raised while saving shows up as a message; its text is printed with the
        // failure.
        ASSERT_TRUE(dialogos.Mensajes().isEmpty()) << dialogos.Mensajes().join("|").toStdString();
    }
    ASSERT_TRUE(data::LeeCuenta(QStringLiteral("4300000002")));
    const Cliente creado = *FichaCliente::Lee("0000000002");
    // Only row 2 of the address grid was typed above, yet two addresses are expected.
    EXPECT_EQ(creado.direcciones.size(), 2);
    EXPECT_EQ(creado.telefonos.size(), 1);
    EXPECT_EQ(creado.bancos.size(), 1);
    EXPECT_EQ(creado.conceptos.size(), 1);

    {
        test::VentanaDePrueba w("FACT");
        // The short code must resolve to the padded one: "2" finds 0000000002, as the name check
        // confirms.
        w.escribeCodigo("2");
        EXPECT_EQ(w.cText73->text(), "Ferretería Sol");
        test::escribeCelda(w, 1, test::C::Articulo, "TALADRO");
        test::escribeCelda(w, 1, test::C::Cantidad, "2");
        w.Command2->click();
        EXPECT_TRUE(dialogos.Mensajes().isEmpty()) << dialogos.Mensajes().join("|").toStdString();
    }
    dao::RecordsetRef &cab = data::TablaFacturas;
    cab->setIndex("FacturaNumIndice");
    // Seek works on the current index, so setIndex has to come first, and the key values follow
    // that index's field order.
    cab->Seek("=", {1.0, "00"});
    ASSERT_FALSE(cab->noMatch());
    EXPECT_EQ(cab->value("FACTURANumcli").toString(), "0000000002");

    auto v = abre<Clientes>();
    escribe(v->Caja("Text49"), "2");
    // The answer is queued before the click because the dialog opens while the click is being
    // handled.
    dialogos.Responde(ui::vbOK);
    lateral(*v, "BORRAR");
    EXPECT_EQ(dialogos.Ultima().texto, "El cliente no se puede eliminar: tiene facturas en el ejercicio 2026.");
    EXPECT_TRUE(FichaCliente::Lee("0000000002"));

    // The invoice goes (deleting documents belongs to the document window).
    data::BaseFacturas->Execute("DELETE FROM FACTURASLineas");
    // Lines went first, then headers. With no WHERE clause, both tables end up empty.
    data::BaseFacturas->Execute("DELETE FROM FacturaTabla");
    dialogos.Responde(ui::vbYes);
    // The same window is still open on the same customer, so the deletion must look for invoices
    // again instead of keeping its earlier refusal.
    lateral(*v, "BORRAR");
    EXPECT_EQ(dialogos.Ultima().texto, "El Cliente Ferretería Sol será eliminado. ¿Está seguro?");
    EXPECT_FALSE(FichaCliente::Lee("0000000002"));
    EXPECT_FALSE(data::LeeCuenta(QStringLiteral("4300000002")));
    // Phones live in a separate database. One was stored earlier, so a count of zero shows that
    // the deletion reached it.
    EXPECT_EQ(data::BaseTelefonos
                  ->OpenRecordset("SELECT COUNT(*) FROM TELEFON WHERE TELECODIGO = '0000000002'",
                                  dao::RecordsetType::Snapshot)
                  ->value(0)
                  .toLongLong(),
              0);
    EXPECT_EQ(v->Caja("Text49")->text(), "");
}

} // namespace
