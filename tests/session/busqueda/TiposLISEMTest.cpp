// Every lookup kind on a small company: its list, its caption and the code
// that picking a row hands back.
#include "EmpresaFicticia.h"

#include "data/companias/CarteraContabilidad.h"
#include "data/companias/Empresas.h"
#include "data/companias/EntidadesBancarias.h"
#include "data/companias/FamiliasEcommerce.h"
#include "data/companias/FormasPago.h"
#include "data/companias/Movimientos.h"
#include "data/companias/Ofertas.h"
#include "data/companias/PlanContable.h"
#include "data/companias/Proveedores.h"
#include "data/companias/RecibosCartera.h"
#include "data/companias/TiposOperaciones.h"
#include "data/companias/Zonas.h"
#include "data/compras/ComprasAlbaranes.h"
#include "data/compras/ComprasFacturas.h"
#include "data/compras/ComprasPedidos.h"
#include "data/empresa/DatosAuxiliares.h"
#include "data/maestros/Almacenes.h"
#include "data/maestros/Articulos.h"
#include "data/maestros/Clientes.h"
#include "data/maestros/Escandallos.h"
#include "data/maestros/Fabricantes.h"
#include "data/maestros/Familias.h"
#include "data/maestros/Presupuestos.h"
#include "data/maestros/Representantes.h"
#include "data/maestros/TiposCliente.h"
#include "data/produccion/MProduccion.h"
#include "data/sesion/Cajas.h"
#include "data/sesion/Dispositivos.h"
#include "data/sesion/Etiquetas.h"
#include "data/sesion/CodigosPostales.h"
#include "data/sesion/Divisas.h"
#include "data/sesion/Idiomas.h"
#include "data/ventas/Albaranes.h"
#include "data/ventas/Facturas.h"
#include "data/ventas/Pedidos.h"
#include "session/busqueda/LISEM.h"
#include "session/busqueda/ModeloBusqueda.h"
#include "session/busqueda/RejaBusqueda.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

using namespace torvex;
using namespace torvex::data;
using namespace torvex::session;
using test::Anade;

namespace {

// One lookup kind with the row it needs and the result expected when the first line of its list is
// picked. The rows of all the cases sit in the tables together, so codigo is not always the code
// in fila: kind 50003 adds A003 but expects A002, which kind 12 added.
struct Caso {
    int tipo;
    // Address of the global recordset, not a copy of it, so it is read only when the row is added
    // or the index checked.
    dao::RecordsetRef *tabla;
    test::CamposFila fila; // comes first in the kind's list
    const char *codigo;
    // When false the code goes to CodigoSeleccionado instead; the test checks that the other of
    // the two keeps its old value.
    bool valor;          // the code goes to ValorSeleccionado
    const char *indice;  // made current on the table; "" none
};

// Several kinds share a table and are told apart by the row each expects first. Kinds 8 and 88
// both read RsFORMASPAGO, where the rows differ in FORMTPV: 8 expects 0009 and 88 expects 0008.
// Kinds 21 and 23 do the same with suppliers, the second row being marked in ProvTransportista. A
// row added here for one kind can therefore change the first line of another; the AAA, AAB and AAC
// prefixes keep the order under control.
std::vector<Caso> casos()
{
    // The same series the fixture's toolbar shows, used by the sales and purchase documents below.
    const QVariant serie = QStringLiteral("00");
    return {
        {1, &RsEMP, {{"MENUMEMPRESA", "00009"}, {"MENOMBRE", "AAA Primera"}}, "00009", true, ""},
        {2, &RsALMACEN, {{"ALMCODIGO", "0009"}, {"ALMDESCRI", "AAA Almacén"}}, "0009", false, ""},
        {3, &RsPOSTA, {{"CPOSTAL", "28001"}, {"LOCALI", "AAA Localidad"}}, "28001", true, "CPNU"},
        {4, &RsMONEDATAB, {{"MONCODIGO", "AAA"}, {"MONDESCRIPCION", "AAA Moneda"}}, "AAA", false, ""},
        {5, &RsFABRICA, {{"FABCODIGO", "0009"}, {"FABDESCRIPCION", "AAA Fabricante"}}, "0009", false, "FABINDICE"},
        {6, &RsDELEG, {{"ZCOD", "01001"}, {"ZDEL", "AAA Administración"}, {"ZADM", "Álava"}}, "01001", false,
         "DELNUN"},
        {7, &RsENTIDAD, {{"ENTCODIGO", "0009"}, {"ENTDESCRI", "AAA Banco"}, {"ENTCUENTA", "123"}}, "0009", false,
         "ENTIDADINDICE"},
        {8, &RsFORMASPAGO, {{"FORMCODIGO", "0009"}, {"FORMDESCRI", "A aplazado"}, {"FORMTPV", "0"}}, "0009", false,
         ""},
        {88, &RsFORMASPAGO, {{"FORMCODIGO", "0008"}, {"FORMDESCRI", "A caja"}, {"FORMTPV", "1"}}, "0008", false,
         ""},
        {9, &RsZONATAB, {{"ZONCODIGO", "0009"}, {"ZONDESCRIPCION", "AAA Zona"}}, "0009", true, "ZONASINDICE"},
        {10, &RsFAMI, {{"FAMICODIGO", "0009"}, {"FAMIDESCRIPCION", "AAA Familia"}}, "0009", false, "FAMIINDICE"},
        {11, &RsArticulosTabla, {{"ArtCodigo", "A001"}, {"Descripcion", "AAA Artículo"}, {"Familia", "0001"}}, "A001",
         false, "ARTCODIGOINDICE"},
        // raw materials only: the article above is not one
        {12, &RsArticulosTabla, {{"ArtCodigo", "A002"}, {"Descripcion", "AAB Materia"}, {"TipoMateriaPrima", "1"}},
         "A002", false, "ARTCODIGOINDICE"},
        {14, &RsOfertasTabla, {{"OfCodigo", "0009"}, {"OfDescripcion", "AAA Oferta"}}, "0009", false, "OfertasIndex1"},
        {15, &RsTIPOCLI, {{"TIPOCODIGO", "0009"}, {"TIPODESCRIPCION", "AAA Tipo"}}, "0009", false, "TIPOINDICE"},
        {16, &RsCarteraTabla, {{"CarCodigo", "0009"}, {"CarDescripcion", "AAA Cartera"}}, "0009", false,
         "CARCODIGOINDICE"},
        {17, &RsREPTABLA, {{"REPCODIGO", "0009"}, {"REPDESCRI", "AAA Representante"}}, "0009", false, "REPINDICE"},
        {18, &RsIdiomasTabla, {{"IDICODIGO", "0009"}, {"IDIDESCRIP", "AAA Idioma"}}, "0009", false, "IDICODIGOINDICE"},
        {20, &RsClientesTabla, {{"CliCodigo", "0000000009"}, {"CliNombre", "AAA Cliente"}}, "0000000009", false,
         "CLICODIGOINDICE"},
        {21, &RsProveedoresTabla, {{"PROVCODIGO", "0000000009"}, {"PROVNOMBRE", "AAA Proveedor"}}, "0000000009",
         false, "PROVCODIGOINDICE"},
        {22, &RsPresupuestoTabla,
         {{"PRECOMNumero", 7}, {"PRECOMCanal", serie}, {"PRECOMNombrecli", "AAA"}, {"PRECOMFecha", "01/02/2026"}}, "7",
         false, "PresupuestoNumIndice"},
        {23, &RsProveedoresTabla,
         {{"PROVCODIGO", "0000000008"}, {"PROVNOMBRE", "AAA Transportes"}, {"ProvTransportista", "1"}}, "0000000008",
         false, "PROVCODIGOINDICE"},
        {24, &RsESCANTABLA, {{"ESCANCODIGO", "0009"}, {"ESCANDESCRI", "AAA Escandallo"}}, "0009", false,
         "ESCANINDICENUM"},
        {25, &TablaPedidos, {{"PEDIDOSNumero", 5}, {"PEDIDOSCanal", serie}, {"PEDIDOSNombrecli", "AAA"}}, "5", false,
         "PedidosNumIndice"},
        {26, &TablaAlbaranes, {{"ALBARANNumero", 6}, {"ALBARANCanal", serie}, {"ALBARANNombrecli", "AAA"}}, "6", false,
         "AlbaranesNumIndice"},
        {27, &TablaFacturas,
         {{"FACTURANumero", 8}, {"FACTURACanal", serie}, {"FACTURANombrecli", "AAA"}, {"FACTURATotal", 121.5}}, "8",
         false, "FACTURANumIndice"},
        {28, &RsComprasPedidosTabla,
         {{"COMPRASPEDIDOSNumero", 3}, {"COMPRASPEDIDOSCanal", serie}, {"COMPRASPEDIDOSNombrecli", "AAA"}}, "3", false,
         "COMPRASPedidosNumIndice"},
        {29, &RsComprasAlbaranesTabla,
         {{"COMPRASALBARANNumero", 4}, {"COMPRASALBARANCanal", serie}, {"COMPRASALBARANNombrecli", "AAA"}}, "4", false,
         "COMPRASALBARANESNumIndice"},
        {30, &RsComprasFacturaTabla,
         {{"COMPRASFACTURANumero", 2}, {"COMPRASFACTURACanal", serie}, {"COMPRASFACTURANombrecli", "AAA"}}, "2", false,
         "COMPRASFACTURANumIndice"},
        {31, &RsTIPOSGTS, {{"TIPOSCODIGO", "0009"}, {"TIPOSDESCRI", "AAA Operación"}}, "0009", false,
         "TIPOSGTSINDICE"},
        {40, &Rscta, {{"numcuenta", "4300001"}, {"titulodelacuenta", "AAA Cuenta"}}, "4300001", true, "INDcta"},
        {41, &RsECOMERCEFAMITABLA, {{"ECOMERCEFAMICODIGO", "0009"}, {"ECOMERCEFAMIDESCRIPCION", "AAA Web"}}, "0009",
         false, "ECOMERCEFAMIINDICE"},
        {42, &RsGRUPOS, {{"CODGRUP", "0009"}, {"DESCRIPCIONGRUP", "AAA Grupo"}}, "0009", false, "GRUPOSINDICE"},
        {43, &RsCAJASTABLA, {{"CAJASCODIGO", "0009"}, {"CAJASDESCRIPCION", "AAA Caja"}}, "0009", false, "CAJASINDICE"},
        {51, &RsVisorTabla, {{"DispVisCodigo", "0000"}, {"DispVisNombre", "Visor"}}, "0000", false, ""},
        {52, &RsImpresorasTabla, {{"DispimpCodigo", "0000"}, {"DispimpNombre", "Impresora"}}, "0000", false, ""},
        {53, &RsCajonesTabla, {{"DispcajCodigo", "0000"}, {"DispcajNombre", "Cajón"}}, "0000", false, ""},
        {54, &RsLectorTabla, {{"DisplecCodigo", "0000"}, {"DisplecNombre", "Lector"}}, "0000", false, ""},
        {55, &RsBasculasTabla, {{"DispbasCodigo", "0000"}, {"DispbasNombre", "Báscula"}}, "0000", false, ""},
        {56, &RsGruposTabla, {{"DispgrpCodigo", "0000"}, {"DispgrpNombre", "Grupo"}}, "0000", false, ""},
        {333, &RsACUCARTERATABLA,
         {{"ACUCARTERAEJERCICIO", "2026"}, {"ACUCARTERACODIGO", "0001"}, {"ACUCARTERAFACTURA", 1},
          {"ACUCARTERANUMRECIBO", "1"}, {"ACUCARTERADESCRICLIENTE", "AAA"}},
         "1", false, "ACUCARTERAINDICERECIBO"},
        {444, &RsREMESAS, {{"REMESANUMERO", "12"}, {"REMESABANCO", "0003"}, {"REMESAIMPORTE", 10.0}}, "12", false,
         "REMESAINDICE"},
        {555, &RsETIQUETAS, {{"ETIQUETAID", "0009"}, {"ETIQUETANOMBRE", "AAA Etiqueta"}}, "0009", false, ""},
        {50001, &RsPRODUCCION,
         {{"NORDEN", "2600000001"}, {"ESTADO", "1"}, {"DESCART", "AAA Mesa"}, {"CODCLI", "0000000009"},
          {"DESCLI", "AAA Cliente"}},
         "2600000001", false, ""},
        {50002, &RsOPERARIOS, {{"CODOP", "00009"}, {"NOMOP", "AAA Operario"}}, "00009", false, ""},
        // within the raw materials, the one of kind 12 comes first
        {50003, &RsArticulosTabla, {{"ArtCodigo", "A003"}, {"Descripcion", "AAC Materia"}, {"TipoMateriaPrima", "1"}},
         "A002", false, ""},
        // customers of the orders, by code: this order's comes before the one above
        {50004, &RsPRODUCCION, {{"NORDEN", "2600000002"}, {"CODCLI", "0000000003"}, {"DESCLI", "BBB Cliente"}},
         "0000000003", false, ""},
    };
}

// googletest makes a new fixture object for each test, so the company is built again every time.
// The counts expected below rely on this: one test adds an offer, while another expects a list of
// offers with 0 rows.
class TiposLISEM : public ::testing::Test
{
protected:
    test::EmpresaFicticia empresa;
};

// Adds the rows of all the cases first, then opens the dialog once per case, presses Return on the
// line it opens on and checks the caption, the code handed back, the closed window and the table's
// index.
TEST_F(TiposLISEM, CadaTipoListaYDevuelveLaFilaElegida)
{
    const auto todos = casos();
    QList<int> probados;
    // A separate loop from the one that opens the dialogs, so every kind is tried on the same full
    // data, whatever its place in the table.
    for (const Caso &c : todos) {
        Anade(*c.tabla, c.fila);
        probados << c.tipo;
    }
    // A second remittance and receipt, so that their numeric order shows.
    Anade(RsREMESAS, {{"REMESANUMERO", "9"}, {"REMESABANCO", "0001"}});
    Anade(RsACUCARTERATABLA, {{"ACUCARTERAEJERCICIO", "2026"}, {"ACUCARTERACODIGO", "0001"}, {"ACUCARTERAFACTURA", 2},
                              {"ACUCARTERANUMRECIBO", "10"}, {"ACUCARTERADESCRICLIENTE", "AAA"}});
    // Kind 111 has no entry in casos(): it is added by hand for the comparison below, and the loop
    // that opens the dialogs does not reach it.
    probados << 111;
    // The comparison depends on order, and casos() is not sorted: 88 comes between 8 and 9. A new
    // kind added to TiposDeBusqueda() without a case here makes the check fail.
    std::sort(probados.begin(), probados.end());
    EXPECT_EQ(probados, TiposDeBusqueda()); // every kind is here

    for (const Caso &c : todos) {
        SCOPED_TRACE(c.tipo);
        ValoresBusqueda &v = busqueda();
        // The dialog takes its kind from this shared object and leaves its result there, so it is
        // emptied before each case and filled in before the dialog is built.
        v = ValoresBusqueda{};
        v.TipoBusqueda = c.tipo;
        // Both results start with the same marker, which shows afterwards which one was written
        // and that the other was left alone.
        v.CodigoSeleccionado = v.ValorSeleccionado = QStringLiteral("previo");
        // Clears the current index, so that the name found after the pick cannot be one left from
        // before.
        if (*c.indice)
            (*c.tabla)->setIndex(QString());
        LISEM d;
        d.show();
        QCoreApplication::processEvents();
        // The grid counts its heading as row 0, so a list of 4 rows has Rows() equal to 5.
        const int filas = d.busi()->Rows() - 1;
        // Stops the test here when the list is empty, because Return would then have no row to
        // take.
        ASSERT_GE(filas, 1);
        const TipoBusquedaDef *def = DefinicionBusqueda(c.tipo);
        // Only exactly one row takes the singular; 0 rows reads "0 Registros".
        const QString palabra = filas == 1 ? QStringLiteral(" Registro") : QStringLiteral(" Registros");
        // Kinds 11 and 12 show a fixed caption instead of the title in their definition. Both
        // branches end in a space and the check adds another, so two spaces stand before the
        // number, as in "Búsqueda de Artículos  2 Registros".
        const QString titulo = c.tipo == 11 || c.tipo == 12 ? QStringLiteral("Búsqueda de Artículos ") : def->titulo + u' ';
        EXPECT_EQ(d.findChild<QLabel *>("BAJO")->text(), titulo + u' ' + QString::number(filas) + palabra);

        d.busi()->setFocus();
        // No arrow key is sent first, so Return takes the row that is current when the dialog
        // opens, which has to be the first one for the expected code to match.
        QTest::keyClick(d.busi(), Qt::Key_Return);
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(c.valor ? v.ValorSeleccionado : v.CodigoSeleccionado, c.codigo);
        // The result not meant for this kind must still hold the marker.
        EXPECT_EQ(c.valor ? v.CodigoSeleccionado : v.ValorSeleccionado, "previo");
        if (*c.indice) {
            // Compared in capitals, so a difference in case between the two spellings of an index
            // name does not matter.
            EXPECT_EQ((*c.tabla)->index().toUpper(), QString::fromLatin1(c.indice).toUpper());
        }
        // A remittance hands back its bank as well. The other remittance has bank 0001, so 0003
        // also confirms that the row taken was number 12.
        if (c.tipo == 444) {
            EXPECT_EQ(v.BancoRemesaSeleccionada, "0003");
        }
    }
}

// Reads captions and cells without showing the first two dialogs, so the constructor alone must
// have loaded the list. The earlier dialogs stay alive while later ones are built for other kinds.
TEST_F(TiposLISEM, TitulosConSuCuenta)
{
    busqueda().TipoBusqueda = 2;
    LISEM almacenes;
    // No warehouse is added in this test, so the 4 rows come from the creation of the company's
    // files.
    EXPECT_EQ(almacenes.findChild<QLabel *>("BAJO")->text(), "  Búsqueda de almacenes  4 Registros");
    // Row 0 holds the column headings and row 1 the first record.
    EXPECT_EQ(almacenes.busi()->TextMatrix(0, 1), "Almacen");
    EXPECT_EQ(almacenes.busi()->TextMatrix(1, 1), "Almacén principal");

    busqueda().TipoBusqueda = 41; // one online-shop family
    LISEM unaFila;
    EXPECT_EQ(unaFila.findChild<QLabel *>("BAJO")->text(), " Indice Alfabético de Familias e-Commerce  1 Registro");

    busqueda().TipoBusqueda = 14; // no offers
    LISEM vacia;
    EXPECT_EQ(vacia.findChild<QLabel *>("BAJO")->text(), "  Tipos de Oferta  0 Registros");
    vacia.show();
    // Set after the dialog is built, so only the key press could change it.
    busqueda().CodigoSeleccionado = QStringLiteral("previo");
    QTest::keyClick(vacia.busi(), Qt::Key_Return); // no row to take
    // Unlike a successful pick, which hides the dialog, Return on an empty list leaves it open and
    // the earlier code in place.
    EXPECT_TRUE(vacia.isVisible());
    EXPECT_EQ(busqueda().CodigoSeleccionado, "previo");
}

// A lookup whose database is not open must behave like one over an empty table, with a count of 0
// and just the heading row, and not fail.
TEST_F(TiposLISEM, UnaBaseCerradaDaUnaListaVacia)
{
    // Must come before the dialog is built, since the list is loaded during construction.
    CierraBDFabricantes();
    busqueda().TipoBusqueda = 5;
    LISEM d;
    EXPECT_EQ(d.findChild<QLabel *>("BAJO")->text(), "  Búsqueda de Fabricantes  0 Registros");
    EXPECT_EQ(d.busi()->Rows(), 1);
}

} // namespace

namespace {

// The production orders show their state as a word; the orders' customers
// are listed once per code and name.
TEST_F(TiposLISEM, OrdenesDeProduccionYSusClientes)
{
    // The first element is spelled as std::tuple to fix the type for the braced ones after it.
    // Empty texts become null values, so the fourth order has no customer at all, not one with a
    // blank code.
    for (auto [orden, estado, cliente, nombre] :
         {std::tuple{"2600000001", "1", "0000000002", "Muebles Sur"}, {"2600000002", "3", "0000000002", "Muebles Sur"},
          {"2600000003", "2", "0000000002", "Muebles del Sur"}, {"2600000004", "0", "", ""}})
        Anade(RsPRODUCCION, {{"NORDEN", orden}, {"ESTADO", estado}, {"CODCLI", *cliente ? QVariant(cliente) : QVariant()},
                             {"DESCLI", *nombre ? QVariant(nombre) : QVariant()}});
    busqueda().TipoBusqueda = 50001;
    LISEM ordenes;
    QStringList estados;
    // Starts at 1 to skip the headings.
    for (int f = 1; f < ordenes.busi()->Rows(); ++f)
        estados << ordenes.busi()->TextMatrix(f, 1);
    // In order of number, the states 1, 3, 2 and 0 read "En Curso", an empty text, "Finalizada"
    // and "Pendiente".
    EXPECT_EQ(estados, (QStringList{"En Curso", "", "Finalizada", "Pendiente"}));

    busqueda().TipoBusqueda = 50004;
    LISEM clientes;
    QStringList filas;
    for (int f = 1; f < clientes.busi()->Rows(); ++f)
        filas << clientes.busi()->TextMatrix(f, 0) + u' ' + clientes.busi()->TextMatrix(f, 1);
    // Four orders give two lines. The first two share code and name and merge into one; the third
    // has the same code but another name and keeps its own line; the fourth, without a customer,
    // gives none.
    EXPECT_EQ(filas, (QStringList{"0000000002 Muebles Sur", "0000000002 Muebles del Sur"}));
}

} // namespace
