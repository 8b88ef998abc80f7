/*
 * Drives the production program inside the test's own process, reads its orders back from PROD.MDB
 * with a query, and takes grid rows out through a real right-button click.
 */
#include "secuencia/OrdenesDeProduccion.h"

#include "data/produccion/MProduccion.h"
#include "platform/ui/grid/FlexGrid.h"
#include "programs/Produccion/ProdMain.h"
#include "secuencia/EmpresaSecuencia.h"
#include "secuencia/Escritorio.h"
#include "secuencia/Lectura.h"
#include "support/MenuEmergente.h"

#include <QApplication>
#include <QTest>

#include <memory>

namespace torvex::secuencia {

void PorElMenuDeProduccion(Contexto &c, const QString &entrada, const std::function<void()> &espera)
{
    c.escritorio.Recoge();
    OtroPrograma otro;
    auto principal = std::make_unique<produccion::ProdMain>();
    principal->Carga();
    espera();
    principal->Ejecuta(entrada);
    principal->close();
    principal.reset();
    // What the window left to deleteLater is still queued after the reset; with no event loop
    // turning here, it is destroyed now, while `otro` still stands.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QStringList NumerosDeOrden()
{
    QStringList out;
    DeFichero(data::BaseProd, QStringLiteral("PROD.MDB"), [&](const dao::DatabaseRef &b) {
        Filas(b, QStringLiteral("SELECT NORDEN FROM PRODUCCION ORDER BY NORDEN"),
              [&](dao::Recordset &r) { out << Texto(r.value(0)); });
    });
    return out;
}

void QuitaConElMenu(ui::FlexGrid &g, int fila, int columna, const QString &entrada)
{
    const QModelIndex i = g.model()->index(fila, columna);
    // visualRect answers in viewport coordinates, so a row scrolled out of view would put the
    // click outside the grid.
    g.scrollTo(i);
    test::RespondeMenu(entrada, [&] { QTest::mouseClick(g.viewport(), Qt::RightButton, {}, g.visualRect(i).center()); });
    if (!g.window()->isActiveWindow()) {
        QApplication::setActiveWindow(g.window());
        const bool activa = QTest::qWaitForWindowActive(g.window());
        Q_UNUSED(activa);
    }
}

} // namespace torvex::secuencia
