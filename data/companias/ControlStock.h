#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace torvex::data {

// An article's row of CSTOCK in one warehouse, in the stock file of the open
// fiscal year. A field without a value has none here either.
struct FilaStock {
    std::optional<double> stock;
    std::optional<QString> ultimaEntrada;
    std::optional<QString> ultimaSalida;
    std::optional<double> pteEntrar;
    std::optional<double> pteSalir;
    std::optional<double> entProduc;
    std::optional<double> salirProduc;
    std::optional<double> reservado;
};

// The row of the article in the warehouse (codes compared as the file
// compares text); nothing when there is none or the file is not open.
std::optional<FilaStock> LeeFilaStock(const QString &articulo, const QString &almacen);

// A move of an article's stock in one warehouse: each figure is added to what
// the row holds when the move is written (a negative figure takes away), and
// a date is replaced only when one is given.
struct CambioStock {
    QString articulo;
    QString almacen;
    double stock = 0;
    double pteEntrar = 0;
    double pteSalir = 0;
    double entProduc = 0;
    double salirProduc = 0;
    double reservado = 0;
    std::optional<QString> ultimaEntrada;
    std::optional<QString> ultimaSalida;
    // The customer order that last changed the reservation, when given.
    std::optional<double> docuPteSalida;

    bool Vacio() const;
};

// Writes the move on the row as it stands in the file, in one statement, so
// that what other programs moved meanwhile is kept; a missing row is added
// with the move's figures. The move reaches every later year's row too, in
// the same unit of work (the caller's, or one of its own): what a year ends
// with is what the next one opens with. Fails with the engine's error,
// changing nothing.
void AplicaCambioStock(const CambioStock &cambio);

// What a move of the open year's rows changed, carried into every later
// year's row (its figures, and its opening stock by the stock's move); its
// dates and order number are the year's own. Every writer of the rows that
// does not go through AplicaCambioStock calls it inside its unit of work. A
// later year made before years carried their figures is not reached.
void LlevaAEjerciciosSiguientes(const CambioStock &cambio);

// The warehouses where the article has stock, stock pending to come in or
// go out, or reserved stock in the open year, in code order; nothing when
// the stock file cannot be read.
std::optional<QStringList> AlmacenesConExistencias(const QString &articulo);

// The article's stock over every warehouse of the open year; nothing when
// the stock file cannot be read.
std::optional<double> StockTotalArticulo(const QString &articulo);

// The one rule for the article's own figures, run by every path that moves
// units in stock inside its own unit of work: Stock is the sum of the units
// of its rows over the warehouses of the company's latest year (the shelf,
// which a move of an earlier year reaches), and StockVenta that less
// StockMin (an empty minimum counting 0). A service, or a code the articles
// do not hold, is left alone. Fails with the engine's error.
void ActualizaStockArticulo(const QString &articulo);
// The same for an article the caller has already found to be no service.
void ActualizaStockArticuloNoServicio(const QString &articulo);

// The article moves no stock: a service (TipoEsServicio not 0). A code the
// articles do not hold is no service.
bool EsServicio(const QString &articulo);

// ---- The row operations other programs share ------------------------------

// What a caller hands to SalidaStock, EntradaStock and EscribeRegistroStock,
// one value per field of the row. A value is nothing, a text or a number; a
// figure that is empty or does not read as a number leaves its field as it
// is, a date is written as given, an empty one emptying its field.
struct RegistroStock {
    QVariant StockArticulo;
    QVariant StockAlmacen;
    QVariant StockCantidad;
    QVariant StockUltimaEntrada;
    QVariant StockUltimaSalida;
    QVariant StockPteEntrar;
    QVariant StockPteSalir;
    QVariant StockEntProduc;
    QVariant StockSalirProduc;
    QVariant StockReservado;
    QVariant StockDocuUltSalida;
    QVariant StockDocuPteSalida;

    void Limpia() { *this = RegistroStock(); }
};

// Takes StockCantidad out of the row (a negative quantity gives stock back)
// and StockReservado out of the reservation, sets the exit date; the row is
// added when missing. The record is emptied, also after a failure, which is
// thrown on.
void SalidaStock(RegistroStock &r);
// Puts StockCantidad into the row and sets the entry date; the reservation
// and the exit date are not touched.
void EntradaStock(RegistroStock &r);
// Writes the figures and dates of the record over the row (the article
// window's own figures); the two document numbers are not touched.
void EscribeRegistroStock(RegistroStock &r);

// Takes a quantity out of the article's stock in the warehouse; the exit
// date is the date given when it is one, else today. A missing row is added.
void DescuentaStockAlmacen(const QString &articulo, const QString &almacen, double cantidad, const QString &fecha);

// Adds a quantity (negative takes away) to the units pending receipt (mode 1,
// purchase orders) or to the reservation (mode 2, customer orders, which also
// names the order that changed it last). Any other mode changes nothing.
void ActualizaStockPendiente(const QString &articulo, const QString &almacen, double cantidad, double documento,
                             int modo);

} // namespace torvex::data
