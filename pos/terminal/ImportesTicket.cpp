#include "pos/terminal/ImportesTicket.h"

#include "documents/motor/CalculoRegistro.h"
#include "documents/motor/Conversiones.h"
#include "documents/motor/Documento.h"
#include "documents/motor/EnlaceDocumento.h"
#include "documents/motor/PrecioLinea.h"
#include "documents/motor/TiposImpuesto.h"
#include "documents/motor/TotalesDocumento.h"
#include "platform/core/Redondeo.h"

#include <algorithm>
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

documents::DesgloseIva RepartoDeLoCobrado(const std::vector<Cobro> &lineas)
{
    std::vector<documents::LineaIva> v;
    v.reserve(lineas.size());
    for (const Cobro &c : lineas) {
        documents::LineaIva l;
        l.porIva = c.porIva;
        l.clase = documents::ClaveClaseIva(c.tipo, c.porIva);
        l.tipo = c.tipo.value_or(0);
        l.importe = c.importe;
        v.push_back(std::move(l));
    }
    documents::ReglaIva regla;
    regla.ivaIncluido = true;
    return documents::DesglosaIva(v, regla);
}

LineaDeNota LeeLineaDeNota(const QVariant &importeTpv, const QVariant &importe, const QVariant &cuotaIva,
                           const QVariant &precio)
{
    return {BrutoDeLinea(importeTpv, importe), NumeroDeValor(importe), NumeroDeValor(cuotaIva), NumeroDeValor(precio)};
}

void AjustaFacturaDeTickets(documents::Documento &d, const std::vector<LineaDeNota> &notas, bool recargo)
{
    // Only a customer in the surcharge regime pays it, and none exempt of VAT.
    const bool conRecargo = recargo && d.RegimenIvaTercero == 1 && d.ExentoIva == 0;
    using L = documents::LineaRegistro;
    const documents::RegistroDocumento r = documents::LeeRegistro(d);
    // The rows with an amount, each with its note's line.
    std::vector<int> filas;
    std::vector<const LineaDeNota *> deNota;
    for (size_t i = 0; i < r.lineas.size(); ++i) {
        const L &linea = r.lineas[i];
        if (linea.articulo.trimmed().isEmpty() && !linea.conImporte)
            continue;
        if (i >= notas.size() || !notas[i].bruto)
            return;
        filas.push_back(int(i) + 1);
        deNota.push_back(&notas[i]);
    }
    // Read plain: a currency taken there and back leaves a note's VAT off
    // in its last digits (0,10000000000000002), and it is still 0,10.
    using documents::ImportePlano;
    const auto cobrado = [](const LineaDeNota &n) { return ImportePlano(*n.bruto); };
    const bool comoSusNotas = std::all_of(deNota.begin(), deNota.end(), [&](const LineaDeNota *n) {
        return ImportePlano(n->base) + ImportePlano(n->cuota) == cobrado(*n);
    });
    std::vector<documents::RepartoLinea> partes;
    if (comoSusNotas) {
        for (const LineaDeNota *n : deNota)
            partes.push_back({ImportePlano(n->base), ImportePlano(n->cuota), {}, {}});
    } else {
        std::vector<Cobro> cobros;
        for (size_t i = 0; i < filas.size(); ++i) {
            const L &linea = r.lineas[size_t(filas[i] - 1)];
            cobros.push_back({linea.regIva, linea.iva, cobrado(*deNota[i])});
        }
        partes = RepartoDeLoCobrado(cobros).lineas;
    }
    const documents::ReglaDocumento redondeo = documents::ReglaDeLaEmpresa(d.mascaras.MascaraImportes);
    const int decimalesPrecio = documents::DecimalesMascara(d.mascaras.MascaraPrecios);
    for (size_t i = 0; i < filas.size(); ++i) {
        using documents::AsignaImporte;
        const int fila = filas[i];
        // The price without VAT that gives the line its base: quantity ×
        // price less the discount is the amount shown, wherever the invoice
        // is shown or printed, and a save keeps it. The note's, when the
        // line is its note's.
        const std::optional<double> precio =
            comoSusNotas ? std::optional<double>(deNota[i]->precio)
                         : documents::PrecioParaImporte(r.lineas[size_t(fila - 1)], partes[i].base, decimalesPrecio,
                                                        redondeo);
        if (precio)
            documents::MuestraTexto(d, fila, &L::precio, documents::TextoNumero(*precio));
        AsignaImporte(d, fila, &L::importe, ImportePlano(partes[i].base.Double()));
        if (!conRecargo) {
            AsignaImporte(d, fila, &L::cuotaIva, ImportePlano(partes[i].cuota.Double()));
            AsignaImporte(d, fila, &L::cuotaRecargo, Importe{});
            documents::MuestraTexto(d, fila, &L::porRecargo, QStringLiteral("0"));
            continue;
        }
        // The VAT collected, and the surcharge of the line's VAT type on its
        // share of the base; the line's VAT column holds both rates.
        const L &linea = r.lineas[size_t(fila - 1)];
        documents::LeerIVASCliente(d, linea.regIva);
        const double porRecargo = d.PorcentajeRecargo;
        const double cuotaRecargo = documents::CuotaLinea(partes[i].base.Double(), porRecargo);
        const QString tasa = QStringLiteral("#0.00");
        AsignaImporte(d, fila, &L::cuotaIva, ImportePlano(partes[i].cuota.Double() + cuotaRecargo));
        AsignaImporte(d, fila, &L::cuotaRecargo, ImportePlano(cuotaRecargo));
        documents::MuestraTexto(d, fila, &L::iva, documents::ConMascara(linea.iva - linea.porRecargo + porRecargo, tasa));
        documents::MuestraTexto(d, fila, &L::porRecargo, documents::ConMascara(porRecargo, tasa));
    }
    documents::CalculaTotalesDocumento(d);
    documents::RecalculaTotalDocumento(d);
    documents::FormateaValores(d);
}

} // namespace torvex::pos
