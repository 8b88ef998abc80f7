// Every window of the suite, opened on a screen of the size the test runs
// with (1280×1024 and 1280×800, see CMakeLists.txt), as the programs open
// them: whole inside the screen's available area, every command in sight
// without scrolling, every column of its grids readable without scrolling.
#include "support/ConexionesDePrueba.h"
#include "data/AjustesInstalacion.h"
#include "platform/core/Sesion.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/CommandBarBand.h"
#include "platform/ui/CommandBarTool.h"
#include "platform/ui/DialogosGuion.h"
#include "platform/ui/PreparaPrograma.h"
#include "platform/ui/SideBar.h"
#include "platform/ui/SideBarGroup.h"
#include "platform/ui/SideBarItem.h"
#include "data/CierraBases.h"
#include "platform/report/ParametrosInforme.h"
#include "programs/KOVEL/ArranqueKovel.h"
#include "programs/KOVEL/KovelPrueba.h"
#include "programs/KOVEL/STMAIN.h"
#include "programs/Produccion/Escandallo.h"
#include "programs/Produccion/FIpEscan.h"
#include "programs/Produccion/FIpProd.h"
#include "programs/Produccion/FOpciones.h"
#include "programs/Produccion/FOperarios.h"
#include "programs/Produccion/LISTA.h"
#include "programs/Produccion/ProdMain.h"
#include "programs/Produccion/ProgramaProduccion.h"
#include "data/companias/Empresas.h"
#include "platform/dao/Database.h"
#include "programs/LOFTERIN/LIVE1.h"
#include "programs/Rezize/Funciones.h"
#include "programs/Rezize/RezizeMain.h"
#include "programs/SULVANE/FMain.h"
#include "programs/TELDROVAN/TELDROVAN.h"
#include "programs/TORVEX/ArranqueTorvex.h"
#include "programs/Update_Torvex_3/Update2000.h"
#include "programs/Zunt/FImp.h"
#include "reports/dialogo/LISTA.h"
#include "session/busqueda/LISEM.h"
#include "resources/Recursos.h"
#include "session/empresa/EMPRESA.h"
#include "session/inicio/ABRIRBAS.h"
#include "session/inicio/FinPrograma.h"
#include "session/mando/CatalogoVentanas.h"
#include "session/principal/gesMain.h"
#include "support/TestEnv.h"
#include "support/VentanasDePrueba.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFocusEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace torvex;

namespace {

QRect libre() { return QGuiApplication::primaryScreen()->availableGeometry(); }

QString pantalla()
{
    const QSize s = QGuiApplication::primaryScreen()->size();
    return QStringLiteral("%1x%2").arg(s.width()).arg(s.height());
}

// The part of a widget left in sight by the window and every widget between.
QRect aLaVista(const QWidget *w, const QWidget *ventana)
{
    QRect r(w->mapTo(ventana, QPoint()), w->size());
    for (const QWidget *p = w->parentWidget(); p && p != ventana; p = p->parentWidget())
        r &= QRect(p->mapTo(ventana, QPoint()), p->size());
    return r & ventana->rect();
}

bool dentroDe(const QWidget *w, const char *clase)
{
    for (const QObject *p = w->parent(); p; p = p->parent())
        if (p->inherits(clase))
            return true;
    return false;
}

QString nombre(const QWidget *w)
{
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// What the user of that window would find wrong, one line each.
QStringList Problemas(QWidget *v)
{
    QStringList p;
    const QRect marco = v->frameGeometry();
    if (!libre().contains(marco))
        p << QStringLiteral("fuera de la pantalla: %1,%2 %3x%4")
                 .arg(marco.x()).arg(marco.y()).arg(marco.width()).arg(marco.height());
    // The commands: buttons with a caption, whole in sight.
    for (QAbstractButton *b : v->findChildren<QAbstractButton *>()) {
        if (!b->isVisibleTo(v) || b->text().remove(u'&').trimmed().isEmpty() || dentroDe(b, "QTabBar")
            || dentroDe(b, "QAbstractSpinBox") || dentroDe(b, "QCalendarWidget") || dentroDe(b, "QMenu"))
            continue;
        // Parked out of the way on purpose: reachable by its access key only.
        if (b->geometry().right() < 0 || b->geometry().bottom() < 0)
            continue;
        const QRect vista = aLaVista(b, v);
        // Check boxes and options are fields: a long form may scroll them down.
        const bool campo = b->inherits("QCheckBox") || b->inherits("QRadioButton");
        if (campo && dentroDe(b, "QScrollArea") ? vista.width() != b->width() : vista.size() != b->size())
            p << QStringLiteral("botón \"%1\" (%2) cortado").arg(b->text(), nombre(b));
    }
    // The side bar's items of the group open.
    for (ui::SideBar *barra : v->findChildren<ui::SideBar *>()) {
        if (!barra->isVisibleTo(v))
            continue;
        for (ui::SideBarGroup *g : barra->GroupList()) {
            QListWidget *lista = g->lista();
            if (!lista->isVisibleTo(v))
                continue;
            // Items stand one under the other: each one's height in sight.
            const QRect enVentana = aLaVista(lista->viewport(), v);
            for (int i = 0; i < lista->count(); ++i) {
                const QRect r = lista->visualItemRect(lista->item(i));
                const int arriba = lista->viewport()->mapTo(v, r.topLeft()).y();
                if (!lista->item(i)->isHidden()
                    && (arriba < enVentana.top() || arriba + r.height() - 1 > enVentana.bottom()))
                    p << QStringLiteral("lateral \"%1\" fuera de la vista").arg(lista->item(i)->text());
            }
        }
    }
    // The grids: every column there without scrolling sideways.
    for (QTableView *t : v->findChildren<QTableView *>()) {
        if (!t->isVisibleTo(v) || dentroDe(t, "QCalendarWidget") || t->model() == nullptr)
            continue;
        const QHeaderView *h = t->horizontalHeader();
        const int ancho = aLaVista(t->viewport(), v).width();
        for (int c = 0; c < h->count(); ++c) {
            if (h->isSectionHidden(c) || h->sectionSize(c) <= 2)
                continue;
            const int fin = h->sectionPosition(c) + h->sectionSize(c) - h->offset();
            if (h->sectionPosition(c) - h->offset() < 0 || fin > ancho) {
                p << QStringLiteral("rejilla %1: columna %2 \"%3\" cortada (%4 a %5 de %6)")
                         .arg(nombre(t)).arg(c)
                         .arg(t->model()->headerData(c, Qt::Horizontal).toString())
                         .arg(h->sectionPosition(c) - h->offset()).arg(fin).arg(ancho);
                break;
            }
        }
    }
    // A box whose text the user types, whole in sight.
    for (QLineEdit *e : v->findChildren<QLineEdit *>()) {
        if (!e->isVisibleTo(v) || dentroDe(e, "QAbstractSpinBox") || dentroDe(e, "QComboBox")
            || dentroDe(e, "QAbstractItemView"))
            continue;
        // A long form may scroll its boxes down, never cut them at the side.
        const QRect vista = aLaVista(e, v);
        if (vista.width() != e->width() || (!dentroDe(e, "QScrollArea") && vista.height() != e->height()))
            p << QStringLiteral("caja %1 cortada").arg(nombre(e));
    }
    return p;
}

void captura(QWidget *w, const QString &nombre)
{
    EXPECT_TRUE(w->grab().save(QDir(test::artifactDir()).filePath(nombre))) << nombre.toStdString();
}

// A window on screen, checked; its picture at 1280×1024 for people.
void Anota(QWidget *v, const QString &nombreVentana, QStringList &todos)
{
    QTest::qWait(50); // its layout settled, as the user sees it
    for (const QString &p : Problemas(v))
        todos << nombreVentana + QStringLiteral(": ") + p;
    if (pantalla() == QLatin1String("1280x1024"))
        captura(v, nombreVentana + QStringLiteral("-1280x1024.png"));
}

// A window a test made: shown as the program shows it, checked, closed.
void RevisaVentana(QWidget *v, const QString &nombreVentana, QStringList &todos)
{
    QPointer<QWidget> viva(v);
    v->show();
    // A window that asks first and closes on the default answer (the
    // currency converter) has nothing to check.
    if (!QTest::qWaitForWindowExposed(v) || !viva || !viva->isVisible())
        return;
    Anota(v, nombreVentana, todos);
    if (viva)
        v->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The shown top-level window of that name, or nullptr.
QWidget *abierta(const QString &nombre)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->objectName() == nombre)
            return w;
    return nullptr;
}

} // namespace

// TORVEX from its login on a company it creates, then every window of its
// catalogue over the main window.
TEST(VentanasEnPantalla, TorvexYCadaVentanaDeSuCatalogo)
{
    ui::PreparaPrograma();
    session::FijaTerminador([](int) {});
    recursos::InstalaRecursos();
    ui::DialogosGuion guion;
    test::DesconectaAlTerminar();
    programa::ConectaVentanas();

    QPointer<session::ABRIRBAS> login = new session::ABRIRBAS;
    QPointer<session::gesMain> principal;
    QStringList problemas;
    QObject::connect(login.data(), &session::ABRIRBAS::Aceptado, [&] {
        principal = new session::gesMain;
        principal->Carga();
    });
    ASSERT_TRUE(login->Carga());
    Anota(login, QStringLiteral("TORVEX-ABRIRBAS"), problemas);
    login->ActiveBar21()->Bands("MENUSUARIOS")->Tool("ADMINISTRADOR")->action()->trigger();
    test::CuandoAparezca<session::EMPRESA>("EMPRESA", [&](session::EMPRESA *v) {
        Anota(v, QStringLiteral("TORVEX-EMPRESA"), problemas);
        QLineEdit *codigo = v->Caja("Text14");
        codigo->setText("1");
        guion.Responde(ui::vbOK);
        QFocusEvent fuera(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(codigo, &fuera);
        v->Caja("Text2")->setText("Ferretería Ejemplo");
        v->Comando("GRABAR");
        v->Comando("SALIR");
    });
    login->txtclave()->clear();
    QTest::keyClicks(login->txtclave(), data::ClaveInicialAdministrador());
    QTest::keyClick(login->txtclave(), Qt::Key_Return);
    ASSERT_TRUE(principal);
    ASSERT_EQ(sesion().EmpresaActiva, "00001");
    ASSERT_TRUE(QTest::qWaitForWindowExposed(principal));
    Anota(principal, QStringLiteral("TORVEX-gesMain"), problemas);

    QStringList nombres = session::CatalogoVentanas::instancia().Nombres();
    nombres.sort();
    for (const QString &n : nombres) {
        SCOPED_TRACE(n.toStdString());
        QWidget *v = session::CatalogoVentanas::instancia().Carga(n, principal);
        if (!v) {
            problemas << n + QStringLiteral(": no se abre");
            continue;
        }
        RevisaVentana(v, QStringLiteral("TORVEX-") + n, problemas);
    }
    EXPECT_TRUE(problemas.isEmpty()) << pantalla().toStdString() << "\n" << problemas.join(u'\n').toStdString();
    session::FijaTerminador({});
    delete principal.data();
}

// The production program on its company, then each of its windows.
TEST(VentanasEnPantalla, ProduccionYCadaVentana)
{
    ui::PreparaPrograma();
    ui::DialogosGuion guion;
    std::unique_ptr<produccion::ProdMain> principal(test::AbreProgramaProduccion());
    QStringList problemas;
    principal->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(principal.get()));
    Anota(principal.get(), QStringLiteral("Produccion-ProdMain"), problemas);
    const std::pair<const char *, std::function<QWidget *()>> ventanas[] = {
        {"Escandallo", [] { return new produccion::Escandallo; }},
        {"FOperarios", [] { return new produccion::FOperarios; }},
        {"FOpciones", [] { return new produccion::FOpciones; }},
        {"FIpProd", [] { return new produccion::FIpProd; }},
        {"FIpEscan", [] { return new produccion::FIpEscan; }},
        {"LISTA", [] { return new produccion::LISTA; }},
    };
    for (const auto &[n, crea] : ventanas) {
        QWidget *v = crea();
        v->setAttribute(Qt::WA_DeleteOnClose);
        RevisaVentana(v, QStringLiteral("Produccion-") + QLatin1String(n), problemas);
    }
    // The orders take the main window's place.
    ASSERT_NE(principal->abreOrdenes(), nullptr);
    Anota(principal.get(), QStringLiteral("Produccion-FOrdenes"), problemas);
    EXPECT_TRUE(problemas.isEmpty()) << pantalla().toStdString() << "\n" << problemas.join(u'\n').toStdString();
    principal.reset();
    data::CIERRABASES();
}

// The technical-service bar across the top of the screen, its customer card
// and its report dialog.
TEST(VentanasEnPantalla, KovelYSuDialogoDeInformes)
{
    ui::PreparaPrograma();
    ui::DialogosGuion guion;
    report::parametrosInforme() = report::ParametrosInforme{};
    recursos::InstalaRecursos();
    kovel::prueba::CreaEmpresa(QStringLiteral("00001"), QStringLiteral("Talleres Norte"));
    kovel::prueba::CreaUsuario(QStringLiteral("ANA"));
    kovel::ConectaBusquedas();
    test::alTerminar([] {
        session::LISEM::FijaSinOrden({});
        reports::LISTA::FijaBusqueda({});
        report::parametrosInforme() = report::ParametrosInforme{};
    });
    auto principal = std::make_unique<kovel::STMAIN>(QStringLiteral("00001"), QStringLiteral("ANA"));
    principal->Carga();
    principal->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(principal.get()));
    QStringList problemas;
    Anota(principal.get(), QStringLiteral("KOVEL-STMAIN"), problemas);
    bool vista = false;
    test::CuandoAparezca<QDialog>("climant", [&](QDialog *v) {
        Anota(v, QStringLiteral("KOVEL-climant"), problemas);
        vista = true;
        v->reject();
    });
    principal->Orden(QStringLiteral("A002"));
    EXPECT_TRUE(vista);
    principal->Orden(QStringLiteral("resu"));
    QWidget *dialogo = abierta(QStringLiteral("LISTA"));
    ASSERT_NE(dialogo, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialogo));
    Anota(dialogo, QStringLiteral("KOVEL-LISTA"), problemas);
    dialogo->close();
    EXPECT_TRUE(problemas.isEmpty()) << pantalla().toStdString() << "\n" << problemas.join(u'\n').toStdString();
    principal.reset();
    data::CIERRABASES();
}

// The main windows of the programs that start on their own or on the company
// TORVEX has open (the till's own screens are left to its tests).
TEST(VentanasEnPantalla, LasVentanasPrincipalesDeLosDemasProgramas)
{
    ui::PreparaPrograma();
    ui::DialogosGuion guion;
    ASSERT_TRUE(FijaEmpresaActiva(QStringLiteral("00001")));
    ASSERT_TRUE(QDir().mkpath(sesion().CarpetaEmpresa));
    sesion().EjercicioActivo = QStringLiteral("2026");
    sesion().UsuarioActivo = QStringLiteral("ANA");
    data::CreaBDEmpresas();
    data::AbreBDEmpresas();
    data::BaseEmpresas->Execute(QStringLiteral("INSERT INTO EMP (MENUMEMPRESA, MENOMBRE, empmondeda) VALUES (?, ?, ?)"),
                                {QStringLiteral("00001"), QStringLiteral("Ferretería Ruiz"), QStringLiteral("EUR")});
    data::CierraBDEmpresas();
    QStringList problemas;
    const std::pair<const char *, std::function<QWidget *()>> ventanas[] = {
        {"SULVANE-FMain", [] { return new sulvane::FMain; }},
        {"Update_Torvex_3-Update2000", [] { return new actualizacion::Update2000; }},
        {"LOFTERIN-LIVE1",
         [] {
             return new lofterin::LIVE1(
                 lofterin::ConfiguracionActualizacion::DeLaInstalacion(QStringLiteral("TORVEX")));
         }},
        {"TELDROVAN-TELDROVAN",
         [] {
             auto *w = new teldrovan::TELDROVAN;
             w->FijaEmpresa(QStringLiteral("00001"));
             return w;
         }},
        {"Rezize-RezizeMain",
         [] {
             rezize::AbreBasesDeDatos();
             auto *w = new rezize::RezizeMain;
             w->Carga();
             return w;
         }},
    };
    for (const auto &[n, crea] : ventanas) {
        SCOPED_TRACE(n);
        QWidget *v = crea();
        v->setAttribute(Qt::WA_DeleteOnClose);
        RevisaVentana(v, QString::fromLatin1(n), problemas);
    }
    // The layout editor shows maximised.
    auto *editor = new zunt::FImp;
    editor->setAttribute(Qt::WA_DeleteOnClose);
    editor->showMaximized();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(editor));
    Anota(editor, QStringLiteral("Zunt-FImp"), problemas);
    editor->close();
    EXPECT_TRUE(problemas.isEmpty()) << pantalla().toStdString() << "\n" << problemas.join(u'\n').toStdString();
    rezize::CierraBasesDeDatos();
    data::CIERRABASES();
}
