#include "pos/terminal/ImportesTicket.h"

#include "documents/motor/ColumnasLinea.h"
#include "documents/motor/Conversiones.h"
#include "documents/motor/DesgloseIva.h"
#include "documents/motor/Documento.h"
#include "documents/motor/TotalesDocumento.h"
#include "platform/core/Redondeo.h"

#include <cmath>

namespace torvex::pos {

namespace {
using C = documents::ColumnasLinea;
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
    // The rows with an amount, by VAT class as the engine keys them.
    std::vector<int> filas;
    std::vector<documents::LineaIva> lineas;
    for (int fila = 1; fila < d.c.Filas(); ++fila) {
        if (d.L(fila, C::Articulo).trimmed().isEmpty() && d.L(fila, C::Importe).isEmpty())
            continue;
        const size_t i = size_t(fila - 1);
        if (i >= brutos.size() || !brutos[i])
            return;
        documents::LineaIva l;
        l.clase = QString::number(std::lround(d.LN(fila, C::RegIva)));
        l.porIva = d.LN(fila, C::Iva);
        l.importe = *brutos[i];
        filas.push_back(fila);
        lineas.push_back(std::move(l));
    }
    documents::ReglaIva regla;
    regla.ivaIncluido = true;
    const documents::DesgloseIva desglose = documents::DesglosaIva(lineas, regla);
    for (size_t i = 0; i < filas.size(); ++i) {
        const int fila = filas[i];
        d.FijaL(fila, C::Importe, documents::TextoNumero(desglose.lineas[i].base.Double()));
        d.FijaL(fila, C::CuotaIVA, documents::TextoNumero(desglose.lineas[i].cuota.Double()));
        d.FijaL(fila, C::CuotaRecar, QStringLiteral("0"));
        d.FijaL(fila, C::PorcenRecar, QStringLiteral("0"));
    }
    documents::CalculaTotalesDocumento(d);
    documents::RecalculaTotalDocumento(d);
    documents::FormateaValores(d);
}

} // namespace torvex::pos
