#pragma once

// Open folders and files of the zip layer, reached without passing through
// links. For the layer's own files only.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <sys/stat.h>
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

// A relative name split into its folder ("" for the top) and file name.
struct Partes {
    QString carpeta;
    QByteArray nombre;
};
Partes PartesDe(const QString &relativa);

// The folder itself, opened as the path names it.
int AbreRaiz(const QString &carpeta);

// The folder `relativa` below the open folder `raiz`, opened one part at a
// time, never through a link; -1 (errno set) when it cannot. With `crea`
// the missing parts are made, and `creadas` (when given) gets each one made,
// relative to `raiz`, outermost first.
int AbreCarpeta(int raiz, const QString &relativa, bool crea = true, QStringList *creadas = nullptr);

// A new file `nombre` in the open folder `carpeta`, never through a link: a
// leftover regular file of that name goes first. -1 when it cannot be made.
int CreaNuevoEn(int carpeta, const QByteArray &nombre);

// What an object that should have been a file of ours is, for a message:
// "un enlace", "una carpeta"...
QString QueEs(const struct stat &st);

// Moves `nombre` (whatever it is; a link moves as a link) out of the way in
// the same folder, to the first free name "<nombre>.apartado", ".apartado.2"...
// (as many as it takes) never over anything. The new name, or empty when it
// could not be moved.
QByteArray Aparta(int carpeta, const QByteArray &nombre);

// Reads a small file of ours whole: a regular file, not through a link, no
// longer than `maximo`. False (errno set) otherwise.
bool LeePequeno(int carpeta, const QByteArray &nombre, qint64 maximo, QByteArray *contenido, struct stat *st = nullptr);

} // namespace torvex::archive::detalle
