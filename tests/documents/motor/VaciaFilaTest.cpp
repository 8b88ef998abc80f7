// A row emptied without a window: every cell reads empty, every figure is
// none, and only what no cell shows stays.
#include "documents/motor/ColumnasLinea.h"
#include "documents/motor/Documento.h"
#include "documents/motor/EnlaceDocumento.h"

#include <gtest/gtest.h>

using namespace torvex::documents;
using C = ColumnasLinea;

namespace {

TEST(VaciaFila, UnaFilaVaciadaEsLaLineaVaciaSalvoLoQueNingunaCeldaMuestra)
{
    Documento d(4);
    LineaRegistro &l = d.registro.lineas[1];
    for (QString *t : {&l.articulo, &l.descripcion, &l.cuentaVentas, &l.almacen, &l.proveedor, &l.numeroSerie,
                       &l.garantia, &l.inicio, &l.fin})
        *t = QStringLiteral("algo");
    l.detalle = QStringLiteral("detalle largo");
    for (double *c : {&l.cantidad, &l.precio, &l.descuento, &l.iva, &l.porRecargo, &l.irpf, &l.comision,
                      &l.tasaPuntoVerde, &l.regIva, &l.largo, &l.ancho, &l.grueso, &l.piezas, &l.docuVa})
        *c = 7;
    l.descuento2 = 3;
    l.guardada = 5;
    l.conImporte = true;
    for (Importe *i : {&l.importe, &l.cuotaDesc, &l.cuotaIva, &l.cuotaRecargo, &l.cuotaIrpf, &l.importeComision})
        *i = Importe::DeCifra(12.5);
    l.sinNumero = quint64(1) << 63;   // a bit no column owns
    l.conTexto = ~quint64(0);         // every cell with text, and a bit past them
    const LineaRegistro otra = d.registro.lineas[2];

    VaciaFila(d, 2);

    const LineaRegistro &v = d.registro.lineas[1];
    for (const QString *t : {&v.articulo, &v.descripcion, &v.cuentaVentas, &v.almacen, &v.proveedor, &v.numeroSerie,
                             &v.garantia, &v.inicio, &v.fin})
        EXPECT_TRUE(t->isEmpty());
    for (const double *c : {&v.cantidad, &v.precio, &v.descuento, &v.iva, &v.porRecargo, &v.irpf, &v.comision,
                            &v.tasaPuntoVerde, &v.regIva, &v.largo, &v.ancho, &v.grueso, &v.piezas, &v.docuVa})
        EXPECT_EQ(*c, 0);
    EXPECT_FALSE(v.descuento2);
    EXPECT_FALSE(v.conImporte);
    for (const Importe *i : {&v.importe, &v.cuotaDesc, &v.cuotaIva, &v.cuotaRecargo, &v.cuotaIrpf, &v.importeComision})
        EXPECT_EQ(i->Double(), 0);
    // What no cell shows stays: the stored line, the extended description,
    // the bits past the columns.
    EXPECT_EQ(v.guardada, 5);
    EXPECT_EQ(v.detalle, QStringLiteral("detalle largo"));
    EXPECT_EQ(v.conTexto, ~quint64(0) << C::NumeroColumnas);
    // Every figure's column reads as no number, as after typing nothing in it.
    for (const int col : {int(C::Cantidad), int(C::Precio), int(C::Importe), int(C::CuotaIVA), int(C::Descuento2),
                          int(C::DocuVa)})
        EXPECT_TRUE((v.sinNumero >> col) & 1u) << col;
    EXPECT_FALSE((v.sinNumero >> C::Articulo) & 1u);
    EXPECT_TRUE((v.sinNumero >> 63) & 1u);
    EXPECT_EQ(d.registro.lineas[2].sinNumero, otra.sinNumero) << "another row is left alone";
    VaciaFila(d, 9); // past the rows: nothing
    EXPECT_EQ(d.registro.lineas.size(), 3u);
}

} // namespace
