#include "reports/listings/ImportesVentas.h"

#include "platform/report/Plantilla.h"
#include "platform/report/TrabajoInforme.h"

#include <functional>

namespace torvex::reports {

namespace {

QString campo(const QString &tabla, const QString &prefijo, const char *sufijo)
{
    return QStringLiteral("{%1.%2%3}").arg(tabla, prefijo, QLatin1String(sufijo));
}

} // namespace

std::optional<TablasVentas> TablasVentasDe(const report::Plantilla &p)
{
    static const TablasVentas conocidas[] = {
        {QStringLiteral("FacturaTabla"), QStringLiteral("FACTURA"), QStringLiteral("FACTURASLineas"),
         QStringLiteral("FACTURAS2"), true},
        {QStringLiteral("AlbaranesTabla"), QStringLiteral("ALBARAN"), QStringLiteral("ALBARANESLineas"),
         QStringLiteral("ALBARAN2"), false},
        {QStringLiteral("PedidosTabla"), QStringLiteral("PEDIDOS"), QStringLiteral("PEDIDOSLineas"),
         QStringLiteral("PEDIDOS2"), false},
    };
    for (const TablasVentas &t : conocidas)
        for (const report::TablaPlantilla &tp : p.tablas)
            if (tp.alias.compare(t.cabecera, Qt::CaseInsensitive) == 0)
                return t;
    return std::nullopt;
}

QString FormulaSigno(const TablasVentas &t)
{
    if (!t.conDevoluciones)
        return QStringLiteral("1");
    return QStringLiteral("If Trim(%1) = '%2' Then -1 Else 1")
        .arg(campo(t.cabecera, t.prefijo, "Canal"), QLatin1String(SerieDevoluciones));
}

// A figure of a line as the statistics count it: a return's against the
// sales whatever sign it was stored with, so that one typed with negative
// figures is not turned back into a sale.
QString conSigno(const QString &cifra)
{
    return QStringLiteral("(If {@Signo} < 0 Then -Abs(%1) Else %1)").arg(cifra);
}

QString FormulaImporteNeto(const TablasVentas &t)
{
    // The discount is spread over the lines in proportion to their amounts,
    // so that the lines of a document add up to its taxable base.
    const QString importe = campo(t.lineas, t.prefijoLineas, "Importe");
    const QString suma = campo(t.cabecera, t.prefijo, "Suma");
    const QString descuentos = campo(t.cabecera, t.prefijo, "Descuentos");
    return conSigno(QStringLiteral("(If IsNull(%1) Then 0 Else %1) * "
                                   "(If IsNull(%2) Or IsNull(%3) Or %2 = 0 Then 1 Else 1 - %3 / %2)")
                        .arg(importe, suma, descuentos));
}

QString FormulaUnidades(const TablasVentas &t)
{
    const QString cantidad = campo(t.lineas, t.prefijoLineas, "Cantidad");
    return conSigno(QStringLiteral("(If IsNull(%1) Then 0 Else %1)").arg(cantidad));
}

QString FormulaImporteDocumento(const TablasVentas &t)
{
    const QString total = campo(t.cabecera, t.prefijo, "Total");
    return QStringLiteral("{@Signo} * (If IsNull(%1) Then 0 Else %1)").arg(total);
}

void FijaImportesVentas(report::TrabajoInforme &trabajo)
{
    // The template and each of its subreports, by the sales tables each reads.
    const auto fija = [](const report::Plantilla &p, const std::function<void(const QString &, const QString &)> &pon) {
        const auto t = TablasVentasDe(p);
        if (!t)
            return;
        pon(QStringLiteral("Signo"), FormulaSigno(*t));
        pon(QStringLiteral("ImporteNeto"), FormulaImporteNeto(*t));
        pon(QStringLiteral("Unidades"), FormulaUnidades(*t));
        pon(QStringLiteral("ImporteDocumento"), FormulaImporteDocumento(*t));
    };
    fija(trabajo.Definicion(), [&](const QString &n, const QString &f) { trabajo.FijaFormula(n, f); });
    const std::vector<report::SubinformePlantilla> &subinformes = trabajo.Definicion().subinformes;
    for (int s = 0; s < int(subinformes.size()); ++s)
        fija(*subinformes[size_t(s)].plantilla,
             [&](const QString &n, const QString &f) { trabajo.FijaFormulaSubinforme(s, n, f); });
}

} // namespace torvex::reports
