#pragma once

#include <QProcess>
#include <QSqlDatabase>
#include <QString>

namespace torvex::test {

// A MariaDB server of one test (or benchmark) alone: its own data folder,
// socket and port, stopped when the object goes.
class ServidorMariaDB
{
public:
    ServidorMariaDB() = default;
    ~ServidorMariaDB();
    ServidorMariaDB(const ServidorMariaDB &) = delete;
    ServidorMariaDB &operator=(const ServidorMariaDB &) = delete;

    // The server's program, or empty when none is installed.
    static QString Binario();

    // Makes a data folder inside `carpeta`, starts the server and waits until
    // it answers; the database "tienda" exists then, empty.
    bool Arranca(const QString &carpeta, QString *error);

    // A user of "tienda" with every right on it, reaching it over TCP.
    bool CreaUsuario(const QString &usuario, const QString &clave, QString *error = nullptr);

    // The shop's catalogue and customer tables as our tests and benchmarks
    // stand them in for the real shop.
    bool CreaTablasTienda(QString *error = nullptr);

    // A connection of its own to "tienda", as root through the socket; the
    // caller removes it with QSqlDatabase::removeDatabase(nombre).
    QSqlDatabase Conexion(const QString &nombre) const;

    int Puerto() const { return puerto_; }

private:
    bool comoRaiz(const QStringList &sentencias, QString *error);

    QProcess proceso_;
    QString socket_;
    int puerto_ = 0;
};

} // namespace torvex::test
