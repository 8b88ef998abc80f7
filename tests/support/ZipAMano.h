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

// Each entry: name, bytes, and the type and permission bits it says it had
// where it was made (S_IFLNK | 0777 for a symbolic link; 0 says none).
inline void zipConModos(const QString &ruta, const QList<std::tuple<QString, QByteArray, mode_t>> &entradas)
{
    QuaZip z(ruta);
    ASSERT_TRUE(z.open(QuaZip::mdCreate));
    for (const auto &[nombre, datos, modo] : entradas) {
        QuaZipNewInfo info(nombre);
        if (modo)
            info.externalAttr = quint32(modo) << 16;
        QuaZipFile f(&z);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly, info));
        f.write(datos);
        f.close();
    }
    z.close();
}

// Each entry: name, bytes, whether it is a symbolic link. With `modo`, every
// file says it had those permission bits.
inline void zipAMano(const QString &ruta, const QList<std::tuple<QString, QByteArray, bool>> &entradas, mode_t modo = 0)
{
    QList<std::tuple<QString, QByteArray, mode_t>> conModos;
    for (const auto &[nombre, datos, enlace] : entradas)
        conModos.append({nombre, datos, enlace ? mode_t(S_IFLNK | 0777) : modo ? mode_t(S_IFREG | modo) : mode_t(0)});
    zipConModos(ruta, conModos);
}

} // namespace torvex::test
