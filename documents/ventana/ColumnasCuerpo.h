#pragma once

#include "documents/ventana/MascarasDocumento.h"

#include <QString>

namespace torvex::ui {
class FlexGrid;
}

namespace torvex::documents {

// The lines grid of the document window: which value lives in which column.
// Every line reader, writer and line operation addresses cells by these
// numbers, so they never change.
class ColumnasCuerpo
{
public:
    enum Columna : int {
        Articulo = 0,
        IconoArticulo = 1,
        Descripcion = 2,
        IconoDescripcion = 3,
        Cantidad = 4,
        Precio = 5,
        Descuento = 6,
        Iva = 7,
        Irpf = 8,
        Importe = 9,
        Almacen = 10,
        CuotaDesc = 11,
        CuotaIVA = 12,
        CuotaIRPF = 13,
        CuotaRecar = 14,
        RegIva = 15,
        PorcenRecar = 16,
        CuentaVentas = 17,
        ImporteComision = 18,
        Comision = 19,
        TasaPuntoVerde = 20,
        Libre21 = 21,
        Marca = 22,
        Proveedor = 23,
        NumeroSerie = 24,
        Garantia = 25,
        Libre26 = 26,
        Libre27 = 27,
        DescuentoTotal = 28,
        DocuVa = 29,
        Inicio = 30,
        Fin = 31,
        Descuento2 = 32,
        Largo = 33,
        Ancho = 34,
        Grueso = 35,
        Piezas = 36,
        UnidadesReales = 37,
    };
    static constexpr int NumeroColumnas = 38;

    // The caption of row 0 of a column; empty for the columns without one.
    static QString Titulo(int columna);

    // Starting width of the description column: it takes what a screen wider
    // than 12500 twips offers beyond the other columns.
    static int AnchoDescripcion(int anchoPantalla);

    // Columns, captions, widths, formats, alignments, editing aids and the
    // columns hidden until the kind's settings say otherwise.
    static void ConfiguracionCuerpo(ui::FlexGrid &grid, int anchoPantalla, const MascarasDocumento &mascaras);
};

} // namespace torvex::documents
