#pragma once

#include "platform/dao/DBEngine.h"
#include "platform/dao/Database.h"
#include "platform/dao/Field.h"
#include "platform/dao/Index.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/TableDef.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QVariantList>

#include <gtest/gtest.h>

namespace torvex::report::test {

struct CampoPrueba {
    const char *nombre;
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
        if (db_ && db_->isOpen())
            db_->Close();
    }

    BasePrueba &tabla(const QString &nombre, std::initializer_list<CampoPrueba> campos,
                      std::initializer_list<QVariantList> filas)
    {
        auto td = db_->CreateTableDef(nombre);
        for (const CampoPrueba &c : campos)
            td->Fields().Append(td->CreateField(QString::fromUtf8(c.nombre), c.tipo, c.tamano));
        db_->TableDefs().Append(td);
        for (const dao::FieldPtr &f : db_->TableDefs()[nombre]->Fields())
            if (dao::isText(f->type()))
                f->setAllowZeroLength(true);
        auto rs = db_->OpenRecordset(nombre, dao::RecordsetType::Table);
        for (const QVariantList &fila : filas) {
            rs->AddNew();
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

inline QString escribe(const QString &ruta, const QByteArray &texto)
{
    QDir().mkpath(QFileInfo(ruta).absolutePath());
    QFile f(ruta);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QString();
    f.write(texto);
    return ruta;
}

// The text of a PDF as pdftotext lays it out.
inline QString textoPdf(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext failed on " << pdf.toStdString() << ": " << p.readAllStandardError().toStdString();
        return QString();
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace torvex::report::test
