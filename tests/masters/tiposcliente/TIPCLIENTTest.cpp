/*
 * Drives the customer type form as a user would, through the side bar, Alt keys, typed codes and
 * the grids' menu actions, and checks the result on screen and in the stored tables. The tests
 * seed rows first, then open the form, load a type by entering its code, act on it and compare the
 * grids with what FichaTipoCliente::Lee reads back. Answers to message boxes have to be queued in
 * dialogos before the action that raises them. The form and the article search exchange codes
 * through session::busqueda(), so its fields are set or checked around those steps.
 */
#include "masters/marco/PruebaMaestro.h"
#include "support/TecleoEnRejilla.h"

#include "data/maestros/Articulos.h"
#include "data/maestros/Clientes.h"
#include "data/maestros/TiposCliente.h"
#include "masters/marco/TablaMaestra.h"
#include "masters/tiposcliente/FichaTipoCliente.h"
#include "masters/tiposcliente/TIPCLIENT.h"
#include "platform/ui/grid/FlexGrid.h"

#include <QMenu>
#include <QTabWidget>

using namespace torvex;
using namespace torvex::masters;
using test::Anade;

namespace {

class TiposCliente : public test::PruebaMaestro
{
protected:
    // Widgets are found by object name. findChild gives null when no child has that name, and the
    // tests use the result unchecked, so renaming the box in the form crashes them.
    static QLineEdit *codigo(TIPCLIENT &v) { return v.findChild<QLineEdit *>("ICCODIGO"); }
    static QLineEdit *descripcion(TIPCLIENT &v) { return v.findChild<QLineEdit *>("CDESCRIPCION"); }
    static void tipo(const char *c, const char *d)
    {
        Anade(data::RsTIPOCLI, {{"TIPOCODIGO", c}, {"TIPODESCRIPCION", d}});
    }
    // Writes the cells directly, with no key events: column 0 is the family code, 1 its name and 2
    // the discount as text in the user's format, such as "12,5".
    static void lineaFamilia(ui::FlexGrid *g, int fila, const char *familia, const char *nombre, const char *dto)
    {
        g->setTextMatrix(fila, 0, familia);
        g->setTextMatrix(fila, 1, nombre);
        g->setTextMatrix(fila, 2, dto);
    }
};

TEST_F(TiposCliente, LaBarraProponeElMayorMasUnoYElBotonSoloLimpia)
{
    // The proposal is the highest numeric code plus one, padded to four digits. Gaps are not
    // filled: 0002 and 0007 give 0008. A code that is not a number, such as A1, does not count, so
    // that case starts at 0001.
    const struct {
        QStringList tipos;
        const char *propuesto;
    } casos[] = {{{}, "0001"}, {{"0001", "0002", "0003", "0004"}, "0005"}, {{"0002", "0007"}, "0008"}, {{"A1"}, "0001"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tipos.join(",").toStdString());
        // The cases share one database, so codes left by the previous case would raise the next
        // proposal.
        data::BaseTiposCliente->Execute("DELETE FROM TIPOCLI");
        for (const QString &t : c.tipos)
            tipo(t.toLatin1().constData(), "Tipo");
        auto v = abre<TIPCLIENT>();
        lateral(*v, "NUEVA");
        EXPECT_EQ(codigo(*v)->text(), c.propuesto);
        EXPECT_TRUE(descripcion(*v)->hasFocus());
        EXPECT_TRUE(v->SSTab1()->isEnabled());
        // Unlike the side bar's NUEVA, Alt+N leaves the code empty with the focus in it, and the
        // tabs stay disabled until there is a code.
        alt(*v, Qt::Key_N);
        EXPECT_EQ(codigo(*v)->text(), "");
        EXPECT_TRUE(codigo(*v)->hasFocus());
        EXPECT_FALSE(v->SSTab1()->isEnabled());
    }
}

TEST_F(TiposCliente, ElTipoSeGuardaConSusDescuentosYSeLeeIgual)
{
    auto v = abre<TIPCLIENT>();
    lateral(*v, "NUEVA");
    descripcion(*v)->insert("Mayoristas");
    auto *fam = v->vsFlexGrid2();
    lineaFamilia(fam, 1, "0001", "Principal", "5");
    lineaFamilia(fam, 2, "", "Sin familia", "9");       // no key: not stored
    lineaFamilia(fam, 3, "0002", "Bebidas", "12,5");
    lineaFamilia(fam, 4, "0002", "Bebidas otra vez", ""); // the later line of a code wins
    v->SSTab1()->setCurrentIndex(1);
    test::TecleaEnRejilla(*fam, 4, 2, "7.25"); // the point key types the decimal sign
    lineaFamilia(fam, 5, "0003", "Sin descuento", "");
    auto *art = v->vsFlexGrid1();
    art->setTextMatrix(1, 0, "A1");
    art->setTextMatrix(1, 1, "Agua");
    // Columns 2 to 7 receive 1 to 6, so descuentos[5] comes from column 7 and must be 6.
    for (int c = 0; c < 6; ++c)
        art->setTextMatrix(1, 2 + c, QString::number(c + 1));
    alt(*v, Qt::Key_G);
    EXPECT_EQ(codigo(*v)->text(), "");
    EXPECT_FALSE(v->SSTab1()->isEnabled());

    const auto t = FichaTipoCliente::Lee("0001");
    ASSERT_TRUE(t);
    // Five rows were filled but three are stored: the one without a key is dropped and the two for
    // 0002 become one, with the name and 7.25 of row 4.
    ASSERT_EQ(t->familias.size(), 3);
    EXPECT_EQ(t->familias[1].descripcion, "Bebidas otra vez");
    EXPECT_DOUBLE_EQ(t->familias[1].descuento, 7.25);
    EXPECT_DOUBLE_EQ(t->familias[2].descuento, 0);
    ASSERT_EQ(t->articulos.size(), 1);
    EXPECT_DOUBLE_EQ(t->articulos[0].descuentos[5], 6);

    escribe(codigo(*v), "1");
    EXPECT_EQ(descripcion(*v)->text(), "Mayoristas");
    // Loading fills the rows without gaps, so 0002, entered in rows 3 and 4, now stands in row 2.
    EXPECT_EQ(fam->TextMatrix(2, 0), "0002");
    EXPECT_EQ(fam->TextDisplay(2, 2), "7,25");
    EXPECT_EQ(art->TextDisplay(1, 7), "6,00");
    // Stored again unchanged.
    alt(*v, Qt::Key_G);
    // The grid shows 7,25 with a decimal comma; saving what was loaded must turn it back into the
    // same number.
    EXPECT_DOUBLE_EQ(FichaTipoCliente::Lee("0001")->familias[1].descuento, 7.25);
}

TEST_F(TiposCliente, LeerOtroTipoVaciaLasLineasQueSobran)
{
    tipo("0001", "Cinco familias");
    tipo("0002", "Una familia");
    // TIPOFAMILINEA holds the family code that the grid shows in column 0, and TIPOFAMICODIGO ties
    // the line to its type.
    for (const char *f : {"0001", "0002", "0003", "0004", "0005"})
        Anade(data::RsTIPOFAMICLI, {{"TIPOFAMICODIGO", "0001"}, {"TIPOFAMILINEA", f}, {"TIPOFAMIDESCUEN", 1.0}});
    Anade(data::RsTIPOFAMICLI, {{"TIPOFAMICODIGO", "0002"}, {"TIPOFAMILINEA", "0009"}, {"TIPOFAMIDESCUEN", 2.0}});
    auto v = abre<TIPCLIENT>();
    escribe(codigo(*v), "1");
    EXPECT_EQ(v->vsFlexGrid2()->TextMatrix(5, 0), "0005");
    codigo(*v)->setFocus(); // a type on screen stays when the box is entered
    EXPECT_EQ(descripcion(*v)->text(), "Cinco familias");
    codigo(*v)->setText("2");
    QTest::keyClick(codigo(*v), Qt::Key_Tab);
    EXPECT_EQ(v->vsFlexGrid2()->TextMatrix(1, 0), "0009");
    // The second type has one line, so rows 2 to 5 must lose those of the first; otherwise a save
    // would store them under 0002.
    EXPECT_EQ(v->vsFlexGrid2()->TextMatrix(2, 0), "");
    EXPECT_EQ(v->vsFlexGrid2()->TextMatrix(5, 0), "");
}

TEST_F(TiposCliente, UnCodigoNuevoConservaLoMostradoYSeGrabaComoCopia)
{
    tipo("0001", "Original");
    Anade(data::RsTIPOFAMICLI, {{"TIPOFAMICODIGO", "0001"}, {"TIPOFAMILINEA", "0001"}, {"TIPOFAMIDESCUEN", 3.0}});
    auto v = abre<TIPCLIENT>();
    escribe(codigo(*v), "1");
    codigo(*v)->setFocus();
    // No type 0009 exists. Leaving the box pads the code and keeps the description and lines on
    // screen, so Alt+G writes them under the new code.
    codigo(*v)->setText("9");
    QTest::keyClick(codigo(*v), Qt::Key_Tab);
    EXPECT_EQ(codigo(*v)->text(), "0009");
    EXPECT_EQ(descripcion(*v)->text(), "Original");
    EXPECT_TRUE(v->SSTab1()->isEnabled());
    alt(*v, Qt::Key_G);
    const auto copia = FichaTipoCliente::Lee("0009");
    ASSERT_TRUE(copia);
    EXPECT_EQ(copia->descripcion, "Original");
    ASSERT_EQ(copia->familias.size(), 1);
    EXPECT_DOUBLE_EQ(copia->familias[0].descuento, 3);
}

TEST_F(TiposCliente, BorrarPideElTipoNoBorraLosDeClientesYBorraSusLineas)
{
    tipo("0001", "Con clientes");
    tipo("0002", "Sin clientes");
    Anade(data::RsClientesTabla, {{"CliCodigo", "C1"}, {"CliNombre", "Ana"}, {"TipoClienteCodigo", "0001"}});
    Anade(data::RsTIPOFAMICLI, {{"TIPOFAMICODIGO", "0002"}, {"TIPOFAMILINEA", "0001"}});
    Anade(data::RsTIPOARTICLI, {{"TIPOARTICODIGO", "0002"}, {"TIPOARTIARTI", "A1"}});
    auto v = abre<TIPCLIENT>();
    // The answers are used in order: OK to the notice that no type is selected, OK to the one
    // about existing clients, then No and Yes to the two confirmations for 0002.
    dialogos.Responde(ui::vbOK).Responde(ui::vbOK).Responde(ui::vbNo).Responde(ui::vbYes);
    alt(*v, Qt::Key_B);
    EXPECT_EQ(dialogos.Ultima().texto, "Para borrar un Tipo de Cliente deberá seleccionarlo previamente.");
    EXPECT_EQ(dialogos.Ultima().titulo, "Torvex.- Borrado de Tipos de Clientes.");
    EXPECT_EQ(dialogos.Ultima().icono, ui::vbInformation);
    escribe(codigo(*v), "1");
    lateral(*v, "BORRAR");
    EXPECT_EQ(dialogos.Ultima().texto, "Hay clientes de este tipo: no se puede eliminar mientras los tenga.");
    EXPECT_TRUE(FichaTipoCliente::Tabla().Existe("0001"));
    escribe(codigo(*v), "2");
    alt(*v, Qt::Key_B); // no
    EXPECT_TRUE(FichaTipoCliente::Tabla().Existe("0002"));
    EXPECT_EQ(dialogos.Ultima().icono, ui::vbCritical);
    EXPECT_EQ(dialogos.Ultima().titulo, "TorVex.- Mantenimiento de Tipos de Clientes");
    alt(*v, Qt::Key_B); // yes
    EXPECT_FALSE(FichaTipoCliente::Tabla().Existe("0002"));
    EXPECT_EQ(codigo(*v)->text(), "");
    tipo("0002", "Otra vez"); // a new type of that code starts without the old lines
    // Lines left behind by the deletion would reappear here, since they are tied to the type by
    // its code alone.
    EXPECT_TRUE(FichaTipoCliente::Lee("0002")->familias.isEmpty());
    EXPECT_TRUE(FichaTipoCliente::Lee("0002")->articulos.isEmpty());
    EXPECT_TRUE(dialogos.Errores().isEmpty());
}

TEST_F(TiposCliente, EliminarUnaLineaLaVaciaEnSuSitio)
{
    tipo("0001", "Tipo");
    for (const char *f : {"0001", "0002", "0003"})
        Anade(data::RsTIPOFAMICLI, {{"TIPOFAMICODIGO", "0001"}, {"TIPOFAMILINEA", f}});
    auto v = abre<TIPCLIENT>();
    escribe(codigo(*v), "1");
    auto *fam = v->vsFlexGrid2();
    fam->setRow(2);
    v->menubor()->findChild<QAction *>("eliminar")->trigger();
    EXPECT_EQ(fam->TextMatrix(2, 0), "");
    EXPECT_EQ(fam->TextMatrix(3, 0), "0003"); // nothing moves up
    // The line is gone from the table as soon as the action runs, without saving the form.
    EXPECT_EQ(FichaTipoCliente::Lee("0001")->familias.size(), 2);
    lineaFamilia(fam, 4, "0009", "Nunca grabada", "1");
    fam->setRow(4);
    v->menubor()->findChild<QAction *>("cancelar")->trigger();
    v->menubor()->findChild<QAction *>("eliminar")->trigger();
    EXPECT_EQ(fam->TextMatrix(4, 0), "0009"); // not stored: the row keeps it
    v->vsFlexGrid1()->setRow(1);
    v->menubor2()->findChild<QAction *>("eliminar2")->trigger(); // an empty line
    // The actions are triggered without popping up the menu, so its closing signal is sent by
    // hand; afterwards the grid must be repainting.
    emit v->menubor2()->aboutToHide();
    EXPECT_TRUE(v->vsFlexGrid1()->Redraw());
}

TEST_F(TiposCliente, DesdeLaFichaDeClienteLlegaElCodigoACrear)
{
    // Set before the form opens, because it takes the code while opening. The spaces are trimmed
    // at once, but the padding to 0012 waits until Tab leaves the box.
    session::busqueda().CodigoACrear = QStringLiteral(" 12 ");
    auto v = abre<TIPCLIENT>();
    EXPECT_EQ(codigo(*v)->text(), "12");
    EXPECT_TRUE(codigo(*v)->hasFocus());
    QTest::keyClick(codigo(*v), Qt::Key_Tab);
    EXPECT_EQ(codigo(*v)->text(), "0012");
    EXPECT_EQ(descripcion(*v)->text(), "");
    EXPECT_TRUE(v->SSTab1()->isEnabled());
    descripcion(*v)->insert("Creado desde el cliente");
    alt(*v, Qt::Key_G);
    EXPECT_TRUE(FichaTipoCliente::Tabla().Existe("0012"));
}

TEST_F(TiposCliente, ElBotonDeLaLineaBuscaElArticuloYRespetaSusDescuentos)
{
    Anade(data::RsArticulosTabla, {{"ArtCodigo", "A7"}, {"Descripcion", "Zumo"}});
    auto v = abre<TIPCLIENT>();
    escribe(codigo(*v), "3");
    auto *art = v->vsFlexGrid1();
    // A discount is entered before the article is chosen, to show that the choice fills the code
    // and name and leaves the other columns alone.
    art->setTextMatrix(2, 4, "8");
    // The handler has to be in place before the click that opens the search.
    enLaBusqueda([](session::LISEM &d) {
        EXPECT_EQ(session::busqueda().TipoBusqueda, 11);
        eligeFila(d, QStringLiteral("Zumo"));
    });
    emit art->CellButtonClick(2, 0);
    EXPECT_EQ(art->TextMatrix(2, 0), "A7");
    EXPECT_EQ(art->TextMatrix(2, 1), "Zumo");
    EXPECT_EQ(art->TextMatrix(2, 4), "8");
    // The chosen code is cleared once used, so it does not linger in the shared search state.
    EXPECT_EQ(session::busqueda().CodigoSeleccionado, "");
}

} // namespace
