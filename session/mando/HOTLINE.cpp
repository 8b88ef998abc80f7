/*
 * Builds a frameless support window, centres it on the main window's work area and closes it by
 * timer or double click. Mouse moves over the lower strip reach eventFilter, which switches the
 * logo through luz, while event sends the strip's caption to the main bar when the window is
 * activated. Both first compare the name given by programa(). The logo pictures are static and
 * shared, so they have to be filled before the window is built for the unlit one to show from the
 * start.
 */
#include "session/mando/HOTLINE.h"

#include "data/empresa/BarraPrincipal.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/Formats.h"
#include "session/inicio/EstadoSesion.h"
#include "session/inicio/VersionPrograma.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace torvex::session {

QString HOTLINE::NombrePrograma;
// The picture is created on the first call rather than at program start, because a QPixmap needs
// the GUI application to exist already.
QPixmap &HOTLINE::LuzApagada()
{
    static QPixmap p;
    return p;
}

QPixmap &HOTLINE::LuzEncendida()
{
    static QPixmap p;
    return p;
}

namespace {

// The frame belongs to the parent widget, and the label and layout belong to the frame, so nothing
// here needs deleting by hand. Sizes are given in twips and converted separately for each axis.
QFrame *panel(const QString &nombre, const QString &etiqueta, const QString &texto, QWidget *padre)
{
    auto *p = new QFrame(padre);
    p->setObjectName(nombre);
    p->setFrameShape(QFrame::Panel);
    p->setFrameShadow(QFrame::Sunken);
    auto *l = new QLabel(texto, p);
    l->setObjectName(etiqueta);
    l->setFont(QFont(QStringLiteral("Arial"), 10));
    auto *c = new QHBoxLayout(p);
    c->setContentsMargins(4, 0, 4, 0);
    c->addWidget(l);
    p->setFixedSize(ui::TwipsAPixeles(4800), ui::TwipsAPixeles(390, Qt::Vertical));
    return p;
}

} // namespace

// Qt::Window makes this a top-level window even with a parent, which still owns it. Being
// frameless, it has no title bar to close it by, hence the timer and the double clicks.
HOTLINE::HOTLINE(QWidget *padre) : QWidget(padre, Qt::Window | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("HOTLINE"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    QFont f(QStringLiteral("MS Sans Serif"), 8);
    f.setBold(true);
    setFont(f);

    timer1_ = new QTimer(this);
    timer1_->setObjectName(QStringLiteral("Timer1"));
    timer1_->setInterval(10000);
    connect(timer1_, &QTimer::timeout, this, [this] {
        timer1_->stop();
        close();
    });

    auto *arriba = new QHBoxLayout;
    auto *paneles = new QVBoxLayout;
    paneles->addWidget(panel(QStringLiteral("SSPanel2"), QStringLiteral("Label3"), QStringLiteral("Soporte Técnico:"), this));
    paneles->addWidget(panel(QStringLiteral("SSPanel1"), QStringLiteral("Label1"), QStringLiteral("Información Comercial"), this));
    arriba->addLayout(paneles);
    auto *picture4 = new QLabel(this);
    picture4->setObjectName(QStringLiteral("Picture4"));
    picture4->setFixedSize(ui::TwipsAPixeles(1365), ui::TwipsAPixeles(1140, Qt::Vertical));
    arriba->addWidget(picture4);

    picture3_ = new QLabel(this);
    picture3_->setObjectName(QStringLiteral("Picture3"));
    picture3_->setToolTip(QStringLiteral("Haga doble click aquí para salir."));
    picture3_->setMinimumSize(ui::TwipsAPixeles(6045), ui::TwipsAPixeles(1065, Qt::Vertical));
    picture3_->installEventFilter(this);
    auto *label4 = new QLabel(QStringLiteral("www.kestrelon.es"), picture3_);
    label4->setObjectName(QStringLiteral("Label4"));
    label4->setFont(QFont(QStringLiteral("Arial"), 10));
    label4->setStyleSheet(QStringLiteral("color: #000080;"));
    label4->move(ui::TwipsAPixeles(2535), ui::TwipsAPixeles(30, Qt::Vertical));

    bajo_ = new QFrame(this);
    bajo_->setObjectName(QStringLiteral("BAJO"));
    bajo_->setFrameShape(QFrame::Panel);
    bajo_->setFixedHeight(ui::TwipsAPixeles(300, Qt::Vertical));
    // event() reads this property for the main bar's message, while the label below shows the same
    // text in the strip; a change to one has to be repeated in the other.
    bajo_->setProperty("Caption", QStringLiteral("  HOT-LINE"));
    // Tracking makes moves arrive with no button pressed; without it the logo would react only
    // while dragging.
    bajo_->setMouseTracking(true);
    bajo_->installEventFilter(this);
    auto *texto = new QLabel(QStringLiteral("  HOT-LINE"), bajo_);
    texto->setObjectName(QStringLiteral("BAJOCaption"));
    // Lets moves over the caption reach the strip underneath, so passing over the text also puts
    // the logo out.
    texto->setAttribute(Qt::WA_TransparentForMouseEvents);
    imgob_ = new QLabel(bajo_);
    imgob_->setObjectName(QStringLiteral("imgob"));
    imgob_->setFixedSize(ui::TwipsAPixeles(1305), ui::TwipsAPixeles(300, Qt::Vertical));
    imgob_->setMouseTracking(true);
    imgob_->installEventFilter(this);
    imgob_->setToolTip(QStringLiteral("Torvex.- Ver.%1.%2 Build %3")
                           .arg(VersionMayor)
                           .arg(VersionMenor)
                           .arg(VersionRevision));
    auto *fila = new QHBoxLayout(bajo_);
    fila->setContentsMargins(0, 0, 0, 0);
    fila->addWidget(texto, 1);
    fila->addWidget(imgob_);
    // Has to come after imgob_ is created, since luz sets the picture on it.
    luz(false);

    auto *todo = new QVBoxLayout(this);
    todo->setContentsMargins(ui::TwipsAPixeles(150), ui::TwipsAPixeles(30, Qt::Vertical), 0, 0);
    todo->addLayout(arriba);
    todo->addWidget(picture3_);
    todo->addWidget(bajo_);
    resize(ui::TwipsAPixeles(6435), ui::TwipsAPixeles(2745, Qt::Vertical));

    // Centred in the main window's work area.
    const EstadoSesion &e = estado();
    // Works in twips and converts at the end. With a top of 600 and a height of 8745, the window
    // starts at 600 + (8745 - 2745) / 2 = 3600. The 2745 and 6435 must match the size given to
    // resize above.
    const double arribaT = e.EspacioTrabajoArriba + (e.EspacioTrabajoAlto - 2745) / 2;
    const double izquierdaT = e.EspacioTrabajoIzquierda + (e.EspacioTrabajoAncho - 6435) / 2;
    move(ui::TwipsAPixeles(int(izquierdaT)), ui::TwipsAPixeles(int(arribaT), Qt::Vertical));
    // The countdown runs from construction, not from the moment the window is shown.
    timer1_->start();
}

QString HOTLINE::programa()
{
    return NombrePrograma.isEmpty() ? data::ProgramaEnCurso() : NombrePrograma;
}

// The state changes even when the matching picture is empty; in that case the label keeps the
// picture it had.
void HOTLINE::luz(bool encendida)
{
    encendido_ = encendida;
    const QPixmap &p = encendida ? LuzEncendida() : LuzApagada();
    if (!p.isNull())
        imgob_->setPixmap(p);
}

bool HOTLINE::event(QEvent *evento)
{
    // The message is an extra: the event still goes on to QWidget, which does its own activation
    // work.
    if (evento->type() == QEvent::WindowActivate && programa().toUpper() == QStringLiteral("TORVEX"))
        data::MensajeBarraPrincipal(bajo_->property("Caption").toString());
    return QWidget::event(evento);
}

bool HOTLINE::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::MouseMove && programa() == QStringLiteral("TORVEX")) {
        if (objeto == imgob_) {
            luz(true);
            return true; // not passed on to the panel, which would put it out
        }
        if (objeto == bajo_)
            luz(false);
    }
    if (objeto == picture3_ && evento->type() == QEvent::MouseButtonDblClick) {
        close();
        return true;
    }
    return QWidget::eventFilter(objeto, evento);
}

void HOTLINE::mouseDoubleClickEvent(QMouseEvent *evento)
{
    // Only the background itself: the panels and pictures do nothing.
    if (!childAt(evento->position().toPoint()))
        close();
    QWidget::mouseDoubleClickEvent(evento);
}

} // namespace torvex::session
