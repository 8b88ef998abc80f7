#include "platform/registry/RegistryKey.h"

namespace torvex {

RegistryKey::RegistryKey(Hive hive, QString path, RegistryStore store)
    : hive_(hive)
    , path_(std::move(path))
    , store_(std::move(store))
{
}

RegistryKey RegistryKey::open(Hive hive, const QString &path, const RegistryStore &store)
{
    if (const auto name = store.keyName(hive, path))
        return RegistryKey(hive, *name, store);
    return {};
}

RegistryKey RegistryKey::open(int raiz, const QString &path, const RegistryStore &store)
{
    if (const auto hive = hiveFromRoot(raiz))
        return open(*hive, path, store);
    return {};
}

RegistryKey RegistryKey::create(Hive hive, const QString &path, const RegistryStore &store)
{
    if (store.createKey(hive, path) != RegOk)
        return {};
    return open(hive, path, store);
}

int RegistryKey::setValue(const QString &name, const RegistryValue &value) const
{
    if (!hive_)
        return RegInvalidHandle;
    return store_.setValue(*hive_, path_, name, value);
}

int RegistryKey::queryValue(const QString &name, RegistryValue &out) const
{
    if (!hive_)
        return RegInvalidHandle;
    return store_.queryValue(*hive_, path_, name, out);
}

} // namespace torvex
