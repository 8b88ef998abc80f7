#pragma once

#include "support/TestEnv.h"

#include <QString>
#include <QTemporaryDir>

namespace torvex::test {

// A company folder in memory, for the tests that save hundreds of documents
// (on a busy disk each commit's syncs would take most of their time) and for
// those that kill a saving process (what it wrote reaches the system all the
// same). Empty (the test's own folder on disk) where there is no /dev/shm.
// It lies outside the test's folder, so it says which run made it.
struct CarpetaEnMemoria {
    QTemporaryDir dir{"/dev/shm/torvex-XXXXXX"};
    CarpetaEnMemoria()
    {
        if (dir.isValid())
            MarcaOrigen(dir.path());
    }
    QString ruta() const { return dir.isValid() ? dir.path() : QString(); }
};

} // namespace torvex::test
