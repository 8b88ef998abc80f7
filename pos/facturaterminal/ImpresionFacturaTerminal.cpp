/*
 * Builds the print menu of the terminal's invoice window and sends the invoice to the report
 * engine or the ticket printer. The chosen model is kept only as a tick on a menu tool:
 * MarcarModeloCaja and AlPulsar set it, and the print methods read it back. The first letter of a
 * tool's key, T, R or I, tells AlPulsar what was clicked. ConfigurarMenu has to fill the model
 * submenus before the till's model can be ticked. Preview and print first check that a model is
 * ticked, then save through Enlaces, then print.
 */
#include "pos/facturaterminal/ImpresionFacturaTerminal.h"
#include "pos/facturaterminal/ImpresorasTerminal.h"

#include "data/sesion/Cajas.h"
#include "platform/core/ProgramFolder.h"
#include "platform/devices/Lanzador.h"
#include "platform/report/Impresoras.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/Dialogos.h"
#include "pos/terminal/EstadoTerminal.h"
#include "pos/terminal/ImpresionFactura.h"
#include "pos/terminal/InformesTerminal.h"

#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QRegularExpression>

#include <cmath>

namespace torvex::pos {

using ui::CommandBarBand;
using ui::CommandBarTool;

namespace {

const QString kTitulo = QStringLiteral("Información");

// The files of a folder whose names match, whatever the case, in name order.
QStringList ficheros(const QString &carpeta, const QString &patron)
{
    // QDir takes an empty path for the current directory, so without this a missing folder would
    // list whatever lies there.
    if (carpeta.isEmpty())
        return {};
    QDir d(carpeta);
    d.setNameFilters({patron});
    d.setFilter(QDir::Files);
    d.setSorting(QDir::Name | QDir::IgnoreCase);
    return d.entryList();
}

// Busy pointer while the report engine works, back however it returns.
struct Ocupado {
    Ocupado() { QApplication::setOverrideCursor(Qt::BusyCursor); }
    ~Ocupado() { QApplication::restoreOverrideCursor(); }
};

} // namespace

ImpresionFacturaTerminal::ImpresionFacturaTerminal(QWidget *ventana, ui::CommandBar *barraVentana, Enlaces enlaces,
                                                   ui::CommandBar *pop)
    : QObject(ventana), ventana_(ventana), barra_(barraVentana), enlaces_(std::move(enlaces))
{
    POP = pop ? pop : new ui::CommandBar(ventana, QStringLiteral("POP"));
    CommandBarBand *opciones = POP->AddBand(QStringLiteral("OPCIONES"), CommandBarBand::Tipo::Popup);
    POP->AddBand(QStringLiteral("MODELOSTICKET"), CommandBarBand::Tipo::Popup);
    POP->AddBand(QStringLiteral("MODELOSIMPRESORA"), CommandBarBand::Tipo::Popup);
    POP->AddBand(QStringLiteral("IMPRESORAS"), CommandBarBand::Tipo::Popup);
    connect(POP, &ui::CommandBar::ToolClick, this, &ImpresionFacturaTerminal::AlPulsar);
    // A bar handed in with its options keeps them, and nothing is added twice. The click
    // connection stands above this exit, so it is made in both cases.
    if (opciones->Count() > 0)
        return;
    opciones->Add(QStringLiteral("SeleccionaModeloTicket"), QStringLiteral("Selección de Ticket ..."))
        ->setSubBand(QStringLiteral("MODELOSTICKET"));
    opciones->AddSeparator();
    opciones->Add(QStringLiteral("SeleccionaModeloImpresora"), QStringLiteral("Selección de Informe ..."))
        ->setSubBand(QStringLiteral("MODELOSIMPRESORA"));
    opciones->Add(QStringLiteral("Selecciona"), QStringLiteral("Imprimir usando la impresora...."))
        ->setSubBand(QStringLiteral("IMPRESORAS"));
    opciones->Add(QStringLiteral("Predeterminada"), QStringLiteral("Configurar Impresoras"));
    opciones->AddSeparator();
    opciones->Add(QStringLiteral("Cancelar"), QStringLiteral("Cancelar"));
}

QString ImpresionFacturaTerminal::CarpetaInformes()
{
    // Names are compared one by one because a case-sensitive file system would not open "Informes"
    // as "INFORMES". With no such folder the result is empty and so is the report submenu.
    const QDir programa(CarpetaPrograma());
    for (const QString &d : programa.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (d.compare(QLatin1String("INFORMES"), Qt::CaseInsensitive) == 0)
            return programa.filePath(d);
    return {};
}

void ImpresionFacturaTerminal::ConfigurarMenu()
{
    if (CommandBarTool *copias = barra_ ? barra_->Tools(QStringLiteral("Copias")) : nullptr) {
        // Filled afresh at each load, so that the list never doubles.
        copias->ClearItems();
        for (int n = 1; n <= 99; ++n)
            copias->AddItem(QString::number(n));
        copias->setText(QStringLiteral("1"));
    }
    CargarModelosTicket();
    CargarModelosInforme();
    MarcarModeloCaja();
}

// The key is prefix plus file name; the caption is the bare name, which the print methods later
// use as the model. With prefix T and first id 500, a.fct and b.fct become Ta.fct with id 500 and
// Tb.fct with id 501.
void ImpresionFacturaTerminal::cargaModelos(const QString &banda, const QStringList &nombres, int primero,
                                            QChar prefijo)
{
    CommandBarBand *b = POP->Bands(banda);
    b->Clear();
    int id = primero;
    for (const QString &f : nombres) {
        CommandBarTool *t = b->Add(prefijo + f, f);
        t->setId(id++);
    }
}

void ImpresionFacturaTerminal::CargarModelosTicket()
{
    cargaModelos(QStringLiteral("MODELOSTICKET"), ficheros(CarpetaPrograma(), QStringLiteral("*.fct")), 500, u'T');
}

void ImpresionFacturaTerminal::CargarModelosInforme()
{
    cargaModelos(QStringLiteral("MODELOSIMPRESORA"), ficheros(CarpetaInformes(), QStringLiteral("FACTURA*.rpt")), 1000,
                 u'R');
}

// Both submenus are cleared together because they form one choice: a report left ticked beside a
// new ticket model would win in ImprimirFactura.
void ImpresionFacturaTerminal::desmarcaModelos()
{
    for (const char *banda : {"MODELOSTICKET", "MODELOSIMPRESORA"})
        for (const auto &t : POP->Bands(QString::fromLatin1(banda))->ToolList())
            if (t)
                t->setChecked(false);
}

// The preview runs on report models only, so callers pass true just for those. A window without a
// toolbar, or a toolbar without the tool, is left alone.
void ImpresionFacturaTerminal::fijaVisualizar(bool disponible)
{
    if (CommandBarTool *v = barra_ ? barra_->Tools(QStringLiteral("Visualizar")) : nullptr)
        v->setEnabled(disponible);
}

// CAJASIMPFACTURAS decides which submenu is searched. With "1" and the stored name FACTURA1.rpt,
// the report with that caption is ticked and the preview enabled; with another value the name is
// looked up among the .fct files. A till without a record or a name ends with nothing ticked, and
// printing then asks for a model.
void ImpresionFacturaTerminal::MarcarModeloCaja()
{
    desmarcaModelos();
    const auto caja = data::LeeCaja(terminal().CajaActiva);
    const bool informe = caja && caja->value(QStringLiteral("CAJASIMPFACTURAS")).toString() == QLatin1String("1");
    // The name as stored: a name that differs in anything matches nothing.
    const QString nombre = caja ? caja->value(QStringLiteral("CAJASCONFITICKETFRA")).toString() : QString();
    if (nombre.isEmpty())
        return;
    for (const auto &t : POP->Bands(informe ? QStringLiteral("MODELOSIMPRESORA") : QStringLiteral("MODELOSTICKET"))
                             ->ToolList())
        if (t && t->Caption() == nombre) {
            t->setChecked(true);
            fijaVisualizar(informe);
        }
}

void ImpresionFacturaTerminal::Impresoras()
{
    LlenaBandaImpresoras(POP->Bands(QStringLiteral("IMPRESORAS")), QStringLiteral("I"));
}

void ImpresionFacturaTerminal::Configurar()
{
    // Rebuilt before each showing, so that the list and the tick follow printers changed in the
    // meantime.
    Impresoras();
    POP->Bands(QStringLiteral("OPCIONES"))->PopupMenu(QCursor::pos());
}

void ImpresionFacturaTerminal::AlPulsar(const QString &clave)
{
    if (clave == QLatin1String("Predeterminada")) {
        AbreAjustesImpresoras(kTitulo);
        Impresoras();
        return;
    }
    CommandBarTool *t = POP->Tools(clave);
    if (!t || clave.isEmpty())
        return;
    // front() needs at least one character, which the exit above ensures.
    const QChar letra = clave.front();
    const QString banda = letra == u'T' ? QStringLiteral("MODELOSTICKET") : QStringLiteral("MODELOSIMPRESORA");
    // The letter alone is not enough: the tool must also sit in the matching submenu, so another
    // tool whose key happens to start with T or R is ignored.
    if ((letra == u'T' || letra == u'R') && POP->Bands(banda)->Tool(clave)) {
        desmarcaModelos();
        t->setChecked(true);
        fijaVisualizar(letra == u'R');
    } else if (letra == u'I' && POP->Bands(QStringLiteral("IMPRESORAS"))->Tool(clave)) {
        const QStringList nombres = report::impresoras().Nombres();
        // A printer removed since the list was built leaves the current one.
        if (t->Id() >= 0 && t->Id() < nombres.size())
            report::FijaImpresoraActual(nombres[t->Id()]);
        // The name is read back instead of taken from the click, so the user sees the printer in
        // force even when the click could not be applied. The submenu's tick moves at its next
        // rebuild.
        ui::dialogos().MsgBox(QStringLiteral("Impresora predeterminada: ") + report::ImpresoraActual(),
                              ui::vbOKOnly | ui::vbInformation, kTitulo);
    }
}

QString ImpresionFacturaTerminal::modeloMarcado(const QString &banda) const
{
    for (const auto &t : POP->Bands(banda)->ToolList())
        if (t && t->Checked())
            return t->Caption();
    return {};
}

QString ImpresionFacturaTerminal::ModeloInforme() const { return modeloMarcado(QStringLiteral("MODELOSIMPRESORA")); }
QString ImpresionFacturaTerminal::ModeloTicket() const { return modeloMarcado(QStringLiteral("MODELOSTICKET")); }

// What follows the leading number is ignored: "3 copias" gives 3, and "2,5" stops at the comma and
// gives 2. "2.5" gives 2 and "3.5" gives 4. A negative number, or one too large for a double,
// gives 0.
int ImpresionFacturaTerminal::CopiasDe(const QString &texto)
{
    static const QRegularExpression numero(QStringLiteral("^\\s*([+-]?(\\d+\\.?\\d*|\\.\\d+))"));
    const auto m = numero.match(texto);
    if (!m.hasMatch())
        return 0;
    const double v = m.captured(1).toDouble();
    if (!std::isfinite(v) || v < 0.5)
        return 0;
    // Exactly 0.5 passes the test above and rounds to the even 0. The cap at a million keeps the
    // conversion to int in range.
    return int(std::nearbyint(std::min(v, 1e6)));
}

int ImpresionFacturaTerminal::Copias() const
{
    const CommandBarTool *copias = barra_ ? barra_->Tools(QStringLiteral("Copias")) : nullptr;
    return copias ? CopiasDe(copias->Text()) : 0;
}

void ImpresionFacturaTerminal::avisaSinModelo()
{
    ui::dialogos().MsgBox(QStringLiteral("Seleccione un informe desde la opción de configurar Impresión"),
                          ui::vbOKOnly | ui::vbCritical, kTitulo);
}

void ImpresionFacturaTerminal::imprimeInforme(int destino)
{
    const double numero = enlaces_.numero ? enlaces_.numero() : 0;
    const QString serie = enlaces_.serie ? enlaces_.serie() : terminal().CanalCaja;
    const QString ruta = QDir(CarpetaInformes().isEmpty() ? CarpetaPrograma() + QStringLiteral("/INFORMES")
                                                          : CarpetaInformes())
                             .filePath(ModeloInforme().trimmed());
    // The whole number as it stands: invoice numbers outgrow 16 bits.
    const QString titulo = QStringLiteral("Vista previa de la factura nº: ") + QString::number(qint64(numero));
    QString error;
    bool hecho = false;
    {
        // The inner block ends before the message box, so the normal pointer is back when the user
        // has to answer it.
        Ocupado ocupado;
        if (enlaces_.imprimeInforme)
            hecho = enlaces_.imprimeInforme(destino, ruta, numero, serie, titulo, 0, &error);
        else
            hecho = ImprimeInforme(DestinoInforme(destino), ruta, qint64(numero), QStringLiteral("A1"), titulo, 0,
                                   &error, ventana_, serie);
    }
    // The invoice is stored by now; the user is told when it did not come out.
    if (!hecho)
        ui::dialogos().MsgBox(QStringLiteral("No se ha podido imprimir la factura: ") + error,
                              ui::vbOKOnly | ui::vbExclamation, kTitulo);
}

void ImpresionFacturaTerminal::VistaPreviaFactura()
{
    // Checked before saving, so that no invoice is stored for a preview that has no model to show
    // it with.
    if (ModeloInforme().trimmed().isEmpty()) {
        avisaSinModelo();
        return;
    }
    // A failed save ends the preview with no further message from here; with no grabar set, the
    // step is skipped.
    if (enlaces_.grabar && !enlaces_.grabar())
        return;
    imprimeInforme(1);
}

// A ticked report model goes first; the ticket printer is used only when there is none. The ticket
// name is trimmed for the test but handed on as it stands.
void ImpresionFacturaTerminal::ImprimirFactura()
{
    const QString informe = ModeloInforme().trimmed();
    const QString ticket = ModeloTicket();
    if (informe.isEmpty() && ticket.trimmed().isEmpty()) {
        avisaSinModelo();
        return;
    }
    if (enlaces_.grabar && !enlaces_.grabar())
        return;
    if (!informe.isEmpty()) {
        imprimeInforme(2);
        return;
    }
    // Read after grabar has run, so a number or series settled by the save is the one printed.
    const double numero = enlaces_.numero ? enlaces_.numero() : 0;
    const QString serie = enlaces_.serie ? enlaces_.serie() : terminal().CanalCaja;
    const int copias = Copias();
    const bool impresa = enlaces_.imprimeTicket ? enlaces_.imprimeTicket(numero, serie, ticket, copias)
                                                : ImpresionFactura::ImprimeFacturaTicket(numero, serie, ticket, copias);
    // No copies asked for prints nothing and says nothing.
    if (!impresa && copias > 0)
        ui::dialogos().MsgBox(QStringLiteral("No se ha podido imprimir la factura en la impresora de tickets."),
                              ui::vbOKOnly | ui::vbExclamation, kTitulo);
}

} // namespace torvex::pos
