#pragma once

#include "documents/motor/DesgloseIva.h"
#include "documents/motor/RegistroDocumento.h"

namespace torvex::documents {

// The company's rounding of documents, from its amount mask and currency.
ReglaDocumento ReglaDeLaEmpresa(const QString &mascaraImportes);

// A line's amount after its two discounts plus the green-dot fee, its share
// of the general discount, its quotas and its commission amount, from what
// it holds. The signs follow the line's values.
void ImportesLinea(LineaRegistro &l, double dtoDocumento, const ReglaDocumento &regla);

// A line whose VAT is not its amount at its rate had it set by another
// road: the till's invoices give each line its share of the VAT in what
// was collected, an import its share of its class's. Its amount is taken
// less its share of the general discount: the one given, or that of the
// discount given (what the line holds may be of a discount since changed).
bool CuotasFijas(const LineaRegistro &x, double descuentoAplicado);
bool CuotasFijas(const LineaRegistro &x, double dtoDocumento, const ReglaDocumento &regla);

// What a line's commission is worked out on, from its stored figures: its
// amount less its green-dot fee and its share of the general discount.
double BaseComision(double importe, double cantidad, double tasaPuntoVerde, double cuotaDesc);

// A line's commission at its rate on what it is worked out on, rounded
// once to the company's coin (a whole peseta where the lines are in
// pesetas) as its row keeps it (data::RedondeaComision). A rate of 100
// marks a commission by target brackets: 0 here, worked out later.
double ImporteComision(double porcentaje, double base, bool pesetas);

// The lines with an amount split into VAT classes by the one VAT rule.
DesgloseIva DesgloseDeRegistro(const RegistroDocumento &r, const ReglaDocumento &regla);

// Each line's share of its VAT class's base, one per line of the record (0
// for a line without an amount): the split the document's classes are made
// of (RepartoLinea::parte), so that a class's lines add up to its base to
// the cent and a listing by line adds up to the documents. What every
// listing, statistic and commission row reports as a line's net sale.
std::vector<Importe> PartesDeLineas(const RegistroDocumento &r, const ReglaDocumento &regla);

// The sale each line's commission is worked out on: its share above less
// its green-dot fee, to the cent; a line without an amount, its own figures
// (BaseComision). One per line of the record.
std::vector<double> VentasDeLineas(const RegistroDocumento &r, const ReglaDocumento &regla);

// The VAT classes of the lines, in the VAT types' order.
std::vector<ClaseIva> ClasesDe(const DesgloseIva &desglose);
std::vector<ClaseIva> ClasesDeLineas(const RegistroDocumento &r, const ReglaDocumento &regla);

// The VAT classes, the lines' sum, the VAT, the withholding and the general
// discount's amount, from the lines. Gives the split it made.
DesgloseIva TotalizaRegistro(RegistroDocumento &r, const ReglaDocumento &regla);

// The financial expenses and the total from the panel's other figures.
void CierraTotal(TotalesRegistro &t, const ReglaDocumento &regla);

} // namespace torvex::documents
