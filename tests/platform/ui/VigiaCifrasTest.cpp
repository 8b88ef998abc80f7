// A line box where a date is typed over its mask, or as free text, judges
// it as it is left, by Tab, Shift+Tab or a click in another box: a day that
// is none is refused naming it, the box keeps the typing and the focus, and
// is refused again if left as it is; a date typed short is written whole; an
// empty box passes.
#include "platform/core/Sesion.h"
#include "platform/ui/DialogosGuion.h"
#include "support/TecleoDeCifras.h"
#include "platform/ui/VigiaCifras.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace torvex;

namespace {

enum class Salida { Tab, ShiftTab, Clic, Boton, Atajo };

// The watched box between two others in a window of its own, and a button
// "Grabar" that counts its clicks, shown, active, the box holding `tenia` and
// the focus in the box before it.
struct VentanaDeFecha {
    QWidget ventana;
    QLineEdit *antes = new QLineEdit(&ventana);
    QLineEdit *caja = new QLineEdit(&ventana);
    QLineEdit *despues = new QLineEdit(&ventana);
    QPushButton *grabar = new QPushButton(QStringLiteral("&Grabar"), &ventana);
    int grabados = 0;
    bool activa = false;

    VentanaDeFecha(const char *mascara, const char *tenia)
    {
        auto *l = new QVBoxLayout(&ventana);
        for (QWidget *w : std::initializer_list<QWidget *>{antes, caja, despues, grabar})
            l->addWidget(w);
        QObject::connect(grabar, &QPushButton::clicked, [this] { ++grabados; });
        if (*mascara)
            caja->setInputMask(QString::fromLatin1(mascara));
        caja->setText(QString::fromLatin1(tenia));
        ui::LeeComo(caja, ui::Fecha());
        ventana.show();
        QApplication::setActiveWindow(&ventana);
        activa = QTest::qWaitForWindowActive(&ventana);
        antes->setFocus();
    }

    // Leaves the box as the user does.
    void sal(Salida salida)
    {
        switch (salida) {
        case Salida::Tab:
            QTest::keyClick(caja, Qt::Key_Tab);
            break;
        case Salida::ShiftTab:
            QTest::keyClick(caja, Qt::Key_Backtab, Qt::ShiftModifier);
            break;
        case Salida::Clic:
            QTest::mouseClick(despues, Qt::LeftButton);
            break;
        case Salida::Boton:
            QTest::mouseClick(grabar, Qt::LeftButton);
            break;
        case Salida::Atajo:
            QTest::keyClick(ventana.windowHandle(), Qt::Key_G, Qt::AltModifier);
            // The button shows pressed for a moment before it clicks.
            QTest::qWaitFor([this] { return !grabar->isDown(); });
            break;
        }
    }
};

} // namespace

TEST(VigiaCifras, UnaFechaQueNoExisteSeRechazaAlSalirYLaCajaConservaLoTecleado)
{
    const char *const Mascara = "99/99/9999;_";
    const struct {
        const char *mascara, *tenia, *tecleado;
        Salida salida;
        const char *rechazo; // what the message names; nullptr: taken
        const char *queda;   // what the box shows after it is left
    } casos[] = {
        {Mascara, "15/06/2026", "99072026", Salida::Tab, "99/07/2026", "99/07/2026"},
        {Mascara, "15/06/2026", "31/02/2026", Salida::ShiftTab, "31/02/2026", "31/02/2026"},
        {Mascara, "15/06/2026", "29022027", Salida::Clic, "29/02/2027", "29/02/2027"},
        {Mascara, "15/06/2026", "15132026", Salida::Tab, "15/13/2026", "15/13/2026"},
        {Mascara, "", "1/", Salida::Tab, "1_/__/____", "1_/__/____"},
        {Mascara, "15/06/2026", "29022028", Salida::Tab, nullptr, "29/02/2028"},
        {Mascara, "", "1/3/2026", Salida::Clic, nullptr, "01/03/2026"},
        {Mascara, "", "15/03/26", Salida::Tab, nullptr, "15/03/2026"},
        {Mascara, "15/06/2026", "00/13/2026", Salida::Tab, "00/13/2026", "00/13/2026"},
        {"", "", "31/4/2026", Salida::Tab, "31/4/2026", "31/4/2026"},
        {"", "", "15/3/26", Salida::Tab, nullptr, "15/03/2026"},
        {"", "01/01/2026", "  ", Salida::Tab, nullptr, "  "},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.mascara) + " " + c.tecleado);
        ui::DialogosGuion guion;
        VentanaDeFecha v(c.mascara, c.tenia);
        ASSERT_TRUE(v.activa);
        QTest::keyClick(v.antes, Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), v.caja);
        QTest::keyClick(v.caja, Qt::Key_Home);
        if (!*c.mascara)
            v.caja->clear();
        guion.Responde(ui::vbOK);
        QTest::keyClicks(v.caja, QString::fromLatin1(c.tecleado));
        v.sal(c.salida);
        EXPECT_EQ(v.caja->displayText(), c.queda);
        if (c.rechazo) {
            const std::string aviso =
                "«" + std::string(c.rechazo)
                + "» no es una fecha: escriba el día, el mes y el año que existan, como 15/03/2026.";
            ASSERT_EQ(guion.Peticiones().size(), 1);
            EXPECT_EQ(guion.Ultima().texto.toStdString(), aviso);
            EXPECT_EQ(guion.Ultima().icono, ui::vbExclamation);
            EXPECT_EQ(QApplication::focusWidget(), v.caja) << "the focus stays";
            // Left again untouched, it is refused again: nothing was mended.
            guion.Responde(ui::vbOK);
            QTest::keyClick(v.caja, Qt::Key_Tab);
            ASSERT_EQ(guion.Peticiones().size(), 2);
            EXPECT_EQ(guion.Ultima().texto.toStdString(), aviso);
            EXPECT_EQ(QApplication::focusWidget(), v.caja);
        } else {
            EXPECT_TRUE(guion.Peticiones().isEmpty()) << guion.Mensajes().join(u'|').toStdString();
            EXPECT_NE(QApplication::focusWidget(), v.caja);
        }
    }
}

namespace {

// Notes the box's leaving as a window's own filter hears it: installed
// before the watch, as windows install theirs when they are built.
class OidoDeVentana : public QObject
{
public:
    int salidas = 0;

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::FocusOut)
            ++salidas;
        return false;
    }
};

} // namespace

// A box that takes a percentage: what is no percentage of two decimals is
// refused as the box is left by Tab, Enter or a click, or a button's shortcut
// clicks it from the box, naming it once; the box keeps the typing and the
// focus, the window never hears it was left and the button does not act. A percentage is taken; a
// text the window put there is not judged.
TEST(VigiaCifras, UnaCifraQueNoEsDeSuClaseSeRechazaAlSalirYLaVentanaNoSeEntera)
{
    sesion().DecimalDelSistema = QStringLiteral(",");
    sesion().MilesDelSistema = QStringLiteral(".");
    const struct {
        const char *tecleado;
        Salida salida;
        bool rechazo;
    } casos[] = {
        {"150", Salida::Tab, true},     {"-5", Salida::Tab, true},      {"\u22125", Salida::Clic, true},
        {"1e5", Salida::ShiftTab, true}, {"0x10", Salida::Tab, true},   {"abc", Salida::Clic, true},
        {"21,123456789", Salida::Tab, true}, {"12,5", Salida::Tab, false}, {"100", Salida::Clic, false},
        {"", Salida::Tab, false},       {"150", Salida::Boton, true},   {"-5", Salida::Atajo, true},
        {"12,5", Salida::Boton, false}, {"100", Salida::Atajo, false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tecleado);
        ui::DialogosGuion guion;
        VentanaDeFecha v("", "0,00");
        ui::LeeComo(v.caja, ui::Porcentaje(2));
        OidoDeVentana oido;
        v.caja->installEventFilter(&oido);
        ASSERT_TRUE(v.activa);
        QTest::keyClick(v.antes, Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), v.caja);
        v.caja->selectAll();
        guion.Responde(ui::vbOK);
        QTest::keyClick(v.caja, Qt::Key_Delete);
        test::TecleaTexto(v.caja, QString::fromUtf8(c.tecleado));
        v.sal(c.salida);
        EXPECT_EQ(v.caja->text().toStdString(), c.tecleado);
        if (c.rechazo) {
            ASSERT_EQ(guion.Peticiones().size(), 1);
            EXPECT_EQ(guion.Ultima().texto.toStdString(),
                      "«" + std::string(c.tecleado)
                          + "» no es un porcentaje: escriba una cifra de 0 a 100, con 2 decimales como mucho.");
            EXPECT_EQ(QApplication::focusWidget(), v.caja) << "the focus stays";
            EXPECT_EQ(oido.salidas, 0) << "the window does not hear it";
            EXPECT_EQ(v.grabados, 0) << "nor does the button act";
            guion.Responde(ui::vbOK);
            EXPECT_FALSE(ui::CajasAdmitidas(&v.ventana)) << "nor can a command take it";
            EXPECT_EQ(guion.Peticiones().size(), 2);
            // Put right, it is taken.
            v.caja->selectAll();
            QTest::keyClicks(v.caja, QStringLiteral("15"));
            QTest::keyClick(v.caja, Qt::Key_Tab);
            EXPECT_EQ(guion.Peticiones().size(), 2);
            EXPECT_NE(QApplication::focusWidget(), v.caja);
        } else {
            EXPECT_TRUE(guion.Peticiones().isEmpty()) << guion.Mensajes().join(u'|').toStdString();
            // A shortcut clicks its button and leaves the focus where it was.
            const bool atajo = c.salida == Salida::Atajo;
            EXPECT_EQ(QApplication::focusWidget() == v.caja, atajo);
            EXPECT_EQ(oido.salidas, atajo ? 0 : 1);
            EXPECT_EQ(v.grabados, c.salida == Salida::Boton || atajo ? 1 : 0);
        }
        EXPECT_EQ(ui::TipoDeCaja(v.caja), ui::Porcentaje(2));
        // What the window writes is its own.
        v.caja->setText(QStringLiteral("150"));
        EXPECT_TRUE(ui::CajasAdmitidas(&v.ventana));
    }
}

// Keys the box lets fall (past its length, or that its mask takes not) are
// part of what was typed: the figure it holds without them is refused,
// naming what was typed, even where that is a figure of its kind.
TEST(VigiaCifras, LoQueLaCajaDejaCaerSeRechazaNombrandoLoTecleado)
{
    sesion().DecimalDelSistema = QStringLiteral(",");
    sesion().MilesDelSistema = QStringLiteral(".");
    const struct {
        const char *mascara;
        int largo;
        ui::TipoCifra tipo;
        const char *tecleado, *queda, *mensaje;
    } casos[] = {
        {"", 5, ui::Porcentaje(2), "100000000000000000000", "10000",
         "«100000000000000000000» no es un porcentaje: escriba una cifra de 0 a 100, con 2 decimales como mucho."},
        {"", 4, ui::Importe(2), "12345", "1234",
         "«12345» no cabe en la casilla: escriba una cifra sin signo de menos de 1.000.000.000.000, con 2 decimales "
         "como mucho, de 4 caracteres como mucho."},
        {"99/99/9999;_", 0, ui::Fecha(), "-1/06/2026", "1_/06/2026",
         "«-1/06/2026» no es una fecha: escriba el día, el mes y el año que existan, como 15/03/2026."},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tecleado);
        ui::DialogosGuion guion;
        VentanaDeFecha v(c.mascara, "");
        if (c.largo)
            v.caja->setMaxLength(c.largo);
        ui::LeeComo(v.caja, c.tipo);
        ASSERT_TRUE(v.activa);
        QTest::keyClick(v.antes, Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), v.caja);
        QTest::keyClick(v.caja, Qt::Key_Home);
        guion.Responde(ui::vbOK);
        QTest::keyClicks(v.caja, QString::fromLatin1(c.tecleado));
        QTest::keyClick(v.caja, Qt::Key_Tab);
        EXPECT_EQ(v.caja->displayText().toStdString(), c.queda);
        ASSERT_EQ(guion.Peticiones().size(), 1);
        EXPECT_EQ(guion.Ultima().texto.toStdString(), c.mensaje);
        EXPECT_EQ(QApplication::focusWidget(), v.caja) << "the focus stays";
        // Put right by hand, what it holds is judged.
        QTest::keyClick(v.caja, Qt::Key_End);
        QTest::keyClick(v.caja, Qt::Key_Backspace);
        guion.Responde(ui::vbOK);
        if (c.tipo == ui::Fecha()) {
            v.caja->selectAll();
            QTest::keyClicks(v.caja, QStringLiteral("01062026"));
        }
        QTest::keyClick(v.caja, Qt::Key_Tab);
        EXPECT_EQ(guion.Peticiones().size(), c.tipo == ui::Porcentaje(2) ? 2 : 1)
            << guion.Mensajes().join(u'|').toStdString();
    }
}

// What is pasted into a box is judged whole, as it came: a tab or a control
// character inside it makes it no figure, whatever the box kept of it, and
// so does a minus behind the digits.
TEST(VigiaCifras, LoPegadoSeJuzgaComoLlegoConLoQueLaCajaNoGuarda)
{
    sesion().DecimalDelSistema = QStringLiteral(",");
    sesion().MilesDelSistema = QStringLiteral(".");
    const struct {
        const char *mascara;
        QString pegado;
    } casos[] = {{"", QStringLiteral("1\t2")},
                 {"", QStringLiteral("1\u00012")},
                 {"", QStringLiteral("5-")},
                 {"999999;_", QStringLiteral("1\t2")},
                 {"999999;_", QStringLiteral("1\u00012")}};
    for (const auto &[mascara, pegado] : casos) {
        SCOPED_TRACE(pegado.toStdString() + " " + mascara);
        ui::DialogosGuion guion;
        VentanaDeFecha v(mascara, "");
        ui::LeeComo(v.caja, ui::Importe(2, true));
        ASSERT_TRUE(v.activa);
        QTest::keyClick(v.antes, Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), v.caja);
        QApplication::clipboard()->setText(pegado);
        QTest::keyClick(v.caja, Qt::Key_V, Qt::ControlModifier);
        guion.Responde(ui::vbOK);
        QTest::keyClick(v.caja, Qt::Key_Tab);
        ASSERT_EQ(guion.Peticiones().size(), 1) << v.caja->text().toStdString();
        EXPECT_TRUE(guion.Ultima().texto.startsWith(QStringLiteral("«%1» no ").arg(pegado)))
            << guion.Ultima().texto.toStdString();
        EXPECT_EQ(QApplication::focusWidget(), v.caja) << "the focus stays";
    }
}

// A date refused as the box is left, typed again over it: what the box then
// shows is what is judged, never the first typing joined to the second.
TEST(VigiaCifras, LaFechaTecleadaSobreUnaRechazadaSeJuzgaComoSeVe)
{
    const struct {
        const char *segunda;
        const char *queda;
        const char *mensaje; // empty: taken
    } casos[] = {
        {"-03012027", "03/01/2027", "«-03012027» no es una fecha: escriba el día, el mes y el año que existan, como "
                                    "15/03/2026."},
        {"03012027", "03/01/2027", ""},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.segunda);
        ui::DialogosGuion guion;
        VentanaDeFecha v("99/99/9999;_", "");
        ASSERT_TRUE(v.activa);
        QTest::keyClick(v.antes, Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), v.caja);
        QTest::keyClick(v.caja, Qt::Key_Home);
        guion.Responde(ui::vbOK);
        QTest::keyClicks(v.caja, QStringLiteral("31022027"));
        QTest::keyClick(v.caja, Qt::Key_Tab);
        ASSERT_EQ(guion.Peticiones().size(), 1);
        ASSERT_EQ(QApplication::focusWidget(), v.caja);
        if (*c.mensaje)
            guion.Responde(ui::vbOK);
        QTest::keyClicks(v.caja, QString::fromLatin1(c.segunda));
        EXPECT_EQ(v.caja->displayText().toStdString(), c.queda);
        QTest::keyClick(v.caja, Qt::Key_Tab);
        if (*c.mensaje) {
            ASSERT_EQ(guion.Peticiones().size(), 2);
            EXPECT_EQ(guion.Ultima().texto.toStdString(), c.mensaje);
            EXPECT_EQ(QApplication::focusWidget(), v.caja);
            // Put right by hand (the minus was never in the box), it is taken.
            QTest::keyClick(v.caja, Qt::Key_Tab);
            EXPECT_EQ(guion.Peticiones().size(), 2) << guion.Mensajes().join(u'|').toStdString();
        } else {
            EXPECT_EQ(guion.Peticiones().size(), 1) << guion.Mensajes().join(u'|').toStdString();
        }
        EXPECT_NE(QApplication::focusWidget(), v.caja);
    }
}

// A code typed short is filled out and looked up however its box is left,
// once, before the window hears the key; a lookup that refuses keeps the box
// and the focus; a box the user did not type into is not looked up.
TEST(VigiaCifras, UnCodigoSeRellenaYSeBuscaSalgaComoSalga)
{
    for (const Salida salida : {Salida::Tab, Salida::ShiftTab, Salida::Clic, Salida::Boton, Salida::Atajo}) {
        SCOPED_TRACE(int(salida));
        ui::DialogosGuion guion;
        VentanaDeFecha v("", "");
        QStringList buscados;
        bool existe = false;
        ui::LeeCodigo(v.caja, ui::Codigo(QStringLiteral("banco"), 4), [&](const QString &codigo) {
            buscados << codigo;
            return existe;
        });
        ASSERT_TRUE(v.activa);
        QTest::keyClick(v.antes, Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), v.caja);
        QTest::keyClicks(v.caja, QStringLiteral("2"));
        v.sal(salida);
        EXPECT_EQ(v.caja->text(), QStringLiteral("0002"));
        EXPECT_EQ(buscados, QStringList{QStringLiteral("0002")});
        EXPECT_EQ(QApplication::focusWidget(), v.caja) << "refused by its lookup, the box keeps the focus";
        EXPECT_EQ(v.grabados, 0);
        // Mended, it is taken; left again as it is, it is looked up no more.
        existe = true;
        QTest::keyClick(v.caja, Qt::Key_End);
        QTest::keyClick(v.caja, Qt::Key_Backspace);
        QTest::keyClicks(v.caja, QStringLiteral("3"));
        v.sal(salida);
        EXPECT_EQ(v.caja->text(), QStringLiteral("0003"));
        EXPECT_EQ(buscados, QStringList({QStringLiteral("0002"), QStringLiteral("0003")}));
        // A shortcut clicks its button and leaves the focus where it was.
        EXPECT_EQ(QApplication::focusWidget() == v.caja, salida == Salida::Atajo);
        EXPECT_EQ(v.grabados, salida == Salida::Boton || salida == Salida::Atajo ? 1 : 0);
        v.caja->setFocus();
        v.caja->setText(QStringLiteral("5"));
        v.sal(salida);
        EXPECT_EQ(v.caja->text(), QStringLiteral("5")) << "what the window put there is its own";
        EXPECT_EQ(buscados.size(), 2);
        EXPECT_TRUE(guion.Peticiones().isEmpty());
    }
}

// A refused box whose focus the window itself moves as by the mouse (no
// press to come) keeps it, and the user's next click is still a click: the
// refusal eats only the press that moved the focus.
TEST(VigiaCifras, UnFocoMovidoSinClicNoSeComeElClicSiguiente)
{
    sesion().DecimalDelSistema = QStringLiteral(",");
    sesion().MilesDelSistema = QStringLiteral(".");
    ui::DialogosGuion guion;
    VentanaDeFecha v("", "0,00");
    ui::LeeComo(v.caja, ui::Porcentaje(2));
    ASSERT_TRUE(v.activa);
    QTest::keyClick(v.antes, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), v.caja);
    v.caja->selectAll();
    test::TecleaTexto(v.caja, QStringLiteral("150"));
    guion.Responde(ui::vbOK);
    v.despues->setFocus(Qt::MouseFocusReason);
    ASSERT_EQ(guion.Peticiones().size(), 1);
    EXPECT_EQ(QApplication::focusWidget(), v.caja);
    QCoreApplication::processEvents();
    // Put right, the next click on the button clicks it.
    v.caja->selectAll();
    QTest::keyClicks(v.caja, QStringLiteral("15"));
    QTest::mouseClick(v.grabar, Qt::LeftButton);
    EXPECT_EQ(v.grabados, 1);
    EXPECT_EQ(guion.Peticiones().size(), 1) << guion.Mensajes().join(u'|').toStdString();
}
