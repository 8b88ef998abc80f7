/*
 * Finds which offer applies to an article at a given moment and turns that offer into a unit price
 * or a gift instruction. Both methods read the shared recordset RsOfertasTabla, whose current row
 * is moved by a seek. Pricing therefore seeks the offer again by its code instead of counting on
 * the row the search left. A database error ends the search with an empty code, and ends the
 * pricing with the result reached so far, which starts as the normal price.
 */
#include "pos/terminal/OfertasTerminal.h"

#include "data/Filas.h"
#include "data/companias/Ofertas.h"
#include "platform/dao/Error.h"

#include <cmath>

namespace torvex::pos {

namespace {

bool marcado(const QVariant &v)
{
    // Only the text 1 sets a flag; null, blank or 0 leaves its condition unchecked.
    return v.toString().trimmed() == QLatin1String("1");
}

double numeroDeTexto(const QVariant &v)
{
    return v.toString().trimmed().toDouble();
}

QTime horaDe(const QVariant &v)
{
    return v.toDateTime().time();
}

bool enVigor(const dao::RecordsetRef &o, const QDateTime &ahora)
{
    const QDate hoy = ahora.date();
    if (marcado(o->value("OfPorFechas"))) {
        const QDate desde = o->value("OfFecha1").toDate(), hasta = o->value("OfFecha2").toDate();
        if (!desde.isValid() || !hasta.isValid() || hoy < desde || hoy > hasta)
            return false;
    }
    if (marcado(o->value("OfPorDias"))) {
        const int w = hoy.dayOfWeek(); // Monday 1 .. Sunday 7
        // Both ends count: days 2 to 5 admit Wednesday (3) and refuse Saturday (6).
        if (numeroDeTexto(o->value("OfDia1")) > w || numeroDeTexto(o->value("OfDia2")) < w)
            return false;
    }
    if (marcado(o->value("OfPorHoras"))) {
        // Without the milliseconds, 14:00:00.500 still falls inside an offer that ends at
        // 14:00:00.
        const QTime t = QTime(ahora.time().hour(), ahora.time().minute(), ahora.time().second());
        const QTime desde = horaDe(o->value("OfHora1")), hasta = horaDe(o->value("OfHora2"));
        if (!desde.isValid() || !hasta.isValid() || desde > t || hasta < t)
            return false;
    }
    return !marcado(o->value("OfInactiva"));
}

} // namespace

QString OfertasTerminal::BuscaOfertaVigente(const QString &articulo, const QDateTime &ahora)
{
    try {
        dao::RecordsetRef rs = data::BaseOfertas->OpenRecordset(
            QStringLiteral("SELECT OfCodigo FROM ArticulosPorOferta WHERE OfCodArticulo = ? ORDER BY rowid"),
            dao::RecordsetType::Snapshot, {articulo});
        QStringList candidatas;
        for (; !rs->eof(); rs->MoveNext())
            candidatas << rs->value(0).toString();
        rs->Close();
        // The seek must come first in the condition, since enVigor reads whatever row the table
        // stands on.
        for (const QString &c : candidatas)
            if (data::BuscaFila(data::RsOfertasTabla, QStringLiteral("OfertasIndex1"), {c}) &&
                enVigor(data::RsOfertasTabla, ahora))
                return c;
    } catch (const dao::Error &) {
    }
    return {};
}

PrecioOferta OfertasTerminal::CalculaPrecioOferta(const QString &oferta, double q, double p)
{
    PrecioOferta r{p, std::nullopt};
    try {
        const dao::RecordsetRef &o = data::RsOfertasTabla;
        if (!data::BuscaFila(o, QStringLiteral("OfertasIndex1"), {oferta}))
            return r;
        const double c1 = o->value("OfCantidad1").toDouble(), c2 = o->value("OfCantidad2").toDouble();
        switch (int(numeroDeTexto(o->value("OfTipo")))) {
        case 0:
            r.precio = c1;
            break;
        case 1:
            r.precio = p - c1;
            break;
        case 2:
            r.precio = p * (1 - c1 / 100);
            break;
        case 3: {
            // Both values are divisors below: no units cost 0, and a group size of 0 leaves the
            // normal price.
            if (q == 0 || c1 == 0) {
                r.precio = q == 0 ? 0 : p;
                break;
            }
            const double g = std::floor(q / c1);
            // Full groups of c1 units are charged as c2, the rest at p. For 3 at the price of 2,
            // with 7 units at 10: g is 2, so (40 + 10) / 7 gives about 7.14 each.
            r.precio = (p * c2 * g + p * (q - c1 * g)) / q;
            break;
        }
        case 4: {
            // OfCantidad2 chooses what is measured against the threshold: 0 the units, 1 their
            // amount, anything else no gift. With a threshold of 3, 6 units give 2 gifts, and 2
            // units ask for the gift line to be removed.
            const double x = c2 == 0 ? q : c2 == 1 ? q * p : -1;
            const QString regalo = o->value("OfRegaloCodigo").toString();
            // A threshold of 0 gives no gift: it would be endless.
            if (x >= 0 && c1 > 0)
                r.regalo = x >= c1 ? RegaloOferta{regalo, x / c1, false} : RegaloOferta{regalo, 0, true};
            break;
        }
        default:
            break;
        }
    } catch (const dao::Error &) {
    }
    return r;
}

} // namespace torvex::pos
