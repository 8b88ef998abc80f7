// A shop's first day at the till, on a company TORVEX's own creation path
// made: its own seller, three articles with barcodes, a ticket printer and a
// customer display on serial ports, the shipped ticket layout.
#include "programs/QuintavoTerm/FCobrar.h"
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
#include "data/companias/Operaciones.h"
#include "data/companias/PlanContable.h"
#include "data/empresa/TiposIva.h"
#include "data/maestros/Articulos.h"
#include "data/sesion/Cajas.h"
#include "data/sesion/Dispositivos.h"
#include "documents/contabilizacion/ContabilizacionDocumentos.h"
#include "documents/grabacion/PasosDocumento.h"
#include "documents/motor/ColumnasLinea.h"
#include "documents/motor/Conversiones.h"
#include "documents/ventana/IMFAC.h"
#include "data/ventas/Facturas.h"
#include "platform/ui/Formats.h"
#include "platform/report/VistaPrevia.h"
#include "platform/core/Reloj.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/CommandBarTool.h"
#include "platform/ui/DialogosGuion.h"
#include "platform/ui/grid/FlexGrid.h"
#include "pos/terminal/BasesTerminal.h"
#include "pos/terminal/DispositivosTerminal.h"
#include "pos/terminal/EstadoTerminal.h"
#include "pos/terminal/InicioTerminal.h"
#include "resources/Recursos.h"
#include "support/Espera.h"
#include "support/InstalacionDePrueba.h"
#include "support/Pseudoterminal.h"
#include "support/TicketImpreso.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTest>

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
        for (const auto &[tipo, tasa] : {std::pair{"1", 21.0}, std::pair{"2", 10.0}})
            data::EditaOAnadeFila(data::RsIVATAB, "INDIVA", {QString::fromLatin1(tipo)}, [&] {
                data::RsIVATAB->setValue("CodiIVA", QString::fromLatin1(tipo));
                data::RsIVATAB->setValue("TipoIVA", tasa);
            });
        data::CuentasImpuestos cuentas;
        cuentas.tipoIva[0] = QStringLiteral("21,00");
        cuentas.tipoIva[1] = QStringLiteral("10,00");
        ASSERT_TRUE(data::RellenaCuentas(cuentas, 10));
        data::EscribeCasillas(instalacion_.empresa, cuentas);
        data::GuardaCuentas(cuentas, {}, {});
        for (const auto &[numero, titulo] :
             {std::pair{"7000000000", "Ventas de mercaderías"}, std::pair{"5700000000", "Caja, euros"}}) {
            data::Rscta->AddNew();
            data::Rscta->setValue("numcuenta", QString::fromLatin1(numero));
            data::Rscta->setValue("titulodelacuenta", QString::fromUtf8(titulo));
            data::Rscta->Update();
        }
        const struct {
            const char *codigo, *nombre;
            double precio;
            const char *iva, *barras;
        } articulos[] = {
            {"0000000001", "Pan de barra", 1.00, "2", "8410000000011"},
            {"0000000002", "Sal fina", 0.35, "1", "8410000000028"},
            {"0000000003", "Pilas AA", 8.00, "1", "8410000000035"},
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

    // What the printer got, up to `bytes`.
    QByteArray impreso(const QByteArray &esperado) { return impresora_.Lee(int(esperado.size())); }

    // Pays the ticket on screen with what the seller types.
    void cobra(const char *entrega, bool devuelveActivacion = true)
    {
        QTimer::singleShot(0, [entrega] {
            auto *d = qobject_cast<FCobrar *>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            QTest::keyClicks(d->Text4(), entrega);
            QTest::keyClick(d->Text4(), Qt::Key_Return);
            QTest::keyClick(d, Qt::Key_F5);
        });
        QTest::keyClick(venta_.POSREJA(), Qt::Key_F5);
        if (!devuelveActivacion)
            return;
        // A desktop hands the screen its activation back; offscreen the test does.
        venta_.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&venta_));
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

    test::InstalacionDePrueba instalacion_;
    test::Pseudoterminal impresora_{QStringLiteral("COM3")}, pantallaCliente_{QStringLiteral("COM4")};
    ui::DialogosGuion dialogos_;
    FInicio inicio_;
    PosAb venta_;
    int fines_ = 0;
};

QByteArray sp(int n) { return QByteArray(n, ' '); }

const QByteArray raya = QByteArray(40, '-') + sp(2);

// The new company's ticket of the morning, on its printer of 42 columns: bread at 10 %, salt at 21 % with
// the 20 % discount its own seller gave, 2,28 paid with 5.
const QByteArray ticketDeLaManana = test::TicketImpreso({
    sp(10) + "Comercial Pe\xF1" "a, S.L." + sp(12),
    sp(42),
    sp(42),
    "CIF:" + sp(14) + "Tel.:" + sp(19),
    raya,
    "Ticket n\xBA 1        15/06/2026   10:30:05  ",
    "Le atendi\xF3: Administrador Terminal" + sp(8),
    raya,
    "Descripci\xF3n" + sp(8) + "   Uds.       Importe  ",
    raya,
    "Sal fina" + sp(12) + "  1,00" + sp(4) + "      0,28  ",
    "Pan de barra" + sp(8) + "  2,00" + sp(4) + "      2,00  ",
    raya,
    "% IVA" + sp(12) + "Base" + sp(14) + "Cuota  ",
    " 21,00%" + sp(4) + "      0,23" + sp(9) + "      0,05  ",
    " 10,00%" + sp(4) + "      1,82" + sp(9) + "      0,18  ",
    "TOTAL \x80" + sp(23) + "      2,28  ",
    "Forma de pago: Contado" + sp(20),
    "",
    sp(10) + "Gracias por su visita" + sp(11),
});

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

// F12 reached as the sales screen reaches it: the window shows the invoice
// it stored, and keeps showing it once it has the focus; TORVEX's own
// invoice window opens with its discount written as the shop writes it.
TEST_F(TiendaNueva, F12MuestraLaFacturaQueGraboConSuClienteLineasYTotales)
{
    PosAb *p = abreCaja();
    ASSERT_NE(p, nullptr) << dialogos_.Mensajes().join(u'\n').toStdString();
    ui::FlexGrid *g = p->POSREJA();
    teclea("2");
    teclea("1");
    QString numero, cliente, nombre, articulo, descripcion, precio, importe, total;
    QTimer::singleShot(0, [&] {
        auto *w = qobject_cast<IMFACTERMINAL *>(QApplication::activeModalWidget());
        ASSERT_NE(w, nullptr);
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
    dialogos_.Responde(ui::vbYes);
    QTest::keyClick(g, Qt::Key_F12);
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

// The count of the day: its amounts with their zero and commas, a cash
// figure that is no amount refused where it is typed, and the discrepancy
// asked about that of the figure being typed.
TEST_F(TiendaNueva, ElArqueoMuestraLosCentimosConSuCeroYRechazaUnaCifraMalEscrita)
{
    PosAb *p = abreCaja();
    ASSERT_NE(p, nullptr) << dialogos_.Mensajes().join(u'\n').toStdString();
    teclea("2");
    teclea("1");
    cobra("1");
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
    EXPECT_EQ(mensajes, (QStringList{"«120,280,00» no es un número: escriba una cifra o deje la casilla en blanco.",
                                     "Existe un  descuadre de:   -0,35   €\n\n¿Desea realmente grabar el arqueo de caja?"}));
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
    cobra("5", false);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&venta_, 2000));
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
        {"F5 cobrar", true, [&] { cobra("20", false); }, "3", 0},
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
        {"F12 factura", true,
         [&] {
             dialogos_.Responde(ui::vbYes);
             cierraModal([](QWidget *w) {
                 auto *f = qobject_cast<IMFACTERMINAL *>(w);
                 ASSERT_NE(f, nullptr);
                 f->ActiveBar22->Tools(QStringLiteral("Salir"))->action()->trigger();
             });
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_F12);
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
        EXPECT_TRUE(QTest::qWaitForWindowActive(&venta_, 2000));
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



// The cash counted, typed as a seller types it: a click in the cell that
// shows "0,00", then the figure, which replaces it; the count stored reads
// the figure in the company's amount mask wherever it is seen again: the
// grid, its printed form, and the next count's starting balance.
TEST_F(TiendaNueva, LaCifraContadaReemplazaElCeroYElArqueoGuardadoLaMuestraConSuComa)
{
    test::Pseudoterminal impresoraArqueo(QStringLiteral("LPT1"));
    PosAb *p = abreCaja();
    ASSERT_NE(p, nullptr) << dialogos_.Mensajes().join(u'\n').toStdString();
    teclea("2");
    teclea("1");
    cobra("1");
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


// The sales screen at 1280x1024 with a ticket on it: every caption of its
// foot, the seller's and the customer's names among them, reads whole.
TEST_F(TiendaNueva, EnLaPantallaDeVentaNingunRotuloSeCorta)
{
    PosAb *p = abreCaja();
    ASSERT_NE(p, nullptr) << dialogos_.Mensajes().join(u'\n').toStdString();
    teclea("3");
    teclea("12");
    p->resize(1280, 1024);
    QApplication::processEvents();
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
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&inicio_));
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

} // namespace
