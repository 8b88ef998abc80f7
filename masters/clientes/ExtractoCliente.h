#pragma once

#include "masters/marco/ExtractoCuenta.h"

#include <QList>
#include <QString>

#include <array>
#include <optional>

namespace torvex::masters {

// What the customer bought in one month of the fiscal year.
struct MesVentas {
    double unidades = 0;
    double coste = 0;
    double ventas = 0;
    double margen = 0;
};

// Read-only views of a customer: its ledger account's lines and its sales
// by month, both over the active fiscal year's files.
class ExtractoCliente
{
public:
    // The journal lines of the account (the box's text without its blanks),
    // newest first; with dates, only those from one to the other, both
    // included. Nothing when they cannot be read, or a date given is not one.
    static std::optional<QList<LineaExtracto>> Apuntes(const QString &cuenta);
    static std::optional<QList<LineaExtracto>> Apuntes(const QString &cuenta, const QString &desde,
                                                       const QString &hasta);

    // The customer's sales lines of "Facturas" or "Albaranes" (any letter
    // case) by month, each valued at its article's cost on its date
    // (documents::CosteArticulo). Nothing
    // for another source or when the lines cannot be read.
    static std::optional<std::array<MesVentas, 12>> Ventas(const QString &cliente, const QString &fuente);
};

} // namespace torvex::masters
