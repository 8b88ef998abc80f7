/*
 * Gathers the database and PDF helpers that report tests share, and adds a file writer that
 * creates missing folders and returns an empty path if the file cannot be opened.
 */
#pragma once

#include "support/BasePrueba.h"
#include "support/TestEnv.h"
#include "support/TextoPdf.h"

#include <QDir>
#include <QFile>
#include <QVariantList>

#include <gtest/gtest.h>

namespace torvex::report::test {

using torvex::test::BasePrueba;
using torvex::test::CampoPrueba;
using torvex::test::textoPdf;

inline QString escribe(const QString &ruta, const QByteArray &texto)
{
    QDir().mkpath(QFileInfo(ruta).absolutePath());
    QFile f(ruta);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QString();
    f.write(texto);
    return ruta;
}

} // namespace torvex::report::test
