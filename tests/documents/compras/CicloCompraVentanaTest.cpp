// A purchase walked through the document window as a user does: the order,
// its delivery note and its invoice, each typed, saved and reopened.

#include "documents/VentanaDePrueba.h"
#include "documents/ContabilidadDePrueba.h"
#include "data/compras/ComprasPedidos.h"
#include "documents/compras/InstalacionCompras.h"
#include "documents/carga/AperturaDocumento.h"
#include "data/companias/Stocks.h"
#include "platform/ui/CommandBarBand.h"
#include "platform/ui/CommandBarTool.h"
#include "session/inicio/EstadoSesion.h"

#include <QAction>
#include <QTest>
#include <QMenu>

#include <QToolButton>

using namespace torvex;
using namespace torvex::test;

namespace {

// Drives one purchase from order to delivery note to invoice through the window's own buttons,
// checking databases, stock, costs and books after each step. The fixture prepares the supplier,
// the books and the tariff; Teclea types the same two lines, and Valor and Medio read back what a
// save left. The steps build on one another: the note is made from the saved order and corrected
// to 120 units at 0,4, and the invoice is made from that corrected note, so its figures rest on
// the earlier steps.
struct CicloCompra {
    VentaDePrueba empresa;
    ContabilidadDePrueba libros;

    // The orders file is created and opened here, before a window saves to it. The supplier's
    // code, payment method and account number recur in the bank row and in the books, so a change
    // to one of them has to be made in each place.
    CicloCompra()
    {
        data::CreaBDComprasPedidos();
        data::AbreBDComprasPedidos();
        documents::InstalaCompras();
        session::estado().ActualizaPreciosVenta = "03";
        fila(data::RsProveedoresTabla,
                     {{"ProvCodigo", "0000000007"}, {"ProvNombre", "Suministros Norte"}, {"ProvCif", "A11111111"},
                      {"ProvFormaPagoCodigo", "0002"}, {"ProvFormaPagoDesc", "Giro a 30 días"},
                      {"ProvCuentaPGC", 4000000007.0}, {"ProvTarifasCompras", "1"}});
        fila(data::RsPROVBANCOSDISP, {{"PROVBANCOSCODIGO", "0000000007"}, {"PROVBANCOSCUENTA", "5555555555"},
                                             {"PROVBANCOSENTIDAD", "0049"}, {"PROVBANCOSSUCURSAL", "0002"},
                                             {"PROVBANCOSDIGITO", "34"}});
        libros.Cuenta("4000000007", "Suministros Norte");
        libros.Cuenta("6000000000", "Compra de Mercaderías");
        libros.FormaPago("0002", true, false);
        // The next accounting entry therefore takes 42, which the test looks up as 0000042.
        libros.FijaContador("proximoapunte", 41);
        // The screws cost 0,80 so far; tariff 1 sells them at 50 % over.
        data::BuscaFila(data::RsArticulosTabla, "ArtCodigoIndice", {"TORNILLO"});
        // Edit and Update work on the row that BuscaFila has just made current, so the search must
        // come first; the new value is stored only at Update.
        data::RsArticulosTabla->Edit();
        // With a cost of 0,5 the sale price becomes 0,5 x 1,5 = 0,75, the figure checked after the
        // delivery note.
        data::RsArticulosTabla->setValue("TarifaPrecioVenta1", 50.0);
        data::RsArticulosTabla->Update();
    }
    ~CicloCompra()
    {
        // Clearing both hooks keeps the purchase loader and writer from staying installed for a
        // later test that did not ask for them. This runs while empresa and libros still exist, as
        // members are destroyed after the destructor's body.
        documents::FijaCargaCompras(nullptr);
        documents::FijaGrabacionCompras(nullptr);
    }

    // The supplier and two lines typed into a window of the kind.
    static void Teclea(VentanaDePrueba &w, const char *cantidadTornillos)
    {
        w.escribeCodigo("7");
        EXPECT_EQ(w.cText73->text(), "Suministros Norte");
        const struct {
            const char *articulo, *cantidad, *precio;
        } lineas[] = {{"TORNILLO", cantidadTornillos, "0,5"}, {"TALADRO", "2", "30"}};
        // The document's lines start at grid row 1, hence i + 1. With 100 screws they come to 50 +
        // 60 = 110, and with 21 % VAT to 133,10.
        for (int i = 0; i < 2; ++i) {
            escribeCelda(w, i + 1, C::Articulo, lineas[i].articulo);
            escribeCelda(w, i + 1, C::Cantidad, lineas[i].cantidad);
            escribeCelda(w, i + 1, C::Precio, lineas[i].precio);
        }
        // The screws go to the second warehouse.
        w.CUERPOFA->setTextMatrix(1, C::Almacen, "0002 Almacén Norte");
    }
    // Moves the shared articles recordset to this article and leaves it there, so a caller that
    // wants a field of another article must search again.
    static double Medio(const char *articulo)
    {
        data::BuscaFila(data::RsArticulosTabla, "ArtCodigoIndice", {articulo});
        return data::RsArticulosTabla->value("MedioCoste").toDouble();
    }
    // One value of a query, -1 when it gives no row.
    static double Valor(dao::DatabaseRef &base, const QString &sql)
    {
        dao::RecordsetRef rs = base->OpenRecordset(sql, dao::RecordsetType::Snapshot);
        // The value is read before the recordset is closed. Since a missing row gives -1, a check
        // for 0 also proves that the row exists.
        const double v = rs->eof() ? -1 : rs->value(0).toDouble();
        rs->Close();
        return v;
    }
    QString Mensajes() const { return empresa.guion.Mensajes().join(" | "); }
};

} // namespace

TEST(CicloCompraVentana, PedidoAlbaranYFacturaDesdeLaVentana)
{
    CicloCompra t;
    const auto stock = [](const char *articulo, const char *almacen) {
        return CicloCompra::Valor(data::BaseStocks,
                                  QString("SELECT CSTOCKSTOCK FROM CSTOCK WHERE CSTOCKARTICULO = '%1' AND "
                                          "CSTOCKALMACEN = '%2'")
                                      .arg(articulo, almacen));
    };
    const auto pendiente = [](const char *articulo, const char *almacen) {
        return CicloCompra::Valor(data::BaseStocks,
                                  QString("SELECT CSTOCKPTEENTRAR FROM CSTOCK WHERE CSTOCKARTICULO = '%1' AND "
                                          "CSTOCKALMACEN = '%2'")
                                      .arg(articulo, almacen));
    };

    // The order: numbered at its save; its units are awaited, nothing is in
    // stock and no cost is learnt yet.
    VentanaDePrueba w("CPED");
    CicloCompra::Teclea(w, "100");
    EXPECT_EQ(w.cText69->text(), "133,10");
    w.Command2->click();
    EXPECT_EQ(w.cText61->text(), "0000000001") << t.Mensajes().toStdString();
    EXPECT_EQ(w.Doc().DocumentoCargado, 1);
    EXPECT_EQ(CicloCompra::Valor(data::BaseComprasPedidos, "SELECT COUNT(*) FROM ComprasPedidosLineas"), 2);
    EXPECT_EQ(pendiente("TORNILLO", "0002"), 100);
    // A 0 and not -1: the order has already left a stock row for the screws, with its 100 units in
    // the awaited column alone.
    EXPECT_EQ(stock("TORNILLO", "0002"), 0);
    EXPECT_EQ(CicloCompra::Medio("TORNILLO"), 0);
    EXPECT_TRUE(t.libros.Diario().empty());

    // Its number typed in a new window, and Enter, opens it; a number of no
    // order leaves a new one and says so.
    {
        VentanaDePrueba p("CPED");
        // The number that fails goes first, to show that the same window can still open order 1
        // afterwards. The list ends on 1, so the checks after the loop see that order loaded.
        for (const auto &[tecleado, cargado] : {std::pair{"9", false}, std::pair{"1", true}}) {
            SCOPED_TRACE(tecleado);
            t.empresa.guion.Limpia();
            if (!cargado)
                t.empresa.guion.Responde(ui::vbOK);
            p.cText61->setFocus();
            p.cText61->selectAll();
            QTest::keyClicks(p.cText61, tecleado);
            QTest::keyClick(p.cText61, Qt::Key_Return);
            EXPECT_EQ(p.Doc().DocumentoCargado, cargado ? 1 : 0);
            EXPECT_EQ(p.cText72->text(), cargado ? "0000000007" : "");
            // Order 1 has used the first number, so the new document proposes 0000000002. After a
            // load the box keeps the 1 as it was typed.
            EXPECT_EQ(p.cText61->text(), cargado ? "1" : "0000000002");
            EXPECT_EQ(t.empresa.guion.Mensajes(),
                      cargado ? QStringList{}
                              : QStringList{"No hay ningún documento de este tipo con el número 9 en la serie 00: se "
                                            "sigue con uno nuevo."});
        }
        EXPECT_EQ(p.CUERPOFA->TextMatrix(2, C::Articulo), "TALADRO");
        EXPECT_TRUE(p.cText3->hasFocus());
        // Enter on the number the window proposed moves on, as before.
        VentanaDePrueba q("CPED");
        q.cText61->setFocus();
        // The proposed number belongs to no stored order, yet Enter must not look it up as it did
        // the 9; no answer is queued for a message here.
        QTest::keyClick(q.cText61, Qt::Key_Return);
        EXPECT_EQ(q.Doc().DocumentoCargado, 0);
        EXPECT_FALSE(q.cText61->hasFocus());
    }

    // Processed into its delivery note: the goods enter their warehouses and
    // each line teaches its article its cost; the user is told its number.
    w.Command10->click();
    w.ActiveBar21->Bands("POPUPPROCES")->menu()->hide();
    t.empresa.guion.Limpia();
    // Queued before the trigger, because the message appears while the action is still running.
    t.empresa.guion.Responde(ui::vbOK);
    w.ActiveBar21->Tools("Tool2")->action()->trigger();
    EXPECT_EQ(t.empresa.guion.Mensajes(), QStringList{"Se ha generado el albarán de compras número 1 de la serie 00."});
    EXPECT_EQ(w.TipoDocumento(), "CPED") << "the order is shown again";
    EXPECT_EQ(CicloCompra::Valor(data::BaseComprasAlbaranes, "SELECT COMPRASALBARANNumero FROM ComprasAlbaranesTabla"),
              1)
        << t.Mensajes().toStdString();
    EXPECT_EQ(CicloCompra::Valor(data::BaseComprasAlbaranes,
                                 "SELECT COMPRASALBARANNumeroPedido FROM ComprasAlbaranesTabla"),
              1);
    // MIN gives 1 only when no line was left at 0, so one query covers both lines.
    EXPECT_EQ(CicloCompra::Valor(data::BaseComprasAlbaranes,
                                 "SELECT MIN(COMPRASALBARAN2DocuViene) FROM COMPRASALBARANESLineas"),
              1);
    EXPECT_EQ(CicloCompra::Valor(data::BaseComprasPedidos, "SELECT ComprasPedidosNumeroAlbara FROM "
                                                           "ComprasPedidosTabla"),
              1);
    EXPECT_EQ(stock("TORNILLO", "0002"), 100);
    EXPECT_EQ(stock("TALADRO", "0001"), 2);
    EXPECT_EQ(pendiente("TORNILLO", "0002"), 0);
    EXPECT_DOUBLE_EQ(CicloCompra::Medio("TORNILLO"), 0.5);
    EXPECT_DOUBLE_EQ(CicloCompra::Medio("TALADRO"), 30);
    // Searched again because Medio left the recordset on the drills.
    data::BuscaFila(data::RsArticulosTabla, "ArtCodigoIndice", {"TORNILLO"});
    EXPECT_DOUBLE_EQ(data::RsArticulosTabla->value("TarifaPrecioVenta7").toDouble(), 0.75);

    // The note reopened, a quantity and its price corrected and saved again:
    // only the 20 more units enter, and the average follows the note.
    VentanaDePrueba a("CALB");
    a.respuestas << "1";
    a.Picture8->click();
    ASSERT_EQ(a.cText72->text(), "0000000007") << t.Mensajes().toStdString();
    EXPECT_EQ(a.CUERPOFA->TextMatrix(1, C::Cantidad), "100");
    escribeCelda(a, 1, C::Cantidad, "120");
    escribeCelda(a, 1, C::Precio, "0,4");
    a.Command2->click();
    EXPECT_EQ(CicloCompra::Valor(data::BaseComprasAlbaranes, "SELECT COUNT(*) FROM ComprasAlbaranesTabla"), 1);
    EXPECT_EQ(stock("TORNILLO", "0002"), 120);
    EXPECT_EQ(stock("TALADRO", "0001"), 2);
    // The note's 120 units at 0,4 replace its earlier 100 at 0,5. Adding just the 20 new units to
    // the old cost would have given (50 + 8) / 120 = 0,48.
    EXPECT_DOUBLE_EQ(CicloCompra::Medio("TORNILLO"), 0.4);
    EXPECT_TRUE(a.grab().save(test::artifactDir() + "/IMFAC_CALB.png"));
    // Nothing is owed or posted until the invoice.
    EXPECT_TRUE(t.libros.Diario().empty());
    EXPECT_TRUE(t.libros.Recibos().empty());

    // Processed into its invoice: posted, payable in one receipt, the
    // supplier's prices learnt; stock and costs stay where the note left them.
    a.Command10->click();
    a.ActiveBar21->Bands("POPUPPROCES")->menu()->hide();
    t.empresa.guion.Responde(ui::vbOK);
    a.ActiveBar21->Tools("Tool3")->action()->trigger();
    EXPECT_EQ(t.empresa.guion.Ultima().texto, "Se ha generado la factura de compras número 1 de la serie 00.");
    EXPECT_EQ(CicloCompra::Valor(data::BaseComprasFacturas, "SELECT ComprasFacturaNumero FROM ComprasFacturaTabla"), 1)
        << t.Mensajes().toStdString();
    EXPECT_EQ(CicloCompra::Valor(data::BaseComprasFacturas, "SELECT ComprasFacturaNumeroAlbara FROM "
                                                            "ComprasFacturaTabla"),
              1);
    EXPECT_EQ(CicloCompra::Valor(data::BaseComprasAlbaranes, "SELECT COMPRASALBARANNumeroFactur FROM "
                                                             "ComprasAlbaranesTabla"),
              1)
        << "the note counts as invoiced";
    const std::vector<ApunteGuardado> asiento = t.libros.Diario("0000042");
    // The calls to back() below need at least one line.
    ASSERT_FALSE(asiento.empty()) << t.Mensajes().toStdString();
    EXPECT_EQ(t.libros.Descuadre(asiento), 0);
    EXPECT_EQ(asiento.back().cuenta, "4000000007");
    // 120 x 0,4 + 2 x 30 = 108, and 21 % VAT makes 130,68: the invoice takes the corrected
    // quantity and price, not the order's.
    EXPECT_DOUBLE_EQ(asiento.back().haber, 130.68);
    const std::vector<ReciboGuardado> recibos = t.libros.Recibos();
    ASSERT_EQ(recibos.size(), 1u);
    EXPECT_DOUBLE_EQ(recibos[0].importe, 130.68);
    EXPECT_EQ(CicloCompra::Valor(data::BaseProveedores, "SELECT provartiprecio FROM provarticli WHERE "
                                                        "provartilinea = 'TORNILLO'"),
              0.4);
    EXPECT_EQ(CicloCompra::Valor(data::BaseComprasFacturas,
                                 "SELECT MIN(ComprasFacturaS2DocuViene) FROM ComprasFacturaSLineas"),
              1);
    // Still 120: the note has already brought the goods in, and counting them again at the invoice
    // would give 240.
    EXPECT_EQ(stock("TORNILLO", "0002"), 120);
    EXPECT_DOUBLE_EQ(CicloCompra::Medio("TORNILLO"), 0.4);

    // The invoice opened shows what was stored.
    VentanaDePrueba f("CFAC");
    f.respuestas << "1";
    f.Picture8->click();
    EXPECT_EQ(f.cText72->text(), "0000000007") << t.Mensajes().toStdString();
    EXPECT_EQ(f.cText69->text(), "130,68");
    EXPECT_EQ(f.CUERPOFA->TextMatrix(1, C::Cantidad), "120");
    EXPECT_EQ(f.CUERPOFA->TextMatrix(2, C::Articulo), "TALADRO");
    EXPECT_TRUE(t.empresa.guion.Errores().isEmpty()) << t.empresa.guion.Errores().join(" | ").toStdString();
}
