// Dates and fiscal years on a company TORVEX's creation path made, through
// the main window as a user goes: a document dated outside the active year
// is refused by every road that stores one, with the message that names the
// year and how to switch, and nothing of it is written; a new document is
// offered a date of the active year; the year switched from the year list
// starts with the stock on the shelf, and the first sale and the
// regularisation start from it.
#include "TorvexEnMarcha.h"

#include "data/HuellaFilas.h"
#include "data/ModuloFichero.h"
#include "data/contabilidad/CuentasPlan.h"
#include "data/empresa/RutaEjercicio.h"
#include "data/companias/Stocks.h"
#include "data/maestros/Clientes.h"
#include "data/ventas/Albaranes.h"
#include "data/ventas/Pedidos.h"
#include "documents/ciclo/CicloVentas.h"
#include "documents/flujo/Conversion.h"
#include "documents/motor/Conversiones.h"
#include "finance/periodica/GeneracionPeriodica.h"
#include "finance/periodica/Vencimientos.h"
#include "platform/core/Reloj.h"
#include "platform/dao/Recordset.h"
#include "tools/asistentes/AsistenteRegularizacionStocks.h"
#include "documents/contabilizacion/ContabilizacionDocumentos.h"
#include "session/principal/AperturaEmpresa.h"
#include "session/principal/OpcionesEmpresa.h"
#include "support/CarpetaDelAnio.h"
#include "support/FacturaEnInstalacion.h"
#include "support/PuestosALaVez.h"

#include <QComboBox>
#include <QCryptographicHash>
#include <QFileInfo>
#include <QPushButton>
#include <QRadioButton>

#include <map>

using namespace torvex;
using test::C;
using test::lateral;
using test::tecleaDocumento;
using test::TorvexEnMarcha;

namespace {

// Every row of every table of the company's files open in this process,
// file by file.
std::map<QString, QByteArray> contenido()
{
    std::map<QString, QByteArray> m;
    for (const dao::DatabaseRef &b : data::EspacioTrabajo().databases()) {
        // The windows' per-user scratch copies are not the company's books.
        if (!b.isSet() || !b->isOpen() ||
            !QFileInfo(b->name()).absolutePath().startsWith(QFileInfo(sesion().CarpetaEmpresa).absolutePath()) ||
            QFileInfo(b->name()).fileName().contains(QStringLiteral("TEMP"), Qt::CaseInsensitive))
            continue;
        auto &tablas = b->TableDefs();
        for (int i = 0; i < tablas.count(); ++i) {
            const QString tabla = tablas[i]->name();
            QCryptographicHash h(QCryptographicHash::Sha1);
            data::AnadeFilasAHuella(h, *b, QStringLiteral("SELECT * FROM \"%1\"").arg(tabla), {});
            m[QFileInfo(b->name()).fileName() + u'/' + tabla] = h.result();
        }
    }
    return m;
}

// The tables whose rows differ.
QStringList cambios(const std::map<QString, QByteArray> &antes, const std::map<QString, QByteArray> &despues)
{
    QStringList r;
    for (const auto &[tabla, filas] : despues)
        if (const auto a = antes.find(tabla); a == antes.end() || a->second != filas)
            r << tabla;
    for (const auto &[tabla, filas] : antes)
        if (!despues.count(tabla))
            r << tabla;
    return r;
}

// The refusal of a date of 2027 with 2026 active.
const QString Rechazo = QStringLiteral(
    "La fecha 02/01/2027 no está en el ejercicio activo, 2026: el documento no se ha grabado.\nPara grabarlo con "
    "esa fecha, elija el ejercicio 2027 en la lista de ejercicios de la barra principal.");

// The date box typed over as the user types it.
void tecleaFecha(documents::IMFAC *w, const char *fecha)
{
    w->cMaskedEdit1->setFocus();
    w->cMaskedEdit1->selectAll();
    test::teclea(QString::fromLatin1(fecha));
}

// The document window let go without a question.
void cierra(documents::IMFAC *w)
{
    w->Doc().Modificado = false;
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A document of the window typed and stored, of `unidades` of the article
// when given: its number.
double grabado(TorvexEnMarcha &torvex, const char *clave, const char *tercero, const char *fecha,
               const char *unidades = nullptr)
{
    documents::IMFAC *w = torvex.documento(clave);
    EXPECT_NE(w, nullptr);
    if (!w)
        return 0;
    tecleaDocumento(w, tercero);
    if (unidades)
        test::escribeCelda(*w, 1, C::Cantidad, QString::fromLatin1(unidades));
    tecleaFecha(w, fecha);
    lateral(w, "GRABAR");
    EXPECT_EQ(w->Doc().DocumentoCargado, 1) << torvex.guion.Mensajes().join(u'|').toStdString();
    const double numero = documents::NumeroInicial(w->cText61->text());
    cierra(w);
    return numero;
}

// article|warehouse|stock|opening stock of a stock file's rows.
std::string filasDe(const dao::DatabaseRef &base)
{
    return test::FilasDeStock(base).toStdString();
}

// The active year's.
std::string filasDeStock() { return filasDe(data::BaseStocks); }

// A year's stock file, whichever year is active, for reading.
dao::DatabaseRef stocksDe(int anio)
{
    return data::EspacioTrabajo().OpenDatabase(
        *data::RutaAnual(QStringLiteral("STOCKS"), QString::number(anio), QStringLiteral(".MDB")),
        dao::OpenMode::ReadOnly);
}

std::string filasDeStockDe(int anio)
{
    dao::DatabaseRef base = stocksDe(anio);
    const std::string r = filasDe(base);
    base->Close();
    return r;
}

// The article's stock, the shelf's.
double estante()
{
    EXPECT_TRUE(data::BuscaFila(data::RsArticulosTabla, "ArtCodigoIndice", {"TORNILLO"}));
    return data::RsArticulosTabla->value("Stock").toDouble();
}

// The regularisation wizard over every article, over invoices or over
// delivery notes, run to its end.
void regulariza(TorvexEnMarcha &torvex, bool sobreFacturas)
{
    tools::AsistenteRegularizacionStocks asistente;
    asistente.show();
    asistente.cmdSiguiente()->click();
    asistente.cmdSiguiente()->click();
    asistente.findChild<QRadioButton *>(sobreFacturas ? "Option5" : "Option4")->click();
    asistente.cmdSiguiente()->click();
    torvex.guion.Limpia();
    torvex.guion.Responde(ui::vbOK);
    asistente.cmdSiguiente()->click();
    EXPECT_EQ(torvex.guion.Mensajes(), QStringList{"El proceso de regularización se realizó correctamente"});
}

} // namespace

// With 2026 active, a document of every kind typed with a date of 2027 and
// saved from its window: the refusal says which year is active and how to
// switch, the window keeps it unsaved, and no file of the company changes.
TEST(FechaFueraDelEjercicio, NingunaVentanaGrabaUnDocumentoDeOtroAnio)
{
    FijaAhora(QDateTime(QDate(2026, 12, 28), QTime(10, 0)));
    TorvexEnMarcha torvex;
    ASSERT_EQ(sesion().EjercicioActivo, "2026");
    for (const test::VentanaDeDocumento &c : test::VentanasDeDocumento) {
        SCOPED_TRACE(c.tipo);
        documents::IMFAC *w = torvex.tecleado(c);
        ASSERT_NE(w, nullptr);
        tecleaFecha(w, "02/01/2027");
        ASSERT_EQ(w->cMaskedEdit1->text(), "02/01/2027");
        const auto antes = contenido();
        torvex.guion.Limpia();
        torvex.guion.Responde(ui::vbOK);
        lateral(w, "GRABAR");
        ASSERT_EQ(torvex.guion.Mensajes(), QStringList{Rechazo});
        EXPECT_EQ(torvex.guion.Ultima().icono, ui::vbExclamation);
        EXPECT_EQ(w->Doc().DocumentoCargado, 0);
        EXPECT_EQ(w->CUERPOFA->TextMatrix(1, C::Articulo), "TORNILLO") << "the document stays on screen";
        EXPECT_EQ(cambios(antes, contenido()), QStringList{});
        cierra(w);
    }
}

// The roads that store documents without their window, each on the first
// working day of 2027 with 2026 still active: a conversion from the window
// given a day of 2027, the sales cycle's runs and the periodic invoicing,
// which date their documents today, make none.
TEST(FechaFueraDelEjercicio, NingunaConversionNiProcesoGrabaConFechaDeOtroAnio)
{
    FijaAhora(QDateTime(QDate(2026, 12, 28), QTime(10, 0)));
    TorvexEnMarcha torvex;
    const double pedido = grabado(torvex, "M4030", "42", "28/12/2026");
    const double albaran = grabado(torvex, "M4040", "42", "28/12/2026");
    ASSERT_GT(pedido, 0);
    ASSERT_GT(albaran, 0);
    FijaAhora(QDateTime(QDate(2027, 1, 2), QTime(9, 0)));
    const auto seleccion = [](const char *tipo, double numero) {
        documents::SeleccionCiclo s;
        s.tipo = QString::fromLatin1(tipo);
        s.serie = QStringLiteral("00");
        s.documentos = {{numero, QStringLiteral("Ferretería Sol"), {1}}};
        return s;
    };
    const struct {
        const char *camino;
        std::function<QString()> haz; // what the user is told
    } casos[] = {
        {"the window's conversion of a delivery note into an invoice",
         [&] {
             documents::IMFAC *w = torvex.documento("M4040");
             w->cText61->setFocus();
             w->cText61->selectAll();
             test::teclea(QString::number(albaran));
             test::pulsa(Qt::Key_Return);
             EXPECT_EQ(w->Doc().DocumentoCargado, 1);
             torvex.guion.Limpia();
             // Asked the new invoice's date, the user gives a day of 2027.
             torvex.guion.Responde("02/01/2027").Responde(ui::vbOK);
             w->GeneroFactura();
             EXPECT_EQ(torvex.guion.Peticiones().front().porDefecto, "31/12/2026");
             cierra(w);
             return torvex.guion.Mensajes().join(u'|');
         }},
        {"the cycle's invoicing of delivery notes",
         [&] {
             const documents::ResultadoCiclo r = documents::FacturarAlbaranes(seleccion("ALBA", albaran));
             EXPECT_EQ(r.fallidos, 1);
             EXPECT_TRUE(r.numeros.empty());
             return r.error;
         }},
        {"the cycle's delivery notes from orders",
         [&] {
             const documents::ResultadoCiclo r = documents::GenerarAlbaranesDePedidos(seleccion("PEDI", pedido));
             EXPECT_EQ(r.fallidos, 1);
             return r.error;
         }},
        {"the periodic invoicing run",
         [&] {
             std::vector<finance::VencimientoMarcado> lista;
             for (const finance::FilaVencimiento &f :
                  finance::BuscaVencimientos(QDate(2026, 12, 1), QDate(2026, 12, 31), false).filas)
                 lista.push_back({f, true});
             EXPECT_EQ(lista.size(), 1u);
             finance::OpcionesGeneracion o;
             torvex.guion.Limpia();
             torvex.guion.Responde(ui::vbOK);
             const finance::ResultadoGeneracion r = finance::GeneraDocumentos(lista, o);
             EXPECT_EQ(r.documentos, 0);
             EXPECT_TRUE(r.fallo);
             return torvex.guion.Mensajes().join(u'|');
         }},
    };
    // The customer's monthly fee, due on the last day of the year.
    test::fila(data::RsclientescycTabla,
               {{"clientescyccliente", "0000000042"}, {"clientescycarticulo", "TORNILLO"}, {"clientescylineas", 1.0},
                {"clientescycdescrip", "Cuota de mantenimiento"}, {"clientescycfecvcto", "31/12/2026"},
                {"clientescycPE", "01"}, {"clientescycprecio", 30.0}, {"clientescycT", "1"},
                {"clientescycunidades", 1.0}});
    for (const auto &c : casos) {
        SCOPED_TRACE(c.camino);
        const auto antes = contenido();
        EXPECT_EQ(c.haz(), Rechazo);
        EXPECT_EQ(cambios(antes, contenido()), QStringList{});
    }
}

// The date a new document is offered: today inside the active year; the
// year's first day when the next year is opened early, its last when the
// old year is still at work after New Year.
TEST(FechaFueraDelEjercicio, UnDocumentoNuevoSeOfreceConUnaFechaDelEjercicioActivo)
{
    FijaAhora(QDateTime(QDate(2026, 12, 28), QTime(10, 0)));
    TorvexEnMarcha torvex;
    const struct {
        QDate hoy;
        int ejercicio;
        const char *propuesta;
    } casos[] = {{QDate(2026, 12, 28), 2026, "28/12/2026"},
                 {QDate(2026, 12, 28), 2027, "01/01/2027"},
                 {QDate(2027, 1, 2), 2026, "31/12/2026"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.propuesta);
        FijaAhora(QDateTime(c.hoy, QTime(10, 0)));
        CambiaDeEjercicio(torvex, c.ejercicio);
        ASSERT_EQ(sesion().EjercicioActivo, QString::number(c.ejercicio));
        documents::IMFAC *w = torvex.documento("M4051");
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->cMaskedEdit1->text(), c.propuesta);
        cierra(w);
    }
}

// Six units bought in 2026 are on the shelf when 2027 is opened from the
// year list: the message says the stock is carried and the balances are
// not, the new year's stock rows start with the six, the first sale of two
// leaves four, and the regularisation over the sale's kind agrees.
struct VentaDelAnioNuevo {
    const char *venta;
    const char *clave; // the sale's window
    bool sobreFacturas;
};

class StockDelAnioNuevo : public ::testing::TestWithParam<VentaDelAnioNuevo>
{
};

TEST_P(StockDelAnioNuevo, EmpiezaConElStockDelEstanteYLaRegularizacionCoincide)
{
    const VentaDelAnioNuevo &c = GetParam();
    SCOPED_TRACE(c.venta);
    FijaAhora(QDateTime(QDate(2026, 12, 20), QTime(10, 0)));
    TorvexEnMarcha torvex;
    test::PreparaFacturas(torvex);
    ASSERT_GT(grabado(torvex, "M5020", "70", "20/12/2026", "6"), 0);
    ASSERT_EQ(filasDeStock(), "TORNILLO|0001|6|-");

    FijaAhora(QDateTime(QDate(2027, 1, 5), QTime(9, 0)));
    EXPECT_EQ(CambiaDeEjercicio(torvex, 2027),
              "El ejercicio 2027 comienza con el stock de cada artículo y almacén al final del ejercicio 2026. Los "
              "saldos no se traspasan: los de apertura los traspasa el programa de contabilidad.");
    EXPECT_EQ(filasDeStock(), "TORNILLO|0001|6|6");
    ASSERT_GT(grabado(torvex, c.clave, "42", "05/01/2027", "2"), 0);
    EXPECT_EQ(filasDeStock(), "TORNILLO|0001|4|6");

    // The wizard, every article, over the sale's kind.
    regulariza(torvex, c.sobreFacturas);
    EXPECT_EQ(filasDeStock(), "TORNILLO|0001|4|6");
    EXPECT_EQ(estante(), 4);

    // Back in 2026 for a late sale of one: the old year's rows take it and
    // its regularisation agrees; 2027 opens with what 2026 now ends with, so
    // its rows and the shelf lose the unit too.
    FijaAhora(QDateTime(QDate(2027, 1, 7), QTime(9, 0)));
    CambiaDeEjercicio(torvex, 2026);
    ASSERT_EQ(sesion().EjercicioActivo, "2026");
    ASSERT_GT(grabado(torvex, c.clave, "42", "30/12/2026", "1"), 0);
    EXPECT_EQ(filasDeStock(), "TORNILLO|0001|5|-");
    EXPECT_EQ(filasDeStockDe(2027), "TORNILLO|0001|3|5");
    EXPECT_EQ(estante(), 3);
    regulariza(torvex, c.sobreFacturas);
    EXPECT_EQ(filasDeStock(), "TORNILLO|0001|5|-");
    EXPECT_EQ(estante(), 3);
    CambiaDeEjercicio(torvex, 2027);
    EXPECT_EQ(filasDeStock(), "TORNILLO|0001|3|5");
    EXPECT_EQ(estante(), 3);
    regulariza(torvex, c.sobreFacturas);
    EXPECT_EQ(filasDeStock(), "TORNILLO|0001|3|5");
    EXPECT_EQ(estante(), 3);
}

INSTANTIATE_TEST_SUITE_P(
    Ventas, StockDelAnioNuevo,
    ::testing::Values(VentaDelAnioNuevo{"a delivery note, regularised over delivery notes", "M4040", false},
                      VentaDelAnioNuevo{"an invoice, regularised over invoices", "M4051", true}),
    [](const ::testing::TestParamInfo<VentaDelAnioNuevo> &i) {
        return std::string(i.param.sobreFacturas ? "FacturaSobreFacturas" : "AlbaranSobreAlbaranes");
    });

namespace {

// 2026 as the cases below find it, invoices posting: 10 units bought on
// 15/12 and 2 delivered on 20/12, 8 on the shelf.
void diezCompradasYDosEntregadas(TorvexEnMarcha &torvex)
{
    test::PreparaFacturas(torvex);
    ASSERT_GT(grabado(torvex, "M5020", "70", "15/12/2026", "10"), 0);
    ASSERT_GT(grabado(torvex, "M4040", "42", "20/12/2026", "2"), 0);
    ASSERT_EQ(filasDeStock(), "TORNILLO|0001|8|-");
}

} // namespace

// Late work in the old year after the new one opened: 2026 ends with 10
// bought and 2 delivered, 2027 opens with the 8 and invoices 3; back in 2026
// a purchase note of 4 and a delivery note of 1 are saved. 2026 now ends
// with 11, so 2027 opens with 11 and holds 8, and so does the shelf; each
// year's regularisation agrees.
TEST(TrabajoTardio, LlegaALaAperturaYAlStockDeLosAniosSiguientes)
{
    FijaAhora(QDateTime(QDate(2026, 12, 20), QTime(10, 0)));
    TorvexEnMarcha torvex;
    ASSERT_NO_FATAL_FAILURE(diezCompradasYDosEntregadas(torvex));

    FijaAhora(QDateTime(QDate(2027, 1, 5), QTime(9, 0)));
    CambiaDeEjercicio(torvex, 2027);
    ASSERT_GT(grabado(torvex, "M4051", "42", "05/01/2027", "3"), 0);
    ASSERT_EQ(filasDeStock(), "TORNILLO|0001|5|8");
    ASSERT_EQ(estante(), 5);

    CambiaDeEjercicio(torvex, 2026);
    torvex.guion.Limpia();
    ASSERT_GT(grabado(torvex, "M5020", "70", "28/12/2026", "4"), 0);
    ASSERT_GT(grabado(torvex, "M4040", "42", "29/12/2026", "1"), 0);
    EXPECT_EQ(torvex.guion.Mensajes(), QStringList{});
    EXPECT_EQ(filasDeStock(), "TORNILLO|0001|11|-");
    EXPECT_EQ(filasDeStockDe(2027), "TORNILLO|0001|8|11");
    EXPECT_EQ(estante(), 8);
    regulariza(torvex, false);
    EXPECT_EQ(filasDeStock(), "TORNILLO|0001|11|-");
    EXPECT_EQ(filasDeStockDe(2027), "TORNILLO|0001|8|11");

    CambiaDeEjercicio(torvex, 2027);
    EXPECT_EQ(filasDeStock(), "TORNILLO|0001|8|11");
    EXPECT_EQ(estante(), 8);
    regulariza(torvex, true);
    EXPECT_EQ(filasDeStock(), "TORNILLO|0001|8|11");
    EXPECT_EQ(estante(), 8);
}

namespace {

const char *const VariablePuesto2027 = "TORVEX_PUESTO_2027_DIR";

} // namespace

// The workstation that opens the new year, run by the test below in a
// process of its own on its folder: on 05/01/2027 it opens the company in
// 2027 for the first time, as the year list does, and invoices 3 units.
class PuestoDelAnioNuevo : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!test::EnLaCarpetaDelPuesto(VariablePuesto2027))
            GTEST_SKIP() << "run by PuestoEnElAnioViejo as its other workstation";
    }
};

TEST_F(PuestoDelAnioNuevo, AbreElEjercicio2027YFacturaTres)
{
    test::alTerminar([antes = session::estado()] { session::estado() = antes; });
    FijaAhora(QDateTime(QDate(2027, 1, 5), QTime(9, 0)));
    ASSERT_NO_FATAL_FAILURE(test::AbreComoTorvex(QStringLiteral("00001"), QStringLiteral("2027")));
    documents::InstalaContabilizacion();
    test::alTerminar([] { documents::FijaPasosContables(nullptr); });
    ui::DialogosGuion guion;
    ASSERT_TRUE(test::FacturaDeArticulos({QStringLiteral("TORNILLO")}, 3, QStringLiteral("05/01/2027")))
        << guion.Mensajes().join(u'|').toStdString();
    EXPECT_EQ(guion.Mensajes(), QStringList{});
    EXPECT_EQ(filasDeStock(), "TORNILLO|0001|5|8");
    EXPECT_EQ(estante(), 5);
}

// Workstation A works in 2026, opened before 2027 existed; workstation B (a
// process of its own) opens 2027 and invoices 3. A then saves a 2026
// delivery note of 1: it reaches 2027, whose rows and the shelf hold 4, and
// never writes 2026's figure over the article's stock.
TEST(PuestoEnElAnioViejo, NoDejaElStockDelArticuloEnLaCifraDeSuAnio)
{
    FijaAhora(QDateTime(QDate(2026, 12, 20), QTime(10, 0)));
    TorvexEnMarcha torvex;
    ASSERT_NO_FATAL_FAILURE(diezCompradasYDosEntregadas(torvex));

    test::PuestosALaVez("PuestoDelAnioNuevo.AbreElEjercicio2027YFacturaTres", QString::fromLatin1(VariablePuesto2027),
                        {{}});
    ASSERT_EQ(sesion().EjercicioActivo, "2026");
    ASSERT_EQ(filasDeStockDe(2027), "TORNILLO|0001|5|8");
    EXPECT_EQ(estante(), 5);

    FijaAhora(QDateTime(QDate(2027, 1, 5), QTime(10, 0)));
    ASSERT_GT(grabado(torvex, "M4040", "42", "29/12/2026", "1"), 0);
    EXPECT_EQ(filasDeStock(), "TORNILLO|0001|7|-");
    EXPECT_EQ(filasDeStockDe(2027), "TORNILLO|0001|4|7");
    EXPECT_EQ(estante(), 4);
}

namespace {

// stock|opening|pending to come in|reserved of the article's row in a year's file.
std::string pendientesDe(int anio)
{
    dao::DatabaseRef base = stocksDe(anio);
    dao::RecordsetRef rs = base->OpenRecordset(
        QStringLiteral("SELECT CSTOCKSTOCK, CSTOCKINICIAL, CSTOCKPTEENTRAR, CSTOCKRESERVADO FROM CSTOCK WHERE "
                       "CSTOCKARTICULO = 'TORNILLO' AND CSTOCKALMACEN = '0001'"),
        dao::RecordsetType::Snapshot);
    QStringList v;
    if (!rs->eof())
        for (int i = 0; i < 4; ++i)
            v << (rs->value(i).isNull() ? QStringLiteral("-") : QString::number(rs->value(i).toDouble()));
    rs->Close();
    base->Close();
    return v.join(u'|').toStdString();
}

} // namespace

// What 2026 leaves pending is pending when 2027 opens: a purchase order of
// 5 still to come in and a customer order of 2 reserved. The customer order
// served from its year after 2027 opened takes its 2 units out of both
// years and its reservation off both.
TEST(AperturaDelAnioNuevo, EmpiezaConLoPendienteDeEntrarYLoReservado)
{
    FijaAhora(QDateTime(QDate(2026, 12, 20), QTime(10, 0)));
    TorvexEnMarcha torvex;
    ASSERT_GT(grabado(torvex, "M5020", "70", "15/12/2026", "10"), 0);
    ASSERT_GT(grabado(torvex, "M5010", "70", "20/12/2026", "5"), 0);
    const double pedido = grabado(torvex, "M4030", "42", "20/12/2026", "2");
    ASSERT_GT(pedido, 0);
    ASSERT_EQ(pendientesDe(2026), "10|-|5|2");

    // 2027 opened early, on 28 December.
    FijaAhora(QDateTime(QDate(2026, 12, 28), QTime(10, 0)));
    CambiaDeEjercicio(torvex, 2027);
    EXPECT_EQ(pendientesDe(2027), "10|10|5|2");

    FijaAhora(QDateTime(QDate(2026, 12, 30), QTime(10, 0)));
    CambiaDeEjercicio(torvex, 2026);
    documents::SeleccionCiclo s;
    s.tipo = QStringLiteral("PEDI");
    s.serie = QStringLiteral("00");
    s.documentos = {{pedido, QStringLiteral("Ferretería Sol"), {1}}};
    const documents::ResultadoCiclo r = documents::GenerarAlbaranesDePedidos(s);
    EXPECT_EQ(r.numeros.size(), 1u) << r.error.toStdString();
    EXPECT_EQ(pendientesDe(2026), "8|-|5|0");
    EXPECT_EQ(pendientesDe(2027), "8|8|5|0");
    EXPECT_EQ(estante(), 8);
}
