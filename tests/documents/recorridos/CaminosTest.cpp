// Documents stored by the roads without a document window (the periodic
// invoicing, the invoice import, the expenses, the till), then reopened,
// saved unchanged, changed and deleted in the window of their kind: a
// document whose road moves no stock never moves any, its road's payment is
// its own, a reopened expense keeps what it is owed and where it is posted,
// a stored figure stays as its road wrote it, and a deletion puts back what
// its road moved elsewhere.
#include "EmpresaRecorridos.h"

#include "data/companias/PlanContable.h"
#include "data/empresa/Contadores.h"
#include "data/maestros/Clientes.h"
#include "exchange/importacion/FacturasTraspasadas.h"
#include "exchange/importacion/Traspaso.h"
#include "finance/expenses/EscrituraGastos.h"
#include "finance/expenses/OperacionesGasto.h"
#include "finance/periodica/GeneracionPeriodica.h"
#include "finance/periodica/Vencimientos.h"
#include "pos/terminal/AlmacenTickets.h"
#include "pos/terminal/ConsultaTickets.h"
#include "pos/terminal/EstadoTerminal.h"
#include "pos/terminal/FacturaTicket.h"
#include "pos/terminal/LineasTicket.h"
#include "tests/exchange/importacion/OrigenesDePrueba.h"

using namespace torvex;
using namespace torvex::test;

namespace {

double ultimaFactura()
{
    return ValorDe(data::BaseFacturas, "SELECT MAX(FACTURANumero) FROM FacturaTabla", {}, 0.0).toDouble();
}

void cuenta(const char *numero, const char *titulo)
{
    data::CuentaEnCurso c;
    c.NumCuenta = QString::fromLatin1(numero);
    c.Titulo = QString::fromUtf8(titulo);
    EXPECT_TRUE(data::EscribeCuentaPlan(c));
}

// The journal's lines of a document: "account D|H amount" each, in entry and line order.
QStringList apuntesDe(const char *documento)
{
    QStringList v;
    for (const QVariantList &f :
         filasDe(data::BaseApuntes,
                 "SELECT CuentaAsiento, DebeAsiento, HaberAsiento FROM lineaapunte WHERE DocumentoAsiento = ? ORDER "
                 "BY NumeroAsiento, NumeroLinea",
                 {documento}))
        v << QStringLiteral("%1 %2 %3")
                 .arg(f[0].toString().trimmed(), f[1].toDouble() != 0 ? "D" : "H")
                 .arg(std::llround((f[1].toDouble() + f[2].toDouble()) / 166.386 * 100) / 100.0);
    return v;
}

} // namespace

// A periodic invoice moves no stock, whatever its window does with it; its
// deletion moves its item's due date back, once no later run invoiced the
// item again.
TEST(CaminosRecorridos, UnaFacturaPeriodicaNoMueveStockYBorradaDevuelveSuVencimiento)
{
    EmpresaRecorridos e;
    fila(data::RsclientescycTabla,
         {{"clientescyccliente", "0000000042"}, {"clientescycarticulo", "ART1"}, {"clientescylineas", 1.0},
          {"clientescycdescrip", "Cuota mensual"}, {"clientescycfecvcto", "31/01/2026"}, {"clientescycPE", "01"},
          {"clientescycprecio", 10.0}, {"clientescycunidades", 1.0}});
    const auto vencimiento = [] {
        data::BuscaFila(data::RsclientescycTabla, "clientescyccodigoindice", {"ART1", "0000000042", 1.0});
        return data::RsclientescycTabla->value("clientescycfecvcto").toString();
    };
    const auto genera = [] {
        std::vector<finance::VencimientoMarcado> lista;
        for (const finance::FilaVencimiento &f :
             finance::BuscaVencimientos(QDate(2026, 1, 1), QDate(2026, 12, 31), false).filas)
            lista.push_back({f, true});
        finance::OpcionesGeneracion o;
        o.fecha = QDate(2026, 3, 14);
        return finance::GeneraDocumentos(lista, o).documentos;
    };
    ASSERT_EQ(genera(), 1) << e.Mensajes().toStdString();
    const double primera = ultimaFactura();
    EXPECT_EQ(vencimiento(), "28/02/2026");
    EXPECT_EQ(EmpresaRecorridos::Stock("ART1"), 0);
    EXPECT_TRUE(EmpresaRecorridos::LibrosCuadrados());

    const struct {
        const char *paso;
        const char *unidades; // typed in the line, or nothing
    } pasos[] = {{"sin cambios", nullptr}, {"tres unidades", "3"}};
    for (const auto &p : pasos) {
        SCOPED_TRACE(p.paso);
        VentanaDeRecorrido w("FACT");
        w.Abre(primera);
        if (p.unidades)
            escribeCelda(w, 1, C::Cantidad, QLatin1String(p.unidades));
        EXPECT_TRUE(w.Graba()) << e.Mensajes().toStdString();
        EXPECT_EQ(EmpresaRecorridos::Stock("ART1"), 0);
        EXPECT_TRUE(EmpresaRecorridos::LibrosCuadrados());
    }

    // The next month's run: the first invoice's period was invoiced on.
    ASSERT_EQ(genera(), 1);
    const double segunda = ultimaFactura();
    EXPECT_EQ(vencimiento(), "28/03/2026");
    {
        VentanaDeRecorrido w("FACT");
        w.Abre(primera);
        e.guion.Responde(ui::vbYes).Responde(ui::vbOK);
        w.Command3->click();
        EXPECT_EQ(e.guion.Ultima().texto, "El vencimiento de ART1 del cliente 0000000042 se ha vuelto a facturar "
                                          "después de este documento: no se puede eliminar. Elimine antes el "
                                          "documento de su vencimiento siguiente.");
    }
    EXPECT_EQ(vencimiento(), "28/03/2026");
    for (const auto &[factura, antes] : {std::pair{segunda, "28/02/2026"}, std::pair{primera, "31/01/2026"}}) {
        VentanaDeRecorrido w("FACT");
        w.Abre(factura);
        w.Borra(e.guion);
        EXPECT_EQ(vencimiento(), antes) << e.Mensajes().toStdString();
        EXPECT_EQ(EmpresaRecorridos::Stock("ART1"), 0);
        EXPECT_TRUE(EmpresaRecorridos::LibrosCuadrados());
    }
    EXPECT_EQ(ultimaFactura(), 0);
}

// An imported invoice with its posting and its payment: the import moves no
// stock, and the window takes the import's payment for the invoice's own,
// saving it again in its place and keeping the settlement mark, or
// deleting it with the invoice.
TEST(CaminosRecorridos, UnaFacturaTraspasadaNoMueveStockYSuPagoEsElSuyo)
{
    EmpresaRecorridos e;
    cuenta("5720000001", "Banco");
    prueba::CarpetasVQ vq{freshDir(QStringLiteral("origen"))};
    prueba::Escribe(vq.empresa("FAC-00001.MDB"), prueba::EsquemaFacturasVQ(), "FACTURA",
                    {{{"FCFAC", "00010"}, {"FCFEC", "15/03/2026"}, {"FCNIF", "B12345678"}, {"CAJABA", "B"},
                      {"FCENTI", "2100"}, {"TIPOI1", 21.0}, {"BASE01", 100.0}, {"CUOII1", 21.0}, {"FCTOT2", 100.0},
                      {"FCIVA", 21.0}, {"FCTOTAL", 121.0}}});
    prueba::Escribe(vq.empresa("FAC-00001.MDB"), prueba::EsquemaFacturasVQ(), "FACLINE",
                    {{{"FCFANU", "00010"}, {"FCNULI", 1.0}, {"FCCO1", "ART1"}, {"FCUNIDADES1", 2.0}, {"FCHON1", 50.0},
                      {"FCIM1", "1"}, {"FCTOTUDS1", 100.0}}});
    {
        exchange::Traspaso t(vq.datos, e.instalacion.empresa);
        t.LEERFACTURA();
        t.contable();
        t.SALDAFACTURAS();
        EXPECT_TRUE(t.Informe().fallos.isEmpty()) << t.Informe().fallos.join(u'\n').toStdString();
    }
    alTerminar([] { exchange::CierraBDTraspasos(); });
    const QStringList importada{"4300000042 D 121", "7000000000 H 100", "4770000021 H 21", "5720000001 D 121",
                                "4300000042 H 121"};
    ASSERT_EQ(apuntesDe("0000000010"), importada) << e.Mensajes().toStdString();
    EXPECT_EQ(EmpresaRecorridos::Stock("ART1"), 0);
    EXPECT_TRUE(EmpresaRecorridos::LibrosCuadrados());

    {
        VentanaDeRecorrido w("FACT");
        w.Abre(10);
        EXPECT_TRUE(w.Graba()) << e.Mensajes().toStdString();
    }
    EXPECT_EQ(apuntesDe("0000000010"), importada) << "posted again as it was, its payment once";
    EXPECT_EQ(ValorDe(data::BaseApuntes, "SELECT MIN(ConceptoAsiento) FROM lineaapunte WHERE CuentaAsiento = "
                                         "'5720000001'")
                  .toString(),
              "Pago Ntra.Fra. 0000000010");
    EXPECT_EQ(EmpresaRecorridos::Saldo("4300000042"), 0);
    EXPECT_EQ(ValorDe(data::BaseFacturas, "SELECT FACTURAS2DocuVa FROM FACTURASLineas WHERE FACTURAS2Numero = 10")
                  .toDouble(),
              2)
        << "paid through the bank, as the import settled it";
    EXPECT_EQ(EmpresaRecorridos::Stock("ART1"), 0);
    EXPECT_TRUE(EmpresaRecorridos::LibrosCuadrados());

    {
        VentanaDeRecorrido w("FACT");
        w.Abre(10);
        w.Borra(e.guion);
    }
    EXPECT_EQ(apuntesDe("0000000010"), QStringList()) << e.Mensajes().toStdString();
    EXPECT_EQ(EmpresaRecorridos::Saldo("4300000042"), 0);
    EXPECT_EQ(EmpresaRecorridos::Stock("ART1"), 0);
    EXPECT_TRUE(EmpresaRecorridos::LibrosCuadrados());
}

// An expense stored still owed, reopened in the purchase invoice window:
// saved unchanged it stays owed, posted where its template posts it, its
// article's stock never moved; deleted, nothing of it stays. Its line's VAT
// quota holds the surcharge, as the window's does.
TEST(CaminosRecorridos, UnGastoReabiertoSigueDebiendoseEnSusCuentasYNoMueveStock)
{
    EmpresaRecorridos e;
    cuenta("6280000000", "Suministros");
    cuenta("4720000021", "H.P. IVA soportado 21%");
    data::EditaOAnadeFila(data::RsProveedoresTabla, "ProvCodigoIndice", {QStringLiteral("0000000012")}, [] {
        data::RsProveedoresTabla->setValue("ProvCodigo", QStringLiteral("0000000012"));
        data::RsProveedoresTabla->setValue("ProvNombre", QStringLiteral("Eléctrica del Turia"));
        data::RsProveedoresTabla->setValue("ProvCif", QStringLiteral("B46000000"));
        data::RsProveedoresTabla->setValue("ProvCuentaPGC", 4100000012.0);
    });
    // 21 % with a surcharge of 5,2 %, as code 5.
    data::EditaOAnadeFila(data::RsIVATAB, "INDIVA", {QStringLiteral("5")}, [] {
        data::RsIVATAB->setValue("CodiIVA", QStringLiteral("5"));
        data::RsIVATAB->setValue("TipoIVA", 21.0);
        data::RsIVATAB->setValue("RecaIVA", 5.2);
    });
    finance::GuardaOperacion({"0008", "Luz", {{1, "Base", "6280000000", "", "Debe"}, {2, "Cta_IVA", "4720000021", "", "Debe"},
                                               {3, "Cta_Recargo", "4720000021", "", "Debe"}, {4, "Total", "", "", "Haber"}}});
    const auto gasto = [](const char *iva, double cuota, std::optional<double> recargo, double total) {
        using E = finance::EntradaGastos;
        finance::FilaGasto f;
        f.PonCelda(E::ColTipo, "0008");
        f.PonCelda(E::ColSuDoc, "F-123");
        f.PonCelda(E::ColFecha, "14/03/2026");
        f.PonCelda(E::ColProveedor, "0000000012");
        f.PonCifra(E::ColBase, 100);
        f.PonCelda(E::ColIva, QLatin1String(iva));
        f.PonCifra(E::ColCuotaIva, cuota);
        f.PonCifra(E::ColRecargo, recargo);
        f.PonCifra(E::ColTotal, total);
        f.PonCelda(E::ColDescripcion, "Luz de marzo");
        const std::optional<finance::GastoGrabado> g = finance::GrabaGasto(f, false);
        return g ? g->numeroFactura.toDouble() : 0.0;
    };
    const auto cuotaLinea = [](double numero) {
        return ValorDe(data::BaseComprasFacturas, "SELECT ComprasFacturaS2CuotaIVA FROM ComprasFacturaSLineas WHERE "
                                                  "ComprasFacturaS2Numero = ? AND ComprasFacturaS2Canal = 'GS'",
                       {numero})
            .toDouble();
    };
    const double conRecargo = gasto("5", 21, 5.2, 126.2);
    ASSERT_GT(conRecargo, 0) << e.Mensajes().toStdString();
    EXPECT_DOUBLE_EQ(cuotaLinea(conRecargo), 26.2);

    const double numero = gasto("1", 21, std::nullopt, 121);
    ASSERT_GT(numero, 0) << e.Mensajes().toStdString();
    const QString documento = QStringLiteral("00000F-123");
    const auto articulo = [] { return EmpresaRecorridos::Stock("9999999999"); };
    EXPECT_EQ(articulo(), 0);
    const auto cuentaCero = [] {
        return ValorDe(data::BasePlanContable, "SELECT COUNT(*) FROM cta WHERE numcuenta = '0'", {}, 0).toInt();
    };
    {
        VentanaDeRecorrido w("CFAC", "GS");
        w.Abre(numero);
        ASSERT_EQ(w.cText72->text(), "0000000012") << e.Mensajes().toStdString();
        EXPECT_TRUE(w.Graba()) << e.Mensajes().toStdString();
    }
    EXPECT_EQ(ValorDe(data::BaseComprasFacturas, "SELECT IFNULL(ComprasFacturaNumFPAGO, '') FROM ComprasFacturaTabla "
                                                 "WHERE ComprasFacturaNumero = ? AND ComprasFacturaCanal = 'GS'",
                      {numero})
                  .toString(),
              "");
    EXPECT_EQ(ValorDe(data::BaseApuntes, "SELECT COUNT(*) FROM lineaapunte WHERE CuentaAsiento LIKE '57%'", {}, 0).toInt(), 0)
        << "nothing was paid";
    EXPECT_EQ(EmpresaRecorridos::Saldo("4100000012"), -24720) << "both expenses still owed";
    EXPECT_EQ(ValorDe(data::BaseApuntes, "SELECT COUNT(*) FROM lineaapunte WHERE CuentaAsiento = '6280000000' AND "
                                         "DebeAsiento > 0",
                      {}, 0)
                  .toInt(),
              2);
    EXPECT_EQ(cuentaCero(), 0);
    EXPECT_EQ(articulo(), 0);
    EXPECT_TRUE(EmpresaRecorridos::AsientosDescuadrados().isEmpty());

    {
        VentanaDeRecorrido w("CFAC", "GS");
        w.Abre(numero);
        w.Borra(e.guion);
    }
    EXPECT_EQ(ValorDe(data::BaseComprasFacturas, "SELECT COUNT(*) FROM ComprasFacturaTabla", {}, 0).toInt(), 1)
        << e.Mensajes().toStdString();
    EXPECT_EQ(EmpresaRecorridos::Saldo("4100000012"), -12620);
    EXPECT_EQ(articulo(), 0);
    EXPECT_EQ(cuentaCero(), 0);
    EXPECT_TRUE(EmpresaRecorridos::AsientosDescuadrados().isEmpty());
}

// A paid ticket of the till and its invoice made at the till (F12): the
// ticket reopened in its window keeps its line's discount as the till
// stored it; the invoice's lines are the ticket's, and a change to their
// units is refused; the invoice deleted, the ticket is a paid one again,
// for the closing to invoice, its units still out.
TEST(CaminosRecorridos, LaFacturaDeUnTicketNoCambiaSusLineasYBorradaDevuelveElTicketAlCierre)
{
    EmpresaRecorridos e;
    pos::terminal() = pos::EstadoTerminal{};
    alTerminar([] { pos::terminal() = pos::EstadoTerminal{}; });
    pos::EstadoTerminal &t = pos::terminal();
    t.CajaActiva = QStringLiteral("0001");
    t.CanalCaja = QStringLiteral("T1");
    t.NumeroAperturaActiva = 1;
    t.FormatoCantidad = t.FormatoPrecio = t.FormatoImporte = QStringLiteral("##,##0.00");

    pos::LineaTicket l;
    l.Articulo = QStringLiteral("ART1");
    l.Descripcion = QStringLiteral("Artículo 1");
    l.Cantidad = 2;
    l.Precio = 12.10;
    l.Dto = 10;
    l.Iva = 21;
    l.TipoIva = 1;
    l.Almacen = QStringLiteral("0001");
    l.CtaVentas = QStringLiteral("7000000000");
    pos::LineasTicket::CalculaPrecioLinea(l, false);
    ASSERT_EQ(l.DtoTotal, documents::Importe::DeCifra(2));
    pos::TicketPantalla ticket;
    ticket.Numero = 1;
    ticket.Estado = QStringLiteral("0");
    ticket.Lineas = {l};
    const pos::ResultadoGuardado guardado = pos::AlmacenTickets::GuardarTicket(ticket, 1, "0001", "0002");
    ASSERT_TRUE(guardado.guardado) << guardado.error.toStdString();
    const double numero = guardado.numero;
    EXPECT_EQ(EmpresaRecorridos::Stock("ART1"), -2);
    const auto descuento = [numero] {
        return ValorDe(data::BaseAlbaranes, "SELECT ALBARAN2CuotaDesc FROM ALBARANESLineas WHERE ALBARAN2Numero = ? AND "
                                            "ALBARAN2Canal = 'T1'",
                       {numero})
            .toDouble();
    };
    const auto estado = [numero] {
        return ValorDe(data::BaseAlbaranes,
                       QStringLiteral("SELECT %1 FROM AlbaranesTabla WHERE ALBARANNumero = ? AND ALBARANCanal = 'T1'")
                           .arg(data::CampoEstadoTicket),
                       {numero})
            .toInt();
    };
    EXPECT_DOUBLE_EQ(descuento(), 2);
    EXPECT_TRUE(EmpresaRecorridos::LibrosCuadrados());

    {
        VentanaDeRecorrido w("ALBA", "T1");
        w.Abre(numero);
        ASSERT_EQ(w.CUERPOFA->TextMatrix(1, C::Articulo), "ART1") << e.Mensajes().toStdString();
        // The ticket is the till's: the office's window shows it and stores nothing of it,
        // and says so before it asks about the till's customer's missing tax code.
        e.guion.Limpia();
        e.guion.Responde(ui::vbOK);
        w.Doc().Modificado = true; // what the click saves is all the window holds
        EXPECT_FALSE(w.Graba());
        EXPECT_EQ(e.guion.Mensajes(), QStringList{QStringLiteral("Este albarán es un ticket de la caja 0001: se cambia, se "
                                                                 "cobra, se factura y se borra desde el terminal de venta.")})
            << e.Mensajes().toStdString();
    }
    EXPECT_DOUBLE_EQ(descuento(), 2) << "the till's figures stay as the till stored them";
    EXPECT_EQ(EmpresaRecorridos::Stock("ART1"), -2);

    // F12: the ticket stored again as invoiced, then its invoice made from
    // it as the till shows it.
    const std::optional<pos::TicketPantalla> leido = pos::ConsultaTickets::LeerTicket(numero);
    ASSERT_TRUE(leido);
    ASSERT_TRUE(pos::AlmacenTickets::GuardarTicket(*leido, 5, "0001", "0002").guardado);
    EXPECT_DOUBLE_EQ(descuento(), 2);
    pos::FacturaHecha hecha;
    {
        VentanaDeRecorrido w("ALBA", "T1");
        w.Abre(numero);
        ASSERT_EQ(w.Doc().DocumentoCargado, 1);
        hecha = pos::FacturaDeTicket(w.Doc());
    }
    ASSERT_GT(hecha.numero, 0) << hecha.motivo.toStdString() << e.Mensajes().toStdString();
    EXPECT_EQ(estado(), 5);
    EXPECT_EQ(EmpresaRecorridos::Stock("ART1"), -2);
    EXPECT_TRUE(EmpresaRecorridos::LibrosCuadrados());

    {
        VentanaDeRecorrido w("FACT", "T1");
        w.Abre(hecha.numero);
        escribeCelda(w, 1, C::Cantidad, "1");
        e.guion.Limpia();
        e.guion.Responde(ui::vbOK);
        EXPECT_FALSE(w.Graba());
        ASSERT_EQ(e.guion.Peticiones().size(), 1) << e.Mensajes().toStdString();
        // Its units are the ticket's: corrected at the till, which the refusal says.
        EXPECT_TRUE(e.guion.Ultima().texto.contains(QStringLiteral("La línea 1 de esta factura viene del ticket nº %1 de "
                                                                   "la caja 0001")
                                                        .arg(qint64(numero))))
            << e.Mensajes().toStdString();
        EXPECT_TRUE(e.guion.Ultima().texto.contains(QStringLiteral("haga una devolución en el terminal de la caja")))
            << e.Mensajes().toStdString();
    }
    EXPECT_EQ(EmpresaRecorridos::Stock("ART1"), -2);
    {
        VentanaDeRecorrido w("FACT", "T1");
        w.Abre(hecha.numero);
        w.Borra(e.guion);
    }
    EXPECT_EQ(ValorDe(data::BaseFacturas, "SELECT COUNT(*) FROM FacturaTabla", {}, 0).toInt(), 0)
        << e.Mensajes().toStdString();
    EXPECT_EQ(estado(), 1) << "paid, for the closing";
    EXPECT_EQ(ValorDe(data::BaseAlbaranes, "SELECT ALBARAN2DocuVa FROM ALBARANESLineas WHERE ALBARAN2Canal = 'T1'")
                  .toDouble(),
              0);
    EXPECT_EQ(EmpresaRecorridos::Stock("ART1"), -2);
    EXPECT_TRUE(EmpresaRecorridos::LibrosCuadrados());
}
