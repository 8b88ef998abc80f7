#pragma once

#include "platform/dao/Database.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <map>
#include <optional>

namespace torvex::teldrovan {

// Where one kind of document keeps what the monitor sums: a header table with
// its date text ("dd/mm/yyyy"), its series and the taxable bases of its VAT
// classes, which are what it sold once every discount is taken off.
struct FuenteDocumentos {
    QString tabla;
    QString fecha;
    QString serie;
    QStringList bases;

    // The document's amount as SQL: its bases added up.
    QString Importe() const;
};

const FuenteDocumentos &FuenteFacturasVenta();
const FuenteDocumentos &FuenteFacturasCompra();
const FuenteDocumentos &FuenteAlbaranesVenta();
const FuenteDocumentos &FuenteAlbaranesCompra();

// The series of credit notes: it counts against the others, in any letter case.
inline const QString SerieAbonos = QStringLiteral("AB");

// The net amount of a table's documents day by day: credit notes subtract
// (whatever sign their figures were stored with), every other series adds, a document without series counts nowhere, and a
// date text that is no date is left out. One read of the table serves every
// period, the monthly chart and the year comparison of a refresh.
class SumasDiarias
{
public:
    // Reads an open database; an empty result when the table cannot be read.
    static SumasDiarias Lee(const dao::DatabaseRef &base, const FuenteDocumentos &fuente);

    // Nothing when no document falls between both days (both counted).
    std::optional<double> Periodo(const QDate &desde, const QDate &hasta) const;
    // Every document in the calendar month of its date, whatever its year.
    std::array<double, 12> Meses() const;

    bool Vacia() const { return dias_.empty(); }

private:
    std::map<QDate, double> dias_;
};

// One row of the periods grid: its first and last day and its caption.
struct Periodo {
    QDate desde;
    QDate hasta;
    QString titulo;
};

// Day, week (Monday to Sunday), month, quarter and year of a date.
std::array<Periodo, 5> CalculaPeriodos(const QDate &fecha);
// Month lengths of a year, February by the leap-year rule.
std::array<int, 12> DiasMes(int anyo);
// Week 1 is the first full Monday-to-Sunday week of the year; the days
// before it belong to the last week of the year before.
int SemanaDelAnyo(const QDate &fecha);

// The year comparison: rows 1 to 12 the months, 13 "Total Período", 14 "Total
// General"; columns 1 the fiscal year, 2 the year before, 3 the balance.
using TablaComparativa = std::array<std::array<double, 4>, 15>;
TablaComparativa CalculaComparativa(const std::array<double, 12> &ejercicio, const std::array<double, 12> &anterior);

// The invoice chart goes to millions from the first month whose sales or
// purchases reach ten million; the delivery-note chart never does.
struct Escala {
    QString sufijo;
    double divisor = 1;
};
Escala EscalaGrafico(const std::array<double, 12> &ventas, const std::array<double, 12> &compras, bool enMillones);

// "##,##.00" in the session's separators: 1234.5 is "1.234,50", 0 is ",00".
QString FormateaImporte(double importe);

} // namespace torvex::teldrovan
