/*
 * Moves periodic billing items between the grid and ConceptoPeriodico, with the row number serving
 * as the item's line. DeclaraConceptos has to run on a grid first, because ConceptoDeFila reads
 * the figures by the kinds declared there. The column numbers are repeated in the declaring,
 * reading and writing functions, so a column that moves must move in all three.
 */
#include "masters/clientes/RejillaConceptos.h"

#include "platform/core/Redondeo.h"
#include "platform/core/Sesion.h"
#include "platform/ui/Formats.h"
#include "platform/ui/LecturaCifras.h"
#include "platform/ui/Toma.h"
#include "platform/ui/grid/FlexGrid.h"

namespace torvex::masters {

// Up to 15 significant digits without trailing zeros: 1234.50 becomes "1234,5" where the system's
// sign is a comma.
QString TextoNumeroCliente(double d) { return QString::number(d, 'g', 15).replace(u'.', sesion().DecimalDelSistema); }

std::optional<double> NumeroDeCelda(const QString &celda)
{
    QString t = celda.trimmed();
    const QString decimal = sesion().DecimalDelSistema;
    // With a comma as the system's sign, "12.5" is read as "12,5", and so "1.234" is a little over
    // one, not a thousand. "1.234,5" and "1.234.567" go to LeeNumero unchanged.
    if (decimal != QLatin1String(".") && !t.contains(decimal) && t.count(u'.') == 1)
        t.replace(u'.', decimal);
    return ui::LeeNumero(t);
}

void DeclaraConceptos(ui::FlexGrid &g)
{
    g.setColCodigo(0, ui::Codigo(QStringLiteral("artículo"), 10));
    for (int c : {1, 12, 13})
        g.setColTexto(c);
    for (int c = 2; c <= 4; ++c)
        g.setColCifra(c, ui::Fecha());
    // An item bills as a line does: units and price of either sign.
    g.setColCifra(8, ui::Cantidad(ui::DecimalesMaximos, true));
    g.setColCifra(9, ui::Importe(ui::DecimalesMaximos, true));
    // A VAT class is 1 to 10, a withholding one 11 to 20; 0 is none.
    g.setColCifra(10, ui::Entero(0, 10));
    g.setColCifra(11, ui::Entero(0, 20));
}

ConceptoPeriodico ConceptoDeFila(const ui::FlexGrid &g, int f)
{
    ConceptoPeriodico p;
    p.linea = f;
    p.articulo = g.TextMatrix(f, 0);
    p.descripcion = g.TextMatrix(f, 1);
    p.fechaInicio = g.TextMatrix(f, 2);
    p.fechaVencimiento = g.TextMatrix(f, 3);
    p.fechaBaja = g.TextMatrix(f, 4);
    p.tipo = g.TextMatrix(f, 5);
    p.periodo = g.TextMatrix(f, 6);
    p.mes = g.TextMatrix(f, 7);
    // Units and price stay without a value when the cell gives no number, which on saving keeps
    // the stored figure; the two classes below fall back to 0, none.
    p.unidades = g.CifraCelda(f, 8);
    p.precio = g.CifraCelda(f, 9);
    p.claseIva = int(g.CifraCelda(f, 10).value_or(0));
    p.claseRetencion = int(g.CifraCelda(f, 11).value_or(0));
    p.causaBaja = g.TextMatrix(f, 12);
    p.numeroSerie = g.TextMatrix(f, 13);
    return p;
}

void PonConceptoEnFila(ui::FlexGrid &g, const ConceptoPeriodico &p)
{
    // Items start at row 1, so a line of 0, the default of a new ConceptoPeriodico, writes
    // nothing.
    if (p.linea < 1)
        return;
    // The position in this array is the column number, in the order ConceptoDeFila reads. Units or
    // price without a value are written as 0.
    const QString t[] = {p.articulo,
                         p.descripcion,
                         p.fechaInicio,
                         p.fechaVencimiento,
                         p.fechaBaja,
                         p.tipo,
                         p.periodo,
                         p.mes,
                         TextoNumeroCliente(RedondeaDecimal(p.unidades.value_or(0), ui::DecimalesMaximos)),
                         TextoNumeroCliente(RedondeaDecimal(p.precio.value_or(0), ui::DecimalesMaximos)),
                         QString::number(p.claseIva),
                         QString::number(p.claseRetencion),
                         p.causaBaja,
                         p.numeroSerie};
    for (int col = 0; col < 14; ++col)
        g.setTextMatrix(p.linea, col, t[col]);
}

} // namespace torvex::masters
