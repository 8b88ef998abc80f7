#pragma once

// A company folder around a year begun and cut short: its files by name, put
// back as they were, the files of one year, and a year's stock rows.
#include "data/CierraBases.h"
#include "data/ModuloFichero.h"
#include "data/companias/Stocks.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QStringList>

#include "support/InstalacionDePrueba.h"
#include "support/RestosOcultos.h"

#include <gtest/gtest.h>

namespace torvex::test {

// 2.000 units of TORNILLO in warehouse 0001 in the company's open year,
// entered after TORVEX's opening of it; its files closed again.
inline void DosMilEnElEstante(InstalacionDePrueba &instalacion)
{
    instalacion.AbreEnEsteProceso();
    data::RsCSTOCK->AddNew();
    data::RsCSTOCK->setValue("CSTOCKARTICULO", QStringLiteral("TORNILLO"));
    data::RsCSTOCK->setValue("CSTOCKALMACEN", QStringLiteral("0001"));
    data::RsCSTOCK->setValue("CSTOCKSTOCK", 2000.0);
    data::RsCSTOCK->Update();
    data::CIERRABASES();
}

// Every file of the folder but the lock files, by name.
inline QMap<QString, QByteArray> FicherosDeCarpeta(const QString &carpeta)
{
    QMap<QString, QByteArray> m;
    for (const QFileInfo &f : QDir(carpeta).entryInfoList(QDir::Files | QDir::Hidden)) {
        if (dao::DBEngine::isLockFile(f.absoluteFilePath()))
            continue;
        QFile leido(f.absoluteFilePath());
        m.insert(f.fileName(), leido.open(QIODevice::ReadOnly) ? leido.readAll() : QByteArray());
    }
    return m;
}

// The folder back as it was: what came since goes, what changed is written back.
inline void VuelveComoEstaba(const QString &carpeta, const QMap<QString, QByteArray> &antes)
{
    for (const QString &n : FicherosDeCarpeta(carpeta).keys())
        if (!antes.contains(n))
            QFile::remove(QDir(carpeta).filePath(n));
    for (auto it = antes.cbegin(); it != antes.cend(); ++it) {
        QFile f(QDir(carpeta).filePath(it.key()));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(it.value());
    }
}

// The company's files of a year that the programs read: their own names,
// not the hidden ones a make cut short may leave.
inline QStringList FicherosDelAnio(const QString &carpeta, const QString &anio)
{
    QStringList l;
    for (const QString &n : FicherosDeCarpeta(carpeta).keys())
        if (n.contains(anio) && !n.startsWith(u'.'))
            l << n;
    return l;
}

// article|warehouse|stock|opening stock of each row of a year's stock file.
inline QString FilasDeStock(const dao::DatabaseRef &base)
{
    QStringList r;
    dao::RecordsetRef rs = base->OpenRecordset(
        QStringLiteral("SELECT CSTOCKARTICULO, CSTOCKALMACEN, CSTOCKSTOCK, CSTOCKINICIAL FROM CSTOCK ORDER BY 1, 2"),
        dao::RecordsetType::Snapshot);
    for (; !rs->eof(); rs->MoveNext())
        r << QStringLiteral("%1|%2|%3|%4")
                 .arg(rs->value(0).toString(), rs->value(1).toString())
                 .arg(rs->value(2).toDouble())
                 .arg(rs->value(3).isNull() ? QStringLiteral("-") : QString::number(rs->value(3).toDouble()));
    rs->Close();
    return r.join(u' ');
}

inline QString FilasDeStock(const QString &fichero)
{
    dao::DatabaseRef b = data::EspacioTrabajo().OpenDatabase(fichero, dao::OpenMode::ReadOnly);
    const QString filas = FilasDeStock(b);
    b->Close();
    return filas;
}

// The year either not there (none of its files) or there with `filas` in
// its stock file STOCKS<anio>.MDB.
inline void EnteroONada(const QString &carpeta, const QString &anio, const QString &filas, const char *cuando = "")
{
    const QString stocks = carpeta + QStringLiteral("/STOCKS") + anio + QStringLiteral(".MDB");
    if (QFileInfo::exists(stocks)) {
        EXPECT_EQ(FilasDeStock(stocks), filas) << cuando;
    } else {
        EXPECT_EQ(FicherosDelAnio(carpeta, anio).join(u' ').toStdString(), "")
            << cuando << ": nothing of a year without its stock";
    }
}

} // namespace torvex::test
