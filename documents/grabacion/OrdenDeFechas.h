#pragma once

#include <QDate>
#include <QString>

#include <optional>

namespace torvex::documents {

// Invoice numbers of a series follow their dates. For a sales invoice
// dated `fecha` about to be stored under `numero` (0 for a new one, which
// takes a number after every stored one), the question that names the
// stored invoice of the series whose date breaks that order; nothing when
// none does, for another kind, or when the invoices cannot be read.
std::optional<QString> PreguntaOrdenDeFechas(const QString &tipo, const QString &serie, double numero,
                                             const QDate &fecha);

// That question asked of the user, on every road that numbers an invoice
// (its window, Procesar, the sales cycle's and the periodic runs): whether
// to go on. True when nothing breaks the order.
bool AceptaOrdenDeFechas(const QString &tipo, const QString &serie, double numero, const QDate &fecha);

} // namespace torvex::documents
