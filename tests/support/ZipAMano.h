#pragma once

// An archive as someone else may have made it: any names, links included.
// For tests that link QuaZip.
#include <quazip.h>
#include <quazipfile.h>
#include <quazipnewinfo.h>

#include <QByteArray>
#include <QList>
#include <QString>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <tuple>

namespace torvex::test {

// Each entry: name, bytes, whether it is a symbolic link. With `modo`, every
// file says it had those permission bits.
inline void zipAMano(const QString &ruta, const QList<std::tuple<QString, QByteArray, bool>> &entradas, mode_t modo = 0)
{
    QuaZip z(ruta);
    ASSERT_TRUE(z.open(QuaZip::mdCreate));
    for (const auto &[nombre, datos, enlace] : entradas) {
        QuaZipNewInfo info(nombre);
        if (enlace)
            info.externalAttr = quint32(S_IFLNK | 0777) << 16;
        else if (modo)
            info.externalAttr = quint32(S_IFREG | modo) << 16;
        QuaZipFile f(&z);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly, info));
        f.write(datos);
        f.close();
    }
    z.close();
}

} // namespace torvex::test
