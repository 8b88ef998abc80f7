/*
 * Totals the document's lines by article, then weighs what each article returns against the
 * purchases read from this year's and last year's files. Lines that merely bill a delivery note
 * are left out first, so that one return is not counted twice. The first article over its limit
 * yields the text of a question and ends the search; an empty result means there is nothing to
 * ask. Nothing is written here: the answer, and whether to go on saving, belong to the caller.
 */
#include "documents/motor/DevolucionCompra.h"

#include "data/companias/CostesCompras.h"
#include "data/compras/ComprasFacturas.h"
#include "documents/motor/CabeceraDocumento.h"
#include "documents/motor/Conversiones.h"
#include "documents/motor/Documento.h"
#include "documents/motor/EnlaceDocumento.h"
#include "documents/motor/RegistroDocumento.h"
#include "platform/core/Sesion.h"
#include "platform/ui/Formats.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace torvex::documents {

namespace {

// Units are summed as doubles, so comparisons need some slack: 0.1 + 0.2 comes out slightly above
// 0.3 and would otherwise count as returning too much.
constexpr double kCasiCero = 1e-9;

// Both totals are kept as positive sizes and never netted: lines of -3 and 5 units of one article
// leave devuelve at 3 and compra at 5.
struct Articulo {
    QString descripcion;
    double devuelve = 0, compra = 0;
};

// The stored lines of a purchase invoice that bill the note its header
// names: they give back what that note gave back, not goods of their own.
std::set<double> lineasDelAlbaran(double numero, const QString &serie)
{
    // Stays empty when the invoices database is not open, and then every negative line counts as a
    // return of its own.
    std::set<double> lineas;
    if (!data::BaseComprasFacturas.isSet() || !data::BaseComprasFacturas->isOpen())
        return lineas;
    dao::RecordsetRef rs = data::BaseComprasFacturas->OpenRecordset(
        QStringLiteral("SELECT l.ComprasFacturaS2Linea, l.ComprasFacturaS2DocuViene, c.ComprasFacturaNumeroAlbara "
                       "FROM ComprasFacturaSLineas l JOIN ComprasFacturaTabla c ON c.ComprasFacturaNumero = "
                       "l.ComprasFacturaS2Numero AND c.ComprasFacturaCanal = l.ComprasFacturaS2Canal "
                       "WHERE c.ComprasFacturaNumero = ? AND c.ComprasFacturaCanal = ?"),
        dao::RecordsetType::Snapshot, {numero, serie});
    // The note number in the header is text and has to parse whole: "15" matches lines that came
    // from note 15, while a blank or "15/A" matches none. Asking for viene above 0 keeps a header
    // of "0" from matching lines that came from no note.
    for (; !rs->eof(); rs->MoveNext()) {
        bool esNumero = false;
        const double albaran = rs->value(2).toString().trimmed().toDouble(&esNumero);
        const double viene = NumeroDeCampo(rs->value(1));
        if (esNumero && viene > 0 && albaran == viene)
            lineas.insert(NumeroDeCampo(rs->value(0)));
    }
    rs->Close();
    return lineas;
}

} // namespace

std::optional<QString> PreguntaDevolucionSinCompra(const Documento &d, const RegistroDocumento &r)
{
    const QString tipo = d.TipoDocumento.trimmed();
    // These values are compared with the clase of the stored purchases further down, so they must
    // stay 0 for a note and 1 for an invoice. Any other kind of document asks nothing.
    const int clase = tipo == QLatin1String("CALB") ? 0 : tipo == QLatin1String("CFAC") ? 1 : -1;
    // An invoice made from a note bills what the note returned.
    if (clase < 0 || (clase == 1 && d.TipoOrigenConversion.trimmed() == QLatin1String("CALB") &&
                      d.NumeroDocumentoOrigen > 0))
        return std::nullopt;
    const bool guardado = d.DocumentoCargado == 1;
    const double numero = NumeroInicial(r.cabecera.numeroMostrado);
    const QString serie = SerieDocumento(r.cabecera);
    // Opened again, it still bills what its note returned: those lines
    // (whose units cannot change) are not asked about.
    const std::set<double> delAlbaran = clase == 1 && guardado ? lineasDelAlbaran(numero, serie) : std::set<double>{};
    // Ordered by article code, so when several articles exceed their limit the question names the
    // lowest code, not the earliest line.
    std::map<QString, Articulo> articulos;
    for (size_t i = 0; i < r.lineas.size(); ++i) {
        const LineaRegistro &l = r.lineas[i];
        const QString codigo = l.articulo.trimmed();
        // The record's lines start at index 0 and the grid's at row 1, hence the i + 1.
        if (codigo.isEmpty() || delAlbaran.count(LineaGuardada(d, int(i + 1))))
            continue;
        Articulo &a = articulos[codigo];
        if (a.descripcion.isEmpty())
            a.descripcion = l.descripcion.trimmed();
        (l.cantidad < 0 ? a.devuelve : a.compra) += std::abs(l.cantidad);
    }
    const QString proveedor = r.cabecera.tercero.trimmed();
    const QDate dia = ui::LeeFecha(r.cabecera.fecha.trimmed());
    for (const auto &[codigo, a] : articulos) {
        if (a.devuelve < kCasiCero)
            continue;
        // What this document buys of the article counts as sold from the start, so a line of 5 and
        // another of -5 balance without any earlier purchase.
        double vendido = a.compra, devueltoAntes = 0, devueltoGuardado = 0;
        std::vector<data::CompraCoste> compras = data::LeeComprasCoste(data::FicherosDelEjercicio(), codigo)[codigo];
        // Goods bought late last year go back early in this one.
        std::vector<data::CompraCoste> antes;
        {
            const data::ComprasDeEjercicio anterior(QString::number(sesion().EjercicioActivo.trimmed().toInt() - 1));
            antes = data::LeeComprasCoste(anterior.Ficheros(), codigo)[codigo];
        }
        // Entries below this index are this year's. Only they can be the document's own rows,
        // since last year's may carry the same number and series.
        const size_t delAnio = compras.size();
        compras.insert(compras.end(), antes.begin(), antes.end());
        for (size_t i = 0; i < compras.size(); ++i) {
            const data::CompraCoste &c = compras[i];
            // Without a readable document date there is no upper limit on the day.
            if (c.proveedor != proveedor || (dia.isValid() && c.fecha > dia))
                continue;
            const bool propia =
                i < delAnio && guardado && c.clase == clase && c.numero == numero && c.serie == serie;
            // The document's own stored purchases are skipped because its present lines are
            // already in a.compra; its stored returns are kept apart for the comparison below.
            if (c.unidades > 0 && !propia)
                vendido += c.unidades;
            else if (c.unidades < 0)
                (propia ? devueltoGuardado : devueltoAntes) += -c.unidades;
        }
        const double puede = vendido - devueltoAntes;
        // With 10 sold and 4 returned before, 6 can go back: returning 8 asks, unless this
        // document already returned 8 or more as stored. The limit shown is never below zero, even
        // when earlier returns exceed the sales.
        if (a.devuelve > puede + kCasiCero && a.devuelve > devueltoGuardado + kCasiCero)
            return QStringLiteral("La devolución de %1 unidades de %2 %3 supera las %4 que el proveedor %5 ha vendido "
                                  "de este artículo en este ejercicio y el anterior, descontado lo que ya se le ha devuelto. "
                                  "¿Desea grabarla?")
                .arg(TextoNumero(a.devuelve), codigo, a.descripcion, TextoNumero(std::max(puede, 0.0)), proveedor);
    }
    return std::nullopt;
}

} // namespace torvex::documents
