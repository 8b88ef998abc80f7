#include "pos/terminal/ImportesTicket.h"

#include "documents/motor/ColumnasLinea.h"
#include "documents/motor/Conversiones.h"
#include "documents/motor/Documento.h"
#include "documents/motor/TotalesDocumento.h"
#include "platform/core/Redondeo.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace torvex::pos {

namespace {
using C = documents::ColumnasLinea;
}

DesgloseClase DesglosaBruto(double bruto, double porcentaje)
{
    DesgloseClase d;
    d.bruto = RedondeaImporte(bruto);
    d.base = RedondeaImporte(d.bruto / (1 + porcentaje / 100));
    d.cuota = RedondeaImporte(d.bruto - d.base);
    return d;
}

std::vector<double> BasesDeLineas(const std::vector<double> &brutos, double porcentaje)
{
    std::vector<double> bases;
    double bruto = 0, suma = 0;
    size_t mayor = 0;
    for (size_t i = 0; i < brutos.size(); ++i) {
        bases.push_back(DesglosaBruto(brutos[i], porcentaje).base);
        bruto += brutos[i];
        suma += bases.back();
        if (std::abs(brutos[i]) > std::abs(brutos[mayor]))
            mayor = i;
    }
    if (!bases.empty())
        bases[mayor] = RedondeaImporte(bases[mayor] + DesglosaBruto(bruto, porcentaje).base - suma);
    return bases;
}

std::optional<double> BrutoDeLinea(const QVariant &importeTpv, const QVariant &importe)
{
    if (!importeTpv.isValid() || importeTpv.isNull())
        return std::nullopt;
    const double bruto = NumeroDeValor(importeTpv);
    if (RedondeaImporte(bruto) == 0 && RedondeaImporte(NumeroDeValor(importe)) != 0)
        return std::nullopt;
    return bruto;
}

void AjustaFacturaDeTickets(documents::Documento &d, const std::vector<std::optional<double>> &brutos)
{
    // The rows with an amount, by VAT class as the engine keys them.
    struct Clase {
        double porcentaje = 0;
        std::vector<int> filas;
        std::vector<double> brutos;
    };
    std::map<long, Clase> clases;
    for (int fila = 1; fila < d.c.Filas(); ++fila) {
        if (d.L(fila, C::Articulo).trimmed().isEmpty() && d.L(fila, C::Importe).isEmpty())
            continue;
        const size_t i = size_t(fila - 1);
        if (i >= brutos.size() || !brutos[i])
            return;
        Clase &k = clases[std::lround(d.LN(fila, C::RegIva))];
        k.porcentaje = d.LN(fila, C::Iva);
        k.filas.push_back(fila);
        k.brutos.push_back(*brutos[i]);
    }
    for (const auto &[tipo, k] : clases) {
        const std::vector<double> bases = BasesDeLineas(k.brutos, k.porcentaje);
        for (size_t i = 0; i < k.filas.size(); ++i) {
            const int fila = k.filas[i];
            d.FijaL(fila, C::Importe, documents::TextoNumero(bases[i]));
            d.FijaL(fila, C::CuotaIVA, documents::TextoNumero(RedondeaImporte(k.brutos[i] - bases[i])));
            d.FijaL(fila, C::CuotaRecar, QStringLiteral("0"));
            d.FijaL(fila, C::PorcenRecar, QStringLiteral("0"));
        }
    }
    documents::CalculaTotalesDocumento(d);
    documents::RecalculaTotalDocumento(d);
    documents::FormateaValores(d);
}

} // namespace torvex::pos
