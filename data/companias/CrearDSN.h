#pragma once

#include <QString>

namespace torvex::data {

// Registers (or replaces) the ODBC user data source through which the main
// window reaches a company's shop database: driver "MySql", with the server,
// description, database and login given. No password is ever written. The
// user's data sources live in $ODBCINI, else ~/.odbc.ini. A refusal (a name
// that cannot be a section, a file that cannot be written) is not reported:
// the shop then shows as offline.
void RegistraDSNMySql(const QString &servidor, const QString &descripcion, const QString &nombre,
                      const QString &login, const QString &baseDatos);

// The file that holds the user's data sources.
QString FicheroOrigenesDatos();

} // namespace torvex::data
