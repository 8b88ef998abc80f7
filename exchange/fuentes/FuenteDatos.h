#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <memory>

namespace torvex::exchange {

// One table of another program's files, read only: its rows in the table's
// own order or in a named index's, a current row, and a seek for equality
// on the leading fields of the current order. Fields are found by name
// without regard to case; an unknown field reads as Null.
class TablaOrigen {
public:
    virtual ~TablaOrigen();

    virtual QStringList Campos() const = 0;
    virtual qint64 Filas() = 0;
    // False (and the order unchanged) when the table has no such index.
    virtual bool Orden(const QString &indice) = 0;
    virtual void Primero() = 0;
    virtual void Siguiente() = 0;
    virtual bool Fin() const = 0;
    virtual QVariant Valor(const QString &campo) const = 0;
    // Seek "=": true and on the first matching row, or false and no row.
    virtual bool Busca(const QVariantList &clave) = 0;

    // The value as text, empty for Null.
    QString Texto(const QString &campo) const;
};

// A database or a folder of tables of another program.
class BaseOrigen {
public:
    virtual ~BaseOrigen();
    virtual QStringList Tablas() const = 0;
    // Nothing when the table is not there or cannot be read.
    virtual std::unique_ptr<TablaOrigen> Tabla(const QString &nombre) = 0;
};

// Opens a database file of another program: a genuine Access file through
// mdbtools in the reader process (LimitesLectorAccess.h), or a file of our own
// database layer in the same layout (what tests build, since nothing here
// writes Access files). Nothing when the file is missing, empty or
// unreadable, also when it crashes or stalls the reader.
std::unique_ptr<BaseOrigen> AbreBaseOrigen(const QString &ruta);

// A path whose parts match the files on disk in any letter case: the other
// programs' files were named where case does not count.
QString ResuelveSinMayusculas(const QString &ruta);

// A folder of dBASE or FoxPro tables: each "<tabla>.dbf" is a table.
std::unique_ptr<BaseOrigen> AbreCarpetaDbf(const QString &carpeta);

} // namespace torvex::exchange
