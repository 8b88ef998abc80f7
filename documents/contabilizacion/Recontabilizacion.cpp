/*
 * Reloads and saves a range of stored sales invoices one by one, so that each save writes its
 * ledger entries again. The list of numbers and series is read in full first, then the one
 * document object is reused for every invoice. The kind, the number shown and the main bar's
 * series must be set before the loader runs, because it finds the invoice by them.
 */
#include "documents/contabilizacion/Recontabilizacion.h"

#include "data/empresa/BarraPrincipal.h"
#include "data/ventas/Facturas.h"
#include "documents/carga/CargaVentas.h"
#include "documents/grabacion/DespachoGrabacion.h"
#include "documents/motor/CabeceraDocumento.h"
#include "documents/motor/Documento.h"
#include "documents/motor/EnlaceDocumento.h"
#include "documents/motor/LineasDocumento.h"
#include "platform/dao/Error.h"
#include "platform/ui/CommandBarTool.h"
#include "platform/ui/Dialogos.h"
#include "session/inicio/EstadoSesion.h"

#include <utility>
#include <vector>

namespace torvex::documents {

int RecontabilizaFacturas(Documento &d, std::function<void(Documento &)> leer, double desde, double hasta)
{
    if (!leer)
        leer = [](Documento &doc) { LeerFacturas(doc); };
    // Re-posting rewrites every invoice: not while posted ones are locked,
    // which is said before anything is asked.
    if (session::estado().BloqueoFacturasVenta == 1) {
        AvisaFacturasBloqueadas(false);
        return 0;
    }
    if (ui::dialogos().MsgBox(QStringLiteral("Está a punto de contabilizar de nuevo la totalidad de facturas. ¿Seguro que "
                                             "desea continuar?"),
                              ui::vbYesNo | ui::vbDefaultButton1, QStringLiteral("TorVex.- Gestión Empresarial")) != ui::vbYes)
        return 0;
    // Copied out and closed before the first save, so the saves do not rewrite the table while it
    // is being walked.
    std::vector<std::pair<double, QString>> facturas;
    try {
        dao::RecordsetRef rs = data::BaseFacturas->OpenRecordset(
            QStringLiteral("SELECT FACTURANumero, FACTURACanal FROM FacturaTabla WHERE FACTURANumero >= ? AND "
                           "FACTURANumero <= ? ORDER BY FACTURANumero, FACTURACanal"),
            dao::RecordsetType::Snapshot, {desde, hasta});
        for (; !rs->eof(); rs->MoveNext())
            facturas.emplace_back(rs->value(0).toDouble(), rs->value(1).toString().trimmed());
        rs->Close();
    } catch (const dao::Error &) {
        // A list that cannot be read ends the run before any invoice is touched.
        return 0;
    }

    // Kept because the loop changes the kind for each invoice.
    const QString tipo = d.TipoDocumento;
    int hechas = 0;
    for (const auto &[numero, serie] : facturas) {
        // The series alone decides the kind: AB loads and saves as a return, the others as
        // invoices.
        d.TipoDocumento = serie == QLatin1String("AB") ? QStringLiteral("DEVO") : QStringLiteral("FACT");
        LimpiaDocumento(d);
        MuestraTexto(d, &CabeceraRegistro::numeroMostrado, QString::number(qint64(numero)));
        if (ui::CommandBarTool *canal = data::HerramientaBanda(QStringLiteral("CANAL")))
            canal->setText(serie);
        leer(d);
        // An invoice the loader did not find is passed over and not counted; saving it would treat
        // it as a new document.
        if (d.DocumentoCargado != 1)
            continue;
        HabilitaPanelesTercero(d, true);
        PideFoco(d, &CabeceraRegistro::telefono);
        // A save that returns false is left out of the count and the loop goes on, so the result
        // can be lower than the number of invoices listed.
        if (GrabarDocumento(d))
            ++hechas;
    }
    d.TipoDocumento = tipo;
    // Shown whatever the count, even when no invoice fell in the range; only the returned value
    // tells how many were posted.
    ui::dialogos().MsgBox(QStringLiteral("Se ha concluido el proceso de Actualización de Asientos Contables"),
                          ui::vbOKOnly);
    return hechas;
}

} // namespace torvex::documents
