/*
 * Drives the colour and size generator's windows as a user would and checks what they show, what
 * they refuse and what ends up in the databases. Tests on Asistente start from two colours and two
 * stored articles, and most walk the wizard: heading, sizes, colours, generate, then save or
 * delete. Tests on EmpresaRezize cover the colours window, the main window and the windows it
 * opens. Dialogs are answered by a DialogosGuion, whose answers are queued before the step that
 * asks and whose messages are read afterwards. Focus matters throughout: a window is made active
 * before anything is typed into its boxes.
 */
#include "EmpresaRezize.h"
#include "TecleoRezize.h"

#include "data/maestros/Rezize.h"
#include "platform/devices/LanzadorGrabador.h"
#include "platform/registry/Registro.h"
#include "platform/ui/DialogosGuion.h"
#include "platform/ui/SideBar.h"
#include "platform/ui/grid/FlexGrid.h"
#include "programs/Rezize/ArranqueRezize.h"
#include "programs/Rezize/FColores.h"
#include "programs/Rezize/FRezize.h"
#include "masters/marco/PeticionListado.h"
#include "platform/report/DialogoInforme.h"
#include "programs/Rezize/RezizeMain.h"
#include "masters/articulos/MANTART.h"
#include "session/empresa/Busquedas.h"
#include "session/mando/CatalogoVentanas.h"
#include "session/mando/HOTLINE.h"
#include "session/busqueda/ValoresBusqueda.h"
#include "support/TestEnv.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QScreen>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

using namespace torvex;
using namespace torvex::rezize;
using torvex::test::EmpresaRezize;

namespace {

// Returns a value, so it can't use gtest's ASSERT_ macros, which need a void function. A name that
// isn't found is recorded as a failure and null is returned.
QLineEdit *caja(QWidget &w, const char *nombre)
{
    auto *c = w.findChild<QLineEdit *>(QString::fromLatin1(nombre));
    EXPECT_NE(c, nullptr) << nombre;
    return c;
}

// Types into a box as a user does and leaves it with Tab.
void teclea(QWidget &w, const char *nombre, const QString &texto)
{
    // Doesn't activate the window, unlike the helper of the same name in TecleoRezize.h, so the
    // caller must have done so first. Leaving with Tab is what makes the window pad and look up
    // the code: "500" only becomes "0000000500" once the focus goes.
    QLineEdit *c = caja(w, nombre);
    c->setFocus();
    QApplication::processEvents();
    c->selectAll();
    QTest::keyClicks(c, texto);
    QTest::keyClick(c, Qt::Key_Tab);
    QApplication::processEvents();
}

// The program's windows registered, and taken out again when the test ends.
void conecta()
{
    test::QuitaVentanasRezizeAlTerminar();
    ConectaVentanas();
}

// An ASSERT_ here returns from this helper only. A disabled tool marks the test as failed, but the
// caller goes on to its next line.
void pulsa(FRezize &w, const char *herramienta)
{
    QAction *a = w.Herramienta(QString::fromLatin1(herramienta));
    ASSERT_NE(a, nullptr);
    ASSERT_TRUE(a->isEnabled()) << herramienta;
    a->trigger();
    QApplication::processEvents();
}

// Writes the cell and raises AfterEdit by hand, so the window's work after an edit runs without an
// editor being opened. Setting the text alone would not complete a colour or add the next entry
// row.
void eligeColor(FRezize &w, int fila, const QString &entrada)
{
    w.C()->setTextMatrix(fila, 0, entrada);
    emit w.C()->AfterEdit(fila, 0);
}

// Fixture for the wizard: the company of EmpresaRezize plus the colours and articles that Genera
// relies on.
class Asistente : public EmpresaRezize
{
protected:
    void SetUp() override
    {
        // Must come first: the session and the colours database used below belong to the base
        // fixture.
        EmpresaRezize::SetUp();
        // Figures are typed and shown with a decimal comma, so the tests expect "12,95" in the
        // grids while the stored values compare as 12.95.
        sesion().DecimalDelSistema = ",";
        // COLOR keeps red in its lowest byte and blue in its third, so 0xFF0000 is the blue of
        // AZUL and 0x0000FF the red of ROJO.
        for (const auto &c : {std::pair{"01", "AZUL"}, std::pair{"02", "ROJO"}})
            data::BaseRezize->Execute("INSERT INTO COLORES (COD, DESC, COLOR) VALUES (?, ?, ?)",
                                      {c.first, c.second, c.first[1] == '1' ? 0xFF0000 : 0x0000FF});
        // The family's last prefix is 12; not one of the series the tests generate.
        Articulo("0001203601", "BERMUDA 36 AZUL", "0001");
        // The base article: margin 30 and price 12.95 in tariff A, average cost 10. A margin of 30
        // over 10 would give 13, so a 12,95 found later was copied from here and not worked out
        // again. Its family, 0009, differs from the one Genera types, so family 0001 in a saved
        // article can only come from Text1.
        Articulo("0000000500", "PANTALON VAQUERO", "0009", 30, 12.95, 10, "PRV-500");
    }

    // Family 1, base article 500, sizes 36 to 40 step 2, colours 01 and 02.
    void Genera(FRezize &w, bool captura = false)
    {
        // Short codes are filled with zeros on leaving the box, "1" to four digits and "500" to
        // ten, and the descriptions found are shown beside them.
        teclea(w, "Text1", "1");
        EXPECT_EQ(caja(w, "Text1")->text(), "0001");
        EXPECT_EQ(caja(w, "Text6")->text(), "Familia principal");
        teclea(w, "Text7", "500");
        EXPECT_EQ(caja(w, "Text7")->text(), "0000000500");
        EXPECT_EQ(caja(w, "Text2")->text(), "PANTALON VAQUERO");
        // The description typed here heads each generated one: "PANTALON" gives "PANTALON 36
        // AZUL", without the VAQUERO of the base article.
        caja(w, "Text2")->setText("PANTALON");
        pulsa(w, "AVANZAR");
        // Only the first and last size are typed. The step of 2 is the one Text5 already holds,
        // which gives 36, 38 and 40.
        teclea(w, "Text3", "36");
        teclea(w, "Text4", "40");
        pulsa(w, "AVANZAR");
        EXPECT_EQ(w.ListaColores(), "01-AZUL|02-ROJO|");
        eligeColor(w, 1, "01-AZUL");
        eligeColor(w, 2, "02-ROJO");
        EXPECT_EQ(w.C()->Rows(), 4); // header, two colours, the entry row
        if (captura) {
            EXPECT_TRUE(w.grab().save(test::artifactDir() + "/FRezize-colores.png"));
        }
        // Three sizes by two colours make six articles. The generated rows stay in the grid F and
        // reach the database only with GRABAR.
        pulsa(w, "GENERAR");
    }
};

} // namespace

// Follows one series from generation to saving, saving again and deleting, with one article given
// a tariff of its own on the way.
TEST_F(Asistente, GeneraLasTallasPorColorYLasGrabaConSusTarifas)
{
    FRezize w;
    w.resize(1100, 760);
    w.show();
    QApplication::setActiveWindow(&w);
    Genera(w, true);
    // The header and six articles. It is an ASSERT because the rows below are read by position.
    ASSERT_EQ(w.F()->Rows(), 7);
    // A code is a running five-digit prefix, the size in three digits and the colour in two. The
    // last prefix stored is 00012, so the first article is 00013 + 036 + 01 = 0001303601. The
    // prefix goes up with each article, and the colours change faster than the sizes.
    const char *const esperadas[][2] = {
        {"0001303601", "PANTALON 36 AZUL"}, {"0001403602", "PANTALON 36 ROJO"}, {"0001503801", "PANTALON 38 AZUL"},
        {"0001603802", "PANTALON 38 ROJO"}, {"0001704001", "PANTALON 40 AZUL"}, {"0001804002", "PANTALON 40 ROJO"},
    };
    for (int f = 1; f <= 6; ++f) {
        EXPECT_EQ(w.F()->TextMatrix(f, 0), esperadas[f - 1][0]);
        EXPECT_EQ(w.F()->TextMatrix(f, 1), esperadas[f - 1][1]);
        EXPECT_EQ(w.F()->TextMatrix(f, 4), "PRV-500");
    }
    EXPECT_FALSE(w.Herramienta("GENERAR")->isEnabled());
    EXPECT_TRUE(w.Herramienta("GRABAR")->isEnabled());

    // The second row gets its own tariff A: margin 40 over the average cost 10.
    w.F()->Select(2, 0);
    // Tar shows the tariffs of the row chosen in F, margin in row 1 and price in row 2, and its
    // column 7 holds the code of that article. The change of row has to be processed before Tar is
    // read.
    QApplication::processEvents();
    EXPECT_EQ(w.Tar()->TextMatrix(1, 1), "30");
    EXPECT_EQ(w.Tar()->TextMatrix(2, 1), "12,95");
    EXPECT_EQ(w.Tar()->TextMatrix(1, 7), "0001403602");
    w.Tar()->setTextMatrix(1, 1, "40");
    emit w.Tar()->AfterEdit(1, 1);
    // The price follows the margin over the cost: 10 x 1.40 = 14. Column 11 of F shows the same
    // price for that article, while the next row keeps its 12,95.
    EXPECT_EQ(w.Tar()->TextMatrix(2, 1), "14");
    EXPECT_EQ(w.F()->TextMatrix(2, 11), "14");
    EXPECT_EQ(w.F()->TextMatrix(3, 11), "12,95");
    EXPECT_TRUE(w.grab().save(test::artifactDir() + "/FRezize.png"));

    pulsa(w, "GRABAR");
    // The two articles of SetUp and the six generated.
    EXPECT_EQ(Articulos().size(), 8);
    const QVariantMap azul = Fila("0001303601");
    EXPECT_EQ(azul["Descripcion"].toString(), "PANTALON 36 AZUL");
    EXPECT_EQ(azul["Familia"].toString(), "0001");
    EXPECT_EQ(azul["DescripcionFamilia"].toString(), "Familia principal");
    EXPECT_EQ(azul["CodigoAlternativo"].toString(), "PRV-500");
    EXPECT_EQ(azul["TarifaPrecioVenta1"].toDouble(), 30);
    EXPECT_EQ(azul["TarifaPrecioVenta7"].toDouble(), 12.95);
    EXPECT_EQ(azul["MedioCoste"].toDouble(), 10);
    EXPECT_EQ(azul["UltCompra"].toString(), "9,5");
    EXPECT_EQ(azul["TipoIVA"].toString(), "1");
    EXPECT_EQ(Fila("0001403602")["TarifaPrecioVenta1"].toDouble(), 40);
    EXPECT_EQ(Fila("0001403602")["TarifaPrecioVenta7"].toDouble(), 14);
    // Saving again updates the same articles.
    pulsa(w, "GRABAR");
    EXPECT_EQ(Articulos().size(), 8);

    // Deleting asks first; No leaves everything.
    ui::DialogosGuion guion;
    // The answers are used in order, one for each press of BORRAR: the first press deletes
    // nothing, the second deletes the six generated articles and leaves the two of SetUp.
    guion.Responde(ui::vbNo).Responde(ui::vbYes);
    pulsa(w, "BORRAR");
    EXPECT_EQ(guion.Ultima().texto, "¿Esta seguro de eliminar todos los artículos que aparecen en pantalla?");
    EXPECT_EQ(guion.Ultima().flags, ui::vbYesNo | ui::vbCritical);
    EXPECT_EQ(Articulos().size(), 8);
    pulsa(w, "BORRAR");
    EXPECT_EQ(Articulos(), QStringList({"0000000500 PANTALON VAQUERO", "0001203601 BERMUDA 36 AZUL"}));
    // Only the header is left once the articles on screen are deleted.
    EXPECT_EQ(w.F()->Rows(), 1);
    EXPECT_EQ(guion.Peticiones().size(), 2);
}

// A tariff's price is a price, as every document takes it by tariff: no
// sign, a price's decimals, below the bound; its margin a percentage with no
// top of 100. What is none of them is refused in the cell, naming what was
// typed, and never reaches the article stored.
TEST_F(Asistente, LasTarifasTomanUnPrecioYUnMargenYRechazanEnLaCeldaLoQueNoLoEs)
{
    FRezize w;
    w.resize(1100, 760);
    w.show();
    QApplication::setActiveWindow(&w);
    Genera(w);
    ASSERT_EQ(w.F()->TextMatrix(1, 0), "0001303601");
    w.F()->Select(1, 0);
    QApplication::processEvents();
    ui::DialogosGuion guion;
    // The cases share one cell and run in order, so each starts from what the last one left. With
    // cost 10, the price 14,12345 gives a margin of 41.2345, shown as 41, and the margin 250 gives
    // 10 x 3.5 = 35. The refused cases after that must all leave 250 and 35. Five decimals are
    // taken and six are not, and the bound of 1000000000000 is itself refused.
    const struct {
        const char *caso;
        int fila; // 1 the margin, 2 the price
        const char *tecleado;
        bool tomado;
        const char *margen, *precio; // tariff A afterwards
    } casos[] = {
        {"un precio con sus decimales", 2, "14,12345", true, "41", "14,12345"},
        {"un margen de más de 100", 1, "250", true, "250", "35"},
        {"un precio en negativo", 2, "-50", false, "250", "35"},
        {"un precio de diez mil billones", 2, "1000000000000000", false, "250", "35"},
        {"un precio en el máximo", 2, "1000000000000", false, "250", "35"},
        {"un precio con más decimales de los que guarda", 2, "14,123456", false, "250", "35"},
        {"un margen en negativo", 1, "-5", false, "250", "35"},
        {"un margen que no es cifra", 1, "1e5", false, "250", "35"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // Forgets the messages of the case before, so that the count below speaks of this one
        // alone.
        guion.Limpia();
        const QString tecleado = QString::fromUtf8(c.tecleado);
        // The helper returns false when the editor is still open after Enter, which is how the
        // grid shows a refusal.
        EXPECT_EQ(test::tecleaCelda(w.Tar(), c.fila, 1, tecleado), c.tomado);
        if (c.tomado) {
            EXPECT_TRUE(guion.Mensajes().isEmpty()) << guion.Mensajes().join(u'|').toStdString();
        } else {
            // Refused where it was typed, the typing kept to be put right.
            ASSERT_EQ(guion.Mensajes().size(), 1);
            EXPECT_TRUE(guion.Mensajes()[0].startsWith(QStringLiteral("«%1» no ").arg(tecleado)))
                << guion.Mensajes()[0].toStdString();
            EXPECT_EQ(w.Tar()->EditText(), tecleado);
            // Closes the refused editor, so that the next case doesn't start with this text still
            // open in the cell.
            w.Tar()->cancelEdit();
        }
        EXPECT_EQ(w.Tar()->TextMatrix(1, 1), c.margen);
        EXPECT_EQ(w.Tar()->TextMatrix(2, 1), c.precio);
    }

    // A price still open in its cell when Grabar is pressed is judged first:
    // refused, nothing is stored.
    guion.Limpia();
    w.Tar()->Select(2, 1);
    // Leaves an editor open without Enter, so GRABAR is the first thing to judge its text.
    ASSERT_TRUE(w.Tar()->EditCell());
    w.Tar()->setEditText("-50");
    pulsa(w, "GRABAR");
    ASSERT_EQ(guion.Mensajes().size(), 1);
    EXPECT_TRUE(guion.Mensajes()[0].startsWith("«-50» no ")) << guion.Mensajes()[0].toStdString();
    // Still the two articles of SetUp: one refused price holds back the whole series, not just its
    // own row.
    EXPECT_EQ(Articulos().size(), 2);
    // Drops the "-50" and gives the cell back its 35, with which the next GRABAR goes through.
    w.Tar()->cancelEdit();

    pulsa(w, "GRABAR");
    EXPECT_EQ(Articulos().size(), 8);
    const QVariantMap a = Fila("0001303601");
    EXPECT_EQ(a["TarifaPrecioVenta1"].toDouble(), 250);
    EXPECT_EQ(a["TarifaPrecioVenta7"].toDouble(), 35);
    // The other rows keep the base article's tariff A.
    EXPECT_EQ(Fila("0001403602")["TarifaPrecioVenta7"].toDouble(), 12.95);
}

// The codes are worked out when generating but stored only when saving, so another article can
// take one of them in between. Saving is then all or nothing.
TEST_F(Asistente, UnaGeneracionNoPisaElArticuloQueOtroPusoEnSuCodigo)
{
    FRezize w;
    w.show();
    QApplication::setActiveWindow(&w);
    Genera(w);
    // Another workstation stores an article under one of the codes meanwhile.
    Articulo("0001503801", "DE OTRO PUESTO", "0005");
    ui::DialogosGuion guion;
    guion.Responde(ui::vbOK);
    pulsa(w, "GRABAR");
    EXPECT_EQ(guion.Ultima().texto,
              "El código 0001503801 ya es de otro artículo: no se graba ningún artículo. Pulse Nuevo y genere de nuevo.");
    // The two articles of SetUp and the foreign one: not even the codes that come before the clash
    // were stored.
    EXPECT_EQ(Articulos().size(), 3);
    EXPECT_EQ(Fila("0001503801")["Descripcion"].toString(), "DE OTRO PUESTO");
    // A new generation for the family takes codes after those.
    pulsa(w, "NUEVO");
    EXPECT_EQ(w.F()->Rows(), 1);
    EXPECT_FALSE(w.F()->isVisible());
    Genera(w);
    // Prefix 19, although no stored article goes beyond 15: the generation that could not be saved
    // had used 13 to 18, and those are not given out again.
    EXPECT_EQ(w.F()->TextMatrix(1, 0), "0001903601");
}

// Walks the steps forwards, backwards and anew, checking which boxes, panels and tools each one
// offers and how the entry rows grow and shrink.
TEST_F(Asistente, CabeceraPasosYRejillas)
{
    FRezize w;
    w.show();
    QApplication::setActiveWindow(&w);
    // An unknown family leaves its description blank but doesn't stop the user from going on to
    // the base article.
    teclea(w, "Text1", "9999");
    EXPECT_EQ(caja(w, "Text6")->text(), "");
    EXPECT_TRUE(caja(w, "Text7")->isEnabled());
    ui::DialogosGuion guion;
    guion.Responde(ui::vbOK);
    teclea(w, "Text7", "15");
    // No such article: the user told, the code kept in its box to be put
    // right, and the wizard does not move on.
    EXPECT_EQ(caja(w, "Text7")->text(), "0000000015");
    EXPECT_EQ(QApplication::focusWidget(), caja(w, "Text7"));
    EXPECT_EQ(guion.Mensajes(), QStringList{"No hay ningún artículo con el código «0000000015»: escriba el código de "
                                            "un artículo existente o búsquelo con el botón de búsqueda."});
    EXPECT_FALSE(caja(w, "Text2")->isEnabled());
    EXPECT_FALSE(w.Herramienta("AVANZAR")->isEnabled());
    teclea(w, "Text7", "500");
    EXPECT_TRUE(w.Herramienta("AVANZAR")->isEnabled());
    caja(w, "Text2")->clear();
    EXPECT_TRUE(w.Herramienta("AVANZAR")->isEnabled());
    pulsa(w, "AVANZAR");
    EXPECT_TRUE(w.findChild<QWidget *>("SSPanel2")->isVisible());
    // Picks the other way of giving sizes, typed one by one instead of from a range. The group is
    // set and its click raised by hand, and the panel changes from SSPanel2 to SSPanel3.
    w.Metodos()->setCurrentGroup(2);
    emit w.Metodos()->GroupClick("Especifica", "Incremental");
    EXPECT_FALSE(w.findChild<QWidget *>("SSPanel2")->isVisible());
    EXPECT_TRUE(w.findChild<QWidget *>("SSPanel3")->isVisible());
    // A size typed in the entry row adds a row; an earlier row adds none.
    w.T()->setTextMatrix(1, 0, "XL");
    emit w.T()->AfterEdit(1, 0);
    w.T()->setTextMatrix(2, 0, "S");
    emit w.T()->AfterEdit(2, 0);
    emit w.T()->AfterEdit(1, 0);
    // The header, XL, S and a new entry row. Only an edit in the last row adds another, so the
    // repeated AfterEdit on row 1 changes nothing.
    EXPECT_EQ(w.T()->Rows(), 4);
    pulsa(w, "AVANZAR");
    EXPECT_TRUE(w.Herramienta("GENERAR")->isEnabled());
    EXPECT_FALSE(w.Herramienta("AVANZAR")->isEnabled());
    // A colour typed by its name becomes its entry of the list.
    eligeColor(w, 1, "Rojo");
    EXPECT_EQ(w.C()->TextMatrix(1, 0), "02-ROJO");
    EXPECT_EQ(w.C()->Rows(), 3);
    // Row 1 is no longer the entry row, so choosing its colour again leaves the three rows as they
    // were.
    eligeColor(w, 1, "02-ROJO");
    EXPECT_EQ(w.C()->Rows(), 3);
    EXPECT_EQ(w.C()->CellBackColor(1, 1), QColor(255, 0, 0));
    // And one typed by its code, short as it may be.
    eligeColor(w, 2, "1");
    EXPECT_EQ(w.C()->TextMatrix(2, 0), "01-AZUL");
    EXPECT_EQ(w.C()->Rows(), 4);
    // EliminaFilaActual works on the grid's current row, so setRow decides which one goes.
    w.C()->setRow(2);
    w.EliminaFilaActual(w.C());
    EXPECT_EQ(w.C()->Rows(), 3);
    w.C()->setRow(1);
    w.EliminaFilaActual(w.C());
    EXPECT_EQ(w.C()->Rows(), 2);
    w.C()->setRow(1); // the entry row is never removed
    w.EliminaFilaActual(w.C());
    EXPECT_EQ(w.C()->Rows(), 2);
    pulsa(w, "RETROCEDER");
    EXPECT_TRUE(w.findChild<QWidget *>("SSPanel3")->isVisible());
    EXPECT_EQ(w.T()->TextMatrix(1, 0), "XL");
    pulsa(w, "NUEVO");
    // NUEVO puts the step back to 2, empties the sizes down to the header and the entry row, and
    // returns to the first step.
    EXPECT_EQ(caja(w, "Text5")->text(), "2");
    EXPECT_EQ(w.T()->Rows(), 2);
    EXPECT_EQ(w.PasoAsistente, 0);
}

// Types into the two entry grids and checks that a value that can't be used is refused in its
// cell, with a message saying why.
TEST_F(Asistente, LaSerieRechazaLoQueNoSePuedeGenerarYDiceQueEs)
{
    // "Ro" has the right length but no digits, so the length alone doesn't make a code valid. It
    // is stored before the colours are read, so that the list offers it.
    data::BaseRezize->Execute("INSERT INTO COLORES (COD, DESC, COLOR) VALUES ('Ro', 'ROSA', 0)");
    FRezize w;
    // Reads the colours and prepares the grids directly, so the cells can be typed into without
    // going through the wizard.
    w.LeerColores();
    w.PreparaRejillaColores();
    w.PreparaRejillaRezize();
    w.show();
    QApplication::setActiveWindow(&w);
    ui::DialogosGuion guion;
    // Order matters: each repeated value needs the row before it to have been taken. Sizes are
    // compared without regard to case, so "m" clashes with "M". A refused row is left empty, and
    // the next case for that grid can use it.
    const struct {
        const char *caso;
        ui::FlexGrid *(FRezize::*rejilla)() const;
        int fila;
        const char *texto;
        bool aceptado;
        const char *mensaje; // "" none
        const char *queda;   // the row's text afterwards
    } casos[] = {
        {"color de la lista", &FRezize::C, 1, "01-AZUL", true, "", "01-AZUL"},
        {"el mismo color otra vez", &FRezize::C, 2, "01-AZUL", false, "El color «01-AZUL» ya está en la serie.", ""},
        {"código de letras", &FRezize::C, 2, "Ro-ROSA", false,
         "El color «Ro-ROSA» no sirve para generar artículos: su código ha de ser un número de dos cifras (de 00 a "
         "99), porque el generador lo pone al final del código de cada artículo. Elija un color de la lista o cambie "
         "su código en la ventana de Colores.",
         ""},
        {"talla", &FRezize::T, 1, "M", true, "", "M"},
        {"la misma talla en minúscula", &FRezize::T, 2, "m", false, "La talla «M» ya está en la serie.", ""},
        {"otra talla", &FRezize::T, 2, "XL", true, "", "XL"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        guion.Limpia();
        // An answer is queued only where a message is expected.
        if (*c.mensaje)
            guion.Responde(ui::vbOK);
        ui::FlexGrid *g = (w.*c.rejilla)();
        EXPECT_EQ(test::EscribeCelda(g, c.fila, QString::fromUtf8(c.texto)), c.aceptado);
        EXPECT_EQ(guion.Mensajes(), *c.mensaje ? QStringList{QString::fromUtf8(c.mensaje)} : QStringList());
        EXPECT_EQ(g->TextMatrix(c.fila, 0), QString::fromUtf8(c.queda));
    }
    EXPECT_EQ(w.C()->Rows(), 3) << "one colour and the entry row";
    EXPECT_EQ(w.T()->Rows(), 4) << "two sizes and the entry row";
}

// The checks made while typing can be passed by, so GENERAR judges the whole series again before
// it makes anything.
TEST_F(Asistente, GenerarSinSerieQueSirvaLoDiceYNoSaleDelPaso)
{
    const struct {
        const char *caso;
        QStringList colores; // rows put in C as another road might leave them
        const char *mensaje;
    } casos[] = {
        {"sin colores", {}, "No ha elegido ningún color: elija en la lista los colores de la serie."},
        {"color sin código de cifras", {"AZ-AZUL"},
         "El color «AZ-AZUL» no sirve para generar artículos: su código ha de ser un número de dos cifras (de 00 a 99), "
         "porque el generador lo pone al final del código de cada artículo. Elija un color de la lista o cambie su "
         "código en la ventana de Colores."},
        {"color repetido", {"01-AZUL", "01-AZUL"}, "El color «01-AZUL» está dos veces en la serie: quite uno."},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // A new window for each case, so that no colours are carried over.
        FRezize w;
        w.show();
        QApplication::setActiveWindow(&w);
        teclea(w, "Text1", "1");
        teclea(w, "Text7", "500");
        pulsa(w, "AVANZAR");
        teclea(w, "Text3", "36");
        teclea(w, "Text4", "40");
        pulsa(w, "AVANZAR");
        // One row for each colour, plus the header and the empty entry row. The texts are set
        // without AfterEdit, so nothing has looked at them before GENERAR.
        w.C()->setRows(int(c.colores.size()) + 2);
        for (int f = 0; f < c.colores.size(); ++f)
            w.C()->setTextMatrix(f + 1, 0, c.colores[f]);
        ui::DialogosGuion guion;
        guion.Responde(ui::vbOK);
        pulsa(w, "GENERAR");
        EXPECT_EQ(guion.Mensajes(),
                  QStringList{QString::fromUtf8(c.mensaje) + QStringLiteral(" No se ha generado ningún artículo.")});
        EXPECT_TRUE(w.Herramienta("GENERAR")->isEnabled()) << "still at the colours, to put them right";
        EXPECT_TRUE(w.C()->isVisible());
        EXPECT_FALSE(w.F()->isVisible());
    }
}

// Checks that the window fits the screen and that its bars and grids have room for what they hold.
TEST_F(Asistente, LaVentanaCabeLoQueMuestra)
{
    conecta();
    RezizeMain m;
    m.Carga();
    // Where nothing maximises it, as under a bare X server.
    m.showNormal();
    QApplication::processEvents();
    const QRect pantalla = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_LE(m.width(), pantalla.width());
    EXPECT_LE(m.height(), pantalla.height());
    // At least 1024 by 768, or the whole screen where that is smaller.
    EXPECT_GE(m.width(), std::min(1024, pantalla.width()));
    EXPECT_GE(m.height(), std::min(768, pantalla.height()));
    // The generator, which lives inside this window, may have side bars of its own. If the bar
    // isn't found by name among the direct children, one outside the generator is taken.
    auto *lateral = m.findChild<ui::SideBar *>("SSListBar1", Qt::FindDirectChildrenOnly);
    if (!lateral)
        for (ui::SideBar *b : m.findChildren<ui::SideBar *>())
            if (!m.Generador()->isAncestorOf(b))
                lateral = b;
    ASSERT_NE(lateral, nullptr);
    EXPECT_GE(lateral->height(), lateral->sizeHint().height()) << "the side bar shows all its items";

    FRezize &w = *m.Generador();
    QApplication::setActiveWindow(&m);
    teclea(w, "Text1", "1");
    teclea(w, "Text7", "500");
    pulsa(w, "AVANZAR");
    EXPECT_GE(w.Metodos()->height(), w.Metodos()->sizeHint().height());
    teclea(w, "Text3", "36");
    teclea(w, "Text4", "40");
    pulsa(w, "AVANZAR");
    const int fila = w.C()->verticalHeader()->defaultSectionSize();
    EXPECT_GE(w.C()->viewport()->height(), 8 * fila) << "eight colours show without scrolling";
    eligeColor(w, 1, "01-AZUL");
    eligeColor(w, 2, "02-ROJO");
    pulsa(w, "GENERAR");
    QApplication::processEvents();
    // Before any row is chosen, the six tariffs share the grid's width.
    const int ancho = (w.Tar()->viewport()->width() - w.Tar()->columnWidth(0)) / 6;
    // The 2 pixels allow for the remainder of dividing the width by six.
    for (int c = 1; c <= 6; ++c)
        EXPECT_NEAR(w.Tar()->columnWidth(c), ancho, 2) << c;
    // Without this, columns squeezed to almost nothing would also count as sharing the width
    // evenly.
    EXPECT_GT(ancho, 60);
    EXPECT_TRUE(m.grab().save(test::artifactDir() + "/Rezize-generado.png"));
}

// Goes through the rule for colour codes on leaving the box and again on saving, the latter with a
// text that was put in without leaving the box.
TEST_F(EmpresaRezize, ElCodigoDeUnColorEsUnNumeroDeDosCifrasYSePropone)
{
    data::BaseRezize->Execute("INSERT INTO COLORES (COD, DESC, COLOR) VALUES ('Ro', 'ROSA', 0)");
    data::BaseRezize->Execute("INSERT INTO COLORES (COD, DESC, COLOR) VALUES ('04', 'GRIS', 0)");
    ui::DialogosGuion guion;
    FColores v;
    v.show();
    QApplication::setActiveWindow(&v);
    // The stored "Ro" doesn't count as a number, so 04 is the highest and 05 is proposed.
    EXPECT_EQ(v.Text1()->text(), "05") << "after the highest two-digit code";
    const QString motivo = "El código de color «%1» no sirve: ha de ser un número de dos cifras (de 00 a 99), porque "
                           "el generador lo pone al final del código de cada artículo.";
    // An empty mensaje means that the code is taken in silence. "7" becomes "07", and a code
    // already stored brings its description.
    const struct {
        const char *tecleado, *queda, *descripcion;
        QString mensaje;
    } casos[] = {
        {"Az", "Az", "", motivo.arg("Az")},
        {"7", "07", "", {}},
        {"04", "04", "GRIS", {}},
        // A colour stored with letters still shows, to be deleted.
        {"Ro", "Ro", "ROSA", motivo.arg("Ro") + " Bórrelo y vuelva a crearlo con un código de dos cifras."},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tecleado);
        guion.Limpia();
        if (!c.mensaje.isEmpty())
            guion.Responde(ui::vbOK);
        teclea(v, "Text1", QString::fromUtf8(c.tecleado));
        EXPECT_EQ(v.Text1()->text(), c.queda);
        EXPECT_EQ(v.Text2()->text(), c.descripcion);
        EXPECT_EQ(guion.Mensajes(), c.mensaje.isEmpty() ? QStringList() : QStringList{c.mensaje});
    }
    // Saving a code of letters is refused too, and the window keeps it.
    v.Text1()->setText("Az");
    v.Text2()->setText("AZUL");
    guion.Limpia();
    guion.Responde(ui::vbOK);
    v.Comando("GRABAR");
    EXPECT_EQ(guion.Mensajes(), QStringList{motivo.arg("Az")});
    EXPECT_EQ(v.Text1()->text(), "Az");
    EXPECT_EQ(v.Text2()->text(), "AZUL");
    FRezize w;
    EXPECT_EQ(w.ListaColores(), "Ro-ROSA|04-GRIS|");
    v.Text1()->setText("05");
    v.Comando("GRABAR");
    EXPECT_EQ(v.Text1()->text(), "06");
    // This generator was created before 05 was stored, so it reads the colours again before its
    // list is checked.
    w.LeerColores();
    EXPECT_EQ(w.ListaColores(), "Ro-ROSA|04-GRIS|05-AZUL|");
}

TEST_F(EmpresaRezize, LosColoresSeMantienenYElGeneradorLosRelee)
{
    ui::DialogosGuion guion;
    FColores v;
    v.show();
    QApplication::setActiveWindow(&v);
    // Nothing to colour yet: no dialog.
    v.EligeColor();
    EXPECT_TRUE(guion.Peticiones().isEmpty());
    teclea(v, "Text1", "5");
    EXPECT_EQ(v.Text1()->text(), "05");
    v.Text2()->setText("VERDE");
    // The answer for the colour dialog must be queued before EligeColor opens it.
    guion.Responde(QColor(0, 128, 0));
    v.EligeColor();
    // Green is the second byte: 128 x 256 = 32768.
    EXPECT_EQ(v.Color(), 128 * 256);
    v.Comando("GRABAR");
    EXPECT_EQ(v.Text1()->text(), "06") << "the next code is proposed";
    EXPECT_EQ(v.Text2()->text(), "");
    teclea(v, "Text1", "7");
    v.Text2()->setText("NEGRO");
    v.Comando("GRABAR");
    // Saved again with another description.
    teclea(v, "Text1", "05");
    EXPECT_EQ(v.Text2()->text(), "VERDE");
    EXPECT_EQ(v.Color(), 32768);
    v.Text2()->setText("VERDE OSCURO");
    v.Comando("GRABAR");
    FRezize w;
    // Saving 05 a second time changed its description and added no second entry.
    EXPECT_EQ(w.ListaColores(), "05-VERDE OSCURO|07-NEGRO|");
    // No colour was chosen for 07, so its 0 also shows that saving 05 cleared the green from the
    // window.
    EXPECT_EQ(FRezize::LeeValorColor("07"), 0);
    teclea(v, "Text1", "7");
    v.Comando("BORRAR");
    // With 07 deleted, the highest code is 05 again and 06 is proposed.
    EXPECT_EQ(v.Text1()->text(), "06");
    w.LeerColores();
    EXPECT_EQ(w.ListaColores(), "05-VERDE OSCURO|");
    // An empty code stores nothing.
    v.Text1()->clear();
    v.Text2()->setText("SIN CODIGO");
    EXPECT_FALSE(v.GrabaColor());
}

TEST_F(EmpresaRezize, GestionDejaLaSesionParaTorvexYLoArranca)
{
    // Collects the launches asked for, which are checked at the end: one, for TORVEX, with no
    // arguments.
    devices::LanzadorGrabador lanzador;
    CREACLAVES();
    // The spaces are there to be trimmed: the registry must end up with "ANA".
    sesion().UsuarioActivo = " ANA ";
    conecta();
    auto *m = new RezizeMain;
    // The window deletes itself when the command closes it, so it is made with new and nothing
    // here deletes it. The QPointer turns null when that happens, and m must not be used after
    // that.
    m->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<RezizeMain> vivo(m);
    m->Carga();
    EXPECT_EQ(m->findChild<QLabel *>("EMPRESA")->text(), "00001-Modas Ana");
    EXPECT_EQ(m->windowTitle(), "TORVEX.- Kestrelon Gestión. Módulo de Rezize y Colores Build 3.32.3400");
    m->findChild<QAction *>("GESTION")->trigger();
    QApplication::processEvents();
    // Qt puts off the deletion on close, and processEvents alone doesn't carry it out here, so the
    // pending deletions are sent explicitly.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(vivo.isNull());
    ASSERT_EQ(lanzador.Llamadas().size(), 1);
    EXPECT_EQ(lanzador.Llamadas()[0].objetivo, "TORVEX");
    EXPECT_TRUE(lanzador.Llamadas()[0].argumentos.isEmpty());
    RaizRegistro = 0;
    EXPECT_EQ(LEEREGISTRO("Software\\Kestrelon\\Torvex\\Dialogo", "usuario"), "ANA");
    EXPECT_EQ(LEEREGISTRO("Software\\Kestrelon\\Torvex\\Dialogo", "activa"), "00001");
    // The databases were closed with the window.
    EXPECT_FALSE(data::BaseRezize->isOpen());
}

TEST_F(EmpresaRezize, CadaComandoAbreSuVentanaSobreElGeneradorApartado)
{
    conecta();
    RezizeMain m;
    m.Carga();
    struct Caso {
        const char *comando, *ventana;
    } casos[] = {{"ARTICULOS", "MANTART"}, {"M01003", "Almacenes"}, {"FAMILIAS", "FAMILIAS"},
                 {"BColores", "FColores"}, {"m06001", "ACERCA"},    {"m06003", "HOTLINE"}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.comando);
        QString vista;
        // Starts as true so that a window that is never found also fails the check that the
        // generator was hidden.
        bool generadorVisible = true;
        // Comando doesn't return until the window it opened is closed. The timer is therefore set
        // beforehand: it fires while that window is up, notes what is visible and closes it, which
        // lets Comando return.
        QTimer::singleShot(0, [&] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (w->isVisible() && w->objectName() == QLatin1String(c.ventana)) {
                    vista = w->objectName();
                    generadorVisible = m.Generador()->isVisible();
                    if (vista == u"FColores") // a colour made meanwhile
                        data::BaseRezize->Execute("INSERT INTO COLORES (COD, DESC, COLOR) VALUES ('09', 'OCRE', 0)");
                    w->close();
                }
        });
        m.Comando(QString::fromLatin1(c.comando));
        EXPECT_EQ(vista, c.ventana);
        EXPECT_FALSE(generadorVisible);
        EXPECT_TRUE(m.Generador()->isVisible());
        EXPECT_EQ(m.Generador()->windowTitle(), "Rezize y Colores");
    }
    // Closing the colours window made the generator read its colours again.
    EXPECT_EQ(m.Generador()->ListaColores(), "09-OCRE|");
}

// The average cost typed in the articles window Rezize opens: a figure that
// would be kept, rounded to the cent, as the bound itself is refused in its
// box, naming what was typed, and no article is stored with it.
TEST_F(EmpresaRezize, ElCosteMedioQueRedondeadoLlegaAlMaximoSeRechazaEnSuCaja)
{
    // The comma makes the last three digits typed below decimals: 999999999999,995 rounds to
    // 1000000000000,00, which is the bound.
    sesion().DecimalDelSistema = ",";
    sesion().MilesDelSistema = ".";
    conecta();
    RezizeMain m;
    m.Carga();
    ui::DialogosGuion guion;
    QStringList mensajes, guardados;
    QString queda;
    bool conservaElFoco = false, vista = false;
    // The whole visit to the articles window happens here, while Comando waits for it to close.
    // The results are kept in the variables outside and checked once Comando has returned, so no
    // failed check can cut the visit short before the close.
    QTimer::singleShot(0, [&] {
        auto *v = qobject_cast<masters::MANTART *>([] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (w->isVisible() && w->objectName() == QLatin1String("MANTART"))
                    return w;
            return static_cast<QWidget *>(nullptr);
        }());
        if (!v)
            return;
        vista = true;
        QApplication::setActiveWindow(v);
        const auto lateral = [v](const char *clave) {
            v->BarraLateral()->ClickItem(v->BarraLateral()->FindItem(QString::fromLatin1(clave)));
            QApplication::processEvents();
        };
        lateral("NUEVA");
        v->SSTab1()->setCurrentIndex(0);
        // The cost comes last, so the Tab that ends it is what gets it judged, and the focus read
        // afterwards tells whether the box kept it.
        for (const auto &[nombre, texto] : {std::pair{"ICDESCRIPCION", "Camisa"}, {"CPRECIOMEDCOSTE", "999999999999,995"}}) {
            auto *c = v->findChild<QLineEdit *>(QString::fromLatin1(nombre));
            if (!c)
                continue;
            c->setFocus();
            c->selectAll();
            QTest::keyClicks(c, QString::fromLatin1(texto));
            QTest::keyClick(c, Qt::Key_Tab);
            QApplication::processEvents();
        }
        auto *coste = v->findChild<QLineEdit *>(QStringLiteral("CPRECIOMEDCOSTE"));
        conservaElFoco = coste && QApplication::focusWidget() == coste;
        queda = coste ? coste->text() : QString();
        mensajes = guion.Mensajes();
        // Saving from the box does not take it either.
        guion.Limpia();
        // The messages were copied before the list was cleared, so what saving says doesn't mix
        // with the single one expected on leaving the box.
        lateral("GRABAR");
        guardados = Articulos();
        v->close();
    });
    m.Comando(QStringLiteral("ARTICULOS"));
    ASSERT_TRUE(vista);
    EXPECT_TRUE(conservaElFoco);
    EXPECT_EQ(queda, "999999999999,995");
    ASSERT_EQ(mensajes.size(), 1) << mensajes.join(u'|').toStdString();
    EXPECT_TRUE(mensajes[0].startsWith("«999999999999,995» no ")) << mensajes[0].toStdString();
    EXPECT_TRUE(guardados.isEmpty()) << guardados.join(u'|').toStdString();
}

TEST_F(EmpresaRezize, LaListaDeColoresFiltraPorDescripcionYDevuelveElCodigo)
{
    // Stored out of order, so that finding 01 in the first row shows that the list sorts by code.
    // 255 is pure red.
    for (const auto &c : {std::pair{"02", "ROJO 100%"}, std::pair{"01", "AZUL"}, std::pair{"03", "ROJO_OSCURO"}})
        data::BaseRezize->Execute("INSERT INTO COLORES (COD, DESC, COLOR) VALUES (?, ?, ?)", {c.first, c.second, 255});
    ListaColores l;
    auto *busi = l.findChild<QTableWidget *>("busi");
    // The list is already filled on creation, before any call to Carga.
    ASSERT_EQ(busi->rowCount(), 3);
    EXPECT_EQ(busi->item(0, 0)->text(), "01");
    // The colour is shown as the cell's background, with no text.
    EXPECT_EQ(busi->item(0, 2)->text(), "");
    EXPECT_EQ(busi->item(0, 2)->background().color(), QColor(255, 0, 0));
    // The text is looked for anywhere in the description, whatever its case. "%" and "_" stand for
    // themselves: as SQL wildcards they would match all three colours, not one each.
    struct Caso {
        const char *texto;
        QStringList codigos;
    } casos[] = {{"rojo", {"02", "03"}}, {"%", {"02"}}, {"_", {"03"}}, {"VERDE", {}}};
    for (const Caso &c : casos) {
        l.Carga(QString::fromLatin1(c.texto));
        QStringList codigos;
        for (int f = 0; f < busi->rowCount(); ++f)
            codigos << busi->item(f, 0)->text();
        EXPECT_EQ(codigos, c.codigos) << c.texto;
    }
    l.Carga();
    session::busqueda().CodigoSeleccionado.clear();
    // Rows count from 0, so row 1 of the full list is 02.
    l.Elige(1);
    EXPECT_EQ(session::busqueda().CodigoSeleccionado, "02");
    // The chosen code lives in the session's shared search values, so it is cleared again for
    // whatever runs next.
    session::busqueda().CodigoSeleccionado.clear();
}
