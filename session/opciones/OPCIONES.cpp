/*
 * Shows the program's settings on tabbed pages, loads them from the stored options and writes
 * options back when the user clicks the exit picture. Check boxes are tied to options by object
 * name: casilla files each box in casillas_, and carga and Guarda look it up there. The
 * constructor builds the whole window before calling carga, which needs the boxes, the list and
 * the final size. One event filter serves the exit picture, the title strip and the help key.
 * Trying a wallpaper only emits a signal and stores nothing.
 */
#include "session/opciones/OPCIONES.h"

#include "platform/core/Sesion.h"
#include "platform/devices/Lanzador.h"
#include "platform/registry/Registro.h"
#include "platform/ui/Formats.h"
#include "session/inicio/EstadoSesion.h"
#include "session/opciones/OpcionesPrograma.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

namespace torvex::opciones {

namespace {

// The parent given here is provisional: adding the label to a page's layout moves it to that page.
QLabel *encabezado(const char *texto, QWidget *padre)
{
    auto *l = new QLabel(QString::fromUtf8(texto), padre);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    l->setStyleSheet(QStringLiteral("color: #2b4160; margin-top: 6px;"));
    return l;
}

// The two pictures of the exit: normal and lit.
QPixmap dibujoSalida(bool iluminado)
{
    QPixmap pm(28, 28);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The disc is drawn without an outline; the pen for the white cross is set afterwards.
    p.setPen(Qt::NoPen);
    p.setBrush(iluminado ? QColor(0xe5, 0x39, 0x35) : QColor(0x90, 0x9a, 0xa8));
    p.drawEllipse(2, 2, 24, 24);
    QPen pen(Qt::white, 3);
    pen.setCapStyle(Qt::RoundCap);
    p.setPen(pen);
    p.drawLine(10, 10, 18, 18);
    p.drawLine(18, 10, 10, 18);
    return pm;
}

// Gives the text under which an option is stored, "Si" without an accent. A missing box counts as
// "No".
QString siNo(const QCheckBox *c)
{
    return c && c->isChecked() ? QStringLiteral("Si") : QStringLiteral("No");
}

} // namespace

OPCIONES::OPCIONES(QWidget *padre) : QWidget(padre, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("OPCIONES"));
    setWindowTitle(QStringLiteral("Configuración de la Aplicación"));
    // A plain QWidget subclass paints the background and border of its style sheet only with this
    // attribute.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QWidget#OPCIONES { background: white; border: 1px solid #7a8799; }"));
    // This is a QWidget and has no exec of its own, so the modality is what blocks the program's
    // other windows while it is shown.
    setWindowModality(Qt::ApplicationModal);

    SSTab1_ = new QTabWidget(this);
    SSTab1_->setObjectName(QStringLiteral("SSTab1"));
    SSTab1_->installEventFilter(this);

    // Adds one tab and returns its layout for the caller to fill. Tabs appear in the order of the
    // calls.
    auto pagina = [this](const char *titulo) {
        auto *w = new QWidget(SSTab1_);
        auto *l = new QVBoxLayout(w);
        l->setSpacing(4);
        SSTab1_->addTab(w, QString::fromUtf8(titulo));
        return l;
    };

    QVBoxLayout *general = pagina("General");
    general->addWidget(casilla("Check1", "No mostrar la pantalla de salida de TorVex",
                               "Si activa esta opción no se mostrará la pantalla de salida al finalizar la "
                               "ejecución de TorVex 3"));
    general->addWidget(casilla("Check6", "Acceso directo en el escritorio de Window",
                               "Crea un acceso director en el escritorio de Windows"));
    general->addWidget(encabezado("Seguridad:", this));
    general->addWidget(casilla("Check9", "Activar el control de usuarios",
                               "Activa las opciones de seguridad del programa."));
    general->addWidget(encabezado("Nemu:", this));
    general->addWidget(casilla("Check2", "Iniciar e-Commerce al entrar en TorVex"));
    general->addStretch(1);

    QVBoxLayout *otros = pagina("Otros");
    otros->addWidget(encabezado("Sonidos:", this));
    otros->addWidget(casilla("Check4", "Reproducir sonidos de TorVex"));
    otros->addWidget(casilla("Check5", "Interactuar con el reconocimiento de voz",
                             "Interactuar con el programa de reconocimiento de voz"));
    otros->addWidget(encabezado("Avisos:", this));
    otros->addWidget(casilla("Check3", "Avisar de datos no guardados"));
    otros->addWidget(casilla("Check11", "Mostrar su documento en listas"));
    otros->addStretch(1);

    QVBoxLayout *apariencia = pagina("Apariencia");
    apariencia->addWidget(new QLabel(QStringLiteral("Usar el siguiente fondo de pantalla:"), this));
    List1_ = new QListWidget(this);
    List1_->setObjectName(QStringLiteral("List1"));
    // The rows must keep the order of ListaFondos, because carga selects the saved wallpaper by
    // its position in that list.
    List1_->setSortingEnabled(false);
    connect(List1_, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem *item) { PruebaFondo(List1_->row(item)); });
    apariencia->addWidget(List1_, 1);
    apariencia->addWidget(casilla("Check7", "Mostrar consejos del día al iniciar"));
    apariencia->addWidget(casilla("Check8", "Iniciar sesión en modo remoto"));

    QVBoxLayout *bloqueos = pagina("Bloqueos");
    // Puts a row of boxes side by side, pairing names with captions by position. There are three
    // captions, so a call may pass at most three names.
    auto fila = [this](QVBoxLayout *l, std::initializer_list<const char *> nombres) {
        auto *h = new QHBoxLayout;
        const char *textos[] = {"Clientes", "Proveedores", "Artículos"};
        int i = 0;
        for (const char *n : nombres)
            h->addWidget(casilla(n, textos[i++]));
        h->addStretch(1);
        l->addLayout(h);
    };
    bloqueos->addWidget(encabezado("Modificación", this));
    fila(bloqueos, {"Check12", "Check13", "Check14"});
    bloqueos->addWidget(encabezado("Borrado", this));
    fila(bloqueos, {"Check15", "Check16", "Check17"});
    bloqueos->addSpacing(8);
    // Its number lies just outside the range 12 to 17 that carga reserves for the administrator,
    // so it stays enabled for other users.
    bloqueos->addWidget(casilla("Check18", "Activar actualización automática"));
    bloqueos->addStretch(1);

    SSPanel1_ = new QFrame(this);
    SSPanel1_->setObjectName(QStringLiteral("SSPanel1"));
    SSPanel1_->setStyleSheet(QStringLiteral("QFrame#SSPanel1 { background: #2b4160; }"));
    SSPanel1_->installEventFilter(this);
    // Without tracking, moves arrive only while a button is held down, and the exit picture would
    // stay lit after the pointer leaves it for the strip.
    SSPanel1_->setMouseTracking(true);
    auto *logo = new QLabel(SSPanel1_);
    // The logo is not kept in a member; eventFilter recognises it by this name.
    logo->setObjectName(QStringLiteral("Logo"));
    logo->setPixmap(style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(24, 24));
    logo->installEventFilter(this);
    auto *titulo = new QLabel(QStringLiteral("   Configuración de la Aplicación"), SSPanel1_);
    titulo->setStyleSheet(QStringLiteral("color: white; font-weight: bold;"));
    Picture8_ = new QLabel(SSPanel1_);
    Picture8_->setObjectName(QStringLiteral("Picture8"));
    Picture8_->setToolTip(QStringLiteral("Haga click aquí para salir"));
    Picture8_->setPixmap(dibujoSalida(false));
    Picture8_->setCursor(Qt::PointingHandCursor);
    Picture8_->setMouseTracking(true);
    Picture8_->installEventFilter(this);
    auto *tira = new QHBoxLayout(SSPanel1_);
    tira->setContentsMargins(6, 4, 6, 4);
    tira->addWidget(logo);
    tira->addWidget(titulo, 1);
    tira->addWidget(Picture8_);

    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(1, 1, 1, 1);
    l->setSpacing(0);
    auto *pestanas = new QVBoxLayout;
    pestanas->setContentsMargins(10, 10, 10, 10);
    pestanas->addWidget(SSTab1_);
    l->addLayout(pestanas, 1);
    l->addWidget(SSPanel1_);
    setMouseTracking(true);
    // The window filters its own events too, so that moves over its bare background also reach
    // eventFilter and turn the exit dark.
    installEventFilter(this);

    // The size must be set before carga, which uses it to centre the window.
    resize(ui::TwipsAPixeles(6600), ui::TwipsAPixeles(5400, Qt::Vertical));
    carga();
}

OPCIONES::~OPCIONES() = default;

// Makes a check box and files it under its name. Names must be unique, since a second box with the
// same name would replace the first in casillas_, and must match the control named in the options
// table, or carga would not find the box.
QCheckBox *OPCIONES::casilla(const char *nombre, const char *texto, const char *ayuda)
{
    auto *c = new QCheckBox(QString::fromUtf8(texto), this);
    c->setObjectName(QString::fromLatin1(nombre));
    if (ayuda)
        c->setToolTip(QString::fromUtf8(ayuda));
    casillas_.insert(c->objectName(), c);
    return c;
}

void OPCIONES::carga()
{
    // Centred in the main window's work area when there is one.
    const session::EstadoSesion &area = session::estado();
    // A work area without a size leaves the window where the system puts it.
    if (area.EspacioTrabajoAncho > 0 && area.EspacioTrabajoAlto > 0) {
        // The work area is kept in twips, so the window's size is converted before the sum. With
        // the area starting at 1000 and 9000 wide, a window of 6600 goes to 1000 + (9000 - 6600) /
        // 2 = 2200.
        const int ancho = ui::PixelesATwips(width());
        const int alto = ui::PixelesATwips(height(), Qt::Vertical);
        move(ui::TwipsAPixeles(int(area.EspacioTrabajoIzquierda + (area.EspacioTrabajoAncho - ancho) / 2)),
             ui::TwipsAPixeles(int(area.EspacioTrabajoArriba + (area.EspacioTrabajoAlto - alto) / 2), Qt::Vertical));
    }
    List1_->clear();
    List1_->addItems(ListaFondos());

    CREACLAVES();
    RaizRegistro = 0;
    // Every name here must be known to BuscaOpcion, because its result is used at once.
    static const char *const orden[] = {"Salida",      "Oirsonido",   "Reconocer",    "Consejos",     "Acceso",
                                        "Seguridad",   "Nemu",        "remoto",       "Avisar",       "Sudocumento",
                                        "ModiCliente", "ModiProveed", "ModiArticul",  "BorraCliente", "BorraProveed",
                                        "BorraArticul", "ActuAutomatica"};
    for (const char *valor : orden) {
        const OpcionPrograma *o = BuscaOpcion(QString::fromLatin1(valor));
        // Each option brings its own text for "on", so the 1 or 0 of remoto can share the loop
        // with the options stored as Si or No. Any other stored text leaves the box clear.
        if (QCheckBox *c = casillas_.value(o->control))
            c->setChecked(LeeOpcion(o->valor) == o->activo);
    }

    // The position is looked up in the same list that filled the rows, so it can be used directly
    // as the row number.
    const int fondo = FondoGuardado(ListaFondos(), LeeOpcion(QStringLiteral("Tapiz")));
    List1_->setCurrentRow(fondo);

    // Once the users control is on, this window cannot switch it off.
    if (casillas_.value(QStringLiteral("Check9"))->isChecked())
        casillas_.value(QStringLiteral("Check9"))->setEnabled(false);

    // Boxes 12 to 17 are the locks on changing and deleting customers, suppliers and articles.
    // Other users see their state but cannot alter it, and Guarda writes the loaded values back
    // unchanged, as a disabled box keeps its check.
    const bool administrador = sesion().UsuarioActivo == QLatin1String("ADMINISTRADOR");
    for (int i = 12; i <= 17; ++i)
        casillas_.value(QStringLiteral("Check%1").arg(i))->setEnabled(administrador);
}

// Updates the running session as well as the stored options, so remote mode, the unsaved data
// warning and the documents in lists change in memory at once.
void OPCIONES::Guarda()
{
    CREACLAVES();
    auto c = [this](const char *nombre) { return casillas_.value(QString::fromLatin1(nombre)); };

    session::EstadoSesion &e = session::estado();
    // This option is stored as 1 or 0, unlike those that go through siNo, so it is written apart
    // from the loop below.
    e.SesionRemota = c("Check8")->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    e.AvisoDatosNoGuardados = c("Check3")->isChecked() ? 1 : 0;
    e.SuDocumentoEnListas = c("Check11")->isChecked() ? 1 : 0;

    const QListWidgetItem *elegido = List1_->currentItem();
    const QString tapiz = TextoTapiz(elegido ? elegido->text() : QString());

    EscribeOpcion(QStringLiteral("remoto"), e.SesionRemota.trimmed());
    EscribeOpcion(QStringLiteral("Oirsonido"), siNo(c("Check4")));
    EscribeOpcion(QStringLiteral("Reconocer"), siNo(c("Check5")));
    EscribeOpcion(QStringLiteral("Tapiz"), tapiz);
    // Pairs each option with its box. The pairs must agree with the options table that carga goes
    // by, or a setting would be read into one box and saved from another.
    const std::pair<const char *, const char *> apariencia[] = {
        {"Consejos", "Check7"},     {"Acceso", "Check6"},       {"Seguridad", "Check9"},
        {"Nemu", "Check2"},         {"Avisar", "Check3"},       {"Sudocumento", "Check11"},
        {"ModiCliente", "Check12"}, {"ModiProveed", "Check13"}, {"ModiArticul", "Check14"},
        {"BorraCliente", "Check15"}, {"BorraProveed", "Check16"}, {"BorraArticul", "Check17"},
        {"ActuAutomatica", "Check18"},
    };
    for (const auto &[valor, control] : apariencia)
        EscribeOpcion(QString::fromLatin1(valor), siNo(c(control)));
}

void OPCIONES::PruebaFondo(int fila)
{
    // A row outside the list has no item, and nothing is emitted.
    const QListWidgetItem *item = List1_->item(fila);
    if (!item)
        return;
    emit CambiaFondo(FicheroFondo(item->text().trimmed()));
}

// Returns true only for the click that leaves the window and for the help key. Other events,
// including the moves that change the exit picture, still reach the widget they were meant for.
bool OPCIONES::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == Picture8_) {
        if (evento->type() == QEvent::MouseMove || evento->type() == QEvent::Enter)
            Picture8_->setPixmap(dibujoSalida(true));
        else if (evento->type() == QEvent::MouseButtonRelease
                 && static_cast<QMouseEvent *>(evento)->button() == Qt::LeftButton) {
            // Saving comes before closing and hangs on the release of the left button; other
            // buttons do nothing here.
            Guarda();
            close();
            return true;
        }
    } else if (evento->type() == QEvent::MouseMove || evento->type() == QEvent::MouseButtonPress) {
        // Anywhere else on the window, the strip or the logo: the exit goes dark.
        if (objeto == this || objeto == SSPanel1_ || objeto->objectName() == QLatin1String("Logo"))
            Picture8_->setPixmap(dibujoSalida(false));
    }
    // A key press that a control on a page ignores climbs through its parents to the tab widget,
    // so this one filter gives help for all the pages.
    if (objeto == SSTab1_ && evento->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(evento)->key() == Qt::Key_F1) {
        QApplication::setOverrideCursor(Qt::BusyCursor);
        devices::lanzador().MuestraAyuda(QStringLiteral("html\\configuracion.htm"));
        // Override cursors are stacked, so each set needs its restore, or the busy pointer would
        // stay over the whole program.
        QApplication::restoreOverrideCursor();
        return true;
    }
    return QWidget::eventFilter(objeto, evento);
}

void OPCIONES::keyPressEvent(QKeyEvent *evento)
{
    // No cancel: Esc does not close this window.
    if (evento->key() == Qt::Key_Escape) {
        evento->accept();
        return;
    }
    QWidget::keyPressEvent(evento);
}

} // namespace torvex::opciones
