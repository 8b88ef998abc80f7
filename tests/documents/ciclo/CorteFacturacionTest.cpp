// A workstation killed in the middle of an invoicing run leaves each
// delivery note either whole in one whole invoice or untouched, and running
// it again invoices only what is left, nothing twice.

#include "support/CarpetaEnMemoria.h"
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
