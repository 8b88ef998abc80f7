// Invoicing runs: delivery notes, orders and quotations ticked in the sales
// cycle become invoices that are exactly those entered by hand.

#include "documents/ciclo/CicloDePrueba.h"

#include "documents/ciclo/CopiaCiclo.h"
#include "documents/ciclo/NumeracionCiclo.h"
#include "documents/ciclo/RecorridoCiclo.h"
#include "documents/ventana/ControlesPorNombre.h"

#include <gtest/gtest.h>

using namespace torvex;
using namespace torvex::documents;
using namespace torvex::test;

namespace {

// Adds to the base fixture a way to compare two stored invoices. De reads back what a number left
// in the journal, receipts, commissions and lines as plain text, so a run's invoice and one typed
// by hand can be set side by side.
struct FacturacionCiclo : CicloDePrueba {
    // What a stored invoice posted and left, its own number taken out.
    struct Huella {
        // One string per row, in the order read: comparing two lists checks contents, order and
        // count at once.
        QStringList diario, recibos, comisiones, lineas;
        double total = 0;
    };
    // Reads the invoice from the databases, not from a window, so it sees what was really stored.
    // The header is looked up in series 00.
    Huella De(double factura)
    {
        Huella h;
        // The entry number differs between two invoices, so it serves to find the journal lines
        // and is not kept in the Huella. An invoice that was not posted fails here.
        const QString asiento = Uno(data::BaseFacturas, "SELECT FACTURANumeroAsiento FROM FacturaTabla WHERE "
                                                        "FACTURANumero = ? AND FACTURACanal = '00'",
                                    {factura})
                                    .toString();
        EXPECT_FALSE(asiento.trimmed().isEmpty());
        for (const ApunteGuardado &a : Diario(asiento))
            h.diario << QString("%1 %2 %3").arg(a.cuenta).arg(a.debe).arg(a.haber);
        // Recibos gives the receipts of every invoice; those of the others are dropped by number.
        // Comparing doubles with == is exact for whole numbers like these.
        for (const ReciboGuardado &r : Recibos())
            if (r.factura == factura)
                h.recibos << QString("%1 %2 %3").arg(r.importe).arg(r.vencimiento.toString()).arg(r.cliente);
        // The kind is part of the condition because a document number alone does not tell an
        // invoice from another kind of document with the same number.
        h.comisiones = Filas(data::BaseComisiones,
                             "SELECT COMIARTICULO, COMILINEA, COMIREPRESENTANTE, COMICOMISION, COMIIMPCOMISION, "
                             "COMIPRECIOVENTA FROM COMISIONESTAB WHERE COMIDOCUMENTO = ? AND "
                             "COMISIONESDOCUMENTO = 'FACT' ORDER BY COMILINEA",
                             {factura});
        h.lineas = Filas(data::BaseFacturas,
                         "SELECT FACTURAS2Linea, FACTURAS2CodArticulo, FACTURAS2Cantidad, FACTURAS2Importe FROM "
                         "FACTURASLineas WHERE FACTURAS2Numero = ? ORDER BY FACTURAS2Linea",
                         {factura});
        h.total = Uno(data::BaseFacturas, "SELECT FACTURATotal FROM FacturaTabla WHERE FACTURANumero = ?", {factura})
                      .toDouble();
        return h;
    }
};

TEST_F(FacturacionCiclo, DosAlbaranesDeUnClienteQueAgrupaSonUnaFacturaComoLaHechaAMano)
{
    const double a1 = Documento("ALBA", {{{"TORNILLO", "100", "1", "7000000001"}, {"TALADRO", "2", "50", "7000000002"}}});
    const double a2 = Documento("ALBA", {{{"LIBRO", "3", "20", "7000000003"}}});
    // Taken after the notes are stored, so what they moved is already in it and the run must leave
    // it as it is.
    const double stock = Stock("TORNILLO");
    // Fields the document window never writes travel with the invoice too.
    data::BaseAlbaranes->Execute("UPDATE AlbaranesTabla SET ALBARANNumeroPedido = 'P-' || CAST(ALBARANNumero AS INTEGER)");
    data::BaseAlbaranes->Execute("UPDATE ALBARANESLineas SET ALBARAN2LibreMemo1 = 'nota ' || CAST(ALBARAN2Numero AS INTEGER) || '.' || "
                                 "CAST(ALBARAN2Linea AS INTEGER)");

    // Each entry gives the document's number, its customer and the lines ticked in it: two lines
    // of the first note and one of the second.
    SeleccionCiclo s{"ALBA", "00", {{a1, "Ferretería Sol", {1, 2}}, {a2, "Ferretería Sol", {1}}}};
    AjustesCiclo ajustes;
    // The period ends up as text in a free field of the invoice. It does not become the invoice's
    // date, which is checked below as 15/06/2026.
    ajustes.desde = QDate(2005, 3, 1);
    ajustes.hasta = QDate(2005, 3, 31);
    const ResultadoCiclo r = FacturarAlbaranes(s, ajustes);
    // The counter stands at 44 before the run. A single number, 45, means that both notes went
    // into one invoice.
    ASSERT_EQ(r.numeros, std::vector<double>{45}) << Mensajes().toStdString();
    EXPECT_EQ(r.fallidos, 0);

    // Linked both ways; the delivery notes moved the stock already.
    EXPECT_EQ(Filas(data::BaseFacturas, "SELECT FACTURAS2DocuViene FROM FACTURASLineas WHERE FACTURAS2Numero = 45 "
                                        "ORDER BY FACTURAS2Linea"),
              QStringList({QString::number(a1), QString::number(a1), QString::number(a2)}));
    // DISTINCT giving the single row "45" means that the three lines, of both notes, point to the
    // invoice.
    EXPECT_EQ(Filas(data::BaseAlbaranes, "SELECT DISTINCT ALBARAN2DocuVa FROM ALBARANESLineas"), QStringList{"45"});
    EXPECT_EQ(Stock("TORNILLO"), stock);
    // For a plain header field the last note gathered wins, so the order number is that of a2.
    EXPECT_EQ(Uno(data::BaseFacturas, "SELECT FACTURANumeroPedido FROM FacturaTabla").toString(),
              "P-" + QString::number(a2));
    EXPECT_EQ(Filas(data::BaseFacturas, "SELECT FACTURAS2LibreMemo1 FROM FACTURASLineas ORDER BY FACTURAS2Linea"),
              QStringList({QString("nota %1.1").arg(a1), QString("nota %1.2").arg(a1), QString("nota %1.1").arg(a2)}));
    EXPECT_EQ(Uno(data::BaseFacturas, "SELECT FACTURAFecha || '/' || FACTURACampoLibreTexto3 FROM FacturaTabla").toString(),
              "15/06/2026/01/03/2005 hasta 31/03/2005");

    // The same lines entered by hand.
    const double aMano = Documento("FACT", {{{"TORNILLO", "100", "1", "7000000001"},
                                             {"TALADRO", "2", "50", "7000000002"},
                                             {"LIBRO", "3", "20", "7000000003"}}});
    // The hand-made invoice gets the very next number, so the run used up one number and no more.
    ASSERT_EQ(aMano, 46);
    const Huella run = De(45), mano = De(46);
    EXPECT_EQ(run.diario, mano.diario);
    // The sizes are checked as well because two empty lists are also equal: without them, a run
    // and a save that both posted nothing would pass.
    EXPECT_EQ(run.diario.size(), 5);
    EXPECT_EQ(run.recibos, mano.recibos);
    EXPECT_EQ(run.recibos.size(), 1);
    EXPECT_EQ(run.comisiones, mano.comisiones);
    EXPECT_EQ(run.comisiones.size(), 3);
    EXPECT_EQ(run.lineas, mano.lineas);
    // 100 × 1 + 2 × 50 + 3 × 20 = 260, plus 21% VAT.
    EXPECT_DOUBLE_EQ(run.total, 260 * 1.21);
    EXPECT_EQ(Filas(data::BaseFacturas, "SELECT FACTURANumero FROM FacturaTabla ORDER BY 1"), QStringList({"45", "46"}));

    // Nothing is left to invoice a second time.
    const ResultadoCiclo otra = FacturarAlbaranes(s, ajustes);
    EXPECT_TRUE(otra.numeros.empty());
    EXPECT_EQ(otra.pasados, 2);
    EXPECT_EQ(otra.fallidos, 0);
    EXPECT_EQ(Contador("EmpNumFacturaVentas"), 46);
}

TEST_F(FacturacionCiclo, SinAgruparCadaDocumentoEsSuFacturaConSusLineasMarcadas)
{
    const double p1 = Documento("PEDI", {{{"TORNILLO", "10", "1", "7000000001"}, {"TALADRO", "1", "50", "7000000002"}}});
    const double p2 = Documento("PEDI", {{{"LIBRO", "2", "20", "7000000003"}}});
    // Read once the orders are stored, so it includes the 10 units that the ticked line holds
    // reserved.
    const double reservado = Stock("TORNILLO", "CSTOCKRESERVADO");

    AjustesCiclo ajustes;
    // Both orders are of the same customer, so only this answer keeps them in separate invoices.
    ajustes.agrupa = [](const QString &) { return false; };
    const ResultadoCiclo r =
        FacturarPedidos({"PEDI", "00", {{p1, "Ferretería Sol", {1}}, {p2, "Ferretería Sol", {1}}}}, ajustes);
    ASSERT_EQ(r.numeros, std::vector<double>({45, 46}));

    // Only the ticked line of the first order; the other stays pending.
    EXPECT_EQ(Filas(data::BaseFacturas, "SELECT FACTURAS2Numero, FACTURAS2Linea, FACTURAS2CodArticulo FROM "
                                        "FACTURASLineas ORDER BY 1, 2"),
              QStringList({"45|1|TORNILLO", "46|1|LIBRO"}));
    // The line not ticked keeps 0 as its target document, and that 0 is what leaves it pending for
    // a later run.
    EXPECT_EQ(Filas(data::BasePedidos, "SELECT PEDIDOS2Numero, PEDIDOS2Linea, PEDIDOS2DocuVa FROM PEDIDOSLineas "
                                       "ORDER BY 1, 2"),
              QStringList({QString("%1|1|45").arg(p1), QString("%1|2|0").arg(p1), QString("%1|1|46").arg(p2)}));
    // The units leave the warehouse and the order's reservation is given back.
    EXPECT_EQ(Stock("TORNILLO", "CSTOCKRESERVADO"), reservado - 10);
    // The article had no stock, so selling 10 units takes it to -10: the run does not stop for
    // lack of units. The article's own record must follow the warehouse figure.
    EXPECT_EQ(Stock("TORNILLO"), -10);
    EXPECT_EQ(Uno(data::BaseArticulos, "SELECT Stock FROM ArticulosTabla WHERE ArtCodigo = 'TORNILLO'").toDouble(), -10);
    EXPECT_EQ(Diario().size(), 6u) << "one entry of three lines per invoice";
}

TEST_F(FacturacionCiclo, UnPedidoFacturadoConAsientoParaUnClienteConPreciosPropiosSeGrabaEntero)
{
    // Copies, stock, posting, receipts, commissions and the customer's
    // tariff history: more files than one connection holds.
    data::BaseClientes->Execute("UPDATE ClientesTabla SET CliTarifaPropia = '1'");
    const double p = Documento("PEDI", {{{"TORNILLO", "10", "2", "7000000001"}, {"TALADRO", "1", "50", "7000000002"}}});
    const ResultadoCiclo r = FacturarPedidos({"PEDI", "00", {{p, "Ferretería Sol", {1, 2}}}});
    ASSERT_EQ(r.numeros, std::vector<double>{45}) << Mensajes().toStdString();
    EXPECT_EQ(r.fallidos, 0);
    // One row per article with its unit price, not the line's amount: 2 for the TORNILLO line,
    // though it comes to 20.
    EXPECT_EQ(Filas(data::BaseClientes, "SELECT TariCodCliente, TariCodArticul, TariTar1 FROM TarifasCliente "
                                        "ORDER BY TariCodArticul"),
              QStringList({"0000000042|TALADRO|50", "0000000042|TORNILLO|2"}));
    EXPECT_EQ(Filas(data::BasePedidos, "SELECT PEDIDOS2DocuVa FROM PEDIDOSLineas ORDER BY PEDIDOS2Linea"),
              QStringList({"45", "45"}));
    // Two lines more than there are sales accounts: 2 + 2 here, 3 + 2 for the three accounts of
    // the first test, and 1 + 2 for the invoices of a single line.
    EXPECT_EQ(Diario().size(), 4u);
    EXPECT_EQ(Recibos().size(), 1u);
    EXPECT_EQ(Filas(data::BaseComisiones, "SELECT COUNT(*) FROM COMISIONESTAB WHERE COMISIONESDOCUMENTO = 'FACT'"),
              QStringList{"2"});
}

TEST_F(FacturacionCiclo, UnaSerieSinContadorNoHaceNadaYUnaFacturaQueNoSeGrabaDevuelveSuNumero)
{
    // A quotation of a series whose counter row is gone since.
    Serie("AB");
    const double enAB = Documento("PRES", {{{"TORNILLO", "1", "1", "7000000001"}}});
    Serie("00");
    data::BaseContadores->Execute("DELETE FROM ContadorTabla WHERE IdContador = 'AB'");
    const ResultadoCiclo sin = FacturarPresupuestos({"PRES", "AB", {{enAB, "Ferretería Sol", {1}}}});
    EXPECT_TRUE(sin.numeros.empty());
    // The missing counter counts as a failure of that document and is not thrown to the caller;
    // the quotation's line keeps 0 and stays pending.
    EXPECT_EQ(sin.fallidos, 1);
    EXPECT_EQ(Uno(data::BasePresupuestos, "SELECT PRECOM2DocuVa FROM PresupuestoLineas").toDouble(), 0);

    const double p = Documento("PRES", {{{"TORNILLO", "1", "1", "7000000001"}}});

    // The journal is locked for the month: the save refuses and nothing stays.
    BloqueaMes(6);
    // The answers must be queued before the run, as the messages of the refused save come up while
    // it is working.
    guion.Responde(ui::vbOK).Responde(ui::vbOK);
    const ResultadoCiclo r = FacturarPresupuestos({"PRES", "00", {{p, "Ferretería Sol", {1}}}});
    EXPECT_TRUE(r.numeros.empty());
    EXPECT_EQ(r.fallidos, 1);
    // 45 was taken for the invoice and given back, so the series has no gap and the next invoice
    // can have it.
    EXPECT_EQ(Contador("EmpNumFacturaVentas"), 44);
    // Not only the header: lines, the link in the quotation and stock must be as before too. MAX
    // over the table covers the quotation of AB as well.
    EXPECT_EQ(Uno(data::BaseFacturas, "SELECT COUNT(*) FROM FACTURASLineas").toInt(), 0);
    EXPECT_EQ(Uno(data::BasePresupuestos, "SELECT MAX(PRECOM2DocuVa) FROM PresupuestoLineas").toDouble(), 0);
    EXPECT_EQ(Stock("TORNILLO"), 0);
}

TEST_F(FacturacionCiclo, NumerosYLineasDeFactura)
{
    FijaContador("EmpNumFacturaVentas", 41);
    // The counter holds the last number used: from 41 the first call gives 42 and stores it, and
    // the second gives 43. Blanks around the series are ignored.
    EXPECT_EQ(SiguienteNumero(3, " 00 "), 42);
    EXPECT_EQ(SiguienteNumero(3, "00"), 43);
    EXPECT_EQ(Contador("EmpNumFacturaVentas"), 43);
    // A series without counter gives 0, which a caller has to check before using it as a number; a
    // kind of document that does not exist throws instead.
    EXPECT_EQ(SiguienteNumero(3, "ZZ"), 0);
    EXPECT_THROW(SiguienteNumero(7, "00"), dao::Error);
    // A number a stored invoice has is passed over.
    Nuevo("FACT");
    Linea(1, "TORNILLO", "1", "1", "21", "1", "7000000001");
    Linea(2, "TALADRO", "1", "1", "21", "1", "7000000001");
    Calcula();
    ASSERT_TRUE(Graba());
    const double guardada = documents::NumeroInicial(TextoCaja(d, "cText61"));
    // With the counter one below the stored invoice, the next number would be the invoice's own,
    // so the result is the one after it.
    FijaContador("EmpNumFacturaVentas", guardada - 1);
    EXPECT_EQ(SiguienteNumero(3, "00"), guardada + 1);

    // Despite its name it gives the line where the next one goes: two lines stored give 3. With no
    // such invoice in that series, or no invoice at all, it gives 1.
    EXPECT_EQ(UltimaLineaFactura(guardada, "00"), 3);
    EXPECT_EQ(UltimaLineaFactura(guardada, "AB"), 1);
    EXPECT_EQ(UltimaLineaFactura(guardada + 50, "00"), 1);
}

} // namespace

namespace {

// The header of an invoice gathered from two delivery notes, before its
// save recomputes it: amounts summed, non-zero rates taking over, the plain
// fields those of the last, the date the run's. Nothing is stored for it.
TEST_F(FacturacionCiclo, CabeceraDeVariosOrigenes)
{
    using documents::CabeceraFactura;
    // Stores a note with just its key and date; v adds the fields a case needs, and would replace
    // one of the three if it named it. What v leaves out is not given at all, which is not the
    // same as a zero.
    const auto albaran = [](double n, const QVariantMap &v) {
        QVariantMap f{{"ALBARANNumero", n}, {"ALBARANCanal", "00"}, {"ALBARANFecha", "01/02/2026"}};
        f.insert(v);
        fila(data::TablaAlbaranes, f);
    };
    // Between them the two notes cover each rule: totals to add up (121 + 60.5), a rate of 10
    // followed by one of 0, and financing costs in the first only.
    albaran(5, {{"ALBARANNombrecli", "Primero"}, {"ALBARANTotal", 121.0}, {"ALBARANPorCuotas2", 10.0},
                {"ALBARANNumeroPedido", "77"}, {"ALBARANGastosFinancieros", 2.0}});
    albaran(7, {{"ALBARANNombrecli", "Segundo"}, {"ALBARANTotal", 60.5}, {"ALBARANPorCuotas2", 0.0},
                {"ALBARANNumeroPedido", "78"}});
    // No name, total or order number: it shows what a note with missing fields does to a header
    // already filled.
    albaran(9, {{"ALBARANPorCuotas2", 4.0}});
    const QDate hoy(2026, 12, 18);
    const std::optional<QString> periodo = QString("01/03/2005 hasta 31/03/2005");
    documents::FacturaReunida f;
    // Number and series must be set before the first call: the series is used to find the note,
    // and the number goes into the header. Each call then adds its note to the same f, so the
    // order of the calls counts.
    f.numero = 42;
    f.serie = "00";
    ASSERT_TRUE(CabeceraFactura(f, "ALBA", 5, hoy, periodo));
    ASSERT_TRUE(CabeceraFactura(f, "ALBA", 7, hoy, periodo));
    documents::FacturaReunida otra;
    otra.serie = "AB";
    EXPECT_FALSE(CabeceraFactura(otra, "ALBA", 5, hoy, std::nullopt)) << "another series has no such note";
    EXPECT_TRUE(otra.cabecera.isEmpty());
    // Joins the fields into one text so that a single comparison covers them; an empty field shows
    // as nothing between two bars.
    const auto cabecera = [&f] {
        QStringList v;
        for (const char *campo : {"FACTURANombrecli", "FACTURATotal", "FACTURAPorCuotas2", "FACTURAFecha",
                                  "FACTURANumeroPedido", "FACTURACampoLibreTexto3", "FACTURAGastosFinancieros",
                                  "FACTURANumero"})
            v << documents::FilaLeida(f.cabecera).value(campo).toString();
        return v.join('|');
    };
    // The total is 181.5; the 10 stays because the second rate is 0; name and order number are
    // those of note 7. The 2.0 of financing costs does not last: it reads 0 after a note that has
    // none.
    EXPECT_EQ(cabecera(), "Segundo|181.5|10|18/12/2026|78|01/03/2005 hasta 31/03/2005|0|42");
    // Note 9 empties name and order number, leaves the total at 181.5 and changes the rate from 10
    // to 4. Without a period, the text the earlier calls put there goes as well.
    ASSERT_TRUE(CabeceraFactura(f, "ALBA", 9, hoy, std::nullopt));
    // A quotation's or order's own text stays: no period given.
    EXPECT_EQ(cabecera(), "|181.5|4|18/12/2026|||0|42")
        << "an empty amount adds nothing; a non-zero rate replaces";
    EXPECT_EQ(Uno(data::BaseFacturas, "SELECT COUNT(*) FROM FacturaTabla").toInt(), 0);
}

} // namespace

// What a run tells the user it made: the kind, how many, their numbers and
// series; nothing when it made none and none was left.
TEST(ResumenCiclo, NombraLoQueGeneroConSusNumeros)
{
    // The cases cover what changes in the sentence: gender (la factura, el albarán), one or
    // several, and the "y" before the last number. Documents passed over are mentioned when no
    // number was made.
    const struct {
        const char *tipo;
        std::vector<double> numeros;
        int pasados;
        const char *texto;
    } casos[] = {
        {"FACT", {7}, 0, "Se ha generado la factura número 7 de la serie 00."},
        {"FACT", {7, 8, 9}, 0, "Se han generado 3 facturas de la serie 00: números 7, 8 y 9."},
        {"ALBA", {3}, 0, "Se ha generado el albarán número 3 de la serie 00."},
        {"PEDI", {4, 5}, 0, "Se han generado 2 pedidos de la serie 00: números 4 y 5."},
        {"ALBA", {}, 2, "No se ha generado ningún albarán: los documentos marcados ya no tienen líneas pendientes."},
        {"FACT", {}, 0, ""},
    };
    for (const auto &c : casos) {
        ResultadoCiclo r;
        r.tipo = QString::fromLatin1(c.tipo);
        r.numeros = c.numeros;
        r.pasados = c.pasados;
        // The series comes with blanks around it and must be shown without them.
        EXPECT_EQ(ResumenCiclo(r, QStringLiteral(" 00 ")), QString::fromUtf8(c.texto)) << c.texto;
    }
}
