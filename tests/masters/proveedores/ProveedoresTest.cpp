// The supplier window driven as a user drives it, offscreen.
#include "PruebaProveedores.h"

#include "data/maestros/Articulos.h"
#include "data/sesion/CodigosPostales.h"
#include "data/sesion/Divisas.h"
#include "platform/core/ProgramFolder.h"
#include "platform/registry/Registro.h"
#include "platform/ui/SideBarGroup.h"
#include "session/mando/CatalogoVentanas.h"
#include "tests/support/TestEnv.h"
#include "support/Espera.h"

#include <QMenu>
#include <QPlainTextEdit>

using namespace torvex;
using namespace torvex::masters;

namespace {

// Opens the supplier window and works it through its boxes, grids, side bar and Alt keys, then
// compares what the window shows with what FichaProveedor::Lee finds stored. Replies to message
// boxes are queued before the action that asks, and they are used up in that order. Printing and
// launching are recorded in lists that the tests inspect.
class VentanaProveedores : public test::PruebaProveedores
{
protected:
    // A command that is not allowed is missing from the bar, not greyed out, so the test is
    // whether the item exists at all.
    static bool enBarra(Proveedores &v, const char *clave)
    {
        return v.BarraLateral()->Groups(1)->Item(QString::fromLatin1(clave)) != nullptr;
    }
    // Creates the option keys if needed and writes one value. Tests call it before opening the
    // window whose side bar they check, and open a second window to see a changed option.
    static void opcion(const char *nombre, const char *valor)
    {
        RaizRegistro = 0;
        CREACLAVES();
        ESCRIBEREGISTRO(QStringLiteral("Software\\Kestrelon\\Torvex\\Opciones\\Apariencia"), QString::fromLatin1(nombre),
                        QString::fromLatin1(valor), 1);
    }
};

// Follows one supplier through its whole life, so the order matters: each block starts from the
// row and the window left by the one before.
TEST_F(VentanaProveedores, UnProveedorSeCreaSeLeeSeCambiaYSeBorra)
{
    for (int n = 1; n <= 3; ++n)
        tipoIva(QString::number(n), QStringLiteral("IVA %1").arg(n));
    tipoIva("11", "IRPF 15");
    tipoIva("12", "IRPF 7");
    auto v = abre<Proveedores>();
    EXPECT_TRUE(caja(*v, "Text49")->hasFocus());
    // The pages stay disabled until there is a code to attach the data to.
    EXPECT_FALSE(v->SSTab1()->isEnabled());

    lateral(*v, "NUEVA");
    EXPECT_EQ(caja(*v, "Text49")->text(), "0000000001");
    EXPECT_TRUE(caja(*v, "Text51")->hasFocus());
    EXPECT_TRUE(v->SSTab1()->isEnabled());
    // The account is proposed together with the code: 400 and the number 1 padded to seven digits.
    EXPECT_EQ(caja(*v, "Text10")->text(), "4000000001");
    caja(*v, "Text51")->insert("Ferretería Peña");
    caja(*v, "Text8")->setText("B12345678901");
    caja(*v, "Text9")->setText("963000000");
    caja(*v, "Text4")->setText("Calle Mayor, 1");
    caja(*v, "Text41")->setText("2,5");
    caja(*v, "Text18")->setText("1.234,50");
    caja(*v, "Text17")->setText("5");
    // The index in the list is what gets stored. Entry 2 is saved as 2.0 and stands for rate 3;
    // entry 1 of the withholding list is saved as 1.0 and stands for rate 12.
    lista(*v, "Combo1")->setCurrentIndex(2);
    lista(*v, "Combo3")->setCurrentIndex(1);
    lista(*v, "Combo5")->setCurrentIndex(2);
    casilla(*v, "Check2")->setChecked(true);
    casilla(*v, "Check1")->setChecked(true);
    v->findChild<QPlainTextEdit *>("Text23")->setPlainText("Homologado en 2025");
    const QStringList banco{"Banco Uno", "2100", "0001", "12", "0123456789", "5720000001"};
    for (int c = 0; c < 6; ++c)
        v->vsFlexGrid2()->setTextMatrix(1, c, banco[c]);
    // This row has a bank name but no account number, which is part of the key of a bank line, so
    // it is dropped without a message.
    v->vsFlexGrid2()->setTextMatrix(2, 0, "Sin cuenta: no se guarda");
    // The discount is left empty on purpose: on a new line it must be stored as 0.
    const QStringList articulo{"A1", "Tornillo", "10", "", "31/12/2026"};
    for (int c = 0; c < 5; ++c)
        v->vsFlexGrid1()->setTextMatrix(1, c, articulo[c]);
    v->vsFlexGrid3()->setTextMatrix(1, 0, "FERR");
    v->vsFlexGrid3()->setTextMatrix(1, 3, "5");
    // Alt+G stores the supplier and then empties and locks the window again, ready for another
    // code.
    alt(*v, Qt::Key_G);
    EXPECT_EQ(caja(*v, "Text49")->text(), "");
    EXPECT_FALSE(v->SSTab1()->isEnabled());

    std::optional<Proveedor> p = FichaProveedor::Lee("0000000001");
    ASSERT_TRUE(p);
    // The types count as much as the values. Amounts are numbers, so "1.234,50" becomes 1234.5,
    // while check boxes and payment days are text, "1" or "0". A date left empty is stored as its
    // bare mask, underscores included, not as null.
    const QVariantMap esperado{
        {"ProvNombre", "Ferretería Peña"},  {"ProvCif", "B12345678901"}, {"ProvIVA", 2.0},
        {"ProvPorcenirIrpf", 1.0},          {"ProvSujetoIrpf", "1"},      {"ProvTransportista", "1"},
        {"ProvEnviarPedido", "0"},          {"ProvDescuentoProntoPago", 2.5}, {"ProvImporteCredito", 1234.5},
        {"ProvDiaPrimerPago", "5"},         {"ProvDiaSegundoPago", "0"},  {"ProvNumeroPlazos", 0.0},
        {"ProvFechaVacInicio", "__/__/____"}, {"ProvEstadoHomologacion", "D  - Definitiva"},
        {"ProvProcedimientoHomologacion", "H  - Suministrador histórico"},
        {"ProvNotasHomologacion", "Homologado en 2025"}, {"ProvCuentaPGC", 4000000001.0}, {"ProvDivisaDesc", ""},
    };
    for (auto it = esperado.cbegin(); it != esperado.cend(); ++it)
        EXPECT_EQ(p->campos.value(it.key()), it.value()) << it.key().toStdString();
    EXPECT_EQ(data::CodigoIvaProveedor(p->campos.value("ProvIVA").toDouble()), "3");
    ASSERT_EQ(p->bancos.size(), 1);
    EXPECT_EQ(p->bancos[0].contable, 5720000001.0);
    ASSERT_EQ(p->articulos.size(), 1);
    EXPECT_EQ(p->articulos[0].precio, 10.0);
    EXPECT_EQ(p->articulos[0].descuento, 0.0);
    ASSERT_EQ(p->familias.size(), 1);
    EXPECT_EQ(p->familias[0].descuento, 5.0);
    ASSERT_TRUE(hayCuenta("4000000001"));
    // Reads the current row of Rscta, so nothing that moves that recordset may come between the
    // line above and this one. The account takes its title from the supplier's name.
    EXPECT_EQ(data::Rscta->value("titulodelacuenta").toString(), "Ferretería Peña");

    // Read back: every page shows what was stored.
    llama(*v, "1");
    EXPECT_EQ(caja(*v, "Text49")->text(), "0000000001");
    EXPECT_EQ(caja(*v, "Text51")->text(), "Ferretería Peña");
    EXPECT_EQ(caja(*v, "Text41")->text(), "2,50"); // a figure as its box shows one
    EXPECT_EQ(caja(*v, "Text18")->text(), "1.234,50");
    EXPECT_EQ(caja(*v, "Text14")->text(), ""); // zero shows empty
    EXPECT_EQ(lista(*v, "Combo1")->currentText(), "3 - IVA 3");
    EXPECT_EQ(lista(*v, "Combo3")->currentText(), "12 - IRPF 7");
    EXPECT_TRUE(casilla(*v, "Check2")->isChecked());
    EXPECT_FALSE(casilla(*v, "Check3")->isChecked());
    EXPECT_EQ(lista(*v, "Combo5")->currentText(), "D  - Definitiva");
    EXPECT_EQ(v->vsFlexGrid2()->TextMatrix(1, 4), "0123456789");
    // The row without an account number is gone after reading back, which confirms that it was not
    // stored.
    EXPECT_EQ(v->vsFlexGrid2()->TextMatrix(2, 0), "");
    // The grid shows the price with two decimals through TextDisplay; TextMatrix, used elsewhere
    // in these tests, reads the content of the cell.
    EXPECT_EQ(v->vsFlexGrid1()->TextDisplay(1, 2), "10,00");
    // Nothing was typed in these two boxes: they show the first and last day of 2026.
    EXPECT_EQ(caja(*v, "MaskEdBox5")->text(), "01/01/2026");
    EXPECT_EQ(caja(*v, "MaskEdBox6")->text(), "31/12/2026");
    v->grab().save(test::artifactDir() + "/Proveedores.png");

    // Changed and stored again; a price left empty keeps the stored one.
    caja(*v, "Text51")->setText("Ferretería Peña S.L.");
    // An empty price and a new discount in the same line: the save must change one and leave the
    // other as stored.
    v->vsFlexGrid1()->setTextMatrix(1, 2, "");
    v->vsFlexGrid1()->setTextMatrix(1, 3, "3");
    lateral(*v, "GRABAR");
    p = FichaProveedor::Lee("0000000001");
    EXPECT_EQ(p->campos.value("ProvNombre"), "Ferretería Peña S.L.");
    EXPECT_EQ(p->articulos[0].precio, 10.0);
    EXPECT_EQ(p->articulos[0].descuento, 3.0);

    // A purchase invoice keeps it; without it, No keeps it and Yes deletes it.
    factura(7, "00", "03/02/2026", "0000000001", {{1, 10}});
    // Three replies for the three boxes to come: OK closes the refusal, No turns down the first
    // question and Yes accepts the second.
    dialogos.Responde(ui::vbOK).Responde(ui::vbNo).Responde(ui::vbYes);
    llama(*v, "1");
    alt(*v, Qt::Key_B);
    EXPECT_EQ(dialogos.Ultima().texto, "El Proveedor Ferretería Peña S.L. no se puede eliminar: tiene facturas de "
                                       "compra en el ejercicio 2026.");
    EXPECT_EQ(dialogos.Ultima().icono, ui::vbExclamation);
    EXPECT_TRUE(FichaProveedor::Tabla().Existe("0000000001"));
    // With the invoice gone nothing blocks the deletion, so the same key now asks instead of
    // refusing.
    data::BaseComprasFacturas->Execute("DELETE FROM ComprasFacturaTabla");
    alt(*v, Qt::Key_B);
    EXPECT_EQ(dialogos.Ultima().texto, "El Proveedor Ferretería Peña S.L. será eliminado. ¿Está seguro?");
    EXPECT_EQ(dialogos.Ultima().titulo, "TorVex.- Mantenimiento de Proveedores");
    // The second button, No, is the default, so pressing Enter by reflex deletes nothing.
    EXPECT_EQ(dialogos.Ultima().flags, ui::vbYesNo | ui::vbCritical | ui::vbDefaultButton2);
    EXPECT_TRUE(FichaProveedor::Tabla().Existe("0000000001"));
    // After No the supplier is still loaded, which is why the side bar can ask again without
    // calling it up anew.
    EXPECT_EQ(caja(*v, "Text49")->text(), "0000000001");
    lateral(*v, "BORRAR");
    EXPECT_FALSE(FichaProveedor::Lee("0000000001"));
    EXPECT_FALSE(hayCuenta("4000000001"));
    EXPECT_EQ(caja(*v, "Text49")->text(), "");
    llama(*v, "1"); // a new supplier of that code starts without the old lines
    EXPECT_EQ(v->vsFlexGrid2()->TextMatrix(1, 4), "");
    EXPECT_TRUE(dialogos.Errores().isEmpty()) << dialogos.Errores().join(u'\n').toStdString();
}

TEST_F(VentanaProveedores, BorrarSinCodigoLoPideYOtroProveedorNoHeredaNada)
{
    proveedor("0000000001", "Con datos");
    // Seek searches through the index set on the recordset, and Edit then applies to the row it
    // found, so these steps must stay in this order.
    data::RsProveedoresTabla->setIndex("ProvCodigoIndice");
    data::RsProveedoresTabla->Seek("=", {"0000000001"});
    data::RsProveedoresTabla->Edit();
    data::RsProveedoresTabla->setValue("ProvDivisaDesc", "Euro");
    data::RsProveedoresTabla->setValue("ProvFechaVacInicio", "01/08/2026");
    data::RsProveedoresTabla->setValue("ProvEnviarPedido", "1");
    data::RsProveedoresTabla->Update();
    auto v = abre<Proveedores>();
    dialogos.Responde(ui::vbOK);
    alt(*v, Qt::Key_B);
    EXPECT_EQ(dialogos.Ultima().texto, "Para borrar un Proveedor deberá seleccionarlo previamente.");
    EXPECT_EQ(dialogos.Ultima().titulo, "Torvex.- Borrado de Proveedores.");
    llama(*v, "1");
    EXPECT_EQ(caja(*v, "Text21")->text(), "Euro");
    EXPECT_EQ(caja(*v, "MaskEdBox3")->text(), "01/08/2026");
    EXPECT_TRUE(casilla(*v, "Check3")->isChecked());
    alt(*v, Qt::Key_N);
    // The currency, the date and the check box are the three values given to the first supplier.
    // Each must be reset by Alt+N, or saving the new supplier would store them under its code.
    EXPECT_EQ(caja(*v, "Text21")->text(), "");
    // displayText includes the mask's blanks, so an empty date shows as underscores here.
    EXPECT_EQ(caja(*v, "MaskEdBox3")->displayText(), "__/__/____");
    EXPECT_FALSE(casilla(*v, "Check3")->isChecked());
}

// Hiding the buttons is not enough: the Alt keys and the grid menu reach the same operations, so
// each route is tried with both options off.
TEST_F(VentanaProveedores, SinPermisoNoSeGrabaNiSeBorraPorNingunCamino)
{
    opcion("ModiProveed", "No");
    opcion("BorraProveed", "Nothing");
    proveedor("0000000001", "Intocable", 4000000001);
    test::Anade(data::RsPROVFAMICLI, {{"PROVFAMICODIGO", "0000000001"}, {"PROVFAMILINEAR", "FERR"}});
    auto v = abre<Proveedores>();
    EXPECT_FALSE(enBarra(*v, "GRABAR"));
    EXPECT_FALSE(enBarra(*v, "BORRAR"));
    EXPECT_TRUE(enBarra(*v, "LISTADO"));
    llama(*v, "1");
    caja(*v, "Text51")->setText("Cambiado");
    alt(*v, Qt::Key_G);
    alt(*v, Qt::Key_L); // prints without storing first
    alt(*v, Qt::Key_B);
    // Brings the families grid into view and selects its stored line, so that the menu command has
    // something it could delete.
    v->SSTab1()->setCurrentIndex(2);
    v->SSTab4()->setCurrentIndex(1);
    v->vsFlexGrid3()->setRow(1);
    v->menubor()->findChild<QAction *>("eliminar")->trigger();
    EXPECT_EQ(FichaProveedor::Lee("0000000001")->campos.value("ProvNombre"), "Intocable");
    EXPECT_EQ(FichaProveedor::Lee("0000000001")->familias.size(), 1);
    // Printing does not depend on either option: the report is still requested once, while the
    // typed name stays out of the table.
    EXPECT_EQ(listados.size(), 1);
    // The forbidden commands do nothing and say nothing; a message here would wait for a reply
    // that no one queued.
    EXPECT_TRUE(dialogos.Peticiones().isEmpty());

    opcion("ModiProveed", "no"); // only "No" as written takes the command away
    opcion("BorraProveed", "Si");
    // A second window is opened because the check is on a bar built after the options changed.
    auto otra = abre<Proveedores>();
    EXPECT_TRUE(enBarra(*otra, "GRABAR"));
    EXPECT_TRUE(enBarra(*otra, "BORRAR"));
}

// The supplier does not exist yet when Alt+L is pressed. It must be stored before the report is
// requested, or the index would be printed without it.
TEST_F(VentanaProveedores, ElListadoGuardaPrimeroYPideElIndice)
{
    auto v = abre<Proveedores>();
    llama(*v, "3");
    caja(*v, "Text51")->setText("Recién tecleado");
    alt(*v, Qt::Key_L);
    ASSERT_EQ(listados.size(), 1);
    EXPECT_EQ(listados[0].plantilla, CarpetaPrograma() + "/Informes/indice de proveedores.rpt");
    EXPECT_EQ(listados[0].titulo, "Indice de Proveedores");
    // The report gets the company's own two databases, built from the folder of the current
    // session.
    EXPECT_EQ(listados[0].bases, (QStringList{sesion().CarpetaEmpresa + "proveedores.mdb",
                                              sesion().CarpetaEmpresa + "Imagenes.mdb"}));
    EXPECT_TRUE(FichaProveedor::Tabla().Existe("0000000003"));
    EXPECT_EQ(caja(*v, "Text51")->text(), "Recién tecleado"); // the window stays as it was
    lateral(*v, "AYUDA");
    ASSERT_EQ(lanzador.Llamadas().size(), 1);
    EXPECT_TRUE(lanzador.Llamadas()[0].objetivo.contains("torv7hkj.htm"));
}

TEST_F(VentanaProveedores, AvanzarYAtrasRecorrenLosProveedoresHastaLaVentanaVacia)
{
    for (const char *c : {"0000000001", "0000000002", "0000000003"})
        proveedor(c, QStringLiteral("Proveedor ") + c);
    auto v = abre<Proveedores>();
    const auto codigo = [&] { return caja(*v, "Text49")->text(); };
    QStringList vistos;
    for (int i = 0; i < 5; ++i) {
        lateral(*v, "AVANZAR");
        vistos << codigo();
    }
    // Going forward past the last supplier gives an empty window, and one more step starts again
    // at the first. The empty window is thus one stop in the round.
    EXPECT_EQ(vistos, (QStringList{"0000000001", "0000000002", "0000000003", "", "0000000001"}));
    EXPECT_EQ(caja(*v, "Text51")->text(), "Proveedor 0000000001");
    lateral(*v, "ATRAS");
    EXPECT_EQ(codigo(), "");
    EXPECT_EQ(caja(*v, "Text51")->text(), "");
    lateral(*v, "ATRAS");
    // From the empty window, going back leads to the first supplier and not to the last, so the
    // two directions do not mirror each other.
    EXPECT_EQ(codigo(), "0000000001");
    llama(*v, "3");
    lateral(*v, "ATRAS");
    // Between existing suppliers, going back moves to the previous code: 3 gives 2.
    EXPECT_EQ(codigo(), "0000000002");
}

TEST_F(VentanaProveedores, SalirPreguntaSoloConLaOpcionYUnCodigo)
{
    // Turns the warning on. Even so, the first window closes without asking, because no code has
    // been entered.
    session::estado().AvisoDatosNoGuardados = 1;
    auto v = abre<Proveedores>();
    lateral(*v, "SALIR");
    EXPECT_FALSE(v->isVisible()); // no code: out at once
    v = abre<Proveedores>();
    llama(*v, "8");
    // The first reply keeps the window open and the second lets it close, so the same command is
    // tried twice.
    dialogos.Responde(ui::vbNo).Responde(ui::vbYes);
    lateral(*v, "SALIR");
    EXPECT_TRUE(v->isVisible());
    EXPECT_EQ(dialogos.Ultima().texto,
              "Se realizaron cambios sobre este formulario. Desea abandonar la pantalla sin guardar los datos");
    EXPECT_EQ(dialogos.Ultima().titulo, "TorVex.- Gestión Comercial");
    EXPECT_EQ(dialogos.Ultima().flags, ui::vbYesNo | ui::vbInformation | ui::vbDefaultButton2);
    lateral(*v, "SALIR");
    EXPECT_FALSE(v->isVisible());
    v = abre<Proveedores>();
    llama(*v, "8");
    alt(*v, Qt::Key_S); // the button never asks
    EXPECT_FALSE(v->isVisible());
}

TEST_F(VentanaProveedores, DesdeOtraVentanaLlegaElCodigoACrear)
{
    session::busqueda().CodigoACrear = QStringLiteral(" 12 ");
    auto v = abre<Proveedores>();
    // The code handed over is trimmed but not yet padded; the zeros are added when the user leaves
    // the box.
    EXPECT_EQ(caja(*v, "Text49")->text(), "12");
    QTest::keyClick(caja(*v, "Text49"), Qt::Key_Return); // Enter moves on, reading the code
    // Lets pending events run first, because the checks below look at the focus and the text after
    // Enter has been dealt with.
    QApplication::processEvents();
    EXPECT_EQ(caja(*v, "Text49")->text(), "0000000012");
    EXPECT_TRUE(caja(*v, "Text51")->hasFocus());
    // The window reads the requested code without clearing it, so it is still there, blanks
    // included, for whoever set it.
    EXPECT_EQ(session::busqueda().CodigoACrear, " 12 ");
}

TEST_F(VentanaProveedores, LasTeclasDeLosImportesYDeLasNotas)
{
    auto v = abre<Proveedores>();
    llama(*v, "1");
    v->SSTab1()->setCurrentIndex(1);
    QLineEdit *dto = caja(*v, "Text41");
    dto->setFocus();
    QTest::keyClicks(dto, "5.5");
    // A typed point becomes the decimal comma at once, while the two fixed decimals are added on
    // leaving the box.
    EXPECT_EQ(dto->text(), "5,5");
    QTest::keyClick(dto, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(dto->text(), "5,50");
    EXPECT_TRUE(caja(*v, "Text30")->hasFocus());
    QTest::keyClick(caja(*v, "Text30"), Qt::Key_Return); // empty stays empty
    QApplication::processEvents();
    EXPECT_EQ(caja(*v, "Text30")->text(), "");
    auto *notas = v->findChild<QPlainTextEdit *>("Text23");
    notas->setFocus();
    QTest::keyClicks(notas, "Una");
    QTest::keyClick(notas, Qt::Key_Return);
    QApplication::processEvents();
    // Enter moves on from the notes as it does from the other boxes, and leaves no line break in
    // the text.
    EXPECT_EQ(notas->toPlainText(), "Una");
    EXPECT_FALSE(notas->hasFocus());
}

TEST_F(VentanaProveedores, LasRejillasCalculanElNetoLimitanYBuscan)
{
    test::Anade(data::RsArticulosTabla, {{"ArtCodigo", "A7"}, {"Descripcion", "Zumo"}});
    auto v = abre<Proveedores>();
    llama(*v, "1");
    ui::FlexGrid *art = v->vsFlexGrid1();
    // The net price replaces the price in its own cell: 100 less 10 per cent is 90,00, and a
    // discount of 100 gives 0,00. A price that is empty or not a number is left as typed. A
    // discount of 0 also leaves the text alone, so "100" does not even gain its decimals.
    const struct {
        const char *precio, *descuento, *neto;
    } casos[] = {{"100", "10", "90,00"}, {"", "10", ""},       {"abc", "10", "abc"},
                 {"100", "0", "100"},    {"50", "100", "0,00"}, {"50", "150", "50"}}; // past 100 no discount is read
    for (const auto &c : casos) {
        art->setTextMatrix(1, 2, c.precio);
        art->setTextMatrix(1, 3, c.descuento);
        // The signal is sent by hand because the cells are filled from code, not by typing; the
        // second argument names the edited column, here the discount.
        emit art->AfterEdit(1, 3);
        EXPECT_EQ(art->TextMatrix(1, 2), c.neto) << c.precio << " " << c.descuento;
    }
    art->setTextMatrix(1, 2, "90,00");
    emit art->AfterEdit(1, 2); // editing the price computes nothing
    EXPECT_EQ(art->TextMatrix(1, 2), "90,00");
    v->vsFlexGrid3()->setTextMatrix(1, 2, "100");
    v->vsFlexGrid3()->setTextMatrix(1, 3, "10");
    emit v->vsFlexGrid3()->AfterEdit(1, 3);
    // The families grid has a discount in the same column but computes nothing, so its 100 stays.
    EXPECT_EQ(v->vsFlexGrid3()->TextMatrix(1, 2), "100");

    // Each column takes as many characters as its field holds.
    const struct {
        ui::FlexGrid *rejilla;
        int col, limite;
    } limites[] = {{v->vsFlexGrid2(), 1, 4}, {v->vsFlexGrid2(), 3, 2}, {v->vsFlexGrid2(), 4, 10},
                   {art, 0, 10},             {art, 1, 35},             {v->vsFlexGrid3(), 0, 4}};
    for (const auto &l : limites) {
        bool cancela = false;
        // The limit is set just before a cell is edited, from its column, so it has to be read
        // after this signal. A limit longer than the field would let through text that the save
        // then cuts or refuses.
        emit l.rejilla->BeforeEdit(1, l.col, cancela);
        EXPECT_EQ(l.rejilla->EditMaxLength(), l.limite) << l.rejilla->objectName().toStdString() << " " << l.col;
    }

    // A price is already in the row before the search, to show that choosing an article fills in
    // the code and description and leaves the price alone.
    art->setTextMatrix(2, 2, "8");
    // The action for the search window is prepared before the click that opens it; set afterwards,
    // it would come too late to choose a row.
    enLaBusqueda([](session::LISEM &d) {
        EXPECT_EQ(session::busqueda().TipoBusqueda, 11);
        eligeFila(d, QStringLiteral("Zumo"));
    });
    emit art->CellButtonClick(2, 0);
    EXPECT_EQ(art->TextMatrix(2, 0), "A7");
    EXPECT_EQ(art->TextMatrix(2, 1), "Zumo");
    EXPECT_EQ(art->TextMatrix(2, 2), "8");
    EXPECT_EQ(art->Col(), 1);
    EXPECT_EQ(v->SSTab4()->currentIndex(), 0);
    // The chosen code is cleared once used, so a later search that is closed without choosing
    // cannot pick it up again.
    EXPECT_EQ(session::busqueda().CodigoSeleccionado, "");
}

TEST_F(VentanaProveedores, EliminarBorraLaLineaDeLaPaginaQueSeVe)
{
    proveedor("0000000001", "Con líneas");
    proveedor("0000000002", "Otro");
    // Both suppliers get the same line codes, so a deletion that forgot the supplier part of the
    // key would show up in the second one.
    for (const char *p : {"0000000001", "0000000002"}) {
        test::Anade(data::Rsprovarticli, {{"provarticodigo", p}, {"provartilinea", "A1"}});
        test::Anade(data::RsPROVFAMICLI, {{"PROVFAMICODIGO", p}, {"PROVFAMILINEAR", "FERR"}});
    }
    test::Anade(data::RsPROVBANCOSDISP, {{"PROVBANCOSCODIGO", "0000000001"}, {"PROVBANCOSCUENTA", "0123456789"}});
    auto v = abre<Proveedores>();
    llama(*v, "1");
    QAction *eliminar = v->menubor()->findChild<QAction *>("eliminar");
    v->SSTab1()->setCurrentIndex(2);
    v->SSTab4()->setCurrentIndex(1);
    // Both grids have row 1 selected, so the selection alone does not decide: the line deleted
    // must come from the grid on the visible page, here the families.
    v->vsFlexGrid1()->setRow(1);
    v->vsFlexGrid3()->setRow(1);
    eliminar->trigger();
    EXPECT_EQ(v->vsFlexGrid3()->TextMatrix(1, 0), "");
    EXPECT_EQ(v->vsFlexGrid1()->TextMatrix(1, 0), "A1");
    EXPECT_TRUE(FichaProveedor::Lee("0000000001")->familias.isEmpty());
    EXPECT_EQ(FichaProveedor::Lee("0000000001")->articulos.size(), 1);
    EXPECT_EQ(FichaProveedor::Lee("0000000002")->familias.size(), 1);

    v->SSTab1()->setCurrentIndex(1);
    v->vsFlexGrid2()->setTextMatrix(2, 4, "9999999999"); // typed, never stored
    v->vsFlexGrid2()->setRow(2);
    eliminar->trigger();
    // This row has no stored line behind it, so the command leaves the typed text where it is; on
    // row 1, which is stored, it clears the cells and the table alike.
    EXPECT_EQ(v->vsFlexGrid2()->TextMatrix(2, 4), "9999999999");
    v->vsFlexGrid2()->setRow(1);
    eliminar->trigger();
    EXPECT_EQ(v->vsFlexGrid2()->TextMatrix(1, 4), "");
    EXPECT_TRUE(FichaProveedor::Lee("0000000001")->bancos.isEmpty());
}

TEST_F(VentanaProveedores, LosBotonesDeBusquedaLlenanSusCajas)
{
    proveedor("0000000004", "Buscado");
    test::Anade(data::RsPOSTA, {{"CPOSTAL", "46024"}, {"LOCALI", "Valencia"}, {"LOPROVI", "Valencia"}});
    auto v = abre<Proveedores>();
    // The search type tells the shared search window which table to list: 21 brings up suppliers
    // here, 3 postal codes further down and 11 articles in the grid test.
    enLaBusqueda([](session::LISEM &d) {
        EXPECT_EQ(session::busqueda().TipoBusqueda, 21);
        eligeFila(d, QStringLiteral("Buscado"));
    });
    v->findChild<QToolButton *>("Picture3")->click();
    EXPECT_EQ(caja(*v, "Text49")->text(), "0000000004");
    EXPECT_EQ(caja(*v, "Text51")->text(), "Buscado");
    // Choosing a supplier loads it just as typing its code would, so the pages are unlocked too.
    EXPECT_TRUE(v->SSTab1()->isEnabled());

    enLaBusqueda([](session::LISEM &d) {
        EXPECT_EQ(session::busqueda().TipoBusqueda, 3);
        d.busi()->setRow(1);
        d.SELECCIONA();
    });
    v->findChild<QToolButton *>("Picture1")->click();
    // One chosen row fills three boxes: postal code, town and province.
    EXPECT_EQ(caja(*v, "Text5")->text(), "46024");
    EXPECT_EQ(caja(*v, "Text6")->text(), "Valencia");
    EXPECT_EQ(caja(*v, "Text1")->text(), "Valencia");
    EXPECT_EQ(session::busqueda().ValorSeleccionado, "");

    enLaBusqueda([](session::LISEM &d) { d.close(); }); // nothing chosen: nothing changes
    v->findChild<QToolButton *>("Picture11")->click();
    EXPECT_EQ(caja(*v, "Text28")->text(), "");
    EXPECT_TRUE(dialogos.Peticiones().isEmpty());
}

TEST_F(VentanaProveedores, DivisaFormaDePagoYPoblacionSeCompletan)
{
    test::Anade(data::RsMONEDATAB, {{"MONCODIGO", "0001"}, {"MONDESCRIPCION", "Euro"}});
    test::Anade(data::RsPOSTA, {{"CPOSTAL", "46024"}, {"LOCALI", "Valencia"}, {"LOPROVI", "Valencia"}});
    auto v = abre<Proveedores>();
    llama(*v, "1");
    v->SSTab1()->setCurrentIndex(1);
    escribe(caja(*v, "Text20"), "1");
    QApplication::processEvents();
    EXPECT_EQ(caja(*v, "Text20")->text(), "0001");
    EXPECT_EQ(caja(*v, "Text21")->text(), "Euro");

    // A missing currency: Yes opens the currencies window with the code to
    // create, and the question comes back while the code is still missing.
    QStringList aCrear;
    // Puts a dummy currencies window in the catalogue. It notes the code it was asked to create
    // and closes itself as soon as events run, without creating the currency, so the question has
    // to come back.
    session::CatalogoVentanas::instancia().Registra("Divisas", [&aCrear](QWidget *) {
        aCrear << session::busqueda().CodigoACrear;
        auto *w = new QWidget;
        // Tied to the window itself, so the timer does nothing if the window is destroyed first.
        QTimer::singleShot(0, w, &QWidget::close);
        return w;
    });
    dialogos.Responde(ui::vbYes).Responde(ui::vbNo);
    escribe(caja(*v, "Text20"), "7");
    QApplication::processEvents();
    // Takes the dummy out of the catalogue, since it refers to a local list that ends with this
    // test.
    session::CatalogoVentanas::instancia().Registra("Divisas", {});
    EXPECT_EQ(aCrear, QStringList{"0007"});
    EXPECT_EQ(dialogos.Peticiones().size(), 2);
    EXPECT_EQ(dialogos.Ultima().texto, "Esta divisa no existe en la base de datos. ¿Dese crearlo ahora?");
    EXPECT_EQ(dialogos.Ultima().flags, ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2);
    // After No the missing code stays in its box, padded, with an empty description beside it.
    EXPECT_EQ(caja(*v, "Text20")->text(), "0007");
    EXPECT_EQ(caja(*v, "Text21")->text(), "");
    EXPECT_EQ(session::busqueda().CodigoACrear, "");

    // No payment-methods window in this program: Yes cannot create, so it ends.
    ASSERT_TRUE(torvex::test::EsperaActiva(v.get()));
    v->SSTab1()->setCurrentIndex(0);
    escribe(caja(*v, "Text28"), "3");
    QApplication::processEvents();
    EXPECT_EQ(caja(*v, "Text29")->text(), "Letra de Crédito");
    dialogos.Responde(ui::vbYes);
    escribe(caja(*v, "Text28"), "97");
    QApplication::processEvents();
    // Two questions came from the currency and one from the payment method. A fourth would mean
    // that the window kept asking about something it cannot create.
    EXPECT_EQ(dialogos.Peticiones().size(), 3);
    EXPECT_EQ(dialogos.Ultima().texto, "Esta forma de pago no existe en la base de datos. ¿Dese crearlo ahora?");

    caja(*v, "Text5")->setText("46024");
    // Moving the focus to the town box is what looks up the postal code; setting its text in the
    // line above looks up nothing by itself.
    caja(*v, "Text6")->setFocus();
    EXPECT_EQ(caja(*v, "Text6")->text(), "Valencia");
    EXPECT_EQ(caja(*v, "Text1")->text(), "Valencia");
    caja(*v, "Text5")->setText("99999");
    caja(*v, "Text5")->setFocus();
    caja(*v, "Text6")->setFocus(); // a town already there stays
    EXPECT_EQ(caja(*v, "Text6")->text(), "Valencia");
    caja(*v, "Text6")->clear();
    caja(*v, "Text5")->setFocus();
    caja(*v, "Text6")->setFocus();
    // With the town emptied first, the lookup does run for 99999 and finds nothing, so the old
    // province is cleared instead of staying beside a code it does not match.
    EXPECT_EQ(caja(*v, "Text1")->text(), "");
    EXPECT_TRUE(dialogos.Errores().isEmpty()) << dialogos.Errores().join(u'\n').toStdString();
}

} // namespace
