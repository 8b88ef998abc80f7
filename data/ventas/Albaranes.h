#pragma once

#include "data/Esquema.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

#include <QString>

#include <optional>

namespace torvex::data {

// Sales delivery notes of the company and fiscal year. The point-of-sale
// terminal keeps its tickets here too: a ticket is a delivery note of the
// terminal's series, with the till fields set and its state in
// ALBARANCampoLibreDouble5; both programs hold the file at once.
const EsquemaFichero &EsquemaAlbaranes();

std::optional<QString> RutaBDAlbaranes();

// Ticket states, stored in the header's ALBARANCampoLibreDouble5.
enum class EstadoTicket : int {
    Pagado = 1,    // "Cerrado" in the terminal's enquiry
    Pendiente = 2, // left pending payment: "Pendiente"
    Facturado = 5, // invoiced at the terminal; not listed
};
inline const QString CampoEstadoTicket = QStringLiteral("ALBARANCampoLibreDouble5");
inline const QString CampoHoraTicket = QStringLiteral("ALBARANCampoLibreTexto5"); // "HH:MM:SS"
// The terminal's selections by till, till session and cash count.
inline const QString IndiceArqueosCierres = QStringLiteral("AlbaranesArqueosCierresIndice");
// Our own index of the lines by the invoice they were carried into, kept
// outside the layout (see AbreBDAlbaranes).
inline const QString IndiceEnlacesAlbaranes = QStringLiteral("TorVex_ALBARANESLineas_DocuVa");

extern dao::DatabaseRef BaseAlbaranes;
extern dao::RecordsetRef TablaAlbaranes;  // AlbaranesTabla
extern dao::RecordsetRef LineasAlbaranes; // ALBARANESLineas

void CreaBDAlbaranes();
void AbreBDAlbaranes();
void CierraBDAlbaranes();

} // namespace torvex::data
