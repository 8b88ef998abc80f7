// Rezize on a company TORVEX made and holds open, started from TORVEX's menu:
// a family added with the generator's "+" and the variants generated in it.
#include "data/maestros/Articulos.h"
#include "data/maestros/Familias.h"
#include "data/maestros/Rezize.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/ui/DialogosGuion.h"
#include "platform/ui/SideBar.h"
#include "platform/ui/grid/FlexGrid.h"
#include "programs/Rezize/ArranqueRezize.h"
#include "programs/Rezize/FRezize.h"
#include "programs/Rezize/RezizeMain.h"
#include "data/ModuloFichero.h"
#include "platform/dao/Workspace.h"
#include "EmpresaRezize.h"
#include "TecleoRezize.h"
#include "support/InstalacionDePrueba.h"
#include "support/Espera.h"
#include "support/MensajeEml.h"
#include "support/RegistrosDePrograma.h"
#include "support/TextoPdf.h"
#include "support/ArticuloTecleado.h"
#include "support/FacturaEnInstalacion.h"
#include "support/FilasGuardadas.h"
#include "support/TerminalDePrueba.h"
#include "platform/core/Reloj.h"
#include "data/ventas/Albaranes.h"
#include "pos/terminal/AlmacenTickets.h"
#include "pos/terminal/LineasTicket.h"
#include "pos/terminal/SesionCaja.h"
#include "masters/articulos/MANTART.h"
#include "platform/report/Impresoras.h"
#include "reports/dialogo/Form1.h"
#include "reports/dialogo/LISTA.h"
#include "reports/listings/ListImp.h"
#include "resources/Recursos.h"

#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTextEdit>
#include <QTreeWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace torvex;

namespace {

// Runs the steps once a window shows (a modal one runs its own loop).
void cuandoAparezca(const char *nombre, std::function<void(QWidget *)> pasos)
{
    // The timer has no parent and frees itself from its own callback, so this helper returns at
    // once. That lets the caller register the steps first and only then make the call that opens
    // the window.
    auto *reloj = new QTimer;
    // The callback keeps its own copy of the steps but only the pointer to the name, so the name
    // must outlive the wait; the callers pass string literals.
    QObject::connect(reloj, &QTimer::timeout, [reloj, nombre, pasos] {
        QWidget *v = test::VentanaVisible<QWidget>(nombre);
        if (!v)
            return;
        // The timer stops before the steps run because they may spin the event loop themselves
        // (processEvents, another modal window), and a tick there would find the same window and
        // run them twice. deleteLater is needed because the timer is still inside its own signal.
        reloj->stop();
        reloj->deleteLater();
        pasos(v);
    });
    reloj->start(20);
}

using test::pulsa;
using test::tecleaCelda;
using test::teclea;

// Reads the first two columns of each row, joined by one space, so the query must select at least
// two. An empty second column still leaves the space: an article with no family comes out as
// "0000000500 ". Row order is the query's, hence the ORDER BY in the callers.
QStringList filas(const dao::DatabaseRef &base, const QString &sql)
{
    QStringList l;
    dao::RecordsetRef rs = base->OpenRecordset(sql, dao::RecordsetType::Snapshot);
    // The end is tested before the first read, so a query with no rows gives an empty list.
    for (; !rs->eof(); rs->MoveNext())
        l << rs->value(0).toString() + u' ' + rs->value(1).toString();
    rs->Close();
    return l;
}

// An article stored in the company, as TORVEX's articles window leaves it.
void guardaArticulo(const test::InstalacionDePrueba &instalacion, const QString &insercion)
{
    // Opens the company's ARTICULOS.MDB directly and closes it again before returning. The tests
    // call it before Rezize starts, so the base article is already there when the generator looks
    // for it.
    dao::DatabaseRef articulos =
        data::EspacioTrabajo().OpenDatabase(instalacion.CarpetaEmpresa() + QStringLiteral("/ARTICULOS.MDB"));
    articulos->Execute(insercion);
    articulos->Close();
}

// Rezize's main window once it shows; nullptr, with the run ended, when it does not.
rezize::RezizeMain *principalDeRezize()
{
    auto *m = test::VentanaVisible<rezize::RezizeMain>("RezizeMain");
    // The steps run inside Rezize's event loop, so a failure here has to end that loop too, or
    // ArrancaRezize would go on waiting for a user. The caller still has to check for nullptr
    // before it goes on.
    if (!m) {
        ADD_FAILURE() << "no RezizeMain";
        QApplication::exit(1);
    }
    return m;
}

// Rezize started from TORVEX's menu with the command line and ticket TORVEX
// wrote, the user's steps run on its main window once it shows, the window
// closed after them. What Rezize returned.
int conRezize(test::InstalacionDePrueba &instalacion, const std::function<void(rezize::RezizeMain *)> &pasos)
{
    // Lanza hands back the launch as data, a target and its arguments. The arguments are then
    // given to ArrancaRezize in this same process, so the test can reach Rezize's widgets
    // directly.
    const devices::LanzadorGrabador::Llamada llamada =
        instalacion.Lanza([](session::ArranqueProgramas &a) { a.ArrancaRezize(); });
    // This is an EXPECT because GoogleTest's ASSERT macros return without a value and cannot be
    // used in a function that returns int.
    EXPECT_EQ(llamada.objetivo, QStringLiteral("Rezize"));
    test::QuitaVentanasRezizeAlTerminar();
    // The shot is queued before ArrancaRezize is called and fires once an event loop runs.
    // Capturing the steps by reference works because this function stays blocked in ArrancaRezize
    // while they run.
    QTimer::singleShot(0, qApp, [&pasos] {
        rezize::RezizeMain *m = principalDeRezize();
        if (!m)
            return;
        // Typed keys go to the widget with the focus, and some steps ask for
        // QApplication::focusWidget(), so the main window has to be the active one first.
        QApplication::setActiveWindow(m);
        pasos(m);
        // This runs even when an ASSERT inside the steps fails, since that only returns from the
        // steps' own lambda. Exit code 0 tells a normal end from the 1 of principalDeRezize.
        m->close();
        QApplication::exit(0);
    });
    const test::SinRegistrosDePrograma sinRegistros;
    return rezize::ArrancaRezize(llamada.argumentos);
}

// The colours of the company's colour table, as the colours window leaves them.
void coloresDeLaEmpresa(rezize::FRezize *g, std::initializer_list<std::pair<const char *, const char *>> lista)
{
    // The rows go in through data::BaseRezize behind the generator's back, so its colour list has
    // to be read again afterwards. The callers do this from inside the running program and before
    // the colours step.
    for (const auto &[codigo, descripcion] : lista)
        data::BaseRezize->Execute(QStringLiteral("INSERT INTO COLORES (COD, DESC, COLOR) VALUES (?, ?, 0)"),
                                  {QString::fromLatin1(codigo), QString::fromLatin1(descripcion)});
    g->LeerColores();
}

// The generator's header and sizes as a user gives them: family 1, the base
// article 500, sizes 38 to 40 by steps of 2; then the colours step.
void cabeceraYTallas(rezize::FRezize *g)
{
    // The order follows the generator's steps: family and base article, AVANZAR, first and last
    // size, AVANZAR. The step of 2 is not typed. With 38 and 40 this gives two sizes, so each
    // colour chosen afterwards adds two variants. The short numbers end up padded, family 1 as
    // 0001 and article 500 as 0000000500.
    teclea(g, "Text1", QStringLiteral("1"));
    teclea(g, "Text7", QStringLiteral("500"));
    pulsa(g, "AVANZAR");
    teclea(g, "Text3", QStringLiteral("38"));
    teclea(g, "Text4", QStringLiteral("40"));
    pulsa(g, "AVANZAR");
}

} // namespace

// A colour of the series typed in the colours grid as the README has it, by
// its code or by its name, is that colour, whatever the list shows first; a
// colour the company does not have is refused where it was typed.
TEST(RezizeEnInstalacion, UnColorTecleadoPorSuCodigoOSuNombreEsEseColorYUnoQueNoExisteSeRechaza)
{
    test::InstalacionDePrueba instalacion;
    instalacion.AbreTorvex();
    guardaArticulo(instalacion, QStringLiteral("INSERT INTO ArticulosTabla (ArtCodigo, Descripcion, MedioCoste) "
                                               "VALUES ('0000000500', 'CAMISA', 10)"));
    ui::DialogosGuion guion;
    // The lists live outside the steps so that they can be compared after Rezize has ended.
    QStringList celdas, mensajes, generados;
    EXPECT_EQ(conRezize(instalacion,
                        [&](rezize::RezizeMain *m) {
                            rezize::FRezize *g = m->Generador();
                            coloresDeLaEmpresa(g, {{"01", "NATURAL"}, {"02", "NOGAL"}});
                            cabeceraYTallas(g);
                            // Row 0 of the grid is its heading, so the first colour goes in row 1.
                            // The colours are typed in the reverse of the table's order, 02 before
                            // 01, which shows later in the order of the generated codes.
                            EXPECT_TRUE(tecleaCelda(g->C(), 1, 0, QStringLiteral("02")));
                            // The name is typed in lower case although the table holds NATURAL:
                            // the match ignores case, and the cell ends as "01-NATURAL".
                            EXPECT_TRUE(tecleaCelda(g->C(), 2, 0, QStringLiteral("natural")));
                            // The answer has to be queued before the typing, because the refusal
                            // opens its message while tecleaCelda is still running.
                            guion.Responde(ui::vbOK);
                            EXPECT_FALSE(tecleaCelda(g->C(), 3, 0, QStringLiteral("07")));
                            mensajes = guion.Mensajes();
                            // The refused text is still in the open cell editor. Escape drops it,
                            // which leaves row 3 empty, and GENERAR then works with the two
                            // accepted colours only.
                            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
                            for (int f = 1; f < g->C()->Rows(); ++f)
                                celdas << g->C()->TextMatrix(f, 0);
                            pulsa(g, "GENERAR");
                            pulsa(g, "GRABAR");
                            // The family filter leaves out the base article, which was stored
                            // without a family, so only the variants are listed.
                            generados = filas(data::BaseArticulos,
                                              QStringLiteral("SELECT ArtCodigo, Descripcion FROM ArticulosTabla "
                                                             "WHERE Familia = '0001' ORDER BY ArtCodigo"));
                        }),
              0);
    EXPECT_EQ(celdas, (QStringList{"02-NOGAL", "01-NATURAL", ""}));
    EXPECT_EQ(mensajes, QStringList{QStringLiteral("«07» no es ningún color de la tabla de colores: elija uno de la "
                                                   "lista o créelo en la ventana de Colores.")});
    // Two sizes by two colours give four variants, with sizes in the outer loop and colours in
    // grid order in the inner one. Each code ends in size and colour: 0000103802 is the first
    // variant, size 38, colour 02, and 0000203801 the second, size 38, colour 01.
    EXPECT_EQ(generados, (QStringList{"0000103802 CAMISA 38 NOGAL", "0000203801 CAMISA 38 NATURAL",
                                      "0000304002 CAMISA 40 NOGAL", "0000404001 CAMISA 40 NATURAL"}));
}

// The side bar's "Artículos" window saves a new article in Rezize as it does
// in TORVEX: with its price and a stock of 0.
TEST(RezizeEnInstalacion, LaVentanaDeArticulosDeSuBarraLateralGrabaUnArticuloNuevo)
{
    test::InstalacionDePrueba instalacion;
    instalacion.AbreTorvex();
    ui::DialogosGuion guion;
    QString codigo;
    EXPECT_EQ(conRezize(instalacion,
                        [&](rezize::RezizeMain *m) {
                            // The steps for MANTART are registered before the side bar is clicked,
                            // because the window has to be filled in and closed while that click
                            // is being handled.
                            test::CuandoAparezca<masters::MANTART>("MANTART", [&](masters::MANTART *v) {
                                codigo = test::TecleaArticuloNuevo(*v, QStringLiteral("Pantalon de pana"),
                                                                   QStringLiteral("25"));
                                v->close();
                            });
                            auto *lateral = m->findChild<QDockWidget *>(QStringLiteral("Lateral"));
                            auto *barra = lateral ? qobject_cast<ui::SideBar *>(lateral->widget()) : nullptr;
                            // A missing side bar ends only this lambda; conRezize still closes the
                            // main window and returns.
                            ASSERT_TRUE(barra);
                            barra->ClickItem(barra->FindItem(QStringLiteral("ARTICULOS")));
                        }),
              0);
    // The script was given no answers, so any message at all counts as a failure, and its text is
    // printed.
    EXPECT_TRUE(guion.Mensajes().isEmpty()) << guion.Mensajes().join(u'|').toStdString();
    // No article was stored beforehand, so the first code proposed is number 1, padded to ten
    // digits.
    EXPECT_EQ(codigo, "0000000001");
    EXPECT_EQ(test::ArticuloGuardado(instalacion.CarpetaEmpresa(), codigo), "0000000001|Pantalon de pana|25|0");
}

// The variants the generator stores have a stock of 0, as every new article:
// TORVEX's articles listing prints it from the start, before any sale.
TEST(RezizeEnInstalacion, LasVariantesGrabadasTienenStockCeroYElListadoDeTorvexLoImprime)
{
    test::InstalacionDePrueba instalacion;
    instalacion.AbreTorvex();
    recursos::InstalaRecursos();
    // The base carries its price in TarifaPrecioVenta7 only, the one that ArticuloGuardado and the
    // listing show as 19.9.
    guardaArticulo(instalacion, QStringLiteral("INSERT INTO ArticulosTabla (ArtCodigo, Descripcion, MedioCoste, "
                                               "TarifaPrecioVenta7, Stock) VALUES ('0000000500', 'CAMISA', 10, 19.9, 0)"));
    ui::DialogosGuion guion;
    EXPECT_EQ(conRezize(instalacion,
                        [&](rezize::RezizeMain *m) {
                            rezize::FRezize *g = m->Generador();
                            coloresDeLaEmpresa(g, {{"01", "AZUL"}});
                            cabeceraYTallas(g);
                            EXPECT_TRUE(tecleaCelda(g->C(), 1, 0, QStringLiteral("01")));
                            pulsa(g, "GENERAR");
                            pulsa(g, "GRABAR");
                        }),
              0);
    EXPECT_TRUE(guion.Mensajes().isEmpty()) << guion.Mensajes().join(u'|').toStdString();
    // One colour by two sizes gives two variants. The stored text is code, description, price and
    // stock; the last field has to be 0 and not empty, which is what the listing further down
    // depends on.
    for (const auto &[codigo, guardado] : {std::pair{"0000103801", "0000103801|CAMISA 38 AZUL|19.9|0"},
                                           std::pair{"0000204001", "0000204001|CAMISA 40 AZUL|19.9|0"}})
        EXPECT_EQ(test::ArticuloGuardado(instalacion.CarpetaEmpresa(), QString::fromLatin1(codigo)), guardado);

    // TORVEX's articles listing, printed to paper.
    instalacion.AbreEnEsteProceso();
    // The test printer has to exist and be the current one before the listing is printed; it keeps
    // each print as a file in a new folder, which the test then reads back.
    report::ImpresorasPrueba impresoras({QStringLiteral("Oficina")}, test::freshDir(QStringLiteral("impresas")));
    report::FijaImpresoraActual(QStringLiteral("Oficina"));
    auto *listados = new reports::ListImp;
    ASSERT_TRUE(listados->EligeNodo(QStringLiteral("C1")));
    listados->Visualiza(2);
    // Exactly one print is required before the first is indexed. If there is none, the messages
    // shown are the best hint as to why.
    ASSERT_EQ(impresoras.Impresiones().size(), 1u) << guion.Mensajes().join(u'|').toStdString();
    const QString texto = test::textoPdf(impresoras.Impresiones()[0].fichero);
    QStringList lineas;
    // Only article rows start with "000" here, so headings and totals drop out. simplified() turns
    // the column gaps into single spaces, and a blank column vanishes: the base article has no
    // family, so its stock follows its description directly.
    for (const QString &l : texto.split(u'\n'))
        if (l.trimmed().startsWith(QLatin1String("000")))
            lineas << l.simplified();
    // Code, description, family, stock, average cost and tariff A.
    EXPECT_EQ(lineas, (QStringList{"0000000500 CAMISA 0 10,00 19,90", "0000103801 CAMISA 38 AZUL 0001 0 10,00 19,90",
                                   "0000204001 CAMISA 40 AZUL 0001 0 10,00 19,90"}))
        << texto.toStdString();
    listados->Salir();
}

// Goes through the whole path by hand instead of with conRezize: the family window opened from the
// generator, two colours, sizes 36 and 38, then GENERAR and GRABAR. What the steps read is kept in
// outer variables and compared once Rezize has returned.
TEST(RezizeEnInstalacion, AnadeUnaFamiliaConElMasYGeneraSusTallasPorColor)
{
    test::InstalacionDePrueba instalacion;
    instalacion.AbreTorvex();
    guardaArticulo(instalacion, QStringLiteral("INSERT INTO ArticulosTabla (ArtCodigo, Descripcion, TarifaPrecioVenta1, "
                                               "MedioCoste) VALUES ('0000000500', 'PANTALON VAQUERO', 30, 10)"));
    const devices::LanzadorGrabador::Llamada llamada =
        instalacion.Lanza([](session::ArranqueProgramas &a) { a.ArrancaRezize(); });
    ASSERT_EQ(llamada.objetivo, QStringLiteral("Rezize"));
    test::QuitaVentanasRezizeAlTerminar();

    ui::DialogosGuion guion;
    QStringList familias, generados;
    QString barra;
    QTimer::singleShot(0, qApp, [&] {
        rezize::RezizeMain *m = principalDeRezize();
        if (!m)
            return;
        rezize::FRezize *g = m->Generador();
        // Registered before the "+" button is clicked: the click opens FAMILIAS, and these steps
        // fill it in, save and close it. The code after the click counts on the family already
        // being stored.
        cuandoAparezca("FAMILIAS", [](QWidget *f) {
            teclea(f, "Text1", QStringLiteral("7"));
            teclea(f, "Text2", QStringLiteral("VAQUEROS"));
            auto *lateral = f->findChild<ui::SideBar *>();
            ASSERT_NE(lateral, nullptr);
            lateral->ClickItem(lateral->FindItem(QStringLiteral("GRABAR")));
            // Lets whatever the save has queued run before the window is closed.
            QApplication::processEvents();
            f->close();
        });
        g->findChild<QToolButton *>(QStringLiteral("Familias"))->click();
        // The family was typed as 7 and is looked for as 0007: codes are stored padded to four
        // digits.
        familias = filas(data::BaseFamilias, QStringLiteral("SELECT FAMICODIGO, FAMIDESCRIPCION FROM FAMI ORDER BY FAMICODIGO"));
        // The family just added is the one the generator takes.
        EXPECT_EQ(g->findChild<QLineEdit *>(QStringLiteral("Text1"))->text(), QStringLiteral("0007"));
        EXPECT_EQ(g->findChild<QLineEdit *>(QStringLiteral("Text6"))->text(), QStringLiteral("VAQUEROS"));
        // The base article can be typed only once the generator has a family, so this field being
        // enabled shows that the new one was taken.
        EXPECT_TRUE(g->findChild<QLineEdit *>(QStringLiteral("Text7"))->isEnabled());

        for (const auto &c : {std::pair{"01", "AZUL"}, std::pair{"02", "ROJO"}})
            data::BaseRezize->Execute(QStringLiteral("INSERT INTO COLORES (COD, DESC, COLOR) VALUES (?, ?, 0)"),
                                      {c.first, c.second});
        g->LeerColores();
        // FAMILIAS was the last window in use, so the main one is made active again before more
        // keys are sent.
        QApplication::setActiveWindow(m);
        teclea(g, "Text1", QStringLiteral("7"));
        teclea(g, "Text7", QStringLiteral("500"));
        // Only Text1 and Text7 were typed. Text6 and Text2 are filled in by the generator from the
        // family and the base article, so an empty one means that a lookup found nothing.
        for (const char *c : {"Text1", "Text6", "Text7", "Text2"})
            EXPECT_FALSE(g->findChild<QLineEdit *>(QString::fromLatin1(c))->text().isEmpty()) << c;
        pulsa(g, "AVANZAR");
        teclea(g, "Text3", QStringLiteral("36"));
        teclea(g, "Text4", QStringLiteral("38"));
        pulsa(g, "AVANZAR");
        int fila = 1;
        for (const char *color : {"01-AZUL", "02-ROJO"}) {
            // The cell is written directly in its final "code-name" form instead of through an
            // editor, so AfterEdit is emitted by hand to let the generator react. The row counter
            // moves on only after the signal has carried the row just written.
            g->C()->setTextMatrix(fila, 0, QString::fromLatin1(color));
            emit g->C()->AfterEdit(fila++, 0);
        }
        pulsa(g, "GENERAR");
        pulsa(g, "GRABAR");
        barra = m->statusBar()->currentMessage();
        // This query has no family filter, so the base article comes first in the result, with
        // nothing after its space.
        generados = filas(data::BaseArticulos,
                          QStringLiteral("SELECT ArtCodigo, Familia FROM ArticulosTabla ORDER BY ArtCodigo"));
        EXPECT_TRUE(m->grab().save(test::artifactDir() + QStringLiteral("/Instalacion-Rezize.png")));
        m->close();
        QApplication::exit(0);
    });
    const test::SinRegistrosDePrograma sinRegistros;
    EXPECT_EQ(rezize::ArrancaRezize(llamada.argumentos), 0);
    EXPECT_TRUE(familias.contains(QStringLiteral("0007 VAQUEROS"))) << familias.join(u'|').toStdString();
    // Sizes 36 and 38 by colours 01 and 02 give four variants: 0000103601 is the first, size 36 in
    // colour 01, and 0000403802 the fourth, size 38 in colour 02. All four carry the new family,
    // and the base article keeps its empty one.
    EXPECT_EQ(generados, (QStringList{"0000000500 ", "0000103601 0007", "0000203602 0007", "0000303801 0007",
                                      "0000403802 0007"}));
    EXPECT_EQ(barra, "4 artículos grabados (4 nuevos).");
    EXPECT_TRUE(guion.Mensajes().isEmpty()) << guion.Mensajes().join(u'|').toStdString();
}

// Takes the colours from their own window to the generator. It checks three rules on the way: a
// colour code must be two digits, the next free code is proposed after each save, and one colour
// cannot appear twice in a series.
TEST(RezizeEnInstalacion, LosColoresHanDeTenerCodigoDeCifrasNoSeRepitenYGeneran)
{
    test::InstalacionDePrueba instalacion;
    instalacion.AbreTorvex();
    guardaArticulo(instalacion, QStringLiteral("INSERT INTO ArticulosTabla (ArtCodigo, Descripcion, TarifaPrecioVenta1, "
                                               "MedioCoste) VALUES ('0000000500', 'CAMISA', 30, 10)"));
    const devices::LanzadorGrabador::Llamada llamada =
        instalacion.Lanza([](session::ArranqueProgramas &a) { a.ArrancaRezize(); });
    test::QuitaVentanasRezizeAlTerminar();

    ui::DialogosGuion guion;
    QStringList mensajes, colores, codigos, barra;
    QTimer::singleShot(0, qApp, [&] {
        rezize::RezizeMain *m = principalDeRezize();
        if (!m)
            return;
        rezize::FRezize *g = m->Generador();
        // The colours window, from the main window's top bar: letters are
        // refused where they are typed; the proposed codes are taken.
        cuandoAparezca("FColores", [&](QWidget *f) {
            auto *c = f->findChild<QLineEdit *>(QStringLiteral("Text1"));
            // With an empty colour table the first code proposed is 01.
            EXPECT_EQ(c->text(), QStringLiteral("01"));
            // Queued first because leaving the field with letters in it opens the message at once.
            // The refused text stays in the field for the user to correct.
            guion.Responde(ui::vbOK);
            teclea(f, "Text1", QStringLiteral("Az"));
            EXPECT_EQ(c->text(), QStringLiteral("Az"));
            // A copy of the messages so far, taken before the generator adds its own; the checks
            // at the end skip this first one with mid(1).
            mensajes = guion.Mensajes();
            auto *lateral = f->findChild<ui::SideBar *>();
            // Saves through the side bar and notes what the main window's status bar says after
            // each save, so the two texts can be compared in order.
            const auto graba = [&] {
                lateral->ClickItem(lateral->FindItem(QStringLiteral("GRABAR")));
                QApplication::processEvents();
                barra << m->statusBar()->currentMessage();
            };
            teclea(f, "Text1", QStringLiteral("01"));
            teclea(f, "Text2", QStringLiteral("AZUL"));
            graba();
            EXPECT_EQ(c->text(), QStringLiteral("02")) << "the next code is proposed";
            // Only the name is typed for the second colour: its code is the 02 that the window
            // proposed.
            teclea(f, "Text2", QStringLiteral("ROJO"));
            graba();
            f->close();
        });
        m->findChild<QAction *>(QStringLiteral("BColores"))->trigger();
        colores = filas(data::BaseRezize, QStringLiteral("SELECT COD, DESC FROM COLORES ORDER BY COD"));

        QApplication::setActiveWindow(m);
        // There is no LeerColores call here, unlike in the tests that insert colours by SQL: the
        // generator has to learn of the new colours from the program itself.
        cabeceraYTallas(g);
        EXPECT_TRUE(test::EscribeCelda(g->C(), 1, QStringLiteral("01-AZUL")));
        guion.Responde(ui::vbOK);
        // The repeated colour is refused and row 2 can be filled again, so the next line writes
        // 02-ROJO in that same row.
        EXPECT_FALSE(test::EscribeCelda(g->C(), 2, QStringLiteral("01-AZUL")));
        EXPECT_TRUE(test::EscribeCelda(g->C(), 2, QStringLiteral("02-ROJO")));
        pulsa(g, "GENERAR");
        // Reads the result grid, code and description, without pressing GRABAR: this test is about
        // what is generated, not what is stored.
        for (int f = 1; f < g->F()->Rows(); ++f)
            codigos << g->F()->TextMatrix(f, 0) + u' ' + g->F()->TextMatrix(f, 1);
        EXPECT_TRUE(m->grab().save(test::artifactDir() + QStringLiteral("/Instalacion-Rezize-colores.png")));
        m->close();
        QApplication::exit(0);
    });
    const test::SinRegistrosDePrograma sinRegistros;
    EXPECT_EQ(rezize::ArrancaRezize(llamada.argumentos), 0);
    EXPECT_EQ(mensajes, QStringList{QStringLiteral("El código de color «Az» no sirve: ha de ser un número de dos "
                                                   "cifras (de 00 a 99), porque el generador lo pone al final del "
                                                   "código de cada artículo.")});
    EXPECT_EQ(colores, (QStringList{"01 AZUL", "02 ROJO"}));
    EXPECT_EQ(barra, (QStringList{"Color 01 grabado.", "Color 02 grabado."}));
    EXPECT_EQ(guion.Mensajes().mid(1), QStringList{QStringLiteral("El color «01-AZUL» ya está en la serie.")});
    EXPECT_EQ(codigos, (QStringList{"0000103801 CAMISA 38 AZUL", "0000203802 CAMISA 38 ROJO",
                                    "0000304001 CAMISA 40 AZUL", "0000404002 CAMISA 40 ROJO"}));
}

// The articles' listing sent by "E-Mail" from the report dialog, as a user of
// Rezize does it: with a mail program on the PATH (a stand-in that records
// what it is given) and with none, when the message is left in a folder.
TEST(RezizeEnInstalacion, ElListadoPorEMailLlegaAlProgramaDeCorreoOQuedaEnUnMensaje)
{
    test::InstalacionDePrueba instalacion;
    // TORVEX's first start leaves the shipped templates in the program folder.
    recursos::InstalaRecursos();
    instalacion.AbreTorvex();
    guardaArticulo(instalacion, QStringLiteral("INSERT INTO ArticulosTabla (ArtCodigo, Descripcion, Familia, "
                                               "TarifaPrecioVenta7) VALUES ('0000000500', 'CAMISA DE LINO', '0001', "
                                               "19.9)"));
    const QString programas = test::freshDir(QStringLiteral("programas"));
    const QString registro = test::freshDir(QStringLiteral("registro")) + QStringLiteral("/argumentos");
    {
        QFile guion(programas + QStringLiteral("/xdg-email"));
        ASSERT_TRUE(guion.open(QIODevice::WriteOnly));
        // Each argument is written with a NUL after it, since the message body has line breaks of
        // its own. The script writes to a ".part" file and renames it at the end, so once the
        // final name exists the record is complete.
        guion.write("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\0' \"$a\"; done > \"" + QFile::encodeName(registro)
                    + ".part\" && mv \"" + QFile::encodeName(registro) + ".part\" \"" + QFile::encodeName(registro)
                    + "\"\n");
        guion.close();
        // Without the execute permission the script could not be started as a program from the
        // PATH.
        guion.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    const QString nada = test::freshDir(QStringLiteral("sin-programas"));
    const QByteArray camino = qgetenv("PATH");
    const QString mensajes = test::freshDir(QStringLiteral("mensajes"));

    for (const bool hayPrograma : {true, false}) {
        SCOPED_TRACE(hayPrograma ? "con programa de correo" : "sin programa de correo");
        qputenv("PATH", hayPrograma ? (programas.toUtf8() + ':' + camino) : nada.toUtf8());
        const devices::LanzadorGrabador::Llamada llamada =
            instalacion.Lanza([](session::ArranqueProgramas &a) { a.ArrancaRezize(); });
        test::QuitaVentanasRezizeAlTerminar();
        ui::DialogosGuion guion;
        // Answers are used in the order they are queued. Without a mail program the first question
        // is where to save the message, so the file name has to come before the OK for the closing
        // notice.
        if (!hayPrograma)
            guion.Responde(mensajes + QStringLiteral("/Tarifas.eml"));
        guion.Responde(ui::vbOK);
        bool enviado = false;
        QTimer::singleShot(0, qApp, [&] {
            rezize::RezizeMain *m = principalDeRezize();
            if (!m)
                return;
            // The watchers are nested in the order the windows open: MANTART, then the LISTA
            // dialog, then the mail form. Each is registered just before the action that opens its
            // window, and each window is closed once the inner one is done.
            cuandoAparezca("MANTART", [&](QWidget *mantenimiento) {
                cuandoAparezca("LISTA", [&](QWidget *dialogo) {
                    auto *lista = qobject_cast<reports::LISTA *>(dialogo);
                    ASSERT_NE(lista, nullptr);
                    lista->TreeView1()->setCurrentItem(lista->TreeView1()->topLevelItem(1));
                    cuandoAparezca("Form1", [&](QWidget *v) {
                        auto *correo = qobject_cast<reports::Form1 *>(v);
                        correo->Text1()->setText(QStringLiteral("tienda@ejemplo.es"));
                        correo->RichTextBox1()->setPlainText(QStringLiteral("Nuestras tarifas."));
                        // Set before the click so that it shows the mail form was reached,
                        // whatever sending does afterwards.
                        enviado = true;
                        correo->Command1()->click();
                    });
                    lista->SSListBar1()->ClickItem(lista->SSListBar1()->FindItem(QStringLiteral("DOS")));
                    lista->close();
                });
                qobject_cast<masters::MANTART *>(mantenimiento)->ListItemClick(QStringLiteral("LISTADO"));
                mantenimiento->close();
            });
            m->Comando(QStringLiteral("ARTICULOS"));
            m->close();
            QApplication::exit(0);
        });
        const test::SinRegistrosDePrograma sinRegistros;
        EXPECT_EQ(rezize::ArrancaRezize(llamada.argumentos), 0);
        qputenv("PATH", camino); // the test's own tools read the PDF
        EXPECT_TRUE(enviado) << guion.Mensajes().join(u'|').toStdString();

        QString pdf;
        if (hayPrograma) {
            // The mail program is a separate process and may still be running when Rezize has
            // returned, so its record is waited for.
            ESPERA_QUE(QFileInfo::exists(registro));
            QFile f(registro);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            QList<QByteArray> partes = f.readAll().split('\0');
            // The last argument also ends in a NUL, so the split leaves one empty piece at the
            // end, which is not an argument.
            partes.removeLast();
            QStringList argumentos;
            for (const QByteArray &a : partes)
                argumentos << QString::fromUtf8(a);
            // Eight are expected: --utf8, --subject and its text, --body and its text, --attach
            // and the file, and the address. The count is required before the fixed positions are
            // read.
            ASSERT_EQ(argumentos.size(), 8) << argumentos.join(u'|').toStdString();
            pdf = argumentos[6];
            EXPECT_EQ(argumentos.mid(0, 3), (QStringList{"--utf8", "--subject", "Tarifas de precios por familias"}));
            EXPECT_EQ(argumentos[3], QStringLiteral("--body"));
            // Only the start of the body is compared: the typed text and then a blank line, with
            // CRLF line ends. The program may add its own text after it.
            EXPECT_TRUE(argumentos[4].startsWith(QStringLiteral("Nuestras tarifas.\r\n\r\n")));
            EXPECT_EQ(argumentos[5], QStringLiteral("--attach"));
            EXPECT_EQ(argumentos[7], QStringLiteral("tienda@ejemplo.es"));
            EXPECT_EQ(QFileInfo(pdf).fileName(), QStringLiteral("Tarifa por familias.pdf"));
            EXPECT_EQ(guion.Mensajes(), QStringList{QStringLiteral("Se ha abierto su programa de correo con el documento "
                                                                   "Tarifa por familias.pdf adjunto: revise el mensaje y "
                                                                   "envíelo desde allí.")});
        } else {
            EXPECT_EQ(guion.Mensajes(),
                      QStringList{QStringLiteral("No hay ningún programa de correo en este equipo. El mensaje, con el "
                                                 "documento adjunto, se ha guardado en ")
                                  + mensajes + QStringLiteral("/Tarifas.eml. Ábralo con su programa de correo para "
                                                              "enviarlo.")});
            const test::Eml m = test::Eml::Lee(mensajes + QStringLiteral("/Tarifas.eml"));
            EXPECT_EQ(m.cabeceras.value(QStringLiteral("to")), QStringLiteral("tienda@ejemplo.es"));
            ASSERT_EQ(m.partes.size(), 2);
            // The attachment is written to a file because textoPdf reads from a path. The QFile
            // closes at the end of this block, so the bytes are on disk before the PDF is read.
            pdf = test::freshDir(QStringLiteral("leido")) + QStringLiteral("/adjunto.pdf");
            QFile f(pdf);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(m.partes[1].cuerpo);
        }
        const QString texto = test::textoPdf(pdf).simplified();
        EXPECT_TRUE(texto.contains(QStringLiteral("CAMISA DE LINO"))) << texto.toStdString();
    }
}

// A series generated once, then again and again wider: the variants carry
// every price of the base article, the till's too, so the till sells one at
// the base's price; the second run of the same series adds nothing and says
// what exists, the wider one adds only the sizes missing.
TEST(RezizeEnInstalacion, UnaSerieRepetidaAnadeSoloLoQueFaltaYLaCajaVendeLaVarianteAlPrecioDelBase)
{
    test::InstalacionDePrueba instalacion;
    instalacion.AbreTorvex();
    // VAT type 2 is the general 21 %: 10,00 before VAT, 12,10 at the till.
    guardaArticulo(instalacion,
                   QStringLiteral("INSERT INTO ArticulosTabla (ArtCodigo, Descripcion, TipoIVA, MedioCoste, UltCompra, "
                                  "TarifaPrecioVenta1, TarifaPrecioVenta7, TarifaPrecioVenta8, TPVPrecio, TPVDescuento, "
                                  "TasaPtoVerde) VALUES ('0000000500', 'CAMISA', '2', 6, '6.5', 40, 10, 9.5, 12.1, 10, "
                                  "0.02)"));
    ui::DialogosGuion guion;
    // The result grid's codes and descriptions after each generation, and
    // every message, in order.
    QList<QStringList> generadas;
    // One full pass of the generator, from size 38 to the given last size in colours 01 and 02. It
    // stops after GENERAR, so each caller decides whether the result is saved.
    const auto genera = [&](rezize::FRezize *g, const char *hasta) {
        teclea(g, "Text1", QStringLiteral("1"));
        teclea(g, "Text7", QStringLiteral("500"));
        pulsa(g, "AVANZAR");
        teclea(g, "Text3", QStringLiteral("38"));
        teclea(g, "Text4", QString::fromLatin1(hasta));
        pulsa(g, "AVANZAR");
        EXPECT_TRUE(tecleaCelda(g->C(), 1, 0, QStringLiteral("01")));
        EXPECT_TRUE(tecleaCelda(g->C(), 2, 0, QStringLiteral("02")));
        // Queued for the notice about articles that already exist. The first run shows none, which
        // is why only two messages are expected at the end for three runs.
        guion.Responde(ui::vbOK);
        pulsa(g, "GENERAR");
        QStringList filasF;
        for (int f = 1; f < g->F()->Rows(); ++f)
            filasF << g->F()->TextMatrix(f, 0) + u' ' + g->F()->TextMatrix(f, 1);
        generadas << filasF;
    };
    QStringList articulos;
    EXPECT_EQ(conRezize(instalacion,
                        [&](rezize::RezizeMain *m) {
                            rezize::FRezize *g = m->Generador();
                            coloresDeLaEmpresa(g, {{"01", "BLANCO"}, {"02", "NEGRO"}});
                            genera(g, "40");
                            pulsa(g, "GRABAR");
                            // The same series again, and then one size wider.
                            pulsa(g, "NUEVO");
                            // Nothing is saved after this run, since the whole series exists and
                            // the grid stays empty.
                            genera(g, "40");
                            pulsa(g, "NUEVO");
                            // Sizes 38, 40 and 42 in two colours make six variants; four are
                            // stored already, so only the two of size 42 are generated.
                            genera(g, "42");
                            pulsa(g, "GRABAR");
                            articulos = filas(data::BaseArticulos,
                                              QStringLiteral("SELECT ArtCodigo, Descripcion FROM ArticulosTabla "
                                                             "WHERE Familia = '0001' ORDER BY ArtCodigo"));
                        }),
              0);
    ASSERT_EQ(generadas.size(), 3);
    // The third run's codes follow the first's: the second took none.
    EXPECT_EQ(generadas[0].join(u'|').toStdString(), "0000103801 CAMISA 38 BLANCO|0000203802 CAMISA 38 NEGRO|"
                                                     "0000304001 CAMISA 40 BLANCO|0000404002 CAMISA 40 NEGRO");
    EXPECT_EQ(generadas[1].join(u'|').toStdString(), "");
    // The numbering goes on from the four stored variants: 0000504201 is the fifth, size 42 in
    // colour 01.
    EXPECT_EQ(generadas[2].join(u'|').toStdString(), "0000504201 CAMISA 42 BLANCO|0000604202 CAMISA 42 NEGRO");
    const QString existen = QStringLiteral("0000103801 CAMISA 38 BLANCO\n0000203802 CAMISA 38 NEGRO\n"
                                           "0000304001 CAMISA 40 BLANCO\n0000404002 CAMISA 40 NEGRO");
    EXPECT_EQ(guion.Mensajes().join(u'#').toStdString(),
              (QStringList{QStringLiteral("Todos los artículos de esta serie ya existen en la familia 0001:\n") + existen +
                               QStringLiteral("\nNo se ha generado ningún artículo."),
                           QStringLiteral("Estos artículos de la serie ya existen en la familia 0001 y no se generan "
                                          "otra vez:\n") +
                               existen + QStringLiteral("\nSe han generado los 2 que faltan.")})
                  .join(u'#')
                  .toStdString());
    EXPECT_EQ(articulos.join(u'|').toStdString(), "0000103801 CAMISA 38 BLANCO|0000203802 CAMISA 38 NEGRO|"
                                                  "0000304001 CAMISA 40 BLANCO|0000404002 CAMISA 40 NEGRO|"
                                                  "0000504201 CAMISA 42 BLANCO|0000604202 CAMISA 42 NEGRO");

    // Every price and cost of the base, the till's price, discount and fee and its VAT type.
    instalacion.AbreEnEsteProceso();
    const QString precios = QStringLiteral(
        "SELECT TarifaPrecioVenta1, TarifaPrecioVenta7, TarifaPrecioVenta8, MedioCoste, UltCompra, TPVPrecio, "
        "TPVDescuento, TasaPtoVerde, TipoIVA FROM ArticulosTabla WHERE ArtCodigo = ?");
    // One variant from each saved run, so the copy of the prices is checked both for the first
    // series and for the wider one.
    for (const char *codigo : {"0000203802", "0000604202"})
        EXPECT_EQ(test::FilasGuardadas(data::BaseArticulos, precios, {QString::fromLatin1(codigo)}).join(u';').toStdString(),
                  "40|10|9.5|6|6,5|12.1|10|0.02|2")
            << codigo;

    // The till, open with 50 in the drawer: the variant's line as a code
    // typed at the till makes it, sold and stored at the base's price.
    test::TiposIvaConSusCuentas(instalacion.empresa, {10, 21});
    // A fixed time makes the opening and the ticket independent of the day the test runs.
    FijaAhora(QDateTime(QDate(2026, 6, 15), QTime(10, 30)));
    // The fixed clock and the till's state belong to the whole process and not to this test, so
    // both are put back: a null date-time for the clock and a new EstadoTerminal for the till.
    test::alTerminar([] {
        FijaAhora(QDateTime());
        pos::terminal() = pos::EstadoTerminal{};
    });
    pos::EstadoTerminal &t = test::AbreTerminalDePrueba();
    // The function supplies the amount counted in the drawer. The result is the number of the
    // opening, which the terminal needs as its active one before a ticket is stored.
    const std::optional<double> apertura = pos::SesionCaja::CompruebaAperturaCaja([] { return 50.0; });
    ASSERT_TRUE(apertura);
    t.NumeroAperturaActiva = *apertura;
    const std::optional<pos::LineaTicket> linea = pos::LineasTicket::LineaDeArticulo(QStringLiteral("0000203802"));
    ASSERT_TRUE(linea);
    EXPECT_EQ(linea->Precio, 12.10);
    EXPECT_EQ(linea->Dto, 10);
    EXPECT_EQ(linea->Iva, 21);
    // The discount copied from the base applies to the price with VAT: 12.10 less 10 % is 10.89.
    EXPECT_EQ(pos::LineasTicket::TextoImporte(*linea).toStdString(), "10,89");
    pos::TicketPantalla ticket;
    ticket.Numero = pos::AlmacenTickets::SigNumTic();
    ticket.Cliente.Nombre = QStringLiteral("Ventas de Contado");
    ticket.Lineas << *linea;
    const pos::ResultadoGuardado r = pos::AlmacenTickets::GuardarTicket(ticket, 1, "0001", "0001");
    ASSERT_TRUE(r.guardado) << r.error.toStdString();
    // The stored line keeps both prices: 12.1 with VAT and 10 before it, as 10 x 1.21 = 12.1. Then
    // come the 10 % discount and the amount charged, 10.89.
    EXPECT_EQ(test::FilasGuardadas(data::BaseAlbaranes,
                                   QStringLiteral("SELECT ALBARAN2CodArticulo, ALBARAN2PrecioTPV, ALBARAN2Precio, "
                                                  "ALBARAN2Descuento, ALBARAN2ImporteTPV FROM ALBARANESLineas"))
                  .join(u';')
                  .toStdString(),
              "0000203802|12.1|10|10|10.89");
}
