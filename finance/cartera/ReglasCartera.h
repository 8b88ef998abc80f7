#pragma once

#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/ui/Dialogos.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

namespace torvex::finance {

// The portfolio code of a side-bar group: the five default kinds by their
// captions (compared exactly), any other group by its key "B" + number
// ("B7" gives "0007", "B12" gives "0012", "B123" gives "0123").
QString CodigoCarteraDeGrupo(const QString &caption, const QString &clave);

// A number in plain digits, no decimals: 12.0 gives "12".
QString TextoEntero(double valor);
// The leading number of a text, as the receipts' number fields are read.
double ValorDeTexto(const QString &texto);
// Left-padded with zeros to the width (a longer text is kept whole).
QString RellenaCeros(const QString &texto, int anchura);
// A ledger account as text: stored numbers in plain digits, texts trimmed.
QString CuentaDeCampo(const QVariant &valor);
// The ledger account of the bank entity `entidad` stands on: its own. A cash
// entity (a code that begins with "999", the shipped 9999 among them) that
// has none takes the company's cash account, 570 filled to the account
// width, where an invoice paid in cash posts. "" for a bank that has none.
QString CuentaDeEntidad(const dao::Recordset &entidad);
// The customer's account a remittance posts to; "Cliente" (no account)
// when the customer cannot be read.
QString CuentaClienteRemesa(const QString &codigo);
// The journal series of a posting: the main bar's, "00" when it has none.
QString SerieDeApunte(const QString &serie);
// The series a posting of receipts goes under: theirs (their invoice's)
// when they share one, else the main bar's as SerieDeApunte gives it. The
// journal and the accounting export then tell a collection of invoice 01/1
// from one of 00/1, whatever series the bar shows.
QString SerieDeRecibos(const QStringList &series, const QString &barra);
// A receipt's invoice series and year as the lists show them ("AB/2026"):
// numbers repeat across series, years and sides.
QString SerieYEjercicio(const QString &serie, const QString &ejercicio);
// A remittance number as its receipts carry it: "0012" gives "12".
QString NumeroRemesaDeRecibos(const QString &numero);

// The files a remittance, a credit or a discount writes in one unit of
// work: receipts, counters, journal, chart and export (those open).
std::vector<dao::DatabaseRef> FicherosDeCartera();

// Whether a remittance went for discount: its collection type "0" (a
// collection remittance has "1"; an empty type is no discount).
bool RemesaAlDescuento(const QVariant &tipoCobro);
// The bank's risk account a remittance of that kind debits with its
// receipts, and that the bank's credit, an unpaid mark and the undoing of
// the remittance clear: "Riesgo Descuento" or "Riesgo Cobro" of the bank row.
QString CuentaRiesgo(const dao::Recordset &entidad, bool descuento);

// Whether a receipt with that pending amount can go to the bank: a credit
// to the customer (zero or less) never does.
bool SeRemesa(double pendiente);

// A text without its leading blanks (trailing ones stay).
QString SinBlancosIniciales(const QString &texto);

// What every remittance message is titled.
inline const QString TituloRemesas = QStringLiteral("Remesas Bancarias");
// A message of the remittances with an OK button.
void AvisoRemesas(const QString &texto, int icono = ui::vbInformation);

} // namespace torvex::finance
