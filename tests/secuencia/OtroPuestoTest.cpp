// The second workstation of a run is this same program started again: it
// finds this test and works the steps it is handed (both the suite's run
// and the longer one link it).

#include "secuencia/OtroPuesto.h"

#include "session/inicio/EstadoSesion.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

using namespace torvex;
using namespace torvex::secuencia;

// Run by the runs as their second workstation: the steps it is handed, on
// the company of the run that started it.
TEST(SecuenciaOtroPuesto, TrabajaLosPasosQueLeDan)
{
    if (!OtroPuesto::EsEste())
        GTEST_SKIP() << "the second workstation of a run, started by it";
    test::alTerminar([antes = session::estado()] { session::estado() = antes; });
    OtroPuesto::Trabaja();
}
