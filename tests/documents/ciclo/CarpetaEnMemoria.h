#pragma once

#include <QString>
#include <QTemporaryDir>

namespace torvex::test {

// A company folder in memory, for the tests that save hundreds of documents:
// on a busy disk each commit's syncs would take most of their time. Empty
// (the test's own folder on disk) where there is no /dev/shm.
struct CarpetaEnMemoria {
    QTemporaryDir dir{"/dev/shm/torvex-XXXXXX"};
    QString ruta() const { return dir.isValid() ? dir.path() : QString(); }
};

} // namespace torvex::test
