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
#include "documents/motor/ColumnasLinea.h"
#include "documents/motor/TotalesDocumento.h"
#include "platform/dao/Error.h"

namespace torvex::documents {

namespace {

const LadoDocumento kVentasLado{false, &data::RsCLIBANCOSDISP, "CLIBANCOSINDICE", "CLIBANCOS", true, true, false, false};
const LadoDocumento kComprasLado{true, &data::RsPROVBANCOSDISP, "PROVBANCOSINDICE", "PROVBANCOS", false, false, true, true};

using V = ValorCampo;
using C = ColumnasLinea;

// Invoices store the terms' leading numbers; the other kinds what the boxes
// hold, or keep the field when a box holds no number.
constexpr unsigned kFacturas = kFact | kCFac;
constexpr unsigned kSinFactura = kTodas & ~kFacturas;
// An order keeps its delivery address as typed.
constexpr unsigned kSinPedido = kTodas & ~kPedi;

// In the order the writer assigns them.
const CampoCabecera kCabecera[] = {
    // Loaded first, before the party's record is read.
    {"Fecha", "cMaskedEdit1", -1, V::Texto, kTodas, 0},
    {"Numcli", "cText72", -1, V::Texto, kTodas, 0},
    // The stored header over what the party's record gave.
    {"Telefonocli", "cText3", -1, V::Texto, kTodas, kTodas},
    {"Nombrecli", "cText73", -1, V::Texto, kTodas, kTodas},
    {"Domiciliocli", "cText71", -1, V::Texto, kTodas, kTodas},
    {"NifCliente", "CText122", -1, V::Recortado, kTodas, kTodas},
    {"Cpostalcli", "cText2", -1, V::Texto, kTodas, kTodas},
    {"Loccli", "cText70", -1, V::Texto, kTodas, kTodas},
    {"Numrepre", "cText7", -1, V::Texto, kTodas, kTodas},
    {"Nombrerepre", "cText6", -1, V::Texto, kTodas, kTodas},
    {"NumFPAGO", "cText8", -1, V::Texto, kTodas, kTodas},
    {"Nombrefpago", "cText5", -1, V::Texto, kTodas, kTodas},
    {"Numerosudocu", "cText75", -1, V::Texto, kVentas, kVentas},
    {"Numerosudocu", "cText75", -1, V::Referencia, kCompras, kCompras},
    // The till that made a delivery note or an invoice.
    {"CodigoCaja", "cTextCaja", -1, V::Texto, kAlba | kFact, kAlba | kFact},
    {"NumeroAperturaCierre", "TextCierre", -1, V::Numero, kAlba | kFact, kAlba | kFact},
    {"NumeroArqueo", "TextArqueo", -1, V::Numero, kAlba | kFact, kAlba | kFact},
    {"Suma", "cText64", -1, V::Importe, kTodas, kTodas},
    {"Descuentos", "cText65", -1, V::Importe, kTodas, kTodas},
    {"GastosFinancieros", "CText123", -1, V::Importe, kTodas, kTodas},
    {"GastosFinancierosImp", "CText124", -1, V::Importe, kTodas, kTodas},
    {"IVA", "cText1", -1, V::Importe, kTodas, kTodas},
    {"Retirpf", "cText66", -1, V::Importe, kTodas, kTodas},
    {"Total", "cText69", -1, V::Importe, kTodas, kTodas},
    {"Descuetocomer", "Text1", -1, V::Importe, kTodas, kTodas},
    {"CodigoTransportista", "CText126", -1, V::Recortado, kTodas, kTodas},
    {"DescriTransportista", "CText125", -1, V::Recortado, kTodas, kTodas},
    {"DireccionEnvio", nullptr, 0, V::Recortado, kSinPedido, kSinPedido},
    {"DireccionEnvio", nullptr, 0, V::Texto, kPedi, kPedi},
    {"CodigoPosEnvio", nullptr, 1, V::Recortado, kSinPedido, kSinPedido},
    {"CodigoPosEnvio", nullptr, 1, V::Texto, kPedi, kPedi},
    {"LocalidadEnvio", nullptr, 2, V::Recortado, kSinPedido, kSinPedido},
    {"LocalidadEnvio", nullptr, 2, V::Texto, kPedi, kPedi},
    {"TipPortesEnvio", nullptr, 3, V::Recortado, kSinPedido, kSinPedido},
    {"TipPortesEnvio", nullptr, 3, V::Texto, kPedi, kPedi},
    {"CampoLibreTexto2", nullptr, 4, V::Recortado, kVentas & ~kPedi, kVentas & ~kPedi},
    {"CampoLibreTexto2", nullptr, 4, V::Texto, kPedi, kPedi},
    // Loaded as the choice among the party's accounts.
    {"BANCO", "Combo1", -1, V::Recortado, kTodas, 0},
    {"NUMPLAZOS", "Text14", -1, V::NumeroInicial, kFacturas, kFacturas},
    {"NUMPLAZOS", "Text14", -1, V::Numero, kSinFactura, kSinFactura},
    {"DIASENTPAGOS", "Text15", -1, V::NumeroInicial, kFacturas, kFacturas},
    {"DIASENTPAGOS", "Text15", -1, V::Numero, kSinFactura, kSinFactura},
    {"DIASDESDEFACT", "Text16", -1, V::NumeroInicial, kFacturas, kFacturas},
    {"DIASDESDEFACT", "Text16", -1, V::Numero, kSinFactura, kSinFactura},
    {"DIAPRIMERPAGO", "Text17", -1, V::NumeroInicial, kFacturas, kFacturas},
    {"DIAPRIMERPAGO", "Text17", -1, V::Numero, kSinFactura, kSinFactura},
    {"DIASEGUNDOPAGO", "Text19", -1, V::NumeroInicial, kFacturas, kFacturas},
    {"DIASEGUNDOPAGO", "Text19", -1, V::Numero, kSinFactura, kSinFactura},
    // The purchase tables have the memo once the company's upgrade adds it.
    {"CampoLibreMemo1", "Text2", -1, V::Recortado, kPedi | kFact, kPedi | kFact},
    {"CampoLibreMemo1", "Text2", -1, V::Texto, kPres | kAlba, kPres | kAlba},
    {"CampoLibreMemo1", "Text2", -1, V::SiExiste, kCompras, kCompras},
    {"CampoLibreDouble1", "Combo3", -1, V::NumeroInicial, kVentas, kVentas},
};

// Purchase lines have no free numbers nor dates.
const CampoLinea kLineas[] = {
    {"CodArticulo", C::Articulo, V::Recortado, kTodas, kTodas},
    {"DesArticulo", C::Descripcion, V::Recortado, kTodas, kTodas},
    // The units are those the stock step moved: a cell without a number
    // counts 0 there, so it never keeps the units stored before.
    {"Cantidad", C::Cantidad, V::Cantidad, kTodas, kTodas},
    {"Precio", C::Precio, V::Numero, kTodas, kTodas},
    {"Descuento", C::Descuento, V::Numero, kTodas, kTodas},
    {"Iva", C::Iva, V::Numero, kTodas, kTodas},
    {"Irpf", C::Irpf, V::Numero, kTodas, kTodas},
    {"Importe", C::Importe, V::Numero, kTodas, kTodas},
    {"CuotaDesc", C::CuotaDesc, V::Numero, kTodas, kTodas},
    {"CuotaIVA", C::CuotaIVA, V::Numero, kTodas, kTodas},
    {"CuotaIRPF", C::CuotaIRPF, V::Numero, kTodas, kTodas},
    {"CuotaRecar", C::CuotaRecar, V::Numero, kTodas, kTodas},
    {"RegIva", C::RegIva, V::Numero, kTodas, kTodas},
    {"PorcenRecar", C::PorcenRecar, V::Numero, kTodas, kTodas},
    {"TasaPuntoVerde", C::TasaPuntoVerde, V::Numero, kTodas, kTodas},
    {"Almacen", C::Almacen, V::Almacen, kTodas, kTodas},
    {"DetalleArticulo", -1, V::Detalle, kTodas, kTodas},
    {"cuentaventas1", C::CuentaVentas, V::NumeroInicial, kTodas, kTodas},
    {"LibreNumero1", C::Descuento2, V::Numero, kVentas, kVentas},
    {"Inicio", C::Inicio, V::Fecha, kAlba | kFact, kAlba | kFact},
    {"Fin", C::Fin, V::Fecha, kAlba | kFact, kAlba | kFact},
    {"LibreNumero2", C::Largo, V::Numero, kVentas, kVentas},
    {"LibreNumero3", C::Ancho, V::Numero, kVentas, kVentas},
    {"LibreNumero4", C::Grueso, V::Numero, kVentas, kVentas},
    {"LibreNumero5", C::Piezas, V::Numero, kVentas, kVentas},
    // Where an invoice's line went: what a load marks as carried on.
    {"DocuVa", C::DocuVa, V::Numero, 0, kPres | kPedi | kAlba},
};

const CampoResumen kResumen[] = {
    {"TIPO", &RotulosClaseIva::tipo},         {"Bases", &RotulosClaseIva::base},
    {"PorCuotas", &RotulosClaseIva::porIva},  {"Cuotas", &RotulosClaseIva::cuota},
    {"PorRequiv", &RotulosClaseIva::porRecargo}, {"Recequiv", &RotulosClaseIva::recargo},
    {"Retirpf", &RotulosClaseIva::irpf},
};

} // namespace

dao::Database &TablasDocumento::Base() const
{
    if (!base->isSet())
        throw dao::Error(dao::err::ObjectNotSet, Lineas());
    return **base;
}

const TablasDocumento *TablasDe(const QString &tipo)
{
    const LadoDocumento *v = &kVentasLado, *c = &kComprasLado;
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
std::span<const CampoLinea> CamposDeLinea() { return kLineas; }
std::span<const CampoResumen> CamposDelResumen() { return kResumen; }

} // namespace torvex::documents
