#pragma once

#include <QByteArray>
#include <QString>

namespace torvex::devices {

// Printing on pre-printed forms goes to a printer's port as plain text. The
// port of each printer and the device or file behind each port name are
// installation settings (machine hive):
//   Software\Kestrelon\Torvex\Instalacion\Impresoras   printer name = port ("LPT1")
//   Software\Kestrelon\Torvex\Instalacion\Puertos      port name = path (/dev/lp0, a file)
class PuertoImpresora
{
public:
    static const QString ClaveImpresoras;
    static const QString ClavePuertos;

    // The port a printer prints through; "LPT1" when none is set or the
    // setting is empty or starts with a blank or a NUL.
    static QString DeImpresora(const QString &impresora);
    // The path behind a port name; "" when the installation names none.
    static QString Ruta(const QString &puerto);

    // Writes the whole text to the port in one go. False, with the reason
    // in words a user can act on, when the port has no path or cannot be
    // opened or written.
    static bool Escribe(const QString &puerto, const QByteArray &bytes, QString *error);
};

} // namespace torvex::devices
