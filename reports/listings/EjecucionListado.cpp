/*
 * Runs a listing from its request: opens the template, points its tables at files, registers the
 * computed amounts and costs, sets selection, order, title and years, then composes the pages.
 * Everything is set on the job before composing. Failure to open or to compose comes back as an
 * empty result with the reason in the caller's string.
 */
#include "reports/listings/EjecucionListado.h"

#include "documents/motor/CosteArticulo.h"
#include "platform/core/Reloj.h"
#include "platform/dao/Error.h"
#include "platform/report/Formula.h"
#include "platform/report/TrabajoInforme.h"
#include "reports/listings/ImportesVentas.h"

#include <map>
#include <memory>

namespace torvex::reports {

namespace {

// A template that values articles ({@CosteUnitario}) takes each one's cost
// as every other reader takes it, read when the listing runs: what the
// purchases stored up to today give.
void fijaCosteArticulos(report::TrabajoInforme &t)
{
    // Shared with the callback, which outlives this function. The map belongs to one run, so an
    // article repeated over many rows is costed once and the next run starts afresh.
    auto leidos = std::make_shared<std::map<QString, double>>();
    t.FijaFormulaCalculada(QStringLiteral("CosteUnitario"), QStringLiteral("{ArticulosTabla.ArtCodigo}"),
                           report::TipoValor::Numero, [leidos](const report::Valor &articulo) {
                               const QString codigo = articulo.texto.trimmed();
                               auto it = leidos->find(codigo);
                               if (it == leidos->end()) {
                                   try {
                                       // Stored only once the cost has been obtained, so a failed
                                       // read leaves no entry behind.
                                       it = leidos->emplace(codigo, documents::CosteArticulo(codigo, Hoy())).first;
                                   } catch (const dao::Error &e) {
                                       // A database error is passed on as a formula error, keeping
                                       // its description as the message.
                                       throw report::ErrorFormula{0, e.description()};
                                   }
                               }
                               return report::Valor::Numero(it->second);
                           });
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
        // Slots count from 1 and tables from 0: slot 3 sets table 2. A blank slot leaves that
        // table's location untouched.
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
    t->FijaEjercicios(p.ejercicios);
    auto doc = t->Compone(&motivo);
    // The caller may pass no string for the reason, hence the check here and above.
    if (!doc && error)
        *error = motivo;
    return doc;
}

} // namespace torvex::reports
