#pragma once

#include <QString>

namespace torvex::data {

// The ledger account to create or delete for a master record or a posting:
// the program-wide record callers fill just before EscribeCuentaPlan or
// BorraCuentaPlan.
struct CuentaEnCurso {
    QString NumCuenta;
    QString Titulo;
    QString Domicilio;
    QString CP;
    QString Localidad;
    QString NIF;
    QString Telefono;
    QString Fax;
};

CuentaEnCurso &cuentaEnCurso();

// Makes sure the account is in the open chart: a missing one is added with
// the record's data (texts cut to their fields) and its account line queued
// for the accounting export; an existing customer account ("430...") has its
// line queued again with the record's current data, any other existing one
// is left alone. Titles and addresses lose their commas in the queued line
// only (the shared record keeps the cleaned text, the chart the original).
// True when the account is in the chart afterwards; a blank code does
// nothing and gives false.
bool EscribeCuentaPlan(CuentaEnCurso &cuenta);
bool EscribeCuentaPlan();

// Why an account may not go: it has journal lines in a fiscal year of the
// company, or it is the account of a customer, a supplier, a bank or one of
// the company's default settings. Empty when nothing uses it.
QString CuentaEnUso(const QString &numcuenta);
// Only the journal part of the test above.
QString CuentaConApuntes(const QString &numcuenta);

enum class BorradoCuenta { Borrada, NoExiste, ConApuntes, Fallo };
// Removes the account of a deleted master record from the chart, unless
// journal lines still name it.
BorradoCuenta BorraCuentaPlan(const CuentaEnCurso &cuenta);
BorradoCuenta BorraCuentaPlan();

} // namespace torvex::data
