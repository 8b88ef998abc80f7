// The stored layouts of the sales document files: each agrees with its
// layout data, and facts written down independently of that data catch a
// slip in it.
#include "VentasFixture.h"

#include "data/ventas/DocumentoVentas.h"
#include "platform/dao/Field.h"
#include "platform/dao/Index.h"
#include "platform/dao/TableDef.h"

#include <QFileInfo>

#include <cstring>
#include <map>

namespace torvex::data::test {

using dao::FieldType;

namespace {

class EsquemaVentasTest : public VentasTest {
protected:
    // Every file created and opened once with the engine alone.
    void SetUp() override
    {
        // This override hides the base class's SetUp, which has to be called by hand and before
        // any file is made.
        VentasTest::SetUp();
        for (const auto &m : Modulos()) {
            m.crea();
            // The tests get their own connection to each file, filed under the module's name, so
            // they look at the stored layout without going through the module's opening functions.
            bases[m.nombre] = EspacioTrabajo().OpenDatabase(*m.ruta());
        }
    }

    // at() throws on a module name that is not in the map, where operator[] would add an empty
    // reference and fail later in a less clear place. A misspelt name in a case table therefore
    // shows at once.
    dao::TableDefPtr tabla(const char *modulo, const QString &nombre) { return bases.at(modulo)->TableDefs()[nombre]; }

    // Keeps the databases open for the length of a test; GoogleTest builds a new fixture object
    // for each one.
    std::map<std::string, dao::DatabaseRef> bases;
};

// One-letter names keep the case tables below readable, and the field lists of the print copy use
// the same letters.
constexpr FieldType D = FieldType::Double;
constexpr FieldType T = FieldType::Text;
constexpr FieldType M = FieldType::Memo;
constexpr FieldType F = FieldType::Date;

} // namespace

TEST_F(EsquemaVentasTest, CadaFicheroConcuerdaConSuEsquema)
{
    // Compares each file with the layout data it was made from. That proves the creation right but
    // not the data, so the tests that follow use figures and names written out by hand.
    for (const auto &m : Modulos()) {
        SCOPED_TRACE(m.nombre);
        EXPECT_TRUE(QFileInfo::exists(*m.ruta()));
        EXPECT_EQ(DiferenciasConEsquema(*bases.at(m.nombre), m.esquema()), QStringList());
    }
}

TEST_F(EsquemaVentasTest, CuentasDeCamposEIndices)
{
    // The counts are literals on purpose: taken from the layout data they would repeat its
    // mistakes. They also check one another. The invoice copy has 84 - 3 + 10 = 91 header fields,
    // and its doubles go 42 - 2 + 5 = 45, as two of the three dropped fields and five of the ten
    // added ones are doubles.
    struct Caso {
        const char *modulo;
        const char *tabla;
        int campos;
        int dobles;
        int indices;
    } casos[] = {
        {"Facturas", "FacturaTabla", 84, 42, 3},
        {"Facturas", "FACTURASLineas", 47, 27, 1},
        {"FacturasTemporal", "FacturaTabla", 91, 45, 3},
        {"FacturasTemporal", "FACTURASLineas", 42, 24, 1},
        {"Albaranes", "AlbaranesTabla", 84, 42, 4},
        {"Albaranes", "ALBARANESLineas", 47, 27, 1},
        {"AlbaranesTemporal", "AlbaranesTabla", 81, 40, 3},
        {"AlbaranesTemporal", "ALBARANESLineas", 42, 24, 1},
        {"Pedidos", "PedidosTabla", 84, 42, 3},
        {"Pedidos", "PEDIDOSLineas", 47, 27, 1},
        {"PedidosTemporal", "PedidosTabla", 81, 40, 3},
        {"PedidosTemporal", "PEDIDOSLineas", 42, 24, 1},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.modulo) + " " + c.tabla);
        const auto td = tabla(c.modulo, c.tabla);
        EXPECT_EQ(td->name(), c.tabla); // created with exactly this spelling
        // Fatal on purpose: with the wrong number of fields, the checks on single fields would add
        // noise.
        ASSERT_EQ(td->Fields().count(), c.campos);
        int dobles = 0;
        for (const auto &f : td->Fields()) {
            // The comparison adds 1 for a double and 0 for anything else.
            dobles += f->type() == D;
            // Doubles default to 0, so a new row holds numbers from the start. Other types have no
            // default, which toString shows as an empty text.
            EXPECT_EQ(f->defaultValue().toString(), f->type() == D ? "0" : "") << f->name().toStdString();
            // Text and memo fields take an empty text; for the other types the flag has to be off.
            EXPECT_EQ(f->allowZeroLength(), dao::isText(f->type())) << f->name().toStdString();
            // No field is compulsory, so a row can be saved with part of its fields unwritten.
            EXPECT_FALSE(f->required());
        }
        EXPECT_EQ(dobles, c.dobles);
        EXPECT_EQ(td->Indexes().count(), c.indices);
        // A year's file keeps its documents' trace beside them; a user's temporary one does not.
        EXPECT_EQ(bases.at(c.modulo)->TableDefs().count(), QString(c.modulo).endsWith("Temporal") ? 2 : 3);
    }
}

TEST_F(EsquemaVentasTest, CamposClaveEnSuPosicion)
{
    // Fixes chosen fields by position, with their exact spelling. A field left out or added early
    // in a layout shifts all those after it, so the later positions in the list catch a slip that
    // the counts alone could miss, such as one field lost and another doubled.
    struct Caso {
        const char *modulo;
        const char *tabla;
        int posicion; // from 1, as the layouts count
        const char *nombre;
        FieldType tipo;
        // Compared for text fields alone; the 0 given with the other types is a filler.
        int tamano;
    } casos[] = {
        {"Facturas", "FacturaTabla", 1, "FACTURANumero", D, 0},
        {"Facturas", "FacturaTabla", 2, "FACTURAFecha", T, 10},
        {"Facturas", "FacturaTabla", 3, "FACTURACanal", T, 2},
        {"Facturas", "FacturaTabla", 4, "FACTURANumcli", T, 10},
        {"Facturas", "FacturaTabla", 7, "FACTURANifCliente", T, 12},
        {"Facturas", "FacturaTabla", 13, "FACTURANumFPAGO", T, 4},
        {"Facturas", "FacturaTabla", 15, "FACTURATIPO1", D, 0},
        {"Facturas", "FacturaTabla", 31, "FACTURAPorCuotas3", D, 0},
        {"Facturas", "FacturaTabla", 38, "FACTURAIVA", D, 0},
        {"Facturas", "FacturaTabla", 43, "FACTURAGastosFinancierosImp", D, 0},
        {"Facturas", "FacturaTabla", 49, "FACTURATipPortesEnvio", T, 7},
        {"Facturas", "FacturaTabla", 50, "FACTURANumeroAsiento", T, 7},
        {"Facturas", "FacturaTabla", 52, "FACTURABANCO", T, 35},
        {"Facturas", "FacturaTabla", 57, "FACTURADIASEGUNDOPAGO", D, 0},
        {"Facturas", "FacturaTabla", 60, "FACTURADIGITO", T, 2},
        {"Facturas", "FacturaTabla", 62, "FACTURANumeroRecibo", T, 15},
        {"Facturas", "FacturaTabla", 63, "FACTURANumeroPedido", T, 15},
        {"Facturas", "FacturaTabla", 64, "FACTURANumeroAlbara", T, 15},
        {"Facturas", "FacturaTabla", 65, "FACTURANumeroPresup", T, 15},
        {"Facturas", "FacturaTabla", 66, "FACTURANumerosudocu", T, 15},
        {"Facturas", "FacturaTabla", 67, "FACTURACampoLibreTexto1", T, 35},
        {"Facturas", "FacturaTabla", 77, "FACTURACampoLibreMemo1", M, 0},
        {"Facturas", "FacturaTabla", 82, "FACTURACodigoCaja", T, 4},
        {"Facturas", "FacturaTabla", 84, "FACTURANumeroArqueo", D, 0},
        {"Facturas", "FACTURASLineas", 3, "FACTURAS2CodArticulo", T, 10},
        {"Facturas", "FACTURASLineas", 4, "FACTURAS2DesArticulo", T, 50},
        {"Facturas", "FACTURASLineas", 5, "FACTURAS2DetalleArticulo", M, 0},
        {"Facturas", "FACTURASLineas", 12, "FACTURAS2Almacen", T, 4},
        {"Facturas", "FACTURASLineas", 19, "FACTURAS2cuentaventas1", D, 0},
        {"Facturas", "FACTURASLineas", 22, "FACTURAS2DocuVa", D, 0},
        {"Facturas", "FACTURASLineas", 23, "FACTURAS2Servido", T, 1},
        {"Facturas", "FACTURASLineas", 24, "FACTURAS2Canal", T, 2},
        {"Facturas", "FACTURASLineas", 25, "FACTURAS2Inicio", F, 0},
        {"Facturas", "FACTURASLineas", 26, "FACTURAS2Fin", F, 0},
        {"Facturas", "FACTURASLineas", 41, "FACTURAS2LibreMemo5", M, 0},
        {"Facturas", "FACTURASLineas", 42, "FACTURAS2UnidadesReales", D, 0},
        {"Facturas", "FACTURASLineas", 45, "FACTURAS2CodigoOferta", T, 4},
        {"Facturas", "FACTURASLineas", 46, "FACTURAS2TipoOferta", T, 1},
        {"Facturas", "FACTURASLineas", 47, "FACTURAS2ImporteOferta", D, 0},
        {"FacturasTemporal", "FacturaTabla", 13, "FACTURANumfpago", T, 4},
        {"FacturasTemporal", "FacturaTabla", 15, "FACTURATipo1", D, 0},
        {"FacturasTemporal", "FacturaTabla", 38, "FACTURAIva", D, 0},
        {"FacturasTemporal", "FacturaTabla", 81, "FACTURACampoLibreMemo5", M, 0},
        {"FacturasTemporal", "FacturaTabla", 82, "FACTURAFechaVto1", F, 0},
        {"FacturasTemporal", "FacturaTabla", 86, "FACTURAFechaVto5", F, 0},
        {"FacturasTemporal", "FacturaTabla", 87, "FACTURAImporteVto1", D, 0},
        {"FacturasTemporal", "FacturaTabla", 91, "FACTURAImporteVto5", D, 0},
        {"FacturasTemporal", "FACTURASLineas", 42, "FACTURAS2UnidadesReales", D, 0},
        {"Albaranes", "AlbaranesTabla", 63, "ALBARANNumeroPedido", T, 15},
        {"Albaranes", "AlbaranesTabla", 64, "ALBARANNumeroPresup", T, 15},
        {"Albaranes", "AlbaranesTabla", 65, "ALBARANNumeroFactur", T, 15},
        {"Albaranes", "AlbaranesTabla", 71, "ALBARANCampoLibreTexto5", T, 35},
        {"Albaranes", "AlbaranesTabla", 76, "ALBARANCampoLibreDouble5", D, 0},
        {"Albaranes", "AlbaranesTabla", 82, "ALBARANCodigoCaja", T, 4},
        {"Albaranes", "AlbaranesTabla", 83, "ALBARANNumeroAperturaCierre", D, 0},
        {"Albaranes", "ALBARANESLineas", 43, "ALBARAN2PrecioTpv", D, 0},
        {"Albaranes", "ALBARANESLineas", 44, "ALBARAN2ImporteTpv", D, 0},
        {"AlbaranesTemporal", "AlbaranesTabla", 81, "ALBARANCampoLibreMemo5", M, 0},
        {"AlbaranesTemporal", "ALBARANESLineas", 42, "ALBARAN2UnidadesReales", D, 0},
        {"Pedidos", "PedidosTabla", 63, "PEDIDOSNumeroPresup", T, 15},
        {"Pedidos", "PedidosTabla", 64, "PEDIDOSNumeroAlbara", T, 15},
        {"Pedidos", "PedidosTabla", 65, "PEDIDOSNumeroFactur", T, 15},
        {"Pedidos", "PEDIDOSLineas", 2, "PEDIDOS2Linea", D, 0},
        {"Pedidos", "PEDIDOSLineas", 5, "PEDIDOS2DetalleArticulo", M, 0},
        {"Pedidos", "PEDIDOSLineas", 6, "PEDIDOS2Cantidad", D, 0},
        {"PedidosTemporal", "PedidosTabla", 51, "PEDIDOSNumeroAsientoDos", T, 7},
        {"PedidosTemporal", "PedidosTabla", 81, "PEDIDOSCampoLibreMemo5", M, 0},
        {"PedidosTemporal", "PEDIDOSLineas", 42, "PEDIDOS2UnidadesReales", D, 0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.modulo) + " " + c.nombre);
        // The list counts from 1 and Fields() from 0, so position 84 is element 83.
        const auto &f = tabla(c.modulo, c.tabla)->Fields()[c.posicion - 1];
        // The case matters because the invoice file and its print copy differ in it: position 13
        // is FACTURANumFPAGO in one and FACTURANumfpago in the other.
        EXPECT_EQ(f->name(), c.nombre); // letter case included
        EXPECT_EQ(f->type(), c.tipo);
        if (c.tipo == T) {
            EXPECT_EQ(f->size(), c.tamano);
        }
    }
}

TEST_F(EsquemaVentasTest, IndicesConSusClaves)
{
    struct Caso {
        const char *modulo;
        const char *tabla;
        const char *indice;
        // In key order: the comparison below is between lists, so the same fields in another order
        // fail.
        QStringList claves;
        // Stands for unique as well, since in these files the primary indexes are the unique ones
        // and the rest allow repeated keys.
        bool primario;
    };
    // A year's file and its print copy share these keys, so each list is written once and used for
    // both. The number alone is not the key: document 45 can exist under two values of the Canal
    // field, but not twice under the same one.
    const QStringList numFactura{"FACTURANumero", "FACTURACanal"};
    // Lines add their own number between the document's number and the canal, so one document can
    // have many lines.
    const QStringList lineaFactura{"FACTURAS2Numero", "FACTURAS2Linea", "FACTURAS2Canal"};
    const QStringList numAlbaran{"ALBARANNumero", "ALBARANCanal"};
    const QStringList lineaAlbaran{"ALBARAN2Numero", "ALBARAN2Linea", "ALBARAN2Canal"};
    const QStringList numPedido{"PEDIDOSNumero", "PEDIDOSCanal"};
    const QStringList lineaPedido{"PEDIDOS2Numero", "PEDIDOS2Linea", "PEDIDOS2Canal"};
    const std::vector<Caso> casos{
        {"Facturas", "FacturaTabla", "FacturaNumIndice", numFactura, true},
        {"Facturas", "FacturaTabla", "FacturaFechaIndice", {"FACTURAFecha"}, false},
        {"Facturas", "FacturaTabla", "FacturaClienteIndice", {"FACTURANumcli"}, false},
        {"Facturas", "FACTURASLineas", "FACTURASLineaIndice", lineaFactura, true},
        {"FacturasTemporal", "FacturaTabla", "FacturaNumIndice", numFactura, true},
        {"FacturasTemporal", "FacturaTabla", "FacturaFechaIndice", {"FACTURAFecha"}, false},
        {"FacturasTemporal", "FacturaTabla", "FacturaClienteIndice", {"FACTURANumcli"}, false},
        {"FacturasTemporal", "FACTURASLineas", "FACTURASLineaIndice", lineaFactura, true},
        {"Albaranes", "AlbaranesTabla", "AlbaranesNumIndice", numAlbaran, true},
        {"Albaranes", "AlbaranesTabla", "AlbaranesFechaIndice", {"ALBARANFecha"}, false},
        {"Albaranes", "AlbaranesTabla", "AlbaranesClienteIndice", {"ALBARANNumcli"}, false},
        {"Albaranes", "AlbaranesTabla", "AlbaranesArqueosCierresIndice",
         {"ALBARANCodigoCaja", "ALBARANNumeroAperturaCierre", "ALBARANNumeroArqueo"}, false},
        {"Albaranes", "ALBARANESLineas", "ALBARANESLineaIndice", lineaAlbaran, true},
        {"AlbaranesTemporal", "AlbaranesTabla", "AlbaranesNumIndice", numAlbaran, true},
        {"AlbaranesTemporal", "AlbaranesTabla", "AlbaranesFechaIndice", {"ALBARANFecha"}, false},
        {"AlbaranesTemporal", "AlbaranesTabla", "AlbaranesClienteIndice", {"ALBARANNumcli"}, false},
        {"AlbaranesTemporal", "ALBARANESLineas", "ALBARANESLineaIndice", lineaAlbaran, true},
        {"Pedidos", "PedidosTabla", "PedidosNumIndice", numPedido, true},
        {"Pedidos", "PedidosTabla", "PedidosFechaIndice", {"PEDIDOSFecha"}, false},
        {"Pedidos", "PedidosTabla", "PedidosClienteIndice", {"PEDIDOSNumcli"}, false},
        {"Pedidos", "PEDIDOSLineas", "PEDIDOSLineaIndice", lineaPedido, true},
        {"PedidosTemporal", "PedidosTabla", "PedidosNumIndice", numPedido, true},
        {"PedidosTemporal", "PedidosTabla", "PedidosFechaIndice", {"PEDIDOSFecha"}, false},
        {"PedidosTemporal", "PedidosTabla", "PedidosClienteIndice", {"PEDIDOSNumcli"}, false},
        {"PedidosTemporal", "PEDIDOSLineas", "PEDIDOSLineaIndice", lineaPedido, true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.modulo) + " " + c.indice);
        const auto td = tabla(c.modulo, c.tabla);
        // Stops before the lookup on the next line, which needs the index to be there.
        ASSERT_TRUE(td->Indexes().contains(c.indice));
        const auto &ix = td->Indexes()[c.indice];
        // Checks the spelling of the stored name, letter case included.
        EXPECT_EQ(ix->name(), c.indice);
        EXPECT_EQ(ix->fieldNames(), c.claves);
        EXPECT_EQ(ix->primary(), c.primario);
        // Compared with primario on purpose: the date and client indexes must not be unique, or a
        // second document on the same day or for the same client would be refused.
        EXPECT_EQ(ix->unique(), c.primario);
    }
}

// The print copy of orders, written down field by field on its own; with the
// two tests below it checks every shared position of every kind.
TEST_F(EsquemaVentasTest, LaCopiaDePedidosCampoACampo)
{
    // Each entry is a field name without its prefix, then its type and, for text, its size:
    // "Fecha:T10" is PEDIDOSFecha, a text of 10. The order of the entries is the order of the
    // fields. This list anchors the other tests: the print copy is tied to the year's orders for
    // these 81 fields, and the year's orders are tied by position to invoices and delivery notes.
    const char *cabecera =
        "Numero:D Fecha:T10 Canal:T2 Numcli:T10 Telefonocli:T15 Nombrecli:T35 NifCliente:T12 Domiciliocli:T35 "
        "Cpostalcli:T5 Loccli:T35 Numrepre:T4 Nombrerepre:T35 NumFPAGO:T4 Nombrefpago:T35 "
        "TIPO1:D Bases1:D PorCuotas1:D Cuotas1:D PorRequiv1:D Recequiv1:D Retirpf1:D "
        "TIPO2:D Bases2:D PorCuotas2:D Cuotas2:D PorRequiv2:D Recequiv2:D Retirpf2:D "
        "TIPO3:D Bases3:D PorCuotas3:D Cuotas3:D PorRequiv3:D Recequiv3:D Retirpf3:D "
        "Suma:D Descuentos:D IVA:D Retirpf:D Total:D Descuetocomer:D GastosFinancieros:D GastosFinancierosImp:D "
        "CodigoTransportista:T10 DescriTransportista:T35 DireccionEnvio:T35 LocalidadEnvio:T35 CodigoPosEnvio:T5 "
        "TipPortesEnvio:T7 NumeroAsiento:T7 NumeroAsientoDos:T7 BANCO:T35 "
        "NUMPLAZOS:D DIASENTPAGOS:D DIASDESDEFACT:D DIAPRIMERPAGO:D DIASEGUNDOPAGO:D "
        "ENTIDAD:T4 SUCURSAL:T4 DIGITO:T2 CC:T10 NumeroRecibo:T15 NumeroPresup:T15 NumeroAlbara:T15 "
        "NumeroFactur:T15 Numerosudocu:T15 "
        "CampoLibreTexto1:T35 CampoLibreTexto2:T35 CampoLibreTexto3:T35 CampoLibreTexto4:T35 CampoLibreTexto5:T35 "
        "CampoLibreDouble1:D CampoLibreDouble2:D CampoLibreDouble3:D CampoLibreDouble4:D CampoLibreDouble5:D "
        "CampoLibreMemo1:M CampoLibreMemo2:M CampoLibreMemo3:M CampoLibreMemo4:M CampoLibreMemo5:M";
    // The same notation for the 42 line fields, whose names start with PEDIDOS2.
    const char *lineas =
        "Numero:D Linea:D CodArticulo:T10 DesArticulo:T50 DetalleArticulo:M Cantidad:D Precio:D Descuento:D "
        "Iva:D Irpf:D Importe:D Almacen:T4 CuotaDesc:D CuotaIVA:D CuotaIRPF:D CuotaRecar:D RegIva:D "
        "PorcenRecar:D cuentaventas1:D TasaPuntoVerde:D DocuViene:D DocuVa:D Servido:T1 Canal:T2 Inicio:F Fin:F "
        "LibreTexto1:T35 LibreTexto2:T35 LibreTexto3:T35 LibreTexto4:T35 LibreTexto5:T35 "
        "LibreNumero1:D LibreNumero2:D LibreNumero3:D LibreNumero4:D LibreNumero5:D "
        "LibreMemo1:M LibreMemo2:M LibreMemo3:M LibreMemo4:M LibreMemo5:M UnidadesReales:D";
    // Writes a real table in the notation of the two lists, so one comparison of texts covers
    // names, letter case, order, types, text sizes and the number of fields.
    auto describe = [](const dao::TableDefPtr &td, int prefijo) {
        QStringList out;
        for (const auto &f : td->Fields()) {
            const char tipo = f->type() == D ? 'D' : f->type() == T ? 'T' : f->type() == M ? 'M' : 'F';
            // mid() drops the prefix by its length. For PEDIDOSFecha and 7 it leaves "Fecha", and
            // the entry becomes "Fecha:T10". The size is added for text alone, so a double gives
            // just "Suma:D".
            out << f->name().mid(prefijo) + ':' + tipo + (f->type() == T ? QString::number(f->size()) : QString());
        }
        return out.join(' ');
    };
    // 7 is the length of PEDIDOS and 8 that of PEDIDOS2.
    EXPECT_EQ(describe(tabla("PedidosTemporal", "PedidosTabla"), 7), cabecera);
    EXPECT_EQ(describe(tabla("PedidosTemporal", "PEDIDOSLineas"), 8), lineas);
}

// The sales cycle copies headers and lines between kinds by position: every
// position holds the same suffix, type and size in all three kinds, except
// the cross-reference fields 63 to 65.
TEST_F(EsquemaVentasTest, LasPosicionesCoincidenEntreTiposDeDocumento)
{
    // The prefix is kept with the table because its length varies: FACTURAS2 has nine letters and
    // ALBARAN2 eight, so a fixed cut would not leave the same suffix.
    struct Tabla {
        const char *modulo;
        const char *tabla;
        const char *prefijo;
    };
    // One group for headers and one for lines. The first entry of each, the invoices, is the one
    // the others are measured against.
    const std::vector<std::vector<Tabla>> grupos{
        {{"Facturas", "FacturaTabla", "FACTURA"},
         {"Albaranes", "AlbaranesTabla", "ALBARAN"},
         {"Pedidos", "PedidosTabla", "PEDIDOS"}},
        {{"Facturas", "FACTURASLineas", "FACTURAS2"},
         {"Albaranes", "ALBARANESLineas", "ALBARAN2"},
         {"Pedidos", "PEDIDOSLineas", "PEDIDOS2"}},
    };
    for (const auto &grupo : grupos) {
        const auto base = tabla(grupo[0].modulo, grupo[0].tabla);
        // The loop takes in the base table too. Compared with itself it agrees on everything, but
        // its names are still checked for the prefix.
        for (const Tabla &otra : grupo) {
            const auto td = tabla(otra.modulo, otra.tabla);
            // The loop below uses the same index on both tables, so their lengths have to agree
            // before it starts.
            ASSERT_EQ(td->Fields().count(), base->Fields().count());
            for (int i = 0; i < td->Fields().count(); ++i) {
                const auto &a = base->Fields()[i];
                const auto &b = td->Fields()[i];
                SCOPED_TRACE(b->name().toStdString());
                // The suffix is cut by the prefix's length further down, which gives a meaningful
                // name just when the field does start with it.
                EXPECT_TRUE(b->name().startsWith(otra.prefijo));
                // Elements 62 to 64 are positions 63 to 65. Their names differ because each kind
                // refers to the other documents: position 63 is NumeroPedido in invoices and
                // delivery notes but NumeroPresup in orders. The count limits the exception to
                // headers.
                const bool referencia = base->Fields().count() == CamposCabeceraVentas && i >= 62 && i <= 64;
                if (!referencia) {
                    // Compares with letter case: Facturas "FACTURAIVA" and Pedidos "PEDIDOSIVA"
                    // both leave "IVA".
                    EXPECT_EQ(b->name().mid(int(strlen(otra.prefijo))), a->name().mid(int(strlen(grupo[0].prefijo))));
                }
                // Type and size are checked for the cross-reference fields too. Copying by
                // position puts a value there whatever the name, so it has to fit in every kind.
                EXPECT_EQ(b->type(), a->type());
                EXPECT_EQ(b->size(), a->size());
            }
        }
    }
}

// A print copy holds its year's file less the till and point-of-sale tails,
// plus (invoices) ten receipt fields, with eight invoice header names in
// another letter case.
TEST_F(EsquemaVentasTest, LasCopiasDeImpresionLlevanJustoSusDiferencias)
{
    struct Caso {
        const char *fichero;
        const char *copia;
        const char *tabla;
        // How many leading fields the two tables share. The fields after them are the dropped tail
        // in the year's file and the additions in the copy.
        int comunes;
        QStringList deMas;       // after the common fields, in order
        QStringList otraCaja;    // common names spelled otherwise in the copy
        QStringList sinIndice;   // indexes the copy lacks
    };
    // The invoice header is the one case with additions and with names in another case. Delivery
    // notes lose an index as well, since the fields it is built on include two of the dropped
    // tail.
    const std::vector<Caso> casos{
        {"Facturas", "FacturasTemporal", "FacturaTabla", 81,
         {"FACTURAFechaVto1", "FACTURAFechaVto2", "FACTURAFechaVto3", "FACTURAFechaVto4", "FACTURAFechaVto5",
          "FACTURAImporteVto1", "FACTURAImporteVto2", "FACTURAImporteVto3", "FACTURAImporteVto4",
          "FACTURAImporteVto5"},
         {"FACTURANumfpago", "FACTURATipo1", "FACTURAPorcuotas1", "FACTURATipo2", "FACTURAPorcuotas2",
          "FACTURATipo3", "FACTURAPorcuotas3", "FACTURAIva"},
         {}},
        {"Facturas", "FacturasTemporal", "FACTURASLineas", 42, {}, {}, {}},
        {"Albaranes", "AlbaranesTemporal", "AlbaranesTabla", 81, {}, {}, {"AlbaranesArqueosCierresIndice"}},
        {"Albaranes", "AlbaranesTemporal", "ALBARANESLineas", 42, {}, {}, {}},
        {"Pedidos", "PedidosTemporal", "PedidosTabla", 81, {}, {}, {}},
        {"Pedidos", "PedidosTemporal", "PEDIDOSLineas", 42, {}, {}, {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.copia) + " " + c.tabla);
        const auto original = tabla(c.fichero, c.tabla);
        const auto copia = tabla(c.copia, c.tabla);
        ASSERT_EQ(copia->Fields().count(), c.comunes + c.deMas.size());
        QStringList otraCaja;
        for (int i = 0; i < c.comunes; ++i) {
            const auto &a = original->Fields()[i];
            const auto &b = copia->Fields()[i];
            // First the names must be the same apart from letter case; the exact comparison
            // further down then collects the ones spelled otherwise.
            EXPECT_EQ(b->name().toUpper(), a->name().toUpper());
            EXPECT_EQ(b->type(), a->type());
            EXPECT_EQ(b->size(), a->size());
            if (b->name() != a->name())
                otraCaja << b->name();
        }
        // Equal lists mean that the expected names differ and no others do. A name that lost its
        // special spelling fails here just as a new difference would.
        EXPECT_EQ(otraCaja, c.otraCaja);
        QStringList deMas;
        for (int i = c.comunes; i < copia->Fields().count(); ++i)
            deMas << copia->Fields()[i]->name();
        // The additions are compared in order, because a reader going by position depends on it:
        // the five dates come first and then the five amounts.
        EXPECT_EQ(deMas, c.deMas);
        // The dropped tails are exactly the till / point-of-sale fields.
        for (int i = c.comunes; i < original->Fields().count(); ++i)
            EXPECT_FALSE(copia->Fields().contains(original->Fields()[i]->name()));
        // Goes through the year's indexes in their stored order. Those missing from the copy are
        // collected, and those present must have the same fields in the same order.
        QStringList sinIndice;
        for (const auto &ix : original->Indexes()) {
            if (!copia->Indexes().contains(ix->name()))
                sinIndice << ix->name();
            else
                EXPECT_EQ(copia->Indexes()[ix->name()]->fieldNames(), ix->fieldNames());
        }
        EXPECT_EQ(sinIndice, c.sinIndice);
        // The loop above starts from the year's file and would not notice an index that exists
        // just in the copy; the count does. For delivery notes it is 4 - 1 = 3.
        EXPECT_EQ(copia->Indexes().count(), original->Indexes().count() - c.sinIndice.size());
    }
}

} // namespace torvex::data::test

namespace torvex::data::test {

// Opening the delivery notes adds our own index of their lines by the invoice
// they went into, outside the layout: the layout checks still agree, the
// question an invoice's save asks is answered through it, and opening again
// changes nothing.
TEST_F(EsquemaVentasTest, LasLineasDeAlbaranSeBuscanPorSuFacturaFueraDelEsquema)
{
    // Asks SQLite's own catalogue, because the added index does not appear among the TableDefs.
    // BaseAlbaranes has to be open whenever this is called.
    const auto indices = [] {
        dao::RecordsetRef rs = BaseAlbaranes->OpenRecordset(
            "SELECT name FROM sqlite_schema WHERE type = 'index' AND tbl_name = 'ALBARANESLineas' ORDER BY name",
            dao::RecordsetType::Snapshot);
        QStringList v;
        for (; !rs->eof(); rs->MoveNext())
            v << rs->value(0).toString();
        return v;
    };
    // The first pass adds the index to a newly made file. The second opens the same file with the
    // index already in it, and has to end with the same list and no error.
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        AbreBDAlbaranes();
        // The queries below go through this reference, so the test stops here if the opening left
        // it empty.
        ASSERT_TRUE(BaseAlbaranes.isSet());
        // In order of name. The layout's own index is stored in SQLite with its table's name and
        // two underscores in front, while TableDefs gives it as ALBARANESLineaIndice.
        EXPECT_EQ(indices(), QStringList({"ALBARANESLineas__ALBARANESLineaIndice", "TorVex_ALBARANESLineas_DocuVa"}));
        // The extra index must not count as a difference, or a file opened once would no longer
        // agree with its layout.
        EXPECT_EQ(DiferenciasConEsquema(*BaseAlbaranes, EsquemaAlbaranes()), QStringList());
        // One index, the layout's: code that walks the indexes through the TableDefs does not meet
        // the added one.
        EXPECT_EQ(BaseAlbaranes->TableDefs()["ALBARANESLineas"]->Indexes().count(), 1);
        // EXPLAIN QUERY PLAN tells how SQLite would run the query without running it, so the table
        // needs no matching rows. The values are bound in the order of the question marks:
        // article, invoice number and canal. The number goes as 45.0 because the DocuVa field is a
        // double.
        dao::RecordsetRef plan = BaseAlbaranes->OpenRecordset(
            "EXPLAIN QUERY PLAN SELECT COUNT(*) FROM ALBARANESLineas WHERE ALBARAN2CodArticulo = ? AND "
            "ALBARAN2DocuVa = ? AND ALBARAN2Canal = ?",
            dao::RecordsetType::Snapshot, {QString("TORNILLO"), 45.0, QString("00")});
        ASSERT_FALSE(plan->eof());
        // Column 3 of the plan is its description, which names the index used. A plan that scans
        // the whole table, or takes the layout's index, lacks this name and fails.
        EXPECT_TRUE(plan->value(3).toString().contains("TorVex_ALBARANESLineas_DocuVa")) << plan->value(3).toString().toStdString();
        // Closed at the end of each pass, so that the next AbreBDAlbaranes is a real opening.
        CierraBDAlbaranes();
    }
}

} // namespace torvex::data::test
