// A till of a company made as the user makes one, from its first day: the
// closing of its cash sales posts their payment as F12 does.

#include "data/CierraBases.h"
#include "data/maestros/Clientes.h"
#include "data/companias/CreacionEmpresa.h"
#include "data/companias/CuentasImpuestos.h"
#include "data/companias/EntidadesBancarias.h"
#include "data/companias/Empresas.h"
#include "data/companias/MaestroCuentas.h"
#include "data/companias/PlanContable.h"
#include "data/companias/Operaciones.h"
#include "data/companias/SesionEmpresa.h"
#include "data/Filas.h"
#include "data/empresa/Apuntes.h"
#include "data/empresa/TiposIva.h"
#include "data/maestros/Representantes.h"
#include "data/sesion/Cajas.h"
#include "data/ventas/Facturas.h"
#include "documents/contabilizacion/ContabilizacionDocumentos.h"
#include "documents/grabacion/PasosDocumento.h"
#include "platform/core/Reloj.h"
#include "platform/core/Sesion.h"
#include "platform/ui/DialogosGuion.h"
#include "platform/ui/Formats.h"
#include "documents/motor/Importe.h"
#include "pos/terminal/AlmacenTickets.h"
#include "pos/terminal/ArqueoCaja.h"
#include "pos/terminal/BasesTerminal.h"
#include "pos/terminal/CierreCaja.h"
#include "pos/terminal/EstadoTerminal.h"
#include "pos/terminal/FacturaTicket.h"
#include "pos/terminal/ImpresionFactura.h"
#include "pos/terminal/ImpresionTicket.h"
#include "pos/terminal/LineasTicket.h"
#include "pos/terminal/SesionCaja.h"
#include "programs/QuintavoTerm/CierreTerminal.h"
#include "programs/QuintavoTerm/IMFACTERMINAL.h"
#include "resources/Recursos.h"
#include "support/ClienteConNombre.h"
#include "documents/motor/Conversiones.h"
#include "platform/ui/grid/FlexGrid.h"

#include <QLineEdit>
#include "session/empresa/estatus.h"
#include "support/TestEnv.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace torvex;

namespace {

class CierreEmpresaNueva : public ::testing::Test
{
protected:
    void SetUp() override
    {
        data::CIERRABASES();
        pos::terminal() = pos::EstadoTerminal{};
        test::alTerminar([] {
            pos::terminal() = pos::EstadoTerminal{};
            FijaAhora(QDateTime());
            data::CIERRABASES();
        });
        FijaAhora(QDateTime(QDate(2026, 6, 15), QTime(21, 0)));
        // As the terminal starts: invoices post.
        documents::InstalaContabilizacion();
        test::alTerminar([] { documents::FijaPasosContables(nullptr); });
        sesion().EjercicioActivo = "2026";
        sesion().UsuarioActivo = "0001";
        sesion().DigitosCuenta = 10;
        data::CreaBDEmpresas();
        data::AbreBDEmpresas();
        // The master chart the program ships, as far as a till's day needs it.
        QFile::remove(data::RutaMaestroCuentas());
        data::CreaBDMaestroCuentas();
        data::AbreBDMaestroCuentas();
        for (const auto &[numero, titulo] : {std::pair{"430", "Clientes"}, std::pair{"477", "H.P. IVA repercutido"},
                                             std::pair{"570", "Caja, euros"}, std::pair{"700", "Ventas de mercaderías"}}) {
            data::RsBcta->AddNew();
            data::RsBcta->setValue("Bnumcuenta", QString::fromLatin1(numero));
            data::RsBcta->setValue("Btitulodelacuenta", QString::fromUtf8(titulo));
            data::RsBcta->Update();
        }
        data::CierraBDMaestroCuentas();
        test::alTerminar([] { QFile::remove(data::RutaMaestroCuentas()); });
        // TORVEX's company window: the folder, then its progress window.
        ASSERT_TRUE(data::CreacionEmpresa::PreparaCarpeta("00042"));
        data::sesionEmpresa().CodigoElegido = "00042";
        session::estatus progreso;
        progreso.Creador();
        ASSERT_TRUE(progreso.Fallos().isEmpty()) << progreso.Fallos().join('\n').toStdString();
        data::RsEMP->AddNew();
        data::RsEMP->setValue("MENUMEMPRESA", QStringLiteral("00042"));
        data::RsEMP->setValue("MENOMBRE", QStringLiteral("Droguería Nueva"));
        data::RsEMP->Update();
        ASSERT_TRUE(FijaEmpresaActiva(QStringLiteral("00042")));
        data::CreaBDCajas();
        data::AbreBDCajas();
        data::CreaBDRepresentantes();
        data::AbreBDRepresentantes();
        // The shipped till, opened by its first seller.
        pos::EstadoTerminal &t = pos::terminal();
        t.CajaActiva = QStringLiteral("0001");
        t.VendedorActivo = QStringLiteral("0001");
        pos::AbreBasesTerminal();
        // The program's VAT types, as shipped: type 1 is 21 %.
        data::EditaOAnadeFila(data::RsIVATAB, "INDIVA", {QStringLiteral("1")}, [] {
            data::RsIVATAB->setValue("CodiIVA", QStringLiteral("1"));
            data::RsIVATAB->setValue("TipoIVA", 21.0);
        });
        // The company window's VAT accounts, as it proposes them and the user keeps them.
        data::CuentasImpuestos cuentas;
        cuentas.tipoIva[0] = QStringLiteral("21,00");
        ASSERT_TRUE(data::RellenaCuentas(cuentas, 10));
        data::EscribeCasillas(QStringLiteral("00042"), cuentas);
        data::GuardaCuentas(cuentas, {}, {});
        // The article window's sales account of the article sold, and the
        // cash account of the chart.
        for (const auto &[numero, titulo] :
             {std::pair{"7000000000", "Ventas de mercaderías"}, std::pair{"5700000000", "Caja, euros"}}) {
            data::Rscta->AddNew();
            data::Rscta->setValue("numcuenta", QString::fromLatin1(numero));
            data::Rscta->setValue("titulodelacuenta", QString::fromUtf8(titulo));
            data::Rscta->Update();
        }
        pos::CalculaFormatosDecimales();
        t.CanalCaja = pos::LeeCanalCaja(t.CajaActiva);
        const std::optional<double> sesion = pos::SesionCaja::CompruebaAperturaCaja([] { return 50.0; });
        ASSERT_TRUE(sesion);
        t.NumeroAperturaActiva = *sesion;
    }

    // A ticket paid in cash ("Contado", the till's own method), its lines
    // of (units, price with VAT) at 21 %.
    static pos::TicketPantalla vendeLineas(std::initializer_list<std::pair<const char *, const char *>> lineas,
                                           const QString &descripcion = {})
    {
        pos::TicketPantalla t;
        t.Numero = pos::AlmacenTickets::SigNumTic();
        t.Cliente.Nombre = QStringLiteral("Ventas de Contado");
        for (const auto &[unidades, precio] : lineas) {
            pos::LineaTicket l;
            l.Articulo = QStringLiteral("JABON");
            l.Descripcion = descripcion;
            l.Cantidad = pos::LineasTicket::Numero(QString::fromLatin1(unidades));
            l.Precio = pos::LineasTicket::Numero(QString::fromLatin1(precio));
            l.Iva = 21;
            l.TipoIva = 1;
            l.CtaVentas = QStringLiteral("7000000000");
            pos::LineasTicket::CalculaPrecioLinea(l, false);
            t.Lineas << l;
        }
        const pos::ResultadoGuardado r = pos::AlmacenTickets::GuardarTicket(t, 1, "0001", "0001");
        EXPECT_TRUE(r.guardado) << r.error.toStdString();
        t.Numero = r.numero;
        t.Estado = QStringLiteral("1");
        return t;
    }

    static double vende(const char *unidades, const char *precio, pos::TicketPantalla *pantalla = nullptr)
    {
        const pos::TicketPantalla t = vendeLineas({{unidades, precio}});
        if (pantalla)
            *pantalla = t;
        return t.Numero;
    }

    // Each line of the journal as "entry|account|D or H".
    static QStringList asientos()
    {
        QStringList apuntes;
        dao::RecordsetRef x = data::BaseApuntes->OpenRecordset(
            "SELECT NumeroAsiento, CuentaAsiento, DebeAsiento FROM lineaapunte ORDER BY NumeroAsiento, NumeroLinea",
            dao::RecordsetType::Snapshot);
        for (; !x->eof(); x->MoveNext())
            apuntes << x->value(0).toString() + u'|' + x->value(1).toString() +
                           (x->value(2).toDouble() > 0 ? "|D" : "|H");
        x->Close();
        return apuntes;
    }

    ui::DialogosGuion guion;
};

// The closing of a day of cash sales: with the banks as the company was
// made, their payment goes into the cash account; with the banks as a user
// may have left them, nothing is stored and the user reads what to set, and
// where, before any invoice is made.
TEST_F(CierreEmpresaNueva, ElCierreDeVentasAlContadoPagaEnCajaComoF12ODiceQueFalta)
{
    vende("10", "1,00");
    vende("7", "0,35");
    vende("1", "76,28");
    const pos::ArqueoCaja::Datos contados = pos::ArqueoCaja::CargaDatos("0001", pos::terminal().NumeroAperturaActiva);
    const pos::ArqueoCaja::Grabacion arqueo =
        pos::ArqueoCaja::GrabaArqueo("0001", pos::terminal().NumeroAperturaActiva, 138.73, 138.73, contados);
    ASSERT_TRUE(arqueo.grabado) << arqueo.error.toStdString();
    const struct {
        const char *caso;
        const char *rompe, *arregla; // on the bank entities file
        const char *falta;           // what the user reads; none when the closing closes
    } casos[] = {
        {"no bank to choose", "UPDATE ENTIDAD SET ENTDESCRI = NULL",
         "UPDATE ENTIDAD SET ENTDESCRI = 'CAJA' WHERE ENTCODIGO = '9999'",
         "- Las facturas de los tickets cobrados con «Contado» se pagan en el banco de cobro, y la empresa no tiene "
         "ninguno: dé de alta en Archivo → Datos financieros → Entidades bancarias la entidad 9999 CAJA para cobrar "
         "en caja, o un banco con su cuenta contable.\n"},
        {"no cash entity, a bank without its account in its place",
         "UPDATE ENTIDAD SET ENTCODIGO = '0001', ENTDESCRI = 'Banco Sol' WHERE ENTCODIGO = '9999'",
         "UPDATE ENTIDAD SET ENTCODIGO = '9999', ENTDESCRI = 'CAJA' WHERE ENTCODIGO = '0001'",
         "- El banco 0001, en el que se pagan las facturas de los tickets cobrados con «Contado», no tiene cuenta "
         "contable: désela en Archivo → Datos financieros → Entidades bancarias.\n"},
        // A bank beside it, lower in code order, leaves the cash chosen.
        {"as the company was made: 9999 CAJA, with a bank added",
         "INSERT INTO ENTIDAD (ENTCODIGO, ENTDESCRI) VALUES ('0001', 'Banco Sol')", "", nullptr},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        if (*c.rompe)
            data::BaseEntidadesBancarias->Execute(QString::fromUtf8(c.rompe));
        guion.Limpia();
        // What is missing is said before the closing is asked for.
        if (c.falta)
            guion.Responde(ui::vbOK);
        else
            guion.Responde(ui::vbYes).Responde(ui::vbOK).Responde(ui::vbNo).Responde(ui::vbOK);
        quintavo::AccionesCierre a;
        a.saldo = 138.73;
        a.arqueo = arqueo.numero;
        EXPECT_EQ(quintavo::RealizaCierre(a), !c.falta) << guion.Mensajes().join(" | ").toStdString();
        EXPECT_EQ(pos::SesionCaja::SesionAbierta("0001").has_value(), c.falta != nullptr);
        if (c.falta) {
            EXPECT_TRUE(guion.Mensajes().join(u'\n').contains(QString::fromUtf8(c.falta)))
                << guion.Mensajes().join(" | ").toStdString();
            EXPECT_EQ(guion.Peticiones().size(), 1) << "what is missing, and no question";
            EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join(u'\n').toStdString();
            EXPECT_TRUE(guion.Ultima().texto.endsWith("La caja sigue abierta. Vuelva a realizar el cierre para terminarlo."))
                << guion.Ultima().texto.toStdString();
            data::BaseEntidadesBancarias->Execute(QString::fromUtf8(c.arregla));
        }
    }

    // The customer of the till groups its tickets: one invoice for what they collected.
    QStringList v;
    dao::RecordsetRef f = data::BaseFacturas->OpenRecordset(
        "SELECT FACTURANumero, FACTURATotal FROM FacturaTabla ORDER BY FACTURANumero", dao::RecordsetType::Snapshot);
    for (; !f->eof(); f->MoveNext())
        v << QStringLiteral("%1|%2").arg(f->value(0).toInt()).arg(f->value(1).toDouble());
    f->Close();
    EXPECT_EQ(v, (QStringList{"1|88.73"})) << "the refused closings left no invoice";
    // entry|account|side: the invoice, then its payment into the cash account.
    const QStringList apuntes = asientos();
    EXPECT_EQ(apuntes, (QStringList{"0000001|4300000001|D", "0000001|7000000000|H", "0000001|4770000021|H",
                                    "0000002|5700000000|D", "0000002|4300000001|H"}));
}

TEST_F(CierreEmpresaNueva, F12MuestraLaFacturaQueGraboYPagaEnCajaComoElCierre)
{
    pos::TicketPantalla t;
    vende("1", "76,28", &t);
    ASSERT_TRUE(pos::AlmacenTickets::GuardarTicket(t, 5, "0001", "0001").guardado);
    pos::terminal().TicketAFacturar = t.Numero;
    pos::terminal().TipoDocumento = QStringLiteral("ALBA");
    quintavo::IMFACTERMINAL w;
    w.Form_Load();
    ASSERT_TRUE(w.HayFactura()) << guion.Mensajes().join(" | ").toStdString();
    // The window shows the invoice it stored, whole.
    EXPECT_EQ(documents::NumeroInicial(w.cText61->text()), 1);
    EXPECT_EQ(w.cText72->text().trimmed(), "0000000001");
    EXPECT_EQ(w.cText69->text().trimmed(), "76,28");
    EXPECT_EQ(w.CUERPOFA->TextMatrix(1, 0).trimmed(), "JABON");
    const QStringList apuntes = asientos();
    EXPECT_EQ(apuntes, (QStringList{"0000001|4300000001|D", "0000001|7000000000|H", "0000001|4770000021|H",
                                    "0000002|5700000000|D", "0000002|4300000001|H"}));
}

// The same without anyone at the window, as a hidden driver invoices a
// ticket to a named customer: an unknown code keeps the till's customer,
// a known one gives the invoice its name, tax code and account, and what
// the ticket charged stays (its cash payment, no prompt-payment discount).
TEST_F(CierreEmpresaNueva, UnTicketSeFacturaAUnClienteConNombreSinVentana)
{
    test::AltaClienteConNombre();
    pos::TicketPantalla t;
    vende("2", "10,00", &t);
    ASSERT_TRUE(pos::AlmacenTickets::GuardarTicket(t, 5, "0001", "0001").guardado);
    pos::terminal().TicketAFacturar = t.Numero;
    quintavo::IMFACTERMINAL w;
    w.CargaTicket();
    guion.Responde(ui::vbNo);
    EXPECT_FALSE(pos::ClienteDeFactura(w.Doc(), QStringLiteral("77")));
    EXPECT_EQ(w.cText72->text().trimmed(), "0000000001");
    EXPECT_TRUE(pos::ClienteDeFactura(w.Doc(), QStringLiteral("5")));
    w.HazFactura();
    ASSERT_TRUE(w.HayFactura()) << guion.Mensajes().join(" | ").toStdString();
    dao::RecordsetRef f = data::BaseFacturas->OpenRecordset(
        "SELECT FACTURANumcli, FACTURANombrecli, FACTURANifCliente, FACTURANumFPAGO, FACTURATotal FROM FacturaTabla",
        dao::RecordsetType::Snapshot);
    ASSERT_TRUE(f->hasCurrent());
    QStringList factura;
    for (int i = 0; i < 5; ++i)
        factura << f->value(i).toString().trimmed();
    f->Close();
    EXPECT_EQ(factura.join(u'|').toStdString(), "0000000005|Bar Pepe, S.L.|B26123456|0001|20");
    const QStringList apuntes = asientos();
    EXPECT_EQ(apuntes, (QStringList{"0000001|4300000005|D", "0000001|7000000000|H", "0000001|4770000021|H",
                                    "0000002|5700000000|D", "0000002|4300000005|H"}));
    EXPECT_EQ(guion.Pendientes(), 0);
}

// The lines of an invoice made from tickets, as the shipped invoice layout
// prints them: each line's units × price is its amount, as on its ticket
// (prices with VAT, which the paper says), and the totals are what was
// collected; by F12 and by the closing alike.
TEST_F(CierreEmpresaNueva, LasLineasDeLaFacturaDeTicketsMultiplicanComoSeCobraron)
{
    recursos::InstalaRecursos();
    QString error;
    const auto formato = pos::ImpresionTicket::LeeFormato(QStringLiteral("Factura1.fct"), &error);
    ASSERT_TRUE(formato) << error.toStdString();
    // The invoice's lines and foot as printed, and each line's units × price
    // less its discount against its amount.
    const auto impresa = [&](double numero) {
        const QByteArray bytes =
            pos::ImpresionFactura::Copia(numero, pos::terminal().CanalCaja, *formato, 42, QStringLiteral("i"));
        QStringList lineas;
        for (const QByteArray &b : bytes.split('\n')) {
            // The printer's code page: the euro sign is byte 0x80.
            const QString l = QString::fromLatin1(b).chopped(b.endsWith('\r') ? 1 : 0).replace(QChar(0x80), u'€');
            if (l.startsWith(QStringLiteral("Jab")) || l.startsWith(QStringLiteral("TOTAL")) ||
                l.startsWith(QStringLiteral("Precios")) || l.startsWith(QStringLiteral("Suma")) ||
                l.contains(QStringLiteral("%")))
                lineas << l.trimmed().simplified();
            if (!l.startsWith(QStringLiteral("Jab")))
                continue;
            const double q = *ui::LeeNumero(l.mid(9, 7).trimmed());
            const double p = *ui::LeeNumero(l.mid(16, 8).trimmed());
            const double d = ui::LeeNumero(l.mid(24, 4).trimmed()).value_or(0);
            const double i = *ui::LeeNumero(l.mid(32, 8).trimmed());
            const double bruto = documents::Importe::Redondea(q * p).Double();
            EXPECT_DOUBLE_EQ(documents::Importe::Redondea(bruto - bruto * d / 100).Double(), i) << l.toStdString();
        }
        return lineas;
    };

    // F12: 7 × 0,35 and 3 × 1,00, whose prices without VAT (0,29 and 0,83)
    // multiply out to a cent more than the lines' bases.
    pos::TicketPantalla f12 = vendeLineas({{"7", "0,35"}, {"3", "1,00"}}, QStringLiteral("Jabón"));
    ASSERT_TRUE(pos::AlmacenTickets::GuardarTicket(f12, 5, "0001", "0001").guardado);
    pos::terminal().TicketAFacturar = f12.Numero;
    pos::terminal().TipoDocumento = QStringLiteral("ALBA");
    {
        quintavo::IMFACTERMINAL w;
        w.Form_Load();
        ASSERT_TRUE(w.HayFactura()) << guion.Mensajes().join(" | ").toStdString();
    }
    EXPECT_EQ(impresa(1), (QStringList{"Jabón 7,00 0,35 21 2,45", "Jabón 3,00 1,00 21 3,00", "% IVA Base Cuota",
                                       "21,00% 4,50 0,95", "Suma 4,50 0,95", "TOTAL € 5,45",
                                       "Precios e importes con IVA incluido"}));

    // The closing: 7 × 0,32 and one at 76,28 on one ticket, two units at
    // 1,00 on another, both on the cash customer's one invoice. It adds up
    // its tickets as their notes have them: bases 64,89 + 1,65 and VAT
    // 13,63 + 0,35, what each ticket's paper says.
    vendeLineas({{"7", "0,32"}, {"1", "76,28"}}, QStringLiteral("Jabón"));
    vendeLineas({{"2", "1,00"}}, QStringLiteral("Jabón"));
    const pos::ArqueoCaja::Datos contados = pos::ArqueoCaja::CargaDatos("0001", pos::terminal().NumeroAperturaActiva);
    const pos::ArqueoCaja::Grabacion arqueo =
        pos::ArqueoCaja::GrabaArqueo("0001", pos::terminal().NumeroAperturaActiva, 135.97, 135.97, contados);
    ASSERT_TRUE(arqueo.grabado) << arqueo.error.toStdString();
    guion.Limpia();
    guion.Responde(ui::vbYes).Responde(ui::vbOK).Responde(ui::vbNo).Responde(ui::vbOK);
    quintavo::AccionesCierre a;
    a.saldo = 135.97;
    a.arqueo = arqueo.numero;
    ASSERT_TRUE(quintavo::RealizaCierre(a)) << guion.Mensajes().join(" | ").toStdString();
    EXPECT_EQ(impresa(2), (QStringList{"Jabón 7,00 0,32 21 2,24", "Jabón 1,00 76,28 21 76,28", "Jabón 2,00 1,00 21 2,00",
                                       "% IVA Base Cuota", "21,00% 66,54 13,98", "Suma 66,54 13,98", "TOTAL € 80,52",
                                       "Precios e importes con IVA incluido"}));
}

} // namespace
