// A till's invoice opened in TORVEX's invoice window, on a company TORVEX
// made: it charges what its ticket collected, so the office changes none of
// its price, discount, units or lines, whether F12 or the till's closing
// made it, and the refusal names the till.

#include "data/CierraBases.h"
#include "data/Filas.h"
#include "data/contabilidad/CuentasPlan.h"
#include "data/contabilidad/GrabacionApuntes.h"
#include "data/empresa/Apuntes.h"
#include "data/maestros/Articulos.h"
#include "data/ventas/Facturas.h"
#include "documents/VentanaDePrueba.h"
#include "documents/contabilizacion/ContabilizacionDocumentos.h"
#include "documents/grabacion/PasosDocumento.h"
#include "exchange/series/asiscambio.h"
#include "platform/core/Redondeo.h"
#include "platform/core/Reloj.h"
#include "platform/ui/DialogosGuion.h"
#include "pos/terminal/AlmacenTickets.h"
#include "pos/terminal/ArqueoCaja.h"
#include "pos/terminal/BasesTerminal.h"
#include "pos/terminal/EstadoTerminal.h"
#include "pos/terminal/LineasTicket.h"
#include "pos/terminal/SesionCaja.h"
#include "programs/QuintavoTerm/CierreTerminal.h"
#include "programs/QuintavoTerm/IMFACTERMINAL.h"
#include "resources/Recursos.h"
#include "support/FacturaEnInstalacion.h"
#include "support/FilasGuardadas.h"
#include "support/InstalacionDePrueba.h"
#include "support/TerminalDePrueba.h"
#include "PasosDeTorvex.h"

#include <QComboBox>
#include <QTest>

#include <functional>

using namespace torvex;
using namespace torvex::test;

namespace {

// The company TORVEX made, opened in this process with its till 0001 open
// by its seller with 50 in the drawer; VAT at 21 % with its accounts, a
// cash and a sales account. The day is 15/06/2026.
class FacturaDeCaja : public ::testing::Test
{
protected:
    void SetUp() override
    {
        pos::terminal() = pos::EstadoTerminal{};
        alTerminar([] { pos::terminal() = pos::EstadoTerminal{}; });
        alTerminar([antes = session::estado()] { session::estado() = antes; });
        FijaAhora(QDateTime(QDate(2026, 6, 15), QTime(10, 30)));
        alTerminar([] { FijaAhora(QDateTime()); });
        recursos::InstalaRecursos();
        instalacion.AbreConSusOpciones();
        documents::InstalaContabilizacion();
        alTerminar([] { documents::FijaPasosContables(nullptr); });
        IvaGeneralConSusCuentas(instalacion.empresa);
        for (const auto &[numero, titulo] :
             {std::pair{"5700000000", "Caja"}, std::pair{"7000000000", "Ventas de mercaderías"}}) {
            data::CuentaEnCurso c;
            c.NumCuenta = QString::fromLatin1(numero);
            c.Titulo = QString::fromUtf8(titulo);
            ASSERT_TRUE(data::EscribeCuentaPlan(c));
        }
        fila(data::RsArticulosTabla, {{"ArtCodigo", "JABON"}, {"Descripcion", "Jabón de sosa"}, {"TPVPrecio", 12.10},
                                      {"TipoIVA", "1"}, {"CuentaVentas", 7000000000.0}});
        pos::EstadoTerminal &t = test::AbreTerminalDePrueba();
        const std::optional<double> sesion = pos::SesionCaja::CompruebaAperturaCaja([] { return 50.0; });
        ASSERT_TRUE(sesion);
        t.NumeroAperturaActiva = *sesion;
    }

    // Two units at 12,10 less 10 %, 21,78 (or the units and price given,
    // without discount) paid in cash ("Contado", the till's own method), as
    // the till stores it: paid (1), or paid and to be invoiced at once (5).
    static pos::TicketPantalla vende(int estado, double cantidad = 2, double precio = 12.10, double dto = 10)
    {
        pos::TicketPantalla t;
        t.Numero = pos::AlmacenTickets::SigNumTic();
        t.Cliente.Nombre = QStringLiteral("Ventas de Contado");
        pos::LineaTicket l;
        l.Articulo = QStringLiteral("JABON");
        l.Descripcion = QStringLiteral("Jabón de sosa");
        l.Cantidad = cantidad;
        l.Precio = precio;
        l.Dto = dto;
        l.Iva = 21;
        l.TipoIva = 1;
        l.CtaVentas = QStringLiteral("7000000000");
        pos::LineasTicket::CalculaPrecioLinea(l, false);
        t.Lineas << l;
        const pos::ResultadoGuardado r = pos::AlmacenTickets::GuardarTicket(t, estado, "0001", "0001");
        EXPECT_TRUE(r.guardado) << r.error.toStdString();
        t.Numero = r.numero;
        return t;
    }

    // F12 on the ticket (the units and price given, without discount): the
    // till's invoice window makes and shows it.
    void factura12(double cantidad = 2, double precio = 12.10, double dto = 10)
    {
        const pos::TicketPantalla t = vende(5, cantidad, precio, dto);
        pos::terminal().TicketAFacturar = t.Numero;
        pos::terminal().TipoDocumento = QStringLiteral("ALBA");
        quintavo::IMFACTERMINAL w;
        w.Form_Load();
        ASSERT_TRUE(w.HayFactura()) << guion.Mensajes().join(" | ").toStdString();
    }

    // The day's closing, counted as what the drawer holds: it invoices the
    // ticket paid in cash.
    void cierre()
    {
        vende(1);
        const pos::ArqueoCaja::Datos contados = pos::ArqueoCaja::CargaDatos("0001", pos::terminal().NumeroAperturaActiva);
        const pos::ArqueoCaja::Grabacion arqueo =
            pos::ArqueoCaja::GrabaArqueo("0001", pos::terminal().NumeroAperturaActiva, 71.78, 71.78, contados);
        ASSERT_TRUE(arqueo.grabado) << arqueo.error.toStdString();
        // Closed, told what it invoiced, not printed, and the till's program ends.
        guion.Responde(ui::vbYes).Responde(ui::vbOK).Responde(ui::vbNo).Responde(ui::vbOK);
        quintavo::AccionesCierre a;
        a.saldo = 71.78;
        a.arqueo = arqueo.numero;
        ASSERT_TRUE(quintavo::RealizaCierre(a)) << guion.Mensajes().join(" | ").toStdString();
        ASSERT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join(" | ").toStdString();
    }

    // The invoice as stored: its total and VAT, the line's price, discount,
    // units and VAT class, and the debit of the cash account, "|" between.
    static QString guardada()
    {
        return FilasGuardadas(data::BaseFacturas,
                              "SELECT f.FACTURATotal, f.FACTURAIVA, COUNT(*), MIN(l.FACTURAS2Precio), "
                              "MIN(l.FACTURAS2Descuento), MIN(l.FACTURAS2Cantidad), MIN(l.FACTURAS2RegIva) FROM "
                              "FacturaTabla f JOIN "
                              "FACTURASLineas l ON l.FACTURAS2Numero = f.FACTURANumero AND l.FACTURAS2Canal = "
                              "f.FACTURACanal GROUP BY f.FACTURANumero")
                   .join(';') +
               QStringLiteral("|caja ") +
               QString::number(RedondeaImporte(FilasGuardadas(data::BaseApuntes,
                                                              "SELECT TOTAL(DebeAsiento) FROM lineaapunte WHERE "
                                                              "CuentaAsiento = '5700000000'")
                                                   .value(0)
                                                   .toDouble() /
                                               data::PesetasPorEuro));
    }

    void cambiosEnLaOficina();

    InstalacionDePrueba instalacion;
    ui::DialogosGuion guion;
};

// Each change typed on invoice 1, opened by its number and saved: what the
// ticket collected stays stored, and a change of it is refused, before the
// missing tax code of the till's customer is asked about.
void FacturaDeCaja::cambiosEnLaOficina()
{
    ASSERT_NO_FATAL_FAILURE(PermiteCorregirFacturas(instalacion.empresa));
    const QString lineas = QStringLiteral("La línea 1 de esta factura viene del ticket nº 1 de la caja 0001, que la "
                                          "cobró así: su precio y su descuento no se cambian aquí. Para corregir la "
                                          "venta, haga una devolución en el terminal de la caja.");
    const QString anadida = QStringLiteral("Esta factura es de la caja 0001 y factura lo que cobraron sus tickets: no se "
                                           "le pueden añadir líneas.");
    const QString total = QStringLiteral("Esta factura es de la caja 0001 y factura lo que cobraron sus tickets, "
                                         "21,78: no se puede cambiar su total. Para corregir la venta, haga una "
                                         "devolución en el terminal de la caja.");
    const QString unidades = QStringLiteral("La línea 1 de esta factura viene del ticket nº 1 de la caja 0001, que la "
                                            "cobró así: su artículo, su almacén y sus unidades no se cambian aquí. "
                                            "Para corregir la venta, haga una devolución en el terminal de la caja.");
    const struct {
        const char *cambio;
        std::function<void(VentanaDePrueba &)> hazlo;
        QString rechazo; // empty: saved
    } cambios[] = {
        {"nada", [](VentanaDePrueba &) {}, {}},
        // Nothing read anew: the line keeps the till's VAT class.
        {"su artículo de nuevo", [](VentanaDePrueba &w) { escribeCelda(w, 1, C::Articulo, "JABON"); }, {}},
        {"precio 6,05", [](VentanaDePrueba &w) { escribeCelda(w, 1, C::Precio, "6,05"); }, lineas},
        {"descuento 50", [](VentanaDePrueba &w) { escribeCelda(w, 1, C::Descuento, "50"); }, lineas},
        {"una línea más",
         [](VentanaDePrueba &w) {
             escribeCelda(w, 2, C::Articulo, "JABON");
             escribeCelda(w, 2, C::Cantidad, "1");
             escribeCelda(w, 2, C::Precio, "10");
         },
         anadida},
        {"unidades 3", [](VentanaDePrueba &w) { escribeCelda(w, 1, C::Cantidad, "3"); }, unidades},
        {"descuento general 20", [](VentanaDePrueba &w) { escribe(w.Text1, "20"); }, total},
    };
    // 18,00 and its VAT 3,78: what the ticket collected.
    const QString cobrada = guardada();
    ASSERT_EQ(cobrada, "21.78|3.78|1|10|10|2|1|caja 21.78") << guion.Mensajes().join(" | ").toStdString();
    for (const auto &c : cambios) {
        SCOPED_TRACE(c.cambio);
        VentanaDePrueba w("FACT");
        ASSERT_TRUE(w.carga(1));
        EXPECT_EQ(w.cText69->text(), "21,78");
        c.hazlo(w);
        guion.Limpia();
        // The till's customer has no tax number: saved all the same.
        guion.Responde(c.rechazo.isEmpty() ? ui::vbYes : ui::vbOK);
        w.Command2->click();
        const QString sinCif = QStringLiteral("Está a punto de grabar un documento sin CIF. ¿Seguro que desea continuar?");
        if (c.rechazo.isEmpty())
            EXPECT_EQ(guion.Mensajes(), QStringList{sinCif});
        else
            EXPECT_EQ(guion.Mensajes(),
                      (QStringList{QStringLiteral("No se ha podido grabar el documento. No se ha guardado ninguno de "
                                                  "sus datos.\n") +
                                   c.rechazo}));
        EXPECT_EQ(guardada(), cobrada);
    }
}

// A change refused on a till's invoice stays on screen as work not saved:
// Salir asks whether to save it, and the refusal names the till whether
// posted invoices may be corrected or not (no switch lets a till's invoice
// change). Left without saving, the invoice is as the till made it.
TEST_F(FacturaDeCaja, UnCambioRechazadoPreguntaAlSalirYElRechazoNombraLaCaja)
{
    ASSERT_NO_FATAL_FAILURE(factura12());
    const QString cobrada = guardada();
    const QString rechazo = QStringLiteral("No se ha podido grabar el documento. No se ha guardado ninguno de sus datos.\n"
                                           "La línea 1 de esta factura viene del ticket nº 1 de la caja 0001, que la "
                                           "cobró así: su precio y su descuento no se cambian aquí. Para corregir la "
                                           "venta, haga una devolución en el terminal de la caja.");
    const QString salir = QStringLiteral("El documento tiene cambios que no se han grabado. ¿Desea grabarlo antes de "
                                         "salir?");
    for (const bool corregibles : {false, true}) {
        SCOPED_TRACE(corregibles ? "facturas contabilizadas modificables" : "facturas contabilizadas bloqueadas");
        if (corregibles) {
            ASSERT_NO_FATAL_FAILURE(PermiteCorregirFacturas(instalacion.empresa));
        }
        VentanaDePrueba w("FACT");
        ASSERT_TRUE(w.carga(1));
        escribeCelda(w, 1, C::Precio, "6,05");
        guion.Limpia();
        guion.Responde(ui::vbOK);
        w.Command2->click();
        EXPECT_EQ(guion.Mensajes(), QStringList{rechazo}) << "refused before the tax code is asked about";
        // Salir: Cancelar keeps the window and its work, No grabar leaves it.
        guion.Limpia();
        guion.Responde(ui::vbCancel);
        w.Command5->click();
        EXPECT_TRUE(w.isVisible()) << "cancelled, the window stays";
        guion.Responde(ui::vbNo);
        w.Command5->click();
        EXPECT_EQ(guion.Mensajes(), (QStringList{salir, salir}));
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(guion.Pendientes(), 0);
        EXPECT_EQ(guardada(), cobrada);
    }
}

TEST_F(FacturaDeCaja, LaFacturaDeF12NoCambiaEnLaOficina)
{
    ASSERT_NO_FATAL_FAILURE(factura12());
    ASSERT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join(" | ").toStdString();
    cambiosEnLaOficina();
}

TEST_F(FacturaDeCaja, LaFacturaDelCierreNoCambiaEnLaOficina)
{
    ASSERT_NO_FATAL_FAILURE(cierre());
    cambiosEnLaOficina();
}

// Three units at 10,00 with their VAT, 30,00: the ticket's base, 24,79,
// charged at 8,263 each (8,26 would give 24,78), with VAT of 5,21. 8,26 typed
// over it, less than a cent off, is another price: refused for its price,
// not only for the total it would move, and nothing stored changes.
TEST_F(FacturaDeCaja, UnPrecioDeMasDecimalesCambiadoSeRechazaPorSuPrecio)
{
    ASSERT_NO_FATAL_FAILURE(factura12(3, 10.00, 0));
    ASSERT_NO_FATAL_FAILURE(PermiteCorregirFacturas(instalacion.empresa));
    const QString cobrada = guardada();
    ASSERT_EQ(cobrada, "30|5.21|1|8.263|0|3|1|caja 30") << guion.Mensajes().join(" | ").toStdString();
    VentanaDePrueba w("FACT");
    ASSERT_TRUE(w.carga(1));
    escribeCelda(w, 1, C::Precio, "8,26");
    guion.Limpia();
    guion.Responde(ui::vbOK);
    w.Command2->click();
    EXPECT_EQ(guion.Mensajes(),
              QStringList{QStringLiteral("No se ha podido grabar el documento. No se ha guardado ninguno de sus datos.\n"
                                         "La línea 1 de esta factura viene del ticket nº 1 de la caja 0001, que la "
                                         "cobró así: su precio y su descuento no se cambian aquí. Para corregir la "
                                         "venta, haga una devolución en el terminal de la caja.")});
    EXPECT_EQ(guardada(), cobrada);
}

// The office's series transfer window: delivery notes of 00 to 01, the
// ticket's row ticked and "Empezar"; what the window said.
QStringList trasladaA01(ui::DialogosGuion &guion, double ticket)
{
    exchange::asiscambio v;
    activa(v);
    const auto lista = [&](const char *nombre) { return v.findChild<QComboBox *>(QString::fromLatin1(nombre)); };
    lista("Combo1")->setCurrentText(QStringLiteral("Albaran"));
    lista("Combo2")->setCurrentIndex(lista("Combo2")->findData(QStringLiteral("00")));
    lista("Combo3")->setCurrentIndex(lista("Combo3")->findData(QStringLiteral("01")));
    v.Comando(QStringLiteral("LEE"));
    auto *reja = v.findChild<ui::FlexGrid *>(QStringLiteral("vsFlexGrid1"));
    for (int f = 1; f < reja->Rows(); ++f)
        if (reja->ValueMatrix(f, 2) == ticket)
            reja->setCellChecked(ui::CellRange(f, 3), ui::FlexGrid::Checked);
    guion.Limpia();
    guion.Responde(ui::vbOK);
    v.Comando(QStringLiteral("EMPEZAR"));
    v.close();
    return guion.Mensajes();
}

// Two cash tickets at the open till, 1,00 and 0,35, and the office's series
// transfer offered the first: refused, naming its till and session, it stays
// in the till's series (it went to 01, the closing invoiced the 0,35 alone
// and the 1,00 the drawer took was in no invoice). The count and closing
// invoice both, 1,35 with 51,35 in the drawer; closed and invoiced, the
// ticket moves.
TEST_F(FacturaDeCaja, ElTrasladoDeSerieDejaElTicketHastaQueSuCierreLoFactura)
{
    data::BaseContadores->Execute("INSERT INTO ContadorTabla (IdContador, Noserie) VALUES ('01', 'Tienda')");
    const double uno = vende(1, 1, 1.00, 0).Numero;
    const double dos = vende(1, 1, 0.35, 0).Numero;
    ASSERT_EQ(uno, 1);
    ASSERT_EQ(dos, 2);
    const auto series = [] {
        return FilasGuardadas(data::BaseAlbaranes,
                              "SELECT ALBARANNumero, ALBARANCanal FROM AlbaranesTabla ORDER BY ALBARANNumero");
    };
    EXPECT_EQ(trasladaA01(guion, uno),
              QStringList{QStringLiteral("Estos documentos no se han trasladado:\nAlbaran 1: es un ticket de la caja "
                                         "0001 que su sesión nº %1 aún no ha cerrado y facturado: el cierre de la "
                                         "caja lo factura en su serie\n\nAlbaran 1: un ticket así se traslada una vez "
                                         "que el cierre de su caja lo ha facturado: cierre antes su caja en el terminal.")
                              .arg(qint64(pos::terminal().NumeroAperturaActiva))});
    EXPECT_EQ(series(), (QStringList{"1|00", "2|00"}));

    const pos::ArqueoCaja::Datos contados = pos::ArqueoCaja::CargaDatos("0001", pos::terminal().NumeroAperturaActiva);
    const pos::ArqueoCaja::Grabacion arqueo =
        pos::ArqueoCaja::GrabaArqueo("0001", pos::terminal().NumeroAperturaActiva, 51.35, 51.35, contados);
    ASSERT_TRUE(arqueo.grabado) << arqueo.error.toStdString();
    guion.Limpia();
    guion.Responde(ui::vbYes).Responde(ui::vbOK).Responde(ui::vbNo).Responde(ui::vbOK);
    quintavo::AccionesCierre a;
    a.saldo = 51.35;
    a.arqueo = arqueo.numero;
    ASSERT_TRUE(quintavo::RealizaCierre(a)) << guion.Mensajes().join(" | ").toStdString();
    EXPECT_TRUE(guion.Mensajes().join(u'|').contains(QStringLiteral("Se ha emitido 1 factura de la serie 00: número 1.")))
        << guion.Mensajes().join(" | ").toStdString();
    EXPECT_EQ(FilasGuardadas(data::BaseFacturas, "SELECT FACTURANumero, FACTURACanal, FACTURATotal FROM FacturaTabla"),
              QStringList{"1|00|1.35"});
    EXPECT_EQ(FilasGuardadas(data::BaseAlbaranes,
                             "SELECT ALBARAN2Numero, ALBARAN2DocuVa FROM ALBARANESLineas ORDER BY ALBARAN2Numero"),
              (QStringList{"1|1", "2|1"}));

    EXPECT_EQ(trasladaA01(guion, uno), QStringList());
    EXPECT_EQ(series(), (QStringList{"1|01", "2|00"}));
}

} // namespace
