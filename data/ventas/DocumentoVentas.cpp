#include "data/ventas/DocumentoVentas.h"

#include <cassert>

namespace torvex::data {

using dao::FieldType;

namespace {

struct Sufijo {
    const char *nombre; // nullptr: a cross-reference field, named by the kind
    FieldType tipo;
    int tamano = 0;
};

constexpr FieldType D = FieldType::Double;
constexpr FieldType T = FieldType::Text;
constexpr FieldType M = FieldType::Memo;
constexpr FieldType F = FieldType::Date;

// Header record, in its fixed order.
const Sufijo kCabecera[] = {
    {"Numero", D},
    {"Fecha", T, 10},
    {"Canal", T, 2},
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
    {"TIPO1", D},
    {"Bases1", D},
    {"PorCuotas1", D},
    {"Cuotas1", D},
    {"PorRequiv1", D},
    {"Recequiv1", D},
    {"Retirpf1", D},
    {"TIPO2", D},
    {"Bases2", D},
    {"PorCuotas2", D},
    {"Cuotas2", D},
    {"PorRequiv2", D},
    {"Recequiv2", D},
    {"Retirpf2", D},
    {"TIPO3", D},
    {"Bases3", D},
    {"PorCuotas3", D},
    {"Cuotas3", D},
    {"PorRequiv3", D},
    {"Recequiv3", D},
    {"Retirpf3", D},
    {"Suma", D},
    {"Descuentos", D},
    {"IVA", D},
    {"Retirpf", D},
    {"Total", D},
    {"Descuetocomer", D},
    {"GastosFinancieros", D},
    {"GastosFinancierosImp", D},
    {"CodigoTransportista", T, 10},
    {"DescriTransportista", T, 35},
    {"DireccionEnvio", T, 35},
    {"LocalidadEnvio", T, 35},
    {"CodigoPosEnvio", T, 5},
    {"TipPortesEnvio", T, 7},
    {"NumeroAsiento", T, 7},
    {"NumeroAsientoDos", T, 7},
    {"BANCO", T, 35},
    {"NUMPLAZOS", D},
    {"DIASENTPAGOS", D},
    {"DIASDESDEFACT", D},
    {"DIAPRIMERPAGO", D},
    {"DIASEGUNDOPAGO", D},
    {"ENTIDAD", T, 4},
    {"SUCURSAL", T, 4},
    {"DIGITO", T, 2},
    {"CC", T, 10},
    {"NumeroRecibo", T, 15},
    {nullptr, T, 15},
    {nullptr, T, 15},
    {nullptr, T, 15},
    {"Numerosudocu", T, 15},
    {"CampoLibreTexto1", T, 35},
    {"CampoLibreTexto2", T, 35},
    {"CampoLibreTexto3", T, 35},
    {"CampoLibreTexto4", T, 35},
    {"CampoLibreTexto5", T, 35},
    {"CampoLibreDouble1", D},
    {"CampoLibreDouble2", D},
    {"CampoLibreDouble3", D},
    {"CampoLibreDouble4", D},
    {"CampoLibreDouble5", D},
    {"CampoLibreMemo1", M},
    {"CampoLibreMemo2", M},
    {"CampoLibreMemo3", M},
    {"CampoLibreMemo4", M},
    {"CampoLibreMemo5", M},
    {"CodigoCaja", T, 4},
    {"NumeroAperturaCierre", D},
    {"NumeroArqueo", D},
};
static_assert(std::size(kCabecera) == CamposCabeceraVentas);

// Line record, in its fixed order.
const Sufijo kLineas[] = {
    {"Numero", D},
    {"Linea", D},
    {"CodArticulo", T, 10},
    {"DesArticulo", T, 50},
    {"DetalleArticulo", M},
    {"Cantidad", D},
    {"Precio", D},
    {"Descuento", D},
    {"Iva", D},
    {"Irpf", D},
    {"Importe", D},
    {"Almacen", T, 4},
    {"CuotaDesc", D},
    {"CuotaIVA", D},
    {"CuotaIRPF", D},
    {"CuotaRecar", D},
    {"RegIva", D},
    {"PorcenRecar", D},
    {"cuentaventas1", D},
    {"TasaPuntoVerde", D},
    {"DocuViene", D},
    {"DocuVa", D},
    {"Servido", T, 1},
    {"Canal", T, 2},
    {"Inicio", F},
    {"Fin", F},
    {"LibreTexto1", T, 35},
    {"LibreTexto2", T, 35},
    {"LibreTexto3", T, 35},
    {"LibreTexto4", T, 35},
    {"LibreTexto5", T, 35},
    {"LibreNumero1", D},
    {"LibreNumero2", D},
    {"LibreNumero3", D},
    {"LibreNumero4", D},
    {"LibreNumero5", D},
    {"LibreMemo1", M},
    {"LibreMemo2", M},
    {"LibreMemo3", M},
    {"LibreMemo4", M},
    {"LibreMemo5", M},
    {"UnidadesReales", D},
    {"PrecioTpv", D},
    {"ImporteTpv", D},
    {"CodigoOferta", T, 4},
    {"TipoOferta", T, 1},
    {"ImporteOferta", D},
};
static_assert(std::size(kLineas) == CamposLineasVentas);

void quitaFinales(TablaEsquema &t, int n)
{
    assert(int(t.campos.size()) >= n);
    t.campos.resize(t.campos.size() - size_t(n));
}

} // namespace

const TipoDocumentoVentas &DocumentoFacturas()
{
    static const TipoDocumentoVentas t{"FacturaTabla", "FACTURA", "Factura",
                                       {"NumeroPedido", "NumeroAlbara", "NumeroPresup"},
                                       "FACTURASLineas", "FACTURAS2", "FACTURASLineaIndice"};
    return t;
}

const TipoDocumentoVentas &DocumentoAlbaranes()
{
    static const TipoDocumentoVentas t{"AlbaranesTabla", "ALBARAN", "Albaranes",
                                       {"NumeroPedido", "NumeroPresup", "NumeroFactur"},
                                       "ALBARANESLineas", "ALBARAN2", "ALBARANESLineaIndice"};
    return t;
}

const TipoDocumentoVentas &DocumentoPedidos()
{
    static const TipoDocumentoVentas t{"PedidosTabla", "PEDIDOS", "Pedidos",
                                       {"NumeroPresup", "NumeroAlbara", "NumeroFactur"},
                                       "PEDIDOSLineas", "PEDIDOS2", "PEDIDOSLineaIndice"};
    return t;
}

TablaEsquema CabeceraVentas(const TipoDocumentoVentas &tipo)
{
    TablaEsquema t;
    t.nombre = tipo.tablaCabecera;
    size_t referencia = 0;
    for (const Sufijo &s : kCabecera) {
        const QString sufijo = s.nombre ? QString::fromLatin1(s.nombre) : tipo.referencias[referencia++];
        t.campos.push_back({tipo.prefijoCabecera + sufijo, s.tipo, s.tamano});
    }
    const QString &p = tipo.prefijoCabecera;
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
    for (const Sufijo &s : kLineas)
        t.campos.push_back({tipo.prefijoLineas + QString::fromLatin1(s.nombre), s.tipo, s.tamano});
    const QString &p = tipo.prefijoLineas;
    t.indices = {{tipo.indiceLineas, {p + "Numero", p + "Linea", p + "Canal"}, true, true}};
    return t;
}

TablaEsquema CabeceraVentasSinCaja(const TipoDocumentoVentas &tipo)
{
    TablaEsquema t = CabeceraVentas(tipo);
    quitaFinales(t, CamposCajaCabeceraVentas);
    return t;
}

TablaEsquema LineasVentasSinTpv(const TipoDocumentoVentas &tipo)
{
    TablaEsquema t = LineasVentas(tipo);
    quitaFinales(t, CamposTpvLineasVentas);
    return t;
}

} // namespace torvex::data
