#pragma once

// What the user ticked in the sales-cycle window's pending list, handed to
// the conversion runs, and what a run made. The window fills the selection
// from its grid; the runs never read the grid, so what was ticked is exactly
// what is converted.

#include <QString>

#include <vector>

namespace torvex::documents {

struct DocumentoMarcado {
    double numero = 0;          // the source document's number
    QString cliente;            // customer name as listed (delivery notes group by it)
    std::vector<double> lineas; // the ticked line numbers, in list order
};

struct SeleccionCiclo {
    QString tipo;  // kind the pending list shows: "PRES", "PEDI" or "ALBA"
    QString serie; // the main toolbar's series
    std::vector<DocumentoMarcado> documentos; // in list order: customer name, number
    bool imprimir = false;                    // "Imprimir documento" ticked
};

struct ResultadoCiclo {
    QString tipo;                // kind made: "PEDI", "ALBA" or "FACT"
    std::vector<double> numeros; // the documents this run made, in order
    int fallidos = 0;            // sources left untouched because their document failed
    QString error;               // the engine's description of the first failure, if any
    int pasados = 0;             // sources with no ticked line pending any more (carried on meanwhile)
};

} // namespace torvex::documents
