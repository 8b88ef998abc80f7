#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace torvex::documents {

class Documento;

// The tax rates of the line being filled and of the header's party, from the
// rate table IVATAB ("1" to "10" VAT or IGIC, "11" to "20" withholding). A
// missing row leaves the values at 0.

// The article's VAT code: rate, surcharge and class key.
void LeerIVAS(Documento &d, double tipoIvaArticulo);
// The same without the surcharge.
void LeerIVASDos(Documento &d, double tipoIvaArticulo);
// The surcharge of rows 4, 5 and 6 for the article codes 1, 2 and 3.
void LeerIVASCliente(Documento &d, double tipoIvaArticulo);
// The supplier's own VAT row (its list position plus 1).
void LeerIVASProveedor(Documento &d, double posicionIvaProveedor);
// The customer's withholding row (its list position plus 11).
void LeerIRPF(Documento &d, double posicionIrpfCliente);
// The supplier's withholding, when it is subject to it.
void LeerIRPFProveed(Documento &d, double sujeto, double posicionIrpf);

// The rates of a line for the document's party and the article's VAT code.
// The surcharge goes only to a party in the surcharge regime: a customer
// whose regime (RegimenIvaTercero, `cliiva`) is 1 takes that of row 4, 5 or 6
// for articles of code 1, 2 or 3; a supplier with a VAT type of its own
// (position 3 or more: code 4 and up) takes that row's rates, surcharge
// included. Everyone else gets the article's VAT rate alone, and an exempt
// customer (ExentoIva) no tax at all.
void EligeTiposLinea(Documento &d, double tipoIvaArticulo);
// Writes the rates EligeTiposLinea chose into the line's cells: its VAT
// class, its VAT column (VAT and surcharge together) and its surcharge.
void FijaTiposEnLinea(Documento &d, int fila);

// What the VAT column shows of a line that keeps VAT and surcharge together
// (26,20 with a surcharge of 5,20 shows 21,00, as the paper prints it), and
// what a VAT rate typed there keeps (21 with 5,20 keeps 26,20). A line
// without a surcharge, or a text that is no number, is shown and kept as it is.
QString IvaSinRecargo(const QString &iva, const QString &recargo);
QString IvaConRecargo(const QString &iva, const QString &recargo);

// The VAT (or IGIC) rates of the company's rows "1" to "10", in code order,
// each once (the surcharge rows repeat their rate); a row at 0 is no rate.
std::vector<double> TiposIvaEmpresa();
// Why a line's VAT column does not take that rate, typed as the column
// shows it (the VAT without its surcharge; `tecleado` as it was typed, an
// empty cell 0): it takes one of the company's rates, or 0 for a line that
// bears none. Nothing when it takes it.
std::optional<QString> RechazoTipoIva(double tipo, const QString &tecleado);

// The drop-down list of the warehouse column: "code<tab>description|" per
// warehouse in index order; nothing when the table has no rows.
std::optional<QString> ListaAlmacenes();

} // namespace torvex::documents
