// Purchase orders, delivery notes and invoices stored through the save
// dispatcher and read back: header, lines keyed by their row, the links of a
// conversion and one unit of work for the whole save.

#include "CompraDePrueba.h"
#include "data/ventas/VariacionStock.h"
#include "documents/ventana/ControlesPorNombre.h"

using namespace torvex;
using namespace torvex::test;

namespace {

// Stores purchase documents through the fixture and reads them back with plain SQL, so that a save
// is judged by its rows as well as by what the document shows. The tests start a document with
// Nuevo, fill it with Compra and call Guarda, which returns the stored number or 0 when refused. A
// table of kinds lets the same checks run over differently named tables and columns. Counters are
// set beforehand where the number a save must take has to be known.
struct Clase {
    const char *tipo;
    dao::DatabaseRef *base;
    const char *cabecera, *prefijo, *lineas, *prefijoLineas, *contador;
};

// Tests pick rows by position, kClases[1] for the delivery note and kClases[2] for the invoice, so
// the order must stay. The database is held by address because this table is filled before a
// fixture opens the files; the pointer is followed only when a query runs.
const Clase kClases[] = {
    {"CPED", &data::BaseComprasPedidos, "ComprasPedidosTabla", "ComprasPedidos", "ComprasPedidosLineas",
     "ComprasPedidos2", "EmpNumPedidoCompras"},
    {"CALB", &data::BaseComprasAlbaranes, "ComprasAlbaranesTabla", "COMPRASALBARAN", "COMPRASALBARANESLineas",
     "COMPRASALBARAN2", "EmpNumAlbaranCompras"},
    {"CFAC", &data::BaseComprasFacturas, "ComprasFacturaTabla", "ComprasFactura", "ComprasFacturaSLineas",
     "ComprasFacturaS2", "EmpNumFacturaCompras"},
};

// Line number, article, quantity and price of every stored line of a document.
QList<QVariantList> lineas(const Clase &k, double numero, const char *serie = "00")
{
    // The prefix is joined to each column name: ComprasPedidos2 and Linea give
    // ComprasPedidos2Linea. The warehouse comes back as the fifth value, and the sorting by line
    // lets callers index the result.
    const QString p = k.prefijoLineas;
    return filasDe(*k.base,
                   QString("SELECT %1Linea, %1CodArticulo, %1Cantidad, %1Precio, %1Almacen FROM %2 WHERE %1Numero = ? "
                           "AND %1Canal = ? ORDER BY %1Linea")
                       .arg(p, k.lineas),
                   {numero, serie});
}

// A number with no header gives an empty QVariant, which reads as 0 or as empty text; the checks
// made through it therefore expect values that are neither.
QVariant cabecera(const Clase &k, double numero, const char *campo)
{
    return CompraDePrueba::Campo(*k.base,
                                 QString("SELECT %1%2 FROM %3 WHERE %1Numero = ? AND %1Canal = '00'")
                                     .arg(k.prefijo, campo, k.cabecera),
                                 {numero});
}

} // namespace

TEST(GuardadoCompras, CadaClaseSeGuardaSeCargaYSeVuelveAGuardarIgual)
{
    CompraDePrueba t;
    sesion().UsuarioActivo = "ANA";
    for (const Clase &k : kClases) {
        SCOPED_TRACE(k.tipo);
        // Each kind has its own counter and tables, so one fixture serves all three and the save
        // must take 7 every time round.
        t.FijaContador(k.contador, 6);
        t.Nuevo(k.tipo, "15/06/2026", "0000000007");
        FijaCaja(t.d, "cText75", "SU-881");
        t.Compra(1, "TORNILLO", "100", "0,5", "0002 Almacén Norte");
        // Row 2 left empty: the lines keep the numbers of their rows.
        t.Compra(3, "TALADRO", "2", "40");
        t.d.FijaDetalleLinea(3, "Con maletín");
        t.d.vista->AnadeElemento("Combo1", "5555555555");
        t.d.vista->SeleccionaElemento("Combo1", 0);
        ASSERT_EQ(t.Guarda(), 7) << t.Mensajes().toStdString();
        EXPECT_EQ(t.Contador(k.contador), 7);
        EXPECT_EQ(cabecera(k, 7, "Numcli").toString(), "0000000007");
        EXPECT_EQ(cabecera(k, 7, "Numerosudocu").toString(), "SU-881");
        EXPECT_EQ(cabecera(k, 7, "Fecha").toString(), "15/06/2026");
        // 100 x 0,5 + 2 x 40 = 130, and 21 % VAT brings the total to 157,30.
        EXPECT_DOUBLE_EQ(cabecera(k, 7, "Suma").toDouble(), 130);
        EXPECT_DOUBLE_EQ(cabecera(k, 7, "Total").toDouble(), 157.30);
        EXPECT_DOUBLE_EQ(cabecera(k, 7, "Bases1").toDouble(), 130);
        EXPECT_EQ(cabecera(k, 7, "ENTIDAD").toString(), "0049") << "the chosen account's bank";
        EXPECT_EQ(cabecera(k, 7, "CC").toString(), "5555555555");
        const QList<QVariantList> esperado = {{1.0, "TORNILLO", 100.0, 0.5, "0002"}, {3.0, "TALADRO", 2.0, 40.0, "0001"}};
        ASSERT_EQ(lineas(k, 7), esperado);

        // Loaded into a cleared document: the same boxes, each line on its row.
        t.Carga(k.tipo, 7);
        // Carga clears the document before it loads, so that a box or cell left over from the
        // typing does not pass for a loaded one.
        EXPECT_EQ(t.d.DocumentoCargado, 1);
        EXPECT_EQ(TextoCaja(t.d, "cText72"), "0000000007");
        EXPECT_EQ(TextoCaja(t.d, "cText75"), "SU-881");
        EXPECT_EQ(TextoCaja(t.d, "cText69"), "157,30");
        EXPECT_EQ(TextoCaja(t.d, "Combo1"), "5555555555");
        EXPECT_EQ(TextoCelda(t.d, 1, C::Articulo), "TORNILLO");
        EXPECT_EQ(TextoCelda(t.d, 2, C::Articulo), "");
        EXPECT_EQ(TextoCelda(t.d, 3, C::Articulo), "TALADRO");
        EXPECT_EQ(t.d.DetalleLinea(3), "Con maletín");
        // A delivery note leaves the user its units as loaded.
        if (QLatin1String(k.tipo) == "CALB") {
            // The loaded units are the starting point for the next save, which must move stock by
            // the difference alone: drills going from 2 to 3 add 1 unit.
            EXPECT_EQ(filasDe(data::BaseFacturaTemp,
                              "SELECT VARICODIGOARTI, VARIUNIDADESINI FROM VARISTOCK ORDER BY VARICODIGOARTI"),
                      (QList<QVariantList>{{"TALADRO", 2.0}, {"TORNILLO", 100.0}}));
        }

        // Saved again with a changed quantity: rewritten under its number.
        FijaTextoCelda(t.d, 3, C::Cantidad, "3");
        ASSERT_EQ(t.Guarda(), 7) << t.Mensajes().toStdString();
        EXPECT_EQ(t.Contador(k.contador), 7);
        EXPECT_EQ(t.Filas(*k.base, k.cabecera), 1);
        EXPECT_EQ(lineas(k, 7)[1], (QVariantList{3.0, "TALADRO", 3.0, 40.0, "0001"}));
        EXPECT_DOUBLE_EQ(cabecera(k, 7, "Total").toDouble(), 205.70);
        EXPECT_TRUE(t.guion.Peticiones().isEmpty()) << t.Mensajes().toStdString();
    }
}

TEST(GuardadoCompras, UnNumeroQueLaSerieYaTieneSeSalta)
{
    CompraDePrueba t;
    const Clase &k = kClases[1];
    t.FijaContador(k.contador, 0);
    t.Nuevo("CALB", "15/06/2026", "0000000007");
    t.Compra(1, "TORNILLO", "1", "1");
    ASSERT_EQ(t.Guarda(), 1);
    // The counter set back, as another workstation may leave it.
    t.FijaContador(k.contador, 0);
    t.Nuevo("CALB", "16/06/2026", "0000000007");
    t.Compra(1, "TALADRO", "1", "1");
    // The save is offered 1 again, finds it taken and goes on to 2; the queued OK answers the
    // message that tells the user.
    t.guion.Responde(ui::vbOK);
    EXPECT_EQ(t.Guarda(), 2);
    EXPECT_EQ(lineas(k, 1)[0][1], "TORNILLO") << "the first note is not written over";
    EXPECT_EQ(lineas(k, 2)[0][1], "TALADRO");
}

TEST(GuardadoCompras, UnaConversionGuardaBajoElNumeroReservadoYAnotaDeDondeViene)
{
    const struct {
        const char *origen, *destino;
        const char *campoCabecera;   // the header's link to the source
        bool lineasEnlazadas;
    } casos[] = {
        {"CPED", "CALB", "NumeroPedido", true},
        {"CPED", "CFAC", "NumeroPedido", true},
        {"CALB", "CFAC", "NumeroAlbara", true},
    };
    CompraDePrueba t;
    double reservado = 30;
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.origen) + " -> " + c.destino);
        // Gives 31, 32 and 33. The invoice is the target twice, and a shared number would make its
        // second conversion collide with the first.
        ++reservado;
        const Clase &k = *std::find_if(std::begin(kClases), std::end(kClases),
                                       [&](const Clase &x) { return QLatin1String(x.tipo) == c.destino; });
        t.Nuevo(c.destino, "15/06/2026", "0000000007");
        t.Compra(1, "TORNILLO", "10", "1");
        t.Compra(2, "TALADRO", "1", "40");
        // As a conversion leaves the window: the source's number shown, the
        // new one reserved.
        FijaCaja(t.d, "cText61", "0000000012");
        t.d.NumeroDocumentoOrigen = 12;
        t.d.TipoOrigenConversion = c.origen;
        sesion().NumeroPreasignado = reservado;
        // Guarda reads the number back from cText61, which showed 12 before the save, so this also
        // proves that the box was rewritten with the reserved number.
        EXPECT_EQ(t.Guarda(), reservado) << t.Mensajes().toStdString();
        EXPECT_EQ(cabecera(k, reservado, c.campoCabecera).toString(), "12");
        EXPECT_TRUE(lineas(k, 12).isEmpty()) << "nothing under the number shown";
        // The lowest link is 12 only when neither line was left at 0.
        const QVariant viene = CompraDePrueba::Campo(
            *k.base, QString("SELECT MIN(%1DocuViene) FROM %2 WHERE %1Numero = ?").arg(k.prefijoLineas, k.lineas),
            {reservado});
        EXPECT_EQ(viene.toDouble(), c.lineasEnlazadas ? 12 : 0);

        // A reserved number the series already holds is refused, not written over.
        t.Nuevo(c.destino, "16/06/2026", "0000000007");
        t.Compra(1, "LIBRO", "1", "1");
        t.d.NumeroDocumentoOrigen = 12;
        t.d.TipoOrigenConversion = c.origen;
        // The same number is reserved again although the series now holds it. The save must return
        // 0 and leave the two earlier lines in place; a LIBRO line there would mean that the first
        // document was lost.
        sesion().NumeroPreasignado = reservado;
        EXPECT_EQ(t.Guarda(), 0);
        EXPECT_EQ(lineas(k, reservado).size(), 2);
        EXPECT_EQ(lineas(k, reservado)[0][1], "TORNILLO");
        // The reservation is cleared by hand after the refusal, so that the order saved after the
        // loop is numbered from its counter and not from the 33 of the last case.
        sesion().NumeroPreasignado = 0;
        t.guion.Limpia();
    }
    // An order made by a conversion links none of its lines.
    t.Nuevo("CPED", "15/06/2026", "0000000007");
    t.Compra(1, "TORNILLO", "1", "1");
    t.d.NumeroDocumentoOrigen = 5;
    t.d.TipoOrigenConversion = "CPED";
    ASSERT_GT(t.Guarda(), 0);
    // MAX here, where the conversions used MIN: a highest link of 0 means that no line has one.
    // None of the cases above stores an order, so the table holds this one alone.
    EXPECT_EQ(CompraDePrueba::Campo(data::BaseComprasPedidos,
                                    "SELECT MAX(ComprasPedidos2DocuViene) FROM ComprasPedidosLineas")
                  .toDouble(),
              0);
}

TEST(GuardadoCompras, LaFacturaGuardaSuAsientoYSusRecibosEnCadaLinea)
{
    CompraDePrueba t;
    t.FormaPago("0002", true, false);
    t.FijaContador("proximoapunte", 41);
    // The first receipt must take 9, the number the invoice's lines are later expected to name.
    t.FijaContador("EmpNumRecibosCompras", 8);
    t.Nuevo("CFAC", "15/06/2026", "0000000007");
    FijaCaja(t.d, "cText8", "0002");
    FijaCaja(t.d, "cText75", "F-77");
    // Two instalments: the total of 150 plus 21 % VAT, 181,50, is split between two receipts whose
    // sum must match it.
    FijaCaja(t.d, "Text14", "2");
    FijaCaja(t.d, "Text15", "30");
    t.Compra(1, "TORNILLO", "100", "1");
    t.Compra(2, "TALADRO", "1", "50");
    const double n = t.Guarda();
    ASSERT_GT(n, 0) << t.Mensajes().toStdString();
    const Clase &k = kClases[2];
    EXPECT_EQ(cabecera(k, n, "NumeroAsiento").toString(), "0000042");
    EXPECT_DOUBLE_EQ(cabecera(k, n, "NUMPLAZOS").toDouble(), 2);
    const std::vector<ReciboGuardado> recibos = t.Recibos();
    ASSERT_EQ(recibos.size(), 2u);
    EXPECT_DOUBLE_EQ(recibos[0].importe + recibos[1].importe, 181.50);
    EXPECT_EQ(t.Diario("0000042").back().cuenta, "4000000007");
    EXPECT_DOUBLE_EQ(t.Diario("0000042").back().haber, 181.50);
    // Every line names the first receipt the instalments left.
    const QList<QVariantList> va =
        filasDe(data::BaseComprasFacturas, "SELECT DISTINCT ComprasFacturaS2DocuVa FROM ComprasFacturaSLineas");
    ASSERT_EQ(va.size(), 1);
    EXPECT_EQ(va[0][0].toDouble(), 9);
    EXPECT_EQ(recibos[0].numero, "9");
    // The receipt number is a field of the document and must be back at 0 once the save is over; a
    // value left there could reach the lines of the next invoice.
    EXPECT_EQ(t.d.NumeroReciboCartera, 0);

    // A method without instalments leaves the lines' link at 0.
    t.Nuevo("CFAC", "16/06/2026", "0000000007");
    t.Compra(1, "LIBRO", "1", "10");
    const double m = t.Guarda();
    ASSERT_GT(m, 0);
    EXPECT_EQ(CompraDePrueba::Campo(data::BaseComprasFacturas,
                                    "SELECT ComprasFacturaS2DocuVa FROM ComprasFacturaSLineas WHERE "
                                    "ComprasFacturaS2Numero = ?",
                                    {m})
                  .toDouble(),
              0);
}

TEST(GuardadoCompras, UnFalloEnCualquierPasoDejaTodoComoEstaba)
{
    CompraDePrueba t;
    t.FijaContador("EmpNumFacturaCompras", 3);
    t.FijaContador("proximoapunte", 41);
    // The supplier keeps its prices from its invoices, and that file fails.
    t.Nuevo("CFAC", "15/06/2026", "0000000009");
    t.Compra(1, "TORNILLO", "100", "1");
    t.Compra(2, "TALADRO", "1", "50");
    // Closed only now, after the lines are typed, so that the failure falls inside the save and
    // not while the document is being filled.
    data::Rsprovarticli->Close();
    EXPECT_EQ(t.Guarda(), 0);
    EXPECT_TRUE(t.guion.Ultima().texto.startsWith("No se ha podido grabar el documento")) << t.Mensajes().toStdString();
    EXPECT_EQ(t.Filas(data::BaseComprasFacturas, "ComprasFacturaTabla"), 0);
    EXPECT_EQ(t.Filas(data::BaseComprasFacturas, "ComprasFacturaSLineas"), 0);
    EXPECT_TRUE(t.Diario().empty()) << "the entry goes with the invoice";
    // Both counters must go back together with the rows: left at 4 and 42, they would leave gaps
    // in the invoice and entry numbers.
    EXPECT_EQ(t.Contador("EmpNumFacturaCompras"), 3);
    EXPECT_EQ(t.Contador("proximoapunte"), 41);
}

TEST(GuardadoCompras, LaCuentaGuardadaSigueSiendoLaElegidaAlCargar)
{
    CompraDePrueba t;
    // A second account at another bank: its ENTIDAD of 2100, against 0049 for the first, tells
    // which of the two was stored.
    t.fila(data::RsPROVBANCOSDISP, {{"PROVBANCOSCODIGO", "0000000007"}, {"PROVBANCOSCUENTA", "6666666666"},
                                    {"PROVBANCOSENTIDAD", "2100"}, {"PROVBANCOSSUCURSAL", "0009"}});
    t.Nuevo("CFAC", "15/06/2026", "0000000007");
    t.Compra(1, "TORNILLO", "10", "1");
    for (const char *cuenta : {"5555555555", "6666666666"})
        t.d.vista->AnadeElemento("Combo1", cuenta);
    // Index 1 is the second account. Choosing the first would hide a load that falls back to the
    // top of the list.
    t.d.vista->SeleccionaElemento("Combo1", 1);
    const double n = t.Guarda();
    ASSERT_GT(n, 0) << t.Mensajes().toStdString();
    EXPECT_EQ(cabecera(kClases[2], n, "ENTIDAD").toString(), "2100");

    // Read as an invoice and as a return to the supplier (one table): the
    // supplier's accounts listed, the stored one chosen, not the first.
    for (const char *tipo : {"CFAC", "CDEV"}) {
        SCOPED_TRACE(tipo);
        t.Carga(tipo, n);
        EXPECT_EQ(TextoCaja(t.d, "cText72"), "0000000007");
        EXPECT_EQ(t.d.vista->Elementos("Combo1"), (QStringList{"5555555555", "6666666666"}));
        EXPECT_EQ(TextoCaja(t.d, "Combo1"), "6666666666");
    }
    // An account the supplier no longer has still shows as the document's.
    data::BaseProveedores->Execute("DELETE FROM PROVBANCOSDISP WHERE PROVBANCOSCUENTA = '6666666666'");
    t.Carga("CFAC", n);
    EXPECT_EQ(TextoCaja(t.d, "Combo1"), "6666666666");
    // Saved again, it keeps its bank.
    ASSERT_EQ(t.Guarda(), n);
    EXPECT_EQ(cabecera(kClases[2], n, "BANCO").toString(), "6666666666");
    // The supplier's row for 6666666666 is gone, so 2100 cannot be looked up there again; it has
    // to be carried over from the stored document.
    EXPECT_EQ(cabecera(kClases[2], n, "ENTIDAD").toString(), "2100");
}
