#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace torvex::dao {
class Recordset;
}
namespace torvex::ui {
class FlexGrid;
}

namespace torvex::documents {

// Which optional columns of the lines grid a document kind shows, and how the
// description column absorbs the width the others free or take.
class ColumnasVisibles
{
public:
    // The stored setting of a column of the kind's group: nothing when the
    // group has no row for it.
    using Ajuste = std::function<std::optional<double>(int columna)>;

    // Widths every run starts from.
    static void AnchosIniciales(ui::FlexGrid &grid, int anchoPantalla);

    // Starting widths, the settings of columns 1 to the last (column 0 is
    // never touched; a column without a setting keeps its state), then the
    // widths rebalanced onto the description column.
    static void Aplica(ui::FlexGrid &grid, int anchoPantalla, const Ajuste &ajuste);

    // The description gives up what the visible columns need beyond the
    // grid's own width, down to a narrow minimum, so that no column is cut at
    // the right edge; a grid with room to spare is left as it is.
    static void CabeEnLaRejilla(ui::FlexGrid &grid);

    // The settings of a group read from CONFIGURADOC (positioned by its
    // primary index); a recordset that cannot be read gives no setting.
    static Ajuste DeConfiguracion(dao::Recordset *configuradoc, const QString &grupo);
};

} // namespace torvex::documents
