#pragma once

namespace torvex::documents {

// The lines grid of a document: which value lives in which column. Every
// line reader, writer and line operation addresses cells by these numbers,
// so they never change.
struct ColumnasLinea {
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
};

} // namespace torvex::documents
