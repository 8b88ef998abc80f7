#pragma once

#include "data/Esquema.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

#include <QString>

#include <functional>
#include <optional>

namespace torvex::data {

// Files the suite's tools make beside the table modules' own, kept here so
// that every program that checks a company's files (the backup's restore)
// knows their layout.

// What the imports wrote, in the company's "Traspasos.MDB": the sales
// invoices by fiscal year, number and series, which tells them from invoices
// typed in the program (never overwritten), and the expenses by fiscal year,
// supplier, document and date, so that a second run posts none again.
const EsquemaFichero &EsquemaTraspasos();
QString RutaTraspasos();
// Makes it when missing; false when it could not be made.
bool CreaBDTraspasos();
extern dao::DatabaseRef BaseTraspasos;
extern dao::RecordsetRef RsFacturasTraspasadas;
extern dao::RecordsetRef RsGastosTraspasados;
// Creates the file when missing and opens it; nothing when it cannot.
bool AbreBDTraspasos();
void CierraBDTraspasos();
// For a tool on an invoice it brought in: opens the file when it is there
// and not open, without making it; true when it did.
bool AbreBDTraspasosSiHay();

// The currency conversion's marks, in the company's "CONVERSION MONEDAS.MDB":
// the way a run converts (table `TablaMarcasConversion`) and each file it
// converted.
const EsquemaFichero &EsquemaMarcasConversion();
inline const QString TablaMarcasConversion = QStringLiteral("ConversionMoneda");
inline const QString NombreMarcasConversion = QStringLiteral("CONVERSION MONEDAS.MDB");
QString RutaMarcasConversion();
bool CreaBDMarcasConversion();

// A run of a tool that rewrites many of a company's files, each in a unit of
// its own, left half done: the currency conversion, as its marks say (a run
// with files converted and not recorded finished), or the importer of an
// earlier installation, as its mark in the installation's folder says. The
// year switch and the restore finish or undo themselves at any opening and
// start, and need none.
struct HerramientaCortada {
    bool importacion = false; // the importer's, over the whole installation
    bool aEuros = false;   // the direction of the conversion cut short
    int convertidos = 0;   // files it had converted
    bool enCurso = false;  // a run holds the marks now: it is going on elsewhere
    QString origen;        // the importer's: the earlier installation it read
    // The conversion's marks are there and cannot be read (damaged, not its
    // table, no file), or not by this user (sinPermiso): which files a run
    // converted nobody can tell, so no program finishes or opens it.
    bool ilegible = false;
    bool sinPermiso = false;
};
// The run left half done in the company folder `carpeta` (or, the
// importer's, in the installation it lies in), read from its marks without
// opening anything else; nothing when there is none.
std::optional<HerramientaCortada> HerramientaCortadaEn(const QString &carpeta);
// What another program of the suite says at its opening of company
// `codigo` in that state, whose files it leaves alone: the user opens the
// company in TORVEX, which finishes the run first, or runs the importer
// again. The caller adds what it did not do.
QString RechazoPorHerramientaCortada(const HerramientaCortada &h, const QString &codigo);

// The importer's mark, "IMPORTACION VERSION ANTERIOR.MDB" of the new
// installation's program folder: made whole before the run touches any
// file there and taken away only once it has finished, so that no program
// opens a company of an installation half rebuilt. Its one row says what
// the run read: the earlier installation and the fiscal years.
inline const QString NombreMarcaImportacion = QStringLiteral("IMPORTACION VERSION ANTERIOR.MDB");
struct MarcaImportacion {
    QString origen;
    QStringList ejercicios;
};
// The mark the folder `instalacion` holds; nothing when there is none, or
// when a run holds it now (enCurso, when given, says so).
std::optional<MarcaImportacion> MarcaImportacionEn(const QString &instalacion, bool *enCurso = nullptr);
// Makes the mark (or rewrites the one a cut run left) and holds it
// exclusively while the run goes on, so that every program sees the run is
// under way; throws the engine's error when it cannot.
dao::DatabaseRef PonMarcaImportacion(const QString &instalacion, const MarcaImportacion &m);
// The run has finished: the mark goes.
void QuitaMarcaImportacion(const QString &instalacion, dao::DatabaseRef &marca);

// What the opening of the active company runs before it opens any file of
// it, in every program of the suite: a tool left half done there is finished
// by the program that has it (TORVEX installs the conversion's, through
// FijaTerminaHerramientas) or refused. Empty when the company may open (nothing
// was cut, or it is finished now); otherwise the refusal, to be told to the
// user, unless the opening is the company's own reopening after that tool ran
// (ReabriendoEmpresa), whose result the tool tells.
QString CompruebaHerramientasCortadas();
// The finisher returns empty once the run is finished (it tells the user
// so), otherwise what is to be told.
void FijaTerminaHerramientas(std::function<QString(const HerramientaCortada &)> termina);

// The scratch file of the periodic-invoicing summary: "TEMPLISTADO <user>.MDB"
// of the program folder, one table TEMPLISTTABLA without index; nothing for
// a user whose code cannot be part of a file name.
const EsquemaFichero &EsquemaTempListado();
std::optional<QString> RutaTempListado();
// Makes the file when it is missing; an existing one keeps its rows.
void CreaBDTempListado();

} // namespace torvex::data
