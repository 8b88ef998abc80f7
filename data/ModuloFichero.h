#pragma once

#include "data/Esquema.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/Workspace.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>
#include <map>
#include <optional>

namespace torvex::data {

// The engine's default workspace, as every table module uses it.
dao::Workspace &EspacioTrabajo();

// The company folder followed by a file's own name.
QString RutaEmpresa(const QString &nombre);

enum class ResultadoCrea { Creado, Existia, Fallido };

// Builds a database file with its tables, fields and indexes, unless a file of
// that name (in any letter case) exists. The file is built under a temporary
// name and moved into place only when complete, so a failure leaves nothing
// behind. Every Double field gets the default 0 and every text field accepts
// the empty text unless its layout says otherwise.
ResultadoCrea CreaFichero(const QString &ruta, const EsquemaFichero &tablas,
                          const QString &idioma = dao::LangSpanish);

// The same, the new file filled by `relleno` before it is put in place: it
// appears complete or not at all (a failing fill leaves no file).
ResultadoCrea CreaFichero(const QString &ruta, const EsquemaFichero &tablas,
                          const std::function<void(const dao::DatabaseRef &)> &relleno,
                          const QString &idioma = dao::LangSpanish);

// The same, failing with the engine's error instead: 3204 when a file of that
// name exists (in any letter case), 3044 when its folder is missing or the
// path is not a full one, whatever the engine said otherwise.
void CreaFicheroOError(const QString &ruta, const EsquemaFichero &tablas,
                       const QString &idioma = dao::LangSpanish,
                       const std::function<void(const dao::DatabaseRef &)> &relleno = {});

// Removes from `carpeta` what a create cut short (a kill) left: its files
// under their temporary names ".creando-…" with their journals. One that a
// live process is still making is held by it and stays.
void QuitaRestosDeCreacion(const QString &carpeta);

// While one lives, every create above that fails for any reason but an
// existing file is written down: a run of creates that each pass over their
// failures, as a new company's creation does, can then tell whether every
// file was made. They nest; the innermost one writes.
class FallosDeCreacion {
public:
    FallosDeCreacion();
    ~FallosDeCreacion();
    FallosDeCreacion(const FallosDeCreacion &) = delete;
    FallosDeCreacion &operator=(const FallosDeCreacion &) = delete;

    struct Fallo {
        QString ruta;
        QString descripcion;
    };
    const QList<Fallo> &Fallos() const { return fallos_; }
    static void Anota(const QString &ruta, const dao::Error &error);

private:
    QList<Fallo> fallos_;
    FallosDeCreacion *anterior_;
};

// Adds to an open database the tables of the layout that it lacks, built as
// a create builds them; tables it has are left as they are.
void CompletaTablas(dao::Database &base, const EsquemaFichero &tablas);

// Brings a file that an earlier build of ours made under another layout to
// this one, table by table: a missing table is added, and a table that
// differs is made again with its rows, each value under the field of the
// same name. Only when every stored field that the layout lacks is one of
// `retirados` (fields of our earlier layouts), so nothing a newer build
// stores is ever dropped; a row whose new key would be empty is left out for
// the module's seeds to put back. It runs only while no one else holds the
// file, in one unit of work: a failure leaves the file as it was. True when
// the file was changed. Under a census it changes nothing and notes that
// the file's upgrade makes its tables again.
bool AdaptaFichero(const QString &ruta, const EsquemaFichero &tablas, const QStringList &retirados = {});

// Builds one table definition of a layout, ready to append.
dao::TableDefPtr DefinicionDeTabla(const dao::Database &base, const TablaEsquema &tabla);
// Builds one field of a layout with its type, size and rules, ready to
// append to `tabla` (stored or not).
dao::FieldPtr DefinicionDeCampo(const dao::TableDef &tabla, const CampoEsquema &campo);

// The layout the file at `ruta` was last created (or found existing) with by
// CreaFichero, in this process: the layout its upgrade follows. Nothing for a
// file no create has named.
std::optional<EsquemaFichero> EsquemaDeFichero(const QString &ruta);
// For a file whose upgrade adds fields that its create leaves out (its
// module's contract says so): names, after its create, the layout its
// upgrade follows instead, the creation layout with those fields appended.
void FijaEsquemaDeActualizacion(const QString &ruta, const EsquemaFichero &tablas);

// Adds to an open file what its layout has and it lacks: its missing tables;
// each table's missing fields, in layout order after the stored ones, with
// their type, size, default and empty-text rule; then its missing indexes
// whose fields are all there. Fields named in `aparte` ("TABLE.FIELD", any
// case) are left to the data migration that adds and fills them, and the
// fields after a missing one wait for it (a second run after the migration
// adds them, in order); a missing table comes whole. A text an earlier
// build made narrower is widened (CamposEstrechos); nothing else it has is
// ever changed or dropped. One unit of work; the open table-type
// recordsets of every table it changed take the new layout. Gives the
// tables it changed; engine failures come back as the engine's error.
QStringList CompletaFichero(dao::DatabaseRef &base, const EsquemaFichero &tablas, const QStringList &aparte = {});

// A text field of an open file narrower than its layout has it, of those an
// earlier build made narrower (CampoEsquema::masEstrechoAntes).
struct CampoEstrecho {
    QString tabla;
    QString campo;
    int enFichero = 0;
    int enDiseno = 0;
};
QList<CampoEstrecho> CamposEstrechos(dao::Database &base, const EsquemaFichero &tablas);
// Widens them to the layout, in one unit of work (a failure leaves the file
// as it was); what it widened. Engine failures come back as the engine's error.
QList<CampoEstrecho> EnsanchaCampos(dao::DatabaseRef &base, const EsquemaFichero &tablas);
// "el campo ACUCTANUM de la tabla ACUMCTA admitía 10 caracteres y ahora
// admite 255, como su diseño", each joined by "; ".
QString TextoEnsanchados(const QList<CampoEstrecho> &campos);

struct RecordsetDeTabla {
    QString tabla;
    dao::RecordsetRef *rs;
};

// Opens the file shared into `base` and one table-type recordset per table,
// in order, with optimistic locking. A step that fails is passed over: the
// recordset keeps what it held. A table whose catalogue disagrees with it
// is told to the user, with the repair to run.
void AbreFichero(const QString &ruta, dao::DatabaseRef &base, std::initializer_list<RecordsetDeTabla> tablas);

// Closes the recordsets in the order given, then the database; closing what
// was never opened, or closing twice, does nothing.
void CierraFichero(dao::DatabaseRef &base, std::initializer_list<dao::RecordsetRef *> recordsets);

// Repairs a damaged database file (the file must be closed) and tells the
// user which file was rebuilt, or could not be read at all, and where the
// damaged copy is kept. A sound file is left alone and nothing is said.
// Engine failures come back as the engine's error.
dao::RepairResult ReparaFichero(const QString &ruta);
// What the user is told about a repair; empty for a sound file.
QString AvisoReparacion(const dao::RepairResult &reparacion);

// Where a stored file differs from a layout: missing or extra tables, fields
// out of place or of another type, size, default or empty-text rule, and
// indexes with other keys or flags. Empty when they agree.
QStringList DiferenciasConEsquema(dao::Database &base, const EsquemaFichero &tablas);

// What of a stored file its layout, as its upgrade follows it, cannot
// account for, each said as a phrase ("tiene la tabla X, que ese fichero no
// tiene"): tables the layout has not, fields a table of the layout has
// not, fields of another type, size, default, required or empty-text rule
// than the layout's, indexes it has not or with other keys or flags,
// triggers, views and indexes beside the catalogue that it does not name,
// what it holds under reserved names (dao::ReservedFaults), or none of the
// layout's tables at all. An older file that lacks tables or fields, or
// keeps a text an earlier build made narrower, fits (its upgrade adds and
// widens them); another file under the name does not. Each difference
// names which side is which ("su campo X de la tabla T: el fichero admite
// 20 caracteres, el diseño 35"). A file whose upgrade makes its tables
// again to the layout (`rehace`, see AdaptaFichero) fits with other types,
// sizes and rules, and with the fields of `retirados` besides. Empty when
// it fits.
QStringList AjenoAlEsquema(dao::Database &base, const EsquemaFichero &tablas, bool rehace = false,
                           const QStringList &retirados = {});

// What a repair of a file of that layout keeps: its tables' indexes and
// the triggers and indexes it names beside its catalogue.
dao::RepairLayout DisenoDeReparacion(const EsquemaFichero &tablas);

// The company whose folder ("Empresa" and five digits) holds `ruta`; empty
// outside any company's folder.
QString EmpresaDeCarpeta(const QString &ruta);
// The company a database says it was made for (its creation in a company
// folder writes it); empty when it says none, as files made before that.
QString EmpresaDeFichero(dao::Database &base);
// Writes into a file of a company folder that it is that company's, when it
// says nothing of it yet.
void AnotaEmpresaDeFichero(dao::Database &base);
// Writes that it is company `codigo`'s, whatever it said.
void FijaEmpresaDeFichero(dao::Database &base, const QString &codigo);

// While one lives on this thread, the creates above make nothing: each
// notes the file it would make and the layout its upgrade follows (what
// FijaEsquemaDeActualizacion then names included) and finds the file
// there, as one found existing; AdaptaFichero changes nothing. Running a
// module's create under it tells which file the module keeps and how,
// without touching a folder.
class CensoDeFicheros {
public:
    CensoDeFicheros();
    ~CensoDeFicheros();
    CensoDeFicheros(const CensoDeFicheros &) = delete;
    CensoDeFicheros &operator=(const CensoDeFicheros &) = delete;

    // By the path as the module named it.
    const std::map<QString, EsquemaFichero> &Ficheros() const { return ficheros_; }
    // The files whose upgrade makes their tables again to their layout
    // (AdaptaFichero), each with the fields of earlier layouts it drops.
    const std::map<QString, QStringList> &Rehechos() const { return rehechos_; }
    static bool Activo();
    static void Anota(const QString &ruta, const EsquemaFichero &tablas);
    static void AnotaRehecho(const QString &ruta, const QStringList &retirados);

private:
    std::map<QString, EsquemaFichero> ficheros_;
    std::map<QString, QStringList> rehechos_;
    CensoDeFicheros *anterior_;
};

// A count over the files of one kind that the company keeps per fiscal year
// ("Facturas2025.MDB", "Apuntes del ejercicio2024.mdb"), year by year: the
// open year's file through its open handle, the others read on a connection
// of their own. The first year whose count is not 0 or whose file cannot be
// read; nothing when every file was read and none counts a row.
struct RecuentoAnual {
    QString ejercicio;           // the four digits of the file's name
    QString fichero;             // the file's name
    std::optional<qint64> filas; // nothing when the file could not be read
};
std::optional<RecuentoAnual> PrimerRecuentoAnual(const QString &palabra, const dao::DatabaseRef &abierta,
                                                 const QString &sql, const dao::Params &params);

} // namespace torvex::data
