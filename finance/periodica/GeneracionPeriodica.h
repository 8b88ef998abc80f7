#pragma once

#include "documents/motor/Documento.h"
#include "finance/periodica/Vencimientos.h"
#include "platform/core/Reloj.h"

#include <QDate>
#include <QString>

#include <functional>
#include <vector>

namespace torvex::finance {

// A listed item and whether the user ticked it.
struct VencimientoMarcado {
    FilaVencimiento fila;
    bool marcado = false;
};

// How a run makes its documents.
struct OpcionesGeneracion {
    QString tipoDocumento = QStringLiteral("FACT"); // or "ALBA"
    QString formaPago;  // the run's payment method; empty: each customer's own
    QString banco;      // the run's bank entity; empty: the first bank
    QDate fecha = torvex::Hoy();
    // The windows a document opens for a customer that does not exist.
    documents::VentanasDocumento ventanas;
    // Asked before each document; false stops the run there.
    std::function<bool(int hechos, int total)> sigue;
};

// What a run did.
struct ResultadoGeneracion {
    int documentos = 0;   // stored
    int omitidos = 0;     // not made: the customer was not read
    double primero = 0;   // the lowest and highest numbers stored, 0 with none
    double ultimo = 0;
    bool fallo = false;      // a save failed (the user was told); the run stopped there
    bool detenida = false;   // stopped by the user
};

// Turns the ticked items into one invoice or delivery note per customer
// (GENERARFACTURAS, GENERARALBARANES), in the order of the list: a document
// takes a ticked item and the ticked items of the same customer that follow
// it. Each document is saved through the one save of the document engine,
// and its items are moved on in the same unit of work: an item's next due
// date moves by its period, a one-off item (kind "3") is deleted. A
// document that is not saved leaves its items due. The documents move no
// stock.
ResultadoGeneracion GeneraDocumentos(const std::vector<VencimientoMarcado> &lista, const OpcionesGeneracion &o);

} // namespace torvex::finance
