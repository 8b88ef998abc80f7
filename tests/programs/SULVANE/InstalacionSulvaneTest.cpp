// SULVANE on a company TORVEX made: started from TORVEX's menu (which ends
// TORVEX first), it backs the company up, and after a later change restores
// it from that archive as the archive's file association starts it.
#include "data/ModuloFichero.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/Workspace.h"
#include "platform/archive/Archivo.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/CommandBarTool.h"
#include "platform/ui/DialogosGuion.h"
#include "programs/SULVANE/AjustesCopia.h"
#include "programs/SULVANE/ArranqueSulvane.h"
#include "programs/SULVANE/Estado.h"
#include "programs/SULVANE/FCopia.h"
#include "programs/SULVANE/FMain.h"
#include "programs/SULVANE/FOpciones.h"
#include "programs/SULVANE/FRes.h"
#include "programs/SULVANE/Cadenas.h"
#include "programs/SULVANE/Respaldo.h"
#include "support/InstalacionDePrueba.h"
#include "Instalacion.h"
#include "platform/core/ProgramFolder.h"
#include "platform/core/Reloj.h"

#include <QImage>
#include <QPainter>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QScreen>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

using namespace torvex;

namespace {

void cliente(const QString &carpetaEmpresa, const QString &sql)
{
    dao::DatabaseRef b = data::EspacioTrabajo().OpenDatabase(carpetaEmpresa + QStringLiteral("/Clientes.mdb"));
    b->Execute(sql);
    b->Close();
}

QString nombreCliente(const QString &carpetaEmpresa)
{
    dao::DatabaseRef b = data::EspacioTrabajo().OpenDatabase(carpetaEmpresa + QStringLiteral("/Clientes.mdb"));
    dao::RecordsetRef rs = b->OpenRecordset(
        QStringLiteral("SELECT CliNombre FROM ClientesTabla WHERE CliCodigo = '0000000002'"), dao::RecordsetType::Snapshot);
    const QString n = rs->eof() ? QString() : rs->value(0).toString();
    rs->Close();
    b->Close();
    return n;
}

// Runs SULVANE with its command line; `trabajo` runs in the window given
// once it shows (a modal one runs its own loop), then everything closes.
template <typename Ventana>
int conSulvane(const QString &linea, std::function<void(Ventana *)> trabajo, bool abreCopia)
{
    QTimer mira;
    QObject::connect(&mira, &QTimer::timeout, qApp, [&] {
        auto *principal = test::VentanaVisible<sulvane::FMain>("FMain");
        if (!principal)
            return;
        mira.stop();
        auto *otra = new QTimer(qApp);
        QObject::connect(otra, &QTimer::timeout, qApp, [&, otra, principal] {
            Ventana *v = nullptr;
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *c = qobject_cast<Ventana *>(w); c && c->isVisible())
                    v = c;
            if (!v)
                return;
            otra->stop();
            otra->deleteLater();
            EXPECT_TRUE(principal->grab().save(test::artifactDir() + QStringLiteral("/Instalacion-SULVANE.png")));
            trabajo(v);
            v->close();
            principal->close();
            QApplication::exit(0);
        });
        otra->start(20);
        if (abreCopia)
            principal->AbreCopia();
    });
    mira.start(20);
    return sulvane::ArrancaSulvane(linea);
}

// The window lies inside the screen, frame included, and inside the main window.
void compruebaQueCabe(QWidget *w)
{
    const QRect pantalla = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(pantalla.contains(w->frameGeometry())) << w->objectName().toStdString();
    ASSERT_NE(sulvane::ventanaPrincipal(), nullptr);
    EXPECT_TRUE(pantalla.contains(sulvane::ventanaPrincipal()->frameGeometry()));
    EXPECT_TRUE(sulvane::ventanaPrincipal()->geometry().contains(w->geometry())) << w->objectName().toStdString();
}

void pulsaHerramienta(sulvane::VentanaArchivos *v, const char *clave)
{
    v->ActiveBar1->Tools(QString::fromLatin1(clave))->action()->trigger();
}

// SULVANE started by the archive's association restores everything in it,
// replacing what is there, and says it did.
void restauraTodo(const QString &archivo, ui::DialogosGuion &guion, const std::function<void(QWidget *)> &mira = {})
{
    sulvane::GuardaValorClave(sulvane::ClaveRestaurar, QStringLiteral("Sob"), QStringLiteral("1"));
    guion.Responde(ui::vbOK); // the restore's success
    EXPECT_EQ(conSulvane<sulvane::FRes>(
                  archivo,
                  [&](sulvane::FRes *res) {
                      if (mira)
                          mira(res);
                      res->findChild<QToolButton *>(QStringLiteral("MarcaTodos"))->click();
                      pulsaHerramienta(res, "COMENZAR");
                  },
                  false),
              0);
    EXPECT_EQ(guion.Mensajes().last(),
              QStringLiteral("El proceso de copia de los archivos seleccionados a su ubicación original se ha realizado "
                             "correctamente."))
        << guion.Mensajes().join(u'\n').toStdString();
}

} // namespace

TEST(SulvaneEnInstalacion, CopiaLaEmpresaYLaRestauraTrasUnCambio)
{
    qputenv("XDG_DATA_HOME", (test::workDir() + QStringLiteral("/xdg")).toUtf8());
    test::InstalacionDePrueba instalacion;
    instalacion.AbreTorvex();
    const QString empresa = instalacion.CarpetaEmpresa();
    cliente(empresa, QStringLiteral("INSERT INTO ClientesTabla (CliCodigo, CliNombre) VALUES ('0000000002', 'Talleres Sur')"));

    ui::DialogosGuion guion;
    guion.Responde(ui::vbOK); // TORVEX says it closes
    const devices::LanzadorGrabador::Llamada llamada =
        instalacion.Lanza([](session::ArranqueProgramas &a) { a.ArrancaRespaldo(); });
    EXPECT_EQ(llamada.objetivo, QStringLiteral("SULVANE"));
    EXPECT_TRUE(llamada.argumentos.isEmpty());
    EXPECT_FALSE(instalacion.TorvexAbierto()) << "the backup starts with TORVEX ended";

    const QString archivo = test::freshDir(QStringLiteral("copias")) + QStringLiteral("/EMPRESA.QVK");
    guion.Responde(ui::vbOK); // the backup's success
    EXPECT_EQ(conSulvane<sulvane::FCopia>(
                  QString(),
                  [&](sulvane::FCopia *copia) {
                      copia->NFile->setText(archivo);
                      for (sulvane::ArchivoCopia &a : sulvane::estado().ArchivosCopia)
                          a.Marca = a.Codigo == instalacion.empresa ? 1 : 0;
                      copia->RealizaCopia();
                  },
                  true),
              0);
    EXPECT_EQ(guion.Ultima().texto, QStringLiteral("La copia ha concluido con exito !!!"));

    // Later work on the company, which the restore takes back.
    cliente(empresa, QStringLiteral("UPDATE ClientesTabla SET CliNombre = 'CAMBIADO' WHERE CliCodigo = '0000000002'"));
    ASSERT_EQ(nombreCliente(empresa), QStringLiteral("CAMBIADO"));

    sulvane::GuardaValorClave(sulvane::ClaveRestaurar, QStringLiteral("Sob"), QStringLiteral("1")); // always replace
    guion.Responde(ui::vbOK); // the restore's success
    EXPECT_EQ(conSulvane<sulvane::FRes>(
                  archivo,
                  [&](sulvane::FRes *res) {
                      EXPECT_EQ(res->NFile->text(), archivo);
                      for (sulvane::ArchivoCopia &a : sulvane::estado().ArchivosCopia)
                          a.Marca = a.Codigo == instalacion.empresa ? 1 : 0;
                      res->RealizaRestauracion();
                  },
                  false),
              0);
    EXPECT_EQ(guion.Ultima().texto,
              QStringLiteral("El proceso de copia de los archivos seleccionados a su ubicación original se ha realizado "
                             "correctamente."))
        << guion.Mensajes().join(u'\n').toStdString();
    EXPECT_EQ(nombreCliente(empresa), QStringLiteral("Talleres Sur"));
}

TEST(SulvaneEnInstalacion, SinTocarNadaLaCopiaLlevaTodaLaEmpresaYSeRestauraEntera)
{
    qputenv("XDG_DATA_HOME", (test::workDir() + QStringLiteral("/xdg")).toUtf8());
    test::InstalacionDePrueba instalacion;
    instalacion.AbreTorvex();
    const QString empresa = instalacion.CarpetaEmpresa();
    ui::DialogosGuion guion;
    guion.Responde(ui::vbOK); // TORVEX says it closes
    instalacion.Lanza([](session::ArranqueProgramas &a) { a.ArrancaRespaldo(); });

    const QString archivo = test::freshDir(QStringLiteral("copias")) + QStringLiteral("/TODO.QVK");
    guion.Responde(ui::vbOK); // the backup's success
    EXPECT_EQ(conSulvane<sulvane::FCopia>(
                  QString(),
                  [&](sulvane::FCopia *copia) {
                      compruebaQueCabe(copia);
                      copia->PulsaNodo(copia->Nodo(QStringLiteral("M:") + instalacion.empresa));
                      EXPECT_GT(copia->LFile->rowCount(), 20);
                      for (int f = 0; f < copia->LFile->rowCount(); ++f)
                          EXPECT_EQ(copia->LFile->item(f, 0)->checkState(), Qt::Checked) << f;
                      EXPECT_TRUE(copia->grab().save(test::artifactDir() + QStringLiteral("/SULVANE-Copia-empresa.png")));
                      copia->NFile->setText(archivo);
                      pulsaHerramienta(copia, "COMENZAR");
                  },
                  true),
              0);
    EXPECT_EQ(guion.Mensajes().last(), QStringLiteral("La copia ha concluido con exito !!!"));

    // Every database of the company folder and of the data folder went in.
    QList<archive::EntradaZip> entradas;
    ASSERT_TRUE(archive::Lista(archivo, &entradas));
    QStringList guardadas, enteras;
    for (const archive::EntradaZip &e : entradas)
        if (e.carpeta)
            enteras << QFileInfo(QString(e.nombre).chopped(1)).fileName();
        else
            guardadas << QFileInfo(e.nombre).dir().dirName() + u'/' + QFileInfo(e.nombre).fileName();
    EXPECT_EQ(enteras, QStringList{QDir(empresa).dirName()}) << "the company went whole";
    QStringList esperadas;
    for (const QString &carpeta : {empresa, test::programDir()})
        for (const QString &f : QDir(carpeta).entryList({QStringLiteral("*.mdb")}, QDir::Files))
            esperadas << QDir(carpeta).dirName() + u'/' + f;
    guardadas.sort();
    esperadas.sort();
    EXPECT_EQ(guardadas, esperadas);
    const QString empresaEn = QDir(empresa).dirName() + u'/';
    for (const char *f : {"ARTICULOS.MDB", "Clientes.mdb"})
        EXPECT_TRUE(guardadas.contains(empresaEn + QString::fromLatin1(f), Qt::CaseInsensitive)) << f;
    EXPECT_TRUE(guardadas.contains(QDir(test::programDir()).dirName() + QStringLiteral("/Empresas de Torvex.mdb"),
                                   Qt::CaseInsensitive));

    cliente(empresa, QStringLiteral("INSERT INTO ClientesTabla (CliCodigo, CliNombre) VALUES ('0000000002', 'Después')"));
    restauraTodo(archivo, guion, compruebaQueCabe);
    EXPECT_EQ(nombreCliente(empresa), QString()) << "the company as it was backed up";
}

namespace {

// Gives the company a letterhead of 2480×1000, mostly one colour, as the
// company window stores a logo the user picked: its pictures database then
// deflates far past the bound an archive without the suite's own list is
// held to.
void logotipoGrande(test::InstalacionDePrueba &instalacion)
{
    const QString empresa = instalacion.CarpetaEmpresa();
    instalacion.AbreEnEsteProceso();
    QImage imagen(2480, 1000, QImage::Format_RGB888);
    imagen.fill(QColor(255, 255, 255));
    QPainter pintor(&imagen);
    pintor.fillRect(QRect(120, 100, 600, 300), QColor(0, 51, 153));
    pintor.end();
    ASSERT_TRUE(imagen.save(CarpetaPrograma() + QStringLiteral("/MEMBRETE.BMP"), "BMP"));
    data::DatosEmpresa d;
    for (int fila = 0; fila < data::ajustes::FilasFa; ++fila)
        if (const auto v = data::ajustes::Defecto(fila, sesion().DigitosCuenta))
            d.fa[fila] = *v;
    ASSERT_TRUE(data::FichaEmpresa::Lee(instalacion.empresa, d));
    d.logo = QStringLiteral("MEMBRETE.BMP");
    data::FichaEmpresa::Escribe(d);
    data::CIERRABASES();
    ASSERT_GT(QFileInfo(empresa + QStringLiteral("/IMAGENES.MDB")).size(), 2480 * 1000 * 3) << "the logo is stored";
}

// SULVANE, started from TORVEX's menu, backs the company up into `archivo`:
// its own files, or (`todo`) every file it proposes.
void copiaLaEmpresa(test::InstalacionDePrueba &instalacion, ui::DialogosGuion &guion, const QString &archivo,
                    bool todo = false)
{
    instalacion.AbreTorvex();
    guion.Responde(ui::vbOK); // TORVEX says it closes
    instalacion.Lanza([](session::ArranqueProgramas &a) { a.ArrancaRespaldo(); });
    guion.Responde(ui::vbOK); // the backup's success
    EXPECT_EQ(conSulvane<sulvane::FCopia>(
                  QString(),
                  [&](sulvane::FCopia *copia) {
                      if (!todo)
                          for (sulvane::ArchivoCopia &a : sulvane::estado().ArchivosCopia)
                              a.Marca = a.Codigo == instalacion.empresa ? 1 : 0;
                      copia->NFile->setText(archivo);
                      pulsaHerramienta(copia, "COMENZAR");
                  },
                  true),
              0);
    ASSERT_EQ(guion.Mensajes().last(), QStringLiteral("La copia ha concluido con exito !!!"))
        << guion.Mensajes().join(u'\n').toStdString();
}

// Later work on the company: the logo taken out, a customer added.
void cambiaLaEmpresa(const QString &empresa)
{
    dao::DatabaseRef b = data::EspacioTrabajo().OpenDatabase(empresa + QStringLiteral("/IMAGENES.MDB"));
    b->Execute(QStringLiteral("UPDATE LOGOTIPO SET LOGO = NULL"));
    b->Close();
    cliente(empresa, QStringLiteral("INSERT INTO ClientesTabla (CliCodigo, CliNombre) VALUES ('0000000002', 'Después')"));
}

// A company TORVEX made, with that letterhead, as it stands before its backup.
struct EmpresaConLogotipoGrande {
    const bool xdg = qputenv("XDG_DATA_HOME", (test::workDir() + QStringLiteral("/xdg")).toUtf8());
    test::InstalacionDePrueba instalacion;
    const QString empresa = instalacion.CarpetaEmpresa();
    QMap<QString, QByteArray> antes;
    EmpresaConLogotipoGrande()
    {
        logotipoGrande(instalacion);
        antes = test::contenido(empresa);
    }
};

void compruebaIgual(const QMap<QString, QByteArray> &antes, const QMap<QString, QByteArray> &despues)
{
    EXPECT_EQ(despues.keys(), antes.keys());
    for (auto it = antes.cbegin(); it != antes.cend(); ++it)
        EXPECT_TRUE(despues.value(it.key()) == it.value()) << it.key().toStdString() << " restored byte for byte";
}

} // namespace

// A company whose letterhead is a large picture of mostly one colour: its
// pictures database deflates far past the bound an archive without the
// suite's own list is held to. SULVANE backs it up, reads the archive back,
// and restores the company byte for byte after it was changed.
TEST(SulvaneEnInstalacion, UnaEmpresaConUnLogotipoGrandeSeCopiaSeCompruebaYSeRestauraEntera)
{
    EmpresaConLogotipoGrande e;
    const QString &empresa = e.empresa;
    const QMap<QString, QByteArray> &antes = e.antes;
    ui::DialogosGuion guion;
    const QString archivo = test::freshDir(QStringLiteral("copias")) + QStringLiteral("/LOGO.QVK");
    copiaLaEmpresa(e.instalacion, guion, archivo);

    // The archive holds the whole company, the pictures past the old bound, and reads back whole.
    EXPECT_TRUE(archive::Comprueba(archivo)) << archive::Comprueba(archivo).error.toStdString();
    QList<archive::EntradaZip> entradas;
    ASSERT_TRUE(archive::Lista(archivo, &entradas));
    bool imagenes = false;
    for (const archive::EntradaZip &e : entradas)
        if (e.nombre.endsWith(QStringLiteral("/IMAGENES.MDB"), Qt::CaseInsensitive)) {
            imagenes = true;
            EXPECT_GT(e.tamano, e.comprimido * archive::RazonInflado + archive::HolguraInflado);
        }
    EXPECT_TRUE(imagenes);

    cambiaLaEmpresa(empresa);
    ASSERT_NE(test::contenido(empresa), antes);
    restauraTodo(archivo, guion);
    compruebaIgual(antes, test::contenido(empresa));
}

// The same company's backup as the suite wrote it before archives carried
// their list of sizes (the test writes it again without its list): past the
// old bound, it restores since it fits the data folder with the margin the
// other workstations save in, and every database in it is sound.
TEST(SulvaneEnInstalacion, UnaCopiaSinListaDeUnaEmpresaConUnLogotipoGrandeSeRestauraEntera)
{
    EmpresaConLogotipoGrande e;
    const QString &empresa = e.empresa;
    const QMap<QString, QByteArray> &antes = e.antes;
    ui::DialogosGuion guion;
    const QString copias = test::freshDir(QStringLiteral("copias"));
    copiaLaEmpresa(e.instalacion, guion, copias + QStringLiteral("/CON.QVK"));
    QList<archive::EntradaZip> entradas;
    ASSERT_TRUE(archive::Lista(copias + QStringLiteral("/CON.QVK"), &entradas));
    QList<archive::Origen> origenes;
    for (const archive::EntradaZip &e : entradas)
        origenes << archive::Origen{e.nombre, {}, {}, copias + QStringLiteral("/CON.QVK")};
    const QString archivo = copias + QStringLiteral("/SIN.QVK");
    ASSERT_TRUE(archive::Escribe(archivo, origenes, 9));
    // Held to the old bound by itself, as before.
    EXPECT_TRUE(archive::Comprueba(archivo).error.endsWith(QStringLiteral("no es una copia verdadera.")))
        << archive::Comprueba(archivo).error.toStdString();

    cambiaLaEmpresa(empresa);
    restauraTodo(archivo, guion);
    compruebaIgual(antes, test::contenido(empresa));
}

// What the company's records name goes with its backup: the letterhead
// picture its record names (in the program folder) and an article's picture
// (below it, named by its whole path). Restored into an empty program folder,
// another machine's, each file is where the records name it.
TEST(SulvaneEnInstalacion, LaCopiaLlevaLosFicherosQueNombraLaEmpresaYUnaCarpetaVaciaLosRecibe)
{
    EmpresaConLogotipoGrande e;
    const QString programa = test::programDir();
    QDir().mkpath(programa + QStringLiteral("/Imagenes"));
    QImage foto(40, 30, QImage::Format_RGB888);
    foto.fill(QColor(200, 120, 0));
    ASSERT_TRUE(foto.save(programa + QStringLiteral("/Imagenes/taladro.png"), "PNG"));
    const QByteArray bytesFoto = test::leeFichero(programa + QStringLiteral("/Imagenes/taladro.png"));
    {
        dao::DatabaseRef b = data::EspacioTrabajo().OpenDatabase(e.empresa + QStringLiteral("/ARTICULOS.MDB"));
        b->Execute(QStringLiteral("INSERT INTO ArticulosTabla (ArtCodigo, ImagenArticulo) VALUES ('0000000001', ?)"),
                   dao::Params({programa + QStringLiteral("/Imagenes/taladro.png")}));
        b->Close();
    }
    ui::DialogosGuion guion;
    const QString archivo = test::freshDir(QStringLiteral("copias")) + QStringLiteral("/TODO.QVK");
    copiaLaEmpresa(e.instalacion, guion, archivo, true);
    QList<archive::EntradaZip> entradas;
    ASSERT_TRUE(archive::Lista(archivo, &entradas));
    QStringList nombrados;
    for (const archive::EntradaZip &en : entradas)
        if (en.nombre.startsWith(QStringLiteral("Ficheros de las empresas/")))
            nombrados << en.nombre;
    EXPECT_EQ(nombrados, (QStringList{"Ficheros de las empresas/" + e.instalacion.empresa + "/MEMBRETE.BMP",
                                      "Ficheros de las empresas/" + e.instalacion.empresa + "/Imagenes/taladro.png"}));

    // Another machine's program folder, empty.
    const QString otra = test::freshDir(QStringLiteral("otra")) + u'/';
    sulvane::GuardaValorClave(sulvane::ClaveGeneral, QStringLiteral("RutaFenlora"), otra);
    restauraTodo(archivo, guion);
    QString logo;
    {
        dao::DatabaseRef b = data::EspacioTrabajo().OpenDatabase(otra + QStringLiteral("Empresas de Torvex.mdb"));
        dao::RecordsetRef rs = b->OpenRecordset(QStringLiteral("SELECT EMPLOGOTI FROM EMP WHERE MENUMEMPRESA = ?"),
                                                dao::RecordsetType::Snapshot, {e.instalacion.empresa});
        ASSERT_FALSE(rs->eof());
        logo = rs->value(0).toString().trimmed();
        rs->Close();
        b->Close();
    }
    EXPECT_EQ(logo, QStringLiteral("MEMBRETE.BMP"));
    EXPECT_TRUE(test::leeFichero(otra + logo) == test::leeFichero(programa + QStringLiteral("/MEMBRETE.BMP")))
        << "the letterhead where the company's record names it";
    EXPECT_TRUE(test::leeFichero(otra + QStringLiteral("Imagenes/taladro.png")) == bytesFoto) << "the article's picture";
    EXPECT_TRUE(QFileInfo(otra + QStringLiteral("Empresa") + e.instalacion.empresa + QStringLiteral("/IMAGENES.MDB")).isFile());
}

// The restore window over a company TORVEX made that has had an invoice
// since its backup: Restaurar with nothing ticked says so and how to tick;
// ticked, it says once which documents the company holds that the copy does
// not (invoice 3 of its series, with its date) and asks. No keeps the
// company as it is; yes restores the copy.
TEST(SulvaneEnInstalacion, RestaurarSobreUnaEmpresaConFacturasNuevasDiceCualesSePierdenYPregunta)
{
    qputenv("XDG_DATA_HOME", (test::workDir() + QStringLiteral("/xdg")).toUtf8());
    test::InstalacionDePrueba instalacion;
    const QString datos = test::programDir() + u'/';
    const QString facturas = instalacion.CarpetaEmpresa() + QStringLiteral("/Facturas%1.MDB").arg(instalacion.ejercicio);
    sulvane::InicializaOpciones();
    sulvane::GuardaValorClave(sulvane::ClaveGeneral, QStringLiteral("RutaFenlora"), datos);
    sulvane::GuardaValorClave(sulvane::ClaveRestaurar, QStringLiteral("Sob"), QStringLiteral("1"));
    sulvane::estado() = sulvane::EstadoPrograma{};
    std::vector<sulvane::ArchivoCopia> lista = sulvane::ListaCopia(datos, false);
    for (size_t i = 1; i < lista.size(); ++i)
        lista[i].Marca = lista[i].Codigo == instalacion.empresa ? 1 : 0;
    sulvane::PeticionCopia copia;
    copia.archivo = test::freshDir(QStringLiteral("copias")) + QStringLiteral("/EMPRESA.QVK");
    ASSERT_EQ(sulvane::EjecutaCopia(lista, copia).desenlace, sulvane::Desenlace::Hecho);
    // Invoice 3, of 36,30, made after the backup.
    const auto factura3 = [&] {
        dao::DatabaseRef b = data::EspacioTrabajo().OpenDatabase(facturas, dao::OpenMode::ReadOnly);
        dao::RecordsetRef rs = b->OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM FacturaTabla WHERE FACTURANumero = 3"),
                                                dao::RecordsetType::Snapshot);
        const qint64 n = rs->value(0).toLongLong();
        rs->Close();
        b->Close();
        return n;
    };
    {
        dao::DatabaseRef b = data::EspacioTrabajo().OpenDatabase(facturas);
        b->Execute(QStringLiteral("INSERT INTO FacturaTabla (FACTURANumero, FACTURACanal, FACTURAFecha, FACTURATotal) "
                                  "VALUES (3, '00', '05/02/2026', 36.3)"));
        b->Close();
    }
    ASSERT_EQ(factura3(), 1);

    ui::DialogosGuion guion;
    sulvane::estado().LineaComandos = copia.archivo;
    sulvane::FRes w;
    ASSERT_EQ(w.NFile->text(), copia.archivo);
    int hallados = 0;
    for (const sulvane::ArchivoCopia &a : sulvane::estado().ArchivosCopia)
        hallados += !a.Tipo.isEmpty();
    ASSERT_GT(hallados, 1);
    guion.Responde(ui::vbOK);
    w.RealizaRestauracion();
    EXPECT_EQ(guion.Ultima().texto,
              QStringLiteral("La copia tiene %1 archivos que restaurar, pero no hay ninguno marcado. Elija una empresa o "
                             "una carpeta de asientos en el árbol y marque en la columna «S» los archivos que desee "
                             "restaurar, o pulse «Marcar todos».")
                  .arg(hallados));

    for (sulvane::ArchivoCopia &a : sulvane::estado().ArchivosCopia)
        a.Marca = 1;
    const QString pregunta =
        QStringLiteral("La empresa %1 %2 tiene lo que la copia no tiene: la factura 3 de la serie 00, del 05/02/2026. Si "
                       "restaura la copia, se perderá. ¿Desea restaurarla de todos modos?")
            .arg(instalacion.empresa, sulvane::LeeNombreEmpresa(datos, instalacion.empresa));
    for (const bool si : {false, true}) {
        SCOPED_TRACE(si ? "yes" : "no");
        const qsizetype desde = guion.Mensajes().size();
        guion.Responde(si ? ui::vbYes : ui::vbNo).Responde(ui::vbOK);
        w.RealizaRestauracion();
        const QStringList dijo = guion.Mensajes().mid(desde);
        ASSERT_EQ(dijo.size(), 2) << dijo.join(u'\n').toStdString();
        EXPECT_EQ(dijo[0], pregunta);
        EXPECT_EQ(guion.Peticiones()[guion.Peticiones().size() - 2].botones & 7, ui::vbYesNo);
        EXPECT_EQ(dijo[1], si ? sulvane::Cadena(103) : QStringLiteral("Operación cancelada a petición del usuario"));
        EXPECT_EQ(factura3(), si ? 0 : 1);
        if (!si) {
            w.show();
            const QString png = test::freshDir(QStringLiteral("captura")) + QStringLiteral("/FRes.png");
            w.grab().save(png);
            test::guardaArtefacto(png, QStringLiteral("FRes-restaurar-pregunta.png"));
        }
    }
}

// The backup of a company with its letterhead restored into another
// machine's empty program folder with only the company ticked in the restore
// window: its letterhead is named by the company's record in the shared
// companies' file, which this folder lacks and the restore does not take, so
// the restore says to tick the shared files ("REGIS") too, and writes
// nothing. With them ticked it restores, the letterhead where the record
// names it.
TEST(SulvaneEnInstalacion, LaEmpresaSolaEnOtraInstalacionDiceQueMarcarConElla)
{
    EmpresaConLogotipoGrande e;
    ui::DialogosGuion guion;
    const QString archivo = test::freshDir(QStringLiteral("copias")) + QStringLiteral("/TODO.QVK");
    copiaLaEmpresa(e.instalacion, guion, archivo, true);
    const QString otra = test::freshDir(QStringLiteral("otra")) + u'/';
    sulvane::GuardaValorClave(sulvane::ClaveGeneral, QStringLiteral("RutaFenlora"), otra);
    sulvane::GuardaValorClave(sulvane::ClaveRestaurar, QStringLiteral("Sob"), QStringLiteral("1"));
    const QString codigo = e.instalacion.empresa;
    const auto restaura = [&](bool tambienComunes) {
        guion.Limpia();
        guion.Responde(ui::vbOK);
        EXPECT_EQ(conSulvane<sulvane::FRes>(
                      archivo,
                      [&](sulvane::FRes *res) {
                          const auto marca = [&](const QString &nodo) {
                              res->Arbol->setCurrentItem(res->Nodo(nodo));
                              res->PulsaNodo(res->Nodo(nodo));
                              res->findChild<QToolButton *>(QStringLiteral("MarcaTodos"))->click();
                          };
                          res->Arbol->setCurrentItem(res->Nodo(QStringLiteral("M")));
                          res->PulsaNodo(res->Nodo(QStringLiteral("M")));
                          res->findChild<QToolButton *>(QStringLiteral("MarcaNinguno"))->click();
                          marca(QStringLiteral("M:") + codigo);
                          if (tambienComunes)
                              marca(QStringLiteral("M:REGIS"));
                          pulsaHerramienta(res, "COMENZAR");
                      },
                      false),
                  0);
        return guion.Mensajes().join(u'\n');
    };
    EXPECT_EQ(restaura(false).toStdString(),
              (sulvane::Cadena(101) + QStringLiteral("\r\n") +
               QStringLiteral("La empresa %1 no está en esta instalación: la imagen MEMBRETE.BMP de la copia sólo puede "
                              "nombrarla su ficha, que está en los ficheros comunes de la copia. Marque también «REGIS» "
                              "para restaurar la empresa con ellos. No se ha restaurado nada.")
                   .arg(codigo))
                  .toStdString());
    EXPECT_FALSE(QFileInfo::exists(otra + QStringLiteral("Empresa") + codigo)) << "nothing written";
    EXPECT_FALSE(QFileInfo::exists(otra + QStringLiteral("MEMBRETE.BMP")));

    EXPECT_EQ(restaura(true).toStdString(), sulvane::Cadena(103).toStdString());
    EXPECT_TRUE(test::leeFichero(otra + QStringLiteral("MEMBRETE.BMP")) ==
                test::leeFichero(CarpetaPrograma() + QStringLiteral("/MEMBRETE.BMP")));
    EXPECT_TRUE(QFileInfo(otra + QStringLiteral("Empresa") + codigo + QStringLiteral("/IMAGENES.MDB")).isFile());
}

// SULVANE from TORVEX's menu with a folder typed as drive A: in its options
// window: its backup window proposes the archive there (A:), and Comenzar
// copia writes it into that folder, as its first volume, not into the
// program folder.
TEST(SulvaneEnInstalacion, LaCopiaVaALaUnidadQueDicenLasOpciones)
{
    FijaAhora(QDateTime(QDate(2026, 6, 15), QTime(10, 0)));
    test::alTerminar([] { FijaAhora(QDateTime()); });
    qputenv("XDG_DATA_HOME", (test::workDir() + QStringLiteral("/xdg")).toUtf8());
    test::InstalacionDePrueba instalacion;
    sulvane::InicializaOpciones();
    const QString unidad = test::freshDir(QStringLiteral("unidad"));
    {
        sulvane::FOpciones o;
        o.show();
        o.Disquete->setFocus();
        o.Disquete->selectAll();
        QTest::keyClicks(o.Disquete, unidad);
        QTest::keyClick(&o, Qt::Key_Escape);
    }
    ui::DialogosGuion guion;
    instalacion.AbreTorvex();
    guion.Responde(ui::vbOK); // TORVEX says it closes
    instalacion.Lanza([](session::ArranqueProgramas &a) { a.ArrancaRespaldo(); });
    QString propuesto;
    guion.Responde(ui::vbOK); // the first disk is in
    guion.Responde(ui::vbOK); // the backup's success
    EXPECT_EQ(conSulvane<sulvane::FCopia>(
                  QString(),
                  [&](sulvane::FCopia *copia) {
                      propuesto = copia->NFile->text();
                      pulsaHerramienta(copia, "COMENZAR");
                  },
                  true),
              0);
    EXPECT_EQ(propuesto, QStringLiteral("A:\\QK20260615.QVK"));
    EXPECT_EQ(guion.Mensajes().mid(1).join(u'|').toStdString(),
              "Inserte el disco nº1 en la unidad|La copia ha concluido con exito !!!");
    QList<archive::EntradaZip> entradas;
    EXPECT_TRUE(archive::Lista(unidad + QStringLiteral("/Disco1/QK20260615.QVK"), &entradas));
    EXPECT_FALSE(entradas.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(CarpetaPrograma() + QStringLiteral("/QK20260615.QVK")));
}
