/*
 * Drives the PDF export of a report template end to end, on disk and by mail, and judges it by
 * reading back the PDF's text, the saved mail or the refusal's words. A fixture builds two small
 * databases and a template whose table paths lead nowhere, and a helper brings an exporter to a
 * usable state: open first, then relocate, title, select and sort. The mail window is modal, so
 * its input is queued on a zero timer before the call that opens it, while message boxes, file
 * dialogs and program launches are answered by scripted objects that must exist before that call.
 * The last two tests are a pair: one runs the other in a separate process, passing the destination
 * in the environment.
 */
#include "components/pdf/Exportinpdf.h"
#include "reports/dialogo/CorreoSaliente.h"
#include "reports/dialogo/Form1.h"

#include "data/AjustesInstalacion.h"
#include "platform/core/ProgramFolder.h"
#include "platform/devices/LanzadorGrabador.h"
#include "platform/registry/Registro.h"
#include "platform/ui/DialogosGuion.h"
#include "support/BasePrueba.h"
#include "support/InstalacionDePrueba.h"
#include "support/MensajeEml.h"
#include "support/PlantadoAlEscribir.h"
#include "support/ProgramaExterno.h"
#include "support/TestEnv.h"
#include "support/TextoPdf.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace torvex;
using namespace torvex::paperwick;
using namespace torvex::reports;

namespace {

using dao::FieldType;

// Families with their articles through a subreport. Both tables name files
// that do not exist here: the caller points them at the real ones.
const char *Plantilla = R"xml(<informe>
  <tablas><tabla nombre="Fami" fichero="C:\Nada\FAMILIAS.MDB"/></tablas>
  <formula nombre="Titulo">'Sin título'</formula>
  <encabezadoInforme alto="10"><campo x="0" y="0" ancho="120" alto="8" origen="{@Titulo}"/></encabezadoInforme>
  <detalle alto="8">
    <campo x="0" y="1" ancho="80" alto="6" origen="'Familia ' + {Fami.Nombre}"/>
    <subinforme nombre="Articulos" enlace="{ArticulosTabla.Familia}={Fami.Codigo}">
      <tablas><tabla nombre="ArticulosTabla" fichero="D:\Copia\ARTICULOS.MDB"/></tablas>
      <orden campo="{ArticulosTabla.Codigo}"/>
      <detalle alto="5"><campo x="10" y="0" ancho="80" alto="5" origen="{ArticulosTabla.Codigo} + ' ' + {ArticulosTabla.Nombre}"/></detalle>
    </subinforme>
  </detalle>
</informe>)xml";

// Googletest builds a new fixture for each test, so SetUp rewrites the databases and the template
// and no test sees another's changes to them. The members are paths, not open files.
class Paperwick : public ::testing::Test
{
protected:
    void SetUp() override
    {
        carpeta = test::freshDir("pdf");
        QDir().mkpath(carpeta + "/otra");
        familias = carpeta + "/Familias de prueba.MDB";
        // Neither file has the name or folder the template gives, so rows can reach a PDF only
        // through the relocation calls.
        articulos = carpeta + "/otra/Articulos de otra.MDB";
        {
            // The inner block ends both builders before a test opens, copies or compares the
            // files.
            test::BasePrueba f(familias);
            f.tabla("Fami", {{"Codigo", FieldType::Text, 4}, {"Nombre", FieldType::Text, 30}},
                    {{"FERR", "Ferretería"}, {"PINT", "Pinturas"}, {"JARD", "Jardín"}});
            test::BasePrueba a(articulos);
            // Brocha is the one article of PINT, so leaving that family out must drop its article
            // too. FERR has two, enough to show a subreport with more than one line.
            a.tabla("ArticulosTabla",
                    {{"Codigo", FieldType::Text, 4}, {"Nombre", FieldType::Text, 30}, {"Familia", FieldType::Text, 4}},
                    {{"A1", "Martillo", "FERR"}, {"B1", "Brocha", "PINT"}, {"C1", "Rastrillo", "JARD"},
                     {"A2", "Alicates", "FERR"}});
        }
        // The base name matters later: the mail tests expect an attachment called Familias.pdf and
        // a suggested file called Familias.eml.
        plantilla = carpeta + "/Familias.rpt";
        QFile p(plantilla);
        ASSERT_TRUE(p.open(QIODevice::WriteOnly));
        p.write(Plantilla);
    }

    // The report as a caller sets it up: relocated, titled, selected, sorted.
    void prepara(Exportinpdf &e)
    {
        // Opening comes first because relocating or selecting with no report open answers
        // SinObjeto. The helper returns void as ASSERT requires, and a failed ASSERT leaves the
        // helper alone, not the test that called it.
        ASSERT_EQ(e.ABRIRINFORME(plantilla), 0) << e.UltimoError().toStdString();
        ASSERT_EQ(e.LOCALIZADB(familias, 1), 0);
        // Table numbers start at 1. Mind the order of the arguments: here the file comes last,
        // while LOCALIZADB takes it first.
        ASSERT_EQ(e.LOCALIZASUBDB("Articulos", 1, articulos), 0);
        // The value is formula text and not a plain string, hence the single quotes inside the
        // double ones.
        ASSERT_EQ(e.FORMULAVALUE("Titulo", "'Catálogo de familias'"), 0);
        ASSERT_EQ(e.FORMULASELECREG("{Fami.Codigo} <> 'PINT'"), 0);
        // With PINT selected away, Ferretería and Jardín remain. Descending by name puts Jardín
        // first, the reverse of the order in which they were stored, so the PDF shows whether the
        // sort took effect.
        ASSERT_EQ(e.ESTABLECEORDER("Nombre", 1, DESCENDENTE), 0);
    }

    // The words of a PDF, one line each, blanks squeezed.
    static QStringList lineas(const QString &pdf)
    {
        // Dropping empty lines and collapsing runs of blanks keeps the comparison on words and
        // their order, whatever spacing the text extraction gives.
        QStringList l;
        for (const QString &x : test::textoPdf(pdf).split(u'\n'))
            if (!x.trimmed().isEmpty())
                l << x.simplified();
        return l;
    }

    QString carpeta, familias, articulos, plantilla;
};

TEST_F(Paperwick, ExportaLaPlantillaReubicadaConSuSeleccionYSuOrden)
{
    Exportinpdf e;
    prepara(e);
    EXPECT_EQ(e.getntables(), 1);
    EXPECT_EQ(e.getnsubreports(), 1);
    EXPECT_EQ(e.getsubreportname(1), "Articulos");
    // Names are numbered from 1 as well, and a number out of range gives an empty string rather
    // than an error; with one table, 0 and 2 are both out of range.
    EXPECT_EQ(e.getsubreportname(2), "");
    EXPECT_EQ(e.getntablesinsureport("Articulos"), 1);
    EXPECT_EQ(e.getntablesinsureport("articulos"), 0) << "subreport names are matched exactly";
    // The path reported is the relocated one, not the path written in the template.
    EXPECT_EQ(e.getdatabasename(1), familias);
    EXPECT_EQ(e.getdatabasename(0), "");
    EXPECT_EQ(e.getdatabasename(2), "");
    EXPECT_EQ(e.getdatabasenameinsureport("Articulos", 1), articulos);
    EXPECT_EQ(e.selecprinter("PDF", "LPT1:", "winspool"), 0);

    const QString pdf = carpeta + "/Familias.pdf";
    ASSERT_EQ(e.Exportinpdftodisk(pdf), 0) << e.UltimoError().toStdString();
    // Each setting leaves its mark here: the new title instead of 'Sin título', no Pinturas and no
    // Brocha, Jardín before Ferretería, and the articles under their own family by code.
    EXPECT_EQ(lineas(pdf), (QStringList{"Catálogo de familias", "Familia Jardín", "C1 Rastrillo", "Familia Ferretería",
                                        "A1 Martillo", "A2 Alicates"}));
    test::guardaArtefacto(pdf, "Paperwick.pdf");
    e.CLOSEREPORT();
    // The same call worked a moment ago, so the answer shows that closing drops the report.
    EXPECT_EQ(e.Exportinpdftodisk(pdf), errores::SinObjeto);
}

TEST_F(Paperwick, LosFallosDevuelvenSuNumeroEntero)
{
    Exportinpdf e;
    // Nothing open yet.
    EXPECT_EQ(e.LOCALIZADB(familias, 1), errores::SinObjeto);
    EXPECT_EQ(e.FORMULASELECREG("true"), errores::SinObjeto);
    EXPECT_EQ(e.getntables(), 0);
    EXPECT_EQ(e.getdatabasename(1), "");
    // Choosing the printer needs no open report, unlike the calls before it.
    EXPECT_EQ(e.selecprinter("PDF", "LPT1:", "winspool"), 0);
    EXPECT_EQ(e.ABRIRINFORME(carpeta + "/NoEsta.rpt"), errores::FicheroNoEncontrado);

    ASSERT_EQ(e.ABRIRINFORME(plantilla), 0);
    // Two different faults: a table number past the end is Indice, while a subreport name that
    // isn't found is SinObjeto. A known subreport with a bad table number is Indice again.
    EXPECT_EQ(e.LOCALIZADB(familias, 2), errores::Indice);
    EXPECT_EQ(e.LOCALIZASUBDB("Otro", 1, articulos), errores::SinObjeto);
    EXPECT_EQ(e.LOCALIZASUBDB("Articulos", 2, articulos), errores::Indice);
    // A zero from this call therefore doesn't prove that a formula was changed.
    EXPECT_EQ(e.FORMULAVALUE("titulo", "'x'"), 0) << "no formula of that exact name is no fault";
    // Both databases are relocated so that the selection is the one thing left for the export to
    // fail on.
    ASSERT_EQ(e.LOCALIZADB(familias, 1), 0);
    ASSERT_EQ(e.LOCALIZASUBDB("Articulos", 1, articulos), 0);
    // A selection that does not parse: the engine's number, beyond 16 bits.
    ASSERT_EQ(e.FORMULASELECREG("{Fami.Codigo} = "), 0);
    // The broken selection was accepted with 0 when it was set; the fault comes out here, when the
    // report is run. Callers must check the export's answer too.
    const qint32 n = e.Exportinpdftodisk(carpeta + "/x.pdf");
    EXPECT_EQ(n, errores::Informe);
    // -32768 is the lowest value 16 bits can hold, so a narrower return type anywhere on the way
    // would change this number.
    EXPECT_LT(n, -32768);
    EXPECT_FALSE(QFile::exists(carpeta + "/x.pdf"));
}

TEST_F(Paperwick, ElPapelElegidoEsElDelPdf)
{
    // A point is 1/72 inch: A4 is 210 x 297 mm, and 210 / 25.4 * 72 gives 595. A3's 297 x 420 mm
    // gives 842 x 1191, and letter's 8.5 x 11 inches gives 612 x 792. The first case fixes what
    // leaving both choices at their default means, upright A4.
    const struct {
        papelorintacion orientacion;
        papersize papel;
        const char *tamano; // as pdfinfo gives it, in points
    } casos[] = {
        {papelorintacion::defeault, papersize::defeault, "595 x 842 pts (A4)"},
        {papelorintacion::orizontal, papersize::a4, "842 x 595 pts (A4)"},
        {papelorintacion::vertical, papersize::a3, "842 x 1191 pts (A3)"},
        {papelorintacion::defeault, papersize::carta, "612 x 792 pts (letter)"},
    };
    for (const auto &c : casos) {
        // A new exporter per case, so no paper or orientation carries over from the one before.
        Exportinpdf e;
        prepara(e);
        EXPECT_EQ(e.selecprinter("PDF", "LPT1:", "winspool", c.orientacion, c.papel), 0);
        // The same file is used by all the cases, so from the second on the export also has to
        // replace an existing PDF; a stale one would show the previous size.
        const QString pdf = carpeta + "/papel.pdf";
        ASSERT_EQ(e.Exportinpdftodisk(pdf), 0);
        const test::SalidaExterna s = test::EjecutaExterno("pdfinfo", {pdf}, carpeta);
        ASSERT_TRUE(s.ok()) << s.informe();
        const QString info = QString::fromUtf8(s.salida);
        EXPECT_TRUE(info.contains(QString::fromLatin1(c.tamano))) << info.toStdString();
    }
}

// A folder that doesn't exist also gives an empty list, so comparing with an empty list works
// whether or not the outbox has been created.
QStringList correos(const QString &carpeta) { return QDir(carpeta).entryList({"*.eml"}, QDir::Files); }

TEST_F(Paperwick, ElCorreoQuedaEnLaBandejaConElPdfAdjunto)
{
    // The outbox is an installation setting.
    const QString bandeja = carpeta + "/Bandeja";
    // The key has to exist before the value is written under it.
    ASSERT_EQ(CreaClaveRegistro(data::ClaveAjustesInstalacion, Hive::LocalMachine), 0);
    RaizRegistro = 1;
    ASSERT_EQ(ESCRIBEREGISTRO(data::ClaveAjustesInstalacion, "CarpetaCorreoSaliente", bandeja, 1), 0);
    // Confirms that the setting is in force; otherwise the checks for an empty outbox below would
    // be looking in the wrong folder.
    EXPECT_EQ(CarpetaCorreoSaliente(), bandeja);

    Exportinpdf e;
    prepara(e);
    // Header fields that would add headers of their own are refused.
    for (const char *malo : {"ana@ejemplo.es\r\nBcc: otro@ejemplo.es", "ana@ejemplo.es\n", "ana\x07@ejemplo.es"})
        EXPECT_EQ(e.ExportinpdftoMapi(QString::fromLatin1(malo), "Catálogo", "Texto"), errores::Argumento) << malo;
    EXPECT_EQ(e.ExportinpdftoMapi("ana@ejemplo.es", "Catálogo\nBcc: x@y.es", "Texto"), errores::Argumento);
    // The copy list is held to the same rule, and a lone carriage return at its end is enough for
    // a refusal.
    EXPECT_EQ(e.ExportinpdftoMapi("ana@ejemplo.es", "Catálogo", "Texto", "luis@ejemplo.es\r"), errores::Argumento);
    // The refusals leave no mail behind, so the single file counted further down can come only
    // from the valid call.
    EXPECT_EQ(correos(bandeja), QStringList());

    ASSERT_EQ(e.ExportinpdftoMapi("ana@ejemplo.es", "Catálogo de otoño", "Adjunto el catálogo.\nUn saludo"), 0)
        << e.UltimoError().toStdString();
    const QStringList hay = correos(bandeja);
    ASSERT_EQ(hay.size(), 1);
    const test::Eml m = test::Eml::Lee(bandeja + "/" + hay[0]);
    EXPECT_EQ(m.cabeceras.value("to"), "ana@ejemplo.es");
    EXPECT_FALSE(m.cabeceras.contains("cc")) << "no copy list given";
    // The subject holds an ñ, and mail headers are ASCII, so it travels as a Base64 encoded word.
    // The plain "Precios" of the next test is expected unencoded.
    EXPECT_EQ(m.cabeceras.value("subject"), "=?UTF-8?B?" + QString::fromLatin1(QString("Catálogo de otoño").toUtf8().toBase64()) + "?=");
    EXPECT_TRUE(m.cabeceras.value("content-type").startsWith("multipart/mixed"));
    ASSERT_EQ(m.partes.size(), 2);
    EXPECT_EQ(QString::fromUtf8(m.partes[0].cuerpo), "Adjunto el catálogo.\nUn saludo");
    EXPECT_TRUE(m.partes[1].cabeceras.value("content-type").startsWith("application/pdf"));
    EXPECT_EQ(m.partes[1].cabeceras.value("content-disposition"), "attachment; filename=\"Familias.pdf\"");
    // The text reader takes a path, so the attachment's bytes go to a file first; it is closed
    // before reading so that nothing stays in the buffer.
    const QString adjunto = carpeta + "/adjunto.pdf";
    QFile f(adjunto);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(m.partes[1].cuerpo);
    f.close();
    EXPECT_TRUE(m.partes[1].cuerpo.startsWith("%PDF"));
    EXPECT_TRUE(test::textoPdf(adjunto).contains("Familia Jardín"));
}

TEST_F(Paperwick, LaVentanaDeCorreoCompruebaElDestinatario)
{
    // No mail program here: the mail is saved where the user says.
    devices::LanzadorGrabador lanzador;
    // Answering that xdg-email isn't found sends the mail down the other path, where the user is
    // asked for a file to save it in.
    lanzador.FijaResultado("xdg-email", devices::ResultadoLanzamiento::Falla(
                                            devices::ResultadoLanzamiento::Estado::NoEncontrado, "xdg-email"));
    const QString guardado = carpeta + "/Precios.eml";
    ui::DialogosGuion guion;
    // Answers are used in the order the dialogs appear: an OK for each of the three refused
    // attempts, the path for the save dialog, and an OK for the notice that the mail was saved.
    guion.Responde(ui::vbOK).Responde(ui::vbOK).Responde(ui::vbOK).Responde(guardado).Responde(ui::vbOK);
    Exportinpdf e;
    prepara(e);
    // No outbox is set in this test, so the place to watch is the one inside the program folder.
    const QString bandeja = CarpetaPrograma() + "/Correo saliente";

    // Closed with its close box: nothing is sent.
    QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
    // The timer had to be queued first: sendMail blocks in the modal window's event loop, and the
    // shot fires inside it. Closing answers 0, the same as sending, so the empty outbox is what
    // tells them apart.
    EXPECT_EQ(e.sendMail(), 0);
    EXPECT_EQ(correos(bandeja), QStringList());

    // One callback makes all the attempts. A refused click keeps the window open, so the pointer
    // taken at the start stays good until the last click, which is accepted.
    QTimer::singleShot(0, [] {
        auto *v = qobject_cast<Form1 *>(QApplication::activeModalWidget());
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->windowTitle(), "Enviar Correo");
        EXPECT_EQ(v->Text1()->text(), "");
        v->Command1()->click(); // no addressee
        v->Text1()->setText("ana@ejemplo");
        v->Command1()->click(); // no dot after "@"
        v->Text1()->setText("ana@ejemplo.es");
        v->Text3()->setText("Precios");
        // The address is valid by now, so the copy list is the one field at fault. U+2028 is
        // neither a carriage return nor a line feed, which shows that the check covers Unicode
        // line breaks too.
        v->Text2()->setText("luis@ejemplo.es\u2028jefe@ejemplo.es");
        v->Command1()->click(); // a line separator in the copy list
        EXPECT_TRUE(v->isVisible());
        // The blanks around the three texts are put there to be trimmed: the saved headers and
        // body are compared without them.
        v->Text1()->setText("  ana@ejemplo.es  ");
        v->Text2()->setText(" luis@ejemplo.es ");
        v->RichTextBox1()->setPlainText("  Le envío los precios.  ");
        v->Command1()->click();
    });
    ASSERT_EQ(e.sendMail(), 0) << e.UltimoError().toStdString();
    // Texts are compared letter for letter, unusual spelling included, so correcting a message in
    // the program means changing it here as well.
    EXPECT_EQ(guion.Mensajes(),
              (QStringList{"No Hay destinatario de correo",
                           "Se han encontrado errores en la direción des destinatario, por favor compruevelo",
                           "Los campos Para, C.C y Asunto no admiten saltos de línea ni caracteres de control.",
                           "No hay ningún programa de correo en este equipo. El mensaje, con el documento adjunto, se "
                           "ha guardado en " + guardado + ". Ábralo con su programa de correo para enviarlo."}));
    // Requests count from 0, so this is the title of the third box, the one about line breaks.
    EXPECT_EQ(guion.Peticiones()[2].titulo, "Orbsel 6");
    // The mail went to the file the user chose and no copy went to the outbox.
    EXPECT_EQ(correos(bandeja), QStringList());
    const test::Eml m = test::Eml::Lee(guardado);
    EXPECT_EQ(m.cabeceras.value("to"), "ana@ejemplo.es");
    EXPECT_EQ(m.cabeceras.value("cc"), "luis@ejemplo.es");
    EXPECT_EQ(m.cabeceras.value("subject"), "Precios");
    // The body is the trimmed text, a blank line and a fixed footer, joined with CRLF.
    EXPECT_EQ(QString::fromUtf8(m.partes[0].cuerpo),
              "Le envío los precios.\r\n\r\nPara poder abrir e imprimir el documento adjunto es necesario tener "
              "instalada la aplicacion Acrobat Reader, si no la posee pude descargarla gratuitamente en la siguiete "
              "dirección:\r\nhttps://get.adobe.com/es/reader/");
}

// What the user types into the mail window, and "Enviar".
void tecleaCorreo(const char *para, const char *asunto, const char *texto)
{
    // The callback runs after this function has returned, inside the window's event loop, so it
    // copies the pointers. The strings they point to must still exist then; literals do. Call this
    // before sendMail, which doesn't return until the window closes.
    QTimer::singleShot(0, [=] {
        auto *v = qobject_cast<Form1 *>(QApplication::activeModalWidget());
        ASSERT_NE(v, nullptr);
        QTest::keyClicks(v->Text1(), QString::fromUtf8(para));
        QTest::keyClicks(v->Text3(), QString::fromUtf8(asunto));
        QTest::keyClicks(v->RichTextBox1(), QString::fromUtf8(texto));
        v->Command1()->click();
    });
}

// It begins with two CRLFs, which end the typed text and leave a blank line. These are UTF-8
// bytes, so callers convert them with fromUtf8.
const char *const PieCorreo = "\r\n\r\nPara poder abrir e imprimir el documento adjunto es necesario tener instalada la "
                              "aplicacion Acrobat Reader, si no la posee pude descargarla gratuitamente en la siguiete "
                              "dirección:\r\nhttps://get.adobe.com/es/reader/";

// The mail typed in the window goes to the desktop's mail program, the PDF
// attached from the outbox, where it stays for the program to read.
TEST_F(Paperwick, ElCorreoTecleadoSeAbreEnElProgramaDeCorreo)
{
    // No result is set for xdg-email here, and the launch counts as done: the closing message says
    // that the mail program was opened. That message is the one dialog, hence the single answer.
    devices::LanzadorGrabador lanzador;
    ui::DialogosGuion guion;
    guion.Responde(ui::vbOK);
    Exportinpdf e;
    prepara(e);
    tecleaCorreo("ana@ejemplo.es", "Catalogo de otono", "Le envio el catalogo.");
    ASSERT_EQ(e.sendMail(), 0) << e.UltimoError().toStdString();
    ASSERT_EQ(lanzador.Llamadas().size(), 1);
    const auto &l = lanzador.Llamadas()[0];
    EXPECT_EQ(l.objetivo, "xdg-email");
    ASSERT_EQ(l.argumentos.size(), 8);
    // The arguments count from 0: --utf8, --subject and its text, --body and its text, --attach,
    // then the path at 6 and the addressee at 7. The path is taken from the call because its
    // folder's name isn't known beforehand; its start and file name are checked separately below.
    const QString adjunto = l.argumentos[6];
    EXPECT_EQ(l.argumentos, (QStringList{"--utf8", "--subject", "Catalogo de otono", "--body",
                                         "Le envio el catalogo." + QString::fromUtf8(PieCorreo),
                                         "--attach", adjunto, "ana@ejemplo.es"}));
    EXPECT_TRUE(adjunto.startsWith(CarpetaPrograma() + "/Correo saliente/Adjunto-")) << adjunto.toStdString();
    EXPECT_EQ(QFileInfo(adjunto).fileName(), "Familias.pdf");
    EXPECT_TRUE(test::textoPdf(adjunto).contains("Familia Jardín"));
    EXPECT_EQ(guion.Mensajes(), QStringList{"Se ha abierto su programa de correo con el documento Familias.pdf "
                                            "adjunto: revise el mensaje y envíelo desde allí."});
    EXPECT_TRUE(guion.Errores().isEmpty());
}

// With no mail program, the mail typed is saved as a message file where the
// user chooses: the dialog opens in the user's documents folder (made if it
// was not there), and a place refused, the program folder, says why and
// gives the dialog back, the mail as it was typed; the next place takes it.
TEST_F(Paperwick, SinProgramaDeCorreoElCorreoSeGuardaYUnSitioRehusadoVuelveAPreguntar)
{
    devices::LanzadorGrabador lanzador;
    lanzador.FijaResultado("xdg-email", devices::ResultadoLanzamiento::Falla(
                                            devices::ResultadoLanzamiento::Estado::NoEncontrado, "xdg-email"));
    const QString documentos = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // This must come before the removal: an empty path makes QDir mean the current folder, which
    // would then be deleted with its contents.
    ASSERT_FALSE(documentos.isEmpty());
    // Removed so that finding the folder at the end proves that the save dialog's path made it.
    // Everything in it goes, so the test has to run with a documents folder of its own.
    QDir(documentos).removeRecursively();
    const QString enElPrograma = CarpetaPrograma() + "/Familias.eml";
    // Chosen without an extension on purpose; the file is expected with .eml added.
    const QString elegido = documentos + "/Catálogo para Ana";
    ui::DialogosGuion guion;
    // In order: a place that is refused, an OK for the reason, a second place, and an OK for the
    // closing notice.
    guion.Responde(enElPrograma).Responde(ui::vbOK).Responde(elegido).Responde(ui::vbOK);
    Exportinpdf e;
    prepara(e);
    tecleaCorreo("ana@ejemplo.es", "Catalogo de otono", "Le envio el catalogo.");
    ASSERT_EQ(e.sendMail(), 0) << e.UltimoError().toStdString();

    const auto &p = guion.Peticiones();
    ASSERT_EQ(p.size(), 4);
    // Requests 0 and 2 are the save dialogs, 1 and 3 the messages. Both dialogs must open in the
    // documents folder, so the refused folder isn't carried into the second one.
    for (int i : {0, 2}) {
        EXPECT_EQ(p[i].tipo, ui::DialogosGuion::Tipo::GuardaFichero);
        EXPECT_EQ(p[i].carpeta, documentos);
        EXPECT_EQ(p[i].porDefecto, "Familias.eml");
    }
    EXPECT_TRUE(QFileInfo(documentos).isDir());
    EXPECT_EQ(p[1].texto, "No se ha podido guardar el mensaje: " + enElPrograma +
                              " está en la carpeta del programa, que guarda sus propios ficheros: no se escribe allí. "
                              "Elija una carpeta fuera de ella.");
    EXPECT_EQ(p[3].texto, "No hay ningún programa de correo en este equipo. El mensaje, con el documento adjunto, se ha "
                          "guardado en " + elegido + ".eml. Ábralo con su programa de correo para enviarlo.");
    EXPECT_FALSE(QFileInfo::exists(enElPrograma));
    const test::Eml m = test::Eml::Lee(elegido + ".eml");
    EXPECT_EQ(m.cabeceras.value("to"), "ana@ejemplo.es");
    EXPECT_EQ(m.cabeceras.value("subject"), "Catalogo de otono");
    // Both parts are checked again because the mail has been through a refusal: the typed text and
    // the attachment must come out unharmed.
    ASSERT_EQ(m.partes.size(), 2);
    EXPECT_EQ(QString::fromUtf8(m.partes[0].cuerpo), "Le envio el catalogo." + QString::fromUtf8(PieCorreo));
    EXPECT_EQ(m.partes[1].cabeceras.value("content-disposition"), "attachment; filename=\"Familias.pdf\"");
    // Nothing was left for a mail program that is not there.
    EXPECT_EQ(QDir(CarpetaPrograma() + "/Correo saliente").entryList({"Adjunto-*"}, QDir::Dirs), QStringList());
    EXPECT_TRUE(guion.Errores().isEmpty());
}

} // namespace

namespace {

// A file that can't be opened gives the same empty array as an empty file, so a caller that must
// tell them apart has to check for that itself.
QByteArray bytesDe(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// The export writes a PDF only onto a regular file outside the companies'
// folders and the program folder's own files, replacing one that is there
// whole; a live database, what is no file, a company's folder, the program
// folder's root and a database's lock are refused, saying why, and left as
// they were.
TEST_F(Paperwick, ElPdfNoSeEscribeSobreUnaBaseNiLoQueNoEsUnFicheroNiEnUnaEmpresa)
{
    const QString empresa = CarpetaPrograma() + "/Empresa00001";
    ASSERT_TRUE(QDir().mkpath(empresa));
    const QString clientes = empresa + "/Clientes.mdb";
    // QFile::copy doesn't overwrite, so this also requires that the company's folder hold no
    // Clientes.mdb yet.
    ASSERT_TRUE(QFile::copy(familias, clientes));
    const QString tuberia = carpeta + "/tuberia.pdf";
    // Opening a pipe for writing blocks until something reads from it, and nothing does here, so
    // an export that opened the destination before looking at it would hang.
    ASSERT_EQ(::mkfifo(QFile::encodeName(tuberia).constData(), 0644), 0);
    const QString enlace = carpeta + "/enlace.pdf";
    ASSERT_TRUE(QFile::link(familias, enlace));
    const QString base = carpeta + "/base.pdf";
    ASSERT_TRUE(QFile::copy(familias, base));
    // The two copies and the original are identical, so this one reading serves to check all three
    // afterwards.
    const QByteArray bytesBase = bytesDe(familias);
    // The program folder's own: a till's invoice layout, the lock of a shared
    // database (held, it keeps a database to one process), a company's lock.
    const QString formato = CarpetaPrograma() + "/Factura1.fct";
    const QString cerrojo = CarpetaPrograma() + "/.Maestro de Cuentas.MDB.tvxlock";
    const QString deEmpresa = carpeta + "/.Clientes.mdb.tvxlock";
    for (const QString &f : {formato, cerrojo, deEmpresa}) {
        QFile propio(f);
        ASSERT_TRUE(propio.open(QIODevice::WriteOnly));
        propio.write("suyo");
    }
    const QString raiz = "%1 está en la carpeta del programa, que guarda sus propios ficheros: no se escribe allí. Elija "
                         "una carpeta fuera de ella.";
    const QString bloqueo = "%1 es el bloqueo de una base de datos: no se escribe sobre él. Elija otro nombre.";
    // Some paths break two rules, and the sentence expected shows which wins: the lock inside the
    // program folder is reported as a lock, and the customers' file inside a company's folder as a
    // database, not by their folder.
    const struct {
        const char *caso;
        QString ruta;
        QString dice;
    } casos[] = {
        {"un formato de la carpeta del programa", formato, raiz},
        {"un fichero nuevo en la carpeta del programa", CarpetaPrograma() + "/Informe.pdf", raiz},
        {"el bloqueo de una base compartida", cerrojo, bloqueo},
        {"el bloqueo de una base fuera de la carpeta del programa", deEmpresa, bloqueo},
        {"los clientes de una empresa", clientes, "%1 es una base de datos: no se escribe sobre ella. Elija otro nombre."},
        {"una base con nombre de PDF", base, "%1 es una base de datos: no se escribe sobre ella. Elija otro nombre."},
        {"una tubería", tuberia, "%1 es una tubería y no un fichero: no se escribe en él. Elija otro nombre."},
        {"un enlace a una base", enlace, "%1 es un enlace y no un fichero: no se escribe en él. Elija otro nombre."},
        {"una carpeta", carpeta + "/otra", "%1 es una carpeta y no un fichero: no se escribe en él. Elija otro nombre."},
        {"la carpeta de una empresa", empresa + "/Informe.pdf",
         "%1 está en la carpeta de la empresa 00001, que guarda sólo sus datos: no se escribe allí. Elija una carpeta "
         "fuera de ella."},
    };
    // One exporter goes through all the refusals and then makes a good PDF, so a refusal must
    // leave its report open and usable.
    Exportinpdf e;
    prepara(e);
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // The number is the same for all the cases, so it is the text that shows which rule
        // refused the path.
        EXPECT_EQ(e.Exportinpdftodisk(c.ruta), errores::Escritura);
        EXPECT_EQ(e.UltimoError().toStdString(), c.dice.arg(QDir::toNativeSeparators(c.ruta)).toStdString());
    }
    EXPECT_EQ(bytesDe(clientes), bytesBase);
    EXPECT_EQ(bytesDe(base), bytesBase);
    EXPECT_EQ(bytesDe(familias), bytesBase);
    EXPECT_FALSE(QFileInfo::exists(empresa + "/Informe.pdf"));
    EXPECT_FALSE(QFileInfo::exists(CarpetaPrograma() + "/Informe.pdf"));
    for (const QString &f : {formato, cerrojo, deEmpresa})
        EXPECT_EQ(bytesDe(f), "suyo") << f.toStdString();
    // lstat looks at the name itself and doesn't follow links, so this shows that the pipe is
    // still a pipe and wasn't replaced by a regular file.
    struct stat st {};
    ASSERT_EQ(::lstat(QFile::encodeName(tuberia).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_TRUE(QFileInfo(enlace).isSymLink());

    // An earlier PDF of the user's own is replaced whole, nothing left beside it.
    const QString viejo = carpeta + "/Viejo.pdf";
    {
        // Writing a shorter PDF over the start of this file would leave a long tail of x, which
        // the search for 100 of them in a row finds.
        QFile f(viejo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(200000, 'x'));
    }
    ASSERT_EQ(e.Exportinpdftodisk(viejo), 0) << e.UltimoError().toStdString();
    EXPECT_EQ(lineas(viejo).first(), "Catálogo de familias");
    EXPECT_FALSE(bytesDe(viejo).contains(QByteArray(100, 'x')));
    // Hidden files are listed too, so a temporary file left beside the PDF with its name in it
    // would be seen, even behind a leading dot.
    EXPECT_EQ(QDir(carpeta).entryList({"*Viejo*"}, QDir::Files | QDir::Hidden), QStringList{"Viejo.pdf"});
}

// What the test below runs in a process of its own: the report exported to
// the file its environment names, or mailed into that file's folder as the
// outbox, and what the export answered written down.
TEST_F(Paperwick, ExportaAlDestinoDeSuEntorno)
{
    // In an ordinary run the variable isn't set and the test skips itself; it does its work when
    // the next test starts it with the three variables filled in.
    const QString destino = qEnvironmentVariable("TORVEX_PDF_DESTINO");
    if (destino.isEmpty())
        GTEST_SKIP() << "run by LoPuestoEnElDestinoTrasComprobarloNoSeSustituyeNiSeSigue as the export it holds";
    Exportinpdf e;
    prepara(e);
    qint32 r = 0;
    if (qEnvironmentVariable("TORVEX_PDF_VIA") == "correo") {
        // Just the folder can be passed on, since the export names the mail itself; the caller has
        // to foresee that name.
        ASSERT_EQ(CreaClaveRegistro(data::ClaveAjustesInstalacion, Hive::LocalMachine), 0);
        RaizRegistro = 1;
        ASSERT_EQ(ESCRIBEREGISTRO(data::ClaveAjustesInstalacion, "CarpetaCorreoSaliente", QFileInfo(destino).path(), 1), 0);
        r = e.ExportinpdftoMapi("ana@ejemplo.es", "Catálogo", "Adjunto el catálogo.");
    } else {
        r = e.Exportinpdftodisk(destino);
    }
    // The answer is written down, not asserted, because the caller expects a refusal. The format
    // is the number, a newline and the text of the last error.
    QFile dice(qEnvironmentVariable("TORVEX_PDF_DICE"));
    ASSERT_TRUE(dice.open(QIODevice::WriteOnly));
    dice.write(QByteArray::number(r) + '\n' + e.UltimoError().toUtf8());
}

// A PDF exported to disk, and a mail left in the outbox, whose name gets a
// link to a company's customers, a pipe or a device after the export
// checked it, just as the file goes in: the export refuses, naming what is
// there, which stays as it was, and the customers' file of the company
// TORVEX made is untouched; nothing of the export is left beside it.
TEST_F(Paperwick, LoPuestoEnElDestinoTrasComprobarloNoSeSustituyeNiSeSigue)
{
    test::InstalacionDePrueba instalacion;
    const QString clientes = instalacion.CarpetaEmpresa() + "/Clientes.mdb";
    const QByteArray bytesClientes = bytesDe(clientes);
    // bytesDe gives nothing for a file it can't read, and comparing nothing with nothing later
    // would pass without proving that the customers' file is intact.
    ASSERT_FALSE(bytesClientes.isEmpty());
    const QString destinos = test::freshDir("destinos");
    // The object is planted under the final name, so that name must be known in advance. For the
    // mail it comes from the clock: 2026-06-15 at 10:00:00 gives 20260615-100000, and the first
    // mail ends in -1.
    const struct {
        const char *via;
        QString destino;
    } vias[] = {
        {"pdf", destinos + "/pdf/Catalogo.pdf"},
        // The outbox names each mail by the time it leaves, the test's clock's.
        {"correo", destinos + "/bandeja/Correo-20260615-100000-1.eml"},
    };
    const QString dice = destinos + "/dice.txt";
    for (const auto &v : vias)
        for (const test::CasoPlantado &c : test::CasosPlantados) {
            SCOPED_TRACE(std::string(v.via) + ", " + c.caso);
            // The other test is named by a string, so renaming it breaks this call without a
            // compile error. The same goes for the variables it reads.
            const test::Plantacion p =
                test::CorreCaso("Paperwick.ExportaAlDestinoDeSuEntorno", v.destino, c, clientes,
                                {{"TORVEX_PDF_DESTINO", v.destino}, {"TORVEX_PDF_VIA", v.via}, {"TORVEX_PDF_DICE", dice}});
            if (p.Omitida(c))
                continue;
            // Both are needed: without the planted object the export would have nothing to refuse,
            // and the answer file could be one from an earlier case.
            ASSERT_TRUE(p.corrio && p.plantado) << p.salida.toStdString();
            // The path and the description go in through one arg call, which replaces both markers
            // at once, so a percent sign in the path can't be taken for a marker.
            EXPECT_EQ(QString::fromUtf8(bytesDe(dice)).toStdString(),
                      QStringLiteral("%1\n%2 es %3 y no un fichero: no se escribe en él. Elija otro nombre.")
                          .arg(errores::Escritura)
                          .arg(QDir::toNativeSeparators(v.destino), QString::fromUtf8(c.es))
                          .toStdString());
            EXPECT_TRUE(test::QuedaComoSePlanto(c, v.destino, clientes, bytesClientes));
        }
}
