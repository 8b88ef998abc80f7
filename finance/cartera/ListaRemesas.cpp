/*
 * Builds the list of a fiscal year's remittances and works out the day on which the bank charges
 * each one. LeeRemesasDelEjercicio first walks the shared RsREMESAS recordset and keeps the rows
 * dated in the year, then recibosDe runs one query per remittance to attach its receipts. The
 * charge date functions work on those loaded structures without touching the database.
 * GuardaFechaCargo is the one that writes, and it moves the same shared recordset to the row it
 * edits.
 */
#include "finance/cartera/ListaRemesas.h"

#include "data/Filas.h"
#include "data/companias/RecibosCartera.h"
#include "finance/cartera/ReciboListado.h"
#include "finance/cartera/ReglasCartera.h"
#include "platform/dao/Error.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/UnitOfWork.h"

#include <QDateTime>

namespace torvex::finance {

namespace {

// A null is unmarked, and so is any value other than 1.
bool marcado(const QVariant &v)
{
    return !v.isNull() && ValorDeTexto(v.toString()) == 1;
}

// The bank file is looked at first: while `disco` is null the remittance waits for its file,
// whatever `abonada` holds. With a file, "0" gives PendienteAbono, while "1", a blank or a null
// gives Abonada.
RemesaDelEjercicio::Estado estadoDe(const QVariant &disco, const QVariant &abonada)
{
    if (disco.isNull())
        return RemesaDelEjercicio::Estado::PendienteFichero;
    // Only a stored 0 waits for the credit; no value at all counts as credited.
    const QString a = abonada.toString().trimmed();
    if (!abonada.isNull() && !a.isEmpty() && ValorDeTexto(a) == 0)
        return RemesaDelEjercicio::Estado::PendienteAbono;
    return RemesaDelEjercicio::Estado::Abonada;
}

// The fields are taken by position, so the SELECT list and the indexes below must change together.
// The columns after ACUCARTERACANAL are not read here by index: HuellaRecibo looks them up by name
// and needs them in the query.
std::vector<ReciboDeRemesa> recibosDe(const QString &numero, const QString &banco)
{
    std::vector<ReciboDeRemesa> out;
    // An engine error midway also discards the receipts already gathered, so a remittance never
    // shows part of them.
    try {
        dao::RecordsetRef q = data::BaseRecibosCartera->OpenRecordset(
            QStringLiteral("SELECT ACUCARTERANUMRECIBO, ACUCARTERAFACTURA, ACUCARTERAVENCIMIENTO, ACUCARTERAIMPORTE, "
                           "ACUCARTERAIMPPAGADO, ACUCARTERAIMPPENDIENTE, ACUCARTERADESCRICLIENTE, "
                           "ACUCARTERACODIGOCLIENTE, ACUCARTERARECIBOIMPAGADO, ACUCARTERARECIBOABONADORECIBO, "
                           "ACUCARTERAENTIDAD, ACUCARTERASUCURSAL, ACUCARTERADIGITO, ACUCARTERACUENTA, "
                           "ACUCARTERANIFCLIENTE, ACUCARTERAEJERCICIO, ACUCARTERACANAL, ACUCARTERACODIGO, ACUCARTERARNUMREMESAS, "
                           "ACUCARTERABANCO, ACUCARTERAFECHARECIBO, ACUCARTERAFECHAFACTURA FROM ACUCARTERATABLA WHERE "
                           "ACUCARTERARNUMREMESAS = ? AND "
                           "ACUCARTERABANCO = ? ORDER BY ACUCARTERADESCRICLIENTE"),
            dao::RecordsetType::Snapshot, {NumeroRemesaDeRecibos(numero), banco.trimmed()});
        for (; !q->eof(); q->MoveNext()) {
            ReciboDeRemesa r;
            r.numero = q->value(0).toString();
            r.factura = q->value(1).toDouble();
            r.vencimiento = q->value(2);
            r.importe = q->value(3).toDouble();
            r.gastos = q->value(4).toDouble();
            r.pendiente = q->value(5).toDouble();
            r.nombre = q->value(6).toString();
            r.cliente = q->value(7).toString();
            // The credited mark is tested first and wins when a receipt carries both marks; with
            // neither, the default Normal stays.
            if (marcado(q->value(9)))
                r.estado = ReciboDeRemesa::Estado::Abonado;
            else if (marcado(q->value(8)))
                r.estado = ReciboDeRemesa::Estado::Impagado;
            r.entidad = q->value(10).toString();
            r.sucursal = q->value(11).toString();
            r.digito = q->value(12).toString();
            r.cuenta = q->value(13).toString();
            r.nif = q->value(14).toString();
            r.ejercicio = q->value(15).toString().trimmed();
            r.serie = q->value(16).toString().trimmed();
            r.huella = HuellaRecibo(*q);
            out.push_back(std::move(r));
        }
        q->Close();
    } catch (const dao::Error &) {
        // the remittance keeps no receipts; the next one is read all the same
        return {};
    }
    return out;
}

// A null becomes an invalid QDate, which the callers test with isValid(). Dropping the time makes
// every comparison one of whole days.
QDate fechaDe(const QVariant &v)
{
    return v.isNull() ? QDate() : v.toDateTime().date();
}

} // namespace

// Starts at the day after the remittance and moves on only for a later due date. A remittance of
// the 10th with receipts due on the 5th and the 20th goes from the 11th to the 20th; with the 5th
// alone it stays at the 11th. Invalid due dates are skipped, and with no valid date at all the
// result is invalid.
QDate FechaCargoPropuesta(const QDate &fechaRemesa, const std::vector<QDate> &vencimientos)
{
    QDate cargo = fechaRemesa.isValid() ? fechaRemesa.addDays(1) : QDate();
    for (const QDate &v : vencimientos)
        if (v.isValid() && (!cargo.isValid() || v > cargo))
            cargo = v;
    return cargo;
}

QDate FechaCargoPropuesta(const RemesaDelEjercicio &r)
{
    std::vector<QDate> vencimientos;
    for (const ReciboDeRemesa &rec : r.recibos)
        vencimientos.push_back(fechaDe(rec.vencimiento));
    return FechaCargoPropuesta(fechaDe(r.fecha), vencimientos);
}

bool FechaCargoPuesta(const RemesaDelEjercicio &r) { return fechaDe(r.fechaCargo).isValid(); }

QDate FechaCargo(const RemesaDelEjercicio &r)
{
    const QDate puesta = fechaDe(r.fechaCargo);
    return puesta.isValid() ? puesta : FechaCargoPropuesta(r);
}

void GuardaFechaCargo(const QString &numero, const QString &banco, const QDate &cargo)
{
    // Opened before the row is looked up, so that the search and the edit belong to one unit of
    // work; the throw below leaves before commit().
    dao::UnitOfWork trabajo(data::BaseRecibosCartera);
    // The key values go in the order of the index, number and then bank.
    if (!data::BuscaFila(data::RsREMESAS, QStringLiteral("REMESAINDICE"), {numero.trimmed(), banco.trimmed()}))
        throw dao::Error(dao::err::NoCurrentRecord, QStringLiteral("REMESAS"));
    data::GrabaFila(data::RsREMESAS, [&cargo] {
        data::RsREMESAS->Edit();
        // An invalid day is stored as null, which makes FechaCargo fall back to the proposal.
        data::RsREMESAS->setValue("REMESAFECHACARGO", cargo.isValid() ? QVariant(cargo) : QVariant());
    });
    trabajo.commit();
}

QStringList RecibosQueVencenDespues(const RemesaDelEjercicio &r, const QDate &cargo)
{
    QStringList out;
    for (const ReciboDeRemesa &rec : r.recibos) {
        const QDate v = fechaDe(rec.vencimiento);
        // A receipt due on the charge date itself is not listed, only one due from the next day
        // on. Those returned unpaid or credited are left out, although FechaCargoPropuesta does
        // count them.
        if (rec.estado == ReciboDeRemesa::Estado::Normal && v.isValid() && v > cargo)
            out << QStringLiteral("%1 (%2)").arg(rec.numero.trimmed(), v.toString(QStringLiteral("dd/MM/yyyy")));
    }
    return out;
}

std::vector<RemesaDelEjercicio> LeeRemesasDelEjercicio(const QString &ejercicio)
{
    std::vector<RemesaDelEjercicio> out;
    const double ano = ValorDeTexto(ejercicio.trimmed());
    try {
        dao::Recordset &rs = *data::RsREMESAS;
        // The index gives the walk its order, and it stays set on the shared recordset afterwards.
        rs.setIndex(QStringLiteral("REMESAINDICE"));
        // Leaves before MoveFirst, which has no record to go to in an empty table.
        if (rs.recordCount() == 0)
            return out;
        for (rs.MoveFirst(); !rs.eof(); rs.MoveNext()) {
            const QVariant fecha = rs.value("REMESAFECHA");
            // A remittance without a date belongs to no year and is never listed.
            if (fecha.isNull() || fecha.toDateTime().date().year() != ano)
                continue;
            RemesaDelEjercicio r;
            r.numero = rs.value("REMESANUMERO").toString();
            r.banco = rs.value("REMESABANCO").toString();
            r.cartera = rs.value("REMESACARTERA").toString();
            r.fecha = fecha;
            r.referencia = rs.value("REMESAREFERENCIA").toString();
            r.importe = rs.value("REMESAIMPORTE").toDouble();
            r.pendiente = rs.value("REMESAPENDIENTE").toDouble();
            r.fechaCargo = rs.value("REMESAFECHACARGO");
            r.estado = estadoDe(rs.value("REMESADISCO"), rs.value("REMESAABONADA"));
            out.push_back(std::move(r));
        }
    } catch (const dao::Error &) {
        // A failure midway drops the remittances already read: the list is whole or empty.
        return {};
    }
    // The receipts are read once the walk is over. A failure in one query leaves that remittance
    // without receipts and the others go on.
    for (RemesaDelEjercicio &r : out)
        r.recibos = recibosDe(r.numero, r.banco);
    return out;
}

} // namespace torvex::finance
