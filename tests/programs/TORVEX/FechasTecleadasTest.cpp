// The date boxes of TORVEX's windows take a date typed as the masked boxes
// of the other windows do: clicked into on the day, or reached by Tab or by
// Shift+Tab, with or without separators, then left with Tab. On the company
// TORVEX's creation path made, each window opened from TORVEX's catalogue.
#include "TorvexEnMarcha.h"

#include "platform/core/Reloj.h"
#include "pos/ofertas/AsisOfertas.h"
#include "support/BusquedaDePrueba.h"
#include "support/TecleoDeFecha.h"
#include "tools/asistentes/AsistenteAbonoRecibos.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <functional>

using namespace torvex;
namespace {

// What the user does in a window before its date box is in sight.
using Prepara = std::function<void(QWidget &)>;

// A new offer's first steps, to the one of its period by dates.
void periodoDeOferta(QWidget &w)
{
    auto &v = static_cast<pos::AsisOfertas &>(w);
    v.Option1[0]->click();
    v.cmdSiguiente->click();
    v.Text10->setText(QStringLiteral("Leche"));
    v.cmdSiguiente->click();
    v.Opcion1[0]->click();
    v.TextCantidad[0]->setText(QStringLiteral("2,5"));
    v.cmdSiguiente->click();
    v.Check1->click();
}

// The payment wizard's customer chosen in its lookup, on to its bank step.
void bancoDelAbono(QWidget &w)
{
    auto &v = static_cast<tools::AsistenteAbonoRecibos &>(w);
    v.cmdSiguiente()->click();
    test::enLaBusqueda([](session::LISEM &d) { test::eligeEnColumna(d, 0, QStringLiteral("0000000042")); });
    v.findChild<QPushButton *>(QStringLiteral("Command5"))->click();
    v.cmdSiguiente()->click();
    v.cmdSiguiente()->click();
}

// The date boxes, by their window in TORVEX's catalogue.
struct CajaDeFecha {
    const char *ventana, *caja;
    Prepara prepara;
};
const CajaDeFecha kCajas[] = {
    {"FAUTO", "DTPicker1", {}},
    {"FAUTO", "DTPicker2", {}},
    {"CICLOVEN", "inicic", {}},
    {"CICLOVEN", "fincic", {}},
    {"parahoy", "DTPicker1", {}},
    // As its menu's "Filtrar Recibos" shows the receipt filter.
    {"cartera", "DTPicker1", [](QWidget &w) { w.findChild<QWidget *>(QStringLiteral("SSPanel2"))->show(); }},
    {"cartera", "DTPicker4", [](QWidget &w) { w.findChild<QWidget *>(QStringLiteral("SSPanel2"))->show(); }},
    {"AsisOfertas", "Fecha1", periodoDeOferta},
    {"AsistenteAbonoRecibos", "dtfecha", bancoDelAbono},
};

// Each box's window opened from the catalogue, made ready and active, the
// steps run on the box, the window closed.
void enCadaCaja(test::TorvexEnMarcha &torvex, const std::function<void(QDateEdit &, const CajaDeFecha &)> &pasos)
{
    session::CatalogoVentanas &catalogo = session::CatalogoVentanas::instancia();
    for (const auto &c : kCajas) {
        SCOPED_TRACE(std::string(c.ventana) + " " + c.caja);
        ASSERT_TRUE(catalogo.MuestraNoModal(QString::fromLatin1(c.ventana), torvex.principal));
        QWidget *w = catalogo.Abierta(QString::fromLatin1(c.ventana));
        ASSERT_NE(w, nullptr);
        if (c.prepara)
            c.prepara(*w);
        QApplication::setActiveWindow(w->window());
        ASSERT_TRUE(test::EsperaActiva(w->window()));
        auto *caja = w->findChild<QDateEdit *>(QString::fromLatin1(c.caja));
        ASSERT_NE(caja, nullptr);
        ASSERT_TRUE(caja->isVisible() && caja->isEnabled());
        pasos(*caja, c);
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace

TEST(FechasTecleadas, CadaCajaDeFechaTomaLaFechaComoSeTeclea)
{
    FijaAhora(QDateTime(QDate(2026, 12, 19), QTime(10, 0)));
    test::TorvexEnMarcha torvex;
    enCadaCaja(torvex, [](QDateEdit &caja, const CajaDeFecha &c) {
        for (const test::TecleoDeFecha &t : test::TecleosDelQuinceDeMarzo) {
            caja.setDate(QDate(2026, 12, 19));
            test::TecleaFecha(&caja, t.llegada, QString::fromLatin1(t.tecleado));
            EXPECT_EQ(test::FechaDe(&caja), "15/03/2026") << test::NombreLlegada(t.llegada) << ", " << t.tecleado;
        }
        EXPECT_TRUE(caja.window()->grab().save(test::artifactDir()
                                               + QStringLiteral("/Fecha tecleada-%1-%2.png").arg(c.ventana, c.caja)));
    });
    EXPECT_TRUE(torvex.guion.Errores().isEmpty()) << torvex.guion.Mensajes().join(u'|').toStdString();
}

// A day, month or year that is none, typed into each box and left with Tab:
// the user is told what was typed, the box keeps the date it had and the
// focus; nothing is taken for another date.
TEST(FechasTecleadas, UnaFechaQueNoExisteSeRechazaEnCadaCaja)
{
    FijaAhora(QDateTime(QDate(2026, 12, 19), QTime(10, 0)));
    test::TorvexEnMarcha torvex;
    enCadaCaja(torvex, [&torvex](QDateEdit &caja, const CajaDeFecha &) {
        for (const char *tecleado : {"99/07/2026", "31/02/2026"}) {
            SCOPED_TRACE(tecleado);
            caja.setDate(QDate(2026, 12, 19));
            ASSERT_NO_FATAL_FAILURE(test::LlegaAFecha(&caja, test::LlegadaFecha::Clic));
            torvex.guion.Limpia();
            torvex.guion.Responde(ui::vbOK);
            QTest::keyClicks(&caja, QString::fromLatin1(tecleado));
            QTest::keyClick(&caja, Qt::Key_Tab);
            ASSERT_EQ(torvex.guion.Peticiones().size(), 1) << test::FechaDe(&caja);
            EXPECT_EQ(torvex.guion.Ultima().texto.toStdString(),
                      "«" + std::string(tecleado)
                          + "» no es una fecha: escriba el día, el mes y el año que existan, como 15/03/2026.");
            EXPECT_EQ(QApplication::focusWidget(), &caja);
            EXPECT_EQ(test::FechaDe(&caja), "19/12/2026");
        }
    });
    EXPECT_TRUE(torvex.guion.Errores().isEmpty()) << torvex.guion.Mensajes().join(u'|').toStdString();
}

namespace {

// A box or grid cell where a date is typed as text over its mask: where the
// window is (its menu key, or its name in the catalogue), the box or the
// grid by name, a grid's row and date column, and the record's code typed
// first into its box, as a card's tabs wait for one.
struct FechaEnTexto {
    const char *menu, *ventana, *control;
    int fila = -1, columna = -1; // -1: a line box
    bool vaciaVale = true;       // left empty, it passes
    const char *cajaCodigo = nullptr, *codigo = nullptr;
};
const FechaEnTexto kFechasEnTexto[] = {
    {"M4051", "IMFAC", "cMaskedEdit1", -1, -1, false},
    {"M5031", "IMFAC", "cMaskedEdit1", -1, -1, false},
    {"", "Clientes", "MaskEdBox3", -1, -1, true, "Text49", "42"},
    {"", "Clientes", "MaskEdBox5", -1, -1, true, "Text49", "42"},
    {"", "Proveedores", "MaskEdBox4", -1, -1, true, "Text49", "70"},
    {"", "Proveedores", "MaskEdBox6", -1, -1, true, "Text49", "70"},
    {"", "MANTART", "CFECHAALTA", -1, -1, true, "ICCODIGO", "TORNILLO"},
    {"", "Divisas", "MaskEdBox1", -1, -1, true, "Text1", "USD"},
    {"", "Clientes", "vsFlexGrid3", 1, 2, true, "Text49", "42"},
    {"", "Proveedores", "vsFlexGrid1", 1, 4, true, "Text49", "70"},
};

// Every tab that holds the control shown, as the user clicks them.
void muestraPestanas(QWidget *control)
{
    for (QWidget *w = control; w && w->parentWidget(); w = w->parentWidget())
        if (auto *pestanas = qobject_cast<QTabWidget *>(w->parentWidget()->parentWidget());
            pestanas && pestanas->indexOf(w) >= 0)
            pestanas->setCurrentWidget(w);
}

// Each control's window opened as the user opens it, active, the control in
// sight and clicked into (a grid on its cell), the steps run, the window closed.
void enCadaFechaEnTexto(test::TorvexEnMarcha &torvex,
                        const std::function<void(QWidget &, const FechaEnTexto &)> &pasos)
{
    session::CatalogoVentanas &catalogo = session::CatalogoVentanas::instancia();
    for (const auto &c : kFechasEnTexto) {
        SCOPED_TRACE(std::string(c.ventana) + " " + c.control);
        if (*c.menu)
            ASSERT_NO_FATAL_FAILURE(torvex.menu(c.menu));
        else
            ASSERT_TRUE(catalogo.MuestraNoModal(QString::fromLatin1(c.ventana), torvex.principal));
        QWidget *w = catalogo.Abierta(QString::fromLatin1(c.ventana));
        ASSERT_NE(w, nullptr);
        QApplication::setActiveWindow(w->window());
        ASSERT_TRUE(test::EsperaActiva(w->window()));
        if (c.cajaCodigo) {
            auto *codigo = w->findChild<QLineEdit *>(QString::fromLatin1(c.cajaCodigo));
            ASSERT_NE(codigo, nullptr);
            codigo->setFocus(Qt::MouseFocusReason);
            QTest::keyClicks(codigo, QString::fromLatin1(c.codigo));
            QTest::keyClick(codigo, Qt::Key_Tab);
            QCoreApplication::processEvents();
        }
        auto *control = w->findChild<QWidget *>(QString::fromLatin1(c.control));
        ASSERT_NE(control, nullptr);
        muestraPestanas(control);
        ASSERT_TRUE(control->isVisible()) << control->parentWidget()->objectName().toStdString();
        ASSERT_TRUE(control->isEnabled());
        if (auto *grid = qobject_cast<ui::FlexGrid *>(control)) {
            grid->setFocus(Qt::MouseFocusReason);
            grid->Select(c.fila, c.columna);
            grid->scrollTo(grid->model()->index(c.fila, c.columna));
        } else {
            QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(3, control->height() / 2));
            QTest::keyClick(control, Qt::Key_Home);
        }
        pasos(*control, c);
        if (auto *d = qobject_cast<documents::IMFAC *>(w))
            d->Doc().Modificado = false;
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// What the control holds: a line box's text, or the text its cell's editor
// shows while open, else the cell's.
// Keys typed one by one where the focus is: a grid's first one opens its editor.
void teclea(const QString &texto)
{
    for (const QChar ch : texto)
        QTest::keyClicks(QApplication::focusWidget(), QString(ch));
}

// Left with that key, as the window's event loop goes on after it.
void sale(Qt::Key tecla)
{
    QTest::keyClick(QApplication::focusWidget(), tecla);
    QCoreApplication::processEvents();
}

QString textoDe(QWidget &control, const FechaEnTexto &c)
{
    if (auto *grid = qobject_cast<ui::FlexGrid *>(&control))
        return grid->isEditing() ? grid->EditText() : grid->TextMatrix(c.fila, c.columna);
    return static_cast<QLineEdit &>(control).text();
}

} // namespace

// Typed over the mask of a window's date box or a grid's date cell, and left
// with Tab or Enter: a day, month or year that is none is refused naming it,
// the typing and the focus stay; a date typed short is
// written whole; emptied where empty is allowed, the box lets the focus go.
TEST(FechasTecleadas, UnaFechaQueNoExisteSeRechazaEnCadaCajaConMascara)
{
    FijaAhora(QDateTime(QDate(2026, 12, 19), QTime(10, 0)));
    test::TorvexEnMarcha torvex;
    enCadaFechaEnTexto(torvex, [&torvex](QWidget &control, const FechaEnTexto &c) {
        const auto dentro = [&] {
            auto *grid = qobject_cast<ui::FlexGrid *>(&control);
            QWidget *f = QApplication::focusWidget();
            return grid ? grid->isEditing() && f && grid->isAncestorOf(f) : f == &control;
        };
        for (const auto &[tecleado, salida] :
             {std::pair{"99/07/2026", Qt::Key_Tab}, {"31/02/2027", Qt::Key_Return}, {"00/13/2026", Qt::Key_Tab},
              {"29/02/2027", Qt::Key_Return}}) {
            SCOPED_TRACE(tecleado);
            torvex.guion.Limpia();
            torvex.guion.Responde(ui::vbOK);
            teclea(QString::fromLatin1(tecleado));
            sale(salida);
            ASSERT_EQ(torvex.guion.Peticiones().size(), 1) << textoDe(control, c).toStdString();
            EXPECT_EQ(torvex.guion.Ultima().texto.toStdString(),
                      "«" + std::string(tecleado)
                          + "» no es una fecha: escriba el día, el mes y el año que existan, como 15/03/2026.");
            EXPECT_TRUE(dentro());
            EXPECT_EQ(textoDe(control, c), tecleado) << "the typing stays, to be mended";
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
        }
        torvex.guion.Limpia();
        teclea(QStringLiteral("15/03/2026"));
        sale(Qt::Key_Tab);
        EXPECT_TRUE(torvex.guion.Peticiones().isEmpty()) << torvex.guion.Mensajes().join(u'|').toStdString();
        EXPECT_FALSE(dentro());
        EXPECT_EQ(textoDe(control, c), "15/03/2026");
        // Emptied where it may be, then a day and month typed short over the
        // blanks: a grid's editor opens on them.
        auto *grid = qobject_cast<ui::FlexGrid *>(&control);
        if (grid) {
            grid->setFocus(Qt::MouseFocusReason);
            grid->Select(c.fila, c.columna);
        } else if (c.vaciaVale) {
            control.setFocus(Qt::MouseFocusReason);
            QTest::keyClick(&control, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(&control, Qt::Key_Delete);
            sale(Qt::Key_Tab);
            EXPECT_TRUE(torvex.guion.Peticiones().isEmpty()) << torvex.guion.Mensajes().join(u'|').toStdString();
            EXPECT_NE(QApplication::focusWidget(), &control);
            EXPECT_EQ(static_cast<QLineEdit &>(control).displayText(), "__/__/____");
            control.setFocus(Qt::MouseFocusReason);
            QTest::keyClick(&control, Qt::Key_Home);
        } else {
            return;
        }
        teclea(QStringLiteral("1/3/2026"));
        sale(Qt::Key_Tab);
        EXPECT_TRUE(torvex.guion.Peticiones().isEmpty()) << torvex.guion.Mensajes().join(u'|').toStdString();
        EXPECT_EQ(textoDe(control, c), "01/03/2026");
    });
    EXPECT_TRUE(torvex.guion.Errores().isEmpty()) << torvex.guion.Mensajes().join(u'|').toStdString();
}
