// The accounting export on a company TORVEX made, through the windows its
// menu opens: an invoice, a credit note in its own series and an expense
// typed in their windows, then "Fichero contable externo" writes the lines
// the outside books get. Every series is there, the expense too.

#include "programs/TORVEX/TorvexEnMarcha.h"

#include "data/Filas.h"
#include "data/companias/ExportTxt.h"
#include "data/contabilidad/CuentasPlan.h"
#include "exchange/contable/exportdamb.h"
#include "finance/expenses/EntradaGastos.h"
#include "finance/expenses/GASTOS.h"
#include "platform/core/Reloj.h"
#include "support/FacturaEnInstalacion.h"
#include "support/TecleoEnRejilla.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTabWidget>

using namespace torvex;
using namespace torvex::test;
using E = finance::EntradaGastos;
using test::C;

namespace {

// TORVEX on the company on 19/12/2026, invoicing and posting as it does, with
// the sales account and a supplier with its account.
struct Exportacion : TorvexEnMarcha {
    Exportacion()
    {
        PreparaFacturacion(instalacion.empresa);
        for (const auto &[numero, titulo] :
             {std::pair{"7000000000", "Ventas de mercaderías"}, std::pair{"4100000002", "Gestoría Ruiz"}}) {
            data::CuentaEnCurso c;
            c.NumCuenta = QString::fromLatin1(numero);
            c.Titulo = QString::fromUtf8(titulo);
            EXPECT_TRUE(data::EscribeCuentaPlan(c));
        }
        // Outside the surcharge regime.
        data::EditaOAnadeFila(data::RsClientesTabla, "CliCodigoIndice", {QStringLiteral("0000000042")},
                              [] { data::RsClientesTabla->setValue("cliiva", 0.0); });
        data::EditaOAnadeFila(data::RsArticulosTabla, "ArtCodigoIndice", {QStringLiteral("TORNILLO")},
                              [] { data::RsArticulosTabla->setValue("CuentaVentas", 7000000000.0); });
        fila(data::RsProveedoresTabla,
             {{"ProvCodigo", "0000000002"}, {"ProvNombre", "Gestoría Ruiz"}, {"ProvCuentaPGC", 4100000002.0}});
    }

    // A sales document of the customer typed in the window its menu opens
    // (four screws, 5,00, or at the unit price typed) and saved.
    void venta(const VentanaDeDocumento &v, const char *precio = nullptr)
    {
        documents::IMFAC *w = tecleado(v);
        ASSERT_NE(w, nullptr);
        if (precio)
            TecleaEnRejilla(*w->CUERPOFA, 1, C::Precio, QString::fromLatin1(precio));
        lateral(w, "GRABAR");
        EXPECT_EQ(w->Doc().DocumentoCargado, 1) << guion.Mensajes().join(u'|').toStdString();
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The expense window: an expense of 300,00 at 21 % from supplier 2,
    // saved with Enter on its save cell, then taken back from the list and
    // saved again as 400,00.
    void gasto()
    {
        menu("M5032");
        auto *w = VentanaVisible<finance::GASTOS>("GASTOS");
        ASSERT_NE(w, nullptr);
        QApplication::setActiveWindow(w);
        ASSERT_TRUE(EsperaActiva(w));
        ui::FlexGrid &g = *w->Grid1();
        TecleaEnRejilla(g, 1, E::ColTipo, QStringLiteral("1"));
        TecleaEnRejilla(g, 1, E::ColProveedor, QStringLiteral("2"));
        TecleaEnRejilla(g, 1, E::ColBase, QStringLiteral("300"));
        g.setFocus();
        g.Select(1, E::ColIva);
        ASSERT_TRUE(g.EditCell());
        g.setEditText(QStringLiteral("01"));
        ASSERT_TRUE(g.commitEdit());
        const auto graba = [&g] {
            g.setFocus();
            g.Select(1, E::ColGrabar);
            QTest::keyClick(&g, Qt::Key_Return);
        };
        graba();
        g.Select(2, E::ColBase);
        emit g.DblClick();
        TecleaEnRejilla(g, 1, E::ColBase, QStringLiteral("400"));
        graba();
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join(u'|').toStdString();
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The export window from its menu: on a tab, every line ticked with
    // "&Todos" and written with "&Comenzar" to the destination typed.
    void exporta(int pestana, const QString &destino)
    {
        CuandoAparezca<exchange::exportdamb>("exportdamb", [&](exchange::exportdamb *v) {
            v->findChild<QTabWidget *>(QStringLiteral("SSTab1"))->setCurrentIndex(pestana);
            v->findChild<QLineEdit *>(QStringLiteral("Text51"))->setText(destino);
            v->Comando(QStringLiteral("TODO"));
            v->Comando(QStringLiteral("EMPEZAR"));
            v->Comando(QStringLiteral("SALIR"));
        });
        menu("M90183");
    }
};

// The lines of a file written for the outside books (each ends CR CR LF),
// one a line.
std::string lineas(const QString &ruta)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        return "<sin fichero>";
    return QString::fromLatin1(f.readAll()).replace(QStringLiteral("\r\r\n"), QStringLiteral("\n")).toStdString();
}

// Invoice 00/1 and credit note AB/1 of four screws (5,00 and 1,05 of VAT)
// and expense GS/1 (400,00 and 84,00 of VAT, once corrected from 300,00),
// the invoice and the credit note settled in cash as they were saved: the
// journal file holds the five entries as they stand, whichever series
// the main bar shows, each line with its series beside the document number
// all three share; the VAT book, written
// into the folder typed as the destination, the invoice's record.
TEST(ExportacionEnOficina, CadaSerieYElGastoLleganAlFichero)
{
    FijaAhora(QDateTime(QDate(2026, 12, 19), QTime(10, 0)));
    Exportacion oficina;
    oficina.venta({"M4051", "FACT", "42"});
    oficina.venta({"M4060", "DEVO", "42"});
    oficina.gasto();
    ASSERT_TRUE(oficina.guion.Errores().isEmpty()) << oficina.guion.Errores().join(u'|').toStdString();

    oficina.exporta(0, QString());
    EXPECT_EQ(lineas(sesion().CarpetaEmpresa + QStringLiteral("DIARIOCT")),
              "4300000042,1,19/12/26,000001,000001,00,Ntra. fac. núm. 0000000001,,D,6.05,,,\n"
              "7000000000,1,19/12/26,000001,000001,00,Ntra. fac. núm. 0000000001,,H,5.00,,,\n"
              "4770000021,1,19/12/26,000001,000001,00,IVA Rep. fra. 0000000001,,H,1.05,,,\n"
              "5700000000,1,19/12/26,000001,000001,00,Pago Ntra. Fra. 0000000001,,D,6.05,,,\n"
              "4300000042,1,19/12/26,000001,000001,00,Pago Ntra. Fra. 0000000001,,H,6.05,,,\n"
              "4300000042,1,19/12/26,000001,000001,AB,Ntra. factura núm. 0000000001,,H,6.05,,,\n"
              "7080000000,1,19/12/26,000001,000001,AB,Ntra. factura núm. 0000000001,,D,5.00,,,\n"
              "4770000021,1,19/12/26,000001,000001,AB,IVA Rep. fra. 0000000001,,D,1.05,,,\n"
              "5700000000,1,19/12/26,000001,000001,AB,Pago Ntra. Fra. 0000000001,,H,6.05,,,\n"
              "4300000042,1,19/12/26,000001,000001,AB,Pago Ntra. Fra. 0000000001,,D,6.05,,,\n"
              "6290000000,1,19/12/26,000001,000001,GS,Gasto IVA 21 %,,D,400.00,,,\n"
              "4720000021,1,19/12/26,000001,000001,GS,Gasto IVA 21 %,,D,84.00,,,\n"
              "4100000002,1,19/12/26,000001,000001,GS,Gasto IVA 21 %,,H,484.00,,,\n");
    // A folder as the destination takes the tab's own file.
    const QString carpeta = freshDir(QStringLiteral("contabilidad"));
    oficina.exporta(3, carpeta);
    EXPECT_EQ(lineas(carpeta + QStringLiteral("/IVACT")),
              "E,4300000042,00,000001,,19/12/26,0,ORDINA,5,21,1.05,0,0,S,ORDINA,0,0,0,0,0,S,ORDINA,0,0,0,0,0,S,,0,0,0,0,"
              "0,,,0,0,0,0,0,,6.05,Ferretería Sol,B12345678\n");
    EXPECT_TRUE(oficina.guion.Errores().isEmpty()) << oficina.guion.Errores().join(u'|').toStdString();
}

// An invoice of four screws at 0,00 posts an entry of nothing: its lines
// leave the store with the rest, and the journal file holds no blank record
// for them (the outside package reads one as a line), only invoice 2's.
TEST(ExportacionEnOficina, UnaFacturaDeCeroNoEscribeRegistrosEnBlanco)
{
    FijaAhora(QDateTime(QDate(2026, 12, 19), QTime(10, 0)));
    Exportacion oficina;
    oficina.venta({"M4051", "FACT", "42"}, "0");
    oficina.venta({"M4051", "FACT", "42"});
    ASSERT_TRUE(oficina.guion.Errores().isEmpty()) << oficina.guion.Errores().join(u'|').toStdString();

    oficina.exporta(0, QString());
    EXPECT_EQ(lineas(sesion().CarpetaEmpresa + QStringLiteral("DIARIOCT")),
              "4300000042,1,19/12/26,000002,000002,00,Ntra. fac. núm. 0000000002,,D,6.05,,,\n"
              "7000000000,1,19/12/26,000002,000002,00,Ntra. fac. núm. 0000000002,,H,5.00,,,\n"
              "4770000021,1,19/12/26,000002,000002,00,IVA Rep. fra. 0000000002,,H,1.05,,,\n"
              "5700000000,1,19/12/26,000002,000002,00,Pago Ntra. Fra. 0000000002,,D,6.05,,,\n"
              "4300000042,1,19/12/26,000002,000002,00,Pago Ntra. Fra. 0000000002,,H,6.05,,,\n");
    EXPECT_TRUE(exchange::LineasPendientes(exchange::FicheroContable::Diario).empty());
}

} // namespace
