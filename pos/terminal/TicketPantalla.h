#pragma once

#include "documents/motor/Importe.h"

#include <QList>
#include <QMetaType>
#include <QString>

#include <optional>

namespace torvex::pos {

// One line of the ticket grid. Its figures are numbers: what the seller
// types is read into them once, when the cell is left, and the grid only
// shows them formatted; the line's amount is the number its pricing made, so
// that the ticket's total, shown, asked, displayed and stored, is added up
// from numbers.
struct LineaTicket {
    QString Articulo;                      // 0 "Artículo"
    QString Descripcion;                   // 2 "Descripción"
    double Cantidad = 0;                   // 4 "Cantidad", at the quantity decimals
    double Precio = 0;                     // 5 "Precio", VAT included
    double Dto = 0;                        // 6 "Dto", per cent
    std::optional<double> Iva;             // 7 "IVA", per cent; none for an article without a VAT type
    double Importe = 0;                    // 9 "Importe", VAT included, after the discount
    QString Almacen;                       // 10 "Almacén"
    double CuotaIva = 0;                   // 12 "Cuota IVA+REC", unrounded
    std::optional<double> TipoIva;         // 15 "Tipo de IVA"; none leaves the stored field unset
    QString CtaVentas;                     // 17 "Cta. Ventas"
    documents::Importe DtoTotal;           // 28 "Dto Total", without VAT
    QString FraNumero;                     // 29 "Fra. Número"
    QString CodigoOferta;                  // 37 "Codigo Oferta"
    documents::Importe DiferenciaOferta;   // 38 "Diferencia Oferta"
    QString Detalle;                       // 39 "Detalle"
    // A line of a return: the units sold, the most it gives back; 0 on a sale.
    double Devolvible = 0;
    // A line of a return of a ticket: that ticket's number and the line of
    // it that comes back; 0 for any other line.
    double TicketDevuelto = 0;
    int LineaDevuelta = 0;
};

// The customer data of the ticket screen, read from the till's default
// customer, or the customer a return is credited to.
struct ClienteTicket {
    QString Codigo; // the customer a return is credited to; empty: the till's
    QString Nombre;
    QString Cif;
    QString Domicilio;
    QString CPostal;
    QString Localidad;
    QString CuentaVentas;
};

// The ticket on screen: its number label, its state label ("0" new, "1"
// paid, "2" pending, "5" invoiced) and its lines in grid order.
struct TicketPantalla {
    double Numero = 0;
    QString Estado = QStringLiteral("0");
    QList<LineaTicket> Lineas;
    ClienteTicket Cliente;
    // A return of a ticket invoiced to a named customer: the invoice it
    // credits, "series/number"; its closing credits that customer.
    QString Referencia;
};

} // namespace torvex::pos

// A grid row holds its line.
Q_DECLARE_METATYPE(torvex::pos::LineaTicket)
