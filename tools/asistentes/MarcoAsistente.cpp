/*
 * Builds the frame that step-by-step assistants share: a side picture, a heading with the step's
 * message, a pile of panels and the row of buttons. An assistant adds its panels with AnadePanel,
 * hidden at first, and moves between them with PasoEnVista, which shows one, hides the others and
 * sets the message and buttons to suit. The list paneles_ ties these together, and the caption of
 * the next button doubles as the record of being on the last step.
 */
#include "tools/asistentes/MarcoAsistente.h"

#include "platform/devices/Lanzador.h"
#include "platform/ui/VigiaCifras.h"
#include "platform/ui/Formats.h"
#include "session/inicio/AyudasVentana.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace torvex::tools {

namespace {

// The side picture: a band of colour from top to bottom.
QPixmap dibujoLateral(int ancho, int alto)
{
    QPixmap p(ancho, alto);
    QPainter g(&p);
    QLinearGradient degradado(0, 0, 0, alto);
    degradado.setColorAt(0, QColor(0, 51, 102));
    degradado.setColorAt(1, QColor(90, 150, 210));
    // The fill covers the whole pixmap, whose contents are undefined until it is painted.
    g.fillRect(p.rect(), degradado);
    g.setPen(QColor(255, 255, 255, 160));
    // With alto 440 the circles start at 146 and follow every 73, at 219, 292, 365 and 438. alto
    // has to be at least 6, since below that the step is 0 and y would not advance.
    for (int y = alto / 3; y < alto; y += alto / 6)
        g.drawEllipse(QPoint(ancho / 2, y), ancho / 3, ancho / 3);
    return p;
}

} // namespace

MarcoAsistente::MarcoAsistente(const QString &nombre, const QString &titulo, const QString &ayuda, QWidget *padre)
    : QDialog(padre, Qt::Dialog | Qt::FramelessWindowHint), ayuda_(ayuda)
{
    setObjectName(nombre);
    setWindowTitle(titulo);
    // Closing only hides the window, so its creator can still use the object afterwards and
    // remains in charge of deleting it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto *raiz = new QHBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);

    auto *picture1 = new QLabel(this);
    picture1->setObjectName(QStringLiteral("Picture1"));
    const int anchoLateral = ui::TwipsAPixeles(2100);
    picture1->setFixedWidth(anchoLateral);
    picture1->setPixmap(dibujoLateral(anchoLateral, ui::TwipsAPixeles(6600, Qt::Vertical)));
    // The picture is drawn once for the starting height; scaling stretches it to the label when
    // the window's height differs.
    picture1->setScaledContents(true);
    raiz->addWidget(picture1);

    auto *derecha = new QVBoxLayout;
    raiz->addLayout(derecha, 1);
    auto *ssPanel1 = new QFrame(this);
    ssPanel1->setObjectName(QStringLiteral("SSPanel1"));
    ssPanel1->setFrameShape(QFrame::Panel);
    ssPanel1->setFrameShadow(QFrame::Raised);
    auto *cabecera = new QVBoxLayout(ssPanel1);
    auto *label17 = new QLabel(titulo, ssPanel1);
    label17->setObjectName(QStringLiteral("Label17"));
    QFont negrita = label17->font();
    negrita.setBold(true);
    negrita.setPointSizeF(negrita.pointSizeF() * 1.2);
    label17->setFont(negrita);
    lblMensajePaso_ = new QLabel(ssPanel1);
    lblMensajePaso_->setObjectName(QStringLiteral("lblMensajePaso"));
    cabecera->addWidget(label17);
    cabecera->addWidget(lblMensajePaso_);
    derecha->addWidget(ssPanel1);

    panelesLayout_ = new QVBoxLayout;
    // The stretch of 1 gives spare height to the panels, leaving the heading and the buttons at
    // their own size.
    derecha->addLayout(panelesLayout_, 1);

    auto *botones = new QHBoxLayout;
    auto boton = [this, botones](const char *nombreBoton, const QString &caption) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(nombreBoton));
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in a text
        // box would then press one of them.
        b->setAutoDefault(false);
        botones->addWidget(b);
        return b;
    };
    QPushButton *cmdAyuda = boton("cmdAyuda", QStringLiteral("Ayuda"));
    // Buttons are laid out in the order they are made, so this stretch keeps the help at the left
    // and pushes the other three to the right.
    botones->addStretch(1);
    cmdAtras_ = boton("cmdAtras", QStringLiteral("<< Atrás"));
    QPushButton *cmdCancelar = boton("cmdCancelar", QStringLiteral("Cancelar"));
    cmdSiguiente_ = boton("cmdSiguiente", QStringLiteral("Siguiente >>"));
    derecha->addLayout(botones);
    connect(cmdAyuda, &QPushButton::clicked, this, &MarcoAsistente::cmdAyuda_Click);
    connect(cmdAtras_, &QPushButton::clicked, this, [this] { cmdAtras_Click(); });
    connect(cmdCancelar, &QPushButton::clicked, this, &MarcoAsistente::cmdCancelar_Click);
    // A box typed into and not left yet holds what it takes, or the step
    // does not move on.
    connect(cmdSiguiente_, &QPushButton::clicked, this, [this] {
        if (ui::CajasAdmitidas(this))
            cmdSiguiente_Click();
    });

    resize(ui::TwipsAPixeles(9600), ui::TwipsAPixeles(6600, Qt::Vertical));
}

// Each panel goes both into the layout and into paneles_, the list MuestraPanel and PanelVisible
// work from; one made any other way would not be hidden when the step changes. It starts hidden,
// so panels added in a row do not appear together.
QFrame *MarcoAsistente::AnadePanel(const QString &nombre)
{
    auto *panel = new QFrame(this);
    panel->setObjectName(nombre);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    panel->setVisible(false);
    panelesLayout_->addWidget(panel, 1);
    paneles_.push_back(panel);
    return panel;
}

QFrame *MarcoAsistente::PanelBienvenida(const QString &titulo, const QString &texto)
{
    QFrame *panel = AnadePanel(QStringLiteral("Paso1"));
    auto *l = new QVBoxLayout(panel);
    l->addWidget(Texto(panel, "Label2", titulo));
    l->addWidget(Texto(panel, "Label7", texto));
    l->addStretch(1);
    l->addWidget(Texto(panel, "Label3", QStringLiteral("Pulse sobre el botón \"Siguiente\" para comenzar el proceso.")));
    return panel;
}

void MarcoAsistente::MuestraPanel(QFrame *panel)
{
    // The others are hidden before the new one is shown, so two panels never compete for the same
    // space and push the window larger. A null panel leaves all of them hidden.
    for (QFrame *p : paneles_)
        if (p != panel)
            p->setVisible(false);
    if (panel)
        panel->setVisible(true);
}

void MarcoAsistente::PasoEnVista(QFrame *panel, const QString &mensaje, bool primero, bool ultimo)
{
    MuestraPanel(panel);
    lblMensajePaso_->setText(mensaje);
    cmdAtras_->setEnabled(!primero);
    // Returning to the first step enables the button again, whatever a later step did to it; on
    // the other steps its state is left as it was.
    if (primero)
        cmdSiguiente_->setEnabled(true);
    Finaliza(ultimo);
}

QFrame *MarcoAsistente::PanelVisible() const
{
    for (QFrame *p : paneles_)
        if (!p->isHidden())
            return p;
    return nullptr;
}

void MarcoAsistente::Empieza()
{
    session::CentraEnEspacioTrabajo(this);
}

void MarcoAsistente::Finaliza(bool ultimo)
{
    cmdSiguiente_->setText(ultimo ? QStringLiteral("Finalizar") : QStringLiteral("Siguiente >>"));
}

// The caption set by Finaliza is the only record of the last step, so the word here and there has
// to change together, or the last step would no longer be recognised.
bool MarcoAsistente::EsFinalizar() const
{
    return cmdSiguiente_->text() == QLatin1String("Finalizar");
}

QLabel *MarcoAsistente::Texto(QWidget *panel, const char *nombre, const QString &texto)
{
    auto *l = new QLabel(texto, panel);
    l->setObjectName(QString::fromLatin1(nombre));
    // Wrapping lets a long text grow downwards instead of widening the window.
    l->setWordWrap(true);
    return l;
}

void MarcoAsistente::cmdAyuda_Click()
{
    setCursor(Qt::BusyCursor);
    devices::lanzador().MuestraAyuda(ayuda_);
    unsetCursor();
}

// Presses on plain labels and frames pass up to here, while buttons and text boxes keep theirs, so
// dragging does not get in the way of using them.
void MarcoAsistente::mousePressEvent(QMouseEvent *e)
{
    // Without a title bar the window moves by its body.
    session::ArrastraVentana(this);
    QDialog::mousePressEvent(e);
}

} // namespace torvex::tools
