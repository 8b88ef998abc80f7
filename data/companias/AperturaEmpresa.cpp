#include "data/companias/AperturaEmpresa.h"

#include "data/companias/ActualizacionEmpresa.h"
#include "data/companias/CreacionEmpresa.h"
#include "data/companias/Empresas.h"
#include "data/empresa/DatosAuxiliares.h"
#include "data/empresa/TiposIva.h"
#include "data/maestros/Telefonos.h"
#include "data/sesion/CodigosPostales.h"
#include "data/sesion/Divisas.h"
#include "data/sesion/IdiomaTorvex.h"
#include "data/sesion/Idiomas.h"
#include "data/sesion/Santos.h"
#include "platform/core/PathParts.h"
#include "platform/registry/Registro.h"

namespace torvex::data {

namespace {
std::function<void()> &apertura()
{
    static std::function<void()> f;
    return f;
}

template <typename F>
void intenta(F &&f)
{
    try {
        f();
    } catch (...) {
    }
}
} // namespace

void FijaAperturaEmpresa(std::function<void()> f)
{
    apertura() = std::move(f);
}

void AbreEmpresaActiva()
{
    if (apertura()) {
        apertura()();
        return;
    }
    CreacionEmpresa::AbreBasesEmpresa();
    ActualizacionEmpresa::Actualiza();
}

QString EmpresaActivaDelRegistro()
{
    RaizRegistro = 0;
    const QString codigo = LEEREGISTRO(QStringLiteral("Software\\Kestrelon\\Torvex\\Dialogo"), QStringLiteral("activa")).trimmed();
    return EsCodigoEmpresaValido(codigo) ? codigo : QString();
}

void LEEERDIRECTORIO()
{
    // The order of the start-up; both language files are made before either opens.
    for (void (*paso)() : {CreaBDCodigosPostales, AbreBDCodigosPostales, CreaBDTiposIva, AbreBDTiposIva,
                           CreaBDDatosAuxiliares, AbreBDDatosAuxiliares, CreaBDDivisas, AbreBDDivisas, CreaBDIdiomas,
                           CreaBDIdiomaTorvex, AbreBDIdiomas, AbreBDIdiomaTorvex, CreaBDEmpresas, AbreBDEmpresas,
                           CreaBDSantos, AbreBDSantos, CreaBDTelefonos, AbreBDTelefonos})
        intenta(paso);
}

} // namespace torvex::data
