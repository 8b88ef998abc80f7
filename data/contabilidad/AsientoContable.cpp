/*
 * Writes one journal entry as a single transaction over the journal, the chart of accounts and the
 * export file. The constructor starts the unit of work, Graba adds lines one by one, and Confirma
 * commits them. The first refusal is kept in rechazo_, which blocks later lines and turns the
 * final commit into a rollback.
 */
#include "data/contabilidad/AsientoContable.h"

#include "data/Filas.h"
#include "data/companias/ExportTxt.h"
#include "data/companias/PlanContable.h"
#include "data/contabilidad/LineasExportacion.h"
#include "data/empresa/Apuntes.h"
#include "platform/core/Redondeo.h"
#include "platform/dao/Error.h"
#include "platform/ui/Dialogos.h"

namespace torvex::data {

namespace {
bool abierta(const dao::DatabaseRef &db)
{
    return db.isSet() && db->isOpen();
}
} // namespace

AsientoContable::AsientoContable(Numero numero) : nuevo_(numero == Numero::Nuevo)
{
    OlvidaAvisoApuntes();
    // Only files open at this moment join the unit. If none is open there is no unit, and Confirma
    // returns false.
    std::vector<dao::DatabaseRef> bases;
    for (const dao::DatabaseRef *db : {&BaseApuntes, &BasePlanContable, &BaseExportTxt})
        if (abierta(*db))
            bases.push_back(*db);
    try {
        if (!bases.empty())
            trabajo_ = std::make_unique<dao::UnitOfWork>(bases);
    } catch (const dao::Error &e) {
        // Without its unit the entry is not written at all.
        rechazo_ = {RechazoApunte::ErrorBase,
                    QStringLiteral("No se ha podido empezar la grabación del asiento: ") + e.description()};
        ui::dialogos().MsgBox(rechazo_.mensaje, ui::vbOKOnly | ui::vbInformation,
                              QStringLiteral("TorVex.- Grabación de Apuntes"));
    }
}

AsientoContable::~AsientoContable() = default;

ResultadoApunte AsientoContable::Graba(const ApunteEnCurso &linea)
{
    // Later lines get AsientoFallido with the first refusal's message, so a caller can tell the
    // cause from its consequences.
    if (Rechazado())
        return {RechazoApunte::AsientoFallido, rechazo_.mensaje};
    if (nuevo_ && linea.Asiento != comprobado_) {
        bool ocupado = false;
        try {
            ocupado = AsientoOcupado(TextoADoble(linea.Asiento));
        } catch (const dao::Error &e) {
            rechazo_ = {RechazoApunte::ErrorBase, QStringLiteral("No se ha podido grabar el asiento: ") + e.description()};
        }
        if (ocupado)
            rechazo_ = {RechazoApunte::AsientoOcupado,
                        QStringLiteral("El asiento %1 ya existe en el diario: el nuevo asiento no se ha grabado.")
                            .arg(linea.Asiento.trimmed())};
        if (Rechazado()) {
            ui::dialogos().MsgBox(rechazo_.mensaje, ui::vbOKOnly | ui::vbInformation,
                                  QStringLiteral("TorVex.- Grabación de Apuntes"));
            return rechazo_;
        }
        comprobado_ = linea.Asiento;
    }
    // The line is written before it is queued for export, so a refused line never reaches the
    // queue.
    const ResultadoApunte r = GrabaApunte(linea);
    if (!r)
        rechazo_ = r;
    // The order of these tests matters: ExportaApunte runs only for a written line, outside series
    // 99, with the export file open.
    if (!r || linea.Canal == QLatin1String("99") || !EstaAbierto(RsEXPORTXTTABLADIARIO) || ExportaApunte(linea))
        return r;
    // The journal line is already in the unit here; recording the refusal makes Confirma drop it
    // along with the rest.
    rechazo_ = {RechazoApunte::ErrorBase, QStringLiteral("No se ha podido dejar el apunte ") + linea.Linea
                                              + QStringLiteral(" del asiento ") + linea.Asiento
                                              + QStringLiteral(" para la exportación contable.")};
    ui::dialogos().MsgBox(rechazo_.mensaje, ui::vbOKOnly | ui::vbExclamation,
                          QStringLiteral("TorVex.- Grabación de Apuntes"));
    return rechazo_;
}

bool AsientoContable::Confirma()
{
    // Releasing the unit without a commit rolls it back.
    if (Rechazado() || !trabajo_) {
        trabajo_.reset();
        return false;
    }
    try {
        trabajo_->commit();
    } catch (const dao::Error &e) {
        rechazo_ = {RechazoApunte::ErrorBase, QStringLiteral("No se ha podido grabar el asiento: ") + e.description()};
        ui::dialogos().MsgBox(rechazo_.mensaje, ui::vbOKOnly | ui::vbInformation,
                              QStringLiteral("TorVex.- Grabación de Apuntes"));
        trabajo_.reset();
        return false;
    }
    // With the unit gone, a second Confirma returns false instead of committing twice.
    trabajo_.reset();
    return true;
}

} // namespace torvex::data
