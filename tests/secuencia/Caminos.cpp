#include "secuencia/Caminos.h"

#include <QFile>
#include <QRegularExpression>

namespace torvex::secuencia {

namespace {

// Figures and dates as "#", codes (whose first digit is a 0) as typed: a
// road is the same whatever the amount.
QString forma(QString t)
{
    static const QRegularExpression fecha(QStringLiteral("\\d{2}/\\d{2}/\\d{4}"));
    static const QRegularExpression cifra(QStringLiteral("(?<![0-9])(-?)([1-9][0-9]*([.,][0-9]+)?|0[.,][0-9]+)(?![0-9])"));
    // A year alone is a road of its own: the office back in the old one.
    static const QRegularExpression anio(QStringLiteral("^20[2-3][0-9]$"));
    if (anio.match(t).hasMatch())
        return t;
    static const QRegularExpression ruta(QStringLiteral("(?<=\\s)/[^ »«]*"));
    t.replace(ruta, QStringLiteral("/…"));
    t.replace(fecha, QStringLiteral("#"));
    t.replace(cifra, QStringLiteral("\\1#"));
    return t;
}

QString nombreDe(Resultado r)
{
    return r == Resultado::Hecho ? QStringLiteral("hecho")
           : r == Resultado::Rechazado ? QStringLiteral("rechazado")
                                       : QStringLiteral("nada");
}

} // namespace

QStringList Caminos(const QString &operacion, const Elecciones &hechas, const QStringList &vistos)
{
    QStringList out{operacion};
    for (const auto &[que, valor] : hechas)
        out << QStringLiteral("%1 | %2=%3").arg(operacion, forma(que), forma(valor));
    for (const QString &v : vistos) {
        QString t = forma(v.simplified());
        // The question's opening words and the answer are the road.
        const qsizetype flecha = std::max(t.lastIndexOf(QStringLiteral("» →")), t.lastIndexOf(QStringLiteral("» ←")));
        if (flecha > 72)
            t = t.left(70) + QStringLiteral("…") + t.mid(flecha);
        out << QStringLiteral("%1 | %2").arg(operacion, t);
    }
    out.removeDuplicates();
    return out;
}

void AnotaCaminos(const QString &operacion, Resultado r, const Elecciones &hechas, const QStringList &vistos)
{
    const QString fichero = qEnvironmentVariable("TORVEX_SECUENCIA_CAMINOS");
    if (fichero.isEmpty())
        return;
    QFile f(fichero);
    if (!f.open(QIODevice::Append | QIODevice::Text))
        return;
    QByteArray lineas;
    for (const QString &c : Caminos(operacion, hechas, vistos))
        lineas += (nombreDe(r) + u'\t' + c + u'\n').toUtf8();
    // One write: the tests of a suite run at once append to the same file.
    f.write(lineas);
}

} // namespace torvex::secuencia
