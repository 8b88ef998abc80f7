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
// first; every other one takes its row's number, so that the stock step
// compares each row with its own stored line and the writer rewrites it
// rather than adding a second one. What is kept beside the lines (extended
// data, commissions) the writer replaces whole. Runs inside the
// save's unit of work; a failure undoes the save.
void AlineaLineasGuardadas(Documento &d, const RegistroDocumento &r, const ClaseDocumento &k, double numero,
                           const QString &serie);
void AlineaLineasGuardadas(Documento &d, const RegistroDocumento &r, const LineasDeDocumento &l, double numero,
                           const QString &serie);

// After a save has landed: each row with an article shows the line stored
// under its row number.
void MarcaLineasGuardadas(Documento &d, const RegistroDocumento &r);

} // namespace torvex::documents
