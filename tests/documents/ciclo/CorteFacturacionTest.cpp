// A workstation killed in the middle of an invoicing run leaves each
// delivery note either whole in one whole invoice or untouched, and running
// it again invoices only what is left, nothing twice: killed at random
// moments, and killed just between two invoices' units, after which the
// opening has nothing to say (the run needs no mark of its own).

#include "support/CarpetaEnMemoria.h"
#include "support/Cortes.h"
#include "data/companias/FicherosDeHerramientas.h"
#include "documents/ciclo/CicloDePrueba.h"
#include "documents/grabacion/VentaRepetida.h"

#include "documents/ciclo/CicloVentas.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>
#include <map>

using namespace torvex;
using namespace torvex::test;

namespace {

constexpr int kAlbaranes = 60;
constexpr int kLineas = 3;

struct EmpresaCiclo : CarpetaEnMemoria, EmpresaDocumentos {
    BarraPrincipalDePrueba barra;
    EmpresaCiclo() : EmpresaDocumentos(ruta())
    {
        TiposIvaHabituales();
        Cliente({{"CliCodigo", "0000000042"}, {"CliNombre", "Ferretería Sol"}, {"CliFormaPagoCodigo", "0005"}});
        data::CreaBDRecibosCartera();
        data::AbreBDRecibosCartera();
        data::BaseFormasPago->Execute("UPDATE FORMASPAGO SET FORMINCLREMESAS = '1' WHERE FORMCODIGO = '0005'");
        // Delivery notes 1 to kAlbaranes, as stored by their save.
        for (int n = 1; n <= kAlbaranes; ++n) {
            fila(data::TablaAlbaranes, {{"ALBARANNumero", double(n)}, {"ALBARANCanal", "00"}, {"ALBARANFecha", "15/06/2026"},
                                        {"ALBARANNumcli", "0000000042"}, {"ALBARANNombrecli", "Ferretería Sol"},
                                        {"ALBARANNumFPAGO", "0005"}});
            for (int l = 1; l <= kLineas; ++l)
                fila(data::LineasAlbaranes,
                     {{"ALBARAN2Numero", double(n)}, {"ALBARAN2Linea", double(l)}, {"ALBARAN2Canal", "00"},
                      {"ALBARAN2CodArticulo", ArticuloRepetido(l)}, {"ALBARAN2Cantidad", double(l)},
                      {"ALBARAN2Precio", 2.0}, {"ALBARAN2Iva", 21.0}, {"ALBARAN2RegIva", 1.0},
                      {"ALBARAN2Importe", 2.0 * l}, {"ALBARAN2Almacen", "0001"}, {"ALBARAN2DocuVa", 0.0}});
        }
    }

    static QVariant uno(dao::DatabaseRef &base, const QString &sql, const dao::Params &p = {})
    {
        dao::RecordsetRef rs = base->OpenRecordset(sql, dao::RecordsetType::Snapshot, p);
        const QVariant v = rs->eof() ? QVariant() : rs->value(0);
        rs->Close();
        return v;
    }

    // Each delivery note whole in one whole invoice, or untouched; returns
    // how many are invoiced.
    int compruebaCoherencia()
    {
        int facturados = 0;
        std::map<double, int> albaranesPorFactura;
        for (int n = 1; n <= kAlbaranes; ++n) {
            SCOPED_TRACE("albarán " + std::to_string(n));
            dao::RecordsetRef rs = data::BaseAlbaranes->OpenRecordset(
                "SELECT MIN(ALBARAN2DocuVa), MAX(ALBARAN2DocuVa) FROM ALBARANESLineas WHERE ALBARAN2Numero = ?",
                dao::RecordsetType::Snapshot, {double(n)});
            const double min = rs->value(0).toDouble(), max = rs->value(1).toDouble();
            rs->Close();
            EXPECT_EQ(min, max) << "a delivery note half invoiced";
            const int lineasFacturadas =
                uno(data::BaseFacturas, "SELECT COUNT(*) FROM FACTURASLineas WHERE FACTURAS2DocuViene = ?", {double(n)})
                    .toInt();
            if (max == 0) {
                EXPECT_EQ(lineasFacturadas, 0);
                continue;
            }
            ++facturados;
            ++albaranesPorFactura[max];
            EXPECT_EQ(lineasFacturadas, kLineas) << "invoiced once, every line";
            EXPECT_EQ(uno(data::BaseFacturas, "SELECT COUNT(*) FROM FACTURASLineas WHERE FACTURAS2Numero = ?", {max}).toInt(),
                      kLineas);
            EXPECT_NEAR(uno(data::BaseFacturas, "SELECT FACTURATotal FROM FacturaTabla WHERE FACTURANumero = ?", {max})
                            .toDouble(),
                        12 * 1.21, 0.001);
            EXPECT_EQ(uno(data::BaseRecibosCartera, "SELECT COUNT(*) FROM ACUCARTERATABLA WHERE ACUCARTERAFACTURA = ?",
                          {max})
                          .toInt(),
                      1);
        }
        for (const auto &[factura, albaranes] : albaranesPorFactura)
            EXPECT_EQ(albaranes, 1) << "invoice " << factura;
        EXPECT_EQ(uno(data::BaseFacturas, "SELECT COUNT(*) FROM FacturaTabla").toInt(), facturados);
        return facturados;
    }
};

TEST(CorteFacturacion, CadaAlbaranEnteroOIntactoYLaSegundaPasadaNoRepite)
{
    EmpresaCiclo empresa;
    const quint32 semilla = QRandomGenerator::global()->generate();
    SCOPED_TRACE("semilla " + std::to_string(semilla));
    QRandomGenerator azar(semilla);
    int facturados = 0;
    // Each cut falls after a few invoices landed, anywhere in a later one.
    for (int corte = 0; corte < 10 && facturados < kAlbaranes - 10 && !::testing::Test::HasFailure(); ++corte) {
        QProcess puesto;
        puesto.start(TORVEX_FACTURADOR_CICLO, {sesion().CarpetaEmpresa, QString::number(facturados + 1),
                                               QString::number(kAlbaranes)});
        ASSERT_TRUE(puesto.waitForStarted());
        const qint64 pid = puesto.processId();
        ASSERT_GT(pid, 0);
        const int antesDelCorte = 1 + int(azar.bounded(3));
        QByteArray salida;
        while (int(salida.count('\n')) < antesDelCorte && puesto.state() == QProcess::Running) {
            puesto.waitForReadyRead(600000);
            salida += puesto.readAllStandardOutput();
        }
        ASSERT_EQ(puesto.state(), QProcess::Running) << puesto.readAllStandardError().toStdString();
        QThread::usleep(azar.bounded(6000));
        ::kill(pid_t(pid), SIGKILL);
        ASSERT_TRUE(puesto.waitForFinished(600000));
        ASSERT_EQ(puesto.exitStatus(), QProcess::CrashExit) << puesto.readAllStandardError().toStdString();
        const int antes = facturados;
        facturados = empresa.compruebaCoherencia();
        EXPECT_GE(facturados, antes + antesDelCorte);
    }

    // The same ticks again, as a list filled before the cut shows them.
    PasosAlmacenCartera pasos;
    documents::SeleccionCiclo s{"ALBA", "00", {}};
    for (int n = 1; n <= kAlbaranes; ++n)
        s.documentos.push_back({double(n), "Ferretería Sol", {1, 2, 3}});
    documents::AjustesCiclo a;
    a.agrupa = [](const QString &) { return false; };
    const documents::ResultadoCiclo r = documents::FacturarAlbaranes(s, a);
    EXPECT_EQ(int(r.numeros.size()), kAlbaranes - facturados);
    EXPECT_EQ(r.pasados, facturados);
    EXPECT_EQ(r.fallidos, 0);
    EXPECT_EQ(empresa.compruebaCoherencia(), kAlbaranes);
}

} // namespace

namespace {

// Three delivery notes of three customers, each its own invoice, the run
// killed for real just after the first invoice's unit committed, on a company
// that posts: each invoice with its entry, its receipts and its VAT.
const char *const VariableContable = "TORVEX_CICLO_CORTADO_EMPRESA";
const char *const VariablePrograma = "TORVEX_CICLO_CORTADO_PROGRAMA";

// The company's files opened again, as the company's opening opens them.
void AbreEmpresaContable(const QString &carpeta)
{
    SesionDocumentos(carpeta);
    sesion().DigitosCuenta = 10;
    data::sesionEmpresa().MonedaEmpresa = QStringLiteral("EUR");
    for (void (*abre)() :
         {data::AbreBDTiposIva, data::AbreBDTelefonos, data::AbreBDClientes, data::AbreBDArticulos,
          data::AbreBDTiposCliente, data::AbreBDRepresentantes, data::AbreBDAlmacenes, data::AbreBDFormasPago,
          data::AbreBDProveedores, data::AbreBDEntidadesBancarias, data::AbreBDContadores, data::AbreBDFacturas,
          data::AbreBDAlbaranes, data::AbreBDPedidos, data::AbreBDPresupuestos, data::AbreBDCaducidades,
          data::AbreBDStocks, data::AbreBDComprasAlbaranes, data::AbreBDComisiones, data::AbreBDApuntes,
          data::AbreBDPlanContable, data::AbreBDBloqueos, data::AbreBDExportTxt, data::AbreBDRecibosCartera,
          data::AbreBDComprasFacturas, data::AbreBDEmpresas, data::AbreBDCiclos})
        abre();
    documents::InstalaContabilizacion();
}

const char *const Clientes[][3] = {{"0000000042", "Ferretería Sol", "4300000042"},
                                   {"0000000043", "Maderas Luna", "4300000043"},
                                   {"0000000044", "Pinturas Mar", "4300000044"}};

documents::ResultadoCiclo FacturaLosTresContables()
{
    documents::SeleccionCiclo s{"ALBA", "00", {}};
    for (int n = 1; n <= 3; ++n)
        s.documentos.push_back({double(n), QString::fromUtf8(Clientes[n - 1][1]), {1, 2}});
    return documents::FacturarAlbaranes(s, {});
}

struct CorteContable : CicloDePrueba {
    // What the run left: the notes' links, each invoice with its lines, its
    // entry and its receipts, and the counters of invoices and entries.
    static QStringList Estado()
    {
        QStringList t = Filas(data::BaseAlbaranes,
                              "SELECT ALBARAN2Numero, ALBARAN2Linea, ALBARAN2DocuVa FROM ALBARANESLineas ORDER BY 1, 2");
        t << Filas(data::BaseFacturas, "SELECT 'F', FACTURANumero, FACTURANumcli, FACTURATotal, FACTURANumeroAsiento "
                                       "FROM FacturaTabla ORDER BY 2");
        t << Filas(data::BaseFacturas, "SELECT 'L', FACTURAS2Numero, FACTURAS2Linea, FACTURAS2DocuViene, FACTURAS2Iva, "
                                       "FACTURAS2Importe FROM FACTURASLineas ORDER BY 2, 3");
        for (const ReciboGuardado &r : Recibos())
            t << QStringLiteral("R|%1|%2|%3").arg(r.factura).arg(r.cliente).arg(r.importe);
        for (const ApunteGuardado &a : Diario())
            t << QStringLiteral("A|%1|%2|%3|%4|%5").arg(a.asiento, a.documento, a.cuenta).arg(a.debe).arg(a.haber);
        t << QStringLiteral("C|%1|%2").arg(Contador("EmpNumFacturaVentas")).arg(Contador("proximoapunte"));
        return t;
    }
};

} // namespace

// The child's part: the run on the company the test made.
TEST(CorteFacturacion, TrabajoContableDelPuestoCortado)
{
    const QString carpeta = qEnvironmentVariable(VariableContable);
    if (carpeta.isEmpty())
        GTEST_SKIP() << "run by CorteContable.CortadaTrasLaPrimeraFacturaConSuAsiento";
    qputenv("TORVEX_DIR", qgetenv(VariablePrograma));
    AbreEmpresaContable(carpeta);
    BarraPrincipalDePrueba barra;
    const documents::ResultadoCiclo r = FacturaLosTresContables();
    EXPECT_EQ(r.numeros.size(), 3u);
    data::CIERRABASES();
}

TEST_F(CorteContable, CortadaTrasLaPrimeraFacturaConSuAsiento)
{
    for (int n = 1; n <= 3; ++n) {
        if (n > 1) {
            Cliente({{"CliCodigo", Clientes[n - 1][0]}, {"CliNombre", QString::fromUtf8(Clientes[n - 1][1])},
                     {"CliPGC", QString::fromLatin1(Clientes[n - 1][2]).toDouble()}, {"CliIRPF", 0.0},
                     {"AgruparAlbaranes", "1"}});
            Cuenta(Clientes[n - 1][2], QString::fromUtf8(Clientes[n - 1][1]));
        }
        Nuevo("ALBA", "15/06/2026", Clientes[n - 1][0]);
        FijaCaja(d, "cText73", QString::fromUtf8(Clientes[n - 1][1]));
        Linea(1, "TORNILLO", QByteArray::number(10 * n).constData(), "1", "21", "1", "7000000001");
        Linea(2, "LIBRO", "1", "20", "10", "2", "7000000003");
        for (int f = 1; f <= 2; ++f)
            FijaTextoCelda(d, f, C::Almacen, "0001");
        Calcula();
        ASSERT_TRUE(Graba()) << Mensajes().toStdString();
        ASSERT_EQ(documents::NumeroInicial(TextoCaja(d, "cText61")), n);
    }
    const QString carpeta = sesion().CarpetaEmpresa;
    data::CIERRABASES();

    // Each invoice's unit commits through a super-journal of its own (its
    // sync, then its removal): killed at the second one's sync.
    Cortes corte;
    corte.carpeta = QFileInfo(programDir()).path();
    corte.sobre = QStringLiteral(".MDB-mj");
    corte.pasos = freshDir(QStringLiteral("pasos")) + QStringLiteral("/pasos.txt");
    corte.muereEn = 3;
    {
        const std::unique_ptr<QProcess> p = ArrancaConCortes(
            QStringLiteral("CorteFacturacion.TrabajoContableDelPuestoCortado"), corte,
            {{VariableContable, carpeta}, {VariablePrograma, programDir()}});
        ASSERT_TRUE(p->waitForFinished(120000));
        ASSERT_EQ(p->exitStatus(), QProcess::CrashExit)
            << p->readAllStandardOutput().toStdString() << PasosEscritos(corte).join(u'\n').toStdString();
    }
    // Killed where it was meant to be: the first unit's super-journal synced
    // and removed, the second's about to be synced.
    {
        const QStringList pasos = PasosEscritos(corte);
        ASSERT_EQ(pasos.size(), 3) << pasos.join(u'\n').toStdString();
        const QString primero = pasos[0].section(u' ', 2), segundo = pasos[2].section(u' ', 2);
        EXPECT_EQ(pasos[0].section(u' ', 1, 1), QStringLiteral("fsync"));
        EXPECT_EQ(pasos[1], QStringLiteral("2 delete ") + primero);
        EXPECT_EQ(pasos[2].section(u' ', 1, 1), QStringLiteral("fsync"));
        EXPECT_NE(primero, segundo);
    }

    // The next opening: nothing said, nothing refused; the first invoice
    // whole with its entry and receipt, its note no longer pending, the
    // others untouched and no number spent.
    EXPECT_FALSE(data::HerramientaCortadaEn(carpeta).has_value());
    AbreEmpresaContable(carpeta);
    EXPECT_TRUE(guion.Mensajes().isEmpty()) << Mensajes().toStdString();
    const QStringList primera{
        "F|45|0000000042|34.1|0000123",
        "L|45|1|1|21|10",
        "L|45|2|1|10|20",
    };
    const QStringList suReciboYAsiento{
        "R|45|0000000042|34.1",
        "A|0000123|0000000045|4300000042|34.1|0",
        "A|0000123|0000000045|7000000001|0|10",
        "A|0000123|0000000045|7000000003|0|20",
        "A|0000123|0000000045|4770000021|0|2.1",
        "A|0000123|0000000045|4770000010|0|2",
    };
    EXPECT_EQ(Estado(), QStringList({"1|1|45", "1|2|45", "2|1|0", "2|2|0", "3|1|0", "3|2|0"})
                            + primera + suReciboYAsiento + QStringList{"C|45|123"});

    // The same ticks again: the two notes left, each its invoice and entry,
    // numbered on; the first passed over.
    const documents::ResultadoCiclo r = FacturaLosTresContables();
    EXPECT_EQ(r.numeros, (std::vector<double>{46, 47}));
    EXPECT_EQ(r.pasados, 1);
    EXPECT_EQ(r.fallidos, 0);
    EXPECT_TRUE(guion.Mensajes().isEmpty()) << Mensajes().toStdString();
    const QStringList todas = QStringList({"1|1|45", "1|2|45", "2|1|46", "2|2|46", "3|1|47", "3|2|47"})
                            + QStringList{primera[0], "F|46|0000000043|46.2|0000124", "F|47|0000000044|58.3|0000125",
                                          primera[1], primera[2], "L|46|1|2|21|20", "L|46|2|2|10|20",
                                          "L|47|1|3|21|30", "L|47|2|3|10|20",
                                          suReciboYAsiento[0], "R|46|0000000043|46.2", "R|47|0000000044|58.3"}
                            + suReciboYAsiento.mid(1)
                            + QStringList{"A|0000124|0000000046|4300000043|46.2|0",
                                          "A|0000124|0000000046|7000000001|0|20",
                                          "A|0000124|0000000046|7000000003|0|20",
                                          "A|0000124|0000000046|4770000021|0|4.2",
                                          "A|0000124|0000000046|4770000010|0|2",
                                          "A|0000125|0000000047|4300000044|58.3|0",
                                          "A|0000125|0000000047|7000000001|0|30",
                                          "A|0000125|0000000047|7000000003|0|20",
                                          "A|0000125|0000000047|4770000021|0|6.3",
                                          "A|0000125|0000000047|4770000010|0|2", "C|47|125"};
    EXPECT_EQ(Estado(), todas);
}
