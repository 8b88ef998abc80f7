#pragma once

#include "data/Esquema.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace torvex::session {

// The users database of the program folder: the accounts that may log in and
// the rights of each ordinary user over the main bar's commands.
const data::EsquemaFichero &EsquemaTempPension();

// Program folder + "TEMPPENSION.MDB".
QString RutaTempPension();

extern dao::DatabaseRef BaseTempPension;
extern dao::RecordsetRef RsUSUA;
extern dao::RecordsetRef RsCODMEN;

inline const QString UsuarioAdministrador = QStringLiteral("ADMINISTRADOR");

void CreaBDTempPension();   // only when the file is missing
void AbreBDTempPension();   // opens both tables, then VERADMINISTRADOR
void VERADMINISTRADOR();    // adds the administrator when missing, never changes it
void CierraBDTempPension(); // every failure passed over

// ---- the ways other modules reach users and rights ----

// A user code as stored: trimmed, in capitals.
QString CodigoUsuario(const QString &tecleado);

// Seeks the user on USNUM; RsUSUA stands on the row when true.
bool BuscaUsuario(const QString &codigo);
bool ExisteUsuario(const QString &codigo);
bool EsAdministrador(const QString &codigo); // USUPRIVI "1"

// The stored one-way form of a password (trimmed, in capitals first).
QString FormaProtegidaClave(const QString &clave);

// The login's check. A legacy plain password that matches is replaced by its
// one-way form. Unknown users and every failure give false.
bool CompruebaClaveUsuario(const QString &codigo, const QString &tecleada);

// Adds or changes an account (the users window's "&Grabar"); an empty
// password keeps the stored one. ACTIVEEMPRES is never touched. False when
// the row could not be written.
bool GuardaUsuario(const QString &codigo, const QString &clave, const QString &nombre, bool administrador);
// Deletes the account row; false when there was none or it failed.
bool BorraUsuario(const QString &codigo);

// Records the company the user last made active.
void AnotaEmpresaUsuario(const QString &codigo, const QString &empresa);

// One rights row: CODFUN and CODPRIVI ("1" denied, "2" allowed).
struct DerechoMenu {
    QString funcion;
    QString privilegio;
};

// Every CODMEN row of the user in ascending CODFUN order. The code is bound,
// never spliced. `leidos` is false (and the rows empty) when the table could
// not be read: the caller then grants nothing.
struct DerechosMenu {
    bool leidos = false;
    std::vector<DerechoMenu> filas;
};
DerechosMenu DerechosDeUsuario(const QString &codigo);

// The command keys the user may use among `funciones` (the main bar's keys):
// an administrator every one; an ordinary user every key without a "1" row.
// Nothing when the rights cannot be read (fails closed).
QStringList FuncionesPermitidas(const QString &codigo, const QStringList &funciones);

// The CODPRIVI of one user and command, empty when there is no row.
QString DerechoDeUsuario(const QString &codigo, const QString &funcion);
// Adds or changes the row (CODFUN2 always empty).
bool EscribeDerecho(const QString &codigo, const QString &funcion, const QString &privilegio);
// Deletes every row of the user; returns how many went.
int BorraDerechos(const QString &codigo);

} // namespace torvex::session
