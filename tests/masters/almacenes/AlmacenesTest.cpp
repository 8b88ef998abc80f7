/*
 * Drives the warehouse window through its boxes, side bar and keys, and checks both what it shows
 * and what it stores. The tests enter a code in Text6 first, which loads that warehouse or starts
 * a blank one, and then work on the other boxes. Postal codes live in a table of their own that
 * the window both reads and extends. Stock rows decide whether a warehouse can be deleted. Answers
 * to dialogs and choices in the search list are set up before the action that opens them.
 */
#include "masters/marco/PruebaMaestro.h"

#include "data/companias/Stocks.h"
#include "data/maestros/Almacenes.h"
#include "data/sesion/CodigosPostales.h"
#include "masters/almacenes/Almacenes.h"
#include "masters/marco/TablaMaestra.h"
#include "platform/ui/SideBar.h"
#include "platform/ui/SideBarGroup.h"
#include "platform/ui/SideBarItem.h"

#include <QCheckBox>
#include <QLabel>
#include <QMap>
#include <QToolButton>

using namespace torvex;
using namespace torvex::masters;
using test::Anade;

namespace {

class AlmacenesPrueba : public test::PruebaMaestro
{
protected:
    // Gives null when no line edit has that name. The tests use the result without checking it, so
    // a renamed box crashes the test instead of failing a check.
    static QLineEdit *caja(Almacenes &v, const char *n) { return v.findChild<QLineEdit *>(n); }
    // Counts the rows for a postal code with a new query on each call, so it sees a row the window
    // has just added.
    static int postales(const QString &codigo)
    {
        return data::BaseCodigosPostales
            ->OpenRecordset("SELECT COUNT(*) FROM POSTA WHERE CPOSTAL = ?", dao::RecordsetType::Snapshot, {codigo})
            ->value(0)
            .toInt();
    }
};

TEST_F(AlmacenesPrueba, NuevoGrabarYLeerTodosLosCampos)
{
    auto v = abre<Almacenes>();
    lateral(*v, "NUEVA");
    // The next free code is proposed already padded to four digits.
    EXPECT_EQ(caja(*v, "Text6")->text(), "0005"); // after the four a company starts with
    const struct {
        const char *caja, *valor;
    } campos[] = {{"Text5", "Tienda centro"}, {"Text3", "Calle Mayor 3"}, {"Text4", "26001"}, {"Text1", "Logrono"},
                  {"Text2", "941000000"},     {"Text8", "941000001"},     {"Text7", "centro@example.com"}};
    // The texts are set directly, without leaving each box, and must still be stored by Alt+G.
    for (const auto &c : campos)
        caja(*v, c.caja)->setText(c.valor);
    v->findChild<QCheckBox *>("Check1")->setChecked(true);
    alt(*v, Qt::Key_G);
    // An empty code box shows that the window has cleared itself after storing, so the values read
    // back below come from the table.
    EXPECT_EQ(caja(*v, "Text6")->text(), "");
    const auto r = Almacenes::Tabla().Lee("0005");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->value("ALMMATERVEN").toString(), "1");
    EXPECT_EQ(r->value("ALMEMAIL").toString(), "centro@example.com");

    // The short code "5" finds the warehouse stored as "0005".
    escribe(caja(*v, "Text6"), "5");
    for (const auto &c : campos)
        EXPECT_EQ(caja(*v, c.caja)->text(), c.valor) << c.caja;
    EXPECT_TRUE(v->findChild<QCheckBox *>("Check1")->isChecked());

    // A default warehouse has no address yet: its boxes are emptied, not kept.
    escribe(caja(*v, "Text6"), "2");
    EXPECT_EQ(caja(*v, "Text5")->text(), "Reparaciones");
    EXPECT_EQ(caja(*v, "Text3")->text(), "");
    EXPECT_FALSE(v->findChild<QCheckBox *>("Check1")->isChecked());
}

TEST_F(AlmacenesPrueba, ElCodigoPostalDaLaPoblacionYLaPoblacionEnsenaCodigosNuevos)
{
    Anade(data::RsPOSTA, {{"CPOSTAL", "28001"}, {"LOCALI", "Madrid"}});
    auto v = abre<Almacenes>();
    escribe(caja(*v, "Text6"), "1");
    escribe(caja(*v, "Text4"), "28001");
    EXPECT_EQ(caja(*v, "Text1")->text(), "Madrid");
    // The code 28001 is already in the table, so typing another town for it must neither add a
    // second row nor lose the first.
    escribe(caja(*v, "Text1"), "Otra"); // a known code teaches nothing
    EXPECT_EQ(postales("28001"), 1);

    escribe(caja(*v, "Text4"), "99999");
    EXPECT_EQ(caja(*v, "Text1")->text(), "Otra"); // unknown: the town stays
    // The code 99999 is not in the table yet, so entering its town adds the pair. The count of 1
    // also shows that it was added once.
    escribe(caja(*v, "Text1"), "Villanueva");
    EXPECT_EQ(postales("99999"), 1);
    EXPECT_EQ(data::BaseCodigosPostales
                  ->OpenRecordset("SELECT LOCALI FROM POSTA WHERE CPOSTAL = '99999'", dao::RecordsetType::Snapshot)
                  ->value(0)
                  .toString(),
              "Villanueva");

    escribe(caja(*v, "Text4"), "");
    escribe(caja(*v, "Text1"), "Sin codigo");
    EXPECT_EQ(postales(""), 0); // no postal code, nothing to add
}

TEST_F(AlmacenesPrueba, LaBusquedaDeCodigosPostalesLlenaCodigoYPoblacion)
{
    Anade(data::RsPOSTA, {{"CPOSTAL", "26001"}, {"LOCALI", "Logroño"}});
    auto v = abre<Almacenes>();
    escribe(caja(*v, "Text6"), "1");
    // The choice is prepared before the click, because the search list is worked while the click
    // is still being handled. The row is picked by town, and the code must come back with it.
    enLaBusqueda([](session::LISEM &d) {
        EXPECT_EQ(session::busqueda().TipoBusqueda, 3);
        eligeFila(d, QStringLiteral("Logroño"));
    });
    v->findChild<QToolButton *>("Picture1")->click();
    EXPECT_EQ(caja(*v, "Text4")->text(), "26001");
    EXPECT_EQ(caja(*v, "Text1")->text(), "Logroño");
    EXPECT_EQ(session::busqueda().ValorSeleccionado, "26001");
}

TEST_F(AlmacenesPrueba, SinDescripcionLosCamposDeDireccionVuelvenAlCodigo)
{
    auto v = abre<Almacenes>();
    // No warehouse has the code 7, as a company starts with 1 to 4, so the description box is
    // empty.
    escribe(caja(*v, "Text6"), "7");
    caja(*v, "Text3")->setFocus(); // the street only needs the code
    EXPECT_TRUE(caja(*v, "Text3")->hasFocus());
    caja(*v, "Text4")->setFocus(); // the postal code needs the description
    EXPECT_TRUE(caja(*v, "Text6")->hasFocus());
    // The window goes back to the start: the focus returns to the code box and the code typed is
    // lost.
    EXPECT_EQ(caja(*v, "Text6")->text(), "");
}

TEST_F(AlmacenesPrueba, UnAlmacenConExistenciasNoSeBorra)
{
    Anade(data::RsCSTOCK, {{"CSTOCKARTICULO", "A1"}, {"CSTOCKALMACEN", "0001"}, {"CSTOCKSTOCK", 5.0}});
    auto v = abre<Almacenes>();
    // The answers are used in order: OK for the notice that refuses to delete warehouse 1, then
    // Yes for the question about warehouse 4. Swapping the two deletions would mismatch them.
    dialogos.Responde(ui::vbOK).Responde(ui::vbYes);
    escribe(caja(*v, "Text6"), "1");
    // The two deletions take different routes, Alt+B here and the side bar below, so both are
    // covered.
    alt(*v, Qt::Key_B);
    EXPECT_TRUE(Almacenes::Tabla().Existe("0001"));
    EXPECT_EQ(dialogos.Ultima().texto,
              "Este almacén tiene existencias registradas: no se puede eliminar mientras las tenga.");
    escribe(caja(*v, "Text6"), "4");
    lateral(*v, "BORRAR");
    EXPECT_FALSE(Almacenes::Tabla().Existe("0004"));
    EXPECT_EQ(dialogos.Ultima().texto, "El Almacén seleccionado será eliminado. ¿Está seguro?");
}

TEST_F(AlmacenesPrueba, EnterPasaAlSiguienteCampoTambienEnLaCasillaYLosBotones)
{
    auto v = abre<Almacenes>();
    escribe(caja(*v, "Text6"), "1");
    auto *check = v->findChild<QCheckBox *>("Check1");
    check->setFocus();
    QTest::keyClick(check, Qt::Key_Return);
    QCoreApplication::processEvents();
    // This checks that the focus has left the check box, not where it went.
    EXPECT_FALSE(check->hasFocus());
    auto *postal = v->findChild<QToolButton *>("Picture1");
    postal->setFocus();
    // Enter on this button must move on to the town box instead of pressing it, which would open
    // the postal code search.
    QTest::keyClick(postal, Qt::Key_Return);
    EXPECT_TRUE(caja(*v, "Text1")->hasFocus());
}

} // namespace

namespace {

// Every text of the window carries its number where a translation reads it:
// the labels, the panel and the check box in their Tag, the side bar's
// group caption in the bar's and each item in its own.
TEST_F(AlmacenesPrueba, CadaTextoLlevaSuNumero)
{
    auto v = abre<Almacenes>();
    // Keyed by number, the result does not depend on the order in which the labels are found. Two
    // labels sharing a number would overwrite each other, leave one entry missing and fail the
    // comparison.
    QMap<QString, QString> etiquetas; // text by number
    for (QLabel *l : v->findChildren<QLabel *>())
        if (l->property("Tag").isValid() && l->objectName() != QLatin1String("BAJO"))
            etiquetas.insert(l->property("Tag").toString(), l->text());
    EXPECT_EQ(etiquetas, (QMap<QString, QString>{{"101", "Código"}, {"102", "Descripción"}, {"103", "Calle"},
                                                 {"104", "Población"}, {"105", "Teléfono"}, {"106", "Fax"},
                                                 {"107", "Email"}}));
    EXPECT_EQ(v->findChild<QLabel *>("BAJO")->property("Tag").toString(), "113");
    auto *barra = v->findChild<ui::SideBar *>("SSListBar1");
    ASSERT_NE(barra, nullptr);
    EXPECT_EQ(barra->property("Tag").toString(), "114");
    QMap<QString, QString> lateral; // key by number
    for (ui::SideBarItem *i : barra->Groups(1)->Items())
        if (i->Tag().isValid())
            lateral.insert(i->Tag().toString(), i->Key());
    // The numbers form one series across the window: 101 to 107 for labels, 108 to 112 for side
    // bar items, then 113 to 115 for the panel, the group caption and the check box.
    EXPECT_EQ(lateral, (QMap<QString, QString>{{"108", "NUEVA"}, {"109", "BORRAR"}, {"110", "GRABAR"},
                                               {"111", "SALIR"}, {"112", "LISTADO"}}));
    EXPECT_EQ(v->findChild<QCheckBox *>("Check1")->property("Tag").toString(), "115");
}

} // namespace
