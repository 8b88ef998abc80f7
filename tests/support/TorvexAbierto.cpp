// Stands in for a TORVEX left running beside the program a test starts: it
// opens the shared databases and one company the way TORVEX's login and
// company opening do, says "abierta" on its output, and holds every file
// until its input closes.
//
//   TorvexAbiertoDePrueba <company> <year> <user>
#include "data/CierraBases.h"
#include "platform/core/Sesion.h"
#include "session/inicio/BasesComunes.h"
#include "session/inicio/ControlAcceso.h"
#include "session/principal/AperturaEmpresa.h"

#include <QCoreApplication>

#include <cstdio>
#include <iostream>

using namespace torvex;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() != 4) {
        std::cerr << "uso: TorvexAbiertoDePrueba <empresa> <ejercicio> <usuario>\n";
        return 2;
    }
    sesion().EmpresaActiva = a[1];
    sesion().EjercicioActivo = a[2];
    sesion().UsuarioActivo = a[3];
    session::ControlAcceso::CargaUsuarios();
    session::AbreBasesComunes();
    session::AperturaEmpresa::DeUnaEmpresa(a[1]);
    if (sesion().CarpetaEmpresa.isEmpty()) {
        std::cerr << "la empresa " << a[1].toStdString() << " no se pudo abrir\n";
        return 1;
    }
    std::cout << "abierta" << std::endl;
    for (int c = std::getchar(); c != EOF; c = std::getchar()) {
    }
    data::CIERRABASES();
    return 0;
}
