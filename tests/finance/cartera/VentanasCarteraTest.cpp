// The main window's keys open the portfolio and the cheque layouts once the
// program has registered them; the cheque layout window keeps its file; and
// the two listing templates print what the portfolio holds.
#include "EmpresaCartera.h"

#include "data/ModuloFichero.h"
#include "data/companias/Imagenes.h"
#include "data/ventas/Facturas.h"
#include "finance/cartera/ModelosCheque.h"
#include "finance/cartera/PARACHEQUE.h"
#include "finance/cartera/cartera.h"
#include "platform/core/ProgramFolder.h"
#include "platform/report/TrabajoInforme.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/SideBar.h"
#include "platform/ui/SideBarGroup.h"
#include "programs/TORVEX/ArranqueTorvex.h"
#include "resources/Recursos.h"
#include "session/mando/CatalogoVentanas.h"
#include "session/mando/DespachoPrincipal.h"
#include "session/mando/MenuPrincipal.h"
#include "session/mando/TablaMando.h"
#include "session/mando/ValoresMando.h"
#include "support/ConexionesDePrueba.h"
#include "support/Espera.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QLabel>
#include <QPushButton>

using namespace torvex;
using namespace torvex::finance;

namespace {

// Adds nothing to EmpresaCartera; the separate name only groups these tests in a suite of their
// own.
class VentanasCartera : public prueba::EmpresaCartera {};

TEST_F(VentanasCartera, LasTeclasDelMenuAbrenLaCarteraYLosModelosDeCheque)
{
    // Declared before despacho so that it outlives it: locals are destroyed in reverse order, and
    // despacho holds on to a bar and a side bar created with this widget as their parent.
    QWidget principal;
    auto *barra = new ui::CommandBar(&principal, QStringLiteral("menus"));
    session::MenuPrincipal::Construye(barra);
    auto *lateral = new ui::SideBar(&principal);
    session::DespachoPrincipal despacho(&principal, barra, lateral);
    QStringList todas;
    for (const session::EntradaMando &e : session::TablaMando())
        todas << e.clave;
    // Every key in the table is permitted first, so the refusals below can't come from a missing
    // permission: the three keys are unavailable because nothing is registered to open them.
    despacho.FijaPermitidas(todas);
    for (const char *k : {"M4070", "M5050", "M9024"})
        EXPECT_FALSE(despacho.Disponible(k)) << k;
    torvex::test::DesconectaAlTerminar();
    // Registration has to reach a despacho that already exists. It is neither rebuilt nor given
    // its permissions again before the same three keys are expected to be available.
    programa::ConectaVentanas();
    for (const char *k : {"M4070", "M5050", "M9024"})
        EXPECT_TRUE(despacho.Disponible(k)) << k;
    despacho.FijaOperacion("DeshabilitaMenuPrincipal", [](const QString &) {});
    session::CatalogoVentanas &catalogo = session::CatalogoVentanas::instancia();

    despacho.Ejecuta("M5050");
    auto *w = qobject_cast<cartera *>(catalogo.Abierta("cartera"));
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible()) << "shown and left open";
    EXPECT_EQ(w->GrupoActual()->Caption(), "Proveedores");
    // The start page serves one opening and is back at 0 afterwards. That way M5050's choice of
    // Proveedores can't leak into the next opening, and M4070 below lands on Clientes.
    EXPECT_EQ(session::mando().PaginaInicialCartera, 0);
    w->Boton("Command1")->click();
    // A deletion left for later waits for the event loop, which this test isn't running, so it is
    // forced here. Otherwise the catalogue could still find the window that was just closed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(catalogo.Abierta("cartera"), nullptr);

    despacho.Ejecuta("M4070");
    w = qobject_cast<cartera *>(catalogo.Abierta("cartera"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->GrupoActual()->Caption(), "Clientes");
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QFile::remove(RutaModelosCheque());
    bool modal = false;
    // Queued before Ejecuta because it has to run while that call is in progress: a modal window
    // would not return until closed, and the size check after the call needs the window closed
    // already. The ASSERT inside leaves only the lambda, not the test.
    QTimer::singleShot(0, [&] {
        QWidget *p = catalogo.Abierta("PARACHEQUE");
        ASSERT_NE(p, nullptr);
        modal = p->isModal();
        p->close();
    });
    despacho.Ejecuta("M9024");
    EXPECT_FALSE(modal) << "opened from the menu, it leaves the main window and the others usable";
    EXPECT_EQ(QFile(RutaModelosCheque()).size(), 228) << "closing writes its four records";
}

TEST_F(VentanasCartera, LosModelosDeChequeSeEscribenComoSeTeclean)
{
    // Without a file the window must fall back on its defaults: the first option and twenty empty
    // boxes.
    QFile::remove(RutaModelosCheque());
    auto v = std::make_unique<PARACHEQUE>();
    v->show();
    QApplication::setActiveWindow(v.get());
    // Focus and typed keys go to the active window, so the test waits for activation; before it,
    // focusWidget() could not be relied on to name the next box.
    ASSERT_TRUE(torvex::test::EsperaActiva(v.get()));
    EXPECT_TRUE(v->Option1(0)->isChecked());
    // The boxes count from 1, but Option1 and the stored pagare list count from 0: Text(1) is read
    // back below as pagare[0] and Text(2) as pagare[1].
    for (int n = 1; n <= 20; ++n)
        EXPECT_EQ(v->Text(n)->text(), "") << n;
    EXPECT_EQ(v->findChild<QLabel *>("Label12")->text(), "4");

    // Enter moves on to the next box.
    v->Text(1)->setFocus();
    // The two leading spaces are there to be lost: the file is expected to hold the 14 characters
    // of the name followed by 16 spaces, 30 in all.
    v->Text(1)->insert(QString::fromUtf8("  Pagaré Levante"));
    QTest::keyClick(v->Text(1), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), v->Text(2));
    // A line or column is a whole number: letters stay as typed and the
    // window refuses to close on them, naming them.
    QTest::keyClicks(v->Text(2), "5x");
    EXPECT_EQ(v->Text(11)->maxLength(), 30);
    EXPECT_EQ(v->Text(12)->maxLength(), 3);
    v->Option1(2)->setChecked(true);
    // The answer is queued before the click, because the message is asked and answered while the
    // click is being handled.
    guion.Responde(ui::vbOK);
    QTest::mouseClick(v->findChild<QToolButton *>("controlcerrar"), Qt::LeftButton);
    EXPECT_TRUE(v->isVisible());
    EXPECT_EQ(guion.Ultima().texto.toStdString(), "«5x» no es un número: escriba un número entero de 0 a 999.");
    EXPECT_EQ(v->Text(2)->text(), "5x");
    // Selecting first makes the typed 5 replace the rejected text; without it the box would keep
    // the x.
    v->Text(2)->selectAll();
    QTest::keyClicks(v->Text(2), "5");
    QTest::mouseClick(v->findChild<QToolButton *>("controlcerrar"), Qt::LeftButton);
    // The first window is destroyed before the file is read, so what follows can only come from
    // the disk. The active layout is stored counting from 1: Option1(2) comes back as 3.
    v.reset();

    const ModelosCheque m = LeeModelosCheque();
    EXPECT_EQ(m.activo, 3);
    EXPECT_EQ(m.pagare[0], QString::fromUtf8("Pagaré Levante").leftJustified(30));
    EXPECT_EQ(m.pagare[1], "5  ");
    v = std::make_unique<PARACHEQUE>();
    EXPECT_TRUE(v->Option1(2)->isChecked());
    EXPECT_EQ(v->Text(2)->text(), "5  ") << "shown as stored";
}

TEST_F(VentanasCartera, LasPlantillasDeCarteraYRemesasImprimenLoQueHay)
{
    recursos::InstalaRecursos();
    data::CreaBDImagenes();
    data::AbreBDImagenes();
    data::CreaBDFacturas();
    // The two receipts are opposites: 123 belongs to no remittance and 124 to remittance 4 of bank
    // 0049, so each template has one receipt to print and one to leave out.
    recibo("2", 123, "C1", "Ferretería Núñez", 250, dia(7, 15));
    recibo("3", 124, "C2", "Almacenes Ibáñez", 100, dia(6, 30),
           {{"ACUCARTERARNUMREMESAS", "4"}, {"ACUCARTERABANCO", "0049"}});
    anade(data::RsREMESAS, {{"REMESANUMERO", "4"}, {"REMESABANCO", "0049"}, {"REMESAFECHA", dia(5, 14)},
                            {"REMESAIMPORTE", 100.0}, {"REMESATIPOCOBRO", "0"}});
    data::CIERRABASES();
    const QString e = sesion().CarpetaEmpresa;
    const struct {
        const char *plantilla;
        // The position in this list is the table's index in the template, so the order matters,
        // and one file may fill two positions, as RECIBOSCARTERA.MDB does in the second case.
        QStringList tablas;
        QString seleccion;
        QStringList textos;
    } casos[] = {
        {"Listado Recibos en cartera.rpt",
         {e + "IMAGENES.MDB", e + "RECIBOSCARTERA.MDB", e + "Cartera Contabilidad.MDB"},
         "ISNULL({ACUCARTERATABLA.ACUCARTERARNUMREMESAS}) = True",
         {"Recibos en Cartera", "Cartera de Clientes", "Ferretería Núñez", "250,00"}},
        {"Remesa bancaria.rpt",
         {e + "RECIBOSCARTERA.MDB", e + "RECIBOSCARTERA.MDB", data::RutaEmpresa("facturas" + sesion().EjercicioActivo + ".MDB"), e + "ENTIDADES BANCARIAS.MDB"},
         "{ACUCARTERATABLA.ACUCARTERABANCO} in '0049' to '0049'",
         {"Remesas Bancarias", "Banco Meridional", "Remesa Nº 4", "Recibos al Descuento", "Almacenes Ibáñez",
          "100,00"}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.plantilla);
        QString error;
        auto t = report::TrabajoInforme::Abre(CarpetaPrograma() + "/Informes/" + c.plantilla, &error);
        ASSERT_TRUE(t) << error.toStdString();
        for (int i = 0; i < c.tablas.size(); ++i)
            t->FijaUbicacionTabla(i, c.tablas[i]);
        t->FijaSeleccion(c.seleccion);
        const auto doc = t->Compone(&error);
        ASSERT_TRUE(doc) << error.toStdString();
        const QString texto = doc->Textos(0).join('\n');
        for (const QString &s : c.textos)
            EXPECT_TRUE(texto.contains(s)) << s.toStdString() << "\n" << texto.toStdString();
        // The expected presence is worked out from the template's name: true for "Remesa
        // bancaria.rpt", false for the portfolio listing, because this customer's receipt is the
        // remitted one.
        EXPECT_EQ(texto.contains("Almacenes Ibáñez"), QString(c.plantilla).startsWith("Remesa"))
            << "each lists only its own receipts";
    }
}

// A customer's code is ten characters; the listing prints it whole, not cut
// to what a narrower column holds.
TEST_F(VentanasCartera, ElListadoDeCarteraImprimeEnteroElCodigoDelCliente)
{
    recursos::InstalaRecursos();
    data::CreaBDImagenes();
    data::AbreBDImagenes();
    recibo("1", 7, "0000000044", "Ferretería Núñez", 114.35, dia(10, 31));
    data::CIERRABASES();
    const QString e = sesion().CarpetaEmpresa;
    QString error;
    auto t = report::TrabajoInforme::Abre(CarpetaPrograma() + "/Informes/Listado Recibos en cartera.rpt", &error);
    ASSERT_TRUE(t) << error.toStdString();
    const QStringList tablas{e + "IMAGENES.MDB", e + "RECIBOSCARTERA.MDB", e + "Cartera Contabilidad.MDB"};
    for (int i = 0; i < tablas.size(); ++i)
        t->FijaUbicacionTabla(i, tablas[i]);
    const auto doc = t->Compone(&error);
    ASSERT_TRUE(doc) << error.toStdString();
    const QStringList textos = doc->Textos(0);
    // On a QStringList, contains compares whole elements, so a code cut to "00000000" or run
    // together with its neighbour fails here, where a search in the joined text might not notice.
    EXPECT_TRUE(textos.contains("0000000044")) << textos.join('|').toStdString();
    EXPECT_TRUE(textos.contains(QString::fromUtf8("Ferretería Núñez"))) << textos.join('|').toStdString();
}

} // namespace
