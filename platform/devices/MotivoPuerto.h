#pragma once

#include <QSerialPort>
#include <QString>

namespace torvex::devices {

// Why a port could not be used, in words a Spanish user can act on: the
// serial library and the system say it in English. Each is a clause to go
// after the port's name ("No se puede abrir el puerto COM3 (/dev/ttyS2): …").
QString MotivoSerie(QSerialPort::SerialPortError error);
// The system's error number left by a failed open or write of a port's path.
QString MotivoSistema(int numeroError);

} // namespace torvex::devices
