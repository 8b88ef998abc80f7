// The column settings of the lines grid per group of document kinds, and
// the window that changes them.

#include "documents/VentanaDePrueba.h"
#include "data/companias/ConfiguradorDocumentos.h"
#include "documents/ventana/CONFIGURADOR.h"

#include <QComboBox>
#include <QTimer>

using namespace torvex;
using namespace torvex::documents;
using namespace torvex::test;

namespace {

// The base part is constructed first, so the store is created and opened over a company that is
// already there. Each test declares it ahead of any window, which makes the window go first when
// the test ends.
struct Almacen : EmpresaDocumentos {
    Almacen()
    {
        data::CreaBDConfiguradorDocumentos();
        data::AbreBDConfiguradorDocumentos();
    }
    qint64 filas(const QString &grupo)
    {
        // A count gives one row even for an unknown group, so the value is read without testing
        // for the end.
        dao::RecordsetRef rs = data::BaseConfiguradorDocumentos->OpenRecordset(
            "SELECT COUNT(*) FROM CONFIGURADOC WHERE CONFDOCUMENTO = ?", dao::RecordsetType::Snapshot, {grupo});
        const qint64 n = rs->value(0).toLongLong();
        rs->Close();
        return n;
    }
    double valor(const QString &grupo, double columna)
    {
        // This moves the shared recordset and changes its index, so a caller must not count on its
        // earlier position. The key follows the index: group, then column. -1 means that there is
        // no such row, which keeps it apart from a stored 0.
        data::RsCONFIGURADOC->setIndex("CONFIGURADOCINDICE");
        data::RsCONFIGURADOC->Seek("=", {grupo, columna});
        return data::RsCONFIGURADOC->noMatch() ? -1 : data::RsCONFIGURADOC->value("CONFVALOR").toDouble();
    }
};

bool marcada(CONFIGURADOR &c, int fila)
{
    // Column 1 holds the check boxes and row 0 the headings, so the first setting is at row 1.
    return c.COLUMNAS->CellChecked(fila, 1) == ui::FlexGrid::Checked;
}

} // namespace

TEST(Configurador, AlmacenConSusFilasPorDefecto)
{
    Almacen a;
    for (const char *grupo : {"Presupuestos", "Pedidos", "Albaranes", "Facturas"})
        EXPECT_EQ(a.filas(grupo), 23) << grupo;
    EXPECT_EQ(a.valor("FACTURAS", 9), 1) << "groups are found whatever their case";
    EXPECT_EQ(a.valor("Facturas", 8), 0);

    // A group with some of its rows is left alone at the next opening.
    data::BaseConfiguradorDocumentos->Execute("DELETE FROM CONFIGURADOC WHERE CONFDOCUMENTO = 'Pedidos' AND "
                                              "CONFCOLUMNA > 5");
    // Closing, creating and opening again repeats what the constructor did, now over existing
    // data. The delete left the six rows numbered 5 or less, and a count still at 6 shows that the
    // creation did not top the group up.
    data::CierraBDConfiguradorDocumentos();
    data::CreaBDConfiguradorDocumentos();
    data::AbreBDConfiguradorDocumentos();
    EXPECT_EQ(a.filas("Pedidos"), 6);
    EXPECT_EQ(a.filas("Facturas"), 23) << "nothing added twice";
}

TEST(Configurador, VentanaDeColumnas)
{
    Almacen a;
    VentanaDePrueba w("ALBA");
    CONFIGURADOR c(*w.CUERPOFA, "ALBA", &w);
    // One heading row and the 23 rows of the group.
    ASSERT_EQ(c.COLUMNAS->Rows(), 24);
    EXPECT_EQ(c.DOCUMENTO->currentText(), "Albaranes");
    EXPECT_EQ(c.COLUMNAS->TextMatrix(2, 0), "Selección Artículo");
    EXPECT_EQ(c.COLUMNAS->TextMatrix(4, 0), "Descripción detallada");
    EXPECT_EQ(c.COLUMNAS->TextMatrix(5, 0), "Cantidad");
    EXPECT_EQ(c.COLUMNAS->TextMatrix(16, 2), "27") << "a column without a name is listed too";
    EXPECT_TRUE(c.COLUMNAS->ColHidden(2));
    for (int fila : {1, 2, 3, 4, 5, 6, 10})
        EXPECT_TRUE(c.COLUMNAS->CellBackColor(fila, 0).isValid()) << fila;
    EXPECT_FALSE(marcada(c, 9)) << "IRPF is hidden by default";

    // A shaded row cannot be cleared.
    c.COLUMNAS->setCellChecked(ui::CellRange(5, 1), ui::FlexGrid::Unchecked);
    c.COLUMNAS->Select(5, 1);
    emit c.COLUMNAS->AfterEdit(5, 1);
    EXPECT_TRUE(marcada(c, 5));
    EXPECT_FALSE(c.COLUMNAS->Editable());

    // Restoring changes the grid, not the store; saving twice keeps one row per column.
    c.COLUMNAS->setCellChecked(ui::CellRange(13, 1), ui::FlexGrid::Checked); // Proveedor
    c.RESTAURARPREDE();
    EXPECT_FALSE(marcada(c, 13));
    c.COLUMNAS->setCellChecked(ui::CellRange(13, 1), ui::FlexGrid::Checked);
    c.GUARDARCONFIGURACION();
    c.GUARDARCONFIGURACION();
    EXPECT_EQ(a.filas("Albaranes"), 23);
    // The grid row is not the stored column number: row 13 is kept under column 23.
    EXPECT_EQ(a.valor("Albaranes", 23), 1);

    // Another group reads its own marks; unsaved marks are dropped.
    c.COLUMNAS->setCellChecked(ui::CellRange(14, 1), ui::FlexGrid::Checked);
    // The list follows the order of the groups, so 3 is Facturas and 2 is Albaranes. On the way
    // back row 13 is marked because it was saved, and row 14 is not.
    c.DOCUMENTO->setCurrentIndex(3);
    EXPECT_FALSE(marcada(c, 13));
    EXPECT_FALSE(marcada(c, 14));
    c.DOCUMENTO->setCurrentIndex(2);
    EXPECT_TRUE(marcada(c, 13));
    EXPECT_FALSE(marcada(c, 14));

    // A group saved without some rows creates them.
    data::BaseConfiguradorDocumentos->Execute("DELETE FROM CONFIGURADOC WHERE CONFDOCUMENTO = 'Facturas'");
    c.DOCUMENTO->setCurrentIndex(3);
    c.GUARDARCONFIGURACION();
    EXPECT_EQ(a.filas("Facturas"), 23);
}

TEST(Configurador, SalirAplicaYEscapeNo)
{
    Almacen a;
    VentanaDePrueba w("FACT");
    EXPECT_TRUE(w.CUERPOFA->ColHidden(ColumnasLinea::Proveedor));
    // Stored meanwhile: shown when the window is left through its button.
    data::RsCONFIGURADOC->setIndex("CONFIGURADOCINDICE");
    // The document window has already read its settings, so this change stays unseen in its grid
    // until they are applied again.
    data::RsCONFIGURADOC->Seek("=", {"Facturas", 23.0});
    data::RsCONFIGURADOC->Edit();
    data::RsCONFIGURADOC->setValue("CONFVALOR", 1.0);
    data::RsCONFIGURADOC->Update();
    // Escape has to go first: once the button has shown the column, a later pass could not tell
    // that Escape leaves it hidden.
    for (const bool boton : {false, true}) {
        // Queued before the click, because the click opens a modal window and returns only when
        // that is closed. The timer fires inside the modal window's own loop.
        QTimer::singleShot(0, [boton] {
            auto *c = qobject_cast<CONFIGURADOR *>(QApplication::activeModalWidget());
            ASSERT_TRUE(c);
            if (boton)
                emit c->botones->ToolClick("SALIR");
            else
                QTest::keyClick(c, Qt::Key_Escape);
        });
        w.Command9->click();
        EXPECT_EQ(w.CUERPOFA->ColHidden(ColumnasLinea::Proveedor), !boton);
    }
}
