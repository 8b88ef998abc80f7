#include "data/companias/AperturaEmpresa.h"

#include "data/ModuloFichero.h"

#include "data/companias/ActualizacionEmpresa.h"
#include "data/companias/CreacionEmpresa.h"
#include "data/companias/FicherosDeHerramientas.h"
#include "platform/core/PathParts.h"
#include "platform/core/ProgramFolder.h"
#include "platform/core/Sesion.h"
#include "platform/dao/SuperJournal.h"
#include "platform/registry/Registro.h"

namespace torvex::data {

namespace {
std::function<void()> &apertura()
{
    static std::function<void()> f;
    return f;
}
} // namespace

void FijaAperturaEmpresa(std::function<void()> f)
{
    apertura() = std::move(f);
}

void AbreEmpresaActiva()
{
    // Super-journals left by crashes pile up otherwise; each goes only when
    // no hot journal names it and nobody holds its unit's file.
    if (EsCodigoEmpresaValido(sesion().EmpresaActiva) && !sesion().CarpetaEmpresa.isEmpty()) {
        dao::SuperJournal::removeLeftovers(sesion().CarpetaEmpresa);
        QuitaRestosDeCreacion(sesion().CarpetaEmpresa);
    }
    dao::SuperJournal::removeLeftovers(CarpetaPrograma());
    if (apertura()) {
        apertura()();
        return;
    }
    // As the main window's opening: a tool cut half way there is finished
    // first, or nothing of the company is opened.
    if (!CompruebaHerramientasCortadas().isEmpty())
        return;
    CreacionEmpresa::AbreBasesEmpresa();
    ActualizacionEmpresa::Actualiza();
}

namespace {
bool reabriendo = false;
} // namespace

void ReabreEmpresaActiva()
{
    struct Reapertura {
        bool antes = reabriendo;
        Reapertura() { reabriendo = true; }
        ~Reapertura() { reabriendo = antes; }
    } enCurso;
    AbreEmpresaActiva();
}

bool ReabriendoEmpresa()
{
    return reabriendo;
}

QString EmpresaActivaDelRegistro()
{
    RaizRegistro = 0;
    const QString codigo = LEEREGISTRO(QStringLiteral("Software\\Kestrelon\\Torvex\\Dialogo"), QStringLiteral("activa")).trimmed();
    return EsCodigoEmpresaValido(codigo) ? codigo : QString();
}

} // namespace torvex::data
