#include "masters/clientes/RejillaConceptos.h"

#include "platform/core/Sesion.h"
#include "platform/ui/Formats.h"
#include "platform/ui/grid/FlexGrid.h"

namespace torvex::masters {

QString TextoNumeroCliente(double d) { return QString::number(d, 'g', 15).replace(u'.', sesion().DecimalDelSistema); }

double NumeroInicial(const QString &texto)
{
    const QString decimal = sesion().DecimalDelSistema, miles = sesion().MilesDelSistema;
    QString prefijo;
    const QString t = texto.trimmed();
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        const bool signo = i == 0 && (c == u'-' || c == u'+');
        if (!(c.isDigit() || signo || QString(c) == decimal || QString(c) == miles))
            break;
        prefijo += c;
    }
    while (!prefijo.isEmpty() && !prefijo.back().isDigit())
        prefijo.chop(1);
    return ui::LeeNumero(prefijo, decimal, miles).value_or(0);
}

std::optional<double> NumeroDeCelda(const QString &celda)
{
    QString t = celda.trimmed();
    const QString decimal = sesion().DecimalDelSistema;
    if (decimal != QLatin1String(".") && !t.contains(decimal) && t.count(u'.') == 1)
        t.replace(u'.', decimal);
    return ui::LeeNumero(t);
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
    p.unidades = NumeroDeCelda(g.TextMatrix(f, 8));
    p.precio = NumeroDeCelda(g.TextMatrix(f, 9));
    p.claseIva = int(NumeroInicial(g.TextMatrix(f, 10)));
    p.claseRetencion = int(NumeroInicial(g.TextMatrix(f, 11)));
    p.causaBaja = g.TextMatrix(f, 12);
    p.numeroSerie = g.TextMatrix(f, 13);
    return p;
}

void PonConceptoEnFila(ui::FlexGrid &g, const ConceptoPeriodico &p)
{
    if (p.linea < 1)
        return;
    const QString t[] = {p.articulo,
                         p.descripcion,
                         p.fechaInicio,
                         p.fechaVencimiento,
                         p.fechaBaja,
                         p.tipo,
                         p.periodo,
                         p.mes,
                         TextoNumeroCliente(p.unidades.value_or(0)),
                         TextoNumeroCliente(p.precio.value_or(0)),
                         QString::number(p.claseIva),
                         QString::number(p.claseRetencion),
                         p.causaBaja,
                         p.numeroSerie};
    for (int col = 0; col < 14; ++col)
        g.setTextMatrix(p.linea, col, t[col]);
}

} // namespace torvex::masters
