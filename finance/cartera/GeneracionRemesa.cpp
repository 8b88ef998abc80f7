/*
 * Turns ticked receipts into a stored remittance with its journal entries. GeneraRemesa reads the
 * bank row first, then works inside one unit of work. A first pass rereads each receipt and sorts
 * it into hallados or into one of the result's lists of receipts left out; a second pass stamps
 * and posts those found, and the remittance row is added last. Both passes move the same shared
 * recordset, RsACUCARTERATABLA, so whatever must outlive a seek is copied. Once the unit is open,
 * it is ended by commit, rollback or unwinding before this code shows a message.
 */
#include "finance/cartera/GeneracionRemesa.h"

#include "data/Filas.h"
#include "data/ModuloFichero.h"
#include "data/companias/EntidadesBancarias.h"
#include "data/companias/RecibosCartera.h"
#include "data/empresa/RutaEjercicio.h"
#include "data/maestros/Clientes.h"
#include "data/ventas/Facturas.h"
#include "finance/cartera/AsientoCartera.h"
#include "finance/cartera/ListaRemesas.h"
#include "finance/cartera/ReglasCartera.h"
#include "platform/core/Redondeo.h"
#include "platform/core/Sesion.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/Error.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/UnitOfWork.h"
#include "platform/ui/Dialogos.h"

#include <QDateTime>
#include <QFileInfo>

#include <algorithm>
#include <optional>

namespace torvex::finance {

namespace {

// What the second pass needs of a receipt, copied while the shared recordset stands on its row.
// The key fields let it be sought again; pendiente is both added to the remittance's amount and
// posted, so the entries and the total come from the same figures.
struct ReciboHallado {
    QString ejercicio;
    QString numero;
    double factura = 0;
    QString cliente;
    double pendiente = 0;
    QDate vencimiento;
    QString serie; // its invoice's
};

// What the bank's remittances for discount still owe the bank: those not
// sent as a file yet and not credited.
double pendienteDelBanco(const QString &banco)
{
    dao::RecordsetRef q = data::BaseRecibosCartera->OpenRecordset(
        QStringLiteral("SELECT REMESAIMPORTE FROM REMESAS WHERE REMESABANCO = ? AND REMESADISCO IS NULL AND "
                       "REMESAABONADA = '0'"),
        dao::RecordsetType::Snapshot, {banco});
    // Stays 0 for a bank with no such rows, so the new remittance is then measured against the
    // risk alone.
    double total = 0;
    for (; !q->eof(); q->MoveNext())
        total += q->value(0).toDouble();
    q->Close();
    return total;
}

// Whether the receipt's invoice comes to nothing or less: a credit note
// (series "AB", whose total counts against), or an invoice corrected past
// zero after one of its receipts was collected or remitted, which kept it
// as it was. The bank collects nothing of it, whatever that receipt says.
// False when the invoice is not there to read.
bool deUnAbono(const QString &ejercicio, const QString &serie, double factura)
{
    // Shared by both branches below, which differ only in the database they read. An empty
    // optional means that no invoice has that number and series, which is kept apart from an
    // invoice whose total is 0.
    const auto total = [&](dao::Database &b) -> std::optional<double> {
        dao::RecordsetRef q = b.OpenRecordset(
            QStringLiteral("SELECT FACTURATotal FROM FacturaTabla WHERE FACTURANumero = ? AND FACTURACanal = ?"),
            dao::RecordsetType::Snapshot, {factura, serie});
        std::optional<double> t;
        if (!q->eof())
            t = q->value(0).toDouble();
        q->Close();
        return t;
    };
    std::optional<double> t;
    // The active year's invoices are read through the connection already open; another year's, or
    // the active one's when that connection is closed, from the year's own file, opened read-only
    // and closed again. A dao::Error raised here is not caught, so it reaches GeneraRemesa and
    // fails the whole remittance.
    if (ejercicio == sesion().EjercicioActivo.trimmed() && data::BaseFacturas.isSet() && data::BaseFacturas->isOpen()) {
        t = total(*data::BaseFacturas);
    } else if (const std::optional<QString> ruta = data::RutaAnual(QStringLiteral("Facturas"), ejercicio, QStringLiteral(".MDB"))) {
        const QString fichero = dao::DBEngine::resolvePath(*ruta);
        if (!QFileInfo::exists(fichero))
            return false;
        const dao::DatabaseRef b = data::EspacioTrabajo().OpenDatabase(fichero, dao::OpenMode::ReadOnly);
        t = total(*b);
        b->Close();
    }
    // The sign is turned for series AB before the comparison: a total of 50 under AB counts as -50
    // and gives true, while 50 under another series gives false. A total that rounds to 0 also
    // gives true.
    return t && RedondeaImporte(serie == QLatin1String("AB") ? -*t : *t) <= 0;
}

// Numbers run per bank: the highest one (as a number) plus one, read inside
// the unit's write transaction, so no other workstation can take it first.
QString siguienteNumero(const QString &banco)
{
    dao::RecordsetRef q = data::BaseRecibosCartera->OpenRecordset(
        QStringLiteral("SELECT REMESANUMERO FROM REMESAS WHERE REMESABANCO = ?"), dao::RecordsetType::Snapshot,
        {banco});
    // Compared as numbers because the column is read as text, where "9" would sort above "10": a
    // bank with 9 and 10 gets 11, and one without remittances gets 1.
    double mayor = 0;
    for (; !q->eof(); q->MoveNext())
        mayor = std::max(mayor, ValorDeTexto(q->value(0).toString()));
    q->Close();
    return TextoEntero(mayor + 1);
}

// Thrown when the journal refuses an entry, to leave the posting loop and the unit of work at
// once. It is a type of its own so that its handler can name the receipt, which a dao::Error would
// not carry.
struct AsientoRechazado {
    QString recibo;
};

} // namespace

ResultadoRemesa GeneraRemesa(const PeticionRemesa &p)
{
    ResultadoRemesa r;
    if (p.recibos.empty())
        return r;
    const QString banco = p.banco.trimmed();
    QString cuentaBanco;
    double riesgo = 0;
    try {
        // BuscaFila leaves RsENTIDAD on the bank's row, and the risk and the account are read from
        // there, so nothing may move that recordset in between.
        if (banco.isEmpty() || !data::BuscaFila(data::RsENTIDAD, QStringLiteral("ENTIDADINDICE"), {banco})) {
            AvisoRemesas(QStringLiteral("No existe el banco «%1» (Archivo → Datos financieros → Entidades bancarias): la remesa no se ha "
                                        "generado.").arg(banco));
            r.estado = ResultadoRemesa::Estado::Fallida;
            return r;
        }
        const dao::Recordset &e = *data::RsENTIDAD;
        riesgo = e.value("ENTRIESGOSCONCED").toDouble();
        cuentaBanco = CuentaRiesgo(e, p.descuento);
        // Said here, before any receipt is touched: the journal would only
        // name an empty account.
        if (cuentaBanco.isEmpty()) {
            AvisoRemesas(QStringLiteral("El banco «%1» no tiene cuenta de riesgo %2 (Archivo → Datos financieros → "
                                        "Entidades bancarias): la remesa no se ha generado.")
                             .arg(banco, p.descuento ? QStringLiteral("de descuento") : QStringLiteral("de cobro")));
            r.estado = ResultadoRemesa::Estado::Fallida;
            return r;
        }
    } catch (const dao::Error &e) {
        AvisoRemesas(QStringLiteral("No se ha podido leer el banco «%1»: %2").arg(banco, e.description()));
        r.estado = ResultadoRemesa::Estado::Fallida;
        return r;
    }

    // The recordset with an Edit or AddNew still open, or null. It is declared outside the try so
    // that the handlers can cancel the pending change; it must be set right after each Edit or
    // AddNew and cleared right after its Update.
    dao::Recordset *enEdicion = nullptr;
    try {
        // Neither handler below rolls back by itself: an exception destroys trabajo without a
        // commit before the handler runs.
        dao::UnitOfWork trabajo(FicherosDeCartera());
        dao::Recordset &rec = *data::RsACUCARTERATABLA;
        rec.setIndex(QStringLiteral("ACUCARTERINDICE"));
        // Leaves rec on the receipt when it returns true, and the reads that follow rely on that
        // position. The series is not part of the index key, so it is compared afterwards: a row
        // with the same key but another invoice's series counts as not found.
        const auto busca = [&](const QString &ejercicio, const QString &numero, double factura, const QString &serie) {
            rec.Seek(QStringLiteral("="), {ejercicio, p.cartera, factura, numero.trimmed()});
            return !rec.noMatch() &&
                   rec.value("ACUCARTERACANAL").toString().trimmed().compare(serie.trimmed(), Qt::CaseInsensitive) == 0;
        };

        // What is still open in the portfolio goes in, with its stored amounts;
        // a receipt ticked twice goes in once.
        std::vector<ReciboHallado> hallados;
        for (const ReciboParaRemesa &t : p.recibos) {
            const QString ejercicio = (t.ejercicio.trimmed().isEmpty() ? p.ejercicio : t.ejercicio).trimmed();
            // Compares the parts of the seek key that can differ within one request; the portfolio
            // is the same for all. Without this, a receipt ticked twice would be added to the
            // amount and posted twice.
            const bool repetido = std::any_of(hallados.begin(), hallados.end(), [&](const ReciboHallado &h) {
                return h.ejercicio == ejercicio && h.factura == t.factura && h.numero == t.numero.trimmed();
            });
            if (repetido)
                continue;
            // The remittance number is checked again here because another workstation may have
            // taken the receipt since it was listed.
            if (!busca(ejercicio, t.numero, t.factura, t.serie) || !rec.value("ACUCARTERARNUMREMESAS").isNull()) {
                r.omitidos << t.numero.trimmed();
                continue;
            }
            // A supplier's debt is paid from the suppliers' portfolio: the bank
            // never collects it as a customer's.
            if (rec.value("ACUCARTERALADO").toString().trimmed() == data::LadoRecibos(true)) {
                r.deProveedores << t.numero.trimmed();
                continue;
            }
            // A pending amount that rounds to 0 is named as paid, and any other amount refused
            // here as a credit: 0 goes to pagados, -25 to abonos.
            if (!SeRemesa(rec.value("ACUCARTERAIMPPENDIENTE").toDouble())) {
                (RedondeaImporte(rec.value("ACUCARTERAIMPPENDIENTE").toDouble()) == 0 ? r.pagados : r.abonos)
                    << t.numero.trimmed();
                continue;
            }
            // A receipt for something to collect whose invoice owes the customer instead.
            if (RedondeaImporte(rec.value("ACUCARTERAIMPPENDIENTE").toDouble()) > 0 &&
                deUnAbono(ejercicio, rec.value("ACUCARTERACANAL").toString().trimmed(), t.factura)) {
                r.deAbonos << t.numero.trimmed();
                continue;
            }
            // A receipt without a due date is kept, with an invalid QDate in its place.
            const QVariant vence = rec.value("ACUCARTERAVENCIMIENTO");
            hallados.push_back({ejercicio, t.numero.trimmed(), t.factura, rec.value("ACUCARTERACODIGOCLIENTE").toString(),
                                rec.value("ACUCARTERAIMPPENDIENTE").toDouble(),
                                vence.isNull() ? QDate() : vence.toDateTime().date(),
                                rec.value("ACUCARTERACANAL").toString().trimmed()});
        }
        // Joins one sentence per reason, each on its own line, and says nothing when no receipt
        // was left out. It must run after the commit or rollback, so that the unit is not held
        // open while the message is up.
        const auto avisaOmitidos = [&] {
            QStringList partes;
            if (!r.omitidos.isEmpty())
                partes << TextoRecibosOmitidos + r.omitidos.join(QStringLiteral(", ")) + QLatin1Char('.');
            if (!r.pagados.isEmpty())
                partes << TextoPagadosOmitidos + r.pagados.join(QStringLiteral(", ")) + QLatin1Char('.');
            if (!r.abonos.isEmpty())
                partes << TextoAbonosOmitidos + r.abonos.join(QStringLiteral(", ")) + QLatin1Char('.');
            if (!r.deAbonos.isEmpty())
                partes << TextoDeAbonosOmitidos + r.deAbonos.join(QStringLiteral(", ")) + QLatin1Char('.');
            if (!r.deProveedores.isEmpty())
                partes << TextoProveedoresOmitidos + r.deProveedores.join(QStringLiteral(", ")) + QLatin1Char('.');
            if (!partes.isEmpty())
                AvisoRemesas(partes.join(QLatin1Char('\n')));
        };
        // The state is left at SinRecibos, its initial value: having nothing to remit is not a
        // failure.
        if (hallados.empty()) {
            trabajo.rollback();
            avisaOmitidos();
            return r;
        }
        // Rounded at each addition, so that binary remainders do not build up over many receipts.
        for (const ReciboHallado &h : hallados)
            r.importe = RedondeaImporte(r.importe + h.pendiente);

        // Only a discount is checked, and a granted risk of 0 means no limit. Reaching the limit
        // is allowed: with a risk of 10000 and 7000 outstanding, 3000 passes and 3001 is refused.
        // The new row is not stored yet, so its amount is not counted twice.
        if (p.descuento && riesgo != 0
            && RedondeaImporte(pendienteDelBanco(banco) + r.importe) > RedondeaImporte(riesgo)) {
            trabajo.rollback();
            ui::dialogos().MsgBox(TextoRiesgoSuperado, ui::vbOKOnly | ui::vbInformation, TituloRemesas);
            r.estado = ResultadoRemesa::Estado::RiesgoSuperado;
            return r;
        }

        r.numero = siguienteNumero(banco);
        const QString apertura =
            p.descuento ? QStringLiteral("Remesa al Descuento Nº ") : QStringLiteral("Remesa al Cobro Nº ");
        // The first pass left the cursor on the last receipt it looked at, so each one is sought
        // again before its Edit.
        for (const ReciboHallado &h : hallados) {
            busca(h.ejercicio, h.numero, h.factura, h.serie);
            rec.Edit();
            enEdicion = &rec;
            rec.setValue("ACUCARTERARNUMREMESAS", r.numero);
            rec.setValue("ACUCARTERABANCO", banco);
            AsientoCartera a;
            a.fecha = p.fecha.toString(QStringLiteral("dd/MM/yyyy"));
            a.documento = RellenaCeros(TextoEntero(h.factura), 10);
            // Remittance 12, invoice 345 and receipt "02" for collection give "Remesa al Cobro Nº
            // 12 Fra. Nº 345/Rbo. 2".
            a.concepto1 = apertura + r.numero + QStringLiteral(" Fra. Nº ") + TextoEntero(h.factura)
                          + QStringLiteral("/Rbo. ") + TextoEntero(ValorDeTexto(h.numero));
            a.concepto2 = a.concepto1;
            a.cuentaDebe = cuentaBanco;
            a.cuentaHaber = CuentaClienteRemesa(h.cliente);
            a.importe = h.pendiente;
            a.serie = SerieDeRecibos({h.serie}, p.serie);
            // Posted while the receipt's edit is still open, so a refusal leaves enEdicion set and
            // the handler cancels that edit.
            if (!GrabaAsientoCartera(a))
                throw AsientoRechazado{h.numero};
            rec.Update();
            enEdicion = nullptr;
        }

        // REMESADISCO is not set here, so pendienteDelBanco can count this row in the bank's next
        // discount.
        dao::Recordset &rem = *data::RsREMESAS;
        rem.AddNew();
        enEdicion = &rem;
        rem.setValue("REMESANUMERO", r.numero);
        rem.setValue("REMESABANCO", banco);
        rem.setValue("REMESACARTERA", QStringLiteral("0003"));
        rem.setValue("REMESAFECHA", p.fecha);
        rem.setValue("REMESAIMPORTE", r.importe);
        rem.setValue("REMESAPAGADA", 0.0);
        rem.setValue("REMESAPENDIENTE", r.importe);
        rem.setValue("REMESAREFERENCIA", QString());
        rem.setValue("REMESAABONADA", QStringLiteral("0"));
        rem.setValue("REMESATIPOCOBRO", p.descuento ? QStringLiteral("0") : QStringLiteral("1"));
        rem.Update();
        enEdicion = nullptr;
        trabajo.commit();
        // Set only after the commit has returned; a commit that throws ends in Fallida instead.
        r.estado = ResultadoRemesa::Estado::Generada;
        r.recibos = int(hallados.size());
        std::vector<QDate> vencimientos;
        for (const ReciboHallado &h : hallados)
            vencimientos.push_back(h.vencimiento);
        r.fechaCargo = FechaCargoPropuesta(p.fecha, vencimientos);
        avisaOmitidos();
        return r;
    } catch (const AsientoRechazado &a) {
        if (enEdicion)
            enEdicion->CancelUpdate();
        AvisoRemesas(QStringLiteral("La remesa no se ha generado: el asiento del recibo %1 no se ha podido grabar.")
                  .arg(a.recibo));
    } catch (const dao::Error &e) {
        // A second failure while cancelling is swallowed, so that the user is told the first
        // error, the one that stopped the work.
        try {
            if (enEdicion)
                enEdicion->CancelUpdate();
        } catch (const dao::Error &) {
        }
        AvisoRemesas(QStringLiteral("No se ha podido generar la remesa: ") + e.description());
    }
    // Both handlers end here. The number and the amount may have been filled in before the
    // failure, and are cleared so that the caller does not see a remittance that was not stored.
    r.estado = ResultadoRemesa::Estado::Fallida;
    r.numero.clear();
    r.importe = 0;
    return r;
}

} // namespace torvex::finance
