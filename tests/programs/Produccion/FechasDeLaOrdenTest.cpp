// The order's dates typed as the masked boxes of the other windows take a
// date, and the order stored with them; in Produccion started from TORVEX's
// menu on the company TORVEX's creation path made.
#include "data/produccion/OrdenesProduccion.h"
#include "platform/core/Reloj.h"
#include "platform/ui/SideBar.h"
#include "programs/Produccion/FOrdenes.h"
#include "programs/Produccion/IMFACProduccion.h"
#include "programs/Produccion/ProdMain.h"
#include "support/Espera.h"
#include "support/TecleoDeFecha.h"
#include "support/TestEnv.h"
#include "ProduccionEnInstalacion.h"

#include <QApplication>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace torvex;

// Drives the FOrdenes window as a user would, from the menu key to GRABAR, with the environment
// and the scripted message boxes supplied by EnProduccion. Both date boxes go through the same
// table of keystrokes and ways of arriving at the box, and each must end on 15/03/2026. The last
// pass leaves that date in both boxes, so the order read back with LeeOrden proves that typed
// dates, not only ones set from code, reach the stored record.
TEST(FechasDeLaOrden, SeTecleanComoEnLasDemasVentanasYLaOrdenLasGuarda)
{
    // The clock is fixed before the window exists, so nothing in it can depend on the day the test
    // runs.
    FijaAhora(QDateTime(QDate(2026, 11, 16), QTime(9, 0)));
    test::EnProduccion([](produccion::ProdMain &principal, ui::DialogosGuion &guion) {
        principal.Ejecuta(QStringLiteral("m04002"));
        QCoreApplication::processEvents();
        auto *w = principal.findChild<produccion::FOrdenes *>();
        ASSERT_TRUE(w);
        QApplication::setActiveWindow(w->window());
        ASSERT_TRUE(test::EsperaActiva(w->window()));
        w->SSListBar1()->ClickItem(w->SSListBar1()->FindItem(QStringLiteral("NUEVO")));
        for (QDateEdit *caja : {w->FECHAORDEN(), w->FECHACIERRE()}) {
            SCOPED_TRACE(caja->objectName().toStdString());
            for (const test::TecleoDeFecha &t : test::TecleosDelQuinceDeMarzo) {
                // Put back to another day and month before each form; otherwise one that typed
                // nothing would pass on the previous form's result.
                caja->setDate(QDate(2026, 11, 16));
                test::TecleaFecha(caja, t.llegada, QString::fromLatin1(t.tecleado));
                EXPECT_EQ(test::FechaDe(caja), "15/03/2026")
                    << test::NombreLlegada(t.llegada) << ", " << t.tecleado;
            }
        }
        EXPECT_TRUE(w->window()->grab().save(test::artifactDir() + QStringLiteral("/Fecha tecleada-FOrdenes.png")));
        // An order of the board with the dates typed last.
        for (const auto &[caja, texto] : {std::pair{w->CODART(), "1"}, std::pair{w->Cantidad(), "8"}}) {
            caja->setFocus();
            caja->selectAll();
            QTest::keyClicks(caja, QString::fromLatin1(texto));
            QTest::keyClick(caja, Qt::Key_Return);
        }
        // Taken before GRABAR, so the lookup does not depend on what saving leaves in the boxes.
        const QString numero = w->CodOrden()->text() + w->Orden()->text();
        w->SSListBar1()->ClickItem(w->SSListBar1()->FindItem(QStringLiteral("GRABAR")));
        const auto orden = data::LeeOrden(numero);
        ASSERT_TRUE(orden.has_value()) << numero.toStdString() << " " << guion.Mensajes().join(u'|').toStdString();
        EXPECT_EQ(orden->fecha, QDate(2026, 3, 15));
        EXPECT_EQ(orden->cierre, QDate(2026, 3, 15));
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join(u'|').toStdString();
    });
}
