#pragma once

#include "documents/motor/BancoDeCobro.h"

#include <QString>

namespace torvex::documents {

class Documento;

// Fills the document's list of the company's banks, one item per
// bank in code order, "code-name-account" with the name's first 20
// characters, and selects the bank the document is paid through
// (EligeBancoDeCobro). The list is filled afresh each time.
void PorqueBancoVoy(Documento &d);

} // namespace torvex::documents
