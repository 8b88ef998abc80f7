/*
 * Runs the terminal's reports from template to preview window or printer and checks what comes
 * out. The fixture fills the cash count and invoice tables, and each report test writes a small
 * template and passes its path to ImprimeInforme. What was shown is read back from the visible
 * preview window, and what was printed from the jobs recorded by ImpresorasPrueba. One test checks
 * the selection formula by itself, without a template or a database row.
 */
#include "TerminalPrueba.h"

#include "data/companias/Operaciones.h"
#include "data/ventas/Facturas.h"
#include "platform/core/ProgramFolder.h"
#include "platform/report/Impresoras.h"
#include "platform/report/VistaPrevia.h"
#include "pos/terminal/InformesTerminal.h"

#include <QApplication>
#include <QFile>

namespace torvex::test {
namespace {

using pos::DestinoInforme;

// A template whose tables name files of another year in another folder.
QString escribePlantilla(const QString &nombre, const QString &tabla, const QString &fichero, const QString &campos)
{
    const QString ruta = CarpetaPrograma() + QStringLiteral("/Informes/") + nombre;
    QDir().mkpath(CarpetaPrograma() + QStringLiteral("/Informes"));
    // The file is closed when f goes out of scope at the return, so the text is on disk before a
    // caller opens the template.
    QFile f(ruta);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    // The three values go in through one arg call, which replaces each marker in a single pass. A
    // percent sign inside campos is therefore not taken for another marker, as could happen with
    // chained calls.
    f.write(QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>
<informe nombre="Prueba" papel="A5" margenes="10 10 10 10">
  <tablas principal="%1"><tabla alias="%1" nombre="%1" fichero="C:\Viejo\%2"/></tablas>
  <detalle alto="6"><campo x="0" y="0" ancho="120" alto="5" origen="%3"/></detalle>
</informe>)")
                .arg(tabla, fichero, campos)
                .toUtf8());
    return ruta;
}

class InformesTerminalTest : public TerminalPrueba
{
protected:
    void SetUp() override
    {
        TerminalPrueba::SetUp();
        // The two tills have different totals, so a report that selects the wrong row prints a
        // text the tests can tell apart. The negative total also checks that the sign reaches the
        // page.
        for (const auto &[caja, total] : {std::pair{"0001", "12,50"}, std::pair{"0012", "-3,00"}})
            data::BaseOperaciones->Execute(QStringLiteral("INSERT INTO ARQUEOIMPRESION (CAJA, TOTALRESULTADO) VALUES (?, ?)"),
                                           {QString::fromLatin1(caja), QString::fromLatin1(total)});
        // Two series share invoice 70001, beyond any 16-bit number.
        for (const auto &[canal, cliente] : {std::pair{"01", "Ana"}, std::pair{"02", "Luis"}, std::pair{"01", "Otro"}})
            data::BaseFacturas->Execute(
                QStringLiteral("INSERT INTO FacturaTabla (FACTURANumero, FACTURACanal, FACTURANombrecli) VALUES (?, ?, ?)"),
                {QString::fromLatin1(cliente) == QLatin1String("Otro") ? 5 : 70001, QString::fromLatin1(canal),
                 QString::fromLatin1(cliente)});
    }

    // The invoice template, with invoice 70001 of the series shown on screen.
    QString muestraFactura(const QString &canal, QWidget *ventana)
    {
        // The printed field joins series and customer, for example "02 Luis", so one text shows
        // which invoice row was picked. The rows are in data::BaseFacturas, not under the folder
        // named in the template.
        const QString ruta = escribePlantilla(QStringLiteral("FacturaPrueba.rpt"), QStringLiteral("FacturaTabla"),
                                              QStringLiteral("Facturas2003.mdb"),
                                              QStringLiteral("{FacturaTabla.FACTURACanal} + ' ' + {FacturaTabla.FACTURANombrecli}"));
        QString error;
        // EXPECT is used because ASSERT needs a function that returns void. After a failure the
        // path is still returned, and the caller's own checks on the preview then fail too.
        EXPECT_TRUE(pos::ImprimeInforme(DestinoInforme::Pantalla, ruta, 70001, QStringLiteral("A1"),
                                        QStringLiteral("Vista previa de la factura nº: 70001"), 0, &error, ventana, canal))
            << error.toStdString();
        return ruta;
    }

    // Returns the texts of the first visible preview among the application's top-level windows, or
    // an empty list when there is none. Hidden previews are skipped. With two previews open the
    // result would depend on the window order, so a test should keep one open at a time.
    QStringList vistaPrevia() const
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *v = qobject_cast<report::VistaPrevia *>(w); v && v->isVisible())
                return v->Documento().Textos(0);
        return {};
    }
};

TEST_F(InformesTerminalTest, SeleccionPorTipo)
{
    // Till numbers are padded to four digits, so 12 becomes '0012', while invoice numbers stay as
    // numbers. 4000000000 does not fit in 32 bits. An empty series adds no condition, and a quote
    // inside a series is doubled, so '1 is written as '''1' and remains one literal. An unknown
    // type gives an empty formula.
    const struct {
        const char *tipo;
        qint64 numero;
        const char *canal;
        const char *formula;
    } casos[] = {
        {"Arqueo", 1, "", "{ARQUEOIMPRESION.CAJA}='0001'"},
        {"Arqueo", 12, "", "{ARQUEOIMPRESION.CAJA}='0012'"},
        {"A1", 4000000000LL, "", "{FacturaTabla.FACTURANumero}=4000000000"},
        {"A1", 42, "02", "{FacturaTabla.FACTURANumero}=42 and {FacturaTabla.FACTURACanal}='02'"},
        {"A1", 42, "'1", "{FacturaTabla.FACTURANumero}=42 and {FacturaTabla.FACTURACanal}='''1'"},
        {"A1", 42, "1' or '1'='1", "{FacturaTabla.FACTURANumero}=42 and {FacturaTabla.FACTURACanal}='1'' or ''1''=''1'"},
        {"Otro", 1, "", ""},
    };
    for (const auto &c : casos)
        EXPECT_EQ(pos::SeleccionInformeTerminal(QString::fromLatin1(c.tipo), c.numero, QString::fromLatin1(c.canal)),
                  QString::fromLatin1(c.formula))
            << c.tipo << c.numero;
}

TEST_F(InformesTerminalTest, ArqueoDeUnaCajaEnPantallaYEnImpresora)
{
    report::ImpresorasPrueba impresoras({QStringLiteral("Oficina"), QStringLiteral("Caja")}, freshDir("impresiones"));
    // Caja is second in the list, so a job that arrives there shows that the current printer was
    // used and not the first one.
    report::FijaImpresoraActual(QStringLiteral("Caja"));
    const QString ruta = escribePlantilla(QStringLiteral("ArqueoPrueba.rpt"), QStringLiteral("ARQUEOIMPRESION"),
                                          QStringLiteral("OPERACIONES2004.MDB"),
                                          QStringLiteral("{ARQUEOIMPRESION.CAJA} + ' ' + {ARQUEOIMPRESION.TOTALRESULTADO}"));
    QWidget ventana;
    QString error;
    ASSERT_TRUE(pos::ImprimeInforme(DestinoInforme::Pantalla, ruta, 12, QStringLiteral("Arqueo"),
                                    QStringLiteral("Arqueo de Caja"), 0, &error, &ventana))
        << error.toStdString();
    EXPECT_TRUE(vistaPrevia().contains(QStringLiteral("0012 -3,00"))) << vistaPrevia().join(u'|').toStdString();
    EXPECT_FALSE(vistaPrevia().contains(QStringLiteral("0001 12,50")));
    EXPECT_TRUE(impresoras.Impresiones().empty());

    // Each pair holds the copies asked for and the copies expected: zero still prints one, and
    // three prints three.
    for (const auto &[pedidas, impresas] : {std::pair{0, 1}, std::pair{1, 1}, std::pair{3, 3}}) {
        ASSERT_TRUE(pos::ImprimeInforme(DestinoInforme::Impresora, ruta, 1, QStringLiteral("Arqueo"), QString(), pedidas,
                                        &error))
            << error.toStdString();
        EXPECT_EQ(impresoras.Impresiones().back().impresora, QStringLiteral("Caja"));
        EXPECT_EQ(impresoras.Impresiones().back().copias, impresas);
    }
    guardaArtefacto(impresoras.Impresiones().back().fichero, QStringLiteral("InformeTerminal-Arqueo.pdf"));
    // Preparing neither shows nor prints.
    ASSERT_TRUE(pos::ImprimeInforme(DestinoInforme::Preparar, ruta, 1, QStringLiteral("Arqueo"), QString(), 2, &error));
    // The three jobs are those of the loop above, one for each call however many copies it asked
    // for.
    EXPECT_EQ(impresoras.Impresiones().size(), 3u);
}

TEST_F(InformesTerminalTest, FacturaPorNumeroYSerie)
{
    report::ImpresorasPrueba impresoras({QStringLiteral("Oficina")}, freshDir("impresiones"));
    QWidget ventana;
    const QString ruta = muestraFactura(QStringLiteral("02"), &ventana);
    QString error;
    // Ana has the same number in another series, and Otro differs in both number and series. Their
    // absence shows that both parts of the condition were applied.
    EXPECT_TRUE(vistaPrevia().contains(QStringLiteral("02 Luis")));
    EXPECT_FALSE(vistaPrevia().contains(QStringLiteral("01 Ana")));
    EXPECT_FALSE(vistaPrevia().contains(QStringLiteral("01 Otro")));

    // No series is passed here, so the selection goes by number alone.
    ASSERT_TRUE(pos::ImprimeInforme(DestinoInforme::Impresora, ruta, 70001, QStringLiteral("A1"), QString(), 0, &error))
        << error.toStdString();
    ASSERT_EQ(impresoras.Impresiones().size(), 1u);
    EXPECT_EQ(impresoras.Impresiones()[0].impresora, QStringLiteral("Oficina"));
    guardaArtefacto(impresoras.Impresiones()[0].fichero, QStringLiteral("InformeTerminal-Factura.pdf"));
}

// A quote in the series is part of its name: the condition stays, and only
// that series' invoice is printed.
TEST_F(InformesTerminalTest, FacturaDeUnaSerieConComilla)
{
    data::BaseFacturas->Execute(
        QStringLiteral("INSERT INTO FacturaTabla (FACTURANumero, FACTURACanal, FACTURANombrecli) VALUES (?, ?, ?)"),
        {70001, QStringLiteral("'1"), QStringLiteral("Comilla")});
    QWidget ventana;
    muestraFactura(QStringLiteral("'1"), &ventana);
    // The whole list is compared. If the series condition were lost, Ana and Luis, who share
    // number 70001, would appear as well.
    EXPECT_EQ(vistaPrevia(), QStringList({"'1 Comilla"}));
}

TEST_F(InformesTerminalTest, PlantillaQueNoExisteNoMuestraNada)
{
    report::ImpresorasPrueba impresoras({QStringLiteral("Oficina")}, freshDir("impresiones"));
    QString error;
    // A missing template must be reported through the return value and the error text, with no job
    // and no preview left behind.
    EXPECT_FALSE(pos::ImprimeInforme(DestinoInforme::Impresora, CarpetaPrograma() + QStringLiteral("/Informes/No.rpt"),
                                     1, QStringLiteral("Arqueo"), QString(), 1, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(impresoras.Impresiones().empty());
    EXPECT_TRUE(vistaPrevia().isEmpty());
}

} // namespace
} // namespace torvex::test
