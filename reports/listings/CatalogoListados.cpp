/*
 * Builds the nodes of the listings tree from two sources: the fixed table, converted once and
 * kept, and the template folder, read again on every call. The whole tree is a fresh copy of the
 * first followed by the second.
 */
#include "reports/listings/CatalogoListados.h"

#include "reports/listings/ListadosFijos.h"

#include "platform/core/PathParts.h"
#include "platform/core/ProgramFolder.h"
#include "platform/dao/DBEngine.h"

#include <QDir>

namespace torvex::reports {

const std::vector<NodoListado> &NodosFijosListados()
{
    // Filled on the first call only; the returned reference stays valid for the rest of the run.
    static const std::vector<NodoListado> nodos = [] {
        std::vector<NodoListado> v;
        for (const ListadoFijo &l : ListadosFijos())
            v.push_back({QString::fromUtf8(l.clave), QString::fromUtf8(l.padre), QString::fromUtf8(l.titulo), l.grupo ? 1 : 2});
        return v;
    }();
    return nodos;
}

std::vector<NodoListado> PlantillasPropias()
{
    std::vector<NodoListado> v;
    const QString carpeta = dao::DBEngine::resolvePath(CarpetaPrograma() + QStringLiteral("/Informes/Propios"));
    const QStringList nombres = QDir(carpeta).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::NoSort);
    for (const QString &n : nombres) {
        if (!n.endsWith(QLatin1String(".rpt"), Qt::CaseInsensitive) || n.startsWith(u'.') || !EsParteDeRutaSegura(n))
            continue;
        // The number is the count of names accepted so far, so skipped files leave no gap: H0, H1,
        // H2. With an unsorted folder, a file's key can differ between calls; the caption
        // identifies it.
        v.push_back({QStringLiteral("H%1").arg(v.size()), QStringLiteral("PROP"), n, 2});
    }
    return v;
}

std::vector<NodoListado> CatalogoListados()
{
    std::vector<NodoListado> v = NodosFijosListados();
    for (NodoListado &n : PlantillasPropias())
        v.push_back(std::move(n));
    return v;
}

QStringList CopiasListado()
{
    QStringList l;
    for (int i = 1; i <= 99; ++i)
        l << QString::number(i);
    return l;
}

QStringList TarifasListado()
{
    return {"A", "B", "C", "D", "E", "F", "Todas"};
}

} // namespace torvex::reports
