#include "programs/QuintavoTerm/IMFACTERMINAL.h"
#include "platform/core/Paso.h"

#include "data/empresa/BarraPrincipal.h"
#include "documents/contabilizacion/PagosFactura.h"
#include "documents/motor/ColumnasLinea.h"
#include "documents/motor/Conversiones.h"
#include "documents/motor/Documento.h"
#include "documents/grabacion/TicketCaja.h"
#include "documents/ventana/IMFACComun.h"
#include "platform/core/Sesion.h"
#include "platform/devices/Lanzador.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/Toma.h"
#include "platform/ui/grid/FlexGrid.h"
#include "pos/facturaterminal/CuerpoTerminal.h"
#include "pos/terminal/EstadoTerminal.h"
#include "pos/terminal/LineasTicket.h"
#include "programs/QuintavoTerm/CierreTerminal.h"
#include "documents/motor/EnlaceDocumento.h"
#include "documents/ventana/ControlesPorNombre.h"

#include <QBoxLayout>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QShowEvent>
#include <QComboBox>
#include <QCursor>
#include <QEventLoop>
#include <QFrame>
#include <QLineEdit>
#include <QToolButton>

namespace torvex::quintavo {

using ui::CommandBar;
using ui::CommandBarBand;
using ui::CommandBarTool;

namespace {

const QString kTitulo = QStringLiteral("Quintavo Terminal");

struct Herramienta {
    const char *nombre, *caption, *ayuda;
    bool separadorAntes;
};

const Herramienta herramientas[] = {
    {"Facturar", "F12 &Facturar", "Hacer la factura del ticket al cliente que se muestra", false},
    {"Configurar", "Configurar Impresión", "Opciones de configuración", true},
    {"Copias", "Nº de Copias", "Número de copias", true},
    {"Visualizar", "&Visualizar", "Visualizar la Factura", true},
    {"Imprimir", "&Imprimir ", "Imprimir Factura", false},
    {"Columnas", "&Columnas", "Hagal click aquí para configurar las columnas", false},
    {"Ayuda", "&Ayuda", "&Ayuda del Programa", true},
    {"Salir", "&Salir", "Salir", true},
};

} // namespace

IMFACTERMINAL::Ganchos &IMFACTERMINAL::ganchos()
{
    static Ganchos g;
    return g;
}

IMFACTERMINAL::IMFACTERMINAL(QWidget *padre) : IMFAC(padre)
{
    setObjectName(QStringLiteral("IMFACTERMINAL"));
    setWindowTitle(QStringLiteral("Factura"));
    setWindowFlag(Qt::Window);
    setWindowFlag(Qt::WindowMinMaxButtonsHint, false);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
    setPalette(p);
    setAutoFillBackground(true);
    construyeBarras();
    // The number box shows the number stored; there is no other to type.
    cText61->setReadOnly(true);
    Picture8->hide();
    // The lines are what the ticket charged, before its invoice and after.
    connect(CUERPOFA, &ui::FlexGrid::BeforeEdit, this, [this](int, int, bool &cancela) {
        if (soloLectura_ || enTicket_)
            cancela = true;
    });
    if (ganchos().Crea)
        ganchos().Crea(*this);
}

IMFACTERMINAL::~IMFACTERMINAL()
{
    if (!descargada_)
        descarga();
    if (barraSerie_ && data::BarraPrincipal() == barraSerie_)
        data::FijaBarraPrincipal(nullptr);
}

void IMFACTERMINAL::MuestraStock(const QString &articulo)
{
    if (!soloLectura_)
        IMFAC::MuestraStock(articulo);
}

void IMFACTERMINAL::construyeBarras()
{
    ActiveBar22 = new CommandBar(this, QStringLiteral("ActiveBar22"));
    CommandBarBand *botonera = ActiveBar22->AddBand(QStringLiteral("BOTONERA"), CommandBarBand::Tipo::Toolbar);
    for (const Herramienta &h : herramientas) {
        if (h.separadorAntes)
            botonera->AddSeparator();
        const QString nombre = QString::fromLatin1(h.nombre);
        CommandBarTool *t = nombre == QLatin1String("Copias") ? botonera->AddCombo(nombre) : botonera->Add(nombre);
        t->setObjectName(nombre);
        if (t->action())
            t->action()->setObjectName(nombre);
        t->setCaption(QString::fromUtf8(h.caption));
        t->setToolTipText(QString::fromUtf8(h.ayuda));
    }
    connect(ActiveBar22, &CommandBar::ToolClick, this, &IMFACTERMINAL::ActiveBar22_ToolClick);
    // The toolbar along the top edge, over the document.
    if (auto *raiz = qobject_cast<QBoxLayout *>(layout())) {
        raiz->setDirection(QBoxLayout::TopToBottom);
        raiz->insertWidget(0, botonera->widget());
    }

    POP = new CommandBar(this, QStringLiteral("POP"));
    POP->AddBand(QStringLiteral("OPCIONES"), CommandBarBand::Tipo::Popup);

    MenuProcesar = new CommandBar(this, QStringLiteral("MenuProcesar"));
    CommandBarBand *proceso = MenuProcesar->AddBand(QStringLiteral("Band1"), CommandBarBand::Tipo::Popup);
    proceso->Add(QStringLiteral("TbProcesaPedido"), QStringLiteral("Pedido"));
    proceso->Add(QStringLiteral("TbProcesaAlbaran"), QStringLiteral("Albarán"));
    proceso->Add(QStringLiteral("TbProcesaFactura"), QStringLiteral("Factura"));
    proceso->Add(QStringLiteral("Cancelar"), QStringLiteral("Cancelar"));
    connect(MenuProcesar, &CommandBar::ToolClick, this, [this](const QString &clave) {
        if (clave == QLatin1String("TbProcesaFactura") && Doc().TipoDocumento == QLatin1String("ALBA"))
            GeneraFacturaTicket();
    });

    // The document engine reads its series from the program's toolbar; the
    // terminal has none of its own, and its series is the till's.
    if (!data::BarraPrincipal()) {
        barraSerie_ = new CommandBar(this, QStringLiteral("BarraSerie"));
        CommandBarBand *banda = barraSerie_->AddBand(QStringLiteral("BANDA"), CommandBarBand::Tipo::Toolbar);
        CommandBarTool *canal = banda->AddCombo(QStringLiteral("CANAL"));
        canal->setEditable(true);
        ui::LeeTexto(canal->combo());
        banda->setVisible(false);
        if (banda->widget())
            banda->widget()->hide();
        data::FijaBarraPrincipal(barraSerie_);
    }
}

void IMFACTERMINAL::ponSerie()
{
    const QString serie = pos::terminal().CanalCaja.trimmed();
    if (CommandBarTool *canal = data::HerramientaBanda(QStringLiteral("CANAL")))
        canal->setText(serie);
    cText74->setText(serie);
    const bool conSerie = serie != QLatin1String("00");
    cText74->setVisible(conSerie);
    if (QWidget *r = Picture7->findChild<QWidget *>(QStringLiteral("Label14")))
        r->setVisible(conSerie);
}

void IMFACTERMINAL::cargaComo(const QString &tipo)
{
    // Only the emblem of the kind shown stays in sight.
    for (const char *e : {"alb", "fac"})
        if (QWidget *w = Picture1->findChild<QWidget *>(QString::fromLatin1(e)))
            w->hide();
    Combo3->clear();
    ponSerie();
    Carga(tipo);
    setWindowTitle(QStringLiteral("Factura"));
    ponSerie();
    if (pos::terminal().VentanaMinimizada == 1)
        setWindowState(windowState() | Qt::WindowMinimized);
}

void IMFACTERMINAL::PreparaVentanaAlbaran()
{
    soloLectura_ = false;
    cText72->setReadOnly(false);
    cargaComo(QStringLiteral("ALBA"));
    CUERPOFA->setEnabled(false);
    // The ticket is the till's: none of the office's actions on it here.
    SSPanel1->hide();
}

void IMFACTERMINAL::PreparaVentanaFactura()
{
    cargaComo(QStringLiteral("FACT"));
    for (QWidget *w : {static_cast<QWidget *>(Picture9), static_cast<QWidget *>(Picture14),
                       static_cast<QWidget *>(Picture19)})
        w->setEnabled(true);
    Picture5->setEnabled(false);
    CUERPOFA->setEnabled(false);
    SSPanel1->hide();
    Combo1->clear();
    // Nothing of the invoice is edited here: it is stored and posted.
    soloLectura_ = true;
    cText72->setReadOnly(true);
}

void IMFACTERMINAL::Form_Load()
{
    CargaTicket();
    if (!pos::terminal().FacturacionCierre)
        HazFactura();
}

void IMFACTERMINAL::CargaTicket()
{
    pos::EstadoTerminal &t = pos::terminal();
    descargada_ = false;
    setCursor(Qt::BusyCursor);
    t.TipoDocumento = QStringLiteral("ALBA");
    paso([this] { PreparaVentanaAlbaran(); });
    if (t.FacturacionCierre) {
        unsetCursor();
        return;
    }
    paso([this] { CargarAlbaran(); });
    unsetCursor();
}

void IMFACTERMINAL::HazFactura()
{
    if (!enTicket_)
        return;
    setCursor(Qt::BusyCursor);
    enTicket_ = false;
    paso([this] { GeneraFacturaTicket(); });
    pos::terminal().TipoDocumento = QStringLiteral("FACT");
    paso([this] { PreparaVentanaFactura(); });
    paso([this] { CargarFactura(); });
    herramientasDeFactura(true);
    unsetCursor();
    // The customer pays the surcharge on top of what the ticket charged.
    if (hayFactura_ && !recargo_.EsCero())
        ui::dialogos().MsgBox(QStringLiteral("La factura nº %1 lleva %2 € de recargo de equivalencia, que el ticket no "
                                             "cobró: cóbrelos al cliente. El total de la factura es %3 €.")
                                  .arg(qint64(pos::terminal().UltimaFacturaGrabada))
                                  .arg(pos::LineasTicket::TextoDinero(recargo_),
                                       pos::LineasTicket::TextoDinero(documents::LeeTotales(Doc()).total)),
                              ui::vbOKOnly | ui::vbInformation, kTitulo);
    // Its method leaves no receipts: the customer owes the invoice, and no
    // receipt of the portfolio says so.
    if (hayFactura_ && sinRecibos_) {
        const documents::CabeceraRegistro h = documents::LeeCabecera(Doc());
        ui::dialogos().MsgBox(
            TextoSinRecibos(*sinRecibos_, {pos::terminal().UltimaFacturaGrabada},
                            QStringLiteral("sus %1 € quedan pendientes en la cuenta %2 del cliente")
                                .arg(pos::LineasTicket::TextoDinero(documents::LeeTotales(Doc()).total),
                                     documents::CuentaTerceroPago(false, h.tercero.trimmed()))),
            ui::vbOKOnly | ui::vbExclamation, kTitulo);
    }
}

void IMFACTERMINAL::herramientasDeFactura(bool facturada)
{
    // Before the invoice only its making and the way out; then its printing.
    for (const char *h : {"Configurar", "Copias", "Visualizar", "Imprimir", "Columnas"})
        if (CommandBarTool *t = ActiveBar22->Tools(QString::fromLatin1(h)))
            t->setEnabled(facturada);
    if (facturada && ganchos().ConfigurarMenu)
        paso([this] { ganchos().ConfigurarMenu(*this); });
    if (CommandBarTool *t = ActiveBar22->Tools(QStringLiteral("Facturar")))
        t->setEnabled(!facturada);
}

void IMFACTERMINAL::CargarAlbaran()
{
    LimpiaDocumento();
    ui::MuestraCifra(cText61, pos::terminal().TicketAFacturar);
    LeerAlbaranes();
    habilitaPaneles();
    // Only the customer may change: the seller and the payment are the
    // ticket's, and so are its lines.
    Picture9->setEnabled(false);
    Picture14->setEnabled(false);
    clienteTicket_ = cText72->text();
    cobro_ = pos::LoCobrado(Doc());
    enTicket_ = true;
    herramientasDeFactura(false);
    cText72->setFocus();
    cText72->selectAll();
}

void IMFACTERMINAL::LeerCliente()
{
    if (soloLectura_)
        return;
    IMFAC::LeerCliente();
    if (!enTicket_)
        return;
    // Unknown, and not created: the ticket's own customer again.
    if (cText72->text().trimmed().isEmpty()) {
        cText72->setText(clienteTicket_);
        IMFAC::LeerCliente();
    }
    pos::ConservaLoCobrado(Doc(), cobro_);
}

void IMFACTERMINAL::habilitaPaneles()
{
    // Representative, payment method and carrier open; totals closed.
    for (QWidget *w : {static_cast<QWidget *>(Picture9), static_cast<QWidget *>(Picture14),
                       static_cast<QWidget *>(Picture19)})
        w->setEnabled(true);
    Picture5->setEnabled(false);
    CUERPOFA->setEnabled(true);
}

double IMFACTERMINAL::GeneroFactura()
{
    sinFactura_.clear();
    hayFactura_ = false;
    pos::terminal().TipoDocumento = QStringLiteral("FACT");
    pos::FacturaHecha hecha;
    CUERPOFA->setRedraw(false);
    paso([&] { hecha = pos::FacturaDeTicket(Doc()); });
    CUERPOFA->setRedraw(true);
    hayFactura_ = hecha.numero != 0;
    recargo_ = hayFactura_ ? hecha.recargo : documents::Importe();
    sinRecibos_ = hayFactura_ ? hecha.sinRecibos : std::nullopt;
    if (hayFactura_)
        pos::terminal().UltimaFacturaGrabada = hecha.numero;
    else
        sinFactura_ = hecha.motivo;
    return hecha.numero;
}

void IMFACTERMINAL::GeneraFacturaTicket()
{
    GeneroFactura();
}

void IMFACTERMINAL::CargarFactura()
{
    LimpiaDocumento();
    const pos::EstadoTerminal &t = pos::terminal();
    if (!hayFactura_) {
        // Never an earlier invoice in its place; the user hears why there is
        // none, once.
        if (!sinFactura_.isEmpty())
            ui::dialogos().MsgBox(QStringLiteral("No se ha grabado ninguna factura del ticket nº %1.\n")
                                          .arg(qint64(t.TicketAFacturar)) +
                                      sinFactura_,
                                  ui::vbOKOnly | ui::vbExclamation, kTitulo);
        return;
    }
    ui::MuestraCifra(cText61, t.UltimaFacturaGrabada);
    LeerFacturas();
    habilitaPaneles();
}

void IMFACTERMINAL::LimpiaDocumento()
{
    // The cash closing names the kind in the shared value before it clears.
    const QString tipo = pos::terminal().TipoDocumento.trimmed();
    if (!tipo.isEmpty())
        Doc().TipoDocumento = tipo;
    ponSerie();
    IMFAC::LimpiaDocumento();
    ponSerie();
}

void IMFACTERMINAL::ConfiguracionCuerpo()
{
    pos::CuerpoTerminal::ConfiguracionCuerpo(*CUERPOFA, AnchoPantalla(), pos::CuerpoTerminal::MascarasTerminal());
}

bool IMFACTERMINAL::eventFilter(QObject *objeto, QEvent *evento)
{
    // The document window begins a new document when its party code takes
    // the focus, and rereads the party when it leaves it: over the stored
    // invoice shown here neither may happen, and over the ticket only the
    // reading may (its lines are what was charged).
    if (soloLectura_ && (evento->type() == QEvent::FocusIn || evento->type() == QEvent::FocusOut))
        return false;
    if (enTicket_ && objeto == cText72 && evento->type() == QEvent::FocusIn)
        return false;
    if (cambiaLinea(objeto, evento)) {
        avisaLineasDelTicket();
        return true;
    }
    // F12 makes the invoice wherever the keys are.
    if (enTicket_ && evento->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(evento)->key() == Qt::Key_F12) {
        ActiveBar22_ToolClick(QStringLiteral("Facturar"));
        return true;
    }
    return IMFAC::eventFilter(objeto, evento);
}

bool IMFACTERMINAL::cambiaLinea(QObject *objeto, QEvent *evento) const
{
    if (!(enTicket_ || soloLectura_) || !isVisible() || (objeto != CUERPOFA && objeto != CUERPOFA->viewport()))
        return false;
    if (evento->type() == QEvent::MouseButtonDblClick)
        return CUERPOFA->Row() >= CUERPOFA->FixedRows();
    if (evento->type() != QEvent::KeyPress)
        return false;
    const auto *k = static_cast<const QKeyEvent *>(evento);
    if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    return k->key() == Qt::Key_F2 || k->key() == Qt::Key_Delete || k->key() == Qt::Key_Backspace ||
           (!k->text().isEmpty() && k->text().at(0).isPrint());
}

void IMFACTERMINAL::avisaLineasDelTicket()
{
    const pos::EstadoTerminal &t = pos::terminal();
    const QString devolucion = QStringLiteral("Para corregir la venta, cargue el ticket con F8, devuélvalo con Alt+D y "
                                              "véndalo de nuevo.");
    ui::dialogos().MsgBox(
        enTicket_ ? QStringLiteral("Las líneas son las del ticket nº %1 tal como se cobró: aquí solo se elige el cliente "
                                   "de la factura. %2 Salir deja el ticket sin facturar.")
                        .arg(qint64(t.TicketAFacturar))
                        .arg(devolucion)
                  : QStringLiteral("La factura nº %1 está grabada y contabilizada con lo que cobró el ticket nº %2: no se "
                                   "cambia. %3")
                        .arg(qint64(t.UltimaFacturaGrabada))
                        .arg(qint64(t.TicketAFacturar))
                        .arg(devolucion),
        ui::vbOKOnly | ui::vbInformation, kTitulo);
}

void IMFACTERMINAL::keyPressEvent(QKeyEvent *evento)
{
    if (enTicket_ && evento->key() == Qt::Key_F12) {
        ActiveBar22_ToolClick(QStringLiteral("Facturar"));
        return;
    }
    IMFAC::keyPressEvent(evento);
}

void IMFACTERMINAL::showEvent(QShowEvent *evento)
{
    IMFAC::showEvent(evento);
    if (soloLectura_)
        CUERPOFA->setFocus();
}

void IMFACTERMINAL::AplicaEstiloDocumento()
{
    IMFAC::AplicaEstiloDocumento();
    pos::CuerpoTerminal::ColoreaDocumento(*this, *CUERPOFA, Doc().TipoDocumento);
}

void IMFACTERMINAL::GrabaDocumentoTerminal()
{
    documents::Documento &d = Doc();
    if (TextoCaja(d, QStringLiteral("cText72")).trimmed().isEmpty())
        return;
    const QString tipo = d.TipoDocumento.trimmed();
    if (tipo != QLatin1String("ALBA") && tipo != QLatin1String("FACT"))
        return;
    // Stored and unchanged: its rows and its one entry stay as they are.
    if (d.DocumentoCargado == 1 && !d.Modificado)
        return;
    // The till's own window: the tickets it shows are its own to save again.
    const documents::ComoLaCaja caja;
    if (IMFAC::GrabarDocumento() && tipo == QLatin1String("FACT"))
        pos::terminal().UltimaFacturaGrabada = ui::CifraOCero(cText61);
}

void IMFACTERMINAL::contable()
{
}

void IMFACTERMINAL::GuardaFacturas()
{
    const QString tipo = pos::terminal().TipoDocumento.trimmed();
    if (!tipo.isEmpty())
        Doc().TipoDocumento = tipo;
    if (IMFAC::GrabarDocumento())
        pos::terminal().UltimaFacturaGrabada = ui::CifraOCero(cText61);
}

bool IMFACTERMINAL::GrabarDocumento()
{
    GrabaDocumentoTerminal();
    return Doc().DocumentoCargado == 1;
}

void IMFACTERMINAL::ItemImprimir()
{
    // The terminal prints from its toolbar; this only stores what is shown.
    GrabaDocumentoTerminal();
}

void IMFACTERMINAL::ItemColumna()
{
    if (ganchos().Columnas)
        ganchos().Columnas(*this);
    else
        IMFAC::ItemColumna();
}

void IMFACTERMINAL::ItemNuevo()
{
    // One window, one ticket: no other document is begun or deleted here.
}

void IMFACTERMINAL::ItemBorrar()
{
}

void IMFACTERMINAL::ItemProcesar()
{
    bool conArticulo = false;
    for (int f = 1; f < CUERPOFA->Rows() && !conArticulo; ++f)
        conArticulo = !CUERPOFA->TextMatrix(f, documents::ColumnasLinea::Articulo).trimmed().isEmpty();
    if (!conArticulo)
        return;
    const bool albaran = Doc().TipoDocumento == QLatin1String("ALBA");
    MenuProcesar->Tools(QStringLiteral("TbProcesaPedido"))->setEnabled(false);
    MenuProcesar->Tools(QStringLiteral("TbProcesaAlbaran"))->setEnabled(false);
    MenuProcesar->Tools(QStringLiteral("TbProcesaFactura"))->setEnabled(albaran);
    MenuProcesar->Bands(QStringLiteral("Band1"))->PopupMenu(QCursor::pos());
}

void IMFACTERMINAL::ActiveBar22_ToolClick(const QString &herramienta)
{
    const Ganchos &g = ganchos();
    const auto gancho = [this](const std::function<void(IMFACTERMINAL &)> &f) {
        if (f)
            paso([&] { f(*this); });
    };
    if (herramienta == QLatin1String("Facturar")) {
        // The customer being typed counts: leaving its box reads it.
        if (focusWidget() == cText72)
            cText3->setFocus();
        HazFactura();
        // Nothing stored: the user has been told why, and there is nothing to show.
        if (!hayFactura_)
            close();
    } else if (herramienta == QLatin1String("Ayuda")) {
        setCursor(Qt::BusyCursor);
        paso([] { devices::lanzador().MuestraAyuda(QStringLiteral("html\\ProcesosFactura.htm")); });
        unsetCursor();
    } else if (herramienta == QLatin1String("Visualizar") || herramienta == QLatin1String("Imprimir")) {
        const auto &f = herramienta == QLatin1String("Visualizar") ? g.Visualizar : g.Imprimir;
        if (f)
            gancho(f);
        else
            paso([this] { GrabaDocumentoTerminal(); });
    } else if (herramienta == QLatin1String("Columnas")) {
        paso([this] { ItemColumna(); });
    } else if (herramienta == QLatin1String("Configurar")) {
        gancho(g.Configurar);
    } else if (herramienta == QLatin1String("Salir")) {
        close();
    }
}

void IMFACTERMINAL::descarga()
{
    descargada_ = true;
    pos::EstadoTerminal &t = pos::terminal();
    sesion().NumeroPreasignado = 0;
    // The closing unloads the window between its own uses of the printing.
    if (t.DescargaDesdeCierre == 1)
        t.DescargaDesdeCierre = 0;
}

void IMFACTERMINAL::closeEvent(QCloseEvent *evento)
{
    if (!descargada_)
        descarga();
    IMFAC::closeEvent(evento);
    emit Cerrada();
}

bool IMFACTERMINAL::MuestraModal(QWidget *padre)
{
    IMFACTERMINAL ventana(padre);
    ventana.setWindowModality(Qt::ApplicationModal);
    ventana.CargaTicket();
    // A ticket that could not be read makes no invoice: the making says why,
    // and there is nothing to show.
    if (TextoCaja(ventana.Doc(), QStringLiteral("cText72")).trimmed().isEmpty()) {
        ventana.HazFactura();
        return false;
    }
    QEventLoop bucle;
    connect(&ventana, &IMFACTERMINAL::Cerrada, &bucle, &QEventLoop::quit);
    ventana.showMaximized();
    // The keys go to the customer's code from the start, whatever the
    // desktop does with a new window.
    ventana.raise();
    ventana.activateWindow();
    if (ventana.isVisible())
        bucle.exec();
    return ventana.HayFactura();
}

} // namespace torvex::quintavo
