#pragma once

#include "platform/registry/RegistryValue.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace torvex {

// The hives the suite uses; the numbers are those of RaizRegistro.
enum class Hive { CurrentUser = 0, LocalMachine = 1, ClassesRoot = 2 };

// The hive a root selector names, or nothing for any other number.
std::optional<Hive> hiveFromRoot(int raiz);

// Result codes, numbered as the registry numbers them.
enum RegistryResult : int {
    RegOk = 0,
    RegNotFound = 2,          // no such key or value
    RegInvalidHandle = 6,     // the key is not open
    RegInvalidData = 13,      // a value that cannot be stored as its type
    RegBadPath = 161,         // a key path with an empty part
    RegCantWrite = 1013,      // the store file could not be written
    RegUnsupportedType = -1,  // a value of a type the caller cannot read
};

// The registry's files: one JSON file per hive in one folder. Keys and value
// names match without regard to case and keep the case they were created
// with. Every call reads the file again, so programs running side by side see
// each other's writes at once. A write locks the hive (flock on a lock file
// next to it), reads, changes and replaces the file through a temporary file,
// so that no reader ever sees half a file and no writer loses another's value.
class RegistryStore {
public:
    // $TORVEX_REGISTRY_DIR when set, else the per-user config folder.
    static QString defaultFolder();

    explicit RegistryStore(QString folder = defaultFolder());

    const QString &folder() const { return folder_; }
    QString fileOf(Hive hive) const;

    // Creates the key and any missing key above it; an existing key keeps its
    // values. An empty path is the hive itself, which always exists.
    int createKey(Hive hive, const QString &path) const;
    bool keyExists(Hive hive, const QString &path) const;

    // The key's own spelling when it exists.
    std::optional<QString> keyName(Hive hive, const QString &path) const;

    // Every key of the hive in creation order, spelled as created.
    QStringList keys(Hive hive) const;

    // Stores a value in an existing key; a missing key stores nothing.
    int setValue(Hive hive, const QString &path, const QString &name, const RegistryValue &value) const;
    int queryValue(Hive hive, const QString &path, const QString &name, RegistryValue &out) const;
    // Reads a value and removes it under the hive's lock, so that of two
    // programs taking it at once only one gets it.
    int takeValue(Hive hive, const QString &path, const QString &name, RegistryValue &out) const;

    // The key's value names in creation order, spelled as created.
    QStringList valueNames(Hive hive, const QString &path) const;

    // A key path in its stored form: "\" between parts, trailing "\" dropped;
    // nothing when a part is empty (a leading "\" or "\\").
    static std::optional<QString> normalisePath(const QString &path);

private:
    QString folder_;
};

} // namespace torvex
