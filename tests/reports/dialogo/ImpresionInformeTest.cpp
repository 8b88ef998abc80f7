// How printing points a template's tables at the company's files, and the
// formula fields it writes.
#include "EmpresaInformes.h"

#include "platform/report/TrabajoInforme.h"
#include "reports/dialogo/CopiasTemporales.h"
#include "reports/dialogo/FormulasInforme.h"
#include "reports/dialogo/ImpresionInforme.h"

#include <QFile>

namespace torvex::reports::test {
namespace {

using report::ParametrosInforme;
using report::TrabajoInforme;

// Checks how a report job is prepared before it prints: which file each table of the template is
// pointed at, and what is written into its formula fields. Most tests write a small XML template
// to disk, open it as a TrabajoInforme, let Relocaliza or EstableceFormulas change it in place and
// then read the job back. What those calls do depends on the shared ParametrosInforme, above all
// InformeTipo, so the parameters must be set before the call. A job keeps what was written into
// it, which is why a new template is opened for each case.
class Impresion : public EmpresaInformes
{
protected:
    // A template with as many tables as asked, each in a file named after it.
    std::unique_ptr<TrabajoInforme> plantilla(int tablas, const QString &fichero = QStringLiteral("T%1_2002.MDB"))
    {
        QByteArray xml = "<informe><tablas>";
        // The file name is expanded before it goes into the outer string, so its own %1 never
        // mixes with the outer placeholders. With the default pattern, i = 3 gives alias t3 and
        // file T3_2002.MDB.
        for (int i = 0; i < tablas; ++i)
            xml += QStringLiteral("<tabla alias='t%1' nombre='t' fichero='%2'/>").arg(i).arg(fichero.arg(i)).toUtf8();
        // The fields start with known texts, '' and 0, so a test can tell a field left alone from
        // one that was written.
        xml += "</tablas><formula nombre='FESYS'>''</formula><formula nombre='FORMULAACUMULADO'>0</formula>"
               "<formula nombre='fechas'>''</formula></informe>";
        const QString ruta = torvex::test::freshDir(QStringLiteral("plantilla")) + QStringLiteral("/p.rpt");
        QFile f(ruta);
        f.open(QIODevice::WriteOnly);
        f.write(xml);
        // Closing flushes the buffered XML; Abre reads the same path next.
        f.close();
        QString error;
        auto t = TrabajoInforme::Abre(ruta, &error);
        // ASSERT_TRUE returns without a value, so it cannot be used in a function that returns the
        // job.
        EXPECT_TRUE(t) << error.toStdString();
        return t;
    }
    static QString formula(const TrabajoInforme &t, const char *nombre)
    {
        for (const report::FormulaPlantilla &f : t.Definicion().formulas)
            if (f.nombre == QLatin1String(nombre))
                return f.texto;
        // Tells a field that is not in the template from one whose text is empty.
        return QStringLiteral("?");
    }
};

TEST_F(Impresion, ElEjercicioSeRenuevaEnElNombreDelFichero)
{
    // The four digits just before the extension are the year, and only those change: X2002Y2001
    // keeps its 2002. The folder and the outer blanks are dropped, and a name with no year, such
    // as Logos.mdb, comes back as it was.
    const struct {
        const char *ubicacion;
        const char *renovado;
    } casos[] = {
        {"Comisiones2002.mdb", "Comisiones2024.mdb"},
        {"C:\\Torvex\\Empresa00003\\Albaranes2000.mdb", "Albaranes2024.mdb"},
        {"/otra/carpeta/Facturas1999.mdb", "Facturas2024.mdb"},
        {"X2002Y2001.mdb", "X2002Y2024.mdb"},
        {"Logos.mdb", "Logos.mdb"},
        {"  Apuntes del ejercicio2005.mdb ", "Apuntes del ejercicio2024.mdb"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(ImpresionInforme::RenuevaEjercicio(QString::fromUtf8(c.ubicacion), QStringLiteral("2024")),
                  QString::fromUtf8(c.renovado));
}

TEST_F(Impresion, LosDocumentosDeVentaLeenLaCopiaDelUsuario)
{
    const QString empresa = sesion().CarpetaEmpresa;
    ParametrosInforme &p = report::parametrosInforme();
    // A value that must not turn up: these four kinds do not take their tables from InformeBases.
    p.InformeBases[1] = QStringLiteral("ignorada.mdb");
    for (int tipo : {tipo::Facturas, tipo::Albaranes, tipo::Pedidos, tipo::Presupuestos}) {
        p.InformeTipo = tipo;
        auto t = plantilla(5);
        ImpresionInforme::Relocaliza(*t);
        EXPECT_EQ(t->UbicacionTabla(0), empresa + QStringLiteral("IMAGENES.MDB")) << tipo;
        EXPECT_EQ(t->UbicacionTabla(1), RutaTemporalDeTipo(tipo)) << tipo;
        EXPECT_EQ(t->UbicacionTabla(2), RutaTemporalDeTipo(tipo)) << tipo;
        // From the fourth table on, the template's own name is kept with its year renewed and the
        // company folder put in front: T3_2002.MDB becomes T3_2024.MDB.
        EXPECT_EQ(t->UbicacionTabla(3), empresa + QStringLiteral("T3_2024.MDB")) << tipo;
        EXPECT_EQ(t->UbicacionTabla(4), empresa + QStringLiteral("T4_2024.MDB")) << tipo;
    }
    EXPECT_TRUE(RutaTemporalDeTipo(tipo::Presupuestos).endsWith(QStringLiteral("PresupuestosTemporal ANA 2024.MDB")));
}

TEST_F(Impresion, LosDemasInformesLeenLosFicherosQueDiceQuienImprime)
{
    ParametrosInforme &p = report::parametrosInforme();
    for (int i = 1; i <= 9; ++i)
        p.InformeBases[size_t(i)] = QStringLiteral("/datos/base%1.mdb").arg(i);
    p.InformeBases[3].clear(); // an empty entry keeps the template's own file
    p.InformeBases[1].clear(); // except the first, which always takes it
    for (int tipo : {tipo::Listado, tipo::PedidosCompra, tipo::AlbaranesCompra, tipo::FacturasCompra, tipo::Recibos}) {
        p.InformeTipo = tipo;
        auto t = plantilla(10, QStringLiteral("propia%1.mdb"));
        ImpresionInforme::Relocaliza(*t);
        // Table n reads entry n+1 up to table 2, and entry n+2 from table 3 on, because entry 4 is
        // skipped: table 3 gets base5 and table 7 gets base9. Tables 8 and 9 have no entry left
        // and keep their own file in the company folder.
        const QStringList esperadas{QString(),
                                    "/datos/base2.mdb",
                                    sesion().CarpetaEmpresa + "propia2.mdb",
                                    "/datos/base5.mdb",
                                    "/datos/base6.mdb",
                                    "/datos/base7.mdb",
                                    "/datos/base8.mdb",
                                    "/datos/base9.mdb",
                                    sesion().CarpetaEmpresa + "propia8.mdb",
                                    sesion().CarpetaEmpresa + "propia9.mdb"};
        for (int n = 0; n < 10; ++n)
            EXPECT_EQ(t->UbicacionTabla(n), esperadas[n]) << tipo << " table " << n;
    }
}

TEST_F(Impresion, LosCamposDeFormulaDeCadaTipo)
{
    ParametrosInforme &p = report::parametrosInforme();
    // The quotes in the name must come out doubled, or they would end the string literal inside
    // the formula.
    session::estado().MonedaBase = QStringLiteral("Pesetas \"de antes\"");
    ValoresLista v;
    v.DTPicker1 = QDate(2003, 1, 1);
    v.DTPicker2 = QDate(2003, 3, 31);
    for (int tipo : {tipo::Facturas, tipo::Albaranes, tipo::Pedidos, tipo::Presupuestos, tipo::PedidosCompra,
                     tipo::AlbaranesCompra, tipo::FacturasCompra, tipo::Comisiones, tipo::Recibos}) {
        p.InformeTipo = tipo;
        auto t = plantilla(1);
        EstableceFormulas(*t, v);
        // The comparison leans on the numeric order of the kinds, so renumbering them changes
        // which ones count as documents here.
        const bool documento = tipo <= tipo::AlbaranesCompra && tipo != tipo::Remesa;
        EXPECT_EQ(formula(*t, "FESYS"), documento ? QStringLiteral("StringVar YO; YO:=\"Pesetas \"\"de antes\"\"\"")
                                                  : QStringLiteral("''"))
            << tipo;
        EXPECT_EQ(formula(*t, "FORMULAACUMULADO"), QStringLiteral("0")) << tipo;
        EXPECT_EQ(formula(*t, "fechas"), tipo == tipo::Comisiones
                                             ? QStringLiteral("StringVar YO; YO:=\"Desde el 01/01/2003 hasta el 31/03/2003\"")
                                             : QStringLiteral("''"))
            << tipo;
    }
}

TEST_F(Impresion, ElAcumuladoDelClienteEnSuPlantilla)
{
    // Invoice 4 accumulates 100 + 50 = 150: the 20 of invoice 3 belongs to another customer and
    // its own 10 is not counted.
    factura(1, "00", "02/01/2024", {{"A", "x", 1, 100, 21}});
    factura(2, "AB", "03/01/2024", {{"A", "x", 1, 50, 21}});
    factura(3, "00", "04/01/2024", {{"A", "x", 1, 20, 21}}, QStringLiteral("0000000008"));
    factura(4, "00", "05/01/2024", {{"A", "x", 1, 10, 21}});
    // Number 2 exists only in series "AB", so it gives 0 although its customer has an earlier
    // invoice.
    const struct {
        const char *desde;
        double acumulado;
    } casos[] = {
        {"4", 150},  // every series counts
        {"1", 0},    // the customer's first invoice
        {"2", 0},    // the invoice is looked up in series "00" only
        {"99", 0},   // no such invoice
        {"3", 0},    // another customer, with no earlier invoice
    };
    for (const auto &c : casos) {
        ValoresLista v;
        v.Text1 = QString::fromLatin1(c.desde);
        EXPECT_EQ(CalculaAcumuladoCliente(v), c.acumulado) << c.desde;
    }

    ParametrosInforme &p = report::parametrosInforme();
    p.InformeTipo = tipo::Facturas;
    ValoresLista v;
    v.Text1 = QStringLiteral("4");
    // The accumulated amount is written for this template only; the test above leaves the field at
    // 0 for invoices too.
    p.InformePlantilla = CarpetaPrograma() + QStringLiteral("\\Informes\\Factura Tarvel.rpt");
    auto t = plantilla(1);
    EstableceFormulas(*t, v);
    EXPECT_EQ(formula(*t, "FORMULAACUMULADO"), QStringLiteral("NUMBERVAR ACUM; ACUM:=150"));
    // Another letter case is another template.
    p.InformePlantilla = CarpetaPrograma() + QStringLiteral("\\Informes\\FACTURA TARVEL.rpt");
    // A new job is needed, as the previous one already holds the 150.
    t = plantilla(1);
    EstableceFormulas(*t, v);
    EXPECT_EQ(formula(*t, "FORMULAACUMULADO"), QStringLiteral("0"));
}

TEST_F(Impresion, SinCampoDeMonedaNoSeFijaNadaMas)
{
    ParametrosInforme &p = report::parametrosInforme();
    p.InformeTipo = tipo::Facturas;
    p.InformePlantilla = CarpetaPrograma() + QStringLiteral("/Informes/Factura Tarvel.rpt");
    // Invoice 2 has an earlier one of 100 for the same customer, so a field still at 0 cannot come
    // from an empty sum.
    factura(1, "00", "02/01/2024", {{"A", "x", 1, 100, 21}});
    factura(2, "00", "02/01/2024", {{"A", "x", 1, 100, 21}});
    const QString ruta = torvex::test::freshDir(QStringLiteral("plantilla")) + QStringLiteral("/p.rpt");
    QFile f(ruta);
    f.open(QIODevice::WriteOnly);
    // Written by hand because plantilla() always adds FESYS, the field whose absence is tested
    // here.
    f.write("<informe><tablas><tabla nombre='t'/></tablas><formula nombre='FORMULAACUMULADO'>0</formula></informe>");
    f.close();
    QString error;
    auto t = TrabajoInforme::Abre(ruta, &error);
    ValoresLista v;
    v.Text1 = QStringLiteral("2");
    EstableceFormulas(*t, v);
    EXPECT_EQ(formula(*t, "FORMULAACUMULADO"), QStringLiteral("0"));
}

} // namespace
} // namespace torvex::reports::test
