// A credit note in the sales figures, on a company TORVEX made and holds
// open: four invoices and a credit note typed in the document windows, then
// the sales monitor, the listing "Vtas. por Artículos" and the official
// sales book count the credit note against the sales once, as typed and as the return window stored it
// when its units were typed negative; and the monitor's figures are the
// documents' bases after their general discounts.

#include "data/CierraBases.h"
#include "data/Filas.h"
#include "data/companias/CuentasImpuestos.h"
#include "data/maestros/Articulos.h"
#include "data/ventas/Facturas.h"
#include "documents/VentanaDePrueba.h"
#include "platform/core/Reloj.h"
#include "platform/report/Impresoras.h"
#include "platform/report/ParametrosInforme.h"
#include "platform/ui/DialogosGuion.h"
#include "programs/TELDROVAN/TELDROVAN.h"
#include "reports/dialogo/LISTA.h"
#include "reports/listings/ListImp.h"
#include "resources/Recursos.h"
#include "support/FacturaEnInstalacion.h"
#include "support/FilasGuardadas.h"
#include "support/InstalacionDePrueba.h"
#include "support/TecleoDeFecha.h"
#include "support/TextoPdf.h"
#include "support/VentanasDePrueba.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <algorithm>
#include <functional>
#include <initializer_list>

using namespace torvex;
using namespace torvex::test;

namespace {

const QDate Dia(2026, 12, 19);

// The company TORVEX holds open, opened here too, invoicing as TORVEX posts:
// customer 0000000042, tables at 60,00 and chairs at 12,00.
class Abonos : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FijaAhora(QDateTime(Dia, QTime(10, 0)));
        recursos::InstalaRecursos();
        instalacion.AbreTorvex();
        instalacion.AbreConSusOpciones();
        PreparaFacturacion(instalacion.empresa);
        data::CuentaEnCurso ventas;
        ventas.NumCuenta = QStringLiteral("7000000000");
        ventas.Titulo = QStringLiteral("Ventas de mercaderías");
        ASSERT_TRUE(data::EscribeCuentaPlan(ventas));
        for (const auto &[codigo, nombre, precio] :
             {std::tuple{"0000000001", "Mesa", 60.0}, std::tuple{"0000000002", "Silla", 12.0}})
            fila(data::RsArticulosTabla, {{"ArtCodigo", codigo}, {"Descripcion", nombre}, {"TipoIVA", "1"},
                                          {"CuentaVentas", 7000000000.0}, {"TarifaPrecioVenta7", precio}});
    }

    // A document of the customer typed in its window, one line and its
    // general discount, saved.
    void documento(const char *tipo, const char *serie, const char *articulo, const char *unidades,
                   const char *descuento = nullptr)
    {
        VentanaDePrueba w(tipo, serie);
        w.escribeCodigo(QStringLiteral("42"));
        if (descuento) {
            w.Text1->setFocus();
            w.Text1->selectAll();
            QTest::keyClicks(w.Text1, QString::fromLatin1(descuento));
            QTest::keyClick(w.Text1, Qt::Key_Tab);
        }
        escribeCelda(w, 1, C::Articulo, QString::fromLatin1(articulo));
        escribeCelda(w, 1, C::Cantidad, QString::fromLatin1(unidades));
        w.Command2->click();
        ASSERT_EQ(w.Doc().DocumentoCargado, 1) << guion.Mensajes().join(u'|').toStdString();
    }

    // The monitor on the company, summed for the day picked and
    // "&Actualizar" pressed.
    void muestraMonitor(teldrovan::TELDROVAN &t)
    {
        data::CIERRABASES();
        t.FijaEmpresa(instalacion.empresa);
        t.DTPicker1()->setDate(Dia);
        t.show();
        EXPECT_TRUE(EsperaExpuesta(&t));
        t.Command1()->click();
    }

    // Its sales of the day, the week, the month, the quarter and the year.
    static QStringList ventas(const teldrovan::TELDROVAN &t)
    {
        QStringList r;
        for (int f = 1; f <= 5; ++f)
            r << t.REJA()->item(f, 1)->text();
        return r;
    }

    // Those, after the captions of the first two.
    QStringList monitor()
    {
        teldrovan::TELDROVAN t;
        muestraMonitor(t);
        const QStringList r = QStringList{t.REJA()->item(1, 0)->text(), t.REJA()->item(2, 0)->text()} + ventas(t);
        t.close();
        return r;
    }

    // "Vtas. por Artículos" printed: each article's line and the totals'.
    QStringList ventasPorArticulos()
    {
        return impreso("F1", "Abonos-Ventas por articulos.pdf", {"Mesa", "Silla", "Total"});
    }

    // "Libro Oficial de Ventas" printed: the credit note's line and the
    // totals'.
    QStringList libroDeVentas() { return impreso("D7", "Abonos-Libro de ventas.pdf", {"AB ", "Totales"}); }

    // A listing of the tree printed, the lines of its text that hold any of
    // `marcas`; `antes` types into its window first.
    QStringList impreso(const char *nodo, const char *artefacto, std::initializer_list<const char *> marcas,
                        const std::function<void(reports::ListImp &)> &antes = {})
    {
        instalacion.AbreConSusOpciones();
        report::ImpresorasPrueba impresoras({QStringLiteral("Oficina")}, freshDir(QStringLiteral("impresas")));
        report::FijaImpresoraActual(QStringLiteral("Oficina"));
        auto *listados = new reports::ListImp;
        EXPECT_TRUE(listados->EligeNodo(QString::fromLatin1(nodo)));
        if (antes)
            antes(*listados);
        listados->Visualiza(2);
        listados->Salir();
        EXPECT_EQ(impresoras.Impresiones().size(), 1u) << guion.Mensajes().join(u'|').toStdString();
        if (impresoras.Impresiones().empty())
            return {};
        guardaArtefacto(impresoras.Impresiones()[0].fichero, QString::fromLatin1(artefacto));
        const QString texto = textoPdf(impresoras.Impresiones()[0].fichero);
        QStringList lineas;
        for (const QString &l : texto.split(u'\n'))
            if (std::any_of(marcas.begin(), marcas.end(), [&](const char *m) { return l.contains(QLatin1String(m)); }))
                lineas << l.simplified();
        return lineas;
    }

    InstalacionDePrueba instalacion;
    ui::DialogosGuion guion;
};

// Invoices of 2 and 5 tables and of 4 and 3 chairs (120 + 300 + 48 + 36 =
// 504,00) less the credit note of one table (60,00): 444,00 of sales, 6
// tables for 360,00 and 7 chairs for 84,00, whether the credit note was
// stored as typed today or, as the return window stored it when its units
// were typed negative, with its figures negative.
TEST_F(Abonos, ElAbonoRestaUnaVezEnElMonitorYEnLasVentasPorArticulos)
{
    documento("FACT", "00", "1", "2");
    documento("FACT", "00", "2", "4");
    documento("FACT", "00", "1", "5");
    documento("FACT", "00", "2", "3");
    documento("DEVO", "AB", "1", "1");
    ASSERT_EQ(FilasGuardadas(data::BaseFacturas,
                             QStringLiteral("SELECT FACTURACanal, FACTURANumero, FACTURASuma FROM FacturaTabla "
                                            "ORDER BY FACTURACanal, FACTURANumero")),
              (QStringList{"00|1|120", "00|2|48", "00|3|300", "00|4|36", "AB|1|60"}));

    const struct {
        const char *caso;
        bool negativo;
    } casos[] = {{"tecleado", false}, {"guardado en negativo", true}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        if (c.negativo) {
            data::BaseFacturas->Execute(QStringLiteral(
                "UPDATE FacturaTabla SET FACTURASuma = -FACTURASuma, FACTURABases1 = -FACTURABases1, FACTURACuotas1 = "
                "-FACTURACuotas1, FACTURAIVA = -FACTURAIVA, FACTURATotal = -FACTURATotal WHERE FACTURACanal = 'AB'"));
            data::BaseFacturas->Execute(QStringLiteral(
                "UPDATE FACTURASLineas SET FACTURAS2Cantidad = -FACTURAS2Cantidad, FACTURAS2Importe = "
                "-FACTURAS2Importe, FACTURAS2CuotaIVA = -FACTURAS2CuotaIVA WHERE FACTURAS2Canal = 'AB'"));
        }
        // 19/12/2026 falls in the week from Monday 14/12, the 50th counted
        // from the first whole week of the year (5 to 11 January).
        EXPECT_EQ(monitor(), (QStringList{"Hoy 19/12/2026", "Sem  50 de 14/12/2026 a 20/12/2026", "444,00", "444,00",
                                          "444,00", "444,00", "444,00"}));
        EXPECT_EQ(ventasPorArticulos(), (QStringList{"0000000001 Mesa 6 360,00", "0000000002 Silla 7 84,00",
                                                     "Totales: 13 444,00"}));
        // 504,00 less 60,00 of bases, 105,84 less 12,60 of VAT at 21 %.
        const QStringList libro = libroDeVentas();
        ASSERT_EQ(libro.size(), 2) << libro.join(u'|').toStdString();
        EXPECT_TRUE(libro[0].startsWith(QLatin1String("AB 1 19/12/2026 0000000042"))) << libro[0].toStdString();
        EXPECT_TRUE(libro[0].contains(QLatin1String(" -60,00 "))) << libro[0].toStdString();
        EXPECT_TRUE(libro[0].endsWith(QLatin1String(" -12,60 -72,60"))) << libro[0].toStdString();
        EXPECT_EQ(libro[1], QStringLiteral("Totales: 5 444,00 93,24 537,24"));
    }
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join(u'|').toStdString();
}

// 2 tables (120,00) less 10 % and 5 chairs (60,00) less 25 %, a chair
// without discount and a credit note of a chair: the invoices' bases are
// 108,00 + 45,00 + 12,00 - 12,00 = 153,00, what form 300 declares, where
// their sums before the discounts come to 180,00. The delivery notes are
// their own kind: 3 tables less 5 %, 171,00.
TEST_F(Abonos, ElMonitorSumaLasBasesTrasCadaDescuento)
{
    documento("FACT", "00", "1", "2", "10");
    documento("FACT", "00", "2", "5", "25");
    documento("FACT", "00", "2", "1");
    documento("DEVO", "AB", "2", "1");
    documento("ALBA", "00", "1", "3", "5");

    teldrovan::TELDROVAN t;
    muestraMonitor(t);
    EXPECT_EQ(ventas(t), (QStringList{"153,00", "153,00", "153,00", "153,00", "153,00"}));
    EXPECT_DOUBLE_EQ(t.DatosGrafico()[0][11], 153.0) << "December in the chart";
    EXPECT_TRUE(t.grab().save(artifactDir() + QStringLiteral("/Abonos-Monitor con descuentos.png")));

    t.Combo1()->setCurrentIndex(1);
    emit t.Combo1()->activated(1);
    EXPECT_EQ(ventas(t), (QStringList{"171,00", "171,00", "171,00", "171,00", "171,00"}));
    t.close();
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join(u'|').toStdString();
}

// "Diario de Ventas" lists every series of its dates by number, its credit
// notes against the invoices: 120,00 and 48,00 invoiced, 60,00 returned.
TEST_F(Abonos, ElDiarioDeVentasRestaLosAbonosDeSuSerie)
{
    documento("FACT", "00", "1", "2");
    documento("FACT", "00", "2", "4");
    documento("DEVO", "AB", "1", "1");
    EXPECT_EQ(impreso("D6", "Abonos-Diario de ventas.pdf", {"0000000042", "Totales"}),
              (QStringList{"00 1 19/12/2026 0000000042 Ferretería Sol 120,00 0,00 0,00 25,20 0,00 145,20",
                           "AB 1 19/12/2026 0000000042 Ferretería Sol -60,00 0,00 0,00 -12,60 0,00 -72,60",
                           "00 2 19/12/2026 0000000042 Ferretería Sol 48,00 0,00 0,00 10,08 0,00 58,08",
                           "Totales: 3 108,00 0,00 0,00 22,68 0,00 130,68"}));
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join(u'|').toStdString();
}

// "Diario de Ventas" prints each figure that makes an invoice's total: a
// professional's table of 60,00 with 2 % of financial charges (1,20), 12,60
// of VAT and 15 % withheld (9,00) totals 64,80, and the columns say so, row
// by row and in the totals, with two chairs (24,00 and 5,04) beside it.
TEST_F(Abonos, LasColumnasDelDiarioDeVentasSumanSuTotal)
{
    data::CuentasImpuestos cuentas;
    ASSERT_TRUE(data::LeeCasillas(instalacion.empresa, cuentas));
    cuentas.tipoIrpf[0] = QStringLiteral("15,00");
    cuentas.irpf[0] = {QStringLiteral("4751000015"), QStringLiteral("4730000015")};
    data::EscribeCasillas(instalacion.empresa, cuentas);
    data::GuardaCuentas(cuentas, {}, {});
    fila(data::RsIVATAB, {{"CodiIVA", "11"}, {"DescIVA", "Profesionales"}, {"TipoIVA", 15.0}});
    fila(data::RsClientesTabla, {{"CliCodigo", "0000000043"}, {"CliNombre", "Asesoría Ruiz"}, {"CliCif", "B11223344"},
                                 {"CliPGC", 4300000043.0}, {"CLITARIFA", "A"}, {"cliiva", 0.0},
                                 {"cliexentoIRPF", "1"}, {"CliIRPF", 0.0}, {"CliGastosFinancieros", 2.0}});
    {
        VentanaDePrueba w("FACT");
        w.escribeCodigo(QStringLiteral("43"));
        escribeCelda(w, 1, C::Articulo, QStringLiteral("1"));
        escribeCelda(w, 1, C::Cantidad, QStringLiteral("1"));
        EXPECT_EQ(w.cText69->text(), "64,80");
        w.Command2->click();
        ASSERT_EQ(w.Doc().DocumentoCargado, 1) << guion.Mensajes().join(u'|').toStdString();
    }
    documento("FACT", "00", "2", "2");
    EXPECT_EQ(impreso("D6", "Abonos-Diario de ventas con retención.pdf", {"00000000", "Totales", "G. Financ."}),
              (QStringList{"Total = Suma - Descuentos + G. Financ. + Impuestos - Retención",
                           "Serie Número Fecha Cliente Nombre Suma Descuentos G. Financ. Impuestos Retención Total",
                           "00 1 19/12/2026 0000000043 Asesoría Ruiz 60,00 0,00 1,20 12,60 9,00 64,80",
                           "00 2 19/12/2026 0000000042 Ferretería Sol 24,00 0,00 0,00 5,04 0,00 29,04",
                           "Totales: 2 84,00 0,00 1,20 17,64 9,00 93,84"}));
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join(u'|').toStdString();
}

// "Vtas. por Artículos" from 01/12/2026 to 31/01/2027, typed in its date
// boxes with 2026 active, reads both years: December's 2 tables less the one
// returned, January's table and 5 chairs (its invoices numbered 1 and 2
// again, as the new year's are).
TEST_F(Abonos, LasVentasPorArticulosLeenCadaEjercicioDeSusFechas)
{
    documento("FACT", "00", "1", "2");
    documento("DEVO", "AB", "1", "1");
    FijaAhora(QDateTime(QDate(2027, 1, 5), QTime(10, 0)));
    sesion().EjercicioActivo = QStringLiteral("2027");
    session::AperturaEmpresa::DeUnaEmpresa(instalacion.empresa);
    documento("FACT", "00", "1", "1");
    documento("FACT", "00", "2", "5");

    EXPECT_EQ(impreso("F1", "Abonos-Ventas por articulos de dos ejercicios.pdf", {"Mesa", "Silla", "Total"},
                      [](reports::ListImp &l) {
                          l.show();
                          QApplication::setActiveWindow(&l);
                          EXPECT_TRUE(EsperaActiva(&l));
                          auto *desde = l.findChild<QDateEdit *>(QStringLiteral("DTPicker1"));
                          auto *hasta = l.findChild<QDateEdit *>(QStringLiteral("DTPicker2"));
                          TecleaFecha(desde, LlegadaFecha::Clic, QStringLiteral("01122026"));
                          TecleaFecha(hasta, LlegadaFecha::Clic, QStringLiteral("31/01/2027"));
                          EXPECT_EQ(desde->text(), "01/12/2026");
                          EXPECT_EQ(hasta->text(), "31/01/2027");
                          EXPECT_EQ(l.findChild<QLabel *>(QStringLiteral("LabelEjercicios"))->text(),
                                    "Lee los ejercicios 2026 y 2027");
                          EXPECT_TRUE(l.grab().save(artifactDir() + QStringLiteral("/Abonos-Listados de dos ejercicios.png")));
                      }),
              (QStringList{"0000000001 Mesa 2 120,00", "0000000002 Silla 5 60,00", "Totales: 7 180,00"}));
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join(u'|').toStdString();
}

// "Facturas" of the listings tree printed with its number range as it
// opens, 0 to 0: no blank invoice goes to paper, the window says why.
TEST_F(Abonos, LaImpresionDeFacturasDeUnRangoVacioLoDice)
{
    documento("FACT", "00", "1", "2");
    instalacion.AbreConSusOpciones();
    // As TORVEX starts: no document printed yet proposes its number.
    report::parametrosInforme().DesdeFacturas = report::parametrosInforme().HastaFacturas = 0;
    report::ImpresorasPrueba impresoras({QStringLiteral("Oficina")}, freshDir(QStringLiteral("impresas")));
    report::FijaImpresoraActual(QStringLiteral("Oficina"));
    auto *listados = new reports::ListImp;
    guion.Responde(ui::vbOK);
    CuandoAparezca<reports::LISTA>("LISTA", [](reports::LISTA *l) {
        l->Comando(QStringLiteral("DOS"));
        l->close();
    });
    EXPECT_TRUE(listados->EligeNodo(QStringLiteral("D5")));
    listados->Salir();
    EXPECT_TRUE(impresoras.Impresiones().empty()) << "no blank invoice";
    EXPECT_EQ(guion.Mensajes(), QStringList{"No hay ninguna factura de la serie 00 del número 0 al 0: no hay nada que "
                                            "imprimir. Escriba el rango de los documentos que desea imprimir."});
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join(u'|').toStdString();
}

} // namespace

// An invoice of a table, a chair and a stool at 1,15 each less 10 % is
// 3,45 less 0,35 (0,345 rounded half away from zero): a base of 3,10.
// "Vtas. por Artículos" shares it among the three lines to the cent, so
// that its rows add up to the base: 1,04 (the first of the largest takes
// the cent left), 1,03 and 1,03, never three rows of 1,03 under a total of
// 3,09.
TEST_F(Abonos, LasVentasPorArticulosDeUnaFacturaConDescuentoSumanSuBase)
{
    fila(data::RsArticulosTabla, {{"ArtCodigo", "0000000003"}, {"Descripcion", "Taburete"}, {"TipoIVA", "1"},
                                  {"CuentaVentas", 7000000000.0}, {"TarifaPrecioVenta7", 1.15}});
    {
        VentanaDePrueba w("FACT", "00");
        w.escribeCodigo(QStringLiteral("42"));
        w.Text1->setFocus();
        w.Text1->selectAll();
        QTest::keyClicks(w.Text1, QStringLiteral("10"));
        QTest::keyClick(w.Text1, Qt::Key_Tab);
        for (int f = 1; f <= 3; ++f) {
            escribeCelda(w, f, C::Articulo, QString::number(f));
            escribeCelda(w, f, C::Cantidad, QStringLiteral("1"));
            escribeCelda(w, f, C::Precio, QStringLiteral("1,15"));
        }
        w.Command2->click();
        ASSERT_EQ(w.Doc().DocumentoCargado, 1) << guion.Mensajes().join(u'|').toStdString();
    }
    ASSERT_EQ(FilasGuardadas(data::BaseFacturas,
                             QStringLiteral("SELECT FACTURASuma, FACTURADescuentos, FACTURABases1 FROM FacturaTabla")),
              QStringList{"3.45|0.35|3.1"});
    EXPECT_EQ(impreso("F1", "Ventas por articulos con descuento.pdf", {"Mesa", "Silla", "Taburete", "Total"}),
              (QStringList{"0000000001 Mesa 1 1,04", "0000000002 Silla 1 1,03", "0000000003 Taburete 1 1,03",
                           "Totales: 3 3,10"}));
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join(u'|').toStdString();
}
