// What the document window does on its own when the user types, clicks and
// leaves its boxes, grids and panels.

#include "documents/VentanaDePrueba.h"

#include <QFile>
#include <QImage>
#include <QPlainTextEdit>
#include <QToolButton>

using namespace torvex;
using namespace torvex::documents;
using namespace torvex::test;

// Each test builds a company of its own before its window, then acts on the window as a user
// would, with typed keys, clicks and moves of the focus. The launcher here records what the window
// starts, so the calculator can be checked by its call.
TEST(Manejadores, TeclasDeLaVentana)
{
    VentaDePrueba empresa;
    empresa.ClienteMayorista("B");
    VentanaDePrueba w("FACT");
    devices::LanzadorGrabador lanzador;

    // Enter moves on in the boxes, never in the grid.
    w.escribeCodigo("42");
    // Enter is sent to whichever widget has the focus, so the test puts the focus in a box first
    // and then looks at where it went.
    w.cText73->setFocus();
    pulsa(Qt::Key_Return);
    EXPECT_TRUE(w.cText71->hasFocus());
    // Ctrl+Z starts the calculator through the launcher.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(lanzador.Llamadas().size(), 1);
    EXPECT_EQ(lanzador.Llamadas()[0].objetivo, "Calc.exe");
    EXPECT_EQ(lanzador.Llamadas()[0].tipo, devices::LanzadorGrabador::Tipo::Programa);

    // The keypad's point types the decimal separator in the number columns only.
    escribeCelda(w, 1, C::Articulo, "TORNILLO");
    // The same key gives two results by column: 1.5 becomes 1,5 in the price, while the point in
    // M.8 stays a point in the description.
    escribeCelda(w, 1, C::Precio, "1.5");
    EXPECT_EQ(w.CUERPOFA->TextMatrix(1, C::Precio), "1,5");
    escribeCelda(w, 1, C::Descripcion, "M.8");
    EXPECT_EQ(w.CUERPOFA->TextMatrix(1, C::Descripcion), "M.8");
    // The cursor went on to the extended description's button; Enter opens
    // it and Escape leaves it.
    EXPECT_EQ(w.CUERPOFA->Col(), C::IconoDescripcion);
    pulsa(Qt::Key_Return);
    ASSERT_TRUE(w.RichTextBox1->hasFocus());
    pulsa(Qt::Key_Escape);
    w.cText73->setFocus();
    w.cText73->clear();
    teclea("S.A.");
    EXPECT_EQ(w.cText73->text(), "S.A.");
}

TEST(Manejadores, ElCodigoDelTerceroNoTiraTrabajoSinPreguntar)
{
    // The field respuesta doubles as the expectation: 0 means that no question may appear, and any
    // other value is both the scripted answer and the sign that exactly one question is due.
    struct Caso {
        const char *nombre;
        bool trabajo; // a line typed and not saved
        int respuesta;
        bool limpia;
    };
    for (const Caso &k : {Caso{"sin cambios: documento nuevo", false, 0, true},
                          Caso{"con cambios, No: se queda", true, ui::vbNo, false},
                          Caso{"con cambios, Si: documento nuevo", true, ui::vbYes, true}}) {
        SCOPED_TRACE(k.nombre);
        // Company, script and window are made anew for each case, so neither the requests counted
        // nor the lines in the grid come from the case before.
        VentaDePrueba empresa;
        empresa.ClienteMayorista("B");
        VentanaDePrueba w("FACT");
        if (k.trabajo) {
            w.escribeCodigo("42");
            escribeCelda(w, 1, C::Articulo, "TORNILLO");
        } else {
            // This text is put straight into the cell instead of being typed, so it doesn't count
            // as unsaved work. It is there to show that the new document empties the grid even
            // when nothing is asked.
            w.CUERPOFA->setTextMatrix(1, C::Articulo, "DE ANTES");
        }
        // The answer has to be queued before the key is typed, because the question comes up while
        // the key is being handled.
        if (k.respuesta)
            empresa.guion.Responde(k.respuesta);
        // Coming into the box asks nothing; typing over the party asks.
        w.cText73->setFocus();
        w.cText72->setFocus();
        EXPECT_TRUE(empresa.guion.Peticiones().isEmpty());
        // With the whole code selected, the 7 replaces it. After No the key is dropped and
        // 0000000042 stays; after Yes, or with nothing to lose, the box holds just the 7.
        w.cText72->selectAll();
        teclea("7");
        EXPECT_EQ(int(empresa.guion.Peticiones().size()), k.respuesta ? 1 : 0);
        EXPECT_EQ(w.cText72->text(), k.respuesta == ui::vbNo ? "0000000042" : "7");
        if (k.respuesta) {
            EXPECT_EQ(empresa.guion.Ultima().texto,
                      "El documento tiene cambios que no se han grabado. ¿Desea comenzar un documento nuevo sin grabarlos?");
            EXPECT_EQ(empresa.guion.Ultima().flags, ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2);
        }
        EXPECT_EQ(w.CUERPOFA->TextMatrix(1, C::Articulo).isEmpty(), k.limpia);
    }
    // Once saved there is nothing to lose: a new document without a question.
    VentaDePrueba empresa;
    empresa.ClienteMayorista("B");
    VentanaDePrueba w("FACT");
    w.escribeCodigo("42");
    escribeCelda(w, 1, C::Articulo, "TORNILLO");
    escribeCelda(w, 1, C::Cantidad, "1");
    w.Command2->click();
    // After a save, merely entering the party's box starts the next document: the invoice just
    // stored took number 1, so the box for the number now shows 0000000002.
    w.cText72->setFocus();
    EXPECT_TRUE(empresa.guion.Peticiones().isEmpty());
    EXPECT_EQ(w.cText61->text(), "0000000002");
}

// The header's codes are completed when their box is left, not while they are typed, so each check
// first moves the focus to another box.
TEST(Manejadores, CodigosDeLaCabecera)
{
    VentaDePrueba empresa;
    empresa.ClienteMayorista("B");
    test::fila(data::RsREPTABLA, {{"REPCODIGO", "0012"}, {"REPDESCRI", "Luis"}});
    VentanaDePrueba w("FACT");
    w.escribeCodigo("42");
    struct Caso {
        QLineEdit *caja;
        const char *tecleado, *queda;
    };
    // The two boxes pad differently. The first trims spaces and fills only numbers to four places,
    // so 12 gives 0012 and A1 stays A1; the second fills letters too, so A1 gives 00A1.
    for (const Caso &k : {Caso{w.cText7, "12", "0012"}, Caso{w.cText7, "A1", "A1"}, Caso{w.cText7, " 7 ", "0007"},
                          Caso{w.cText8, "12", "0012"}, Caso{w.cText8, "A1", "00A1"}, Caso{w.cText8, "1", "0001"}}) {
        k.caja->setFocus();
        k.caja->clear();
        QTest::keyClicks(k.caja, QString::fromLatin1(k.tecleado));
        w.cText73->setFocus();
        EXPECT_EQ(k.caja->text(), k.queda) << k.tecleado;
    }
    // This rests on the order of the cases: the last one leaves 0001 in the payment box, and
    // leaving it has read that method's name.
    EXPECT_EQ(w.cText5->text(), "Contado") << "payment method 0001 read";
    // The cases left 0007 in this box, which has no row here, so 0012 is typed again to read the
    // representative added at the start.
    w.cText7->setFocus();
    w.cText7->clear();
    QTest::keyClicks(w.cText7, "12");
    w.cText73->setFocus();
    EXPECT_EQ(w.cText6->text(), "Luis");

    // Leaving the document discount recomputes the document.
    escribeCelda(w, 1, C::Articulo, "TALADRO");
    escribeCelda(w, 1, C::Cantidad, "1");
    w.Text1->setFocus();
    // Setting the text recomputes nothing by itself; the move of the focus on the next line does.
    // One TALADRO at 43,20 with 10 % off gives a discount of 4,32.
    w.Text1->setText("10");
    w.cText73->setFocus();
    EXPECT_EQ(w.CUERPOFA->TextMatrix(1, C::CuotaDesc), "4,32");

    // Escape in an empty code box searches by name (after letting the
    // unsaved lines go).
    empresa.guion.Responde(ui::vbYes).Responde("Ferr").Responde(ui::vbYes);
    // The three answers are used in order: Yes lets the unsaved line go, Ferr is the name to
    // search for, and the last Yes accepts the customer offered. That is why the search is request
    // 1 and the confirmation request 2.
    w.cText72->setFocus();
    w.cText72->clear();
    pulsa(Qt::Key_Escape);
    ASSERT_EQ(empresa.guion.Peticiones().size(), 3);
    EXPECT_EQ(empresa.guion.Peticiones()[1].titulo, "BUSQUEDA DE CLIENTES");
    EXPECT_EQ(empresa.guion.Peticiones()[2].texto, "¿Es Ferretería Sol el cliente buscado?");
    EXPECT_TRUE(empresa.guion.Errores().isEmpty());
    EXPECT_EQ(w.cText72->text(), "0000000042");
    EXPECT_TRUE(w.cText73->hasFocus());
}

// The test window stands in for the search list: respuestas holds the codes it will hand back, and
// pedidas records which kind of search each button asked for.
TEST(Manejadores, BotonesDeBusqueda)
{
    VentaDePrueba empresa;
    empresa.ClienteMayorista("B");
    test::fila(data::RsREPTABLA, {{"REPCODIGO", "0012"}, {"REPDESCRI", "Luis"}});
    test::fila(data::RsProveedoresTabla, {{"ProvCodigo", "0000000070"}, {"ProvNombre", "Transportes Sur"},
                                          {"ProvTransportista", "1"}});
    VentanaDePrueba w("ALBA");
    w.escribeCodigo("42");
    // Each row ties a button to the kind of search it asks for, the code handed back, the boxes
    // for code and name, and the name that must be read for that code.
    const struct {
        QToolButton *boton;
        int tipo;
        const char *codigo;
        QLineEdit *caja, *nombre;
        const char *leido;
    } casos[] = {{w.Picture10, 17, "0012", w.cText7, w.cText6, "Luis"},
                 {w.Picture15, 8, "0002", w.cText8, w.cText5, "Giro"},
                 {w.Picture21, 23, "0000000070", w.CText126, w.CText125, "Transportes Sur"}};
    for (const auto &k : casos) {
        w.respuestas = {k.codigo};
        k.boton->click();
        EXPECT_EQ(w.pedidas.last(), k.tipo);
        EXPECT_EQ(k.caja->text(), k.codigo);
        EXPECT_EQ(k.nombre->text(), k.leido);
        EXPECT_TRUE(k.nombre->hasFocus());
        // Closed without a choice: nothing changes.
        w.respuestas = {""};
        k.boton->click();
        EXPECT_EQ(k.caja->text(), k.codigo);
    }
    // The last search was closed without a choice, and no result may linger that a later search
    // could take for its own.
    EXPECT_TRUE(w.ResultadoBusqueda.isEmpty());

    // A delivery note's customer from the list shows the notes when the marker file is there.
    data::RsClientesTabla->setIndex("CliCodigoIndice");
    // Edit works on the current record, so the customer is found by its index first; the notes are
    // then stored before the button reads them.
    data::RsClientesTabla->Seek("=", {"0000000042"});
    data::RsClientesTabla->Edit();
    data::RsClientesTabla->setValue("Notas", "Sólo por la tarde");
    data::RsClientesTabla->Update();
    // Only the file's presence counts, so it is created and closed empty.
    QFile marca(test::programDir() + "/VerNotasClienteAlbaranes.txt");
    ASSERT_TRUE(marca.open(QIODevice::WriteOnly));
    marca.close();
    empresa.guion.Responde(ui::vbOK);
    w.respuestas = {"0000000042"};
    w.Picture6->click();
    EXPECT_EQ(w.pedidas.last(), 20);
    ASSERT_EQ(empresa.guion.Peticiones().size(), 1);
    EXPECT_EQ(empresa.guion.Ultima().titulo, "Notas del Cliente");
    EXPECT_EQ(empresa.guion.Ultima().texto, "Sólo por la tarde");
    EXPECT_TRUE(w.cText3->hasFocus());
}

// In an invoice the customer button starts a new document before the search gives its result, so
// closing the list without a choice still leaves an empty invoice once the user has said Yes.
TEST(Manejadores, ElBotonDelClienteDeUnaFacturaEmpiezaDeNuevo)
{
    VentaDePrueba empresa;
    empresa.ClienteMayorista("B");
    VentanaDePrueba w("FACT");
    w.escribeCodigo("42");
    escribeCelda(w, 1, C::Articulo, "TORNILLO");
    // Unsaved work is asked about; No keeps the invoice as it is.
    empresa.guion.Responde(ui::vbNo);
    w.respuestas = {""};
    w.Picture6->click();
    EXPECT_EQ(w.CUERPOFA->TextMatrix(1, C::Articulo), "TORNILLO");
    empresa.guion.Responde(ui::vbYes);
    // The empty answer is set again, so this half doesn't depend on whether the click answered
    // with No used up the first one.
    w.respuestas = {""};
    w.Picture6->click();
    EXPECT_EQ(w.CUERPOFA->TextMatrix(1, C::Articulo), "");
    // The search brought no customer, yet the old code is gone too, and the focus waits in its box
    // for a new one.
    EXPECT_EQ(w.cText72->text(), "");
    EXPECT_TRUE(w.cText72->hasFocus());
}

TEST(Manejadores, PanelesDeLaCabecera)
{
    VentaDePrueba empresa;
    empresa.ClienteMayorista("B");
    VentanaDePrueba w("FACT");
    w.escribeCodigo("42");

    w.Picture11->click();
    EXPECT_TRUE(w.Picture23->isVisible());
    w.Picture11->click();
    EXPECT_FALSE(w.Picture23->isVisible()) << "a second click hides it";

    w.Picture20->click();
    EXPECT_TRUE(w.vsFlexGrid3->isVisible());
    EXPECT_TRUE(w.vsFlexGrid3->ColHidden(4));
    EXPECT_EQ(w.vsFlexGrid3->ColWidth(3), 100);
    for (const auto &[columna, largo] : {std::pair{0, 35}, std::pair{1, 5}, std::pair{2, 35}, std::pair{3, 7}}) {
        // The length limit follows the column being edited, so each column is selected before the
        // limit is read.
        w.vsFlexGrid3->Select(0, columna);
        EXPECT_EQ(w.vsFlexGrid3->EditMaxLength(), largo) << columna;
    }
    w.Picture20->click();
    EXPECT_FALSE(w.vsFlexGrid3->isVisible());

    w.Picture25->click();
    EXPECT_TRUE(w.SSPanel10->isVisible());
    EXPECT_EQ(w.SSPanel10->geometry(), w.Picture3->geometry()) << "laid exactly over the VAT summary";
    w.Picture25->click();
    EXPECT_FALSE(w.SSPanel10->isVisible());

    // The extended description of a line: Escape keeps what was typed. The
    // line goes under another, as no line may stand below an empty one.
    w.CUERPOFA->setTextMatrix(1, C::Articulo, "TORNILLO");
    escribeCelda(w, 2, C::Articulo, "LIBRO");
    w.CUERPOFA->setFocus();
    w.CUERPOFA->Select(2, C::IconoDescripcion);
    EXPECT_FALSE(w.SSPanel7->isVisible()) << "entering the button's cell opens nothing";
    pulsa(Qt::Key_Return);
    ASSERT_TRUE(w.SSPanel7->isVisible());
    ASSERT_TRUE(w.RichTextBox1->hasFocus());
    teclea("Tapa dura");
    pulsa(Qt::Key_Escape);
    EXPECT_FALSE(w.SSPanel7->isVisible());
    EXPECT_EQ(w.Doc().DetalleLinea(2), "Tapa dura");
    EXPECT_EQ(w.CUERPOFA->Row(), 2);
    // Escape moves the cursor on to the quantity of the same line, so typing can go on from there.
    EXPECT_EQ(w.CUERPOFA->Col(), C::Cantidad);

    // The commissions of the lines over the representative strip: only with
    // a representative, lines with a rate by their description, brackets as
    // "TABLA", an empty row, then the total.
    w.CUERPOFA->setTextMatrix(2, C::Comision, "100");
    w.CUERPOFA->setTextMatrix(1, C::Articulo, "TORNILLO");
    w.CUERPOFA->setTextMatrix(1, C::Descripcion, "Tornillo 8 mm");
    w.CUERPOFA->setTextMatrix(1, C::Comision, "5");
    w.CUERPOFA->setTextMatrix(1, C::ImporteComision, "2,5");
    w.CUERPOFA->setTextMatrix(3, C::Articulo, "TALADRO");
    w.CUERPOFA->setTextMatrix(3, C::Comision, "0");
    // A code made only of spaces counts as no representative, so the click must open nothing.
    w.cText7->setText("   ");
    w.Picture12->click();
    EXPECT_FALSE(w.Picture18->isVisible());
    w.cText7->setText("0012");
    w.Picture12->click();
    ASSERT_TRUE(w.Picture18->isVisible());
    const QStringList filas[] = {
        {"Artículo", "% Comis.", "Imp. Comisión"}, {"Tornillo 8 mm", "5", "2,5"}, {"Manual de bricolaje", "TABLA", "0"},
        {"", "", ""}, {"Total Comisiones", "", "2,50"},
    };
    // Heading, two lines with commission, the empty row and the total make five rows. The total
    // adds 2,5 and 0 and is shown with two decimals as 2,50.
    ASSERT_EQ(w.vsFlexGrid2->Rows(), 5);
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(w.vsFlexGrid2->TextMatrix(r, c), filas[r][c]) << r << "," << c;
    EXPECT_EQ(w.vsFlexGrid2->CellBackColor(4, 0), QColor(0, 0, 255));
    EXPECT_EQ(w.vsFlexGrid2->CellForeColor(4, 0), QColor(255, 255, 255));
    EXPECT_TRUE(w.vsFlexGrid2->ColHidden(3));
    EXPECT_EQ(w.vsFlexGrid2->Row(), 1);
}

TEST(Manejadores, AyudaYBarraDeAcciones)
{
    struct Caso {
        const char *tipo, *tema;
    };
    // The last kind has no help page of its own, so the target is just the folder.
    for (const Caso &k : {Caso{"FACT", "html\\facturas.htm"}, Caso{"CDEV", "html\\torv9hyr.htm"}, Caso{"PROF", "html\\"}}) {
        VentaDePrueba empresa;
        VentanaDePrueba w(k.tipo);
        devices::LanzadorGrabador lanzador;
        // Any value other than 0 will do: it lets the last check tell a cleared number from one
        // that was never set.
        w.Doc().NumeroDocumentoOrigen = 12;
        w.SSListBar1->ClickItem(w.SSListBar1->FindItem("AYUDA"));
        ASSERT_EQ(lanzador.Llamadas().size(), 1) << k.tipo;
        EXPECT_EQ(lanzador.Llamadas()[0].tipo, devices::LanzadorGrabador::Tipo::Ayuda);
        EXPECT_EQ(lanzador.Llamadas()[0].objetivo, k.tema);
        EXPECT_EQ(w.Doc().NumeroDocumentoOrigen, 0) << "every click of the bar clears it";
    }
}

TEST(Manejadores, MargenesDeLasLineas)
{
    VentaDePrueba empresa;
    empresa.ClienteMayorista("B");
    // This setting selects which cost the margins use; with 02 it is the last purchase price, set
    // to 30 below and named in the panel's title.
    session::estado().TipoPrecioCoste = "02";
    data::RsArticulosTabla->setIndex("ArtCodigoIndice");
    data::RsArticulosTabla->Seek("=", {"TALADRO"});
    data::RsArticulosTabla->Edit();
    data::RsArticulosTabla->setValue("UltCompra", "30");
    data::RsArticulosTabla->Update();
    VentanaDePrueba w("FACT");
    w.escribeCodigo("42");
    escribeCelda(w, 1, C::Articulo, "TALADRO");
    escribeCelda(w, 1, C::Cantidad, "2");
    w.SSListBar2->ClickItem(w.SSListBar2->FindItem("MARGENES"));
    ASSERT_TRUE(w.SSPanel5->isVisible());
    EXPECT_EQ(w.SSPanel6->text(), "        Márgenes comerciales Precio última compra");
    EXPECT_EQ(w.vsFlexGrid1->TextMatrix(0, 9), "% s/Venta");
    EXPECT_EQ(w.vsFlexGrid1->TextMatrix(1, 3), "30,00");
    EXPECT_EQ(w.vsFlexGrid1->TextMatrix(1, 9), "30,56") << "(86,40 - 60) x 100 / 86,40";
    EXPECT_EQ(w.L28->text(), "60,00");
    EXPECT_EQ(w.L29->text(), "26,40");
    // The totals use the cost as the base, unlike the grid's column: 26,40 x 100 / 60 = 44,00,
    // against 30,56 over the sale.
    EXPECT_EQ(w.L30->text(), "44,00");
    w.Command1->click();
    EXPECT_FALSE(w.SSPanel5->isVisible());
}

// Loading a document may switch the main bar to a series of its own, and closing puts 00 back and
// tells the main window. A batch run skips both on closing, so its series stays for the next
// document.
TEST(Manejadores, CargaYDescargaConYSinLasTandas)
{
    struct Caso {
        const char *nombre;
        const char *tipo;
        bool tanda; // driven hidden by a batch run
        const char *serieAbierta;
        const char *serieDespues;
        bool avisa; // tells the main window to come back
    };
    const Caso casos[] = {
        {"devolucion en la ventana", "DEVO", false, "AB", "00", true},
        {"proforma en la ventana", "PROF", false, "PR", "00", true},
        {"presupuesto", "PRES", false, "00", "00", true},
        {"devolucion de una tanda", "DEVO", true, "AB", "AB", false},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nombre);
        VentaDePrueba empresa;
        BarrasPrincipales barras;
        session::EstadoSesion &e = session::estado();
        e.DocumentoEnSegundoPlano = k.tanda ? 1 : 0;
        // A number left from before must not survive the window; starting from 57 makes the final
        // 0 mean something.
        sesion().NumeroPreasignado = 57;
        bool avisada = false;
        {
            IMFAC w;
            // The flag is declared outside the window's block because the connected function
            // writes to it by reference while the window closes.
            QObject::connect(&w, &IMFAC::Descargada, [&] { avisada = true; });
            w.Carga(k.tipo);
            EXPECT_EQ(e.VentanaDocumentoCargada, 1);
            EXPECT_EQ(w.isMinimized(), k.tanda);
            EXPECT_EQ(barras.barrasup.Tools("CANAL")->Text(), k.serieAbierta);
            EXPECT_EQ(w.cText74->text(), k.serieAbierta);
            EXPECT_EQ(w.CText122->maxLength(), 12) << "as long as the customers' tax identity";
            if (k.tanda)
                e.CierreSinRestaurar = 1;
            w.close();
        }
        EXPECT_EQ(avisada, k.avisa);
        EXPECT_EQ(barras.barrasup.Tools("CANAL")->Text(), k.serieDespues);
        EXPECT_EQ(e.VentanaDocumentoCargada, 0);
        EXPECT_EQ(e.CierreSinRestaurar, 0);
        EXPECT_EQ(sesion().NumeroPreasignado, 0);
        // The session is shared by all the cases, so the batch mark is taken off before the next
        // one loads.
        e.DocumentoEnSegundoPlano = 0;
    }
}

TEST(Manejadores, GrabarCierraLaVistaDelAsientoYLoQueNoSeGrabaNiImprimeSeDice)
{
    VentaDePrueba empresa;
    empresa.ClienteMayorista("B");
    {
        VentanaDePrueba w("FACT");
        w.escribeCodigo("42");
        escribeCelda(w, 1, C::Articulo, "TALADRO");
        escribeCelda(w, 1, C::Cantidad, "1");
        // The preview's state is set by hand, flag and panel both, because saving has to undo the
        // two of them.
        w.Doc().VistaPreviaAsiento = 1;
        w.SSPanel5->show();
        w.Command2->click();
        EXPECT_FALSE(w.SSPanel5->isVisible()) << "the preview is closed before the save";
        EXPECT_EQ(w.Doc().VistaPreviaAsiento, 0);
        EXPECT_EQ(w.Doc().DocumentoCargado, 1);
        EXPECT_TRUE(empresa.guion.Peticiones().isEmpty());
    }
    VentanaDePrueba w("PROF");
    w.escribeCodigo("42");
    // One click on print gives two messages, so two answers are queued: the window tries to save
    // first, then refuses to print as well.
    empresa.guion.Responde(ui::vbOK).Responde(ui::vbOK);
    w.Command4->click();
    EXPECT_EQ(empresa.guion.Mensajes(), (QStringList{"Este tipo de documento no se puede grabar.",
                                                      "Este tipo de documento no se puede imprimir."}));
}

TEST(Manejadores, UnDocumentoGuardadoNoCambiaDeNumeroConLaBarra)
{
    VentaDePrueba empresa;
    empresa.ClienteMayorista("B");
    VentanaDePrueba w("PEDI");
    w.escribeCodigo("42");
    escribeCelda(w, 1, C::Articulo, "TALADRO");
    w.Command2->click();
    ASSERT_EQ(w.cText61->text(), "0000000001");
    // The bar is changed after the save and the numbering read again. The stored order must keep
    // number 1 in series 00, and AB has to wait for the next document.
    w.barrasup.Tools("CANAL")->setText("AB");
    w.LeerNumeracion();
    EXPECT_EQ(w.cText61->text(), "0000000001");
    EXPECT_EQ(w.cText74->text(), "00");
    w.NuevoDocumento();
    EXPECT_EQ(w.cText74->text(), "AB") << "a new document takes the bar's series";
}

// Closing asks about unsaved lines only where a user sees the window: a
// window a batch run drives, or unloads, closes without a word.
TEST(Manejadores, SinUsuarioNoSePreguntaAlCerrar)
{
    VentaDePrueba empresa;
    empresa.ClienteMayorista("B");
    const struct {
        const char *que;
        bool segundoPlano, sinRestaurar, mostrada;
        bool pregunta;
    } casos[] = {{"a la vista", false, false, true, true},
                 {"en segundo plano", true, false, true, false},
                 {"descargada por una tanda", false, true, true, false},
                 {"nunca mostrada", false, false, false, false}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.que);
        session::EstadoSesion &e = session::estado();
        e.DocumentoEnSegundoPlano = c.segundoPlano ? 1 : 0;
        // The window is made directly, without the test window, so that the test itself decides
        // whether it is ever shown.
        auto w = std::make_unique<IMFAC>();
        w->FijaPantalla(15360, 11520);
        w->Carga(QStringLiteral("FACT"));
        if (c.mostrada)
            w->show();
        w->cText72->setText(QStringLiteral("0000000042"));
        w->LeerCliente();
        // The mark is set by hand so that every case has something to lose; only the way the
        // window is being used then decides whether it asks.
        w->Doc().Modificado = true; // lines typed and not saved
        e.CierreSinRestaurar = c.sinRestaurar ? 1 : 0;
        empresa.guion.Limpia();
        // Cancel is queued in every case. Where the question appears, it makes close() return
        // false; where it doesn't, the window closes and the request count stays at 0.
        empresa.guion.Responde(ui::vbCancel);
        EXPECT_EQ(w->close(), !c.pregunta);
        EXPECT_EQ(empresa.guion.Peticiones().size(), c.pregunta ? 1 : 0);
        e.DocumentoEnSegundoPlano = 0;
        e.CierreSinRestaurar = 0;
        // The refused close leaves the first window open and still marked as changed, so the mark
        // is cleared before the window goes away at the end of the round.
        w->Doc().Modificado = false;
    }
}

// Each kind's plate holds its whole word: its letters never touch its edges.
TEST(Manejadores, LaPlacaDeCadaTipoLlevaSuPalabraEntera)
{
    for (const char *emblema : {"pre", "ped", "alb", "fac", "ABO"}) {
        SCOPED_TRACE(emblema);
        const QImage placa = IMFAC::Emblema(QString::fromLatin1(emblema)).toImage();
        ASSERT_FALSE(placa.isNull());
        // The first and last columns with white, the letters' colour.
        int primera = -1, ultima = -1;
        // Columns are scanned from left to right, so the first hit fixes primera and ultima ends
        // on the last one. Only opaque, nearly white pixels count, which leaves out the blended
        // edges of the letters.
        for (int x = 0; x < placa.width(); ++x)
            for (int y = 0; y < placa.height(); ++y)
                if (const QColor p = placa.pixelColor(x, y); p.alpha() == 255 && p.lightness() > 240) {
                    if (primera < 0)
                        primera = x;
                    ultima = x;
                }
        // A value of -1 means that no white was found at all; without this stop the check on the
        // right edge would pass for a plate with no word.
        ASSERT_GE(primera, 0);
        EXPECT_GE(primera, 6) << "room before the word";
        // The margin is six clear columns on each side: in a plate 60 wide, numbered 0 to 59, the
        // word must lie between columns 6 and 53.
        EXPECT_LE(ultima, placa.width() - 7) << "room after the word";
    }
}
