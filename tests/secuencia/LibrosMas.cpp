/*
 * Checks the till, the payments made on issue and the document counters against the stored rows.
 * Each public function is one group of rules: it appends a fault with its figures to the caller's
 * vector, and Comprueba calls them all after a step. FacturasDeLaCaja ties till invoices to the
 * ticket lines they bill, CobrosDeLaForma leaves those invoices out and checks the rest, and
 * CajaCuadra follows each session from opening to closing. Money is compared in whole cents. A
 * query on a file that is not open gives no rows, so some rules first ask whether their file is
 * there.
 */
#include "secuencia/LibrosMas.h"
#include "secuencia/GastosDevueltos.h"
#include "secuencia/RecibosBorrados.h"

#include "data/companias/FormasPago.h"
#include "data/companias/Movimientos.h"
#include "data/companias/RecibosCartera.h"
#include "data/contabilidad/GrabacionApuntes.h"
#include "data/empresa/Apuntes.h"
#include "data/empresa/TiposIva.h"
#include "data/maestros/Clientes.h"
#include "data/companias/Operaciones.h"
#include "data/empresa/Contadores.h"
#include "data/ventas/Albaranes.h"
#include "data/ventas/Facturas.h"
#include "data/companias/EntidadesBancarias.h"
#include "documents/stock/TablasDocumento.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "secuencia/Existencias.h"
#include "secuencia/Lectura.h"
#include "secuencia/OperacionesCaja.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <tuple>
#include <vector>

namespace torvex::secuencia {

namespace {

qint64 centimos(const QVariant &v) { return Centimos(Numero(v)); }
QString euros(qint64 c) { return Euros(c); }

// Every row a query gives, its values in order; nothing from a file not open.
std::vector<QVariantList> lee(const dao::DatabaseRef &base, const QString &sql, const dao::Params &p = {})
{
    // The rows are copied out before the caller sees them, so a loop over them can run further
    // queries, as CajaCuadra does for each count. Values are reached by their position in the
    // SELECT.
    std::vector<QVariantList> out;
    Filas(base, sql, [&](dao::Recordset &rs) {
        QVariantList fila;
        for (int i = 0; i < rs.fieldCount(); ++i)
            fila << rs.value(i);
        out.push_back(fila);
    }, p);
    return out;
}

// Numbers are stored as floating point, and QString::number on a double would print 1234567 as
// 1.23457e+06. Going through an integer keeps the digits in the messages.
QString numero(const QVariant &v) { return QString::number(qint64(v.toDouble())); }

// A ticket is a row of the delivery notes with a till code that is not blank. A base of 10,00 with
// VAT of 2,10 and no surcharge or retention must have a total of 12,10; both sides are rounded to
// cents so that the sum's floating-point remainder does not count.
void ticketsCuadran(std::vector<Fallo> &f)
{
    for (const QVariantList &t :
         lee(data::BaseAlbaranes,
             QStringLiteral("SELECT ALBARANNumero, ALBARANCanal, ALBARANTotal, ALBARANBases1 + ALBARANBases2 + "
                            "ALBARANBases3 + ALBARANCuotas1 + ALBARANCuotas2 + ALBARANCuotas3 + ALBARANRecequiv1 + "
                            "ALBARANRecequiv2 + ALBARANRecequiv3 - ALBARANRetirpf FROM AlbaranesTabla WHERE "
                            "TRIM(COALESCE(ALBARANCodigoCaja, '')) <> ''")))
        if (centimos(t[2]) != centimos(t[3]))
            f.push_back({QStringLiteral("caja-ticket"),
                         QStringLiteral("El ticket %1/%2: base + IVA + recargo − retención = %3, su total %4")
                             .arg(t[1].toString().trimmed(), numero(t[0]), euros(centimos(t[3])),
                                  euros(centimos(t[2])))});
}

// The figures a till line is compared by, as stored.
QString comoLinea(const LineaGuardada &l)
{
    // Used only in messages. A line that holds no collected amount is shown with 0, as mismaLinea
    // also reads it.
    return QStringLiteral("%1 × %2 dto %3 %, IVA %4 %: importe %5, IVA %6, cobrado %7")
        .arg(QString::number(l.cantidad), QString::number(l.precio), QString::number(l.descuento),
             QString::number(l.iva), euros(Centimos(l.importe)), euros(Centimos(l.cuotaIva)),
             euros(Centimos(l.bruto.value_or(0))));
}

// Quantities, prices and rates may differ by less than a millionth, while amounts must agree to
// the cent. The line's own number is not compared, because an invoice may number it differently
// from its ticket.
bool mismaLinea(const LineaGuardada &a, const LineaGuardada &b)
{
    const auto igual = [](double x, double y) { return std::abs(x - y) < 1e-6; };
    return a.articulo == b.articulo && igual(a.cantidad, b.cantidad) && igual(a.precio, b.precio) &&
           igual(a.descuento, b.descuento) && igual(a.iva, b.iva) && Centimos(a.importe) == Centimos(b.importe) &&
           Centimos(a.cuotaIva) == Centimos(b.cuotaIva) && Centimos(a.bruto.value_or(0)) == Centimos(b.bruto.value_or(0)) &&
           igual(a.precioTpv, b.precioTpv);
}

} // namespace

// The lookups are read once, and then each sales invoice with a till code is held against the
// ticket lines it bills: amounts by rate, total, classes, lines and collection. The maps keep
// pointers into `libro`, which must stay unchanged until the function ends.
void FacturasDeLaCaja(const Libro &libro, std::vector<Fallo> &f)
{
    // Each ticket's lines by the invoice they went to (series, number).
    std::map<std::pair<QString, double>, std::vector<std::pair<const DocumentoGuardado *, const LineaGuardada *>>> deTickets;
    for (const DocumentoGuardado &d : libro.documentos)
        if (d.Ticket())
            for (const LineaGuardada &l : d.lineas)
                if (l.docuVa != 0)
                    deTickets[{d.serie, l.docuVa}].push_back({&d, &l});
    // Each invoice's payment on the cash accounts, by series and number.
    std::map<std::pair<QString, QString>, qint64> enCaja;
    // Debit less credit on the accounts beginning with 57 is what the payment put in the drawer.
    // The journal's amounts are divided by PesetasPorEuro before they become cents, and channels
    // that differ only in case are added together.
    Filas(data::BaseApuntes,
          QStringLiteral("SELECT Canal, DocumentoAsiento, TOTAL(DebeAsiento) - TOTAL(HaberAsiento) FROM lineaapunte "
                         "WHERE ConceptoAsiento LIKE 'Pago Ntra.%' AND CuentaAsiento LIKE '57%' GROUP BY 1, 2"),
          [&](dao::Recordset &r) {
              enCaja[{Texto(r.value(0)).toUpper(), Texto(r.value(1))}] += Centimos(Numero(r.value(2)) / data::PesetasPorEuro);
          });
    // Each customer's VAT regime and the surcharge of each VAT class (rows 4
    // to 6 for classes 1 to 3), as the office typed them.
    std::map<QString, double> regimenes;
    for (const QVariantList &r : lee(data::BaseClientes, QStringLiteral("SELECT CliCodigo, CliIVA FROM ClientesTabla")))
        regimenes[r[0].toString().trimmed()] = r[1].toDouble();
    std::map<qint64, double> recargoDeClase;
    // Row 5 gives the surcharge of class 2. A code that is no number reads as 0 and falls outside
    // the range.
    for (const QVariantList &r : lee(data::BaseTiposIva, QStringLiteral("SELECT CodiIVA, RecaIVA FROM IVATAB")))
        if (const qint64 fila = r[0].toString().trimmed().toLongLong(); fila >= 4 && fila <= 6)
            recargoDeClase[fila - 3] = r[1].toDouble();
    // The methods whose invoices leave receipts in the portfolio.
    std::set<QString> enCartera;
    for (const QVariantList &r : lee(data::BaseFormasPago, QStringLiteral("SELECT FORMCODIGO FROM FORMASPAGO WHERE "
                                                                          "TRIM(FORMINCLREMESAS) = '1'")))
        enCartera.insert(r[0].toString().trimmed());
    const std::map<ClaveDeCopia, qint64> &cargosSiguen = GastosQueSiguen();
    for (const DocumentoGuardado &d : libro.documentos) {
        if (d.tipo != QLatin1String("FACT") || d.caja.isEmpty())
            continue;
        const auto t = deTickets.find({d.serie, d.numero});
        using DeTicket = std::pair<const DocumentoGuardado *, const LineaGuardada *>;
        // An empty list that outlives the loop, so that an invoice no ticket line points to can be
        // handled by reference like the others.
        static const std::vector<DeTicket> ninguna;
        const auto &marcadas = t == deTickets.end() ? ninguna : t->second;
        // The ticket rows the record says each line is; a row it names that
        // the ticket does not hold, nothing. An invoice the record does not
        // follow: the lines whose trace says they went to it.
        std::vector<DeTicket> registradas;
        // One element is added for each line of the invoice, in the same order, because the check
        // of the lines below reads `registradas[i]` for `d.lineas[i]`. Where no ticket row is
        // found a pair of null pointers holds the place.
        if (d.registrado)
            for (const LineaGuardada &l : d.lineas) {
                const DocumentoGuardado *x =
                    l.viene && l.viene->tipo == QLatin1String("ALBA") ? libro.Busca(l.viene->tipo, l.viene->serie, l.viene->numero)
                                                                      : nullptr;
                // Rows are counted from 1, so row 1 is index 0. A row of 0 wraps round to the
                // largest index and fails the test against the ticket's size.
                const size_t j = l.viene ? size_t(l.viene->fila) - 1 : 0;
                registradas.push_back(x && x->Ticket() && j < x->lineas.size() ? DeTicket{x, &x->lineas[j]}
                                                                               : DeTicket{nullptr, nullptr});
            }
        // From here on the amounts use one list: the record's where the invoice has one, else the
        // lines marked with its number. The record's list may hold null pointers, and the loops
        // below skip them.
        const auto &suyas = d.registrado ? registradas : marcadas;
        // F12's invoice to a customer in the surcharge regime bills it on
        // top of what its ticket collected.
        const auto regimen = regimenes.find(d.tercero);
        // A customer who is not in the file counts as regime 0.
        const bool conRecargo = FacturaDeCajaConRecargo(d, regimen == regimenes.end() ? 0 : regimen->second);
        const auto recargoDe = [&](const LineaGuardada &l) {
            // `regIva` holds the VAT class as a floating-point number, hence the rounding. Outside
            // the surcharge regime, or for a class without a surcharge row, the answer is 0.
            const auto r = recargoDeClase.find(std::llround(l.regIva));
            return conRecargo && r != recargoDeClase.end() ? r->second : 0.0;
        };
        // A ticket's line as the invoice carries it: its surcharge beside its VAT.
        const auto enLaFactura = [&](const LineaGuardada &l) {
            // For a base of 100,00 at 21 % and a surcharge of 5,2 %, the line on the invoice must
            // show 26,2 % and a VAT of 26,20. The ticket's own line is not touched; a copy is
            // changed.
            LineaGuardada x = l;
            x.iva += recargoDe(l);
            x.cuotaIva += l.importe * recargoDe(l) / 100;
            return x;
        };
        // What the tickets took at each rate, and in all; the surcharge due on it.
        std::map<qint64, qint64> cobrado;
        // Kept beside the amounts so that the surcharge can be worked out once on the sum of a
        // rate, rather than line by line with a rounding each time.
        std::map<qint64, double> recargoAl;
        qint64 total = 0;
        for (const auto &[ticket, l] : suyas) {
            if (!l)
                continue;
            // Rates are keyed in hundredths, 21 % as 2100 and 10,5 % as 1050, so that equal rates
            // meet under one whole number. What was collected already includes VAT.
            cobrado[std::llround(l->iva * 100)] += Centimos(l->bruto.value_or(0));
            recargoAl[std::llround(l->iva * 100)] = recargoDe(*l);
            total += Centimos(l->bruto.value_or(0));
        }
        // `cobrado` stays as the tickets had it for the message; `debido` is what the invoice has
        // to bill once the surcharge is added.
        std::map<qint64, qint64> debido = cobrado;
        for (const auto &[tipo, v] : cobrado) {
            const qint64 recargo = RecargoDeLoCobrado(v, double(tipo) / 100, recargoAl[tipo]);
            debido[tipo] += recargo;
            total += recargo;
        }
        // Two ticket lines that collected 12,10 and 24,20 at 21 % give 36,30, and a class with
        // base 30,00 and VAT 6,30 matches them. Classes that hold only zeros are passed over and
        // add no rate to compare.
        std::map<qint64, qint64> facturado;
        for (const ClaseGuardada &k : d.clases)
            if (Centimos(k.base) != 0 || Centimos(k.cuota) != 0 || Centimos(k.recargo) != 0)
                facturado[std::llround(k.porIva * 100)] += Centimos(k.base) + Centimos(k.cuota) + Centimos(k.recargo);
        QStringList mal;
        // Rates from both sides are joined, so one that only the tickets or only the invoice has
        // is compared too. The map gives 0 for the side that lacks it.
        std::set<qint64> tipos;
        for (const auto &[tipo, v] : cobrado)
            tipos.insert(tipo);
        for (const auto &[tipo, v] : facturado)
            tipos.insert(tipo);
        for (const qint64 tipo : tipos)
            if (debido[tipo] != facturado[tipo])
                mal << QStringLiteral("al %1 % factura base más IVA %2 y sus tickets cobraron %3%4")
                           .arg(QString::number(double(tipo) / 100), euros(facturado[tipo]), euros(cobrado[tipo]),
                                debido[tipo] != cobrado[tipo]
                                    ? QStringLiteral(", con %1 de recargo").arg(euros(debido[tipo] - cobrado[tipo]))
                                    : QString());
        // The total is compared apart from the classes, since an invoice can have classes that
        // agree and still store another total.
        if (Centimos(d.total) != total)
            mal << QStringLiteral("su total es %1 y sus tickets cobraron %2%3")
                       .arg(euros(Centimos(d.total)), euros(total),
                            conRecargo ? QStringLiteral(" con su recargo") : QString());
        if (!mal.isEmpty())
            f.push_back({QStringLiteral("caja-factura"),
                         QStringLiteral("%1 de la caja: %2").arg(Mayuscula(d.Nombre()), mal.join(QStringLiteral("; ")))});
        // The list is emptied after each group so that every rule reports under its own name.
        mal.clear();
        // Class by class, what its tickets' lines stored: its base their
        // bases, its VAT their VAT, each line's to the cent as its ticket
        // kept it (its rate on its base misses that by a cent now and then:
        // two hammers of 12,40 at 21 % hold 2,60 each, not 5,21). A rate with
        // a surcharge is held by what it collected alone.
        std::map<qint64, std::pair<qint64, qint64>> deLineas, deClases; // rate -> base, VAT
        // A surcharge on either side, ticket or class, is enough to take the rate out of this
        // comparison.
        std::set<qint64> tiposConRecargo;
        for (const auto &[ticket, l] : suyas) {
            if (!l)
                continue;
            const qint64 tipo = std::llround(l->iva * 100);
            if (Centimos(l->cuotaRecargo) != 0)
                tiposConRecargo.insert(tipo);
            deLineas[tipo].first += Centimos(l->importe);
            deLineas[tipo].second += Centimos(l->cuotaIva);
        }
        for (const ClaseGuardada &k : d.clases) {
            if (Centimos(k.base) == 0 && Centimos(k.cuota) == 0 && Centimos(k.recargo) == 0)
                continue;
            const qint64 tipo = std::llround(k.porIva * 100);
            if (Centimos(k.recargo) != 0)
                tiposConRecargo.insert(tipo);
            deClases[tipo].first += Centimos(k.base);
            deClases[tipo].second += Centimos(k.cuota);
        }
        // Base and VAT are compared as a pair, so a cent moved from one to the other is found here
        // although the sum checked above stays right.
        for (const qint64 tipo : tipos)
            if (!tiposConRecargo.count(tipo) && deClases[tipo] != deLineas[tipo])
                mal << QStringLiteral("al %1 % su clase tiene base %2 e IVA %3, y las líneas de sus tickets guardan bases %4 "
                                      "e IVA %5")
                           .arg(QString::number(double(tipo) / 100), euros(deClases[tipo].first),
                                euros(deClases[tipo].second), euros(deLineas[tipo].first), euros(deLineas[tipo].second));
        if (!mal.isEmpty())
            f.push_back({QStringLiteral("caja-factura-clases"),
                         QStringLiteral("%1 de la caja: %2").arg(Mayuscula(d.Nombre()), mal.join(QStringLiteral("; ")))});
        mal.clear();
        // Each line is the ticket's row the record says, as the ticket
        // stored it; and no ticket line's mark names the invoice but those.
        if (d.registrado) {
            // A line fails in one of three ways, tried in this order: the record gives it no
            // origin, the origin names a row the ticket lacks, or the row exists and differs. The
            // order matters, as the last test follows the pointer that the second has found to be
            // set. The article and units must also agree with what the record itself says was
            // taken.
            for (size_t i = 0; i < d.lineas.size(); ++i) {
                const LineaGuardada &l = d.lineas[i];
                const std::optional<Procedencia> &p = l.viene;
                if (!p)
                    mal << QStringLiteral("su línea %1 (%2) no viene de ningún ticket que se le diera").arg(QString::number(l.linea), l.articulo);
                else if (!registradas[i].second)
                    mal << QStringLiteral("su línea %1 (%2) viene de la fila %3 del ticket %4, que no la tiene")
                               .arg(QString::number(l.linea), l.articulo, QString::number(p->fila), QString::number(qint64(p->numero)));
                else if (!mismaLinea(l, enLaFactura(*registradas[i].second)) || l.articulo != p->articulo ||
                         std::abs(l.cantidad - p->unidades) > 1e-9)
                    mal << QStringLiteral("su línea %1 (%2, %3) es la fila %4 del ticket %5 (%6 × %7), que guarda %8")
                               .arg(QString::number(l.linea), l.articulo, comoLinea(l), QString::number(p->fila),
                                    QString::number(qint64(p->numero)), QString::number(p->unidades), p->articulo,
                                    comoLinea(*registradas[i].second));
            }
            // Rows are matched by address, not by content, so two equal lines of one ticket are
            // told apart. This works because both lists point into the same `libro`.
            for (const auto &[ticket, x] : marcadas)
                if (std::none_of(registradas.begin(), registradas.end(), [x = x](const DeTicket &r) { return r.second == x; }))
                    mal << QStringLiteral("la línea %1 del ticket %2 (%3) dice ir a ella y no se le dio")
                               .arg(QString::number(x->linea), QString::number(qint64(ticket->numero)), comoLinea(*x));
            // The opposite direction: a row the invoice was given must bear the invoice's number
            // as the place it went to.
            for (const auto &[ticket, x] : registradas)
                if (x && x->docuVa != d.numero)
                    mal << QStringLiteral("la línea %1 del ticket %2 (%3), que se le dio, dice ir a la factura %4")
                               .arg(QString::number(x->linea), QString::number(qint64(ticket->numero)), comoLinea(*x),
                                    QString::number(qint64(x->docuVa)));
        }
        // Each line is one of its tickets' lines, as the ticket stored it.
        std::vector<bool> usada(suyas.size(), false);
        // An invoice with a record was dealt with above, so it gets an empty list here.
        for (const LineaGuardada &l : d.registrado ? std::vector<LineaGuardada>{} : d.lineas) {
            bool hallada = false;
            // Each ticket line can be taken once. An invoice with two equal lines therefore needs
            // two equal lines on the ticket, and the second is reported if there is only one.
            for (size_t i = 0; i < suyas.size() && !hallada; ++i)
                if (!usada[i] && suyas[i].first->numero == l.docuViene && mismaLinea(l, enLaFactura(*suyas[i].second)))
                    usada[i] = hallada = true;
            if (!hallada)
                mal << QStringLiteral("su línea %1 (%2 del ticket %3, %4) no es ninguna línea del ticket")
                           .arg(QString::number(l.linea), l.articulo, QString::number(qint64(l.docuViene)), comoLinea(l));
        }
        // Whatever no invoice line took is a ticket line that claims to be billed here and is
        // missing.
        for (size_t i = 0; i < suyas.size() && !d.registrado; ++i)
            if (!usada[i])
                mal << QStringLiteral("la línea %1 del ticket %2 (%3) dice ir a ella y no está")
                           .arg(QString::number(suyas[i].second->linea), QString::number(qint64(suyas[i].first->numero)),
                                comoLinea(*suyas[i].second));
        if (!mal.isEmpty())
            f.push_back({QStringLiteral("caja-factura-lineas"),
                         QStringLiteral("%1 de la caja: %2").arg(Mayuscula(d.Nombre()), mal.join(QStringLiteral("; ")))});
        mal.clear();
        // Paid in cash: the drawer took it, and the cash account moves by it.
        // Paid by card: the cash account not at all, and the card company
        // owes what the tickets took, its receipts (and what was collected
        // of them and taken out of the portfolio) that amount.
        const bool contado = d.forma == QLatin1String("0001");
        if (Abierta(data::BaseApuntes)) {
            // The journal keeps the document as text of ten digits: invoice 123 is looked up as
            // 0000000123.
            const auto c = enCaja.find({d.serie, QStringLiteral("%1").arg(qint64(d.numero), 10, 10, QLatin1Char('0'))});
            const qint64 movido = c == enCaja.end() ? 0 : c->second;
            // In cash the movement must equal what the tickets took with the surcharge; with
            // another method it must be 0. An invoice without a payment entry counts as a movement
            // of 0, so in cash it fails unless its total is 0 too.
            if (movido != (contado ? total : 0))
                mal << QStringLiteral("su cobro mueve la caja %1 y sus tickets cobraron %2%3")
                           .arg(euros(movido), euros(total),
                                contado ? QString() : QStringLiteral(" con la forma de pago %1").arg(d.forma));
        }
        if (!contado && enCartera.count(d.forma) && Abierta(data::BaseRecibosCartera)) {
            qint64 debe = 0;
            // The query gives two rows, the portfolio's sum and that of the receipts already taken
            // out, and the loop adds them. It has to be UNION ALL: with 50,00 in each, a plain
            // UNION would merge the equal rows and lose 50,00. Receipts returned unpaid are left
            // out of the first sum.
            for (const QVariantList &r :
                 lee(data::BaseRecibosCartera,
                     QStringLiteral("SELECT TOTAL(ACUCARTERAIMPORTE) FROM ACUCARTERATABLA WHERE ACUCARTERAEJERCICIO = ? AND "
                                    "ACUCARTERALADO = ? AND UPPER(ACUCARTERACANAL) = ? AND ACUCARTERAFACTURA = ? AND "
                                    "COALESCE(ACUCARTERARECIBOIMPAGADO, '') <> '1' UNION ALL SELECT TOTAL(LIQUIIMPORTE) FROM "
                                    "RECIBOSLIQUIDADOS WHERE LIQUIEJERCICIO = ? AND LIQUILADO = ? AND UPPER(LIQUICANAL) = ? "
                                    "AND LIQUIFACTURA = ? AND LIQUIQUITADO = '1'"),
                     {libro.ejercicio, data::LadoRecibos(false), d.serie, d.numero, libro.ejercicio,
                      data::LadoRecibos(false), d.serie, d.numero}))
                debe += centimos(r[0]);
            // A receipt the office deleted in the portfolio still owed its share.
            for (const auto &[k, b] : RecibosBorradosQueSiguen())
                if (DeLaFactura(k, libro.ejercicio, data::LadoRecibos(false), d.serie, d.numero))
                    debe += LoQueDebia(b);
            // The bank's charges typed on a returned copy are owed besides.
            const qint64 cargos =
                GastosDeLaFactura(cargosSiguen, libro.ejercicio, data::LadoRecibos(false), d.serie, d.numero);
            // With tickets of 100,00 and bank charges of 6,00 still standing, the receipts must
            // come to 106,00.
            if (debe != total + cargos)
                mal << QStringLiteral("la tarjeta le debe %1 en sus recibos y sus tickets cobraron %2%3")
                           .arg(euros(debe), euros(total),
                                cargos ? QStringLiteral(", más %1 de gastos del banco").arg(euros(cargos)) : QString());
        }
        // This goes under the same rule name as the amounts by rate, so one invoice can give two
        // faults called "caja-factura".
        if (!mal.isEmpty())
            f.push_back({QStringLiteral("caja-factura"),
                         QStringLiteral("%1 de la caja: %2").arg(Mayuscula(d.Nombre()), mal.join(QStringLiteral("; ")))});
    }
}

// Works out from the payment method which account should have settled each invoice on issue, finds
// the account its payment entry used, and reports the two when they differ. Sales and purchases
// differ only in how the entry is found.
void CobrosDeLaForma(const Libro &libro, std::vector<Fallo> &f)
{
    // Without the journal no payment would be found, and without the methods none would be due, so
    // with either file closed the comparison would mean nothing.
    if (!Abierta(data::BaseApuntes) || !Abierta(data::BaseFormasPago))
        return;
    // All three flags start off, so a method code the table does not hold reads as one that is not
    // paid on issue.
    struct Forma {
        bool alContado = false, transferencia = false, cartera = false;
    };
    std::map<QString, Forma> formas;
    for (const QVariantList &r :
         lee(data::BaseFormasPago, QStringLiteral("SELECT FORMCODIGO, FORMOPCPREPAGO, OPCIONTRANSFERENCIA, FORMINCLREMESAS "
                                                  "FROM FORMASPAGO")))
        formas[r[0].toString().trimmed()] = {r[1].toString().trimmed() == QLatin1String("1"),
                                             r[2].toString().trimmed() == QLatin1String("1"),
                                             r[3].toString().trimmed() == QLatin1String("1")};
    // Paid on issue in cash: the cash entity's account; by transfer: the
    // first bank the header offers.
    QString caja, primerBanco;
    for (const QVariantList &r : lee(data::BaseEntidadesBancarias,
                                     QStringLiteral("SELECT ENTCODIGO, ENTCTACONTABLE FROM ENTIDAD WHERE ENTDESCRI IS NOT "
                                                    "NULL ORDER BY ENTCODIGO"))) {
        // The rows come ordered by code and the first account that is not empty is kept, so the
        // order in the query decides the bank.
        if (primerBanco.isEmpty())
            primerBanco = Cuenta(r[1]);
        if (r[0].toString().trimmed() == QLatin1String("9999"))
            caja = Cuenta(r[1]);
    }
    // The cash entity as the company's creation leaves it, with no account:
    // the company's cash account.
    if (caja.isEmpty() || caja == QLatin1String("0"))
        caja = QStringLiteral("5700000000");
    // Each payment entry's settling line: a purchase's, the second of the
    // entry its invoice records; a sale's, the first of the entry that names
    // it (series and number) in its concept.
    std::map<std::pair<qint64, int>, QString> lineas;
    std::map<std::pair<QString, QString>, std::pair<QString, QString>> deVentas;
    for (const QVariantList &r :
         lee(data::BaseApuntes, QStringLiteral("SELECT NumeroAsiento, NumeroLinea, CuentaAsiento, UPPER(TRIM(Canal)), "
                                               "TRIM(DocumentoAsiento), ConceptoAsiento FROM lineaapunte WHERE "
                                               "ConceptoAsiento LIKE 'Pago %'"))) {
        // The entry number goes through a number and back, so 0000123 and 123 give the same key.
        const QString asiento = QString::number(qint64(r[0].toString().trimmed().toDouble()));
        lineas[{asiento.toLongLong(), int(r[1].toDouble())}] = Cuenta(r[2]);
        // The first line belongs to a sale only if its concept is exactly the fixed words followed
        // by the document of that same line. A longer or different concept beginning with "Pago"
        // stays in `lineas` alone.
        if (int(r[1].toDouble()) == 1 && r[5].toString().trimmed() == QStringLiteral("Pago Ntra. Fra. ") + r[4].toString())
            deVentas[{r[3].toString(), r[4].toString()}] = {asiento, Cuenta(r[2])};
    }
    for (const char *tipo : {"FACT", "CFAC"}) {
        const documents::TablasDocumento *t = documents::TablasDe(QString::fromLatin1(tipo));
        if (!t || !Abierta(*t->base))
            continue;
        std::map<std::pair<QString, double>, QString> asientos;
        // For purchases the header names the payment entry, so it is read here by series and
        // number; for sales the map stays empty and the entry is found through its concept.
        if (qstrcmp(tipo, "CFAC") == 0)
            for (const QVariantList &r :
                 lee(*t->base, QStringLiteral("SELECT UPPER(TRIM(%1)), %2, %3 FROM %4")
                                   .arg(t->C("Canal"), t->C("Numero"), t->C("NumeroAsientoDos"), t->Cabecera())))
                asientos[{r[0].toString(), r[1].toDouble()}] = r[2].toString().trimmed();
        for (const DocumentoGuardado &d : libro.documentos) {
            // Invoices of the till are left to FacturasDeLaCaja, which knows what their tickets
            // took. Imported ones and those of series GS are not held to this rule.
            if (d.tipo != QLatin1String(tipo) || !d.caja.isEmpty() || d.importada || d.serie == QLatin1String("GS"))
                continue;
            const auto tecleada = FormasTecleadas().find({libro.ejercicio, d.tipo, d.serie, d.numero});
            // The method typed during the run goes before the one stored, so an invoice saved with
            // another method than the one typed is judged by the typed one.
            const QString forma = tecleada == FormasTecleadas().end() ? d.forma : tecleada->second;
            const Forma &x = formas[forma];
            // A return whose credit waits in the portfolio is not refunded.
            const bool pagada = x.alContado && !(d.Devolucion() && x.cartera);
            // An empty account means that nothing is to be paid on issue. The transfer flag counts
            // only for a method that is paid on issue.
            const QString debe = !pagada ? QString() : x.transferencia ? primerBanco : caja;
            QString asiento, hay;
            if (d.Compra()) {
                const auto a = asientos.find({d.serie, d.numero});
                asiento = a == asientos.end() ? QString() : a->second;
                const auto l = asiento.isEmpty() ? lineas.end() : lineas.find({qint64(asiento.toDouble()), 2});
                hay = l == lineas.end() ? QString() : l->second;
            } else if (const auto v = deVentas.find({d.serie, QStringLiteral("%1").arg(qint64(d.numero), 10, 10, QLatin1Char('0'))});
                       v != deVentas.end()) {
                std::tie(asiento, hay) = v->second;
            }
            // An invoice passes when the account found is the one due, both being empty included.
            // One paid by transfer but settled on the cash account fails, and so does one settled
            // although its method waits.
            if (hay == debe || (debe.isEmpty() && asiento.isEmpty()))
                continue;
            f.push_back({QStringLiteral("cobro-de-la-forma"),
                         QStringLiteral("%1 de %2, con la forma de pago %3, %4 y su forma %5")
                             .arg(Mayuscula(d.Nombre()), d.tercero, forma,
                                  asiento.isEmpty() ? QStringLiteral("no tiene asiento de pago")
                                  : hay.isEmpty()   ? QStringLiteral("tiene el asiento de pago %1 sin su línea").arg(asiento)
                                                    : QStringLiteral("se paga en %1 (asiento %2)").arg(hay, asiento),
                                  debe.isEmpty() ? QStringLiteral("no se paga al emitirla")
                                                 : QStringLiteral("la paga en %1").arg(debe))});
        }
    }
}

// A counter must stand at the highest number its series has used in that year, neither behind nor
// ahead. The numbers come from the stored documents and from those noted during the run.
void ContadoresCuadran(const Modelo &modelo, std::vector<Fallo> &f)
{
    // What each counter field counts, for the report.
    static const std::vector<std::pair<const char *, const char *>> campos{
        {"PRES", "los presupuestos"},          {"PEDI", "los pedidos"},
        {"ALBA", "los albaranes"},             {"FACT", "las facturas"},
        {"CPED", "los pedidos de compra"},     {"CALB", "los albaranes de compra"},
        {"CFAC", "las facturas de compra"}};
    std::map<ClaveContador, double> debe = NumerosUsados();
    for (const Modelo::Ano &a : modelo.Anos())
        for (const DocumentoGuardado &d : a.libro->documentos) {
            // The reference creates the key at 0 when it is new. If 12 was noted and the documents
            // now reach only 10, the counter must still be at 12, so deleting the last documents
            // does not lower what is due.
            double &n = debe[{a.ejercicio, data::CampoContador(d.tipo), d.serie}];
            n = std::max(n, d.numero);
        }
    const QString abierto = EjercicioAbierto();
    // Every year's counters, the open one's as TORVEX holds them and each
    // other's from its file: a year left is not left to drift.
    for (const Modelo::Ano &a : modelo.Anos()) {
        const QString fichero = FicheroDelAno(QStringLiteral("Contadortmp"), a.ejercicio);
        // The open year depends on the counters being open in this process; another year depends
        // on its file having a name. A year that fails its test is skipped.
        if (a.ejercicio == abierto ? !Abierta(data::BaseContadores) : fichero.isEmpty())
            continue;
        DeFichero(a.ejercicio == abierto ? data::BaseContadores : dao::DatabaseRef{}, fichero, [&](const dao::DatabaseRef &b) {
            for (const auto &[tipo, que] : campos) {
                const QString campo = data::CampoContador(QString::fromLatin1(tipo));
                // Each field is read by its own query, one row per series, so a series is compared
                // once for each kind of document.
                for (const QVariantList &fila : lee(b, QStringLiteral("SELECT IdContador, %1 FROM ContadorTabla").arg(campo))) {
                    const QString serie = fila[0].toString().trimmed().toUpper();
                    // A field never filled is read as 0, which is right for a series that has
                    // issued nothing of that kind.
                    const double esta = fila[1].isNull() ? 0 : fila[1].toDouble();
                    const auto i = debe.find({a.ejercicio, campo, serie});
                    const double usado = i == debe.end() ? 0 : i->second;
                    // Whole numbers are exact in a double, so plain inequality is enough. A
                    // counter at 8 is reported both when 7 is the last number used and when 9 is.
                    if (esta != usado)
                        f.push_back({QStringLiteral("contador"),
                                     QStringLiteral("El contador de %1 de la serie %2 (%3) está en %4, y la serie ha usado %5")
                                         .arg(QString::fromLatin1(que), serie, a.ejercicio, numero(esta),
                                              usado == 0 ? QStringLiteral("ninguno")
                                                         : QStringLiteral("hasta el %1").arg(numero(usado)))});
                }
            }
        });
    }
}

// The steps depend on one another: the sessions are loaded, then the range of movements of each is
// closed with the start of the next, then the counts are gone through in order, and the closings
// come last, against the last count of each session.
void CajaCuadra(std::vector<Fallo> &f)
{
    ticketsCuadran(f);
    // The sessions: (till, session) -> opening balance, and closing balance when closed.
    struct Sesion {
        qint64 apertura = 0;
        bool cerrada = false;
        qint64 cierre = 0;
        qint64 ultimoReal = 0;
        qint64 ultimoEfectivo = 0; // the cash of the last count: the next starts from it
        // Tells the first count of a session from the later ones, and at the end a session that
        // was closed without any.
        bool contada = false;
        // Every year numbers its sessions from 1 and all years' movements
        // share one file, dated by the day only: a session's movements are
        // those numbered from the one it opened at up to where the till's
        // next session opened.
        double desde = 0;
        // The last session of a till has no later one to end its range, so it stays without an
        // upper limit.
        double hasta = std::numeric_limits<double>::max();
    };
    std::map<std::pair<QString, double>, Sesion> sesiones;
    const QString sesionesSql = QStringLiteral("SELECT CODIGOCAJA, NUMEROAPERTURACIERRE, APERTURASALDO, CIERREFECHA IS NOT "
                                               "NULL, CIERRESALDO, %1 FROM APERTURACIERRECAJA")
                                    .arg(data::CampoMovimientoApertura);
    // Where each till's sessions opened, every year's: a till's sessions
    // follow one another, by year and then by number.
    const QRegularExpression deUnAno(QStringLiteral("^OPERACIONES(\\d{4})\\.MDB$"),
                                     QRegularExpression::CaseInsensitiveOption);
    std::map<QString, std::vector<std::tuple<QString, double, double>>> porCaja; // year, number, first movement
    const QString abierto = Abierta(data::BaseOperaciones) ? QFileInfo(data::BaseOperaciones->name()).fileName() : QString();
    // Taken from the name of the open file, so that its sessions sort among those of the other
    // years.
    const QString anoAbierto = deUnAno.match(abierto).captured(1);
    for (const QVariantList &s : lee(data::BaseOperaciones, sesionesSql)) {
        const QString caja = s[0].toString().trimmed();
        Sesion &x = sesiones[{caja, s[1].toDouble()}];
        x.apertura = centimos(s[2]);
        // The query gives the test IS NOT NULL on the closing date, which SQLite returns as 1 or
        // 0.
        x.cerrada = s[3].toInt() == 1;
        x.cierre = centimos(s[4]);
        x.desde = s[5].toDouble();
        porCaja[caja].emplace_back(anoAbierto, s[1].toDouble(), x.desde);
    }
    for (const QString &fichero : QDir(sesion().CarpetaEmpresa).entryList(QDir::Files, QDir::Name)) {
        const QRegularExpressionMatch m = deUnAno.match(fichero);
        // The open file was read above. Reading it again would put its sessions in the list twice,
        // and a session would then be followed by itself with an empty range.
        if (!m.hasMatch() || fichero.compare(abierto, Qt::CaseInsensitive) == 0)
            continue;
        DeFichero({}, fichero, [&](const dao::DatabaseRef &b) {
            // Sessions of other years only lend the movement they opened at; their counts and
            // closings are not checked here.
            for (const QVariantList &s : lee(b, sesionesSql))
                porCaja[s[0].toString().trimmed()].emplace_back(m.captured(1), s[1].toDouble(), s[5].toDouble());
        });
    }
    for (auto &[caja, lista] : porCaja) {
        // Tuples sort by year, then number. If session 40 of 2025 opens at movement 900 and
        // sessions 1 and 2 of 2026 at 950 and 1000, session 1 owns movements 950 to 999.
        std::sort(lista.begin(), lista.end());
        for (size_t i = 0; i + 1 < lista.size(); ++i)
            if (std::get<0>(lista[i]) == anoAbierto)
                if (const auto x = sesiones.find({caja, std::get<1>(lista[i])}); x != sesiones.end())
                    x->second.hasta = std::get<2>(lista[i + 1]);
    }
    // Each count against what it starts from and what it stamped.
    for (const QVariantList &a :
         lee(data::BaseOperaciones,
             QStringLiteral("SELECT CODIGOCAJA, NUMEROAPERTURACIERRE, NUMEROARQUEO, SALDOANTERIOR, SALDOACTUALTEORICO, "
                            "SALDOACTUALREAL, %1 FROM ARQUEOCAJA ORDER BY CODIGOCAJA, NUMEROAPERTURACIERRE, NUMEROARQUEO")
                 .arg(data::CampoEfectivoArqueo))) {
        const QString caja = a[0].toString().trimmed();
        const double apertura = a[1].toDouble(), arqueo = a[2].toDouble();
        Sesion &s = sesiones[{caja, apertura}];
        const QString cual = QStringLiteral("El arqueo %1 de la caja %2 (sesión %3)").arg(numero(arqueo), caja, numero(apertura));
        // The query orders the counts by number, so the values kept are those of the previous
        // count. With an opening of 100,00 and a first count of 350,00, of which 250,00 is cash,
        // the first must start from 100,00 and the second from 250,00.
        const qint64 desde = s.contada ? s.ultimoEfectivo : s.apertura;
        if (centimos(a[3]) != desde)
            f.push_back({QStringLiteral("caja-arqueo"),
                         cual + QStringLiteral(": parte de %1 y %2 %3")
                                    .arg(euros(centimos(a[3])),
                                         s.contada ? QStringLiteral("el arqueo anterior contó en efectivo")
                                                   : QStringLiteral("la caja se abrió con"),
                                         euros(desde))});
        qint64 cobrado = 0;
        // Only tickets stamped with this till, session and count are added. TOTAL gives 0 when
        // there are none, where SUM would give NULL.
        for (const QVariantList &t : lee(data::BaseAlbaranes,
                                         QStringLiteral("SELECT TOTAL(ALBARANTotal) FROM AlbaranesTabla WHERE "
                                                        "ALBARANCodigoCaja = ? AND ALBARANNumeroAperturaCierre = ? AND "
                                                        "ALBARANNumeroArqueo = ?"),
                                         {caja, apertura, arqueo}))
            cobrado += centimos(t[0]);
        // Movements whose group has type 1 subtract and the rest add; the left join keeps those
        // without a group, which add as well. The range of numbers separates this session from one
        // with the same number in another year.
        for (const QVariantList &m :
             lee(data::BaseMovimientos,
                 QStringLiteral("SELECT TOTAL(CASE WHEN COALESCE(g.TIPOMOVIMIENTO, 0) = 1 THEN -m.IMPORTE ELSE "
                                "m.IMPORTE END) FROM MOVIMIENTOS m LEFT JOIN GRUPOS g ON g.CODGRUP = m.CODGRUPO WHERE "
                                "m.CODCAJA = ? AND m.NUMEROAPERTURACIERRE = ? AND m.NUMEROARQUEO = ? AND m.NUM >= ? AND m.NUM < ?"),
                 {caja, apertura, arqueo, s.desde, s.hasta}))
            cobrado += centimos(m[0]);
        // The start used is the one the count stored, not the one worked out above, so a wrong
        // start is reported once and does not make the theoretical balance fail too. From 100,00,
        // tickets of 150,00 and a type 1 movement of 20,00 must give 230,00.
        if (centimos(a[4]) != centimos(a[3]) + cobrado)
            f.push_back({QStringLiteral("caja-arqueo"),
                         cual + QStringLiteral(": teórico %1, pero parte de %2 y sus tickets y movimientos suman %3")
                                    .arg(euros(centimos(a[4])), euros(centimos(a[3])), euros(cobrado))});
        // Updated only after both comparisons, since they need the figures of the count before.
        s.contada = true;
        s.ultimoReal = centimos(a[5]);
        // A count stored before it kept its cash apart starts the next from all it counted.
        s.ultimoEfectivo = a[6].isNull() ? s.ultimoReal : centimos(a[6]);
    }
    for (const auto &[clave, s] : sesiones) {
        // An open session may still have tickets to count or to invoice, so only closed ones are
        // held to what follows.
        if (!s.cerrada)
            continue;
        const QString cual = QStringLiteral("La sesión %1 de la caja %2").arg(numero(clave.second), clave.first);
        // The closing balance must be all that the last count found, not just its cash. A closed
        // session without a count fails even if it closed with 0.
        if (!s.contada || s.cierre != s.ultimoReal)
            f.push_back({QStringLiteral("caja-cierre"),
                         cual + QStringLiteral(" se cerró con %1 y su último arqueo contó %2")
                                    .arg(euros(s.cierre), s.contada ? euros(s.ultimoReal) : QStringLiteral("nada"))});
        // Every paid ticket of it counted, and each of its lines in an invoice.
        for (const QVariantList &t :
             lee(data::BaseAlbaranes,
                 QStringLiteral("SELECT c.ALBARANNumero, c.ALBARANNumeroArqueo, COUNT(l.ALBARAN2Linea), "
                                "TOTAL(CASE WHEN COALESCE(l.ALBARAN2DocuVa, 0) = 0 THEN 1 ELSE 0 END), c.ALBARANCanal "
                                "FROM AlbaranesTabla c LEFT JOIN ALBARANESLineas l ON l.ALBARAN2Numero = c.ALBARANNumero "
                                "AND l.ALBARAN2Canal = c.ALBARANCanal WHERE c.ALBARANCodigoCaja = ? AND "
                                "c.ALBARANNumeroAperturaCierre = ? AND c.%1 IN (1, 5) GROUP BY c.ALBARANNumero, "
                                "c.ALBARANNumeroArqueo, c.ALBARANCanal")
                     .arg(data::CampoEstadoTicket),
                 {clave.first, clave.second})) {
            // A count number of 0, or none stored, means that the ticket was never included in a
            // count.
            if (t[1].toDouble() == 0)
                f.push_back({QStringLiteral("caja-cierre"),
                             cual + QStringLiteral(" está cerrada y su ticket %1, cobrado, no entró en ningún arqueo")
                                        .arg(numero(t[0]))});
            // One the closing left out, over its customer's maximum, stays uninvoiced.
            const std::optional<caja::TicketAnotado> anotado =
                caja::ticketAnotado(sesion().EjercicioActivo.trimmed(), t[4].toString().trimmed(), t[0].toDouble());
            // The column counts the lines with no invoice number, so a ticket billed in part is
            // reported too. The exception needs a note for this ticket that marks it as refused;
            // having a note is not enough.
            if (t[3].toDouble() > 0 && !(anotado && anotado->rehusado))
                f.push_back({QStringLiteral("caja-cierre"),
                             cual + QStringLiteral(" está cerrada y %1 de las %2 líneas de su ticket %3 no están en "
                                                   "ninguna factura")
                                        .arg(numero(t[3]), numero(t[2]), numero(t[0]))});
        }
    }
}

} // namespace torvex::secuencia
