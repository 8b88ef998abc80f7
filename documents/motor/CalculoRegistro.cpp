#include "documents/motor/CalculoRegistro.h"

#include "data/companias/Comisiones.h"
#include "documents/motor/Conversiones.h"
#include "platform/core/Redondeo.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace torvex::documents {

namespace {

// Whole pesetas go to the even neighbour on a half.
Importe pesetasAlPar(double v)
{
    return Importe::DeCentimos(qint64(std::nearbyint(v)) * 100);
}

Importe unidades(double v)
{
    return Importe::Redondea(RedondeaDecimal(v, 0));
}

// A line's share of the general discount as worked out, and as taken off
// its amount for its quotas: in whole pesetas where the lines are.
struct DescuentoLinea {
    double calculado, aplicado;
};

DescuentoLinea descuentoLinea(double importe, double tasa, double dtoDocumento, const ReglaDocumento &regla)
{
    const double descuento = (importe - tasa) * dtoDocumento / 100;
    return {descuento, regla.pesetasLineas ? RedondeaDecimal(descuento, 0) : descuento};
}

} // namespace

// Within a millionth, for what a cell's text may lose.
bool CuotasFijas(const LineaRegistro &x, double descuentoAplicado)
{
    return std::abs(x.cuotaIva.Double() - CuotaLinea(x.importe.Double() - descuentoAplicado, x.iva)) > 1e-6;
}

bool CuotasFijas(const LineaRegistro &x, double dtoDocumento, const ReglaDocumento &regla)
{
    return CuotasFijas(x, descuentoLinea(x.importe.Double(), x.cantidad * x.tasaPuntoVerde, dtoDocumento, regla).aplicado);
}

ReglaDocumento ReglaDeLaEmpresa(const QString &mascaraImportes)
{
    return ReglaDocumento{DecimalesMascara(mascaraImportes), PesetasExacto(), PesetasMayusculas()};
}

void ImportesLinea(LineaRegistro &l, double dtoDocumento, const ReglaDocumento &regla)
{
    const int dec = regla.decimalesImportes;
    const double bruto = RedondeaDecimal(l.cantidad * l.precio, dec);
    const double tasa = l.cantidad * l.tasaPuntoVerde;
    double importe = RedondeaDecimal((bruto - bruto / 100 * l.descuento) + tasa, dec);
    if (l.descuento2) {
        const double base = importe - tasa;
        importe = RedondeaDecimal((base - base / 100 * *l.descuento2) + tasa, dec);
    }
    // Exact from here on: a peseta line in whole pesetas.
    l.conImporte = true;
    l.importe = Importe::Redondea(importe, regla.pesetasLineas ? 0 : dec);
    importe = l.importe.Double();

    // What follows takes the general discount's share as the line's amount
    // is: in whole pesetas where the lines are. Each figure is kept to the
    // digits its cell shows: a peseta line's share in whole pesetas, its
    // surcharge and withholding to five decimals; the commission as its row
    // keeps it, to the coin.
    const auto [descuento, aplicado] = descuentoLinea(importe, tasa, dtoDocumento, regla);
    const bool pesetas = regla.pesetasLineas;
    l.cuotaDesc = pesetas ? Importe::Redondea(descuento, 0) : ImportePlano(descuento);

    const double base = importe - aplicado;
    l.importeComision = ImportePlano(ImporteComision(l.comision, importe - tasa - aplicado, pesetas));
    for (const auto &[cuota, tasaCuota] : {std::pair{&LineaRegistro::cuotaRecargo, l.porRecargo},
                                           std::pair{&LineaRegistro::cuotaIrpf, l.irpf}}) {
        const double v = CuotaLinea(base, tasaCuota);
        l.*cuota = pesetas ? Importe::Redondea(v, 5) : ImportePlano(v);
    }
    l.cuotaIva = ImportePlano(CuotaLinea(base, l.iva));
}

double BaseComision(double importe, double cantidad, double tasaPuntoVerde, double cuotaDesc)
{
    return importe - cantidad * tasaPuntoVerde - cuotaDesc;
}

double ImporteComision(double porcentaje, double base, bool pesetas)
{
    return porcentaje == 100 ? 0 : data::RedondeaComision(base * porcentaje / 100, pesetas);
}

DesgloseIva DesgloseDeRegistro(const RegistroDocumento &r, const ReglaDocumento &regla)
{
    std::vector<LineaIva> lineas;
    lineas.reserve(r.lineas.size());
    // A till's document charges what its tickets collected.
    const bool deCaja = !r.cabecera.caja.trimmed().isEmpty();
    for (const LineaRegistro &x : r.lineas) {
        if (!x.conImporte)
            continue;
        LineaIva l;
        l.clase = ClaveClaseIva(x.regIva, x.iva - x.porRecargo);
        l.tipo = double(std::lround(x.regIva));
        l.porRecargo = x.porRecargo;
        l.porIva = x.iva - x.porRecargo;
        l.porIrpf = x.irpf;
        l.importe = x.importe;
        l.tasa = x.tasaPuntoVerde * x.cantidad;
        l.cuotas = CuotasLinea{x.cuotaIva.Double(), x.cuotaRecargo.Double(), x.cuotaIrpf.Double()};
        l.cuotasFijas = CuotasFijas(x, r.totales.dtoDocumento, regla);
        l.deLoCobrado = deCaja;
        lineas.push_back(std::move(l));
    }
    ReglaIva rv;
    rv.dtoDocumento = r.totales.dtoDocumento;
    rv.pesetas = regla.pesetasLineas;
    return DesglosaIva(lineas, rv);
}

std::vector<Importe> PartesDeLineas(const RegistroDocumento &r, const ReglaDocumento &regla)
{
    std::vector<Importe> partes(r.lineas.size());
    const DesgloseIva desglose = DesgloseDeRegistro(r, regla);
    // The split took the lines with an amount, in their order.
    size_t j = 0;
    for (size_t i = 0; i < r.lineas.size(); ++i)
        if (r.lineas[i].conImporte)
            partes[i] = desglose.lineas[j++].parte;
    return partes;
}

std::vector<double> VentasDeLineas(const RegistroDocumento &r, const ReglaDocumento &regla)
{
    const std::vector<Importe> partes = PartesDeLineas(r, regla);
    std::vector<double> ventas;
    for (size_t i = 0; i < r.lineas.size(); ++i) {
        const LineaRegistro &l = r.lineas[i];
        const double tasa = l.cantidad * l.tasaPuntoVerde;
        ventas.push_back(l.conImporte ? (partes[i] - Importe::Redondea(tasa)).Double()
                                      : BaseComision(l.importe.Double(), l.cantidad, l.tasaPuntoVerde,
                                                     l.cuotaDesc.Double()));
    }
    return ventas;
}

std::vector<ClaseIva> ClasesDe(const DesgloseIva &desglose)
{
    std::vector<ClaseIva> clases;
    for (const ClaseDesglosada &k : desglose.clases)
        clases.push_back(ClaseIva{int(k.tipo), k.base.Double(), k.porIva, k.cuota.Double(), k.porRecargo,
                                  k.recargo.Double(), k.irpf.Double()});
    std::stable_sort(clases.begin(), clases.end(), [](const ClaseIva &a, const ClaseIva &b) { return a.tipo < b.tipo; });
    return clases;
}

std::vector<ClaseIva> ClasesDeLineas(const RegistroDocumento &r, const ReglaDocumento &regla)
{
    return ClasesDe(DesgloseDeRegistro(r, regla));
}

DesgloseIva TotalizaRegistro(RegistroDocumento &r, const ReglaDocumento &regla)
{
    DesgloseIva desglose = DesgloseDeRegistro(r, regla);
    TotalesRegistro &t = r.totales;
    t.clases = ClasesDe(desglose);
    if (regla.pesetasTotales) {
        // In pesetas the sums round what the lines hold; the VAT is each
        // class's quota and surcharge to the peseta, as the summary shows
        // and the entry posts them: rounded once over the lines, two
        // classes' halves would leave the entry a peseta out.
        t.suma = unidades(desglose.importe.Double());
        t.irpf = unidades(desglose.irpfLineas);
        Importe iva;
        for (const ClaseDesglosada &k : desglose.clases)
            iva += unidades(k.cuota.Double()) + unidades(k.recargo.Double());
        t.iva = iva;
    } else {
        // Sums of the rounded class figures, every class included, so that
        // the summary adds up.
        t.suma = desglose.importe;
        t.irpf = desglose.irpf;
        t.iva = desglose.cuota + desglose.recargo;
    }
    t.descuento = Importe::Redondea(t.dtoDocumento).EsCero() ? Importe{} : desglose.descuento;
    return desglose;
}

void CierraTotal(TotalesRegistro &t, const ReglaDocumento &regla)
{
    const double suma = t.suma.Double(), descuento = t.descuento.Double();
    const double gastos = (suma - descuento) * t.porGastos / 100;
    t.gastos = regla.pesetasTotales ? pesetasAlPar(gastos) : Importe::Redondea(gastos);
    const double total = suma - descuento + t.iva.Double() - t.irpf.Double() + t.gastos.Double();
    t.total = regla.pesetasTotales ? pesetasAlPar(total) : Importe::Redondea(total);
}

} // namespace torvex::documents
