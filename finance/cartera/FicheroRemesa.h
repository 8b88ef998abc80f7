#pragma once

#include "finance/cartera/ListaRemesas.h"
#include "finance/fiscal/CuentaEntidad.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <map>
#include <vector>

namespace torvex::finance {

// The bank row's presenter and ordering party (the account the bank credits).
struct BancoFichero {
    QString presentadorNif, presentadorSufijo, presentadorNombre, presentadorEntidad, presentadorOficina;
    QString ordenanteNif, ordenanteSufijo, ordenanteNombre, ordenanteEntidad, ordenanteSucursal, ordenanteDigito,
        ordenanteCuenta;
};

// What the company window keeps of the company the file is written for.
struct EmpresaFichero {
    QString nif, nombre;
};

// The bank row's fields with those the "Soporte Magnético" tab left blank
// taken from elsewhere: the ordering party's tax id and name from the
// company, its account (all four parts blank) from the bank's own account;
// the presenter's from the ordering party's; a blank suffix "000".
BancoFichero CompletaBancoFichero(BancoFichero b, const EmpresaFichero &empresa, const CuentaBancaria &cuenta);
// What the file would still lack, said to the user with where each is filled
// in (bank `banco`); empty when nothing.
QString FaltaEnBancoFichero(const BancoFichero &b, const QString &banco);

// One debit of the file: a receipt and the debtor's account.
struct ReciboFichero {
    QString factura; // the invoice number as the list shows it
    QString nombre;
    QString entidad, sucursal, digito, cuenta, nif;
    double importe = 0;
};

struct RemesaFichero {
    QDate fecha;      // remittance date
    QDate fechaCargo; // the day the debtors are charged
    std::vector<ReciboFichero> recibos;
};

// The direct-debit file of one remittance: records 51 (presenter), 53
// (ordering party), one 56 per receipt, 58 and 59 (totals), each of 162
// characters and CR LF, every field padded with blanks or cut to its width.
// Euro amounts are in cents; with `pesetas` the codes start 0 instead of 5
// and amounts are whole pesetas. A concept, when given, replaces the
// invoice text of every receipt. Nothing (and the reason) when an amount
// has no place in its ten digits (negative, or 100 million or more).
std::optional<QByteArray> ComponeFicheroRemesa(const BancoFichero &banco, const RemesaFichero &remesa,
                                               const QString &concepto, bool pesetas, QString *error = nullptr);

// "R", the remittance number (at least 4 digits), the bank code (4
// characters), ".", the company's number (at least 3 digits): remittance 12
// of bank 0001 in company 00001 is "R00120001.001". Every bank keeps its
// own names, whatever its code.
QString NombreFicheroRemesa(const QString &numero, const QString &banco, const QString &empresa);
// Whether a file name is one of those, and its bank code.
bool EsFicheroRemesa(const QString &nombre, QString *banco = nullptr);
// The remittance files of a folder, by name.
QStringList FicherosRemesaDe(const QString &carpeta);

// A remittance ticked in the list with its receipt rows.
struct ReciboMarcado {
    ReciboDeRemesa recibo;
    bool marcado = false;
};
struct RemesaMarcada {
    QString numero;
    QString banco;
    QDate fecha;
    QDate fechaCargo;
    std::vector<ReciboMarcado> recibos;
    bool cargoPuesto = false; // the office set the charge date; else it is the proposal
};

// Writes the bank file of each remittance into the folder: the ticked
// ordinary receipts with a debtor account and an amount go in; unpaid or
// credited receipts are left out and named. An ordinary receipt that cannot
// go (left unticked, or whose debtor has no account to charge) is named
// with why before anything is written: with the user's yes it leaves the
// remittance (SacaRecibosDeRemesa, its entry dated `fecha`, none: today,
// under its own series or else `serie`), so that the remittance's amount is
// what its file asks the bank; with no the remittance keeps its receipts
// and gets no file. Each file is written whole under a temporary name and
// moved into place; an existing one is replaced only when the user says so.
// The remittance is marked as having its file only after that, in one unit
// of work with the receipts it lets go; a remittance that is gone, already
// has its file, names a bank that is not there, would lack its ordering
// party's or presenter's data, none of whose receipts can go, or whose file
// fails, is told and marks nothing. A proposed charge date follows the
// receipts that stay. The names of the files written; in `diasDeCargo`,
// each file's charge date.
QStringList GeneraFicherosRemesa(const std::vector<RemesaMarcada> &remesas, const QString &concepto,
                                 const QString &carpeta, const QString &empresa, bool pesetas,
                                 const QString &serie = QString(), const QDate &fecha = QDate(),
                                 std::map<QString, QDate> *diasDeCargo = nullptr);

} // namespace torvex::finance
