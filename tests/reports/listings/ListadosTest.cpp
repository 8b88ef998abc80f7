// The listings window over two companies and two years with different data:
// each listing that ships a template runs through the window to paper (a
// PDF) and prints only in-range rows of the active company and year.
#include "data/companias/EntidadesBancarias.h"
#include "data/companias/Imagenes.h"
#include "data/companias/Comisiones.h"
#include "data/companias/FormasPago.h"
#include "data/companias/Movimientos.h"
#include "data/maestros/Representantes.h"
#include "data/sesion/Dispositivos.h"
#include "data/companias/Ofertas.h"
#include "data/companias/Operaciones.h"
#include "data/companias/Proveedores.h"
#include "data/sesion/Cajas.h"
#include "data/companias/RecibosCartera.h"
#include "data/companias/Stocks.h"
#include "data/maestros/Almacenes.h"
#include "data/maestros/Articulos.h"
#include "data/maestros/Clientes.h"
#include "data/maestros/Telefonos.h"
#include "data/ventas/ListadoClientes.h"
#include "data/compras/ComprasFacturas.h"
#include "data/compras/ComprasAlbaranes.h"
#include "data/compras/ComprasPedidos.h"
#include "data/ventas/Albaranes.h"
#include "data/ventas/Pedidos.h"
#include "data/ventas/Facturas.h"
#include "platform/core/ProgramFolder.h"
#include "platform/core/Sesion.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/report/Impresoras.h"
#include "platform/report/Plantilla.h"
#include "platform/report/VistaPrevia.h"
#include "reports/listings/DefinicionListado.h"
#include "platform/ui/DialogosGuion.h"
#include "reports/listings/CatalogoListados.h"
#include "reports/listings/ListImp.h"
#include "resources/Recursos.h"
#include "support/TestEnv.h"
#include "FilasDePrueba.h"
#include "support/TextoPdf.h"

#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <map>

namespace torvex::reports {
namespace {

using test::anade;
using test::Fila;

// A mark that tells company and year apart in the printed text.
QString marca(int empresa, int anio, int n)
{
    // Year 0 marks data that belongs to the company as a whole: marca(1, 0, 7) gives E1A0N7, while
    // marca(1, 2025, 3) gives E1A2025N3. Keep n to one digit. The tests look for marks with
    // contains, so a mark ending in N10 would also count as a hit for N1.
    return QStringLiteral("E%1A%2N%3").arg(empresa).arg(anio).arg(n);
}

// Every test starts from the same rows, built by SetUp and left with company 1 and year 2025
// active. The numbers and codes repeat across companies and years on purpose, so a listing that
// opened the wrong file would still find matching keys, and the marks in the names give it away.
class Listados : public ::testing::Test
{
protected:
    // The rows go in from the widest scope to the narrowest: program folder, then company, then
    // year. A failed ASSERT here ends SetUp, and GoogleTest then skips the test body but still
    // runs TearDown.
    void SetUp() override
    {
        recursos::InstalaRecursos();
        // Tills and devices live in the program folder and are shared by both companies, so they
        // are made once, before the company loop.
        data::CreaBDCajas();
        data::CreaBDDispositivos();
        anade(CarpetaPrograma() + "/Configuracion de dispositivos.mdb", "CajonesTabla",
              {{{"DispCajCodigo", "0001"}, {"DispCajNombre", "Cajón del mostrador"}}});
        // The group points at drawer 0001 from the row above.
        anade(CarpetaPrograma() + "/Configuracion de dispositivos.mdb", "GruposTabla",
              {{{"DispGrpCodigo", "0002"}, {"DispGrpNombre", "Grupo del mostrador"}, {"DispGrpCajon", "0001"}}});
        // Till 0002 is the one that the movements, sessions, counts and sales tickets below refer
        // to, so a change to its code has to be made in all of them.
        anade(CarpetaPrograma() + "/Configuracion de Cajas.mdb", "CAJASTABLA",
              {{{"CAJASCODIGO", "0002"}, {"CAJASDESCRIPCION", "Caja del mostrador"}, {"CAJASFPAGO", "0001"},
                {"CAJASCODIGOCLIENTE", "0000000002"}}});
        // Both companies get rows with the same codes and numbers. What differs is the company
        // digit in the marks and in the movements' text.
        for (int e : {1, 2}) {
            ASSERT_TRUE(FijaEmpresaActiva(QStringLiteral("0000%1").arg(e)));
            // The databases are written into this folder, so it has to exist before the first of
            // them is made.
            QDir().mkpath(sesion().CarpetaEmpresa);
            data::CreaBDImagenes();
            data::CreaBDRecibosCartera();
            data::CreaBDEntidadesBancarias();
            data::CreaBDArticulos();
            data::CreaBDClientes();
            data::CreaBDProveedores();
            data::CreaBDMovimientos();
            data::CreaBDOfertas();
            data::CreaBDFormasPago();
            data::CreaBDRepresentantes();
            data::CreaBDTelefonos();
            data::CreaBDAlmacenes();
            // Taken after the company is made active, since the path is that company's. File names
            // are joined straight on to it, without a slash, unlike the names joined to
            // CarpetaPrograma().
            const QString c = sesion().CarpetaEmpresa;
            anade(c + "FORMAS DE PAGO.MDB", "FORMASPAGO", {{{"FORMCODIGO", "0001"}, {"FORMDESCRI", marca(e, 0, 1)}}});
            anade(c + "REPRESENTANTES DE EMPRESA.MDB", "REPTABLA", {{{"REPCODIGO", "0001"}, {"REPDESCRI", "Ana Comercial"}}});
            std::vector<Fila> articulos;
            // Article 7 is the odd one out, in family 0002 while the others are in 0001, so a
            // family range of 0001 to 0001 drops it even when the code range takes it in. The last
            // price is 10 * n + 0.5, which gives 20,50 for article 2 and 70,50 for article 7, so
            // the printed price also tells which article came out.
            for (int n : {1, 2, 3, 7})
                articulos.push_back({{"ArtCodigo", QStringLiteral("%1").arg(n, 10, 10, QLatin1Char('0'))},
                                     {"Descripcion", marca(e, 0, n)}, {"Familia", n == 7 ? "0002" : "0001"},
                                     {"MedioCoste", 2.0}, {"TarifaPrecioVenta2", 25.0},
                                     {"TarifaPrecioVenta8", 10.0 * n + 0.5}});
            anade(c + "ARTICULOS.MDB", "ArticulosTabla", articulos);
            anade(c + "ALMACENES.MDB", "ALMACEN", {{{"ALMCODIGO", "0001"}, {"ALMDESCRI", "Central"}}});
            std::vector<Fila> clientes;
            // Customer 7 lies outside the range 2 to 3 that the customer listing is run with. Of
            // the customers on the documents further down (1, 2 and 50), number 2 alone has a
            // record here.
            for (int n : {2, 3, 7})
                clientes.push_back({{"CliCodigo", QStringLiteral("%1").arg(n, 10, 10, QLatin1Char('0'))},
                                    {"CliNombre", marca(e, 0, n)}});
            anade(c + "CLIENTES.MDB", "ClientesTabla", clientes);
            std::vector<Fila> movimientos, grupos, ofertas;
            // Movement n belongs to session n of till 0002, count 1, the same keys that the
            // sessions, counts and tickets use. The groups are stored with kind 1, which the
            // listing prints as "Salida".
            for (int n = 1; n <= 3; ++n) {
                movimientos.push_back({{"NUM", n}, {"CODCAJA", "0002"}, {"NUMEROAPERTURACIERRE", n}, {"NUMEROARQUEO", 1},
                                       {"CONCEPTO", QStringLiteral("Movimiento E%1").arg(e)}, {"IMPORTE", 5.0 * n}});
                grupos.push_back({{"CODGRUP", QStringLiteral("000%1").arg(n)}, {"DESCRIPCIONGRUP", marca(e, 0, n)},
                                  {"TIPOMOVIMIENTO", 1}});
                ofertas.push_back({{"OfCodigo", QStringLiteral("000%1").arg(n)}, {"OfDescripcion", marca(e, 0, n)}});
            }
            anade(c + "Movimientos.mdb", "MOVIMIENTOS", movimientos);
            anade(c + "Movimientos.mdb", "GRUPOS", grupos);
            anade(c + "Ofertas.mdb", "OfertasTabla", ofertas);
            // Offer 0002 is the one with an article, so a listing that goes from offers through
            // their articles to sales can show mark 2 and no other.
            anade(c + "Ofertas.mdb", "ArticulosPorOferta",
                  {{{"OfCodigo", "0002"}, {"OfCodArticulo", "0000000002"}, {"OfArtiDescrip", "Artículo de la oferta"}}});
            std::vector<Fila> proveedores;
            for (int n : {1, 2, 3})
                proveedores.push_back({{"ProvCodigo", QStringLiteral("%1").arg(n, 10, 10, QLatin1Char('0'))},
                                       {"ProvNombre", marca(e, 0, n)}});
            anade(c + "PROVEEDORES.MDB", "ProveedoresTabla", proveedores);
            anade(c + "PROVEEDORES.MDB", "PROVBANCOSDISP",
                  {{{"PROVBANCOSCODIGO", "0000000002"}, {"PROVBANCOSBANCO", "Banco del Norte"}, {"PROVBANCOSCUENTA", "1234567890"}}});
            // Code 0007 is there to be left out: the bank listing is run from 0001 to 0002.
            anade(c + "ENTIDADES BANCARIAS.MDB", "ENTIDAD",
                  {{{"ENTCODIGO", "0001"}, {"ENTDESCRI", marca(e, 0, 1)}},
                   {{"ENTCODIGO", "0002"}, {"ENTDESCRI", marca(e, 0, 2)}},
                   {{"ENTCODIGO", "0007"}, {"ENTDESCRI", marca(e, 0, 7)}}});
            // Each year's stock files made first: each keeps the rows given
            // to it here, none carried from the year before.
            for (int anio : {2024, 2025}) {
                // The year has to be set before the databases are made, because the yearly files
                // carry it in their names, as in STOCKS2024.MDB.
                sesion().EjercicioActivo = QString::number(anio);
                data::CreaBDStocks();
            }
            // Document numbers 1 to 3 are used again in each year and company, so the number alone
            // can't show which file a printed row came from. The year in the mark does.
            for (int anio : {2024, 2025}) {
                sesion().EjercicioActivo = QString::number(anio);
                data::CreaBDFacturas();
                data::CreaBDComprasFacturas();
                data::CreaBDComprasPedidos();
                data::CreaBDStocks();
                data::CreaBDOperaciones();
                data::CreaBDComisiones();
                std::vector<Fila> comisiones;
                // Commissions 1 and 2 come from invoices (FACT) and 3 from a delivery note (ALBA).
                // That splits the two commission listings: F4 must print marks 1 and 2, F20 mark
                // 3.
                for (int n = 1; n <= 3; ++n)
                    comisiones.push_back({{"COMIDOCUMENTO", n}, {"COMIARTICULO", "0000000001"}, {"COMILINEA", 1},
                                          {"COMIREPRESENTANTE", "0001"}, {"COMICOMISION", 5.0}, {"COMIIMPCOMISION", 1.0 * n},
                                          {"COMIFECHALIQUID", QStringLiteral("%1/04/%2").arg(10 + n).arg(anio)},
                                          {"COMINOMCLIENTE", marca(e, anio, n)},
                                          {"COMISIONESDOCUMENTO", n == 3 ? "ALBA" : "FACT"}, {"COMICANAL", "00"}});
                anade(c + QStringLiteral("Comisiones%1.MDB").arg(anio), "COMISIONESTAB", comisiones);
                std::vector<Fila> sesiones, arqueos;
                // Session n closes on day 10 + n of March and has one count, number 1, dated the
                // same day. Both rows carry the same mark, so it doesn't tell which of the two
                // tables a listing read.
                for (int n = 1; n <= 3; ++n) {
                    sesiones.push_back({{"NUMEROAPERTURACIERRE", n}, {"CODIGOCAJA", "0002"}, {"NOMBRECAJA", marca(e, anio, n)},
                                        {"CIERREFECHA", QDate(anio, 3, 10 + n)}, {"APERTURASALDO", 0.0}, {"CIERRESALDO", 0.0}});
                    arqueos.push_back({{"CODIGOCAJA", "0002"}, {"NUMEROAPERTURACIERRE", n}, {"NUMEROARQUEO", 1},
                                       {"NOMBRECAJA", marca(e, anio, n)}, {"FECHA", QDate(anio, 3, 10 + n)},
                                       {"SALDOANTERIOR", 0.0}, {"SALDOACTUALTEORICO", 0.0}, {"SALDOACTUALREAL", 0.0},
                                       {"DIFERENCIAARQUEO", 0.0}});
                }
                anade(c + QStringLiteral("OPERACIONES%1.MDB").arg(anio), "APERTURACIERRECAJA", sesiones);
                anade(c + QStringLiteral("OPERACIONES%1.MDB").arg(anio), "ARQUEOCAJA", arqueos);
                std::vector<Fila> stocks;
                // The stock figure holds the year and the article: (2025 % 100) * 10 + 2 is 252,
                // and the same article in 2024 has 242. The stock listing prints company marks
                // without a year, so these figures are what prove that it read the right year.
                for (int n : {1, 2, 3, 7})
                    stocks.push_back({{"CSTOCKARTICULO", QStringLiteral("%1").arg(n, 10, 10, QLatin1Char('0'))},
                                      {"CSTOCKALMACEN", "0001"}, {"CSTOCKSTOCK", (anio % 100) * 10 + n}});
                anade(c + QStringLiteral("STOCKS%1.MDB").arg(anio), "CSTOCK", stocks);
                data::CreaBDAlbaranes();
                data::CreaBDPedidos();
                data::CreaBDComprasAlbaranes();
                std::vector<Fila> recibos;
                // Document n belongs to the nth of these codes. The jump to 50 sets the customer
                // code apart from the document number: a customer range of 2 to 50 takes documents
                // 2 and 3, while a range of 1 to 2 leaves document 3 out. Within this loop the
                // array hides the vector of customer rows of the same name.
                const char *clientes[] = {"0000000001", "0000000002", "0000000050"};
                // Each kind of document: header table, its prefix, lines table, its prefix, file.
                const struct {
                    const char *cabecera, *p, *lineas, *q, *fichero;
                } documentos[] = {
                    {"FacturaTabla", "FACTURA", "FACTURASLineas", "FACTURAS2", "Facturas"},
                    {"AlbaranesTabla", "ALBARAN", "ALBARANESLineas", "ALBARAN2", "Albaranes"},
                    {"PedidosTabla", "PEDIDOS", "PEDIDOSLineas", "PEDIDOS2", "Pedidos"},
                    {"ComprasFacturaTabla", "ComprasFactura", "ComprasFacturaSLineas", "ComprasFacturaS2",
                     "ComprasFacturas"},
                    {"ComprasPedidosTabla", "ComprasPedidos", "ComprasPedidosLineas", "ComprasPedidos2",
                     "ComprasPedidos"},
                    {"ComprasAlbaranesTabla", "COMPRASALBARAN", "COMPRASALBARANESLineas", "COMPRASALBARAN2",
                     "ComprasAlbaranes"},
                };
                // The six kinds have the same shape and differ in file, tables and column prefix,
                // so one loop fills them. A new kind needs a row in the table above and its
                // database made before this point.
                for (const auto &d : documentos) {
                    std::vector<Fila> cabeceras, lineas;
                    const QString p = QString::fromLatin1(d.p), q = QString::fromLatin1(d.q);
                    // Document n has one line, for n units of article n at 100 * n, and a header
                    // total of 121 * n. The three lines add up to 100 + 200 + 300, the 600,00 that
                    // several of the grouped sales listings must print.
                    for (int n = 1; n <= 3; ++n) {
                        // Written as text, day first: document 1 of 2025 is dated 11/03/2025.
                        const QString fecha = QStringLiteral("%1/03/%2").arg(10 + n).arg(anio);
                        cabeceras.push_back({{p + "Numero", n}, {p + "Fecha", fecha}, {p + "Canal", "00"},
                                             {p + "Numcli", clientes[n - 1]}, {p + "Nombrecli", marca(e, anio, n)},
                                             {p + "Numrepre", "0001"}, {p + "Nombrerepre", marca(e, anio, n)},
                                             {p + "Suma", 100.0 * n}, {p + "Total", 121.0 * n}});
                        // Till columns are filled in for sales documents alone. Case is ignored
                        // because the purchase prefixes come both as ComprasFactura and as
                        // COMPRASALBARAN; an exact match would take the second for a sale.
                        if (!p.startsWith(QLatin1String("Compras"), Qt::CaseInsensitive)) {
                            // Tickets of session n, count 1, of till 0002.
                            cabeceras.back()[p + "CodigoCaja"] = "0002";
                            // This ties the ticket to session n in that year's OPERACIONES file.
                            cabeceras.back()[p + "NumeroAperturaCierre"] = n;
                            cabeceras.back()[p + "NumeroArqueo"] = 1;
                        }
                        lineas.push_back({{q + "Numero", n}, {q + "Linea", 1}, {q + "Canal", "00"},
                                          {q + "CodArticulo", QStringLiteral("%1").arg(n, 10, 10, QLatin1Char('0'))},
                                          {q + "DesArticulo", marca(e, anio, n)}, {q + "Cantidad", n},
                                          {q + "Importe", 100.0 * n}});
                    }
                    // For example, the company folder followed by Albaranes2025.MDB. Header and
                    // lines go into the same file.
                    const QString fichero = c + QString::fromLatin1(d.fichero) + QString::number(anio) + ".MDB";
                    anade(fichero, QString::fromLatin1(d.cabecera), cabeceras);
                    anade(fichero, QString::fromLatin1(d.lineas), lineas);
                }
                // Receipts of both years share one file per company, so here the year column, and
                // not the file name, keeps them apart. Receipt n falls due in April, a month after
                // its invoice's date.
                for (int n = 1; n <= 3; ++n)
                    recibos.push_back({{"ACUCARTERAEJERCICIO", QString::number(anio)}, {"ACUCARTERACODIGO", "0001"},
                                       {"ACUCARTERANUMRECIBO", QStringLiteral("R%1").arg(n)}, {"ACUCARTERAFACTURA", n},
                                       {"ACUCARTERAFECHAFACTURA", QDate(anio, 3, 10 + n)},
                                       {"ACUCARTERAVENCIMIENTO", QDate(anio, 4, 10 + n)},
                                       {"ACUCARTERACODIGOCLIENTE", clientes[n - 1]},
                                       {"ACUCARTERADESCRICLIENTE", marca(e, anio, n)},
                                       {"ACUCARTERAIMPORTE", 121.0 * n}});
                anade(c + "RECIBOSCARTERA.MDB", "ACUCARTERATABLA", recibos);
            }
        }
        // Company 1, year 2025 is the one open.
        ASSERT_TRUE(FijaEmpresaActiva(QStringLiteral("00001")));
        // The loops above leave company 2 open, so both company and year are set again here before
        // anything is opened for the tests.
        sesion().EjercicioActivo = QStringLiteral("2025");
        sesion().UsuarioActivo = QStringLiteral("LUIS");
        // Opened last, once company 1 is the active one, and left open for the test body.
        data::AbreBDClientes();
        data::AbreBDTelefonos();
        salida_ = test::freshDir(QStringLiteral("impresas"));
    }

    // The databases that SetUp opened are closed in the reverse order. The customer listing's
    // database is closed too, although SetUp doesn't open it. GoogleTest runs this even after a
    // failed ASSERT in the test, so the closing doesn't depend on how the test ended.
    void TearDown() override
    {
        data::CierraBDListadoClientes();
        data::CierraBDTelefonos();
        data::CierraBDClientes();
    }

    // Handed to the test printers as the place for their output.
    QString salida_;
};

TEST_F(Listados, CadaListadoConPlantillaImprimeSoloLaEmpresaYElEjercicioActivos)
{
    // A null limit leaves the box with what choosing the node put there, while an empty string
    // blanks the box, as the listings by zone do. The fields are filled by position, so a case
    // that sets anual or falta has to give ademas first. An empty salen means that none of the
    // marks looked for may appear.
    const struct Caso {
        const char *clave;
        const char *desde1, *hasta1, *desde2, *hasta2; // nullptr: the window's default
        std::vector<int> salen;                         // marks of company 1, 2025 printed
        const char *ademas = "";                        // a text the listing must print too
        bool anual = true;                              // marks of the year, else of the company only
        const char *falta = "";                         // a text it must not print
    } casos[] = {
        {"C14", "0001", "0002", nullptr, nullptr, {1, 2}, "Listado de Entidades Bancarias", false},
        {"C2", "0000000002", "0000000003", nullptr, nullptr, {2, 3}, "Listado de Clientes", false},
        {"C1", "0000000001", "0000000002", nullptr, nullptr, {1, 2}, "Listado de Artículos", false},
        {"C15", "0000000002", "0000000007", "0001", "0001", {2, 3}, "20,50", false, "70,50"},
        {"C16", "0001", "0001", "0001", "0001", {1, 2, 3}, "252", false, "242"},
        {"C5", "0000000002", "0000000003", nullptr, nullptr, {2, 3}, "Banco del Norte", false},
        {"T1", nullptr, nullptr, nullptr, nullptr, {1, 2, 3}, "Artículo de la oferta", false},
        {"T6", nullptr, nullptr, nullptr, nullptr, {}, "Cajón del mostrador", false},
        {"T7", "0002", "0002", nullptr, nullptr, {1, 2}, "Caja del mostrador", false},
        {"F4", "0001", "0001", nullptr, nullptr, {1, 2}, "Ana Comercial"},
        {"T10", "0001", "0002", nullptr, nullptr, {2}, "200,00", false, "400,00"},
        {"F20", "0001", "0001", nullptr, nullptr, {3}, "Ana Comercial"},
        {"T9", nullptr, nullptr, nullptr, nullptr, {1, 2, 3}, "Índice de Ofertas", false},
        {"T8", nullptr, nullptr, nullptr, nullptr, {1, 2, 3}, "Salida", false, "Entrada"},
        {"T2", "0002", "0002", nullptr, nullptr, {1, 2, 3}, "Caja del mostrador"},
        {"T3", "0001", "0001", nullptr, nullptr, {}, "Ventas por Cajas (Tickets)", true, "E1A2025"},
        {"T4", "0002", "0002", nullptr, nullptr, {1, 2, 3}, "Movimiento E1", true, "Movimiento E2"},
        {"T5", "0002", "0002", nullptr, nullptr, {1, 2, 3}, "Arqueos de la sesión", true, "Movimiento E2"},
        {"D10", "0000000002", "0000000050", nullptr, nullptr, {2, 3}, "Les adjuntamos nuestra factura 00/2"},
        {"E5", "0000000001", "0000000002", "0000000001", "0000000050", {1, 2}, "Pendiente de entrar"},
        {"F1", "0000000002", "0000000003", "0000000001", "9999999999", {2, 3}, "Ventas por Artículos"},
        {"F18", "0000000001", "0000000002", "0000000002", "9999999999", {2}, "Ventas por Artículos"},
        {"F2", "0000000001", "0000000002", "0000000001", "9999999999", {1, 2}, "Ventas por Clientes"},
        {"F19", "0000000002", "0000000050", nullptr, nullptr, {2, 3}, "Ventas por Clientes"},
        {"F33", "0001", "0001", nullptr, nullptr, {3}, "600,00"},
        {"F34", "0002", "9999", nullptr, nullptr, {}, "Ventas por Representante", true, "0001"},
        {"F5", "0000", "9999", nullptr, nullptr, {}, "Ventas por Tipos de Cliente"},
        {"F21", "0000", "9999", nullptr, nullptr, {}, "Ventas por Tipos de Cliente"},
        {"F6", "0001", "0001", nullptr, nullptr, {}, "600,00"},
        {"F22", "0001", "0001", nullptr, nullptr, {}, "600,00"},
        {"F7", "", "9999999999", nullptr, nullptr, {}, "Ventas por Zonas"},
        {"F23", "", "9999999999", nullptr, nullptr, {}, "Ventas por Zonas"},
        {"F8", "0000000002", "0000000050", nullptr, nullptr, {2, 3}, "Ventas por Centros"},
        {"F24", "0000000001", "0000000001", nullptr, nullptr, {1}, "Ventas por Centros"},
        {"F13", "0000000001", "0000000050", nullptr, nullptr, {}, "Serie 00"},
        {"F25", "0000000001", "0000000002", "0000000001", "9999999999", {1, 2}, "Pedidos por Clientes"},
        {"F26", "0000000001", "0000000050", "0000000001", "9999999999", {1, 2, 3}, "Pendientes de Servir"},
        {"F27", "0000000001", "0000000050", "0000000001", "9999999999", {}, "Pedidos Servidos"},
        {"F28", "0000000003", "0000000003", "0000000001", "9999999999", {3}, "Pedidos por Artículos"},
        {"F29", "0000000001", "0000000002", "0000000001", "9999999999", {1, 2}, "Pendientes de Servir"},
        {"F30", "0000000001", "0000000003", "0000000001", "9999999999", {}, "Pedidos Servidos"},
        {"G1", "0000000001", "0000000002", nullptr, nullptr, {1, 2}, "Compras por Artículos"},
        {"G2", "0000000002", "0000000050", nullptr, nullptr, {2, 3}, "Compras por Proveedores"},
        {"F9", "0000000002", "0000000002", nullptr, nullptr, {2}, "Entradas por Artículos"},
        {"F10", "0000000001", "0000000001", nullptr, nullptr, {1}, "Movimientos por Proveedores"},
        {"F11", "0000000001", "0000000003", nullptr, nullptr, {1, 2, 3}, "Movimientos por Artículos"},
        {"F12", "0000000050", "0000000050", nullptr, nullptr, {3}, "Movimientos por Clientes"},
        {"F14", "0000000001", "0000000002", nullptr, nullptr, {1, 2}, "Entradas por Artículos"},
        {"F15", "0000000002", "0000000002", nullptr, nullptr, {2}, "Movimientos por Proveedores"},
        {"F16", "0000000003", "0000000003", nullptr, nullptr, {3}, "Movimientos por Artículos"},
        {"F17", "0000000001", "0000000002", nullptr, nullptr, {1, 2}, "Movimientos por Clientes"},
        {"D6", "0000000001", "0000000002", "1", "3", {1, 2}, "Diario de Ventas"},
        {"D7", nullptr, nullptr, "2", "3", {2, 3}, "Libro Oficial de Ventas"},
        {"D9", "0000000002", "0000000050", "1", "3", {2, 3}, "Facturas del ejercicio"},
        {"E4", "0000000001", "0000000050", "1", "2", {1, 2}, "Pedidos Pendientes de recibir"},
        {"E7", "0000000001", "0000000001", "1", "9", {1}, "Libro Oficial de Compras"},
    };
    // Two cases traced: the sales journal D6 takes customers 1 to 2 and invoices 1 to 3, so
    // invoice 3, of customer 50, drops out and marks 1 and 2 remain. In E4 the customer range
    // takes in all three orders, and it is the second range, 1 to 2, that cuts off order 3.
    for (const Caso &c : casos) {
        // Puts the listing's key into any failure message below; the checks are the same for each
        // case and wouldn't tell which one failed.
        SCOPED_TRACE(c.clave);
        // A new printer for each case, so the count of printed jobs starts from zero and must end
        // at one.
        report::ImpresorasPrueba impresoras({QStringLiteral("Oficina")}, salida_);
        report::FijaImpresoraActual(QStringLiteral("Oficina"));
        ui::DialogosGuion dialogos;
        // In these tests a window closed with Salir is made with new, and one on the stack is left
        // to its scope. Keep the two ways apart.
        auto *v = new ListImp;
        // The node goes first: choosing it fills the boxes with the listing's default ranges,
        // which would overwrite limits written earlier.
        ASSERT_TRUE(v->EligeNodo(QString::fromLatin1(c.clave)));
        const char *textos[] = {c.desde1, c.hasta1, c.desde2, c.hasta2};
        for (int i = 0; i < 4; ++i)
            if (textos[i])
                v->findChild<QLineEdit *>(QStringLiteral("Text%1").arg(i + 1))->setText(QString::fromLatin1(textos[i]));
        // Tariff B is chosen for every case, but it is meant for the tariff listing C15, whose
        // expected 20,50 is article 2's price under that tariff.
        v->findChild<QComboBox *>(QStringLiteral("Combo2"))->setCurrentText(QStringLiteral("B"));
        // Mode 2 prints on paper; mode 1, used further down, opens the preview.
        v->Visualiza(2);
        EXPECT_TRUE(dialogos.Mensajes().isEmpty()) << dialogos.Mensajes().join(u'\n').toStdString();
        // An ASSERT, because the next line reads the first job and there has to be one.
        ASSERT_EQ(impresoras.Impresiones().size(), 1u);
        const QString pdf = impresoras.Impresiones()[0].fichero;
        const QString texto = test::textoPdf(pdf);
        test::guardaArtefacto(pdf, QStringLiteral("listado %1.pdf").arg(QLatin1String(c.clave)));
        // These texts hold accents, so they are read as UTF-8; the keys and codes are plain ASCII,
        // where Latin-1 does as well.
        EXPECT_TRUE(texto.contains(QString::fromUtf8(c.ademas))) << texto.toStdString();
        // The empty default has to be skipped: an empty string is contained in any text, so
        // without the first half every case that gives no falta would fail.
        EXPECT_TRUE(!*c.falta || !texto.contains(QString::fromUtf8(c.falta))) << texto.toStdString();
        // The marks are checked both ways, those that must appear and those that must not. For F1,
        // E1A2025N2 and E1A2025N3 have to be in the text, while E1A2024N2 and E2A2025N2 must be
        // missing. With anual false the year is 0 and only the company marks are looked at; with
        // anual true those company marks are not checked.
        for (int e : {1, 2})
            for (int anio : c.anual ? std::vector<int>{2024, 2025} : std::vector<int>{0})
                for (int n : {1, 2, 3, 7}) {
                    const bool sale = e == 1 && (!c.anual || anio == 2025) && std::count(c.salen.begin(), c.salen.end(), n);
                    EXPECT_EQ(texto.contains(marca(e, anio, n)), sale) << marca(e, anio, n).toStdString() << "\n"
                                                                       << texto.toStdString();
                }
        v->Salir();
    }
}

// What a listing prints under each caption is the stored field the caption
// names: tariff prices, not their margins; a cash group's kind as stored.
// Default ranges take in the article without a family.
TEST_F(Listados, CadaColumnaImprimeElCampoQueNombra)
{
    // The rows added here go to company 1, the active one.
    const QString c = sesion().CarpetaEmpresa;
    // The amounts all differ, so a column bound to the wrong field shows up as a wrong figure. The
    // 10 and 15 are margins and must not be printed; 132 is the price for tariff A and 138 the one
    // for B. No family is given, which tests the lower end of the default family range.
    anade(c + "ARTICULOS.MDB", "ArticulosTabla",
          {{{"ArtCodigo", "0000000009"}, {"Descripcion", "Tornillo sin familia"}, {"Stock", 4.0},
            {"MedioCoste", 120.0}, {"TarifaPrecioVenta1", 10.0}, {"TarifaPrecioVenta2", 15.0},
            {"TarifaPrecioVenta7", 132.0}, {"TarifaPrecioVenta8", 138.0}}});
    // Kind 0 must print as "Entrada"; the groups from SetUp have kind 1.
    anade(c + "Movimientos.mdb", "GRUPOS",
          {{{"CODGRUP", "0009"}, {"DESCRIPCIONGRUP", "Fondo de caja"}, {"TIPOMOVIMIENTO", 0}}});
    // The spaces between columns in linea are for reading only, since both sides are simplified
    // before they are compared. Under "Todas" six prices are expected, and the four that this
    // article was not given print as 0,00.
    const struct Caso {
        const char *clave, *tarifa;
        const char *linea; // the printed line that starts with the code
    } casos[] = {
        {"C1", "", "0000000009   Tornillo sin familia   4   120,00   132,00"},
        {"C15", "A", "0000000009   Tornillo sin familia   132,00"},
        {"C15", "B", "0000000009   Tornillo sin familia   138,00"},
        {"C15", "Todas", "0000000009   Tornillo sin familia   132,00   138,00   0,00   0,00   0,00   0,00"},
        {"T8", "", "0009   Fondo de caja   Entrada"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(std::string(caso.clave) + " " + caso.tarifa);
        report::ImpresorasPrueba impresoras({QStringLiteral("Oficina")}, salida_);
        report::FijaImpresoraActual(QStringLiteral("Oficina"));
        ui::DialogosGuion dialogos;
        auto *v = new ListImp;
        ASSERT_TRUE(v->EligeNodo(QString::fromLatin1(caso.clave)));
        // An empty tariff leaves the box as the window set it.
        if (*caso.tarifa)
            v->findChild<QComboBox *>(QStringLiteral("Combo2"))->setCurrentText(QString::fromLatin1(caso.tarifa));
        v->Visualiza(2);
        EXPECT_TRUE(dialogos.Mensajes().isEmpty()) << dialogos.Mensajes().join(u'\n').toStdString();
        ASSERT_EQ(impresoras.Impresiones().size(), 1u);
        const QString texto = test::textoPdf(impresoras.Impresiones()[0].fichero);
        // The first word of the expected line is the code, used below to find the printed line.
        const QString codigo = QString::fromLatin1(caso.linea).section(u' ', 0, 0);
        QString impresa;
        // The space after the code stops a longer code with the same start from matching. If
        // several lines match, the last one counts; if none does, impresa stays empty and the
        // comparison fails with the whole text shown.
        for (const QString &l : texto.split(u'\n'))
            if (l.trimmed().startsWith(codigo + u' '))
                impresa = l.simplified();
        EXPECT_EQ(impresa.toStdString(), QString::fromLatin1(caso.linea).simplified().toStdString()) << texto.toStdString();
        v->Salir();
    }
}

TEST_F(Listados, CadaListadoDelCatalogoLlevaSuPlantilla)
{
    QStringList plantillas;
    // Works from the catalogue itself, so a listing added there is checked without touching this
    // loop, though the total below has to be raised.
    for (const NodoListado &n : NodosFijosListados()) {
        // Groups, the label window and the documents of the sales cycle's own templates.
        if (n.imagen == 1 || QStringList{"C17", "D1", "D2", "D3", "D5"}.contains(n.clave))
            continue;
        plantillas << DefineListado(n.clave, n.titulo).plantilla;
    }
    // The tariff listing has a template for each choice of tariff, so these seven are added by
    // hand.
    for (const char *t : {"A", "B", "C", "D", "E", "F", "Todas"})
        plantillas << PlantillaTarifa(QString::fromLatin1(t));
    // Seven of the 80 are the tariff templates, which leaves 73 from the catalogue. The fixed
    // number also catches a node that was dropped or skipped by mistake, which the loop below
    // could not notice.
    EXPECT_EQ(plantillas.size(), 80);
    for (const QString &p : plantillas) {
        QString error;
        const QString ruta = dao::DBEngine::resolvePath(p);
        EXPECT_TRUE(QFileInfo(ruta).isFile()) << p.toStdString();
        // Being on disk is not enough: the template must also be readable, and the reader's own
        // error goes into the message.
        EXPECT_TRUE(report::Plantilla::Lee(ruta, &error)) << p.toStdString() << ": " << error.toStdString();
    }
}

TEST_F(Listados, LaVentanaLlevaLosNodosFijosYUnoPorPlantillaPropia)
{
    // QFile creates no folders, so this one has to be there already or the first open fails.
    const QString propios = CarpetaPrograma() + QStringLiteral("/Informes/Propios/");
    // Two of the four should become nodes: the extension counts in either case, while another
    // extension or a leading dot rules a file out.
    for (const char *f : {"Resumen.rpt", "Stock.RPT", "notas.txt", ".oculto.rpt"}) {
        QFile fichero(propios + QString::fromLatin1(f));
        ASSERT_TRUE(fichero.open(QIODevice::WriteOnly));
    }
    // A folder with a template's name must not become a node either.
    QDir().mkpath(propios + QStringLiteral("Carpeta.rpt"));
    // Made after the files, because the tree is already filled when the constructor returns.
    ListImp v;
    auto *arbol = v.findChild<QTreeWidget *>(QStringLiteral("TreeView1"));
    int nodos = 0;
    QStringList propiosVistos;
    for (QTreeWidgetItemIterator it(arbol); *it; ++it) {
        ++nodos;
        // Own templates are known by their parent, the node with key PROP, and not by their own
        // keys.
        if ((*it)->parent() && (*it)->parent()->data(0, Qt::UserRole) == QStringLiteral("PROP"))
            propiosVistos << (*it)->data(0, Qt::UserRole).toString() + QLatin1Char('=') + (*it)->text(0);
    }
    // Ninety fixed nodes plus the two own templates.
    EXPECT_EQ(nodos, 92);
    propiosVistos.sort();
    // Keys H0 and H1 are handed out in the order the files are found, and the test accepts either
    // order.
    EXPECT_TRUE(propiosVistos == QStringList({"H0=Resumen.rpt", "H1=Stock.RPT"})
                || propiosVistos == QStringList({"H0=Stock.RPT", "H1=Resumen.rpt"}))
        << propiosVistos.join(u',').toStdString();
    EXPECT_EQ(arbol->topLevelItemCount(), 6);
    // The list offers 99 entries, but larger numbers can still be entered, as the test on copies
    // does.
    EXPECT_EQ(v.findChild<QComboBox *>(QStringLiteral("Copias"))->count(), 99);
    EXPECT_EQ(v.findChild<QComboBox *>(QStringLiteral("Combo2"))->currentText(), QStringLiteral("A"));
    // Nothing is chosen yet, so there is nothing to show.
    EXPECT_FALSE(v.findChild<QAction *>(QStringLiteral("TBVISUALIZAR"))->isEnabled());
}

TEST_F(Listados, ElegirUnNodoPreparaRangosPanelesYPlantilla)
{
    ListImp v;
    // Looks the box up on each call, so it gives the text as it is after the latest choice of
    // node.
    auto texto = [&](int i) { return v.findChild<QLineEdit *>(QStringLiteral("Text%1").arg(i))->text(); };
    auto etiqueta = [&](const char *n) { return v.findChild<QLabel *>(QString::fromLatin1(n))->text(); };
    ASSERT_TRUE(v.EligeNodo(QStringLiteral("C1")));
    EXPECT_EQ(etiqueta("Label6"), QStringLiteral("Desde Artículo"));
    EXPECT_EQ(texto(1), QStringLiteral("0000000001"));
    EXPECT_EQ(texto(2), QStringLiteral("9999999999"));
    EXPECT_EQ(etiqueta("Label8"), QStringLiteral("Desde Familia"));
    EXPECT_EQ(texto(4), QStringLiteral("9999"));
    EXPECT_TRUE(v.findChild<QAction *>(QStringLiteral("TBIMPRIMIR"))->isEnabled());
    EXPECT_TRUE(v.Definicion().plantilla.endsWith(QStringLiteral("/Informes/LISTADO DE ARTICULOS.rpt")));
    // Compared letter for letter, so the definition's lower-case extension matters here, even
    // though SetUp names the same file with .MDB.
    EXPECT_EQ(v.Definicion().bases[1], sesion().CarpetaEmpresa + QStringLiteral("ARTICULOS.mdb"));

    ASSERT_TRUE(v.EligeNodo(QStringLiteral("C3")));
    EXPECT_EQ(etiqueta("Label6"), QStringLiteral("Desde Almacén"));
    // C3 has one range. Coming straight after C1, it shows that the second caption goes back to a
    // bare "Desde" and that the family limits are cleared and the box disabled, not left over from
    // the listing before.
    EXPECT_EQ(etiqueta("Label8"), QStringLiteral("Desde"));
    EXPECT_TRUE(texto(3).isEmpty());
    EXPECT_FALSE(v.findChild<QLineEdit *>(QStringLiteral("Text3"))->isEnabled());

    ASSERT_TRUE(v.EligeNodo(QStringLiteral("T3")));
    // One listing reading from two scopes: delivery notes from the active company's file for the
    // active year, tills from the program folder.
    EXPECT_EQ(v.Definicion().bases[2], sesion().CarpetaEmpresa + QStringLiteral("Albaranes2025.MDB"));
    EXPECT_EQ(v.Definicion().bases[3], CarpetaPrograma() + QStringLiteral("/Configuracion de Cajas.MDB"));

    // A group runs nothing and keeps the title.
    ASSERT_TRUE(v.EligeNodo(QStringLiteral("VENTAS")));
    EXPECT_FALSE(v.findChild<QAction *>(QStringLiteral("TBVISUALIZAR"))->isEnabled());
    EXPECT_TRUE(v.Definicion().plantilla.isEmpty());
}

TEST_F(Listados, ElegirImpresoraEnElMenuLaHaceLaActual)
{
    report::ImpresorasPrueba impresoras({QStringLiteral("Oficina"), QStringLiteral("Almacén")}, salida_);
    report::FijaImpresoraActual(QStringLiteral("Oficina"));
    ui::DialogosGuion dialogos;
    ListImp v;
    // The printer menu and the caption of the print action are checked only after this action has
    // run.
    v.findChild<QAction *>(QStringLiteral("Configurar"))->trigger();
    auto *menu = v.findChild<QMenu *>(QStringLiteral("IMPRESORAS"));
    ASSERT_EQ(menu->actions().size(), 2);
    EXPECT_TRUE(menu->actions()[0]->isChecked());
    EXPECT_FALSE(menu->actions()[1]->isChecked());
    EXPECT_EQ(v.findChild<QAction *>(QStringLiteral("Imprimir"))->text(), QStringLiteral("Imprimir en Oficina"));
    // Choosing a printer in the menu changes the current printer at once and tells the user in one
    // message.
    menu->actions()[1]->trigger();
    EXPECT_EQ(report::ImpresoraActual(), QStringLiteral("Almacén"));
    ASSERT_EQ(dialogos.Peticiones().size(), 1);
    // The text separates its lines with a bare carriage return, and the comparison is exact.
    EXPECT_EQ(dialogos.Ultima().texto, QStringLiteral("HA SELECCIONADO IMPRESION EN PAPEL\rTORVEX 3 ha instalado su "
                                                      "impresora predeterminada en:\rImpresora: Almacén\r\r"));
    EXPECT_EQ(dialogos.Ultima().icono, ui::vbInformation);
    // Run again so that the tick and the caption show the new printer.
    v.findChild<QAction *>(QStringLiteral("Configurar"))->trigger();
    EXPECT_TRUE(menu->actions()[1]->isChecked());
    EXPECT_EQ(v.findChild<QAction *>(QStringLiteral("Imprimir"))->text(), QStringLiteral("Imprimir en Almacén"));
}

TEST_F(Listados, EnPantallaAbreLaVistaPreviaQueSeVaConLaVentana)
{
    ui::DialogosGuion dialogos;
    auto *v = new ListImp;
    v->show();
    ASSERT_TRUE(v->EligeNodo(QStringLiteral("D6")));
    // In this listing the second range runs over invoice numbers, so 1 to 3 takes in the whole
    // year. The customer range keeps its defaults, which is why invoice 3, of customer 50, is
    // expected in the preview.
    v->findChild<QLineEdit *>(QStringLiteral("Text3"))->setText(QStringLiteral("1"));
    v->findChild<QLineEdit *>(QStringLiteral("Text4"))->setText(QStringLiteral("3"));
    v->Visualiza(1);
    EXPECT_TRUE(dialogos.Mensajes().isEmpty()) << dialogos.Mensajes().join(u'\n').toStdString();
    ASSERT_EQ(v->Vistas().size(), 1u);
    // The window keeps its previews as plain widgets, so the cast also proves that this one is a
    // report preview.
    auto *vista = qobject_cast<report::VistaPrevia *>(v->Vistas()[0]);
    ASSERT_NE(vista, nullptr);
    EXPECT_EQ(vista->windowTitle(), QStringLiteral("Diario de Ventas"));
    EXPECT_TRUE(vista->Documento().Textos(0).contains(marca(1, 2025, 3)));
    // A QPointer turns null when its object is destroyed, so it can be asked after the window has
    // gone; the plain pointer could not.
    QPointer<QWidget> viva(vista);
    v->Salir();
    QApplication::processEvents();
    // Qt holds back deferred deletions when processEvents is called outside a running event loop,
    // so they are sent by hand. Without this line the preview could still be alive at the check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(viva.isNull());
}

TEST_F(Listados, LasCopiasPasanDe16Bits)
{
    report::ImpresorasPrueba impresoras({QStringLiteral("Oficina")}, salida_);
    report::FijaImpresoraActual(QStringLiteral("Oficina"));
    ListImp v;
    ASSERT_TRUE(v.EligeNodo(QStringLiteral("C14")));
    // 40000 is above 32767, the largest signed 16-bit number, so a count squeezed into that type
    // would come out wrong. An empty box means one copy.
    const struct {
        const char *texto;
        int copias;
    } casos[] = {{"3", 3}, {"40000", 40000}, {"", 1}};
    // The same window and printer serve all three cases, so the job just printed is the last one
    // in the list.
    for (const auto &c : casos) {
        v.findChild<QComboBox *>(QStringLiteral("Copias"))->setCurrentText(QString::fromLatin1(c.texto));
        v.Visualiza(2);
        ASSERT_FALSE(impresoras.Impresiones().empty());
        EXPECT_EQ(impresoras.Impresiones().back().copias, c.copias) << c.texto;
    }
    // Typed, what is no number of copies is refused, and nothing is printed.
    ui::DialogosGuion dialogos;
    dialogos.Responde(ui::vbOK);
    v.show();
    // The refusals are tried with real key strokes in the combo's edit field, and not by setting
    // its text as above. The window has to be shown for the field to take the focus.
    QLineEdit *copias = v.findChild<QComboBox *>(QStringLiteral("Copias"))->lineEdit();
    copias->setFocus();
    copias->clear();
    // The jobs printed so far; the count must stay at this number after each refusal.
    const size_t impresas = impresoras.Impresiones().size();
    for (const char *tecleado : {"2x", "0"}) {
        SCOPED_TRACE(tecleado);
        // Clears the messages of the pass before, so that the count of one below stands for this
        // text alone.
        dialogos.Limpia();
        dialogos.Responde(ui::vbOK);
        copias->clear();
        QTest::keyClicks(copias, QString::fromLatin1(tecleado));
        v.Visualiza(2);
        ASSERT_EQ(dialogos.Mensajes().size(), 1);
        // The message begins by quoting what was typed, so the user sees which text was refused.
        EXPECT_TRUE(dialogos.Mensajes()[0].startsWith(QStringLiteral("«") + QString::fromLatin1(tecleado) + QStringLiteral("» no es")))
            << dialogos.Mensajes()[0].toStdString();
        EXPECT_EQ(impresoras.Impresiones().size(), impresas);
    }
}

// A range box takes what its range does: a code of its kind, filled out to
// the range's width however the box is left, or a document's number.
TEST_F(Listados, CadaRangoTomaLosCodigosDeSuClaseOLosNumerosDeSusDocumentos)
{
    ui::DialogosGuion dialogos;
    ListImp v;
    v.show();
    // Types as a user would and leaves with Tab, since it is on leaving the box that a code is
    // filled out or a wrong entry is reported. Returns the box so the caller can read what it
    // holds afterwards.
    const auto teclea = [&v](const char *caja, const char *texto) {
        QLineEdit *c = v.findChild<QLineEdit *>(QString::fromLatin1(caja));
        c->setFocus();
        c->clear();
        QTest::keyClicks(c, QString::fromLatin1(texto));
        QTest::keyClick(c, Qt::Key_Tab);
        return c;
    };
    ASSERT_TRUE(v.EligeNodo(QStringLiteral("C1")));
    // Article codes are filled out to ten digits and family codes to four, so the same box
    // treatment depends on the range: 25 becomes 0000000025, 7 becomes 0007.
    EXPECT_EQ(teclea("Text1", "25")->text(), QStringLiteral("0000000025"));
    EXPECT_EQ(teclea("Text3", "7")->text(), QStringLiteral("0007"));
    EXPECT_EQ(v.Entradas().texto3, QStringLiteral("0007"));

    // The sales journal's second range runs over invoice numbers.
    ASSERT_TRUE(v.EligeNodo(QStringLiteral("D6")));
    // The same box that gave 0007 for a family now keeps 7, because a document number is not
    // padded. The kind of range has to change with the node.
    EXPECT_EQ(teclea("Text3", "7")->text(), QStringLiteral("7"));
    EXPECT_EQ(v.Entradas().texto3, QStringLiteral("7"));
    // The answer is queued before the typing, because the message comes up while teclea is still
    // running.
    dialogos.Responde(ui::vbOK);
    QLineEdit *factura = teclea("Text3", "7b");
    ASSERT_EQ(dialogos.Mensajes().size(), 1);
    EXPECT_TRUE(dialogos.Mensajes()[0].startsWith(QStringLiteral("«7b» no es"))) << dialogos.Mensajes()[0].toStdString();
    // The refused text stays in the box for the user to correct.
    EXPECT_EQ(factura->text(), QStringLiteral("7b"));

    // Back to families: codes again.
    ASSERT_TRUE(v.EligeNodo(QStringLiteral("C1")));
    // Checks the way back too: after a listing with numbers, the box must take codes again.
    EXPECT_EQ(teclea("Text3", "12")->text(), QStringLiteral("0012"));
    EXPECT_TRUE(dialogos.Errores().isEmpty()) << dialogos.Errores().join(u'\n').toStdString();
}

TEST_F(Listados, UnFalloEnPapelSeAvisaComoEnPantalla)
{
    report::ImpresorasPrueba impresoras({QStringLiteral("Oficina")}, salida_);
    ListImp v;
    ASSERT_TRUE(v.EligeNodo(QStringLiteral("E5")));
    // The path is known only after the node is chosen, and the file is removed after that, so the
    // failure comes when the listing runs and not when it is picked.
    QFile::remove(v.Definicion().plantilla); // a template gone from the folder
    // Preview first, then paper: both must report the missing template with the same single
    // message. The dialogs are made anew in each pass, so the count is for that mode alone.
    for (int modo : {1, 2}) {
        ui::DialogosGuion dialogos;
        v.Visualiza(modo);
        ASSERT_EQ(dialogos.Peticiones().size(), 1) << modo;
        EXPECT_EQ(dialogos.Ultima().titulo, QStringLiteral("TORVEX 3.- Impresión de Informes"));
        EXPECT_TRUE(dialogos.Ultima().texto.startsWith(QStringLiteral("Se ha producido el siguiente error en el informe ")
                                                       + CarpetaPrograma()));
        EXPECT_EQ(dialogos.Ultima().icono, ui::vbCritical);
    }
    // Neither attempt may leave a job on the printer.
    EXPECT_TRUE(impresoras.Impresiones().empty());
}

} // namespace
} // namespace torvex::reports
