#include "reports/listings/EjecucionListado.h"

#include "documents/motor/CosteArticulo.h"
#include "platform/report/TrabajoInforme.h"
#include "reports/listings/ImportesVentas.h"

namespace torvex::reports {

namespace {

// A template that values articles ({@CosteUnitario}) takes their cost from
// the field the company's cost option names, as every other reader does.
void fijaCosteArticulos(report::TrabajoInforme &t)
{
    const QString campo = documents::CampoCosteArticulo();
    const QString f = QStringLiteral("{ArticulosTabla.%1}").arg(campo);
    t.FijaFormula(QStringLiteral("CosteUnitario"),
                  campo.isEmpty() ? QStringLiteral("0")
                                  : QStringLiteral("If IsNull(%1) Then 0 Else If Trim(ToText(%1)) = '' Then 0 Else "
                                                   "ToNumber(%1)")
                                        .arg(f));
}

} // namespace

std::optional<report::DocumentoInforme> ComponeListado(const PeticionListado &p, QString *error)
{
    const DefinicionListado &d = p.definicion;
    QString motivo;
    auto t = report::TrabajoInforme::Abre(d.plantilla, &motivo);
    if (!t) {
        if (error)
            *error = motivo;
        return std::nullopt;
    }
    if (!d.porNombre) {
        for (int k = 1; k <= 9; ++k)
            if (!d.bases[size_t(k)].trimmed().isEmpty())
                t->FijaUbicacionTabla(k - 1, d.bases[size_t(k)]);
    }
    FijaImportesVentas(*t);
    fijaCosteArticulos(*t);
    if (!p.formula.trimmed().isEmpty())
        t->FijaSeleccion(p.formula);
    if (!p.orden.trimmed().isEmpty())
        t->FijaOrden({{p.orden, false}});
    t->FijaTitulo(d.titulo);
    auto doc = t->Compone(&motivo);
    if (!doc && error)
        *error = motivo;
    return doc;
}

} // namespace torvex::reports
