// A save that meets another workstation's long save: the window keeps its
// events, says what it waits for, and can stop waiting keeping the work.
#include "documents/VentanaDePrueba.h"

#include "data/companias/Stocks.h"
#include "data/maestros/Articulos.h"
#include "data/ventas/Facturas.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/Database.h"
#include "platform/dao/UnitOfWork.h"
#include "platform/dao/Workspace.h"
#include "support/FicheroRetenido.h"
#include "support/TestEnv.h"

#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <poll.h>
#include <sqlite3.h>

#include <cstdio>

using namespace torvex;
using namespace torvex::documents;
using namespace torvex::test;

namespace {

// Run by the test below as the other workstation: saving into the file in
// $TORVEX_GUARDA_LARGO, as the suite saves (its writer's turn and the
// file's lock) or as a program that takes only the lock, until a line on
// its input.
TEST(GrabarOtroPuesto, GuardaLargoEnElFichero)
{
    const QString ruta = qEnvironmentVariable("TORVEX_GUARDA_LARGO");
    if (ruta.isEmpty())
        GTEST_SKIP() << "run by GrabarEsperando.UnGuardadoQueEsperaAOtroPuestoLoDiceYPuedeDejarDeEsperar";
    pollfd entrada{0, POLLIN, 0};
    if (qEnvironmentVariable("TORVEX_GUARDA_COMO") == QLatin1String("suite")) {
        dao::DatabaseRef b = dao::DBEngine::instance().workspace(0).OpenDatabase(ruta);
        dao::UnitOfWork trabajo(b);
        std::printf("guardando\n");
        std::fflush(stdout);
        ::poll(&entrada, 1, 70000);
        trabajo.rollback();
        b->Close();
        return;
    }
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(ruta).constData(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    std::printf("guardando\n");
    std::fflush(stdout);
    ::poll(&entrada, 1, 70000);
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

std::unique_ptr<QProcess> otroPuestoGuarda(const QString &fichero, const char *como)
{
    auto otro = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TORVEX_GUARDA_LARGO"), fichero);
    env.insert(QStringLiteral("TORVEX_GUARDA_COMO"), QString::fromLatin1(como));
    otro->setProcessEnvironment(env);
    otro->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=GrabarOtroPuesto.*")});
    EXPECT_TRUE(otro->waitForStarted());
    QByteArray dicho;
    while (!dicho.contains("guardando") && otro->waitForReadyRead(30000))
        dicho += otro->readAllStandardOutput();
    EXPECT_TRUE(dicho.contains("guardando")) << dicho.toStdString();
    return otro;
}

qint64 facturasGuardadas()
{
    dao::DatabaseRef b = dao::DBEngine::instance().workspace(0).OpenDatabase(data::BaseFacturas->name(),
                                                                             dao::OpenMode::ReadOnly);
    const qint64 n = b->Lookup(QStringLiteral("SELECT COUNT(*) FROM FacturaTabla")).toLongLong();
    b->Close();
    return n;
}

// Counts the paints a widget gets.
struct CuentaPintadas : QObject {
    int pintadas = 0;
    bool eventFilter(QObject *, QEvent *e) override
    {
        pintadas += e->type() == QEvent::Paint;
        return false;
    }
};

// Another workstation saves for long into a file an invoice's save writes,
// as the suite saves (this one waits for its turn, or for the lock) or
// holding only the file's lock (this one waits for the lock): the first of
// those files, where the writers of an invoice's files queue, or another
// (the invoices', or the stock's, which the save reads before it writes).
// Saving an invoice meanwhile, the window paints and runs its events, says
// which file is held and what happens if the wait runs out, and takes no
// keys but its button's. The user stops waiting: nothing is stored and the
// typed invoice stays, as it was, to save again; or the other lets go
// within the wait: the invoice is stored.
TEST(GrabarEsperando, UnGuardadoQueEsperaAOtroPuestoLoDiceYPuedeDejarDeEsperar)
{
    VentaDePrueba empresa;
    empresa.ClienteMayorista("B");
    VentanaDePrueba w("FACT");
    w.show();
    for (const QString &fichero : {data::BaseArticulos->name(), data::BaseFacturas->name(), data::BaseStocks->name()}) {
        const QString aviso =
            QStringLiteral("Otro puesto está guardando en %1. Se espera a que termine, un minuto como mucho: si "
                           "termina, el documento se guarda; si no, no se guarda y lo escrito sigue en la ventana.")
                .arg(QFileInfo(fichero).fileName());
        for (const char *como : {"suite", "bloqueo"}) {
            for (const bool deja : {true, false}) {
                SCOPED_TRACE(QFileInfo(fichero).fileName().toStdString() + ", " + como
                             + (deja ? ", stopped waiting" : ", let go within the wait"));
                empresa.guion.Limpia();
                w.LimpiaDocumento();
                w.escribeCodigo("42");
                escribeCelda(w, 1, C::Articulo, "LIBRO");
                escribeCelda(w, 1, C::Cantidad, "7");
                const qint64 antes = facturasGuardadas();
                // This workstation's last save was over the articles' file
                // alone (an article's price): the invoice's joins its other
                // files to that one.
                {
                    dao::UnitOfWork articulo(data::BaseArticulos);
                    articulo.commit();
                }
                const std::unique_ptr<QProcess> otro = otroPuestoGuarda(fichero, como);

                int vueltas = 0;
                QString dicho;
                bool botonVisto = false;
                CuentaPintadas pintadas;
                w.installEventFilter(&pintadas);
                QTimer mira;
                QObject::connect(&mira, &QTimer::timeout, [&] {
                    const auto *l = w.findChild<QLabel *>(QStringLiteral("AvisoEspera"));
                    auto *b = w.findChild<QPushButton *>(QStringLiteral("DejaDeEsperar"));
                    if (!l || !l->isVisible() || !b || !b->isVisible())
                        return;
                    dicho = l->text();
                    botonVisto = true;
                    w.update();
                    // Keys typed meanwhile go nowhere: the save is of what was there.
                    QTest::keyClicks(w.cText73, "zz");
                    if (++vueltas == 10) {
                        if (deja) {
                            QTest::mouseClick(b, Qt::LeftButton);
                        } else {
                            otro->write("\n");
                            otro->waitForBytesWritten(5000);
                        }
                    }
                });
                mira.start(20);
                if (deja)
                    empresa.guion.Responde(ui::vbOK);
                w.Command2->click();
                mira.stop();
                w.removeEventFilter(&pintadas);
                Suelta(*otro);

                EXPECT_GE(vueltas, 10) << "the window ran its events while it waited";
                EXPECT_GT(pintadas.pintadas, 0) << "and painted";
                EXPECT_TRUE(botonVisto);
                EXPECT_EQ(dicho, aviso);
                ASSERT_TRUE(w.findChild<QLabel *>(QStringLiteral("AvisoEspera")));
                EXPECT_FALSE(w.findChild<QLabel *>(QStringLiteral("AvisoEspera"))->isVisible()) << "gone once the wait is over";
                ASSERT_TRUE(w.findChild<QPushButton *>(QStringLiteral("DejaDeEsperar")));
                EXPECT_FALSE(w.findChild<QPushButton *>(QStringLiteral("DejaDeEsperar"))->isVisible());
                EXPECT_FALSE(w.cText73->text().contains(QLatin1String("zz")));
                if (deja) {
                    EXPECT_EQ(empresa.guion.Mensajes().join(u'|').toStdString(),
                              ("No se ha podido grabar el documento. No se ha guardado ninguno de sus datos.\nHa dejado de "
                               "esperar a que otro puesto termine de guardar en "
                               + QFileInfo(fichero).fileName() + ". Lo escrito sigue en la ventana; vuelva a grabar cuando quiera.")
                                  .toStdString());
                    EXPECT_EQ(facturasGuardadas(), antes) << "nothing stored";
                    EXPECT_EQ(w.cText72->text(), "0000000042") << "the typed invoice stays";
                    EXPECT_EQ(w.CUERPOFA->TextMatrix(1, C::Articulo), "LIBRO");
                    EXPECT_EQ(w.CUERPOFA->TextMatrix(1, C::Cantidad), "7");
                    EXPECT_EQ(w.Doc().DocumentoCargado, 0);
                    // Saved again once the other has ended.
                    w.Command2->click();
                } else {
                    EXPECT_EQ(empresa.guion.Mensajes(), QStringList{});
                }
                EXPECT_EQ(facturasGuardadas(), antes + 1);
                EXPECT_EQ(w.Doc().DocumentoCargado, 1);
            }
        }
    }
}

} // namespace
