/*
 * Builds the table layouts that purchase orders, delivery notes and invoices share. Two constant
 * lists give each field's suffix, type, size and meaning; EsquemaDocumentoCompra puts a kind's
 * prefixes before them and adds its link fields and indexes. ConLibresDeCompra then extends a
 * finished layout with the free header fields for upgrades. The order of the entries is part of
 * the layout, so inserting or moving one shifts the fields of every kind.
 */
#include "data/compras/DocumentoCompra.h"

namespace torvex::data {

using dao::FieldType;

namespace {

// One field without its prefix. Entries are filled by position; a size of 0 stands for types that
// take no length here, and the last two members matter only for figures and document keys.
struct Sufijo {
    const char *nombre;
    FieldType tipo;
    int tamano = 0;
    ClaseCifra clase = ClaseCifra::SinDeclarar;
    ParteDocumento documento = ParteDocumento::Ninguna;
};

// Short aliases keep the lists below readable as tables.
constexpr FieldType D = FieldType::Double;
// What each figure holds (data::ClaseCifra).
constexpr ClaseCifra Imp = ClaseCifra::Importe, Pre = ClaseCifra::Precio, Por = ClaseCifra::Porcentaje,
                     Can = ClaseCifra::Cantidad, Rec = ClaseCifra::Recuento, Num = ClaseCifra::Numero;
constexpr FieldType T = FieldType::Text;
// What of a stored document it names (data::ParteDocumento): its own key,
// the documents it came from or went to.
constexpr ParteDocumento Ser = ParteDocumento::Serie, Doc = ParteDocumento::Numero;

// The header up to its link fields; the supplier sits in the fields named
// after the customer, as in the sales documents.
const Sufijo cabecera[] = {
    {"Numero", D, 0, Num, Doc}, {"Fecha", T, 10}, {"Canal", T, 2, {}, Ser}, {"Numcli", T, 10}, {"Telefonocli", T, 15},
    {"Nombrecli", T, 35}, {"NifCliente", T, 12}, {"Domiciliocli", T, 35}, {"Cpostalcli", T, 5},
    {"Loccli", T, 35}, {"Numrepre", T, 4}, {"Nombrerepre", T, 35}, {"NumFPAGO", T, 4}, {"Nombrefpago", T, 35},
    {"TIPO1", D, 0, Num}, {"Bases1", D, 0, Imp}, {"PorCuotas1", D, 0, Por}, {"Cuotas1", D, 0, Imp},
    {"PorRequiv1", D, 0, Por}, {"Recequiv1", D, 0, Imp},
    {"Retirpf1", D, 0, Imp},
    {"TIPO2", D, 0, Num}, {"Bases2", D, 0, Imp}, {"PorCuotas2", D, 0, Por}, {"Cuotas2", D, 0, Imp},
    {"PorRequiv2", D, 0, Por}, {"Recequiv2", D, 0, Imp},
    {"Retirpf2", D, 0, Imp},
    {"TIPO3", D, 0, Num}, {"Bases3", D, 0, Imp}, {"PorCuotas3", D, 0, Por}, {"Cuotas3", D, 0, Imp},
    {"PorRequiv3", D, 0, Por}, {"Recequiv3", D, 0, Imp},
    {"Retirpf3", D, 0, Imp},
    {"Suma", D, 0, Imp}, {"Descuentos", D, 0, Imp}, {"IVA", D, 0, Imp}, {"Retirpf", D, 0, Imp},
    {"Total", D, 0, Imp}, {"Descuetocomer", D, 0, Por},
    {"GastosFinancieros", D, 0, Por}, {"GastosFinancierosImp", D, 0, Imp},
    {"CodigoTransportista", T, 10}, {"DescriTransportista", T, 35}, {"DireccionEnvio", T, 35},
    {"LocalidadEnvio", T, 35}, {"CodigoPosEnvio", T, 5}, {"TipPortesEnvio", T, 7}, {"NumeroAsiento", T, 7},
    {"NumeroAsientoDos", T, 7}, {"BANCO", T, 35},
    {"NUMPLAZOS", D, 0, Rec}, {"DIASENTPAGOS", D, 0, Rec}, {"DIASDESDEFACT", D, 0, Rec},
    {"DIAPRIMERPAGO", D, 0, Num}, {"DIASEGUNDOPAGO", D, 0, Num},
    {"ENTIDAD", T, 4}, {"SUCURSAL", T, 4}, {"DIGITO", T, 2}, {"CC", T, 10},
};
// Width shared by the five link fields, which are text even where they hold a document number.
constexpr int TamanoEnlace = 15;

// Canal repeats the header's series, since a number alone does not identify a document. DocuViene
// and DocuVa carry the same mark as Numero because they name documents too.
const Sufijo lineas[] = {
    {"Numero", D, 0, Num, Doc}, {"Linea", D, 0, Num}, {"CodArticulo", T, 10}, {"DesArticulo", T, 50},
    {"DetalleArticulo", FieldType::Memo}, {"Cantidad", D, 0, Can}, {"Precio", D, 0, Pre}, {"Descuento", D, 0, Por},
    {"Iva", D, 0, Por},
    {"Irpf", D, 0, Por}, {"Importe", D, 0, Imp}, {"Almacen", T, 4}, {"CuotaDesc", D, 0, Imp},
    {"CuotaIVA", D, 0, Imp}, {"CuotaIRPF", D, 0, Imp},
    {"CuotaRecar", D, 0, Imp}, {"RegIva", D, 0, Num}, {"PorcenRecar", D, 0, Por}, {"cuentaventas1", D, 0, Num},
    {"TasaPuntoVerde", D, 0, Imp},
    {"DocuViene", D, 0, Num, Doc}, {"DocuVa", D, 0, Num, Doc}, {"Servido", T, 1}, {"Canal", T, 2, {}, Ser},
};

} // namespace

// Returns the header first and the lines second; callers and ConLibresDeCompra rely on that order.
EsquemaFichero EsquemaDocumentoCompra(const ClaseDocumentoCompra &clase)
{
    const QString &p = clase.prefijoCabecera;
    TablaEsquema cab;
    cab.nombre = clase.cabecera + "Tabla";
    // For orders, the prefix "ComprasPedidos" and the suffix "Numero" give ComprasPedidosNumero.
    // The 61 entries here and the five links below make up the 66 header fields.
    for (const Sufijo &s : cabecera)
        cab.campos.push_back({p + s.nombre, s.tipo, s.tamano, {}, {}, false, false, s.clase, nullptr, s.documento});
    // The receipt's number, the three documents it is linked to, the
    // supplier's own number for it: only the links name documents of ours.
    for (qsizetype i = 0; i < clase.enlaces.size(); ++i)
        cab.campos.push_back(DeDocumento({clase.enlaces[i], T, TamanoEnlace},
                                         i >= 1 && i <= 3 ? Doc : ParteDocumento::Ninguna));
    // Number and series together form the key, so number 7 may exist once in each series.
    cab.indices = {
        {clase.cabecera + "NumIndice", {p + "Numero", p + "Canal"}, true, true},
        {clase.cabecera + "FechaIndice", {p + "Fecha"}},
        {clase.cabecera + "ClienteIndice", {p + "Numcli"}},
    };

    const QString &q = clase.prefijoLineas;
    TablaEsquema lin;
    lin.nombre = clase.lineas + "Lineas";
    for (const Sufijo &s : lineas)
        lin.campos.push_back({q + s.nombre, s.tipo, s.tamano, {}, {}, false, false, s.clase, nullptr, s.documento});
    lin.indices = {{clase.lineas + "LineaIndice", {q + "Numero", q + "Linea", q + "Canal"}, true, true}};

    return {cab, lin};
}

// Takes the layout by value, so the caller's static schema keeps its original fields and only the
// returned copy grows.
EsquemaFichero ConLibresDeCompra(EsquemaFichero creacion, const QString &libres)
{
    // The front table is the header; the lines table gets no free fields.
    std::vector<CampoEsquema> &campos = creacion.front().campos;
    // Appends 15 fields, all texts, then all numbers, then all memos. With "ComprasAlbaran" the
    // first is ComprasAlbaranCampoLibreTexto1 and the last ComprasAlbaranCampoLibreMemo5.
    for (int n = 1; n <= 5; ++n)
        campos.push_back({libres + QStringLiteral("CampoLibreTexto%1").arg(n), dao::FieldType::Text, 35});
    for (int n = 1; n <= 5; ++n)
        campos.push_back(DeClase({libres + QStringLiteral("CampoLibreDouble%1").arg(n), dao::FieldType::Double}, ClaseCifra::Libre));
    for (int n = 1; n <= 5; ++n)
        campos.push_back({libres + QStringLiteral("CampoLibreMemo%1").arg(n), dao::FieldType::Memo});
    return creacion;
}

} // namespace torvex::data
