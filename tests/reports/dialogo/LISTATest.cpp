// The report dialog as a user meets it: its controls per report kind, the
// templates and printers it lists, its commands and what closing it leaves.
#include "EmpresaInformes.h"

#include "data/companias/Empresas.h"
#include "platform/report/DialogoInforme.h"
#include "platform/ui/SideBar.h"
#include "platform/ui/SideBarItem.h"
#include "platform/devices/LanzadorGrabador.h"
#include "reports/dialogo/Form1.h"
#include "reports/dialogo/LISTA.h"
#include "support/MensajeEml.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

namespace torvex::reports::test {
namespace {

using report::ParametrosInforme;

// Drives the report dialog through its own controls and checks what it shows, what it asks and
// what it leaves in the shared ParametrosInforme. The parameters are filled first, because the
// dialog takes its kind, range and template from them when it is built. Commands go in by key,
// through Comando or a click on the side bar, and act on the range fields and on the item selected
// in the tree, a printer or E-Mail. Message boxes and save dialogs are answered by guion_, whose
// replies must be queued before the action that asks, and impresoras_ records what was printed.
// Closing clears most parameters, so they are filled again for the next dialog.
class Dialogo : public EmpresaInformes
{
protected:
    // Most tests never show the dialog, and isVisible() is false for every child of a hidden
    // window. isVisibleTo() tells instead whether the control would appear if the dialog were
    // shown. A name that finds no widget counts as not visible.
    static bool visible(LISTA &l, const char *nombre)
    {
        QWidget *w = l.findChild<QWidget *>(QString::fromLatin1(nombre));
        return w && w->isVisibleTo(&l);
    }
    static QStringList plantillas(LISTA &l)
    {
        QStringList out;
        for (int i = 0; i < l.Combo3()->count(); ++i)
            out << l.Combo3()->itemText(i);
        return out;
    }
};

TEST_F(Dialogo, CadaTipoDeInformeMuestraSusControles)
{
    // Purchase kinds read the same pair as their sales counterparts, and shipping labels read the
    // delivery note pair, 7 to 9. Receipts open with empty fields, while customers, commissions
    // and the receipts portfolio open with the widest range of codes. The flags stand for Picture3
    // and Picture4, Picture2, Combo3, and Check1 with Label12.
    const struct {
        int tipo;
        const char *rotulo;
        const char *desde;
        const char *hasta;
        bool rango, sombra, plantillas, recibo;
    } casos[] = {
        {tipo::Facturas, "Selección desde", "125", "125", true, true, true, true},
        {tipo::Albaranes, "Selección desde", "7", "9", true, true, true, false},
        {tipo::Pedidos, "Selección desde", "3", "3", true, true, true, false},
        {tipo::Presupuestos, "Selección desde", "4", "4", true, true, true, false},
        {tipo::PedidosCompra, "Selección desde", "3", "3", true, true, false, false},
        {tipo::AlbaranesCompra, "Selección desde", "7", "9", true, true, false, false},
        {tipo::FacturasCompra, "Selección desde", "125", "125", true, true, false, false},
        {tipo::EtiquetasEnvio, "Selección desde", "7", "9", true, true, false, false},
        {tipo::Recibos, "Selección desde", "", "", true, true, false, false},
        {tipo::RecibosRemesa, "Selección desde", "", "", true, true, false, false},
        {tipo::Remesa, "Desde Banco", "0001", "0001", true, true, false, false},
        {tipo::Clientes, "Selección desde", "0000000001", "9999999999", true, true, false, false},
        {tipo::Comisiones, "Selección desde", "0001", "9999", true, false, false, false},
        {tipo::RecibosCartera, "Selección desde", "0001", "9999", true, false, false, false},
        {tipo::Listado, "", "", "", false, false, false, false},
        {tipo::EtiquetasClientes, "", "", "", false, false, false, false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tipo);
        ParametrosInforme &p = report::parametrosInforme();
        p.InformeTipo = c.tipo;
        // The blanks around the title must not reach the label, which puts a full stop right after
        // it.
        p.InformeTitulo = QStringLiteral("  Prueba ");
        // Albaranes has different ends, and no two kinds of document share a value, so a field
        // filled from the wrong pair shows up.
        p.DesdeFacturas = p.HastaFacturas = 125;
        p.DesdeAlbaranes = 7;
        p.HastaAlbaranes = 9;
        p.DesdePedidos = p.HastaPedidos = 3;
        p.DesdePresupuestos = p.HastaPresupuestos = 4;
        LISTA l;
        EXPECT_EQ(l.Label1()->text(), QStringLiteral("Torvex está preparado para la impresión del informe: Prueba. "
                                                     "Por favor, seleccione los parámetros que considere oportunos:"));
        EXPECT_EQ(visible(l, "Picture3"), c.rango);
        EXPECT_EQ(visible(l, "Picture4"), c.rango);
        EXPECT_EQ(visible(l, "Picture2"), c.sombra);
        EXPECT_FALSE(visible(l, "Picture6"));
        EXPECT_EQ(visible(l, "Combo3"), c.plantillas);
        EXPECT_EQ(visible(l, "Check1"), c.recibo);
        EXPECT_EQ(visible(l, "Label12"), c.recibo);
        // Kinds without a range hide these fields, so their texts are not part of what is checked.
        if (c.rango) {
            EXPECT_EQ(l.Label2()->text(), QString::fromUtf8(c.rotulo));
            EXPECT_EQ(l.Text1()->text(), QString::fromUtf8(c.desde));
            EXPECT_EQ(l.Text2()->text(), QString::fromUtf8(c.hasta));
        }
        EXPECT_EQ(l.Combo1()->count(), 20);
        EXPECT_EQ(l.Combo1()->currentText(), QStringLiteral("1"));
        EXPECT_EQ(l.DTPicker1()->date(), QDate(2026, 6, 15));
        // Closing clears the parameters, which is why each round sets all of them again before
        // building its dialog.
        l.close();
    }
}

TEST_F(Dialogo, LaListaDePlantillasYLaElegida)
{
    const QString informes = CarpetaPrograma() + QStringLiteral("/Informes/");
    // The copy goes into the Propios subfolder under an upper case name, to see that both folders
    // are listed and that case does not keep a file out.
    QFile::copy(informes + QStringLiteral("Factura.rpt"), informes + QStringLiteral("Propios/FACTURA CON LOGO.rpt"));
    ParametrosInforme &p = report::parametrosInforme();
    p.InformeTipo = tipo::Facturas;
    // Backslashes, another case for the folder and another for the file: the dialog still has to
    // recognise Factura.rpt in its list.
    p.InformePlantilla = CarpetaPrograma() + QStringLiteral("\\INFORMES\\factura.RPT");
    {
        // Each folder is sorted on its own and Propios comes last. In a single sorted list FACTURA
        // CON LOGO.rpt would come first, not after Factura.rpt.
        LISTA l;
        // The pattern reads without regard to case, as the folders do.
        EXPECT_EQ(plantillas(l), (QStringList{"Factura listado.rpt", "Factura Prov.RPT", "Factura Tarvel.rpt",
                                              "Factura.rpt", "FACTURA CON LOGO.rpt"}));
        EXPECT_EQ(l.Combo3()->currentText(), QStringLiteral("Factura.rpt"));
        // Choosing another one and leaving the box makes it the template.
        l.Combo3()->setCurrentIndex(2);
        // Qt emits activated only when the user picks an entry, not on setCurrentIndex, so the
        // test emits it. Index 2 is Factura Tarvel.rpt, and the path is stored with forward
        // slashes.
        emit l.Combo3()->activated(2);
        EXPECT_EQ(p.InformePlantilla, CarpetaPrograma() + QStringLiteral("/Informes/Factura Tarvel.rpt"));
    }
    // A template that is not listed: the last one shows, the caller's stays.
    p.InformeTipo = tipo::Facturas;
    // Nothing called Abono.rpt is in the folders, so the box cannot select it. Only the user's
    // choice writes InformePlantilla; filling the box must not.
    p.InformePlantilla = CarpetaPrograma() + QStringLiteral("\\Informes\\Abono.rpt");
    LISTA l;
    EXPECT_EQ(l.Combo3()->currentText(), QStringLiteral("FACTURA CON LOGO.rpt"));
    EXPECT_EQ(p.InformePlantilla, CarpetaPrograma() + QStringLiteral("\\Informes\\Abono.rpt"));
}

TEST_F(Dialogo, NumeroOFechas)
{
    // Of these three kinds only invoices can be chosen by dates. For the other two the click on
    // Label5 leaves the number range where it was.
    for (int tipo : {tipo::Facturas, tipo::RecibosRemesa, tipo::EtiquetasEnvio}) {
        report::parametrosInforme().InformeTipo = tipo;
        LISTA l;
        l.Label5_Click();
        const bool fechas = tipo == tipo::Facturas;
        EXPECT_EQ(l.PorFechas(), fechas) << tipo;
        EXPECT_EQ(visible(l, "Picture3"), !fechas) << tipo;
        EXPECT_EQ(visible(l, "Picture5"), fechas) << tipo;
        // Going back to numbers must also work for the kinds that never left them.
        l.Label7_Click();
        EXPECT_FALSE(l.PorFechas());
        EXPECT_TRUE(visible(l, "Picture3"));
        EXPECT_TRUE(visible(l, "Picture4"));
        l.close();
    }
}

TEST_F(Dialogo, LosCamposDeRangoGuardanElParDelTipo)
{
    ParametrosInforme &p = report::parametrosInforme();
    p.InformeTipo = tipo::PedidosCompra;
    LISTA l;
    // Setting the text is enough to store the value, with no change of focus. Purchase orders
    // share DesdePedidos and HastaPedidos with sales orders.
    l.Text1()->setText(QStringLiteral("12"));
    l.Text2()->setText(QStringLiteral("   "));
    EXPECT_EQ(p.DesdePedidos, 12);
    EXPECT_EQ(p.HastaPedidos, 0);
    EXPECT_EQ(l.Text2()->text(), QString()); // blanks become an empty field
    // The boxes take document numbers: what is none is refused as it is
    // left, and reads as none.
    l.show();
    // The check on leaving the field needs a real change of focus, so the dialog is shown and the
    // field focused before typing; Tab then leaves it.
    l.Text1()->setFocus();
    l.Text1()->clear();
    // The message comes up inside the Tab key press below, so its answer has to be waiting
    // already.
    guion_.Responde(ui::vbOK);
    QTest::keyClicks(l.Text1(), QStringLiteral("12abc"));
    QTest::keyClick(l.Text1(), Qt::Key_Tab);
    // Stops here if no message came, because the next line reads the first one.
    ASSERT_EQ(guion_.Mensajes().size(), 1);
    EXPECT_TRUE(guion_.Mensajes()[0].startsWith(QStringLiteral("«12abc» no es"))) << guion_.Mensajes()[0].toStdString();
    // The wrong text stays for the user to correct, while the stored value falls back to 0.
    EXPECT_EQ(l.Text1()->text(), QStringLiteral("12abc"));
    EXPECT_EQ(p.DesdePedidos, 0);
    // Nor does a command act on it.
    guion_.Responde(ui::vbOK);
    l.SSListBar1()->ClickItem(l.SSListBar1()->FindItem(QStringLiteral("UNO")));
    EXPECT_EQ(guion_.Mensajes().size(), 2);
    // Two messages and no print: the command repeats the refusal instead of printing with a start
    // of 0.
    EXPECT_TRUE(impresoras_->Impresiones().empty());
    // Forgets the two messages so far, leaving the script empty for the next part.
    guion_.Limpia();
    // Codes typed with zeros and reversed come back as plain numbers.
    l.Text1()->setText(QStringLiteral("0000000050"));
    l.Text2()->setText(QStringLiteral("0000000010"));
    guion_.Responde(ui::vbOK); // the purchase order template reads files this company lacks
    l.Comando(QStringLiteral("UNO"));
    EXPECT_EQ(l.Text1()->text(), QStringLiteral("10"));
    EXPECT_EQ(l.Text2()->text(), QStringLiteral("50"));
    EXPECT_EQ(p.DesdePedidos, 10);
    EXPECT_EQ(p.HastaPedidos, 50);
    // The spy has to exist before the click, since it counts only signals emitted after it is
    // connected.
    QSignalSpy cerrada(&l, &LISTA::Cerrada);
    l.SSListBar1()->ClickItem(l.SSListBar1()->FindItem(QStringLiteral("CUATRO")));
    EXPECT_EQ(cerrada.count(), 1);
}

TEST_F(Dialogo, ComandosAntesDeCerrar)
{
    ParametrosInforme &p = report::parametrosInforme();
    p.InformeTipo = tipo::FacturasCompra;
    p.InformePlantilla = QStringLiteral("no existe.rpt");
    LISTA l;
    // Purchase invoices store into the same pair as sales invoices, which is why DesdeFacturas and
    // HastaFacturas are checked below.
    l.Text1()->setText(QStringLiteral("50"));
    l.Text2()->setText(QStringLiteral("10"));
    guion_.Responde(ui::vbOK);
    // The range is put in order before the template is opened, so the swap from 50-10 to 10-50
    // stays even though the report then fails.
    l.Comando(QStringLiteral("UNO"));
    EXPECT_EQ(l.Text1()->text(), QStringLiteral("10"));
    EXPECT_EQ(l.Text2()->text(), QStringLiteral("50"));
    EXPECT_EQ(p.DesdeFacturas, 10);
    EXPECT_EQ(p.HastaFacturas, 50);
    // A template that cannot be opened says so, and nothing is shown.
    ASSERT_EQ(guion_.Peticiones().size(), 1);
    EXPECT_TRUE(guion_.Ultima().texto.startsWith(QStringLiteral("No se encuentra la plantilla del informe")));
    EXPECT_TRUE(l.Impresion().Vistas().empty());
}

TEST_F(Dialogo, LaLiquidacionDeComisionesPideLosRepresentantes)
{
    report::parametrosInforme().InformeTipo = tipo::Comisiones;
    LISTA l;
    // This kind opens with 0001 to 9999. Emptying the first field alone is enough for the command
    // to refuse.
    l.Text1()->clear();
    guion_.Responde(ui::vbOK);
    l.Comando(QStringLiteral("DOS"));
    ASSERT_EQ(guion_.Peticiones().size(), 1);
    EXPECT_EQ(guion_.Ultima().texto, QStringLiteral("Debe marcar los representantes que desea visualizar"));
    EXPECT_EQ(guion_.Ultima().titulo, QStringLiteral("TorVex 2000.- Liquidación de Comisiones"));
    // A reminder with the information icon, unlike the exclamation used when a selection formula
    // is not valid.
    EXPECT_EQ(guion_.Ultima().icono, ui::vbInformation);
    EXPECT_TRUE(impresoras_->Impresiones().empty());
}

TEST_F(Dialogo, LasImpresorasDelArbol)
{
    ParametrosInforme &p = report::parametrosInforme();
    // The preferred printer must end up both selected in the tree and as the current printer,
    // without a double click.
    p.ImpresoraPreferida = QStringLiteral("Almacén");
    {
        LISTA l;
        QTreeWidget *arbol = l.TreeView1();
        ASSERT_EQ(arbol->topLevelItemCount(), 2);
        QTreeWidgetItem *impresoras = arbol->topLevelItem(0);
        EXPECT_EQ(impresoras->text(0), QStringLiteral("Impresoras"));
        EXPECT_EQ(arbol->topLevelItem(1)->text(0), QStringLiteral("E-Mail"));
        ASSERT_EQ(impresoras->childCount(), 2);
        // The key kept in UserRole follows the position under the root: child 1 holds I1.
        EXPECT_EQ(impresoras->child(1)->data(0, Qt::UserRole).toString(), QStringLiteral("I1"));
        EXPECT_EQ(arbol->currentItem()->text(0), QStringLiteral("Almacén"));
        EXPECT_EQ(report::ImpresoraActual(), QStringLiteral("Almacén"));

        // The roots do nothing; a printer becomes the current one and is told.
        arbol->setCurrentItem(impresoras);
        // Double clicking a root asks nothing, so no answer is queued. One is queued only before
        // the printer's turn.
        l.TreeView1_DblClick();
        EXPECT_TRUE(guion_.Peticiones().isEmpty());
        arbol->setCurrentItem(impresoras->child(0));
        guion_.Responde(ui::vbOK);
        l.TreeView1_DblClick();
        EXPECT_EQ(report::ImpresoraActual(), QStringLiteral("Oficina"));
        ASSERT_EQ(guion_.Peticiones().size(), 1);
        EXPECT_EQ(guion_.Ultima().texto, QStringLiteral("HA CAMBIADO LA SELECCION DE SU IMPRESORA\nTorvex ha instalado su "
                                                        "impresora predeterminada en:\nImpresora: Oficina\n"));
    }
    // A preferred printer that is not installed keeps the current one.
    p.ImpresoraPreferida = QStringLiteral("No instalada");
    LISTA otra;
    // The printer chosen in the first dialog outlives it: Oficina is still current when the second
    // one finds no printer with the preferred name.
    EXPECT_EQ(report::ImpresoraActual(), QStringLiteral("Oficina"));
    EXPECT_EQ(otra.TreeView1()->currentItem()->text(0), QStringLiteral("Oficina"));
}

TEST_F(Dialogo, SinImpresorasElArbolSoloTieneSusRaicesYNoSeImprime)
{
    // After this impresoras_ is null, so this test cannot look at its prints and goes by the
    // message alone.
    impresoras_.reset();
    // Declared before the dialog so that it is destroyed after it; the list without printers lasts
    // as long as the dialog does.
    report::ImpresorasPrueba ninguna({}, salida_);
    ParametrosInforme &p = report::parametrosInforme();
    p.InformePlantilla = CarpetaPrograma() + QStringLiteral("\\Informes\\Indice de Empresas.rpt");
    LISTA l;
    EXPECT_EQ(l.TreeView1()->topLevelItem(0)->childCount(), 0);
    // With no printer to select, the tree keeps no current item and does not fall back on one of
    // its roots.
    EXPECT_EQ(l.TreeView1()->currentItem(), nullptr);
    guion_.Responde(ui::vbOK);
    l.Comando(QStringLiteral("DOS"));
    ASSERT_EQ(guion_.Peticiones().size(), 1);
    EXPECT_EQ(guion_.Ultima().texto,
              QStringLiteral("No hay ninguna impresora instalada en este equipo: no se puede imprimir."));
}

TEST_F(Dialogo, AlCerrarLimpiaLosParametros)
{
    ParametrosInforme &p = report::parametrosInforme();
    p.InformeTipo = tipo::Facturas;
    p.InformeTitulo = QStringLiteral("Impresión de Facturas");
    p.InformePlantilla = QStringLiteral("x");
    // Each entry gets the same text, so what closing leaves behind can be told from what it
    // clears.
    for (QString &e : p.InformeBases)
        e = QStringLiteral("base");
    p.DesdeFacturas = p.HastaFacturas = p.DesdeAlbaranes = p.HastaAlbaranes = 5;
    p.DesdePedidos = p.HastaPedidos = p.DesdePresupuestos = p.HastaPresupuestos = 5;
    p.ImpresoraPreferida = QStringLiteral("Oficina");
    p.AnchoPanelListados = 3000;
    {
        LISTA l;
        l.show();
        l.close();
    }
    EXPECT_EQ(p.InformeTipo, 0);
    EXPECT_TRUE(p.InformeTitulo.isEmpty());
    EXPECT_TRUE(p.InformePlantilla.isEmpty());
    // Entry 4 is left out on purpose: closing does not clear it, as the check after this loop
    // states.
    for (int i : {1, 2, 3, 5, 6, 7, 8, 9})
        EXPECT_TRUE(p.InformeBases[size_t(i)].isEmpty()) << i;
    EXPECT_EQ(p.InformeBases[4], QStringLiteral("base"));
    for (double v : {p.DesdeFacturas, p.HastaFacturas, p.DesdeAlbaranes, p.HastaAlbaranes, p.DesdePedidos,
                     p.HastaPedidos, p.DesdePresupuestos, p.HastaPresupuestos})
        EXPECT_EQ(v, 0);
    // The preferred printer and the panel width are not tied to one report, so they pass from one
    // dialog to the next.
    EXPECT_EQ(p.ImpresoraPreferida, QStringLiteral("Oficina"));
    EXPECT_EQ(p.AnchoPanelListados, 3000);
}

TEST_F(Dialogo, LasBusquedasLlenanLosCampos)
{
    report::parametrosInforme().InformeTipo = tipo::Albaranes;
    std::vector<int> pedidas;
    QString respuesta = QStringLiteral("77");
    // The lambda holds references to pedidas and respuesta, so changing respuesta changes the next
    // answer. FijaBusqueda is static and keeps the function beyond this dialog, so the test must
    // take it out before those locals go.
    LISTA::FijaBusqueda([&](int tipo) {
        pedidas.push_back(tipo);
        return respuesta;
    });
    LISTA l;
    // The first search fills both fields, which gives a range of one document. The second changes
    // only the end: 77 to 80.
    l.Image1_Click();
    EXPECT_EQ(l.Text1()->text(), QStringLiteral("77"));
    EXPECT_EQ(l.Text2()->text(), QStringLiteral("77"));
    respuesta = QStringLiteral("80");
    l.Image2_Click();
    EXPECT_EQ(l.Text1()->text(), QStringLiteral("77"));
    EXPECT_EQ(l.Text2()->text(), QStringLiteral("80"));
    // An empty answer must leave the field as it was and not blank it.
    respuesta.clear(); // closed without a choice
    l.Image1_Click();
    EXPECT_EQ(l.Text1()->text(), QStringLiteral("77"));
    // The search is asked for with the same number from either image, and the one closed without a
    // choice counts too.
    EXPECT_EQ(pedidas, (std::vector<int>{26, 26, 26}));
    LISTA::FijaBusqueda({});
}

TEST_F(Dialogo, ElProgramaLoMuestraATravesDelRegistro)
{
    // This holds only while no other test leaves the dialog registered, which is why the last line
    // here takes it out again.
    EXPECT_FALSE(report::HayDialogoInforme());
    RegistraDialogoInforme();
    ASSERT_TRUE(report::HayDialogoInforme());
    ParametrosInforme &p = report::parametrosInforme();
    p.InformeTipo = tipo::Facturas;
    p.InformeTitulo = QStringLiteral("Impresión de Facturas");
    p.DesdeFacturas = p.HastaFacturas = 57;
    QString visto;
    // MuestraDialogoInforme does not return until the dialog closes. The timer is set before the
    // call and fires inside the dialog's own event loop, where it can read and close it.
    QTimer::singleShot(0, [&] {
        auto *l = qobject_cast<LISTA *>(QApplication::activeModalWidget());
        ASSERT_TRUE(l);
        visto = l->Text1()->text();
        l->grab().save(torvex::test::artifactDir() + QStringLiteral("/LISTA.png"));
        // This click ends the modal loop; without it the call below would not return.
        l->SSListBar1()->ClickItem(l->SSListBar1()->FindItem(QStringLiteral("CUATRO")));
    });
    EXPECT_TRUE(report::MuestraDialogoInforme(nullptr));
    EXPECT_EQ(visto, QStringLiteral("57"));
    // The parameters are already cleared when the call returns, so the range has to be read while
    // the dialog is open.
    EXPECT_EQ(p.InformeTipo, 0);
    EXPECT_TRUE(p.InformeTitulo.isEmpty());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    report::FijaDialogoInforme({});
}

TEST_F(Dialogo, UnaSeleccionQueNoSirveSeExplicaYNoSaleNada)
{
    // The customer list's selection over a template without customers.
    data::CreaBDEmpresas();
    ParametrosInforme &p = report::parametrosInforme();
    p.InformeTipo = tipo::Clientes;
    p.InformePlantilla = CarpetaPrograma() + QStringLiteral("\\Informes\\Indice de Empresas.rpt");
    // Points the template's first table at the companies file, so that the selection is what stops
    // the report.
    p.InformeBases[1] = CarpetaPrograma() + QStringLiteral("\\Empresas de Torvex.mdb");
    LISTA l;
    guion_.Responde(ui::vbOK);
    l.Comando(QStringLiteral("DOS"));
    ASSERT_EQ(guion_.Peticiones().size(), 1);
    // The customer kind opens with a range of codes, and that range becomes a condition on
    // ClientesTabla, a table this template does not have.
    EXPECT_TRUE(guion_.Ultima().texto.startsWith(QStringLiteral("La fórmula de selección no es válida.")));
    EXPECT_TRUE(guion_.Ultima().texto.contains(QStringLiteral("Posición 1: La tabla ClientesTabla no está en el informe.")))
        << guion_.Ultima().texto.toStdString();
    EXPECT_EQ(guion_.Ultima().icono, ui::vbExclamation);
    EXPECT_TRUE(impresoras_->Impresiones().empty());
}

// The mail window as the user types into it once it shows, then "Enviar":
// the addresses, words added to the subject it proposes (given back), and
// the text.
void tecleaCorreo(const QString &para, const QString &copia, const QString &masAsunto, const QString &texto,
                  QString *propuesto = nullptr)
{
    // The timer lives on the heap because this function returns before the mail window exists.
    // Call it before the command that opens the window, as that command blocks until the window
    // closes.
    auto *t = new QTimer;
    // Captures by value, since the arguments may be temporaries that are gone when the timer
    // fires. Only the pointer propuesto is copied, so the string it points to must outlive the
    // window.
    QObject::connect(t, &QTimer::timeout, [=] {
        auto *v = qobject_cast<Form1 *>(QApplication::activeModalWidget());
        // Until the active modal window is the mail window, this does nothing and tries again 10
        // ms later.
        if (!v)
            return;
        // Stopped before typing, so that events handled meanwhile cannot start a second round of
        // typing. deleteLater is needed because the timer is still emitting its own signal.
        t->stop();
        t->deleteLater();
        // Read before anything is typed, so it holds the proposed subject alone.
        if (propuesto)
            *propuesto = v->Text3()->text();
        QTest::keyClicks(v->Text1(), para);
        QTest::keyClicks(v->Text2(), copia);
        // Moves to the end without selecting, so the extra words are added to the proposed subject
        // and replace nothing.
        v->Text3()->end(false);
        QTest::keyClicks(v->Text3(), masAsunto);
        QTest::keyClicks(v->RichTextBox1(), texto);
        v->grab().save(torvex::test::artifactDir() + QStringLiteral("/Correo-Form1.png"));
        v->Command1()->click();
    });
    t->start(10);
}

// The company list, with one company in it.
void unaEmpresa()
{
    // The database has to be created before it can be opened, and the new record is stored only at
    // Update. The accents and the ñ in the name also check that the text survives as far as the
    // PDF.
    data::CreaBDEmpresas();
    data::AbreBDEmpresas();
    data::RsEMP->AddNew();
    data::RsEMP->setValue(QStringLiteral("MENUMEMPRESA"), QStringLiteral("00001"));
    data::RsEMP->setValue(QStringLiteral("MENOMBRE"), QStringLiteral("Ferretería Peña S.L."));
    data::RsEMP->Update();
}

// The report that lists the companies, as the dialog is opened for it.
void informeDeEmpresas()
{
    // Closing a dialog clears the title, the template and the first base, so this must be called
    // before each dialog that prints the list. The kind is not set here.
    ParametrosInforme &p = report::parametrosInforme();
    p.InformePlantilla = CarpetaPrograma() + QStringLiteral("\\Informes\\Indice de Empresas.rpt");
    p.InformeBases[1] = CarpetaPrograma() + QStringLiteral("\\Empresas de Torvex.mdb");
    p.InformeTitulo = QStringLiteral("Listado de Empresas");
}

TEST_F(Dialogo, ElEMailLlevaElPdfAlProgramaDeCorreoOAUnMensajeEnLaCarpetaElegida)
{
    unaEmpresa();
    // The program adds this text to each mail after a blank line. It is compared character by
    // character, so it must match the program's own wording and its line break.
    const QString pie = QStringLiteral("Para poder abrir e imprimir el documento adjunto es necesario tener instalada la "
                                       "aplicacion Acrobat Reader, si no la posee pude descargarla gratuitamente en la "
                                       "siguiete dirección:\r\nhttps://get.adobe.com/es/reader/");
    for (const bool hayPrograma : {true, false}) {
        SCOPED_TRACE(hayPrograma ? "con programa de correo" : "sin programa de correo");
        informeDeEmpresas();
        // Records launches instead of starting programs. A new one in each round lets the count of
        // calls start from zero.
        devices::LanzadorGrabador lanzador;
        if (!hayPrograma)
            lanzador.FijaResultado(QStringLiteral("xdg-email"),
                                   devices::ResultadoLanzamiento::Falla(
                                       devices::ResultadoLanzamiento::Estado::NoEncontrado, QStringLiteral("xdg-email")));
        // Given without an extension: the message and the file read later show that .eml is added.
        const QString eml = torvex::test::freshDir(QStringLiteral("mensajes")) + QStringLiteral("/Empresas");
        guion_.Limpia();
        // Replies are used in order, so the file name for the save dialog goes in before the OK
        // for the final message. With a mail program there is no save dialog, only the OK.
        if (!hayPrograma)
            guion_.Responde(eml);
        guion_.Responde(ui::vbOK);
        LISTA l;
        l.show();
        // Selecting the E-Mail root is what turns the DOS command from printing into mailing.
        l.TreeView1()->setCurrentItem(l.TreeView1()->topLevelItem(1));
        const auto adjuntos = [] {
            return QDir(CarpetaPrograma() + QStringLiteral("/Correo saliente"))
                .entryList({QStringLiteral("Adjunto-*")}, QDir::Dirs);
        };
        // Compared with the list after the command: the first round leaves its attachment folder
        // there, so the second cannot expect an empty one.
        const QStringList adjuntosAntes = adjuntos();
        QString asunto;
        // The blanks around the address must be trimmed. The two copies split at the semicolon
        // into separate --cc arguments for the mail program, or into one header with a comma in
        // the saved message.
        tecleaCorreo(QStringLiteral(" ana@ejemplo.es "), QStringLiteral("luis@ejemplo.es; jefe@ejemplo.es"), {},
                     QStringLiteral("Las empresas."), &asunto);
        l.Comando(QStringLiteral("DOS"));
        EXPECT_EQ(asunto, QStringLiteral("Listado de Empresas")) << "the report's title is proposed";
        EXPECT_TRUE(impresoras_->Impresiones().empty()) << "nothing on paper";

        QString pdf;
        if (hayPrograma) {
            ASSERT_EQ(lanzador.Llamadas().size(), 1u);
            const auto &llamada = lanzador.Llamadas()[0];
            EXPECT_EQ(llamada.objetivo, QStringLiteral("xdg-email"));
            const QStringList &a = llamada.argumentos;
            // Checked before a[10] is read. The PDF's path is taken from the list itself, so the
            // comparison below fixes only its place; its name and folder are checked after it.
            ASSERT_EQ(a.size(), 12);
            pdf = a[10];
            EXPECT_EQ(a, (QStringList{"--utf8", "--subject", "Listado de Empresas", "--body", "Las empresas.\r\n\r\n" + pie,
                                      "--cc", "luis@ejemplo.es", "--cc", "jefe@ejemplo.es", "--attach", pdf,
                                      "ana@ejemplo.es"}));
            EXPECT_EQ(QFileInfo(pdf).fileName(), QStringLiteral("Indice de Empresas.pdf"));
            EXPECT_TRUE(pdf.startsWith(CarpetaPrograma() + QStringLiteral("/Correo saliente/")));
            EXPECT_EQ(guion_.Mensajes(),
                      QStringList{QStringLiteral("Se ha abierto su programa de correo con el documento Indice de "
                                                 "Empresas.pdf adjunto: revise el mensaje y envíelo desde allí.")});
        } else {
            ASSERT_EQ(lanzador.Llamadas().size(), 1u) << "the mail program was looked for first";
            // Peticiones holds save dialogs and messages together, in the order they came up, so
            // the save dialog is the first entry.
            EXPECT_EQ(guion_.Peticiones()[0].tipo, ui::DialogosGuion::Tipo::GuardaFichero);
            EXPECT_EQ(guion_.Peticiones()[0].porDefecto, QStringLiteral("Indice de Empresas.eml"));
            EXPECT_EQ(guion_.Mensajes(),
                      QStringList{QStringLiteral("No hay ningún programa de correo en este equipo. El mensaje, con el "
                                                 "documento adjunto, se ha guardado en ")
                                  + eml + QStringLiteral(".eml. Ábralo con su programa de correo para enviarlo.")});
            const torvex::test::Eml m = torvex::test::Eml::Lee(eml + QStringLiteral(".eml"));
            EXPECT_EQ(m.cabeceras.value(QStringLiteral("to")), QStringLiteral("ana@ejemplo.es"));
            EXPECT_EQ(m.cabeceras.value(QStringLiteral("cc")), QStringLiteral("luis@ejemplo.es, jefe@ejemplo.es"));
            EXPECT_EQ(m.cabeceras.value(QStringLiteral("subject")), QStringLiteral("Listado de Empresas"));
            // The text comes first and the attachment second; the checks below depend on that
            // order.
            ASSERT_EQ(m.partes.size(), 2);
            EXPECT_EQ(QString::fromUtf8(m.partes[0].cuerpo), QStringLiteral("Las empresas.\r\n\r\n") + pie);
            EXPECT_EQ(m.partes[1].cabeceras.value(QStringLiteral("content-disposition")),
                      QStringLiteral("attachment; filename=\"Indice de Empresas.pdf\""));
            // The attachment's bytes go to a file so that both rounds end with a PDF path, and the
            // text checks after the branches serve for both.
            pdf = torvex::test::freshDir(QStringLiteral("leido")) + QStringLiteral("/adjunto.pdf");
            QFile f(pdf);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(m.partes[1].cuerpo);
            f.close();
            EXPECT_EQ(adjuntos(), adjuntosAntes) << "no attachment kept for a mail program that is not there";
        }
        const QString texto = textoPdf(pdf);
        EXPECT_TRUE(texto.contains(QStringLiteral("Índice de Empresas"))) << texto.toStdString();
        // The number and the name may be set apart by several spaces or line breaks in the PDF,
        // and simplified() brings them down to one.
        EXPECT_TRUE(texto.simplified().contains(QStringLiteral("00001 Ferretería Peña S.L."))) << texto.toStdString();
        l.close();
    }
}

// With no mail program the mail typed is saved as a message file: the save
// dialog opens in the user's documents folder, made when it was not there;
// a place refused (the program folder) says why and asks again, the mail
// kept; the message saved at last holds what was typed and the report.
TEST_F(Dialogo, SinProgramaDeCorreoUnSitioRehusadoVuelveAPreguntarConElCorreoTecleado)
{
    unaEmpresa();
    informeDeEmpresas();
    devices::LanzadorGrabador lanzador;
    lanzador.FijaResultado(QStringLiteral("xdg-email"),
                           devices::ResultadoLanzamiento::Falla(devices::ResultadoLanzamiento::Estado::NoEncontrado,
                                                                QStringLiteral("xdg-email")));
    const QString documentos = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // QDir takes an empty path as the current directory, and the next line deletes the folder with
    // all its contents, so the test stops here if there is no path.
    ASSERT_FALSE(documentos.isEmpty());
    QDir(documentos).removeRecursively();
    // A path inside the program folder, which has to be refused.
    const QString enElPrograma = CarpetaPrograma() + QStringLiteral("/Indice de Empresas.eml");
    const QString elegido = documentos + QStringLiteral("/Empresas para Ana");
    // Four answers in the order they are used: the refused path, OK to the reason, the accepted
    // path, OK to the final message.
    guion_.Responde(enElPrograma).Responde(ui::vbOK).Responde(elegido).Responde(ui::vbOK);
    LISTA l;
    l.show();
    l.TreeView1()->setCurrentItem(l.TreeView1()->topLevelItem(1));
    // The leading blank in the extra words separates them from the title, giving Listado de
    // Empresas de junio.
    tecleaCorreo(QStringLiteral("ana@ejemplo.es"), QStringLiteral("luis@ejemplo.es; jefe@ejemplo.es"),
                 QStringLiteral(" de junio"), QStringLiteral("Las empresas, como me pidio."));
    l.Comando(QStringLiteral("DOS"));

    // One launch in all: asking for the place again does not look for the mail program again.
    EXPECT_EQ(lanzador.Llamadas().size(), 1u) << "the mail program was looked for first";
    EXPECT_TRUE(QFileInfo(documentos).isDir()) << "the save dialog opens in a folder that is there";
    const auto &q = guion_.Peticiones();
    // Stops here unless there were exactly four requests, because the checks below read them by
    // position.
    ASSERT_EQ(q.size(), 4);
    // Requests 0 and 2 are the save dialogs. The second offers the same folder and name as the
    // first and does not take over the refused path.
    for (int i : {0, 2}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(q[i].tipo, ui::DialogosGuion::Tipo::GuardaFichero);
        EXPECT_EQ(q[i].carpeta, documentos);
        EXPECT_EQ(q[i].porDefecto, QStringLiteral("Indice de Empresas.eml"));
    }
    EXPECT_EQ(q[1].texto, QStringLiteral("No se ha podido guardar el mensaje: ") + enElPrograma
                              + QStringLiteral(" está en la carpeta del programa, que guarda sus propios ficheros: no "
                                               "se escribe allí. Elija una carpeta fuera de ella."));
    EXPECT_EQ(q[1].icono, ui::vbExclamation);
    EXPECT_EQ(q[3].texto, QStringLiteral("No hay ningún programa de correo en este equipo. El mensaje, con el documento "
                                         "adjunto, se ha guardado en ")
                              + elegido + QStringLiteral(".eml. Ábralo con su programa de correo para enviarlo."));
    EXPECT_TRUE(guion_.Errores().isEmpty()) << guion_.Errores().join(u'\n').toStdString();
    // The refusal comes before anything is written, so no file is left in the program folder.
    EXPECT_FALSE(QFileInfo::exists(enElPrograma));

    // The mail was typed only once, before the refusal, so finding it in this file shows that it
    // was kept through the second question.
    const torvex::test::Eml m = torvex::test::Eml::Lee(elegido + QStringLiteral(".eml"));
    EXPECT_EQ(m.cabeceras.value(QStringLiteral("to")), QStringLiteral("ana@ejemplo.es"));
    EXPECT_EQ(m.cabeceras.value(QStringLiteral("cc")), QStringLiteral("luis@ejemplo.es, jefe@ejemplo.es"));
    EXPECT_EQ(m.cabeceras.value(QStringLiteral("subject")), QStringLiteral("Listado de Empresas de junio"));
    ASSERT_EQ(m.partes.size(), 2);
    // Only the start is compared: the typed text and the blank line that parts it from what the
    // program adds.
    EXPECT_TRUE(QString::fromUtf8(m.partes[0].cuerpo).startsWith(QStringLiteral("Las empresas, como me pidio.\r\n\r\n")))
        << m.partes[0].cuerpo.toStdString();
    EXPECT_EQ(m.partes[1].cabeceras.value(QStringLiteral("content-disposition")),
              QStringLiteral("attachment; filename=\"Indice de Empresas.pdf\""));
    const QString pdf = torvex::test::freshDir(QStringLiteral("leido")) + QStringLiteral("/adjunto.pdf");
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(m.partes[1].cuerpo);
    f.close();
    // The report itself must be whole as well, so the attachment is read back and searched for the
    // one company in the list.
    EXPECT_TRUE(textoPdf(pdf).simplified().contains(QStringLiteral("00001 Ferretería Peña S.L.")));
    l.close();
}

} // namespace
} // namespace torvex::reports::test
