// A shop's first day at the till, on a company TORVEX's own creation path
// made: its own seller, three articles with barcodes, a ticket printer and a
// customer display on serial ports, the shipped ticket layout.
#include "programs/QuintavoTerm/FCobrar.h"
#include "programs/QuintavoTerm/FInicio.h"
#include "programs/QuintavoTerm/GanchosFacturaTerminal.h"
#include "programs/QuintavoTerm/IMFACTERMINAL.h"
#include "programs/QuintavoTerm/PosAb.h"
#include "programs/QuintavoTerm/frmApertura.h"
#include "programs/QuintavoTerm/frmArqueoyCierre.h"

#include "data/CierraBases.h"
#include "data/Filas.h"
#include "data/companias/CuentasImpuestos.h"
#include "data/companias/Empresas.h"
#include "data/companias/PlanContable.h"
#include "data/empresa/TiposIva.h"
#include "data/maestros/Articulos.h"
#include "data/sesion/Cajas.h"
#include "data/sesion/Dispositivos.h"
#include "documents/contabilizacion/ContabilizacionDocumentos.h"
#include "documents/grabacion/PasosDocumento.h"
#include "platform/core/Reloj.h"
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

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QWindow>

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
            data::RsImpresorasTabla->setValue("DispImpAbreCajon", QStringLiteral("p\\x00\\x19\\xfa"));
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
    PosAb *abreCaja()
    {
        bool dentro = false;
        QObject::connect(&inicio_, &FInicio::Entrada, [&] { dentro = true; });
        EXPECT_TRUE(inicio_.Carga());
        inicio_.show();
        inicio_.ToolClick("R0001");
        QTest::keyClicks(inicio_.txtclave(), "plixor");
        QTest::keyClick(inicio_.txtclave(), Qt::Key_Return);
        if (!dentro)
            return nullptr;
        venta_.show();
        QTimer::singleShot(0, [] {
            auto *apertura = qobject_cast<frmApertura *>(QApplication::activeModalWidget());
            ASSERT_NE(apertura, nullptr);
            QTest::keyClicks(apertura->txtCantidad(), "50");
            QTest::keyClick(apertura->txtCantidad(), Qt::Key_Return);
        });
        if (!venta_.Carga())
            return nullptr;
        venta_.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&venta_));
        return &venta_;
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

TEST_F(TiendaNueva, Exploracion)
{
    PosAb *p = abreCaja();
    ASSERT_NE(p, nullptr) << dialogos_.Mensajes().join(u'\n').toStdString();
    ui::FlexGrid *g = p->POSREJA();
    if (p->ModoLectura() == 1)
        QTest::keyClick(g, Qt::Key_F2);
    teclea("1");
    teclea("2");
    teclea("2");
    teclea("1");
    QString numero, cliente, total, articulo;
    QTimer::singleShot(0, [&] {
        auto *w = qobject_cast<IMFACTERMINAL *>(QApplication::activeModalWidget());
        ASSERT_NE(w, nullptr);
        QApplication::processEvents();
        numero = w->cText61->text();
        cliente = w->cText72->text();
        total = w->cText69->text();
        articulo = w->CUERPOFA->TextMatrix(1, 0);
        w->close();
    });
    dialogos_.Responde(ui::vbYes);
    QTest::keyClick(g, Qt::Key_F12);
    qDebug() << numero << cliente << total << articulo << dialogos_.Mensajes();
}

TEST_F(TiendaNueva, ExploraArqueo)
{
    PosAb *p = abreCaja();
    ASSERT_NE(p, nullptr) << dialogos_.Mensajes().join(u'\n').toStdString();
    ui::FlexGrid *g = p->POSREJA();
    if (p->ModoLectura() == 1)
        QTest::keyClick(g, Qt::Key_F2);
    teclea("2");
    teclea("1");
    g->Select(2, PosAb::ColDto);
    qDebug() << "dto" << g->TextMatrix(2, PosAb::ColDto) << g->TextMatrix(2, PosAb::ColImporte) << p->Totaleuro()->text();
    QStringList vistos;
    QTimer::singleShot(0, [&] {
        auto *w = qobject_cast<frmArqueoyCierre *>(QApplication::activeModalWidget());
        ASSERT_NE(w, nullptr);
        ui::FlexGrid *a = w->GridArqueo();
        a->Select(1, 1);
        a->EditCell();
        QTest::keyClicks(a->editorWidget(), "120,280,00");
        QTest::keyClick(a->editorWidget(), Qt::Key_Return);
        qDebug() << "after bad" << a->TextMatrix(1, 1) << a->isEditing() << dialogos_.Mensajes();
        if (a->isEditing()) a->cancelEdit();
        a->Select(1, 1);
        a->EditCell();
        QTest::keyClicks(a->editorWidget(), "120,28");
        dialogos_.Responde(ui::vbYes).Responde(ui::vbNo);
        QTimer::singleShot(0, [&] {});
        w->ToolClick("Arqueo");
        for (int f = 1; f < 4; ++f)
            vistos << a->TextMatrix(f, 1) + "|" + a->TextMatrix(f, 2) + "|" + a->TextMatrix(f, 3) + " / " +
                          a->model()->index(f, 1).data().toString();
        w->ToolClick("Salir");
    });
    dialogos_.Responde(ui::vbYes);
    QTest::keyClick(g, Qt::Key_F9);
    qDebug() << vistos << dialogos_.Mensajes();
}

} // namespace
