#pragma once

#include "platform/registry/RegistryStore.h"

#include <optional>

namespace torvex {

// An open key of one hive: the handle the value operations work on. It holds
// no values; every operation goes to the store, so an open key always sees
// what other programs have written since. An empty handle stores and finds
// nothing (RegInvalidHandle).
class RegistryKey {
public:
    RegistryKey() = default;

    // Opens an existing key; the handle stays empty when it does not exist.
    static RegistryKey open(Hive hive, const QString &path, const RegistryStore &store = RegistryStore());

    // Opens the key below the hive a root selector names; empty for any
    // selector other than 0, 1 or 2.
    static RegistryKey open(int raiz, const QString &path, const RegistryStore &store = RegistryStore());

    // Creates the key (and those above it) when missing, then opens it.
    static RegistryKey create(Hive hive, const QString &path, const RegistryStore &store = RegistryStore());

    bool isOpen() const { return hive_.has_value(); }
    void close() { hive_.reset(); }

    std::optional<Hive> hive() const { return hive_; }
    const QString &path() const { return path_; }

    int setValue(const QString &name, const RegistryValue &value) const;
    int queryValue(const QString &name, RegistryValue &out) const;

private:
    RegistryKey(Hive hive, QString path, RegistryStore store);

    std::optional<Hive> hive_;
    QString path_;
    RegistryStore store_{QString()};
};

} // namespace torvex
