#pragma once

#include <QString>

namespace torvex::devices {

// The lock file that keeps two programs off one serial device: "LCK.." and
// the device's name under /dev, in the first lock folder the port library
// can use. The port library takes and drops it; these only judge one left
// behind.
namespace cerrojo_puerto {

// Where the lock of the device at that path is (the port library's rule);
// "" when no lock folder can be used.
QString Ruta(const QString &dispositivo);

// Removes the device's lock when it is no one's any more: its process is
// gone or is this one with no port holding it, or it was taken before the
// device at that path came to be (a pseudo-terminal of the same number made
// anew, another program's, or a device set up again at a restart). A lock a live port
// holds on this very device stays. True when a lock was removed.
bool QuitaAbandonado(const QString &dispositivo);

} // namespace cerrojo_puerto

} // namespace torvex::devices
