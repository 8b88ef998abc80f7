/*
 * Shows the sales cycle as five steps and turns ticked pending documents into the next kind. A
 * step's arrow opens a shared panel of three actions; the pending action fills an outline grid,
 * whose popup menu ticks rows or starts a conversion. The conversion reads the ticks into a
 * selection, hands it to a run from the replaceable engine table, refills the grid, then prints
 * and reports. The current step and the session's document kind are shared state, and both must be
 * set before the list is prepared. Printers, templates and steps in use are loaded on opening and
 * written back on closing.
 */
#include "documents/ciclo/ventana/CICLOVEN.h"

#include "data/companias/Ciclos.h"
#include "data/companias/EntidadesBancarias.h"
#include "data/companias/FormasPago.h"
#include "data/empresa/BarraPrincipal.h"
#include "documents/ciclo/AperturaCiclo.h"
#include "documents/ciclo/ImpresionCiclo.h"
#include "documents/ciclo/RecorridoCiclo.h"
#include "documents/ciclo/ventana/MotorCiclo.h"
#include "documents/ciclo/ventana/PendientesCiclo.h"
#include "documents/motor/CabeceraDocumento.h"
#include "platform/core/ProgramFolder.h"
#include "platform/core/Reloj.h"
#include "platform/core/Sesion.h"
#include "platform/devices/Lanzador.h"
#include "platform/report/DialogoInforme.h"
#include "platform/report/ParametrosInforme.h"
#include "platform/ui/CajaFecha.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/Formats.h"
#include "platform/ui/SideBar.h"
#include "platform/ui/Toma.h"
#include "platform/ui/SideBarGroup.h"
#include "platform/ui/VentanasEnPantalla.h"
#include "platform/ui/grid/FlexGrid.h"
#include "session/busqueda/LISEM.h"
#include "session/busqueda/ValoresBusqueda.h"
#include "session/mando/CatalogoVentanas.h"
#include "session/mando/Puntero.h"
#include "session/mando/ValoresMando.h"
#include "session/usuarios/TempPension.h"
#include "platform/report/TrabajoInforme.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QToolButton>

#include <algorithm>

namespace torvex::documents {

namespace {

// Positions and sizes in this window are written in twips and turned into pixels here, so
// arithmetic on constants and arithmetic on widget geometry must not be mixed without converting.
int px(int twips) { return ui::TwipsAPixeles(twips); }
QRect caja(int x, int y, int w, int h) { return {px(x), px(y), px(w), px(h)}; }

// These tables run in parallel, indexed by the step minus one. Those with four entries leave out
// the fifth step, the portfolio, which makes no document, so code indexing them must first rule
// out step 5.
const char *const nombresPaso[5] = {"Presupuestos", "Pedidos", "Albaranes", "Facturas", "Cartera"};
const char *const panelesPaso[5] = {"SSPanel5", "SSPanel6", "SSPanel7", "SSPanel2", "SSPanel3"};
const char *const botonesPaso[5] = {"Picture2", "Picture3", "Picture4", "Picture7", "Picture9"};
const char *const tiposPaso[4] = {"PRES", "PEDI", "ALBA", "FACT"};
const char *const clavesPaso[4] = {"M4020", "M4030", "M4040", "M4051"};
// The tops lie 990 twips apart, which leaves room under each step's panel for its printer box at
// +330 and its template box at +660. Step 1, for example, takes 1050, 1380 and 1710, and step 2
// begins at 2040.
const int topesPaso[5] = {1050, 2040, 3030, 4020, 5010};
const char *const avisosUso[5] = {
    "Marque la casilla si desea realizar presupuestos", "Marque la casilla si desea realizar Pedidos",
    "Marque la casilla si desea realizar Albaranes", "Marque la casilla si desea realizar Facturas",
    "Marque la casilla si desea realizar recibos"};
// The column is the index that Accion receives: 0 creates, 1 lists what is pending, 2 prints.
// Reordering the captions without changing Accion would make a label do something else than it
// says.
const char *const accionesPaso[5][3] = {
    {"  Nuevo Presupuesto", "  Pendientes de aceptar", "  Imprimir Presupuestos"},
    {"  Nuevo Pedido", "  Pendientes de servir", "  Imprimir Pedidos"},
    {"  Nuevo Albarán", "  Pendientes de facturar", "  Imprimir albaranes"},
    {"  Nueva Factura", "  Pendientes de pago", "  Imprimir Facturas"},
    {"  Visualizar Cartera", "  Visualizar Remesas", "  Visualizar Impagados"}};

const QColor grisClaro(0xC0, 0xC0, 0xC0);
const QColor azulOscuro(0, 0, 0x80);
const QColor grisDocumento(224, 224, 224);

QPixmap dibujo(QStyle::StandardPixmap cual)
{
    return QApplication::style()->standardIcon(cual).pixmap(16, 16);
}
// The pictures of the pending list's rows: imgFolder, Image7, imgItem.
enum { ImgFolder = 1, Image7 = 2, ImgItem = 3 };

// Fifteen significant digits hide the noise of binary fractions: 0.1 + 0.2 is written as 0.3. The
// decimal point then becomes the system's own sign.
QString numero(double v)
{
    return QString::number(v, 'g', 15).replace(QLatin1Char('.'), sesion().DecimalDelSistema);
}

// The user's rights, read afresh; a table that cannot be read grants nothing.
bool permitido(const QString &clave)
{
    try {
        return session::FuncionesPermitidas(sesion().UsuarioActivo, {clave}).contains(clave);
    } catch (const std::exception &) {
        return false;
    }
}

// The object name matters beyond styling: eventFilter recognises several of these labels by it,
// together with their "Index" property. A null name is allowed and leaves the label unnamed.
QLabel *etiqueta(QWidget *padre, const char *nombre, const QString &texto, const QRect &r)
{
    auto *l = new QLabel(texto, padre);
    l->setObjectName(QString::fromLatin1(nombre));
    l->setGeometry(r);
    return l;
}

// Only the text colour changes; the palette is copied, altered and set back, so a background
// colour given earlier survives.
void colorTexto(QWidget *w, const QColor &c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, c);
    w->setPalette(p);
}

} // namespace

// One state for the whole program, created on first use. The step and the name of the documents
// generated therefore outlive a window that is closed and opened again.
CICLOVEN::Estado &CICLOVEN::estado()
{
    static Estado e;
    return e;
}

// Binds each conversion to the function that really performs it. The print entry drops the
// selection, because the kind and the numbers it needs are in the result.
MotorCiclo MotorCiclo::Propio()
{
    MotorCiclo m;
    m.GenerarPedidosDePresupuestos = documents::GenerarPedidosDePresupuestos;
    m.GenerarAlbaranesDePresupuestos = documents::GenerarAlbaranesDePresupuestos;
    m.GenerarAlbaranesDePedidos = documents::GenerarAlbaranesDePedidos;
    m.FacturarPresupuestos = documents::FacturarPresupuestos;
    m.FacturarPedidos = documents::FacturarPedidos;
    m.FacturarAlbaranes = documents::FacturarAlbaranes;
    m.Imprimir = [](const SeleccionCiclo &, const ResultadoCiclo &r, QWidget *padre) {
        ImprimeDocumentosCiclo(r, padre);
    };
    return m;
}

// Returned by reference, so a caller can put another function in place of a step. An entry left
// empty is accepted: convierte checks for it and does nothing.
MotorCiclo &motorCiclo()
{
    static MotorCiclo m = MotorCiclo::Propio();
    return m;
}

// The window has no Qt parent and so stands on its own; the main window is kept apart in
// principal_, to be handed on when document windows are opened from here. The controls have to
// exist before the settings are loaded into them.
CICLOVEN::CICLOVEN(QWidget *principal) : QWidget(nullptr), principal_(principal)
{
    setObjectName(QStringLiteral("CICLOVEN"));
    setWindowTitle(QStringLiteral("Ciclo de ventas"));
    setMouseTracking(true);
    construye();
    resize(px(11610), px(7380));

    // Set-up as the window loads.
    for (int i = 0; i < 5; ++i)
        iconos_[i]->setPixmap(dibujo(i < 4 ? QStyle::SP_FileIcon : QStyle::SP_DriveHDIcon));
    CARGACICLOS();
    OPCIONESREJAS();
    // The date filter starts as the current month up to today: opened on the 17th, it proposes the
    // 1st to the 17th. The customer boxes start with a range from 1 to the highest ten-digit code.
    const QDate hoy = torvex::Hoy();
    inicic_->setDate(QDate(hoy.year(), hoy.month(), 1));
    fincic_->setDate(hoy);
    textos_[0]->setText(QStringLiteral("0000000001"));
    textos_[1]->setText(QStringLiteral("9999999999"));
    // Called here as well as from resizeEvent, because Qt holds back the resize event of a window
    // that is not shown yet.
    colocaPaneles();
    filtro_->setVisible(true);
}

CICLOVEN::~CICLOVEN() = default;

void CICLOVEN::construye()
{
    titulo_ = etiqueta(this, "SSPanel1", QStringLiteral("         Ciclo de ventas"), caja(0, 0, 11610, 450));
    titulo_->setFrameShape(QFrame::Panel);
    titulo_->setFrameShadow(QFrame::Raised);
    QFont f = titulo_->font();
    f.setFamily(QStringLiteral("Arial Narrow"));
    f.setBold(true);
    titulo_->setFont(f);
    ayuda_ = etiqueta(titulo_, "Picture11", {}, caja(10770, 0, 450, 450));
    ayuda_->setPixmap(dibujo(QStyle::SP_DialogHelpButton));
    ayuda_->setToolTip(QStringLiteral("Haga click aquí para obtener ayuda"));
    // A plain label has no click signal, so its mouse events are caught by eventFilter; a label
    // without this call would not react.
    ayuda_->installEventFilter(this);
    salir_ = etiqueta(titulo_, "Picture10", {}, caja(11220, 60, 360, 330));
    salir_->setPixmap(dibujo(QStyle::SP_DialogCloseButton));
    salir_->setToolTip(QStringLiteral("Haga click aquí para salir"));
    salir_->installEventFilter(this);

    auto *cabeza = etiqueta(this, "SSPanel4", QStringLiteral("Ciclo comercial de ventas"), caja(120, 600, 2760, 270));
    cabeza->setFrameShape(QFrame::Panel);
    cabeza->setFrameShadow(QFrame::Raised);

    for (int i = 0; i < 5; ++i) {
        QLabel *p = etiqueta(this, panelesPaso[i], QStringLiteral("          ") + QString::fromLatin1(nombresPaso[i]),
                             caja(405, topesPaso[i], 2760, 270));
        p->setFrameShape(QFrame::Panel);
        p->setFrameShadow(QFrame::Raised);
        p->setIndent(px(500));
        pasos_[i] = p;
        auto *c = new QCheckBox(p);
        c->setObjectName(QStringLiteral("Check%1").arg(i + 1));
        c->setGeometry(caja(45, 45, 240, 195));
        c->setChecked(true);
        c->setToolTip(QString::fromUtf8(avisosUso[i]));
        // "clicked" is emitted for the user's clicks, not for setChecked. Code that ticks one of
        // these boxes must call PasoEnUso itself, as CARGACICLOS does.
        connect(c, &QCheckBox::clicked, this, [this, i] { PasoEnUso(i + 1); });
        checks_[i] = c;
        iconos_[i] = etiqueta(p, nullptr, {}, caja(290, 30, 200, 200));
        iconos_[i]->setObjectName(QStringLiteral("Image%1").arg(i + 1));
        iconos_[i]->setScaledContents(true);
        auto *b = new QToolButton(p);
        b->setObjectName(QString::fromLatin1(botonesPaso[i]));
        b->setArrowType(Qt::RightArrow);
        b->setAutoRaise(true);
        b->setGeometry(caja(2535, 60, 150, 165));
        connect(b, &QToolButton::clicked, this, [this, i] { AbrePaso(i + 1); });
        botones_[i] = b;

        // The printer and template of the kind; the portfolio's printer only
        // passes through.
        const int y = topesPaso[i] + 330;
        QLabel *imp = etiqueta(this, "SSPanel9", {}, i < 4 ? caja(840, y, 3945, 225) : caja(6345, 5115, 3945, 225));
        // The "Index" property tells eventFilter which step a repeated label belongs to; boxes and
        // icons of the same name differ only by it.
        imp->setProperty("Index", i);
        imp->setFrameShape(QFrame::Panel);
        imp->setFrameShadow(QFrame::Sunken);
        imp->setIndent(px(250));
        imp->setVisible(i < 4);
        impresoras_[i] = imp;
        QLabel *icono = etiqueta(imp, "Image6", {}, caja(15, 15, 195, 195));
        icono->setProperty("Index", i);
        icono->setPixmap(dibujo(QStyle::SP_ComputerIcon));
        icono->setScaledContents(true);
        icono->setToolTip(QStringLiteral("Haga doble click para selecionar la impresora predeterminada"));
        icono->installEventFilter(this);
        iconosImpresora_[i] = icono;
        if (i < 4) {
            QLabel *info = etiqueta(this, "Info", {}, caja(840, topesPaso[i] + 660, 3945, 225));
            info->setProperty("Index", i);
            info->setFrameShape(QFrame::Panel);
            info->setFrameShadow(QFrame::Sunken);
            info->setIndent(px(250));
            info->setToolTip(QStringLiteral("Haga doble click sobre el nombre del documento para modificarlo"));
            // Without tracking, Qt reports mouse moves only while a button is held, and the help
            // bubble would not appear on hovering.
            info->setMouseTracking(true);
            info->installEventFilter(this);
            plantillas_[i] = info;
            QLabel *sel = etiqueta(info, "seleinfo", {}, caja(15, 15, 195, 195));
            sel->setProperty("Index", i);
            sel->setPixmap(dibujo(QStyle::SP_FileDialogContentsView));
            sel->setScaledContents(true);
            sel->setToolTip(QStringLiteral("Haga doble click para seleccionar el documento predeterminado"));
            sel->installEventFilter(this);
            seleinfo_[i] = sel;
        }
    }

    // One panel serves all five steps: abrelos moves it beside the chosen step and rewrites its
    // captions. Its three labels are 225 twips apart, so the last one ends at 720 within a height
    // of 765.
    acciones_ = new QFrame(this);
    acciones_->setObjectName(QStringLiteral("SSPanel8"));
    acciones_->setFrameShape(QFrame::Panel);
    acciones_->setFrameShadow(QFrame::Raised);
    acciones_->resize(px(2595), px(765));
    acciones_->setVisible(false);
    for (int i = 0; i < 3; ++i) {
        QLabel *l = etiqueta(acciones_, "Label6", QString::fromUtf8(accionesPaso[0][i]), caja(60, 60 + 225 * i, 2490, 210));
        l->setProperty("Index", i);
        QPalette p = l->palette();
        p.setColor(QPalette::Window, azulOscuro);
        p.setColor(QPalette::WindowText, Qt::white);
        l->setPalette(p);
        l->setAutoFillBackground(true);
        l->setMouseTracking(true);
        l->installEventFilter(this);
        etiquetas_[i] = l;
    }
    // This caption lasts only until abrelos writes the captions of the step it opens, which
    // happens before the panel is ever shown.
    if (etiquetas_[2])
        etiquetas_[2]->setText(QStringLiteral("  Aceptar Presupuesto"));

    procesando_ = etiqueta(this, "SSPanel11", QStringLiteral("Procesando Facturas. Por favor espere..."),
                           caja(8475, 465, 3120, 270));
    procesando_->setFrameShape(QFrame::Panel);
    procesando_->setAlignment(Qt::AlignCenter);
    procesando_->setVisible(false);

    bocadillo_ = etiqueta(this, "bocadillo", {}, caja(3195, 1950, 2505, 1950));
    bocadillo_->setFrameShape(QFrame::Box);
    bocadillo_->setAutoFillBackground(true);
    auto *l1 = etiqueta(bocadillo_, "Label1", QStringLiteral("Modificación de informes"), caja(120, 120, 2265, 240));
    QFont negrita = l1->font();
    negrita.setBold(true);
    l1->setFont(negrita);
    auto *l2 = etiqueta(bocadillo_, "Label2",
                        QStringLiteral("Para modificar un informe haga doble click sobre el nombre del documento. "
                                       "Deberá tener instalado en su ordenador el generador de informes Crystal "
                                       "Reports."),
                        caja(120, 420, 2265, 1400));
    l2->setWordWrap(true);
    bocadillo_->setVisible(false);

    // Reached only by its access key.
    salirBoton_ = new QPushButton(QStringLiteral("&Salir"), this);
    salirBoton_->setObjectName(QStringLiteral("Command1"));
    salirBoton_->setVisible(false);
    connect(salirBoton_, &QPushButton::clicked, this, &QWidget::close);
    // Qt does not fire the mnemonic of a hidden button, so the key is bound to the window as well.
    auto *atajo = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_S), this);
    connect(atajo, &QShortcut::activated, this, &QWidget::close);

    opciones_ = new ui::FlexGrid(this);
    opciones_->setObjectName(QStringLiteral("opcionesciclo"));
    opciones_->setGeometry(caja(6375, 5400, 4900, 1100));
    // Rows 0 and 1 are headings and column 0 holds captions, which leaves the second column of
    // rows 2 and 3 as the cells that can be edited.
    connect(opciones_, &ui::FlexGrid::RowColChange, this,
            [this] { opciones_->setEditable(opciones_->Col() != 0 && opciones_->Row() >= 2); });
    // The captions column is never typed in; the other one picks from a list
    // (a method of payment, a bank), or takes what is typed when none.
    opciones_->setColEditable(0, false);
    opciones_->setColTexto(1);
    // The list is built each time an edit begins, as both rows share one column and a column has a
    // single list. Entries are the code, a blank and the description, closed by a bar, such as "01
    // Text|02 Text|".
    connect(opciones_, &ui::FlexGrid::BeforeEdit, this, [this](int fila, int, bool &) {
        // The choices of the row being edited.
        dao::RecordsetRef rs;
        QString codigo, descripcion;
        if (fila == 2) {
            rs = data::RsFORMASPAGO;
            codigo = QStringLiteral("FORMCODIGO");
            descripcion = QStringLiteral("FORMDESCRI");
        } else if (fila == 3) {
            rs = data::RsENTIDAD;
            codigo = QStringLiteral("ENTCODIGO");
            descripcion = QStringLiteral("ENTDESCRI");
        } else {
            return;
        }
        QString lista;
        try {
            if (rs) {
                rs->setIndex(fila == 2 ? QStringLiteral("FORMASPAGOINDICE") : QStringLiteral("ENTIDADINDICE"));
                for (rs->MoveFirst(); !rs->eof(); rs->MoveNext())
                    lista += rs->value(codigo).toString().trimmed() + QLatin1Char(' ') +
                             rs->value(descripcion).toString() + QLatin1Char('|');
            }
        } catch (const dao::Error &) {
        }
        // Set even after a failed read, with whatever was gathered, so the choices of the other
        // row do not linger in the column.
        opciones_->setColComboList(1, lista);
    });

    construyeFiltro();
    construyeLista();
}

// Captions and dates may need more room than the design gives them, so the panel's final width is
// gathered in "ancho" while the controls are placed and applied at the end.
void CICLOVEN::construyeFiltro()
{
    filtro_ = new QFrame(this);
    filtro_->setObjectName(QStringLiteral("SSPanel12"));
    filtro_->setFrameShape(QFrame::Panel);
    filtro_->setFrameShadow(QFrame::Raised);
    filtro_->resize(px(2760), px(2160));
    filtro_->setVisible(false);
    auto *cabeza = etiqueta(filtro_, "SSPanel13", QStringLiteral("Filtro de Selección"), caja(25, 25, 2720, 240));
    cabeza->setFrameShape(QFrame::Panel);
    const struct {
        int n;
        const char *texto;
        int x, y;
    } casillas[] = {{7, "Filtrar documentos por fecha", 75, 285},
                    {8, "Filtrar documentos por cliente", 90, 840},
                    {9, "Filtrar por forma de pago", 90, 1605}};
    // Each caption reads whole: the panel widens to the longest one.
    int ancho = filtro_->width();
    // The boxes are numbered from 1 and stored from 0, so 7, 8 and 9 land in checks_[6] to
    // checks_[8], where llenaLista reads them. The width asked for repeats the left margin on the
    // right.
    for (const auto &c : casillas) {
        auto *b = new QCheckBox(QString::fromLatin1(c.texto), filtro_);
        b->setObjectName(QStringLiteral("Check%1").arg(c.n));
        QRect sitio = caja(c.x, c.y, 2600, 225);
        sitio.setWidth(std::max(sitio.width(), b->sizeHint().width()));
        b->setGeometry(sitio);
        ancho = std::max(ancho, sitio.right() + 1 + sitio.left());
        checks_[c.n - 1] = b;
    }
    inicic_ = new ui::CajaFecha(filtro_);
    inicic_->setObjectName(QStringLiteral("inicic"));
    fincic_ = new ui::CajaFecha(filtro_);
    fincic_->setObjectName(QStringLiteral("fincic"));
    // A date reads whole beside its calendar button: the design's width, or
    // what the date needs.
    const int fecha = std::max(px(1275), inicic_->sizeHint().width());
    inicic_->setGeometry(px(75), px(510), fecha, px(300));
    fincic_->setGeometry(inicic_->geometry().right() + 1 + px(100), px(510), fecha, px(300));
    ancho = std::max(ancho, fincic_->geometry().right() + 1 + px(75));
    etiqueta(filtro_, "Label3", QStringLiteral("Desde"), caja(390, 1080, 900, 225));
    etiqueta(filtro_, "Label5", QStringLiteral("Código"), caja(585, 1890, 900, 225));
    // Each box keeps its text clear of the magnifier at its end; a customer
    // code's ten digits read whole.
    const QRect sitios[3] = {caja(75, 1335, 1270, 225), caja(1420, 1335, 1270, 225), caja(1755, 1875, 945, 225)};
    const char *const lupas[3] = {"Image10", "Image9", "Image11"};
    // The two customer boxes are chained: "x" carries the place where the second begins, 75 twips
    // after the real end of the first. The payment box keeps its design position.
    int x = sitios[0].x();
    for (int i = 0; i < 3; ++i) {
        auto *t = new QLineEdit(filtro_);
        t->setObjectName(QStringLiteral("Text%1").arg(i + 1));
        t->setTextMargins(0, 0, px(200), 0);
        QRect sitio = sitios[i];
        if (i < 2) {
            // Ten zeros are put in only to measure the width a full customer code needs, and are
            // cleared again straight away.
            t->setText(QStringLiteral("0000000000"));
            sitio.setWidth(std::max(sitio.width(), ui::AnchoQuePide(t)));
            t->clear();
            sitio.moveLeft(x);
            x = sitio.right() + 1 + px(75);
        }
        t->setGeometry(sitio);
        ancho = std::max(ancho, sitio.right() + 1 + px(60));
        textos_[i] = t;
        // The customers from and to, the payment method: codes typed short
        // are filled out to their width.
        ui::LeeCodigo(t, i < 2 ? ui::Codigo(QStringLiteral("cliente"), 10) : ui::Codigo(QStringLiteral("forma de pago"), 4));
        // The magnifier covers the last 200 twips of the box, the same strip that the text margin
        // above keeps free. It is created after the box, so it lies on top and receives the click.
        QLabel *lupa = etiqueta(filtro_, lupas[i], {}, QRect(sitio.right() - px(200), sitio.top(), px(200), px(225)));
        lupa->setPixmap(dibujo(QStyle::SP_FileDialogContentsView));
        lupa->setScaledContents(true);
        lupa->installEventFilter(this);
        lupas_[i] = lupa;
    }
    // Placed after the loop because the second box's position is known only once the first has
    // been measured.
    etiqueta(filtro_, "Label4", QStringLiteral("Hasta"), QRect(textos_[1]->x() + px(305), px(1080), px(900), px(225)));
    filtro_->resize(ancho, filtro_->height());
    // The heading follows the widened panel, keeping the same margin on both sides.
    cabeza->resize(ancho - 2 * cabeza->x(), cabeza->height());
}

// Builds the pending list, its frame and its popup menu, all hidden until PreparaListaPendientes
// places them. The grid's columns are the outline and number, the customer or article, the date or
// units, the amount, the tick and a hidden document key.
void CICLOVEN::construyeLista()
{
    tituloLista_ = etiqueta(this, "SSPanel10", QStringLiteral("Ciclo comercial de ventas"), caja(0, 0, 2760, 270));
    tituloLista_->setFrameShape(QFrame::Panel);
    tituloLista_->setFrameShadow(QFrame::Raised);
    tituloLista_->setVisible(false);
    checks_[5] = new QCheckBox(QStringLiteral("Imprimir documento"), this);
    checks_[5]->setObjectName(QStringLiteral("Check6"));
    checks_[5]->setGeometry(caja(6375, 660, 2625, 210));
    checks_[5]->setChecked(true);
    checks_[5]->setVisible(false);
    // The first two lines are vertical and the third horizontal; together they join the chosen
    // step to the list's title.
    for (int i = 0; i < 3; ++i) {
        lineas_[i] = new QFrame(this);
        lineas_[i]->setObjectName(QStringLiteral("Line%1").arg(i + 4));
        lineas_[i]->setFrameShape(i < 2 ? QFrame::VLine : QFrame::HLine);
        lineas_[i]->setVisible(false);
    }
    sombra_ = new QFrame(this);
    sombra_->setObjectName(QStringLiteral("sombra"));
    sombra_->setStyleSheet(QStringLiteral("background: #808080"));
    sombra_->setVisible(false);

    lista_ = new ui::FlexGrid(this);
    lista_->setObjectName(QStringLiteral("SELEDOCU"));
    lista_->setCols(6);
    lista_->setRows(2);
    lista_->setFixedRows(1);
    lista_->setFixedCols(0);
    lista_->setToolTipText(QStringLiteral("Utilice el botón derecho para obtener más opciones"));
    lista_->setVisible(false);
    lista_->setMouseTracking(true);
    connect(lista_, &ui::FlexGrid::RowColChange, this, &CICLOVEN::alCambiarCelda);
    connect(lista_, &ui::FlexGrid::AfterEdit, this, &CICLOVEN::alEditar);
    connect(lista_, &ui::FlexGrid::MouseMove, this, [this] { bocadillo_->setVisible(false); });
    // The grid reports the mouse in its viewport's coordinates, while the menu opens at a screen
    // position, hence the mapping.
    connect(lista_, &ui::FlexGrid::MouseUp, this, [this](Qt::MouseButton boton, Qt::KeyboardModifiers, const QPoint &p) {
        if (boton == Qt::RightButton)
            MenuPendientes(lista_->viewport()->mapToGlobal(p));
    });

    barra_ = new ui::CommandBar(this, QStringLiteral("ActiveBar21"));
    ui::CommandBarBand *banda =
        barra_->AddBand(QStringLiteral("POPUPPROCES"), ui::CommandBarBand::Tipo::Popup, QStringLiteral("POPUPPROCES"));
    using T = ui::CommandBarTool::Tipo;
    // The tool names are the keys that ComandoPendientes compares. Tool0 and Tool4 are headings,
    // and Tool9 has no branch there, so choosing it changes nothing.
    banda->Add(QStringLiteral("Tool0"), QStringLiteral("Procesar"), T::Etiqueta);
    banda->Add(QStringLiteral("Tool1"), QStringLiteral("Pedido"));
    banda->Add(QStringLiteral("Tool2"), QStringLiteral("Albarán"));
    banda->Add(QStringLiteral("Tool3"), QStringLiteral("Factura"));
    banda->Add(QStringLiteral("Tool4"), QStringLiteral("Selección"), T::Etiqueta);
    banda->Add(QStringLiteral("Tool5"), QStringLiteral("Documento"));
    banda->Add(QStringLiteral("Tool6"), QStringLiteral("Todo"));
    banda->AddSeparator();
    banda->Add(QStringLiteral("Tool9"), QStringLiteral("Cancelar el proceso"));
    connect(barra_, &ui::CommandBar::ToolClick, this, &CICLOVEN::ComandoPendientes);
}

// These accessors give null outside their range. Steps, check boxes and text boxes count from 1,
// as their names do; the repeated labels further down count from 0, like their "Index".
QLabel *CICLOVEN::PanelPaso(int paso) const { return paso >= 1 && paso <= 5 ? pasos_[paso - 1] : nullptr; }
QCheckBox *CICLOVEN::Check(int n) const { return n >= 1 && n <= 9 ? checks_[n - 1] : nullptr; }
QToolButton *CICLOVEN::BotonPaso(int paso) const { return paso >= 1 && paso <= 5 ? botones_[paso - 1] : nullptr; }
QLabel *CICLOVEN::IconoPaso(int paso) const { return paso >= 1 && paso <= 5 ? iconos_[paso - 1] : nullptr; }
QLabel *CICLOVEN::SSPanel9(int i) const { return i >= 0 && i < 5 ? impresoras_[i] : nullptr; }
QLabel *CICLOVEN::Image6(int i) const { return i >= 0 && i < 5 ? iconosImpresora_[i] : nullptr; }
QLabel *CICLOVEN::Info(int i) const { return i >= 0 && i < 4 ? plantillas_[i] : nullptr; }
QLabel *CICLOVEN::seleinfo(int i) const { return i >= 0 && i < 4 ? seleinfo_[i] : nullptr; }
QLabel *CICLOVEN::Label6(int i) const { return i >= 0 && i < 3 ? etiquetas_[i] : nullptr; }
QLineEdit *CICLOVEN::Text(int n) const { return n >= 1 && n <= 3 ? textos_[n - 1] : nullptr; }

// Settings ------------------------------------------------------------------

void CICLOVEN::CARGACICLOS()
{
    // Without a settings row the controls stay as construye left them, with every step ticked.
    const std::optional<data::FilaCiclos> a = data::LeeFilaCiclos();
    if (a) {
        for (int i = 0; i < 5; ++i)
            impresoras_[i]->setText(QStringLiteral("       ") + a->impresora[i]);
        for (int i = 0; i < 5; ++i) {
            // Text that is blank or not a number converts to 0 and so counts as not in use; "1"
            // counts as in use.
            const bool marcada = int(a->uso[i].trimmed().toDouble()) == 1;
            // PasoEnUso runs only for a step that changes, since the controls already look right
            // for the others.
            if (checks_[i]->isChecked() != marcada) {
                checks_[i]->setChecked(marcada);
                PasoEnUso(i + 1);
            }
        }
        for (int i = 0; i < 4; ++i) {
            // The value is kept as it was loaded. convierte passes the third one on to the runs,
            // so ticking or unticking delivery notes in the open window does not alter it.
            usoCargado_[i] = a->uso[i].trimmed().toDouble();
            plantillas_[i]->setText(QStringLiteral("       ") + a->plantilla[i]);
        }
    }
    QueDocumentoGenero();
}

// Writes all the settings together from what the controls show. A change of one printer or
// template therefore also stores the current ticks of the steps, and the controls must have been
// loaded before this is called.
void CICLOVEN::ESCRIBIRCICLOS()
{
    data::FilaCiclos a;
    for (int i = 0; i < 5; ++i) {
        a.impresora[i] = impresoras_[i]->text();
        a.uso[i] = checks_[i]->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    }
    for (int i = 0; i < 4; ++i)
        a.plantilla[i] = plantillas_[i]->text();
    data::EscribeFilaCiclos(a);
}

// Switches off the main menu's commands for the kinds that are not in use. It only ever disables:
// a kind brought back into use is not enabled again by this call. The portfolio is not covered.
void CICLOVEN::LeeCIC()
{
    ui::CommandBar *barra = data::BarraPrincipal();
    const std::optional<data::FilaCiclos> a = data::LeeFilaCiclos();
    if (!barra || !a)
        return;
    for (int i = 0; i < 4; ++i) {
        if (a->uso[i].trimmed().toDouble() == 1)
            continue;
        // The first three kinds sit in the sales menu and invoices in a menu of their own. A band
        // or tool that is not there is skipped.
        ui::CommandBarBand *banda =
            barra->Bands(i < 3 ? QStringLiteral("MENUVENTAS") : QStringLiteral("MENUFACTURASCLI"));
        if (ui::CommandBarTool *t = banda ? banda->Tool(QString::fromLatin1(clavesPaso[i])) : nullptr)
            t->setEnabled(false);
    }
}

// Lays out the small invoice options grid: two heading rows over one row for the payment method
// and one for the bank. Those row numbers, 2 and 3, are what the BeforeEdit handler goes by.
void CICLOVEN::OPCIONESREJAS()
{
    ui::FlexGrid &g = *opciones_;
    g.setRows(4);
    g.setCols(2);
    g.setFixedRows(2);
    g.setFixedCols(0);
    g.setColWidth(0, 1000);
    g.setExtendLastCol(true);
    g.setMergeCells(ui::FlexGrid::MergeFree);
    g.setMergeRow(0, true);
    g.setBackColorFixed(azulOscuro);
    g.setForeColorFixed(Qt::white);
    g.setEditable(false);
    // Both cells carry the same text so that free merging joins them into one heading across the
    // grid.
    g.setTextMatrix(0, 0, QStringLiteral("Facturas"));
    g.setTextMatrix(0, 1, QStringLiteral("Facturas"));
    g.setFixedAlignment(0, Qt::AlignCenter);
    g.setFixedAlignment(1, Qt::AlignCenter);
    g.setCellBackColor({2, 0, 3, 0}, QColor(255, 224, 192));
    g.setCellBackColor({1, 0, 1, 1}, QColor(128, 0, 0));
    g.setTextMatrix(1, 0, QStringLiteral("Modo"));
    g.setTextMatrix(1, 1, QStringLiteral("Selección"));
    g.setTextMatrix(2, 0, QStringLiteral("F. Pago"));
    g.setTextMatrix(3, 0, QStringLiteral("Banco"));
    // The default is the first record in index order, written as code, blank and description like
    // the entries of the drop-down list. A table that is missing, empty or failing gives an empty
    // cell.
    const auto primero = [](dao::RecordsetRef &rs, const char *indice, const char *codigo, const char *descripcion) {
        try {
            if (!rs)
                return QString();
            rs->setIndex(QString::fromLatin1(indice));
            rs->MoveFirst();
            if (rs->eof())
                return QString();
            return rs->value(QString::fromLatin1(codigo)).toString().trimmed() + QLatin1Char(' ') +
                   rs->value(QString::fromLatin1(descripcion)).toString();
        } catch (const dao::Error &) {
            return QString();
        }
    };
    g.setTextMatrix(2, 1, primero(data::RsFORMASPAGO, "FORMASPAGOINDICE", "FORMCODIGO", "FORMDESCRI"));
    g.setTextMatrix(3, 1, primero(data::RsENTIDAD, "ENTIDADINDICE", "ENTCODIGO", "ENTDESCRI"));
}

void CICLOVEN::EligePlantilla(int i)
{
    if (i < 0 || i > 3)
        return;
    const char *const titulos[4] = {"Presupuestos", "Pedidos", "Albaranes", "Facturas"};
    const char *const filtros[4] = {"pres", "ped", "alb", "fac"};
    const QString nombre = QString::fromLatin1(filtros[i]);
    const QString filtro = QStringLiteral("Informes de Crystal Reports (%1*.rpt)|%1*.rpt").arg(nombre);
    const QString actual = plantillas_[i]->text().trimmed();
    const QString carpeta = RutaEnPrograma(QStringLiteral("Informes"));
    // The dialog starts at the current template, or at the templates folder when none is set.
    const QString elegido = ui::dialogos().AbreFichero(
        filtro, QStringLiteral("Buscar informe predeterminado para %1").arg(QString::fromLatin1(titulos[i])),
        actual.isEmpty() ? carpeta : carpeta + QLatin1Char('/') + actual);
    if (elegido.isEmpty())
        return;
    // The name from the kind's key on, as the user's file has it.
    const int desde = elegido.toUpper().indexOf(QString::fromLatin1(tiposPaso[i]));
    if (desde < 0)
        return;
    plantillas_[i]->setText(QStringLiteral("      ") + elegido.mid(desde));
    ESCRIBIRCICLOS();
}

// The frame -------------------------------------------------------------------

void CICLOVEN::PasoEnUso(int paso)
{
    // The arrow button's visibility is the record of whether a step is in use: AbrePaso,
    // QueDocumentoGenero and MenuPendientes consult it rather than the check box. Ticks and
    // buttons must therefore change together, through this method.
    if (paso < 1 || paso > 5)
        return;
    const bool usa = checks_[paso - 1]->isChecked();
    colorTexto(pasos_[paso - 1], usa ? palette().color(QPalette::WindowText) : grisClaro);
    botones_[paso - 1]->setVisible(usa);
    iconos_[paso - 1]->setVisible(usa);
    // The portfolio generates no documents, so it cannot change the print caption.
    if (paso <= 4)
        QueDocumentoGenero();
}

// Works out which kind the next conversion is expected to make, for the caption of the print box.
// The tests run from the farthest step to the nearest and the last one to hold wins: from
// quotations with all steps in use the answer is "Pedidos", and with orders unused it is
// "Albaranes". If none holds, the earlier name remains.
void CICLOVEN::QueDocumentoGenero()
{
    const QString tipo = session::mando().TipoDocumento;
    QString &generados = estado().DocumentosGenerados;
    // isHidden looks at the button's own flag. isVisible would also be false while the window
    // itself is not shown, as during construction.
    const auto usa = [this](int paso) { return !botones_[paso - 1]->isHidden(); };
    if (tipo == QLatin1String("PRES")) {
        if (usa(4))
            generados = QStringLiteral("Facturas");
        if (usa(3))
            generados = QStringLiteral("Albaranes");
        if (usa(2))
            generados = QStringLiteral("Pedidos");
    } else if (tipo == QLatin1String("PEDI")) {
        if (usa(4))
            generados = QStringLiteral("Facturas");
        if (usa(3))
            generados = QStringLiteral("Albaranes");
    } else if (tipo == QLatin1String("ALBA")) {
        if (usa(4))
            generados = QStringLiteral("Facturas");
    }
    checks_[5]->setText(QStringLiteral("Imprimir ") + generados + QStringLiteral(" generados."));
}

void CICLOVEN::AbrePaso(int paso)
{
    if (paso < 1 || paso > 5 || botones_[paso - 1]->isHidden())
        return;
    // The panel is hidden first because abrelos works as a toggle: called with the panel still
    // visible, it would close it instead of moving it to the new step.
    OcultaListaPendientes();
    acciones_->setVisible(false);
    estado().PasoCiclo = paso;
    abrelos();
}

void CICLOVEN::abrelos()
{
    // The step comes from the shared state, which AbrePaso sets just before calling. Position and
    // captions are updated first, then the panel is either closed or shown.
    const int paso = int(estado().PasoCiclo);
    if (paso < 1 || paso > 5)
        return;
    QLabel *p = pasos_[paso - 1];
    acciones_->move(p->x() + p->width(), p->y());
    for (int i = 0; i < 3; ++i)
        etiquetas_[i]->setText(QString::fromUtf8(accionesPaso[paso - 1][i]));
    if (acciones_->isVisible()) {
        acciones_->setVisible(false);
        return;
    }
    // Clears the highlight left by the last use, so that no action looks chosen until the mouse
    // moves over one.
    for (int i = 0; i < 3; ++i) {
        etiquetas_[i]->setAutoFillBackground(false);
        colorTexto(etiquetas_[i], Qt::black);
        QFont f = etiquetas_[i]->font();
        f.setBold(false);
        etiquetas_[i]->setFont(f);
    }
    acciones_->raise();
    acciones_->setVisible(true);
}

// Exactly one label is lit and the others are reset in the same pass. The dark background was put
// in each label's palette by construye; here it is only switched on or off.
void CICLOVEN::Ilumina(int i)
{
    for (int k = 0; k < 3; ++k) {
        QLabel *l = etiquetas_[k];
        l->setAutoFillBackground(k == i);
        colorTexto(l, k == i ? QColor(Qt::white) : QColor(Qt::black));
        QFont f = l->font();
        f.setBold(k == i);
        l->setFont(f);
    }
}

// The two customer boxes share one kind of search and the payment box uses another. An empty
// answer leaves the box as it was, and the answer is cleared afterwards so that a later search
// does not pick up this one.
void CICLOVEN::Busca(int campo)
{
    if (campo < 1 || campo > 3)
        return;
    session::PunteroOcupado(this);
    session::ValoresBusqueda &b = session::busqueda();
    b.TipoBusqueda = campo < 3 ? 20 : 8;
    session::LISEM::Muestra(this);
    if (!b.CodigoSeleccionado.isEmpty())
        textos_[campo - 1]->setText(b.CodigoSeleccionado);
    session::PunteroNormal(this);
    b.CodigoSeleccionado.clear();
}

// Accepts step indexes 0 to 4, the portfolio included. Cancelling changes nothing; a choice is
// shown and saved at once.
void CICLOVEN::EligeImpresora(int i)
{
    if (i < 0 || i > 4)
        return;
    const QString elegida = ui::dialogos().EligeImpresora(
        impresoras_[i]->text().trimmed(),
        QStringLiteral("Selección de Impresora para ") + pasos_[i]->text().trimmed());
    if (elegida.isEmpty())
        return;
    impresoras_[i]->setText(QStringLiteral("        ") + elegida);
    ESCRIBIRCICLOS();
}

// Turns the launcher's outcome into numbers that follow the shell's convention, in which anything
// above 32 means success. AbrePlantilla relies on that limit and looks up the rest in its message
// table.
int CICLOVEN::StartDoc(const QString &ruta)
{
    // Only opening is offered: printing a template is the report dialog's job.
    // The answer in the shell's codes, which the messages go by.
    switch (documents::StartDoc(ruta).estado) {
    case devices::ResultadoLanzamiento::Estado::Hecho:
        return 33;
    case devices::ResultadoLanzamiento::Estado::NoEncontrado:
        return 2;
    case devices::ResultadoLanzamiento::Estado::Rechazado:
        return 5;
    case devices::ResultadoLanzamiento::Estado::Fallido:
        return 31;
    }
    return 0;
}

// Opens the template itself for editing. The bubble that explains this double click is hidden
// first.
void CICLOVEN::AbrePlantilla(int i)
{
    if (i < 0 || i > 3)
        return;
    bocadillo_->setVisible(false);
    estado().ModoApertura = 1;
    // The templates live in "Informes", where printing takes them from.
    report::ParametrosInforme &p = report::parametrosInforme();
    const std::optional<QString> ruta = report::RutaPlantilla(plantillas_[i]->text());
    p.InformePlantilla = ruta.value_or(QString());
    // A template that cannot be located is treated like a file not found, code 2, without trying
    // to launch anything.
    const int r = ruta ? StartDoc(*ruta) : 2;
    if (r > 32)
        return;
    const struct {
        int codigo;
        const char *texto;
    } mensajes[] = {{2, "No se encuentra el fichero"},
                    {3, "La ruta no se encuentra"},
                    {5, "Acceso denegado"},
                    {8, "Se ha rebasado el límite de memoria"},
                    {32, "Falta una librería relacionada con el archivo"},
                    {26, "Ha ocurrido una violación al compartir el fichero"},
                    {27, "Asociación del fichero no válida"},
                    {28, "Se ha excedido el tiempo para completar la operación"},
                    {29, "Error en la transacción DDE"},
                    {30, "El sistema está ocupado"},
                    {31, "No hay definida una asociación para la extensión de este fichero"},
                    {11, "Fichero ejecutable erroneo."}};
    // The general text stands unless a row of the table matches, so code 0 is reported as an
    // unknown error.
    QString texto = QStringLiteral("Error desconocido");
    for (const auto &m : mensajes)
        if (m.codigo == r)
            texto = QString::fromUtf8(m.texto);
    ui::dialogos().MsgBox(texto, ui::vbOKOnly);
}

void CICLOVEN::Ayuda()
{
    session::PunteroOcupado(this);
    devices::lanzador().MuestraAyuda(QStringLiteral("html\\torv7tpv.htm"));
    session::PunteroNormal(this);
}

// Places what depends on the window's size: the filter under the portfolio's panel, and the notice
// and the two title icons measured back from the right edge. The icons are children of the title
// bar, which is stretched to the same width.
void CICLOVEN::colocaPaneles()
{
    QLabel *cartera = pasos_[4];
    filtro_->move(cartera->x(), cartera->y() + cartera->height() + px(75));
    procesando_->move(width() - procesando_->width() - px(100), procesando_->y());
    salir_->move(width() - salir_->width() - px(200), salir_->y());
    ayuda_->move(width() - ayuda_->width() - px(550), ayuda_->y());
    titulo_->resize(width(), titulo_->height());
}

// Actions ---------------------------------------------------------------------

void CICLOVEN::abreCartera(bool grupoInicial, bool primerGrupo)
{
    // The portfolio opens only for users who hold its right. "grupoInicial" sets the starting
    // page, which must be done before the window is shown; "primerGrupo" instead selects a side
    // bar group once the window is open.
    if (!permitido(QStringLiteral("M4070")))
        return;
    if (grupoInicial)
        session::mando().PaginaInicialCartera = 1;
    session::CatalogoVentanas &catalogo = session::CatalogoVentanas::instancia();
    if (!catalogo.MuestraNoModal(QStringLiteral("cartera"), principal_))
        return;
    if (!primerGrupo)
        return;
    auto *lateral = catalogo.Abierta(QStringLiteral("cartera"))->findChild<ui::SideBar *>(QStringLiteral("SSListBar1"));
    if (!lateral || !lateral->GroupCount())
        return;
    // The previous group's key is read before the change, since the signal below announces both
    // the new group and the old one.
    const QString antes = lateral->CurrentGroup() ? lateral->CurrentGroup()->Key() : QString();
    lateral->setCurrentGroup(1);
    // Shown as if the user had clicked the group, so its receipts are listed.
    emit lateral->GroupClick(lateral->CurrentGroup()->Key(), antes);
}

void CICLOVEN::imprime(int paso)
{
    // Expects a step from 1 to 4, as the tables have four entries; Accion sends step 5 to the
    // portfolio instead. Unlike ImprimeDocumentosCiclo, it sets no number range.
    const std::optional<data::FilaCiclos> a = data::LeeFilaCiclos();
    const QString empresa = sesion().CarpetaEmpresa;
    const QString ano = sesion().EjercicioActivo.trimmed();
    const char *const ficheros[4] = {"PRESUPUESTOS", "PEDIDOS", "ALBARANES", "FACTURAS"};
    // The report types run against the order of the steps: quotations are 4 and invoices 1, the
    // same values that the print step of a run uses for its kinds.
    const double tipos[4] = {4, 3, 2, 1};
    const char *const titulos[4] = {"Impresión de Presupuestos", "Impresión de Pedidos.", "Impresión de Albaranes.",
                                    "Impresión de Facturas."};
    const int i = paso - 1;
    report::ParametrosInforme &p = report::parametrosInforme();
    p.InformeTipo = tipos[i];
    p.InformePlantilla = a ? report::RutaPlantilla(a->plantilla[i]).value_or(QString()) : QString();
    const QString propio = empresa + QString::fromLatin1(ficheros[i]) + ano + QStringLiteral(".MDB");
    p.InformeBases[1] = empresa + QStringLiteral("CLIENTES.MDB");
    p.InformeBases[2] = empresa + QStringLiteral("IMAGENES.MDB");
    p.InformeBases[3] = propio;
    // The kind's own file fills entries 3 and 5, and entry 4 is skipped, as in the print step of a
    // run.
    p.InformeBases[5] = propio;
    if (paso == 2) {
        p.InformeBases[6] = empresa + QStringLiteral("ARTICULOS.MDB");
        p.InformeBases[7] = empresa + QStringLiteral("caducidades") + ano + QStringLiteral(".MDB");
    } else if (paso == 4) {
        // For invoices the delivery notes take entry 6, which moves articles and expiry dates one
        // entry further than they are for orders.
        p.InformeBases[6] = empresa + QStringLiteral("ALBARANES") + ano + QStringLiteral(".MDB");
        p.InformeBases[7] = empresa + QStringLiteral("ARTICULOS.MDB");
        p.InformeBases[8] = empresa + QStringLiteral("caducidades") + ano + QStringLiteral(".MDB");
        p.InformeBases[9] = empresa + QStringLiteral("RECIBOSCARTERA.MDB");
    }
    // Without a settings row the preferred printer is left as it was and the template is empty.
    if (a)
        p.ImpresoraPreferida = a->impresora[i].trimmed();
    p.InformeTitulo = QString::fromUtf8(titulos[i]);
    report::MuestraDialogoInforme(this);
}

// Carries out one of the three actions of the open panel on the current step. For the portfolio
// each action leads to the same window, opened at a different place; for invoices the pending
// action does too.
void CICLOVEN::Accion(int i)
{
    const int paso = int(estado().PasoCiclo);
    if (paso < 1 || paso > 5 || i < 0 || i > 2)
        return;
    session::ValoresMando &m = session::mando();
    session::PunteroOcupado(this);
    if (i == 0) {
        session::CatalogoVentanas &catalogo = session::CatalogoVentanas::instancia();
        // A document window already open is closed first, so the new one starts empty.
        // Unloaded at once, so that the catalogue makes a fresh one.
        if (QWidget *abierta = catalogo.Abierta(QStringLiteral("IMFAC")); abierta && abierta->close())
            delete abierta;
        if (paso <= 4) {
            // A window that would not close (its document kept) is left as it is.
            if (!catalogo.Abierta(QStringLiteral("IMFAC")) && permitido(QString::fromLatin1(clavesPaso[paso - 1]))) {
                // Both values are set before the document window is shown, so that it can find out
                // that it comes from here and which kind to start.
                m.DocumentoDesdeCiclo = 1;
                m.TipoDocumento = QString::fromLatin1(tiposPaso[paso - 1]);
                catalogo.MuestraNoModal(QStringLiteral("IMFAC"), principal_);
            }
        } else {
            abreCartera(false, true);
        }
    }
    acciones_->setVisible(false);
    if (i == 1) {
        // The panel's height on screen is noted for PreparaListaPendientes, which draws the
        // connecting line to it. Hiding the panel does not change its position.
        topeAcciones_ = acciones_->y();
        if (paso <= 3) {
            // The kind must be set first: PreparaListaPendientes takes its title and print caption
            // from it, and Seleccion and convierte read it later. Preparation also turns the
            // grid's redrawing off, which the last line of this block turns on again.
            m.TipoDocumento = QString::fromLatin1(tiposPaso[paso - 1]);
            PreparaListaPendientes();
            llenaLista(m.TipoDocumento);
            lista_->setVisible(true);
            sombra_->setVisible(true);
            lista_->raise();
            lista_->setRedraw(true);
        } else if (paso == 4) {
            abreCartera(false, true);
        } else {
            abreCartera(true, false);
        }
    }
    if (i == 2) {
        if (paso == 5) {
            abreCartera(true, false);
        } else {
            imprime(paso);
        }
    }
    session::PunteroNormal(this);
}

// The pending lists -------------------------------------------------------------

void CICLOVEN::OcultaListaPendientes()
{
    // Empties the grid as well as hiding it, so that ticks from one step cannot be read as the
    // selection of another.
    lista_->Clear(ui::FlexGrid::ClearScrollable, ui::FlexGrid::ClearText);
    lista_->setRows(2);
    lista_->setVisible(false);
    sombra_->setVisible(false);
    tituloLista_->setVisible(false);
    checks_[5]->setVisible(false);
    for (QFrame *l : lineas_)
        l->setVisible(false);
}

void CICLOVEN::PreparaListaPendientes()
{
    bocadillo_->setVisible(false);
    QueDocumentoGenero();
    lista_->setRedraw(false);
    const QString tipo = session::mando().TipoDocumento;
    // A kind other than these three keeps the title already shown.
    tituloLista_->setText(tipo == QLatin1String("PRES")   ? QStringLiteral("Gestión de Presupuestos")
                          : tipo == QLatin1String("PEDI") ? QStringLiteral("Gestión de Pedidos")
                          : tipo == QLatin1String("ALBA") ? QStringLiteral("Gestión de Albaranes")
                                                          : tituloLista_->text());
    // The list is aligned with the top of the first step, whichever step was chosen; only the
    // connecting lines follow the chosen one.
    const int arriba = pasos_[0]->y();
    const int izquierda = acciones_->x() + px(550);
    tituloLista_->move(izquierda - px(285), arriba - px(330));
    tituloLista_->setVisible(true);
    checks_[5]->setText(QStringLiteral("Imprimir ") + estado().DocumentosGenerados + QStringLiteral(" generados."));
    checks_[5]->move(izquierda + px(2900), arriba - px(330));
    checks_[5]->setVisible(true);
    const int xLinea = tituloLista_->x() + px(120);
    lineas_[0]->setGeometry(xLinea, tituloLista_->y() + tituloLista_->height(), 2, px(200));
    // The offset of 135 is half the height of a step's panel, so the horizontal line leaves from
    // its middle. For orders, at 2040, the vertical line runs from 1050 to 2175. The minimum of 2
    // pixels keeps a line from vanishing.
    lineas_[1]->setGeometry(xLinea, arriba, 2, qMax(2, topeAcciones_ + px(135) - arriba));
    lineas_[2]->setGeometry(pasos_[0]->x() + pasos_[0]->width(), topeAcciones_ + px(135),
                            qMax(2, xLinea - pasos_[0]->x() - pasos_[0]->width()), 2);
    for (QFrame *l : lineas_)
        l->setVisible(true);
    // The list takes the rest of the window, but never less than a minimum that keeps it usable in
    // a small one.
    const int ancho = qMax(px(3000), width() - izquierda - px(350));
    const int alto = qMax(px(1500), height() - arriba - px(300));
    lista_->setGeometry(izquierda, arriba, ancho, alto);
    sombra_->setGeometry(izquierda + px(50), arriba + px(50), ancho, alto);
    sombra_->stackUnder(lista_);
    ui::FlexGrid &g = *lista_;
    const char *const cabeceras[5] = {"Documento", "Artículo", "Fecha", "Importe", "S"};
    for (int c = 0; c < 5; ++c)
        g.setTextMatrix(0, c, QString::fromUtf8(cabeceras[c]));
    // Wide enough for a ten-digit number behind the outline's box and picture.
    constexpr int documento = 2300;
    g.setColWidth(0, documento);
    g.setColWidth(2, 1200);
    g.setColWidth(3, 1200);
    g.setColWidth(4, 300);
    // The customer column takes what the others leave. They and the spare 300 add up to 5300
    // twips, so a list of 9000 leaves it 3700; it never drops below 600.
    g.setColWidth(1, qMax(600, ui::PixelesATwips(ancho) - (documento + 1200 + 1200 + 300 + 300)));
    g.setColDataType(4, ui::FlexGrid::TypeBoolean);
    for (int c = 0; c < 5; ++c)
        g.setFixedAlignment(c, Qt::AlignHCenter | Qt::AlignTop);
    g.setColFormat(3, QStringLiteral("#,##0.00"));
    g.setColAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
}

void CICLOVEN::LeerPresupuestosPendientes() { llenaLista(QStringLiteral("PRES")); }
void CICLOVEN::LeerPedidosPendientes() { llenaLista(QStringLiteral("PEDI")); }
void CICLOVEN::LeerAlbaranesPendientes() { llenaLista(QStringLiteral("ALBA")); }

// Rebuilds the list from the pending documents that pass the filter. marcando_ is raised
// throughout, so that alEditar ignores ticks set while filling.
void CICLOVEN::llenaLista(const QString &tipo)
{
    ui::FlexGrid &g = *lista_;
    marcando_ = true;
    // Shrinking to the heading row discards the earlier rows, together with their ticks and row
    // data.
    g.setRows(1);
    g.setFixedRows(1);
    g.setOutlineBar(true);
    g.setOutlineCol(0);
    g.setSubtotalPosition(ui::FlexGrid::SubtotalAbove);
    g.setTextMatrix(0, 0, QStringLiteral("Documento"));
    g.setTextMatrix(0, 1, QStringLiteral("Cliente"));
    g.setTextMatrix(0, 2, QStringLiteral("Fecha"));
    g.setTextMatrix(0, 3, QStringLiteral("Importe"));
    g.setTextMatrix(0, 4, QStringLiteral("S"));
    g.setColHidden(5, true);
    g.setColDataType(4, ui::FlexGrid::TypeBoolean);
    // Only the ticks and the column of dates and units open an editor; the
    // document's number (kept apart in column 5) and a line's (column 0) are
    // read back as the numbers they are.
    for (int c : {0, 1, 3, 5})
        g.setColEditable(c, false);
    g.setColTexto(2);
    g.setColCifra(0, ui::Entero(0, 9999999999.0));
    g.setColCifra(5, ui::Entero(0, 9999999999.0));

    FiltroPendientes filtro;
    filtro.porFecha = checks_[6]->isChecked();
    filtro.desde = inicic_->date();
    filtro.hasta = fincic_->date();
    filtro.porCliente = checks_[7]->isChecked();
    filtro.clienteDesde = ui::CodigoDe(textos_[0]);
    filtro.clienteHasta = ui::CodigoDe(textos_[1]);
    filtro.porFormaPago = checks_[8]->isChecked();
    filtro.formaPago = ui::CodigoDe(textos_[2]);
    const std::vector<DocumentoPendiente> documentos = LeePendientes(tipo, SerieBarra(), filtro);

    const QPixmap carpeta = dibujo(QStyle::SP_DirIcon), titulos = dibujo(QStyle::SP_FileDialogDetailedView),
                  linea = dibujo(QStyle::SP_FileIcon);
    const QColor info = QApplication::palette().color(QPalette::ToolTipBase);
    // Each document takes one row of its own, one row of captions and one per line. A first
    // document with two lines fills rows 1 to 4, and the next one begins at row 5.
    for (const DocumentoPendiente &d : documentos) {
        const QString clave = ClaveDocumento(d.numero);
        int f = g.Rows();
        g.setRows(f + 1);
        g.setTextMatrix(f, 0, clave);
        g.setTextMatrix(f, 1, d.cliente);
        g.setTextMatrix(f, 2, d.fecha);
        g.setTextMatrix(f, 3, numero(d.importe));
        // The hidden column holds the document's key, from which Seleccion reads the number back.
        g.setTextMatrix(f, 5, clave);
        g.setIsSubtotal(f, true);
        g.setRowOutlineLevel(f, 2);
        g.setCellPicture({f, 0}, carpeta);
        // The row's kind is stored as row data; TipoDeFila goes by this number and not by the
        // picture.
        g.setRowData(f, ImgFolder);
        g.setCellChecked({f, 4}, ui::FlexGrid::Unchecked);
        // The document's row is remembered because "f" moves on through its lines before the row
        // is coloured below.
        const int documento = f;
        f = g.Rows();
        g.setRows(f + 1);
        g.setTextMatrix(f, 0, QStringLiteral("Linea"));
        g.setTextMatrix(f, 1, QStringLiteral("Artículo"));
        g.setTextMatrix(f, 2, QStringLiteral("Unidades"));
        g.setTextMatrix(f, 3, QStringLiteral("Precio"));
        g.setCellBackColor({f, 0, f, 5}, info);
        g.setCellPicture({f, 0}, titulos);
        g.setRowData(f, Image7);
        // The caption row has no box, so it can be neither ticked nor taken for a line.
        g.setCellChecked({f, 4}, ui::FlexGrid::NoCheckbox);
        g.setRowOutlineLevel(f, 3);
        for (const LineaPendiente &l : d.lineas) {
            f = g.Rows();
            g.setRows(f + 1);
            g.setTextMatrix(f, 0, numero(l.linea));
            g.setTextMatrix(f, 1, l.articulo);
            g.setTextMatrix(f, 2, numero(l.cantidad));
            g.setTextMatrix(f, 3, numero(l.importe));
            g.setTextMatrix(f, 5, clave);
            g.setCellPicture({f, 0}, linea);
            g.setRowData(f, ImgItem);
            g.setCellChecked({f, 4}, ui::FlexGrid::Unchecked);
            g.setRowOutlineLevel(f, 3);
        }
        g.setCellBackColor({documento, 0, documento, 5}, grisDocumento);
    }
    // Folding is done once the rows are all in place, so each document starts closed over its
    // complete set of lines.
    for (int f = 1; f < g.Rows(); ++f)
        if (g.IsSubtotal(f))
            g.setIsCollapsed(f, ui::FlexGrid::OutlineCollapsed);
    if (g.Rows() > 1)
        g.setCellAlignment({1, 3, g.Rows() - 1, 3}, Qt::AlignRight | Qt::AlignVCenter);
    if (tipo != QLatin1String("ALBA") && g.Rows() > 1)
        g.setRow(g.Rows() - 1);
    marcando_ = false;
}

// Translates the stored row data into the kinds that the marking code works with. The heading row,
// positions outside the grid and rows without data give Ninguna, so callers can pass any row
// number.
CICLOVEN::Fila CICLOVEN::TipoDeFila(int fila) const
{
    if (fila < 1 || fila >= lista_->Rows())
        return Fila::Ninguna;
    switch (lista_->RowData(fila).toInt()) {
    case ImgFolder:
        return Fila::Documento;
    case Image7:
        return Fila::Titulos;
    case ImgItem:
        return Fila::Linea;
    default:
        return Fila::Ninguna;
    }
}

void CICLOVEN::alCambiarCelda()
{
    // Editing is switched on and off with the current cell; only columns 2 and 4 accept it.
    lista_->setEditable(lista_->Col() == 2 || lista_->Col() == 4);
}

void CICLOVEN::marcaFila(int fila, bool marcada)
{
    // Selecting moves the current cell to the row being ticked, so after a pass over several rows
    // it rests on the last one.
    lista_->Select(fila, 4);
    lista_->setCellChecked({fila, 4}, marcada ? ui::FlexGrid::Checked : ui::FlexGrid::Unchecked);
}

void CICLOVEN::alEditar(int fila, int col)
{
    // The flag stops the changes made below from starting this method again. Edits outside the
    // tick column have no effect on other rows.
    if (col != 4 || marcando_)
        return;
    marcando_ = true;
    switch (TipoDeFila(fila)) {
    case Fila::Linea:
        // Touching a line keeps its document ticked.
        for (int f = fila; f >= 1; --f) {
            if (TipoDeFila(f) == Fila::Documento) {
                marcaFila(f, true);
                break;
            }
        }
        break;
    case Fila::Documento: {
        const bool marcada = lista_->CellChecked(fila, 4) == ui::FlexGrid::Checked;
        // The document's new state is copied to its lines, up to the next document. With a
        // document at row 5 and the next at 9, rows 7 and 8 change and the captions in row 6 are
        // passed over.
        for (int f = fila + 1; f < lista_->Rows() && TipoDeFila(f) != Fila::Documento; ++f)
            if (TipoDeFila(f) == Fila::Linea)
                marcaFila(f, marcada);
        break;
    }
    default:
        break;
    }
    marcando_ = false;
}

// Toggles a row as if the user had clicked its box. Because the change is made by code, alEditar
// is called explicitly to carry it over to the related rows.
void CICLOVEN::Marca(int fila)
{
    if (fila < 1 || fila >= lista_->Rows() || TipoDeFila(fila) == Fila::Titulos)
        return;
    lista_->Select(fila, 4);
    const bool marcada = lista_->CellChecked(fila, 4) == ui::FlexGrid::Checked;
    lista_->setCellChecked({fila, 4}, marcada ? ui::FlexGrid::Unchecked : ui::FlexGrid::Checked);
    alEditar(fila, 4);
}

void CICLOVEN::MenuPendientes(const QPoint &global)
{
    // A document can only move forward: quotations to three kinds, orders to two, delivery notes
    // to invoices. Each target must also be in use. With orders open and invoices unused, only the
    // delivery note entry is enabled.
    const int paso = int(estado().PasoCiclo);
    const auto usa = [this](int p) { return !botones_[p - 1]->isHidden(); };
    barra_->Tools(QStringLiteral("Tool1"))->setEnabled(paso == 1 && usa(2));
    barra_->Tools(QStringLiteral("Tool2"))->setEnabled((paso == 1 || paso == 2) && usa(3));
    barra_->Tools(QStringLiteral("Tool3"))->setEnabled(paso >= 1 && paso <= 3 && usa(4));
    barra_->Bands(QStringLiteral("POPUPPROCES"))->PopupMenu(global);
}

SeleccionCiclo CICLOVEN::Seleccion() const
{
    // Reads the grid from top to bottom and gathers each ticked document with the ticked lines
    // under it. Folded rows are read too, so what counts is the tick and not what is in view.
    SeleccionCiclo s;
    s.tipo = session::mando().TipoDocumento;
    s.serie = SerieBarra();
    s.imprimir = checks_[5]->isChecked();
    const ui::FlexGrid &g = *lista_;
    // Points into the vector at the document being gathered. It is reset at each document row and
    // set again only after the push, so it is never used after the vector has grown and moved its
    // elements.
    DocumentoMarcado *actual = nullptr;
    for (int f = 1; f < g.Rows(); ++f) {
        const bool marcada = g.CellChecked(f, 4) == ui::FlexGrid::Checked;
        switch (TipoDeFila(f)) {
        case Fila::Documento:
            actual = nullptr;
            if (marcada) {
                DocumentoMarcado d;
                // A cell that cannot be read as a number gives 0.
                d.numero = g.CifraCelda(f, 5).value_or(0);
                d.cliente = g.TextMatrix(f, 1);
                s.documentos.push_back(std::move(d));
                actual = &s.documentos.back();
            }
            break;
        case Fila::Linea:
            // A ticked line always has its document ticked; one whose
            // document was unticked afterwards goes with it.
            if (marcada && actual)
                actual->lineas.push_back(g.CifraCelda(f, 0).value_or(0));
            break;
        default:
            break;
        }
    }
    // A ticked document without a ticked line carries nothing.
    std::erase_if(s.documentos, [](const DocumentoMarcado &d) { return d.lineas.empty(); });
    return s;
}

void CICLOVEN::convierte(const QString &destino)
{
    session::ValoresMando &m = session::mando();
    // The kind is copied so that the list is refilled with the same kind the run started from.
    const QString tipo = m.TipoDocumento;
    MotorCiclo &motor = motorCiclo();
    const MotorCiclo::Paso *paso = nullptr;
    // Only these six pairs exist. Any other, such as an order to an order, leaves no step and the
    // method returns without touching the list.
    if (destino == QLatin1String("PEDI") && tipo == QLatin1String("PRES"))
        paso = &motor.GenerarPedidosDePresupuestos;
    else if (destino == QLatin1String("ALBA") && tipo == QLatin1String("PRES"))
        paso = &motor.GenerarAlbaranesDePresupuestos;
    else if (destino == QLatin1String("ALBA") && tipo == QLatin1String("PEDI"))
        paso = &motor.GenerarAlbaranesDePedidos;
    else if (destino == QLatin1String("FACT") && tipo == QLatin1String("PRES"))
        paso = &motor.FacturarPresupuestos;
    else if (destino == QLatin1String("FACT") && tipo == QLatin1String("PEDI"))
        paso = &motor.FacturarPedidos;
    else if (destino == QLatin1String("FACT") && tipo == QLatin1String("ALBA"))
        paso = &motor.FacturarAlbaranes;
    if (!paso || !*paso)
        return;
    // The ticks are read before anything else changes, because refilling the list later wipes
    // them.
    const SeleccionCiclo seleccion = Seleccion();
    if (seleccion.documentos.empty())
        return;
    // The selection grid goes while the run works; what it made is listed afresh.
    lista_->setVisible(false);
    sombra_->setVisible(false);
    procesando_->raise();
    procesando_->setVisible(true);
    // Lets the notice be painted before the run occupies the thread. User input is excluded so
    // that a click cannot start a second run in the middle of this one.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    AjustesCiclo ajustes;
    ajustes.usoAlbaranes = usoCargado_[2];
    // The dates are handed over whether or not the date filter is ticked. Invoicing delivery notes
    // uses them, when both are valid, to word the period.
    ajustes.desde = inicic_->date();
    ajustes.hasta = fincic_->date();
    ajustes.agrupa = LeerAgruparAlbaranes;
    ResultadoCiclo resultado;
    try {
        resultado = (*paso)(seleccion, ajustes);
    } catch (const std::exception &) {
    }
    procesando_->setVisible(false);
    // The list is refilled before printing and before the messages, so that behind the dialogs the
    // user already sees what is still pending.
    llenaLista(tipo);
    lista_->setVisible(true);
    sombra_->setVisible(true);
    lista_->raise();
    // Printing needs both the tick and at least one number, so a run that made nothing opens no
    // report dialog from here.
    if (seleccion.imprimir && !resultado.numeros.empty() && motor.Imprimir)
        motor.Imprimir(seleccion, resultado, this);
    // What the run made, with its numbers; what it could not, apart.
    if (const QString hecho = ResumenCiclo(resultado, seleccion.serie); !hecho.isEmpty())
        ui::dialogos().MsgBox(hecho, ui::vbOKOnly | ui::vbInformation, QStringLiteral("TorVex .- Ciclo de Ventas"));
    // A source left untouched is told, never passed off as converted.
    if (resultado.fallidos > 0) {
        QString texto = QStringLiteral("No se han podido procesar %1 de los documentos marcados; siguen pendientes.")
                            .arg(resultado.fallidos);
        if (!resultado.error.isEmpty())
            texto += QLatin1Char('\n') + resultado.error;
        ui::dialogos().MsgBox(texto, ui::vbExclamation, QStringLiteral("TorVex .- Ciclo de Ventas"));
    }
}

// Receives the popup menu's choices by tool name. The three conversions show a busy pointer, which
// is restored after convierte returns, also when it returned early for lack of a selection.
void CICLOVEN::ComandoPendientes(const QString &herramienta)
{
    session::ValoresMando &m = session::mando();
    if (herramienta == QLatin1String("Tool1")) {
        session::PunteroOcupado(this);
        // Quotations only: orders are made from nothing else.
        convierte(QStringLiteral("PEDI"));
        session::PunteroNormal(this);
    } else if (herramienta == QLatin1String("Tool2")) {
        session::PunteroOcupado(this);
        // The flag is raised only while delivery notes are being made and goes back to 0
        // afterwards.
        m.GenerandoAlbaran = 1;
        convierte(QStringLiteral("ALBA"));
        m.GenerandoAlbaran = 0;
        session::PunteroNormal(this);
    } else if (herramienta == QLatin1String("Tool3")) {
        session::PunteroOcupado(this);
        convierte(QStringLiteral("FACT"));
        session::PunteroNormal(this);
    } else if (herramienta == QLatin1String("Tool5")) {
        const int fila = lista_->Row();
        // Only a document row is accepted; with the current cell on a line or a caption nothing is
        // ticked.
        if (TipoDeFila(fila) != Fila::Documento)
            return;
        // The ticks are set directly and not through marcaFila, so the current cell stays on the
        // document. The raised flag keeps alEditar out meanwhile.
        marcando_ = true;
        lista_->setCellChecked({fila, 4}, ui::FlexGrid::Checked);
        for (int f = fila + 1; f < lista_->Rows() && TipoDeFila(f) != Fila::Documento; ++f)
            if (TipoDeFila(f) == Fila::Linea)
                lista_->setCellChecked({f, 4}, ui::FlexGrid::Checked);
        marcando_ = false;
    } else if (herramienta == QLatin1String("Tool6")) {
        marcando_ = true;
        // Caption rows are left out, as they have no box to tick.
        for (int f = 1; f < lista_->Rows(); ++f)
            if (TipoDeFila(f) == Fila::Documento || TipoDeFila(f) == Fila::Linea)
                marcaFila(f, true);
        marcando_ = false;
    }
}

// Events --------------------------------------------------------------------------

void CICLOVEN::changeEvent(QEvent *evento)
{
    // Activation changes arrive both on gaining and on losing the focus; only the first puts this
    // window's name in the main bar.
    if (evento->type() == QEvent::ActivationChange && isActiveWindow())
        data::MensajeBarraPrincipal(QStringLiteral("Ciclo de Ventas"));
    QWidget::changeEvent(evento);
}

void CICLOVEN::closeEvent(QCloseEvent *evento)
{
    // The settings are saved here, which is how ticks changed in the window reach the table when
    // no printer or template was picked. Descargada is emitted last, after the base class has
    // handled the event.
    ESCRIBIRCICLOS();
    if (QWidget *hoy = session::CatalogoVentanas::instancia().Abierta(QStringLiteral("parahoy")))
        hoy->close();
    QWidget::closeEvent(evento);
    emit Descargada();
}

void CICLOVEN::resizeEvent(QResizeEvent *evento)
{
    QWidget::resizeEvent(evento);
    colocaPaneles();
    filtro_->setVisible(true);
}

void CICLOVEN::mouseMoveEvent(QMouseEvent *evento)
{
    // Reached without a pressed button because the constructor turns tracking on. Over the bare
    // background there is no child, and the bubble goes away.
    if (!childAt(evento->position().toPoint()))
        bocadillo_->setVisible(false);
    QWidget::mouseMoveEvent(evento);
}

void CICLOVEN::mousePressEvent(QMouseEvent *evento)
{
    // Only the background: presses that controls pass up do not count.
    if (!childAt(evento->position().toPoint()))
        acciones_->setVisible(false);
    QWidget::mousePressEvent(evento);
}

// Gathers the mouse handling of the labels. Returning true ends the event here; events that only
// change the appearance go on to the base class, so the label still receives them.
bool CICLOVEN::eventFilter(QObject *objeto, QEvent *evento)
{
    const auto indice = [objeto] { return objeto->property("Index").toInt(); };
    const QString nombre = objeto->objectName();
    switch (evento->type()) {
    // Single actions answer to the release of the left button, while choosing printers and
    // templates takes a double click. The two sets of labels do not overlap, so the releases
    // within a double click start nothing.
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent *>(evento)->button() != Qt::LeftButton)
            break;
        if (nombre == QLatin1String("Label6")) {
            Accion(indice());
            return true;
        }
        if (objeto == salir_) {
            close();
            return true;
        }
        if (objeto == ayuda_) {
            Ayuda();
            return true;
        }
        // The magnifiers are stored from 0 and Busca counts its boxes from 1.
        for (int i = 0; i < 3; ++i) {
            if (objeto == lupas_[i]) {
                Busca(i + 1);
                return true;
            }
        }
        break;
    case QEvent::MouseButtonDblClick:
        if (nombre == QLatin1String("Image6")) {
            EligeImpresora(indice());
            return true;
        }
        if (nombre == QLatin1String("Info")) {
            AbrePlantilla(indice());
            return true;
        }
        if (nombre == QLatin1String("seleinfo")) {
            EligePlantilla(indice());
            return true;
        }
        break;
    case QEvent::MouseMove:
        if (nombre == QLatin1String("Label6"))
            Ilumina(indice());
        else if (objeto == salir_)
            salir_->setPixmap(dibujo(QStyle::SP_DialogCancelButton));
        else if (nombre == QLatin1String("Info") && !lista_->isVisible()) {
            // The bubble keeps its horizontal place and moves to the height of the template under
            // the mouse. It stays away while the pending list is visible.
            auto *info = static_cast<QWidget *>(objeto);
            bocadillo_->move(bocadillo_->x(), info->y() - px(285));
            bocadillo_->raise();
            bocadillo_->setVisible(true);
        }
        break;
    case QEvent::Leave:
        if (objeto == salir_)
            salir_->setPixmap(dibujo(QStyle::SP_DialogCloseButton));
        break;
    default:
        break;
    }
    return QWidget::eventFilter(objeto, evento);
}

} // namespace torvex::documents
