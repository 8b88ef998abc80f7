/*
 * Exercises the FPAGO window from numbering a new payment method to saving, reloading, printing
 * and deleting it. The tests type into the boxes, give commands by Alt key or side bar, and
 * compare the result with the stored row read through FPAGO::Tabla(). Refusals matter as much as
 * successes: an answer is queued in dialogos first, then the message, the table and the text left
 * on screen are checked. Other tables, such as customers and portfolios, are filled directly with
 * Anade, since the window's decisions depend on them.
 */
#include "masters/marco/PruebaMaestro.h"

#include "data/companias/CarteraContabilidad.h"
#include "data/companias/FormasPago.h"
#include "data/maestros/Clientes.h"
#include "masters/formaspago/FPAGO.h"
#include "masters/marco/TablaMaestra.h"
#include "platform/core/Sesion.h"
#include "support/TestEnv.h"

#include <QCheckBox>
#include <QToolButton>

using namespace torvex;
using namespace torvex::masters;
using test::Anade;

namespace {

class FormasPago : public test::PruebaMaestro
{
protected:
    // The base set-up runs first and the separators are fixed after it, so numbers are read and
    // written the same way whatever the machine's regional settings.
    void SetUp() override
    {
        PruebaMaestro::SetUp();
        sesion().DecimalDelSistema = ",";
        sesion().MilesDelSistema = ".";
    }
    static QLineEdit *caja(FPAGO &v, const char *n) { return v.findChild<QLineEdit *>(n); }
    static QCheckBox *marca(FPAGO &v, const char *n) { return v.findChild<QCheckBox *>(n); }
    // The method must exist, because the result of Lee is dereferenced unchecked. Values come back
    // as text, so numbers are compared elsewhere through the row itself.
    static QString campo(const char *codigo, const char *nombre)
    {
        return FPAGO::Tabla().Lee(codigo)->value(nombre).toString();
    }
};

TEST_F(FormasPago, NuevoCuentaYLaBarraSigueAlMayorSaltandoLosCodigosUsados)
{
    auto v = abre<FPAGO>();
    // The seven default methods.
    alt(*v, Qt::Key_N);
    EXPECT_EQ(caja(*v, "Text1")->text(), "0008");
    // Nothing has been stored since Alt+N, so asking again by the side bar proposes the same code
    // instead of moving on to "0009".
    lateral(*v, "NUEVA");
    EXPECT_EQ(caja(*v, "Text1")->text(), "0008");
    EXPECT_TRUE(caja(*v, "Text2")->hasFocus());
    // With "0003" gone the count gives "0007", which is taken: the next free one.
    ASSERT_TRUE(FPAGO::Tabla().Borra("0003"));
    alt(*v, Qt::Key_N);
    EXPECT_EQ(caja(*v, "Text1")->text(), "0008");
    EXPECT_EQ(caja(*v, "Text2")->text(), "") << "no stored method is shown as new";
}

TEST_F(FormasPago, LaFormaDePagoGuardaSusMarcasPlazosYCartera)
{
    auto v = abre<FPAGO>();
    escribe(caja(*v, "Text1"), "12");
    EXPECT_EQ(caja(*v, "Text1")->text(), "0012");
    caja(*v, "Text2")->setText("Giro 30-60");
    // The order counts: Check1 is ticked before Check2, and ticking the second unticks the first.
    // Swapping them would leave the other flag set and upset the expected values below.
    for (const char *m : {"Check3", "Check7", "Check1", "Check2"})
        marca(*v, m)->setChecked(true);
    EXPECT_FALSE(marca(*v, "Check1")->isChecked()) << "cheque and promissory note exclude each other";
    // One table serves twice, to fill the boxes and to check the stored fields. The last entry
    // covers the empty box, which is stored as 0.
    const struct {
        const char *caja, *texto, *campo;
        double valor;
    } plazos[] = {{"Text14", "2", "FORMNUMPLAZOS", 2},       {"Text15", "30", "FORMDIASENTPAGOS", 30},
                  {"Text16", "30", "FORMDIASDESDEFACT", 30}, {"Text17", "5", "FORMDIAPRIMERPAGO", 5},
                  {"Text19", "", "FORMDIASEGUNDOPAGO", 0}};
    for (const auto &p : plazos)
        caja(*v, p.caja)->setText(p.texto);
    escribe(caja(*v, "Text5"), "3");
    EXPECT_EQ(caja(*v, "Text5")->text(), "0003");
    EXPECT_EQ(caja(*v, "Text4")->text(), "Remesas");
    // Leaves a picture of the filled window among the test artifacts; nothing is compared with it.
    v->grab().save(test::artifactDir() + "/FPAGO.png");
    alt(*v, Qt::Key_G);
    // An empty code box is the sign that the save went through. A refused save keeps what was
    // typed.
    EXPECT_EQ(caja(*v, "Text1")->text(), "");

    const auto r = FPAGO::Tabla().Lee("0012");
    ASSERT_TRUE(r);
    // Check1 and Check2 correspond to FORMIMPRITALON and FORMIMPRIPAGARE, so the first is "0"
    // although it was ticked for a moment. Boxes never touched are stored as "0", not left empty.
    const struct {
        const char *campo, *valor;
    } marcas[] = {{"FORMINCLREMESAS", "1"}, {"FORMOPCPREPAGO", "0"}, {"FORMIMPRECIBOS", "0"},  {"FORMTPV", "0"},
                  {"FORMIMPRITALON", "0"},  {"FORMIMPRIPAGARE", "1"}, {"OPCIONTRANSFERENCIA", "1"}};
    for (const auto &m : marcas)
        EXPECT_EQ(r->value(m.campo).toString(), m.valor) << m.campo;
    for (const auto &p : plazos)
        EXPECT_EQ(r->value(p.campo).toDouble(), p.valor) << p.campo;
    EXPECT_EQ(r->value("FORMCARTERACONTAB").toString(), "0003");

    escribe(caja(*v, "Text1"), "12");
    EXPECT_TRUE(marca(*v, "Check2")->isChecked());
    EXPECT_EQ(caja(*v, "Text14")->text(), "2");
    EXPECT_EQ(caja(*v, "Text4")->text(), "Remesas");
    // Entering the description reads the method again: an unsaved change goes.
    caja(*v, "Text14")->setFocus();
    caja(*v, "Text14")->setText("4");
    caja(*v, "Text2")->setFocus();
    EXPECT_EQ(caja(*v, "Text14")->text(), "2");

    // A stored flag reads as set only when it is the number 1.
    Anade(data::RsFORMASPAGO, {{"FORMCODIGO", "0020"}, {"FORMTPV", "S"}, {"FORMIMPRITALON", "1"},
                               {"FORMIMPRIPAGARE", "1"}, {"FORMCARTERACONTAB", "0099"}});
    escribe(caja(*v, "Text1"), "20");
    EXPECT_FALSE(marca(*v, "Check6")->isChecked());
    EXPECT_FALSE(marca(*v, "Check1")->isChecked());
    EXPECT_TRUE(marca(*v, "Check2")->isChecked());
    EXPECT_EQ(caja(*v, "Text5")->text(), "0099");
    EXPECT_EQ(caja(*v, "Text4")->text(), "") << "an unknown portfolio kind shows no name";
}

TEST_F(FormasPago, UnaGrabacionRechazadaDicePorQueYConservaLoEscrito)
{
    auto v = abre<FPAGO>();
    escribe(caja(*v, "Text1"), "15");
    caja(*v, "Text2")->setText("Pagaré a 90");
    QLineEdit *plazos = caja(*v, "Text14");
    plazos->setFocus();
    // The letters go in as key presses and the box takes them; the refusal comes only when saving.
    QTest::keyClicks(plazos, "tres");
    dialogos.Responde(ui::vbOK);
    alt(*v, Qt::Key_G);
    EXPECT_FALSE(FPAGO::Tabla().Existe("0015"));
    ASSERT_FALSE(dialogos.Peticiones().isEmpty());
    EXPECT_EQ(dialogos.Ultima().texto, "«tres» no es un número: escriba un número entero de 0 a 999.");
    EXPECT_EQ(caja(*v, "Text2")->text(), "Pagaré a 90");
    EXPECT_EQ(plazos->text(), "tres");
    // The focus returns to the box at fault, so the user can correct it straight away.
    EXPECT_TRUE(plazos->hasFocus());

    // Another workstation stores the same new code meanwhile.
    plazos->selectAll();
    QTest::keyClicks(plazos, "3");
    // The row goes into the table behind the window's back, while the window still holds "0015" as
    // a new code. Saving must then refuse and not overwrite the other row.
    Anade(data::RsFORMASPAGO, {{"FORMCODIGO", "0015"}, {"FORMDESCRI", "De otro puesto"}});
    dialogos.Responde(ui::vbOK);
    alt(*v, Qt::Key_G);
    EXPECT_EQ(campo("0015", "FORMDESCRI"), "De otro puesto");
    EXPECT_TRUE(dialogos.Ultima().texto.startsWith("El código 0015 ya existe"));
    EXPECT_EQ(caja(*v, "Text2")->text(), "Pagaré a 90");
    EXPECT_EQ(caja(*v, "Text14")->text(), "3");

    // No code: Save says so and stores nothing.
    lateral(*v, "NUEVA");
    // The new-method command proposes a code, so it has to be cleared to reach the case of saving
    // without one.
    caja(*v, "Text1")->clear();
    dialogos.Responde(ui::vbOK);
    alt(*v, Qt::Key_G);
    EXPECT_EQ(dialogos.Ultima().texto, "Escriba el código de la forma de pago antes de grabar.");
}

TEST_F(FormasPago, AbiertaDesdeElClienteEmpiezaEnSuCodigoYNoBorraLoQueUsan)
{
    // The code to create is handed over through the shared search state and must be set before the
    // window opens, which starts on it with the focus already in the description.
    session::busqueda().CodigoACrear = "0012";
    auto v = abre<FPAGO>();
    EXPECT_EQ(caja(*v, "Text1")->text(), "0012");
    EXPECT_TRUE(caja(*v, "Text2")->hasFocus());
    caja(*v, "Text2")->setText("Confirming");
    lateral(*v, "LISTADO"); // stores the method shown before printing
    EXPECT_EQ(campo("0012", "FORMDESCRI"), "Confirming");
    ASSERT_EQ(listados.size(), 1);
    const QString c = sesion().CarpetaEmpresa;
    EXPECT_EQ(listados[0].bases, (QStringList{c + "FORMAS DE PAGO.mdb", c + "Imagenes.mdb"}));
    EXPECT_EQ(listados[0].titulo, "Indice de Formas de pago");

    // A customer now uses "0012", so the deletion below is refused after a message that needs one
    // OK. No customer added here uses "0002", which goes after a Yes.
    Anade(data::RsClientesTabla, {{"CliCodigo", "0000000099"}, {"CliFormaPagoCodigo", "0012"}});
    escribe(caja(*v, "Text1"), "12");
    dialogos.Responde(ui::vbOK);
    alt(*v, Qt::Key_B);
    EXPECT_TRUE(FPAGO::Tabla().Existe("0012"));
    escribe(caja(*v, "Text1"), "2");
    dialogos.Responde(ui::vbYes);
    alt(*v, Qt::Key_B);
    EXPECT_FALSE(FPAGO::Tabla().Existe("0002"));
    EXPECT_EQ(dialogos.Ultima().texto, "Está a punto de eliminar la forma de pago seleccionada. ¿Desea continuar?");
    // A double click in the code clears the window.
    escribe(caja(*v, "Text1"), "1");
    QTest::mouseDClick(caja(*v, "Text1"), Qt::LeftButton);
    EXPECT_EQ(caja(*v, "Text2")->text(), "");
}

// Each side names a portfolio of its own kind: the sales' one where
// receipts are collected, the purchases' one where they are paid (the
// suppliers', or a further kind of the payment type). One of the other
// side is refused, saying which is the side's own, and nothing is stored.
TEST_F(FormasPago, CadaLadoGuardaUnaCarteraDeSuTipo)
{
    Anade(data::RsCarteraTabla, {{"CarCodigo", "0006"}, {"CarDescripcion", "Efectos a cobrar"}, {"CarTipo", "0"}});
    Anade(data::RsCarteraTabla, {{"CarCodigo", "0007"}, {"CarDescripcion", "Pagarés emitidos"}, {"CarTipo", "1"}});
    // %1 takes the four-digit code of the portfolio refused, so the whole message is compared and
    // not just its beginning.
    const QString cobros = QStringLiteral("La cartera %1 es de cobros a clientes: los recibos de las compras se pagan "
                                          "desde una cartera de pagos (la de los proveedores es la 0002), nunca se "
                                          "remesan como de un cliente.");
    const QString pagos = QStringLiteral("La cartera %1 es de pagos a proveedores: los recibos de las ventas se cobran "
                                         "desde una cartera de cobros (la de los clientes es la 0001).");
    // The pairs cover both sides. Portfolio 5 is accepted for sales and refused for purchases, and
    // purchases may be left empty. Portfolios 6 and 7, added above with CarTipo "0" and "1", show
    // that the type decides and not a fixed list of codes.
    const struct {
        const char *ventas, *compras;
        QString rechazo; // empty: stored
    } casos[] = {
        {"1", "2", {}},
        {"6", "7", {}},
        {"5", "", {}},
        {"2", "", pagos.arg("0002")},
        {"7", "2", pagos.arg("0007")},
        {"1", "1", cobros.arg("0001")},
        {"1", "5", cobros.arg("0005")},
        {"1", "6", cobros.arg("0006")},
    };
    auto v = abre<FPAGO>();
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.ventas) + " / " + c.compras);
        // Each case needs "0020" to be new. Borra may report failure when there is nothing to
        // delete, as on the first pass, so that is accepted only if the row is indeed absent.
        ASSERT_TRUE(FPAGO::Tabla().Borra("0020") || !FPAGO::Tabla().Existe("0020"));
        escribe(caja(*v, "Text1"), "20");
        caja(*v, "Text2")->setText("Giro");
        escribe(caja(*v, "Text5"), c.ventas);
        caja(*v, "Text6")->setText(c.compras);
        // Messages of earlier cases are dropped, so the list compared below holds only those of
        // this save.
        dialogos.Limpia();
        if (!c.rechazo.isEmpty())
            dialogos.Responde(ui::vbOK);
        alt(*v, Qt::Key_G);
        EXPECT_EQ(dialogos.Mensajes(), c.rechazo.isEmpty() ? QStringList{} : QStringList{c.rechazo});
        EXPECT_EQ(FPAGO::Tabla().Existe("0020"), c.rechazo.isEmpty());
        // The existence test is repeated because campo needs a stored row; without it a failed
        // save would end in a bad dereference instead of a plain test failure.
        if (c.rechazo.isEmpty() && FPAGO::Tabla().Existe("0020")) {
            // Three zeros are enough because the codes in the table have one digit: "7" gives
            // "0007". With no purchases portfolio the expected value is a null QString, which Qt
            // compares as equal to an empty one.
            EXPECT_EQ(campo("0020", "FORMCARTERACOMPRAS"),
                      QString::fromLatin1(c.compras).isEmpty() ? QString() : QStringLiteral("000") + c.compras)
                << "zero-filled as the box fills it";
        } else if (!c.rechazo.isEmpty()) {
            EXPECT_EQ(caja(*v, "Text2")->text(), "Giro") << "what was typed stays";
        }
        // Clears the window, so that text kept after a refusal does not reach the next case.
        lateral(*v, "NUEVA");
    }
}

} // namespace
