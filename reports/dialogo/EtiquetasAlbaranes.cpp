/*
 * Rebuilds the table of shipping labels for a range of delivery notes, one row per parcel.
 * RehaceEtiquetasEnvio renews or empties the label database and then hands the range to
 * METODIRECCIONES, which reads the delivery notes and writes the rows through the shared recordset
 * data::RsETIENVIOALBTAB. That recordset must be open by then, so the closing, creating and
 * opening come first. Database errors end here as a false result or a blank value.
 */
#include "reports/dialogo/EtiquetasAlbaranes.h"

#include "data/sesion/CodigosPostales.h"
#include "data/ventas/Albaranes.h"
#include "data/ventas/EtiquetasEnvio.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/Error.h"
#include "platform/dao/UnitOfWork.h"
#include "platform/ui/Formats.h"

#include <QFileInfo>

#include <cmath>

namespace torvex::reports {

namespace {

// Catches per field, so one refused value does not cost the whole run, which an error reaching
// METODIRECCIONES would end.
void escribe(dao::Recordset &rs, const char *campo, const QVariant &valor)
{
    try {
        rs.setValue(QLatin1String(campo), valor);
    } catch (const dao::Error &) {
        // Too long or of another kind: the field stays empty.
    }
}

// Takes the first match when a postal code has several; an unknown code or a failed query gives an
// empty province, and the label is still made.
QString provincia(const QString &codigoPostal)
{
    try {
        dao::RecordsetRef rs = data::BaseCodigosPostales->OpenRecordset(
            QStringLiteral("SELECT LOPROVI FROM POSTA WHERE CPOSTAL = ?"), dao::RecordsetType::Snapshot, {codigoPostal});
        const QString p = rs->eof() ? QString() : rs->value(0).toString();
        rs->Close();
        return p;
    } catch (const dao::Error &) {
        return QString();
    }
}

} // namespace

// Both ends of the range count, and a range without delivery notes still returns true. It deletes
// nothing: if a note went from 3 parcels to 2, its third label would remain unless the table was
// emptied first.
bool METODIRECCIONES(double desde, double hasta)
{
    try {
        dao::Recordset &etiquetas = *data::RsETIENVIOALBTAB;
        etiquetas.setIndex(QStringLiteral("ETIENVIOALBINDICE"));
        dao::RecordsetRef albaranes = data::BaseAlbaranes->OpenRecordset(
            QStringLiteral("SELECT ALBARANNumero, ALBARANFecha, ALBARANCanal, ALBARANCampoLibreDouble1, ALBARANNumcli, "
                           "ALBARANNombrecli, ALBARANDireccionEnvio, ALBARANLocalidadEnvio, ALBARANCodigoPosEnvio, "
                           "ALBARANTelefonocli FROM AlbaranesTabla WHERE ALBARANNumero BETWEEN ? AND ? "
                           "ORDER BY ALBARANNumero"),
            dao::RecordsetType::Snapshot, {desde, hasta});
        // The labels are committed together after the loop; an error on the way skips the commit
        // and returns false.
        dao::UnitOfWork unidad(data::BaseEtiquetasEnvio);
        for (; !albaranes->eof(); albaranes->MoveNext()) {
            const QVariant numero = albaranes->value(0);
            // The date is part of the label's key: without a readable one no
            // label of this delivery note can be stored.
            const QDate fecha = ui::LeeFecha(albaranes->value(1).toString());
            if (!fecha.isValid())
                continue;
            const QVariant fechaEtiqueta(fecha);
            const QVariant canal = albaranes->value(2);
            const double bultos = albaranes->value(3).toDouble();
            // A half goes to the even neighbour: 2.5 parcels are 2, 3.5 are 4.
            const qint64 n = std::isfinite(bultos) ? qint64(std::nearbyint(bultos)) : 0;
            const QString cp = albaranes->value(8).toString();
            // Looked up once per delivery note, and not at all when no label will be written: 0.5
            // parcels round to 0.
            const QString prov = n >= 1 ? provincia(cp) : QString();
            for (qint64 p = 1; p <= n; ++p) {
                // The values follow the key order of the index set above. A label already stored
                // is rewritten instead of added twice.
                etiquetas.Seek(QStringLiteral("="), {numero, fechaEtiqueta, canal, double(p)});
                if (etiquetas.noMatch())
                    etiquetas.AddNew();
                else
                    etiquetas.Edit();
                escribe(etiquetas, "ETIENVIOALBNUMALB", numero);
                escribe(etiquetas, "ETIENVIOALBFECHA", fechaEtiqueta);
                escribe(etiquetas, "ETIENVIOALBCANAL", canal);
                // The count as stored, not rounded: 2.5 parcels give labels 1 and 2, both carrying
                // 2.5 here.
                escribe(etiquetas, "ETIENVIOALBBULTO", albaranes->value(3));
                escribe(etiquetas, "ETIENVIOALBNUMBULTO", double(p));
                escribe(etiquetas, "ETIENVIOALBCODCLI", albaranes->value(4));
                escribe(etiquetas, "ETIENVIOALBNOMCLI", albaranes->value(5));
                escribe(etiquetas, "ETIENVIOALBDIRENVIO", albaranes->value(6));
                escribe(etiquetas, "ETIENVIOALBCODPOSTAL", cp);
                escribe(etiquetas, "ETIENVIOALBLOCALIDAD", albaranes->value(7));
                escribe(etiquetas, "ETIENVIOALBPROVINCIA", prov);
                escribe(etiquetas, "ETIENVIOALBTELEFONO", albaranes->value(9));
                etiquetas.Update();
            }
        }
        albaranes->Close();
        unidad.commit();
        return true;
    } catch (const dao::Error &) {
        return false;
    }
}

bool RehaceEtiquetasEnvio(double desde, double hasta)
{
    // Closed first, so that this program's own connection does not hold the file about to be
    // deleted.
    data::CierraBDEtiquetasEnvio();
    const auto ruta = data::RutaBDEtiquetasEnvio();
    if (!ruta)
        return false;
    if (QFileInfo::exists(dao::DBEngine::resolvePath(*ruta))) {
        try {
            dao::DBEngine::DeleteDatabaseFile(*ruta);
        } catch (const dao::Error &) {
            // Held elsewhere: the labels are emptied below instead.
        }
    }
    data::CreaBDEtiquetasEnvio();
    data::AbreBDEtiquetasEnvio();
    if (!data::BaseEtiquetasEnvio || !data::BaseEtiquetasEnvio->isOpen())
        return false;
    try {
        // Matters when the old file could not be deleted; in a new one there is nothing to remove.
        data::BaseEtiquetasEnvio->Execute(QStringLiteral("DELETE FROM ETIENVIOALBTAB"));
    } catch (const dao::Error &) {
        return false;
    }
    return METODIRECCIONES(desde, hasta);
}

} // namespace torvex::reports
