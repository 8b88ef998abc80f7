#include "documents/motor/TotalesDocumento.h"

#include "documents/motor/ColumnasLinea.h"
#include "documents/motor/Conversiones.h"
#include "documents/motor/DesgloseIva.h"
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

// Banker's rounding to a whole number, as the peseta total has it.
double redondeoPar(double v)
{
    return std::nearbyint(v);
}

// The lines with an amount, each cell read once, as the VAT split takes
// them: the quotas they hold, the type code (column 15) as their class.
std::vector<LineaIva> lineasIva(const Documento &d)
{
    std::vector<LineaIva> lineas;
    for (int fila = 1; fila < d.c.Filas(); ++fila) {
        if (d.L(fila, C::Importe).isEmpty())
            continue;
        LineaIva l;
        const int tipo = int(std::lround(d.LN(fila, C::RegIva)));
        l.clase = QString::number(tipo);
        l.tipo = tipo;
        l.porRecargo = d.LN(fila, C::PorcenRecar);
        l.porIva = d.LN(fila, C::Iva) - l.porRecargo; // the cell holds both
        l.importe = d.LN(fila, C::Importe);
        l.tasa = d.LN(fila, C::TasaPuntoVerde) * d.LN(fila, C::Cantidad);
        l.cuotas = CuotasLinea{d.LN(fila, C::CuotaIVA), d.LN(fila, C::CuotaRecar), d.LN(fila, C::CuotaIRPF)};
        lineas.push_back(std::move(l));
    }
    return lineas;
}

DesgloseIva desgloseDe(const Documento &d, double dto)
{
    ReglaIva regla;
    regla.dtoDocumento = dto;
    regla.pesetas = PesetasExacto();
    return DesglosaIva(lineasIva(d), regla);
}

// The classes in the VAT types' own order.
std::vector<ClaseIva> clasesDe(const DesgloseIva &desglose)
{
    std::vector<ClaseIva> clases;
    for (const ClaseDesglosada &k : desglose.clases)
        clases.push_back(ClaseIva{int(k.tipo), k.base.Double(), k.porIva, k.cuota.Double(), k.porRecargo,
                                  k.recargo.Double(), k.irpf.Double()});
    std::stable_sort(clases.begin(), clases.end(), [](const ClaseIva &a, const ClaseIva &b) { return a.tipo < b.tipo; });
    return clases;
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

std::vector<ClaseIva> ClasesIvaDeLineas(const Documento &d)
{
    return clasesDe(desgloseDe(d, d.N(kDtoDocumento)));
}

void CalculaTotalesDocumento(Documento &d)
{
    const double dto = d.N(kDtoDocumento);
    const DesgloseIva desglose = desgloseDe(d, dto);
    const std::vector<ClaseIva> clases = clasesDe(desglose);
    d.ClasesIva = clases;

    for (int i = 0; i < 3; ++i) {
        const RotulosClaseIva &r = RotulosClase(i);
        const bool hay = i < int(clases.size());
        const ClaseIva k = hay ? clases[size_t(i)] : ClaseIva{};
        d.FijaT(r.tipo, hay ? ConMascara(k.tipo, kEnteros) : QString());
        d.FijaT(r.base, hay ? TextoNumero(k.base) : QString());
        d.FijaT(r.porIva, hay ? TextoNumero(k.porIva) : QString());
        d.FijaT(r.cuota, hay ? TextoNumero(k.cuota) : QString());
        d.FijaT(r.porRecargo, hay ? TextoNumero(k.porRecargo) : QString());
        d.FijaT(r.recargo, hay ? TextoNumero(k.recargo) : QString());
        d.FijaT(r.irpf, hay ? TextoNumero(k.irpf) : QString());
    }

    if (PesetasMayusculas()) {
        // In pesetas the totals round what the lines hold, not the classes.
        d.FijaT(kSuma, ConMascara(RedondeaDecimal(desglose.importe.Double(), 0), kEnteros));
        d.FijaT(kIrpf, ConMascara(RedondeaDecimal(desglose.irpfLineas, 0), kEnteros));
        d.FijaT(kIva, ConMascara(RedondeaDecimal(desglose.ivaConRecargoLineas, 0), kEnteros));
    } else {
        // The VAT and withholding totals are sums of the rounded class
        // figures, every class included, so that the summary adds up.
        d.FijaT(kSuma, dosDecimales(desglose.importe.Double()));
        d.FijaT(kIrpf, dosDecimales(desglose.irpf.Double()));
        d.FijaT(kIva, TextoNumero((desglose.cuota + desglose.recargo).Double()));
    }

    // The green-dot fees are not discounted.
    d.FijaT(kDescuento, QString());
    if (!Importe::Redondea(dto).EsCero())
        d.FijaT(kDescuento, TextoNumero(desglose.descuento.Double()));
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
