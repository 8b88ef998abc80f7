// The customer listing's scratch file: one per user, refilled whole with the
// customers of the range and their numbers; two workstations printing it at
// once never see each other's rows.
#include "data/maestros/Clientes.h"
#include "data/maestros/Telefonos.h"
#include "data/ventas/ListadoClientes.h"
#include "platform/core/Sesion.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "reports/listings/RellenoListadoClientes.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

namespace torvex::reports {
namespace {

// Pads with zeros to ten digits, so codigo(7) is "0000000007". At a fixed width, codes sort as
// text in the same order as numbers.
QString codigo(int n)
{
    return QStringLiteral("%1").arg(n, 10, 10, QLatin1Char('0'));
}

// Codes in the user's file, in its order, with the columns asked for.
QStringList filas(const QStringList &campos = {"ListCliCodigo"})
{
    QStringList l;
    auto rs = data::BaseListadoClientes->OpenRecordset(QStringLiteral("SELECT %1 FROM ListadoCliTabla ORDER BY rowid")
                                                           .arg(campos.join(QStringLiteral(", "))),
                                                       dao::RecordsetType::Snapshot);
    for (; !rs->eof(); rs->MoveNext()) {
        QStringList f;
        for (int i = 0; i < campos.size(); ++i)
            f << rs->value(i).toString();
        l << f.join(u'|');
    }
    return l;
}

// The user has to be set before the listing is filled, as it goes into the listing's file name. A
// failed ASSERT here leaves just this function, and the caller carries on.
void abreEmpresa(const QString &usuario)
{
    ASSERT_TRUE(FijaEmpresaActiva(QStringLiteral("00001")));
    sesion().UsuarioActivo = usuario;
    data::AbreBDClientes();
    data::AbreBDTelefonos();
}

void cierra()
{
    data::CierraBDListadoClientes();
    data::CierraBDTelefonos();
    data::CierraBDClientes();
}

// Fills the range again and again; each time the file holds exactly it.
int rellenaMuchasVeces(int desde, int hasta, int veces)
{
    QStringList esperadas;
    for (int n = desde; n <= hasta; ++n)
        esperadas << codigo(n);
    int fallos = 0;
    for (int i = 0; i < veces; ++i) {
        // filas() is read only if the fill succeeded. A failed fill and a wrong set of rows each
        // count as one failure, and counting lets the remaining rounds run against the other
        // process.
        if (!RellenaListadoClientes(codigo(desde), codigo(hasta), false) || filas() != esperadas)
            ++fallos;
    }
    return fallos;
}

TEST(ListadoClientes, PuestoQueImprimeALaVez)
{
    const QString carpeta = qEnvironmentVariable("TORVEX_PUESTO_DIR");
    if (carpeta.isEmpty())
        GTEST_SKIP() << "run by PorUsuarioSinMezclarFilas as a second workstation";
    // Must come before abreEmpresa, so that this process works in the folder the parent passes,
    // with the company files its SetUp made.
    qputenv("TORVEX_DIR", carpeta.toLocal8Bit());
    abreEmpresa(QStringLiteral("ANA"));
    EXPECT_EQ(rellenaMuchasVeces(1, 5, 40), 0);
    cierra();
}

class ListadoClientesEmpresa : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FijaEmpresaActiva(QStringLiteral("00001")));
        QDir().mkpath(sesion().CarpetaEmpresa);
        data::CreaBDClientes();
        data::CreaBDTelefonos();
        abreEmpresa(QStringLiteral("LUIS"));
        // 0000000001 is the company's cash customer, made with the file.
        for (int n = 2; n <= 20; ++n) {
            data::RsClientesTabla->AddNew();
            data::RsClientesTabla->setValue("CliCodigo", codigo(n));
            // Names run against the codes: client 2 is "Cliente X" and client 20 is "Cliente F".
            // Sorting by name therefore reverses the code order.
            data::RsClientesTabla->setValue("CliNombre", QStringLiteral("Cliente %1").arg(QChar(u'Z' - n)));
            data::RsClientesTabla->setValue("CliCif", QStringLiteral("B%1").arg(n));
            data::RsClientesTabla->Update();
        }
        // Client 2 has one number of each class plus one under company 00002, which must not reach
        // the listing. Client 3 has five voice numbers, one more than the listing holds, and
        // client 4 has none.
        const struct {
            const char *empresa;
            int cliente;
            const char *numero, *clase;
        } telefonos[] = {
            {"00001", 2, "911000001", "01 Voz"}, {"00001", 2, "911000002", "03 Fax"}, {"00001", 2, "911000003", "04 Movil"},
            {"00002", 2, "999999999", "01 Voz"}, {"00001", 3, "1", "01 Voz"},          {"00001", 3, "2", "01 Voz"},
            {"00001", 3, "3", "01 Voz"},         {"00001", 3, "4", "01 Voz"},          {"00001", 3, "5", "01 Voz"},
        };
        for (const auto &t : telefonos) {
            data::RsTELEFON->AddNew();
            data::RsTELEFON->setValue("TELECODIGOEMPRESA", QString::fromLatin1(t.empresa));
            data::RsTELEFON->setValue("TELECODIGO", codigo(t.cliente));
            data::RsTELEFON->setValue("TELETELEFONO", QString::fromLatin1(t.numero));
            data::RsTELEFON->setValue("TELEFAX", QString::fromLatin1(t.clase));
            data::RsTELEFON->Update();
        }
    }
    void TearDown() override { cierra(); }
};

TEST_F(ListadoClientesEmpresa, NumerosEnSusColumnasYOrden)
{
    // The class picks the column: for client 2, voice goes to ListCliTelefono, mobile to
    // ListCliTelefono3 and fax to ListCliFax. Client 3's voice numbers fill the four telephone
    // columns in order and the fifth, "5", is dropped.
    ASSERT_TRUE(RellenaListadoClientes(codigo(2), codigo(4), false));
    EXPECT_EQ(filas({"ListCliCodigo", "ListCliCif", "ListCliTelefono", "ListCliTelefono2", "ListCliTelefono3",
                     "ListCliTelefono4", "ListCliFax"}),
              QStringList({codigo(2) + "|B2|911000001||911000003||911000002", codigo(3) + "|B3|1|2|3|4|",
                           codigo(4) + "|B4|||||"}));
    EXPECT_TRUE(data::RutaBDListadoClientes()->endsWith(QStringLiteral("/Listado de Clientes LUIS.MDB")));

    // By name, and a second run keeps only its own rows.
    ASSERT_TRUE(RellenaListadoClientes(codigo(5), codigo(7), true));
    EXPECT_EQ(filas(), QStringList({codigo(7), codigo(6), codigo(5)}));
    // A range upside down lists nobody.
    ASSERT_TRUE(RellenaListadoClientes(codigo(9), codigo(3), false));
    EXPECT_TRUE(filas().isEmpty());
}

TEST_F(ListadoClientesEmpresa, PorUsuarioSinMezclarFilas)
{
    QProcess otro;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The child gets this process's folder under a second name, whose presence stops
    // PuestoQueImprimeALaVez from skipping.
    env.insert(QStringLiteral("TORVEX_PUESTO_DIR"), qEnvironmentVariable("TORVEX_DIR"));
    otro.setProcessEnvironment(env);
    otro.start(QCoreApplication::applicationFilePath(),
               {QStringLiteral("--gtest_filter=ListadoClientes.PuestoQueImprimeALaVez")});
    ASSERT_TRUE(otro.waitForStarted());
    // Runs alongside the child, which as ANA fills 1 to 5; the two ranges share no code, so a
    // mixed row would show.
    EXPECT_EQ(rellenaMuchasVeces(10, 20, 40), 0);
    ASSERT_TRUE(otro.waitForFinished(120000));
    EXPECT_EQ(otro.exitCode(), 0) << otro.readAllStandardOutput().toStdString();
    // Exit code 0 isn't enough, since a skipped test or a filter that matches nothing also gives
    // 0. The summary line shows that the test ran and passed.
    EXPECT_TRUE(otro.readAllStandardOutput().contains("[  PASSED  ] 1 test"));
}

} // namespace
} // namespace torvex::reports
