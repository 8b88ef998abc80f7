#pragma once

#include <QString>
#include <QStringList>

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

    bool Vacio() const;
};

// Writes the move on the row as it stands in the file, in one statement, so
// that what other programs moved meanwhile is kept; a missing row is added
// with the move's figures. Fails with the engine's error, changing nothing.
void AplicaCambioStock(const CambioStock &cambio);

// The warehouses where the article has stock, stock pending to come in or
// go out, or reserved stock in the open year, in code order; nothing when
// the stock file cannot be read.
std::optional<QStringList> AlmacenesConExistencias(const QString &articulo);

} // namespace torvex::data
