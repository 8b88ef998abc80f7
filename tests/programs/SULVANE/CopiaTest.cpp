#include "Instalacion.h"

#include "data/CierraBases.h"
#include "data/ModuloFichero.h"
#include "data/companias/Stocks.h"
#include "data/maestros/Articulos.h"
#include "data/produccion/MProduccion.h"
#include "data/produccion/OrdenesProduccion.h"
#include "platform/archive/Archivo.h"
#include "platform/dao/Recordset.h"
#include "programs/SULVANE/Respaldo.h"
#include "programs/SULVANE/Restauracion.h"
#include "programs/SULVANE/Volumenes.h"
#include "support/InstalacionDePrueba.h"
#include "support/PlantadoAlEscribir.h"
#include "support/ProgramaExterno.h"
#include "support/Cortes.h"
#include "platform/archive/RecuperacionArranque.h"
#include "platform/registry/RegistryStore.h"

#include <QFileInfo>
#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace torvex;
using namespace torvex::sulvane;
using test::Instalacion;

namespace {

bool unzipAcepta(const QString &zip)
{
    if (test::ProgramaExterno(QStringLiteral("unzip")).isEmpty())
        return true; // nothing to ask
    return test::EjecutaExterno(QStringLiteral("unzip"), {QStringLiteral("-tq"), zip}, QFileInfo(zip).absolutePath()).ok();
}

// Every ticked entry of an archive back under the data folder, replacing.
ResultadoRestauracion restauraTodo(const QString &zip, const QString &datos)
{
    std::vector<ArchivoCopia> lista(1);
    QList<archive::EntradaZip> entradas;
    archive::Lista(zip, &entradas);
    for (const archive::EntradaZip &e : entradas) {
        lista.push_back(ClasificaEntrada(e.nombre));
        lista.back().Marca = 1;
    }
    PeticionRestauracion p;
    p.archivo = zip;
    p.carpetaDatos = datos;
    return EjecutaRestauracion(lista, p);
}

TEST(ListaCopia, CadaEmpresaSusAsientosAntesQueSusBasesYLosComunesAlFinal)
{
    Instalacion i;
    i.creaTodo();
    QList<EmpresaCopia> empresas;
    const std::vector<ArchivoCopia> lista = ListaCopia(i.datos, true, &empresas);
    ASSERT_EQ(empresas.size(), 2);
    EXPECT_EQ(empresas[1].nombre, QStringLiteral("Talleres Ñandú"));
    QStringList vista;
    for (size_t n = 1; n < lista.size(); ++n) {
        vista << lista[n].Codigo + u' ' + lista[n].Tipo + u' ' + lista[n].Nombre;
        EXPECT_EQ(lista[n].Marca, 1) << "every file is proposed for the copy: " << lista[n].Nombre.toStdString();
    }
    // File system order within a folder: compared as a set there.
    QStringList esperada{"00001 AP LEEME.TXT", "00001 AP VENTA.TGV", "00001  ARTICULOS.MDB", "00001  Facturas2025.MDB",
                         "00002  Clientes.mdb", "REGIS  Empresas de Torvex.mdb", "REGIS  TEMPPENSION.MDB"};
    ASSERT_EQ(vista.size(), esperada.size());
    std::sort(vista.begin(), vista.begin() + 2);
    std::sort(vista.begin() + 2, vista.begin() + 4);
    std::sort(vista.begin() + 5, vista.end());
    EXPECT_EQ(vista, esperada);
    EXPECT_EQ(ListaCopia(i.datos, false).size(), lista.size() - 2) << "no shared databases without Registro";
}

struct Soporte {
    const char *nombre;
    bool disquete;
};

class CopiaYRestauracion : public ::testing::TestWithParam<Soporte> {};

TEST_P(CopiaYRestauracion, DosEmpresasYLosComunesVuelvenIgualesByteAByte)
{
    Instalacion i;
    i.creaTodo();
    const QMap<QString, QByteArray> antes = test::contenido(i.datos);
    std::vector<ArchivoCopia> lista = ListaCopia(i.datos, true);
    Instalacion::marcaTodo(lista);

    PeticionCopia p;
    p.notas = QStringLiteral("Fecha de la Copia: 15/06/2026\nCopia de Peña");
    p.nivel = 9;
    QStringList comprimidos;
    p.alFichero = [&](const QString &f) { comprimidos << QFileInfo(f).fileName(); };
    int discos = 0;
    p.pideDisco = [&](int n) {
        EXPECT_EQ(n, discos + 2);
        ++discos;
        return true;
    };
    QString legible;
    if (GetParam().disquete) {
        // A first copy on disk tells the size, so that the set takes three volumes.
        p.archivo = i.copias + QStringLiteral("/medida.QVK");
        ASSERT_EQ(EjecutaCopia(lista, p).desenlace, Desenlace::Hecho);
        const QString unidad = test::freshDir(QStringLiteral("unidad"));
        GuardaValorClave(ClaveAvanzadas, QStringLiteral("Disquete"), unidad);
        GuardaValorClave(ClaveAvanzadas, QStringLiteral("CapacidadDisquete"),
                         QString::number(QFileInfo(p.archivo).size() / 3 + 1));
        comprimidos.clear();
        p.archivo = QStringLiteral("A:\\COPIA.QVK");
        const ResultadoCopia r = EjecutaCopia(lista, p);
        ASSERT_EQ(r.desenlace, Desenlace::Hecho) << r.detalle.toStdString();
        EXPECT_EQ(r.volumenes, 3);
        EXPECT_EQ(discos, 2);
        for (int n = 1; n <= 3; ++n)
            EXPECT_TRUE(QFileInfo::exists(unidad + QStringLiteral("/Disco%1/COPIA.QVK").arg(n))) << n;
        EXPECT_FALSE(QFileInfo::exists(unidad + QStringLiteral("/Disco4")));
        legible = i.copias + QStringLiteral("/unido.zip");
        ASSERT_TRUE(UneVolumenes(p.archivo, legible));
    } else {
        p.archivo = i.copias + QStringLiteral("/Copia de hoy.QVK");
        const ResultadoCopia r = EjecutaCopia(lista, p);
        ASSERT_EQ(r.desenlace, Desenlace::Hecho) << r.detalle.toStdString();
        legible = p.archivo;
    }
    EXPECT_EQ(comprimidos.size(), 7);
    EXPECT_TRUE(unzipAcepta(legible));
    QString comentario;
    ASSERT_TRUE(archive::Comentario(legible, &comentario));
    EXPECT_EQ(comentario, p.notas);
    QList<archive::EntradaZip> entradas;
    ASSERT_TRUE(archive::Lista(legible, &entradas));
    const QString base = NombreEnArchivo(i.datos);
    EXPECT_EQ(entradas.first().nombre.left(base.size() + 14), base + QStringLiteral("/Empresa00001/"));

    // Everything gone or spoilt, then restored.
    QDir(i.datos + QStringLiteral("Empresa00001")).removeRecursively();
    test::escribeFichero(i.datos + QStringLiteral("TEMPPENSION.MDB"), "estropeado");
    const ResultadoRestauracion r = restauraTodo(legible, i.datos);
    ASSERT_EQ(r.desenlace, Desenlace::Hecho) << r.detalle.toStdString();
    QMap<QString, QByteArray> esperado = antes;
    // Stored, but neither listed nor restored: no predefined-entry ending.
    esperado.remove(QStringLiteral("Empresa00001/Asientos predefinidos/Ventas/LEEME.TXT"));
    // Never offered: not inside a subfolder.
    esperado.remove(QStringLiteral("Empresa00001/Asientos predefinidos/SUELTO.TGV"));
    EXPECT_EQ(test::contenido(i.datos), esperado);
}

INSTANTIATE_TEST_SUITE_P(Soportes, CopiaYRestauracion,
                         ::testing::Values(Soporte{"Disco", false}, Soporte{"TresDisquetes", true}),
                         [](const auto &info) { return std::string(info.param.nombre); });

TEST(Copia, SobreUnArchivoExistenteSustituyeLasEntradasDelMismoNombreYConservaLasDemas)
{
    Instalacion i;
    i.creaTodo();
    std::vector<ArchivoCopia> lista = ListaCopia(i.datos, true);
    for (size_t n = 1; n < lista.size(); ++n)
        lista[n].Marca = lista[n].Codigo == QLatin1String("00001") ? 1 : 0;
    PeticionCopia p;
    p.archivo = i.copias + QStringLiteral("/COPIA.QVK");
    p.notas = QStringLiteral("primera");
    ASSERT_EQ(EjecutaCopia(lista, p).desenlace, Desenlace::Hecho);

    test::creaBase(i.datos + QStringLiteral("Empresa00001/Facturas2025.MDB.nueva"), QStringLiteral("FacturaTabla"),
                   {QStringLiteral("FACTURANumero"), QStringLiteral("FACTURACanal")},
                   {{QStringLiteral("2"), QStringLiteral("00")}}, QStringLiteral("Empresa00001/Facturas2025.MDB"));
    const QString facturas = i.datos + QStringLiteral("Empresa00001/Facturas2025.MDB");
    QFile::remove(facturas);
    QFile::rename(facturas + QStringLiteral(".nueva"), facturas);
    const QByteArray nuevas = test::leeFichero(facturas);
    for (size_t n = 1; n < lista.size(); ++n)
        lista[n].Marca = lista[n].Nombre == QLatin1String("Facturas2025.MDB") || lista[n].Codigo == QLatin1String("00002");
    p.notas = QStringLiteral("segunda");
    ASSERT_EQ(EjecutaCopia(lista, p).desenlace, Desenlace::Hecho);

    QList<archive::EntradaZip> entradas;
    ASSERT_TRUE(archive::Lista(p.archivo, &entradas));
    QStringList nombres, enteras;
    for (const auto &e : entradas)
        (e.carpeta ? enteras : nombres) << QFileInfo(QString(e.nombre).chopped(e.carpeta ? 1 : 0)).fileName();
    nombres.sort();
    EXPECT_EQ(nombres, (QStringList{"ARTICULOS.MDB", "Clientes.mdb", "Facturas2025.MDB", "LEEME.TXT", "VENTA.TGV"}));
    // Only the company whose every database went this time is said whole.
    EXPECT_EQ(enteras, QStringList{"Empresa00002"});
    QString comentario;
    archive::Comentario(p.archivo, &comentario);
    EXPECT_EQ(comentario, QStringLiteral("segunda"));
    EXPECT_TRUE(archive::Comprueba(p.archivo));
    QFile::remove(facturas);
    ASSERT_EQ(restauraTodo(p.archivo, i.datos).desenlace, Desenlace::Hecho);
    EXPECT_EQ(test::leeFichero(facturas), nuevas);
    EXPECT_EQ(QDir(i.copias).entryList({QStringLiteral("*COPIA*")}, QDir::Files | QDir::Hidden),
              QStringList{"COPIA.QVK"})
        << "no temporary file left beside the archive";
}

TEST(Copia, UnaBaseAbiertaEnOtroPuestoSeCopiaSinElCambioQueAunNoSeHaConfirmado)
{
    Instalacion i;
    i.creaTodo();
    const QString articulos = i.datos + QStringLiteral("Empresa00001/ARTICULOS.MDB");
    const QByteArray antes = test::leeFichero(articulos);
    // Another workstation is writing in it: a change not yet committed.
    dao::Workspace &puesto = dao::DBEngine::instance().CreateWorkspace();
    auto otro = puesto.OpenDatabase(articulos);
    puesto.BeginTrans();
    otro->Execute(QStringLiteral("DELETE FROM ARTICULOSTABLA"));

    std::vector<ArchivoCopia> lista = ListaCopia(i.datos, false);
    Instalacion::marcaTodo(lista);
    PeticionCopia p;
    p.archivo = i.copias + QStringLiteral("/COPIA.QVK");
    const ResultadoCopia r = EjecutaCopia(lista, p);
    puesto.CommitTrans();
    otro->Close();
    ASSERT_EQ(r.desenlace, Desenlace::Hecho) << r.detalle.toStdString();

    const QString extraido = test::freshDir(QStringLiteral("extraido"));
    ASSERT_TRUE(archive::Extrae(p.archivo, extraido));
    EXPECT_EQ(test::leeFichero(extraido + u'/' + NombreEnArchivo(articulos)), antes);
}

TEST(Copia, SinNadaMarcadoOConUnaCarpetaQueNoSePuedeEscribirNoHayExito)
{
    Instalacion i;
    i.creaTodo();
    std::vector<ArchivoCopia> lista = ListaCopia(i.datos, true);
    for (ArchivoCopia &a : lista)
        a.Marca = 0; // the user left everything out
    PeticionCopia p;
    p.archivo = i.copias + QStringLiteral("/COPIA.QVK");
    EXPECT_EQ(EjecutaCopia(lista, p).desenlace, Desenlace::NadaMarcado);
    Instalacion::marcaTodo(lista);
    p.archivo = i.copias + QStringLiteral("/no existe/COPIA.QVK");
    const ResultadoCopia r = EjecutaCopia(lista, p);
    EXPECT_EQ(r.desenlace, Desenlace::Fallo);
    EXPECT_FALSE(r.detalle.isEmpty());
    // A file that went missing after the list was made.
    QFile::remove(i.datos + QStringLiteral("Empresa00002/Clientes.mdb"));
    p.archivo = i.copias + QStringLiteral("/COPIA.QVK");
    EXPECT_EQ(EjecutaCopia(lista, p).desenlace, Desenlace::Fallo);
    EXPECT_FALSE(QFileInfo::exists(p.archivo));
}

TEST(Copia, UnSegundoDiscoRechazadoCancelaSinTocarElJuegoAnterior)
{
    Instalacion i;
    i.creaTodo();
    const QString unidad = test::freshDir(QStringLiteral("unidad"));
    GuardaValorClave(ClaveAvanzadas, QStringLiteral("Disquete"), unidad);
    GuardaValorClave(ClaveAvanzadas, QStringLiteral("CapacidadDisquete"), QStringLiteral("4096"));
    std::vector<ArchivoCopia> lista = ListaCopia(i.datos, true);
    lista[1].Marca = 1;
    PeticionCopia p;
    p.archivo = QStringLiteral("a:\\copia.qvk");
    ASSERT_EQ(EjecutaCopia(lista, p).desenlace, Desenlace::Hecho);
    const auto juego = test::contenido(unidad);
    Instalacion::marcaTodo(lista);
    p.pideDisco = [](int) { return false; };
    EXPECT_EQ(EjecutaCopia(lista, p).desenlace, Desenlace::Cancelado);
    EXPECT_EQ(test::contenido(unidad), juego);
}

TEST(Copia, UnEnlacePuestoEnElTemporalDeUnDiscoNoSeSigue)
{
    Instalacion i;
    const QString unidad = test::freshDir(QStringLiteral("unidad"));
    GuardaValorClave(ClaveAvanzadas, QStringLiteral("Disquete"), unidad);
    const QString fuera = test::freshDir(QStringLiteral("fuera")) + QStringLiteral("/x");
    test::escribeFichero(fuera, "de otro");
    const QString pieza = RutaEnVolumen(QStringLiteral("a:\\copia.qvk"), 1);
    ASSERT_FALSE(pieza.isEmpty());
    QDir().mkpath(QFileInfo(pieza).path());
    ASSERT_TRUE(QFile::link(fuera, pieza + QStringLiteral(".part")));
    test::escribeFichero(i.copias + QStringLiteral("/f.zip"), QByteArray(100, 'z'));
    // The volume goes through a hidden file of its own: the planted link is
    // none of its names, neither followed nor taken away.
    EXPECT_EQ(EscribeVolumenes(i.copias + QStringLiteral("/f.zip"), QStringLiteral("a:\\copia.qvk"), 4096, {}),
              Reparto::Hecho);
    EXPECT_EQ(test::leeFichero(fuera), "de otro");
    EXPECT_EQ(QFileInfo(pieza + QStringLiteral(".part")).symLinkTarget(), fuera);
    EXPECT_EQ(test::leeFichero(pieza), QByteArray(100, 'z'));
}

namespace {
const char *const VolumenesDelHijo = "TORVEX_VOLUMENES_UNIDAD"; // the disk folder of the run the test kills
const char *const AjustesDelHijo = "TORVEX_VOLUMENES_AJUSTES";
const QByteArray Juego(10000, 'j');
} // namespace

// What the kills below run, in a process of its own: a set of three
// volumes written to the disk folder its environment names.
TEST(VolumenesDeUnHijo, EscribeTresVolumenes)
{
    const QString unidad = qEnvironmentVariable(VolumenesDelHijo);
    if (unidad.isEmpty())
        GTEST_SKIP() << "run by VolumenesCortados as the writer it kills";
    qputenv("TORVEX_REGISTRY_DIR", qgetenv(AjustesDelHijo));
    Instalacion i;
    GuardaValorClave(ClaveAvanzadas, QStringLiteral("Disquete"), unidad);
    test::escribeFichero(i.copias + QStringLiteral("/f.zip"), Juego);
    EXPECT_EQ(EscribeVolumenes(i.copias + QStringLiteral("/f.zip"), QStringLiteral("a:\\copia.qvk"), 4096, {}),
              Reparto::Hecho);
}

// The volumes killed at each step they take on the disk: what a kill left
// there (hidden new files, never a name of the set) goes with the next
// start, and nothing else: not the user's own files beside them.
TEST(VolumenesCortados, LoQueDejaUnaMatadaSeVaConElArranqueSiguienteYNadaMas)
{
    const QString unidad = test::freshDir(QStringLiteral("unidad"));
    const QMap<QString, QString> entorno{{QString::fromLatin1(VolumenesDelHijo), unidad},
                                         {QString::fromLatin1(AjustesDelHijo), test::registryDir()}};
    const QString prueba = QStringLiteral("VolumenesDeUnHijo.EscribeTresVolumenes");
    // What lies on the disks besides the set's volumes and the user's own.
    const auto restos = [&] {
        QStringList l;
        for (int n = 1; n <= 3; ++n)
            for (const QString &f : QDir(unidad + QStringLiteral("/Disco%1").arg(n)).entryList(QDir::Files | QDir::Hidden))
                if (f != QLatin1String("copia.qvk") && f != QLatin1String(".suyo") && f != QLatin1String("notas.txt"))
                    l << QStringLiteral("Disco%1/").arg(n) + f;
        return l;
    };
    const QStringList pasos = test::PasosDeUnaVezEntera(prueba, unidad, entorno);
    ASSERT_FALSE(pasos.isEmpty());
    ASSERT_EQ(restos(), QStringList());
    int cortadas = 0;
    for (int paso = 1; paso <= pasos.size(); ++paso) {
        SCOPED_TRACE(pasos[paso - 1].toStdString());
        QDir(unidad).removeRecursively();
        QDir().mkpath(unidad + QStringLiteral("/Disco1"));
        test::escribeFichero(unidad + QStringLiteral("/Disco1/.suyo"), "suyo");
        test::escribeFichero(unidad + QStringLiteral("/Disco1/notas.txt"), "suyo");
        ASSERT_TRUE(test::MataEnElPaso(prueba, unidad, paso, entorno));
        cortadas += restos().isEmpty() ? 0 : 1;
        const archive::RecuperacionArranque r = archive::RecuperaAlArrancar(test::programDir());
        EXPECT_TRUE(r.sigue);
        EXPECT_EQ(restos(), QStringList());
        EXPECT_EQ(test::leeFichero(unidad + QStringLiteral("/Disco1/.suyo")), "suyo");
        EXPECT_EQ(test::leeFichero(unidad + QStringLiteral("/Disco1/notas.txt")), "suyo");
    }
    EXPECT_GT(cortadas, 0) << "some kill left a volume half written";
}

namespace {
const char *const TrabajoDelHijo = "TORVEX_TRABAJO_CASO";       // what the run the test kills does
const char *const TemporalDelHijo = "TORVEX_TRABAJO_TEMPORAL";  // its temporary folder
const QString PruebaDeTrabajo = QStringLiteral("TrabajoDeUnHijo.CopiaORestauraSegunSuEntorno");
} // namespace

// What the kills below run, in a process of its own: a backup of every
// file (to a disk, or over a set on the removable media), or the restore
// window reading that set, with the temporary folder its environment names.
TEST(TrabajoDeUnHijo, CopiaORestauraSegunSuEntorno)
{
    const QString caso = qEnvironmentVariable(TrabajoDelHijo);
    if (caso.isEmpty())
        GTEST_SKIP() << "run by TrabajoCortado as the backup or restore it kills";
    qputenv("TORVEX_REGISTRY_DIR", qgetenv(AjustesDelHijo));
    Instalacion i;
    i.creaTodo();
    std::vector<ArchivoCopia> lista = ListaCopia(i.datos, true);
    Instalacion::marcaTodo(lista);
    PeticionCopia p;
    p.archivo = i.copias + QStringLiteral("/COPIA.QVK");
    if (caso != QLatin1String("disco")) {
        GuardaValorClave(ClaveAvanzadas, QStringLiteral("Disquete"), qEnvironmentVariable(VolumenesDelHijo));
        p.archivo = QStringLiteral("A:\\COPIA.QVK");
        // A set already there: the backup keeps what it does not replace, the restore reads it.
        ASSERT_EQ(EjecutaCopia(lista, p).desenlace, Desenlace::Hecho);
    }
    // Only from here is the temporary folder the one the test watches.
    qputenv("TMPDIR", qgetenv(TemporalDelHijo));
    if (caso == QLatin1String("restauracion")) {
        FRes w;
        w.NFile->setText(p.archivo);
        EXPECT_FALSE(w.ArchivoLeido().isEmpty());
        EXPECT_GT(estado().ArchivosCopia.size(), size_t(1));
    } else {
        const ResultadoCopia r = EjecutaCopia(lista, p);
        EXPECT_EQ(r.desenlace, Desenlace::Hecho) << r.detalle.toStdString();
    }
}

// The backup and the restore killed at each step they take in the
// temporary folder, where they keep copies of the company's databases and
// of the joined set: what a kill left there goes with the next start, or
// with the next such run, and nothing else: not the user's files and
// folders beside it, not a link named as the suite names its own, not the
// folder of a run held half way in another process.
TEST(TrabajoCortado, LoQueDejaUnaMatadaEnElTemporalSeVaConElArranqueOLaSiguienteYNadaMas)
{
    const QString temporal = test::freshDir(QStringLiteral("temporal")), unidad = test::freshDir(QStringLiteral("unidad"));
    const QString fuera = test::freshDir(QStringLiteral("fuera"));
    test::escribeFichero(fuera + QStringLiteral("/suyo.txt"), "suyo");
    const QMap<QString, QByteArray> suyos{{QStringLiteral("notas.txt"), "suyo"},
                                          {QStringLiteral(".suyo"), "suyo"},
                                          {QStringLiteral("suya/dentro.txt"), "suyo"},
                                          {QStringLiteral(".copia.abc123.tvxtrabajo.bak/dentro.txt"), "suyo"}};
    for (auto it = suyos.cbegin(); it != suyos.cend(); ++it)
        test::escribeFichero(temporal + u'/' + it.key(), it.value());
    const QString enlace = temporal + QStringLiteral("/.copia.abc123.tvxtrabajo");
    ASSERT_TRUE(QFile::link(fuera, enlace));
    const QStringList deLosSuyos{QStringLiteral("notas.txt"), QStringLiteral(".suyo"), QStringLiteral("suya"),
                                 QStringLiteral(".copia.abc123.tvxtrabajo.bak"), QStringLiteral(".copia.abc123.tvxtrabajo")};
    const auto restos = [&] {
        QStringList l = QDir(temporal).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        for (const QString &f : deLosSuyos)
            l.removeAll(f);
        return l.join(QStringLiteral(", ")).toStdString();
    };
    const auto suyosIntactos = [&] {
        for (auto it = suyos.cbegin(); it != suyos.cend(); ++it)
            EXPECT_EQ(test::leeFichero(temporal + u'/' + it.key()), it.value()) << it.key().toStdString();
        EXPECT_EQ(QFileInfo(enlace).symLinkTarget(), fuera);
        EXPECT_EQ(test::leeFichero(fuera + QStringLiteral("/suyo.txt")), "suyo");
    };
    const auto vaciaUnidad = [&] {
        QDir(unidad).removeRecursively();
        QDir().mkpath(unidad);
    };
    const struct {
        const char *caso, *hace;
    } casos[] = {{"la copia a un disco", "disco"},
                 {"la copia sobre un juego de los discos extraíbles", "discos"},
                 {"la lectura del juego en la ventana de restaurar", "restauracion"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        const QMap<QString, QString> entorno{{QString::fromLatin1(TrabajoDelHijo), QString::fromLatin1(c.hace)},
                                             {QString::fromLatin1(TemporalDelHijo), temporal},
                                             {QString::fromLatin1(VolumenesDelHijo), unidad},
                                             {QString::fromLatin1(AjustesDelHijo), test::registryDir()}};
        // Each case from the user's own alone, whatever an earlier one left.
        for (const QString &f : QDir(temporal).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
            if (!deLosSuyos.contains(f) && !QDir(temporal + u'/' + f).removeRecursively())
                QFile::remove(temporal + u'/' + f);
        vaciaUnidad();
        const QStringList pasos = test::PasosDeUnaVezEntera(PruebaDeTrabajo, temporal, entorno);
        ASSERT_FALSE(pasos.isEmpty());
        ASSERT_EQ(restos(), "") << "a whole run leaves nothing";
        int primeraQueDeja = 0;
        for (int paso = 1; paso <= pasos.size(); ++paso) {
            SCOPED_TRACE(pasos[paso - 1].toStdString());
            vaciaUnidad();
            ASSERT_TRUE(test::MataEnElPaso(PruebaDeTrabajo, temporal, paso, entorno));
            if (!restos().empty() && !primeraQueDeja)
                primeraQueDeja = paso;
            const archive::RecuperacionArranque r = archive::RecuperaAlArrancar(test::programDir());
            EXPECT_TRUE(r.sigue);
            EXPECT_EQ(r.mensajes, QStringList());
            EXPECT_EQ(restos(), "");
            suyosIntactos();
        }
        ASSERT_GT(primeraQueDeja, 0) << "some kill left the copies in the temporary folder";
        // The next run that makes its folder there clears it too.
        vaciaUnidad();
        ASSERT_TRUE(test::MataEnElPaso(PruebaDeTrabajo, temporal, primeraQueDeja, entorno));
        ASSERT_NE(restos(), "");
        vaciaUnidad();
        test::Cortes siguiente;
        siguiente.carpeta = temporal;
        QByteArray salida;
        EXPECT_TRUE(test::Aprobada(*test::ArrancaConCortes(PruebaDeTrabajo, siguiente, entorno), &salida))
            << salida.toStdString();
        EXPECT_EQ(restos(), "");
        suyosIntactos();
        // A run held there in another process: a start leaves its folder, and it ends clean.
        vaciaUnidad();
        test::Cortes media;
        media.carpeta = temporal;
        media.paraEn = primeraQueDeja;
        media.senales = test::freshDir(QStringLiteral("senales"));
        const std::unique_ptr<QProcess> detenida = test::ArrancaYDetiene(PruebaDeTrabajo, media, entorno);
        ASSERT_TRUE(detenida);
        const std::string suya = restos();
        ASSERT_NE(suya, "");
        EXPECT_TRUE(archive::RecuperaAlArrancar(test::programDir()).sigue);
        EXPECT_EQ(restos(), suya) << "a live run's folder stays";
        test::Reanuda(*detenida, media);
        EXPECT_TRUE(test::Aprobada(*detenida, &salida)) << salida.toStdString();
        EXPECT_EQ(restos(), "");
        suyosIntactos();
    }
    // Nor is any left noted once a start has looked.
    EXPECT_TRUE(archive::RecuperaAlArrancar(test::programDir()).sigue);
    EXPECT_EQ(RegistryStore()
                  .valueNames(Hive::CurrentUser, QStringLiteral("Software\\Kestrelon\\Torvex\\Escrituras"))
                  .join(QStringLiteral(", "))
                  .toStdString(),
              "");
}

TEST(Copia, NombresNivelesEInforme)
{
    Instalacion i;
    EXPECT_NE(NombrePorDefecto("QK", QDate(2002, 1, 11)), NombrePorDefecto("QK", QDate(2002, 11, 1)));
    EXPECT_TRUE(NombrePorDefecto("QK", QDate(2002, 1, 11)).endsWith("/QK20020111.QVK"));
    const std::pair<int, int> niveles[] = {{0, 0}, {1, 6}, {2, 9}, {7, 6}};
    for (const auto &[comp, nivel] : niveles)
        EXPECT_EQ(NivelDeCompresion(comp), nivel) << comp;
    const std::pair<const char *, const char *> nombres[] = {
        {"/tmp/datos/Empresa00001/ARTICULOS.MDB", "tmp/datos/Empresa00001/ARTICULOS.MDB"},
        {"C:\\GESTION\\Empresa00001\\ARTICULOS.MDB", "GESTION/Empresa00001/ARTICULOS.MDB"},
        {"\\\\SERVIDOR\\datos\\Usuarios.MDB", "SERVIDOR/datos/Usuarios.MDB"}};
    for (const auto &[ruta, nombre] : nombres)
        EXPECT_EQ(NombreEnArchivo(ruta), nombre);

    std::vector<ArchivoCopia> lista(1);
    lista.push_back({"00001", 1, "VENTA.TGV", "/d/Empresa00001/Asientos predefinidos/Ventas", "AP", {}});
    lista.push_back({"00001", 0, "NO.MDB", "/d/Empresa00001", "", {}});
    lista.push_back({"00001", 1, QString(50, u'N') + ".MDB", "/d/Empresa00001", "", {}});
    const QString informe = EscribeInforme(lista, "/copias/QK20260615.QVK", QDate(2026, 6, 5));
    const QByteArray esperado = "Archivo de Copia de Seguridad de Kestrelon\r\n" + QByteArray(65, '-') +
                                "\r\nFicheros procesados durante la copia:\r\n\r\n"
                                "VENTA.TGV                                         /d/Empresa00001/Asientos predefinidos/Ventas\r\n" +
                                QByteArray(50, 'N') + ".MDB/d/Empresa00001\r\n" + QByteArray(65, '-') +
                                "\r\nFichero generado:/copias/QK20260615.QVK\r\nFecha de Creaci\xf3n:05/06/2026\r\n";
    EXPECT_EQ(test::leeFichero(informe), esperado);
}

} // namespace

// An archive named where it must not go is refused before anything is
// written, saying why: over what is no file (a pipe, a link, a folder),
// over a database or with a database's name, or inside a company's folder,
// where every later backup would carry it as the company's. What was there
// stays as it was.
TEST(Copia, NuncaSobreLoQueNoEsUnFicheroNiUnaBaseNiEnLaCarpetaDeUnaEmpresa)
{
    Instalacion i;
    i.creaTodo();
    std::vector<ArchivoCopia> lista = ListaCopia(i.datos, true);
    Instalacion::marcaTodo(lista);
    const QString tuberia = i.copias + QStringLiteral("/TUBERIA.QVK");
    ASSERT_EQ(::mkfifo(QFile::encodeName(tuberia).constData(), 0644), 0);
    const QString enlace = i.copias + QStringLiteral("/ENLACE.QVK");
    ASSERT_TRUE(QFile::link(i.datos + QStringLiteral("Empresa00002/Clientes.mdb"), enlace));
    const QString carpeta = i.copias + QStringLiteral("/CARPETA.QVK");
    ASSERT_TRUE(QDir().mkpath(carpeta));
    const QString base = i.copias + QStringLiteral("/BASE.QVK");
    ASSERT_TRUE(QFile::copy(i.datos + QStringLiteral("TEMPPENSION.MDB"), base));
    const QString clientes = i.datos + QStringLiteral("Empresa00002/Clientes.mdb");
    const auto nativo = [](const QString &r) { return QDir::toNativeSeparators(r); };
    const struct {
        const char *caso;
        QString archivo;
        QString dice;
    } casos[] = {
        {"una tubería", tuberia, QStringLiteral("%1 es una tubería y no un fichero: no se escribe en él. Elija otro nombre.")},
        {"un enlace", enlace, QStringLiteral("%1 es un enlace y no un fichero: no se escribe en él. Elija otro nombre.")},
        {"una carpeta", carpeta, QStringLiteral("%1 es una carpeta y no un fichero: no se escribe en él. Elija otro nombre.")},
        {"una base con otro nombre", base, QStringLiteral("%1 es una base de datos: no se escribe sobre ella. Elija otro nombre.")},
        {"los clientes de una empresa", clientes,
         QStringLiteral("%1 es una base de datos: no se escribe sobre ella. Elija otro nombre.")},
        {"el nombre de una base en la empresa", i.datos + QStringLiteral("Empresa00001/CLIENTES.MDB"),
         QStringLiteral("%1 tiene el nombre de una base de datos: no se escribe con él. Elija otro nombre.")},
        {"el nombre de una base fuera", i.copias + QStringLiteral("/COPIA.MDB"),
         QStringLiteral("%1 tiene el nombre de una base de datos: no se escribe con él. Elija otro nombre.")},
        {"la carpeta de una empresa", i.datos + QStringLiteral("Empresa00001/COPIA.QVK"),
         QStringLiteral("%1 está en la carpeta de la empresa 00001, que guarda sólo sus datos: no se escribe allí. "
                        "Elija una carpeta fuera de ella.")},
        {"una carpeta dentro de la empresa", i.datos + QStringLiteral("Empresa00001/Asientos predefinidos/COPIA.QVK"),
         QStringLiteral("%1 está en la carpeta de la empresa 00001, que guarda sólo sus datos: no se escribe allí. "
                        "Elija una carpeta fuera de ella.")},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        const auto datosAntes = test::contenido(i.datos);
        const auto copiasAntes = test::contenido(i.copias);
        PeticionCopia p;
        p.archivo = c.archivo;
        const ResultadoCopia r = EjecutaCopia(lista, p);
        EXPECT_EQ(r.desenlace, Desenlace::Fallo);
        EXPECT_EQ(r.detalle.toStdString(), c.dice.arg(nativo(c.archivo)).toStdString());
        EXPECT_TRUE(test::contenido(i.datos) == datosAntes);
        EXPECT_TRUE(test::contenido(i.copias) == copiasAntes);
    }
    struct stat st {};
    ASSERT_EQ(::lstat(QFile::encodeName(tuberia).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_TRUE(QFileInfo(enlace).isSymLink());
}

// What the test below runs in a process of its own: every file of the data
// folder its environment names backed up into the archive it names (onto
// the removable media for an "A:\" name), and what the backup said written down.
TEST(Copia, CopiaAlDestinoDeSuEntorno)
{
    const QString archivo = qEnvironmentVariable("TORVEX_COPIA_ARCHIVO");
    if (archivo.isEmpty())
        GTEST_SKIP() << "run by LoPuestoEnElArchivoTrasComprobarloNoSeSustituye as the backup it holds";
    InicializaOpciones();
    if (const QString unidad = qEnvironmentVariable("TORVEX_COPIA_UNIDAD"); !unidad.isEmpty())
        GuardaValorClave(ClaveAvanzadas, QStringLiteral("Disquete"), unidad);
    std::vector<ArchivoCopia> lista = ListaCopia(qEnvironmentVariable("TORVEX_COPIA_DATOS"), true);
    Instalacion::marcaTodo(lista);
    PeticionCopia p;
    p.archivo = archivo;
    const ResultadoCopia r = EjecutaCopia(lista, p);
    test::escribeFichero(qEnvironmentVariable("TORVEX_COPIA_DICE"),
                         (r.desenlace == Desenlace::Hecho ? "hecha\n" : "no\n") + r.detalle.toUtf8());
}

// The backup of a company TORVEX made, whose archive's name gets a link to
// the company's customers, a pipe or a device after the backup checked it,
// just as the archive goes in (on a disk, or as a volume of the removable
// media): the backup fails, saying why, what was put there stays as it
// was, the customers' file is untouched and nothing of the backup is left.
TEST(Copia, LoPuestoEnElArchivoTrasComprobarloNoSeSustituye)
{
    test::InstalacionDePrueba instalacion;
    const QString clientes = instalacion.CarpetaEmpresa() + QStringLiteral("/Clientes.mdb");
    const QByteArray bytesClientes = test::leeFichero(clientes);
    ASSERT_FALSE(bytesClientes.isEmpty());
    const QString copias = test::freshDir(QStringLiteral("copias")), unidad = test::freshDir(QStringLiteral("unidad"));
    const QString dice = test::freshDir(QStringLiteral("dice")) + QStringLiteral("/dice.txt");
    const struct {
        const char *soporte;
        QString archivo, destino;
        QString detalle; // %1 the destination, %2 what is there
    } soportes[] = {
        {"un disco", copias + QStringLiteral("/COPIA.QVK"), copias + QStringLiteral("/COPIA.QVK"),
         QStringLiteral("%1 es %2 y no un fichero: no se escribe en él. Elija otro nombre.")},
        {"los discos extraíbles", QStringLiteral("A:\\COPIA.QVK"), unidad + QStringLiteral("/Disco1/COPIA.QVK"),
         QStringLiteral("No se pueden escribir los discos.")},
    };
    for (const auto &s : soportes)
        for (const test::CasoPlantado &c : test::CasosPlantados) {
            SCOPED_TRACE(std::string(s.soporte) + ", " + c.caso);
            const test::Plantacion p = test::CorreCaso(
                "Copia.CopiaAlDestinoDeSuEntorno", s.destino, c, clientes,
                {{"TORVEX_COPIA_ARCHIVO", s.archivo}, {"TORVEX_COPIA_UNIDAD", unidad},
                 {"TORVEX_COPIA_DATOS", test::programDir() + u'/'}, {"TORVEX_COPIA_DICE", dice}});
            if (p.Omitida(c))
                continue;
            ASSERT_TRUE(p.corrio && p.plantado) << p.salida.toStdString();
            EXPECT_EQ(QString::fromUtf8(test::leeFichero(dice)).toStdString(),
                      (QStringLiteral("no\n") + s.detalle.arg(QDir::toNativeSeparators(s.destino), QString::fromUtf8(c.es)))
                          .toStdString());
            EXPECT_TRUE(test::QuedaComoSePlanto(c, s.destino, clientes, bytesClientes));
        }
}

namespace {

// An article's stock rows in the open year, "warehouse=units" each.
QStringList filasDeStock(const QString &articulo)
{
    QStringList l;
    auto rs = data::BaseStocks->OpenRecordset(
        QStringLiteral("SELECT CSTOCKALMACEN, CSTOCKSTOCK FROM CSTOCK WHERE CSTOCKARTICULO = ? ORDER BY CSTOCKALMACEN"),
        dao::RecordsetType::Snapshot, {articulo});
    for (; !rs->eof(); rs->MoveNext())
        l << rs->value(0).toString() + u'=' + QString::number(rs->value(1).toDouble());
    return l;
}

// Every entry of an archive restored into the data folder, but the one
// whose name ends in `sinMarcar`, each existing file replaced and each loss
// accepted once asked, the questions into `preguntas`.
ResultadoRestauracion restauraDe(const QString &archivo, const QString &datos, QStringList *preguntas,
                                 const char *sinMarcar = nullptr)
{
    std::vector<ArchivoCopia> restaura(1);
    QList<archive::EntradaZip> entradas;
    EXPECT_TRUE(archive::Lista(archivo, &entradas));
    for (const archive::EntradaZip &e : std::as_const(entradas)) {
        restaura.push_back(ClasificaEntrada(e.nombre));
        restaura.back().Marca = sinMarcar && e.nombre.endsWith(u'/' + QLatin1String(sinMarcar)) ? 2 : 1;
    }
    PeticionRestauracion p;
    p.archivo = archivo;
    p.carpetaDatos = datos;
    p.siExiste = [](const QString &) { return archive::SiExiste::Reemplaza; };
    p.confirmaPerdidas = [preguntas](const QString &q) {
        *preguntas << q;
        return true;
    };
    return EjecutaRestauracion(restaura, p);
}

} // namespace

// A company backed up before production ever opened it (no orders' file
// yet), an order finished after the backup, then the backup restored: whole,
// the orders' file goes too, and its loss is asked first, so no order is
// left that moved stock the copy takes back; with the year's stock file left
// out, the order and the stock it moved both stay.
TEST(Copia, LaOrdenDeProduccionPosteriorALaCopiaSeVaConLaRestauracionEntera)
{
    test::InstalacionDePrueba instalacion;
    const QString datos = test::programDir() + u'/';
    const QString prod = instalacion.CarpetaEmpresa() + QStringLiteral("/PROD.MDB");
    const QString material = QStringLiteral("0000000001"), hecho = QStringLiteral("0000000002");
    struct Caso {
        const char *nombre;
        const char *sinMarcar; // an entry of the company left unticked, or none
        bool quedaLaOrden;
        QStringList filasMaterial, filasHecho;
    } casos[] = {
        {"entera", nullptr, false, {}, {}},
        {"sin el stock del ejercicio", "STOCKS2026.MDB", true, {"0001=-6"}, {"0002=3"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        QFile::remove(prod);
        instalacion.AbreEnEsteProceso();
        for (const QString &a : {material, hecho})
            data::BaseArticulos->Execute(QStringLiteral("DELETE FROM ArticulosTabla WHERE ArtCodigo = ?"), {a});
        for (const QString &a : {material, hecho})
            data::BaseArticulos->Execute(
                QStringLiteral("INSERT INTO ArticulosTabla (ArtCodigo, Descripcion, TipoEsServicio) VALUES (?, ?, '0')"),
                {a, QStringLiteral("Artículo ") + a});
        data::CIERRABASES();
        ASSERT_FALSE(QFileInfo::exists(prod));

        std::vector<ArchivoCopia> lista = ListaCopia(datos, true);
        Instalacion::marcaTodo(lista);
        PeticionCopia copia;
        copia.archivo = test::freshDir(QStringLiteral("copias")) + QStringLiteral("/QK20260302.QVK");
        ASSERT_EQ(EjecutaCopia(lista, copia).desenlace, Desenlace::Hecho);

        // Production opens the company for the first time and finishes an order.
        instalacion.AbreEnEsteProceso();
        data::CreaBDProd();
        data::AbreBDProd();
        data::OrdenProduccion o;
        o.numero = data::NuevoNumeroOrden();
        o.codart = hecho;
        o.unidades = 3;
        o.fecha = QDate(2026, 3, 3);
        o.cierre = QDate(2026, 3, 4);
        o.estado = data::Finalizado;
        o.almacenDestino = QStringLiteral("0002");
        o.lineas = {{material, "0", "Tablero", 2, 0, 0, "0001"}};
        data::GuardaOrden(o);
        ASSERT_EQ(filasDeStock(material), QStringList{"0001=-6"});
        data::CIERRABASES();

        QStringList preguntas;
        const ResultadoRestauracion r = restauraDe(copia.archivo, datos, &preguntas, c.sinMarcar);
        ASSERT_EQ(r.desenlace, Desenlace::Hecho) << r.detalle.toStdString();
        EXPECT_EQ(preguntas, c.quedaLaOrden ? QStringList()
                                            : QStringList{QStringLiteral(
                                                  "La empresa 00001 Comercial Peña, S.L. tiene lo que la copia no tiene: el "
                                                  "fichero PROD.MDB entero. Si restaura la copia, se perderá. ¿Desea "
                                                  "restaurarla de todos modos?")});
        EXPECT_EQ(QFileInfo::exists(prod), c.quedaLaOrden);
        instalacion.AbreEnEsteProceso();
        EXPECT_EQ(filasDeStock(material), c.filasMaterial);
        EXPECT_EQ(filasDeStock(hecho), c.filasHecho);
        if (c.quedaLaOrden) {
            data::AbreBDProd();
            EXPECT_TRUE(data::LeeOrden(o.numero).has_value());
        }
        data::CIERRABASES();
    }
}

// An archive that holds the folder entry a whole backup of the company
// writes, but beside it only one of the company's databases, as no backup
// writes it: restored with everything ticked, it is no whole copy of the
// company, so it replaces that one file and takes away none of the others,
// and asks of no file lost whole; the backup's own archive, whole, is still
// believed (the production orders' file made after it goes, asked first).
TEST(Copia, UnaCarpetaEnteraConUnSoloFicheroNoSeLlevaLosDemas)
{
    test::InstalacionDePrueba instalacion;
    const QString datos = test::programDir() + u'/';
    const QString empresa = instalacion.CarpetaEmpresa();
    // Opened once, as the office has it when it backs up.
    instalacion.AbreEnEsteProceso();
    data::CIERRABASES();
    std::vector<ArchivoCopia> lista = ListaCopia(datos, true);
    Instalacion::marcaTodo(lista);
    PeticionCopia copia;
    const QString copias = test::freshDir(QStringLiteral("copias"));
    copia.archivo = copias + QStringLiteral("/QK20260302.QVK");
    ASSERT_EQ(EjecutaCopia(lista, copia).desenlace, Desenlace::Hecho);
    // The hand-made one: the folder's entry and the articles, taken from the backup.
    QList<archive::EntradaZip> entradas;
    ASSERT_TRUE(archive::Lista(copia.archivo, &entradas));
    QList<archive::Origen> pocas;
    for (const archive::EntradaZip &e : std::as_const(entradas))
        if (e.carpeta || e.nombre.endsWith(QLatin1String("/ARTICULOS.MDB")))
            pocas << archive::Origen{e.nombre, QString(), {}, copia.archivo};
    ASSERT_EQ(pocas.size(), 2);
    const QString mano = copias + QStringLiteral("/A MANO.QVK");
    ASSERT_TRUE(archive::Escribe(mano, pocas));
    // Made after the backup: production's file.
    instalacion.AbreEnEsteProceso();
    data::CreaBDProd();
    data::CIERRABASES();
    const QStringList antes = QDir(empresa).entryList({QStringLiteral("*.MDB")}, QDir::Files, QDir::Name);
    ASSERT_GT(antes.size(), 20);

    const struct {
        const char *archivo;
        QString ruta;
        QStringList preguntas;
        QStringList quedan;
    } casos[] = {
        {"hecho a mano", mano, {}, antes},
        {"el de la copia", copia.archivo,
         {QStringLiteral("La empresa 00001 Comercial Peña, S.L. tiene lo que la copia no tiene: el fichero PROD.MDB "
                         "entero. Si restaura la copia, se perderá. ¿Desea restaurarla de todos modos?")},
         [&] {
             QStringList l = antes;
             l.removeAll(QStringLiteral("PROD.MDB"));
             return l;
         }()},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.archivo);
        QStringList preguntas;
        const ResultadoRestauracion r = restauraDe(c.ruta, datos, &preguntas);
        ASSERT_EQ(r.desenlace, Desenlace::Hecho) << r.detalle.toStdString();
        EXPECT_EQ(preguntas.join(u'|').toStdString(), c.preguntas.join(u'|').toStdString());
        EXPECT_EQ(QDir(empresa).entryList({QStringLiteral("*.MDB")}, QDir::Files, QDir::Name).join(u' ').toStdString(),
                  c.quedan.join(u' ').toStdString());
    }
}
