#include "documents/motor/EnlaceDocumento.h"

#include "documents/motor/ColumnasLinea.h"
#include "documents/motor/Conversiones.h"
#include "documents/motor/Documento.h"

#include <algorithm>
#include <cmath>

namespace torvex::documents {

namespace {

using C = ColumnasLinea;
using F = FormatoCifra;

const QString kDtoDocumento = QStringLiteral("Text1");
const QString kGastos = QStringLiteral("CText123");
const QString kEnteros = QStringLiteral("#,##0");
const QString kDosDecimales = QStringLiteral("#,##0.00");
const QString kPesetas5 = QStringLiteral("#,##0.00000");

const EnlaceLinea kImportesLinea[] = {
    {C::Importe, &LineaRegistro::importe, F::Importes, F::Enteros},
    {C::CuotaDesc, &LineaRegistro::cuotaDesc, F::Plano, F::Enteros},
    {C::CuotaRecar, &LineaRegistro::cuotaRecargo, F::Plano, F::Pesetas5},
    {C::ImporteComision, &LineaRegistro::importeComision, F::Plano, F::Enteros},
    {C::CuotaIRPF, &LineaRegistro::cuotaIrpf, F::Plano, F::Pesetas5},
    {C::CuotaIVA, &LineaRegistro::cuotaIva, F::Plano, F::Plano},
};

// The sums first, as the lines give them; then what the percentages add.
const EnlaceTotal kTotales[] = {
    {"cText64", &TotalesRegistro::suma, F::DosDecimales, F::Enteros},
    {"cText66", &TotalesRegistro::irpf, F::DosDecimales, F::Enteros},
    {"cText1", &TotalesRegistro::iva, F::Plano, F::Enteros},
    {"cText65", &TotalesRegistro::descuento, F::Plano, F::Plano},
    {"CText124", &TotalesRegistro::gastos, F::DosDecimales, F::Plano},
    {"cText69", &TotalesRegistro::total, F::Plano, F::Plano},
};
constexpr int kSumas = 4;

QString muestra(double v, FormatoCifra f, const Documento &d)
{
    switch (f) {
    case F::Plano: return TextoNumero(v);
    case F::Importes: return ConMascara(v, d.mascaras.MascaraImportes);
    case F::Enteros: return ConMascara(v, kEnteros);
    case F::DosDecimales: return ConMascara(v, kDosDecimales);
    case F::Pesetas5: return ConMascara(v, kPesetas5);
    }
    return QString();
}

QString caja(const EnlaceTotal &e)
{
    return QLatin1String(e.caja);
}

} // namespace

std::span<const EnlaceLinea> EnlacesImportesLinea() { return kImportesLinea; }
std::span<const EnlaceTotal> EnlacesTotales() { return kTotales; }

const RotulosClaseIva &RotulosClase(int clase)
{
    static const RotulosClaseIva rotulos[3] = {
        {"cLabel106", "cLabel88", "cLabel89", "cLabel90", "cLabel103", "cLabel102", "cLabel99"},
        {"cLabel107", "cLabel91", "cLabel92", "cLabel93", "cLabel98", "cLabel101", "cLabel104"},
        {"cLabel108", "cLabel94", "cLabel95", "cLabel96", "cLabel97", "cLabel100", "cLabel105"},
    };
    return rotulos[std::clamp(clase, 0, 2)];
}

QString CajaDtoDocumento() { return kDtoDocumento; }
QString CajaGastos() { return kGastos; }

LineaRegistro LeeEntradaLinea(const Documento &d, int fila)
{
    LineaRegistro l;
    l.cantidad = d.LN(fila, C::Cantidad);
    l.precio = d.LN(fila, C::Precio);
    l.descuento = d.LN(fila, C::Descuento);
    l.descuento2 = NumeroRegional(d.L(fila, C::Descuento2));
    l.tasaPuntoVerde = d.LN(fila, C::TasaPuntoVerde);
    l.iva = d.LN(fila, C::Iva);
    l.porRecargo = d.LN(fila, C::PorcenRecar);
    l.comision = d.LN(fila, C::Comision);
    l.irpf = d.LN(fila, C::Irpf);
    return l;
}

LineaRegistro LeeImportesLinea(const Documento &d, int fila)
{
    LineaRegistro l;
    const QString importe = d.L(fila, C::Importe);
    if (importe.isEmpty())
        return l;
    l.conImporte = true;
    l.importe = Numero(importe);
    l.regIva = int(std::lround(d.LN(fila, C::RegIva)));
    l.porRecargo = d.LN(fila, C::PorcenRecar);
    l.iva = d.LN(fila, C::Iva);
    l.tasaPuntoVerde = d.LN(fila, C::TasaPuntoVerde);
    l.cantidad = d.LN(fila, C::Cantidad);
    l.cuotaIva = d.LN(fila, C::CuotaIVA);
    l.cuotaRecargo = d.LN(fila, C::CuotaRecar);
    l.cuotaIrpf = d.LN(fila, C::CuotaIRPF);
    return l;
}

void LeeLineasParaTotales(const Documento &d, RegistroDocumento &r)
{
    r.lineas.clear();
    for (int fila = 1; fila < d.c.Filas(); ++fila)
        r.lineas.push_back(LeeImportesLinea(d, fila));
}

double LeeDtoDocumento(const Documento &d)
{
    return d.N(kDtoDocumento);
}

TotalesRegistro LeeTotales(const Documento &d)
{
    TotalesRegistro t;
    for (const EnlaceTotal &e : kTotales)
        t.*e.campo = Importe::Redondea(d.N(caja(e)));
    t.porGastos = d.N(kGastos);
    t.dtoDocumento = d.N(kDtoDocumento);
    return t;
}

void DtoVacioACero(Documento &d)
{
    if (d.T(kDtoDocumento).trimmed().isEmpty())
        d.FijaT(kDtoDocumento, QStringLiteral("0"));
}

void TotalesVaciosACero(Documento &d)
{
    // The financial expenses' amount is worked out anew, never read.
    for (const EnlaceTotal &e : kTotales)
        if (e.campo != &TotalesRegistro::gastos && d.T(caja(e)).isEmpty())
            d.FijaT(caja(e), QStringLiteral("0"));
    if (d.T(kGastos).isEmpty())
        d.FijaT(kGastos, QStringLiteral("0"));
}

void MuestraImportesLinea(const LineaRegistro &l, const ReglaDocumento &regla, Documento &d, int fila)
{
    for (const EnlaceLinea &e : kImportesLinea) {
        QString texto = muestra(l.*e.campo, regla.pesetasLineas ? e.pesetas : e.euros, d);
        if (e.columna == C::Importe && texto.trimmed().isEmpty())
            texto = QStringLiteral("0");
        d.FijaL(fila, e.columna, texto);
    }
}

void MuestraClasesYSumas(const TotalesRegistro &t, const ReglaDocumento &regla, Documento &d)
{
    for (int i = 0; i < 3; ++i) {
        const RotulosClaseIva &r = RotulosClase(i);
        const bool hay = i < int(t.clases.size());
        const ClaseIva k = hay ? t.clases[size_t(i)] : ClaseIva{};
        d.FijaT(r.tipo, hay ? ConMascara(k.tipo, kEnteros) : QString());
        d.FijaT(r.base, hay ? TextoNumero(k.base) : QString());
        d.FijaT(r.porIva, hay ? TextoNumero(k.porIva) : QString());
        d.FijaT(r.cuota, hay ? TextoNumero(k.cuota) : QString());
        d.FijaT(r.porRecargo, hay ? TextoNumero(k.porRecargo) : QString());
        d.FijaT(r.recargo, hay ? TextoNumero(k.recargo) : QString());
        d.FijaT(r.irpf, hay ? TextoNumero(k.irpf) : QString());
    }
    for (int i = 0; i < kSumas; ++i) {
        const EnlaceTotal &e = kTotales[i];
        const Importe v = t.*e.campo;
        // No general discount shows no amount of it.
        if (e.campo == &TotalesRegistro::descuento && Importe::Redondea(t.dtoDocumento).EsCero()) {
            d.FijaT(caja(e), QString());
            continue;
        }
        d.FijaT(caja(e), muestra(v.Double(), regla.pesetasTotales ? e.pesetas : e.euros, d));
    }
}

void MuestraGastosYTotal(const TotalesRegistro &t, const ReglaDocumento &regla, Documento &d)
{
    for (size_t i = kSumas; i < std::size(kTotales); ++i) {
        const EnlaceTotal &e = kTotales[i];
        d.FijaT(caja(e), muestra((t.*e.campo).Double(), regla.pesetasTotales ? e.pesetas : e.euros, d));
    }
}

void MuestraDtoDocumento(double dto, Documento &d)
{
    d.FijaT(kDtoDocumento, ConMascara(dto, QStringLiteral("#0.00")));
}

void FormateaValores(Documento &d)
{
    const bool pesetas = PesetasMayusculas();
    const QString importes = pesetas ? kEnteros : kDosDecimales;
    const auto formatea = [&d](const QString &control, const QString &mascara) {
        const QString texto = d.T(control);
        const std::optional<double> valor = NumeroRegional(texto);
        d.FijaT(control, (!valor || *valor == 0) ? QString() : ConMascara(*valor, mascara));
    };
    for (const char *c : {"cText65", "cText64", "cText66", "cText1"})
        formatea(QLatin1String(c), importes);
    formatea(kGastos, pesetas ? QStringLiteral("#0") : QStringLiteral("#0.00"));
    for (const char *c : {"CText124", "cText69"})
        formatea(QLatin1String(c), importes);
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
