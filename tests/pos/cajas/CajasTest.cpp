/*
 * Drives the tills window through its own controls and compares the result with the row that
 * data::LeeCaja reads back from the tills table. A typical test opens the window, enters a code in
 * Text1 to load or start a till, edits boxes, and clicks a side bar item by its key. The code
 * comes first because the tabs stay disabled until a till is loaded. Messages are answered from
 * the script in dialogos, so an answer has to be queued before the step that raises the message.
 * The last pair of tests works across two processes: one saves a till and starts the same
 * executable again to read it.
 */
#include "pos/comun/PruebaTPV.h"

#include "data/Filas.h"
#include "data/empresa/BarraPrincipal.h"
#include "data/maestros/Clientes.h"
#include "platform/ui/CommandBar.h"
#include "data/sesion/Cajas.h"
#include "data/sesion/Dispositivos.h"
#include "platform/core/ProgramFolder.h"
#include "platform/report/Plantilla.h"
#include "pos/cajas/Cajas.h"
#include "resources/Recursos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QProcess>
#include <QRadioButton>
#include <QTabWidget>

using namespace torvex;
using namespace torvex::pos;

namespace {

// Adds ticket and invoice templates to the program folder, a reader for single stored fields, and
// a routine that fills the whole window. Till 0001 is already in the table when a test starts; the
// tests add 0002 or 0003 themselves.
class CajasPrueba : public test::PruebaTPV
{
protected:
    void SetUp() override
    {
        PruebaTPV::SetUp();
        // Empty files are enough, since the tests only choose these templates by name. They are
        // made before a test opens its window.
        for (const char *f : {"Ticket1.tck", "Ticket2.tck", "Factura1.fct"}) {
            QFile fichero(CarpetaPrograma() + "/" + f);
            ASSERT_TRUE(fichero.open(QIODevice::WriteOnly));
        }
    }

    // Reads the row again at each call, so it gives what is stored and not what the window holds.
    // A till that does not exist gives an empty QVariant, just like a field without a value; the
    // other fields checked beside it show that the row is there.
    static QVariant campo(const QString &caja, const char *nombre)
    {
        const auto fila = data::LeeCaja(caja);
        return fila ? fila->value(QString::fromLatin1(nombre)) : QVariant();
    }

    // Every control of the till filled as a user fills it.
    static void rellena(Cajas &v)
    {
        // escribe leaves each box with Tab, and leaving is what pads a code and looks up its name:
        // "2" in Text6 becomes "0002" and Text7 gets the warehouse name.
        escribe(v.Text2, "Mostrador");
        escribe(v.Text6, "2");
        escribe(v.Text8, "1");
        escribe(v.Text10, "2");
        escribe(v.Text49, "1");
        // The page is turned before its boxes are used, because escribe works through the focus
        // and a box on a hidden page cannot take it.
        v.SSTab1->setCurrentIndex(1);
        v.Check5->setChecked(true);
        escribe(v.Text13, "15");
        escribe(v.Text14, "Ofertas de verano");
        escribe(v.Text15, "Abierto de 9 a 21");
        // Row 1 holds the two welcome lines and row 2 the two article lines. Column 1 is stored as
        // the UNO field and column 2 as the DOS field.
        v.VSVISOR->setTextMatrix(1, 1, "Hola");
        v.VSVISOR->setTextMatrix(1, 2, "Bienvenido");
        v.VSVISOR->setTextMatrix(2, 1, "Importe");
        v.VSVISOR->setTextMatrix(2, 2, "Total");
        escribe(v.Text16, "Suma");
        escribe(v.Text17, "Pago");
        escribe(v.Text18, "Vuelta");
        v.SSTab1->setCurrentIndex(2);
        v.Combo4->setCurrentText("Ticket2.tck");
        // The copies are typed over the selected text, as a user would do it, and reach the table
        // as the number 3.0.
        v.ComboCopias->lineEdit()->selectAll();
        QTest::keyClicks(v.ComboCopias->lineEdit(), "3");
        // The index of the chosen button is what gets stored: Option1[1] gives "1" for counts,
        // Option2[0] gives "0" for closings. Using different indexes shows up two groups being
        // swapped.
        v.Option1[1]->click();
        v.Option2[0]->click();
        // The printer choice comes before the template, because the templates offered in Combo5
        // depend on it.
        v.OptionFactura[0]->click();
        v.Combo5->setCurrentText("Factura1.fct");
        v.SSTab1->setCurrentIndex(3);
        // One box is left off between two that are on, so a save that wrote the same value for
        // each of them would be noticed.
        v.Check2->setChecked(true);
        v.Check3->setChecked(false);
        v.Check6->setChecked(true);
        v.Combo1->setCurrentIndex(1);
        v.Combo3->setCurrentIndex(1);
        escribe(v.Text12, "1234,5", Qt::Key_Return);
    }
};

TEST_F(CajasPrueba, UnaCajaSeGrabaYSeLeeCampoACampo)
{
    auto v = abre<Cajas>();
    // The tabs are closed before a code is entered, open once it is, and closed again after the
    // save has emptied the window.
    EXPECT_FALSE(v->SSTab1->isEnabled());
    // The code is padded to four digits, "2" to "0002". No such till exists yet, so this starts a
    // new one.
    escribe(v->Text1, "2", Qt::Key_Return);
    EXPECT_EQ(v->Text1->text(), "0002");
    EXPECT_TRUE(v->SSTab1->isEnabled());
    rellena(*v);
    // These boxes were not typed as they stand: the code was padded, and the names and the account
    // came from looking up the codes in Text10, Text49 and Text6.
    EXPECT_EQ(v->Text6->text(), "0002");
    EXPECT_EQ(v->Text7->text(), "Reparaciones");
    EXPECT_EQ(v->Text51->text(), "Ventas de Contado");
    EXPECT_EQ(v->Text27->text(), "4300000001");
    EXPECT_EQ(v->Text12->text(), "1.234,50"); // Enter and Tab leave the amount as it is shown
    // A save that succeeds says nothing and clears the window, so both an empty dialog list and an
    // empty code box are expected.
    lateral(v->SSListBar1(), "Grabar");
    EXPECT_TRUE(dialogos.Peticiones().isEmpty());
    EXPECT_EQ(v->Text1->text(), "");
    EXPECT_FALSE(v->SSTab1->isEnabled());

    // Codes and yes/no flags are expected as text, such as "0002" and "1", while amounts and
    // counts are numbers, such as 1234.5 and 3.0.
    const struct {
        const char *campo;
        QVariant valor;
    } esperados[] = {
        {"CAJASCODIGO", "0002"},           {"CAJASDESCRIPCION", "Mostrador"},  {"CAJASALMACEN", "0002"},
        {"CAJASFPAGO", "0001"},            {"CAJASGRUMOVI", "0002"},           {"CAJASAVISASTOCK", "1"},
        {"CAJASIMPRIMETICCOBRAR", "0"},    {"CAJASREMANENTE", 1234.5},         {"CAJASACTIVARPUBLI", "1"},
        {"CAJASTIEMPOPUBLI", 15.0},        {"CAJASPUBLITEXTO", "Ofertas de verano"},
        {"CAJASPUBLITEXTOMOVIL", "Abierto de 9 a 21"},                         {"CAJASBIENVEUNO", "Hola"},
        {"CAJASBIENVEDOS", "Bienvenido"},  {"CAJASARTIUNO", "Importe"},        {"CAJASARTIDOS", "Total"},
        {"CAJASTOTAL", "Suma"},            {"CAJASENTREGA", "Pago"},           {"CAJASCAMBIO", "Vuelta"},
        {"CAJASCONFITICKET", "Ticket2.tck"}, {"CAJASCONFITICKETFRA", "Factura1.fct"},
        {"CAJASNUMEROCOPIAS", 3.0},        {"CAJASIMPARQUEOS", "1"},           {"CAJASIMPCIERRES", "0"},
        {"CAJASIMPFACTURAS", "0"},         {"CAJASCODIGOCLIENTE", "0000000001"}, {"CAJASCTACONTABLE", "4300000001"},
        // Not typed: the first till's, as a new till starts.
        {"CAJASTIPOTERMINAL", "0001"},     {"CAJASNOMBRETERMINAL", "Grupo General"},
        {"CAJASCANALFACTURACION", "AB | Abonos"},
        {"CAJASLECTURAARTICULOS", "1"},    {"CAJASCAMBIOUSUARIO", "1"},
        // Fields the window does not show keep the table's rule: no value.
        {"CAJASEMPLEADO", QVariant()},     {"CAJASCONFIVALES", QVariant()},
    };
    // EXPECT lets the loop go on after a mismatch, and the field name in the message tells which
    // one failed.
    for (const auto &e : esperados)
        EXPECT_EQ(campo("0002", e.campo), e.valor) << e.campo;

    // The save emptied the window, so whatever it shows from here on was read from the table.
    escribe(v->Text1, "2", Qt::Key_Return);
    EXPECT_EQ(v->Text2->text(), "Mostrador");
    EXPECT_EQ(v->Text7->text(), "Reparaciones");
    EXPECT_EQ(v->Text11->text(), "Salidas de Caja");
    EXPECT_EQ(v->Text12->text(), "1.234,50"); // read back as the amount it was typed
    EXPECT_EQ(v->Text13->text(), "15");
    EXPECT_TRUE(v->Check5->isChecked());
    EXPECT_TRUE(v->SSPanel10->isEnabled());
    EXPECT_EQ(v->VSVISOR->TextMatrix(2, 1), "Importe");
    EXPECT_EQ(v->ComboCopias->currentText(), "3");
    EXPECT_TRUE(v->Option1[1]->isChecked());
    EXPECT_TRUE(v->Option2[0]->isChecked());
    EXPECT_EQ(v->Combo4->currentText(), "Ticket2.tck");
    EXPECT_EQ(v->Combo5->currentText(), "Factura1.fct");
    EXPECT_EQ(v->Combo1->currentText(), "AB | Abonos");
    EXPECT_EQ(v->Combo3->currentIndex(), 1);
    EXPECT_TRUE(v->Check2->isChecked());
    EXPECT_FALSE(v->Check3->isChecked());
    EXPECT_TRUE(v->Check6->isChecked());

    // The captions stand over the fields the terminal reads for counts and closings.
    const auto columna = [&v](const char *texto) {
        // Finds a label by its exact text and gives its left edge in window coordinates, so it can
        // be compared with a button that may have another parent. A missing caption gives -1,
        // which then fails the comparison.
        for (QLabel *l : v->findChildren<QLabel *>())
            if (l->text() == QLatin1String(texto))
                return l->mapTo(v.get(), QPoint()).x();
        return -1;
    };
    // The page is shown and pending events are handled first, so that the layout is settled when
    // the positions are measured.
    v->SSTab1->setCurrentIndex(2);
    QApplication::processEvents();
    EXPECT_EQ(columna("En Arqueos"), v->Option1[0]->mapTo(v.get(), QPoint()).x());
    EXPECT_EQ(columna("En Cierres"), v->Option2[0]->mapTo(v.get(), QPoint()).x());
    // Only the writing of the picture is checked; its content is there for a person to look at.
    EXPECT_TRUE(v->grab().save(test::artifactDir() + "/Cajas-Impresion.png"));
    v->SSTab1->setCurrentIndex(1);
    EXPECT_TRUE(v->grab().save(test::artifactDir() + "/Cajas-Visor.png"));
    v->SSTab1->setCurrentIndex(0);
    EXPECT_TRUE(v->grab().save(test::artifactDir() + "/Cajas.png"));
}

// The account a till shows is the one its tickets post to: its customer's,
// whatever an earlier save left stored; and the main window's status bar
// names the till window once it is the one in use.
TEST_F(CajasPrueba, LaCuentaQueMuestraEsLaDeSuClienteYLaBarraLaNombra)
{
    // BuscaFila makes the customer the table's current row, and Edit below works on that row, so
    // the test cannot go on if the search fails.
    ASSERT_TRUE(data::BuscaFila(data::RsClientesTabla, "CliCodigoIndice", {QStringLiteral("0000000001")}));
    data::GrabaFila(data::RsClientesTabla, [] {
        data::RsClientesTabla->Edit();
        data::RsClientesTabla->setValue("CliPGC", 4300000000.0);
    });
    // The customer now has 4300000000 while the till still stores 4300000001. The test needs this
    // difference: with equal accounts it could not tell which one the window shows.
    ASSERT_EQ(campo("0001", "CAJASCTACONTABLE"), "4300000001");
    QWidget ventanaPrincipal;
    ui::CommandBar principal(&ventanaPrincipal, QStringLiteral("STATUS"));
    // The bar starts with another window's name, so the caption expected after opening must have
    // been written by the till window.
    principal.AddBand(QStringLiteral("sb"), ui::CommandBarBand::Tipo::Status)
        ->Add(QStringLiteral("Mensaje"), QStringLiteral("  Mantenimiento de Artículos"));
    data::FijaBarraPrincipal(&principal);
    // The bar is a local of this test and is registered by address, so the registration is undone
    // at the end to keep later tests from reaching a destroyed object.
    test::alTerminar([] { data::FijaBarraPrincipal(nullptr); });

    auto v = abre<Cajas>();
    EXPECT_EQ(principal.Tools(QStringLiteral("Mensaje"))->Caption(), "  Mantenimiento de Cajas");
    escribe(v->Text1, "1", Qt::Key_Return);
    EXPECT_EQ(v->Text27->text(), "4300000000");
    // Saving without touching the account replaces the stored one with the customer's, so
    // 4300000001 becomes 4300000000.
    lateral(v->SSListBar1(), "Grabar");
    EXPECT_EQ(campo("0001", "CAJASCTACONTABLE"), "4300000000");
}

TEST_F(CajasPrueba, LeerOtraCajaNoArrastraLosValoresDeLaAnterior)
{
    // The row is added straight to the table with only a code and a description. Its other fields
    // never had a value, which a till saved from the window would not show.
    data::RsCAJASTABLA->AddNew();
    data::RsCAJASTABLA->setValue("CAJASCODIGO", "0003");
    data::RsCAJASTABLA->setValue("CAJASDESCRIPCION", "Almacén trasero");
    data::RsCAJASTABLA->Update();
    auto v = abre<Cajas>();
    // A fully filled till is read first in the same window, so anything not reset by the next read
    // would stay visible.
    escribe(v->Text1, "1", Qt::Key_Return); // the default till: every field filled
    EXPECT_EQ(v->Text14->text(), "Quintavo");
    EXPECT_EQ(v->Text28->text(), "Grupo General");
    EXPECT_EQ(v->Combo1->currentText(), "00 | No utiliza series"); // stored as the code alone
    escribe(v->Text1, "3", Qt::Key_Return);
    EXPECT_EQ(v->Text2->text(), "Almacén trasero");
    // The object name in the message tells which box kept an old value.
    for (QLineEdit *c : {v->Text6, v->Text7, v->Text8, v->Text14, v->Text15, v->Text16, v->Text27, v->Text28,
                         v->Text29, v->Text49})
        EXPECT_EQ(c->text(), "") << c->objectName().toStdString();
    EXPECT_EQ(v->Text13->text(), "0"); // the till's own figure, not the default till's 10
    EXPECT_EQ(v->Text12->text(), "0,00");
    EXPECT_EQ(v->VSVISOR->TextMatrix(1, 1), "");
    EXPECT_FALSE(v->Check3->isChecked());
    EXPECT_TRUE(v->Option1[0]->isChecked());
    // Saving must not bring the old values back either: the blank boxes are stored as empty text
    // and 0.0, and till 0001 keeps its own advertising text.
    lateral(v->SSListBar1(), "Grabar");
    EXPECT_EQ(campo("0003", "CAJASPUBLITEXTO"), "");
    EXPECT_EQ(campo("0003", "CAJASNOMBRETERMINAL"), "");
    EXPECT_EQ(campo("0003", "CAJASTIEMPOPUBLI"), 0.0);
    EXPECT_EQ(campo("0001", "CAJASPUBLITEXTO"), "Quintavo");
}

TEST_F(CajasPrueba, UnaGrabacionRechazadaConservaLoEscritoYDiceElPorque)
{
    // One character more than the 35 that the message allows.
    const QString largo(36, u'x');
    // Each case names itself, spoils one thing after till 0001 has been read, and gives the exact
    // message expected. A description made of spaces counts as missing.
    const struct {
        const char *caso;
        std::function<void(Cajas &)> prepara;
        QString mensaje;
    } casos[] = {
        {"texto largo", [&](Cajas &v) { v.VSVISOR->setTextMatrix(1, 1, largo); },
         "El campo «Bienvenida, 1ª Linea» admite como máximo 35 caracteres."},
        {"letras en un importe",
         [](Cajas &v) {
             // The letters are typed without leaving the box, unlike with escribe, so they are
             // still there as typed when the save is asked for.
             v.SSTab1->setCurrentIndex(3);
             v.Text12->setFocus();
             v.Text12->selectAll();
             QTest::keyClicks(v.Text12, "doce");
         },
         "«doce» no es un importe: escriba una cifra sin signo de menos de 1.000.000.000.000, con 2 decimales como "
         "mucho."},
        {"sin descripción", [](Cajas &v) { v.Text2->setText("  "); },
         "Debe introducir un código de caja y una descripción para poder almacenar cajas en la base de datos"},
        {"cambiada en otro puesto",
         [](Cajas &) {
             // Writes to the row behind the window's back, after it was read. The field changed is
             // not the one edited in the window, so the refusal is about the row as a whole and
             // not about two edits to one field.
             ASSERT_TRUE(data::BuscaFila(data::RsCAJASTABLA, "CAJASINDICE", {"0001"}));
             data::RsCAJASTABLA->Edit();
             data::RsCAJASTABLA->setValue("CAJASBIENVEDOS", "Adiós");
             data::RsCAJASTABLA->Update();
         },
         "Otro puesto ha grabado la caja 0001 desde que se leyó en esta ventana. Vuelva a leer la caja antes de grabar "
         "sus cambios."},
        {"terminales abiertos", [](Cajas &) { terminalAbierto("No Permitir"); },
         "Hay terminales abiertos que pueden verse afectados por los cambios que está intentando realizar. Los "
         "cambios no serán guardados"},
    };
    // Each case gets a new window, but the table and the terminal mark carry over. The case with
    // an open terminal comes last because nothing in the loop removes its mark.
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        auto v = abre<Cajas>();
        escribe(v->Text1, "1", Qt::Key_Return);
        // Taken anew in each round, since an earlier case may have changed the row.
        const auto antes = data::LeeCaja("0001");
        // This edit is the witness: after the refusal it must still be in the box and must not be
        // in the table.
        escribe(v->Text17, "Entregado");
        c.prepara(*v);
        // Read after the case has been prepared, because one of them replaces the description with
        // spaces and that too must be kept.
        const QString descripcion = v->Text2->text();
        // Old messages are cleared before the answer is queued, so the comparison below sees only
        // what this save says.
        dialogos.Limpia();
        dialogos.Responde(ui::vbOK);
        lateral(v->SSListBar1(), "Grabar");
        EXPECT_EQ(dialogos.Mensajes(), QStringList{c.mensaje});
        EXPECT_EQ(v->Text1->text(), "0001");
        EXPECT_EQ(v->Text2->text(), descripcion);
        EXPECT_EQ(v->Text17->text(), "Entregado");
        EXPECT_NE(campo("0001", "CAJASENTREGA"), "Entregado");
        // In the case of the other station the row did change, through that station's write, so
        // there only the witness field is checked.
        if (QString::fromLatin1(c.caso) != QLatin1String("cambiada en otro puesto")) {
            EXPECT_EQ(data::LeeCaja("0001"), antes);
        }
    }
}

TEST_F(CajasPrueba, EnterEnCadaCaja)
{
    auto v = abre<Cajas>();
    // Enter in an empty code box opens the till lookup; the chosen till is shown.
    enLaBusqueda([](session::LISEM &d) { eligeCodigo(d, "0001"); });
    // This key opens the lookup, so the action that picks the row has to be set up before it.
    escribe(v->Text1, "", Qt::Key_Return);
    EXPECT_EQ(v->Text2->text(), "Caja Principal");
    EXPECT_EQ(QApplication::focusWidget(), v->Text2);
    // The lookup's result is shared, so it must be empty again once used; otherwise a later lookup
    // could find the old choice.
    EXPECT_EQ(session::busqueda().CodigoSeleccionado, "");

    // A device group typed by hand is shown with its name; an unknown one is
    // said, and kept in its box to be mended.
    const struct {
        // What is typed, the code then shown, the name found and the message given. Numbers are
        // padded, "77" to "0077"; "0'1" is not a number and stays as typed, its quote being just
        // another character of the code.
        const char *tecleado, *codigo, *nombre, *dicho;
    } grupos[] = {{"1", "0001", "Grupo General", ""},
                  {"77", "0077", "", "No existe el grupo de dispositivos «0077». Búsquelo con la lupa de su casilla."},
                  {"0'1", "0'1", "", "No existe el grupo de dispositivos «0'1». Búsquelo con la lupa de su casilla."}};
    for (const auto &g : grupos) {
        SCOPED_TRACE(g.tecleado);
        dialogos.Limpia();
        // An answer is queued only where a message is expected.
        if (*g.dicho)
            dialogos.Responde(ui::vbOK);
        // A marker text, so that a name box left untouched is told apart from one that was filled
        // or emptied.
        v->Text28->setText("antes");
        escribe(v->Text29, g.tecleado, Qt::Key_Return);
        EXPECT_EQ(v->Text29->text(), g.codigo);
        EXPECT_EQ(v->Text28->text(), g.nombre);
        // Joining covers both outcomes in one comparison: no message gives an empty text, and a
        // second message would add a "|" and fail.
        EXPECT_EQ(dialogos.Mensajes().join(u'|'), g.dicho);
        EXPECT_EQ(QApplication::focusWidget(), v->Text29);
    }
    // The last case left an unknown code in the box, so a good one is entered before saving.
    escribe(v->Text29, "1", Qt::Key_Return);
    lateral(v->SSListBar1(), "Grabar");
    EXPECT_EQ(campo("0001", "CAJASNOMBRETERMINAL"), "Grupo General");

    escribe(v->Text1, "1", Qt::Key_Return);
    v->SSTab1->setCurrentIndex(1);
    // Text18 is on page 1, and Enter there is expected to turn to page 2.
    escribe(v->Text18, "Cambio", Qt::Key_Return);
    EXPECT_EQ(v->SSTab1->currentIndex(), 2);

    // Elsewhere Enter moves on; the amount box shows two decimals.
    v->SSTab1->setCurrentIndex(3);
    escribe(v->Text12, "1234,5", Qt::Key_Return);
    EXPECT_EQ(v->Text12->text(), "1.234,50");
    EXPECT_NE(QApplication::focusWidget(), v->Text12);

    // The keypad's point types the decimal comma in the amount box.
    v->Text12->clear();
    v->Text12->setFocus();
    // The box has not been left yet, so the text is "7,5" and not given two decimals as the amount
    // above was.
    QTest::keyClicks(v->Text12, "7.5");
    EXPECT_EQ(v->Text12->text(), "7,5");

    // A code box pads a number and looks it up on leaving; a code not there
    // is said and kept, the focus with it, until it is mended.
    v->SSTab1->setCurrentIndex(0);
    escribe(v->Text6, "3");
    EXPECT_EQ(v->Text6->text(), "0003");
    EXPECT_EQ(v->Text7->text(), "Reparaciones Clientes");
    dialogos.Limpia();
    dialogos.Responde(ui::vbOK);
    // "9" is padded to "0009" before the search, so the message names the padded code. The name of
    // the earlier warehouse, 0003, must go as well.
    escribe(v->Text6, "9");
    EXPECT_EQ(v->Text6->text(), "0009");
    EXPECT_EQ(v->Text7->text(), "");
    EXPECT_EQ(QApplication::focusWidget(), v->Text6);
    EXPECT_EQ(dialogos.Mensajes(), QStringList{"No existe el almacén «0009». Búsquelo con la lupa de su casilla."});
    // One Backspace is expected to clear the whole refused code, after which Tab may leave: an
    // empty code is accepted.
    QTest::keyClick(v->Text6, Qt::Key_Backspace);
    QTest::keyClick(v->Text6, Qt::Key_Tab);
    EXPECT_EQ(v->Text6->text(), "");
    EXPECT_NE(QApplication::focusWidget(), v->Text6);
    // Emptying the customer's code must also clear the name and the account that came from it.
    v->Text49->setFocus();
    v->Text49->selectAll();
    QTest::keyClick(v->Text49, Qt::Key_Backspace);
    QTest::keyClick(v->Text49, Qt::Key_Tab);
    EXPECT_EQ(v->Text51->text(), "");
    EXPECT_EQ(v->Text27->text(), "");

    // The preview grid's columns share its design width of 3585 twips.
    EXPECT_EQ(v->VSVISOR->ColWidth(0), 995);
    // The three widths add up exactly: 995 + 1295 + 1295 = 3585.
    EXPECT_EQ(v->VSVISOR->ColWidth(1), 1295);
    EXPECT_EQ(v->VSVISOR->ColWidth(2), 1295);
    // The preview grid offers the article choices on its article row only.
    v->VSVISOR->Select(2, 1);
    // The list depends on the current cell, so Select comes before each reading.
    EXPECT_EQ(v->VSVISOR->ComboList(), "|Descripción|Precio|Importe|Total");
    v->VSVISOR->Select(1, 2);
    EXPECT_EQ(v->VSVISOR->ComboList(), "");
}

TEST_F(CajasPrueba, BorrarListarYAyuda)
{
    auto v = abre<Cajas>();
    // With the code box empty the guard is asked, and nothing goes.
    terminalAbierto("Avisar");
    // Even with Yes as the answer nothing may be deleted, as no till was named: one question
    // asked, and the only row still there.
    dialogos.Responde(ui::vbYes);
    lateral(v->SSListBar1(), "Borrar");
    EXPECT_EQ(dialogos.Peticiones().size(), 1);
    EXPECT_EQ(data::RsCAJASTABLA->recordCount(), 1);

    escribe(v->Text1, "1", Qt::Key_Return);
    // No comes first and must leave the till in place; the same click answered with Yes then
    // deletes it and clears the code box.
    dialogos.Responde(ui::vbNo);
    lateral(v->SSListBar1(), "Borrar");
    EXPECT_TRUE(data::LeeCaja("0001").has_value());
    dialogos.Responde(ui::vbYes);
    lateral(v->SSListBar1(), "Borrar");
    EXPECT_FALSE(data::LeeCaja("0001").has_value());
    EXPECT_EQ(v->Text1->text(), "");
    // The next start brings the default till back.
    data::CierraBDCajas();
    // Closing and opening again within the test takes the place of a restart. The table was left
    // empty, so the row found next can only have been put there by this opening.
    data::AbreBDCajas();
    EXPECT_EQ(campo("0001", "CAJASDESCRIPCION"), "Caja Principal");

    lateral(v->SSListBar1(), "Listado");
    // The lines below use the first entry, so the test stops here if no report was shown.
    ASSERT_EQ(informes.size(), 1);
    EXPECT_EQ(informes[0].InformeTitulo, "Listado de Cajas");
    EXPECT_TRUE(informes[0].InformePlantilla.endsWith("/Informes/Listado de Cajas.rpt"));
    // The resources are installed before the template is read, so that Lee parses the file itself
    // and more than its path is checked.
    recursos::InstalaRecursos();
    QString error;
    EXPECT_TRUE(report::Plantilla::Lee(informes[0].InformePlantilla, &error)) << error.toStdString();
    // The position in the list matters: entry 1 is the company's image database and entry 2 the
    // tills database in the program folder.
    EXPECT_EQ(informes[0].InformeBases[1], sesion().CarpetaEmpresa + "Imagenes.mdb");
    EXPECT_EQ(informes[0].InformeBases[2], CarpetaPrograma() + "/Configuracion de Cajas.mdb");

    lateral(v->SSListBar1(), "AYUDA");
    // The launcher only records the call, so no browser is opened.
    ASSERT_EQ(lanzador.Llamadas().size(), 1);
    EXPECT_EQ(lanzador.Llamadas()[0].objetivo, "html\\cajas.htm");
}

// The terminal's side: another process reads the till through the same module.
TEST(CajasTerminal, PuestoQueLeeLaCaja)
{
    // The variable is set only for the child process started by the test below. In an ordinary run
    // it is empty and the test is skipped.
    const QString carpeta = qEnvironmentVariable("TORVEX_PUESTO_DIR");
    if (carpeta.isEmpty())
        GTEST_SKIP() << "run by OtroProcesoLeeLaCajaGrabada as the terminal";
    // Set before the database is created or opened, so that both calls work in the folder of the
    // process that saved the till.
    qputenv("TORVEX_DIR", carpeta.toLocal8Bit());
    data::CreaBDCajas();
    data::AbreBDCajas();
    const auto caja = data::LeeCaja("0002");
    ASSERT_TRUE(caja.has_value());
    // These values are the ones the test below saves: description, printer, template, 2 copies and
    // 50 as the amount. A change in one test needs the same change in the other.
    EXPECT_EQ(caja->value("CAJASDESCRIPCION"), "Barra");
    EXPECT_EQ(caja->value("CAJASIMPFACTURAS"), "1");
    EXPECT_EQ(caja->value("CAJASCONFITICKETFRA"), "FACTURA TPV.rpt");
    EXPECT_EQ(caja->value("CAJASNUMEROCOPIAS"), 2.0);
    EXPECT_EQ(caja->value("CAJASREMANENTE"), 50.0);
    data::CierraBDCajas();
}

TEST_F(CajasPrueba, OtroProcesoLeeLaCajaGrabada)
{
    // The template has to be on disk before the window lists it, so it is made first; an empty
    // file is enough to be listed.
    QDir().mkpath(CarpetaPrograma() + "/Informes");
    QFile plantilla(CarpetaPrograma() + "/Informes/FACTURA TPV.rpt");
    ASSERT_TRUE(plantilla.open(QIODevice::WriteOnly));
    plantilla.close();
    auto v = abre<Cajas>();
    escribe(v->Text1, "2", Qt::Key_Return);
    escribe(v->Text2, "Barra");
    v->OptionFactura[1]->click(); // the normal printer lists the invoice templates
    // The test does not choose a template: the list is expected to come up on this one by itself.
    EXPECT_EQ(v->Combo5->currentText(), "FACTURA TPV.rpt");
    v->ComboCopias->setCurrentText("2");
    // The amount is put in without typing or Enter, so the save has to turn the plain "50" into
    // the 50.0 that the other process reads.
    v->Text12->setText("50");
    lateral(v->SSListBar1(), "Grabar");
    // A message here would mean the till was not saved, and there would be nothing for the other
    // process to read.
    ASSERT_TRUE(dialogos.Peticiones().isEmpty());

    QProcess terminal;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("TORVEX_PUESTO_DIR", CarpetaPrograma());
    terminal.setProcessEnvironment(env);
    // The same executable is started with a filter that runs only the terminal's test, while this
    // process still has its window open.
    terminal.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=CajasTerminal.PuestoQueLeeLaCaja"});
    ASSERT_TRUE(terminal.waitForFinished(60000));
    const QByteArray dicho = terminal.readAllStandardOutput();
    EXPECT_EQ(terminal.exitCode(), 0) << dicho.toStdString();
    // The exit code is not enough, because a skipped test also ends with 0. Only the count of one
    // passed test proves that the till was really read.
    EXPECT_TRUE(dicho.contains("[  PASSED  ] 1 test")) << dicho.toStdString();
}

} // namespace
