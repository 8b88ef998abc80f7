/*
 * Checks the HOTLINE window, the shop indicator, the menu entries that leave a choice in mando()
 * and the user's shortcuts in the side bar. Tests send Qt events straight to widgets or run tools
 * by key, then read captions, tags, visibility and mando(). The main bar and
 * HOTLINE::NombrePrograma are shared beyond a single window, so a test sets them before the code
 * that reads them, and the fixture clears them afterwards.
 */
#include "Banco.h"

#include "data/CierraBases.h"
#include "data/companias/BarrasPersonalizadas.h"
#include "data/empresa/BarraPrincipal.h"
#include "session/inicio/VersionPrograma.h"
#include "session/mando/HOTLINE.h"
#include "support/Espera.h"

#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QTest>

using namespace torvex;
using namespace torvex::session;
using namespace torvex::session::prueba;

namespace {

class Ventanas : public Banco {
protected:
    // The shared bar pointer is dropped before Banco::TearDown runs, so that it cannot outlive the
    // bar it points to.
    void TearDown() override
    {
        data::FijaBarraPrincipal(nullptr);
        HOTLINE::NombrePrograma.clear();
        data::CIERRABASES();
        Banco::TearDown();
    }
    QString mensaje() const { return barra->Tools("Mensaje")->Caption(); }
};

} // namespace

TEST_F(Ventanas, HotLineSeCierraSolaOConDobleClicEnSuFondo)
{
    data::FijaBarraPrincipal(barra);
    HOTLINE::NombrePrograma = "TORVEX";
    struct Caso {
        const char *donde; // "" the background
        bool cierra;
    } casos[] = {{"", true}, {"Picture3", true}, {"Picture4", false}, {"SSPanel1", false}, {"Label3", false},
                 {"imgob", false}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.donde);
        auto *w = new HOTLINE;
        // Becomes null if the double click deletes the window, so the test can ask about it
        // afterwards without touching freed memory.
        QPointer<HOTLINE> vivo(w);
        w->show();
        ASSERT_TRUE(torvex::test::EsperaExpuesta(w));
        QWidget *blanco = *c.donde ? w->findChild<QWidget *>(QString::fromLatin1(c.donde)) : w;
        ASSERT_NE(blanco, nullptr);
        // The background is hit one pixel from the left edge at half height, away from the child
        // widgets; a child is hit near its own top left corner.
        const QPoint punto = *c.donde ? QPoint(2, 2) : QPoint(1, w->height() / 2);
        QTest::mouseDClick(blanco, Qt::LeftButton, {}, punto);
        // No event loop is running here, so deletions asked for with deleteLater have to be
        // delivered by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Deleted or merely hidden, both count as closed.
        EXPECT_EQ(vivo.isNull() || !vivo->isVisible(), c.cierra);
        delete vivo.data();
    }
}

TEST_F(Ventanas, HotLineEscribeSuEstadoYSeVaALosDiezSegundos)
{
    data::FijaBarraPrincipal(barra);
    HOTLINE::NombrePrograma = "TORVEX";
    registra("EMPRESA"); // any other window: the dispatcher finds its own HOTLINE
    // The entry is emptied before the new dispatcher is built, so that M10012 opens a real
    // HOTLINE, which the cast below requires.
    CatalogoVentanas::instancia().Registra("HOTLINE", {});
    despacho = std::make_unique<DespachoPrincipal>(principal.get(), barra, lateral);
    // Ejecuta does not return until the window has gone, so the checks are queued beforehand and
    // run while it is open. An ASSERT that fails in here leaves the lambda and not the test.
    QTimer::singleShot(0, [] {
        auto *w = qobject_cast<HOTLINE *>(CatalogoVentanas::instancia().Abierta("HOTLINE"));
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->Timer1()->interval(), 10000);
        EXPECT_TRUE(w->Timer1()->isActive());
        EXPECT_EQ(w->findChild<QWidget *>("imgob")->toolTip(),
                  QStringLiteral("Torvex.- Ver.%1.%2 Build %3").arg(VersionMayor).arg(VersionMenor).arg(VersionRevision));
        w->activateWindow();
        // Activation is sent by hand, so the message does not depend on the desktop giving the
        // window focus.
        QEvent activa(QEvent::WindowActivate);
        QCoreApplication::sendEvent(w, &activa);
        w->Timer1()->setInterval(1); // the ten seconds, shortened
        w->Timer1()->start();
    });
    despacho->Ejecuta("M10012");
    EXPECT_EQ(CatalogoVentanas::instancia().Abierta("HOTLINE"), nullptr);
    EXPECT_EQ(mensaje(), "  HOT-LINE") << "the message stays after the window";
}

TEST_F(Ventanas, HotLineSoloEnElProgramaPrincipalEscribeYSeIlumina)
{
    data::FijaBarraPrincipal(barra);
    struct Caso {
        const char *programa;
        bool escribe;
        bool ilumina;
    } casos[] = {{"TORVEX", true, true}, {"torvex", true, false}, {"OTRO", false, false}};
    // The name is compared without regard to case for writing the message, but exactly for
    // lighting the logo: "torvex" writes and does not light.
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.programa);
        HOTLINE::NombrePrograma = QString::fromLatin1(c.programa);
        // Resets the caption, or the text left by one case would make the next seem to write it.
        barra->Tools("Mensaje")->setCaption("antes");
        HOTLINE w;
        w.show();
        QEvent activa(QEvent::WindowActivate);
        QCoreApplication::sendEvent(&w, &activa);
        EXPECT_EQ(mensaje() == "  HOT-LINE", c.escribe);
        QMouseEvent mueve(QEvent::MouseMove, QPointF(1, 1), QPointF(1, 1), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w.findChild<QWidget *>("imgob"), &mueve);
        EXPECT_EQ(w.LogoEncendido(), c.ilumina);
        // Moving over the surrounding area puts the logo out again.
        QCoreApplication::sendEvent(w.findChild<QWidget *>("BAJO"), &mueve);
        EXPECT_FALSE(w.LogoEncendido());
    }
}

TEST_F(Ventanas, IndicadorDeTiendaOfreceSoloLoQueCabe)
{
    bool abierta = false;
    int cierres = 0;
    QList<bool> imagenes;
    // The links are given by position: whether the shop is open, how to close it, and which
    // indicator image to show. The fourth is left empty.
    despacho->FijaEnlacesTienda({[&] { return abierta; }, [&] { ++cierres; abierta = false; },
                                 [&](bool online) { imagenes << online; }, {}});
    despacho->FijaOperacion("COMERCIOELECTRONICO", [](const QString &) {});
    // Another tool, or a caption that is neither state: no menu.
    pulsa("Mensaje");
    barra->Tools("Nemu")->setCaption("Conectando");
    pulsa("Nemu");
    EXPECT_TRUE(bandasMostradas.isEmpty());

    barra->Tools("Nemu")->setCaption("Offline");
    pulsa("Nemu");
    EXPECT_EQ(bandasMostradas, QStringList{"mcomer"});
    // A closed shop offers connecting alone, and an open one, further down, disconnecting alone.
    EXPECT_TRUE(barra->Tools("menuconec")->Enabled());
    EXPECT_FALSE(barra->Tools("menudescon")->Enabled());

    // Disconnecting what is closed changes nothing, not even the indicator.
    barra->Tools("Nemu")->setCaption("Online");
    despacho->Ejecuta("menudescon");
    EXPECT_EQ(barra->Tools("Nemu")->Caption(), "Online");
    EXPECT_EQ(cierres, 0);

    abierta = true;
    pulsa("Nemu");
    EXPECT_FALSE(barra->Tools("menuconec")->Enabled());
    EXPECT_TRUE(barra->Tools("menudescon")->Enabled());
    despacho->Ejecuta("menudescon");
    EXPECT_EQ(barra->Tools("Nemu")->Caption(), "Offline");
    // One entry for the whole test: the earlier disconnection of a closed shop did not change the
    // image either.
    EXPECT_EQ(imagenes, QList<bool>{false});
    EXPECT_EQ(cierres, 1);
    pulsa("Nemu");
    EXPECT_TRUE(barra->Tools("menuconec")->Enabled());
}

TEST_F(Ventanas, MenusPrestadosDejanSuEleccion)
{
    // fromUtf8 is needed for the ñ in the first key. None of the three entries marks a line for
    // deletion.
    for (const char *nada : {"añadedoc", "candeldocu", "carsalir"})
        despacho->Ejecuta(QString::fromUtf8(nada));
    EXPECT_EQ(mando().MenuEliminarLinea, 0);
    despacho->Ejecuta("borrar");
    despacho->Ejecuta("careliminar");
    despacho->Ejecuta("carpagada");
    EXPECT_EQ(mando().MenuEliminarLinea, 1);
    EXPECT_EQ(mando().MenuCarteraEliminar, 1);
    EXPECT_EQ(mando().MenuCarteraPagada, 1);

    // The destination is the tool's tag and not the number in its key: car3libre gives "07". The
    // entry without a tag then overwrites it with an empty text, so an old destination does not
    // linger.
    barra->Tools("car3libre")->setTag(QStringLiteral("07"));
    despacho->Ejecuta("car3libre");
    EXPECT_EQ(mando().MenuCarteraDestino, "07");
    despacho->Ejecuta("car15libre"); // an entry without a tag: no move
    EXPECT_EQ(mando().MenuCarteraDestino, "");

    // The filter entry asks the portfolio window which view it shows.
    CatalogoVentanas::instancia().Registra("cartera", [](QWidget *) {
        // A bare window carrying the two object names looked up here, SSListBar1 and SSPanel2. The
        // panel starts hidden so that showing it can be noticed.
        auto *w = new QWidget;
        auto *lat = new ui::SideBar(w);
        lat->setObjectName("SSListBar1");
        lat->AddGroup("", "Cartera");
        lat->AddGroup("", "Remesas");
        auto *panel = new QFrame(w);
        panel->setObjectName("SSPanel2");
        panel->hide();
        return w;
    });
    QWidget *cartera = CatalogoVentanas::instancia().Carga("cartera", nullptr);
    // A child of a hidden window reports itself as not visible, so the window must be shown before
    // the panel is checked.
    cartera->show();
    auto *lat = cartera->findChild<ui::SideBar *>("SSListBar1");
    // Groups count from 1. On the second, Remesas, the choice is 1 and the panel stays hidden; on
    // the first, Cartera, it is 0 and the panel appears.
    lat->setCurrentGroup(2);
    despacho->Ejecuta("carfiltro");
    EXPECT_EQ(mando().MenuCarteraFiltro, 1);
    EXPECT_FALSE(cartera->findChild<QWidget *>("SSPanel2")->isVisible());
    lat->setCurrentGroup(1);
    despacho->Ejecuta("carfiltro");
    EXPECT_EQ(mando().MenuCarteraFiltro, 0);
    EXPECT_TRUE(cartera->findChild<QWidget *>("SSPanel2")->isVisible());
    // It was loaded without a parent, so the test has to delete it.
    delete cartera;
}

TEST_F(Ventanas, AccesoDeUsuarioSeAnadeYSeGuardaUnaVez)
{
    data::CreaBDBarrasPersonalizadas();
    data::AbreBDBarrasPersonalizadas();
    data::FijaBarraPrincipal(barra);
    LateralPrincipal::PideAcceso("  Mantenimiento de Fabricantes", "FABRICANTES");
    EXPECT_EQ(barra->Tools("mnuanade")->Caption(), "Añadir Mantenimiento de Fabricantes a mi gestión");
    EXPECT_FALSE(barra->Tools("mnuBorra")->Enabled());
    // The popup is closed and the entry triggered through its action, the way a choice from the
    // menu arrives.
    barra->Bands("mnuitem")->menu()->close();
    barra->Tools("mnuanade")->action()->trigger();
    ui::SideBarGroup *g = lateral->Groups(3);
    ASSERT_EQ(g->Item(1)->Key(), "FABRICANTES");
    // The leading "Mantenimiento de" is cut from the title, which leaves " Fabricantes" in
    // mando(); the item shows it trimmed.
    EXPECT_EQ(g->Item(1)->Text(), "Fabricantes");
    EXPECT_EQ(mando().AccesoTitulo, " Fabricantes");

    // Again, with a long caption: one row, updated and cut to 35.
    const QString largo = QString(40, QLatin1Char('x'));
    // The title is replaced and the key stays FABRICANTES, so the second save finds the same row:
    // the count remains 1 and 35 of the 40 characters are stored.
    mando().AccesoTitulo = largo;
    despacho->Ejecuta("mnuanade");
    dao::RecordsetRef &rs = data::RsBARRASPERSO;
    EXPECT_EQ(rs->recordCount(), 1);
    rs->setIndex("BARRASPERSOINDICE");
    rs->Seek("=", {QStringLiteral("FABRICANTES")});
    ASSERT_FALSE(rs->noMatch());
    EXPECT_EQ(rs->value("BARRASFORM").toString(), largo.left(35));
    // A click on a shortcut does nothing.
    lateral->ClickItem(g->Item(1));
    EXPECT_TRUE(lanzador.Llamadas().isEmpty());

    // Without the table the item is still added.
    data::CierraBDBarrasPersonalizadas();
    // Nothing is left once the prefix is cut, and it is cut in capitals too. The item is then
    // added with an empty text and found by its key.
    mando().AccesoTitulo = "MANTENIMIENTO DE";
    mando().AccesoClave = "ZONAS";
    despacho->Ejecuta("mnuanade");
    ASSERT_NE(g->Item("ZONAS"), nullptr);
    EXPECT_EQ(g->Item("ZONAS")->Text(), "");
}

TEST_F(Ventanas, ClicDerechoEnLaBarraLateralNoMuestraMenuConLosGruposDeDiseno)
{
    despacho->Lateral().MouseDown(Qt::RightButton, QPoint(5, 5));
    EXPECT_TRUE(bandasMostradas.isEmpty());
    lateral->AddGroup("MIGEST", "Mi gestión");
    // Groups count from 1, so GroupCount() is the number of the group just added. With that one
    // current, the same right click brings up the menu.
    lateral->setCurrentGroup(lateral->GroupCount());
    despacho->Lateral().MouseDown(Qt::RightButton, QPoint(5, 5));
    EXPECT_EQ(bandasMostradas, QStringList{"mnuitem"});
}
