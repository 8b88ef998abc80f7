/*
 * Describes, as constant data, how each kind of document maps onto its database: which file and
 * tables it uses, and which record member goes with which column suffix. TablasDe turns a kind's
 * code into its row of tables, and the Campos functions hand out the field lists, whose masks say
 * which kinds write and which load a column. Full column names are a prefix joined to a suffix,
 * built once and kept in static maps behind mutexes. The lists are shared by all kinds, so whoever
 * walks them must test the mask of the kind in hand.
 */
#include "documents/stock/TablasDocumento.h"

#include "data/companias/Proveedores.h"
#include "data/compras/ComprasAlbaranes.h"
#include "data/compras/ComprasFacturas.h"
#include "data/compras/ComprasPedidos.h"
#include "data/maestros/Clientes.h"
#include "data/maestros/Presupuestos.h"
#include "data/ventas/Albaranes.h"
#include "data/ventas/Facturas.h"
#include "data/ventas/Pedidos.h"
#include "platform/dao/Error.h"

#include <cstring>
#include <map>
#include <mutex>
#include <utility>

namespace torvex::documents {

namespace {

// One description for each side, sales and purchases, shared by address among the rows of
// TablasDe; a change here reaches every kind of that side.
const LadoDocumento kVentasLado{false, &data::RsCLIBANCOSDISP, "CLIBANCOSINDICE", "CLIBANCOS", true, true, false, false};
const LadoDocumento kComprasLado{true, &data::RsPROVBANCOSDISP, "PROVBANCOSINDICE", "PROVBANCOS", false, false, true, true};

using V = ValorCampo;
using H = CabeceraRegistro;
using R = TotalesRegistro;
using L = LineaRegistro;

// The four builders each fill one source and leave the others null, or -1 for the column, so an
// entry names a single place to read or write. This one takes a text member of the header, with
// separate masks for writing and loading: 0 in the last place means the column is written but not
// loaded through this list.
constexpr CampoCabecera texto(const char *sufijo, QString H::*campo, V valor, unsigned graban, unsigned cargan)
{
    return {sufijo, campo, -1, nullptr, nullptr, valor, graban, cargan};
}
// The source is a column number of the delivery data, 0 to 4 in the list below, so 0 is a real
// column and -1 stands for none. One mask serves both directions: what a kind writes here it also
// loads.
constexpr CampoCabecera envio(const char *sufijo, int columna, V valor, unsigned clases)
{
    return {sufijo, nullptr, columna, nullptr, nullptr, valor, clases, clases};
}
// Totals are written and loaded for every kind, hence no masks to pass.
constexpr CampoCabecera importe(const char *sufijo, Importe R::*campo)
{
    return {sufijo, nullptr, -1, campo, nullptr, V::Importe, kTodas, kTodas};
}
// Takes a plain double where importe takes an Importe member, yet is stored under the same
// V::Importe treatment.
constexpr CampoCabecera porcentaje(const char *sufijo, double R::*campo)
{
    return {sufijo, nullptr, -1, nullptr, campo, V::Importe, kTodas, kTodas};
}

// Invoices store the terms' leading numbers; the other kinds what the boxes
// hold, or keep the field when a box holds no number.
constexpr unsigned kFacturas = kFact | kCFac;
// The complement of the invoice mask, so that one suffix can stand twice in the list with
// different treatments and a kind still meets one of them. NUMPLAZOS on a FACT takes the
// NumeroInicial entry, on a PEDI the Numero entry. If the two masks overlapped, a kind would
// handle the column twice; if they left a gap, it would skip it.
constexpr unsigned kSinFactura = kTodas & ~kFacturas;
// An order keeps its delivery address as typed.
constexpr unsigned kSinPedido = kTodas & ~kPedi;

// In the order the writer assigns them.
const CampoCabecera kCabecera[] = {
    // Loaded first, before the party's record is read.
    texto("Fecha", &H::fecha, V::Texto, kTodas, 0),
    texto("Numcli", &H::tercero, V::Texto, kTodas, 0),
    // The stored header over what the party's record gave.
    texto("Telefonocli", &H::telefono, V::Texto, kTodas, kTodas),
    texto("Nombrecli", &H::nombre, V::Texto, kTodas, kTodas),
    texto("Domiciliocli", &H::domicilio, V::Texto, kTodas, kTodas),
    texto("NifCliente", &H::nif, V::Recortado, kTodas, kTodas),
    texto("Cpostalcli", &H::codigoPostal, V::Texto, kTodas, kTodas),
    texto("Loccli", &H::localidad, V::Texto, kTodas, kTodas),
    texto("Numrepre", &H::representante, V::Texto, kTodas, kTodas),
    texto("Nombrerepre", &H::nombreRepresentante, V::Texto, kTodas, kTodas),
    texto("NumFPAGO", &H::formaPago, V::Texto, kTodas, kTodas),
    texto("Nombrefpago", &H::nombreFormaPago, V::Texto, kTodas, kTodas),
    texto("Numerosudocu", &H::suDocumento, V::Texto, kVentas, kVentas),
    texto("Numerosudocu", &H::suDocumento, V::Referencia, kCompras, kCompras),
    // The till that made a delivery note or an invoice.
    texto("CodigoCaja", &H::caja, V::Texto, kAlba | kFact, kAlba | kFact),
    texto("NumeroAperturaCierre", &H::cierre, V::Numero, kAlba | kFact, kAlba | kFact),
    texto("NumeroArqueo", &H::arqueo, V::Numero, kAlba | kFact, kAlba | kFact),
    importe("Suma", &R::suma),
    importe("Descuentos", &R::descuento),
    porcentaje("GastosFinancieros", &R::porGastos),
    importe("GastosFinancierosImp", &R::gastos),
    importe("IVA", &R::iva),
    importe("Retirpf", &R::irpf),
    importe("Total", &R::total),
    porcentaje("Descuetocomer", &R::dtoDocumento),
    texto("CodigoTransportista", &H::transportista, V::Recortado, kTodas, kTodas),
    texto("DescriTransportista", &H::nombreTransportista, V::Recortado, kTodas, kTodas),
    envio("DireccionEnvio", 0, V::Recortado, kSinPedido),
    envio("DireccionEnvio", 0, V::Texto, kPedi),
    envio("CodigoPosEnvio", 1, V::Recortado, kSinPedido),
    envio("CodigoPosEnvio", 1, V::Texto, kPedi),
    envio("LocalidadEnvio", 2, V::Recortado, kSinPedido),
    envio("LocalidadEnvio", 2, V::Texto, kPedi),
    envio("TipPortesEnvio", 3, V::Recortado, kSinPedido),
    envio("TipPortesEnvio", 3, V::Texto, kPedi),
    envio("CampoLibreTexto2", 4, V::Recortado, kVentas & ~kPedi),
    envio("CampoLibreTexto2", 4, V::Texto, kPedi),
    // Loaded as the choice among the party's accounts.
    texto("BANCO", &H::bancoTercero, V::Recortado, kTodas, 0),
    texto("NUMPLAZOS", &H::plazos, V::NumeroInicial, kFacturas, kFacturas),
    texto("NUMPLAZOS", &H::plazos, V::Numero, kSinFactura, kSinFactura),
    texto("DIASENTPAGOS", &H::diasEntrePagos, V::NumeroInicial, kFacturas, kFacturas),
    texto("DIASENTPAGOS", &H::diasEntrePagos, V::Numero, kSinFactura, kSinFactura),
    texto("DIASDESDEFACT", &H::diasDesdeFactura, V::NumeroInicial, kFacturas, kFacturas),
    texto("DIASDESDEFACT", &H::diasDesdeFactura, V::Numero, kSinFactura, kSinFactura),
    texto("DIAPRIMERPAGO", &H::diaPrimerPago, V::NumeroInicial, kFacturas, kFacturas),
    texto("DIAPRIMERPAGO", &H::diaPrimerPago, V::Numero, kSinFactura, kSinFactura),
    texto("DIASEGUNDOPAGO", &H::diaSegundoPago, V::NumeroInicial, kFacturas, kFacturas),
    texto("DIASEGUNDOPAGO", &H::diaSegundoPago, V::Numero, kSinFactura, kSinFactura),
    // The purchase tables have the memo once the company's upgrade adds it.
    texto("CampoLibreMemo1", &H::memo, V::Recortado, kPedi | kFact, kPedi | kFact),
    texto("CampoLibreMemo1", &H::memo, V::Texto, kPres | kAlba, kPres | kAlba),
    texto("CampoLibreMemo1", &H::memo, V::SiExiste, kCompras, kCompras),
    texto("CampoLibreDouble1", &H::libreDouble1, V::NumeroInicial, kVentas, kVentas),
};

// Purchase lines have no free numbers nor dates.
const CampoLinea kLineas[] = {
    {"CodArticulo", &L::articulo, V::Recortado, kTodas, kTodas},
    {"DesArticulo", &L::descripcion, V::Recortado, kTodas, kTodas},
    // The units are those the stock step moved: a cell without a number
    // counts 0 there, so it never keeps the units stored before.
    {"Cantidad", &L::cantidad, V::Cantidad, kTodas, kTodas},
    {"Precio", &L::precio, V::Numero, kTodas, kTodas},
    {"Descuento", &L::descuento, V::Numero, kTodas, kTodas},
    {"Iva", &L::iva, V::Numero, kTodas, kTodas},
    {"Irpf", &L::irpf, V::Numero, kTodas, kTodas},
    {"Importe", &L::importe, V::Numero, kTodas, kTodas},
    {"CuotaDesc", &L::cuotaDesc, V::Numero, kTodas, kTodas},
    {"CuotaIVA", &L::cuotaIva, V::Numero, kTodas, kTodas},
    {"CuotaIRPF", &L::cuotaIrpf, V::Numero, kTodas, kTodas},
    {"CuotaRecar", &L::cuotaRecargo, V::Numero, kTodas, kTodas},
    {"RegIva", &L::regIva, V::Numero, kTodas, kTodas},
    {"PorcenRecar", &L::porRecargo, V::Numero, kTodas, kTodas},
    {"TasaPuntoVerde", &L::tasaPuntoVerde, V::Numero, kTodas, kTodas},
    {"Almacen", &L::almacen, V::Almacen, kTodas, kTodas},
    {"DetalleArticulo", &L::detalle, V::Detalle, kTodas, kTodas},
    {"cuentaventas1", &L::cuentaVentas, V::NumeroInicial, kTodas, kTodas},
    {"LibreNumero1", &L::descuento2, V::Numero, kVentas, kVentas},
    {"Inicio", &L::inicio, V::Fecha, kAlba | kFact, kAlba | kFact},
    {"Fin", &L::fin, V::Fecha, kAlba | kFact, kAlba | kFact},
    {"LibreNumero2", &L::largo, V::Numero, kVentas, kVentas},
    {"LibreNumero3", &L::ancho, V::Numero, kVentas, kVentas},
    {"LibreNumero4", &L::grueso, V::Numero, kVentas, kVentas},
    {"LibreNumero5", &L::piezas, V::Numero, kVentas, kVentas},
    // Where an invoice's line went: what a load marks as carried on.
    {"DocuVa", &L::docuVa, V::Numero, 0, kPres | kPedi | kAlba},
};

// The columns of one tax class in the summary. Retirpf is also a suffix of the header list, where
// it goes with the document's total; here it goes with the class's own share.
const CampoResumen kResumen[] = {
    {"TIPO", &ResumenClase::tipo},          {"Bases", &ResumenClase::base},
    {"PorCuotas", &ResumenClase::porIva},   {"Cuotas", &ResumenClase::cuota},
    {"PorRequiv", &ResumenClase::porRecargo}, {"Recequiv", &ResumenClase::recargo},
    {"Retirpf", &ResumenClase::irpf},
};

} // namespace

// The test for being set comes first, because an unset reference has nothing to ask whether it is
// open.
bool TablasDocumento::Abierta() const
{
    return base->isSet() && (*base)->isOpen();
}

// An unset file becomes a dao::Error carrying the lines table's name, in place of a dereference of
// nothing. Being set is enough here; a caller that needs to know whether the file is open asks
// Abierta.
dao::Database &TablasDocumento::Base() const
{
    if (!base->isSet())
        throw dao::Error(dao::err::ObjectNotSet, Lineas());
    return **base;
}

// The code is trimmed but its case counts: " ALBA " is found, "alba" is not. An unknown code gives
// null, which the caller has to test. The pointer stays good for the whole run, as the rows are
// static.
const TablasDocumento *TablasDe(const QString &tipo)
{
    const LadoDocumento *v = &kVentasLado, *c = &kComprasLado;
    // The rows hold the addresses of the data module's globals, not their values, so a file opened
    // or replaced later is seen through the same row. FACT, DEVO and PROF share the invoice tables
    // and the kFact mask, and CFAC and CDEV share theirs under kCFac: a mask cannot tell a return
    // from an invoice, the code in the first column can. The initialisers go by position, so a new
    // member has to be placed in every row.
    static const TablasDocumento tablas[] = {
        {"PRES", &data::BasePresupuestos, "PresupuestoTabla", "PRECOM", "PresupuestoLineas", "PRECOM2", nullptr, kPres,
         "PresupuestoNumIndice", "PresupuestoLineaIndice", &data::RsPresupuestoTabla, &data::RsPresupuestoLineas, v},
        {"PEDI", &data::BasePedidos, "PedidosTabla", "PEDIDOS", "PEDIDOSLineas", "PEDIDOS2", nullptr, kPedi,
         "PedidosNumIndice", "PEDIDOSLineaIndice", &data::TablaPedidos, &data::LineasPedidos, v},
        {"ALBA", &data::BaseAlbaranes, "AlbaranesTabla", "ALBARAN", "ALBARANESLineas", "ALBARAN2", nullptr, kAlba,
         "AlbaranesNumIndice", "ALBARANESLineaIndice", &data::TablaAlbaranes, &data::LineasAlbaranes, v},
        {"FACT", &data::BaseFacturas, "FacturaTabla", "FACTURA", "FACTURASLineas", "FACTURAS2", nullptr, kFact,
         "FacturaNumIndice", "FACTURASLineaIndice", &data::TablaFacturas, &data::LineasFacturas, v},
        {"DEVO", &data::BaseFacturas, "FacturaTabla", "FACTURA", "FACTURASLineas", "FACTURAS2", nullptr, kFact,
         "FacturaNumIndice", "FACTURASLineaIndice", &data::TablaFacturas, &data::LineasFacturas, v},
        {"PROF", &data::BaseFacturas, "FacturaTabla", "FACTURA", "FACTURASLineas", "FACTURAS2", nullptr, kFact,
         "FacturaNumIndice", "FACTURASLineaIndice", &data::TablaFacturas, &data::LineasFacturas, v},
        {"CPED", &data::BaseComprasPedidos, "ComprasPedidosTabla", "ComprasPedidos", "ComprasPedidosLineas",
         "ComprasPedidos2", "ComprasPedidosNumeroAlbara", kCPed, "ComprasPedidosNumIndice", "ComprasPedidosLineaIndice",
         &data::RsComprasPedidosTabla, &data::RsComprasPedidosLineas, c},
        {"CALB", &data::BaseComprasAlbaranes, "ComprasAlbaranesTabla", "COMPRASALBARAN", "COMPRASALBARANESLineas",
         "COMPRASALBARAN2", "COMPRASALBARANNumeroFactur", kCAlb, "ComprasAlbaranesNumIndice",
         "COMPRASALBARANESLineaIndice", &data::RsComprasAlbaranesTabla, &data::RsCOMPRASALBARANESLineas, c},
        {"CFAC", &data::BaseComprasFacturas, "ComprasFacturaTabla", "ComprasFactura", "ComprasFacturaSLineas",
         "ComprasFacturaS2", nullptr, kCFac, "ComprasFacturaNumIndice", "ComprasFacturaSLineaIndice",
         &data::RsComprasFacturaTabla, &data::RsComprasFacturaSLineas, c},
        {"CDEV", &data::BaseComprasFacturas, "ComprasFacturaTabla", "ComprasFactura", "ComprasFacturaSLineas",
         "ComprasFacturaS2", nullptr, kCFac, "ComprasFacturaNumIndice", "ComprasFacturaSLineaIndice",
         &data::RsComprasFacturaTabla, &data::RsComprasFacturaSLineas, c},
    };
    for (const TablasDocumento &t : tablas)
        if (tipo.trimmed() == QLatin1String(t.tipo))
            return &t;
    return nullptr;
}

std::span<const CampoCabecera> CamposDeCabecera() { return kCabecera; }
// The order of this list is also the order of the names in NombresCamposDeLinea.
std::span<const CampoLinea> CamposDeLinea() { return kLineas; }

// Gives the prefix and suffix joined as one column name, from the map when the pair has been asked
// for before. The result is returned by value, so the caller's copy does not depend on the lock.
QString NombreDeCampo(const char *prefijo, const char *sufijo)
{
    // By the two texts' addresses (the tables' literals), checked against
    // the text kept, so that a suffix from elsewhere is still joined right.
    static std::mutex cerrojo;
    // Keys compare as pointers, not as text: equal texts at two addresses get two entries with the
    // same name, which costs a little memory and nothing else.
    static std::map<std::pair<const char *, const char *>, QString> hechos;
    const auto coincide = [prefijo, sufijo](const QString &n) {
        // Latin-1 has one byte to a character, so these byte counts can be set against the
        // QString's length. For "AB" and "Fecha" they are 2 and 5, and the kept name must be 7
        // long, with "AB" on the left and "Fecha" from position 2.
        const qsizetype p = qsizetype(std::strlen(prefijo)), q = qsizetype(std::strlen(sufijo));
        return n.size() == p + q && QStringView(n).left(p) == QLatin1StringView(prefijo, p) &&
               QStringView(n).mid(p) == QLatin1StringView(sufijo, q);
    };
    // Held to the end of the function, so that the search, the filling of a new entry and the copy
    // returned are one step for other threads.
    const std::lock_guard<std::mutex> cerrado(cerrojo);
    // Inserts an empty name when the pair is new, and it is filled at once. When the address is
    // known but now holds another text, the join is made afresh and the kept entry stays as it
    // was.
    const auto [it, nuevo] = hechos.try_emplace({prefijo, sufijo});
    if (nuevo)
        it->second = QLatin1String(prefijo) + QLatin1String(sufijo);
    else if (!coincide(it->second))
        return QLatin1String(prefijo) + QLatin1String(sufijo);
    return it->second;
}

// Entry i is the full name of CamposDeLinea()[i], for every field and whatever its masks: a
// purchase table's list also has a name for LibreNumero1, which purchases neither write nor load.
// An index may therefore be shared between the two lists, but the mask must still be tested before
// the name is used.
const std::vector<QString> &NombresCamposDeLinea(const TablasDocumento &t)
{
    static std::mutex cerrojo;
    // Keyed by the prefix's address. Map nodes do not move when others are added, and a list is
    // not altered once filled, so the reference returned can be read after the lock is gone.
    static std::map<const char *, std::vector<QString>> nombres;
    const std::lock_guard<std::mutex> cerrado(cerrojo);
    std::vector<QString> &n = nombres[t.prefijoLineas];
    // Empty means not built yet: kLineas has entries, so a built list is not empty and the names
    // are joined once per prefix address.
    if (n.empty())
        for (const CampoLinea &c : kLineas)
            n.push_back(t.CampoDeLineas(c.sufijo));
    return n;
}

std::span<const CampoResumen> CamposDelResumen() { return kResumen; }

} // namespace torvex::documents
