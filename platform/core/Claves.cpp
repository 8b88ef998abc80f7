/*
 * Hashes passwords with libsodium's Argon2id and checks a typed one against what is stored, either
 * such a hash or a short plain text.
 */
#include "platform/core/Claves.h"

#include <sodium.h>

#include <cstring>

namespace torvex {

namespace {
bool sodiumListo()
{
    // sodium_init gives 1 when already initialised, so only a negative result is failure.
    static const bool listo = sodium_init() >= 0;
    return listo;
}

// Interactive limits keep a login under a tenth of a second.
constexpr unsigned long long kOps = crypto_pwhash_OPSLIMIT_INTERACTIVE;
constexpr size_t kMem = crypto_pwhash_MEMLIMIT_INTERACTIVE;
} // namespace

QString CifraClave(const QString &clave)
{
    // An empty result means failure and must not be stored: ClaveCorrecta matches an empty stored
    // value with blank input.
    if (!sodiumListo())
        return QString();
    const QByteArray bytes = clave.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(out, bytes.constData(), size_t(bytes.size()), kOps, kMem,
                              crypto_pwhash_ALG_ARGON2ID13) != 0)
        return QString();
    return QString::fromLatin1(out);
}

bool EsClaveCifrada(const QString &guardada)
{
    return guardada.startsWith(QLatin1String("$argon2"));
}

bool ClaveCorrecta(const QString &tecleada, const QString &guardada)
{
    const QString stored = guardada.trimmed();
    // Up to 15 characters is compared as plain text, trimmed on both sides; the hash check below
    // keeps the typed blanks, as CifraClave does.
    if (stored.size() <= 15)
        return !stored.isEmpty() ? tecleada.trimmed() == stored : tecleada.trimmed().isEmpty();
    if (!EsClaveCifrada(stored) || !sodiumListo())
        return false;
    const QByteArray hash = stored.toLatin1();
    const QByteArray bytes = tecleada.toUtf8();
    return crypto_pwhash_str_verify(hash.constData(), bytes.constData(), size_t(bytes.size())) == 0;
}

} // namespace torvex
