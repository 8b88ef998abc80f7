/*
 * Works on the rows of a master table by seeking a code in one index of a shared recordset, so its
 * calls can move that recordset's current row and change its index. The reading methods turn an
 * engine error into an empty or false answer, while Graba and Borra let it out to the caller.
 * ProximoCodigoNumerico stands apart and reads its own snapshot from the database.
 */
#include "masters/marco/TablaMaestra.h"

#include "platform/dao/Error.h"
#include "session/busqueda/TraduccionSql.h"

namespace torvex::masters {

// The recordset reference is kept by address: it must outlive this object, and a recordset
// assigned to it later is the one used.
TablaMaestra::TablaMaestra(dao::RecordsetRef *rs, QString indice, QString campoCodigo, QStringList campos,
                           QList<UsoDeCodigo> usos)
    : rs_(rs), indice_(std::move(indice)), campoCodigo_(std::move(campoCodigo)), campos_(std::move(campos)),
      usos_(std::move(usos))
{
}

// Leaves the recordset on the row found, which the callers then read, edit or delete. The index is
// set on each call because the recordset is shared.
bool TablaMaestra::busca(const QString &codigo) const
{
    dao::RecordsetRef &rs = *rs_;
    rs->setIndex(indice_);
    rs->Seek(QStringLiteral("="), {codigo});
    return !rs->noMatch();
}

std::optional<TablaMaestra::Registro> TablaMaestra::Lee(const QString &codigo) const
{
    try {
        if (!busca(codigo))
            return std::nullopt;
        Registro r;
        // The key is read from the row as well, so the record can go back to Graba, which takes
        // its code from there.
        r.insert(campoCodigo_, (*rs_)->value(campoCodigo_));
        for (const QString &c : campos_)
            r.insert(c, (*rs_)->value(c));
        return r;
    } catch (const dao::Error &) {
        return std::nullopt;
    }
}

bool TablaMaestra::Existe(const QString &codigo) const
{
    try {
        return busca(codigo);
    } catch (const dao::Error &) {
        return false;
    }
}

void TablaMaestra::Graba(const Registro &r, bool nuevo) const
{
    dao::RecordsetRef &rs = *rs_;
    const QString codigo = r.value(campoCodigo_).toString();
    const bool existe = busca(codigo);
    // nuevo bars only an existing row. With nuevo false and no row, as when it was deleted
    // meanwhile, the record is added again.
    if (existe && nuevo)
        throw dao::Error(dao::err::DuplicateKey, indice_);
    if (existe)
        rs->Edit();
    else
        rs->AddNew();
    try {
        // On an edit, fields that the record does not name keep their stored values.
        for (auto it = r.cbegin(); it != r.cend(); ++it)
            rs->setValue(it.key(), it.value());
        rs->Update();
    } catch (...) {
        // A pending edit must not stay open on the shared recordset. The mode is tested because
        // the edit may already have ended.
        if (rs->editMode() != dao::EditMode::None)
            rs->CancelUpdate();
        throw;
    }
}

bool TablaMaestra::Borra(const QString &codigo) const
{
    if (!busca(codigo))
        return false;
    (*rs_)->Delete();
    return true;
}

std::optional<std::pair<QString, int>> TablaMaestra::TextoQueNoCabe(const Registro &r) const
{
    try {
        dao::RecordsetRef &rs = *rs_;
        for (auto it = r.cbegin(); it != r.cend(); ++it) {
            const int i = rs->fieldIndex(it.key());
            // Only values held as QString for text fields are measured, and a size of 0 sets no
            // limit. The map runs in name order, so the first misfit by name is the one given.
            if (rs->fieldType(i) != dao::FieldType::Text || it.value().typeId() != QMetaType::QString)
                continue;
            const int tamano = rs->fieldSize(i);
            if (tamano > 0 && it.value().toString().size() > tamano)
                return std::make_pair(rs->fieldName(i), tamano);
        }
    } catch (const dao::Error &) {
        // A table that cannot be read refuses the write itself.
    }
    return std::nullopt;
}

std::optional<QString> TablaMaestra::UltimoCodigo() const
{
    try {
        dao::RecordsetRef &rs = *rs_;
        rs->setIndex(indice_);
        // An empty table has no last row to move to, so it is answered first.
        if (rs->recordCount() == 0)
            return QString();
        rs->MoveLast();
        return rs->value(campoCodigo_).toString();
    } catch (const dao::Error &) {
        return std::nullopt;
    }
}

std::optional<bool> TablaMaestra::EnUso(const QString &codigo) const
{
    try {
        for (const UsoDeCodigo &u : usos_) {
            // A database that is not set means unknown, not unused, unless an earlier table
            // already named the code.
            if (!*u.base)
                return std::nullopt;
            // Table and field names cannot be bound, so they are written into the text; the code
            // is bound as a parameter.
            auto rs = (*u.base)->OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(u.tabla, u.campo),
                                               dao::RecordsetType::Snapshot, {codigo});
            if (rs->value(0).toLongLong() > 0)
                return true;
        }
        return false;
    } catch (const dao::Error &) {
        return std::nullopt;
    }
}

std::optional<QString> ProximoCodigoNumerico(const dao::DatabaseRef &base, const QString &tabla, const QString &campo)
{
    try {
        // Ordering by value puts the highest number last: "10" comes after "9", which text order
        // would reverse.
        auto rs = base->OpenRecordset(
            session::TraduceConsulta(
                QStringLiteral("SELECT Val([%1]) AS Expr1 From %2 ORDER BY Val([%1]) ").arg(campo, tabla)),
            dao::RecordsetType::Snapshot);
        if (rs->recordCount() == 0)
            return QStringLiteral("1");
        rs->MoveLast();
        // From 1e15 upwards this format writes an exponent, so such a value also falls to the
        // count below. Three rows with 2.5 as highest give "4"; a highest of 41 gives "42".
        const QString mayor = QString::number(rs->value(0).toDouble(), 'g', 15);
        // A negative or fractional highest value gives the count plus one.
        for (QChar c : mayor) {
            if (c < u'0' || c > u'9')
                return QString::number(rs->recordCount() + 1);
        }
        return QString::number(mayor.toLongLong() + 1);
    } catch (const dao::Error &) {
        return std::nullopt;
    }
}

} // namespace torvex::masters
