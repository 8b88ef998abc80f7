// The currency conversion: the rounding both ways, a peseta company turned
// into euros once through the window with its backup, a second run refused,
// a run cut short that resumes, a company TORVEX made with an amount in
// every file the run takes, and a company open elsewhere left alone.
#include "EmpresaAsistentes.h"

#include "data/ClasesDeCampos.h"
#include "data/companias/AperturaEmpresa.h"
#include "data/companias/Comisiones.h"
#include "data/companias/Empresas.h"
#include "data/companias/Modelo115.h"
#include "data/companias/Modelo180.h"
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
#include "documents/motor/Conversiones.h"
#include "platform/core/Redondeo.h"
#include "platform/dao/Error.h"
#include "session/inicio/CatalogoFicheros.h"
#include "session/mando/ValoresMando.h"
#include "support/FailingVfs.h"
#include "support/AjusteDeEmpresa.h"
#include "support/InstalacionDePrueba.h"
#include "tools/asistentes/ConversionMoneda.h"
#include "tools/asistentes/ConversorEuros.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QTimer>

#include <cmath>
#include <optional>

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

        articulo("0000000001", {{"MedioCoste", 1000.0}, {"UltCompra", "1000"}, {"TarifaPrecioVenta1", 175.0},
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
        // The company's record, which says its currency: pesetas.
        CreaBDEmpresas();
        AbreBDEmpresas();
        if (BaseEmpresas->Lookup("SELECT COUNT(*) FROM EMP WHERE MENUMEMPRESA = '00001'").toInt() == 0)
            BaseEmpresas->Execute("INSERT INTO EMP (MENUMEMPRESA, MENOMBRE, empmondeda) VALUES ('00001', 'Prueba', 'PTS')");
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
    // The window shown in that direction and answered (No to go on, or the
    // OK of a refusal): it closes as it opens, its timer never started.
    void cerradaAlAbrir(bool aEuros, int respuesta)
    {
        session::mando().ConversionAEuros = aEuros ? 1 : 0;
        ConversorEuros w;
        guion.Responde(respuesta);
        w.show();
        QApplication::processEvents();
        EXPECT_FALSE(w.isVisible());
        EXPECT_FALSE(w.Timer1()->isActive());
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
    convierte(true, true, true);
    EXPECT_EQ(guion.Peticiones().size(), 3);
    EXPECT_EQ(guion.Peticiones()[0].titulo, "TorVex.- Conversor automático de Monedas");
    EXPECT_EQ(guion.Peticiones()[0].icono, ui::vbCritical);
    EXPECT_EQ(guion.Peticiones()[0].botonPorDefecto, 2);
    EXPECT_EQ(guion.Peticiones()[1].texto, "¿Desea realizar una copia de seguridad automática de la totalidad de los datos?");
    EXPECT_EQ(guion.Peticiones()[2].texto, "TorVex ha terminado la conversión: los importes de la empresa están en "
                                           "Euros, su moneda desde ahora.");
    EXPECT_EQ(guion.Peticiones()[2].icono, ui::vbInformation);
    EXPECT_EQ(importes(), "6.01 6,01 175 6.01 nulo 0 6.01 6.01 1000");
    EXPECT_EQ(MonedaDeLaEmpresa(), "Euros");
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

    // A second run in the same direction is refused as the window opens,
    // naming the company's currency, and changes nothing.
    guion.Limpia();
    cerradaAlAbrir(true, ui::vbOK);
    EXPECT_EQ(guion.Mensajes(), QStringList{"La moneda de esta empresa es Euros, no Pesetas: sus importes no se "
                                            "convierten a Euros. No se ha convertido nada."});
    EXPECT_EQ(importes(), "6.01 6,01 175 6.01 nulo 0 6.01 6.01 1000");
    // Nor when its record is said to be in pesetas again by hand: the run
    // that converted it is recorded.
    data::BaseEmpresas->Execute("UPDATE EMP SET empmondeda = 'PTS'");
    const ResultadoConversion otra = ConvierteEmpresa(true, false, {{}, {}, [] { abreTodo(); }});
    EXPECT_EQ(MensajeConversion(otra, true),
              "Los datos de esta empresa ya se convirtieron a Euros. La conversión no se ha repetido.");
    EXPECT_EQ(importes(), "6.01 6,01 175 6.01 nulo 0 6.01 6.01 1000");
    data::BaseEmpresas->Execute("UPDATE EMP SET empmondeda = 'EUR'");

    // Back into pesetas is another direction, titled so.
    guion.Limpia();
    session::mando().ConversionAEuros = 0;
    EXPECT_EQ(ConversorEuros().windowTitle(), "Conversor automático a Pesetas");
    convierte(false, false, true);
    EXPECT_EQ(importes(), "1000 1000 175 1000 nulo 0 1000 1000 166386");
    EXPECT_EQ(MonedaDeLaEmpresa(), "Pesetas");
}

TEST_F(Conversion, NoContinuarNoCambiaNiCopiaNada)
{
    cerradaAlAbrir(true, ui::vbNo);
    EXPECT_EQ(importes(), "1000 1000 175 1000 nulo 0 1000 1000 166386");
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
    EXPECT_EQ(importes(), "6.01 6,01 175 6.01 nulo 0 6.01 1000 166386");

    const ResultadoConversion otra = ConvierteEmpresa(false, false, {{}, {}, [] { abreTodo(); }});
    EXPECT_EQ(otra.estado, EstadoConversion::Pendiente);
    EXPECT_EQ(importes(), "6.01 6,01 175 6.01 nulo 0 6.01 1000 166386");

    const ResultadoConversion r = ConvierteEmpresa(true, false, {{}, {}, [] { abreTodo(); }});
    EXPECT_EQ(r.estado, EstadoConversion::Hecha);
    EXPECT_TRUE(r.reanudada);
    EXPECT_TRUE(r.convertidos.contains("RECIBOSCARTERA.MDB"));
    EXPECT_FALSE(r.convertidos.contains("ARTICULOS.MDB"));
    EXPECT_EQ(importes(), "6.01 6,01 175 6.01 nulo 0 6.01 6.01 1000");
}

// A company as TORVEX makes it, with an amount in every file the conversion
// takes: masters, this year's and last year's documents and till files
// (closed), the till's offers, both production files and the bills, banks and
// the stored tax returns (the forms 115 and 180, kept in euros, stay as
// filed). A run cut short converts what it reached; the next one resumes it,
// and every amount ends in euros, converted once. Rates,
// counts and offers that are no amount keep their values, and the journal,
// which holds pesetas and euros side by side whatever the company's
// currency, keeps its lines and balanced entries as posted.
TEST(ConversionEmpresaCreada, NoQuedaNingunImporteEnPesetasYUnaConversionCortadaSeReanuda)
{
    test::InstalacionDePrueba instalacion;
    ASSERT_TRUE(FijaEmpresaActiva(instalacion.empresa));
    test::alTerminar([] { data::CIERRABASES(); });
    // Files the year before had, and the production program's own file.
    sesion().EjercicioActivo = QStringLiteral("2025");
    data::CreaBDFacturas();
    data::CreaBDOperaciones();
    data::CreaBDModelo115();
    data::CreaBDModelo180();
    sesion().EjercicioActivo = QStringLiteral("2026");
    data::CreaBDProd();

    const auto ejecuta = [](const char *fichero, const char *sql, const dao::Params &p = {}) {
        dao::DatabaseRef db = dao::DBEngine::instance().CreateWorkspace().OpenDatabase(
            sesion().CarpetaEmpresa + QString::fromLatin1(fichero));
        try {
            db->Execute(QString::fromLatin1(sql), p);
        } catch (const dao::Error &e) {
            ADD_FAILURE() << fichero << ": " << sql << ": " << e.description().toStdString();
        }
        db->Close();
    };
    ejecuta("ARTICULOS.MDB", "INSERT INTO ArticulosTabla (ArtCodigo, MedioCoste, TarifaPrecioVenta1, TPVPrecio, "
                             "TPVDescuento) VALUES ('0000000001', 1000, 83.3333, 166386, 10)");
    ejecuta("Clientes.mdb", "INSERT INTO ClientesTabla (CliCodigo, CliImporteCredito, CliMaximoFactura) "
                            "VALUES ('0000000002', 16638.6, 166386)");
    ejecuta("Clientes.mdb", "INSERT INTO clientescyctabla (clientescyccliente, clientescycarticulo, "
                            "clientescylineas, clientescycunidades, clientescycprecio) VALUES ('0000000002', '0000000001', 1, 3, 1000)");
    ejecuta("Proveedores.mdb", "INSERT INTO Provarticli (provarticodigo, provartilinea, provartiprecio) "
                               "VALUES ('0001', '0000000001', 1000)");
    ejecuta("Facturas2026.MDB", "INSERT INTO FacturaTabla (FACTURANumero, FACTURACanal, FACTURATotal) "
                                "VALUES (1, '00', 1210)");
    ejecuta("Facturas2026.MDB", "INSERT INTO FACTURASLineas (FACTURAS2Numero, FACTURAS2Linea, FACTURAS2Canal, "
                                "FACTURAS2Precio) VALUES (1, 1, '00', 1000)");
    ejecuta("Facturas2025.MDB", "INSERT INTO FACTURASLineas (FACTURAS2Numero, FACTURAS2Linea, FACTURAS2Canal, "
                                "FACTURAS2Precio) VALUES (1, 1, '00', 2000)");
    ejecuta("Albaranes2026.MDB", "INSERT INTO ALBARANESLineas (ALBARAN2Numero, ALBARAN2Linea, ALBARAN2Canal, "
                                 "ALBARAN2PrecioTPV, ALBARAN2ImporteTPV, ALBARAN2ImporteOferta) "
                                 "VALUES (1, 1, 'T1', 1000, 2000, 166386)");
    ejecuta("Pedidos2026.MDB", "INSERT INTO PedidosTabla (PEDIDOSNumero, PEDIDOSCanal, PEDIDOSSuma) "
                               "VALUES (1, '00', 1000)");
    ejecuta("Presupuestos2026.MDB", "INSERT INTO PresupuestoLineas (PRECOM2Numero, PRECOM2Linea, PRECOM2Canal, "
                                    "PRECOM2Importe) VALUES (1, 1, '00', 2000)");
    ejecuta("Comisiones2026.MDB", "INSERT INTO COMISIONESTAB (COMIDOCUMENTO, COMIARTICULO, COMILINEA, "
                                  "COMISIONESDOCUMENTO, COMICANAL, COMICOMISION, COMIIMPCOMISION) "
                                  "VALUES (1, '0000000001', 1, 'FACT', '00', 5, 1000)");
    ejecuta("RECIBOSCARTERA.MDB", "INSERT INTO ACUCARTERATABLA (ACUCARTERAEJERCICIO, ACUCARTERACODIGO, "
                                  "ACUCARTERANUMRECIBO, ACUCARTERAFACTURA, ACUCARTERAIMPORTE) "
                                  "VALUES ('2026', '0001', '1', 1, 16638.6)");
    ejecuta("RECIBOSCARTERA.MDB", "INSERT INTO REMESAS (REMESANUMERO, REMESABANCO, REMESAIMPORTE) VALUES ('1', '0001', 33277.2)");
    ejecuta("REPRESENTANTES DE EMPRESA.MDB", "INSERT INTO OBJETIVO (CODOBJETIVO, TRAMOOBJETIVO, DESDE, HASTAEL, "
                                             "COMOBJETIVO) VALUES ('0001', 1, 166386, 332772, 3)");
    ejecuta("ComprasPedidos2026.MDB", "INSERT INTO ComprasPedidosLineas (ComprasPedidos2Numero, ComprasPedidos2Linea, "
                                      "ComprasPedidos2Canal, ComprasPedidos2Precio) VALUES (1, 1, '00', 1000)");
    ejecuta("ComprasAlbaranes2026.MDB", "INSERT INTO ComprasAlbaranesTabla (COMPRASALBARANNumero, "
                                        "COMPRASALBARANCanal, COMPRASALBARANTotal) VALUES (1, '00', 2000)");
    ejecuta("ComprasFacturas2026.MDB", "INSERT INTO ComprasFacturaSLineas (ComprasFacturaS2Numero, "
                                       "ComprasFacturaS2Linea, ComprasFacturaS2Canal, ComprasFacturaS2Importe) "
                                       "VALUES (1, 1, '00', 1000)");
    for (const char *f : {"OPERACIONES2026.MDB", "OPERACIONES2025.MDB"})
        ejecuta(f, "INSERT INTO APERTURACIERRECAJA (NUMEROAPERTURACIERRE, CODIGOCAJA, APERTURASALDO, CIERRESALDO) "
                   "VALUES (1, '0001', 16638.6, 33277.2)");
    // A count's cash, apart from what it counted by card, is money too; a
    // session's first movement number is not.
    ejecuta("OPERACIONES2026.MDB", "INSERT INTO ARQUEOCAJA (CODIGOCAJA, NUMEROAPERTURACIERRE, NUMEROARQUEO, "
                                   "SALDOACTUALREAL, DIFERENCIAARQUEO, ARQCAMPOLIBREDOUBLE1) "
                                   "VALUES ('0001', 1, 1, 33110.814, -166.386, 24957.9)");
    ejecuta("OPERACIONES2026.MDB", "UPDATE APERTURACIERRECAJA SET APCAMPOLIBREDOUBLE1 = 7");
    ejecuta("Movimientos.mdb", "INSERT INTO MOVIMIENTOS (NUM, CODCAJA, IMPORTE) VALUES (1, '0001', 4991.58)");
    ejecuta("PROD.MDB", "INSERT INTO PRODUCCION (NORDEN, TOTAL) VALUES ('2600000001', 16638.6)");
    ejecuta("ESCANDALLOS.MDB", "INSERT INTO ESCANTABLA (ESCANCODIGO, ESCANCOSTTOTAL) VALUES ('E1', 2000)");
    ejecuta("ESCANDALLOS.MDB", "INSERT INTO ESCANLINEAS (ESCANLINEACODIGO, ESCANLINEACODART, ESCANLINEAPRECIO) "
                               "VALUES ('E1', '0000000001', 2000)");
    ejecuta("PRODUCCION.MDB", "INSERT INTO PRODUCCION (NORDEN, UNIDADES, TOTAL) VALUES ('2600000001', 8, 16638.6)");
    ejecuta("PRODUCCION.MDB", "INSERT INTO OPERARIOS (CODOPERARIO, PRECHORA) VALUES ('00001', 2000)");
    ejecuta("PRODUCCION.MDB", "INSERT INTO OPERCOD (NORDEN, CODOPERARIO, PHORA, IMPORTE) "
                              "VALUES ('2600000001', '00001', 2000, 4000)");
    ejecuta("ENTIDADES BANCARIAS.MDB", "INSERT INTO ENTIDAD (ENTCODIGO, ENTRIESGOSCONCED, ENTCTARIESGOCONSU, "
                                       "ENTINTPOR1, ENTCOMISTEFPTAS3, ENTCOMISOTROSPTAS5) "
                                       "VALUES ('0001', 1663860, 166386, 4.5, 150, 1000)");
    // Offers by kind: a fixed price, a percentage, units taken and paid, a
    // gift from a number of units and one from the line's amount.
    ejecuta("Ofertas.mdb", "INSERT INTO OfertasTabla (OfCodigo, OfTipo, OfCantidad1, OfCantidad2) VALUES "
                           "('0001', '0', 1000, 0), ('0002', '2', 15, 0), ('0003', '3', 3, 2), ('0004', '4', 6, 0), "
                           "('0005', '4', 16638.6, 1)");
    ejecuta("MODELO IVA 300.MDB", "INSERT INTO IVATABLA (IVAPERIODO, IVATRIMESTRE, IVAREPBASE1, IVAREPPORCEN1, "
                                  "IVAREPCUOTA1, IVADIFERENCIA2, IVAIMPORTECOMPENSAR) "
                                  "VALUES ('2026', '1T', 100000, 21, 21000, 100, 166386)");
    for (const char *f : {"M1152026.MDB", "M1152025.MDB"})
        ejecuta(f, "INSERT INTO MODEL115 (EMPRES115, PERIO115, ARR115, IAR115, RET115, TOT115) "
                   "VALUES ('00001', '1T', 2, 166386, 31613, 31613)");
    ejecuta("18202600001.MDB", "INSERT INTO MODE180 (M180EMPAC, M180NIF, M180CLAVE, M180RENDI, M180RETEN) "
                               "VALUES ('00001', '12345678Z', 'A', 166386, 31613)");
    ejecuta("18202600001.MDB", "INSERT INTO M180CAB (CAB180ACTIVA, CAB180NUME, CAB180TARR, CAB180REND) "
                               "VALUES ('00001', 12, 1, 166386)");
    // One entry of a debit and two credits: line by line in euros it would
    // no longer balance (6,01 against 3,01 + 3,01).
    ejecuta("Apuntes del ejercicio2026.mdb",
            "INSERT INTO lineaapunte (NumeroAsiento, NumeroLinea, FechaAsiento, CuentaAsiento, DebeAsiento, "
            "HaberAsiento, Moneda) VALUES ('0000002', '00001', '15/01/2026', '4300000002', 1000, 0, ?), "
            "('0000002', '00002', '15/01/2026', '7000000000', 0, 500, ?), "
            "('0000002', '00003', '15/01/2026', '7000000001', 0, 500, ?)",
            {1000 / 166.386, 500 / 166.386, 500 / 166.386});
    ejecuta("Acumulados 2026.MDB", "INSERT INTO ACUMCTA (ACUCTANUM, ACUCTAENED, TOTALD) VALUES ('4300000002', 1000, 1000)");

    // File, query, and the amount before and after the conversion.
    struct Caso {
        const char *fichero;
        const char *consulta;
        double antes;
        double despues;
    } casos[] = {
        {"ARTICULOS.MDB", "SELECT MedioCoste FROM ArticulosTabla", 1000, 6.01},
        // A tariff's margin is a percentage: it stays.
        {"ARTICULOS.MDB", "SELECT TarifaPrecioVenta1 FROM ArticulosTabla", 83.3333, 83.3333},
        {"ARTICULOS.MDB", "SELECT TPVPrecio FROM ArticulosTabla", 166386, 1000},
        {"ARTICULOS.MDB", "SELECT TPVDescuento FROM ArticulosTabla", 10, 10},
        {"Clientes.mdb", "SELECT CliImporteCredito FROM ClientesTabla WHERE CliCodigo = '0000000002'", 16638.6, 100},
        {"Clientes.mdb", "SELECT CliMaximoFactura FROM ClientesTabla WHERE CliCodigo = '0000000002'", 166386, 1000},
        {"Clientes.mdb", "SELECT clientescycprecio FROM clientescyctabla", 1000, 6.01},
        {"Clientes.mdb", "SELECT clientescycunidades FROM clientescyctabla", 3, 3},
        {"Proveedores.mdb", "SELECT provartiprecio FROM Provarticli", 1000, 6.01},
        {"Facturas2026.MDB", "SELECT FACTURATotal FROM FacturaTabla", 1210, 7.27},
        {"Facturas2026.MDB", "SELECT FACTURAS2Precio FROM FACTURASLineas", 1000, 6.01},
        {"Facturas2025.MDB", "SELECT FACTURAS2Precio FROM FACTURASLineas", 2000, 12.02},
        {"Albaranes2026.MDB", "SELECT ALBARAN2PrecioTPV FROM ALBARANESLineas", 1000, 6.01},
        {"Albaranes2026.MDB", "SELECT ALBARAN2ImporteTPV FROM ALBARANESLineas", 2000, 12.02},
        {"Albaranes2026.MDB", "SELECT ALBARAN2ImporteOferta FROM ALBARANESLineas", 166386, 1000},
        {"Pedidos2026.MDB", "SELECT PEDIDOSSuma FROM PedidosTabla", 1000, 6.01},
        {"Presupuestos2026.MDB", "SELECT PRECOM2Importe FROM PresupuestoLineas", 2000, 12.02},
        {"Comisiones2026.MDB", "SELECT COMIIMPCOMISION FROM COMISIONESTAB", 1000, 6.01},
        {"Comisiones2026.MDB", "SELECT COMICOMISION FROM COMISIONESTAB", 5, 5},
        {"RECIBOSCARTERA.MDB", "SELECT ACUCARTERAIMPORTE FROM ACUCARTERATABLA", 16638.6, 100},
        {"RECIBOSCARTERA.MDB", "SELECT REMESAIMPORTE FROM REMESAS", 33277.2, 200},
        {"REPRESENTANTES DE EMPRESA.MDB", "SELECT HASTAEL FROM OBJETIVO", 332772, 2000},
        {"REPRESENTANTES DE EMPRESA.MDB", "SELECT COMOBJETIVO FROM OBJETIVO", 3, 3},
        {"ComprasPedidos2026.MDB", "SELECT ComprasPedidos2Precio FROM ComprasPedidosLineas", 1000, 6.01},
        {"ComprasAlbaranes2026.MDB", "SELECT COMPRASALBARANTotal FROM ComprasAlbaranesTabla", 2000, 12.02},
        {"ComprasFacturas2026.MDB", "SELECT ComprasFacturaS2Importe FROM ComprasFacturaSLineas", 1000, 6.01},
        {"OPERACIONES2026.MDB", "SELECT CIERRESALDO FROM APERTURACIERRECAJA", 33277.2, 200},
        {"OPERACIONES2026.MDB", "SELECT SALDOACTUALREAL FROM ARQUEOCAJA", 33110.814, 199},
        {"OPERACIONES2026.MDB", "SELECT DIFERENCIAARQUEO FROM ARQUEOCAJA", -166.386, -1},
        {"OPERACIONES2026.MDB", "SELECT ARQCAMPOLIBREDOUBLE1 FROM ARQUEOCAJA", 24957.9, 150},
        {"OPERACIONES2026.MDB", "SELECT APCAMPOLIBREDOUBLE1 FROM APERTURACIERRECAJA", 7, 7},
        {"OPERACIONES2025.MDB", "SELECT APERTURASALDO FROM APERTURACIERRECAJA", 16638.6, 100},
        {"Movimientos.mdb", "SELECT IMPORTE FROM MOVIMIENTOS", 4991.58, 30},
        {"PROD.MDB", "SELECT TOTAL FROM PRODUCCION", 16638.6, 100},
        {"ESCANDALLOS.MDB", "SELECT ESCANCOSTTOTAL FROM ESCANTABLA", 2000, 12.02},
        {"ESCANDALLOS.MDB", "SELECT ESCANLINEAPRECIO FROM ESCANLINEAS", 2000, 12.02},
        {"PRODUCCION.MDB", "SELECT TOTAL FROM PRODUCCION", 16638.6, 100},
        {"PRODUCCION.MDB", "SELECT UNIDADES FROM PRODUCCION", 8, 8},
        {"PRODUCCION.MDB", "SELECT PRECHORA FROM OPERARIOS", 2000, 12.02},
        {"PRODUCCION.MDB", "SELECT PHORA FROM OPERCOD", 2000, 12.02},
        {"PRODUCCION.MDB", "SELECT IMPORTE FROM OPERCOD", 4000, 24.04},
        {"ENTIDADES BANCARIAS.MDB", "SELECT ENTRIESGOSCONCED FROM ENTIDAD WHERE ENTCODIGO = '0001'", 1663860, 10000},
        {"ENTIDADES BANCARIAS.MDB", "SELECT ENTCTARIESGOCONSU FROM ENTIDAD WHERE ENTCODIGO = '0001'", 166386, 1000},
        {"ENTIDADES BANCARIAS.MDB", "SELECT ENTCOMISTEFPTAS3 FROM ENTIDAD WHERE ENTCODIGO = '0001'", 150, 0.9},
        {"ENTIDADES BANCARIAS.MDB", "SELECT ENTCOMISOTROSPTAS5 FROM ENTIDAD WHERE ENTCODIGO = '0001'", 1000, 6.01},
        {"ENTIDADES BANCARIAS.MDB", "SELECT ENTINTPOR1 FROM ENTIDAD WHERE ENTCODIGO = '0001'", 4.5, 4.5},
        {"Ofertas.mdb", "SELECT OfCantidad1 FROM OfertasTabla WHERE OfCodigo = '0001'", 1000, 6.01},
        {"Ofertas.mdb", "SELECT OfCantidad1 FROM OfertasTabla WHERE OfCodigo = '0002'", 15, 15},
        {"Ofertas.mdb", "SELECT OfCantidad1 FROM OfertasTabla WHERE OfCodigo = '0003'", 3, 3},
        {"Ofertas.mdb", "SELECT OfCantidad2 FROM OfertasTabla WHERE OfCodigo = '0003'", 2, 2},
        {"Ofertas.mdb", "SELECT OfCantidad1 FROM OfertasTabla WHERE OfCodigo = '0004'", 6, 6},
        {"Ofertas.mdb", "SELECT OfCantidad1 FROM OfertasTabla WHERE OfCodigo = '0005'", 16638.6, 100},
        {"Ofertas.mdb", "SELECT OfCantidad2 FROM OfertasTabla WHERE OfCodigo = '0005'", 1, 1},
        {"MODELO IVA 300.MDB", "SELECT IVAREPBASE1 FROM IVATABLA", 100000, 601.01},
        {"MODELO IVA 300.MDB", "SELECT IVAREPPORCEN1 FROM IVATABLA", 21, 21},
        {"MODELO IVA 300.MDB", "SELECT IVAREPCUOTA1 FROM IVATABLA", 21000, 126.21},
        {"MODELO IVA 300.MDB", "SELECT IVADIFERENCIA2 FROM IVATABLA", 100, 100},
        {"MODELO IVA 300.MDB", "SELECT IVAIMPORTECOMPENSAR FROM IVATABLA", 166386, 1000},
        // The forms 115 and 180 are kept in euros: a filed return stays as filed.
        {"M1152026.MDB", "SELECT IAR115 FROM MODEL115", 166386, 166386},
        {"M1152026.MDB", "SELECT TOT115 FROM MODEL115", 31613, 31613},
        {"M1152026.MDB", "SELECT ARR115 FROM MODEL115", 2, 2},
        {"M1152025.MDB", "SELECT RET115 FROM MODEL115", 31613, 31613},
        {"18202600001.MDB", "SELECT M180RENDI FROM MODE180", 166386, 166386},
        {"18202600001.MDB", "SELECT M180RETEN FROM MODE180", 31613, 31613},
        {"18202600001.MDB", "SELECT CAB180REND FROM M180CAB", 166386, 166386},
        {"18202600001.MDB", "SELECT CAB180TARR FROM M180CAB", 1, 1},
        {"18202600001.MDB", "SELECT CAB180NUME FROM M180CAB", 12, 12},
        {"Apuntes del ejercicio2026.mdb", "SELECT TOTAL(DebeAsiento) - TOTAL(HaberAsiento) FROM lineaapunte", 0, 0},
        {"Apuntes del ejercicio2026.mdb", "SELECT HaberAsiento FROM lineaapunte WHERE NumeroLinea = '00002'", 500, 500},
        {"Apuntes del ejercicio2026.mdb", "SELECT ROUND(Moneda, 2) FROM lineaapunte WHERE NumeroLinea = '00001'", 6.01,
         6.01},
        {"Acumulados 2026.MDB", "SELECT TOTALD FROM ACUMCTA", 1000, 1000},
    };
    const auto valor = [](const Caso &c) {
        dao::DatabaseRef db = dao::DBEngine::instance().CreateWorkspace().OpenDatabase(
            sesion().CarpetaEmpresa + QString::fromLatin1(c.fichero), dao::OpenMode::ReadOnly);
        dao::RecordsetRef rs = db->OpenRecordset(QString::fromLatin1(c.consulta), dao::RecordsetType::Snapshot);
        const double v = rs->value(0).toDouble();
        db->Close();
        return v;
    };
    // Each amount converted but those of the files named.
    const auto comprueba = [&](const QStringList &sinConvertir) {
        data::CIERRABASES();
        for (const Caso &c : casos) {
            const bool convertido = !sinConvertir.contains(QLatin1String(c.fichero));
            EXPECT_EQ(valor(c), convertido ? c.despues : c.antes) << c.fichero << " " << c.consulta;
        }
        data::AbreBDEmpresas();
        data::AbreEmpresaActiva();
    };
    const auto convierte = [] { return ConvierteEmpresa(true, false, {{}, {}, [] { data::AbreEmpresaActiva(); }}); };

    // TORVEX as it runs, with the company open, set in pesetas in the
    // company window (a new company is in euros); a file fails halfway.
    test::FailingVfs::install();
    test::alTerminar([] { test::FailingVfs::clear(); });
    instalacion.AbreEnEsteProceso();
    ASSERT_NO_FATAL_FAILURE(test::EligeMonedaBase(instalacion.empresa, QStringLiteral("PTS Pesetas")));
    ASSERT_EQ(MonedaDeLaEmpresa(), "Pesetas");
    const QStringList tras{"Ofertas.mdb", "MODELO IVA 300.MDB"};
    for (const QString &f : tras)
        EXPECT_TRUE(FicherosAConvertir().contains(sesion().CarpetaEmpresa + f)) << qPrintable(f);
    for (const char *f : {"M1152025.MDB", "M1152026.MDB", "18202500001.MDB", "18202600001.MDB"})
        EXPECT_FALSE(FicherosAConvertir().contains(sesion().CarpetaEmpresa + f)) << f;
    test::FailingVfs::failNext("Ofertas.mdb", test::FailingVfs::Op::Write);
    const ResultadoConversion cortada = convierte();
    test::FailingVfs::clear();
    EXPECT_EQ(cortada.estado, EstadoConversion::Fallida);
    EXPECT_TRUE(cortada.detalle.startsWith("OFERTAS.MDB: ")) << cortada.detalle.toStdString();
    EXPECT_TRUE(cortada.convertidos.contains("ENTIDADES BANCARIAS.MDB"));
    comprueba(tras);

    // Resumed, not refused: only what was left is converted.
    const ResultadoConversion r = convierte();
    EXPECT_EQ(r.estado, EstadoConversion::Hecha);
    EXPECT_TRUE(r.reanudada);
    QStringList enMayusculas;
    for (const QString &f : tras)
        enMayusculas << f.toUpper();
    EXPECT_EQ(r.convertidos, enMayusculas);
    comprueba({});

    // Finished: a further run is refused and changes nothing.
    EXPECT_EQ(convierte().estado, EstadoConversion::YaConvertida);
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
    EXPECT_EQ(importes(), "1000 1000 175 1000 nulo 0 1000 1000 166386");
    EXPECT_FALSE(QFileInfo::exists(sesion().CarpetaEmpresa + "COPIA SEGURIDAD"));

    // With no company open there is nothing to convert, and nothing is recorded.
    data::CIERRABASES();
    EXPECT_EQ(ConvierteEmpresa(true, false).estado, EstadoConversion::SinEmpresa);
    EXPECT_FALSE(QFileInfo::exists(RutaMarcasConversion()));
}

// A remittance's total becomes what its receipts sent to the bank, each as
// converted (three receipts of 605 pesetas, 3,64 each: 10,92, where 1.815
// alone gave 10,91), and what it still waits for that less the receipts
// that left it (one returned unpaid: 10,92 - 3,64 = 7,28, where 1.210
// alone gave 7,27); one the bank credited waits for nothing, and one whose
// receipts do not add up to it is converted alone.
TEST_F(Conversion, UnaRemesaEsLaSumaDeSusRecibosConvertidos)
{
    struct Caso {
        const char *remesa;
        std::vector<const char *> recibos; // each of 605 of an invoice of its own: "" or how it left
        double importe, pendiente;
        const char *despues; // total and pending
    } casos[] = {
        {"1", {"", "", ""}, 1815, 1815, "10.92|10.92"},
        {"2", {"", "", "impagado"}, 1815, 1210, "10.92|7.28"},
        {"3", {"abonado", "abonado"}, 1210, 0, "7.28|0"},
        {"4", {""}, 1000, 1000, "6.01|6.01"},
    };
    double factura = 100;
    for (const Caso &c : casos) {
        for (const char *marca : c.recibos) {
            const QString m = QString::fromLatin1(marca);
            anade(data::RsACUCARTERATABLA,
                  {{"ACUCARTERAEJERCICIO", "2026"}, {"ACUCARTERACODIGO", "0001"}, {"ACUCARTERANUMRECIBO", "1"},
                   {"ACUCARTERAFACTURA", ++factura}, {"ACUCARTERACANAL", "00"}, {"ACUCARTERALADO", "V"},
                   {"ACUCARTERAIMPORTE", 605.0}, {"ACUCARTERAIMPPAGADO", 0.0},
                   {"ACUCARTERAIMPPENDIENTE", m == QLatin1String("abonado") ? 0.0 : 605.0},
                   {"ACUCARTERARNUMREMESAS", c.remesa}, {"ACUCARTERABANCO", "0049"},
                   {"ACUCARTERARECIBOIMPAGADO", m == QLatin1String("impagado") ? "1" : "0"},
                   {"ACUCARTERARECIBOABONADORECIBO", m == QLatin1String("abonado") ? "1" : "0"}});
        }
        anade(data::RsREMESAS, {{"REMESANUMERO", c.remesa}, {"REMESABANCO", "0049"}, {"REMESAIMPORTE", c.importe},
                                {"REMESAPAGADA", 0.0}, {"REMESAPENDIENTE", c.pendiente}});
    }
    const ResultadoConversion r = ConvierteEmpresa(true, false, {{}, {}, [] { abreTodo(); }});
    ASSERT_EQ(r.estado, EstadoConversion::Hecha) << r.detalle.toStdString();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.remesa);
        dao::RecordsetRef rs = data::BaseRecibosCartera->OpenRecordset(
            "SELECT REMESAIMPORTE, REMESAPENDIENTE FROM REMESAS WHERE REMESANUMERO = ?", dao::RecordsetType::Snapshot,
            {QString::fromLatin1(c.remesa)});
        ASSERT_FALSE(rs->eof());
        EXPECT_EQ(rs->value(0).toString() + u'|' + rs->value(1).toString(), QString::fromLatin1(c.despues));
        rs->Close();
    }
}

// What a settlement paid for a commission row stays what it paid: the last
// of a row's settlements takes the difference only while they paid the row
// in full. A row changed after its settlement, by as little as a coin of the
// currency converted from, keeps the change owed to the next one (a row of
// 1.000 paid 999 comes back 6,01 paid 6,00; a row of 0,04 paid 0,05 goes to
// 7 pesetas paid 8). Nor does the way there and back: a row of 0,06 paid
// 0,05 in five settlements of 0,01 would go to 10 pesetas paid 5 × 2, paid
// in full there, and come back paid 0,06; where rounded they would pay the
// row in full, its payments keep their whole product in pesetas, and each
// comes back 0,01.
TEST_F(Conversion, LoQuePagoUnaLiquidacionNoCambiaConLaFilaQueCambioDespues)
{
    struct Caso {
        double documento, venta, comision;
        std::vector<std::pair<double, double>> pagos; // sale and commission, a settlement each
        const char *fila, *pagado;                     // "sale commission" after; each settlement's, by "; "
    } aEuros[] = {
        {1, 10000, 500, {{10000, 500}}, "60.10 3.01", "60.10 3.01"},
        {2, 1210, 1210, {{605, 605}, {605, 605}}, "7.27 7.27", "3.64 3.64; 3.63 3.63"},
        {3, 10000, 1000, {{10000, 999}}, "60.10 6.01", "60.10 6.00"},
        {4, 10000, 1000, {{10000, 500}}, "60.10 6.01", "60.10 3.01"},
    },
      aPesetas[] = {
          {5, 1, 0.04, {{1, 0.05}}, "166.00 7.00", "166.00 8.00"},
          {6, 1, 0.05, {{1, 0.05}}, "166.00 8.00", "166.00 8.00"},
          {7, 1, 0.06, {{0.2, 0.01}, {0.2, 0.01}, {0.2, 0.01}, {0.2, 0.01}, {0.2, 0.01}}, "166.00 10.00",
           "33.00 1.66; 33.00 1.66; 33.00 1.66; 33.00 1.66; 34.00 1.66"},
      },
      deVuelta[] = {
          {5, 0, 0, {}, "1.00 0.04", "1.00 0.05"},
          {6, 0, 0, {}, "1.00 0.05", "1.00 0.05"},
          {7, 0, 0, {}, "1.00 0.06", "0.20 0.01; 0.20 0.01; 0.20 0.01; 0.20 0.01; 0.20 0.01"},
      };
    double liquidacion = 0;
    const auto anadeCasos = [&](const auto &casos) {
        for (const Caso &c : casos) {
            data::BaseComisiones->Execute(
                "INSERT INTO COMISIONESTAB (COMIDOCUMENTO, COMISIONESDOCUMENTO, COMICANAL, COMILINEA, COMIARTICULO, "
                "COMIREPRESENTANTE, COMIPRECIOVENTA, COMIIMPCOMISION) VALUES (?, 'FACT', '00', 1, '0000000001', "
                "'0001', ?, ?)",
                {c.documento, c.venta, c.comision});
            for (const auto &[venta, comision] : c.pagos) {
                data::BaseComisiones->Execute("INSERT INTO LIQUIDACIONES (LIQNUMERO, LIQREPRESENTANTE, LIQVENTAS, "
                                              "LIQCOMISION) VALUES (?, '0001', ?, ?)",
                                              {++liquidacion, venta, comision});
                data::BaseComisiones->Execute(
                    "INSERT INTO LIQUIDACIONESLINEAS (LIQLNUMERO, LIQLREPRESENTANTE, LIQLDOCUMENTO, LIQLCANAL, "
                    "LIQLTIPO, LIQLLINEA, LIQLARTICULO, LIQLVENTA, LIQLCOMISION) VALUES (?, '0001', ?, '00', 'FACT', "
                    "1, '0000000001', ?, ?)",
                    {liquidacion, c.documento, venta, comision});
            }
        }
    };
    const auto comprueba = [](const auto &casos) {
        const auto cifras = [](const QString &sql, double documento) {
            QStringList out;
            dao::RecordsetRef rs = data::BaseComisiones->OpenRecordset(sql, dao::RecordsetType::Snapshot, {documento});
            for (; !rs->eof(); rs->MoveNext())
                out << QString::number(rs->value(0).toDouble(), 'f', 2) + u' ' +
                           QString::number(rs->value(1).toDouble(), 'f', 2);
            rs->Close();
            return out.join(QStringLiteral("; "));
        };
        for (const Caso &c : casos) {
            SCOPED_TRACE(c.documento);
            EXPECT_EQ(cifras("SELECT COMIPRECIOVENTA, COMIIMPCOMISION FROM COMISIONESTAB WHERE COMIDOCUMENTO = ?",
                             c.documento),
                      QString::fromLatin1(c.fila));
            EXPECT_EQ(cifras("SELECT LIQLVENTA, LIQLCOMISION FROM LIQUIDACIONESLINEAS WHERE LIQLDOCUMENTO = ? "
                             "ORDER BY LIQLNUMERO",
                             c.documento),
                      QString::fromLatin1(c.pagado));
        }
    };
    anadeCasos(aEuros);
    ASSERT_EQ(ConvierteEmpresa(true, false, {{}, {}, [] { abreTodo(); }}).estado, EstadoConversion::Hecha);
    comprueba(aEuros);
    anadeCasos(aPesetas);
    ASSERT_EQ(ConvierteEmpresa(false, false, {{}, {}, [] { abreTodo(); }}).estado, EstadoConversion::Hecha);
    comprueba(aPesetas);
    ASSERT_EQ(ConvierteEmpresa(true, false, {{}, {}, [] { abreTodo(); }}).estado, EstadoConversion::Hecha);
    comprueba(deVuelta);
}

} // namespace

namespace {

// A line's share of the general discount and its VAT are kept unrounded, a
// half cent and all: any number of round trips to pesetas leaves them as a
// save wrote them (9 × 14,95 less 10 % is 121,10, its 5 % share 6,055, whose
// bare products drifted to 6,0549999… and read 6,05 after six).
TEST_F(Conversion, IdaYVueltaDejaLasCuotasDeUnaLineaComoEstaban)
{
    ASSERT_EQ(ConvierteEmpresa(true, false, {{}, {}, [] { abreTodo(); }}).estado, EstadoConversion::Hecha);
    struct Linea {
        double numero, importe, cuotaDesc, cuotaIva;
    } const lineas[] = {
        {501, 121.10, 6.055, 24.15945},    // 5 % of 121,10; 21 % of 115,045
        {502, 119.07, 5.9535, 23.754465},  // 5 % of 119,07; 21 % of 113,1165
        {503, 0.10, 0.005, 0.02005},       // a half cent of a tenth
    };
    for (const Linea &l : lineas)
        data::BaseFacturas->Execute("INSERT INTO FACTURASLineas (FACTURAS2Numero, FACTURAS2Linea, FACTURAS2Canal, "
                                    "FACTURAS2Importe, FACTURAS2CuotaDesc, FACTURAS2CuotaIVA) VALUES (?, 1, '00', ?, ?, ?)",
                                    {l.numero, l.importe, l.cuotaDesc, l.cuotaIva});
    const int vueltas[] = {1, 2, 6, 10};
    int hechas = 0;
    for (int hasta : vueltas) {
        for (; hechas < hasta; ++hechas) {
            ASSERT_EQ(ConvierteEmpresa(false, false, {{}, {}, [] { abreTodo(); }}).estado, EstadoConversion::Hecha);
            ASSERT_EQ(ConvierteEmpresa(true, false, {{}, {}, [] { abreTodo(); }}).estado, EstadoConversion::Hecha);
        }
        for (const Linea &l : lineas) {
            SCOPED_TRACE(QStringLiteral("línea %1 tras %2 vueltas").arg(l.numero).arg(hasta).toStdString());
            dao::RecordsetRef rs = data::BaseFacturas->OpenRecordset(
                "SELECT FACTURAS2Importe, FACTURAS2CuotaDesc, FACTURAS2CuotaIVA FROM FACTURASLineas "
                "WHERE FACTURAS2Numero = ?",
                dao::RecordsetType::Snapshot, {l.numero});
            ASSERT_FALSE(rs->eof());
            // To the last bit, shown to 17 digits: a drift hides in the 16th.
            const auto mira = [&](int campo, double debido) {
                const double v = rs->value(campo).toDouble();
                EXPECT_EQ(v, debido) << QString::number(v, 'g', 17).toStdString() << " en vez de "
                                     << QString::number(debido, 'g', 17).toStdString();
            };
            mira(0, l.importe);
            mira(1, l.cuotaDesc);
            mira(2, l.cuotaIva);
            rs->Close();
        }
    }
}

} // namespace

// Every figure a file of a company TORVEX made declares, filled by its kind
// (the layouts', not a list of columns), there and back: an amount to the
// coin, a price to the decimals that bring it back, a margin, a rate, a
// quantity, a count, a code and what is kept in euros or in pesetas
// whatever the company's currency left as they were.
TEST(ConversionEmpresaCreada, CadaCifraDeclaradaVaYVuelveSegunSuClase)
{
    test::InstalacionDePrueba instalacion;
    ASSERT_TRUE(FijaEmpresaActiva(instalacion.empresa));
    test::alTerminar([] { data::CIERRABASES(); });
    sesion().EjercicioActivo = QStringLiteral("2025");
    data::CreaBDFacturas();
    data::CreaBDOperaciones();
    sesion().EjercicioActivo = QStringLiteral("2026");
    data::CreaBDProd();

    // A figure of each kind in pesetas, and in euros.
    struct Figura {
        double pesetas;
        double euros;
    };
    const auto figura = [](data::ClaseCifra k) -> std::optional<Figura> {
        switch (k) {
        case data::ClaseCifra::Importe: return Figura{1000, 6.01};
        case data::ClaseCifra::Precio: return Figura{20.79825, 0.125};
        case data::ClaseCifra::Porcentaje: return Figura{83.3333, 83.3333};
        case data::ClaseCifra::Cantidad: return Figura{2.5, 2.5};
        case data::ClaseCifra::Recuento: return Figura{3, 3};
        case data::ClaseCifra::Numero: return Figura{7, 7};
        case data::ClaseCifra::Libre: return Figura{9.75, 9.75};
        case data::ClaseCifra::Factor: return Figura{1.5, 1.5};
        case data::ClaseCifra::ImporteEuros: return Figura{166386, 166386};
        case data::ClaseCifra::ImportePesetas: return Figura{1000, 1000};
        case data::ClaseCifra::SinDeclarar: break;
        }
        return std::nullopt;
    };
    struct Celda {
        QString fichero, tabla, campo;
        data::ClaseCifra clase;
        Figura figura;
        qint64 fila = 0;
    };
    std::vector<Celda> celdas;
    // Files that are no store of figures: the conversion's own marks, the
    // schema's level, and the text laid out for the outside books, which
    // must be empty for a run.
    const QStringList aparte{"CONVERSION MONEDAS.MDB", "VERSIONESQUEMA.MDB", "EXPORTTXT.MDB"};
    int ficheros = 0;
    for (const QFileInfo &f : QDir(sesion().CarpetaEmpresa).entryInfoList({"*.mdb"}, QDir::Files)) {
        if (aparte.contains(f.fileName(), Qt::CaseInsensitive) || dao::DBEngine::isLockFile(f.absoluteFilePath()))
            continue;
        const session::FicheroConocido *c =
            session::CatalogoFicheros::Busca(f.fileName(), true, instalacion.empresa);
        if (!c)
            continue;
        ++ficheros;
        dao::DatabaseRef db = dao::DBEngine::instance().CreateWorkspace().OpenDatabase(f.absoluteFilePath());
        for (const data::TablaEsquema &t : c->esquema) {
            if (!db->tableMetaOrNull(t.nombre))
                continue;
            const auto campos = db->TableDefs()[t.nombre]->Fields();
            QStringList nombres, textos;
            QVariantList valores, conTextos;
            std::vector<Celda> suyas;
            for (const data::CampoEsquema &k : t.campos) {
                if (!campos.contains(k.nombre))
                    continue;
                if (const auto x = figura(k.clase)) {
                    nombres << k.nombre;
                    valores << (k.tipo == dao::FieldType::Text ? QVariant(documents::TextoNumero(x->pesetas))
                                                                : QVariant(x->pesetas));
                    suyas.push_back({f.fileName(), t.nombre, k.nombre, k.clase, *x});
                } else if (k.tipo == dao::FieldType::Text) {
                    textos << k.nombre;
                    conTextos << QStringLiteral("1");
                }
            }
            if (nombres.isEmpty())
                continue;
            const auto inserta = [&](const QStringList &n, const QVariantList &v) {
                db->Execute(QStringLiteral("INSERT INTO [%1] (%2) VALUES (%3)")
                                .arg(t.nombre, n.join(", "), QStringList(n.size(), QStringLiteral("?")).join(", ")),
                            v);
            };
            // Every text too, so that keys and the rows a row hangs on are there.
            try {
                inserta(nombres + textos, valores + conTextos);
            } catch (const dao::Error &e) {
                ADD_FAILURE() << f.fileName().toStdString() << " " << t.nombre.toStdString() << ": "
                              << e.description().toStdString();
                continue;
            }
            // The row filled, beside those the creation seeds.
            const qint64 fila = db->Lookup(QStringLiteral("SELECT MAX(rowid) FROM [%1]").arg(t.nombre)).toLongLong();
            for (Celda &x : suyas)
                x.fila = fila;
            celdas.insert(celdas.end(), suyas.begin(), suyas.end());
        }
        db->Close();
    }
    ASSERT_GT(ficheros, 30);
    ASSERT_GT(celdas.size(), 500u);

    // Each figure as its kind converts it: only the company's amounts and
    // prices change.
    const auto comprueba = [&](bool enEuros) {
        data::CIERRABASES();
        for (const Celda &c : celdas) {
            dao::DatabaseRef db = dao::DBEngine::instance().CreateWorkspace().OpenDatabase(
                sesion().CarpetaEmpresa + c.fichero, dao::OpenMode::ReadOnly);
            const double v = NumeroDeValor(
                db->Lookup(QStringLiteral("SELECT [%1] FROM [%2] WHERE rowid = ?").arg(c.campo, c.tabla), {c.fila}));
            db->Close();
            const double esperado = enEuros ? c.figura.euros : c.figura.pesetas;
            EXPECT_NEAR(v, esperado, std::fabs(esperado) * 1e-12)
                << c.fichero.toStdString() << " " << c.tabla.toStdString() << "." << c.campo.toStdString() << " ("
                << data::NombreClase(c.clase) << ")" << (enEuros ? " en euros" : " de vuelta en pesetas");
        }
        data::AbreBDEmpresas();
        data::AbreEmpresaActiva();
    };
    const auto convierte = [](bool aEuros) {
        return ConvierteEmpresa(aEuros, false, {{}, {}, [] { data::AbreEmpresaActiva(); }});
    };
    instalacion.AbreEnEsteProceso();
    ASSERT_NO_FATAL_FAILURE(test::EligeMonedaBase(instalacion.empresa, QStringLiteral("PTS Pesetas")));
    const ResultadoConversion ida = convierte(true);
    ASSERT_EQ(ida.estado, EstadoConversion::Hecha) << ida.detalle.toStdString();
    comprueba(true);
    const ResultadoConversion vuelta = convierte(false);
    ASSERT_EQ(vuelta.estado, EstadoConversion::Hecha) << vuelta.detalle.toStdString();
    comprueba(false);
}

// A line in pesetas keeps its share of the document's converted sum, not
// its units times its converted price: 10 × 5,00 € is 10 × 832 pesetas with
// an amount of 8.319 (50,00 € converted), the invoice's sum and total too,
// and both come back as they were.
TEST(ConversionEmpresaCreada, UnaLineaEnPesetasGuardaSuParteDelDocumentoConvertido)
{
    test::InstalacionDePrueba instalacion;
    ASSERT_TRUE(FijaEmpresaActiva(instalacion.empresa));
    test::alTerminar([] { data::CIERRABASES(); });
    const auto consulta = [](const char *sql, const dao::Params &p = {}) {
        dao::DatabaseRef db = dao::DBEngine::instance().CreateWorkspace().OpenDatabase(sesion().CarpetaEmpresa +
                                                                                     "Facturas2026.MDB");
        const QVariant v = db->Lookup(QString::fromLatin1(sql), p);
        db->Close();
        return v;
    };
    const auto ejecuta = [](const char *sql) {
        dao::DatabaseRef db = dao::DBEngine::instance().CreateWorkspace().OpenDatabase(sesion().CarpetaEmpresa +
                                                                                     "Facturas2026.MDB");
        db->Execute(QString::fromLatin1(sql));
        db->Close();
    };
    ejecuta("INSERT INTO FacturaTabla (FACTURANumero, FACTURACanal, FACTURABases1, FACTURASuma, FACTURATotal) "
            "VALUES (1, '00', 50, 50, 50)");
    ejecuta("INSERT INTO FACTURASLineas (FACTURAS2Numero, FACTURAS2Linea, FACTURAS2Canal, FACTURAS2Cantidad, "
            "FACTURAS2Precio, FACTURAS2Importe) VALUES (1, 1, '00', 10, 5, 50)");
    const auto cifras = [&] {
        data::CIERRABASES();
        QStringList l;
        for (const char *c : {"SELECT FACTURAS2Cantidad FROM FACTURASLineas", "SELECT FACTURAS2Precio FROM FACTURASLineas",
                              "SELECT FACTURAS2Importe FROM FACTURASLineas", "SELECT FACTURASuma FROM FacturaTabla",
                              "SELECT FACTURATotal FROM FacturaTabla"})
            l << QString::number(consulta(c).toDouble(), 'g', 15);
        data::AbreBDEmpresas();
        data::AbreEmpresaActiva();
        return l.join(' ');
    };
    const auto convierte = [](bool aEuros) {
        return ConvierteEmpresa(aEuros, false, {{}, {}, [] { data::AbreEmpresaActiva(); }}).estado;
    };
    instalacion.AbreEnEsteProceso();
    ASSERT_EQ(MonedaDeLaEmpresa(), "Euros");
    ASSERT_EQ(convierte(false), EstadoConversion::Hecha);
    EXPECT_EQ(cifras(), "10 832 8319 8319 8319");
    ASSERT_EQ(convierte(true), EstadoConversion::Hecha);
    EXPECT_EQ(cifras(), "10 5 50 50 50");
}
