// The terminal invoice window's print options: models listed from the
// program folder, the till's model preselected, printers, copies, and the
// preview and print handed to the chosen model.

#include "pos/terminal/TerminalPrueba.h"

#include "data/sesion/Cajas.h"
#include "data/ventas/Facturas.h"
#include "platform/report/VistaPrevia.h"
#include "platform/devices/LanzadorGrabador.h"
#include "platform/report/Impresoras.h"
#include "platform/ui/CommandBar.h"
#include "pos/facturaterminal/ImpresionFacturaTerminal.h"

#include <QFile>
#include <QMenu>
#include <QWidget>

using namespace torvex;
using namespace torvex::pos;

namespace {

// One recorded call to a link of the print options. The comparison covers all the fields, so those
// a kind of call does not use must keep their defaults on both sides.
struct Llamada {
    QString que;
    int destino = 0;
    QString ruta;
    double numero = 0;
    QString tipo, titulo, serie;
    int copias = 0;
    bool operator==(const Llamada &) const = default;
};

Llamada grabar()
{
    Llamada l;
    l.que = "grabar";
    return l;
}

// Builds the expected report call with serie fixed at 01 and copias left at 0, so it equals a
// recorded call only if the link received those same values.
Llamada informe(int destino, const QString &ruta, double numero, const QString &titulo)
{
    Llamada l;
    l.que = "informe";
    l.destino = destino;
    l.ruta = ruta;
    l.numero = numero;
    l.serie = "01";
    l.titulo = titulo;
    return l;
}

// The model goes in ruta as a bare file name, without a folder; destino and titulo keep their
// defaults.
Llamada ticket(const QString &modelo, double numero, const QString &serie, int copias)
{
    Llamada l;
    l.que = "ticket";
    l.ruta = modelo;
    l.numero = numero;
    l.serie = serie;
    l.copias = copias;
    return l;
}

// Supplies what the print options work with: model files in the program folder, a toolbar, a till
// row, and links that write each call to llamadas in order. Tests change the till and the two
// result flags to steer a case.
class OpcionesImpresion : public test::TerminalPrueba
{
protected:
    void SetUp() override
    {
        TerminalPrueba::SetUp();
        const QString programa = CarpetaPrograma();
        QDir(programa).mkpath("Informes");
        // Empty files are enough, since these models are only listed by name. Albaran.rpt is there
        // to be left out of the list.
        for (const QString &f : {programa + "/Factura1.fct", programa + "/Factura2.fct",
                                 programa + "/Informes/FACTURA.rpt", programa + "/Informes/FACTURA2.rpt",
                                 programa + "/Informes/Facturacion.rpt", programa + "/Informes/Albaran.rpt"}) {
            QFile fichero(f);
            ASSERT_TRUE(fichero.open(QIODevice::WriteOnly));
        }
        // The options reach these tools by name, so Copias and Visualizar must exist before
        // ConfigurarMenu is called.
        auto *botonera = barra.AddBand("BOTONERA", ui::CommandBarBand::Tipo::Toolbar);
        botonera->Add("Configurar", "Configurar Impresión");
        botonera->AddCombo("Copias");
        botonera->Add("Visualizar", "&Visualizar");
        botonera->Add("Imprimir", "&Imprimir ");
        // The current printer outlives a test, and one test changes it. The name is captured by
        // value because the clean-up runs after this method has returned.
        const QString anterior = report::ImpresoraActual();
        test::alTerminar([anterior] { report::FijaImpresoraActual(anterior); });
    }

    // Edits the row of till 0001, or adds it the first time, so a test can call this repeatedly to
    // switch models.
    void caja(const char *impFacturas, const char *modelo)
    {
        data::EditaOAnadeFila(data::RsCAJASTABLA, "CAJASINDICE", {QStringLiteral("0001")}, [&] {
            data::RsCAJASTABLA->setValue("CAJASIMPFACTURAS", QString::fromLatin1(impFacturas));
            data::RsCAJASTABLA->setValue("CAJASCONFITICKETFRA", QString::fromLatin1(modelo));
        });
    }

    // The links capture the fixture, so the flags are read at the time of each call and can be
    // changed after the options have been built.
    ImpresionFacturaTerminal::Enlaces enlaces()
    {
        ImpresionFacturaTerminal::Enlaces e;
        // The call is recorded before the result is returned, so a failed save still appears in
        // llamadas.
        e.grabar = [this] {
            llamadas.push_back(grabar());
            return grabaBien;
        };
        e.numero = [] { return 40000.0; };
        e.serie = [] { return QStringLiteral("01"); };
        e.imprimeInforme = [this](int destino, const QString &ruta, double numero, const QString &serie,
                                  const QString &titulo, int copias, QString *) {
            // Starts from the expected-call helper, then overwrites its fixed serie and its
            // default copias with what was really passed.
            Llamada l = informe(destino, ruta, numero, titulo);
            l.serie = serie;
            l.copias = copias;
            llamadas.push_back(l);
            return true;
        };
        e.imprimeTicket = [this](double numero, const QString &serie, const QString &modelo, int copias) {
            llamadas.push_back(ticket(modelo, numero, serie, copias));
            return ticketBien;
        };
        return e;
    }

    // Gathers the ticked models from both bands, tickets first, so a model left ticked in the
    // other band shows up as a second name.
    QStringList marcados(ImpresionFacturaTerminal &o)
    {
        QStringList l;
        for (const char *banda : {"MODELOSTICKET", "MODELOSIMPRESORA"})
            for (const auto &t : o.POP->Bands(banda)->ToolList())
                if (t->Checked())
                    l << t->Name();
        return l;
    }

    bool visualizar() { return barra.Tools("Visualizar")->Enabled(); }

    QWidget ventana;
    // Declared after ventana, which it is built on, so it is destroyed before it.
    ui::CommandBar barra{&ventana, "ActiveBar22"};
    std::vector<Llamada> llamadas;
    bool grabaBien = true;
    bool ticketBien = true;
};

} // namespace

TEST_F(OpcionesImpresion, ModelosCopiasYModeloDeLaCaja)
{
    caja("1", "FACTURA2.rpt");
    ImpresionFacturaTerminal o(&ventana, &barra, enlaces());
    // The text is changed and the menu set up twice to show that each set-up starts over: the
    // copies return to 1, and neither the 99 numbers nor the models are doubled.
    barra.Tools("Copias")->setText("7");
    o.ConfigurarMenu();
    o.ConfigurarMenu();
    EXPECT_EQ(barra.Tools("Copias")->ListCount(), 99);
    EXPECT_EQ(barra.Tools("Copias")->List(98), "99");
    EXPECT_EQ(barra.Tools("Copias")->Text(), "1");

    const auto *tickets = o.POP->Bands("MODELOSTICKET");
    ASSERT_EQ(tickets->Count(), 2);
    // A tool's name is the file name with T for a ticket or R for a report in front, while its
    // caption is the bare file name. Ids run from 500 for tickets and from 1000 for reports.
    EXPECT_EQ(tickets->Tool(0)->Name(), "TFactura1.fct");
    EXPECT_EQ(tickets->Tool(1)->Caption(), "Factura2.fct");
    EXPECT_EQ(tickets->Tool(0)->Id(), 500);
    EXPECT_EQ(tickets->Tool(1)->Id(), 501);
    const auto *informes = o.POP->Bands("MODELOSIMPRESORA");
    ASSERT_EQ(informes->Count(), 3) << "only the templates whose names begin with FACTURA";
    EXPECT_EQ(informes->Tool(0)->Id(), 1000);
    EXPECT_EQ(informes->Tool(2)->Id(), 1002);
    // Facturacion.rpt is listed because the match on FACTURA ignores case and looks only at the
    // beginning of the name.
    EXPECT_EQ(informes->Tool(2)->Name(), "RFacturacion.rpt");

    // The first field picks the list to search: 1 means reports, while empty, 0 and 7 all mean
    // tickets. With no match nothing is ticked and the preview button stays as it was.
    const struct {
        const char *imp, *modelo;
        QStringList marcados;
        bool visualizar;
    } casos[] = {
        {"1", "FACTURA2.rpt", {"RFACTURA2.rpt"}, true},
        {"1", "factura2.rpt", {}, true},          // the name is compared exactly
        {"", "Factura1.fct", {"TFactura1.fct"}, false},
        {"0", "FACTURA2.rpt", {}, true},          // a ticket model by that name there is not
        {"7", "Factura2.fct", {"TFactura2.fct"}, false},
    };
    for (const auto &c : casos) {
        // Enabled again before each case, so a disabled button can only come from the ticket model
        // just marked.
        barra.Tools("Visualizar")->setEnabled(true);
        caja(c.imp, c.modelo);
        o.MarcarModeloCaja();
        EXPECT_EQ(marcados(o), c.marcados) << c.imp << " " << c.modelo;
        EXPECT_EQ(visualizar(), c.visualizar) << c.imp << " " << c.modelo;
    }
}

TEST_F(OpcionesImpresion, PulsacionesDelMenu)
{
    // The till's ticket model is already ticked when ConfigurarMenu returns, which is why the
    // preview starts disabled below.
    caja("", "Factura1.fct");
    report::ImpresorasPrueba impresoras({"Oficina", "Almacén"}, test::workDir() + "/pdf");
    devices::LanzadorGrabador lanzador;
    ImpresionFacturaTerminal o(&ventana, &barra, enlaces());
    o.ConfigurarMenu();
    ASSERT_FALSE(visualizar());
    // The answer is queued beforehand for the message shown when a printer is chosen.
    dialogos.Responde(ui::vbOK);

    emit o.POP->ToolClick("RFACTURA.rpt");
    EXPECT_EQ(marcados(o), QStringList{"RFACTURA.rpt"}) << "one model at a time";
    EXPECT_TRUE(visualizar());
    emit o.POP->ToolClick("TFactura2.fct");
    EXPECT_EQ(marcados(o), QStringList{"TFactura2.fct"});
    EXPECT_FALSE(visualizar());
    // Cancelar reaches the same handler as the models but must leave the choice alone.
    emit o.POP->ToolClick("Cancelar");
    EXPECT_EQ(marcados(o), QStringList{"TFactura2.fct"});

    EXPECT_EQ(o.POP->Bands("IMPRESORAS")->Count(), 0) << "empty until the pop-up is opened";
    // Configurar fills the printer list and opens the pop-up, which is closed again before its
    // contents are read.
    o.Configurar();
    auto *opciones = o.POP->Bands("OPCIONES");
    ASSERT_TRUE(opciones->menu());
    EXPECT_TRUE(opciones->menu()->isVisible());
    opciones->menu()->close();
    // Separators have an empty caption, so they show as empty strings in the expected list.
    QStringList menu;
    for (const auto &t : opciones->ToolList())
        menu << t->Caption();
    EXPECT_EQ(menu, (QStringList{"Selección de Ticket ...", "", "Selección de Informe ...",
                                 "Imprimir usando la impresora....", "Configurar Impresoras", "", "Cancelar"}));
    const auto *lista = o.POP->Bands("IMPRESORAS");
    ASSERT_EQ(lista->Count(), 2);
    // Printers carry the prefix I, and their id is their position, from 0.
    EXPECT_EQ(lista->Tool(1)->Name(), "IAlmacén");
    EXPECT_EQ(lista->Tool(1)->Id(), 1);
    EXPECT_TRUE(lista->Tool(0)->Checked());
    emit o.POP->ToolClick("IAlmacén");
    EXPECT_EQ(report::ImpresoraActual(), "Almacén");
    EXPECT_EQ(dialogos.Ultima().texto, "Impresora predeterminada: Almacén");
    EXPECT_EQ(dialogos.Ultima().titulo, "Información");
    EXPECT_EQ(dialogos.Ultima().icono, ui::vbInformation);
    // Fills the list again, so the tick has to follow the current printer and move from the first
    // to the second.
    o.Impresoras();
    EXPECT_TRUE(o.POP->Bands("IMPRESORAS")->Tool(1)->Checked());
    EXPECT_FALSE(o.POP->Bands("IMPRESORAS")->Tool(0)->Checked());

    emit o.POP->ToolClick("Predeterminada");
    ASSERT_EQ(lanzador.Llamadas().size(), 1);
    EXPECT_EQ(lanzador.Llamadas()[0].objetivo, "control.exe");
    EXPECT_EQ(lanzador.Llamadas()[0].argumentos, QStringList{"printers"});
}

TEST_F(OpcionesImpresion, VistaPreviaEImpresionConElModeloElegido)
{
    // With no model name on the till nothing is ticked, so both preview and print must stop at the
    // warning.
    caja("", "");
    ImpresionFacturaTerminal o(&ventana, &barra, enlaces());
    o.ConfigurarMenu();
    const QString aviso = "Seleccione un informe desde la opción de configurar Impresión";
    dialogos.Responde(ui::vbOK).Responde(ui::vbOK).Responde(ui::vbOK);

    // Without a model nothing is saved.
    o.VistaPreviaFactura();
    o.ImprimirFactura();
    EXPECT_TRUE(llamadas.empty());
    EXPECT_EQ(dialogos.Mensajes(), (QStringList{aviso, aviso}));
    EXPECT_EQ(dialogos.Ultima().icono, ui::vbCritical);

    // A ticket model prints on the ticket printer with the copies asked for;
    // it has no preview.
    emit o.POP->ToolClick("TFactura2.fct");
    barra.Tools("Copias")->setText("3");
    o.VistaPreviaFactura();
    EXPECT_TRUE(llamadas.empty());
    o.ImprimirFactura();
    // The invoice is saved first and then printed. The model arrives without its T prefix, and the
    // number and serie come from the links.
    EXPECT_EQ(llamadas, (std::vector<Llamada>{grabar(), ticket("Factura2.fct", 40000, "01", 3)}));
    // A ticket printer that takes nothing is said; no copies asked for, not.
    ticketBien = false;
    dialogos.Responde(ui::vbOK);
    o.ImprimirFactura();
    EXPECT_EQ(dialogos.Ultima().texto, "No se ha podido imprimir la factura en la impresora de tickets.");
    // The count is compared because ticketBien is still false here: with 0 copies the link's
    // failure must not raise another warning.
    const qsizetype avisos = dialogos.Peticiones().size();
    barra.Tools("Copias")->setText("0");
    o.ImprimirFactura();
    EXPECT_EQ(dialogos.Peticiones().size(), avisos);

    // A report model goes to the report engine: one copy, the whole number.
    llamadas.clear();
    emit o.POP->ToolClick("RFACTURA2.rpt");
    o.VistaPreviaFactura();
    o.ImprimirFactura();
    const QString ruta = CarpetaPrograma() + "/Informes/FACTURA2.rpt";
    const QString titulo = "Vista previa de la factura nº: 40000";
    // Destination 1 is the preview and 2 the printer; both save first and share the same title and
    // path.
    EXPECT_EQ(llamadas, (std::vector<Llamada>{grabar(), informe(1, ruta, 40000, titulo), grabar(),
                                              informe(2, ruta, 40000, titulo)}));

    // A save that fails prints nothing.
    llamadas.clear();
    grabaBien = false;
    o.ImprimirFactura();
    // The save is the only call, so its false result stopped the print before the report link was
    // reached.
    EXPECT_EQ(llamadas, std::vector<Llamada>{grabar()});
    EXPECT_TRUE(dialogos.Errores().isEmpty());
}

TEST(CopiasFactura, ElNumeroDelTexto)
{
    // Reads the number at the start of the text and rounds halves to the even neighbour: 2.5 gives
    // 2 but 3.5 gives 4, and 0.5 gives 0. Text without a leading number and negative numbers give
    // 0, as does empty text.
    const struct {
        const char *texto;
        int copias;
    } casos[] = {{"1", 1}, {"99", 99}, {"2.5", 2}, {"3.5", 4}, {"0.5", 0}, {"1.5", 2}, {" 7 copias", 7},
                 {"0", 0}, {"", 0},    {"abc", 0}, {"-2", 0}, {".9", 1}};
    for (const auto &c : casos)
        EXPECT_EQ(ImpresionFacturaTerminal::CopiasDe(c.texto), c.copias) << c.texto;
}

TEST_F(OpcionesImpresion, VistaPreviaDeLaFacturaDeSuSerie)
{
    // Two tills' invoice 70001, past any 16-bit number.
    for (const auto &[serie, cliente] : {std::pair{"01", "Ana Ruiz"}, std::pair{"02", "Bar Pepe"}})
        data::BaseFacturas->Execute(
            "INSERT INTO FacturaTabla (FACTURANumero, FACTURACanal, FACTURANombrecli) VALUES (70001, ?, ?)",
            {QString(serie), QString(cliente)});
    QFile plantilla(CarpetaPrograma() + "/Informes/FACTURA9.rpt");
    ASSERT_TRUE(plantilla.open(QIODevice::WriteOnly));
    // A minimal template whose one field prints the customer's name, which is enough to tell the
    // two invoices apart.
    plantilla.write(R"(<?xml version="1.0" encoding="UTF-8"?>
<informe nombre="Factura" papel="A5" margenes="10 10 10 10">
  <tablas principal="FacturaTabla"><tabla alias="FacturaTabla" nombre="FacturaTabla" fichero="Facturas2026.mdb"/></tablas>
  <detalle alto="6"><campo x="0" y="0" ancho="120" alto="5" origen="{FacturaTabla.FACTURANombrecli}"/></detalle>
</informe>)");
    plantilla.close();

    // The template has to be in the folder before ConfigurarMenu lists it, or the till's model
    // would find nothing to tick.
    caja("1", "FACTURA9.rpt");
    ImpresionFacturaTerminal::Enlaces e = enlaces();
    // With no report link the options build the preview themselves, so this test goes through the
    // real template and database.
    e.imprimeInforme = nullptr;
    e.numero = [] { return 70001.0; };
    ImpresionFacturaTerminal o(&ventana, &barra, e);
    o.ConfigurarMenu();
    o.VistaPreviaFactura();
    EXPECT_EQ(llamadas, std::vector<Llamada>{grabar()});
    // The preview is looked up by object name among the window's children; if it is absent, the
    // failure shows the messages that were raised.
    auto *vista = ventana.findChild<report::VistaPrevia *>("VistaPreviaTerminal");
    ASSERT_TRUE(vista) << dialogos.Mensajes().join('|').toStdString();
    EXPECT_EQ(vista->windowTitle(), "Vista previa de la factura nº: 70001");
    const QStringList textos = vista->Documento().Textos(0);
    EXPECT_TRUE(textos.contains("Ana Ruiz")) << textos.join('|').toStdString();
    EXPECT_FALSE(textos.contains("Bar Pepe"));

    // A template that cannot be read is said; the invoice was saved first.
    llamadas.clear();
    // The model stays ticked in the menu although its file is gone, so the failure comes when the
    // template is read, after the save.
    QFile::remove(CarpetaPrograma() + "/Informes/FACTURA9.rpt");
    dialogos.Responde(ui::vbOK);
    o.VistaPreviaFactura();
    EXPECT_EQ(llamadas, std::vector<Llamada>{grabar()});
    ASSERT_EQ(dialogos.Mensajes().size(), 1);
    // Only the beginning is compared, as the text after the colon gives the particular cause.
    EXPECT_TRUE(dialogos.Ultima().texto.startsWith("No se ha podido imprimir la factura: "));
}
