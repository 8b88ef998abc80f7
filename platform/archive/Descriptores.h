#pragma once

// Open folders and files of the zip layer, reached without passing through
// links. For the layer's own files only.
#include <QByteArray>
#include <QString>

#include <unistd.h>

namespace torvex::archive::detalle {

// Closes its descriptor when it goes.
struct Descriptor {
    int fd = -1;
    explicit Descriptor(int f) : fd(f) {}
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

// The folder `relativa` below the open folder `raiz`, opened one part at a
// time, the missing parts made, never through a link; -1 when it cannot.
int AbreCarpeta(int raiz, const QString &relativa);

// A new file `nombre` in the open folder `carpeta`, never through a link: a
// leftover regular file of that name goes first. -1 when it cannot be made.
int CreaNuevoEn(int carpeta, const QByteArray &nombre);

} // namespace torvex::archive::detalle
