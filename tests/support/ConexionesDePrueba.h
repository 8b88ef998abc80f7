#pragma once

// What the program's start hands to the process (windows in the catalogue,
// posting, purchases, lookups, the report dialog, the end of a cut tool) lives as long as the
// process: a test that connects undoes it when it ends, so the next test of
// the binary starts unconnected.
#include "platform/ui/DialogosQt.h"
#include "data/companias/FicherosDeHerramientas.h"
#include "documents/carga/AperturaDocumento.h"
#include "documents/grabacion/PasosDocumento.h"
#include "masters/marco/PeticionListado.h"
#include "platform/report/DialogoInforme.h"
#include "reports/dialogo/LISTA.h"
#include "session/empresa/Busquedas.h"
#include "session/mando/CatalogoVentanas.h"
#include "session/principal/gesMain.h"
#include "support/TestEnv.h"

namespace torvex::test {

inline void DesconectaAlTerminar()
{
    alTerminar([antes = session::CatalogoVentanas::instancia().Nombres()] {
        session::CatalogoVentanas &catalogo = session::CatalogoVentanas::instancia();
        for (const QString &nombre : catalogo.Nombres())
            if (!antes.contains(nombre))
                catalogo.Registra(nombre, {});
        documents::FijaPasosContables(nullptr);
        documents::FijaCargaCompras(nullptr);
        documents::FijaGrabacionCompras(nullptr);
        session::FijaBuscador({});
        session::gesMain::LeerNumeracion = {};
        session::gesMain::AbreTruco = {};
        report::FijaDialogoInforme({});
        masters::FijaImpresorListados({});
        reports::LISTA::FijaBusqueda({});
        ui::DialogosQt::FijaElectorImpresoras({});
        data::FijaTerminaHerramientas({});
    });
}

} // namespace torvex::test
