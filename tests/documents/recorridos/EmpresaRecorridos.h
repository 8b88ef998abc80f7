#pragma once

// A company TORVEX made and holds open, set up to sell, buy and post, where
// documents are stored by one road and then reopened, changed and deleted
// through the document window of their kind; and the books read after each
// step: stock against the arithmetic and both regularisations, every
// delivered line billed once or pending, every entry balanced, the portfolio
// against the ledger.
#include "documents/TiendaDePrueba.h"
#include "documents/VentanaDePrueba.h"
#include "support/FacturaEnInstalacion.h"
#include "support/InstalacionDePrueba.h"
#include "support/StockDeArticulos.h"

#include "data/Filas.h"
#include "data/companias/FormasPago.h"
#include "data/companias/Proveedores.h"
#include "data/companias/RecibosCartera.h"
#include "data/companias/Stocks.h"
#include "data/compras/ComprasAlbaranes.h"
#include "data/compras/ComprasFacturas.h"
#include "data/contabilidad/CuentasPlan.h"
#include "data/empresa/Apuntes.h"
#include "data/maestros/Articulos.h"
#include "data/ventas/Albaranes.h"
#include "data/ventas/Facturas.h"
#include "documents/compras/InstalacionCompras.h"
#include "platform/dao/Recordset.h"
#include "platform/ui/CommandBarBand.h"
#include "platform/ui/CommandBarTool.h"
#include "platform/ui/DialogosGuion.h"
#include "session/inicio/EstadoSesion.h"
#include "session/mando/MenusEmergentes.h"
#include "support/MenuEmergente.h"
#include "tools/asistentes/RegularizacionStocks.h"
#include "support/Espera.h"

#include <QMenu>
#include <QTest>
#include <QToolButton>

#include <cmath>
#include <map>

namespace torvex::test {

// One value of a query; `vacio` when it gives no row.
inline QVariant ValorDe(dao::DatabaseRef &base, const QString &sql, const dao::Params &p = {}, QVariant vacio = {})
{
    dao::RecordsetRef rs = base->OpenRecordset(sql, dao::RecordsetType::Snapshot, p);
    const QVariant v = rs->eof() ? vacio : rs->value(0);
    rs->Close();
    return v;
}

struct EmpresaRecorridos {
    InstalacionDePrueba instalacion;
    ui::DialogosGuion guion;

    EmpresaRecorridos()
    {
        // Opening the company sets the session's options; they go with the test.
        alTerminar([antes = session::estado()] { session::estado() = antes; });
        instalacion.AbreTorvex();
        instalacion.AbreEnEsteProceso();
        // Accounts of ten digits, as the chart's accounts below are.
        sesion().DigitosCuenta = 10;
        PreparaFacturacion(instalacion.empresa);
        documents::InstalaCompras();
        alTerminar([] {
            documents::FijaCargaCompras(nullptr);
            documents::FijaGrabacionCompras(nullptr);
        });
        session::estado().ActualizaPreciosVenta.clear();
        for (const auto &[numero, titulo] : {std::pair{"4000000007", "Suministros Norte"},
                                             std::pair{"6000000000", "Compras de mercaderías"},
                                             std::pair{"7000000000", "Ventas de mercaderías"}}) {
            data::CuentaEnCurso c;
            c.NumCuenta = QString::fromLatin1(numero);
            c.Titulo = QString::fromUtf8(titulo);
            EXPECT_TRUE(data::EscribeCuentaPlan(c));
        }
        data::EditaOAnadeFila(data::RsProveedoresTabla, "ProvCodigoIndice", {QStringLiteral("0000000007")}, [] {
            for (const auto &[campo, valor] : {std::pair<const char *, QVariant>{"ProvCodigo", "0000000007"},
                                               {"ProvNombre", "Suministros Norte"},
                                               {"ProvCif", "A11111111"},
                                               {"ProvCuentaPGC", 4000000007.0},
                                               {"ProvFormaPagoCodigo", "0002"},
                                               {"ProvFormaPagoDesc", "Giro"}})
                data::RsProveedoresTabla->setValue(QLatin1String(campo), valor);
        });
        // The customer pays by bill: its receipts go to the portfolio.
        data::BaseFormasPago->Execute("UPDATE FORMASPAGO SET FORMINCLREMESAS = '1' WHERE FORMCODIGO = '0002'");
        data::EditaOAnadeFila(data::RsClientesTabla, "CliCodigoIndice", {QStringLiteral("0000000042")}, [] {
            data::RsClientesTabla->setValue("CliFormaPagoCodigo", QStringLiteral("0002"));
            data::RsClientesTabla->setValue("CliFormaPagoDesc", QStringLiteral("Giro"));
        });
        for (const char *codigo : {"ART1", "ART2", "ART3"})
            data::EditaOAnadeFila(data::RsArticulosTabla, "ArtCodigoIndice", {QString::fromLatin1(codigo)}, [codigo] {
                for (const auto &[campo, valor] :
                     {std::pair<const char *, QVariant>{"ArtCodigo", codigo},
                      {"Descripcion", QStringLiteral("Artículo %1").arg(QLatin1String(codigo).right(1))},
                      {"TipoIVA", "1"},
                      {"TarifaPrecioVenta7", 10.0},
                      {"CuentaVentas", 7000000000.0},
                      {"CuentaCompras", 6000000000.0}})
                    data::RsArticulosTabla->setValue(QLatin1String(campo), valor);
            });
    }

    QString Mensajes() const { return guion.Mensajes().join(u'|'); }

    // ---- The books -------------------------------------------------------------------------

    // The article's units in stock, every warehouse together.
    static double Stock(const char *articulo)
    {
        return ValorDe(data::BaseStocks, "SELECT SUM(CSTOCKSTOCK) FROM CSTOCK WHERE CSTOCKARTICULO = ?", {articulo}, 0.0)
            .toDouble();
    }

    // What the regularisation over delivery notes and over invoices give
    // each article, "code: over notes / over invoices / live" where they
    // differ from the live stock; empty when both agree with it. A
    // regularisation that agrees writes what is there.
    static QStringList RegularizacionesDescuadradas()
    {
        std::map<QString, double> vivo, sobre[2];
        const auto lee = [](std::map<QString, double> &m) {
            for (const char *a : {"ART1", "ART2", "ART3"})
                m[QString::fromLatin1(a)] = Stock(a);
        };
        lee(vivo);
        const QList<QVariantList> filas =
            filasDe(data::BaseStocks, "SELECT CSTOCKARTICULO, CSTOCKALMACEN, CSTOCKSTOCK FROM CSTOCK");
        for (const bool facturas : {false, true}) {
            const tools::ResultadoRegularizacion r = tools::RegularizaStocks({}, facturas);
            EXPECT_TRUE(r.grabado) << r.error.toStdString();
            lee(sobre[facturas]);
            // Put back as it was, for the other one to start from the same stock.
            data::BaseStocks->Execute("UPDATE CSTOCK SET CSTOCKSTOCK = 0");
            for (const QVariantList &f : filas)
                data::BaseStocks->Execute(
                    "UPDATE CSTOCK SET CSTOCKSTOCK = ? WHERE CSTOCKARTICULO = ? AND CSTOCKALMACEN = ?", {f[2], f[0], f[1]});
            for (const auto &[a, n] : vivo)
                data::BaseArticulos->Execute("UPDATE ArticulosTabla SET Stock = ?, StockVenta = ? - IFNULL(StockMin, 0) "
                                             "WHERE ArtCodigo = ?",
                                             {n, n, a});
        }
        QStringList d;
        for (const auto &[a, n] : vivo)
            if (sobre[0][a] != n || sobre[1][a] != n)
                d << QStringLiteral("%1: %2 / %3 / %4").arg(a).arg(sobre[0][a]).arg(sobre[1][a]).arg(n);
        return d;
    }

    // Delivery-note lines marked as carried into an invoice that does not
    // hold them (the invoice is gone, or has no line of that article from
    // that note): "note/line -> invoice" each.
    static QStringList LineasMalFacturadas()
    {
        QStringList mal;
        for (const QVariantList &l : filasDe(data::BaseAlbaranes,
                                             "SELECT ALBARAN2Numero, ALBARAN2Linea, ALBARAN2CodArticulo, ALBARAN2DocuVa, "
                                             "ALBARAN2Canal FROM ALBARANESLineas WHERE ALBARAN2DocuVa <> 0")) {
            const qint64 n = ValorDe(data::BaseFacturas,
                                     "SELECT COUNT(*) FROM FACTURASLineas WHERE FACTURAS2Numero = ? AND FACTURAS2Canal = ? "
                                     "AND FACTURAS2DocuViene = ? AND FACTURAS2CodArticulo = ?",
                                     {l[3], l[4], l[0], l[2]}, 0)
                                 .toLongLong();
            if (n != 1)
                mal << QStringLiteral("%1/%2 -> %3").arg(l[0].toInt()).arg(l[1].toInt()).arg(l[3].toInt());
        }
        return mal;
    }

    // Entries whose debit and credit differ, "entry: difference" each.
    static QStringList AsientosDescuadrados()
    {
        QStringList d;
        for (const QVariantList &a : filasDe(data::BaseApuntes,
                                             "SELECT NumeroAsiento, ROUND(SUM(DebeAsiento) - SUM(HaberAsiento), 2) FROM "
                                             "lineaapunte GROUP BY NumeroAsiento"))
            if (a[1].toDouble() != 0)
                d << QStringLiteral("%1: %2").arg(a[0].toString()).arg(a[1].toDouble());
        return d;
    }

    // Balance of an account in the journal, debit less credit, in cents.
    static qint64 Saldo(const char *cuenta)
    {
        const double pesetas = ValorDe(data::BaseApuntes,
                                       "SELECT SUM(DebeAsiento) - SUM(HaberAsiento) FROM lineaapunte WHERE CuentaAsiento = ?",
                                       {cuenta}, 0.0)
                                   .toDouble();
        // The journal keeps pesetas.
        return std::llround(pesetas / 166.386 * 100);
    }

    // The customer's and the supplier's pending receipts against their
    // accounts' balance, in cents: "account: portfolio / ledger" where they
    // differ.
    static QStringList CarteraDescuadrada()
    {
        QStringList d;
        const struct {
            const char *cuenta, *cliente, *lado;
            int signo;
        } terceros[] = {{"4300000042", "0000000042", "V", 1}, {"4000000007", "0000000007", "C", -1}};
        for (const auto &t : terceros) {
            const qint64 cartera = std::llround(
                ValorDe(data::BaseRecibosCartera,
                        "SELECT SUM(ACUCARTERAIMPPENDIENTE) FROM ACUCARTERATABLA WHERE ACUCARTERACODIGOCLIENTE = ? AND "
                        "ACUCARTERALADO = ?",
                        {t.cliente, t.lado}, 0.0)
                    .toDouble() *
                100);
            const qint64 libro = t.signo * Saldo(t.cuenta);
            if (cartera != libro)
                d << QStringLiteral("%1: %2 / %3").arg(t.cuenta).arg(cartera).arg(libro);
        }
        return d;
    }

    // Everything above at once, for EXPECT_TRUE after each step.
    static ::testing::AssertionResult LibrosCuadrados()
    {
        QStringList fallos;
        for (const QString &f : StockDescuadrado())
            fallos << "stock de artículo: " + f;
        for (const QString &f : RegularizacionesDescuadradas())
            fallos << "regularización (albaranes / facturas / vivo) " + f;
        for (const QString &f : LineasMalFacturadas())
            fallos << "línea de albarán mal facturada " + f;
        for (const QString &f : AsientosDescuadrados())
            fallos << "asiento descuadrado " + f;
        for (const QString &f : CarteraDescuadrada())
            fallos << "cartera / diario " + f;
        if (fallos.isEmpty())
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << fallos.join(u'\n').toStdString();
    }
};

// The document window of a kind, with the main window's menu of the lines.
struct VentanaDeRecorrido : VentanaDePrueba {
    explicit VentanaDeRecorrido(const char *tipo, const char *serie = "00") : VentanaDePrueba(tipo, serie)
    {
        ui::CommandBarBand *menu = barrasup.AddBand("menudocu", ui::CommandBarBand::Tipo::Popup);
        menu->Add("borrar", "Eliminar linea");
        menu->Add("añadedoc", "Añadir línea");
        menu->AddSeparator();
        menu->Add("candeldocu", "Cancelar");
        QObject::connect(&barrasup, &ui::CommandBar::ToolClick,
                         [](const QString &clave) { session::MenusEmergentes().Elige(clave); });
    }

    // The stored document of that number, chosen from the window's list.
    void Abre(double numero)
    {
        respuestas << QString::number(qint64(numero));
        Picture8->click();
    }

    // A row taken out with the lines' menu, as the user does: the right
    // button over it, "Eliminar linea".
    void EliminaLinea(int fila)
    {
        CUERPOFA->Select(fila, C::Articulo);
        const QPoint centro = CUERPOFA->visualRect(CUERPOFA->model()->index(fila, C::Articulo)).center();
        RespondeMenu(QStringLiteral("Eliminar linea"), [&] { emit CUERPOFA->MouseUp(Qt::RightButton, {}, centro); });
        activateWindow();
        EXPECT_TRUE(torvex::test::EsperaActiva(this));
    }

    // "&Grabar": whether the document is stored afterwards with nothing left
    // to save.
    bool Graba()
    {
        Command2->click();
        return Doc().DocumentoCargado == 1 && !Doc().Modificado;
    }

    // "&Borrar", answered yes.
    void Borra(ui::DialogosGuion &guion)
    {
        guion.Responde(ui::vbYes);
        Command3->click();
    }
};

} // namespace torvex::test
