// A till's ticket is a delivery note carrying the till's code. In a company
// TORVEX made and holds open, the delivery note window shows it but neither
// saves it changed, deletes it nor turns it into an invoice; the sales-cycle
// window's list and the invoicing run of delivery notes leave it out, and
// invoice the ordinary note beside it.
#include "documents/VentanaDePrueba.h"

#include "data/companias/FormasPago.h"
#include "data/companias/PlanContable.h"
#include "data/maestros/Articulos.h"
#include "data/maestros/Clientes.h"
#include "data/ventas/Albaranes.h"
#include "data/ventas/Facturas.h"
#include "documents/ciclo/CicloVentas.h"
#include "documents/ciclo/ventana/PendientesCiclo.h"
#include "masters/tablas/TIVAS.h"
#include "programs/TORVEX/ArranqueTorvex.h"
#include "session/empresa/EMPRESA.h"
#include "session/mando/ValoresMando.h"
#include "support/ConexionesDePrueba.h"
#include "support/FilasGuardadas.h"
#include "support/InstalacionDePrueba.h"
#include "PasosDeTorvex.h"

#include <QMenu>

using namespace torvex;

namespace {

using C = documents::ColumnasLinea;

using test::FilasGuardadas;

// Each note's number, total, units and link, "|" between, ";" between notes.
std::string notas()
{
    return FilasGuardadas(data::BaseAlbaranes,
                 "SELECT c.ALBARANNumero, c.ALBARANTotal, l.ALBARAN2Cantidad, l.ALBARAN2DocuVa FROM AlbaranesTabla c "
                 "JOIN ALBARANESLineas l ON l.ALBARAN2Numero = c.ALBARANNumero AND l.ALBARAN2Canal = c.ALBARANCanal "
                 "ORDER BY 1")
        .join(';')
        .toStdString();
}

} // namespace

TEST(TicketsDeCaja, LaVentanaLosMuestraYNiLosCambiaNiLosBorraNiLosFactura)
{
    test::InstalacionDePrueba instalacion;
    instalacion.AbreTorvex();
    instalacion.AbreEnEsteProceso();
    test::DesconectaAlTerminar();
    programa::ConectaVentanas();
    ui::DialogosGuion guion;
    test::alTerminar([mando = session::mando()] { session::mando() = mando; });
    {
        session::mando().ModoTiposImpuesto = 1;
        masters::TIVAS v;
        test::activa(v);
        const masters::TIVAS::Fila &general = v.Filas(0);
        test::escribe(general.descripcion, "General");
        test::escribe(general.tipo, "21");
        test::escribe(general.clave, "1");
        v.BarraLateral()->ClickItem(v.BarraLateral()->FindItem(QStringLiteral("SALIR")));
    }
    {
        session::EMPRESA e;
        test::abreCuentasDeImpuestos(e, instalacion.empresa);
        e.Comando("GRABAR");
        e.close();
    }
    test::fila(data::Rscta, {{"numcuenta", "7000000001"}, {"titulodelacuenta", "Ventas de tornillería"}});
    test::fila(data::RsClientesTabla, {{"CliCodigo", "0000000002"}, {"CliNombre", "Ferretería Sol"},
                                       {"CliCif", "B12345678"}, {"CliPGC", 4300000002.0}, {"cliiva", 0.0},
                                       {"AgruparAlbaranes", "1"}, {"CliFormaPagoCodigo", "0002"},
                                       {"CliFormaPagoDesc", "Giro"}});
    test::fila(data::RsArticulosTabla, {{"ArtCodigo", "0000000001"}, {"Descripcion", "Tornillería"}, {"TipoIVA", "1"},
                                        {"TarifaPrecioVenta7", 100.0}, {"CuentaVentas", 7000000001.0}});

    // Two notes of one unit typed and saved; the second then stands as the
    // ticket till 0001 stored.
    for (int n = 1; n <= 2; ++n) {
        test::VentanaDePrueba w("ALBA");
        w.escribeCodigo("2");
        test::escribeCelda(w, 1, C::Articulo, "1");
        test::escribeCelda(w, 1, C::Cantidad, "1");
        w.Command2->click();
        ASSERT_EQ(w.Doc().DocumentoCargado, 1) << guion.Mensajes().join('|').toStdString();
        ASSERT_EQ(w.cText61->text().toInt(), n);
        w.close();
    }
    data::BaseAlbaranes->Execute("UPDATE AlbaranesTabla SET ALBARANCodigoCaja = '0001', ALBARANNumeroAperturaCierre = 1 "
                                 "WHERE ALBARANNumero = 2");
    const std::string guardadas = "1|121|1|0;2|121|1|0";
    ASSERT_EQ(notas(), guardadas);
    guion.Limpia();
    const QString aviso = QStringLiteral("Este albarán es un ticket de la caja 0001: se cambia, se cobra, se factura y "
                                         "se borra desde el terminal de venta.");

    test::VentanaDePrueba w("ALBA");
    ASSERT_TRUE(w.carga(2)) << "a ticket is shown";
    EXPECT_EQ(w.cText69->text(), "121,00");

    // Changed and saved: refused, nothing stored.
    test::escribeCelda(w, 1, C::Cantidad, "3");
    guion.Responde(ui::vbOK);
    w.Command2->click();
    EXPECT_EQ(guion.Mensajes(), QStringList{aviso});
    EXPECT_EQ(notas(), guardadas);

    // Deleted: refused before the deletion is asked about.
    ASSERT_TRUE(w.carga(2));
    guion.Limpia();
    guion.Responde(ui::vbOK);
    w.Command3->click();
    EXPECT_EQ(guion.Mensajes(), QStringList{aviso});
    EXPECT_EQ(notas(), guardadas);

    // "Procesar" into an invoice: refused before anything is saved.
    ASSERT_TRUE(w.carga(2));
    guion.Limpia();
    w.Command10->click();
    if (QMenu *m = w.ActiveBar21->Bands(QStringLiteral("POPUPPROCES"))->menu())
        m->hide();
    ui::CommandBarTool *factura = w.ActiveBar21->Tools(QStringLiteral("Tool3"));
    ASSERT_TRUE(factura && factura->Enabled());
    guion.Responde(ui::vbOK);
    factura->action()->trigger();
    EXPECT_EQ(guion.Mensajes(), QStringList{aviso});
    EXPECT_EQ(notas(), guardadas);
    EXPECT_TRUE(FilasGuardadas(data::BaseFacturas, "SELECT FACTURANumero FROM FacturaTabla").isEmpty());
    w.close();

    // The sales cycle lists the ordinary note alone, and a run handed both
    // invoices that one and leaves the ticket pending for its till.
    const std::vector<documents::DocumentoPendiente> pendientes = documents::LeePendientes("ALBA", "00", {});
    ASSERT_EQ(pendientes.size(), 1u);
    EXPECT_EQ(pendientes[0].numero, 1);
    guion.Limpia();
    const documents::ResultadoCiclo r = documents::FacturarAlbaranes(
        {"ALBA", "00", {{1, "Ferretería Sol", {1}}, {2, "Ferretería Sol", {1}}}});
    EXPECT_EQ(r.numeros, std::vector<double>{1}) << r.error.toStdString();
    EXPECT_EQ(notas(), "1|121|1|1;2|121|1|0");
    EXPECT_EQ(FilasGuardadas(data::BaseFacturas, "SELECT FACTURANumero, FACTURATotal FROM FacturaTabla"),
              QStringList{"1|121"});
}
