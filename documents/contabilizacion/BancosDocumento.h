#pragma once

#include <QString>

namespace torvex::documents {

class Documento;

// The bank entity a batch run chose for the documents it makes; empty
// outside a run, so that a document opened by the user takes the first bank.
QString &BancoPreasignado();

// Fills the document's bank choice (Combo2) afresh with the company's bank
// entities in code order, each "code-name-account" with the name's first 20
// characters, and selects the one BancoPreasignado names, else the first.
void PorqueBancoVoy(Documento &d);

} // namespace torvex::documents
