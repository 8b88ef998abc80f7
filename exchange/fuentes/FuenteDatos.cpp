/*
 * Chooses how to open a database file by its first bytes, and adapts our own database layer to the
 * BaseOrigen and TablaOrigen interfaces. AbreBaseOrigen resolves the letter case of the path, then
 * returns a BaseDao or passes the file to AbreAccess. BaseDao opens a recordset for each table
 * asked for and wraps it in a TablaDao. Errors thrown while opening, seeking or choosing an index
 * are turned into null or false.
 */
#include "exchange/fuentes/FuenteDatos.h"

#include "exchange/fuentes/TablaEnMemoria.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/Database.h"
#include "platform/dao/Error.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/TableDef.h"
#include "platform/dao/Workspace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace torvex::exchange {

TablaOrigen::~TablaOrigen() = default;
BaseOrigen::~BaseOrigen() = default;

QString TablaOrigen::Texto(const QString &campo) const
{
    const QVariant v = Valor(campo);
    return v.isNull() ? QString() : v.toString();
}

namespace {

// A table of our own database layer, through a table-type recordset.
class TablaDao : public TablaOrigen {
public:
    explicit TablaDao(dao::RecordsetRef rs) : rs_(std::move(rs)) {}
    // An exception leaving a destructor would end the program, so an error on closing is dropped.
    ~TablaDao() override
    {
        try {
            rs_->Close();
        } catch (const dao::Error &) {
        }
    }
    QStringList Campos() const override
    {
        QStringList c;
        for (int i = 0; i < rs_->fieldCount(); ++i)
            c << rs_->fieldName(i);
        return c;
    }
    qint64 Filas() override { return rs_->recordCount(); }
    // The layer reports an index it cannot set by throwing, which becomes the false that the
    // interface promises.
    bool Orden(const QString &indice) override
    {
        try {
            rs_->setIndex(indice);
            return true;
        } catch (const dao::Error &) {
            return false;
        }
    }
    // An error is not reported here: callers learn from Fin whether there is a row to read.
    void Primero() override
    {
        try {
            rs_->MoveFirst();
        } catch (const dao::Error &) {
        }
    }
    // Past the end this does nothing, so a loop may call it without checking first.
    void Siguiente() override
    {
        if (rs_->hasCurrent())
            rs_->MoveNext();
    }
    bool Fin() const override { return !rs_->hasCurrent(); }
    QVariant Valor(const QString &campo) const override
    {
        if (!rs_->hasCurrent() || !rs_->hasField(campo))
            return QVariant();
        return rs_->value(campo);
    }
    // Seek works on the current index, so Orden has to succeed first; an error counts as not
    // found.
    bool Busca(const QVariantList &clave) override
    {
        try {
            rs_->Seek(QStringLiteral("="), clave);
            return !rs_->noMatch();
        } catch (const dao::Error &) {
            return false;
        }
    }

private:
    dao::RecordsetRef rs_;
};

class BaseDao : public BaseOrigen {
public:
    explicit BaseDao(dao::DatabaseRef base) : base_(std::move(base)) {}
    ~BaseDao() override
    {
        try {
            base_->Close();
        } catch (const dao::Error &) {
        }
    }
    QStringList Tablas() const override
    {
        QStringList t;
        auto &defs = base_->TableDefs();
        for (int i = 0; i < defs.count(); ++i)
            t << defs[i]->name();
        return t;
    }
    std::unique_ptr<TablaOrigen> Tabla(const QString &nombre) override
    {
        try {
            return std::make_unique<TablaDao>(base_->OpenRecordset(nombre, dao::RecordsetType::Table));
        } catch (const dao::Error &) {
            return nullptr;
        }
    }

private:
    dao::DatabaseRef base_;
};

enum class Formato { Ninguno, Propio, Access };

Formato formatoDe(const QString &ruta)
{
    // A pipe or a device would hold the program at its first read.
    if (!QFileInfo(ruta).isFile())
        return Formato::Ninguno;
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        return Formato::Ninguno;
    const QByteArray cabecera = f.read(32);
    if (cabecera.startsWith(QByteArrayLiteral("SQLite format 3")))
        return Formato::Propio;
    // The Jet and ACE signatures begin at byte 4 and are 15 characters long. A file too short to
    // hold them gives a shorter piece and does not match.
    if (cabecera.mid(4, 15) == QByteArrayLiteral("Standard Jet DB") ||
        cabecera.mid(4, 15) == QByteArrayLiteral("Standard ACE DB"))
        return Formato::Access;
    return Formato::Ninguno;
}

} // namespace

// The contents decide, not the extension: a file of our own layer named like an Access one still
// opens as ours, and read only.
std::unique_ptr<BaseOrigen> AbreBaseOrigen(const QString &ruta)
{
    const QString fichero = ResuelveSinMayusculas(ruta);
    switch (formatoDe(fichero)) {
    case Formato::Propio:
        try {
            return std::make_unique<BaseDao>(
                dao::DBEngine::instance().workspace(0).OpenDatabase(fichero, dao::OpenMode::ReadOnly));
        } catch (const dao::Error &) {
            return nullptr;
        }
    case Formato::Access:
        return AbreAccess(fichero);
    case Formato::Ninguno:
        break;
    }
    return nullptr;
}

QString ResuelveSinMayusculas(const QString &ruta)
{
    // The other program's files were named on a system that ignores case.
    if (ruta.isEmpty() || QFileInfo::exists(ruta))
        return ruta;
    // Resolves the parent first, then looks for the last part inside it. For /datos/Conta/A.MDB
    // stored as /datos/conta/a.mdb, the recursion stops at /datos, which exists, finds conta there
    // and then a.mdb.
    const QFileInfo fi(ruta);
    const QString carpeta = ResuelveSinMayusculas(fi.path());
    const QDir dir(carpeta);
    for (const QString &h : dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
        if (h.compare(fi.fileName(), Qt::CaseInsensitive) == 0)
            return dir.filePath(h);
    // Without a match the name stays as it was asked for, under the resolved folder, so the caller
    // must still check that it exists.
    return QDir(carpeta).filePath(fi.fileName());
}

} // namespace torvex::exchange
