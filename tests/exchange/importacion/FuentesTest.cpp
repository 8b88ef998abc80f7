#include "tests/exchange/importacion/OrigenesDePrueba.h"

#include "exchange/fuentes/FuenteDatos.h"
#include "exchange/importacion/Traspaso.h"
#include "tests/support/TestEnv.h"


#include <QFile>
#include <gtest/gtest.h>

#include <random>

using namespace torvex;
using namespace torvex::exchange;

namespace {

QString fixtura(const char *nombre)
{
    const QString dirs = QString::fromUtf8(TORVEX_FIXTURES_DIRS);
    for (const QString &d : dirs.split(QLatin1Char('|')))
        if (QFile::exists(d + QLatin1Char('/') + QString::fromLatin1(nombre)))
            return d + QLatin1Char('/') + QString::fromLatin1(nombre);
    return QString();
}

} // namespace

TEST(FuentesDeDatos, UnFicheroAccessVerdaderoSeLeeConMdbtools)
{
    const QString ruta = fixtura("access/DateTestDatabase.mdb");
    if (ruta.isEmpty())
        GTEST_SKIP() << "no está el fichero Access de prueba (shared/fixtures/access)";
    std::unique_ptr<BaseOrigen> base = AbreBaseOrigen(ruta);
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(base->Tablas(), QStringList({"DateTest"}));
    std::unique_ptr<TablaOrigen> t = base->Tabla(QStringLiteral("datetest"));
    ASSERT_NE(t, nullptr);
    EXPECT_GT(t->Filas(), 0);
    const QStringList campos = t->Campos();
    ASSERT_FALSE(campos.isEmpty());
    t->Primero();
    ASSERT_FALSE(t->Fin());
    EXPECT_EQ(base->Tabla(QStringLiteral("NoEsta")), nullptr);
    // Not a database at all.
    QFile otro(test::freshDir("x") + "/VQ-EMPR.MDB");
    ASSERT_TRUE(otro.open(QIODevice::WriteOnly));
    otro.write("no es una base de datos");
    otro.close();
    EXPECT_EQ(AbreBaseOrigen(otro.fileName()), nullptr);
    EXPECT_EQ(AbreBaseOrigen(otro.fileName() + "x"), nullptr);
}

TEST(FuentesDeDatos, TablasPropiasPorIndiceYBusqueda)
{
    const QString carpeta = test::freshDir("origen");
    prueba::Escribe(carpeta + "/VQ-EMPR.MDB", prueba::EsquemaEmpresasVQ(), "EMP",
                    {{{"NUMEMP", "00003"}, {"RAZSOC", "Tres"}}, {{"NUMEMP", "00001"}, {"RAZSOC", "Uno"}}});
    // The other program's names, in any letter case.
    std::unique_ptr<BaseOrigen> base = AbreBaseOrigen(carpeta + "/vq-empr.mdb");
    ASSERT_NE(base, nullptr);
    std::unique_ptr<TablaOrigen> emp = base->Tabla("emp");
    ASSERT_NE(emp, nullptr);
    ASSERT_TRUE(emp->Orden("iemnum"));
    EXPECT_FALSE(emp->Orden("NoHay"));
    QStringList leidas;
    for (emp->Primero(); !emp->Fin(); emp->Siguiente())
        leidas << emp->Texto("NUMEMP") + ":" + emp->Texto("razsoc");
    EXPECT_EQ(leidas, QStringList({"00001:Uno", "00003:Tres"}));
    EXPECT_TRUE(emp->Busca({"00003"}));
    EXPECT_EQ(emp->Texto("RAZSOC"), "Tres");
    EXPECT_FALSE(emp->Busca({"00002"}));
    EXPECT_TRUE(emp->Fin());
    EXPECT_TRUE(emp->Valor("NUMEMP").isNull());
}

TEST(FuentesDeDatos, ClientesDeTablasDbaseEnUnaEmpresaDe250Clientes)
{
    prueba::EmpresaConClientes(test::freshDir("emp"), 250);
    const QString carpeta = test::freshDir("pelmora");
    QDir().mkpath(carpeta + "/EMP1");
    prueba::EscribeDbf(carpeta + "/Empresa.dbf", 7, {{"Mi empresa", "EMP1"}});
    QStringList uno(62), siete(62), blancos(62);
    uno[0] = "1";
    uno[1] = "Nuevo de cuarenta caracteres de largo, más";
    uno[7] = "N1";
    uno[4] = "46001";
    uno[36] = "2,5";
    uno[37] = "dos";
    uno[41] = "-1";
    uno[57] = "15/08/1999";
    uno[61] = "1";
    siete[0] = "007";
    siete[1] = "Siete desde dBASE";
    siete[7] = "B00000007";
    siete[4] = "28001";
    prueba::EscribeDbf(carpeta + "/EMP1/CLIENTES.DBF", 62, {uno, siete, blancos});

    std::unique_ptr<BaseOrigen> empresas = AbreCarpetaDbf(carpeta);
    ASSERT_NE(empresas, nullptr);
    std::unique_ptr<TablaOrigen> lista = empresas->Tabla("Empresa");
    ASSERT_NE(lista, nullptr);
    const RejillaOrigen companias = RejillaDeTabla(*lista);
    ASSERT_EQ(companias.size(), 2);
    EXPECT_EQ(companias[1].value(1).trimmed(), "EMP1");
    std::unique_ptr<TablaOrigen> clientes = AbreCarpetaDbf(carpeta + "/emp1")->Tabla("Clientes");
    ASSERT_NE(clientes, nullptr);
    const RejillaOrigen rejilla = RejillaDeTabla(*clientes);
    ASSERT_EQ(rejilla.size(), 4);

    QStringList textos;
    AvisosTraspaso avisos;
    avisos.cuentaClientes = [&](const QString &t) { textos << t; };
    for (int vez = 0; vez < 2; ++vez) {
        Traspaso t(carpeta, QString(), avisos);
        t.trasapasoclipm(rejilla);
        EXPECT_EQ(t.Informe().anadidos, vez == 0 ? 1 : 0);
        EXPECT_EQ(t.Informe().actualizados, vez == 0 ? 1 : 2);
        EXPECT_EQ(t.Informe().fallos, QStringList());
    }
    EXPECT_EQ(textos, QStringList({"3 clientes traspasados", "3 clientes traspasados"}));
    const QStringList filas = prueba::Filas(
        data::BaseClientes,
        "SELECT CliCodigo, CliNombre, CliCif, CliCodPostal, CliCodPostalLocali, DescuentoComercial1, "
        "DescuentoComercial2, AgruparAlbaranes, CliAplicarTasaPtoVerde, CliFechaVacInicio, CliFechaVacFin "
        "FROM ClientesTabla WHERE CliCodigo IN ('0000000001', '0000000007', '0000000251') ORDER BY CliCodigo");
    // The cash customer keeps its code; the source's 1 gets the next free one.
    // 28001 is not in the postal codes: the code is emptied; "dos" is no discount.
    EXPECT_EQ(filas, QStringList({"0000000001|Ventas de Contado||||0|0||||",
                                  "0000000007|Siete desde dBASE|B00000007|||||0|0|/2026|/2026",
                                  "0000000251|Nuevo de cuarenta caracteres de lar|N1|46001|Valencia|2.5|0|1|0|"
                                  "15/08/2026|/2026"}));
}

namespace {

QByteArray leeTodo(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void escribeTodo(const QString &ruta, const QByteArray &bytes)
{
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Every row of the table, or -1 when the table cannot be read.
qint64 filasLeidas(const QString &carpeta, const char *tabla)
{
    std::unique_ptr<BaseOrigen> b = AbreCarpetaDbf(carpeta);
    if (!b)
        return -1;
    std::unique_ptr<TablaOrigen> t = b->Tabla(QString::fromLatin1(tabla));
    if (!t)
        return -1;
    qint64 n = 0;
    for (t->Primero(); !t->Fin(); t->Siguiente()) {
        for (const QString &c : t->Campos())
            t->Valor(c);
        ++n;
    }
    return n;
}

TEST(FuentesDeDatos, UnaCabeceraDbaseQueMienteNoDaFilasQueElFicheroNoTiene)
{
    const struct {
        const char *caso;
        quint32 registros; // the header's count
        int recorte;       // bytes cut from the end
        qint64 filas;
    } casos[] = {
        {"verdadera", 3, 0, 3},
        {"16,7 millones", 0x00ffffff, 0, 3},
        {"negativa", 0x80000000, 0, 0},
        {"la última a medias", 3, 11, 2},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        const QString carpeta = test::freshDir("dbf");
        prueba::EscribeDbf(carpeta + "/T.dbf", 2, {{"a", "b"}, {"c", "d"}, {"e", "f"}}, 10);
        QByteArray bytes = leeTodo(carpeta + "/T.dbf");
        for (int i = 0; i < 4; ++i)
            bytes[4 + i] = char((c.registros >> (8 * i)) & 0xff);
        bytes.chop(c.recorte + (bytes.endsWith('\x1a') ? 1 : 0));
        escribeTodo(carpeta + "/T.dbf", bytes);
        EXPECT_EQ(filasLeidas(carpeta, "T"), c.filas);
    }
}

// Damaged copies of a small table, made the same way every run: each is read
// to its end or refused, never more rows than its bytes hold.
TEST(FuentesDeDatos, TablasDbaseDanadasNiCaenNiSeCuelgan)
{
    const QString carpeta = test::freshDir("dbfazar");
    prueba::EscribeDbf(carpeta + "/T.dbf", 4, {{"1", "uno", "x", "2,5"}, {"2", "dos"}, {}, {"4", "cuatro", "y", "z"}}, 12);
    const QByteArray original = leeTodo(carpeta + "/T.dbf");
    const int cabecera = 32 + 32 * 4 + 1;
    std::mt19937 azar(67);
    for (int vez = 0; vez < 3000; ++vez) {
        QByteArray bytes = original;
        const int cambios = 1 + int(azar() % 4);
        for (int i = 0; i < cambios; ++i) {
            // Mostly the header, where the counts and sizes lie.
            const int en = azar() % 4 != 0 ? int(azar() % cabecera) : int(azar() % bytes.size());
            bytes[en] = azar() % 3 == 0 ? char(0xff) : char(azar() & 0xff);
        }
        if (azar() % 5 == 0)
            bytes.truncate(int(azar() % bytes.size()));
        escribeTodo(carpeta + "/T.dbf", bytes);
        const qint64 filas = filasLeidas(carpeta, "T");
        ASSERT_LE(filas, bytes.size()) << "vez " << vez;
    }
}

} // namespace
