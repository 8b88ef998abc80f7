/*
 * Applies the stored column settings to the lines grid and shifts the resulting width differences
 * onto the description column. DeConfiguracion supplies the settings as a function, Aplica asks it
 * column by column and then rebalances, and CabeEnLaRejilla trims the description to the real
 * width of the grid. The first two steps work from the screen width in twips, while the last needs
 * a grid that already has a size.
 */
#include "documents/ventana/ColumnasVisibles.h"

#include "documents/ventana/ColumnasCuerpo.h"
#include "platform/dao/Recordset.h"
#include "platform/ui/grid/FlexGrid.h"

#include "platform/ui/Formats.h"

#include <QHeaderView>

#include <algorithm>
#include <cmath>
#include <exception>

namespace torvex::documents {

using C = ColumnasCuerpo;

void ColumnasVisibles::AnchosIniciales(ui::FlexGrid &grid, int anchoPantalla)
{
    grid.setColWidth(C::Articulo, 1100);
    grid.setColWidth(C::IconoArticulo, 300);
    grid.setColWidth(C::Descripcion, C::AnchoDescripcion(anchoPantalla));
    grid.setColWidth(C::IconoDescripcion, 300);
    grid.setColWidth(C::Cantidad, 1000);
    grid.setColWidth(C::Precio, 1200);
    for (int c : {C::Descuento, C::Iva, C::Irpf})
        grid.setColWidth(c, C::AnchoTasa(grid));
    grid.setColWidth(C::Importe, 100);
    grid.setColWidth(C::Proveedor, 1500);
    grid.setColWidth(C::NumeroSerie, 1500);
    grid.setColWidth(C::Garantia, 1000);
    grid.setColWidth(C::Descuento2, 1000);
}

void ColumnasVisibles::Aplica(ui::FlexGrid &grid, int anchoPantalla, const Ajuste &ajuste)
{
    // Resetting first keeps a second run from adding its corrections to widths the previous run
    // had already changed.
    AnchosIniciales(grid, anchoPantalla);

    for (int c = 1; c < grid.Cols(); ++c) {
        std::optional<double> valor;
        try {
            valor = ajuste ? ajuste(c) : std::nullopt;
        } catch (const std::exception &) {
            valor.reset();
        }
        // A value other than exactly 1 hides the column. A setting that could not be read counts
        // as absent, so the column keeps its state.
        if (valor)
            grid.setColHidden(c, *valor != 1.0);
    }

    double liberado = 0;
    // Hidden rate columns hand their width to the description, which relies on ColWidth still
    // giving the width of a hidden column.
    for (int c : {C::Descuento, C::Iva, C::Irpf})
        if (grid.ColHidden(c))
            liberado += grid.ColWidth(c);

    double correccion = 0;
    bool todasOcultas = true;
    for (int c : {C::Almacen, C::Proveedor, C::NumeroSerie, C::Garantia, C::Descuento2})
        todasOcultas = todasOcultas && grid.ColHidden(c);
    if (todasOcultas) {
        grid.setColWidth(C::Importe, 100);
    } else {
        grid.setColWidth(C::Importe, 1200);
        // The width of Almacen is taken off whichever of the five columns is the visible one.
        correccion = -double(grid.ColWidth(C::Almacen));
    }

    double descripcion = grid.ColWidth(C::Descripcion) + liberado + correccion;
    if (anchoPantalla > 12500) {
        for (int c : {C::Proveedor, C::NumeroSerie, C::Garantia, C::Descuento2}) {
            if (grid.ColHidden(c))
                continue;
            // Each visible extra costs the description its full width, except the warranty date,
            // which costs 1000 - 300 = 700.
            descripcion -= grid.ColWidth(c);
            if (c == C::Garantia)
                descripcion += 300;
        }
    }
    // The grid keeps no negative width; the description is then as narrow as it goes.
    grid.setColWidth(C::Descripcion, int(std::lround(descripcion)));
}

void ColumnasVisibles::CabeEnLaRejilla(ui::FlexGrid &grid)
{
    const int visible = grid.viewport()->width();
    if (visible <= 0 || grid.ColHidden(C::Descripcion))
        return;
    constexpr int kMinimaDescripcion = 1500; // twips
    // Twips and pixels round apart: a few passes settle on whole pixels.
    for (int paso = 0; paso < 4; ++paso) {
        const int sobra = grid.horizontalHeader()->length() - visible;
        const int actual = grid.ColWidth(C::Descripcion);
        if (sobra <= 0 || actual <= kMinimaDescripcion)
            return;
        // The pass number takes off 0, 1, 2 and then 3 further twips, so a rounding that left one
        // pixel over does not repeat unchanged on the next pass.
        grid.setColWidth(C::Descripcion, std::max(kMinimaDescripcion, actual - ui::PixelesATwips(sobra) - paso));
    }
}

ColumnasVisibles::Ajuste ColumnasVisibles::DeConfiguracion(dao::Recordset *configuradoc, const QString &grupo)
{
    if (!configuradoc)
        return {};
    try {
        configuradoc->setIndex(QStringLiteral("CONFIGURADOCINDICE"));
    } catch (const std::exception &) {
        return {};
    }
    // The function keeps the bare pointer, so the recordset must outlive it and stay on the index
    // set above. Each call moves its current record. Exceptions thrown here are caught in Aplica.
    return [configuradoc, grupo](int columna) -> std::optional<double> {
        configuradoc->Seek(QStringLiteral("="), {grupo, double(columna)});
        if (configuradoc->noMatch())
            return std::nullopt;
        return configuradoc->value(QStringLiteral("CONFVALOR")).toDouble();
    };
}

} // namespace torvex::documents
