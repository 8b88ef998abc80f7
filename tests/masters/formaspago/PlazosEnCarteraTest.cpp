// A payment method made in its window, with its instalment rules, carried
// by the customer into an invoice: the saved invoice leaves in the portfolio
// the receipts those rules give.
#include "documents/contabilizacion/Contabilizacion.h"

#include "data/maestros/Clientes.h"
#include "documents/motor/EntradaTercero.h"
#include "finance/cartera/ListaRecibos.h"
#include "masters/marco/FormaDePago.h"
#include "masters/formaspago/FPAGO.h"
#include "documents/ventana/ControlesPorNombre.h"
#include "support/Espera.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTest>

using namespace torvex;

namespace {

// Types as a user would: the old text is selected so that it is replaced, and the Tab leaves the
// box, which lets the window react to the finished entry. The ASSERT needs a function returning
// void and leaves only this helper, not the calling test.
void escribe(masters::FPAGO &v, const char *caja, const QString &texto)
{
    auto *c = v.findChild<QLineEdit *>(caja);
    ASSERT_NE(c, nullptr) << caja;
    c->setFocus();
    c->selectAll();
    QTest::keyClicks(c, texto);
    QTest::keyClick(c, Qt::Key_Tab);
}

TEST(PlazosEnCartera, LaFacturaDejaLosRecibosQueDiceSuFormaDePago)
{
    test::Contabilizacion t;
    sesion().DecimalDelSistema = ",";
    sesion().MilesDelSistema = ".";
    {
        // The window lives only in this block, so it is destroyed before the invoice is made and
        // the method has to come from the table.
        masters::FPAGO v;
        v.show();
        QApplication::setActiveWindow(&v);
        // Keyboard focus depends on the window being active, so typing waits for that.
        ASSERT_TRUE(torvex::test::EsperaActiva(&v));
        escribe(v, "Text1", "12");
        escribe(v, "Text2", "Giro 30-60-90");
        v.findChild<QCheckBox *>("Check3")->setChecked(true);
        // Three instalments 30 days apart, paid on the 10th.
        for (const auto &[caja, texto] : {std::pair{"Text14", "3"}, std::pair{"Text15", "30"},
                                         std::pair{"Text16", "0"}, std::pair{"Text17", "10"}})
            escribe(v, caja, texto);
        escribe(v, "Text5", "1");
        QTest::keyClick(&v, Qt::Key_G, Qt::AltModifier);
        // A message here would mean that the save was questioned or refused, and the rest of the
        // test would have no method to work with.
        ASSERT_TRUE(t.guion.Peticiones().isEmpty()) << t.Mensajes().toStdString();
    }

    // The customer takes the method and its terms, as its window does.
    const auto forma = masters::LeeFormaDePago("0012");
    ASSERT_TRUE(forma);
    // The search must come first: it places the recordset on the customer, and Edit changes the
    // current record.
    ASSERT_TRUE(data::BuscaFila(data::RsClientesTabla, "CliCodigoIndice", {"0000000042"}));
    data::GrabaFila(data::RsClientesTabla, [&] {
        dao::Recordset &c = *data::RsClientesTabla;
        c.Edit();
        c.setValue("CliFormaPagoCodigo", forma->codigo);
        c.setValue("CliFormaPagoDesc", forma->descripcion);
        c.setValue("CliNumeroPlazos", forma->plazos);
        c.setValue("CliDiasEntrePagos", forma->diasEntrePagos);
        c.setValue("CliFechaFacturaPrimerPago", forma->diasDesdeFactura);
        c.setValue("CliDiaPrimerPago", forma->diaPrimerPago);
        c.setValue("CliDiaSegundoPago", forma->diaSegundoPago);
    });

    // The counter holds the last number used, so with 7 the first receipt is number 8.
    t.FijaContador("EmpNumRecibosVentas", 7);
    t.Nuevo("FACT", "15/03/2026");
    documents::LeerCliente(t.d);
    EXPECT_EQ(TextoCaja(t.d, "cText8"), "0012");
    // 100 plus 21 per cent makes 121.00, the amount to be split into three.
    t.Linea(1, "TORNILLO", "100", "1", "21", "1", "7000000001");
    t.Calcula();
    ASSERT_TRUE(t.Graba()) << t.Mensajes().toStdString();

    const std::vector<finance::ReciboPendiente> r = finance::LeeRecibosPendientes("0001", false, "00");
    // Stops before the loop if the number of receipts is wrong, as it indexes three entries.
    ASSERT_EQ(r.size(), 3u);
    // 121.00 in three parts gives 40.33 each, and the last takes the spare cent: 40.33 + 40.33 +
    // 40.34. The invoice is of 15/03 with 0 days to wait, so the first due date is the next 10th,
    // 10/04, and the others fall on the 10th of the two following months.
    const struct {
        const char *numero, *vence;
        double importe;
    } esperado[] = {{"8", "10/04/2026", 40.33}, {"9", "10/05/2026", 40.33}, {"10", "10/06/2026", 40.34}};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(esperado[i].numero);
        EXPECT_EQ(r[i].numero, esperado[i].numero);
        EXPECT_EQ(r[i].vencimiento.toDate(), QDate::fromString(esperado[i].vence, "dd/MM/yyyy"));
        EXPECT_DOUBLE_EQ(r[i].pendiente, esperado[i].importe);
        EXPECT_EQ(r[i].factura, 45);
        EXPECT_EQ(r[i].cliente, "0000000042");
    }
}

} // namespace
