/*
 * Checks how backup entries are classified, how their destinations are worked out and how a
 * restore behaves, both through EjecutaRestauracion and through the FRes window. Most tests build
 * an Instalacion, make an archive with copiaDeTodo or by hand with zipAMano, alter the data on
 * disk and then compare the folder with what it held before. The window and the helpers share the
 * file list in estado(), so the window has to load an archive before its marks can be set. Message
 * boxes are answered by a DialogosGuion created before the run, while the overwrite question needs
 * a timer.
 */
#include "Instalacion.h"
#include "support/ZipAMano.h"

#include "platform/archive/Archivo.h"
#include "platform/ui/DialogosGuion.h"
#include "programs/SULVANE/Cadenas.h"
#include "programs/SULVANE/FQuestion.h"
#include "programs/SULVANE/FRes.h"
#include "programs/SULVANE/Respaldo.h"
#include "programs/SULVANE/Restauracion.h"

#include <quazip.h>
#include <quazipfile.h>
#include <quazipnewinfo.h>

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace torvex;
using namespace torvex::sulvane;
using test::Instalacion;

using torvex::test::zipAMano;

namespace {


// The backup of everything, made through the program's own run.
QString copiaDeTodo(const Instalacion &i)
{
    std::vector<ArchivoCopia> lista = ListaCopia(i.datos, true);
    Instalacion::marcaTodo(lista);
    PeticionCopia p;
    p.archivo = i.copias + QStringLiteral("/COPIA.QVK");
    p.notas = QStringLiteral("Notas de la copia");
    // An ASSERT cannot stand here because it returns without a value and this function returns a
    // QString. A failed backup is therefore reported, but the calling test carries on with the
    // path.
    EXPECT_EQ(EjecutaCopia(lista, p).desenlace, Desenlace::Hecho);
    return p.archivo;
}

// Ticks every listed file of the restore window.
void marcaTodo(FRes &w)
{
    // Slot 0 of the list is not a file, so counting starts at 1. An archive with two entries gives
    // a list of size 3.
    for (size_t n = 1; n < estado().ArchivosCopia.size(); ++n)
        estado().ArchivosCopia[n].Marca = 1;
    (void)w;
}

// Answers the overwrite question with a button as soon as it is shown.
void responde(const QString &boton, int *preguntas)
{
    // The question is modal and holds up the caller, so the click has to come from a timer started
    // before the restore. The timer looks every 5 ms, counts and answers one question, then
    // deletes itself. The counter is written through a pointer and must outlive the timer.
    auto *t = new QTimer(qApp);
    QObject::connect(t, &QTimer::timeout, t, [t, boton, preguntas] {
        if (auto *q = qobject_cast<FQuestion *>(QApplication::activeModalWidget())) {
            ++*preguntas;
            q->findChild<QPushButton *>(boton)->click();
            t->deleteLater();
        }
    });
    t->start(5);
}

TEST(Clasificacion, ClaseYEmpresaSalenDelNombreGuardado)
{
    // Each row gives a stored path and the parts expected from it. In the first, the backslashes
    // become slashes, "Empresa00001" gives type FI and code 00001, and the destination drops
    // "GESTION" and starts at the company's folder. An empty type means the entry is not
    // recognised; an empty destination with a type means it is recognised but has nowhere to go.
    const struct {
        const char *ruta, *tipo, *codigo, *carpeta, *nombre, *destino;
    } casos[] = {
        {"GESTION\\Empresa00001\\ARTICULOS.MDB", "FI", "00001", "GESTION/Empresa00001", "ARTICULOS.MDB",
         "Empresa00001/ARTICULOS.MDB"},
        {"home/ana/TorVex/Empresa00002/Asientos predefinidos/Ventas/VENTA.tgv", "AP", "00002",
         "home/ana/TorVex/Empresa00002/Asientos predefinidos/Ventas", "VENTA.tgv",
         "Empresa00002/Asientos predefinidos/Ventas/VENTA.tgv"},
        {"home/ana/TorVex/Usuarios.mdb", "RE", "REGIS", "home/ana/TorVex", "Usuarios.mdb", "Usuarios.mdb"},
        // A folder ending in five digits gives a company, but is not its folder: the file goes nowhere.
        {"DATOS12345\\Comun.MDB", "FI", "12345", "DATOS12345", "Comun.MDB", ""},
        {"GESTION\\ Empresa00001\\ARTICULOS.MDB", "FI", "00001", "GESTION/ Empresa00001", "ARTICULOS.MDB", ""},
        // No company's code: a shared file by its name, which the restore refuses by its folder.
        {"GESTION\\Empresa-0001\\ARTICULOS.MDB", "RE", "REGIS", "GESTION/Empresa-0001", "ARTICULOS.MDB", "ARTICULOS.MDB"},
        {"home/ana/TorVex/Empresa00001/Asientos predefinidos/Ventas/LEEME.TXT", "", "", "", "", ""},
        // The files a company's records name, by their place below the data folder.
        {"Ficheros de las empresas/00001/MEMBRETE.BMP", "FE", "00001", "Ficheros de las empresas/00001", "MEMBRETE.BMP",
         "MEMBRETE.BMP"},
        {"Ficheros de las empresas/00002/Imagenes/taladro.jpg", "FE", "00002",
         "Ficheros de las empresas/00002/Imagenes", "taladro.jpg", "Imagenes/taladro.jpg"},
        // None of them goes where the suite keeps its own files, nor out.
        {"Ficheros de las empresas/00001/.sustitucion.lista", "", "", "", "", ""},
        {"Ficheros de las empresas/00001/Empresa00001/.ARTICULOS.MDB.tvxlock", "", "", "", "", ""},
        {"Ficheros de las empresas/00001/Empresas de Torvex.mdb", "", "", "", "", ""},
        {"Ficheros de las empresas/00001/../fuera.jpg", "", "", "", "", ""},
        {"Ficheros de las empresas/1/MEMBRETE.BMP", "", "", "", "", ""},
    };
    for (const auto &c : casos) {
        const ArchivoCopia a = ClasificaEntrada(QString::fromUtf8(c.ruta));
        EXPECT_EQ(a.Tipo, c.tipo) << c.ruta;
        EXPECT_EQ(a.Codigo, c.codigo) << c.ruta;
        EXPECT_EQ(a.Carpeta, c.carpeta) << c.ruta;
        EXPECT_EQ(a.Nombre, c.nombre) << c.ruta;
        // No row comes from this data folder, so the destination has to be found from the
        // company's folder or the file name alone. The check after the loop covers the other case,
        // where the stored path does begin with the data folder.
        EXPECT_EQ(DestinoRelativo(a, "/otra/maquina/"), c.destino) << c.ruta;
    }
    // Below the data folder it came from, a file keeps its place there.
    EXPECT_EQ(DestinoRelativo(ClasificaEntrada("srv/DATOS12345/Comun.MDB"), "/srv/DATOS12345/"), "Comun.MDB");
    // A name of 35 characters is left whole. The next one has 3 + 29 + 6 = 38 and is cut to its
    // last part behind "../".
    EXPECT_EQ(NombreCorto(QString(35, u'a')), QString(35, u'a'));
    EXPECT_EQ(NombreCorto("/d/" + QString(29, u'a') + "/X.MDB"), "../X.MDB");
}

TEST(Restauracion, UnArchivoConRutasQueSalenDeLaCarpetaNoEscribeNada)
{
    Instalacion i;
    i.creaTodo();
    const QString fuera = test::workDir() + QStringLiteral("/fuera");
    const QString zip = test::workDir() + QStringLiteral("/MALO.QVK");
    // The hostile entries start with the same prefix a real backup of this data folder would
    // carry, so they are refused for where they lead and not for an unknown prefix.
    const QString base = NombreEnArchivo(i.datos);
    const struct {
        const char *nombre;
        QString entrada;
        // True makes the entry a symbolic link. Its path is an ordinary one inside a company's
        // folder, so only the kind of entry can give it away.
        bool enlace;
    } casos[] = {{"sube", base + "/../fuera/Empresa00001/X.MDB", false},
                 {"absoluta", fuera + "/Empresa00001/Y.MDB", false},
                 {"enlace", base + "/Empresa00001/Z.MDB", true}};
    // Taken before the archive is written, which is why MALO.QVK is removed from the later listing
    // before the two are compared.
    const auto antes = test::contenido(test::workDir());
    for (const auto &c : casos) {
        QFile::remove(zip);
        // A valid entry goes first, so one bad entry has to stop the whole restore and not just
        // itself.
        zipAMano(zip, {{base + "/Empresa00002/Clientes.mdb", "bueno", false}, {c.entrada, "malo", c.enlace}});
        ui::DialogosGuion guion;
        guion.Responde(ui::vbOK);
        FRes w;
        w.NFile->setText(zip);
        // Two entries plus slot 0. Both are listed when the archive is read, so the refusal comes
        // from the restore itself and not from the listing.
        ASSERT_EQ(estado().ArchivosCopia.size(), 3u) << c.nombre;
        marcaTodo(w);
        w.RealizaRestauracion();
        ASSERT_EQ(guion.Peticiones().size(), 1) << c.nombre;
        EXPECT_TRUE(guion.Ultima().texto.startsWith(Cadena(101))) << c.nombre;
        EXPECT_EQ(guion.Ultima().icono, ui::vbCritical);
        auto despues = test::contenido(test::workDir());
        despues.remove(QStringLiteral("MALO.QVK"));
        EXPECT_EQ(despues.keys(), antes.keys()) << c.nombre;
        EXPECT_FALSE(QFileInfo::exists(fuera)) << c.nombre;
    }
}

TEST(Restauracion, UnaEmpresaAbiertaEnOtroPuestoNoSeRestauraYSeNombra)
{
    Instalacion i;
    i.creaTodo();
    const QString zip = copiaDeTodo(i);
    const QString clientes = i.datos + QStringLiteral("Empresa00002/Clientes.mdb");
    // Makes the disk differ from the backup: "otro" has to survive the refused restore and be gone
    // after the one that succeeds.
    test::escribeFichero(i.datos + QStringLiteral("Empresa00001/ARTICULOS.MDB"), "otro");
    const auto antes = test::contenido(i.datos);
    // An open connection stands for another workstation using company 00002. Only that company is
    // busy, yet the files of 00001 must stay untouched too.
    auto abierta = dao::DBEngine::instance().CreateWorkspace().OpenDatabase(clientes);

    const std::vector<ArchivoCopia> lista = Instalacion::listaMarcada(zip);
    PeticionRestauracion p;
    p.archivo = zip;
    p.carpetaDatos = i.datos;
    const ResultadoRestauracion r = EjecutaRestauracion(lista, p);
    EXPECT_EQ(r.desenlace, Desenlace::Fallo);
    EXPECT_TRUE(r.detalle.contains(QStringLiteral("la empresa 00002 Talleres Ñandú"))) << r.detalle.toStdString();
    EXPECT_TRUE(r.escritos.isEmpty());
    // Closed before the comparison, because the listing in antes was also taken with the database
    // closed. The second restore needs it closed as well.
    abierta->Close();
    EXPECT_EQ(test::contenido(i.datos), antes);
    // Closed everywhere, it goes through; a file spelt in other letters is
    // replaced under its own name.
    QFile::rename(clientes, i.datos + QStringLiteral("Empresa00002/CLIENTES.MDB"));
    EXPECT_EQ(EjecutaRestauracion(lista, p).desenlace, Desenlace::Hecho);
    EXPECT_NE(test::leeFichero(i.datos + QStringLiteral("Empresa00001/ARTICULOS.MDB")), "otro");
    // A single file proves that the name was matched without regard to case; otherwise
    // Clientes.mdb would now lie beside CLIENTES.MDB.
    EXPECT_EQ(QDir(i.datos + QStringLiteral("Empresa00002")).entryList(QDir::Files), QStringList{"CLIENTES.MDB"});
}

TEST(Restauracion, LaVentanaLeeElArchivoDeLaLineaDeComandosYLoMuestraPorEmpresas)
{
    Instalacion i;
    i.creaTodo();
    // Set before the window is built, since the window takes its archive from here when no name is
    // typed.
    estado().LineaComandos = copiaDeTodo(i);
    FRes w;
    w.resize(1000, 640);
    w.show();
    EXPECT_EQ(w.NFile->text(), estado().LineaComandos);
    EXPECT_EQ(w.Notas->toPlainText(), QStringLiteral("Notas de la copia"));
    QStringList nodos;
    for (QTreeWidgetItemIterator it(w.Arbol); *it; ++it)
        nodos << (*it)->text(0);
    // The iterator visits a parent before its children, so this one list checks both order and
    // nesting. The label of the shared part ends in a blank.
    EXPECT_EQ(nodos, (QStringList{"TorVex-Fenlora", "00001 Ferretería Peña, S.L.", "Asientos predefinidos", "Ventas",
                                  "00002 Talleres Ñandú", "REGIS "}));
    w.PulsaNodo(w.Nodo("M:00001"));
    ASSERT_EQ(w.LFile->rowCount(), 2);
    // Follows root, company, predefined entries and group down to "Ventas", which lists just its
    // own file.
    w.PulsaNodo(w.Arbol->topLevelItem(0)->child(0)->child(0)->child(0));
    ASSERT_EQ(w.LFile->rowCount(), 1);
    EXPECT_EQ(w.LFile->item(0, 2)->text(), "VENTA.TGV");
    w.PulsaRejilla(0, 0);
    w.PulsaNodo(w.Nodo("M:00001"));
    w.grab().save(test::artifactDir() + QStringLiteral("/SULVANE-FRes.png"));
    w.done(0);
    // Closing the window uses up the command line, so a restore window opened later does not load
    // the same archive again.
    EXPECT_EQ(estado().LineaComandos, "");
}

TEST(Restauracion, SobreescribirSegunElAjusteYLaRespuesta)
{
    // Sob "0" keeps the existing file, "1" replaces it and "2" asks. Answering no still ends in
    // success with the file kept; only cancelling ends the run with the cancellation message.
    const struct {
        const char *caso, *sob, *boton;
        int preguntas;
        bool reemplaza, exito;
    } casos[] = {{"nunca", "0", nullptr, 0, false, true},
                 {"siempre", "1", nullptr, 0, true, true},
                 {"preguntaSi", "2", "Command1", 1, true, true},
                 {"preguntaNo", "2", "Command3", 1, false, true},
                 {"preguntaCancela", "2", "Command4", 1, false, false}};
    for (const auto &c : casos) {
        Instalacion i;
        i.creaTodo();
        const QString zip = copiaDeTodo(i);
        const QString venta = i.datos + QStringLiteral("Empresa00001/Asientos predefinidos/Ventas/VENTA.TGV");
        // The backup holds "asiento de venta\n", so the text found afterwards tells whether the
        // file was replaced.
        test::escribeFichero(venta, "cambiado");
        GuardaValorClave(ClaveRestaurar, QStringLiteral("Sob"), c.sob);
        ui::DialogosGuion guion;
        guion.Responde(ui::vbOK);
        FRes w;
        w.NFile->setText(zip);
        // With a single file ticked there can be at most one question, which keeps the expected
        // count exact.
        for (auto &a : estado().ArchivosCopia)
            a.Marca = a.Nombre == QLatin1String("VENTA.TGV") ? 1 : 0;
        int preguntas = 0;
        if (c.boton)
            responde(QString::fromLatin1(c.boton), &preguntas);
        w.RealizaRestauracion();
        EXPECT_EQ(preguntas, c.preguntas) << c.caso;
        EXPECT_EQ(test::leeFichero(venta), c.reemplaza ? QByteArray("asiento de venta\n") : QByteArray("cambiado")) << c.caso;
        ASSERT_EQ(guion.Peticiones().size(), 1) << c.caso;
        EXPECT_EQ(guion.Ultima().texto == Cadena(103), c.exito) << c.caso;
        if (!c.exito) {
            EXPECT_EQ(guion.Ultima().texto, QStringLiteral("Operación cancelada a petición del usuario"));
        }
        // The answer is kept in the shared state and must be cleared after each run, or it would
        // still be there for the next one.
        EXPECT_EQ(estado().RespuestaPregunta, "") << c.caso;
    }
}

TEST(Restauracion, LaPreguntaNombraElFicheroAcortado)
{
    // The language setting outlasts the test, so Spanish is fixed for these texts and -1 is set at
    // the end.
    FijaCatalan(0);
    EXPECT_EQ(TextoPregunta("/d/VENTA.TGV"), QStringLiteral("El fichero /d/VENTA.TGV ya existe en el disco.\r\n¿Desea reemplazar este fichero?"));
    // This path has 51 characters and is shortened to "../VENTA.TGV", while the 12 of the previous
    // one fit as they are.
    EXPECT_EQ(TextoPregunta("/datos/Empresa00001/Asientos predefinidos/VENTA.TGV"),
              QStringLiteral("El fichero ../VENTA.TGV ya existe en el disco.\r\n¿Desea reemplazar este fichero?"));
    FijaCatalan(-1);
}

} // namespace
