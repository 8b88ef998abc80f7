#include "masters/marco/FormaDePago.h"

#include "data/companias/FormasPago.h"
#include "masters/marco/TablaMaestra.h"

#include <QLineEdit>

namespace torvex::masters {

std::optional<FormaDePago> LeeFormaDePago(const QString &codigo)
{
    static const TablaMaestra t(&data::RsFORMASPAGO, QStringLiteral("FORMASPAGOINDICE"), QStringLiteral("FORMCODIGO"),
                                {QStringLiteral("FORMDESCRI"), QStringLiteral("FORMNUMPLAZOS"),
                                 QStringLiteral("FORMDIASENTPAGOS"), QStringLiteral("FORMDIASDESDEFACT"),
                                 QStringLiteral("FORMDIAPRIMERPAGO"), QStringLiteral("FORMDIASEGUNDOPAGO")});
    const auto r = t.Lee(codigo);
    if (!r)
        return std::nullopt;
    return FormaDePago{r->value(QStringLiteral("FORMCODIGO")).toString(),
                       r->value(QStringLiteral("FORMDESCRI")).toString(),
                       r->value(QStringLiteral("FORMNUMPLAZOS")),
                       r->value(QStringLiteral("FORMDIASENTPAGOS")),
                       r->value(QStringLiteral("FORMDIASDESDEFACT")),
                       r->value(QStringLiteral("FORMDIAPRIMERPAGO")),
                       r->value(QStringLiteral("FORMDIASEGUNDOPAGO"))};
}

void ProponePlazos(const FormaDePago &f, const std::function<QLineEdit *(const QString &)> &caja,
                   const std::function<QString(double)> &texto)
{
    const std::pair<const char *, const QVariant &> plazos[] = {{"Text14", f.plazos},
                                                               {"Text15", f.diasEntrePagos},
                                                               {"Text16", f.diasDesdeFactura},
                                                               {"Text17", f.diaPrimerPago},
                                                               {"Text19", f.diaSegundoPago}};
    for (const auto &[nombre, valor] : plazos)
        if (!valor.isNull())
            if (QLineEdit *c = caja(QString::fromLatin1(nombre)))
                c->setText(texto(valor.toDouble()));
}

} // namespace torvex::masters
