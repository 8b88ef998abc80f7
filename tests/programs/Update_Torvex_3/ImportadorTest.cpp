#include "programs/Update_Torvex_3/DialogosImportador.h"
#include "programs/Update_Torvex_3/Update2000.h"

#include "tests/exchange/importacion/OrigenesDePrueba.h"
#include "support/Ejecutable.h"
#include "exchange/fuentes/LimitesLectorAccess.h"
#include "support/InstalacionDePrueba.h"
#include "platform/core/ProgramFolder.h"
#include "platform/dao/DBEngine.h"
#include "session/inicio/CatalogoFicheros.h"
#include "support/TestEnv.h"

#include "platform/ui/DialogosGuion.h"
#include "platform/ui/VentanasEnPantalla.h"
#include "data/CierraBases.h"
#include "data/companias/FicherosDeHerramientas.h"
#include "data/maestros/Articulos.h"
#include "session/inicio/EstadoSesion.h"
#include "support/CarpetaDelAnio.h"
#include "support/Cortes.h"
#include "support/PuestosALaVez.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLockFile>
#include <QPlainTextEdit>
#include <QScreen>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace torvex;
using namespace torvex::actualizacion;
using dao::FieldType;

namespace {

data::TablaEsquema tabla(const char *nombre, std::initializer_list<data::CampoEsquema> campos,
                         std::vector<data::IndiceEsquema> indices = {})
{
    return data::TablaEsquema{QString::fromLatin1(nombre), campos, std::move(indices)};
}

void fichero(const QString &ruta, const char *programa = nullptr)
{
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    if (programa)
        f.write(programa);
}

// An earlier installation in its own layouts (fewer fields, one of its own,
// no key on the customers): the general files, two companies and their
// years, and a company code that is no company code.
struct Anterior {
    QString carpeta = test::freshDir("antes");
    Anterior()
    {
        fichero(carpeta + "/Torvex.exe", "MZ");
        prueba::Escribe(carpeta + "/CODIGOS POSTALES.MDB",
                        {tabla("POSTA", {{"CPOSTAL", FieldType::Text, 5}, {"LOCALI", FieldType::Text, 35}})}, "POSTA",
                        {{{"CPOSTAL", "46001"}, {"LOCALI", "Valencia"}}, {{"CPOSTAL", "28001"}, {"LOCALI", "Madrid"}}});
        prueba::Escribe(carpeta + "/Tipos de IVA.mdb",
                        {tabla("IVATAB", {{"CodiIVA", FieldType::Text, 2}, {"TipoIVA", FieldType::Double}})}, "IVATAB",
                        {{{"CodiIVA", "1"}, {"TipoIVA", 16.0}}, {{"CodiIVA", "2"}, {"TipoIVA", 7.0}}});
        prueba::Escribe(carpeta + "/EMPRESAS DE TORVEX.MDB",
                        {tabla("EMP", {{"MENUMEMPRESA", FieldType::Text, 5}, {"MENOMBRE", FieldType::Text, 35},
                                       {"MEVIEJO", FieldType::Text, 10}})},
                        "EMP",
                        {{{"MENUMEMPRESA", "00001"}, {"MENOMBRE", "Primera"}, {"MEVIEJO", "x"}},
                         {{"MENUMEMPRESA", "2"}, {"MENOMBRE", "Segunda"}},
                         {{"MENUMEMPRESA", "../x"}, {"MENOMBRE", "Mala"}}});
        const QString e1 = carpeta + "/Empresa00001", e2 = carpeta + "/EMPRESA00002";
        QDir().mkpath(e1);
        QDir().mkpath(e2);
        prueba::Escribe(e1 + "/ZONAS.MDB",
                        {tabla("ZONATAB", {{"ZONCODIGO", FieldType::Text, 10}, {"ZONDESCRIPCION", FieldType::Text, 35}})},
                        "ZONATAB",
                        {{{"ZONCODIGO", "0000000001"}, {"ZONDESCRIPCION", "ZONA NORTE"}},
                         {{"ZONCODIGO", "0000000002"}, {"ZONDESCRIPCION", "SUR"}}});
        prueba::Escribe(e1 + "/ALMACENES.MDB",
                        {tabla("ALMACEN", {{"ALMCODIGO", FieldType::Text, 4}, {"ALMDESCRI", FieldType::Text, 50}})},
                        "ALMACEN",
                        {{{"ALMCODIGO", "0001"}, {"ALMDESCRI", "Central"}}, {{"ALMCODIGO", "0007"}, {"ALMDESCRI", "Puerto"}}});
        prueba::Escribe(e1 + "/CLIENTES.MDB",
                        {tabla("CLIENTESTABLA", {{"CliCodigo", FieldType::Text, 10}, {"CliNombre", FieldType::Text, 35}})},
                        "CLIENTESTABLA",
                        {{{"CliCodigo", "0000000001"}, {"CliNombre", "Ana"}},
                         {{"CliCodigo", "0000000002"}, {"CliNombre", "Blas"}},
                         {{"CliCodigo", "0000000002"}, {"CliNombre", "Blas repetido"}}});
        prueba::Escribe(e1 + "/APUNTES DEL EJERCICIO2002.MDB",
                        {tabla("LINEAAPUNTE", {{"NumeroAsiento", FieldType::Text, 7},
                                               {"NumeroLinea", FieldType::Text, 5},
                                               {"DebeAsiento", FieldType::Double, 0, std::nullopt},
                                               {"HaberAsiento", FieldType::Double, 0, std::nullopt},
                                               {"Moneda", FieldType::Double, 0, std::nullopt}})},
                        "LINEAAPUNTE",
                        {{{"NumeroAsiento", "0000001"}, {"NumeroLinea", "00001"}, {"DebeAsiento", 1000.0},
                          {"HaberAsiento", 0.0}, {"Moneda", 6.01}},
                         {{"NumeroAsiento", "0000001"}, {"NumeroLinea", "00002"}, {"DebeAsiento", 0.0},
                          {"HaberAsiento", 250.0}, {"Moneda", 1.5}},
                         {{"NumeroAsiento", "0000001"}, {"NumeroLinea", "00003"}, {"HaberAsiento", 0.0},
                          {"Moneda", 9.0}}});
        prueba::Escribe(e1 + "/FACTURAS2001.MDB",
                        {tabla("FacturaTabla", {{"FACTURANumero", FieldType::Double}, {"FACTURACanal", FieldType::Text, 2}})},
                        "FacturaTabla",
                        {{{"FACTURANumero", 1.0}, {"FACTURACanal", "00"}}, {{"FACTURANumero", 2.0}, {"FACTURACanal", "00"}}});
        prueba::Escribe(e2 + "/STOCKS2003.MDB",
                        {tabla("CSTOCK", {{"CSTOCKARTICULO", FieldType::Text, 10}, {"CSTOCKALMACEN", FieldType::Text, 4},
                                          {"CSTOCKSTOCK", FieldType::Double}})},
                        "CSTOCK", {{{"CSTOCKARTICULO", "0000000001"}, {"CSTOCKALMACEN", "0001"}, {"CSTOCKSTOCK", 12.0}}});
    }
};

QStringList filas(const QString &ruta, const QString &sql)
{
    dao::DatabaseRef b = data::EspacioTrabajo().OpenDatabase(ruta);
    QStringList f = prueba::Filas(b, sql);
    b->Close();
    return f;
}

// The wizard on the screen, driven as a user drives it.
struct AsistenteEnPantalla {
    template <typename T>
    T *control(const char *nombre)
    {
        T *c = ventana.findChild<T *>(QString::fromLatin1(nombre));
        EXPECT_NE(c, nullptr) << nombre;
        return c;
    }
    void siguiente() { QTest::mouseClick(control<QPushButton>("Command1"), Qt::LeftButton); }
    void atras() { QTest::mouseClick(control<QPushButton>("Command2"), Qt::LeftButton); }
    void eligeRutas(const QString &origen, const QString &destino)
    {
        guion.Responde(origen).Responde(destino);
        control<QToolButton>("Picture9")->click();
        control<QToolButton>("Picture4")->click();
    }

    ui::DialogosGuion guion;
    Update2000 ventana;
};

class Asistente : public ::testing::Test, protected AsistenteEnPantalla {};

TEST_F(Asistente, ImportaDosEmpresasYTresEjerciciosConSuResumen)
{
    Anterior antes;
    const QString despues = test::freshDir("despues");
    fichero(despues + "/EMPRESAS DE TORVEX.MDB");
    // A file an earlier run left behind is built again from the source.
    QDir().mkpath(despues + "/Empresa00001");
    prueba::Escribe(despues + "/Empresa00001/ZONAS.MDB", data::EsquemaZonas(), "ZONATAB",
                    {{{"ZONCODIGO", "0000000099"}, {"ZONDESCRIPCION", "VIEJA"}}});
    ventana.show();
    EXPECT_EQ(ventana.PasoActual(), 0);
    EXPECT_FALSE(control<QPushButton>("Command2")->isEnabled());
    eligeRutas(antes.carpeta + "/Torvex.exe", despues + "/EMPRESAS DE TORVEX.MDB");
    siguiente();
    siguiente();
    // The years the earlier installation holds, newest first, all ticked.
    auto *anos = control<QTableWidget>("vsejercicios");
    ASSERT_EQ(anos->rowCount(), 3);
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(anos->item(r, 0)->text(), QString::number(2003 - r));
        EXPECT_EQ(anos->item(r, 1)->checkState(), Qt::Checked);
    }
    siguiente();
    EXPECT_EQ(control<QPushButton>("Command1")->text(), "Finalizar >>");
    EXPECT_EQ(control<QTextEdit>("textConfigCopia")->toPlainText(),
              "Esta es su configuración para la Importación\n\nRuta de Origen: " + antes.carpeta +
                  "/Torvex.exe\nRuta Destino: " + despues +
                  "/EMPRESAS DE TORVEX.MDB\n\nEjercicios Seleccionados:\n2003\n2002\n2001\n");
    EXPECT_TRUE(ventana.grab().save(test::artifactDir() + "/Update2000.png"));
    guion.Responde(ui::vbOK);
    siguiente();

    // General files, with fields matched by name.
    EXPECT_EQ(filas(despues + "/CODIGOS POSTALES.MDB", "SELECT CPOSTAL, LOCALI, LOPROVI FROM POSTA ORDER BY 1"),
              QStringList({"28001|Madrid|", "46001|Valencia|"}));
    EXPECT_EQ(filas(despues + "/TIPOS DE IVA.MDB", "SELECT CodiIVA, TipoIVA, RecaIVA FROM IVATAB ORDER BY 1"),
              QStringList({"1|16|0", "2|7|0"}));
    EXPECT_EQ(filas(despues + "/EMPRESAS DE TORVEX.MDB", "SELECT MENUMEMPRESA, MENOMBRE FROM EMP ORDER BY 1"),
              QStringList({"../x|Mala", "00001|Primera", "2|Segunda"}));
    // The company code becomes five digits before it names a folder; a
    // code that is none names none.
    EXPECT_TRUE(QFileInfo::exists(despues + "/Empresa00002/STOCKS2003.MDB"));
    EXPECT_FALSE(QFileInfo::exists(despues + "/Empresax"));
    // The source's zone 1 wins over the default one, which is added only
    // where missing; the file from the earlier run is gone.
    EXPECT_EQ(filas(despues + "/Empresa00001/ZONAS.MDB", "SELECT ZONCODIGO, ZONDESCRIPCION FROM ZONATAB ORDER BY 1"),
              QStringList({"0000000001|ZONA NORTE", "0000000002|SUR"}));
    EXPECT_EQ(filas(despues + "/Empresa00001/ALMACENES.MDB", "SELECT ALMCODIGO, ALMDESCRI FROM ALMACEN ORDER BY 1"),
              QStringList({"0001|Central", "0002|Reparaciones", "0003|Reparaciones Clientes",
                           "0004|Reparaciones Proveedores", "0007|Puerto"}));
    EXPECT_EQ(filas(despues + "/Empresa00001/CLIENTES.MDB", "SELECT CliCodigo, CliNombre FROM ClientesTabla ORDER BY 1"),
              QStringList({"0000000001|Ana", "0000000002|Blas"}));
    // Our own files stand for the newer engine: the journal's amounts
    // change places with Moneda; a Null debit reads as 0.
    EXPECT_EQ(filas(despues + "/Empresa00001/APUNTES DEL EJERCICIO2002.MDB",
                    "SELECT NumeroLinea, DebeAsiento, HaberAsiento, Moneda FROM lineaapunte ORDER BY 1"),
              QStringList({"00001|6.01|0|1000", "00002|0|1.5|250", "00003|0|0|9"}));
    EXPECT_EQ(filas(despues + "/Empresa00001/FACTURAS2001.MDB", "SELECT COUNT(*) FROM FacturaTabla"), QStringList({"2"}));
    EXPECT_EQ(filas(despues + "/Empresa00002/STOCKS2003.MDB", "SELECT CSTOCKSTOCK FROM CSTOCK"), QStringList({"12"}));
    // Only the files the source has are made, under whatever spelling.
    EXPECT_FALSE(QFileInfo::exists(dao::DBEngine::resolvePath(despues + "/Empresa00001/STOCKS2003.MDB")));
    EXPECT_FALSE(QFileInfo::exists(dao::DBEngine::resolvePath(despues + "/DIVISAS.MDB")));

    // The summary: each table's rows, the refused one and the bad code.
    const InformeTraspaso &informe = ventana.Informe();
    EXPECT_EQ(informe.Rechazadas(), 1);
    ASSERT_EQ(informe.fallos.size(), 1);
    EXPECT_EQ(informe.fallos[0].paso, "Empresa ../x");
    const auto &mensaje = guion.Ultima();
    EXPECT_EQ(mensaje.titulo, "TORVEX 3");
    EXPECT_EQ(mensaje.icono, ui::vbExclamation);
    EXPECT_TRUE(mensaje.texto.startsWith("El proceso de importación ha terminado con incidencias"));
    EXPECT_TRUE(mensaje.texto.contains("Empresa 00001 - Clientes / CLIENTESTABLA: 2 copiados, 1 rechazados"))
        << mensaje.texto.toStdString();
    EXPECT_TRUE(mensaje.texto.contains("Empresa 00001 (Ejercicio 2002) - Apuntes del Ejercicio / LINEAAPUNTE: 3 copiados, 0 rechazados"))
        << mensaje.texto.toStdString();
    EXPECT_TRUE(mensaje.texto.contains("FALLO Empresa ../x"));
    EXPECT_TRUE(guion.Errores().isEmpty());
    EXPECT_FALSE(ventana.isVisible());
}

TEST_F(Asistente, RutasQueNoValenNiSeSolapan)
{
    Anterior antes;
    const QString dentro = antes.carpeta + "/nueva";
    QDir().mkpath(dentro);
    fichero(dentro + "/Torvex.exe");
    const QStringList antesDeEmpezar = QDir(antes.carpeta).entryList(QDir::Files);
    ventana.show();
    // An empty or missing path is refused as its page is left; folders that
    // overlap on the way to the summary.
    struct Caso {
        QString origen, destino;
        int siguientes;
        const char *titulo;
        const char *comienzo;
        double paso;
    };
    const Caso casos[] = {
        {QString(), QString(), 1, "Torvex.- Ruta de Origen", "La ubicación seleccionada para el origen", 0},
        {antes.carpeta + "/Torvex.exe", antes.carpeta + "/NoEsta.exe", 2, "TORVEX 3.- Ruta Destino",
         "La ubicación seleccionada para el destino", 1},
        {antes.carpeta + "/Torvex.exe", antes.carpeta + "/EMPRESAS DE TORVEX.MDB", 3, "TORVEX 3.- Ruta Destino",
         "El origen y el destino de datos son la misma carpeta", 1},
        {antes.carpeta + "/Torvex.exe", dentro + "/Torvex.exe", 3, "TORVEX 3.- Ruta Destino",
         "El destino de datos de Torvex 3 no puede estar dentro del origen", 1},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.comienzo);
        ventana.MuestraPaso(0);
        if (!c.origen.isEmpty())
            eligeRutas(c.origen, c.destino);
        guion.Responde(ui::vbOK);
        const qsizetype antesDeSeguir = guion.Peticiones().size();
        for (int i = 0; i < c.siguientes; ++i)
            siguiente();
        EXPECT_EQ(guion.Peticiones().size(), antesDeSeguir + 1);
        EXPECT_EQ(guion.Ultima().titulo, c.titulo);
        EXPECT_TRUE(guion.Ultima().texto.startsWith(QString::fromUtf8(c.comienzo))) << guion.Ultima().texto.toStdString();
        EXPECT_EQ(ventana.PasoActual(), c.paso);
        EXPECT_EQ(control<QPushButton>("Command2")->isEnabled(), c.paso == 1);
    }
    // The transfer itself refuses them too, before touching anything.
    struct Aviso : AvisoTraspaso {
        void Paso(const QString &) override {}
        void Barra(int) override {}
        void MuestraBarra(bool) override {}
    } aviso;
    for (const QString &destino : {antes.carpeta, dentro, antes.carpeta + "/./"}) {
        const InformeTraspaso informe = TraspasaDatosVersionAnterior({antes.carpeta, destino, {"2002"}}, aviso);
        ASSERT_EQ(informe.fallos.size(), 1);
        EXPECT_TRUE(informe.tablas.isEmpty());
    }
    // A destination another import holds is not filled at the same time.
    const QString ocupada = test::freshDir("ocupada");
    QLockFile otra(ocupada + "/Update_Torvex_3.lck");
    ASSERT_TRUE(otra.tryLock());
    const InformeTraspaso informe = TraspasaDatosVersionAnterior({antes.carpeta, ocupada, {"2002"}}, aviso);
    ASSERT_EQ(informe.fallos.size(), 1);
    EXPECT_TRUE(informe.fallos[0].motivo.startsWith("Otra importación"));
    EXPECT_EQ(QDir(ocupada).entryList(QDir::Files), QStringList({"Update_Torvex_3.lck"}));
    otra.unlock();
    EXPECT_EQ(QDir(antes.carpeta).entryList(QDir::Files), antesDeEmpezar);
    EXPECT_EQ(filas(antes.carpeta + "/Empresa00001/CLIENTES.MDB", "SELECT COUNT(*) FROM CLIENTESTABLA"),
              QStringList({"3"}));
    EXPECT_TRUE(guion.Errores().isEmpty());
}

// A foreign Access file whose reader takes its time (a stand-in that
// answers nothing for minutes): while it is read the window goes on
// answering, says what it reads, and Detener ends the read at once and the
// import with it; nothing more is read or written.
TEST_F(Asistente, MientrasSeLeeUnOrigenLentoLaVentanaAtiendeYSePuedeDetener)
{
    const QString antes = test::freshDir("lento"), despues = test::freshDir("despues");
    fichero(antes + "/Torvex.exe", "MZ");
    QByteArray jet(4096, '\0');
    jet.replace(4, 15, "Standard Jet DB");
    for (const char *nombre : {"/CODIGOS POSTALES.MDB", "/Tipos de IVA.mdb"}) {
        QFile f(antes + nombre);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(jet);
    }
    fichero(despues + "/Torvex.exe");
    const QString lector = antes + "/lector.sh";
    {
        QFile f(lector);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\nexec sleep 300\n");
    }
    QFile::setPermissions(lector, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Its companies file, of our own kind, marks the folder as an earlier
    // installation when the source is chosen; the transfer, which reads the
    // postal codes first, then meets the slow reader.
    prueba::Escribe(antes + "/EMPRESAS DE TORVEX.MDB", {tabla("EMP", {{"MENUMEMPRESA", FieldType::Text, 5}})}, "EMP",
                    {{{"MENUMEMPRESA", "00001"}}});
    ventana.show();
    eligeRutas(antes + "/Torvex.exe", despues + "/Torvex.exe");
    const exchange::LimitesLectorAccess previo = exchange::LectorAccessActual();
    exchange::FijaLectorAccess({lector, 20000});
    test::alTerminar([previo] { exchange::FijaLectorAccess(previo); });
    siguiente();
    siguiente();
    siguiente();
    ASSERT_EQ(ventana.PasoActual(), 3);
    // A clock of the window's own: it only ticks when the window's events are handled.
    int tiques = 0;
    QStringList leyendo;
    QTimer reloj;
    reloj.setInterval(10);
    QObject::connect(&reloj, &QTimer::timeout, [&] {
        auto *etiqueta = ventana.findChild<QLabel *>("lblLectura");
        if (!etiqueta || !etiqueta->isVisible())
            return;
        leyendo << etiqueta->text();
        EXPECT_TRUE(ventana.findChild<QProgressBar *>("ProgresoLectura")->isVisible());
        if (++tiques == 3)
            QTest::mouseClick(control<QPushButton>("cmdDetener"), Qt::LeftButton);
    });
    reloj.start();
    guion.Responde(ui::vbOK);
    siguiente(); // "Finalizar >>": the import runs inside
    reloj.stop();

    EXPECT_EQ(tiques, 3) << "the window answered while the file was read, and the read ended on the click";
    ASSERT_FALSE(leyendo.isEmpty());
    EXPECT_EQ(leyendo.first(), "Leyendo CODIGOS POSTALES.MDB: 0 KB recibidos");
    const auto &mensaje = guion.Ultima();
    EXPECT_EQ(mensaje.titulo, "TORVEX 3");
    EXPECT_EQ(mensaje.icono, ui::vbExclamation);
    EXPECT_TRUE(mensaje.texto.startsWith(QString::fromUtf8("Se ha detenido la importación antes de traspasar ningún "
                                                           "registro: no se ha importado nada.")))
        << mensaje.texto.toStdString();
    EXPECT_TRUE(mensaje.texto.contains(QString::fromUtf8("detenido mientras se leía ") + antes + "/CODIGOS POSTALES.MDB"))
        << mensaje.texto.toStdString();
    EXPECT_EQ(ventana.Informe().fallos.size(), 1) << "nothing read after the stop";
    EXPECT_FALSE(ventana.isVisible());
    EXPECT_EQ(QDir(despues).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList({"Torvex.exe"}));
    EXPECT_TRUE(guion.Errores().isEmpty());
}

// The summary page says what the import is about to do: over an earlier
// installation, that the paths were checked. An installation whose tables
// hold no rows gets there too, and the run then says nothing was imported.
TEST_F(Asistente, ElResumenDiceCuandoNoHayNadaQueImportar)
{
    Anterior antes;
    const QString sinDatos = test::freshDir("sin datos");
    fichero(sinDatos + "/Torvex.exe", "MZ");
    prueba::Escribe(sinDatos + "/CODIGOS POSTALES.MDB",
                    {tabla("POSTA", {{"CPOSTAL", FieldType::Text, 5}, {"LOCALI", FieldType::Text, 35}})}, "POSTA", {});
    const QString despues = test::freshDir("despues");
    fichero(despues + "/EMPRESAS DE TORVEX.MDB");
    for (const QString &origen : {antes.carpeta + "/Torvex.exe", sinDatos + "/Torvex.exe"}) {
        SCOPED_TRACE(origen.toStdString());
        Update2000 w;
        w.show();
        guion.Responde(origen).Responde(despues + "/EMPRESAS DE TORVEX.MDB");
        w.findChild<QToolButton *>("Picture9")->click();
        w.findChild<QToolButton *>("Picture4")->click();
        for (int i = 0; i < 3; ++i)
            QTest::mouseClick(w.findChild<QPushButton *>("Command1"), Qt::LeftButton);
        ASSERT_EQ(w.PasoActual(), 3);
        EXPECT_EQ(w.findChild<QLabel *>("AyudaResumen")->text(),
                  "El asistente terminó de verificar las rutas y comprobó que son correctas, verifique la información "
                  "detallada en el cuadro de texto y pulse finalizar >> para proceder a la importación. Este proceso "
                  "tardará unos minutos.");
        EXPECT_EQ(w.findChild<QTextEdit *>("textConfigCopia")->toPlainText().section('\n', 0, 0),
                  "Esta es su configuración para la Importación");
        w.close();
    }

    // Finished over the installation without rows: the run says nothing was imported.
    eligeRutas(sinDatos + "/Torvex.exe", despues + "/EMPRESAS DE TORVEX.MDB");
    ventana.show();
    for (int i = 0; i < 3; ++i)
        siguiente();
    guion.Responde(ui::vbOK);
    siguiente();
    EXPECT_TRUE(guion.Ultima().texto.startsWith("No se ha importado nada")) << guion.Ultima().texto.toStdString();
    EXPECT_FALSE(guion.Ultima().texto.contains("éxito"));
    EXPECT_EQ(ventana.Informe().Copiadas(), 0);
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join('|').toStdString();
}

// Rows read and every one refused by the new tables: nothing was imported,
// and the end message says so, with the reasons, instead of a success.
TEST_F(Asistente, SiSeRechazaTodoLoLeidoDiceQueNoSeImportoNada)
{
    const QString origen = test::freshDir("rechazos");
    fichero(origen + "/Torvex.exe", "MZ");
    // VAT rates without their code, which the new table requires.
    prueba::Escribe(origen + "/Tipos de IVA.mdb",
                    {tabla("IVATAB", {{"CodiIVA", FieldType::Text, 2}, {"TipoIVA", FieldType::Double}})}, "IVATAB",
                    {{{"TipoIVA", 16.0}}, {{"TipoIVA", 7.0}}});
    const QString despues = test::freshDir("despues");
    fichero(despues + "/EMPRESAS DE TORVEX.MDB");
    ventana.show();
    eligeRutas(origen + "/Torvex.exe", despues + "/EMPRESAS DE TORVEX.MDB");
    for (int i = 0; i < 3; ++i)
        siguiente();
    guion.Responde(ui::vbOK);
    siguiente();
    EXPECT_EQ(ventana.Informe().Copiadas(), 0);
    EXPECT_EQ(ventana.Informe().Rechazadas(), 2);
    EXPECT_TRUE(guion.Ultima().texto.startsWith("No se ha importado nada: el destino rechazó todos los registros "
                                                "leídos."))
        << guion.Ultima().texto.toStdString();
    EXPECT_TRUE(guion.Ultima().texto.contains("IVATAB: 0 copiados, 2 rechazados")) << guion.Ultima().texto.toStdString();
    EXPECT_EQ(guion.Ultima().icono, ui::vbExclamation);
}

TEST_F(Asistente, AtrasRehaceElResumenYCancelarNoTocaNada)
{
    Anterior antes;
    const QString despues = test::freshDir("despues");
    fichero(despues + "/Torvex.exe");
    ventana.show();
    guion.Responde(QString()); // cancelled before any choice
    control<QToolButton>("Picture9")->click();
    EXPECT_EQ(control<QLabel>("Label5")->text(), "Torvex.exe");
    eligeRutas(antes.carpeta + "/Torvex.exe", despues + "/Torvex.exe");
    siguiente();
    siguiente();
    auto *anos = control<QTableWidget>("vsejercicios");
    anos->item(1, 1)->setCheckState(Qt::Unchecked);
    siguiente();
    atras();
    EXPECT_EQ(ventana.PasoActual(), 2);
    EXPECT_EQ(control<QPushButton>("Command1")->text(), "Siguiente >>");
    EXPECT_EQ(anos->item(1, 1)->checkState(), Qt::Unchecked); // the ticks stay
    for (int r = 0; r < anos->rowCount(); ++r)
        anos->item(r, 1)->setCheckState(Qt::Unchecked);
    siguiente();
    EXPECT_TRUE(control<QTextEdit>("textConfigCopia")->toPlainText().endsWith("Ejercicios Seleccionados:\n"));
    QTest::mouseClick(control<QPushButton>("Command3"), Qt::LeftButton);
    EXPECT_FALSE(ventana.isVisible());
    EXPECT_EQ(QDir(despues).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList({"Torvex.exe"}));
    EXPECT_TRUE(guion.Errores().isEmpty());
}

// The importer's own prompter, its file choosers answered with the paths
// the user picks; its messages are the real boxes on the screen.
class DialogosEnPantalla : public DialogosImportador
{
public:
    QStringList rutas;
    QString AbreFichero(const QString &, const QString &, const QString &) override
    {
        return rutas.isEmpty() ? QString() : rutas.takeFirst();
    }
};

// An earlier installation of many companies: the summary at the end has a
// line for each of their tables, more than a screen's height of lines. Its
// box lies inside the screen, its Aceptar in reach and closing it; the
// summary is all there, to be scrolled.
TEST(ResumenDelImportador, CabeEnLaPantallaConSuAceptarAlAlcance)
{
    ui::InstalaVentanasEnPantalla();
    test::alTerminar([] { ui::QuitaVentanasEnPantalla(); });
    Anterior antes;
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const int empresas = area.height() / QFontMetrics(QApplication::font()).lineSpacing() + 10;
    QList<QVariantMap> filasEmp;
    for (int n = 10; n < 10 + empresas; ++n) {
        const QString codigo = QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0'));
        filasEmp << QVariantMap{{"MENUMEMPRESA", codigo}, {"MENOMBRE", "Empresa " + codigo}};
        QDir().mkpath(antes.carpeta + "/Empresa" + codigo);
        prueba::Escribe(antes.carpeta + "/Empresa" + codigo + "/CLIENTES.MDB",
                        {tabla("CLIENTESTABLA", {{"CliCodigo", FieldType::Text, 10}, {"CliNombre", FieldType::Text, 35}})},
                        "CLIENTESTABLA", {{{"CliCodigo", "0000000001"}, {"CliNombre", "Ana"}}});
    }
    prueba::Escribe(antes.carpeta + "/EMPRESAS DE TORVEX.MDB", {}, "EMP", filasEmp);
    const QString despues = test::freshDir("despues");
    fichero(despues + "/EMPRESAS DE TORVEX.MDB");

    DialogosEnPantalla dialogos;
    ui::FijaDialogos(&dialogos);
    dialogos.rutas = {antes.carpeta + "/Torvex.exe", despues + "/EMPRESAS DE TORVEX.MDB"};
    Update2000 ventana;
    ventana.show();
    ventana.findChild<QToolButton *>("Picture9")->click();
    ventana.findChild<QToolButton *>("Picture4")->click();
    auto *siguiente = ventana.findChild<QPushButton *>("Command1");
    for (int paso = 1; paso <= 3; ++paso)
        QTest::mouseClick(siguiente, Qt::LeftButton);
    ASSERT_EQ(ventana.PasoActual(), 3);

    // The summary, as it shows.
    QRect caja, aceptar;
    QString resumen;
    bool cerrada = false;
    QTimer mira;
    mira.setInterval(20);
    QObject::connect(&mira, &QTimer::timeout, [&] {
        QWidget *v = QApplication::activeModalWidget();
        if (!v || !v->isVisible())
            return;
        mira.stop();
        caja = v->frameGeometry();
        for (QPushButton *b : v->findChildren<QPushButton *>())
            if (b->isVisible() && b->text() == "Aceptar") {
                aceptar = QRect(b->mapToGlobal(QPoint(0, 0)), b->size());
                for (QPlainTextEdit *t : v->findChildren<QPlainTextEdit *>())
                    resumen = t->toPlainText();
                QTest::mouseClick(b, Qt::LeftButton);
                cerrada = true;
            }
    });
    mira.start();
    QTest::mouseClick(siguiente, Qt::LeftButton);
    ui::FijaDialogos(nullptr);

    ASSERT_TRUE(cerrada) << "a box with Aceptar";
    EXPECT_TRUE(area.contains(caja)) << caja.y() << "+" << caja.height() << " in " << area.height();
    EXPECT_TRUE(area.contains(aceptar)) << aceptar.y() << " in " << area.height();
    EXPECT_TRUE(resumen.startsWith("El proceso de importación ha terminado con incidencias")) << resumen.toStdString();
    EXPECT_TRUE(resumen.contains(QStringLiteral("Empresa %1 - Clientes / CLIENTESTABLA: 1 copiados, 0 rechazados")
                                     .arg(10 + empresas - 1, 5, 10, QLatin1Char('0'))))
        << resumen.toStdString();
    EXPECT_FALSE(ventana.isVisible());
}

// The built importer starts without arguments and shows its wizard.
TEST(EjecutableUpdateTorvex3, ArrancaConSuAsistente)
{
    const test::SalidaPrograma s = test::ArrancaEjecutable(QStringLiteral("Update_Torvex_3"), {});
    ASSERT_TRUE(s.termino) << s.errores.toStdString();
    EXPECT_EQ(s.codigo, 0) << s.errores.toStdString();
    EXPECT_EQ(s.ventanas(), QStringList{QStringLiteral("Update2000")}) << s.errores.toStdString();
    EXPECT_EQ(s.mensajes(), QStringList());
}

} // namespace

namespace {

// The real Access file beside the checkout.
QString ficheroAccessReal()
{
    for (const QString &d : QString::fromUtf8(TORVEX_FIXTURES_DIRS).split(u'|'))
        if (QFile::exists(d + "/access/DateTestDatabase.mdb"))
            return d + "/access/DateTestDatabase.mdb";
    return QString();
}

} // namespace

// A folder holding a genuine Access file that is no earlier installation
// (none of its tables is one of ours), over the files TORVEX made: the
// chooser finds it, the run says nothing was imported, and TORVEX's own
// companies file is left as it was.
TEST_F(Asistente, UnAccessQueNoEsDeTorvexNoImportaNadaYLoDice)
{
    const QString real = ficheroAccessReal();
    if (real.isEmpty())
        GTEST_SKIP() << "no está el fichero Access de prueba (shared/fixtures/access)";
    test::InstalacionDePrueba instalacion;
    // The Access reader as built, beside the programs.
    const exchange::LimitesLectorAccess antes = exchange::LectorAccessActual();
    exchange::FijaLectorAccess({QStringLiteral(TORVEX_BIN_DIR "/LectorAccess")});
    test::alTerminar([antes] { exchange::FijaLectorAccess(antes); });
    const QString ajena = test::freshDir("ajena");
    ASSERT_TRUE(QFile::copy(real, ajena + "/EMPRESAS DE TORVEX.MDB"));
    const QString companias = CarpetaPrograma() + "/Empresas de Torvex.mdb";
    ASSERT_EQ(filas(companias, "SELECT MENUMEMPRESA, MENOMBRE FROM EMP"), QStringList({"00001|Comercial Peña, S.L."}));

    ventana.show();
    auto *ayuda = [&] {
        for (QLabel *l : control<QWidget>("Paso1")->findChildren<QLabel *>())
            if (l->text().contains("lupa"))
                return l;
        return static_cast<QLabel *>(nullptr);
    }();
    ASSERT_NE(ayuda, nullptr);
    // Nothing chosen yet: nothing is said to be found.
    EXPECT_FALSE(ayuda->text().contains("encontró")) << ayuda->text().toStdString();
    eligeRutas(ajena + "/EMPRESAS DE TORVEX.MDB", companias);
    EXPECT_EQ(guion.Peticiones()[0].filtro, "Torvex (*.exe *.EXE *.mdb *.MDB)");
    // A file with none of our tables: no earlier installation is said to be there.
    EXPECT_TRUE(ayuda->text().startsWith("En la ruta descrita no hay una versión anterior de Torvex: sus bases de "
                                         "datos no tienen ninguna tabla de Torvex."))
        << ayuda->text().toStdString();
    // The page that says so does not let the user on.
    guion.Responde(ui::vbOK);
    siguiente();
    EXPECT_EQ(guion.Ultima().texto, "La ubicación seleccionada para el origen de datos de Torvex no es la correcta, "
                                    "por favor seleccione una correcta");
    EXPECT_EQ(ventana.PasoActual(), 0);

    // A hidden run pointed at it all the same reads no table of ours and
    // leaves TORVEX's own companies file as it was.
    struct Aviso : AvisoTraspaso {
        void Paso(const QString &) override {}
        void Barra(int) override {}
        void MuestraBarra(bool) override {}
    } aviso;
    const InformeTraspaso informe = TraspasaDatosVersionAnterior({ajena + "/", CarpetaPrograma() + "/", {}}, aviso);
    EXPECT_EQ(informe.Copiadas(), 0);
    EXPECT_TRUE(informe.Texto().contains("no tiene ninguna tabla de Torvex (EMP, CUENTASP, DATOSFISCALES): no se ha "
                                         "tocado"))
        << informe.Texto().toStdString();
    EXPECT_EQ(filas(companias, "SELECT MENUMEMPRESA, MENOMBRE FROM EMP"), QStringList({"00001|Comercial Peña, S.L."}));
}

// An earlier installation imported over the one TORVEX made, as the login
// window's Importar leaves it (TORVEX ended): its rows land in TORVEX's files,
// each under the name the suite gives it, whatever the earlier one called it.
TEST_F(Asistente, UnaInstalacionAnteriorLlenaLaQueTorvexCreo)
{
    test::InstalacionDePrueba instalacion;
    Anterior antes;
    ventana.show();
    eligeRutas(antes.carpeta + "/Torvex.exe", CarpetaPrograma() + "/Empresas de Torvex.mdb");
    siguiente();
    siguiente();
    siguiente();
    EXPECT_TRUE(ventana.grab().save(test::artifactDir() + "/Instalacion-Update_Torvex_3.png"));
    guion.Responde(ui::vbOK);
    siguiente();
    EXPECT_EQ(ventana.Informe().Copiadas(), 19);
    EXPECT_EQ(filas(instalacion.CarpetaEmpresa() + "/Clientes.mdb",
                    "SELECT CliCodigo, CliNombre FROM ClientesTabla ORDER BY 1"),
              QStringList({"0000000001|Ana", "0000000002|Blas"}));
    EXPECT_EQ(filas(CarpetaPrograma() + "/Empresas de Torvex.mdb", "SELECT MENUMEMPRESA, MENOMBRE FROM EMP ORDER BY 1"),
              QStringList({"../x|Mala", "00001|Primera", "2|Segunda"}));
    EXPECT_TRUE(guion.Ultima().texto.contains("Empresa 00001 - Clientes / CLIENTESTABLA: 2 copiados, 1 rechazados"))
        << guion.Ultima().texto.toStdString();
    const QStringList escritos{"Empresa00001/ZONAS.MDB", "Empresa00001/ALMACENES.MDB", "Empresa00001/Clientes.mdb",
                               "Empresa00001/Apuntes del ejercicio2002.mdb", "Empresa00001/Facturas2001.MDB",
                               "Empresa00002/STOCKS2003.MDB", "CODIGOS POSTALES.MDB", "TIPOS DE IVA.MDB",
                               "Empresas de Torvex.mdb"};
    for (const QString &f : escritos)
        EXPECT_TRUE(QFileInfo::exists(CarpetaPrograma() + "/" + f)) << f.toStdString();
    for (const auto &[carpeta, codigo] : {std::pair{instalacion.CarpetaEmpresa(), instalacion.empresa},
                                          std::pair{CarpetaPrograma() + "/Empresa00002", QString("00002")},
                                          std::pair{CarpetaPrograma(), QString()}})
        for (const QString &f : QDir(carpeta).entryList({"*.mdb"}, QDir::Files))
            EXPECT_NE(session::CatalogoFicheros::Busca(f, !codigo.isEmpty(), codigo), nullptr) << f.toStdString();
}
// The first page says it found an earlier installation only where the
// chosen file's folder holds one of the files the import reads with its
// tables; and the window keeps one size on every page, whatever the paths,
// so that its buttons stay where they are.
TEST_F(Asistente, LaPrimeraPaginaSoloEncuentraUnaInstalacionDeVerdadYLaVentanaNoCambiaDeTamano)
{
    Anterior antes;
    const QString sinBases = test::freshDir("solo el programa de una carpeta con un nombre bastante largo");
    fichero(sinBases + "/Torvex.exe", "MZ");
    const QString ajena = test::freshDir("ajena");
    prueba::Escribe(ajena + "/EMPRESAS DE TORVEX.MDB", {tabla("OTRA", {{"CAMPO", FieldType::Text, 5}})}, "OTRA",
                    {{{"CAMPO", "x"}}});
    const QString despues = test::freshDir("despues");
    fichero(despues + "/Torvex.exe");
    ventana.show();
    QTest::qWait(20);
    const QSize tamano = ventana.size();
    QList<QRect> botones;
    for (const char *b : {"Command1", "Command2", "Command3"})
        botones << control<QPushButton>(b)->geometry();
    const auto mismoSitio = [&](const char *donde) {
        QTest::qWait(20);
        EXPECT_EQ(ventana.size(), tamano) << donde;
        int i = 0;
        for (const char *b : {"Command1", "Command2", "Command3"})
            EXPECT_EQ(control<QPushButton>(b)->geometry(), botones[i++]) << donde << " " << b;
    };
    QLabel *ayuda = nullptr;
    for (QLabel *l : control<QWidget>("Paso1")->findChildren<QLabel *>())
        if (l->text().contains("lupa"))
            ayuda = l;
    ASSERT_NE(ayuda, nullptr);
    struct Caso {
        QString origen;
        const char *ayuda;
    };
    const Caso casos[] = {
        {ajena + "/EMPRESAS DE TORVEX.MDB", "En la ruta descrita no hay una versión anterior de Torvex"},
        {sinBases + "/Torvex.exe", "En la ruta descrita no hay una versión anterior de Torvex"},
        {antes.carpeta + "/NoEsta.exe", "Utilice la lupa para localizar la versión anterior de Torvex"},
        {antes.carpeta + "/Torvex.exe", "El asistente encontró una versión de Torvex en la ruta descrita"},
        {antes.carpeta + "/EMPRESAS DE TORVEX.MDB", "El asistente encontró una versión de Torvex en la ruta descrita"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.origen.toStdString());
        guion.Responde(c.origen);
        control<QToolButton>("Picture9")->click();
        EXPECT_TRUE(ayuda->text().startsWith(QString::fromUtf8(c.ayuda))) << ayuda->text().toStdString();
        mismoSitio("página 1");
    }
    eligeRutas(antes.carpeta + "/Torvex.exe", despues + "/Torvex.exe");
    mismoSitio("rutas elegidas");
    for (const char *pagina : {"página 2", "página 3", "resumen"}) {
        siguiente();
        mismoSitio(pagina);
    }
    EXPECT_EQ(ventana.PasoActual(), 3);
    EXPECT_EQ(control<QPushButton>("Command1")->text(), "Finalizar >>");
    atras();
    mismoSitio("atrás");
    EXPECT_TRUE(guion.Errores().isEmpty());
}

// The first page lets the user on only over a folder that holds an earlier
// installation: over a program with no databases of ours beside it, or a
// database with none of our tables, "Siguiente >>" says the source is not
// the right one and the page stays, until one that holds a version is
// chosen; then the wizard goes on to TORVEX's own folder as before.
TEST_F(Asistente, LaPrimeraPaginaNoDejaSeguirHastaQueSeEligeUnaVersionAnterior)
{
    test::InstalacionDePrueba instalacion;
    Anterior antes;
    const QString sinBases = test::freshDir("solo el programa");
    fichero(sinBases + "/Torvex.exe", "MZ");
    const QString ajena = test::freshDir("ajena");
    prueba::Escribe(ajena + "/EMPRESAS DE TORVEX.MDB", {tabla("OTRA", {{"CAMPO", FieldType::Text, 5}})}, "OTRA",
                    {{{"CAMPO", "x"}}});
    ventana.show();
    // The help of a page: the label that tells of the magnifier.
    const auto ayuda = [&](const char *pagina) {
        for (QLabel *l : control<QWidget>(pagina)->findChildren<QLabel *>())
            if (l->text().contains("lupa"))
                return l->text();
        return QString();
    };
    // A page says to go on only where "Siguiente >>" goes on.
    const auto diceSiguiente = [](const QString &texto) { return texto.contains("siguiente", Qt::CaseInsensitive); };
    EXPECT_FALSE(diceSiguiente(ayuda("Paso1"))) << ayuda("Paso1").toStdString();
    for (const QString &origen : {sinBases + "/Torvex.exe", ajena + "/EMPRESAS DE TORVEX.MDB"}) {
        SCOPED_TRACE(origen.toStdString());
        guion.Limpia();
        guion.Responde(origen).Responde(ui::vbOK);
        control<QToolButton>("Picture9")->click();
        EXPECT_TRUE(ayuda("Paso1").startsWith("En la ruta descrita no hay una versión anterior de Torvex"))
            << ayuda("Paso1").toStdString();
        EXPECT_FALSE(diceSiguiente(ayuda("Paso1"))) << ayuda("Paso1").toStdString();
        siguiente();
        EXPECT_EQ(guion.Mensajes(), QStringList{"La ubicación seleccionada para el origen de datos de Torvex no es la "
                                                "correcta, por favor seleccione una correcta"});
        EXPECT_EQ(guion.Ultima().titulo, "Torvex.- Ruta de Origen");
        EXPECT_EQ(ventana.PasoActual(), 0);
        EXPECT_TRUE(control<QWidget>("Paso1")->isVisible());
    }
    guion.Limpia();
    guion.Responde(antes.carpeta + "/Torvex.exe").Responde(CarpetaPrograma() + "/Empresas de Torvex.mdb");
    control<QToolButton>("Picture9")->click();
    EXPECT_TRUE(diceSiguiente(ayuda("Paso1"))) << ayuda("Paso1").toStdString();
    siguiente();
    EXPECT_EQ(ventana.PasoActual(), 1);
    EXPECT_FALSE(diceSiguiente(ayuda("PASO2"))) << ayuda("PASO2").toStdString();
    control<QToolButton>("Picture4")->click();
    EXPECT_TRUE(diceSiguiente(ayuda("PASO2"))) << ayuda("PASO2").toStdString();
    siguiente();
    siguiente();
    EXPECT_EQ(ventana.PasoActual(), 3);
    EXPECT_TRUE(guion.Mensajes().isEmpty()) << guion.Mensajes().join('|').toStdString();
    EXPECT_TRUE(guion.Errores().isEmpty());
}

namespace {

const char *const CarpetaDelPuesto = "TORVEX_IMPORTACION_CORTADA_DIR";
const char *const OrigenDelPuesto = "TORVEX_IMPORTACION_CORTADA_ORIGEN";
const QString PruebaImportacion = QStringLiteral("ImportacionDeUnHijo.ImportaComoUnUsuario");

// The wizard as a user goes through it, over the new installation's
// program folder: the earlier installation's program, the new one's, the
// years (all ticked but `sinMarcar`), the summary and the run.
void importa(AsistenteEnPantalla &a, const QString &origen, const QStringList &sinMarcar = {})
{
    a.eligeRutas(origen + "/Torvex.exe", CarpetaPrograma() + "/Torvex.exe");
    a.siguiente();
    a.siguiente();
    auto *anos = a.ventana.findChild<QTableWidget *>("vsejercicios");
    for (int r = 0; r < anos->rowCount(); ++r)
        if (sinMarcar.contains(anos->item(r, 0)->text()))
            anos->item(r, 1)->setCheckState(Qt::Unchecked);
    a.siguiente();
    a.guion.Responde(ui::vbOK);
    a.siguiente();
}

} // namespace

// What the kills below run, in a process of its own on the test's program
// folder: the import of the earlier installation its environment names.
class ImportacionDeUnHijo : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!test::EnLaCarpetaDelPuesto(CarpetaDelPuesto))
            GTEST_SKIP() << "run by ImportacionCortada as the importer it kills";
    }
};

TEST_F(ImportacionDeUnHijo, ImportaComoUnUsuario)
{
    AsistenteEnPantalla a;
    importa(a, qEnvironmentVariable(OrigenDelPuesto));
    EXPECT_TRUE(a.guion.Ultima().texto.startsWith("El proceso de importación ha terminado con incidencias"))
        << a.guion.Ultima().texto.toStdString();
}

// The importer killed half way over the installation TORVEX made: at the
// first file it rebuilds, in the middle (a company's customers), and just
// before its end. TORVEX then opens nothing of the company and says to
// import again; the importer, started again, says the earlier run was cut,
// does it whole (the cut run's years too), and TORVEX opens the company.
TEST(ImportacionCortada, AMediasNingunaEmpresaSeAbreHastaQueSeVuelveAImportar)
{
    test::alTerminar([antes = session::estado()] { session::estado() = antes; });
    test::InstalacionDePrueba instalacion;
    Anterior antes;
    fichero(CarpetaPrograma() + "/Torvex.exe", "MZ");
    const QString empresa = instalacion.CarpetaEmpresa();
    const QString marca = QDir(CarpetaPrograma()).filePath(data::NombreMarcaImportacion);
    const QMap<QString, QString> entorno{{QString::fromLatin1(CarpetaDelPuesto), test::programDir()},
                                         {QString::fromLatin1(OrigenDelPuesto), antes.carpeta}};
    const QMap<QString, QByteArray> instalada = test::FicherosDeCarpeta(CarpetaPrograma());
    const QMap<QString, QByteArray> deLaEmpresa = test::FicherosDeCarpeta(empresa);
    const auto comoLaInstalo = [&] {
        test::VuelveComoEstaba(CarpetaPrograma(), instalada);
        test::VuelveComoEstaba(empresa, deLaEmpresa);
        QDir(CarpetaPrograma() + "/Empresa00002").removeRecursively();
    };

    const QStringList pasos = test::PasosDeUnaVezEntera(PruebaImportacion, CarpetaPrograma(), entorno);
    ASSERT_FALSE(QFileInfo::exists(marca)) << "a whole run leaves no mark";
    const QList<int> enMarca = test::PasosSobre(pasos, data::NombreMarcaImportacion);
    const QList<int> postales = test::PasosSobre(pasos, "CODIGOS POSTALES.MDB");
    const QList<int> clientes = test::PasosSobre(pasos, "Empresa00001/Clientes.mdb");
    ASSERT_FALSE(enMarca.isEmpty());
    ASSERT_FALSE(postales.isEmpty());
    ASSERT_FALSE(clientes.isEmpty()) << pasos.join(u'\n').toStdString();
    int quitaMarca = 0;
    for (int p : enMarca)
        if (pasos[p - 1].endsWith(" delete " + marca))
            quitaMarca = p;
    ASSERT_GT(quitaMarca, 0) << pasos.join(u'\n').toStdString();
    ASSERT_LT(enMarca.first(), postales.first()) << "marked before any file is touched";

    const QString dice = QStringLiteral(
        "La importación de los datos de una versión anterior de Torvex en la instalación de la empresa 00001 quedó sin "
        "terminar: unos ficheros están rehechos y otros no, y la empresa no se abre así. Vuelva a importar desde %1/ con "
        "Update_Torvex_3 (Inicio → Importar Versión Anterior, en la entrada de TorVex), que rehace todos los ficheros, y vuelva después a este "
        "programa. No se ha abierto la empresa.")
                             .arg(antes.carpeta);
    for (const int paso : {postales.first(), clientes.first(), quitaMarca}) {
        SCOPED_TRACE(pasos[paso - 1].toStdString());
        comoLaInstalo();
        ASSERT_TRUE(test::MataEnElPaso(PruebaImportacion, CarpetaPrograma(), paso, entorno));
        ASSERT_TRUE(QFileInfo::exists(marca));
        {
            ui::DialogosGuion abre;
            abre.Responde(ui::vbOK);
            instalacion.AbreEnEsteProceso();
            EXPECT_EQ(abre.Mensajes(), QStringList{dice});
            EXPECT_FALSE(data::BaseArticulos.isSet() && data::BaseArticulos->isOpen()) << "nothing of it opened";
            data::CIERRABASES();
        }

        // Started again, with a year of the cut run unticked: it says so and does it all.
        AsistenteEnPantalla segundo;
        importa(segundo, antes.carpeta, {"2001"});
        EXPECT_TRUE(segundo.control<QTextEdit>("textConfigCopia")->toPlainText().endsWith(
            "La importación anterior a este destino desde " + antes.carpeta +
            "/ quedó sin terminar: se vuelve a hacer entera, también con sus ejercicios 2003, 2002, 2001.\n"))
            << segundo.control<QTextEdit>("textConfigCopia")->toPlainText().toStdString();
        EXPECT_TRUE(segundo.guion.Ultima().texto.contains(
            "La importación anterior a este destino había quedado sin terminar: esta la ha hecho entera."))
            << segundo.guion.Ultima().texto.toStdString();
        EXPECT_FALSE(QFileInfo::exists(marca));
        EXPECT_EQ(filas(empresa + "/Clientes.mdb", "SELECT CliCodigo, CliNombre FROM ClientesTabla ORDER BY 1"),
                  QStringList({"0000000001|Ana", "0000000002|Blas"}));
        EXPECT_EQ(filas(empresa + "/Facturas2001.MDB", "SELECT COUNT(*) FROM FacturaTabla"), QStringList({"2"}));
        EXPECT_EQ(filas(CarpetaPrograma() + "/CODIGOS POSTALES.MDB", "SELECT CPOSTAL FROM POSTA ORDER BY 1"),
                  QStringList({"28001", "46001"}));

        ui::DialogosGuion abre;
        instalacion.AbreEnEsteProceso();
        EXPECT_EQ(abre.Mensajes(), QStringList());
        EXPECT_TRUE(data::BaseArticulos.isSet() && data::BaseArticulos->isOpen()) << "opened once it is imported whole";
        data::CIERRABASES();
    }
}
