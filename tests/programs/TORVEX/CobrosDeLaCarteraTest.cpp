// A new company's first collections from the portfolio window, on a company
// TORVEX made and holds open: the window opens on the only entity it has,
// the shipped cash entity 9999, and «Pagado» collects into the cash account
// invoices paid in cash use; an amount typed into a receipt's «Pagado» cell
// is collected as it is typed, its entry posted, so that the customer's
// account and the portfolio agree.

#include "documents/ContabilidadDePrueba.h"
#include "documents/VentanaDePrueba.h"

#include "data/Filas.h"
#include "data/companias/EntidadesBancarias.h"
#include "data/companias/FormasPago.h"
#include "data/companias/RecibosCartera.h"
#include "data/empresa/BarraPrincipal.h"
#include "data/maestros/Articulos.h"
#include "data/maestros/Clientes.h"
#include "documents/contabilizacion/ContabilizacionDocumentos.h"
#include "documents/motor/Conversiones.h"
#include "finance/cartera/cartera.h"
#include "CarteraConSuMenu.h"
#include "platform/core/Reloj.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/DialogosGuion.h"
#include "platform/ui/Formats.h"
#include "platform/ui/grid/FlexGrid.h"
#include "resources/Recursos.h"
#include "session/inicio/EstadoSesion.h"
#include "session/mando/MenuPrincipal.h"
#include "session/mando/MenusEmergentes.h"
#include "session/mando/ValoresMando.h"
#include "support/FacturaEnInstalacion.h"
#include "support/InstalacionDePrueba.h"
#include "support/MenuEmergente.h"
#include "support/TecleoEnRejilla.h"
#include "support/Espera.h"

#include <QTest>

#include <cmath>
#include <memory>

using namespace torvex;
using namespace torvex::test;

namespace {

using finance::cartera;

qint64 centimos(double importe) { return std::llround(importe * 100); }

// "account|debit|credit" of each line of an entry, in cents.
QStringList asiento(const QString &numero)
{
    QStringList out;
    for (const ApunteGuardado &a : ContabilidadDePrueba::Diario(numero))
        out << QStringLiteral("%1|%2|%3").arg(a.cuenta).arg(centimos(a.debe)).arg(centimos(a.haber));
    return out;
}

// The entries of the journal, by number.
QStringList asientos()
{
    QStringList out;
    for (const ApunteGuardado &a : ContabilidadDePrueba::Diario())
        if (!out.contains(a.asiento))
            out << a.asiento;
    return out;
}

// The company as TORVEX's creation path leaves it, opened in this process
// beside the TORVEX that holds its files: the general VAT with its accounts,
// the chart's cash, customer and sales accounts, a customer who pays by
// "Giro" with its receipts in the portfolio, an article of 100,00. No bank
// but the shipped cash entity 9999, which has no ledger account of its own.
// The day is 19/12/2026.
class CobrosDeLaCartera : public ::testing::Test
{
protected:
    void SetUp() override
    {
        alTerminar([antes = session::estado()] { session::estado() = antes; });
        alTerminar([mando = session::mando()] { session::mando() = mando; });
        FijaAhora(QDateTime(QDate(2026, 12, 19), QTime(10, 0)));
        alTerminar([] { FijaAhora(QDateTime()); });
        recursos::InstalaRecursos();
        instalacion.AbreTorvex();
        instalacion.AbreConSusOpciones();
        session::mando().PaginaInicialCartera = 0;
        documents::InstalaContabilizacion();
        alTerminar([] { documents::FijaPasosContables(nullptr); });
        IvaGeneralConSusCuentas(instalacion.empresa);
        CuentasEnElPlan({{"5700000000", "Caja"}, {"4300000042", "Ferretería Sol"},
                         {"7000000000", "Ventas de mercaderías"}});
        data::BaseFormasPago->Execute("UPDATE FORMASPAGO SET FORMINCLREMESAS = ?, FORMCARTERACONTAB = ? WHERE "
                                      "FORMCODIGO = ?",
                                      {"1", "0001", "0002"});
        fila(data::RsClientesTabla, {{"CliCodigo", "0000000042"}, {"CliNombre", "Ferretería Sol"},
                                     {"CliCif", "B12345678"}, {"CLITARIFA", "A"}, {"CliPGC", 4300000042.0},
                                     {"cliiva", 0.0}, {"CliFormaPagoCodigo", "0002"}, {"CliFormaPagoDesc", "Giro"}});
        fila(data::RsArticulosTabla, {{"ArtCodigo", "0000000001"}, {"Descripcion", "Tornillería"}, {"TipoIVA", "1"},
                                      {"TarifaPrecioVenta7", 100.0}, {"CuentaVentas", 7000000000.0}});
        ASSERT_TRUE(data::BuscaFila(data::RsENTIDAD, "ENTIDADINDICE", {"9999"}));
        ASSERT_EQ(data::RsENTIDAD->value("ENTCTACONTABLE").toDouble(), 0.0) << "as the company's creation left it";
    }

    // An invoice of one unit of the article: 100,00 and 21,00 of VAT, one
    // receipt of 121,00 in the portfolio. Its number.
    double factura()
    {
        VentanaDePrueba w("FACT");
        w.escribeCodigo("42");
        escribeCelda(w, 1, C::Articulo, "1");
        escribeCelda(w, 1, C::Cantidad, "1");
        w.Command2->click();
        EXPECT_EQ(w.Doc().DocumentoCargado, 1) << guion.Mensajes().join('|').toStdString();
        return documents::NumeroInicial(w.cText61->text());
    }

    // The receipt's stored paid and pending amounts, in cents.
    static std::pair<qint64, qint64> recibo(double factura)
    {
        dao::RecordsetRef rs = data::BaseRecibosCartera->OpenRecordset(
            "SELECT ACUCARTERAIMPPAGADO, ACUCARTERAIMPPENDIENTE FROM ACUCARTERATABLA WHERE ACUCARTERAFACTURA = ?",
            dao::RecordsetType::Snapshot, {factura});
        const std::pair<qint64, qint64> r =
            rs->eof() ? std::pair<qint64, qint64>{-1, -1}
                      : std::pair<qint64, qint64>{centimos(rs->value(0).toDouble()), centimos(rs->value(1).toDouble())};
        rs->Close();
        return r;
    }

    // The portfolio window, its pop-up menu the main window's, on the row of
    // the invoice's receipt; `haz` is what the user does there. The main bar
    // is given back as it was.
    void enLaCartera(double factura, const std::function<void(cartera &, int)> &haz)
    {
        EnLaCarteraConSuMenu(factura, QString(), haz);
    }

    InstalacionDePrueba instalacion;
    ui::DialogosGuion guion;
};

// «Pagado» on the first receipt with the window on the only entity, 9999
// CAJA: the collection debits the cash account 5700000000 and credits the
// customer, and the receipt is left paid.
TEST_F(CobrosDeLaCartera, ElPrimerCobroEnLaCajaDeLaEmpresaNuevaVaASuCuentaDeCaja)
{
    const double numero = factura();
    ASSERT_GT(numero, 0);
    const QStringList antes = asientos();
    enLaCartera(numero, [&](cartera &v, int f) {
        EXPECT_EQ(v.opcionesrec()->TextMatrix(2, 1).left(4), "9999");
        v.APEGAR()->Select(f, 0);
        guion.Limpia();
        guion.Responde(ui::vbNo);
        RespondeMenu("Pagado", [&] { emit v.APEGAR()->MouseUp(Qt::RightButton, {}, QPoint(5, 5)); });
    });
    const QStringList mensajes = guion.Mensajes();
    ASSERT_EQ(mensajes.size(), 1) << mensajes.join('|').toStdString();
    EXPECT_TRUE(mensajes[0].startsWith("El recibo 1 de la factura 1 se da por cobrado: 121,00.")) << mensajes[0].toStdString();
    const QStringList despues = asientos();
    ASSERT_EQ(despues.size(), antes.size() + 1);
    EXPECT_EQ(asiento(despues.last()), (QStringList{"5700000000|12100|0", "4300000042|0|12100"}));
    EXPECT_EQ(recibo(numero), (std::pair<qint64, qint64>{12100, 0}));
}

// An amount typed into the «Pagado» cell of the receipt of 121,00 is
// collected as typed: 50,00 leaves 71,00 pending and posts an entry of
// 50,00; then 121,00 typed over it collects the 71,00 left. A figure above
// the receipt's amount, or below what was collected, is refused naming it,
// and nothing changes; what it has paid already posts nothing.
TEST_F(CobrosDeLaCartera, LoTecleadoEnPagadoSeCobraConSuAsiento)
{
    const double numero = factura();
    ASSERT_GT(numero, 0);
    const struct {
        const char *tecleado;
        qint64 pagado, pendiente;
        const char *asiento; // the collection's amount in cents; nullptr: nothing posted
        const char *aviso;   // the refusal; nullptr: none
    } casos[] = {
        {"50", 5000, 7100, "5000", nullptr},
        {"130", 5000, 7100, nullptr,
         "El recibo 1 de la factura 1 es de 121,00 y tiene 50,00 pagados: no se le pueden dar por pagados 130,00. Se "
         "deja como estaba."},
        {"20", 5000, 7100, nullptr,
         "El recibo 1 de la factura 1 tiene 50,00 pagados: lo cobrado no se rebaja en su casilla «Pagado». Se deja "
         "como estaba."},
        {"50", 5000, 7100, nullptr, nullptr},
        {"121", 12100, 0, "7100", nullptr},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tecleado);
        const QStringList antes = asientos();
        guion.Limpia();
        if (c.aviso)
            guion.Responde(ui::vbOK);
        enLaCartera(numero, [&](cartera &v, int f) {
            TecleaEnRejilla(*v.APEGAR(), f, 9, QString::fromLatin1(c.tecleado));
            QCoreApplication::processEvents();
            // What the row shows is what is stored.
            EXPECT_EQ(centimos(ui::LeeNumero(v.APEGAR()->TextMatrix(f, 9)).value_or(-1)), c.pagado);
            EXPECT_EQ(centimos(ui::LeeNumero(v.APEGAR()->TextMatrix(f, 10)).value_or(-1)), c.pendiente);
        });
        EXPECT_EQ(recibo(numero), (std::pair<qint64, qint64>{c.pagado, c.pendiente}));
        const QStringList despues = asientos();
        if (c.asiento) {
            ASSERT_EQ(despues.size(), antes.size() + 1);
            const QString importe = QString::fromLatin1(c.asiento);
            EXPECT_EQ(asiento(despues.last()),
                      (QStringList{"5700000000|" + importe + "|0", "4300000042|0|" + importe}));
        } else {
            EXPECT_EQ(despues, antes);
        }
        EXPECT_EQ(guion.Mensajes(), c.aviso ? QStringList{QString::fromUtf8(c.aviso)} : QStringList{});
    }
}

} // namespace
