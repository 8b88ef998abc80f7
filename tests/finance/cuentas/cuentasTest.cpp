/*
 * Drives the accounts window with Qt key and mouse events and checks what it shows against the
 * records it leaves in the tables. The shared fixture sets up a company in a new folder, creates
 * and opens its tables, seeds two groups and shows the window, and the tests then type codes and
 * send commands. Dialogs are answered from a script queued beforehand, so answers must be given
 * before the action that asks for them. Session, tables and the chart record Rscta are global,
 * which is why the fixture closes the tables at both ends.
 */
#include "support/Espera.h"
#include "data/CierraBases.h"
#include "data/companias/Bloqueos.h"
#include "data/companias/ExportTxt.h"
#include "data/companias/PlanContable.h"
#include "data/companias/SesionEmpresa.h"
#include "data/contabilidad/GrabacionApuntes.h"
#include "data/empresa/Acumulados.h"
#include "data/empresa/Apuntes.h"
#include "data/empresa/BarraPrincipal.h"
#include "finance/cuentas/cuentas.h"
#include "platform/core/ProgramFolder.h"
#include "platform/core/Sesion.h"
#include "platform/report/DialogoInforme.h"
#include "platform/report/ParametrosInforme.h"
#include "platform/report/Plantilla.h"
#include "resources/Recursos.h"
#include "platform/ui/DialogosGuion.h"
#include "platform/ui/MarcoMantenimiento.h"
#include "platform/ui/grid/FlexGrid.h"
#include "session/empresa/Busquedas.h"
#include "session/inicio/EstadoSesion.h"
#include "tests/support/TestEnv.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <memory>

using namespace torvex;
using namespace torvex::data;
using finance::cuentas;

namespace {

TEST(cuentas, AnAsteriskExpandsToTheAccountWidth)
{
    // The first asterisk gives way to as many zeros as the width lacks: "43*5" has three other
    // characters, so seven zeros go in and 4300000005 comes out. A second asterisk stays as an
    // ordinary character, a code without one is not padded, and a width of 0 adds no zeros but
    // still drops the asterisk.
    const struct {
        const char *codigo;
        int ancho;
        const char *resultado;
    } casos[] = {
        {"43*5", 10, "4300000005"},  {"*1", 10, "0000000001"},        {"4*3*", 10, "400000003*"},
        {"4300000*05", 10, "4300000005"}, {"4*", 0, "4"},               {"4300", 10, "4300"},
        {"430000000*1", 10, "4300000001"}, // no room for a zero: the asterisk goes
    };
    for (const auto &c : casos)
        EXPECT_EQ(cuentas::EXPANDECUENTA(QString::fromLatin1(c.codigo), c.ancho), QString::fromLatin1(c.resultado))
            << c.codigo;
}

// An open company (this calendar year, accounts of 10 digits in levels 1,
// 2, 3, 4 and 10) whose chart holds the groups 4 and 43, and the window.
class cuentasTest : public ::testing::Test {
protected:
    // A failed ASSERT in here skips the test body, but GoogleTest still runs TearDown.
    void SetUp() override
    {
        CIERRABASES();
        FijaBarraPrincipal(nullptr);
        ASSERT_TRUE(FijaEmpresaActiva("00001"));
        // File names are joined straight onto this folder, so it has to end in a slash.
        sesion().CarpetaEmpresa = test::freshDir("emp") + "/";
        sesion().EjercicioActivo = "2026";
        sesion().DigitosCuenta = 10;
        // The balances test expects amounts written with this comma, as in "50,5".
        sesion().DecimalDelSistema = ",";
        sesionEmpresa().MonedaEmpresa = "Pesetas";
        // Digits of each level, shortest first, with 0 in the unused places. For 4300000005 they
        // give 4, 43, 430 and 4300, and the last one, 10, is the account itself and agrees with
        // DigitosCuenta.
        session::estado().DigitosNivel = {1, 2, 3, 4, 10, 0, 0, 0};
        // All the tables are created before the next loop opens them. The functions can share one
        // braced list only because they have the same type.
        for (auto crea : {CreaBDApuntes, CreaBDPlanContable, CreaBDBloqueos, CreaBDAcumulados, CreaBDExportTxt})
            crea();
        for (auto abre : {AbreBDApuntes, AbreBDPlanContable, AbreBDBloqueos, AbreBDAcumulados, AbreBDExportTxt})
            abre();
        // 430 and 4300 are left out on purpose: the saving test counts on exactly these two levels
        // being missing.
        for (const auto &[n, t] : {std::pair{"4", "Acreedores y deudores"}, std::pair{"43", "Clientes"}}) {
            Rscta->AddNew();
            Rscta->setValue("numcuenta", n);
            Rscta->setValue("titulodelacuenta", t);
            Rscta->Update();
        }
        w = std::make_unique<cuentas>();
        w->show();
        QApplication::setActiveWindow(w.get());
        // Without an active window QApplication::focusWidget() returns null, and the focus checks
        // in the tests would fail.
        ASSERT_TRUE(torvex::test::EsperaActiva(w.get()));
    }
    void TearDown() override
    {
        // The window goes first, so that it never outlives the open tables it works on.
        w.reset();
        CIERRABASES();
    }

    QLineEdit *caja(const char *n) const { return w->Caja(QString::fromLatin1(n)); }
    // The second round picks up events that were posted while the first was being handled.
    void enter(QWidget *donde)
    {
        QTest::keyClick(donde, Qt::Key_Return);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
    // Types a code into the code box, as the user does.
    void teclea(const QString &codigo)
    {
        // Focus is really given to the box, so that Enter, Tab or a click elsewhere later leaves
        // it as it would for a user. An empty code types nothing and just leaves the box blank.
        caja("Text6")->setFocus();
        caja("Text6")->clear();
        QTest::keyClicks(caja("Text6"), codigo);
    }
    // Types a code and Enter, as the user opens an account.
    void abre(const QString &codigo)
    {
        teclea(codigo);
        enter(caja("Text6"));
    }
    // Looks the account up by exact number and returns an invalid QVariant when there is no such
    // record, so isValid() tells whether the account exists. It moves the current record and index
    // of the shared Rscta.
    static QVariant enPlan(const QString &numero, const char *campo)
    {
        Rscta->setIndex("indcta");
        Rscta->Seek("=", {numero});
        return Rscta->noMatch() ? QVariant() : Rscta->value(campo);
    }
    // Each row of the grid is a level of the open account: column 0 has its number and column 1
    // its title.
    QString nivel(int fila, int col) const { return w->Grid3()->TextMatrix(fila, col); }

    // Answers are taken in the order they were queued, while the requests pile up until Limpia, so
    // indexes and sizes in a test count from its start or from the last Limpia.
    ui::DialogosGuion guion;
    std::unique_ptr<cuentas> w;
};

TEST_F(cuentasTest, AnAccountIsSavedWithItsLevelsAndReadBack)
{
    EXPECT_FALSE(w->SSTab1()->isTabEnabled(0));
    abre("43*5");
    EXPECT_EQ(caja("Text6")->text(), "4300000005");
    EXPECT_TRUE(w->SSTab1()->isTabEnabled(1));
    ESPERA_IGUAL(QApplication::focusWidget(), caja("Text11"));
    EXPECT_EQ(nivel(0, 0), "4");
    EXPECT_EQ(nivel(1, 1), "Clientes");
    EXPECT_EQ(nivel(2, 0), "430");
    EXPECT_EQ(nivel(2, 1), "NO EXISTE");
    EXPECT_EQ(nivel(3, 1), "NO EXISTE");
    EXPECT_TRUE(nivel(4, 0).isEmpty()) << "the account itself is no level";
    EXPECT_TRUE(w->Grid3()->isEnabled());

    caja("Text11")->setText("Cliente cinco");
    caja("Text4")->setText("C/ Mayor, 1");
    caja("Text9")->setText("975000000");
    w->Text3()->setPlainText("Paga a 30 días");
    // The position in the list is what gets stored: index 1 is read back below as "1" in the
    // record and as "I.G.I.C." in the box.
    w->Combo1()->setCurrentIndex(1);

    // A level left without its title keeps everything out.
    guion.Responde("  ").Responde("");
    // The missing levels are asked from the shortest up. Two spaces count as an answer for 430,
    // but the empty string for 4300 is a cancel and stops the save.
    w->Comando("GRABAR");
    EXPECT_FALSE(enPlan("4300000005", "numcuenta").isValid());
    EXPECT_FALSE(enPlan("4300", "numcuenta").isValid());
    EXPECT_EQ(caja("Text11")->text(), "Cliente cinco") << "the window keeps what it shows";
    ASSERT_EQ(guion.Peticiones().size(), 2);
    EXPECT_EQ(guion.Peticiones()[0].titulo, "Registro no existente");
    EXPECT_TRUE(guion.Peticiones()[0].texto.startsWith("El título del registro 430 no exixte."));

    guion.Responde(QString(40, 'x')); // only the level still without a title is asked
    w->Comando("GRABAR");
    // Two requests from the first attempt plus one now: 430 was already answered and is not asked
    // again.
    EXPECT_EQ(guion.Peticiones().size(), 3);
    EXPECT_EQ(enPlan("430", "titulodelacuenta").toString(), "") << "blanks give an empty title";
    // Forty characters were answered and the title keeps the first 35.
    EXPECT_EQ(enPlan("4300", "titulodelacuenta").toString(), QString(35, 'x'));
    EXPECT_TRUE(enPlan("4300", "domicilio").isNull()) << "a level gets only number and title";
    EXPECT_EQ(enPlan("4300000005", "domicilio").toString(), "C/ Mayor, 1");
    EXPECT_EQ(enPlan("4300000005", "tipodeimpuestohabitual").toString(), "1");
    EXPECT_TRUE(caja("Text6")->text().isEmpty()) << "saved and cleared";
    EXPECT_FALSE(w->Grid3()->isEnabled());

    // The save emptied the window, so whatever shows up now was read from the table.
    abre("4300000005");
    ESPERA_IGUAL(caja("Text11")->text(), QStringLiteral("Cliente cinco"));
    EXPECT_EQ(caja("Text9")->text(), "975000000");
    EXPECT_EQ(w->Text3()->toPlainText(), "Paga a 30 días");
    EXPECT_EQ(w->Combo1()->currentText(), "I.G.I.C.");
    EXPECT_EQ(nivel(3, 1), QString(35, 'x'));
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join('\n').toStdString();
}

TEST_F(cuentasTest, AnAccountTypedWithItsAsteriskIsFilledOutHoweverTheBoxIsLeft)
{
    Rscta->AddNew();
    Rscta->setValue("numcuenta", "4300000005");
    Rscta->setValue("titulodelacuenta", "Cliente cinco");
    Rscta->Update();

    // Tab: filled out, and the title box it enters reads the account.
    teclea("43*5");
    QTest::keyClick(caja("Text6"), Qt::Key_Tab);
    EXPECT_EQ(caja("Text6")->text(), "4300000005");
    ESPERA_IGUAL(QApplication::focusWidget(), caja("Text11"));
    ESPERA_IGUAL(caja("Text11")->text(), QStringLiteral("Cliente cinco"));
    EXPECT_EQ(nivel(1, 1), "Clientes");

    // A click on another box: filled out all the same.
    w->Comando("NUEVA");
    // One zero-filled gap of eight gives 4000000007, an account that is not in the chart: filling
    // out does not depend on the account existing.
    teclea("4*7");
    QTest::mouseClick(caja("Text4"), Qt::LeftButton);
    ESPERA_IGUAL(QApplication::focusWidget(), caja("Text4"));
    EXPECT_EQ(caja("Text6")->text(), "4000000007");
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join('\n').toStdString();
}

TEST_F(cuentasTest, AnAccountInUseIsNotDeleted)
{
    // The first account gets a journal entry below and the second none, so only the second can be
    // deleted.
    for (const char *n : {"4300000001", "4300000002"}) {
        Rscta->AddNew();
        Rscta->setValue("numcuenta", n);
        Rscta->setValue("titulodelacuenta", QStringLiteral("Cuenta ") + n);
        Rscta->Update();
    }
    ApunteEnCurso a;
    a.Asiento = "0000002";
    a.Linea = "00001";
    a.Fecha = "15/06/2026";
    a.Cuenta = "4300000001";
    a.Debe = 100;
    ASSERT_TRUE(GrabaApunte(a));

    // No account is open yet, so the command only gives a message.
    w->Comando("BORRAR");
    EXPECT_EQ(guion.Ultima().texto, "Para borrar un Cuenta deberá seleccionarla previamente.");
    EXPECT_EQ(guion.Ultima().titulo, "Torvex.- Borrado de Cuentas Contables.");

    abre("4300000001");
    ESPERA_IGUAL(caja("Text11")->text(), QStringLiteral("Cuenta 4300000001"));
    guion.Limpia();
    // Yes confirms the deletion and OK dismisses the refusal that follows it.
    guion.Responde(ui::vbYes).Responde(ui::vbOK);
    QTest::keyClick(w.get(), Qt::Key_B, Qt::AltModifier); // the access key asks too
    ASSERT_EQ(guion.Peticiones().size(), 2);
    // The message puts the title after "La Cuenta", and this title itself begins with "Cuenta",
    // hence the repeated word.
    EXPECT_EQ(guion.Peticiones()[0].texto, "La Cuenta Cuenta 4300000001 será eliminada. ¿Está seguro?");
    EXPECT_EQ(guion.Peticiones()[0].titulo, "TorVex.- Mantenimiento de Cuentas Contables");
    // The second button is the default, so a stray Enter does not delete.
    EXPECT_EQ(guion.Peticiones()[0].botonPorDefecto, 2);
    EXPECT_EQ(guion.Peticiones()[0].icono, ui::vbCritical);
    EXPECT_EQ(guion.Peticiones()[1].texto, "La Cuenta 4300000001 no se puede eliminar: tiene apuntes en el ejercicio "
                                               + sesion().EjercicioActivo + ".");
    EXPECT_TRUE(enPlan("4300000001", "numcuenta").isValid());
    EXPECT_EQ(caja("Text6")->text(), "4300000001") << "the window keeps the account";

    abre("4300000002");
    ESPERA_IGUAL(caja("Text11")->text(), QStringLiteral("Cuenta 4300000002"));
    guion.Responde(ui::vbNo);
    w->Comando("BORRAR");
    EXPECT_TRUE(enPlan("4300000002", "numcuenta").isValid());
    // After a No the account is still open, so the command can be repeated without typing the code
    // again.
    guion.Responde(ui::vbYes);
    w->Comando("BORRAR");
    EXPECT_FALSE(enPlan("4300000002", "numcuenta").isValid());
    EXPECT_TRUE(caja("Text6")->text().isEmpty());
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join('\n').toStdString();
}

TEST_F(cuentasTest, AnEmptyCodeSearchesTheChartByName)
{
    Rscta->AddNew();
    Rscta->setValue("numcuenta", "4300000005");
    Rscta->setValue("titulodelacuenta", "Cliente cinco");
    Rscta->Update();

    // Cancel: the focus comes back to the code box.
    guion.Responde("");
    abre("");
    ESPERA_IGUAL(QApplication::focusWidget(), caja("Text6"));
    EXPECT_EQ(guion.Ultima().titulo, "BUSQUEDA EN EL P.G.C.");

    // "cli" matches both titles whatever their case. Candidates come in order of title, not
    // number, so Cliente cinco (4300000005) is offered before Clientes (43). The No passes to the
    // next one and the Yes opens it.
    guion.Responde("cli").Responde(ui::vbNo).Responde(ui::vbYes);
    abre("");
    ESPERA_IGUAL(caja("Text11")->text(), QStringLiteral("Clientes"));
    EXPECT_EQ(caja("Text6")->text(), "43");
    // Requests 0 and 1 are the two search boxes, the cancelled one and this one, so the candidates
    // start at 2.
    EXPECT_EQ(guion.Peticiones()[2].texto, "¿Es Cliente cinco la cuenta buscada?");
    EXPECT_EQ(guion.Peticiones()[2].titulo, "BUSQUEDA ALFABETICA DE CUENTAS");
    EXPECT_EQ(guion.Peticiones()[3].texto, "¿Es Clientes la cuenta buscada?");

    guion.Responde("zz").Responde(ui::vbOK);
    abre("");
    EXPECT_EQ(guion.Ultima().texto, "Se ha llegado al final de fichero en la búsqueda.");
    EXPECT_EQ(guion.Ultima().titulo, "Ulvestra 32.- Final de fichero");
    EXPECT_TRUE(caja("Text6")->text().isEmpty());
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join('\n').toStdString();
}

TEST_F(cuentasTest, BalancesByMonthAndAcrossYears)
{
    const QString anyo = sesion().EjercicioActivo;
    Rscta->AddNew();
    Rscta->setValue("numcuenta", "5720000000");
    Rscta->setValue("titulodelacuenta", "Caja");
    Rscta->Update();
    // The dates lack the year, which is added when each entry is saved. March adds up to 200 debit
    // and 50.5 credit, a balance of 149.5, and with the first 1000 the total is 1149.5.
    const struct {
        const char *asiento, *fecha;
        double debe, haber;
    } lineas[] = {{"0000001", "01/01/", 1000, 0}, {"0000002", "05/03/", 200, 0.5}, {"0000003", "20/03/", 0, 50}};
    for (const auto &l : lineas) {
        ApunteEnCurso a;
        a.Asiento = l.asiento;
        a.Linea = "00001";
        a.Fecha = QString::fromLatin1(l.fecha) + anyo;
        a.Cuenta = "5720000000";
        a.Debe = l.debe;
        a.Haber = l.haber;
        ASSERT_TRUE(GrabaApunte(a));
    }
    abre("5720000000");
    ESPERA_IGUAL(caja("Text11")->text(), QStringLiteral("Caja"));
    w->SSTab1()->setCurrentIndex(1);
    ui::FlexGrid *g = w->vsFlexGrid1();
    EXPECT_EQ(g->TextMatrix(0, 3), "Saldo");
    EXPECT_EQ(g->TextMatrix(15, 0), "Total");
    // Opening the page does not add up the journal: the figures appear once a year's tab is
    // clicked.
    EXPECT_TRUE(g->TextMatrix(1, 1).isEmpty()) << "no accumulations row";

    QTest::mouseClick(w->TabStrip1(), Qt::LeftButton, {}, w->TabStrip1()->tabRect(0).center());
    EXPECT_EQ(w->TabStrip1()->tabText(0), "2026");
    // March falls on row 4, so January is row 2. The entry of 01/01 is expected on row 1, ahead of
    // the months, and row 2 stays empty.
    EXPECT_EQ(g->TextMatrix(1, 1), "1000");
    EXPECT_EQ(g->TextMatrix(4, 1), "200");
    EXPECT_EQ(g->TextMatrix(4, 2), "50,5");
    EXPECT_EQ(g->TextMatrix(4, 3), "149,5");
    EXPECT_TRUE(g->TextMatrix(2, 1).isEmpty());
    EXPECT_EQ(g->TextMatrix(15, 3), "1149,5");

    QTest::mouseClick(w->TabStrip1(), Qt::LeftButton, {}, w->TabStrip1()->tabRect(5).center());
    // One column of labels and six years, from the current one in column 1 back to five years
    // before in column 6: 2026 to 2021. Each year shows only its balance.
    EXPECT_EQ(g->Cols(), 7);
    EXPECT_EQ(g->TextMatrix(0, 1), anyo);
    EXPECT_EQ(g->TextMatrix(0, 6), QString::number(anyo.toInt() - 5));
    EXPECT_EQ(g->TextMatrix(4, 1), "149,5");
    EXPECT_EQ(g->TextMatrix(15, 1), "1149,5");
    // A year without data is left blank, not shown as zero.
    EXPECT_TRUE(g->TextMatrix(15, 2).isEmpty()) << "no journal the year before";
    w->grab().save(test::artifactDir() + "/cuentas.png");
}

TEST_F(cuentasTest, TheChartIsListedFromTheSideBarOnly)
{
    EXPECT_FALSE(w->Marco()->ComandoHabilitado(ui::MarcoMantenimiento::Listado)) << "no report dialog yet";
    report::ParametrosInforme visto;
    int veces = 0;
    // The parameters are copied when the dialog is asked for, and the counter tells whether it was
    // asked for at all.
    report::FijaDialogoInforme([&](QWidget *) {
        visto = report::parametrosInforme();
        ++veces;
    });
    // The fixture's window was built before there was a dialog, so a new one is made now that it
    // is registered.
    cuentas ventana;
    ventana.show();
    QApplication::setActiveWindow(&ventana);
    ASSERT_TRUE(torvex::test::EsperaActiva(&ventana));
    QTest::keyClick(&ventana, Qt::Key_L, Qt::AltModifier);
    EXPECT_EQ(veces, 0) << "the access key does nothing";
    ventana.Comando("LISTADO");
    EXPECT_EQ(veces, 1);
    EXPECT_EQ(visto.InformePlantilla, CarpetaPrograma() + "\\Informes\\MAESTRO DE CUENTAS.RPT");
    EXPECT_EQ(visto.InformeBases[1], sesion().CarpetaEmpresa + "Imagenes.MDB");
    EXPECT_EQ(visto.InformeBases[2], sesion().CarpetaEmpresa + "PLAN contable.MDB");
    EXPECT_EQ(visto.InformeTitulo, "Maestro de Cuentas Contables");
    // The registered function holds references to visto and veces, so it has to be removed before
    // they go out of scope.
    report::FijaDialogoInforme({});

    // Its template ships and reads.
    recursos::InstalaRecursos();
    // Lee reports its reason here, and it is printed only if reading fails.
    QString error;
    EXPECT_TRUE(report::Plantilla::Lee(CarpetaPrograma() + "/Informes/MAESTRO DE CUENTAS.RPT", &error))
        << error.toStdString();
}

} // namespace
