// A representative's commissions by month, with the commission earned on
// target brackets, its chart and the printed listing of every representative.
#include "masters/marco/PruebaMaestro.h"

#include "data/companias/Comisiones.h"
#include "data/maestros/Articulos.h"
#include "data/maestros/Representantes.h"
#include "masters/representantes/ComiRepresent.h"
#include "platform/report/DialogoInforme.h"
#include "platform/report/Impresoras.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/CommandBarTool.h"
#include "platform/ui/grid/FlexGrid.h"
#include "programs/TORVEX/ArranqueTorvex.h"
#include "reports/dialogo/LISTA.h"
#include "resources/Recursos.h"
#include "support/ConexionesDePrueba.h"
#include "support/TestEnv.h"
#include "support/TextoPdf.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QLabel>
#include <QRegularExpression>
#include <QTabWidget>
#include <QToolButton>

using namespace torvex;
using namespace torvex::masters;
using test::Anade;

namespace {

// One commission row in literals. Cost and units come last with defaults, so rows that only
// concern sales and commission can omit them.
struct Fila {
    const char *representante;
    const char *tipo;
    double numero;
    const char *serie;
    const char *articulo;
    double porcentaje;
    double importe;
    double comision;
    const char *fecha;
    double coste = 0;
    double unidades = 1;
};

// Passes on what GuardaComision returns, so callers can stop a test whose data was not stored.
bool guarda(const Fila &f)
{
    data::FilaComision c;
    c.representante = QString::fromLatin1(f.representante);
    c.tipoDocumento = QString::fromLatin1(f.tipo);
    c.documento = f.numero;
    c.serie = QString::fromLatin1(f.serie);
    c.articulo = QString::fromLatin1(f.articulo);
    // The line is fixed, so rows are told apart by their other fields: invoice 1 appears twice
    // below, once in series 00 and once in 01.
    c.linea = 1;
    c.porcentaje = f.porcentaje;
    c.importeLinea = f.importe;
    c.importeComision = f.comision;
    c.fecha = QString::fromLatin1(f.fecha);
    c.precioCoste = f.coste;
    c.cantidad = f.unidades;
    return data::GuardaComision(c);
}

class Comisiones : public test::PruebaMaestro
{
protected:
    void SetUp() override
    {
        // The base fixture has to come first, since the rows below go into the recordsets of its
        // company.
        PruebaMaestro::SetUp();
        Anade(data::RsREPTABLA, {{"REPCODIGO", "0002"}, {"REPDESCRI", "Ana Pérez"}});
        Anade(data::RsREPTABLA, {{"REPCODIGO", "0003"}, {"REPDESCRI", "Benito Ruiz"}});
        // Bracket 1 up to 1,000 at 2 %, bracket 2 up to 5,000 at 3 %.
        Anade(data::RsOBJETIVO, {{"CODOBJETIVO", "0002"}, {"TRAMOOBJETIVO", 2}, {"DESDE", 1001}, {"HASTAEL", 5000},
                                 {"COMOBJETIVO", 3}});
        // Stored after bracket 2 on purpose of the data: the expected 80 for March must not depend
        // on the order in which brackets were inserted.
        Anade(data::RsOBJETIVO, {{"CODOBJETIVO", "0002"}, {"TRAMOOBJETIVO", 1}, {"DESDE", 0}, {"HASTAEL", 1000},
                                 {"COMOBJETIVO", 2}});
        Anade(data::RsArticulosTabla, {{"ArtCodigo", "A1"}, {"Descripcion", "Tornillo"}});
        Anade(data::RsArticulosTabla, {{"ArtCodigo", "A2"}, {"Descripcion", "Pintura"}});
        const Fila filas[] = {
            {"0002", "FACT", 1, "00", "A1", 5, 1000, 50, "10/01/2026", 300, 2},
            {"0002", "FACT", 1, "01", "A1", 5, 500, 25, "20/01/2026"}, // same number, another series
            {"0002", "FACT", 5, "00", "A1", 10, 100, 10, "03/02/2026"},
            {"0002", "FACT", 2, "00", "A2", 100, 3000, 0, "05/03/2026"}, // settled by the brackets
            {"0002", "ALBA", 3, "00", "A1", 5, 999, 49.95, "07/03/2026"}, // not invoiced
            {"0002", "FACT", 4, "00", "A1", 5, 200, 10, "1/04/2026"},     // no month in its date
            {"0002", "FACT", 6, "00", "A1", 5, 0, 0, "15/05/2026"},       // adds up to nothing
            {"0003", "FACT", 7, "00", "A2", 10, 250, 25, "11/02/2026"},
        };
        // A failed assertion here ends SetUp, and the test body is then not run on partial data.
        for (const Fila &f : filas)
            ASSERT_TRUE(guarda(f));
        // A settled row counts as a pending one.
        data::BaseComisiones->Execute("UPDATE COMISIONESTAB SET COMILIQUIDADO = '1' WHERE COMIDOCUMENTO = 5");
    }

    // Returns the stored text of columns 0 to 4, not the formatted display: January's sales read
    // 1500 here and 1.500,00 through TextDisplay. Row 0 is the heading, rows 1 to 12 are the
    // months and row 13 the totals.
    static QStringList mes(ComiRepresent &v, int fila)
    {
        QStringList l;
        for (int c = 0; c <= 4; ++c)
            l << v.fa()->TextMatrix(fila, c);
        return l;
    }
    // Goes through focus, keys and Return rather than setText, so the window's own handling of the
    // box runs, including the padding of 2 to 0002.
    static void elige(ComiRepresent &v, const char *codigo)
    {
        v.Text7()->setFocus();
        QTest::keyClicks(v.Text7(), codigo);
        QTest::keyClick(v.Text7(), Qt::Key_Return);
    }
    // Reads the first set of the first series, one value per month. Call it only once the chart
    // has been drawn, since neither is checked for being there.
    static QList<qreal> valores(ComiRepresent &v)
    {
        auto *serie = qobject_cast<QBarSeries *>(v.Graph1()->chart()->series().value(0));
        QList<qreal> l;
        for (int i = 0; i < serie->barSets()[0]->count(); ++i)
            l << serie->barSets()[0]->at(i);
        return l;
    }
};

TEST(TramosDeObjetivo, CadaTramoTomaSuAnchoYRedondeaSuParte)
{
    // Brackets count from 1: position 0 of each list is a filler, which is why two brackets take
    // three entries.
    TablaTramos t;
    t.NumeroTramos = 2;
    t.TramoDesde = {0, 0, 1001};
    t.TramoHasta = {0, 1000, 5000};
    t.TramoPorcentaje = {0, 2, 3};
    TablaTramos uno; // one bracket of 0 to 10,000 at 1 %, a stale second one
    uno.NumeroTramos = 1;
    uno.TramoDesde = {0, 0, 0};
    uno.TramoHasta = {0, 10000, 99999};
    uno.TramoPorcentaje = {0, 1, 50};
    // The reference member may be given a temporary: brace initialization keeps TablaTramos{}
    // alive as long as the array itself.
    const struct {
        const TablaTramos &tramos;
        double ventas;
        std::int64_t comision;
    } casos[] = {
        {t, 3000, 80},       // 1,001 at 2 % (20.02) and 1,999 at 3 % (59.97), each rounded
        {t, 9000, 140},      // above the last bracket nothing more: 20 + 3,999 at 3 % (119.97)
        {t, -500, -10},      // a negative total falls wholly into the first bracket
        {t, 0, 0},
        {uno, 1250, 12},     // 12.5: halves go to the even neighbour
        {uno, 1350, 14},     // 13.5
        {uno, 20000, 100},   // the stale bracket beyond the count is not used
        {TablaTramos{}, 3000, 0},
    };
    for (const auto &c : casos)
        EXPECT_EQ(ComisionPorTramos(c.ventas, c.tramos), c.comision) << c.ventas;

    // Blanks around the date are ignored, but the day needs two digits. Anything else gives 0,
    // which is no month, and that is what keeps the fixture's invoice 4 out of the monthly
    // figures.
    const struct {
        const char *fecha;
        int mes;
    } fechas[] = {{"14/03/2026", 3}, {" 05/11/2026 ", 11}, {"1/03/2026", 0}, {"", 0}, {"ab/cd/efgh", 0}};
    for (const auto &f : fechas)
        EXPECT_EQ(MesDeFecha(QString::fromLatin1(f.fecha)), f.mes) << f.fecha;
}

// January shows how a month is built: sales 1000 + 500, commission 50 + 25, cost 300 x 2 units,
// and margin 1500 - 75 - 600 = 825.
TEST_F(Comisiones, LosMesesSumanLasFacturasYLaComisionDeLosTramos)
{
    auto v = abre<ComiRepresent>();
    EXPECT_FALSE(v->SSTab1()->isEnabled());
    elige(*v, "2");
    EXPECT_EQ(v->Text7()->text(), "0002");
    EXPECT_EQ(v->Label1()->text(), "Ana Pérez");
    EXPECT_TRUE(v->SSTab1()->isEnabled());
    EXPECT_EQ(v->Tramos().NumeroTramos, 2);

    EXPECT_EQ(mes(*v, 0), (QStringList{"Mes", "Ventas", "Comisones", "Coste", "Margen"}));
    EXPECT_EQ(mes(*v, 1), (QStringList{"Enero", "1500", "75", "600", "825"}));
    EXPECT_EQ(mes(*v, 2), (QStringList{"Febrero", "100", "10", "", "90"}));
    // The brackets' 80 join March's commission but not its margin.
    EXPECT_EQ(mes(*v, 3), (QStringList{"Marzo", "3000", "80", "", "3000"}));
    // Invoice 4, dated 1/04/2026, has 200 of sales but no readable month, so it reaches neither
    // April nor the totals.
    EXPECT_EQ(mes(*v, 4), (QStringList{"Abril", "", "", "", ""}));
    // Invoice 6 does fall in May, but a sum of zero leaves the cells empty instead of showing 0.
    EXPECT_EQ(mes(*v, 5), (QStringList{"Mayo", "", "", "", ""}));
    // Sales are 1500 + 100 + 3000 and commission 75 + 10 + 80. The margin adds the months' 825 +
    // 90 + 3000, so it too leaves out the brackets' 80.
    EXPECT_EQ(mes(*v, 13), (QStringList{"Totales", "4.600,00", "165,00", "600,00", "3.915,00"}));
    EXPECT_EQ(v->fa()->TextDisplay(1, 1), "1.500,00");
    // Invoice 2 carries rate 100 and commission 0, which marks its 3000 as earning by brackets;
    // the tooltip shows that part of the month's sales.
    EXPECT_EQ(v->fa()->CellToolTipText(3, 1), "Comisiones sujetas a tabla: 3.000,00");
    // Indexed by month, with 3 for March: 20 from the first bracket and 60 from the second.
    EXPECT_EQ(v->Listado().ComisionTabla[3], 80);

    // Read again: the same figures under one totals row.
    v->LEERREPRESENTANTES();
    v->LEERCOMISIONES();
    // A heading, twelve months and one totals row; a reading that appended its totals without
    // clearing the old ones would give 15.
    EXPECT_EQ(v->fa()->Rows(), 14);
    EXPECT_EQ(mes(*v, 13), (QStringList{"Totales", "4.600,00", "165,00", "600,00", "3.915,00"}));

    // Another representative without rows this year: empty months, zero totals.
    elige(*v, "3");
    EXPECT_EQ(mes(*v, 2), (QStringList{"Febrero", "250", "25", "", "225"}));
    // Added with the window already open, so choosing the code has to read the representative
    // afresh.
    Anade(data::RsREPTABLA, {{"REPCODIGO", "0004"}, {"REPDESCRI", "Sin ventas"}});
    elige(*v, "4");
    EXPECT_EQ(mes(*v, 1), (QStringList{"Enero", "", "", "", ""}));
    EXPECT_EQ(mes(*v, 13), (QStringList{"Totales", "0,00", "0,00", "0,00", "0,00"}));
    EXPECT_EQ(v->Tramos().NumeroTramos, 0);
}

TEST_F(Comisiones, UnCodigoQueNoExisteNoTieneNombreNiLosTramosDelAnterior)
{
    auto v = abre<ComiRepresent>();
    elige(*v, "2");
    elige(*v, "77");
    // The code is padded even though no representative has it; only the name stays empty.
    EXPECT_EQ(v->Text7()->text(), "0077");
    EXPECT_EQ(v->Label1()->text(), "");
    // Entering the code box again cleared the brackets of 0002 with the rest.
    EXPECT_EQ(v->Tramos().NumeroTramos, 0);
    EXPECT_EQ(mes(*v, 1), (QStringList{"Enero", "", "", "", ""}));
    // Through the lookup: the window is emptied first, then the choice read.
    enLaBusqueda([](session::LISEM &d) {
        EXPECT_EQ(session::busqueda().TipoBusqueda, 17);
        eligeFila(d, QStringLiteral("Ana Pérez"));
    });
    // The handler above must be in place before the click, as the checks below expect the choice
    // to be made by the time the click returns.
    v->findChild<QToolButton *>("Picture3")->click();
    EXPECT_EQ(v->Text7()->text(), "0002");
    EXPECT_EQ(mes(*v, 3), (QStringList{"Marzo", "3000", "80", "", "3000"}));
    // An unknown code is shown by its empty name and does not raise an error message.
    EXPECT_TRUE(dialogos.Errores().isEmpty());
}

TEST_F(Comisiones, UnaMitadDeCentimoSumadaFilaAFilaSeRedondeaComoEsExacta)
{
    // A credit note's three lines and an invoice's two in one month: each
    // row keeps its commission to the cent, as the listings print it, and
    // the month is their sum (-4,96 - 0,35 - 8,00 + 4,50 + 8,71 = -0,10);
    // unrounded they came to -0,105, which showed -0,11.
    Anade(data::RsREPTABLA, {{"REPCODIGO", "0005"}, {"REPDESCRI", "Carmen Gil"}});
    // The commissions -0.353 and 8.708 have a third decimal, and these two rows make the
    // difference between rounding each row and rounding the sum.
    const Fila filas[] = {
        {"0005", "FACT", 36, "00", "A1", 5, -99.2, -4.96, "15/11/2026"},
        {"0005", "FACT", 37, "00", "A1", 5, -7.06, -0.353, "15/11/2026"},
        {"0005", "FACT", 38, "00", "A1", 5, -160, -8, "15/11/2026"},
        {"0005", "FACT", 52, "00", "A1", 5, 90, 4.5, "18/11/2026"},
        {"0005", "FACT", 53, "00", "A1", 5, 174.16, 8.708, "18/11/2026"},
    };
    for (const Fila &f : filas)
        ASSERT_TRUE(guarda(f));
    auto v = abre<ComiRepresent>();
    elige(*v, "5");
    EXPECT_EQ(v->fa()->TextDisplay(11, 1), "-2,10");
    EXPECT_EQ(v->fa()->TextDisplay(11, 2), "-0,10") << "the rows as printed";
    // The margin is -2,10 less -0,10, that is -2,00: a negative commission gives back to it.
    EXPECT_EQ(mes(*v, 13), (QStringList{"Totales", "-2,10", "-0,10", "0,00", "-2,00"}));
}

TEST_F(Comisiones, ElGraficoMuestraLaCifraElegidaMesAMes)
{
    auto v = abre<ComiRepresent>();
    elige(*v, "2");
    v->SSTab1()->setCurrentIndex(1); // the chart tab draws the first choice
    // The pointer is kept for the whole test, so each choice has to redraw this same chart and not
    // put another in its place.
    QChart *chart = v->Graph1()->chart();
    EXPECT_EQ(chart->title(), "Gráfico Estadístico de Comisiones Mensuales");
    auto *ejeX = qobject_cast<QBarCategoryAxis *>(chart->axes(Qt::Horizontal).value(0));
    ASSERT_NE(ejeX, nullptr);
    EXPECT_EQ(ejeX->categories(),
              (QStringList{"Ene", "Feb", "Mar", "Abr", "May", "Jun", "Jul", "Ago", "Sep", "Oct", "Nov", "Dic"}));
    // The commission drawn for March includes the brackets' 80, and months without figures are
    // drawn as zero, so there are twelve values.
    EXPECT_EQ(valores(*v), (QList<qreal>{75, 10, 80, 0, 0, 0, 0, 0, 0, 0, 0, 0}));

    ui::CommandBarTool *eleccion = v->graficobar()->Tools("Eleccion");
    const struct {
        const char *eleccion;
        const char *titulo;
        QList<qreal> valores;
    } casos[] = {
        {"Ventas", "Gráfico Estadístico de Ventas Mensuales", {1500, 100, 3000, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"Costes", "Gráfico Estadístico de Costes Mensuales", {600, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"Margenes", "Gráfico Estadístico de Márgenes Mensuales", {825, 90, 3000, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.eleccion);
        eleccion->setListIndex(ComiRepresent::Graficos().indexOf(QString::fromLatin1(c.eleccion)));
        // The signal is emitted by hand after the index is set, so the handler finds the new
        // choice when it reads the list.
        emit v->graficobar()->ComboSelChange("Eleccion");
        EXPECT_EQ(chart->title(), QString::fromUtf8(c.titulo));
        EXPECT_EQ(valores(*v), c.valores);
    }
    // Back to the first figure, this time by calling LEERGRAFICOS directly, before the picture is
    // taken.
    eleccion->setListIndex(ComiRepresent::Graficos().indexOf("Comisiones"));
    v->LEERGRAFICOS();
    v->SSTab1()->setCurrentIndex(1);
    v->resize(900, 560);
    // Lets the pending resize and layout take effect, so the image is grabbed at the new size.
    QApplication::processEvents();
    EXPECT_TRUE(v->Graph1()->grab().save(test::artifactDir() + "/ComiRepresent.png"));
}

TEST_F(Comisiones, ElListadoImprimeCadaRepresentanteConSusTotales)
{
    recursos::InstalaRecursos();
    report::ImpresorasPrueba impresoras({QStringLiteral("Oficina")}, test::freshDir("impresiones"));
    torvex::test::DesconectaAlTerminar();
    programa::ConectaInformes();
    auto v = abre<ComiRepresent>();
    // Queued before the shortcut is sent, because the dialog is modal: the timer fires inside its
    // event loop and works it from there. The assertion in the lambda leaves only the lambda, not
    // the test.
    QTimer::singleShot(0, [] {
        auto *l = qobject_cast<reports::LISTA *>(QApplication::activeModalWidget());
        ASSERT_NE(l, nullptr);
        l->Comando(QStringLiteral("DOS"));
        l->Comando(QStringLiteral("CUATRO"));
    });
    alt(*v, Qt::Key_L);
    // Cleared before the assertions, since a failing ASSERT returns at once and would leave the
    // dialog hook set for later tests.
    report::FijaDialogoInforme({});
    ASSERT_TRUE(dialogos.Peticiones().isEmpty()) << dialogos.Mensajes().join(u'\n').toStdString();
    // Has to be fatal, as the lines below take element 0.
    ASSERT_EQ(impresoras.Impresiones().size(), 1u);
    EXPECT_EQ(impresoras.Impresiones()[0].titulo, "Comisiones por Representantes");
    const QString texto = test::textoPdf(impresoras.Impresiones()[0].fichero);
    test::guardaArtefacto(impresoras.Impresiones()[0].fichero, QStringLiteral("Comisiones por representante.pdf"));
    // Patterns join the cells with \s+, because the text taken from a PDF does not keep a fixed
    // spacing between columns.
    const auto linea = [&](const char *patron) {
        return texto.contains(QRegularExpression(QString::fromUtf8(patron), QRegularExpression::MultilineOption));
    };
    // Both series of invoice 1, each with its own row; no delivery note.
    EXPECT_TRUE(linea("10/01/2026\\s+00/1\\s+A1\\s+Tornillo\\s+1.000,00\\s+5,00\\s+50,00")) << texto.toStdString();
    EXPECT_TRUE(linea("20/01/2026\\s+01/1\\s+A1\\s+Tornillo\\s+500,00\\s+5,00\\s+25,00"));
    // 999 is the amount of the delivery note, the only row of 0002 that is not an invoice.
    EXPECT_FALSE(texto.contains("999,00"));
    // The listing totals differ from the window's: 4.800 includes the 200 of invoice 4, whose
    // month cannot be read, and 95 is 50 + 25 + 10 + 10, without the brackets' 80.
    EXPECT_TRUE(linea("Total Ana Pérez\\s+4.800,00\\s+95,00"));
    EXPECT_TRUE(linea("Total Benito Ruiz\\s+250,00\\s+25,00"));
    // The sum of both representatives: 4.800 + 250 of sales and 95 + 25 of commission.
    EXPECT_TRUE(linea("Total comisiones\\s+5.050,00\\s+120,00"));
}

} // namespace
