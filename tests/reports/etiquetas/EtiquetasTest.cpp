// The label windows: layouts kept in the layout window, barcode labels
// printed from a purchase delivery note or from articles added by hand.
#include "data/CierraBases.h"
#include "data/compras/ComprasAlbaranes.h"
#include "data/companias/Empresas.h"
#include "data/empresa/BarraPrincipal.h"
#include "data/maestros/Articulos.h"
#include "data/sesion/Etiquetas.h"
#include "documents/grabacion/DespachoGrabacion.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Database.h"
#include "platform/report/Impresoras.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/CommandBarBand.h"
#include "platform/ui/CommandBarTool.h"
#include "platform/ui/DialogosGuion.h"
#include "platform/ui/SideBar.h"
#include "platform/ui/grid/FlexGrid.h"
#include "reports/etiquetas/ConfiguradorImpresionCodigosBarras.h"
#include "reports/etiquetas/MantenimientoEtiquetas.h"
#include "reports/etiquetas/MuestraEtiqueta.h"
#include "session/busqueda/LISEM.h"
#include "session/busqueda/RejaBusqueda.h"
#include "session/busqueda/ValoresBusqueda.h"
#include "session/mando/CatalogoVentanas.h"
#include "session/mando/HOTLINE.h"
#include "support/Espera.h"
#include "support/TestEnv.h"
#include "support/TextoPdf.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPixmap>
#include <QMenu>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace torvex::reports::test {
namespace {

using ui::FlexGrid;

// One article of the sample stock. SetUp copies each member into the table: descripcionEtiqueta
// becomes DescripcionCodigoBarras and tarifa7 becomes TarifaPrecioVenta7, the one tariff the
// samples fill.
struct Articulo {
    const char *codigo, *descripcion, *descripcionEtiqueta, *simbologia, *mensaje;
    double tarifa7;
};

// One line of a purchase delivery note. numero and serie together identify the note, since two
// series can use the same number, and linea gives the position of the line within it.
struct Linea {
    double numero;
    const char *serie;
    double linea;
    const char *codigo, *descripcion;
    double precio, cantidad;
};

// Shared ground for both windows. SetUp builds a fresh company with three articles and two
// layouts. A test then adds note lines, opens a window through abre, and reads the grid with
// columna and marcas or prints with imprime. Messages are checked in dialogos and printed files in
// impresoras.
class Etiquetas : public ::testing::Test
{
protected:
    // Runs in a fixed order: close whatever is open, set the company, year and folder, create and
    // open the tables, and only then add records. The fresh folder keeps one test's records out of
    // the next.
    void SetUp() override
    {
        data::CIERRABASES();
        ASSERT_TRUE(FijaEmpresaActiva(QStringLiteral("00001")));
        sesion().EjercicioActivo = QStringLiteral("2026");
        sesion().CarpetaEmpresa = torvex::test::freshDir(QStringLiteral("emp")) + QStringLiteral("/");
        data::CreaBDEtiquetas();
        data::AbreBDEtiquetas();
        data::CreaBDEmpresas();
        data::AbreBDEmpresas();
        data::CreaBDArticulos();
        data::AbreBDArticulos();
        data::CreaBDComprasAlbaranes();
        data::AbreBDComprasAlbaranes();
        ASSERT_TRUE(data::RsETIQUETAS.isSet() && data::RsArticulosTabla.isSet() && data::RsEMP.isSet());
        // Each article covers one case: T100 has a barcode but no label description, so another
        // description has to be used; T200 has both; T300 has no barcode, so it is listed but gets
        // no label.
        const Articulo articulos[] = {
            {"T100", "Tornillo", "", "10", "978020137962", 1.2},      // EAN-13
            {"T200", "Tuerca larga", "Tuerca", "6", "TVX-200", 12.5}, // Code 128
            {"T300", "Sin barras", "", "", "", 3},
        };
        for (const Articulo &a : articulos) {
            data::RsArticulosTabla->AddNew();
            data::RsArticulosTabla->setValue("ArtCodigo", QString::fromUtf8(a.codigo));
            data::RsArticulosTabla->setValue("Descripcion", QString::fromUtf8(a.descripcion));
            data::RsArticulosTabla->setValue("DescripcionCodigoBarras", QString::fromUtf8(a.descripcionEtiqueta));
            data::RsArticulosTabla->setValue("ARTISIMBOLOGIACODIGOBARRAS", QString::fromUtf8(a.simbologia));
            data::RsArticulosTabla->setValue("ARTIMENSAJECODIGOBARRAS", QString::fromUtf8(a.mensaje));
            data::RsArticulosTabla->setValue("TarifaPrecioVenta7", a.tarifa7);
            data::RsArticulosTabla->Update();
        }
        data::RsEMP->AddNew();
        data::RsEMP->setValue("MENUMEMPRESA", QStringLiteral("00001"));
        // Sets the three decimals that DecimalesPrecio reports and the tariffs are written with,
        // so 12.5 appears as 12,500.
        data::RsEMP->setValue("empdeciprecio", 3);
        data::RsEMP->Update();
        // The two layouts differ only in code, name and price mark, so a change seen after
        // switching between them comes from the price mark. The first is the one selected when the
        // window opens.
        diseno("00001", "Hoja tres por ocho", true);
        diseno("00002", "Sin precio", false);
    }
    // The origin and the note are reached through references that outlive the test, so both are
    // emptied here. Otherwise the next window could open with the values of this one.
    void TearDown() override
    {
        documents::OrigenEtiquetas().clear();
        documents::AlbaranParaEtiquetas() = {};
        data::CIERRABASES();
    }

    // Stores a layout of 3 labels across and 8 down, 24 a sheet. With these measures the corner of
    // place n is x = 4 + 65 * ((n - 1) % 3) and y = 10 + 32 * ((n - 1) / 3), the division being
    // whole. The positions expected in the PDF tests come from here, so a changed measure changes
    // them too.
    static void diseno(const char *id, const char *nombre, bool precio)
    {
        data::DisenoEtiqueta d;
        d.id = QString::fromLatin1(id);
        d.nombre = QString::fromUtf8(nombre);
        d.margenVertical = 10;
        d.margenHorizontal = 4;
        d.alto = 30;
        d.ancho = 60;
        d.separacionVertical = 2;
        d.separacionHorizontal = 5;
        d.numeroVertical = 8;
        d.numeroHorizontal = 3;
        d.impresora = QStringLiteral("Zebra");
        d.mostrarCodigo = d.mostrarDescripcion = true;
        d.mostrarPrecio = precio;
        data::GrabaDisenoEtiqueta(d);
    }
    // Adds the lines in the order given, without sorting, so a test can store them out of order.
    // Call it before abre when the window is to list them.
    static void lineas(std::initializer_list<Linea> ls)
    {
        for (const Linea &l : ls) {
            dao::Recordset &rs = *data::RsCOMPRASALBARANESLineas;
            rs.AddNew();
            rs.setValue("COMPRASALBARAN2Numero", l.numero);
            rs.setValue("COMPRASALBARAN2Canal", QString::fromLatin1(l.serie));
            rs.setValue("COMPRASALBARAN2Linea", l.linea);
            rs.setValue("COMPRASALBARAN2CodArticulo", QString::fromLatin1(l.codigo));
            rs.setValue("COMPRASALBARAN2DesArticulo", QString::fromUtf8(l.descripcion));
            rs.setValue("COMPRASALBARAN2Precio", l.precio);
            rs.setValue("COMPRASALBARAN2Cantidad", l.cantidad);
            rs.Update();
        }
    }

    // Sets the origin before building the window, because the origin decides what the window
    // shows. rejilla and inicio point to children of the returned window, so the caller must keep
    // the result alive while using them or the helpers that read the grid.
    std::unique_ptr<ConfiguradorImpresionCodigosBarras> abre(const char *origen)
    {
        documents::OrigenEtiquetas() = QString::fromLatin1(origen);
        auto v = std::make_unique<ConfiguradorImpresionCodigosBarras>();
        rejilla = v->findChild<FlexGrid *>(QStringLiteral("vsFlexGrid1"));
        inicio = v->findChild<QLineEdit *>(QStringLiteral("txtEtiquetaInicial"));
        return v;
    }
    // Text of one column, top to bottom. It starts at row 1 because row 0 is the heading, so a
    // list with no lines gives an empty result.
    QStringList columna(int c) const
    {
        QStringList t;
        for (int f = 1; f < rejilla->Rows(); ++f)
            t << rejilla->TextMatrix(f, c);
        return t;
    }
    // Whether each line is checked in a mark column, skipping the heading row as columna does.
    QList<bool> marcas(int c) const
    {
        QList<bool> m;
        for (int f = 1; f < rejilla->Rows(); ++f)
            m << (rejilla->CellChecked(f, c) == FlexGrid::Checked);
        return m;
    }
    // Triggers the action of the print tool on the command bar instead of calling a method of the
    // window, so the wiring of the bar is tested as well.
    static void imprime(QWidget &v)
    {
        v.findChild<ui::CommandBar *>(QStringLiteral("barracomandos"))
            ->Tools(QStringLiteral("Imprimir"))
            ->action()
            ->trigger();
    }

    // Answers are queued with Responde before the action that asks for them. Peticiones keeps the
    // requests of the whole test, which is why the tests compare counts before and after.
    ui::DialogosGuion dialogos;
    // Two printers whose jobs end up as files that can be read back. The first is the one a new
    // layout proposes; the second is the one the sample layouts name.
    report::ImpresorasPrueba impresoras{{QStringLiteral("Oficina"), QStringLiteral("Zebra")},
                                        torvex::test::freshDir(QStringLiteral("impresiones"))};
    // Both are set by abre and belong to the window it returns. They stay null in tests that do
    // not call it.
    FlexGrid *rejilla = nullptr;
    QLineEdit *inicio = nullptr;
};

// Follows a note from its stored lines to the printed sheet: the list must hold only the lines of
// the chosen series in line order, the marks must follow the layout, and the labels must land on
// the places counted from the start label.
TEST_F(Etiquetas, AlbaranDeLaSerieABEnPdfDesdeLaEtiquetaElegida)
{
    // Note 7 of series "AB" shares its number with a note of series "00";
    // its lines are stored out of order.
    lineas({{7, "AB", 2, "T200", "Tuerca del albarán", 1.5, 3},
            {7, "00", 1, "T300", "Otra serie", 9, 9},
            {7, "AB", 1, "T100", "Tornillo del albarán", 2.25, 1},
            {7, "AB", 3, "T300", "Sin barras", 3, 2}});
    // Number and series must be set before the window is built, as the list is already filled when
    // abre returns.
    documents::AlbaranParaEtiquetas() = {7, QStringLiteral("AB")};
    auto v = abre("AlbaranesCompras");

    EXPECT_EQ(columna(ConfiguradorImpresionCodigosBarras::ColCodigo), (QStringList{"T100", "T200", "T300"}));
    EXPECT_EQ(columna(ConfiguradorImpresionCodigosBarras::ColCodBarras),
              (QStringList{"978020137962", "TVX-200", ""}));
    // Prices come from the note's lines and not from the tariffs: T100 shows 2,25 although its
    // tariff is 1.2. They carry no padding zeros, unlike the tariff column.
    EXPECT_EQ(columna(ConfiguradorImpresionCodigosBarras::ColPrecio), (QStringList{"2,25", "1,5", "3"}));
    // The article's own label description before the line's.
    EXPECT_EQ(columna(ConfiguradorImpresionCodigosBarras::ColArticulo),
              (QStringList{"Tornillo del albarán", "Tuerca", "Sin barras"}));
    // The label count starts as the quantity received, here 1, 3 and 2 once the lines are in
    // order.
    EXPECT_EQ(columna(ConfiguradorImpresionCodigosBarras::ColEtiquetas), (QStringList{"1", "3", "2"}));
    // Tariffs have no use where the note gives the price; the listing test checks that the column
    // shows there.
    EXPECT_TRUE(rejilla->ColHidden(ConfiguradorImpresionCodigosBarras::ColTarifa));
    auto *combo = v->findChild<QComboBox *>(QStringLiteral("Combo1"));
    ASSERT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->itemText(0), QStringLiteral("00001 - Hoja tres por ocho"));
    EXPECT_EQ(v->ClaveEtiquetaElegida(), QStringLiteral("00001"));
    // The loop relies on the mark columns having consecutive numbers, from ColImprimir to
    // ColConPrecio.
    for (int c = ConfiguradorImpresionCodigosBarras::ColImprimir; c <= ConfiguradorImpresionCodigosBarras::ColConPrecio;
         ++c)
        EXPECT_EQ(marcas(c), (QList<bool>{true, true, true})) << c;
    // The second layout prints no price: choosing it unchecks that mark only.
    combo->setCurrentIndex(1);
    EXPECT_EQ(marcas(ConfiguradorImpresionCodigosBarras::ColConPrecio), (QList<bool>{false, false, false}));
    EXPECT_EQ(marcas(ConfiguradorImpresionCodigosBarras::ColConCodigo), (QList<bool>{true, true, true}));
    // Going back to the first layout checks the price marks again. The price counts at the end of
    // the test depend on it.
    combo->setCurrentIndex(0);

    v->resize(900, 600);
    v->grab().save(torvex::test::artifactDir() + QStringLiteral("/ConfiguradorImpresionCodigosBarras.png"));

    // A start below 1 is refused and prints nothing.
    inicio->setText(QStringLiteral("0"));
    // The answer has to be waiting before printing starts, because the message is asked for while
    // the action runs.
    dialogos.Responde(ui::vbOK);
    imprime(*v);
    ASSERT_EQ(dialogos.Peticiones().size(), 1);
    EXPECT_EQ(dialogos.Peticiones()[0].texto,
              QStringLiteral("La etiqueta desde la que se inicia la impresión debe ser 1 o mayor"));
    EXPECT_TRUE(impresoras.Impresiones().empty());

    inicio->setText(QStringLiteral("2"));
    imprime(*v);
    // Still one request, the earlier refusal, so this print asked nothing.
    EXPECT_EQ(dialogos.Peticiones().size(), 1);
    ASSERT_EQ(impresoras.Impresiones().size(), 1u);
    EXPECT_EQ(impresoras.Impresiones()[0].impresora, QStringLiteral("Zebra"));
    // Printing leaves the layout's printer as the current one, although the run did not name it
    // itself.
    EXPECT_EQ(report::ImpresoraActual(), QStringLiteral("Zebra"));
    const QString pdf = impresoras.Impresiones()[0].fichero;
    torvex::test::guardaArtefacto(pdf, QStringLiteral("etiquetas-albaran-compra.pdf"));

    // One label of T100 and three of T200 from place 2 of a 3 × 8 sheet; T300
    // has no barcode and takes no place. Labels are 60 × 30 mm, 5 mm apart
    // across and 2 mm down, from 4 mm left and 10 mm down.
    struct Esperado {
        const char *palabra;
        int vez;
        double x, y; // the label's corner
    };
    // Printing starts at place 2, so T100 takes place 2 and T200 places 3, 4 and 5. Place 3 is the
    // third column, x = 4 + 2 * 65 = 134; place 4 begins the second row, at x = 4 and y = 10 + 32
    // = 42; place 5 is next to it at x = 69.
    const Esperado esperados[] = {{"T100", 0, 69, 10}, {"T200", 0, 134, 10}, {"T200", 1, 4, 42},
                                  {"T200", 2, 69, 42}};
    for (const Esperado &e : esperados) {
        SCOPED_TRACE(e.palabra);
        const auto sitios = torvex::test::PalabrasPdf(pdf, QString::fromLatin1(e.palabra));
        // Stops the test before the index below could run past the words found.
        ASSERT_GT(sitios.size(), e.vez);
        const auto &p = sitios[e.vez];
        EXPECT_EQ(p.pagina, 1);
        EXPECT_GE(p.x, e.x);
        EXPECT_LT(p.x, e.x + 60);
        EXPECT_GE(p.y, e.y);
        // The code must lie in the top 10 mm of a label 30 mm high, a tighter check than merely
        // being inside the label.
        EXPECT_LT(p.y, e.y + 10);
    }
    EXPECT_EQ(torvex::test::PalabrasPdf(pdf, QStringLiteral("T100")).size(), 1);
    EXPECT_EQ(torvex::test::PalabrasPdf(pdf, QStringLiteral("T200")).size(), 3);
    // T300 asks for two labels in the list, so their absence comes from its empty barcode and not
    // from its count.
    EXPECT_TRUE(torvex::test::PalabrasPdf(pdf, QStringLiteral("T300")).isEmpty());
    // The price line shows the note's unit price.
    EXPECT_EQ(torvex::test::PalabrasPdf(pdf, QStringLiteral("2,25")).size(), 1);
    // One price for each label printed, so three for T200.
    EXPECT_EQ(torvex::test::PalabrasPdf(pdf, QStringLiteral("1,5")).size(), 3);

}

// Each case spoils a single condition of an otherwise printable list, so the message received
// shows which check stopped it. An empty list stops quietly, with neither a message nor a job.
TEST_F(Etiquetas, LasComprobacionesAntesDeImprimir)
{
    struct Caso {
        const char *nombre;
        bool conLinea, conEtiqueta;
        const char *inicio;
        QStringList impresoras;
        const char *aviso; // nullptr: none
        bool imprime;
    };
    const Caso casos[] = {
        {"lista vacía", false, true, "1", {"Zebra"}, nullptr, false},
        {"sin etiqueta", true, false, "1", {"Zebra"}, "Seleccione alguna etiqueta", false},
        {"sin inicio", true, true, " ", {"Zebra"}, "Indique la etiqueta desde la que desea iniciar la impresión", false},
        {"sin impresoras", true, true, "1", {}, "No tiene ninguna impresora instalada en su sistema", false},
        // The layout's printer is not installed: the current one prints.
        {"otra impresora", true, true, "25", {"Oficina"}, nullptr, true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        // Each case has its own printers and its own folder, so the jobs counted below belong to
        // this case alone.
        report::ImpresorasPrueba propias(c.impresoras, torvex::test::freshDir(QString::fromUtf8(c.nombre)));
        // value(0) gives an empty name when the list has no printers, where indexing would be out
        // of range.
        report::FijaImpresoraActual(c.impresoras.value(0));
        auto v = abre("Listados");
        if (c.conLinea) {
            v->AgregaLineaArticulo(QStringLiteral("T100"));
            // A line added by hand starts with 0 labels and would print nothing, so one is asked
            // for.
            rejilla->setTextMatrix(1, ConfiguradorImpresionCodigosBarras::ColEtiquetas, QStringLiteral("1"));
        }
        // Index -1 leaves the list of layouts with nothing selected.
        if (!c.conEtiqueta)
            v->findChild<QComboBox *>(QStringLiteral("Combo1"))->setCurrentIndex(-1);
        inicio->setText(QString::fromLatin1(c.inicio));
        if (c.aviso)
            dialogos.Responde(ui::vbOK);
        // dialogos is shared by all the cases, so only the growth since this point belongs to the
        // current one.
        const auto antes = dialogos.Peticiones().size();
        imprime(*v);
        if (c.aviso) {
            ASSERT_EQ(dialogos.Peticiones().size(), antes + 1);
            EXPECT_EQ(dialogos.Peticiones().back().texto, QString::fromUtf8(c.aviso));
            EXPECT_EQ(dialogos.Peticiones().back().titulo, QStringLiteral("Información"));
        } else {
            EXPECT_EQ(dialogos.Peticiones().size(), antes);
        }
        ASSERT_EQ(propias.Impresiones().size(), c.imprime ? 1u : 0u);
        if (c.imprime) {
            EXPECT_EQ(propias.Impresiones()[0].impresora, QStringLiteral("Oficina"));
            // Start 25 on a sheet of 24 wraps to its first place.
            const auto t = torvex::test::PalabrasPdf(propias.Impresiones()[0].fichero, QStringLiteral("T100"));
            ASSERT_EQ(t.size(), 1);
            // With 24 places, start 25 becomes (25 - 1) % 24 = 0, the first place, which ends at 4
            // + 60 = 64 mm across and 10 + 30 = 40 mm down.
            EXPECT_LT(t[0].x, 64);
            EXPECT_LT(t[0].y, 40);
        }
    }
}

// Covers the list filled by hand: the pop-up, adding and deleting lines, tariffs in place of note
// prices, and marks set line by line.
TEST_F(Etiquetas, ListadoConArticulosAnadidosYSusTarifas)
{
    auto v = abre("Listados");
    EXPECT_EQ(v->DecimalesPrecio(), 3);
    EXPECT_FALSE(rejilla->ColHidden(ConfiguradorImpresionCodigosBarras::ColTarifa));
    // On an empty list the pop-up offers adding only.
    QTest::mouseClick(rejilla->viewport(), Qt::RightButton, {}, QPoint(5, 5));
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    QStringList habilitadas;
    for (QAction *a : menu->actions())
        if (a->isEnabled())
            habilitadas << a->text();
    menu->close();
    EXPECT_EQ(habilitadas, (QStringList{"Añadir línea de Artículo", "Cancelar"}));

    // The second layout prints no price; an added line has every mark until
    // a layout is chosen again.
    v->findChild<QComboBox *>(QStringLiteral("Combo1"))->setCurrentIndex(1);
    v->AgregaLineaArticulo(QStringLiteral("T200"));
    // A code that is not in the article table adds no line, which the single-row columns below
    // confirm.
    v->AgregaLineaArticulo(QStringLiteral("NOHAY"));
    EXPECT_EQ(columna(ConfiguradorImpresionCodigosBarras::ColArticulo), QStringList{"Tuerca"});
    EXPECT_EQ(columna(ConfiguradorImpresionCodigosBarras::ColEtiquetas), QStringList{"0"});
    EXPECT_EQ(columna(ConfiguradorImpresionCodigosBarras::ColTarifa), QStringList{"12,500"});
    EXPECT_EQ(marcas(ConfiguradorImpresionCodigosBarras::ColConPrecio), QList<bool>{true});
    // One entry for each tariff, price and letter split by a tab and entries split by bars.
    // TarifaPrecioVenta7 is the first, A; the other five were never filled and read as zero, still
    // with three decimals.
    EXPECT_EQ(v->ListaTarifasArticulo(1),
              QStringLiteral("|12,500\tA|0,000\tB|0,000\tC|0,000\tD|0,000\tE|0,000\tF"));
    // Applies the selected layout again. It is called directly because setting the index the box
    // already has would signal no change.
    v->Combo1_Click();
    EXPECT_EQ(marcas(ConfiguradorImpresionCodigosBarras::ColConPrecio), QList<bool>{false});

    // A column with one line unchecked is not all checked.
    v->AgregaLineaArticulo(QStringLiteral("T100"));
    EXPECT_FALSE(v->TodasMarcadas(ConfiguradorImpresionCodigosBarras::ColConPrecio));
    EXPECT_TRUE(v->TodasMarcadas(ConfiguradorImpresionCodigosBarras::ColImprimir));

    // The listing line prints its tariff price.
    rejilla->setTextMatrix(1, ConfiguradorImpresionCodigosBarras::ColEtiquetas, QStringLiteral("2"));
    // The selected layout prints no price, yet the mark set by hand on the line wins: each of its
    // 2 labels carries 12,500. The T100 line still has 0 labels and adds nothing.
    rejilla->setCellChecked(ui::CellRange(1, ConfiguradorImpresionCodigosBarras::ColConPrecio), FlexGrid::Checked);
    imprime(*v);
    ASSERT_EQ(impresoras.Impresiones().size(), 1u);
    EXPECT_EQ(torvex::test::PalabrasPdf(impresoras.Impresiones()[0].fichero, QStringLiteral("12,500")).size(), 2);

    // EliminaLineaActual works on the current row, so the row is chosen first.
    rejilla->setRow(1);
    v->EliminaLineaActual();
    EXPECT_EQ(columna(ConfiguradorImpresionCodigosBarras::ColCodigo), QStringList{"T100"});
}

// Checks that a double click on a heading acts on the whole column, that the start label box
// refuses a bad number, and that returning from the layout window renews the list of layouts
// without touching the marks.
TEST_F(Etiquetas, MarcasDeTodaUnaColumnaYLaListaDeHojasRehecha)
{
    lineas({{5, "00", 1, "T100", "Tornillo", 1, 1}, {5, "00", 2, "T200", "Tuerca", 1, 2}});
    documents::AlbaranParaEtiquetas() = {5, QStringLiteral("00")};
    auto v = abre("AlbaranesCompras");
    // The window must be on screen for the heading sections to have their final places and to
    // receive the mouse.
    v->show();
    ASSERT_TRUE(torvex::test::EsperaExpuesta(v.get()));
    // The heading row is drawn by the grid's header.
    QHeaderView *encabezado = rejilla->horizontalHeader();
    // Middle of a column's heading, in the coordinates of the header's viewport, which is where
    // the clicks are sent.
    const auto cabecera = [&](int c) {
        return QPoint(encabezado->sectionViewportPosition(c) + encabezado->sectionSize(c) / 2,
                      encabezado->height() / 2);
    };
    // A double click on a header: every line checked becomes unchecked, then
    // one line unchecked makes the next double click check them all.
    const int c = ConfiguradorImpresionCodigosBarras::ColConCodigo;
    QTest::mouseDClick(encabezado->viewport(), Qt::LeftButton, {}, cabecera(c));
    EXPECT_EQ(marcas(c), (QList<bool>{false, false}));
    QTest::mouseDClick(encabezado->viewport(), Qt::LeftButton, {}, cabecera(c));
    EXPECT_EQ(marcas(c), (QList<bool>{true, true}));
    // One line out of step is enough for the column to count as not all checked, so the next
    // double click checks instead of unchecking.
    rejilla->setCellChecked(ui::CellRange(2, c), FlexGrid::Unchecked);
    QTest::mouseDClick(encabezado->viewport(), Qt::LeftButton, {}, cabecera(c));
    EXPECT_EQ(marcas(c), (QList<bool>{true, true}));
    // The start label is a whole number: what is none stays as typed and is
    // refused as the box is left, naming it.
    inicio->setFocus();
    inicio->clear();
    // The box does not filter keys, so the text is judged only when the Tab below leaves it.
    QTest::keyClicks(inicio, QStringLiteral("a1.2"));
    EXPECT_EQ(inicio->text(), QStringLiteral("a1.2"));
    dialogos.Limpia();
    dialogos.Responde(ui::vbOK);
    QTest::keyClick(inicio, Qt::Key_Tab);
    EXPECT_EQ(dialogos.Mensajes().join(u'|').toStdString(),
              "«a1.2» no es un número: escriba un número entero de 1 a 9.999.");
    // A number the box accepts goes back in before the focus moves on to other controls.
    inicio->setText(QStringLiteral("12"));

    // The layout window, where every layout is deleted: the list comes back
    // empty and the marks stay as they were.
    rejilla->setCellChecked(ui::CellRange(1, ConfiguradorImpresionCodigosBarras::ColConPrecio), FlexGrid::Unchecked);
    // Takes the place of the layout window in the catalogue: deletes both layouts and returns a
    // plain widget that closes itself as soon as events are processed, so the click that opens it
    // can return. The timer is tied to the widget and dies with it.
    session::CatalogoVentanas::instancia().Registra(QStringLiteral("MantenimientoEtiquetas"), [](QWidget *) {
        data::BorraDisenoEtiqueta(QStringLiteral("00001"));
        data::BorraDisenoEtiqueta(QStringLiteral("00002"));
        auto *w = new QWidget;
        QTimer::singleShot(0, w, &QWidget::close);
        return w;
    });
    // The catalogue is shared by the whole program, so the entry is emptied afterwards for the
    // sake of later tests.
    torvex::test::alTerminar(
        [] { session::CatalogoVentanas::instancia().Registra(QStringLiteral("MantenimientoEtiquetas"), {}); });
    v->findChild<QToolButton *>(QStringLiteral("cmdMantenimiento"))->click();
    EXPECT_EQ(v->findChild<QComboBox *>(QStringLiteral("Combo1"))->count(), 0);
    EXPECT_EQ(marcas(ConfiguradorImpresionCodigosBarras::ColConPrecio), (QList<bool>{false, true}));
}

// The tip depends on the cell under the pointer, and the current cell decides whether it can be
// edited and with which list.
TEST_F(Etiquetas, ConsejosSegunDondeEsteElRaton)
{
    auto v = abre("Listados");
    v->show();
    ASSERT_TRUE(torvex::test::EsperaExpuesta(v.get()));
    QHeaderView *encabezado = rejilla->horizontalHeader();
    // Moves the pointer over a cell and returns the tip then in force. Row 0 is drawn by the
    // header, a separate widget, so its moves must go to that viewport and not to the grid's.
    const auto sobre = [&](int fila, int c) {
        if (fila == 0)
            QTest::mouseMove(encabezado->viewport(),
                             QPoint(encabezado->sectionViewportPosition(c) + 5, encabezado->height() / 2));
        else
            QTest::mouseMove(rejilla->viewport(), rejilla->visualRect(rejilla->model()->index(fila, c)).center());
        return rejilla->ToolTipText();
    };
    EXPECT_EQ(sobre(0, 6), QStringLiteral("Haga click con el botón derecho del ratón para agregar lineas a la lista"));
    v->AgregaLineaArticulo(QStringLiteral("T200"));
    struct Caso {
        int fila, columna;
        const char *consejo;
    };
    // The columns are 3 for the description, 4 for the label count, 5 to 8 for the marks and 9 for
    // the tariff. The heading with an empty tip comes right after two that have one, which shows
    // that the previous tip is cleared.
    const Caso casos[] = {
        {0, 5, "Haga doble click para Marcar/Desmarcar la impresión de todos los artículos"},
        {0, 8, "Haga doble click para Marcar/Desmarcar el precio de todos los artículos"},
        {0, 3, ""},
        {1, 3, "Tuerca"},
        {1, 4, "Haga doble click para modificar la cantidad de etiquetas a imprimir"},
        {1, 7, "Haga click para mostrar/ocultar la Descripción del Artículo en la etiqueta"},
        {1, 9, "Haga click aquí para mostrar la lista de tarifas de precios del artículo"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(sobre(c.fila, c.columna), QString::fromUtf8(c.consejo)) << c.fila << "," << c.columna;
    // The tariff cell offers the article's tariffs; the description is not typed into.
    rejilla->Select(1, ConfiguradorImpresionCodigosBarras::ColTarifa);
    EXPECT_TRUE(rejilla->Editable());
    EXPECT_EQ(rejilla->ComboList(), v->ListaTarifasArticulo(1));
    rejilla->Select(1, ConfiguradorImpresionCodigosBarras::ColArticulo);
    EXPECT_FALSE(rejilla->Editable());
}

// The window places itself from a panel found by name in the window that opens it, and the origin
// decides which panel counts and on which side of it the window goes.
TEST_F(Etiquetas, SeColocaSobreElPanelDeQuienLaAbre)
{
    lineas({{5, "00", 1, "T100", "Tornillo", 1, 1}});
    documents::AlbaranParaEtiquetas() = {5, QStringLiteral("00")};
    struct Caso {
        const char *origen, *panel;
        // In the first case the panel starts at x = 40, so the window is at 40 + 2 = 42 and keeps
        // the panel's size. In the second the panel ends at 40 + 200 = 240, so the window starts
        // at 242 and is 557 wide.
        QRect esperado; // in the opener's coordinates, at 96 dpi (35 twips are 2 pixels)
    };
    const Caso casos[] = {
        {"AlbaranesCompras", "Picture1", QRect(42, 30, 700, 400)}, // over the document's panel
        {"Listados", "sspanel18", QRect(242, 30, 557, 400)},       // right of the tree, 800 - 240 - 3 wide
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.origen);
        QWidget abridor;
        abridor.setGeometry(0, 0, 800, 500);
        auto *panel = new QWidget(&abridor);
        panel->setObjectName(QString::fromLatin1(c.panel));
        // The name is compared through std::string because comparing two char pointers would
        // compare addresses and not text.
        panel->setGeometry(40, 30, c.panel == std::string("Picture1") ? 700 : 200, 400);
        // abre builds its window without a parent, so the origin is set here and the window is
        // built directly over its opener.
        documents::OrigenEtiquetas() = QString::fromLatin1(c.origen);
        // Declared after its parent, so it is destroyed first and the parent does not delete an
        // object that lives on the stack.
        ConfiguradorImpresionCodigosBarras v(&abridor);
        // The window's position is on the screen, so the opener's own is taken away before
        // comparing.
        EXPECT_EQ(QRect(v.pos() - abridor.pos(), v.size()), c.esperado);
    }
}

// The layout window.
class Disenos : public Etiquetas
{
protected:
    // The base runs first so that the layouts and printers exist when the window is built. Waiting
    // until it is active matters because many tests check where the keyboard focus goes.
    void SetUp() override
    {
        Etiquetas::SetUp();
        v = std::make_unique<MantenimientoEtiquetas>();
        v->show();
        v->activateWindow();
        ASSERT_TRUE(torvex::test::EsperaActiva(v.get()));
        codigo = v->findChild<QLineEdit *>(QStringLiteral("Text1"));
        nombre = v->findChild<QLineEdit *>(QStringLiteral("Text2"));
        config = v->findChild<FlexGrid *>(QStringLiteral("vsfgConfiguracion"));
        etiqueta = v->findChild<FlexGrid *>(QStringLiteral("vsfgEtiqueta"));
        muestra = v->findChild<MuestraEtiqueta *>(QStringLiteral("BarCode1"));
    }
    // The window goes before the base closes the tables, so it is never left open over closed
    // data.
    void TearDown() override
    {
        v.reset();
        Etiquetas::TearDown();
    }
    // Types a code as a user would and ends with Enter, which fills it out and reads its layout.
    // With an empty text only the Enter is sent, and that opens the lookup.
    void escribeCodigo(const QString &texto)
    {
        codigo->setFocus();
        codigo->clear();
        QTest::keyClicks(codigo, texto);
        QTest::keyClick(codigo, Qt::Key_Return);
    }

    std::unique_ptr<MantenimientoEtiquetas> v;
    // Children of the window held in v, valid until TearDown resets it.
    QLineEdit *codigo = nullptr, *nombre = nullptr;
    FlexGrid *config = nullptr, *etiqueta = nullptr;
    MuestraEtiqueta *muestra = nullptr;
};

// Takes a new layout through its whole life: defaults, typing, saving, reading back and deleting.
TEST_F(Disenos, UnaHojaNuevaSeGrabaYSeLeeDeNuevo)
{
    // Defaults of a new layout.
    EXPECT_EQ(config->TextMatrix(13, 1), QStringLiteral("Oficina"));
    EXPECT_EQ(etiqueta->TextMatrix(8, 1), QStringLiteral("Centrada"));
    EXPECT_EQ(etiqueta->TextMatrix(9, 1), QStringLiteral("(Ninguno)"));
    // 986895 is 0x0F0F0F, a black slightly lightened, and 16777215 is 0xFFFFFF, plain white.
    EXPECT_EQ(muestra->control().colorTexto(), 986895u);
    EXPECT_EQ(muestra->control().colorFondo(), 16777215u);
    EXPECT_EQ(v->ListaImpresoras(), QStringLiteral("Oficina|Zebra|"));

    escribeCodigo(QStringLiteral("7"));
    EXPECT_EQ(codigo->text(), QStringLiteral("00007"));
    EXPECT_TRUE(nombre->hasFocus());
    QTest::keyClicks(nombre, QStringLiteral("Hoja A4"));
    QTest::keyClick(nombre, Qt::Key_Return);
    EXPECT_EQ(config->Row(), 1);
    EXPECT_EQ(config->Col(), 1);
    // In this grid row 1 is the paper height, row 6 the label height and row 10 the count down the
    // sheet, as the stored record shows below. Measures are written with a decimal comma.
    config->setTextMatrix(1, 1, QStringLiteral("297"));
    config->setTextMatrix(6, 1, QStringLiteral("2,5"));
    config->setTextMatrix(10, 1, QStringLiteral("8"));
    // Rows 4, 5 and 6 of this grid switch on the code, the description and the price. Row 5 is
    // left alone, so the description must be stored as not shown.
    etiqueta->setTextMatrix(4, 1, QStringLiteral("Sí"));
    etiqueta->setTextMatrix(6, 1, QStringLiteral("Sí"));
    v->Comando(QStringLiteral("GRABAR"));
    EXPECT_TRUE(dialogos.Peticiones().isEmpty());
    EXPECT_TRUE(codigo->text().isEmpty()); // cleared after the save

    const auto d = data::LeeDisenoEtiqueta(QStringLiteral("00007"));
    ASSERT_TRUE(d);
    EXPECT_EQ(d->nombre, QStringLiteral("Hoja A4"));
    EXPECT_EQ(d->papelAlto, 297.0);
    EXPECT_EQ(d->alto, 2.5);
    EXPECT_EQ(d->numeroVertical, 8);
    // The count across was left blank, and a blank cell is stored as 0.
    EXPECT_EQ(d->numeroHorizontal, 0);
    EXPECT_EQ(d->impresora, QStringLiteral("Oficina"));
    EXPECT_EQ(d->colorTexto, 986895u);
    EXPECT_TRUE(d->mostrarCodigo && d->mostrarPrecio && !d->mostrarDescripcion);

    // Read back: the code, its values and the sample.
    codigo->setText(QStringLiteral("00007"));
    v->LEERETIQUETAS();
    EXPECT_EQ(nombre->text(), QStringLiteral("Hoja A4"));
    EXPECT_EQ(config->TextMatrix(6, 1), QStringLiteral("2,5"));
    EXPECT_EQ(muestra->control().texto1(), QStringLiteral("000000000001"));
    EXPECT_EQ(muestra->control().texto2(), QStringLiteral("Precio: 00,00 €"));
    // A code not stored leaves the window as it was.
    codigo->setText(QStringLiteral("7"));
    v->LEERETIQUETAS();
    EXPECT_EQ(nombre->text(), QStringLiteral("Hoja A4"));
    // Deleting it.
    codigo->setText(QStringLiteral("00007"));
    v->Comando(QStringLiteral("BORRAR"));
    EXPECT_FALSE(data::LeeDisenoEtiqueta(QStringLiteral("00007")));
}

// A save that is refused or fails must give one message, store nothing and keep what was typed, so
// that it can be tried again.
TEST_F(Disenos, LoQueFaltaOFallaNoSeGrabaYLaVentanaLoConserva)
{
    struct Caso {
        const char *codigo, *nombre, *medida;
        bool cerrada; // the layouts file closed under the window
        const char *aviso;
    };
    const Caso casos[] = {
        {"", "Con nombre", "", false, "Introduzca el código de la etiqueta"},
        {"00009", " ", "", false, "Introduzca el nombre de la etiqueta"},
        {"00009", "Sin fichero", "10", true, nullptr},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        // A failed save keeps its values on screen, so each case has to start from a cleared
        // window.
        v->LIMPIAETIQUETAS();
        codigo->setText(QString::fromUtf8(c.codigo));
        nombre->setText(QString::fromUtf8(c.nombre));
        config->setTextMatrix(2, 1, QString::fromUtf8(c.medida));
        // Closing the table while the window is open makes the save itself fail after the code and
        // the name have passed their checks.
        if (c.cerrada)
            data::CierraBDEtiquetas();
        dialogos.Responde(ui::vbOK);
        const auto antes = dialogos.Peticiones().size();
        v->Comando(QStringLiteral("GRABAR"));
        ASSERT_EQ(dialogos.Peticiones().size(), antes + 1);
        if (c.aviso)
            EXPECT_EQ(dialogos.Peticiones().back().texto, QString::fromUtf8(c.aviso));
        else
            EXPECT_TRUE(dialogos.Peticiones().back().texto.startsWith(QStringLiteral("No se ha podido grabar la etiqueta 00009")));
        EXPECT_EQ(nombre->text(), QString::fromUtf8(c.nombre));
        EXPECT_EQ(config->TextMatrix(2, 1), QString::fromUtf8(c.medida));
        // The table must be open again before it can be searched for the code that should not be
        // there.
        if (c.cerrada)
            data::AbreBDEtiquetas();
        EXPECT_FALSE(data::LeeDisenoEtiqueta(QStringLiteral("00009")));
    }
}

// Covers how a typed code is filled out, how chosen colours are kept, and how the sample label
// follows the cells of the grid.
TEST_F(Disenos, CodigosRellenadosYMuestraSegunLaEtiqueta)
{
    struct Caso {
        const char *tecleado, *queda;
    };
    // Numbers are filled with zeros to five digits, a code already that long is unchanged, and one
    // with a letter stays as typed.
    for (const Caso &c : {Caso{"1234", "01234"}, Caso{"12345", "12345"}, Caso{"A1", "A1"}}) {
        escribeCodigo(QString::fromLatin1(c.tecleado));
        EXPECT_EQ(codigo->text(), QString::fromLatin1(c.queda));
    }
    // Black chosen for the text is kept as near-black; a cancelled chooser keeps the colour.
    codigo->setText(QStringLiteral("00001"));
    etiqueta->Select(1, 1);
    dialogos.Responde(QColor(0, 0, 0));
    // Row 1 is the text colour and row 2 the background. The signal is sent by hand, as the button
    // in the cell would, and the colour queued before it is taken as the choice.
    emit etiqueta->CellButtonClick(1, 1);
    EXPECT_EQ(muestra->control().colorTexto(), 986895u);
    dialogos.Responde(QColor(0, 0, 255));
    emit etiqueta->CellButtonClick(2, 1);
    EXPECT_EQ(muestra->control().colorFondo(), 0xFF0000u); // blue in the high byte

    struct Muestra {
        const char *codigo, *descripcion, *alineacion;
        const char *texto;
        int alineado;
    };
    // With code and description both on, the sample joins them with a line break; with both off it
    // is empty. The order of the cases matters: the last expects 2 only because the case before it
    // set the alignment to the right.
    const Muestra muestras[] = {{"Sí", "Sí", "Izquierda", "000000000001\r\nTorVex 3.32", 1},
                                {"No", "Sí", "Derecha", "TorVex 3.32", 2},
                                {"No", "No", "Otra", "", 2}}; // an unknown word leaves the alignment
    for (const Muestra &m : muestras) {
        etiqueta->setTextMatrix(4, 1, QString::fromUtf8(m.codigo));
        etiqueta->setTextMatrix(5, 1, QString::fromUtf8(m.descripcion));
        etiqueta->setTextMatrix(8, 1, QString::fromUtf8(m.alineacion));
        // One notice from row 5 must refresh the text from both switches, as the change in row 4
        // is not announced separately.
        emit etiqueta->AfterEdit(5, 1);
        emit etiqueta->AfterEdit(8, 1);
        EXPECT_EQ(muestra->control().texto1(), QString::fromUtf8(m.texto));
        EXPECT_EQ(muestra->control().alineacion(), m.alineado);
    }
    // A picture of the window with a whole sample label.
    for (auto [fila, texto] : {std::pair{4, "Sí"}, std::pair{5, "Sí"}, std::pair{6, "Sí"},
                               std::pair{8, "Centrada"}, std::pair{9, "Linea Sólida Simple"}}) {
        etiqueta->setTextMatrix(fila, 1, QString::fromUtf8(texto));
        emit etiqueta->AfterEdit(fila, 1);
    }
    // Puts the background back to white, since the blue chosen earlier would spoil the picture.
    dialogos.Responde(QColor(Qt::white));
    emit etiqueta->CellButtonClick(2, 1);
    v->findChild<QTabWidget *>(QStringLiteral("SSTab1"))->setCurrentIndex(1);
    v->grab().save(torvex::test::artifactDir() + QStringLiteral("/MantenimientoEtiquetas.png"));
}

TEST_F(Disenos, ElCursorSaltaCabecerasYLasCifrasSeTecleanComoEnElSistema)
{
    struct Paso {
        int editada, siguiente;
    };
    codigo->setText(QStringLiteral("00003"));
    // After an edit the cursor goes to the next row that takes a value. Rows 5 and 12 are skipped,
    // so 4 leads to 6 and 11 to 13, and the last row, 13, leads back to 1.
    for (const Paso &p : {Paso{1, 2}, Paso{4, 6}, Paso{11, 13}, Paso{13, 1}}) {
        config->Select(p.editada, 1);
        emit config->AfterEdit(p.editada, 1);
        EXPECT_EQ(config->Row(), p.siguiente) << p.editada;
        EXPECT_EQ(config->Col(), 1);
    }
    // Typed into a measure and into a count, on a system whose separator is
    // the comma: the point types it too; what is none of the row's kind is
    // refused in the cell, and the cell keeps what it had.
    struct Tecleo {
        int fila;
        const char *tecleado;
        const char *queda; // nullptr: refused
    };
    // Rows 1 and 10 take different kinds of number: 2.5 is accepted as a measure and becomes 2,5,
    // while 3.5 is refused as a count. Two separators or a letter are refused in a measure.
    for (const Tecleo &t : {Tecleo{1, "2.5", "2,5"}, Tecleo{1, "2,5,1", nullptr}, Tecleo{1, "x7", nullptr},
                            Tecleo{10, "3.5", nullptr}, Tecleo{11, "3", "3"}}) {
        SCOPED_TRACE(t.tecleado);
        // A known value to start from: a refused entry must leave this 9 in the cell.
        config->setTextMatrix(t.fila, 1, QStringLiteral("9"));
        config->Select(t.fila, 1);
        ASSERT_TRUE(config->EditCell());
        // Empties the editor so that the typed keys replace the 9 instead of being added to it.
        config->setEditText(QString());
        if (!t.queda)
            dialogos.Responde(ui::vbOK);
        const auto antes = dialogos.Peticiones().size();
        QTest::keyClicks(config->editorWidget(), QString::fromLatin1(t.tecleado));
        const bool tomado = config->commitEdit();
        EXPECT_EQ(tomado, t.queda != nullptr);
        EXPECT_EQ(dialogos.Peticiones().size(), antes + (t.queda ? 0 : 1));
        // After a refusal the edit is still to be ended; cancelling it brings back the earlier
        // value and leaves the grid ready for the next case.
        if (!tomado)
            config->cancelEdit();
        EXPECT_EQ(config->TextMatrix(t.fila, 1), QString::fromLatin1(t.queda ? t.queda : "9"));
    }
    // The printer cell lists the printers and one empty entry.
    config->Select(13, 1);
    EXPECT_EQ(config->ComboList(), QStringLiteral("Oficina|Zebra|"));
    EXPECT_TRUE(config->Editable());
    config->Select(5, 1);
    EXPECT_FALSE(config->Editable());
}

TEST_F(Disenos, LaLupaTraeUnaHojaYUnClicEnElCodigoLimpia)
{
    // Enter in an empty code box opens the lookup of layouts.
    QTimer::singleShot(0, [] {
        auto *d = qobject_cast<session::LISEM *>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->Tipo(), 555);
        // The code is looked for in both of the first two columns, so the test does not depend on
        // which one holds it.
        for (int f = 1; f < d->busi()->Rows(); ++f)
            if (d->busi()->TextMatrix(f, 0) == QLatin1String("00002")
                || d->busi()->TextMatrix(f, 1) == QLatin1String("00002")) {
                d->busi()->setRow(f);
                d->SELECCIONA();
                return;
            }
        // Without this the lookup would stay open and the test would never end; the failure is
        // recorded after closing it.
        d->close();
        ADD_FAILURE() << "00002 no está en la lista";
    });
    escribeCodigo(QString());
    EXPECT_EQ(codigo->text(), QStringLiteral("00002"));
    EXPECT_EQ(nombre->text(), QStringLiteral("Sin precio"));
    // Row 7 is the label width, 60 in both sample layouts.
    EXPECT_EQ(config->TextMatrix(7, 1), QStringLiteral("60"));
    // The chosen code travels through shared state, which must be empty once used so that a later
    // lookup does not find it.
    EXPECT_TRUE(session::busqueda().CodigoSeleccionado.isEmpty());
    // A click in the code box clears the layout being edited, code and all.
    QTest::mouseClick(codigo, Qt::LeftButton);
    EXPECT_TRUE(codigo->text().isEmpty());
    EXPECT_TRUE(nombre->text().isEmpty());
    EXPECT_TRUE(config->TextMatrix(7, 1).isEmpty());
    // Without a code the name and the grids send the focus back to the code box.
    v->activateWindow();
    ASSERT_TRUE(torvex::test::EsperaActiva(v.get()));
    for (QWidget *w : {static_cast<QWidget *>(nombre), static_cast<QWidget *>(config)}) {
        w->setFocus();
        // Waits for the focus instead of checking at once, as it may come back after setFocus has
        // returned.
        ESPERA_QUE(codigo->hasFocus());
    }
    // Leaving the code box loads the layout of the code typed.
    QTest::keyClicks(codigo, QStringLiteral("00001"));
    nombre->setFocus();
    EXPECT_EQ(nombre->text(), QStringLiteral("Hoja tres por ocho"));
}

// The code typed short is filled out and its layout read however the box
// is left, as Enter does.
TEST_F(Disenos, ElCodigoCortoSeRellenaYSeLeeConTabOConUnClic)
{
    // Both ways of leaving the box must give the same result as Enter: 2 becomes 00002 and its
    // layout is read.
    for (const bool conTab : {true, false}) {
        SCOPED_TRACE(conTab ? "Tab" : "clic");
        // Clears what the previous round loaded; otherwise the second round could pass on the
        // values of the first.
        QTest::mouseClick(codigo, Qt::LeftButton); // starts afresh
        ASSERT_TRUE(nombre->text().isEmpty());
        QTest::keyClicks(codigo, QStringLiteral("2"));
        if (conTab)
            QTest::keyClick(codigo, Qt::Key_Tab);
        else
            QTest::mouseClick(nombre, Qt::LeftButton);
        EXPECT_EQ(codigo->text(), QStringLiteral("00002"));
        EXPECT_EQ(nombre->text(), QStringLiteral("Sin precio"));
        EXPECT_EQ(config->TextMatrix(7, 1), QStringLiteral("60"));
    }
    // Looks for errors raised along the way, which the values on screen alone would not reveal.
    EXPECT_TRUE(dialogos.Errores().isEmpty()) << dialogos.Errores().join(u'\n').toStdString();
}

TEST_F(Disenos, AlActivarseLaBarraDeEstadoLaNombra)
{
    QWidget principal;
    ui::CommandBar barra(&principal, QStringLiteral("STATUS"));
    barra.AddBand(QStringLiteral("sb"), ui::CommandBarBand::Tipo::Status)->Add(QStringLiteral("Mensaje"));
    // The program keeps a pointer to this local bar, so it is set back to null once the test ends.
    data::FijaBarraPrincipal(&barra);
    torvex::test::alTerminar([] { data::FijaBarraPrincipal(nullptr); });
    principal.show();
    // The window is already active after SetUp, so another one is activated first to make its own
    // activation happen again.
    principal.activateWindow();
    ASSERT_TRUE(torvex::test::EsperaActiva(&principal));
    v->activateWindow();
    EXPECT_TRUE(torvex::test::EsperaActiva(v.get()));
    EXPECT_EQ(barra.Tools(QStringLiteral("Mensaje"))->Caption(), QStringLiteral("   Mantenimiento de Etiquetas"));
}

TEST_F(Disenos, LaLuzSeEnciendeSobreElLogotipo)
{
    // Two plain colours, so a single pixel of the label is enough to tell which picture it shows.
    QPixmap encendida(8, 8), apagada(8, 8);
    encendida.fill(Qt::yellow);
    apagada.fill(Qt::gray);
    session::HOTLINE::LuzEncendida() = encendida;
    session::HOTLINE::LuzApagada() = apagada;
    // The two pictures are shared by every window that uses them, so they are emptied again
    // afterwards.
    torvex::test::alTerminar([] {
        session::HOTLINE::LuzEncendida() = QPixmap();
        session::HOTLINE::LuzApagada() = QPixmap();
    });
    auto *imgob = v->findChild<QLabel *>(QStringLiteral("imgob"));
    auto *bajo = v->findChild<QLabel *>(QStringLiteral("BAJO"));
    QTest::mouseMove(imgob, QPoint(2, 2));
    EXPECT_EQ(imgob->pixmap().toImage().pixelColor(1, 1), QColor(Qt::yellow));
    // Moving onto the label beneath must put the light out, since the pointer has left the logo.
    QTest::mouseMove(bajo, QPoint(5, 5));
    EXPECT_EQ(imgob->pixmap().toImage().pixelColor(1, 1), QColor(Qt::gray));
}

} // namespace
} // namespace torvex::reports::test
