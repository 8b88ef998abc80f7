#pragma once

#include <QString>

namespace torvex {

// The values of the working session that every part of a program reads.
// One per program; it lives until the program ends.
struct Sesion {
    QString EmpresaActiva;       // five digits, empty when no company is open
    QString EjercicioActivo;     // four-digit fiscal year
    QString CarpetaEmpresa;      // company folder, ends with "/"
    QString UsuarioActivo;       // code of the logged-in user
    QString NombreUsuarioSesion; // name of the logged-in user
    QString DecimalDelSistema = QStringLiteral(",");
    QString MilesDelSistema = QStringLiteral(".");
    double NumeroPreasignado = 0; // document number reserved by a conversion
    int DigitosCuenta = 0;        // width of a full ledger account code of the company
};

Sesion &sesion();

// Sets EmpresaActiva and CarpetaEmpresa together; refuses (returns false and
// changes nothing) a code that is not five digits.
bool FijaEmpresaActiva(const QString &codigo);

// Takes the decimal and thousands separators from a number the program's
// locale formats.
void DetectaSeparadores();

} // namespace torvex
