#pragma once

// Produccion on a company TORVEX made, as the end-to-end tests work it: the
// materials and the bill of a table, and the program started through its
// launch ticket with the user's steps run once it waits for the user.
#include "data/ModuloFichero.h"
#include "platform/dao/Database.h"
#include "platform/dao/Workspace.h"
#include "platform/ui/DialogosGuion.h"
#include "platform/ui/grid/FlexGrid.h"
#include "platform/core/Sesion.h"
#include "platform/devices/LanzadorGrabador.h"
#include "programs/Produccion/ArranqueProduccion.h"
#include "programs/Produccion/Escandallo.h"
#include "programs/Produccion/FOrdenes.h"
#include "programs/Produccion/ProdMain.h"
#include "support/InstalacionDePrueba.h"
#include "support/RegistrosDePrograma.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QThread>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

#include <QString>

namespace torvex::test {

// The raw materials of a table, written into the company's files before
// Produccion opens it: boards (2,5 average cost) in two warehouses and legs
// (4, with a minimum of 4) in one. The company's cost column is the last
// purchase price, which neither has yet.
inline void MaterialesDeMesa(const QString &carpetaEmpresa)
{
    dao::DatabaseRef articulos = data::EspacioTrabajo().OpenDatabase(carpetaEmpresa + QStringLiteral("/ARTICULOS.MDB"));
    articulos->Execute(QStringLiteral("INSERT INTO ArticulosTabla (ArtCodigo, Descripcion, MedioCoste, "
                                      "TipoMateriaPrima, TipoEsServicio, TipoIVA, Stock, StockMin, StockVenta) "
                                      "VALUES ('0000000001', 'Tablero', 2.5, '1', '0', '1', 15, 0, 15), "
                                      "('0000000002', 'Patas', 4, '1', '0', '1', 40, 4, 36)"));
    articulos->Close();
    dao::DatabaseRef stocks = data::EspacioTrabajo().OpenDatabase(carpetaEmpresa + QStringLiteral("/STOCKS2026.MDB"));
    stocks->Execute(QStringLiteral("INSERT INTO CSTOCK (CSTOCKARTICULO, CSTOCKALMACEN, CSTOCKSTOCK) VALUES "
                                   "('0000000001', '0001', 10), ('0000000001', '0002', 5), "
                                   "('0000000002', '0001', 40)"));
    stocks->Close();
}

// Types into a cell of a grid as the user does, and ends the edit.
inline void TecleaCelda(ui::FlexGrid &grid, int fila, int col, const QString &texto)
{
    grid.Select(fila, col);
    ASSERT_TRUE(grid.EditCell()) << fila << "," << col;
    grid.setEditText(texto);
    ASSERT_TRUE(grid.commitEdit());
}

// The bill of a table typed into a new bill of the bills window: an eighth
// of a board and four legs for one table.
inline void TecleaEscandalloDeMesa(produccion::Escandallo &w)
{
    w.Text1()->setText(QStringLiteral("Mesa"));
    ui::FlexGrid &grid = *w.vsFlexGrid1();
    TecleaCelda(grid, 1, 0, QStringLiteral("1"));
    TecleaCelda(grid, 1, 3, QStringLiteral("0,125"));
    TecleaCelda(grid, 2, 0, QStringLiteral("2"));
    TecleaCelda(grid, 2, 3, QStringLiteral("4"));
    w.Text10()->setText(QStringLiteral("1"));
}

// The rest of an order's header as the user types it to finish it: the
// units, the company's first customer, warehouse 0001 for what it makes,
// and the state "Finalizado" chosen from the list.
inline void TecleaOrdenFinalizada(produccion::FOrdenes &w, const QString &unidades)
{
    w.Cantidad()->setText(unidades);
    w.CliCodigo()->setText(QStringLiteral("0000000001"));
    w.ALMDEST()->setCurrentIndex(std::max(0, w.ALMDEST()->findText(QStringLiteral("0001"), Qt::MatchStartsWith)));
    w.ESTADO()->setCurrentIndex(2);
    emit w.ESTADO()->activated(2);
}

// Runs the user's steps once Produccion, started with the command line
// TORVEX wrote, waits for the user (the main window's opening of the company
// lets events through before it); the main window is closed after them.
// What Produccion returned.
inline int ConProduccion(const devices::LanzadorGrabador::Llamada &llamada,
                         const std::function<void(produccion::ProdMain &)> &pasos)
{
    std::function<void()> cuandoEspera = [&] {
        if (QThread::currentThread()->loopLevel() < 1) {
            QTimer::singleShot(20, qApp, cuandoEspera);
            return;
        }
        struct Sal {
            ~Sal() { QApplication::exit(0); }
        } sal;
        auto *principal = VentanaVisible<produccion::ProdMain>("ProdMain");
        ASSERT_TRUE(principal);
        sesion().DecimalDelSistema = QStringLiteral(",");
        sesion().MilesDelSistema = QStringLiteral(".");
        pasos(*principal);
        principal->close();
    };
    QTimer::singleShot(0, qApp, cuandoEspera);
    const SinRegistrosDePrograma sinRegistros;
    return programa::ArrancaProduccion(llamada.argumentos);
}

// TORVEX running with its company, which holds the materials of a table
// (MaterialesDeMesa) and a series "01" of the counters whose delivery notes
// have reached 41; Produccion started from TORVEX's menu: its command line.
inline devices::LanzadorGrabador::Llamada ProduccionLanzada(InstalacionDePrueba &instalacion)
{
    instalacion.AbreTorvex();
    const QString carpeta = instalacion.CarpetaEmpresa();
    MaterialesDeMesa(carpeta);
    dao::DatabaseRef contadores = data::EspacioTrabajo().OpenDatabase(carpeta + QStringLiteral("/Contadortmp2026.mdb"));
    contadores->Execute(QStringLiteral("INSERT INTO ContadorTabla (IdContador, Noserie, EmpNumAlbaranVentas) "
                                       "VALUES ('01', 'Taller', 41)"));
    contadores->Close();
    return instalacion.Lanza([](session::ArranqueProgramas &a) { a.ArrancaProduccion(); });
}

// Produccion so started, and `trabajo` done in its main window, which must
// run to its end and the program with it.
inline void EnProduccion(const std::function<void(produccion::ProdMain &, ui::DialogosGuion &)> &trabajo)
{
    InstalacionDePrueba instalacion;
    const auto llamada = ProduccionLanzada(instalacion);
    ui::DialogosGuion guion;
    bool hecho = false;
    const int salida = ConProduccion(llamada, [&](produccion::ProdMain &principal) {
        trabajo(principal, guion);
        hecho = !::testing::Test::HasFatalFailure();
    });
    EXPECT_EQ(salida, 0);
    EXPECT_TRUE(hecho) << guion.Mensajes().join('\n').toStdString();
}

} // namespace torvex::test
