/*
 * Keeps sales quotations in one file per fiscal year, with a table of headers and a table of
 * lines. Creating and opening both take the year from the session at the moment of the call and go
 * no further when it names no file. Closing works from the handles alone and needs no year. The
 * schema also serves as the base of the temporary copy used for printing, which cuts it by field
 * position, so its order matters beyond this file.
 */
#include "data/maestros/Presupuestos.h"

#include "data/ModuloFichero.h"
#include "data/maestros/Campos.h"
#include "data/maestros/Ejercicio.h"
#include "platform/core/Sesion.h"

#include <optional>

namespace torvex::data {

using namespace campos;

// These three handles belong together and stay on the year they were opened for. A later change of
// the session's year does not move them: the old file stays in use until AbreBDPresupuestos is
// called again.
dao::DatabaseRef BasePresupuestos;
dao::RecordsetRef RsPresupuestoTabla;
dao::RecordsetRef RsPresupuestoLineas;

namespace {
// The year as the session holds it, untrimmed; one that is not four digits names no file.
std::optional<QString> ruta()
{
    // With no trimming here, "2024 " has five characters and is refused, while
    // RutaBDPresupuestosTemporal trims first and would accept it.
    const QString &ejercicio = sesion().EjercicioActivo;
    if (!EsEjercicioValido(ejercicio))
        return std::nullopt;
    // The year "2024" gives "Presupuestos2024.MDB". As the check lets only digits through, the
    // year cannot bring a separator or a dot into the path.
    return RutaEmpresa("Presupuestos" + ejercicio + ".MDB");
}
} // namespace

// The header key joins PRECOMNumero and PRECOMCanal, so number 15 may exist once in each series. A
// line repeats both values and adds its own line number, and a search for the lines of a quotation
// has to use number and series together. No triggers are listed here, so code that deletes or
// renumbers a header must see to its lines itself.
const EsquemaFichero &EsquemaPresupuestos()
{
    // New fields belong at the end of each table. EsquemaPresupuestosTemporal keeps the first 81
    // header fields and the first 42 line fields, so one inserted earlier would push
    // PRECOMCampoLibreMemo5 or PRECOM2UnidadesReales out of the copy. The header repeats the same
    // seven tax columns three times, with endings 1, 2 and 3, before the totals. PRECOMFecha is
    // text, so its index sorts by characters and follows the calendar only if the text begins with
    // the year.
    static const EsquemaFichero esquema{
        {"PresupuestoTabla",
         {
             NumeroDeDocumento("PRECOMNumero"),
             Texto("PRECOMFecha", 10),
             SerieDeDocumento("PRECOMCanal"),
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
             Numero("PRECOMTIPO1"),
             Importe("PRECOMBases1"),
             Porcentaje("PRECOMPorCuotas1"),
             Importe("PRECOMCuotas1"),
             Porcentaje("PRECOMPorRequiv1"),
             Importe("PRECOMRecequiv1"),
             Importe("PRECOMRetirpf1"),
             Numero("PRECOMTIPO2"),
             Importe("PRECOMBases2"),
             Porcentaje("PRECOMPorCuotas2"),
             Importe("PRECOMCuotas2"),
             Porcentaje("PRECOMPorRequiv2"),
             Importe("PRECOMRecequiv2"),
             Importe("PRECOMRetirpf2"),
             Numero("PRECOMTIPO3"),
             Importe("PRECOMBases3"),
             Porcentaje("PRECOMPorCuotas3"),
             Importe("PRECOMCuotas3"),
             Porcentaje("PRECOMPorRequiv3"),
             Importe("PRECOMRecequiv3"),
             Importe("PRECOMRetirpf3"),
             Importe("PRECOMSuma"),
             Importe("PRECOMDescuentos"),
             Importe("PRECOMIVA"),
             Importe("PRECOMRetirpf"),
             Importe("PRECOMTotal"),
             Porcentaje("PRECOMDescuetocomer"),
             Porcentaje("PRECOMGastosFinancieros"),
             Importe("PRECOMGastosFinancierosImp"),
             Texto("PRECOMCodigoTransportista", 10),
             Texto("PRECOMDescriTransportista", 35),
             Texto("PRECOMDireccionEnvio", 35),
             Texto("PRECOMLocalidadEnvio", 35),
             Texto("PRECOMCodigoPosEnvio", 5),
             Texto("PRECOMTipPortesEnvio", 7),
             Texto("PRECOMNumeroAsiento", 7),
             Texto("PRECOMNumeroAsientoDos", 7),
             Texto("PRECOMBANCO", 35),
             Recuento("PRECOMNUMPLAZOS"),
             Recuento("PRECOMDIASENTPAGOS"),
             Recuento("PRECOMDIASDESDEFACT"),
             Numero("PRECOMDIAPRIMERPAGO"),
             Numero("PRECOMDIASEGUNDOPAGO"),
             Texto("PRECOMENTIDAD", 4),
             Texto("PRECOMSUCURSAL", 4),
             Texto("PRECOMDIGITO", 2),
             Texto("PRECOMCC", 10),
             Texto("PRECOMNumeroRecibo", 15),
             DeDocumento(Texto("PRECOMNumeroPedido", 15), ParteDocumento::Numero),
             DeDocumento(Texto("PRECOMNumeroAlbara", 15), ParteDocumento::Numero),
             DeDocumento(Texto("PRECOMNumeroFactur", 15), ParteDocumento::Numero),
             Texto("PRECOMNumerosudocu", 15),
             Texto("PRECOMCampoLibreTexto1", 35),
             Texto("PRECOMCampoLibreTexto2", 35),
             Texto("PRECOMCampoLibreTexto3", 35),
             Texto("PRECOMCampoLibreTexto4", 35),
             Texto("PRECOMCampoLibreTexto5", 35),
             Libre("PRECOMCampoLibreDouble1"),
             Libre("PRECOMCampoLibreDouble2"),
             Libre("PRECOMCampoLibreDouble3"),
             Libre("PRECOMCampoLibreDouble4"),
             Libre("PRECOMCampoLibreDouble5"),
             Memo("PRECOMCampoLibreMemo1"),
             Memo("PRECOMCampoLibreMemo2"),
             Memo("PRECOMCampoLibreMemo3"),
             Memo("PRECOMCampoLibreMemo4"),
             Memo("PRECOMCampoLibreMemo5"),
             Texto("PRECOMCodigoCaja", 4),
             SesionDeCaja("PRECOMNumeroAperturaCierre"),
             Numero("PRECOMNumeroArqueo"),
         },
         {Primario("PresupuestoNumIndice", {"PRECOMNumero", "PRECOMCanal"}),
          Simple("PresupuestoFechaIndice", {"PRECOMFecha"}), Simple("PresupuestoClienteIndice", {"PRECOMNumcli"})}},
        {"PresupuestoLineas",
         {
             NumeroDeDocumento("PRECOM2Numero"),
             Numero("PRECOM2Linea"),
             Texto("PRECOM2CodArticulo", 10),
             Texto("PRECOM2DesArticulo", 50),
             Memo("PRECOM2DetalleArticulo"),
             Cantidad("PRECOM2Cantidad"),
             Precio("PRECOM2Precio"),
             Porcentaje("PRECOM2Descuento"),
             Porcentaje("PRECOM2Iva"),
             Porcentaje("PRECOM2Irpf"),
             Importe("PRECOM2Importe"),
             Texto("PRECOM2Almacen", 4),
             Importe("PRECOM2CuotaDesc"),
             Importe("PRECOM2CuotaIVA"),
             Importe("PRECOM2CuotaIRPF"),
             Importe("PRECOM2CuotaRecar"),
             Numero("PRECOM2RegIva"),
             Porcentaje("PRECOM2PorcenRecar"),
             Numero("PRECOM2cuentaventas1"),
             Importe("PRECOM2TasaPuntoVerde"),
             NumeroDeDocumento("PRECOM2DocuViene"),
             NumeroDeDocumento("PRECOM2DocuVa"),
             Texto("PRECOM2Servido", 1),
             SerieDeDocumento("PRECOM2Canal"),
             Fecha("PRECOM2Inicio"),
             Fecha("PRECOM2Fin"),
             Texto("PRECOM2LibreTexto1", 35),
             Texto("PRECOM2LibreTexto2", 35),
             Texto("PRECOM2LibreTexto3", 35),
             Texto("PRECOM2LibreTexto4", 35),
             Texto("PRECOM2LibreTexto5", 35),
             Libre("PRECOM2LibreNumero1"),
             Libre("PRECOM2LibreNumero2"),
             Libre("PRECOM2LibreNumero3"),
             Libre("PRECOM2LibreNumero4"),
             Libre("PRECOM2LibreNumero5"),
             Memo("PRECOM2LibreMemo1"),
             Memo("PRECOM2LibreMemo2"),
             Memo("PRECOM2LibreMemo3"),
             Memo("PRECOM2LibreMemo4"),
             Memo("PRECOM2LibreMemo5"),
             Cantidad("PRECOM2UnidadesReales"),
             Precio("PRECOM2PrecioTpv"),
             Importe("PRECOM2ImporteTpv"),
             Texto("PRECOM2CodigoOferta", 4),
             Texto("PRECOM2TipoOferta", 1),
             Importe("PRECOM2ImporteOferta"),
         },
         {Primario("PresupuestoLineaIndice", {"PRECOM2Numero", "PRECOM2Linea", "PRECOM2Canal"})}},
    };
    // Everyone shares this one constant object; a variant has to start from a copy, as the
    // temporary schema does.
    return esquema;
}

void CreaBDPresupuestos()
{
    // The result of CreaFichero is dropped, so a caller learns neither that the file existed nor
    // that it could not be made.
    if (const auto r = ruta())
        CreaFichero(*r, EsquemaPresupuestos());
}

void AbreBDPresupuestos()
{
    // The names must match the tables of the schema, and each is paired with the handle that will
    // serve it.
    if (const auto r = ruta())
        AbreFichero(*r, BasePresupuestos,
                    {{"PresupuestoTabla", &RsPresupuestoTabla}, {"PresupuestoLineas", &RsPresupuestoLineas}});
}

void CierraBDPresupuestos()
{
    // Runs without looking at the session, so the handles can be released even when the active
    // year has changed or is no longer valid.
    CierraFichero(BasePresupuestos, {&RsPresupuestoTabla, &RsPresupuestoLineas});
}

} // namespace torvex::data
