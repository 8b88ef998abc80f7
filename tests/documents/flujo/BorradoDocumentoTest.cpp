// Deleting a document of each kind, and the conversions the processing menu offers.

#include "documents/flujo/BorradoDocumento.h"
#include "documents/flujo/CadenaDePrueba.h"
#include "documents/flujo/Conversion.h"
#include "documents/flujo/MenuProcesar.h"
#include "documents/stock/RastroDocumento.h"
#include "documents/ventana/ControlesPorNombre.h"

#include <gtest/gtest.h>

using namespace torvex;
using namespace torvex::documents;
using test::Cadena;
using test::FlujoDePrueba;
using test::fijaContador;
using test::veces;
using C = ColumnasLinea;

namespace {

// The whole text of the refusal under the lock, compared character for character.
const QString kBloqueo = "Usted no tiene permiso para modificar facturas ya contabilizadas. Pongase en contacto con "
                         "el administrador del sistema. Se permite en Archivo → Empresas, pestaña Propiedades, "
                         "apartado Ventas, «Permitir modificar facturas contabilizadas».";

void comision(double documento, const char *tipo, const char *serie)
{
    data::FilaComision f;
    f.documento = documento;
    f.tipoDocumento = tipo;
    f.serie = serie;
    f.articulo = "TORNILLO";
    f.linea = 1;
    f.representante = "0101";
    f.porcentaje = 5;
    data::GuardaComision(f);
}

// Counts across all series on purpose: when rows were stored in 00 and AB, a result of 1 after a
// deletion means the other series kept its row.
double comisiones(double documento, const char *tipo)
{
    return FlujoDePrueba::Valor(data::BaseComisiones,
                                "SELECT COUNT(*) FROM COMISIONESTAB WHERE COMIDOCUMENTO = ? AND COMISIONESDOCUMENTO = ?",
                                {documento, QString(tipo)});
}

// Counts the whole table without a filter, so a test must know what else it has stored there. The
// table name goes into the text because a bound parameter cannot stand for an identifier.
double filas(dao::DatabaseRef &base, const char *tabla)
{
    return FlujoDePrueba::Valor(base, QString("SELECT COUNT(*) FROM %1").arg(tabla));
}

// Quotations and orders share a rule: one line carried on is enough to refuse the deletion. The
// test refuses and then deletes a quotation, and does the same with an order made from another
// quotation.
TEST(Borrado, PresupuestosYPedidosSoloConTodasSusLineasPendientes)
{
    Cadena t;
    auto p = t.presupuesto();
    // Two rows for quotation 7 that differ only in series; the quotation is in 00, so the AB row
    // has to outlive it.
    comision(7, "PRES", "00");
    comision(7, "PRES", "AB");

    // A carried line keeps the quotation, pending lines included.
    data::BasePresupuestos->Execute("UPDATE PresupuestoLineas SET PRECOM2DocuVa = 3 WHERE PRECOM2Linea = 2");
    t.guion.Responde(ui::vbOK);
    EXPECT_EQ(BorrarDocumento(p->d), Borrado::Rechazado);
    EXPECT_EQ(t.guion.Ultima().texto, "El presupuesto no se puede eliminar, algunas de las líneas han sido procesadas.");
    EXPECT_EQ(t.guion.Ultima().titulo, "");
    // All three lines remain, the two pending ones too.
    EXPECT_EQ(filas(data::BasePresupuestos, "PresupuestoLineas"), 3);

    // All pending: it goes with its commission rows of its own series.
    data::BasePresupuestos->Execute("UPDATE PresupuestoLineas SET PRECOM2DocuVa = 0");
    EXPECT_EQ(BorrarDocumento(p->d), Borrado::Hecho);
    EXPECT_EQ(filas(data::BasePresupuestos, "PresupuestoTabla"), 0);
    EXPECT_EQ(filas(data::BasePresupuestos, "PresupuestoLineas"), 0);
    EXPECT_EQ(comisiones(7, "PRES"), 1);

    // An order from a quotation: its reservation goes, the quotation's lines are pending again.
    auto q = t.presupuesto();
    // This second quotation is number 8, the number its links are read by below; its order is 42.
    ASSERT_EQ(GeneroPedido(q->d), 42);
    auto o = FlujoDePrueba::Carga("PEDI", 42);
    comision(42, "PEDI", "00");
    data::BasePedidos->Execute("UPDATE PEDIDOSLineas SET PEDIDOS2DocuVa = 5 WHERE PEDIDOS2Linea = 1");
    for (const char *llevadas : {"PEDIDOS2Linea = 1", "1 = 1"}) {
        // Some or all lines carried on: the order stays.
        data::BasePedidos->Execute(QString("UPDATE PEDIDOSLineas SET PEDIDOS2DocuVa = 5 WHERE %1").arg(llevadas));
        t.guion.Responde(ui::vbOK);
        EXPECT_EQ(BorrarDocumento(o->d), Borrado::Rechazado) << llevadas;
        EXPECT_EQ(t.guion.Ultima().texto, "El pedido que está intentanto eliminar ha sido procesado como Albarán o "
                                          "Factura.");
        // A refused deletion leaves the order's reservations alone: 5 TORNILLO and 2 TALADRO.
        t.reservasSon(5, 2);
    }
    data::BasePedidos->Execute("UPDATE PEDIDOSLineas SET PEDIDOS2DocuVa = 0");
    EXPECT_EQ(BorrarDocumento(o->d), Borrado::Hecho);
    t.reservasSon(0, 0);
    // The quotation's three lines pointed at order 42; deleting the order sets each link back to
    // 0, so they can be converted again.
    EXPECT_EQ(FlujoDePrueba::Enlaces(data::BasePresupuestos, "PresupuestoLineas", "PRECOM2", "DocuVa", 8), veces(0, 3));
    EXPECT_EQ(comisiones(42, "PEDI"), 0);
    EXPECT_EQ(filas(data::BasePedidos, "PEDIDOSLineas"), 0);
}

// A delivery note follows a looser rule than an order: it is refused only when no line is pending.
// With one still pending it goes, and only that line's units return to stock.
TEST(Borrado, UnAlbaranDevuelveSoloSusLineasPendientes)
{
    Cadena t;
    auto a = FlujoDePrueba::Nuevo("ALBA");
    FlujoDePrueba::Linea(a->d, 1, "TORNILLO", 5);
    FlujoDePrueba::Linea(a->d, 2, "TALADRO", 2, "0002");
    ASSERT_TRUE(GrabarDocumento(a->d));
    // Saving took the units out: 100 - 5 = 95 TORNILLO and 10 - 2 = 8 TALADRO.
    t.stockEs(95, 8);

    // No WHERE here: both lines are carried, the case that is refused.
    data::BaseAlbaranes->Execute("UPDATE ALBARANESLineas SET ALBARAN2DocuVa = 9");
    t.guion.Responde(ui::vbOK);
    EXPECT_EQ(BorrarDocumento(a->d), Borrado::Rechazado);
    EXPECT_EQ(t.guion.Ultima().texto, "Este albarán ha sido procesado y no se puede eliminar");

    // The carried line's stock stays with the invoice that took it.
    data::BaseAlbaranes->Execute("UPDATE ALBARANESLineas SET ALBARAN2DocuVa = 0 WHERE ALBARAN2Linea = 2");
    EXPECT_EQ(BorrarDocumento(a->d), Borrado::Hecho);
    t.stockEs(95, 10);
    EXPECT_EQ(filas(data::BaseAlbaranes, "ALBARANESLineas"), 0);
}

// An invoice made straight from an order is first refused under the lock and then deleted. The
// deletion has to undo its stock, its order's links, its receipts and its commissions, and leave
// alone rows that share only its number.
TEST(Borrado, FacturasBajoElBloqueoYConSusRecibos)
{
    Cadena t;
    auto o = FlujoDePrueba::Nuevo("PEDI");
    FlujoDePrueba::Linea(o->d, 1, "TORNILLO", 4);
    ASSERT_TRUE(GrabarDocumento(o->d));
    ASSERT_EQ(GeneroFactura(o->d), 100);
    // The invoice took the 4 units out, 100 - 4 = 96, and the order no longer reserves them.
    t.stockEs(96, 10);
    t.reservasSon(0, 0);
    // Stores a receipt for invoice number 100 whatever the arguments, so portfolio, series and
    // third party are what separate one invoice's receipts from another's. Portfolio 0002 is
    // written with side C, the others with side V.
    const auto recibo = [](const char *cartera, const char *serie, const char *numero, const char *tercero) {
        test::fila(data::RsACUCARTERATABLA, {{"ACUCARTERAEJERCICIO", "2026"}, {"ACUCARTERACODIGO", cartera},
                                             {"ACUCARTERAFACTURA", 100.0}, {"ACUCARTERANUMRECIBO", numero},
                                             {"ACUCARTERACANAL", serie}, {"ACUCARTERACODIGOCLIENTE", tercero},
                                             {"ACUCARTERALADO", QString(cartera) == "0002" ? "C" : "V"}});
    };
    // Of these four receipts the first two belong to the sales invoice in series 00 and must go;
    // the other two must stay.
    recibo("0001", "00", "1", "0000000042");
    recibo("0005", "00", "2", "0000000042"); // sent to the cash portfolio
    recibo("0002", "00", "1", "0000000007"); // a supplier's invoice of the same number
    recibo("0001", "AB", "9", "0000000042");
    comision(100, "FACT", "00");
    comision(100, "FACT", "AB");

    auto f = FlujoDePrueba::Carga("FACT", 100);
    session::estado().BloqueoFacturasVenta = 1;
    t.guion.Responde(ui::vbOK);
    EXPECT_EQ(BorrarDocumento(f->d), Borrado::Rechazado);
    EXPECT_EQ(t.guion.Ultima().texto, kBloqueo);
    EXPECT_EQ(filas(data::BaseFacturas, "FacturaTabla"), 1);
    // The refusal comes before any stock is moved.
    t.stockEs(96, 10);

    session::estado().BloqueoFacturasVenta = 0;
    EXPECT_EQ(BorrarDocumento(f->d), Borrado::Hecho);
    // Its stock back, its order pending and reserved again under the order's number.
    t.stockEs(100, 10);
    t.reservasSon(4, 0);
    // The pending output must carry the order's number, 42, and not the number of the deleted
    // invoice.
    EXPECT_EQ(FlujoDePrueba::Valor(data::BaseStocks,
                                   "SELECT CSTOCKDOCUPTESALIDA FROM CSTOCK WHERE CSTOCKARTICULO = 'TORNILLO'"),
              42);
    EXPECT_EQ(FlujoDePrueba::Enlaces(data::BasePedidos, "PEDIDOSLineas", "PEDIDOS2", "DocuVa", 42), veces(0, 1));
    EXPECT_EQ(filas(data::BaseRecibosCartera, "ACUCARTERATABLA"), 2);
    // The count of 2 above could be any two rows; this one shows they are the supplier's receipt
    // and the one in series AB.
    EXPECT_EQ(FlujoDePrueba::Valor(data::BaseRecibosCartera,
                                   "SELECT COUNT(*) FROM ACUCARTERATABLA WHERE ACUCARTERACODIGO = '0002' OR "
                                   "ACUCARTERACANAL = 'AB'"),
              2);
    EXPECT_EQ(comisiones(100, "FACT"), 1);
}

// An invoice line from a delivery note deleted since still names the note's
// number; the order or quotation of that number served a document of the
// invoice's number, which stays, and so does what it took.
TEST(Borrado, UnaFacturaNoLiberaLoQueTomoOtroDocumentoDeSuNumero)
{
    struct Caso {
        const char *fuente;
        // The source's lines and what took them, as read after each deletion.
        QList<double> tomadas, liberadas;
        double reservadas, reservadasLuego;
    } casos[] = {
        // Order 20 made into note 21; note 20 invoiced as 21.
        {"PEDI", {21}, {0}, 0, 4},
        // Quotation 7 made into order 8; note 7 invoiced as 8.
        {"PRES", {8, 8, 8}, {0, 0, 0}, 5, 0},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.fuente);
        Cadena t;
        const bool pedido = QString(k.fuente) == "PEDI";
        // Each counter holds the last number used, so the next document gets one more. In the
        // order case note and order are both 20, and the order's note and the first note's invoice
        // are both 21. In the quotation case the source number is 7 and the taker's is 8.
        fijaContador("EmpNumAlbaranVentas", pedido ? 19 : 6);
        fijaContador("EmpNumPedidoVentas", pedido ? 19 : 7);
        fijaContador("EmpNumFacturaVentas", pedido ? 20 : 7);
        const double fuente = pedido ? 20 : 7, tomador = fuente + 1;

        auto a = FlujoDePrueba::Nuevo("ALBA");
        FlujoDePrueba::Linea(a->d, 1, "TORNILLO", 3);
        // The note is saved before the source is converted, so that it takes the source's number
        // and leaves the next one to the conversion.
        ASSERT_TRUE(GrabarDocumento(a->d));
        std::unique_ptr<FlujoDePrueba::Doc> s;
        if (pedido) {
            s = FlujoDePrueba::Nuevo("PEDI");
            FlujoDePrueba::Linea(s->d, 1, "TORNILLO", 4);
            ASSERT_TRUE(GrabarDocumento(s->d));
            ASSERT_EQ(GeneroAlbaran(s->d), tomador);
        } else {
            s = t.presupuesto();
            ASSERT_EQ(GeneroPedido(s->d), tomador);
        }
        auto n = FlujoDePrueba::Carga("ALBA", fuente);
        // From here two documents share the taker's number: this invoice, and the one made from
        // the order or quotation.
        ASSERT_EQ(GeneroFactura(n->d), tomador);
        // A line added to the note after, so that it may go.
        n = FlujoDePrueba::Carga("ALBA", fuente);
        FlujoDePrueba::Linea(n->d, 2, "TALADRO", 1, "0002");
        ASSERT_TRUE(GrabarDocumento(n->d));
        ASSERT_EQ(BorrarDocumento(n->d), Borrado::Hecho);
        // The invoice line still names the deleted note, and that number now matches only the
        // order or quotation.
        EXPECT_EQ(FlujoDePrueba::Enlaces(data::BaseFacturas, "FACTURASLineas", "FACTURAS2", "DocuViene", tomador),
                  QList<double>{fuente});

        auto f = FlujoDePrueba::Carga("FACT", tomador);
        ASSERT_EQ(BorrarDocumento(f->d), Borrado::Hecho);
        // Queries again at each call, so the same lambda serves for the links before and after the
        // taker is deleted.
        const auto lineas = [&] {
            return pedido ? FlujoDePrueba::Enlaces(data::BasePedidos, "PEDIDOSLineas", "PEDIDOS2", "DocuVa", fuente)
                          : FlujoDePrueba::Enlaces(data::BasePresupuestos, "PresupuestoLineas", "PRECOM2", "DocuVa",
                                                   fuente);
        };
        // Deleting the invoice must not touch these links: the order's line still points at note
        // 21, or the quotation's three lines at order 8.
        EXPECT_EQ(lineas(), k.tomadas);
        EXPECT_EQ(FlujoDePrueba::Reservado("TORNILLO", "0001"), k.reservadas);

        // The document that did take them frees them.
        auto d = FlujoDePrueba::Carga(pedido ? "ALBA" : "PEDI", tomador);
        ASSERT_EQ(BorrarDocumento(d->d), Borrado::Hecho);
        EXPECT_EQ(lineas(), k.liberadas);
        // The order's 4 units are reserved again once its note is gone; the quotation's order took
        // its 5 reserved units away with it.
        EXPECT_EQ(FlujoDePrueba::Reservado("TORNILLO", "0001"), k.reservadasLuego);
    }
}

// A periodic note's item whose line went into an invoice is the invoice's
// to put back: deleting the note leaves it billed, deleting the invoice
// makes it due again. The item of a line still pending goes back with the note.
TEST(Borrado, UnAlbaranPeriodicoDejaASuFacturaLosVencimientosQueFacturo)
{
    Cadena t;
    // Stores a customer's periodic item already moved on to 20/07/2026 and returns the record of
    // that move, with the row's key and the dates before and after. Putting the item back means
    // returning the row to 20/06/2026.
    const auto item = [](const char *articulo) {
        test::fila(data::RsclientescycTabla,
                   {{"clientescyccliente", "0000000042"}, {"clientescycarticulo", articulo}, {"clientescylineas", 1.0},
                    {"clientescycfecvcto", "20/07/2026"}, {"clientescycPE", "01"}, {"clientescycprecio", 10.0},
                    {"clientescycT", "1"}, {"clientescycunidades", 1.0}});
        FilaMovida m;
        m.fichero = "CLIENTES";
        m.tabla = "clientescyctabla";
        m.clave = {{"clientescycarticulo", articulo}, {"clientescyccliente", "0000000042"}, {"clientescylineas", 1.0}};
        m.antes = {{"clientescycfecvcto", "20/06/2026"}};
        m.despues = {{"clientescycfecvcto", "20/07/2026"}};
        m.rechazo = "vuelto a facturar";
        return m;
    };
    // Gives each item as "article date", sorted by article, so that TALADRO always comes before
    // TORNILLO in the lists compared.
    const auto vencimientos = [] {
        QStringList v;
        dao::RecordsetRef rs = data::BaseClientes->OpenRecordset(
            "SELECT clientescycarticulo, clientescycfecvcto FROM clientescyctabla ORDER BY clientescycarticulo",
            dao::RecordsetType::Snapshot);
        for (; !rs->eof(); rs->MoveNext())
            v << rs->value(0).toString().trimmed() + " " + rs->value(1).toString();
        rs->Close();
        return v;
    };

    auto a = FlujoDePrueba::Nuevo("ALBA");
    FlujoDePrueba::Linea(a->d, 1, "TORNILLO", 2);
    ASSERT_TRUE(GrabarDocumento(a->d));
    ASSERT_EQ(GeneroFactura(a->d), 100);
    auto n = FlujoDePrueba::Carga("ALBA", 20);
    // Added after the invoicing, this line is still pending: it allows the note to be deleted and
    // stands for the item that goes back with it.
    FlujoDePrueba::Linea(n->d, 2, "TALADRO", 1, "0002");
    ASSERT_TRUE(GrabarDocumento(n->d));
    // What the periodic run left in the note's trace: both months moved on.
    RastroDocumento r = LeeRastro("ALBA", 20, "00");
    ASSERT_TRUE(r.guardado);
    // Only the moved rows are replaced in the trace read from the note; the rest is saved back as
    // it was.
    r.movido = CodificaMovidas({item("TORNILLO"), item("TALADRO")});
    GuardaRastro("ALBA", 20, "00", r);

    n = FlujoDePrueba::Carga("ALBA", 20);
    ASSERT_EQ(BorrarDocumento(n->d), Borrado::Hecho);
    // TALADRO's line was pending, so its date returns with the note. TORNILLO's was invoiced and
    // keeps the later date, or it would be billed twice.
    EXPECT_EQ(vencimientos(), (QStringList{"TALADRO 20/06/2026", "TORNILLO 20/07/2026"}));
    EXPECT_EQ(FlujoDePrueba::Enlaces(data::BaseFacturas, "FACTURASLineas", "FACTURAS2", "DocuViene", 100),
              QList<double>{20});

    auto f = FlujoDePrueba::Carga("FACT", 100);
    ASSERT_EQ(BorrarDocumento(f->d), Borrado::Hecho);
    // The note no longer exists by now, yet the invoice's deletion still has to find the move
    // recorded for TORNILLO and undo it.
    EXPECT_EQ(vencimientos(), (QStringList{"TALADRO 20/06/2026", "TORNILLO 20/06/2026"}));
}

TEST(Borrado, DevolucionesYDocumentosDeCompra)
{
    Cadena t;
    auto v = FlujoDePrueba::Nuevo("DEVO");
    FlujoDePrueba::Linea(v->d, 1, "TORNILLO", 3);
    ASSERT_TRUE(GrabarDocumento(v->d));
    // A return puts units in, 100 + 3 = 103, so its deletion has to subtract them.
    t.stockEs(103, 10);
    // A return deleted takes out again what it put in.
    EXPECT_EQ(BorrarDocumento(v->d), Borrado::Hecho);
    t.stockEs(100, 10);

    // Writes a purchase header and one line of 4 TALADRO straight into the tables, without the
    // save routine. The prefixes p and q build the column names of header and line, and extra adds
    // header columns such as the link to a later document.
    const auto compra = [](dao::RecordsetRef &cab, dao::RecordsetRef &lin, const QString &p, const QString &q,
                           double numero, QVariantMap extra = {}) {
        extra.insert(p + "Numero", numero);
        extra.insert(p + "Canal", "00");
        test::fila(cab, extra);
        test::fila(lin, {{q + "Numero", numero}, {q + "Linea", 1.0}, {q + "Canal", "00"},
                         {q + "CodArticulo", "TALADRO"}, {q + "Cantidad", 4.0}, {q + "Almacen", "0002"}});
    };
    // Stands in for loading: a blank document is given the stored number and marked as loaded.
    // Without that mark the deletion does nothing.
    const auto cargado = [](const char *tipo, double numero) {
        auto d = FlujoDePrueba::Nuevo(tipo);
        FijaCaja(d->d, "cText61", QString::number(numero));
        d->d.DocumentoCargado = 1;
        return d;
    };
    // A purchase order releases the units it announced, unless it was carried on.
    compra(data::RsComprasPedidosTabla, data::RsComprasPedidosLineas, "ComprasPedidos", "ComprasPedidos2", 3);
    compra(data::RsComprasPedidosTabla, data::RsComprasPedidosLineas, "ComprasPedidos", "ComprasPedidos2", 4,
           {{"ComprasPedidosNumeroAlbara", "12"}});
    FlujoDePrueba::PonStock("TALADRO", "0002", 0);
    data::ActualizaStockPendiente("TALADRO", "0002", 8, 3, 1);
    for (const double numero : {3.0, 4.0})
        EXPECT_EQ(BorrarDocumento(cargado("CPED", numero)->d), Borrado::Hecho);
    // Of the 8 units announced, order 3 releases its 4. Order 4 was carried into note 12, so its
    // deletion releases none and 4 remain.
    EXPECT_EQ(data::LeeFilaStock("TALADRO", "0002")->pteEntrar, 4);

    // A purchase invoice frees every delivery note invoiced into it. Its line
    // came from the note it names, which keeps the stock it brought in.
    for (const double numero : {5.0, 6.0})
        compra(data::RsComprasAlbaranesTabla, data::RsCOMPRASALBARANESLineas, "COMPRASALBARAN", "COMPRASALBARAN2",
               numero, {{"COMPRASALBARANNumeroFactur", "9"}});
    // The header names only note 5, though notes 5 and 6 both point at invoice 9; the deletion
    // must free both.
    compra(data::RsComprasFacturaTabla, data::RsComprasFacturaSLineas, "ComprasFactura", "ComprasFacturaS2", 9,
           {{"ComprasFacturaNumeroAlbara", "5"}});
    data::BaseComprasFacturas->Execute("UPDATE ComprasFacturaSLineas SET ComprasFacturaS2DocuViene = 5");
    ASSERT_EQ(FlujoDePrueba::Stock("TALADRO", "0002"), 10);
    EXPECT_EQ(BorrarDocumento(cargado("CFAC", 9)->d), Borrado::Hecho);
    // The line names note 5 as its origin, so its 4 units are not taken out and the stock stays at
    // 10.
    EXPECT_EQ(FlujoDePrueba::Stock("TALADRO", "0002"), 10);
    EXPECT_EQ(FlujoDePrueba::Valor(data::BaseComprasAlbaranes, "SELECT COUNT(*) FROM ComprasAlbaranesTabla WHERE "
                                                               "COMPRASALBARANNumeroFactur IS NULL"),
              2);
    EXPECT_EQ(filas(data::BaseComprasFacturas, "ComprasFacturaSLineas"), 0);
}

// A purchase invoice made from an order gives the order back when it is
// deleted: pending again, announcing its units; an order carried into a
// delivery note of the invoice's number stays carried.
TEST(Borrado, UnaFacturaDeCompraDevuelveElPedidoDelQueSeHizo)
{
    Cadena t;
    // Writes a header and a line with extra columns for either. The common columns are inserted
    // last, so they win over the same key in the maps passed in.
    const auto fila = [](dao::RecordsetRef &cab, dao::RecordsetRef &lin, const QString &p, const QString &q,
                         double numero, const QVariantMap &cabecera, const QVariantMap &linea) {
        QVariantMap c = cabecera, l = linea;
        c.insert(p + "Numero", numero);
        c.insert(p + "Canal", "00");
        test::fila(cab, c);
        l.insert(q + "Numero", numero);
        l.insert(q + "Linea", 1.0);
        l.insert(q + "Canal", "00");
        l.insert(q + "CodArticulo", "TALADRO");
        l.insert(q + "Cantidad", 4.0);
        l.insert(q + "Almacen", "0002");
        test::fila(lin, l);
    };
    // Order 7 went into invoice 11, order 8 into delivery note 11.
    for (const double pedido : {7.0, 8.0})
        fila(data::RsComprasPedidosTabla, data::RsComprasPedidosLineas, "ComprasPedidos", "ComprasPedidos2", pedido,
             {{"ComprasPedidosNumeroAlbara", "11"}}, {});
    // Both orders hold 11 in the same column, which does not say whether it is an invoice or a
    // note. The origin on this line, order 7, is what tells them apart.
    fila(data::RsComprasFacturaTabla, data::RsComprasFacturaSLineas, "ComprasFactura", "ComprasFacturaS2", 11, {},
         {{"ComprasFacturaS2DocuViene", 7.0}});
    FlujoDePrueba::PonStock("TALADRO", "0002", 0);
    auto d = FlujoDePrueba::Nuevo("CFAC");
    FijaCaja(d->d, "cText61", "11");
    d->d.DocumentoCargado = 1;
    EXPECT_EQ(BorrarDocumento(d->d), Borrado::Hecho);
    EXPECT_EQ(FlujoDePrueba::Valor(data::BaseComprasPedidos,
                                   "SELECT COUNT(*) FROM ComprasPedidosTabla WHERE ComprasPedidosNumeroAlbara IS NULL AND "
                                   "ComprasPedidosNumero = 7"),
              1);
    EXPECT_EQ(FlujoDePrueba::Valor(data::BaseComprasPedidos,
                                   "SELECT COUNT(*) FROM ComprasPedidosTabla WHERE ComprasPedidosNumeroAlbara = '11' AND "
                                   "ComprasPedidosNumero = 8"),
              1);
    // Only order 7 announces its 4 units again; a result of 8 would mean that order 8 had been
    // released too.
    EXPECT_EQ(data::LeeFilaStock("TALADRO", "0002")->pteEntrar, 4);
}

// Covers when a deletion does nothing, for a document not loaded or of a kind it does not handle,
// and that a failure half-way leaves no partial change.
TEST(Borrado, SoloElDocumentoGuardadoYEnteroONada)
{
    Cadena t;
    auto p = t.presupuesto();
    // A new document showing a stored one's number deletes nothing.
    auto nuevo = FlujoDePrueba::Nuevo("PRES");
    FijaCaja(nuevo->d, "cText61", "0000000007");
    EXPECT_EQ(BorrarDocumento(nuevo->d), Borrado::Nada);
    EXPECT_EQ(filas(data::BasePresupuestos, "PresupuestoTabla"), 1);
    for (const char *tipo : {"PROF", "CDEV"}) {
        // The mark is set this time, so it is the type alone that makes the deletion do nothing.
        nuevo->d.TipoDocumento = tipo;
        nuevo->d.DocumentoCargado = 1;
        EXPECT_EQ(BorrarDocumento(nuevo->d), Borrado::Nada) << tipo;
    }

    // A deletion the files refuse half-way leaves everything as it was.
    ASSERT_EQ(GeneroAlbaran(p->d), 20);
    auto a = FlujoDePrueba::Carga("ALBA", 20);
    // Closing the stock database makes the deletion fail once it needs the stock.
    data::CierraBDStocks();
    t.guion.Responde(ui::vbOK);
    EXPECT_EQ(BorrarDocumento(a->d), Borrado::Fallo);
    EXPECT_TRUE(t.guion.Ultima().texto.startsWith("No se ha podido eliminar el documento."));
    EXPECT_EQ(filas(data::BaseAlbaranes, "AlbaranesTabla"), 1);
    EXPECT_EQ(filas(data::BaseAlbaranes, "ALBARANESLineas"), 3);
    // The quotation's links still name note 20, so the undoing reaches other documents' rows as
    // well as the note's own.
    EXPECT_EQ(FlujoDePrueba::Enlaces(data::BasePresupuestos, "PresupuestoLineas", "PRECOM2", "DocuVa", 7), veces(20, 3));
}

// Runs the menu over a table of document type, processed state and cycle flags. Sales documents
// depend on both; the purchase rows still offer conversions with a processed line and every flag
// at zero.
TEST(MenuProcesar, LasConversionesQueOfreceCadaDocumento)
{
    FlujoDePrueba t;
    const CicloVentas todos{0, 1, 1, 1, 1};
    // Only the third flag differs from the full set, and with it a quotation loses just the
    // conversion to an order.
    const CicloVentas sinPedidos{0, 1, 0, 1, 1};
    const CicloVentas ninguno{};
    const struct {
        const char *tipo;
        bool procesada;
        const CicloVentas &ciclo;
        bool pedido, albaran, factura;
    } casos[] = {
        {"PRES", false, todos, true, true, true},    {"PRES", true, todos, false, false, false},
        {"PRES", false, sinPedidos, false, true, true}, {"PEDI", false, todos, false, true, true},
        {"PEDI", true, todos, false, false, false},  {"ALBA", false, todos, false, false, true},
        {"FACT", false, todos, false, false, false}, {"DEVO", false, todos, false, false, false},
        {"CPED", true, ninguno, false, true, true},  {"CALB", true, ninguno, false, false, true},
        {"CFAC", false, todos, false, false, false},
    };
    for (const auto &k : casos) {
        auto doc = FlujoDePrueba::Nuevo(k.tipo);
        FlujoDePrueba::Linea(doc->d, 1, "TORNILLO", 1);
        FlujoDePrueba::Linea(doc->d, 2, "TALADRO", 1);
        if (k.procesada)
            FijaTextoCelda(doc->d, 2, C::DocuVa, "12");
        const OpcionesProcesar o = MuestraMenuProcesar(doc->d, k.ciclo);
        EXPECT_EQ(o.pedido, k.pedido) << k.tipo << k.procesada;
        EXPECT_EQ(o.albaran, k.albaran) << k.tipo << k.procesada;
        EXPECT_EQ(o.factura, k.factura) << k.tipo << k.procesada;
    }
    // The flags as the sales-cycle settings hold them.
    EXPECT_EQ(LeerCicloVentasFac(), todos);
    data::BaseCiclos->Execute("UPDATE CICLOTAB SET CICDOCU2 = '0', CICDOCU4 = 'x'");
    // CICDOCU2 feeds the third flag and CICDOCU4 the fifth. Text that is not a number, such as x,
    // reads as 0 and turns its conversion off.
    EXPECT_EQ(LeerCicloVentasFac(), (CicloVentas{0, 1, 0, 1, 0}));
}

} // namespace
