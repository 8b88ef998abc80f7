#pragma once

// What leaves the office read back and held against the check's own books:
// the bank file of a remittance, the sales journal listing, and the lines
// the accounting export writes for the outside books.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <map>
#include <tuple>
#include <vector>

namespace torvex::secuencia {

struct Fallo;
struct Libro;
class Modelo;

// A document whose entry the outside books were sent, by year, kind,
// series and number, with its entry's lines as they were sent, and whether
// a step saved it since (a save may post it anew, as it stands).
using DocumentoExportado = std::tuple<QString, QString, QString, double>;
struct Enviado {
    QByteArray lineas;
    bool grabadoDesde = false;
    bool operator==(const Enviado &) const = default;
};
using Exportados = std::map<DocumentoExportado, Enviado>;

// What the outside books hold after a step: those sent before, and those
// the step's export ("Fichero contable externo") sent; and which of them
// the step saved ("Documento grabado", "Gasto tecleado"). None given:
// nothing sent yet.
Exportados ExportadosTras(const Modelo &m, const Exportados *antes);

// The journal file of the export as read (its lines, textos), against the
// books: every document of every year and series (invoices, returns,
// purchases and expenses) whose entry was posted since it was last sent is
// there, each of its entry's lines on its account, side and amount, on the
// document's day and number; every line of the file is a line of the
// journals; and none is a line the outside books were sent already, of a
// document that stands as it was sent and that no step saved since.
std::vector<Fallo> ComparaExportacion(const Modelo &m, const Exportados &antes, const QStringList &textos);

// The bank file of a remittance (clave "number|bank", the file's bytes as
// Latin-1 in textos[0]) against what it is written from: the company and
// the bank's card as the office set them up, the remittance's ordinary
// receipts with a debtor's account, each debtor's card, every record and
// field in place.
std::vector<Fallo> ComparaFicheroRemesa(const QString &clave, const QStringList &textos);

// "Diario de Ventas" as read for some days (clave "dd/mm/yyyy|dd/mm/yyyy",
// then the main bar's series and the invoice numbers proposed):
// every sales invoice of every year and series of those days, a credit
// note's figures against, each row's sum, discounts, taxes and total, and
// the totals.
std::vector<Fallo> ComparaDiarioDeVentas(const Modelo &m, const QString &clave, const QStringList &textos);

// The invoice numbers "Diario de Ventas" proposes (textos: from, to), the
// main bar on any series (clave): from the first, to one past none of the
// open year's invoices and credit notes of every series.
std::vector<Fallo> ComparaFacturasPropuestas(const Libro &l, const QString &serie, const QStringList &textos);

} // namespace torvex::secuencia
