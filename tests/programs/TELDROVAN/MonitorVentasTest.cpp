#include "programs/TELDROVAN/ArranqueTeldrovan.h"
#include "programs/TELDROVAN/SumasMonitor.h"
#include "programs/TELDROVAN/TELDROVAN.h"

#include "data/CierraBases.h"
#include "data/ModuloFichero.h"
#include "data/companias/Empresas.h"
#include "data/compras/ComprasAlbaranes.h"
#include "data/compras/ComprasFacturas.h"
#include "data/ventas/Albaranes.h"
#include "data/ventas/Facturas.h"
#include "platform/core/PathParts.h"
#include "platform/core/Sesion.h"
#include "platform/registry/Registro.h"
#include "support/Ejecutable.h"
#include "support/TestEnv.h"

#include <QBarSeries>
#include <QCalendarWidget>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QPieSeries>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

using namespace torvex;
using namespace torvex::teldrovan;

namespace {

const QString Dialogo = QStringLiteral("Software\\Kestrelon\\Torvex\\Dialogo");

// One document header: the number, series (nullptr: none), date text and
// taxable base.
struct Doc {
    double numero;
    const char *serie;
    const char *fecha;
    double base;
};

struct Tabla {
    QString fichero; // without year
    QString numero;
    const FuenteDocumentos &fuente;
    void (*crea)();
};

const Tabla FacturasV{"Facturas", "FACTURANumero", FuenteFacturasVenta(), data::CreaBDFacturas};
const Tabla FacturasC{"ComprasFacturas", "ComprasFacturaNumero", FuenteFacturasCompra(), data::CreaBDComprasFacturas};
const Tabla AlbaranesV{"Albaranes", "ALBARANNumero", FuenteAlbaranesVenta(), data::CreaBDAlbaranes};
const Tabla AlbaranesC{"ComprasAlbaranes", "COMPRASALBARANNumero", FuenteAlbaranesCompra(),
                       data::CreaBDComprasAlbaranes};

class Monitor : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FijaEmpresaActiva(QStringLiteral("00001")));
        QDir().mkpath(sesion().CarpetaEmpresa);
        data::CreaBDEmpresas();
        data::AbreBDEmpresas();
        data::BaseEmpresas->Execute(
            QStringLiteral("INSERT INTO EMP (MENUMEMPRESA, MENOMBRE, empmondeda) VALUES ('00001', 'Ferretería Ruiz', 'EUR')"));
        data::CierraBDEmpresas();
    }
    void TearDown() override
    {
        w.reset();
        data::CIERRABASES();
    }

    static void moneda(const QString &m)
    {
        data::AbreBDEmpresas();
        data::BaseEmpresas->Execute(QStringLiteral("UPDATE EMP SET empmondeda = ?"), {m});
        data::CierraBDEmpresas();
    }

    static void guarda(const Tabla &t, const QString &anyo, std::initializer_list<Doc> docs)
    {
        sesion().EjercicioActivo = anyo;
        t.crea();
        dao::DatabaseRef base =
            data::EspacioTrabajo().OpenDatabase(sesion().CarpetaEmpresa + t.fichero + anyo + ".MDB");
        for (const Doc &d : docs)
            base->Execute(QStringLiteral("INSERT INTO %1 (%2, %3, %4, %5) VALUES (?, ?, ?, ?)")
                              .arg(t.fuente.tabla, t.numero, t.fuente.serie, t.fuente.fecha, t.fuente.bases.first()),
                          {d.numero, d.serie ? QVariant(QString::fromLatin1(d.serie)) : QVariant(),
                           QString::fromLatin1(d.fecha), d.base});
        base->Close();
    }

    // The window on the company, moved to that day with "&Actualizar".
    void abre(const QDate &dia)
    {
        w = std::make_unique<TELDROVAN>();
        w->FijaEmpresa(QStringLiteral("00001"));
        w->DTPicker1()->setDate(dia);
        w->Activa();
        QTest::mouseClick(w->Command1(), Qt::LeftButton);
    }
    void elige(int tipo)
    {
        w->Combo1()->setCurrentIndex(tipo);
        emit w->Combo1()->activated(tipo);
    }
    QStringList columna(QTableWidget *t, int c, int desde, int hasta) const
    {
        QStringList l;
        for (int r = desde; r <= hasta; ++r)
            l << t->item(r, c)->text();
        return l;
    }

    std::unique_ptr<TELDROVAN> w;
};

TEST(PeriodosMonitor, CadaFilaConSusLimitesYSuTitulo)
{
    const struct {
        QDate dia;
        QStringList titulos;
    } casos[] = {
        {{2003, 5, 15},
         {"Hoy 15/05/2003", "Sem  19 de 12/05/2003 a 18/05/2003", "Mensual del 01/05/2003 al 31/05/2003",
          "2 Trim. Del 01/04/2003 al 30/06/2003", "Del 01/01/2003 al 31/12/2003"}},
        // A Sunday closes its week; the first full week of 2006 starts on the 2nd.
        {{2006, 1, 8},
         {"Hoy 08/01/2006", "Sem  1 de 02/01/2006 a 08/01/2006", "Mensual del 01/01/2006 al 31/01/2006",
          "1 Trim. Del 01/01/2006 al 31/03/2006", "Del 01/01/2006 al 31/12/2006"}},
        // Before the first full week: the last week of the year before.
        {{2003, 1, 2},
         {"Hoy 02/01/2003", "Sem  52 de 30/12/2002 a 05/01/2003", "Mensual del 01/01/2003 al 31/01/2003",
          "1 Trim. Del 01/01/2003 al 31/03/2003", "Del 01/01/2003 al 31/12/2003"}},
        {{2004, 2, 10},
         {"Hoy 10/02/2004", "Sem  6 de 09/02/2004 a 15/02/2004", "Mensual del 01/02/2004 al 29/02/2004",
          "1 Trim. Del 01/01/2004 al 31/03/2004", "Del 01/01/2004 al 31/12/2004"}},
        {{2100, 2, 1}, {}},
        {{2000, 2, 1}, {}},
        {{2003, 11, 30},
         {"Hoy 30/11/2003", "Sem  47 de 24/11/2003 a 30/11/2003", "Mensual del 01/11/2003 al 30/11/2003",
          "4 Trim. Del 01/10/2003 al 31/12/2003", "Del 01/01/2003 al 31/12/2003"}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.dia.toString().toStdString());
        const auto p = CalculaPeriodos(c.dia);
        QStringList titulos;
        for (const Periodo &x : p)
            titulos << x.titulo;
        if (!c.titulos.isEmpty()) {
            EXPECT_EQ(titulos, c.titulos);
        }
        EXPECT_EQ(p[0].desde, c.dia);
        EXPECT_EQ(p[0].hasta, c.dia);
    }
    EXPECT_EQ(CalculaPeriodos({2100, 2, 1})[2].hasta, QDate(2100, 2, 28));
    EXPECT_EQ(CalculaPeriodos({2000, 2, 1})[2].hasta, QDate(2000, 2, 29));
}

TEST_F(Monitor, TotalesDeLosCincoPeriodosConAbonosEnCualquierLetra)
{
    guarda(FacturasV, "2003",
           {{1, "00", "15/05/2003", 1000},  // the day
            {2, "AB", "15/05/2003", 100},   // credit note, same day
            {3, "ab", "12/05/2003", 50.5},  // credit note in small letters, first day of the week
            {4, "GS", "18/05/2003", 0.4},   // last day of the week
            {5, nullptr, "16/05/2003", 999}, // no series: counted nowhere
            {6, "00", "05/03/2003", 200},   // 5 March, not May
            {7, "AB", "20/05/2003", 1500},  // a credit note larger than the month's sales
            {8, "00", "01/04/2003", 10},
            {9, "00", "31/12/2003", 5},
            {10, "00", "bad date", 7777}});
    guarda(FacturasC, "2003",
           {{1, "AB", "06/05/2003", 250},   // a week of only credit notes
            {2, "00", "30/06/2003", 80}});
    abre({2003, 5, 15});

    // Sales: day 1000-100; week 1000-100-50.5+0.4; month adds -1500;
    // quarter adds 10; year adds 200 and 5.
    EXPECT_EQ(columna(w->REJA(), 1, 1, 5),
              (QStringList{"900,00", "849,90", "-650,10", "-640,10", "-435,10"}));
    // Purchases: nothing that day nor week of 15/05; the month and the year
    // have only the credit note and the June invoice.
    EXPECT_EQ(columna(w->REJA(), 2, 1, 5), (QStringList{"", "", "-250,00", "-170,00", "-170,00"}));

    // A week of only credit notes shows its negative net; an empty week stays empty.
    w->DTPicker1()->setDate({2003, 5, 7});
    w->CalculaTotalesPeriodos();
    EXPECT_EQ(w->REJA()->item(2, 2)->text(), "-250,00");
    EXPECT_EQ(w->REJA()->item(2, 1)->text(), "");
    EXPECT_EQ(w->REJA()->item(1, 1)->text(), "");

    // The delivery notes are their own files: none here.
    elige(1);
    EXPECT_EQ(columna(w->REJA(), 1, 1, 5), (QStringList{"", "", "", "", ""}));
}

// A credit note stored with negative figures (as the return window stored
// one whose units were typed negative) counts against the sales as one
// stored positive does, in the periods, the chart and the comparison alike.
TEST_F(Monitor, UnAbonoGuardadoEnNegativoRestaComoLosDemas)
{
    guarda(FacturasV, "2003",
           {{1, "00", "15/05/2003", 500}, {2, "AB", "15/05/2003", -60}, {3, "AB", "15/05/2003", 40}});
    guarda(FacturasC, "2003", {{1, "00", "15/05/2003", 100}, {2, "ab", "15/05/2003", -30}});
    abre({2003, 5, 15});
    EXPECT_EQ(columna(w->REJA(), 1, 1, 5), (QStringList{"400,00", "400,00", "400,00", "400,00", "400,00"}));
    EXPECT_EQ(columna(w->REJA(), 2, 1, 5), (QStringList{"70,00", "70,00", "70,00", "70,00", "70,00"}));
    EXPECT_DOUBLE_EQ(w->DatosGrafico()[0][4], 400);
    EXPECT_DOUBLE_EQ(w->DatosGrafico()[1][4], 70);
}

TEST_F(Monitor, UnaFechaDeOtroAnyoSinActualizarSumaLosFicherosAbiertos)
{
    guarda(FacturasV, "2003", {{1, "00", "15/05/2003", 10}});
    guarda(FacturasV, "2004", {{1, "00", "14/05/2004", 20}});
    abre({2003, 5, 15});
    EXPECT_EQ(w->REJA()->item(5, 1)->text(), "10,00");
    // Typing a date changes the captions only; closing the calendar sums
    // again, over the 2003 files still open.
    EXPECT_FALSE(w->Timer1()->isActive()) << "the first sums switch the start timer off";
    w->DTPicker1()->setDate({2004, 5, 14});
    EXPECT_EQ(w->REJA()->item(1, 0)->text(), "Hoy 14/05/2004");
    EXPECT_EQ(w->REJA()->item(5, 1)->text(), "10,00");
    QWidget *calendario = w->DTPicker1()->calendarWidget()->window();
    calendario->show();
    calendario->hide();
    QCoreApplication::processEvents();
    EXPECT_EQ(w->REJA()->item(5, 1)->text(), "");
    QTest::mouseClick(w->Command1(), Qt::LeftButton);
    EXPECT_EQ(w->REJA()->item(5, 1)->text(), "20,00");
    EXPECT_EQ(w->REJA()->item(1, 1)->text(), "20,00");
}

TEST_F(Monitor, GraficoMensualConSusValoresYSuEscala)
{
    guarda(FacturasV, "2003",
           {{1, "00", "10/01/2003", 4000000},
            {2, "01", "11/01/2003", 6000000}, // January reaches ten million exactly
            {3, "AB", "03/02/2003", 500000},  // February: only a credit note
            {4, "00", "31/12/2002", 1000000}}); // another calendar year: December
    guarda(FacturasC, "2003", {{1, "00", "15/03/2003", 2500000}, {2, nullptr, "15/03/2003", 1}});
    guarda(AlbaranesV, "2003",
           {{1, "00", "01/07/2003", 20000000}, {2, "T1", "02/07/2003", 1}, {3, "ab", "03/07/2003", 0.5}});
    abre({2003, 5, 15});

    using Fila = std::array<double, 12>;
    EXPECT_EQ(w->FilasGrafico()[0], "Ventas en Millones");
    EXPECT_EQ(w->FilasGrafico()[1], "Compras en Millones");
    EXPECT_EQ(w->DatosGrafico()[0], (Fila{10, -0.5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}));
    EXPECT_EQ(w->DatosGrafico()[1], (Fila{0, 0, 2.5, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    // The chart shows them: twelve month sets of sales and purchases.
    auto *barras = qobject_cast<QBarSeries *>(w->Graph1()->chart()->series().value(0));
    ASSERT_NE(barras, nullptr);
    ASSERT_EQ(barras->count(), 12);
    EXPECT_EQ(barras->barSets()[0]->label(), "Ene");
    EXPECT_EQ(barras->barSets()[0]->at(0), 10);
    EXPECT_EQ(barras->barSets()[2]->at(1), 2.5);
    EXPECT_TRUE(w->grab().save(test::artifactDir() + "/TELDROVAN.png"));

    // Delivery notes over ten million are never scaled.
    elige(1);
    EXPECT_EQ(w->FilasGrafico()[0], "Ventas");
    EXPECT_EQ(w->DatosGrafico()[0], (Fila{0, 0, 0, 0, 0, 0, 20000000.5, 0, 0, 0, 0, 0}));

    // Just below ten million nothing is scaled.
    EXPECT_EQ(EscalaGrafico(Fila{9999999.99}, Fila{}, true).divisor, 1);
    EXPECT_EQ(EscalaGrafico(Fila{}, Fila{0, 10000000}, true).sufijo, " en Millones");
}

TEST_F(Monitor, ElMenuDelGraficoCambiaSuTipoQueDuraYCopia)
{
    guarda(FacturasV, "2003", {{1, "00", "10/01/2003", 40}});
    abre({2003, 5, 15});
    w->show();
    // The left button opens nothing; the right one the menu.
    QTest::mouseClick(w->Graph1()->viewport(), Qt::LeftButton);
    EXPECT_FALSE(w->MENU()->isVisible());
    QTest::mouseClick(w->Graph1()->viewport(), Qt::RightButton);
    EXPECT_TRUE(w->MENU()->isVisible());
    QStringList herramientas;
    for (QAction *a : w->MENU()->actions())
        herramientas << (a->isSeparator() ? QStringLiteral("-") : a->objectName() + "=" + a->text());
    EXPECT_EQ(herramientas, (QStringList{"COPIAR=&Copiar", "-", "BARRAS2D=&Barras 2D", "BARRAS3D=&Barras 3D",
                                         "LINEAS2D=&Lineas 2D", "LINEAS3D=&Lineas 3D", "CIRCULAR=&Circular", "-",
                                         "CANCELAR=&Cancelar"}));
    w->MENU()->findChild<QAction *>("CIRCULAR")->trigger();
    w->MENU()->close();
    EXPECT_EQ(w->TipoActual(), TELDROVAN::Circular);
    QTest::mouseClick(w->Command1(), Qt::LeftButton);
    const auto series = w->Graph1()->chart()->series();
    ASSERT_EQ(series.size(), 2) << "one pie per row, again after a refresh";
    auto *ventas = qobject_cast<QPieSeries *>(series[0]);
    ASSERT_NE(ventas, nullptr);
    EXPECT_EQ(ventas->count(), 12);
    EXPECT_EQ(ventas->slices()[0]->value(), 40);
    w->PulsaHerramienta("CANCELAR");
    w->PulsaHerramienta("OTRA");
    EXPECT_EQ(w->TipoActual(), TELDROVAN::Circular);
    w->PulsaHerramienta("COPIAR");
    EXPECT_FALSE(QApplication::clipboard()->pixmap().isNull());
    QApplication::clipboard()->clear();
}

TEST_F(Monitor, ComparativaConElAnyoAnteriorMesAMes)
{
    moneda(QStringLiteral("PTS"));
    guarda(FacturasV, "2003",
           {{1, "00", "10/01/2003", 1000},
            {2, "AB", "11/01/2003", 200},  // January 800
            {3, "AB", "03/02/2003", 300},  // February only a credit note: -300
            {4, "ab", "04/03/2003", 50},   // March: "ab" subtracts too
            {5, "00", "05/03/2003", 100},  // March 50
            {6, nullptr, "06/03/2003", 9}, // no series: nowhere
            {7, "00", "5/4/2003", 70}});   // April 70, leading zeros or not
    guarda(FacturasV, "2002",
           {{1, "00", "15/01/2002", 500}, {2, "00", "15/02/2002", 400}, {3, "00", "15/03/2002", 50},
            {4, "00", "15/06/2002", 1000}});
    abre({2003, 5, 15});
    // The headers and figures change on a change of kind.
    elige(0);
    QTableWidget *g = w->vsCompa();
    EXPECT_EQ(g->item(0, 1)->text(), "Ejercicio 2003 (Pesetas)");
    EXPECT_EQ(g->item(0, 2)->text(), "Ejercicio 2002 (Pesetas)");
    EXPECT_EQ(columna(g, 1, 1, 14), (QStringList{"800,00", "-300,00", "50,00", "70,00", "", "", "", "", "", "", "",
                                                 "", "620,00", "620,00"}));
    EXPECT_EQ(columna(g, 2, 1, 14), (QStringList{"500,00", "400,00", "50,00", "", "", "1.000,00", "", "", "", "", "",
                                                 "", "550,00", "1.950,00"}));
    // March balances to zero: emptied in a month row.
    EXPECT_EQ(columna(g, 3, 1, 14), (QStringList{"300,00", "-700,00", "", "70,00", "", "-1.000,00", "", "", "", "",
                                                 "", "", "70,00", "-1.330,00"}));
    EXPECT_EQ(g->item(1, 3)->foreground().color(), QColor(0, 0, 255));
    EXPECT_EQ(g->item(2, 3)->foreground().color(), QColor(255, 0, 0));
    w->SSTab1()->setCurrentIndex(1);
    EXPECT_TRUE(w->grab().save(test::artifactDir() + "/TELDROVAN-Comparativa.png"));

    // Without the year before: blanks in the months, zeros in the totals.
    QFile::remove(sesion().CarpetaEmpresa + "Facturas2002.MDB");
    elige(0);
    EXPECT_EQ(columna(g, 2, 1, 3), (QStringList{"", "", ""}));
    EXPECT_EQ(columna(g, 2, 13, 14), (QStringList{"0,00", "0,00"}));
    EXPECT_EQ(g->item(13, 3)->text(), "620,00");

    // Only "PTS" exactly is pesetas.
    moneda(QStringLiteral("pts"));
    abre({2003, 5, 15});
    EXPECT_EQ(w->vsCompa()->item(0, 1)->text(), "Ejercicio 2026 (€)") << "\"&Actualizar\" leaves the headers";
    elige(0);
    EXPECT_EQ(w->vsCompa()->item(0, 1)->text(), "Ejercicio 2003 (€)");
}

TEST_F(Monitor, LaEmpresaQueNoEstaEnLaListaSeMuestraSinNombre)
{
    ASSERT_TRUE(FijaEmpresaActiva(QStringLiteral("00002")));
    QDir().mkpath(sesion().CarpetaEmpresa);
    w = std::make_unique<TELDROVAN>();
    w->FijaEmpresa(QStringLiteral("00002"));
    EXPECT_EQ(w->Label1()->text(), "Empresa:");
    EXPECT_EQ(w->vsCompa()->item(0, 1)->text(), "Ejercicio 2026 (€)");
    w.reset();
    ASSERT_TRUE(FijaEmpresaActiva(QStringLiteral("00001")));
    w = std::make_unique<TELDROVAN>();
    w->FijaEmpresa(QStringLiteral("00001"));
    EXPECT_EQ(w->Label1()->text(), "00001 Ferretería Ruiz");
}

TEST_F(Monitor, LaEmpresaActivaSeLeeEnteraDelRegistro)
{
    CREACLAVES();
    guarda(FacturasV, "2026", {});
    QDir().mkpath(*CarpetaDeEmpresa("00003")); // a folder without files
    const struct {
        const char *valor;
        const char *empresa;
    } casos[] = {{"00001", "00001"}, {" 00001 ", "00001"}, {"", ""},      {"00000", ""},
                 {"0001", ""},       {"000011", ""},       {"1a001", ""}, {"00003", ""},
                 {"00004", ""}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.valor);
        RaizRegistro = 0;
        ASSERT_EQ(ESCRIBEREGISTRO(Dialogo, "activa", QString::fromLatin1(c.valor), 1), 0);
        EXPECT_EQ(EmpresaDelRegistro(), QString::fromLatin1(c.empresa));
    }

    // The built program: without a company it says so and shows nothing.
    RaizRegistro = 0;
    ESCRIBEREGISTRO(Dialogo, "activa", QStringLiteral("00000"), 1);
    test::SalidaPrograma s = test::ArrancaEjecutable(QStringLiteral("TELDROVAN"), {});
    ASSERT_TRUE(s.termino);
    EXPECT_EQ(s.codigo, 0);
    EXPECT_EQ(s.ventanas(), QStringList());
    EXPECT_EQ(s.mensajes(), QStringList{"No hay empresa activa. El monitor de ventas y compras se cerrará"});

    // With one, its window, as the main program's key starts it: no arguments.
    RaizRegistro = 0;
    ESCRIBEREGISTRO(Dialogo, "activa", QStringLiteral("00001"), 1);
    s = test::ArrancaEjecutable(QStringLiteral("TELDROVAN"), {});
    ASSERT_TRUE(s.termino) << s.errores.toStdString();
    EXPECT_EQ(s.codigo, 0);
    EXPECT_EQ(s.ventanas(), QStringList{"TELDROVAN"});
    EXPECT_EQ(s.mensajes(), QStringList());
}

} // namespace
