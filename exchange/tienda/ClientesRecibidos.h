#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace torvex::exchange {

// One customer received from the shop, as the customers page holds it.
struct ClienteRecibido {
    QString codigo; // the shop's customer number
    QString nombre;
    QString direccion;
    QString poblacion;
    QString codigoPostal;
    QString pais;
    QString telefono1;
    QString telefono2;
    QString fax;
    QString cif;
    QString iva;    // "M": not exempt
    QString tarifa; // its leading number picks the tariff
    QString email;
    QString zona;
};

// The shop's customers by name, each as the 26 cells the customers page
// shows (columns 0 to 25): the country's name from PAISES ("ESPAÑA" when
// that table cannot be read), the password and card cells left empty. A
// customer whose country the shop does not hold is left out.
QList<QStringList> ClientesDeTienda(QSqlDatabase base);

// The customer code a shop number takes: "999" and the number, not
// zero-filled; empty when the number is blank or too long for the code.
QString CodigoClienteRecibido(const QString &numero);

// The tariff letter of the shop's tariff: "A" to "E", "A" otherwise.
QString TarifaClienteRecibido(const QString &tarifa);

// Stores each customer with its delivery address, zone and phones, one unit
// of work per customer, and marks it as the shop's. A customer an earlier
// reception stored under its code is updated in place; one the office keeps
// under that code is left as it is and the row is refused. What could not be
// stored (a code of the office's, a number too long for a code, a value too
// long for its field) is told back, one line each; the rest of the row is
// stored.
QStringList GuardaClientesRecibidos(const QList<ClienteRecibido> &clientes);

} // namespace torvex::exchange
