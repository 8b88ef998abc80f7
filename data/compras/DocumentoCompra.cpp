#include "data/compras/DocumentoCompra.h"

namespace torvex::data {

using dao::FieldType;

namespace {

struct Sufijo {
    const char *nombre;
    FieldType tipo;
    int tamano = 0;
};

constexpr FieldType D = FieldType::Double;
constexpr FieldType T = FieldType::Text;

// The header up to its link fields; the supplier sits in the fields named
// after the customer, as in the sales documents.
const Sufijo cabecera[] = {
    {"Numero", D}, {"Fecha", T, 10}, {"Canal", T, 2}, {"Numcli", T, 10}, {"Telefonocli", T, 15},
    {"Nombrecli", T, 35}, {"NifCliente", T, 12}, {"Domiciliocli", T, 35}, {"Cpostalcli", T, 5},
    {"Loccli", T, 35}, {"Numrepre", T, 4}, {"Nombrerepre", T, 35}, {"NumFPAGO", T, 4}, {"Nombrefpago", T, 35},
    {"TIPO1", D}, {"Bases1", D}, {"PorCuotas1", D}, {"Cuotas1", D}, {"PorRequiv1", D}, {"Recequiv1", D},
    {"Retirpf1", D},
    {"TIPO2", D}, {"Bases2", D}, {"PorCuotas2", D}, {"Cuotas2", D}, {"PorRequiv2", D}, {"Recequiv2", D},
    {"Retirpf2", D},
    {"TIPO3", D}, {"Bases3", D}, {"PorCuotas3", D}, {"Cuotas3", D}, {"PorRequiv3", D}, {"Recequiv3", D},
    {"Retirpf3", D},
    {"Suma", D}, {"Descuentos", D}, {"IVA", D}, {"Retirpf", D}, {"Total", D}, {"Descuetocomer", D},
    {"GastosFinancieros", D}, {"GastosFinancierosImp", D},
    {"CodigoTransportista", T, 10}, {"DescriTransportista", T, 35}, {"DireccionEnvio", T, 35},
    {"LocalidadEnvio", T, 35}, {"CodigoPosEnvio", T, 5}, {"TipPortesEnvio", T, 7}, {"NumeroAsiento", T, 7},
    {"NumeroAsientoDos", T, 7}, {"BANCO", T, 35},
    {"NUMPLAZOS", D}, {"DIASENTPAGOS", D}, {"DIASDESDEFACT", D}, {"DIAPRIMERPAGO", D}, {"DIASEGUNDOPAGO", D},
    {"ENTIDAD", T, 4}, {"SUCURSAL", T, 4}, {"DIGITO", T, 2}, {"CC", T, 10},
};
constexpr int TamanoEnlace = 15;

const Sufijo lineas[] = {
    {"Numero", D}, {"Linea", D}, {"CodArticulo", T, 10}, {"DesArticulo", T, 50},
    {"DetalleArticulo", FieldType::Memo}, {"Cantidad", D}, {"Precio", D}, {"Descuento", D}, {"Iva", D},
    {"Irpf", D}, {"Importe", D}, {"Almacen", T, 4}, {"CuotaDesc", D}, {"CuotaIVA", D}, {"CuotaIRPF", D},
    {"CuotaRecar", D}, {"RegIva", D}, {"PorcenRecar", D}, {"cuentaventas1", D}, {"TasaPuntoVerde", D},
    {"DocuViene", D}, {"DocuVa", D}, {"Servido", T, 1}, {"Canal", T, 2},
};

} // namespace

EsquemaFichero EsquemaDocumentoCompra(const ClaseDocumentoCompra &clase)
{
    const QString &p = clase.prefijoCabecera;
    TablaEsquema cab;
    cab.nombre = clase.cabecera + "Tabla";
    for (const Sufijo &s : cabecera)
        cab.campos.push_back({p + s.nombre, s.tipo, s.tamano});
    for (const QString &enlace : clase.enlaces)
        cab.campos.push_back({enlace, T, TamanoEnlace});
    cab.indices = {
        {clase.cabecera + "NumIndice", {p + "Numero", p + "Canal"}, true, true},
        {clase.cabecera + "FechaIndice", {p + "Fecha"}},
        {clase.cabecera + "ClienteIndice", {p + "Numcli"}},
    };

    const QString &q = clase.prefijoLineas;
    TablaEsquema lin;
    lin.nombre = clase.lineas + "Lineas";
    for (const Sufijo &s : lineas)
        lin.campos.push_back({q + s.nombre, s.tipo, s.tamano});
    lin.indices = {{clase.lineas + "LineaIndice", {q + "Numero", q + "Linea", q + "Canal"}, true, true}};

    return {cab, lin};
}

EsquemaFichero ConLibresDeCompra(EsquemaFichero creacion, const QString &libres)
{
    std::vector<CampoEsquema> &campos = creacion.front().campos;
    for (int n = 1; n <= 5; ++n)
        campos.push_back({libres + QStringLiteral("CampoLibreTexto%1").arg(n), dao::FieldType::Text, 35});
    for (int n = 1; n <= 5; ++n)
        campos.push_back({libres + QStringLiteral("CampoLibreDouble%1").arg(n), dao::FieldType::Double});
    for (int n = 1; n <= 5; ++n)
        campos.push_back({libres + QStringLiteral("CampoLibreMemo%1").arg(n), dao::FieldType::Memo});
    return creacion;
}

} // namespace torvex::data
