/*
 * Settles, moves, rewrites and returns portfolio receipts, and undoes remittances or takes
 * receipts out of them, with the journal entries this needs. Actions on single receipts first
 * compare the stored row with what the list showed, and a difference stops them with a message.
 * The table recordsets in data are shared cursors: a lookup positions them, later reads and writes
 * use that row, and posting an entry can move them, so rows are sought again or values read
 * beforehand. The functions that write open their own unit of work, except ContabilizaLiquidacion
 * and SacaRecibosDeRemesa, which rely on their caller's.
 */
#include "finance/cartera/AccionesRecibo.h"

#include "data/Filas.h"
#include "data/companias/CarteraContabilidad.h"
#include "data/companias/EntidadesBancarias.h"
#include "data/companias/Proveedores.h"
#include "data/companias/RecibosCartera.h"
#include "data/contabilidad/GrabacionApuntes.h"
#include "data/empresa/Contadores.h"
#include "data/maestros/Clientes.h"
#include "finance/cartera/AsientoCartera.h"
#include "finance/cartera/ReciboListado.h"
#include "finance/cartera/ReglasCartera.h"
#include "platform/core/Redondeo.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Error.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/UnitOfWork.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/Formats.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace torvex::finance {

namespace {

const QString TituloCartera = QStringLiteral("TorVex.- Cartera de Recibos");

void aviso(const QString &texto)
{
    ui::dialogos().MsgBox(texto, ui::vbOKOnly | ui::vbInformation, TituloCartera);
}

// Reads the flag fields of receipts and remittances: null and any value other than 1 count as not
// set.
bool marcado(const QVariant &v)
{
    return !v.isNull() && ValorDeTexto(v.toString()) == 1;
}

// Expects a root of three digits, since it adds DigitosCuenta - 3 zeros: "570" with 8 digits gives
// 57000000. With 3 digits or fewer the root is returned alone.
QString generica(const char *raiz)
{
    return QString::fromLatin1(raiz) + QString(std::max(0, sesion().DigitosCuenta - 3), QLatin1Char('0'));
}

// A blank bank, one not found or one that cannot be read gives the generic 570 account. A bank
// that is found but has no account can give an empty string instead, which ContabilizaLiquidacion
// refuses.
QString cuentaBanco(const QString &banco)
{
    try {
        if (!banco.trimmed().isEmpty() && data::BuscaFila(data::RsENTIDAD, QStringLiteral("ENTIDADINDICE"), {banco.trimmed()}))
            return CuentaDeEntidad(*data::RsENTIDAD);
    } catch (const dao::Error &) {
        // an unreadable bank posts to the cash account
    }
    return generica("570");
}

// Whether a receipt holds the key, of whatever invoice's series: the
// index takes one only.
bool hayClave(const ClaveRecibo &c)
{
    // A hit leaves RsACUCARTERATABLA on the row found, which buscaRecibo and its callers then
    // read. Any earlier position of that cursor is lost.
    return data::BuscaFila(data::RsACUCARTERATABLA, QStringLiteral("ACUCARTERINDICE"),
                           {c.ejercicio.trimmed(), c.cartera, c.factura, c.numero.trimmed()});
}

// The receipt the key names, positioned on: of its invoice's series too.
bool buscaRecibo(const ClaveRecibo &c)
{
    // A row with the same key but another series counts as not found, although the cursor has
    // moved to it. Case is ignored, and a null ACUCARTERACANAL matches an empty series.
    return hayClave(c) && data::RsACUCARTERATABLA->value("ACUCARTERACANAL").toString().trimmed().compare(
                              c.serie.trimmed(), Qt::CaseInsensitive) == 0;
}

} // namespace

// An empty result means the receipt is there and unchanged, and that the cursor stands on it for
// the caller to edit. Otherwise the text says what changed, or is YaNoExiste.
QString ReleeRecibo(const ClaveRecibo &clave)
{
    return buscaRecibo(clave) ? CambioDesdeLaLista(clave.listado, *data::RsACUCARTERATABLA) : YaNoExiste;
}

// Saves a row typed in the list over its stored receipt. `listado` is optional and works both
// ways: it brings the fingerprint the list was read with and takes back that of the row as saved.
// False means the receipt had changed or gone and nothing was written; a dao::Error is not caught
// here and reaches the caller.
bool EscribeFilaRecibo(const QString &ejercicio, const QString &cartera, const QString &serie, const FilaRecibo &fila,
                       QStringList *listado)
{
    const ClaveRecibo clave{ejercicio, cartera, fila.factura, fila.numero, serie, listado ? *listado : QStringList()};
    dao::UnitOfWork trabajo(data::BaseRecibosCartera);
    if (const QString cambio = ReleeRecibo(clave); !cambio.isEmpty()) {
        trabajo.rollback();
        AvisaReciboCambiado(NombreRecibo(clave.numero, clave.factura, serie), cambio,
                            QStringLiteral("guardado lo que se ha tecleado en su fila"));
        return false;
    }
    dao::Recordset &rs = *data::RsACUCARTERATABLA;
    data::GrabaFila(data::RsACUCARTERATABLA, [&] {
        rs.Edit();
        // The key fields keep the values that found the record.
        const auto fecha = [&](const char *campo, const std::optional<QDate> &d) {
            if (d && d->isValid())
                rs.setValue(campo, *d);
        };
        // Zero is a value and is written; only an absent one leaves the stored figure alone. A
        // pagado of 0.0 overwrites a stored 25.00, while nullopt keeps the 25.00. Dates follow the
        // same rule, and an invalid date counts as absent.
        const auto importe = [&](const char *campo, const std::optional<double> &n) {
            if (n)
                rs.setValue(campo, *n);
        };
        fecha("ACUCARTERAFECHARECIBO", fila.fechaRecibo);
        fecha("ACUCARTERAFECHAFACTURA", fila.fechaFactura);
        fecha("ACUCARTERAVENCIMIENTO", fila.vencimiento);
        rs.setValue("ACUCARTERACODIGOCLIENTE", fila.cliente.trimmed());
        rs.setValue("ACUCARTERADESCRICLIENTE", fila.nombre.trimmed());
        importe("ACUCARTERAIMPORTE", fila.importe);
        importe("ACUCARTERAIMPPAGADO", fila.pagado);
        importe("ACUCARTERAIMPPENDIENTE", fila.pendiente);
        // Saving a typed row also marks it as a receipt and empties its bank, whatever they held
        // before.
        rs.setValue("ACUCARTERAESRECIBO", QStringLiteral("1"));
        rs.setValue("ACUCARTERABANCO", QString());
    });
    // Taken again from the row just written; with the old fingerprint, the next save of the same
    // row would meet this change as if someone else had made it.
    if (listado)
        *listado = HuellaRecibo(rs);
    trabajo.commit();
    return true;
}

// Posts the entry of a payment or collection: a payment debits the supplier and credits the bank,
// a collection debits the bank and credits the customer. It does not touch the receipt and opens
// no unit of work; liquida calls it within its own and then reads the entry number from
// apunteEnCurso.
bool ContabilizaLiquidacion(const PeticionLiquidacion &p)
{
    const QString cuentaCaja = cuentaBanco(p.banco);
    // Only a bank that exists without an account gets here, as the other cases already fell back
    // to 570. Nothing has been posted yet.
    if (cuentaCaja.isEmpty()) {
        aviso(QStringLiteral("El banco %1 no tiene cuenta contable: désela en Entidades bancarias.").arg(p.banco.trimmed()));
        return false;
    }
    AsientoCartera a;
    a.fecha = p.fecha.toString(QStringLiteral("dd/MM/yyyy"));
    a.documento = data::DocumentoDeCobro(p.clave.factura);
    a.importe = p.importe;
    a.serie = SerieDeApunte(p.serie);
    // For a payment the two sides carry different texts, the second built on the document number;
    // a collection repeats one text on both.
    if (p.pago) {
        a.cuentaDebe = data::CuentaDeTercero(true, p.cliente);
        a.cuentaHaber = cuentaCaja;
        a.concepto1 = data::ConceptoDePago(p.clave.factura);
        a.concepto2 = QStringLiteral("Pago su Fra. Nº ") + a.documento;
    } else {
        a.cuentaDebe = cuentaCaja;
        a.cuentaHaber = data::CuentaDeTercero(false, p.cliente);
        a.concepto1 = data::ConceptoDeCobro(p.caja, p.clave.factura);
        a.concepto2 = a.concepto1;
    }
    return GrabaAsientoCartera(a);
}

// Only builds the question. Its two answers match the `eliminar` argument of LiquidaRecibo: yes
// deletes the receipt, no keeps it with its pending amount moved to paid. The journal entry is
// posted in both cases.
QString PreguntaQuitarRecibo(const QString &numero, double factura, bool pago, double importe)
{
    return QStringLiteral("El recibo %1 de la factura %2 se da por %3: %4. ¿Lo quita de la cartera?\n\n"
                          "Sí: sale de la cartera; su %5 queda en el diario.\n"
                          "No: sigue en la cartera, pagado y sin nada pendiente.")
        .arg(numero.trimmed(), TextoEntero(factura), pago ? QStringLiteral("pagado") : QStringLiteral("cobrado"),
             ui::FormateaNumero(importe, QStringLiteral("#,##0.00")),
             pago ? QStringLiteral("pago") : QStringLiteral("cobro"));
}

namespace {

// The settlement of LiquidaRecibo (`pagado` empty) and PagaHastaRecibo.
ResultadoLiquidacion liquida(const PeticionLiquidacion &p, std::optional<double> pagado, bool eliminar)
{
    // Order of the work: reread the receipt, settle the amount, post the entry, record the
    // collection, then update or delete the receipt. Each step relies on the one before, and a
    // refusal found before the posting leaves nothing to undo.
    const QString numero = p.clave.numero.trimmed();
    const QString nombre = NombreRecibo(numero, p.clave.factura, p.clave.serie);
    const QString noHecho = p.pago ? QStringLiteral("dado por pagado") : QStringLiteral("dado por cobrado");
    const auto importe = [](double x) { return ui::FormateaNumero(x, QStringLiteral("#,##0.00")); };
    try {
        dao::UnitOfWork trabajo(FicherosDeCartera());
        QString cambio = ReleeRecibo(p.clave);
        // What is posted is what is stored now; the user was asked about a figure.
        PeticionLiquidacion suya = p;
        // `cambio` means the stored receipt differs from what the user saw; `rechazo` means the
        // typed figure cannot be accepted. They are kept apart because they give different results
        // and messages.
        QString rechazo;
        if (cambio.isEmpty()) {
            const dao::Recordset &rs = *data::RsACUCARTERATABLA;
            // Rounded on reading, so that the equality and size tests below compare amounts and
            // not the tails of doubles.
            const double pendiente = RedondeaImporte(rs.value("ACUCARTERAIMPPENDIENTE").toDouble());
            const double yaPagado = RedondeaImporte(rs.value("ACUCARTERAIMPPAGADO").toDouble());
            suya.cliente = rs.value("ACUCARTERACODIGOCLIENTE").toString().trimmed();
            // Without a typed figure the whole pending amount is settled. If the user was asked
            // about 100.00 and 80.00 is pending now, the result is Cambiado and nothing is posted.
            if (!pagado) {
                suya.importe = pendiente;
                if (suya.importe != RedondeaImporte(p.importe))
                    cambio = QStringLiteral("tiene ahora %1 pendientes").arg(importe(suya.importe));
            } else {
                // What the typed figure adds to what is paid, within what is
                // still owed and on its side (a credit's figures are negative).
                suya.importe = RedondeaImporte(*pagado - yaPagado);
                // `pagado` is the new total paid, not an addition. With 30.00 paid and 70.00
                // pending, typing 50 posts 20.00; typing 120 would add 90.00 and is refused as
                // over what is owed; typing 10 would add -20.00 and is refused as a reduction.
                const QString elRecibo = QStringLiteral("El recibo %1 de la factura %2").arg(numero, TextoEntero(p.clave.factura));
                // The typed total equals what is already paid: this counts as settled, with no
                // entry and no write.
                if (suya.importe == 0)
                    return ResultadoLiquidacion::Liquidado;
                // Both signs must agree. A credit with -30.00 paid, -70.00 pending and -50 typed
                // adds -20.00 and passes. A pending amount of zero counts as positive, so a
                // further positive payment passes here and is refused by the size test that
                // follows.
                if ((pendiente >= 0) != (suya.importe > 0))
                    rechazo = elRecibo + QStringLiteral(" tiene %1 pagados: lo %2 no se rebaja en su casilla «Pagado». "
                                                        "Se deja como estaba.")
                                             .arg(importe(yaPagado), p.pago ? QStringLiteral("pagado")
                                                                            : QStringLiteral("cobrado"));
                else if (std::fabs(suya.importe) > std::fabs(pendiente))
                    rechazo = elRecibo + QStringLiteral(" es de %1 y tiene %2 pagados: no se le pueden dar por pagados "
                                                        "%3. Se deja como estaba.")
                                             .arg(importe(rs.value("ACUCARTERAIMPORTE").toDouble()),
                                                  importe(yaPagado), importe(*pagado));
            }
        }
        // The unit is rolled back before the message box, so it is not left open while the user
        // reads.
        if (!cambio.isEmpty()) {
            trabajo.rollback();
            AvisaReciboCambiado(nombre, cambio, noHecho);
            return cambio == YaNoExiste ? ResultadoLiquidacion::SinRecibo : ResultadoLiquidacion::Cambiado;
        }
        if (!rechazo.isEmpty()) {
            trabajo.rollback();
            aviso(rechazo);
            return ResultadoLiquidacion::Rechazado;
        }
        // Posted under the receipt's own series, and recorded with its key,
        // so that its invoice finds it and no other invoice does.
        const QString canal = data::RsACUCARTERATABLA->value("ACUCARTERACANAL").toString().trimmed();
        // A receipt without a series of its own is posted under the one the request brought.
        if (!canal.isEmpty())
            suya.serie = canal;
        // Posted before the receipt is altered, because the record of the collection needs the
        // entry's number.
        if (!ContabilizaLiquidacion(suya)) {
            trabajo.rollback();
            aviso(QStringLiteral("El recibo %1 no se ha dado por pagado: su asiento no se ha podido grabar.").arg(numero));
            return ResultadoLiquidacion::Fallida;
        }
        // Found again: the entry's posting used the portfolio's files.
        if (!buscaRecibo(p.clave))
            throw dao::Error(3021);
        dao::Recordset &rs = *data::RsACUCARTERATABLA;
        // The entry number comes from the shared record the posting has just filled, so no other
        // entry may be posted between the two.
        data::AnotaCobroDeRecibo(rs, suya.importe, p.fecha, data::apunteEnCurso().Asiento, eliminar);
        // Sought once more before the row is changed: Delete and Edit act on wherever the shared
        // cursor stands, and a lost position must end in an error rather than alter another
        // receipt.
        if (!buscaRecibo(p.clave))
            throw dao::Error(3021);
        if (eliminar) {
            rs.Delete();
        } else {
            // What paid gains, pending loses, so their sum stays the same: 30.00 and 70.00 with
            // 20.00 settled become 50.00 and 50.00. Negative figures follow the same sums: -30.00
            // and -70.00 with -20.00 become -50.00 and -50.00.
            data::GrabaFila(data::RsACUCARTERATABLA, [&] {
                rs.Edit();
                rs.setValue("ACUCARTERAIMPPAGADO",
                            RedondeaImporte(rs.value("ACUCARTERAIMPPAGADO").toDouble() + suya.importe));
                rs.setValue("ACUCARTERAIMPPENDIENTE",
                            RedondeaImporte(rs.value("ACUCARTERAIMPPENDIENTE").toDouble() - suya.importe));
            });
        }
        trabajo.commit();
        return ResultadoLiquidacion::Liquidado;
    } catch (const dao::Error &e) {
        aviso(QStringLiteral("No se ha podido dar por pagado el recibo %1: %2").arg(numero, e.description()));
    }
    return ResultadoLiquidacion::Fallida;
}

// A receipt of a remittance, read to be changed: through its remittance and
// bank, since the same numbers may repeat in other years and series.
dao::RecordsetRef reciboDeRemesa(const QString &recibo, double factura, const QString &remesa, const QString &banco,
                                 const QString &ejercicio, const QString &serie)
{
    // An empty year or series switches its condition off, which is why each is bound twice: once
    // for the test against '' and once for the comparison. The recordset is a Dynaset so that
    // callers can edit the row through it; they must test eof first, and use the first row when
    // several match.
    return data::BaseRecibosCartera->OpenRecordset(
        QStringLiteral("SELECT * FROM ACUCARTERATABLA WHERE ACUCARTERANUMRECIBO = ? AND ACUCARTERAFACTURA = ? "
                       "AND ACUCARTERARNUMREMESAS = ? AND ACUCARTERABANCO = ? AND (? = '' OR "
                       "TRIM(ACUCARTERAEJERCICIO) = ?) AND (? = '' OR UPPER(TRIM(COALESCE(ACUCARTERACANAL, ''))) = "
                       "UPPER(?))"),
        dao::RecordsetType::Dynaset,
        {recibo, factura, NumeroRemesaDeRecibos(remesa), banco.trimmed(), ejercicio.trimmed(), ejercicio.trimmed(),
         serie.trimmed(), serie.trimmed()});
}

} // namespace

// Settles all that is pending. `p.importe` is the figure shown to the user, and it must still
// equal the stored one.
ResultadoLiquidacion LiquidaRecibo(const PeticionLiquidacion &p, bool eliminar)
{
    return liquida(p, std::nullopt, eliminar);
}

// Settles up to a total paid of `pagado`. The receipt stays in the portfolio even when nothing is
// left pending, since `eliminar` is false here.
ResultadoLiquidacion PagaHastaRecibo(const PeticionLiquidacion &p, double pagado)
{
    return liquida(p, RedondeaImporte(pagado), false);
}

// Changes the portfolio of a receipt after checking the destination's key, the stored row, the
// bank charges of an unpaid receipt and the side it belongs to. Nothing is written until all of
// them have passed.
bool MueveRecibo(const ClaveRecibo &clave, const QString &destino)
{
    const QString a = destino.trimmed();
    try {
        dao::UnitOfWork trabajo(data::BaseRecibosCartera);
        // This check comes before ReleeRecibo because it moves the shared cursor; the other way
        // round, the edit below would not be on the receipt being moved. It is left out when the
        // portfolio is the same, as the receipt would find itself. The series is ignored, because
        // the index does not tell it apart.
        if (a != clave.cartera) {
            ClaveRecibo nueva = clave;
            nueva.cartera = a;
            if (hayClave(nueva)) {
                trabajo.rollback();
                aviso(QStringLiteral("La cartera %1 ya tiene el recibo %2 de la factura %3: no se ha movido.")
                          .arg(a, clave.numero.trimmed(), TextoEntero(clave.factura)));
                return false;
            }
        }
        if (const QString cambio = ReleeRecibo(clave); !cambio.isEmpty()) {
            trabajo.rollback();
            AvisaReciboCambiado(NombreRecibo(clave.numero, clave.factura, clave.serie), cambio,
                                QStringLiteral("movido a la cartera %1").arg(a));
            return false;
        }
        // A purchase's receipt is paid and a sale's collected: neither goes
        // where the other side's are settled or remitted.
        const bool compra =
            data::RsACUCARTERATABLA->value("ACUCARTERALADO").toString().trimmed() == data::LadoRecibos(true);
        // An unpaid receipt's copy holds the bank's charges typed into it
        // besides what came back; only in «Impagados» does a save of its
        // invoice tell them from the invoice's own, so it stays there.
        if (clave.cartera.trimmed() == data::CarteraImpagados && a != data::CarteraImpagados) {
            // Whatever is paid beyond the recorded collections counts as bank charges: 35.00 paid
            // with 20.00 recorded leaves 15.00, and the move is refused. With 20.00 and 20.00
            // nothing is left over and the receipt may go on.
            const double gastos =
                RedondeaImporte(data::RsACUCARTERATABLA->value("ACUCARTERAIMPPAGADO").toDouble() -
                                data::CobrosAnotadosDelRecibo(*data::RsACUCARTERATABLA));
            if (gastos > 0) {
                trabajo.rollback();
                aviso(QStringLiteral("El recibo %1 de la factura %2 es un impagado con %3 de gastos del banco: no se "
                                     "mueve de la cartera de impagados.")
                          .arg(clave.numero.trimmed(), TextoEntero(clave.factura),
                               ui::FormateaNumero(gastos, QStringLiteral("#,##0.00"))));
                return false;
            }
        }
        // The destination must be on the receipt's own side: a purchase goes only to a payments
        // portfolio, a sale only to one that is not.
        if (data::CarteraDePagos(a) != compra) {
            trabajo.rollback();
            aviso(QStringLiteral("El recibo %1 de la factura %2 es de %3: no se mueve a la cartera %4, que es de %5.")
                      .arg(clave.numero.trimmed(), TextoEntero(clave.factura),
                           compra ? QStringLiteral("una compra, que se paga al proveedor")
                                  : QStringLiteral("una venta, que se cobra al cliente"),
                           a, compra ? QStringLiteral("cobros a clientes") : QStringLiteral("pagos a proveedores")));
            return false;
        }
        // The cursor is still on the row ReleeRecibo found. Only the portfolio code changes; year,
        // invoice, number and series stay.
        data::GrabaFila(data::RsACUCARTERATABLA, [&] {
            data::RsACUCARTERATABLA->Edit();
            data::RsACUCARTERATABLA->setValue("ACUCARTERACODIGO", a);
        });
        // What was collected of it goes with it: a re-save counts a kept
        // receipt's collections by the portfolio it is in.
        data::PasaCobrosDeRecibo(*data::RsACUCARTERATABLA, clave.numero, a);
        trabajo.commit();
        return true;
    } catch (const dao::Error &e) {
        aviso(QStringLiteral("No se ha podido mover el recibo %1: %2").arg(clave.numero.trimmed(), e.description()));
    }
    return false;
}

// Marks a receipt of a remittance as returned and puts a copy of it, with a new number, in the
// unpaid portfolio. The original stays in the remittance with its flag set. Returns the copy's
// number; an empty string stands for a refusal or failure, which is told to the user, and also for
// a receipt already marked, which gives no message.
QString MarcaImpagado(const QString &remesa, const QString &banco, const ClaveRecibo &listado, const QString &serie,
                      const QDate &fecha)
{
    const QString recibo = listado.numero.trimmed();
    const double factura = listado.factura;
    try {
        dao::UnitOfWork trabajo(FicherosDeCartera());
        // A recordset of its own, held open to the end: the lookups and the posting that move the
        // shared cursors leave it on the original receipt, which is copied and flagged further
        // down.
        dao::RecordsetRef q = reciboDeRemesa(recibo, factura, remesa, banco, listado.ejercicio, listado.serie);
        const QString cambio = q->eof() ? YaNoExiste : CambioDesdeLaLista(listado.listado, *q);
        // Listed as unpaid already: the row says so, nothing to do.
        if (cambio.isEmpty() && marcado(q->value("ACUCARTERARECIBOIMPAGADO"))) {
            trabajo.rollback();
            return QString();
        }
        if (!cambio.isEmpty()) {
            trabajo.rollback();
            AvisaReciboCambiado(NombreRecibo(recibo, factura, listado.serie), cambio,
                                QStringLiteral("marcado impagado"));
            return QString();
        }
        const QString ejercicio = q->value("ACUCARTERAEJERCICIO").toString().trimmed();
        // Its entry and the unpaid copy's number go under its own series.
        const QString suSerie = SerieDeRecibos({q->value("ACUCARTERACANAL").toString()}, serie);
        const QString numeroRemesa = remesa.trimmed();
        const QString entidad = banco.trimmed();
        // Besides testing that both exist, this places both cursors: the credited flag, the
        // collection type and the accounts are read from them below.
        if (!data::BuscaFila(data::RsREMESAS, QStringLiteral("REMESAINDICE"), {numeroRemesa, entidad})
            || !data::BuscaFila(data::RsENTIDAD, QStringLiteral("ENTIDADINDICE"), {entidad})) {
            trabajo.rollback();
            aviso(QStringLiteral("No existe la remesa %1 o el banco %2: el recibo %3 no se ha marcado impagado.")
                      .arg(numeroRemesa, entidad, recibo));
            return QString();
        }
        // The two flags answer different questions. The receipt's own decides the amount:
        // credited, with 100.00 invoiced and 20.00 paid, 80.00 comes back; otherwise the stored
        // pending amount does. Either flag, the receipt's or the remittance's, decides the account
        // it comes back from.
        const bool reciboAbonado = marcado(q->value("ACUCARTERARECIBOABONADORECIBO"));
        const bool abonado = reciboAbonado || marcado(data::RsREMESAS->value("REMESAABONADA"));
        // A receipt the bank credited has nothing pending left: what comes
        // back is what the remittance sent, all that was not paid before it.
        const double devuelto =
            reciboAbonado ? RedondeaImporte(q->value("ACUCARTERAIMPORTE").toDouble() -
                                            q->value("ACUCARTERAIMPPAGADO").toDouble())
                          : q->value("ACUCARTERAIMPPENDIENTE").toDouble();
        const bool descuento = RemesaAlDescuento(data::RsREMESAS->value("REMESATIPOCOBRO"));
        // Once credited the bank takes it back from the account; before, it
        // leaves what the remittance's entry put on the risk account.
        const QString contrapartida = abonado ? CuentaDeEntidad(*data::RsENTIDAD)
                                              : CuentaRiesgo(*data::RsENTIDAD, descuento);
        // AbonaRemesa later posts REMESAPENDIENTE, so a return before the credit must lower it:
        // 1000.00 less a returned 200.00 leaves 800.00 for the bank to credit. This is written
        // before the entry is posted, while the cursor is still on the remittance.
        if (!abonado) {
            dao::Recordset &rem = *data::RsREMESAS;
            data::GrabaFila(data::RsREMESAS, [&] {
                rem.Edit();
                rem.setValue("REMESAPENDIENTE", RedondeaImporte(rem.value("REMESAPENDIENTE").toDouble() - devuelto));
            });
        }
        // The customer owes the amount again, so its account is debited and the bank's account or
        // risk account is credited.
        AsientoCartera asiento;
        asiento.fecha = fecha.toString(QStringLiteral("dd/MM/yyyy"));
        asiento.documento = RellenaCeros(TextoEntero(factura), 10);
        asiento.concepto1 = QStringLiteral("Impagado Remesa Nº ") + numeroRemesa + QStringLiteral(" Fra. Nº ")
                            + TextoEntero(factura) + QStringLiteral("/Rbo. ") + TextoEntero(ValorDeTexto(recibo));
        asiento.concepto2 = asiento.concepto1;
        asiento.cuentaDebe = CuentaClienteRemesa(q->value("ACUCARTERACODIGOCLIENTE").toString());
        asiento.cuentaHaber = contrapartida;
        asiento.importe = devuelto;
        asiento.serie = suSerie;
        if (!GrabaAsientoCartera(asiento)) {
            trabajo.rollback();
            aviso(QStringLiteral("El recibo %1 no se ha marcado impagado: su asiento no se ha podido grabar.").arg(recibo));
            return QString();
        }
        // A number already taken (each year counts apart) is passed over: by
        // any receipt of the invoice, in whichever portfolio it lies.
        const auto tomado = [&](double n) {
            // Year, invoice, side and series must all match for a number to be taken. COALESCE
            // lets a null side or series match the empty text that toString gives for a null.
            dao::RecordsetRef t = data::BaseRecibosCartera->OpenRecordset(
                QStringLiteral("SELECT 1 FROM ACUCARTERATABLA WHERE TRIM(ACUCARTERAEJERCICIO) = ? AND "
                               "ACUCARTERAFACTURA = ? AND TRIM(ACUCARTERANUMRECIBO) = ? AND "
                               "COALESCE(ACUCARTERALADO, '') = ? AND COALESCE(ACUCARTERACANAL, '') = ? LIMIT 1"),
                dao::RecordsetType::Snapshot,
                {ejercicio, factura, TextoEntero(n), q->value("ACUCARTERALADO").toString(),
                 q->value("ACUCARTERACANAL").toString()});
            const bool hay = !t->eof();
            t->Close();
            return hay;
        };
        QString nuevo;
        // Each pass asks the counter for a number and keeps the first that both searches report
        // free. When the series has no counter, error 3021 leaves n at 0: the first pass tries 0,
        // and if it is taken the second pass stops, since it would only try 0 again. Other
        // database errors go to the outer catch. The limit of 1000 passes keeps the search finite.
        for (int intento = 0; intento < 1000; ++intento) {
            double n = 0;
            try {
                n = data::SiguienteNumeroContador(QStringLiteral("EmpNumRecibosVentas"), suSerie);
            } catch (const dao::Error &e) {
                if (e.number() != 3021)
                    throw;
                if (intento > 0)
                    break; // a series without counters has only the number 0
            }
            if (!buscaRecibo({ejercicio, data::CarteraImpagados, factura, TextoEntero(n)}) && !tomado(n)) {
                nuevo = TextoEntero(n);
                break;
            }
        }
        // The entry and the lower pending amount are already written by now, so they have to be
        // rolled back too.
        if (nuevo.isEmpty()) {
            trabajo.rollback();
            aviso(QStringLiteral("No hay número libre para el recibo impagado %1: no se ha marcado.").arg(recibo));
            return QString();
        }

        dao::Recordset &rs = *data::RsACUCARTERATABLA;
        data::GrabaFila(data::RsACUCARTERATABLA, [&] {
            rs.AddNew();
            // Copies the original column by column, so columns not named here travel as well.
            // Nulls are skipped and texts trimmed.
            for (int i = 0; i < q->fieldCount(); ++i) {
                const QVariant v = q->value(i);
                if (v.isNull())
                    continue;
                try {
                    rs.setValue(q->fieldName(i), v.typeId() == QMetaType::QString ? QVariant(v.toString().trimmed()) : v);
                } catch (const dao::Error &e) {
                    if (e.number() != 3265)
                        throw;
                    // a column of the query that the table does not have
                }
            }
            // Set after the copy, which would otherwise overwrite them. The paid amount stays as
            // copied: with 100.00 invoiced and 20.00 paid, the copy shows 20.00 paid and 80.00
            // pending. Without a remittance number it does not belong to the remittance.
            rs.setValue("ACUCARTERACODIGO", data::CarteraImpagados);
            rs.setValue("ACUCARTERANUMRECIBO", nuevo);
            rs.setValue("ACUCARTERAIMPPENDIENTE", devuelto);
            rs.setValue("ACUCARTERARNUMREMESAS", QVariant());
            rs.setValue("ACUCARTERARECIBOABONADORECIBO", QVariant());
        });
        // The copy carries as paid what was collected of the receipt before
        // (a part typed into its «Pagado» cell): that collection goes with
        // it, so that the copy taken out of the portfolio takes it too.
        data::PasaCobrosDeRecibo(*q, nuevo, data::CarteraImpagados);
        // The original keeps its remittance number and bank. Its flag makes AbonaRemesa pass over
        // it and DeshazRemesa refuse the remittance; clearing the credited mark keeps it from
        // being taken for a credited receipt.
        data::GrabaFila(q, [&] {
            q->Edit();
            q->setValue("ACUCARTERARECIBOIMPAGADO", QStringLiteral("1"));
            q->setValue("ACUCARTERARECIBOABONADORECIBO", QVariant());
        });
        q->Close();
        trabajo.commit();
        return nuevo;
    } catch (const dao::Error &e) {
        aviso(QStringLiteral("No se ha podido marcar impagado el recibo %1: %2").arg(recibo, e.description()));
    }
    return QString();
}

// Undoes a remittance the bank has not credited: reverses each receipt's amount in the journal,
// releases the receipts and deletes the remittance. All refusals on its state come before the
// first entry is posted.
ResultadoDeshacer DeshazRemesa(const QString &remesa, const QString &banco, const QString &serie, const QDate &fecha)
{
    const QString numero = remesa.trimmed();
    const QString entidad = banco.trimmed();
    try {
        dao::UnitOfWork trabajo(FicherosDeCartera());
        if (!data::BuscaFila(data::RsREMESAS, QStringLiteral("REMESAINDICE"), {numero, entidad})) {
            trabajo.rollback();
            aviso(QStringLiteral("La remesa %1 del banco %2 ya no existe.").arg(numero, entidad));
            return ResultadoDeshacer::Fallida;
        }
        const dao::Recordset &rem = *data::RsREMESAS;
        if (marcado(rem.value("REMESAABONADA"))) {
            trabajo.rollback();
            aviso(QStringLiteral("La remesa %1 ya está abonada por el banco: no se puede deshacer.").arg(numero));
            return ResultadoDeshacer::Abonada;
        }
        // Read while the cursor is on the remittance, as the entries posted below can move it.
        const bool descuento = RemesaAlDescuento(rem.value("REMESATIPOCOBRO"));

        struct Liberado {
            QString numero, cliente;
            double factura, pendiente;
            QString serie;
        };
        // The receipts are read into memory and the query closed before any posting, so the loop
        // of entries does not depend on an open recordset.
        std::vector<Liberado> recibos;
        QStringList abonados, impagados;
        dao::RecordsetRef q = data::BaseRecibosCartera->OpenRecordset(
            QStringLiteral("SELECT ACUCARTERANUMRECIBO, ACUCARTERAFACTURA, ACUCARTERACODIGOCLIENTE, "
                           "ACUCARTERAIMPPENDIENTE, ACUCARTERARECIBOABONADORECIBO, ACUCARTERARECIBOIMPAGADO, "
                           "ACUCARTERACANAL FROM "
                           "ACUCARTERATABLA WHERE ACUCARTERARNUMREMESAS = ? AND ACUCARTERABANCO = ? ORDER BY "
                           "ACUCARTERAFACTURA, ACUCARTERANUMRECIBO"),
            dao::RecordsetType::Snapshot, {NumeroRemesaDeRecibos(numero), entidad});
        for (; !q->eof(); q->MoveNext()) {
            const QString r = q->value(0).toString().trimmed();
            // A receipt with both flags is listed as credited only, so that reason is the one
            // reported.
            if (marcado(q->value(4)))
                abonados << r;
            else if (marcado(q->value(5)))
                impagados << r;
            recibos.push_back({r, q->value(2).toString(), q->value(1).toDouble(), q->value(3).toDouble(),
                               q->value(6).toString()});
        }
        q->Close();
        // Tested apart from the remittance's own flag: a single credited receipt is enough to
        // refuse.
        if (!abonados.isEmpty()) {
            trabajo.rollback();
            aviso(QStringLiteral("La remesa %1 tiene recibos abonados por el banco (%2): no se puede deshacer.")
                      .arg(numero, abonados.join(QStringLiteral(", "))));
            return ResultadoDeshacer::Abonada;
        }
        if (!impagados.isEmpty()) {
            // Released, they would be owed twice: here and in the unpaid portfolio.
            trabajo.rollback();
            aviso(QStringLiteral("La remesa %1 tiene recibos impagados (%2) que siguen en la cartera de impagados: no "
                                 "se puede deshacer.")
                      .arg(numero, impagados.join(QStringLiteral(", "))));
            return ResultadoDeshacer::ConImpagados;
        }

        // The remittance's entries credited each customer: released, the
        // receipt is owed again, or a new remittance would credit it twice.
        QString cuentaRiesgo;
        // The bank is needed only for the entries, so a remittance without receipts can be undone
        // even when its bank no longer exists.
        if (!recibos.empty()) {
            if (!data::BuscaFila(data::RsENTIDAD, QStringLiteral("ENTIDADINDICE"), {entidad})) {
                trabajo.rollback();
                aviso(QStringLiteral("No existe el banco %1 (Archivo → Datos financieros → Entidades bancarias): la "
                                     "remesa %2 no se ha deshecho.").arg(entidad, numero));
                return ResultadoDeshacer::Fallida;
            }
            cuentaRiesgo = CuentaRiesgo(*data::RsENTIDAD, descuento);
        }
        // One entry per receipt, each under its own customer and series: receipts of 100.00 and
        // 250.00 give two entries, not one of 350.00.
        for (const Liberado &l : recibos) {
            AsientoCartera a;
            a.fecha = fecha.toString(QStringLiteral("dd/MM/yyyy"));
            a.documento = RellenaCeros(TextoEntero(l.factura), 10);
            a.concepto1 = QStringLiteral("Anulación Remesa Nº ") + numero + QStringLiteral(" Fra. Nº ")
                          + TextoEntero(l.factura) + QStringLiteral("/Rbo. ") + TextoEntero(ValorDeTexto(l.numero));
            a.concepto2 = a.concepto1;
            a.cuentaDebe = CuentaClienteRemesa(l.cliente);
            a.cuentaHaber = cuentaRiesgo;
            a.importe = l.pendiente;
            a.serie = SerieDeRecibos({l.serie}, serie);
            // A refusal at the second receipt also undoes the first one's entry, since they share
            // the unit of work.
            if (!GrabaAsientoCartera(a)) {
                trabajo.rollback();
                aviso(QStringLiteral("La remesa %1 no se ha deshecho: el asiento del recibo %2 no se ha podido grabar.")
                          .arg(numero, l.numero));
                return ResultadoDeshacer::Fallida;
            }
        }
        // Receipts are matched by the number in the form NumeroRemesaDeRecibos gives, while the
        // REMESAS row below is matched by the trimmed text; the two must not be swapped. The
        // receipts' bank is left as it is.
        data::BaseRecibosCartera->Execute(
            QStringLiteral("UPDATE ACUCARTERATABLA SET ACUCARTERARNUMREMESAS = NULL, ACUCARTERARECIBOABONADORECIBO = "
                           "NULL, ACUCARTERARECIBOIMPAGADO = NULL WHERE ACUCARTERARNUMREMESAS = ? AND "
                           "ACUCARTERABANCO = ?"),
            {NumeroRemesaDeRecibos(numero), entidad});
        data::BaseRecibosCartera->Execute(
            QStringLiteral("DELETE FROM REMESAS WHERE REMESANUMERO = ? AND REMESABANCO = ?"), {numero, entidad});
        trabajo.commit();
        return ResultadoDeshacer::Deshecha;
    } catch (const dao::Error &e) {
        aviso(QStringLiteral("No se ha podido deshacer la remesa %1: %2").arg(numero, e.description()));
    }
    return ResultadoDeshacer::Fallida;
}

// Takes the given receipts out of a remittance and lowers its totals. It opens no unit of work and
// catches no dao::Error: on false or a throw, receipts earlier in the list are already posted and
// released, so the caller must hold a unit of work and roll it back.
bool SacaRecibosDeRemesa(const QString &remesa, const QString &banco, const std::vector<ClaveRecibo> &recibos,
                         const QString &serie, const QDate &fecha)
{
    const QString numero = remesa.trimmed();
    const QString entidad = banco.trimmed();
    // Nothing to take out counts as done, even if the remittance or the bank does not exist.
    if (recibos.empty())
        return true;
    if (!data::BuscaFila(data::RsREMESAS, QStringLiteral("REMESAINDICE"), {numero, entidad})
        || !data::BuscaFila(data::RsENTIDAD, QStringLiteral("ENTIDADINDICE"), {entidad})) {
        aviso(QStringLiteral("No existe la remesa %1 o el banco %2: no se han sacado recibos de ella.").arg(numero, entidad));
        return false;
    }
    // Worked out once before the loop, while both cursors are in place; the entries posted in it
    // can move them.
    const QString cuentaRiesgo =
        CuentaRiesgo(*data::RsENTIDAD, RemesaAlDescuento(data::RsREMESAS->value("REMESATIPOCOBRO")));
    double fuera = 0;
    for (const ClaveRecibo &c : recibos) {
        const QString recibo = c.numero.trimmed();
        dao::RecordsetRef q = reciboDeRemesa(recibo, c.factura, numero, entidad, c.ejercicio, c.serie);
        const QString cambio = q->eof() ? YaNoExiste : CambioDesdeLaLista(c.listado, *q);
        if (!cambio.isEmpty()) {
            AvisaReciboCambiado(NombreRecibo(recibo, c.factura, c.serie), cambio,
                                QStringLiteral("sacado de la remesa %1").arg(numero));
            return false;
        }
        // This stored amount, not the list's, goes both into the reversing entry and into the sum
        // taken off the remittance, so the two agree.
        const double pendiente = q->value("ACUCARTERAIMPPENDIENTE").toDouble();
        AsientoCartera a;
        a.fecha = fecha.toString(QStringLiteral("dd/MM/yyyy"));
        a.documento = RellenaCeros(TextoEntero(c.factura), 10);
        a.concepto1 = QStringLiteral("Anulación Remesa Nº ") + numero + QStringLiteral(" Fra. Nº ")
                      + TextoEntero(c.factura) + QStringLiteral("/Rbo. ") + TextoEntero(ValorDeTexto(recibo));
        a.concepto2 = a.concepto1;
        a.cuentaDebe = CuentaClienteRemesa(q->value("ACUCARTERACODIGOCLIENTE").toString());
        a.cuentaHaber = cuentaRiesgo;
        a.importe = pendiente;
        a.serie = SerieDeRecibos({q->value("ACUCARTERACANAL").toString()}, serie);
        if (!GrabaAsientoCartera(a)) {
            aviso(QStringLiteral("El recibo %1 no se ha sacado de la remesa %2: su asiento no se ha podido grabar.")
                      .arg(recibo, numero));
            return false;
        }
        // Edited through its own recordset, which the posting did not move. Only the remittance
        // number is cleared; from then on reciboDeRemesa no longer finds the receipt under this
        // remittance.
        data::GrabaFila(q, [&] {
            q->Edit();
            q->setValue("ACUCARTERARNUMREMESAS", QVariant());
        });
        q->Close();
        fuera += pendiente;
    }
    // The entries moved the tables' cursors: the remittance is sought again.
    if (!data::BuscaFila(data::RsREMESAS, QStringLiteral("REMESAINDICE"), {numero, entidad}))
        throw dao::Error(dao::err::NoCurrentRecord);
    dao::Recordset &rem = *data::RsREMESAS;
    // Both totals drop by the same sum: 1000.00 with 800.00 pending, less receipts of 300.00,
    // becomes 700.00 with 500.00 pending. The remittance row stays, even when its last receipt has
    // left.
    data::GrabaFila(data::RsREMESAS, [&] {
        rem.Edit();
        rem.setValue("REMESAIMPORTE", RedondeaImporte(rem.value("REMESAIMPORTE").toDouble() - fuera));
        rem.setValue("REMESAPENDIENTE", RedondeaImporte(rem.value("REMESAPENDIENTE").toDouble() - fuera));
    });
    return true;
}

} // namespace torvex::finance
