/*
 * Shows the report dialog, keeps its range in step with the process-wide report parameters, and
 * starts the output. The constructor builds the widgets, and carga then shows and fills those that
 * suit the report kind, so the caller must set the parameters before creating the dialog. Side bar
 * commands and access keys end in salida, which checks the boxes, prepares the data and hands a
 * copy of the values to ImpresionInforme. Closing or destroying the dialog runs descarga once,
 * which empties the parameters for the next report. A PerfilLista can replace several of these
 * steps.
 */
#include "reports/dialogo/LISTA.h"

#include "data/companias/LiquidacionComisiones.h"
#include "platform/core/ProgramFolder.h"
#include "platform/core/Reloj.h"
#include "platform/core/Sesion.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/Error.h"
#include "platform/report/DialogoInforme.h"
#include "platform/report/Impresoras.h"
#include "platform/report/ParametrosInforme.h"
#include "platform/report/VistaPrevia.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/Formats.h"
#include "platform/ui/SideBar.h"
#include "platform/ui/SideBarGroup.h"
#include "platform/ui/SideBarItem.h"
#include "platform/ui/Toma.h"
#include "platform/ui/VigiaCifras.h"
#include "platform/ui/CajaFecha.h"
#include "reports/dialogo/ArbolImpresoras.h"
#include "reports/dialogo/CopiasTemporales.h"
#include "reports/dialogo/EtiquetasAlbaranes.h"
#include "session/inicio/EstadoSesion.h"
#include "session/inicio/VersionPrograma.h"
#include "session/mando/HOTLINE.h"
#include "platform/report/TrabajoInforme.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <climits>

namespace torvex::reports {

namespace {

const QString TituloImpresion = QStringLiteral("TorVex.- Impresión de documentos");

// The lookup shared by the dialogs of the process; busca turns to it when the profile brings none
// of its own.
LISTA::Busqueda &busqueda()
{
    static LISTA::Busqueda b;
    return b;
}

// A panel with its grey shadow behind it, a little down and to the right;
// either may be hidden on its own.
class PanelConSombra : public QWidget
{
public:
    PanelConSombra(QFrame *panel, QFrame *sombra, QWidget *padre) : QWidget(padre), panel_(panel), sombra_(sombra)
    {
        // Both frames become children of this widget, which then places them itself and destroys
        // them with it. Lowering the shadow keeps it under the panel.
        sombra_->setParent(this);
        panel_->setParent(this);
        sombra_->lower();
        // The frames are in no layout, so the room they need has to be claimed here. It is
        // measured once: a panel must have its contents laid out before it is wrapped.
        setMinimumHeight(panel_->sizeHint().height() + Desplaza);
        setMinimumWidth(panel_->sizeHint().width() + Desplaza);
    }

protected:
    void resizeEvent(QResizeEvent *) override
    {
        // Both frames get the same size and only their places differ: in 100 by 40 pixels each is
        // 96 by 36, the panel at 0,0 and the shadow at 4,4, which leaves a strip of 4 pixels to be
        // seen.
        const QRect r(0, 0, width() - Desplaza, height() - Desplaza);
        panel_->setGeometry(r);
        sombra_->setGeometry(r.translated(Desplaza, Desplaza));
    }

private:
    static constexpr int Desplaza = 4;
    QFrame *panel_;
    QFrame *sombra_;
};

QFrame *panel(const char *nombre, QWidget *padre)
{
    auto *f = new QFrame(padre);
    f->setObjectName(QString::fromLatin1(nombre));
    f->setFrameShape(QFrame::Panel);
    f->setFrameShadow(QFrame::Raised);
    // An opaque panel covers the shadow behind it except at the edges.
    f->setAutoFillBackground(true);
    return f;
}

QFrame *sombra(const char *nombre, QWidget *padre)
{
    auto *f = new QFrame(padre);
    f->setObjectName(QString::fromLatin1(nombre));
    f->setAutoFillBackground(true);
    QPalette pal = f->palette();
    pal.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
    f->setPalette(pal);
    return f;
}

QLabel *etiqueta(const char *nombre, const QString &texto, QWidget *padre)
{
    auto *l = new QLabel(texto, padre);
    l->setObjectName(QString::fromLatin1(nombre));
    return l;
}

// The name set in HOTLINE, or else the executable's name without its extension. The event filter
// compares it to decide whether the light in the bottom bar reacts to the mouse.
QString programa()
{
    return session::HOTLINE::NombrePrograma.isEmpty()
               ? QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName()
               : session::HOTLINE::NombrePrograma;
}

// Lookup kinds of the lookup dialog by report kind.
int tipoBusqueda(int tipo)
{
    // Sales kinds and purchase kinds have lookups of their own, although they share their ranges
    // in parDeTipo; shipping labels look up delivery notes. 0 means that there is none, and busca
    // then leaves the boxes as they are.
    switch (tipo) {
    case tipo::Facturas:
        return 27;
    case tipo::Albaranes:
    case tipo::EtiquetasEnvio:
        return 26;
    case tipo::Pedidos:
        return 25;
    case tipo::Presupuestos:
        return 22;
    case tipo::PedidosCompra:
        return 28;
    case tipo::AlbaranesCompra:
        return 29;
    case tipo::FacturasCompra:
        return 30;
    case tipo::Recibos:
        return 333;
    case tipo::RecibosRemesa:
        return 444;
    case tipo::Remesa:
        return 7;
    case tipo::Clientes:
        return 20;
    case tipo::Comisiones:
        return 17;
    case tipo::Mantenimiento:
        return 9;
    case tipo::RecibosCartera:
        return 16;
    default:
        return 0;
    }
}

// The range pair of a report kind, for kinds 1 to 5, 7 and 8.
std::pair<double *, double *> parDeTipo(int tipo)
{
    // The pointers lead straight into the shared parameters, so writing through them changes the
    // stored range. A sales kind and its purchase counterpart share one pair. Other kinds get two
    // null pointers: test them before use unless the kind is known to have a pair.
    report::ParametrosInforme &p = report::parametrosInforme();
    switch (tipo) {
    case tipo::Facturas:
    case tipo::FacturasCompra:
        return {&p.DesdeFacturas, &p.HastaFacturas};
    case tipo::Albaranes:
    case tipo::AlbaranesCompra:
        return {&p.DesdeAlbaranes, &p.HastaAlbaranes};
    case tipo::Pedidos:
    case tipo::PedidosCompra:
        return {&p.DesdePedidos, &p.HastaPedidos};
    case tipo::Presupuestos:
        return {&p.DesdePresupuestos, &p.HastaPresupuestos};
    default:
        return {nullptr, nullptr};
    }
}

// The numbers of a range of documents, receipts or remittances.
ui::TipoCifra numeroDeRango()
{
    return ui::Entero(0, ui::CifraMaxima);
}

// The codes a report kind's range runs over; nothing where it runs over
// numbers.
std::optional<ui::TipoCodigo> codigoDeRango(int tipo)
{
    // preparaTipo sets up both boxes from this answer, and Comando later asks the box itself
    // whether it holds a code or a number. A new kind with coded ranges has to be added here, or
    // its boxes will read numbers.
    switch (tipo) {
    case tipo::Remesa:
        return ui::Codigo(QStringLiteral("banco"), 4);
    case tipo::Clientes:
        return ui::Codigo(QStringLiteral("cliente"), 10);
    case tipo::Comisiones:
        return ui::Codigo(QStringLiteral("representante"), 4);
    case tipo::RecibosCartera:
        return ui::Codigo(QStringLiteral("tipo de cartera"), 4);
    case tipo::Mantenimiento:
        return ui::Codigo(QStringLiteral("zona"), 10);
    default:
        return std::nullopt;
    }
}

QString normaliza(QString ruta)
{
    // For comparing only: "C:\Datos\Informes\Factura.rpt" and "c:/datos/informes/FACTURA.RPT" give
    // the same text. Files are never opened by this form of the path.
    return ruta.replace(u'\\', u'/').trimmed().toUpper();
}

} // namespace

QString LISTA::Busca(int tipoBusqueda)
{
    // Without a lookup installed the answer is empty, which callers treat like a lookup that chose
    // nothing.
    return busqueda() ? busqueda()(tipoBusqueda) : QString();
}

bool LISTA::HayBusqueda()
{
    return bool(busqueda());
}

void LISTA::FijaBusqueda(Busqueda b)
{
    // Install it before a dialog is built: the lookup buttons are enabled or disabled once, in
    // construye.
    busqueda() = std::move(b);
}

LISTA::LISTA(QWidget *padre, PerfilLista perfil)
    : QWidget(padre, Qt::Dialog | Qt::FramelessWindowHint), perfil_(std::move(perfil)), impresion_(this)
{
    impresion_.FijaPerfil(perfil_);
    setObjectName(QStringLiteral("LISTA"));
    setWindowTitle(QStringLiteral("Impresión de documentos"));
    // The order matters: carga fills and hides widgets that construye must already have created.
    construye();
    carga();
}

LISTA::~LISTA()
{
    // Covers a dialog destroyed without being closed; after a normal close this call does nothing.
    descarga();
}

void LISTA::construye()
{
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, perfil_.fondo);
    setPalette(pal);

    label1_ = etiqueta("Label1", QString(), this);
    label1_->setWordWrap(true);

    // Range by number or code.
    picture3_ = panel("Picture3", this);
    picture2_ = sombra("Picture2", this);
    label2_ = etiqueta("Label2", QStringLiteral("Selección desde"), picture3_);
    label3_ = etiqueta("Label3", QStringLiteral("a"), picture3_);
    text1_ = new QLineEdit(picture3_);
    text1_->setObjectName(QStringLiteral("Text1"));
    text2_ = new QLineEdit(picture3_);
    text2_->setObjectName(QStringLiteral("Text2"));
    auto botonBusca = [this](const char *nombre) {
        auto *b = new QToolButton(picture3_);
        b->setObjectName(QString::fromLatin1(nombre));
        b->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
        b->setToolTip(QStringLiteral("Buscar"));
        b->setAutoRaise(true);
        // Either lookup is enough, the profile's or the shared one.
        b->setEnabled(perfil_.busqueda || busqueda());
        return b;
    };
    image1_ = botonBusca("Image1");
    image2_ = botonBusca("Image2");
    auto *filaRango = new QHBoxLayout(picture3_);
    filaRango->setContentsMargins(6, 4, 6, 4);
    for (QWidget *w : std::initializer_list<QWidget *>{label2_, text1_, image1_, label3_, text2_, image2_})
        filaRango->addWidget(w);

    // Range by dates, over the range panel when chosen.
    picture6_ = panel("Picture6", this);
    label9_ = etiqueta("Label9", QStringLiteral("Selección desde"), picture6_);
    label8_ = etiqueta("Label8", QStringLiteral("a"), picture6_);
    auto fecha = [this](const char *nombre) {
        auto *d = new ui::CajaFecha(picture6_);
        d->setObjectName(QString::fromLatin1(nombre));
        return d;
    };
    fecha1_ = fecha("DTPicker1");
    fecha2_ = fecha("DTPicker2");
    auto *filaFechas = new QHBoxLayout(picture6_);
    filaFechas->setContentsMargins(6, 4, 6, 4);
    for (QWidget *w : std::initializer_list<QWidget *>{label9_, fecha1_, label8_, fecha2_})
        filaFechas->addWidget(w);
    filaFechas->addStretch(1);

    // The number panel and the date panel lie in the same grid cell and one is hidden at a time,
    // so changing the mode moves nothing else. The two halves of the mode switch are stacked in
    // the same way below.
    auto *rangos = new QWidget(this);
    auto *pilaRangos = new QGridLayout(rangos);
    pilaRangos->setContentsMargins(0, 0, 0, 0);
    pilaRangos->addWidget(new PanelConSombra(picture3_, picture2_, rangos), 0, 0);
    pilaRangos->addWidget(picture6_, 0, 0);

    // Number / date switch: the current mode and the other one to click.
    picture4_ = panel("Picture4", this);
    label4_ = etiqueta("Label4", QStringLiteral("Número"), picture4_);
    label5_ = etiqueta("Label5", QStringLiteral("Fechas"), picture4_);
    picture5_ = panel("Picture5", this);
    label7_ = etiqueta("Label7", QStringLiteral("Núme"), picture5_);
    label6_ = etiqueta("Label6", QStringLiteral("Fechas"), picture5_);
    for (QLabel *l : {label4_, label6_}) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    // Labels have no click signal, so these two, dressed as links, are watched by eventFilter,
    // which turns a press into Label5_Click or Label7_Click.
    for (QLabel *l : {label5_, label7_}) {
        l->setCursor(Qt::PointingHandCursor);
        l->setStyleSheet(QStringLiteral("color: #000080; text-decoration: underline;"));
        l->installEventFilter(this);
    }
    auto *fila4 = new QHBoxLayout(picture4_);
    fila4->setContentsMargins(4, 2, 4, 2);
    fila4->addWidget(label4_);
    fila4->addWidget(label5_);
    auto *fila5 = new QHBoxLayout(picture5_);
    fila5->setContentsMargins(4, 2, 4, 2);
    fila5->addWidget(label7_);
    fila5->addWidget(label6_);
    auto *selector = new QWidget(this);
    auto *pilaSelector = new QGridLayout(selector);
    pilaSelector->setContentsMargins(0, 0, 0, 0);
    pilaSelector->addWidget(picture4_, 0, 0);
    pilaSelector->addWidget(picture5_, 0, 0);

    // Template, receipt, copies.
    combo3_ = new QComboBox(this);
    combo3_->setObjectName(QStringLiteral("Combo3"));
    combo3_->installEventFilter(this);
    check1_ = new QCheckBox(this);
    check1_->setObjectName(QStringLiteral("Check1"));
    label12_ = etiqueta("Label12", QStringLiteral("Emitir Recibo"), this);
    picture8_ = panel("Picture8", this);
    picture7_ = sombra("Picture7", this);
    label10_ = etiqueta("Label10", QStringLiteral("Copias:"), picture8_);
    combo1_ = new QComboBox(picture8_);
    combo1_->setObjectName(QStringLiteral("Combo1"));
    // When the profile lets the count be typed, the box reads whole numbers from 1 up, and Valores
    // takes the figure from its line edit. Otherwise only the listed counts can be chosen.
    combo1_->setEditable(perfil_.copiasEditables);
    if (combo1_->isEditable())
        ui::LeeComo(combo1_, ui::Entero(1, INT_MAX));
    label11_ = etiqueta("Label11", QStringLiteral("Mes"), this);
    combo2_ = new QComboBox(this);
    combo2_->setObjectName(QStringLiteral("Combo2"));
    // Two digits each, "01" to "12", so the index of an entry is its month less one.
    for (int m = 1; m <= 12; ++m)
        combo2_->addItem(QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')));
    auto *filaCopias = new QHBoxLayout(picture8_);
    filaCopias->setContentsMargins(6, 2, 6, 2);
    filaCopias->addWidget(label10_);
    filaCopias->addWidget(combo1_);

    // Printers.
    arbol_ = new QTreeWidget(this);
    arbol_->setObjectName(QStringLiteral("TreeView1"));
    arbol_->setHeaderHidden(true);
    arbol_->setToolTip(QStringLiteral("Haga doble click sobre la impresora que desee activar como predeterminada."));
    arbol_->setMouseTracking(true);
    // Mouse events of a tree go to its viewport, not to the tree itself, so that is where the
    // filter has to sit.
    arbol_->viewport()->installEventFilter(this);
    arbol_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(arbol_, &QTreeWidget::itemDoubleClicked, this, [this] { TreeView1_DblClick(); });
    picture1_ = new QLabel(this);
    picture1_->setObjectName(QStringLiteral("Picture1"));
    picture1_->setPixmap(style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(48, 48));

    // Commands: the side bar, and buttons reachable only by their access keys.
    barra_ = new ui::SideBar(this);
    barra_->setObjectName(QStringLiteral("SSListBar1"));
    ui::SideBarGroup *g = barra_->AddGroup(QStringLiteral("Impresion"), QStringLiteral("Impresión"));
    g->Add(QStringLiteral("UNO"), QStringLiteral("&Visualizar"), style()->standardIcon(QStyle::SP_FileDialogContentsView));
    g->Add(QStringLiteral("DOS"), QStringLiteral("&Imprimir"), style()->standardIcon(QStyle::SP_DialogSaveButton));
    if (perfil_.enviar)
        g->Add(QStringLiteral("TRES"), QStringLiteral("&Enviar"), style()->standardIcon(QStyle::SP_ArrowRight));
    g->Add(QStringLiteral("CUATRO"), QStringLiteral("&Salir"), style()->standardIcon(QStyle::SP_DialogCloseButton));
    connect(barra_, &ui::SideBar::ItemClick, this, [this](const QString &, const QString &clave) { Comando(clave); });
    barra_->installEventFilter(this);
    barra_->setFixedWidth(ui::TwipsAPixeles(1755));

    auto boton = [this](const char *nombre, const QString &texto, Qt::Key tecla, int destino) {
        auto *b = new QPushButton(texto, this);
        b->setObjectName(QString::fromLatin1(nombre));
        b->hide();
        // A hidden button takes no access key: the window keeps it for it.
        auto *atajo = new QShortcut(QKeySequence(Qt::ALT | tecla), this);
        connect(atajo, &QShortcut::activated, b, &QPushButton::click);
        // 0 closes the dialog and a positive value is an output destination passed to salida.
        connect(b, &QPushButton::clicked, this, [this, destino] {
            if (destino == 0)
                close();
            else if (destino > 0) // "&Enviar" does nothing
                salida(destino);
        });
        return b;
    };
    command1_ = boton("Command1", QStringLiteral("&Visualizar"), Qt::Key_V, ImpresionInforme::Pantalla);
    command2_ = boton("Command2", QStringLiteral("&Imprimir"), Qt::Key_I, ImpresionInforme::Impresora);
    command3_ = boton("Command3", QStringLiteral("&Salir"), Qt::Key_S, 0);
    if (perfil_.enviar)
        boton("Command4", QStringLiteral("&Enviar"), Qt::Key_E, -1);

    bajo_ = new QFrame(this);
    bajo_->setObjectName(QStringLiteral("BAJO"));
    bajo_->setFrameShape(QFrame::Panel);
    bajo_->setFixedHeight(ui::TwipsAPixeles(300, Qt::Vertical));
    bajo_->setMouseTracking(true);
    bajo_->installEventFilter(this);
    auto *textoBajo = etiqueta("BAJOCaption", QStringLiteral("  Impresión de documentos"), bajo_);
    // Mouse moves over the caption go through to the bar, whose filter turns the light off; the
    // label would otherwise take them.
    textoBajo->setAttribute(Qt::WA_TransparentForMouseEvents);
    imgob_ = new QLabel(bajo_);
    imgob_->setObjectName(QStringLiteral("imgob"));
    imgob_->setFixedSize(ui::TwipsAPixeles(1305), ui::TwipsAPixeles(300, Qt::Vertical));
    imgob_->setMouseTracking(true);
    imgob_->installEventFilter(this);
    auto *filaBajo = new QHBoxLayout(bajo_);
    filaBajo->setContentsMargins(0, 0, 0, 0);
    filaBajo->addWidget(textoBajo, 1);
    filaBajo->addWidget(imgob_);

    auto *izquierda = new QVBoxLayout;
    izquierda->addWidget(label1_);
    auto *filaSuperior = new QHBoxLayout;
    filaSuperior->addWidget(rangos, 1);
    filaSuperior->addWidget(selector);
    izquierda->addLayout(filaSuperior);
    auto *filaMedia = new QHBoxLayout;
    filaMedia->addWidget(label11_);
    filaMedia->addWidget(combo2_);
    filaMedia->addWidget(combo3_, 1);
    filaMedia->addWidget(check1_);
    filaMedia->addWidget(label12_);
    filaMedia->addWidget(new PanelConSombra(picture8_, picture7_, this));
    izquierda->addLayout(filaMedia);
    auto *filaInferior = new QHBoxLayout;
    filaInferior->addWidget(arbol_, 1);
    filaInferior->addWidget(picture1_, 0, Qt::AlignTop);
    izquierda->addLayout(filaInferior, 1);
    auto *cuerpo = new QHBoxLayout;
    cuerpo->addLayout(izquierda, 1);
    cuerpo->addWidget(barra_);
    auto *todo = new QVBoxLayout(this);
    todo->setContentsMargins(ui::TwipsAPixeles(120), ui::TwipsAPixeles(60, Qt::Vertical), 0, 0);
    todo->addLayout(cuerpo, 1);
    todo->addWidget(bajo_);
    // The size is given in twips and turned into pixels for each direction apart, since a screen
    // may differ between the two.
    const QSize diseno(ui::TwipsAPixeles(8325), ui::TwipsAPixeles(4350, Qt::Vertical));
    if (perfil_.tamanoFijo)
        setFixedSize(diseno.expandedTo(sizeHint())); // unless the font needs more
    else
        resize(diseno);

    // Connected before carga runs, so the values that preparaTipo puts in the boxes also go
    // through alCambiarRango and into the parameters.
    connect(text1_, &QLineEdit::textChanged, this, [this] { alCambiarRango(true); });
    connect(text2_, &QLineEdit::textChanged, this, [this] { alCambiarRango(false); });
    connect(image1_, &QToolButton::clicked, this, &LISTA::Image1_Click);
    connect(image2_, &QToolButton::clicked, this, &LISTA::Image2_Click);
    // activated comes only from a choice by the user. Filling the list in llenaPlantillas
    // therefore does not change the template asked for.
    connect(combo3_, &QComboBox::activated, this, [this] { aplicaPlantilla(); });
}

void LISTA::carga()
{
    const report::ParametrosInforme &p = report::parametrosInforme();
    if (perfil_.coloca)
        perfil_.coloca(this);
    else
        coloca();
    // The profile's version text must have places for three numbers, filled in this order.
    imgob_->setToolTip(perfil_.version
                           .arg(session::VersionMayor)
                           .arg(session::VersionMenor)
                           .arg(session::VersionRevision));
    luz(false);
    llenaImpresoras();
    label1_->setText(QStringLiteral("Torvex está preparado para la impresión del informe: ") + p.InformeTitulo.trimmed()
                     + QStringLiteral(". Por favor, seleccione los parámetros que considere oportunos:"));
    preparaTipo();
    // Both dates start at today, and Valores hands them on even while the date panel is hidden.
    fecha1_->setDate(torvex::Hoy());
    fecha2_->setDate(torvex::Hoy());
    for (int i = 1; i <= 20; ++i)
        combo1_->addItem(QString::number(i));
    combo1_->setCurrentIndex(0);
}

void LISTA::coloca()
{
    // Centred in the main window's work area; after the listings window, to
    // the right of its panel.
    const session::EstadoSesion &e = session::estado();
    // In twips, like the work area. With an area 12000 wide that starts at 0, the left edge falls
    // at (12000 - 8325) / 2 = 1837.5, cut to 1837 before it is turned into pixels.
    const double alto = 4350, ancho = 8325;
    const double arriba = e.EspacioTrabajoArriba + (e.EspacioTrabajoAlto - alto) / 2;
    double izquierda = e.EspacioTrabajoIzquierda + (e.EspacioTrabajoAncho - ancho) / 2;
    // Not 0 means that the listings panel takes up the left side. With a panel of 3000 and a
    // screen of 15360 the left edge is 3000 + (15360 - 3000 - 8325) / 2 = 5017.5. The height on
    // the screen stays as worked out above.
    const double panelListados = report::parametrosInforme().AnchoPanelListados;
    if (panelListados != 0) {
        const QScreen *pantalla = QApplication::primaryScreen();
        const double anchoPantalla = pantalla ? ui::PixelesATwips(pantalla->geometry().width()) : 0;
        izquierda = panelListados + (anchoPantalla - panelListados - ancho) / 2;
    }
    move(ui::TwipsAPixeles(int(izquierda)), ui::TwipsAPixeles(int(arriba), Qt::Vertical));
}

void LISTA::llenaImpresoras()
{
    LlenaArbolImpresoras(arbol_);
}

void LISTA::preparaTipo()
{
    const report::ParametrosInforme &p = report::parametrosInforme();
    const int tipo = int(p.InformeTipo);
    // The kind decides once what the range takes: a program's own kinds
    // run over numbers.
    const std::optional<ui::TipoCodigo> codigo = perfil_.conRango ? std::nullopt : codigoDeRango(tipo);
    for (QLineEdit *caja : {text1_, text2_}) {
        if (codigo)
            ui::LeeCodigo(caja, *codigo);
        else
            ui::LeeComo(caja, numeroDeRango());
    }
    // Everything that depends on the kind is hidden first and then shown by need, so a kind
    // without a branch below shows no range at all.
    for (QWidget *w : std::initializer_list<QWidget *>{picture3_, picture2_, picture4_, picture5_, picture6_, combo3_,
                                                        check1_, label12_, combo2_, label11_})
        w->hide();
    // Shows the number side of the range with its switch. Writing the boxes fires alCambiarRango,
    // which stores the values for kinds that have a pair. Commissions and portfolio receipts ask
    // for no shadow.
    auto muestra = [&](bool conSombra, const QString &desde, const QString &hasta, const QString &rotulo) {
        picture3_->show();
        picture2_->setVisible(conSombra);
        picture4_->show();
        label2_->setText(rotulo);
        text1_->setText(desde);
        text2_->setText(hasta);
    };
    const QString seleccion = QStringLiteral("Selección desde");
    if (perfil_.conRango) {
        // The kind decides what shows, never what an earlier report left.
        if (perfil_.conRango(tipo)) {
            // The profile may accept a kind without a pair, hence the null tests. A bound of 0
            // shows as an empty box here.
            const auto [desde, hasta] = parDeTipo(tipo);
            const double d = desde ? *desde : 0, h = hasta ? *hasta : 0;
            muestra(true, d == 0 ? QString() : ui::TextoDeCifra(d, numeroDeRango()),
                    h == 0 ? QString() : ui::TextoDeCifra(h, numeroDeRango()), seleccion);
        }
    } else {
        switch (tipo) {
        case tipo::Facturas:
        case tipo::Albaranes:
        case tipo::Pedidos:
        case tipo::Presupuestos:
        case tipo::PedidosCompra:
        case tipo::AlbaranesCompra:
        case tipo::FacturasCompra:
        case tipo::EtiquetasEnvio: {
            // Labels start from the delivery notes' range. They have no pair under their own kind,
            // so changes in the boxes are not stored, and preparaDocumentos reads the boxes
            // instead. Each kind listed in these cases has a pair once this replacement is made,
            // which is why the pointers are used untested.
            const auto [desde, hasta] = parDeTipo(tipo == tipo::EtiquetasEnvio ? int(tipo::Albaranes) : tipo);
            // Reading the pair first: writing the fields stores them back.
            const QString d = ui::TextoDeCifra(*desde, numeroDeRango()), h = ui::TextoDeCifra(*hasta, numeroDeRango());
            muestra(true, d, h, seleccion);
            break;
        }
        case tipo::Recibos:
        case tipo::RecibosRemesa:
            muestra(true, QString(), QString(), seleccion);
            break;
        case tipo::Remesa:
            muestra(true, QStringLiteral("0001"), QStringLiteral("0001"), QStringLiteral("Desde Banco"));
            break;
        case tipo::Clientes:
            muestra(true, QStringLiteral("0000000001"), QStringLiteral("9999999999"), seleccion);
            break;
        case tipo::Comisiones:
        case tipo::RecibosCartera:
            muestra(false, QStringLiteral("0001"), QStringLiteral("9999"), seleccion);
            break;
        case tipo::Mantenimiento:
            muestra(true, QStringLiteral("0000000001"), QStringLiteral("9999999999"), seleccion);
            break;
        case tipo::ResumenSat:
            label11_->show();
            combo2_->show();
            // Months count from 1 and entries from 0: in May index 4 shows "05".
            combo2_->setCurrentIndex(torvex::Hoy().month() - 1);
            break;
        default:
            break;
        }
    }
    if (!perfil_.plantillas)
        return;
    static const std::pair<int, const char *> plantillas[] = {
        {tipo::Facturas, "FACTURA*.rpt"},
        {tipo::Albaranes, "ALBARAN*.rpt"},
        {tipo::Pedidos, "PEDIDO*.rpt"},
        {tipo::Presupuestos, "PRESUPUESTO*.rpt"},
    };
    // Only the kinds in the table offer a choice of template. For the rest the combo stays hidden
    // and the caller's template is used as given.
    for (const auto &[t, patron] : plantillas) {
        if (t == tipo) {
            combo3_->show();
            llenaPlantillas(QString::fromLatin1(patron));
        }
    }
    // Receipts can follow invoices only. For other kinds the box stays hidden and unticked, so the
    // printing makes a single pass.
    if (tipo == tipo::Facturas) {
        check1_->show();
        label12_->show();
    }
}

void LISTA::llenaPlantillas(const QString &patron)
{
    // The shipped templates and the installation's own, each name once.
    const QString informes = dao::DBEngine::resolvePath(CarpetaPrograma() + QStringLiteral("/Informes"));
    QStringList nombres;
    // The shipped folder is read first, so its spelling is the one listed when the other folder
    // holds the same name in another case.
    for (const QString &carpeta : {informes, dao::DBEngine::resolvePath(informes + QStringLiteral("/Propios"))}) {
        // The filter ignores case, as QDir does unless told otherwise, so "FACTURA*.rpt" also
        // finds "Factura Tarvel.rpt".
        const QStringList hallados = QDir(carpeta).entryList({patron}, QDir::Files, QDir::Name | QDir::IgnoreCase);
        for (const QString &n : hallados) {
            bool repetido = false;
            for (const QString &otro : nombres)
                repetido = repetido || otro.compare(n, Qt::CaseInsensitive) == 0;
            if (!repetido)
                nombres << n;
        }
    }
    combo3_->clear();
    combo3_->addItems(nombres);
    // With no template found the combo stays empty, and aplicaPlantilla leaves the caller's
    // template alone.
    if (nombres.isEmpty())
        return;
    combo3_->setCurrentIndex(0);
    // The caller's template is compared as a full path in the reports folder, with case and kind
    // of slash set aside by normaliza, so that the combo opens on it.
    const QString pedida = normaliza(report::parametrosInforme().InformePlantilla);
    for (int i = 0; i < combo3_->count(); ++i) {
        combo3_->setCurrentIndex(i);
        if (normaliza(CarpetaPrograma() + QStringLiteral("\\informes\\") + combo3_->itemText(i)) == pedida)
            break;
    }
}

void LISTA::aplicaPlantilla()
{
    // Also reached when the combo loses the focus, so it must do nothing for kinds that have no
    // choice of template.
    if (combo3_->isHidden() || combo3_->currentText().trimmed().isEmpty())
        return;
    // A name that cannot be resolved empties the template instead of leaving the previous one,
    // which would print something other than what the combo shows.
    report::parametrosInforme().InformePlantilla = report::RutaPlantilla(combo3_->currentText()).value_or(QString());
}

bool LISTA::PorFechas() const
{
    // The mode is not stored anywhere: the date panel being shown is the mode. isHidden is asked
    // because isVisible would also be false while the dialog itself is not on screen.
    return !picture6_->isHidden();
}

// A copy of the fields at this moment. The printing works on it and not on the widgets; of its
// changes, only Check1 is brought back by salida.
ValoresLista LISTA::Valores() const
{
    ValoresLista v;
    v.Text1 = LecturaDeRango(text1_);
    v.Text2 = LecturaDeRango(text2_);
    v.PorFechas = PorFechas();
    v.DTPicker1 = fecha1_->date();
    v.DTPicker2 = fecha2_->date();
    // A typed count is read as a figure, and one that cannot be read becomes an empty text. A
    // listed count is taken as it stands.
    if (combo1_->isEditable()) {
        const std::optional<double> copias = ui::CifraDe(combo1_->lineEdit());
        v.Combo1 = copias ? TextoDeNumero(*copias) : QString();
    } else {
        v.Combo1 = combo1_->currentText();
    }
    v.Check1 = check1_->isChecked();
    v.Combo2 = combo2_->currentText();
    return v;
}

void LISTA::alCambiarRango(bool primero)
{
    QLineEdit *campo = primero ? text1_ : text2_;
    // Runs at each change, typed or set by code, and keeps the stored bound equal to the box.
    // Emptying a box of blanks below calls this method once more; the text is then empty, so it
    // stops there.
    const auto par = parDeTipo(int(report::parametrosInforme().InformeTipo));
    if (par.first)
        *(primero ? par.first : par.second) = ui::CifraOCero(campo);
    // Blanks alone bound nothing: the box is left empty.
    if (!campo->text().isEmpty() && campo->text().trimmed().isEmpty())
        campo->setText(QString());
}

void LISTA::busca(bool ambos)
{
    const int tipoInforme = int(report::parametrosInforme().InformeTipo);
    // A profile's kind without a range has its boxes hidden, so a lookup would have nowhere to put
    // its code.
    if (perfil_.conRango && !perfil_.conRango(tipoInforme))
        return;
    if (!perfil_.busqueda && !busqueda())
        return;
    const int tipo = tipoBusqueda(tipoInforme);
    QString codigo;
    if (tipo != 0)
        codigo = perfil_.busqueda ? perfil_.busqueda(tipo, this) : busqueda()(tipo);
    // Nothing was chosen, or the kind has no lookup: the range stays as it was.
    if (codigo.isEmpty())
        return;
    // The first button sets both ends, so one pick is enough for a single document; the second
    // moves only the upper end. Picking 120 with the first and 135 with the second gives 120 to
    // 135.
    if (ambos) {
        text1_->setText(codigo);
        text2_->setText(codigo);
        text2_->setFocus();
    } else {
        text2_->setText(codigo);
    }
}

void LISTA::Image1_Click()
{
    busca(true);
}

void LISTA::Image2_Click()
{
    busca(false);
}

void LISTA::Label5_Click()
{
    // These kinds are not chosen by date. With the number panel hidden there is no range to
    // switch, or the dates are already showing.
    const int tipo = int(report::parametrosInforme().InformeTipo);
    if (tipo == tipo::RecibosRemesa || tipo == tipo::EtiquetasEnvio || tipo == tipo::Mantenimiento
        || picture3_->isHidden())
        return;
    // Panels 5 and 6 replace 4, 3 and 2 together. Showing Picture6 is also what makes PorFechas
    // true, so a change to these lines changes what is printed, not just what is seen.
    picture5_->show();
    picture4_->hide();
    picture6_->show();
    picture3_->hide();
    picture2_->hide();
    fecha1_->setFocus();
}

void LISTA::Label7_Click()
{
    if (picture6_->isHidden())
        return;
    picture4_->show();
    picture5_->hide();
    picture3_->show();
    const int tipo = int(report::parametrosInforme().InformeTipo);
    // Must agree with preparaTipo, which shows these two kinds without a shadow.
    picture2_->setVisible(tipo != tipo::Comisiones && tipo != tipo::RecibosCartera);
    picture6_->hide();
    text1_->setFocus();
}

void LISTA::TreeView1_DblClick()
{
    QTreeWidgetItem *nodo = arbol_->currentItem();
    if (!nodo)
        return;
    // Printer nodes carry "I" and their place in the list of names, so "I2" is the third printer.
    // Group nodes and the mail node have other keys and are ignored here.
    const QString clave = nodo->data(0, Qt::UserRole).toString();
    if (!clave.startsWith(u'I') || clave.size() <= 1)
        return;
    const int n = int(NumeroDeTexto(clave.mid(1)));
    const QStringList nombres = report::impresoras().Nombres();
    // The number is checked against a list read just now, which may differ from the one the tree
    // was filled with. The message then names whichever printer is current.
    if (n >= 0 && n < nombres.size())
        report::FijaImpresoraActual(nombres[n]);
    ui::dialogos().MsgBox(QStringLiteral("HA CAMBIADO LA SELECCION DE SU IMPRESORA\n") + perfil_.marca
                              + QStringLiteral(" ha instalado su impresora predeterminada en:\nImpresora: ")
                              + report::ImpresoraActual() + QLatin1Char('\n'),
                          ui::vbInformation, perfil_.titulo);
}

void LISTA::Comando(const QString &clave)
{
    // The side bar takes no focus: what is typed in a box is judged here,
    // but for leaving, which prints nothing.
    if (clave != QLatin1String("CUATRO") && !ui::CajasAdmitidas(this))
        return;
    report::ParametrosInforme &p = report::parametrosInforme();
    const int tipo = int(p.InformeTipo);
    // A reversed range is put the right way round; zone codes are bounds of
    // text and go as typed.
    if (ui::CodigoDeCaja(text1_)) {
        // Codes are compared as text, so "0009" comes before "0010". Setting the boxes also runs
        // alCambiarRango.
        const QString a = ui::CodigoDe(text1_), b = ui::CodigoDe(text2_);
        if (tipo != tipo::Mantenimiento && b < a) {
            text1_->setText(b);
            text2_->setText(a);
        }
    } else {
        // Numbers are compared by value, not as text, which would put 10 before 9. A range of 150
        // to 120 becomes 120 to 150.
        const double a = ui::CifraOCero(text1_), b = ui::CifraOCero(text2_);
        if (b < a) {
            ui::MuestraCifra(text1_, b);
            ui::MuestraCifra(text2_, a);
        }
    }
    // The final range has to be in the parameters before salida runs, because preparaDocumentos
    // copies documents by the stored pair and not by the boxes.
    const auto par = parDeTipo(tipo);
    if (par.first) {
        *par.first = ui::CifraOCero(text1_);
        *par.second = ui::CifraOCero(text2_);
    }
    // With "E-Mail" chosen in the printers tree, printing mails the PDF.
    const QTreeWidgetItem *destino = arbol_->currentItem();
    // The mail node is marked with the key "E". It affects "DOS" alone; "UNO" opens the preview
    // whatever is chosen in the tree.
    const bool correo = destino && destino->data(0, Qt::UserRole).toString() == QLatin1String("E");
    if (clave == QLatin1String("UNO"))
        salida(ImpresionInforme::Pantalla);
    else if (clave == QLatin1String("DOS"))
        salida(correo ? ImpresionInforme::Correo : ImpresionInforme::Impresora);
    else if (clave == QLatin1String("CUATRO"))
        close();
}

bool LISTA::preparaDocumentos()
{
    const report::ParametrosInforme &p = report::parametrosInforme();
    const int tipo = int(p.InformeTipo);
    // Labels return here, before the copying below: their pair is null and must not be used. The
    // label file is rebuilt for each output, a preview included.
    if (tipo == tipo::EtiquetasEnvio) {
        if (!RehaceEtiquetasEnvio(ui::CifraOCero(text1_), ui::CifraOCero(text2_))) {
            ui::dialogos().MsgBox(QStringLiteral("No se han podido preparar las etiquetas de envío."), ui::vbExclamation,
                                  TituloImpresion);
            return false;
        }
        return true;
    }
    // Tested before liquida, which would otherwise turn an empty box into a bound of the
    // settlement.
    if (tipo == tipo::Comisiones && (text1_->text().isEmpty() || text2_->text().isEmpty())) {
        ui::dialogos().MsgBox(QStringLiteral("Debe marcar los representantes que desea visualizar"), ui::vbInformation,
                              QStringLiteral("TorVex 2000.- Liquidación de Comisiones"));
        return false;
    }
    if (tipo == tipo::Comisiones)
        return liquida();
    using Copia = bool (*)(double, double, const QDate &, const QDate &, const QString &, int *);
    // The copy functions share one signature, so the switch only picks which one to call and the
    // words for the message. Past the switch the pointer is set, as the default branch has
    // returned.
    Copia copia = nullptr;
    const char *documentos = "";
    switch (tipo) {
    case tipo::Facturas:
        copia = CopiaFacturasTemporal;
        documentos = "ninguna factura";
        break;
    case tipo::Albaranes:
        copia = CopiaAlbaranesTemporal;
        documentos = "ningún albarán";
        break;
    case tipo::Pedidos:
        copia = CopiaPedidosTemporal;
        documentos = "ningún pedido";
        break;
    case tipo::Presupuestos:
        copia = CopiaPresupuestosTemporal;
        documentos = "ningún presupuesto";
        break;
    // Other kinds read their files directly and need no copy.
    default:
        return true;
    }
    // Printing and preview alike copy the chosen documents first, so that
    // the paper always shows the range asked for.
    const auto par = parDeTipo(tipo);
    int copiados = 0;
    // Only one of the two ranges means anything in a call: by date the numbers go as 0, by number
    // the dates go as invalid QDate values. The pair is never null here, since the kinds that get
    // this far have one.
    const bool hecho = PorFechas() ? copia(0, 0, fecha1_->date(), fecha2_->date(), SerieActual(), &copiados)
                                   : copia(*par.first, *par.second, QDate(), QDate(), SerieActual(), &copiados);
    if (!hecho) {
        ui::dialogos().MsgBox(QStringLiteral("No se han podido preparar los documentos para imprimir."),
                              ui::vbExclamation, TituloImpresion);
        return false;
    }
    // An empty range would print a blank document as if it were one.
    if (copiados == 0) {
        const QString rango = PorFechas() ? QStringLiteral("con fecha del %1 al %2")
                                                .arg(ui::FormateaFecha(fecha1_->date()), ui::FormateaFecha(fecha2_->date()))
                                          : QStringLiteral("del número %1 al %2")
                                                .arg(TextoDeNumero(*par.first), TextoDeNumero(*par.second));
        ui::dialogos().MsgBox(QStringLiteral("No hay %1 de la serie %2 %3: no hay nada que imprimir. Escriba el "
                                             "rango de los documentos que desea imprimir.")
                                  .arg(QString::fromUtf8(documentos), SerieActual().trimmed(), rango),
                              ui::vbInformation, TituloImpresion);
        return false;
    }
    return true;
}

bool LISTA::liquida()
{
    const QString titulo = QStringLiteral("TorVex 2000.- Liquidación de Comisiones");
    data::PeriodoLiquidacion periodo;
    // The settlement keeps its representatives by the number of their code.
    periodo.representanteDesde = NumeroDeTexto(ui::CodigoDe(text1_));
    periodo.representanteHasta = NumeroDeTexto(ui::CodigoDe(text2_));
    // The period comes from the date boxes even while the representatives' panel is showing;
    // untouched, both hold the day the dialog was opened.
    periodo.desde = fecha1_->date();
    periodo.hasta = fecha2_->date();
    try {
        // A period settled before is printed as it was paid; the others are
        // settled now, once the user agrees.
        const QStringList nuevos = data::RepresentantesSinLiquidar(periodo);
        // Nothing is left to settle for this period, so the report can print without asking.
        if (nuevos.isEmpty())
            return true;
        // "No" is the default button, since agreeing writes the settlement down. Any answer but
        // yes returns false, and salida then prints nothing.
        if (ui::dialogos().MsgBox(
                QStringLiteral("Se liquidarán las comisiones del %1 al %2 de los representantes %3: lo que pague la "
                               "liquidación queda anotado, y lo que cambie después en esas fechas irá en la siguiente. "
                               "¿Desea liquidarlas?")
                    .arg(ui::FormateaFecha(periodo.desde), ui::FormateaFecha(periodo.hasta),
                         nuevos.join(QStringLiteral(", "))),
                ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, titulo) != ui::vbYes)
            return false;
        // Done before the report is opened, so that the pages include what has just been settled.
        data::LiquidaComisiones(periodo, torvex::Hoy());
        return true;
    } catch (const dao::Error &e) {
        ui::dialogos().MsgBox(QStringLiteral("No se ha podido hacer la liquidación; no se ha anotado nada.\n") +
                                  e.description(),
                              ui::vbOKOnly | ui::vbCritical, titulo);
        return false;
    }
}

QString LISTA::EstableceSeleccion() const
{
    // The selection the profile would make from the fields as they are now; empty for a profile
    // without one.
    return perfil_.seleccion ? perfil_.seleccion(Valores()) : QString();
}

void LISTA::salida(int destino)
{
    // An access key prints without leaving the box it was pressed in.
    if (!ui::CajasAdmitidas(this))
        return;
    // A program that lays out its jobs reads its files as they are.
    if (!perfil_.Propio() && !preparaDocumentos())
        return;
    // Taken after the preparation, which can show messages. It is a variable because Visualiza
    // changes it during the receipts pass.
    ValoresLista v = Valores();
    impresion_.Visualiza(destino, v);
    // Once the receipts have been printed the tick is cleared, so the next invoice prints without
    // them unless the user ticks it again. In other cases this sets the value it already had.
    check1_->setChecked(v.Check1);
}

void LISTA::luz(bool encendida)
{
    // A picture that could not be loaded leaves the present one in place instead of blanking the
    // label.
    const QPixmap &p = encendida ? session::HOTLINE::LuzEncendida() : session::HOTLINE::LuzApagada();
    if (!p.isNull())
        imgob_->setPixmap(p);
}

bool LISTA::eventFilter(QObject *objeto, QEvent *evento)
{
    switch (evento->type()) {
    case QEvent::MouseButtonPress:
        // The press is used up here. The click methods decide for themselves whether the change of
        // mode applies to this kind.
        if (objeto == label5_) {
            Label5_Click();
            return true;
        }
        if (objeto == label7_) {
            Label7_Click();
            return true;
        }
        break;
    case QEvent::MouseMove:
        // Over imgob the light goes on; over its neighbours it goes off, as the label gets no move
        // event once the mouse has left it. Under another program name the light stays as carga
        // left it.
        if (programa().toUpper() == QLatin1String("TORVEX")) {
            if (objeto == imgob_) {
                luz(true);
                return true;
            }
            if (objeto == bajo_ || objeto == barra_ || objeto == arbol_->viewport())
                luz(false);
        }
        break;
    case QEvent::FocusOut:
        // Leaving the combo stores the template it shows, even if the user never opened the list.
        // The event itself still goes on to the combo.
        if (objeto == combo3_)
            aplicaPlantilla();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(objeto, evento);
}

void LISTA::closeEvent(QCloseEvent *evento)
{
    // Comes before the signal, so whoever waits for Cerrada finds the previews closed and the
    // parameters already emptied.
    descarga();
    QWidget::closeEvent(evento);
    emit Cerrada();
}

void LISTA::descarga()
{
    // Reached from closeEvent and again from the destructor. A second run would wipe parameters
    // that may by then belong to another report, and would call alCerrar twice.
    if (descargada_)
        return;
    // Set before anything else, so a call that arrives while the previews close or alCerrar runs
    // returns at once.
    descargada_ = true;
    // The engine's jobs end with the dialog: its preview windows close.
    for (report::VistaPrevia *v : impresion_.Vistas())
        v->close();
    // Clearing the boxes still fires alCambiarRango, which looks up the pair by InformeTipo; the
    // kind is therefore reset only further down.
    text1_->clear();
    text2_->clear();
    report::ParametrosInforme &p = report::parametrosInforme();
    p.DesdeFacturas = p.HastaFacturas = p.DesdeAlbaranes = p.HastaAlbaranes = 0;
    p.DesdePedidos = p.HastaPedidos = p.DesdePresupuestos = p.HastaPresupuestos = 0;
    p.InformeTitulo.clear();
    p.InformePlantilla.clear();
    // Entry 4 belongs to the listings window and outlives this dialog, like entry 0 and those
    // above 9, unless the profile asks for the whole list to be cleared.
    for (int i = 0; i < int(p.InformeBases.size()); ++i)
        if (perfil_.limpiaTodasLasBases || (i >= 1 && i <= 9 && i != 4))
            p.InformeBases[size_t(i)].clear();
    p.InformeTipo = 0;
    // Runs last, so what the profile's function writes into the parameters is not wiped by the
    // lines above.
    if (perfil_.alCerrar)
        perfil_.alCerrar();
}

void LISTA::MuestraModal(QWidget *padre, const PerfilLista &perfil)
{
    auto *d = new LISTA(padre, perfil);
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->setWindowModality(Qt::ApplicationModal);
    // Turns null if the dialog is destroyed while the loop runs, for instance together with its
    // parent.
    QPointer<LISTA> vivo(d);
    QEventLoop bucle;
    // Either signal ends the wait: Cerrada on a normal close, destroyed when the dialog goes
    // without one. With only the first, a dialog destroyed from outside would leave the loop
    // running for good.
    connect(d, &LISTA::Cerrada, &bucle, &QEventLoop::quit);
    connect(d, &QObject::destroyed, &bucle, &QEventLoop::quit);
    d->show();
    bucle.exec();
    // Deletion on close is put off by Qt until events are handled, so the dialog may still exist
    // here. Deleting it now ensures that it is gone when the caller goes on, and Qt drops the
    // pending deletion with it.
    if (vivo)
        delete vivo.data();
}

LISTA *LISTA::MuestraSinEsperar(QWidget *padre, const PerfilLista &perfil)
{
    // Returns at once, while the dialog is open. It deletes itself when closed, so a caller that
    // keeps the pointer has to watch for that.
    auto *d = new LISTA(padre, perfil);
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->show();
    return d;
}

void RegistraDialogoInforme(const PerfilLista &perfil)
{
    // The profile is captured by copy, so the caller's object need not outlive this call. Each
    // time the report dialog is asked for, a new LISTA is made from that copy.
    report::FijaDialogoInforme([perfil](QWidget *padre) { LISTA::MuestraModal(padre, perfil); });
}

} // namespace torvex::reports
