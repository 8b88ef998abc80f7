/*
 * Credits a single receipt with three writes that stand or fall together: the accounting entry,
 * the remittance's lower pending total and the receipt's own mark. DescuentaRecibo checks its data
 * first, rolls back and warns at the first obstacle, and commits only after the last write. The
 * two helpers search the shared recordsets RsREMESAS and RsENTIDAD and leave them on the row
 * found, so a value must be taken from them before another search moves them.
 */
#include "finance/cartera/DescuentoRecibo.h"

#include "data/Filas.h"
#include "data/companias/EntidadesBancarias.h"
#include "data/companias/RecibosCartera.h"
#include "finance/cartera/AsientoCartera.h"
#include "finance/cartera/ReglasCartera.h"
#include "platform/core/Redondeo.h"
#include "platform/dao/Error.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/UnitOfWork.h"
#include "platform/ui/Dialogos.h"

namespace torvex::finance {

namespace {

// A flag counts as set only when its text is worth 1; null and zero both mean no.
bool marcado(const QVariant &v)
{
    return !v.isNull() && ValorDeTexto(v.toString()) == 1;
}

} // namespace

// Both searches must succeed before anything is read: the remittance's row gives the kind and the
// bank's row the account. RsENTIDAD stays on the remittance's bank afterwards.
std::optional<QString> RiesgoDeLaRemesa(const QString &remesa, const QString &banco)
{
    if (!data::BuscaFila(data::RsREMESAS, QStringLiteral("REMESAINDICE"), {remesa.trimmed(), banco.trimmed()})
        || !data::BuscaFila(data::RsENTIDAD, QStringLiteral("ENTIDADINDICE"), {banco.trimmed()}))
        return std::nullopt;
    return CuentaRiesgo(*data::RsENTIDAD, RemesaAlDescuento(data::RsREMESAS->value("REMESATIPOCOBRO")));
}

void SacaDeLaRemesa(const QString &remesa, const QString &banco, double importe)
{
    // Searches again instead of relying on the current row, because Edit works on whatever row the
    // shared recordset stands on.
    if (!data::BuscaFila(data::RsREMESAS, QStringLiteral("REMESAINDICE"), {remesa.trimmed(), banco.trimmed()}))
        throw dao::Error(dao::err::NoCurrentRecord, QStringLiteral("remesa %1").arg(remesa.trimmed()));
    data::GrabaFila(data::RsREMESAS, [&] {
        dao::Recordset &rem = *data::RsREMESAS;
        rem.Edit();
        rem.setValue("REMESAPENDIENTE", RedondeaImporte(rem.value("REMESAPENDIENTE").toDouble() - importe));
    });
}

bool DescuentaRecibo(const PeticionDescuento &p)
{
    const QString recibo = p.recibo.trimmed();
    const QString banco = p.banco.trimmed();
    try {
        dao::UnitOfWork trabajo(FicherosDeCartera());
        // The receipt through its remittance, whatever year it was written in.
        dao::RecordsetRef q = data::BaseRecibosCartera->OpenRecordset(
            QStringLiteral("SELECT * FROM ACUCARTERATABLA WHERE ACUCARTERARNUMREMESAS = ? AND ACUCARTERABANCO = ? "
                           "AND ACUCARTERANUMRECIBO = ? AND ACUCARTERAFACTURA = ?"),
            dao::RecordsetType::Dynaset,
            {NumeroRemesaDeRecibos(p.remesa), p.bancoRemesa.trimmed(), recibo, p.factura});
        // Read inside the unit of work, so a receipt credited or returned since the user's list
        // was drawn is refused here and not posted twice.
        if (q->eof() || marcado(q->value("ACUCARTERARECIBOABONADORECIBO"))
            || marcado(q->value("ACUCARTERARECIBOIMPAGADO"))) {
            trabajo.rollback();
            AvisoRemesas(QStringLiteral("El recibo %1 ya no está pendiente en la remesa: no se ha contabilizado.").arg(recibo));
            return false;
        }
        // The remittance's entry put the receipt's pending amount on its
        // bank's risk account: the credit takes that amount off it.
        const QString remesa = p.remesa.trimmed();
        const QString bancoRemesa = p.bancoRemesa.trimmed();
        const std::optional<QString> riesgo = RiesgoDeLaRemesa(remesa, bancoRemesa);
        if (!riesgo) {
            trabajo.rollback();
            AvisoRemesas(QStringLiteral("No existe la remesa %1 o el banco %2: el recibo %3 no se ha contabilizado.")
                             .arg(remesa, bancoRemesa, recibo));
            return false;
        }
        // This search also moves RsENTIDAD from the remittance's bank to the chosen one, whose row
        // gives cuentaDebe below. It must therefore come after riesgo has been obtained.
        if (banco.isEmpty() || !data::BuscaFila(data::RsENTIDAD, QStringLiteral("ENTIDADINDICE"), {banco})) {
            trabajo.rollback();
            AvisoRemesas(QStringLiteral("No existe el banco %1 (Archivo → Datos financieros → Entidades bancarias): el recibo %2 "
                                        "no se ha contabilizado.").arg(banco, recibo));
            return false;
        }
        // Kept in a variable because the receipt's pending amount is set to zero further down: the
        // entry and the remittance must both use the figure from before that.
        const double enElBanco = RedondeaImporte(q->value("ACUCARTERAIMPPENDIENTE").toDouble());
        AsientoCartera a;
        a.fecha = p.fecha.toString(QStringLiteral("dd/MM/yyyy"));
        a.documento = RellenaCeros(TextoEntero(ValorDeTexto(recibo)), 10);
        a.concepto1 = QStringLiteral("Descuento Recibo ") + a.documento;
        a.concepto2 = QStringLiteral("Descuento Recibo Nº ") + a.documento;
        a.cuentaDebe = CuentaDeEntidad(*data::RsENTIDAD);
        a.cuentaHaber = *riesgo;
        a.importe = enElBanco;
        a.serie = SerieDeRecibos({q->value("ACUCARTERACANAL").toString()}, p.serie);
        if (!GrabaAsientoCartera(a)) {
            trabajo.rollback();
            AvisoRemesas(QStringLiteral("El recibo %1 no se ha abonado: su asiento no se ha podido grabar.").arg(recibo));
            return false;
        }
        // If the remittance's row has gone, this throws, and the handler below reports it without
        // reaching the commit.
        SacaDeLaRemesa(remesa, bancoRemesa, enElBanco);
        data::GrabaFila(q, [&] {
            q->Edit();
            q->setValue("ACUCARTERARECIBOABONADORECIBO", QStringLiteral("1"));
            q->setValue("ACUCARTERAIMPPENDIENTE", 0.0);
        });
        q->Close();
        trabajo.commit();
        return true;
    } catch (const dao::Error &e) {
        AvisoRemesas(QStringLiteral("No se ha podido abonar el recibo %1: %2").arg(recibo, e.description()));
    }
    return false;
}

} // namespace torvex::finance
