/*
 * Tests the registry kept in JSON files, one per hive, through the program's own calls
 * (CREACLAVES, ESCRIBEREGISTRO, LEEREGISTRO) and the RegistryKey and RegistryStore beneath them.
 * Two globals link those calls: RaizRegistro picks the hive, and ValorRegistro receives what the
 * last read found. A write never creates its key, so tests build the tree with CREACLAVES, or a
 * single key with CreaClaveRegistro, before storing values. Results are checked by reading back,
 * by comparing the file's bytes, and from a second process that shares the folder.
 */
#include "platform/registry/Registro.h"

#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QProcess>
#include <gtest/gtest.h>

using namespace torvex;

namespace {

const QString kApariencia = QStringLiteral("Software\\Kestrelon\\Torvex\\Opciones\\Apariencia");
// CREACLAVES does not build this key, which makes it the example of a key that refuses writes
// until it is created by itself.
const QString kSonido = QStringLiteral("Software\\Kestrelon\\Torvex\\Opciones\\Sonido");
const QString kDialogo = QStringLiteral("Software\\Kestrelon\\Torvex\\Dialogo");
// The accented letter makes the tests cover text beyond ASCII in key paths, including matching in
// another case.
const QString kVersion = QStringLiteral("Software\\Kestrelon\\Torvex\\Versión");
const QString kAppPaths = QStringLiteral("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\calc.exe");

// Gives the raw bytes, so that two calls around an operation can show the file was not changed in
// any way. A file that cannot be opened gives none.
QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every test works in a registry folder of its own.
class Registry : public ::testing::Test {
protected:
    // The folder is read from the environment on each operation, so setting the variable is enough
    // to move every later call, and the peer process inherits it. The two globals are reset
    // because they would otherwise carry over from the test before.
    void SetUp() override
    {
        folder = test::freshDir("registry");
        qputenv("TORVEX_REGISTRY_DIR", folder.toUtf8());
        RaizRegistro = 0;
        ValorRegistro = QVariant();
    }
    // Other tests in the same program use the registry as well, so the common folder and the
    // current user's hive are put back for them.
    void TearDown() override
    {
        qputenv("TORVEX_REGISTRY_DIR", test::registryDir().toUtf8());
        RaizRegistro = 0;
    }

    // A new store is made on each call, so the path follows the folder set at that moment.
    QString userFile() const { return RegistryStore().fileOf(Hive::CurrentUser); }

    // Runs the peer program to the end and gives its output.
    static QString peer(const QStringList &args, int *exitCode = nullptr)
    {
        // No environment is set on the process, so it inherits this one's, and with it the test's
        // registry folder.
        QProcess p;
        p.start(QStringLiteral(TORVEX_REGISTRY_PEER), args);
        // An ASSERT cannot be used here, as it returns without a value and this function returns
        // text.
        EXPECT_TRUE(p.waitForFinished(30000));
        if (exitCode)
            *exitCode = p.exitCode();
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    QString folder;
};

TEST_F(Registry, ValuesReadBackAsWrittenWithoutOuterBlanks)
{
    struct Case {
        QVariant value;
        int type;
        QString expected;
    };
    // Numbers are rounded to the nearest whole, with halves going away from zero: 2.4 gives 2, 2.5
    // gives 3 and -2.5 gives -3. The last two rows are the ends of the signed 32-bit range, and
    // both are still accepted.
    const Case cases[] = {
        {QStringLiteral("Si"), RegSz, QStringLiteral("Si")},
        {QStringLiteral("   Si"), RegSz, QStringLiteral("Si")},
        {QStringLiteral("Si   "), RegSz, QStringLiteral("Si")},
        {QStringLiteral(" a  b "), RegSz, QStringLiteral("a  b")},
        {QStringLiteral("\tSi"), RegSz, QStringLiteral("\tSi")}, // only blanks are trimmed
        {QString(), RegSz, QString()},
        {QStringLiteral("Versión ñ €"), RegSz, QStringLiteral("Versión ñ €")},
        {42, RegSz, QStringLiteral("42")},
        {1, RegDword, QStringLiteral("1")},
        {-7, RegDword, QStringLiteral("-7")},
        {2.4, RegDword, QStringLiteral("2")},
        {2.5, RegDword, QStringLiteral("3")},
        {-2.5, RegDword, QStringLiteral("-3")},
        {QStringLiteral("12"), RegDword, QStringLiteral("12")},
        {QStringLiteral("1,6"), RegDword, QStringLiteral("2")}, // the session's decimal comma
        {2147483647.0, RegDword, QStringLiteral("2147483647")},
        {-2147483648.0, RegDword, QStringLiteral("-2147483648")},
    };
    CREACLAVES();
    int n = 0;
    for (const Case &c : cases) {
        // The names follow the order of the table, v0, v1 and so on. The checks after the loop use
        // v2 and v9 by number, so a row added before them means changing those names.
        const QString name = QStringLiteral("v%1").arg(n++);
        SCOPED_TRACE(name.toStdString() + " " + c.value.toString().toStdString());
        EXPECT_EQ(ESCRIBEREGISTRO(kApariencia, name, c.value, c.type), RegOk);
        // A known leftover is put in first, so a read that failed to set ValorRegistro could not
        // pass by chance.
        ValorRegistro = QStringLiteral("antes");
        EXPECT_EQ(LEEREGISTRO(kApariencia, name), c.expected);
        EXPECT_EQ(ValorRegistro.toString(), c.expected);
    }

    // The open-key level gives the stored text untrimmed, and numbers as numbers.
    const RegistryKey key = RegistryKey::open(Hive::CurrentUser, kApariencia);
    QVariant raw;
    // v2 was written as "Si" with three blanks after it. They are still in the store, which shows
    // that LEEREGISTRO trims when reading and that the write keeps them.
    EXPECT_EQ(LeeValorRegistro(key, QStringLiteral("v2"), raw), RegOk);
    EXPECT_EQ(raw, QVariant(QStringLiteral("Si   ")));
    EXPECT_EQ(LeeValorRegistro(key, QStringLiteral("v9"), raw), RegOk);
    EXPECT_EQ(raw, QVariant(qint32(-7)));
}

TEST_F(Registry, RefusedWritesKeepTheStoredValue)
{
    struct Case {
        QVariant value;
        int type;
        int result;
    };
    // Two kinds of refusal. Data that is no 32-bit number gives RegInvalidData, and that includes
    // empty text, which is not taken as 0, and values one past either end of the range. A type
    // other than text or number gives RegOk and still stores nothing, so the result alone does not
    // tell that a value was kept.
    const Case cases[] = {
        {QStringLiteral("abc"), RegDword, RegInvalidData},
        {QString(), RegDword, RegInvalidData},
        {QVariant(), RegDword, RegInvalidData},
        {2147483648.0, RegDword, RegInvalidData},
        {-2147483649.0, RegDword, RegInvalidData},
        {QStringLiteral("No"), RegNone, RegOk},
        {QStringLiteral("No"), RegExpandSz, RegOk},
        {QStringLiteral("No"), RegBinary, RegOk},
        {QStringLiteral("No"), RegMultiSz, RegOk},
        {QStringLiteral("No"), 99, RegOk},
    };
    CREACLAVES();
    ASSERT_EQ(ESCRIBEREGISTRO(kApariencia, QStringLiteral("Avisar"), QStringLiteral("Si"), RegSz), RegOk);
    // Taken after the one good write, so the file exists and the comparison at the end has
    // something to hold on to.
    const QByteArray before = fileBytes(userFile());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value.toString().toStdString() + " type " + std::to_string(c.type));
        // Each refusal is tried on a value that exists and on one that does not: the first must
        // keep "Si" and the second must not appear.
        EXPECT_EQ(ESCRIBEREGISTRO(kApariencia, QStringLiteral("Avisar"), c.value, c.type), c.result);
        EXPECT_EQ(ESCRIBEREGISTRO(kApariencia, QStringLiteral("Nuevo"), c.value, c.type), c.result);
        EXPECT_EQ(LEEREGISTRO(kApariencia, QStringLiteral("Avisar")), QStringLiteral("Si"));
        EXPECT_EQ(LEEREGISTRO(kApariencia, QStringLiteral("Nuevo")), QString());
    }
    EXPECT_EQ(fileBytes(userFile()), before);
}

TEST_F(Registry, MissingKeyOrValueReadsEmpty)
{
    ValorRegistro = QStringLiteral("antes");
    // At this point the test's folder holds no key at all, and the read still gives empty text and
    // clears the leftover.
    EXPECT_EQ(LEEREGISTRO(kApariencia, QStringLiteral("Acceso")), QString());
    EXPECT_EQ(ValorRegistro.toString(), QString());

    CREACLAVES();
    ASSERT_EQ(ESCRIBEREGISTRO(kApariencia, QStringLiteral("Acceso"), QStringLiteral("Si"), RegSz), RegOk);
    // Near misses of the one value stored: a wrong name, the unset default value, a key that does
    // not exist, a path with a leading backslash, one with a doubled backslash, and the parent
    // key. Paths are not tidied up at the front or in the middle, so none of them reaches the
    // value.
    const struct {
        QString key;
        QString name;
    } cases[] = {
        {kApariencia, QStringLiteral("Nemu")},
        {kApariencia, QString()},
        {kSonido, QStringLiteral("Acceso")},
        {QStringLiteral("\\") + kApariencia, QStringLiteral("Acceso")},
        {QStringLiteral("Software\\\\Kestrelon\\Torvex\\Opciones\\Apariencia"), QStringLiteral("Acceso")},
        {QStringLiteral("Software\\Kestrelon\\Torvex\\Opciones"), QStringLiteral("Acceso")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE((c.key + " / " + c.name).toStdString());
        ValorRegistro = QStringLiteral("antes");
        EXPECT_EQ(LEEREGISTRO(c.key, c.name), QString());
        EXPECT_EQ(ValorRegistro.toString(), QString());
    }

    QVariant out = QStringLiteral("antes");
    // LEEREGISTRO gives empty text for every failure, while this level tells a key that is not
    // open from a value that is not there. Both leave the output invalid instead of keeping the
    // old content.
    EXPECT_EQ(LeeValorRegistro(RegistryKey(), QStringLiteral("Acceso"), out), RegInvalidHandle);
    EXPECT_FALSE(out.isValid());
    EXPECT_EQ(LeeValorRegistro(RegistryKey::open(Hive::CurrentUser, kApariencia), QStringLiteral("Nemu"), out),
              RegNotFound);
    EXPECT_FALSE(out.isValid());
}

TEST_F(Registry, OtherTypesAreKeptButReadEmpty)
{
    // The values are stored through the open key, because ESCRIBEREGISTRO ignores these types.
    const RegistryKey key = RegistryKey::create(Hive::CurrentUser, kApariencia);
    ASSERT_TRUE(key.isOpen());
    // The length is given because the first byte is a NUL, which would end the text at once. The
    // bytes also include some that are not UTF-8 and the quote and backslash that JSON treats
    // specially.
    const QByteArray bytes("\x00\x01\xfe\xff\"\\", 6);
    const struct {
        QString name;
        RegistryValue value;
    } cases[] = {
        {QStringLiteral("Binario"), RegistryValue::fromBytes(bytes)},
        {QStringLiteral("Expandible"), RegistryValue::fromText(QStringLiteral("%HOME%\\x"), RegExpandSz)},
        {QStringLiteral("Varios"), RegistryValue::fromBytes(QByteArray("a\0b\0\0", 5), RegMultiSz)},
        {QStringLiteral("Raro"), RegistryValue::fromBytes(QByteArray("zz"), 11)},
    };
    // All are written before any is read, so the reads also show that a later write keeps the
    // earlier values whole.
    for (const auto &c : cases)
        ASSERT_EQ(key.setValue(c.name, c.value), RegOk);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        ValorRegistro = QStringLiteral("antes");
        EXPECT_EQ(LEEREGISTRO(kApariencia, c.name), QString());
        EXPECT_EQ(ValorRegistro.toString(), QString());
        QVariant out = QStringLiteral("antes");
        // Here the refusal has a code of its own, so a value of another type can be told from a
        // missing one.
        EXPECT_EQ(LeeValorRegistro(key, c.name, out), RegUnsupportedType);
        EXPECT_FALSE(out.isValid());
        // The store gives them back intact from the file.
        RegistryValue stored;
        EXPECT_EQ(key.queryValue(c.name, stored), RegOk);
        EXPECT_EQ(stored, c.value);
    }
}

TEST_F(Registry, RootSelectorOutsideTheHivesOpensNothing)
{
    CREACLAVES();
    ASSERT_EQ(ESCRIBEREGISTRO(kApariencia, QStringLiteral("Acceso"), QStringLiteral("Si"), RegSz), RegOk);
    const QByteArray before = fileBytes(userFile());
    // Only 0, 1 and 2 select a hive. The values tried lie just outside on both sides and far away.
    for (const qint16 raiz : {qint16(-1), qint16(3), qint16(4), qint16(255), qint16(-32768)}) {
        SCOPED_TRACE(raiz);
        RaizRegistro = raiz;
        EXPECT_NE(ESCRIBEREGISTRO(kApariencia, QStringLiteral("Acceso"), QStringLiteral("No"), RegSz), RegOk);
        // The number is tried too, as both types of write depend on the same selector.
        EXPECT_NE(ESCRIBEREGISTRO(kApariencia, QStringLiteral("Otro"), 5, RegDword), RegOk);
        ValorRegistro = QStringLiteral("antes");
        EXPECT_EQ(LEEREGISTRO(kApariencia, QStringLiteral("Acceso")), QString());
        EXPECT_EQ(ValorRegistro.toString(), QString());
    }
    // The selector has to return to 0 before the stored value can be read again, to prove that
    // none of the refused writes reached it.
    RaizRegistro = 0;
    EXPECT_EQ(LEEREGISTRO(kApariencia, QStringLiteral("Acceso")), QStringLiteral("Si"));
    EXPECT_EQ(fileBytes(userFile()), before);
    // Only the current user's file may exist, so a bad selector has not made a file for some other
    // hive. The pattern leaves out the lock file, whose name ends in .lock.
    EXPECT_EQ(QDir(folder).entryList({QStringLiteral("*.json")}, QDir::Files),
              QStringList{QStringLiteral("HKEY_CURRENT_USER.json")});
}

TEST_F(Registry, EachRootSelectorHasItsOwnHive)
{
    const struct {
        qint16 raiz;
        Hive hive;
    } cases[] = {{0, Hive::CurrentUser}, {1, Hive::LocalMachine}, {2, Hive::ClassesRoot}};
    // CreaClaveRegistro takes its hive as an argument, while the write goes by RaizRegistro. Both
    // must lead to the same place for the write to find its key.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.raiz);
        EXPECT_EQ(CreaClaveRegistro(kAppPaths, c.hive), RegOk);
        RaizRegistro = c.raiz;
        const QString text = QStringLiteral("/opt/hive%1/calc").arg(c.raiz);
        EXPECT_EQ(ESCRIBEREGISTRO(kAppPaths, QString(), text, RegSz), RegOk);
    }
    // Read only after all three writes to the same path. If two selectors shared a hive, the later
    // text would have replaced the earlier one, for instance /opt/hive1/calc in place of
    // /opt/hive0/calc.
    for (const auto &c : cases) {
        RaizRegistro = c.raiz;
        EXPECT_EQ(LEEREGISTRO(kAppPaths, QString()), QStringLiteral("/opt/hive%1/calc").arg(c.raiz));
    }

    // A key created in one hive does not exist in the others.
    CreaClaveRegistro(kDialogo, Hive::LocalMachine);
    RaizRegistro = 0;
    EXPECT_NE(ESCRIBEREGISTRO(kDialogo, QStringLiteral("activa"), QStringLiteral("Si"), RegSz), RegOk);
    RaizRegistro = 1;
    EXPECT_EQ(ESCRIBEREGISTRO(kDialogo, QStringLiteral("activa"), QStringLiteral("Si"), RegSz), RegOk);
    RaizRegistro = 2;
    EXPECT_EQ(LEEREGISTRO(kDialogo, QStringLiteral("activa")), QString());
}

TEST_F(Registry, WriteToMissingKeyIsLost)
{
    // Before the tree exists even its keys take nothing.
    EXPECT_NE(ESCRIBEREGISTRO(kApariencia, QStringLiteral("Acceso"), QStringLiteral("Si"), RegSz), RegOk);
    // The refused write leaves no trace: neither the value nor an empty key.
    EXPECT_FALSE(RegistryStore().keyExists(Hive::CurrentUser, kApariencia));

    CREACLAVES();
    // The tree now exists, but this key is not part of it, so having its parent is not enough.
    EXPECT_NE(ESCRIBEREGISTRO(kSonido, QStringLiteral("Oirsonido"), QStringLiteral("Si"), RegSz), RegOk);
    EXPECT_EQ(LEEREGISTRO(kSonido, QStringLiteral("Oirsonido")), QString());
    EXPECT_FALSE(RegistryStore().keyExists(Hive::CurrentUser, kSonido));

    // The same write that failed at the start now succeeds, so the missing key was the only
    // obstacle.
    EXPECT_EQ(ESCRIBEREGISTRO(kApariencia, QStringLiteral("Acceso"), QStringLiteral("Si"), RegSz), RegOk);
    EXPECT_EQ(LEEREGISTRO(kApariencia, QStringLiteral("Acceso")), QStringLiteral("Si"));

    // Once the options window's own key exists, it takes values like the others.
    CreaClaveRegistro(kSonido, Hive::CurrentUser);
    EXPECT_EQ(ESCRIBEREGISTRO(kSonido, QStringLiteral("Oirsonido"), QStringLiteral("Si"), RegSz), RegOk);
    EXPECT_EQ(LEEREGISTRO(kSonido, QStringLiteral("Oirsonido")), QStringLiteral("Si"));
}

TEST_F(Registry, CreaclavesBuildsTheTreeUnderTheCurrentUserOnly)
{
    // The selector points at the local machine on purpose. CREACLAVES must build the tree under
    // the current user all the same, and the last two checks confirm that the other hives stay
    // empty.
    RaizRegistro = 1;
    CREACLAVES();
    const RegistryStore store;
    const QStringList tree = ClavesDelPrograma();
    ASSERT_EQ(tree.size(), 15);
    QStringList created;
    // Keys that are not in the list are passed over, so the comparison proves that every expected
    // key exists and in which order, not that there are no others.
    for (const QString &key : store.keys(Hive::CurrentUser)) {
        if (tree.contains(key))
            created.append(key);
    }
    EXPECT_EQ(created, tree); // all of them, in order

    for (const char *key : {"Software\\Kestrelon\\Torvex\\Opciones\\Apariencia", "Software\\Kestrelon\\Torvex\\Opciones\\SAT",
                            "Software\\Kestrelon\\Torvex\\Versión", "Software\\Kestrelon\\Torvex\\Enlaces\\VelQuor32",
                            "Software\\Kestrelon\\Torvex\\Dialogo", "Software\\Kestrelon\\Torvex"})
        EXPECT_TRUE(store.keyExists(Hive::CurrentUser, QString::fromUtf8(key))) << key;
    for (const char *key : {"Software\\Kestrelon\\Torvex\\Opciones\\Sonido", "Software\\Kestrelon\\Torvex\\Opciones\\Ventana"})
        EXPECT_FALSE(store.keyExists(Hive::CurrentUser, QString::fromUtf8(key))) << key;
    // The keys are made empty; a program that reads before anything was written finds no default
    // settings here.
    for (const QString &key : tree)
        EXPECT_TRUE(store.valueNames(Hive::CurrentUser, key).isEmpty()) << key.toStdString();
    EXPECT_TRUE(store.keys(Hive::LocalMachine).isEmpty());
    EXPECT_TRUE(store.keys(Hive::ClassesRoot).isEmpty());
}

TEST_F(Registry, CreaclavesAgainChangesNothing)
{
    // A key that exists in another spelling is the same key.
    CreaClaveRegistro(QStringLiteral("software\\kestrelon\\torvex\\dialogo"), Hive::CurrentUser);
    CREACLAVES();
    ASSERT_EQ(ESCRIBEREGISTRO(kDialogo, QStringLiteral("activa"), QStringLiteral("Si"), RegSz), RegOk);
    // An empty name with a number: the default value can hold either type, and reads back below as
    // the text "3".
    ASSERT_EQ(ESCRIBEREGISTRO(kVersion, QString(), 3, RegDword), RegOk);
    const QStringList keys = RegistryStore().keys(Hive::CurrentUser);
    const QByteArray before = fileBytes(userFile());

    CREACLAVES();
    // Equal bytes, not just equal values: a second run does not even reorder or respell anything.
    EXPECT_EQ(fileBytes(userFile()), before);
    EXPECT_EQ(RegistryStore().keys(Hive::CurrentUser), keys);
    // One entry, in the lower-case spelling it was first created with. CREACLAVES neither added
    // its own spelling nor changed the old one.
    EXPECT_EQ(keys.filter(QStringLiteral("dialogo"), Qt::CaseInsensitive),
              QStringList{QStringLiteral("software\\kestrelon\\torvex\\dialogo")});
    EXPECT_EQ(LEEREGISTRO(kDialogo, QStringLiteral("activa")), QStringLiteral("Si"));
    EXPECT_EQ(LEEREGISTRO(kVersion, QString()), QStringLiteral("3"));
}

TEST_F(Registry, KeysAndNamesMatchWithoutRegardToCase)
{
    CREACLAVES();
    // The three rows read in another case, write in another case, and do both on names with
    // accents, so Ó and ú must match ó and Ú as well.
    const struct {
        QString writeKey, writeName, readKey, readName;
    } cases[] = {
        {kApariencia, QStringLiteral("Acceso"), QStringLiteral("SOFTWARE\\KESTRELON\\TORVEX\\OPCIONES\\APARIENCIA"),
         QStringLiteral("ACCESO")},
        {QStringLiteral("software\\kestrelon\\torvex\\opciones\\apariencia"), QStringLiteral("nemu"), kApariencia,
         QStringLiteral("Nemu")},
        {QStringLiteral("SOFTWARE\\KESTRELON\\TORVEX\\VERSIÓN"), QStringLiteral("Número"), kVersion,
         QStringLiteral("NÚMERO")},
    };
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.readName.toStdString());
        // Every row has a different text, so a read that landed on another row's value would be
        // noticed.
        const QString text = QStringLiteral("valor%1").arg(n++);
        EXPECT_EQ(ESCRIBEREGISTRO(c.writeKey, c.writeName, text, RegSz), RegOk);
        EXPECT_EQ(LEEREGISTRO(c.readKey, c.readName), text);
    }

    // Overwriting in another spelling replaces the value and keeps the first
    // spelling of the name and of the key.
    EXPECT_EQ(ESCRIBEREGISTRO(kApariencia, QStringLiteral("ACCESO"), QStringLiteral("No"), RegSz), RegOk);
    EXPECT_EQ(LEEREGISTRO(kApariencia, QStringLiteral("acceso")), QStringLiteral("No"));
    // Still two names after three writes to this key: "ACCESO" went into "Acceso" and added
    // nothing.
    EXPECT_EQ(RegistryStore().valueNames(Hive::CurrentUser, kApariencia),
              (QStringList{QStringLiteral("Acceso"), QStringLiteral("nemu")}));
    // An opened key tells its stored path, not the spelling it was asked for.
    EXPECT_EQ(RegistryKey::open(Hive::CurrentUser, QStringLiteral("software\\KESTRELON\\torvex\\VERSIÓN")).path(),
              kVersion);
}

TEST_F(Registry, EmptyNameIsTheDefaultValue)
{
    CreaClaveRegistro(kAppPaths, Hive::LocalMachine);
    RaizRegistro = 1;
    EXPECT_EQ(ESCRIBEREGISTRO(kAppPaths, QString(), QStringLiteral("/opt/calc/calc"), RegSz), RegOk);
    EXPECT_EQ(ESCRIBEREGISTRO(kAppPaths, QStringLiteral("Path"), QStringLiteral("/opt/calc"), RegSz), RegOk);
    EXPECT_EQ(LEEREGISTRO(kAppPaths, QString()), QStringLiteral("/opt/calc/calc"));
    EXPECT_EQ(LEEREGISTRO(kAppPaths, QStringLiteral("Path")), QStringLiteral("/opt/calc"));
    // "Default" is a name like any other and does not lead to the unnamed value.
    EXPECT_EQ(LEEREGISTRO(kAppPaths, QStringLiteral("Default")), QString());

    // A key path may end in "\".
    const QString produccion = QStringLiteral("Software\\Kestrelon\\Torvex\\Produccion");
    RaizRegistro = 0;
    // Created with the final backslash, written without it and read with it again: all three reach
    // one key. Only the end of a path is treated so; a backslash at the start makes it another
    // path.
    CreaClaveRegistro(produccion + "\\", Hive::CurrentUser);
    EXPECT_EQ(ESCRIBEREGISTRO(produccion, QStringLiteral("check1"), QStringLiteral("0"), RegSz), RegOk);
    EXPECT_EQ(LEEREGISTRO(produccion + "\\", QStringLiteral("check1")), QStringLiteral("0"));
}

TEST_F(Registry, UnreadableFileIsSetAsideOnTheNextWrite)
{
    QDir().mkpath(folder);
    // A JSON text cut off in the middle, as a file that was only half written would be. The inner
    // block closes it, so the bytes are on disk before the store reads them.
    const QByteArray garbage("{\"keys\": [ {\"key\": \"Soft");
    {
        QFile f(userFile());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(garbage);
    }
    // Reading a broken file is no error for the caller: it looks like an empty registry.
    EXPECT_EQ(LEEREGISTRO(kApariencia, QStringLiteral("Acceso")), QString());
    CREACLAVES();
    EXPECT_EQ(ESCRIBEREGISTRO(kApariencia, QStringLiteral("Acceso"), QStringLiteral("Si"), RegSz), RegOk);
    EXPECT_EQ(LEEREGISTRO(kApariencia, QStringLiteral("Acceso")), QStringLiteral("Si"));
    // Two writes have happened since, the tree and the value. The copy still holds the broken
    // text, so the second one did not put the good file over it.
    EXPECT_EQ(fileBytes(userFile() + ".damaged"), garbage);
}

TEST_F(Registry, UnwritableFolderStoresNothingAndSaysSo)
{
    // The registry folder is placed beneath an ordinary file, where no folder can be made. This
    // fails even for root, whom permissions would not stop.
    const QString blocker = folder + "/file";
    {
        QFile f(blocker);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    qputenv("TORVEX_REGISTRY_DIR", (blocker + "/registry").toUtf8());
    CREACLAVES();
    // CREACLAVES just above is called for its effect and must get through the failure; here the
    // reason is checked.
    EXPECT_EQ(CreaClaveRegistro(kDialogo, Hive::CurrentUser), RegCantWrite);
    EXPECT_NE(ESCRIBEREGISTRO(kDialogo, QStringLiteral("activa"), QStringLiteral("Si"), RegSz), RegOk);
    EXPECT_EQ(LEEREGISTRO(kDialogo, QStringLiteral("activa")), QString());
}

TEST_F(Registry, StoreFolderComesFromTheEnvironment)
{
    const QByteArray home = qgetenv("HOME");
    // qgetenv gives empty bytes both for an unset variable and for an empty one, so this is noted
    // apart to restore the right state.
    const bool hadXdg = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    const QByteArray xdg = qgetenv("XDG_CONFIG_HOME");
    const QString base = test::freshDir("config");
    qputenv("HOME", (base + "/casa").toUtf8());

    // The path is cleaned as text, so "otro/../reg/" becomes "reg" although "otro" does not exist.
    // This variable wins over the others, and the next ones count only once it is unset.
    qputenv("TORVEX_REGISTRY_DIR", (base + "/otro/../reg/").toUtf8());
    EXPECT_EQ(RegistryStore::defaultFolder(), base + "/reg");
    qunsetenv("TORVEX_REGISTRY_DIR");
    qputenv("XDG_CONFIG_HOME", (base + "/xdg").toUtf8());
    EXPECT_EQ(RegistryStore::defaultFolder(), base + "/xdg/TorVex/registry");
    // A relative path is ignored as if the variable were unset, and the folder falls back to
    // .config under HOME.
    qputenv("XDG_CONFIG_HOME", "relativa");
    EXPECT_EQ(RegistryStore::defaultFolder(), base + "/casa/.config/TorVex/registry");
    qunsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(RegistryStore::defaultFolder(), base + "/casa/.config/TorVex/registry");

    // The operations follow it on every call.
    CREACLAVES();
    EXPECT_TRUE(QFileInfo::exists(base + "/casa/.config/TorVex/registry/HKEY_CURRENT_USER.json"));

    // TearDown restores only TORVEX_REGISTRY_DIR, so these two are put back here. XDG_CONFIG_HOME
    // is already unset at this point and returns only if it was set before.
    qputenv("HOME", home);
    if (hadXdg)
        qputenv("XDG_CONFIG_HOME", xdg);
}

TEST_F(Registry, AnotherProgramSeesEachWriteAtOnce)
{
    CREACLAVES();
    ASSERT_EQ(ESCRIBEREGISTRO(kDialogo, QStringLiteral("activa"), QStringLiteral("Versión ñ"), RegSz), RegOk);
    // The peer is a separate process, so the text can only have come from the file. The name is in
    // capitals to check that it matches in any case there too.
    EXPECT_EQ(peer({QStringLiteral("read"), kDialogo, QStringLiteral("ACTIVA")}), QStringLiteral("Versión ñ"));

    int exitCode = -1;
    // For "write" the peer returns the result of ESCRIBEREGISTRO as its exit code.
    peer({QStringLiteral("write"), kDialogo, QStringLiteral("usuario"), QStringLiteral("ADMIN")}, &exitCode);
    EXPECT_EQ(exitCode, RegOk);
    EXPECT_EQ(LEEREGISTRO(kDialogo, QStringLiteral("usuario")), QStringLiteral("ADMIN"));

    // Written over the peer's own value, and read by a new peer: the last write counts, whichever
    // program made it.
    ASSERT_EQ(ESCRIBEREGISTRO(kDialogo, QStringLiteral("usuario"), QStringLiteral("JUAN"), RegSz), RegOk);
    EXPECT_EQ(peer({QStringLiteral("read"), kDialogo, QStringLiteral("usuario")}), QStringLiteral("JUAN"));

    // A key the peer cannot find takes nothing there either.
    peer({QStringLiteral("write"), kSonido, QStringLiteral("Oirsonido"), QStringLiteral("Si")}, &exitCode);
    EXPECT_NE(exitCode, RegOk);
    EXPECT_EQ(LEEREGISTRO(kSonido, QStringLiteral("Oirsonido")), QString());
}

TEST_F(Registry, ConcurrentWritersLoseNothing)
{
    constexpr int count = 200;
    CREACLAVES();
    QProcess a, b;
    // The prefixes A, B and C keep the names of the three writers apart, so any value missing at
    // the end was lost and not overwritten.
    a.start(QStringLiteral(TORVEX_REGISTRY_PEER), {QStringLiteral("burst"), kDialogo, QStringLiteral("A"), QString::number(count)});
    b.start(QStringLiteral(TORVEX_REGISTRY_PEER), {QStringLiteral("burst"), kDialogo, QStringLiteral("B"), QString::number(count)});
    ASSERT_TRUE(a.waitForStarted());
    ASSERT_TRUE(b.waitForStarted());

    // Meanwhile this program writes too, and checks that the file it can see
    // is always whole.
    int ours = 0;
    // Counts the times the file did not parse as JSON. A file that is absent or empty for a moment
    // does not parse either, so it counts as well.
    int torn = 0;
    while (a.state() != QProcess::NotRunning || b.state() != QProcess::NotRunning) {
        // All three writers change the same key in the same file. Adding a value must keep what
        // the others stored since the last look, or their names would vanish.
        EXPECT_EQ(ESCRIBEREGISTRO(kDialogo, QStringLiteral("C%1").arg(ours), QString::number(ours), RegSz), RegOk);
        ++ours;
        QJsonParseError error;
        QJsonDocument::fromJson(fileBytes(userFile()), &error);
        if (error.error != QJsonParseError::NoError)
            ++torn;
        // These short waits also let QProcess notice that its process has ended. No event loop
        // runs here, so without them state() would not change and the loop would not finish.
        a.waitForFinished(1);
        b.waitForFinished(1);
    }
    EXPECT_EQ(torn, 0);
    EXPECT_EQ(a.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(a.exitCode(), 0);
    EXPECT_EQ(b.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(b.exitCode(), 0);

    // With 30 writes of our own, for example, there must be 2 * 200 + 30 = 430 names.
    EXPECT_EQ(RegistryStore().valueNames(Hive::CurrentUser, kDialogo).size(), 2 * count + ours);
    for (int i = 0; i < count; ++i) {
        // The count alone would not reveal a value stored under the wrong name, so each one is
        // read back.
        ASSERT_EQ(LEEREGISTRO(kDialogo, QStringLiteral("A%1").arg(i)), QString::number(i));
        ASSERT_EQ(LEEREGISTRO(kDialogo, QStringLiteral("B%1").arg(i)), QString::number(i));
    }
    for (int i = 0; i < ours; ++i)
        ASSERT_EQ(LEEREGISTRO(kDialogo, QStringLiteral("C%1").arg(i)), QString::number(i));

    // No temporary file is left behind.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files),
              (QStringList{QStringLiteral("HKEY_CURRENT_USER.json"), QStringLiteral("HKEY_CURRENT_USER.json.lock")}));
}

} // namespace
