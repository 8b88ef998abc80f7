/*
 * Creates, completes, rebuilds, repairs and compares database files against table layouts written
 * as data. A new file is built under a temporary name and then put in place; later upgrades either
 * add what a file lacks or make a differing table again. Creation and FijaEsquemaDeActualizacion
 * record each layout by its path in one map, and ReparaFichero reads it there, so a layout has to
 * be recorded before a repair can use it. While a CensoDeFicheros lives on the thread, creation
 * and AdaptaFichero only note what they were asked for and touch no file.
 */
#include "data/ModuloFichero.h"

#include "platform/core/Sesion.h"
#include "platform/dao/CatalogueFaults.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/Error.h"
#include "platform/dao/Field.h"
#include "platform/dao/Index.h"
#include "platform/dao/TableDef.h"
#include "platform/ui/Dialogos.h"
#include "platform/dao/UnitOfWork.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUuid>

#include <algorithm>
#include <map>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace torvex::data {

using namespace torvex::dao;

Workspace &EspacioTrabajo()
{
    return DBEngine::instance().workspace(0);
}

QString RutaEmpresa(const QString &nombre)
{
    return sesion().CarpetaEmpresa + nombre;
}

namespace {

const QString propiedadEmpresa = QStringLiteral("empresa");

// Gives the pointer itself by reference, so that the constructor and destructor can replace it.
// Each thread has its own, so a census on one thread leaves the creation of files on the others as
// it was.
CensoDeFicheros *&censoActual()
{
    thread_local CensoDeFicheros *actual = nullptr;
    return actual;
}

} // namespace

// The census that was current is kept and put back by the destructor, so they may nest. They have
// to end in the reverse order of their making, as local objects do.
CensoDeFicheros::CensoDeFicheros() : anterior_(censoActual())
{
    censoActual() = this;
}

CensoDeFicheros::~CensoDeFicheros()
{
    censoActual() = anterior_;
}

bool CensoDeFicheros::Activo()
{
    return censoActual() != nullptr;
}

// The path is the key just as it was given, and a second note for it replaces the first. Without a
// census nothing is noted.
void CensoDeFicheros::Anota(const QString &ruta, const EsquemaFichero &tablas)
{
    if (CensoDeFicheros *c = censoActual())
        c->ficheros_[ruta] = tablas;
}

void CensoDeFicheros::AnotaRehecho(const QString &ruta, const QStringList &retirados)
{
    if (CensoDeFicheros *c = censoActual())
        c->rehechos_[ruta] = retirados;
}

// The company is read from the folder that holds the file: "/datos/Empresa00012/ventas.mdb" gives
// "00012". A folder with another number of digits, or written "EMPRESA00012", gives an empty text.
QString EmpresaDeCarpeta(const QString &ruta)
{
    static const QRegularExpression carpeta(QStringLiteral("^Empresa(\\d{5})$"));
    const QRegularExpressionMatch m = carpeta.match(QFileInfo(ruta).dir().dirName());
    return m.hasMatch() ? m.captured(1) : QString();
}

QString EmpresaDeFichero(Database &base)
{
    return base.Property(propiedadEmpresa);
}

void FijaEmpresaDeFichero(Database &base, const QString &codigo)
{
    base.SetProperty(propiedadEmpresa, codigo);
}

void AnotaEmpresaDeFichero(Database &base)
{
    const QString empresa = EmpresaDeCarpeta(base.name());
    // A code already stored is kept, so a file copied into another company's folder still says
    // which company it came from. Files opened read-only are left alone.
    if (!empresa.isEmpty() && !base.readOnly() && base.Property(propiedadEmpresa).isEmpty())
        base.SetProperty(propiedadEmpresa, empresa);
}

namespace {

bool permiteVacio(const CampoEsquema &c)
{
    // The test is whether the column says anything at all, not what it says: a declared false is
    // returned as false and does not fall through to the rule for its type.
    if (c.permiteVacio)
        return *c.permiteVacio;
    return isText(c.tipo);
}

QString defecto(const CampoEsquema &c)
{
    // A declared default wins even when it is empty, which is how a Double is made to have none:
    // DefinicionDeCampo sets no default for an empty text.
    if (c.defecto)
        return *c.defecto;
    return c.tipo == FieldType::Double ? QStringLiteral("0") : QString();
}

} // namespace

// The field belongs to the table only once the caller appends it. AllowZeroLength is set for text
// types alone, whatever the layout says of the others.
FieldPtr DefinicionDeCampo(const TableDef &tabla, const CampoEsquema &c)
{
    FieldPtr f = tabla.CreateField(c.nombre, c.tipo, c.tamano);
    const QString def = defecto(c);
    if (!def.isEmpty())
        f->setDefaultValue(def);
    if (isText(c.tipo))
        f->setAllowZeroLength(permiteVacio(c));
    if (c.requerido)
        f->setRequired(true);
    return f;
}

namespace {

IndexPtr definicionDeIndice(const TableDef &tabla, const IndiceEsquema &i)
{
    IndexPtr idx = tabla.CreateIndex(i.nombre);
    idx->setPrimary(i.primario);
    idx->setUnique(i.unico);
    for (const auto &campo : i.campos)
        idx->Fields().Append(idx->CreateField(campo));
    return idx;
}

} // namespace

// Fields go in before the indexes because the index keys name them. The file itself changes only
// when the caller appends the definition to its TableDefs.
TableDefPtr DefinicionDeTabla(const Database &base, const TablaEsquema &tabla)
{
    TableDefPtr td = base.CreateTableDef(tabla.nombre);
    for (const auto &c : tabla.campos)
        td->Fields().Append(DefinicionDeCampo(*td, c));
    for (const auto &i : tabla.indices)
        td->Indexes().Append(definicionDeIndice(*td, i));
    return td;
}

namespace {

// A file's name compared as the engine finds files: in any letter case.
QString claveDeFichero(const QString &ruta)
{
    // Where resolvePath leaves the paths as they are, "/datos/./Uno.mdb" and "/Datos/uno.mdb" both
    // give "/DATOS/UNO.MDB" and so share one recorded layout.
    return QDir::cleanPath(QFileInfo(DBEngine::resolvePath(ruta)).absoluteFilePath()).toUpper();
}

std::map<QString, EsquemaFichero> &esquemasDeFicheros()
{
    // One map for the whole process, unlike the census pointer, which each thread has for itself.
    // Entries are replaced when a path is recorded again and are not removed.
    static std::map<QString, EsquemaFichero> m;
    return m;
}

} // namespace

std::optional<EsquemaFichero> EsquemaDeFichero(const QString &ruta)
{
    // A relative path would depend on the current folder, so it is never recorded or looked up.
    // The caller gets a copy, which a later recording does not change.
    if (!QDir::isAbsolutePath(ruta))
        return std::nullopt;
    const auto &m = esquemasDeFicheros();
    const auto it = m.find(claveDeFichero(ruta));
    if (it == m.end())
        return std::nullopt;
    return it->second;
}

void FijaEsquemaDeActualizacion(const QString &ruta, const EsquemaFichero &tablas)
{
    // A census collects the layout for itself and leaves the map that repairs use untouched.
    if (CensoDeFicheros::Activo()) {
        CensoDeFicheros::Anota(ruta, tablas);
        return;
    }
    if (QDir::isAbsolutePath(ruta))
        esquemasDeFicheros()[claveDeFichero(ruta)] = tablas;
}

// Only reads. A column declared with 20 characters and stored with 12 gives an entry with 12 and
// 20; a declared size of 0 stands for DefaultTextSize. Columns that are as wide or wider, of
// another type, or not marked masEstrechoAntes are not listed, and missing tables or columns are
// passed over.
QList<CampoEstrecho> CamposEstrechos(Database &base, const EsquemaFichero &tablas)
{
    QList<CampoEstrecho> out;
    auto &defs = base.TableDefs();
    for (const TablaEsquema &t : tablas) {
        if (!defs.contains(t.nombre))
            continue;
        const TableDefPtr td = defs[t.nombre];
        for (const CampoEsquema &c : t.campos) {
            if (!c.masEstrechoAntes || c.tipo != FieldType::Text || !td->Fields().contains(c.nombre))
                continue;
            const FieldPtr f = td->Fields()[c.nombre];
            const int diseno = c.tamano ? c.tamano : DefaultTextSize;
            if (f->type() == FieldType::Text && f->size() < diseno)
                out.push_back({td->name(), f->name(), f->size(), diseno});
        }
    }
    return out;
}

namespace {

// Opens no unit of work of its own: both callers run it inside theirs and commit after the last
// column.
void ensancha(Database &base, const QList<CampoEstrecho> &campos)
{
    for (const CampoEstrecho &c : campos)
        base.Execute(QStringLiteral("ALTER TABLE [%1] ALTER COLUMN [%2] TEXT(%3)").arg(c.tabla, c.campo).arg(c.enDiseno));
}

} // namespace

QList<CampoEstrecho> EnsanchaCampos(DatabaseRef &base, const EsquemaFichero &tablas)
{
    // The list is taken before the widening, so what is returned still has the old widths, as
    // TextoEnsanchados needs them. With nothing narrow, no unit of work is opened.
    const QList<CampoEstrecho> campos = CamposEstrechos(*base, tablas);
    if (campos.isEmpty())
        return {};
    UnitOfWork trabajo(base);
    ensancha(*base, campos);
    trabajo.commit();
    return campos;
}

QString TextoEnsanchados(const QList<CampoEstrecho> &campos)
{
    QStringList l;
    for (const CampoEstrecho &c : campos)
        l << QStringLiteral("el campo %1 de la tabla %2 admitía %3 caracteres y ahora admite %4, como su diseño")
                 .arg(c.campo, c.tabla)
                 .arg(c.enFichero)
                 .arg(c.enDiseno);
    return l.join(QStringLiteral("; "));
}

// Adds missing tables, columns and indexes and widens old narrow texts; it removes nothing and
// reports no other difference. The entries of `aparte`, written "TABLA.CAMPO", are columns that a
// data migration will add. The result names the tables it took up, and is empty when there was
// nothing to do.
QStringList CompletaFichero(DatabaseRef &base, const EsquemaFichero &tablas, const QStringList &aparte)
{
    const auto fuera = [&](const QString &tabla, const QString &campo) {
        return aparte.contains(tabla + QLatin1Char('.') + campo, Qt::CaseInsensitive);
    };
    // Read first: a file that lacks nothing is not written at all.
    const auto falta = [&](const TablaEsquema &t) {
        auto &defs = base->TableDefs();
        if (!defs.contains(t.nombre))
            return true;
        const TableDefPtr td = defs[t.nombre];
        for (const auto &c : t.campos) {
            if (td->Fields().contains(c.nombre))
                continue;
            // What follows a field left to its migration waits for it, so
            // that the fields keep the layout's order.
            if (fuera(t.nombre, c.nombre))
                break;
            return true;
        }
        for (const auto &i : t.indices) {
            if (td->Indexes().contains(i.nombre))
                continue;
            // Its key waits for a field that a data migration adds.
            if (std::all_of(i.campos.begin(), i.campos.end(),
                            [&](const QString &c) { return td->Fields().contains(c) || !fuera(t.nombre, c); }))
                return true;
        }
        return false;
    };
    // Narrow columns are looked for before the list of tables is made, because one of them is
    // enough to put its table on it even when nothing is missing.
    const QList<CampoEstrecho> estrechos = CamposEstrechos(*base, tablas);
    QStringList cambiadas;
    for (const auto &t : tablas)
        if (falta(t) || std::any_of(estrechos.begin(), estrechos.end(), [&](const CampoEstrecho &c) {
                return c.tabla.compare(t.nombre, Qt::CaseInsensitive) == 0;
            }))
            cambiadas << t.nombre;
    if (cambiadas.isEmpty())
        return {};
    {
        // Widening and additions are committed together. The inner block ends the unit of work
        // before FollowLayout is called on each table.
        UnitOfWork trabajo(base);
        ensancha(*base, estrechos);
        for (const auto &t : tablas) {
            if (!cambiadas.contains(t.nombre))
                continue;
            // A new table has no rows for a migration to fill: it comes whole.
            if (!base->TableDefs().contains(t.nombre)) {
                base->TableDefs().Append(DefinicionDeTabla(*base, t));
                continue;
            }
            for (const auto &c : t.campos) {
                const TableDefPtr td = base->TableDefs()[t.nombre];
                if (td->Fields().contains(c.nombre))
                    continue;
                // With the layout A, B, C and B left to its migration, A is added and the loop
                // stops; C is added by a later call, once B is there.
                if (fuera(t.nombre, c.nombre))
                    break;
                td->Fields().Append(DefinicionDeCampo(*td, c));
            }
            // Indexes come after the columns they may need. One whose key still lacks a column is
            // left for a later call, when the migration has added it.
            for (const auto &i : t.indices) {
                const TableDefPtr td = base->TableDefs()[t.nombre];
                if (!td->Indexes().contains(i.nombre)
                    && std::all_of(i.campos.begin(), i.campos.end(), [&](const QString &c) { return td->Fields().contains(c); }))
                    td->Indexes().Append(definicionDeIndice(*td, i));
            }
        }
        trabajo.commit();
    }
    for (const QString &t : cambiadas)
        base->FollowLayout(t);
    return cambiadas;
}

namespace {

// One pointer for all threads, unlike the census. The newest FallosDeCreacion receives the
// failures, and its destructor hands the place back to the one before.
FallosDeCreacion *&registroActual()
{
    static FallosDeCreacion *actual = nullptr;
    return actual;
}

using Relleno = std::function<void(const DatabaseRef &)>;

void creaFichero(const QString &ruta, const EsquemaFichero &tablas, const QString &idioma, const Relleno &relleno);

} // namespace

FallosDeCreacion::FallosDeCreacion() : anterior_(registroActual())
{
    registroActual() = this;
}

FallosDeCreacion::~FallosDeCreacion()
{
    registroActual() = anterior_;
}

// With no register alive the failure is not kept here, and the caller knows of it only by the
// exception that CreaFicheroOError throws on.
void FallosDeCreacion::Anota(const QString &ruta, const Error &error)
{
    if (FallosDeCreacion *r = registroActual())
        r->fallos_.push_back(Fallo{ruta, error.description()});
}

void CreaFicheroOError(const QString &ruta, const EsquemaFichero &tablas, const QString &idioma,
                       const Relleno &relleno)
{
    // Answering as if the file were there makes the caller go on without creating it: CreaFichero
    // turns this into Existia.
    if (CensoDeFicheros::Activo()) {
        CensoDeFicheros::Anota(ruta, tablas);
        throw Error(err::DatabaseExists, ruta);
    }
    // Recorded before the attempt, so that the layout is known as well when the file already
    // exists, and ReparaFichero can use it for a file made in an earlier run.
    if (QDir::isAbsolutePath(ruta))
        esquemasDeFicheros()[claveDeFichero(ruta)] = tablas;
    try {
        creaFichero(ruta, tablas, idioma, relleno);
    } catch (const Error &e) {
        // A file that is already there is thrown to the caller but not kept as a failure.
        if (e.number() != err::DatabaseExists)
            FallosDeCreacion::Anota(ruta, e);
        throw;
    }
}

namespace {

// Builds the complete file under a temporary name and only then gives it its own, so that no other
// program finds a half-made file there. The temporary lies in the destination folder because
// neither a hard link nor a rename can cross from one file system to another.
void creaFichero(const QString &ruta, const EsquemaFichero &tablas, const QString &idioma, const Relleno &relleno)
{
    // No company folder yet: never fall back to whatever the current folder is.
    if (!QDir::isAbsolutePath(ruta))
        throw Error(err::InvalidPath, ruta);
    const QString destino = DBEngine::resolvePath(ruta);
    // This check spares the work when the file is there. It does not settle the matter, since
    // another process may still create it meanwhile; the link further down does.
    if (QFileInfo::exists(destino))
        throw Error(err::DatabaseExists, ruta);
    const QFileInfo info(destino);
    if (!info.dir().exists())
        throw Error(err::InvalidPath, ruta);

    // Its name is held from before the file exists until it is in place and
    // gone, so that an opening that clears what a cut make left never takes
    // it for one; this process's own opens of it go through. A fresh name
    // is refused only while another's sweep looks at it: another one is taken.
    QString temporal;
    HeldFiles retenido;
    // Only a name in use is tried again, each time with a new one. Attempts run from 0 to 100, so
    // the error of the 101st is thrown on.
    for (int intento = 0;; ++intento) {
        // Twelve hexadecimal digits make the name fresh, as in ".creando-0123456789ab-ventas.mdb".
        // QuitaRestosDeCreacion finds leftovers by the same prefix, so the two have to change
        // together.
        temporal = info.dir().filePath(".creando-" + QUuid::createUuid().toString(QUuid::Id128).left(12) + "-" +
                                       info.fileName());
        try {
            retenido = DBEngine::HoldName(temporal);
            break;
        } catch (const Error &e) {
            if (e.number() != err::FileInUse || intento >= 100)
                throw;
        }
    }
    auto quitaTemporal = [&retenido] { retenido.deleteAll(); };
    try {
        DatabaseRef base = EspacioTrabajo().CreateDatabase(temporal, idioma, dbVersion40);
        // Whatever goes wrong, relleno's own exceptions included, the database is closed before
        // the exception leaves this block, so the handler outside deletes a file that is no longer
        // open.
        try {
            for (const auto &t : tablas)
                base->TableDefs().Append(DefinicionDeTabla(*base, t));
            // Said by its final name: the temporary one lies in the same folder.
            if (const QString empresa = EmpresaDeCarpeta(destino); !empresa.isEmpty())
                base->SetProperty(propiedadEmpresa, empresa);
            // The first rows go in while the file still has its temporary name, so a file found
            // under its final name already has them. An empty function means no rows.
            if (relleno)
                relleno(base);
        } catch (...) {
            base->Close();
            throw;
        }
        base->Close();
    } catch (const Error &) {
        quitaTemporal();
        throw;
    }

    // A hard link puts it in place only when no file of that name appeared meanwhile.
    const QByteArray de = QFile::encodeName(temporal);
    const QByteArray a = QFile::encodeName(destino);
    bool puesto = ::link(de.constData(), a.constData()) == 0;
    // Both calls refuse a name that exists instead of replacing it. EEXIST means that another
    // creation got there first, so the rename is not tried.
    if (!puesto && errno != EEXIST) // a file system without hard links
        puesto = ::renameat2(AT_FDCWD, de.constData(), AT_FDCWD, a.constData(), RENAME_NOREPLACE) == 0;
    // After a link the temporary is a second name of the same file, and deleting it leaves the
    // file under its final name. When neither call worked, this removes the file that was built.
    retenido.deleteAll();
    // Losing the race is told in the same way as finding the file at the start, so callers have a
    // single case for it; any other failure is a disk error.
    if (!puesto)
        throw Error(QFileInfo::exists(destino) ? err::DatabaseExists : err::DiskIo, ruta);
}

} // namespace

void QuitaRestosDeCreacion(const QString &carpeta)
{
    if (carpeta.isEmpty())
        return;
    // A make's own hidden name, besides the layer's temporaries.
    DBEngine::RemoveCutTemporaries(carpeta, {QStringLiteral(".creando-*")});
    DBEngine::RemoveStaleLockFiles(carpeta);
}

ResultadoCrea CreaFichero(const QString &ruta, const EsquemaFichero &tablas, const QString &idioma)
{
    return CreaFichero(ruta, tablas, Relleno{}, idioma);
}

ResultadoCrea CreaFichero(const QString &ruta, const EsquemaFichero &tablas, const Relleno &relleno,
                          const QString &idioma)
{
    // Engine errors become a result, while an exception of another kind thrown by relleno passes
    // through to the caller. Existia also covers a file that another process created during the
    // attempt.
    try {
        CreaFicheroOError(ruta, tablas, idioma, relleno);
        return ResultadoCrea::Creado;
    } catch (const Error &e) {
        return e.number() == err::DatabaseExists ? ResultadoCrea::Existia : ResultadoCrea::Fallido;
    }
}

// Adds whole tables only: a column missing from a table that exists is not looked for. There is no
// unit of work, so the tables added before one fails stay.
void CompletaTablas(Database &base, const EsquemaFichero &tablas)
{
    for (const auto &t : tablas) {
        try {
            if (!base.TableDefs().contains(t.nombre))
                base.TableDefs().Append(DefinicionDeTabla(base, t));
        } catch (const Error &) {
            // a table that cannot be added is left out; the others go on
        }
    }
}

void AbreFichero(const QString &ruta, DatabaseRef &base, std::initializer_list<RecordsetDeTabla> tablas)
{
    if (!QDir::isAbsolutePath(ruta))
        return;
    // When the file does not open, `base` and the recordset handles are left as they were and
    // nothing is said, so the caller has to check them before use.
    try {
        base = EspacioTrabajo().OpenDatabase(ruta, OpenMode::Shared);
    } catch (const Error &) {
        return;
    }
    QStringList danadas;
    for (const auto &t : tablas) {
        try {
            RecordsetRef rs = base->OpenRecordset(t.tabla, RecordsetType::Table);
            // Optimistic locking: a row is locked while Update writes it and not from Edit
            // onwards, so a user who stays in a row does not hold up other workstations.
            rs->setLockEdits(false);
            *t.rs = rs;
        } catch (const Error &e) {
            // Passed over like any other step, but not in silence: nothing
            // of that table can be read until the file is repaired.
            if (e.number() == err::Damaged)
                danadas << e.description();
        }
    }
    // Shown after the loop, so that several damaged tables give one message and the sound ones are
    // already open.
    if (!danadas.isEmpty())
        ui::dialogos().MsgBox(danadas.join(QChar(13)), ui::vbOKOnly | ui::vbExclamation);
}

// Recordsets close before their database, and each step has its own try so that one failure does
// not keep the rest open. The handles are not cleared: they stay set to closed objects, which
// EstaAbierto tells apart.
void CierraFichero(DatabaseRef &base, std::initializer_list<RecordsetRef *> recordsets)
{
    for (RecordsetRef *rs : recordsets) {
        try {
            if (rs->isSet())
                (*rs)->Close();
        } catch (const Error &) {
        }
    }
    try {
        if (base.isSet())
            base->Close();
    } catch (const Error &) {
    }
}

QString AvisoReparacion(const RepairResult &r)
{
    if (!r.damaged)
        return {};
    const QString nombre = QDir::toNativeSeparators(r.path);
    const QString copia = QDir::toNativeSeparators(r.damagedCopy);
    // The notice speaks of what was dropped only when there is something to name. A damaged file
    // that was not rebuilt gets the other text, which announces an empty one.
    if (r.rebuilt)
        return QStringLiteral("La base de datos %1 estaba dañada y se ha reconstruido con los %2 registros que se han "
                              "podido leer. La copia dañada se guarda en %3.")
            .arg(nombre)
            .arg(r.rowsRecovered)
            .arg(copia)
            + (r.dropped.isEmpty() ? QString()
                                   : QStringLiteral(" Se ha quitado lo que su diseño no tiene: %1.")
                                         .arg(r.dropped.join(QStringLiteral(", "))));
    return QStringLiteral("La base de datos %1 estaba dañada y no se ha podido leer nada de ella: se creará de nuevo "
                          "vacía. La copia dañada se guarda en %2.")
        .arg(nombre, copia);
}

RepairResult ReparaFichero(const QString &ruta)
{
    // Layouts are known only if this process recorded them earlier. Without one the repair gets a
    // null layout rather than an empty one, which would describe a file with no tables.
    const std::optional<EsquemaFichero> esquema = EsquemaDeFichero(ruta);
    const dao::RepairLayout diseno = esquema ? DisenoDeReparacion(*esquema) : dao::RepairLayout{};
    const RepairResult r = DBEngine::RepairDatabase(ruta, esquema ? &diseno : nullptr);
    if (r.damaged)
        ui::dialogos().MsgBox(AvisoReparacion(r), ui::vbOKOnly | ui::vbExclamation);
    return r;
}

namespace {

// Where one table of a file differs from its layout (other tables aside).
bool difiere(Database &base, const TablaEsquema &t)
{
    // The comparison gets a layout of this one table, so every other table of the file comes back
    // as "tabla de más". Those lines are told by their opening words, which must stay as
    // DiferenciasConEsquema writes them.
    const QStringList d = DiferenciasConEsquema(base, {t});
    return std::any_of(d.begin(), d.end(), [](const QString &l) { return !l.startsWith(QLatin1String("tabla de más")); });
}

// Reads the rows into memory, deletes the table, creates it from the layout and puts the rows
// back. It has to run inside the caller's unit of work, because after the deletion the rows exist
// only in memory until they are stored again.
void rehaceTabla(Database &base, const TablaEsquema &t, const QStringList &retirados)
{
    const TableDefPtr guardada = base.TableDefs()[t.nombre];
    QStringList comunes;
    // Each stored column is either in the layout, and its values are carried over, or in
    // `retirados`, and they are given up. Any other column throws before anything is deleted, and
    // AdaptaFichero then answers false.
    for (const auto &f : guardada->Fields()) {
        if (t.campo(f->name()))
            comunes << f->name();
        else if (!retirados.contains(f->name(), Qt::CaseInsensitive))
            throw Error(err::InvalidOperation, t.nombre + QLatin1Char('.') + f->name());
    }
    QStringList clave;
    for (const auto &i : t.indices)
        if (i.primario)
            clave = i.campos;

    std::vector<QVariantList> filas;
    {
        RecordsetRef rs = base.OpenRecordset(t.nombre, RecordsetType::Table);
        for (; !rs->eof(); rs->MoveNext()) {
            QVariantList fila;
            for (const QString &c : comunes)
                fila << rs->value(c);
            filas.push_back(fila);
        }
        rs->Close();
    }
    // The recordset over the old table is closed by now, and its values live on in `filas`.
    base.TableDefs().Delete(t.nombre);
    base.TableDefs().Append(DefinicionDeTabla(base, t));

    RecordsetRef rs = base.OpenRecordset(t.nombre, RecordsetType::Table);
    for (const QVariantList &fila : filas) {
        // A key column counts as empty when it is null, blank or not among the columns carried
        // over.
        const auto vacia = [&](const QString &c) {
            for (qsizetype k = 0; k < comunes.size(); ++k)
                if (comunes[k].compare(c, Qt::CaseInsensitive) == 0)
                    return fila[k].isNull() || fila[k].toString().trimmed().isEmpty();
            return true;
        };
        // Rows with an incomplete primary key are left out. In a layout without a primary key
        // `clave` is empty, so all rows are kept.
        if (std::any_of(clave.begin(), clave.end(), vacia))
            continue;
        rs->AddNew();
        // Nulls are not written, so the new row keeps what AddNew gave the column: a null in a
        // Double whose default is 0 becomes 0.
        for (qsizetype k = 0; k < comunes.size(); ++k)
            if (!fila[k].isNull())
                rs->setValue(comunes[k], fila[k]);
        rs->Update();
    }
    rs->Close();
}

} // namespace

// Makes again the tables that differ from the layout and adds the missing ones. True means only
// that changes were made and committed; false covers a file that already fits, is not there,
// cannot be opened or could not be changed.
bool AdaptaFichero(const QString &ruta, const EsquemaFichero &tablas, const QStringList &retirados)
{
    if (CensoDeFicheros::Activo()) {
        CensoDeFicheros::AnotaRehecho(ruta, retirados);
        return false;
    }
    if (!QDir::isAbsolutePath(ruta) || !QFileInfo::exists(DBEngine::resolvePath(ruta)))
        return false;
    try {
        // The first look is read-only, so a file that already fits is never opened exclusively and
        // other workstations can go on using it.
        DatabaseRef vista = EspacioTrabajo().OpenDatabase(ruta, OpenMode::ReadOnly);
        const bool igual = std::none_of(tablas.begin(), tablas.end(), [&](const TablaEsquema &t) {
            return !vista->TableDefs().contains(t.nombre) || difiere(*vista, t);
        });
        vista->Close();
        if (igual)
            return false;
    } catch (const Error &) {
        return false;
    }
    DatabaseRef base;
    try {
        base = EspacioTrabajo().OpenDatabase(ruta, OpenMode::Exclusive);
    } catch (const Error &) {
        return false; // another program has it: the next start tries again
    }
    bool hecho = true;
    try {
        UnitOfWork trabajo(base);
        // Each table is compared again because the file was closed between the two openings, and
        // another program may have changed it meanwhile.
        for (const auto &t : tablas) {
            if (!base->TableDefs().contains(t.nombre))
                base->TableDefs().Append(DefinicionDeTabla(*base, t));
            else if (difiere(*base, t))
                rehaceTabla(*base, t, retirados);
        }
        trabajo.commit();
    } catch (const Error &) {
        hecho = false;
    }
    try {
        base->Close();
    } catch (const Error &) {
    }
    return hecho;
}

// An exact comparison, whose empty result means that file and layout agree in what it checks.
// Columns are compared by position: with A, B, C in the layout and A, C in the file, it reports 2
// columns instead of 3 and C standing at position 1, and stops where the shorter list ends.
QStringList DiferenciasConEsquema(Database &base, const EsquemaFichero &tablas)
{
    QStringList out;
    auto &defs = base.TableDefs();
    for (const auto &t : tablas) {
        if (!defs.contains(t.nombre)) {
            out << QString("falta la tabla %1").arg(t.nombre);
            continue;
        }
        const TableDefPtr &td = defs[t.nombre];
        const auto &campos = td->Fields();
        if (campos.count() != int(t.campos.size()))
            out << QString("%1: %2 campos en lugar de %3").arg(t.nombre).arg(campos.count()).arg(t.campos.size());
        for (int i = 0; i < int(t.campos.size()) && i < campos.count(); ++i) {
            const CampoEsquema &e = t.campos[size_t(i)];
            const FieldPtr &f = campos[i];
            const QString donde = QString("%1.%2 (posición %3)").arg(t.nombre, e.nombre).arg(i);
            if (f->name() != e.nombre) // created from the layout: the same letters, the same case
                out << QString("%1: está %2").arg(donde, f->name());
            if (f->type() != e.tipo)
                out << QString("%1: tipo %2").arg(donde).arg(int(f->type()));
            if (e.tipo == FieldType::Text && f->size() != (e.tamano ? e.tamano : DefaultTextSize))
                out << QString("%1: tamaño %2").arg(donde).arg(f->size());
            if (isText(e.tipo) && f->allowZeroLength() != permiteVacio(e))
                out << QString("%1: AllowZeroLength %2").arg(donde).arg(f->allowZeroLength());
            const QString def = defecto(e);
            if (f->defaultValue().toString() != def)
                out << QString("%1: DefaultValue '%2'").arg(donde, f->defaultValue().toString());
            if (f->required() != e.requerido)
                out << QString("%1: Required %2").arg(donde).arg(f->required());
        }
        const auto &indices = td->Indexes();
        if (indices.count() != int(t.indices.size()))
            out << QString("%1: %2 índices en lugar de %3").arg(t.nombre).arg(indices.count()).arg(t.indices.size());
        // Indexes are matched by name, in whatever order they stand, but their key columns must
        // come in the same order. An index that the layout lacks shows only in the count above.
        for (const auto &e : t.indices) {
            if (!indices.contains(e.nombre)) {
                out << QString("%1: falta el índice %2").arg(t.nombre, e.nombre);
                continue;
            }
            const IndexPtr &idx = indices[e.nombre];
            const QStringList claves = idx->fieldNames();
            bool iguales = claves.size() == e.campos.size();
            for (int k = 0; iguales && k < claves.size(); ++k)
                iguales = claves[k].compare(e.campos[k], Qt::CaseInsensitive) == 0;
            if (!iguales)
                out << QString("%1.%2: claves %3").arg(t.nombre, e.nombre, claves.join(","));
            // A primary index is expected to be unique even where the layout leaves unico false.
            if (idx->primary() != e.primario || idx->unique() != (e.unico || e.primario))
                out << QString("%1.%2: Primary %3 Unique %4").arg(t.nombre, e.nombre).arg(idx->primary()).arg(idx->unique());
        }
    }
    for (const auto &td : defs) {
        bool conocida = false;
        for (const auto &t : tablas)
            conocida = conocida || t.nombre.compare(td->name(), Qt::CaseInsensitive) == 0;
        if (!conocida)
            out << QString("tabla de más %1").arg(td->name());
    }
    return out;
}

namespace {

// The words users read in the messages of AjenoAlEsquema; NombreTipo gives the engine's names to
// the census.
QString nombreTipo(FieldType t)
{
    switch (t) {
    case FieldType::Boolean:
        return QStringLiteral("sí/no");
    case FieldType::Byte:
        return QStringLiteral("byte");
    case FieldType::Integer:
        return QStringLiteral("entero");
    case FieldType::Long:
        return QStringLiteral("entero largo");
    case FieldType::Currency:
        return QStringLiteral("moneda");
    case FieldType::Single:
        return QStringLiteral("simple");
    case FieldType::Double:
        return QStringLiteral("doble");
    case FieldType::Date:
        return QStringLiteral("fecha");
    case FieldType::Text:
        return QStringLiteral("texto");
    case FieldType::LongBinary:
        return QStringLiteral("binario");
    case FieldType::Memo:
        return QStringLiteral("memo");
    }
    return QString::number(int(t));
}

} // namespace

// Tells what a file has that its layout does not allow, in sentences for the user. Missing columns
// and indexes are not reported, and missing tables only when none is there. With `rehace` the
// table will be made again, so only tables and columns that this would not settle are named:
// unknown tables, and unknown columns that are not in `retirados`.
QStringList AjenoAlEsquema(Database &base, const EsquemaFichero &tablas, bool rehace, const QStringList &retirados)
{
    QStringList out;
    bool alguna = false;
    for (const auto &td : base.TableDefs()) {
        const TablaEsquema *t = nullptr;
        for (const auto &e : tablas)
            if (e.nombre.compare(td->name(), Qt::CaseInsensitive) == 0)
                t = &e;
        if (!t) {
            out << QStringLiteral("tiene la tabla %1, que ese fichero no tiene").arg(td->name());
            continue;
        }
        alguna = true;
        for (const FieldPtr &f : td->Fields()) {
            const CampoEsquema *c = t->campo(f->name());
            if (!c) {
                if (!rehace || !retirados.contains(f->name(), Qt::CaseInsensitive))
                    out << QStringLiteral("tiene el campo %1 en la tabla %2, que ese fichero no tiene").arg(f->name(), td->name());
                continue;
            }
            if (rehace)
                continue; // its upgrade makes the table again as the layout has it
            const QString suyo = QStringLiteral("su campo %1 de la tabla %2: el fichero ").arg(f->name(), td->name());
            const int tamano = c->tamano ? c->tamano : DefaultTextSize;
            // One chain, so that a field gives at most one of these lines; sizes say little once
            // the types differ. For a text designed with 20 characters, a stored 12 passes only if
            // masEstrechoAntes is set, while a stored 30 is always reported.
            if (f->type() != c->tipo)
                out << QStringLiteral("%1lo guarda de tipo %2, el diseño de tipo %3")
                           .arg(suyo, nombreTipo(f->type()), nombreTipo(c->tipo));
            else if (c->tipo == FieldType::Text && f->size() != tamano && !(c->masEstrechoAntes && f->size() < tamano))
                out << QStringLiteral("%1admite %2 caracteres, el diseño %3").arg(suyo).arg(f->size()).arg(tamano);
            else if (c->tipo != FieldType::Text && f->size() != FieldDef::naturalSize(c->tipo, c->tamano))
                out << QStringLiteral("%1dice que ocupa %2 bytes, el diseño %3")
                           .arg(suyo)
                           .arg(f->size())
                           .arg(FieldDef::naturalSize(c->tipo, c->tamano));
            if (f->required() != c->requerido)
                out << (f->required() ? QStringLiteral("%1lo hace obligatorio, el diseño no")
                                      : QStringLiteral("%1no lo hace obligatorio, el diseño sí"))
                           .arg(suyo);
            if (isText(c->tipo) && f->allowZeroLength() != permiteVacio(*c))
                out << (f->allowZeroLength() ? QStringLiteral("%1admite el texto vacío, el diseño no")
                                             : QStringLiteral("%1no admite el texto vacío, el diseño sí"))
                           .arg(suyo);
            if (const QString def = defecto(*c); f->defaultValue().toString() != def)
                out << QStringLiteral("%1le da «%2» si no se le da valor, el diseño «%3»")
                           .arg(suyo, f->defaultValue().toString(), def);
        }
        if (rehace)
            continue;
        for (const IndexPtr &i : td->Indexes()) {
            const IndiceEsquema *e = nullptr;
            for (const IndiceEsquema &x : t->indices)
                if (x.nombre.compare(i->name(), Qt::CaseInsensitive) == 0)
                    e = &x;
            if (!e) {
                out << QStringLiteral("tiene el índice %1 en la tabla %2, que ese fichero no tiene").arg(i->name(), td->name());
                continue;
            }
            const QString suyo = QStringLiteral("su índice %1 de la tabla %2: el fichero ").arg(i->name(), td->name());
            const QStringList claves = i->fieldNames();
            bool iguales = claves.size() == e->campos.size();
            for (qsizetype k = 0; iguales && k < claves.size(); ++k)
                iguales = claves[k].compare(e->campos[k], Qt::CaseInsensitive) == 0;
            if (!iguales)
                out << QStringLiteral("%1ordena por %2, el diseño por %3")
                           .arg(suyo, claves.join(QStringLiteral(", ")), e->campos.join(QStringLiteral(", ")));
            // Uniqueness is compared only when both agree on the primary key. A primary index is
            // unique by itself, so a second line would tell the same difference twice.
            if (i->primary() != e->primario)
                out << (i->primary() ? QStringLiteral("%1lo hace la clave principal, el diseño no")
                                     : QStringLiteral("%1no lo hace la clave principal, el diseño sí"))
                           .arg(suyo);
            else if (i->unique() != (e->unico || e->primario))
                out << (i->unique() ? QStringLiteral("%1no admite valores repetidos, el diseño sí")
                                    : QStringLiteral("%1admite valores repetidos, el diseño no"))
                           .arg(suyo);
        }
    }
    // What would run on a save, or answer a query, besides the tables themselves.
    for (const dao::SqlObject &o : dao::ObjectsBesideCatalogue(base)) {
        // A trigger or index is known only when both its table and its statement match one in the
        // layout; the same statement on another table is reported.
        bool nombrado = false;
        for (const TablaEsquema &t : tablas)
            for (const QString &sql : t.propios)
                nombrado = nombrado || (t.nombre.compare(o.table, Qt::CaseInsensitive) == 0 && dao::SameObjectSql(o.sql, sql));
        if (!nombrado)
            out << QStringLiteral("tiene %1, que ese fichero no tiene").arg(dao::DescribeObject(o));
    }
    out << dao::ReservedFaults(base);
    // Put first because it explains the lines after it: the file is probably of another kind. A
    // layout without tables is excluded, as it has no first table to name.
    if (!alguna && !tablas.empty())
        out.prepend(QStringLiteral("no tiene ninguna de sus tablas (%1)").arg(tablas.front().nombre));
    return out;
}

dao::RepairLayout DisenoDeReparacion(const EsquemaFichero &tablas)
{
    dao::RepairLayout d;
    for (const TablaEsquema &t : tablas) {
        QStringList indices;
        for (const IndiceEsquema &i : t.indices)
            indices << i.nombre;
        // Index names stay grouped by table, while the statements of all the tables go into one
        // list.
        d.indexes.emplace_back(t.nombre, indices);
        d.objects << t.propios;
    }
    return d;
}

// Runs a query, whose first column must be a count, on the yearly files of the company's folder in
// name order, and stops at the first one with rows or that cannot be counted. Nothing is returned
// when every file counted gives 0, when no file matches or when there is no company folder.
std::optional<RecuentoAnual> PrimerRecuentoAnual(const QString &palabra, const dao::DatabaseRef &abierta,
                                                 const QString &sql, const dao::Params &params)
{
    const QString carpeta = sesion().CarpetaEmpresa;
    if (carpeta.isEmpty())
        return std::nullopt;
    // An error gives no number rather than 0, so that a file that could not be read is not taken
    // for an empty one.
    const auto cuenta = [&](dao::Database &base) -> std::optional<qint64> {
        try {
            dao::RecordsetRef rs = base.OpenRecordset(sql, dao::RecordsetType::Snapshot, params);
            const qint64 n = rs->value(0).toLongLong();
            rs->Close();
            return n;
        } catch (const dao::Error &) {
            return std::nullopt;
        }
    };
    // With the word "ventas", "VENTAS2021.MDB" matches and gives the year "2021", but
    // "ventas21.mdb" does not. Escaping keeps signs in the word from acting as a pattern.
    const QRegularExpression nombre(QStringLiteral("^") + QRegularExpression::escape(palabra)
                                        + QStringLiteral("(\\d{4})\\.mdb$"),
                                    QRegularExpression::CaseInsensitiveOption);
    const QString abiertoAhora =
        abierta.isSet() && abierta->isOpen() ? QFileInfo(abierta->name()).canonicalFilePath() : QString();
    for (const QFileInfo &f : QDir(carpeta).entryInfoList(QDir::Files, QDir::Name)) {
        const auto m = nombre.match(f.fileName());
        if (!m.hasMatch())
            continue;
        std::optional<qint64> n;
        // The file the caller already has open is counted through that handle and not opened a
        // second time. With none open the path is empty and equals that of no existing file.
        if (f.canonicalFilePath() == abiertoAhora) {
            n = cuenta(*abierta.get());
        } else {
            // A workspace of its own keeps this opening apart from the databases of the default
            // one, and it ends with each turn of the loop. If the file does not open, `n` stays
            // without a number.
            dao::Workspace espacio(1);
            try {
                dao::DatabaseRef db = espacio.OpenDatabase(f.absoluteFilePath(), dao::OpenMode::ReadOnly);
                n = cuenta(*db.get());
                db->Close();
            } catch (const dao::Error &) {
            }
        }
        // A count that failed ends the search as rows do, since nothing shows that the file is
        // empty; the caller tells the two apart by whether the result carries a number.
        if (!n || *n > 0)
            return RecuentoAnual{m.captured(1), f.fileName(), n};
    }
    return std::nullopt;
}

} // namespace torvex::data
