/*
 * Copies the listed due items into a scratch database and prepares the report job that prints
 * them. CopiaResumen opens the scratch file, swaps its rows inside one unit of work and closes it
 * on success and failure alike; TrabajoResumen then points the template at that file. The two
 * share nothing but the file on disk, so CopiaResumen has to succeed before the job can show the
 * current list.
 */
#include "finance/periodica/ResumenPeriodico.h"

#include "data/Filas.h"
#include "data/ModuloFichero.h"
#include "data/companias/FicherosDeHerramientas.h"
#include "data/maestros/Campos.h"
#include "data/ventas/RutasVentas.h"
#include "platform/core/ProgramFolder.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Error.h"
#include "platform/dao/UnitOfWork.h"
#include "platform/ui/Formats.h"

namespace torvex::finance {

using namespace data::campos;

dao::DatabaseRef BaseTempListado;
dao::RecordsetRef RsTEMPLISTTABLA;

void AbreBDTempListado()
{
    // Without a path nothing is opened and BaseTempListado stays as it was; CopiaResumen tests for
    // that before it writes.
    if (const auto r = data::RutaTempListado())
        data::AbreFichero(*r, BaseTempListado, {{"TEMPLISTTABLA", &RsTEMPLISTTABLA}});
}

void CierraBDTempListado()
{
    data::CierraFichero(BaseTempListado, {&RsTEMPLISTTABLA});
}

bool CopiaResumen(const std::vector<FilaVencimiento> &filas, QString *error)
{
    using C = ColumnasVencimiento;
    data::CreaBDTempListado();
    AbreBDTempListado();
    bool hecho = false;
    try {
        if (!BaseTempListado.isSet() || !data::EstaAbierto(RsTEMPLISTTABLA))
            throw dao::Error(dao::err::CannotOpen, QStringLiteral("TEMPLISTADO.MDB"));
        // The DELETE and the new rows belong to this one unit; an exception skips the commit, so
        // the old rows are not half replaced.
        dao::UnitOfWork unidad(BaseTempListado);
        BaseTempListado->Execute(QStringLiteral("DELETE FROM TEMPLISTTABLA"));
        dao::Recordset &rs = *RsTEMPLISTTABLA.get();
        for (const FilaVencimiento &f : filas) {
            rs.AddNew();
            // A value its field refuses leaves that field empty.
            const auto pon = [&rs](const char *campo, const QVariant &valor) {
                try {
                    if (!valor.isNull())
                        rs.setValue(QLatin1String(campo), valor);
                } catch (const dao::Error &) {
                }
            };
            pon("TEMPLISTCONCEPTO", f[C::Concepto]);
            // The cell is text and is turned back into a number here; an unreadable one goes on as
            // a null QVariant, which pon skips.
            const std::optional<double> importe = ImporteDelVencimiento(f[C::Total]);
            pon("TEMPLISTTOTAL", importe ? QVariant(*importe) : QVariant());
            const QDate vencimiento = ui::LeeFecha(f[C::Vencimiento].trimmed());
            pon("TEMPLISTVENCIMIENTO", vencimiento.isValid() ? QVariant(vencimiento) : QVariant());
            pon("TEMPLISTTELEFONO", f[C::Telefono]);
            pon("TEMPLISTDOMICILIA", f[C::Domiciliacion]);
            pon("TEMPLISTCLIENTE", f[C::Nombre]);
            rs.Update();
        }
        unidad.commit();
        hecho = true;
    } catch (const dao::Error &e) {
        if (error)
            *error = e.description();
    }
    // The report reads the file once it is closed.
    CierraBDTempListado();
    return hecho;
}

std::unique_ptr<report::TrabajoInforme> TrabajoResumen(QString *error)
{
    const std::optional<QString> plantilla = report::RutaPlantilla(QStringLiteral("Listado Fact Automatica.rpt"));
    if (!plantilla)
        return nullptr;
    std::unique_ptr<report::TrabajoInforme> t = report::TrabajoInforme::Abre(*plantilla, error);
    if (!t)
        return nullptr;
    if (const auto r = data::RutaTempListado())
        t->FijaUbicacionTabla(0, *r);
    // Index 1 is touched only when the template has a second table to place.
    if (t->NumeroTablas() > 1)
        t->FijaUbicacionTabla(1, sesion().CarpetaEmpresa + QStringLiteral("Imagenes.mdb"));
    return t;
}

} // namespace torvex::finance
