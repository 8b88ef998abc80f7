#pragma once

#include <QString>
#include <QVariant>

#include <array>

namespace torvex::documents {

// Ledger account codes as the postings of a document write them.

// A stored account (the masters keep them as numbers) as its digits:
// 4300000042, never 4.3e+09; "" for no value or 0. Text is kept trimmed.
QString TextoCuenta(const QVariant &valor);

// A group filled with "0" up to the company's account width, then the
// suffix: ("430") 4300000000, ("4751", "15") 4751000015.
QString CuentaDeGrupo(const QString &grupo, const QString &sufijo = QString());

// A stored account brought to the company's width with "0" on the right;
// "" when it is blank or already wider than the width.
QString CuentaCompleta(const QString &cuenta);

// The title of an account in the open chart; "" when it is not there.
QString TituloEnPlan(const QString &cuenta, bool *existe = nullptr);

// Makes sure the account is in the chart, with that title when it is added.
void AseguraCuenta(const QString &cuenta, const QString &titulo);

// The VAT types 1 to 10 as posting reads them: each type's rates, from the
// rate table, and its ledger accounts, from the company's tax boxes.
// An account box holding 0 has no account.
struct FilaIvaContable {
    int fila = 0;       // 1 to 10, the row of the company's tax accounts
    double iva = 0;     // rate, rounded to cents
    double recargo = 0; // equivalence surcharge rate
    QString repercutido;        // output VAT
    QString recargoRepercutido; // output surcharge
    QString soportado;          // input VAT of domestic purchases
};
using TablaIvaContable = std::array<FilaIvaContable, 10>;
TablaIvaContable LeeTablaIvaContable();

// The first type whose rate (or surcharge rate) is that one; nullptr when
// none is. Rows 1 to 3 never give a surcharge (no document is charged
// theirs), so a surcharge is looked for from row 4 on.
const FilaIvaContable *FilaDeTipo(const TablaIvaContable &tabla, double tipo, bool recargo);

// Where the user fills the account a VAT or surcharge line lacks: the
// company's tax accounts with the row and column, or, when no row has that
// rate, the rates window. For the refusal of a posting.
QString DondeCuentaImpuesto(const FilaIvaContable *fila, double tipo, bool recargo, bool compra);

// The account of the company's withholding boxes for an IRPF type (0 to 9;
// anything else is type 0): made (1) or borne (2). False when the company
// has no tax boxes; `cuenta` is "" when the box is blank.
bool CuentaRetencion(const QVariant &tipoIrpf, int columna, QString &cuenta);

// Which of the two a document posts its withholding to (data::ColumnaRetencion).
int ColumnaRetencion(bool compra);

} // namespace torvex::documents
