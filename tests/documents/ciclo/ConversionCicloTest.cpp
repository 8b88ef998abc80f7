// Quotations into orders and delivery notes, orders into delivery notes:
// numbered from the series' counters, lines linked both ways, stock,
// reservations and commission rows moved, and nothing carried twice.

#include "documents/ciclo/CicloDePrueba.h"

#include "documents/grabacion/ClasesDocumento.h"

#include <gtest/gtest.h>

using namespace torvex;
using namespace torvex::documents;
using namespace torvex::test;

namespace {

struct ConversionCiclo : CicloDePrueba {
    // Commission rows of different kinds share one table, so the kind is filtered. Each row reads
    // "document|line|article|representative|commission", ordered by document and line.
    static QStringList Comisiones(const char *tipo)
    {
        return Filas(data::BaseComisiones,
                     "SELECT COMIDOCUMENTO, COMILINEA, COMIARTICULO, COMIREPRESENTANTE, COMICOMISION FROM COMISIONESTAB "
                     "WHERE COMISIONESDOCUMENTO = ? ORDER BY 1, 2",
                     {tipo});
    }
};

// Follows one line through the whole cycle: quotation p becomes order 8, and order 8 becomes
// delivery note 21. The second quotation line is never ticked, so it must stay open throughout.
TEST_F(ConversionCiclo, PresupuestoAPedidoYPedidoAAlbaran)
{
    const double p = Documento("PRES", {{{"TORNILLO", "10", "1", "7000000001"}, {"TALADRO", "2", "50", "7000000002"}}});
    // Counters hold the last number used, so 7 and 20 make the next order 8 and the next delivery
    // note 21.
    FijaContador("EmpNumPedidoVentas", 7);
    FijaContador("EmpNumAlbaranVentas", 20);
    const QString hoy = QStringLiteral("15/06/2026");

    // Only the first line ticked: an order of one line, the units reserved.
    const ResultadoCiclo pedido = GenerarPedidosDePresupuestos({"PRES", "00", {{p, "Ferretería Sol", {1}}}});
    // An assertion that stops the test, because the queries and the second conversion below use 8
    // as a literal.
    ASSERT_EQ(pedido.numeros, std::vector<double>{8});
    EXPECT_EQ(pedido.tipo, "PEDI");
    // The total is that of the ticked line alone, 10 x 1 plus 21 % = 12.1; the whole quotation
    // comes to 110 plus 23.1 = 133.1.
    EXPECT_EQ(Filas(data::BasePedidos, "SELECT PEDIDOSNumero, PEDIDOSFecha, PEDIDOSNumcli, PEDIDOSTotal FROM PedidosTabla"),
              QStringList{"8|" + hoy + "|0000000042|12.1"})
        << "the quotation's header, dated today, totalling the line it carries";
    // The new line points back to its quotation through DocuViene, and its DocuVa of 0 means it
    // has not been carried on yet.
    EXPECT_EQ(Filas(data::BasePedidos, "SELECT PEDIDOS2Linea, PEDIDOS2CodArticulo, PEDIDOS2DocuViene, PEDIDOS2DocuVa "
                                       "FROM PEDIDOSLineas"),
              QStringList{QString("1|TORNILLO|%1|0").arg(p)});
    // The forward link is written on the source line: the ticked one names order 8 and the other
    // keeps 0, so it can still be converted.
    EXPECT_EQ(Filas(data::BasePresupuestos, "SELECT PRECOM2Linea, PRECOM2DocuVa FROM PresupuestoLineas ORDER BY 1"),
              QStringList({"1|8", "2|0"}));
    // An order reserves its 10 units without moving the stock, which stays at 0, and the stock row
    // also notes the order's number, 8.
    EXPECT_EQ(Stock("TORNILLO", "CSTOCKRESERVADO"), 10);
    EXPECT_EQ(Stock("TORNILLO", "CSTOCKDOCUPTESALIDA"), 8);
    EXPECT_EQ(Stock("TORNILLO"), 0);
    EXPECT_EQ(Comisiones("PEDI"), QStringList{"8|1|TORNILLO|0101|5"});
    EXPECT_EQ(Comisiones("PRES").size(), 2) << "the quotation's rows stay";

    // The order into a delivery note: reservation released, units out.
    const ResultadoCiclo albaran = GenerarAlbaranesDePedidos({"PEDI", "00", {{8, "Ferretería Sol", {1}}}});
    ASSERT_EQ(albaran.numeros, std::vector<double>{21});
    // The delivery turns the reservation into a real exit: reserved goes from 10 back to 0 and
    // stock from 0 to -10. Nothing was ever received, and a negative stock does not stop the
    // conversion.
    EXPECT_EQ(Stock("TORNILLO", "CSTOCKRESERVADO"), 0);
    EXPECT_EQ(Stock("TORNILLO"), -10);
    EXPECT_EQ(Stock("TORNILLO", "CSTOCKULTIMASALIDA"), 0);
    // The query has no filter and Uno reads the first row, so this relies on TORNILLO's stock row
    // coming first.
    EXPECT_EQ(Uno(data::BaseStocks, "SELECT CSTOCKULTIMASALIDA FROM CSTOCK").toString(), hoy);
    EXPECT_EQ(Uno(data::BaseArticulos, "SELECT StockVenta FROM ArticulosTabla WHERE ArtCodigo = 'TORNILLO'").toDouble(),
              -10);
    EXPECT_EQ(Filas(data::BaseAlbaranes, "SELECT ALBARAN2Numero, ALBARAN2Linea, ALBARAN2DocuViene FROM ALBARANESLineas"),
              QStringList{"21|1|8"});
    // This forward link marks the order line as carried, the state in which the repeated run below
    // meets it.
    EXPECT_EQ(Uno(data::BasePedidos, "SELECT PEDIDOS2DocuVa FROM PEDIDOSLineas").toDouble(), 21);
    EXPECT_EQ(Comisiones("ALBA"), QStringList{"21|1|TORNILLO|0101|5"});

    // Ticked again from a list filled before: nothing is carried twice.
    const ResultadoCiclo otra = GenerarAlbaranesDePedidos({"PEDI", "00", {{8, "Ferretería Sol", {1}}}});
    EXPECT_TRUE(otra.numeros.empty());
    EXPECT_EQ(otra.pasados, 1);
    EXPECT_EQ(Contador("EmpNumAlbaranVentas"), 21);
    EXPECT_EQ(Stock("TORNILLO"), -10);
}

TEST_F(ConversionCiclo, PresupuestosAAlbaranesEnOrdenConSusReferenciasPorNombre)
{
    const double p1 = Documento("PRES", {{{"TORNILLO", "4", "1", "7000000001"}}});
    const double p2 = Documento("PRES", {{{"LIBRO", "1", "20", "7000000003"}}});
    // The two references differ so that a mix-up shows: 31 must arrive as the note's order number,
    // while 32 must not turn up in its quotation number, which stays empty.
    data::BasePresupuestos->Execute("UPDATE PresupuestoTabla SET PRECOMNumeroPedido = '31', PRECOMNumeroAlbara = '32' "
                                    "WHERE PRECOMNumero = ?",
                                    {p1});
    // Stock is kept both per warehouse and on the article itself, so both start at 20 to let the
    // test see each one drop.
    fila(data::RsCSTOCK, {{"CSTOCKARTICULO", "TORNILLO"}, {"CSTOCKALMACEN", "0001"}, {"CSTOCKSTOCK", 20.0}});
    data::BaseArticulos->Execute("UPDATE ArticulosTabla SET Stock = 20, StockMin = 3 WHERE ArtCodigo = 'TORNILLO'");

    const ResultadoCiclo r = GenerarAlbaranesDePresupuestos(
        {"PRES", "00", {{p1, "Ferretería Sol", {1}}, {p2, "Ferretería Sol", {1}}}});
    // One note per quotation, numbered in the order of the selection, so p1 becomes note 1 and p2
    // note 2.
    ASSERT_EQ(r.numeros, std::vector<double>({1, 2}));
    // A reference keeps its meaning: the quotation's order number is the
    // delivery note's order number.
    EXPECT_EQ(Filas(data::BaseAlbaranes, "SELECT ALBARANNumero, IFNULL(ALBARANNumeroPedido, ''), "
                                         "IFNULL(ALBARANNumeroPresup, '') FROM AlbaranesTabla ORDER BY 1"),
              QStringList({"1|31|", "2||"}));
    EXPECT_EQ(Stock("TORNILLO"), 16);
    // Selling 4 of 20 leaves 16, and StockVenta is that figure less the minimum of 3, so 13.
    // SQLite joins the two real numbers as text, hence the ".0".
    EXPECT_EQ(Uno(data::BaseArticulos, "SELECT Stock || '/' || StockVenta FROM ArticulosTabla WHERE ArtCodigo = "
                                       "'TORNILLO'")
                  .toString(),
              "16.0/13.0");
    // No stock row for the book: one is added, as a save of the window does.
    EXPECT_EQ(Stock("LIBRO"), -1);
    EXPECT_EQ(Uno(data::BaseArticulos, "SELECT StockVenta FROM ArticulosTabla WHERE ArtCodigo = 'LIBRO'").toDouble(), -1);
}

// A document made of some of its source's lines totals those lines: 10 x
// 1,00 at 21 % is 10,00 + 2,10; 2 x 50,00 is 100,00 + 21,00.
TEST_F(ConversionCiclo, ElDocumentoNuevoSumaLasLineasQueLleva)
{
    const struct {
        const char *origen, *destino;
        ResultadoCiclo (*run)(const SeleccionCiclo &, const AjustesCiclo &);
        double linea;
        const char *totales; // suma|bases1|cuotas1|iva|total
    } casos[] = {
        {"PRES", "PEDI", GenerarPedidosDePresupuestos, 1, "10|10|2.1|2.1|12.1"},
        {"PRES", "ALBA", GenerarAlbaranesDePresupuestos, 2, "100|100|21|21|121"},
        {"PEDI", "ALBA", GenerarAlbaranesDePedidos, 1, "10|10|2.1|2.1|12.1"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.origen) + ">" + c.destino);
        const double o =
            Documento(c.origen, {{{"TORNILLO", "10", "1", "7000000001"}, {"TALADRO", "2", "50", "7000000002"}}});
        // The empty settings are passed explicitly because a call through a function pointer
        // cannot use the default argument that the direct calls above rely on.
        const ResultadoCiclo r = c.run({c.origen, "00", {{o, "Ferretería Sol", {c.linea}}}}, {});
        ASSERT_EQ(r.numeros.size(), 1u) << r.error.toStdString();
        const ClaseVentas &k = *ClaseVentasDe(c.destino);
        // The destination kind supplies the database, table and field prefix, so one query reads
        // orders and delivery notes alike. Filtering by number matters because the second and
        // third cases both leave notes in the same table.
        EXPECT_EQ(Filas(*k.base, QStringLiteral("SELECT %1Suma, %1Bases1, %1Cuotas1, %1IVA, %1Total FROM %2 WHERE "
                                                "%1Numero = ?")
                                     .arg(k.prefijo, k.tablaCabecera),
                        {r.numeros[0]}),
                  QStringList{c.totales});
    }
}

} // namespace
