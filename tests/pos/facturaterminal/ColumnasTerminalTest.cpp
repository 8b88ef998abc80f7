// The terminal invoice window's lines grid, its colours and its column
// configurator over the settings the main program shares.

#include "pos/terminal/TerminalPrueba.h"

#include "data/companias/ConfiguradorDocumentos.h"
#include "documents/ventana/CONFIGURADOR.h"
#include "documents/ventana/ColumnasCuerpo.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/grid/FlexGrid.h"
#include "pos/facturaterminal/CONFIGURADORTERMINAL.h"
#include "pos/facturaterminal/CuerpoTerminal.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>

using namespace torvex;
using namespace torvex::pos;
using ui::FlexGrid;

namespace {

// Column 1 of the configurator's list holds the tick; row 0 is the header, so fila counts from 1.
bool marcada(const documents::CONFIGURADOR &c, int fila)
{
    return c.COLUMNAS->CellChecked(fila, 1) == FlexGrid::Checked;
}

// Finds the list row that stands for a column of the lines grid. The two numberings drift apart,
// because the list skips columns it does not offer: column 4 is row 5, but column 23 is row 12 and
// column 32 is row 18. Column 2 of the list keeps the grid's own number, which is what this
// compares.
int filaDeColumna(const documents::CONFIGURADOR &c, int columna)
{
    for (int f = 1; f < c.COLUMNAS->Rows(); ++f)
        if (c.COLUMNAS->TextMatrix(f, 2).toInt() == columna)
            return f;
    // The tests pass the result straight to the grid without checking it, so ask only for columns
    // the list contains.
    return -1;
}

// Each test starts with a lines grid already laid out for a 12000 wide screen, because the
// configurator is built over an existing grid.
class ColumnasTerminal : public test::TerminalPrueba
{
protected:
    void SetUp() override
    {
        // The base set-up comes first: the tests read and write the shared settings tables through
        // it.
        TerminalPrueba::SetUp();
        CuerpoTerminal::ConfiguracionCuerpo(cuerpo, 12000, CuerpoTerminal::MascarasTerminal());
    }
    FlexGrid cuerpo;
};

} // namespace

TEST(CuerpoTerminal, ColumnasYAnchoDeLaDescripcion)
{
    FlexGrid g;
    // No masks are needed here, only the layout. 12500 is the widest screen that still gets the
    // narrow description.
    CuerpoTerminal::ConfiguracionCuerpo(g, 12500, {});
    ASSERT_EQ(g.Cols(), 38) << "the engine's real units stay in the grid";
    QList<int> vistas;
    for (int c = 0; c < g.Cols(); ++c)
        if (!g.ColHidden(c))
            vistas << c;
    // The other 25 columns are hidden, not removed, so column numbers stay valid and a hidden
    // column such as 32 still has its heading.
    EXPECT_EQ(vistas, (QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 23, 24, 25}));
    EXPECT_EQ(g.TextMatrix(0, 32), "Dto 2");
    EXPECT_EQ(g.ColWidth(9), 100);

    // Up to 12500 the description keeps 2400. Beyond it the width is the screen less 9600: 12501
    // gives 2901 and 15360 gives 5760. The first two rows pin both sides of the jump.
    const struct {
        int pantalla, descripcion;
    } anchos[] = {{12500, 2400}, {12501, 2901}, {15360, 5760}};
    for (const auto &a : anchos) {
        FlexGrid h;
        CuerpoTerminal::ConfiguracionCuerpo(h, a.pantalla, {});
        EXPECT_EQ(h.ColWidth(2), a.descripcion) << a.pantalla;
    }
}

TEST(CuerpoTerminal, ColoresPorTipo)
{
    // Read from the running application's palette, since the tooltip colour depends on the
    // platform's theme and cannot be written as a constant.
    const QColor ayuda = QApplication::palette().color(QPalette::ToolTipBase);
    const struct {
        const char *tipo;
        QColor campos, rotulos;
        const char *banner;
    } casos[] = {
        {"ALBA", QColor(0xFF, 0xE0, 0xC0), QColor(0x00, 0x00, 0x80), "alb"},
        {"CALB", QColor(0xFF, 0xE0, 0xC0), QColor(0x00, 0x00, 0x80), "alb"},
        {"FACT", ayuda, QColor(0x80, 0x80, 0x80), "fac"},
        {"CFAC", ayuda, QColor(0x80, 0x80, 0x80), "fac"},
    };
    // A new window for each kind, so colours and a banner left by the previous case cannot make
    // the next one pass.
    for (const auto &c : casos) {
        QWidget ventana;
        auto *cuerpo = new FlexGrid(&ventana);
        auto *texto = new QLineEdit(&ventana);
        texto->setObjectName("cText64");
        auto *valor = new QLabel(&ventana);
        // This and Label2 are both plain QLabel objects; the object name is what sets a value,
        // painted like a field, apart from a caption.
        valor->setObjectName("cLabel88");
        auto *rotulo = new QLabel(&ventana);
        rotulo->setObjectName("Label2");
        for (const char *b : {"alb", "fac"}) {
            auto *w = new QLabel(&ventana);
            w->setObjectName(b);
            w->setVisible(false);
        }
        CuerpoTerminal::ColoreaDocumento(ventana, *cuerpo, c.tipo);
        EXPECT_EQ(texto->palette().color(QPalette::Base), c.campos) << c.tipo;
        EXPECT_EQ(valor->palette().color(QPalette::Window), c.campos) << c.tipo << ": value labels are fields";
        EXPECT_EQ(rotulo->palette().color(QPalette::Window), c.rotulos) << c.tipo;
        EXPECT_EQ(cuerpo->palette().color(QPalette::Base), c.campos) << c.tipo;
        // The highlight equals the background, so a selected line does not change colour.
        EXPECT_EQ(cuerpo->palette().color(QPalette::Highlight), c.campos) << c.tipo;
        EXPECT_EQ(cuerpo->BackColorFixed(), c.rotulos) << c.tipo;
        // The window is never shown, so isVisible() would be false even for a revealed banner;
        // isHidden() tells whether the banner itself was left hidden.
        EXPECT_FALSE(ventana.findChild<QWidget *>(c.banner)->isHidden()) << c.tipo;
    }

    QWidget ventana;
    auto *cuerpo = new FlexGrid(&ventana);
    const QColor antes = cuerpo->palette().color(QPalette::Base);
    CuerpoTerminal::ColoreaDocumento(ventana, *cuerpo, "PROF");
    EXPECT_EQ(cuerpo->palette().color(QPalette::Base), antes) << "other kinds keep their colours";
}

TEST_F(ColumnasTerminal, ListaDeColumnas)
{
    CONFIGURADORTERMINAL c(cuerpo, "FACT");
    EXPECT_EQ(c.objectName(), "CONFIGURADORTERMINAL");
    EXPECT_EQ(c.DOCUMENTO->currentText(), "Facturas");
    EXPECT_EQ(c.SSPanel1->text(), "Configuración de columnas");
    // The order matters as well as the content: entry i must be list row i + 1, below the header.
    const struct {
        const char *caption;
        int columna;
    } filas[] = {
        {"Artículo", 0},  {"Selección Artículo", 1}, {"Descripción", 2}, {"Descripción detallada", 3},
        {"Cantidad", 4},  {"Precio", 5},             {"Dto", 6},         {"IVA", 7},
        {"IRPF", 8},      {"Importe", 9},            {"Almacén", 10},    {"Proveedor", 23},
        {"Nº Serie", 24}, {"Garantia", 25},          {"Dto Total", 28},  {"F. Inicio", 30},
        {"F. Final", 31}, {"Dto 2", 32},
    };
    ASSERT_EQ(c.COLUMNAS->Rows(), 1 + int(std::size(filas)));
    for (int i = 0; i < int(std::size(filas)); ++i) {
        const int fila = i + 1;
        EXPECT_EQ(c.COLUMNAS->TextMatrix(fila, 0), QString::fromUtf8(filas[i].caption)) << fila;
        EXPECT_EQ(c.COLUMNAS->TextMatrix(fila, 2).toInt(), filas[i].columna) << fila;
        // Rows 1 to 6 and row 10 are the shaded ones, that is grid columns 0 to 5 and column 9,
        // the amount.
        const bool fija = fila <= 6 || fila == 10;
        EXPECT_EQ(c.COLUMNAS->CellBackColor(fila, 0) == QColor(0xE0, 0xE0, 0xE0), fija) << fila;
    }
    for (const char *herramienta : {"Restaurar", "Grabar", "Documento", "Salir"})
        EXPECT_TRUE(c.botones->Tools(herramienta)) << herramienta;

    // PROF belongs to no group in the combo, so nothing is selected and Grabar has no name to
    // store rows under.
    CONFIGURADORTERMINAL sinGrupo(cuerpo, "PROF");
    EXPECT_EQ(sinGrupo.DOCUMENTO->currentIndex(), -1);
    emit sinGrupo.botones->ToolClick("Grabar");
    dao::RecordsetRef rs = data::BaseConfiguradorDocumentos->OpenRecordset(
        "SELECT COUNT(*) FROM CONFIGURADOC WHERE CONFDOCUMENTO IS NULL OR TRIM(CONFDOCUMENTO) = ''",
        dao::RecordsetType::Snapshot);
    EXPECT_EQ(rs->value(0).toInt(), 0) << "nothing stored under no group";
    rs->Close();
}

TEST_F(ColumnasTerminal, ColumnaOcultaEnElTerminalYEnElPrincipal)
{
    const int dto = documents::ColumnasCuerpo::Descuento;
    const int proveedor = documents::ColumnasCuerpo::Proveedor;
    {
        // The block ends the configurator's life before the grid is checked, so what follows rests
        // on the stored settings.
        CONFIGURADORTERMINAL c(cuerpo, "FACT");
        ASSERT_TRUE(marcada(c, filaDeColumna(c, dto)));
        c.COLUMNAS->setCellChecked(ui::CellRange(filaDeColumna(c, dto), 1), FlexGrid::Unchecked);
        c.COLUMNAS->setCellChecked(ui::CellRange(filaDeColumna(c, proveedor), 1), FlexGrid::Checked);
        // A shaded row refuses the change.
        c.COLUMNAS->setCellChecked(ui::CellRange(5, 1), FlexGrid::Unchecked);
        // Row 5 is grid column 4, the quantity. AfterEdit is emitted by hand after the untick, and
        // the tick has to be back before Grabar stores the list.
        emit c.COLUMNAS->AfterEdit(5, 1);
        emit c.botones->ToolClick("Grabar");
        emit c.botones->ToolClick("Salir");
        EXPECT_TRUE(c.SalioConBoton());
    }
    CuerpoTerminal::QueColumnasMuestro(cuerpo, 12000, "FACT");
    EXPECT_TRUE(cuerpo.ColHidden(dto));
    EXPECT_FALSE(cuerpo.ColHidden(proveedor));
    EXPECT_FALSE(cuerpo.ColHidden(4)) << "the shaded row stayed ticked";
    EXPECT_EQ(cuerpo.ColWidth(9), 1200) << "a shown supplier widens the amount";

    // The main program's configurator reads the same rows.
    FlexGrid principal;
    documents::ColumnasCuerpo::ConfiguracionCuerpo(principal, 12000, {});
    documents::CONFIGURADOR m(principal, "FACT");
    EXPECT_FALSE(marcada(m, filaDeColumna(m, dto)));
    EXPECT_TRUE(marcada(m, filaDeColumna(m, proveedor)));
    // And the terminal's other groups are untouched.
    CuerpoTerminal::QueColumnasMuestro(cuerpo, 12000, "ALBA");
    // Settings are kept per group: hiding the discount for Facturas leaves it visible for ALBA.
    EXPECT_FALSE(cuerpo.ColHidden(dto));
}

TEST_F(ColumnasTerminal, RestaurarNoGrabaYValoresRaros)
{
    // A stored value other than 0 or 1 reads as hidden and is saved as 0.
    data::RsCONFIGURADOC->setIndex("CONFIGURADOCINDICE");
    // The key is the group name and the grid column number, so this is the IVA row of Facturas.
    // The index has to be chosen before Seek, and the row must exist before Edit.
    data::RsCONFIGURADOC->Seek("=", {"Facturas", 7.0});
    ASSERT_FALSE(data::RsCONFIGURADOC->noMatch());
    data::RsCONFIGURADOC->Edit();
    data::RsCONFIGURADOC->setValue("CONFVALOR", 2.0);
    data::RsCONFIGURADOC->Update();

    CONFIGURADORTERMINAL c(cuerpo, "FACT");
    const int iva = filaDeColumna(c, 7);
    EXPECT_FALSE(marcada(c, iva));
    // Restaurar ticks the row in the list only; leaving with Escape afterwards keeps the stored 2.
    emit c.botones->ToolClick("Restaurar");
    EXPECT_TRUE(marcada(c, iva));
    QTest::keyClick(&c, Qt::Key_Escape);
    EXPECT_FALSE(c.SalioConBoton());
    data::RsCONFIGURADOC->Seek("=", {"Facturas", 7.0});
    EXPECT_EQ(data::RsCONFIGURADOC->value("CONFVALOR").toDouble(), 2.0) << "restoring stores nothing";

    // A second configurator reads the 2 again, shows it unticked, and Grabar then writes the
    // tick's state, 0.
    CONFIGURADORTERMINAL d(cuerpo, "FACT");
    emit d.botones->ToolClick("Grabar");
    data::RsCONFIGURADOC->Seek("=", {"Facturas", 7.0});
    EXPECT_EQ(data::RsCONFIGURADOC->value("CONFVALOR").toDouble(), 0.0);
}

TEST_F(ColumnasTerminal, ElTituloMueveLaVentana)
{
    CONFIGURADORTERMINAL c(cuerpo, "FACT");
    c.move(100, 100);
    const QPoint inicio = c.pos();
    // The local position is worked out from the global one for each event, because the title panel
    // moves along with the window during the drag.
    const auto raton = [&](QEvent::Type tipo, QPoint global, Qt::MouseButtons botones) {
        QMouseEvent e(tipo, c.SSPanel1->mapFromGlobal(global), global, Qt::LeftButton, botones, Qt::NoModifier);
        QApplication::sendEvent(c.SSPanel1, &e);
    };
    const QPoint agarre = c.SSPanel1->mapToGlobal(QPoint(5, 5));
    raton(QEvent::MouseButtonPress, agarre, Qt::LeftButton);
    raton(QEvent::MouseMove, agarre + QPoint(20, 30), Qt::LeftButton);
    EXPECT_EQ(c.pos(), inicio + QPoint(20, 30));
    // Only the mask of held buttons differs from the earlier move; the event's own button argument
    // is still the left one.
    raton(QEvent::MouseMove, agarre + QPoint(60, 60), Qt::NoButton);
    EXPECT_EQ(c.pos(), inicio + QPoint(20, 30)) << "without the button held it stays";
}
