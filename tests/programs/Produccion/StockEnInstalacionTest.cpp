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
#include "platform/core/Reloj.h"
#include "data/compras/ComprasAlbaranes.h"
#include "data/compras/ComprasFacturas.h"
#include "data/produccion/MProduccion.h"
#include "data/ventas/Albaranes.h"
#include "data/ventas/Facturas.h"
#include "data/produccion/OrdenesProduccion.h"
#include "tools/asistentes/RegularizacionStocks.h"
#include "platform/ui/CommandBarTool.h"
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
#include <QDateEdit>
#include <QLabel>
#include <QStatusBar>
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

// The bill of a table made in the bills window (modal: it is worked while it
// is open), then the orders window opened from the menu.
produccion::FOrdenes *OrdenesTrasEscandalloDeMesa(produccion::ProdMain &p)
{
    QTimer::singleShot(0, qApp, [] {
        auto *w = test::VentanaVisible<produccion::Escandallo>("Escandallo");
        ASSERT_TRUE(w);
        w->Comando(QStringLiteral("NUEVA"));
        test::TecleaEscandalloDeMesa(*w);
        w->Comando(QStringLiteral("GRABAR"));
        w->close();
    });
    p.Ejecuta(QStringLiteral("M04001"));
    p.Ejecuta(QStringLiteral("m04002"));
    return p.findChild<produccion::FOrdenes *>();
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
        test::TecleaOrdenFinalizada(*w, QStringLiteral("8"));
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

// An order of eight tables made and finished on 27 December: the window
// proposes closing it ten days on, kept inside the active year (its last
// day), with no warning; the save says what it saved; the year's
// regularisation counts what it moved.
TEST(ProduccionEnInstalacion, UnaOrdenDel27DeDiciembreCuentaEnLaRegularizacionDeSuAno)
{
    test::InstalacionDePrueba instalacion;
    instalacion.AbreTorvex();
    test::MaterialesDeMesa(instalacion.CarpetaEmpresa());
    FijaAhora(QDateTime(QDate(2026, 12, 27), QTime(10, 0)));
    test::alTerminar([] { FijaAhora(QDateTime()); });
    const devices::LanzadorGrabador::Llamada llamada =
        instalacion.Lanza([](session::ArranqueProgramas &a) { a.ArrancaProduccion(); });

    ui::DialogosGuion guion;
    bool hecho = false;
    QString aviso, barra, numero, filasRegularizadas;
    QDate cierre;
    int ejercicio = 0;
    const int salida = test::ConProduccion(llamada, [&](produccion::ProdMain &p) {
        auto *w = OrdenesTrasEscandalloDeMesa(p);
        ASSERT_TRUE(w);
        w->Comando(QStringLiteral("NUEVO"));
        cierre = w->FECHACIERRE()->date();
        aviso = w->AvisoCierre()->isVisibleTo(w) ? w->AvisoCierre()->text() : QString();
        w->CODART()->setText(QStringLiteral("0000000001"));
        w->CODART_LostFocus();
        test::TecleaOrdenFinalizada(*w, QStringLiteral("8"));
        w->Comando(QStringLiteral("GRABAR"));
        barra = p.statusBar()->currentMessage();
        dao::RecordsetRef rs = data::BaseProd->OpenRecordset(QStringLiteral("SELECT NORDEN FROM PRODUCCION"),
                                                             dao::RecordsetType::Snapshot);
        ASSERT_FALSE(rs->eof());
        numero = rs->value(0).toString();
        rs->Close();
        ejercicio = data::EjercicioDeStockDeOrden(*data::LeeOrden(numero));
        // The year's regularisation over the same files, over delivery notes,
        // with the year's documents open as TORVEX holds them.
        const std::pair<const dao::DatabaseRef *, std::pair<void (*)(), void (*)()>> documentos[] = {
            {&data::BaseAlbaranes, {data::AbreBDAlbaranes, data::CierraBDAlbaranes}},
            {&data::BaseFacturas, {data::AbreBDFacturas, data::CierraBDFacturas}},
            {&data::BaseComprasAlbaranes, {data::AbreBDComprasAlbaranes, data::CierraBDComprasAlbaranes}},
            {&data::BaseComprasFacturas, {data::AbreBDComprasFacturas, data::CierraBDComprasFacturas}},
        };
        std::vector<void (*)()> cierra;
        for (const auto &[base, abreCierra] : documentos)
            if (!base->isSet() || !(*base)->isOpen()) {
                abreCierra.first();
                cierra.push_back(abreCierra.second);
            }
        const tools::ResultadoRegularizacion r = tools::RegularizaStocks({}, false);
        for (void (*c)() : cierra)
            c();
        ASSERT_TRUE(r.grabado) << r.error.toStdString();
        filasRegularizadas = filasStock().join(u'|');
        hecho = true;
    });
    EXPECT_EQ(salida, 0);
    EXPECT_TRUE(hecho) << guion.Mensajes().join('\n').toStdString();
    EXPECT_EQ(cierre, QDate(2026, 12, 31));
    EXPECT_EQ(aviso, "");
    EXPECT_EQ(numero, "2600000001");
    EXPECT_EQ(barra, "Orden de producción 2600000001 grabada.");
    EXPECT_EQ(ejercicio, 2026);
    // No documents: one board and 32 legs out, eight tables in, as the order moved them.
    EXPECT_EQ(filasRegularizadas.toStdString(),
              "0000000001 0001 -1|0000000001 0002 0|0000000002 0001 -32|0000000003 0001 8");
}

namespace {

// "article stock ent.prod sal.prod" of each row of warehouse 0001 in a
// year's stock file, whichever year is active.
QStringList filasDeProduccion(const QString &carpetaEmpresa, int anio)
{
    dao::DatabaseRef base = data::EspacioTrabajo().OpenDatabase(
        carpetaEmpresa + QStringLiteral("/STOCKS%1.MDB").arg(anio), dao::OpenMode::ReadOnly);
    dao::RecordsetRef rs = base->OpenRecordset(
        QStringLiteral("SELECT CSTOCKARTICULO, CSTOCKSTOCK, CSTOCKENTPRODUC, CSTOCKSALIRPRODUC FROM CSTOCK WHERE "
                       "CSTOCKALMACEN = '0001' ORDER BY 1"),
        dao::RecordsetType::Snapshot);
    QStringList filas;
    for (; !rs->eof(); rs->MoveNext())
        filas << QStringLiteral("%1 %2 %3 %4")
                     .arg(rs->value(0).toString())
                     .arg(rs->value(1).toDouble())
                     .arg(rs->value(2).toDouble())
                     .arg(rs->value(3).toDouble());
    rs->Close();
    base->Close();
    return filas;
}

} // namespace

// An order of eight tables put in progress on 20/12/2026 goes over New Year.
// Finishing it from 2026 with a closing date of 2027 is refused, as a
// document's date would be; 2027, opened from Produccion's year list, opens
// with what the order booked; finished from 2027 on 05/01/2027, its board
// and 32 legs leave 2027's stock and its tables enter it, while 2026 ends
// with the order in progress.
TEST(ProduccionEnInstalacion, UnaOrdenEnCursoEnAnioNuevoSeTerminaEnElEjercicioDeSuCierre)
{
    test::InstalacionDePrueba instalacion;
    instalacion.AbreTorvex();
    test::MaterialesDeMesa(instalacion.CarpetaEmpresa());
    FijaAhora(QDateTime(QDate(2026, 12, 20), QTime(10, 0)));
    test::alTerminar([] { FijaAhora(QDateTime()); });
    const devices::LanzadorGrabador::Llamada llamada =
        instalacion.Lanza([](session::ArranqueProgramas &a) { a.ArrancaProduccion(); });

    ui::DialogosGuion guion;
    bool hecho = false;
    QString numero, aviso;
    QStringList rechazo, enCurso, abierto2027, terminada2027, final2026;
    int estadoTrasRechazo = -1;
    const int salida = test::ConProduccion(llamada, [&](produccion::ProdMain &p) {
        auto *w = OrdenesTrasEscandalloDeMesa(p);
        ASSERT_TRUE(w);
        const auto carga = [&] {
            w->CodOrden()->setText(numero.left(2));
            w->Orden()->setText(numero.mid(2));
            w->Orden_LostFocus();
        };
        // What the window warns of the closing date before the save.
        const auto finaliza = [&](const QDate &cierre) {
            w->ESTADO()->setCurrentIndex(2);
            emit w->ESTADO()->activated(2);
            w->FECHACIERRE()->setDate(cierre);
            const QString aviso = w->AvisoCierre()->isVisibleTo(w) ? w->AvisoCierre()->text() : QString();
            w->Comando(QStringLiteral("GRABAR"));
            return aviso;
        };
        w->Comando(QStringLiteral("NUEVO"));
        numero = w->CodOrden()->text() + w->Orden()->text();
        w->CODART()->setText(QStringLiteral("0000000001"));
        w->CODART_LostFocus();
        test::TecleaOrdenFinalizada(*w, QStringLiteral("8"));
        w->ESTADO()->setCurrentIndex(1);
        emit w->ESTADO()->activated(1);
        w->Comando(QStringLiteral("GRABAR"));
        enCurso = filasDeProduccion(instalacion.CarpetaEmpresa(), 2026);

        carga();
        guion.Limpia();
        guion.Responde(ui::vbOK);
        aviso = finaliza(QDate(2027, 1, 5));
        rechazo = guion.Mensajes();
        estadoTrasRechazo = data::LeeOrden(numero)->estado;

        FijaAhora(QDateTime(QDate(2027, 1, 5), QTime(9, 0)));
        guion.Limpia();
        guion.Responde(ui::vbYes);
        QComboBox *lista = p.Tool(QStringLiteral("EJERCICIO"))->combo();
        lista->setCurrentIndex(2027 - 1900);
        emit lista->activated(2027 - 1900);
        ASSERT_EQ(sesion().EjercicioActivo, "2027");
        abierto2027 = filasDeProduccion(instalacion.CarpetaEmpresa(), 2027);

        guion.Limpia();
        carga();
        EXPECT_EQ(finaliza(QDate(2027, 1, 5)), "");
        EXPECT_EQ(guion.Mensajes(), QStringList{});
        EXPECT_EQ(data::LeeOrden(numero)->estado, data::Finalizado);
        terminada2027 = filasDeProduccion(instalacion.CarpetaEmpresa(), 2027);
        final2026 = filasDeProduccion(instalacion.CarpetaEmpresa(), 2026);
        hecho = true;
    });
    EXPECT_EQ(salida, 0);
    EXPECT_TRUE(hecho) << guion.Mensajes().join('\n').toStdString();
    EXPECT_EQ(numero, "2600000001");
    // In progress: a board and 32 legs booked, eight tables to make.
    EXPECT_EQ(enCurso.join(u'|').toStdString(), "0000000001 10 1 0|0000000002 40 32 0|0000000003 0 0 8");
    EXPECT_EQ(aviso, "La fecha de cierre 05/01/2027 no está en el ejercicio 2026: la orden no se grabará finalizada "
                     "con ella. Para cerrarla con esa fecha, elija el ejercicio 2027 en la lista de ejercicios.");
    EXPECT_EQ(rechazo, QStringList{"La fecha de cierre 05/01/2027 no está en el ejercicio activo, 2026: la orden no "
                                   "se ha grabado.\nPara cerrarla con esa fecha, elija el ejercicio 2027 en la lista "
                                   "de ejercicios."});
    EXPECT_EQ(estadoTrasRechazo, data::EnCurso);
    EXPECT_EQ(abierto2027.join(u'|').toStdString(), "0000000001 10 1 0|0000000002 40 32 0|0000000003 0 0 8");
    EXPECT_EQ(terminada2027.join(u'|').toStdString(), "0000000001 9 0 0|0000000002 8 0 0|0000000003 8 0 0");
    EXPECT_EQ(final2026.join(u'|').toStdString(), "0000000001 10 1 0|0000000002 40 32 0|0000000003 0 0 8");
}
