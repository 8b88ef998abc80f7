// Opens a company as TORVEX's login and company opening do, as another
// operating-system user, and prints every message the opening showed, one a
// line (a line break inside one as "\n"). Run as root by the test of a user
// who may not write the company's files.
//
//   AperturaComoOtroUsuario <uid> <gid> <company> <year> <user>
#include "data/CierraBases.h"
#include "platform/core/Sesion.h"
#include "platform/ui/DialogosGuion.h"
#include "session/inicio/BasesComunes.h"
#include "session/inicio/ControlAcceso.h"
#include "session/principal/AperturaEmpresa.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>
#include <grp.h>
#include <unistd.h>

using namespace torvex;

int main(int argc, char **argv)
{
    if (argc != 6)
        return 2;
    const uid_t uid = uid_t(std::atoi(argv[1]));
    const gid_t group = gid_t(std::atoi(argv[2]));
    // Real and effective ids alike: the layer asks access(), which reads the real ones.
    if (::setgroups(1, &group) != 0 || ::setgid(group) != 0 || ::setuid(uid) != 0)
        return 3;
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    ui::DialogosGuion guion;
    sesion().EmpresaActiva = a[3];
    sesion().EjercicioActivo = a[4];
    sesion().UsuarioActivo = a[5];
    session::ControlAcceso::CargaUsuarios();
    session::AbreBasesComunes();
    session::AperturaEmpresa::DeUnaEmpresa(a[3]);
    data::CIERRABASES();
    for (QString m : guion.Mensajes())
        std::printf("%s\n", m.replace(QLatin1Char('\n'), QLatin1String("\\n")).toUtf8().constData());
    return 0;
}
