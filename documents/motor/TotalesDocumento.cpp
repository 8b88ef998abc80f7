#include "documents/motor/TotalesDocumento.h"

#include "documents/motor/ColumnasLinea.h"
#include "documents/motor/Conversiones.h"
#include "documents/motor/Documento.h"
#include "documents/motor/ImporteLinea.h"
#include "platform/core/Redondeo.h"

#include <algorithm>
#include <cmath>

namespace torvex::documents {

namespace {

using C = ColumnasLinea;

const QString kSuma = QStringLiteral("cText64");
const QString kDtoDocumento = QStringLiteral("Text1");
const QString kDescuento = QStringLiteral("cText65");
const QString kIva = QStringLiteral("cText1");
const QString kIrpf = QStringLiteral("cText66");
const QString kGastos = QStringLiteral("CText123");
const QString kGastosImporte = QStringLiteral("CText124");
const QString kTotal = QStringLiteral("cText69");
const QString kImportes = QStringLiteral("#,##0.00");
const QString kEnteros = QStringLiteral("#,##0");

QString dosDecimales(double v)
{
    return ConMascara(v, kImportes);
}

// Banker's rounding to a whole number, as the peseta discount has it.
double redondeoPar(double v)
{
    return std::nearbyint(v);
}

} // namespace

const RotulosClaseIva &RotulosClase(int clase)
{
    static const RotulosClaseIva rotulos[3] = {
        {"cLabel106", "cLabel88", "cLabel89", "cLabel90", "cLabel103", "cLabel102", "cLabel99"},
        {"cLabel107", "cLabel91", "cLabel92", "cLabel93", "cLabel98", "cLabel101", "cLabel104"},
        {"cLabel108", "cLabel94", "cLabel95", "cLabel96", "cLabel97", "cLabel100", "cLabel105"},
    };
    return rotulos[std::clamp(clase, 0, 2)];
}

double DescuentoDocumento(double descontable, double porcentaje)
{
    const double descuento = descontable * porcentaje / 100;
    return PesetasExacto() ? redondeoPar(descuento) : RedondeaImporte(descuento);
}

std::vector<ClaseIva> ClasesIvaDeLineas(const Documento &d)
{
    std::vector<ClaseIva> clases;
    std::vector<double> descontable; // per class: amounts less green-dot fees
    for (int fila = 1; fila < d.c.Filas(); ++fila) {
        if (d.L(fila, C::Importe).isEmpty())
            continue;
        const int tipo = int(std::lround(d.LN(fila, C::RegIva)));
        auto clase = std::find_if(clases.begin(), clases.end(), [tipo](const ClaseIva &k) { return k.tipo == tipo; });
        if (clase == clases.end()) {
            clases.push_back(ClaseIva{tipo});
            descontable.push_back(0);
            clase = clases.end() - 1;
        }
        const double tipoIva = d.LN(fila, C::Iva);
        const double tipoRecargo = d.LN(fila, C::PorcenRecar);
        const double cuotaRecargo = d.LN(fila, C::CuotaRecar);
        const double importe = RedondeaImporte(d.LN(fila, C::Importe));
        clase->base += importe;
        descontable[size_t(clase - clases.begin())] += importe - d.LN(fila, C::TasaPuntoVerde) * d.LN(fila, C::Cantidad);
        // The rates shown are those of the class's last line.
        clase->porRecargo = tipoRecargo;
        clase->porIva = tipoIva - tipoRecargo;
        clase->recargo += cuotaRecargo;
        clase->cuota += d.LN(fila, C::CuotaIVA) - cuotaRecargo;
        clase->irpf += d.LN(fila, C::CuotaIRPF);
    }
    // The document discount as the totals panel rounds it (cents, or whole
    // pesetas), spread over the classes, the largest class taking what
    // rounding leaves: the bases then add up to the lines less the discount.
    const double dto = d.N(kDtoDocumento);
    if (!clases.empty() && RedondeaImporte(dto) != 0) {
        double todo = 0;
        for (const double v : descontable)
            todo += v;
        double queda = DescuentoDocumento(todo, dto);
        const size_t mayor = size_t(std::max_element(descontable.begin(), descontable.end(),
                                                     [](double a, double b) { return std::abs(a) < std::abs(b); }) -
                                    descontable.begin());
        for (size_t i = 0; i < clases.size(); ++i) {
            if (i == mayor)
                continue;
            const double parte = DescuentoDocumento(descontable[i], dto);
            clases[i].base -= parte;
            queda -= parte;
        }
        clases[mayor].base -= queda;
    }
    for (ClaseIva &k : clases)
        k.base = RedondeaImporte(k.base);
    // The classes follow the VAT types' own order.
    std::stable_sort(clases.begin(), clases.end(), [](const ClaseIva &a, const ClaseIva &b) { return a.tipo < b.tipo; });
    return clases;
}

void CalculaTotalesDocumento(Documento &d)
{
    double suma = 0, irpf = 0, ivaLineas = 0, tasas = 0;
    for (int fila = 1; fila < d.c.Filas(); ++fila) {
        if (d.L(fila, C::Importe).isEmpty())
            continue;
        suma += RedondeaImporte(d.LN(fila, C::Importe));
        irpf += d.LN(fila, C::CuotaIRPF);
        ivaLineas += d.LN(fila, C::CuotaIVA);
        tasas += d.LN(fila, C::TasaPuntoVerde) * d.LN(fila, C::Cantidad);
    }
    const std::vector<ClaseIva> clases = ClasesIvaDeLineas(d);
    d.ClasesIva = clases;

    for (int i = 0; i < 3; ++i) {
        const RotulosClaseIva &r = RotulosClase(i);
        const bool hay = i < int(clases.size());
        const ClaseIva k = hay ? clases[size_t(i)] : ClaseIva{};
        d.FijaT(r.tipo, hay ? ConMascara(k.tipo, kEnteros) : QString());
        d.FijaT(r.base, hay ? TextoNumero(RedondeaImporte(k.base)) : QString());
        d.FijaT(r.porIva, hay ? TextoNumero(k.porIva) : QString());
        d.FijaT(r.cuota, hay ? TextoNumero(RedondeaImporte(k.cuota)) : QString());
        d.FijaT(r.porRecargo, hay ? TextoNumero(k.porRecargo) : QString());
        d.FijaT(r.recargo, hay ? TextoNumero(RedondeaImporte(k.recargo)) : QString());
        d.FijaT(r.irpf, hay ? TextoNumero(RedondeaImporte(k.irpf)) : QString());
    }

    double iva = 0;
    if (PesetasMayusculas()) {
        iva = ivaLineas;
        d.FijaT(kSuma, ConMascara(RedondeaDecimal(suma, 0), kEnteros));
        d.FijaT(kIrpf, ConMascara(RedondeaDecimal(irpf, 0), kEnteros));
        d.FijaT(kIva, ConMascara(RedondeaDecimal(iva, 0), kEnteros));
    } else {
        // The VAT and withholding totals are sums of the rounded class
        // figures, every class included, so that the summary adds up.
        double retenciones = 0;
        for (const ClaseIva &k : clases) {
            iva += RedondeaImporte(k.cuota) + RedondeaImporte(k.recargo);
            retenciones += RedondeaImporte(k.irpf);
        }
        d.FijaT(kSuma, dosDecimales(RedondeaImporte(suma)));
        d.FijaT(kIrpf, dosDecimales(RedondeaImporte(retenciones)));
        d.FijaT(kIva, TextoNumero(RedondeaImporte(iva)));
    }

    d.FijaT(kDescuento, QString());
    const double dto = d.N(kDtoDocumento);
    if (RedondeaImporte(dto) != 0) {
        // The green-dot fees are not discounted.
        d.FijaT(kDescuento, TextoNumero(DescuentoDocumento(suma - tasas, dto)));
    }
}

void RecalculaTotalDocumento(Documento &d)
{
    for (const QString &caja : {kSuma, kDescuento, kIva, kIrpf, kTotal, kGastos})
        if (d.T(caja).isEmpty())
            d.FijaT(caja, QStringLiteral("0"));
    const double suma = d.N(kSuma);
    const double descuento = d.N(kDescuento);
    double gastos = (suma - descuento) * d.N(kGastos) / 100;
    const bool pesetas = PesetasMayusculas();
    // Whole pesetas go to the even neighbour on a half.
    gastos = pesetas ? redondeoPar(gastos) : RedondeaImporte(gastos);
    double total = suma - descuento + d.N(kIva) - d.N(kIrpf) + gastos;
    total = pesetas ? redondeoPar(total) : RedondeaImporte(total);
    d.FijaT(kGastosImporte, pesetas ? TextoNumero(gastos) : dosDecimales(gastos));
    d.FijaT(kTotal, TextoNumero(total));
}

void CalculaTodas(Documento &d)
{
    d.FijaT(kDtoDocumento, ConMascara(d.N(kDtoDocumento), QStringLiteral("#0.00")));
    for (int fila = 1; fila < d.c.Filas(); ++fila) {
        if (RedondeaImporte(d.LN(fila, C::Cantidad)) != 0 && RedondeaImporte(d.LN(fila, C::Precio)) != 0)
            CalculaImporteLinea(d, fila);
    }
    CalculaTotalesDocumento(d);
    RecalculaTotalDocumento(d);
}

void RecalculaLinea(Documento &d, int fila)
{
    CalculaImporteLinea(d, fila);
    CalculaTotalesDocumento(d);
    RecalculaTotalDocumento(d);
    FormateaValores(d);
}

void FormateaValores(Documento &d)
{
    const bool pesetas = PesetasMayusculas();
    const QString importes = pesetas ? kEnteros : kImportes;
    const auto formatea = [&d](const QString &control, const QString &mascara) {
        const double valor = d.N(control);
        const bool numero = NumeroRegional(d.T(control)).has_value();
        d.FijaT(control, (!numero || valor == 0) ? QString() : ConMascara(valor, mascara));
    };
    for (const QString &caja : {kDescuento, kSuma, kIrpf, kIva})
        formatea(caja, importes);
    formatea(kGastos, pesetas ? QStringLiteral("#0") : QStringLiteral("#0.00"));
    for (const QString &caja : {kGastosImporte, kTotal})
        formatea(caja, importes);
    for (int i = 0; i < 3; ++i)
        formatea(RotulosClase(i).base, importes);
    for (int i = 0; i < 3; ++i)
        formatea(RotulosClase(i).porIva, QStringLiteral("#0"));
    for (int i = 0; i < 3; ++i)
        formatea(RotulosClase(i).cuota, importes);
    for (int i = 0; i < 3; ++i)
        formatea(RotulosClase(i).porRecargo, QStringLiteral("#0.00"));
    for (int i = 0; i < 3; ++i)
        formatea(RotulosClase(i).recargo, importes);
    for (int i = 0; i < 3; ++i)
        formatea(RotulosClase(i).irpf, importes);
}

} // namespace torvex::documents
