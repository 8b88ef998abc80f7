// Opening a stored document from the search picture beside the number, and
// the same load on a window nobody sees.

#include "documents/VentanaDePrueba.h"
#include "data/maestros/Clientes.h"
#include "data/ventas/Albaranes.h"
#include "data/ventas/Facturas.h"
#include "documents/carga/CargaDocumento.h"
#include "support/FicheroRetenido.h"
#include "support/TestEnv.h"

#include <QFileInfo>
#include <QProcess>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>


using namespace torvex;
using namespace torvex::documents;
using namespace torvex::test;

namespace {

// A sales invoice of three lines typed into the window and saved.
void tecleaYGuarda(VentanaDePrueba &w)
{
    w.escribeCodigo("42");
    const std::pair<const char *, const char *> lineas[] = {{"TORNILLO", "100"}, {"TALADRO", "2"}, {"LIBRO", "3"}};
    for (int f = 1; f <= 3; ++f) {
        escribeCelda(w, f, C::Articulo, lineas[f - 1].first);
        escribeCelda(w, f, C::Cantidad, lineas[f - 1].second);
    }
    w.Doc().FijaDetalleLinea(2, "Con maletín");
    w.Command2->click();
}

QStringList raices(const QTreeWidget &t)
{
    QStringList l;
    for (int i = 0; i < t.topLevelItemCount(); ++i)
        l << t.topLevelItem(i)->text(0);
    return l;
}

} // namespace

TEST(AbrirDocumento, ElBuscadorAbreLaListaDeSuTipoYCancelarDejaUnoNuevo)
{
    VentaDePrueba empresa;
    const std::pair<const char *, int> tipos[] = {{"PRES", 22}, {"PEDI", 25}, {"ALBA", 26}, {"FACT", 27}, {"DEVO", 27},
                                                  {"PROF", 27}, {"CPED", 28}, {"CALB", 29}, {"CFAC", 30}, {"CDEV", 30}};
    for (const auto &[tipo, lista] : tipos) {
        SCOPED_TRACE(tipo);
        VentanaDePrueba w(tipo);
        w.cText73->setText("lo de antes");
        w.Picture8->click();
        EXPECT_EQ(w.pedidas, QList<int>{lista});
        EXPECT_EQ(w.cText73->text(), "") << "cleared before the list opens";
        EXPECT_EQ(w.cText61->text(), "0000000001");
        EXPECT_FALSE(w.CUERPOFA->isEnabled());
        EXPECT_FALSE(w.Picture9->isEnabled());
        EXPECT_EQ(w.cursor().shape(), Qt::ArrowCursor);
        EXPECT_GE(w.TreeView1->topLevelItemCount(), 1) << "the tree of the kind's roots";
    }
    VentanaDePrueba otro("XXXX");
    otro.cText73->setText("se queda");
    otro.Picture8->click();
    EXPECT_TRUE(otro.pedidas.isEmpty());
    EXPECT_EQ(otro.cText73->text(), "se queda");
}

TEST(AbrirDocumento, UnaFacturaGuardadaVuelvePorSuNumero)
{
    VentaDePrueba empresa;
    empresa.ClienteMayorista("B");
    VentanaDePrueba w("FACT");
    tecleaYGuarda(w);
    ASSERT_EQ(w.Doc().DocumentoCargado, 1) << empresa.guion.Mensajes().join("|").toStdString();
    const QString total = w.cText69->text();

    w.respuestas << "1";
    w.Picture8->click();
    EXPECT_EQ(w.cText61->text(), "1") << "as the list gave it";
    EXPECT_EQ(w.cText72->text(), "0000000042");
    EXPECT_EQ(w.CUERPOFA->TextMatrix(2, C::Articulo), "TALADRO");
    EXPECT_EQ(w.Doc().DetalleLinea(2), "Con maletín");
    EXPECT_EQ(w.cText69->text(), total);
    EXPECT_EQ(w.Doc().DocumentoCargado, 1);
    for (QWidget *panel : {static_cast<QWidget *>(w.Picture9), static_cast<QWidget *>(w.Picture14),
                           static_cast<QWidget *>(w.Picture19), static_cast<QWidget *>(w.Picture5),
                           static_cast<QWidget *>(w.CUERPOFA)})
        EXPECT_TRUE(panel->isEnabled()) << panel->objectName().toStdString();
    EXPECT_TRUE(w.cText3->hasFocus());
    EXPECT_EQ(raices(*w.TreeView1), QStringList{"No Existen"}) << "typed directly: it comes from no document";
    EXPECT_TRUE(w.grab().save(test::artifactDir() + "/IMFAC_FACT_cargado.png"));

    // Saved again from there: still one invoice.
    w.Command2->click();
    EXPECT_EQ(w.cText61->text(), "0000000001");

    // A list closed without a choice leaves a new document.
    w.Picture8->click();
    EXPECT_EQ(w.cText61->text(), "0000000002");
    EXPECT_EQ(w.CUERPOFA->TextMatrix(1, C::Articulo), "");
    EXPECT_EQ(w.Doc().DocumentoCargado, 0);
    EXPECT_FALSE(w.CUERPOFA->isEnabled());
    EXPECT_TRUE(empresa.guion.Peticiones().isEmpty()) << empresa.guion.Mensajes().join("|").toStdString();
}

TEST(AbrirDocumento, LoCargadoEsIgualConLaVentanaALaVistaQueSinElla)
{
    VentaDePrueba empresa;
    empresa.ClienteMayorista("B");
    VentanaDePrueba w("FACT");
    tecleaYGuarda(w);
    w.respuestas << "1";
    w.Picture8->click();

    IMFAC oculta;
    oculta.Carga("FACT");
    oculta.LimpiaDocumento();
    oculta.cText61->setText("1");
    oculta.LeerFacturas();
    ASSERT_FALSE(oculta.isVisible());
    ASSERT_EQ(oculta.Doc().DocumentoCargado, 1);
    for (const char *c : {"cMaskedEdit1", "cText74", "cText72", "cText73", "cText71", "CText122", "cText2", "cText70",
                          "cText3", "cText7", "cText6", "cText8", "cText5", "cText75", "CText126", "CText125", "Text1",
                          "CText123", "CText124", "cText64", "cText65", "cText1", "cText66", "cText69", "Text14", "Text15",
                          "Text16", "Text17", "Text19", "Text2", "Combo1", "Combo3", "cLabel106", "cLabel88", "cLabel89",
                          "cLabel90", "cLabel107", "cLabel91", "cLabel92", "cLabel93"})
        EXPECT_EQ(oculta.Texto(c), w.Texto(c)) << c;
    ASSERT_EQ(oculta.Filas(), w.Filas());
    for (int f = 1; f < w.Filas(); ++f) {
        for (int col = 0; col < C::NumeroColumnas; ++col)
            ASSERT_EQ(oculta.Celda(f, col), w.Celda(f, col)) << f << "," << col;
        EXPECT_EQ(oculta.Doc().DetalleLinea(f), w.Doc().DetalleLinea(f));
        EXPECT_EQ(oculta.LineaGuardada(f), w.LineaGuardada(f));
    }
}

// Run by the test below as the other workstation: takes the write lock of
// the file it is given, as a long save holds it, says "retenido", and lets
// go on a line on its input or after 70 s.
TEST(AbrirDocumentoOtroPuesto, RetieneElFicheroMientrasGuarda)
{
    if (!test::RetieneFicheroMientrasGuarda())
        GTEST_SKIP() << "run by AbrirDocumento.UnaCargaQueEsperaAOtroPuestoLoDiceYSinLeerConservaLoQueMostraba";
}

// Another workstation holds a file this one reads to load an invoice by its
// number (the invoices' own, the customers', the delivery notes' the
// invoice's lines came from): the window keeps running its events and says
// which file it waits for. The other lets go within the wait (the invoice
// loads) or keeps it past the wait (60 s in use, shortened here): then the
// read fails with a text about reading that names the file, nothing is
// offered to be created nor taken for missing, and the window still shows
// the unsaved document it had.
TEST(AbrirDocumento, UnaCargaQueEsperaAOtroPuestoLoDiceYSinLeerConservaLoQueMostraba)
{
    VentaDePrueba empresa;
    empresa.ClienteMayorista("B");
    VentanaDePrueba w("FACT");
    tecleaYGuarda(w);
    ASSERT_EQ(w.Doc().DocumentoCargado, 1) << empresa.guion.Mensajes().join("|").toStdString();
    EsperaMaximaCarga = std::chrono::milliseconds(1500);
    test::alTerminar([] { EsperaMaximaCarga = dao::WriteTurn::Limit; });
    const struct {
        QString fichero;
        const char *aviso;
    } casos[] = {
        {data::BaseFacturas->name(), "Otro puesto está guardando este documento; se leerá en cuanto termine."},
        {data::BaseClientes->name(),
         "Otro puesto está guardando en Clientes.mdb; el documento se leerá en cuanto termine."},
        {data::BaseAlbaranes->name(),
         "Otro puesto está guardando en Albaranes2026.MDB; el documento se leerá en cuanto termine."},
    };
    for (const auto &c : casos) {
        for (const bool suelta : {false, true}) {
            const QString &fichero = c.fichero;
            SCOPED_TRACE(QFileInfo(fichero).fileName().toStdString()
                         + (suelta ? ", let go within the wait" : ", held past the wait"));
            empresa.guion.Limpia();
            // Work not saved yet: a second invoice being typed.
            w.LimpiaDocumento();
            w.escribeCodigo("42");
            escribeCelda(w, 1, C::Articulo, "LIBRO");
            escribeCelda(w, 1, C::Cantidad, "7");

            const std::unique_ptr<QProcess> retiene =
                test::OtroPuestoRetiene("AbrirDocumentoOtroPuesto.RetieneElFicheroMientrasGuarda", fichero);
            QProcess &otro = *retiene;

            // What the window does while the load waits, seen from its own event loop.
            int vueltas = 0;
            QString aviso;
            QTimer mira;
            QObject::connect(&mira, &QTimer::timeout, [&] {
                const auto *l = w.findChild<QLabel *>("AvisoEspera");
                if (!l || !l->isVisible())
                    return;
                aviso = l->text();
                if (++vueltas == 10 && suelta) {
                    otro.write("\n");
                    otro.waitForBytesWritten(5000);
                }
            });
            mira.start(20);
            if (!suelta)
                empresa.guion.Responde(ui::vbOK);
            w.cText61->setFocus();
            w.cText61->selectAll();
            QTest::keyClicks(w.cText61, "1");
            QTest::keyClick(w.cText61, Qt::Key_Return);
            mira.stop();
            test::Suelta(otro);

            EXPECT_GE(vueltas, 10) << "the window ran its events while it waited";
            EXPECT_EQ(aviso, c.aviso);
            EXPECT_FALSE(w.findChild<QLabel *>("AvisoEspera")->isVisible()) << "gone once the wait is over";
            if (suelta) {
                EXPECT_EQ(empresa.guion.Mensajes(), QStringList{});
                EXPECT_EQ(w.Doc().DocumentoCargado, 1);
                EXPECT_EQ(w.CUERPOFA->TextMatrix(1, C::Articulo), "TORNILLO");
                EXPECT_EQ(w.CUERPOFA->TextMatrix(2, C::Articulo), "TALADRO");
                EXPECT_EQ(w.cText73->text(), "Ferretería Sol") << "its customer read";
            } else {
                EXPECT_EQ(empresa.guion.Mensajes(),
                          QStringList{"Otro puesto está guardando en " + QFileInfo(fichero).fileName()
                                      + " y no ha terminado a tiempo; no se ha podido leer. Vuelva a intentarlo en unos "
                                        "momentos."});
                EXPECT_EQ(w.cText72->text(), "0000000042") << "what it showed stays";
                EXPECT_EQ(w.CUERPOFA->TextMatrix(1, C::Articulo), "LIBRO");
                EXPECT_EQ(w.CUERPOFA->TextMatrix(2, C::Articulo), "");
                EXPECT_TRUE(w.Doc().Modificado) << "still the unsaved work it was";
            }
        }
    }
}
