#pragma once

#include <QSqlDatabase>
#include <QString>

namespace torvex::session {

// The main program's single connection to the open company's online-shop
// database (MySQL or MariaDB through Qt's driver). Only this class ever holds
// the shop password in clear, and only while it opens the connection.
class ConexionTienda
{
public:
    struct Datos {
        QString servidor; // host name or address; a path beginning with "/" is a local socket
        int puerto = 0;   // 0: the driver's default
        QString baseDatos;
        QString usuario;
        QString clave;    // in clear, in memory only
        QString empresa;  // the company whose settings these are
    };

    static ConexionTienda &instancia();

    // State 1 = open.
    bool Abierta() const;
    int State() const { return Abierta() ? 1 : 0; }
    // Closes what is open first; true when the new connection opened.
    bool Abre(const Datos &datos);
    void Cierra();

    // The company whose shop the open connection reaches: a page must not
    // go on working on another company's shop after a switch.
    QString Empresa() const { return Abierta() ? empresa_ : QString(); }

    // The open connection, for the online-shop connector.
    QSqlDatabase Base() const;
    static const QString NombreConexion;

private:
    ConexionTienda() = default;
    QString empresa_;
};

} // namespace torvex::session
