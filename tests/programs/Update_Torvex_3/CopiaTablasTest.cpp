#include "programs/Update_Torvex_3/CatalogoCopias.h"
#include "programs/Update_Torvex_3/CopiaTablas.h"
#include "programs/Update_Torvex_3/TraspasoVersionAnterior.h"

#include "tests/exchange/importacion/OrigenesDePrueba.h"
#include "support/TestEnv.h"

#include "data/empresa/Apuntes.h"
#include "exchange/fuentes/LimitesLectorAccess.h"
#include "exchange/fuentes/TablaEnMemoria.h"
#include "platform/dao/Error.h"

#include <gtest/gtest.h>

using namespace torvex;
using namespace torvex::actualizacion;

namespace {

// The real Access file of the shared fixtures; empty when they are not there.
QString ficheroAccessVerdadero()
{
    for (const QString &d : QString::fromUtf8(TORVEX_FIXTURES_DIRS).split(u'|'))
        if (QFile::exists(d + "/access/DateTestDatabase.mdb"))
            return d + "/access/DateTestDatabase.mdb";
    return QString();
}

TEST(CopiaTablas, LaBarraAvanzaPorRegistroSinPasarDeCien)
{
    struct Caso {
        qint64 n;
        std::vector<int> esperado;
    };
    const Caso casos[] = {
        {9, {12, 25, 38, 50, 62, 75, 88, 100, 100}},
        {2, {100, 100}},
        {1, {7}}, // nothing to share: the bar keeps what it had
    };
    for (const Caso &c : casos) {
        std::vector<int> visto;
        int v = 7;
        for (qint64 k = 1; k <= c.n; ++k)
            visto.push_back(v = ValorBarra(k, c.n, v));
        EXPECT_EQ(visto, c.esperado) << c.n;
    }
}

TEST(CopiaTablas, ElImporteDelDebeOElDelHaberCambiaDeSitioConLaMoneda)
{
    struct Caso {
        QVariant debe, haber, moneda;
        double debeFinal, haberFinal, monedaFinal;
    };
    const Caso casos[] = {
        {1000.0, 0.0, 6.01, 6.01, 0, 1000},
        {0.0, 250.0, 1.5, 0, 1.5, 250},
        {80.0, 20.0, 0.48, 0.48, 20, 80}, // only the debit side moves
        {0.0, 0.0, 3.0, 0, 0, 3},
        {-40.0, 0.0, -0.24, -0.24, 0, -40},
        {0.5, 0.0, 83.19, 83.19, 0, 0.5},
        {QVariant(), 250.0, 1.5, 0, 1.5, 250}, // a Null debit reads as 0
        {QVariant(), QVariant(), 9.0, 0, 0, 9},
    };
    for (const Caso &c : casos) {
        QVariant d = c.debe, h = c.haber, m = c.moneda;
        CambiaMoneda(d, h, m);
        EXPECT_DOUBLE_EQ(d.toDouble(), c.debeFinal);
        EXPECT_DOUBLE_EQ(h.toDouble(), c.haberFinal);
        EXPECT_DOUBLE_EQ(m.toDouble(), c.monedaFinal);
    }
}

// A source that cannot move past its second row.
class TablaAtascada : public exchange::TablaEnMemoria {
public:
    using TablaEnMemoria::TablaEnMemoria;
    void Siguiente() override
    {
        if (++pasos_ == 2)
            throw dao::Error(3021);
        TablaEnMemoria::Siguiente();
    }

private:
    int pasos_ = 0;
};

const data::EsquemaFichero &esquemaZonas()
{
    static const data::EsquemaFichero e{
        {"ZONATAB",
         {{"ZONCODIGO", dao::FieldType::Text, 10}, {"ZONDESCRIPCION", dao::FieldType::Text, 35},
          {"ZONORDEN", dao::FieldType::Double}},
         {{"ZONASINDICE", {"ZONCODIGO"}, true, true}}},
    };
    return e;
}

TEST(CopiaTablas, CamposPorNombreFilasRechazadasYUnaLecturaQueNoAvanza)
{
    const QString ruta = test::freshDir("copia") + "/ZONAS.MDB";
    data::CreaFichero(ruta, esquemaZonas());
    dao::DatabaseRef destino = data::EspacioTrabajo().OpenDatabase(ruta);

    // Fields in another order, one the new table lacks, a text too long for
    // its field, and a key repeated.
    using F = exchange::TablaEnMemoria::Fila;
    exchange::TablaEnMemoria origen({"ZONVIEJO", "zondescripcion", "ZONCODIGO"},
                                    {F{"x", "NORTE", "0000000001"}, F{"y", QString(40, u'L'), "0000000002"},
                                     F{"z", "REPETIDA", "0000000001"}, F{"w", "ESTE", "0000000003"}});
    InformeTraspaso informe;
    std::vector<int> barra;
    CopiaFilas(origen, destino, "zonatab", false, "Zonas", [&](int v) { barra.push_back(v); }, informe);
    EXPECT_EQ(prueba::Filas(destino, "SELECT ZONCODIGO, ZONDESCRIPCION, ZONORDEN FROM ZONATAB ORDER BY 1"),
              QStringList({"0000000001|NORTE|0", "0000000002||0", "0000000003|ESTE|0"}));
    ASSERT_EQ(informe.tablas.size(), 1);
    EXPECT_EQ(informe.tablas[0].leidas, 4);
    EXPECT_EQ(informe.tablas[0].copiadas, 3);
    EXPECT_EQ(informe.tablas[0].rechazadas, 1);
    EXPECT_EQ(informe.tablas[0].motivos.size(), 2); // the long text and the repeated key
    EXPECT_EQ(barra, std::vector<int>({33, 67, 100, 100}));
    EXPECT_TRUE(informe.fallos.isEmpty());

    // A table the new file lacks is a failed step; one the source lacks is nothing.
    CopiaFilas(origen, destino, "NOESTA", false, "Zonas", {}, informe);
    ASSERT_EQ(informe.fallos.size(), 1);
    EXPECT_TRUE(informe.fallos[0].motivo.contains("NOESTA"));

    TablaAtascada atascada({"ZONCODIGO"}, {F{"0000000007"}, F{"0000000008"}, F{"0000000009"}});
    InformeTraspaso otro;
    CopiaFilas(atascada, destino, "ZONATAB", false, "Zonas", {}, otro);
    EXPECT_EQ(otro.tablas[0].leidas, 2);
    EXPECT_EQ(otro.tablas[0].copiadas, 2);
    ASSERT_EQ(otro.fallos.size(), 1);
    EXPECT_TRUE(otro.fallos[0].motivo.contains("registro 2"));
    EXPECT_FALSE(otro.SinIncidencias());
    destino->Close();
}

// The figures that change places are those the new file's layout declares
// in pesetas and in euros, whatever the earlier file calls them: the
// journal's sides and its Moneda; a table of a file the suite knows whose
// layout declares none keeps its figures where they were, even under the
// journal's names.
TEST(CopiaTablas, LaMonedaCambiaDeSitioEnLosCamposQueDeclaraElFichero)
{
    const data::EsquemaFichero otra{
        {"ZONATAB",
         {{"ZONCODIGO", dao::FieldType::Text, 10}, {"DEBEASIENTO", dao::FieldType::Double},
          {"HABERASIENTO", dao::FieldType::Double}, {"MONEDA", dao::FieldType::Double}},
         {}}};
    struct Caso {
        const char *fichero;
        const data::EsquemaFichero &esquema;
        const char *tabla;
        QStringList esperado;
    };
    const Caso casos[] = {
        {"APUNTES DEL EJERCICIO2002.MDB", data::EsquemaApuntes(), "LINEAAPUNTE", {"6.01|0|1000", "0|1.5|250"}},
        {"ZONAS.MDB", otra, "ZONATAB", {"1000|0|6.01", "0|250|1.5"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.fichero);
        const QString ruta = test::freshDir("moneda") + u'/' + QString::fromLatin1(c.fichero);
        data::CreaFichero(ruta, c.esquema);
        dao::DatabaseRef destino = data::EspacioTrabajo().OpenDatabase(ruta);
        using F = exchange::TablaEnMemoria::Fila;
        // The journal's key and the zone's, each for the table that has it.
        exchange::TablaEnMemoria origen(
            {"NumeroAsiento", "NumeroLinea", "ZONCODIGO", "debeasiento", "HaberAsiento", "MONEDA"},
            {F{"0000001", "00001", "1", 1000.0, 0.0, 6.01}, F{"0000001", "00002", "2", 0.0, 250.0, 1.5}});
        InformeTraspaso informe;
        CopiaFilas(origen, destino, QString::fromLatin1(c.tabla), true, "Apuntes", {}, informe);
        const QString consulta = QStringLiteral("SELECT DebeAsiento, HaberAsiento, Moneda FROM %1 ORDER BY rowid");
        EXPECT_EQ(prueba::Filas(destino, consulta.arg(QString::fromLatin1(c.tabla))), c.esperado);
        EXPECT_TRUE(informe.SinIncidencias()) << informe.Texto().toStdString();
        destino->Close();
    }
}

TEST(CopiaTablas, UnFicheroAccessVerdaderoSeCopiaPorMdbtools)
{
    const QString ruta = ficheroAccessVerdadero();
    if (ruta.isEmpty())
        GTEST_SKIP() << "no está el fichero Access de prueba (shared/fixtures/access)";
    // The reader as built, beside the programs.
    exchange::FijaLectorAccess({QStringLiteral(TORVEX_BIN_DIR "/LectorAccess")});
    std::unique_ptr<exchange::BaseOrigen> base = exchange::AbreBaseOrigen(ruta);
    ASSERT_NE(base, nullptr);
    std::unique_ptr<exchange::TablaOrigen> t = base->Tabla("DateTest");
    ASSERT_NE(t, nullptr);
    // A new table with the Access table's fields, all as text.
    data::TablaEsquema tabla{"DateTest", {}, {}};
    for (const QString &c : t->Campos())
        tabla.campos.push_back({c, dao::FieldType::Text, 0});
    const QString destino = test::freshDir("access") + "/DATETEST.MDB";
    data::CreaFichero(destino, {tabla});
    dao::DatabaseRef b = data::EspacioTrabajo().OpenDatabase(destino);
    InformeTraspaso informe;
    CopiaTabla(*base, nullptr, b, "datetest", false, "Access", {}, informe);
    ASSERT_EQ(informe.tablas.size(), 1);
    EXPECT_EQ(informe.tablas[0].leidas, t->Filas());
    EXPECT_EQ(informe.tablas[0].copiadas, t->Filas());
    EXPECT_EQ(prueba::Filas(b, "SELECT COUNT(*) FROM DateTest"), QStringList({QString::number(t->Filas())}));
    b->Close();
}

// Access files that crash the Access library: the import says which it
// could not read and carries on; nothing of them lands in the destination.
TEST(CopiaTablas, FicherosAccessDanadosSeDicenIlegibles)
{
    const QString ruta = ficheroAccessVerdadero();
    if (ruta.isEmpty())
        GTEST_SKIP() << "no está el fichero Access de prueba (shared/fixtures/access)";
    exchange::FijaLectorAccess({QStringLiteral(TORVEX_BIN_DIR "/LectorAccess"), 5000, qint64(256) << 20});
    QFile real(ruta);
    ASSERT_TRUE(real.open(QIODevice::ReadOnly));
    QByteArray danado = real.readAll();
    danado[150961] = 0; // mdbtools reads its catalog out of bounds
    const QString origen = test::freshDir("antes") + "/";
    for (const char *nombre : {"Torvex.exe", "CODIGOS POSTALES.MDB", "EMPRESAS DE TORVEX.MDB"}) {
        QFile f(origen + QString::fromLatin1(nombre));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(danado);
    }
    const QString destino = test::freshDir("nueva") + "/";
    struct Aviso : AvisoTraspaso {
        void Paso(const QString &) override {}
        void Barra(int) override {}
        void MuestraBarra(bool) override {}
    } aviso;
    const InformeTraspaso informe = TraspasaDatosVersionAnterior({origen, destino, {}}, aviso);
    QStringList motivos;
    for (const PasoFallido &f : informe.fallos)
        motivos << f.motivo;
    EXPECT_EQ(motivos, QStringList({"no se puede leer " + origen + "CODIGOS POSTALES.MDB",
                                    "no se puede leer " + origen + "EMPRESAS DE TORVEX.MDB"}));
    EXPECT_TRUE(informe.tablas.isEmpty());
}

// The importer's own general files: their keys refuse an empty text, the
// auxiliary data keeps its fifth AD field.
TEST(CopiaTablas, LasBasesGeneralesDelImportador)
{
    struct Caso {
        data::EsquemaFichero esquema;
        const char *tabla;
        const char *clave;
        const char *otro; // a field that takes an empty text
    };
    const Caso casos[] = {
        {EsquemaTiposIvaImportador(), "IVATAB", "CodiIVA", "DescIVA"},
        {EsquemaDatosAuxiliaresImportador(), "CTA", "NUOP", "AD5"},
        {EsquemaDatosAuxiliaresImportador(), "DELEG", "ZCOD", "ZADM"},
        {EsquemaDivisasImportador(), "MONEDATAB", "MONCODIGO", "MONFECHA"},
        {EsquemaCodigosPostalesImportador(), "POSTA", "LOCALI", "LOPROVI"},
    };
    const QString carpeta = test::freshDir("generales");
    int n = 0;
    for (const Caso &c : casos) {
        const QString ruta = carpeta + QStringLiteral("/G%1.MDB").arg(++n);
        data::CreaFichero(ruta, c.esquema);
        dao::DatabaseRef b = data::EspacioTrabajo().OpenDatabase(ruta);
        dao::RecordsetRef rs = b->OpenRecordset(c.tabla, dao::RecordsetType::Table);
        rs->AddNew();
        const bool claveVacia = QString::fromLatin1(c.clave) == QLatin1String("LOCALI");
        if (claveVacia)
            EXPECT_NO_THROW(rs->setValue(c.clave, QString())) << c.clave; // postal localities may be empty
        else
            EXPECT_THROW(rs->setValue(c.clave, QString()), dao::Error) << c.clave;
        EXPECT_NO_THROW(rs->setValue(c.otro, QString())) << c.otro;
        rs->CancelUpdate();
        rs->Close();
        b->Close();
    }
    // The fifth AD field sits after the fourth.
    for (const data::TablaEsquema &t : EsquemaDatosAuxiliaresImportador())
        if (t.nombre == "CTA") {
            QStringList nombres;
            for (const auto &c : t.campos)
                nombres << c.nombre;
            EXPECT_EQ(nombres.indexOf("AD5"), nombres.indexOf("AD4") + 1);
        }
    EXPECT_TRUE(ApuntesConMoneda("4.0"));
    EXPECT_TRUE(ApuntesConMoneda(""));
    EXPECT_FALSE(ApuntesConMoneda("3.0"));
}

} // namespace
