// The manufacturers window, and with it the frame every small maintenance
// window shares.
#include "masters/marco/PruebaMaestro.h"

#include "data/maestros/Articulos.h"
#include "data/maestros/Fabricantes.h"
#include "masters/fabricantes/FABRICANTES.h"
#include "masters/marco/ImagenMaestro.h"
#include "masters/marco/TablaMaestra.h"
#include "platform/core/ProgramFolder.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/CommandBarTool.h"
#include "session/mando/ValoresMando.h"
#include "support/Espera.h"

#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

using namespace torvex;
using namespace torvex::masters;
using test::Anade;

namespace {

// Most tests put rows straight into the table, work the window as a user would, and then read the
// table again through FABRICANTES::Tabla.
class Fabricantes : public test::PruebaMaestro
{
protected:
    // Boxes are found by object name, so renaming one in the window makes this return nullptr.
    QLineEdit *caja(FABRICANTES &v, const char *nombre) { return v.findChild<QLineEdit *>(nombre); }
    // Bypasses the window, so the code is stored exactly as given, with no filling or change of
    // case.
    static void fabricante(const char *codigo, const char *nombre)
    {
        Anade(data::RsFABRICA, {{"FABCODIGO", codigo}, {"FABDESCRIPCION", nombre}});
    }
};

// The proposed code is the highest number plus one, filled with zeros to four places.
TEST_F(Fabricantes, NuevoProponeElCodigoMayorMasUno)
{
    // 0009 gives 0010, so the width is kept across the carry. After 9999 no four-digit code is
    // left and the box stays empty.
    const struct {
        QStringList guardados;
        const char *propuesto;
    } casos[] = {
        {{}, "0001"},
        {{"0001", "0002", "0007"}, "0008"},
        {{"0009"}, "0010"},
        {{"0999"}, "1000"},
        {{"9999"}, ""},
        {{"0001", "A1"}, "0002"}, // a code that is no number sorts last; taken codes are passed over
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.guardados.join(",").toStdString());
        data::BaseFabricantes->Execute(QStringLiteral("DELETE FROM FABRICA"));
        for (const QString &codigo : c.guardados)
            fabricante(codigo.toLatin1().constData(), "Marca");
        // A new window for each case keeps the previous proposal out of the result.
        auto v = abre<FABRICANTES>();
        alt(*v, Qt::Key_N);
        EXPECT_EQ(caja(*v, "Text1")->text(), c.propuesto);
    }
}

TEST_F(Fabricantes, ElCodigoSeRellenaYSeLee)
{
    fabricante("0007", "Siete");
    fabricante("A1", "Letra");
    // Digits are filled to four places, so 7 and 007 both reach 0007. A code with a letter is only
    // put in capitals, and blanks count as no code. 12 is filled out too, but has no row and so no
    // description.
    const struct {
        const char *escrito, *queda, *descripcion;
    } casos[] = {{"7", "0007", "Siete"}, {"007", "0007", "Siete"}, {"a1", "A1", "Letra"}, {"  ", "", ""},
                 {"12", "0012", ""}};
    // One window serves all the cases, so a description left over from the case before would show:
    // after "a1" reads Letra, the blank code must empty it.
    auto v = abre<FABRICANTES>();
    for (const auto &c : casos) {
        SCOPED_TRACE(c.escrito);
        escribe(caja(*v, "Text1"), QString::fromUtf8(c.escrito));
        EXPECT_EQ(caja(*v, "Text1")->text(), c.queda);
        EXPECT_EQ(caja(*v, "Text2")->text(), c.descripcion);
    }
}

// Takes one record through the whole round: proposed, typed, saved, read from the table and shown
// again from a short code.
TEST_F(Fabricantes, NuevoGrabarYReleer)
{
    fabricante("0001", "Acme");
    auto v = abre<FABRICANTES>();
    lateral(*v, "NUEVO");
    EXPECT_EQ(caja(*v, "Text1")->text(), "0002");
    // With the code already proposed, the user can go straight on to the description.
    EXPECT_TRUE(caja(*v, "Text2")->hasFocus());
    caja(*v, "Text2")->insert(QStringLiteral("Ñoño Hermanos"));
    v->findChild<QPlainTextEdit *>("Text3")->setPlainText(QStringLiteral("Notas\nde dos líneas"));
    alt(*v, Qt::Key_G);
    EXPECT_EQ(caja(*v, "Text1")->text(), ""); // cleared after the save
    EXPECT_TRUE(caja(*v, "Text1")->hasFocus());
    const auto r = FABRICANTES::Tabla().Lee(QStringLiteral("0002"));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->value("FABDESCRIPCION").toString(), "Ñoño Hermanos");
    EXPECT_EQ(r->value("FABNOTAS").toString(), "Notas\nde dos líneas");

    escribe(caja(*v, "Text1"), QStringLiteral("2"));
    EXPECT_EQ(caja(*v, "Text2")->text(), "Ñoño Hermanos");
    // No message or question was shown on the way, neither for the save nor for reading the record
    // again.
    EXPECT_TRUE(dialogos.Peticiones().isEmpty());
}

TEST_F(Fabricantes, UnCodigoGrabadoPorOtroPuestoMientrasTantoNoSeSobrescribe)
{
    // The table is empty when the code is proposed, so 0001 is free at that moment. The save has
    // to check again, since the row appears only afterwards.
    auto v = abre<FABRICANTES>();
    alt(*v, Qt::Key_N);
    ASSERT_EQ(caja(*v, "Text1")->text(), "0001");
    caja(*v, "Text2")->insert(QStringLiteral("Mío"));
    fabricante("0001", "De otro puesto"); // another workstation, meanwhile
    // Answers are queued beforehand, because the message comes up and is answered while the key
    // press is still being handled.
    dialogos.Responde(ui::vbOK);
    alt(*v, Qt::Key_G);
    ASSERT_EQ(dialogos.Peticiones().size(), 1);
    EXPECT_TRUE(dialogos.Ultima().texto.contains("ya existe"));
    EXPECT_EQ(FABRICANTES::Tabla().Lee(QStringLiteral("0001"))->value("FABDESCRIPCION").toString(), "De otro puesto");
    EXPECT_EQ(caja(*v, "Text2")->text(), "Mío"); // nothing typed is lost
}

// Articles point to their maker through FabricCodigo. A maker in use is refused outright, and one
// that is free goes only after a yes.
TEST_F(Fabricantes, BorrarPreguntaYNoBorraLoQueUsanLosArticulos)
{
    fabricante("0001", "Usado");
    fabricante("0002", "Libre");
    Anade(data::RsArticulosTabla, {{"ArtCodigo", "A1"}, {"Descripcion", "Tornillo"}, {"FabricCodigo", "0001"}});
    auto v = abre<FABRICANTES>();

    dialogos.Responde(ui::vbOK);
    escribe(caja(*v, "Text1"), QStringLiteral("1"));
    alt(*v, Qt::Key_B);
    ASSERT_EQ(dialogos.Peticiones().size(), 1);
    EXPECT_EQ(dialogos.Ultima().texto, "Hay artículos de este fabricante: no se puede eliminar mientras los tenga.");
    EXPECT_TRUE(FABRICANTES::Tabla().Existe(QStringLiteral("0001")));
    // The refusal leaves the record on the screen, while a deletion clears the window.
    EXPECT_EQ(caja(*v, "Text2")->text(), "Usado");

    // Two answers in order: the key press below gets the No and the side bar the Yes, so both ways
    // into the deletion are tried.
    dialogos.Responde(ui::vbNo).Responde(ui::vbYes);
    escribe(caja(*v, "Text1"), QStringLiteral("2"));
    alt(*v, Qt::Key_B);
    EXPECT_TRUE(FABRICANTES::Tabla().Existe(QStringLiteral("0002")));
    EXPECT_EQ(caja(*v, "Text1")->text(), "0002");
    lateral(*v, "BORRAR");
    EXPECT_FALSE(FABRICANTES::Tabla().Existe(QStringLiteral("0002")));
    EXPECT_EQ(caja(*v, "Text1")->text(), "");
    // One refusal and two questions so far.
    ASSERT_EQ(dialogos.Peticiones().size(), 3);
    const auto &pregunta = dialogos.Ultima();
    EXPECT_EQ(pregunta.texto, "El Fabricante seleccionado será eliminado. ¿Está seguro?");
    EXPECT_EQ(pregunta.titulo, "TorVex.- Mantenimiento de Fabricantes");
    EXPECT_EQ(pregunta.botones, ui::vbYesNo);
    // The second button is No, so a hasty Enter does not delete.
    EXPECT_EQ(pregunta.botonPorDefecto, 2);

    // An unknown code asks nothing and only clears the window.
    escribe(caja(*v, "Text1"), QStringLiteral("5"));
    alt(*v, Qt::Key_B);
    EXPECT_EQ(dialogos.Peticiones().size(), 3);
    EXPECT_EQ(caja(*v, "Text1")->text(), "");
    EXPECT_TRUE(dialogos.Errores().isEmpty());
}

// The listing reads from the database files, so what is on the screen has to be stored before it
// is asked for.
TEST_F(Fabricantes, ElListadoGrabaPrimeroYPasaSusFicheros)
{
    auto v = abre<FABRICANTES>();
    // Code 0003 is not stored yet, which makes the save by the listing visible.
    escribe(caja(*v, "Text1"), QStringLiteral("3"));
    QTest::keyClicks(caja(*v, "Text2"), QStringLiteral("Antes de listar"));
    alt(*v, Qt::Key_L);
    EXPECT_TRUE(FABRICANTES::Tabla().Existe(QStringLiteral("0003")));
    EXPECT_EQ(caja(*v, "Text1")->text(), "");
    // The fixture collects the listing requests, so the title, template and databases can be
    // checked without printing.
    ASSERT_EQ(listados.size(), 1);
    EXPECT_EQ(listados[0].titulo, "Indice de Fabricantes");
    EXPECT_EQ(listados[0].plantilla, CarpetaPrograma() + "/Informes/indice de fabricantes.rpt");
    EXPECT_EQ(listados[0].bases,
              (QStringList{sesion().CarpetaEmpresa + "fabricantes.mdb", sesion().CarpetaEmpresa + "Imagenes.mdb"}));

    // Without a report dialog there is no listing to offer.
    masters::FijaImpresorListados({});
    // A second window is opened after the printer was taken away, and the command must be off in
    // it.
    auto sin = abre<FABRICANTES>();
    EXPECT_FALSE(sin->ComandoHabilitado(ui::MarcoMantenimiento::Listado));
}

TEST_F(Fabricantes, SinCodigoNingunOtroCampoAdmiteElFoco)
{
    auto v = abre<FABRICANTES>();
    // Without a code there is no record to edit, so each of these fields must hand the focus back
    // to the code box.
    for (QWidget *campo : {static_cast<QWidget *>(caja(*v, "Text2")),
                           static_cast<QWidget *>(v->findChild<QPlainTextEdit *>("Text3")),
                           static_cast<QWidget *>(v->Imagen()->Picture1())}) {
        campo->setFocus();
        EXPECT_TRUE(caja(*v, "Text1")->hasFocus()) << campo->objectName().toStdString();
    }
    // With a row shown, entering the description reads it again.
    fabricante("0004", "Guardado");
    escribe(caja(*v, "Text1"), QStringLiteral("4"));
    // Changed in the box only. The table still holds Guardado, so the next check can tell a fresh
    // read from the text left there.
    caja(*v, "Text2")->setText(QStringLiteral("Cambiado sin grabar"));
    // The focus has to go elsewhere first, as setting it on a box that already has it would not
    // count as entering.
    v->findChild<QPlainTextEdit *>("Text3")->setFocus();
    caja(*v, "Text2")->setFocus();
    EXPECT_EQ(caja(*v, "Text2")->text(), "Guardado");
    // Entering the code box empties the window.
    caja(*v, "Text1")->setFocus();
    EXPECT_EQ(caja(*v, "Text2")->text(), "");
}

// The lookup list returns the chosen code through the shared session state, and the window then
// reads the record as if the code had been typed.
TEST_F(Fabricantes, LaBusquedaLlenaElCodigoYLeeElRegistro)
{
    fabricante("0005", "Buscado");
    fabricante("0006", "Otro");
    auto v = abre<FABRICANTES>();
    // Set up before the click, because the click does not return until the list is closed.
    enLaBusqueda([](session::LISEM &d) {
        EXPECT_EQ(session::busqueda().TipoBusqueda, 5);
        eligeFila(d, QStringLiteral("Buscado"));
    });
    v->BotonBusqueda()->click();
    EXPECT_EQ(caja(*v, "Text1")->text(), "0005");
    EXPECT_EQ(caja(*v, "Text2")->text(), "Buscado");
    // A widget has the focus only while its window is active, so the window must be active again
    // after the list closes before the focus is checked.
    EXPECT_TRUE(torvex::test::EsperaActiva(v.get()));
    EXPECT_TRUE(caja(*v, "Text2")->hasFocus());
    // The chosen code is cleared from the shared state once used, so that closing the next list
    // without a choice cannot bring it back.
    EXPECT_EQ(session::busqueda().CodigoSeleccionado, "");

    enLaBusqueda([](session::LISEM &d) { d.close(); }); // nothing chosen
    v->BotonBusqueda()->click();
    EXPECT_EQ(caja(*v, "Text1")->text(), "0005");
}

// The record keeps the path of the picture and not its contents, so the file itself must stay
// where it is.
TEST_F(Fabricantes, LaImagenSeGuardaComoRutaDelFichero)
{
    const QString ruta = CarpetaPrograma() + "/logo.png";
    QImage logo(20, 10, QImage::Format_RGB32);
    logo.fill(Qt::red);
    logo.save(ruta);
    fabricante("0001", "Con logo");
    auto v = abre<FABRICANTES>();
    escribe(caja(*v, "Text1"), QStringLiteral("1"));
    // Choosing a file must not move the program's working folder, so it is noted here and compared
    // afterwards.
    const QString carpeta = QDir::currentPath();
    // The first answer is a file and the second an empty path, which is what a cancelled dialog
    // gives.
    dialogos.Responde(ruta).Responde(QString());
    v->Imagen()->Agrega();
    EXPECT_EQ(v->Imagen()->Ruta(), ruta);
    EXPECT_FALSE(v->Imagen()->Picture1()->pixmap().isNull());
    EXPECT_EQ(dialogos.Ultima().titulo, "Seleccionar archivos de Imagen");
    v->Imagen()->Agrega(); // cancelled: the first one stays
    EXPECT_EQ(v->Imagen()->Ruta(), ruta);
    EXPECT_EQ(QDir::currentPath(), carpeta);
    alt(*v, Qt::Key_G);
    EXPECT_EQ(FABRICANTES::Tabla().Lee(QStringLiteral("0001"))->value("FABIMAGEN").toString(), ruta);

    escribe(caja(*v, "Text1"), QStringLiteral("1")); // read and saved unchanged: the path stays
    alt(*v, Qt::Key_G);
    EXPECT_EQ(FABRICANTES::Tabla().Lee(QStringLiteral("0001"))->value("FABIMAGEN").toString(), ruta);

    escribe(caja(*v, "Text1"), QStringLiteral("1"));
    // Removing the picture changes only the window. The stored path is emptied by the save that
    // follows.
    v->Imagen()->findChild<QAction *>("Elimina")->trigger();
    alt(*v, Qt::Key_G);
    EXPECT_EQ(FABRICANTES::Tabla().Lee(QStringLiteral("0001"))->value("FABIMAGEN").toString(), "");
    EXPECT_EQ(v->Imagen()->findChild<QAction *>("agreag")->text(), "&Agregar Imagesn");
}

TEST_F(Fabricantes, PanelDeTituloAyudaLuzYMensaje)
{
    VentanaMaestro::NombrePrograma = QStringLiteral("TORVEX");
    auto v = abre<FABRICANTES>();
    EXPECT_EQ(empresa.Barra()->Tools("Mensaje")->Caption(), "  Mantenimiento de Fabricantes");

    // A right click on the title prepares the menu and notes in the session which window was
    // meant. The delete entry is off.
    QTest::mousePress(v->PanelTitulo(), Qt::RightButton);
    EXPECT_EQ(empresa.Barra()->Tools("mnuanade")->Caption(), "Añadir Mantenimiento de Fabricantes a mi gestión");
    EXPECT_FALSE(empresa.Barra()->Tools("mnuBorra")->Enabled());
    EXPECT_EQ(session::mando().AccesoTitulo, "  Mantenimiento de Fabricantes");
    EXPECT_EQ(session::mando().AccesoClave, "FABRICANTES");
    ASSERT_NE(QApplication::activePopupWidget(), nullptr);
    // An open popup takes the mouse and keyboard for itself, so it is closed before the next
    // steps.
    QApplication::activePopupWidget()->close();

    lateral(*v, "AYUDA");
    ASSERT_EQ(lanzador.Llamadas().size(), 1);
    EXPECT_EQ(lanzador.Llamadas()[0].objetivo, "html\\torv8nub.htm");

    // Sends the move straight to the widget, so the result does not depend on where the real
    // pointer is.
    const auto mueve = [](QWidget *w) {
        QMouseEvent e(QEvent::MouseMove, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
        QCoreApplication::sendEvent(w, &e);
    };
    // Moving over the image lights it, and moving over the side bar puts it out again.
    mueve(v->imgob());
    EXPECT_TRUE(v->LuzEncendida());
    mueve(v->BarraLateral());
    EXPECT_FALSE(v->LuzEncendida());
    EXPECT_EQ(v->imgob()->toolTip(), "Torvex.- Ver.3.32 Build 3400");

    alt(*v, Qt::Key_S);
    EXPECT_FALSE(v->isVisible());
}

} // namespace

namespace {

// The code typed short is filled out and looked up however its box is left,
// and also when the record is saved from it without leaving it: by the key
// or from the side bar. A code stored shows its record; a new one is stored
// filled out.
TEST_F(Fabricantes, ElCodigoTecleadoSeRellenaComoSeDejeLaCaja)
{
    fabricante("0042", "Acme");
    // deja is the way of leaving the box. The mouse click goes to the viewport, since that is the
    // part of a QPlainTextEdit that receives mouse events.
    const struct {
        const char *como, *tecleado, *codigo, *descripcion;
        std::function<void(FABRICANTES &)> deja;
    } casos[] = {
        {"Tab", "42", "0042", "Acme", [](FABRICANTES &v) { QTest::keyClick(v.CajaCodigo(), Qt::Key_Tab); }},
        {"Intro", "42", "0042", "Acme", [](FABRICANTES &v) { QTest::keyClick(v.CajaCodigo(), Qt::Key_Return); }},
        {"un clic en las notas", "42", "0042", "Acme",
         [](FABRICANTES &v) { QTest::mouseClick(v.findChild<QPlainTextEdit *>("Text3")->viewport(), Qt::LeftButton); }},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.como);
        auto v = abre<FABRICANTES>();
        v->CajaCodigo()->setFocus();
        // Typed key by key, so the box sees an edit by the user and not a text set by code.
        QTest::keyClicks(v->CajaCodigo(), QString::fromLatin1(c.tecleado));
        c.deja(*v);
        // Lets any work queued by the change of focus finish before the boxes are read.
        QApplication::processEvents();
        EXPECT_EQ(v->CajaCodigo()->text(), c.codigo);
        EXPECT_EQ(caja(*v, "Text2")->text(), c.descripcion);
        // The focus must have moved on, not been sent back to the code.
        EXPECT_NE(QApplication::focusWidget(), v->CajaCodigo());
    }
    // Saved from the code box itself: the record stored is the code's.
    const std::pair<const char *, std::function<void(FABRICANTES &)>> grabados[] = {
        {"0045", [](FABRICANTES &v) { alt(v, Qt::Key_G); }},
        {"0046", [](FABRICANTES &v) { lateral(v, "GRABAR"); }},
    };
    // mid(2) types only the last two digits, 45 for 0045. The box is never left before the save,
    // so the save itself has to fill out the code.
    for (const auto &[codigo, graba] : grabados) {
        SCOPED_TRACE(codigo);
        auto v = abre<FABRICANTES>();
        v->CajaCodigo()->setFocus();
        QTest::keyClicks(v->CajaCodigo(), QString::fromLatin1(codigo).mid(2));
        graba(*v);
        EXPECT_TRUE(FABRICANTES::Tabla().Existe(QString::fromLatin1(codigo)));
        // A row under the short code would mean that the text was stored as typed.
        EXPECT_FALSE(FABRICANTES::Tabla().Existe(QString::fromLatin1(codigo).mid(2)));
    }
    EXPECT_TRUE(dialogos.Errores().isEmpty());
}

} // namespace
