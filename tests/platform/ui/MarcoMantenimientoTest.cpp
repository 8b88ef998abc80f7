#include "QStringPrinter.h"
#include "platform/core/Sesion.h"
#include "platform/ui/DialogosGuion.h"
#include "platform/ui/MarcoMantenimiento.h"
#include "platform/ui/SideBar.h"
#include "platform/ui/SideBarGroup.h"
#include "platform/ui/SideBarItem.h"
#include "support/Espera.h"

#include <QApplication>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace torvex::ui;

TEST(MarcoMantenimiento, NuevoProponeElMayorMasUno)
{
    const struct {
        const char *mayor;
        int anchura;
        const char *propuesta;
    } casos[] = {
        {"", 4, "0001"},          // empty table
        {"   ", 4, "0001"},
        {"0009", 4, "0010"},
        {"0006", 4, "0007"},
        {"9998", 4, "9999"},
        {"9999", 4, ""},          // five digits do not fit
        {"  41", 4, "0042"},
        {"12A", 4, "0013"},       // the number its leading digits make
        {"ABC", 4, "0001"},       // no number at all
        {"0000000001", 10, "0000000002"},
        {"32767", 10, "0000032768"}, // no 16-bit limit
        {"99999999999999999999", 25, "0000100000000000000000000"},
        {"00099", 5, "00100"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.mayor);
        EXPECT_EQ(MarcoMantenimiento::ProponeCodigo(c.mayor, c.anchura).toStdString(), c.propuesta);
    }
}

namespace {

// A small maintenance window: code, description, an amount, notes, a count,
// a centred box and a grid.
struct Ventana {
    MarcoMantenimiento marco;
    QLineEdit *codigo = new QLineEdit;
    QLineEdit *descripcion = new QLineEdit;
    QLineEdit *importe = new QLineEdit;
    QPlainTextEdit *notas = new QPlainTextEdit;
    QSpinBox *unidades = new QSpinBox;
    QLineEdit *centrada = new QLineEdit;
    QTableWidget *rejilla = new QTableWidget(2, 2);
    QLineEdit *ultimo = new QLineEdit;
    QLineEdit *letra = new QLineEdit;

    Ventana()
    {
        torvex::sesion().DecimalDelSistema = ",";
        torvex::sesion().MilesDelSistema = ".";
        marco.FijaTitulo("  Mantenimiento de Fabricantes");
        marco.FijaGrupo("Fabricantes");
        importe->setAlignment(Qt::AlignRight);
        LeeCodigo(codigo, Codigo(QStringLiteral("fabricante"), 4));
        LeeTexto(descripcion);
        LeeComo(importe, Importe(6, true));
        LeeTexto(notas);
        centrada->setAlignment(Qt::AlignCenter);
        LeeTexto(centrada);
        LeeTexto(ultimo);
        auto *f = new QFormLayout(marco.AreaCampos());
        f->addRow("Código", codigo);
        f->addRow("Descripción", descripcion);
        f->addRow("Importe", importe);
        f->addRow("Notas", notas);
        f->addRow("Unidades", unidades);
        f->addRow("Centrada", centrada);
        f->addRow("Rejilla", rejilla);
        ultimo->setMaxLength(3);
        f->addRow("Último", ultimo);
        letra->setMaxLength(1);
        LeeTexto(letra);
        f->addRow("Letra", letra);
        marco.resize(600, 500);
        marco.show();
        QApplication::setActiveWindow(&marco);
        EXPECT_TRUE(torvex::test::EsperaActiva(&marco));
    }
    // Presses a key in the focused field and lets the posted Tab arrive.
    void pulsa(QWidget *w, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        w->setFocus();
        QTest::keyClick(w, k, m);
        QApplication::processEvents();
    }
};

} // namespace

TEST(MarcoMantenimiento, EnterPasaAlCampoSiguiente)
{
    Ventana v;
    v.pulsa(v.codigo, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), v.descripcion);
    v.pulsa(v.descripcion, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(QApplication::focusWidget(), v.importe);
    v.pulsa(v.unidades, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), v.centrada);
    EXPECT_EQ(v.codigo->text(), ""); // the Enter itself is not typed anywhere

    // Multi-line boxes, centred boxes and grids keep their Enter.
    v.notas->setPlainText("una");
    v.notas->moveCursor(QTextCursor::End);
    v.pulsa(v.notas, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), v.notas);
    EXPECT_EQ(v.notas->toPlainText(), "una\n");
    v.pulsa(v.centrada, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), v.centrada);
    v.pulsa(v.rejilla, Qt::Key_Return);
    EXPECT_TRUE(v.rejilla->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == v.rejilla);

    // Switched off, Enter is the control's own again.
    v.marco.setEnterComoTab(false);
    v.pulsa(v.codigo, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), v.codigo);
}

namespace {

const char *const kNoEsImporte = "«%1» no es un importe: escriba una cifra de menos de 1.000.000.000.000 en más o en "
                                 "menos, con 6 decimales como mucho.";

// Typed over what the box holds, as a user types it.
void tecleaEn(QLineEdit *caja, const char *texto)
{
    caja->setFocus();
    caja->selectAll();
    QTest::keyClicks(caja, texto);
}

} // namespace

TEST(MarcoMantenimiento, CajaNumericaReformateaYCambiaElSeparador)
{
    Ventana v;
    tecleaEn(v.importe, "1234.5"); // "." is the thousands key here
    EXPECT_EQ(v.importe->text(), "1234,5");
    v.pulsa(v.importe, Qt::Key_Return);
    EXPECT_EQ(v.importe->text(), "1.234,500000");
    EXPECT_EQ(v.importe->cursorPosition(), 0);
    EXPECT_EQ(QApplication::focusWidget(), v.notas);

    // In a box of text the key types itself.
    v.descripcion->setFocus();
    QTest::keyClicks(v.descripcion, "S.A.");
    EXPECT_EQ(v.descripcion->text(), "S.A.");

    // Tab reformats too.
    tecleaEn(v.importe, "7");
    v.pulsa(v.importe, Qt::Key_Tab);
    EXPECT_EQ(v.importe->text(), "7,000000");
    // What is no figure is refused there, with its kind's message, by Enter and Tab.
    DialogosGuion guion;
    for (Qt::Key tecla : {Qt::Key_Return, Qt::Key_Tab}) {
        guion.Responde(vbOK);
        tecleaEn(v.importe, "abc");
        v.pulsa(v.importe, tecla);
        EXPECT_EQ(v.importe->text(), "abc");
        EXPECT_EQ(QApplication::focusWidget(), v.importe);
        EXPECT_EQ(guion.Ultima().texto, QString::fromUtf8(kNoEsImporte).arg("abc"));
    }
    EXPECT_EQ(guion.Peticiones().size(), 2);
    EXPECT_TRUE(guion.Errores().isEmpty());
}

TEST(MarcoMantenimiento, UnaCajaNumericaConLetrasNoSeGrabaNiSeDejaConElRaton)
{
    Ventana v;
    DialogosGuion guion;
    QSignalSpy grabar(&v.marco, &MarcoMantenimiento::ComandoGrabar);
    const QString aviso = QString::fromUtf8(kNoEsImporte).arg("12a");

    // Left by a click elsewhere: announced, and the focus comes back.
    guion.Responde(vbOK);
    tecleaEn(v.importe, "12a");
    v.descripcion->setFocus(Qt::MouseFocusReason);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == v.importe; }, torvex::test::kEsperaMaxima));
    EXPECT_EQ(guion.Mensajes(), QStringList{aviso});

    // Saving with it is refused, and an empty or numeric box saves.
    guion.Responde(vbOK);
    v.marco.Ejecuta(MarcoMantenimiento::Grabar);
    EXPECT_EQ(grabar.count(), 0);
    EXPECT_EQ(guion.Mensajes(), QStringList({aviso, aviso}));
    for (const char *texto : {"", "12,5", "-3"}) {
        tecleaEn(v.importe, texto);
        if (!*texto)
            QTest::keyClick(v.importe, Qt::Key_Backspace);
        v.marco.Ejecuta(MarcoMantenimiento::Grabar);
    }
    EXPECT_EQ(grabar.count(), 3);
    EXPECT_TRUE(guion.Errores().isEmpty());
}

TEST(MarcoMantenimiento, UnTextoMasLargoQueSuCampoSeAnuncia)
{
    Ventana v;
    DialogosGuion guion;
    EXPECT_EQ(v.ultimo->toolTip(), "Hasta 3 caracteres");
    // Within the limit nothing is said; past it the user is told.
    v.ultimo->setFocus();
    QTest::keyClicks(v.ultimo, "abc");
    EXPECT_TRUE(guion.Peticiones().isEmpty());
    guion.Responde(vbOK);
    v.ultimo->clear();
    v.ultimo->insert("abcdef");
    EXPECT_EQ(v.ultimo->text(), "abc");
    EXPECT_EQ(guion.Mensajes(),
              QStringList{"Esta casilla admite 3 caracteres como máximo: lo que pasaba de ahí no se ha escrito."});
    // One character is said in the singular.
    EXPECT_EQ(v.letra->toolTip(), "Hasta 1 carácter");
    guion.Responde(vbOK);
    v.letra->insert("ab");
    EXPECT_EQ(guion.Mensajes().last(), "Esta casilla admite 1 carácter como máximo: lo que pasaba de ahí no se ha escrito.");
    EXPECT_TRUE(guion.Errores().isEmpty());
}

TEST(MarcoMantenimiento, ComandosDesdeBotonesAtajosYBarraLateral)
{
    Ventana v;
    QSignalSpy nuevo(&v.marco, &MarcoMantenimiento::ComandoNuevo);
    QSignalSpy listado(&v.marco, &MarcoMantenimiento::ComandoListado);
    QSignalSpy propio(&v.marco, &MarcoMantenimiento::ComandoLateral);

    EXPECT_EQ(v.marco.PanelTitulo()->text(), "  Mantenimiento de Fabricantes");
    EXPECT_EQ(v.marco.BarraLateral()->Groups(1)->Caption(), "Fabricantes");
    QStringList claves;
    for (SideBarItem *it : v.marco.BarraLateral()->Groups(1)->Items())
        claves << it->Key();
    EXPECT_EQ(claves, QStringList({"NUEVO", "GRABAR", "BORRAR", "LISTADO", "AYUDA", "SALIR"}));
    QPushButton *bNuevo = v.marco.Boton(MarcoMantenimiento::Nuevo);
    EXPECT_EQ(bNuevo->text(), "&Nuevo");
    EXPECT_EQ(bNuevo->objectName(), "Command1");
    EXPECT_EQ(v.marco.Boton(MarcoMantenimiento::Ayuda), nullptr);

    // Hidden buttons still answer their access keys, once.
    EXPECT_TRUE(bNuevo->isHidden());
    v.codigo->setFocus();
    QTest::keyClick(v.codigo, Qt::Key_N, Qt::AltModifier);
    EXPECT_EQ(nuevo.size(), 1);
    v.marco.MuestraBotones(true);
    QTest::keyClick(v.codigo, Qt::Key_N, Qt::AltModifier);
    // A shown button clicks itself a moment later, as Qt animates it.
    ESPERA_IGUAL(nuevo.size(), 2);
    bNuevo->click();
    EXPECT_EQ(nuevo.size(), 3);
    v.marco.MuestraBotones(false);

    // The side bar runs the same commands; a key of the window's own is passed on.
    v.marco.BarraLateral()->ClickItem(v.marco.BarraLateral()->FindItem("NUEVO"));
    EXPECT_EQ(nuevo.size(), 4);
    v.marco.BarraLateral()->Groups(1)->Add("VTAS", "&Ventas");
    v.marco.BarraLateral()->ClickItem(v.marco.BarraLateral()->FindItem("VTAS"));
    ASSERT_EQ(propio.size(), 1);
    EXPECT_EQ(propio[0][0].toString(), "VTAS");

    // A disabled command answers to nothing.
    v.marco.HabilitaComando(MarcoMantenimiento::Listado, false);
    EXPECT_FALSE(v.marco.BarraLateral()->FindItem("LISTADO")->Enabled());
    QTest::keyClick(v.codigo, Qt::Key_L, Qt::AltModifier);
    v.marco.BarraLateral()->ClickItem(v.marco.BarraLateral()->FindItem("LISTADO"));
    v.marco.Boton(MarcoMantenimiento::Listado)->click();
    v.marco.Ejecuta(MarcoMantenimiento::Listado);
    EXPECT_EQ(listado.size(), 0);
    v.marco.HabilitaComando(MarcoMantenimiento::Listado, true);
    QTest::keyClick(v.codigo, Qt::Key_L, Qt::AltModifier);
    EXPECT_EQ(listado.size(), 1);
}

TEST(MarcoMantenimiento, ClaveNuevaYSalir)
{
    Ventana v;
    QSignalSpy nuevo(&v.marco, &MarcoMantenimiento::ComandoNuevo);
    v.marco.FijaClaveNuevo("NUEVA");
    SideBarGroup *g = v.marco.BarraLateral()->Groups(1);
    EXPECT_EQ(g->Item(1)->Key(), "NUEVA");
    EXPECT_EQ(g->Item("NUEVO"), nullptr);
    v.marco.BarraLateral()->ClickItem(g->Item("NUEVA"));
    EXPECT_EQ(nuevo.size(), 1);

    QSignalSpy salir(&v.marco, &MarcoMantenimiento::ComandoSalir);
    v.marco.BarraLateral()->ClickItem(g->Item("SALIR"));
    EXPECT_EQ(salir.size(), 1);
    EXPECT_FALSE(v.marco.isVisible());
}
