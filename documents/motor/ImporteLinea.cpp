#include "documents/motor/ImporteLinea.h"

#include "documents/motor/ColumnasLinea.h"
#include "documents/motor/Conversiones.h"
#include "documents/motor/DesgloseIva.h"
#include "documents/motor/Documento.h"
#include "platform/core/Redondeo.h"

namespace torvex::documents {

namespace {
using C = ColumnasLinea;
const QString kPesetas = QStringLiteral("#,##0");
const QString kPesetasCinco = QStringLiteral("#,##0.00000");
} // namespace

void CalculaImporteLinea(Documento &d, int fila)
{
    const QString &mascara = d.mascaras.MascaraImportes;
    const bool pesetas = PesetasExacto();

    const double cantidad = d.LN(fila, C::Cantidad);
    const double precio = d.LN(fila, C::Precio);
    const double bruto = RedondeaMascara(cantidad * precio, mascara);
    const double dto1 = d.LN(fila, C::Descuento);
    if (d.T(QStringLiteral("Text1")).trimmed().isEmpty())
        d.FijaT(QStringLiteral("Text1"), QStringLiteral("0"));
    const double dtoDocumento = d.N(QStringLiteral("Text1"));
    // The green-dot fee is counted once and never discounted.
    const double tasa = cantidad * d.LN(fila, C::TasaPuntoVerde);

    double importe = RedondeaMascara((bruto - bruto / 100 * dto1) + tasa, mascara);
    if (const auto dto2 = NumeroRegional(d.L(fila, C::Descuento2))) {
        const double base = importe - tasa;
        importe = RedondeaMascara((base - base / 100 * *dto2) + tasa, mascara);
    }
    QString texto = ConMascara(importe, mascara);
    if (pesetas) {
        importe = RedondeaDecimal(importe, 0);
        texto = ConMascara(importe, kPesetas);
    }
    if (texto.trimmed().isEmpty())
        texto = QStringLiteral("0");
    d.FijaL(fila, C::Importe, texto);

    const double tipoIva = d.LN(fila, C::Iva); // VAT and surcharge together
    const double tipoRecargo = d.LN(fila, C::PorcenRecar);
    double tipoComision = d.LN(fila, C::Comision);
    const double tipoIrpf = d.LN(fila, C::Irpf);

    // The line's share of the document discount.
    double descuento = (importe - tasa) * dtoDocumento / 100;
    d.FijaL(fila, C::CuotaDesc, pesetas ? ConMascara(descuento, kPesetas) : TextoNumero(descuento));
    if (pesetas)
        descuento = RedondeaDecimal(descuento, 0);

    const double baseImponible = importe - descuento;
    const double recargo = CuotaLinea(baseImponible, tipoRecargo);
    d.FijaL(fila, C::CuotaRecar, pesetas ? ConMascara(recargo, kPesetasCinco) : TextoNumero(recargo));

    // 100 marks a commission by the representative's target brackets.
    if (tipoComision == 100)
        tipoComision = 0;
    const double comision = (importe - tasa - descuento) * tipoComision / 100;
    d.FijaL(fila, C::ImporteComision, pesetas ? ConMascara(comision, kPesetas) : TextoNumero(comision));

    const double irpf = CuotaLinea(baseImponible, tipoIrpf);
    d.FijaL(fila, C::CuotaIRPF, pesetas ? ConMascara(irpf, kPesetasCinco) : TextoNumero(irpf));

    d.FijaL(fila, C::CuotaIVA, TextoNumero(CuotaLinea(baseImponible, tipoIva)));
}

} // namespace torvex::documents
