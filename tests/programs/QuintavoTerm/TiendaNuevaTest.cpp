// A shop's first day at the till, on a company TORVEX's own creation path
// made: its own seller, three articles with barcodes, a ticket printer and a
// customer display on serial ports, the shipped ticket layout.
#include "programs/QuintavoTerm/CierreTerminal.h"
#include "programs/QuintavoTerm/FCobrar.h"
#include "programs/QuintavoTerm/FMovimientos.h"
#include "programs/QuintavoTerm/FInicio.h"
#include "programs/QuintavoTerm/GanchosFacturaTerminal.h"
#include "programs/QuintavoTerm/IMFACTERMINAL.h"
#include "programs/QuintavoTerm/PosAb.h"
#include "EntradaEnCaja.h"
#include "programs/QuintavoTerm/frmApertura.h"
#include "programs/QuintavoTerm/frmArqueoyCierre.h"
#include "programs/QuintavoTerm/frmConsultaTickets.h"

#include "data/CierraBases.h"
#include "data/Filas.h"
#include "data/companias/CuentasImpuestos.h"
#include "data/companias/Empresas.h"
#include "data/companias/FichaEmpresa.h"
#include "data/companias/FormasPago.h"
#include "data/companias/Movimientos.h"
#include "data/companias/Operaciones.h"
#include "data/companias/PlanContable.h"
#include "data/companias/RecibosCartera.h"
#include "data/empresa/Apuntes.h"
#include "data/empresa/BarraPrincipal.h"
#include "data/empresa/TiposIva.h"
#include "data/maestros/Articulos.h"
#include "data/maestros/Clientes.h"
#include "data/maestros/Representantes.h"
#include "data/sesion/Cajas.h"
#include "data/sesion/Dispositivos.h"
#include "data/companias/Stocks.h"
#include "data/ventas/Albaranes.h"
#include "documents/contabilizacion/ContabilizacionDocumentos.h"
#include "documents/grabacion/PasosDocumento.h"
#include "documents/motor/ColumnasLinea.h"
#include "documents/motor/Conversiones.h"
#include "documents/motor/Importe.h"
#include "documents/ventana/ControlesPorNombre.h"
#include "documents/ventana/IMFAC.h"
#include "finance/vat300/M300.h"
#include "data/ventas/Facturas.h"
#include "platform/ui/Formats.h"
#include "platform/report/Impresoras.h"
#include "platform/report/ParametrosInforme.h"
#include "platform/report/VistaPrevia.h"
#include "platform/core/ProgramFolder.h"
#include "platform/core/Reloj.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/CommandBarTool.h"
#include "platform/ui/DialogosGuion.h"
#include "platform/ui/grid/FlexGrid.h"
#include "pos/cajas/Cajas.h"
#include "pos/terminal/ArqueoCaja.h"
#include "pos/terminal/BasesTerminal.h"
#include "pos/terminal/DispositivosTerminal.h"
#include "pos/terminal/EstadoTerminal.h"
#include "pos/terminal/InicioTerminal.h"
#include "pos/terminal/AlmacenTickets.h"
#include "pos/terminal/LineasTicket.h"
#include "pos/terminal/SesionCaja.h"
#include "reports/dialogo/LISTA.h"
#include "reports/dialogo/ValoresLista.h"
#include "resources/Recursos.h"
#include "session/mando/ArranqueProgramas.h"
#include "programs/Suite/RevisionVentanas.h"
#include "support/ClienteConNombre.h"
#include "support/FilasGuardadas.h"
#include "support/Espera.h"
#include "support/FacturaEnInstalacion.h"
#include "support/InstalacionDePrueba.h"
#include "support/Pseudoterminal.h"
#include "support/PuestosALaVez.h"
#include "support/TecleoEnRejilla.h"
#include "support/TextoPdf.h"
#include "support/TicketImpreso.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <cmath>
#include <functional>
#include <memory>

using namespace torvex;
using namespace torvex::quintavo;

namespace {

class TiendaNueva : public ::testing::Test
{
protected:
    void SetUp() override
    {
        pos::terminal() = pos::EstadoTerminal{};
        pos::FijaFinTerminal([this] { ++fines_; });
        test::alTerminar([] {
            pos::terminal() = pos::EstadoTerminal{};
            pos::DispositivosTerminal::actual().Cierra();
            pos::FijaFinTerminal({});
            documents::FijaPasosContables(nullptr);
            IMFACTERMINAL::ganchos() = {};
            FijaAhora(QDateTime());
            data::CIERRABASES();
        });
        FijaAhora(QDateTime(QDate(2026, 6, 15), QTime(10, 30, 5)));
        // As the terminal's start leaves the program.
        recursos::InstalaRecursos();
        documents::InstalaContabilizacion();
        InstalaGanchosFacturaTerminal();

        ASSERT_TRUE(FijaEmpresaActiva(instalacion_.empresa));
        sesion().EjercicioActivo = instalacion_.ejercicio;
        sesion().DigitosCuenta = 10;
        pos::terminal().CajaActiva = QStringLiteral("0001");
        data::AbreBDEmpresas();
        data::AbreBDCajas();
        data::AbreBDDispositivos();
        pos::AbreBasesTerminal();
        // The VAT rates and their accounts, as the README's first steps make them.
        test::TiposIvaConSusCuentas(instalacion_.empresa, {21, 10});
        test::CuentasDeVentasYCaja();
        const struct {
            const char *codigo, *nombre;
            double precio;
            const char *iva, *barras;
        } articulos[] = {
            {"0000000001", "Pan de barra", 1.00, "2", "8410000000011"},
            {"0000000002", "Sal fina", 0.35, "1", "8410000000028"},
            {"0000000003", "Pilas AA", 8.00, "1", "8410000000035"},
            {"0000000004", "Queso curado", 18.90, "2", "8410000000042"},
        };
        for (const auto &a : articulos)
            data::BaseArticulos->Execute("INSERT INTO ArticulosTabla (ArtCodigo, Descripcion, TPVPrecio, TipoIVA, "
                                         "ARTIMENSAJECODIGOBARRAS, CuentaVentas) VALUES (?, ?, ?, ?, ?, ?)",
                                         {QString::fromLatin1(a.codigo), QString::fromUtf8(a.nombre), a.precio,
                                          QString::fromLatin1(a.iva), QString::fromLatin1(a.barras), 7000000000.0});
        // A printer of 42 columns and a two-line AEDEX display of 20, both serial.
        const auto linea = [](const dao::RecordsetRef &rs, const QString &raiz, const QVariant &puerto) {
            rs->setValue(raiz + "Puerto", puerto);
            rs->setValue(raiz + "Velocidad", 9600.0);
            rs->setValue(raiz + "BitsDatos", 8.0);
            rs->setValue(raiz + "Paridad", QStringLiteral("N"));
            rs->setValue(raiz + "Protocolo", 0.0);
            rs->setValue(raiz + "BitsParada", 1.0);
        };
        ASSERT_TRUE(data::EditaOAnadeFila(data::RsImpresorasTabla, "DispImpIndice", {QStringLiteral("0001")}, [&] {
            data::RsImpresorasTabla->setValue("DispImpCodigo", QStringLiteral("0001"));
            data::RsImpresorasTabla->setValue("DispImpNombre", QStringLiteral("Impresora del mostrador"));
            data::RsImpresorasTabla->setValue("dispimpTipoPuerto", QStringLiteral("Serie"));
            linea(data::RsImpresorasTabla, "DispImp", QStringLiteral("COM3"));
            data::RsImpresorasTabla->setValue("DispImpNumeroColumnas", QStringLiteral("42"));
            data::RsImpresorasTabla->setValue("DispImpCortePapel", QStringLiteral("i"));
            data::RsImpresorasTabla->setValue("DispImpAbreCajon", QStringLiteral("p0") + QChar(0x19) + QChar(0xFA));
        }));
        ASSERT_TRUE(data::EditaOAnadeFila(data::RsVisorTabla, "DispVisIndice", {QStringLiteral("0001")}, [&] {
            data::RsVisorTabla->setValue("DispVisCodigo", QStringLiteral("0001"));
            data::RsVisorTabla->setValue("DispVisNombre", QStringLiteral("Visor del mostrador"));
            data::RsVisorTabla->setValue("DispVisModelo", QStringLiteral("4"));
            data::RsVisorTabla->setValue("DispVisNumLineas", QStringLiteral("2"));
            data::RsVisorTabla->setValue("DispVisCaracLinea", QStringLiteral("20"));
            linea(data::RsVisorTabla, "DispVis", QStringLiteral("4"));
        }));
        ASSERT_FALSE(data::EditaOAnadeFila(data::RsGruposTabla, "DispGrpIndice", {QStringLiteral("0001")}, [] {
            data::RsGruposTabla->setValue("DispGrpImpresora", QStringLiteral("0001"));
            data::RsGruposTabla->setValue("DispGrpVisor", QStringLiteral("0001"));
        }));
        data::CIERRABASES();
        sesion() = Sesion{};
        ASSERT_TRUE(impresora_.Abierto() && pantallaCliente_.Abierto());
    }

    // The till as its program starts it: the company's own seller logs in
    // with the installation's initial password, the till opens with 50.
    PosAb *abreCaja() { return test::EntraEnLaCaja(inicio_, venta_, "0001", "plixor", "50"); }

    // The till opened and its first ticket, a "Sal fina" of 0,35, paid in cash.
    PosAb *abreCajaConUnaVenta()
    {
        PosAb *p = abreCaja();
        if (p) {
            teclea("2");
            teclea("1");
            cobra("1");
        }
        return p;
    }

    // The company's "Decimales en Cantidades", as TORVEX's company window stores it.
    void decimalesCantidades(const char *decimales)
    {
        data::AbreBDEmpresas();
        data::DatosEmpresa d;
        ASSERT_TRUE(data::FichaEmpresa::Lee(instalacion_.empresa, d));
        d.fa[11] = QString::fromLatin1(decimales);
        data::FichaEmpresa::Escribe(d);
        data::CIERRABASES();
    }

    // What the printer got, up to `bytes`.
    QByteArray impreso(const QByteArray &esperado) { return impresora_.Lee(int(esperado.size())); }

    // Pays the ticket on screen with what the seller types (nothing: Enter
    // alone), the method chosen `flechas` down from the till's own; `visto`
    // takes the window's total, amount owed, change and refund notice.
    void cobra(const char *entrega, int flechas = 0, QStringList *visto = nullptr, bool devuelveActivacion = true,
               PosAb *pantalla = nullptr)
    {
        PosAb &venta = pantalla ? *pantalla : venta_;
        QTimer::singleShot(0, [=] {
            auto *d = qobject_cast<FCobrar *>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            if (visto)
                *visto << d->Label3()->text() << d->Text3()->text() << d->Label9()->text() << d->Devolucion()->text();
            test::PagaEnLaVentana(d, QString::fromLatin1(entrega), flechas);
        });
        QTest::keyClick(venta.POSREJA(), Qt::Key_F5);
        if (!devuelveActivacion)
            return;
        // A desktop hands the screen its activation back; offscreen the test does.
        venta.activateWindow();
        ASSERT_TRUE(torvex::test::EsperaActiva(&venta));
    }

    // The screen as the seller sees it at 1280x1024, another window over the
    // sales screen when there is one.
    void pantalla(const QString &nombre, QWidget *encima = nullptr)
    {
        venta_.resize(1280, 1024);
        QPixmap imagen = venta_.grab();
        if (encima) {
            QPainter pintor(&imagen);
            const QPixmap v = encima->grab();
            pintor.drawPixmap((imagen.width() - v.width()) / 2, (imagen.height() - v.height()) / 2, v);
        }
        EXPECT_TRUE(imagen.save(test::artifactDir() + QLatin1Char('/') + nombre));
    }

    // TORVEX's invoice window at the office, with the main window's series
    // box on the till's series (until the test ends), up and active.
    std::unique_ptr<documents::IMFAC> facturaEnLaOficina()
    {
        const QString serie = pos::terminal().CanalCaja.trimmed();
        sesion().UsuarioActivo = instalacion_.usuario;
        auto *principal = new QWidget;
        auto *barra = new ui::CommandBar(principal, QStringLiteral("barrasup"));
        ui::CommandBarTool *canal =
            barra->AddBand(QStringLiteral("BANDA"), ui::CommandBarBand::Tipo::Toolbar)->AddCombo(QStringLiteral("CANAL"));
        canal->AddItem(serie);
        canal->setText(serie);
        data::FijaBarraPrincipal(barra);
        test::alTerminar([principal] {
            data::FijaBarraPrincipal(nullptr);
            delete principal;
        });
        auto w = std::make_unique<documents::IMFAC>();
        w->Carga(QStringLiteral("FACT"));
        w->show();
        w->activateWindow();
        EXPECT_TRUE(torvex::test::EsperaActiva(w.get()));
        return w;
    }

    // Keys as the keyboard sends them: to whatever has the focus.
    static void teclea(const char *texto, bool intro = true)
    {
        for (const char *c = texto; *c; ++c) {
            QWidget *foco = QApplication::focusWidget();
            ASSERT_NE(foco, nullptr);
            QTest::keyClick(foco, *c);
        }
        if (intro) {
            QWidget *foco = QApplication::focusWidget();
            ASSERT_NE(foco, nullptr);
            QTest::keyClick(foco, Qt::Key_Return);
        }
    }

    // F9 with the real message boxes: `efectivo` typed as the cash counted
    // (its point with `punto`, and Enter when `intro`) and the count stored,
    // unprinted; each question as it was asked, "its text|the count's nine
    // figures as shown meanwhile", and what `mira` says of the count then.
    QStringList cuentaConMensajesReales(PosAb *p, const char *efectivo,
                                        const std::function<QString(frmArqueoyCierre *)> &mira = {},
                                        Qt::KeyboardModifiers punto = Qt::NoModifier, bool intro = true)
    {
        ui::FijaDialogos(nullptr);
        test::alTerminar([this] { ui::FijaDialogos(&dialogos_); });
        QStringList preguntas;
        QTimer::singleShot(0, [&] {
            auto *w = qobject_cast<frmArqueoyCierre *>(QApplication::activeModalWidget());
            ASSERT_NE(w, nullptr);
            ASSERT_TRUE(QTest::qWaitFor([w] { return w->isActiveWindow() && w->GridArqueo()->isEditing(); }, torvex::test::kEsperaMaxima));
            ui::FlexGrid *a = w->GridArqueo();
            for (const char *k = efectivo; *k; ++k)
                QTest::keyClick(QApplication::focusWidget(), *k, *k == '.' ? punto : Qt::NoModifier);
            if (intro)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            // Yes to storing, no to printing.
            std::function<void()> responde = [&] {
                auto *caja = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
                if (!caja || !caja->isVisible()) {
                    QTimer::singleShot(10, responde);
                    return;
                }
                QStringList cifras;
                for (int f = 1; f <= 3; ++f)
                    for (int c = 1; c <= 3; ++c)
                        cifras << a->TextDisplay(f, c);
                preguntas << caja->text() + u'|' + cifras.join(u'|') + (mira ? u'|' + mira(w) : QString());
                const bool primera = preguntas.size() == 1;
                caja->button(primera ? QMessageBox::Yes : QMessageBox::No)->click();
                if (primera)
                    QTimer::singleShot(10, responde);
            };
            QTimer::singleShot(10, responde);
            w->ToolClick("Arqueo");
            w->ToolClick("Salir");
        });
        QTest::keyClick(p->POSREJA(), Qt::Key_F9);
        ui::FijaDialogos(&dialogos_);
        return preguntas;
    }

    test::InstalacionDePrueba instalacion_;
    test::Pseudoterminal impresora_{QStringLiteral("COM3")}, pantallaCliente_{QStringLiteral("COM4")};
    ui::DialogosGuion dialogos_;
    FInicio inicio_;
    PosAb venta_;
    int fines_ = 0;
};

QByteArray sp(int n) { return QByteArray(n, ' '); }

// Each line of the journal as "entry|account|D or H|amount": the journal
// keeps pesetas; its euros, to the cent.
QStringList ApuntesEnEuros()
{
    QStringList apuntes;
    dao::RecordsetRef x = data::BaseApuntes->OpenRecordset(
        "SELECT NumeroAsiento, CuentaAsiento, DebeAsiento, HaberAsiento FROM lineaapunte "
        "ORDER BY NumeroAsiento, NumeroLinea",
        dao::RecordsetType::Snapshot);
    for (; !x->eof(); x->MoveNext()) {
        const double debe = x->value(2).toDouble(), haber = x->value(3).toDouble();
        apuntes << QStringLiteral("%1|%2|%3|%4")
                       .arg(x->value(0).toInt())
                       .arg(x->value(1).toString(), debe != 0 ? "D" : "H")
                       .arg(std::round((debe != 0 ? debe : haber) / 166.386 * 100) / 100);
    }
    x->Close();
    return apuntes;
}

const QByteArray raya = QByteArray(40, '-') + sp(2);

// A ticket 1 of the new company's first day, on its printer of 42 columns:
// its lines, its VAT rate by rate, its total, paid in cash.
QByteArray ticketDelDia(const QList<QByteArray> &lineas, const QList<QByteArray> &ivas, const QByteArray &total)
{
    QList<QByteArray> t{sp(10) + "Comercial Pe\xF1" "a, S.L." + sp(12),
                        sp(42),
                        sp(42),
                        "CIF:" + sp(14) + "Tel.:" + sp(19),
                        raya,
                        "Ticket n\xBA 1        15/06/2026   10:30:05  ",
                        "Le atendi\xF3: Administrador Terminal" + sp(8),
                        raya,
                        "Descripci\xF3n" + sp(8) + "   Uds.       Importe  ",
                        raya};
    t << lineas << raya << "% IVA" + sp(12) + "Base" + sp(14) + "Cuota  " << ivas
      << "TOTAL \x80" + sp(23) + total << "Forma de pago: Contado" + sp(20) << ""
      << sp(10) + "Gracias por su visita" + sp(11);
    QByteArray r;
    for (const QByteArray &l : t)
        r += l + "\r\n";
    // What follows the last line, as for any copy.
    return r + test::TicketImpreso({});
}

// The morning's: bread at 10 %, salt at 21 % with the 20 % discount its own
// seller gave, 2,28 paid with 5.
const QByteArray ticketDeLaManana =
    ticketDelDia({"Sal fina" + sp(12) + "  1,00" + sp(4) + "      0,28  ",
                  "Pan de barra" + sp(8) + "  2,00" + sp(4) + "      2,00  "},
                 {" 21,00%" + sp(4) + "      0,23" + sp(9) + "      0,05  ",
                  " 10,00%" + sp(4) + "      1,82" + sp(9) + "      0,18  "},
                 "      2,28  ");

// The first sale as its seller makes it: Enter after a code opens the
// quantity, the company's own seller gives a discount, amounts under one
// keep their zero, and the ticket prints what the screen showed; its
// duplicate the next day says so and when the sale was.
TEST_F(TiendaNueva, UnaVentaConDescuentoSeCobraEImprimeComoSeVioYSuDuplicadoDiceCuandoFue)
{
    PosAb *p = abreCaja();
    ASSERT_NE(p, nullptr) << dialogos_.Mensajes().join(u'\n').toStdString();
    ui::FlexGrid *g = p->POSREJA();
    ASSERT_EQ(p->ModoLectura(), 0) << "a new company's till reads the keyboard";

    teclea("1");
    EXPECT_EQ(g->Row(), 1);
    EXPECT_EQ(g->Col(), PosAb::ColCantidad);
    ASSERT_TRUE(g->isEditing()) << "the quantity is open for typing";
    EXPECT_EQ(QApplication::focusWidget(), g->editorWidget());
    teclea("2");
    teclea("2");
    teclea("1");
    EXPECT_EQ(g->TextMatrix(2, PosAb::ColPrecio), "0,35");
    EXPECT_EQ(g->TextMatrix(2, PosAb::ColImporte), "0,35");
    EXPECT_EQ(g->TextMatrix(2, PosAb::ColDto), "0");
    EXPECT_EQ(p->Totaleuro()->text(), "2,35 €");

    // The company's own seller may give a discount, as its owner would.
    g->Select(2, PosAb::ColDto);
    teclea("20");
    EXPECT_EQ(g->TextMatrix(2, PosAb::ColDto), "20");
    EXPECT_EQ(g->TextMatrix(2, PosAb::ColImporte), "0,28");
    EXPECT_EQ(p->Totaleuro()->text(), "2,28 €");
    EXPECT_TRUE(dialogos_.Mensajes().isEmpty()) << dialogos_.Mensajes().join(u'\n').toStdString();
    pantalla(QStringLiteral("QuintavoTerm-Venta-1280x1024.png"));

    // Paid: the drawer opens, then the ticket prints.
    cobra("5");
    const QByteArray cajon("\x1bp0\x19\xFA\r\n");
    const QByteArray primero = cajon + ticketDeLaManana;
    EXPECT_EQ(impreso(primero).toStdString(), primero.toStdString());

    // The next morning, loaded with F8, F11 prints it again as it was.
    FijaAhora(QDateTime(QDate(2026, 6, 16), QTime(9, 15)));
    QTimer::singleShot(0, [] {
        auto *d = qobject_cast<frmConsultaTickets *>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        d->G()->Select(1, 0);
        QTest::keyClick(d, Qt::Key_Return);
    });
    QTest::keyClick(g, Qt::Key_F8);
    ASSERT_EQ(p->Estado()->text(), "1");
    dialogos_.Responde(ui::vbYes);
    QTest::keyClick(g, Qt::Key_F11);
    const QByteArray duplicado = sp(12) + "*** DUPLICADO ***\r\n" + ticketDeLaManana;
    EXPECT_EQ(impreso(duplicado).toStdString(), duplicado.toStdString());

    // A ticket not paid has no duplicate; the message says how to get one.
    QTest::keyClick(g, Qt::Key_F6);
    dialogos_.Responde(ui::vbOK);
    QTest::keyClick(g, Qt::Key_F11);
    EXPECT_EQ(dialogos_.Ultima().texto, "Solo se imprimen duplicados de tickets que ya estén pagados.\n\nPara imprimir "
                                        "el de un ticket pagado, cárguelo con F8 (Consultar Tickets) y pulse F11.");
    EXPECT_EQ(dialogos_.Pendientes(), 0);
    EXPECT_EQ(fines_, 0);
}

// F11 on a paid ticket that the till cannot print says why at once, before
// its question, whose Yes would print nothing: the till's layout that
// cannot be read, then no ticket printer.
TEST_F(TiendaNueva, F11DiceAntesDePreguntarPorQueNoPuedeImprimirElDuplicado)
{
    PosAb *p = abreCajaConUnaVenta();
    ASSERT_NE(p, nullptr) << dialogos_.Mensajes().join(u'\n').toStdString();
    ui::FlexGrid *g = p->POSREJA();
    QTimer::singleShot(0, [] {
        auto *d = qobject_cast<frmConsultaTickets *>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        d->G()->Select(1, 0);
        QTest::keyClick(d, Qt::Key_Return);
    });
    QTest::keyClick(g, Qt::Key_F8);
    ASSERT_EQ(p->Estado()->text(), "1");
    impresora_.Lee(1 << 20, 300); // what the sale printed
    const QString formato = data::LeeCaja(QStringLiteral("0001"))->value(QStringLiteral("CAJASCONFITICKET")).toString();
    data::BaseCajas->Execute("UPDATE CAJASTABLA SET CAJASCONFITICKET = 'Perdido.tkt' WHERE CAJASCODIGO = '0001'");
    dialogos_.Limpia();
    dialogos_.Responde(ui::vbOK);
    QTest::keyClick(g, Qt::Key_F11);
    ASSERT_EQ(dialogos_.Peticiones().size(), 1);
    EXPECT_EQ(dialogos_.Ultima().titulo, "Formato de impresión");
    EXPECT_TRUE(dialogos_.Ultima().texto.contains("Perdido.tkt")) << dialogos_.Ultima().texto.toStdString();

    data::BaseCajas->Execute("UPDATE CAJASTABLA SET CAJASCONFITICKET = ? WHERE CAJASCODIGO = '0001'", {formato});
    pos::DispositivosTerminal::actual().Cierra(); // the printer unplugged and left out
    dialogos_.Limpia();
    dialogos_.Responde(ui::vbOK);
    QTest::keyClick(g, Qt::Key_F11);
    EXPECT_EQ(dialogos_.Mensajes(),
              QStringList{"La caja no tiene impresora de tickets: el duplicado no se puede imprimir.\n\nLa impresora se "
                          "describe en TORVEX, Tpv → Mantenimiento de dispositivos, pestaña Impresoras, y se asigna al "
                          "grupo de dispositivos de la caja en Tpv → Grupos de dispositivos; el terminal la usa desde "
                          "que se vuelve a entrar en él."});
    EXPECT_EQ(dialogos_.Ultima().titulo, "F11 - Imprimir Duplicado");
    EXPECT_TRUE(impresora_.Lee(1, 300).isEmpty()) << "nothing printed";
    EXPECT_EQ(dialogos_.Pendientes(), 0);
}

// The F12 window invoices what the ticket charged: a line typed over, before
// the invoice and once it is made, is refused saying how the sale is put
// right at the till, and the line keeps what the ticket had.
TEST_F(TiendaNueva, EnLaVentanaDeF12CambiarUnaLineaDiceComoCorregirLaVenta)
{
    PosAb *p = abreCaja();
    ASSERT_NE(p, nullptr) << dialogos_.Mensajes().join(u'\n').toStdString();
    teclea("3");
    teclea("2");
    QStringList dicho;
    QString cantidad;
    const auto celda = [](IMFACTERMINAL *w) {
        return w->CUERPOFA->visualRect(w->CUERPOFA->model()->index(1, documents::ColumnasLinea::Cantidad)).center();
    };
    dialogos_.Responde(ui::vbYes);
    const QStringList vistas = test::F12Cobrando(p, QStringLiteral("16"), [&](IMFACTERMINAL *w) {
        ASSERT_TRUE(QTest::qWaitFor([w] { return w->cText72->hasFocus(); }, torvex::test::kEsperaMaxima));
        QTest::mouseClick(w->CUERPOFA->viewport(), Qt::LeftButton, {}, celda(w));
        dialogos_.Responde(ui::vbOK);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_3);
        dicho << dialogos_.Ultima().texto;
        test::FacturaEnLaVentana(w);
        dialogos_.Responde(ui::vbOK);
        QTest::mouseDClick(w->CUERPOFA->viewport(), Qt::LeftButton, {}, celda(w));
        dicho << dialogos_.Ultima().texto;
        cantidad = w->CUERPOFA->TextMatrix(1, documents::ColumnasLinea::Cantidad);
        w->ActiveBar22_ToolClick(QStringLiteral("Salir"));
    });
    EXPECT_EQ(vistas.join(u' ').toStdString(), "cobro factura");
    EXPECT_EQ(dicho.join(u'\n').toStdString(),
              "Las líneas son las del ticket nº 1 tal como se cobró: aquí solo se elige el cliente de la factura. Para "
              "corregir la venta, cargue el ticket con F8, devuélvalo con Alt+D y véndalo de nuevo. Salir deja el "
              "ticket sin facturar.\n"
              "La factura nº 1 está grabada y contabilizada con lo que cobró el ticket nº 1: no se cambia. Para "
              "corregir la venta, cargue el ticket con F8, devuélvalo con Alt+D y véndalo de nuevo.");
    EXPECT_EQ(ui::LeeNumero(cantidad), 2.0);
    EXPECT_EQ(dialogos_.Pendientes(), 0);
    EXPECT_TRUE(dialogos_.Errores().isEmpty()) << dialogos_.Errores().join(u'\n').toStdString();
}

// F12 reached as the sales screen reaches it: the window shows the invoice
// it stored, and keeps showing it once it has the focus; TORVEX's own
// invoice window opens with its discount written as the shop writes it.
TEST_F(TiendaNueva, F12MuestraLaFacturaQueGraboConSuClienteLineasYTotales)
{
    PosAb *p = abreCaja();
    ASSERT_NE(p, nullptr) << dialogos_.Mensajes().join(u'\n').toStdString();
    teclea("2");
    teclea("1");
    QString numero, cliente, nombre, articulo, descripcion, precio, importe, total;
    dialogos_.Responde(ui::vbYes);
    // Paid first with a euro, then the invoice's window.
    const QStringList vistas = test::F12Cobrando(p, QStringLiteral("1"), [&](IMFACTERMINAL *w) {
        test::FacturaEnLaVentana(w);
        // What the window shows once it is up and has its focus.
        QApplication::processEvents();
        numero = w->cText61->text();
        cliente = w->cText72->text().trimmed();
        nombre = w->cText73->text().trimmed();
        using C = documents::ColumnasLinea;
        articulo = w->CUERPOFA->TextMatrix(1, C::Articulo).trimmed();
        descripcion = w->CUERPOFA->TextMatrix(1, C::Descripcion).trimmed();
        precio = w->CUERPOFA->TextMatrix(1, C::Precio).trimmed();
        importe = w->CUERPOFA->TextMatrix(1, C::Importe).trimmed();
        total = w->cText69->text().trimmed();
        w->resize(1280, 1024);
        w->grab().save(test::artifactDir() + QStringLiteral("/QuintavoTerm-F12-Factura-1280x1024.png"));
        w->close();
    });
    ASSERT_EQ(vistas.join(u' ').toStdString(), "cobro factura");
    ASSERT_EQ(dialogos_.Mensajes(), QStringList{"¿Confirma que desea realizar una factura del ticket nº: 1?"});
    EXPECT_EQ(documents::NumeroInicial(numero), 1);
    EXPECT_EQ(cliente, "0000000001");
    EXPECT_EQ(nombre, "Ventas de Contado");
    EXPECT_EQ(articulo, "0000000002");
    EXPECT_EQ(descripcion, "Sal fina");
    EXPECT_EQ(precio, "0,29") << "the price without VAT, with its zero";
    EXPECT_EQ(importe, "0,29");
    EXPECT_EQ(ui::LeeNumero(total), 0.35);
    dao::RecordsetRef f = data::BaseFacturas->OpenRecordset(
        "SELECT FACTURANumcli, FACTURATotal FROM FacturaTabla WHERE FACTURANumero = 1", dao::RecordsetType::Snapshot);
    ASSERT_TRUE(f->hasCurrent());
    EXPECT_EQ(f->value(0).toString(), "0000000001");
    EXPECT_DOUBLE_EQ(f->value(1).toDouble(), 0.35);
    f->Close();

    documents::IMFAC escritorio;
    EXPECT_EQ(escritorio.Text1->text(), "0,00");
}

// An invoice of two rates with a discounted line, made with F12 and printed
// on the ticket printer with the till's invoice layout: each line shows its
// units, price, discount, rate and amount, so that units × price less the
// discount is the amount, and the foot gives base and VAT rate by rate, then
// the invoice's stored totals.
TEST_F(TiendaNueva, LaFacturaImpresaMultiplicaConSuDescuentoYDaLaBaseYElIvaDeCadaTipo)
{
    PosAb *p = abreCaja();
    ASSERT_NE(p, nullptr) << dialogos_.Mensajes().join(u'\n').toStdString();
    ui::FlexGrid *g = p->POSREJA();
    teclea("1");
    teclea("3");
    teclea("2");
    teclea("4");
    teclea("3");
    teclea("2");
    g->Select(2, PosAb::ColDto);
    teclea("15");
    ASSERT_EQ(p->Totaleuro()->text(), "18,00 \u20AC");
    dialogos_.Responde(ui::vbYes);
    const QStringList vistas = test::F12Cobrando(p, QStringLiteral("20"), [](IMFACTERMINAL *w) {
        test::FacturaEnLaVentana(w);
        QApplication::processEvents();
        w->ActiveBar22_ToolClick(QStringLiteral("Imprimir"));
        w->close();
    });
    ASSERT_EQ(vistas.join(u' ').toStdString(), "cobro factura");
    // Paid, the drawer opens and the ticket prints, as at F5; the invoice after.
    const QByteArray corte("\x1bi\r\n\r\n");
    const QByteArray papel = impresora_.Lee(1 << 20, 300);
    const qsizetype pagado = papel.indexOf(corte) + corte.size();
    EXPECT_TRUE(papel.startsWith("\x1bp0\x19\xFA\r\n") && papel.left(pagado).contains("Ticket n\xBA 1 "))
        << papel.toStdString();
    const QByteArray factura = test::TicketImpreso({
        sp(10) + "Comercial Pe\xF1" "a, S.L." + sp(12),
        sp(42),
        sp(42),
        "CIF:" + sp(14) + "Tel.:" + sp(19),
        raya,
        "Factura n\xBA 1           Fecha: 15/06/2026  ",
        "Cliente: Ventas de Contado" + sp(16),
        "NIF:" + sp(38),
        sp(42),
        sp(42),
        raya,
        "Art\xED" "culo    Uds.  Precio Dto IVA Importe  ",
        raya,
        "Pilas AA    2,00    8,00  15  21   13,60  ",
        "Sal fina    4,00    0,35      21    1,40  ",
        "Pan de ba   3,00    1,00      10    3,00  ",
        raya,
        "% IVA" + sp(12) + "Base" + sp(14) + "Cuota  ",
        " 21,00%" + sp(4) + "     12,40" + sp(9) + "      2,60  ",
        " 10,00%" + sp(4) + "      2,73" + sp(9) + "      0,27  ",
        "Suma" + sp(7) + "     15,13" + sp(9) + "      2,87  ",
        "TOTAL \x80" + sp(23) + "     18,00  ",
        "Forma de pago: Contado" + sp(20),
        "Precios e importes con IVA incluido" + sp(7),
        sp(10) + "Gracias por su visita" + sp(11)});
    EXPECT_EQ(papel.mid(pagado).toStdString(), factura.toStdString());
    EXPECT_EQ(dialogos_.Pendientes(), 0);
}

// What a document line shows multiplies out as every document works it:
// units × price, rounded to the cent, less the discount, to the cent.
bool Multiplica(const QString &cantidad, const QString &precio, const QString &descuento, const QString &importe)
{
    using documents::Importe;
    const double q = ui::LeeNumero(cantidad).value_or(-1), p = ui::LeeNumero(precio).value_or(-1);
    const double d = descuento.trimmed().isEmpty() ? 0 : ui::LeeNumero(descuento).value_or(-1);
    const double bruto = Importe::Redondea(q * p).Double();
    return Importe::Redondea(bruto - bruto * d / 100) == Importe::DeCifra(ui::LeeNumero(importe).value_or(-1));
}

// A document window's lines as shown, "description|price", each checked to
// multiply out.
QStringList PreciosQueMultiplican(ui::FlexGrid *g)
{
    using C = documents::ColumnasLinea;
    QStringList r;
    for (int f = 1; f < g->Rows() && !g->TextMatrix(f, C::Articulo).trimmed().isEmpty(); ++f) {
        const auto c = [&](int col) { return g->TextMatrix(f, col).trimmed(); };
        EXPECT_TRUE(Multiplica(c(C::Cantidad), c(C::Precio), c(C::Descuento), c(C::Importe)))
            << (c(C::Descripcion) + u' ' + c(C::Cantidad) + u' ' + c(C::Precio) + u' ' + c(C::Descuento) + u' ' +
                c(C::Importe))
                   .toStdString();
        r << c(C::Descripcion) + u'|' + c(C::Precio);
    }
    r.sort();
    return r;
}

// A ticket of loaves at 10 %, salt at 21 %, batteries with a 15 % discount
// and cheese by weight, invoiced with F12: its prices without VAT are those
// that give each line its share of the base, with the decimals they need,
// so that in the F12 window, in TORVEX's invoice window and on the office's
// invoice template units × price less the discount is the amount shown,
// and the totals are what the ticket collected.
TEST_F(TiendaNueva, LaFacturaDeUnTicketMultiplicaEnSusVentanasYEnSuPlantilla)
{
    decimalesCantidades("03");
    PosAb *p = abreCaja();
    ASSERT_NE(p, nullptr) << dialogos_.Mensajes().join(u'\n').toStdString();
    ui::FlexGrid *g = p->POSREJA();
    teclea("1");
    teclea("10");
    teclea("2");
    teclea("7");
    teclea("4");
    teclea("0,125");
    teclea("3");
    teclea("4");
    g->Select(2, PosAb::ColDto);
    teclea("15");
    ASSERT_EQ(p->Totaleuro()->text(), "42,01 \u20AC");
    QStringList enF12;
    QString total;
    dialogos_.Responde(ui::vbYes);
    const QStringList vistas = test::F12Cobrando(p, QStringLiteral("50"), [&](IMFACTERMINAL *w) {
        test::FacturaEnLaVentana(w);
        QApplication::processEvents();
        enF12 = PreciosQueMultiplican(w->CUERPOFA);
        total = w->cText69->text().trimmed();
        w->close();
    });
    ASSERT_EQ(vistas.join(u' ').toStdString(), "cobro factura");
    const QStringList precios{"Pan de barra|0,909", "Pilas AA|6,612", "Queso curado|17,2", "Sal fina|0,289"};
    EXPECT_EQ(enF12.join(u' ').toStdString(), precios.join(u' ').toStdString());
    EXPECT_EQ(ui::LeeNumero(total), 42.01);

    // At the office: TORVEX's invoice window, the invoice typed in its
    // number box, and the shipped invoice template printed from the
    // report dialog.
    {
        const std::unique_ptr<documents::IMFAC> oficina = facturaEnLaOficina();
        documents::IMFAC &escritorio = *oficina;
        escritorio.cText61->setFocus();
        escritorio.cText61->selectAll();
        QTest::keyClicks(escritorio.cText61, QStringLiteral("1"));
        QTest::keyClick(escritorio.cText61, Qt::Key_Return);
        EXPECT_EQ(PreciosQueMultiplican(escritorio.CUERPOFA).join(u' ').toStdString(), precios.join(u' ').toStdString())
            << dialogos_.Mensajes().join(u'\n').toStdString();
        EXPECT_EQ(ui::LeeNumero(escritorio.cText69->text().trimmed()), 42.01);
        escritorio.Doc().Modificado = false;
    }

    report::ImpresorasPrueba impresoras({QStringLiteral("Oficina")}, test::freshDir(QStringLiteral("impresiones")));
    report::ParametrosInforme &pi = report::parametrosInforme();
    test::alTerminar([] { report::parametrosInforme() = report::ParametrosInforme{}; });
    pi = report::ParametrosInforme{};
    pi.InformeTipo = reports::tipo::Facturas;
    pi.InformePlantilla = CarpetaPrograma() + QStringLiteral("\\Informes\\Factura.rpt");
    pi.InformeTitulo = QStringLiteral("Impresión de Facturas");
    pi.DesdeFacturas = pi.HastaFacturas = 1;
    {
        reports::LISTA lista;
        lista.show();
        lista.Comando(QStringLiteral("DOS"));
    }
    ASSERT_EQ(impresoras.Impresiones().size(), 1u) << dialogos_.Mensajes().join(u'\n').toStdString();
    const QString impreso = test::textoPdf(impresoras.Impresiones()[0].fichero);
    QStringList lineas;
    for (const QString &l : impreso.split(u'\n')) {
        const QStringList c = l.simplified().split(u' ');
        // code, description, quantity, price, [discount,] VAT, amount
        for (const char *d : {"Pan de barra", "Sal fina", "Pilas AA", "Queso curado"})
            if (l.contains(QString::fromUtf8(d))) {
                const bool conDto = l.contains(QStringLiteral("Pilas"));
                EXPECT_TRUE(Multiplica(c[c.size() - (conDto ? 5 : 4)], c[c.size() - (conDto ? 4 : 3)],
                                       conDto ? c[c.size() - 3] : QString(), c.last()))
                    << l.toStdString();
                lineas << l.simplified();
            }
    }
    lineas.sort();
    EXPECT_EQ(lineas.join(u'\n').toStdString(), "0000000001 Pan de barra 10,00 0,909 10 9,09\n"
                                                "0000000002 Sal fina 7,00 0,289 21 2,02\n"
                                                "0000000003 Pilas AA 4,00 6,612 15,00 21 22,48\n"
                                                "0000000004 Queso curado 0,125 17,20 10 2,15")
        << impreso.toStdString();
    EXPECT_EQ(test::ImporteTrasRotulo(impreso, QStringLiteral("TOTAL")), 4201) << impreso.toStdString();
}

// A ticket invoiced to a named customer, as the README says: F12, the
// customer's code typed over the till's in the window's code box and
// Enter (an unknown one is said and leaves the till's customer), then F12
// again. The invoice names the customer and is posted to the customer's
// account, and keeps what the ticket charged: its payment in cash, no
// prompt-payment discount of the customer's, its total.
TEST_F(TiendaNueva, F12FacturaElTicketAUnClienteConNombre)
{
    ASSERT_TRUE(FijaEmpresaActiva(instalacion_.empresa));
    sesion().EjercicioActivo = instalacion_.ejercicio;
    data::AbreBDEmpresas();
    pos::AbreBasesTerminal();
    test::AltaClienteConNombre();
    data::CIERRABASES();
    sesion() = Sesion{};

    PosAb *p = abreCaja();
    ASSERT_NE(p, nullptr) << dialogos_.Mensajes().join(u'\n').toStdString();
    teclea("3");
    teclea("2");
    QStringList vistos;
    dialogos_.Responde(ui::vbYes);
    const QStringList vistas = test::F12Cobrando(p, QStringLiteral("20"), [&](IMFACTERMINAL *w) {
        // The ticket, its customer's code ready to be typed over.
        vistos << QApplication::focusWidget()->objectName() + u' ' + w->cText72->text() + u' ' +
                      w->cText73->text().trimmed();
        dialogos_.Responde(ui::vbNo);
        teclea("77");
        vistos << w->cText72->text() + u' ' + w->cText73->text().trimmed();
        w->cText72->setFocus();
        w->cText72->selectAll();
        teclea("5");
        vistos << w->cText72->text() + u' ' + w->cText73->text().trimmed() + u' ' + w->CText122->text().trimmed();
        test::FacturaEnLaVentana(w);
        vistos << documents::TextoCaja(w->Doc(), QStringLiteral("cText61")) + u' ' + w->cText72->text() + u' ' +
                      w->cText73->text().trimmed() + u' ' + w->cText69->text().trimmed();
        w->ActiveBar22_ToolClick(QStringLiteral("Salir"));
    });
    EXPECT_EQ(vistas.join(u' ').toStdString(), "cobro factura");
    EXPECT_EQ(vistos.join(u'\n').toStdString(), "cText72 0000000001 Ventas de Contado\n"
                                                "0000000001 Ventas de Contado\n"
                                                "0000000005 Bar Pepe, S.L. B26123456\n"
                                                "1 0000000005 Bar Pepe, S.L. 16,00");
    EXPECT_TRUE(dialogos_.Mensajes().contains(
        QStringLiteral("Este cliente no existe en la base de datos. ¿Dese crearlo ahora?")))
        << dialogos_.Mensajes().join(u'\n').toStdString();
    EXPECT_EQ(dialogos_.Pendientes(), 0);

    ASSERT_TRUE(FijaEmpresaActiva(instalacion_.empresa));
    dao::RecordsetRef f = data::BaseFacturas->OpenRecordset(
        "SELECT FACTURANumcli, FACTURANombrecli, FACTURANifCliente, FACTURADomiciliocli, FACTURANumFPAGO, "
        "FACTURATotal FROM FacturaTabla",
        dao::RecordsetType::Snapshot);
    ASSERT_TRUE(f->hasCurrent());
    QStringList factura;
    for (int i = 0; i < 6; ++i)
        factura << f->value(i).toString().trimmed();
    f->Close();
    EXPECT_EQ(factura.join(u'|').toStdString(), "0000000005|Bar Pepe, S.L.|B26123456|C/ Mayor 3|0001|16");
    const QStringList apuntes = ApuntesEnEuros();
    EXPECT_EQ(apuntes.join(u'\n').toStdString(), "1|4300000005|D|16\n1|7000000000|H|13.22\n1|4770000021|H|2.78\n"
                                                 "2|5700000000|D|16\n2|4300000005|H|16");
}

// The ticket enquiry as the seller uses it, by keys: its preview's total
// row reads "TOTAL" once across the line's columns, Enter on a row loads that
// ticket, and what is typed on it, paid, is refused with a word instead of
// being dropped, the ticket left as it was.
TEST_F(TiendaNueva, LaConsultaCargaConIntroYUnTicketCobradoDiceQueNoSeCambia)
{
    PosAb *p = abreCaja();
    ASSERT_NE(p, nullptr) << dialogos_.Mensajes().join(u'\n').toStdString();
    ui::FlexGrid *g = p->POSREJA();
    teclea("2");
    teclea("3");
    cobra("5");
    QString total;
    int juntas = 0;
    bool negrita = false;
    QTimer::singleShot(0, [&] {
        auto *d = qobject_cast<frmConsultaTickets *>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([d] { return d->isActiveWindow(); }, torvex::test::kEsperaMaxima));
        auto *vista = d->findChild<ui::FlexGrid *>(QStringLiteral("vsFlexGrid2"));
        ASSERT_NE(vista, nullptr);
        const int f = vista->Rows() - 1;
        QApplication::processEvents();
        total = vista->TextMatrix(f, 0) + u'|' + vista->TextMatrix(f, 5);
        juntas = vista->MergedColSpan(f, 0);
        negrita = vista->CellFontBold(f, 0);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        if (d->isVisible())
            d->reject(); // not loaded: the test goes on to say so
    });
    QTest::keyClick(g, Qt::Key_F8);
    EXPECT_EQ(total, "TOTAL|1,05");
    EXPECT_EQ(juntas, 5) << "one cell across the line's columns";
    EXPECT_TRUE(negrita);
    ASSERT_EQ(p->NTic()->text(), "1") << "Enter loaded the ticket";
    ASSERT_EQ(p->Estado()->text(), "1");

    ASSERT_TRUE(torvex::test::EsperaActiva(&venta_));
    dialogos_.Responde(ui::vbOK);
    teclea("2", false);
    EXPECT_EQ(dialogos_.Ultima().texto, "El ticket nº 1 ya está cobrado: no se puede cambiar.\n\nPara vender, empiece un "
                                        "ticket nuevo con F6 (Nuevo); para devolver algo de él, elíjalo con F8 "
                                        "(Consultar Tickets) y pulse Alt+D (Devolución).");
    EXPECT_EQ(dialogos_.Ultima().titulo, "Ticket cobrado");
    EXPECT_EQ(g->Rows(), 3);
    EXPECT_EQ(g->TextMatrix(2, PosAb::ColCantidad), "3,00");
    EXPECT_EQ(dialogos_.Pendientes(), 0);
}

// A card payment with nothing typed: the message says that a card payment
// takes its amount too, and the ticket's; typed, it is paid.
TEST_F(TiendaNueva, UnPagoConTarjetaSinCantidadDiceQueLaLleva)
{
    PosAb *p = abreCaja();
    ASSERT_NE(p, nullptr) << dialogos_.Mensajes().join(u'\n').toStdString();
    teclea("1");
    teclea("2");
    QTimer::singleShot(0, [&] {
        auto *d = qobject_cast<FCobrar *>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        d->Combo1()->setFocus();
        QTest::keyClick(d->Combo1(), Qt::Key_Down); // "0006 - Tarjeta (Paga y Señal)"
        d->Text4()->setFocus();
        dialogos_.Responde(ui::vbOK);
        QTest::keyClick(d, Qt::Key_F5);
        QTest::keyClicks(d->Text4(), "2");
        QTest::keyClick(d->Text4(), Qt::Key_Return);
        QTest::keyClick(d, Qt::Key_F5);
        if (d->isVisible())
            d->reject(); // not paid: the test goes on to say so
    });
    QTest::keyClick(p->POSREJA(), Qt::Key_F5);
    EXPECT_EQ(dialogos_.Mensajes(),
              QStringList{"Por favor, Introduzca la cantidad entregada\n\nUn pago con «0006 - Tarjeta (Paga y Señal)» "
                          "también lleva su cantidad: teclee lo cobrado con él (el total del ticket, 2,00) y pulse "
                          "Intro; después, F5."});
    EXPECT_EQ(p->NTic()->text(), "2") << "paid: the next ticket is on screen";
}

// Every payment method is taken from the keyboard, whichever way the cashier
// goes: Tab from the amount to the list (or Enter on the amount left empty),
// the arrows through its methods, back with Shift+Tab to type the amount;
// the drawer opens for cash, as the method says it is, and for nothing else.
TEST_F(TiendaNueva, CadaFormaDePagoSeEligeConElTecladoYSoloElEfectivoAbreElCajon)
{
    PosAb *p = abreCaja();
    ASSERT_NE(p, nullptr) << dialogos_.Mensajes().join(u'\n').toStdString();
    const QByteArray cajon("\x1bp0\x19\xFA\r\n");
    const QByteArray corte("\x1bi\r\n\r\n");
    const struct {
        const char *camino;
        std::vector<int> teclas; // from the amount box, before the amount is typed
        const char *entrega;
        const char *forma; // the method it was stored with
        bool cajon;
    } casos[] = {
        {"Tab, abajo, Mayús+Tab", {Qt::Key_Tab, Qt::Key_Down, Qt::Key_Backtab}, "1", "0006", false},
        {"Intro sin cantidad, abajo, Mayús+Tab", {Qt::Key_Return, Qt::Key_Down, Qt::Key_Backtab}, "1", "0006", false},
        {"Tab, abajo, arriba, Mayús+Tab", {Qt::Key_Tab, Qt::Key_Down, Qt::Key_Up, Qt::Key_Backtab}, "5", "0001", true},
        {"la de la caja", {}, "5", "0001", true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.camino);
        teclea("1");
        teclea("1");
        QString enLaLista;
        QTimer::singleShot(0, [&] {
            auto *d = qobject_cast<FCobrar *>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            ASSERT_TRUE(QTest::qWaitFor([d] { return d->isActiveWindow() && d->Text4()->hasFocus(); },
                                        torvex::test::kEsperaMaxima));
            // Keys as the keyboard sends them: to whatever has the focus.
            for (const int tecla : c.teclas)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key(tecla),
                                tecla == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
            enLaLista = d->Combo1()->currentText();
            teclea(c.entrega);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
        });
        QTest::keyClick(p->POSREJA(), Qt::Key_F5);
        ASSERT_TRUE(torvex::test::EsperaActiva(p));
        EXPECT_TRUE(enLaLista.startsWith(QLatin1String(c.forma))) << enLaLista.toStdString();
        const QByteArray impreso = impresora_.LeeHasta(corte);
        EXPECT_EQ(impreso.startsWith(cajon), c.cajon) << impreso.left(20).toStdString();
        EXPECT_TRUE(impreso.contains(c.cajon ? "Forma de pago: Contado" : "Forma de pago: Tarjeta"));
    }
    EXPECT_TRUE(dialogos_.Mensajes().isEmpty()) << dialogos_.Mensajes().join(u'\n').toStdString();
    ASSERT_TRUE(FijaEmpresaActiva(instalacion_.empresa));
    EXPECT_EQ(test::FilasGuardadas(data::BaseAlbaranes,
                                   "SELECT ALBARANNumero, ALBARANNumFPAGO FROM AlbaranesTabla ORDER BY ALBARANNumero")
                  .join(u' ')
                  .toStdString(),
              "1|0006 2|0006 3|0001 4|0001");
}

// The count of the day: its amounts with their zero and commas, a cash
// figure that is no amount refused where it is typed, and the discrepancy
// asked about that of the figure being typed.
TEST_F(TiendaNueva, ElArqueoMuestraLosCentimosConSuCeroYRechazaUnaCifraMalEscrita)
{
    PosAb *p = abreCajaConUnaVenta();
    ASSERT_NE(p, nullptr) << dialogos_.Mensajes().join(u'\n').toStdString();
    QStringList detalle, teorico, mensajes;
    bool sigueEditando = false;
    QTimer::singleShot(0, [&] {
        auto *w = qobject_cast<frmArqueoyCierre *>(QApplication::activeModalWidget());
        ASSERT_NE(w, nullptr);
        ui::FlexGrid *d = w->GridArqueoDetalle();
        for (int f = 2; f < d->Rows(); ++f)
            detalle << d->TextMatrix(f, 0) + u'|' + d->TextMatrix(f, 1);
        ui::FlexGrid *a = w->GridArqueo();
        ASSERT_TRUE(a->isEditing()) << "the cash counted is typed at once";
        dialogos_.Responde(ui::vbOK);
        QTest::keyClicks(a->editorWidget(), "120,280,00");
        QTest::keyClick(a->editorWidget(), Qt::Key_Return);
        sigueEditando = a->isEditing() && a->Row() == 1;
        a->setEditText(QString());
        QTest::keyClicks(a->editorWidget(), "50,00");
        pantalla(QStringLiteral("QuintavoTerm-Arqueo-1280x1024.png"), w);
        // Not entered yet: the count asks about what is typed, not what was there.
        dialogos_.Responde(ui::vbNo);
        w->ToolClick("Arqueo");
        for (int f = 1; f <= 3; ++f)
            teorico << a->TextMatrix(f, 1) + u'|' + a->TextMatrix(f, 2) + u'|' + a->TextMatrix(f, 3);
        mensajes = dialogos_.Mensajes();
        w->ToolClick("Salir");
    });
    dialogos_.Responde(ui::vbNo);
    QTest::keyClick(p->POSREJA(), Qt::Key_F9);
    EXPECT_EQ(detalle, (QStringList{"Saldo Inicial|50,00", "Ticket nº 1|0,35"}));
    EXPECT_TRUE(sigueEditando) << "refused where it was typed";
    EXPECT_EQ(teorico, (QStringList{"50,00|50,35|-0,35", "0,00|0,00|0,00", "50,00|50,35|-0,35"}));
    EXPECT_EQ(mensajes, (QStringList{"«120,280,00» no es un importe: escriba una cifra sin signo de menos de "
                                     "1.000.000.000.000, con 2 decimales como mucho.",
                                     "Existe un descuadre: faltan 0,35 € en la caja.\n\n¿Desea realmente grabar el "
                                     "arqueo de caja?"}));
}


// The shop's day at the till with its barcode reader, up to the closing:
// what each ticket was paid with goes where that method leads.
class DiaDeCaja : public TiendaNueva
{
protected:
    void SetUp() override
    {
        TiendaNueva::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(lector_.Abierto());
        ASSERT_TRUE(FijaEmpresaActiva(instalacion_.empresa));
        data::AbreBDDispositivos();
        ASSERT_TRUE(data::EditaOAnadeFila(data::RsLectorTabla, "DispLecIndice", {QStringLiteral("0001")}, [] {
            data::RsLectorTabla->setValue("DispLecCodigo", QStringLiteral("0001"));
            data::RsLectorTabla->setValue("displecTipoConexion", QStringLiteral("Serie"));
            data::RsLectorTabla->setValue("DispLecPuerto", QStringLiteral("5"));
            data::RsLectorTabla->setValue("DispLecVelocidad", 9600.0);
            data::RsLectorTabla->setValue("DispLecBitsDatos", 8.0);
            data::RsLectorTabla->setValue("DispLecParidad", QStringLiteral("N"));
            data::RsLectorTabla->setValue("DispLecProtocolo", 0.0);
            data::RsLectorTabla->setValue("DispLecBitsParada", QStringLiteral("1"));
        }));
        ASSERT_FALSE(data::EditaOAnadeFila(data::RsGruposTabla, "DispGrpIndice", {QStringLiteral("0001")}, [] {
            data::RsGruposTabla->setValue("DispGrpLector", QStringLiteral("0001"));
        }));
        data::CIERRABASES();
        sesion() = Sesion{};
        // As the terminal's start leaves the count window's closing.
        InstalaCierreTerminal();
        test::alTerminar([] { frmArqueoyCierre::FijaRealizaCierre({}); });
    }

    // The article read by the scanner, up to the ticket's total it makes.
    void escanea(PosAb *p, const char *barras, const char *total)
    {
        ASSERT_TRUE(lector_.Escribe(QByteArray(barras) + "\r\n"));
        ESPERA_IGUAL(p->Totaleuro()->text().toStdString(), std::string(total));
    }

    // F9: the count's detail as shown, the amounts counted typed and stored
    // unprinted (the count grid's rows once typed into `cifras`), then, when
    // asked, the closing, unprinted, which ends the terminal.
    QStringList cuenta(PosAb *p, const char *efectivo, const char *otros, bool cierra = false,
                       QStringList *cifras = nullptr)
    {
        QStringList detalle;
        QTimer::singleShot(0, [&] {
            auto *w = qobject_cast<frmArqueoyCierre *>(QApplication::activeModalWidget());
            ASSERT_NE(w, nullptr);
            ui::FlexGrid *d = w->GridArqueoDetalle();
            for (int f = 2; f < d->Rows(); ++f) {
                QStringList c;
                for (int col = 0; col < d->Cols(); ++col)
                    c << d->TextMatrix(f, col);
                detalle << c.join(u'|');
            }
            ui::FlexGrid *a = w->GridArqueo();
            ASSERT_TRUE(a->isEditing());
            QTest::keyClicks(a->editorWidget(), efectivo);
            QTest::keyClick(a->editorWidget(), Qt::Key_Return);
            ASSERT_TRUE(a->EditCell());
            QTest::keyClicks(a->editorWidget(), otros);
            QTest::keyClick(a->editorWidget(), Qt::Key_Return);
            if (cifras)
                for (int f = 1; f <= 3; ++f)
                    *cifras << a->TextMatrix(f, 1) + u'|' + a->TextMatrix(f, 2) + u'|' + a->TextMatrix(f, 3);
            dialogos_.Responde(ui::vbYes).Responde(ui::vbNo);
            w->ToolClick("Arqueo");
            EXPECT_GT(w->ArqueoGrabado(), 0);
            if (cierra) {
                dialogos_.Responde(ui::vbYes).Responde(ui::vbOK).Responde(ui::vbNo).Responde(ui::vbOK);
                w->ToolClick("Cierre");
            }
            w->ToolClick("Salir");
        });
        QTest::keyClick(p->POSREJA(), Qt::Key_F9);
        return detalle;
    }
    QStringList cuentaYCierra(PosAb *p, const char *efectivo, const char *otros)
    {
        return cuenta(p, efectivo, otros, true);
    }

    // What the closing stored, read once the terminal has ended: each
    // invoice "number|method|total", each entry line "entry|account|D or H|amount".
    void leeCierre(QStringList &facturas, QStringList &apuntes)
    {
        ASSERT_TRUE(FijaEmpresaActiva(instalacion_.empresa));
        sesion().EjercicioActivo = instalacion_.ejercicio;
        data::AbreBDFacturas();
        data::AbreBDApuntes();
        dao::RecordsetRef f = data::BaseFacturas->OpenRecordset(
            "SELECT FACTURANumero, FACTURANumFPAGO, FACTURATotal FROM FacturaTabla ORDER BY FACTURANumero",
            dao::RecordsetType::Snapshot);
        for (; !f->eof(); f->MoveNext())
            facturas << QStringLiteral("%1|%2|%3").arg(f->value(0).toInt()).arg(f->value(1).toString()).arg(
                            f->value(2).toDouble());
        f->Close();
        apuntes = ApuntesEnEuros();
    }

    test::Pseudoterminal lector_{QStringLiteral("COM5")};
};

// A card sale is counted among the other payments and its invoice is the
// card's: its collection stays owed on the customer's account, while the
// cash sale's is paid into the cash account.
TEST_F(DiaDeCaja, UnaVentaConTarjetaSeCuentaEnOtrosYSuFacturaNoVaACaja)
{
    PosAb *p = abreCaja();
    ASSERT_NE(p, nullptr) << dialogos_.Mensajes().join(u'\n').toStdString();
    QTest::keyClick(p->POSREJA(), Qt::Key_F2); // the scanner reads barcodes
    ASSERT_EQ(p->ModoLectura(), 1);
    // The card sale first: the cash one after it must not take it in.
    escanea(p, "8410000000011", "1,00 €");
    escanea(p, "8410000000028", "1,35 €");
    escanea(p, "8410000000028", "1,70 €");
    cobra("1,70", 1); // "0006 - Tarjeta (Paga y Señal)", below the till's "0001 - Contado"
    escanea(p, "8410000000011", "1,00 €");
    cobra("1");
    const QStringList detalle = cuentaYCierra(p, "51", "1,70");
    EXPECT_EQ(detalle.join(u'\n').toStdString(), "Saldo Inicial|50,00|||\n"
                                                 "Ticket nº 1|||1,70|\n"
                                                 "Ticket nº 2|1,00|||");
    EXPECT_EQ(fines_, 1) << dialogos_.Mensajes().join(u'\n').toStdString();
    EXPECT_TRUE(dialogos_.Errores().isEmpty()) << dialogos_.Errores().join(u'\n').toStdString();

    QStringList facturas, apuntes;
    leeCierre(facturas, apuntes);
    EXPECT_EQ(facturas.join(u' ').toStdString(), "1|0001|1 2|0006|1.7");
    // The cash invoice and its payment into the cash account; the card's
    // invoice, its 1,70 still owed by the customer.
    EXPECT_EQ(apuntes.join(u'\n').toStdString(), "1|4300000000|D|1\n1|7000000000|H|0.91\n1|4770000010|H|0.09\n"
                                                 "2|5700000000|D|1\n2|4300000000|H|1\n"
                                                 "3|4300000000|D|1.7\n3|7000000000|H|1.49\n3|4770000021|H|0.12\n"
                                                 "3|4770000010|H|0.09");
}


// What the closing's invoices need and a new company may still lack, each
// case taking one thing away before the till opens: a card sale of 1,70
// (salt at 21 %, bread at 10 %) and a cash sale of bread, 1,00. The closing
// says what to set and where before it makes any invoice, and makes none,
// though the card's invoice would have gone through; once it is set, the
// same count closes the till with both invoices.
struct LoQueFaltaAlCierre {
    const char *caso;
    void (*quita)();    // on the company's files, before the till opens
    void (*pone)();     // while the count window waits, on the till's open files
    const char *falta;  // what the closing says
};

class CierreSinLoQueNecesita : public DiaDeCaja, public ::testing::WithParamInterface<LoQueFaltaAlCierre>
{
};

TEST_P(CierreSinLoQueNecesita, DiceQueFaltaYDondeSePoneSinHacerNingunaFactura)
{
    const LoQueFaltaAlCierre &c = GetParam();
    ASSERT_TRUE(FijaEmpresaActiva(instalacion_.empresa));
    sesion().EjercicioActivo = instalacion_.ejercicio;
    data::AbreBDPlanContable();
    data::AbreBDEntidadesBancarias();
    c.quita();
    data::CIERRABASES();
    sesion() = Sesion{};

    PosAb *p = abreCaja();
    ASSERT_NE(p, nullptr) << dialogos_.Mensajes().join(u'\n').toStdString();
    QTest::keyClick(p->POSREJA(), Qt::Key_F2);
    escanea(p, "8410000000011", "1,00 €");
    escanea(p, "8410000000028", "1,35 €");
    escanea(p, "8410000000028", "1,70 €");
    cobra("1,70", 1);
    escanea(p, "8410000000011", "1,00 €");
    cobra("1");

    QString dicho;
    QStringList hechas;
    QTimer::singleShot(0, [&] {
        auto *w = qobject_cast<frmArqueoyCierre *>(QApplication::activeModalWidget());
        ASSERT_NE(w, nullptr);
        ui::FlexGrid *a = w->GridArqueo();
        ASSERT_TRUE(a->isEditing());
        QTest::keyClicks(a->editorWidget(), "51");
        QTest::keyClick(a->editorWidget(), Qt::Key_Return);
        ASSERT_TRUE(a->EditCell());
        QTest::keyClicks(a->editorWidget(), "1,70");
        QTest::keyClick(a->editorWidget(), Qt::Key_Return);
        dialogos_.Responde(ui::vbYes).Responde(ui::vbNo);
        w->ToolClick("Arqueo");
        ASSERT_GT(w->ArqueoGrabado(), 0);
        // The closing; what it says, before it asks anything.
        dialogos_.Limpia();
        dialogos_.Responde(ui::vbOK);
        w->ToolClick("Cierre");
        dicho = dialogos_.Mensajes().join(u'\n');
        hechas << test::FilasGuardadas(data::BaseFacturas, "SELECT FACTURANumero FROM FacturaTabla")
               << test::FilasGuardadas(data::BaseApuntes, "SELECT NumeroAsiento FROM lineaapunte");
        // Set, the same count closes: yes, the result, no print, the notice.
        c.pone();
        dialogos_.Responde(ui::vbYes).Responde(ui::vbOK).Responde(ui::vbNo).Responde(ui::vbOK);
        w->ToolClick("Cierre");
        w->ToolClick("Salir");
    });
    QTest::keyClick(p->POSREJA(), Qt::Key_F9);
    EXPECT_EQ(dicho.toStdString(),
              std::string("No se ha hecho ninguna factura del cierre: antes hay que dar a la empresa, en TORVEX, lo que "
                          "necesitan sus facturas:\n- ") +
                  c.falta + "\n\nLa caja sigue abierta. Vuelva a realizar el cierre para terminarlo.");
    EXPECT_EQ(hechas.join(u' ').toStdString(), "") << "no invoice, no entry";
    EXPECT_EQ(fines_, 1) << dialogos_.Mensajes().join(u'\n').toStdString();
    EXPECT_TRUE(dialogos_.Errores().isEmpty()) << dialogos_.Errores().join(u'\n').toStdString();
    QStringList facturas, apuntes;
    leeCierre(facturas, apuntes);
    EXPECT_EQ(facturas.join(u' ').toStdString(), "1|0001|1 2|0006|1.7");
}

INSTANTIATE_TEST_SUITE_P(
    EmpresaNueva, CierreSinLoQueNecesita,
    ::testing::Values(
        // The README's step 7 left out: the chart has no cash account.
        LoQueFaltaAlCierre{"SinCuentaDeCaja",
                           [] { data::BasePlanContable->Execute("DELETE FROM cta WHERE numcuenta = '5700000000'"); },
                           [] { test::CuentasEnElPlan({{"5700000000", "Caja, euros"}}); },
                           "La cuenta de caja 5700000000, a la que se pagan las facturas de los tickets cobrados con "
                           "«Contado», no está en el plan contable: se da de alta en Archivo → Maestro de Cuentas."},
        // The 21 % VAT account taken out of the chart: only the card's
        // invoice needs it.
        LoQueFaltaAlCierre{"SinCuentaDelIva",
                           [] { data::BasePlanContable->Execute("DELETE FROM cta WHERE numcuenta = '4770000021'"); },
                           [] { test::CuentasEnElPlan({{"4770000021", "H.P. IVA repercutido 21 %"}}); },
                           "La cuenta 4770000021 del I.V.A. del 21 % no está en el plan contable: se da de alta en "
                           "Archivo → Maestro de Cuentas."},
        // The cash entity unnamed, so not offered, and a bank without its
        // account in its place: the cash sale would be paid into that bank.
        LoQueFaltaAlCierre{"UnBancoSinCuenta",
                           [] {
                               data::BaseEntidadesBancarias->Execute(
                                   "UPDATE ENTIDAD SET ENTDESCRI = NULL WHERE ENTCODIGO = '9999'");
                               data::BaseEntidadesBancarias->Execute(
                                   "INSERT INTO ENTIDAD (ENTCODIGO, ENTDESCRI) VALUES ('0001', 'Banco Sol')");
                           },
                           [] {
                               data::BaseEntidadesBancarias->Execute(
                                   "UPDATE ENTIDAD SET ENTCTACONTABLE = 5720000001 WHERE ENTCODIGO = '0001'");
                               test::CuentasEnElPlan({{"5720000001", "Banco Sol"}});
                           },
                           "El banco 0001, en el que se pagan las facturas de los tickets cobrados con «Contado», no "
                           "tiene cuenta contable: désela en Archivo → Datos financieros → Entidades bancarias."}),
    [](const ::testing::TestParamInfo<LoQueFaltaAlCierre> &i) { return std::string(i.param.caso); });

// Two counts in one session, a card sale before the first: the first
// counts 50 in cash and the card's 1,70 under "Otros"; the second starts
// from the 50 of cash alone (the card money is not in the drawer), so a
// cash sale of 1,00 and 51 counted square, and its starting balance is
// stored as that cash.
TEST_F(DiaDeCaja, UnSegundoArqueoTrasUnaVentaConTarjetaEmpiezaPorElEfectivoContado)
{
    PosAb *p = abreCaja();
    ASSERT_NE(p, nullptr) << dialogos_.Mensajes().join(u'\n').toStdString();
    QTest::keyClick(p->POSREJA(), Qt::Key_F2);
    escanea(p, "8410000000011", "1,00 \u20AC");
    escanea(p, "8410000000028", "1,35 \u20AC");
    escanea(p, "8410000000028", "1,70 \u20AC");
    cobra("1,70", 1); // the card
    QStringList cifras;
    QStringList detalle = cuenta(p, "50", "1,70", false, &cifras);
    EXPECT_EQ(detalle.join(u'\n').toStdString(), "Saldo Inicial|50,00|||\n"
                                                 "Ticket nº 1|||1,70|");
    EXPECT_EQ(cifras.join(u' ').toStdString(), "50,00|50,00|0,00 1,70|1,70|0,00 51,70|51,70|0,00");

    escanea(p, "8410000000011", "1,00 \u20AC");
    cobra("1");
    cifras.clear();
    detalle = cuenta(p, "51", "", false, &cifras);
    EXPECT_EQ(detalle.join(u'\n').toStdString(), "Saldo Inicial|50,00|||\n"
                                                 "Ticket nº 2|1,00|||")
        << "the card's 1,70 was counted once, under Otros";
    EXPECT_EQ(cifras.join(u' ').toStdString(), "51,00|51,00|0,00 0,00|0,00|0,00 51,00|51,00|0,00");
    EXPECT_EQ(dialogos_.Mensajes().filter(QStringLiteral("descuadre")).join(u'\n').toStdString(), "")
        << "both counts square";

    ASSERT_TRUE(FijaEmpresaActiva(instalacion_.empresa));
    data::AbreBDOperaciones();
    dao::RecordsetRef rs = data::BaseOperaciones->OpenRecordset(
        "SELECT SALDOANTERIOR, SALDOACTUALTEORICO, SALDOACTUALREAL FROM ARQUEOCAJA ORDER BY NUMEROARQUEO",
        dao::RecordsetType::Snapshot);
    QStringList guardados;
    for (; !rs->eof(); rs->MoveNext())
        guardados << QStringLiteral("%1|%2|%3").arg(rs->value(0).toDouble()).arg(rs->value(1).toDouble()).arg(
                         rs->value(2).toDouble());
    rs->Close();
    EXPECT_EQ(guardados.join(u' ').toStdString(), "50|51.7|51.7 50|51|51");
}

// A loaf brought back: a line of -1 at 10 %. F5 proposes the refund and
// pays it out with nothing typed, the paper shows its rate, the count takes
// it off the cash and the closing's invoice and entries carry it negative.
TEST_F(DiaDeCaja, UnaDevolucionSePagaSinTeclearUnNegativoYGuardaImprimeYCuentaSuIva)
{
    PosAb *p = abreCaja();
    ASSERT_NE(p, nullptr) << dialogos_.Mensajes().join(u'\n').toStdString();
    ui::FlexGrid *g = p->POSREJA();
    QTest::keyClick(g, Qt::Key_F2);
    escanea(p, "8410000000011", "1,00 €");
    g->Select(2, PosAb::ColCantidad);
    teclea("-1");
    ASSERT_EQ(p->Totaleuro()->text(), "-1,00 €");
    QStringList visto;
    cobra("", 0, &visto);
    EXPECT_EQ(visto.join(u'|').toStdString(), "-1,00|0,00|1,00|A devolver al cliente 1,00");
    EXPECT_TRUE(dialogos_.Mensajes().isEmpty()) << dialogos_.Mensajes().join(u'\n').toStdString();
    EXPECT_EQ(p->Estado()->text(), "0") << "paid, the screen is ready for the next ticket";

    // The money comes out of the drawer, then the paper of the return.
    const QByteArray devolucion =
        QByteArray("\x1bp0\x19\xFA\r\n") +
        ticketDelDia({"Pan de barra" + sp(8) + " -1,00" + sp(4) + "     -1,00  "},
                     {" 10,00%" + sp(4) + "     -0,91" + sp(9) + "     -0,09  "}, "     -1,00  ");
    EXPECT_EQ(impreso(devolucion).toStdString(), devolucion.toStdString());

    const QStringList detalle = cuentaYCierra(p, "49", "");
    EXPECT_EQ(detalle.join(u'\n').toStdString(), "Saldo Inicial|50,00|||\n"
                                                 "Ticket nº 1|-1,00|||");
    EXPECT_EQ(fines_, 1) << dialogos_.Mensajes().join(u'\n').toStdString();
    EXPECT_TRUE(dialogos_.Errores().isEmpty()) << dialogos_.Errores().join(u'\n').toStdString();

    QStringList facturas, apuntes;
    leeCierre(facturas, apuntes);
    EXPECT_EQ(facturas.join(u' ').toStdString(), "1|0001|-1");
    dao::RecordsetRef f = data::BaseFacturas->OpenRecordset(
        "SELECT FACTURABases1, FACTURAPorCuotas1, FACTURACuotas1 FROM FacturaTabla WHERE FACTURANumero = 1",
        dao::RecordsetType::Snapshot);
    ASSERT_TRUE(f->hasCurrent());
    EXPECT_EQ(QStringLiteral("%1|%2|%3").arg(f->value(0).toDouble()).arg(f->value(1).toDouble()).arg(
                  f->value(2).toDouble()).toStdString(),
              "-0.91|10|-0.09");
    f->Close();
    EXPECT_EQ(apuntes.join(u'\n').toStdString(), "1|4300000000|D|-1\n1|7000000000|H|-0.91\n1|4770000010|H|-0.09\n"
                                                 "2|5700000000|D|-1\n2|4300000000|H|-1");
}

// An article typed again opens its quantity as a new code does, and the
// quantity typed next goes into the article's line: cheese by weight,
// 0,375 kg, then "4 Enter 0,5 Enter", is charged for 0,875 kg; bread, 2,
// then "1 Enter 3 Enter", for 5. Nothing is said, and no unit is added
// that nobody typed.
TEST_F(TiendaNueva, UnArticuloTecleadoDeNuevoAbreSuCantidadYLaSumaASuLinea)
{
    decimalesCantidades("03");
    PosAb *p = abreCaja();
    ASSERT_NE(p, nullptr) << dialogos_.Mensajes().join(u'\n').toStdString();
    ui::FlexGrid *g = p->POSREJA();
    const struct {
        const char *caso, *codigo, *primera, *segunda, *cantidad, *importe;
    } casos[] = {
        {"queso a peso", "4", "0,375", "0,5", "0,875", "16,54"},
        {"pan por unidades", "1", "2", "3", "5,000", "5,00"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        teclea(c.codigo);
        teclea(c.primera);
        teclea(c.codigo);
        EXPECT_EQ(g->Row(), 1);
        EXPECT_EQ(g->Col(), PosAb::ColCantidad);
        ASSERT_TRUE(g->isEditing()) << "the quantity is open for typing";
        ASSERT_EQ(QApplication::focusWidget(), g->editorWidget());
        teclea(c.segunda);
        ASSERT_EQ(g->Rows(), 3) << "one line of the article";
        EXPECT_EQ(g->TextMatrix(2, PosAb::ColCantidad), c.cantidad);
        EXPECT_EQ(g->TextMatrix(2, PosAb::ColImporte), c.importe);
        EXPECT_EQ(p->Totaleuro()->text(), QString::fromLatin1(c.importe) + QStringLiteral(" \u20AC"));
        EXPECT_TRUE(g->TextMatrix(1, PosAb::ColArticulo).isEmpty());
        // Emptied for the next case.
        dialogos_.Responde(ui::vbYes);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3);
        ASSERT_EQ(g->Rows(), 2);
    }
    EXPECT_EQ(dialogos_.Mensajes(), QStringList{"¿Desea realmente eliminar el ticket actual?"} +
                                         QStringList{"¿Desea realmente eliminar el ticket actual?"});
}

// The ticket enquiry as the seller reaches it, F8 pressed wherever the keys
// are; once the enquiry has them, `elige` (a row chosen and loaded, or
// left); a window left open is closed.
void EnLaConsulta(const std::function<void(frmConsultaTickets *)> &elige)
{
    QTimer::singleShot(0, [elige] {
        auto *d = qobject_cast<frmConsultaTickets *>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        const bool lista = QTest::qWaitFor([d] { return d->isActiveWindow() && d->G()->hasFocus(); }, torvex::test::kEsperaMaxima);
        if (lista)
            elige(d);
        if (d->isVisible())
            d->reject();
        ASSERT_TRUE(lista) << "the enquiry has the keys";
    });
    QWidget *foco = QApplication::focusWidget();
    ASSERT_NE(foco, nullptr);
    QTest::keyClick(foco, Qt::Key_F8);
}

// The enquiry's row of that ticket, loaded with Enter.
void CargaConIntro(frmConsultaTickets *d, const char *ticket)
{
    for (int f = 1; f < d->G()->Rows(); ++f)
        if (d->G()->TextMatrix(f, 0) == QLatin1String(ticket))
            d->G()->Select(f, 0);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
}

// A paid ticket loaded back with F8 while a code was half typed: the screen
// takes the keys back into its ticket, and a code and its quantity typed on
// the paid ticket are said, once each, and change nothing.
TEST_F(TiendaNueva, LoTecleadoSobreUnTicketCobradoCargadoSeDiceUnaVezPorEntrada)
{
    PosAb *p = abreCaja();
    ASSERT_NE(p, nullptr) << dialogos_.Mensajes().join(u'\n').toStdString();
    ui::FlexGrid *g = p->POSREJA();
    teclea("2");
    teclea("3");
    cobra("5");
    teclea("4", false);
    ASSERT_TRUE(g->isEditing());
    EnLaConsulta([](frmConsultaTickets *d) { CargaConIntro(d, "1"); });
    ASSERT_EQ(p->Estado()->text(), "1");
    ASSERT_TRUE(torvex::test::EsperaActiva(&venta_));
    QWidget *foco = QApplication::focusWidget();
    ASSERT_TRUE(foco && (foco == g || g->isAncestorOf(foco))) << "the keys are in the ticket";
    dialogos_.Limpia();
    dialogos_.Responde(ui::vbOK).Responde(ui::vbOK);
    teclea("4");
    teclea("0,5");
    const QString dicho = QStringLiteral("El ticket nº 1 ya está cobrado: no se puede cambiar.\n\nPara vender, empiece "
                                         "un ticket nuevo con F6 (Nuevo); para devolver algo de él, elíjalo con F8 "
                                         "(Consultar Tickets) y pulse Alt+D (Devolución).");
    EXPECT_EQ(dialogos_.Mensajes(), (QStringList{dicho, dicho}));
    EXPECT_EQ(dialogos_.Pendientes(), 0);
    ASSERT_EQ(g->Rows(), 3);
    EXPECT_EQ(g->TextMatrix(2, PosAb::ColCantidad), "3,00");
    EXPECT_TRUE(g->TextMatrix(1, PosAb::ColArticulo).isEmpty());
}

// On a paid ticket loaded back, the keys that would change its lines say
// why they change nothing, each time: Supr and Backspace (a line out),
// Escape (a unit off), Enter on the magnifier (an article searched to add).
TEST_F(TiendaNueva, CadaTeclaQueCambiariaUnTicketCobradoCargadoDicePorQueNo)
{
    PosAb *p = abreCaja();
    ASSERT_NE(p, nullptr) << dialogos_.Mensajes().join(u'\n').toStdString();
    ui::FlexGrid *g = p->POSREJA();
    teclea("2");
    teclea("3");
    cobra("5");
    const QString dicho = QStringLiteral("El ticket nº 1 ya está cobrado: no se puede cambiar.\n\nPara vender, empiece "
                                         "un ticket nuevo con F6 (Nuevo); para devolver algo de él, elíjalo con F8 "
                                         "(Consultar Tickets) y pulse Alt+D (Devolución).");
    const struct {
        const char *tecla;
        int fila, columna; // where the ticket is when it is pressed
        Qt::Key clave;
    } casos[] = {
        {"Supr en su línea", 2, PosAb::ColCantidad, Qt::Key_Delete},
        {"Retroceso en su línea", 2, PosAb::ColCantidad, Qt::Key_Backspace},
        {"Escape en su línea", 2, PosAb::ColCantidad, Qt::Key_Escape},
        {"Supr en la fila del código", 1, PosAb::ColArticulo, Qt::Key_Delete},
        {"Escape en la fila del código", 1, PosAb::ColArticulo, Qt::Key_Escape},
        {"Intro en la lupa", 1, 1, Qt::Key_Return},
    };
    EnLaConsulta([](frmConsultaTickets *d) { CargaConIntro(d, "1"); });
    ASSERT_EQ(p->Estado()->text(), "1");
    ASSERT_TRUE(torvex::test::EsperaActiva(&venta_));
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tecla);
        g->Select(c.fila, c.columna);
        dialogos_.Limpia();
        dialogos_.Responde(ui::vbOK).Responde(ui::vbOK);
        QTest::keyClick(QApplication::focusWidget(), c.clave);
        QTest::keyClick(QApplication::focusWidget(), c.clave);
        EXPECT_EQ(dialogos_.Mensajes(), (QStringList{dicho, dicho})) << "said at each press";
        EXPECT_EQ(dialogos_.Pendientes(), 0);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "no search opened";
        ASSERT_EQ(g->Rows(), 3);
        EXPECT_EQ(g->TextMatrix(2, PosAb::ColCantidad), "3,00");
    }
}

// With the scanner, a code read again adds a unit to its line, but a line
// sold by weight never gets a kilo nobody weighed: the cheese read again
// waits for its weight, which is typed and added to its line.
TEST_F(DiaDeCaja, UnArticuloAPesoLeidoDeNuevoEsperaSuPeso)
{
    decimalesCantidades("03");
    PosAb *p = abreCaja();
    ASSERT_NE(p, nullptr) << dialogos_.Mensajes().join(u'\n').toStdString();
    ui::FlexGrid *g = p->POSREJA();
    QTest::keyClick(g, Qt::Key_F2);
    ASSERT_EQ(p->ModoLectura(), 1);
    escanea(p, "8410000000042", "18,90 \u20AC");
    g->Select(2, PosAb::ColCantidad);
    teclea("0,375");
    ASSERT_EQ(p->Totaleuro()->text(), "7,09 \u20AC");
    ASSERT_TRUE(lector_.Escribe("8410000000042\r\n"));
    ESPERA_IGUAL(g->TextMatrix(1, PosAb::ColArticulo).toStdString(), "0000000004");
    EXPECT_EQ(p->Totaleuro()->text(), "7,09 \u20AC") << "no kilo added";
    ASSERT_TRUE(g->isEditing());
    EXPECT_EQ(g->Col(), PosAb::ColCantidad);
    ASSERT_EQ(QApplication::focusWidget(), g->editorWidget());
    teclea("0,5");
    ASSERT_EQ(g->Rows(), 3);
    EXPECT_EQ(g->TextMatrix(2, PosAb::ColCantidad), "0,875");
    EXPECT_EQ(p->Totaleuro()->text(), "16,54 \u20AC");
    // Bread read twice: two loaves on one line.
    escanea(p, "8410000000011", "17,54 \u20AC");
    escanea(p, "8410000000011", "18,54 \u20AC");
    ASSERT_EQ(g->Rows(), 4);
    EXPECT_EQ(g->TextMatrix(2, PosAb::ColCantidad), "2,000");
    EXPECT_TRUE(dialogos_.Mensajes().isEmpty()) << dialogos_.Mensajes().join(u'\n').toStdString();
}

// The shop's till over several days: each day's session opened on its
// morning and counted and closed at its end, the terminal started again for
// the next; its customer Bar Pepe invoiced by name.
class VariosDias : public DiaDeCaja
{
protected:
    void SetUp() override
    {
        DiaDeCaja::SetUp();
        if (HasFatalFailure())
            return;
        decimalesCantidades("03");
        ASSERT_TRUE(FijaEmpresaActiva(instalacion_.empresa));
        sesion().EjercicioActivo = instalacion_.ejercicio;
        data::AbreBDEmpresas();
        pos::AbreBasesTerminal();
        test::AltaClienteConNombre();
        data::CIERRABASES();
        sesion() = Sesion{};
    }

    // The terminal started again at `cuando` (on the till `caja`, or the one
    // it remembers), its seller logged in and the till opened with `saldo`
    // typed (nothing: what it proposes, read into `propuesto`).
    PosAb *otroDia(const QDateTime &cuando, const char *saldo, QString *propuesto = nullptr, const char *caja = nullptr)
    {
        venta_.close();
        if (dia_)
            dia_->close();
        pos::DispositivosTerminal::actual().Cierra();
        FijaAhora(cuando);
        inicioDia_ = std::make_unique<FInicio>();
        dia_ = std::make_unique<PosAb>();
        bool dentro = false;
        QObject::connect(inicioDia_.get(), &FInicio::Entrada, [&dentro] { dentro = true; });
        if (!inicioDia_->Carga())
            return nullptr;
        inicioDia_->show();
        if (caja)
            inicioDia_->ToolClick(QStringLiteral("C") + QString::fromLatin1(caja));
        inicioDia_->ToolClick(QStringLiteral("R0001"));
        QTest::keyClicks(inicioDia_->txtclave(), QStringLiteral("plixor"));
        QTest::keyClick(inicioDia_->txtclave(), Qt::Key_Return);
        if (!dentro)
            return nullptr;
        dia_->show();
        QTimer::singleShot(0, [saldo, propuesto] {
            auto *apertura = qobject_cast<frmApertura *>(QApplication::activeModalWidget());
            ASSERT_NE(apertura, nullptr);
            ASSERT_TRUE(QTest::qWaitFor([apertura] { return apertura->txtCantidad()->hasFocus(); }, torvex::test::kEsperaMaxima));
            if (propuesto)
                *propuesto = apertura->txtCantidad()->text();
            if (*saldo) {
                apertura->txtCantidad()->selectAll();
                QTest::keyClicks(apertura->txtCantidad(), QString::fromLatin1(saldo));
            }
            QTest::keyClick(apertura->txtCantidad(), Qt::Key_Return);
        });
        if (!dia_->Carga())
            return nullptr;
        EXPECT_TRUE(torvex::test::EsperaActiva(dia_.get()));
        return dia_.get();
    }

    // F12 on the new ticket shown, paid first in cash with its exact total,
    // its invoice made out to the customer of that code; `aviso`: a message
    // is expected once the invoice is asked for.
    void facturaA(PosAb *p, const char *cliente, bool aviso = false)
    {
        dialogos_.Responde(ui::vbYes);
        if (aviso)
            dialogos_.Responde(ui::vbOK);
        const QString justo = p->Totaleuro()->text().remove(QStringLiteral(" \u20AC"));
        const QStringList vistas = test::F12Cobrando(p, justo, [this, cliente](IMFACTERMINAL *w) {
            ASSERT_TRUE(QTest::qWaitFor([w] { return w->isActiveWindow() && w->cText72->hasFocus(); }, torvex::test::kEsperaMaxima));
            w->cText72->selectAll();
            teclea(cliente);
            test::FacturaEnLaVentana(w);
            w->ActiveBar22_ToolClick(QStringLiteral("Salir"));
        });
        EXPECT_EQ(vistas.join(u' ').toStdString(), "cobro factura");
        enElTicket(p);
    }

    // F12 on a paid ticket loaded with F8: its invoice made as the window
    // proposes it, or to the customer of the code typed, the question
    // before it answered yes; `aviso`: a message is expected once the
    // invoice is made.
    void facturaDelCargado(PosAb *p, const char *cliente = "", bool aviso = false)
    {
        QTimer::singleShot(0, [this, cliente] {
            auto *w = qobject_cast<IMFACTERMINAL *>(QApplication::activeModalWidget());
            ASSERT_NE(w, nullptr);
            ASSERT_TRUE(QTest::qWaitFor([w] { return w->isActiveWindow(); }, torvex::test::kEsperaMaxima));
            if (*cliente) {
                ASSERT_TRUE(QTest::qWaitFor([w] { return w->cText72->hasFocus(); }, torvex::test::kEsperaMaxima));
                w->cText72->selectAll();
                teclea(cliente);
            }
            test::FacturaEnLaVentana(w);
            w->ActiveBar22_ToolClick(QStringLiteral("Salir"));
        });
        dialogos_.Responde(ui::vbYes);
        if (aviso)
            dialogos_.Responde(ui::vbOK);
        QTest::keyClick(p->POSREJA(), Qt::Key_F12);
        enElTicket(p);
    }

    // Once a command is over the screen is active again, with the keys in
    // its ticket.
    static void enElTicket(PosAb *p)
    {
        ASSERT_TRUE(torvex::test::EsperaActiva(p));
        ASSERT_TRUE(QTest::qWaitFor(
            [p] {
                QWidget *foco = QApplication::focusWidget();
                return foco && (foco == p->POSREJA() || p->POSREJA()->isAncestorOf(foco));
            }, torvex::test::kEsperaMaxima))
            << "the keys are in the ticket";
    }

    // Each invoice stored, "number|customer|total|its customer's reference".
    QStringList facturas()
    {
        instalacion_.AbreEnEsteProceso();
        QStringList r;
        dao::RecordsetRef f = data::BaseFacturas->OpenRecordset(
            "SELECT FACTURANumero, FACTURANumcli, FACTURATotal, FACTURANumerosudocu, FACTURAFecha FROM FacturaTabla "
            "ORDER BY FACTURANumero",
            dao::RecordsetType::Snapshot);
        for (; !f->eof(); f->MoveNext())
            r << QStringLiteral("%1|%2|%3|%4|%5")
                     .arg(f->value(0).toInt())
                     .arg(f->value(1).toString())
                     .arg(f->value(2).toDouble())
                     .arg(f->value(3).toString(), f->value(4).toString());
        f->Close();
        return r;
    }

    std::unique_ptr<FInicio> inicioDia_;
    std::unique_ptr<PosAb> dia_;
};

// Cheese invoiced by F12 to Bar Pepe on Monday is brought back on
// Wednesday, in another session: F8 lists that ticket among every day's,
// invoiced, and Alt+D puts its return on the screen, made out to Bar Pepe;
// F5 pays the money back, and Wednesday's closing credits Bar Pepe in a
// credit invoice of its own that names his invoice, apart from the cash
// customer's sales of the day.
TEST_F(VariosDias, LaDevolucionDeUnTicketFacturadoAUnClienteSeLeAbonaEnFacturaAparte)
{
    PosAb *p = abreCaja();
    ASSERT_NE(p, nullptr) << dialogos_.Mensajes().join(u'\n').toStdString();
    teclea("4");
    teclea("0,375");
    facturaA(p, "5");
    cuentaYCierra(p, "57,09", "");
    ASSERT_EQ(fines_, 1) << dialogos_.Mensajes().join(u'\n').toStdString();

    p = otroDia(QDateTime(QDate(2026, 6, 17), QTime(9, 0)), "57,09");
    ASSERT_NE(p, nullptr) << dialogos_.Mensajes().join(u'\n').toStdString();
    ui::FlexGrid *g = p->POSREJA();
    QStringList listado;
    EnLaConsulta([&](frmConsultaTickets *d) {
        for (int f = 1; f < d->G()->Rows(); ++f)
            listado << d->G()->TextMatrix(f, 0) + u'|' + d->G()->TextMatrix(f, 2) + u'|' + d->G()->TextMatrix(f, 3);
        d->G()->Select(1, 0);
        QTest::keyClick(d->windowHandle(), Qt::Key_D, Qt::AltModifier);
    });
    EXPECT_EQ(listado, QStringList{"1|Facturado|15/06/2026"});
    ASSERT_EQ(g->Rows(), 3) << dialogos_.Mensajes().join(u'\n').toStdString();
    EXPECT_EQ(g->TextMatrix(2, PosAb::ColDescripcion), "Queso curado");
    EXPECT_EQ(g->TextMatrix(2, PosAb::ColCantidad), "-0,375");
    EXPECT_EQ(g->TextMatrix(2, PosAb::ColImporte), "-7,09");
    EXPECT_EQ(p->FLABEL10()->text(), "Devolución del ticket nº 1: abono a Bar Pepe, S.L. (factura 00/1)");
    ASSERT_TRUE(torvex::test::EsperaActiva(p));
    QStringList visto;
    cobra("", 0, &visto, true, p);
    EXPECT_EQ(visto.join(u'|').toStdString(), "-7,09|0,00|7,09|A devolver al cliente 7,09");
    EXPECT_EQ(p->FLABEL10()->text(), "Cliente por defecto: Ventas de Contado");
    // A loaf sold to the cash customer the same day.
    teclea("1");
    teclea("1");
    cobra("1", 0, nullptr, true, p);
    cuentaYCierra(p, "51", "");
    EXPECT_EQ(fines_, 2) << dialogos_.Mensajes().join(u'\n').toStdString();
    EXPECT_TRUE(dialogos_.Errores().isEmpty()) << dialogos_.Errores().join(u'\n').toStdString();

    EXPECT_EQ(facturas().join(u'\n').toStdString(), "1|0000000005|7.09||15/06/2026\n"
                                                    "2|0000000001|1||17/06/2026\n"
                                                    "3|0000000005|-7.09|00/1|17/06/2026");
    const QStringList apuntes = ApuntesEnEuros();
    EXPECT_EQ(apuntes.filter(QStringLiteral("|4300000005|")).join(u'\n').toStdString(),
              "1|4300000005|D|7.09\n2|4300000005|H|7.09\n5|4300000005|D|-7.09\n6|4300000005|H|-7.09")
        << apuntes.join(u'\n').toStdString();
}

// A till open over midnight and closed at 00:15 on 29/12: its invoices go
// in the order of their tickets' days, the card sale of the 28th before the
// cash sale of the 29th, so that in the series the numbers follow the dates,
// and so do the journal's entries. When the series already has an invoice
// of the 29th (made with F12 after midnight), the 28th's invoice takes its
// date, and the closing says so.
struct NumerosYFechas {
    const char *caso;
    bool f12;            // the sale after midnight invoiced with F12
    const char *efectivo; // the cash counted
    const char *facturas; // "number|customer|total|reference|date" each
    const char *dicho;    // what the closing says of the dates; "" nothing
    QDate dia = QDate(2026, 12, 28); // of the first sale, at 23:30; the rest after midnight
};

class TrasMedianoche : public VariosDias, public ::testing::WithParamInterface<NumerosYFechas>
{
};

TEST_P(TrasMedianoche, LosNumerosDeLaSerieSiguenASusFechas)
{
    const NumerosYFechas &c = GetParam();
    const QDate manana = c.dia.addDays(1);
    FijaAhora(QDateTime(c.dia, QTime(22, 0)));
    PosAb *p = abreCaja();
    ASSERT_NE(p, nullptr) << dialogos_.Mensajes().join(u'\n').toStdString();
    FijaAhora(QDateTime(c.dia, QTime(23, 30)));
    teclea("1");
    teclea("1");
    cobra("1", 1); // "0006 - Tarjeta (Paga y Señal)"
    FijaAhora(QDateTime(manana, QTime(0, 5)));
    if (c.f12) {
        teclea("2");
        teclea("1");
        facturaA(p, "1");
    } else {
        teclea("1");
        teclea("1");
        cobra("1");
    }
    FijaAhora(QDateTime(manana, QTime(0, 15)));
    cuentaYCierra(p, c.efectivo, "1");
    ASSERT_EQ(fines_, 1) << dialogos_.Mensajes().join(u'\n').toStdString();
    EXPECT_TRUE(dialogos_.Errores().isEmpty()) << dialogos_.Errores().join(u'\n').toStdString();
    EXPECT_EQ(facturas().join(u'\n').toStdString(), c.facturas);
    const QStringList resultado = dialogos_.Mensajes().filter(QStringLiteral("La caja ha quedado cerrada"));
    ASSERT_EQ(resultado.size(), 1) << dialogos_.Mensajes().join(u'\n').toStdString();
    EXPECT_EQ(resultado[0].contains(QStringLiteral("lleva la fecha")), *c.dicho != 0) << resultado[0].toStdString();
    EXPECT_TRUE(resultado[0].contains(QString::fromUtf8(c.dicho))) << resultado[0].toStdString();
    // Every entry dated no earlier than the one before it, but where the
    // closing kept a sale in the quarter it was made (and said so).
    if (QString::fromUtf8(c.dicho).contains(QStringLiteral("otro trimestre")))
        return;
    dao::RecordsetRef a = data::BaseApuntes->OpenRecordset(
        "SELECT NumeroAsiento, FechaAsiento FROM lineaapunte ORDER BY NumeroAsiento, NumeroLinea",
        dao::RecordsetType::Snapshot);
    QDate antes;
    int asientos = 0;
    for (; !a->eof(); a->MoveNext(), ++asientos) {
        const QDate fecha = ui::LeeFecha(a->value(1).toString());
        EXPECT_FALSE(antes.isValid() && fecha < antes) << "entry " << a->value(0).toString().toStdString();
        antes = fecha;
    }
    a->Close();
    EXPECT_GT(asientos, 0);
}

INSTANTIATE_TEST_SUITE_P(
    CierreCaja, TrasMedianoche,
    ::testing::Values(
        NumerosYFechas{"TarjetaAntesContadoDespues", false, "51",
                       "1|0000000001|1||28/12/2026\n2|0000000001|1||29/12/2026", ""},
        NumerosYFechas{"ConFacturaF12DelDiaSiguiente", true, "50,35",
                       "1|0000000001|0.35||29/12/2026\n2|0000000001|1||29/12/2026",
                       "La factura nº 2, de tickets del 28/12/2026, lleva la fecha 29/12/2026 de la factura nº 1: en "
                       "la serie, los números siguen a las fechas."},
        // Moved to the next day's date, the sale of 30/09 would be declared in
        // the fourth quarter: it keeps its day, and the closing says so.
        NumerosYFechas{"ConFacturaF12DelTrimestreSiguiente", true, "50,35",
                       "1|0000000001|0.35||01/10/2026\n2|0000000001|1||30/09/2026",
                       "La factura nº 2 lleva la fecha 30/09/2026 de sus tickets, anterior a la 01/10/2026 de la "
                       "factura nº 1, que es de otro trimestre: la venta se declara en el trimestre en que se hizo.",
                       QDate(2026, 9, 30)}),
    [](const ::testing::TestParamInfo<NumerosYFechas> &i) { return std::string(i.param.caso); });

// F12 on a till whose clock is behind the series' last invoice: the invoice
// would carry a higher number with an earlier date, so none is made. The
// seller is told why and what to do at once, before the question and the
// payment, whose Yes would lead nowhere: the ticket stays on screen as it
// was, to be paid with F5, for the closing to invoice.
TEST_F(VariosDias, F12NoHaceUnaFacturaConFechaAnteriorALaUltimaDeLaSerie)
{
    FijaAhora(QDateTime(QDate(2026, 6, 16), QTime(9, 0)));
    PosAb *p = abreCaja();
    ASSERT_NE(p, nullptr) << dialogos_.Mensajes().join(u'\n').toStdString();
    teclea("2");
    teclea("1");
    facturaA(p, "1");
    FijaAhora(QDateTime(QDate(2026, 6, 15), QTime(18, 0)));
    teclea("1");
    teclea("1");
    dialogos_.Limpia();
    dialogos_.Responde(ui::vbOK);
    QTest::keyClick(p->POSREJA(), Qt::Key_F12);
    EXPECT_EQ(dialogos_.Mensajes(),
              QStringList{"La factura nº 1 de la serie 00 es del 16/06/2026: una factura de hoy no puede llevar un número "
                          "mayor con una fecha anterior. El ticket queda como estaba. Compruebe la fecha de este equipo; "
                          "el ticket se factura en el cierre de la caja o con F12 desde ese día."});
    EXPECT_EQ(p->Estado()->text(), "0") << "nothing paid, nothing stored";
    EXPECT_EQ(p->Totaleuro()->text(), "1,00 €");
    cobra("1", 0, nullptr, true, p);
    EXPECT_EQ(facturas().join(u'\n').toStdString(), "1|0000000001|0.35||16/06/2026");
    dao::RecordsetRef t = data::BaseAlbaranes->OpenRecordset(
        "SELECT ALBARANCampoLibreDouble5 FROM AlbaranesTabla WHERE ALBARANNumero = 2", dao::RecordsetType::Snapshot);
    ASSERT_TRUE(t->hasCurrent());
    EXPECT_EQ(t->value(0).toDouble(), 1) << "paid with F5";
    t->Close();
}

// A till whose remaining cash is 100,00: Monday's closing, 7,79 sold over
// the 100,00 it opened with, says to take the 7,79 out, so that Tuesday's
// opening proposes what the drawer holds. On Tuesday a cash payout by F4 is
// posted, so that the cash account follows the drawer; the count, a euro
// over, says so in words ("sobran"), and while each of its questions is up
// its figures read with their commas.
TEST_F(VariosDias, ElCierreDiceQueRetirarElDescuadreSiSobraYElPagoDeCajaSeContabiliza)
{
    data::AbreBDCajas();
    ASSERT_FALSE(data::EditaOAnadeFila(data::RsCAJASTABLA, "CAJASINDICE", {QStringLiteral("0001")}, [] {
        data::RsCAJASTABLA->setValue("CAJASREMANENTE", 100.0);
    })) << "the till is there";
    data::CIERRABASES();
    QString propuesto;
    PosAb *p = otroDia(QDateTime(QDate(2026, 6, 15), QTime(9, 0)), "", &propuesto);
    ASSERT_NE(p, nullptr) << dialogos_.Mensajes().join(u'\n').toStdString();
    EXPECT_EQ(propuesto, "100,00");
    teclea("4");
    teclea("0,375");
    teclea("2");
    teclea("2");
    ASSERT_EQ(p->Totaleuro()->text(), "7,79 \u20AC");
    cobra("10", 0, nullptr, true, p);
    cuentaYCierra(p, "107,79", "");
    ASSERT_EQ(fines_, 1) << dialogos_.Mensajes().join(u'\n').toStdString();
    EXPECT_EQ(dialogos_.Mensajes().filter(QStringLiteral("quedado cerrada")),
              QStringList{"Se ha emitido 1 factura de la serie 00: número 1.\n\nLa caja ha quedado cerrada.\n\nEn la "
                          "caja hay 107,79 € en efectivo: retire 7,79 € y deje 100,00 €, el remanente de la caja, que "
                          "propone la apertura de la próxima sesión."});

    p = otroDia(QDateTime(QDate(2026, 6, 16), QTime(9, 0)), "", &propuesto);
    ASSERT_NE(p, nullptr) << dialogos_.Mensajes().join(u'\n').toStdString();
    EXPECT_EQ(propuesto, "100,00");
    // 20,00 paid out of the drawer to the plumber, by F4.
    QStringList movidos;
    QTimer::singleShot(0, [&] {
        auto *d = qobject_cast<FMovimientos *>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([d] { return d->isActiveWindow() && d->Text3()->hasFocus(); }, torvex::test::kEsperaMaxima));
        teclea("2");
        EXPECT_EQ(QApplication::focusWidget(), d->Text1());
        teclea("Pago al fontanero");
        EXPECT_EQ(QApplication::focusWidget(), d->Text2());
        teclea("20");
        QTest::mouseClick(d->findChild<QPushButton *>(QStringLiteral("Command1")), Qt::LeftButton);
        for (int f = 1; f < d->T()->Rows(); ++f)
            movidos << d->T()->TextMatrix(f, 3) + u'|' + d->T()->TextMatrix(f, 4) + u'|' + d->T()->TextMatrix(f, 5);
        d->reject();
    });
    QTest::keyClick(p->POSREJA(), Qt::Key_F4);
    EXPECT_EQ(movidos, QStringList{"Pago al fontanero|S|20,00"});
    enElTicket(p);
    teclea("1");
    teclea("2");
    cobra("2", 0, nullptr, true, p);

    // The count with the real message boxes: 83,00 counted where 82,00 should be.
    EXPECT_EQ(cuentaConMensajesReales(p, "83.00").join(u'\n').toStdString(),
              "Existe un descuadre: sobran 1,00 € en la caja.\n\n¿Desea realmente grabar el arqueo de caja?|"
              "83,00|82,00|1,00|0,00|0,00|0,00|83,00|82,00|1,00\n"
              "¿Desea imprimir el arqueo de caja?|83,00|82,00|1,00|0,00|0,00|0,00|83,00|82,00|1,00");

    instalacion_.AbreEnEsteProceso();
    const QStringList apuntes = ApuntesEnEuros();
    EXPECT_EQ(apuntes.filter(QRegularExpression(QStringLiteral("\\|(629|570)0000000\\|"))).join(u'\n').toStdString(),
              "2|5700000000|D|7.79\n3|6290000000|D|20\n3|5700000000|H|20")
        << apuntes.join(u'\n').toStdString();
}

// A closing that counts less cash than the till's remaining cash of 100,00
// says to leave what there is, 60,00, and the next opening proposes it; one
// that counts more proposes the 100,00 again.
TEST_F(VariosDias, TrasUnCierreCortoLaAperturaProponeLoQueQuedoEnLaCaja)
{
    data::AbreBDCajas();
    ASSERT_FALSE(data::EditaOAnadeFila(data::RsCAJASTABLA, "CAJASINDICE", {QStringLiteral("0001")}, [] {
        data::RsCAJASTABLA->setValue("CAJASREMANENTE", 100.0);
    })) << "the till is there";
    data::CIERRABASES();
    const struct {
        const char *contado, *dicho, *propuesto;
    } dias[] = {
        {"60", "En la caja hay 60,00 € en efectivo, 40,00 € menos que su remanente de 100,00 €: déjelos para la "
               "apertura de la próxima sesión, que los propone.",
         "60,00"},
        {"101", "En la caja hay 101,00 € en efectivo: retire 1,00 € y deje 100,00 €, el remanente de la caja, que "
                "propone la apertura de la próxima sesión.",
         "100,00"},
    };
    QString propuesto;
    PosAb *p = otroDia(QDateTime(QDate(2026, 6, 15), QTime(9, 0)), "", &propuesto);
    ASSERT_NE(p, nullptr) << dialogos_.Mensajes().join(u'\n').toStdString();
    EXPECT_EQ(propuesto, "100,00") << "the first session";
    for (size_t d = 0; d < std::size(dias); ++d) {
        SCOPED_TRACE(dias[d].contado);
        teclea("1");
        teclea("1");
        cobra("1", 0, nullptr, true, p);
        dialogos_.Limpia();
        cuentaYCierra(p, dias[d].contado, "");
        ASSERT_EQ(fines_, int(d) + 1) << dialogos_.Mensajes().join(u'\n').toStdString();
        const QStringList cierre = dialogos_.Mensajes().filter(QStringLiteral("quedado cerrada"));
        ASSERT_EQ(cierre.size(), 1) << dialogos_.Mensajes().join(u'\n').toStdString();
        EXPECT_EQ(cierre[0].section(QStringLiteral("\n\n"), -1).toStdString(), dias[d].dicho);
        p = otroDia(QDateTime(QDate(2026, 6, 16 + int(d)), QTime(9, 0)), "", &propuesto);
        ASSERT_NE(p, nullptr) << dialogos_.Mensajes().join(u'\n').toStdString();
        EXPECT_EQ(propuesto, dias[d].propuesto);
    }
}

// A printed ticket's rows of VAT rate by rate: " 21,00%", its base and its VAT.
QByteArray filaIva(const char *tasa, const char *base, const char *cuota)
{
    const auto derecha = [](const char *v) { return QByteArray(v).rightJustified(10, ' '); };
    return QByteArray(tasa).rightJustified(7, ' ') + sp(4) + derecha(base) + sp(9) + derecha(cuota) + sp(2);
}

// Those rows of one printed copy, in the order they print.
QList<QByteArray> filasIva(const QByteArray &impreso)
{
    QList<QByteArray> filas;
    for (const QByteArray &l : impreso.split('\n'))
        if (l.size() > 7 && l[6] == '%')
            filas << l.chopped(1);
    return filas;
}

// Four tickets of a day, sold, given back and weighed at 10 % and 21 %: the
// closing's one invoice of the till's cash sales totals what they collected,
// 98,67, each class's VAT what is left of what it collected once its base is
// taken, and the cash account takes 98,67 in; each line of the invoice is its
// ticket's line as its note stored it, so that the tickets' printed VAT adds
// up, rate by rate, to the invoice's.
TEST_F(VariosDias, LaFacturaDelCierreSumaLoQueCobraronSusTicketsYLlevaSusLineas)
{
    ASSERT_TRUE(FijaEmpresaActiva(instalacion_.empresa));
    sesion().EjercicioActivo = instalacion_.ejercicio;
    pos::AbreBasesTerminal();
    const struct {
        const char *codigo, *nombre;
        double precio;
        const char *iva;
    } articulos[] = {
        {"0000000005", "Jamón cocido", 9.44, "1"},  {"0000000006", "Queso tierno", 23.84, "2"},
        {"0000000007", "Chorizo", 13.45, "2"},      {"0000000008", "Aceite de oliva", 13.65, "1"},
        {"0000000009", "Detergente", 4.34, "1"},    {"0000000010", "Lomo embuchado", 22.35, "2"},
        {"0000000011", "Vino tinto", 11.80, "1"},   {"0000000012", "Salmón ahumado", 14.86, "2"},
        {"0000000013", "Café molido", 10.37, "1"},
    };
    for (const auto &a : articulos)
        data::BaseArticulos->Execute("INSERT INTO ArticulosTabla (ArtCodigo, Descripcion, TPVPrecio, TipoIVA, "
                                     "CuentaVentas) VALUES (?, ?, ?, ?, ?)",
                                     {QString::fromLatin1(a.codigo), QString::fromUtf8(a.nombre), a.precio,
                                      QString::fromLatin1(a.iva), 7000000000.0});
    data::CIERRABASES();
    sesion() = Sesion{};

    PosAb *p = abreCaja();
    ASSERT_NE(p, nullptr) << dialogos_.Mensajes().join(u'\n').toStdString();
    ui::FlexGrid *g = p->POSREJA();
    // Each line: its code, its units, and its discount when it has one.
    const auto vende = [&](std::initializer_list<std::array<const char *, 3>> lineas) {
        for (const auto &[codigo, unidades, dto] : lineas) {
            teclea(codigo);
            teclea(unidades);
            // The discount clicked and typed; then back to the code.
            if (*dto) {
                g->Select(2, PosAb::ColDto);
                teclea(dto);
                g->Select(1, PosAb::ColArticulo);
            }
        }
    };
    const QByteArray corte("\x1bi\r\n\r\n");
    QList<QList<QByteArray>> impresas;
    vende({{{"5", "5", "10"}}, {{"6", "0,191", ""}}});
    ASSERT_EQ(p->Totaleuro()->text(), "47,03 \u20AC");
    cobra("50", 0, nullptr, true, p);
    impresas << filasIva(impresora_.LeeHasta(corte));
    vende({{{"7", "0,556", ""}}, {{"8", "1", ""}}, {{"9", "5", "15"}}, {{"10", "0,733", ""}}});
    ASSERT_EQ(p->Totaleuro()->text(), "55,96 \u20AC");
    cobra("60", 0, nullptr, true, p);
    impresas << filasIva(impresora_.LeeHasta(corte));
    vende({{{"11", "-2", ""}}, {{"12", "-1,660", "10"}}});
    ASSERT_EQ(p->Totaleuro()->text(), "-45,80 \u20AC");
    cobra("", 0, nullptr, true, p);
    impresas << filasIva(impresora_.LeeHasta(corte));
    vende({{{"13", "4", ""}}});
    ASSERT_EQ(p->Totaleuro()->text(), "41,48 \u20AC");
    cobra("50", 0, nullptr, true, p);
    impresas << filasIva(impresora_.LeeHasta(corte));
    EXPECT_TRUE(dialogos_.Mensajes().isEmpty()) << dialogos_.Mensajes().join(u'\n').toStdString();

    // Each ticket's VAT, as its paper says: each class's base from what the
    // class collected, its VAT the rest.
    const QList<QList<QByteArray>> iva{
        {filaIva("10,00%", "4,14", "0,41"), filaIva("21,00%", "35,11", "7,37")},
        {filaIva("10,00%", "21,69", "2,17"), filaIva("21,00%", "26,53", "5,57")},
        {filaIva("10,00%", "-20,18", "-2,02"), filaIva("21,00%", "-19,50", "-4,10")},
        {filaIva("21,00%", "34,28", "7,20")},
    };
    EXPECT_EQ(impresas, iva);

    cuentaYCierra(p, "148,67", "");
    ASSERT_EQ(fines_, 1) << dialogos_.Mensajes().join(u'\n').toStdString();
    EXPECT_TRUE(dialogos_.Errores().isEmpty()) << dialogos_.Errores().join(u'\n').toStdString();

    instalacion_.AbreEnEsteProceso();
    // The invoice's classes add up the tickets': 21 %, 76,42 + 16,04; 10 %,
    // 5,65 + 0,56; 98,67 in all.
    EXPECT_EQ(test::FilasGuardadas(data::BaseFacturas,
                             "SELECT FACTURANumero, FACTURATIPO1, FACTURABases1, FACTURACuotas1, FACTURATIPO2, "
                             "FACTURABases2, FACTURACuotas2, FACTURASuma, FACTURAIVA, FACTURATotal FROM FacturaTabla")
                  .join(u'\n')
                  .toStdString(),
              "1|1|76.42|16.04|2|5.65|0.56|82.07|16.6|98.67");
    // Each line as its ticket's note has it: units, price and base, its VAT.
    const char *lineas = "0.191|21.68|4.14|0.41\n5|7.802|35.11|7.37\n"
                         "0.733|20.31|14.89|1.49\n5|3.588|15.25|3.2\n1|11.28|11.28|2.37\n0.556|12.23|6.8|0.68\n"
                         "-1.66|13.507|-20.18|-2.02\n-2|9.75|-19.5|-4.1\n"
                         "4|8.57|34.28|7.2";
    EXPECT_EQ(test::FilasGuardadas(data::BaseAlbaranes,
                             "SELECT ALBARAN2Cantidad, ALBARAN2Precio, ALBARAN2Importe, ALBARAN2CuotaIVA FROM "
                             "ALBARANESLineas ORDER BY ALBARAN2Numero, ALBARAN2Linea")
                  .join(u'\n')
                  .toStdString(),
              lineas);
    EXPECT_EQ(test::FilasGuardadas(data::BaseFacturas,
                             "SELECT FACTURAS2Cantidad, FACTURAS2Precio, FACTURAS2Importe, FACTURAS2CuotaIVA FROM "
                             "FACTURASLineas ORDER BY FACTURAS2Linea")
                  .join(u'\n')
                  .toStdString(),
              lineas);
    // The cash account takes in what the tickets collected, no cent more.
    const QStringList apuntes = ApuntesEnEuros();
    EXPECT_EQ(apuntes.filter(QStringLiteral("|5700000000|")).join(u'\n').toStdString(), "2|5700000000|D|98.67")
        << apuntes.join(u'\n').toStdString();
    EXPECT_EQ(apuntes.filter(QStringLiteral("|477")).join(u'\n').toStdString(),
              "1|4770000021|H|16.04\n1|4770000010|H|0.56")
        << apuntes.join(u'\n').toStdString();
}

// A second till made in TORVEX's tills window by keys: Nuevo (Alt+N)
// proposes its code, 0002, with the first till's settings and the keys in
// its name; stored with Alt+G it holds all the first's settings, so that its
// first sale prints the ticket and its display shows the line as the
// first till's does.
TEST_F(VariosDias, UnaCajaNuevaSeProponeConSuCodigoYEmpiezaComoLaPrimera)
{
    instalacion_.AbreEnEsteProceso();
    {
        pos::Cajas v;
        v.show();
        QApplication::setActiveWindow(&v);
        ASSERT_TRUE(torvex::test::EsperaActiva(&v));
        ASSERT_TRUE(QTest::qWaitFor([&v] { return v.Text1->hasFocus(); }, torvex::test::kEsperaMaxima));
        QTest::keyClick(v.windowHandle(), Qt::Key_N, Qt::AltModifier);
        EXPECT_EQ(v.Text1->text(), "0002");
        ASSERT_EQ(QApplication::focusWidget(), v.Text2) << "the keys in its name";
        EXPECT_TRUE(v.Check3->isChecked()) << "it prints its tickets when paid";
        EXPECT_EQ(v.VSVISOR->TextMatrix(2, 1), "Descripción");
        teclea("Caja del mostrador", false);
        QTest::keyClick(v.windowHandle(), Qt::Key_G, Qt::AltModifier);
        EXPECT_EQ(v.Text1->text(), "") << "stored, the window emptied";
    }
    const auto primera = data::LeeCaja(QStringLiteral("0001")), nueva = data::LeeCaja(QStringLiteral("0002"));
    ASSERT_TRUE(primera && nueva);
    EXPECT_EQ(nueva->value("CAJASDESCRIPCION").toString(), "Caja del mostrador");
    // The window's fields; those it does not show keep the table's rule.
    // Read as the terminal reads them: a flag is on only as "1", a series
    // is its first two characters.
    const auto comoSeLee = [](const char *campo, const QVariant &v) {
        const QString t = v.toString().trimmed();
        if (QByteArray(campo) == "CAJASCANALFACTURACION")
            return t.left(2);
        if (QByteArray(campo) == "CAJASIMPFACTURAS" || QByteArray(campo) == "CAJASLECTURAARTICULOS" ||
            QByteArray(campo) == "CAJASCAMBIOUSUARIO")
            return t == QLatin1String("1") ? t : QStringLiteral("0");
        return t;
    };
    for (const char *campo :
         {"CAJASALMACEN", "CAJASFPAGO", "CAJASGRUMOVI", "CAJASAVISASTOCK", "CAJASIMPRIMETICCOBRAR", "CAJASREMANENTE",
          "CAJASACTIVARPUBLI", "CAJASTIEMPOPUBLI", "CAJASPUBLITEXTO", "CAJASPUBLITEXTOMOVIL", "CAJASBIENVEUNO",
          "CAJASBIENVEDOS", "CAJASARTIUNO", "CAJASARTIDOS", "CAJASTOTAL", "CAJASENTREGA", "CAJASCAMBIO",
          "CAJASCONFITICKET", "CAJASCONFITICKETFRA", "CAJASIMPARQUEOS", "CAJASIMPCIERRES", "CAJASIMPFACTURAS",
          "CAJASCODIGOCLIENTE", "CAJASTIPOTERMINAL", "CAJASNOMBRETERMINAL", "CAJASCANALFACTURACION",
          "CAJASLECTURAARTICULOS", "CAJASCAMBIOUSUARIO", "CAJASNUMEROCOPIAS"})
        EXPECT_EQ(comoSeLee(campo, nueva->value(QLatin1String(campo))).toStdString(),
                  comoSeLee(campo, primera->value(QLatin1String(campo))).toStdString())
            << campo;
    data::CIERRABASES();
    sesion() = Sesion{};

    PosAb *p = otroDia(QDateTime(QDate(2026, 6, 15), QTime(10, 30, 5)), "50", nullptr, "0002");
    ASSERT_NE(p, nullptr) << dialogos_.Mensajes().join(u'\n').toStdString();
    EXPECT_EQ(pos::terminal().CajaActiva, "0002");
    teclea("2");
    teclea("1");
    const QByteArray visto = test::BytesVisor("Quintavo", "KESTRELON") + test::BytesVisor("Sal fina", "0,35 \x80");
    EXPECT_EQ(pantallaCliente_.Lee(int(visto.size())).toStdString(), visto.toStdString());
    cobra("1", 0, nullptr, true, p);
    // The paper up to its line: the ticket's head, then the salt.
    const QByteArray papel = impresora_.Lee(460);
    EXPECT_TRUE(papel.contains("Ticket n\xBA 1") && papel.contains("Sal fina"))
        << papel.toPercentEncoding(" \r\n").toStdString();
}

// A session opened in the evening and counted and closed after midnight:
// its invoice carries the day its tickets were sold, and form 300, computed
// by its own window, declares the sale in that day's quarter and year. A
// terminal started again after New Year's midnight opens the session's year
// to close it there.
struct CierreTrasMedianoche {
    const char *caso;
    QDateTime apertura, cierre;
    const char *unidades, *entrega, *contado;
    const char *fecha;   // of the closing's invoice
    const char *periodo; // the tickets' quarter
    const char *base;    // its box 01
    const char *despues; // the closing's quarter, of the same year; none when the closing is in the next year
    bool deNuevo = false; // the terminal started again before the closing
};

class DiaQueAcabaTarde : public DiaDeCaja, public ::testing::WithParamInterface<CierreTrasMedianoche>
{
protected:
    void SetUp() override
    {
        DiaDeCaja::SetUp();
        if (HasFatalFailure())
            return;
        // An article at 121,00 with VAT, 21 %: 100,00 of base.
        ASSERT_TRUE(FijaEmpresaActiva(instalacion_.empresa));
        sesion().EjercicioActivo = instalacion_.ejercicio;
        data::AbreBDArticulos();
        data::BaseArticulos->Execute("INSERT INTO ArticulosTabla (ArtCodigo, Descripcion, TPVPrecio, TipoIVA, "
                                     "CuentaVentas) VALUES ('0000000005', 'Reloj de pared', 121, '1', 7000000000)");
        data::CIERRABASES();
        sesion() = Sesion{};
    }

    // The invoices of the till's year, "date|total" in number order, read
    // with the company opened in this process once the terminal has ended.
    std::string facturasDelAnio()
    {
        instalacion_.AbreEnEsteProceso();
        dao::RecordsetRef f = data::BaseFacturas->OpenRecordset(
            "SELECT FACTURAFecha, FACTURATotal FROM FacturaTabla ORDER BY FACTURANumero", dao::RecordsetType::Snapshot);
        QStringList facturas;
        for (; !f->eof(); f->MoveNext())
            facturas << f->value(0).toString() + u'|' + QString::number(f->value(1).toDouble());
        f->Close();
        return facturas.join(u' ').toStdString();
    }

    // Box 01 of form 300 for the period, as its window computes it.
    QString casilla01(const char *periodo)
    {
        finance::M300 w(nullptr, QDate(2026, 6, 15));
        w.EligePeriodo(QString::fromLatin1(periodo));
        w.Comando(QStringLiteral("BMODELO"));
        return w.Caja(QStringLiteral("01"))->text();
    }
};

TEST_P(DiaQueAcabaTarde, SeDeclaraEnElTrimestreDeSusTickets)
{
    const CierreTrasMedianoche &c = GetParam();
    FijaAhora(c.apertura);
    PosAb *p = abreCaja();
    ASSERT_NE(p, nullptr) << dialogos_.Mensajes().join(u'\n').toStdString();
    teclea("5");
    teclea(c.unidades);
    cobra(c.entrega);
    FijaAhora(c.cierre);
    FInicio otroInicio;
    PosAb otraVenta;
    if (c.deNuevo) {
        // The terminal ended and started again: its seller logs in, and the
        // session, still open, is found with no opening asked.
        venta_.close();
        pos::DispositivosTerminal::actual().Cierra();
        ASSERT_TRUE(otroInicio.Carga());
        otroInicio.show();
        otroInicio.ToolClick(QStringLiteral("R0001"));
        QTest::keyClicks(otroInicio.txtclave(), QStringLiteral("plixor"));
        QTest::keyClick(otroInicio.txtclave(), Qt::Key_Return);
        otraVenta.show();
        dialogos_.Limpia();
        dialogos_.Responde(ui::vbOK);
        // Asking the opening of a new session would leave the old one open: refused here.
        QTimer vigia;
        QObject::connect(&vigia, &QTimer::timeout, [&vigia] {
            if (auto *apertura = qobject_cast<frmApertura *>(QApplication::activeModalWidget())) {
                vigia.stop();
                ADD_FAILURE() << "a new session was asked for";
                apertura->done(QDialog::Rejected);
            }
        });
        vigia.start(20);
        const bool cargada = otraVenta.Carga();
        vigia.stop();
        ASSERT_TRUE(cargada);
        EXPECT_EQ(dialogos_.Mensajes(),
                  QStringList{"La sesión nº 1 de la caja 0001 es del ejercicio 2026 y sigue abierta: hasta cerrarla, la "
                              "caja trabaja en 2026 y no vende. Cuente y cierre la caja con F9; al volver a entrar en "
                              "el terminal, venderá en 2027."});
        otraVenta.activateWindow();
        ASSERT_TRUE(torvex::test::EsperaActiva(&otraVenta));
        p = &otraVenta;
    }
    cuentaYCierra(p, c.contado, "");
    EXPECT_EQ(fines_, 1) << dialogos_.Mensajes().join(u'\n').toStdString();
    EXPECT_TRUE(dialogos_.Errores().isEmpty()) << dialogos_.Errores().join(u'\n').toStdString();

    EXPECT_EQ(facturasDelAnio(), std::string(c.fecha) + "|" + c.entrega);
    EXPECT_EQ(casilla01(c.periodo).toStdString(), c.base);
    if (c.despues)
        EXPECT_EQ(casilla01(c.despues).toStdString(), "") << "the closing's quarter declares nothing of it";
    else
        EXPECT_FALSE(pos::ExisteFicheroEnCarpeta(instalacion_.CarpetaEmpresa(), "Facturas2027.MDB"))
            << "the next year's files hold nothing of it";
}

INSTANTIATE_TEST_SUITE_P(
    CierreCaja, DiaQueAcabaTarde,
    ::testing::Values(
        CierreTrasMedianoche{"fin de trimestre", QDateTime(QDate(2026, 9, 30), QTime(22, 0)),
                             QDateTime(QDate(2026, 10, 1), QTime(0, 30)), "1", "121", "171", "30/09/2026", "3T", "100,00",
                             "4T"},
        CierreTrasMedianoche{"fin de año", QDateTime(QDate(2026, 12, 31), QTime(22, 0)),
                             QDateTime(QDate(2027, 1, 1), QTime(0, 30)), "2", "242", "292", "31/12/2026", "4T", "200,00",
                             nullptr},
        CierreTrasMedianoche{"fin de año, el terminal arrancado de nuevo", QDateTime(QDate(2026, 12, 31), QTime(22, 0)),
                             QDateTime(QDate(2027, 1, 1), QTime(0, 30)), "2", "242", "292", "31/12/2026", "4T", "200,00",
                             nullptr, true}),
    [](const ::testing::TestParamInfo<CierreTrasMedianoche> &i) {
        return std::string(i.param.periodo) +
               (i.param.despues ? "_FinDeTrimestre" : i.param.deNuevo ? "_FinDeAnioArrancadoDeNuevo" : "_FinDeAnio");
    });

// A ticket of 121,00 left pending at 23:00 on New Year's Eve, in a session
// opened at 22:00, and paid at 00:15 with the till still in 2026: until it
// is paid the closing is refused, since no session of 2027 would find it;
// paid, it stays on the day it was sold, at the time it was sold, its paper
// says when it was paid, the closing invoices it on 31/12/2026, 2026's
// fourth quarter declares it, and 2027's files hold nothing of it.
class TicketPendienteEnFinDeAnio : public DiaQueAcabaTarde
{
};

TEST_F(TicketPendienteEnFinDeAnio, SeCobraTrasLaMedianocheYSeFacturaEnElAnioDeSuVenta)
{
    FijaAhora(QDateTime(QDate(2026, 12, 31), QTime(22, 0)));
    PosAb *p = abreCaja();
    ASSERT_NE(p, nullptr) << dialogos_.Mensajes().join(u'\n').toStdString();
    FijaAhora(QDateTime(QDate(2026, 12, 31), QTime(23, 0)));
    const double numero = p->NTic()->text().toDouble();
    teclea("5");
    teclea("1");
    dialogos_.Responde(ui::vbYes);
    QTest::keyClick(p->POSREJA(), Qt::Key_F10);
    EXPECT_EQ(dialogos_.Mensajes(), QStringList{"¿Desea dejar pendiente de cobro el ticket actual?"});

    FijaAhora(QDateTime(QDate(2027, 1, 1), QTime(0, 10)));
    dialogos_.Limpia();
    dialogos_.Responde(ui::vbOK);
    EXPECT_FALSE(RealizaCierre(AccionesCierre{}));
    EXPECT_EQ(dialogos_.Mensajes(),
              (QStringList{QStringLiteral("Los tickets nº %1 de esta sesión están pendientes de cobro y son del "
                                          "ejercicio 2026, que ha terminado: cóbrelos, o elimínelos, antes de cerrar "
                                          "la caja (F8, Consultar Tickets). Tras el cierre la caja trabaja en 2027 y "
                                          "no los encontraría.")
                               .arg(qint64(numero))}));

    FijaAhora(QDateTime(QDate(2027, 1, 1), QTime(0, 15)));
    dialogos_.Limpia();
    p->LeerTicket(numero);
    ASSERT_EQ(p->POSREJA()->TextMatrix(2, PosAb::ColArticulo), "0000000005");
    cobra("121");
    EXPECT_EQ(dialogos_.Mensajes(), QStringList{});
    dao::RecordsetRef t = data::BaseAlbaranes->OpenRecordset(
        QStringLiteral("SELECT ALBARANFecha, %1, %2 FROM AlbaranesTabla WHERE ALBARANNumero = ?")
            .arg(data::CampoEstadoTicket, data::CampoHoraTicket),
        dao::RecordsetType::Snapshot, {numero});
    ASSERT_TRUE(t->hasCurrent());
    EXPECT_EQ(t->value(0).toString(), "31/12/2026");
    EXPECT_EQ(t->value(1).toDouble(), 1);
    EXPECT_EQ(t->value(2).toString(), "23:00:00");
    t->Close();
    // The drawer, then the paper: the sale's day and time, and the payment's.
    const QList<QByteArray> papel = impresora_.LeeHasta("\x1bi\r\n\r\n").split('\n');
    EXPECT_TRUE(papel.contains("Ticket n\xBA 1        31/12/2026   23:00:00  \r")) << papel.join('\n').toStdString();
    EXPECT_TRUE(papel.contains("Cobrado: 01/01/2027 00:15:00\r")) << papel.join('\n').toStdString();

    cuentaYCierra(p, "171", "");
    EXPECT_EQ(fines_, 1) << dialogos_.Mensajes().join(u'\n').toStdString();
    EXPECT_EQ(facturasDelAnio(), "31/12/2026|121");
    EXPECT_EQ(casilla01("4T").toStdString(), "100,00");
    EXPECT_FALSE(pos::ExisteFicheroEnCarpeta(instalacion_.CarpetaEmpresa(), "Facturas2027.MDB"));
}

// A till opened on New Year's Eve keeps the year of its files: a ticket
// stored past midnight, paid, left pending or invoiced, is refused with what
// to do to sell in the new year, and nothing of it is written. F5 says so
// before the payment window opens: no money is typed and the drawer stays
// shut; F10 and F12 before their questions, whose Yes would lead nowhere.
TEST_F(TiendaNueva, TrasLaMedianocheDeFinDeAnioNoSeGrabaUnTicketDelAnioNuevo)
{
    FijaAhora(QDateTime(QDate(2026, 12, 31), QTime(23, 50)));
    PosAb *p = abreCaja();
    ASSERT_NE(p, nullptr) << dialogos_.Mensajes().join(u'\n').toStdString();
    const struct {
        const char *orden;
        std::function<void()> haz;
    } ordenes[] = {
        {"F5 cobrar",
         [&] {
             dialogos_.Responde(ui::vbOK);
             QTimer vigia;
             QObject::connect(&vigia, &QTimer::timeout, [&vigia] {
                 if (auto *cobro = qobject_cast<FCobrar *>(QApplication::activeModalWidget())) {
                     vigia.stop();
                     ADD_FAILURE() << "the payment window opened";
                     cobro->Cancelar();
                 }
             });
             vigia.start(20);
             QTest::keyClick(p->POSREJA(), Qt::Key_F5);
             vigia.stop();
             EXPECT_EQ(impresora_.Lee(1, 0).toStdString(), "") << "no drawer pulse";
         }},
        {"F10 dejar pendiente",
         [&] {
             dialogos_.Responde(ui::vbOK);
             QTest::keyClick(p->POSREJA(), Qt::Key_F10);
         }},
        {"F12 facturar",
         [&] {
             dialogos_.Responde(ui::vbOK);
             QTest::keyClick(p->POSREJA(), Qt::Key_F12);
         }},
    };
    for (const auto &o : ordenes) {
        SCOPED_TRACE(o.orden);
        FijaAhora(QDateTime(QDate(2026, 12, 31), QTime(23, 55)));
        teclea("2");
        teclea("1");
        FijaAhora(QDateTime(QDate(2027, 1, 1), QTime(0, 5)));
        dialogos_.Limpia();
        o.haz();
        ASSERT_EQ(dialogos_.Peticiones().size(), 1) << dialogos_.Mensajes().join(u'\n').toStdString();
        EXPECT_EQ(dialogos_.Ultima().texto.toStdString(),
                  "La fecha 01/01/2027 no está en el ejercicio de la caja, 2026: el ticket no se ha grabado.\nPara "
                  "vender en 2027, cuente y cierre la caja con F9 y vuelva a entrar en el terminal.");
        EXPECT_EQ(dialogos_.Ultima().icono, ui::vbExclamation);
        EXPECT_EQ(p->POSREJA()->TextMatrix(2, PosAb::ColArticulo), "0000000002") << "the ticket stays on screen";
        dao::RecordsetRef t = data::BaseAlbaranes->OpenRecordset("SELECT COUNT(*) FROM AlbaranesTabla",
                                                                 dao::RecordsetType::Snapshot);
        EXPECT_EQ(t->value(0).toInt(), 0);
        t->Close();
        dao::RecordsetRef st = data::BaseStocks->OpenRecordset("SELECT COUNT(*) FROM CSTOCK WHERE CSTOCKSTOCK <> 0",
                                                               dao::RecordsetType::Snapshot);
        EXPECT_EQ(st->value(0).toInt(), 0) << "no stock moved";
        st->Close();
        // The seller empties the screen for the next try.
        dialogos_.Responde(ui::vbYes);
        QTest::keyClick(p->POSREJA(), Qt::Key_F3);
    }
    EXPECT_EQ(dialogos_.Pendientes(), 0);
}

// Cheese sold by weight, 0,375 kg at 18,90 the kilo: with three quantity
// decimals it is charged 7,09 and the ticket prints 0,375.
TEST_F(TiendaNueva, LoVendidoAPesoConTresDecimalesSeCobraEImprimeComoSeTecleo)
{
    const QByteArray ticketDelQueso = ticketDelDia({"Queso curado" + sp(8) + " 0,375" + sp(4) + "      7,09  "},
                                                   {" 10,00%" + sp(4) + "      6,45" + sp(9) + "      0,64  "},
                                                   "      7,09  ");
    decimalesCantidades("03");
    PosAb *p = abreCaja();
    ASSERT_NE(p, nullptr) << dialogos_.Mensajes().join(u'\n').toStdString();
    ui::FlexGrid *g = p->POSREJA();
    teclea("4");
    ASSERT_EQ(g->Col(), PosAb::ColCantidad);
    teclea("0,375");
    EXPECT_EQ(g->TextMatrix(2, PosAb::ColCantidad), "0,375");
    EXPECT_EQ(g->TextMatrix(2, PosAb::ColImporte), "7,09");
    EXPECT_EQ(p->Totaleuro()->text(), "7,09 \u20AC");
    EXPECT_TRUE(dialogos_.Mensajes().isEmpty()) << dialogos_.Mensajes().join(u'\n').toStdString();
    cobra("10");
    const QByteArray esperado = QByteArray("\x1bp0\x19\xFA\r\n") + ticketDelQueso;
    EXPECT_EQ(impreso(esperado).toStdString(), esperado.toStdString());
}

// On the new company's two quantity decimals the same cheese is rounded to
// 0,38, and the seller is told so at the quantity, before F5 charges it,
// with where the setting is changed; nothing is said for a quantity that fits.
TEST_F(TiendaNueva, LoVendidoAPesoConDosDecimalesDiceAntesDeCobrarAQueSeRedondeo)
{
    PosAb *p = abreCaja();
    ASSERT_NE(p, nullptr) << dialogos_.Mensajes().join(u'\n').toStdString();
    ui::FlexGrid *g = p->POSREJA();
    teclea("1");
    teclea("3");
    EXPECT_TRUE(dialogos_.Mensajes().isEmpty()) << dialogos_.Mensajes().join(u'\n').toStdString();
    dialogos_.Responde(ui::vbOK);
    teclea("4");
    teclea("0,375");
    ASSERT_EQ(dialogos_.Mensajes(),
              QStringList{"Las cantidades de la empresa llevan 2 decimales: la cantidad tecleada se ha redondeado a "
                          "0,38.\n\nPara vender por peso (0,375 kg), ponga 3 en \u00ABDecimales en Cantidades\u00BB: "
                          "TORVEX, Archivo \u2192 Empresas, pesta\u00F1a Propiedades."});
    EXPECT_EQ(dialogos_.Ultima().titulo, "Cantidad redondeada");
    EXPECT_EQ(g->TextMatrix(2, PosAb::ColCantidad), "0,38");
    EXPECT_EQ(g->TextMatrix(2, PosAb::ColImporte), "7,18") << "charged for what the screen shows";
    EXPECT_EQ(g->TextMatrix(3, PosAb::ColCantidad), "3,00");
    EXPECT_EQ(p->Totaleuro()->text(), "10,18 \u20AC");
    cobra("20");
    EXPECT_EQ(dialogos_.Mensajes().size(), 1) << "told once";
}

// After every command of the sales screen the keyboard and the scanner go
// on into the ticket on screen, in its code cell, with nobody clicking the
// grid first: a payment, a ticket left pending, a pending ticket loaded, an
// invoice, and each window a function key opens.
TEST_F(TiendaNueva, TrasCadaOrdenElSiguienteCodigoEntraEnElTicketNuevo)
{
    PosAb *p = abreCaja();
    ASSERT_NE(p, nullptr) << dialogos_.Mensajes().join(u'\n').toStdString();
    ui::FlexGrid *g = p->POSREJA();
    // "2 Enter 7 Enter" as the first seller of the day types it, after a sale.
    teclea("1");
    teclea("1");
    cobra("5", 0, nullptr, false);
    ASSERT_TRUE(torvex::test::EsperaActiva(&venta_));
    teclea("2");
    teclea("7");
    ASSERT_EQ(g->Rows(), 3) << "the code and its quantity reached the new ticket";
    EXPECT_EQ(g->TextMatrix(2, PosAb::ColArticulo), "0000000002");
    EXPECT_EQ(g->TextMatrix(2, PosAb::ColCantidad), "7,00");
    EXPECT_EQ(p->NTic()->text(), "2");

    // From here on a scanner reads the codes.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    ASSERT_EQ(p->ModoLectura(), 1);
    const auto cierraModal = [](auto cierra) {
        QTimer::singleShot(0, [cierra] {
            QWidget *w = QApplication::activeModalWidget();
            ASSERT_NE(w, nullptr);
            QApplication::processEvents();
            cierra(w);
        });
    };
    // The units of the batteries on the ticket shown, whatever line has them.
    const auto pilas = [g] {
        double n = 0;
        for (int f = 2; f < g->Rows(); ++f)
            if (g->TextMatrix(f, PosAb::ColArticulo) == "0000000003")
                n += ui::LeeNumero(g->TextMatrix(f, PosAb::ColCantidad)).value_or(0);
        return n;
    };
    const struct {
        const char *orden;
        bool conLinea; // a loaf scanned first, so that the command has a ticket to work on
        std::function<void()> haz;
        const char *ticket; // the number on screen afterwards
        int lineas;         // the lines it holds
    } ordenes[] = {
        {"F5 cobrar", true, [&] { cobra("20", 0, nullptr, false); }, "3", 0},
        {"F10 dejar pendiente", true,
         [&] {
             dialogos_.Responde(ui::vbYes);
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10);
         },
         "4", 0},
        {"F8 cargar el pendiente", false,
         [&] {
             dialogos_.Responde(ui::vbNo); // the ticket on screen is not kept
             cierraModal([](QWidget *w) {
                 auto *d = qobject_cast<frmConsultaTickets *>(w);
                 ASSERT_NE(d, nullptr);
                 for (int f = 1; f < d->G()->Rows(); ++f)
                     if (d->G()->TextMatrix(f, 0) == "3")
                         d->G()->Select(f, 0);
                 QTest::keyClick(d, Qt::Key_Return);
             });
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_F8);
         },
         "3", 2},
        {"F12 factura, el pendiente cobrado antes", true,
         [&] {
             dialogos_.Responde(ui::vbYes);
             // The payment window first, then the invoice's, each as it comes up.
             QStringList vistas;
             QTimer reloj;
             reloj.setInterval(10);
             QObject::connect(&reloj, &QTimer::timeout, [&] {
                 QWidget *w = QApplication::activeModalWidget();
                 if (auto *d = qobject_cast<FCobrar *>(w); d && d->isActiveWindow()) {
                     vistas << QStringLiteral("cobro");
                     QTest::keyClicks(d->Text4(), "20");
                     QTest::keyClick(d->Text4(), Qt::Key_Return);
                     QTest::keyClick(d, Qt::Key_F5);
                 } else if (auto *f = qobject_cast<IMFACTERMINAL *>(w); f && f->isActiveWindow()) {
                     vistas << QStringLiteral("factura");
                     f->ActiveBar22->Tools(QStringLiteral("Salir"))->action()->trigger();
                 }
             });
             reloj.start();
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_F12);
             EXPECT_EQ(vistas.join(u' ').toStdString(), "cobro factura");
         },
         "4", 0},
        {"F4 movimientos de caja", false,
         [&] {
             cierraModal([](QWidget *w) {
                 auto *salir = w->findChild<QPushButton *>(QStringLiteral("CmdSalir"));
                 ASSERT_NE(salir, nullptr);
                 salir->click();
             });
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4);
         },
         "4", 1},
        {"F9 arqueo", true,
         [&] {
             dialogos_.Responde(ui::vbNo); // not left pending
             cierraModal([](QWidget *w) {
                 auto *a = qobject_cast<frmArqueoyCierre *>(w);
                 ASSERT_NE(a, nullptr);
                 a->ToolClick("Salir");
             });
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_F9);
         },
         "4", 0},
        {"F6 nuevo", true,
         [&] {
             dialogos_.Responde(ui::vbNo);
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
         },
         "4", 0},
        {"F3 eliminar", true,
         [&] {
             dialogos_.Responde(ui::vbYes);
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3);
         },
         "4", 0},
    };
    for (const auto &o : ordenes) {
        SCOPED_TRACE(o.orden);
        if (o.conLinea) {
            teclea("8410000000011");
            ASSERT_GE(g->Rows(), 3);
        }
        o.haz();
        // Nobody hands the screen its activation back: the screen takes it.
        EXPECT_TRUE(torvex::test::EsperaActiva(&venta_));
        QWidget *foco = QApplication::focusWidget();
        ASSERT_NE(foco, nullptr);
        EXPECT_TRUE(foco == g || g->isAncestorOf(foco)) << foco->metaObject()->className() << " "
                                                        << foco->objectName().toStdString();
        EXPECT_EQ(g->Row(), 1);
        EXPECT_EQ(g->Col(), PosAb::ColArticulo);
        EXPECT_FALSE(g->isEditing());
        EXPECT_EQ(p->NTic()->text().toStdString(), o.ticket);
        EXPECT_EQ(g->Rows(), 2 + o.lineas);
        const double antes = pilas();
        teclea("8410000000035");
        EXPECT_EQ(pilas(), antes + 1) << "the code read reached the ticket";
        EXPECT_TRUE(g->TextMatrix(1, PosAb::ColArticulo).isEmpty());
    }
    EXPECT_EQ(dialogos_.Pendientes(), 0);
    EXPECT_EQ(fines_, 0);
}



// The first ticket of a session opened fresh, typed by keys alone as a
// display without a window manager delivers them (to the full-screen sales
// screen, whatever widget holds its focus): "1 Enter 2 Enter", then the
// cheese by weight, "4 Enter 0,125 Enter", enters like the bread, on the
// screen and on the customer display; and the keyboard is in the ticket's
// code cell, nobody having clicked.
TEST_F(TiendaNueva, TrasLaAperturaElSegundoArticuloDelPrimerTicketEntraSinClic)
{
    decimalesCantidades("03");
    PosAb *p = abreCaja();
    ASSERT_NE(p, nullptr) << dialogos_.Mensajes().join(u'\n').toStdString();
    ui::FlexGrid *g = p->POSREJA();
    const auto alaPantalla = [&](const char *texto) {
        for (const char *c = texto; *c; ++c)
            QTest::keyClick(venta_.windowHandle(), *c);
        QTest::keyClick(venta_.windowHandle(), Qt::Key_Return);
    };
    alaPantalla("1");
    alaPantalla("2");
    alaPantalla("4");
    alaPantalla("0,125");
    ASSERT_EQ(g->Rows(), 4) << "both articles are on the ticket";
    EXPECT_EQ(g->TextMatrix(2, PosAb::ColDescripcion), "Queso curado");
    EXPECT_EQ(g->TextMatrix(2, PosAb::ColCantidad), "0,125");
    EXPECT_EQ(g->TextMatrix(2, PosAb::ColImporte), "2,36");
    EXPECT_EQ(g->TextMatrix(3, PosAb::ColDescripcion), "Pan de barra");
    EXPECT_EQ(g->TextMatrix(3, PosAb::ColCantidad), "2,000");
    EXPECT_EQ(p->Totaleuro()->text(), "4,36 \u20AC");
    const QByteArray visto = test::BytesVisor("Quintavo", "KESTRELON") + test::BytesVisor("Pan de barra", "1,00 \x80") +
                             test::BytesVisor("Pan de barra", "1,00 \x80") +
                             test::BytesVisor("Queso curado", "18,90 \x80");
    EXPECT_EQ(pantallaCliente_.Lee(int(visto.size())).toStdString(), visto.toStdString());
    EXPECT_TRUE(venta_.isActiveWindow());
    QWidget *foco = QApplication::focusWidget();
    EXPECT_TRUE(foco == g || (foco && g->isAncestorOf(foco)));
    EXPECT_EQ(g->Row(), 1);
    EXPECT_EQ(g->Col(), PosAb::ColArticulo);
    EXPECT_TRUE(dialogos_.Mensajes().isEmpty()) << dialogos_.Mensajes().join(u'\n').toStdString();
}


// The messages of the sales screen as the program shows them, real boxes
// closed by their button: after each, the keys typed go on into the ticket
// (the code unknown is said, then the bread enters; the weight rounded to
// the company's decimals is said, then the salt enters).
TEST_F(TiendaNueva, TrasCadaMensajeElTecladoSigueEnElTicket)
{
    PosAb *p = abreCaja();
    ASSERT_NE(p, nullptr) << dialogos_.Mensajes().join(u'\n').toStdString();
    ui::FlexGrid *g = p->POSREJA();
    ui::FijaDialogos(nullptr);
    test::alTerminar([this] { ui::FijaDialogos(&dialogos_); });
    QStringList vistos;
    const auto cierraMensaje = [&] {
        QTimer::singleShot(0, [&] {
            auto *caja = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            ASSERT_NE(caja, nullptr);
            vistos << caja->windowTitle();
            caja->button(QMessageBox::Ok)->click();
        });
    };
    cierraMensaje();
    teclea("99");
    // The seller reads the message and types on: by then the screen is active again.
    ASSERT_TRUE(torvex::test::EsperaActiva(&venta_));
    teclea("1");
    teclea("1");
    cierraMensaje();
    teclea("4");
    teclea("0,375");
    ASSERT_TRUE(torvex::test::EsperaActiva(&venta_));
    teclea("2");
    teclea("3");
    EXPECT_EQ(vistos, (QStringList{"Referencia inválida", "Cantidad redondeada"}));
    ASSERT_EQ(g->Rows(), 5);
    EXPECT_EQ(g->TextMatrix(2, PosAb::ColDescripcion), "Sal fina");
    EXPECT_EQ(g->TextMatrix(2, PosAb::ColCantidad), "3,00");
    EXPECT_EQ(g->TextMatrix(3, PosAb::ColDescripcion), "Queso curado");
    EXPECT_EQ(g->TextMatrix(4, PosAb::ColDescripcion), "Pan de barra");
    EXPECT_EQ(p->Totaleuro()->text(), "9,23 \u20AC");
    EXPECT_TRUE(venta_.isActiveWindow());
}


// The cash counted, typed as a seller types it: a click in the cell that
// shows "0,00", then the figure, which replaces it; the count stored reads
// the figure in the company's amount mask wherever it is seen again: the
// grid, its printed form, and the next count's starting balance.
TEST_F(TiendaNueva, LaCifraContadaReemplazaElCeroYElArqueoGuardadoLaMuestraConSuComa)
{
    test::Pseudoterminal impresoraArqueo(QStringLiteral("LPT1"));
    PosAb *p = abreCajaConUnaVenta();
    ASSERT_NE(p, nullptr) << dialogos_.Mensajes().join(u'\n').toStdString();
    QString tecleado, vista;
    QStringList real, guardado, siguiente;
    QTimer::singleShot(0, [&] {
        auto *w = qobject_cast<frmArqueoyCierre *>(QApplication::activeModalWidget());
        ASSERT_NE(w, nullptr);
        QApplication::processEvents();
        ui::FlexGrid *a = w->GridArqueo();
        ASSERT_TRUE(a->isEditing());
        ASSERT_EQ(a->EditText(), "0,00");
        QWidget *caja = a->editorWidget();
        QTest::mouseClick(caja, Qt::LeftButton, {}, QPoint(2, caja->height() / 2));
        QTest::keyClicks(QApplication::focusWidget(), "69,08");
        tecleado = a->EditText();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        for (int f = 1; f <= 3; ++f)
            real << a->TextMatrix(f, 1) + u'|' + a->TextMatrix(f, 2) + u'|' + a->TextMatrix(f, 3);
        dialogos_.Responde(ui::vbYes).Responde(ui::vbNo);
        w->ToolClick("Arqueo");
        ASSERT_GT(w->ArqueoGrabado(), 0);
        for (int f = 1; f <= 3; ++f)
            guardado << a->TextMatrix(f, 1) + u'|' + a->TextMatrix(f, 2) + u'|' + a->TextMatrix(f, 3);
        w->PopToolClick("ImprimirInforme");
        w->ToolClick("Visualizar");
        for (QWidget *v : w->findChildren<QWidget *>("VistaPreviaTerminal"))
            vista = static_cast<report::VistaPrevia *>(v)->Documento().Textos(0).join(u'|');
        w->ToolClick("Salir");
    });
    QTest::keyClick(p->POSREJA(), Qt::Key_F9);
    EXPECT_EQ(tecleado, "69,08") << "the figure replaced the zero";
    EXPECT_EQ(real, (QStringList{"69,08|50,35|18,73", "0,00|0,00|0,00", "69,08|50,35|18,73"}));
    EXPECT_EQ(guardado, real);
    EXPECT_TRUE(vista.contains("|Efectivo|69,08|50,35|18,73|")) << vista.toStdString();
    EXPECT_TRUE(vista.contains("|Totales ...|69,08|50,35|18,73|")) << vista.toStdString();

    QTimer::singleShot(0, [&] {
        auto *w = qobject_cast<frmArqueoyCierre *>(QApplication::activeModalWidget());
        ASSERT_NE(w, nullptr);
        ui::FlexGrid *d = w->GridArqueoDetalle();
        for (int f = 2; f < d->Rows(); ++f)
            siguiente << d->TextMatrix(f, 0) + u'|' + d->TextMatrix(f, 1);
        w->ToolClick("Salir");
    });
    QTest::keyClick(p->POSREJA(), Qt::Key_F9);
    EXPECT_EQ(siguiente, QStringList{"Saldo Inicial|69,08"});
    EXPECT_EQ(dialogos_.Pendientes(), 0);
}


// The cash counted typed with a point, whichever way its entry ends (Enter,
// the keypad's Enter, a click on another cell, Grabar at once), shows with
// the comma in "Arqueo Real", as every other figure of the count, before
// and after the count is stored.
TEST_F(TiendaNueva, LaCifraContadaConPuntoSeMuestraConComaAcabeComoAcabeSuEntrada)
{
    PosAb *p = abreCajaConUnaVenta();
    ASSERT_NE(p, nullptr) << dialogos_.Mensajes().join(u'\n').toStdString();
    const struct {
        const char *fin;
        std::function<void(ui::FlexGrid *)> acaba;
    } casos[] = {
        {"Intro", [](ui::FlexGrid *) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); }},
        {"Intro del teclado numérico",
         [](ui::FlexGrid *) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter, Qt::KeypadModifier); }},
        {"clic en Otros",
         [](ui::FlexGrid *a) {
             QTest::mouseClick(a->viewport(), Qt::LeftButton, {}, a->visualRect(a->model()->index(2, 1)).center());
         }},
        {"Grabar al momento", [](ui::FlexGrid *) {}},
    };
    // Each count starts from the cash the one before counted.
    const char *contados[] = {"130,78|50,35|80,43 0,00|0,00|0,00 130,78|50,35|80,43",
                              "130,78|130,78|0,00 0,00|0,00|0,00 130,78|130,78|0,00",
                              "130,78|130,78|0,00 0,00|0,00|0,00 130,78|130,78|0,00",
                              "130,78|130,78|0,00 0,00|0,00|0,00 130,78|130,78|0,00"};
    for (size_t i = 0; i < std::size(casos); ++i) {
        SCOPED_TRACE(casos[i].fin);
        QStringList vistas;
        QTimer::singleShot(0, [&] {
            auto *w = qobject_cast<frmArqueoyCierre *>(QApplication::activeModalWidget());
            ASSERT_NE(w, nullptr);
            ASSERT_TRUE(QTest::qWaitFor([w] { return w->isActiveWindow() && w->GridArqueo()->isEditing(); },
                                        torvex::test::kEsperaMaxima));
            ui::FlexGrid *a = w->GridArqueo();
            const auto cifras = [a] {
                QStringList v;
                for (int f = 1; f <= 3; ++f)
                    v << a->TextDisplay(f, 1) + u'|' + a->TextDisplay(f, 2) + u'|' + a->TextDisplay(f, 3);
                return v.join(u' ');
            };
            for (const char c : QByteArray("130.78"))
                QTest::keyClick(QApplication::focusWidget(), c, c == '.' ? Qt::KeypadModifier : Qt::NoModifier);
            casos[i].acaba(a);
            dialogos_.Responde(ui::vbYes).Responde(ui::vbNo);
            w->ToolClick("Arqueo");
            vistas << cifras();
            w->ToolClick("Salir");
        });
        QTest::keyClick(p->POSREJA(), Qt::Key_F9);
        EXPECT_EQ(vistas.join(u'\n').toStdString(), contados[i]);
    }
}

// The count as the seller makes it with the real message boxes: the cash
// typed with the keypad's point ("121.67") and Enter, then Grabar; while
// each question is asked the count's figures read with their commas, the
// cash counted among them.
TEST_F(TiendaNueva, MientrasSePreguntaPorElArqueoSusCifrasSeLeenConComa)
{
    PosAb *p = abreCajaConUnaVenta();
    ASSERT_NE(p, nullptr) << dialogos_.Mensajes().join(u'\n').toStdString();
    QStringList preguntas;
    for (const QString &q : cuentaConMensajesReales(p, "121.67"))
        preguntas << q.section(u'|', 0, 0).section(u'\n', -1) + u' ' + q.section(u'|', 1);
    EXPECT_EQ(preguntas.join(u'\n').toStdString(),
              "¿Desea realmente grabar el arqueo de caja? 121,67|50,35|71,32|0,00|0,00|0,00|121,67|50,35|71,32\n"
              "¿Desea imprimir el arqueo de caja? 121,67|50,35|71,32|0,00|0,00|0,00|121,67|50,35|71,32");
}

// The count as the seller sees it while each real question box is on top,
// painted: the cash typed with the point of the keyboard or of the keypad,
// left with Enter or not, reads with its comma in every question's time, not
// only in the grid's text.
TEST_F(TiendaNueva, MientrasSePreguntaPorElArqueoLaCeldaPintaSuComa)
{
    PosAb *p = abreCajaConUnaVenta();
    ASSERT_NE(p, nullptr) << dialogos_.Mensajes().join(u'\n').toStdString();
    const struct {
        const char *como;
        Qt::KeyboardModifiers punto;
        bool intro;
    } casos[] = {{"punto del teclado e Intro", Qt::NoModifier, true},
                 {"punto del teclado numérico e Intro", Qt::KeypadModifier, true},
                 {"punto del teclado, sin Intro", Qt::NoModifier, false}};
    // What the count's cells and an open editor paint of the cash.
    const auto pintado = [](frmArqueoyCierre *w) {
        QStringList t;
        for (const test::TextoPintado &x : test::TextosPintados(w->GridArqueo()->viewport()))
            if (x.texto.contains(QLatin1String("114")))
                t << x.texto;
        if (QWidget *editor = w->GridArqueo()->editorWidget())
            for (const test::TextoPintado &x : test::TextosPintados(editor))
                t << QStringLiteral("editor ") + x.texto;
        return t.join(u' ');
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.como);
        const QStringList preguntas = cuentaConMensajesReales(p, "114.73", pintado, c.punto, c.intro);
        EXPECT_EQ(preguntas.size(), 2);
        for (const QString &q : preguntas)
            EXPECT_FALSE(q.contains(QLatin1String("114.73"))) << q.toStdString();
    }
}

// The sales screen at 1280x1024 with a ticket on it: every caption of its
// foot, the seller's and the customer's names among them, reads whole.
TEST_F(TiendaNueva, EnLaPantallaDeVentaNingunRotuloSeCorta)
{
    PosAb *p = abreCaja();
    ASSERT_NE(p, nullptr) << dialogos_.Mensajes().join(u'\n').toStdString();
    teclea("3");
    teclea("12");
    p->resize(1280, 1024);
    // The clock's first tick may change its caption while the resize is
    // handled: the layouts that caption asks for settle before anything is
    // measured, as they do before the screen is next painted.
    for (int i = 0; i < 3; ++i) {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }
    for (QLabel *l : p->findChildren<QLabel *>()) {
        if (!l->isVisible() || l->text().trimmed().isEmpty() || Qt::mightBeRichText(l->text()))
            continue;
        SCOPED_TRACE(l->objectName().toStdString() + " \"" + l->text().toStdString() + "\"");
        const QFontMetrics letra = l->fontMetrics();
        EXPECT_LE(letra.horizontalAdvance(l->text()), l->contentsRect().width());
    }
}

// The start window's line of choices on a 1280x1024 screen: the company,
// the till and the user read whole, before a user is chosen and after,
// with the window inside the screen.
TEST_F(TiendaNueva, LaLineaDeEleccionDelInicioSeLeeEntera)
{
    ASSERT_TRUE(inicio_.Carga());
    inicio_.show();
    ASSERT_TRUE(torvex::test::EsperaExpuesta(&inicio_));
    auto *linea = inicio_.findChild<QLabel *>(QStringLiteral("lblEleccion"));
    ASSERT_NE(linea, nullptr);
    const auto entera = [&](const char *cuando) {
        SCOPED_TRACE(cuando);
        QApplication::processEvents();
        EXPECT_LE(inicio_.width(), 1280);
        EXPECT_LE(inicio_.height(), 1024);
        const QRect dentro = linea->contentsRect();
        const QRect ocupa = linea->fontMetrics().boundingRect(QRect(0, 0, dentro.width(), 10000),
                                                              int(linea->alignment()) | Qt::TextWordWrap, linea->text());
        EXPECT_LE(ocupa.width(), dentro.width()) << linea->text().toStdString();
        EXPECT_LE(ocupa.height(), dentro.height()) << linea->text().toStdString();
        EXPECT_TRUE(QRect(QPoint(), inicio_.size()).contains(QRect(linea->mapTo(&inicio_, QPoint()), linea->size())));
        return linea->text();
    };
    EXPECT_EQ(entera("a user not chosen yet"),
              "Empresa: Comercial Peña, S.L.   ·   Caja: Caja Principal   ·   Usuario: (sin elegir)");
    inicio_.ToolClick(QStringLiteral("R0001"));
    EXPECT_EQ(entera("its user chosen"),
              "Empresa: Comercial Peña, S.L.   ·   Caja: Caja Principal   ·   Usuario: Administrador Terminal");
    inicio_.grab().save(test::artifactDir() + QStringLiteral("/QuintavoTerm-FInicio-1280x1024.png"));
}

// F12 on the new ticket on screen, paid first with a note of 5, its invoice
// made to the till's customer.
void FacturaConF12(PosAb *p, ui::DialogosGuion &dialogos)
{
    dialogos.Responde(ui::vbYes);
    const QStringList vistas = test::F12Cobrando(p, QStringLiteral("5"), [](IMFACTERMINAL *w) {
        test::FacturaEnLaVentana(w);
        w->close();
    });
    EXPECT_EQ(vistas.join(u' ').toStdString(), "cobro factura");
    p->activateWindow();
    ASSERT_TRUE(torvex::test::EsperaActiva(p));
}

// A ticket invoiced with F12 and loaded back with F8 is shown as it was
// invoiced: what is typed on it is refused, and every key the refusal names
// goes on as on a paid ticket: F6 a new ticket, F8 the enquiry, F9 the
// count, and the panel's Salir the end.
TEST_F(TiendaNueva, UnTicketFacturadoCargadoNoCambiaYCadaTeclaQueNombraSigue)
{
    PosAb *p = abreCaja();
    ASSERT_NE(p, nullptr) << dialogos_.Mensajes().join(u'\n').toStdString();
    ui::FlexGrid *g = p->POSREJA();
    teclea("2");
    teclea("1");
    FacturaConF12(p, dialogos_);
    ASSERT_EQ(p->NTic()->text().toStdString(), "2") << dialogos_.Mensajes().join(u'\n').toStdString();
    const auto carga = [&] {
        EnLaConsulta([](frmConsultaTickets *d) { CargaConIntro(d, "1"); });
        p->activateWindow();
        ASSERT_TRUE(torvex::test::EsperaActiva(p));
        ASSERT_EQ(p->Estado()->text().toStdString(), "5");
        ASSERT_EQ(p->NTic()->text().toStdString(), "1");
    };
    const QString dicho = QStringLiteral("El ticket nº 1 está facturado: no se puede cambiar.\n\nPara vender, empiece un "
                                         "ticket nuevo con F6 (Nuevo); para devolver algo de él, elíjalo con F8 "
                                         "(Consultar Tickets) y pulse Alt+D (Devolución).");
    // What is typed on it is refused with the message that names the keys.
    ASSERT_NO_FATAL_FAILURE(carga());
    dialogos_.Limpia();
    dialogos_.Responde(ui::vbOK);
    teclea("3");
    EXPECT_EQ(dialogos_.Mensajes().join(u"\n").toStdString(), dicho.toStdString());
    EXPECT_EQ(g->Rows(), 3);
    EXPECT_EQ(p->Estado()->text().toStdString(), "5");

    const struct {
        const char *tecla;
        Qt::Key clave;
        const char *ventana; // what it opens; "" none
    } siguen[] = {
        {"F6", Qt::Key_F6, ""},
        {"F8", Qt::Key_F8, "frmConsultaTickets"},
        {"F9", Qt::Key_F9, "frmArqueoyCierre"},
    };
    for (const auto &c : siguen) {
        SCOPED_TRACE(c.tecla);
        ASSERT_NO_FATAL_FAILURE(carga());
        dialogos_.Limpia();
        QString abierta;
        if (*c.ventana)
            QTimer::singleShot(0, [&] {
                QWidget *m = QApplication::activeModalWidget();
                abierta = m ? m->objectName() : QString();
                if (auto *a = qobject_cast<frmArqueoyCierre *>(m))
                    a->ToolClick(QStringLiteral("Salir"));
                else if (auto *d = qobject_cast<QDialog *>(m))
                    d->reject();
            });
        QTest::keyClick(QApplication::focusWidget(), c.clave);
        EXPECT_EQ(abierta.toStdString(), c.ventana);
        EXPECT_TRUE(dialogos_.Mensajes().isEmpty()) << dialogos_.Mensajes().join(u'\n').toStdString();
        EXPECT_EQ(p->Estado()->text().toStdString(), "0") << "a new ticket on screen";
        EXPECT_EQ(p->NTic()->text().toStdString(), "2");
        p->activateWindow();
        ASSERT_TRUE(torvex::test::EsperaActiva(p));
    }
    ASSERT_NO_FATAL_FAILURE(carga());
    dialogos_.Limpia();
    QTest::mouseClick(p->findChild<QLabel *>(QStringLiteral("Sec3Item5")), Qt::LeftButton);
    EXPECT_EQ(fines_, 1) << "Salir ends the terminal";
    EXPECT_TRUE(dialogos_.Mensajes().isEmpty()) << dialogos_.Mensajes().join(u'\n').toStdString();
}

// A sale is paid back as it was paid: Alt+D on a card ticket proposes the
// card for the refund, on a cash ticket cash; the seller may still choose
// another method, and the refund is stored with the one chosen.
TEST_F(TiendaNueva, LaDevolucionProponeLaFormaDePagoDeLaVentaYSePuedeCambiar)
{
    PosAb *p = abreCaja();
    ASSERT_NE(p, nullptr) << dialogos_.Mensajes().join(u'\n').toStdString();
    for (const int flechas : {1, 1, 0}) {
        teclea("1");
        teclea("1");
        cobra("1", flechas); // tickets 1 and 2 by card, 3 in cash
    }
    const struct {
        const char *ticket;
        const char *propuesta;
        Qt::Key cambio; // pressed on the method list; 0 none
        const char *guardada;
    } casos[] = {
        {"1", "0006", Qt::Key(0), "0006"},
        {"2", "0006", Qt::Key_Up, "0001"},
        {"3", "0001", Qt::Key(0), "0001"},
    };
    QStringList propuestas;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.ticket);
        EnLaConsulta([&](frmConsultaTickets *d) {
            for (int f = 1; f < d->G()->Rows(); ++f)
                if (d->G()->TextMatrix(f, 0) == QLatin1String(c.ticket))
                    d->G()->Select(f, 0);
            QTest::keyClick(d->windowHandle(), Qt::Key_D, Qt::AltModifier);
        });
        ASSERT_EQ(p->Totaleuro()->text().toStdString(), "-1,00 €");
        p->activateWindow();
        ASSERT_TRUE(torvex::test::EsperaActiva(p));
        QTimer::singleShot(0, [&] {
            auto *d = qobject_cast<FCobrar *>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            propuestas << d->Combo1()->currentText().left(4);
            if (c.cambio) {
                d->Combo1()->setFocus();
                QTest::keyClick(d->Combo1(), c.cambio);
            }
            QTest::keyClick(d, Qt::Key_F5);
        });
        QTest::keyClick(p->POSREJA(), Qt::Key_F5);
        p->activateWindow();
        ASSERT_TRUE(torvex::test::EsperaActiva(p));
    }
    EXPECT_EQ(propuestas.join(u' ').toStdString(), "0006 0006 0001");
    ASSERT_TRUE(FijaEmpresaActiva(instalacion_.empresa));
    EXPECT_EQ(test::FilasGuardadas(data::BaseAlbaranes, "SELECT ALBARANNumero, ALBARANNumFPAGO, ALBARANTotal FROM "
                                                        "AlbaranesTabla ORDER BY ALBARANNumero")
                  .join(u' ')
                  .toStdString(),
              "1|0006|1 2|0006|1 3|0001|1 4|0006|-1 5|0001|-1 6|0001|-1");
    EXPECT_TRUE(dialogos_.Mensajes().isEmpty()) << dialogos_.Mensajes().join(u'\n').toStdString();
}

// A card sale counted, then given back to the card: the next count's other
// payments are 1,00 below nothing, and the seller counts them so (-1): the
// count squares. Cash, which no drawer holds below nothing, takes no minus.
TEST_F(DiaDeCaja, UnaDevolucionALaTarjetaSeCuentaEnOtrosConSuSigno)
{
    PosAb *p = abreCaja();
    ASSERT_NE(p, nullptr) << dialogos_.Mensajes().join(u'\n').toStdString();
    teclea("1");
    teclea("1");
    cobra("1", 1); // by card
    QStringList primera, segunda;
    cuenta(p, "50", "1", false, &primera);
    EXPECT_EQ(primera.join(u' ').toStdString(), "50,00|50,00|0,00 1,00|1,00|0,00 51,00|51,00|0,00");
    p->activateWindow();
    ASSERT_TRUE(torvex::test::EsperaActiva(p));
    EnLaConsulta([](frmConsultaTickets *d) {
        d->G()->Select(1, 0);
        QTest::keyClick(d->windowHandle(), Qt::Key_D, Qt::AltModifier);
    });
    p->activateWindow();
    ASSERT_TRUE(torvex::test::EsperaActiva(p));
    cobra(""); // back to the card, as proposed
    dialogos_.Limpia();
    cuenta(p, "50", "-1", false, &segunda);
    EXPECT_EQ(segunda.join(u' ').toStdString(), "50,00|50,00|0,00 -1,00|-1,00|0,00 49,00|49,00|0,00");
    EXPECT_TRUE(dialogos_.Mensajes().filter(QStringLiteral("descuadre")).isEmpty())
        << dialogos_.Mensajes().join(u'\n').toStdString();
}

// In reader mode the ticket takes barcodes: a short code ("3" and Enter,
// typed or sent by the reader) is no barcode, and is refused with a message
// that says how to type it; after F2 the same keys enter the article.
TEST_F(DiaDeCaja, EnModoLectorUnCodigoCortoDiceComoTeclearlo)
{
    PosAb *p = abreCaja();
    ASSERT_NE(p, nullptr) << dialogos_.Mensajes().join(u'\n').toStdString();
    ui::FlexGrid *g = p->POSREJA();
    QTest::keyClick(g, Qt::Key_F2);
    ASSERT_EQ(p->ModoLectura(), 1);
    const QString dicho = QStringLiteral("El Artículo con referencia [3] no se encontró en la Base de datos\r\nEl "
                                         "terminal está en modo lector (F2 Lector): toma los códigos de barras que "
                                         "lee el lector. Para teclear el código de un artículo, pulse F2 para pasar "
                                         "a teclado y tecléelo.");
    dialogos_.Responde(ui::vbOK);
    teclea("3");
    EXPECT_EQ(dialogos_.Mensajes().join(u"\n").toStdString(), dicho.toStdString());
    EXPECT_EQ(dialogos_.Ultima().titulo, "Referencia inválida");
    dialogos_.Limpia();
    dialogos_.Responde(ui::vbOK);
    ASSERT_TRUE(lector_.Escribe("3\r\n"));
    ESPERA_IGUAL(dialogos_.Mensajes().join(u"\n").toStdString(), dicho.toStdString());
    EXPECT_EQ(g->Rows(), 2) << "nothing entered";
    EXPECT_TRUE(g->TextMatrix(1, PosAb::ColArticulo).isEmpty());

    dialogos_.Limpia();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    ASSERT_EQ(p->ModoLectura(), 0);
    teclea("3");
    teclea("1");
    EXPECT_EQ(g->TextMatrix(2, PosAb::ColDescripcion).toStdString(), "Pilas AA");
    EXPECT_EQ(p->Totaleuro()->text().toStdString(), "8,00 €");
    EXPECT_TRUE(dialogos_.Mensajes().isEmpty()) << dialogos_.Mensajes().join(u'\n').toStdString();
}

// A second company beside the first, made by TORVEX's creation path, with
// TORVEX open on it.
class DosEmpresas : public TiendaNueva
{
protected:
    void SetUp() override
    {
        TiendaNueva::SetUp();
        if (HasFatalFailure())
            return;
        segunda_ = std::make_unique<test::InstalacionDePrueba>(QStringLiteral("00002"),
                                                                QStringLiteral("Ultramarinos Sol, S.L."));
        sesion() = Sesion{};
        ASSERT_NO_FATAL_FAILURE(segunda_->AbreTorvex());
    }
    void TearDown() override { segunda_.reset(); }

    // The company checked in the start window's list, as its line of
    // choices names it.
    static QString EmpresaElegida(FInicio &inicio)
    {
        return inicio.findChild<QLabel *>(QStringLiteral("lblEleccion"))->text().section(QStringLiteral("   ·   "), 0, 0);
    }

    std::unique_ptr<test::InstalacionDePrueba> segunda_;
};

// Started from TORVEX's menu, the till proposes the company TORVEX has open,
// not the one it remembers; started by itself, the one it remembers. A
// correct password then remembers the company it entered.
TEST_F(DosEmpresas, ArrancadoDesdeTorvexProponeLaEmpresaDeTorvex)
{
    const struct {
        const char *como;
        bool desdeTorvex;
        const char *codigo, *empresa;
    } casos[] = {
        {"desde el menú de TORVEX", true, "00002", "Empresa: Ultramarinos Sol, S.L."},
        {"por sí solo", false, "00001", "Empresa: Comercial Peña, S.L."},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.como);
        pos::RecuerdaEleccion(QStringLiteral("EmpresaSeleccionada"), QStringLiteral("00001"));
        if (c.desdeTorvex) {
            const auto llamada = segunda_->Lanza([](session::ArranqueProgramas &a) { a.ArrancaTerminal(); });
            EXPECT_EQ(llamada.objetivo.toStdString(), "QuintavoTerm");
            EXPECT_TRUE(llamada.argumentos.isEmpty()) << "started with no arguments";
            sesion() = Sesion{};
        }
        FInicio inicio;
        ASSERT_TRUE(inicio.Carga());
        EXPECT_EQ(inicio.Elegido(QStringLiteral("EMPRESAS")).toStdString(), c.codigo);
        EXPECT_EQ(EmpresaElegida(inicio).toStdString(), c.empresa);
        data::CIERRABASES();
        sesion() = Sesion{};
    }
    // Once entered, the company TORVEX gave is the one remembered.
    segunda_->Lanza([](session::ArranqueProgramas &a) { a.ArrancaTerminal(); });
    sesion() = Sesion{};
    FInicio inicio;
    bool dentro = false;
    QObject::connect(&inicio, &FInicio::Entrada, [&] { dentro = true; });
    ASSERT_TRUE(inicio.Carga());
    inicio.ToolClick(QStringLiteral("R0001"));
    QTest::keyClicks(inicio.txtclave(), QStringLiteral("plixor"));
    QTest::keyClick(inicio.txtclave(), Qt::Key_Return);
    ASSERT_TRUE(dentro) << dialogos_.Mensajes().join(u'\n').toStdString();
    EXPECT_EQ(sesion().EmpresaActiva.toStdString(), "00002");
    EXPECT_EQ(pos::LeeEleccionRecordada(QStringLiteral("EmpresaSeleccionada")).toStdString(), "00002");
}

// The start window for a cashier without a mouse: its Empresas, Cajas and
// Usuarios menus open by Alt and their letter, by Tab and Space, and by F10
// and the arrows; the arrows and Enter choose in them, and the password
// typed then enters the till.
TEST_F(DosEmpresas, CadaMenuDelInicioSeAbreYEligeConElTeclado)
{
    ASSERT_TRUE(inicio_.Carga());
    inicio_.show();
    ASSERT_TRUE(torvex::test::EsperaActiva(&inicio_));
    // Keys as the keyboard sends them: to whatever has the focus.
    const auto pulsa = [](Qt::Key tecla, Qt::KeyboardModifiers mod = Qt::NoModifier) {
        QWidget *foco = QApplication::focusWidget();
        QTest::keyClick(foco ? foco : QApplication::activeWindow(), tecla, mod);
    };
    // What the menu that opens lists; `elige` arrows down that many and Enter.
    const auto enElMenu = [](QStringList *lista, int elige) {
        auto *reloj = new QTimer;
        reloj->setInterval(10);
        QObject::connect(reloj, &QTimer::timeout, [reloj, lista, elige] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu || !menu->isVisible())
                return;
            reloj->stop();
            reloj->deleteLater();
            for (QAction *a : menu->actions())
                *lista << a->text();
            for (int i = 0; i < elige; ++i)
                QTest::keyClick(menu, Qt::Key_Down);
            QTest::keyClick(menu, Qt::Key_Return);
        });
        reloj->start();
    };
    const struct {
        const char *camino;
        std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> teclas;
        int elige;
        const char *lista;
        const char *banda, *elegido;
    } casos[] = {
        {"Alt+E", {{Qt::Key_E, Qt::AltModifier}}, 2, "Comercial Peña, S.L.|Ultramarinos Sol, S.L.", "EMPRESAS", "00002"},
        {"Tab, Tab y espacio", {{Qt::Key_Tab, {}}, {Qt::Key_Tab, {}}, {Qt::Key_Space, {}}}, 1,
         "Comercial Peña, S.L.|Ultramarinos Sol, S.L.", "EMPRESAS", "00001"},
        {"F10, derecha e Intro", {{Qt::Key_F10, {}}, {Qt::Key_Right, {}}, {Qt::Key_Return, {}}}, 2,
         "Comercial Peña, S.L.|Ultramarinos Sol, S.L.", "EMPRESAS", "00002"},
        {"Alt+C", {{Qt::Key_C, Qt::AltModifier}}, 1, "Caja Principal", "CAJAS", "0001"},
        {"F10, tres a la derecha y abajo", {{Qt::Key_F10, {}}, {Qt::Key_Right, {}}, {Qt::Key_Right, {}},
                                            {Qt::Key_Right, {}}, {Qt::Key_Down, {}}},
         1, "Administrador Terminal", "USUARIOS", "0001"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.camino);
        inicio_.txtclave()->hide();
        inicio_.activateWindow();
        inicio_.setFocus();
        QStringList lista;
        enElMenu(&lista, c.elige);
        for (const auto &[tecla, mod] : c.teclas)
            pulsa(tecla, mod);
        ESPERA_IGUAL(lista.join(u'|').toStdString(), c.lista);
        ESPERA_IGUAL(inicio_.Elegido(QString::fromLatin1(c.banda)).toStdString(), c.elegido);
    }
    // A user chosen from the keyboard gives the password box the keys.
    ASSERT_TRUE(inicio_.txtclave()->isVisible());
    ESPERA_QUE(inicio_.txtclave()->hasFocus());
    bool dentro = false;
    QObject::connect(&inicio_, &FInicio::Entrada, [&] { dentro = true; });
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("plixor"));
    pulsa(Qt::Key_Return);
    EXPECT_TRUE(dentro) << dialogos_.Mensajes().join(u'\n').toStdString();
    EXPECT_EQ(sesion().EmpresaActiva.toStdString(), "00002");
    inicio_.grab().save(test::artifactDir() + QStringLiteral("/QuintavoTerm-FInicio-teclado.png"));
}


// What the seller types where the till asks a quantity, a key as the
// keyboard sends it: its character, whatever it is, and its key code.
void tecleaCaracter(QChar c)
{
    QWidget *foco = QApplication::focusWidget();
    ASSERT_NE(foco, nullptr);
    const int tecla = c.unicode() < 0x80 ? int(c.toUpper().unicode()) : int(c.unicode());
    QTest::sendKeyEvent(QTest::Press, foco, Qt::Key(tecla), QString(c), Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Release, foco, Qt::Key(tecla), QString(c), Qt::NoModifier);
}

// An article marked as sold by weight, as TORVEX's article window stores
// the tick of "Activar" in its "Pesos y Medidas".
void VendeAPeso(const test::InstalacionDePrueba &instalacion, const char *articulo)
{
    ASSERT_TRUE(FijaEmpresaActiva(instalacion.empresa));
    sesion().EjercicioActivo = instalacion.ejercicio;
    pos::AbreBasesTerminal();
    EXPECT_EQ(data::BaseArticulos->Execute("UPDATE ArticulosTabla SET CampoTextoLibre2 = '1' WHERE ArtCodigo = ?",
                                           {QString::fromLatin1(articulo)}),
              1);
    data::CIERRABASES();
    sesion() = Sesion{};
}

// The quantity cell takes what is typed or pasted, and Enter refuses, naming
// it, what is no quantity: an exponent, a hexadecimal number. A minus of
// any kind, the minus sign of some keyboards or a dash pasted in, is the
// minus of a return. Nothing refused is charged.
TEST_F(TiendaNueva, LaCantidadQueNoLoEsSeRechazaNombrandolaYCualquierMenosEsUnaDevolucion)
{
    PosAb *p = abreCaja();
    ASSERT_NE(p, nullptr) << dialogos_.Mensajes().join(u'\n').toStdString();
    ui::FlexGrid *g = p->POSREJA();
    const QString noEs = QStringLiteral("«%1» no es una cantidad: una cantidad es una cifra (0,375; -1 para "
                                        "devolver), de menos de 100.000 unidades.\n\nSi era un código de barras, "
                                        "vuelva a leerlo: el siguiente entra como artículo.");
    const struct {
        const char *caso;
        QString texto;
        bool pegado;    // pasted into the cell rather than typed
        QString dicho;  // the refusal, when refused
        const char *cantidad, *total; // the bread's line and the ticket's total after it
    } casos[] = {
        {"un exponente", QStringLiteral("1e5"), false, noEs.arg(QStringLiteral("1e5")), "", "0,00 €"},
        {"un hexadecimal", QStringLiteral("0x10"), false, noEs.arg(QStringLiteral("0x10")), "", "0,00 €"},
        {"el signo menos", QStringLiteral("\u22122"), false, {}, "-2,00", "-2,00 €"},
        {"una raya pegada", QStringLiteral("\u20131"), true, {}, "-3,00", "-3,00 €"},
        {"un guion", QStringLiteral("-1"), false, {}, "-4,00", "-4,00 €"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        dialogos_.Limpia();
        teclea("1");
        ASSERT_TRUE(g->isEditing());
        if (c.pegado) {
            g->setEditText(c.texto);
        } else {
            for (const QChar ch : c.texto)
                tecleaCaracter(ch);
            EXPECT_EQ(g->EditText().toStdString(),
                      QString(c.texto).replace(u'\u2212', u'-').toStdString()) << "kept as typed";
        }
        if (!c.dicho.isEmpty())
            dialogos_.Responde(ui::vbOK);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(dialogos_.Mensajes().join(u'\n').toStdString(), c.dicho.toStdString());
        if (!c.dicho.isEmpty()) {
            EXPECT_EQ(dialogos_.Ultima().titulo, "Cantidad no válida");
            ASSERT_TRUE(g->isEditing()) << "the quantity is asked again";
            EXPECT_EQ(g->Row(), 1);
            // Left: the entry row emptied.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            EXPECT_TRUE(g->TextMatrix(1, PosAb::ColArticulo).isEmpty());
        }
        EXPECT_EQ(g->Rows() > 2 ? g->TextMatrix(2, PosAb::ColCantidad).toStdString() : std::string(), c.cantidad);
        EXPECT_EQ(p->Totaleuro()->text().toStdString(), c.total);
    }
    EXPECT_EQ(g->Rows(), 3) << "one line of bread";
    EXPECT_EQ(dialogos_.Pendientes(), 0);
}

// A scanner that types reads a barcode into a quantity the till asks (a
// weighed article's weight): refused, and read again it goes in as its
// article, as the refusal says, in place of the line that waited.
TEST_F(DiaDeCaja, UnCodigoLeidoDeNuevoSobreLaCantidadEntraComoArticulo)
{
    VendeAPeso(instalacion_, "0000000004");
    PosAb *p = abreCaja();
    ASSERT_NE(p, nullptr) << dialogos_.Mensajes().join(u'\n').toStdString();
    ui::FlexGrid *g = p->POSREJA();
    QTest::keyClick(g, Qt::Key_F2);
    ASSERT_EQ(p->ModoLectura(), 1);
    teclea("8410000000028");
    ASSERT_EQ(p->Totaleuro()->text().toStdString(), "0,35 €");
    teclea("8410000000042");
    ASSERT_TRUE(g->isEditing()) << "the cheese's weight is asked";
    ASSERT_EQ(g->Col(), PosAb::ColCantidad);
    dialogos_.Responde(ui::vbOK);
    teclea("8410000000011");
    EXPECT_EQ(dialogos_.Mensajes().join(u'\n').toStdString(),
              "«8410000000011» no es una cantidad: una línea del ticket lleva menos de 100.000 unidades.\n\nSi era un "
              "código de barras, vuelva a leerlo: el siguiente entra como artículo.");
    ASSERT_TRUE(g->isEditing());
    teclea("8410000000011");
    EXPECT_EQ(dialogos_.Mensajes().size(), 1) << "said once";
    ASSERT_EQ(g->Rows(), 4);
    EXPECT_EQ(g->TextMatrix(2, PosAb::ColDescripcion).toStdString(), "Pan de barra");
    EXPECT_EQ(g->TextMatrix(2, PosAb::ColCantidad).toStdString(), "1,00");
    EXPECT_EQ(g->TextMatrix(3, PosAb::ColDescripcion).toStdString(), "Sal fina");
    EXPECT_EQ(p->Totaleuro()->text().toStdString(), "1,35 €") << "no cheese nobody weighed";
    EXPECT_FALSE(g->isEditing());
    // The next barcode goes on into its line as any other.
    teclea("8410000000011");
    EXPECT_EQ(g->TextMatrix(2, PosAb::ColCantidad).toStdString(), "2,00");
    EXPECT_EQ(dialogos_.Pendientes(), 0);
}

// An article sold by weight never gets a kilo nobody weighed: read by the
// serial reader or the scanner that types, or its code typed, its line
// asks its weight before it is charged, with nothing proposed, and Enter
// on nothing is refused with a word; an article sold by units keeps its
// unit proposed. The ticket is stored with what was weighed.
TEST_F(DiaDeCaja, UnArticuloAPesoPideSuPesoAntesDeCobrarse)
{
    decimalesCantidades("03");
    VendeAPeso(instalacion_, "0000000004");
    PosAb *p = abreCaja();
    ASSERT_NE(p, nullptr) << dialogos_.Mensajes().join(u'\n').toStdString();
    ui::FlexGrid *g = p->POSREJA();
    QTest::keyClick(g, Qt::Key_F2);
    ASSERT_EQ(p->ModoLectura(), 1);
    const QString sinPeso = QStringLiteral("«Queso curado» se vende a peso: teclee lo que pesa, en kilos (0,375 son 375 "
                                           "gramos), y pulse Intro.");
    const struct {
        const char *como;
        std::function<void()> entra;
        const char *peso, *cantidad, *total;
    } casos[] = {
        {"el lector serie", [this] { ASSERT_TRUE(lector_.Escribe("8410000000042\r\n")); }, "0,375", "0,375", "7,09 €"},
        {"el lector que teclea", [] { teclea("8410000000042"); }, "0,5", "0,875", "16,54 €"},
        {"su código tecleado",
         [p] {
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
             ASSERT_EQ(p->ModoLectura(), 0);
             teclea("4");
         },
         "0,25", "1,125", "21,26 €"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.como);
        const QString antes = p->Totaleuro()->text();
        c.entra();
        ESPERA_QUE(g->isEditing());
        ASSERT_TRUE(g->isEditing()) << "its weight is asked";
        EXPECT_EQ(g->Row(), 1);
        EXPECT_EQ(g->Col(), PosAb::ColCantidad);
        EXPECT_EQ(g->EditText().toStdString(), "") << "no kilo proposed";
        EXPECT_EQ(p->Totaleuro()->text(), antes) << "nothing charged yet";
        dialogos_.Limpia();
        dialogos_.Responde(ui::vbOK);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(dialogos_.Mensajes().join(u'\n').toStdString(), sinPeso.toStdString());
        ASSERT_TRUE(g->isEditing()) << "asked again";
        EXPECT_EQ(p->Totaleuro()->text(), antes);
        teclea(c.peso);
        ASSERT_EQ(g->Rows(), 3) << "one line of cheese";
        EXPECT_EQ(g->TextMatrix(2, PosAb::ColCantidad).toStdString(), c.cantidad);
        EXPECT_EQ(p->Totaleuro()->text().toStdString(), c.total);
    }
    // Bread keeps its unit proposed.
    teclea("1");
    ASSERT_TRUE(g->isEditing());
    EXPECT_EQ(g->EditText().toStdString(), "1,000");
    teclea("2");
    EXPECT_EQ(p->Totaleuro()->text().toStdString(), "23,26 €");
    cobra("30");
    ASSERT_TRUE(FijaEmpresaActiva(instalacion_.empresa));
    dao::RecordsetRef rs = data::BaseAlbaranes->OpenRecordset(
        "SELECT ALBARAN2CodArticulo, ALBARAN2Cantidad FROM ALBARANESLineas WHERE ALBARAN2Numero = 1 ORDER BY "
        "ALBARAN2Linea",
        dao::RecordsetType::Snapshot);
    QStringList guardadas;
    for (; !rs->eof(); rs->MoveNext())
        guardadas << rs->value(0).toString().trimmed() + u'|' + QString::number(rs->value(1).toDouble());
    rs->Close();
    EXPECT_EQ(guardadas.join(u' ').toStdString(), "0000000001|2 0000000004|1.125");
}

// An article whose weights and measures are activated with no kind of
// measure, the shop's cheese, keeps the quantity its line is given: at the
// till the weight typed; at the office, where its line opens the measures
// window, Enter there leaves the line its own quantity, neither the square
// metres of the board on the line above nor nothing; the weight typed over
// it is then what the line holds.
TEST_F(TiendaNueva, UnArticuloConPesosYMedidasSinMedidaGuardaLaCantidadDeSuLinea)
{
    decimalesCantidades("03");
    VendeAPeso(instalacion_, "0000000004");
    ASSERT_TRUE(FijaEmpresaActiva(instalacion_.empresa));
    sesion().EjercicioActivo = instalacion_.ejercicio;
    pos::AbreBasesTerminal();
    // A board sold by the square metre, measured in centimetres.
    ASSERT_EQ(data::BaseArticulos->Execute("INSERT INTO ArticulosTabla (ArtCodigo, Descripcion, TPVPrecio, TipoIVA, "
                                           "CuentaVentas, CampoTextoLibre2, Unidad, Volumen) VALUES ('0000000005', "
                                           "'Tablero', 30, '1', 7000000000, '1', 3, 2)"),
              1);
    data::CIERRABASES();
    sesion() = Sesion{};

    PosAb *p = abreCaja();
    ASSERT_NE(p, nullptr) << dialogos_.Mensajes().join(u'\n').toStdString();
    teclea("4");
    teclea("0,375");
    EXPECT_EQ(p->POSREJA()->TextMatrix(2, PosAb::ColCantidad).toStdString(), "0,375");
    EXPECT_EQ(p->Totaleuro()->text().toStdString(), "7,09 €");
    cobra("10");

    const std::unique_ptr<documents::IMFAC> w = facturaEnLaOficina();
    w->cText72->setFocus();
    w->cText72->clear();
    teclea("1");
    ASSERT_EQ(w->cText73->text().trimmed().toStdString(), "Ventas de Contado");
    ui::FlexGrid &g = *w->CUERPOFA;
    using C = documents::ColumnasLinea;
    // Each line's measures window: the caption of its length, then each box
    // the article's kind leaves open typed and ended by Enter, the pieces last.
    QStringList rotulos;
    const auto mide = [&](std::vector<const char *> cajas) {
        QTimer::singleShot(0, [&rotulos, cajas] {
            auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            ASSERT_TRUE(d && d->objectName() == QLatin1String("FMedidas"));
            // Whatever fails below, the window does not stay up.
            const std::unique_ptr<QDialog, void (*)(QDialog *)> cierra(d, [](QDialog *v) {
                if (v->isVisible())
                    v->reject();
            });
            rotulos << d->findChild<QLabel *>(QStringLiteral("Label1"))->text();
            QList<QLineEdit *> abiertas;
            for (int i = 1; i <= 4; ++i)
                if (auto *c = d->findChild<QLineEdit *>(QStringLiteral("Text%1").arg(i)); c->isEnabled())
                    abiertas << c;
            ASSERT_EQ(abiertas.size(), qsizetype(cajas.size()));
            for (qsizetype i = 0; i < abiertas.size(); ++i) {
                QTest::keyClicks(abiertas[i], QString::fromLatin1(cajas[size_t(i)]));
                QTest::keyClick(abiertas[i], Qt::Key_Return);
            }
        });
    };
    const auto tecleaLinea = [&](int fila, int col, const char *texto) {
        test::TecleaEnRejilla(g, fila, col, QString::fromLatin1(texto));
        // A desktop hands the window its activation back; offscreen the test does.
        w->activateWindow();
        ASSERT_TRUE(torvex::test::EsperaActiva(w.get()));
    };
    mide({"200", "50", "3"}); // the thickness left out
    tecleaLinea(1, C::Articulo, "5");
    mide({"", "", "", "1"});
    tecleaLinea(2, C::Articulo, "4");
    EXPECT_EQ(rotulos.join(u'|').toStdString(), "Largo (cm)|Largo");
    QStringList lineas;
    for (int f = 1; f <= 2; ++f)
        lineas << g.TextMatrix(f, C::Descripcion).trimmed() + u'|' + g.TextMatrix(f, C::Cantidad);
    EXPECT_EQ(lineas.join(u' ').toStdString(), "Tablero|3 Queso curado|") << "nothing weighed yet";
    tecleaLinea(2, C::Cantidad, "0,5");
    EXPECT_EQ(ui::LeeNumero(g.TextMatrix(2, C::Cantidad)), 0.5);
    EXPECT_EQ(ui::LeeNumero(g.TextMatrix(1, C::Cantidad)), 3);
    w->Doc().Modificado = false;
}

// The drawer opens for what is paid in cash, and only once it is paid: an
// amount typed in cash and then paid by card opens nothing, nor does a
// payment left; cash paid, with its Enter or without, opens it before the
// paper; a refund in cash as it is paid out.
TEST_F(TiendaNueva, ElCajonSoloSeAbrePorLoQueSeCobraEnEfectivo)
{
    PosAb *p = abreCaja();
    ASSERT_NE(p, nullptr) << dialogos_.Mensajes().join(u'\n').toStdString();
    const QByteArray cajon("\x1bp0\x19\xFA\r\n");
    const QByteArray corte("\x1bi\r\n\r\n");
    const struct {
        const char *caso;
        const char *codigo, *cantidad;
        std::function<void(FCobrar *)> paga;
        bool cobrado, abre;
        const char *forma;
    } casos[] = {
        {"50 en efectivo, No al ser menor, y con tarjeta", "3", "15",
         [](FCobrar *d) {
             QTest::keyClicks(d->Text4(), "50");
             QTest::keyClick(d->Text4(), Qt::Key_Return);
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
             d->Combo1()->setFocus();
             QTest::keyClick(d->Combo1(), Qt::Key_Down);
             d->Text4()->setFocus();
             d->Text4()->selectAll();
             QTest::keyClicks(d->Text4(), "120");
             QTest::keyClick(d->Text4(), Qt::Key_Return);
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
         },
         true, false, "Tarjeta"},
        {"efectivo con su Intro, y dejado", "1", "1",
         [](FCobrar *d) {
             QTest::keyClicks(d->Text4(), "5");
             QTest::keyClick(d->Text4(), Qt::Key_Return);
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
         },
         false, false, ""},
        {"efectivo sin Intro", "1", "1",
         [](FCobrar *d) {
             QTest::keyClicks(d->Text4(), "5");
             QTest::keyClick(d->Text4(), Qt::Key_F5);
         },
         true, true, "Contado"},
        {"una devolución en efectivo", "1", "-1", [](FCobrar *d) { QTest::keyClick(d->Text4(), Qt::Key_F5); }, true,
         true, "Contado"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        if (p->Estado()->text() != QLatin1String("0") || p->POSREJA()->Rows() > 2) {
            dialogos_.Responde(ui::vbYes);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3);
        }
        teclea(c.codigo);
        teclea(c.cantidad);
        dialogos_.Limpia();
        if (QByteArray(c.caso).startsWith("50"))
            dialogos_.Responde(ui::vbNo);
        QTimer::singleShot(0, [&] {
            auto *d = qobject_cast<FCobrar *>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            ASSERT_TRUE(QTest::qWaitFor([d] { return d->isActiveWindow() && d->Text4()->hasFocus(); },
                                        torvex::test::kEsperaMaxima));
            c.paga(d);
        });
        QTest::keyClick(p->POSREJA(), Qt::Key_F5);
        p->activateWindow();
        ASSERT_TRUE(torvex::test::EsperaActiva(p));
        EXPECT_EQ(p->Estado()->text() == QLatin1String("0") && p->POSREJA()->Rows() == 2, c.cobrado)
            << dialogos_.Mensajes().join(u'\n').toStdString();
        const QByteArray impreso = c.cobrado ? impresora_.LeeHasta(corte) : impresora_.Lee(1, 300);
        EXPECT_EQ(impreso.startsWith(cajon), c.abre) << impreso.left(20).toPercentEncoding().toStdString();
        EXPECT_EQ(impreso.count(cajon), c.abre ? 1 : 0);
        if (c.cobrado)
            EXPECT_TRUE(impreso.contains(QByteArray("Forma de pago: ") + c.forma)) << impreso.toStdString();
    }
    EXPECT_EQ(dialogos_.Pendientes(), 0);
}

// Cash is never taken out of a drawer beyond what it holds: F4's 500,00
// out of a drawer of 51,00 (50 at the opening, a loaf sold in cash; a card
// sale is not in it) is refused naming what there is, the typing kept;
// what there is can go. Only that one is stored and posted.
TEST_F(TiendaNueva, UnaSalidaMayorQueElEfectivoDelCajonSeRechazaDiciendoLoQueHay)
{
    PosAb *p = abreCaja();
    ASSERT_NE(p, nullptr) << dialogos_.Mensajes().join(u'\n').toStdString();
    teclea("1");
    teclea("1");
    cobra("1");
    teclea("3");
    teclea("1");
    cobra("8", 1); // the card
    QStringList visto;
    QTimer::singleShot(0, [&] {
        auto *d = qobject_cast<FMovimientos *>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([d] { return d->isActiveWindow() && d->Text3()->hasFocus(); },
                                    torvex::test::kEsperaMaxima));
        teclea("2");
        teclea("Pago al fontanero");
        teclea("500", false);
        dialogos_.Responde(ui::vbOK);
        QTest::mouseClick(d->findChild<QPushButton *>(QStringLiteral("Command1")), Qt::LeftButton);
        visto << d->Text3()->text() + u'|' + d->Text1()->text() + u'|' + d->Text2()->text() + u'|' +
                     QString::number(d->T()->Rows() - 1);
        d->Text2()->setFocus();
        d->Text2()->selectAll();
        teclea("51", false);
        QTest::mouseClick(d->findChild<QPushButton *>(QStringLiteral("Command1")), Qt::LeftButton);
        for (int f = 1; f < d->T()->Rows(); ++f)
            visto << d->T()->TextMatrix(f, 3) + u'|' + d->T()->TextMatrix(f, 4) + u'|' + d->T()->TextMatrix(f, 5);
        d->reject();
    });
    QTest::keyClick(p->POSREJA(), Qt::Key_F4);
    EXPECT_EQ(dialogos_.Mensajes().join(u'\n').toStdString(),
              "En el cajón hay 51,00 € en efectivo: no se pueden sacar 500,00 €. El movimiento no se ha grabado.\n\n"
              "Saque como mucho lo que hay; si en el cajón hay más de lo que dice la caja, cuente la caja (F9) y "
              "grabe el arqueo antes de sacarlo.");
    EXPECT_EQ(visto.join(u'\n').toStdString(), "0002|Pago al fontanero|500,00|0\nPago al fontanero|S|51,00");
    EXPECT_EQ(dialogos_.Pendientes(), 0);

    instalacion_.AbreEnEsteProceso();
    const QStringList apuntes = ApuntesEnEuros();
    EXPECT_EQ(apuntes.filter(QRegularExpression(QStringLiteral("\\|(629|570)0000000\\|"))).join(u'\n').toStdString(),
              "1|6290000000|D|51\n1|5700000000|H|51")
        << apuntes.join(u'\n').toStdString();
}

// F4's group is taken however its box is left: "2" left by Tab, by Enter or
// by a click into the description is group 0002, a withdrawal, listed and
// posted, and the drawer holds that much less. A group no code names, or
// none, is refused naming it, and nothing is stored.
TEST_F(TiendaNueva, ElGrupoDeUnMovimientoSeTomaComoSeaQueSeDejeSuCaja)
{
    PosAb *p = abreCaja();
    ASSERT_NE(p, nullptr) << dialogos_.Mensajes().join(u'\n').toStdString();
    teclea("1");
    teclea("1");
    cobra("1"); // the drawer: 50,00 opened, 1,00 sold
    const struct {
        const char *salida;
        std::function<void(FMovimientos *)> deja;
    } salidas[] = {
        {"Tab", [](FMovimientos *d) { QTest::keyClick(d->Text3(), Qt::Key_Tab); }},
        {"Intro", [](FMovimientos *d) { QTest::keyClick(d->Text3(), Qt::Key_Return); }},
        {"clic", [](FMovimientos *d) { QTest::mouseClick(d->Text1(), Qt::LeftButton); }},
    };
    QStringList vistos, lista;
    QTimer::singleShot(0, [&] {
        auto *d = qobject_cast<FMovimientos *>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([d] { return d->isActiveWindow() && d->Text3()->hasFocus(); },
                                    torvex::test::kEsperaMaxima));
        auto *guardar = d->findChild<QPushButton *>(QStringLiteral("Command1"));
        for (const auto &s : salidas) {
            teclea("2", false);
            s.deja(d);
            vistos << QStringLiteral("%1: %2|%3|%4")
                          .arg(QLatin1String(s.salida), d->Text3()->text(), d->Text4()->text(),
                               QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString());
            teclea((QByteArray("Pago por ") + s.salida).constData());
            teclea("5", false);
            QTest::mouseClick(guardar, Qt::LeftButton);
        }
        // No group of that code: said as the box is left, which keeps it.
        dialogos_.Responde(ui::vbOK);
        teclea("9", false);
        QTest::keyClick(d->Text3(), Qt::Key_Tab);
        vistos << QStringLiteral("9: %1|%2").arg(d->Text3()->text(), QApplication::focusWidget()->objectName());
        // None at all: said by Guardar.
        QTest::keyClick(d->Text3(), Qt::Key_Backspace);
        QTest::keyClick(d->Text3(), Qt::Key_Tab);
        teclea("Sin grupo");
        teclea("5", false);
        dialogos_.Responde(ui::vbOK);
        QTest::mouseClick(guardar, Qt::LeftButton);
        vistos << QStringLiteral("vacío: %1|%2").arg(d->Text1()->text(), QApplication::focusWidget()->objectName());
        for (int f = 1; f < d->T()->Rows(); ++f)
            lista << d->T()->TextMatrix(f, 3) + u'|' + d->T()->TextMatrix(f, 4) + u'|' + d->T()->TextMatrix(f, 5);
        d->reject();
    });
    QTest::keyClick(p->POSREJA(), Qt::Key_F4);
    EXPECT_EQ(vistos.join(u'\n').toStdString(),
              "Tab: 0002|Salidas de Caja|Text1\nIntro: 0002|Salidas de Caja|Text1\nclic: 0002|Salidas de Caja|Text1\n"
              "9: 0009|Text3\nvacío: Sin grupo|Text3");
    EXPECT_EQ(dialogos_.Mensajes().join(u'\n').toStdString(),
              "No existe el grupo de movimientos «0009»: teclee el de una entrada o una salida de caja, o pulse Intro "
              "con la casilla vacía para elegirlo de la lista.\n"
              "Teclee el grupo del movimiento: es el que dice si el dinero entra en la caja o sale de ella. Pulse Intro "
              "con la casilla vacía para elegirlo de la lista.");
    EXPECT_EQ(lista.join(u'\n').toStdString(), "Pago por Tab|S|5,00\nPago por Intro|S|5,00\nPago por clic|S|5,00");
    QStringList guardados;
    dao::RecordsetRef rs = data::BaseMovimientos->OpenRecordset(
        "SELECT CONCEPTO, CODGRUPO, ENTRADASALIDA, IMPORTE FROM MOVIMIENTOS ORDER BY NUM", dao::RecordsetType::Snapshot);
    for (; !rs->eof(); rs->MoveNext())
        guardados << QStringLiteral("%1|%2|%3|%4")
                         .arg(rs->value(0).toString(), rs->value(1).toString(), QString::number(rs->value(2).toInt()),
                              rs->value(3).toString());
    rs->Close();
    EXPECT_EQ(guardados.join(u'\n').toStdString(),
              "Pago por Tab|0002|1|5\nPago por Intro|0002|1|5\nPago por clic|0002|1|5");
    EXPECT_EQ(pos::LineasTicket::TextoDinero(
                  pos::ArqueoCaja::EfectivoEnCaja(pos::terminal().CajaActiva, pos::terminal().NumeroAperturaActiva))
                  .toStdString(),
              "36,00");
    EXPECT_EQ(dialogos_.Pendientes(), 0);

    instalacion_.AbreEnEsteProceso();
    const QStringList apuntes = ApuntesEnEuros();
    EXPECT_EQ(apuntes.filter(QRegularExpression(QStringLiteral("\\|(629|570)0000000\\|"))).join(u'\n').toStdString(),
              "1|6290000000|D|5\n1|5700000000|H|5\n2|6290000000|D|5\n2|5700000000|H|5\n3|6290000000|D|5\n"
              "3|5700000000|H|5")
        << apuntes.join(u'\n').toStdString();
}


// The shop's other till, 0002 (or another terminal of the till
// TORVEX_OTRA_CAJA_CODIGO names), as a process of its own: on its session,
// opened with 20,00 when it has none, a ticket of salt paid in cash, at
// 10:31 of the first day.
TEST(OtraCajaDeLaTienda, VendeUnTicket)
{
    const QString carpeta = qEnvironmentVariable("TORVEX_OTRA_CAJA_DIR");
    if (carpeta.isEmpty())
        GTEST_SKIP() << "run by DosCajasVendenSinPararseYCadaTicketLlevaSuNumero as the shop's other till";
    qputenv("TORVEX_DIR", carpeta.toLocal8Bit());
    FijaAhora(QDateTime(QDate(2026, 6, 15), QTime(10, 31)));
    ui::DialogosGuion dialogos;
    data::AbreBDEmpresas();
    data::AbreBDCajas();
    ASSERT_TRUE(FijaEmpresaActiva(qEnvironmentVariable("TORVEX_OTRA_CAJA_EMPRESA")));
    sesion().EjercicioActivo = QStringLiteral("2026");
    data::AbreBDRepresentantes();
    pos::EstadoTerminal &t = pos::terminal();
    t.CajaActiva = qEnvironmentVariable("TORVEX_OTRA_CAJA_CODIGO", QStringLiteral("0002"));
    t.VendedorActivo = QStringLiteral("0001");
    pos::AbreBasesTerminal();
    pos::CalculaFormatosDecimales();
    t.CanalCaja = pos::LeeCanalCaja(t.CajaActiva);
    ASSERT_TRUE(pos::SesionCaja::CompruebaAperturaCaja([] { return std::optional<double>(20); }));
    const auto sal = pos::LineasTicket::LineaDeArticulo(QStringLiteral("0000000002"));
    ASSERT_TRUE(sal);
    pos::TicketPantalla ticket;
    ticket.Numero = pos::AlmacenTickets::SigNumTic();
    ticket.Lineas = {*sal};
    EXPECT_TRUE(pos::AlmacenTickets::GuardarTicket(ticket, 1, QStringLiteral("0001"), QStringLiteral("0001")).guardado);
    EXPECT_TRUE(dialogos.Peticiones().isEmpty()) << dialogos.Mensajes().join(u'\n').toStdString();
    data::CIERRABASES();
    FijaAhora(QDateTime());
}

// Two tills on one company, as a busy counter has them: the other till sells
// before each of three sales here is paid. No cashier is stopped for a
// number nobody chose: the payment window names the number the ticket takes
// now, it is stored and printed under it, and the tickets of both tills run
// on, none twice.
TEST_F(TiendaNueva, DosCajasVendenSinPararseYCadaTicketLlevaSuNumero)
{
    // The second till, as the tills window makes it.
    instalacion_.AbreEnEsteProceso();
    {
        pos::Cajas v;
        v.show();
        QApplication::setActiveWindow(&v);
        ASSERT_TRUE(torvex::test::EsperaActiva(&v));
        ASSERT_TRUE(QTest::qWaitFor([&v] { return v.Text1->hasFocus(); }, torvex::test::kEsperaMaxima));
        QTest::keyClick(v.windowHandle(), Qt::Key_N, Qt::AltModifier);
        ASSERT_EQ(v.Text1->text(), "0002");
        teclea("Caja del mostrador", false);
        QTest::keyClick(v.windowHandle(), Qt::Key_G, Qt::AltModifier);
        ASSERT_EQ(v.Text1->text(), "") << dialogos_.Mensajes().join(u'\n').toStdString();
    }
    data::CIERRABASES();
    sesion() = Sesion{};
    dialogos_.Limpia();

    PosAb *p = abreCaja();
    ASSERT_NE(p, nullptr) << dialogos_.Mensajes().join(u'\n').toStdString();
    QStringList vistos;
    for (int venta = 0; venta < 3; ++venta) {
        SCOPED_TRACE(venta);
        teclea("1");
        teclea("1");
        const QString enPantalla = p->NTic()->text();
        test::PuestosALaVez("OtraCajaDeLaTienda.VendeUnTicket", "TORVEX_OTRA_CAJA_DIR",
                            {{{"TORVEX_OTRA_CAJA_EMPRESA", instalacion_.empresa}}});
        QString enElCobro;
        QTimer::singleShot(0, [&] {
            auto *d = qobject_cast<FCobrar *>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            enElCobro = d->findChild<QLabel *>(QStringLiteral("Label14"))->text();
            QTest::keyClicks(d->Text4(), "1");
            QTest::keyClick(d->Text4(), Qt::Key_Return);
            QTest::keyClick(d, Qt::Key_F5);
        });
        QTest::keyClick(p->POSREJA(), Qt::Key_F5);
        p->activateWindow();
        ASSERT_TRUE(torvex::test::EsperaActiva(p));
        const QByteArray papel = impresora_.LeeHasta("\x1bi\r\n\r\n");
        const qsizetype en = papel.indexOf("Ticket n\xBA ");
        vistos << enPantalla + u'|' + enElCobro + u'|' +
                      (en < 0 ? QString() : QString::fromLatin1(papel.mid(en + 10, 3)).trimmed());
    }
    EXPECT_EQ(vistos.join(u' ').toStdString(), "1|0001-2|2 3|0001-4|4 5|0001-6|6");
    EXPECT_TRUE(dialogos_.Mensajes().isEmpty()) << dialogos_.Mensajes().join(u'\n').toStdString();

    ASSERT_TRUE(FijaEmpresaActiva(instalacion_.empresa));
    dao::RecordsetRef rs = data::BaseAlbaranes->OpenRecordset(
        "SELECT ALBARANNumero, ALBARANCodigoCaja, ALBARANTotal FROM AlbaranesTabla ORDER BY ALBARANNumero",
        dao::RecordsetType::Snapshot);
    QStringList guardados;
    for (; !rs->eof(); rs->MoveNext())
        guardados << QStringLiteral("%1|%2|%3").arg(rs->value(0).toInt()).arg(rs->value(1).toString()).arg(
                         rs->value(2).toDouble());
    rs->Close();
    EXPECT_EQ(guardados.join(u' ').toStdString(), "1|0002|0.35 2|0001|1 3|0002|0.35 4|0001|1 5|0002|0.35 6|0001|1");
}


// Rates 1 and 2 with their surcharges in rows 4 and 5 (21 % with 5,2 %,
// 10 % with 1,4 %), as the rates window keeps them, and the surcharge
// accounts the company window proposes for them; Droguería Río, a customer
// in the surcharge regime, as the customer window leaves one.
void RecargoDeEquivalencia(const test::InstalacionDePrueba &instalacion)
{
    ASSERT_TRUE(FijaEmpresaActiva(instalacion.empresa));
    sesion().EjercicioActivo = instalacion.ejercicio;
    data::AbreBDEmpresas();
    pos::AbreBasesTerminal();
    for (const auto &[codigo, tipo, recargo] : {std::tuple{"4", 21.0, 5.2}, std::tuple{"5", 10.0, 1.4}})
        data::EditaOAnadeFila(data::RsIVATAB, "INDIVA", {QString::fromLatin1(codigo)}, [&] {
            data::RsIVATAB->setValue("CodiIVA", QString::fromLatin1(codigo));
            data::RsIVATAB->setValue("TipoIVA", tipo);
            data::RsIVATAB->setValue("RecaIVA", recargo);
        });
    data::CuentasImpuestos cuentas;
    ASSERT_TRUE(data::LeeCasillas(instalacion.empresa, cuentas));
    for (const auto &[fila, recargo] : {std::pair{4, 5.2}, std::pair{5, 1.4}}) {
        const QString digitos = data::DigitosRecargo(recargo);
        cuentas.recargoIva[size_t(fila - 1)] = recargo;
        cuentas.celda(true, fila, 2) = QStringLiteral("477400") + QStringLiteral("00") + digitos;
        cuentas.celda(true, fila, 3) = QStringLiteral("472000") + QStringLiteral("00") + digitos;
    }
    data::EscribeCasillas(instalacion.empresa, cuentas);
    data::GuardaCuentas(cuentas, {}, {});
    ASSERT_TRUE(data::EditaOAnadeFila(data::RsClientesTabla, "CliCodigoIndice", {QStringLiteral("0000000006")}, [] {
        for (const auto &[campo, valor] : {std::pair<const char *, QVariant>{"CliCodigo", QStringLiteral("0000000006")},
                                           {"CliNombre", QStringLiteral("Droguería Río")},
                                           {"CliCif", QStringLiteral("B26654321")},
                                           {"CliDireccion", QStringLiteral("C/ Ebro 8")},
                                           {"CliCodPostal", QStringLiteral("26002")},
                                           {"CliCodPostalLocali", QStringLiteral("Logroño")},
                                           {"CLITARIFA", QStringLiteral("A")},
                                           {"CliIVA", 1.0},
                                           {"CliPGC", 4300000006.0}})
            data::RsClientesTabla->setValue(QLatin1String(campo), valor);
    }));
    data::CuentaEnCurso c;
    c.NumCuenta = QStringLiteral("4300000006");
    c.Titulo = QStringLiteral("Droguería Río");
    ASSERT_TRUE(data::EscribeCuentaPlan(c));
    data::CIERRABASES();
    sesion() = Sesion{};
}

// F12 to a customer in the surcharge regime: the invoice bills the surcharge
// of each VAT class on the base the ticket collected (8,00 of batteries at
// 21 %: 6,61 and 0,34; two loaves at 10 %: 1,82 and 0,03), rounded once per
// class as the office's invoices do, beside the VAT the ticket charged. The
// window, the paper, the stored invoice, its entry and form 300 say so; the
// cashier is told to take the 0,37 more, and the count expects them in the
// drawer beside the ticket's 10,00. Brought back, the ticket is not given
// back at the till, which would keep the surcharge: Alt+D says so.
TEST_F(VariosDias, F12AUnClienteDelRecargoLeFacturaElRecargoDeCadaTipoYLaCajaLoCobra)
{
    RecargoDeEquivalencia(instalacion_);
    PosAb *p = abreCaja();
    ASSERT_NE(p, nullptr) << dialogos_.Mensajes().join(u'\n').toStdString();
    teclea("3");
    teclea("1");
    teclea("1");
    teclea("2");
    ASSERT_EQ(p->Totaleuro()->text().toStdString(), "10,00 €");
    QStringList vista;
    dialogos_.Responde(ui::vbYes);
    const QStringList vistas = test::F12Cobrando(p, QStringLiteral("10"), [&](IMFACTERMINAL *w) {
        ASSERT_TRUE(QTest::qWaitFor([w] { return w->isActiveWindow() && w->cText72->hasFocus(); },
                                    torvex::test::kEsperaMaxima));
        w->cText72->selectAll();
        teclea("6");
        dialogos_.Responde(ui::vbOK);
        test::FacturaEnLaVentana(w);
        QApplication::processEvents();
        vista << w->cText73->text().trimmed() << w->cText1->text().trimmed() << w->cTextRecargo->text().trimmed()
              << w->cText69->text().trimmed();
        w->ActiveBar22_ToolClick(QStringLiteral("Imprimir"));
        w->ActiveBar22_ToolClick(QStringLiteral("Salir"));
    });
    enElTicket(p);
    EXPECT_EQ(vistas.join(u' ').toStdString(), "cobro factura");
    EXPECT_EQ(vista.join(u'|').toStdString(), "Droguería Río|1,57|0,37|10,37") << "its VAT, surcharge and total";
    EXPECT_EQ(dialogos_.Mensajes().filter(QStringLiteral("recargo")).join(u'\n').toStdString(),
              "La factura nº 1 lleva 0,37 € de recargo de equivalencia, que el ticket no cobró: cóbrelos al cliente. El "
              "total de la factura es 10,37 €.");

    // The paper, after the drawer and the ticket of its payment: each line as
    // the ticket charged it, its VAT rate alone; at the foot each class's
    // VAT, then its surcharge, then the totals.
    const QByteArray corte("\x1bi\r\n\r\n");
    const QByteArray papel = impresora_.Lee(1 << 20, 300);
    const qsizetype pagado = papel.indexOf(corte) + corte.size();
    EXPECT_TRUE(papel.startsWith("\x1bp0\x19\xFA\r\n") && papel.left(pagado).contains("Ticket n\xBA 1 "))
        << papel.toStdString();
    const QByteArray factura = test::TicketImpreso({
        sp(10) + "Comercial Pe\xF1" "a, S.L." + sp(12),
        sp(42),
        sp(42),
        "CIF:" + sp(14) + "Tel.:" + sp(19),
        raya,
        "Factura n\xBA 1           Fecha: 15/06/2026  ",
        "Cliente: Droguer\xED" "a R\xEDo" + sp(20),
        "NIF:     B26654321" + sp(24),
        sp(9) + "C/ Ebro 8" + sp(24),
        sp(9) + "26002 Logro\xF1o" + sp(20),
        raya,
        "Art\xED" "culo    Uds.  Precio Dto IVA Importe  ",
        raya,
        "Pan de ba  2,000    1,00      10    2,00  ",
        "Pilas AA   1,000    8,00      21    8,00  ",
        raya,
        "% IVA" + sp(12) + "Base" + sp(14) + "Cuota  ",
        " 21,00%" + sp(4) + "      6,61" + sp(9) + "      1,39  ",
        " 10,00%" + sp(4) + "      1,82" + sp(9) + "      0,18  ",
        "  5,20%  Rec. equiv." + sp(10) + "      0,34  ",
        "  1,40%  Rec. equiv." + sp(10) + "      0,03  ",
        "Suma" + sp(7) + "      8,43" + sp(9) + "      1,94  ",
        "TOTAL \x80" + sp(23) + "     10,37  ",
        "Forma de pago: Contado" + sp(20),
        "Precios e importes con IVA incluido" + sp(7),
        sp(10) + "Gracias por su visita" + sp(11)});
    EXPECT_EQ(papel.mid(pagado).toStdString(), factura.toStdString());

    // The count: the ticket and the surcharge taken with it.
    const QStringList detalle = cuenta(p, "60,37", "");
    EXPECT_EQ(detalle.join(u'\n').toStdString(), "Saldo Inicial|50,00|||\n"
                                                 "Ticket nº 1|10,00|||\n"
                                                 "Recargo de equivalencia de la factura 00/1|0,37|||");
    EXPECT_TRUE(dialogos_.Mensajes().filter(QStringLiteral("descuadre")).isEmpty())
        << dialogos_.Mensajes().join(u'\n').toStdString();

    // Brought back, the till would give back what the ticket charged and
    // not the surcharge: Alt+D says so, and nothing is given back.
    enElTicket(p);
    dialogos_.Limpia();
    dialogos_.Responde(ui::vbOK);
    EnLaConsulta([](frmConsultaTickets *d) {
        d->G()->Select(1, 0);
        QTest::keyClick(d->windowHandle(), Qt::Key_D, Qt::AltModifier);
    });
    EXPECT_EQ(dialogos_.Mensajes().join(u'\n').toStdString(),
              "El ticket nº 1 está en la factura 00/1 a «Droguería Río», que lleva 0,37 € de recargo de equivalencia: la "
              "caja no lo devuelve.\n\nHaga la devolución en TORVEX, con una factura de abono a ese cliente.");
    EXPECT_EQ(p->POSREJA()->Rows(), 2) << "nothing on the screen to give back";

    instalacion_.AbreEnEsteProceso();
    dao::RecordsetRef f = data::BaseFacturas->OpenRecordset(
        "SELECT FACTURANumcli, FACTURABases1, FACTURACuotas1, FACTURAPorRequiv1, FACTURARecequiv1, FACTURABases2, "
        "FACTURACuotas2, FACTURAPorRequiv2, FACTURARecequiv2, FACTURATotal FROM FacturaTabla WHERE FACTURANumero = 1",
        dao::RecordsetType::Snapshot);
    ASSERT_TRUE(f->hasCurrent());
    QStringList guardada;
    for (int i = 0; i < 10; ++i)
        guardada << f->value(i).toString().trimmed();
    f->Close();
    EXPECT_EQ(guardada.join(u'|').toStdString(), "0000000006|6.61|1.39|5.2|0.34|1.82|0.18|1.4|0.03|10.37");
    const QStringList apuntes = ApuntesEnEuros();
    EXPECT_EQ(apuntes.join(u'\n').toStdString(), "1|4300000006|D|10.37\n1|7000000000|H|8.43\n1|4770000021|H|1.39\n"
                                                 "1|4770000010|H|0.18\n1|4774000052|H|0.34\n1|4774000014|H|0.03\n"
                                                 "2|5700000000|D|10.37\n2|4300000006|H|10.37");

    // Form 300 of the quarter declares the surcharge rate by rate.
    finance::M300 w(nullptr, QDate(2026, 6, 15));
    w.EligePeriodo(QStringLiteral("2T"));
    w.Comando(QStringLiteral("BMODELO"));
    QStringList casillas;
    for (const char *c : {"01", "02", "03", "04", "05", "06", "10", "11", "12", "13", "14", "15"})
        casillas << w.Caja(QString::fromLatin1(c))->text();
    EXPECT_EQ(casillas.join(u'|').toStdString(), "6,61|21,00|1,39|1,82|10,00|0,18|6,61|5,20|0,34|1,82|1,40|0,03");
}


// Cheese invoiced by F12 to Bar Pepe, who pays no surcharge, is given back
// at the till: the return is a credit of Bar Pepe's invoice, 7,09 paid back.
// Its ticket loaded with F8 and invoiced with F12 to Droguería Río, who pays
// the surcharge: the till took none on it and gives none back, so the
// credit invoice is what the ticket gave back, at the rates it charged, and
// the count holds no surcharge beside it.
TEST_F(VariosDias, F12DelAbonoDeUnaFacturaNoDevuelveUnRecargoQueNadieCobro)
{
    RecargoDeEquivalencia(instalacion_);
    PosAb *p = abreCaja();
    ASSERT_NE(p, nullptr) << dialogos_.Mensajes().join(u'\n').toStdString();
    teclea("4");
    teclea("0,375");
    facturaA(p, "5");
    dialogos_.Limpia();
    EnLaConsulta([](frmConsultaTickets *d) {
        d->G()->Select(1, 0);
        QTest::keyClick(d->windowHandle(), Qt::Key_D, Qt::AltModifier);
    });
    ASSERT_EQ(p->FLABEL10()->text(), "Devolución del ticket nº 1: abono a Bar Pepe, S.L. (factura 00/1)");
    cobra("", 0, nullptr, true, p);
    EnLaConsulta([](frmConsultaTickets *d) { CargaConIntro(d, "2"); });
    ASSERT_EQ(p->NTic()->text(), "2");
    facturaDelCargado(p, "6");
    EXPECT_TRUE(dialogos_.Mensajes().filter(QStringLiteral("recargo")).isEmpty())
        << dialogos_.Mensajes().join(u'\n').toStdString();
    EXPECT_EQ(cuenta(p, "50", "").join(u'\n').toStdString(), "Saldo Inicial|50,00|||\n"
                                                            "Ticket nº 1|7,09|||\n"
                                                            "Ticket nº 2|-7,09|||");

    instalacion_.AbreEnEsteProceso();
    EXPECT_EQ(test::FilasGuardadas(data::BaseFacturas, "SELECT FACTURANumcli, FACTURABases1, FACTURACuotas1, "
                                                       "FACTURAPorRequiv1, FACTURARecequiv1, FACTURATotal FROM "
                                                       "FacturaTabla WHERE FACTURANumero = 2")
                  .join(u'\n')
                  .toStdString(),
              "0000000006|-6.45|-0.64|0|0|-7.09");
    EXPECT_EQ(test::FilasGuardadas(data::BaseFacturas, "SELECT FACTURAS2Iva, FACTURAS2PorcenRecar FROM FACTURASLineas "
                                                       "WHERE FACTURAS2Numero = 2")
                  .join(u'\n')
                  .toStdString(),
              "10|0");
}

// F12 on a ticket not paid yet, new or left pending and loaded with F8: the
// money is asked first, as F5 asks it, and the invoice made once it is paid.
// Left the first time with Escape, nothing is stored or invoiced, no drawer
// opens and the ticket stays on the screen as it was, new or pending; then
// 20,00 handed over for its 16,00, the window gives back 4,00 and the drawer
// opens, the invoice is made, and the count expects the 16,00 in cash.
struct SinCobrar {
    const char *caso;
    bool pendiente;        // left pending with F10 and loaded with F8 first
    const char *guardado;  // the till's tickets once the payment is left, "state|method"
};

class F12SinCobrar : public VariosDias, public ::testing::WithParamInterface<SinCobrar>
{
};

TEST_P(F12SinCobrar, PideAntesElCobroYSinElNoFactura)
{
    const SinCobrar &c = GetParam();
    PosAb *p = abreCaja();
    ASSERT_NE(p, nullptr) << dialogos_.Mensajes().join(u'\n').toStdString();
    teclea("3");
    teclea("2");
    if (c.pendiente) {
        dialogos_.Responde(ui::vbYes);
        QTest::keyClick(p->POSREJA(), Qt::Key_F10);
        ASSERT_EQ(p->POSREJA()->Rows(), 2) << dialogos_.Mensajes().join(u'\n').toStdString();
        EnLaConsulta([](frmConsultaTickets *d) { CargaConIntro(d, "1"); });
        ASSERT_EQ(p->Estado()->text(), "2") << "the pending ticket loaded";
    }
    const QByteArray cajon("\x1bp0\x19\xFA\r\n");
    impresora_.Lee(1 << 20, 0);
    // The ticket on the screen: number, state, total and each line.
    const auto enPantalla = [p] {
        QStringList t{p->NTic()->text(), p->Estado()->text(), p->Totaleuro()->text()};
        const ui::FlexGrid *g = p->POSREJA();
        for (int f = 2; f < g->Rows(); ++f)
            t << g->TextMatrix(f, PosAb::ColArticulo) + u' ' + g->TextMatrix(f, PosAb::ColCantidad) + u' ' +
                     g->TextMatrix(f, PosAb::ColImporte);
        return t.join(u'|').toStdString();
    };
    ASSERT_EQ(enPantalla(), std::string(c.pendiente ? "1|2" : "1|0") + "|16,00 €|0000000003 2,000 16,00");

    // Each window F12 brings up, in turn: the payment window (its total,
    // what is owed and the change once the amount is in) or the invoice's.
    QStringList vistas;
    int cobros = 0;
    const auto f12 = [&] {
        QTimer reloj;
        reloj.setInterval(10);
        QObject::connect(&reloj, &QTimer::timeout, [&] {
            QWidget *w = QApplication::activeModalWidget();
            if (auto *d = qobject_cast<FCobrar *>(w); d && d->isActiveWindow()) {
                if (cobros++ == 0) {
                    vistas << QStringLiteral("cobro dejado");
                    QTest::keyClick(d, Qt::Key_Escape);
                    return;
                }
                QTest::keyClicks(d->Text4(), "20");
                QTest::keyClick(d->Text4(), Qt::Key_Return);
                vistas << QStringLiteral("cobro|") + d->Label3()->text() + u'|' + d->Text3()->text() + u'|' +
                              d->Label9()->text();
                QTest::keyClick(d, Qt::Key_F5);
            } else if (auto *f = qobject_cast<IMFACTERMINAL *>(w); f && f->isActiveWindow()) {
                vistas << QStringLiteral("factura");
                test::FacturaEnLaVentana(f);
                f->ActiveBar22_ToolClick(QStringLiteral("Salir"));
            }
        });
        reloj.start();
        dialogos_.Responde(ui::vbYes);
        QTest::keyClick(p->POSREJA(), Qt::Key_F12);
        p->activateWindow();
        ASSERT_TRUE(torvex::test::EsperaActiva(p));
    };
    for (int vez = 1; vez <= 2; ++vez) {
        SCOPED_TRACE(vez);
        const std::string antes = enPantalla();
        f12();
        // As the till's files hold them.
        const QStringList estado = test::FilasGuardadas(
            data::BaseAlbaranes, QStringLiteral("SELECT %1, ALBARANNumFPAGO FROM AlbaranesTabla").arg(data::CampoEstadoTicket));
        EXPECT_EQ(estado.join(u' ').toStdString(), vez == 1 ? c.guardado : "5|0001");
        const QStringList facturadas = test::FilasGuardadas(
            data::BaseFacturas, QStringLiteral("SELECT FACTURANumero, FACTURATotal, FACTURANumFPAGO FROM FacturaTabla"));
        EXPECT_EQ(facturadas.join(u' ').toStdString(), vez == 1 ? "" : "1|16|0001");
        if (vez == 1) {
            EXPECT_TRUE(impresora_.Lee(1 << 20, 0).isEmpty()) << "no drawer for a payment left";
            ASSERT_EQ(enPantalla(), antes) << "the ticket stays on the screen as it was";
        }
    }
    EXPECT_EQ(vistas.join(u'\n').toStdString(), "cobro dejado\ncobro|16,00|0,00|4,00\nfactura");
    EXPECT_TRUE(impresora_.Lee(1 << 20, 300).startsWith(cajon)) << "the drawer opens for the cash";
    const QStringList detalle = cuenta(p, "66", "");
    EXPECT_EQ(detalle.join(u'\n').toStdString(), "Saldo Inicial|50,00|||\nTicket nº 1|16,00|||");
    EXPECT_TRUE(dialogos_.Mensajes().filter(QStringLiteral("descuadre")).isEmpty())
        << dialogos_.Mensajes().join(u'\n').toStdString();
    EXPECT_TRUE(dialogos_.Errores().isEmpty()) << dialogos_.Errores().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Caja, F12SinCobrar,
                         ::testing::Values(SinCobrar{"UnTicketNuevo", false, ""},
                                           SinCobrar{"UnTicketPendiente", true, "2|"}),
                         [](const ::testing::TestParamInfo<SinCobrar> &i) { return std::string(i.param.caso); });

// A shop that also sells on three instalments at its till: a method of three
// receipts, the first 30 days after the invoice and each 30 days later, each
// on the 10th, offered in the payment window below cash and card.
class CajaAPlazos : public VariosDias
{
protected:
    void SetUp() override
    {
        VariosDias::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(FijaEmpresaActiva(instalacion_.empresa));
        data::AbreBDFormasPago();
        // Cash and card as the payment window marks them the first time.
        data::BaseFormasPago->Execute("UPDATE FORMASPAGO SET FORMTPV = '1' WHERE FORMCODIGO IN ('0001', '0006')");
        data::BaseFormasPago->Execute(
            "INSERT INTO FORMASPAGO (FORMCODIGO, FORMDESCRI, FORMINCLREMESAS, FORMTPV, FORMNUMPLAZOS, "
            "FORMDIASENTPAGOS, FORMDIASDESDEFACT, FORMDIAPRIMERPAGO, FORMDIASEGUNDOPAGO, FORMCARTERACONTAB) "
            "VALUES ('0010', 'Tres plazos', '1', '1', 3, 30, 30, 10, 0, '0001')");
        data::CIERRABASES();
        sesion() = Sesion{};
    }

    // The receipts of the invoices, "invoice|due date|amount", by invoice and date.
    QStringList recibos()
    {
        instalacion_.AbreEnEsteProceso();
        QStringList r;
        for (const QString &f : test::FilasGuardadas(
                 data::BaseRecibosCartera,
                 "SELECT ACUCARTERAFACTURA, ACUCARTERAVENCIMIENTO, ACUCARTERAIMPORTE FROM ACUCARTERATABLA WHERE "
                 "ACUCARTERALADO = 'V' ORDER BY ACUCARTERAFACTURA, ACUCARTERAVENCIMIENTO")) {
            QStringList c = f.split(u'|');
            c[1] = ui::FormateaFecha(QDateTime::fromString(c[1], Qt::ISODate).date());
            r << c.join(u'|');
        }
        return r;
    }
};

// Two tickets of 16,00 paid by the three instalments: the first invoiced by
// F12 once paid, the second by the closing. Each invoice falls due as the
// method says, 16,00 / 3 = 5,33 twice and the 5,34 left, on 10/07, 10/08 and
// 10/09 (15/06 + 30 days is 15/07, its 10th 10/07, and so on), as an invoice
// of the office paid by that method does; not in one receipt due the day it
// was made.
TEST_F(CajaAPlazos, UnTicketPagadoAPlazosSeFacturaConLosPlazosDeSuForma)
{
    PosAb *p = abreCaja();
    ASSERT_NE(p, nullptr) << dialogos_.Mensajes().join(u'\n').toStdString();
    for (int ticket = 1; ticket <= 2; ++ticket) {
        teclea("3");
        teclea("2");
        cobra("16", 2, nullptr, true, p);
    }
    ASSERT_TRUE(dialogos_.Errores().isEmpty()) << dialogos_.Errores().join(u'\n').toStdString();
    EnLaConsulta([](frmConsultaTickets *d) { CargaConIntro(d, "1"); });
    ASSERT_EQ(p->NTic()->text(), "1");
    facturaDelCargado(p);
    cuentaYCierra(p, "50", "32");
    ASSERT_EQ(fines_, 1) << dialogos_.Mensajes().join(u'\n').toStdString();
    EXPECT_TRUE(dialogos_.Errores().isEmpty()) << dialogos_.Errores().join(u'\n').toStdString();

    EXPECT_EQ(facturas().join(u'\n').toStdString(), "1|0000000001|16||15/06/2026\n2|0000000001|16||15/06/2026");
    EXPECT_EQ(recibos().join(u'\n').toStdString(), "1|10/07/2026|5.33\n1|10/08/2026|5.33\n1|10/09/2026|5.34\n"
                                                  "2|10/07/2026|5.33\n2|10/08/2026|5.33\n2|10/09/2026|5.34");
}

// The same method of three instalments left without «Incluir en remesas»,
// as its window lets it be stored: the till does as an office invoice paid
// by it does, no receipts and the amount owed on the customer's account
// (no payment entry), and says so where each invoice is made, by F12 and
// by the closing, naming where the method is ticked.
TEST_F(CajaAPlazos, UnaFormaDePlazosSinRemesasNoDejaRecibosYLaCajaLoDice)
{
    ASSERT_TRUE(FijaEmpresaActiva(instalacion_.empresa));
    data::AbreBDFormasPago();
    data::BaseFormasPago->Execute("UPDATE FORMASPAGO SET FORMINCLREMESAS = '0' WHERE FORMCODIGO = '0010'");
    data::CIERRABASES();
    sesion() = Sesion{};
    PosAb *p = abreCaja();
    ASSERT_NE(p, nullptr) << dialogos_.Mensajes().join(u'\n').toStdString();
    teclea("3");
    teclea("2");
    cobra("16", 2, nullptr, true, p);
    teclea("4");
    teclea("0,5");
    cobra("9,45", 2, nullptr, true, p);
    ASSERT_TRUE(dialogos_.Errores().isEmpty()) << dialogos_.Errores().join(u'\n').toStdString();
    EnLaConsulta([](frmConsultaTickets *d) { CargaConIntro(d, "1"); });
    ASSERT_EQ(p->NTic()->text(), "1");
    dialogos_.Limpia();
    facturaDelCargado(p, "", true);
    const QString cobra = QStringLiteral("se cobra con la forma de pago 0010 «Tres plazos», de 3 plazos, que no tiene "
                                         "marcada «Incluir en remesas»: como una factura de la oficina con esa forma "
                                         "de pago, no ha dejado recibos en la cartera, y ");
    const QString marque = QStringLiteral(". Para que sus facturas dejen un recibo por plazo en la cartera, marque "
                                          "«Incluir en remesas» en esa forma de pago, en TORVEX: Archivo → Datos "
                                          "financieros → Formas de Pago.");
    EXPECT_EQ(dialogos_.Ultima().texto.toStdString(),
              ("La factura nº 1 " + cobra + "sus 16,00 € quedan pendientes en la cuenta 4300000000 del cliente" + marque)
                  .toStdString());
    cuentaYCierra(p, "50", "25,45");
    ASSERT_EQ(fines_, 1) << dialogos_.Mensajes().join(u'\n').toStdString();
    EXPECT_TRUE(dialogos_.Errores().isEmpty()) << dialogos_.Errores().join(u'\n').toStdString();
    EXPECT_EQ(dialogos_.Mensajes().filter(QStringLiteral("quedado cerrada")).join(u'\n').toStdString(),
              ("Se ha emitido 1 factura de la serie 00: número 2.\nLa factura nº 2 " + cobra +
               "su importe queda pendiente en la cuenta de su cliente" + marque +
               "\n\nLa caja ha quedado cerrada.\n\nEn la caja hay 50,00 € en efectivo: retire 50,00 € y deje 0,00 €, "
               "el remanente de la caja, que propone la apertura de la próxima sesión.")
                  .toStdString());

    EXPECT_EQ(facturas().join(u'\n').toStdString(), "1|0000000001|16||15/06/2026\n2|0000000001|9.45||15/06/2026");
    EXPECT_EQ(recibos().join(u'\n').toStdString(), "");
    // Each invoice's entry, the customer owing its total: no payment entry.
    EXPECT_EQ(ApuntesEnEuros().filter(QStringLiteral("|4300000000|")).join(u'\n').toStdString(),
              "1|4300000000|D|16\n2|4300000000|D|9.45");
}

// Droguería Río, who pays the equivalence surcharge, has two tickets of
// 10,00 invoiced with F12: the till takes 0,37 beside each ticket's money, a
// movement of its session. The office deletes the first invoice before any
// count: its 0,37 goes with it, so the count expects 60,00 (50,00 and the
// ticket), as the cash account takes the ticket's 10,00 alone when the
// closing invoices it again, and the 0,37 left in the drawer is over, the
// customer's to give back. The second is counted first: the drawer holds
// its 0,37 then, and the office's deletion is refused, saying so; invoice
// and movement stay. The closing: 70,74 counted (60,37 and the second
// ticket's 10,37), the first ticket in invoice 3, and the cash account has
// the second invoice's 10,37 and the third's 10,00.
TEST_F(VariosDias, LaFacturaDelRecargoBorradaSeLlevaSuMovimientoSiNingunArqueoLoContoYSiNoNoSeBorra)
{
    RecargoDeEquivalencia(instalacion_);
    PosAb *p = abreCaja();
    ASSERT_NE(p, nullptr) << dialogos_.Mensajes().join(u'\n').toStdString();
    const auto f12 = [&] {
        enElTicket(p);
        teclea("3");
        teclea("1");
        teclea("1");
        teclea("2");
        ASSERT_EQ(p->Totaleuro()->text().toStdString(), "10,00 €");
        facturaA(p, "6", true); // told of the surcharge to take
    };
    // TORVEX's invoice window: the invoice typed in its number box, Borrar,
    // Yes; what was said after the question.
    const auto borraEnLaOficina = [&](const char *numero, bool rechazada) {
        const qsizetype antes = dialogos_.Mensajes().size();
        {
            const std::unique_ptr<documents::IMFAC> w = facturaEnLaOficina();
            w->cText61->setFocus();
            w->cText61->selectAll();
            QTest::keyClicks(w->cText61, QString::fromLatin1(numero));
            QTest::keyClick(w->cText61, Qt::Key_Return);
            dialogos_.Responde(ui::vbYes);
            if (rechazada)
                dialogos_.Responde(ui::vbOK);
            w->Command3->click();
            w->Doc().Modificado = false;
        }
        p->activateWindow();
        EXPECT_TRUE(torvex::test::EsperaActiva(p));
        return dialogos_.Mensajes().mid(antes + 1).join(u'\n').toStdString();
    };
    const auto movimientos = [] {
        return test::FilasGuardadas(data::BaseMovimientos,
                                    "SELECT CONCEPTO, IMPORTE, NUMEROARQUEO FROM MOVIMIENTOS ORDER BY NUM")
            .join(u'\n')
            .toStdString();
    };
    f12();
    ASSERT_EQ(movimientos(), "Recargo de equivalencia de la factura 00/1|0.37|0");
    EXPECT_EQ(borraEnLaOficina("1", false), "");
    EXPECT_EQ(movimientos(), "");
    dialogos_.Limpia();
    EXPECT_EQ(cuenta(p, "60,37", "").join(u'\n').toStdString(), "Saldo Inicial|50,00|||\nTicket nº 1|10,00|||");
    EXPECT_EQ(dialogos_.Mensajes().filter(QStringLiteral("descuadre")).join(u'\n').toStdString(),
              "Existe un descuadre: sobran 0,37 € en la caja.\n\n¿Desea realmente grabar el arqueo de caja?");

    f12();
    EXPECT_EQ(cuenta(p, "70,74", "").join(u'\n').toStdString(),
              "Saldo Inicial|60,37|||\nTicket nº 2|10,00|||\nRecargo de equivalencia de la factura 00/2|0,37|||");
    EXPECT_EQ(borraEnLaOficina("2", true),
              "Con la factura 00/2 la caja 0001 cobró 0,37 € de recargo de equivalencia, que un arqueo ya ha contado "
              "en el cajón: la factura no se puede eliminar. Para anular la venta, haga una factura de abono a su "
              "cliente.");
    EXPECT_EQ(movimientos(), "Recargo de equivalencia de la factura 00/2|0.37|2");
    cuentaYCierra(p, "70,74", "");
    ASSERT_EQ(fines_, 1) << dialogos_.Mensajes().join(u'\n').toStdString();
    EXPECT_TRUE(dialogos_.Errores().isEmpty()) << dialogos_.Errores().join(u'\n').toStdString();

    EXPECT_EQ(facturas().join(u'\n').toStdString(), "2|0000000006|10.37||15/06/2026\n3|0000000001|10||15/06/2026");
    EXPECT_EQ(ApuntesEnEuros().filter(QStringLiteral("|57")).join(u'\n').toStdString(),
              "4|5700000000|D|10.37\n6|5700000000|D|10");
}

// A ticket of batteries and a loaf (9,00) invoiced with F12 to Bar Pepe is
// brought back (Alt+D, 9,00 paid out), its return invoiced with F12 (00/2),
// then a cash sale of three loaves and batteries (11,00), and the office
// deletes 00/2. The closing invoices the two tickets of the day, each with
// its own lines: the cash customer's sale first (00/3, 11,00), then Bar
// Pepe's credit naming his invoice (00/4, -9,00, lines of minus one each);
// the stock is what the three tickets moved (batteries -1 +1 -1, loaves -1 +1
// -3), and the count expects 50 + 9 - 9 + 11.
TEST_F(VariosDias, TrasBorrarLaFacturaDeUnaDevolucionElCierreFacturaCadaTicketConSusLineas)
{
    PosAb *p = abreCaja();
    ASSERT_NE(p, nullptr) << dialogos_.Mensajes().join(u'\n').toStdString();
    teclea("3");
    teclea("1");
    teclea("1");
    teclea("1");
    facturaA(p, "5");
    EnLaConsulta([](frmConsultaTickets *d) {
        d->G()->Select(1, 0);
        QTest::keyClick(d->windowHandle(), Qt::Key_D, Qt::AltModifier);
    });
    ASSERT_EQ(p->Totaleuro()->text().toStdString(), "-9,00 €");
    cobra("", 0, nullptr, true, p);
    EnLaConsulta([](frmConsultaTickets *d) { CargaConIntro(d, "2"); });
    ASSERT_EQ(p->NTic()->text(), "2");
    facturaDelCargado(p);
    teclea("1");
    teclea("3");
    teclea("3");
    teclea("1");
    cobra("11", 0, nullptr, true, p);
    {
        const std::unique_ptr<documents::IMFAC> w = facturaEnLaOficina();
        w->cText61->setFocus();
        w->cText61->selectAll();
        QTest::keyClicks(w->cText61, QStringLiteral("2"));
        QTest::keyClick(w->cText61, Qt::Key_Return);
        dialogos_.Responde(ui::vbYes);
        w->Command3->click();
        w->Doc().Modificado = false;
    }
    // A desktop hands the screen its activation back; offscreen the test does.
    p->activateWindow();
    enElTicket(p);
    EXPECT_EQ(cuentaYCierra(p, "61", "").join(u'\n').toStdString(),
              "Saldo Inicial|50,00|||\nTicket nº 1|9,00|||\nTicket nº 2|-9,00|||\nTicket nº 3|11,00|||");
    ASSERT_EQ(fines_, 1) << dialogos_.Mensajes().join(u'\n').toStdString();
    EXPECT_TRUE(dialogos_.Errores().isEmpty()) << dialogos_.Errores().join(u'\n').toStdString();

    EXPECT_EQ(facturas().join(u'\n').toStdString(), "1|0000000005|9||15/06/2026\n3|0000000001|11||15/06/2026\n"
                                                    "4|0000000005|-9|00/1|15/06/2026");
    EXPECT_EQ(test::FilasGuardadas(data::BaseFacturas,
                                   "SELECT FACTURAS2Numero, FACTURAS2CodArticulo, FACTURAS2Cantidad, FACTURAS2DocuViene "
                                   "FROM FACTURASLineas ORDER BY FACTURAS2Numero, FACTURAS2Linea")
                  .join(u'\n')
                  .toStdString(),
              "1|0000000001|1|1\n1|0000000003|1|1\n3|0000000003|1|3\n3|0000000001|3|3\n"
              "4|0000000001|-1|2\n4|0000000003|-1|2");
    EXPECT_EQ(test::FilasGuardadas(data::BaseFacturas,
                                   "SELECT FACTURANumero, FACTURASuma, FACTURAIVA FROM FacturaTabla ORDER BY FACTURANumero")
                  .join(u'\n')
                  .toStdString(),
              "1|7.52|1.48\n3|9.34|1.66\n4|-7.52|-1.48");
    EXPECT_EQ(test::FilasGuardadas(data::BaseStocks,
                                   "SELECT CSTOCKARTICULO, CSTOCKSTOCK FROM CSTOCK WHERE CSTOCKSTOCK <> 0 ORDER BY 1")
                  .join(u'\n')
                  .toStdString(),
              "0000000001|-3\n0000000003|-1");
}

// The prompter the tests script, which first lets the test look at the
// screen while each message is up.
class DialogosQueMiran : public ui::DialogosGuion
{
public:
    std::function<void(const QString &)> mira;
    int MsgBox(const QString &texto, int flags, const QString &titulo) override
    {
        if (mira)
            mira(texto);
        return DialogosGuion::MsgBox(texto, flags, titulo);
    }
};

// The count's cells as the seller reads them: "Arqueo Real", "Arqueo Teórico"
// and "Diferencia" of cash, other payments and their totals, then "Totales"
// of the detail's four columns.
QString CifrasDelArqueo(frmArqueoyCierre *w)
{
    QStringList filas;
    for (int f = 1; f <= 3; ++f)
        filas << QStringList{w->GridArqueo()->TextDisplay(f, 1), w->GridArqueo()->TextDisplay(f, 2),
                             w->GridArqueo()->TextDisplay(f, 3)}
                     .join(u'|');
    QStringList totales;
    for (int c = 1; c <= 4; ++c)
        totales << w->GridTotales()->TextDisplay(0, c);
    return filas.join(u' ') + QStringLiteral(" / ") + totales.join(u'|');
}

// Two days of a shop whose counted cash once showed with a point in Arqueo
// Real and Totales. The first: cash and card sales, the count stored, and
// another terminal of the till selling twice, once while the count is typed
// (the count is refused and its figures read again) and once after it (the
// closing sends the seller back to counting); then the closing, two
// invoices, one of the cash tickets and one of the card's, and its paper.
// The second: 500,00 asked out of the drawer and 20,00 taken, a return of
// the first day's sale at the price it was sold at though the price has
// risen, and the card sale given back to the card. Every figure of the count,
// whatever redrew it, reads with the comma, on the screen and on the paper.
TEST_F(VariosDias, LasCifrasDelArqueoLlevanSuComaTrasElCierreYLaDevolucionConTarjeta)
{
    DialogosQueMiran guion;
    struct Restaura {
        ui::DialogosGuion *d;
        ~Restaura() { ui::FijaDialogos(d); }
    } restaura{&dialogos_};
    QStringList vistas;
    QPointer<frmArqueoyCierre> ventana;
    const auto foto = [&](const QString &cuando) {
        if (ventana)
            vistas << cuando + QStringLiteral(": ") + CifrasDelArqueo(ventana);
    };
    guion.mira = [&](const QString &texto) { foto(texto.section(QLatin1Char(' '), 0, 2)); };
    const auto otroTerminalVende = [this] {
        test::PuestosALaVez("OtraCajaDeLaTienda.VendeUnTicket", "TORVEX_OTRA_CAJA_DIR",
                            {{{"TORVEX_OTRA_CAJA_EMPRESA", instalacion_.empresa}, {"TORVEX_OTRA_CAJA_CODIGO", "0001"}}});
    };
    const auto tecleaArqueo = [](frmArqueoyCierre *w, const char *efectivo, const char *otros) {
        ui::FlexGrid *a = w->GridArqueo();
        a->Select(1, 1);
        ASSERT_TRUE(a->isEditing() || a->EditCell());
        a->setEditText(QString());
        QTest::keyClicks(a->editorWidget(), efectivo);
        QTest::keyClick(a->editorWidget(), Qt::Key_Return);
        ASSERT_TRUE(a->EditCell());
        a->setEditText(QString());
        QTest::keyClicks(a->editorWidget(), otros);
        QTest::keyClick(a->editorWidget(), Qt::Key_Return);
    };

    PosAb *p = otroDia(QDateTime(QDate(2026, 6, 15), QTime(9, 0)), "50");
    ASSERT_NE(p, nullptr) << guion.Mensajes().join(u'\n').toStdString();
    teclea("3");
    teclea("1");
    cobra("10", 0, nullptr, true, p);
    teclea("1");
    teclea("3");
    cobra("3", 0, nullptr, true, p);
    teclea("3");
    teclea("2");
    cobra("16", 1, nullptr, true, p); // the card
    impresora_.Lee(1 << 20, 300);
    QTimer::singleShot(0, [&] {
        ventana = qobject_cast<frmArqueoyCierre *>(QApplication::activeModalWidget());
        ASSERT_TRUE(ventana);
        frmArqueoyCierre *w = ventana;
        ASSERT_TRUE(QTest::qWaitFor([w] { return w->isActiveWindow() && w->GridArqueo()->isEditing(); },
                                    torvex::test::kEsperaMaxima));
        foto(QStringLiteral("al abrirse"));
        tecleaArqueo(w, "61", "16");
        foto(QStringLiteral("tecleado"));
        otroTerminalVende();
        guion.Responde(ui::vbYes).Responde(ui::vbOK);
        w->ToolClick("Arqueo");
        tecleaArqueo(w, "61,35", "16");
        guion.Responde(ui::vbYes).Responde(ui::vbNo);
        w->ToolClick("Arqueo");
        ASSERT_GT(w->ArqueoGrabado(), 0);
        foto(QStringLiteral("grabado"));
        otroTerminalVende();
        guion.Responde(ui::vbOK);
        w->ToolClick("Cierre");
        foto(QStringLiteral("a contar de nuevo"));
        tecleaArqueo(w, "61,70", "0");
        guion.Responde(ui::vbYes).Responde(ui::vbNo);
        w->ToolClick("Arqueo");
        ASSERT_GT(w->ArqueoGrabado(), 0);
        // The closing, its paper on the ticket printer.
        w->PopToolClick(QStringLiteral("ImprimirTicket"));
        guion.Responde(ui::vbYes).Responde(ui::vbOK).Responde(ui::vbYes).Responde(ui::vbOK);
        w->ToolClick("Cierre");
        if (ventana && ventana->isVisible())
            ventana->ToolClick("Salir");
    });
    QTest::keyClick(p->POSREJA(), Qt::Key_F9);
    ASSERT_EQ(fines_, 1) << guion.Mensajes().join(u'\n').toStdString();
    const QString hoy1 = QStringLiteral("0,00|61,00|-61,00 0,00|16,00|-16,00 0,00|77,00|-77,00 / 61,00|0,00|16,00|0,00");
    const QString tecleado1 = QStringLiteral("61,00|61,00|0,00 16,00|16,00|0,00 77,00|77,00|0,00 / 61,00|0,00|16,00|0,00");
    const QString otra = QStringLiteral("0,00|61,35|-61,35 0,00|16,00|-16,00 0,00|77,35|-77,35 / 61,35|0,00|16,00|0,00");
    const QString grabado = QStringLiteral("61,35|61,35|0,00 16,00|16,00|0,00 77,35|77,35|0,00 / 61,35|0,00|16,00|0,00");
    const QString denuevo = QStringLiteral("0,00|61,70|-61,70 0,00|0,00|0,00 0,00|61,70|-61,70 / 61,70|0,00|0,00|0,00");
    const QString cierre = QStringLiteral("61,70|61,70|0,00 0,00|0,00|0,00 61,70|61,70|0,00 / 61,70|0,00|0,00|0,00");
    EXPECT_EQ(vistas.join(u'\n').toStdString(),
              QStringList({"al abrirse: " + hoy1, "tecleado: " + tecleado1, "¿Desea realmente grabar: " + tecleado1,
                           "Las cifras de: " + otra, "¿Desea realmente grabar: " + grabado,
                           "¿Desea imprimir el: " + grabado, "grabado: " + grabado, "Después del arqueo: " + grabado,
                           "a contar de nuevo: " + denuevo, "¿Desea realmente grabar: " + cierre,
                           "¿Desea imprimir el: " + cierre, "¿Desea realmente realizar: " + cierre,
                           "Se han emitido: " + cierre, "¿Desea imprimir el: " + cierre,
                           "A continuación se: " + cierre})
                  .join(u'\n')
                  .toStdString());
    EXPECT_EQ(guion.Mensajes().filter(QStringLiteral("Se han emitido 2 facturas de la serie 00: números 1-2.\n\nLa caja "
                                                     "ha quedado cerrada."))
                  .size(),
              1)
        << guion.Mensajes().join(u'\n').toStdString();
    const QByteArray papel = impresora_.Lee(1 << 20, 500);
    for (const char *linea : {"Arqueo real   :    61,70", "Arqueo te\xF3rico:    61,70", "Resultado     :     0,00"})
        EXPECT_TRUE(papel.contains(linea)) << linea << "\n" << papel.toStdString();

    // The next day, the article's price risen since.
    instalacion_.AbreEnEsteProceso();
    data::BaseArticulos->Execute("UPDATE ArticulosTabla SET TPVPrecio = 9 WHERE ArtCodigo = '0000000003'");
    data::CIERRABASES();
    sesion() = Sesion{};
    p = otroDia(QDateTime(QDate(2026, 6, 16), QTime(9, 0)), "61,70");
    ASSERT_NE(p, nullptr) << guion.Mensajes().join(u'\n').toStdString();
    guion.Limpia();
    QTimer::singleShot(0, [&] {
        auto *d = qobject_cast<FMovimientos *>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([d] { return d->isActiveWindow() && d->Text3()->hasFocus(); },
                                    torvex::test::kEsperaMaxima));
        teclea("2");
        teclea("Pago al fontanero");
        teclea("500", false);
        guion.Responde(ui::vbOK);
        QTest::mouseClick(d->findChild<QPushButton *>(QStringLiteral("Command1")), Qt::LeftButton);
        d->Text2()->setFocus();
        d->Text2()->selectAll();
        teclea("20", false);
        QTest::mouseClick(d->findChild<QPushButton *>(QStringLiteral("Command1")), Qt::LeftButton);
        d->reject();
    });
    QTest::keyClick(p->POSREJA(), Qt::Key_F4);
    enElTicket(p);
    EXPECT_TRUE(guion.Mensajes().join(u'\n').startsWith(QStringLiteral("En el cajón hay 61,70 € en efectivo")))
        << guion.Mensajes().join(u'\n').toStdString();
    // The sale of the first day given back at the 8,00 it was sold at; the
    // card sale given back to the card.
    for (const auto &[ticket, importe] : {std::pair{"1", "-8,00 €"}, std::pair{"3", "-16,00 €"}}) {
        SCOPED_TRACE(ticket);
        EnLaConsulta([ticket](frmConsultaTickets *d) {
            for (int f = 1; f < d->G()->Rows(); ++f)
                if (d->G()->TextMatrix(f, 0) == QLatin1String(ticket))
                    d->G()->Select(f, 0);
            QTest::keyClick(d->windowHandle(), Qt::Key_D, Qt::AltModifier);
        });
        ASSERT_EQ(p->Totaleuro()->text().toStdString(), importe);
        ASSERT_TRUE(torvex::test::EsperaActiva(p));
        cobra("", 0, nullptr, true, p);
    }
    vistas.clear();
    QTimer::singleShot(0, [&] {
        ventana = qobject_cast<frmArqueoyCierre *>(QApplication::activeModalWidget());
        ASSERT_TRUE(ventana);
        frmArqueoyCierre *w = ventana;
        ASSERT_TRUE(QTest::qWaitFor([w] { return w->isActiveWindow() && w->GridArqueo()->isEditing(); },
                                    torvex::test::kEsperaMaxima));
        QStringList detalle;
        for (int f = 2; f < w->GridArqueoDetalle()->Rows(); ++f) {
            QStringList c;
            for (int col = 0; col < 5; ++col)
                c << w->GridArqueoDetalle()->TextDisplay(f, col);
            detalle << c.join(u'|');
        }
        vistas << detalle.join(QStringLiteral(" / "));
        foto(QStringLiteral("al abrirse"));
        tecleaArqueo(w, "33,70", "-16");
        guion.Responde(ui::vbYes).Responde(ui::vbNo);
        w->ToolClick("Arqueo");
        foto(QStringLiteral("grabado"));
        w->ToolClick("Salir");
    });
    QTest::keyClick(p->POSREJA(), Qt::Key_F9);
    const QString dia2 = QStringLiteral("33,70|33,70|0,00 -16,00|-16,00|0,00 17,70|17,70|0,00 / 53,70|20,00|-16,00|0,00");
    EXPECT_EQ(vistas.join(u'\n').toStdString(),
              QStringList({"Saldo Inicial|61,70||| / Ticket nº 6|-8,00||| / Ticket nº 7|||-16,00| / Pago al "
                           "fontanero||20,00||",
                           "al abrirse: 0,00|33,70|-33,70 0,00|-16,00|16,00 0,00|17,70|-17,70 / 53,70|20,00|-16,00|0,00",
                           "¿Desea realmente grabar: " + dia2, "¿Desea imprimir el: " + dia2, "grabado: " + dia2})
                  .join(u'\n')
                  .toStdString());
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join(u'\n').toStdString();
}


// Every amount the till draws goes through its one formatter, so it follows
// the separators the program reads, whatever they are: with a point for
// decimals, the sales screen, the payment window before anything is typed
// and the count show points, and no comma of a text written by hand.
TEST_F(TiendaNueva, CadaImporteDeLaCajaSigueElSeparadorDelPrograma)
{
    PosAb *p = abreCaja();
    ASSERT_NE(p, nullptr) << dialogos_.Mensajes().join(u'\n').toStdString();
    sesion().DecimalDelSistema = QStringLiteral(".");
    sesion().MilesDelSistema = QStringLiteral(",");
    test::alTerminar([] {
        sesion().DecimalDelSistema = QStringLiteral(",");
        sesion().MilesDelSistema = QStringLiteral(".");
    });
    PosAb otra;
    QStringList vistas{otra.Totaleuro()->text()};
    teclea("3");
    teclea("2");
    vistas << p->Totaleuro()->text();
    QTimer::singleShot(0, [&] {
        auto *d = qobject_cast<FCobrar *>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        vistas << d->Label3()->text() + u'|' + d->Text3()->text() + u'|' + d->Label9()->text();
        QTest::keyClicks(d->Text4(), "20");
        QTest::keyClick(d->Text4(), Qt::Key_Return);
        vistas << d->Label3()->text() + u'|' + d->Text3()->text() + u'|' + d->Label9()->text();
        QTest::keyClick(d, Qt::Key_F5);
    });
    QTest::keyClick(p->POSREJA(), Qt::Key_F5);
    p->activateWindow();
    ASSERT_TRUE(torvex::test::EsperaActiva(p));
    QTimer::singleShot(0, [&] {
        auto *w = qobject_cast<frmArqueoyCierre *>(QApplication::activeModalWidget());
        ASSERT_NE(w, nullptr);
        vistas << CifrasDelArqueo(w);
        w->ToolClick("Salir");
    });
    QTest::keyClick(p->POSREJA(), Qt::Key_F9);
    EXPECT_EQ(vistas.join(u'\n').toStdString(), "0.00 €\n16.00 €\n16.00|0.00|0.00\n16.00|0.00|4.00\n"
                                                 "0.00|66.00|-66.00 0.00|0.00|0.00 0.00|66.00|-66.00 / "
                                                 "66.00|0.00|0.00|0.00");
}


// A ticket's returns never give back more than it sold: 3 loaves and a
// salt sold; one loaf and the salt brought back; then Alt+D offers only the
// two loaves left, and once they are back, nothing: the till says why. Each
// return's line names the ticket line it gives back.
TEST_F(DiaDeCaja, LoQueYaSeDevolvioDeUnTicketNoSeDevuelveOtraVez)
{
    PosAb *p = abreCaja();
    ASSERT_NE(p, nullptr) << dialogos_.Mensajes().join(u'\n').toStdString();
    ui::FlexGrid *g = p->POSREJA();
    teclea("1");
    teclea("3");
    teclea("2");
    teclea("1");
    cobra("5");
    const auto devuelve = [&] {
        EnLaConsulta([](frmConsultaTickets *d) {
            for (int f = 1; f < d->G()->Rows(); ++f)
                if (d->G()->TextMatrix(f, 0) == QLatin1String("1"))
                    d->G()->Select(f, 0);
            QTest::keyClick(d->windowHandle(), Qt::Key_D, Qt::AltModifier);
        });
        EXPECT_TRUE(torvex::test::EsperaActiva(p));
        QStringList filas;
        for (int f = 2; f < g->Rows(); ++f)
            filas << g->TextMatrix(f, PosAb::ColDescripcion) + u' ' + g->TextMatrix(f, PosAb::ColCantidad) + u' ' +
                         g->TextMatrix(f, PosAb::ColImporte);
        return filas.join(u'|').toStdString();
    };
    // The screen shows the newest line first: the salt is line 1.
    ASSERT_EQ(devuelve(), "Sal fina -1,00 -0,35|Pan de barra -3,00 -3,00");
    g->Select(3, PosAb::ColCantidad);
    teclea("-1");
    ASSERT_EQ(p->Totaleuro()->text(), "-1,35 €");
    cobra("");
    ASSERT_EQ(devuelve(), "Pan de barra -2,00 -2,00");
    cobra("");
    EXPECT_TRUE(dialogos_.Mensajes().isEmpty()) << dialogos_.Mensajes().join(u'\n').toStdString();

    EXPECT_EQ(devuelve(), "");
    EXPECT_EQ(dialogos_.Mensajes().join(u'\n').toStdString(),
              "El ticket nº 1 ya se ha devuelto entero: no queda nada de él por devolver.");
    EXPECT_EQ(p->Totaleuro()->text(), "0,00 €");

    QStringList enlaces;
    dao::RecordsetRef rs = data::BaseAlbaranes->OpenRecordset(
        "SELECT ALBARAN2Numero, ALBARAN2LibreTexto1, ALBARAN2Cantidad FROM ALBARANESLineas ORDER BY ALBARAN2Numero, "
        "ALBARAN2Linea",
        dao::RecordsetType::Snapshot);
    for (; !rs->eof(); rs->MoveNext())
        enlaces << QStringLiteral("%1 %2 %3").arg(rs->value(0).toDouble()).arg(rs->value(1).toString()).arg(
                       rs->value(2).toDouble());
    rs->Close();
    EXPECT_EQ(enlaces.join(u'|').toStdString(), "1  1|1  3|2 1/1 -1|2 1/2 -1|3 1/2 -2");
}

} // namespace
