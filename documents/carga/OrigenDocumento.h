#pragma once

#include "platform/dao/Database.h"

#include <QString>

#include <vector>

namespace torvex::documents {

class Documento;

// A node of the tree of the documents the document shown was made from: a
// root per kind of origin that holds any ("PRES", "PEDI", "ALBA"), and under
// it the documents found, each once; the single root "NOEX" when there are
// none (a document typed directly, or a kind made from nothing).
struct NodoOrigen {
    QString padre; // the root's key; empty for a root
    QString clave;
    QString texto;
    int imagen = 0; // picture of the window's list, 1 to 4
};

// Walks the line links back from the document numbered `numero` of kind
// `tipo`: an order to its quotation, a delivery note to its order and that
// order's quotation, every line of an invoice to its delivery note and on,
// a purchase delivery note to its purchase order, a purchase invoice to its
// delivery note and that note's order. Only the first line of a document is
// followed, except an invoice's. Origins are looked for in the main
// toolbar's series and the open fiscal year; a number of 0 or less, or a
// first line without article, finds none.
std::vector<NodoOrigen> LeerDeDondeVengo(const Documento &d, const QString &tipo, double numero);
// The files that walk reads for a kind.
std::vector<dao::DatabaseRef> FicherosDeOrigen(const QString &tipo);

} // namespace torvex::documents
