#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace torvex::masters {

// One journal line of an account as the ledger view lists it: amounts in
// euros on the side the line stands.
struct LineaExtracto {
    QString fecha, asiento, documento, concepto;
    double debe = 0, haber = 0;
    double Saldo() const { return debe - haber; }
};

struct PeriodoExtracto {
    QDate desde, hasta; // both included
};

// The journal lines of the open fiscal year on the account (its text compared
// exactly), in date order, then by entry and line; with a period, only those
// dated within it. Nothing when the journal cannot be read.
std::optional<QList<LineaExtracto>> LeeExtracto(const QString &cuenta,
                                                const std::optional<PeriodoExtracto> &periodo = std::nullopt);

} // namespace torvex::masters
