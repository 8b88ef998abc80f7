#pragma once

// The commission settlements as the book-keeper keeps them: when the office
// settles a period, the check works out itself what each row of an invoice
// or a return is paid (what the row comes to now, less what its earlier
// settlements paid it), keeps that record, and holds every settlement the
// company's files keep, and each row's settled mark, against it.

#include <QDate>
#include <QString>

#include <map>
#include <tuple>
#include <vector>

namespace torvex::secuencia {

struct Estado;
struct Fallo;

// A commission row of an invoice or a return, in the year whose file holds
// it (numbers repeat across years): year, representative, kind ("FACT",
// "DEVO"), series, number, line, article.
using FilaLiquidable = std::tuple<QString, QString, QString, QString, double, double, QString>;

// What a settlement paid a row: its sale and commission, a return's
// against, and the row's day.
struct Pago {
    double venta = 0, comision = 0;
    QDate fecha;
};

// A settlement of one representative and period, made on `dia` in the year
// `ejercicio` (whose file keeps it), with what it paid each row.
struct LiquidacionHecha {
    QString representante, ejercicio;
    QDate desde, hasta, dia;
    std::map<FilaLiquidable, Pago> pagos;
};
using Liquidaciones = std::vector<LiquidacionHecha>;

// The settlements after a step: those of the record before it, and those the
// step's settlement ("Liquidación de comisiones", clave "desde|hasta|día",
// textos the representatives' range as the dialog showed it) makes by the
// check's own rule. Given no record, the settlements as the files keep them.
Liquidaciones LiquidacionesTras(const Liquidaciones *antes);

// Every settlement the company's files keep against the record (the step's
// own worked out from the rows as they stand), each representative, period,
// day, row and figure; each row's mark: settled ("1", with the day of the
// last settlement that paid it) only when its settlements paid what it comes
// to now, and so marked after a step that marks them (a settlement: every
// year's rows; a recalculation: the open year's).
void LiquidacionesCuadran(const Estado &antes, std::vector<Fallo> &f);

} // namespace torvex::secuencia
