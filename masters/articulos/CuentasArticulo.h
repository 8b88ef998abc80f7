#pragma once

#include "platform/dao/Database.h"

#include <QString>

#include <vector>

namespace torvex::masters {

// The sales and purchase ledger accounts of an article, as its window shows
// them, with the article's description for their titles.
struct CuentasArticulo {
    QString ventas;
    QString compras;
    QString descripcion;

    // The files that writing or deleting them touches; none when both are blank.
    std::vector<dao::DatabaseRef> Bases() const;
    // The chart's files that are open, which writing any account touches.
    static std::vector<dao::DatabaseRef> BasesDelPlan();
    // Adds each one that is not blank to the chart when it is not there,
    // titled "Ventas " or "Compras " and the description, cut to 35.
    void Escribe() const;
    // Leaves out an account that something besides the article still uses:
    // another article, a customer, a supplier, a bank, the company's
    // settings or journal lines.
    void QuitaUsadas(const QString &articulo);
    // Removes the accounts left from the chart.
    void Borra() const;
};

} // namespace torvex::masters
