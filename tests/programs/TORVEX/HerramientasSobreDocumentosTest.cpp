// The tools that rewrite stored documents outside their windows, on a
// company TORVEX made, each followed by the document's later correction and
// deletion: what hangs on a document (its stock trace, receipts and their
// collections, commission rows and settlements, reservations, the link to
// its origin) goes with it, and the stock, the receipts, the customer's
// account and the printed settlements say what they said before.
#include "TorvexEnMarcha.h"
#include "PasosDeTorvex.h"

#include "data/companias/Comisiones.h"
#include "data/companias/EntidadesBancarias.h"
#include "data/companias/FormasPago.h"
#include "data/companias/Modelo115.h"
#include "data/companias/RecibosCartera.h"
#include "data/companias/Stocks.h"
#include "data/contabilidad/GrabacionApuntes.h"
#include "data/empresa/Apuntes.h"
#include "data/empresa/Contadores.h"
#include "data/empresa/ContadoresBarra.h"
#include "data/maestros/Clientes.h"
#include "data/maestros/Presupuestos.h"
#include "platform/dao/DBEngine.h"
#include "data/ventas/Albaranes.h"
#include "data/ventas/Facturas.h"
#include "data/ventas/Pedidos.h"
#include "documents/ciclo/CicloVentas.h"
#include "exchange/contable/exportdamb.h"
#include "exchange/pedidos/PedidosEnviados.h"
#include "exchange/pedidos/impdocus.h"
#include "exchange/series/asiscambio.h"
#include "finance/cartera/AccionesRecibo.h"
#include "finance/cartera/FicheroRemesa.h"
#include "finance/cartera/GeneracionRemesa.h"
#include "finance/cartera/ListaRemesas.h"
#include "finance/cartera/cartera.h"
#include "finance/periodica/GeneracionPeriodica.h"
#include "finance/periodica/Vencimientos.h"
#include "masters/bancos/Bancos.h"
#include "masters/representantes/ComiRepresent.h"
#include "platform/core/Redondeo.h"
#include "platform/core/Reloj.h"
#include "platform/ui/Formats.h"
#include "session/empresa/Busquedas.h"
#include "support/AjusteDeEmpresa.h"
#include "support/FilasGuardadas.h"
#include "support/LibrosDePrueba.h"
#include "support/MenuEmergente.h"
#include "tools/asistentes/AsistenteAbonoRecibos.h"
#include "tools/documentos/GARANTIAS.h"
#include "data/companias/Caducidades.h"
#include "data/ModuloFichero.h"
#include "data/produccion/MProduccion.h"
#include "data/produccion/OrdenesProduccion.h"
#include "programs/Produccion/AlbaranOrden.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QToolButton>

#include <functional>
#include <memory>

using namespace torvex;
using namespace torvex::test;

namespace {

QString importe(double v)
{
    return ui::FormateaNumero(v, QStringLiteral("#,##0.00"));
}

// An invoice's receipts in the portfolio, by number: "amount paid pending".
QStringList recibos(double factura, const char *serie = "00")
{
    QStringList out;
    for (const QString &f : FilasGuardadas(data::BaseRecibosCartera,
                                           QStringLiteral("SELECT ACUCARTERAIMPORTE, ACUCARTERAIMPPAGADO, "
                                                          "ACUCARTERAIMPPENDIENTE FROM ACUCARTERATABLA WHERE "
                                                          "ACUCARTERAFACTURA = ? AND ACUCARTERACANAL = ? ORDER BY "
                                                          "CAST(ACUCARTERANUMRECIBO AS REAL)"),
                                           {factura, QString::fromLatin1(serie)})) {
        QStringList p;
        for (const QString &c : f.split(u'|'))
            p << importe(c.toDouble());
        out << p.join(u' ');
    }
    return out;
}

// What the article's stock rows hold, and what they reserve; a customer's
// ledger account.
double stock(const char *articulo) { return SumaDeStock(articulo); }
double reservado(const char *articulo) { return SumaDeStock(articulo, "CSTOCKRESERVADO"); }
double saldo(const char *cuenta) { return SaldoEnEuros(QString::fromLatin1(cuenta)); }

// TORVEX's main window on the company its creation path made, invoices
// posting, on 20/06/2026: customer 42, of representative 0002 at 5 % made in
// its window, pays at once; customer 43 pays by "Giro 30/60", two receipts at
// 30 and 60 days that go into remittances. The article TORNILLO is sold at
// 21 % of VAT.
class Herramientas : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FijaAhora(QDateTime(QDate(2026, 6, 20), QTime(10, 0)));
        alTerminar([] { FijaAhora(QDateTime()); });
        torvex = std::make_unique<TorvexEnMarcha>();
        ASSERT_NO_FATAL_FAILURE(PreparaFacturas(*torvex));
        data::CuentaEnCurso c;
        c.NumCuenta = QStringLiteral("4300000043");
        c.Titulo = QStringLiteral("Almacenes Ibáñez");
        ASSERT_TRUE(data::EscribeCuentaPlan(c));
        // As the payment methods' window stores it, ticked for remittances.
        fila(data::RsFORMASPAGO, {{"FORMCODIGO", "0008"}, {"FORMDESCRI", "Giro 30/60"}, {"FORMINCLREMESAS", "1"},
                                  {"FORMNUMPLAZOS", 2.0}, {"FORMDIASENTPAGOS", 30.0}, {"FORMDIASDESDEFACT", 30.0},
                                  {"FORMCARTERACONTAB", "0001"}, {"FORMCARTERACOMPRAS", "0002"}});
        fila(data::RsClientesTabla, {{"CliCodigo", "0000000043"}, {"CliNombre", "Almacenes Ibáñez"},
                                     {"CliCif", "B43434343"}, {"CLITARIFA", "A"}, {"CliPGC", 4300000043.0},
                                     {"CliFormaPagoCodigo", "0008"}, {"CliNumeroPlazos", 2.0},
                                     {"CliDiasEntrePagos", 30.0},
                                     {"CliFechaFacturaPrimerPago", 30.0}});
        ASSERT_NO_FATAL_FAILURE(RepresentanteAlCincoPorCiento());
        guion().Limpia();
    }
    void TearDown() override { torvex.reset(); }

    ui::DialogosGuion &guion() { return torvex->guion; }
    std::string mensajes() { return guion().Mensajes().join(u'|').toStdString(); }

    // A document of the kind typed from its menu for the party: one line of
    // the article for each units and price given (the article's price when
    // none), by the representative when one is given; saved. Its number.
    struct Linea {
        const char *unidades;
        const char *precio = nullptr;
    };
    double graba(const char *clave, const char *tercero, std::initializer_list<Linea> lineas,
                 const char *representante = nullptr, const std::function<void(documents::IMFAC &)> &antes = {})
    {
        documents::IMFAC *w = torvex->documento(clave);
        if (!w)
            return 0;
        w->cText72->setFocus();
        teclea(QString::fromLatin1(tercero));
        pulsa(Qt::Key_Return);
        if (representante)
            escribe(w->cText7, QString::fromLatin1(representante));
        int fila = 0;
        for (const Linea &l : lineas) {
            escribeCelda(*w, ++fila, C::Articulo, QStringLiteral("TORNILLO"));
            escribeCelda(*w, fila, C::Cantidad, QString::fromLatin1(l.unidades));
            if (l.precio)
                escribeCelda(*w, fila, C::Precio, QString::fromLatin1(l.precio));
        }
        if (antes)
            antes(*w);
        lateral(w, "GRABAR");
        const double numero = w->Doc().DocumentoCargado == 1 ? documents::NumeroInicial(w->cText61->text()) : 0;
        EXPECT_GT(numero, 0) << mensajes();
        cierra(w);
        return numero;
    }
    double graba(const char *clave, const char *tercero, const char *unidades, const char *precio = nullptr,
                 const char *representante = nullptr)
    {
        return graba(clave, tercero, {{unidades, precio}}, representante);
    }
    // The stored document of the number opened in the kind's window.
    documents::IMFAC *reabre(const char *clave, double numero)
    {
        documents::IMFAC *w = torvex->documento(clave);
        if (!w)
            return nullptr;
        w->cText61->setFocus();
        w->cText61->selectAll();
        QTest::keyClicks(w->cText61, QString::number(qint64(numero)));
        QTest::keyClick(w->cText61, Qt::Key_Return);
        EXPECT_EQ(w->Doc().DocumentoCargado, 1) << numero << " " << mensajes();
        return w;
    }
    // The document's line given other units (and price), saved again.
    void corrige(const char *clave, double numero, const char *unidades, const char *precio = nullptr)
    {
        documents::IMFAC *w = reabre(clave, numero);
        ASSERT_NE(w, nullptr);
        escribeCelda(*w, 1, C::Cantidad, QString::fromLatin1(unidades));
        if (precio)
            escribeCelda(*w, 1, C::Precio, QString::fromLatin1(precio));
        lateral(w, "GRABAR");
        cierra(w);
    }
    // The document deleted from its window, the question answered Yes (and
    // the refusal's OK, when it is refused).
    void borra(const char *clave, double numero, bool rechazado = false)
    {
        documents::IMFAC *w = reabre(clave, numero);
        ASSERT_NE(w, nullptr);
        guion().Responde(ui::vbYes);
        if (rechazado)
            guion().Responde(ui::vbOK);
        lateral(w, "BORRAR");
        cierra(w);
    }
    // An invoice deleted from its window and refused, for what was collected
    // on its receipts taken out of the portfolio.
    void borraCobrada(double factura, const char *cobrado)
    {
        guion().Limpia();
        borra("M4051", factura, true);
        EXPECT_TRUE(guion().Mensajes().contains(
            QStringLiteral("El documento %1 tiene cobros por %2 de recibos ya quitados de la cartera: no se puede "
                           "eliminar. Para eliminarlo, borre antes del diario los asientos de esos cobros.")
                .arg(qint64(factura))
                .arg(QString::fromUtf8(cobrado))))
            << mensajes();
    }
    static void cierra(documents::IMFAC *w)
    {
        w->Doc().Modificado = false;
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A delivery note or invoice of one unit of the article for the party,
    // its line's supplier, serial number and warranty typed into their
    // cells (shown, as the column configurator shows them), saved.
    double grabaConSerie(const char *clave, const char *tercero, const char *numeroSerie)
    {
        return graba(clave, tercero, {{"1"}}, nullptr, [&](documents::IMFAC &w) {
            for (int c : {C::Proveedor, C::NumeroSerie, C::Garantia})
                w.CUERPOFA->setColHidden(c, false);
            escribeCelda(w, 1, C::Proveedor, QStringLiteral("0000000050"));
            escribeCelda(w, 1, C::NumeroSerie, QString::fromLatin1(numeroSerie));
            escribeCelda(w, 1, C::Garantia, QStringLiteral("20/06/2028"));
        });
    }
    // What the stored document's first line shows in its supplier, serial
    // number and warranty cells, opened in its window.
    QString serieMostrada(const char *clave, double numero)
    {
        documents::IMFAC *w = reabre(clave, numero);
        if (!w)
            return QString();
        const QString t = QStringList{w->CUERPOFA->TextMatrix(1, C::Proveedor).trimmed(),
                                      w->CUERPOFA->TextMatrix(1, C::NumeroSerie).trimmed(),
                                      w->CUERPOFA->TextMatrix(1, C::Garantia).trimmed()}
                              .join(u' ');
        cierra(w);
        return t;
    }
    // Garantías from the main window's menu: the serial number typed for
    // the kind of document chosen, Enter; its rows, "document article
    // warranty supplier".
    QStringList garantias(const char *numeroSerie, const char *documento)
    {
        QStringList filas;
        CuandoAparezca<tools::GARANTIAS>("GARANTIAS", [&](tools::GARANTIAS *v) {
            v->findChild<QComboBox *>(QStringLiteral("Combo1"))->setCurrentText(QString::fromUtf8(documento));
            auto *caja = v->findChild<QLineEdit *>(QStringLiteral("Text1"));
            caja->setFocus();
            QTest::keyClicks(caja, QString::fromLatin1(numeroSerie));
            QTest::keyClick(caja, Qt::Key_Return);
            auto *reja = v->findChild<ui::FlexGrid *>(QStringLiteral("vsFlexGrid1"));
            for (int f = 1; f < reja->Rows(); ++f)
                if (!reja->TextMatrix(f, 0).isEmpty())
                    filas << QStringList{reja->TextMatrix(f, 0), reja->TextMatrix(f, 1), reja->TextMatrix(f, 3),
                                         reja->TextMatrix(f, 4)}
                                 .join(u' ');
            v->Comando(QStringLiteral("SALIR"));
        });
        torvex->menu("M6020");
        return filas;
    }

    // Series 01 "Tienda" and 02 "Ferias" added to the year's counters, as
    // the company window adds them, and offered in the main bar.
    static void seriesTiendaYFerias()
    {
        for (const auto &[codigo, nombre] : {std::pair{"01", "Tienda"}, std::pair{"02", "Ferias"}})
            data::BaseContadores->Execute("INSERT INTO ContadorTabla (IdContador, Noserie) VALUES (?, ?)",
                                          {QString::fromLatin1(codigo), QString::fromLatin1(nombre)});
        data::RellenaComboCanales();
    }

    // The series of the main window's bar, for the windows opened next.
    void serie(const char *codigo)
    {
        torvex->principal->Tool(QStringLiteral("CANAL"))->setText(QString::fromLatin1(codigo));
    }

    // The series transfer window: the kind, from and to, the document's row
    // ticked and moved; nothing refused.
    void traslada(const char *clase, double numero, const char *de, const char *a)
    {
        exchange::asiscambio v;
        activa(v);
        const auto lista = [&](const char *nombre) { return v.findChild<QComboBox *>(QString::fromLatin1(nombre)); };
        lista("Combo1")->setCurrentText(QString::fromLatin1(clase));
        lista("Combo2")->setCurrentIndex(lista("Combo2")->findData(QString::fromLatin1(de)));
        lista("Combo3")->setCurrentIndex(lista("Combo3")->findData(QString::fromLatin1(a)));
        v.Comando("LEE");
        auto *reja = v.findChild<ui::FlexGrid *>("vsFlexGrid1");
        int marcadas = 0;
        for (int f = 1; f < reja->Rows(); ++f)
            if (reja->ValueMatrix(f, 2) == numero) {
                reja->setCellChecked(ui::CellRange(f, 3), ui::FlexGrid::Checked);
                ++marcadas;
            }
        ASSERT_GT(marcadas, 0) << clase << " " << numero << " not listed in " << de;
        guion().Limpia();
        v.Comando("EMPEZAR");
        EXPECT_TRUE(guion().Mensajes().isEmpty()) << mensajes();
    }

    // The order import window shown, the received file at `ruta` chosen in
    // its dialog and its orders listed; the list.
    ui::FlexGrid *leeRecibidos(exchange::impdocus &v, const QString &ruta)
    {
        activa(v);
        guion().Responde(ruta);
        v.findChild<QToolButton *>("Picture1")->click();
        v.Comando("LEE");
        return v.findChild<ui::FlexGrid *>("vsFlexGrid1");
    }

    // The receipts' credit wizard shown, customer 43 chosen (its lookups
    // answer him and bank 9999) and his two receipts ticked in its list.
    void marcaLosRecibosDel43(tools::AsistenteAbonoRecibos &a)
    {
        session::FijaBuscador([](int tipo, QWidget *) {
            return tipo == 7 ? QStringLiteral("9999") : tipo == 20 ? QStringLiteral("0000000043") : QString();
        });
        alTerminar([] { session::FijaBuscador({}); });
        activa(a);
        a.cmdSiguiente()->click();
        a.findChild<QPushButton *>("Command5")->click();
        a.cmdSiguiente()->click();
        auto *lista = a.findChild<ui::FlexGrid *>("vsgrid2");
        ASSERT_EQ(lista->Rows(), 3);
        for (int f : {1, 2}) {
            lista->Select(f, 6);
            QTest::keyClick(lista, Qt::Key_Space);
        }
    }

    // "Conversión a Euros" from the main window's menu, its questions and
    // messages answered in turn; every answer taken.
    void convierte(std::initializer_list<int> respuestas)
    {
        guion().Limpia();
        for (int r : respuestas)
            guion().Responde(r);
        torvex->menu("M90171");
        EXPECT_EQ(guion().Pendientes(), 0) << mensajes();
    }

    // The accounting export window sends every line waiting, tab by tab,
    // into the folder; the journal file's lines.
    QStringList exportaLaContabilidad(const QString &carpeta)
    {
        exchange::exportdamb v;
        auto *pestanas = v.findChild<QTabWidget *>(QStringLiteral("SSTab1"));
        for (int i = pestanas->count() - 1; i >= 0; --i) {
            pestanas->setCurrentIndex(i);
            v.findChild<QLineEdit *>(QStringLiteral("Text51"))->setText(carpeta);
            v.Comando(QStringLiteral("TODO"));
            v.Comando(QStringLiteral("EMPEZAR"));
        }
        QFile f(carpeta + QStringLiteral("/DIARIOCT"));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\r\n"), Qt::SkipEmptyParts);
    }

    std::unique_ptr<TorvexEnMarcha> torvex;
};

// An invoice of 1.210,00 in two receipts, both credited into the cash bank
// by the wizard with "delete" ticked: the customer's account is settled, and
// the receipts' collection stays recorded with the invoice. Saved again, the
// invoice issues no new receipt (it issued 1.210,00 of remittable receipts
// again, billing the customer twice); deleted, it is refused, naming what
// was collected (it went, leaving the customer's account at -1.210,00).
TEST_F(Herramientas, ElAbonoDeRecibosQueLosBorraDejaLaFacturaCobrada)
{
    ASSERT_NO_FATAL_FAILURE(PermiteCorregirFacturas(torvex->instalacion.empresa));
    const double factura = graba("M4051", "43", "1", "1000");
    ASSERT_EQ(factura, 1);
    EXPECT_EQ(recibos(factura), (QStringList{"605,00 0,00 605,00", "605,00 0,00 605,00"}))
        << mensajes();
    EXPECT_EQ(saldo("4300000043"), 1210.0);

    {
        tools::AsistenteAbonoRecibos a;
        ASSERT_NO_FATAL_FAILURE(marcaLosRecibosDel43(a));
        EXPECT_EQ(a.findChild<QLabel *>("Label10")->text(), "1.210,00");
        a.cmdSiguiente()->click();
        a.findChild<QToolButton *>("Picture4")->click();
        a.findChild<QCheckBox *>("Check1")->setChecked(true);
        guion().Responde(ui::vbNo);
        a.cmdSiguiente()->click();
        EXPECT_EQ(guion().Ultima().texto, "Torvex finalizó el abono de recibos. Desea procesar más recibos");
    }
    EXPECT_TRUE(recibos(factura).isEmpty());
    EXPECT_EQ(saldo("4300000043"), 0.0);

    // Saved again as it was: nothing new to collect.
    guion().Limpia();
    corrige("M4051", factura, "1");
    EXPECT_TRUE(recibos(factura).isEmpty()) << recibos(factura).join('\n').toStdString();
    EXPECT_TRUE(guion().Mensajes().contains("La factura 1 tiene cobros por 1.210,00 de recibos ya quitados de la "
                                            "cartera: los pendientes se emiten por lo que queda, 0,00."))
        << mensajes();

    // Deleted: refused, the customer's account as it was.
    borraCobrada(factura, "1.210,00");
    EXPECT_EQ(FilasGuardadas(data::BaseFacturas, "SELECT FACTURATotal FROM FacturaTabla"), QStringList{"1210"});
    EXPECT_EQ(saldo("4300000043"), 0.0);
}

// An order of 3 units reserves them; the order export sends it, the
// company's own is deleted (nothing reserved), and the other installation's
// file brings it back beside five numbers that are no document's. Those are
// refused, each named, and the order counter stays; the order received
// reserved nothing, so neither its correction, its lines served into a
// delivery note, the note's deletion nor its own deletion give back a
// reservation it never made (reserved went to -3, then -5).
TEST_F(Herramientas, UnPedidoRecibidoNoDevuelveLoQueNoReservoYUnNumeroQueNoEsDeDocumentoNoEntra)
{
    const double pedido = graba("M4030", "43", "3");
    ASSERT_EQ(pedido, 1);
    EXPECT_EQ(reservado("TORNILLO"), 3);
    QDir().mkpath(exchange::CarpetaElementosEnviados());
    ASSERT_EQ(exchange::ExportaPedidos({pedido}, "00", exchange::RutaPedidosEnviados()).toStdString(), "");
    const QString ruta = sesion().CarpetaEmpresa + "Elementos Recibidos/pedidos de Ana.mdb";
    QDir().mkpath(QFileInfo(ruta).absolutePath());
    ASSERT_TRUE(QFile::copy(exchange::RutaPedidosEnviados(), ruta));
    {
        dao::DatabaseRef recibido = dao::DBEngine::instance().CreateWorkspace().OpenDatabase(ruta);
        for (const auto &[numero, cliente] : {std::pair{1e18, "B"}, std::pair{1e300, "C"}, std::pair{-7.0, "D"},
                                               std::pair{2.5, "E"}, std::pair{0.0, "F"}})
            recibido->Execute("INSERT INTO PedidosTabla (PEDIDOSNumero, PEDIDOSCanal, PEDIDOSNombrecli, PEDIDOSFecha) "
                              "VALUES (?, '00', ?, '20/06/2026')",
                              {numero, QString::fromLatin1(cliente)});
        recibido->Close();
    }
    borra("M4030", pedido);
    EXPECT_EQ(reservado("TORNILLO"), 0);
    const auto contador = [] {
        return FilasGuardadas(data::BaseContadores,
                              "SELECT EmpNumPedidoVentas FROM ContadorTabla WHERE IdContador = '00'")
            .value(0);
    };
    EXPECT_EQ(contador(), "1");

    {
        exchange::impdocus v;
        ui::FlexGrid *reja = leeRecibidos(v, ruta);
        QStringList listados;
        for (int f = 1; f < reja->Rows(); ++f)
            listados << reja->TextMatrix(f, 2);
        EXPECT_EQ(listados, (QStringList{"1", "1e+18", "1e+300", "-7", "2,5", "0"}));
        v.Comando("TODO");
        guion().Limpia();
        guion().Responde(ui::vbOK);
        v.Comando("EMPEZAR");
        const QString motivo = "no es un número de documento (un entero de 1 a 999.999.999.999.999)";
        EXPECT_EQ(guion().Mensajes(),
                  QStringList{"Estos pedidos no se han importado:\nPedido 1e+18: " + motivo + "\nPedido 1e+300: " +
                              motivo + "\nPedido -7: " + motivo + "\nPedido 2,5: " + motivo + "\nPedido 0: " + motivo});
    }
    EXPECT_EQ(contador(), "1");
    EXPECT_EQ(FilasGuardadas(data::BasePedidos, "SELECT PEDIDOSNumero FROM PedidosTabla"), QStringList{"1"});
    EXPECT_EQ(reservado("TORNILLO"), 0);

    corrige("M4030", pedido, "5");
    EXPECT_EQ(reservado("TORNILLO"), 0);
    documents::SeleccionCiclo s{"PEDI", "00", {{pedido, "Almacenes Ibáñez", {1}}}};
    const documents::ResultadoCiclo nota = documents::GenerarAlbaranesDePedidos(s);
    ASSERT_EQ(nota.numeros.size(), 1u) << nota.error.toStdString();
    EXPECT_EQ(stock("TORNILLO"), -5);
    EXPECT_EQ(reservado("TORNILLO"), 0);
    borra("M4040", nota.numeros[0]);
    EXPECT_EQ(stock("TORNILLO"), 0);
    EXPECT_EQ(FilasGuardadas(data::BasePedidos, "SELECT PEDIDOS2DocuVa FROM PEDIDOSLineas"), QStringList{"0"});
    EXPECT_EQ(reservado("TORNILLO"), 0);
    borra("M4030", pedido);
    EXPECT_TRUE(FilasGuardadas(data::BasePedidos, "SELECT 1 FROM PedidosTabla").isEmpty()) << mensajes();
    EXPECT_EQ(reservado("TORNILLO"), 0);
}

// Delivery notes moved to another series, each then corrected or deleted
// where it went: its stock trace, what its road moved, its commission rows
// and the order it was made from go with it.
// - Note 1 of 00 (10 units) goes to 01; note 1 of 02 (3 units) comes into
//   the number freed in 00: deleted there, it gives back its own 3 (it gave
//   back the other's 10: stock -3 for -10); note 1, corrected in 01 to 12
//   units and deleted, gives back what it took.
// - A periodic note moved and deleted gives back no units (2 it never took
//   out) and puts its item's due date back, so the month is billed again.
// - A note of the representative's moved to 01 and invoiced there pays her
//   500,00 (0,00).
// - A note made from an order, moved and deleted, leaves the order pending
//   and reserved again (it was looked up in the note's new series).
TEST_F(Herramientas, UnAlbaranTrasladadoDeSerieSeLlevaLoQueCuelgaDeEl)
{
    seriesTiendaYFerias();

    const double a = graba("M4040", "43", "10");
    ASSERT_EQ(a, 1);
    ASSERT_NO_FATAL_FAILURE(traslada("Albaran", a, "00", "01"));
    serie("02");
    const double b = graba("M4040", "43", "3");
    ASSERT_EQ(b, 1);
    ASSERT_NO_FATAL_FAILURE(traslada("Albaran", b, "02", "00"));
    serie("00");
    EXPECT_EQ(stock("TORNILLO"), -13);
    borra("M4040", b);
    EXPECT_EQ(stock("TORNILLO"), -10);
    serie("01");
    corrige("M4040", a, "12");
    EXPECT_EQ(stock("TORNILLO"), -12);
    borra("M4040", a);
    EXPECT_EQ(stock("TORNILLO"), 0);
    serie("00");

    // The customer's monthly item of 2 units, due today, as a delivery note.
    fila(data::RsclientescycTabla, {{"clientescyccliente", "0000000043"}, {"clientescycarticulo", "TORNILLO"},
                                    {"clientescylineas", 1.0}, {"clientescycdescrip", "Tornillos del mes"},
                                    {"clientescycfecvcto", "20/06/2026"}, {"clientescycPE", "01"},
                                    {"clientescycprecio", 2.0}, {"clientescycT", "1"}, {"clientescycunidades", 2.0}});
    const auto vencidos = [] {
        std::vector<finance::VencimientoMarcado> v;
        const QDate junio(2026, 6, 1);
        for (const finance::FilaVencimiento &f : finance::BuscaVencimientos(junio, junio.addDays(29), false).filas)
            v.push_back({f, true});
        return v;
    };
    ASSERT_EQ(vencidos().size(), 1u);
    finance::OpcionesGeneracion o;
    o.tipoDocumento = QStringLiteral("ALBA");
    const finance::ResultadoGeneracion periodica = finance::GeneraDocumentos(vencidos(), o);
    ASSERT_EQ(periodica.documentos, 1) << mensajes();
    EXPECT_EQ(stock("TORNILLO"), 0);
    EXPECT_TRUE(vencidos().empty());
    ASSERT_NO_FATAL_FAILURE(traslada("Albaran", periodica.primero, "00", "01"));
    serie("01");
    borra("M4040", periodica.primero);
    serie("00");
    EXPECT_EQ(stock("TORNILLO"), 0);
    EXPECT_EQ(FilasGuardadas(data::BaseClientes, "SELECT clientescycfecvcto FROM clientescyctabla"),
              QStringList{"20/06/2026"});
    EXPECT_EQ(vencidos().size(), 1u);

    // The representative's note, invoiced in the series it went to.
    const double c = graba("M4040", "42", "1", "10000", "2");
    EXPECT_EQ(FilasGuardadas(data::BaseComisiones,
                             "SELECT COMIIMPCOMISION FROM COMISIONESTAB WHERE COMIDOCUMENTO = ? AND "
                             "COMISIONESDOCUMENTO = 'ALBA'",
                             {c}),
              QStringList{"500"});
    ASSERT_NO_FATAL_FAILURE(traslada("Albaran", c, "00", "01"));
    const documents::ResultadoCiclo factura =
        documents::FacturarAlbaranes({"ALBA", "01", {{c, "Ferretería Sol", {1}}}});
    ASSERT_EQ(factura.numeros.size(), 1u) << factura.error.toStdString() << mensajes();
    EXPECT_EQ(FilasGuardadas(data::BaseComisiones,
                             "SELECT COMIREPRESENTANTE, COMIIMPCOMISION FROM COMISIONESTAB WHERE COMIDOCUMENTO = ? AND "
                             "COMISIONESDOCUMENTO = 'FACT' AND COMICANAL = '01'",
                             {factura.numeros[0]}),
              QStringList{"0002|500"});
    EXPECT_EQ(stock("TORNILLO"), -1);

    // A note made from an order of 4 units.
    const double pedido = graba("M4030", "43", "4");
    EXPECT_EQ(reservado("TORNILLO"), 4);
    const documents::ResultadoCiclo nota =
        documents::GenerarAlbaranesDePedidos({"PEDI", "00", {{pedido, "Almacenes Ibáñez", {1}}}});
    ASSERT_EQ(nota.numeros.size(), 1u) << nota.error.toStdString();
    EXPECT_EQ(reservado("TORNILLO"), 0);
    EXPECT_EQ(stock("TORNILLO"), -5);
    ASSERT_NO_FATAL_FAILURE(traslada("Albaran", nota.numeros[0], "00", "01"));
    serie("01");
    borra("M4040", nota.numeros[0]);
    serie("00");
    EXPECT_EQ(stock("TORNILLO"), -1);
    EXPECT_EQ(FilasGuardadas(data::BasePedidos, "SELECT PEDIDOS2DocuVa FROM PEDIDOSLineas WHERE PEDIDOS2Numero = ?",
                             {pedido}),
              QStringList{"0"});
    EXPECT_EQ(reservado("TORNILLO"), 4);
    borra("M4030", pedido);
    EXPECT_EQ(reservado("TORNILLO"), 0);
}

// A header's figures as stored: sum, VAT, total, first class's base and VAT.
QString cifras(double factura)
{
    return FilasGuardadas(data::BaseFacturas,
                          "SELECT FACTURASuma, FACTURAIVA, FACTURATotal, FACTURABases1, FACTURACuotas1 FROM FacturaTabla "
                          "WHERE FACTURANumero = ? AND FACTURACanal = '00'",
                          {factura})
        .value(0);
}
QStringList importesDeLineas(double factura)
{
    return FilasGuardadas(data::BaseFacturas,
                          "SELECT FACTURAS2Importe FROM FACTURASLineas WHERE FACTURAS2Numero = ? AND FACTURAS2Canal = "
                          "'00' ORDER BY FACTURAS2Linea",
                          {factura});
}

// A company kept in pesetas converted into euros from the main window's
// menu. The creation path's company is in euros: refused first, naming its
// currency. Set to pesetas in the company window, it invoices, in June:
// 10.000 to the representative's customer (500 of commission, settled in
// June); 1.000 (1.210 in two receipts of 605, the first collected and taken
// out of the portfolio); two lines of 175 and 177; one of 101 (122 with its
// VAT); and a form 115 is filed for 114,19 euros. After the run each
// document adds up to its total (receipts 3,64 + 3,63 for 7,27; lines 1,05
// + 1,07 for 2,12; 0,61 + 0,12 for 0,73), the collection reads 3,64, the
// commission 3,01 as June paid it, and the form stays as filed; no
// shop's box appears, the run says when it ends, and the company is in
// euros: July's settlement pays nothing (-496,99), June printed again reads
// 60,10 and 3,01, the invoice collected in part is corrected to 14,54
// (refused: "cobros por 605,00, más que su nuevo total") and refused
// deletion naming 3,64, and an invoice typed next is in euros.
TEST_F(Herramientas, UnaEmpresaEnPesetasPasaAEurosConCadaDocumentoCuadrado)
{
    // A company in euros is told so before anything is asked.
    convierte({ui::vbOK});
    ASSERT_EQ(guion().Mensajes().size(), 1) << mensajes();
    EXPECT_EQ(guion().Mensajes()[0], "La moneda de esta empresa es Euros, no Pesetas: sus importes no se convierten "
                                     "a Euros. No se ha convertido nada.");
    EXPECT_EQ(FilasGuardadas(data::BaseArticulos, "SELECT TarifaPrecioVenta7 FROM ArticulosTabla"),
              QStringList{"1.25"});

    ASSERT_NO_FATAL_FAILURE(EligeMonedaBase(torvex->instalacion.empresa, QStringLiteral("PTS Pesetas")));
    ASSERT_EQ(session::estado().MonedaBase, "Pesetas");
    ASSERT_NO_FATAL_FAILURE(PermiteCorregirFacturas(torvex->instalacion.empresa));
    const double a = graba("M4051", "42", "1", "10000", "2");
    const double b = graba("M4051", "43", "1", "1000");
    const double e = graba("M4051", "43", {{"1", "175"}, {"1", "177"}});
    const double f = graba("M4051", "43", "1", "101");
    ASSERT_EQ(std::vector<double>({a, b, e, f}), std::vector<double>({1, 2, 3, 4}));
    EXPECT_EQ(cifras(b), "1000|210|1210|1000|210");
    EXPECT_EQ(recibos(b), (QStringList{"605,00 0,00 605,00", "605,00 0,00 605,00"}));
    {
        const QStringList primero = FilasGuardadas(data::BaseRecibosCartera,
                                                   "SELECT ACUCARTERACODIGO, ACUCARTERANUMRECIBO FROM ACUCARTERATABLA "
                                                   "WHERE ACUCARTERAFACTURA = ? ORDER BY "
                                                   "CAST(ACUCARTERANUMRECIBO AS REAL) LIMIT 1",
                                                   {b});
        ASSERT_EQ(primero.size(), 1);
        finance::PeticionLiquidacion p;
        p.clave = {"2026", primero[0].section('|', 0, 0), b, primero[0].section('|', 1, 1), "00"};
        p.cliente = QStringLiteral("0000000043");
        p.importe = 605;
        p.banco = QStringLiteral("9999");
        p.serie = QStringLiteral("00");
        p.fecha = QDate(2026, 6, 25);
        ASSERT_EQ(finance::LiquidaRecibo(p, true), finance::ResultadoLiquidacion::Liquidado) << mensajes();
    }
    masters::ComiRepresent comisiones;
    FijaAhora(QDateTime(QDate(2026, 7, 1), QTime(10, 0)));
    ImprimeLiquidacion(comisiones, guion(), QDate(2026, 6, 1), QDate(2026, 6, 30));
    EXPECT_EQ(FilasGuardadas(data::BaseComisiones, "SELECT LIQLCOMISION FROM LIQUIDACIONESLINEAS"), QStringList{"500"});
    data::BaseModelo115->Execute("INSERT INTO MODEL115 (EMPRES115, PERIO115, RET115, TOT115) VALUES (?, '2T', 114.19, "
                                 "114.19)",
                                 {torvex->instalacion.empresa});

    // What waits for the accounting export leaves first, in pesetas. The
    // run: the main window's question, the converter's, no backup, and its
    // last word.
    exportaLaContabilidad(freshDir(QStringLiteral("contabilidad")));
    convierte({ui::vbYes, ui::vbYes, ui::vbNo, ui::vbOK});
    ASSERT_EQ(guion().Mensajes().size(), 4) << mensajes();
    EXPECT_EQ(guion().Mensajes()[3], "TorVex ha terminado la conversión: los importes de la empresa están en Euros, su "
                                     "moneda desde ahora.");
    EXPECT_EQ(session::estado().MonedaBase, "EUR");
    EXPECT_EQ(cifras(b), "6.01|1.26|7.27|6.01|1.26");
    EXPECT_EQ(recibos(b), QStringList{"3,63 0,00 3,63"});
    EXPECT_EQ(FilasGuardadas(data::BaseRecibosCartera, "SELECT LIQUIIMPORTE FROM RECIBOSLIQUIDADOS"), QStringList{"3.64"});
    EXPECT_EQ(importesDeLineas(e), (QStringList{"1.05", "1.07"}));
    EXPECT_EQ(cifras(e).section('|', 0, 0), "2.12");
    EXPECT_EQ(cifras(f), "0.61|0.12|0.73|0.61|0.12");
    EXPECT_EQ(FilasGuardadas(data::BaseComisiones, "SELECT COMIIMPCOMISION FROM COMISIONESTAB WHERE COMIDOCUMENTO = ?",
                             {a}),
              QStringList{"3.01"});
    EXPECT_EQ(FilasGuardadas(data::BaseComisiones, "SELECT LIQLCOMISION FROM LIQUIDACIONESLINEAS"), QStringList{"3.01"});
    EXPECT_EQ(FilasGuardadas(data::BaseModelo115, "SELECT TOT115 FROM MODEL115"), QStringList{"114.19"});

    // Converting it again is refused, naming its currency now, with no question first.
    convierte({ui::vbOK});
    EXPECT_EQ(guion().Mensajes(), QStringList{"La moneda de esta empresa es Euros, no Pesetas: sus importes no se "
                                              "convierten a Euros. No se ha convertido nada."});

    FijaAhora(QDateTime(QDate(2026, 8, 1), QTime(10, 0)));
    const QString julio = ImprimeLiquidacion(comisiones, guion(), QDate(2026, 7, 1), QDate(2026, 7, 31));
    EXPECT_TRUE(julio.contains(QRegularExpression(QStringLiteral("Total a liquidar\\s+0,00\\s+0,00"))))
        << julio.toStdString();
    const QString junio = ImprimeLiquidacion(comisiones, guion(), QDate(2026, 6, 1), QDate(2026, 6, 30), ui::vbNo);
    EXPECT_TRUE(junio.contains(QRegularExpression(QStringLiteral("Total a liquidar\\s+60,10\\s+3,01"))))
        << junio.toStdString();

    guion().Limpia();
    guion().Responde(ui::vbOK);
    corrige("M4051", b, "1", "12,02");
    EXPECT_TRUE(guion().Mensajes().contains("La factura 2 tiene cobros por 3,64 de recibos ya quitados de la cartera: "
                                            "los pendientes se emiten por lo que queda, 10,90."))
        << mensajes();
    EXPECT_EQ(cifras(b), "12.02|2.52|14.54|12.02|2.52");
    EXPECT_EQ(recibos(b), QStringList{"10,90 0,00 10,90"});
    borraCobrada(b, "3,64");

    const double g = graba("M4051", "43", "1", "10");
    EXPECT_EQ(cifras(g), "10|2.1|12.1|10|2.1");
}

// A company kept in pesetas whose invoice of 1.210 waits for the accounting
// export: "Conversión a Euros" is refused before its question, naming the lines and
// where they are sent from, and nothing is converted (the lines went to the
// outside books in euros under a figure posted in pesetas: 1210.00 read as
// euros). Sent, they leave in pesetas; the run then converts, and the next
// invoice's lines leave in euros: each file in one currency, the outside
// books switching where the company did.
TEST_F(Herramientas, UnaEmpresaConLineasPorExportarNoSeConvierteHastaQueSalen)
{
    ASSERT_NO_FATAL_FAILURE(EligeMonedaBase(torvex->instalacion.empresa, QStringLiteral("PTS Pesetas")));
    const double b = graba("M4051", "43", "1", "1000");
    ASSERT_EQ(b, 1);

    convierte({ui::vbOK});
    ASSERT_EQ(guion().Mensajes().size(), 1) << mensajes();
    EXPECT_EQ(guion().Mensajes()[0],
              "Hay 4 líneas esperando la exportación contable (Diario 3, Iva 1), anotadas en Pesetas: expórtelas antes "
              "de convertir, en Utilidades → Importación/Exportación → Fichero contable externo, para que la "
              "contabilidad externa las reciba en la moneda en que se anotaron. No se ha convertido nada.");
    EXPECT_EQ(cifras(b), "1000|210|1210|1000|210");
    EXPECT_EQ(session::estado().MonedaBase, "Pesetas");

    const auto cliente = [](const QStringList &lineas) {
        QStringList out;
        for (const QString &l : lineas)
            if (l.startsWith(QLatin1String("4300000043,")))
                out << l.section(u',', 8, 9);
        return out;
    };
    EXPECT_EQ(cliente(exportaLaContabilidad(freshDir(QStringLiteral("antes")))), QStringList{"D,1210.00"});
    convierte({ui::vbYes, ui::vbYes, ui::vbNo, ui::vbOK});
    EXPECT_EQ(guion().Ultima().texto, "TorVex ha terminado la conversión: los importes de la empresa están en Euros, "
                                      "su moneda desde ahora.");
    EXPECT_EQ(cifras(b), "6.01|1.26|7.27|6.01|1.26");
    graba("M4051", "43", "1", "10");
    EXPECT_EQ(cliente(exportaLaContabilidad(freshDir(QStringLiteral("despues")))), QStringList{"D,12.10"});
}

// A company kept in pesetas with a remittance of the first receipts of two
// invoices of 1.210 (605 + 605 each). Converted into euros, each invoice's
// receipts read 3,64 + 3,63 and the remittance 3,64 + 3,64 = 7,28, what its
// receipts sent to the bank (it read 1.210 converted alone, 7,27); the bank
// file made afterwards debits 3,64 twice under a total of 7,28.
TEST_F(Herramientas, LaRemesaDeUnaEmpresaConvertidaSumaSusRecibos)
{
    ASSERT_NO_FATAL_FAILURE(EligeMonedaBase(torvex->instalacion.empresa, QStringLiteral("PTS Pesetas")));
    // The customer's account, active, which his receipts take to the bank.
    fila(data::RsCLIBANCOSDISP, {{"CLIBANCOSCODIGO", "0000000043"}, {"CLIBANCOSBANCO", "Caja Rural"},
                                 {"CLIBANCOSENTIDAD", "3058"}, {"CLIBANCOSSUCURSAL", "0990"},
                                 {"CLIBANCOSDIGITO", "27"}, {"CLIBANCOSCUENTA", "1234567890"},
                                 {"CLIBANCOSACTIVA", "1"}});
    // The bank, made in its window with the accounts it proposes, and the
    // company's data for its files, as its "Soporte Magnético" tab keeps them.
    {
        masters::Bancos v;
        activa(v);
        escribe(qobject_cast<QLineEdit *>(v.Control("Text1")), "2");
        qobject_cast<QLineEdit *>(v.Control("Text2"))->setText(QStringLiteral("Banco del Ebro"));
        QTest::keyClick(&v, Qt::Key_G, Qt::AltModifier);
    }
    ASSERT_TRUE(data::BuscaFila(data::RsENTIDAD, "ENTIDADINDICE", {"0002"})) << mensajes();
    data::GrabaFila(data::RsENTIDAD, [] {
        dao::Recordset &e = *data::RsENTIDAD;
        e.Edit();
        for (const auto &[campo, valor] : {std::pair{"ENTORDENANIF", "B43000000"}, {"ENTORDENANOMBRE", "Tornillos Sur"},
                                           {"ENTORDENAENTIDAD", "2100"}, {"ENTORDENASUCURSAL", "0418"},
                                           {"ENTORDENADIGITO", "45"}, {"ENTORDENACUENTA", "0200051332"}})
            e.setValue(campo, QString::fromLatin1(valor));
    });
    const double a = graba("M4051", "43", "1", "1000");
    const double b = graba("M4051", "43", "1", "1000");
    ASSERT_EQ(std::vector<double>({a, b}), std::vector<double>({1, 2}));

    finance::PeticionRemesa p;
    p.banco = QStringLiteral("0002");
    p.cartera = QStringLiteral("0001");
    p.ejercicio = QStringLiteral("2026");
    p.serie = QStringLiteral("00");
    p.fecha = QDate(2026, 6, 20);
    for (double f : {a, b})
        p.recibos.push_back({FilasGuardadas(data::BaseRecibosCartera,
                                            "SELECT ACUCARTERANUMRECIBO FROM ACUCARTERATABLA WHERE ACUCARTERAFACTURA = ? "
                                            "ORDER BY ACUCARTERAVENCIMIENTO LIMIT 1",
                                            {f})
                                 .value(0),
                             f, {}, QStringLiteral("00")});
    ASSERT_EQ(finance::GeneraRemesa(p).estado, finance::ResultadoRemesa::Estado::Generada) << mensajes();
    const auto remesa = [] {
        return FilasGuardadas(data::BaseRecibosCartera, "SELECT REMESAIMPORTE, REMESAPENDIENTE FROM REMESAS");
    };
    EXPECT_EQ(remesa(), QStringList{"1210|1210"});

    exportaLaContabilidad(freshDir(QStringLiteral("contabilidad")));
    convierte({ui::vbYes, ui::vbYes, ui::vbNo, ui::vbOK});
    EXPECT_EQ(guion().Ultima().texto, "TorVex ha terminado la conversión: los importes de la empresa están en Euros, "
                                      "su moneda desde ahora.");
    for (double f : {a, b})
        EXPECT_EQ(recibos(f), (QStringList{"3,64 0,00 3,64", "3,63 0,00 3,63"})) << f;
    EXPECT_EQ(remesa(), QStringList{"7.28|7.28"});

    // Its bank file, as the remittances' list gives it with every receipt ticked.
    const std::vector<finance::RemesaDelEjercicio> remesas = finance::LeeRemesasDelEjercicio(QStringLiteral("2026"));
    ASSERT_EQ(remesas.size(), 1u);
    finance::RemesaMarcada m{remesas[0].numero, remesas[0].banco, remesas[0].fecha.toDate(),
                             finance::FechaCargo(remesas[0]), {}};
    for (const finance::ReciboDeRemesa &r : remesas[0].recibos)
        m.recibos.push_back({r, true});
    guion().Limpia();
    const QStringList escritos = finance::GeneraFicherosRemesa({m}, QString(), sesion().CarpetaEmpresa,
                                                               sesion().EmpresaActiva, false);
    ASSERT_EQ(escritos.size(), 1) << mensajes();
    QFile fichero(sesion().CarpetaEmpresa + escritos[0]);
    ASSERT_TRUE(fichero.open(QIODevice::ReadOnly));
    QStringList cargos;
    QString total;
    for (const QString &l : QString::fromLatin1(fichero.readAll()).split(QStringLiteral("\r\n"))) {
        if (l.startsWith(QLatin1String("5680")))
            cargos << l.mid(88, 10);
        if (l.startsWith(QLatin1String("5880")))
            total = l.mid(88, 10);
    }
    EXPECT_EQ(cargos, (QStringList{"0000000364", "0000000364"}));
    EXPECT_EQ(total, "0000000728");
}

// A delivery note moved to series 01 after one of its lines was invoiced in
// 00: the link is followed to the invoice where it is.
// - Note 1 (1, 2 and 4 units), its second line invoiced: saved again in 01
//   without its first line, its lines are renumbered, and the invoice names
//   the carried one by its new number; deleting the invoice leaves that line
//   pending again (it named line 2, gone, and the line stayed invoiced).
// - Note 2 (3 and 5 units), its first line invoiced: deleted in 01, it
//   gives back its pending 5 units and hands the invoiced 3 over to the
//   invoice, which gives them back when it is deleted in turn (they stayed
//   out: stock -9 for -6).
TEST_F(Herramientas, UnAlbaranTrasladadoSigueASuFacturaEnLaSerieDondeEsta)
{
    ASSERT_NO_FATAL_FAILURE(PermiteCorregirFacturas(torvex->instalacion.empresa));
    data::BaseContadores->Execute("INSERT INTO ContadorTabla (IdContador, Noserie) VALUES ('01', 'Tienda')");
    data::RellenaComboCanales();
    const auto lineas = [](double nota) {
        return FilasGuardadas(data::BaseAlbaranes,
                              "SELECT ALBARAN2Linea, ALBARAN2Cantidad, ALBARAN2DocuVa FROM ALBARANESLineas WHERE "
                              "ALBARAN2Numero = ? AND ALBARAN2Canal = '01' ORDER BY ALBARAN2Linea",
                              {nota});
    };
    const auto factura = [](double nota, double linea) {
        const documents::ResultadoCiclo f =
            documents::FacturarAlbaranes({"ALBA", "00", {{nota, "Almacenes Ibáñez", {linea}}}});
        EXPECT_EQ(f.numeros.size(), 1u) << f.error.toStdString();
        return f.numeros.empty() ? 0.0 : f.numeros[0];
    };

    const double uno = graba("M4040", "43", {{"1"}, {"2"}, {"4"}});
    ASSERT_EQ(uno, 1);
    const double f1 = factura(uno, 2);
    EXPECT_EQ(stock("TORNILLO"), -7);
    ASSERT_NO_FATAL_FAILURE(traslada("Albaran", uno, "00", "01"));
    serie("01");
    {
        documents::IMFAC *w = reabre("M4040", uno);
        ASSERT_NE(w, nullptr);
        w->CUERPOFA->Select(1, 0);
        RespondeMenu(QStringLiteral("Eliminar linea"), [&] { emit w->CUERPOFA->MouseUp(Qt::RightButton, {}, {}); });
        ASSERT_EQ(w->CUERPOFA->TextMatrix(1, C::Cantidad), "2");
        lateral(w, "GRABAR");
        cierra(w);
    }
    EXPECT_EQ(lineas(uno), (QStringList{"1|2|1", "2|4|0"})) << mensajes();
    EXPECT_EQ(stock("TORNILLO"), -6);
    serie("00");
    borra("M4051", f1);
    EXPECT_EQ(lineas(uno), (QStringList{"1|2|0", "2|4|0"})) << mensajes();
    EXPECT_EQ(stock("TORNILLO"), -6);

    const double dos = graba("M4040", "43", {{"3"}, {"5"}});
    ASSERT_EQ(dos, 2);
    const double f2 = factura(dos, 1);
    EXPECT_EQ(stock("TORNILLO"), -14);
    ASSERT_NO_FATAL_FAILURE(traslada("Albaran", dos, "00", "01"));
    serie("01");
    borra("M4040", dos);
    EXPECT_TRUE(lineas(dos).isEmpty()) << mensajes();
    EXPECT_EQ(stock("TORNILLO"), -9);
    serie("00");
    borra("M4051", f2);
    EXPECT_EQ(stock("TORNILLO"), -6);
}

// A quotation of 3 units made into order 1, which goes to series 01; then
// the other installation's order 1 of series 00, made of its own quotation
// 1, received. Its lines name none of this company's documents (they kept
// the other's quotation number), and deleting it leaves this company's
// quotation carried into order 1 of 01 (it was released by the coincidence
// of numbers: pending again while its order stands). Order 1 deleted in 01
// releases it and what it reserved.
TEST_F(Herramientas, UnPedidoRecibidoNoLiberaLoQueEsDeLaEmpresa)
{
    data::BaseContadores->Execute("INSERT INTO ContadorTabla (IdContador, Noserie) VALUES ('01', 'Tienda')");
    data::RellenaComboCanales();
    const double presupuesto = graba("M4020", "43", "3");
    ASSERT_EQ(presupuesto, 1);
    const documents::ResultadoCiclo hecho =
        documents::GenerarPedidosDePresupuestos({"PRES", "00", {{presupuesto, "Almacenes Ibáñez", {1}}}});
    ASSERT_EQ(hecho.numeros, std::vector<double>{1}) << hecho.error.toStdString();
    const auto llevado = [] { return FilasGuardadas(data::BasePresupuestos, "SELECT PRECOM2DocuVa FROM PresupuestoLineas"); };
    EXPECT_EQ(llevado(), QStringList{"1"});
    EXPECT_EQ(reservado("TORNILLO"), 3);
    ASSERT_NO_FATAL_FAILURE(traslada("Pedido", 1, "00", "01"));

    // The other installation's file: its order 1 of series 00, of its quotation 1.
    QDir().mkpath(exchange::CarpetaElementosEnviados());
    ASSERT_EQ(exchange::ExportaPedidos({1}, "01", exchange::RutaPedidosEnviados()).toStdString(), "");
    const QString ruta = sesion().CarpetaEmpresa + "Elementos Recibidos/pedidos de Ana.mdb";
    QDir().mkpath(QFileInfo(ruta).absolutePath());
    ASSERT_TRUE(QFile::copy(exchange::RutaPedidosEnviados(), ruta));
    {
        dao::DatabaseRef recibido = dao::DBEngine::instance().CreateWorkspace().OpenDatabase(ruta);
        recibido->Execute("UPDATE PedidosTabla SET PEDIDOSCanal = '00'");
        recibido->Execute("UPDATE PEDIDOSLineas SET PEDIDOS2Canal = '00'");
        EXPECT_EQ(recibido->Lookup("SELECT PEDIDOS2DocuViene FROM PEDIDOSLineas").toDouble(), 1);
        recibido->Close();
    }
    serie("00");
    {
        exchange::impdocus v;
        ui::FlexGrid *reja = leeRecibidos(v, ruta);
        ASSERT_EQ(reja->Rows(), 2);
        reja->Select(1, 3);
        QTest::keyClick(reja, Qt::Key_Space);
        ASSERT_EQ(reja->CellChecked(1, 3), ui::FlexGrid::Checked);
        guion().Limpia();
        v.Comando("EMPEZAR");
        EXPECT_TRUE(guion().Mensajes().isEmpty()) << mensajes();
    }
    EXPECT_EQ(FilasGuardadas(data::BasePedidos,
                             "SELECT PEDIDOS2DocuViene FROM PEDIDOSLineas WHERE PEDIDOS2Canal = '00'"),
              QStringList{"0"});
    EXPECT_EQ(reservado("TORNILLO"), 3);

    borra("M4030", 1);
    EXPECT_TRUE(FilasGuardadas(data::BasePedidos, "SELECT 1 FROM PedidosTabla WHERE PEDIDOSCanal = '00'").isEmpty())
        << mensajes();
    EXPECT_EQ(llevado(), QStringList{"1"});
    EXPECT_EQ(reservado("TORNILLO"), 3);
    serie("01");
    borra("M4030", 1);
    serie("00");
    EXPECT_EQ(llevado(), QStringList{"0"});
    EXPECT_EQ(reservado("TORNILLO"), 0);
}

// Receipts listed, then their invoice deleted at another workstation and
// invoice 1 of another series typed for the same customer and amount, whose
// receipts take the same numbers in the same portfolio: what was listed is
// not those. The receipts' credit wizard refuses its run, naming the listed
// receipts by their series (it credited the new invoice's); the portfolio's
// "Pagado" on a row listed before tells that its receipt is gone and posts
// nothing (it collected the new invoice's receipt and took it out of the
// portfolio).
TEST_F(Herramientas, UnReciboListadoNoEsElDeOtraSerieQueTomoSuNumero)
{
    ASSERT_NO_FATAL_FAILURE(PermiteCorregirFacturas(torvex->instalacion.empresa));
    seriesTiendaYFerias();
    const auto numeros = [](const char *serie) {
        return FilasGuardadas(data::BaseRecibosCartera,
                              "SELECT ACUCARTERANUMRECIBO FROM ACUCARTERATABLA WHERE ACUCARTERAFACTURA = 1 AND "
                              "ACUCARTERACANAL = ? ORDER BY CAST(ACUCARTERANUMRECIBO AS REAL)",
                              {QString::fromLatin1(serie)});
    };
    // Invoice 1 of one series gone, invoice 1 of another made in its place.
    const auto otroPuesto = [&](const char *de, const char *a) {
        serie(de);
        borra("M4051", 1);
        serie(a);
        EXPECT_EQ(graba("M4051", "43", "1", "1000"), 1);
        serie("00");
    };

    ASSERT_EQ(graba("M4051", "43", "1", "1000"), 1);
    const QStringList listados = numeros("00");
    ASSERT_EQ(listados.size(), 2);
    {
        tools::AsistenteAbonoRecibos a;
        ASSERT_NO_FATAL_FAILURE(marcaLosRecibosDel43(a));
        a.cmdSiguiente()->click();
        a.findChild<QToolButton *>("Picture4")->click();
        otroPuesto("00", "01");
        ASSERT_EQ(numeros("01"), listados);
        guion().Limpia();
        guion().Responde(ui::vbOK);
        a.cmdSiguiente()->click();
        EXPECT_EQ(guion().Mensajes(),
                  QStringList{QStringLiteral("No se ha abonado ningún recibo: Otro puesto ha cambiado estos recibos "
                                             "desde que se listaron: recibo %1 de la factura 1 de la serie 00 (ya no "
                                             "existe); recibo %2 de la factura 1 de la serie 00 (ya no existe). Vuelva "
                                             "a elegirlos en la lista.")
                                  .arg(listados[0], listados[1])});
    }
    EXPECT_EQ(recibos(1, "01"), (QStringList{"605,00 0,00 605,00", "605,00 0,00 605,00"}));

    // The portfolio lists invoice 1 of 01's receipts; then the same swap, into 02.
    finance::cartera c;
    c.resize(1150, 720);
    activa(c);
    ui::FlexGrid &g = *c.APEGAR();
    int fila = -1;
    for (int f = 2; f < g.Rows() && fila < 0; ++f)
        if (c.TipoDeFila(f) == finance::cartera::Fila::Recibo && g.TextMatrix(f, 0).trimmed() == listados[0])
            fila = f;
    ASSERT_GE(fila, 2);
    otroPuesto("01", "02");
    ASSERT_EQ(numeros("02"), listados);
    guion().Limpia();
    guion().Responde(ui::vbOK);
    g.Select(fila, 0);
    RespondeMenu(QStringLiteral("Pagado"), [&] { emit g.MouseUp(Qt::RightButton, {}, QPoint(5, 5)); });
    EXPECT_EQ(guion().Mensajes(), QStringList{QStringLiteral("El recibo %1 de la factura 1 de la serie 01 ya no existe: "
                                                             "otro puesto lo ha quitado desde que se listó. No se ha "
                                                             "dado por cobrado.")
                                                  .arg(listados[0])});
    EXPECT_EQ(recibos(1, "02"), (QStringList{"605,00 0,00 605,00", "605,00 0,00 605,00"}));
}

// The lines' extended rows as stored: "series number line kind serial".
QStringList extendidos()
{
    return FilasGuardadas(data::BaseCaducidades,
                          "SELECT canalex, docuex, lineaex, extendocumento, serieex FROM extendido ORDER BY canalex, "
                          "docuex, lineaex");
}

// Delivery note 00/1 of one unit whose line has serial number SN-0001, a
// warranty to 20/06/2028 and supplier 0000000050, saved in its window:
// Garantías answers a claim on SN-0001 with it. Moved to series 01, it shows
// them loaded there and keeps them saved again (they stayed under 00/1: it
// showed none, and its save lost them for good); note 02/1, with none,
// moved into the freed 00/1 shows none and its save writes none (it showed
// SN-0001 and wrote it as its own). Deleted, the note takes them with it,
// and so does an invoice: Garantías finds no sale (it listed the deleted
// ones).
TEST_F(Herramientas, ElNumeroDeSerieVaConSuLineaTrasladadaOBorrada)
{
    ASSERT_NO_FATAL_FAILURE(PermiteCorregirFacturas(torvex->instalacion.empresa));
    seriesTiendaYFerias();

    const double nota = grabaConSerie("M4040", "43", "SN-0001");
    ASSERT_EQ(nota, 1);
    EXPECT_EQ(extendidos(), QStringList{"00|1|1|ALBA|SN-0001"});
    EXPECT_EQ(garantias("SN-0001", "Albarán"), QStringList{"Albarán 00/1 TORNILLO 20/06/2028 0000000050"});

    ASSERT_NO_FATAL_FAILURE(traslada("Albaran", nota, "00", "01"));
    EXPECT_EQ(extendidos(), QStringList{"01|1|1|ALBA|SN-0001"});
    serie("01");
    EXPECT_EQ(serieMostrada("M4040", nota), "0000000050 SN-0001 20/06/2028");
    corrige("M4040", nota, "1");
    EXPECT_EQ(extendidos(), QStringList{"01|1|1|ALBA|SN-0001"});

    serie("02");
    const double otra = graba("M4040", "43", "2");
    ASSERT_EQ(otra, 1);
    ASSERT_NO_FATAL_FAILURE(traslada("Albaran", otra, "02", "00"));
    serie("00");
    EXPECT_EQ(serieMostrada("M4040", otra), "  ");
    corrige("M4040", otra, "3");
    EXPECT_EQ(extendidos(), QStringList{"01|1|1|ALBA|SN-0001"});

    serie("01");
    borra("M4040", nota);
    serie("00");
    EXPECT_EQ(extendidos(), QStringList());
    EXPECT_EQ(garantias("SN-0001", "Albarán"), QStringList());

    const double factura = grabaConSerie("M4051", "43", "SN-0002");
    ASSERT_EQ(factura, 1);
    EXPECT_EQ(garantias("SN-0002", "Factura"), QStringList{"Factura 00/1 TORNILLO 20/06/2028 0000000050"});
    borra("M4051", factura);
    EXPECT_EQ(extendidos(), QStringList());
    EXPECT_EQ(garantias("SN-0002", "Factura"), QStringList());
}

// Order 00/1 whose line has serial number SN-0009, sent to another office
// and its file taken in again: the received order takes the place of the
// stored one with the lines it came with, and the serial number, which the
// file does not carry, goes with the order it replaces (the received order
// showed it on its line, and its next save wrote it as its own).
TEST_F(Herramientas, UnPedidoRecibidoNoMuestraElNumeroDeSerieDelQueSustituye)
{
    const double pedido = grabaConSerie("M4030", "43", "SN-0009");
    ASSERT_EQ(pedido, 1);
    EXPECT_EQ(extendidos(), QStringList{"00|1|1|PEDI|SN-0009"});
    QDir().mkpath(exchange::CarpetaElementosEnviados());
    ASSERT_EQ(exchange::ExportaPedidos({pedido}, "00", exchange::RutaPedidosEnviados()).toStdString(), "");
    const QString ruta = sesion().CarpetaEmpresa + "Elementos Recibidos/pedidos de Ana.mdb";
    QDir().mkpath(QFileInfo(ruta).absolutePath());
    ASSERT_TRUE(QFile::copy(exchange::RutaPedidosEnviados(), ruta));
    {
        exchange::impdocus v;
        ui::FlexGrid *reja = leeRecibidos(v, ruta);
        ASSERT_EQ(reja->Rows(), 2);
        reja->setCellChecked(ui::CellRange(1, 3), ui::FlexGrid::Checked);
        guion().Limpia();
        v.Comando("EMPEZAR");
        EXPECT_TRUE(guion().Mensajes().isEmpty()) << mensajes();
    }
    EXPECT_EQ(extendidos(), QStringList()) << mensajes();
    EXPECT_EQ(serieMostrada("M4030", pedido), "  ");
}

// The delivery-note link of the production orders, read in the workshop's
// file as TORVEX leaves it closed: "order kind series number".
QStringList enlacesDeOrdenes()
{
    dao::DatabaseRef prod =
        data::EspacioTrabajo().OpenDatabase(data::RutaEmpresa(QStringLiteral("PROD.MDB")), dao::OpenMode::ReadOnly);
    const QStringList l = FilasGuardadas(prod, "SELECT NORDEN, DOCUVATIPO, CANAL, DOCUVA FROM PRODUCCION ORDER BY NORDEN");
    prod->Close();
    return l;
}

// Production order 2600000001 of 2 units of the article, finished and
// processed into delivery note 00/1 for customer 43, as the production
// program does it on the company (its file open for it, closed again):
// TORVEX, which does not open the workshop's file, moves the note to series
// 01, and the order names it there (it looked for it in 00, and processing
// it again made a second note for the same goods); the note deleted in
// TORVEX's window takes the order's link with it, so note 02/1 moved into
// the freed 01/1 is no order's (it was taken for the order's own, and
// processing the order rewrote it). Processed again, the order makes a note
// of its own, 00/2, and leaves 01/1 as it was.
TEST_F(Herramientas, ElAlbaranDeUnaOrdenDeProduccionLaLlevaConsigo)
{
    seriesTiendaYFerias();
    data::OrdenProduccion o;
    o.numero = QStringLiteral("2600000001");
    o.codart = QStringLiteral("TORNILLO");
    o.descart = QStringLiteral("Tornillos");
    o.unidades = 2;
    o.estado = data::Finalizado;
    o.almacenDestino = QStringLiteral("0001");
    o.cliente = QStringLiteral("0000000043");
    // The production program's work on the company, with its file.
    const auto enProduccion = [&](const std::function<void()> &trabajo) {
        data::CreaBDProd();
        data::AbreBDProd();
        trabajo();
        data::CierraBDProd();
    };
    double nota = 0;
    enProduccion([&] {
        QString aviso;
        nota = produccion::AlbaranDeOrden(o, QStringLiteral("00"), &aviso);
        EXPECT_EQ(aviso, QString());
    });
    ASSERT_EQ(nota, 1) << mensajes();
    EXPECT_EQ(stock("TORNILLO"), 0);
    EXPECT_EQ(enlacesDeOrdenes(), QStringList{"2600000001|ALBA|00|1"});

    ASSERT_NO_FATAL_FAILURE(traslada("Albaran", nota, "00", "01"));
    EXPECT_EQ(enlacesDeOrdenes(), QStringList{"2600000001|ALBA|01|1"});
    enProduccion([&] {
        QString aviso;
        EXPECT_EQ(produccion::AlbaranDeOrden(*data::LeeOrden(o.numero), QStringLiteral("00"), &aviso), nota) << aviso.toStdString();
    });
    EXPECT_EQ(FilasGuardadas(data::BaseAlbaranes, "SELECT ALBARANNumero, ALBARANCanal FROM AlbaranesTabla"),
              QStringList{"1|01"});
    EXPECT_EQ(stock("TORNILLO"), 0);

    serie("01");
    borra("M4040", nota);
    EXPECT_EQ(enlacesDeOrdenes(), QStringList{"2600000001|||"});
    EXPECT_EQ(stock("TORNILLO"), 2);
    serie("02");
    const double otra = graba("M4040", "43", "5");
    ASSERT_EQ(otra, 1);
    ASSERT_NO_FATAL_FAILURE(traslada("Albaran", otra, "02", "01"));
    serie("00");
    EXPECT_EQ(enlacesDeOrdenes(), QStringList{"2600000001|||"});
    enProduccion([&] {
        QString aviso;
        EXPECT_EQ(produccion::AlbaranDeOrden(*data::LeeOrden(o.numero), QStringLiteral("00"), &aviso), 2) << aviso.toStdString();
    });
    EXPECT_EQ(FilasGuardadas(data::BaseAlbaranes,
                             "SELECT ALBARANNumero, ALBARANCanal, ALBARAN2Cantidad FROM AlbaranesTabla JOIN ALBARANESLineas "
                             "ON ALBARAN2Numero = ALBARANNumero AND ALBARAN2Canal = ALBARANCanal ORDER BY ALBARANCanal"),
              (QStringList{"2|00|2", "1|01|5"}));
    EXPECT_EQ(enlacesDeOrdenes(), QStringList{"2600000001|ALBA|00|2"});
    EXPECT_EQ(stock("TORNILLO"), -5);
}

} // namespace

// A company whose prices keep three decimals: an article at 0,125 € and an
// invoice of 8 at that price (1,00) through the conversion to pesetas and
// back: in pesetas the price is 0,125 ×
// 166,386 = 20,79825, not a whole peseta, and back in euros 0,125 on the
// article and on the invoice's line, as it was (it came back 0,13 from 21
// pesetas), the invoice 1,21 as before.
TEST_F(Herramientas, UnPrecioDeTresDecimalesVuelveDePesetasComoEra)
{
    ASSERT_NO_FATAL_FAILURE(
        AjustaEmpresa(torvex->instalacion.empresa, 12, QStringLiteral("Decimales en Precio"), QStringLiteral("03")));
    ASSERT_TRUE(data::BuscaFila(data::RsArticulosTabla, "ArtCodigoIndice", {"TORNILLO"}));
    data::GrabaFila(data::RsArticulosTabla, [] {
        data::RsArticulosTabla->Edit();
        data::RsArticulosTabla->setValue("TarifaPrecioVenta7", 0.125);
    });
    const double f = graba("M4051", "42", "8");
    ASSERT_EQ(f, 1);
    const auto precios = [&] {
        return FilasGuardadas(data::BaseArticulos, "SELECT TarifaPrecioVenta7 FROM ArticulosTabla WHERE ArtCodigo = "
                                                   "'TORNILLO'") +
               FilasGuardadas(data::BaseFacturas, "SELECT FACTURAS2Precio FROM FACTURASLineas WHERE FACTURAS2Numero = ?",
                              {f});
    };
    EXPECT_EQ(precios(), (QStringList{"0.125", "0.125"}));
    EXPECT_EQ(cifras(f), "1|0.21|1.21|1|0.21");

    exportaLaContabilidad(freshDir(QStringLiteral("contabilidad")));
    guion().Limpia();
    for (int r : {ui::vbYes, ui::vbYes, ui::vbNo, ui::vbOK})
        guion().Responde(r);
    torvex->menu("M90172");
    ASSERT_EQ(session::estado().MonedaBase, "Pesetas") << mensajes();
    EXPECT_EQ(precios(), (QStringList{"20.79825", "20.79825"}));

    convierte({ui::vbYes, ui::vbYes, ui::vbNo, ui::vbOK});
    ASSERT_EQ(session::estado().MonedaBase, "EUR") << mensajes();
    EXPECT_EQ(precios(), (QStringList{"0.125", "0.125"}));
    EXPECT_EQ(cifras(f), "1|0.21|1.21|1|0.21");
}
