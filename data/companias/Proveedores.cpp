/*
 * Describes the suppliers file, creates, opens and closes it, and translates the tax choices
 * stored with a supplier. The two lists are built from the shared rates table, one entry per code,
 * and the position functions turn a stored figure into a place in them. The code functions go
 * through those same position functions, so a window and a calculation read a stored figure alike.
 */
#include "data/companias/Proveedores.h"

#include "data/ModuloFichero.h"
#include "data/empresa/TiposIva.h"
#include "data/maestros/Campos.h"
#include "platform/dao/Error.h"

#include <cmath>

namespace torvex::data {

using namespace campos;

dao::DatabaseRef BaseProveedores;
dao::RecordsetRef RsProveedoresTabla;
dao::RecordsetRef RsPROVBANCOSDISP;
dao::RecordsetRef RsPROVFAMICLI;
dao::RecordsetRef Rsprovarticli;

namespace {

QString ruta() { return RutaEmpresa(QStringLiteral("Proveedores.mdb")); }

// The two starting codes work together with TiposPorListaProveedor: ten entries from 1 end at 10,
// just before 11. Changing one of the three would shift the meaning of positions already stored.
constexpr int PrimerCodigoIva = 1;
constexpr int PrimerCodigoIrpf = 11;

// One entry per code of the range, whether IVATAB has its row or not. The
// withholding list also takes a description of blanks for an unused slot.
QStringList listaImpuestos(int primerCodigo, bool blancosLibres)
{
    QStringList entradas;
    for (int n = primerCodigo; n < primerCodigo + TiposPorListaProveedor; ++n) {
        QString descripcion;
        // Starts true, so a closed rates table or a code without a row still yields an entry and
        // the list keeps its full length.
        bool libre = true;
        try {
            if (RsIVATAB.isSet() && RsIVATAB->isOpen()) {
                // Seek searches by the current index, so the index is set first. Both act on the
                // shared RsIVATAB, which therefore does not stay on the row its last user left it
                // at.
                RsIVATAB->setIndex(QStringLiteral("INDIVA"));
                RsIVATAB->Seek(QStringLiteral("="), {QString::number(n)});
                if (!RsIVATAB->noMatch()) {
                    const QVariant d = RsIVATAB->value("DescIVA");
                    descripcion = d.toString();
                    // A description of three blanks is shown as it is in the VAT list, but becomes
                    // "Libre" in the withholding list.
                    libre = d.isNull() || descripcion.isEmpty() || (blancosLibres && descripcion.trimmed().isEmpty());
                }
            }
        } catch (const dao::Error &) {
            // The error is caught inside the loop, so it costs one entry its description and the
            // next codes are still tried.
            libre = true;
        }
        // Code 3 without a row gives "3 - Libre".
        entradas << QString::number(n) + QStringLiteral(" - ") + (libre ? QStringLiteral("Libre") : descripcion);
    }
    return entradas;
}

int posicion(double valor)
{
    // The finite test is needed because NaN fails both comparisons and would reach the conversion
    // to int. Positions 0 to 9 pass; 10 gives -1.
    if (!std::isfinite(valor) || valor < 0 || valor >= TiposPorListaProveedor)
        return -1;
    return int(valor);
}

} // namespace

const EsquemaFichero &EsquemaProveedores()
{
    static const EsquemaFichero e{
        {"ProveedoresTabla",
         {Texto("ProvCodigo", 10), Texto("ProvNombre", 35), Texto("ProvCif", 12), Texto("ProvTelefono", 15), Texto("ProvFax", 15), Texto("ProvDireccion", 35), Texto("ProvCodPostal", 5), Texto("ProvLocalidad", 35), Texto("ProvProvincia", 35), Texto("ProvPais", 35), Texto("ProvEMail", 50), Texto("Provurl", 50), Texto("ProvTelefonoAdicional", 15), Texto("ProvFaxPedidos", 15), Porcentaje("ProvIVA"), Texto("ProvFormaPagoCodigo", 4), Texto("ProvFormaPagoDesc", 35), Recuento("ProvNumeroPlazos"), Recuento("ProvDiasEntrePagos"), Recuento("ProvFechaFacturaPrimerPago"), Texto("ProvDiaPrimerPago", 2), Texto("ProvDiaSegundoPago", 2), Texto("ProvNomComercial", 35), Texto("ProvPersonaCont", 35), Texto("ProvNumCliente", 15), Numero("ProvCuentaPGC"), Porcentaje("ProvDescuentoProntoPago"), Porcentaje("ProvGastosFinancieros"), Texto("ProvDivisaCodigo", 4), Texto("ProvDivisaDesc", 35), Numero("ProvDivisaClasifIVA"), Texto("ProvEnviarPedido", 1), Texto("ProvTransportista", 1), Texto("ProvAplicarTasaPtoVerde", 1), Texto("ProvFechaVacInicio", 10), Texto("ProvFechaVacFin", 10), Importe("ProvImporteCredito"), Texto("ProvSujetoIrpf", 1), Porcentaje("ProvPorcenirIrpf"), Texto("ProvEstadoHomologacion", 35), Texto("ProvProcedimientoHomologacion", 35), Memo("ProvNotasHomologacion"), Texto("ProvTarifasCompras", 1)},
         {Primario("ProvCodigoIndice", {"ProvCodigo"}), Simple("ProvNombreIndice", {"ProvNombre"})}},
        {"PROVBANCOSDISP", {Texto("PROVBANCOSCODIGO", 10), Texto("PROVBANCOSBANCO", 35), Texto("PROVBANCOSENTIDAD", 4), Texto("PROVBANCOSSUCURSAL", 4), Texto("PROVBANCOSDIGITO", 2), Texto("PROVBANCOSCUENTA", 10), Numero("PROVBANCOSCONTABLE")}, {Primario("PROVBANCOSINDICE", {"PROVBANCOSCODIGO", "PROVBANCOSCUENTA"})}},
        {"Provarticli", {Texto("provarticodigo", 10), Texto("provartilinea", 10), Texto("provartidescri", 35), Precio("provartiprecio"), Porcentaje("provartidescuen"), Texto("provartifechar", 10)}, {Primario("provartiindice", {"provarticodigo", "provartilinea"})}},
        {"provfamicli", {Texto("PROVFAMICODIGO", 10), Texto("PROVFAMILINEAR", 4), Texto("PROVFAMIDESCRI", 35), Precio("PROVFAMIprecio"), Porcentaje("PROVFAMIDESCUEN"), Texto("PROVFAMIFECHA", 10)}, {Primario("PROVFAMIINDICE", {"PROVFAMICODIGO", "PROVFAMILINEAR"})}},
    };
    return e;
}

void CreaBDProveedores()
{
    CreaFichero(ruta(), EsquemaProveedores());
}

void AbreBDProveedores()
{
    // Two of these names differ in case from the schema's, so opening counts on tables being found
    // regardless of case.
    AbreFichero(ruta(), BaseProveedores,
                {{"ProveedoresTabla", &RsProveedoresTabla},
                 {"PROVBANCOSDISP", &RsPROVBANCOSDISP},
                 {"PROVFAMICLI", &RsPROVFAMICLI},
                 {"provarticli", &Rsprovarticli}});
}

void CierraBDProveedores()
{
    CierraFichero(BaseProveedores, {&RsProveedoresTabla, &RsPROVBANCOSDISP, &RsPROVFAMICLI, &Rsprovarticli});
}

QStringList ListaIvaProveedor() { return listaImpuestos(PrimerCodigoIva, false); }

QStringList ListaIrpfProveedor() { return listaImpuestos(PrimerCodigoIrpf, true); }

// Cutting the decimals turns 9.7 into position 9, and -0.5 into position 0 rather than -1.
int PosicionIvaProveedor(double valor) { return posicion(std::trunc(valor)); }

// Rounding turns 2.5 into position 3, and 9.5 into 10, which is outside the list and gives -1.
int PosicionIrpfProveedor(double valor) { return posicion(std::round(valor)); }

QString CodigoIvaProveedor(double valor)
{
    // A stored 3.9 is position 3 and so code "4".
    const int p = PosicionIvaProveedor(valor);
    return p < 0 ? QString() : QString::number(p + PrimerCodigoIva);
}

QString CodigoIrpfProveedor(double valor)
{
    // A stored 2.6 rounds to position 3 and so gives code "14".
    const int p = PosicionIrpfProveedor(valor);
    return p < 0 ? QString() : QString::number(p + PrimerCodigoIrpf);
}

} // namespace torvex::data
