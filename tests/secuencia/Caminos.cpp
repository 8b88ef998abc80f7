#include "secuencia/Caminos.h"

#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <optional>
#include <stdexcept>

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

void AnotaCaminos(const QString &operacion, Resultado r, const Elecciones &hechas, const QStringList &vistos,
                  const QStringList &delSorteo)
{
    const QString fichero = qEnvironmentVariable("TORVEX_SECUENCIA_CAMINOS");
    if (fichero.isEmpty())
        return;
    QFile f(fichero);
    if (!f.open(QIODevice::Append | QIODevice::Text))
        return;
    QByteArray lineas;
    for (const QString &c : Caminos(operacion, hechas, vistos) + delSorteo)
        lineas += (nombreDe(r) + u'\t' + c + u'\n').toUtf8();
    // One write: the tests of a suite run at once append to the same file.
    f.write(lineas);
}

const QStringList &CaminosDelSorteo()
{
    static const QStringList c{
        // The document window's journal preview, a save from under it, and a
        // number typed in it that no document has.
        QStringLiteral("vista del asiento de una factura"),
        QStringLiteral("número sin documento tecleado en su ventana"),
        QStringLiteral("documento grabado con la vista del asiento abierta"),
        // One article bought, and one given back, regularised alone.
        QStringLiteral("regularización de un artículo comprado"),
        QStringLiteral("regularización de un artículo devuelto al proveedor"),
        // An invoice paid on issue typed to a method paid by transfer and
        // back; a note invoiced whole, given a line and deleted, then its invoice.
        QStringLiteral("factura al contado por transferencia y de vuelta"),
        // Receipts of a method that names a portfolio the company made.
        QStringLiteral("factura con una forma de pago de cartera propia"),
        QStringLiteral("factura de un albarán borrado que se borra después"),
        // A line put in between others from the lines' menu.
        QStringLiteral("línea añadida entre otras con el menú de las líneas"),
        // A header, or a stored document, chosen with the magnifiers;
        // «Nuevo» or closing the window over unsaved work.
        QStringLiteral("cliente elegido con la lupa de la cabecera"),
        QStringLiteral("nuevo documento con cambios sin grabar"),
        QStringLiteral("ventana cerrada con cambios sin grabar"),
        QStringLiteral("documento abierto con la lupa de su número"),
        // An invoice dated before the latest of its series, each answer;
        // a search by name that chooses no one; an invoice deleted from the side bar.
        QStringLiteral("factura con fecha anterior a la última de su serie, grabada así"),
        QStringLiteral("factura con fecha anterior a la última de su serie, corregida"),
        QStringLiteral("búsqueda de cliente por nombre sin elegir"),
        QStringLiteral("factura borrada con la barra lateral"),
        // A customer of a type that discounts an article at its tariff letter.
        QStringLiteral("factura de un cliente con descuento por tipo"),
        // The customer's own trade discount, taken over its type's.
        QStringLiteral("descuento comercial del cliente sobre el de su tipo"),
        // An article's family discounted by the customer's type.
        QStringLiteral("descuento de la familia por el tipo del cliente"),
        // An invoice naming its carrier, a supplier ticked as one.
        QStringLiteral("factura con transportista"),
        // A shipping address of the customer's card chosen in the header.
        QStringLiteral("factura a una dirección de envío elegida en la cabecera"),
        QStringLiteral("dirección de envío llevada del albarán a su factura"),
        // A representative's rate on one article typed in its card, or taken
        // out, the fixed rate's mark put back or not; then an invoice of it.
        QStringLiteral("comisión por artículo del representante tecleada"),
        QStringLiteral("comisión por artículo del representante quitada"),
        QStringLiteral("comisión por artículo con la fija marcada"),
        // The representative typed into an invoice's header over one of its lines.
        // Lines typed with Enter from cell to cell; a VAT rate refused in its cell.
        QStringLiteral("líneas tecleadas con Intro de celda en celda"),
        QStringLiteral("IVA de una línea que la empresa no tiene, tecleado en su celda"),
        // The series transfer: a document with commission rows, one whose
        // lines went into another or came from one, and one left in the
        // other series for the steps after.
        QStringLiteral("traslado de un documento con comisiones"),
        QStringLiteral("traslado de un documento enlazado"),
        QStringLiteral("traslado que se queda en la otra serie"),
        // The currency conversion with another year's commission rows on file.
        QStringLiteral("conversión con comisiones de otro año"),
        // A purchase order deleted once its lines went on, and then what was made of it.
        QStringLiteral("borrado de un pedido de compra llevado"),
        QStringLiteral("borrado de lo hecho de un pedido de compra ya borrado"),
        // The receipts' credit wizard on a receipt of a remittance.
        QStringLiteral("abono de un recibo remesado"),
        // And over several customers' receipts in one run.
        QStringLiteral("abono de recibos de varios clientes"),
        // The wizard's last till price left in its open cell at Finalizar.
        QStringLiteral("precio a mano sin cerrar la celda"),
        // The periodic invoicing's "Selec. Todos" over an item ticked by hand,
        // its delivery notes, a payment method chosen for the run, and its
        // listing.
        QStringLiteral("selección de cuotas vuelta del revés"),
        QStringLiteral("albaranes de la facturación automática"),
        QStringLiteral("facturación automática con su forma de cobro"),
        QStringLiteral("listado de la facturación automática"),
        // An order received over one of this company of its number.
        QStringLiteral("pedido recibido sobre otro de su número"),
        // A bill of materials saved with a component's units typed anew, or
        // with a component added at a price typed.
        QStringLiteral("unidades de un componente de un escandallo"),
        QStringLiteral("componente añadido a un escandallo"),
        QStringLiteral("precio de un componente tecleado antes que sus unidades"),
        // Bills typed new, one made of the other brought to its cost when
        // loaded, perhaps copied, then deleted.
        QStringLiteral("escandallo nuevo al coste de su subconjunto"),
        QStringLiteral("escandallo duplicado y borrado"),
        // An order's material units typed anew before it is finished.
        QStringLiteral("materia de una orden de producción cambiada"),
        // Raw material typed on a new order's empty row, beside the bill's
        // lines or in place of one taken out; an article that is none refused.
        QStringLiteral("materia prima tecleada en una orden"),
        QStringLiteral("línea del escandallo quitada de una orden"),
        QStringLiteral("artículo que no es materia prima tecleado en una orden"),
        // An operator made in its window, then named by its code on an order's labour.
        QStringLiteral("operario de su fichero en una orden"),
        // A saved order changed: a finished one unlocked first, or one left
        // by Nuevo or Salir answering the question.
        QStringLiteral("orden terminada desbloqueada y cambiada"),
        QStringLiteral("orden cambiada dejada con Nuevo o Salir"),
        QStringLiteral("albarán de una orden cambiada"),
        // A finished order with labour processed into its note; a stretch of
        // labour taken out before the order is saved.
        QStringLiteral("albarán de una orden con mano de obra"),
        QStringLiteral("tramo de mano de obra quitado"),
        QStringLiteral("orden de producción a otro cliente"),
        // A line a document took from an order, its units or its article
        // typed over, or the line taken out.
        QStringLiteral("unidades de una línea de un pedido cambiadas"),
        QStringLiteral("artículo de una línea de un pedido cambiado"),
        QStringLiteral("línea de un pedido quitada de su documento"),
        // An order's row not served yet taken out, or given a service.
        QStringLiteral("línea pendiente quitada de un pedido"),
        QStringLiteral("servicio en una línea pendiente de un pedido"),
        // A one-off item the automatic invoicing took out, back with its
        // invoice's deletion.
        QStringLiteral("cuota única devuelta al borrar su factura"),
        // F4: a withdrawal of more than the drawer holds once the session's
        // earlier withdrawals are out, and less than it held before them.
        QStringLiteral("saca de más tras otra saca"),
        // A till invoice one of whose classes adds its lines' rounded VAT up
        // to other than its base at its rate.
        QStringLiteral("factura de la caja de cuotas que no son su base por su tipo"),
        // ... and whose lines of a VAT of their own add up as their bases at
        // its rate do, rounded once, while the whole class does not.
        QStringLiteral("factura de la caja cuyas cuotas propias redondean como sus bases y la clase no"),
        // A till's invoice changed in the office where its guard of a
        // line's price, not the total's, must refuse it.
        QStringLiteral("precio de una factura de la caja rehusado"),
        // The currency conversion of a company whose till moved money.
        QStringLiteral("conversión con movimientos de caja"),
        // The year switch with orders still pending, customers' and suppliers'.
        QStringLiteral("cambio de ejercicio con pedidos pendientes"),
        // Form 300 of a quarter that sold to a customer who pays the surcharge.
        QStringLiteral("modelo 300 de un trimestre con recargo de equivalencia"),
        // Forms 115 and 180 worked out, saved and printed with rents withheld.
        QStringLiteral("modelo 115 de un trimestre con alquileres"),
        // ... and handed to the agency's form program: with rents, read back
        // as stored, paid by the company's bank, and the quarter deleted.
        QStringLiteral("modelo 115 al fichero con alquileres"),
        QStringLiteral("modelo 115 releído al fichero"),
        QStringLiteral("modelo 115 al fichero con adeudo en cuenta"),
        QStringLiteral("modelo 115 borrado"),
        // A complementary return, deducting less than it withholds or more.
        QStringLiteral("modelo 115 complementario"),
        QStringLiteral("modelo 115 complementario a devolver"),
        // Its rent typed over (the withholding worked out from it), or its
        // withholding (the total taken from it).
        QStringLiteral("modelo 115 con el alquiler tecleado"),
        // Its rents' withholding account emptied in the company window, then typed back.
        QStringLiteral("modelo 115 sin cuenta de retenciones con alquileres"),
        QStringLiteral("modelo 115 con la retención tecleada"),
        // Form 300 with a box its invoices leave empty typed over, and ticked
        // «Sin actividad».
        QStringLiteral("modelo 300 con una casilla tecleada"),
        QStringLiteral("modelo 300 sin actividad"),
        // Form 300 of a month that invoiced.
        QStringLiteral("modelo 300 de un mes con facturas"),
        // The quarter's return stored and sent to the agency's file, with
        // more input than output VAT and with some to pay.
        QStringLiteral("modelo 300 grabado a compensar"),
        QStringLiteral("modelo 300 grabado a ingresar"),
        // Financial charges typed into a sale saved again, and taken off.
        QStringLiteral("gastos financieros en una factura"),
        QStringLiteral("gastos financieros en una devolución"),
        QStringLiteral("gastos financieros en una compra"),
        QStringLiteral("gastos financieros quitados"),
        QStringLiteral("pago al contado por el banco de una factura"),
        QStringLiteral("pago al contado por el banco de una devolución"),
        QStringLiteral("pago al contado por el banco de una factura de compra"),
        QStringLiteral("modelo 180 del año con alquileres"),
        // A second landlord made in its window, with rents of its own.
        QStringLiteral("modelo 180 de varios arrendadores"),
        // The summary's cover stored twice and printed, complementary or
        // not, with rents in kind.
        QStringLiteral("carátula del 180 complementaria"),
        QStringLiteral("carátula del 180 con rentas no dinerarias"),
        // An invoice printed whose customer's code is a supplier's, with a
        // purchase of that supplier of the invoice's number and day.
        QStringLiteral("factura impresa de un cliente con una compra suya de su número y día"),
        // Alt+D on a ticket paid by card.
        QStringLiteral("devolución de una venta con tarjeta"),
        // Alt+D on a ticket its earlier returns gave back whole: refused.
        QStringLiteral("devolución de un ticket ya devuelto entero"),
        // A ticket invoiced by F12 (to a named customer or the till's own)
        // or by its closing, given back; the till's card warning of short
        // stock, a sale past it or within it.
        QStringLiteral("devolución de un ticket facturado a un cliente"),
        QStringLiteral("devolución de un ticket facturado al cliente de la caja"),
        QStringLiteral("devolución de un ticket facturado al cierre"),
        // Alt+D, and lines left out with Supr or fewer units typed over them.
        QStringLiteral("devolución de parte de un ticket"),
        QStringLiteral("aviso de stock en la caja"),
        QStringLiteral("venta dentro del stock con aviso en la caja"),
        // The base of the withholding adviser's expense corrected.
        QStringLiteral("base corregida de un gasto que retiene"),
        // Vtas. por Artículos read over an invoice whose lines' shares of its
        // general discount, each rounded, add up to other than its base.
        QStringLiteral("ventas por artículos de un descuento general que no se reparte redondo"),
        // An invoice with commission rows whose general discount so shares.
        QStringLiteral("comisiones de un descuento general que no se reparte redondo"),
        // A sales document dated days before the day it is saved, with a
        // line of an article with a warranty and its serial number.
        QStringLiteral("garantía de una venta con fecha anterior a su día"),
        // The till's closing with an account its invoices need taken out
        // of the chart, and again once it is given back.
        QStringLiteral("cierre de caja sin una cuenta del plan"),
        // The import of an earlier installation one of whose purchase
        // documents holds a free field, which only the opening adds to a
        // new file.
        QStringLiteral("importación de un documento de compra con texto libre"),
        // A till promotion in force on the day its article is typed.
        QStringLiteral("oferta en vigor en la caja"),
        // A till promotion's gift put on the ticket at nothing, and paid.
        QStringLiteral("regalo de una oferta en la caja"),
        // A till promotion changed in the wizard to weekdays and hours, sold at a set hour.
        QStringLiteral("oferta cambiada por días y horas en la caja"),
        // The till closed with a remanent of its card other than the company's, some cash left over it.
        QStringLiteral("cierre de caja con su remanente cambiado"),
        // A till ticket put right (a line out, a quantity over, a unit off) and paid.
        QStringLiteral("ticket corregido en la caja"),
        // A till line's discount typed above the seller's limit, refused.
        QStringLiteral("descuento de línea por encima del límite en la caja"),
        // A till line's quantity typed too large or left empty, refused, then typed again.
        QStringLiteral("cantidad rehusada en una línea de la caja"),
        // F5 at the till with too little handed over (the question answered No) or nothing, then Esc.
        QStringLiteral("cobro rehusado en la caja"),
        // A till article chosen in its lookup by the start of its name, or by a part of it.
        // A till line's price typed by a seller given the right to.
        QStringLiteral("precio tecleado con permiso en la caja"),
        // F4 by card (posts nothing), with no concept (posted under its
        // number), or with no amount (refused).
        QStringLiteral("movimiento de caja con tarjeta"),
        QStringLiteral("movimiento de caja sin concepto"),
        QStringLiteral("movimiento de caja sin importe"),
        QStringLiteral("movimiento de caja de un grupo que no existe"),
        // F4 in cash of a group the office gave an account of its own.
        QStringLiteral("movimiento de caja a la cuenta de su grupo"),
        // A movement group made in the office and deleted, or made and used at F4.
        QStringLiteral("grupo de movimientos nuevo y borrado"),
        QStringLiteral("movimiento de un grupo de caja nuevo"),
        // A ticket sold with the till's card naming the second warehouse.
        QStringLiteral("venta de la caja desde otro almacén"),
        // F5 with less than the total handed over, the question answered Yes.
        QStringLiteral("cobro con entrega corta en la caja"),
        // A pending ticket loaded, changed and left pending again with F10.
        QStringLiteral("pendiente cambiado en la caja"),
        // The till left with S, its ticket left pending on the way out.
        QStringLiteral("salida de la caja con un ticket pendiente"),
        // The till's count printed as a report, not on the ticket printer.
        QStringLiteral("arqueo de caja impreso como informe"),
        // The closing answered No, then made from the same window.
        QStringLiteral("cierre de caja rehusado y retomado en su ventana"),
        // A closing whose customer's card sets the most one invoice may total.
        QStringLiteral("cierre de caja con un máximo por factura en la ficha del cliente"),
        // F12's invoice printed on the ticket printer from its window.
        QStringLiteral("factura de un ticket impresa desde su ventana"),
        // A type of the office's own that expenses of the year use, refused
        // for deletion; one created from the expenses grid; an expense that
        // withholds typed with one.
        QStringLiteral("operación de gasto en uso que no se borra"),
        QStringLiteral("operación de gasto creada desde la rejilla"),
        QStringLiteral("gasto con retención de una operación tecleada"),
        // A purchase note dated before the article's last one, or one giving
        // goods back: its price sets no sale tariff.
        QStringLiteral("compra atrasada que no pone precios de venta"),
        QStringLiteral("devolución en un albarán que no pone precios de venta"),
        // A supplier's price of an article an invoice of its changes.
        QStringLiteral("precio de un proveedor que cambia su factura"),
        // The bank's charges typed into a returned receipt's copy.
        QStringLiteral("gastos del banco en un recibo devuelto"),
        // An unpaid receipt's copy sent on to the customers' portfolio.
        QStringLiteral("un impagado enviado a otra cartera"),
    };
    return c;
}

const QStringList &CaminosDeCasosEscritos()
{
    static const QStringList c{
        // Of steps drawn only in their written cases (weight 0).
        QStringLiteral("representante tecleado en la cabecera sobre una línea"),
        QStringLiteral("artículo buscado por el principio de su nombre en la caja"),
        QStringLiteral("artículo buscado por parte de su nombre en la caja"),
    };
    return c;
}

QStringList CaminosQueTomar()
{
    QStringList out;
    // An operation of weight 0 runs only in its written cases.
    for (const Operacion &o : Operaciones())
        if (!o.deOtroProceso && o.peso > 0)
            out << o.nombre;
    return out + CaminosDelSorteo();
}

QString TandaDeCi::Nombre() const
{
    return QStringLiteral("%1 %2").arg(area.isEmpty() ? QStringLiteral("mezcla") : area).arg(semilla);
}

std::vector<TandaDeCi> LeeTandas(const QString &texto)
{
    std::vector<TandaDeCi> out;
    for (const QString &linea : texto.split(u'\n', Qt::SkipEmptyParts)) {
        if (linea.startsWith(u'#'))
            continue;
        const QStringList c = linea.split(u'\t');
        if (c.value(0) == QLatin1String("tanda") && c.size() == 4) {
            TandaDeCi t;
            t.area = c[1] == QLatin1String("mezcla") ? QString() : c[1];
            t.semilla = c[2].toULongLong();
            t.pasos = c[3].toInt();
            out.push_back(t);
        } else if (c.size() == 2 && c[0].isEmpty() && !out.empty()) {
            out.back().caminos << c[1];
        } else {
            throw std::invalid_argument(QStringLiteral("línea de tandas que no se entiende: «%1»").arg(linea).toStdString());
        }
    }
    return out;
}

QString TextoDeTandas(const std::vector<TandaDeCi> &tandas)
{
    QString t = QStringLiteral("# CI's seeded runs (test_secuencia's Fijas/ and Areas/), as scripts/semillas chose them:\n"
                               "# each run, then the roads it is held to take, so that two runs take each road.\n");
    for (const TandaDeCi &x : tandas) {
        t += QStringLiteral("tanda\t%1\t%2\t%3\n")
                 .arg(x.area.isEmpty() ? QStringLiteral("mezcla") : x.area)
                 .arg(x.semilla)
                 .arg(x.pasos);
        for (const QString &c : x.caminos)
            t += u'\t' + c + u'\n';
    }
    return t;
}

std::vector<TandaDeCi> TandasDeCi()
{
    QFile f(QStringLiteral(TORVEX_TANDAS_DE_CI));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return LeeTandas(QString::fromUtf8(f.readAll()));
}

Eleccion EligeTandas(const std::vector<TandaProbada> &probadas, size_t fijas, const QStringList &caminos, int veces)
{
    std::map<QString, int> faltan;
    for (const QString &c : caminos)
        faltan[c] = veces;
    std::vector<size_t> elegidas;
    std::vector<bool> usada(probadas.size(), false);
    const auto toma = [&](size_t i) {
        usada[i] = true;
        elegidas.push_back(i);
        for (const QString &c : probadas[i].caminos)
            if (auto f = faltan.find(c); f != faltan.end() && f->second > 0)
                --f->second;
    };
    for (size_t i = 0; i < std::min(fijas, probadas.size()); ++i)
        toma(i);
    for (;;) {
        std::optional<size_t> mejor;
        double valeMejor = 0;
        for (size_t i = 0; i < probadas.size(); ++i) {
            if (usada[i])
                continue;
            int da = 0;
            for (const QString &c : probadas[i].caminos)
                if (auto f = faltan.find(c); f != faltan.end() && f->second > 0)
                    ++da;
            const double vale = da / std::max(probadas[i].segundos, 0.001);
            if (da > 0 && (!mejor || vale > valeMejor)) {
                mejor = i;
                valeMejor = vale;
            }
        }
        if (!mejor)
            break;
        toma(*mejor);
    }
    Eleccion e;
    for (const size_t i : elegidas)
        e.tandas.push_back(probadas[i].tanda);
    for (TandaDeCi &t : e.tandas)
        t.caminos.clear();
    for (const QString &c : caminos) {
        int dadas = 0;
        for (size_t k = 0; k < elegidas.size() && dadas < veces; ++k)
            if (probadas[elegidas[k]].caminos.count(c)) {
                e.tandas[k].caminos << c;
                ++dadas;
            }
        if (dadas < veces)
            e.sinCubrir << c;
    }
    return e;
}

} // namespace torvex::secuencia
