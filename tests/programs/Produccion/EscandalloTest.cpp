/*
 * Drives the bills window and FichaEscandallo against a company's real database files, then reads
 * the stored bills and articles back to compare texts, costs and codes. The Escandallos fixture
 * opens the program with three raw materials, and its helpers type bills into the grid as a user
 * would. Database handles, the session and the cost option are state shared by the whole process,
 * so databases are closed at the end of a test and changed settings are handed to a restorer.
 * Dialog answers are queued before the command that asks for them. A separate suite without the
 * fixture builds bill files of an older layout and upgrades them while they are held open.
 */
#include "ProgramaProduccion.h"
#include "data/ModuloFichero.h"
#include "data/companias/Empresas.h"
#include "data/maestros/Articulos.h"
#include "data/maestros/Escandallos.h"
#include "data/produccion/EscandallosProduccion.h"
#include "data/produccion/NumeracionProduccion.h"
#include "documents/motor/CosteArticulo.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Index.h"
#include "platform/report/DocumentoInforme.h"
#include "platform/ui/DialogosGuion.h"
#include "platform/ui/grid/FlexGrid.h"
#include "programs/Produccion/Escandallo.h"
#include "session/inicio/EstadoSesion.h"
#include "programs/Produccion/FIpEscan.h"
#include "programs/Produccion/FichaEscandallo.h"
#include "programs/Produccion/PerfilImpresion.h"
#include "reports/dialogo/LISTA.h"
#include "programs/Produccion/ProdMain.h"
#include "resources/Recursos.h"
#include "support/TestEnv.h"
#include "support/TextoPdf.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace torvex;
using produccion::FichaEscandallo;

namespace {

// Reads one field of an article through a new snapshot on each call, so it shows what the last
// save wrote and not what a window still holds. An article that does not exist gives an invalid
// QVariant; turned into text or a number that is "" or 0, the same as an empty field, so use
// hayArticulo where the difference matters.
QVariant deArticulo(const QString &codigo, const char *campo)
{
    auto rs = data::BaseArticulos->OpenRecordset("SELECT * FROM ArticulosTabla WHERE ArtCodigo = ?",
                                                 dao::RecordsetType::Snapshot, {codigo});
    return rs->eof() ? QVariant() : rs->value(campo);
}

// Asks for the key field, which an existing row found by that very key has to hold, so an invalid
// value here means that there is no row.
bool hayArticulo(const QString &codigo) { return deArticulo(codigo, "ArtCodigo").isValid(); }

// The company open as the program opens it, with three raw materials at
// their average cost.
class Escandallos : public ::testing::Test
{
protected:
    // The program comes first because articulo() writes through data::RsArticulosTabla, which
    // nothing else here opens. Taking codes 1 to 3 for the materials makes 0000000004 the first
    // finished article proposed, a number many expectations below rest on.
    void SetUp() override
    {
        principal = test::AbreProgramaProduccion();
        for (auto [codigo, nombre, coste] : {std::tuple{"0000000001", "Tornillo", 0.25},
                                             std::tuple{"0000000002", "Tabla", 3.10}, std::tuple{"0000000003", "Barniz", 1.50}})
            articulo(codigo, nombre, coste);
        w = new produccion::Escandallo;
        w->show();
    }
    // Goes in the reverse order of SetUp: both windows are gone before the databases they work on
    // are closed.
    void TearDown() override
    {
        delete w;
        delete principal;
        data::CIERRABASES();
    }
    // Adds a raw material with just its code, name, average cost and raw-material mark. VAT type,
    // last purchase price and accounts are left unset, and some cases count on that: the screw's
    // VAT type is still expected to be "" after a bill is saved for it.
    static void articulo(const char *codigo, const char *nombre, double coste)
    {
        auto &rs = data::RsArticulosTabla;
        rs->AddNew();
        rs->setValue("ArtCodigo", QString::fromLatin1(codigo));
        rs->setValue("Descripcion", QString::fromLatin1(nombre));
        rs->setValue("MedioCoste", coste);
        rs->setValue("TipoMateriaPrima", "1");
        rs->Update();
    }
    ui::FlexGrid &grid() { return *w->vsFlexGrid1(); }
    // Goes through the grid's own editing, from selecting the cell to committing the text, so that
    // the window reacts as it does to a user: it completes codes, fills in descriptions and adds
    // rows. An ASSERT that fails in here leaves this helper but not the test that called it, which
    // goes on with its next line.
    void teclea(int fila, int col, const QString &texto)
    {
        grid().Select(fila, col);
        ASSERT_TRUE(grid().EditCell()) << fila << "," << col;
        grid().setEditText(texto);
        ASSERT_TRUE(grid().commitEdit());
    }
    // A new bill with its proposed codes, its lines typed as a user does.
    void nuevo(const QString &descripcion, std::initializer_list<std::pair<const char *, const char *>> lineas,
               const char *unidades = "1")
    {
        // The bill stays unsaved: the caller sends GRABAR, or looks at the window first. Rows
        // count from 1, below the heading.
        w->Comando("NUEVA");
        w->Text1()->setText(descripcion);
        int fila = 1;
        for (auto [codigo, cantidad] : lineas) {
            // The code goes in before the units, since committing it fills the line from the
            // article and opens the next empty row, which the following turn of the loop types
            // into.
            teclea(fila, 0, QString::fromLatin1(codigo));
            teclea(fila, 3, QString::fromLatin1(cantidad));
            ++fila;
        }
        w->Text10()->setText(QString::fromLatin1(unidades));
    }
    // Loads a bill as leaving the code box does; setting the text moves no focus, so the handler
    // is called by hand. A short code will do: "2" becomes 0000000002. Loading may ask whether to
    // update prices, so a test that has changed a component's cost queues its answer before
    // calling this.
    void carga(const QString &codigo)
    {
        w->Text7()->setText(codigo);
        w->Text7_LostFocus();
    }
    // The two-level bill: a varnished board, and a table made of it.
    void mesa(ui::DialogosGuion &)
    {
        // The board has to be saved before the table is typed, because it is that save that
        // creates article 0000000004, the table's first component. The result is bill 1 making
        // article 4 at 2 x 3,10 + 1,50 = 7,70, and bill 2 making article 5 at 7,70 + 8 x 0,25 =
        // 9,70 a unit, 19,40 for its two units. The parameter is unused, but obliges the caller to
        // have a dialog script in place.
        nuevo("Tablero barnizado", {{"2", "2"}, {"3", "1"}});
        w->Comando("GRABAR");
        nuevo("Mesa", {{"4", "1"}, {"1", "8"}}, "2");
        w->Comando("GRABAR");
    }

    // Both belong to the fixture, which makes them in SetUp and deletes them in TearDown.
    produccion::ProdMain *principal = nullptr;
    produccion::Escandallo *w = nullptr;
};

// A component typed in takes the bill's warehouse, or the documents'
// default; a line left without one is refused by its number. Saving a bill
// gives a new finished article the bill's description and the general VAT
// type, and leaves an existing article's description and type alone, while
// its cost and raw-material mark follow the bill.
TEST_F(Escandallos, LasLineasTomanAlmacenYElArticuloExistenteConservaSuNombreYSuIva)
{
    ui::DialogosGuion guion;
    nuevo("Tablero", {{"2", "2"}});
    EXPECT_EQ(grid().TextMatrix(1, 7), "0001");
    // Changing the bill's warehouse touches just the lines typed afterwards: the first keeps 0001,
    // as the stored bill confirms below, and the second takes 0002.
    w->Text2()->setText("0002");
    teclea(2, 0, "3");
    EXPECT_EQ(grid().TextMatrix(2, 7), "0002");
    w->Comando("GRABAR");
    // This copy of the stored bill is the pattern for each save further down; it is never changed
    // itself, so every case starts from the same two valid lines.
    const auto e = FichaEscandallo::Lee("0000000001");
    ASSERT_TRUE(e);
    EXPECT_EQ(e->lineas[0].almacen, "0001");
    EXPECT_EQ(deArticulo("0000000004", "Descripcion").toString(), "Tablero") << "a new article";
    EXPECT_EQ(deArticulo("0000000004", "TipoIVA").toString(), "1") << "a new article";

    // The bill saved again, the user having renamed its article; bills of
    // the same lines for another existing article and for a new one.
    data::BaseArticulos->Execute(
        "UPDATE ArticulosTabla SET Descripcion = 'Mesa terminada', TipoIVA = '2' WHERE ArtCodigo = '0000000004'");
    // Three situations in turn: the same bill again for its renamed article, a new bill for a raw
    // material that has no VAT type, and a new bill for an article that does not exist. Each uses
    // a different article, since an article can have one bill at most.
    const struct {
        const char *escandallo, *articulo;
        const char *descripcion, *iva; // of the article after the save
    } casos[] = {
        {"0000000001", "0000000004", "Mesa terminada", "2"},
        {"0000000002", "0000000001", "Tornillo", ""},
        {"0000000003", "0000000009", "Mesa", "1"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.articulo);
        produccion::DatosEscandallo d = *e;
        d.codigo = c.escandallo;
        d.articulo = c.articulo;
        d.descripcion = "Mesa";
        // A figure that the lines do not add up to, which shows that the save writes the cost it
        // is given on the article and does not work it out again.
        d.costeUnitario = 7.25;
        d.materiaPrima = true;
        ASSERT_EQ(FichaEscandallo::Graba(d, false, false), FichaEscandallo::Grabacion::Grabado);
        EXPECT_EQ(deArticulo(c.articulo, "Descripcion").toString(), c.descripcion);
        EXPECT_EQ(deArticulo(c.articulo, "TipoIVA").toString(), c.iva);
        EXPECT_EQ(deArticulo(c.articulo, "MedioCoste").toDouble(), 7.25);
        EXPECT_EQ(deArticulo(c.articulo, "TipoMateriaPrima").toString(), "1");
        EXPECT_EQ(FichaEscandallo::Lee(c.escandallo)->descripcion, "Mesa") << "the bill keeps its own";
    }
    produccion::DatosEscandallo d = *e;

    d.lineas[1].almacen.clear();
    QString motivo;
    EXPECT_EQ(FichaEscandallo::Graba(d, false, false, &motivo), FichaEscandallo::Grabacion::Rechazado);
    EXPECT_EQ(motivo, "La línea 2 del escandallo (artículo 0000000003) no tiene almacén: indíquelo en la columna "
                      "Almacén. El escandallo no se ha grabado.");
    // The refused save left the stored line as it was, with its warehouse.
    EXPECT_EQ(FichaEscandallo::Lee("0000000001")->lineas[1].almacen, "0002");
}

// Follows the cost up two levels. The board is 2 x 3,10 + 1 x 1,50 = 7,70; its save writes that on
// article 4, and the table then takes it as a component's price: 1 x 7,70 + 8 x 0,25 = 9,70 a
// unit, and 19,40 for two.
TEST_F(Escandallos, DosNivelesConSuCoste)
{
    ui::DialogosGuion guion;
    w->Comando("NUEVA");
    // Two separate proposals: no bill exists yet, so the bill's code is 1, while articles 1 to 3
    // are taken and the finished article gets 4.
    EXPECT_EQ(w->Text7()->text(), "0000000001");
    EXPECT_EQ(w->Text5()->text(), "0000000004");
    w->Text1()->setText("Tablero barnizado");
    teclea(1, 0, "2");
    EXPECT_EQ(grid().TextMatrix(1, 0), "0000000002");
    EXPECT_EQ(grid().TextMatrix(1, 2), "Tabla");
    // Heading, the line just typed and an empty one to go on with.
    EXPECT_EQ(grid().Rows(), 3) << "a new entry row";
    teclea(1, 3, "2");
    EXPECT_EQ(grid().ValueMatrix(1, 5), 6.2);
    teclea(2, 0, "3");
    teclea(2, 3, "1");
    w->CALCULATOTALES();
    EXPECT_EQ(w->Text11()->text(), "7,70");
    EXPECT_EQ(w->Text12()->text(), "7,70");
    teclea(3, 0, "0000000002");
    EXPECT_EQ(grid().Rows(), 4) << "an article already on a line goes back to that line";
    EXPECT_EQ(grid().TextMatrix(3, 0), "");
    EXPECT_EQ(grid().Row(), 1);
    w->Comando("GRABAR");
    EXPECT_EQ(w->Text7()->text(), "") << "saved and cleared";

    nuevo("Mesa", {{"4", "1"}, {"1", "8"}}, "2");
    EXPECT_EQ(grid().TextMatrix(1, 2), "Tablero barnizado") << "the board's article, made by the first save";
    EXPECT_EQ(w->Text11()->text(), "9,70");
    EXPECT_EQ(w->Text12()->text(), "19,40");
    w->Comando("GRABAR");
    // Neither of the two saves, nor any typing before them, opened a dialog.
    EXPECT_TRUE(guion.Peticiones().isEmpty()) << guion.Mensajes().join('|').toStdString();

    const auto tablero = FichaEscandallo::Lee("0000000001");
    ASSERT_TRUE(tablero);
    EXPECT_EQ(tablero->articulo, "0000000004");
    EXPECT_EQ(tablero->costeUnitario, 7.7);
    ASSERT_EQ(tablero->lineas.size(), 2u);
    EXPECT_EQ(tablero->lineas[0].subtotal, 6.2);
    EXPECT_EQ(deArticulo("0000000004", "MedioCoste").toDouble(), 7.7);
    EXPECT_EQ(deArticulo("0000000004", "TipoIVA").toString(), "1");
    const auto m = FichaEscandallo::Lee("0000000002");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->costeUnitario, 9.7);
    EXPECT_EQ(m->costeTotal, 19.4);
    EXPECT_EQ(deArticulo("0000000005", "Descripcion").toString(), "Mesa");

    carga("2");
    EXPECT_EQ(w->Text7()->text(), "0000000002");
    EXPECT_EQ(w->Text1()->text(), "Mesa");
    // Heading, two components and the empty entry row, so a loaded bill can be extended straight
    // away.
    EXPECT_EQ(grid().Rows(), 4);
    EXPECT_EQ(w->Text11()->text(), "9,70");
    w->resize(1100, 620);
    EXPECT_TRUE(w->grab().save(QDir(test::artifactDir()).filePath("Escandallo.png")));

}

TEST_F(Escandallos, UnPrecioNuevoSeOfreceAlCargarYSubeAlArticuloFabricado)
{
    ui::DialogosGuion guion;
    mesa(guion);
    // Changes the article behind the bill's back: the stored line still says 3,10, and that
    // difference is what makes the next load ask.
    data::BaseArticulos->Execute("UPDATE ArticulosTabla SET MedioCoste = 3.5 WHERE ArtCodigo = '0000000002'");
    // Answers are used up in order, No for the first load and Yes for the second.
    guion.Responde(ui::vbNo).Responde(ui::vbYes);
    carga("1");
    EXPECT_EQ(guion.Mensajes(), QStringList{"¿Desea actualizar el precio de los artículos que forman el escandallo?"});
    EXPECT_EQ(FichaEscandallo::Lee("0000000001")->lineas[0].precio, 3.1) << "No keeps the stored prices";
    // Accepting rewrites the stored bill during the load, with no GRABAR: 2 x 3,50 = 7,00, plus
    // 1,50 of varnish is 8,50, and the finished article's average cost moves with it.
    carga("1");
    const auto tablero = FichaEscandallo::Lee("0000000001");
    EXPECT_EQ(tablero->lineas[0].precio, 3.5);
    EXPECT_EQ(tablero->lineas[0].subtotal, 7.0);
    EXPECT_EQ(tablero->costeUnitario, 8.5);
    EXPECT_EQ(deArticulo("0000000004", "MedioCoste").toDouble(), 8.5);
    EXPECT_EQ(w->Text11()->text(), "8,50");
}

// A refused save must leave both the database and the window as they were, so each refusal is
// followed by a look at whether bill 3 exists. Code 3 stays free through the refusals and is
// proposed again, until another save takes it.
TEST_F(Escandallos, LaGrabacionRehusaUnArticuloRepetidoYVuelveAComprobarElCodigoPropuesto)
{
    ui::DialogosGuion guion;
    mesa(guion);

    // A third bill for the board's article.
    w->Comando("NUEVA");
    w->Text1()->setText("Otro tablero");
    // Replaces the proposed article with the one bill 1 already makes.
    w->Text5()->setText("0000000004");
    teclea(1, 0, "1");
    guion.Responde(ui::vbOK);
    w->Comando("GRABAR");
    EXPECT_EQ(guion.Mensajes().last(), "El artículo 0000000004 ya lo fabrica el escandallo 0000000001: un artículo "
                                       "sólo puede tener un escandallo. El escandallo no se ha grabado.");
    EXPECT_FALSE(FichaEscandallo::Lee("0000000003"));
    EXPECT_EQ(w->Text7()->text(), "0000000003") << "the window keeps what was typed";

    // Units typed that are not a number: said, and nothing saved.
    w->Text5()->setText("0000000050");
    // Real key presses on a selected box, so the text replaces the units there and passes through
    // whatever the box does with typing, which setText could skip.
    w->Text10()->setFocus();
    w->Text10()->selectAll();
    QTest::keyClicks(w->Text10(), "dos");
    guion.Responde(ui::vbOK);
    w->Comando("GRABAR");
    EXPECT_EQ(guion.Mensajes().last(), "«dos» no es una cantidad: escriba una cifra sin signo de menos de "
                                       "1.000.000.000.000, con 5 decimales como mucho.");
    EXPECT_FALSE(FichaEscandallo::Lee("0000000003"));

    // The proposed code, taken by another workstation before the save.
    w->Comando("NUEVA");
    w->Text1()->setText("Banco");
    teclea(1, 0, "2");
    // Stands for the other workstation: it stores a bill straight through FichaEscandallo while
    // the window still shows 0000000003 as its proposal. The window has to check the code again
    // when it saves, or it would write over this bill.
    produccion::DatosEscandallo otro;
    otro.codigo = "0000000003";
    otro.articulo = "0000000099";
    ASSERT_EQ(FichaEscandallo::Graba(otro, true, true), FichaEscandallo::Grabacion::Grabado);
    guion.Responde(ui::vbOK);
    w->Comando("GRABAR");
    EXPECT_EQ(guion.Mensajes().last(),
              "El código 0000000003 que se había propuesto ya lo ha tomado otro puesto: se graba con el código 0000000004.");
    EXPECT_EQ(FichaEscandallo::Lee("0000000004")->descripcion, "Banco");
    EXPECT_EQ(FichaEscandallo::Lee("0000000003")->articulo, "0000000099") << "the other bill is untouched";

    // A line's article twice, or the finished article as its own component.
    produccion::DatosEscandallo malo;
    malo.codigo = "0000000010";
    malo.articulo = "0000000010";
    // Both lines also lack a warehouse, yet the exact text expected below is about the repeated
    // article: that rule is reported ahead of the missing warehouse.
    malo.lineas = {{"0000000001", "", 1.0, 1.0, 1.0, false, ""}, {"0000000001", "", 2.0, 1.0, 2.0, false, ""}};
    QString motivo;
    EXPECT_EQ(FichaEscandallo::Graba(malo, false, false, &motivo), FichaEscandallo::Grabacion::Rechazado);
    EXPECT_EQ(motivo, "El artículo 0000000001 está en dos líneas del escandallo: deje una sola línea por artículo. "
                      "El escandallo no se ha grabado.");
    EXPECT_FALSE(FichaEscandallo::Lee("0000000010"));
    // The refusal comes before anything is written, the new finished article included.
    EXPECT_FALSE(hayArticulo("0000000010")) << "nothing of the bill is written";
}

// A bill and its finished article are deleted together unless another bill uses the article, and
// copying a bill must not give one article two bills.
TEST_F(Escandallos, DuplicarYBorrarConElArticuloQueOtrosUsan)
{
    ui::DialogosGuion guion;
    mesa(guion);

    carga("1");
    const QString articuloOrigen = w->Text5()->text();
    w->Comando("DUPLICA");
    // The code has to be free among articles as well as bills: there are just two bills, but
    // articles reach 0000000005.
    EXPECT_EQ(w->Text7()->text(), "0000000006") << "codes 1 to 5 are taken";
    EXPECT_EQ(w->Text5()->text(), articuloOrigen) << "the window keeps the source's finished article";
    const auto copia = FichaEscandallo::Lee("0000000006");
    ASSERT_TRUE(copia);
    EXPECT_EQ(copia->lineas.size(), 2u);
    EXPECT_EQ(copia->articulo, "") << "the copy's finished article is left empty";
    EXPECT_EQ(copia->descripcion, FichaEscandallo::Lee("0000000001")->descripcion);
    // The copy does get an article of its own under the new code, with the bill's description,
    // although the copied bill does not name it as its finished article.
    EXPECT_EQ(deArticulo("0000000006", "Descripcion").toString(), "Tablero barnizado");

    // The board is a component of the table: its article stays.
    carga("1");
    // Yes to the deletion, then OK to the notice that the article is kept.
    guion.Responde(ui::vbYes).Responde(ui::vbOK);
    w->Comando("BORRAR");
    EXPECT_EQ(guion.Mensajes().last(), "Se ha eliminado el escandallo 0000000001, pero el artículo 0000000004 se "
                                       "conserva: el escandallo 0000000002 lo usa como componente");
    EXPECT_FALSE(FichaEscandallo::Lee("0000000001"));
    EXPECT_TRUE(hayArticulo("0000000004"));

    // No: nothing goes. Yes: the stored bill's own article goes, not the one typed.
    carga("2");
    // Typed over on purpose: the screw must survive, because the deletion goes by the article
    // stored with the bill, 0000000005, and not by what the box shows.
    w->Text5()->setText("0000000001");
    guion.Responde(ui::vbNo);
    w->Comando("BORRAR");
    EXPECT_TRUE(FichaEscandallo::Lee("0000000002"));
    // Loads the bill again so that the second attempt starts from its stored data.
    carga("2");
    w->Text5()->setText("0000000001");
    guion.Responde(ui::vbYes);
    // Counting from here shows that a deletion which also removes the article needs no notice
    // after its question.
    const auto mensajes = guion.Mensajes().size();
    w->Comando("BORRAR");
    EXPECT_EQ(guion.Mensajes().size(), mensajes + 1) << "the question only";
    EXPECT_FALSE(FichaEscandallo::Lee("0000000002"));
    EXPECT_FALSE(hayArticulo("0000000005"));
    EXPECT_TRUE(hayArticulo("0000000001"));
    // Asks the lines table directly, since a bill that cannot be read would not reveal lines left
    // behind.
    auto lineas = data::BaseEscandallos->OpenRecordset(
        "SELECT * FROM ESCANLINEAS WHERE ESCANLINEACODIGO = '0000000002'", dao::RecordsetType::Snapshot);
    EXPECT_TRUE(lineas->eof()) << "the lines go with their bill";
}

// The explosion page of the bill shown: below a component go the lines of
// the bill that makes the component's article, whatever code that bill has
// (a bill code that is some other article's code is no link); keys spell
// the path up to the root, and a bill that holds itself is not walked again.
TEST_F(Escandallos, LaExplosionAnidaPorElArticuloQueHaceCadaEscandallo)
{
    // Adds the bills the cases name. In the first case Cajón, component 0000000031, stays a leaf
    // although there is a bill coded 0000000031 with two lines, while Tirador, component
    // 0000000034, opens into Frente, the line that bill 0000000040 has.
    test::EscandallosDeExplosion();
    ui::DialogosGuion guion;
    struct Caso {
        const char *codigo;
        QStringList arbol;
    };
    // Each text is a node's key and description, indented by depth. A key puts the node's own code
    // in front of its parent's key, so Frente below Tirador below Mueble is
    // X0000000032X0000000034X0000000030. The same component can thus appear in several branches
    // and still have different keys.
    const Caso casos[] = {
        {"30",
         {"X0000000030 Mueble", "  X0000000031X0000000030 Cajón", "  X0000000034X0000000030 Tirador",
          "    X0000000032X0000000034X0000000030 Frente"}},
        {"31", {"X0000000031 Cajón", "  X0000000032X0000000031 Frente", "  X0000000033X0000000031 Guía"}},
        {"40", {"X0000000040 Tirador", "  X0000000032X0000000040 Frente"}},
        {"36", {"X0000000036 Vacío"}},
        {"35", test::Bucle("Bucle")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.codigo);
        carga(QString::fromLatin1(c.codigo));
        w->Comando("EXPLOSION");
        ASSERT_EQ(w->SSTab1()->currentIndex(), 1);
        EXPECT_EQ(test::ArbolEnTexto(*w->TreeView1()), c.arbol);
        // A bill without lines gives a root alone, with nothing to expand.
        EXPECT_TRUE(w->TreeView1()->topLevelItem(0)->isExpanded() || c.arbol.size() == 1);
        if (c.arbol.size() == 4) {
            w->resize(1100, 620);
            w->TreeView1()->expandAll();
            EXPECT_TRUE(w->grab().save(QDir(test::artifactDir()).filePath("Escandallo-Explosion.png")));
        }
        // Back to the first page, so that the next EXPLOSION has to change the page itself for the
        // check on the index to hold.
        w->SSTab1()->setCurrentIndex(0);
    }
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join('\n').toStdString();
}

// Runs the listing from the options form to the text of a finished PDF, so selection, layout and
// company heading are checked together.
TEST_F(Escandallos, ElListadoSeImprimeEnPdf)
{
    ui::DialogosGuion guion;
    mesa(guion);
    produccion::FIpEscan f;
    struct Caso {
        QRadioButton *opcion;
        QString codigo;
        bool tablero, mesa;
    } casos[] = {
        {f.Option1(), "", true, true},
        {f.Option2(), "0000000002", false, true},
        {f.Option3(), "0000000001", true, false}, // a range with no end is one code
        {f.Option2(), "X' OR '1'='1", false, false}, // a quote is data, never formula
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.opcion->objectName().toStdString());
        c.opcion->setChecked(true);
        // The code goes into both boxes whatever the option, so the cases need not say which box
        // each option reads; the end of the range is cleared for all.
        f.Text1()->setText(c.codigo);
        f.Text2()->setText(c.codigo);
        f.Text3()->clear();
        // LISTA is not given the form, so the choices have to be set down here before it composes.
        f.FijaParametros();
        reports::LISTA lista(nullptr, produccion::PerfilListaProduccion());
        QString error;
        const auto d = lista.Compone(&error);
        ASSERT_TRUE(d) << error.toStdString();
        const QString pdf = test::workDir() + "/Escandallos.pdf";
        ASSERT_TRUE(report::GuardaPdf(*d, pdf));
        const QString texto = test::textoPdf(pdf);
        EXPECT_TRUE(texto.contains("Listado de Escandallos"));
        EXPECT_EQ(texto.contains("Escandallo 0000000001 Tablero barnizado"), c.tablero) << texto.toStdString();
        EXPECT_EQ(texto.contains("Escandallo 0000000002 Mesa"), c.mesa) << texto.toStdString();
        if (c.opcion == f.Option1()) {
            EXPECT_TRUE(texto.contains("19,40"));
            EXPECT_TRUE(texto.contains("TALLERES NORTE")); // the company the main bar shows
            test::guardaArtefacto(pdf, "Escandallos.pdf");
        }
    }
}

// The layout an earlier main program made: eight header fields, no
// finished article, no relation.
const data::EsquemaFichero &EsquemaAntiguo()
{
    using namespace data;
    static const EsquemaFichero e = [] {
        EsquemaFichero v = EsquemaEscandallos();
        auto &campos = v[0].campos;
        std::erase_if(campos, [](const CampoEsquema &c) {
            return c.nombre == "ESCANCODARTI" || c.nombre == "ESCANTIPOMATERIA" || c.nombre == "ESCANNOMBREALMA";
        });
        // Drops the index by position, not by name: an index added at the end of this table's list
        // would go in its place, leaving one on a field that was just removed.
        v[0].indices.pop_back();
        return v;
    }();
    return e;
}

// A second handle on the file, apart from data::BaseEscandallos, opened shared so that both can
// exist at once. The caller closes it, and does so before the file is removed or upgraded.
dao::DatabaseRef AbreEscandallos()
{
    return data::EspacioTrabajo().OpenDatabase(data::RutaEmpresa("ESCANDALLOS.MDB"), dao::OpenMode::Shared);
}

// A new file has the current layout and the relation; an older one is
// brought up to it while another program holds it open, once; a file whose
// lines name missing bills gets everything but the relation.
TEST(EscandallosAntiguos, SeActualizanUnaVezYEnterosConElFicheroAbiertoPorOtro)
{
    // Without the fixture there is no open company, so the active one and its folder are set up
    // here before any path is asked for.
    ASSERT_TRUE(FijaEmpresaActiva("00001"));
    QDir().mkpath(sesion().CarpetaEmpresa);
    const QString ruta = data::RutaEmpresa("ESCANDALLOS.MDB");
    data::CreaBDEscandallos();
    {
        auto b = AbreEscandallos();
        EXPECT_EQ(b->TableDefs()["ESCANTABLA"]->Fields().count(), 11);
        EXPECT_EQ(b->TableDefs()["ESCANTABLA"]->Fields()[2]->name(), "ESCANCODARTI");
        EXPECT_TRUE(b->TableDefs()["ESCANTABLA"]->Indexes().contains("ESCANCODARTI"));
        EXPECT_TRUE(data::TieneRelacionEscandallos(*b));
        b->Close();
    }
    // False means that nothing had to be done, not that the upgrade failed.
    EXPECT_FALSE(data::ActualizaBDEscandallos(ruta)) << "a new file is current";
    // The old layout needs an empty place, as the next step insists on a file newly created. The
    // path is resolved because QFile works on the file as it is on disk.
    ASSERT_TRUE(QFile::remove(dao::DBEngine::resolvePath(ruta)));

    ASSERT_EQ(data::CreaFichero(ruta, EsquemaAntiguo()), data::ResultadoCrea::Creado);
    data::CreaBDArticulos();
    data::AbreBDArticulos();
    data::AbreBDEscandallos(); // held as the main program holds it
    // Two bills with nothing but a code: A1 will have a line and an article of the same code
    // marked as raw material, B2 neither. That gives the upgrade one bill whose mark it can find
    // and one whose mark it cannot.
    for (const char *codigo : {"A1", "B2"}) {
        data::RsESCANTABLA->AddNew();
        data::RsESCANTABLA->setValue("ESCANCODIGO", QString::fromLatin1(codigo));
        data::RsESCANTABLA->Update();
    }
    data::BaseEscandallos->Execute("INSERT INTO ESCANLINEAS (ESCANLINEACODIGO, ESCANLINEACODART) VALUES ('A1', 'X')");
    data::RsArticulosTabla->AddNew();
    data::RsArticulosTabla->setValue("ArtCodigo", "A1");
    data::RsArticulosTabla->setValue("TipoMateriaPrima", "1");
    data::RsArticulosTabla->Update();
    // The articles are closed again, yet the upgrade still has to find A1's mark among them.
    data::CierraBDArticulos();
    // An empty text means the file is current; otherwise this is the message that saving and
    // deleting give as their reason.
    EXPECT_EQ(data::EscandallosSinActualizar(), data::TextoEscandallosAntiguos);
    {
        // Until it is upgraded, a save or deletion says so instead of failing on a missing field.
        produccion::DatosEscandallo d;
        d.codigo = d.articulo = "C3";
        QString motivo;
        EXPECT_EQ(FichaEscandallo::Graba(d, false, false, &motivo), FichaEscandallo::Grabacion::Rechazado);
        EXPECT_EQ(motivo, data::TextoEscandallosAntiguos);
        motivo.clear();
        EXPECT_FALSE(FichaEscandallo::Borra("A1", &motivo));
        EXPECT_EQ(motivo, data::TextoEscandallosAntiguos);
    }

    EXPECT_TRUE(data::ActualizaBDEscandallos(ruta));
    EXPECT_FALSE(data::ActualizaBDEscandallos(ruta)) << "a current file is left alone";
    EXPECT_EQ(data::EscandallosSinActualizar(), QString());
    // Looks through the handle opened before the upgrade, which must see the new fields without
    // being opened again.
    auto &def = *data::BaseEscandallos->TableDefs()["ESCANTABLA"];
    EXPECT_EQ(def.Fields().count(), 11);
    ASSERT_TRUE(def.Indexes().contains("ESCANINDIARTI"));
    EXPECT_TRUE(def.Indexes()["ESCANINDIARTI"]->unique());
    EXPECT_TRUE(data::TieneRelacionEscandallos(*data::BaseEscandallos));
    auto rs = data::BaseEscandallos->OpenRecordset(
        "SELECT ESCANCODIGO, ESCANCODARTI, ESCANTIPOMATERIA FROM ESCANTABLA ORDER BY ESCANCODIGO",
        dao::RecordsetType::Snapshot);
    // The old layout had no finished article, so each bill gets its own code as one: A1 makes A1
    // and B2 makes B2, even though there is no article B2.
    EXPECT_EQ(rs->value("ESCANCODARTI").toString(), "A1");
    EXPECT_EQ(rs->value("ESCANTIPOMATERIA").toString(), "1");
    rs->MoveNext();
    EXPECT_EQ(rs->value("ESCANCODARTI").toString(), "B2");
    EXPECT_TRUE(rs->value("ESCANTIPOMATERIA").isNull()) << "no article, no mark";
    rs->Close();

    // The relation: a renamed bill takes its lines, a deleted one deletes
    // them, a line of no bill is refused.
    auto lineas = [](const char *bill) {
        // Counts by the code stored on the lines, whether or not such a bill exists, so it can
        // tell lines that followed their bill from lines left behind.
        auto l = data::BaseEscandallos->OpenRecordset("SELECT COUNT(*) FROM ESCANLINEAS WHERE ESCANLINEACODIGO = ?",
                                                      dao::RecordsetType::Snapshot, {QString::fromLatin1(bill)});
        return l->value(0).toInt();
    };
    data::BaseEscandallos->Execute("UPDATE ESCANTABLA SET ESCANCODIGO = 'A9' WHERE ESCANCODIGO = 'A1'");
    EXPECT_EQ(lineas("A1"), 0);
    EXPECT_EQ(lineas("A9"), 1);
    EXPECT_THROW(data::BaseEscandallos->Execute(
                     "INSERT INTO ESCANLINEAS (ESCANLINEACODIGO, ESCANLINEACODART) VALUES ('ZZ', 'X')"),
                 dao::Error);
    EXPECT_EQ(lineas("ZZ"), 0);
    data::BaseEscandallos->Execute("DELETE FROM ESCANTABLA WHERE ESCANCODIGO = 'A9'");
    EXPECT_EQ(lineas("A9"), 0);
    // The shared handles have to let go of the file before it is removed and made again.
    data::CIERRABASES();

    // Lines of a bill the file does not hold: no relation, the rest done.
    ASSERT_TRUE(QFile::remove(dao::DBEngine::resolvePath(ruta)));
    ASSERT_EQ(data::CreaFichero(ruta, EsquemaAntiguo()), data::ResultadoCrea::Creado);
    {
        auto b = AbreEscandallos();
        // The old layout accepts this line of a bill that does not exist; the relation would
        // refuse it, which is why it cannot be added afterwards.
        b->Execute("INSERT INTO ESCANLINEAS (ESCANLINEACODIGO, ESCANLINEACODART) VALUES ('Q1', 'X')");
        b->Close();
    }
    // Still true, as the fields were added; a caller that needs the relation has to ask
    // TieneRelacionEscandallos.
    EXPECT_TRUE(data::ActualizaBDEscandallos(ruta));
    auto b = AbreEscandallos();
    EXPECT_EQ(b->TableDefs()["ESCANTABLA"]->Fields().count(), 11);
    EXPECT_FALSE(data::TieneRelacionEscandallos(*b));
    b->Close();
    data::CIERRABASES();
}

} // namespace

// What a bill's save writes on its finished article: the bill's cost where
// the company's cost option reads it (the average cost, or the last
// purchase price as the article window writes a price), whatever the option
// that updates sale prices says, new article or existing; and the accounts
// a new article gets, an existing one keeping its own.
TEST_F(Escandallos, ElCosteVaDondeLoLeeLaOpcionDeCosteYUnoNuevoTomaCuentas)
{
    // The lambda copies the session and the state at this point, so it has to come before the
    // changes below, or it would put back the changed values.
    test::alTerminar([antes = sesion(), estado = session::estado()] {
        sesion() = antes;
        session::estado() = estado;
    });
    sesion().DigitosCuenta = 10;
    sesion().DecimalDelSistema = QStringLiteral(",");
    sesion().MilesDelSistema = QStringLiteral(".");
    data::BaseEmpresas->Execute("UPDATE EMP SET empactualizapvp = '02'");
    // Gives the two existing articles a known purchase price and a sales account no new article
    // would get, so an overwritten value shows. Their average costs stay at the fixture's 3,10 and
    // 1,50.
    data::BaseArticulos->Execute(
        "UPDATE ArticulosTabla SET UltCompra = '0', CuentaVentas = 7000000077 WHERE ArtCodigo IN ('0000000002', "
        "'0000000003')");
    // With option 01 the 0,40 replaces the average 3,10 and the purchase price stays 0; with 02
    // the average stays 1,50 and the purchase price becomes 0,4. The new article has an average of
    // 0 and accounts of ten digits, as DigitosCuenta sets; their ending, 4, is not taken from its
    // code, 0000000009.
    const struct {
        const char *opcion, *escandallo, *articulo;
        double medio;                              // of the article after the save
        const char *ultCompra, *ventas, *compras;
    } casos[] = {
        {"01", "0000000001", "0000000002", 0.4, "0", "7000000077", "0"},
        {"02", "0000000002", "0000000003", 1.5, "0,4", "7000000077", "0"},
        {"02", "0000000003", "0000000009", 0, "0,4", "7000000004", "6000000004"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.opcion) + " " + c.articulo);
        // Graba takes no cost option as an argument; it follows the session's, so this is set
        // before each save.
        session::estado().TipoPrecioCoste = QString::fromLatin1(c.opcion);
        produccion::DatosEscandallo d;
        d.codigo = c.escandallo;
        d.articulo = c.articulo;
        d.descripcion = "Tablero";
        d.unidades = 1;
        d.costeUnitario = 0.40;
        // 1,6 units at 0,25 make the 0,40 given as the unit cost.
        d.lineas.push_back({"0000000001", "Tornillo", 1.6, 0.25, 0.40, false, "0001"});
        ASSERT_EQ(FichaEscandallo::Graba(d, false, false), FichaEscandallo::Grabacion::Grabado);
        EXPECT_DOUBLE_EQ(deArticulo(c.articulo, "MedioCoste").toDouble(), c.medio);
        EXPECT_EQ(deArticulo(c.articulo, "UltCompra").toString(), c.ultCompra);
        // Accounts are compared as whole numbers in text. The 'f' format with no decimals matters:
        // by default QString::number would turn 7000000077 into 7e+09. An account never set comes
        // out as "0".
        EXPECT_EQ(QString::number(deArticulo(c.articulo, "CuentaVentas").toDouble(), 'f', 0), c.ventas);
        EXPECT_EQ(QString::number(deArticulo(c.articulo, "CuentaCompras").toDouble(), 'f', 0), c.compras);
    }
}

// A bill's cost written on the card as the last purchase price, in a session
// of either decimal separator, is the cost every reader of a cost (the
// inventory listing among them) takes in a session of either: the card's
// text is the same figure wherever it is read.
TEST_F(Escandallos, ElCosteDeLaFichaSeLeeIgualEnUnaSesionDeComaQueEnUnaDePunto)
{
    // Copies taken before the separators and the cost option are changed, to be put back for the
    // tests that follow.
    test::alTerminar([antes = sesion(), estado = session::estado()] {
        sesion() = antes;
        session::estado() = estado;
    });
    // Under this option the cost is stored as text in UltCompra, so the separator matters; the
    // average cost is stored as a number.
    session::estado().TipoPrecioCoste = QStringLiteral("02");
    struct Separadores {
        const char *decimal, *miles;
    };
    const Separadores coma{",", "."}, punto{".", ","};
    // Both directions and both unmixed sessions, with a figure below one and others above a
    // thousand. The danger is a separator taken for the other kind: 18.60 read where the point
    // marks thousands would be 1860.
    const struct {
        Separadores graba, lee;
        double coste;
    } casos[] = {
        {punto, coma, 18.60}, {coma, punto, 18.60}, {punto, coma, 0.05},   {coma, punto, 0.05},
        {coma, punto, 1234.56}, {punto, coma, 1234.56}, {coma, coma, 18.60}, {punto, punto, 1234.5},
    };
    // Changes both separators together, so the session never has the same sign for decimals and
    // thousands.
    const auto usa = [](const Separadores &s) {
        sesion().DecimalDelSistema = QString::fromLatin1(s.decimal);
        sesion().MilesDelSistema = QString::fromLatin1(s.miles);
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.graba.decimal) + " -> " + c.lee.decimal + " " + std::to_string(c.coste));
        usa(c.graba);
        produccion::DatosEscandallo d;
        // The same bill and article in every case: each save replaces the last one, and the rule
        // of one bill per article is not broken.
        d.codigo = "0000000007";
        d.articulo = "0000000003";
        d.descripcion = "Barniz";
        d.unidades = 1;
        d.costeUnitario = c.coste;
        d.lineas.push_back({"0000000001", "Tornillo", 1, c.coste, c.coste, false, "0001"});
        ASSERT_EQ(FichaEscandallo::Graba(d, false, false), FichaEscandallo::Grabacion::Grabado);
        // Switched between the save and the reading, as if a second workstation with other
        // settings opened the card.
        usa(c.lee);
        EXPECT_DOUBLE_EQ(documents::CosteArticulo(QStringLiteral("0000000003")), c.coste)
            << deArticulo("0000000003", "UltCompra").toString().toStdString();
    }
}
