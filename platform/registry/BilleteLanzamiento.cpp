#include "platform/registry/BilleteLanzamiento.h"

#include "platform/registry/RegistryStore.h"

#include <QStringList>

#include <sodium.h>

namespace torvex {

namespace {

const QString Clave = QStringLiteral("Software\\Kestrelon\\Torvex\\Lanzamiento");
const QChar Separador = u'\t';
// Clocks of one computer; a ticket dated a little ahead is still its own.
constexpr qint64 HolguraMs = 5000;

QString nombreDe(const QString &programa) { return programa.trimmed().toUpper(); }

QString azar()
{
    unsigned char bytes[16];
    if (sodium_init() < 0)
        return {};
    randombytes_buf(bytes, sizeof bytes);
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(bytes), sizeof bytes).toHex());
}

} // namespace

bool EmiteBillete(const QString &programa, const QString &usuario, const QString &empresa, const QDateTime &ahora)
{
    const QString nonce = azar();
    if (nonce.isEmpty() || usuario.contains(Separador) || empresa.contains(Separador))
        return false;
    const RegistryStore store;
    if (store.createKey(Hive::CurrentUser, Clave) != RegOk)
        return false;
    const QString texto = QStringList{nonce, usuario.trimmed(), empresa.trimmed(),
                                      QString::number(ahora.toMSecsSinceEpoch())}
                              .join(Separador);
    return store.setValue(Hive::CurrentUser, Clave, nombreDe(programa), RegistryValue::fromText(texto)) == RegOk;
}

namespace {

// The program's ticket taken out of the registry, its parts (nonce, user,
// company) when it is fresh and readable.
EstadoBillete tomaBillete(const QString &programa, const QDateTime &ahora, QStringList &partes)
{
    RegistryValue valor;
    if (RegistryStore().takeValue(Hive::CurrentUser, Clave, nombreDe(programa), valor) != RegOk)
        return EstadoBillete::Falta;
    partes = valor.text.split(Separador);
    bool ok = false;
    const qint64 emitido = partes.size() == 4 ? partes[3].toLongLong(&ok) : 0;
    if (!valor.holdsText() || !ok || partes[0].size() != 32)
        return EstadoBillete::Ilegible;
    const qint64 edad = ahora.toMSecsSinceEpoch() - emitido;
    if (edad > qint64(SegundosBillete) * 1000 || edad < -HolguraMs)
        return EstadoBillete::Caducado;
    return EstadoBillete::Valido;
}

} // namespace

std::optional<QString> ConsumeEmpresaDelBillete(const QString &programa, const QDateTime &ahora)
{
    QStringList partes;
    if (tomaBillete(programa, ahora, partes) != EstadoBillete::Valido || partes[2].isEmpty())
        return std::nullopt;
    return partes[2];
}

EstadoBillete ConsumeBillete(const QString &programa, const QString &usuario, const QString &empresa,
                             const QDateTime &ahora)
{
    QStringList partes;
    if (const EstadoBillete e = tomaBillete(programa, ahora, partes); e != EstadoBillete::Valido)
        return e;
    if (partes[1].compare(usuario.trimmed(), Qt::CaseInsensitive) != 0)
        return EstadoBillete::OtroUsuario;
    if (partes[2] != empresa.trimmed())
        return EstadoBillete::OtraEmpresa;
    return EstadoBillete::Valido;
}

} // namespace torvex
