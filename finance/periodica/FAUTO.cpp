/*
 * Lists the periodic items that fall due between two dates, lets the user tick them and hands them
 * with their ticks to the generator of delivery notes or invoices. A search fills the grid and
 * leaves each found item as the data of its row; totals, runs and the summary listing read the
 * items back through Vencimientos(). The side bar's commands pass through Orden, which sorts and
 * totals the list again before a run. While a run goes on, ocupado_ holds off commands, ticks,
 * searches and closing, and Escape can set detener_ because the run processes events between
 * documents.
 */
#include "finance/periodica/FAUTO.h"

#include "data/Filas.h"
#include "data/companias/Ciclos.h"
#include "data/companias/EntidadesBancarias.h"
#include "data/companias/FormasPago.h"
#include "data/empresa/BarraPrincipal.h"
#include "data/sesion/Santos.h"
#include "documents/motor/Conversiones.h"
#include "finance/periodica/ResumenPeriodico.h"
#include "masters/marco/PiezasMaestro.h"
#include "platform/core/PathParts.h"
#include "platform/core/ProgramFolder.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Error.h"
#include "platform/devices/Lanzador.h"
#include "platform/report/DialogoInforme.h"
#include "platform/report/ParametrosInforme.h"
#include "platform/report/VistaPrevia.h"
#include "platform/ui/CajaFecha.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/Formats.h"
#include "platform/ui/SideBar.h"
#include "platform/ui/SideBarGroup.h"
#include "platform/ui/SideBarItem.h"
#include "platform/ui/grid/FlexGrid.h"
#include "session/busqueda/ValoresBusqueda.h"
#include "session/mando/CatalogoVentanas.h"
#include "session/mando/ValoresMando.h"
#include "platform/report/TrabajoInforme.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QResizeEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace torvex::finance {

namespace {

using C = ColumnasVencimiento;

const QString TituloAvisos = QStringLiteral("TorVex.- Avisos de Facturación Periódica");
const QString Importe = QStringLiteral("#,##0.00");

// Reads one field of the cycle row found under the key "I". A row that is not there and a database
// error both give the empty text, so a caller cannot tell them apart and has no exception to
// handle.
QString campoCiclos(const char *campo)
{
    try {
        if (data::BuscaFila(data::RsCICLOTAB, QStringLiteral("CICLOSINDICE"), {QStringLiteral("I")}))
            return data::TextoDeCampo(data::RsCICLOTAB, campo).value_or(QString());
    } catch (const dao::Error &) {
    }
    return QString();
}

// "Caption" and value label of a figure or a run option.
QLabel *valor(const QString &nombre, QWidget *padre)
{
    auto *l = new QLabel(padre);
    l->setObjectName(nombre);
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    l->setMinimumWidth(ui::TwipsAPixeles(900));
    return l;
}

} // namespace

FAUTO::FAUTO(QWidget *padre, const QDate &hoy) : QWidget(padre), hoy_(hoy)
{
    setObjectName(QStringLiteral("FAUTO"));
    setWindowTitle(QStringLiteral("Facturación Automática"));
    construye();

    // The saint has to be read before the heading is put together, as the heading ends with
    // SantoDelDia.
    leersanto();
    const QLocale es(QLocale::Spanish, QLocale::Spain);
    // The month name is Spanish whatever the system's language: 5 March 2024 reads "05/marzo/2024.
    // Hoy se celebra " and the saint.
    fechahoy_->setText(QString::number(hoy_.day()).rightJustified(2, u'0') + u'/' + es.standaloneMonthName(hoy_.month())
                       + u'/' + QString::number(hoy_.year()) + QStringLiteral(". Hoy se celebra ") + SantoDelDia);
    // By default the period runs from 1 January of the current year up to today; the start panel's
    // dates below may replace either end.
    DTPicker1_->setDate(QDate(hoy_.year(), 1, 1));
    DTPicker2_->setDate(hoy_);
    cabecera();
    LEERCICLOS33();
    // One blank row stands under the two heading rows until the first search. It carries no item,
    // so Vencimientos() passes over it.
    APAGAR_->setRows(3);

    // Opened by the daily start panel: its range, searched at once.
    session::ValoresMando &m = session::mando();
    // Each date of the panel replaces its default only when its text is a date. The search starts
    // at once only when both texts are filled; with one of them the date is set and the user
    // starts the search.
    const QDate desde = ui::LeeFecha(m.PanelDesde.trimmed());
    const QDate hasta = ui::LeeFecha(m.PanelHasta.trimmed());
    if (!m.PanelDesde.trimmed().isEmpty() && desde.isValid())
        DTPicker1_->setDate(desde);
    if (!m.PanelHasta.trimmed().isEmpty() && hasta.isValid())
        DTPicker2_->setDate(hasta);
    if (!m.PanelDesde.trimmed().isEmpty() && !m.PanelHasta.trimmed().isEmpty())
        nuevaBusqueda();
}

FAUTO::~FAUTO()
{
    // Destroyed without closing: the main window is given back all the same.
    if (!descargada_) {
        // closeEvent sets this mark too, so a window that was closed first does not emit the
        // signal a second time when it is destroyed.
        descargada_ = true;
        session::ValoresMando &m = session::mando();
        // The panel's texts tell whether it opened this window, so they have to be read before
        // they are cleared, and cleared before the signal so that its receivers find them empty.
        const bool desdePanel = !m.PanelDesde.trimmed().isEmpty() && !m.PanelHasta.trimmed().isEmpty();
        m.PanelDesde.clear();
        m.PanelHasta.clear();
        emit Descargada(porSalir_ || !desdePanel);
    }
}

// Creates the widgets and their connections, and has to run first in the constructor: cabecera,
// LEERCICLOS33 and the searches use the grid, the side bar and the labels made here. The widgets
// have the window or one of its panels as parent, so Qt deletes them along with it.
void FAUTO::construye()
{
    // Title band.
    auto *SSPanel1 = new QFrame(this);
    SSPanel1->setObjectName(QStringLiteral("SSPanel1"));
    SSPanel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    auto *titulo = new QLabel(QStringLiteral("         Facturación Automática"), SSPanel1);
    titulo->setObjectName(QStringLiteral("Picture1"));
    QFont negrita = titulo->font();
    negrita.setBold(true);
    negrita.setPointSizeF(negrita.pointSizeF() * 1.3);
    titulo->setFont(negrita);
    fechahoy_ = new QLabel(SSPanel1);
    fechahoy_->setObjectName(QStringLiteral("fechahoy"));
    Check2_ = new QCheckBox(QStringLiteral("Incluir Vtos sin importe"), SSPanel1);
    Check2_->setObjectName(QStringLiteral("Check2"));
    auto *banda = new QHBoxLayout(SSPanel1);
    banda->addWidget(titulo);
    banda->addSpacing(ui::TwipsAPixeles(400));
    banda->addWidget(fechahoy_, 1);
    banda->addWidget(Check2_);

    // Period panel.
    QFrame *Picture2 = masters::PanelTitulado(QStringLiteral("Picture2"), QStringLiteral("        Período facturación"), this);
    auto *periodo = new QGridLayout;
    auto *Label1 = new QLabel(QStringLiteral("Desde:"), Picture2);
    Label1->setObjectName(QStringLiteral("Label1"));
    DTPicker1_ = new ui::CajaFecha(Picture2);
    DTPicker1_->setObjectName(QStringLiteral("DTPicker1"));
    auto *Label2 = new QLabel(QStringLiteral("Hasta:"), Picture2);
    Label2->setObjectName(QStringLiteral("Label2"));
    DTPicker2_ = new ui::CajaFecha(Picture2);
    DTPicker2_->setObjectName(QStringLiteral("DTPicker2"));
    auto *SSPanel2 = new QFrame(Picture2);
    SSPanel2->setObjectName(QStringLiteral("SSPanel2"));
    SSPanel2->setFrameStyle(QFrame::Panel | QFrame::Raised);
    auto *buscar = new QHBoxLayout(SSPanel2);
    buscar->setContentsMargins(2, 2, 2, 2);
    Picture8_ = new QToolButton(SSPanel2);
    Picture8_->setObjectName(QStringLiteral("Picture8"));
    Picture8_->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    buscar->addWidget(Picture8_);
    buscar->addWidget(new QLabel(QStringLiteral("Buscar Vencimientos"), SSPanel2), 1);
    // The search button does not pass through Orden, so it needs its own check: a search in the
    // middle of a run would replace the list under it.
    connect(Picture8_, &QToolButton::clicked, this, [this] {
        if (!ocupado_)
            nuevaBusqueda();
    });
    Check1_ = new QCheckBox(QStringLiteral("Imprimir documento"), Picture2);
    Check1_->setObjectName(QStringLiteral("Check1"));
    Check1_->setChecked(true);
    periodo->addWidget(Label1, 0, 0);
    periodo->addWidget(DTPicker1_, 0, 1);
    periodo->addWidget(Label2, 1, 0);
    periodo->addWidget(DTPicker2_, 1, 1);
    periodo->addWidget(SSPanel2, 2, 0, 1, 2);
    periodo->addWidget(Check1_, 3, 0, 1, 2);
    // layout() gives a plain QLayout, which has no addLayout. The widgets already have the panel
    // as parent, so the grid only has to place them.
    Picture2->layout()->addItem(periodo);

    // Progress panel.
    Picture3_ = masters::PanelTitulado(QStringLiteral("Picture3"), QStringLiteral("        Progeso"), this);
    auto *Label3 = new QLabel(QStringLiteral("Progreso de búsqueda"), Picture3_);
    Label3->setObjectName(QStringLiteral("Label3"));
    ProgressBar1_ = new QProgressBar(Picture3_);
    ProgressBar1_->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1_->setRange(0, 100);
    ProgressBar1_->setValue(0);
    auto *Animation1 = new QLabel(Picture3_);
    Animation1->setObjectName(QStringLiteral("Animation1"));
    Picture3_->layout()->addWidget(Label3);
    Picture3_->layout()->addWidget(ProgressBar1_);
    Picture3_->layout()->addWidget(Animation1);

    // Collection panel: the run's bank and payment method.
    QFrame *Picture9 = masters::PanelTitulado(QStringLiteral("Picture9"), QStringLiteral("        Cobro"), this);
    auto *cobro = new QGridLayout;
    auto *Label23 = new QLabel(QStringLiteral("Banco:"), Picture9);
    Label23->setObjectName(QStringLiteral("Label23"));
    auto *Label22 = new QLabel(QStringLiteral("F. Cobro:"), Picture9);
    Label22->setObjectName(QStringLiteral("Label22"));
    // The value labels are kept by number, and the other methods reach them that way: 10 to 15 are
    // the totals of the list, 16 and 17 those of the ticked items, 20 the payment method and 21
    // the bank.
    etiquetas_.insert(21, valor(QStringLiteral("Label21"), Picture9));
    etiquetas_.insert(20, valor(QStringLiteral("Label20"), Picture9));
    Picture11_ = masters::BotonLupa(QStringLiteral("Picture11"), Picture9);
    Picture12_ = masters::BotonLupa(QStringLiteral("Picture12"), Picture9);
    cobro->addWidget(Label23, 0, 0);
    cobro->addWidget(etiquetas_[21], 0, 1);
    cobro->addWidget(Picture11_, 0, 2);
    cobro->addWidget(Label22, 1, 0);
    cobro->addWidget(etiquetas_[20], 1, 1);
    cobro->addWidget(Picture12_, 1, 2);
    Picture9->layout()->addItem(cobro);
    connect(Picture11_, &QToolButton::clicked, this, [this] {
        const QString codigo = masters::EligeEnBusqueda(7, this);
        // An empty code means that nothing was chosen, and the former bank stays. The payment
        // method below works in the same way.
        if (codigo.isEmpty())
            return;
        etiquetas_[21]->setText(codigo);
        LEERENTIDADES();
    });
    connect(Picture12_, &QToolButton::clicked, this, [this] {
        const QString codigo = masters::EligeEnBusqueda(8, this);
        if (codigo.isEmpty())
            return;
        etiquetas_[20]->setText(codigo);
        LeerFormasDePago();
    });

    // Figures panel.
    QFrame *Picture6 = masters::PanelTitulado(QStringLiteral("Picture6"), QStringLiteral("        Estadistica"), this);
    auto *cifras = new QGridLayout;
    // Each pair is a caption and the number of its value label, in the order shown from top to
    // bottom. The numbers tie the figures to TotalizaVencimientos() and sumaSeleccion(), so the
    // rows can change places but not numbers.
    const std::pair<const char *, int> filas[] = {{"Recibos: ", 10}, {"Banco: ", 11}, {"Importe: ", 14},
                                                  {"Caja: ", 12},    {"Importe: ", 13}, {"Total: ", 15},
                                                  {"Selec.: ", 17},  {"Importe: ", 16}};
    int f = 0;
    for (const auto &[caption, numero] : filas) {
        cifras->addWidget(new QLabel(QString::fromUtf8(caption), Picture6), f, 0);
        QLabel *l = valor(QStringLiteral("Label%1").arg(numero), Picture6);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        etiquetas_.insert(numero, l);
        cifras->addWidget(l, f++, 1);
    }
    Picture6->layout()->addItem(cifras);

    // Side bar.
    barra_ = new ui::SideBar(this);
    barra_->setObjectName(QStringLiteral("SSListBar1"));
    barra_->setIconSize(24);
    barra_->setTodoALaVista(true);
    ui::SideBarGroup *acciones = barra_->AddGroup(QString(), QStringLiteral("Acciones"));
    acciones->Add(QStringLiteral("TODOS"), QStringLiteral("&Selec. Todos"), style()->standardIcon(QStyle::SP_DialogApplyButton));
    acciones->Add(QStringLiteral("ALBARAN"), QStringLiteral("&Albaranes"), style()->standardIcon(QStyle::SP_FileIcon));
    acciones->Add(QStringLiteral("FACTURA"), QStringLiteral("&Facturas"), style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    acciones->Add(QStringLiteral("LISTADOGEN"), QStringLiteral("&Listado"), style()->standardIcon(QStyle::SP_FileDialogListView));
    acciones->Add(QStringLiteral("AYUDA"), QStringLiteral("A&yuda"), style()->standardIcon(QStyle::SP_DialogHelpButton));
    acciones->Add(QStringLiteral("SALIR"), QStringLiteral("&Salir"), style()->standardIcon(QStyle::SP_DialogCloseButton));
    // The item keys given above are the words Orden compares, so a key changed here has to change
    // there as well.
    connect(barra_, &ui::SideBar::ItemClick, this, [this](const QString &, const QString &clave) { Orden(clave); });

    // The due items.
    APAGAR_ = new ui::FlexGrid(this);
    APAGAR_->setObjectName(QStringLiteral("APAGAR"));
    // Nothing is typed into the list: an item's tick is put or taken by a
    // click on it or the space bar.
    connect(APAGAR_, &ui::FlexGrid::KeyPress, this, [this](int &tecla) {
        if (tecla == ' ' && APAGAR_->Col() == C::Facturar) {
            tecla = 0;
            marca(APAGAR_->Row());
        }
    });
    connect(APAGAR_, &ui::FlexGrid::Click, this, [this] {
        // The current cell alone is not enough: it may still be in the tick column when the click
        // falls on a heading or elsewhere. The tick changes only when the mouse is over that same
        // cell.
        if (APAGAR_->Col() == C::Facturar && APAGAR_->MouseCol() == C::Facturar && APAGAR_->MouseRow() == APAGAR_->Row())
            marca(APAGAR_->Row());
    });
    connect(APAGAR_, &ui::FlexGrid::MouseMove, this, [this](Qt::MouseButtons, Qt::KeyboardModifiers, const QPoint &) {
        const int col = APAGAR_->MouseCol();
        // Over the other columns the tip repeats the cell's text, which can be longer than the
        // column shows.
        APAGAR_->setToolTipText(col == C::Facturar ? QStringLiteral("Facturar")
                                                   : APAGAR_->TextMatrix(APAGAR_->MouseRow(), col));
    });

    // The items whose due date is no date, over the grid.
    SSPanel6_ = new QFrame(this);
    SSPanel6_->setObjectName(QStringLiteral("SSPanel6"));
    SSPanel6_->setFrameStyle(QFrame::Panel | QFrame::Raised);
    SSPanel6_->setAutoFillBackground(true);
    auto *invalidos = new QVBoxLayout(SSPanel6_);
    auto *SSPanel7 = new QFrame(SSPanel6_);
    SSPanel7->setObjectName(QStringLiteral("SSPanel7"));
    SSPanel7->setFrameStyle(QFrame::Panel | QFrame::Raised);
    auto *cabeza = new QHBoxLayout(SSPanel7);
    cabeza->setContentsMargins(4, 2, 4, 2);
    cabeza->addWidget(new QLabel(QStringLiteral("Clientes con Vencimiento Incorrecto"), SSPanel7), 1);
    Picture13_ = new QToolButton(SSPanel7);
    Picture13_->setObjectName(QStringLiteral("Picture13"));
    Picture13_->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    Picture13_->setToolTip(QStringLiteral("Doble clic para cerrar"));
    // A QToolButton has no signal for a double click, so eventFilter watches for it and hides the
    // panel.
    Picture13_->installEventFilter(this);
    cabeza->addWidget(Picture13_);
    vsmalos_ = new ui::FlexGrid(SSPanel6_);
    vsmalos_->setObjectName(QStringLiteral("vsmalos"));
    invalidos->addWidget(SSPanel7);
    invalidos->addWidget(vsmalos_, 1);
    SSPanel6_->hide();

    Command1_ = new QPushButton(QStringLiteral("&Salir"), this);
    Command1_->setObjectName(QStringLiteral("Command1"));
    // The button is never shown; it gives the Alt+S shortcut something to click, and the click
    // takes the same way out as the side bar's command.
    Command1_->hide();
    connect(Command1_, &QPushButton::clicked, this, [this] { Orden(QStringLiteral("SALIR")); });
    auto *atajo = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_S), this);
    connect(atajo, &QShortcut::activated, Command1_, &QPushButton::click);
    // Escape asks a run to stop before its next document.
    auto *detiene = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // Outside a run ocupado_ is false, so an Escape pressed then leaves no stop request behind.
    connect(detiene, &QShortcut::activated, this, [this] { detener_ = ocupado_; });

    // The panels over the side bar scroll on a short screen; the commands
    // below them never do.
    auto *paneles = new QWidget(this);
    auto *capaPaneles = new QVBoxLayout(paneles);
    capaPaneles->setContentsMargins(0, 0, 0, 0);
    capaPaneles->setSpacing(ui::TwipsAPixeles(40));
    for (QWidget *w : {static_cast<QWidget *>(Picture2), static_cast<QWidget *>(Picture3_),
                       static_cast<QWidget *>(Picture9), static_cast<QWidget *>(Picture6)})
        capaPaneles->addWidget(w);
    capaPaneles->addStretch(1);
    auto *desplazaPaneles = new QScrollArea(this);
    desplazaPaneles->setObjectName(QStringLiteral("desplazamientoPaneles"));
    desplazaPaneles->setFrameShape(QFrame::NoFrame);
    desplazaPaneles->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    desplazaPaneles->setWidgetResizable(true);
    desplazaPaneles->setWidget(paneles);
    auto *izquierda = new QVBoxLayout;
    izquierda->setSpacing(ui::TwipsAPixeles(40));
    izquierda->addWidget(desplazaPaneles, 1);
    izquierda->addWidget(barra_);
    auto *columna = new QWidget(this);
    columna->setLayout(izquierda);
    // Wide enough for its captions in the fonts of this desktop, with room
    // for the scroll bar the panels take on a short screen.
    columna->setFixedWidth(std::max({ui::TwipsAPixeles(2900),
                                     fontMetrics().horizontalAdvance(QStringLiteral("Desde: 00/00/0000 ")) + 60,
                                     paneles->minimumSizeHint().width()
                                         + style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, desplazaPaneles)
                                         + 2 * izquierda->contentsMargins().left()}));
    auto *cuerpo = new QHBoxLayout;
    cuerpo->addWidget(columna);
    auto *derecha = new QGridLayout;
    // The grid covers all nine cells and the panel of wrong dates shares the middle one, so it
    // lies over the list. The column stretches 1, 8 and 1 give it about eight tenths of the width.
    derecha->addWidget(APAGAR_, 0, 0, 3, 3);
    derecha->addWidget(SSPanel6_, 1, 1);
    derecha->setRowStretch(0, 1);
    derecha->setRowStretch(2, 1);
    derecha->setColumnStretch(0, 1);
    derecha->setColumnStretch(1, 8);
    derecha->setColumnStretch(2, 1);
    cuerpo->addLayout(derecha, 1);
    auto *todo = new QVBoxLayout(this);
    todo->setContentsMargins(0, 0, 0, 0);
    todo->addWidget(SSPanel1);
    todo->addLayout(cuerpo, 1);
    // The design's size, taller when the panels need it and a 1280×800 screen allows.
    const int alto = std::max(ui::TwipsAPixeles(8400, Qt::Vertical),
                              std::min(paneles->sizeHint().height() + barra_->minimumSizeHint().height()
                                           + SSPanel1->sizeHint().height() + 2 * ui::TwipsAPixeles(40),
                                       740));
    // Contents that ask for 900 pixels get 740, unless the design's own height is greater, and the
    // panels scroll for the rest.
    resize(ui::TwipsAPixeles(11610), alto);
}

// The starting width of a column in twips, and 0 for one without a width of its own. cabecera sets
// these widths and resizeEvent adds the spare room to them, never to the current widths, so
// repeated resizing does not make the columns grow without end.
int FAUTO::anchoBase(int col) const
{
    // A date or a phone always fits its column, whatever the font.
    const int fecha = ui::PixelesATwips(APAGAR_->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 10);
    switch (col) {
    case C::Concepto:
        return 2150;
    case C::Total:
        return 1200;
    case C::Vencimiento:
    case C::Telefono:
    case C::Baja:
        return std::max(960, fecha);
    case C::Domiciliacion:
        return 2050;
    case C::Nombre:
        return 2000;
    case C::Facturar:
        return std::max(200, ui::PixelesATwips(22));
    default:
        return 0;
    }
}

void FAUTO::resizeEvent(QResizeEvent *evento)
{
    QWidget::resizeEvent(evento);
    // The spare width of a wide grid goes to the concept, the account and the
    // name; the tick column keeps the width its box needs.
    const int ancho = ui::PixelesATwips(APAGAR_->viewport()->width());
    // At 10010 twips or less there is no room to share out and the widths are left alone.
    if (ancho <= 10010)
        return;
    int usado = 0;
    for (int c = C::Concepto; c <= C::Facturar; ++c)
        usado += anchoBase(c);
    // With 900 twips to spare a share is 100: the concept gets 400 more, the account 200 and the
    // name 350.
    const double sobra = double(ancho - usado) / 9;
    if (sobra <= 0)
        return;
    APAGAR_->setColWidth(C::Concepto, anchoBase(C::Concepto) + int(std::lround(4 * sobra)));
    APAGAR_->setColWidth(C::Domiciliacion, anchoBase(C::Domiciliacion) + int(std::lround(2 * sobra)));
    APAGAR_->setColWidth(C::Nombre, anchoBase(C::Nombre) + int(std::lround(3.5 * sobra)));
}

// Gives null for a number that has no label.
QLabel *FAUTO::Etiqueta(int numero) const
{
    return etiquetas_.value(numero);
}

// Sets the columns, the two heading rows and their formats. The first row has the same text in
// every column, which lets the merge show it as one heading across the grid; the second names each
// column.
void FAUTO::cabecera()
{
    APAGAR_->setCols(C::Numero);
    APAGAR_->setRows(2);
    APAGAR_->setFixedRows(2);
    APAGAR_->setFixedCols(0);
    // The captions are taken by column number, so a column added to ColumnasVencimiento needs its
    // caption at the same place; without it the loop would read past the end of the array.
    const char *const titulos[] = {"Cliente", "Articulo", "Concepto", "Total", "Vencto.", "Telefono", "Domiciliación",
                                   "Baja", "Cliente", "F", "%IVA+REC", "CODIVA", "%REC", "PGC", "TPV", "%IRPF",
                                   "UNID", "Repre", "Serie", "Linea", "Precio"};
    for (int c = 0; c < C::Numero; ++c) {
        APAGAR_->setTextMatrix(0, c, QStringLiteral("Vencimientos del periodo"));
        APAGAR_->setTextMatrix(1, c, QString::fromUtf8(titulos[c]));
        APAGAR_->setFixedAlignment(c, Qt::AlignCenter);
        APAGAR_->setColEditable(c, false);
    }
    APAGAR_->setMergeCells(ui::FlexGrid::MergeFixedOnly);
    APAGAR_->setMergeRow(0, true);
    for (int c = C::Concepto; c <= C::Facturar; ++c)
        APAGAR_->setColWidth(c, anchoBase(c));
    // Hidden columns are still filled and used: the client column is the sort key and the place
    // where filaTotal() looks for the total row.
    for (int c : {int(C::Cliente), int(C::Articulo), int(C::Baja)})
        APAGAR_->setColHidden(c, true);
    for (int c = C::IvaRecargo; c < C::Numero; ++c)
        APAGAR_->setColHidden(c, true);
    APAGAR_->setColFormat(C::Total, Importe);
    APAGAR_->setEditable(false);
}

// Looks up the saint by day and month, the day first. Without a row or on a database error
// SantoDelDia keeps the value it had, and the window opens all the same.
void FAUTO::leersanto()
{
    try {
        if (data::BuscaFila(data::RsSANTOS, QStringLiteral("SANTOSnum"), {double(hoy_.day()), double(hoy_.month())}))
            SantoDelDia = data::TextoDeCampo(data::RsSANTOS, "DESCRISANTOS").value_or(QString()).trimmed();
    } catch (const dao::Error &) {
    }
}

// The command is taken out of the bar instead of being disabled, so this has to run after
// construye has added it.
void FAUTO::LEERCICLOS33()
{
    // Without delivery notes in the sales cycle there is no "&Albaranes".
    const QString paso = campoCiclos("CICDOCU3");
    if (documents::NumeroInicial(paso) == 0)
        if (ui::SideBarGroup *g = barra_->Groups(1))
            g->Remove(QStringLiteral("ALBARAN"));
}

void FAUTO::LEERENTIDADES()
{
    codigoGuardado(etiquetas_[21], data::RsENTIDAD, "ENTIDADINDICE", "ENTCODIGO");
}

void FAUTO::LeerFormasDePago()
{
    codigoGuardado(etiquetas_[20], data::RsFORMASPAGO, "FORMASPAGOINDICE", "FORMCODIGO");
}

// Looks the label's code up in the table and, when found, replaces it with the code as stored
// there. The result stays in the label, from where genera takes it.
void FAUTO::codigoGuardado(QLabel *etiqueta, const dao::RecordsetRef &tabla, const char *indice, const char *campo)
{
    // A code not on file stays as it was chosen.
    try {
        if (data::BuscaFila(tabla, QLatin1String(indice), {etiqueta->text().trimmed()}))
            etiqueta->setText(data::TextoDeCampo(tabla, campo).value_or(etiqueta->text()));
    } catch (const dao::Error &) {
    }
}

// Takes type, surcharge and account for the current CodigoImpuesto, which has to be set before the
// call.
void FAUTO::LeerIVAS()
{
    const TasasImpuesto t = LeeTasasImpuesto(CodigoImpuesto);
    PorcentajeImpuesto = t.tipo;
    PorcentajeRecargo = t.recargo;
    AdonImpuesto = t.adon;
}

void FAUTO::LeerIRPF()
{
    // Only the type is taken for the withholding. The other two are set to zero so that values
    // left by LeerIVAS are not carried along.
    PorcentajeRecargo = 0;
    AdonImpuesto = 0;
    PorcentajeImpuesto = LeeTasasImpuesto(CodigoImpuesto).tipo;
}

// Searches again from an empty list. Cutting the grid to its two heading rows first drops the old
// items, their ticks and the total row; with redrawing off the user does not see the list being
// emptied and filled.
void FAUTO::nuevaBusqueda()
{
    masters::PunteroOcupado ocupado;
    APAGAR_->setRedraw(false);
    APAGAR_->setRows(2);
    buscarvencimientos();
    APAGAR_->setRedraw(true);
}

// Expects the grid already cut to its heading rows, as nuevaBusqueda leaves it.
void FAUTO::buscarvencimientos()
{
    for (int n = 10; n <= 15; ++n)
        etiquetas_[n]->clear();
    ProgressBar1_->setValue(0);
    // The progress is held at 100 because QProgressBar ignores a value beyond its range.
    const BusquedaVencimientos b = BuscaVencimientos(DTPicker1_->date(), DTPicker2_->date(), Check2_->isChecked(),
                                                     [this](int p) { ProgressBar1_->setValue(std::min(p, 100)); });
    // With a wrong due date in the client files no item is listed, not even the good ones, and the
    // list stays empty. The question has "No" as its default answer.
    if (b.fechasInvalidas) {
        if (ui::dialogos().MsgBox(
                QStringLiteral("Existen vencimientos invalidos en las fichas de clientes ¿Desea verlos ahora?"),
                ui::vbYesNo | ui::vbInformation | ui::vbDefaultButton2, TituloAvisos)
            == ui::vbYes)
            muestraInvalidos();
        ProgressBar1_->setValue(100);
        sumaSeleccion();
        return;
    }
    // Items start at row 2, under the headings: three items take rows 2 to 4 of 5, and
    // TotalizaVencimientos() then adds the total as row 5.
    APAGAR_->setRows(2 + int(b.filas.size()));
    int fila = 2;
    for (const FilaVencimiento &f : b.filas) {
        // The tick column gets no text, as its cell shows a check box, which starts unticked.
        for (int c = 0; c < C::Numero; ++c)
            if (c != C::Facturar)
                APAGAR_->setTextMatrix(fila, c, f[size_t(c)]);
        // The item as it was found stays behind its row, wherever a sort moves it.
        APAGAR_->setRowData(fila, QVariant::fromValue(f));
        APAGAR_->setCellChecked(ui::CellRange(fila, C::Facturar), ui::FlexGrid::Unchecked);
        ++fila;
    }
    TotalizaVencimientos();
    ProgressBar1_->setValue(100);
    sumaSeleccion();
}

void FAUTO::muestraInvalidos()
{
    vsmalos_->setCols(5);
    // Going back to the heading row alone drops the lines of an earlier opening, which would
    // otherwise be repeated.
    vsmalos_->setRows(1);
    vsmalos_->setFixedRows(1);
    vsmalos_->setFixedCols(0);
    // Client and article take two columns each. Their equal captions side by side are merged into
    // one heading over both.
    const char *const titulos[] = {"Cliente", "Cliente", "Artículo", "Artículo", "Vencimiento"};
    for (int c = 0; c < 5; ++c) {
        vsmalos_->setTextMatrix(0, c, QString::fromUtf8(titulos[c]));
        vsmalos_->setFixedAlignment(c, Qt::AlignCenter);
    }
    vsmalos_->setMergeCells(ui::FlexGrid::MergeFixedOnly);
    vsmalos_->setMergeRow(0, true);
    const int anchos[] = {1200, 2700, 1200, 2700};
    for (int c = 0; c < 4; ++c)
        vsmalos_->setColWidth(c, anchos[c]);
    for (const std::array<QString, 5> &m : VencimientosInvalidos())
        vsmalos_->AddItem(QStringList{m[0], m[1], m[2], m[3], m[4]}.join(u'\t'));
    SSPanel6_->show();
    // The panel shares its place with the grid, so it has to be brought to the front to be seen.
    SSPanel6_->raise();
}

// Gives the row of the total, or -1 when there is none. Only the last row is looked at, so after a
// sort the total has to be taken out and added again, as preparaReja does.
int FAUTO::filaTotal() const
{
    const int ultima = APAGAR_->Rows() - 1;
    if (ultima < 2 || APAGAR_->TextMatrix(ultima, C::Cliente).toUpper() != QLatin1String("TOTAL"))
        return -1;
    return ultima;
}

// Copies the items out of the grid in the order of its rows, each with its tick. As they are
// copies, a new search does not change what a caller already holds.
std::vector<VencimientoMarcado> FAUTO::Vencimientos() const
{
    std::vector<VencimientoMarcado> v;
    const int total = filaTotal();
    for (int fila = 2; fila < APAGAR_->Rows(); ++fila) {
        // The total row and rows without a check box are not items. The check on the row data
        // below also leaves out a row that was never filled from a search.
        if (fila == total || APAGAR_->CellChecked(fila, C::Facturar) == ui::FlexGrid::NoCheckbox)
            continue;
        const QVariant linea = APAGAR_->RowData(fila);
        if (!linea.canConvert<FilaVencimiento>())
            continue;
        VencimientoMarcado m;
        m.fila = linea.value<FilaVencimiento>();
        m.marcado = APAGAR_->CellChecked(fila, C::Facturar) == ui::FlexGrid::Checked;
        v.push_back(m);
    }
    return v;
}

// Adds the total row and fills labels 10 to 15. The list must have no total row when this is
// called, or it would end up with two; a new search and preparaReja both see to that.
void FAUTO::TotalizaVencimientos()
{
    std::vector<FilaVencimiento> filas;
    for (const VencimientoMarcado &m : Vencimientos())
        filas.push_back(m.fila);
    for (int fila = 2; fila < APAGAR_->Rows(); ++fila)
        APAGAR_->setCellAlignment(ui::CellRange(fila, C::Total), Qt::AlignRight | Qt::AlignVCenter);
    // An empty list gets no total row, and its figures are left blank instead of showing zeros.
    if (filas.empty()) {
        for (int n = 10; n <= 15; ++n)
            etiquetas_[n]->clear();
        return;
    }
    // The namespace is needed: inside the class the bare name means this method, which hides the
    // free function.
    const TotalesVencimientos t = finance::TotalizaVencimientos(filas);
    const int total = APAGAR_->Rows();
    APAGAR_->setRows(total + 1);
    // The client column is hidden, yet filaTotal() recognises the row by this text, so it cannot
    // be left out.
    APAGAR_->setTextMatrix(total, C::Cliente, QStringLiteral("Total"));
    APAGAR_->setTextMatrix(total, C::Concepto, QStringLiteral("Total")); // the caption in sight
    APAGAR_->setTextMatrix(total, C::Total, ui::FormateaNumero(t.total, Importe));
    const ui::CellRange fila(total, 0, total, C::Numero - 1);
    APAGAR_->setCellBackColor(fila, QColor(0, 0, 255));
    APAGAR_->setCellForeColor(fila, Qt::white);
    APAGAR_->setCellFontBold(fila, false);
    APAGAR_->setCellAlignment(ui::CellRange(total, C::Total), Qt::AlignRight | Qt::AlignVCenter);
    etiquetas_[10]->setText(QString::number(t.recibos));
    etiquetas_[15]->setText(APAGAR_->TextMatrix(total, C::Total));
    etiquetas_[12]->setText(QString::number(t.caja));
    etiquetas_[13]->setText(ui::FormateaNumero(t.importeCaja, Importe));
    etiquetas_[11]->setText(QString::number(t.banco));
    etiquetas_[14]->setText(ui::FormateaNumero(t.importeBanco, Importe));
}

// Called after a search and after each change of ticks. Counting the whole list again keeps labels
// 16 and 17 right without a running sum that could drift from the grid.
void FAUTO::sumaSeleccion()
{
    // The figures are the ticked rows of the list as it stands now.
    std::vector<FilaVencimiento> marcadas;
    for (const VencimientoMarcado &m : Vencimientos())
        if (m.marcado)
            marcadas.push_back(m.fila);
    const TotalesVencimientos t = finance::TotalizaVencimientos(marcadas);
    etiquetas_[17]->setText(QString::number(t.recibos));
    etiquetas_[16]->setText(ui::FormateaNumero(t.total, Importe));
}

// Turns the tick of one item over, for the click and for the space bar alike.
void FAUTO::marca(int fila)
{
    const ui::FlexGrid::CellCheck c = APAGAR_->CellChecked(fila, C::Facturar);
    // The total row takes no tick, nor does the list while a run goes on.
    if (ocupado_ || fila < 2 || fila == filaTotal() || c == ui::FlexGrid::NoCheckbox)
        return;
    APAGAR_->setCellChecked(ui::CellRange(fila, C::Facturar),
                            c == ui::FlexGrid::Checked ? ui::FlexGrid::Unchecked : ui::FlexGrid::Checked);
    sumaSeleccion();
}

// Turns over the tick of each item and leaves the total row out. Redrawing is off meanwhile, so
// that the change shows in one go.
void FAUTO::SELECCIONLINEAS()
{
    if (APAGAR_->Rows() > 2) {
        APAGAR_->setRedraw(false);
        const int total = filaTotal();
        for (int fila = 2; fila < APAGAR_->Rows(); ++fila) {
            const ui::FlexGrid::CellCheck c = APAGAR_->CellChecked(fila, C::Facturar);
            if (fila == total || c == ui::FlexGrid::NoCheckbox)
                continue;
            APAGAR_->setCellChecked(ui::CellRange(fila, C::Facturar),
                                    c == ui::FlexGrid::Checked ? ui::FlexGrid::Unchecked : ui::FlexGrid::Checked);
        }
        APAGAR_->setRedraw(true);
        // The caption itself holds the state: it changes between the two texts at each call. The
        // comparison needs the exact text given in construye, ampersand included.
        if (ui::SideBarItem *todos = barra_->Groups(1) ? barra_->Groups(1)->Item(QStringLiteral("TODOS")) : nullptr)
            todos->setText(todos->Text() == QLatin1String("&Selec. Todos") ? QStringLiteral("&Deselc. Todos")
                                                                          : QStringLiteral("&Selec. Todos"));
    }
    sumaSeleccion();
}

// Sorts the items by client and puts the total back at the end. The old total row has to go first,
// or the sort would place it among the clients. With `redibuja` the grid is not redrawn until it
// is sorted.
void FAUTO::preparaReja(bool redibuja)
{
    if (redibuja)
        APAGAR_->setRedraw(false);
    // Going from the last row up, a removal does not shift the rows still to be looked at.
    for (int fila = APAGAR_->Rows() - 1; fila >= 2; --fila)
        if (APAGAR_->TextMatrix(fila, C::Cliente).toUpper() == QLatin1String("TOTAL"))
            APAGAR_->RemoveItem(fila);
    APAGAR_->setCol(C::Cliente);
    APAGAR_->Sort(ui::FlexGrid::SortGenericAscending, C::Cliente);
    if (redibuja)
        APAGAR_->setRedraw(true);
    // This both adds the total row again and works out its figures anew.
    TotalizaVencimientos();
}

void FAUTO::Orden(const QString &clave)
{
    // A run processes events, so a click on the side bar can arrive in the middle of it. Without
    // this check a second run could start inside the first.
    if (ocupado_)
        return;
    if (clave == QLatin1String("TODOS")) {
        // Sorting before a run makes the items reach it client by client, since Vencimientos()
        // follows the order of the grid. The listing below does not sort and shows the order on
        // screen.
        preparaReja(false);
        SELECCIONLINEAS();
    } else if (clave == QLatin1String("ALBARAN")) {
        preparaReja(false);
        GENERARALBARANES();
    } else if (clave == QLatin1String("FACTURA")) {
        preparaReja(true);
        GENERARFACTURAS();
    } else if (clave == QLatin1String("LISTADOGEN")) {
        ImprimeResumenAutomatica();
    } else if (clave == QLatin1String("AYUDA")) {
        masters::PunteroOcupado ocupado;
        devices::lanzador().MuestraAyuda(QStringLiteral("html\\torv33xd.htm"));
    } else if (clave == QLatin1String("SALIR")) {
        salir();
    }
}

void FAUTO::GENERARFACTURAS() { genera(QStringLiteral("FACT")); }

void FAUTO::GENERARALBARANES() { genera(QStringLiteral("ALBA")); }

// Runs the whole job for "FACT" or "ALBA": generates the documents, searches again and, if asked,
// opens the print dialog. ocupado_ has to be true before the first event is processed, and
// detener_ is cleared so that a stop asked of an earlier run does not end this one.
void FAUTO::genera(const QString &tipo)
{
    masters::PunteroOcupado ocupado;
    ocupado_ = true;
    detener_ = false;
    OpcionesGeneracion o;
    o.tipoDocumento = tipo;
    // An empty text here means that the user chose no payment method or bank for the run.
    o.formaPago = etiquetas_[20]->text().trimmed();
    o.banco = etiquetas_[21]->text().trimmed();
    o.fecha = hoy_;
    // Opens the client window when the generator asks for one. The code travels through the shared
    // search values, so it has to be set before the window opens, and both values are cleared
    // afterwards so that a later search does not find them.
    o.ventanas.AltaCliente = [this](const QString &codigo) {
        session::ValoresBusqueda &v = session::busqueda();
        v.CodigoACrear = codigo;
        session::CatalogoVentanas::instancia().MuestraModal(QStringLiteral("Clientes"), this);
        v.CodigoACrear.clear();
        v.CodigoSeleccionado.clear();
    };
    // Called by the generator with the documents done and their total; false asks it to stop.
    o.sigue = [this](int hechos, int total) {
        // Three of eight documents show as 37. A total of zero counts as finished and avoids the
        // division.
        ProgressBar1_->setValue(total > 0 ? hechos * 100 / total : 100);
        // Lets the bar repaint and the Escape key arrive; detener_ is read after it, so a key
        // pressed during the last document counts at once.
        QApplication::processEvents();
        return !detener_;
    };
    // The generator gets all the items with their ticks, not just the ticked ones.
    ultima_ = GeneraDocumentos(Vencimientos(), o);
    ocupado_ = false;

    // The new search comes before the message and the printing, so the list behind them already
    // shows what is pending after the run. It also drops the ticks, which belonged to the former
    // rows.
    nuevaBusqueda();
    if (ultima_.detenida)
        ui::dialogos().MsgBox(QStringLiteral("Se ha detenido la facturación automática después de %1 documentos. Los "
                                             "vencimientos que faltaban siguen pendientes.")
                                  .arg(ultima_.documentos),
                              ui::vbOKOnly | ui::vbInformation, TituloAvisos);
    if (Check1_->isChecked())
        imprime(tipo, ultima_);
}

// Fills the shared report parameters for the documents of the run and opens the report dialog,
// which works from them. Template, printer, databases, number range and title have to be set
// before it is shown.
void FAUTO::imprime(const QString &tipo, const ResultadoGeneracion &r)
{
    const bool factura = tipo == QLatin1String("FACT");
    report::ParametrosInforme &p = report::parametrosInforme();
    const QString plantilla = campoCiclos(factura ? "DOCCICDOCU4" : "DOCCICDOCU3");
    // A template whose path is not found is passed on as an empty text.
    p.InformePlantilla = report::RutaPlantilla(plantilla).value_or(QString());
    const QString carpeta = sesion().CarpetaEmpresa;
    const QString ejercicio = sesion().EjercicioActivo.trimmed();
    // The year is part of the name: "FACTURAS" in 2024 gives "FACTURAS2024.MDB". The folder is
    // joined as it is, so it has to end in its separator.
    const auto fichero = [&](const char *nombre) { return carpeta + QLatin1String(nombre) + ejercicio + QStringLiteral(".MDB"); };
    // The report's tables in order take the dialog's entries 1, 2, 3, 5 ... 9.
    static const int entradas[] = {1, 2, 3, 5, 6, 7, 8, 9};
    const QStringList bases = factura ? QStringList{carpeta + QStringLiteral("CLIENTES.MDB"), carpeta + QStringLiteral("IMAGENES.MDB"),
                                                    fichero("FACTURAS"), fichero("FACTURAS"), fichero("ALBARANES"),
                                                    carpeta + QStringLiteral("ARTICULOS.MDB"), fichero("caducidades"),
                                                    carpeta + QStringLiteral("RECIBOSCARTERA.MDB")}
                                      : QStringList{carpeta + QStringLiteral("CLIENTES.MDB"), carpeta + QStringLiteral("IMAGENES.MDB"),
                                                    fichero("ALBARANES"), fichero("ALBARANES")};
    // For invoices the eighth database goes to entry 9; for delivery notes the four go to entries
    // 1, 2, 3 and 5. Entry 4 is not touched here. The order of the lists above must therefore
    // follow the order of the report's tables.
    for (int i = 0; i < bases.size(); ++i)
        p.InformeBases[size_t(entradas[i])] = bases[i];
    p.InformeTipo = factura ? 1 : 2;
    p.ImpresoraPreferida = campoCiclos(factura ? "CICPRINTER4" : "CICPRINTER3");
    // The range of the documents this run stored.
    if (factura) {
        p.DesdeFacturas = r.primero;
        p.HastaFacturas = r.ultimo;
    } else {
        p.DesdeAlbaranes = r.primero;
        p.HastaAlbaranes = r.ultimo;
    }
    // The numbers are doubles. Format 'f' without decimals writes 1234567 in full, where the
    // default one would give 1.23457e+06.
    const auto numero = [](double n) { return u' ' + QString::number(n, 'f', 0); };
    p.InformeTitulo = (factura ? QStringLiteral("Impresión de Facturas. Desde el número ")
                               : QStringLiteral("Impresión de Albaranes. Desde el número "))
                      + numero(r.primero) + QStringLiteral(" hasta el número ") + numero(r.ultimo) + u'.';
    report::MuestraDialogoInforme(this);
}

// Lists the items on screen, ticked or not, in a preview window. The items are first copied for
// the report, then the job is made and composed; a step that fails leaves `doc` empty, so one
// message serves them all, with the reason when there is one.
void FAUTO::ImprimeResumenAutomatica()
{
    masters::PunteroOcupado ocupado;
    std::vector<FilaVencimiento> filas;
    for (const VencimientoMarcado &m : Vencimientos())
        filas.push_back(m.fila);
    QString error;
    std::unique_ptr<report::TrabajoInforme> t;
    if (CopiaResumen(filas, &error))
        t = TrabajoResumen(&error);
    std::optional<report::DocumentoInforme> doc;
    if (t) {
        // The title is read from the shared parameters once the job exists, and has to be set
        // before the document is composed.
        t->FijaTitulo(report::parametrosInforme().InformeTitulo.trimmed());
        doc = t->Compone(&error);
    }
    if (!doc) {
        ui::dialogos().MsgBox(QStringLiteral("No se puede mostrar el listado de la facturación automática.")
                                  + (error.isEmpty() ? QString() : u'\n' + error),
                              ui::vbOKOnly | ui::vbExclamation, TituloAvisos);
        return;
    }
    // The preview has no parent, so it is a window of its own and deletes itself when closed. The
    // guarded pointer kept in vistas_ turns null then, and closeEvent can close those still open.
    auto *vista = new report::VistaPrevia(std::move(*doc));
    vista->setAttribute(Qt::WA_DeleteOnClose, true);
    vistas_.emplace_back(vista);
    vista->showMaximized();
}

void FAUTO::salir()
{
    // Set before close(), because closeEvent runs inside that call and reads it.
    porSalir_ = true;
    close();
}

// Each time the window becomes the active one, its name is put on the main bar.
bool FAUTO::event(QEvent *evento)
{
    if (evento->type() == QEvent::WindowActivate)
        data::MensajeBarraPrincipal(QStringLiteral("Facturación automática"));
    return QWidget::event(evento);
}

bool FAUTO::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == Picture13_ && evento->type() == QEvent::MouseButtonDblClick)
        SSPanel6_->hide();
    // The event is passed on in either case, so the button still behaves as a button.
    return QWidget::eventFilter(objeto, evento);
}

// Closes the previews still open, clears the panel's dates and tells the receivers that the window
// is gone.
void FAUTO::closeEvent(QCloseEvent *evento)
{
    // A run is never left half-way by closing the window.
    if (ocupado_) {
        // The refused close also forgets that the exit command was used, so that a later close is
        // judged on its own.
        porSalir_ = false;
        evento->ignore();
        return;
    }
    // Previews the user has already closed are null here and are passed over.
    for (const QPointer<QWidget> &v : vistas_)
        if (v)
            v->close();
    vistas_.clear();
    session::ValoresMando &m = session::mando();
    const bool desdePanel = !m.PanelDesde.trimmed().isEmpty() && !m.PanelHasta.trimmed().isEmpty();
    m.PanelDesde.clear();
    m.PanelHasta.clear();
    // Set before the signal, so that the destructor does not emit it again even if a receiver
    // deletes the window.
    descargada_ = true;
    // The signal carries false only when the start panel opened the window and it was closed by
    // some other way than the exit command; in the other cases it carries true.
    emit Descargada(porSalir_ || !desdePanel);
    QWidget::closeEvent(evento);
}

} // namespace torvex::finance
