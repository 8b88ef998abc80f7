#pragma once

#include <QList>
#include <QString>

namespace torvex::pos {

// One line of the ticket grid. What the seller types or the article gives is
// kept as its cells show it (texts with the session's separators); the
// line's amount is the number its pricing made, so that the ticket's total,
// shown, asked, displayed and stored, is added up from numbers.
struct LineaTicket {
    QString Articulo;         // 0 "Artículo"
    QString Descripcion;      // 2 "Descripción"
    QString Cantidad;         // 4 "Cantidad"
    QString Precio;           // 5 "Precio", VAT included
    QString Dto;              // 6 "Dto", per cent
    QString Iva;              // 7 "IVA", per cent
    double Importe = 0;       // 9 "Importe", VAT included, after the discount
    QString Almacen;          // 10 "Almacén"
    QString CuotaIva;         // 12 "Cuota IVA+REC"
    QString TipoIva;          // 15 "Tipo de IVA"
    QString CtaVentas;        // 17 "Cta. Ventas"
    QString DtoTotal;         // 28 "Dto Total", without VAT
    QString FraNumero;        // 29 "Fra. Número"
    QString CodigoOferta;     // 37 "Codigo Oferta"
    QString DiferenciaOferta; // 38 "Diferencia Oferta"
    QString Detalle;          // 39 "Detalle"
};

// The customer data of the ticket screen, read from the till's default customer.
struct ClienteTicket {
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
};

} // namespace torvex::pos
