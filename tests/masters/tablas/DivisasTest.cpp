/*
 * Drives the currency window as a user would, with typed keys, side buttons and Alt shortcuts, and
 * checks both what its boxes show and what lands in MONEDATAB. Answers to message boxes are queued
 * in dialogos before the action that raises them. Stored rows are read back through
 * Divisas::Tabla(), so those checks do not depend on what the window still shows. The separators
 * and the code to create are session state, set before the window opens.
 */
#include "masters/marco/PruebaMaestro.h"

#include "data/companias/Proveedores.h"
#include "data/sesion/Divisas.h"
#include "masters/marco/TablaMaestra.h"
#include "masters/tablas/Divisas.h"
#include "platform/core/ProgramFolder.h"
#include "platform/core/Sesion.h"

using namespace torvex;
using namespace torvex::masters;
using test::Anade;

namespace {

class DivisasPrueba : public test::PruebaMaestro
{
protected:
    static QLineEdit *caja(Divisas &v, const char *n) { return v.findChild<QLineEdit *>(n); }
    static void vacia()
    {
        data::BaseDivisas->Execute("DELETE FROM MONEDATAB");
    }
};

TEST_F(DivisasPrueba, NuevaProponeElSiguienteCodigoLibre)
{
    const struct {
        QStringList codigos;
        // The proposal follows the highest code and fills no gap: with 0001 and 0005 stored it is
        // 0006, not 0002.
        const char *propuesto;
        const char *foco;
    } casos[] = {
        {{}, "0001", "Text1"},
        {{"0001", "0005"}, "0006", "Text2"},
        {{"EUR"}, "0001", "Text2"}, // a code that is no number sorts last and counts as 0
        {{"9999"}, "", "Text1"},     // the next number needs five digits: nothing is proposed
    };
    // One window serves all the cases, so NUEVA has to read the table as it is at that moment, not
    // as it was on opening.
    auto v = abre<Divisas>();
    for (const auto &c : casos) {
        SCOPED_TRACE(c.codigos.join(',').toStdString());
        vacia();
        for (const QString &codigo : c.codigos)
            Anade(data::RsMONEDATAB, {{"MONCODIGO", codigo}, {"MONDESCRIPCION", "D" + codigo}});
        lateral(*v, "NUEVA");
        EXPECT_EQ(caja(*v, "Text1")->text(), c.propuesto);
        EXPECT_TRUE(caja(*v, c.foco)->hasFocus());
    }
}

TEST_F(DivisasPrueba, ElValorYLaFechaSeGuardanComoSeEscriben)
{
    sesion().DecimalDelSistema = ",";
    sesion().MilesDelSistema = ".";
    auto v = abre<Divisas>();
    escribe(caja(*v, "Text1"), "1");
    QTest::keyClicks(caja(*v, "Text2"), "Dolar");
    QLineEdit *fecha = caja(*v, "MaskEdBox1");
    fecha->setFocus();
    fecha->setCursorPosition(0);
    // Eight digits fill the mask from position 0 and step over its slashes: 15032026 becomes
    // 15/03/2026.
    QTest::keyClicks(fecha, "15032026");
    QLineEdit *valor = caja(*v, "Text4");
    valor->setFocus();
    QTest::keyClicks(valor, "1234567,1234567");
    QTest::keyClick(valor, Qt::Key_Return);
    // Grouped, and not one digit lost to the six-decimal format or a box limit.
    EXPECT_EQ(valor->text(), "1.234.567,1234567");
    alt(*v, Qt::Key_G);
    const auto r = Divisas::Tabla().Lee("0001");
    ASSERT_TRUE(r);
    // Rounding to six decimals would give 1234567.123457 and fail this exact comparison.
    EXPECT_EQ(r->value("MONVALOR").toDouble(), 1234567.1234567);
    EXPECT_EQ(r->value("MONFECHA").toString(), "15/03/2026");

    escribe(caja(*v, "Text1"), "1");
    // Grouping comes with Enter in the box; a value loaded from the table has the decimal comma
    // but no thousands points.
    EXPECT_EQ(valor->text(), "1234567,1234567");
    EXPECT_EQ(fecha->displayText(), "15/03/2026");

    // A value typed as no number is told; the window keeps it.
    lateral(*v, "NUEVA");
    EXPECT_EQ(caja(*v, "Text1")->text(), "0002");
    caja(*v, "Text2")->setText("Libra");
    // Two decimal commas cannot be read as one number, so the whole save is refused and 0002 is
    // not created.
    valor->setText("1,2,3");
    dialogos.Responde(ui::vbOK);
    alt(*v, Qt::Key_G);
    EXPECT_FALSE(Divisas::Tabla().Existe("0002"));
    EXPECT_EQ(dialogos.Ultima().texto, "El valor de la divisa no es un número: escríbalo de nuevo.");
    EXPECT_EQ(caja(*v, "Text2")->text(), "Libra");
    // A date never typed is kept as the box shows it.
    valor->clear();
    alt(*v, Qt::Key_G);
    EXPECT_EQ(Divisas::Tabla().Lee("0002")->value("MONFECHA").toString(), "__/__/____");
    EXPECT_EQ(Divisas::Tabla().Lee("0002")->value("MONVALOR").toDouble(), 0.0);
}

TEST_F(DivisasPrueba, AbiertaParaCrearUnCodigoEmpiezaEnElSinCortarlo)
{
    session::busqueda().CodigoACrear = " 0007 ";
    {
        auto v = abre<Divisas>();
        EXPECT_EQ(caja(*v, "Text1")->text(), "0007");
        EXPECT_TRUE(caja(*v, "Text2")->hasFocus());
        QTest::keyClicks(caja(*v, "Text2"), "Corona");
        alt(*v, Qt::Key_G);
        EXPECT_EQ(Divisas::Tabla().Lee("0007")->value("MONDESCRIPCION").toString(), "Corona");
    }
    // Five characters do not fit the four-digit code, and the box is left empty rather than cut to
    // 1234. The notice comes up while the window opens, so its answer is queued before abre.
    session::busqueda().CodigoACrear = "12345";
    dialogos.Responde(ui::vbOK);
    auto v = abre<Divisas>();
    EXPECT_EQ(caja(*v, "Text1")->text(), "");
    EXPECT_EQ(dialogos.Ultima().texto,
              "El código 12345 tiene más de 4 cifras y no cabe en su campo. Escriba un código más corto.");
}

TEST_F(DivisasPrueba, UnaDivisaEnUsoNoSeBorraYElListadoEsDelPrograma)
{
    Anade(data::RsMONEDATAB, {{"MONCODIGO", "0003"}, {"MONDESCRIPCION", "Yen"}});
    Anade(data::RsMONEDATAB, {{"MONCODIGO", "0004"}, {"MONDESCRIPCION", "Franco"}});
    // One supplier with this currency is enough to keep 0003; 0004 has none and can go.
    Anade(data::RsProveedoresTabla, {{"ProvCodigo", "0000000001"}, {"ProvDivisaCodigo", "0003"}});
    auto v = abre<Divisas>();
    escribe(caja(*v, "Text1"), "3");
    dialogos.Responde(ui::vbOK);
    alt(*v, Qt::Key_B);
    EXPECT_TRUE(Divisas::Tabla().Existe("0003"));
    EXPECT_EQ(dialogos.Ultima().texto,
              "Hay clientes o proveedores de la empresa con esta divisa: no se puede eliminar mientras los tenga.");
    escribe(caja(*v, "Text1"), "4");
    dialogos.Responde(ui::vbYes);
    lateral(*v, "BORRAR");
    EXPECT_FALSE(Divisas::Tabla().Existe("0004"));
    EXPECT_EQ(dialogos.Ultima().texto, "Está a punto de eliminar la divisa seleccionada. ¿Desea continuar?");

    alt(*v, Qt::Key_L);
    ASSERT_EQ(listados.size(), 1);
    EXPECT_EQ(listados[0].bases, QStringList{CarpetaPrograma() + "/divisas.mdb"});
    EXPECT_EQ(listados[0].titulo, "Indice de Divisas");
}

} // namespace
