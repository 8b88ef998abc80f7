/*
 * Creates companies on disk and checks the files, layouts, seed rows, progress reports and error
 * messages that result. The session steers it all: its year goes into file names and its company
 * folder says where files are made, so both are set before anything is built. Accounts travel from
 * a master chart, written by the tests, into the company's own chart, either as part of
 * CreacionEmpresa::Creador or by calling VERCUANTAS alone. Databases and recordsets are globals
 * shared by the modules, so they have to be closed before their files are removed or another
 * company is begun.
 */
#include "data/CierraBases.h"
#include "data/ModuloFichero.h"
#include "data/companias/BarrasPersonalizadas.h"
#include "data/companias/Bloqueos.h"
#include "data/companias/Caducidades.h"
#include "data/companias/CarteraContabilidad.h"
#include "data/companias/Ciclos.h"
#include "data/companias/Comisiones.h"
#include "data/companias/ConfiguradorDocumentos.h"
#include "data/companias/EntidadesBancarias.h"
#include "data/companias/ExportTxt.h"
#include "data/companias/FormasPago.h"
#include "data/companias/Imagenes.h"
#include "data/companias/Modelo115.h"
#include "data/companias/Modelo180.h"
#include "data/companias/Modelo300.h"
#include "data/companias/Movimientos.h"
#include "data/companias/Ofertas.h"
#include "data/companias/Operaciones.h"
#include "data/companias/Produccion.h"
#include "data/companias/Proveedores.h"
#include "data/companias/RecibosCartera.h"
#include "data/companias/Stocks.h"
#include "data/companias/TiposOperaciones.h"
#include "data/companias/Zonas.h"
#include "data/companias/CodigosBarras.h"
#include "data/companias/Comunicaciones.h"
#include "data/companias/CreacionEmpresa.h"
#include "data/companias/Ecommerce.h"
#include "data/companias/FamiliasEcommerce.h"
#include "data/companias/MaestroCuentas.h"
#include "data/companias/PlanContable.h"
#include "data/empresa/Contadores.h"
#include "data/maestros/Almacenes.h"
#include "platform/core/PathParts.h"
#include "platform/core/ProgramFolder.h"
#include "platform/core/Sesion.h"
#include "platform/dao/DBEngine.h"
#include "support/FailingVfs.h"
#include "support/HechosEsquema.h"
#include "support/TestEnv.h"
#include "platform/ui/DialogosGuion.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace torvex;
using namespace torvex::data;

namespace {

// Gives each test the same year, user and account length, and no master chart. The databases are
// globals that outlive a test object, so they are closed on both sides of each test.
class CreacionEmpresaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Comes before the removal below, since a master chart still open from earlier would be
        // deleted under its own recordset, or not deleted at all on a platform that locks open
        // files.
        CIERRABASES();
        // A test that does not call maestro therefore starts with no master chart file, which the
        // last test relies on.
        QFile::remove(RutaMaestroCuentas());
        // The expected names further down are spelled with this year, as in STOCKS2026.MDB, so
        // changing it here means changing them too.
        sesion().EjercicioActivo = "2026";
        sesion().UsuarioActivo = "ADMIN";
        // Seeded accounts are checked at this length: the group looked up after a creation has
        // 6290000000, ten digits.
        sesion().DigitosCuenta = 10;
    }
    void TearDown() override { CIERRABASES(); }

    // A master chart as shipped; its titles may be longer than a company's.
    static void maestro(const std::vector<std::pair<QString, QString>> &filas)
    {
        // Widens a copy of the layout, so the module's own stays as it is. With 50 characters the
        // 42 of the longest title used below fit whole in the master chart, and any shortening
        // seen later was done while copying to the company.
        EsquemaFichero ancho = EsquemaMaestroCuentas();
        ancho[0].campos[1].tamano = 50;
        CreaFichero(RutaMaestroCuentas(), ancho);
        AbreBDMaestroCuentas();
        for (const auto &[n, t] : filas) {
            RsBcta->AddNew();
            RsBcta->setValue("Bnumcuenta", n);
            RsBcta->setValue("Btitulodelacuenta", t);
            RsBcta->Update();
        }
        // Closed again so that the code under test finds the chart as a file on disk and has to
        // open it by itself, not lean on a recordset left open here.
        CierraBDMaestroCuentas();
    }
    // Lists the company's chart as "number=title", for example "430=Clientes". It walks the index
    // on the account number, so the order does not depend on how rows were added and the lists can
    // be compared directly. The company's chart has to be open, and the walk leaves its recordset
    // at the end.
    static QStringList cuentas()
    {
        QStringList l;
        Rscta->setIndex("indcta");
        Rscta->MoveFirst();
        while (!Rscta->eof()) {
            l << Rscta->value("numcuenta").toString() + "=" + Rscta->value("titulodelacuenta").toString();
            Rscta->MoveNext();
        }
        return l;
    }
    // A new one for each test, so the messages read from it belong to that test alone. An empty
    // list is how the tests assert that nothing was told to the user.
    ui::DialogosGuion guion;
};

// One full creation, looked at from all sides: the progress calls, the folder's contents, the
// layout of each listed file, then the seed rows. The later parts use what Creador left on disk
// and open, so their order after it matters.
TEST_F(CreacionEmpresaTest, ANewCompanyGetsItsFilesSeedsAndProgress)
{
    maestro({{"430", "Clientes"}});
    // Has to come before Creador, because it points the session at the new company's folder, where
    // the files are then made. The second call with the same code returns false, so a code can be
    // prepared only once while its folder exists.
    ASSERT_TRUE(CreacionEmpresa::PreparaCarpeta("00042"));
    EXPECT_EQ(sesion().CarpetaEmpresa, *CarpetaDeEmpresa("00042"));
    EXPECT_FALSE(CreacionEmpresa::PreparaCarpeta("00042")) << "an existing folder is never reused";

    QStringList captions;
    QList<int> barras;
    // The callback is called once for each step with the step and the bar's percentage. Both lists
    // grow together, so the same position in each speaks of the same step.
    const QStringList fallos = CreacionEmpresa::Creador([&](const PasoCreacion &p, int barra) {
        captions << p.caption;
        barras << barra;
    });
    EXPECT_TRUE(fallos.isEmpty()) << fallos.join('\n').toStdString();
    // An ASSERT, not an EXPECT, because the lines below index up to 39 and a shorter list would be
    // read past its end.
    ASSERT_EQ(captions.size(), 40);
    EXPECT_EQ(captions[0], "Creando Cuentas PGC");
    EXPECT_EQ(captions[4], "Creando Gastos...");
    EXPECT_EQ(captions[39], "Las bases de datos han sido creadas correctamente");
    EXPECT_EQ(barras[0], 0);
    EXPECT_EQ(barras[3], 9);
    EXPECT_EQ(barras[4], 9); // the expenses step leaves the bar
    // The bar waits at 99 during the four steps before the closing message, and that message
    // brings the 100.
    for (int i = 35; i < 39; ++i)
        EXPECT_EQ(barras[i], 99) << i;
    EXPECT_EQ(barras[39], 100);
    EXPECT_TRUE(guion.Mensajes().isEmpty()) << guion.Mensajes().join('\n').toStdString();

    // Every file of the company, and nothing else, stands in its folder.
    QStringList esperados = {
        "Plan Contable.MDB", "Acumulados 2026.MDB", "Apuntes del ejercicio2026.mdb", "BLOQUEOS.MDB",
        "TIPOS DE OPERACIONES.MDB", "ALMACENES.MDB", "STOCKS2026.MDB", "PRODUCCION.MDB", "Contadortmp2026.mdb",
        "FABRICANTES.MDB", "ESCANDALLOS.MDB", "ENTIDADES BANCARIAS.MDB", "CONFIGURADORDEDOCUMENTOS.MDB", "ZONAS.MDB",
        "ECOMMERCE.MDB", "FAMILIAS ECOMMERCER.MDB", "FORMAS DE PAGO.MDB", "FAMILIAS DE ARTICULOS.MDB",
        "MODELO IVA 300.MDB", "18202600042.MDB", "M1152026.MDB", "EXPORTTXT.MDB", "CICLOS.MDB", "ARTICULOS.MDB",
        "caducidades2026.MDB", "Clientes.mdb", "Proveedores.mdb", "TIPOS DE CLIENTES.MDB", "IMAGENES.MDB",
        "Cartera Contabilidad.mdb", "REPRESENTANTES DE EMPRESA.MDB", "Presupuestos2026.MDB", "Pedidos2026.MDB",
        "ComprasPedidos2026.MDB", "Albaranes2026.MDB", "ComprasAlbaranes2026.MDB", "Facturas2026.MDB",
        "ComprasFacturas2026.MDB", "Comisiones2026.MDB", "RECIBOSCARTERA.MDB", "CodigosDeBarras.MDB",
        "Comunicaciones.MDB", "Ofertas.mdb", "Movimientos.mdb", "OPERACIONES2026.MDB"};
    // Takes plain files only, so a subfolder would not show up here. Both lists are put in upper
    // case, since the names mix .mdb and .MDB, and sorted, since the folder's order is not the
    // list's. Comparing them whole catches an extra file as well as an absent one. Year and
    // company code are part of some names: 18202600042.MDB ends in 2026 and 00042.
    QStringList hay = QDir(sesion().CarpetaEmpresa).entryList(QDir::Files);
    for (QString &f : esperados)
        f = f.toUpper();
    for (QString &f : hay)
        f = f.toUpper();
    esperados.sort();
    hay.sort();
    EXPECT_EQ(hay, esperados);
    // This one is shared by the companies and stands in the program folder, which is why the list
    // above does not have it.
    EXPECT_TRUE(QFile::exists(RutaEnPrograma("BARRAS PERSONALIZADAS.MDB")));

    // The files of this area, each with exactly its layout.
    struct Fichero {
        // The name is relative to the company's folder; RutaEmpresa completes it.
        const char *nombre;
        EsquemaFichero esquema;
    };
    const Fichero mios[] = {{"Plan Contable.MDB", EsquemaPlanContable()},
                            {"Comunicaciones.MDB", EsquemaComunicaciones()},
                            {"CodigosDeBarras.MDB", EsquemaCodigosBarras()},
                            {"ECOMMERCE.MDB", EsquemaEcommerce()},
                            {"FAMILIAS ECOMMERCER.MDB", EsquemaFamiliasEcommerce()},
                            {"BLOQUEOS.MDB", EsquemaBloqueos()},
                            {"PRODUCCION.MDB", EsquemaProduccion()},
                            {"caducidades2026.MDB", EsquemaCaducidades()},
                            {"ENTIDADES BANCARIAS.MDB", EsquemaEntidadesBancarias()},
                            {"FORMAS DE PAGO.MDB", EsquemaFormasPago()},
                            {"Cartera Contabilidad.mdb", EsquemaCarteraContabilidad()},
                            {"Comisiones2026.MDB", EsquemaComisiones()},
                            {"ZONAS.MDB", EsquemaZonas()},
                            {"IMAGENES.MDB", EsquemaImagenes()},
                            {"CONFIGURADORDEDOCUMENTOS.MDB", EsquemaConfiguradorDocumentos()},
                            {"STOCKS2026.MDB", EsquemaStocks()},
                            {"CICLOS.MDB", EsquemaCiclos()},
                            {"RECIBOSCARTERA.MDB", EsquemaRecibosCartera()},
                            {"Proveedores.mdb", EsquemaProveedores()},
                            {"TIPOS DE OPERACIONES.MDB", EsquemaTiposOperaciones()},
                            {"MODELO IVA 300.MDB", EsquemaModelo300()},
                            {"M1152026.MDB", EsquemaModelo115()},
                            {"18202600042.MDB", EsquemaModelo180()},
                            {"EXPORTTXT.MDB", EsquemaExportTxt()},
                            {"Ofertas.mdb", EsquemaOfertas()},
                            {"Movimientos.mdb", EsquemaMovimientos()},
                            {"OPERACIONES2026.MDB", EsquemaOperaciones()},
                            {"Contadortmp2026.mdb", EsquemaContadores()}};
    for (const Fichero &f : mios) {
        // Opens the file a second time, read-only and in a workspace of its own, because the
        // modules still hold the company's files open. The comparison returns a list of
        // differences, so a failure prints what differs and not just that something does.
        auto db = dao::DBEngine::instance().CreateWorkspace().OpenDatabase(RutaEmpresa(f.nombre), dao::OpenMode::ReadOnly);
        EXPECT_EQ(DiferenciasConEsquema(*db, f.esquema), QStringList()) << f.nombre;
        db->Close();
    }
    // Facts stated for some of those files, so that a slip in a layout above is
    // caught rather than agreed with.
    using dao::FieldType;
    // Short names so that a field fits in a few characters of the table below. D is taken by
    // Double, so Date goes as F; likewise B is the binary type and Y the byte.
    const FieldType T = FieldType::Text, D = FieldType::Double, M = FieldType::Memo, F = FieldType::Date,
                    B = FieldType::LongBinary, L = FieldType::Long, Y = FieldType::Byte;
    // Each row names a file and one of its tables, then the fields, then the indexes. A field
    // entry gives its position or range of positions, the names, the type and, for text, the size:
    // "4-5" with two names is two fields alike, and "12-16" with "DOCCICDOCU1 to DOCCICDOCU5" is
    // five. An index gives its name, its fields in order and two flags, both true for a table's
    // key and both false for an index that only helps lookups. An empty list states that the table
    // has no index.
    const struct {
        const char *fichero;
        // Holds a single table, so a file with several appears once for each: EXPORTTXT.MDB has
        // four rows. A change to a module's layout has to be repeated by hand in its row, or the
        // loop below reports it.
        test::TablaHechos tabla;
    } hechos[] = {
        {"Comunicaciones.MDB",
         {"COMUNICATABLA",
          {{"1", "COMUNICAEMPRESA", T, 5}, {"2", "COMUNICAUSUARIO", T, 35}, {"3", "COMUNICAPUERTO", T, 10},
           {"4-5", "COMUNICABITSPORSEGUN, COMUNICABITSDEDATOS", D}, {"6", "COMUNICAPARIDAD", T, 25},
           {"7", "COMUNICABITSPARADA", T, 5}, {"8", "COMUNICACONTROLFLUJO", T, 25}},
          {{"COMUNICAINDICE", {"COMUNICAEMPRESA", "COMUNICAUSUARIO"}, true, true}}}},
        {"BLOQUEOS.MDB",
         {"BLOQUEOS",
          {{"1", "ASIENTO", T, 7}, {"2", "MES", T, 50}, {"3", "EJERCICIO", T, 4}},
          {{"IDXASIENTO", {"ASIENTO"}, true, true}}}},
        {"CICLOS.MDB",
         {"CICLOTAB",
          {{"1", "CICLOCODIGO", T, 1},
           {"2", "CICDOCU1", T, 1}, {"3", "CICPRINTER1", T, 150}, {"4", "CICDOCU2", T, 1}, {"5", "CICPRINTER2", T, 150},
           {"6", "CICDOCU3", T, 1}, {"7", "CICPRINTER3", T, 150}, {"8", "CICDOCU4", T, 1}, {"9", "CICPRINTER4", T, 150},
           {"10", "CICDOCU5", T, 1}, {"11", "CICPRINTER5", T, 150}, {"12-16", "DOCCICDOCU1 to DOCCICDOCU5", T, 150}},
          {{"CICLOSINDICE", {"CICLOCODIGO"}, true, true}}}},
        {"Plan Contable.MDB",
         {"cta",
          {{"1", "numcuenta", T, 15}, {"2-3", "titulodelacuenta, domicilio", T, 35}, {"4", "cp", T, 5},
           {"5", "localidad", T, 35}, {"6", "nif", T, 10}, {"7-8", "telefono, fax", T, 9},
           {"9-10", "tipodeimpuestohabitual, tipoderetencionhabitual", T, 2}, {"11", "notas", M}},
          {{"indcta", {"numcuenta"}, true, true}, {"indnif", {"nif"}, false, false},
           {"indnom", {"titulodelacuenta"}, false, false}}}},
        {"CodigosDeBarras.MDB",
         {"codigobarrastabla",
          {{"1", "codigobarrascodarticulo", T, 10}, {"2", "codigobarraslogoarticulo", B}},
          {{"codigobarrasindice", {"codigobarrascodarticulo"}, true, true}}}},
        {"Cartera Contabilidad.mdb",
         {"CarteraTabla",
          {{"1", "CarCodigo", T, 4}, {"2", "CarDescripcion", T, 35}, {"3", "Notas", M}, {"4", "CarTipo", T, 1}},
          {{"CarCodigoIndice", {"CarCodigo"}, true, true}, {"CarDescripcionIndice", {"CarDescripcion"}, false, false}}}},
        {"Comisiones2026.MDB",
         {"COMISIONESTAB",
          {{"1", "COMIDOCUMENTO", D}, {"2", "COMIARTICULO", T, 10}, {"3", "COMILINEA", D},
           {"4", "COMIREPRESENTANTE", T, 4}, {"5-6", "COMICOMISION, COMIIMPCOMISION", D}, {"7", "COMILIQUIDADO", T, 1},
           {"8", "COMIFECHALIQUID", T, 10}, {"9-11", "COMIPRECIOVENTA, COMIPRECIOCOSTE, COMIUNIDADCOSTE", D},
           {"12", "COMICODCLIENTE", T, 10}, {"13", "COMINOMCLIENTE", T, 35}, {"14", "COMISIONESDOCUMENTO", T, 4},
           {"15", "COMICANAL", T, 2},
           // The day of the settlement that paid the row, beside its mark.
           {"16", "COMIFECHAPAGO", T, 10}},
          // The series is part of the key, so that two series' documents with
          // one number keep their own rows; the representative's index serves
          // the listings.
          {{"COMIREPINDICE", {"COMIDOCUMENTO", "COMIARTICULO", "COMILINEA", "COMISIONESDOCUMENTO", "COMICANAL"}, true,
            true},
           {"COMIREPINDICEREPRE", {"COMIREPRESENTANTE"}, false, false}}}},
        // Each settlement, and what it paid for each row.
        {"Comisiones2026.MDB",
         {"LIQUIDACIONES",
          {{"1", "LIQNUMERO", D}, {"2", "LIQREPRESENTANTE", T, 4}, {"3-5", "LIQDESDE, LIQHASTA, LIQFECHA", T, 10},
           {"6-7", "LIQVENTAS, LIQCOMISION", D}, {"8", "LIQEJERCICIO", T, 4}},
          {{"LIQINDICE", {"LIQNUMERO"}, true, true}, {"LIQREPINDICE", {"LIQREPRESENTANTE"}, false, false}}}},
        {"Comisiones2026.MDB",
         {"LIQUIDACIONESLINEAS",
          {{"1", "LIQLNUMERO", D}, {"2", "LIQLREPRESENTANTE", T, 4},
           {"3-5", "LIQLDESDE, LIQLHASTA, LIQLFECHALIQ", T, 10}, {"6", "LIQLDOCUMENTO", D}, {"7", "LIQLCANAL", T, 2},
           {"8", "LIQLTIPO", T, 4}, {"9", "LIQLLINEA", D}, {"10", "LIQLARTICULO", T, 10}, {"11", "LIQLFECHA", T, 10},
           {"12", "LIQLCODCLIENTE", T, 10}, {"13", "LIQLNOMCLIENTE", T, 35},
           {"14-16", "LIQLPORCENTAJE, LIQLVENTA, LIQLCOMISION", D}},
          {{"LIQLINDICE", {"LIQLNUMERO", "LIQLDOCUMENTO", "LIQLCANAL", "LIQLTIPO", "LIQLLINEA", "LIQLARTICULO"}, true,
            true}}}},
        {"IMAGENES.MDB",
         {"LOGOTIPO",
          {{"1", "LOGOCODIGO", T, 5}, {"2", "LOGO", B}, {"3", "IMAG", T, 5}, {"4", "MENOMBRE", T, 35},
           {"5", "MECIF", T, 11}, {"6", "MESIGLAS", T, 2}, {"7", "MEDOMICILIO", T, 35}, {"8", "MENUM", T, 5},
           {"9-11", "MEESC, MEPISO, MEPUERTA", T, 3}, {"12", "MECP", T, 5}, {"13", "MELOCALIDAD", T, 35},
           {"14", "METELEFONO", T, 9}, {"15", "MEPROVINCIA", T, 35}, {"16", "MECORREOELECT", T, 50},
           {"17", "MENUMEROFAX", T, 9}, {"18", "empdatosregistro", M}},
          {{"LOGOTIPOINDICE", {"LOGOCODIGO"}, true, true}}}},
        {"STOCKS2026.MDB",
         {"CSTOCK",
          {{"1", "CSTOCKARTICULO", T, 10}, {"2", "CSTOCKALMACEN", T, 4}, {"3", "CSTOCKSTOCK", D},
           {"4-5", "CSTOCKULTIMAENTRADA, CSTOCKULTIMASALIDA", T, 10},
           {"6-12", "CSTOCKPTEENTRAR, CSTOCKPTESALIR, CSTOCKENTPRODUC, CSTOCKSALIRPRODUC, CSTOCKRESERVADO, "
                    "CSTOCKDOCUULTSALIDA, CSTOCKDOCUPTESALIDA", D},
           // The opening stock a new year carries from the year before.
           {"13", "CSTOCKINICIAL", D}},
          {{"CSTOCKINDICENUM", {"CSTOCKARTICULO", "CSTOCKALMACEN"}, true, true}}}},

        {"Proveedores.mdb",
         {"ProveedoresTabla",
          {{"1", "ProvCodigo", T, 10}, {"2", "ProvNombre", T, 35}, {"3", "ProvCif", T, 12},
           {"4-5", "ProvTelefono, ProvFax", T, 15}, {"6", "ProvDireccion", T, 35}, {"7", "ProvCodPostal", T, 5},
           {"8-10", "ProvLocalidad, ProvProvincia, ProvPais", T, 35}, {"11-12", "ProvEMail, Provurl", T, 50},
           {"13-14", "ProvTelefonoAdicional, ProvFaxPedidos", T, 15}, {"15", "ProvIVA", D},
           {"16", "ProvFormaPagoCodigo", T, 4}, {"17", "ProvFormaPagoDesc", T, 35},
           {"18-20", "ProvNumeroPlazos, ProvDiasEntrePagos, ProvFechaFacturaPrimerPago", D},
           {"21-22", "ProvDiaPrimerPago, ProvDiaSegundoPago", T, 2}, {"23-24", "ProvNomComercial, ProvPersonaCont", T, 35},
           {"25", "ProvNumCliente", T, 15}, {"26-28", "ProvCuentaPGC, ProvDescuentoProntoPago, ProvGastosFinancieros", D},
           {"29", "ProvDivisaCodigo", T, 4}, {"30", "ProvDivisaDesc", T, 35}, {"31", "ProvDivisaClasifIVA", D},
           {"32-34", "ProvEnviarPedido, ProvTransportista, ProvAplicarTasaPtoVerde", T, 1},
           {"35-36", "ProvFechaVacInicio, ProvFechaVacFin", T, 10}, {"37", "ProvImporteCredito", D},
           {"38", "ProvSujetoIrpf", T, 1}, {"39", "ProvPorcenirIrpf", D},
           {"40-41", "ProvEstadoHomologacion, ProvProcedimientoHomologacion", T, 35},
           {"42", "ProvNotasHomologacion", M}, {"43", "ProvTarifasCompras", T, 1}},
          {{"ProvCodigoIndice", {"ProvCodigo"}, true, true}, {"ProvNombreIndice", {"ProvNombre"}, false, false}}}},
        {"TIPOS DE OPERACIONES.MDB",
         {"TIPOSGTS",
          {{"1", "TIPOSCODIGO", T, 4}, {"2", "TIPOSDESCRI", T, 35}},
          {{"TIPOSGTSINDICE", {"TIPOSCODIGO"}, true, true}, {"TIPOSGTSINDICEALF", {"TIPOSDESCRI"}, false, false}}}},
        // The account takes the widest text, whatever the company's account codes are (ten digits here).
        {"TIPOS DE OPERACIONES.MDB",
         {"TIPOSGTSOP",
          {{"1", "TIPOSOPCODIGO", T, 4}, {"2", "TIPOSOPLINEA", D}, {"3", "TIPOSOPTIPO", T, 35},
           {"4", "TIPOSOPCUENTA", T, 255}, {"5", "TIPOSOPCONCEPTO", T, 35}, {"6", "TIPOSOPDEBHAB", T, 5}},
          {{"TIPOSGTSOPINDICE", {"TIPOSOPCODIGO", "TIPOSOPLINEA"}, true, true}}}},
        {"M1152026.MDB",
         {"MODEL115",
          {{"1", "EMPRES115", T, 5}, {"2", "PERIO115", T, 2}, {"3-4", "DEL115, ADM115", T, 20}, {"5", "CAD115", T, 5},
           {"6", "NIF115", T, 9}, {"7", "RAZ115", T, 35}, {"8", "TVI115", T, 2}, {"9", "VIA115", T, 25},
           {"10", "TEL115", T, 9}, {"11-12", "MUN115, CPO115", T, 20}, {"13", "COD115", T, 5},
           {"14-20", "ARR115, IAR115, RET115, ARE115, VRE115, IRE115, TOT115", D}},
          {{"MO115NUM", {"EMPRES115", "PERIO115"}, true, true}}}},
        {"18202600042.MDB",
         {"MODE180",
          {{"1", "M180EMPAC", T, 5}, {"2", "M180NIF", T, 9}, {"3", "M180CLAVE", T, 1}, {"4", "M180MNOM", T, 35},
           {"5", "M180CPO", T, 5}, {"6", "M180LOC", T, 20}, {"7-8", "M180RENDI, M180RETEN", D},
           {"9", "M180EJERC", T, 4}, {"10", "M180RPTE", T, 2}},
          {{"M180NUM", {"M180EMPAC", "M180NIF", "M180CLAVE"}, true, true}}}},
        {"18202600042.MDB",
         {"M180CAB",
          {{"1", "CAB180ACTIVA", T, 5}, {"2-3", "CAB180DELG, CAB180ADMT", T, 20}, {"4", "CAB180CODA", T, 5},
           {"5", "CAB180EJER", T, 4}, {"6-9", "CAB180IMPR, CAB180IDNI, CAB180COL1, CAB180COL2", T, 1},
           {"10", "CAB180NIFE", T, 9}, {"11", "CAB180RAZS", T, 35}, {"12", "CAB180TVIA", T, 2},
           {"13", "CAB180DOMI", T, 35}, {"14", "CAB180NUME", D}, {"15-16", "CAB180MUNI, CAB180PROV", T, 20},
           {"17", "CAB180CPOS", T, 5}, {"18", "CAB180COMP", T, 1}, {"19", "CAB180JUST", T, 13},
           {"20-26", "CAB180TARR, CAB180REND, CAB180RETE, CAB180ESPR, CAB180ESPS, CAB180COLE1, CAB180COLE2", D},
           {"27", "CAB180COLE3", T, 13}, {"28-30", "CAB180FECHA, CAB180FDODO, CAB180CARGO", T, 20}},
          {{"MCABNUM", {"CAB180ACTIVA"}, true, true}}}},
        {"EXPORTTXT.MDB",
         {"EXPORTXTTABLADIARIO",
          {{"1", "EXPDIARIOCAMPO", M}, {"2-3", "EXPDIARIOCODIGO, EXPDIARIOLINEA", D}, {"4", "EXPDIARIOCANAL", T, 2}},
          {}}},
        {"EXPORTTXT.MDB",
         {"EXPORTXTTABLAPLAN",
          {{"1", "EXPPLANCAMPO", M}, {"2-3", "EXPPLANCODIGO, EXPPLANLINEA", D}, {"4", "EXPPLANCANAL", T, 2}},
          {}}},
        {"EXPORTTXT.MDB",
         {"EXPORTXTTABLAIVA",
          {{"1", "EXPIVAOCAMPO", M}, {"2-3", "EXPIVACODIGO, EXPIVALINEA", D}, {"4", "EXPIVACANAL", T, 2}},
          {}}},
        {"EXPORTTXT.MDB",
         {"EXPORTXTTABLAREMESAS",
          {{"1", "EXPREMESASCAMPO", M}, {"2-3", "EXPREMESASCODIGO, EXPREMESASLINEA", D},
           {"4", "EXPREMESASCANAL", T, 2}},
          {}}},
        // The shop password is kept protected, which does not fit the 15
        // characters a plain one had.
        {"ECOMMERCE.MDB",
         {"ECOMERCETABLA",
          {{"1", "ECOMERCEEMPRESA", T, 5}, {"2-4", "ECOMERCESERVDATOS, ECOMERCEBASEDATOS, ECOMERCESERVIDOXML", T, 35},
           {"5", "ECOMERCEMETODO", T, 1}, {"6", "ECOMERCELOGIN", T, 15}, {"7", "ECOMERCEPASSWORD", T, 255},
           {"8", "ECOMERCEPUERTO", T, 5}, {"9-13", "ECOMERCELIBRE1 to ECOMERCELIBRE5", T, 35}},
          {{"ECOMERCEINDICE", {"ECOMERCEEMPRESA"}, true, true}}}},
        {"FAMILIAS ECOMMERCER.MDB",
         {"ECOMERCEFAMITABLA",
          {{"1", "ECOMERCEFAMICODIGO", T, 4}, {"2", "ECOMERCEFAMIDESCRIPCION", T, 35}},
          {{"ECOMERCEFAMIINDICE", {"ECOMERCEFAMICODIGO"}, true, true}}}},
        {"PRODUCCION.MDB",
         {"PRODUCCION",
          {{"1", "NORDEN", T, 10}, {"2", "CODESCAN", T, 10}, {"3", "UNIDADES", D}, {"4", "ESTADO", T, 1},
           {"5", "CODALMADEST", T, 5}, {"6", "TOTAL", D}, {"7-8", "FINICIO, FFIN", F}, {"9", "CODCLI", T, 50}},
          {{"IndexOrden", {"NORDEN"}, true, true}}}},
        {"PRODUCCION.MDB",
         {"OPERARIOS",
          {{"1", "CODOPERARIO", T, 5}, {"2", "NOMOPERARIO", T, 100}, {"3", "PRECHORA", D}},
          {{"IndexOper", {"CODOPERARIO"}, true, true}}}},
        {"PRODUCCION.MDB",
         {"OPERCOD",
          {{"1", "NORDEN", T, 10}, {"2", "CODOPERARIO", T, 5}, {"3", "PHORA", D}, {"4-6", "HINICIO, HFIN, NHORAS", F},
           {"7", "IMPORTE", D}},
          {{"IndexOperCod", {"NORDEN", "CODOPERARIO"}, true, true}}}},
        {"caducidades2026.MDB",
         {"extendido",
          {{"1-2", "docuex, lineaex", D}, {"3", "canalex", T, 2}, {"4-5", "articuloex, proveedorex", T, 10},
           {"6", "serieex", T, 50}, {"7", "cadudidadex", T, 10}, {"8", "ALMFAX", T, 14}, {"9", "extendocumento", T, 4}},
          {{"extendidoINDICE", {"docuex", "lineaex", "canalex", "extendocumento"}, true, true}}}},
        {"Ofertas.mdb",
         {"OfertasTabla",
          {{"1", "OfCodigo", T, 4}, {"2", "OfDescripcion", T, 50}, {"3", "OfTipo", T, 1},
           {"4-5", "OfCantidad1, OfCantidad2", D}, {"6", "OfPorFechas", T, 1}, {"7-8", "OfFecha1, OfFecha2", F},
           {"9-12", "OfPorDias, OfDia1, OfDia2, OfPorHoras", T, 1}, {"13-14", "OfHora1, OfHora2", F},
           {"15", "OfRegaloCodigo", T, 10}, {"16", "OfRegaloDescripcion", T, 50}, {"17", "OfInactiva", T, 1},
           {"18-22", "OfCampoLibreTexto1 to OfCampoLibreTexto5", T, 35},
           {"23-27", "OfCampoLibreDouble1 to OfCampoLibreDouble5", D},
           {"28-32", "OfCampoLibreMemo1 to OfCampoLibreMemo5", M}},
          {{"OfertasIndex1", {"OfCodigo"}, true, true}}}},
        {"Ofertas.mdb",
         {"ArticulosPorOferta",
          {{"1", "OfCodigo", T, 4}, {"2", "OfCodArticulo", T, 10}, {"3", "OfArtiDescrip", T, 75},
           {"4", "OfArtiFamilia", T, 4}},
          {{"OfertasIndex2", {"OfCodigo", "OfCodArticulo"}, true, true}}}},
        {"Movimientos.mdb",
         {"MOVIMIENTOS",
          {{"1", "NUM", L}, {"2", "CODCAJA", T, 4}, {"3-4", "NUMEROAPERTURACIERRE, NUMEROARQUEO", D},
           {"5", "CONCEPTO", T, 60}, {"6", "FORMPAGO", T, 4}, {"7", "NOMBREFORMPAGO", T, 35}, {"8", "IMPORTE", D},
           {"9", "FECHAMOVIMIENTO", F}, {"10", "CODGRUPO", T, 4}, {"11", "ENTRADASALIDA", Y},
           {"12-16", "MOVCAMPOLIBRETEXTO1 to MOVCAMPOLIBRETEXTO5", T, 35},
           {"17-21", "MOVCAMPOLIBREDOUBLE1 to MOVCAMPOLIBREDOUBLE5", D}},
          {{"MOVIINDICE", {"NUM"}, true, true},
           {"ARQUEOCIERREINDICE", {"CODCAJA", "NUMEROAPERTURACIERRE", "NUMEROARQUEO"}, false, false}}}},
        {"Movimientos.mdb",
         {"GRUPOS",
          {{"1", "CODGRUP", T, 4}, {"2", "DESCRIPCIONGRUP", T, 35}, {"3", "SUBCTA", T, 15}, {"4", "TIPOMOVIMIENTO", Y}},
          {{"GRUPOSINDICE", {"CODGRUP"}, true, true}}}},
    };
    for (const auto &h : hechos) {
        auto db = dao::DBEngine::instance().CreateWorkspace().OpenDatabase(RutaEmpresa(h.fichero), dao::OpenMode::ReadOnly);
        // Reads the layout from the file on disk and sets it against the facts, without going
        // through the module's Esquema function. The result is one text for each difference,
        // joined so that a single failure shows them all.
        const QStringList d = test::DiferenciasConHechos(*db, h.tabla);
        EXPECT_TRUE(d.isEmpty()) << h.fichero << ": " << d.join(QStringLiteral("; ")).toStdString();
        db->Close();
    }

    // Seeds and the chart copied from the master chart; the files stay open.
    EXPECT_EQ(cuentas(), QStringList{"430=Clientes"});
    EXPECT_EQ(RsALMACEN->recordCount(), 4);
    EXPECT_EQ(RsECOMERCEFAMITABLA->recordCount(), 1);
    struct Semilla {
        // A pointer to the module's global reference, not a copy of it. That is why the loop
        // dereferences twice: once to reach the reference and once more, with the arrow, to reach
        // the recordset.
        dao::RecordsetRef *rs;
        qint64 filas;
    };
    // The counts are those of a company just created, before anyone adds a row, so a seed added to
    // a module changes its figure here. The product 4 * 23 asks for 92 rows. The recordset's name
    // is printed because the line number would be the same for all of them.
    for (const Semilla &s : {Semilla{&RsFORMASPAGO, 7}, Semilla{&RsCarteraTabla, 5}, Semilla{&RsENTIDAD, 1},
                             Semilla{&RsZONATAB, 1}, Semilla{&RsCICLOTAB, 1}, Semilla{&RsCONFIGURADOC, 4 * 23},
                             Semilla{&RsGRUPOS, 2}})
        EXPECT_EQ((*s.rs)->recordCount(), s.filas) << (*s.rs)->name().toStdString();
    // Seek needs the index chosen first. The key is text and is given with its zeros, "0002", as
    // the group's code is stored.
    RsGRUPOS->setIndex("GRUPOSINDICE");
    RsGRUPOS->Seek("=", {"0002"});
    EXPECT_EQ(RsGRUPOS->value("SUBCTA").toString(), "6290000000");
    EXPECT_EQ(RsGRUPOS->value("TIPOMOVIMIENTO").toInt(), 1);
    RsContadorTabla->setIndex("IdContadorIndice");
    for (const char *serie : {"00", "AB", "GS", "PR"}) {
        // Seek reports a failed search through noMatch and not by an error, so each series is
        // checked right after its own search, before the next one replaces the answer.
        RsContadorTabla->Seek("=", {serie});
        EXPECT_FALSE(RsContadorTabla->noMatch()) << serie;
    }
}

// Makes the writes of one chosen file fail in each round while a whole company is created, then
// looks at the returned list. A company's file must be named there with its reason; a shared one
// must not be named at all.
TEST_F(CreacionEmpresaTest, CompanyFilesThatCannotBeMadeAreReportedWithTheirReason)
{
    // Put in place once, ahead of the first file built. By itself it makes nothing fail: each
    // round arms its own failure and clears it.
    test::FailingVfs::install();
    // The disk fills while one file is built. A shared file of the program
    // folder is not the company's: its module answers for it.
    const struct {
        // The hyphen belongs to the match: a file is written under a working name that ends in a
        // hyphen and its final name. The final name alone would not match this ending.
        const char *builds; // the end of the name it is built under
        // How the one message must begin, with the colon and space that part the name from the
        // reason. A null pointer means that Creador has to return an empty list.
        const char *reported;
    } casos[] = {
        {"-ALMACENES.MDB", "ALMACENES.MDB: "},
        {"-Facturas2026.MDB", "Facturas2026.MDB: "},
        {"-BARRAS PERSONALIZADAS.MDB", nullptr},
    };
    int n = 0;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.builds);
        // The files of the round before are still open, the shared one among them, and that one is
        // removed next.
        CIERRABASES();
        // Removed in each round so that Creador has to build it again. With one left over from
        // earlier, the third round might have no write to fail.
        QFile::remove(CarpetaPrograma() + "/BARRAS PERSONALIZADAS.MDB");
        // Gives 00091, 00092 and 00093. Each round needs a code of its own, since PreparaCarpeta
        // turns down a folder that already exists.
        const QString codigo = QStringLiteral("0009%1").arg(++n);
        ASSERT_TRUE(CreacionEmpresa::PreparaCarpeta(codigo));
        // Armed as late as possible and cleared straight after Creador, so the failure touches
        // only this creation. It matches the end of the name and only writes, and it fails each of
        // them, so trying again would not get through.
        test::FailingVfs::failAlways(c.builds, test::FailingVfs::Op::Write);
        const QStringList fallos = CreacionEmpresa::Creador();
        test::FailingVfs::clear();
        // Proves that the failure was really met. Without it the third round, which expects an
        // empty list, would pass just as well if no write had failed.
        EXPECT_GT(test::FailingVfs::failures(), 0);
        if (!c.reported) {
            EXPECT_TRUE(fallos.isEmpty()) << fallos.join('\n').toStdString();
            continue;
        }
        // Exactly one message: a file that cannot be made does not bring down the others. The
        // ASSERT also protects the reads of fallos[0] below.
        ASSERT_EQ(fallos.size(), 1) << fallos.join('\n').toStdString();
        EXPECT_TRUE(fallos[0].startsWith(c.reported)) << fallos[0].toStdString();
        EXPECT_TRUE(fallos[0].contains("el disco está lleno")) << fallos[0].toStdString();
        // Dropping the last two characters turns "ALMACENES.MDB: " back into the file's name. No
        // half-built file may be left under it, as it could later be taken for a good one. The
        // folder is joined with no separator, so the path from CarpetaDeEmpresa has to end in one.
        EXPECT_FALSE(QFile::exists(*CarpetaDeEmpresa(codigo) + QString(c.reported).chopped(2)));
    }
}

TEST_F(CreacionEmpresaTest, EveryStepCallsAModuleThatExists)
{
    EXPECT_EQ(CreacionEmpresa::OperacionesPendientes(), QStringList());
    // An empty list of pending operations would also come from a table of steps with nothing in
    // it, so the operations are counted as well.
    int operaciones = 0;
    for (const auto &p : CreacionEmpresa::Pasos())
        operaciones += int(p.operaciones.size());
    // 33 steps with one module and 7 with two make 33 + 14 = 47 modules, and three operations for
    // each make 141. A step or module added to Pasos means working this figure out again.
    EXPECT_EQ(operaciones, 3 * 47); // forty steps, seven of them with two modules
}

// Runs VERCUANTAS alone on charts with no account, one account and two. The limit lies between one
// and two: up to one account the master chart is copied, from two on the company's chart stays as
// it is.
TEST_F(CreacionEmpresaTest, TheChartIsFilledOnlyWhenAlmostEmpty)
{
    // 42 characters: 40 letters with a space on either side. The expected 35 letters show that the
    // spaces are trimmed before the title is cut; cutting first would spend one place on the
    // leading space and leave 34.
    const QString titulo40 = QString(" ") + QString(40, 'T') + " ";
    maestro({{"100", " Capital "}, {"430", titulo40}, {"572", "Bancos"}});
    // The folder is set by hand, as only the chart is needed here and no whole company is created.
    // It ends in a slash because file names are appended to it.
    sesion().CarpetaEmpresa = test::freshDir("plan") + "/";

    struct Caso {
        // The accounts put in the company's chart before the call; despues is the whole chart
        // after it, in the form and order that cuentas gives.
        std::vector<std::pair<QString, QString>> antes;
        QStringList despues;
    };
    // In the second case the single account shares its number with one of the master's, and the
    // master's title replaces "Vieja". In the third the same account stays, title included,
    // because a second one stands beside it.
    const Caso casos[] = {
        {{}, {"100=Capital", "430=" + QString(35, 'T'), "572=Bancos"}},
        {{{"430", "Vieja"}}, {"100=Capital", "430=" + QString(35, 'T'), "572=Bancos"}},
        {{{"430", "Vieja"}, {"999", "Otra"}}, {"430=Vieja", "999=Otra"}},
    };
    for (const Caso &c : casos) {
        // Each case needs an empty chart, so the file is closed, removed and made anew. Closing
        // comes first because Rscta still holds the file of the case before.
        CierraBDPlanContable();
        QFile::remove(RutaEmpresa("Plan Contable.MDB"));
        CreaBDPlanContable();
        AbreBDPlanContable();
        for (const auto &[n, t] : c.antes) {
            Rscta->AddNew();
            Rscta->setValue("numcuenta", n);
            Rscta->setValue("titulodelacuenta", t);
            Rscta->Update();
        }
        QList<int> avance;
        // The callback receives percentages. Three accounts give 33, 67 and 100, rounded and not
        // cut off (two of three is 66.67), and a last 100 follows when the copy is done.
        CreacionEmpresa::VERCUANTAS([&](int p) { avance << p; });
        EXPECT_EQ(cuentas(), c.despues);
        // Progress is checked only for the cases that copy. The one with two accounts copies
        // nothing, and what it reports is left open here.
        if (c.antes.size() < 2) {
            EXPECT_EQ(avance, (QList<int>{33, 67, 100, 100}));
        }
    }
    // The master chart is opened only for the copy. Left open, it would get in the way of the next
    // test's SetUp, which removes the file.
    EXPECT_FALSE(BaseMaestroCuentas->isOpen());
}

// No call to maestro here, and SetUp has removed the file, so VERCUANTAS starts without a master
// chart.
TEST_F(CreacionEmpresaTest, AnEmptyOrMissingMasterChartLeavesTheChartEmpty)
{
    sesion().CarpetaEmpresa = test::freshDir("plan") + "/";
    CreaBDPlanContable();
    AbreBDPlanContable();
    // Called without a callback: progress is optional, and a caller with no bar to move can leave
    // it out.
    CreacionEmpresa::VERCUANTAS();
    // The absent master chart has been made by the call itself. It holds no accounts, so nothing
    // is copied, and the user gets no message about it.
    EXPECT_TRUE(QFile::exists(RutaMaestroCuentas()));
    EXPECT_EQ(Rscta->recordCount(), 0);
    EXPECT_TRUE(guion.Mensajes().isEmpty());
}

} // namespace
