#pragma once

#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <utility>

namespace torvex::masters {

// A table whose field names a code of a master table.
struct UsoDeCodigo {
    dao::DatabaseRef *base;
    QString tabla;
    QString campo;
};

// A master table of the open company, kept through its shared table
// recordset and keyed by a code: a record read, stored and deleted by its
// code, the highest code, and whether other tables still name a code.
class TablaMaestra
{
public:
    using Registro = QMap<QString, QVariant>; // field name -> value

    TablaMaestra(dao::RecordsetRef *rs, QString indice, QString campoCodigo, QStringList campos,
                 QList<UsoDeCodigo> usos = {});

    // The record of the code; nothing when there is none or the table is not open.
    std::optional<Registro> Lee(const QString &codigo) const;
    bool Existe(const QString &codigo) const;

    // Stores the record: edits the row of its code, or adds one. A record
    // begun as new whose code another workstation has stored meanwhile is
    // refused with 3022 rather than written over. Fails with the engine's
    // error; nothing is stored then.
    void Graba(const Registro &r, bool nuevo) const;
    // Deletes the row of the code; false when there is none.
    bool Borra(const QString &codigo) const;

    // The first text of the record that is longer than its field holds: the
    // field's name and size. Nothing when every text fits.
    std::optional<std::pair<QString, int>> TextoQueNoCabe(const Registro &r) const;

    // The last code in code order: "" for an empty table, nothing when the
    // table cannot be read.
    std::optional<QString> UltimoCodigo() const;

    // Whether a row of the tables that use the code names it; nothing when
    // one of them cannot be read, so that the caller keeps the record.
    std::optional<bool> EnUso(const QString &codigo) const;

    dao::RecordsetRef &Recordset() const { return *rs_; }
    const QString &CampoCodigo() const { return campoCodigo_; }

private:
    bool busca(const QString &codigo) const;

    dao::RecordsetRef *rs_;
    QString indice_;
    QString campoCodigo_;
    QStringList campos_;
    QList<UsoDeCodigo> usos_;
};

// The code after the highest number that the codes of a table begin with,
// as plain digits ("5"): the row count plus one when that number is negative
// or not whole, "1" for an empty table. Nothing when the codes cannot be
// read.
std::optional<QString> ProximoCodigoNumerico(const dao::DatabaseRef &base, const QString &tabla, const QString &campo);

} // namespace torvex::masters
