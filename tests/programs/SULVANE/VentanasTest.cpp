/*
 * Exercises the stored settings, the options, main, backup and question windows, and finally the
 * built program itself. Settings go through LeeValorClave and GuardaValorClave and the marks of
 * the file list live in estado(), so a test prepares both before the window or run that reads
 * them. Windows are driven by calling their handlers or clicking their buttons. DialogosGuion
 * supplies the answers to message boxes in order and keeps what was shown, and LanzadorGrabador
 * records the programs that would have been started.
 */
#include "Instalacion.h"

#include "platform/archive/Archivo.h"
#include "platform/devices/LanzadorGrabador.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/CommandBarTool.h"
#include "platform/ui/DialogosGuion.h"
#include "platform/ui/SideBar.h"
#include "platform/ui/SideBarGroup.h"
#include "platform/ui/SideBarItem.h"
#include "programs/SULVANE/ArranqueSulvane.h"
#include "programs/SULVANE/Cadenas.h"
#include "programs/SULVANE/FCopia.h"
#include "programs/SULVANE/FMain.h"
#include "programs/SULVANE/FOpciones.h"
#include "programs/SULVANE/FQuestion.h"
#include "programs/SULVANE/FRes.h"
#include "programs/SULVANE/Respaldo.h"
#include "support/Ejecutable.h"

#include <QApplication>
#include <QCheckBox>
#include <QMap>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace torvex;
using namespace torvex::sulvane;
using test::Instalacion;

namespace {

// Reads with the default root. The file type entries checked further down are read with 2 as a
// third argument instead.
QString lee(const QString &clave, const QString &nombre) { return LeeValorClave(clave, nombre); }

TEST(Ajustes, ElPrimerArranqueEscribeLosValoresYElTipoDeArchivo)
{
    // Sends the desktop and MIME files into the work folder and not the user's own data folder, so
    // it has to be set before RegistraTipoArchivo. It stays set for the rest of the process.
    qputenv("XDG_DATA_HOME", (test::workDir() + QStringLiteral("/xdg")).toUtf8());
    const QString fenlora = test::freshDir(QStringLiteral("fenlora"));
    CreaClave(QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\FENLORA.EXE"));
    // The stored path ends in a blank on purpose. The folder is whatever comes before the last
    // slash, so the blank goes away with the file name and RutaFenlora becomes the folder plus
    // "/".
    GuardaValorClave(QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\FENLORA.EXE"), QString(),
                     fenlora + QStringLiteral("/FENLORA.EXE "));
    InicializaOpciones();
    // The text before the bar is the key below ClaveCopia and the text after it the name of the
    // value. "Copiar|Comp" is thus value Comp of key Copiar, and "General|" is the value of the
    // key itself.
    const std::pair<const char *, QString> valores[] = {
        {"General|", "0"},        {"General|RutaFenlora", fenlora + u'/'}, {"General|RutaTorVex", ""},
        {"Copiar|Comp", "2"},     {"Restaurar|Sob", "2"},                  {"Avanzadas|Registro", "1"},
        {"Avanzadas|Informe", "0"}, {"Avanzadas|Compactar", "1"}};
    for (const auto &[donde, valor] : valores) {
        const QStringList p = QString::fromLatin1(donde).split(u'|');
        EXPECT_EQ(lee(ClaveCopia + u'\\' + p[0], p[1]), valor) << donde;
    }
    // Written once: a value the user removed is not put back.
    GuardaValorClave(ClaveCopiar, QStringLiteral("Comp"), QString());
    InicializaOpciones();
    // The first start wrote "2". Reading 0 here shows both that the second start left the emptied
    // value alone and that an empty value counts as 0.
    EXPECT_EQ(LeeOpcionCompresion(), 0);

    // The blank forces quotes around the path in the desktop entry and the "$" needs escaping
    // inside them, so one path tries both rules.
    RegistraTipoArchivo(QStringLiteral("/opt/torvex $1/bin/SULVANE"));
    EXPECT_EQ(LeeValorClave(".QVK", QString(), 2), "Kestrelon.CopiaTorVex");
    // The open command is built from the folder of FENLORA.EXE, not from the path just passed,
    // which goes into the desktop entry.
    EXPECT_EQ(LeeValorClave("Kestrelon.CopiaTorVex\\Shell\\open\\command", QString(), 2), fenlora + "/SULVANE.EXE %1");
    const QByteArray escritorio =
        test::leeFichero(test::workDir() + QStringLiteral("/xdg/applications/torvex-sulvane.desktop"));
    // "$" escaped for the quoting, that backslash doubled for the file.
    EXPECT_TRUE(escritorio.contains("Exec=\"/opt/torvex \\\\$1/bin/SULVANE\" %f\n")) << escritorio.toStdString();
    EXPECT_TRUE(escritorio.contains("MimeType=application/x-torvex-copia;\n"));
    const QByteArray mime = test::leeFichero(test::workDir() + QStringLiteral("/xdg/mime/packages/torvex-copia.xml"));
    EXPECT_TRUE(mime.contains("<mime-type type=\"application/x-torvex-copia\">"));
    // Archives are named both .QVK and .qvk, so the pattern must not depend on case.
    EXPECT_TRUE(mime.contains("<glob pattern=\"*.qvk\" case-sensitive=\"false\"/>"));
}

TEST(Ajustes, LaRutaDeDatosEsLaCarpetaDeLoGuardado)
{
    Instalacion i;
    // Everything up to the last slash is kept and backslashes are turned round:
    // "C:\Fenlora\FENLORA.EXE" gives "C:/Fenlora/". With no slash at all, as in "sinbarra", there
    // is no folder and the result is empty.
    const std::pair<const char *, const char *> casos[] = {{"C:\\Fenlora\\FENLORA.EXE", "C:/Fenlora/"},
                                                           {"C:\\Fenlora\\", "C:/Fenlora/"},
                                                           {"/srv/torvex/", "/srv/torvex/"},
                                                           {"sinbarra", ""},
                                                           {"   ", ""}};
    for (const auto &[guardado, ruta] : casos) {
        GuardaValorClave(ClaveGeneral, QStringLiteral("RutaFenlora"), QString::fromUtf8(guardado));
        EXPECT_EQ(LeeRutaFenlora(), ruta) << guardado;
    }
}

TEST(Opciones, CerrarSinTocarNadaReescribeLoMostradoYLoQueNoEsOpcionQuedaVacio)
{
    Instalacion i;
    // 7 matches none of the three compression buttons, so the window opens with none chosen.
    GuardaValorClave(ClaveCopiar, QStringLiteral("Comp"), QStringLiteral("7"));
    GuardaValorClave(ClaveRestaurar, QStringLiteral("Sob"), QStringLiteral("1"));
    {
        FOpciones o;
        EXPECT_FALSE(o.Option1->isChecked() || o.Option2->isChecked() || o.Option3->isChecked());
        EXPECT_TRUE(o.Option5->isChecked());
        EXPECT_TRUE(o.Check1->isChecked());
        EXPECT_FALSE(o.Check2->isChecked());
        o.show();
        // Escape closes the window and still saves. What is written is what the window shows, so
        // the 7 turns into an empty value while the valid Sob "1" comes back unchanged.
        QTest::keyClick(&o, Qt::Key_Escape);
        EXPECT_FALSE(o.isVisible());
    }
    EXPECT_EQ(lee(ClaveCopiar, "Comp"), "");
    EXPECT_EQ(lee(ClaveRestaurar, "Sob"), "1");
    EXPECT_EQ(lee(ClaveAvanzadas, "Informe"), "0");
    EXPECT_EQ(lee(ClaveGeneral, "RutaFenlora"), i.datos);

    const QString carpeta = test::freshDir(QStringLiteral("prog"));
    test::escribeFichero(carpeta + QStringLiteral("/torvex.EXE"), "x");
    test::escribeFichero(carpeta + QStringLiteral("/otro.exe"), "x");
    ui::DialogosGuion guion;
    // One answer for each BuscaTorVex call. The first file has the wrong name and leaves the field
    // as it was; the second is accepted and fills both path fields.
    guion.Responde(carpeta + QStringLiteral("/otro.exe")).Responde(carpeta + QStringLiteral("/torvex.EXE"));
    FOpciones o;
    o.Option2->setChecked(true);
    o.Disquete->setText(QStringLiteral(" /media/usb "));
    o.BuscaTorVex();
    EXPECT_EQ(o.RFN->text(), i.datos);
    o.BuscaTorVex();
    EXPECT_EQ(o.RFN->text(), carpeta + QStringLiteral("/torvex.EXE"));
    EXPECT_EQ(o.RTV->text(), o.RFN->text());
    o.done(0);
    // Options are stored counting from 0, so the second button gives "1".
    EXPECT_EQ(lee(ClaveCopiar, "Comp"), "1");
    // The window saved the full path of the chosen program; reading it back yields only its
    // folder. The blanks typed around the diskette folder are gone as well.
    EXPECT_EQ(LeeRutaFenlora(), carpeta + u'/');
    EXPECT_EQ(LeeCarpetaDisquete(), "/media/usb");
}

TEST(Principal, TextosDeLaTablaYProgramasDeLaSuite)
{
    Instalacion i;
    // Set before the window is created, and a new window is made after the change to Spanish, so
    // each one is checked with the language it was built in.
    FijaCatalan(1);
    {
        FMain w;
        EXPECT_EQ(w.ActiveBar1()->Tools("A002")->Caption(), "&Copiar");
        EXPECT_EQ(w.ActiveBar1()->Tools("A005")->Caption(), "&Opcions");
        EXPECT_EQ(w.ActiveBar1()->Tools("A001")->Caption(), "&Arxiu");
    }
    FijaCatalan(0);
    // Has to exist before the first ArrancaAplicacion, so that starts are noted down here and can
    // be counted.
    devices::LanzadorGrabador lanzador;
    FMain w;
    w.show();
    EXPECT_EQ(w.ActiveBar1()->Tools("RESTAURAR")->ToolTipText(), "Restaurar copia de seguridad");
    EXPECT_EQ(w.SSListBar1()->GroupCount(), 2);
    w.grab().save(test::artifactDir() + QStringLiteral("/SULVANE-FMain.png"));
    // Without its App Paths entry the accounting program is not started.
    EXPECT_FALSE(w.ArrancaAplicacion("FENLORA"));
    EXPECT_TRUE(lanzador.Llamadas().isEmpty());
    EXPECT_TRUE(w.isVisible());
    // The main program is this program's sibling, registered or not; the
    // backup program ends once it is started.
    EXPECT_TRUE(w.ArrancaAplicacion("TORVEX"));
    ASSERT_EQ(lanzador.Llamadas().size(), 1);
    EXPECT_EQ(lanzador.Llamadas()[0].objetivo, "TORVEX");
    EXPECT_FALSE(w.isVisible());
    // A registered program whose file is not there is not started.
    const QString orbsel = test::freshDir(QStringLiteral("orbsel"));
    const QString clave = QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\ORBSEL32.EXE");
    CreaClave(clave);
    GuardaValorClave(clave, QString(), orbsel + QStringLiteral("/ORBSEL32.EXE"));
    EXPECT_FALSE(w.ArrancaAplicacion("ORBSEL"));
    // The file is written in lower case although its registered name is in capitals. The start
    // must find it all the same and use the spelling on disk.
    test::escribeFichero(orbsel + QStringLiteral("/orbsel32.exe"), "x");
    // Starting TORVEX closed the window, so it is shown again to see that starting ORBSEL leaves
    // it open.
    w.show();
    EXPECT_TRUE(w.ArrancaAplicacion("ORBSEL"));
    EXPECT_EQ(lanzador.Llamadas().last().objetivo, orbsel + QStringLiteral("/orbsel32.exe"));
    EXPECT_TRUE(w.isVisible()) << "the backup program keeps running beside it";
    FijaCatalan(-1);
}

// Gives each test a full installation with the backup window open on it. Members are destroyed in
// reverse order, so the window goes first, while the dialog script and the data it was using still
// exist.
class VentanaCopia : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The data must be on disk before the window is made, because the tree and the marks are
        // built from what is found there.
        i.creaTodo();
        w = std::make_unique<FCopia>();
        w->resize(1000, 640);
        w->show();
    }
    QStringList nodos() const
    {
        // Parents come before their children, so the flat list also shows the nesting.
        QStringList l;
        for (QTreeWidgetItemIterator it(w->Arbol); *it; ++it)
            l << (*it)->text(0);
        return l;
    }
    Instalacion i;
    ui::DialogosGuion guion;
    std::unique_ptr<FCopia> w;
};

TEST_F(VentanaCopia, ArbolMarcasYCopia)
{
    // Here two blanks separate code and name, against one in the restore window, and the shared
    // part is the bare code.
    EXPECT_EQ(nodos(), (QStringList{"TorVex-Fenlora", "00001  Ferretería Peña, S.L.", "Asientos predefinidos", "Ventas",
                                    "00002  Talleres Ñandú", "Asientos predefinidos", "REGIS"}));
    // The proposed name carries the day as year, month and day, while the notes put the day first.
    // Both texts depend on the test running with a fixed day.
    EXPECT_EQ(w->NFile->text(), test::programDir() + QStringLiteral("/QK20260615.QVK"));
    EXPECT_EQ(w->Notas->toPlainText(), QStringLiteral("Fecha de la Copia: 15/06/2026\n"));

    // Everything comes ticked; with the root chosen "Desmarcar todos" leaves nothing.
    w->PulsaNodo(w->Nodo("M:00001"));
    ASSERT_EQ(w->LFile->rowCount(), 4) << "the company's files, predefined entries included";
    for (int f = 0; f < 4; ++f)
        EXPECT_EQ(w->LFile->item(f, 0)->checkState(), Qt::Checked) << f;
    // The buttons that tick and untick work on the chosen node, so the tests set the current item
    // as well as calling the click handler.
    w->Arbol->setCurrentItem(w->Nodo("M"));
    w->PulsaNodo(w->Nodo("M"));
    w->findChild<QToolButton *>("MarcaNinguno")->click();
    w->RealizaCopia();
    ASSERT_EQ(guion.Peticiones().size(), 1);
    EXPECT_EQ(guion.Ultima().texto, QStringLiteral("No hay archivos seleccionados para copiar"));

    w->PulsaNodo(w->Nodo("M:00001"));
    ASSERT_EQ(w->LFile->rowCount(), 4);
    // Row -1 is the column heading, which changes every row shown. All four were off, so the
    // heading turns them on and the next click turns row 0 off again, leaving three ticked.
    w->PulsaRejilla(-1, 0);
    w->PulsaRejilla(0, 0); // and one back
    // Remembered by name so that the archive can be searched for it later.
    const QString quitado = w->LFile->item(0, 2)->text();
    w->PulsaNodo(w->Arbol->topLevelItem(0)->child(0)->child(0)->child(0));
    EXPECT_EQ(w->LFile->rowCount(), 2);
    w->PulsaNodo(w->Nodo("M:00001"));
    // The mark is also kept as text, "0" or "1", in the user data of the first column.
    EXPECT_EQ(w->LFile->item(0, 0)->data(Qt::UserRole).toString(), "0");
    EXPECT_EQ(w->LFile->item(1, 0)->checkState(), Qt::Checked) << "marks survive clicks on other nodes";
    w->PulsaRejilla(-1, 2); // not the mark column: nothing
    EXPECT_EQ(w->LFile->item(1, 0)->data(Qt::UserRole).toString(), "1");
    w->grab().save(test::artifactDir() + QStringLiteral("/SULVANE-FCopia.png"));

    GuardaValorClave(ClaveAvanzadas, QStringLiteral("Informe"), QStringLiteral("1"));
    devices::LanzadorGrabador lanzador;
    // Forgets the earlier "nothing selected" message, so that the count below covers this run
    // alone.
    guion.Limpia();
    guion.Responde(ui::vbOK);
    w->RealizaCopia();
    ASSERT_EQ(guion.Peticiones().size(), 1);
    EXPECT_EQ(guion.Ultima().texto, QStringLiteral("La copia ha concluido con exito !!!"));
    EXPECT_EQ(guion.Ultima().titulo, QStringLiteral("Fenlora .- Copia Seguridad"));
    // One step for each of the three ticked files, and back to 0 once the copy is over.
    EXPECT_EQ(w->Prog->maximum(), 3);
    EXPECT_EQ(w->Prog->value(), 0);
    QList<archive::EntradaZip> entradas;
    ASSERT_TRUE(archive::Lista(w->NFile->text(), &entradas));
    // A predefined entry left out, both databases in: the company's folder is
    // said whole.
    QStringList ficheros, enteras;
    for (const auto &e : entradas) {
        // The slash in front makes the whole file name match, so a longer name with the same
        // ending is not mistaken for it.
        EXPECT_FALSE(e.nombre.endsWith(u'/' + quitado));
        (e.carpeta ? enteras : ficheros) << e.nombre;
    }
    EXPECT_EQ(ficheros.size(), 3);
    ASSERT_EQ(enteras.size(), 1);
    EXPECT_TRUE(enteras[0].endsWith(QStringLiteral("/Empresa00001/"))) << enteras[0].toStdString();
    ASSERT_EQ(lanzador.Llamadas().size(), 1);
    // With Informe set to "1", a finished copy opens its report, and that is the only program
    // started.
    EXPECT_EQ(lanzador.Llamadas()[0].objetivo, test::programDir() + QStringLiteral("/Informe.txt"));
}

// The program folder's shared files are one part with one name in both
// windows: the code their rows carry, which the restore asks to tick.
TEST_F(VentanaCopia, LaParteComunSeLlamaIgualAlCopiarYAlRestaurar)
{
    ASSERT_TRUE(w->Nodo("M:REGIS"));
    const QString enLaCopia = w->Nodo("M:REGIS")->text(0);
    EXPECT_EQ(enLaCopia, "REGIS");
    w->PulsaNodo(w->Nodo("M:REGIS"));
    ASSERT_GT(w->LFile->rowCount(), 0);
    guion.Responde(ui::vbOK);
    w->RealizaCopia();
    // Checked before the restore window opens, since that window needs the archive this run has
    // written.
    ASSERT_EQ(guion.Mensajes(), QStringList{"La copia ha concluido con exito !!!"});

    estado().LineaComandos = w->NFile->text();
    FRes r;
    r.show();
    ASSERT_TRUE(r.Nodo("M:REGIS"));
    // The restore window puts a blank after the code, so the label is trimmed before the two are
    // compared.
    EXPECT_EQ(r.Nodo("M:REGIS")->text(0).trimmed(), enLaCopia);
    r.done(0);
}

TEST_F(VentanaCopia, MarcarYDesmarcarTodosValenParaLoQueSeMuestra)
{
    // The marks of the list, company by company: "code:marks in list order".
    const auto marcas = [] {
        // Joins the marks of each company in list order, leaving out slot 0. Four files with the
        // second one unticked would read "1011".
        QMap<QString, QString> m;
        for (size_t n = 1; n < estado().ArchivosCopia.size(); ++n)
            m[estado().ArchivosCopia[n].Codigo] += QString::number(estado().ArchivosCopia[n].Marca);
        return m;
    };
    const auto pulsa = [this](const char *boton) { w->findChild<QToolButton *>(boton)->click(); };
    using Marcas = QMap<QString, QString>;
    EXPECT_EQ(marcas(), (Marcas{{"00001", "1111"}, {"00002", "1"}, {"REGIS", "11"}}));
    w->Arbol->setCurrentItem(w->Nodo("M:00002"));
    w->PulsaNodo(w->Nodo("M:00002"));
    pulsa("MarcaNinguno");
    EXPECT_EQ(w->LFile->item(0, 0)->checkState(), Qt::Unchecked);
    // Only company 00002 changes. With the root chosen, the same button then clears all three
    // groups.
    EXPECT_EQ(marcas(), (Marcas{{"00001", "1111"}, {"00002", "0"}, {"REGIS", "11"}}));
    w->Arbol->setCurrentItem(w->Nodo("M"));
    w->PulsaNodo(w->Nodo("M"));
    pulsa("MarcaNinguno");
    EXPECT_EQ(marcas(), (Marcas{{"00001", "0000"}, {"00002", "0"}, {"REGIS", "00"}}));
    // A node without files of its own changes nothing.
    w->Arbol->setCurrentItem(w->Nodo("T:00001"));
    w->PulsaNodo(w->Nodo("T:00001"));
    pulsa("MarcaTodos");
    EXPECT_EQ(marcas(), (Marcas{{"00001", "0000"}, {"00002", "0"}, {"REGIS", "00"}}));
    w->Arbol->setCurrentItem(w->Nodo("M:00001"));
    w->PulsaNodo(w->Nodo("M:00001"));
    pulsa("MarcaTodos");
    for (int f = 0; f < w->LFile->rowCount(); ++f)
        EXPECT_EQ(w->LFile->item(f, 0)->data(Qt::UserRole).toString(), "1") << f;
    // Ticking company 00001 brings back its four files, predefined entries included, and leaves
    // the others off.
    EXPECT_EQ(marcas(), (Marcas{{"00001", "1111"}, {"00002", "0"}, {"REGIS", "00"}}));
}

TEST(Principal, LasVentanasDeCopiaYRestauracionCabenEnLaPrincipalYEnLaPantalla)
{
    Instalacion i;
    i.creaTodo();
    ui::DialogosGuion guion;
    const QRect pantalla = QGuiApplication::primaryScreen()->availableGeometry();
    // An invalid QSize means that the window keeps the size it opens with; the second size is
    // applied by hand.
    const QSize tamanos[] = {QSize(), QSize(640, 480)}; // as it opens; made small by the user
    for (const QSize &t : tamanos) {
        SCOPED_TRACE(t.width());
        FMain m;
        if (t.isValid())
            m.resize(t);
        m.show();
        QApplication::processEvents();
        EXPECT_TRUE(pantalla.contains(m.frameGeometry()));
        for (void (FMain::*abre)() : {&FMain::AbreCopia, &FMain::AbreRestauracion}) {
            QRect vista, marco;
            QTimer mira;
            // The window opened below is modal and does not return until closed, so a timer
            // measures it from inside and then closes it. It captures local variables by
            // reference, which is fine because they outlive that call.
            QObject::connect(&mira, &QTimer::timeout, [&] {
                QWidget *v = QApplication::activeModalWidget();
                if (!v || !v->isVisible())
                    return;
                // Stopped before closing, so that the window is measured once.
                mira.stop();
                vista = v->geometry();
                marco = v->frameGeometry();
                v->close();
            });
            mira.start(10);
            (m.*abre)();
            // The backup or restore window without its frame must lie inside the main one, and
            // with its frame inside the screen. If no window was ever seen the rectangles stay
            // null, and contains() is false for those, so the test fails.
            EXPECT_TRUE(m.geometry().contains(vista)) << vista.width() << "x" << vista.height();
            EXPECT_TRUE(pantalla.contains(marco));
        }
    }
}

TEST(Pregunta, LosBotonesDelReemplazoHablanEspanol)
{
    FQuestion q;
    QStringList textos;
    // Tests that answer the overwrite question pick a button by these names, so the order matters:
    // yes, yes to all, no, cancel.
    for (const char *b : {"Command1", "Command2", "Command3", "Command4"})
        textos << q.findChild<QPushButton *>(b)->text();
    EXPECT_EQ(textos, (QStringList{"&Si", "&Si a todo", "&No", "&Cancelar"}));
}

TEST_F(VentanaCopia, UnaCopiaCanceladaEnElDiscoUnoNoEscribeNiDaExito)
{
    Instalacion::marcaTodo(estado().ArchivosCopia);
    const QString unidad = test::freshDir(QStringLiteral("unidad"));
    // Drive A: is mapped to the folder in Disquete. This one does not exist, which makes the drive
    // look empty.
    GuardaValorClave(ClaveAvanzadas, QStringLiteral("Disquete"), unidad + QStringLiteral("/no puesto"));
    w->NFile->setText(QStringLiteral("A:\\COPIA.QVK"));
    // The answers pair up with the four messages expected below: OK to the first request, OK to
    // "not ready", Cancel to the repeated request, and OK to the notice that the run was
    // cancelled.
    guion.Responde(ui::vbOK).Responde(ui::vbOK).Responde(ui::vbCancel).Responde(ui::vbOK);
    w->RealizaCopia();
    const QStringList esperados{"Inserte el disco nº1 en la unidad", "La unidad no está lista",
                                "Inserte el disco nº1 en la unidad", "Operación cancelada a petición del usuario"};
    EXPECT_EQ(guion.Mensajes(), esperados);
    // Not even the missing folder may have been created by the attempt.
    EXPECT_TRUE(test::contenido(unidad).isEmpty());
}

TEST(Ejecutable, ArrancaSoloYConUnArchivoAbreLaRestauracion)
{
    Instalacion i;
    i.creaTodo();
    std::vector<ArchivoCopia> lista = ListaCopia(i.datos, true);
    Instalacion::marcaTodo(lista);
    PeticionCopia p;
    // The blanks in the name matter: the second case passes it as three separate arguments, and
    // the program has to join them again to find the archive.
    p.archivo = i.copias + QStringLiteral("/Copia con blancos.qvk");
    ASSERT_EQ(EjecutaCopia(lista, p).desenlace, Desenlace::Hecho);
    const struct {
        QStringList argumentos;
        QStringList ventanas;
    } casos[] = {{{}, {"FMain"}},
                 {{i.copias + "/Copia", "con", "blancos.qvk"}, {"FMain", "FRes"}}};
    for (const auto &c : casos) {
        const test::SalidaPrograma s = test::ArrancaEjecutable(QStringLiteral("SULVANE"), c.argumentos);
        ASSERT_TRUE(s.termino) << s.errores.toStdString();
        EXPECT_EQ(s.codigo, 0) << s.errores.toStdString();
        QStringList ventanas = s.ventanas();
        ventanas.removeAll(QString()); // the toolbar's own pop-ups
        // Sorted so that the order in which windows are reported does not matter; the expected
        // lists are in alphabetical order.
        ventanas.sort();
        EXPECT_EQ(ventanas, c.ventanas) << s.errores.toStdString();
        EXPECT_EQ(s.mensajes(), QStringList());
    }
    EXPECT_TRUE(QFileInfo::exists(test::workDir() + QStringLiteral("/xdg/applications/torvex-sulvane.desktop")));
}

} // namespace
