#pragma once

#include "finance/cartera/cartera.h"

#include <QString>
#include <QStringList>

#include <map>

#include <vector>

namespace torvex::secuencia {

// The portfolio's group of that caption made current, as the user clicks it;
// false when the window has none.
bool GrupoDeCartera(finance::cartera *w, const QString &caption);

// The rows of the current group of that kind.
std::vector<int> FilasDeCartera(finance::cartera *w, finance::cartera::Fila tipo);

// «Recibos al Cobro» chosen in the options' «Forma», for the remittance
// made next (at discount unless told).
void RemesaAlCobro(finance::cartera *w);

// The fields that differ between two images of a receipt (field, value),
// but those named, each told as "field de «before» a «after»".
inline QStringList CambiosDelRecibo(const std::map<QString, QString> &antes, const std::map<QString, QString> &ahora,
                                    const QStringList &salvo)
{
    QStringList out;
    for (const auto &[campo, valor] : antes) {
        if (salvo.contains(campo))
            continue;
        const auto a = ahora.find(campo);
        const QString nuevo = a == ahora.end() ? QStringLiteral("(falta)") : a->second;
        if (nuevo != valor)
            out << QStringLiteral("%1 de «%2» a «%3»").arg(campo, valor, nuevo);
    }
    return out;
}

} // namespace torvex::secuencia
