// Produccion on a company TORVEX made and holds open, started from TORVEX's
// menu: a bill of two materials, an order of eight tables finished and its
// delivery note saved, as a user does it; then every article's stock is
// what its warehouses hold, and nothing is left booked in production.
#include "data/ModuloFichero.h"
#include "data/companias/Stocks.h"
#include "data/maestros/Articulos.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/Workspace.h"
#include "platform/ui/DialogosGuion.h"
#include "platform/ui/grid/FlexGrid.h"
#include "programs/Produccion/ArranqueProduccion.h"
#include "programs/Produccion/Escandallo.h"
#include "programs/Produccion/FOrdenes.h"
#include "programs/Produccion/IMFACProduccion.h"
#include "programs/Produccion/ProdMain.h"
#include "support/InstalacionDePrueba.h"
#include "support/RegistrosDePrograma.h"
#include "support/StockDeArticulos.h"
#include "ProduccionEnInstalacion.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QThread>
#include <QTimer>

using namespace torvex;

namespace {

// Every stock row of the open year: "article warehouse units", in order.
QStringList filasStock()
{
    QStringList filas;
    dao::RecordsetRef rs = data::BaseStocks->OpenRecordset(
        QStringLiteral("SELECT CSTOCKARTICULO, CSTOCKALMACEN, CSTOCKSTOCK FROM CSTOCK ORDER BY 1, 2"),
        dao::RecordsetType::Snapshot);
    for (; !rs->eof(); rs->MoveNext())
        filas << QStringLiteral("%1 %2 %3").arg(rs->value(0).toString(), rs->value(1).toString()).arg(rs->value(2).toDouble());
    rs->Close();
    return filas;
}

// The articles' own figures: "article Stock StockVenta", in order.
QStringList stockDeArticulos()
{
    QStringList v;
    dao::RecordsetRef rs = data::BaseArticulos->OpenRecordset(
        QStringLiteral("SELECT ArtCodigo, Stock, StockVenta FROM ArticulosTabla ORDER BY 1"),
        dao::RecordsetType::Snapshot);
    for (; !rs->eof(); rs->MoveNext())
        v << QStringLiteral("%1 %2 %3").arg(rs->value(0).toString()).arg(rs->value(1).toDouble()).arg(rs->value(2).toDouble());
    rs->Close();
    return v;
}

} // namespace

TEST(ProduccionEnInstalacion, OchoMesasFinalizadasYEntregadasDejanCadaArticuloConSusAlmacenesYNadaPendiente)
{
    test::InstalacionDePrueba instalacion;
    instalacion.AbreTorvex();
    // Two raw materials with the stock the user keeps of them: boards in two
    // warehouses, legs in one, with a minimum.
    test::MaterialesDeMesa(instalacion.CarpetaEmpresa());
    const devices::LanzadorGrabador::Llamada llamada =
        instalacion.Lanza([](session::ArranqueProgramas &a) { a.ArrancaProduccion(); });
    ASSERT_EQ(llamada.objetivo, QStringLiteral("Produccion"));

    ui::DialogosGuion guion;
    bool hecho = false;
    QStringList filasAlFinalizar, articulosAlFinalizar, filasAlEntregar, articulosAlEntregar;
    const int salida = test::ConProduccion(llamada, [&](produccion::ProdMain &p) {
        auto *principal = &p;
        // The bill of a table: an eighth of a board and four legs. The bills
        // window is modal: it is worked while it is open.
        QTimer::singleShot(0, qApp, [] {
            auto *w = test::VentanaVisible<produccion::Escandallo>("Escandallo");
            ASSERT_TRUE(w);
            w->Comando(QStringLiteral("NUEVA"));
            EXPECT_EQ(w->Text7()->text(), "0000000001");
            EXPECT_EQ(w->Text5()->text(), "0000000003");
            test::TecleaEscandalloDeMesa(*w);
            w->Comando(QStringLiteral("GRABAR"));
            w->close();
        });
        principal->Ejecuta(QStringLiteral("M04001"));

        // Eight tables, finished, for the company's first customer.
        principal->Ejecuta(QStringLiteral("m04002"));
        auto *w = principal->findChild<produccion::FOrdenes *>();
        ASSERT_TRUE(w);
        w->Comando(QStringLiteral("NUEVO"));
        w->CODART()->setText(QStringLiteral("0000000001"));
        w->CODART_LostFocus();
        ASSERT_EQ(w->Reja()->TextMatrix(1, 3), "0,125");
        w->Cantidad()->setText(QStringLiteral("8"));
        w->CliCodigo()->setText(QStringLiteral("0000000001"));
        w->ALMDEST()->setCurrentIndex(std::max(0, w->ALMDEST()->findText(QStringLiteral("0001"), Qt::MatchStartsWith)));
        w->ESTADO()->setCurrentIndex(2);
        emit w->ESTADO()->activated(2);
        w->Comando(QStringLiteral("PROCE"));
        filasAlFinalizar = filasStock();
        articulosAlFinalizar = stockDeArticulos();
        EXPECT_TRUE(test::StockCuadrado()) << "finished";
        EXPECT_TRUE(test::NadaPendienteDeProduccion()) << "finished";

        // Its delivery note, saved from the note window.
        auto *nota = test::VentanaVisible<produccion::IMFACProduccion>("IMFAC");
        ASSERT_TRUE(nota) << guion.Mensajes().join('\n').toStdString();
        ASSERT_EQ(nota->CUERPOFA->TextMatrix(1, 0), "0000000003");
        guion.Responde(ui::vbYes); // a customer without a tax code
        nota->Command2->click();
        nota->close();
        QCoreApplication::processEvents();
        filasAlEntregar = filasStock();
        articulosAlEntregar = stockDeArticulos();
        EXPECT_TRUE(test::StockCuadrado()) << "delivered";
        EXPECT_TRUE(test::NadaPendienteDeProduccion()) << "delivered";
        hecho = true;
    });
    EXPECT_EQ(salida, 0);
    EXPECT_TRUE(hecho) << guion.Mensajes().join('\n').toStdString();

    // One board (8 x 0,125) and 32 legs out; eight tables in, then delivered.
    EXPECT_EQ(filasAlFinalizar.join(u'|').toStdString(),
              "0000000001 0001 9|0000000001 0002 5|0000000002 0001 8|0000000003 0001 8");
    EXPECT_EQ(articulosAlFinalizar.join(u'|').toStdString(), "0000000001 14 14|0000000002 8 4|0000000003 8 8");
    EXPECT_EQ(filasAlEntregar.join(u'|').toStdString(),
              "0000000001 0001 9|0000000001 0002 5|0000000002 0001 8|0000000003 0001 0");
    EXPECT_EQ(articulosAlEntregar.join(u'|').toStdString(), "0000000001 14 14|0000000002 8 4|0000000003 0 0");
}
