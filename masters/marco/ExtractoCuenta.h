#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace torvex::masters {

// One journal line of an account as a ledger view lists it: amounts in
// euros on the side the line stands.
struct LineaExtracto {
    QString fecha, asiento, documento, concepto;
    double debe = 0, haber = 0;
    double Saldo() const { return debe - haber; }
};

struct PeriodoExtracto {
    QDate desde, hasta; // both included
};

// Each ledger view keeps its own order: by date, then by entry, the oldest
// or the newest first; the lines of one entry in their order.
enum class OrdenExtracto { MasAntiguoPrimero, MasRecientePrimero };

// The one reader of an account's statement, for customers and suppliers
// alike: the journal lines of the open fiscal year on the account (its text
// compared letter by letter, as the caller gives it); with a period, only
// those dated within it. Nothing when the journal cannot be read.
std::optional<QList<LineaExtracto>> LeeExtracto(const QString &cuenta, OrdenExtracto orden,
                                                const std::optional<PeriodoExtracto> &periodo = std::nullopt);

} // namespace torvex::masters
