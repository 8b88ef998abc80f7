/*
 * Builds a database file for a test: the constructor creates it, chained calls of tabla add filled
 * tables, and cierra or else the destructor closes it. All share one connection, so tables go in
 * before cierra; ruta still gives the path afterwards.
 */
#pragma once

#include "platform/dao/DBEngine.h"
#include "platform/dao/Database.h"
#include "platform/dao/Field.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/TableDef.h"

#include <QString>
#include <QVariantList>

#include <vector>

namespace torvex::test {

struct CampoPrueba {
    QString nombre;
    dao::FieldType tipo;
    int tamano = 0;
};

// A database file with the tables given, each filled with its rows.
class BasePrueba
{
public:
    explicit BasePrueba(const QString &ruta) : ruta_(ruta)
    {
        db_ = dao::DBEngine::instance().workspace(0).CreateDatabase(ruta);
    }
    ~BasePrueba()
    {
        // Skipped when cierra has already closed it.
        if (db_ && db_->isOpen())
            db_->Close();
    }

    BasePrueba &tabla(const QString &nombre, const std::vector<CampoPrueba> &campos,
                      const std::vector<QVariantList> &filas)
    {
        auto td = db_->CreateTableDef(nombre);
        for (const CampoPrueba &c : campos)
            td->Fields().Append(td->CreateField(c.nombre, c.tipo, c.tamano));
        db_->TableDefs().Append(td);
        // Done before the rows go in, so that their text values may be empty strings.
        for (const dao::FieldPtr &f : db_->TableDefs()[nombre]->Fields())
            if (dao::isText(f->type()))
                f->setAllowZeroLength(true);
        auto rs = db_->OpenRecordset(nombre, dao::RecordsetType::Table);
        for (const QVariantList &fila : filas) {
            rs->AddNew();
            // Values match fields by position. An invalid QVariant leaves its field unset: {1,
            // QVariant(), 3} writes fields 0 and 2 only.
            for (int i = 0; i < fila.size(); ++i)
                if (fila[i].isValid())
                    rs->setValue(i, fila[i]);
            rs->Update();
        }
        rs->Close();
        return *this;
    }

    void cierra() { db_->Close(); }
    const QString &ruta() const { return ruta_; }

private:
    QString ruta_;
    dao::DatabaseRef db_;
};

} // namespace torvex::test
