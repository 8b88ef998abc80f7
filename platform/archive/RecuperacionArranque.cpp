#include "platform/archive/RecuperacionArranque.h"

#include "platform/archive/DestinoEscritura.h"
#include "platform/archive/InstalacionPaquete.h"
#include "platform/archive/Sustitucion.h"
#include "platform/registry/RegistryKey.h"

#include <QCoreApplication>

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

RecuperacionArranque RecuperaAlArrancar(const QString &carpetaDatos,
                                        const std::function<void(const QString &)> &mientrasEspera,
                                        const std::function<bool()> &sigueEsperando)
{
    // One message for each folder, whatever it found there.
    RecuperacionArranque r;
    const auto junta = [&r](const QStringList &dichos) {
        if (!dichos.isEmpty())
            r.mensajes << dichos.join(QStringLiteral("\r\n"));
    };
    // The programs first: they are what reads the data.
    QStringList dichos;
    if (const Resultado p = InstalacionPaquete::Recupera(CarpetaProgramas(), &dichos, mientrasEspera); !p) {
        dichos << p.error;
        r.sigue = false;
    }
    junta(dichos);
    if (!r.sigue)
        return r;
    dichos.clear();
    if (const Resultado d = Sustitucion::Recupera(carpetaDatos, nullptr, &dichos, mientrasEspera, sigueEsperando); !d) {
        dichos << d.error;
        r.sigue = false;
    }
    junta(dichos);
    // What files written for the user that a kill cut short left beside their names.
    QuitaEscriturasCortadas();
    return r;
}

} // namespace torvex::archive
