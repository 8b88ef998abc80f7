/*
 * Drives the ticket and invoice layout editor from dropping an object on the sheet to the file on
 * disk. The fixture tests call FImp's own handlers and toolbar keys, with positions in twips, then
 * read the result back from its labels, from Usado and from what was saved. No dialog waits for a
 * person: guion holds the answers, which have to be queued before the command that asks, and keeps
 * the messages for checking. Slots count from 1, with 0 for none, and a drop takes the lowest free
 * one. The last test starts the built program instead.
 */
#include "programs/Zunt/Eti.h"
#include "programs/Zunt/FConfigPag.h"
#include "programs/Zunt/FImp.h"
#include "programs/Zunt/Fprop.h"

#include "platform/core/ProgramFolder.h"
#include "platform/registry/RegistryStore.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/DialogosGuion.h"
#include "platform/ui/grid/FlexGrid.h"
#include "support/Ejecutable.h"
#include "support/Espera.h"
#include "support/TecleoEnRejilla.h"
#include "resources/Recursos.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QSpinBox>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace torvex;
using namespace torvex::zunt;

namespace {

// QByteArray::fromHex skips characters that are no hex digits, so the spaces in the expected bytes
// may fall anywhere, even between the two digits of one byte.
QByteArray hex(const char *h) { return QByteArray::fromHex(h); }

// Gives each test a fresh editor window and its own dialog script. Members are destroyed in
// reverse order, so the editor goes while guion is still there; keep guion declared above it.
class Editor : public ::testing::Test {
protected:
    void SetUp() override
    {
        editor = std::make_unique<FImp>();
        editor->resize(900, 700);
        editor->show();
    }
    // The catalogue entry the user drags: the tree's selected one.
    void elige(const QString &clave)
    {
        auto *arbol = editor->findChild<QTreeWidget *>(QStringLiteral("L"));
        const auto items = arbol->findItems(QStringLiteral("*"), Qt::MatchWildcard | Qt::MatchRecursive);
        for (QTreeWidgetItem *i : items)
            if (i->data(0, Qt::UserRole).toString() == clave) {
                arbol->setCurrentItem(i);
                return;
            }
        FAIL() << "no entry " << clave.toStdString();
    }
    // Drops the entry at (x, y); the index it took, 0 when none.
    int suelta(const QString &clave, double x, double y)
    {
        elige(clave);
        // Finds the lowest free slot before the drop, as that is the one Coloca is expected to
        // take; if it is still free afterwards, nothing was placed. With slots 1 to 199 taken,
        // libre is 200, the editor refuses and the result is 0. The bound is tested before the
        // array, so 201 is never read.
        int libre = 1;
        while (libre <= 200 && editor->Usado[libre])
            ++libre;
        editor->Coloca(x, y);
        return libre <= 200 && editor->Usado[libre] ? libre : 0;
    }
    ui::DialogosGuion guion;
    std::unique_ptr<FImp> editor;
};

TEST_F(Editor, UnFormatoNuevoConTresCamposSeGuardaByteAByte)
{
    editor->ToolClick(QStringLiteral("TicketNew"));
    ASSERT_EQ(suelta(QStringLiteral("MENOMBRE"), 240, 600), 1);
    ASSERT_EQ(suelta(QStringLiteral("ALBARAN2DesArticulo"), 120, 2300), 2);
    ASSERT_EQ(suelta(QStringLiteral("TEXTO"), 2400, 3000), 3);
    // The first one dragged 130 twips right: it lands on the grid at 360.
    editor->Label4MouseDown(1, 1, 100, 100);
    // The object moves by the distance from the grab point, 230 - 100 = 130. From 240 that gives
    // 370, and the nearest multiple of 120 is 360.
    editor->Label4MouseMove(1, 1, 230, 100);
    editor->Label4MouseUp(1, 1);
    // A plain click puts the detail field on the detail row.
    editor->Label4MouseDown(2, 1, 10, 10);
    // No move is needed: the release alone takes a top of 2300, between the bars at 2160 and 2400,
    // to the row at 2160.
    editor->Label4MouseUp(2, 1);
    ASSERT_EQ(editor->Label4(2)->Top(), 2160);
    {
        editor->ObjetoActual = 3;
        Fprop p(*editor);
        p.show();
        ASSERT_TRUE(test::EsperaActiva(&p));
        EXPECT_EQ(p.Combo1->currentText(), "Texto3");
        EXPECT_EQ(p.Prop->TextMatrix(6, 1), "Pie");
        // The alignment chosen from its list by the choice's first key.
        test::TecleaEnRejilla(*p.Prop, 4, 1, QStringLiteral("2"));
        EXPECT_EQ(p.Prop->TextMatrix(4, 1), "2-Centro");
        p.grab().save(test::artifactDir() + "/Zunt-Fprop.png");
    }
    EXPECT_EQ(editor->Label4(3)->Alineacion(), 2);

    const QString ruta = test::freshDir("zunt") + "/Ticket1.tck";
    // The answer is queued first because the dialog is answered while ToolClick runs. This layout
    // has no file yet, so GUARDAR asks for a name, once.
    guion.Responde(ruta);
    editor->ToolClick(QStringLiteral("GUARDAR"));
    ASSERT_EQ(guion.Peticiones().size(), 1);
    EXPECT_EQ(guion.Ultima().filtro, "*.TCK");
    EXPECT_EQ(editor->FicheroActual, ruta);
    EXPECT_EQ(editor->windowTitle(), "Editor de Tickets - Ticket1.tck");

    // With no page settings stored: 42 columns by 20 lines, margins of one.
    const QByteArray esperado =
        hex("0b005469636b6574312e74636b" "8080" "0300" "0100" "04000000" "00000000") +
        QByteArray(21, '\0') +
        hex("08004d454e4f4d425245" "0c005261 7a6f6e20736f6369616c" "0c005261 7a6f6e20736f6369616c"
            "02" "6801" "5802" "00" "00" "b004" "0000" "010041" "0000") +
        hex("1300414c424152414e32446573417274696375 6c6f" "0b004465736372697063 69f36e"
            "0b004465736372697063 69f36e" "02" "7800" "7008" "00" "01" "b004" "0000" "010042" "0000") +
        hex("050054455854 4f" "0e0043616d706f2064652054657874 6f" "06005465787 46f33"
            "00" "6009" "b80b" "02" "02" "b004" "0000" "010043" "0000") +
        hex("0000" "7800" "7800" "f000" "f000" "b013" "c012" "0000" "70080000" "60090000");
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll().toHex(), QByteArray(esperado).toHex());

    // Opened again: the objects in file order, their index their place in it.
    editor->ToolClick(QStringLiteral("CERRAR"));
    EXPECT_EQ(editor->NumeroObjetos(), 0);
    EXPECT_TRUE(editor->FicheroActual.isEmpty());
    guion.Responde(ruta);
    editor->ToolClick(QStringLiteral("AbreTicket"));
    ASSERT_EQ(editor->NumeroObjetos(), 3);
    EXPECT_EQ(editor->Label4(1)->Nombre, "Razon social");
    EXPECT_EQ(editor->Label4(1)->Left(), 360);
    EXPECT_EQ(editor->Label4(2)->Texto(), QString::fromUtf8("Descripción"));
    EXPECT_EQ(editor->Label4(3)->Alineacion(), 2);
    EXPECT_EQ(editor->windowTitle(), "Tickets - Ticket1.tck");
    editor->grab().save(test::artifactDir() + "/Zunt.png");
    editor->ToolClick(QStringLiteral("HERRAMIENTAS"));
    editor->grab().save(test::artifactDir() + "/Zunt-Campos.png");
}

// The index is typed in its row and applied as the cell is left; what is no
// index of the sheet is refused as typed, and one another object holds is
// put back.
TEST_F(Editor, ElIndiceTecleadoEnPropiedadesMueveElObjetoOSeRechaza)
{
    for (int n = 0; n < 3; ++n)
        ASSERT_EQ(suelta(QStringLiteral("TEXTO"), 600, 600 + 300 * n), n + 1);
    editor->ObjetoActual = 3;
    Fprop p(*editor);
    p.show();
    ASSERT_TRUE(test::EsperaActiva(&p));
    ui::FlexGrid &prop = *p.Prop;
    ASSERT_EQ(prop.TextMatrix(1, 1), "3");
    constexpr int Clic = 0; // left by a click on another row
    // The cases build on one another: the object stays at 3 through the first six, then goes to 7,
    // 12 and 200. The valid range is 1 to 200, as 0 and 201 are refused. Typing 1 does not count
    // as refused: the cell closes without a message, but the index goes back to 3 because another
    // object holds 1.
    const struct {
        const char *tecleado;
        int sale; // the key that leaves the cell, or Clic
        int indice; // where the object is afterwards
        bool rechazado;
    } casos[] = {
        {"abc", Qt::Key_Return, 3, true}, {"0", Qt::Key_Return, 3, true},  {"201", Qt::Key_Tab, 3, true},
        {"2,5", Qt::Key_Down, 3, true},   {"-4", Clic, 3, true},           {"1", Qt::Key_Return, 3, false},
        {"7", Qt::Key_Return, 7, false},  {"12", Qt::Key_Down, 12, false}, {"200", Clic, 200, false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tecleado);
        guion.Limpia();
        prop.setFocus();
        prop.Select(1, 1);
        // The focus is looked up again for each key, as the first one typed on the grid can open
        // an editor that takes the rest.
        for (const QChar ch : QString::fromLatin1(c.tecleado))
            QTest::keyClicks(QApplication::focusWidget(), QString(ch));
        if (c.sale == Clic)
            QTest::mouseClick(prop.viewport(), Qt::LeftButton, {}, prop.visualRect(prop.model()->index(6, 1)).center());
        else
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(c.sale));
        if (c.rechazado) {
            ASSERT_EQ(guion.Mensajes().size(), 1);
            EXPECT_TRUE(guion.Mensajes()[0].startsWith(QString::fromUtf8("«%1» no ").arg(c.tecleado)))
                << guion.Mensajes()[0].toStdString();
            EXPECT_TRUE(prop.isEditing()) << "the typing stays to be mended";
            EXPECT_EQ(prop.EditText(), c.tecleado);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            EXPECT_FALSE(prop.isEditing());
        } else {
            EXPECT_TRUE(guion.Mensajes().isEmpty());
            EXPECT_FALSE(prop.isEditing());
        }
        EXPECT_EQ(prop.TextMatrix(1, 1), QString::number(c.indice));
        EXPECT_EQ(p.Combo1->currentData().toInt(), c.indice);
        EXPECT_EQ(editor->ObjetoActual, c.indice);
        ASSERT_NE(editor->Label4(c.indice), nullptr);
        EXPECT_EQ(editor->Label4(c.indice)->Nombre, "Texto3");
        EXPECT_EQ(editor->NumeroObjetos(), 3);
        EXPECT_EQ(editor->Label4(1)->Nombre, "Texto1") << "the one that holds 1 keeps it";
    }
    EXPECT_FALSE(editor->Usado[3]);
    // The values only shown open nothing.
    for (const int fila : {0, 2, 3, 5, 6, 7}) {
        // Rows 1 and 4 are not in the list because they can be edited: the index and the
        // alignment.
        prop.setFocus();
        prop.Select(fila, 1);
        QTest::keyClick(&prop, Qt::Key_F2);
        EXPECT_FALSE(prop.isEditing()) << fila;
    }
}

// A drop and a release treat the bars differently. For a drop, a y on a bar belongs to the section
// above it: 2160 is section 0, 2400 is section 1 and 2401 is section 2. For a release the same
// tops belong below: 2160 is section 1 and 2400 is section 2. Section 0 also holds an object at
// 1900 at the lowest, so drops at 2000 and 2160 end there while 1800 stays.
TEST_F(Editor, CadaObjetoSoltadoTomaSuSeccionDeLasBarras)
{
    // Upper bar at 2160, lower at 2400.
    const struct {
        double y;
        double top;
        int seccion;
    } casos[] = {{2000, 1900, 0}, {1800, 1800, 0}, {2160, 1900, 0}, {2300, 2300, 1}, {2400, 2400, 1}, {2401, 2401, 2}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.y);
        const int i = suelta(QStringLiteral("MECIF"), 600, c.y);
        ASSERT_GT(i, 0);
        EXPECT_EQ(editor->Label4(i)->Top(), c.top);
        EXPECT_EQ(editor->Label4(i)->Seccion, c.seccion);
    }
    // And on release: a detail top goes to the detail row, S1 and S2 belong below.
    const struct {
        double top;
        double despues;
        int seccion;
    } sueltas[] = {{2280, 2160, 1}, {2160, 2160, 1}, {2400, 2400, 2}, {2040, 1900, 0}};
    for (const auto &c : sueltas) {
        SCOPED_TRACE(c.top);
        const int i = suelta(QStringLiteral("MECP"), 1200, 100);
        // The top is set directly and just the release is called, so the result comes from its
        // section rule and not from a drag.
        editor->Label4(i)->setTop(c.top);
        editor->Label4MouseUp(i, 1);
        EXPECT_EQ(editor->Label4(i)->Top(), c.despues);
        EXPECT_EQ(editor->Label4(i)->Seccion, c.seccion);
        // Key 46 deletes the object, which frees its slot before the next case.
        editor->Label4KeyDown(i, 46);
    }
    EXPECT_EQ(suelta(QStringLiteral("C"), 100, 100), 0) << "a group places nothing";
    const int fecha = suelta(QStringLiteral("FORMAT(NOW,'DD/MM/YYYY')"), 100, 100);
    EXPECT_EQ(editor->Label4(fecha)->Nombre, "Fecha");
    EXPECT_EQ(editor->Label4(fecha)->Tipo, 1);
    EXPECT_EQ(editor->Label4(fecha)->BaseDatos, "C");
    EXPECT_EQ(editor->Label4(fecha)->toolTip(), "FORMAT(NOW,'DD/MM/YYYY')");
}

TEST_F(Editor, MoverYEstirarVanPorLaRejillaDe120)
{
    const int i = suelta(QStringLiteral("MENOMBRE"), 1200, 600);
    // Positions go to the nearest multiple of 120, and a tie goes to the even step: 1260 is 10.5
    // steps and becomes 10, or 1200, while 1380 is 11.5 and becomes 12, or 1440. One twip either
    // side of the first tie, 1259 gives 1200 and 1261 gives 1320.
    const struct {
        double desde, dx, hasta;
    } casos[] = {{1200, 59, 1200}, {1200, 61, 1320}, {1200, 60, 1200}, {1320, 60, 1440}};
    for (const auto &c : casos) {
        editor->Label4(i)->setLeft(c.desde);
        editor->Label4MouseDown(i, 1, 300, 100);
        editor->Label4MouseMove(i, 1, 300 + c.dx, 100);
        EXPECT_EQ(editor->Label4(i)->Left(), c.hasta) << c.desde << " + " << c.dx;
    }
    // Grabbed 500 twips in and pulled to 11 twips from the sheet's left edge.
    editor->Label4(i)->setLeft(1200);
    editor->Label4MouseDown(i, 1, 500, 100);
    // The x is relative to the object, hence 11 - 1200 = -1189. Less the 500 of the grab, the
    // object moves by -1689, from 1200 to -489, and the nearest step is -480: an object may start
    // left of the sheet.
    editor->Label4MouseMove(i, 1, 11 - 1200, 100);
    EXPECT_EQ(editor->Label4(i)->Left(), -480);

    // The right handle to 2200 on the sheet, then the left one to 1000.
    editor->Label4(i)->setLeft(1200);
    editor->Label4(i)->setWidth(1200);
    editor->Label4MouseDown(i, 1, 0, 0);
    editor->Label4MouseUp(i, 1);
    editor->PuntoMouseDown(6, 1);
    // Subtracting the handle's own place on the sheet turns a sheet x into the handle-relative x
    // that PuntoMouseMove takes.
    const double derecha = editor->Punto(6)->property("twipsLeft").toDouble();
    editor->PuntoMouseMove(6, 1, 2200 - derecha);
    // From the left edge at 1200 to 2200 is 1000 wide, and the nearest step is 960.
    EXPECT_EQ(editor->Label4(i)->Width(), 960);
    editor->PuntoMouseUp(6);
    editor->Label4(i)->setWidth(1200);
    editor->Seleccion(i);
    editor->PuntoMouseDown(1, 1);
    const double izquierda = editor->Punto(1)->property("twipsLeft").toDouble();
    editor->PuntoMouseMove(1, 1, 1000 - izquierda);
    // The left edge goes from 1000 to the step at 960 and the right one stays at 2400, so the
    // width grows to 1440.
    EXPECT_EQ(editor->Label4(i)->Left(), 960);
    EXPECT_EQ(editor->Label4(i)->Width(), 1440);
}

TEST_F(Editor, CientoNoventaYNueveObjetosComoMuchoYElBorradoLiberaSuSitio)
{
    // Fills slots 1 to 199. Slot 200 exists, as an object can be given that index by typing it,
    // but a drop is refused once the sheet holds 199.
    for (int n = 0; n < 199; ++n)
        ASSERT_GT(suelta(QStringLiteral("TEXTO"), 120 + n, 3000), 0) << n;
    EXPECT_EQ(suelta(QStringLiteral("TEXTO"), 5000, 3000), 0);
    EXPECT_EQ(guion.Mensajes(), QStringList{QString::fromUtf8("No se permiten más objetos en el informe")});
    editor->Label4KeyDown(5, 46);
    EXPECT_FALSE(editor->Usado[5]);
    EXPECT_EQ(suelta(QStringLiteral("TEXTO"), 5000, 3000), 5);
    EXPECT_EQ(editor->Label4(5)->Nombre, "Texto5");
    // Index 1 or a free slot: the delete command leaves them.
    editor->ObjetoActual = 0;
    // With 0 there is no current object and nothing is deleted: 198 after the removal plus the one
    // new drop make the 199.
    editor->ToolClick(QStringLiteral("ELIMINAR"));
    EXPECT_EQ(editor->NumeroObjetos(), 199);
}

TEST_F(Editor, LasBarrasDeSeccionSeMuevenJuntasYCaenEnLaRejilla)
{
    // Dragging either bar moves both by the same distance, then each is rounded to a multiple of
    // 120. In the first case 2220 is 18.5 steps and goes to 18, or 2160, while 2340 is 19.5 and
    // goes to 20, or 2400, so the gap grows from 120 to 240. A move of 130 from 2160 and 2400
    // gives 2290 and 2530, which round to 2280 and 2520.
    const struct {
        int barra;
        double s1, s2, dy, s1Despues, s2Despues;
    } casos[] = {
        {2, 2160, 2280, 60, 2160, 2400}, // each bar snapped on its own: ties go to the even step
        {1, 2160, 2400, 60, 2160, 2400},
        {1, 2160, 2400, -60, 2160, 2400},
        {1, 2160, 2400, 130, 2280, 2520},
    };
    for (const auto &c : casos) {
        editor->PonSecciones(c.s1, c.s2);
        editor->SplitMouseDown(c.barra, 1, 20);
        editor->SplitMouseMove(c.barra, 1, 20 + c.dy);
        editor->SplitMouseUp(c.barra, 1);
        EXPECT_EQ(editor->S1(), c.s1Despues) << c.barra << " " << c.dy;
        EXPECT_EQ(editor->S2(), c.s2Despues) << c.barra << " " << c.dy;
    }
    editor->PonSecciones(2160, 2400);
    editor->SplitMouseDown(1, 2, 20);
    editor->SplitMouseMove(1, 2, 400);
    EXPECT_EQ(editor->S1(), 2160) << "only the left button drags";
}

// The till looks for its layouts by extension: a name typed without it
// gets the one of its kind, and a file that name already holds is asked about.
TEST_F(Editor, UnNombreSinExtensionTomaLaDeSuClase)
{
    const QString dir = test::freshDir("zunt");
    {
        QFile f(dir + "/Existente.tck");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("antes");
    }
    // An extension in another letter case counts as present, so Mostrador.TCK is kept as typed;
    // that of the other kind does not, so an invoice typed as Mostrador.tck gets .fct added. The
    // question is about the completed name: Existente leads to Existente.tck. The refusal has to
    // run before the acceptance, which replaces the text it checks for.
    const struct {
        const char *nuevo, *tecleado, *guardado;
        int respuesta; // to the question about an existing file; 0 when none is asked
    } casos[] = {
        {"TicketNew", "Ticket1", "Ticket1.tck", 0},
        {"FacturaNew", "Factura1", "Factura1.fct", 0},
        {"TicketNew", "Mostrador.TCK", "Mostrador.TCK", 0},
        {"FacturaNew", "Mostrador.tck", "Mostrador.tck.fct", 0},
        {"TicketNew", "Existente", "", ui::vbNo},
        {"TicketNew", "Existente", "Existente.tck", ui::vbYes},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.nuevo) + " " + c.tecleado);
        guion.Limpia();
        editor->ToolClick(QString::fromLatin1(c.nuevo));
        editor->FicheroActual.clear();
        suelta(QStringLiteral("MENOMBRE"), 240, 600);
        // Answers are used in the order given: the file name first, then the reply to the
        // question.
        guion.Responde(dir + "/" + c.tecleado);
        if (c.respuesta)
            guion.Responde(c.respuesta);
        editor->ToolClick(QStringLiteral("GUARDARCOMO"));
        EXPECT_EQ(guion.Pendientes(), 0);
        if (c.respuesta) {
            ASSERT_EQ(guion.Mensajes().size(), 1);
            EXPECT_EQ(guion.Mensajes()[0], QString::fromUtf8("El formato Existente.tck ya existe. ¿Desea reemplazarlo?"));
        }
        if (!*c.guardado) {
            EXPECT_TRUE(editor->FicheroActual.isEmpty());
            QFile f(dir + "/Existente.tck");
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll(), "antes") << "left as it was";
            continue;
        }
        EXPECT_EQ(editor->FicheroActual, dir + "/" + c.guardado);
        EXPECT_TRUE(pos::LeeFichero(dir + "/" + c.guardado)) << "a layout the till reads";
    }
    EXPECT_FALSE(QFile::exists(dir + "/Ticket1")) << "never under the bare name";
}

// The layouts the program ships open in the editor and save back to the
// same objects and sections: they are what the editor itself writes.
TEST_F(Editor, LosFormatosInstaladosSeAbrenYSeGuardanIgual)
{
    recursos::InstalaRecursos();
    const QString dir = test::freshDir("zunt");
    for (const auto &[fichero, abre] : {std::pair{"Ticket1.tck", "AbreTicket"}, std::pair{"Factura1.fct", "AbreFactura"}}) {
        SCOPED_TRACE(fichero);
        const QString instalado = CarpetaPrograma() + "/" + fichero;
        const auto original = pos::LeeFichero(instalado);
        ASSERT_TRUE(original);
        guion.Limpia();
        guion.Responde(instalado);
        editor->ToolClick(QString::fromLatin1(abre));
        EXPECT_EQ(editor->NumeroObjetos(), original->NumObjetos);
        // Saved in another folder, so the installed file stays as it is and no question about
        // replacing it comes up.
        guion.Responde(dir + "/" + fichero);
        editor->ToolClick(QStringLiteral("GUARDARCOMO"));
        EXPECT_TRUE(guion.Mensajes().isEmpty());
        const auto guardado = pos::LeeFichero(dir + "/" + fichero);
        ASSERT_TRUE(guardado);
        // The objects and section starts are compared as read back, not byte by byte; page size
        // and margins are not part of the check.
        EXPECT_TRUE(guardado->Objetos == original->Objetos);
        EXPECT_EQ(guardado->InicioDetalle, original->InicioDetalle);
        EXPECT_EQ(guardado->InicioPie, original->InicioPie);
    }
}

TEST_F(Editor, UnFalloAlGuardarOAbrirLoDiceYNoCambiaNada)
{
    suelta(QStringLiteral("MENOMBRE"), 240, 600);
    const QString dir = test::freshDir("zunt");
    // The folder does not exist, so the write fails after a name has been chosen. The editor must
    // not take over that name or show it in its title.
    guion.Responde(dir + "/no/existe/T.tck");
    editor->ToolClick(QStringLiteral("GUARDARCOMO"));
    EXPECT_TRUE(editor->FicheroActual.isEmpty());
    EXPECT_EQ(editor->windowTitle(), QString::fromUtf8("Editor de Tickets - Sin título"));
    ASSERT_EQ(guion.Mensajes().size(), 1);
    EXPECT_TRUE(guion.Mensajes()[0].startsWith("No se ha guardado el formato."));

    QFile roto(dir + "/Roto.tck");
    ASSERT_TRUE(roto.open(QIODevice::WriteOnly));
    roto.write(hex("0000" "8080" "0500" "0100" "06000000" "00000000"));
    roto.close();
    guion.Limpia();
    guion.Responde(roto.fileName());
    editor->ToolClick(QStringLiteral("AbreTicket"));
    EXPECT_EQ(editor->NumeroObjetos(), 1) << "the sheet stays as it was";
    ASSERT_EQ(guion.Mensajes().size(), 1);
    EXPECT_TRUE(guion.Mensajes()[0].startsWith(QString::fromUtf8("El formato está dañado")));
    // A cancelled dialog changes nothing either.
    guion.Limpia();
    guion.Responde("");
    editor->ToolClick(QStringLiteral("AbreFactura"));
    EXPECT_EQ(editor->NumeroObjetos(), 1);
    EXPECT_TRUE(editor->FicheroActual.isEmpty());
}

TEST_F(Editor, LaPaginaSeGuardaAlCerrarSuVentanaYElFormatoLaLleva)
{
    {
        FConfigPag d(editor.get());
        EXPECT_EQ(d.findChild<QComboBox *>(QStringLiteral("Combo2"))->currentText(), "caracteres");
        d.findChild<QLineEdit *>(QStringLiteral("Text5"))->setText(QStringLiteral("40"));
        d.findChild<QLineEdit *>(QStringLiteral("T3"))->setText(QStringLiteral("2"));
        d.grab().save(test::artifactDir() + "/Zunt-FConfigPag.png");
        // Reject does not discard the typing here: the new values are expected in the registry
        // right after.
        d.reject();
    }
    const AjustesPagina a = AjustesPagina::DelRegistro();
    EXPECT_EQ(a.valores.value("Ancho"), "40");
    EXPECT_EQ(a.valores.value("Izq"), "2");
    EXPECT_EQ(a.valores.value("Unidad"), "3");
    const QString ruta = test::freshDir("zunt") + "/F.fct";
    editor->ToolClick(QStringLiteral("FacturaNew"));
    guion.Responde(ruta);
    editor->ToolClick(QStringLiteral("GUARDAR"));
    EXPECT_EQ(guion.Ultima().filtro, "*.FCT");
    EXPECT_EQ(editor->Informe.AnchoPagina, 40 * 120);
    EXPECT_EQ(editor->Informe.AltoPagina, 20 * 240);
    EXPECT_EQ(editor->Informe.MargenIzq, 2 * 120);
    EXPECT_EQ(editor->Informe.MargenSup, 240);
}

TEST_F(Editor, SoloUnTextoLibreSeReescribeEnSuSitioYSuprimirBorraElObjetoQuieto)
{
    const int texto = suelta(QStringLiteral("TEXTO"), 600, 600);
    const int cif = suelta(QStringLiteral("MECIF"), 600, 1200);
    Eti *t = editor->Label4(texto);
    Eti *c = editor->Label4(cif);
    QTest::mouseDClick(c, Qt::LeftButton);
    EXPECT_FALSE(c->Activado()) << "a data field is not retyped";
    QTest::mouseDClick(t, Qt::LeftButton);
    EXPECT_TRUE(t->Activado());
    EXPECT_EQ(editor->ObjetoActual, texto);
    auto *caja = t->findChild<QLineEdit *>(QStringLiteral("Label1"));
    caja->selectAll();
    QTest::keyClicks(caja, QString::fromUtf8("Gracias por su visita"));
    // The cursor is at the end of the text, so no character goes; the key must stay in the box and
    // not reach the object, which would be deleted.
    QTest::keyClick(caja, Qt::Key_Delete); // a character, not the object
    QTest::keyClick(caja, Qt::Key_Return);
    EXPECT_FALSE(t->Activado());
    EXPECT_EQ(t->Texto(), QString::fromUtf8("Gracias por su visita"));
    EXPECT_TRUE(editor->Usado[texto]);
    // With no box open the same key deletes the object. The slot is then checked through the
    // editor and not through c, whose object is gone.
    c->setFocus();
    QTest::keyClick(c, Qt::Key_Delete);
    EXPECT_FALSE(editor->Usado[cif]);
    EXPECT_EQ(editor->Label4(cif), nullptr);
}

TEST_F(Editor, CortarCopiarYPegarUnObjeto)
{
    const int texto = suelta(QStringLiteral("TEXTO"), 600, 3000);
    editor->Label4(texto)->setTexto(QStringLiteral("Gracias"));
    editor->Label4MouseDown(texto, 1, 0, 0);
    editor->ToolClick(QStringLiteral("PEGAR"));
    EXPECT_EQ(editor->NumeroObjetos(), 1) << "nothing copied yet";
    editor->ToolClick(QStringLiteral("COPIAR"));
    editor->ToolClick(QStringLiteral("PEGAR"));
    ASSERT_EQ(editor->NumeroObjetos(), 2);
    const Eti *copia = editor->Label4(2);
    // The copy keeps the text and the section but is named after its new slot, 2, and lies 120 to
    // the right: 600 + 120 = 720. It becomes the current object, so CORTAR takes the copy, and
    // pasting that shifts it again to 840.
    EXPECT_EQ(copia->Texto(), "Gracias");
    EXPECT_EQ(copia->Nombre, "Texto2");
    EXPECT_EQ(copia->Left(), 720);
    EXPECT_EQ(copia->Seccion, 2);
    EXPECT_EQ(editor->ObjetoActual, 2);
    editor->ToolClick(QStringLiteral("CORTAR"));
    EXPECT_FALSE(editor->Usado[2]);
    editor->ToolClick(QStringLiteral("PEGAR"));
    EXPECT_TRUE(editor->Usado[2]) << "what was cut comes back";
    EXPECT_EQ(editor->Label4(2)->Left(), 840);
}

// Runs the built program itself, without the fixture or its script: an unexpected dialog at start
// would show in the messages and a second window in the list.
TEST(EjecutableZunt, ArrancaConSuVentanaYNadaMas)
{
    const test::SalidaPrograma s = test::ArrancaEjecutable(QStringLiteral("Zunt"), {});
    ASSERT_TRUE(s.termino) << s.errores.toStdString();
    EXPECT_EQ(s.codigo, 0);
    EXPECT_EQ(s.ventanas(), QStringList{"FImp"});
    EXPECT_EQ(s.mensajes(), QStringList());
}

} // namespace
