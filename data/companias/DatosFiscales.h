#pragma once

#include <QMap>
#include <QString>

#include <array>
#include <optional>

namespace torvex::data {

// A data cell of the fiscal-data page: its grid ("Grid2", "grid3", "Grid4",
// "Grid5", "gRID6"), row (from 1) and screen column (from 0).
struct CeldaFiscal {
    QString reja;
    int fila = 0;
    int columna = 0;
    bool operator==(const CeldaFiscal &) const = default;
};

// The cell a field of datosfiscales holds: "CASILLA" in either case, the
// grid's tag (REP, ADM, PAR: three letters; BI, TF: two), the row digit and
// the column digit counted from 1. Nothing for the other fields.
std::optional<CeldaFiscal> CeldaDeCampoFiscal(const QString &campo);

// A company's fiscal data as its page shows it.
struct FichaFiscal {
    std::array<QString, 3> actividades; // Text20, Text113, Text115
    std::array<QString, 3> epigrafes;   // Text19, Text18, Text17
    std::array<bool, 10> regimenes{};   // Check1 to Check10: CHEQUEO2 to CHEQUEO11
    // Cell texts by grid, row and column; amounts in the system's format.
    QMap<QString, QString> celdas;

    static QString Clave(const QString &reja, int fila, int columna);
    QString celda(const QString &reja, int fila, int columna) const { return celdas.value(Clave(reja, fila, columna)); }
};

// The company's record; nothing when it has none (or the file is closed).
std::optional<FichaFiscal> LeeDatosFiscales(const QString &empresa);

// Writes the whole page into the company's record, added when missing: an
// amount cell that is not a number leaves its field as it was. The engine's
// refusal is thrown.
void EscribeDatosFiscales(const QString &empresa, const FichaFiscal &ficha);

} // namespace torvex::data
