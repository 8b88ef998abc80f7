// What the user types in Produccion is kept: an order typed without Nuevo
// is stored by Grabar under a number it draws, Nuevo asks before it drops
// typed work, the state list sets the state clicked, and a bill typed and
// not saved explodes as typed. On a company TORVEX made and holds open,
// Produccion started from TORVEX's menu with its ticket.
#include "data/produccion/OrdenesProduccion.h"
#include "platform/core/Reloj.h"
#include "platform/ui/DialogosGuion.h"
#include "programs/Produccion/IMFACProduccion.h"
#include "platform/ui/SideBar.h"
#include "platform/ui/grid/FlexGrid.h"
#include "programs/Produccion/Escandallo.h"
#include "programs/Produccion/FOrdenes.h"
#include "programs/Produccion/ProdMain.h"
#include "support/Espera.h"
#include "support/InstalacionDePrueba.h"
#include "support/TecleoEnRejilla.h"
#include "support/TestEnv.h"
#include "ProduccionEnInstalacion.h"
#include "ProgramaProduccion.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

using namespace torvex;

namespace {

// Produccion as the end-to-end tests start it (EnProduccion), on a day of
// the company's year.
void EnProduccion(const std::function<void(produccion::ProdMain &, ui::DialogosGuion &)> &trabajo)
{
    FijaAhora(QDateTime(QDate(2026, 11, 16), QTime(9, 0)));
    test::EnProduccion(trabajo);
}

void comando(produccion::FOrdenes &w, const char *clave)
{
    w.SSListBar1()->ClickItem(w.SSListBar1()->FindItem(QString::fromLatin1(clave)));
}

// The order window from the menu, active, as it opens: no number yet.
produccion::FOrdenes *ordenes(produccion::ProdMain &principal)
{
    principal.Ejecuta(QStringLiteral("m04002"));
    QCoreApplication::processEvents();
    auto *w = principal.findChild<produccion::FOrdenes *>();
    if (!w)
        return nullptr;
    QApplication::setActiveWindow(w->window());
    EXPECT_TRUE(test::EsperaActiva(w->window()));
    return w;
}

// A box typed into and left with Enter.
void teclea(QLineEdit *caja, const QString &texto)
{
    caja->setFocus();
    caja->selectAll();
    QTest::keyClicks(caja, texto);
    QTest::keyClick(caja, Qt::Key_Return);
}

// An order of `unidades` of the board typed: its article and its units.
void tecleaOrden(produccion::FOrdenes &w, const char *unidades)
{
    teclea(w.CODART(), QStringLiteral("1"));
    ASSERT_EQ(w.CODART()->text(), "0000000001");
    teclea(w.Cantidad(), QString::fromLatin1(unidades));
}

QString avisoDe(produccion::FOrdenes &w)
{
    auto *m = qobject_cast<QMainWindow *>(w.window());
    return m ? m->statusBar()->currentMessage() : QString();
}

} // namespace

// Grabar on an order typed without Nuevo stores it under the next number
// of the year and says so; with nothing typed it says what to do.
TEST(OrdenTecleada, GrabarSinNuevoLaGuardaConElSiguienteNumero)
{
    EnProduccion([](produccion::ProdMain &principal, ui::DialogosGuion &guion) {
        produccion::FOrdenes *w = ordenes(principal);
        ASSERT_TRUE(w);
        // Nothing typed: nothing to store, and the window says what to do.
        guion.Responde(ui::vbOK);
        comando(*w, "GRABAR");
        EXPECT_EQ(guion.Mensajes(),
                  QStringList{"No hay ninguna orden que grabar: escriba su número, o pulse Nuevo para tomar el "
                              "siguiente, y después el artículo que fabrica."});
        EXPECT_FALSE(data::LeeOrden(QStringLiteral("2600000001")).has_value());

        guion.Limpia();
        ASSERT_TRUE(w->Orden()->text().isEmpty()) << "Nuevo never pressed";
        tecleaOrden(*w, "8");
        comando(*w, "GRABAR");
        EXPECT_TRUE(guion.Mensajes().isEmpty()) << guion.Mensajes().join('\n').toStdString();
        const auto orden = data::LeeOrden(QStringLiteral("2600000001"));
        ASSERT_TRUE(orden.has_value()) << "the order typed is stored";
        EXPECT_EQ(orden->codart, "0000000001");
        EXPECT_EQ(orden->unidades, 8);
        EXPECT_EQ(avisoDe(*w), "Orden de producción 2600000001 grabada.");
        EXPECT_TRUE(w->Orden()->text().isEmpty());
        EXPECT_TRUE(w->Orden()->hasFocus());
        // The next one typed the same way takes the number after it.
        ASSERT_TRUE(w->Orden()->text().isEmpty());
        tecleaOrden(*w, "3");
        comando(*w, "GRABAR");
        const auto siguiente = data::LeeOrden(QStringLiteral("2600000002"));
        ASSERT_TRUE(siguiente.has_value());
        EXPECT_EQ(siguiente->unidades, 3);
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join('\n').toStdString();
    });
}

// Nuevo on typed work asks Grabar / No grabar / Cancelar: Cancelar keeps
// it on screen, No grabar lets it go for a new number, Grabar stores it
// first; with nothing typed Nuevo asks nothing.
TEST(OrdenTecleada, NuevoPreguntaAntesDeDejarLoTecleado)
{
    EnProduccion([](produccion::ProdMain &principal, ui::DialogosGuion &guion) {
        const QString pregunta =
            QStringLiteral("La orden tiene cambios que no se han grabado. ¿Desea grabarla antes de empezar una nueva?");
        const struct {
            const char *que;
            bool sinNuevo; // typed before any Nuevo
            int respuesta; // 0: nothing typed, no question
            const char *cantidadDespues;
            bool guardada;
        } casos[] = {
            {"nothing typed", true, 0, "1", false},
            {"Cancelar", true, ui::vbCancel, "8", false},
            {"No grabar", true, ui::vbNo, "1", false},
            {"Grabar, typed without Nuevo", true, ui::vbYes, "1", true},
            {"Grabar, typed after Nuevo", false, ui::vbYes, "1", true},
        };
        int guardadas = 0;
        for (const auto &c : casos) {
            SCOPED_TRACE(c.que);
            produccion::FOrdenes *w = ordenes(principal);
            ASSERT_TRUE(w);
            if (!c.sinNuevo)
                comando(*w, "NUEVO");
            const QString mostrada = w->Orden()->text().isEmpty() ? QString() : w->CodOrden()->text() + w->Orden()->text();
            if (c.respuesta)
                tecleaOrden(*w, "8");
            guion.Limpia();
            if (c.respuesta)
                guion.Responde(c.respuesta);
            comando(*w, "NUEVO");
            EXPECT_EQ(guion.Mensajes(), c.respuesta ? QStringList{pregunta} : QStringList{});
            if (c.respuesta) {
                ASSERT_FALSE(guion.Peticiones().isEmpty());
                EXPECT_EQ(guion.Peticiones().front().rotulos, (QStringList{"Grabar", "No grabar", "Cancelar"}));
            }
            EXPECT_EQ(w->Cantidad()->text(), QString::fromLatin1(c.cantidadDespues));
            if (c.respuesta == ui::vbCancel) {
                EXPECT_EQ(w->CODART()->text(), "0000000001") << "what was typed stays";
            }
            // What was stored is told in the status bar, under the number
            // Nuevo showed or, typed without one, the next one drawn.
            const QString aviso = avisoDe(*w);
            EXPECT_EQ(aviso.startsWith(QStringLiteral("Orden de producción ")), c.guardada) << aviso.toStdString();
            if (c.guardada) {
                const QString numero = aviso.section(u' ', 3, 3);
                if (!mostrada.isEmpty()) {
                    EXPECT_EQ(numero, mostrada);
                }
                const auto orden = data::LeeOrden(numero);
                ASSERT_TRUE(orden.has_value()) << aviso.toStdString();
                EXPECT_EQ(orden->unidades, 8);
                EXPECT_EQ(orden->codart, "0000000001");
                ++guardadas;
                if (auto *m = qobject_cast<QMainWindow *>(w->window()))
                    m->statusBar()->clearMessage();
            }
            // Left without a word.
            guion.Limpia();
            guion.Responde(ui::vbNo);
            w->close();
            QCoreApplication::processEvents();
        }
        EXPECT_EQ(guardadas, 2);
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join('\n').toStdString();
    });
}

// The state list worked with the mouse: a click opens it, a click on a
// state sets that state, whichever was shown.
TEST(OrdenTecleada, LaListaDeEstadosTomaElEstadoPulsado)
{
    EnProduccion([](produccion::ProdMain &principal, ui::DialogosGuion &guion) {
        produccion::FOrdenes *w = ordenes(principal);
        ASSERT_TRUE(w);
        comando(*w, "NUEVO");
        QComboBox *estado = w->ESTADO();
        const auto elige = [&](int posicion) {
            QTest::mouseClick(estado, Qt::LeftButton, {}, estado->rect().center());
            QAbstractItemView *lista = estado->view();
            ASSERT_TRUE(QTest::qWaitFor([lista] { return lista->isVisible(); }, test::kEsperaMaxima));
            const QRect fila = lista->visualRect(estado->model()->index(posicion, 0));
            QTest::mouseMove(lista->viewport(), fila.center());
            QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, fila.center());
            ASSERT_TRUE(QTest::qWaitFor([lista] { return !lista->isVisible(); }, test::kEsperaMaxima));
        };
        for (int posicion : {2, 1, 0, 2}) {
            SCOPED_TRACE(posicion);
            elige(posicion);
            EXPECT_EQ(estado->currentIndex(), posicion);
        }
        // A slow click on the list, with the window high on the screen (the
        // list has no room above the state shown): its release sets nothing.
        QWidget *ventana = w->window();
        const QPoint origen = ventana->pos();
        ventana->move(origen.x(), origen.y() - estado->mapTo(ventana, QPoint(0, 0)).y() -
                                      (ventana->frameGeometry().height() - ventana->height()));
        QCoreApplication::processEvents();
        for (const int espera : {50, QApplication::doubleClickInterval() + 100}) {
            SCOPED_TRACE(espera);
            QTest::mousePress(estado, Qt::LeftButton, {}, estado->rect().center());
            QTest::qWait(espera);
            QWidget *lista = QApplication::activePopupWidget();
            const QPoint donde = estado->mapToGlobal(estado->rect().center());
            if (lista)
                QTest::mouseRelease(lista, Qt::LeftButton, {}, lista->mapFromGlobal(donde));
            else
                QTest::mouseRelease(estado, Qt::LeftButton, {}, estado->rect().center());
            QCoreApplication::processEvents();
            EXPECT_EQ(estado->currentText(), "Finalizado");
            if (estado->view()->isVisible())
                estado->hidePopup();
        }
        ventana->move(origen);
        EXPECT_TRUE(guion.Mensajes().isEmpty()) << guion.Mensajes().join('\n').toStdString();
        EXPECT_TRUE(w->grab().save(test::artifactDir() + "/FOrdenes-estado.png"));
        guion.Responde(ui::vbNo);
        w->close();
    });
}

// The Explosión of a bill typed and not saved is the tree as typed: the
// bill, its lines, and under a line whose article some stored bill makes,
// that bill's lines.
TEST(OrdenTecleada, LaExplosionDeUnEscandalloSinGrabarEsLaTecleada)
{
    EnProduccion([](produccion::ProdMain &principal, ui::DialogosGuion &guion) {
        QTimer::singleShot(0, qApp, [&] {
            auto *w = test::VentanaVisible<produccion::Escandallo>("Escandallo");
            ASSERT_TRUE(w);
            QApplication::setActiveWindow(w->window());
            ASSERT_TRUE(test::EsperaActiva(w->window()));
            const auto tecleaEscandallo = [w](const char *descripcion,
                                              std::initializer_list<std::pair<const char *, const char *>> lineas) {
                w->SSListBar1()->ClickItem(w->SSListBar1()->FindItem(QStringLiteral("NUEVA")));
                QTest::keyClicks(w->Text1(), QString::fromUtf8(descripcion));
                QTest::keyClick(w->Text1(), Qt::Key_Return);
                int fila = 1;
                for (const auto &[articulo, unidades] : lineas) {
                    test::TecleaEnRejilla(*w->vsFlexGrid1(), fila, 0, QString::fromLatin1(articulo));
                    test::TecleaEnRejilla(*w->vsFlexGrid1(), fila, 3, QString::fromLatin1(unidades));
                    ++fila;
                }
            };
            const auto explosion = [w] {
                w->SSListBar1()->ClickItem(w->SSListBar1()->FindItem(QStringLiteral("EXPLOSION")));
                EXPECT_EQ(w->SSTab1()->currentIndex(), 1);
                w->TreeView1()->expandAll();
                const QStringList arbol = test::ArbolEnTexto(*w->TreeView1());
                w->SSTab1()->setCurrentIndex(0);
                return arbol;
            };
            // A table typed: its tree before it is saved.
            tecleaEscandallo("Mesa", {{"1", "0,125"}, {"2", "4"}});
            const QStringList mesa{"X0000000001 Mesa", "  X0000000001X0000000001 Tablero",
                                   "  X0000000002X0000000001 Patas"};
            EXPECT_EQ(explosion(), mesa);
            w->SSListBar1()->ClickItem(w->SSListBar1()->FindItem(QStringLiteral("GRABAR")));
            // A dining table of that table and half a board, typed and not
            // saved: the table shows its stored parts.
            tecleaEscandallo("Mesa de comedor", {{"3", "1"}, {"1", "0,5"}});
            EXPECT_EQ(explosion(),
                      (QStringList{"X0000000002 Mesa de comedor", "  X0000000003X0000000002 Mesa",
                                   "    X0000000001X0000000003X0000000002 Tablero",
                                   "    X0000000002X0000000003X0000000002 Patas",
                                   "  X0000000001X0000000002 Tablero"}));
            w->SSTab1()->setCurrentIndex(1);
            w->TreeView1()->expandAll();
            EXPECT_TRUE(w->grab().save(test::artifactDir() + "/Escandallo-explosion.png"));
            w->SSTab1()->setCurrentIndex(0);
            // A line taken off the typed bill goes from the tree at once.
            w->vsFlexGrid1()->RemoveItem(1);
            EXPECT_EQ(explosion(), (QStringList{"X0000000002 Mesa de comedor", "  X0000000001X0000000002 Tablero"}));
            guion.Responde(ui::vbNo);
            w->close();
        });
        principal.Ejecuta(QStringLiteral("M04001"));
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join('\n').toStdString();
    });
}
