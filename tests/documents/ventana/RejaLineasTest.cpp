// The lines grid of the document window as a user works it: article codes
// and barcodes, the rules of entering a cell, the narrow buttons, the
// tooltips and the right-button menu.

#include "documents/VentanaDePrueba.h"
#include "platform/ui/CommandBarBand.h"
#include "platform/ui/CommandBarTool.h"
#include "session/mando/MenusEmergentes.h"
#include "session/mando/ValoresMando.h"
#include "support/MenuEmergente.h"

#include "documents/motor/Conversiones.h"
#include "support/Espera.h"

#include <QDialog>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTimer>
#include <QToolButton>

using namespace torvex;
using namespace torvex::documents;
using namespace torvex::test;

namespace {

QPoint centro(const ui::FlexGrid &g, int fila, int columna)
{
    return g.visualRect(g.model()->index(fila, columna)).center();
}

void clic(ui::FlexGrid &g, int fila, int columna, Qt::MouseButton boton = Qt::LeftButton)
{
    QTest::mouseClick(g.viewport(), boton, {}, centro(g, fila, columna));
}

qint64 filasDeLineas()
{
    dao::RecordsetRef rs = data::BaseFacturas->OpenRecordset("SELECT COUNT(*) FROM FACTURASLineas",
                                                             dao::RecordsetType::Snapshot);
    const qint64 n = rs->value(0).toLongLong();
    rs->Close();
    return n;
}

std::pair<int, int> cursor(const ui::FlexGrid &g)
{
    return {g.Row(), g.Col()};
}

// The window with its customer read, and the main window's menu of the lines.
struct Reja : VentaDePrueba {
    VentanaDePrueba w{"FACT"};
    Reja()
    {
        ClienteMayorista("B");
        Articulo({{"ArtCodigo", "0000000123"}, {"Descripcion", "Broca 6 mm"}, {"TipoIVA", "1"},
                  {"TarifaPrecioVenta8", 2.5}, {"ARTIMENSAJECODIGOBARRAS", "8412345678901"}});
        Articulo({{"ArtCodigo", "TABLERO"}, {"Descripcion", "Tablero"}, {"TipoIVA", "1"}, {"TarifaPrecioVenta8", 30.0},
                  {"CampoTextoLibre2", "1"}, {"Unidad", "3"}, {"Volumen", "2"}});
        ui::CommandBarBand *menu = w.barrasup.AddBand("menudocu", ui::CommandBarBand::Tipo::Popup);
        menu->Add("borrar", "Eliminar linea");
        menu->Add("añadedoc", "Añadir línea");
        menu->AddSeparator();
        menu->Add("candeldocu", "Cancelar");
        QObject::connect(&w.barrasup, &ui::CommandBar::ToolClick,
                         [](const QString &clave) { session::MenusEmergentes().Elige(clave); });
        w.escribeCodigo("42");
    }

    // The right button released over the grid (the current cell is the one
    // the menu acts on); the menu is answered with the entry of that caption
    // ("" closes it) and its enabled entries are noted.
    QStringList menu(const QString &entrada)
    {
        const QStringList habilitadas =
            test::RespondeMenu(entrada, [&] { emit w.CUERPOFA->MouseUp(Qt::RightButton, {}, centro(*w.CUERPOFA, 1, 0)); });
        // The closed menu leaves the window to be activated again.
        w.activateWindow();
        EXPECT_TRUE(torvex::test::EsperaActiva(&w));
        return habilitadas;
    }
};

} // namespace

TEST(RejaLineas, CodigosYCodigosDeBarrasEnLaPrimeraColumna)
{
    Reja r;
    ui::FlexGrid &g = *r.w.CUERPOFA;
    const int filas = g.Rows();

    escribeCelda(r.w, 1, C::Articulo, "123");
    EXPECT_EQ(g.TextMatrix(1, C::Articulo), "0000000123");
    EXPECT_EQ(g.TextMatrix(1, C::Descripcion), "Broca 6 mm");
    EXPECT_EQ(cursor(g), std::pair(1, int(C::Cantidad))) << "on to the quantity";

    escribeCelda(r.w, 2, C::Articulo, "8412345678901");
    EXPECT_EQ(g.TextMatrix(2, C::Articulo), "0000000123") << "the barcode's article";

    escribeCelda(r.w, 3, C::Articulo, "TORNILLO");
    EXPECT_EQ(g.TextMatrix(3, C::Descripcion), "Tornillo 8 mm") << "letters are read as typed";

    escribeCelda(r.w, 4, C::Articulo, "8499999999999");
    EXPECT_EQ(g.TextMatrix(4, C::Articulo), "") << "an unknown barcode reads nothing";
    EXPECT_EQ(cursor(g), std::pair(4, int(C::Articulo)));

    // A code of none, not created, stays in the open cell to be mended.
    r.guion.Responde(ui::vbNo);
    escribeCelda(r.w, 4, C::Articulo, "NOHAY");
    EXPECT_EQ(r.guion.Ultima().texto, "Este artículo no existe en la base de datos. ¿Dese crearlo ahora?");
    ASSERT_TRUE(g.isEditing());
    EXPECT_EQ(g.EditText(), "NOHAY");
    pulsa(Qt::Key_Escape);
    EXPECT_EQ(g.TextMatrix(4, C::Articulo), "");
    EXPECT_EQ(cursor(g), std::pair(4, int(C::Articulo)));
    EXPECT_EQ(g.Rows(), filas);

    // Digits on the grid's last row add a row; letters do not.
    g.setRows(6);
    escribeCelda(r.w, 5, C::Articulo, "LIBRO");
    EXPECT_EQ(g.Rows(), 6) << "letters add no row";
    escribeCelda(r.w, 5, C::Articulo, "123");
    EXPECT_EQ(g.Rows(), 7);
    EXPECT_EQ(g.TextMatrix(5, C::Articulo), "0000000123");
}

TEST(RejaLineas, UnArticuloPorMedidasAbreElDialogoYGuardaLasMedidas)
{
    Reja r;
    ui::FlexGrid &g = *r.w.CUERPOFA;
    g.setTextMatrix(1, C::Largo, "250");
    QString largo;
    QTimer::singleShot(0, [&] {
        auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        ASSERT_TRUE(d);
        largo = d->findChild<QLineEdit *>("Text1")->text();
        d->findChild<QLineEdit *>("Text2")->setText("40");
        auto *piezas = d->findChild<QLineEdit *>("Text4");
        piezas->setFocus();
        piezas->setText("3");
        QTest::keyClick(piezas, Qt::Key_Return);
    });
    escribeCelda(r.w, 1, C::Articulo, "TABLERO");
    EXPECT_EQ(largo, "250") << "the line's own measures";
    EXPECT_EQ(g.TextMatrix(1, C::Ancho), "40");
    EXPECT_EQ(g.TextMatrix(1, C::Piezas), "3");
    EXPECT_EQ(Numero(g.TextMatrix(1, C::Cantidad)), 3 * 2.5 * 0.4);
}

TEST(RejaLineas, ReglasAlEntrarEnUnaCelda)
{
    Reja r;
    ui::FlexGrid &g = *r.w.CUERPOFA;
    g.setFocus();

    // A line without an article is begun by its article; its button is let through.
    clic(g, 1, C::Precio);
    EXPECT_EQ(cursor(g), std::pair(1, int(C::Articulo)));
    EXPECT_EQ(g.LeftCol(), 0);
    g.Select(1, C::IconoArticulo);
    EXPECT_EQ(cursor(g), std::pair(1, int(C::IconoArticulo)));
    EXPECT_FALSE(g.Editable()) << "the buttons take no edit";

    escribeCelda(r.w, 1, C::Articulo, "TORNILLO");
    escribeCelda(r.w, 2, C::Articulo, "LIBRO");
    // Never below an empty line.
    clic(g, 6, C::Descripcion);
    EXPECT_EQ(cursor(g), std::pair(3, int(C::Articulo)));

    // The marks follow the current line.
    clic(g, 2, C::Descripcion);
    for (int f = 1; f <= 3; ++f) {
        EXPECT_EQ(g.CellPicture(f, C::IconoArticulo).isNull(), f != 2) << f;
        EXPECT_EQ(g.CellPicture(f, C::IconoDescripcion).isNull(), f != 2) << f;
    }
    EXPECT_TRUE(g.Editable());

    // The stock panel while in the quantity.
    clic(g, 2, C::Cantidad);
    EXPECT_TRUE(r.w.PICTURESTOCK->isVisible());
    EXPECT_EQ(r.w.enstock->TextMatrix(0, 0), "Almacén");
    clic(g, 3, C::Articulo);
    EXPECT_TRUE(r.w.PICTURESTOCK->isVisible()) << "an empty article cell leaves it";
    clic(g, 2, C::Precio);
    EXPECT_FALSE(r.w.PICTURESTOCK->isVisible());

    // A line carried into another document takes no edit at all.
    g.setTextMatrix(2, C::DocuVa, "57");
    clic(g, 2, C::Cantidad);
    EXPECT_FALSE(g.Editable());
    clic(g, 1, C::Cantidad);
    EXPECT_TRUE(g.Editable());

    // The editor's length by column.
    for (const auto &[columna, largo] : {std::pair{0, 25}, std::pair{2, 50}, std::pair{4, 100}}) {
        g.Select(1, columna);
        ASSERT_TRUE(g.EditCell());
        EXPECT_EQ(g.EditMaxLength(), largo) << columna;
        g.cancelEdit();
    }

    // Nor in the cell it stood in when it became one, as a stored document
    // opens on a cell before its lines say which are carried: typing there
    // changes neither the article nor what the line was given.
    clic(g, 1, C::Articulo);
    ASSERT_TRUE(g.Editable());
    g.setTextMatrix(1, C::DocuVa, "58");
    const QString comision = g.TextMatrix(1, C::Comision);
    g.setTextMatrix(1, C::Comision, "7");
    g.setFocus();
    teclea("LIBRO");
    pulsa(Qt::Key_Return);
    EXPECT_EQ(g.TextMatrix(1, C::Articulo), "TORNILLO");
    EXPECT_EQ(g.TextMatrix(1, C::Comision), "7") << "the rate the line was given, not the rules' " << comision.toStdString();
}

TEST(RejaLineas, LaCantidadPasaALasUnidadesRealesUnaVez)
{
    Reja r;
    ui::FlexGrid &g = *r.w.CUERPOFA;
    escribeCelda(r.w, 1, C::Articulo, "TORNILLO");
    escribeCelda(r.w, 1, C::Cantidad, "12");
    EXPECT_EQ(cursor(g), std::pair(1, int(C::Precio)));
    EXPECT_EQ(g.TextMatrix(1, C::UnidadesReales), "12");
    escribeCelda(r.w, 1, C::Cantidad, "15");
    EXPECT_EQ(g.TextMatrix(1, C::UnidadesReales), "12") << "a value there stays";
    const QString suma = r.w.cText64->text();
    EXPECT_EQ(suma, "16,92") << "tariff B less the customer type's 6 %";

    // The warehouse recomputes nothing.
    g.setTextMatrix(1, C::Cantidad, "20");
    g.setColHidden(C::Almacen, false);
    escribeCelda(r.w, 1, C::Almacen, "0002");
    EXPECT_EQ(r.w.cText64->text(), suma);
}

TEST(RejaLineas, BotonesDeLaLineaYPistas)
{
    Reja r;
    ui::FlexGrid &g = *r.w.CUERPOFA;
    g.setFocus();
    g.setRows(3);

    // The lookup button: the chosen article fills the line, the last row
    // makes room, and the cursor goes to the quantity.
    r.w.respuestas << "TALADRO";
    clic(g, 1, C::IconoArticulo);
    EXPECT_EQ(r.w.pedidas.last(), 11);
    EXPECT_EQ(g.TextMatrix(1, C::Articulo), "TALADRO");
    EXPECT_EQ(cursor(g), std::pair(1, int(C::Cantidad)));
    g.setRows(2);
    r.w.respuestas << "LIBRO";
    g.Select(1, C::IconoArticulo);
    pulsa(Qt::Key_Return);
    EXPECT_EQ(g.TextMatrix(1, C::Articulo), "LIBRO");
    EXPECT_EQ(g.Rows(), 3) << "the last row added one";
    EXPECT_EQ(cursor(g), std::pair(1, int(C::Cantidad)));
    // Closed without a choice: nothing read, no row, the quantity all the same.
    g.Select(1, C::IconoArticulo);
    pulsa(Qt::Key_Return);
    EXPECT_EQ(g.TextMatrix(1, C::Articulo), "LIBRO");
    EXPECT_EQ(g.Rows(), 3);
    EXPECT_EQ(cursor(g), std::pair(1, int(C::Cantidad)));

    // The extended description under the line's description.
    r.w.Doc().FijaDetalleLinea(1, "Primera edición");
    g.Select(1, C::IconoDescripcion);
    pulsa(Qt::Key_Return);
    ASSERT_TRUE(r.w.SSPanel7->isVisible());
    const QRect celda = g.visualRect(g.model()->index(1, C::Descripcion));
    const QPoint bajoCelda = g.viewport()->mapToGlobal(celda.bottomLeft());
    EXPECT_NEAR(r.w.SSPanel7->mapToGlobal(QPoint()).y(), bajoCelda.y(), 2) << "just under the description";
    EXPECT_NEAR(r.w.SSPanel7->mapToGlobal(QPoint()).x(), bajoCelda.x(), 2);
    EXPECT_EQ(r.w.RichTextBox1->toPlainText(), "Primera edición");
    r.w.RichTextBox1->selectAll();
    teclea("Segunda");
    clic(g, 1, C::Precio); // leaving the box keeps what was typed
    EXPECT_FALSE(r.w.SSPanel7->isVisible());
    EXPECT_EQ(r.w.Doc().DetalleLinea(1), "Segunda");

    // The supplier's button.
    r.w.respuestas << "PROV01";
    emit g.CellButtonClick(1, C::Proveedor);
    EXPECT_EQ(g.TextMatrix(1, C::Proveedor), "") << "only the supplier's column has it";
    g.Select(1, C::Proveedor);
    emit g.CellButtonClick(1, C::Proveedor);
    EXPECT_EQ(g.TextMatrix(1, C::Proveedor), "PROV01");
    emit g.CellButtonClick(1, C::Proveedor);
    EXPECT_EQ(g.TextMatrix(1, C::Proveedor), "") << "a lookup closed without a choice empties it";

    // Tooltips over the cells.
    g.setTextMatrix(1, C::Descuento, "5");
    g.setTextMatrix(1, C::Descuento2, "2");
    g.setColHidden(C::Marca, false);
    const struct {
        int columna;
        QString pista;
    } pistas[] = {
        {C::Descripcion, "Segunda"},
        {C::IconoDescripcion, "Pinche aquí para visualizar la descripción extendida"},
        {C::Descuento, "5 + 2"},
        {C::Marca, "Si desea que alguna de las lineas no aparezca en los demás documentos desmarque esta casilla"},
        {C::Articulo, "LIBRO"},
    };
    for (const auto &p : pistas) {
        QTest::mouseMove(g.viewport(), centro(g, 1, p.columna));
        EXPECT_EQ(g.ToolTipText(), p.pista) << p.columna;
    }
}

TEST(RejaLineas, ElMenuDeLaLineaQuitaYPoneLineas)
{
    Reja r;
    ui::FlexGrid &g = *r.w.CUERPOFA;
    g.Select(0, 0);
    EXPECT_EQ(r.menu("Eliminar linea"), QStringList{"Cancelar"}) << "on the title row only Cancelar";
    EXPECT_EQ(session::mando().MenuEliminarLinea, 0);

    const char *articulos[] = {"TORNILLO", "TALADRO", "LIBRO", "TORNILLO", "TALADRO", "LIBRO"};
    for (int f = 1; f <= 6; ++f) {
        escribeCelda(r.w, f, C::Articulo, articulos[f - 1]);
        r.w.Doc().FijaDetalleLinea(f, QString("detalle %1").arg(f));
        escribeCelda(r.w, f, C::Cantidad, QString::number(f));
    }
    const int filas = g.Rows();
    g.Select(3, C::Descripcion);

    // A left button shows nothing; Cancelar changes nothing.
    emit g.MouseUp(Qt::LeftButton, {}, centro(g, 3, 2));
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(r.menu("Cancelar"), (QStringList{"Eliminar linea", "Añadir línea", "Cancelar"}));
    EXPECT_EQ(g.TextMatrix(3, C::Articulo), "LIBRO");

    r.menu("Añadir línea");
    EXPECT_EQ(g.Rows(), filas + 1);
    EXPECT_EQ(g.TextMatrix(3, C::Articulo), "");
    EXPECT_EQ(r.w.Doc().DetalleLinea(3), "");
    EXPECT_EQ(g.TextMatrix(4, C::Articulo), "LIBRO");
    EXPECT_EQ(r.w.Doc().DetalleLinea(7), "detalle 6");

    g.Select(2, C::Descripcion);
    r.menu("Eliminar linea");
    EXPECT_EQ(g.TextMatrix(2, C::Articulo), "");
    EXPECT_EQ(g.TextMatrix(3, C::Articulo), "LIBRO");
    EXPECT_EQ(r.w.Doc().DetalleLinea(2), "") << "the empty row's";
    EXPECT_EQ(r.w.Doc().DetalleLinea(3), "detalle 3");
    EXPECT_EQ(cursor(g), std::pair(1, int(C::Cantidad)));
    double lineas = 0;
    for (int f = 1; f < g.Rows(); ++f)
        lineas += Numero(g.TextMatrix(f, C::Importe));
    EXPECT_EQ(Numero(g.TextMatrix(2, C::Importe)), 0) << "the line went with its amount";
    EXPECT_NEAR(Numero(r.w.cText64->text()), lineas, 0.001) << "the totals of the lines left";
}

TEST(RejaLineas, UnaLineaQuitadaDeUnaFacturaGuardadaSigueQuitadaAlVolverAAbrirla)
{
    Reja r;
    ui::FlexGrid &g = *r.w.CUERPOFA;
    const std::pair<const char *, const char *> lineas[] = {{"TORNILLO", "100"}, {"TALADRO", "2"}, {"LIBRO", "3"}};
    for (int f = 1; f <= 3; ++f) {
        escribeCelda(r.w, f, C::Articulo, lineas[f - 1].first);
        escribeCelda(r.w, f, C::Cantidad, lineas[f - 1].second);
    }
    r.w.Command2->click();
    r.w.respuestas << "1";
    r.w.Picture8->click();
    ASSERT_EQ(g.TextMatrix(2, C::Articulo), "TALADRO");

    g.Select(2, C::Descripcion);
    r.menu("Eliminar linea");
    EXPECT_EQ(g.TextMatrix(2, C::Articulo), "LIBRO");
    const QString total = r.w.cText69->text();
    r.w.Command2->click();
    EXPECT_EQ(filasDeLineas(), 2);

    r.w.respuestas << "1";
    r.w.Picture8->click();
    EXPECT_EQ(g.TextMatrix(1, C::Articulo), "TORNILLO");
    EXPECT_EQ(g.TextMatrix(2, C::Articulo), "LIBRO");
    EXPECT_EQ(g.TextMatrix(3, C::Articulo), "");
    EXPECT_EQ(r.w.cText69->text(), total);
    EXPECT_TRUE(r.guion.Peticiones().isEmpty()) << r.guion.Mensajes().join("|").toStdString();
}
