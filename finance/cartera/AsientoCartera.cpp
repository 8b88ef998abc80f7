/*
 * Posts a balanced two-line entry by filling the shared journal record once with the fields both
 * lines have in common, then changing only line number, account, concept and amounts between
 * writes. Both lines go through one writer object, confirmed only once neither has been refused.
 */
#include "finance/cartera/AsientoCartera.h"

#include "data/contabilidad/AsientoContable.h"
#include "data/empresa/Contadores.h"
#include "finance/cartera/ReglasCartera.h"
#include "platform/dao/Error.h"
#include "platform/ui/Dialogos.h"

namespace torvex::finance {

bool GrabaAsientoCartera(const AsientoCartera &a)
{
    QString asiento;
    // Drawn before the shared record is touched, so a failure here leaves that record as it was.
    try {
        asiento = RellenaCeros(TextoEntero(data::SiguienteAsiento()), 7);
    } catch (const dao::Error &e) {
        ui::dialogos().MsgBox(QStringLiteral("No se puede tomar el número del asiento: ") + e.description(),
                              ui::vbOKOnly | ui::vbInformation, QStringLiteral("TorVex.- Grabación de Apuntes"));
        return false;
    }
    data::ApunteEnCurso &l = data::apunteEnCurso();
    l.Asiento = asiento;
    l.Fecha = a.fecha;
    l.Documento = a.documento;
    l.DocumentoRemesa = a.documento;
    l.Canal = a.serie;
    // The record outlives this call: without clearing, values from an earlier posting would go
    // into both lines.
    l.SerieDelDocumento.clear();
    l.CodigoConcepto.clear();

    data::AsientoContable entrada(data::AsientoContable::Numero::Nuevo);
    l.Linea = QStringLiteral("00001");
    l.Cuenta = a.cuentaDebe;
    l.Concepto = a.concepto1;
    l.Debe = a.importe;
    l.Haber = 0;
    if (!entrada.Graba(l))
        return false;
    l.Linea = QStringLiteral("00002");
    l.Cuenta = a.cuentaHaber;
    l.Concepto = a.concepto2;
    l.Debe = 0;
    l.Haber = a.importe;
    if (!entrada.Graba(l))
        return false;
    return entrada.Confirma();
}

} // namespace torvex::finance
