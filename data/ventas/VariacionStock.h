#pragma once

#include "data/Esquema.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

#include <QString>

#include <optional>

namespace torvex::data {

// The user's scratch file of the delivery note loaded last: per article, its
// units when loaded and when saved again. "FACTURATEMP<user>.MDB" in the
// company folder, whatever the fiscal year.
const EsquemaFichero &EsquemaVariacionStock();

// The file of the session's user; nothing when the user code cannot stand
// as part of a file name.
std::optional<QString> RutaBDFacturaTemp();

extern dao::DatabaseRef BaseFacturaTemp;
extern dao::RecordsetRef TablaVariStock; // VARISTOCK

// Creates the file when it is missing; an existing file is left untouched.
void CreaBDFacturaTemp();
void AbreBDFacturaTemp();
void CierraBDFacturaTemp();

// Closes the file and makes it again empty. A file that cannot be deleted
// (the same user holds it on another workstation) is opened as it is.
void RenuevaBDFacturaTemp();

// The row of an article: its units when the note was loaded, and 0 as the
// units at save. A second line of the article leaves the later units.
void AnotaUnidadesCargadas(const QString &articulo, double unidades);

// The units of an article when the note is saved, in the row the load left
// for it; an article without a row gets none. A failure is passed over.
void AnotaUnidadesGrabadas(const QString &articulo, double unidades);

} // namespace torvex::data
