#pragma once

#include "masters/marco/PeticionListado.h"
#include "platform/report/DialogoInforme.h"
#include "session/empresa/Busquedas.h"

namespace torvex::test {

// A program started inside the test process registers its lookups and
// report dialogs for the whole process; this undoes them when it goes, so
// later tests' windows do not find them.
struct SinRegistrosDePrograma {
    SinRegistrosDePrograma() = default;
    SinRegistrosDePrograma(const SinRegistrosDePrograma &) = delete;
    SinRegistrosDePrograma &operator=(const SinRegistrosDePrograma &) = delete;
    ~SinRegistrosDePrograma()
    {
        session::FijaBuscador({});
        report::FijaDialogoInforme({});
        masters::FijaImpresorListados({});
    }
};

} // namespace torvex::test
