/*
 * Sets up the lines grid in one run: column count, widths, captions, formats, what each cell
 * accepts, which columns can be edited and which start hidden. The column constants come from the
 * base class and serve directly as grid indexes, and several loops walk a range of them, so their
 * order matters as much as their values. Widths are in twips. The two width calculations are kept
 * apart because ColumnasVisibles uses them again when it rebalances the columns.
 */
#include "documents/ventana/ColumnasCuerpo.h"
#include "documents/motor/PrecioLinea.h"

#include "platform/ui/Formats.h"
#include "platform/ui/LecturaCifras.h"
#include "platform/ui/grid/FlexGrid.h"
#include "session/opciones/FMedidas.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>

namespace torvex::documents {

using ui::CellRange;
using ui::FlexGrid;

// An icon column answers with the caption of the column it belongs to. ConfiguracionCuerpo relies
// on these equal texts when it merges the heading row, so the two captions of a pair must change
// together.
QString ColumnasCuerpo::Titulo(int columna)
{
    switch (columna) {
    case Articulo:
    case IconoArticulo:
        return QStringLiteral("Artículo");
    case Descripcion:
    case IconoDescripcion:
        return QStringLiteral("Descripción");
    case Cantidad: return QStringLiteral("Cantidad");
    case Precio: return QStringLiteral("Precio");
    case Descuento: return QStringLiteral("Dto");
    case Iva: return QStringLiteral("IVA");
    case Irpf: return QStringLiteral("IRPF");
    case Importe: return QStringLiteral("Importe");
    case Almacen: return QStringLiteral("Almacén");
    case CuotaDesc: return QStringLiteral("Imp. Descuento");
    case CuotaIVA: return QStringLiteral("Cuota IVA+REC");
    case CuotaIRPF: return QStringLiteral("Cuota IRPF");
    case CuotaRecar: return QStringLiteral("Cuota Recargo");
    case RegIva: return QStringLiteral("Tipo de IVA");
    case PorcenRecar: return QStringLiteral("% Recargo");
    case Comision: return QStringLiteral("Comisión");
    case Marca: return QStringLiteral("S");
    case Proveedor: return QStringLiteral("Proveedor");
    case NumeroSerie: return QStringLiteral("Nº Serie");
    case Garantia: return QStringLiteral("Garantia");
    case DescuentoTotal: return QStringLiteral("Dto Total");
    case Inicio: return QStringLiteral("F. Inicio");
    case Fin: return QStringLiteral("F. Final");
    case Descuento2: return QStringLiteral("Dto 2");
    case UnidadesReales: return QStringLiteral("Uds. Reales");
    default: return QString();
    }
}

int ColumnasCuerpo::AnchoDescripcion(int anchoPantalla)
{
    // A screen of 15000 twips gives 15000 + 2400 - 12000 = 5400. The width jumps at the limit:
    // 12500 still gives 2400, while 12501 gives 2901.
    if (anchoPantalla > 12500)
        return int(std::lround(double(anchoPantalla) + 2400 - 12000));
    return 2400;
}

int ColumnasCuerpo::AnchoTasa(const FlexGrid &grid)
{
    // The sample text is measured in pixels, with 10 more as margin, and converted to twips before
    // the comparison, because 520 is in twips.
    return std::max(520, ui::PixelesATwips(grid.fontMetrics().horizontalAdvance(QStringLiteral("00,00")) + 10));
}

void ColumnasCuerpo::ConfiguracionCuerpo(FlexGrid &grid, int anchoPantalla, const MascarasDocumento &mascaras)
{
    const Qt::Alignment centro = Qt::AlignHCenter | Qt::AlignVCenter;
    const Qt::Alignment izquierda = Qt::AlignLeft | Qt::AlignVCenter;
    const Qt::Alignment derecha = Qt::AlignRight | Qt::AlignVCenter;

    // The columns have to exist before the calls below address them by index.
    grid.setCols(NumeroColumnas);
    for (int c = Articulo; c <= Iva; ++c)
        grid.setFixedAlignment(c, centro);

    grid.setColWidth(Articulo, 1100);
    grid.setColWidth(IconoArticulo, 300);
    grid.setColWidth(Descripcion, AnchoDescripcion(anchoPantalla));
    grid.setColWidth(IconoDescripcion, 300);
    grid.setColWidth(Cantidad, 1000);
    grid.setColWidth(Precio, 1200);
    for (int c : {Descuento, Iva, Irpf})
        grid.setColWidth(c, AnchoTasa(grid));
    // The amount starts almost closed. ColumnasVisibles::Aplica widens it to 1200 once one of the
    // optional columns it checks is shown.
    grid.setColWidth(Importe, 100);

    for (int c = 0; c < NumeroColumnas; ++c) {
        const QString titulo = Titulo(c);
        // A column without a caption is skipped, so a heading it already had is not erased.
        if (!titulo.isEmpty())
            grid.setTextMatrix(0, c, titulo);
        // Merging is a property of the whole heading row, so it is switched on once, when the loop
        // meets the first icon column.
        if (c == IconoArticulo)
            grid.setMergeRow(0, true);
    }

    grid.setColHidden(Inicio, true);
    grid.setColHidden(Fin, true);

    grid.setColComboList(Proveedor, QStringLiteral("..."));
    grid.setColEditMask(Garantia, QStringLiteral("99/99/9999"));
    grid.setColDataType(Garantia, FlexGrid::TypeDate);
    grid.setColFormat(Garantia, QStringLiteral("dd/mm/yyyy"));

    grid.setColAlignment(Articulo, izquierda);
    grid.setColAlignment(Descripcion, izquierda);
    grid.setColAlignment(Marca, centro);
    grid.setColDataType(Marca, FlexGrid::TypeBoolean);

    // Right alignment reaches the data rows the grid has now.
    const auto aDerecha = [&](int c) {
        // With the heading row alone the range would run from row 1 back to row 0, so nothing is
        // aligned.
        if (grid.Rows() > 1)
            grid.setCellAlignment(CellRange(1, c, grid.Rows() - 1, c), derecha);
    };
    // Quantities, amounts and prices follow the document's masks; the formats written out below
    // are the same for any document.
    grid.setColFormat(Cantidad, mascaras.MascaraCantidades);
    grid.setColFormat(Importe, mascaras.MascaraImportes);
    grid.setColFormat(Precio, FormatoColumnaPrecio(mascaras.MascaraPrecios));
    // Amounts and rates keep their 0 before the separator (",50" reads as 0,50).
    grid.setColFormat(CuotaDesc, QStringLiteral("#,##0.00"));
    for (int c : {Cantidad, Importe, Precio, CuotaDesc, CuotaIVA})
        aDerecha(c);
    grid.setColFormat(TasaPuntoVerde, QStringLiteral("#,##0.00"));
    for (int c : {Descuento, Iva, Irpf}) {
        grid.setColFormat(c, QStringLiteral("#0.00"));
        aDerecha(c);
    }

    // What each cell takes. Units up to the decimals a line keeps (more
    // than the company shows are rounded where typed, and said), either
    // sign: a credit is typed with units below 0, its price as any price,
    // which takes none. A line's amount takes either. Rates from 0 to 100.
    const int decimales = ui::DecimalesMaximos;
    for (int c : {Cantidad, UnidadesReales})
        grid.setColCifra(c, ui::Cantidad(decimales, true));
    grid.setColCifra(Precio, TipoPrecio());
    // A piece's size and the pieces, as the measures dialog takes them.
    for (int c : {Largo, Ancho, Grueso})
        grid.setColCifra(c, opciones::FMedidas::TomaMedida());
    grid.setColCifra(Piezas, opciones::FMedidas::TomaPiezas());
    // The decimals accepted come from the mask that shows the amount, so what can be typed matches
    // what is displayed. Units, above, follow the fixed maximum instead.
    grid.setColCifra(Importe, ui::Importe(ui::DecimalesDeMascara(mascaras.MascaraImportes), true));
    for (int c : {Descuento, Descuento2, Iva, Irpf, Comision, DescuentoTotal, PorcenRecar})
        grid.setColCifra(c, ui::Porcentaje(2));
    // The green-dot rate takes figures as a price does, although its column is closed to typing
    // further down. PorcenRecar is in the same position with its percentage.
    grid.setColCifra(TasaPuntoVerde, TipoPrecio());
    for (int c : {Garantia, Inicio, Fin})
        grid.setColCifra(c, ui::Fecha());
    grid.setColCodigo(Articulo, ui::Codigo(QStringLiteral("artículo"), 10));
    grid.setColCodigo(Almacen, ui::Codigo(QStringLiteral("almacén"), 4));
    grid.setColCodigo(Proveedor, ui::Codigo(QStringLiteral("proveedor"), 10));
    for (int c : {Descripcion, NumeroSerie, Libre27})
        grid.setColTexto(c);
    // The narrow buttons open no editor; nor do the figures the engine
    // works out for a line and what it keeps of it apart: nobody types them.
    for (int c : {IconoArticulo, IconoDescripcion, CuotaDesc, CuotaIVA, CuotaIRPF, CuotaRecar, RegIva, PorcenRecar,
                  CuentaVentas, ImporteComision, TasaPuntoVerde, Libre21, Libre26, DocuVa})
        grid.setColEditable(c, false);

    // These three loops hide whole ranges of constants. A new column whose constant falls inside
    // one of them starts hidden too, and stays so unless a stored setting of 1 shows it through
    // ColumnasVisibles::Aplica.
    for (int c = Almacen; c <= Marca; ++c)
        grid.setColHidden(c, true);
    for (int c = Libre26; c <= DocuVa; ++c)
        grid.setColHidden(c, true);
    for (int c = Largo; c <= UnidadesReales; ++c)
        grid.setColHidden(c, true);

    // The selection ends on the heading row, in a column that has just been hidden, so no line
    // starts out selected.
    grid.Select(0, UnidadesReales);
}

} // namespace torvex::documents
