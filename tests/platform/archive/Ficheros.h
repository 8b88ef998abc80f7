#pragma once

// Files of the archive tests' folders, read and written whole.
#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <gtest/gtest.h>

namespace torvex::test {

inline QByteArray lee(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void escribe(const QString &ruta, const QByteArray &datos)
{
    QDir().mkpath(QFileInfo(ruta).path());
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(datos);
}

// Every file below a folder, hidden ones too, by relative name, sorted.
inline QStringList ficheros(const QString &carpeta)
{
    QStringList l;
    QDirIterator it(carpeta, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        l << QDir(carpeta).relativeFilePath(it.next());
    l.sort();
    return l;
}

} // namespace torvex::test
