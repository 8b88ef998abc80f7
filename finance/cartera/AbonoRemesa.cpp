/*
 * Records that the bank has credited a remittance, inside one unit of work over the portfolio's
 * files. AbonaRemesa checks with esperaAbono that the credit is still awaited, posts one journal
 * entry for the open amount, then fills export lines from the shared apunteEnCurso record as the
 * posting left it. Order matters: amount and date are read before the remittance row is
 * overwritten, and the lines are exported after the entry. The failures handled here end with a
 * message and without the commit.
 */
#include "finance/cartera/AbonoRemesa.h"

#include "data/Filas.h"
#include "data/companias/EntidadesBancarias.h"
#include "data/companias/RecibosCartera.h"
#include "data/contabilidad/LineasExportacion.h"
#include "data/maestros/Clientes.h"
#include "finance/cartera/AsientoCartera.h"
#include "finance/cartera/ReglasCartera.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Error.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/UnitOfWork.h"
#include "platform/ui/Dialogos.h"

#include <QDateTime>

#include <algorithm>
#include <map>

namespace torvex::finance {

namespace {

// Takes the customer's own account from CliPGC. A customer not found, an empty account or a
// database error falls back to 430 padded with zeros to the session's account length: with 8
// digits, 43000000.
QString cuentaCliente(const QString &codigo)
{
    try {
        if (data::BuscaFila(data::RsClientesTabla, QStringLiteral("CliCodigoIndice"), {codigo.trimmed()})) {
            const QString c = CuentaDeCampo(data::RsClientesTabla->value("CliPGC"));
            if (!c.isEmpty())
                return c;
        }
    } catch (const dao::Error &) {
        // the default account below
    }
    return QStringLiteral("430") + QString(std::max(0, sesion().DigitosCuenta - 3), QLatin1Char('0'));
}

// True only when REMESADISCO is not null and REMESAABONADA is present and reads as zero. So "0"
// awaits the credit, while "1", a blank or a null does not.
bool esperaAbono(const dao::Recordset &rem)
{
    if (rem.value("REMESADISCO").isNull())
        return false;
    const QVariant a = rem.value("REMESAABONADA");
    return !a.isNull() && !a.toString().trimmed().isEmpty() && ValorDeTexto(a.toString()) == 0;
}

// The export is tried first whatever the channel; a refusal still counts as success when the
// channel is 99, so those entries do not stop the credit.
bool exporta(const data::ApunteEnCurso &l)
{
    return data::ExportaApunteRemesa(l) || l.Canal.trimmed() == QStringLiteral("99");
}

// Thrown when an export line is refused: control goes to the catch at the end and trabajo leaves
// scope without its commit.
struct NoExportado {};

} // namespace

ResultadoAbono AbonaRemesa(const PeticionAbono &p)
{
    const QString numero = p.numero.trimmed();
    const QString banco = p.banco.trimmed();
    try {
        dao::UnitOfWork trabajo(FicherosDeCartera());
        if (!data::BuscaFila(data::RsREMESAS, QStringLiteral("REMESAINDICE"), {numero, banco})
            || !esperaAbono(*data::RsREMESAS)) {
            trabajo.rollback();
            AvisoRemesas(QStringLiteral("La remesa %1 del banco %2 no está pendiente de abono.").arg(numero, banco));
            return ResultadoAbono::NoPendiente;
        }
        // A remittance of 1000.00 with a 200.00 receipt returned holds 800.00 pending, and 800.00
        // is posted. A null pending amount falls back to the full REMESAIMPORTE. Both must be read
        // before the write below sets the pending amount to zero.
        dao::Recordset &rem = *data::RsREMESAS;
        // Receipts returned unpaid have left the open total: the bank credits the rest.
        const double importe = rem.value("REMESAPENDIENTE").isNull() ? rem.value("REMESAIMPORTE").toDouble()
                                                                     : rem.value("REMESAPENDIENTE").toDouble();
        // Kept in variables while the cursor is on the remittance, since the date is needed again
        // after the entry has been posted.
        const QVariant fechaRemesa = rem.value("REMESAFECHA");
        const bool descuento = RemesaAlDescuento(rem.value("REMESATIPOCOBRO"));
        data::GrabaFila(data::RsREMESAS, [&] {
            rem.Edit();
            rem.setValue("REMESAREFERENCIA", p.referencia.trimmed());
            rem.setValue("REMESAABONADA", QStringLiteral("1"));
            rem.setValue("REMESAFECHAABONO", p.hoy);
            rem.setValue("REMESAPENDIENTE", 0.0);
        });

        // The remittance has been edited by now, so a missing bank must roll that edit back.
        if (!data::BuscaFila(data::RsENTIDAD, QStringLiteral("ENTIDADINDICE"), {banco})) {
            trabajo.rollback();
            AvisoRemesas(QStringLiteral("No existe el banco %1 (Archivo → Datos financieros → Entidades bancarias): la remesa %2 "
                                        "no se ha abonado.").arg(banco, numero));
            return ResultadoAbono::Fallida;
        }
        // The receipts' own series: the entry's when they share one, each
        // receipt line's in its field of the file.
        QStringList series;
        std::multimap<std::pair<double, QString>, QString> serieDe; // (invoice, customer) -> series
        {
            dao::RecordsetRef q = data::BaseRecibosCartera->OpenRecordset(
                QStringLiteral("SELECT ACUCARTERAFACTURA, TRIM(ACUCARTERACODIGOCLIENTE), TRIM(ACUCARTERACANAL) FROM "
                               "ACUCARTERATABLA WHERE ACUCARTERARNUMREMESAS = ? AND ACUCARTERABANCO = ?"),
                dao::RecordsetType::Snapshot, {NumeroRemesaDeRecibos(numero), banco});
            for (; !q->eof(); q->MoveNext()) {
                series << q->value(2).toString();
                serieDe.insert({{q->value(0).toDouble(), q->value(1).toString()}, q->value(2).toString()});
            }
            q->Close();
        }
        const auto serieDelRecibo = [&](const ReciboParaAbono &r) {
            // Its row knows it: one customer's invoice 1 of two series is two receipts.
            if (!r.serie.trimmed().isEmpty())
                return r.serie.trimmed();
            // Only distinct series count: receipts in A and A give A, while A and B, or no match
            // at all, give an empty series.
            QStringList suyas;
            const auto [desde, hasta] = serieDe.equal_range({ValorDeTexto(r.factura.trimmed()), r.cliente.trimmed()});
            for (auto i = desde; i != hasta; ++i)
                if (!suyas.contains(i->second))
                    suyas << i->second;
            return suyas.size() == 1 ? suyas.front() : QString();
        };
        AsientoCartera a;
        a.fecha = p.hoy.toString(QStringLiteral("dd/MM/yyyy"));
        a.documento = RellenaCeros(NumeroRemesaDeRecibos(numero), 10);
        a.concepto1 = QStringLiteral("Descuento Remesas Nº ") + a.documento;
        a.concepto2 = a.concepto1;
        a.cuentaDebe = CuentaDeEntidad(*data::RsENTIDAD);
        // What is still at the bank leaves the account the remittance debited.
        a.cuentaHaber = CuentaRiesgo(*data::RsENTIDAD, descuento);
        a.importe = importe;
        a.serie = SerieDeRecibos(series, p.serie);
        if (!GrabaAsientoCartera(a)) {
            trabajo.rollback();
            AvisoRemesas(QStringLiteral("La remesa %1 no se ha abonado: su asiento no se ha podido grabar.").arg(numero));
            return ResultadoAbono::Fallida;
        }

        // The export lines carry the remittance's own date.
        const QString fecha = fechaRemesa.toDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
        data::ApunteEnCurso &l = data::apunteEnCurso();
        // A copy taken after the posting, so it starts from the fields the entry left; the bank's
        // values set on it do not reach the shared record l.
        data::ApunteEnCurso banca = l;
        banca.Linea = QStringLiteral("00001");
        banca.Fecha = fecha;
        banca.Cuenta = a.cuentaDebe;
        banca.Concepto = a.concepto1;
        banca.Debe = importe;
        banca.Haber = 0;
        if (!exporta(banca))
            throw NoExportado{};
        l.Fecha = fecha;
        // The bank's line took number 1. Rows that are not ticked are skipped before the
        // increment, so the numbering has no gaps.
        int linea = 2;
        for (const ReciboParaAbono &r : p.recibos) {
            if (!r.marcado)
                continue;
            l.Linea = QString::number(linea++);
            l.Cuenta = cuentaCliente(r.cliente);
            l.Documento = descuento ? RellenaCeros(r.factura.trimmed(), 6) : r.factura;
            // A null due date gives an invalid QDate, and the concept then ends after "VTO. ".
            const QDate vence = r.vencimiento.toDateTime().date();
            l.Concepto = QStringLiteral("N/GIRO VTO. ") + (vence.isValid() ? vence.toString(QStringLiteral("dd/MM/yy"))
                                                                          : QString());
            l.Debe = 0;
            l.Haber = r.pendiente;
            l.SerieDelDocumento = serieDelRecibo(r);
            if (!exporta(l))
                throw NoExportado{};
        }

        // Ticked or not, the remittance's receipts are marked, except those MarcaImpagado flagged
        // as returned. COALESCE keeps receipts with a null flag in the update; a plain comparison
        // with null would drop them.
        data::BaseRecibosCartera->Execute(
            QStringLiteral("UPDATE ACUCARTERATABLA SET ACUCARTERARECIBOABONADORECIBO = '1' WHERE "
                           "ACUCARTERARNUMREMESAS = ? AND ACUCARTERABANCO = ? AND "
                           "COALESCE(ACUCARTERARECIBOIMPAGADO, '') <> '1'"),
            {NumeroRemesaDeRecibos(numero), banco});
        trabajo.commit();
        return ResultadoAbono::Abonada;
    } catch (const NoExportado &) {
        AvisoRemesas(QStringLiteral("La remesa %1 no se ha abonado: no se han podido anotar sus líneas para la "
                             "contabilidad externa.")
                  .arg(numero));
    } catch (const dao::Error &e) {
        AvisoRemesas(QStringLiteral("No se ha podido abonar la remesa %1: %2").arg(numero, e.description()));
    }
    return ResultadoAbono::Fallida;
}

} // namespace torvex::finance
