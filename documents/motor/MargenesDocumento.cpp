/*
 * Builds the margins grid of a document: for each row with an article it sets the cost against the
 * net sale, and it adds both up for the document. The document is only read, and the result is
 * returned by value. Line percentages are taken on the net sale, while the document's percentage
 * is taken on the cost, so the two cannot be compared directly.
 */
#include "documents/motor/MargenesDocumento.h"

#include "documents/motor/Conversiones.h"
#include "documents/motor/CosteArticulo.h"
#include "documents/motor/Documento.h"
#include "documents/motor/EnlaceDocumento.h"
#include "documents/motor/FuentesDocumento.h"
#include "platform/core/Redondeo.h"
#include "session/inicio/EstadoSesion.h"

namespace torvex::documents {

namespace {

const QString kImportes = QStringLiteral("#,##0.00");

// What a margin takes for an article's cost; a file that cannot be read
// leaves it at 0, as for an article never bought.
double costeUnitario(const QString &articulo, const QDate &fecha)
{
    try {
        return CosteArticulo(articulo, fecha);
    } catch (const std::exception &) {
        return 0;
    }
}

} // namespace

// Example: 2 units at a cost of 3.456 count as 3.46 each, 6.92 in all. With a subtotal of 10 and a
// document discount of 0.50 the net sale is 9.50, the margin 2.58 and the line shows 27.16 %;
// alone in its document it gives a total of 37.28 %.
Margenes CalculaMargenes(const Documento &d, const QDate &fechaDocumento)
{
    Margenes m;
    const QString opcion = session::estado().TipoPrecioCoste.trimmed();
    m.titulo = QStringLiteral("        Márgenes comerciales");
    if (opcion == QLatin1String("01"))
        m.titulo += QStringLiteral(" Precio medio de coste");
    else if (opcion == QLatin1String("02"))
        m.titulo += QStringLiteral(" Precio última compra");

    for (int fila = 1; fila < Filas(d); ++fila) {
        const QString articulo = TextoDe(d, fila, &LineaRegistro::articulo).trimmed();
        if (articulo.isEmpty())
            continue;
        // The figures from the record; the cells show them as the line does.
        const LineaRegistro l = LeeLinea(d, fila);
        // Reads either kind of member, money or plain figure, and takes one without a number as 0
        // so that the sums go on.
        const auto cifra = [&l](const MiembroLinea &m) {
            return SinNumero(l, m) ? 0.0 : m.importe ? (l.*m.importe).Double() : l.*m.cifra;
        };
        Margenes::Fila f;
        f.fila = fila;
        f.celdas[0] = TextoDe(d, fila, &LineaRegistro::articulo);
        f.celdas[1] = TextoDe(d, fila, &LineaRegistro::descripcion);
        f.celdas[2] = TextoDe(d, fila, &LineaRegistro::cantidad);
        // The cost as shown, two decimals, is what the totals use.
        const double coste = RedondeaImporte(costeUnitario(articulo, fechaDocumento));
        f.celdas[3] = ConMascara(coste, kImportes);
        const double costeLinea = coste * cifra(&LineaRegistro::cantidad);
        f.celdas[4] = TextoNumero(costeLinea);
        f.celdas[5] = TextoDe(d, fila, &LineaRegistro::precio);
        f.celdas[6] = TextoDe(d, fila, &LineaRegistro::descuento);
        f.celdas[7] = TextoDe(d, fila, &LineaRegistro::importe);
        f.celdas[8] = TextoDe(d, fila, &LineaRegistro::cuotaDesc);
        // A line without an amount sells for 0, but its document discount is still taken off.
        const double neto = (l.conImporte ? cifra(&LineaRegistro::importe) : 0.0) - cifra(&LineaRegistro::cuotaDesc);
        const double margen = neto - costeLinea;
        double porcentaje = 0;
        // Avoids dividing by 0, and shows 0 % for a costed line sold at a loss: a cost of 12
        // against a net sale of 10 shows 0.00, yet the -2 still lowers the total profit.
        if (neto != 0 && !(costeLinea != 0 && margen < 0))
            porcentaje = margen * 100 / neto;
        f.celdas[9] = ConMascara(porcentaje, kImportes);
        m.costeTotal += costeLinea;
        m.beneficio += margen;
        m.filas.push_back(f);
    }
    // Without any cost there is nothing to divide by: the percentage is 100 if the profit is not
    // 0, else it stays 0.
    if (m.costeTotal != 0)
        m.porcentaje = m.beneficio * 100 / m.costeTotal;
    else if (m.beneficio != 0)
        m.porcentaje = 100;
    return m;
}

} // namespace torvex::documents
