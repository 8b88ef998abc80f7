#include "programs/Update_Torvex_3/CatalogoCopias.h"
#include "programs/Update_Torvex_3/CopiaTablas.h"
#include "programs/Update_Torvex_3/TraspasoVersionAnterior.h"

#include "tests/exchange/importacion/OrigenesDePrueba.h"
#include "support/TestEnv.h"

#include "data/empresa/Apuntes.h"
#include "exchange/fuentes/LimitesLectorAccess.h"
#include "exchange/fuentes/TablaEnMemoria.h"
#include "platform/dao/Error.h"
#include "session/inicio/CatalogoFicheros.h"

#include <QDateTime>
#include <QDir>

#include <map>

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

// The long text every Memo field of a row gets; each field's own name
// after it, so that a value landing under another field shows.
const QString NotaLarga = QStringLiteral(" Revisado.\r\nEntregar en el almacén 0002 por la mañana; ") + QString(300, u'ñ');

// One row's value for a field, by its type: a long text with a leading
// blank and a line break for a Memo, a text of the full width for a Text
// (`ancho` when that is smaller), bytes for a binary field; the same figure
// and date in every other field (so the journal's sides and Moneda, which
// change places, keep theirs). The companies' code is the one company of
// the installation.
QVariant valorDe(const data::CampoEsquema &c, int ancho)
{
    switch (c.tipo) {
    case dao::FieldType::Memo:
        return NotaLarga + u' ' + c.nombre;
    case dao::FieldType::Text:
        if (c.nombre.compare("MENUMEMPRESA", Qt::CaseInsensitive) == 0)
            return QStringLiteral("00001");
        return (u' ' + c.nombre).leftJustified(ancho, u'x', true);
    case dao::FieldType::LongBinary:
        return QByteArray("\x00\x01\xff imagen", 10);
    case dao::FieldType::Date:
        return QDateTime(QDate(2026, 2, 10), QTime(0, 0));
    default:
        return 1;
    }
}

bool igual(const QVariant &leido, const QVariant &escrito)
{
    switch (escrito.typeId()) {
    case QMetaType::QByteArray:
        return leido.toByteArray() == escrito.toByteArray();
    case QMetaType::QDateTime:
        return leido.toDateTime() == escrito.toDateTime();
    case QMetaType::Int:
        return leido.toDouble() == escrito.toDouble();
    default:
        return leido.toString() == escrito.toString();
    }
}

// An earlier installation of this suite, each file the import carries laid
// out as the suite keeps it once opened (with the fields its opening's
// upgrade adds to a new file, as the free fields of the purchase
// documents), one row in each of its tables. Every long text, and every
// other value, comes over as it was, by either road a table goes: in one
// statement, or row by row (an earlier layout whose texts are wider).
TEST(CopiaTablas, CadaTextoLargoDeLaInstalacionAnteriorLlegaComoEra)
{
    struct Caso {
        const char *como;
        int masAncho; // what the earlier texts are wider by
    };
    const Caso casos[] = {{"en una sentencia", 0}, {"fila a fila", 10}};
    const QString codigo = QStringLiteral("00001"), ano = QStringLiteral("2026");
    struct Fichero {
        QString carpeta, nombre;
        data::EsquemaFichero esquema;
        QStringList tablas;
    };
    std::vector<Fichero> ficheros;
    const auto pon = [&](const FicheroTraspaso &f, bool deEmpresa) {
        const QString nombre = f.Nombre(ano, codigo);
        const QString suyo = session::CatalogoFicheros::NombreDeLaSuite(nombre, deEmpresa, codigo);
        const session::FicheroConocido *c = session::CatalogoFicheros::Busca(suyo, deEmpresa, codigo);
        ficheros.push_back({deEmpresa ? QStringLiteral("Empresa") + codigo + u'/' : QString(), nombre,
                            c ? c->esquema : f.esquema(), f.tablas});
    };
    for (const FicheroTraspaso &f : FicherosGenerales())
        pon(f, false);
    for (const FicheroTraspaso &f : FicherosEmpresa())
        pon(f, true);
    for (const FicheroTraspaso &f : FicherosEjercicio())
        pon(f, true);

    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.como);
        const QString origen = test::freshDir("anterior") + u'/', destino = test::freshDir("nueva") + u'/';
        QDir().mkpath(origen + "Empresa" + codigo);
        // table.field -> what the earlier row holds there
        std::map<QString, QVariant> escrito;
        for (const Fichero &f : ficheros) {
            data::EsquemaFichero antes = f.esquema;
            for (data::TablaEsquema &t : antes)
                for (data::CampoEsquema &c : t.campos)
                    if (c.tipo == dao::FieldType::Text)
                        c.tamano = (c.tamano ? c.tamano : 255) + caso.masAncho;
            ASSERT_EQ(data::CreaFichero(origen + f.carpeta + f.nombre, antes), data::ResultadoCrea::Creado)
                << f.nombre.toStdString();
            dao::DatabaseRef b = data::EspacioTrabajo().OpenDatabase(origen + f.carpeta + f.nombre);
            for (const data::TablaEsquema &t : f.esquema) {
                if (!f.tablas.contains(t.nombre, Qt::CaseInsensitive))
                    continue;
                dao::RecordsetRef rs = b->OpenRecordset(t.nombre, dao::RecordsetType::Table);
                rs->AddNew();
                for (const data::CampoEsquema &c : t.campos) {
                    const QVariant v = valorDe(c, c.tamano ? c.tamano : 255);
                    rs->setValue(c.nombre, v);
                    escrito[f.carpeta + f.nombre + u'/' + t.nombre + u'.' + c.nombre] = v;
                }
                rs->Update();
                rs->Close();
            }
            b->Close();
        }
        // Among them a purchase invoice's note and free text, a sales
        // invoice's note and an article's picture.
        for (const char *campo : {"Empresa00001/COMPRASFACTURAS2026.MDB/ComprasFacturaTabla.ComprasFacturaCampoLibreMemo1",
                                  "Empresa00001/COMPRASFACTURAS2026.MDB/ComprasFacturaTabla.ComprasFacturaCampoLibreTexto1",
                                  "Empresa00001/FACTURAS2026.MDB/FacturaTabla.FACTURACampoLibreMemo1",
                                  "Empresa00001/ARTICULOS.MDB/ArticulosTabla.CampoOleImagen"})
            EXPECT_EQ(escrito.count(QString::fromLatin1(campo)), 1u) << campo;

        struct : AvisoTraspaso {
            void Paso(const QString &) override {}
            void Barra(int) override {}
            void MuestraBarra(bool) override {}
        } aviso;
        const InformeTraspaso informe = TraspasaDatosVersionAnterior({origen, destino, {ano}}, aviso);
        EXPECT_TRUE(informe.fallos.isEmpty()) << informe.Texto().toStdString();

        QStringList perdidos;
        for (const auto &[donde, valor] : escrito) {
            const QString fichero = donde.section(u'/', 0, -2), tabla = donde.section(u'/', -1).section(u'.', 0, 0),
                          campo = donde.section(u'.', -1);
            QList<QVariant> hay;
            try {
                dao::DatabaseRef b = data::EspacioTrabajo().OpenDatabase(
                    exchange::ResuelveSinMayusculas(destino + fichero), dao::OpenMode::ReadOnly);
                dao::RecordsetRef rs =
                    b->OpenRecordset(QStringLiteral("SELECT [%1] FROM [%2]").arg(campo, tabla), dao::RecordsetType::Snapshot);
                for (; !rs->eof(); rs->MoveNext())
                    hay << rs->value(0);
                rs->Close();
                b->Close();
            } catch (const dao::Error &) {
            }
            const bool esta =
                std::any_of(hay.begin(), hay.end(), [&](const QVariant &v) { return igual(v, valor); });
            if (!esta)
                perdidos << donde;
        }
        EXPECT_EQ(perdidos, QStringList()) << informe.Texto().toStdString();
    }
}

} // namespace
