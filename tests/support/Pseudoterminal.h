#pragma once

#include "platform/devices/PuertoImpresora.h"
#include "platform/registry/RegistryKey.h"
#include "platform/registry/RegistryValue.h"

#include <QByteArray>
#include <QString>

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

namespace torvex::test {

// The far end of a serial device: a pseudo-terminal pair whose slave is the
// path the installation gives a port name. Closed when it goes.
class Pseudoterminal
{
public:
    explicit Pseudoterminal(const QString &puerto) : puerto_(puerto)
    {
        maestro_ = posix_openpt(O_RDWR | O_NOCTTY);
        if (maestro_ < 0 || grantpt(maestro_) != 0 || unlockpt(maestro_) != 0)
            return;
        RegistryKey::create(Hive::LocalMachine, devices::PuertoImpresora::ClavePuertos)
            .setValue(puerto, RegistryValue::fromText(QString::fromLocal8Bit(ptsname(maestro_))));
    }
    ~Pseudoterminal()
    {
        if (maestro_ >= 0)
            close(maestro_);
    }
    Pseudoterminal(const Pseudoterminal &) = delete;
    Pseudoterminal &operator=(const Pseudoterminal &) = delete;

    bool Abierto() const { return maestro_ >= 0; }
    // The device unplugged: its terminal closed and the port pointed at a path
    // that cannot open, since the freed terminal's name may be handed to
    // another process's at once.
    void Cierra(const QString &rutaInexistente)
    {
        if (maestro_ >= 0)
            close(maestro_);
        maestro_ = -1;
        RegistryKey::create(Hive::LocalMachine, devices::PuertoImpresora::ClavePuertos)
            .setValue(puerto_, RegistryValue::fromText(rutaInexistente));
    }
    bool Escribe(const QByteArray &bytes) { return write(maestro_, bytes.constData(), size_t(bytes.size())) == bytes.size(); }
    // What the device wrote, up to `bytes` or until nothing comes for a
    // while (`espera` milliseconds; 0: only what is there already, as after
    // a write the program made whole before it went on).
    QByteArray Lee(int bytes, int espera = 5000)
    {
        QByteArray out;
        while (out.size() < bytes) {
            pollfd p{maestro_, POLLIN, 0};
            if (poll(&p, 1, espera) <= 0)
                break;
            char b[64];
            const ssize_t n = read(maestro_, b, sizeof b);
            if (n <= 0)
                break;
            out.append(b, int(n));
        }
        return out;
    }
    // What the device wrote up to the end of the first `fin` (a ticket's
    // cut), or until nothing comes for a while.
    QByteArray LeeHasta(const QByteArray &fin)
    {
        QByteArray out;
        while (!out.endsWith(fin)) {
            const QByteArray b = Lee(1);
            if (b.isEmpty())
                break;
            out += b;
        }
        return out;
    }

private:
    QString puerto_;
    int maestro_ = -1;
};

} // namespace torvex::test
