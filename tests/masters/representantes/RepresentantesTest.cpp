// The representatives' window, driven as its users drive it: the record,
// the commission rules, the target brackets and the terminal rights.
#include "masters/marco/PruebaMaestro.h"

#include "data/maestros/Clientes.h"
#include "data/maestros/Familias.h"
#include "data/maestros/Representantes.h"
#include "data/sesion/CodigosPostales.h"
#include "masters/marco/TablaMaestra.h"
#include "masters/representantes/ComiRepresent.h"
#include "masters/representantes/FichaRepresentante.h"
#include "masters/representantes/Representantes.h"
#include "platform/core/Claves.h"
#include "platform/core/Sesion.h"
#include "platform/ui/grid/FlexGrid.h"
#include "session/mando/CatalogoVentanas.h"
#include "support/TestEnv.h"

#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QTabWidget>

using namespace torvex;
using namespace torvex::masters;
using test::Anade;

namespace {

// Fixture for the window's tests. Rows are put straight into the shared recordsets under data::,
// the window is worked through its widgets, and the result is read back both from the screen and
// from the tables. Because the tables already hold seeded rows, such as representative 0001, tests
// either compare with a count taken beforehand or delete the rows first.
class RepresentantesPrueba : public test::PruebaMaestro
{
protected:
    void SetUp() override
    {
        PruebaMaestro::SetUp();
        // Account numbers are built to this length, so the expected values below depend on it: a
        // three-digit root such as 623 is filled with zeros to ten digits, giving 6230000000.
        sesion().DigitosCuenta = 10;
    }
    // Finds a box by its object name. An unknown name gives a null pointer, which the callers use
    // unchecked, so a renamed widget crashes the test instead of failing an expectation.
    static QLineEdit *caja(Representantes &v, const char *nombre) { return v.findChild<QLineEdit *>(nombre); }
    // Clicks into the code box (which empties the window), types a code and
    // moves on as Enter does: the name box reads it.
    static void lee(Representantes &v, const char *codigo)
    {
        QTest::mouseClick(caja(v, "Text1"), Qt::LeftButton);
        QTest::keyClicks(caja(v, "Text1"), codigo);
        QTest::keyClick(caja(v, "Text1"), Qt::Key_Return);
        // Lets queued events run, so that whatever the focus change set off is finished before the
        // caller looks at the boxes.
        QApplication::processEvents();
    }
    // Fills the first three cells of a grid line directly, without opening an editor. Row 0 is the
    // heading, so the first data line is 1.
    static void linea(ui::FlexGrid *g, int fila, const char *a, const char *b, const char *c)
    {
        g->setTextMatrix(fila, 0, a);
        g->setTextMatrix(fila, 1, b);
        g->setTextMatrix(fila, 2, c);
    }
    // Joins the first three cells with bars so that one comparison covers the line; an empty line
    // reads "||".
    static QString fila(ui::FlexGrid *g, int f)
    {
        return g->TextMatrix(f, 0) + "|" + g->TextMatrix(f, 1) + "|" + g->TextMatrix(f, 2);
    }
    // Counts through a fresh snapshot, so the shared recordsets keep their current row and index.
    // The table name goes straight into the SQL text and must be a plain literal.
    static qint64 cuenta(const char *tabla)
    {
        return data::BaseRepresentantes->OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabla),
                                                       dao::RecordsetType::Snapshot)
            ->value(0)
            .toLongLong();
    }
    // Reads the stored password field. The index has to be chosen before Seek, and the code must
    // be spelled exactly as stored, "0002" and not "2", since the result of the search is not
    // checked here.
    static QString clave(const char *codigo)
    {
        data::RsREPTABLA->setIndex("REPINDICE");
        data::RsREPTABLA->Seek("=", {codigo});
        return data::RsREPTABLA->value("REPPASSWORD").toString();
    }
};

// Full round trip: fill every tab, save, read the record through FichaRepresentante, then read it
// again in the window and save it unchanged. The second save matters because the window then holds
// reloaded values, not typed ones.
TEST_F(RepresentantesPrueba, SeGuardaConSusReglasTramosYPermisosYSeLeeIgual)
{
    auto v = abre<Representantes>();
    lateral(*v, "NUEVA");
    // The seeded 0001 is the highest code, so the next one is 0002.
    EXPECT_EQ(caja(*v, "Text1")->text(), "0002");
    EXPECT_TRUE(caja(*v, "Text2")->hasFocus());
    EXPECT_EQ(caja(*v, "Text14")->text(), "6230000000");
    EXPECT_TRUE(v->SSTab1()->isEnabled());
    caja(*v, "Text2")->insert("Ana Pérez");
    v->Combo1()->setCurrentIndex(2);
    // Qt does not emit activated when the index is changed from code, so the signal is sent by
    // hand as a user's choice would send it. The account then changes its root from 623 to 640.
    emit v->Combo1()->activated(2);
    EXPECT_EQ(caja(*v, "Text14")->text(), "6400000000");
    caja(*v, "Text13")->setText("15");
    caja(*v, "Text15")->setText("clave1");
    caja(*v, "Text12")->setText("1,5");
    linea(v->vsFlexGrid1(), 1, "A1", "Tornillo", "7,5");
    linea(v->vsFlexGrid2(), 1, "F1", "Ferretería", "3");
    linea(v->vsFlexGrid2(), 2, "", "Sin familia", "9"); // no key: not stored
    linea(v->vsFlexGrid3(), 1, "0001", "Mayoristas", "2");
    linea(v->vsFlexGrid4(), 1, "0", "1000", "2");
    linea(v->vsFlexGrid4(), 2, "1001", "5000", "3");
    linea(v->vsFlexGrid4(), 3, "5001", "", "4"); // no upper bound: not stored
    linea(v->vsFlexGrid4(), 5, "9001", "20000", "5");
    // Rows 1 and 3 are marked and row 2 is left alone; on reading back they are the description,
    // discount and price rights respectively.
    v->GridPermisos()->setCellChecked({1, 1}, ui::FlexGrid::Checked);
    v->GridPermisos()->setCellChecked({3, 1}, ui::FlexGrid::Checked);
    alt(*v, Qt::Key_G);
    EXPECT_EQ(caja(*v, "Text1")->text(), "");
    EXPECT_FALSE(v->SSTab1()->isEnabled());

    // The record was stored as 0002; asking for "2" shows that Lee accepts the short form too.
    const auto r = FichaRepresentante::Lee("2");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->nombre, "Ana Pérez");
    EXPECT_EQ(r->tipo, "2");
    EXPECT_DOUBLE_EQ(r->cuenta.toDouble(), 6400000000.0);
    EXPECT_DOUBLE_EQ(r->porcentajeFijo.toDouble(), 1.5);
    ASSERT_EQ(r->articulos.size(), 1);
    EXPECT_DOUBLE_EQ(r->articulos[0].porcentaje, 7.5);
    EXPECT_EQ(r->familias.size(), 1);
    ASSERT_EQ(r->tramos.size(), 3);
    // The third stored bracket keeps number 5, the grid line it was typed on, instead of being
    // renumbered to 3.
    EXPECT_EQ(r->tramos[2].numero, 5);
    ASSERT_TRUE(r->permisos);
    EXPECT_TRUE(r->permisos->descripcion);
    EXPECT_FALSE(r->permisos->precio);
    EXPECT_TRUE(r->permisos->descuento);
    EXPECT_DOUBLE_EQ(r->permisos->maxDescuento, 0); // an empty box is stored as 0
    // The password is kept only in its one-way form.
    const QString guardada = clave("0002");
    EXPECT_TRUE(EsClaveCifrada(guardada));
    EXPECT_TRUE(FichaRepresentante::ClaveValida("2", "clave1"));
    EXPECT_FALSE(FichaRepresentante::ClaveValida("2", "otra"));

    lee(*v, "2");
    EXPECT_EQ(caja(*v, "Text2")->text(), "Ana Pérez");
    EXPECT_EQ(v->Combo1()->currentText(), "Cajero");
    EXPECT_EQ(caja(*v, "Text13")->text(), "15,00"); // shown as a percentage
    // The password box comes back empty, as the stored form cannot be turned back into what was
    // typed.
    EXPECT_EQ(caja(*v, "Text15")->text(), "");
    EXPECT_EQ(caja(*v, "Text12")->text(), "1,50");
    // The cell holds the plain value 7,5 while its display text has two decimals, so the two are
    // checked separately.
    EXPECT_EQ(fila(v->vsFlexGrid1(), 1), "A1|Tornillo|7,5");
    EXPECT_EQ(v->vsFlexGrid1()->TextDisplay(1, 2), "7,50");
    EXPECT_EQ(v->vsFlexGrid1()->Rows(), 3); // its line and an empty one
    EXPECT_EQ(fila(v->vsFlexGrid2(), 2), "||");
    EXPECT_EQ(fila(v->vsFlexGrid3(), 1), "0001|Mayoristas|2");
    EXPECT_EQ(v->vsFlexGrid4()->Rows(), 13); // three brackets and ten more lines
    EXPECT_EQ(fila(v->vsFlexGrid4(), 2), "1001|5000|3");
    EXPECT_EQ(fila(v->vsFlexGrid4(), 3), "||");
    EXPECT_EQ(fila(v->vsFlexGrid4(), 5), "9001|20000|5");
    EXPECT_EQ(v->GridPermisos()->CellChecked(1, 1), ui::FlexGrid::Checked);
    EXPECT_EQ(v->GridPermisos()->CellChecked(2, 1), ui::FlexGrid::Unchecked);
    EXPECT_EQ(v->TextDescuento()->text(), "0,00");
    v->SSTab1()->setCurrentIndex(3);
    v->grab().save(test::artifactDir() + "/Representantes.png");

    // Saved again unchanged: the same brackets, the same password.
    alt(*v, Qt::Key_G);
    const auto otra = FichaRepresentante::Lee("2");
    ASSERT_EQ(otra->tramos.size(), 3);
    EXPECT_EQ(otra->tramos[2].numero, 5);
    EXPECT_DOUBLE_EQ(otra->articulos[0].porcentaje, 7.5);
    // The password box was empty during this second save, so an empty box must leave the stored
    // password as it was instead of replacing it with a blank one.
    EXPECT_EQ(clave("0002"), guardada);
    EXPECT_TRUE(dialogos.Errores().isEmpty());
}

// Covers the refusals and the cascade: saving without a code writes nothing, a representative
// named by a customer cannot be deleted, and deleting another one asks first and then removes its
// dependent rows.
TEST_F(RepresentantesPrueba, UnCodigoVacioNoSeGrabaNuncaYBorrarPreguntaYSeLlevaSusReglas)
{
    auto v = abre<Representantes>();
    const qint64 antes = cuenta("REPTABLA");
    const qint64 permisos = cuenta("PermisosRep"); // the company's own seller has its rights
    caja(*v, "Text15")->setText("secreta");
    // The answer is queued before the key press, because the message appears while the key is
    // being handled.
    dialogos.Responde(ui::vbOK);
    alt(*v, Qt::Key_G);
    EXPECT_EQ(dialogos.Ultima().texto, "Para grabar un Representante indique antes su código.");
    EXPECT_EQ(cuenta("REPTABLA"), antes);
    EXPECT_EQ(cuenta("PermisosRep"), permisos);
    EXPECT_EQ(caja(*v, "Text15")->text(), "secreta"); // the window keeps what was typed

    // A representative with rules and rights; another that a customer names.
    Anade(data::RsREPTABLA, {{"REPCODIGO", "0005"}, {"REPDESCRI", "Con reglas"}});
    Anade(data::RsREPTABLA, {{"REPCODIGO", "0006"}, {"REPDESCRI", "Con clientes"}});
    Anade(data::RsClientesTabla, {{"CliCodigo", "C1"}, {"CliNombre", "Ana"}, {"RepresentanteCodigo", "0006"}});
    // One row for 0005 in each dependent table, so that the counts after the deletion show whether
    // any table was left out.
    for (const auto &[rs, campos] :
         {std::pair{&data::RsREPRENARTICLI, test::CamposFila{{"REPRENARTICODIGO", "0005"}, {"REPRENARTIARTI", "A1"}}},
          {&data::RsREPRENFAMICLI, {{"REPRENFAMICODIGO", "0005"}, {"REPRENFAMILINEA", "F1"}}},
          {&data::RsTCARTICLI, {{"TCARTICODIGO", "0005"}, {"TCARTIARTI", "0001"}}},
          {&data::RsOBJETIVO, {{"CODOBJETIVO", "0005"}, {"TRAMOOBJETIVO", 1}, {"HASTAEL", 100}}},
          {&data::RsPermisosRep, {{"USUARIO", "0005"}}}})
        Anade(*rs, campos);
    // Answers are used up in the order the dialogs appear: OK to the refusal for 0006, No to the
    // first question about 0005, Yes to the second. Adding or moving a dialog shifts the answers
    // that follow.
    dialogos.Responde(ui::vbOK).Responde(ui::vbNo).Responde(ui::vbYes);
    lee(*v, "0006");
    alt(*v, Qt::Key_B);
    EXPECT_EQ(dialogos.Ultima().texto,
              "Hay clientes, facturas o comisiones de este representante: no se puede eliminar mientras los tenga.");
    EXPECT_TRUE(FichaRepresentante::Tabla().Existe("0006"));
    lee(*v, "0005");
    lateral(*v, "BORRAR"); // no
    EXPECT_EQ(dialogos.Ultima().icono, ui::vbCritical);
    EXPECT_EQ(dialogos.Ultima().titulo, "TorVex.- Mantenimiento de Representantes");
    EXPECT_TRUE(FichaRepresentante::Tabla().Existe("0005"));
    EXPECT_EQ(caja(*v, "Text2")->text(), "Con reglas");
    lateral(*v, "BORRAR"); // yes
    EXPECT_FALSE(FichaRepresentante::Tabla().Existe("0005"));
    EXPECT_EQ(caja(*v, "Text1")->text(), "");
    for (const char *t : {"REPRENARTICLI", "REPRENFAMICLI", "TCARTICLI", "OBJETIVO"})
        EXPECT_EQ(cuenta(t), 0) << t;
    // Compared with the count taken at the start, not with zero, since the seeded rights must
    // survive.
    EXPECT_EQ(cuenta("PermisosRep"), permisos) << "the rights of 0005 went with it";
    EXPECT_TRUE(dialogos.Errores().isEmpty());
}

// The line menus delete a stored rule at once. The test also covers a line that was never stored,
// the family lookup from the grid button, and how the article grid grows.
TEST_F(RepresentantesPrueba, EliminarUnaLineaBorraSuReglaYDejaLaLineaVacia)
{
    Anade(data::RsREPTABLA, {{"REPCODIGO", "0005"}, {"REPDESCRI", "Con reglas"}});
    // Gives brackets 100-199, 200-299, 300-399 and 400-499 with rates 1 to 4, so a shifted line
    // would show in every column.
    for (int n : {1, 2, 3, 4})
        Anade(data::RsOBJETIVO, {{"CODOBJETIVO", "0005"}, {"TRAMOOBJETIVO", n}, {"DESDE", n * 100},
                                 {"HASTAEL", n * 100 + 99}, {"COMOBJETIVO", n}});
    Anade(data::RsREPRENFAMICLI, {{"REPRENFAMICODIGO", "0005"}, {"REPRENFAMILINEA", "F1"}, {"REPRENFAMIDESCUEN", 2}});
    auto v = abre<Representantes>();
    lee(*v, "0005");
    auto *tramos = v->vsFlexGrid4();
    // The menu action works on the grid's current row, so the selection has to come before the
    // trigger.
    tramos->Select(3, 0);
    v->CUATROMENU()->findChild<QAction *>("Eliminar4")->trigger();
    EXPECT_EQ(fila(tramos, 3), "||");
    EXPECT_EQ(fila(tramos, 4), "400|499|4"); // the others keep their numbers
    const auto r = FichaRepresentante::Lee("0005");
    ASSERT_EQ(r->tramos.size(), 3);
    // Brackets 1, 2 and 4 remain. Deleting 3 leaves a gap, so the last one is still number 4.
    EXPECT_EQ(r->tramos[2].numero, 4);

    auto *familias = v->vsFlexGrid2();
    linea(familias, 2, "F9", "Nunca grabada", "1");
    familias->Select(2, 1);
    v->menuin()->findChild<QAction *>("Eliminar")->trigger();
    EXPECT_EQ(fila(familias, 2), "F9|Nunca grabada|1"); // not stored: it stays
    familias->Select(1, 2);
    v->menuin()->findChild<QAction *>("Cancelar")->trigger();
    EXPECT_EQ(fila(familias, 1), "F1||2");
    v->menuin()->findChild<QAction *>("Eliminar")->trigger();
    EXPECT_EQ(fila(familias, 1), "||");
    EXPECT_TRUE(FichaRepresentante::Lee("0005")->familias.isEmpty()); // at once, without saving

    // The line's button looks the family up; closing the lookup changes nothing.
    Anade(data::RsFAMI, {{"FAMICODIGO", "F7"}, {"FAMIDESCRIPCION", "Jardín"}});
    // What to do inside the lookup is arranged first, since the click on the next line opens it.
    enLaBusqueda([](session::LISEM &d) { d.close(); });
    emit familias->CellButtonClick(3, 0);
    EXPECT_EQ(fila(familias, 3), "||");
    enLaBusqueda([](session::LISEM &d) {
        EXPECT_EQ(session::busqueda().TipoBusqueda, 10);
        eligeFila(d, QStringLiteral("Jardín"));
    });
    emit familias->CellButtonClick(3, 0);
    EXPECT_EQ(fila(familias, 3), "F7|Jardín|");
    EXPECT_EQ(familias->Col(), 1);

    // The article grid grows a line when the rate of its last line is done.
    auto *articulos = v->vsFlexGrid1();
    ASSERT_EQ(articulos->Rows(), 2);
    // Finishing column 1 adds nothing; finishing the rate in column 2 of the last line adds row 2
    // and puts the cursor in its first cell, ready for the next article.
    emit articulos->AfterEdit(1, 1);
    EXPECT_EQ(articulos->Rows(), 2);
    emit articulos->AfterEdit(1, 2);
    EXPECT_EQ(articulos->Rows(), 3);
    EXPECT_EQ(articulos->Row(), 2);
    EXPECT_EQ(articulos->Col(), 0);
}

// The kind and the account's first three digits are kept in step. With no kind stored, the root
// tells it: 640 reads as Empleado and 623 as Comisionista. With a kind stored, the root is
// corrected: 4300000001 with kind 1 becomes 6400000001, keeping the last seven digits. An account
// of 0 is left as 0.
TEST_F(RepresentantesPrueba, ElTipoPoneLaRaizDeLaCuentaYLaComisionFijaCierraLasReglas)
{
    const struct {
        const char *codigo;
        const char *tipo; // nullptr: no kind stored
        double cuenta;
        const char *leido;
        const char *cuentaLeida;
    } casos[] = {
        {"0011", nullptr, 6400000007, "Empleado", "6400000007"},
        {"0012", nullptr, 6230000007, "Comisionista", "6230000007"},
        {"0013", "1", 4300000001, "Empleado", "6400000001"}, // the kind's root wins
        {"0014", "2", 0, "Cajero", "0"},
    };
    for (const auto &c : casos) {
        test::CamposFila campos{{"REPCODIGO", c.codigo}, {"REPDESCRI", "Rep"}, {"REPCUENTAPGC", c.cuenta}};
        if (c.tipo)
            campos.push_back({"REPTIPOREPRES", c.tipo});
        Anade(data::RsREPTABLA, campos);
    }
    auto v = abre<Representantes>();
    for (const auto &c : casos) {
        SCOPED_TRACE(c.codigo);
        lee(*v, c.codigo);
        EXPECT_EQ(v->Combo1()->currentText(), c.leido);
        EXPECT_EQ(caja(*v, "Text14")->text(), c.cuentaLeida);
    }
    lee(*v, "0011");
    v->Combo1()->setCurrentIndex(0);
    emit v->Combo1()->activated(0);
    // Choosing the first kind swaps 640 for 623 and leaves the ending 0000007 untouched.
    EXPECT_EQ(caja(*v, "Text14")->text(), "6230000007");
    caja(*v, "Text14")->setText("64");
    emit v->Combo1()->activated(0);
    EXPECT_EQ(caja(*v, "Text14")->text(), "64"); // too short to carry a root

    // A new code typed over a representative: only the account is proposed.
    caja(*v, "Text1")->setText("0099");
    caja(*v, "Text14")->clear();
    // The name box already has the focus, so it must be left before it can be entered again;
    // entering it is what makes the window look at the new code.
    caja(*v, "Text3")->setFocus();
    caja(*v, "Text2")->setFocus();
    EXPECT_EQ(caja(*v, "Text2")->text(), "Rep");
    EXPECT_EQ(caja(*v, "Text14")->text(), "6230000000");

    // A fixed commission disables tabs 0 to 3, while tab 4 stays usable; clearing the mark opens
    // them again.
    v->Check1()->setChecked(true);
    for (int t = 0; t < 4; ++t)
        EXPECT_FALSE(v->SSTab1()->isTabEnabled(t)) << t;
    EXPECT_TRUE(v->SSTab1()->isTabEnabled(4));
    v->Check1()->setChecked(false);
    EXPECT_TRUE(v->SSTab1()->isTabEnabled(0));

    // Rights: the labels never edit, the marks do.
    v->GridPermisos()->Select(2, 0);
    EXPECT_FALSE(v->GridPermisos()->Editable());
    v->GridPermisos()->Select(2, 1);
    EXPECT_TRUE(v->GridPermisos()->Editable());
}

// The proposal is the highest numeric code plus one, padded to four digits. 0001, 0007 and A3 give
// 0008, because A3 is not a number; 0001 and 1.5 give 0003; an empty table gives 0001.
TEST_F(RepresentantesPrueba, LaBarraProponeElMayorNumeroMasUnoYElBotonSoloLimpia)
{
    const struct {
        QStringList codigos;
        const char *propuesto;
    } casos[] = {{{"0001"}, "0002"}, {{"0001", "0007", "A3"}, "0008"}, {{"0001", "1.5"}, "0003"}, {{}, "0001"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.codigos.join(',').toStdString());
        // Removes the seeded 0001 as well, so the codes of the case alone decide the proposal.
        data::BaseRepresentantes->Execute("DELETE FROM REPTABLA");
        for (const QString &codigo : c.codigos)
            Anade(data::RsREPTABLA, {{"REPCODIGO", codigo}, {"REPDESCRI", "Rep"}});
        auto v = abre<Representantes>();
        lateral(*v, "NUEVA");
        EXPECT_EQ(caja(*v, "Text1")->text(), c.propuesto);
        // Alt+N empties the window without proposing a code or an account, unlike the side bar's
        // NUEVA.
        alt(*v, Qt::Key_N);
        EXPECT_EQ(caja(*v, "Text1")->text(), "");
        EXPECT_EQ(caja(*v, "Text14")->text(), "");
    }
}

// A typed number is first matched by value against the stored codes, and the stored spelling wins:
// with "2" stored, "2", "02" and " 0002 " all give "2". With no match it is padded, so "3" gives
// "0003". Letters, longer codes such as 12345 and the empty text stay as they are.
TEST_F(RepresentantesPrueba, UnCodigoTecleadoToma4CifrasYLosGuardadosSinCerosSeSiguenEncontrando)
{
    data::BaseRepresentantes->Execute("DELETE FROM REPTABLA");
    Anade(data::RsREPTABLA, {{"REPCODIGO", "2"}, {"REPDESCRI", "Antiguo"}});
    Anade(data::RsREPTABLA, {{"REPCODIGO", "0007"}, {"REPDESCRI", "Nuevo"}});
    const struct {
        const char *tecleado, *guardado;
    } casos[] = {{"2", "2"}, {"02", "2"}, {" 0002 ", "2"}, {"7", "0007"}, {"007", "0007"},
                 {"3", "0003"}, {"A3", "A3"}, {"12345", "12345"}, {"", ""}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tecleado);
        EXPECT_EQ(FichaRepresentante::CodigoGuardado(c.tecleado), c.guardado);
    }

    // In the window: the old code is read and saved again under itself.
    auto v = abre<Representantes>();
    lee(*v, "02");
    EXPECT_EQ(caja(*v, "Text1")->text(), "2");
    EXPECT_EQ(caja(*v, "Text2")->text(), "Antiguo");
    alt(*v, Qt::Key_G);
    // Still two rows: saving updated "2" itself and did not add a "0002" beside it.
    EXPECT_EQ(cuenta("REPTABLA"), 2);
    // A new one typed as a number is stored with its four digits.
    lee(*v, "3");
    EXPECT_EQ(caja(*v, "Text1")->text(), "0003");
    QTest::keyClicks(caja(*v, "Text2"), "Tecleado");
    alt(*v, Qt::Key_G);
    EXPECT_TRUE(FichaRepresentante::Tabla().Existe("0003"));
    EXPECT_FALSE(FichaRepresentante::Tabla().Existe("3"));
    EXPECT_TRUE(dialogos.Errores().isEmpty()) << dialogos.Errores().join('\n').toStdString();
}

// Exercises the checks made when a box is left: the percentage format, the postal codes and their
// towns, and the rule that a blank code sends the focus back to the code box.
TEST_F(RepresentantesPrueba, LasCajasNumericasYLosCodigosPostales)
{
    data::GuardaCodigoPostal("46001", "Valencia", "Valencia");
    auto v = abre<Representantes>();
    lee(*v, "0001");
    EXPECT_EQ(v->Combo1()->currentText(), "Cajero"); // the seeded terminal administrator
    EXPECT_EQ(caja(*v, "Text3")->text(), "");
    // The withholding is a percentage: 1234,5 is refused where it is typed,
    // kept with the focus.
    const struct {
        const char *tecleado;
        const char *queda;
        bool rechazo;
    } numeros[] = {{"12,5", "12,50", false}, {"0", "0,00", false}, {"7.5", "7,50", false}, {"1234,5", "1234,5", true}};
    // Comma and point both work as the decimal mark, and accepted values are rewritten with two
    // decimals, so "7.5" becomes "7,50". A refused value is neither changed nor left behind: the
    // box keeps both the text and the focus.
    for (const auto &n : numeros) {
        SCOPED_TRACE(n.tecleado);
        caja(*v, "Text13")->setFocus();
        caja(*v, "Text13")->clear();
        // Drops the messages of the previous case, so the comparison below sees just this one's.
        dialogos.Limpia();
        if (n.rechazo)
            dialogos.Responde(ui::vbOK);
        QTest::keyClicks(caja(*v, "Text13"), n.tecleado);
        QTest::keyClick(caja(*v, "Text13"), Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(caja(*v, "Text13")->text(), n.queda);
        EXPECT_EQ(caja(*v, "Text13")->hasFocus(), n.rechazo);
        EXPECT_EQ(dialogos.Mensajes().join(u'|').toStdString(),
                  n.rechazo ? "«1234,5» no es un porcentaje: escriba una cifra de 0 a 100, con 2 decimales como mucho."
                            : "");
    }
    // The last case leaves 1234,5 in the box, which would be refused again on the way to the
    // postal code, so a valid figure replaces it.
    caja(*v, "Text13")->setText(QStringLiteral("0,00"));

    // A known postal code brings its town; a new one is learnt with its town.
    escribe(caja(*v, "Text5"), "46001");
    EXPECT_EQ(caja(*v, "Text6")->text(), "Valencia");
    escribe(caja(*v, "Text5"), "46999");
    escribe(caja(*v, "Text6"), "Nueva");
    EXPECT_EQ(data::BuscaCodigoPostal("46999")->localidad, "Nueva");
    escribe(caja(*v, "Text6"), "Otra");
    // The town is learnt once. Typing another for a code that is already known changes this window
    // and not the stored town.
    EXPECT_EQ(data::BuscaCodigoPostal("46999")->localidad, "Nueva");

    // A click into the code box empties the window; a blank code keeps the
    // focus out of the other boxes.
    QTest::mouseClick(caja(*v, "Text1"), Qt::LeftButton);
    EXPECT_EQ(caja(*v, "Text6")->text(), "");
    caja(*v, "Text3")->setFocus();
    EXPECT_TRUE(caja(*v, "Text1")->hasFocus());
}

// Checks the window's links with others: the code handed over by the customer window, the printed
// listing and the commission settlement.
TEST_F(RepresentantesPrueba, DesdeElClienteLlegaElCodigoYLaLiquidacionAbreLasComisiones)
{
    // The code travels in the shared search state, so it must be set before the window is built.
    // It arrives with its blanks trimmed and is treated as a new code, with the account proposed
    // and the focus on the name.
    session::busqueda().CodigoACrear = QStringLiteral(" 0012 ");
    auto v = abre<Representantes>();
    // Shared state outlives the window, so it is emptied here; otherwise the next representatives'
    // window would start with 0012.
    session::busqueda().CodigoACrear.clear();
    EXPECT_EQ(caja(*v, "Text1")->text(), "0012");
    EXPECT_TRUE(caja(*v, "Text2")->hasFocus());
    EXPECT_EQ(caja(*v, "Text14")->text(), "6230000000");

    // The listing stores the representative first and keeps it on screen.
    QTest::keyClicks(caja(*v, "Text2"), "Desde el cliente");
    alt(*v, Qt::Key_L);
    EXPECT_TRUE(FichaRepresentante::Tabla().Existe("0012"));
    EXPECT_EQ(caja(*v, "Text1")->text(), "0012");
    // Asserted before indexing, since listados[0] must exist for the checks that follow.
    ASSERT_EQ(listados.size(), 1);
    EXPECT_EQ(listados[0].titulo, "Indice de Representantes");
    EXPECT_TRUE(listados[0].plantilla.endsWith("/Informes/indice de representantes.rpt"));
    EXPECT_TRUE(listados[0].bases.value(0).endsWith("representantes de empresa.mdb"));

    // The settlement window is opened by name through the catalogue, so a factory has to be
    // registered before the side bar button is used.
    session::CatalogoVentanas::instancia().Registra("ComiRepresent", [](QWidget *) { return new ComiRepresent; });
    QString abierta;
    // The settlement window is modal and holds up the call to lateral until it closes. This timer
    // is set first and fires inside the modal loop, where it notes the window's name and closes
    // it. If no modal window is found, the assertion leaves just the lambda, and the empty name
    // also fails the check below.
    QTimer::singleShot(0, [&] {
        QWidget *c = QApplication::activeModalWidget();
        ASSERT_NE(c, nullptr);
        abierta = c->objectName();
        c->close();
    });
    lateral(*v, "LIQUIDA");
    EXPECT_EQ(abierta, "ComiRepresent");
    // The catalogue is a single shared instance, so the factory is replaced with an empty one to
    // keep it from reaching other tests.
    session::CatalogoVentanas::instancia().Registra("ComiRepresent", {});
}

} // namespace
