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
#include <QPushButton>
#include <QRadioButton>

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
