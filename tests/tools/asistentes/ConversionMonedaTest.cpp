// The currency conversion: the rounding both ways, a peseta company turned
// into euros once through the window with its backup (every year's files and
// the till's closed files too), a second run refused, a run cut short that
// resumes, and a company open elsewhere left alone.
#include "EmpresaAsistentes.h"

#include "data/companias/AperturaEmpresa.h"
#include "data/companias/Comisiones.h"
#include "data/companias/Movimientos.h"
#include "data/companias/Operaciones.h"
#include "data/companias/Proveedores.h"
#include "data/companias/RecibosCartera.h"
#include "data/compras/ComprasPedidos.h"
#include "data/maestros/Clientes.h"
#include "data/maestros/Escandallos.h"
#include "data/produccion/EscandallosProduccion.h"
#include "data/produccion/MProduccion.h"
#include "data/maestros/Presupuestos.h"
#include "data/maestros/Representantes.h"
#include "data/ventas/Pedidos.h"
#include "platform/dao/DBEngine.h"
#include "session/mando/ValoresMando.h"
#include "support/FailingVfs.h"
#include "tools/asistentes/ConversionMoneda.h"
#include "tools/asistentes/ConversorEuros.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QTimer>

using namespace torvex;
using namespace torvex::tools;

namespace {

class Conversion : public prueba::EmpresaAsistentes {
public:
    void SetUp() override
    {
        EmpresaAsistentes::SetUp();
        // Last year's invoices, closed while the run starts.
        sesion().EjercicioActivo = QStringLiteral("2025");
        data::CreaBDFacturas();
        data::AbreBDFacturas();
        linea(data::LineasFacturas, "FACTURAS2", "0000000001", "0001", 1);
        precioLinea(1000);
        data::CierraBDFacturas();
        sesion().EjercicioActivo = QStringLiteral("2026");
        abreTodo();
        data::FijaAperturaEmpresa([] { abreTodo(); });
        test::alTerminar([] { data::FijaAperturaEmpresa({}); });

        articulo("0000000001", {{"MedioCoste", 1000.0}, {"UltCompra", "1000"}, {"TarifaPrecioVenta1", 1000.0},
                                {"TarifaPrecioVenta7", 1000.0}, {"TarifaPrecioVenta8", QVariant()}, {"TPVPrecio", 0.0}});
        linea(data::LineasFacturas, "FACTURAS2", "0000000001", "0001", 1);
        precioLinea(1000);
        anade(data::RsACUCARTERATABLA, {{"ACUCARTERAEJERCICIO", "2026"}, {"ACUCARTERACODIGO", "0001"},
                                        {"ACUCARTERANUMRECIBO", "1"}, {"ACUCARTERAFACTURA", 1.0},
                                        {"ACUCARTERAIMPORTE", 1000.0}, {"ACUCARTERAIMPPENDIENTE", 166386.0}});
    }
    static void abreTodo()
    {
        abreFicheros();
        using namespace data;
        for (auto [crea, abre] : std::initializer_list<std::pair<void (*)(), void (*)()>>{
                 {CreaBDClientes, AbreBDClientes},
                 {CreaBDProveedores, AbreBDProveedores},
                 {CreaBDPedidos, AbreBDPedidos},
                 {CreaBDPresupuestos, AbreBDPresupuestos},
                 {CreaBDComisiones, AbreBDComisiones},
                 {CreaBDRecibosCartera, AbreBDRecibosCartera},
                 {CreaBDRepresentantes, AbreBDRepresentantes},
                 {CreaBDComprasPedidos, AbreBDComprasPedidos}}) {
            crea();
            abre();
        }
    }
    // The price of the last line added to the invoice lines.
    static void precioLinea(double precio)
    {
        data::LineasFacturas->MoveLast();
        data::LineasFacturas->Edit();
        data::LineasFacturas->setValue("FACTURAS2Precio", precio);
        data::LineasFacturas->Update();
    }
    // The amounts the run touches, and two it must not.
    static QString importes()
    {
        const auto n = [](const QVariant &v) { return v.isNull() ? QStringLiteral("nulo") : v.toString(); };
        QStringList out;
        for (const char *c : {"MedioCoste", "UltCompra", "TarifaPrecioVenta1", "TarifaPrecioVenta7",
                              "TarifaPrecioVenta8", "TPVPrecio"})
            out << n(deArticulo("0000000001", c));
        data::LineasFacturas->MoveFirst();
        out << n(data::LineasFacturas->value("FACTURAS2Precio"));
        data::RsACUCARTERATABLA->MoveFirst();
        out << n(data::RsACUCARTERATABLA->value("ACUCARTERAIMPORTE"))
            << n(data::RsACUCARTERATABLA->value("ACUCARTERAIMPPENDIENTE"));
        return out.join(' ');
    }
    // The price of last year's invoice line, read from its closed file.
    static double precioDelAnoPasado()
    {
        dao::DatabaseRef db = dao::DBEngine::instance().CreateWorkspace().OpenDatabase(
            sesion().CarpetaEmpresa + "Facturas2025.MDB", dao::OpenMode::ReadOnly);
        dao::RecordsetRef rs = db->OpenRecordset("SELECT FACTURAS2Precio FROM FACTURASLineas", dao::RecordsetType::Snapshot);
        const double v = rs->value(0).toDouble();
        db->Close();
        return v;
    }
    // The window run as the user answers: continue, and the backup or not;
    // then the OK of a final notice, when one is expected.
    void convierte(bool aEuros, bool copia, bool aviso = false)
    {
        session::mando().ConversionAEuros = aEuros ? 1 : 0;
        ConversorEuros w;
        guion.Responde(ui::vbYes).Responde(copia ? ui::vbYes : ui::vbNo);
        if (aviso)
            guion.Responde(ui::vbOK);
        w.show();
        QApplication::processEvents();
        EXPECT_TRUE(w.grab().save(test::artifactDir() + "/ConversorEuros.png"));
        ASSERT_TRUE(w.Timer1()->isActive());
        EXPECT_EQ(w.Timer1()->interval(), 2000);
        w.Timer1_Timer();
        EXPECT_FALSE(w.isVisible());
    }
};

TEST(ImporteConvertido, EurosYPesetas)
{
    struct Caso {
        double valor;
        bool aEuros;
        double esperado;
    } casos[] = {
        {1000, true, 6.01},   {-1000, true, -6.01}, {6.01, false, 1000},  {1, false, 166},
        {0.58, false, 96},    {0.61, false, 102},   {20000000, false, 3327720000.0},
        {3327720000.0, true, 20000000},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(ConvierteImporte(c.valor, c.aEuros), c.esperado) << c.valor << (c.aEuros ? " a euros" : " a pesetas");
}

TEST_F(Conversion, UnaEmpresaEnPesetasPasaAEurosUnaSolaVez)
{
    convierte(true, true);
    EXPECT_EQ(guion.Peticiones().size(), 2);
    EXPECT_EQ(guion.Peticiones()[0].titulo, "TorVex.- Conversor automático de Monedas");
    EXPECT_EQ(guion.Peticiones()[0].icono, ui::vbCritical);
    EXPECT_EQ(guion.Peticiones()[0].botonPorDefecto, 2);
    EXPECT_EQ(guion.Peticiones()[1].texto, "¿Desea realizar una copia de seguridad automática de la totalidad de los datos?");
    EXPECT_EQ(importes(), "6.01 6,01 6.01 6.01 nulo 0 6.01 6.01 1000");
    EXPECT_EQ(precioDelAnoPasado(), 6.01);

    // The backup holds every file as it was, last year's too, and opens.
    const QString copia = sesion().CarpetaEmpresa + "COPIA SEGURIDAD/";
    EXPECT_TRUE(QFileInfo::exists(copia + "Facturas2025.MDB"));
    {
        dao::DatabaseRef db = dao::DBEngine::instance().CreateWorkspace().OpenDatabase(copia + "ARTICULOS.MDB",
                                                                                     dao::OpenMode::ReadOnly);
        dao::RecordsetRef rs = db->OpenRecordset("SELECT MedioCoste, UltCompra FROM ArticulosTabla",
                                                 dao::RecordsetType::Snapshot);
        EXPECT_EQ(rs->value(0).toDouble(), 1000);
        EXPECT_EQ(rs->value(1).toString(), "1000");
        db->Close();
    }

    // A second run in the same direction is refused and changes nothing.
    guion.Limpia();
    convierte(true, false, true);
    EXPECT_EQ(guion.Mensajes().last(),
              "Los datos de esta empresa ya se convirtieron a Euros. La conversión no se ha repetido.");
    EXPECT_EQ(importes(), "6.01 6,01 6.01 6.01 nulo 0 6.01 6.01 1000");

    // Back into pesetas is another direction.
    guion.Limpia();
    convierte(false, false);
    EXPECT_EQ(importes(), "1000 1000 1000 1000 nulo 0 1000 1000 166386");
}

TEST_F(Conversion, NoContinuarNoCambiaNiCopiaNada)
{
    session::mando().ConversionAEuros = 1;
    ConversorEuros w;
    guion.Responde(ui::vbNo);
    w.show();
    QApplication::processEvents();
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(w.Timer1()->isActive());
    EXPECT_EQ(importes(), "1000 1000 1000 1000 nulo 0 1000 1000 166386");
    EXPECT_FALSE(QFileInfo::exists(sesion().CarpetaEmpresa + "COPIA SEGURIDAD"));
}

// A file that fails keeps its amounts, those converted before it stay so,
// and the next run in that direction completes the rest without converting
// anything twice; the other direction waits for it.
TEST_F(Conversion, UnaConversionCortadaSeReanuda)
{
    data::CIERRABASES();
    test::FailingVfs::install();
    test::alTerminar([] { test::FailingVfs::clear(); });
    abreTodo();
    test::FailingVfs::failNext("RECIBOSCARTERA.MDB", test::FailingVfs::Op::Write);
    convierte(true, false, true);
    test::FailingVfs::clear();
    EXPECT_TRUE(guion.Mensajes().last().startsWith("La conversión se ha detenido en RECIBOSCARTERA.MDB: "))
        << guion.Mensajes().last().toStdString();
    EXPECT_EQ(importes(), "6.01 6,01 6.01 6.01 nulo 0 6.01 1000 166386");

    const ResultadoConversion otra = ConvierteEmpresa(false, false, {{}, {}, [] { abreTodo(); }});
    EXPECT_EQ(otra.estado, EstadoConversion::Pendiente);
    EXPECT_EQ(importes(), "6.01 6,01 6.01 6.01 nulo 0 6.01 1000 166386");

    const ResultadoConversion r = ConvierteEmpresa(true, false, {{}, {}, [] { abreTodo(); }});
    EXPECT_EQ(r.estado, EstadoConversion::Hecha);
    EXPECT_TRUE(r.reanudada);
    EXPECT_TRUE(r.convertidos.contains("RECIBOSCARTERA.MDB"));
    EXPECT_FALSE(r.convertidos.contains("ARTICULOS.MDB"));
    EXPECT_EQ(importes(), "6.01 6,01 6.01 6.01 nulo 0 6.01 6.01 1000");
}

// A company with a till: tickets (delivery-note lines with the till's
// prices), sessions, cash counts and cash movements, this year's and last
// year's, a production order and a bill, none of whose files this program
// has open, and the tariffs 1 to 6.
// A run cut short converts what it reached; the next one resumes it, and
// every amount ends in euros, converted once.
TEST_F(Conversion, UnaEmpresaConCajaNoQuedaNadaEnPesetas)
{
    data::CIERRABASES();
    test::FailingVfs::install();
    test::alTerminar([] { test::FailingVfs::clear(); });
    abreTodo();
    for (const char *ano : {"2025", "2026"}) {
        sesion().EjercicioActivo = QString::fromLatin1(ano);
        data::CreaBDOperaciones();
        data::AbreBDOperaciones();
        const double base = ano[3] == '5' ? 1000 : 16638.6;
        data::BaseOperaciones->Execute("INSERT INTO APERTURACIERRECAJA (NUMEROAPERTURACIERRE, CODIGOCAJA, "
                                       "APERTURASALDO, CIERRESALDO) VALUES (1, '0001', ?, ?)",
                                       {base, 2 * base});
        data::BaseOperaciones->Execute("INSERT INTO ARQUEOCAJA (CODIGOCAJA, NUMEROAPERTURACIERRE, NUMEROARQUEO, "
                                       "SALDOANTERIOR, SALDOACTUALTEORICO, SALDOACTUALREAL, DIFERENCIAARQUEO) "
                                       "VALUES ('0001', 1, 1, 16638.6, 33277.2, 33110.814, -166.386)");
        data::CierraBDOperaciones();
    }
    sesion().EjercicioActivo = QStringLiteral("2026");
    data::CreaBDMovimientos();
    data::AbreBDMovimientos();
    data::BaseMovimientos->Execute("INSERT INTO MOVIMIENTOS (NUM, CODCAJA, IMPORTE) VALUES (1, '0001', 4991.58)");
    data::CierraBDMovimientos();
    data::BaseAlbaranes->Execute("INSERT INTO ALBARANESLineas (ALBARAN2Numero, ALBARAN2Linea, ALBARAN2Canal, "
                                 "ALBARAN2Precio, ALBARAN2PrecioTPV, ALBARAN2ImporteTPV, ALBARAN2ImporteOferta) "
                                 "VALUES (1, 1, 'T1', 826.45, 1000, 2000, 166386)");
    data::BaseArticulos->Execute("UPDATE ArticulosTabla SET TarifaPrecioVenta2 = 2000, TarifaPrecioVenta6 = 166386");
    // A production order and its bill, closed too.
    data::CreaBDProd();
    data::AbreBDProd();
    data::BaseProd->Execute("INSERT INTO PRODUCCION (NORDEN, TOTAL) VALUES ('2600000001', 16638.6)");
    data::BaseProd->Execute("INSERT INTO PRODUCCIONLINEAS (PROLINEASORDEN, PROLINEASNUMLI, PROLINEASPRECIO) "
                            "VALUES ('2600000001', 1, 1000)");
    data::CierraBDProd();
    data::CreaBDEscandallosProduccion();
    data::AbreBDEscandallosProduccion();
    data::BaseEscandallos->Execute("INSERT INTO ESCANLINEAS (ESCANLINEACODIGO, ESCANLINEACODART, ESCANLINEAPRECIO) "
                                   "VALUES ('E1', '0000000001', 2000)");
    data::CierraBDEscandallos();

    // File, query, and the amount before and after the conversion.
    struct Caso {
        const char *fichero;
        const char *consulta;
        double pesetas;
        double euros;
    } casos[] = {
        {"Albaranes2026.MDB", "SELECT ALBARAN2Precio FROM ALBARANESLineas", 826.45, 4.97},
        {"Albaranes2026.MDB", "SELECT ALBARAN2PrecioTPV FROM ALBARANESLineas", 1000, 6.01},
        {"Albaranes2026.MDB", "SELECT ALBARAN2ImporteTPV FROM ALBARANESLineas", 2000, 12.02},
        {"Albaranes2026.MDB", "SELECT ALBARAN2ImporteOferta FROM ALBARANESLineas", 166386, 1000},
        {"ARTICULOS.MDB", "SELECT TarifaPrecioVenta1 FROM ArticulosTabla", 1000, 6.01},
        {"ARTICULOS.MDB", "SELECT TarifaPrecioVenta2 FROM ArticulosTabla", 2000, 12.02},
        {"ARTICULOS.MDB", "SELECT TarifaPrecioVenta6 FROM ArticulosTabla", 166386, 1000},
        {"OPERACIONES2026.MDB", "SELECT APERTURASALDO FROM APERTURACIERRECAJA", 16638.6, 100},
        {"OPERACIONES2026.MDB", "SELECT CIERRESALDO FROM APERTURACIERRECAJA", 33277.2, 200},
        {"OPERACIONES2026.MDB", "SELECT SALDOANTERIOR FROM ARQUEOCAJA", 16638.6, 100},
        {"OPERACIONES2026.MDB", "SELECT SALDOACTUALTEORICO FROM ARQUEOCAJA", 33277.2, 200},
        {"OPERACIONES2026.MDB", "SELECT SALDOACTUALREAL FROM ARQUEOCAJA", 33110.814, 199},
        {"OPERACIONES2026.MDB", "SELECT DIFERENCIAARQUEO FROM ARQUEOCAJA", -166.386, -1},
        {"OPERACIONES2025.MDB", "SELECT APERTURASALDO FROM APERTURACIERRECAJA", 1000, 6.01},
        {"PROD.MDB", "SELECT TOTAL FROM PRODUCCION", 16638.6, 100},
        {"PROD.MDB", "SELECT PROLINEASPRECIO FROM PRODUCCIONLINEAS", 1000, 6.01},
        {"ESCANDALLOS.MDB", "SELECT ESCANLINEAPRECIO FROM ESCANLINEAS", 2000, 12.02},
        {"MOVIMIENTOS.MDB", "SELECT IMPORTE FROM MOVIMIENTOS", 4991.58, 30},
    };
    const auto valor = [](const Caso &c) {
        dao::DatabaseRef db = dao::DBEngine::instance().CreateWorkspace().OpenDatabase(
            sesion().CarpetaEmpresa + c.fichero, dao::OpenMode::ReadOnly);
        dao::RecordsetRef rs = db->OpenRecordset(c.consulta, dao::RecordsetType::Snapshot);
        const double v = rs->value(0).toDouble();
        db->Close();
        return v;
    };
    // Each amount in euros but those of the files named.
    const auto comprueba = [&](const QStringList &enPesetas) {
        data::CIERRABASES();
        for (const Caso &c : casos) {
            const bool euros = !enPesetas.contains(QLatin1String(c.fichero));
            EXPECT_EQ(valor(c), euros ? c.euros : c.pesetas) << c.fichero << " " << c.consulta;
        }
        abreTodo();
    };
    const QStringList despuesDeCaja{"MOVIMIENTOS.MDB", "PROD.MDB", "ESCANDALLOS.MDB"};
    EXPECT_TRUE(FicherosAConvertir().contains(sesion().CarpetaEmpresa + "OPERACIONES2025.MDB"));

    // Cut short at the cash movements: they and the files after them wait.
    test::FailingVfs::failNext("MOVIMIENTOS.MDB", test::FailingVfs::Op::Write);
    const ResultadoConversion cortada = ConvierteEmpresa(true, false, {{}, {}, [] { abreTodo(); }});
    test::FailingVfs::clear();
    EXPECT_EQ(cortada.estado, EstadoConversion::Fallida);
    EXPECT_TRUE(cortada.detalle.startsWith("MOVIMIENTOS.MDB: ")) << cortada.detalle.toStdString();
    EXPECT_TRUE(cortada.convertidos.contains("OPERACIONES2025.MDB"));
    comprueba(despuesDeCaja);

    // Resumed, not refused: only what was left is converted.
    const ResultadoConversion r = ConvierteEmpresa(true, false, {{}, {}, [] { abreTodo(); }});
    EXPECT_EQ(r.estado, EstadoConversion::Hecha);
    EXPECT_TRUE(r.reanudada);
    EXPECT_EQ(r.convertidos, despuesDeCaja);
    comprueba({});

    // Now finished: a further run is refused and changes nothing.
    EXPECT_EQ(ConvierteEmpresa(true, false, {{}, {}, [] { abreTodo(); }}).estado, EstadoConversion::YaConvertida);
    comprueba({});
}

TEST_F(Conversion, UnaEmpresaAbiertaEnOtroPuestoNoSeToca)
{
    dao::DatabaseRef otro = dao::DBEngine::instance().CreateWorkspace().OpenDatabase(
        sesion().CarpetaEmpresa + "Clientes.mdb");
    QStringList captions;
    const ResultadoConversion r =
        ConvierteEmpresa(true, true, {[&](const QString &c) { captions << c; }, {}, [] { abreTodo(); }});
    otro->Close();
    EXPECT_EQ(r.estado, EstadoConversion::EnUso);
    EXPECT_EQ(MensajeConversion(r, true), "La empresa está abierta en otro puesto. Ciérrela en todos los puestos y "
                                          "repita la conversión: no se ha convertido nada.");
    EXPECT_TRUE(captions.isEmpty());
    EXPECT_EQ(importes(), "1000 1000 1000 1000 nulo 0 1000 1000 166386");
    EXPECT_FALSE(QFileInfo::exists(sesion().CarpetaEmpresa + "COPIA SEGURIDAD"));

    // With no company open there is nothing to convert, and nothing is recorded.
    data::CIERRABASES();
    EXPECT_EQ(ConvierteEmpresa(true, false).estado, EstadoConversion::SinEmpresa);
    EXPECT_FALSE(QFileInfo::exists(RutaMarcasConversion()));
}

} // namespace
