#pragma once

#include "documents/motor/Importe.h"
#include "platform/ui/LecturaCifras.h"
#include "pos/terminal/OfertasTerminal.h"
#include "pos/terminal/TicketPantalla.h"

#include <QString>

#include <optional>

namespace torvex::pos {

// The articles and prices of ticket lines, apart from the grid.
class LineasTicket
{
public:
    // A new line for the article (case does not count), as the entry row
    // receives it: description, one unit, point-of-sale price and discount,
    // VAT rate and type, the till's warehouse, the sales account (the
    // customer's when it has one), priced. Nothing when there is no such article.
    static std::optional<LineaTicket> LineaDeArticulo(const QString &codigo, const QString &cuentaCliente = {},
                                                      std::optional<RegaloOferta> *regalo = nullptr);

    // The rate of a VAT type, to four decimals; 0 when the type is unknown.
    static double BuscaTipoIva(const QString &tipo);

    // Prices the line from its quantity, unit price with VAT, discount and
    // VAT rate: discount amount and quota on the amount without VAT, line
    // amount = gross less the discount. The offer in force now sets the unit
    // price first (from the article's price); a gift offer hands back what
    // becomes of its gift line.
    static std::optional<RegaloOferta> CalculaPrecioLinea(LineaTicket &linea, bool conOfertas = true);

    // The quantity typed into the line, at the company's quantity decimals
    // (what it is charged for). When it had more, the message that says
    // what it became and where the setting is; nothing otherwise.
    static std::optional<QString> EntraCantidadTecleada(LineaTicket &linea, double tecleada);

    // What the line collects: its amount, rounded to the cent.
    static documents::Importe ImporteCobrado(const LineaTicket &linea);
    // The ticket's total: what its lines collect, exact whatever its size.
    // The one figure the screen shows, the payment asks, the display shows
    // and the store writes.
    static documents::Importe TotalTicket(const QList<LineaTicket> &lineas);
    // "12,50 €": the total as the label under the grid shows it.
    static QString TextoTotal(documents::Importe total);
    // The line's amount as its cell shows it.
    static QString TextoImporte(const LineaTicket &linea);

    // A cell's figure as typed; 0 when it holds none.
    static double Numero(const QString &celda);
    // A rate or a discount as the line holds it: to four decimals.
    static double Porcentaje(double porcentaje);
    // The quantity as its cell shows it, at the quantity format.
    static QString TextoCantidad(double cantidad);
    // The unit price as its cell shows it: at the price format, or with up
    // to five decimals when an offer gave it more.
    static QString TextoPrecio(double precio);
    // A rate or a discount as its cell shows it: "21", "12,5", "0".
    static QString TextoPorcentaje(double porcentaje);
    // An amount to the cent, thousands grouped: "1.234,50", every digit
    // kept, as a double would not past fifteen of them.
    static QString TextoDinero(documents::Importe importe);
    // The same followed by the euro sign, as the screen, the payment and the
    // customer display show it: "12,50 €".
    static QString TextoEuros(documents::Importe importe);

    // Whether the article is sold by weight: its weights and measures are
    // active ("Activar" in the article window's "Pesos y Medidas"), so that
    // its quantity is weighed, never a unit proposed. Nothing known of it: no.
    static bool SeVendeAPeso(const QString &articulo);

    // A quantity as typed or pasted, read as every typed quantity is
    // (ui::LeeTecleado): its minus of any kind the minus of a return.
    // Nothing when the text is no quantity.
    static std::optional<double> LeeCantidad(const QString &tecleada);
    // What the quantity cell takes.
    static ui::TipoCifra TipoCantidad();

    // The largest quantity (either sign) a line sells; a figure past it
    // is no quantity (a barcode read into the cell, a slip).
    static constexpr double CantidadMaxima = 100000;
    // Why a quantity typed for the line of that description is not taken:
    // nothing typed, no number (named as typed), or past the largest. A
    // text a reader could have read (letters and digits only) is said to
    // be taken as an article when it is read again (`codigo`).
    struct RechazoCantidad {
        QString texto;
        bool codigo = false;
    };
    static std::optional<RechazoCantidad> RechazoDeCantidad(const QString &tecleada, const QString &descripcion,
                                                            bool aPeso);
};

} // namespace torvex::pos
