// The periodic invoicing window driven offscreen: opening it, searching,
// ticking, the figures, a run with its printing and the rebuilt list, the
// invalid due dates, the summary listing and the range of the start panel.
#include "EmpresaPeriodica.h"

#include "data/companias/Imagenes.h"
#include "finance/periodica/FAUTO.h"
#include "finance/periodica/ResumenPeriodico.h"
#include "platform/core/ProgramFolder.h"
#include "platform/core/Sesion.h"
#include "platform/devices/LanzadorGrabador.h"
#include "platform/report/DialogoInforme.h"
#include "platform/report/ParametrosInforme.h"
#include "platform/report/VistaPrevia.h"
#include "platform/ui/SideBar.h"
#include "platform/ui/SideBarGroup.h"
#include "platform/ui/SideBarItem.h"
#include "platform/ui/grid/FlexGrid.h"
#include "resources/Recursos.h"
#include "session/mando/ValoresMando.h"
#include "support/TestEnv.h"
#include "support/Espera.h"

#include <QFileInfo>
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

using namespace torvex;
using namespace torvex::finance;
using C = ColumnasVencimiento;

namespace {

// Handed to the window as today's date, so that periods and expected dates do not depend on the
// day the tests run.
const QDate Hoy(2026, 3, 14);

// Each test starts from the same five items and opens its own window. Printing is caught before a
// dialog appears: the parameters of each request are kept in impresiones.
class Ventana : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Both objects are shared by the whole process; a period or a print title left by one test
        // would otherwise reach the next.
        session::mando() = session::ValoresMando{};
        report::parametrosInforme() = report::ParametrosInforme{};
        Ciclos("1");
        // After a search these fill grid rows 2 to 6 in this order, below two heading rows, with
        // the total in row 7. With the levy they bill 100, 300.25, 50, 20.25 and 1234.50, that is
        // 1705.00. The tests tick by those row numbers, so a change of order here changes what
        // they invoice.
        e.Item("0000000011", "MANT", 1, "31/01/2026", "01", 100);
        e.Item("0000000011", "ALQ", 2, "31/01/2026", "03", 300);
        e.Item("0000000012", "MANT", 1, "15/02/2026", "01", 50);
        e.Item("0000000012", "ALQ", 2, "01/03/2026", "", 20, "3");
        e.Item("0000000013", "MANT", 1, "10/03/2026", "12", 1234.5);
        // The parameters are copied because they live in one shared object that a later print
        // would overwrite.
        report::FijaDialogoInforme([this](QWidget *) { impresiones.push_back(report::parametrosInforme()); });
    }
    // The hook captures this fixture, so it must be gone before the fixture is destroyed.
    void TearDown() override { report::FijaDialogoInforme({}); }

    // Sets whether the cycle has delivery notes, and the template and printer expected when the
    // invoices are printed. The search leaves the recordset on the row that Edit then changes, so
    // nothing may be written if it fails.
    void Ciclos(const char *albaranes)
    {
        ASSERT_TRUE(data::BuscaFila(data::RsCICLOTAB, QStringLiteral("CICLOSINDICE"), {QStringLiteral("I")}));
        data::RsCICLOTAB->Edit();
        data::RsCICLOTAB->setValue(QStringLiteral("CICDOCU3"), QString::fromLatin1(albaranes));
        data::RsCICLOTAB->setValue(QStringLiteral("DOCCICDOCU4"), QStringLiteral("Factura.rpt"));
        data::RsCICLOTAB->setValue(QStringLiteral("CICPRINTER4"), QStringLiteral("Impresora de facturas"));
        data::RsCICLOTAB->Update();
    }

    // EXPECT is used because ASSERT cannot leave a function that returns a value. Waiting until
    // the window is exposed matters for the keys and clicks sent later.
    std::unique_ptr<FAUTO> abre()
    {
        auto w = std::make_unique<FAUTO>(nullptr, Hoy);
        w->show();
        EXPECT_TRUE(torvex::test::EsperaExpuesta(w.get()));
        return w;
    }
    // The start stays at what the window opened with, 1 January unless the start panel gave
    // another, so the five items of the fixture fall in the range.
    static void busca(FAUTO &w)
    {
        w.DTPicker2()->setDate(QDate(2026, 3, 31));
        w.Picture8()->click();
    }
    // Toggles, so a second call on the same row removes the tick. The key acts on the current
    // cell, which is why the cell is selected first.
    static void marca(FAUTO &w, int fila)
    {
        ui::FlexGrid *g = w.APAGAR();
        g->setFocus();
        g->Select(fila, C::Facturar);
        QTest::keyClick(g, Qt::Key_Space);
    }
    static QString cifra(FAUTO &w, int n) { return w.Etiqueta(n)->text(); }
    // Skips the two headings but keeps the total row, so every expected list has one entry more
    // than there are items.
    static QStringList columna(FAUTO &w, int col)
    {
        QStringList r;
        for (int f = 2; f < w.APAGAR()->Rows(); ++f)
            r << w.APAGAR()->TextMatrix(f, col);
        return r;
    }

    test::EmpresaPeriodica e;
    std::vector<report::ParametrosInforme> impresiones;
};

TEST_F(Ventana, AbreConElPeriodoDelAnoYSinBuscar)
{
    auto w = abre();
    EXPECT_EQ(w->DTPicker1()->date(), QDate(2026, 1, 1));
    EXPECT_EQ(w->DTPicker2()->date(), Hoy);
    EXPECT_EQ(w->fechahoy()->text(), "14/marzo/2026. Hoy se celebra ");
    EXPECT_EQ(w->APAGAR()->Rows(), 3);
    EXPECT_EQ(w->APAGAR()->TextMatrix(0, C::Concepto), "Vencimientos del periodo");
    EXPECT_EQ(w->APAGAR()->TextMatrix(1, C::Facturar), "F");
    EXPECT_TRUE(w->Check1()->isChecked());
    EXPECT_FALSE(w->Check2()->isChecked());
    EXPECT_FALSE(w->SSPanel6()->isVisible());
    EXPECT_EQ(w->SSListBar1()->Groups(1)->Count(), 6);
}

TEST_F(Ventana, SinAlbaranesEnElCicloNoHayOrdenDeAlbaranes)
{
    // Both a zero and an empty field mean no delivery notes. The cycle is changed before the
    // window opens, since the order bar is already built when it is looked at.
    for (const char *paso : {"0", ""}) {
        SCOPED_TRACE(paso);
        Ciclos(paso);
        auto w = abre();
        ui::SideBarGroup *g = w->SSListBar1()->Groups(1);
        EXPECT_EQ(g->Count(), 5);
        EXPECT_EQ(g->Item(QStringLiteral("ALBARAN")), nullptr);
    }
}

TEST_F(Ventana, LaBusquedaListaLosVencimientosConSusCifras)
{
    auto w = abre();
    busca(*w);
    EXPECT_EQ(columna(*w, C::Concepto), (QStringList{"Cuota MANT 1", "Cuota ALQ 2", "Cuota MANT 1", "Cuota ALQ 2",
                                                      "Cuota MANT 1", "Total"}));
    EXPECT_EQ(w->APAGAR()->TextMatrix(7, C::Cliente), "Total");
    // What each line bills: the rentals with their levy of 0,25.
    EXPECT_EQ(w->APAGAR()->TextMatrix(7, C::Total), "1.705,00");
    EXPECT_EQ(w->APAGAR()->CellBackColor(7, C::Concepto), QColor(0, 0, 255));
    // Labels 11 and 14 match Alfa's two lines, 100 + 300.25 = 400.25; 12 and 13 match the other
    // three, 50 + 20.25 + 1234.50 = 1304.75. Together they give the 5 items and 1705.00 of labels
    // 10 and 15. Labels 17 and 16 are the selection, empty until something is ticked.
    const std::pair<int, const char *> cifras[] = {{10, "5"}, {11, "2"}, {14, "400,25"}, {12, "3"},
                                                   {13, "1.304,75"}, {15, "1.705,00"}, {17, "0"}, {16, "0,00"}};
    for (const auto &[n, texto] : cifras)
        EXPECT_EQ(cifra(*w, n), QString::fromUtf8(texto)) << n;
    EXPECT_EQ(w->ProgressBar1()->value(), 100);
    // The tick and the new size only serve the saved picture; pending events run first so that the
    // layout has settled when it is taken.
    marca(*w, 3);
    w->resize(1150, 720);
    QApplication::processEvents();
    EXPECT_TRUE(w->grab().save(test::artifactDir() + "/FAUTO.png"));
}

TEST_F(Ventana, LaSeleccionSigueALasMarcasYEmpiezaDeNuevoConCadaLista)
{
    auto w = abre();
    busca(*w);
    // Rows 2 and 6 bill 100 and 1234.50, hence 1334.50.
    marca(*w, 2);
    marca(*w, 6);
    EXPECT_EQ(cifra(*w, 17), "2");
    EXPECT_EQ(cifra(*w, 16), "1.334,50");
    marca(*w, 6); // ticked and unticked again
    EXPECT_EQ(cifra(*w, 17), "1");
    EXPECT_EQ(cifra(*w, 16), "100,00");
    marca(*w, 7); // the total row takes no tick
    EXPECT_EQ(w->APAGAR()->CellChecked(7, C::Facturar), ui::FlexGrid::NoCheckbox);

    w->Orden(QStringLiteral("TODOS")); // inverts every item
    // Row 2 was the only one ticked, so inverting leaves the other four: 1705.00 - 100 = 1605.00.
    // A second inversion brings back row 2 alone, which a plain select and clear would not do.
    EXPECT_EQ(cifra(*w, 17), "4");
    EXPECT_EQ(cifra(*w, 16), "1.605,00");
    EXPECT_EQ(w->SSListBar1()->Groups(1)->Item(QStringLiteral("TODOS"))->Text(), "&Deselc. Todos");
    w->Orden(QStringLiteral("TODOS"));
    EXPECT_EQ(cifra(*w, 17), "1");
    EXPECT_EQ(w->SSListBar1()->Groups(1)->Item(QStringLiteral("TODOS"))->Text(), "&Selec. Todos");

    busca(*w); // a new list has no tick, and neither have its figures
    EXPECT_EQ(cifra(*w, 17), "0");
    EXPECT_EQ(cifra(*w, 16), "0,00");
}

TEST_F(Ventana, FacturasMarcadasSeGrabanImprimenYLaListaSeRehace)
{
    auto w = abre();
    busca(*w);
    // Two lines of Alfa and two of Beta; Gamma stays unticked to show that a run leaves it alone.
    for (int fila : {2, 3, 4, 5})
        marca(*w, fila);
    // Four lines become two invoices, one for each customer, printed as one range. The list is
    // then searched again: Alfa's 31/01 moves to 28/02, the last day of the shorter month, and
    // Beta's 15/02 to 15/03. Alfa's rental falls past 31/03 and Beta's item without a period is no
    // longer listed.
    w->Orden(QStringLiteral("FACTURA"));

    EXPECT_EQ(w->UltimaGeneracion().documentos, 2);
    ASSERT_EQ(impresiones.size(), 1u);
    const report::ParametrosInforme &p = impresiones[0];
    EXPECT_EQ(p.InformeTitulo, "Impresión de Facturas. Desde el número  1 hasta el número  2.");
    EXPECT_EQ(p.InformeTipo, 1);
    EXPECT_EQ(p.DesdeFacturas, 1);
    EXPECT_EQ(p.HastaFacturas, 2);
    EXPECT_EQ(p.ImpresoraPreferida, "Impresora de facturas");
    EXPECT_TRUE(p.InformePlantilla.endsWith("/Informes/Factura.rpt"));
    EXPECT_TRUE(p.InformeBases[1].endsWith("CLIENTES.MDB"));
    EXPECT_TRUE(p.InformeBases[9].endsWith("RECIBOSCARTERA.MDB"));

    // The monthly items are due again within the range; the others are not.
    EXPECT_EQ(columna(*w, C::Vencimiento), (QStringList{"28/02/2026", "15/03/2026", "10/03/2026", ""}));
    EXPECT_EQ(w->APAGAR()->CellChecked(2, C::Facturar), ui::FlexGrid::Unchecked);
    EXPECT_EQ(cifra(*w, 17), "0");
}

TEST_F(Ventana, EscapeDetieneLaTandaYLoQueFaltaSigueVencido)
{
    auto w = abre();
    busca(*w);
    for (int fila : {2, 3, 4, 5})
        marca(*w, fila);
    w->activateWindow();
    // Pressed while the run works; it is seen before the first document.
    QTimer::singleShot(0, w.get(), [&w] { QTest::keyClick(w.get(), Qt::Key_Escape); });
    // The timer has to be queued before this call, which returns only when the run is over. It
    // fires when the run lets events through, so the key arrives in the middle of the work.
    w->Orden(QStringLiteral("FACTURA"));

    EXPECT_TRUE(w->UltimaGeneracion().detenida);
    EXPECT_EQ(w->UltimaGeneracion().documentos, 0);
    EXPECT_EQ(e.guion.Ultima().texto, "Se ha detenido la facturación automática después de 0 documentos. Los "
                                      "vencimientos que faltaban siguen pendientes.");
    // Counted in the database itself, so that an invoice stored but not reported would be noticed.
    dao::RecordsetRef rs = data::BaseFacturas->OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM FacturaTabla"),
                                                             dao::RecordsetType::Snapshot);
    EXPECT_EQ(rs->value(0).toInt(), 0);
    EXPECT_EQ(columna(*w, C::Vencimiento), (QStringList{"31/01/2026", "31/01/2026", "15/02/2026", "01/03/2026",
                                                        "10/03/2026", ""}));
    // Escape outside a run asks nothing of the next one.
    QTest::keyClick(w.get(), Qt::Key_Escape);
    w->Check1()->setChecked(false);
    // One document at the end also proves that the stopped run left no ticks: had they stayed,
    // this key would have unticked row 2 and rows 3, 4 and 5 would have given two invoices.
    marca(*w, 2);
    w->Orden(QStringLiteral("FACTURA"));
    EXPECT_FALSE(w->UltimaGeneracion().detenida);
    EXPECT_EQ(w->UltimaGeneracion().documentos, 1);
}

TEST_F(Ventana, SinImprimirNoAbreElDialogoYLosAlbaranesVanAlSuyo)
{
    auto w = abre();
    busca(*w);
    w->Check1()->setChecked(false);
    marca(*w, 2);
    // The tick box for printing holds for delivery notes too, and the document is stored in their
    // own database, not with the invoices.
    w->Orden(QStringLiteral("ALBARAN"));
    EXPECT_EQ(w->UltimaGeneracion().documentos, 1);
    EXPECT_TRUE(impresiones.empty());
    dao::RecordsetRef rs = data::BaseAlbaranes->OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM AlbaranesTabla"),
                                                              dao::RecordsetType::Snapshot);
    EXPECT_EQ(rs->value(0).toInt(), 1);
}

TEST_F(Ventana, LosVencimientosInvalidosSeOfrecenEnSuPanel)
{
    // A date that is in no calendar; it can be stored because the field is text.
    e.Item("0000000012", "MANT", 9, "31/02/2026", "01", 10);
    for (int respuesta : {ui::vbNo, ui::vbYes}) {
        SCOPED_TRACE(respuesta);
        auto w = abre();
        // The answer is queued before the search, since the question is asked inside it.
        e.guion.Responde(respuesta);
        busca(*w);
        EXPECT_EQ(e.guion.Ultima().texto,
                  "Existen vencimientos invalidos en las fichas de clientes ¿Desea verlos ahora?");
        EXPECT_EQ(e.guion.Ultima().botonPorDefecto, 2);
        // Only the headings remain whichever answer is given: one invalid date holds back the
        // whole list and its figures, and the answer decides only whether the panel opens.
        EXPECT_EQ(w->APAGAR()->Rows(), 2);
        EXPECT_EQ(cifra(*w, 10), "");
        EXPECT_EQ(w->SSPanel6()->isVisible(), respuesta == ui::vbYes);
        if (respuesta == ui::vbYes) {
            ASSERT_EQ(w->vsmalos()->Rows(), 2);
            // Row 0 is the heading. The date appears as it was typed, so the user can recognise it
            // in the customer's record.
            EXPECT_EQ(w->vsmalos()->TextMatrix(1, 4), "31/02/2026");
            QTest::mouseDClick(w->Picture13(), Qt::LeftButton);
            EXPECT_FALSE(w->SSPanel6()->isVisible());
        }
    }
}

TEST_F(Ventana, ElListadoCopiaLasFilasYLasMuestra)
{
    recursos::InstalaRecursos();
    data::CreaBDImagenes(); // the letterhead
    auto w = abre();
    busca(*w);
    w->Orden(QStringLiteral("LISTADOGEN"));
    ASSERT_TRUE(e.guion.Mensajes().isEmpty()) << e.guion.Mensajes().join(u'\n').toStdString();

    // The scratch file is closed again, and holds every listed item.
    EXPECT_FALSE(BaseTempListado.isSet() && BaseTempListado->isOpen());
    // The window has closed the file by now, so the test opens it for itself and has to close it
    // before asking for another listing.
    AbreBDTempListado();
    dao::RecordsetRef rs = BaseTempListado->OpenRecordset(
        QStringLiteral("SELECT TEMPLISTCONCEPTO, TEMPLISTTOTAL, TEMPLISTVENCIMIENTO, TEMPLISTTELEFONO, TEMPLISTDOMICILIA, "
                       "TEMPLISTCLIENTE FROM TEMPLISTTABLA"),
        dao::RecordsetType::Snapshot);
    // Each row is joined into one string, so a single comparison checks content, order and number
    // of rows. The rentals carry their levy, as in the grid: 300.25 and 20.25.
    QStringList filas;
    for (; !rs->eof(); rs->MoveNext())
        filas << QStringLiteral("%1|%2|%3|%4|%5|%6")
                     .arg(rs->value(0).toString())
                     .arg(rs->value(1).toDouble())
                     .arg(rs->value(2).toDate().toString(QStringLiteral("dd/MM/yyyy")), rs->value(3).toString(),
                          rs->value(4).toString(), rs->value(5).toString());
    rs->Close();
    CierraBDTempListado();
    EXPECT_EQ(filas, (QStringList{"Cuota MANT 1|100|31/01/2026|963000001|2100-0001-22-0123456789|Alfa Servicios",
                                  "Cuota ALQ 2|300.25|31/01/2026|963000001|2100-0001-22-0123456789|Alfa Servicios",
                                  "Cuota MANT 1|50|15/02/2026|||Beta Talleres",
                                  "Cuota ALQ 2|20.25|01/03/2026|||Beta Talleres",
                                  "Cuota MANT 1|1234.5|10/03/2026|||Gamma Asesores"}));
    // The order returns no preview, so it is looked for among the visible top-level windows.
    report::VistaPrevia *vista = nullptr;
    for (QWidget *v : QApplication::topLevelWidgets())
        if (auto *p = qobject_cast<report::VistaPrevia *>(v); p && p->isVisible())
            vista = p;
    ASSERT_NE(vista, nullptr);
    EXPECT_GE(vista->Documento().NumeroPaginas(), 1);

    // A second listing replaces the rows of the first.
    busca(*w);
    // Up to 1 February only Alfa's two items of 31/01 are due. Two rows mean the first listing was
    // replaced; appending would have given 5 + 2 = 7.
    w->DTPicker2()->setDate(QDate(2026, 2, 1));
    w->Picture8()->click();
    w->Orden(QStringLiteral("LISTADOGEN"));
    AbreBDTempListado();
    rs = BaseTempListado->OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM TEMPLISTTABLA"), dao::RecordsetType::Snapshot);
    EXPECT_EQ(rs->value(0).toInt(), 2);
    rs->Close();
    CierraBDTempListado();

    // Another user's listing goes to a file of that user: this user's rows stay.
    const QString usuario = sesion().UsuarioActivo;
    sesion().UsuarioActivo = QStringLiteral("OTRO");
    // An empty list is enough to create the file, whose name carries the user.
    ASSERT_TRUE(CopiaResumen({}, nullptr));
    EXPECT_TRUE(QFileInfo::exists(CarpetaPrograma() + QStringLiteral("/TEMPLISTADO OTRO.MDB")));
    // The user has to be put back before opening, because the name of the file depends on it. The
    // two rows of the last listing must still be there.
    sesion().UsuarioActivo = usuario;
    AbreBDTempListado();
    rs = BaseTempListado->OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM TEMPLISTTABLA"), dao::RecordsetType::Snapshot);
    EXPECT_EQ(rs->value(0).toInt(), 2);
    rs->Close();
    CierraBDTempListado();
    w->close(); // the previews go with the window
    QApplication::processEvents();
}

TEST_F(Ventana, DesdeElPanelDelDiaBuscaSuPeriodoYLoOlvidaAlCerrar)
{
    const struct {
        const char *caso;
        bool salir;
        bool habilita;
    } casos[] = {{"cierre de la ventana", false, false}, {"Salir", true, true}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // Set again for each case, because closing the window clears both dates.
        session::mando().PanelDesde = QStringLiteral("01/02/2026");
        session::mando().PanelHasta = QStringLiteral("28/02/2026");
        auto w = abre();
        EXPECT_EQ(w->DTPicker1()->date(), QDate(2026, 2, 1));
        EXPECT_EQ(w->DTPicker2()->date(), QDate(2026, 2, 28));
        // No search button was pressed: with a period from the start panel the window searches as
        // it opens. Only Beta's 15/02 falls in February; the empty entry is the total row.
        EXPECT_EQ(columna(*w, C::Vencimiento), (QStringList{"15/02/2026", ""}));
        // Optional, to tell a signal that never came from one that came with false.
        std::optional<bool> habilita;
        QObject::connect(w.get(), &FAUTO::Descargada, [&](bool h) { habilita = h; });
        // The two ways out differ in the value of the signal: the order gives true and closing the
        // window gives false. Both forget the period, so the next opening starts without it.
        if (c.salir)
            w->Orden(QStringLiteral("SALIR"));
        else
            w->close();
        ASSERT_TRUE(habilita.has_value());
        EXPECT_EQ(*habilita, c.habilita);
        EXPECT_TRUE(session::mando().PanelDesde.isEmpty());
        EXPECT_TRUE(session::mando().PanelHasta.isEmpty());
    }
}

TEST_F(Ventana, LaAyudaAbreSuPagina)
{
    // Has to exist before the order, so that the page is recorded here instead of being opened on
    // the machine running the test.
    devices::LanzadorGrabador lanzador;
    auto w = abre();
    w->Orden(QStringLiteral("AYUDA"));
    ASSERT_EQ(lanzador.Llamadas().size(), 1);
    EXPECT_EQ(lanzador.Llamadas()[0].objetivo, "html\\torv33xd.htm");
}

} // namespace
