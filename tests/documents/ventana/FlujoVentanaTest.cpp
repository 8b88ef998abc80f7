// The window's processing menu, its deletion and the stock panel of a line,
// as a user reaches them.

#include "documents/FlujoDePrueba.h"
#include "documents/VentanaDePrueba.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/CommandBarBand.h"
#include "platform/ui/CommandBarTool.h"
#include "platform/ui/Formats.h"

#include <QAction>
#include <QMenu>
#include <QDate>
#include <QToolButton>
#include <QTreeWidget>

using namespace torvex;
using namespace torvex::documents;
using namespace torvex::test;

namespace {

bool activa(VentanaDePrueba &w, const char *herramienta)
{
    // A tool that is not enabled is a step that the document on screen cannot take at that moment.
    return w.ActiveBar21->Tools(herramienta)->Enabled();
}

QMenu *menuProcesar(VentanaDePrueba &w)
{
    return w.ActiveBar21->Bands("POPUPPROCES")->menu();
}

} // namespace

TEST(FlujoVentana, ProcesarConvierteYBorrarLoDeshace)
{
    FlujoDePrueba empresa;
    // The stock is written twice, for the warehouse and as the article's own total, so that both
    // begin at 100.
    FlujoDePrueba::PonStock("TORNILLO", "0001", 100);
    data::BaseArticulos->Execute("UPDATE ArticulosTabla SET Stock = 100 WHERE ArtCodigo = 'TORNILLO'");

    VentanaDePrueba w("PEDI");
    w.escribeCodigo("42");
    escribeCelda(w, 1, C::Articulo, "TORNILLO");
    escribeCelda(w, 1, C::Cantidad, "5");
    w.Command2->click();
    ASSERT_EQ(w.Doc().DocumentoCargado, 1) << empresa.guion.Mensajes().join("|").toStdString();
    // Saving the order reserves its 5 units without taking them from stock, so the panel below
    // shows 100 in stock, 5 reserved and 95 available.
    EXPECT_EQ(FlujoDePrueba::Reservado("TORNILLO", "0001"), 5);

    // The stock panel of the line's quantity: every warehouse and a total row.
    w.CUERPOFA->setFocus();
    // The panel follows the selected cell: it is the quantity of a line with an article that
    // brings it up.
    w.CUERPOFA->Select(1, C::Cantidad);
    ASSERT_TRUE(w.PICTURESTOCK->isVisible());
    EXPECT_EQ(w.enstock->TextMatrix(0, 3), "Disponible");
    EXPECT_EQ(w.enstock->TextMatrix(1, 0), "0001.-Almacén principal");
    EXPECT_EQ(w.enstock->TextMatrix(1, 1), "100");
    EXPECT_EQ(w.enstock->TextMatrix(1, 2), "5");
    EXPECT_EQ(w.enstock->TextMatrix(1, 3), "95");
    EXPECT_EQ(w.enstock->TextMatrix(2, 1), "");
    // The total is the last row, so its place is taken from the row count and does not depend on
    // how many warehouses there are. Its figures carry two decimals, unlike those of the rows
    // above.
    const int total = w.enstock->Rows() - 1;
    EXPECT_EQ(w.enstock->TextMatrix(total, 0), "Total");
    EXPECT_EQ(w.enstock->TextMatrix(total, 3), "95,00");
    EXPECT_EQ(w.enstock->CellBackColor(total, 1), QColor(0, 0, 255));
    EXPECT_TRUE(w.grab().save(test::artifactDir() + "/IMFAC_PEDI_stock.png"));

    // "&Procesar" offers what an order becomes, and the delivery note is made.
    w.Command10->click();
    ASSERT_TRUE(menuProcesar(w)->isVisible());
    EXPECT_FALSE(activa(w, "Tool1"));
    EXPECT_TRUE(activa(w, "Tool2"));
    EXPECT_TRUE(activa(w, "Tool3"));
    // The menu has served to check what is enabled. The choice itself is made through the tool's
    // action, with the answer to its message queued first.
    menuProcesar(w)->hide();
    empresa.guion.Responde(ui::vbOK);
    w.ActiveBar21->Tools("Tool2")->action()->trigger();
    EXPECT_EQ(empresa.guion.Ultima().texto, "Se ha generado el albarán número 1 de la serie 00.");
    // The delivery note turns the reservation into a real issue: 5 reserved go to 0 and the stock
    // goes from 100 to 95.
    EXPECT_EQ(FlujoDePrueba::Reservado("TORNILLO", "0001"), 0);
    EXPECT_EQ(FlujoDePrueba::Stock("TORNILLO", "0001"), 95);
    // The order is shown again as stored: its line carried into note 1.
    EXPECT_FALSE(w.Doc().Modificado);
    EXPECT_EQ(w.TipoDocumento(), "PEDI");
    EXPECT_EQ(w.Doc().TipoDocumento, "PEDI");
    EXPECT_EQ(w.cText61->text(), "0000000001");
    EXPECT_EQ(NumeroInicial(w.CUERPOFA->TextMatrix(1, C::DocuVa)), 1);
    EXPECT_TRUE(w.LineaEnRojo(1));
    w.Command10->click();
    // The order's only line has been carried, so there is nothing left to convert and both tools
    // go off.
    EXPECT_FALSE(activa(w, "Tool2"));
    EXPECT_FALSE(activa(w, "Tool3"));
    menuProcesar(w)->hide();
    // Choices that start nothing change nothing.
    for (const char *nada : {"Tool0", "Tool5", "Tool9"})
        w.ActiveBar21->Tools(nada)->action()->trigger();
    // Still the one note made above.
    EXPECT_EQ(FlujoDePrueba::Valor(data::BaseAlbaranes, "SELECT COUNT(*) FROM AlbaranesTabla"), 1);

    // The delivery note opened and deleted after the question.
    VentanaDePrueba a("ALBA");
    // The number to open is queued before the click that asks for it.
    a.respuestas << "1";
    a.Picture8->click();
    ASSERT_EQ(a.cText72->text(), "0000000042");
    // Its order, and no quotation: the order came from none.
    ASSERT_EQ(a.TreeView1->topLevelItemCount(), 1);
    EXPECT_EQ(a.TreeView1->topLevelItem(0)->text(0), "Pedido");
    EXPECT_EQ(a.TreeView1->topLevelItem(0)->child(0)->text(0),
              "nº 1 fecha: 15/06/2026");
    // Two answers for two clicks, used in order: after No the note is still there, and after Yes
    // it is gone.
    empresa.guion.Responde(ui::vbNo).Responde(ui::vbYes);
    a.Command3->click();
    EXPECT_EQ(FlujoDePrueba::Valor(data::BaseAlbaranes, "SELECT COUNT(*) FROM AlbaranesTabla"), 1);
    a.Command3->click();
    const auto &p = empresa.guion.Ultima();
    EXPECT_EQ(p.texto, "Está a punto de eliminar un documento. ¿Seguro que desea eliminarlo?");
    EXPECT_EQ(p.titulo, "TorVex.- Gestión Empresarial");
    EXPECT_EQ(p.botones, ui::vbYesNo);
    EXPECT_EQ(FlujoDePrueba::Valor(data::BaseAlbaranes, "SELECT COUNT(*) FROM AlbaranesTabla"), 0);
    // Deleting the note undoes the conversion on both sides: the stock returns from 95 to 100 and
    // the order holds its 5 units again.
    EXPECT_EQ(FlujoDePrueba::Stock("TORNILLO", "0001"), 100);
    EXPECT_EQ(FlujoDePrueba::Reservado("TORNILLO", "0001"), 5);
    // The window is left on a new, empty document. Number 1 is not given out again after the
    // deletion, so it shows 2.
    EXPECT_EQ(a.cText61->text(), "0000000002");
    EXPECT_EQ(a.CUERPOFA->TextMatrix(1, C::Articulo), "");
    EXPECT_TRUE(empresa.guion.Errores().isEmpty()) << empresa.guion.Errores().join(" | ").toStdString();
}
