#include "data/sesion/ClaveTienda.h"

#include "platform/registry/Registro.h"

#include <QByteArray>

#include <sodium.h>

namespace torvex::data {

namespace {

const QString kClave = QStringLiteral("Software\\Kestrelon\\Torvex\\Seguridad");
const QString kValor = QStringLiteral("ClaveTienda");
const QString kEtiqueta = QStringLiteral("$tvs1$");

// The installation's key, made on first use.
QByteArray claveInstalacion(bool crear)
{
    if (sodium_init() < 0)
        return {};
    const qint16 raiz = RaizRegistro;
    RaizRegistro = 1;
    QByteArray clave = QByteArray::fromBase64(LEEREGISTRO(kClave, kValor).toLatin1());
    if (clave.size() != crypto_secretbox_KEYBYTES && crear) {
        clave.resize(crypto_secretbox_KEYBYTES);
        crypto_secretbox_keygen(reinterpret_cast<unsigned char *>(clave.data()));
        CreaClaveRegistro(kClave, Hive::LocalMachine);
        ESCRIBEREGISTRO(kClave, kValor, QString::fromLatin1(clave.toBase64()), 1);
        // Read it back: another program may have made its own at the same moment.
        clave = QByteArray::fromBase64(LEEREGISTRO(kClave, kValor).toLatin1());
    }
    RaizRegistro = raiz;
    if (clave.size() != crypto_secretbox_KEYBYTES)
        return {};
    return clave;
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
    QByteArray salida(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + texto.size(), '\0');
    auto *nonce = reinterpret_cast<unsigned char *>(salida.data());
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
