#include "exchange/importacion/ReglasTraspaso.h"

#include <cmath>

namespace torvex::exchange {

std::pair<QString, QString> NormalizaTelefono(const QString &texto, bool cortosADigitos)
{
    QString digitos;
    for (QChar c : texto)
        if (c >= u'0' && c <= u'9')
            digitos += c;
    const qsizetype n = digitos.size();
    if (n == 7)
        return {QStringLiteral("96") + digitos, QString()};
    if (n == 9)
        return {digitos, QString()};
    if (n > 9) {
        // Halves to the even neighbour: 11 gives 6, 13 gives 6, 15 gives 8.
        const qsizetype h = qsizetype(std::nearbyint(double(n) / 2.0));
        return {digitos.left(h), digitos.mid(h, h)};
    }
    return {cortosADigitos ? digitos : texto, QString()};
}

double NumeroDeValor(const QString &texto)
{
    QString t;
    for (QChar c : texto)
        if (!c.isSpace())
            t += c;
    qsizetype i = 0;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+'))
        ++i;
    const qsizetype inicio = i;
    while (i < t.size() && t[i].isDigit() && t[i].unicode() < 128)
        ++i;
    if (i < t.size() && t[i] == u'.') {
        ++i;
        while (i < t.size() && t[i].isDigit() && t[i].unicode() < 128)
            ++i;
    }
    const QString numero = t.left(i);
    if (i == inicio || numero.endsWith(u'-') || numero.endsWith(u'+'))
        return 0;
    bool ok = false;
    const double v = numero.toDouble(&ok);
    return ok ? v : 0;
}

std::optional<double> CuentaDeParte(const QString &prefijo, qint64 numero, int digitos)
{
    const QString d = QString::number(numero);
    const qsizetype ceros = digitos - prefijo.size() - d.size();
    if (ceros < 0 || numero < 0)
        return std::nullopt;
    return (prefijo + QString(ceros, u'0') + d).toDouble();
}

QString DireccionTraspaso(const QString &sigla, const QString &calle, const QString &numero)
{
    QString a;
    if (!sigla.trimmed().isEmpty())
        a = sigla.trimmed() + QLatin1Char('\\');
    a += calle.trimmed().left(25);
    if (!numero.trimmed().isEmpty())
        a += QStringLiteral(", ") + numero.trimmed();
    return a;
}

QString VencimientoDeContrato(const QString &fecha)
{
    const QString f = fecha.trimmed();
    if (f.isEmpty())
        return QString();
    // A four-digit year is taken as it stands.
    if (f.size() == 10 && FechaDeTexto(f).isValid())
        return f;
    const QString ano = f.mid(6, 2);
    const QString siglo = NumeroDeValor(ano) < 50 ? QStringLiteral("20") : QStringLiteral("19");
    return f.left(6) + siglo + ano;
}

QDate FechaDeTexto(const QString &texto)
{
    const QString t = texto.trimmed();
    if (t.size() != 10 || t[2] != u'/' || t[5] != u'/')
        return QDate();
    return QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
}

QString TextoDeFecha(const QDate &fecha) { return fecha.toString(QStringLiteral("dd/MM/yyyy")); }

void CodigosLibres::Usado(const QString &codigo)
{
    const QString c = codigo.trimmed();
    usados_.insert(c.toUpper());
    bool ok = false;
    const qint64 n = c.toLongLong(&ok);
    if (ok && n > mayor_)
        mayor_ = n;
}

bool CodigosLibres::Libre(const QString &codigo) const { return !usados_.contains(codigo.trimmed().toUpper()); }

QString CodigosLibres::Propone(const QString &propuesto)
{
    QString c = propuesto.trimmed();
    if (c.isEmpty() || !Libre(c))
        c = QString::number(mayor_ + 1).rightJustified(10, u'0');
    Usado(c);
    return c;
}

} // namespace torvex::exchange
