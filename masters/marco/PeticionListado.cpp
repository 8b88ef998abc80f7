/*
 * Keeps one printer function for the whole program and hands listing requests to it; with none
 * installed a request is dropped without a message. It also supplies a printer that copies a
 * request into the shared report parameters.
 */
#include "masters/marco/PeticionListado.h"

#include "platform/report/DialogoInforme.h"
#include "platform/report/ParametrosInforme.h"

#include <iterator>

namespace torvex::masters {

namespace {
ImpresorListados &impresor()
{
    // Built on first use, so it exists whenever a printer is installed.
    static ImpresorListados i;
    return i;
}
} // namespace

void FijaImpresorListados(ImpresorListados i) { impresor() = std::move(i); }

bool HayImpresorListados() { return bool(impresor()); }

void ImprimeListado(const PeticionListado &peticion, QWidget *padre)
{
    if (impresor())
        impresor()(peticion, padre);
}

void ImprimeListadoEnDialogo(const PeticionListado &l, QWidget *padre)
{
    report::ParametrosInforme &p = report::parametrosInforme();
    p.InformeTitulo = l.titulo;
    p.InformePlantilla = l.plantilla;
    p.InformeTipo = l.tipo;
    // Entry 4 is skipped: the fourth file goes to entry 5, the eighth to 9, and further ones are
    // left out.
    static const int entradas[] = {1, 2, 3, 5, 6, 7, 8, 9};
    for (int i = 0; i < l.bases.size() && i < int(std::size(entradas)); ++i)
        p.InformeBases[size_t(entradas[i])] = l.bases[i];
    report::MuestraDialogoInforme(padre);
}

} // namespace torvex::masters
