#pragma once

#include <QString>
#include <QStringList>

namespace torvex::dao {
class Recordset;
}

namespace torvex::finance {

// What a receipt's row keeps of it as the list read it: the stored values
// the portfolio's actions on the row rely on (portfolio, party, dates,
// amounts to the cent, remittance and bank, credited and unpaid marks), as
// texts, from the recordset's current row.
QStringList HuellaRecibo(const dao::Recordset &rs);

// What the receipt at the recordset's current row is now against the values
// its row was listed with: empty when they are the same, or when the row
// kept none; else what changed, as the user is told it ("tiene ahora 50,00
// pendientes", "está ahora en la remesa 3", ...).
QString CambioDesdeLaLista(const QStringList &listada, const dao::Recordset &rs);

// A receipt as the portfolio's messages name it: "recibo 2 de la factura 1
// de la serie 00" (no series: none named).
QString NombreRecibo(const QString &numero, double factura, const QString &serie);

// Tells the user that another workstation changed or deleted the listed
// receipt since the list was read (`cambio`, as CambioDesdeLaLista or "ya
// no existe" says it) and what was therefore not done with it.
void AvisaReciboCambiado(const QString &nombre, const QString &cambio, const QString &noHecho);

// What a receipt's key finds no more.
inline const QString YaNoExiste = QStringLiteral("ya no existe");

} // namespace torvex::finance
