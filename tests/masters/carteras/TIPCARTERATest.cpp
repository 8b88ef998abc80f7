/*
 * Checks the portfolio type window: reading seeded codes, starting anew, saving, deleting, listing
 * and moving the focus. A code typed in its box is filled to four digits and looked up, and the
 * other controls show the row found or stay blank. Results are checked both on screen and in the
 * table, and the queued dialog answers are used in the order they were given.
 */
#include "masters/marco/PruebaMaestro.h"

#include "data/companias/CarteraContabilidad.h"
#include "data/companias/RecibosCartera.h"
#include "masters/carteras/TIPCARTERA.h"
#include "masters/marco/TablaMaestra.h"
#include "platform/core/Sesion.h"

#include <QComboBox>
#include <QPlainTextEdit>

using namespace torvex;
using namespace torvex::masters;
using test::Anade;

namespace {

class Carteras : public test::PruebaMaestro
{
protected:
    // Controls are found by object name and type; a name that does not match gives null, which the
    // tests use without a check.
    static QLineEdit *codigo(TIPCARTERA &v) { return v.findChild<QLineEdit *>("ICARCODIGO"); }
    static QLineEdit *nombre(TIPCARTERA &v) { return v.findChild<QLineEdit *>("CARDESCRI"); }
    static QComboBox *cobroPago(TIPCARTERA &v) { return v.findChild<QComboBox *>("CARCOBROPAGO"); }
    // Returns the stored value, not the letter on screen. The code must exist, as the row read is
    // dereferenced at once.
    static QString tipo(const char *c) { return TIPCARTERA::Tabla().Lee(c)->value("CarTipo").toString(); }
};

TEST_F(Carteras, LasCarterasSembradasSeLeenConSuCobroOPago)
{
    auto v = abre<TIPCARTERA>();
    const struct {
        const char *escrito, *codigo, *nombre, *tipo;
    } casos[] = {{"1", "0001", "Clientes", "C"}, {"4", "0004", "Impagados", "C"}, {"5", "0005", "Caja", "P"}};
    for (const auto &c : casos) {
        escribe(codigo(*v), c.escrito);
        EXPECT_EQ(codigo(*v)->text(), c.codigo);
        EXPECT_EQ(nombre(*v)->text(), c.nombre);
        EXPECT_EQ(cobroPago(*v)->currentText(), c.tipo);
    }
    // An unknown code keeps what the code box's entry left: empty, "C".
    escribe(codigo(*v), "6");
    EXPECT_EQ(codigo(*v)->text(), "0006");
    EXPECT_EQ(nombre(*v)->text(), "");
    EXPECT_EQ(cobroPago(*v)->currentText(), "C");
}

TEST_F(Carteras, NuevoSoloLimpiaYSeGrabaElCobroOPago)
{
    auto v = abre<TIPCARTERA>();
    escribe(codigo(*v), "5");
    lateral(*v, "NUEVA");
    EXPECT_EQ(codigo(*v)->text(), ""); // never proposes a code
    EXPECT_EQ(nombre(*v)->text(), "");
    escribe(codigo(*v), "6");
    QTest::keyClicks(nombre(*v), "Pagares");
    // The list position is what gets stored: the second entry becomes 1 and the first 0, as the
    // two checks of the table show.
    cobroPago(*v)->setCurrentIndex(1);
    v->findChild<QPlainTextEdit *>("CARNOTAS")->setPlainText("Notas");
    alt(*v, Qt::Key_G);
    EXPECT_EQ(tipo("0006"), "1");
    EXPECT_EQ(codigo(*v)->text(), "");
    EXPECT_EQ(cobroPago(*v)->currentText(), "C");
    // The same code is saved again, so this second save changes the existing row instead of adding
    // one.
    escribe(codigo(*v), "6");
    cobroPago(*v)->setCurrentIndex(0);
    lateral(*v, "GRABAR");
    EXPECT_EQ(tipo("0006"), "0");
}

TEST_F(Carteras, BorrarNoTocaLasCarterasConRecibos)
{
    // One receipt in portfolio 0002 is enough to block its deletion; 0003 has none and can go.
    Anade(data::RsACUCARTERATABLA, {{"ACUCARTERAEJERCICIO", "2026"}, {"ACUCARTERACODIGO", "0002"},
                                    {"ACUCARTERAFACTURA", 1}, {"ACUCARTERANUMRECIBO", "1"}});
    auto v = abre<TIPCARTERA>();
    // OK answers the refusal for 0002, Yes the confirmation for 0003.
    dialogos.Responde(ui::vbOK).Responde(ui::vbYes);
    escribe(codigo(*v), "2");
    alt(*v, Qt::Key_B);
    EXPECT_TRUE(TIPCARTERA::Tabla().Existe("0002"));
    EXPECT_EQ(dialogos.Ultima().texto, "Hay recibos o remesas en esta cartera: no se puede eliminar mientras los tenga.");
    escribe(codigo(*v), "3");
    lateral(*v, "BORRAR");
    EXPECT_FALSE(TIPCARTERA::Tabla().Existe("0003"));
    EXPECT_EQ(dialogos.Ultima().texto, "La Cartera seleccionada será eliminada. ¿Está seguro?");
    EXPECT_EQ(codigo(*v)->text(), "");
    // A code that is not stored leaves the window as it is.
    escribe(codigo(*v), "9");
    QTest::keyClicks(nombre(*v), "Escrito");
    alt(*v, Qt::Key_B);
    EXPECT_EQ(nombre(*v)->text(), "Escrito");
    // Still the two requests from before: deleting a code that is not stored asks nothing and
    // keeps what was typed.
    EXPECT_EQ(dialogos.Peticiones().size(), 2);
}

TEST_F(Carteras, ElListadoDelBotonPasaSoloLaCartera)
{
    auto v = abre<TIPCARTERA>();
    lateral(*v, "LISTADO");
    alt(*v, Qt::Key_L);
    ASSERT_EQ(listados.size(), 2);
    const QString c = sesion().CarpetaEmpresa;
    EXPECT_EQ(listados[0].bases, (QStringList{c + "cartera contabilidad.mdb", c + "Imagenes.mdb"}));
    // The side bar's listing passes the images database as well, while Alt+L passes just the
    // portfolio one.
    EXPECT_EQ(listados[1].bases, QStringList{c + "cartera contabilidad.mdb"});
    EXPECT_EQ(listados[1].titulo, "Indice de Carteras");
    EXPECT_TRUE(listados[1].plantilla.endsWith("/Informes/indice carteras.rpt"));
}

TEST_F(Carteras, NotasYCobroPagoAdmitenElFocoSinCodigo)
{
    auto v = abre<TIPCARTERA>();
    v->findChild<QPlainTextEdit *>("CARNOTAS")->setFocus();
    EXPECT_TRUE(v->findChild<QPlainTextEdit *>("CARNOTAS")->hasFocus());
    // Unlike the notes, the name needs a code first: with the code box empty, the focus goes back
    // to it.
    nombre(*v)->setFocus();
    EXPECT_TRUE(codigo(*v)->hasFocus());
}

} // namespace
