#pragma once

#include <QString>

#include <array>
#include <optional>

class QWidget;

namespace torvex::documents {

class Documento;

// What the report dialog needs to print the document shown: its title,
// template, printer, report kind, the number range of its family (from and
// to the document's own number) and, for purchases, the file of each table.
struct ImpresionDocumento {
    enum Familia { Facturas = 0, Albaranes = 1, Pedidos = 2, Presupuestos = 3 };
    QString titulo;
    QString plantilla;  // full path; empty when the setting names no file of the Informes folder
    QString impresora;  // device name; empty keeps the current printer
    double tipo = 0;    // report kind
    Familia familia = Facturas;
    double numero = 0;
    std::array<QString, 10> bases; // entries 1 to 9 (0 and 4 unused)
};

// The printing of the document's kind, or nothing when there is nothing to
// print: no party in the header, or a kind that is not printed (proformas,
// returns to suppliers).
std::optional<ImpresionDocumento> ParametrosImpresion(const Documento &d);

// Prints the document through the report dialog with those parameters;
// false when there is nothing to print.
bool ImprimeDocumento(const Documento &d, QWidget *padre);

} // namespace torvex::documents
