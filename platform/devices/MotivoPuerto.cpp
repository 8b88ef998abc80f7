/*
 * Picks a Spanish clause for an error of the serial library or for a system error number. Both
 * functions end in a fallback, so a value without a case of its own still gets a text and the
 * caller can put it in a sentence untested. The clauses begin in lower case and have no full stop,
 * since the caller's sentence surrounds them.
 */
#include "platform/devices/MotivoPuerto.h"

#include <cerrno>

namespace torvex::devices {

QString MotivoSerie(QSerialPort::SerialPortError error)
{
    switch (error) {
    case QSerialPort::DeviceNotFoundError:
        return QStringLiteral("no hay ningún dispositivo en esa ruta");
    case QSerialPort::PermissionError:
        // Also a lock another program holds on the device.
        return QStringLiteral("otro programa lo está usando, o este usuario no tiene permiso para abrirlo");
    // The library gives this code when the same port object is opened twice, not for failed
    // openings in general.
    case QSerialPort::OpenError:
        return QStringLiteral("ya está abierto");
    case QSerialPort::NotOpenError:
        return QStringLiteral("no está abierto");
    case QSerialPort::WriteError:
        return QStringLiteral("no se han podido enviar los datos al dispositivo");
    case QSerialPort::ReadError:
        return QStringLiteral("no se han podido leer los datos del dispositivo");
    case QSerialPort::ResourceError:
        return QStringLiteral("el dispositivo ha dejado de responder; compruebe que está conectado y encendido");
    case QSerialPort::UnsupportedOperationError:
        return QStringLiteral("el dispositivo no admite ese ajuste");
    case QSerialPort::TimeoutError:
        return QStringLiteral("el dispositivo no ha respondido a tiempo");
    // Neither value names a cause, so both share the last text, as does a value outside the
    // enumeration.
    case QSerialPort::NoError:
    case QSerialPort::UnknownError:
        break;
    }
    return QStringLiteral("el sistema no ha dicho por qué");
}

// The number has to be taken from errno right after the failed call, since later calls may change
// it.
QString MotivoSistema(int numeroError)
{
    switch (numeroError) {
    case ENOENT:
        return QStringLiteral("no hay ningún dispositivo ni fichero en esa ruta");
    case EACCES:
    case EPERM:
        return QStringLiteral("este usuario no tiene permiso para usarlo");
    case EBUSY:
    case ETXTBSY:
        return QStringLiteral("otro programa lo está usando");
    // Here the path exists but no device stands behind it, whereas with ENOENT the path itself is
    // missing.
    case ENXIO:
    case ENODEV:
        return QStringLiteral("no hay ningún dispositivo conectado a él; compruebe que está conectado y encendido");
    case EISDIR:
        return QStringLiteral("esa ruta es una carpeta, no un dispositivo");
    case ENOTDIR:
        return QStringLiteral("una parte de esa ruta no es una carpeta");
    case EROFS:
        return QStringLiteral("esa ruta está en un disco de solo lectura");
    case ENOSPC:
        return QStringLiteral("no queda espacio en el disco");
    case EIO:
        return QStringLiteral("el dispositivo ha dado un error de entrada o salida; compruebe que está conectado y "
                              "encendido");
    case EAGAIN:
        return QStringLiteral("el dispositivo está ocupado; vuelva a intentarlo");
    default:
        break;
    }
    // Zero means that no error was recorded. A number without a case is kept in the text, so that
    // 110 gives "el sistema ha dado el error nº 110" and can be looked up.
    return numeroError == 0 ? QStringLiteral("el sistema no ha dicho por qué")
                            : QStringLiteral("el sistema ha dado el error nº %1").arg(numeroError);
}

} // namespace torvex::devices
