/*
 * Gives the active company's tax boxes from the copy a living CasillasDeUnaGrabacion holds, or
 * straight from the company file when there is none or the file is in the running unit of work.
 */
#include "documents/motor/CasillasEmpresa.h"

#include "data/companias/Empresas.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Database.h"

namespace torvex::documents {

bool LeeCasillasEmpresa(data::CuentasImpuestos &casillas)
{
    const QString empresa = sesion().EmpresaActiva.trimmed();
    CasillasDeUnaGrabacion *const c = CasillasDeUnaGrabacion::Actual();
    const bool soloLeida = c && data::BaseEmpresas.isSet() && data::BaseEmpresas->unitSerial() == 0;
    if (!soloLeida) {
        if (c)
            c->leidas_.reset();
        return data::LeeCasillas(empresa, casillas);
    }
    // A failed reading is kept as well and not tried again for that company.
    if (!c->leidas_ || c->leidas_->empresa != empresa) {
        c->leidas_.emplace();
        c->leidas_->empresa = empresa;
        c->leidas_->halladas = data::LeeCasillas(empresa, c->leidas_->casillas);
    }
    casillas = c->leidas_->casillas;
    return c->leidas_->halladas;
}

} // namespace torvex::documents
