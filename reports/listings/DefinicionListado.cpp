/*
 * Turns a listing key into what a run needs: template path, table files, title and print settings.
 * Fixed keys take these from the listings table, while "H" keys build the path from the caption.
 * Paths are worked out at each call from the session, so a definition made before a change of
 * company or year keeps the old ones.
 */
#include "reports/listings/DefinicionListado.h"

#include "data/ventas/ListadoClientes.h"
#include "platform/core/PathParts.h"
#include "platform/core/ProgramFolder.h"
#include "platform/core/Sesion.h"
#include "reports/listings/ListadosFijos.h"

namespace torvex::reports {

namespace {

QString programa(const char *nombre)
{
    return CarpetaPrograma() + QLatin1Char('/') + QString::fromUtf8(nombre);
}

QString informe(const char *nombre)
{
    return CarpetaPrograma() + QStringLiteral("/Informes/") + QString::fromUtf8(nombre);
}

// A company file; "#" stands for the active year.
QString empresa(const char *nombre)
{
    QString n = QString::fromUtf8(nombre);
    n.replace(QLatin1Char('#'), sesion().EjercicioActivo.trimmed());
    // The folder and name are joined with no separator between them, so the session's folder must
    // already end in one. Without an open company the path is empty.
    return sesion().CarpetaEmpresa.isEmpty() ? QString() : sesion().CarpetaEmpresa + n;
}

} // namespace

DefinicionListado DefineListado(const QString &clave, const QString &titulo)
{
    DefinicionListado d;
    d.titulo = titulo;
    if (const ListadoFijo *l = ListadoFijoDe(clave)) {
        if (l->etiquetasCodigos) {
            d.etiquetasCodigos = true;
            return d;
        }
        // A null template ends here with the title alone; an empty one goes on, so its files, kind
        // and dialog settings are still filled in.
        if (!l->plantilla)
            return d;
        d.plantilla = *l->plantilla ? informe(l->plantilla) : QString();
        for (const BaseListado &b : l->bases)
            d.bases[size_t(b.slot)] = b.enPrograma ? programa(b.fichero) : empresa(b.fichero);
        if (l->tituloPropio)
            d.titulo = QString::fromUtf8(l->tituloPropio);
        d.tipo = l->tipo;
        d.dialogo = l->dialogo;
        d.ciclo = l->ciclo;
        d.porNombre = l->porNombre;
        // Runs after the loop over the bases because it replaces whatever the table put in slot 1.
        if (clave == QLatin1String("C2")) {
            // The user's own scratch file, never another workstation's.
            const auto propio = data::RutaBDListadoClientes();
            d.bases[1] = propio ? *propio : QString();
        }
    } else if (clave.startsWith(u'H')) {
        // The caption is a file name the folder listed; checked again all the same.
        const QString nombre = titulo.trimmed();
        if (EsParteDeRutaSegura(nombre))
            d.plantilla = CarpetaPrograma() + QStringLiteral("/Informes/Propios/") + nombre;
        // Set even when the name is refused; the template path then stays empty.
        d.porNombre = true;
    }
    return d;
}

PanelesListado PanelesDe(const QString &clave)
{
    const ListadoFijo *l = ListadoFijoDe(clave.trimmed());
    return l ? PanelesListado{l->panelOrden, l->panelOpciones} : PanelesListado{};
}

QString PlantillaTarifa(const QString &tarifa)
{
    const QString t = tarifa.trimmed();
    // "C" gives "TARIFAS DE VENTA C.RPT"; "Todas", an empty box or a lowercase "c" gives the
    // general template.
    if (t.size() == 1 && t[0] >= u'A' && t[0] <= u'F')
        return informe("TARIFAS DE VENTA ") + t + QStringLiteral(".RPT");
    return informe("TARIFAS DE VENTA.RPT");
}

} // namespace torvex::reports
