// The production-order window as a user works it on a company TORVEX made
// and holds open, Produccion started from TORVEX's menu with its ticket: the
// pop-up menus of its grids, the stock band, the cost figures and their
// texts, and the delivery note's number following the series chosen.
#include "data/ModuloFichero.h"
#include "data/produccion/MProduccion.h"
#include "data/produccion/OrdenesProduccion.h"
#include "data/ventas/Albaranes.h"
#include "data/ventas/Facturas.h"
#include "documents/ciclo/CicloVentas.h"
#include "documents/carga/AperturaDocumento.h"
#include "documents/flujo/BorradoDocumento.h"
#include "documents/motor/CabeceraDocumento.h"
#include "documents/motor/Documento.h"
#include "documents/motor/EnlaceDocumento.h"
#include "exchange/series/asiscambio.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/Workspace.h"
#include "platform/ui/CommandBarTool.h"
#include "platform/ui/DialogosGuion.h"
#include "platform/ui/SideBar.h"
#include "platform/ui/SideBarGroup.h"
#include "platform/ui/grid/FlexGrid.h"
#include "programs/Produccion/ArranqueProduccion.h"
#include "programs/Produccion/Escandallo.h"
#include "programs/Produccion/FOrdenes.h"
#include "programs/Produccion/IMFACProduccion.h"
#include "programs/Produccion/ProdMain.h"
#include "support/InstalacionDePrueba.h"
#include "support/TecleoEnRejilla.h"
#include "support/MenuEmergente.h"
#include "support/RegistrosDePrograma.h"
#include "support/TestEnv.h"
#include "ProduccionEnInstalacion.h"
#include "ProgramaProduccion.h"
#include "support/Espera.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <functional>

using namespace torvex;

namespace {

using test::EnProduccion;
using test::ProduccionLanzada;

// The bill of a table, typed into the bills window: an eighth of a board
// and four legs. The window is modal: it is worked while it is open.
void EscandalloDeMesa(produccion::ProdMain &principal, QStringList &cortados);

// A cell's middle, where the user clicks.
QPoint centro(ui::FlexGrid &grid, int fila, int col)
{
    grid.scrollTo(grid.model()->index(fila, col));
    return grid.visualRect(grid.model()->index(fila, col)).center();
}

void pulsa(ui::FlexGrid &grid, int fila, int col)
{
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, centro(grid, fila, col));
}

// A right click on a row, answered in the menu it opens with that entry;
// the entries the menu offered, enabled.
QStringList menuDeFila(ui::FlexGrid &grid, int fila, const QString &entrada)
{
    return test::RespondeMenu(entrada, [&] {
        QTest::mousePress(grid.viewport(), Qt::RightButton, {}, centro(grid, fila, 2));
        QTest::mouseRelease(grid.viewport(), Qt::RightButton, {}, centro(grid, fila, 2));
    });
}

QStringList columna(ui::FlexGrid &grid, int col)
{
    QStringList v;
    for (int f = grid.FixedRows(); f < grid.Rows(); ++f)
        v << grid.TextMatrix(f, col);
    return v;
}

// The stock band as the user reads it: "warehouse stock ent.prod" a row.
QStringList bandaStock(ui::FlexGrid &stock)
{
    QStringList v;
    for (int f = 1; f < stock.Rows(); ++f)
        v << QStringLiteral("%1 %2 %3").arg(stock.TextMatrix(f, 0), stock.TextMatrix(f, 1), stock.TextMatrix(f, 6)).trimmed();
    return v;
}

// Texts of a window that the user cannot read whole: a box or a list whose
// text is wider than its field, a grid heading wider than its column, a
// side-bar title wider than the bar.
QStringList TextosCortados(QWidget *v)
{
    QStringList cortados;
    // A box draws its text two pixels in from its frame on each side.
    auto cabe = [](const QWidget *w, const QString &texto, int ancho) {
        return w->fontMetrics().horizontalAdvance(texto) + 4 <= ancho;
    };
    for (QLineEdit *e : v->findChildren<QLineEdit *>()) {
        if (!e->isVisibleTo(v) || e->parentWidget()->inherits("QAbstractSpinBox") || e->text().isEmpty())
            continue;
        const int marco = e->parentWidget()->inherits("QComboBox") ? 0 : 2 * e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
        if (!cabe(e, e->text(), e->width() - marco))
            cortados << QStringLiteral("%1 \"%2\"").arg(e->objectName().isEmpty() ? e->parentWidget()->objectName() : e->objectName(), e->text());
    }
    for (QComboBox *c : v->findChildren<QComboBox *>()) {
        if (!c->isVisibleTo(v) || c->isEditable() || c->currentText().isEmpty())
            continue;
        QStyleOptionComboBox o;
        o.initFrom(c);
        const QRect campo = c->style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, c);
        if (!cabe(c, c->currentText(), campo.width()))
            cortados << QStringLiteral("%1 \"%2\"").arg(c->objectName(), c->currentText());
    }
    for (ui::FlexGrid *g : v->findChildren<ui::FlexGrid *>()) {
        if (!g->isVisibleTo(v) || g->FixedRows() < 1)
            continue;
        for (int c = 0; c < g->Cols();) {
            const QString texto = g->TextMatrix(0, c);
            int ancho = 0, fin = c;
            for (; fin < g->Cols() && g->TextMatrix(0, fin) == texto && (fin == c || !texto.isEmpty()); ++fin)
                ancho += g->isColumnHidden(fin) ? 0 : g->horizontalHeader()->sectionSize(fin);
            // The heading is drawn three pixels in from each side, with its line.
            if (ancho > 0 && g->horizontalHeader()->fontMetrics().horizontalAdvance(texto.trimmed()) + 7 > ancho)
                cortados << QStringLiteral("%1 \"%2\"").arg(g->objectName(), texto);
            c = fin;
        }
        // A code, a figure or a word is read whole in its cell.
        for (int c = 0; c < g->Cols(); ++c)
            for (int f = g->FixedRows(); f < g->Rows() && !g->isColumnHidden(c); ++f) {
                const QString texto = g->TextDisplay(f, c).trimmed();
                if (!texto.isEmpty() && !texto.contains(u' ')
                    && g->fontMetrics().horizontalAdvance(texto) + 8 > g->horizontalHeader()->sectionSize(c)) {
                    cortados << QStringLiteral("%1 \"%2\"").arg(g->objectName(), texto);
                    break;
                }
            }
    }
    for (ui::SideBar *b : v->findChildren<ui::SideBar *>()) {
        QFont negrita = b->font();
        negrita.setBold(true);
        // The style insets a bold title by some 38 pixels (measured).
        for (ui::SideBarGroup *g : b->GroupList())
            if (b->isVisibleTo(v) && QFontMetrics(negrita).horizontalAdvance(g->Caption()) + 38 > b->width())
                cortados << QStringLiteral("%1 \"%2\"").arg(b->objectName(), g->Caption());
    }
    return cortados;
}

void EscandalloDeMesa(produccion::ProdMain &principal, QStringList &cortados)
{
    QTimer::singleShot(0, qApp, [&cortados] {
        auto *w = test::VentanaVisible<produccion::Escandallo>("Escandallo");
        ASSERT_TRUE(w);
        w->Comando(QStringLiteral("NUEVA"));
        test::TecleaEscandalloDeMesa(*w);
        EXPECT_EQ(w->vsFlexGrid1()->TextDisplay(1, 3), "0,125") << "a quantity keeps its decimals";
        cortados << TextosCortados(w);
        w->Comando(QStringLiteral("GRABAR"));
        w->close();
    });
    principal.Ejecuta(QStringLiteral("M04001"));
}

// A new order of eight tables from the bill, for the first customer.
produccion::FOrdenes *OrdenDeOchoMesas(produccion::ProdMain &principal)
{
    principal.Ejecuta(QStringLiteral("m04002"));
    auto *w = principal.findChild<produccion::FOrdenes *>();
    if (!w)
        return nullptr;
    w->Comando(QStringLiteral("NUEVO"));
    w->CODART()->setText(QStringLiteral("0000000001"));
    w->CODART_LostFocus();
    w->Cantidad()->setText(QStringLiteral("8"));
    w->CliCodigo()->setText(QStringLiteral("0000000001"));
    return w;
}

void estado(produccion::FOrdenes &w, int posicion)
{
    w.ESTADO()->setCurrentIndex(posicion);
    emit w.ESTADO()->activated(posicion);
}

// The table's bill typed, an order of eight of them finished and processed:
// the order window and the delivery note window it opened (nullptr when none).
std::pair<produccion::FOrdenes *, produccion::IMFACProduccion *> AlbaranDeOchoMesas(produccion::ProdMain &principal)
{
    QStringList cortados;
    EscandalloDeMesa(principal, cortados);
    produccion::FOrdenes *w = OrdenDeOchoMesas(principal);
    if (!w)
        return {nullptr, nullptr};
    estado(*w, 2);
    w->Comando(QStringLiteral("PROCE"));
    return {w, test::VentanaVisible<produccion::IMFACProduccion>("IMFAC")};
}

// The order of eight tables finished and processed, its note saved and
// closed, then invoiced by TORVEX's invoicing run: the order window, the
// note's number and the invoice's (no window when a step failed, which the
// test has been told of).
struct OrdenFacturada {
    produccion::FOrdenes *w = nullptr;
    QString orden; // its number, year and sequence
    double albaran = 0, factura = 0;
};
OrdenFacturada AlbaranFacturado(produccion::ProdMain &principal, ui::DialogosGuion &guion)
{
    const auto [w, nota] = AlbaranDeOchoMesas(principal);
    if (!w || !nota) {
        ADD_FAILURE() << guion.Mensajes().join('\n').toStdString();
        return {};
    }
    const QString orden = w->CodOrden()->text() + w->Orden()->text();
    guion.Responde(ui::vbYes); // a customer without a tax code
    nota->Command2->click();
    if (nota->Doc().DocumentoCargado != 1) {
        ADD_FAILURE() << guion.Mensajes().join('\n').toStdString();
        return {};
    }
    const double albaran = documents::NumeroMostrado(nota->Doc());
    const QString cliente = nota->cText73->text();
    nota->close();
    QCoreApplication::processEvents();
    const documents::ResultadoCiclo r =
        documents::FacturarAlbaranes({QStringLiteral("ALBA"), QStringLiteral("00"), {{albaran, cliente, {1}}}});
    if (r.numeros.size() != 1) {
        ADD_FAILURE() << r.error.toStdString() << guion.Mensajes().join('\n').toStdString();
        return {};
    }
    return {w, orden, albaran, r.numeros.front()};
}

} // namespace

// The order's lines and its stock band: the band shows the stock of the
// line the user is on in every warehouse, from the moment the order is
// loaded; a right click on a material offers the main window's menu, whose
// "Cancelar" keeps the line and whose delete item removes it; the costs say
// what they are and why they are 0; no text is cut.
TEST(OrdenEnInstalacion, MenuDeMaterialesBandaDeStockYCifrasQueSeLeen)
{
    test::InstalacionDePrueba instalacion;
    const auto llamada = ProduccionLanzada(instalacion);
    ASSERT_EQ(llamada.objetivo, QStringLiteral("Produccion"));
    ui::DialogosGuion guion;
    bool hecho = false;
    QStringList cortados;
    const int salida = test::ConProduccion(llamada, [&](produccion::ProdMain &principal) {
        EscandalloDeMesa(principal, cortados);
        produccion::FOrdenes *w = OrdenDeOchoMesas(principal);
        ASSERT_TRUE(w);
        ui::FlexGrid &reja = *w->Reja();
        ui::FlexGrid &stock = *w->Stock();
        ASSERT_EQ(columna(reja, 0), (QStringList{"0000000001", "0000000002", ""}));
        EXPECT_EQ(reja.TextMatrix(0, 3), "Cant. por unidad");
        EXPECT_EQ(reja.TextMatrix(0, 5), "Total por unidad");
        // The bill's lines show the board's stock at once.
        EXPECT_EQ(bandaStock(stock), (QStringList{"0001 10 0", "0002 5 0", "0003", "0004", "Total 15"}));

        // No cost yet: the figures read 0,00 and a note says why.
        EXPECT_EQ(w->MPrima()->text(), "0,00");
        EXPECT_EQ(w->TotProd()->text(), "0,00");
        EXPECT_TRUE(w->SinCoste()->isVisibleTo(w));
        EXPECT_EQ(w->SinCoste()->text(), "Sin coste todavía (no hay último precio de compra): Tablero, Patas. "
                                         "Cuentan 0 en M.Prima.");

        // In progress: the order's materials are booked out of the warehouse.
        estado(*w, 1);
        const QString numero = w->Orden()->text();
        w->Comando(QStringLiteral("GRABAR"));
        w->Orden()->setText(numero);
        w->Orden_LostFocus();
        ASSERT_EQ(columna(reja, 0), (QStringList{"0000000001", "0000000002", ""}));
        EXPECT_EQ(bandaStock(stock), (QStringList{"0001 10 1", "0002 5 0", "0003", "0004", "Total 15"}));
        pulsa(reja, 2, 2);
        EXPECT_EQ(bandaStock(stock), (QStringList{"0001 40 32", "0002", "0003", "0004", "Total 40"}));
        EXPECT_LE(stock.rowViewportPosition(stock.Rows() - 1) + stock.rowHeight(stock.Rows() - 1),
                  stock.viewport()->height())
            << "every warehouse and the total in sight";
        cortados << TextosCortados(w);
        principal.resize(1280, 1024);
        QCoreApplication::processEvents();
        cortados << TextosCortados(w);
        EXPECT_TRUE(principal.grab().save(QDir(test::artifactDir()).filePath("Produccion_OrdenConStock.png")));

        // The legs' line: "Cancelar" keeps it, the delete item removes it.
        EXPECT_EQ(menuDeFila(reja, 2, QStringLiteral("&Cancelar")),
                  (QStringList{"&Eliminar artículo", "&Cancelar"}));
        EXPECT_EQ(columna(reja, 0), (QStringList{"0000000001", "0000000002", ""}));
        menuDeFila(reja, 2, QStringLiteral("&Eliminar artículo"));
        EXPECT_EQ(columna(reja, 0), (QStringList{"0000000001", ""}));
        EXPECT_EQ(w->SinCoste()->text(), "Sin coste todavía (no hay último precio de compra): Tablero. "
                                         "Cuentan 0 en M.Prima.");
        // The free last row is kept.
        menuDeFila(reja, 2, QStringLiteral("&Eliminar artículo"));
        EXPECT_EQ(columna(reja, 0), (QStringList{"0000000001", ""}));

        // The line removed is not kept: "No grabar" to the question of Salir.
        guion.Responde(ui::vbNo);
        w->Comando(QStringLiteral("SALIR"));
        QCoreApplication::processEvents();
        EXPECT_FALSE(principal.Tool(QStringLiteral("mnuEliminarArt"))->Enabled()) << "only while the window is open";
        hecho = true;
    });
    EXPECT_EQ(salida, 0);
    EXPECT_TRUE(hecho) << guion.Mensajes().join('\n').toStdString();
    EXPECT_EQ(cortados.join(QStringLiteral(" | ")).toStdString(), "");
}

// The operator grid's menu: "Cancelar" keeps the row, the delete item
// removes it and the labour box shows what is left; on the free last row
// nothing is removed and the labour box still shows the labour.
TEST(OrdenEnInstalacion, MenuDeOperarios)
{
    EnProduccion([&](produccion::ProdMain &principal, ui::DialogosGuion &) {
        data::BaseProd->Execute(QStringLiteral("INSERT INTO OPERARIOS (CODOP, NOMOP, APEOP, PHORA) "
                                               "VALUES ('00001', 'Ana', 'Gil', 12)"));
        produccion::FOrdenes *w = OrdenDeOchoMesas(principal);
        ASSERT_TRUE(w);
        w->SSTab1()->setCurrentIndex(1);
        ui::FlexGrid &oper = *w->OperGrid();
        // Two stretches of Ana: 2:30 and 1:00 at 12 an hour.
        for (auto [fila, fin] : {std::pair{1, "10:30"}, {2, "09:00"}}) {
            test::TecleaCelda(oper, fila, 0, QStringLiteral("1"));
            for (auto [col, texto] : {std::pair{4, "08:00"}, {5, fin}, {6, "05/03"}, {7, "05/03"}})
                test::TecleaCelda(oper, fila, col, QString::fromLatin1(texto));
        }
        ASSERT_EQ(columna(oper, 9), (QStringList{"30", "12", ""}));
        EXPECT_EQ(w->MObra()->text(), "42,00");

        EXPECT_EQ(menuDeFila(oper, 1, QStringLiteral("&Cancelar")), (QStringList{"&Eliminar Operario", "&Cancelar"}));
        EXPECT_EQ(columna(oper, 9), (QStringList{"30", "12", ""}));
        menuDeFila(oper, 1, QStringLiteral("&Eliminar Operario"));
        EXPECT_EQ(columna(oper, 9), (QStringList{"12", ""}));
        EXPECT_EQ(w->MObra()->text(), "12,00");
        menuDeFila(oper, 2, QStringLiteral("&Eliminar Operario"));
        EXPECT_EQ(columna(oper, 9), (QStringList{"12", ""}));
        EXPECT_EQ(w->MObra()->text(), "12,00");
        EXPECT_EQ(w->TotProd()->text(), "96,00") << "8 units of 0,00 material and 12,00 labour";
    });
}

// With the delivery note of a finished order open, choosing another series
// in the main window's list gives the note the next number of that series,
// and the note is stored under it; back in the first series it takes that
// series' number again.
TEST(OrdenEnInstalacion, CambiarLaSerieDaAlAlbaranAbiertoSuSiguienteNumero)
{
    EnProduccion([&](produccion::ProdMain &principal, ui::DialogosGuion &guion) {
        const auto [w, nota] = AlbaranDeOchoMesas(principal);
        ASSERT_TRUE(w && nota) << guion.Mensajes().join('\n').toStdString();
        EXPECT_EQ(nota->cText61->text(), "0000000001");

        QComboBox *canal = principal.Tool(QStringLiteral("CANAL"))->combo();
        ASSERT_TRUE(canal->isEnabled());
        auto elige = [&](const QString &serie) {
            const int i = canal->findText(serie);
            ASSERT_GE(i, 0) << serie.toStdString();
            canal->setCurrentIndex(i);
            emit canal->activated(i);
        };
        elige(QStringLiteral("01"));
        EXPECT_EQ(nota->cText61->text(), "0000000042");
        EXPECT_EQ(nota->cText74->text(), "01");
        elige(QStringLiteral("00"));
        EXPECT_EQ(nota->cText61->text(), "0000000001");
        elige(QStringLiteral("01"));

        guion.Responde(ui::vbYes); // a customer without a tax code
        nota->Command2->click();
        nota->close();
        QCoreApplication::processEvents();
        auto rs = data::BaseAlbaranes->OpenRecordset(QStringLiteral("SELECT ALBARANNumero, ALBARANCanal FROM "
                                                                    "AlbaranesTabla"),
                                                     dao::RecordsetType::Snapshot);
        ASSERT_FALSE(rs->eof());
        EXPECT_EQ(rs->value(0).toDouble(), 42);
        EXPECT_EQ(rs->value(1).toString(), "01");
        rs->MoveNext();
        EXPECT_TRUE(rs->eof());
        rs->Close();
    });
}


// A finished order turned into its delivery note, the note invoiced, then
// the order processed again: the note is not made again from the order
// (it would be pending once more, and invoiced twice); the user is told
// why, and the note and its one invoice stay as they were.
TEST(OrdenEnInstalacion, UnaOrdenCuyoAlbaranSeFacturoNoVuelveAGenerarlo)
{
    EnProduccion([&](produccion::ProdMain &principal, ui::DialogosGuion &guion) {
        // The note invoiced by TORVEX's invoicing run.
        const OrdenFacturada f = AlbaranFacturado(principal, guion);
        ASSERT_TRUE(f.w);
        produccion::FOrdenes *w = f.w;
        const double albaran = f.albaran;
        const auto facturas = [] {
            return data::BaseFacturas->Lookup(QStringLiteral("SELECT COUNT(*) FROM FacturaTabla")).toInt();
        };
        const auto lineas = [albaran] {
            return data::BaseAlbaranes
                ->Lookup(QStringLiteral("SELECT GROUP_CONCAT(ALBARAN2CodArticulo || ' ' || ALBARAN2Cantidad || ' ' || "
                                        "ALBARAN2DocuVa, '|') FROM ALBARANESLineas WHERE ALBARAN2Numero = ?"),
                         {albaran})
                .toString();
        };
        ASSERT_EQ(facturas(), 1);
        const QString facturado = lineas();

        // The order opened again, and processed.
        guion.Limpia();
        w->Orden()->setText(QStringLiteral("1"));
        w->Orden_LostFocus();
        ASSERT_FALSE(w->CODART()->text().isEmpty()) << guion.Mensajes().join('\n').toStdString();
        guion.Responde(ui::vbOK);
        w->Comando(QStringLiteral("PROCE"));
        ASSERT_FALSE(guion.Peticiones().isEmpty()) << "told why";
        EXPECT_EQ(guion.Ultima().texto, QStringLiteral("El albarán %1 de la orden ya ha sido procesado en el documento "
                                                       "número 1 y no se puede volver a generar. Para generarlo de "
                                                       "nuevo, elimine antes ese documento.")
                                            .arg(qint64(albaran)));
        EXPECT_EQ(test::VentanaVisible<produccion::IMFACProduccion>("IMFAC"), nullptr);
        EXPECT_EQ(lineas(), facturado);
        EXPECT_EQ(facturas(), 1);
    });
}

// Deleting an order whose delivery note is stored asks with that note named,
// since the note goes with the order; answered Yes, both are gone.
TEST(OrdenEnInstalacion, BorrarUnaOrdenConAlbaranNombraElAlbaranEnLaPregunta)
{
    EnProduccion([&](produccion::ProdMain &principal, ui::DialogosGuion &guion) {
        const auto [w, nota] = AlbaranDeOchoMesas(principal);
        ASSERT_TRUE(w && nota) << guion.Mensajes().join('\n').toStdString();
        const QString orden = w->Orden()->text();
        const QString numero = w->CodOrden()->text() + orden;
        guion.Responde(ui::vbYes); // a customer without a tax code
        nota->Command2->click();
        nota->close();
        QCoreApplication::processEvents();
        ASSERT_EQ(data::BaseAlbaranes->Lookup(QStringLiteral("SELECT COUNT(*) FROM AlbaranesTabla")).toInt(), 1);

        // The order read again by its number, and deleted.
        w->Orden()->setText(orden);
        w->Orden_LostFocus();
        guion.Limpia();
        guion.Responde(ui::vbYes);
        w->Comando(QStringLiteral("BORRAR"));
        EXPECT_EQ(guion.Mensajes(), QStringList{QStringLiteral("Esta a punto de eliminar la orden de producción y, con "
                                                               "ella, su albarán 0000000001 de la serie 00. ¿Desea "
                                                               "continuar?")});
        ASSERT_FALSE(guion.Peticiones().isEmpty());
        EXPECT_EQ(guion.Peticiones().front().icono, ui::vbCritical);
        EXPECT_FALSE(data::LeeOrden(numero));
        EXPECT_EQ(data::BaseAlbaranes->Lookup(QStringLiteral("SELECT COUNT(*) FROM AlbaranesTabla")).toInt(), 0);
    });
}

// An order whose delivery note was invoiced cannot go, since the note stays
// with its invoice: "Borrar" says so before it asks anything, naming the
// invoice to delete first, and the order, its note and the invoice are left
// as they were.
TEST(OrdenEnInstalacion, UnaOrdenCuyoAlbaranSeFacturoNoSeBorraYNombraLaFactura)
{
    EnProduccion([&](produccion::ProdMain &principal, ui::DialogosGuion &guion) {
        const OrdenFacturada f = AlbaranFacturado(principal, guion);
        ASSERT_TRUE(f.w);
        produccion::FOrdenes *w = f.w;
        const QString numero = f.orden;
        const auto cuenta = [](const dao::DatabaseRef &base, const char *tabla) {
            return base->Lookup(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabla))).toInt();
        };

        // The order typed back by its number, then "Borrar" in the side bar.
        QApplication::setActiveWindow(w->window());
        ASSERT_TRUE(torvex::test::EsperaActiva(w->window()));
        w->Orden()->setFocus();
        QTest::keyClicks(w->Orden(), QString::number(numero.mid(2).toInt()));
        QTest::keyClick(w->Orden(), Qt::Key_Return);
        ASSERT_EQ(w->CODART()->text(), QStringLiteral("0000000001")) << guion.Mensajes().join('\n').toStdString();
        guion.Limpia();
        guion.Responde(ui::vbOK);
        w->SSListBar1()->ClickItem(w->SSListBar1()->FindItem(QStringLiteral("BORRAR")));
        EXPECT_EQ(guion.Mensajes().join(u'|').toStdString(),
                  QStringLiteral("El albarán %1 de la orden ya está facturado en la factura número %2: la orden no se "
                                 "puede eliminar. Para eliminarla, elimine antes esa factura.")
                      .arg(qint64(f.albaran), 10, 10, QLatin1Char('0'))
                      .arg(qint64(f.factura))
                      .toStdString());
        ASSERT_FALSE(guion.Peticiones().isEmpty());
        EXPECT_EQ(guion.Peticiones().front().botones, ui::vbOKOnly) << "nothing is asked";
        EXPECT_TRUE(data::LeeOrden(numero));
        EXPECT_EQ(cuenta(data::BaseAlbaranes, "AlbaranesTabla"), 1);
        EXPECT_EQ(cuenta(data::BaseFacturas, "FacturaTabla"), 1);
        EXPECT_EQ(w->CODART()->text(), QStringLiteral("0000000001")) << "the order stays on screen";
    });
}

// The order's delivery notes, "number/series", and the series transfer
// window moving the only note of 00 listed to 01.
QString notasGuardadas()
{
    return data::BaseAlbaranes
        ->Lookup(QStringLiteral("SELECT GROUP_CONCAT(CAST(ALBARANNumero AS INTEGER) || '/' || ALBARANCanal, ' ') FROM "
                                "AlbaranesTabla"))
        .toString();
}

void trasladaLaNotaA01(ui::DialogosGuion &guion)
{
    exchange::asiscambio v;
    v.show();
    QApplication::setActiveWindow(&v);
    ASSERT_TRUE(torvex::test::EsperaActiva(&v));
    const auto lista = [&](const char *n) { return v.findChild<QComboBox *>(QString::fromLatin1(n)); };
    lista("Combo1")->setCurrentText(QStringLiteral("Albaran"));
    lista("Combo2")->setCurrentIndex(lista("Combo2")->findData(QStringLiteral("00")));
    lista("Combo3")->setCurrentIndex(lista("Combo3")->findData(QStringLiteral("01")));
    v.Comando(QStringLiteral("LEE"));
    auto *reja = v.findChild<ui::FlexGrid *>(QStringLiteral("vsFlexGrid1"));
    ASSERT_EQ(reja->Rows(), 2);
    reja->setCellChecked(ui::CellRange(1, 3), ui::FlexGrid::Checked);
    guion.Limpia();
    v.Comando(QStringLiteral("EMPEZAR"));
    EXPECT_TRUE(guion.Mensajes().isEmpty()) << guion.Mensajes().join('\n').toStdString();
}

// The order of eight tables finished and processed into delivery note 00/1,
// saved; the note moved to series 01 in the series transfer window: the
// order names it there. Processed again, the order reopens it in 01 and
// rewrites it (it made a second note 00/2 for the same tables, eight more
// out of stock); deleted, it takes its note in 01 with it and gives the
// boards and legs back (it left the note and its tables delivered).
TEST(OrdenEnInstalacion, LaOrdenSigueASuAlbaranTrasladadoDeSerie)
{
    EnProduccion([&](produccion::ProdMain &principal, ui::DialogosGuion &guion) {
        const auto [w, nota] = AlbaranDeOchoMesas(principal);
        ASSERT_TRUE(w && nota) << guion.Mensajes().join('\n').toStdString();
        const QString orden = w->Orden()->text();
        const QString numero = w->CodOrden()->text() + orden;
        guion.Responde(ui::vbYes); // a customer without a tax code
        nota->Command2->click();
        ASSERT_EQ(nota->Doc().DocumentoCargado, 1) << guion.Mensajes().join('\n').toStdString();
        const double albaran = documents::NumeroMostrado(nota->Doc());
        nota->close();
        QCoreApplication::processEvents();
        ASSERT_EQ(albaran, 1);
        const auto stock = [](const char *articulo) { return test::StockAlmacenPrincipal(QString::fromLatin1(articulo)); };
        const std::optional<test::FilaStock> mesas = stock("0000000003"), patas = stock("0000000002");

        ASSERT_NO_FATAL_FAILURE(trasladaLaNotaA01(guion));
        EXPECT_EQ(notasGuardadas(), "1/01");
        ASSERT_TRUE(data::LeeOrden(numero));
        EXPECT_EQ(data::LeeOrden(numero)->canal, "01");

        // Processed again: its own note, in 01, saved over.
        w->Orden()->setText(orden);
        w->Orden_LostFocus();
        w->Comando(QStringLiteral("PROCE"));
        auto *otra = test::VentanaVisible<produccion::IMFACProduccion>("IMFAC");
        ASSERT_TRUE(otra) << guion.Mensajes().join('\n').toStdString();
        EXPECT_EQ(otra->Doc().DocumentoCargado, 1);
        EXPECT_EQ(documents::NumeroMostrado(otra->Doc()), albaran);
        guion.Responde(ui::vbYes);
        otra->Command2->click();
        otra->close();
        QCoreApplication::processEvents();
        EXPECT_EQ(notasGuardadas(), "1/01");
        EXPECT_EQ(stock("0000000003"), mesas);
        EXPECT_EQ(stock("0000000002"), patas);

        // Deleted, with its note of 01: 32 legs back, nothing of the tables made or delivered.
        w->Orden()->setText(orden);
        w->Orden_LostFocus();
        guion.Limpia();
        guion.Responde(ui::vbYes);
        w->Comando(QStringLiteral("BORRAR"));
        EXPECT_EQ(guion.Mensajes(), QStringList{QStringLiteral("Esta a punto de eliminar la orden de producción y, "
                                                               "con ella, su albarán 0000000001 de la serie 01. "
                                                               "¿Desea continuar?")});
        EXPECT_FALSE(data::LeeOrden(numero));
        EXPECT_EQ(notasGuardadas(), "");
        ASSERT_TRUE(patas);
        EXPECT_EQ(stock("0000000002"), (test::FilaStock{patas->stock + 32, 0, 0}));
        EXPECT_EQ(stock("0000000003"), (test::FilaStock{0, 0, 0}));
    });
}

// The order's note invoiced by TORVEX's invoicing run, then moved to series
// 01 with its invoice's links: the order cannot be deleted, naming the
// invoice (it was, its stock given back while the note and the invoice
// stood, eight tables short).
TEST(OrdenEnInstalacion, LaOrdenDeUnAlbaranFacturadoYTrasladadoNoSeBorra)
{
    EnProduccion([&](produccion::ProdMain &principal, ui::DialogosGuion &guion) {
        const OrdenFacturada f = AlbaranFacturado(principal, guion);
        ASSERT_TRUE(f.w);
        ASSERT_NO_FATAL_FAILURE(trasladaLaNotaA01(guion));
        EXPECT_EQ(notasGuardadas(), "1/01");
        const std::optional<test::FilaStock> mesas = test::StockAlmacenPrincipal(QStringLiteral("0000000003"));
        f.w->Orden()->setText(f.orden.mid(2).remove(QRegularExpression(QStringLiteral("^0+"))));
        f.w->Orden_LostFocus();
        guion.Limpia();
        guion.Responde(ui::vbOK);
        f.w->Comando(QStringLiteral("BORRAR"));
        EXPECT_EQ(guion.Mensajes(),
                  QStringList{QStringLiteral("El albarán 0000000001 de la orden ya está facturado en la factura número "
                                             "%1: la orden no se puede eliminar. Para eliminarla, elimine antes esa "
                                             "factura.")
                                  .arg(qint64(f.factura))});
        EXPECT_TRUE(data::LeeOrden(f.orden));
        EXPECT_EQ(notasGuardadas(), "1/01");
        EXPECT_EQ(test::StockAlmacenPrincipal(QStringLiteral("0000000003")), mesas);
    });
}

// "Salir" on an order typed and not saved asks first, as the document
// windows do: "Cancelar" keeps the order on screen, "No grabar" closes
// without it, "Grabar" stores it and closes. With nothing typed since the
// order was drawn or read, the window closes without a word.
TEST(OrdenEnInstalacion, SalirConUnaOrdenSinGrabarPreguntaAntes)
{
    EnProduccion([&](produccion::ProdMain &principal, ui::DialogosGuion &guion) {
        QStringList cortados;
        EscandalloDeMesa(principal, cortados);
        const QString pregunta =
            QStringLiteral("La orden tiene cambios que no se han grabado. ¿Desea grabarla antes de salir?");
        const auto abierta = [&] {
            QCoreApplication::processEvents();
            return principal.findChild<produccion::FOrdenes *>();
        };
        const auto teclea = [](QLineEdit *caja, const QString &texto) {
            caja->setFocus();
            caja->selectAll();
            QTest::keyClicks(caja, texto);
            QTest::keyClick(caja, Qt::Key_Return);
        };
        const auto salir = [](produccion::FOrdenes &w) {
            w.SSListBar1()->ClickItem(w.SSListBar1()->FindItem(QStringLiteral("SALIR")));
        };
        const struct {
            const char *que;
            bool teclea;
            int respuesta;    // 0: no question
            bool sigue;       // the window is still open afterwards
            bool guardada;
        } casos[] = {
            {"nothing typed", false, 0, false, false},
            {"Cancelar", true, ui::vbCancel, true, false},
            {"No grabar", true, ui::vbNo, false, false},
            {"Grabar", true, ui::vbYes, false, true},
        };
        QString guardada;
        for (const auto &c : casos) {
            SCOPED_TRACE(c.que);
            principal.Ejecuta(QStringLiteral("m04002"));
            produccion::FOrdenes *w = abierta();
            ASSERT_TRUE(w);
            QApplication::setActiveWindow(w->window());
            ASSERT_TRUE(torvex::test::EsperaActiva(w->window()));
            w->SSListBar1()->ClickItem(w->SSListBar1()->FindItem(QStringLiteral("NUEVO")));
            const QString numero = w->CodOrden()->text() + w->Orden()->text();
            ASSERT_EQ(numero.size(), 10);
            if (c.teclea) {
                teclea(w->CODART(), QStringLiteral("1"));
                ASSERT_EQ(w->CODART()->text(), QStringLiteral("0000000001"));
                teclea(w->Cantidad(), QStringLiteral("8"));
            }
            guion.Limpia();
            if (c.respuesta)
                guion.Responde(c.respuesta);
            salir(*w);
            EXPECT_EQ(guion.Mensajes(), c.respuesta ? QStringList{pregunta} : QStringList{});
            if (c.respuesta) {
                ASSERT_FALSE(guion.Peticiones().isEmpty());
                EXPECT_EQ(guion.Peticiones().front().rotulos, (QStringList{"Grabar", "No grabar", "Cancelar"}));
            }
            produccion::FOrdenes *despues = abierta();
            EXPECT_EQ(despues != nullptr, c.sigue);
            if (despues) {
                EXPECT_EQ(despues->Cantidad()->text(), QStringLiteral("8")) << "what was typed stays";
            }
            const auto orden = data::LeeOrden(numero);
            EXPECT_EQ(orden.has_value(), c.guardada);
            if (orden) {
                EXPECT_EQ(orden->unidades, 8);
                guardada = numero.mid(2);
            }
            if (despues) {
                guion.Limpia();
                guion.Responde(ui::vbNo);
                salir(*despues);
                ASSERT_FALSE(abierta());
            }
        }
        // A stored order read again and left unchanged closes without a word.
        principal.Ejecuta(QStringLiteral("m04002"));
        produccion::FOrdenes *w = abierta();
        ASSERT_TRUE(w);
        QApplication::setActiveWindow(w->window());
        ASSERT_TRUE(torvex::test::EsperaActiva(w->window()));
        ASSERT_FALSE(guardada.isEmpty());
        w->Orden()->setFocus();
        QTest::keyClicks(w->Orden(), QString::number(guardada.toInt()));
        QTest::keyClick(w->Orden(), Qt::Key_Return);
        ASSERT_EQ(w->Cantidad()->text(), QStringLiteral("8"));
        guion.Limpia();
        salir(*w);
        EXPECT_TRUE(guion.Mensajes().isEmpty()) << guion.Mensajes().join('\n').toStdString();
        EXPECT_FALSE(abierta());
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join('\n').toStdString();
    });
}

namespace {

// A new bill typed in the bills window with the code and article it
// proposes: its description, then each component's article and units.
void tecleaEscandallo(produccion::Escandallo &w, const QString &descripcion,
                      const std::vector<std::pair<QString, QString>> &componentes)
{
    w.SSListBar1()->ClickItem(w.SSListBar1()->FindItem(QStringLiteral("NUEVA")));
    QTest::keyClicks(w.Text1(), descripcion);
    QTest::keyClick(w.Text1(), Qt::Key_Return);
    int fila = 1;
    for (const auto &[articulo, unidades] : componentes) {
        test::TecleaEnRejilla(*w.vsFlexGrid1(), fila, 0, articulo);
        test::TecleaEnRejilla(*w.vsFlexGrid1(), fila, 3, unidades);
        ++fila;
    }
}

// A tree as text for a failure's message: a few lines, then how many more.
std::string arbolLegible(const QStringList &arbol)
{
    constexpr int Lineas = 8;
    QString t = arbol.mid(0, Lineas).join(u'|');
    if (arbol.size() > Lineas)
        t += QStringLiteral("|… y %1 nodos más").arg(arbol.size() - Lineas);
    return t.toStdString();
}

} // namespace

// The bills window proposes bill codes of its own, apart from the article
// codes, so the first bill (0000000001, a table that makes article
// 0000000003) shares its code with the board, a raw material. The trees of
// both windows follow the link the stock booking follows, from a component
// to the bill that makes its article: the board is made of nothing, the
// table inside the second bill shows its own components, and the order of
// that bill shows the table with its parts under it.
TEST(OrdenEnInstalacion, LaExplosionSigueAlArticuloQueHaceCadaEscandallo)
{
    EnProduccion([&](produccion::ProdMain &principal, ui::DialogosGuion &guion) {
        const QStringList comedor{"X0000000002 Mesa de comedor", "  X0000000001X0000000002 Tablero",
                                  "  X0000000003X0000000002 Mesa", "    X0000000001X0000000003X0000000002 Tablero",
                                  "    X0000000002X0000000003X0000000002 Patas"};
        QTimer::singleShot(0, qApp, [&] {
            auto *w = test::VentanaVisible<produccion::Escandallo>("Escandallo");
            ASSERT_TRUE(w);
            QApplication::setActiveWindow(w->window());
            ASSERT_TRUE(torvex::test::EsperaActiva(w->window()));
            tecleaEscandallo(*w, QStringLiteral("Mesa"), {{"1", "0,125"}, {"2", "4"}});
            EXPECT_EQ(w->Text7()->text(), QStringLiteral("0000000001"));
            EXPECT_EQ(w->Text5()->text(), QStringLiteral("0000000003"));
            w->SSListBar1()->ClickItem(w->SSListBar1()->FindItem(QStringLiteral("GRABAR")));
            tecleaEscandallo(*w, QStringLiteral("Mesa de comedor"), {{"3", "1"}, {"1", "0,5"}});
            EXPECT_EQ(w->Text7()->text(), QStringLiteral("0000000002"));
            w->SSListBar1()->ClickItem(w->SSListBar1()->FindItem(QStringLiteral("GRABAR")));
            const struct {
                const char *escandallo;
                QStringList arbol;
            } casos[] = {
                {"1", {"X0000000001 Mesa", "  X0000000001X0000000001 Tablero", "  X0000000002X0000000001 Patas"}},
                {"2", comedor},
            };
            for (const auto &c : casos) {
                SCOPED_TRACE(c.escandallo);
                w->Text7()->setFocus();
                guion.Responde(ui::vbNo); // the components' prices stay
                QTest::keyClicks(w->Text7(), QString::fromLatin1(c.escandallo));
                QTest::keyClick(w->Text7(), Qt::Key_Return);
                w->SSListBar1()->ClickItem(w->SSListBar1()->FindItem(QStringLiteral("EXPLOSION")));
                ASSERT_EQ(w->SSTab1()->currentIndex(), 1);
                w->TreeView1()->expandAll();
                EXPECT_EQ(arbolLegible(test::ArbolEnTexto(*w->TreeView1())), arbolLegible(c.arbol));
                w->SSTab1()->setCurrentIndex(0);
            }
            w->close();
        });
        principal.Ejecuta(QStringLiteral("M04001"));

        // The order of the second bill: its table is a sub-assembly.
        principal.Ejecuta(QStringLiteral("m04002"));
        auto *w = principal.findChild<produccion::FOrdenes *>();
        ASSERT_TRUE(w);
        QApplication::setActiveWindow(w->window());
        ASSERT_TRUE(torvex::test::EsperaActiva(w->window()));
        w->SSListBar1()->ClickItem(w->SSListBar1()->FindItem(QStringLiteral("NUEVO")));
        w->CODART()->setFocus();
        QTest::keyClicks(w->CODART(), QStringLiteral("2"));
        QTest::keyClick(w->CODART(), Qt::Key_Return);
        ASSERT_EQ(columna(*w->Reja(), 0).join(u'|').toStdString(), "0000000001|0000000003|")
            << guion.Mensajes().join('\n').toStdString();
        QTabBar *pestanas = w->SSTab1()->tabBar();
        QTest::mouseClick(pestanas, Qt::LeftButton, {}, pestanas->tabRect(2).center());
        ASSERT_EQ(w->SSTab1()->currentIndex(), 2);
        EXPECT_EQ(arbolLegible(test::ArbolEnTexto(*w->Explo())),
                  arbolLegible({"X0000000003 Mesa", "  X0000000001X0000000003 Tablero", "  X0000000002X0000000003 Patas"}));
    });
}
