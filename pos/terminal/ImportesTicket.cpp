#include "pos/terminal/ImportesTicket.h"

#include "documents/motor/CalculoRegistro.h"
#include "documents/motor/Conversiones.h"
#include "documents/motor/DesgloseIva.h"
#include "documents/motor/Documento.h"
#include "documents/motor/EnlaceDocumento.h"
#include "documents/motor/PrecioLinea.h"
#include "documents/motor/TotalesDocumento.h"
#include "platform/core/Redondeo.h"

#include <cmath>

namespace torvex::pos {

namespace {
using documents::Importe;
}

std::optional<double> BrutoDeLinea(const QVariant &importeTpv, const QVariant &importe)
{
    if (!importeTpv.isValid() || importeTpv.isNull())
        return std::nullopt;
    const double bruto = NumeroDeValor(importeTpv);
    if (Importe::Redondea(bruto).EsCero() && !Importe::Redondea(NumeroDeValor(importe)).EsCero())
        return std::nullopt;
    return bruto;
}

void AjustaFacturaDeTickets(documents::Documento &d, const std::vector<std::optional<double>> &brutos)
{
    const documents::RegistroDocumento r = documents::LeeRegistro(d);
    // The rows with an amount, by VAT class as the engine keys them.
    std::vector<int> filas;
    std::vector<documents::LineaIva> lineas;
    for (size_t i = 0; i < r.lineas.size(); ++i) {
        const documents::LineaRegistro &linea = r.lineas[i];
        if (linea.articulo.trimmed().isEmpty() && !linea.conImporte)
            continue;
        if (i >= brutos.size() || !brutos[i])
            return;
        documents::LineaIva l;
        l.clase = documents::ClaveClaseIva(linea.regIva, linea.iva);
        l.porIva = linea.iva;
        l.importe = Importe::DeCifra(*brutos[i]);
        filas.push_back(int(i) + 1);
        lineas.push_back(std::move(l));
    }
    documents::ReglaIva regla;
    regla.ivaIncluido = true;
    const documents::DesgloseIva desglose = documents::DesglosaIva(lineas, regla);
    const documents::ReglaDocumento redondeo = documents::ReglaDeLaEmpresa(d.mascaras.MascaraImportes);
    const int decimalesPrecio = documents::DecimalesMascara(d.mascaras.MascaraPrecios);
    for (size_t i = 0; i < filas.size(); ++i) {
        using documents::AsignaImporte;
        using documents::ImportePlano;
        using L = documents::LineaRegistro;
        const int fila = filas[i];
        // The price without VAT that gives the line its share of the base:
        // quantity × price less the discount is the amount shown, wherever
        // the invoice is shown or printed, and a save keeps it.
        if (const auto precio = documents::PrecioParaImporte(r.lineas[size_t(fila - 1)], desglose.lineas[i].base,
                                                             decimalesPrecio, redondeo))
            documents::MuestraTexto(d, fila, &L::precio, documents::TextoNumero(*precio));
        AsignaImporte(d, fila, &L::importe, ImportePlano(desglose.lineas[i].base.Double()));
        AsignaImporte(d, fila, &L::cuotaIva, ImportePlano(desglose.lineas[i].cuota.Double()));
        AsignaImporte(d, fila, &L::cuotaRecargo, Importe{});
        documents::MuestraTexto(d, fila, &L::porRecargo, QStringLiteral("0"));
    }
    documents::CalculaTotalesDocumento(d);
    documents::RecalculaTotalDocumento(d);
    documents::FormateaValores(d);
}

} // namespace torvex::pos
