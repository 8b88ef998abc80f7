#include "platform/devices/PuertoImpresora.h"
#include "platform/devices/MotivoPuerto.h"

#include "platform/registry/RegistryKey.h"
#include "platform/registry/RegistryValue.h"

#include <QFile>

#include <cerrno>

#include <termios.h>
#include <unistd.h>

namespace torvex::devices {

const QString PuertoImpresora::ClaveImpresoras = QStringLiteral("Software\\Kestrelon\\Torvex\\Instalacion\\Impresoras");
const QString PuertoImpresora::ClavePuertos = QStringLiteral("Software\\Kestrelon\\Torvex\\Instalacion\\Puertos");

namespace {

QString ajuste(const QString &clave, const QString &nombre)
{
    const RegistryKey key = RegistryKey::open(Hive::LocalMachine, clave);
    RegistryValue v;
    if (key.isOpen() && key.queryValue(nombre, v) == RegOk && v.holdsText())
        return v.text;
    return QString();
}

} // namespace

QString PuertoImpresora::DeImpresora(const QString &impresora)
{
    const QString puerto = impresora.isEmpty() ? QString() : ajuste(ClaveImpresoras, impresora);
    if (puerto.isEmpty() || puerto[0] == u' ' || puerto[0] == QChar(0))
        return QStringLiteral("LPT1");
    return puerto;
}

QString PuertoImpresora::Ruta(const QString &puerto)
{
    return ajuste(ClavePuertos, puerto).trimmed();
}

bool PuertoImpresora::Escribe(const QString &puerto, const QByteArray &bytes, QString *error)
{
    const QString ruta = Ruta(puerto);
    if (ruta.isEmpty()) {
        if (error)
            *error = QStringLiteral("El puerto %1 de la impresora no está configurado en esta instalación.").arg(puerto);
        return false;
    }
    // A device or a pseudo-terminal takes the bytes as they come; a file
    // starts empty, as the port's output starts from its first line.
    QFile f(ruta);
    errno = 0;
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) {
        const int motivo = errno;
        if (error)
            *error = QStringLiteral("No se puede abrir el puerto %1 (%2): %3.").arg(puerto, ruta, MotivoSistema(motivo));
        return false;
    }
    // A serial line or a pseudo-terminal passes the bytes untouched: its own
    // line-end translation would double every carriage return.
    if (const int fd = f.handle(); fd >= 0 && isatty(fd)) {
        termios t{};
        if (tcgetattr(fd, &t) == 0) {
            cfmakeraw(&t);
            tcsetattr(fd, TCSANOW, &t);
        }
    }
    qint64 escrito = 0;
    while (escrito < bytes.size()) {
        errno = 0;
        const qint64 n = f.write(bytes.constData() + escrito, bytes.size() - escrito);
        if (n <= 0) {
            const int motivo = errno;
            if (error)
                *error = QStringLiteral("No se ha podido escribir en el puerto %1 (%2): %3.")
                             .arg(puerto, ruta, MotivoSistema(motivo));
            return false;
        }
        escrito += n;
    }
    f.close();
    return true;
}

} // namespace torvex::devices
