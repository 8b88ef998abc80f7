// Delivery notes of one grouping customer, typed in the document window of a
// company TORVEX made and holds open, then invoiced from the sales-cycle
// window opened by its menu: each general discount and each way of paying its
// own invoice, and every invoice totals, posts and leaves in the portfolio
// what its notes total, in pesetas too; a run dated before an invoice of its
// series asks first, as the invoice window does.
#include "documents/ContabilidadDePrueba.h"
#include "documents/VentanaDePrueba.h"

#include "data/companias/FormasPago.h"
#include "data/companias/PlanContable.h"
#include "data/empresa/ContadoresBarra.h"
#include "data/maestros/Articulos.h"
#include "data/maestros/Clientes.h"
#include "data/ventas/Albaranes.h"
#include "data/ventas/Facturas.h"
#include "documents/ciclo/ventana/CICLOVEN.h"
#include "masters/tablas/TIVAS.h"
#include "programs/TORVEX/ArranqueTorvex.h"
#include "session/empresa/EMPRESA.h"
#include "session/mando/CatalogoVentanas.h"
#include "session/mando/DespachoPrincipal.h"
#include "session/mando/ValoresMando.h"
#include "session/principal/gesMain.h"
#include "platform/core/Reloj.h"
#include "session/inicio/EstadoSesion.h"
#include "support/AjusteDeEmpresa.h"
#include "support/ConexionesDePrueba.h"
#include "support/InstalacionDePrueba.h"
#include "PasosDeTorvex.h"

#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QTabWidget>
#include <QToolButton>

#include <cmath>
#include <functional>

using namespace torvex;

namespace {

using C = documents::ColumnasLinea;

using test::activa;
using test::escribe;

qint64 centimos(double importe) { return std::llround(importe * 100); }

std::string texto(const QStringList &l) { return l.join(QStringLiteral(" | ")).toStdString(); }

// A stored field of a delivery note's or an invoice's header.
QVariant cabecera(bool factura, const char *campo, double numero)
{
    const QString sql = factura ? QStringLiteral("SELECT FACTURA%1 FROM FacturaTabla WHERE FACTURANumero = ?")
                                : QStringLiteral("SELECT ALBARAN%1 FROM AlbaranesTabla WHERE ALBARANNumero = ?");
    dao::RecordsetRef rs = (factura ? data::BaseFacturas : data::BaseAlbaranes)
                               ->OpenRecordset(sql.arg(QLatin1String(campo)), dao::RecordsetType::Snapshot, {numero});
    const QVariant v = rs->eof() ? QVariant() : rs->value(0);
    rs->Close();
    return v;
}

// The notes an invoice's lines come from, in number order.
std::vector<double> albaranesDe(double factura)
{
    std::vector<double> v;
    dao::RecordsetRef rs = data::BaseFacturas->OpenRecordset(
        "SELECT DISTINCT FACTURAS2DocuViene FROM FACTURASLineas WHERE FACTURAS2Numero = ? ORDER BY 1",
        dao::RecordsetType::Snapshot, {factura});
    for (; !rs->eof(); rs->MoveNext())
        v.push_back(rs->value(0).toDouble());
    rs->Close();
    return v;
}

struct Apunte {
    const char *cuenta;
    double debe, haber;
};

} // namespace

// The company as TORVEX's creation path leaves it, opened in this process
// beside the TORVEX that holds its files: the general VAT typed in its window
// and its account proposed in the company window, a customer that groups its
// delivery notes into one invoice and pays by bill ("Giro", its receipts in
// the portfolio), an article of 100,00 at 21 %. The day is 19/12/2026.
class CicloDeVentas : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FijaAhora(QDateTime(QDate(2026, 12, 19), QTime(10, 0)));
        test::alTerminar([] { FijaAhora(QDateTime()); });
        instalacion.AbreTorvex();
        instalacion.AbreEnEsteProceso();
        test::DesconectaAlTerminar();
        programa::ConectaVentanas();
        // What the windows leave in the command values and the cycle window's
        // memory would otherwise outlive the test.
        test::alTerminar([mando = session::mando(), estado = documents::CICLOVEN::estado()] {
            session::mando() = mando;
            documents::CICLOVEN::estado() = estado;
        });

        // The general rate and, proposed from it, its output VAT account.
        {
            session::mando().ModoTiposImpuesto = 1; // the menu's VAT rates, not IGIC
            masters::TIVAS v;
            activa(v);
            const masters::TIVAS::Fila &general = v.Filas(0);
            escribe(general.descripcion, "General");
            escribe(general.tipo, "21");
            escribe(general.clave, "1");
            v.BarraLateral()->ClickItem(v.BarraLateral()->FindItem(QStringLiteral("SALIR")));
        }
        {
            session::EMPRESA e;
            test::abreCuentasDeImpuestos(e, instalacion.empresa);
            EXPECT_EQ(e.FE()->TextMatrix(1, 2), "4770000021");
            e.Comando("GRABAR");
            EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Mensajes().join('|').toStdString();
            e.close();
        }

        using test::fila;
        data::BaseFormasPago->Execute("UPDATE FORMASPAGO SET FORMINCLREMESAS = ? WHERE FORMCODIGO = ?", {"1", "0002"});
        fila(data::RsClientesTabla, {{"CliCodigo", "0000000002"}, {"CliNombre", "Ferretería Sol"},
                                     {"CliCif", "B12345678"}, {"CliPGC", 4300000002.0}, {"cliiva", 0.0},
                                     {"AgruparAlbaranes", "1"}, {"CliFormaPagoCodigo", "0002"},
                                     {"CliFormaPagoDesc", "Giro"}});
        fila(data::RsArticulosTabla, {{"ArtCodigo", "0000000001"}, {"Descripcion", "Tornillería"}, {"TipoIVA", "1"},
                                      {"TarifaPrecioVenta7", 100.0}, {"CuentaVentas", 7000000001.0}});
        fila(data::Rscta, {{"numcuenta", "7000000001"}, {"titulodelacuenta", "Ventas de tornillería"}});
    }

    // A delivery note of the customer typed and saved: `cabecera` types what
    // its header takes before the line, then units of the article (at the
    // price typed, when one is). Its number; its total as the window showed it.
    std::pair<double, QString> albaran(const char *unidades, const std::function<void(test::VentanaDePrueba &)> &cabecera = {},
                                       const char *precio = nullptr)
    {
        test::VentanaDePrueba w("ALBA");
        w.escribeCodigo("2");
        EXPECT_EQ(w.cText73->text(), "Ferretería Sol");
        if (cabecera)
            cabecera(w);
        test::escribeCelda(w, 1, C::Articulo, "1");
        test::escribeCelda(w, 1, C::Cantidad, QString::fromLatin1(unidades));
        if (precio)
            test::escribeCelda(w, 1, C::Precio, QString::fromLatin1(precio));
        const QString total = w.cText69->text();
        w.Command2->click();
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Mensajes().join('|').toStdString();
        EXPECT_EQ(w.Doc().DocumentoCargado, 1) << guion.Mensajes().join('|').toStdString();
        const double numero = w.cText61->text().toDouble();
        w.close();
        return {numero, total};
    }

    // Ventas → Ciclo de Ventas from the main window, whose series box the
    // company's opening fills; the delivery notes' step, its pending list,
    // every note ticked, the printing left out, and "Factura" chosen from the
    // list's menu, the prompter answering as given. The rows left in the list.
    int facturaEnElCiclo(std::initializer_list<int> respuestas)
    {
        session::gesMain principal;
        data::RellenaComboCanales();
        principal.Despacho()->AplicaDerechos(instalacion.usuario);
        principal.Despacho()->AplicaEstado();
        ui::CommandBarTool *menu = principal.Tool("M4010");
        EXPECT_TRUE(menu && menu->Enabled());
        if (!menu)
            return -1;
        menu->action()->trigger();
        QPointer<documents::CICLOVEN> ciclo =
            qobject_cast<documents::CICLOVEN *>(session::CatalogoVentanas::instancia().Abierta("CICLOVEN"));
        EXPECT_NE(ciclo, nullptr);
        if (!ciclo)
            return -1;
        activa(*ciclo);
        QTest::mouseClick(ciclo->BotonPaso(3), Qt::LeftButton);
        QTest::mouseClick(ciclo->Label6(1), Qt::LeftButton);
        ui::FlexGrid &lista = *ciclo->SELEDOCU();
        std::vector<int> filas;
        for (int f = 1; f < lista.Rows(); ++f)
            if (ciclo->TipoDeFila(f) == documents::CICLOVEN::Fila::Documento)
                filas.push_back(f);
        EXPECT_FALSE(filas.empty());
        for (int f : filas) {
            EXPECT_EQ(lista.TextMatrix(f, 1), "Ferretería Sol");
            lista.Select(f, 4);
            QTest::keyClick(&lista, Qt::Key_Space);
            EXPECT_EQ(lista.CellChecked(f, 4), ui::FlexGrid::Checked) << f;
        }
        QTest::mouseClick(ciclo->Check(6), Qt::LeftButton);
        EXPECT_FALSE(ciclo->Check(6)->isChecked());
        const QPoint nota = lista.visualRect(lista.model()->index(filas.empty() ? 1 : filas[0], 1)).center();
        QTest::mouseClick(lista.viewport(), Qt::RightButton, {}, nota);
        auto *emergente = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        EXPECT_NE(emergente, nullptr);
        QAction *factura = nullptr;
        if (emergente) {
            for (QAction *a : emergente->actions())
                if (a->text() == "Factura" && a->isEnabled())
                    factura = a;
            emergente->close();
        }
        EXPECT_NE(factura, nullptr);
        if (!factura)
            return -1;
        for (int r : respuestas)
            guion.Responde(r);
        factura->trigger();
        const int quedan = lista.Rows();
        ciclo->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(ciclo.isNull());
        return quedan;
    }

    test::InstalacionDePrueba instalacion;
    ui::DialogosGuion guion;
};

TEST_F(CicloDeVentas, CadaDescuentoGeneralEsSuFacturaYCadaFacturaSumaSusAlbaranes)
{
    // Three notes typed and saved: 100,00 less 10 % is 90,00 and 18,90 of VAT;
    // 100,00 with no discount, 21,00 of VAT; 200,00 less 10 % is 180,00 and 37,80.
    const struct {
        const char *descuento, *unidades, *total;
    } notas[] = {{"10", "1", "108,90"}, {"0", "1", "121,00"}, {"10", "2", "217,80"}};
    std::vector<double> albaranes;
    for (const auto &n : notas) {
        SCOPED_TRACE(n.total);
        const auto [numero, total] = albaran(n.unidades, [&](test::VentanaDePrueba &w) {
            EXPECT_EQ(w.cText8->text(), "0002");
            escribe(w.Text1, QString::fromLatin1(n.descuento));
        });
        EXPECT_EQ(total, n.total);
        albaranes.push_back(numero);
        EXPECT_EQ(centimos(cabecera(false, "Total", albaranes.back()).toDouble()),
                  centimos(documents::Numero(n.total)));
    }
    ASSERT_EQ(albaranes, (std::vector<double>{1, 2, 3}));

    guion.Responde(ui::vbOK);
    EXPECT_EQ(facturaEnElCiclo({}), 1) << "every note invoiced";
    // The run says what it made.
    EXPECT_EQ(guion.Mensajes(), QStringList{"Se han generado 2 facturas de la serie 00: números 1 y 2."});
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join('|').toStdString();

    // One invoice per general discount, in the order of each one's first
    // note: 108,90 + 217,80 and 121,00, never one of all three. The 10 % off
    // 300,00 is posted as 30,00 of sales discounts.
    const struct {
        double numero;
        std::vector<double> albaranes;
        double total, descuento;
        std::vector<Apunte> asiento;
    } facturas[] = {
        {1,
         {1, 3},
         326.70,
         10,
         {{"4300000002", 326.70, 0}, {"6650000000", 30.00, 0}, {"7000000001", 0, 300.00}, {"4770000021", 0, 56.70}}},
        {2, {2}, 121.00, 0, {{"4300000002", 121.00, 0}, {"7000000001", 0, 100.00}, {"4770000021", 0, 21.00}}},
    };
    EXPECT_EQ(test::ContabilidadDePrueba::Filas(data::BaseFacturas, "FacturaTabla"), 2);
    const std::vector<test::ReciboGuardado> recibos = test::ContabilidadDePrueba::Recibos();
    for (const auto &f : facturas) {
        SCOPED_TRACE(f.numero);
        EXPECT_EQ(albaranesDe(f.numero), f.albaranes);
        qint64 suma = 0;
        for (double a : f.albaranes) {
            suma += centimos(cabecera(false, "Total", a).toDouble());
            EXPECT_DOUBLE_EQ(cabecera(false, "Descuetocomer", a).toDouble(), f.descuento) << a;
        }
        const qint64 total = centimos(cabecera(true, "Total", f.numero).toDouble());
        EXPECT_EQ(total, centimos(f.total));
        EXPECT_EQ(total, suma);
        EXPECT_DOUBLE_EQ(cabecera(true, "Descuetocomer", f.numero).toDouble(), f.descuento);

        const std::vector<test::ApunteGuardado> asiento =
            test::ContabilidadDePrueba::Diario(cabecera(true, "NumeroAsiento", f.numero).toString());
        ASSERT_EQ(asiento.size(), f.asiento.size());
        for (std::size_t i = 0; i < asiento.size(); ++i) {
            EXPECT_EQ(asiento[i].cuenta, f.asiento[i].cuenta) << i;
            EXPECT_EQ(centimos(asiento[i].debe), centimos(f.asiento[i].debe)) << i;
            EXPECT_EQ(centimos(asiento[i].haber), centimos(f.asiento[i].haber)) << i;
        }
        EXPECT_EQ(test::ContabilidadDePrueba::Descuadre(asiento), 0);

        std::vector<double> suyos;
        for (const test::ReciboGuardado &r : recibos)
            if (r.factura == f.numero)
                suyos.push_back(r.importe);
        ASSERT_EQ(suyos.size(), 1u);
        EXPECT_EQ(centimos(suyos[0]), centimos(f.total));
    }
}

// Notes of one grouping customer paid in other ways: the first and third on
// the card's "Giro" in one receipt, the second with 3 instalments typed in
// its header. Each way of paying is its own invoice, with its own receipts:
// 121,00 + 242,00 in one receipt, and 121,00 in three (40,33, 40,33 and the
// cent left, 40,34).
TEST_F(CicloDeVentas, LosAlbaranesDeOtraFormaDePagoVanEnOtraFactura)
{
    EXPECT_EQ(albaran("1").first, 1);
    EXPECT_EQ(albaran("1", [](test::VentanaDePrueba &w) {
                  escribe(w.Text14, "3");
                  escribe(w.Text15, "30");
              }).first,
              2);
    EXPECT_EQ(albaran("2").first, 3);
    guion.Responde(ui::vbOK);
    EXPECT_EQ(facturaEnElCiclo({}), 1) << "every note invoiced";
    EXPECT_EQ(texto(guion.Mensajes()), "Se han generado 2 facturas de la serie 00: números 1 y 2.");
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join('|').toStdString();

    const struct {
        double numero;
        std::vector<double> albaranes;
        double plazos;
        std::vector<qint64> recibos;
    } facturas[] = {{1, {1, 3}, 0, {36300}}, {2, {2}, 3, {4033, 4033, 4034}}};
    const std::vector<test::ReciboGuardado> recibos = test::ContabilidadDePrueba::Recibos();
    for (const auto &f : facturas) {
        SCOPED_TRACE(f.numero);
        EXPECT_EQ(albaranesDe(f.numero), f.albaranes);
        EXPECT_EQ(cabecera(true, "NUMPLAZOS", f.numero).toDouble(), f.plazos);
        std::vector<qint64> suyos;
        for (const test::ReciboGuardado &r : recibos)
            if (r.factura == f.numero)
                suyos.push_back(centimos(r.importe));
        EXPECT_EQ(suyos, f.recibos);
    }
}

// A company kept in pesetas: a note of 1 × 101 at 21 % is 101 + 21 = 122
// in its window (the VAT of 21,21 to the peseta), and the invoice the run
// makes of it is the same: 122, posted balanced, 122 in its receipt.
TEST_F(CicloDeVentas, EnUnaEmpresaEnPesetasLaFacturaDelCicloRedondeaComoSuVentana)
{
    ASSERT_NO_FATAL_FAILURE(test::EligeMonedaBase(instalacion.empresa, QStringLiteral("PTS Pesetas")));
    ASSERT_EQ(session::estado().MonedaBase, "Pesetas");
    EXPECT_EQ(albaran("1", {}, "101"), (std::pair<double, QString>{1, "122"}));
    guion.Responde(ui::vbOK);
    EXPECT_EQ(facturaEnElCiclo({}), 1) << "the note invoiced";
    EXPECT_EQ(texto(guion.Mensajes()), "Se ha generado la factura número 1 de la serie 00.");
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join('|').toStdString();
    EXPECT_EQ(cabecera(true, "Total", 1).toDouble(), 122);
    EXPECT_EQ(cabecera(true, "Cuotas1", 1).toDouble(), 21);
    // The journal keeps a company's pesetas as they are.
    QStringList asiento;
    dao::RecordsetRef rs = data::BaseApuntes->OpenRecordset(
        "SELECT CuentaAsiento, DebeAsiento, HaberAsiento FROM lineaapunte WHERE NumeroAsiento = ? ORDER BY NumeroLinea",
        dao::RecordsetType::Snapshot, {cabecera(true, "NumeroAsiento", 1).toString()});
    for (; !rs->eof(); rs->MoveNext())
        asiento << QStringLiteral("%1|%2|%3").arg(rs->value(0).toString()).arg(rs->value(1).toDouble()).arg(rs->value(2).toDouble());
    rs->Close();
    EXPECT_EQ(texto(asiento), "4300000002|122|0 | 7000000001|0|101 | 4770000021|0|21");
    const std::vector<test::ReciboGuardado> recibos = test::ContabilidadDePrueba::Recibos();
    ASSERT_EQ(recibos.size(), 1u);
    EXPECT_EQ(recibos[0].importe, 122);
}

// Notes invoiced on 02/01/2026 after invoice 1 of 15/03/2026 was typed in
// its window: the run asks what the invoice window asks. No makes nothing
// (the note stays pending); Sí makes invoice 2 on 02/01/2026.
TEST_F(CicloDeVentas, FacturarFueraDeOrdenDeFechasPreguntaComoLaVentana)
{
    FijaAhora(QDateTime(QDate(2026, 1, 2), QTime(10, 0)));
    EXPECT_EQ(albaran("1").first, 1);
    FijaAhora(QDateTime(QDate(2026, 3, 15), QTime(10, 0)));
    {
        test::VentanaDePrueba w("FACT");
        w.escribeCodigo("2");
        test::escribeCelda(w, 1, C::Articulo, "1");
        test::escribeCelda(w, 1, C::Cantidad, "1");
        w.Command2->click();
        ASSERT_EQ(w.Doc().DocumentoCargado, 1) << guion.Mensajes().join('|').toStdString();
        ASSERT_EQ(documents::NumeroInicial(w.cText61->text()), 1);
    }
    FijaAhora(QDateTime(QDate(2026, 1, 2), QTime(10, 0)));
    const QString pregunta = "La factura 1 de la serie 00 tiene fecha 15/03/2026, posterior a la de ésta, 02/01/2026: "
                             "los números de una serie siguen el orden de sus fechas. ¿Desea grabarla con esa fecha de "
                             "todos modos?";
    guion.Limpia();
    EXPECT_GT(facturaEnElCiclo({ui::vbNo}), 1) << "the note still pending";
    EXPECT_EQ(texto(guion.Mensajes()), texto({pregunta}));
    EXPECT_EQ(guion.Ultima().botones, ui::vbYesNo);
    EXPECT_EQ(test::ContabilidadDePrueba::Filas(data::BaseFacturas, "FacturaTabla"), 1);

    guion.Limpia();
    EXPECT_EQ(facturaEnElCiclo({ui::vbYes, ui::vbOK}), 1) << "the note invoiced";
    EXPECT_EQ(texto(guion.Mensajes()), texto({pregunta, "Se ha generado la factura número 2 de la serie 00."}));
    EXPECT_EQ(cabecera(true, "Fecha", 2).toString(), "02/01/2026");
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join('|').toStdString();
}
