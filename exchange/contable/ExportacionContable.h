#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <QString>
#include <QVariant>

#include <vector>

namespace torvex::exchange {

// The four pending-line tables and the text file each one feeds.
enum class FicheroContable { Diario, Plan, Remesas, Iva };

QString NombreFicheroContable(FicheroContable f); // "DIARIOCT", "PLANCT", ...

// One pending row of the store. The store has no key and (document, line,
// series) repeats across fiscal years, so a row is known by its position in
// the file (marca): that is what the export removes.
struct LineaPendiente {
    QString texto;
    QVariant documento; // Null in chart rows
    QVariant linea;     // Null in chart and VAT rows
    QString canal;
    qint64 marca = 0;
};

// The rows of one table: for the journal, remittances and VAT book those of
// every series, or only those of `serie` when one is given (both trimmed),
// highest document first, rows of one document in stored order; chart rows
// all, in stored order. Nothing when the store is not open.
std::vector<LineaPendiente> LineasPendientes(FicheroContable f, const QString &serie = QString());

// Where a tab's lines go: the destination typed, trimmed; a folder there
// (or nothing typed: the company folder) takes the tab's own file name.
QString DestinoFicheroContable(FicheroContable f, const QString &tecleado, const QString &carpetaEmpresa);

// The file's bytes: each text in Windows-1252 followed by CR CR LF, the
// peer's own line end; a row without text writes nothing.
QByteArray TextoFicheroContable(const std::vector<LineaPendiente> &lineas);

// Writes the lines to destino whole (under a temporary name, then renamed)
// and then removes exactly their rows from the store in one unit of work.
// Nothing to write (no line, or rows without text only) leaves the
// destination as it was. Empty on success, else
// what went wrong; when the file could not be written no row is removed.
QString ExportaLineasContables(FicheroContable f, const std::vector<LineaPendiente> &lineas, const QString &destino);

} // namespace torvex::exchange
