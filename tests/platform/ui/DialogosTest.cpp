/*
 * Exercises the dialog service reached through dialogos() in its two forms: a scripted double that
 * answers from a queue and records what it was asked, and the Qt one that opens real boxes. A
 * double built with its default argument is what dialogos() returns until it is destroyed, so its
 * scope decides who answers. Qt boxes are either built without being shown, to read their
 * properties, or run modally. A modal call does not return until its box closes, so those tests
 * queue a timer beforehand that acts on the box from inside its event loop.
 */
#include "QStringPrinter.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/DialogosGuion.h"
#include "platform/ui/DialogosQt.h"
#include "support/Espera.h"

#include <QAbstractButton>
#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace torvex::ui;

TEST(DialogosGuion, ContestaPorOrdenYRegistraCadaPregunta)
{
    DialogosGuion guion;
    // The constructor alone installs the double. This is an ASSERT because, without the
    // installation, the calls below would open real modal boxes and wait for a user.
    ASSERT_EQ(&dialogos(), &guion);
    // Answers are queued in the order of the calls below, and each has the type its prompt
    // returns: a button constant, a text, a path.
    guion.Responde(vbNo).Responde("00012").Responde("/tmp/x.txt");

    // One sum carries button set, icon and default button; the recorded request must show them
    // split again as vbYesNo, vbQuestion and 2.
    EXPECT_EQ(dialogos().MsgBox("Está a punto de borrar el documento.", vbYesNo + vbQuestion + vbDefaultButton2,
                                "TorVex.- Gestión de Facturas"),
              vbNo);
    EXPECT_EQ(dialogos().InputBox(TextoLibre{}, "Código de la empresa", "Empresas", "00001"), "00012");
    EXPECT_EQ(dialogos().AbreFichero("Bases|*.mdb", "Abrir", "/tmp"), "/tmp/x.txt");

    ASSERT_EQ(guion.Peticiones().size(), 3);
    const auto &m = guion.Peticiones()[0];
    EXPECT_EQ(m.tipo, DialogosGuion::Tipo::MsgBox);
    EXPECT_EQ(m.titulo, "TorVex.- Gestión de Facturas");
    EXPECT_EQ(m.texto, "Está a punto de borrar el documento.");
    EXPECT_EQ(m.botones, vbYesNo);
    EXPECT_EQ(m.icono, vbQuestion);
    EXPECT_EQ(m.botonPorDefecto, 2);
    EXPECT_EQ(m.respuesta.toInt(), vbNo);
    const auto &e = guion.Peticiones()[1];
    EXPECT_EQ(e.tipo, DialogosGuion::Tipo::InputBox);
    EXPECT_EQ(e.porDefecto, "00001");
    EXPECT_EQ(guion.Peticiones()[2].filtro, "Bases|*.mdb");
    EXPECT_EQ(guion.Peticiones()[2].carpeta, "/tmp");
    EXPECT_TRUE(guion.Errores().isEmpty());
    EXPECT_EQ(guion.Pendientes(), 0);
    // Three requests were recorded but only one message: the input and file prompts do not count
    // among Mensajes().
    EXPECT_EQ(guion.Mensajes(), QStringList{"Está a punto de borrar el documento."});
}

TEST(DialogosGuion, SinRespuestaOConRespuestaQueNoEncajaRegistraError)
{
    // The answer expected when nothing is queued: Cancel where the set has it, otherwise OK, No or
    // Abort.
    const struct {
        int flags;
        int salida;
    } casos[] = {
        {vbOKOnly + vbInformation, vbOK}, {vbOKCancel, vbCancel},         {vbYesNo, vbNo},
        {vbYesNoCancel, vbCancel},        {vbAbortRetryIgnore, vbAbort}, {vbRetryCancel, vbCancel},
    };
    for (const auto &c : casos) {
        // A new double for each case starts with empty lists, so the counts of one below refer to
        // this call alone.
        DialogosGuion guion;
        EXPECT_EQ(dialogos().MsgBox("sin guion", c.flags, "T"), c.salida) << c.flags;
        ASSERT_EQ(guion.Errores().size(), 1);
        EXPECT_TRUE(guion.Errores()[0].contains("sin guion"));
        ASSERT_EQ(guion.Peticiones().size(), 1); // still recorded
    }

    DialogosGuion guion;
    guion.Responde(vbYes);     // not a button of an OK box
    guion.Responde("texto");   // not an answer for a message box
    // The vbYes is used up although it is refused: the box falls back to vbOK and logs the first
    // error. The next call finds the text, leaves it queued, logs the second error and returns
    // vbCancel.
    EXPECT_EQ(dialogos().MsgBox("Solo aceptar"), vbOK);
    EXPECT_EQ(dialogos().MsgBox("Otra", vbOKCancel), vbCancel);
    EXPECT_EQ(guion.Errores().size(), 2);
    EXPECT_EQ(guion.Pendientes(), 1); // the misplaced text stays for its prompt
    EXPECT_EQ(dialogos().InputBox(TextoLibre{}, "¿Nombre?"), "texto");
    EXPECT_EQ(dialogos().InputBox(TextoLibre{}, "¿Otro?"), ""); // cancel
    EXPECT_EQ(guion.Errores().size(), 3);
}

TEST(DialogosGuion, SeDesinstalaAlDestruirse)
{
    {
        // The inner block ends the double's life before the checks that follow it.
        DialogosGuion guion;
        guion.Responde(QColor(Qt::red)).Responde("HP LaserJet");
        EXPECT_EQ(dialogos().EligeColor(Qt::white, "Color"), QColor(Qt::red));
        EXPECT_EQ(dialogos().EligeImpresora("Otra"), "HP LaserJet");
        EXPECT_EQ(guion.Ultima().porDefecto, "Otra");
    }
    // The cast succeeds only if the Qt implementation is the one answering again.
    EXPECT_NE(dynamic_cast<DialogosQt *>(&dialogos()), nullptr);
    // With false the double exists without being installed, so dialogos() must go on returning the
    // Qt one.
    DialogosGuion sinInstalar(false);
    EXPECT_NE(dynamic_cast<DialogosQt *>(&dialogos()), nullptr);
}

namespace {
// Captions are sorted so that comparisons do not depend on the order in which buttons() lists
// them; expected lists must therefore be written sorted too.
QStringList textos(const QMessageBox &caja)
{
    QStringList t;
    for (QAbstractButton *b : caja.buttons())
        t << b->text();
    std::sort(t.begin(), t.end());
    return t;
}
} // namespace

TEST(DialogosQt, MensajeConBotonesIconoYBotonPorDefecto)
{
    // The last row asks for a third default button in a set of two, and the first one,
    // "Reintentar", is expected. In the vbAbortRetryIgnore row the second button is also
    // "Reintentar", since position follows the set and not the sorted captions.
    const struct {
        int flags;
        QStringList botones;
        QString porDefecto;
        QMessageBox::Icon icono;
        // Empty means that the escape button is not checked for that row.
        QString escape;
    } casos[] = {
        {vbOKOnly, {"Aceptar"}, "Aceptar", QMessageBox::NoIcon, "Aceptar"},
        {vbOKCancel + vbInformation, {"Aceptar", "Cancelar"}, "Aceptar", QMessageBox::Information, "Cancelar"},
        {vbAbortRetryIgnore + vbCritical + vbDefaultButton2, {"Anular", "Omitir", "Reintentar"}, "Reintentar",
         QMessageBox::Critical, ""},
        {vbYesNoCancel + vbExclamation + vbDefaultButton3, {"Cancelar", "No", "Sí"}, "Cancelar",
         QMessageBox::Warning, "Cancelar"},
        {vbYesNo + vbQuestion + vbDefaultButton2, {"No", "Sí"}, "No", QMessageBox::Question, ""},
        {vbRetryCancel + vbDefaultButton3, {"Cancelar", "Reintentar"}, "Reintentar", QMessageBox::NoIcon, "Cancelar"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.flags);
        // The box is only built, never run, so no event loop or timer is needed here.
        auto caja = DialogosQt::ConstruyeMensaje("Texto del mensaje", c.flags, "TorVex.- Gestión Empresarial");
        EXPECT_EQ(caja->windowTitle(), "TorVex.- Gestión Empresarial");
        EXPECT_EQ(caja->text(), "Texto del mensaje");
        EXPECT_EQ(caja->icon(), c.icono);
        EXPECT_EQ(textos(*caja), c.botones);
        ASSERT_NE(caja->defaultButton(), nullptr);
        EXPECT_EQ(caja->defaultButton()->text(), c.porDefecto);
        if (!c.escape.isEmpty()) {
            ASSERT_NE(caja->escapeButton(), nullptr);
            EXPECT_EQ(caja->escapeButton()->text(), c.escape);
        }
        // Every button answers its own constant.
        QList<int> respuestas;
        for (QAbstractButton *b : caja->buttons())
            respuestas << DialogosQt::RespuestaDe(*caja, b);
        std::sort(respuestas.begin(), respuestas.end());
        // BotonesDe keeps just the button set of the flags, and RespuestasDe lists the answers
        // that set can give. Both lists are sorted because only their contents matter.
        QList<int> esperadas = RespuestasDe(BotonesDe(c.flags));
        std::sort(esperadas.begin(), esperadas.end());
        EXPECT_EQ(respuestas, esperadas);
    }
}

TEST(DialogosQt, MsgBoxDevuelveElBotonPulsado)
{
    DialogosQt qt;
    QString visto;
    // Queued before MsgBox, because that call blocks; the timer fires once the box is running and
    // is the active modal widget.
    QTimer::singleShot(0, [&] {
        auto *caja = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        ASSERT_NE(caja, nullptr);
        visto = caja->text();
        // vbDefaultButton2 makes the second button of vbYesNo the default, so clicking it must
        // return vbNo.
        caja->defaultButton()->click();
    });
    EXPECT_EQ(qt.MsgBox("¿Desea realmente salir?", vbYesNo + vbQuestion + vbDefaultButton2, "Salir"), vbNo);
    EXPECT_EQ(visto, "¿Desea realmente salir?");

    QTimer::singleShot(0, [] {
        auto *dlg = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        dlg->setTextValue("nuevo");
        dlg->accept();
    });
    EXPECT_EQ(qt.InputBox(TextoLibre{}, "Valor", "Título", "viejo"), "nuevo");
    // Closing the box counts as cancelling: the result is an empty text, not the proposed "viejo".
    QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
    EXPECT_EQ(qt.InputBox(TextoLibre{}, "Valor", "Título", "viejo"), "");
}

// A message or a question over a window hands that window its activation
// back when it closes, as a display without a window manager does not: the
// next key typed goes on into the window the user was working in.
TEST(DialogosQt, AlCerrarseDevuelveLaActivacionALaVentanaDeDebajo)
{
    DialogosQt qt;
    QWidget ventana;
    ventana.show();
    ventana.activateWindow();
    // Activation arrives asynchronously, so the window must be known to be active before a box can
    // take that away from it.
    ASSERT_TRUE(torvex::test::EsperaActiva(&ventana));
    // Each entry queues its own closing timer before opening its box; in the other order the modal
    // call would never return.
    const std::function<void()> preguntas[] = {
        [&] {
            QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
            qt.MsgBox("El artículo no existe.", vbOKOnly + vbCritical, "Referencia inválida");
        },
        [&] {
            QTimer::singleShot(0, [] { qobject_cast<QDialog *>(QApplication::activeModalWidget())->accept(); });
            qt.InputBox(TextoLibre{}, "Nombre del cliente", "BUSQUEDA DE CLIENTES", "");
        },
    };
    for (const auto &pregunta : preguntas) {
        pregunta();
        EXPECT_TRUE(torvex::test::EsperaActiva(&ventana));
    }
}

// A question whose buttons say what they do: the captions in the order of
// the buttons, the answers still the constants of the set; the script
// double records the captions too.
TEST(DialogosQt, BotonesConRotulosPropios)
{
    const int flags = vbYesNoCancel + vbQuestion + vbDefaultButton1;
    // Captions pair with the buttons by position: Yes, No, Cancel.
    const QStringList rotulos = {"Grabar", "No grabar", "Cancelar"};
    auto caja = DialogosQt::ConstruyeMensaje("¿Desea grabarlo antes de salir?", flags, "TorVex.- Gestión Comercial",
                                             nullptr, rotulos);
    EXPECT_EQ(textos(*caja), QStringList({"Cancelar", "Grabar", "No grabar"}));
    ASSERT_NE(caja->defaultButton(), nullptr);
    EXPECT_EQ(caja->defaultButton()->text(), "Grabar");
    ASSERT_NE(caja->escapeButton(), nullptr);
    EXPECT_EQ(caja->escapeButton()->text(), "Cancelar");
    const std::pair<const char *, int> respuestas[] = {{"Grabar", vbYes}, {"No grabar", vbNo}, {"Cancelar", vbCancel}};
    for (const auto &[texto, respuesta] : respuestas) {
        // A caption that matched no button would skip the check silently; the comparison of all
        // the captions above rules that out.
        for (QAbstractButton *b : caja->buttons()) {
            if (b->text() == QLatin1String(texto)) {
                EXPECT_EQ(DialogosQt::RespuestaDe(*caja, b), respuesta) << texto;
            }
        }
    }

    DialogosQt qt;
    // Clicks the second caption, so the answer must be vbNo even though the default button is the
    // first.
    QTimer::singleShot(0, [] {
        auto *abierta = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        ASSERT_NE(abierta, nullptr);
        for (QAbstractButton *b : abierta->buttons())
            if (b->text() == QLatin1String("No grabar"))
                b->click();
    });
    EXPECT_EQ(qt.MsgBoxRotulada("¿Desea grabarlo antes de salir?", flags, "TorVex.- Gestión Comercial", rotulos), vbNo);

    // From here on dialogos() is the double; the Qt object above was called directly and needed no
    // installation.
    DialogosGuion guion;
    guion.Responde(vbYes);
    EXPECT_EQ(dialogos().MsgBoxRotulada("¿Desea grabarlo antes de salir?", flags, "T", rotulos), vbYes);
    EXPECT_EQ(dialogos().MsgBox("Otra pregunta", vbYesNo, "T"), vbNo) << "unanswered: the way out";
    ASSERT_EQ(guion.Peticiones().size(), 2);
    EXPECT_EQ(guion.Peticiones()[0].rotulos, rotulos);
    EXPECT_EQ(guion.Peticiones()[0].botones, vbYesNoCancel);
    EXPECT_TRUE(guion.Peticiones()[1].rotulos.isEmpty()) << "captions go with their own question only";
}

TEST(Dialogos, EntradaConTextosEnEspanol)
{
    auto dlg = DialogosQt::ConstruyeEntrada("Código", "Empresas", "00001");
    EXPECT_EQ(dlg->textEchoMode(), QLineEdit::Normal);
    // The last argument turns on password echo, while the box above, built without it, shows what
    // is typed.
    EXPECT_EQ(DialogosQt::ConstruyeEntrada("Clave", "Usuario", "", nullptr, true)->textEchoMode(), QLineEdit::Password);
    EXPECT_EQ(dlg->windowTitle(), "Empresas");
    EXPECT_EQ(dlg->labelText(), "Código");
    EXPECT_EQ(dlg->textValue(), "00001");
    EXPECT_EQ(dlg->okButtonText(), "Aceptar");
    EXPECT_EQ(dlg->cancelButtonText(), "Cancelar");
}

TEST(Dialogos, FiltrosAlModoDeQt)
{
    // Name and patterns come in pairs split by "|" and leave as "name (patterns)" joined by ";;".
    // A name that already shows its patterns does not get them twice, ";" between patterns becomes
    // a space, and a text without "|" passes unchanged.
    EXPECT_EQ(FiltroQt("Texto (*.txt)|*.txt|Todos los archivos|*.*"), "Texto (*.txt);;Todos los archivos (*.*)");
    EXPECT_EQ(FiltroQt("Bases de datos|*.mdb;*.MDB"), "Bases de datos (*.mdb *.MDB)");
    EXPECT_EQ(FiltroQt("Imágenes (*.bmp *.jpg)"), "Imágenes (*.bmp *.jpg)");
    EXPECT_EQ(FiltroQt(""), "");
}
