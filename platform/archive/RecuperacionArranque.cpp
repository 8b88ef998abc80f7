#include "platform/archive/RecuperacionArranque.h"

#include "platform/archive/InstalacionPaquete.h"
#include "platform/archive/Sustitucion.h"
#include "platform/registry/RegistryKey.h"

#include <QCoreApplication>
#include <QDir>

namespace torvex::archive {

QString CarpetaProgramas()
{
    // The installation's settings (the machine's part of the registry).
    const RegistryKey clave = RegistryKey::open(Hive::LocalMachine, QStringLiteral("Software\\Kestrelon\\Torvex\\Instalacion"));
    RegistryValue valor;
    if (clave.isOpen() && clave.queryValue(QStringLiteral("CarpetaProgramas"), valor) == RegOk && valor.holdsText()
        && !valor.text.trimmed().isEmpty())
        return valor.text.trimmed();
    return QCoreApplication::applicationDirPath();
}

QStringList RecuperaAlArrancar(const QString &carpetaDatos)
{
    QStringList mensajes;
    // The programs first: they are what reads the data.
    const QString programas = CarpetaProgramas();
    if (!InstalacionPaquete::Recupera(programas, &mensajes))
        mensajes << QStringLiteral("No se ha podido deshacer la actualización interrumpida en %1: compruebe los permisos "
                                   "de la carpeta.")
                        .arg(QDir::toNativeSeparators(programas));
    if (const Resultado r = Sustitucion::Recupera(carpetaDatos, nullptr, &mensajes); !r)
        mensajes << r.error;
    return mensajes;
}

} // namespace torvex::archive
