#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>

namespace torvex::tools {

// What falls due around today, in four kinds: receipts in no remittance,
// periodic billing items, remittances sent but not credited, and
// remittances without a bank file. Only reads.
struct ResumenPendientes {
    enum Tipo { Recibos = 0, Periodicos = 1, RemesasSinAbonar = 2, RemesasSinSoporte = 3 };
    struct Grupo {
        QStringList elementos; // one text per item, as the tree shows it
        double total = 0;
    };
    std::array<Grupo, 4> grupos;
    std::array<QString, 4> lineas; // the four due lines
};

// The range the interval box gives: today − N … today + N days, N its whole
// days (a negative number counts as 0).
std::pair<QDate, QDate> RangoIntervalo(double dias, const QDate &hoy);

// Receipts due after the first day and up to the last; periodic items due
// from the first day to the last; the remittance kinds whatever the range.
ResumenPendientes CalculaPendientes(const QDate &desde, const QDate &hasta);

// A total as the due lines write it: "##,##.00" and the company's currency.
QString ImportePendiente(double total);

} // namespace torvex::tools
