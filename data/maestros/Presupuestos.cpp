#include "data/maestros/Presupuestos.h"

#include "data/ModuloFichero.h"
#include "data/maestros/Campos.h"
#include "data/maestros/Ejercicio.h"
#include "platform/core/Sesion.h"

#include <optional>

namespace torvex::data {

using namespace campos;

dao::DatabaseRef BasePresupuestos;
dao::RecordsetRef RsPresupuestoTabla;
dao::RecordsetRef RsPresupuestoLineas;

namespace {
// The year as the session holds it, untrimmed; one that is not four digits names no file.
std::optional<QString> ruta()
{
    const QString &ejercicio = sesion().EjercicioActivo;
    if (!EsEjercicioValido(ejercicio))
        return std::nullopt;
    return RutaEmpresa("Presupuestos" + ejercicio + ".MDB");
}
} // namespace

const EsquemaFichero &EsquemaPresupuestos()
{
    static const EsquemaFichero esquema{
        {"PresupuestoTabla",
         {
             Doble("PRECOMNumero"),
             Texto("PRECOMFecha", 10),
             Texto("PRECOMCanal", 2),
             Texto("PRECOMNumcli", 10),
             Texto("PRECOMTelefonocli", 15),
             Texto("PRECOMNombrecli", 35),
             Texto("PRECOMNifCliente", 12),
             Texto("PRECOMDomiciliocli", 35),
             Texto("PRECOMCpostalcli", 5),
             Texto("PRECOMLoccli", 35),
             Texto("PRECOMNumrepre", 4),
             Texto("PRECOMNombrerepre", 35),
             Texto("PRECOMNumFPAGO", 4),
             Texto("PRECOMNombrefpago", 35),
             Doble("PRECOMTIPO1"),
             Doble("PRECOMBases1"),
             Doble("PRECOMPorCuotas1"),
             Doble("PRECOMCuotas1"),
             Doble("PRECOMPorRequiv1"),
             Doble("PRECOMRecequiv1"),
             Doble("PRECOMRetirpf1"),
             Doble("PRECOMTIPO2"),
             Doble("PRECOMBases2"),
             Doble("PRECOMPorCuotas2"),
             Doble("PRECOMCuotas2"),
             Doble("PRECOMPorRequiv2"),
             Doble("PRECOMRecequiv2"),
             Doble("PRECOMRetirpf2"),
             Doble("PRECOMTIPO3"),
             Doble("PRECOMBases3"),
             Doble("PRECOMPorCuotas3"),
             Doble("PRECOMCuotas3"),
             Doble("PRECOMPorRequiv3"),
             Doble("PRECOMRecequiv3"),
             Doble("PRECOMRetirpf3"),
             Doble("PRECOMSuma"),
             Doble("PRECOMDescuentos"),
             Doble("PRECOMIVA"),
             Doble("PRECOMRetirpf"),
             Doble("PRECOMTotal"),
             Doble("PRECOMDescuetocomer"),
             Doble("PRECOMGastosFinancieros"),
             Doble("PRECOMGastosFinancierosImp"),
             Texto("PRECOMCodigoTransportista", 10),
             Texto("PRECOMDescriTransportista", 35),
             Texto("PRECOMDireccionEnvio", 35),
             Texto("PRECOMLocalidadEnvio", 35),
             Texto("PRECOMCodigoPosEnvio", 5),
             Texto("PRECOMTipPortesEnvio", 7),
             Texto("PRECOMNumeroAsiento", 7),
             Texto("PRECOMNumeroAsientoDos", 7),
             Texto("PRECOMBANCO", 35),
             Doble("PRECOMNUMPLAZOS"),
             Doble("PRECOMDIASENTPAGOS"),
             Doble("PRECOMDIASDESDEFACT"),
             Doble("PRECOMDIAPRIMERPAGO"),
             Doble("PRECOMDIASEGUNDOPAGO"),
             Texto("PRECOMENTIDAD", 4),
             Texto("PRECOMSUCURSAL", 4),
             Texto("PRECOMDIGITO", 2),
             Texto("PRECOMCC", 10),
             Texto("PRECOMNumeroRecibo", 15),
             Texto("PRECOMNumeroPedido", 15),
             Texto("PRECOMNumeroAlbara", 15),
             Texto("PRECOMNumeroFactur", 15),
             Texto("PRECOMNumerosudocu", 15),
             Texto("PRECOMCampoLibreTexto1", 35),
             Texto("PRECOMCampoLibreTexto2", 35),
             Texto("PRECOMCampoLibreTexto3", 35),
             Texto("PRECOMCampoLibreTexto4", 35),
             Texto("PRECOMCampoLibreTexto5", 35),
             Doble("PRECOMCampoLibreDouble1"),
             Doble("PRECOMCampoLibreDouble2"),
             Doble("PRECOMCampoLibreDouble3"),
             Doble("PRECOMCampoLibreDouble4"),
             Doble("PRECOMCampoLibreDouble5"),
             Memo("PRECOMCampoLibreMemo1"),
             Memo("PRECOMCampoLibreMemo2"),
             Memo("PRECOMCampoLibreMemo3"),
             Memo("PRECOMCampoLibreMemo4"),
             Memo("PRECOMCampoLibreMemo5"),
             Texto("PRECOMCodigoCaja", 4),
             Doble("PRECOMNumeroAperturaCierre"),
             Doble("PRECOMNumeroArqueo"),
         },
         {Primario("PresupuestoNumIndice", {"PRECOMNumero", "PRECOMCanal"}),
          Simple("PresupuestoFechaIndice", {"PRECOMFecha"}), Simple("PresupuestoClienteIndice", {"PRECOMNumcli"})}},
        {"PresupuestoLineas",
         {
             Doble("PRECOM2Numero"),
             Doble("PRECOM2Linea"),
             Texto("PRECOM2CodArticulo", 10),
             Texto("PRECOM2DesArticulo", 50),
             Memo("PRECOM2DetalleArticulo"),
             Doble("PRECOM2Cantidad"),
             Doble("PRECOM2Precio"),
             Doble("PRECOM2Descuento"),
             Doble("PRECOM2Iva"),
             Doble("PRECOM2Irpf"),
             Doble("PRECOM2Importe"),
             Texto("PRECOM2Almacen", 4),
             Doble("PRECOM2CuotaDesc"),
             Doble("PRECOM2CuotaIVA"),
             Doble("PRECOM2CuotaIRPF"),
             Doble("PRECOM2CuotaRecar"),
             Doble("PRECOM2RegIva"),
             Doble("PRECOM2PorcenRecar"),
             Doble("PRECOM2cuentaventas1"),
             Doble("PRECOM2TasaPuntoVerde"),
             Doble("PRECOM2DocuViene"),
             Doble("PRECOM2DocuVa"),
             Texto("PRECOM2Servido", 1),
             Texto("PRECOM2Canal", 2),
             Fecha("PRECOM2Inicio"),
             Fecha("PRECOM2Fin"),
             Texto("PRECOM2LibreTexto1", 35),
             Texto("PRECOM2LibreTexto2", 35),
             Texto("PRECOM2LibreTexto3", 35),
             Texto("PRECOM2LibreTexto4", 35),
             Texto("PRECOM2LibreTexto5", 35),
             Doble("PRECOM2LibreNumero1"),
             Doble("PRECOM2LibreNumero2"),
             Doble("PRECOM2LibreNumero3"),
             Doble("PRECOM2LibreNumero4"),
             Doble("PRECOM2LibreNumero5"),
             Memo("PRECOM2LibreMemo1"),
             Memo("PRECOM2LibreMemo2"),
             Memo("PRECOM2LibreMemo3"),
             Memo("PRECOM2LibreMemo4"),
             Memo("PRECOM2LibreMemo5"),
             Doble("PRECOM2UnidadesReales"),
             Doble("PRECOM2PrecioTpv"),
             Doble("PRECOM2ImporteTpv"),
             Texto("PRECOM2CodigoOferta", 4),
             Texto("PRECOM2TipoOferta", 1),
             Doble("PRECOM2ImporteOferta"),
         },
         {Primario("PresupuestoLineaIndice", {"PRECOM2Numero", "PRECOM2Linea", "PRECOM2Canal"})}},
    };
    return esquema;
}

void CreaBDPresupuestos()
{
    if (const auto r = ruta())
        CreaFichero(*r, EsquemaPresupuestos());
}

void AbreBDPresupuestos()
{
    if (const auto r = ruta())
        AbreFichero(*r, BasePresupuestos,
                    {{"PresupuestoTabla", &RsPresupuestoTabla}, {"PresupuestoLineas", &RsPresupuestoLineas}});
}

void CierraBDPresupuestos()
{
    CierraFichero(BasePresupuestos, {&RsPresupuestoTabla, &RsPresupuestoLineas});
}

} // namespace torvex::data
