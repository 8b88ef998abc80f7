/*
 * Turns one sales invoice record into a row of the VAT-book export and hands it to the export
 * table. The accounting number is settled first, because a document without one leaves no row. The
 * customer's account, the identifying fields and the three VAT classes are then gathered, and the
 * total is derived from those classes. Whether the row is written at all is decided only once it
 * is complete, and a refused write is thrown to the caller.
 */
#include "documents/contabilizacion/LibroIva.h"

#include "data/Filas.h"
#include "data/companias/ExportTxt.h"
#include "data/contabilidad/LineasExportacion.h"
#include "data/maestros/Clientes.h"
#include "documents/contabilizacion/Asiento.h"
#include "documents/contabilizacion/CuentasContables.h"
#include "documents/contabilizacion/NumeroContable.h"
#include "documents/motor/CabeceraDocumento.h"
#include "documents/motor/Documento.h"
#include "documents/motor/RegistroDocumento.h"
#include "platform/ui/Dialogos.h"

#include <cmath>

namespace torvex::documents {

void GuardaIVDambelFac(Documento &d, const RegistroDocumento &r)
{
    const CabeceraRegistro &h = r.cabecera;
    // A number already fixed on the document wins; otherwise it is worked out from the stored
    // data. 0 means no number could be found.
    const double numero = d.NumeroContable != 0 ? d.NumeroContable : NumeroEnGrabacion(d, r);
    if (numero == 0)
        return;
    data::DatosLineaIVA l;
    if (data::BuscaFila(data::RsClientesTabla, QStringLiteral("CliCodigoIndice"), {h.tercero.trimmed()}))
        l.CuentaCliente = TextoCuenta(data::RsClientesTabla->value("CliPGC"));
    l.Canal = SerieDocumento(d);
    // The cast keeps large numbers in plain digits: 1234567 as a double would print as
    // 1.23457e+06.
    l.NumeroFactura = QString::number(qint64(numero));
    l.FechaFactura = h.fecha.trimmed();
    for (int i = 0; i < 3; ++i) {
        const ResumenClase &k = r.resumen[size_t(i)];
        // A kind that is not a whole 1, 2 or 3 is the ordinary one.
        const double clase = k.tipo.value_or(0);
        // 2.0 passes as 2, while 2.5 floors to 2, differs from itself and passes as 0, as an empty
        // kind does.
        l.ClaseIva[i] = data::ClaseIvaExportacion(std::floor(clase) == clase ? int(clase) : 0);
        l.BaseIva[i] = k.base.value_or(0);
        l.PorcentajeIva[i] = k.porIva.value_or(0);
        l.CuotaIva[i] = k.cuota.value_or(0);
    }
    // Only bases and quotas count: 100 + 21 and 50 + 5 with an empty third class give 176.
    l.TotalFactura = 0;
    for (int i = 0; i < 3; ++i)
        l.TotalFactura += l.BaseIva[i] + l.CuotaIva[i];
    l.NombreCliente = h.nombre.trimmed();
    l.NifCliente = h.nif.trimmed();
    // With the export table closed, or for series 99, the save goes on without a row and without a
    // message.
    if (!data::EstaAbierto(data::RsEXPORTXTTABLAIVA) || l.Canal.trimmed() == QLatin1String("99"))
        return;
    if (!data::ExportaLineaIVA(l)) {
        const QString motivo = QStringLiteral("No se ha podido dejar el registro del libro de I.V.A. de la factura ") +
                               QString::number(qint64(numero)) + QStringLiteral(" para la exportación contable.");
        ui::dialogos().MsgBox(motivo, ui::vbOKOnly | ui::vbExclamation, QStringLiteral("TorVex.- Grabación de Apuntes"));
        throw AsientoRechazado(motivo);
    }
}

} // namespace torvex::documents
