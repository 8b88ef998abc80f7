/*
 * Turns the shop password into a tagged, encrypted text and back, using libsodium's secretbox and
 * a key file in the program folder. Protecting a password makes the key when there is none;
 * opening one just reads it. The stored text is the tag followed by base64 of nonce,
 * authentication code and ciphertext, and both directions must agree on that order.
 */
#include "data/sesion/ClaveTienda.h"

#include "platform/core/ProgramFolder.h"

#include <QFile>

#include <QByteArray>

#include <sodium.h>

#include <fcntl.h>
#include <unistd.h>

namespace torvex::data {

namespace {

const QString kEtiqueta = QStringLiteral("$tvs1$");

// The installation's key: a file in the program folder, so that every
// workstation sharing that folder opens the same passwords. Readable by its
// owner only; made on first use.
QString ficheroClave()
{
    return CarpetaPrograma() + QStringLiteral("/.clavetienda");
}

QByteArray leeClave(const QByteArray &ruta)
{
    const int fd = ::open(ruta.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {};
    QByteArray clave(crypto_secretbox_KEYBYTES, '\0');
    const ssize_t n = ::read(fd, clave.data(), size_t(clave.size()));
    ::close(fd);
    // A file shorter than the key counts as no key at all, the same answer as a file that cannot
    // be opened.
    return n == clave.size() ? clave : QByteArray();
}

QByteArray claveInstalacion(bool crear)
{
    if (sodium_init() < 0)
        return {};
    const QByteArray ruta = QFile::encodeName(ficheroClave());
    QByteArray clave = leeClave(ruta);
    // Callers that decrypt pass false: a freshly made key could not open a value protected with
    // another one.
    if (!clave.isEmpty() || !crear)
        return clave;

    // Written whole under a temporary name and linked into place, so a
    // reader never sees half a key and two programs never keep two keys.
    clave.resize(crypto_secretbox_KEYBYTES);
    crypto_secretbox_keygen(reinterpret_cast<unsigned char *>(clave.data()));
    // The process number keeps two programs on one machine from writing to the same temporary
    // file.
    const QByteArray temporal = ruta + "." + QByteArray::number(qint64(::getpid()));
    const int fd = ::open(temporal.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return {};
    // Flushed to disk before it gets its final name, so that name is not given to contents still
    // unwritten.
    const bool escrita = ::write(fd, clave.constData(), size_t(clave.size())) == clave.size() && ::fsync(fd) == 0;
    ::close(fd);
    // link fails when the name is already taken, where a rename would replace the file and lose
    // the key that earlier passwords need.
    if (escrita)
        ::link(temporal.constData(), ruta.constData());
    ::unlink(temporal.constData());
    // Whichever key got there first is the installation's.
    return leeClave(ruta);
}

} // namespace

bool EsClaveTiendaProtegida(const QString &guardada)
{
    return guardada.startsWith(kEtiqueta);
}

QString ProtegeClaveTienda(const QString &clave)
{
    const QByteArray k = claveInstalacion(true);
    if (k.isEmpty())
        return {};
    const QByteArray texto = clave.toUtf8();
    // With a 24-byte nonce and a 16-byte code, an 8-byte password takes 48 bytes, which is 64
    // characters in base64 and 70 with the tag.
    QByteArray salida(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + texto.size(), '\0');
    auto *nonce = reinterpret_cast<unsigned char *>(salida.data());
    // A new random nonce for each call: one must not be repeated under the same key, and so the
    // same password gives a different text each time.
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char *>(texto.constData()),
                          std::size_t(texto.size()), nonce, reinterpret_cast<const unsigned char *>(k.constData()));
    return kEtiqueta + QString::fromLatin1(salida.toBase64());
}

QString DesprotegeClaveTienda(const QString &guardada, bool *ok)
{
    if (ok)
        *ok = true;
    if (!EsClaveTiendaProtegida(guardada))
        return guardada;
    const QByteArray datos = QByteArray::fromBase64(guardada.mid(kEtiqueta.size()).toLatin1());
    const QByteArray k = claveInstalacion(false);
    const int minimo = crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES;
    // Checked before the subtraction below, which would otherwise give a negative size; exactly
    // the minimum is valid and stands for an empty password.
    if (k.isEmpty() || datos.size() < minimo) {
        if (ok)
            *ok = false;
        return {};
    }
    QByteArray claro(datos.size() - minimo, '\0');
    const auto *nonce = reinterpret_cast<const unsigned char *>(datos.constData());
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char *>(claro.data()), nonce + crypto_secretbox_NONCEBYTES,
                                   std::size_t(datos.size() - crypto_secretbox_NONCEBYTES), nonce,
                                   reinterpret_cast<const unsigned char *>(k.constData())) != 0) {
        // The working buffer is wiped on failure as well as after a successful conversion.
        sodium_memzero(claro.data(), std::size_t(claro.size()));
        if (ok)
            *ok = false;
        return {};
    }
    const QString resultado = QString::fromUtf8(claro);
    sodium_memzero(claro.data(), std::size_t(claro.size()));
    return resultado;
}

} // namespace torvex::data
