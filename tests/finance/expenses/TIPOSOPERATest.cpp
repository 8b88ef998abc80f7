// The operation types window: codes proposed, read, stored with their
// posting template, looked up, deleted and listed.
#include "masters/marco/PruebaMaestro.h"

#include "data/Filas.h"
#include "data/companias/PlanContable.h"
#include "data/companias/TiposOperaciones.h"
#include "data/compras/ComprasFacturas.h"
#include "finance/expenses/OperacionesGasto.h"
#include "finance/expenses/TIPOSOPERA.h"
#include "platform/core/ProgramFolder.h"
#include "platform/report/Impresoras.h"
#include "platform/report/ParametrosInforme.h"
#include "platform/ui/grid/FlexGrid.h"
#include "reports/dialogo/LISTA.h"
#include "resources/Recursos.h"
#include "session/mando/CatalogoVentanas.h"
#include "support/TestEnv.h"
#include "support/TextoPdf.h"

#include <QDialog>
#include <QRegularExpression>
#include <QTabWidget>
#include <QToolButton>

using namespace torvex;
using namespace torvex::finance;
using test::Anade;

namespace {

// Each test drives the window on a fresh fixture, while guarda and lineasGuardadas go round it
// through GuardaOperacion and LeeOperacion. What the window shows and what it stored are therefore
// checked separately.
class Operaciones : public test::PruebaMaestro
{
protected:
    void SetUp() override
    {
        PruebaMaestro::SetUp();
        // The expected accounts count on ten digits: "628*1" becomes 628, six zeros and 1, and the
        // account column's edit limit is expected to be 10.
        sesion().DigitosCuenta = 10;
    }
    void TearDown() override
    {
        // The catalogue is a singleton that outlives the test, and the opener registered under
        // "cuentas" captures a local variable by reference. Left in place, a later test could call
        // it after that variable is gone.
        session::CatalogoVentanas::instancia().Registra(QStringLiteral("cuentas"), {});
        PruebaMaestro::TearDown();
    }
    // The code is read as Latin-1 and the description as UTF-8, because descriptions carry
    // accents. Without the third argument the type is stored with no template lines.
    static void guarda(const char *codigo, const char *descripcion, std::vector<LineaPlantilla> lineas = {})
    {
        GuardaOperacion({QString::fromLatin1(codigo), QString::fromUtf8(descripcion), std::move(lineas)});
    }
    static QString celda(TIPOSOPERA &v, int f, int c) { return v.GRID()->TextMatrix(f, c); }
    // Types into a template cell as the user does.
    static void teclea(TIPOSOPERA &v, int f, int c, const QString &texto)
    {
        // The cell must be current before EditCell, which opens the editor there. A failed ASSERT
        // leaves only this helper, so the calling test records the failure and runs on.
        v.GRID()->setFocus();
        v.GRID()->Select(f, c);
        ASSERT_TRUE(v.GRID()->EditCell());
        v.GRID()->setEditText(texto);
        ASSERT_TRUE(v.GRID()->commitEdit());
    }
    // Gives line numbers rather than a count, so that gaps show: {1, 5} means rows 2 to 4 were not
    // stored. A code that isn't stored and a type without lines both give an empty vector; use
    // LeeOperacion to tell them apart.
    static std::vector<int> lineasGuardadas(const char *codigo)
    {
        std::vector<int> n;
        if (const auto o = LeeOperacion(QString::fromLatin1(codigo)))
            for (const LineaPlantilla &l : o->lineas)
                n.push_back(l.linea);
        return n;
    }
};

TEST_F(Operaciones, NuevoProponeElSiguienteCodigoNumerico)
{
    // With "0003" and "A1" the letters are passed over and 3 + 1 gives "0004"; with no numeric
    // code at all it starts at "0001". When 9.5 is the highest, the three types are counted and 3
    // + 1 gives "0004". With 7.5 the count gives "0004" again, but that one is stored, so "0005"
    // is proposed.
    const struct {
        QStringList guardados;
        const char *propuesto;
    } casos[] = {
        {{}, "0001"},
        {{"0001", "0002", "0003", "0004", "0005", "0006", "0007", "0008", "0009", "0010", "0011", "0012", "0013",
          "0014", "0015", "0016", "0017"},
         "0018"},
        {{"0003", "A1"}, "0004"},
        {{"AB", "CD"}, "0001"},
        {{"0001", "0002", "9.5"}, "0004"}, // the highest is no whole number: count the types
        {{"0004", "0001", "7.5"}, "0005"}, // ... and a code already taken moves on
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.guardados.join(',').toStdString());
        // The cases share one database, so the codes of the case before would otherwise raise the
        // number proposed in this one.
        data::BaseTiposOperaciones->Execute(QStringLiteral("DELETE FROM TIPOSGTS"));
        for (const QString &codigo : c.guardados)
            guarda(codigo.toLatin1().constData(), "Operación");
        auto v = abre<TIPOSOPERA>();
        lateral(*v, "NUEVO");
        EXPECT_EQ(QApplication::focusWidget(), v->CARDESCRI());
        EXPECT_EQ(v->ICARCODIGO()->text(), c.propuesto);
    }
}

TEST_F(Operaciones, LaPlantillaSeGuardaBajoSuTipoYSeLeeEnSusFilas)
{
    // Rows 1, 2 and 5 get both a kind and an account, row 3 only a kind, and row 4 nothing. Three
    // lines are stored, and each keeps its grid row as its number instead of being renumbered 1 to
    // 3.
    auto v = abre<TIPOSOPERA>();
    escribe(v->ICARCODIGO(), QStringLiteral("7"));
    EXPECT_EQ(v->ICARCODIGO()->text(), "0007");
    v->CARDESCRI()->setText(QStringLiteral("Suministro eléctrico"));
    teclea(*v, 1, TIPOSOPERA::ColTipo, "Base");
    teclea(*v, 1, TIPOSOPERA::ColCuenta, "628*1");
    EXPECT_EQ(celda(*v, 1, TIPOSOPERA::ColCuenta), "6280000001") << "the asterisk expands when the edit ends";
    teclea(*v, 1, TIPOSOPERA::ColConcepto, "Luz");
    teclea(*v, 1, TIPOSOPERA::ColDebeHaber, "Debe");
    teclea(*v, 2, TIPOSOPERA::ColTipo, "Cta_IVA");
    // Here two digits follow the asterisk, so five zeros fill the gap: 472, 00000, 21.
    teclea(*v, 2, TIPOSOPERA::ColCuenta, "472*21");
    teclea(*v, 3, TIPOSOPERA::ColTipo, "Cta_IRPF"); // a kind without an account: not a line
    teclea(*v, 5, TIPOSOPERA::ColTipo, "Total");
    teclea(*v, 5, TIPOSOPERA::ColCuenta, "4100000001");
    teclea(*v, 5, TIPOSOPERA::ColDebeHaber, "Haber");
    lateral(*v, "GRABAR");
    EXPECT_EQ(v->ICARCODIGO()->text(), "") << "stored, then cleared";
    EXPECT_EQ(celda(*v, 1, TIPOSOPERA::ColTipo), "");

    const std::optional<OperacionGasto> o = LeeOperacion(QStringLiteral("0007"));
    ASSERT_TRUE(o);
    EXPECT_EQ(o->descripcion, "Suministro eléctrico");
    ASSERT_EQ(o->lineas.size(), 3u);
    EXPECT_EQ(o->lineas[0], (LineaPlantilla{1, "Base", "6280000001", "Luz", "Debe"}));
    EXPECT_EQ(o->lineas[1], (LineaPlantilla{2, "Cta_IVA", "4720000021", "", ""}));
    EXPECT_EQ(o->lineas[2], (LineaPlantilla{5, "Total", "4100000001", "", "Haber"}));

    // Read again into the rows they came from; then a row blanked on screen
    // is blanked in the template too.
    escribe(v->ICARCODIGO(), QStringLiteral("7"));
    EXPECT_EQ(v->CARDESCRI()->text(), "Suministro eléctrico");
    EXPECT_EQ(celda(*v, 2, TIPOSOPERA::ColCuenta), "4720000021");
    EXPECT_EQ(celda(*v, 3, TIPOSOPERA::ColTipo), "");
    EXPECT_EQ(celda(*v, 5, TIPOSOPERA::ColTipo), "Total");
    // Only the kind is blanked, with a single space; the test leaves the account alone. It mirrors
    // row 3 above: a line needs both, and a kind of spaces counts as none.
    teclea(*v, 2, TIPOSOPERA::ColTipo, " ");
    lateral(*v, "GRABAR");
    EXPECT_EQ(lineasGuardadas("0007"), (std::vector<int>{1, 5}));

    // A code in small letters finds the one stored in capitals.
    guarda("AB", "Alquiler");
    escribe(v->ICARCODIGO(), QStringLiteral("ab"));
    EXPECT_EQ(v->ICARCODIGO()->text(), "AB");
    EXPECT_EQ(v->CARDESCRI()->text(), "Alquiler");
    // A blank code stores nothing.
    v->ICARCODIGO()->setText(QStringLiteral("   "));
    lateral(*v, "GRABAR");
    EXPECT_FALSE(LeeOperacion(QStringLiteral("")));
}

TEST_F(Operaciones, OtroTipoLeidoNoSeQuedaConLasFilasDelAnterior)
{
    guarda("0001", "Con tres líneas",
           {{1, "Base", "6000000000", "", "Debe"}, {2, "Cta_IVA", "4720000021", "", "Debe"},
            {3, "Total", "4000000001", "", "Haber"}});
    guarda("0002", "Con una", {{1, "Base", "6210000000", "", "Debe"}});
    auto v = abre<TIPOSOPERA>();
    escribe(v->ICARCODIGO(), QStringLiteral("1"));
    ASSERT_EQ(celda(*v, 3, TIPOSOPERA::ColTipo), "Total");
    // The choice is set up before the click, because the checks right after the click expect it to
    // have been made already.
    enLaBusqueda([](session::LISEM &d) {
        EXPECT_EQ(session::busqueda().TipoBusqueda, 31);
        eligeFila(d, QStringLiteral("Con una"));
    });
    v->BotonBusqueda()->click();
    EXPECT_EQ(v->ICARCODIGO()->text(), "0002");
    EXPECT_EQ(celda(*v, 1, TIPOSOPERA::ColCuenta), "6210000000");
    EXPECT_EQ(celda(*v, 2, TIPOSOPERA::ColTipo), "");
    EXPECT_EQ(celda(*v, 3, TIPOSOPERA::ColTipo), "");
    // Storing at once is the real test: rows 2 and 3 left over from "0001" would be written under
    // "0002" as well. The type read first must also keep its own three lines.
    lateral(*v, "GRABAR");
    EXPECT_EQ(lineasGuardadas("0002"), (std::vector<int>{1}));
    EXPECT_EQ(lineasGuardadas("0001"), (std::vector<int>{1, 2, 3}));
}

TEST_F(Operaciones, LaRejillaDeLaPlantilla)
{
    for (const auto &[n, t] : {std::pair{"6290000001", "Otros servicios"}, {"4720000021", "H.P. IVA soportado"}})
        Anade(data::Rscta, {{"numcuenta", n}, {"titulodelacuenta", t}});
    // The window takes this shared code as it opens, so it is set before abre. It is cleared
    // straight afterwards so that no later window picks it up; the one already open keeps "0007".
    session::busqueda().CodigoACrear = QStringLiteral("0007");
    auto v = abre<TIPOSOPERA>();
    session::busqueda().CodigoACrear.clear();
    EXPECT_EQ(v->ICARCODIGO()->text(), "0007");
    EXPECT_EQ(QApplication::focusWidget(), v->CARDESCRI());
    ui::FlexGrid *g = v->GRID();
    // Row 0 holds the headings, which leaves 14 rows for template lines.
    EXPECT_EQ(g->Rows(), 15);
    EXPECT_EQ(g->TextMatrix(0, 1), "Cuenta");
    EXPECT_EQ(g->MergedColSpan(0, 1), 3) << "one header over the account and its two buttons";
    EXPECT_EQ(g->ColComboList(0), TIPOSOPERA::ListaTipos);
    EXPECT_EQ(g->ColComboList(5), "Debe|Haber");
    EXPECT_FALSE(g->CellPicture(1, 2).isNull());

    // The current row carries the buttons and the highlight.
    g->Select(5, TIPOSOPERA::ColConcepto);
    // Row 1 had the picture when the window opened. Checking that it has gone, as well as that row
    // 5 has it, shows that the buttons move with the selection and don't pile up.
    EXPECT_TRUE(g->CellPicture(1, 2).isNull());
    EXPECT_FALSE(g->CellPicture(5, 2).isNull());
    EXPECT_FALSE(g->CellPicture(5, 3).isNull());
    EXPECT_NE(g->CellBackColor(5, 0), g->CellBackColor(1, 0));
    // The limit follows the current column, so it is read after each Select: 35 for the concept,
    // then 10 for the account.
    EXPECT_EQ(g->EditMaxLength(), 35);
    g->Select(5, TIPOSOPERA::ColCuenta);
    EXPECT_EQ(g->EditMaxLength(), 10);

    // The account lookup fills the account and its title; a lookup closed
    // without a choice leaves the row as it was, even after an earlier one.
    teclea(*v, 5, TIPOSOPERA::ColConcepto, "Lo que había");
    g->Select(5, TIPOSOPERA::ColBuscar);
    enLaBusqueda([](session::LISEM &d) {
        EXPECT_EQ(session::busqueda().TipoBusqueda, 40);
        eligeFila(d, QStringLiteral("Otros servicios"));
    });
    v->BotonDeFila();
    EXPECT_EQ(celda(*v, 5, TIPOSOPERA::ColCuenta), "6290000001");
    EXPECT_EQ(celda(*v, 5, TIPOSOPERA::ColConcepto), "Otros servicios");
    // Row 5 has just received 6290000001 from a lookup, so a result kept from that one would show
    // up here in row 6.
    g->Select(6, TIPOSOPERA::ColBuscar);
    enLaBusqueda([](session::LISEM &d) { d.close(); });
    v->BotonDeFila();
    EXPECT_EQ(celda(*v, 6, TIPOSOPERA::ColCuenta), "");
    EXPECT_EQ(celda(*v, 6, TIPOSOPERA::ColConcepto), "");

    // Enter on the page button opens the chart of accounts; the row stays.
    bool abierta = false;
    // The dialog accepts itself on the next pass of the event loop; run modally, it would
    // otherwise wait for a user and hang the test.
    session::CatalogoVentanas::instancia().Registra(QStringLiteral("cuentas"), [&abierta](QWidget *) {
        abierta = true;
        auto *d = new QDialog;
        QTimer::singleShot(0, d, &QDialog::accept);
        return d;
    });
    g->setFocus();
    g->Select(5, TIPOSOPERA::ColPlan);
    QTest::keyClick(g, Qt::Key_Return);
    EXPECT_TRUE(abierta);
    EXPECT_EQ(celda(*v, 5, TIPOSOPERA::ColCuenta), "6290000001");
}

TEST_F(Operaciones, BorrarPreguntaYNoBorraUnTipoEnUso)
{
    guarda("0003", "Teléfono", {{1, "Base", "6290000000", "", "Debe"}, {2, "Total", "4100000001", "", "Haber"}});
    guarda("0004", "Seguros", {{1, "Base", "6250000000", "", "Debe"}});
    // This invoice is in "GS" and names "0004", which puts that type in use. The next one names
    // "0003" but belongs to "00", so it must not stop "0003" from being deleted.
    Anade(data::RsComprasFacturaTabla,
          {{"ComprasFacturaNumero", 12.0}, {"ComprasFacturaCanal", "GS"}, {"ComprasFacturaNumeroRecibo", "0004"}});
    Anade(data::RsComprasFacturaTabla,
          {{"ComprasFacturaNumero", 13.0}, {"ComprasFacturaCanal", "00"}, {"ComprasFacturaNumeroRecibo", "0003"}});
    auto v = abre<TIPOSOPERA>();

    escribe(v->ICARCODIGO(), QStringLiteral("4"));
    // Answers are queued before the button is pressed. A single request afterwards means the user
    // got the notice alone, with no question about deleting.
    dialogos.Responde(ui::vbOK);
    lateral(*v, "BORRAR");
    ASSERT_EQ(dialogos.Peticiones().size(), 1);
    EXPECT_TRUE(dialogos.Peticiones()[0].texto.contains("facturas de gastos")) << "why it stays";
    EXPECT_TRUE(LeeOperacion(QStringLiteral("0004")));

    escribe(v->ICARCODIGO(), QStringLiteral("3"));
    dialogos.Responde(ui::vbNo);
    lateral(*v, "BORRAR");
    EXPECT_EQ(dialogos.Ultima().botones, ui::vbYesNo);
    // The second button of a Yes/No box is No, so pressing Enter without reading keeps the type.
    EXPECT_EQ(dialogos.Ultima().botonPorDefecto, 2);
    EXPECT_TRUE(dialogos.Ultima().texto.startsWith("Está a punto de"));
    EXPECT_EQ(lineasGuardadas("0003").size(), 2u);

    // The refused deletion left the code on screen, so the button is pressed again without typing
    // it.
    dialogos.Responde(ui::vbYes);
    lateral(*v, "BORRAR");
    EXPECT_FALSE(LeeOperacion(QStringLiteral("0003")));
    EXPECT_EQ(v->ICARCODIGO()->text(), "");
    // The lines are counted in their own table, because LeeOperacion finds nothing once the type
    // is gone and would not reveal lines left behind.
    dao::RecordsetRef rs = data::BaseTiposOperaciones->OpenRecordset(
        QStringLiteral("SELECT COUNT(*) FROM TIPOSGTSOP WHERE TIPOSOPCODIGO = '0003'"), dao::RecordsetType::Snapshot);
    EXPECT_EQ(rs->value(0).toInt(), 0) << "its lines go with it";
}

TEST_F(Operaciones, ElListadoImprimeCadaTipoConSuPlantilla)
{
    guarda("0001", "Alquiler del local",
           {{1, "Base", "6210000000", "Alquiler", "Debe"}, {2, "Total", "4100000001", "Arrendador", "Haber"}});
    auto v = abre<TIPOSOPERA>();
    lateral(*v, "LISTADO");
    ASSERT_EQ(listados.size(), 1);
    const masters::PeticionListado &l = listados[0];
    EXPECT_EQ(l.titulo, "Listado de Tipos de Operaciones");
    EXPECT_EQ(l.plantilla, CarpetaPrograma() + "/Informes/Listado de Tipos de Operacion.rpt");
    // The order counts, repeated database included: the loop below hands the databases to the
    // report by position.
    EXPECT_EQ(l.bases, (QStringList{sesion().CarpetaEmpresa + "tipos de operaciones.mdb",
                                    sesion().CarpetaEmpresa + "tipos de operaciones.mdb",
                                    sesion().CarpetaEmpresa + "Imagenes.MDB"}));
    EXPECT_EQ(l.tipo, 0);

    // The shipped template prints them.
    recursos::InstalaRecursos();
    report::ImpresorasPrueba impresoras({QStringLiteral("Oficina")}, test::freshDir(QStringLiteral("pdf")));
    report::ParametrosInforme &p = report::parametrosInforme();
    // The parameters are shared by the whole program. They start from defaults here so that
    // nothing set by an earlier report takes part, and are reset at the end for the same reason.
    p = report::ParametrosInforme{};
    p.InformePlantilla = l.plantilla;
    // The report's slots are filled from 1: bases[0] goes to InformeBases[1], and slot 0 keeps its
    // default.
    for (int i = 0; i < l.bases.size(); ++i)
        p.InformeBases[size_t(i + 1)] = l.bases[i];
    reports::LISTA lista;
    lista.Comando(QStringLiteral("DOS"));
    ASSERT_EQ(impresoras.Impresiones().size(), 1u) << dialogos.Mensajes().join('\n').toStdString();
    const QString texto = test::textoPdf(impresoras.Impresiones().back().fichero);
    // The patterns accept any run of white space between columns, since the spacing of text taken
    // from a PDF depends on the layout. Order within a line is still checked: number, kind,
    // account, concept, side.
    for (const char *patron : {"0001\\s+Alquiler del local", "1\\s+Base\\s+6210000000\\s+Alquiler\\s+Debe",
                               "2\\s+Total\\s+4100000001\\s+Arrendador\\s+Haber"})
        EXPECT_TRUE(texto.contains(QRegularExpression(QString::fromLatin1(patron)))) << patron << "\n"
                                                                                      << texto.toStdString();
    report::parametrosInforme() = report::ParametrosInforme{};
}

} // namespace
