#pragma once

#include "documents/motor/Importe.h"

#include <QString>

#include <optional>
#include <vector>

namespace torvex::documents {

// A quota of a line before any rounding: the amount times the rate, per cent.
double CuotaLinea(double base, double porcentaje);

// The quotas a line holds already (a line the document computed or read
// from storage), as lines store them: the VAT with its surcharge, the
// surcharge, the withholding.
struct CuotasLinea {
    double ivaConRecargo = 0;
    double recargo = 0;
    double irpf = 0;
};

// The key that makes lines one VAT class: their VAT type code, whole; a
// line without one (a till line of an article with no type, or a rate
// whose code is blank, 0) goes by its VAT rate. Every road keys its lines by it.
QString ClaveClaseIva(std::optional<double> tipo, double porIva);

// One line as the VAT split takes it.
struct LineaIva {
    QString clase;          // lines of the same key make one VAT class (ClaveClaseIva)
    double tipo = 0;        // the VAT type code the class stands for
    double porIva = 0;      // VAT rate, surcharge apart
    double porRecargo = 0;  // surcharge rate
    double porIrpf = 0;     // withholding rate
    // The line's amount as it holds it (with its VAT in the VAT-inclusive
    // split), exact: its class counts it rounded to the cent; the quotas it
    // does not hold are worked out on it as it is.
    Importe importe;
    double tasa = 0; // the part of it the document discount leaves alone (the green-dot fee)
    // Taken as they are when given; otherwise CuotaLinea of the amount less
    // its share of the document discount, at each rate. They share out the
    // class's figures among the lines and make the peseta totals; a class's
    // VAT and surcharge are worked out on its base.
    std::optional<CuotasLinea> cuotas;
    // The quotas given were fixed apart from the amount: the line's share of
    // a VAT worked out elsewhere (an import's of its class's). Its class then
    // adds up its lines' quotas rather than take its base at its rates, so
    // that it keeps to that figure, unless they are that base at its rates
    // rounded once.
    bool cuotasFijas = false;
    // A till's line: its VAT is what it collected less its base. Its class
    // adds up its lines' VAT, always, so that it charges what was collected.
    bool deLoCobrado = false;
};

struct ReglaIva {
    // The amounts carry their VAT: each class's base is its amount divided
    // by 1 + rate, rounded, and its VAT what is left (no surcharge, no
    // withholding). The till's split.
    bool ivaIncluido = false;
    // Per cent off what each class lets be discounted.
    double dtoDocumento = 0;
    // The document discount in whole pesetas, halves to the even one.
    bool pesetas = false;
};

struct ClaseDesglosada {
    QString clase;
    double tipo = 0;
    double porIva = 0;     // the rates of the class's last line
    double porRecargo = 0;
    Importe importe;       // what its lines add up to
    Importe descuento;     // its share of the document discount
    Importe base, cuota, recargo, irpf;
    std::vector<size_t> lineas; // positions in the input
};

// What rounding per class leaves to each line: its share of its class's
// base, VAT, surcharge and withholding. Each share is the line's own figure
// rounded; the line of largest figure (the first of equal ones) takes what
// the class's rounding leaves, so the lines add up to their class. In the
// VAT-inclusive split the share of the base goes by the class's rate and
// the line's VAT is its amount less that base.
struct RepartoLinea {
    Importe base, cuota, recargo, irpf;
    // The line's share of its class's base as every listing, statistic and
    // commission row reports it: its amount less its share of the document
    // discount, split by RepartePorRestos so that a class's lines add up to
    // its base. `base` above is the split the class's quotas are worked on.
    Importe parte;
};

struct DesgloseIva {
    std::vector<ClaseDesglosada> clases; // in the order their first lines come
    std::vector<RepartoLinea> lineas;    // one per input line
    // The lines' amounts, the document discount on them (rounded once)
    // and the sums of the rounded class figures.
    Importe importe, descuento, base, cuota, recargo, irpf;
    // The quotas of the lines added up unrounded, in line order: the peseta
    // documents round the totals, not the classes.
    double ivaConRecargoLineas = 0, irpfLineas = 0;

    Importe Total() const { return base + cuota + recargo - irpf; }
};

// A total over figures: each its own figure rounded, the first of the
// largest in size (by `tamanos` when given, else the figures themselves)
// taking what is left, so that the parts add up to the total.
std::vector<Importe> Reparte(Importe total, const std::vector<double> &figuras, const std::vector<double> &tamanos = {});

// A class's base over its lines by the largest remainders: each line takes
// its own figure cut down to the cent, and the cents the total still holds
// go one each to the lines whose cut dropped the most (the first of equal
// ones first; cents to take back come off those that dropped the least).
// 3,10 over three lines of 1,035 is 1,04, 1,03 and 1,03. A negative total
// is split as its opposite, the signs turned back.
std::vector<Importe> RepartePorRestos(Importe total, const std::vector<double> &figuras);

// Splits the lines into VAT classes and rounds each class once, to the
// cent by the company's rounding. A class's base is what its lines add up
// to less its share of the document discount: the discount is rounded on
// the whole document, each class but the largest takes its own rounded
// share and the largest what is left, so the bases add up to the lines
// less the discount. Its VAT and surcharge are that base at its rates,
// rounded once, so that the summary reads true (lines of one class with
// different rates: each rate on its lines' shares of the base, the sum
// rounded once; a class with a line of fixed quotas, or a till's line:
// its lines' quotas added up, then rounded). The withholding goes by
// withholding classes, the lines of one withholding rate whatever their
// VAT: each one's base at its rate, rounded once, shared out among the VAT
// classes that hold it; a class of fixed quotas or a till's keeps the
// withholding its lines bring.
DesgloseIva DesglosaIva(const std::vector<LineaIva> &lineas, const ReglaIva &regla = {});

} // namespace torvex::documents
