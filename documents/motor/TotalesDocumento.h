#pragma once

#include "documents/motor/Documento.h"
#include "documents/motor/EnlaceDocumento.h"

#include <QString>

#include <vector>

namespace torvex::documents {

// The VAT classes of the lines with an amount, one per VAT type code (column
// 15), in the codes' order. Their bases carry the rounded document discount,
// spread in cents, so that they add up to the lines less that discount.
std::vector<ClaseIva> ClasesIvaDeLineas(const Documento &d);

// The VAT summary and the totals panel from the lines: the sum of the line
// amounts, the VAT total, the withholding total and the document-discount
// amount. The classes are rebuilt from the lines every time, one per VAT type
// code in the type's order, so that no line is left out of them; the summary
// shows the first three and Documento::ClasesIva keeps every one.
void CalculaTotalesDocumento(Documento &d);

// The financial expenses and the document total from the totals panel.
void RecalculaTotalDocumento(Documento &d);

// Every line whose quantity and price are not 0, then the totals: what the
// batch runs call before they save.
void CalculaTodas(Documento &d);
// CalculaTodas, then the figures shown (FormateaValores) as the window shows
// them after any line: the summary in the company's currency, a company kept
// in pesetas to the peseta. What the window and every run that makes a
// document work it out with before they save, so that a run's document
// totals, posts and falls due as the same one typed.
void CalculaComoLaVentana(Documento &d);

// After a line edit: the line, the totals and their display.
void RecalculaLinea(Documento &d, int fila);

} // namespace torvex::documents
