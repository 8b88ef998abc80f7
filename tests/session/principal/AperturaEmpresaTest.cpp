/*
 * Opens a company through AperturaEmpresa::DeUnaEmpresa and checks what that leaves behind: the
 * database files, the status texts and bar widths, the registry's active company and the default
 * rows. The company code is passed in, but the year comes from the session, so tests set
 * EjercicioActivo before the call. Registro gathers the notices of an opening, and the Apertura
 * fixture prepares the folder and an empty active company. Opened tables are reached through
 * globals, so a test that needs the files released calls CIERRABASES first.
 */
#include "data/CierraBases.h"
#include "data/empresa/Contadores.h"
#include "data/maestros/Almacenes.h"
#include "data/companias/Ciclos.h"
#include "data/companias/FormasPago.h"
#include "data/companias/Movimientos.h"
#include "platform/core/ProgramFolder.h"
#include "platform/core/Sesion.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/Database.h"
#include "platform/registry/Registro.h"
#include "platform/ui/DialogosGuion.h"
#include "session/principal/AperturaEmpresa.h"
#include "support/RestosOcultos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace torvex;
using namespace torvex::session;

namespace {

// The files that are made anew for each year. The year may stand in the middle of a name: for 2026
// the sixth is "18202600001.MDB". Upper and lower case vary here, so they are compared in lower
// case.
QStringList ficherosDelAnio(const QString &a)
{
    return {"Acumulados " + a + ".MDB", "Apuntes del ejercicio" + a + ".mdb", "STOCKS" + a + ".MDB",
            "Contadortmp" + a + ".mdb", "M115" + a + ".MDB", "18" + a + "00001.MDB", "caducidades" + a + ".MDB",
            "Presupuestos" + a + ".MDB", "Pedidos" + a + ".MDB", "Albaranes" + a + ".MDB", "Facturas" + a + ".MDB",
            "ComprasPedidos" + a + ".MDB", "ComprasAlbaranes" + a + ".MDB", "ComprasFacturas" + a + ".MDB",
            "Comisiones" + a + ".MDB", "OPERACIONES" + a + ".MDB"};
}

// The files that carry no year: they are made at the first opening and shared by all the years of
// the company.
const QStringList kFicherosEmpresa{
    "EXPORTTXT.MDB", "Plan Contable.MDB", "CICLOS.MDB", "ALMACENES.MDB", "BLOQUEOS.MDB", "TIPOS DE OPERACIONES.MDB",
    "PRODUCCION.MDB", "FABRICANTES.MDB", "CONFIGURADORDEDOCUMENTOS.MDB", "ENTIDADES BANCARIAS.MDB", "ESCANDALLOS.MDB",
    "ZONAS.MDB", "ECOMMERCE.MDB", "FAMILIAS ECOMMERCER.MDB", "FORMAS DE PAGO.MDB", "FAMILIAS DE ARTICULOS.MDB",
    "MODELO IVA 300.MDB", "ARTICULOS.MDB", "Clientes.mdb", "Proveedores.mdb", "TIPOS DE CLIENTES.MDB",
    "Cartera Contabilidad.mdb", "REPRESENTANTES DE EMPRESA.MDB", "RECIBOSCARTERA.MDB", "Comunicaciones.MDB",
    "IMAGENES.MDB", "Ofertas.mdb", "Movimientos.mdb"};

// Names in the folder, compared without regard to case.
QStringList enCarpeta(const QString &carpeta)
{
    // QDir::Files without QDir::Hidden leaves out names that begin with a dot, so unfinished files
    // are not seen here; the last test looks for them with RestosOcultos.
    QStringList nombres;
    for (const QString &n : QDir(carpeta).entryList(QDir::Files))
        nombres.append(n.toLower());
    return nombres;
}

const QString kDialogo = QStringLiteral("Software\\Kestrelon\\Torvex\\Dialogo");

// The company that the registry gives as open, or an empty text when no opening has set it since
// SetUp.
QString activa()
{
    RaizRegistro = 0;
    return LEEREGISTRO(kDialogo, QStringLiteral("activa"));
}

// Records the notices of an opening so that their number and order can be checked. The callbacks
// hold a pointer to this object, so it must stay alive and in place while an opening uses them.
struct Registro {
    QStringList textos;
    QList<double> anchos;
    int series = 0, inicios = 0, fines = 0;
    AvisosApertura avisos()
    {
        AvisosApertura a;
        a.inicio = [this] { ++inicios; };
        a.estado = [this](const QString &t) { textos.append(t); };
        a.barra = [this](double w) { anchos.append(w); };
        a.series = [this] { ++series; };
        a.fin = [this] { ++fines; };
        return a;
    }
};

class Apertura : public ::testing::Test
{
protected:
    void SetUp() override
    {
        carpeta = CarpetaPrograma() + QStringLiteral("/Empresa00001");
        // Made beforehand so that tests can list it even when the opening is expected to create
        // nothing.
        QDir().mkpath(carpeta);
        sesion().EmpresaActiva = QStringLiteral("00001");
        sesion().EjercicioActivo = QStringLiteral("2026");
        // The registry keys must exist before the value below is written.
        CREACLAVES();
        RaizRegistro = 0;
        // Emptied so that whatever a test reads later was put there by the opening and not by an
        // earlier test.
        ESCRIBEREGISTRO(kDialogo, QStringLiteral("activa"), QString(), 1);
    }
    QString carpeta;
};

// What the status bar says at each step, in order.
const char *const kTextosEtapas[] = {
    " Inicializando registro ...", " Inicializando cuentas ...", " Inicializando ciclos ...",
    " Inicializando acumulados ...", " Inicializando diario ...", " Inicializando almacenes ...",
    " Inicializando códigos ...", " Inicializando bloqueos ...", " Inicializando gastos ...",
    " Inicializando producción ...", " Inicializando bloqueos ...", " Inicializando stocks ...",
    " Inicializando contador ...", " Inicializando fabricantes ...", " Inicializando configura ...",
    " Inicializando bancos ...", " Inicializando escandallos ...", " Inicializando zonas ...",
    " Inicializando e-commerce ...", " Inicializando subfamilias ...", " Inicializando f.pago ...",
    " Inicializando familias ...", " Inicializando modelo 115 ...", " Inicializando modelo 180 ...",
    " Inicializando modelo 300 ...", " Inicializando artículos ...", " Inicializando caducidades ...",
    " Inicializando clientes ...", " Inicializando proveedores ...", " Inicializando t.clientes ...",
    " Inicializando cartera ...", " Inicializando representantes ...", " Inicializando presupuestos ...",
    " Inicializando pedidos ...", " Inicializando albaranes ...", " Inicializando facturas ...",
    " Inicializando pedidos compras ...", " Inicializando albaranes compras ...",
    " Inicializando facturas compras ...", " Inicializando cartera ...", " Inicializando comisiones ...",
    " Inicializando configuración ...", " Inicializando comunicaciones ...", " Cargando logotipos ...",
    " Cargando Ofertas ...", " Movimientos...", " Cierres...",
};

} // namespace

TEST(EtapasApertura, OrdenYPasos)
{
    const auto &etapas = AperturaEmpresa::Etapas();
    // Asserted because the loop at the end uses the same index for the list of expected texts.
    ASSERT_EQ(etapas.size(), 47u);
    int pasos = 0;
    for (const auto &e : etapas) {
        using B = EtapaApertura::Barra;
        // Each kind of stage moves the bar a fixed number of times: four, two, none, or three for
        // the rest. The total of 133 is also the number of widths that the next test expects from
        // a real opening, so a change in the stages must keep both in step.
        pasos += e.barra == B::PasoTrasAbrir ? 4 : e.barra == B::SinPasoCierre ? 2 : e.barra == B::SinPasos ? 0 : 3;
    }
    EXPECT_EQ(pasos, 133);
    // Fixed points in the order of the stages. "Bloqueos" appears twice, at 7 and at 10, and stage
    // 41 has a text but no module.
    const std::pair<int, const char *> hechos[] = {
        {0, "ExportTxt"}, {2, "Ciclos"}, {7, "Bloqueos"}, {10, "Bloqueos"}, {12, "Contadores"}, {25, "Articulos"},
        {33, "Pedidos"}, {41, ""}, {43, "Imagenes"}, {46, "Operaciones"}};
    for (const auto &[i, modulo] : hechos)
        EXPECT_EQ(etapas[std::size_t(i)].modulo, QString::fromLatin1(modulo)) << i;
    for (std::size_t i = 0; i < etapas.size(); ++i)
        EXPECT_EQ(etapas[i].texto, QString::fromUtf8(kTextosEtapas[i])) << i;
}

TEST_F(Apertura, PrimeraAperturaCreaYAbreTodo)
{
    ui::DialogosGuion guion;
    Registro r;
    // The text is the code followed by the name, as a list would show it; only "00001" reaches the
    // registry.
    AperturaEmpresa::DeUnaEmpresa(QStringLiteral("00001    Prueba"), r.avisos());
    // The company was already the session's (just created): the programs
    // started from here still learn which one is open.
    EXPECT_EQ(activa(), QStringLiteral("00001"));

    const QStringList hay = enCarpeta(carpeta);
    // Checks that the expected files are there, not that they are the only ones, so a new module's
    // file does not break this test.
    for (const QString &f : kFicherosEmpresa + ficherosDelAnio(QStringLiteral("2026")))
        EXPECT_TRUE(hay.contains(f.toLower())) << f.toStdString();
    EXPECT_TRUE(QFileInfo::exists(RutaEnPrograma(QStringLiteral("BARRAS PERSONALIZADAS.MDB"))));

    // At least 47, since other texts may follow those of the stages; the loop needs that many to
    // index safely.
    ASSERT_GE(r.textos.size(), 47);
    for (int i = 0; i < 47; ++i)
        EXPECT_EQ(r.textos[i], QString::fromUtf8(kTextosEtapas[i])) << i;
    ASSERT_GE(r.anchos.size(), 133);
    EXPECT_DOUBLE_EQ(r.anchos[0], 24.14);
    // The bar grows by 24.14 at each step, so step 133 is at 3210.62. The tolerance allows for the
    // error that repeated additions would gather.
    EXPECT_NEAR(r.anchos[132], 133 * 24.14, 1e-6);
    EXPECT_EQ(r.series, 1);
    EXPECT_EQ(r.inicios, 1);
    EXPECT_EQ(r.fines, 1);

    // The default rows of the modules.
    EXPECT_EQ(data::RsALMACEN->recordCount(), 4);
    EXPECT_EQ(data::RsFORMASPAGO->recordCount(), 7);
    EXPECT_EQ(data::RsGRUPOS->recordCount(), 2);
    // Seek works on the current index, so the index is chosen first; noMatch is checked before
    // reading, as there is no row to read otherwise.
    data::RsCICLOTAB->setIndex(QStringLiteral("CICLOSINDICE"));
    data::RsCICLOTAB->Seek(QStringLiteral("="), {QStringLiteral("I")});
    ASSERT_FALSE(data::RsCICLOTAB->noMatch());
    EXPECT_EQ(data::RsCICLOTAB->value(QStringLiteral("DOCCICDOCU4")).toString(), QStringLiteral("Factura.rpt"));
    EXPECT_EQ(data::RsContadorTabla->recordCount(), 4);
    // A first opening has to create everything without asking or telling the user anything; any
    // messages are printed if it fails.
    EXPECT_TRUE(guion.Peticiones().isEmpty()) << guion.Mensajes().join(u'|').toStdString();
}

TEST_F(Apertura, CambioDeEjercicioCreaSoloLosDelAnio)
{
    AperturaEmpresa::DeUnaEmpresa(QStringLiteral("00001    Prueba"));
    const QStringList antes = enCarpeta(carpeta);
    // Only the session's year changes. The second opening follows without closing the first, so it
    // must itself move from the 2026 files to those of 2027.
    sesion().EjercicioActivo = QStringLiteral("2027");
    AperturaEmpresa::DeUnaEmpresa(QStringLiteral("00001    Prueba"));
    QStringList nuevos = enCarpeta(carpeta);
    // Taking away the names from before leaves just what the second opening made.
    for (const QString &f : antes)
        nuevos.removeAll(f);
    QStringList esperados;
    for (const QString &f : ficherosDelAnio(QStringLiteral("2027")))
        esperados.append(f.toLower());
    nuevos.sort();
    esperados.sort();
    // Anything else new would be a file the upgrade keeps; the year's files must all be there.
    for (const QString &f : esperados)
        EXPECT_TRUE(nuevos.contains(f)) << f.toStdString();
    // The other direction: a new file that is not one of the year's is accepted only if it is not
    // a .mdb, so no company database may be made under a new name.
    for (const QString &f : nuevos)
        EXPECT_TRUE(esperados.contains(f) || !f.endsWith(QStringLiteral(".mdb"))) << f.toStdString();
    // The new year's counters are the ones open.
    EXPECT_TRUE(data::BaseContadores->name().contains(QStringLiteral("2027")));
}

TEST_F(Apertura, SinEmpresaOCodigoNoValidoNoToca)
{
    // The same record serves both calls. The blank company gives no notice at all, so the single
    // end notice counted later belongs to the second call.
    Registro r;
    sesion().EmpresaActiva = QStringLiteral("   ");
    AperturaEmpresa::DeUnaEmpresa(QString(), r.avisos());
    EXPECT_EQ(r.inicios + r.fines + r.series, 0);
    EXPECT_TRUE(r.textos.isEmpty());
    EXPECT_TRUE(enCarpeta(carpeta).isEmpty());

    // A code that could not name a folder opens nothing and makes no file.
    sesion().EmpresaActiva = QStringLiteral("../x");
    // Listed before the call, so that a file made in the program folder instead of a company's is
    // noticed.
    const QStringList programa = enCarpeta(CarpetaPrograma());
    AperturaEmpresa::DeUnaEmpresa(QStringLiteral("../x"), r.avisos());
    // Unlike a blank company, a bad code still gets the end notice, so a caller waiting for it is
    // not left hanging.
    EXPECT_EQ(r.fines, 1);
    EXPECT_EQ(enCarpeta(CarpetaPrograma()), programa);
    EXPECT_TRUE(enCarpeta(carpeta).isEmpty());
    EXPECT_EQ(activa(), QString());
}

// A kill while a year's file was being made leaves it under its temporary
// name with its journal: the next opening of the company removes them, and
// a lone journal of such a file, but never a file another process is making
// right now (it holds it), which goes at the opening after that make is over.
TEST_F(Apertura, LaAperturaQuitaLoQueDejoUnaCreacionCortada)
{
    AperturaEmpresa::DeUnaEmpresa(QStringLiteral("00001    Prueba"));
    data::CIERRABASES();
    // A real database made by the opening is used as the content of the planted files. A failed
    // read gives empty bytes, which the assertion below catches.
    const QByteArray base = [&] {
        QFile f(carpeta + QStringLiteral("/Facturas2026.MDB"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    ASSERT_FALSE(base.isEmpty());
    const auto planta = [](const QString &ruta, const QByteArray &bytes) {
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    const QString cortada = carpeta + QStringLiteral("/.creando-0123456789ab-Facturas2027.MDB");
    const QString haciendose = carpeta + QStringLiteral("/.creando-ba9876543210-Stocks2027.MDB");
    const QString suelto = carpeta + QStringLiteral("/.creando-aaaaaaaaaaaa-Pedidos2027.MDB-journal");
    // The file a make writes before it is put in place, killed while written
    // and while another process writes one.
    const QString aMedias = carpeta + QStringLiteral("/..creando-0123456789ab-Stocks2027.MDB.tvxnew-Qx12ab");
    const QString escribiendose = carpeta + QStringLiteral("/.Comisiones2027.MDB.tvxnew-Zz98yx");
    planta(cortada, base);
    planta(cortada + QStringLiteral("-journal"), QByteArray(512, '\0'));
    planta(haciendose, base);
    planta(suelto, QByteArray(512, '\0'));
    planta(aMedias, base);
    planta(aMedias + QStringLiteral("-journal"), QByteArray(512, '\0'));
    planta(escribiendose, base);
    // A separate workspace keeps this file open in place of the other process, so the opening must
    // find it in use.
    dao::Workspace &otro = dao::DBEngine::instance().CreateWorkspace();
    dao::DatabaseRef haciendo = otro.OpenDatabase(haciendose);
    // The second way of being in use: the file is held exclusively without being opened as a
    // database. Both holds must last through the next opening.
    dao::HeldFiles escribiendo = dao::DBEngine::HoldExclusively({escribiendose});

    AperturaEmpresa::DeUnaEmpresa(QStringLiteral("00001    Prueba"));
    data::CIERRABASES();
    // Looks at the folder again at each call, so it serves both before and after the files are let
    // go.
    const auto restos = [this] { return test::RestosOcultos(carpeta).join(u' ').toStdString(); };
    // Only the two held files remain; the unheld ones have gone together with their journals, and
    // so has the lone journal.
    EXPECT_EQ(restos(), ".Comisiones2027.MDB.tvxnew-Zz98yx .creando-ba9876543210-Stocks2027.MDB");

    // Both holds are let go before the last opening, which can then remove the two files that it
    // had to leave.
    haciendo->Close();
    escribiendo.release();
    AperturaEmpresa::DeUnaEmpresa(QStringLiteral("00001    Prueba"));
    data::CIERRABASES();
    EXPECT_EQ(restos(), "");
}
