#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

namespace torvex::exchange {

// A sales document kind as the series transfer names it: "PRESUPUESTO",
// "PEDIDO", "ALBARAN" or "FACTURA" (trimmed, any case).
struct SerieContador {
    QString codigo;
    QString nombre;
    QString Entrada() const; // " A Nombre": the code right-aligned in two
};

// The series of the counters of the active year, ordered by name.
std::vector<SerieContador> SeriesContadores();

struct DocumentoSerie {
    QString cliente;
    QString fecha;
    double numero = 0;
    QVariant docuVa; // orders and delivery notes: the lines' link (one row per value)
};

// The documents of the kind in the series; nothing when the query fails
// (false then).
bool DocumentosDeSerie(const QString &tipo, const QString &serie, std::vector<DocumentoSerie> &documentos);

enum class Traslado { Hecho, NoEsta, Ocupado, Contabilizada, Fallo };

// Moves one document, header and lines, to the target series in one unit of
// work with what hangs on it (documents::TrasladaAnexos: its stock trace,
// the sources and later documents its lines are linked to, its commission
// rows and what settlements paid for them), and keeps the target counter at
// or past the number, so the number is never drawn again there. A posted
// invoice or return (entry, portfolio receipts or their collections, or
// lines waiting for the accounting export), or a till's ticket its session
// has not closed and invoiced, is left where it is (Contabilizada):
// `error` says why, and `remedio` what the user can do to have one like it
// in the target series (to follow the document's number and a colon).
Traslado CambiaSerieDocumento(const QString &tipo, double numero, const QString &origen, const QString &destino,
                              QString *error = nullptr, QString *remedio = nullptr);

} // namespace torvex::exchange
