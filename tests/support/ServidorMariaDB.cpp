/*
 * Runs a private database server for a test and prepares its "tienda" database. Arranca() comes
 * first: it fixes the socket path and the port, fills a new data folder with the install program,
 * launches the server and polls until a statement succeeds. The methods that change the database
 * pass their SQL to comoRaiz(), which opens a short-lived root connection over the socket for each
 * call. Conexion() reaches the same socket but leaves its connection open for the caller. The
 * process belongs to the object, so the server lasts no longer than it does.
 */
#include "support/ServidorMariaDB.h"

#include "support/ProgramaExterno.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTcpServer>
#include <QThread>

namespace torvex::test {

ServidorMariaDB::~ServidorMariaDB()
{
    // Nothing to stop when Arranca() never got as far as launching the server, or when it has
    // already ended.
    if (proceso_.state() != QProcess::NotRunning) {
        proceso_.terminate();
        // The polite request gets 15 seconds, so that the server can close its data files in
        // order; only then is it killed. The wait after that collects the killed process, and
        // returns at once if it had already finished.
        if (!proceso_.waitForFinished(15000))
            proceso_.kill();
        proceso_.waitForFinished(5000);
    }
}

QString ServidorMariaDB::Binario()
{
    // The first name found wins, so mariadbd is preferred where both are installed.
    for (const char *n : {"mariadbd", "mysqld"})
        if (const QString ruta = ProgramaExterno(QString::fromLatin1(n)); !ruta.isEmpty())
            return ruta;
    return {};
}

// `error` must not be null here: the failure paths write through it without a check. After a
// failure past the launch, the process stays with the object until the destructor stops it.
bool ServidorMariaDB::Arranca(const QString &carpeta, QString *error)
{
    const QString datos = carpeta + QStringLiteral("/datos");
    // A Unix socket path must fit in about 107 bytes on Linux, so `carpeta` has to be a short
    // path.
    socket_ = carpeta + QStringLiteral("/m.sock");
    const QString usuario = UsuarioDelSistema();
    QString instalador = ProgramaExterno(QStringLiteral("mariadb-install-db"));
    if (instalador.isEmpty())
        instalador = ProgramaExterno(QStringLiteral("mysql_install_db"));
    if (instalador.isEmpty()) {
        *error = QStringLiteral("mariadb-install-db is not installed");
        return false;
    }
    // Servers started side by side by parallel tests must not share /tmp:
    // their temporary tables are named alike there.
    const QString temporal = carpeta + QStringLiteral("/tmp");
    QDir().mkpath(temporal);
    QProcessEnvironment entorno = EntornoExterno(carpeta);
    // Replaces the shared temporary folder that EntornoExterno() sets. Both the installer and the
    // server get this environment.
    entorno.insert(QStringLiteral("TMPDIR"), temporal);
    QProcess inst;
    inst.setProcessEnvironment(entorno);
    // --no-defaults has to be the first argument to count, and keeps the machine's own option
    // files out. The "normal" method gives root an empty password instead of tying it to the
    // system account of that name, which is why comoRaiz() can log in whoever runs the tests.
    inst.start(instalador, {QStringLiteral("--no-defaults"), QStringLiteral("--datadir=") + datos,
                            QStringLiteral("--user=") + usuario, QStringLiteral("--auth-root-authentication-method=normal"),
                            QStringLiteral("--skip-test-db")});
    if (!inst.waitForFinished(120000) || inst.exitCode() != 0) {
        *error = QStringLiteral("install-db: ") + QString::fromLocal8Bit(inst.readAllStandardError());
        return false;
    }
    // Listening on port 0 makes the system pick a free one. The number is read before close(),
    // since a closed server reports 0, and the port must be released before the database server
    // can bind it.
    QTcpServer libre;
    libre.listen(QHostAddress::LocalHost, 0);
    puerto_ = libre.serverPort();
    libre.close();
    // The server logs to standard error; merged, its messages come out of the same readAll() as
    // its standard output.
    proceso_.setProcessChannelMode(QProcess::MergedChannels);
    proceso_.setProcessEnvironment(entorno);
    proceso_.start(Binario(), {QStringLiteral("--no-defaults"), QStringLiteral("--datadir=") + datos,
                               QStringLiteral("--socket=") + socket_, QStringLiteral("--port=") + QString::number(puerto_),
                               QStringLiteral("--bind-address=127.0.0.1"), QStringLiteral("--user=") + usuario,
                               QStringLiteral("--pid-file=") + carpeta + QStringLiteral("/m.pid"),
                               QStringLiteral("--tmpdir=") + temporal,
                               QStringLiteral("--skip-log-bin"), QStringLiteral("--innodb-buffer-pool-size=16M")});
    QElapsedTimer espera;
    espera.start();
    while (espera.elapsed() < 60000) {
        if (proceso_.state() == QProcess::NotRunning) {
            *error = QStringLiteral("server ended: ") + QString::fromLocal8Bit(proceso_.readAll());
            return false;
        }
        // The socket file can exist before the server takes logins, so only a statement that
        // succeeds counts as ready. Failures are expected meanwhile, hence no error text, and IF
        // NOT EXISTS makes each retry harmless.
        if (QFile::exists(socket_) && comoRaiz({QStringLiteral("CREATE DATABASE IF NOT EXISTS tienda")}, nullptr))
            return true;
        QThread::msleep(100);
    }
    *error = QStringLiteral("server did not answer in time");
    return false;
}

bool ServidorMariaDB::CreaUsuario(const QString &usuario, const QString &clave, QString *error)
{
    // Test names only: quoted by hand, never user input.
    const QString quien = QStringLiteral("'%1'@'127.0.0.1'").arg(usuario);
    // Both values go in one arg() call, so a "%1" inside `clave` is left as it is.
    return comoRaiz({QStringLiteral("CREATE USER IF NOT EXISTS %1 IDENTIFIED BY '%2'").arg(quien, clave),
                     QStringLiteral("GRANT ALL ON tienda.* TO %1").arg(quien)},
                    error);
}

// Call it once for each server: the tables are created without IF NOT EXISTS, so a second call
// stops at the first one. CREATE TABLE can't be rolled back, so a failure half-way leaves the
// earlier tables in place.
bool ServidorMariaDB::CreaTablasTienda(QString *error)
{
    // The tail of each CREATE TABLE, so that engine and character set don't hang on the server's
    // defaults.
    const QString pk = QStringLiteral(" ENGINE=InnoDB DEFAULT CHARSET=utf8mb4");
    // Names carry the "tienda." prefix because comoRaiz() selects no database. The _LNG tables
    // hold one row per code and language, with LNG_ID as part of the key.
    return comoRaiz(
        {QStringLiteral("CREATE TABLE tienda.ARTICULO (CODART VARCHAR(10) PRIMARY KEY, CODFAM VARCHAR(5), CODSUBFAM VARCHAR(5), "
                        "CODFAB VARCHAR(5), CODSUBFAB VARCHAR(5), PUB CHAR(1), PUBFAM CHAR(1), PUBSUBFAM CHAR(1), PUBFAB CHAR(1), "
                        "PUBSUBFAB CHAR(1), PREVENA DOUBLE, PREVENB DOUBLE, PREVENC DOUBLE, PREVEND DOUBLE, PREVENE DOUBLE, "
                        "TIPIVAART CHAR(1), SER CHAR(1), ISHTML CHAR(1), FECALT VARCHAR(10), TS DATETIME)") + pk,
         QStringLiteral("CREATE TABLE tienda.ARTICULO_LNG (CODART VARCHAR(10), LNG_ID VARCHAR(2), DES VARCHAR(30), "
                        "DESADI VARCHAR(100), COMENTAR TEXT, COMENTAR2 TEXT, PRIMARY KEY (CODART, LNG_ID))") + pk,
         QStringLiteral("CREATE TABLE tienda.ZONAS (CODZON VARCHAR(5) PRIMARY KEY, PREENV DOUBLE, MINIMP DOUBLE, FSF CHAR(1), "
                        "PUB CHAR(1), TS DATETIME, DES VARCHAR(35))") + pk,
         QStringLiteral("CREATE TABLE tienda.ZONAS_LNG (CODZON VARCHAR(5), DES VARCHAR(35), LNG_ID VARCHAR(2), TS DATETIME, "
                        "PRIMARY KEY (CODZON, LNG_ID))") + pk,
         QStringLiteral("CREATE TABLE tienda.FAMILIA (CODFAM VARCHAR(5) PRIMARY KEY, PUB CHAR(1), TS DATETIME)") + pk,
         QStringLiteral("CREATE TABLE tienda.FAMILIA_LNG (CODFAM VARCHAR(5), LNG_ID VARCHAR(2), DES VARCHAR(35), "
                        "PRIMARY KEY (CODFAM, LNG_ID))") + pk,
         QStringLiteral("CREATE TABLE tienda.SUBFAM (CODFAM VARCHAR(5), CODSUBFAM VARCHAR(5), PUB CHAR(1), TS DATE, "
                        "PRIMARY KEY (CODFAM, CODSUBFAM))") + pk,
         QStringLiteral("CREATE TABLE tienda.SUBFAM_LNG (CODFAM VARCHAR(5), CODSUBFAM VARCHAR(5), LNG_ID VARCHAR(2), "
                        "DES VARCHAR(35), PRIMARY KEY (CODFAM, CODSUBFAM, LNG_ID))") + pk,
         QStringLiteral("CREATE TABLE tienda.FABRICAN (CODFAB VARCHAR(5) PRIMARY KEY, PUB CHAR(1), TS DATETIME)") + pk,
         QStringLiteral("CREATE TABLE tienda.FABRICAN_LNG (CODFAB VARCHAR(5), LNG_ID VARCHAR(2), NOMBRE VARCHAR(35), "
                        "PRIMARY KEY (CODFAB, LNG_ID))") + pk,
         QStringLiteral("CREATE TABLE tienda.SUBFAB (CODFAB VARCHAR(5), CODSUBFAB VARCHAR(5), PUB CHAR(1), TS DATETIME, "
                        "PRIMARY KEY (CODFAB, CODSUBFAB))") + pk,
         QStringLiteral("CREATE TABLE tienda.SUBFAB_LNG (CODFAB VARCHAR(5), CODSUBFAB VARCHAR(5), LNG_ID VARCHAR(2), "
                        "DES VARCHAR(35), PRIMARY KEY (CODFAB, CODSUBFAB, LNG_ID))") + pk,
         QStringLiteral("CREATE TABLE tienda.PEDCLICA (NUMPED VARCHAR(10) PRIMARY KEY, ESTADO VARCHAR(2), CODCLI VARCHAR(12), "
                        "FECENT VARCHAR(10), TOTPED DOUBLE)") + pk,
         QStringLiteral("CREATE TABLE tienda.PEDCLILI (NUMPED VARCHAR(10), NUMLIN INT, CODART VARCHAR(15), CANPED DOUBLE, "
                        "SUBTOT DOUBLE, PRIMARY KEY (NUMPED, NUMLIN))") + pk,
         QStringLiteral("CREATE TABLE tienda.PAISES (CODPAIS VARCHAR(5) PRIMARY KEY, nom VARCHAR(35))") + pk,
         QStringLiteral("CREATE TABLE tienda.CLIENTES (CODCLI VARCHAR(12) PRIMARY KEY, NOM VARCHAR(60), CAL1 VARCHAR(60), "
                        "POB VARCHAR(40), CODPOS VARCHAR(10), PAIS VARCHAR(5), TEL1 VARCHAR(20), TEL2 VARCHAR(20), "
                        "FAX VARCHAR(20), CIF VARCHAR(15), FORPAG VARCHAR(5), TIPIVACLI VARCHAR(2), TARCLI VARCHAR(5), "
                        "EMAIL VARCHAR(60), LOGIN VARCHAR(20), PWD VARCHAR(40), NOMBAN VARCHAR(35), CODBAN VARCHAR(10), "
                        "COMPTE VARCHAR(24), CODDIV VARCHAR(5), CODZON VARCHAR(12), LNG_ID VARCHAR(2), PAN VARCHAR(20), "
                        "FECEXP VARCHAR(7), FECALT DATE, TS DATETIME)") + pk},
        error);
}

// Needs the socket path set by Arranca(). A failed open() still returns the connection, so the
// caller checks isOpen().
QSqlDatabase ServidorMariaDB::Conexion(const QString &nombre) const
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), nombre);
    db.setConnectOptions(QStringLiteral("UNIX_SOCKET=") + socket_);
    db.setHostName(QStringLiteral("localhost"));
    db.setUserName(QStringLiteral("root"));
    db.setDatabaseName(QStringLiteral("tienda"));
    db.open();
    return db;
}

// Runs the statements in order and stops at the first that fails, keeping the effects of those
// before it. `error` may be null, and is left untouched on success.
bool ServidorMariaDB::comoRaiz(const QStringList &sentencias, QString *error)
{
    bool ok = false;
    const QString nombre = QStringLiteral("raiz");
    {
        // No database is named, since the first call is the one that creates "tienda".
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), nombre);
        db.setConnectOptions(QStringLiteral("UNIX_SOCKET=") + socket_);
        db.setHostName(QStringLiteral("localhost"));
        db.setUserName(QStringLiteral("root"));
        if (db.open()) {
            QSqlQuery q(db);
            ok = true;
            for (const QString &s : sentencias) {
                if (!q.exec(s)) {
                    if (error)
                        *error = s + QStringLiteral(": ") + q.lastError().text();
                    ok = false;
                    break;
                }
            }
            db.close();
        } else if (error) {
            *error = db.lastError().text();
        }
    }
    // Done outside the block, once `db` and `q` are destroyed: Qt warns that a connection is still
    // in use if it is removed while they live. Removing it also frees the fixed name for the next
    // call.
    QSqlDatabase::removeDatabase(nombre);
    return ok;
}

} // namespace torvex::test
