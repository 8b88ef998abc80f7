/*
 * Keeps one named connection in Qt's own registry and treats that registry as the state: no entry
 * under the name means closed. Abre removes the old entry before adding a new one, and Cierra
 * removes it together with the remembered company.
 */
#include "session/tienda/ConexionTienda.h"

#include <QSqlError>

namespace torvex::session {

const QString ConexionTienda::NombreConexion = QStringLiteral("ConexionTienda");

ConexionTienda &ConexionTienda::instancia()
{
    static ConexionTienda c;
    return c;
}

bool ConexionTienda::Abierta() const
{
    if (!QSqlDatabase::contains(NombreConexion))
        return false;
    // The false argument stops Qt from opening a closed connection just because its state is
    // asked.
    return QSqlDatabase::database(NombreConexion, false).isOpen();
}

QSqlDatabase ConexionTienda::Base() const
{
    return QSqlDatabase::database(NombreConexion, false);
}

bool ConexionTienda::Abre(const Datos &datos)
{
    Cierra();
    if (datos.baseDatos.trimmed().isEmpty())
        return false;
    bool abierta = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), NombreConexion);
        if (!db.isValid())
            return false;
        QString opciones = QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=5;MYSQL_OPT_READ_TIMEOUT=10");
        // A server such as "/run/db.sock" goes in as the UNIX_SOCKET option, with "localhost" as
        // host, because the MySQL client uses a socket only for the local host.
        if (datos.servidor.startsWith(u'/')) {
            opciones += QStringLiteral(";UNIX_SOCKET=") + datos.servidor;
            db.setHostName(QStringLiteral("localhost"));
        } else {
            db.setHostName(datos.servidor.trimmed());
        }
        if (datos.puerto > 0)
            db.setPort(datos.puerto);
        db.setConnectOptions(opciones);
        db.setDatabaseName(datos.baseDatos.trimmed());
        db.setUserName(datos.usuario.trimmed());
        // The password goes straight to the driver; it is not kept here.
        abierta = db.open(datos.usuario.trimmed(), datos.clave);
        db.setPassword(QString());
    }
    if (!abierta)
        Cierra();
    else
        empresa_ = datos.empresa.trimmed();
    return abierta;
}

void ConexionTienda::Cierra()
{
    if (!QSqlDatabase::contains(NombreConexion))
        return;
    {
        // This handle must be gone before removeDatabase, which warns while a copy is still in
        // use; hence the inner block.
        QSqlDatabase db = QSqlDatabase::database(NombreConexion, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(NombreConexion);
    empresa_.clear();
}

} // namespace torvex::session
