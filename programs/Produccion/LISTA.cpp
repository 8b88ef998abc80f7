/*
 * Runs a modal report dialog that takes its input from the shared report parameters: the kind
 * found there picks a row of kClases, and that row decides which number range is shown and edited
 * and which selection formula is built. Edits in the number boxes go straight into the parameters,
 * while the date pickers are read only when the selection is built. Each preview or print opens a
 * fresh job, points its tables at the files, sets formulas and selection, and lays it out. The
 * parameters must be filled before construction, since the constructor reads them, and the
 * destructor empties them.
 */
#include "programs/Produccion/LISTA.h"

#include "data/empresa/BarraPrincipal.h"
#include "masters/marco/PeticionListado.h"
#include "masters/marco/PiezasMaestro.h"
#include "platform/core/Reloj.h"
#include "platform/report/DialogoInforme.h"
#include "platform/report/Formula.h"
#include "platform/report/Impresoras.h"
#include "platform/report/ParametrosInforme.h"
#include "platform/report/TrabajoInforme.h"
#include "platform/report/VistaPrevia.h"
#include "platform/ui/CommandBarTool.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/Formats.h"
#include "platform/ui/SideBar.h"
#include "platform/ui/SideBarGroup.h"
#include "programs/Produccion/FIpEscan.h"
#include "programs/Produccion/FIpProd.h"
#include "programs/Produccion/ProdMain.h"
#include "reports/dialogo/ArbolImpresoras.h"
#include "reports/dialogo/ImpresionInforme.h"
#include "reports/dialogo/SeleccionInforme.h"
#include "reports/dialogo/ValoresLista.h"
#include "session/busqueda/ValoresBusqueda.h"
#include "session/inicio/EstadoSesion.h"
#include "session/inicio/VersionPrograma.h"
#include "session/mando/HOTLINE.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace torvex::produccion {

namespace {

const QString kTitulo = QStringLiteral("Produccion");

// What a document kind's range needs: the pair of InformeRangos it shows,
// the lookup behind its boxes, and the pieces of its selection.
struct ClaseDocumento {
    int tipo;
    int par; // 1 invoices, 2 delivery notes, 3 orders, 4 quotations
    // Handed to EligeEnBusqueda by both magnifier buttons; what that lookup returns goes into the
    // number boxes as it comes.
    int busqueda;
    const char *numero; // field of the number, before " in "
    const char *serie;  // the series condition, before the quoted series
    // Null makes EstableceSeleccion build the date condition from the text of the invoice date
    // field instead of calling ListaDeFechas.
    const char *fechas; // opening of the date list
};

// Kinds share pairs: 3 and 5 both edit the orders pair, 2 and 7 the delivery notes, 1 and 8 the
// invoices. EstableceSeleccion dereferences the result of par() for any kind found here, and par()
// answers only for 1 to 4, so a new row needs a pair in that range.
const ClaseDocumento kClases[] = {
    {1, 1, 27, "{FacturaTabla.FACTURANumero} in ", " AND {FacturaTabla.FACTURACanal} = ", nullptr},
    {2, 2, 26, "{AlbaranesTabla.ALBARANNumero} in ", " AND {AlbaranesTabla.ALBARANCanal} = ",
     "{ALBARANESTabla.ALBARANFecha} in ["},
    {3, 3, 25, "{PEDIDOSTabla.PEDIDOSNumero} in ", " AND {PEDIDOSTabla.PEDIDOSCanal} = ",
     "{PEDIDOSTabla.PEDIDOSFecha} in ["},
    {4, 4, 22, "{PresupuestoTabla.PRECOMNumero} in ", " AND {PresupuestoTabla.PRECOMCanal} = ",
     "{PresupuestoTabla.PRECOMFecha} in ["},
    {5, 3, 28, "{ComprasPedidosTabla.ComprasPedidosNumero} in ", " AND {ComprasPedidosTabla.ComprasPedidosCanal} = ",
     "{COMPRASPEDIDOSTabla.COMPRASPEDIDOSFecha} in ["},
    {7, 2, 29, "{ComprasAlbaranesTabla.COMPRASALBARANNumero} in ",
     " AND {ComprasAlbaranesTabla.COMPRASALBARANCanal} = ", "{COMPRASAlbaranesTabla.COMPRASAlbaranFecha} in ["},
    {8, 1, 30, "{ComprasFacturaTabla.COMPRASFacturaNumero} in ", " AND {ComprasFacturaTabla.COMPRASFacturaCanal} = ",
     "{ComprasFacturaTabla.COMPRASFacturaFecha} in ["},
};

// Read anew at each call, so the row, the pair and the selection follow InformeTipo as it stands
// at that moment.
int tipoActual() { return int(report::parametrosInforme().InformeTipo); }

// Gives null for a kind without a row, such as 0 or 3000, so callers have to test the result
// before using it.
const ClaseDocumento *clase()
{
    for (const ClaseDocumento &c : kClases)
        if (c.tipo == tipoActual())
            return &c;
    return nullptr;
}

// The from and to ends of the pair of the current kind; none for a kind
// without a range.
std::pair<double *, double *> par()
{
    const ClaseDocumento *c = clase();
    report::ParametrosInforme &p = report::parametrosInforme();
    // Pointers rather than copies, so that alCambiarCaja and ordenaRango write into the parameters
    // themselves. Both are set or both are null, hence testing the first is enough. Kind 7, for
    // example, has par 2 and yields the delivery note pair.
    switch (c ? c->par : 0) {
    case 1:
        return {&p.DesdeFacturas, &p.HastaFacturas};
    case 2:
        return {&p.DesdeAlbaranes, &p.HastaAlbaranes};
    case 3:
        return {&p.DesdePedidos, &p.HastaPedidos};
    case 4:
        return {&p.DesdePresupuestos, &p.HastaPresupuestos};
    default:
        return {nullptr, nullptr};
    }
}

// Zero stands for an end not set and shows as an empty box, in step with alCambiarCaja, which
// empties a box whose text reads as 0.
QString numeroEnCaja(double n) { return n == 0 ? QString() : reports::TextoDeNumero(n); }

// A value between double quotes in a formula field, its quotes doubled.
QString formulaTexto(const QString &valor)
{
    QString v = valor;
    // Without the doubling, a quote inside the value would end the literal early: A"B becomes
    // StringVar YO; YO:="A""B".
    v.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QStringLiteral("StringVar YO; YO:=\"") + v + QLatin1Char('"');
}

// The company's name as the main bar's company box shows it after its code.
QString nombreEmpresa()
{
    ui::CommandBarTool *t = data::HerramientaBanda(QStringLiteral("EMPRIT"));
    // Skips the first six characters; a text of six or fewer gives an empty name, just as an
    // absent tool does.
    return t ? t->Text().mid(6) : QString();
}

// Year, month and day of a picker's date with their leading zeros.
QString piezasFecha(const QDate &d)
{
    // The offsets count on FormateaFecha giving day, month and year as dd/MM/yyyy: 05/03/2024 is
    // cut at 6, 3 and 0 and comes out as 2024 , 03 , 05, the argument order DateTime takes in the
    // formula.
    const QString t = ui::FormateaFecha(d);
    return t.mid(6, 4) + QStringLiteral(" , ") + t.mid(3, 2) + QStringLiteral(" , ") + t.mid(0, 2);
}

// One text for the whole program, not one per dialog. Compone overwrites it at each run although
// it is const, and the text outlives the dialog, so TextoSeleccion still answers after closing.
QString &textoSeleccion()
{
    static QString t;
    return t;
}

// Starts without a parent; the dialog comes to own it once the layout that holds it is installed.
QFrame *panel(const char *nombre)
{
    auto *f = new QFrame;
    f->setObjectName(QString::fromLatin1(nombre));
    f->setFrameShape(QFrame::Panel);
    f->setFrameShadow(QFrame::Raised);
    f->setAutoFillBackground(true);
    return f;
}

QLabel *etiqueta(const char *nombre, const QString &texto)
{
    auto *l = new QLabel(texto);
    l->setObjectName(QString::fromLatin1(nombre));
    return l;
}

// A label that acts as a link: the other page of the range.
QLabel *enlace(const char *nombre, const QString &texto, QObject *filtro)
{
    QLabel *l = etiqueta(nombre, texto);
    l->setStyleSheet(QStringLiteral("color: #808080;"));
    l->setCursor(Qt::PointingHandCursor);
    // A QLabel has no click signal, so the press has to be caught in the dialog's eventFilter.
    l->installEventFilter(filtro);
    return l;
}

} // namespace

const QString &LISTA::TextoSeleccion() { return textoSeleccion(); }

// The order of the two calls matters: carga fills widgets that construye creates, and its setText
// calls already reach alCambiarCaja through the connections made there. The window is frameless,
// so the strip at the bottom carries the caption.
LISTA::LISTA(QWidget *padre) : QDialog(padre, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("LISTA"));
    setWindowTitle(QStringLiteral("Impresión de documentos"));
    construye();
    carga();
}

// The child widgets still exist here, because the base class deletes them only after this body
// ends, so descarga can still reach the boxes.
LISTA::~LISTA() { descarga(); }

void LISTA::construye()
{
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    label1_ = etiqueta("Label1", QString());
    label1_->setWordWrap(true);

    // The number page, with its grey shadow box behind.
    picture3_ = panel("Picture3");
    text1_ = new QLineEdit;
    text1_->setObjectName(QStringLiteral("Text1"));
    text2_ = new QLineEdit;
    text2_->setObjectName(QStringLiteral("Text2"));
    auto lupa = [this](const char *nombre) {
        auto *b = new QToolButton;
        b->setObjectName(QString::fromLatin1(nombre));
        b->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
        b->setAutoRaise(true);
        // Clicking the magnifier must not pull the focus out of the box being edited.
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    image1_ = lupa("Image1");
    image2_ = lupa("Image2");
    auto *filaNumeros = new QHBoxLayout(picture3_);
    filaNumeros->addWidget(etiqueta("Label2", QStringLiteral("Selección desde")));
    for (QWidget *w : std::initializer_list<QWidget *>{text1_, image1_, etiqueta("Label3", QStringLiteral("a")), text2_,
                                                        image2_})
        filaNumeros->addWidget(w);
    picture2_ = new QFrame;
    picture2_->setObjectName(QStringLiteral("Picture2"));
    picture2_->setStyleSheet(QStringLiteral("background: #808080;"));
    picture2_->setFixedHeight(4);

    // The date page, in the same place.
    picture6_ = panel("Picture6");
    auto fecha = [](const char *nombre) {
        auto *d = new QDateEdit;
        d->setObjectName(QString::fromLatin1(nombre));
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setCalendarPopup(true);
        return d;
    };
    fecha1_ = fecha("DTPicker1");
    fecha2_ = fecha("DTPicker2");
    auto *filaFechas = new QHBoxLayout(picture6_);
    filaFechas->addWidget(etiqueta("Label9", QStringLiteral("Selección desde")));
    for (QWidget *w : std::initializer_list<QWidget *>{fecha1_, etiqueta("Label8", QStringLiteral("a")), fecha2_})
        filaFechas->addWidget(w);
    filaFechas->addStretch(1);

    // The tab-like headers: the page showing in black, the other to click.
    picture4_ = panel("Picture4");
    auto *fila4 = new QHBoxLayout(picture4_);
    fila4->addWidget(etiqueta("Label4", QStringLiteral("Número")));
    label5_ = enlace("Label5", QStringLiteral("Fechas"), this);
    fila4->addWidget(label5_);
    picture5_ = panel("Picture5");
    auto *fila5 = new QHBoxLayout(picture5_);
    label7_ = enlace("Label7", QStringLiteral("Núme"), this);
    fila5->addWidget(label7_);
    fila5->addWidget(etiqueta("Label6", QStringLiteral("Fechas")));

    auto *rango = new QGridLayout;
    rango->setSpacing(0);
    // Both headers share cell 0,0 and both pages share cell 1,0; muestraFechas shows one of each,
    // so the switch happens in place.
    rango->addWidget(picture4_, 0, 0, Qt::AlignLeft);
    rango->addWidget(picture5_, 0, 0, Qt::AlignLeft);
    rango->addWidget(picture3_, 1, 0);
    rango->addWidget(picture6_, 1, 0);
    rango->addWidget(picture2_, 2, 0);

    // Printers, with a picture to their left and the copies to their right.
    arbol_ = new QTreeWidget;
    arbol_->setObjectName(QStringLiteral("TreeView1"));
    arbol_->setHeaderHidden(true);
    arbol_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    arbol_->setToolTip(QStringLiteral("Haga doble click sobre la impresora que desee activar como predeterminada."));
    arbol_->installEventFilter(this);
    connect(arbol_, &QTreeWidget::itemDoubleClicked, this, [this] { TreeView1_DblClick(); });
    auto *picture1 = new QLabel;
    picture1->setObjectName(QStringLiteral("Picture1"));
    picture1->setPixmap(style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(48, 48));
    combo1_ = new QComboBox;
    combo1_->setObjectName(QStringLiteral("Combo1"));
    auto *copias = new QVBoxLayout;
    copias->addWidget(etiqueta("Label10", QStringLiteral("Copias:")));
    copias->addWidget(combo1_);
    copias->addStretch(1);
    auto *medio = new QHBoxLayout;
    medio->addWidget(picture1, 0, Qt::AlignTop);
    medio->addWidget(arbol_, 1);
    medio->addLayout(copias);

    barra_ = new ui::SideBar;
    barra_->setObjectName(QStringLiteral("SSListBar1"));
    ui::SideBarGroup *g = barra_->AddGroup(QStringLiteral("Impresion"), QStringLiteral("Impresión"));
    g->Add(QStringLiteral("UNO"), QStringLiteral("&Visualizar"), style()->standardIcon(QStyle::SP_FileDialogContentsView));
    g->Add(QStringLiteral("DOS"), QStringLiteral("&Imprimir"), style()->standardIcon(QStyle::SP_DialogSaveButton));
    g->Add(QStringLiteral("TRES"), QStringLiteral("&Enviar"), style()->standardIcon(QStyle::SP_ArrowRight));
    g->Add(QStringLiteral("CUATRO"), QStringLiteral("&Salir"), style()->standardIcon(QStyle::SP_DialogCloseButton));
    barra_->setFixedWidth(ui::TwipsAPixeles(1755));
    barra_->installEventFilter(this);
    connect(barra_, &ui::SideBar::ItemClick, this, [this](const QString &, const QString &clave) { Comando(clave); });

    // Off the window: they lend their access keys and skip the range's ordering.
    const struct {
        const char *nombre, *texto;
        Qt::Key tecla;
        // -1 closes the dialog and Ninguno does nothing, so only Pantalla and Impresora reach
        // VISUALIZA.
        int modo;
    } botones[] = {{"Command1", "&Visualizar", Qt::Key_V, Pantalla},
                   {"Command2", "&Imprimir", Qt::Key_I, Impresora},
                   {"Command3", "&Salir", Qt::Key_S, -1},
                   {"Command4", "&Enviar", Qt::Key_E, Ninguno}};
    for (const auto &b : botones) {
        auto *boton = new QPushButton(QString::fromUtf8(b.texto), this);
        boton->setObjectName(QString::fromLatin1(b.nombre));
        boton->hide();
        // A hidden button's own access key does not fire, so a shortcut on the window presses the
        // button instead; click() works on a hidden button as long as it is enabled.
        auto *atajo = new QShortcut(QKeySequence(Qt::ALT | b.tecla), this);
        connect(atajo, &QShortcut::activated, boton, &QPushButton::click);
        // The mode is copied into the lambda because the table of buttons is local and gone by the
        // time one is pressed.
        connect(boton, &QPushButton::clicked, this, [this, modo = b.modo] {
            if (modo < 0)
                close();
            else if (modo != Ninguno)
                VISUALIZA(modo);
        });
    }

    auto *bajo = new QFrame;
    bajo->setObjectName(QStringLiteral("BAJO"));
    bajo->setStyleSheet(QStringLiteral("QFrame#BAJO { background: black; } QLabel { color: white; }"));
    bajo->installEventFilter(this);
    luz_ = new QLabel;
    luz_->setObjectName(QStringLiteral("imgob"));
    luz_->setFixedSize(ui::TwipsAPixeles(300), ui::TwipsAPixeles(300, Qt::Vertical));
    luz_->installEventFilter(this);
    auto *filaBajo = new QHBoxLayout(bajo);
    filaBajo->setContentsMargins(2, 2, 2, 2);
    filaBajo->addWidget(etiqueta("BAJOCaption", QStringLiteral("  Impresión de documentos")), 1);
    filaBajo->addWidget(luz_);

    auto *izquierda = new QVBoxLayout;
    izquierda->addWidget(label1_);
    izquierda->addLayout(rango);
    izquierda->addLayout(medio, 1);
    auto *cuerpo = new QHBoxLayout;
    cuerpo->addLayout(izquierda, 1);
    cuerpo->addWidget(barra_);
    auto *todo = new QVBoxLayout(this);
    todo->setContentsMargins(0, 0, 0, 0);
    auto *marco = new QVBoxLayout;
    marco->setContentsMargins(8, 8, 0, 0);
    marco->addLayout(cuerpo, 1);
    todo->addLayout(marco, 1);
    todo->addWidget(bajo);
    // The design size, unless the font needs more for the four commands.
    const QSize diseno(ui::TwipsAPixeles(8325), ui::TwipsAPixeles(4350, Qt::Vertical));
    setFixedSize(diseno.expandedTo(sizeHint()));

    // textChanged fires for setText as well as for typing, so values put in by carga and by the
    // lookups are stored through the same handler. Raising ordenando_ is the way to change a box
    // without that.
    connect(text1_, &QLineEdit::textChanged, this, [this] { alCambiarCaja(true); });
    connect(text2_, &QLineEdit::textChanged, this, [this] { alCambiarCaja(false); });
    connect(image1_, &QToolButton::clicked, this, &LISTA::Image1_Click);
    connect(image2_, &QToolButton::clicked, this, &LISTA::Image2_Click);
}

void LISTA::carga()
{
    CentraEnAreaDeTrabajo(this);
    luz_->setToolTip(QStringLiteral("Torvex.- Ver. %1.%2 Build %3")
                         .arg(session::VersionMayor)
                         .arg(session::VersionMenor)
                         .arg(session::VersionRevision));
    luz_->setPixmap(session::HOTLINE::LuzApagada());
    reports::LlenaArbolImpresoras(arbol_);
    const report::ParametrosInforme &p = report::parametrosInforme();
    label1_->setText(QStringLiteral("Torvex está preparado para la impresión del informe: ") + p.InformeTitulo.trimmed()
                     + QStringLiteral(". Por favor, seleccione los parámetros que considere oportunos:"));
    // The kind decides what shows, never what an earlier report left.
    const auto [desde, hasta] = par();
    // Has to come before the loop below: it shows the number page and its header, which a kind
    // without a range then hides again.
    muestraFechas(false);
    const bool rango = desde != nullptr;
    for (QWidget *w : std::initializer_list<QWidget *>{picture2_, picture3_, picture4_})
        w->setVisible(rango);
    if (rango) {
        // Both ends are copied before the boxes are filled, because setText runs alCambiarCaja,
        // which writes into these same two variables.
        const double d = *desde, h = *hasta;
        text1_->setText(numeroEnCaja(d));
        text2_->setText(numeroEnCaja(h));
    }
    // Both pickers start at today, so switching to the date page and changing nothing selects the
    // current day alone.
    fecha1_->setDate(Hoy());
    fecha2_->setDate(Hoy());
    // The combo is not editable, so this list sets the limits: 1 to 20 copies, starting at 1.
    for (int n = 1; n <= 20; ++n)
        combo1_->addItem(QString::number(n));
    combo1_->setCurrentIndex(0);
}

void LISTA::muestraFechas(bool fechas)
{
    // EstableceSeleccion reads this flag, so the page on view is the one that filters, while the
    // hidden page keeps its values for a later switch. The shadow bar is left alone, as it serves
    // both pages.
    porFechas_ = fechas;
    picture6_->setVisible(fechas);
    picture5_->setVisible(fechas);
    picture3_->setVisible(!fechas);
    picture4_->setVisible(!fechas);
}

bool LISTA::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::MouseButtonPress && (objeto == label5_ || objeto == label7_)) {
        if (objeto == label5_)
            Label5_Click();
        else
            Label7_Click();
        // The press is consumed here; other events go on through the base class.
        return true;
    }
    // The light is on while the mouse is over it, off over the rest.
    if (evento->type() == QEvent::Enter)
        luz_->setPixmap(objeto == luz_ ? session::HOTLINE::LuzEncendida() : session::HOTLINE::LuzApagada());
    return QDialog::eventFilter(objeto, evento);
}

void LISTA::Label5_Click()
{
    muestraFechas(true);
    fecha1_->setFocus();
}

void LISTA::Label7_Click()
{
    muestraFechas(false);
    text1_->setFocus();
}

// Stores each edit at once, so the parameters follow the boxes with no confirming step, and a
// preview or print can read them at any time.
void LISTA::alCambiarCaja(bool desde)
{
    // ordenaRango and descarga raise this flag to rewrite the boxes without storing anything.
    if (ordenando_)
        return;
    QLineEdit *caja = desde ? text1_ : text2_;
    const double valor = reports::NumeroDeTexto(caja->text());
    const auto extremos = par();
    // A kind without a range has no destination, and the number is dropped.
    if (double *destino = desde ? extremos.first : extremos.second)
        *destino = valor;
    // Text that reads as 0 is wiped, so typing 0 leaves the box empty. clear() fires textChanged
    // once more, but the text is then empty and the second pass ends at this test.
    if (valor == 0 && !caja->text().isEmpty())
        caja->clear();
}

// Works from the text of the boxes and swaps ends given backwards: 20 and 5 become 5 and 20, in
// the boxes and in the parameters. Equal ends, or ends already in order, leave the boxes
// untouched, but the pair is stored all the same.
void LISTA::ordenaRango()
{
    double d = reports::NumeroDeTexto(text1_->text()), h = reports::NumeroDeTexto(text2_->text());
    if (h < d) {
        std::swap(d, h);
        // Without the flag each setText would store its own end halfway through the swap; with it
        // the pair is written once, below.
        ordenando_ = true;
        text1_->setText(numeroEnCaja(d));
        text2_->setText(numeroEnCaja(h));
        ordenando_ = false;
    }
    const auto [desde, hasta] = par();
    if (desde) {
        *desde = d;
        *hasta = h;
    }
}

void LISTA::busca(bool desde)
{
    const ClaseDocumento *c = clase();
    if (!c)
        return;
    const QString elegido = masters::EligeEnBusqueda(c->busqueda, this);
    // Cleared whether or not something was chosen, so the session keeps no code from this lookup;
    // the choice lives on in elegido.
    session::busqueda().CodigoSeleccionado.clear();
    if (elegido.isEmpty())
        return;
    if (desde) {
        // The first lookup fills both ends and so gives a range of one document: choosing 120
        // selects 120 to 120. The focus then moves to the second box, where the end can be raised.
        text1_->setText(elegido);
        text2_->setText(elegido);
        text2_->setFocus();
    } else {
        text2_->setText(elegido);
    }
}

void LISTA::Image1_Click() { busca(true); }
void LISTA::Image2_Click() { busca(false); }

void LISTA::TreeView1_DblClick()
{
    QTreeWidgetItem *nodo = arbol_->currentItem();
    const QString clave = nodo ? nodo->data(0, Qt::UserRole).toString() : QString();
    if (!clave.startsWith(QLatin1Char('I')) || clave.size() < 2)
        return;
    // value() gives an empty name for an index outside the list, and the current printer then
    // stays as it was.
    const QString nombre = report::impresoras().Nombres().value(clave.mid(1).toInt());
    if (nombre.isEmpty())
        return;
    // VISUALIZA prints to this current printer, so merely highlighting another printer in the tree
    // does not change where the output goes.
    report::FijaImpresoraActual(nombre);
    ui::dialogos().MsgBox(QStringLiteral("HA CAMBIADO LA SELECCION DE SU IMPRESORA\nORBSEL ha instalado su impresora "
                                         "predeterminada en:\nImpresora: ")
                              + nombre + QLatin1Char('\n'),
                          ui::vbInformation, kTitulo);
}

void LISTA::Comando(const QString &clave)
{
    // Comes before the choice of command, so that VISUALIZA finds an ordered pair in the
    // parameters.
    ordenaRango();
    if (clave == QLatin1String("UNO"))
        VISUALIZA(Pantalla);
    else if (clave == QLatin1String("DOS"))
        VISUALIZA(Impresora);
    else if (clave == QLatin1String("CUATRO"))
        close();
}

// Takes the first source that applies: the open print window for kinds 3001 and 3000, then the
// date page, then the number page. If that window is not open, those two kinds have no row in
// kClases either and end with an empty text.
QString LISTA::EstableceSeleccion() const
{
    const int tipo = tipoActual();
    if (tipo == 3001)
        if (FIpEscan *f = FIpEscan::Abierto())
            return f->Seleccion();
    if (tipo == 3000)
        if (FIpProd *f = FIpProd::Abierto())
            return f->Seleccion();
    const ClaseDocumento *c = clase();
    if (!c)
        return {};
    if (porFechas_) {
        if (c->fechas)
            return reports::ListaDeFechas(QString::fromLatin1(c->fechas), fecha1_->date(), fecha2_->date());
        // The invoice date is treated as text: day, month and year are cut from positions 1, 4 and
        // 7, turned into a Date and compared with both picker dates at midnight.
        return QStringLiteral("DateVar FECHA;NumberVar Dia;NumberVar Mes;NumberVar Any;Dia:= "
                              "val(mid({FacturaTabla.FACTURAFecha},1,2)); Mes:= "
                              "val(mid({FacturaTabla.FACTURAFecha},4,2));Any:= "
                              "val(mid({FacturaTabla.FACTURAFecha},7,4));fecha:= Date (Any,Mes ,Dia);fecha in DateTime (")
               + piezasFecha(fecha1_->date()) + QStringLiteral(",00, 00, 00) to DateTime (")
               + piezasFecha(fecha2_->date()) + QStringLiteral(",00, 00, 00)");
    }
    const auto [desde, hasta] = par();
    // With kind 3 and the boxes at 10 and 20 this gives {PEDIDOSTabla.PEDIDOSNumero} in 10 to 20
    // AND {PEDIDOSTabla.PEDIDOSCanal} = followed by the current series as a formula literal. The
    // pointers need no test, since a kind with a row has a pair.
    return QString::fromLatin1(c->numero) + reports::TextoDeNumero(*desde) + QStringLiteral(" to ")
           + reports::TextoDeNumero(*hasta) + QString::fromLatin1(c->serie)
           + report::LiteralFormula(reports::SerieActual());
}

void LISTA::relocaliza(report::TrabajoInforme &t) const
{
    const auto &bases = report::parametrosInforme().InformeBases;
    // The first table always takes the first file; the others only a file given.
    if (t.NumeroTablas() > 0)
        t.FijaUbicacionTabla(0, bases[1]);
    // Tables count from 0 and files from 1, so table n takes file n + 1: table 2 takes bases[3].
    // Tables past the sixth, and those whose file is blank, keep the location they were opened
    // with.
    for (int n = 1; n < 6 && n < t.NumeroTablas(); ++n)
        if (!bases[size_t(n + 1)].trimmed().isEmpty())
            t.FijaUbicacionTabla(n, bases[size_t(n + 1)]);
    // The production orders' subreports read the production database too.
    if (tipoActual() != 3000)
        return;
    const auto &subinformes = t.Definicion().subinformes;
    // Only the first two tables of each subreport are moved, all to file 3; the second bound
    // covers a subreport with one table or none.
    for (int s = 0; s < int(subinformes.size()); ++s)
        for (int n = 0; n < 2 && n < int(subinformes[size_t(s)].plantilla->tablas.size()); ++n)
            t.FijaUbicacionTablaSubinforme(s, n, bases[3]);
}

void LISTA::formulas(report::TrabajoInforme &t) const
{
    // At most one of the two fields is set. The currency test comes first, so a kind it accepts
    // does not reach EMPRESA.
    const int tipo = tipoActual();
    // A template without the field prints without it.
    if (reports::LlevaMoneda(tipo))
        t.FijaFormula(QStringLiteral("FESYS"), formulaTexto(session::estado().MonedaBase));
    else if (tipo == 3001 || tipo == 3002)
        t.FijaFormula(QStringLiteral("EMPRESA"), formulaTexto(nombreEmpresa()));
}

std::optional<report::DocumentoInforme> LISTA::Compone(QString *error) const
{
    const report::ParametrosInforme &p = report::parametrosInforme();
    // A new job for each call, so nothing set for one output carries over to the next.
    auto trabajo = report::TrabajoInforme::Abre(p.InformePlantilla, error);
    if (!trabajo)
        return std::nullopt;
    relocaliza(*trabajo);
    formulas(*trabajo);
    // Stored before the substitution below, so TextoSeleccion reports an empty text where the job
    // itself is given "true".
    textoSeleccion() = EstableceSeleccion();
    // "true" stands for no selection: an empty one would keep the template's own.
    const QString seleccion = textoSeleccion().isEmpty() ? QStringLiteral("true") : textoSeleccion();
    const int tipo = tipoActual();
    // These kinds get the same text as group selection too; kind 3002, for instance, gets the
    // record selection alone.
    if (tipo == 3000 || tipo == 3001 || clase())
        trabajo->FijaSeleccionGrupos(seleccion);
    trabajo->FijaSeleccion(seleccion);
    trabajo->FijaTitulo(p.InformeTitulo);
    return trabajo->Compone(error);
}

void LISTA::avisa(const QString &error) const
{
    ui::dialogos().MsgBox(QStringLiteral("Se produjo un error en el informe") + report::parametrosInforme().InformePlantilla
                              + QLatin1Char('\n') + error,
                          ui::vbInformation, kTitulo);
}

void LISTA::VISUALIZA(int modo)
{
    if (modo != Pantalla && modo != Impresora)
        return;
    // Every way out below has to undo this once, or the wait cursor stays over the whole
    // application. The mail branch returns early and therefore restores it itself.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString error;
    std::optional<report::DocumentoInforme> d = Compone(&error);
    bool hecho = bool(d);
    // "E-Mail" chosen in the printers tree: printing mails the PDF.
    const QTreeWidgetItem *destino = arbol_->currentItem();
    // Needs the mail node to be the tree's current item at the moment of printing; a preview
    // ignores it.
    const bool correo = modo == Impresora && destino && destino->data(0, Qt::UserRole).toString() == QLatin1String("E");
    if (d && correo) {
        QApplication::restoreOverrideCursor();
        reports::EnviaInformePorCorreo(*d, this, kTitulo);
        return;
    }
    if (d && modo == Pantalla) {
        auto *vista = new report::VistaPrevia(std::move(*d), this);
        vista->setWindowTitle(report::parametrosInforme().InformeTitulo);
        // Held through QPointer, which turns null when the window is destroyed; entries are only
        // appended, and Vistas skips the null ones.
        vistas_.emplace_back(vista);
        vista->showMaximized();
    } else if (d) {
        // toInt gives 0 for a text that is not a number, and max turns that into one copy.
        const int copias = std::max(1, combo1_->currentText().toInt());
        // Replaces the result left by Compone, so a failed print is told through the same message
        // as a failed layout.
        hecho = report::impresoras().Imprime(*d, report::ImpresoraActual(), copias, &error);
    }
    QApplication::restoreOverrideCursor();
    if (!hecho)
        avisa(error);
}

std::vector<report::VistaPrevia *> LISTA::Vistas() const
{
    std::vector<report::VistaPrevia *> v;
    for (const QPointer<report::VistaPrevia> &p : vistas_)
        if (p)
            v.push_back(p.data());
    return v;
}

void LISTA::descarga()
{
    ordenando_ = true; // emptying the boxes stores nothing
    text1_->clear();
    text2_->clear();
    report::ParametrosInforme &p = report::parametrosInforme();
    // All four pairs are zeroed, not just the one of this kind, so the next dialog opens with
    // empty boxes unless its caller sets a range.
    p.DesdeFacturas = p.HastaFacturas = p.DesdeAlbaranes = p.HastaAlbaranes = 0;
    p.DesdePedidos = p.HastaPedidos = p.DesdePresupuestos = p.HastaPresupuestos = 0;
    session::busqueda().CodigoSeleccionado.clear();
    p.InformeTitulo.clear();
    p.InformePlantilla.clear();
    // A file name left here would be taken by relocaliza as the location of a table in the next
    // report, even if that report gave no file for it.
    for (QString &b : p.InformeBases)
        b.clear();
    p.InformeTipo = 0;
}

void RegistraDialogoProduccion()
{
    // exec() blocks until the dialog closes, and leaving the lambda then destroys it and empties
    // the parameters, so a caller has to fill them again before each showing.
    report::FijaDialogoInforme([](QWidget *padre) {
        LISTA lista(padre);
        lista.exec();
    });
    masters::FijaImpresorListados([](const masters::PeticionListado &l, QWidget *padre) {
        report::ParametrosInforme &p = report::parametrosInforme();
        p.InformeTitulo = l.titulo;
        p.InformePlantilla = l.plantilla;
        p.InformeTipo = l.tipo;
        // Files go in from slot 1: two files fill InformeBases[1] and [2]. At most six are taken,
        // and the remaining slots keep what they held, which is blank once a previous dialog has
        // closed.
        for (int i = 0; i < l.bases.size() && i < 6; ++i)
            p.InformeBases[size_t(i + 1)] = l.bases[i];
        report::MuestraDialogoInforme(padre);
    });
}

} // namespace torvex::produccion
