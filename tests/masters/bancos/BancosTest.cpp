/*
 * Drives the bank entity window offscreen, through its boxes, shortcuts and side bar, and then
 * checks the tables behind it. A free test first pins how account numbers are built from an entity
 * code; the fixture tests type a code, which opens the tabs and proposes those accounts, then
 * save, read back, delete or start anew. Dialog answers and search actions are queued before the
 * step that opens the dialog. The tests share the session settings and the data recordsets, so the
 * account width and the rows added earlier decide what later steps expect.
 */
#include "masters/marco/PruebaMaestro.h"

#include "data/companias/EntidadesBancarias.h"
#include "data/companias/PlanContable.h"
#include "data/companias/RecibosCartera.h"
#include "data/sesion/CodigosPostales.h"
#include "masters/bancos/Bancos.h"
#include "masters/bancos/CuentasEntidad.h"
#include "masters/marco/TablaMaestra.h"
#include "platform/ui/Toma.h"
#include "platform/ui/VigiaCifras.h"
#include "platform/core/Sesion.h"
#include "platform/ui/Formats.h"
#include "support/TestEnv.h"
#include "support/Espera.h"

#include <QLabel>
#include <QTabWidget>
#include <QToolButton>

using namespace torvex;
using namespace torvex::masters;
using test::Anade;

namespace {

// An account is the base, then the code's number padded with zeros to the account width: 572 and 2
// at ten digits give 5720000002. At six digits 572 and 150 just fit as 572150, while 4312 and 150
// give the seven digits 4312150. A code that is zero or not a number proposes nothing.
TEST(CuentasEntidad, PropuestasPorCodigoYAnchura)
{
    const struct {
        const char *codigo;
        int digitos;
        QStringList cuentas; // Contable, Ahorro, Riesgo Cobro, Riesgo Descuento, Riesgo Pagarés, Gastos
    } casos[] = {
        {"0002", 10, {"5720000002", "5740000002", "4312000002", "4311000002", "5208000002", "6260000002"}},
        {"2", 8, {"57200002", "57400002", "43120002", "43110002", "52080002", "62600002"}},
        // Base and number wider than the accounts are kept whole.
        {"0150", 6, {"572150", "574150", "4312150", "4311150", "5208150", "626150"}},
        {"0000", 10, {"", "", "", "", "", ""}},
        {"A12", 10, {"", "", "", "", "", ""}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.codigo);
        // The proposals are gathered in the order CuentasEntidad() lists them, so the comparison
        // pins that order as well as the numbers.
        QStringList cuentas;
        for (const CuentaEntidad &e : CuentasEntidad())
            cuentas << CuentaPropuesta(QString::fromLatin1(e.base), c.codigo, c.digitos);
        EXPECT_EQ(cuentas, c.cuentas);
    }
    // The portfolio account has no entity number in it: 431 is filled with zeros to the width, and
    // a width under three digits gives an empty text rather than a cut base.
    EXPECT_EQ(CuentaCarteraEfectos(10), "4310000000");
    EXPECT_EQ(CuentaCarteraEfectos(3), "431");
    EXPECT_EQ(CuentaCarteraEfectos(2), "");
}

// Fixture for the entity window: it sets the number format and account width the expected texts
// are written for, and gives short ways to reach boxes, labels, tabs and chart accounts.
class BancosPrueba : public test::PruebaMaestro
{
protected:
    void SetUp() override
    {
        // The base set-up runs first, so that the session values below are the last ones written
        // before a window opens.
        PruebaMaestro::SetUp();
        sesion().DigitosCuenta = 10;
        // Amounts are typed and compared as text such as 1.234,50, so both signs are set here
        // instead of being taken from the machine.
        sesion().DecimalDelSistema = ",";
        sesion().MilesDelSistema = ".";
    }
    static QLineEdit *caja(Bancos &v, const char *n) { return qobject_cast<QLineEdit *>(v.Control(n)); }
    // The cast result is used at once, so n has to name a QLabel; caja above returns null instead
    // when the control is not a line edit.
    static QString etiqueta(Bancos &v, const char *n) { return qobject_cast<QLabel *>(v.Control(n))->text(); }
    // True only when the four tabs are all enabled. A false result therefore shows that at least
    // one is disabled, not that all of them are.
    static bool pestanas(Bancos &v)
    {
        bool todas = true;
        for (int i = 0; i < 4; ++i)
            todas = todas && v.SSTab1()->isTabEnabled(i);
        return todas;
    }
    // Looks the account up in the chart and returns one of its fields. No value means there is no
    // such account, which differs from an account whose field is empty. The lookup moves the
    // shared recordset's current record.
    static std::optional<QString> cuenta(const QString &numero, const char *campo = "titulodelacuenta")
    {
        // Seek searches by the index set on the recordset, so the index is chosen on each call in
        // case other code left another one.
        data::Rscta->setIndex("indcta");
        data::Rscta->Seek("=", {numero});
        if (data::Rscta->noMatch())
            return std::nullopt;
        return data::Rscta->value(campo).toString();
    }
    static void enter(QWidget *w)
    {
        QTest::keyClick(w, Qt::Key_Return);
        // Focus changes can be queued by the key press; running the events here lets a test check
        // the focus right after the call.
        QApplication::processEvents();
    }
};

TEST_F(BancosPrueba, ElCodigoAbreLasPestanasYProponeLasCuentas)
{
    auto v = abre<Bancos>();
    EXPECT_FALSE(pestanas(*v));
    EXPECT_TRUE(caja(*v, "Text1")->hasFocus());
    // With no entity read, the six remittance labels show their default codes. A later test
    // compares them again after a new entity is started.
    EXPECT_EQ(QStringList({etiqueta(*v, "Label30"), etiqueta(*v, "Label32"), etiqueta(*v, "Label34"),
                           etiqueta(*v, "Label41"), etiqueta(*v, "Label43"), etiqueta(*v, "Label45")}),
              QStringList({"000", "01", "80", "000", "03", "80"}));
    // Enter with no code: the name sends the focus back.
    enter(caja(*v, "Text1"));
    // The focus goes on to the name and is sent back, so the events run once more before it is
    // checked.
    QApplication::processEvents();
    EXPECT_TRUE(caja(*v, "Text1")->hasFocus());
    // Letters never reach the code.
    QTest::keyClicks(caja(*v, "Text1"), "a2b");
    EXPECT_EQ(caja(*v, "Text1")->text(), "2");
    enter(caja(*v, "Text1"));
    EXPECT_EQ(caja(*v, "Text1")->text(), "0002");
    EXPECT_TRUE(pestanas(*v));
    EXPECT_TRUE(caja(*v, "Text2")->hasFocus());
    // The two arrays run in parallel: each box is expected to hold the proposal at the same
    // position.
    const char *const cajas[] = {"Text12", "Text13", "Text14", "Text15", "Text16", "Text17"};
    const char *const propuestas[] = {"5720000002", "5740000002", "4312000002", "4311000002", "5208000002", "6260000002"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(caja(*v, cajas[i])->text(), propuestas[i]);
    // A box that holds an account keeps it for the next code.
    caja(*v, "Text13")->setText("5740000099");
    // Text12 is emptied while Text13 holds an account of its own and Text14 still holds the
    // proposal for code 2. Code 5 then fills only the empty box.
    caja(*v, "Text12")->clear();
    escribe(caja(*v, "Text1"), "5");
    EXPECT_EQ(caja(*v, "Text12")->text(), "5720000005");
    EXPECT_EQ(caja(*v, "Text13")->text(), "5740000099");
    // A proposal left from the former code counts as an account held, so it stays 4312000002 and
    // does not become 4312000005.
    EXPECT_EQ(caja(*v, "Text14")->text(), "4312000002");

    // Enter in an amount formats it; a tab click puts the focus in its first box.
    v->SSTab1()->tabBarClicked(1);
    EXPECT_TRUE(caja(*v, "Text12")->hasFocus());
    caja(*v, "Text18")->setFocus();
    QTest::keyClicks(caja(*v, "Text18"), "1234,5");
    enter(caja(*v, "Text18"));
    EXPECT_EQ(caja(*v, "Text18")->text(), "1.234,50");
    // Enter past a tab's last box brings the next tab to front.
    caja(*v, "Text62")->setFocus();
    enter(caja(*v, "Text62"));
    EXPECT_EQ(v->SSTab1()->currentIndex(), 2);
    EXPECT_TRUE(caja(*v, "Text32")->hasFocus());
}

TEST_F(BancosPrueba, GrabarLaEntidadDaDeAltaSusCuentasEnElPlan)
{
    // The postal code has to be in the shared table before it is typed, since the town in Text5 is
    // looked up from it.
    Anade(data::RsPOSTA, {{"CPOSTAL", "26001"}, {"LOCALI", "LOGROÑO"}});
    auto v = abre<Bancos>();
    escribe(caja(*v, "Text1"), "2");
    caja(*v, "Text2")->setText("Banco del Ebro");
    caja(*v, "Text3")->setText("Gran Vía, 1");
    escribe(caja(*v, "Text4"), "26001");
    EXPECT_EQ(caja(*v, "Text5")->text(), "LOGROÑO");
    caja(*v, "Text7")->setText("941000000");
    caja(*v, "Text9")->setText("A26000000");
    caja(*v, "Text15")->clear(); // no discount risk account for this bank
    v->grab().save(test::artifactDir() + "/Bancos.png");
    alt(*v, Qt::Key_G);
    // An empty code box after Alt+G shows that the window finished saving and cleared itself; the
    // table is read next to prove what was stored.
    EXPECT_EQ(caja(*v, "Text1")->text(), "");

    const auto r = Bancos::Tabla().Lee("0002");
    ASSERT_TRUE(r);
    // Contable is stored as a number, and a ten-digit account fits a double exactly. The emptied
    // discount account is stored as an empty text.
    EXPECT_EQ(r->value("ENTCTACONTABLE").toDouble(), 5720000002.0);
    EXPECT_EQ(r->value("ENTCTARIESGODTO").toString(), "");
    // One account per box that was filled; 4311000002 is missing from the list because its box was
    // cleared before saving.
    for (const char *c : {"5720000002", "5740000002", "4312000002", "5208000002", "6260000002"})
        EXPECT_EQ(cuenta(c), "Banco del Ebro") << c;
    EXPECT_FALSE(cuenta("4311000002"));
    // The common portfolio account is created with the first entity saved. It has a fixed title,
    // but takes the address of that entity.
    EXPECT_EQ(cuenta("4310000000"), "Efectos comerciales en cartera");
    EXPECT_EQ(cuenta("4310000000", "domicilio"), "Gran Vía, 1") << "the entity that first needed it";
    EXPECT_EQ(cuenta("5720000002", "localidad"), "LOGROÑO");

    // A second entity naming an account that exists leaves it as it is.
    escribe(caja(*v, "Text1"), "3");
    caja(*v, "Text2")->setText("Caja Rural");
    // Replaces the proposal for code 3 with the first entity's account, so one save meets both an
    // existing account, left alone, and a missing one, created.
    caja(*v, "Text12")->setText("5720000002");
    lateral(*v, "GRABAR");
    EXPECT_EQ(cuenta("5720000002"), "Banco del Ebro");
    EXPECT_EQ(cuenta("5740000003"), "Caja Rural");
    EXPECT_TRUE(dialogos.Peticiones().isEmpty()) << dialogos.Mensajes().join('\n').toStdString();
}

// Saves a value in each box, reads another entity to wipe the window, then reads the first again,
// so what is compared at the end can only come from the table.
TEST_F(BancosPrueba, CadaCajaVuelveComoSeGrabo)
{
    auto v = abre<Bancos>();
    escribe(caja(*v, "Text1"), "7");
    // Every box a value of its own, as wide as the box takes.
    QHash<QString, QString> puesto;
    int n = 0;
    for (QLineEdit *c : v->findChildren<QLineEdit *>()) {
        // Text1 is the key and already holds 7. Line edits not named Text are left out as they are
        // not data boxes of the window.
        if (c->objectName() == "Text1" || !c->objectName().startsWith("Text"))
            continue;
        ++n;
        // An amount or a rate comes back as its box shows a figure of its kind.
        const std::optional<ui::TipoCifra> tipo = ui::TipoDeCaja(c);
        // Right alignment marks a box as a figure. Such a box must have a figure type, because
        // tipo is dereferenced below for it without a check.
        const bool cifra = c->alignment() & Qt::AlignRight;
        const bool porcentaje = tipo && tipo->clase == ui::TipoCifra::Clase::Porcentaje;
        // With n at 5 a percentage gets 5.25 and an amount 1005.25; n ends at 69, so percentages
        // stay under 100, and a quarter survives two decimals. Text is cut to the box's width, so
        // in a two-character box n = 12 leaves just v1 and values can repeat.
        const QString valor =
            cifra ? ui::TextoDeCifra((porcentaje ? 0 : 1000) + n + 0.25, *tipo)
                  : QString("v%1xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx").arg(n).left(c->maxLength());
        c->setText(valor);
        puesto.insert(c->objectName(), valor);
    }
    EXPECT_EQ(n, 69) << "every box but the code";
    // Contable is stored as a number, so the generated value gives way to a real ten-digit
    // account.
    caja(*v, "Text12")->setText("5720000007");
    puesto["Text12"] = "5720000007";
    // Two amounts whose stored numbers are written below.
    caja(*v, "Text53")->setText("12,25");
    puesto["Text53"] = "12,25";
    caja(*v, "Text20")->setText("3,75");
    puesto["Text20"] = "3,75";
    alt(*v, Qt::Key_G);
    ASSERT_TRUE(dialogos.Peticiones().isEmpty()) << dialogos.Mensajes().join('\n').toStdString();
    // Reading another entity first empties what it lacks.
    escribe(caja(*v, "Text1"), "9999");
    // Entity 9999 is the cash entity, named CAJA. The empty Text60 shows that nothing of entity 7
    // is left on screen before it is read again.
    EXPECT_EQ(caja(*v, "Text2")->text(), "CAJA");
    EXPECT_EQ(caja(*v, "Text60")->text(), "");
    escribe(caja(*v, "Text1"), "7");
    for (auto it = puesto.cbegin(); it != puesto.cend(); ++it)
        EXPECT_EQ(caja(*v, it.key().toLatin1().constData())->text(), it.value()) << it.key().toStdString();
    // The field map's ends, as the remittance file and documents read them.
    const auto r = Bancos::Tabla().Lee("0007");
    EXPECT_EQ(r->value("ENTCUENTA").toString(), puesto["Text60"]);
    EXPECT_EQ(r->value("ENTCOMISOTROSPTAS5").toDouble(), 12.25);
    // No box was typed for this one: it is the default code shown in Label45, which is stored with
    // the entity too.
    EXPECT_EQ(r->value("ENTORDENACODIGDATO").toString(), "80");
    EXPECT_EQ(r->value("ENTINTPOR3").toDouble(), 3.75);
}

TEST_F(BancosPrueba, NadaSeGrabaAMediasNiSinCodigo)
{
    auto v = abre<Bancos>();
    // No code: told, nothing stored, no account made.
    caja(*v, "Text12")->setText("5729999999");
    // The answer is queued before the key press, because the message is raised while the save
    // runs.
    dialogos.Responde(ui::vbOK);
    alt(*v, Qt::Key_G);
    EXPECT_EQ(dialogos.Ultima().texto,
              "Escriba el código de la entidad antes de grabar: una entidad sin código no se graba.");
    // Neither the typed account nor the common portfolio one exists, so the missing code is
    // noticed before the chart is touched.
    EXPECT_FALSE(cuenta("5729999999"));
    EXPECT_FALSE(cuenta("4310000000"));
    EXPECT_FALSE(Bancos::Tabla().Existe(""));

    // An account wider than its field is refused naming the field, never cut.
    {
        // Twelve digits make the proposal for code 4 574000000004, two more than the Ahorro field
        // takes.
        sesion().DigitosCuenta = 12;
        auto ancha = abre<Bancos>();
        escribe(caja(*ancha, "Text1"), "4");
        EXPECT_EQ(caja(*ancha, "Text13")->text(), "574000000004");
        dialogos.Responde(ui::vbOK);
        alt(*ancha, Qt::Key_G);
        EXPECT_EQ(dialogos.Ultima().texto,
                  "El campo «Ahorro» admite como máximo 10 caracteres. Acorte el texto antes de grabar.");
        EXPECT_FALSE(Bancos::Tabla().Existe("0004"));
        EXPECT_EQ(caja(*ancha, "Text13")->text(), "574000000004");
        // The first window is used again below and its accounts are ten digits wide.
        sesion().DigitosCuenta = 10;
    }

    // The chart refuses an account: the entity is not stored either.
    QApplication::setActiveWindow(v.get());
    // The second window took the activation, and it comes back with some delay; keys and focus
    // need the window active.
    ASSERT_TRUE(torvex::test::EsperaActiva(v.get()));
    escribe(caja(*v, "Text1"), "6");
    caja(*v, "Text2")->setText("Banco Sin Plan");
    // With the chart's recordset closed the account cannot be added. Text12 still holds 5729999999
    // from the first step, since code 6 does not replace it, and so that account is named in the
    // message.
    data::Rscta->Close();
    dialogos.Responde(ui::vbOK);
    alt(*v, Qt::Key_G);
    EXPECT_EQ(dialogos.Ultima().texto,
              "No se ha podido dar de alta la cuenta 5729999999 en el plan contable: la entidad no se ha grabado.");
    EXPECT_FALSE(Bancos::Tabla().Existe("0006"));
    EXPECT_EQ(caja(*v, "Text2")->text(), "Banco Sin Plan");
}

// The proposed code is the number of entities plus one, moved on while it is in use. Rows stay
// from case to case: three entities give 0004, then a fourth, 0005, makes five the first try,
// which is taken, and 0006 results.
TEST_F(BancosPrueba, NuevoCuentaLasEntidadesYBorrarPregunta)
{
    auto v = abre<Bancos>();
    const struct {
        QStringList anadidas;
        const char *propuesto;
    } casos[] = {
        {{}, "0002"},               // only the cash entity
        {{"0002", "0003"}, "0004"},
        {{"0005"}, "0006"},         // four entities, and 0005 is taken
    };
    for (const auto &c : casos) {
        for (const QString &codigo : c.anadidas)
            Anade(data::RsENTIDAD, {{"ENTCODIGO", codigo}, {"ENTDESCRI", "E" + codigo}});
        lateral(*v, "NUEVA");
        EXPECT_EQ(caja(*v, "Text1")->text(), c.propuesto);
        EXPECT_TRUE(pestanas(*v));
    }
    // A remittance that names entity 0003 is enough to block its deletion; the single OK answers
    // the notice, as no confirmation is asked.
    Anade(data::RsREMESAS, {{"REMESANUMERO", 1}, {"REMESABANCO", "0003"}});
    escribe(caja(*v, "Text1"), "3");
    dialogos.Responde(ui::vbOK);
    alt(*v, Qt::Key_B);
    EXPECT_TRUE(Bancos::Tabla().Existe("0003"));
    EXPECT_EQ(dialogos.Ultima().texto, "Hay recibos o remesas de esta entidad: no se puede eliminar mientras los tenga.");
    escribe(caja(*v, "Text1"), "2");
    caja(*v, "Text55")->setText("B26000000");
    // The answers are used in order: No for Alt+B, which keeps the entity, then Yes for the side
    // bar button, which deletes it.
    dialogos.Responde(ui::vbNo).Responde(ui::vbYes);
    alt(*v, Qt::Key_B);
    EXPECT_TRUE(Bancos::Tabla().Existe("0002"));
    lateral(*v, "BORRAR");
    EXPECT_FALSE(Bancos::Tabla().Existe("0002"));
    EXPECT_EQ(dialogos.Ultima().texto,
              "Está a punto de eliminar la entidad bancaria seleccionada. ¿Desea continuar?");
    // Cleared, the remittance data too: a new entity starts with none.
    EXPECT_EQ(caja(*v, "Text1")->text(), "");
    EXPECT_EQ(caja(*v, "Text55")->text(), "");
    EXPECT_FALSE(pestanas(*v));

    lateral(*v, "LISTADO");
    ASSERT_EQ(listados.size(), 1);
    const QString carpeta = sesion().CarpetaEmpresa;
    EXPECT_EQ(listados[0].bases, (QStringList{carpeta + "entidades bancarias.mdb", carpeta + "Imagenes.mdb"}));
    EXPECT_EQ(listados[0].titulo, "Indice de Entidades Bancarias");
}

TEST_F(BancosPrueba, UnaEntidadNuevaNoHeredaLosDatosDeRemesaDeLaAnterior)
{
    // The entity read keeps codes of its own in the labels, which only a
    // read sets; New shows them as a window just opened does.
    Anade(data::RsENTIDAD, {{"ENTCODIGO", "0003"},
                            {"ENTDESCRI", "Caja Rural"},
                            {"ENTPRESENNIF", "B26000000"},
                            {"ENTPRESENSUFIJO", "001"},
                            {"ENTPRESENCODREGIS", "02"},
                            {"ENTPRESENCODIGDATO", "81"},
                            {"ENTORDENANOMBRE", "Ordenante SL"},
                            {"ENTORDENASUFIJO", "002"},
                            {"ENTORDENACODREGIS", "04"},
                            {"ENTORDENACODIGDATO", "82"}});
    const auto etiquetas = [](Bancos &v) {
        return QStringList({etiqueta(v, "Label30"), etiqueta(v, "Label32"), etiqueta(v, "Label34"),
                            etiqueta(v, "Label41"), etiqueta(v, "Label43"), etiqueta(v, "Label45")});
    };
    // Both ways to start a new entity are tried, each in a window of its own that has first read
    // entity 0003.
    for (const bool lateralmente : {true, false}) {
        SCOPED_TRACE(lateralmente ? "NUEVA" : "Alt+N");
        auto v = abre<Bancos>();
        escribe(caja(*v, "Text1"), "3");
        EXPECT_EQ(etiquetas(*v), QStringList({"001", "02", "81", "002", "04", "82"}));
        EXPECT_EQ(caja(*v, "Text55")->text(), "B26000000");
        if (lateralmente)
            lateral(*v, "NUEVA");
        else
            alt(*v, Qt::Key_N);
        EXPECT_EQ(caja(*v, "Text1")->text(), "0004"); // two entities plus one, past 0003 in use
        EXPECT_EQ(etiquetas(*v), QStringList({"000", "01", "80", "000", "03", "80"}));
        EXPECT_EQ(caja(*v, "Text55")->text(), "");
        EXPECT_EQ(caja(*v, "Text68")->text(), "");
    }
    EXPECT_TRUE(dialogos.Errores().isEmpty()) << dialogos.Errores().join('\n').toStdString();
}

TEST_F(BancosPrueba, ElCodigoPostalSeBuscaYUnoNuevoSeAprende)
{
    Anade(data::RsPOSTA, {{"CPOSTAL", "26001"}, {"LOCALI", "LOGROÑO"}});
    auto v = abre<Bancos>();
    escribe(caja(*v, "Text1"), "2");
    // The action for the search dialog is set before the click, since the click opens the dialog
    // and the choice is made while it is shown.
    enLaBusqueda([](session::LISEM &d) { eligeFila(d, "LOGROÑO"); });
    v->findChild<QToolButton *>("Picture5")->click();
    ASSERT_TRUE(torvex::test::EsperaActiva(v.get()));
    EXPECT_EQ(caja(*v, "Text4")->text(), "26001");
    EXPECT_EQ(caja(*v, "Text5")->text(), "LOGROÑO");
    // Closed without a choice, also after an earlier one: nothing changes.
    caja(*v, "Text4")->setText("26002");
    enLaBusqueda([](session::LISEM &d) { d.close(); });
    v->findChild<QToolButton *>("Picture5")->click();
    ASSERT_TRUE(torvex::test::EsperaActiva(v.get()));
    // The typed code stays: closing neither empties the box nor brings back 26001, chosen in the
    // earlier search.
    EXPECT_EQ(caja(*v, "Text4")->text(), "26002");
    // A new postal code with its town is taught to the shared table.
    escribe(caja(*v, "Text5"), "Lardero");
    ASSERT_TRUE(data::BuscaCodigoPostal("26002"));
    EXPECT_EQ(data::BuscaCodigoPostal("26002")->localidad, "Lardero");
    // Typing a known code replaces Lardero with that code's own town, so the town taught for 26002
    // did not spill over to 26001.
    escribe(caja(*v, "Text4"), "26001");
    EXPECT_EQ(caja(*v, "Text5")->text(), "LOGROÑO");
}

} // namespace
