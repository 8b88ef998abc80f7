#include "documents/motor/CasillasEmpresa.h"

#include "data/companias/CuentasImpuestos.h"
#include "data/companias/Empresas.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Database.h"

#include <QString>

namespace torvex::documents {

struct CasillasDeUnaGrabacion::Leidas {
    QString empresa;
    bool halladas = false;
    data::CuentasImpuestos casillas;
};

// Out of line, where Leidas is whole.
CasillasDeUnaGrabacion::CasillasDeUnaGrabacion() = default;
CasillasDeUnaGrabacion::~CasillasDeUnaGrabacion() = default;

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
    if (!c->leidas_ || c->leidas_->empresa != empresa) {
        auto l = std::make_unique<CasillasDeUnaGrabacion::Leidas>();
        l->empresa = empresa;
        l->halladas = data::LeeCasillas(empresa, l->casillas);
        c->leidas_ = std::move(l);
    }
    casillas = c->leidas_->casillas;
    return c->leidas_->halladas;
}

} // namespace torvex::documents
