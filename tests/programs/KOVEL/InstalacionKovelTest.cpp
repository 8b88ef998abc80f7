// KOVEL on a company TORVEX made and holds open, started from TORVEX's menu:
// a customer made on its card and a support query recorded for it.
#include "data/servicio/ConsultasServicio.h"
#include "platform/ui/DialogosGuion.h"
#include "platform/ui/grid/FlexGrid.h"
#include "programs/KOVEL/ArranqueKovel.h"
#include "programs/KOVEL/STMAIN.h"
#include "programs/KOVEL/climant.h"
#include "reports/dialogo/LISTA.h"
#include "session/busqueda/LISEM.h"
#include "support/InstalacionDePrueba.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace torvex;

TEST(KovelEnInstalacion, GuardaUnaConsultaDeUnClienteNuevo)
{
    test::InstalacionDePrueba instalacion;
    instalacion.AbreTorvex();
    const devices::LanzadorGrabador::Llamada llamada =
        instalacion.Lanza([](session::ArranqueProgramas &a) { a.ArrancaServicioTecnico(); });
    ASSERT_EQ(llamada.objetivo, QStringLiteral("KOVEL"));
    test::alTerminar([] {
        session::LISEM::FijaSinOrden({});
        reports::LISTA::FijaBusqueda({});
    });

    ui::DialogosGuion guion;
    QString cliente;
    std::optional<data::ConsultaServicio> guardada;
    QTimer mira;
    QObject::connect(&mira, &QTimer::timeout, qApp, [&] {
        auto *principal = test::VentanaVisible<kovel::STMAIN>("STMAIN");
        if (!principal)
            return;
        mira.stop();
        // The card is modal: it is worked on once it shows.
        auto *ficha = new QTimer(qApp);
        QObject::connect(ficha, &QTimer::timeout, qApp, [&, ficha] {
            auto *f = test::VentanaVisible<kovel::climant>("climant");
            if (!f)
                return;
            ficha->stop();
            ficha->deleteLater();
            f->Orden(QStringLiteral("NUEVA"));
            cliente = f->Caja(QStringLiteral("Text49"))->text();
            QTest::keyClicks(f->Caja(QStringLiteral("Text51")), QStringLiteral("Talleres Sur"));
            EXPECT_TRUE(f->EscribeCliente()) << guion.Mensajes().join(u'\n').toStdString();
            f->Caja(QStringLiteral("Text49"))->setText(cliente);
            f->LeerClientes();
            f->Caja(QStringLiteral("Text11"))->setText(QStringLiteral("Impresora no imprime"));
            f->Text12()->setPlainText(QStringLiteral("Atasco en la bandeja 2"));
            f->findChild<QPushButton *>(QStringLiteral("Command6"))->click();
            guardada = data::ConsultasServicio::Lee(1, cliente);
            EXPECT_TRUE(f->grab().save(test::artifactDir() + QStringLiteral("/KOVEL-instalacion.png")));
            f->close();
        });
        ficha->start(20);
        EXPECT_TRUE(principal->grab().save(test::artifactDir() + QStringLiteral("/Instalacion-KOVEL.png")));
        principal->Orden(QStringLiteral("A002"));
        principal->close();
        QApplication::exit(0);
    });
    mira.start(20);
    // The start's lookups are the whole process's: undone when the test ends.
    struct SinBusquedas {
        ~SinBusquedas()
        {
            session::LISEM::FijaSinOrden({});
            reports::LISTA::FijaBusqueda({});
        }
    } sinBusquedas;
    EXPECT_EQ(kovel::ArrancaKovel(llamada.argumentos), 0);
    EXPECT_EQ(cliente, QStringLiteral("0000000002")); // 0000000001 is the cash customer TORVEX made
    ASSERT_TRUE(guardada);
    EXPECT_EQ(guardada->tema, QStringLiteral("Impresora no imprime"));
    EXPECT_EQ(guardada->descripcion, QStringLiteral("Atasco en la bandeja 2"));
    EXPECT_EQ(guardada->tecnico, QStringLiteral("ADMINISTRADOR"));
    EXPECT_EQ(guardada->feinicio, QStringLiteral("15/06/2026"));
    EXPECT_TRUE(guion.Mensajes().isEmpty()) << guion.Mensajes().join(u'\n').toStdString();
}
