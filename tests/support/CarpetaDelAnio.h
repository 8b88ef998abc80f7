#pragma once

// A company folder around a year begun and cut short: its files by name, put
// back as they were, the files of one year, and a year's stock rows.
#include "data/ModuloFichero.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QStringList>

#include <gtest/gtest.h>

namespace torvex::test {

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
inline QString FilasDeStock(const QString &fichero)
{
    QStringList r;
    dao::DatabaseRef b = data::EspacioTrabajo().OpenDatabase(fichero, dao::OpenMode::ReadOnly);
    dao::RecordsetRef rs = b->OpenRecordset(
        QStringLiteral("SELECT CSTOCKARTICULO, CSTOCKALMACEN, CSTOCKSTOCK, CSTOCKINICIAL FROM CSTOCK ORDER BY 1, 2"),
        dao::RecordsetType::Snapshot);
    for (; !rs->eof(); rs->MoveNext())
        r << QStringLiteral("%1|%2|%3|%4")
                 .arg(rs->value(0).toString(), rs->value(1).toString())
                 .arg(rs->value(2).toDouble())
                 .arg(rs->value(3).isNull() ? QStringLiteral("-") : QString::number(rs->value(3).toDouble()));
    rs->Close();
    b->Close();
    return r.join(u' ');
}

} // namespace torvex::test
