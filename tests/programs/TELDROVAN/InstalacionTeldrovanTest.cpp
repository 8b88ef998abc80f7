// The sales monitor on a company TORVEX made and holds open: started as
// TORVEX leaves things, it sums the invoices stored in TORVEX's own files.
#include "programs/TELDROVAN/ArranqueTeldrovan.h"
#include "programs/TELDROVAN/TELDROVAN.h"

#include "data/ModuloFichero.h"
#include "platform/dao/Database.h"
#include "platform/dao/Workspace.h"
#include "platform/ui/DialogosGuion.h"
#include "support/InstalacionDePrueba.h"

#include "platform/dao/DBEngine.h"

#include <QApplication>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

using namespace torvex;

TEST(TeldrovanEnInstalacion, SumaLasFacturasGuardadasEnLaEmpresaQueTorvexAcabaDeCrearYAbrir)
{
    test::InstalacionDePrueba instalacion;
    instalacion.AbreTorvex();
    {
        dao::DatabaseRef facturas =
            data::EspacioTrabajo().OpenDatabase(instalacion.CarpetaEmpresa() + QStringLiteral("/Facturas2026.MDB"));
        const struct {
            int numero;
            const char *serie, *fecha;
            double base;
        } guardadas[] = {{1, "00", "15/06/2026", 1210.50}, {2, "00", "09/06/2026", 99.99},
                         {3, "AB", "15/06/2026", 10.49},   {4, "00", "02/01/2026", 300.01}};
        for (const auto &f : guardadas)
            facturas->Execute(QStringLiteral("INSERT INTO FacturaTabla (FACTURANumero, FACTURACanal, FACTURAFecha, "
                                             "FACTURABases1) VALUES (?, ?, ?, ?)"),
                              {f.numero, QString::fromLatin1(f.serie), QString::fromLatin1(f.fecha), f.base});
        facturas->Close();
    }

    ui::DialogosGuion guion;
    QStringList ventas;
    // The sums show a moment after the window, as its timer fills them.
    QTimer mira;
    int vueltas = 0;
    QObject::connect(&mira, &QTimer::timeout, qApp, [&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *t = qobject_cast<teldrovan::TELDROVAN *>(w); t && t->isVisible()) {
                if (t->REJA()->item(5, 1)->text().isEmpty() && ++vueltas < 200)
                    return;
                for (int fila = 1; fila <= 5; ++fila)
                    ventas << t->REJA()->item(fila, 1)->text();
                EXPECT_TRUE(t->grab().save(test::artifactDir() + QStringLiteral("/Instalacion-TELDROVAN.png")));
                // An ordinary window with its title, close and minimise
                // buttons, that other windows may cover.
                EXPECT_EQ(t->windowType(), Qt::Window);
                for (const auto &[bandera, puesta] :
                     {std::pair{Qt::WindowTitleHint, true}, {Qt::WindowSystemMenuHint, true},
                      {Qt::WindowCloseButtonHint, true}, {Qt::WindowMinimizeButtonHint, true},
                      {Qt::WindowMaximizeButtonHint, false}, {Qt::WindowStaysOnTopHint, false},
                      {Qt::MSWindowsFixedSizeDialogHint, false}, {Qt::FramelessWindowHint, false}})
                    EXPECT_EQ(t->windowFlags().testFlag(bandera), puesta) << std::hex << int(bandera);
                EXPECT_TRUE(t->close());
            }
        mira.stop();
        QApplication::exit(0);
    });
    mira.start(50);
    EXPECT_EQ(teldrovan::ArrancaTeldrovan(), 0);
    EXPECT_TRUE(guion.Mensajes().isEmpty()) << guion.Mensajes().join(u'|').toStdString();
    // Day 15/06 (1210,50 less the 10,49 credit note) is a Monday: the week is
    // the day; the month and the quarter add the 99,99 of 09/06; the year adds
    // the January invoice.
    EXPECT_EQ(ventas, (QStringList{"1.200,01", "1.200,01", "1.300,00", "1.300,00", "1.600,01"}));
}

// On a desktop with no window manager, which draws no close button: the
// monitor's own "&Salir" (Alt+S) closes it, lets the company's files go
// and ends the program.
TEST(TeldrovanEnInstalacion, SeCierraDesdeSuPropiaVentana)
{
    test::InstalacionDePrueba instalacion;
    instalacion.AbreTorvex();
    instalacion.CierraTorvex();
    const QString facturas = instalacion.CarpetaEmpresa() + QStringLiteral("/Facturas2026.MDB");
    ui::DialogosGuion guion;
    bool abierta = false, pulsado = false;
    QTimer mira;
    QObject::connect(&mira, &QTimer::timeout, qApp, [&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *t = qobject_cast<teldrovan::TELDROVAN *>(w); t && t->isVisible()) {
                // Once its first sums hold the company's files.
                if (!dao::DBEngine::isDatabaseInUse(facturas))
                    return;
                mira.stop();
                abierta = true;
                EXPECT_EQ(t->Salir()->text(), QStringLiteral("&Salir"));
                QObject::connect(t->Salir(), &QPushButton::clicked, [&pulsado] { pulsado = true; });
                QApplication::setActiveWindow(t);
                QTest::keyClick(t, Qt::Key_S, Qt::AltModifier);
                return;
            }
    });
    mira.start(50);
    EXPECT_EQ(teldrovan::ArrancaTeldrovan(), 0) << "ended by its own window";
    EXPECT_TRUE(abierta);
    EXPECT_TRUE(pulsado);
    for (QWidget *w : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<teldrovan::TELDROVAN *>(w) && w->isVisible());
    EXPECT_FALSE(dao::DBEngine::isDatabaseInUse(facturas)) << "its files let go";
    EXPECT_TRUE(guion.Mensajes().isEmpty()) << guion.Mensajes().join(u'|').toStdString();
}
