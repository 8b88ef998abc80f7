/*
 * Keeps the customers file, with its main table and the tables that hang from it by customer code.
 * AbreBDClientes fills one database and five recordsets, all globals, and then makes sure the
 * cash-sales customer exists; CierraBDClientes hands back the same six. The default customer's
 * ledger account depends on the session's account width, so the session has to be set up before
 * the open.
 */
#include "data/maestros/Clientes.h"

#include "data/ModuloFichero.h"
#include "data/maestros/Campos.h"
#include "data/maestros/FilasPorDefecto.h"
#include "platform/core/Sesion.h"

namespace torvex::data {

using namespace campos;

dao::DatabaseRef BaseClientes;
dao::RecordsetRef RsClientesTabla;
dao::RecordsetRef RsCLIDIRENVIOS;
dao::RecordsetRef RsCLIBANCOSDISP;
// The layout spells this table "clientescyctabla" and the open "clientescycTabla": the two differ
// in case only.
dao::RecordsetRef RsclientescycTabla;
dao::RecordsetRef RsTarifasCliente;

namespace {
QString ruta() { return RutaEmpresa(QStringLiteral("Clientes.mdb")); }
} // namespace

// The keys say how many rows a customer may have. CLIDIRENVIOS takes several addresses per
// customer but not the same one twice, CLIBANCOSDISP likewise with accounts, and TarifasCliente
// takes one row per customer and article. The clientescyc table adds a line number, so one
// customer and article can have several rows. CLIENTESTIENDA is keyed by the customer code alone,
// so a customer has one shop number at most.
const EsquemaFichero &EsquemaClientes()
{
    // CliPGC is a Double because Numero defaults to it, and it needs the room: an account such as
    // 4300000001 is beyond 32 bits, while a Double holds whole numbers of that size exactly.
    // CliNombre and CliCif are indexed with Simple, not as keys.
    static const EsquemaFichero esquema{
        {"ClientesTabla",
         {
             Texto("CliCodigo", 10),
             Texto("CliNombre", 35),
             Texto("CliCif", 12),
             Texto("CliEMail", 50),
             Numero("CliPGC"),
             Texto("CLITARIFA", 1),
             Texto("CliFax", 15),
             Texto("CliDireccion", 35),
             Texto("CliCodPostal", 5),
             Texto("CliCodPostalLocali", 35),
             Texto("CliCodPostalProvin", 35),
             Texto("CliCodPostalPais", 35),
             Texto("CliTelefonoAdicional", 15),
             Texto("CliFaxPedidos", 15),
             Texto("CLICODIdioma", 4),
             Texto("CLIDESIdioma", 35),
             Texto("RepresentanteCodigo", 4),
             Texto("RepresentanteDesc", 35),
             Porcentaje("CliIVA"),
             Porcentaje("CliIRPF"),
             Texto("ZonaCodigo", 10),
             Texto("ZonaDesc", 35),
             Texto("TipoClienteCodigo", 4),
             Texto("TipoClienteDesc", 35),
             Texto("CliNomComercial", 50),
             Texto("CliPersonaCont", 50),
             Porcentaje("DescuentoComercial1"),
             Porcentaje("DescuentoComercial2"),
             Porcentaje("CliDescuentoProntoPago"),
             Porcentaje("CliGastosFinancieros"),
             Texto("CliFormaPagoCodigo", 4),
             Texto("CliFormaPagoDesc", 35),
             Recuento("CliNumeroPlazos"),
             Recuento("CliDiasEntrePagos"),
             Recuento("CliFechaFacturaPrimerPago"),
             Numero("CliDiaPrimerPago"),
             Numero("CliDiaSegundoPago"),
             Memo("AvisosPedido"),
             Memo("Notas"),
             Texto("CliFechaVacInicio", 10),
             Texto("CliFechaVacFin", 10),
             Texto("PolizaCreditoNum", 20),
             Importe("CliImporteCredito"),
             Texto("AgruparAlbaranes", 1),
             Texto("CliAplicarTasaPtoVerde", 1),
             Texto("CliDivisaCodigo", 4),
             Texto("CliDivisaDesc", 35),
             Numero("CliDivisaClasifIVA"),
             Texto("CliExento", 1),
             Texto("CliExentoIRPF", 1),
             Texto("CliTarifaPropia", 1),
             Texto("CliCuentaVentas", 12),
             Importe("CliMaximoFactura"),
         },
         {Primario("CliCodigoIndice", {"CliCodigo"}), Simple("CliNombreIndice", {"CliNombre"}),
          Simple("CliNifIndice", {"CliCif"})}},
        {"CLIDIRENVIOS",
         {Texto("CLIENVICODIGO", 10), Texto("CLIENVIDIRECCION", 35), Texto("CLIENVICPOSTAL", 5),
          Texto("CLIENVILOCALIDAD", 35), Texto("CLIENVIPORTES", 7), Texto("CLIENVITRANSPORTISTA", 35),
          Texto("CLIENVIACTIVA", 1), Texto("CLIENVINOMCOMERCIAL", 35)},
         {Primario("CLIEVNIOSINDICE", {"CLIENVICODIGO", "CLIENVIDIRECCION"})}},
        {"CLIBANCOSDISP",
         {Texto("CLIBANCOSCODIGO", 10), Texto("CLIBANCOSBANCO", 35), Texto("CLIBANCOSENTIDAD", 4),
          Texto("CLIBANCOSSUCURSAL", 4), Texto("CLIBANCOSDIGITO", 2), Texto("CLIBANCOSCUENTA", 10),
          Numero("CLIBANCOSCONTABLE"), Texto("CLIBANCOSACTIVA", 1)},
         {Primario("CLIBANCOSINDICE", {"CLIBANCOSCODIGO", "CLIBANCOSCUENTA"})}},
        {"clientescyctabla",
         {Texto("clientescycarticulo", 10), Texto("clientescyccliente", 10), Texto("clientescycdescrip", 50),
          Texto("clientescycfecinic", 10), Texto("clientescycfecvcto", 10), Texto("clientescycfecbaja", 10),
          Texto("clientescycT", 1), Texto("clientescycPE", 2), Texto("clientescycEM", 2),
          Cantidad("clientescycunidades"), Precio("clientescycprecio"), Texto("clientescycIM", 2),
          Texto("clientescycRE", 2), Memo("clientescyccausa"), Texto("clientescynumserie", 25),
          Numero("clientescylineas")},
         {Primario("clientescyccodigoindice", {"clientescycarticulo", "clientescyccliente", "clientescylineas"})}},
        {"TarifasCliente",
         {Texto("TariCodCliente", 10), Texto("TariCodArticul", 10), Texto("TariDesArticul", 50), Precio("TariTar1"),
          Precio("TariTar2"), Precio("TariTar3"), Precio("TariTar4"), Precio("TariTar5")},
         {Primario("TariIndice", {"TariCodCliente", "TariCodArticul"})}},
        // The customers the online shop's data made, under their code and the
        // shop's number: its reception writes these and no other customer.
        {"CLIENTESTIENDA",
         {Texto("CLITIENDACODIGO", 10), Texto("CLITIENDANUMERO", 7)},
         {Primario("CLITIENDAINDICE", {"CLITIENDACODIGO"})}},
    };
    return esquema;
}

void CreaBDClientes()
{
    CreaFichero(ruta(), EsquemaClientes());
}

void AbreBDClientes()
{
    // Five of the six tables get a recordset here; CLIENTESTIENDA is left out, so code that needs
    // it has to open it for itself.
    AbreFichero(ruta(), BaseClientes,
                {{"ClientesTabla", &RsClientesTabla},
                 {"CLIDIRENVIOS", &RsCLIDIRENVIOS},
                 {"CLIBANCOSDISP", &RsCLIBANCOSDISP},
                 {"clientescycTabla", &RsclientescycTabla},
                 {"TarifasCliente", &RsTarifasCliente}});
    // Writes through RsClientesTabla, so it has to follow the open.
    InsertaClientePorDefecto();
}

void CierraBDClientes()
{
    // A recordset added to the open has to be added to this list too, or it is not handed over for
    // closing.
    CierraFichero(BaseClientes,
                  {&RsClientesTabla, &RsCLIDIRENVIOS, &RsCLIBANCOSDISP, &RsclientescycTabla, &RsTarifasCliente});
}

void InsertaClientePorDefecto()
{
    // Ten characters, the full width of CliCodigo; as a text key, "1" would be another customer.
    const QString codigo = QStringLiteral("0000000001");
    // A customer already there is left as it is, so a later change of account width does not
    // rebuild its account.
    AnadeSiFalta(RsClientesTabla, QStringLiteral("CliCodigoIndice"), {codigo}, [&] {
        ValoresFila valores{{"CliCodigo", codigo}, {"CliNombre", QStringLiteral("Ventas de Contado")}};
        // No account width set: the ten-digit account that ends in 0. A width
        // under 3 gives no account (the field keeps its 0).
        const int digitos = sesion().DigitosCuenta;
        // The 3 taken off is the two digits of "43" and the final "1". Width 10 gives 7 zeros and
        // 4300000001; width 3 gives none and 431; width 0 takes the first branch and gives
        // 4300000000.
        const std::optional<double> cuenta =
            digitos == 0 ? CuentaConCeros("43", 8) : CuentaConCeros("43", digitos - 3, "1");
        // CliPGC joins the row only when there is an account to write, so the customer is still
        // added without one.
        if (cuenta)
            valores.push_back({"CliPGC", *cuenta});
        return valores;
    });
}

} // namespace torvex::data
