/*
 * Builds the table layouts of sales invoices, delivery notes and orders from two shared field
 * lists, one for headers and one for lines. A TipoDocumentoVentas supplies the names that differ;
 * the builders put its prefix before each suffix, in list order, and add the indexes. The variants
 * without till or point-of-sale fields build the full table and cut its end, so the position of a
 * field in the lists matters. The document kinds live for the whole run and are returned by
 * reference, while each table is a new copy the caller may extend.
 */
#include "data/ventas/DocumentoVentas.h"

#include <cassert>

namespace torvex::data {

using dao::FieldType;

namespace {

// One field as all document kinds share it: the name without its prefix, the type, and what the
// figure or key means.
struct Sufijo {
    const char *nombre; // nullptr: a cross-reference field, named by the kind
    FieldType tipo;
    // Length of a text field; the number, memo and date rows leave it at 0.
    int tamano = 0;
    ClaseCifra clase = ClaseCifra::SinDeclarar;
    ParteDocumento documento = ParteDocumento::Ninguna;
};

constexpr FieldType D = FieldType::Double;
// What each figure holds (data::ClaseCifra).
constexpr ClaseCifra Imp = ClaseCifra::Importe, Pre = ClaseCifra::Precio, Por = ClaseCifra::Porcentaje,
                     Can = ClaseCifra::Cantidad, Rec = ClaseCifra::Recuento, Num = ClaseCifra::Numero,
                     Lib = ClaseCifra::Libre;
constexpr FieldType T = FieldType::Text;
// What of a stored document it names (data::ParteDocumento): its own key,
// the till's session it was sold in, the documents it came from or went to.
constexpr ParteDocumento Ser = ParteDocumento::Serie, Doc = ParteDocumento::Numero, Ses = ParteDocumento::Sesion;
constexpr FieldType M = FieldType::Memo;
constexpr FieldType F = FieldType::Date;

// Header record, in its fixed order.
const Sufijo kCabecera[] = {
    {"Numero", D, 0, Num, Doc},
    {"Fecha", T, 10},
    {"Canal", T, 2, {}, Ser},
    {"Numcli", T, 10},
    {"Telefonocli", T, 15},
    {"Nombrecli", T, 35},
    {"NifCliente", T, 12},
    {"Domiciliocli", T, 35},
    {"Cpostalcli", T, 5},
    {"Loccli", T, 35},
    {"Numrepre", T, 4},
    {"Nombrerepre", T, 35},
    {"NumFPAGO", T, 4},
    {"Nombrefpago", T, 35},
    {"TIPO1", D, 0, Num},
    {"Bases1", D, 0, Imp},
    {"PorCuotas1", D, 0, Por},
    {"Cuotas1", D, 0, Imp},
    {"PorRequiv1", D, 0, Por},
    {"Recequiv1", D, 0, Imp},
    {"Retirpf1", D, 0, Imp},
    {"TIPO2", D, 0, Num},
    {"Bases2", D, 0, Imp},
    {"PorCuotas2", D, 0, Por},
    {"Cuotas2", D, 0, Imp},
    {"PorRequiv2", D, 0, Por},
    {"Recequiv2", D, 0, Imp},
    {"Retirpf2", D, 0, Imp},
    {"TIPO3", D, 0, Num},
    {"Bases3", D, 0, Imp},
    {"PorCuotas3", D, 0, Por},
    {"Cuotas3", D, 0, Imp},
    {"PorRequiv3", D, 0, Por},
    {"Recequiv3", D, 0, Imp},
    {"Retirpf3", D, 0, Imp},
    {"Suma", D, 0, Imp},
    {"Descuentos", D, 0, Imp},
    {"IVA", D, 0, Imp},
    {"Retirpf", D, 0, Imp},
    {"Total", D, 0, Imp},
    {"Descuetocomer", D, 0, Por},
    {"GastosFinancieros", D, 0, Por},
    {"GastosFinancierosImp", D, 0, Imp},
    {"CodigoTransportista", T, 10},
    {"DescriTransportista", T, 35},
    {"DireccionEnvio", T, 35},
    {"LocalidadEnvio", T, 35},
    {"CodigoPosEnvio", T, 5},
    {"TipPortesEnvio", T, 7},
    {"NumeroAsiento", T, 7},
    {"NumeroAsientoDos", T, 7},
    {"BANCO", T, 35},
    {"NUMPLAZOS", D, 0, Rec},
    {"DIASENTPAGOS", D, 0, Rec},
    {"DIASDESDEFACT", D, 0, Rec},
    {"DIAPRIMERPAGO", D, 0, Num},
    {"DIASEGUNDOPAGO", D, 0, Num},
    {"ENTIDAD", T, 4},
    {"SUCURSAL", T, 4},
    {"DIGITO", T, 2},
    {"CC", T, 10},
    {"NumeroRecibo", T, 15},
    {nullptr, T, 15, {}, Doc},
    {nullptr, T, 15, {}, Doc},
    {nullptr, T, 15, {}, Doc},
    {"Numerosudocu", T, 15},
    {"CampoLibreTexto1", T, 35},
    {"CampoLibreTexto2", T, 35},
    {"CampoLibreTexto3", T, 35},
    {"CampoLibreTexto4", T, 35},
    {"CampoLibreTexto5", T, 35},
    {"CampoLibreDouble1", D, 0, Lib},
    {"CampoLibreDouble2", D, 0, Lib},
    {"CampoLibreDouble3", D, 0, Lib},
    {"CampoLibreDouble4", D, 0, Lib},
    {"CampoLibreDouble5", D, 0, Lib},
    {"CampoLibreMemo1", M},
    {"CampoLibreMemo2", M},
    {"CampoLibreMemo3", M},
    {"CampoLibreMemo4", M},
    {"CampoLibreMemo5", M},
    {"CodigoCaja", T, 4},
    {"NumeroAperturaCierre", D, 0, Num, Ses},
    {"NumeroArqueo", D, 0, Num},
};
// Stops the build when a row is added or removed without changing the count. Two rows swapped by
// mistake are not caught.
static_assert(std::size(kCabecera) == CamposCabeceraVentas);

// Line record, in its fixed order.
const Sufijo kLineas[] = {
    {"Numero", D, 0, Num, Doc},
    {"Linea", D, 0, Num},
    {"CodArticulo", T, 10},
    {"DesArticulo", T, 50},
    {"DetalleArticulo", M},
    {"Cantidad", D, 0, Can},
    {"Precio", D, 0, Pre},
    {"Descuento", D, 0, Por},
    {"Iva", D, 0, Por},
    {"Irpf", D, 0, Por},
    {"Importe", D, 0, Imp},
    {"Almacen", T, 4},
    {"CuotaDesc", D, 0, Imp},
    {"CuotaIVA", D, 0, Imp},
    {"CuotaIRPF", D, 0, Imp},
    {"CuotaRecar", D, 0, Imp},
    {"RegIva", D, 0, Num},
    {"PorcenRecar", D, 0, Por},
    {"cuentaventas1", D, 0, Num},
    {"TasaPuntoVerde", D, 0, Imp},
    {"DocuViene", D, 0, Num, Doc},
    {"DocuVa", D, 0, Num, Doc},
    {"Servido", T, 1},
    {"Canal", T, 2, {}, Ser},
    {"Inicio", F},
    {"Fin", F},
    {"LibreTexto1", T, 35},
    {"LibreTexto2", T, 35},
    {"LibreTexto3", T, 35},
    {"LibreTexto4", T, 35},
    {"LibreTexto5", T, 35},
    {"LibreNumero1", D, 0, Lib},
    {"LibreNumero2", D, 0, Lib},
    {"LibreNumero3", D, 0, Lib},
    {"LibreNumero4", D, 0, Lib},
    {"LibreNumero5", D, 0, Lib},
    {"LibreMemo1", M},
    {"LibreMemo2", M},
    {"LibreMemo3", M},
    {"LibreMemo4", M},
    {"LibreMemo5", M},
    {"UnidadesReales", D, 0, Can},
    {"PrecioTpv", D, 0, Pre},
    {"ImporteTpv", D, 0, Imp},
    {"CodigoOferta", T, 4},
    {"TipoOferta", T, 1},
    {"ImporteOferta", D, 0, Imp},
};
// Same check for the lines: it guards the number of fields, not their order.
static_assert(std::size(kLineas) == CamposLineasVentas);

// Cuts the last n fields and leaves the indexes alone, so no indexed field may stand in the part
// that is cut. A field added at the end of a list would be cut in place of one meant to go.
void quitaFinales(TablaEsquema &t, int n)
{
    // Without this condition the unsigned subtraction below would wrap to a huge size. The check
    // exists only in builds that keep assert.
    assert(int(t.campos.size()) >= n);
    t.campos.resize(t.campos.size() - size_t(n));
}

} // namespace

const TipoDocumentoVentas &DocumentoFacturas()
{
    // The prefixes for fields and for indexes differ in case: the number field is FACTURANumero,
    // and the index on it FacturaNumIndice.
    static const TipoDocumentoVentas t{"FacturaTabla", "FACTURA", "Factura",
                                       {"NumeroPedido", "NumeroAlbara", "NumeroPresup"},
                                       "FACTURASLineas", "FACTURAS2", "FACTURASLineaIndice"};
    return t;
}

const TipoDocumentoVentas &DocumentoAlbaranes()
{
    // The three references fill the unnamed header rows in this order, giving ALBARANNumeroPedido,
    // ALBARANNumeroPresup and ALBARANNumeroFactur.
    static const TipoDocumentoVentas t{"AlbaranesTabla", "ALBARAN", "Albaranes",
                                       {"NumeroPedido", "NumeroPresup", "NumeroFactur"},
                                       "ALBARANESLineas", "ALBARAN2", "ALBARANESLineaIndice"};
    return t;
}

const TipoDocumentoVentas &DocumentoPedidos()
{
    // An order refers to the quotation, delivery note and invoice, so its list differs from those
    // of the other kinds; changing the sequence would change the order of the fields.
    static const TipoDocumentoVentas t{"PedidosTabla", "PEDIDOS", "Pedidos",
                                       {"NumeroPresup", "NumeroAlbara", "NumeroFactur"},
                                       "PEDIDOSLineas", "PEDIDOS2", "PEDIDOSLineaIndice"};
    return t;
}

TablaEsquema CabeceraVentas(const TipoDocumentoVentas &tipo)
{
    TablaEsquema t;
    t.nombre = tipo.tablaCabecera;
    // Advances only on unnamed rows. The header list has three of them, so each kind must give at
    // least three references.
    size_t referencia = 0;
    for (const Sufijo &s : kCabecera) {
        // For an invoice the first unnamed row becomes FACTURANumeroPedido, the second
        // FACTURANumeroAlbara and the third FACTURANumeroPresup.
        const QString sufijo = s.nombre ? QString::fromLatin1(s.nombre) : tipo.referencias[referencia++];
        t.campos.push_back({tipo.prefijoCabecera + sufijo, s.tipo, s.tamano, {}, {}, false, false, s.clase, nullptr, s.documento});
    }
    const QString &p = tipo.prefijoCabecera;
    // A document is identified by number and series together: number 15 can exist in series "A"
    // and in series "B". The indexes by date and by customer allow repeats.
    t.indices = {
        {tipo.prefijoIndices + "NumIndice", {p + "Numero", p + "Canal"}, true, true},
        {tipo.prefijoIndices + "FechaIndice", {p + "Fecha"}, false, false},
        {tipo.prefijoIndices + "ClienteIndice", {p + "Numcli"}, false, false},
    };
    return t;
}

TablaEsquema LineasVentas(const TipoDocumentoVentas &tipo)
{
    TablaEsquema t;
    t.nombre = tipo.tablaLineas;
    // Every row of the line list has a name, so no reference is looked up here.
    for (const Sufijo &s : kLineas)
        t.campos.push_back({tipo.prefijoLineas + QString::fromLatin1(s.nombre), s.tipo, s.tamano, {}, {}, false, false, s.clase, nullptr, s.documento});
    const QString &p = tipo.prefijoLineas;
    // The line number sits between number and series in the key, so a search by this index has to
    // give its values in that order.
    t.indices = {{tipo.indiceLineas, {p + "Numero", p + "Linea", p + "Canal"}, true, true}};
    return t;
}

TablaEsquema CabeceraVentasSinCaja(const TipoDocumentoVentas &tipo)
{
    TablaEsquema t = CabeceraVentas(tipo);
    // The till fields stand last in the header list, which is what lets a plain count remove them.
    // The three indexes use fields near the start and stay valid.
    quitaFinales(t, CamposCajaCabeceraVentas);
    return t;
}

TablaEsquema LineasVentasSinTpv(const TipoDocumentoVentas &tipo)
{
    TablaEsquema t = LineasVentas(tipo);
    // Removes the point-of-sale fields that end the line list; number, line and series, which form
    // the key, come well before them.
    quitaFinales(t, CamposTpvLineasVentas);
    return t;
}

} // namespace torvex::data
