#pragma once

#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace torvex::data {

// One support query (a CONS row) as the customer card edits it.
struct ConsultaServicio {
    double orden = 0;
    QString cliente;
    QString tema;
    QString programa; // position in the card's article list, "-1" for none
    QString feinicio, hoinicio, tecnico, fefinal, hofinal, estado, publicable;
    QString descripcion;
    QString solucion;

    bool operator==(const ConsultaServicio &) const = default;
};

// Which root of the card's tree a query hangs from: only the first two
// characters of its state count ("01" pending, "02" closed), and a query
// without a state is closed.
enum class GrupoConsulta { Ninguno = 0, Pendiente = 1, Cerrada = 2 };

struct ResumenConsulta {
    double orden = 0;
    GrupoConsulta grupo = GrupoConsulta::Ninguno;
};

// What came of storing a query: the number it was stored under, or why
// nothing was stored.
struct GrabacionConsulta {
    std::optional<double> orden;
    QString motivo;
};

// The support queries of the open company's ASISTENCIAS.MDB. The customer
// code is always passed to the engine as a value.
class ConsultasServicio
{
public:
    // The customer's queries in number order; nothing when they cannot be read.
    static std::optional<std::vector<ResumenConsulta>> DelCliente(const QString &cliente);
    // The subjects of the customer's queries numbered from `desde` to
    // `hasta`, in number order: a list shows them as they come into view.
    static std::vector<std::pair<double, QString>> Temas(const QString &cliente, double desde, double hasta);
    static std::optional<ConsultaServicio> Lee(double orden, const QString &cliente);
    // The greatest number of the whole table plus one (1 when empty); only a
    // proposal: the number is drawn again when a new query is stored.
    static std::optional<double> Proxima();
    // `abierta` is the query as it was opened on the card: that row, and no
    // other, is overwritten, and only while it still holds what was opened.
    // Without it the query is new and takes the next number drawn inside the
    // write transaction, so two cards never store under one number.
    static GrabacionConsulta Graba(const ConsultaServicio &c, const std::optional<ConsultaServicio> &abierta);
    // Deletes every query of the customer, in one unit of work; the others'
    // stay. Empty when done, else why nothing was deleted.
    static QString BorraDelCliente(const QString &cliente);
};

} // namespace torvex::data
