#pragma once

#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

#include <QString>

namespace torvex::documents {

class Documento;
struct ClaseDocumento;
struct RegistroDocumento;

// Where a document's stored lines are kept.
struct LineasDeDocumento {
    dao::DatabaseRef *base;
    dao::RecordsetRef *lineas;
    QString prefijo; // of the line fields ("ALBARAN2")
};

// Before anything else of a save of a stored document: its stored
// lines brought into line with the rows that show them now. A stored line
// whose row went (or lost its article) is removed, its stock handed back
// first and the line it was carried from released (a sales line's: a
// purchase line carried from its source is never taken out, see
// LineasLlevadasCambiadas); every other one takes its row's number, so that the stock step
// compares each row with its own stored line and the writer rewrites it
// rather than adding a second one. What is kept beside the lines (extended
// data, commissions) the writer replaces whole. Runs inside the
// save's unit of work; a failure undoes the save.
void AlineaLineasGuardadas(Documento &d, const RegistroDocumento &r, const ClaseDocumento &k, double numero,
                           const QString &serie);
void AlineaLineasGuardadas(Documento &d, const RegistroDocumento &r, const LineasDeDocumento &l, double numero,
                           const QString &serie);

// Whether the save of the stored document shown takes out a stored line
// (read before its unit of work, to name the files it writes).
bool QuitaAlgunaLinea(const Documento &d, const RegistroDocumento &r, const ClaseDocumento &k, double numero,
                      const QString &serie);

// Why a save of the stored document shown, with these rows, is refused: a
// stored line carried on into another document (or, on the purchase side,
// of a source carried on whole) changed or taken out, a line carried from a
// delivery note given another article, warehouse or units, a purchase line
// carried from its source taken out, a till's invoice given another price,
// discount, total or another line. Empty when none is. Read inside the
// save's unit of work, before anything is written.
QString LineasLlevadasCambiadas(const Documento &d, const RegistroDocumento &r, double numero, const QString &serie);

// After a save has landed: each row with an article shows the line stored
// under its row number.
void MarcaLineasGuardadas(Documento &d, const RegistroDocumento &r);

} // namespace torvex::documents
