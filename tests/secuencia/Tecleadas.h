#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace torvex::secuencia {

// A line as the check types it in a document's window: an article and its
// units, nothing else chosen.
struct Tecleada {
    QString articulo;
    int cantidad = 1;
};

inline QString describe(const std::vector<Tecleada> &lineas)
{
    QStringList v;
    for (const Tecleada &l : lineas)
        v << QStringLiteral("%1 × %2").arg(QString::number(l.cantidad), l.articulo);
    return v.join(QStringLiteral(", "));
}

} // namespace torvex::secuencia
