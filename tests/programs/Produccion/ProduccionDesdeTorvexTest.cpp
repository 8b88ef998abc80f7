#include "ProgramaProduccion.h"
#include "data/companias/CreacionEmpresa.h"
#include "data/companias/Stocks.h"
#include "data/maestros/Articulos.h"
#include "data/maestros/Clientes.h"
#include "data/maestros/Escandallos.h"
#include "data/produccion/MProduccion.h"
#include "data/produccion/OrdenesProduccion.h"
#include "data/companias/SesionEmpresa.h"
#include "data/ventas/Albaranes.h"
#include "documents/ventana/IMFAC.h"
#include "platform/registry/BilleteLanzamiento.h"
#include "platform/ui/DialogosGuion.h"
#include "platform/ui/grid/FlexGrid.h"
#include "programs/Produccion/ArranqueProduccion.h"
#include "programs/Produccion/Escandallo.h"
#include "programs/Produccion/FOrdenes.h"
#include "programs/Produccion/FichaEscandallo.h"
#include "programs/Produccion/IMFACProduccion.h"
#include "session/empresa/estatus.h"
#include "session/principal/AperturaEmpresa.h"
#include "support/RegistrosDePrograma.h"
#include "support/TestEnv.h"
#include "ProduccionEnInstalacion.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

using namespace torvex;

namespace {

const QString kSostiene = QStringLiteral("TORVEX_SOSTIENE_DIR");

bool esperaFichero(const QString &ruta, int segundos)
{
    QElapsedTimer reloj;
    reloj.start();
    while (!QFile::exists(ruta)) {
        if (reloj.elapsed() > segundos * 1000)
            return false;
        QThread::msleep(20);
    }
    return true;
}

// A running TORVEX as far as the files go: the company opened as its main
// window opens it, every file held until the test is done with them. Run
// by the test below in a process of its own.
TEST(TorvexAbierto, SostieneLosFicherosDeLaEmpresa)
{
    const QString carpeta = qEnvironmentVariable(kSostiene.toLatin1().constData());
    if (carpeta.isEmpty())
        GTEST_SKIP() << "run by ProduccionDesdeTorvex as the main program holding the company";
    qputenv("TORVEX_DIR", carpeta.toLocal8Bit());
    data::AbreBDEmpresas();
    ASSERT_TRUE(FijaEmpresaActiva(QStringLiteral("00001")));
    sesion().EjercicioActivo = QStringLiteral("2026");
    for (const session::EtapaApertura &e : session::AperturaEmpresa::Etapas())
        if (e.abre) {
            try {
                e.abre();
            } catch (...) {
            }
        }
    ASSERT_TRUE(data::BaseEscandallos.isSet() && data::BaseEscandallos->isOpen());
    ASSERT_TRUE(data::BaseArticulos.isSet() && data::BaseArticulos->isOpen());
    QFile listo(carpeta + QStringLiteral("/torvex.listo"));
    ASSERT_TRUE(listo.open(QIODevice::WriteOnly));
    listo.close();
    EXPECT_TRUE(esperaFichero(carpeta + QStringLiteral("/torvex.fin"), 240));
    data::CIERRABASES();
}

// The company as the README's first steps leave it: made by TORVEX's own
// creation window (with its first customer), then two raw materials with
// their cost.
void EmpresaDeTorvex()
{
    test::PreparaCarpetaPrograma({});
    sesion().EjercicioActivo = QStringLiteral("2026");
    ASSERT_TRUE(data::CreacionEmpresa::PreparaCarpeta(QStringLiteral("00001")));
    data::sesionEmpresa().CodigoElegido = QStringLiteral("00001");
    {
        session::estatus progreso;
        progreso.exec();
        ASSERT_TRUE(progreso.Fallos().isEmpty()) << progreso.Fallos().join('\n').toStdString();
    }
    // The company window's save of its name and cost column, with the
    // currency and decimals it proposes for a new company.
    data::AbreBDEmpresas();
    if (data::BaseEmpresas->Execute(QStringLiteral("UPDATE EMP SET MENOMBRE = ?, emptippreciocoste = '01', "
                                                   "empmondeda = 'EUR', empdecicanti = '02', empdeciprecio = '02', "
                                                   "empdeciimpor = '02' WHERE MENUMEMPRESA = '00001'"),
                                    {QStringLiteral("TALLERES NORTE")})
        == 0) {
        data::RsEMP->AddNew();
        data::RsEMP->setValue("MENUMEMPRESA", QStringLiteral("00001"));
        data::RsEMP->setValue("MENOMBRE", QStringLiteral("TALLERES NORTE"));
        data::RsEMP->setValue("emptippreciocoste", QStringLiteral("01"));
        data::RsEMP->setValue("empmondeda", QStringLiteral("EUR"));
        for (const char *campo : {"empdecicanti", "empdeciprecio", "empdeciimpor"})
            data::RsEMP->setValue(campo, QStringLiteral("02"));
        data::RsEMP->Update();
    }
    ASSERT_TRUE(FijaEmpresaActiva(QStringLiteral("00001")));
    data::AbreBDArticulos();
    for (auto [codigo, nombre, coste] : {std::tuple{"0000000001", "Tablero", 2.5}, {"0000000002", "Patas", 4.0}})
        data::BaseArticulos->Execute(
            QStringLiteral("INSERT INTO ArticulosTabla (ArtCodigo, Descripcion, MedioCoste, TipoMateriaPrima, "
                           "TipoEsServicio, TipoIVA) VALUES (?, ?, ?, '1', '0', '1')"),
            {QString::fromLatin1(codigo), QString::fromLatin1(nombre), coste});
    data::CIERRABASES();
}

using Fila = test::FilaStock;
std::optional<Fila> stock(const QString &articulo) { return test::StockAlmacenPrincipal(articulo); }

template <class T> T *ventana(const char *nombre)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *v = qobject_cast<T *>(w); v && w->objectName() == QLatin1String(nombre) && w->isVisible())
            return v;
    return nullptr;
}

// The bill of a table: two boards and one set of legs, typed into the bills
// window as a user does; the window is closed again.
void GrabaEscandallo(produccion::Escandallo &w)
{
    w.Comando(QStringLiteral("NUEVA"));
    EXPECT_EQ(w.Text7()->text(), "0000000001");
    EXPECT_EQ(w.Text5()->text(), "0000000003");
    w.Text1()->setText(QStringLiteral("Mesa"));
    ui::FlexGrid &grid = *w.vsFlexGrid1();
    test::TecleaCelda(grid, 1, 0, QStringLiteral("1"));
    test::TecleaCelda(grid, 1, 3, QStringLiteral("2"));
    test::TecleaCelda(grid, 2, 0, QStringLiteral("2"));
    test::TecleaCelda(grid, 2, 3, QStringLiteral("1"));
    w.Text10()->setText(QStringLiteral("1"));
    EXPECT_EQ(grid.TextMatrix(1, 7), "0001") << "the line's warehouse";
    // The warehouse column is there to be read.
    grid.scrollTo(grid.model()->index(0, 0));
    EXPECT_LE(grid.columnViewportPosition(7) + grid.columnWidth(7), grid.viewport()->width());
    w.Comando(QStringLiteral("GRABAR"));
    w.close();
}

// From a company TORVEX created and holds open, Produccion is started
// through its ticket; a bill is saved, an order made from it and finished,
// and its delivery note opened, priced, saved and printed from the document
// window. The stock of the two materials and of the table ends as made and
// delivered.
TEST(ProduccionDesdeTorvex, EscandalloOrdenYAlbaranSobreUnaEmpresaDeTorvexAbierta)
{
    EmpresaDeTorvex();
    QProcess torvex;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(kSostiene, test::programDir());
    torvex.setProcessEnvironment(env);
    torvex.start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--gtest_filter=TorvexAbierto.SostieneLosFicherosDeLaEmpresa")});
    ASSERT_TRUE(torvex.waitForStarted());
    struct Fin {
        QProcess &p;
        ~Fin()
        {
            QFile f(test::programDir() + QStringLiteral("/torvex.fin"));
            f.open(QIODevice::WriteOnly);
            f.close();
            p.waitForFinished(60000);
        }
    } fin{torvex};
    ASSERT_TRUE(esperaFichero(test::programDir() + QStringLiteral("/torvex.listo"), 120))
        << torvex.readAllStandardOutput().toStdString();

    ASSERT_TRUE(EmiteBillete(QStringLiteral("Produccion"), QStringLiteral("ADMINISTRADOR"), QStringLiteral("00001")));
    ui::DialogosGuion guion;
    bool hecho = false;
    std::function<void()> guion_usuario;
    // The user starts once the program's loop runs: the main window's
    // opening of the company lets events through before it.
    std::function<void()> cuandoEsperaAlUsuario = [&] {
        if (QThread::currentThread()->loopLevel() < 1) {
            QTimer::singleShot(20, qApp, cuandoEsperaAlUsuario);
            return;
        }
        guion_usuario();
    };
    QTimer::singleShot(0, qApp, cuandoEsperaAlUsuario);
    guion_usuario = [&] {
        struct Sal {
            ~Sal() { QApplication::exit(0); }
        } sal;
        auto *principal = ventana<produccion::ProdMain>("ProdMain");
        ASSERT_TRUE(principal);
        sesion().DecimalDelSistema = QStringLiteral(",");
        sesion().MilesDelSistema = QStringLiteral(".");

        // The bills window is modal: it is worked while it is open.
        QTimer::singleShot(0, qApp, [] {
            auto *w = ventana<produccion::Escandallo>("Escandallo");
            ASSERT_TRUE(w);
            GrabaEscandallo(*w);
        });
        principal->Ejecuta(QStringLiteral("M04001"));
        const auto bill = produccion::FichaEscandallo::Lee(QStringLiteral("0000000001"));
        ASSERT_TRUE(bill) << guion.Mensajes().join('\n').toStdString();
        ASSERT_EQ(bill->lineas.size(), 2u);
        EXPECT_EQ(bill->articulo, "0000000003");
        // The table's price, as the user sets it in the articles window; its
        // materials cost 2 x 2,50 + 4,00 at their average cost.
        data::BaseArticulos->Execute(
            QStringLiteral("UPDATE ArticulosTabla SET TarifaPrecioVenta7 = 120 WHERE ArtCodigo = '0000000003'"));

        principal->Ejecuta(QStringLiteral("m04002"));
        auto *w = principal->findChild<produccion::FOrdenes *>();
        ASSERT_TRUE(w);
        w->Comando(QStringLiteral("NUEVO"));
        const QString numero = w->CodOrden()->text() + w->Orden()->text();
        w->CODART()->setText(QStringLiteral("0000000001"));
        w->CODART_LostFocus();
        ASSERT_EQ(w->Reja()->TextMatrix(1, 6), "0001");
        test::TecleaOrdenFinalizada(*w, QStringLiteral("3"));
        w->Comando(QStringLiteral("PROCE"));

        auto *nota = ventana<produccion::IMFACProduccion>("IMFAC");
        ASSERT_TRUE(nota) << guion.Mensajes().join('\n').toStdString();
        EXPECT_EQ(nota->TipoDocumento(), "ALBA");
        EXPECT_EQ(nota->cText72->text(), "0000000001");
        EXPECT_EQ(nota->CUERPOFA->TextMatrix(1, 0), "0000000003");
        EXPECT_EQ(nota->CUERPOFA->TextDisplay(1, 4), "3,00");
        // At the order's cost, as the note of an order charges it, and says.
        EXPECT_EQ(nota->CUERPOFA->TextDisplay(1, 5), "9,00");
        EXPECT_EQ(nota->Texto(QStringLiteral("cText69")), "27,00");
        EXPECT_TRUE(nota->AvisoPrecio()->isVisibleTo(nota));
        EXPECT_TRUE(nota->AvisoPrecio()->text().contains(QStringLiteral("materia prima 9,00")))
            << nota->AvisoPrecio()->text().toStdString();
        nota->setWindowState(Qt::WindowNoState); // at 1280x1024, a screen every window must fit
        nota->resize(1280, 1024);
        QCoreApplication::processEvents();
        nota->grab().save(test::artifactDir() + QStringLiteral("/Produccion_AlbaranDeOrden.png"));

        guion.Responde(ui::vbYes); // a customer without a tax code
        nota->Command2->click();
        const auto orden = data::LeeOrden(numero);
        ASSERT_TRUE(orden && orden->docuva) << guion.Mensajes().join('\n').toStdString();
        nota->close();
        QCoreApplication::processEvents();
        EXPECT_TRUE(w->Orden()->text().isEmpty()) << "the order window is ready for the next order";

        auto rs = data::BaseAlbaranes->OpenRecordset(
            QStringLiteral("SELECT ALBARAN2CodArticulo, ALBARAN2Cantidad, ALBARAN2Precio FROM ALBARANESLineas "
                           "WHERE ALBARAN2Numero = ? AND ALBARAN2CodArticulo <> '' ORDER BY ALBARAN2Linea"),
            dao::RecordsetType::Snapshot, {*orden->docuva});
        ASSERT_FALSE(rs->eof());
        EXPECT_EQ(rs->value(0).toString(), "0000000003");
        EXPECT_EQ(rs->value(1).toDouble(), 3);
        EXPECT_EQ(rs->value(2).toDouble(), 9) << "the order's cost, not the customer's price of the table";
        rs->MoveNext();
        EXPECT_TRUE(rs->eof());
        rs->Close();

        // Six boards and three sets of legs out; three tables made and delivered.
        EXPECT_EQ(stock(QStringLiteral("0000000001")), (Fila{-6, 0, 0}));
        EXPECT_EQ(stock(QStringLiteral("0000000002")), (Fila{-3, 0, 0}));
        EXPECT_EQ(stock(QStringLiteral("0000000003")), (Fila{0, 0, 0}));
        hecho = true;
        principal->close();
    };
    const test::SinRegistrosDePrograma sinRegistros;
    EXPECT_EQ(programa::ArrancaProduccion({QStringLiteral("00001"), QStringLiteral("2026"),
                                           QStringLiteral("ADMINISTRADOR")}),
              0);
    EXPECT_TRUE(hecho) << guion.Mensajes().join('\n').toStdString();
    data::CIERRABASES();
}

} // namespace
