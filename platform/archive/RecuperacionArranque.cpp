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
    // One message for each folder, whatever it found there.
    QStringList mensajes;
    const auto junta = [&mensajes](const QStringList &dichos) {
        if (!dichos.isEmpty())
            mensajes << dichos.join(QStringLiteral("\r\n"));
    };
    // The programs first: they are what reads the data.
    const QString programas = CarpetaProgramas();
    QStringList dichos;
    if (!InstalacionPaquete::Recupera(programas, &dichos))
        dichos << QStringLiteral("No se ha podido deshacer la actualización interrumpida en %1: compruebe los permisos "
                                 "de la carpeta.")
                      .arg(QDir::toNativeSeparators(programas));
    junta(dichos);
    dichos.clear();
    if (const Resultado r = Sustitucion::Recupera(carpetaDatos, nullptr, &dichos); !r)
        dichos << r.error;
    junta(dichos);
    return mensajes;
}

} // namespace torvex::archive
