#include "platform/registry/RegistryStore.h"

#include "platform/core/CarpetaEjecucion.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <sys/file.h>
#include <unistd.h>

namespace torvex {

namespace {

struct StoredKey {
    QString path;
    QList<std::pair<QString, RegistryValue>> values;
};

struct HiveContents {
    QList<StoredKey> keys;
    // "torvex-origen <pid> <start time>", the processes that made the file:
    // a settings file cannot stand in a folder of its own, so it says it.
    QJsonArray origen;
    bool damaged = false;    // the file is there but is not a hive
    bool unreadable = false; // the file is there but cannot be opened
};

const char *hiveName(Hive hive)
{
    switch (hive) {
    case Hive::CurrentUser:
        return "HKEY_CURRENT_USER";
    case Hive::LocalMachine:
        return "HKEY_LOCAL_MACHINE";
    case Hive::ClassesRoot:
        return "HKEY_CLASSES_ROOT";
    }
    return "HKEY_UNKNOWN";
}

const std::pair<int, const char *> typeNames[] = {
    {RegNone, "REG_NONE"},     {RegSz, "REG_SZ"},       {RegExpandSz, "REG_EXPAND_SZ"},
    {RegBinary, "REG_BINARY"}, {RegDword, "REG_DWORD"}, {RegMultiSz, "REG_MULTI_SZ"},
};

QJsonValue typeToJson(int type)
{
    for (const auto &[number, name] : typeNames) {
        if (number == type)
            return QString::fromLatin1(name);
    }
    return type;
}

std::optional<int> typeFromJson(const QJsonValue &json)
{
    if (json.isDouble())
        return json.toInt();
    const QString name = json.toString();
    for (const auto &[number, text] : typeNames) {
        if (name == QLatin1String(text))
            return number;
    }
    return std::nullopt;
}

QJsonObject valueToJson(const QString &name, const RegistryValue &value)
{
    QJsonObject json;
    json["name"] = name;
    json["type"] = typeToJson(value.type);
    if (value.holdsText())
        json["data"] = value.text;
    else if (value.type == RegDword)
        json["data"] = value.number;
    else
        json["data"] = QString::fromLatin1(value.bytes.toBase64());
    return json;
}

std::optional<RegistryValue> valueFromJson(const QJsonObject &json)
{
    const auto type = typeFromJson(json["type"]);
    if (!type)
        return std::nullopt;
    const QJsonValue data = json["data"];
    RegistryValue value;
    value.type = *type;
    if (value.holdsText()) {
        value.text = data.toString();
    } else if (value.type == RegDword) {
        const double d = data.toDouble();
        if (d < INT32_MIN || d > INT32_MAX)
            return std::nullopt;
        value.number = qint32(d);
    } else {
        value.bytes = QByteArray::fromBase64(data.toString().toLatin1());
    }
    return value;
}

HiveContents load(const QString &file)
{
    HiveContents contents;
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) {
        contents.unreadable = f.exists(); // no file yet is an empty hive
        return contents;
    }
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject() || !doc.object()["keys"].isArray()) {
        contents.damaged = true;
        return contents;
    }
    contents.origen = doc.object()["origen"].toArray();
    for (const QJsonValue &k : doc.object()["keys"].toArray()) {
        const QJsonObject keyJson = k.toObject();
        const auto path = RegistryStore::normalisePath(keyJson["key"].toString());
        if (!path)
            continue;
        StoredKey key{*path, {}};
        for (const QJsonValue &v : keyJson["values"].toArray()) {
            const QJsonObject valueJson = v.toObject();
            if (const auto value = valueFromJson(valueJson))
                key.values.append({valueJson["name"].toString(), *value});
        }
        contents.keys.append(key);
    }
    return contents;
}

bool save(const QString &file, Hive hive, const HiveContents &contents)
{
    QJsonArray keys;
    for (const StoredKey &key : contents.keys) {
        QJsonArray values;
        for (const auto &[name, value] : key.values)
            values.append(valueToJson(name, value));
        QJsonObject keyJson;
        keyJson["key"] = key.path;
        keyJson["values"] = values;
        keys.append(keyJson);
    }
    QJsonObject root;
    root["hive"] = QString::fromLatin1(hiveName(hive));
    QJsonArray origen = contents.origen;
    if (origen.isEmpty())
        for (const QByteArray &l : LineasDeOrigen("torvex-origen ").split('\n'))
            if (!l.isEmpty())
                origen.append(QString::fromLatin1(l));
    root["origen"] = origen;
    root["keys"] = keys;

    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    out.write(QJsonDocument(root).toJson(QJsonDocument::Indented));
    return out.commit();
}

bool samePath(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

StoredKey *findKey(HiveContents &contents, const QString &path)
{
    for (StoredKey &key : contents.keys) {
        if (samePath(key.path, path))
            return &key;
    }
    return nullptr;
}

// Holds the hive's lock file locked for as long as it lives. flock locks
// belong to the open file, so threads of one program exclude each other too.
class HiveLock {
public:
    explicit HiveLock(const QString &path)
    {
        // Made here, it names its maker as the hive file does.
        fd_ = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ >= 0) {
            const QByteArray origen = LineasDeOrigen("torvex-origen ");
            if (::write(fd_, origen.constData(), size_t(origen.size())) < 0) {
                // a lock is a lock whatever it holds
            }
        } else {
            fd_ = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        }
        if (fd_ < 0)
            return;
        int rc;
        do {
            rc = ::flock(fd_, LOCK_EX);
        } while (rc != 0 && errno == EINTR);
        if (rc != 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }
    ~HiveLock()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    HiveLock(const HiveLock &) = delete;
    HiveLock &operator=(const HiveLock &) = delete;
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

// Read-modify-write of one hive under its lock. The change sets `changed`
// when the file must be written; the file stays untouched otherwise.
int changeHive(const QString &folder, const QString &file, Hive hive,
               const std::function<int(HiveContents &, bool &)> &change)
{
    // The user's own settings folder ("…/TorVex/registry") says who made it.
    const QString propia = QFileInfo(folder).path();
    if (!CreaCarpetaPropia(folder, QFileInfo(propia).fileName() == QLatin1String("TorVex") ? propia : QString()))
        return RegCantWrite;
    HiveLock lock(file + ".lock");
    if (!lock.held())
        return RegCantWrite;
    HiveContents contents = load(file);
    if (contents.unreadable)
        return RegCantWrite; // never replace values we could not read
    if (contents.damaged) {
        // Keep the damaged file for a person to look at and start afresh,
        // rather than refuse every option the programs save from now on.
        QFile::remove(file + ".damaged");
        QFile::rename(file, file + ".damaged");
        contents = {};
    }
    bool changed = false;
    const int result = change(contents, changed);
    if (changed && !save(file, hive, contents))
        return RegCantWrite;
    return result;
}

} // namespace

std::optional<Hive> hiveFromRoot(int raiz)
{
    switch (raiz) {
    case 0:
        return Hive::CurrentUser;
    case 1:
        return Hive::LocalMachine;
    case 2:
        return Hive::ClassesRoot;
    default:
        return std::nullopt;
    }
}

QString RegistryStore::defaultFolder()
{
    QString dir = qEnvironmentVariable("TORVEX_REGISTRY_DIR");
    if (dir.isEmpty()) {
        QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
        if (!QDir::isAbsolutePath(base)) // a relative one is to be ignored
            base = QDir::homePath() + "/.config";
        dir = base + "/TorVex/registry";
    }
    return QDir::cleanPath(dir);
}

RegistryStore::RegistryStore(QString folder)
    : folder_(std::move(folder))
{
}

QString RegistryStore::fileOf(Hive hive) const
{
    return folder_ + "/" + QString::fromLatin1(hiveName(hive)) + ".json";
}

std::optional<QString> RegistryStore::normalisePath(const QString &path)
{
    if (path.isEmpty())
        return path;
    QStringList parts = path.split(u'\\');
    if (parts.size() > 1 && parts.last().isEmpty())
        parts.removeLast();
    for (const QString &part : parts) {
        if (part.isEmpty())
            return std::nullopt;
    }
    return parts.join(u'\\');
}

int RegistryStore::createKey(Hive hive, const QString &path) const
{
    const auto normal = normalisePath(path);
    if (!normal)
        return RegBadPath;
    if (normal->isEmpty())
        return RegOk;
    return changeHive(folder_, fileOf(hive), hive, [&](HiveContents &contents, bool &changed) {
        const QStringList parts = normal->split(u'\\');
        for (qsizetype n = 1; n <= parts.size(); ++n) {
            const QString above = parts.first(n).join(u'\\');
            if (!findKey(contents, above)) {
                contents.keys.append({above, {}});
                changed = true;
            }
        }
        return RegOk;
    });
}

std::optional<QString> RegistryStore::keyName(Hive hive, const QString &path) const
{
    const auto normal = normalisePath(path);
    if (!normal)
        return std::nullopt;
    if (normal->isEmpty())
        return QString();
    HiveContents contents = load(fileOf(hive));
    if (const StoredKey *key = findKey(contents, *normal))
        return key->path;
    return std::nullopt;
}

bool RegistryStore::keyExists(Hive hive, const QString &path) const
{
    return keyName(hive, path).has_value();
}

QStringList RegistryStore::keys(Hive hive) const
{
    QStringList paths;
    for (const StoredKey &key : load(fileOf(hive)).keys) {
        if (!key.path.isEmpty())
            paths.append(key.path);
    }
    return paths;
}

int RegistryStore::setValue(Hive hive, const QString &path, const QString &name, const RegistryValue &value) const
{
    const auto normal = normalisePath(path);
    if (!normal)
        return RegBadPath;
    return changeHive(folder_, fileOf(hive), hive, [&](HiveContents &contents, bool &changed) {
        StoredKey *key = findKey(contents, *normal);
        if (!key && normal->isEmpty()) {
            // The hive itself may hold values like any key.
            contents.keys.prepend({QString(), {}});
            key = &contents.keys.first();
        }
        if (!key)
            return int(RegNotFound);
        for (auto &[stored, old] : key->values) {
            if (samePath(stored, name)) {
                changed = !(old == value);
                old = value;
                return int(RegOk);
            }
        }
        key->values.append({name, value});
        changed = true;
        return int(RegOk);
    });
}

int RegistryStore::queryValue(Hive hive, const QString &path, const QString &name, RegistryValue &out) const
{
    const auto normal = normalisePath(path);
    if (!normal)
        return RegBadPath;
    HiveContents contents = load(fileOf(hive));
    const StoredKey *key = findKey(contents, *normal);
    if (!key)
        return RegNotFound;
    for (const auto &[stored, value] : key->values) {
        if (samePath(stored, name)) {
            out = value;
            return RegOk;
        }
    }
    return RegNotFound;
}

int RegistryStore::takeValue(Hive hive, const QString &path, const QString &name, RegistryValue &out) const
{
    const auto normal = normalisePath(path);
    if (!normal)
        return RegBadPath;
    return changeHive(folder_, fileOf(hive), hive, [&](HiveContents &contents, bool &changed) {
        StoredKey *key = findKey(contents, *normal);
        if (!key)
            return int(RegNotFound);
        for (qsizetype i = 0; i < key->values.size(); ++i) {
            if (samePath(key->values[i].first, name)) {
                out = key->values[i].second;
                key->values.removeAt(i);
                changed = true;
                return int(RegOk);
            }
        }
        return int(RegNotFound);
    });
}

QStringList RegistryStore::valueNames(Hive hive, const QString &path) const
{
    QStringList names;
    const auto normal = normalisePath(path);
    if (!normal)
        return names;
    HiveContents contents = load(fileOf(hive));
    if (const StoredKey *key = findKey(contents, *normal)) {
        for (const auto &entry : key->values)
            names.append(entry.first);
    }
    return names;
}

} // namespace torvex
