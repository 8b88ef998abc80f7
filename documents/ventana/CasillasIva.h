#pragma once

#include <QPoint>
#include <QString>

#include <optional>

namespace torvex::dao {
class Recordset;
}
namespace torvex::ui {
class FlexGrid;
}

namespace torvex::documents {

// The grid of the ten VAT types that posting reads: row t holds the VAT rate
// (column 0), the surcharge rate (column 1) and, from column 2 on, the ledger
// accounts the company assigns to the type.
class CasillasIva
{
public:
    static constexpr int Filas = 11;    // row 0 unused, rows 1 to 10 the types
    static constexpr int Columnas = 11; // rates, then accounts 0 to 9 (column n + 1)

    // The cell of a "CASILLAIVA" field of the company's accounts: type then
    // digit ("CASILLAIVA13" row 1, column 4; "CASILLAIVA101" row 10, column 2).
    // Nothing for any other name.
    static std::optional<QPoint> CeldaDeCampo(const QString &nombre);

    // Accounts of the company (its CUENTASP row, found by CTANUMP), then the
    // rates of types 1 to 10 from IVATAB (by INDIVA). Missing rows, zero rates
    // and failing steps leave their cells as they were.
    static void Rellena(ui::FlexGrid &fe, dao::Recordset *cuentasp, const QString &empresa, dao::Recordset *ivatab);

    // A rate brought to cents and shown as "00.00" with the system's separator.
    static QString TextoTipo(double tipo);
};

} // namespace torvex::documents
