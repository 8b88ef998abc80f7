#include "data/CierraBases.h"
#include "data/ModuloFichero.h"
#include "data/companias/BarrasPersonalizadas.h"
#include "data/companias/Bloqueos.h"
#include "data/companias/Caducidades.h"
#include "data/companias/CarteraContabilidad.h"
#include "data/companias/Ciclos.h"
#include "data/companias/Comisiones.h"
#include "data/companias/ConfiguradorDocumentos.h"
#include "data/companias/EntidadesBancarias.h"
#include "data/companias/ExportTxt.h"
#include "data/companias/FormasPago.h"
#include "data/companias/Imagenes.h"
#include "data/companias/Modelo115.h"
#include "data/companias/Modelo180.h"
#include "data/companias/Modelo300.h"
#include "data/companias/Movimientos.h"
#include "data/companias/Ofertas.h"
#include "data/companias/Operaciones.h"
#include "data/companias/Produccion.h"
#include "data/companias/Proveedores.h"
#include "data/companias/RecibosCartera.h"
#include "data/companias/Stocks.h"
#include "data/companias/TiposOperaciones.h"
#include "data/companias/Zonas.h"
#include "data/companias/CodigosBarras.h"
#include "data/companias/Comunicaciones.h"
#include "data/companias/CreacionEmpresa.h"
#include "data/companias/Ecommerce.h"
#include "data/companias/FamiliasEcommerce.h"
#include "data/companias/MaestroCuentas.h"
#include "data/companias/PlanContable.h"
#include "data/empresa/Contadores.h"
#include "data/maestros/Almacenes.h"
#include "platform/core/PathParts.h"
#include "platform/core/ProgramFolder.h"
#include "platform/core/Sesion.h"
#include "platform/dao/DBEngine.h"
#include "support/FailingVfs.h"
#include "support/HechosEsquema.h"
#include "support/TestEnv.h"
#include "platform/ui/DialogosGuion.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace torvex;
using namespace torvex::data;

namespace {

class CreacionEmpresaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CIERRABASES();
        QFile::remove(RutaMaestroCuentas());
        sesion().EjercicioActivo = "2026";
        sesion().UsuarioActivo = "ADMIN";
        sesion().DigitosCuenta = 10;
    }
    void TearDown() override { CIERRABASES(); }

    // A master chart as shipped; its titles may be longer than a company's.
    static void maestro(const std::vector<std::pair<QString, QString>> &filas)
    {
        EsquemaFichero ancho = EsquemaMaestroCuentas();
        ancho[0].campos[1].tamano = 50;
        CreaFichero(RutaMaestroCuentas(), ancho);
        AbreBDMaestroCuentas();
        for (const auto &[n, t] : filas) {
            RsBcta->AddNew();
            RsBcta->setValue("Bnumcuenta", n);
            RsBcta->setValue("Btitulodelacuenta", t);
            RsBcta->Update();
        }
        CierraBDMaestroCuentas();
    }
    static QStringList cuentas()
    {
        QStringList l;
        Rscta->setIndex("indcta");
        Rscta->MoveFirst();
        while (!Rscta->eof()) {
            l << Rscta->value("numcuenta").toString() + "=" + Rscta->value("titulodelacuenta").toString();
            Rscta->MoveNext();
        }
        return l;
    }
    ui::DialogosGuion guion;
};

TEST_F(CreacionEmpresaTest, ANewCompanyGetsItsFilesSeedsAndProgress)
{
    maestro({{"430", "Clientes"}});
    ASSERT_TRUE(CreacionEmpresa::PreparaCarpeta("00042"));
    EXPECT_EQ(sesion().CarpetaEmpresa, *CarpetaDeEmpresa("00042"));
    EXPECT_FALSE(CreacionEmpresa::PreparaCarpeta("00042")) << "an existing folder is never reused";

    QStringList captions;
    QList<int> barras;
    const QStringList fallos = CreacionEmpresa::Creador([&](const PasoCreacion &p, int barra) {
        captions << p.caption;
        barras << barra;
    });
    EXPECT_TRUE(fallos.isEmpty()) << fallos.join('\n').toStdString();
    ASSERT_EQ(captions.size(), 40);
    EXPECT_EQ(captions[0], "Creando Cuentas PGC");
    EXPECT_EQ(captions[4], "Creando Gastos...");
    EXPECT_EQ(captions[39], "Las bases de datos han sido creadas correctamente");
    EXPECT_EQ(barras[0], 0);
    EXPECT_EQ(barras[3], 9);
    EXPECT_EQ(barras[4], 9); // the expenses step leaves the bar
    for (int i = 35; i < 39; ++i)
        EXPECT_EQ(barras[i], 99) << i;
    EXPECT_EQ(barras[39], 100);
    EXPECT_TRUE(guion.Mensajes().isEmpty()) << guion.Mensajes().join('\n').toStdString();

    // Every file of the company, and nothing else, stands in its folder.
    QStringList esperados = {
        "Plan Contable.MDB", "Acumulados 2026.MDB", "Apuntes del ejercicio2026.mdb", "BLOQUEOS.MDB",
        "TIPOS DE OPERACIONES.MDB", "ALMACENES.MDB", "STOCKS2026.MDB", "PRODUCCION.MDB", "Contadortmp2026.mdb",
        "FABRICANTES.MDB", "ESCANDALLOS.MDB", "ENTIDADES BANCARIAS.MDB", "CONFIGURADORDEDOCUMENTOS.MDB", "ZONAS.MDB",
        "ECOMMERCE.MDB", "FAMILIAS ECOMMERCER.MDB", "FORMAS DE PAGO.MDB", "FAMILIAS DE ARTICULOS.MDB",
        "MODELO IVA 300.MDB", "18202600042.MDB", "M1152026.MDB", "EXPORTTXT.MDB", "CICLOS.MDB", "ARTICULOS.MDB",
        "caducidades2026.MDB", "Clientes.mdb", "Proveedores.mdb", "TIPOS DE CLIENTES.MDB", "IMAGENES.MDB",
        "Cartera Contabilidad.mdb", "REPRESENTANTES DE EMPRESA.MDB", "Presupuestos2026.MDB", "Pedidos2026.MDB",
        "ComprasPedidos2026.MDB", "Albaranes2026.MDB", "ComprasAlbaranes2026.MDB", "Facturas2026.MDB",
        "ComprasFacturas2026.MDB", "Comisiones2026.MDB", "RECIBOSCARTERA.MDB", "CodigosDeBarras.MDB",
        "Comunicaciones.MDB", "Ofertas.mdb", "Movimientos.mdb", "OPERACIONES2026.MDB"};
    QStringList hay = QDir(sesion().CarpetaEmpresa).entryList(QDir::Files);
    for (QString &f : esperados)
        f = f.toUpper();
    for (QString &f : hay)
        f = f.toUpper();
    esperados.sort();
    hay.sort();
    EXPECT_EQ(hay, esperados);
    EXPECT_TRUE(QFile::exists(RutaEnPrograma("BARRAS PERSONALIZADAS.MDB")));

    // The files of this area, each with exactly its layout.
    struct Fichero {
        const char *nombre;
        EsquemaFichero esquema;
    };
    const Fichero mios[] = {{"Plan Contable.MDB", EsquemaPlanContable()},
                            {"Comunicaciones.MDB", EsquemaComunicaciones()},
                            {"CodigosDeBarras.MDB", EsquemaCodigosBarras()},
                            {"ECOMMERCE.MDB", EsquemaEcommerce()},
                            {"FAMILIAS ECOMMERCER.MDB", EsquemaFamiliasEcommerce()},
                            {"BLOQUEOS.MDB", EsquemaBloqueos()},
                            {"PRODUCCION.MDB", EsquemaProduccion()},
                            {"caducidades2026.MDB", EsquemaCaducidades()},
                            {"ENTIDADES BANCARIAS.MDB", EsquemaEntidadesBancarias()},
                            {"FORMAS DE PAGO.MDB", EsquemaFormasPago()},
                            {"Cartera Contabilidad.mdb", EsquemaCarteraContabilidad()},
                            {"Comisiones2026.MDB", EsquemaComisiones()},
                            {"ZONAS.MDB", EsquemaZonas()},
                            {"IMAGENES.MDB", EsquemaImagenes()},
                            {"CONFIGURADORDEDOCUMENTOS.MDB", EsquemaConfiguradorDocumentos()},
                            {"STOCKS2026.MDB", EsquemaStocks()},
                            {"CICLOS.MDB", EsquemaCiclos()},
                            {"RECIBOSCARTERA.MDB", EsquemaRecibosCartera()},
                            {"Proveedores.mdb", EsquemaProveedores()},
                            {"TIPOS DE OPERACIONES.MDB", EsquemaTiposOperaciones()},
                            {"MODELO IVA 300.MDB", EsquemaModelo300()},
                            {"M1152026.MDB", EsquemaModelo115()},
                            {"18202600042.MDB", EsquemaModelo180()},
                            {"EXPORTTXT.MDB", EsquemaExportTxt()},
                            {"Ofertas.mdb", EsquemaOfertas()},
                            {"Movimientos.mdb", EsquemaMovimientos()},
                            {"OPERACIONES2026.MDB", EsquemaOperaciones()},
                            {"Contadortmp2026.mdb", EsquemaContadores()}};
    for (const Fichero &f : mios) {
        auto db = dao::DBEngine::instance().CreateWorkspace().OpenDatabase(RutaEmpresa(f.nombre), dao::OpenMode::ReadOnly);
        EXPECT_EQ(DiferenciasConEsquema(*db, f.esquema), QStringList()) << f.nombre;
        db->Close();
    }
    // Facts stated for some of those files, so that a slip in a layout above is
    // caught rather than agreed with.
    using dao::FieldType;
    const FieldType T = FieldType::Text, D = FieldType::Double;
    const struct {
        const char *fichero;
        test::TablaHechos tabla;
    } hechos[] = {
        {"Comunicaciones.MDB",
         {"COMUNICATABLA",
          {{"1", "COMUNICAEMPRESA", T, 5}, {"2", "COMUNICAUSUARIO", T, 35}, {"3", "COMUNICAPUERTO", T, 10},
           {"4-5", "COMUNICABITSPORSEGUN, COMUNICABITSDEDATOS", D}, {"6", "COMUNICAPARIDAD", T, 25},
           {"7", "COMUNICABITSPARADA", T, 5}, {"8", "COMUNICACONTROLFLUJO", T, 25}},
          {{"COMUNICAINDICE", {"COMUNICAEMPRESA", "COMUNICAUSUARIO"}, true, true}}}},
        {"BLOQUEOS.MDB",
         {"BLOQUEOS",
          {{"1", "ASIENTO", T, 7}, {"2", "MES", T, 50}, {"3", "EJERCICIO", T, 4}},
          {{"IDXASIENTO", {"ASIENTO"}, true, true}}}},
        {"CICLOS.MDB",
         {"CICLOTAB",
          {{"1", "CICLOCODIGO", T, 1},
           {"2", "CICDOCU1", T, 1}, {"3", "CICPRINTER1", T, 150}, {"4", "CICDOCU2", T, 1}, {"5", "CICPRINTER2", T, 150},
           {"6", "CICDOCU3", T, 1}, {"7", "CICPRINTER3", T, 150}, {"8", "CICDOCU4", T, 1}, {"9", "CICPRINTER4", T, 150},
           {"10", "CICDOCU5", T, 1}, {"11", "CICPRINTER5", T, 150}, {"12-16", "DOCCICDOCU1 to DOCCICDOCU5", T, 150}},
          {{"CICLOSINDICE", {"CICLOCODIGO"}, true, true}}}},
    };
    for (const auto &h : hechos) {
        auto db = dao::DBEngine::instance().CreateWorkspace().OpenDatabase(RutaEmpresa(h.fichero), dao::OpenMode::ReadOnly);
        EXPECT_EQ(test::DiferenciasConHechos(*db, h.tabla), QStringList()) << h.fichero;
        db->Close();
    }

    // Seeds and the chart copied from the master chart; the files stay open.
    EXPECT_EQ(cuentas(), QStringList{"430=Clientes"});
    EXPECT_EQ(RsALMACEN->recordCount(), 4);
    EXPECT_EQ(RsECOMERCEFAMITABLA->recordCount(), 1);
    struct Semilla {
        dao::RecordsetRef *rs;
        qint64 filas;
    };
    for (const Semilla &s : {Semilla{&RsFORMASPAGO, 7}, Semilla{&RsCarteraTabla, 5}, Semilla{&RsENTIDAD, 1},
                             Semilla{&RsZONATAB, 1}, Semilla{&RsCICLOTAB, 1}, Semilla{&RsCONFIGURADOC, 4 * 23},
                             Semilla{&RsGRUPOS, 2}})
        EXPECT_EQ((*s.rs)->recordCount(), s.filas) << (*s.rs)->name().toStdString();
    RsGRUPOS->setIndex("GRUPOSINDICE");
    RsGRUPOS->Seek("=", {"0002"});
    EXPECT_EQ(RsGRUPOS->value("SUBCTA").toString(), "6290000000");
    EXPECT_EQ(RsGRUPOS->value("TIPOMOVIMIENTO").toInt(), 1);
    RsContadorTabla->setIndex("IdContadorIndice");
    for (const char *serie : {"00", "AB", "GS", "PR"}) {
        RsContadorTabla->Seek("=", {serie});
        EXPECT_FALSE(RsContadorTabla->noMatch()) << serie;
    }
}

TEST_F(CreacionEmpresaTest, CompanyFilesThatCannotBeMadeAreReportedWithTheirReason)
{
    test::FailingVfs::install();
    // The disk fills while one file is built. A shared file of the program
    // folder is not the company's: its module answers for it.
    const struct {
        const char *builds; // the end of the name it is built under
        const char *reported;
    } casos[] = {
        {"-ALMACENES.MDB", "ALMACENES.MDB: "},
        {"-Facturas2026.MDB", "Facturas2026.MDB: "},
        {"-BARRAS PERSONALIZADAS.MDB", nullptr},
    };
    int n = 0;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.builds);
        CIERRABASES();
        QFile::remove(CarpetaPrograma() + "/BARRAS PERSONALIZADAS.MDB");
        const QString codigo = QStringLiteral("0009%1").arg(++n);
        ASSERT_TRUE(CreacionEmpresa::PreparaCarpeta(codigo));
        test::FailingVfs::failAlways(c.builds, test::FailingVfs::Op::Write);
        const QStringList fallos = CreacionEmpresa::Creador();
        test::FailingVfs::clear();
        EXPECT_GT(test::FailingVfs::failures(), 0);
        if (!c.reported) {
            EXPECT_TRUE(fallos.isEmpty()) << fallos.join('\n').toStdString();
            continue;
        }
        ASSERT_EQ(fallos.size(), 1) << fallos.join('\n').toStdString();
        EXPECT_TRUE(fallos[0].startsWith(c.reported)) << fallos[0].toStdString();
        EXPECT_TRUE(fallos[0].contains("el disco está lleno")) << fallos[0].toStdString();
        EXPECT_FALSE(QFile::exists(*CarpetaDeEmpresa(codigo) + QString(c.reported).chopped(2)));
    }
}

TEST_F(CreacionEmpresaTest, EveryStepCallsAModuleThatExists)
{
    EXPECT_EQ(CreacionEmpresa::OperacionesPendientes(), QStringList());
    int operaciones = 0;
    for (const auto &p : CreacionEmpresa::Pasos())
        operaciones += int(p.operaciones.size());
    EXPECT_EQ(operaciones, 3 * 47); // forty steps, seven of them with two modules
}

TEST_F(CreacionEmpresaTest, TheChartIsFilledOnlyWhenAlmostEmpty)
{
    const QString titulo40 = QString(" ") + QString(40, 'T') + " ";
    maestro({{"100", " Capital "}, {"430", titulo40}, {"572", "Bancos"}});
    sesion().CarpetaEmpresa = test::freshDir("plan") + "/";

    struct Caso {
        std::vector<std::pair<QString, QString>> antes;
        QStringList despues;
    };
    const Caso casos[] = {
        {{}, {"100=Capital", "430=" + QString(35, 'T'), "572=Bancos"}},
        {{{"430", "Vieja"}}, {"100=Capital", "430=" + QString(35, 'T'), "572=Bancos"}},
        {{{"430", "Vieja"}, {"999", "Otra"}}, {"430=Vieja", "999=Otra"}},
    };
    for (const Caso &c : casos) {
        CierraBDPlanContable();
        QFile::remove(RutaEmpresa("Plan Contable.MDB"));
        CreaBDPlanContable();
        AbreBDPlanContable();
        for (const auto &[n, t] : c.antes) {
            Rscta->AddNew();
            Rscta->setValue("numcuenta", n);
            Rscta->setValue("titulodelacuenta", t);
            Rscta->Update();
        }
        QList<int> avance;
        CreacionEmpresa::VERCUANTAS([&](int p) { avance << p; });
        EXPECT_EQ(cuentas(), c.despues);
        if (c.antes.size() < 2) {
            EXPECT_EQ(avance, (QList<int>{33, 67, 100, 100}));
        }
    }
    EXPECT_FALSE(BaseMaestroCuentas->isOpen());
}

TEST_F(CreacionEmpresaTest, AnEmptyOrMissingMasterChartLeavesTheChartEmpty)
{
    sesion().CarpetaEmpresa = test::freshDir("plan") + "/";
    CreaBDPlanContable();
    AbreBDPlanContable();
    CreacionEmpresa::VERCUANTAS();
    EXPECT_TRUE(QFile::exists(RutaMaestroCuentas()));
    EXPECT_EQ(Rscta->recordCount(), 0);
    EXPECT_TRUE(guion.Mensajes().isEmpty());
}

} // namespace
