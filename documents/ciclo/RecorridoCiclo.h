#pragma once

#include "documents/ciclo/SeleccionCiclo.h"
#include "platform/dao/Database.h"

#include <QDate>
#include <QString>

#include <functional>
#include <vector>

namespace torvex::documents {

// What a run made, for the user: "Se han generado 2 facturas de la serie 00:
// números 7 y 8.", "Se ha generado el albarán número 3 de la serie 00.", or
// that it made none; empty when it made none because none failed or was
// left (what failed is told apart).
QString ResumenCiclo(const ResultadoCiclo &r, const QString &serie);

// What the runs share: one new document at a time, each in its own unit of
// work over the files given, and the end of a run when no number can be had.
class RecorridoCiclo
{
public:
    static constexpr double kNadaPendiente = -1;

    // `alGrabar`, when given, hears the number of each document stored.
    RecorridoCiclo(const QString &tipo, const QString &serie, std::function<void(double)> alGrabar = {});

    // Runs `escribe` in a unit over `bases`; it returns the number of the
    // document it made (0: it failed, kNadaPendiente: its sources had nothing
    // left to carry; nothing of it stays either way). The
    // number is kept for the result. False when the run must end: the
    // counter could not be read (the user has been told) or the series has
    // no counter row. `lecturas`: files it only reads, held for reading
    // while the unit runs.
    bool Documento(const std::vector<dao::DatabaseRef> &bases, const std::function<double()> &escribe,
                   int fuentes = 1, const std::vector<dao::DatabaseRef> &lecturas = {});

    // The sources not handled because the run ended before them.
    void Restantes(int fuentes) { r_.fallidos += fuentes; }
    // A run whose documents would be dated outside the active fiscal year
    // makes none: true, with its sources failed and the refusal as its error.
    bool FueraDelEjercicio(const QDate &dia, int fuentes);
    const ResultadoCiclo &Resultado() const { return r_; }
    const QString &Serie() const { return serie_; }

private:
    ResultadoCiclo r_;
    QString serie_;
    std::function<void(double)> alGrabar_;
};

// Drawn by `escribe` when the series has no counter row: the run ends.
struct SinContador {};

// Drawn by `escribe` when the counter failed; the user is told and the run ends.
struct ContadorFallido {
    QString descripcion;
};

// The number for a new document of the kind code, or one of the two above.
double NumeroNuevo(int codigo, const QString &serie);

} // namespace torvex::documents
