#include "secuencia/LibrosVentas.h"

#include "secuencia/Lectura.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <optional>

namespace torvex::secuencia {

namespace {

QString dia(const QDate &d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

bool esCodigo(const QString &t)
{
    static const QRegularExpression codigo(QStringLiteral("^\\d{10}$"));
    return codigo.match(t.trimmed()).hasMatch();
}

// A quantity as a listing shows it ("1.234,5", "-2"), to three decimals:
// units are written as "#,##0.##", so a point marks thousands even where no
// decimals follow ("100.209" is 100209).
double cantidadLeida(const QString &texto)
{
    QString t = texto.trimmed();
    t.remove(u'.').replace(u',', u'.');
    return Redondea(t.toDouble(), 3);
}

QString cantidad(double v) { return QString::number(Redondea(v, 3)); }

// A document's figure counts for the sales; a credit note's against them,
// whatever sign it was stored with.
double cuenta(const DocumentoGuardado &d, double v) { return d.Devolucion() ? -std::abs(v) : v; }

} // namespace

std::vector<Fallo> ComparaVentasPorArticulos(const Modelo &modelo, const QString &clave, const QStringList &textos)
{
    const QDate desde = QDate::fromString(clave.section(u'|', 0, 0), QStringLiteral("dd/MM/yyyy"));
    const QDate hasta = QDate::fromString(clave.section(u'|', 1, 1), QStringLiteral("dd/MM/yyyy"));
    // What the invoices of those days sold of each article: a line's share
    // of its class's base as the document makes its classes, by the largest
    // remainders, so that an article's rows add up to the invoices' bases.
    std::map<QString, std::pair<double, qint64>> debido;
    for (const Modelo::Ano &a : modelo.Anos()) {
        const Libro &libro = *a.libro;
        for (const DocumentoGuardado &d : libro.documentos) {
            if (d.tipo != QLatin1String("FACT") || !d.fecha.isValid() || d.fecha < desde || d.fecha > hasta)
                continue;
            const Cifras &c = libro.CifrasDe(d);
            std::vector<qint64> partes(d.lineas.size());
            for (size_t i = 0; i < d.lineas.size(); ++i)
                partes[i] = c.lineas[i].parteVenta;
            for (size_t i = 0; i < d.lineas.size(); ++i) {
                const LineaGuardada &l = d.lineas[i];
                if (l.articulo.isEmpty())
                    continue;
                auto &x = debido[l.articulo];
                x.first += cuenta(d, l.cantidad);
                x.second += d.Devolucion() ? -std::abs(partes[i]) : partes[i];
            }
        }
    }
    // The listing: code, description, units, amount; then "Totales:", units, amount.
    std::map<QString, std::pair<double, qint64>> leido;
    std::optional<std::pair<double, qint64>> totales;
    for (qsizetype i = 0; i < textos.size(); ++i) {
        if (esCodigo(textos[i]) && i + 3 < textos.size())
            leido[textos[i].trimmed()] = {cantidadLeida(textos[i + 2]), CentimosLeidos(textos[i + 3])};
        else if (textos[i].trimmed() == QLatin1String("Totales:") && i + 2 < textos.size())
            totales = std::pair{cantidadLeida(textos[i + 1]), CentimosLeidos(textos[i + 2])};
    }
    QStringList mal;
    // The totals add the articles' rows as printed.
    double unidades = 0;
    qint64 importe = 0;
    std::set<QString> articulos;
    for (const auto &[a, v] : debido) {
        unidades += v.first;
        importe += v.second;
        articulos.insert(a);
    }
    for (const auto &[a, v] : leido)
        articulos.insert(a);
    for (const QString &a : articulos) {
        const auto d = debido.find(a);
        const auto l = leido.find(a);
        const double u = d == debido.end() ? 0 : Redondea(d->second.first, 3);
        const qint64 e = d == debido.end() ? 0 : d->second.second;
        if (l == leido.end())
            mal << QStringLiteral("%1 no sale, y vendió %2 unidades por %3").arg(a, cantidad(u), Euros(e));
        else if (l->second.first != u || l->second.second != e)
            mal << QStringLiteral("%1 dice %2 unidades por %3, y vendió %4 por %5")
                       .arg(a, cantidad(l->second.first), Euros(l->second.second), cantidad(u), Euros(e));
    }
    if (!debido.empty() &&
        (!totales || totales->first != Redondea(unidades, 3) || totales->second != importe))
        mal << QStringLiteral("los totales dicen %1 unidades por %2, y las facturas dan %3 por %4")
                   .arg(totales ? cantidad(totales->first) : QStringLiteral("nada"),
                        totales ? Euros(totales->second) : QStringLiteral("nada"), cantidad(unidades),
                        Euros(importe));
    if (mal.isEmpty())
        return {};
    return {{QStringLiteral("ventas-por-articulos"),
             QStringLiteral("Vtas. por Artículos del %1 al %2: %3").arg(dia(desde), dia(hasta), mal.join(QStringLiteral("; ")))}};
}

std::vector<Fallo> ComparaInventarioListado(const Modelo &modelo, const Costes &costes, const QDate &hoy,
                                            const QStringList &textos)
{
    // Each warehouse's rows as listed: (article, warehouse) -> stock, cost, value.
    struct Fila {
        double stock = 0;
        qint64 coste = 0, valor = 0;
    };
    std::map<std::pair<QString, QString>, Fila> leido;
    std::map<QString, qint64> valorAlmacen;
    std::optional<qint64> valorTotal;
    QString almacen;
    static const QRegularExpression cabecera(QStringLiteral("^Almacén (\\S+)"));
    for (qsizetype i = 0; i < textos.size(); ++i) {
        const QString t = textos[i].trimmed();
        if (const QRegularExpressionMatch m = cabecera.match(t); m.hasMatch())
            almacen = m.captured(1).toUpper();
        else if (esCodigo(t) && i + 4 < textos.size())
            leido[{t, almacen}] = {cantidadLeida(textos[i + 2]), CentimosLeidos(textos[i + 3]), CentimosLeidos(textos[i + 4])};
        else if (t == QStringLiteral("Valor del almacén:") && i + 1 < textos.size())
            valorAlmacen[almacen] = CentimosLeidos(textos[i + 1]);
        else if (t == QLatin1String("Valor total:") && i + 1 < textos.size())
            valorTotal = CentimosLeidos(textos[i + 1]);
    }
    // The open year's stock at the cost of the day, in that year: a day
    // past its end is its last.
    const StockPorAlmacen &stock = modelo.Abierto().cierre;
    const int anio = modelo.Abierto().ejercicio.toInt();
    const QDate diaDelAno = std::clamp(hoy, QDate(anio, 1, 1), QDate(anio, 12, 31));
    std::set<std::pair<QString, QString>> claves;
    for (const auto &[k, v] : stock)
        if (std::abs(v) > 1e-6)
            claves.insert(k);
    for (const auto &[k, v] : leido)
        claves.insert(k);
    QStringList mal;
    // A total is the sum of its rows as they are printed, to the cent.
    std::map<QString, qint64> porAlmacen;
    qint64 total = 0;
    for (const auto &k : claves) {
        const auto s = stock.find(k);
        // The units the documents add up to, not what adding doubles leaves.
        const double unidades = s == stock.end() ? 0 : Redondea(s->second, 6);
        const qint64 coste = costes.El(k.first, diaDelAno);
        const double valor = unidades * double(coste) / 100;
        porAlmacen[k.second] += Centimos(valor);
        total += Centimos(valor);
        const auto l = leido.find(k);
        if (l == leido.end()) {
            mal << QStringLiteral("%1 en el almacén %2 no sale, y tiene %3 a %4").arg(k.first, k.second, cantidad(unidades), Euros(coste));
            continue;
        }
        if (l->second.stock != Redondea(unidades, 3) || l->second.coste != coste || l->second.valor != Centimos(valor))
            mal << QStringLiteral("%1 en el almacén %2 dice %3 a %4, %5; los documentos dan %6 a %7, %8")
                       .arg(k.first, k.second, cantidad(l->second.stock), Euros(l->second.coste), Euros(l->second.valor),
                            cantidad(unidades), Euros(coste), Euros(Centimos(valor)));
    }
    for (const auto &[a, v] : valorAlmacen)
        if (v != porAlmacen[a])
            mal << QStringLiteral("el almacén %1 vale %2 y sus artículos %3").arg(a, Euros(v), Euros(porAlmacen[a]));
    if (valorTotal && *valorTotal != total)
        mal << QStringLiteral("el valor total es %1 y sus artículos valen %2").arg(Euros(*valorTotal), Euros(total));
    if (mal.isEmpty())
        return {};
    return {{QStringLiteral("inventario"),
             QStringLiteral("El inventario del %1 (opción %2): %3").arg(dia(hoy), costes.Opcion(), mal.join(QStringLiteral("; ")))}};
}

std::vector<Fallo> ComparaMonitor(const Modelo &modelo, const QDate &hoy, const QStringList &textos)
{
    // The days of each row: the day, its week from Monday, its month, its quarter, its year.
    const QDate lunes = hoy.addDays(1 - hoy.dayOfWeek());
    const QDate mes(hoy.year(), hoy.month(), 1);
    const QDate trimestre(hoy.year(), (hoy.month() - 1) / 3 * 3 + 1, 1);
    const std::pair<QDate, QDate> periodos[] = {{hoy, hoy},
                                                {lunes, lunes.addDays(6)},
                                                {mes, mes.addMonths(1).addDays(-1)},
                                                {trimestre, trimestre.addMonths(3).addDays(-1)},
                                                {QDate(hoy.year(), 1, 1), QDate(hoy.year(), 12, 31)}};
    static const char *const nombres[] = {"el día", "la semana", "el mes", "el trimestre", "el año"};
    // A period's sum of the kinds' taxable bases, after every discount, of
    // the year the monitor opens, the day's: a week across New Year counts
    // only that year's days. Nothing when no document of those days has a
    // series.
    const auto suma = [&](const QString &tipo, const QDate &desde, const QDate &hasta) {
        std::optional<qint64> s;
        for (const Modelo::Ano &a : modelo.Anos()) {
            if (a.ejercicio.toInt() != hoy.year())
                continue;
            for (const DocumentoGuardado &d : a.libro->documentos)
                if (d.tipo == tipo && !d.serie.isEmpty() && d.fecha.isValid() && d.fecha >= desde && d.fecha <= hasta) {
                    qint64 bases = 0;
                    for (const Cifras::Clase &c : a.libro->CifrasDe(d).clases)
                        bases += c.base;
                    // The monitor nets the series of credit notes against
                    // the rest whatever the kind: a note left in it too.
                    const double v = d.serie == QLatin1String("AB") && !d.Devolucion() ? -double(bases) : cuenta(d, double(bases));
                    s = s.value_or(0) + qint64(v);
                }
        }
        return s;
    };
    QStringList mal;
    for (const QString &texto : textos) {
        const QStringList f = texto.split(u'|');
        const int n = f.value(1).toInt();
        if (f.size() != 4 || n < 0 || n > 4)
            continue;
        const bool facturas = f[0] == QLatin1String("facturas");
        const auto &[desde, hasta] = periodos[n];
        for (int lado = 0; lado < 2; ++lado) {
            const QString tipo = facturas ? (lado == 0 ? QStringLiteral("FACT") : QStringLiteral("CFAC"))
                                          : (lado == 0 ? QStringLiteral("ALBA") : QStringLiteral("CALB"));
            const std::optional<qint64> debido = suma(tipo, desde, hasta);
            const QString mostrado = f[2 + lado].trimmed();
            const std::optional<qint64> visto = mostrado.isEmpty() ? std::nullopt : std::optional(CentimosLeidos(mostrado));
            if (visto != debido)
                mal << QStringLiteral("%1 %2 de %3 dice %4 y los documentos dan %5")
                           .arg(lado == 0 ? QStringLiteral("las ventas") : QStringLiteral("las compras"),
                                facturas ? QStringLiteral("en facturas") : QStringLiteral("en albaranes"),
                                QString::fromUtf8(nombres[n]), mostrado.isEmpty() ? QStringLiteral("nada") : mostrado,
                                debido ? Euros(*debido) : QStringLiteral("nada"));
        }
    }
    if (mal.isEmpty())
        return {};
    return {{QStringLiteral("monitor-ventas"),
             QStringLiteral("El monitor de ventas del %1: %2").arg(dia(hoy), mal.join(QStringLiteral("; ")))}};
}

} // namespace torvex::secuencia
