/*
 * Checks the tip of the day, the saint's-day greetings and the day panel against databases and
 * registry values that the tests write themselves. The helpers at the top store rows and the tip
 * counter; the first three tests call the text and counter functions directly, while the rest
 * share a fixture whose rows are laid out around 15/06/2026. Those tests open the windows and read
 * their labels, grid and tree by object name. The tip counter lives in the registry under Numtruco
 * and is shared by both windows, so showing one moves on the tip the other will show. Expected
 * sums and lists follow from the fixture's rows, so a row added there changes several expectations
 * at once.
 */
#include "data/CierraBases.h"
#include "data/companias/RecibosCartera.h"
#include "data/companias/SesionEmpresa.h"
#include "data/maestros/Clientes.h"
#include "data/sesion/Consejos.h"
#include "data/sesion/Santos.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Recordset.h"
#include "platform/registry/Registro.h"
#include "platform/ui/DialogosGuion.h"
#include "platform/ui/grid/FlexGrid.h"
#include "session/mando/CatalogoVentanas.h"
#include "session/mando/ValoresMando.h"
#include "support/TestEnv.h"
#include "tools/diario/ParaHoy.h"
#include "tools/diario/ResumenPendientes.h"
#include "tools/diario/parahoy.h"
#include "tools/diario/truco.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace torvex;

namespace {

// Stores one row: AddNew starts it, the pairs fill the named fields and Update writes it, so a
// field not listed is never set here. Field names are read as Latin-1, but a literal given as a
// value becomes a QVariant through UTF-8, which is why accented names can be passed directly.
void anade(const dao::RecordsetRef &rs, std::initializer_list<std::pair<const char *, QVariant>> campos)
{
    rs->AddNew();
    for (const auto &[campo, valor] : campos)
        rs->setValue(QString::fromLatin1(campo), valor);
    rs->Update();
}

// Sets the counter of the last tip shown. The root is a global that other calls may have moved, so
// it is put back to 0, the same root numtrucoTalCual opens.
void fijaNumtruco(const QString &valor)
{
    RaizRegistro = 0;
    ESCRIBEREGISTRO(tools::ClaveApariencia, QStringLiteral("Numtruco"), valor, 1);
}

// The stored text, with its leading blank (LEEREGISTRO trims).
QString numtrucoTalCual()
{
    // The value comes back through the argument; if it stays invalid, toString gives an empty
    // string.
    QVariant valor;
    LeeValorRegistro(RegistryKey::open(0, tools::ClaveApariencia), QStringLiteral("Numtruco"), valor);
    return valor.toString();
}

// Fills the tips table with numbers 1 to cuantos and closes the base again, so that the code under
// test starts from a closed one and does its own opening.
void consejos(int cuantos)
{
    data::CreaBDConsejos();
    data::AbreBDConsejos();
    for (int n = 1; n <= cuantos; ++n)
        anade(data::RsCONSEJO, {{"NUMEROCONSE", double(n)}, {"DESCRICONSE", QStringLiteral("Consejo número %1").arg(n)}});
    data::CierraBDConsejos();
}

} // namespace

// The stored text is read as a number and one is added; a result outside 1 to tips goes back to 1.
// So " 7" of 10 gives 8 in spite of its blank, "7" of 7 wraps to 1, "-4" would give -3 and becomes
// 1, and text that is no number counts as nothing shown yet. With no tips at all the answer is
// still 1.
TEST(ConsejoDelDia, SiguienteNumeroConVueltaAlPrimero)
{
    struct Caso {
        const char *ultimo;
        qint64 tips;
        int siguiente;
    };
    const Caso casos[] = {{"", 10, 1},  {"0", 10, 1},  {" 7", 10, 8}, {"7", 7, 1},
                          {"x", 10, 1}, {"10", 10, 1}, {"3", 0, 1},  {"-4", 10, 1}};
    for (const Caso &c : casos)
        EXPECT_EQ(tools::SiguienteConsejo(QString::fromLatin1(c.ultimo), c.tips), c.siguiente) << c.ultimo;
}

TEST(ConsejoDelDia, CadaVistaMuestraElSiguienteYLoGuarda)
{
    CREACLAVES();
    // No file: it is made empty; the counter still moves on.
    EXPECT_EQ(tools::LEERCONSEJO(), std::nullopt);
    EXPECT_TRUE(QFileInfo::exists(QDir(test::programDir()).filePath(QStringLiteral("CONSEJOS.MDB"))));
    // An empty table gives no tip but the counter is still written: from nothing stored to 1, with
    // a leading blank.
    EXPECT_EQ(numtrucoTalCual(), QStringLiteral(" 1"));

    consejos(3);
    // The call above left the counter at 1; without emptying it the first view would be tip 2.
    fijaNumtruco(QString());
    // Four views of three tips, so the last one shows the wrap: after 3 comes 1, and the counter
    // ends at 1 again.
    const char *esperados[] = {"Consejo número 1", "Consejo número 2", "Consejo número 3", "Consejo número 1"};
    for (const char *e : esperados)
        EXPECT_EQ(tools::LEERCONSEJO(), QString::fromUtf8(e));
    EXPECT_EQ(numtrucoTalCual(), QStringLiteral(" 1"));
    EXPECT_FALSE(data::BaseConsejos->isOpen()); // closed again after each tip
}

// The fragment is the first word in capitals, after skipping leading blanks. It ends at a blank,
// so the comma in "Ángeles, Vito" stays attached. Folding then turns Á into A and Í into I, but
// keeps Ñ and Ü: BEGOÑA and GÜEMES come out unchanged.
TEST(Felicitaciones, PrimerNombreDelSantoConYSinAcentos)
{
    struct Caso {
        const char *santo, *fragmento, *plegado;
    };
    const Caso casos[] = {{"Ángeles, Vito y Modesto", "ÁNGELES,", "ANGELES,"},
                          {"  María Goretti", "MARÍA", "MARIA"},
                          {"Begoña", "BEGOÑA", "BEGOÑA"},
                          {"Güemes", "GÜEMES", "GÜEMES"},
                          {"", "", ""}};
    for (const Caso &c : casos) {
        const QString f = tools::FragmentoSanto(QString::fromUtf8(c.santo));
        EXPECT_EQ(f, QString::fromUtf8(c.fragmento)) << c.santo;
        EXPECT_EQ(tools::SinAcentos(f), QString::fromUtf8(c.plegado)) << c.santo;
    }
    // The text for zero ends in a blank after its colon and the counted one does not; the
    // comparison is exact, so both must be kept.
    EXPECT_EQ(tools::TextoFelicitar(0), QStringLiteral("No tiene clientes para felicitar: "));
    EXPECT_EQ(tools::TextoFelicitar(3), QStringLiteral("Tiene 3 clientes para felicitar:"));
}

// A company with one saint on the 15th and another on the 16th, four customers, and periodic
// items, receipts and remittances placed on and just past the edges of the range 10/06 to 20/06.
class PanelDelDia : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The tests' day is 15/06/2026.
        sesion().CarpetaEmpresa = test::freshDir(QStringLiteral("Empresa00001")) + QStringLiteral("/");
        // Folder and year are set before any base is created, since the company's files are found
        // through the session.
        sesion().EjercicioActivo = QStringLiteral("2026");
        data::sesionEmpresa().MonedaEmpresa = QStringLiteral("EUR");
        test::alTerminar([] { data::CIERRABASES(); });
        CREACLAVES();
        // With the counter at 1 and two tips stored, the first window opened in a test shows tip 2
        // and the next one wraps to tip 1.
        fijaNumtruco(QStringLiteral(" 1"));
        consejos(2);
        data::CreaBDSantos();
        data::AbreBDSantos();
        // The trailing blanks are deliberate data: the windows are expected to show "Ángeles Vito"
        // without them.
        anade(data::RsSANTOS, {{"DIASSANTOS", 15.0}, {"MESSANTOS", 6.0}, {"DESCRISANTOS", "Ángeles Vito  "}});
        anade(data::RsSANTOS, {{"DIASSANTOS", 16.0}, {"MESSANTOS", 6.0}, {"DESCRISANTOS", "Aurelio"}});
        data::CreaBDClientes();
        data::AbreBDClientes();
        // Three of the four match the saint's first name: with its accent, without it in the
        // middle of the name, and in small letters. Ramón Gil is the one that must not appear.
        for (const auto &[codigo, nombre] : {std::pair{"0000000002", "Ángeles Mora"}, {"0000000003", "Los Angeles SL"},
                                             {"0000000004", "Ramón Gil"}, {"0000000005", "angeles ruiz"}})
            anade(data::RsClientesTabla, {{"CliCodigo", codigo}, {"CliNombre", nombre}});
        // Periodic items due in the range (10/06 to 20/06) and one outside.
        double linea = 0;
        // Both edges count for periodic items, unlike receipts, whose first day is out. Amounts
        // are units by price: 2 × 100 + 2 × 34,5 = 269,00, while the item of 21/06 adds nothing.
        for (const auto &[cliente, vence, precio] :
             {std::tuple{"0000000002", "10/06/2026", 100.0}, {"0000000004", "20/06/2026", 34.5}, {"0000000003", "21/06/2026", 9.0}})
            anade(data::RsclientescycTabla, {{"clientescycarticulo", "0000000007"}, {"clientescyccliente", cliente},
                                             {"clientescycdescrip", "Cuota"}, {"clientescycfecvcto", vence},
                                             {"clientescycunidades", 2.0}, {"clientescycprecio", precio},
                                             {"clientescylineas", ++linea}});
        data::CreaBDRecibosCartera();
        data::AbreBDRecibosCartera();
        struct Recibo {
            const char *numero;
            QDate vence;
            double importe;
            QVariant remesa;
        };
        // Receipts 2 and 3 are the ones that count: 1234,5 + 10 = 1.244,50. The others fail by
        // date, or by already being in a remittance.
        const Recibo recibos[] = {
            {"1", QDate(2026, 6, 10), 500, QVariant()},      // the first day: out
            {"2", QDate(2026, 6, 11), 1234.5, QVariant()},
            {"3", QDate(2026, 6, 20), 10, QVariant()},       // the last day: in
            {"4", QDate(2026, 6, 15), 99, QStringLiteral("R1")}, // in a remittance
            {"5", QDate(2026, 6, 21), 7, QVariant()},
        };
        for (const Recibo &r : recibos) {
            data::RsACUCARTERATABLA->AddNew();
            data::RsACUCARTERATABLA->setValue(QStringLiteral("ACUCARTERAEJERCICIO"), QStringLiteral("2026"));
            data::RsACUCARTERATABLA->setValue(QStringLiteral("ACUCARTERACODIGO"), QStringLiteral("0001"));
            data::RsACUCARTERATABLA->setValue(QStringLiteral("ACUCARTERAFACTURA"), 45.0);
            data::RsACUCARTERATABLA->setValue(QStringLiteral("ACUCARTERANUMRECIBO"), QString::fromLatin1(r.numero));
            data::RsACUCARTERATABLA->setValue(QStringLiteral("ACUCARTERADESCRICLIENTE"), QStringLiteral("Ramón Gil"));
            data::RsACUCARTERATABLA->setValue(QStringLiteral("ACUCARTERAVENCIMIENTO"), r.vence.startOfDay());
            data::RsACUCARTERATABLA->setValue(QStringLiteral("ACUCARTERAIMPORTE"), r.importe);
            // The remittance field is left untouched for a loose receipt instead of being written
            // as null, which is why these rows do not go through anade.
            if (!r.remesa.isNull())
                data::RsACUCARTERATABLA->setValue(QStringLiteral("ACUCARTERARNUMREMESAS"), r.remesa);
            data::RsACUCARTERATABLA->Update();
        }
        struct Remesa {
            const char *numero, *abonada;
            QVariant disco;
            double importe;
        };
        // R1 has its disk but is not paid, so it is the 300,00 pending payment. R2 has both and
        // appears nowhere. R3 is unpaid too, but without a disk it is counted under the missing
        // support alone.
        for (const Remesa &r : {Remesa{"R1", "0", QStringLiteral("1"), 300}, Remesa{"R2", "1", QStringLiteral("1"), 40},
                                Remesa{"R3", "0", QVariant(), 25.25}})
            anade(data::RsREMESAS, {{"REMESANUMERO", r.numero}, {"REMESABANCO", "0001"}, {"REMESAABONADA", r.abonada},
                                    {"REMESADISCO", r.disco}, {"REMESAIMPORTE", r.importe},
                                    {"REMESAFECHA", QDate(2026, 6, 1).startOfDay()}});
    }
};

TEST_F(PanelDelDia, ConsejoSantoClientesYVencimientos)
{
    auto *w = new tools::parahoy;
    QSignalSpy descargada(w, &tools::parahoy::Descargada);
    w->show();
    EXPECT_EQ(w->findChild<QLabel *>(QStringLiteral("fechahoy"))->text(), QStringLiteral("No olvide felicitar a Ángeles Vito"));
    EXPECT_EQ(w->findChild<QToolButton *>(QStringLiteral("Image3"))->toolTip(),
              QStringLiteral("Haga click aquí para visualizar los clientes llamados Ángeles Vito"));
    EXPECT_EQ(w->findChild<QLabel *>(QStringLiteral("Label11"))->text(), QStringLiteral("Consejo número 2"));
    EXPECT_EQ(numtrucoTalCual(), QStringLiteral(" 2"));
    EXPECT_EQ(w->findChild<QLabel *>(QStringLiteral("feliz"))->text(), QStringLiteral("Tiene 3 clientes para felicitar:"));
    auto *felicitar = w->findChild<ui::FlexGrid *>(QStringLiteral("felicitar"));
    // One heading row plus the three matching customers, which is why the loop below reads from
    // row f + 1.
    ASSERT_EQ(felicitar->Rows(), 4);
    const char *clientes[][2] = {{"0000000002", "Ángeles Mora"}, {"0000000003", "Los Angeles SL"}, {"0000000005", "angeles ruiz"}};
    for (int f = 0; f < 3; ++f) {
        EXPECT_EQ(felicitar->TextMatrix(f + 1, 0), QString::fromLatin1(clientes[f][0]));
        EXPECT_EQ(felicitar->TextMatrix(f + 1, 1), QString::fromUtf8(clientes[f][1]));
    }
    EXPECT_FALSE(felicitar->isVisible());
    // The list starts hidden and is shown on request; the toggle works here because there are
    // customers in it.
    w->AlternaFelicitar();
    EXPECT_TRUE(felicitar->isVisible());

    // Interval 5 around 15/06/2026.
    EXPECT_EQ(w->Desde(), QDate(2026, 6, 10));
    EXPECT_EQ(w->Hasta(), QDate(2026, 6, 20));
    // The order is shared: line i, tree root i and the index AbreVencimientos takes all speak of
    // the same group.
    const char *lineas[] = {
        "2 efectos que vencen entre el 10/06/2026 y el 20/06/2026 por un importe de 1.244,50 EUR",
        "2 posibles conceptos al cobro por vencimiento de facturación automática por un importe de 269,00 EUR",
        "1 remesas pendientes de abonar por un importe de 300,00 EUR",
        "1 remesas pendientes de generar soporte magnético por un importe de 25,25 EUR",
    };
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(w->findChild<QLabel *>(QStringLiteral("alcobro_%1").arg(i))->text(), QString::fromUtf8(lineas[i]));
    auto *arbol = w->findChild<QTreeWidget *>(QStringLiteral("TreeView1"));
    ASSERT_EQ(arbol->topLevelItemCount(), 4);
    const char *raices[] = {"Vencimientos", "Facturación Automática", "Remesas sin abonar", "Sin soporte"};
    // The tree writes amounts without padding or thousands separators, as 1234,5 and 10, whereas
    // the summary lines above use 1.244,50.
    const QStringList hijos[] = {{"Ramón Gil 11/06/2026 1234,5", "Ramón Gil 20/06/2026 10"},
                                 {"0000000002 Cuota", "0000000004 Cuota"},
                                 {"01/06/2026. Importe: 300"},
                                 {"01/06/2026. Importe: 25,25"}};
    for (int k = 0; k < 4; ++k) {
        QTreeWidgetItem *raiz = arbol->topLevelItem(k);
        EXPECT_EQ(raiz->text(0), QString::fromUtf8(raices[k]));
        ASSERT_EQ(raiz->childCount(), hijos[k].size());
        for (int h = 0; h < raiz->childCount(); ++h)
            EXPECT_EQ(raiz->child(h)->text(0), hijos[k][h]);
    }
    EXPECT_EQ(arbol->topLevelItem(0)->child(1)->data(0, Qt::UserRole).toString(), QStringLiteral("2A"));
    EXPECT_TRUE(w->grab().save(QDir(test::artifactDir()).filePath(QStringLiteral("parahoy.png"))));

    // The interval typed and Enter: its days either side of today.
    auto *intervalo = w->findChild<QComboBox *>(QStringLiteral("Combo1"))->lineEdit();
    // Types into the editable combo and confirms with Enter. The old text is deleted with its own
    // key press because an empty texto types nothing and would otherwise leave the previous
    // interval in place.
    const auto teclea = [intervalo](const char *texto) {
        intervalo->setFocus();
        intervalo->selectAll();
        QTest::keyClick(intervalo, Qt::Key_Backspace);
        QTest::keyClicks(intervalo, QString::fromLatin1(texto));
        QTest::keyClick(intervalo, Qt::Key_Return);
    };
    teclea("12");
    // 15 - 12 = 3 and 15 + 12 = 27, both within June.
    EXPECT_EQ(w->Desde(), QDate(2026, 6, 3));
    EXPECT_EQ(w->Hasta(), QDate(2026, 6, 27));
    // What is no number of days is refused, and the range stays.
    {
        ui::DialogosGuion dialogos;
        dialogos.Responde(ui::vbOK);
        teclea("abc");
        ASSERT_EQ(dialogos.Mensajes().size(), 1);
        EXPECT_TRUE(dialogos.Mensajes()[0].startsWith(QStringLiteral("«abc» no es"))) << dialogos.Mensajes()[0].toStdString();
        // The range is still the one from 12 days, and the refused text stays in the box for the
        // user to correct.
        EXPECT_EQ(w->Desde(), QDate(2026, 6, 3));
        EXPECT_EQ(intervalo->text(), QStringLiteral("abc"));
    }
    // Interval 0: today alone; a receipt due today would be out (the first day is).
    teclea("0");
    EXPECT_EQ(w->Desde(), QDate(2026, 6, 15));
    EXPECT_EQ(w->Hasta(), QDate(2026, 6, 15));
    // Group 0 is the receipts. None is due on the 15th outside a remittance, and with equal edges
    // the excluded first day leaves no day at all.
    EXPECT_EQ(w->Pendientes().grupos[0].elementos.size(), 0);
    EXPECT_EQ(w->Pendientes().lineas[1],
              QStringLiteral("0 posibles conceptos al cobro por vencimiento de facturación automática por un importe de 0,00 EUR"));
    // An empty box is no days at all.
    teclea("12");
    // The 12 typed just before moves the range away from today, so finding it back at the 15th
    // shows that the empty box was applied and not ignored.
    teclea("");
    EXPECT_EQ(w->Desde(), QDate(2026, 6, 15));

    // Another day: its saint, nobody to congratulate, the list hidden.
    w->findChild<QDateEdit *>(QStringLiteral("DTPicker1"))->setDate(QDate(2026, 6, 16));
    EXPECT_EQ(w->Santo(), QStringLiteral("Aurelio"));
    EXPECT_EQ(w->findChild<QLabel *>(QStringLiteral("feliz"))->text(), QStringLiteral("No tiene clientes para felicitar: "));
    // The list had been made visible earlier; changing to a day without matches hides it, and the
    // toggle then refuses to show an empty list.
    EXPECT_FALSE(felicitar->isVisible());
    w->AlternaFelicitar();
    EXPECT_FALSE(felicitar->isVisible());
    // A day without a saint gives an empty name, so the greeting ends after its last blank.
    w->findChild<QDateEdit *>(QStringLiteral("DTPicker1"))->setDate(QDate(2026, 6, 17)); // no row
    EXPECT_EQ(w->findChild<QLabel *>(QStringLiteral("fechahoy"))->text(), QStringLiteral("No olvide felicitar a "));

    w->findChild<QToolButton *>(QStringLiteral("Picture8"))->click();
    EXPECT_EQ(descargada.size(), 1);
}

// The tip window and the panel advance one counter: starting from 1 with two tips, the window
// shows 2 and the panel opened after it wraps to 1.
TEST_F(PanelDelDia, LaVentanaDelConsejoSigueLaMismaCuentaYGuardaSiSeMuestra)
{
    tools::truco w;
    EXPECT_EQ(w.findChild<QLabel *>(QStringLiteral("Label1"))->text(), QStringLiteral("Consejo número 2"));
    EXPECT_EQ(w.findChild<QLabel *>(QStringLiteral("Label2"))->text(),
              QStringLiteral("No olvide felicitar a sus amigos. Hoy se celebra: Ángeles Vito"));
    auto *casilla = w.findChild<QCheckBox *>(QStringLiteral("Check1"));
    RaizRegistro = 0;
    // The stored value is the opposite of the box: checking it writes "No" to Consejos and
    // clearing it writes "Si".
    casilla->setChecked(true);
    EXPECT_EQ(LEEREGISTRO(tools::ClaveApariencia, QStringLiteral("Consejos")), QStringLiteral("No"));
    casilla->setChecked(false);
    EXPECT_EQ(LEEREGISTRO(tools::ClaveApariencia, QStringLiteral("Consejos")), QStringLiteral("Si"));
    // The panel takes the next one.
    tools::parahoy *panel = new tools::parahoy;
    EXPECT_EQ(panel->findChild<QLabel *>(QStringLiteral("Label11"))->text(), QStringLiteral("Consejo número 1"));
    panel->close();
}

TEST_F(PanelDelDia, LasLineasYLosClientesAbrenSusVentanasConElRango)
{
    session::CatalogoVentanas &catalogo = session::CatalogoVentanas::instancia();
    QStringList abiertas;
    for (const char *nombre : {"cartera", "FAUTO", "Clientes"}) {
        // Each name gets a factory that notes the opening and builds a bare widget with the two
        // boxes the panel may fill. Since it holds abiertas by reference, it must not run once the
        // test has returned.
        catalogo.Registra(QString::fromLatin1(nombre), [&abiertas, nombre](QWidget *) {
            abiertas << QString::fromLatin1(nombre);
            auto *w = new QWidget;
            w->setObjectName(QString::fromLatin1(nombre));
            w->setAttribute(Qt::WA_DeleteOnClose);
            for (const char *caja : {"Text49", "Text51"})
                (new QLineEdit(w))->setObjectName(QString::fromLatin1(caja));
            return w;
        });
        // An empty factory replaces the one above at the end, because the catalogue is a single
        // instance that outlives the test.
        test::alTerminar([nombre] { session::CatalogoVentanas::instancia().Registra(QString::fromLatin1(nombre), {}); });
    }
    // The values passed between windows are global as well, so they go back to their defaults.
    test::alTerminar([] { session::mando() = session::ValoresMando(); });

    tools::parahoy w;
    w.AbreVencimientos(1);
    // The range travels to the opened window as dd/MM/yyyy text in the shared values, not as
    // arguments.
    EXPECT_EQ(session::mando().PanelDesde, QStringLiteral("10/06/2026"));
    EXPECT_EQ(session::mando().PanelHasta, QStringLiteral("20/06/2026"));
    EXPECT_EQ(session::mando().PaginaInicialCartera, 0);
    w.AbreVencimientos(3);
    EXPECT_EQ(session::mando().PaginaInicialCartera, 1); // the portfolio opens on its remittances
    w.AbreVencimientos(0); // already open: only brought forward
    // Three calls but two openings: group 1 opens FAUTO, group 3 opens cartera, and group 0 finds
    // cartera already open.
    EXPECT_EQ(abiertas, (QStringList{"FAUTO", "cartera"}));

    // The index is the row of the customers' grid, heading included: row 2 is 0000000003, Los
    // Angeles SL, whose code must reach Text49.
    w.AbreCliente(2);
    ASSERT_EQ(abiertas.size(), 3);
    QWidget *clientes = catalogo.Abierta(QStringLiteral("Clientes"));
    ASSERT_NE(clientes, nullptr);
    EXPECT_EQ(clientes->findChild<QLineEdit *>(QStringLiteral("Text49"))->text(), QStringLiteral("0000000003"));
    for (const char *nombre : {"cartera", "FAUTO", "Clientes"})
        if (QWidget *v = catalogo.Abierta(QString::fromLatin1(nombre)))
            v->close();
}
