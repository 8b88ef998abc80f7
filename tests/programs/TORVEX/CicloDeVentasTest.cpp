// Delivery notes of one grouping customer with and without a general
// discount, typed in the document window of a company TORVEX made and holds
// open, then invoiced from the sales-cycle window opened by its menu: each
// discount its own invoice, and every invoice totals, posts and leaves in
// the portfolio what its notes total.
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

using namespace torvex;

namespace {

using C = documents::ColumnasLinea;

using test::activa;
using test::escribe;

qint64 centimos(double importe) { return std::llround(importe * 100); }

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

TEST(CicloDeVentas, CadaDescuentoGeneralEsSuFacturaYCadaFacturaSumaSusAlbaranes)
{
    test::InstalacionDePrueba instalacion;
    instalacion.AbreTorvex();
    instalacion.AbreEnEsteProceso();
    test::DesconectaAlTerminar();
    programa::ConectaVentanas();
    ui::DialogosGuion guion;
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

    // A customer that groups its delivery notes into one invoice and pays
    // by bill, whose receipts go to the portfolio; an article of 100,00 at 21 %.
    using test::fila;
    data::BaseFormasPago->Execute("UPDATE FORMASPAGO SET FORMINCLREMESAS = ? WHERE FORMCODIGO = ?", {"1", "0002"});
    fila(data::RsClientesTabla, {{"CliCodigo", "0000000002"}, {"CliNombre", "Ferretería Sol"}, {"CliCif", "B12345678"},
                                 {"CliPGC", 4300000002.0}, {"cliiva", 0.0}, {"AgruparAlbaranes", "1"},
                                 {"CliFormaPagoCodigo", "0002"}, {"CliFormaPagoDesc", "Giro"}});
    fila(data::RsArticulosTabla, {{"ArtCodigo", "0000000001"}, {"Descripcion", "Tornillería"}, {"TipoIVA", "1"},
                                  {"TarifaPrecioVenta7", 100.0}, {"CuentaVentas", 7000000001.0}});
    fila(data::Rscta, {{"numcuenta", "7000000001"}, {"titulodelacuenta", "Ventas de tornillería"}});

    // Three notes typed and saved: 100,00 less 10 % is 90,00 and 18,90 of VAT;
    // 100,00 with no discount, 21,00 of VAT; 200,00 less 10 % is 180,00 and 37,80.
    const struct {
        const char *descuento, *unidades, *total;
    } notas[] = {{"10", "1", "108,90"}, {"0", "1", "121,00"}, {"10", "2", "217,80"}};
    std::vector<double> albaranes;
    for (const auto &n : notas) {
        SCOPED_TRACE(n.total);
        test::VentanaDePrueba w("ALBA");
        w.escribeCodigo("2");
        EXPECT_EQ(w.cText73->text(), "Ferretería Sol");
        EXPECT_EQ(w.cText8->text(), "0002");
        escribe(w.Text1, QString::fromLatin1(n.descuento));
        test::escribeCelda(w, 1, C::Articulo, "1");
        test::escribeCelda(w, 1, C::Cantidad, QString::fromLatin1(n.unidades));
        EXPECT_EQ(w.cText69->text(), n.total);
        w.Command2->click();
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Mensajes().join('|').toStdString();
        ASSERT_EQ(w.Doc().DocumentoCargado, 1) << guion.Mensajes().join('|').toStdString();
        albaranes.push_back(w.cText61->text().toDouble());
        EXPECT_EQ(centimos(cabecera(false, "Total", albaranes.back()).toDouble()),
                  centimos(documents::Numero(n.total)));
        w.close();
    }
    ASSERT_EQ(albaranes, (std::vector<double>{1, 2, 3}));

    // Ventas → Ciclo de Ventas from the main window, whose series box the
    // company's opening fills.
    session::gesMain principal;
    data::RellenaComboCanales();
    principal.Despacho()->AplicaDerechos(instalacion.usuario);
    principal.Despacho()->AplicaEstado();
    ui::CommandBarTool *menu = principal.Tool("M4010");
    ASSERT_TRUE(menu && menu->Enabled());
    menu->action()->trigger();
    QPointer<documents::CICLOVEN> ciclo =
        qobject_cast<documents::CICLOVEN *>(session::CatalogoVentanas::instancia().Abierta("CICLOVEN"));
    ASSERT_NE(ciclo, nullptr);
    activa(*ciclo);

    // The delivery notes' step, its pending list, every note ticked, the
    // printing left out, and "Factura" chosen from the list's menu.
    QTest::mouseClick(ciclo->BotonPaso(3), Qt::LeftButton);
    QTest::mouseClick(ciclo->Label6(1), Qt::LeftButton);
    ui::FlexGrid &lista = *ciclo->SELEDOCU();
    std::vector<int> filas;
    for (int f = 1; f < lista.Rows(); ++f)
        if (ciclo->TipoDeFila(f) == documents::CICLOVEN::Fila::Documento)
            filas.push_back(f);
    ASSERT_EQ(filas.size(), 3u);
    for (int f : filas) {
        EXPECT_EQ(lista.TextMatrix(f, 1), "Ferretería Sol");
        lista.Select(f, 4);
        QTest::keyClick(&lista, Qt::Key_Space);
        EXPECT_EQ(lista.CellChecked(f, 4), ui::FlexGrid::Checked) << f;
    }
    QTest::mouseClick(ciclo->Check(6), Qt::LeftButton);
    ASSERT_FALSE(ciclo->Check(6)->isChecked());
    const QPoint nota = lista.visualRect(lista.model()->index(filas[0], 1)).center();
    QTest::mouseClick(lista.viewport(), Qt::RightButton, {}, nota);
    auto *emergente = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    ASSERT_NE(emergente, nullptr);
    QAction *factura = nullptr;
    for (QAction *a : emergente->actions())
        if (a->text() == "Factura" && a->isEnabled())
            factura = a;
    ASSERT_NE(factura, nullptr);
    emergente->close();
    guion.Responde(ui::vbOK);
    factura->trigger();
    // The run says what it made.
    EXPECT_EQ(guion.Mensajes(), QStringList{"Se han generado 2 facturas de la serie 00: números 1 y 2."});
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join('|').toStdString();
    EXPECT_EQ(lista.Rows(), 1) << "every note invoiced";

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
    ciclo->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(ciclo.isNull());
}
