// Articles made by the other programs on a company TORVEX made and holds
// open, each program started from TORVEX's menu: a variant Rezize generates
// and the table a bill of materials makes of it, eight of them produced. Then,
// with no article window opened, TORVEX's engine invoices and posts both,
// the price change wizard lists them by family and prices them at the
// company's decimals, and every article's stock is what its warehouses hold.
#include "EmpresaRezize.h"
#include "TecleoRezize.h"
#include "programs/Produccion/ProduccionEnInstalacion.h"

#include "data/companias/ControlStock.h"
#include "data/companias/Stocks.h"
#include "data/contabilidad/CuentasPlan.h"
#include "documents/contabilizacion/CuentasContables.h"
#include "data/maestros/Articulos.h"
#include "data/maestros/Rezize.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/Workspace.h"
#include "platform/ui/DialogosGuion.h"
#include "programs/Produccion/FOrdenes.h"
#include "programs/Produccion/IMFACProduccion.h"
#include "programs/Rezize/ArranqueRezize.h"
#include "programs/Rezize/FRezize.h"
#include "programs/Rezize/RezizeMain.h"
#include "support/FacturaEnInstalacion.h"
#include "support/InstalacionDePrueba.h"
#include "support/RegistrosDePrograma.h"
#include "support/StockDeArticulos.h"
#include "tools/asistentes/CambioPrecios.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

using namespace torvex;

namespace {

// Rows written into the company's files before a program opens them.
void enFichero(const test::InstalacionDePrueba &instalacion, const char *fichero, const QStringList &sentencias)
{
    dao::DatabaseRef db =
        data::EspacioTrabajo().OpenDatabase(instalacion.CarpetaEmpresa() + u'/' + QString::fromLatin1(fichero));
    for (const QString &s : sentencias)
        db->Execute(s);
    db->Close();
}

using test::pulsa;
using test::teclea;

// "code sales purchases" of the articles, in code order.
QStringList cuentasDeArticulos()
{
    QStringList out;
    dao::RecordsetRef rs = data::BaseArticulos->OpenRecordset(
        QStringLiteral("SELECT ArtCodigo, CuentaVentas, CuentaCompras FROM ArticulosTabla ORDER BY ArtCodigo"),
        dao::RecordsetType::Snapshot);
    for (; !rs->eof(); rs->MoveNext())
        out << QStringLiteral("%1 %2 %3")
                   .arg(rs->value(0).toString().trimmed(), QString::number(rs->value(1).toDouble(), 'f', 0),
                        QString::number(rs->value(2).toDouble(), 'f', 0));
    rs->Close();
    return out;
}

} // namespace

TEST(ArticulosHechosEnInstalacion, UnaVarianteYUnArticuloDeEscandalloSeFacturanContabilizanYCambianDePrecio)
{
    test::InstalacionDePrueba instalacion;
    instalacion.AbreTorvex();
    // What the user keeps before: the trousers the variants copy, in a
    // family of their own, with two colours; the materials of a table.
    enFichero(instalacion, "ARTICULOS.MDB",
              {QStringLiteral("INSERT INTO ArticulosTabla (ArtCodigo, Descripcion, TarifaPrecioVenta7, MedioCoste) "
                              "VALUES ('0000000500', 'PANTALON VAQUERO', 30, 10)")});
    enFichero(instalacion, "FAMILIAS DE ARTICULOS.MDB",
              {QStringLiteral("INSERT INTO FAMI (FAMICODIGO, FAMIDESCRIPCION) VALUES ('0007', 'VAQUEROS')")});
    test::MaterialesDeMesa(instalacion.CarpetaEmpresa());
    enFichero(instalacion, "CLIENTES.MDB",
              {QStringLiteral("INSERT INTO ClientesTabla (CliCodigo, CliNombre, CliCif, CLITARIFA, CliPGC) VALUES "
                              "('0000000042', 'Ferretería Sol', 'B12345678', 'A', 4300000042)")});
    test::QuitaVentanasRezizeAlTerminar();
    ui::DialogosGuion guion;

    // Rezize: size 36 in blue of the trousers, generated and saved.
    {
        const devices::LanzadorGrabador::Llamada llamada =
            instalacion.Lanza([](session::ArranqueProgramas &a) { a.ArrancaRezize(); });
        ASSERT_EQ(llamada.objetivo, QStringLiteral("Rezize"));
        QTimer::singleShot(0, qApp, [&] {
            auto *m = test::VentanaVisible<rezize::RezizeMain>("RezizeMain");
            if (!m) {
                ADD_FAILURE() << "no RezizeMain";
                QApplication::exit(1);
                return;
            }
            rezize::FRezize *g = m->Generador();
            data::BaseRezize->Execute(QStringLiteral("INSERT INTO COLORES (COD, DESC, COLOR) VALUES ('01', 'AZUL', 0)"));
            g->LeerColores();
            QApplication::setActiveWindow(m);
            teclea(g, "Text1", QStringLiteral("7"));
            teclea(g, "Text7", QStringLiteral("500"));
            pulsa(g, "AVANZAR");
            teclea(g, "Text3", QStringLiteral("36"));
            teclea(g, "Text4", QStringLiteral("36"));
            pulsa(g, "AVANZAR");
            EXPECT_TRUE(test::EscribeCelda(g->C(), 1, QStringLiteral("01-AZUL")));
            pulsa(g, "GENERAR");
            pulsa(g, "GRABAR");
            m->close();
            QApplication::exit(0);
        });
        const test::SinRegistrosDePrograma sinRegistros;
        EXPECT_EQ(rezize::ArrancaRezize(llamada.argumentos), 0);
    }
    // The variant as the generation coded it: prefix, size, colour.
    const QString variante = QStringLiteral("0000103601");
    QString mesa;

    // Produccion: the bill of a table, and an order of eight finished.
    {
        const devices::LanzadorGrabador::Llamada llamada =
            instalacion.Lanza([](session::ArranqueProgramas &a) { a.ArrancaProduccion(); });
        ASSERT_EQ(llamada.objetivo, QStringLiteral("Produccion"));
        bool hecho = false;
        const int salida = test::ConProduccion(llamada, [&](produccion::ProdMain &p) {
            QTimer::singleShot(0, qApp, [&mesa, &variante] {
                auto *w = test::VentanaVisible<produccion::Escandallo>("Escandallo");
                ASSERT_TRUE(w);
                w->Comando(QStringLiteral("NUEVA"));
                mesa = w->Text5()->text();
                // An eighth of a board and four of the variant, as its legs.
                w->Text1()->setText(QStringLiteral("Mesa"));
                ui::FlexGrid &grid = *w->vsFlexGrid1();
                test::TecleaCelda(grid, 1, 0, QStringLiteral("1"));
                test::TecleaCelda(grid, 1, 3, QStringLiteral("0,125"));
                test::TecleaCelda(grid, 2, 0, variante);
                test::TecleaCelda(grid, 2, 3, QStringLiteral("4"));
                w->Text10()->setText(QStringLiteral("1"));
                w->Comando(QStringLiteral("GRABAR"));
                w->close();
            });
            p.Ejecuta(QStringLiteral("M04001"));
            p.Ejecuta(QStringLiteral("m04002"));
            auto *w = p.findChild<produccion::FOrdenes *>();
            ASSERT_TRUE(w);
            w->Comando(QStringLiteral("NUEVO"));
            w->CODART()->setText(QStringLiteral("0000000001"));
            w->CODART_LostFocus();
            w->Cantidad()->setText(QStringLiteral("8"));
            w->CliCodigo()->setText(QStringLiteral("0000000042"));
            w->ALMDEST()->setCurrentIndex(
                std::max(0, w->ALMDEST()->findText(QStringLiteral("0001"), Qt::MatchStartsWith)));
            w->ESTADO()->setCurrentIndex(2);
            emit w->ESTADO()->activated(2);
            w->Comando(QStringLiteral("PROCE"));
            // The board and the variant out, the tables in: each article's
            // stock is what its rows hold.
            EXPECT_TRUE(test::StockDescuadrado().isEmpty()) << test::StockDescuadrado().join('|').toStdString();
            hecho = true;
        });
        EXPECT_EQ(salida, 0);
        ASSERT_TRUE(hecho) << guion.Mensajes().join('\n').toStdString();
    }
    // The first free code after the variant's.
    EXPECT_EQ(mesa, "0000103602");

    // TORVEX's engine, in this process beside the running TORVEX.
    instalacion.AbreEnEsteProceso();
    // Each made article has the accounts a new article gets in the article
    // window: the n-th article's 700 and 600 accounts.
    const QStringList cuentas = cuentasDeArticulos();
    EXPECT_TRUE(cuentas.contains(QStringLiteral("%1 7000000004 6000000004").arg(variante))) << cuentas.join('|').toStdString();
    EXPECT_TRUE(cuentas.contains(QStringLiteral("%1 7000000005 6000000005").arg(mesa))) << cuentas.join('|').toStdString();
    for (const char *cuenta : {"7000000004", "6000000004", "7000000005", "6000000005"}) {
        bool existe = false;
        documents::TituloEnPlan(QString::fromLatin1(cuenta), &existe);
        EXPECT_TRUE(existe) << cuenta << " in the chart";
    }

    test::PreparaFacturacion(instalacion.empresa);
    guion.Limpia();
    ASSERT_TRUE(test::FacturaDeArticulos({variante, mesa}, 3)) << guion.Mensajes().join('\n').toStdString();
    EXPECT_EQ(test::ApuntesDeVentas(), (QStringList{"7000000004|H", "7000000005|H"}));
    EXPECT_TRUE(test::StockDescuadrado().isEmpty()) << test::StockDescuadrado().join('|').toStdString();
    EXPECT_EQ(data::StockTotalArticulo(mesa), 5.0) << "eight made, three sold";
    EXPECT_EQ(data::StockTotalArticulo(variante), -35.0) << "32 into the tables, three sold";

    // The price change wizard: both listed, the family range narrowing to
    // the variant, prices at the company's two decimals.
    const auto lista = [](const char *desde, const char *hasta) {
        std::vector<tools::ArticuloPrecio> articulos;
        EXPECT_TRUE(tools::ArticulosEnRango("0000000000", "9999999999", QString::fromLatin1(desde),
                                            QString::fromLatin1(hasta), articulos));
        QStringList codigos;
        for (const tools::ArticuloPrecio &a : articulos)
            codigos << a.codigo.trimmed();
        codigos.sort();
        return codigos;
    };
    EXPECT_EQ(lista("0000", "9999"),
              (QStringList{"0000000001", "0000000002", "0000000500", variante, mesa}));
    EXPECT_EQ(lista("0007", "0007"), QStringList{variante});
    ASSERT_EQ(session::estado().MascaraPrecios, "#,##0.00");
    ASSERT_TRUE(tools::GrabaPreciosManuales({{variante, 7.0}, {mesa, 7.0}}).grabado);
    tools::Incremento inc{tools::Incremento::Modo::Porcentaje, 10.5, {}};
    inc.campos[6] = true;
    ASSERT_TRUE(tools::AplicaIncremento({variante, mesa}, inc).grabado);
    for (const QString &codigo : {variante, mesa})
        EXPECT_EQ(data::BaseArticulos
                      ->Lookup(QStringLiteral("SELECT TPVPrecio FROM ArticulosTabla WHERE ArtCodigo = ?"),
                               dao::Params{codigo})
                      .toDouble(),
                  7.74)
            << codigo.toStdString();
}
