/*
 * Shows the production settings and keeps them in the registry. The constructor builds the
 * controls, connects them and then loads the stored values; Aceptar writes them back, while
 * Cancelar and the close picture leave without writing. The three check boxes form a chain:
 * unticking one unticks those below it and disables their controls. A short timer watches the
 * mouse so that the close picture can change while the pointer is over it.
 */
#include "programs/Produccion/FOpciones.h"

#include "masters/marco/PiezasMaestro.h"
#include "platform/registry/Registro.h"
#include "platform/ui/Formats.h"
#include "platform/ui/IconoComando.h"
#include "platform/ui/Toma.h"
#include "platform/ui/VigiaCifras.h"
#include "programs/Produccion/Mouse.h"
#include "session/busqueda/ValoresBusqueda.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace torvex::produccion {

// Loading and saving share this key. Changing it would leave the settings already stored behind
// under the old one.
const QString FOpciones::Clave = QStringLiteral("Software\\Kestrelon\\Torvex\\Produccion");

namespace {

QString lee(const char *nombre)
{
    // The root is a shared variable and not an argument of LEEREGISTRO, so it is set again before
    // each read in case other code has changed it.
    RaizRegistro = 0;
    return LEEREGISTRO(FOpciones::Clave, QString::fromLatin1(nombre));
}

void habilita(std::initializer_list<QWidget *> controles, bool si)
{
    for (QWidget *c : controles)
        c->setEnabled(si);
}

} // namespace

FOpciones::FOpciones(QWidget *padre) : QDialog(padre)
{
    setObjectName(QStringLiteral("FOpciones"));
    setWindowTitle(QString());
    // No control box: the close picture stands in for it.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint);
    setFont(QFont(QStringLiteral("Tahoma"), 8));

    auto *titulo = new QLabel(QStringLiteral("  Opciones de configuración"));
    titulo->setObjectName(QStringLiteral("SSPanel1"));
    titulo->setFrameShape(QFrame::Panel);
    titulo->setFrameShadow(QFrame::Raised);
    titulo->setMinimumHeight(ui::TwipsAPixeles(300, Qt::Vertical));
    auto *label3 = new QLabel;
    label3->setObjectName(QStringLiteral("Label3"));
    label3->setStyleSheet(QStringLiteral("background: black;"));
    label3->setFixedSize(ui::TwipsAPixeles(870), ui::TwipsAPixeles(300, Qt::Vertical));
    const int lado = ui::TwipsAPixeles(285);
    // The position matters: Timer1_Timer uses 0 for the normal picture and 1 for the one under the
    // pointer.
    imagenes_[0] = ui::IconoComando(QStringLiteral("✕"), QColor(0x60, 0x60, 0x60), lado);
    imagenes_[1] = ui::IconoComando(QStringLiteral("✕"), QColor(0xC0, 0x20, 0x20), lado);
    no_ = new QToolButton(label3);
    no_->setObjectName(QStringLiteral("NO"));
    no_->setAutoRaise(true);
    no_->setIcon(imagenes_[0]);
    no_->setIconSize(QSize(lado, lado));
    no_->setFixedSize(lado, lado);
    // The button is a plain child of the label with no layout, so it is placed by hand at the
    // right edge, centred in height. At 15 twips a pixel the label is 58 by 20 and the button 19
    // wide, which puts it at x 39, y 0.
    no_->move(label3->width() - lado, (label3->height() - lado) / 2);
    // Keeps the picture out of the tab order, and a click on it does not take the focus from a
    // box.
    no_->setFocusPolicy(Qt::NoFocus);
    auto *cabecera = new QHBoxLayout;
    cabecera->setSpacing(0);
    cabecera->addWidget(titulo, 1);
    cabecera->addWidget(label3);

    auto *picture2 = new QLabel;
    picture2->setObjectName(QStringLiteral("Picture2"));
    picture2->setPixmap(ui::IconoComando(QStringLiteral("⚙"), QColor(0xE0, 0x80, 0x30), ui::TwipsAPixeles(1500))
                            .pixmap(ui::TwipsAPixeles(1500)));
    picture2->setAlignment(Qt::AlignCenter);
    picture2->setFixedSize(ui::TwipsAPixeles(1950), ui::TwipsAPixeles(2250, Qt::Vertical));

    check1_ = new QCheckBox(QStringLiteral("Procesar"));
    check1_->setObjectName(QStringLiteral("Check1"));
    combo1_ = new QComboBox;
    combo1_->setObjectName(QStringLiteral("Combo1"));
    combo1_->addItem(QStringLiteral("Albaranes"));
    check2_ = new QCheckBox(QStringLiteral("Art.Materia Prima"));
    check2_->setObjectName(QStringLiteral("Check2"));
    check3_ = new QCheckBox(QStringLiteral("Articulo Mano de Obra"));
    check3_->setObjectName(QStringLiteral("Check3"));
    text1_ = new QLineEdit;
    text1_->setObjectName(QStringLiteral("Text1"));
    text1_->setMaxLength(10);
    text1_->setFrame(false);
    text2_ = new QLineEdit;
    text2_->setObjectName(QStringLiteral("Text2"));
    text2_->setMaxLength(10);
    text2_->setFrame(false);
    // The articles of raw material and of labour, by their codes.
    for (QLineEdit *e : {text1_, text2_})
        ui::LeeCodigo(e, ui::Codigo(QStringLiteral("artículo"), 10));
    const QIcon lupa = ui::IconoComando(QStringLiteral("?"), QColor(0x40, 0x70, 0xB0), 16);
    picture10_ = new QPushButton(lupa, QString());
    picture10_->setObjectName(QStringLiteral("Picture10"));
    picture11_ = new QPushButton(lupa, QString());
    picture11_->setObjectName(QStringLiteral("Picture11"));
    for (QWidget *w : std::initializer_list<QWidget *>{check1_, check2_, check3_, picture10_, picture11_}) {
        w->setAutoFillBackground(true);
        QPalette p = w->palette();
        // Both roles get the colour because the one that paints the background depends on the kind
        // of widget and the style.
        p.setColor(QPalette::Button, QColor(0xFF, 0xE0, 0xC0));
        p.setColor(QPalette::Window, QColor(0xFF, 0xE0, 0xC0));
        w->setPalette(p);
    }
    auto *ssPanel2 = new QFrame;
    ssPanel2->setObjectName(QStringLiteral("SSPanel2"));
    ssPanel2->setFrameShape(QFrame::Panel);
    ssPanel2->setFrameShadow(QFrame::Raised);
    auto *rejilla = new QGridLayout(ssPanel2);
    rejilla->addWidget(check1_, 0, 0);
    rejilla->addWidget(combo1_, 0, 1, 1, 2);
    rejilla->addWidget(check2_, 1, 0);
    rejilla->addWidget(picture10_, 1, 1);
    rejilla->addWidget(text1_, 1, 2);
    rejilla->addWidget(check3_, 2, 0);
    rejilla->addWidget(picture11_, 2, 1);
    rejilla->addWidget(text2_, 2, 2);
    rejilla->setRowStretch(3, 1);
    ssTab1_ = new QTabWidget;
    ssTab1_->setObjectName(QStringLiteral("SSTab1"));
    ssTab1_->addTab(ssPanel2, QStringLiteral("General"));
    ssTab1_->setMinimumSize(ui::TwipsAPixeles(4590), ui::TwipsAPixeles(2385, Qt::Vertical));
    auto *cuerpo = new QHBoxLayout;
    cuerpo->addWidget(picture2, 0, Qt::AlignTop);
    cuerpo->addWidget(ssTab1_, 1);

    auto *cancelar = new QPushButton(QStringLiteral("&Cancelar"));
    cancelar->setObjectName(QStringLiteral("cmdCancelar"));
    auto *aceptar = new QPushButton(QStringLiteral("&Aceptar"));
    aceptar->setObjectName(QStringLiteral("cmdAceptar"));
    for (QPushButton *b : {cancelar, aceptar})
        b->setMinimumSize(ui::TwipsAPixeles(1035), ui::TwipsAPixeles(360, Qt::Vertical));
    auto *botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(cancelar);
    botones->addWidget(aceptar);
    auto *todo = new QVBoxLayout(this);
    todo->addLayout(cabecera);
    todo->addLayout(cuerpo, 1);
    todo->addLayout(botones);
    resize(ui::TwipsAPixeles(6495), ui::TwipsAPixeles(3345, Qt::Vertical));

    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(no_, &QToolButton::clicked, this, &QDialog::reject);
    connect(aceptar, &QPushButton::clicked, this, &FOpciones::Aceptar);
    connect(check1_, &QCheckBox::toggled, this, &FOpciones::Check1_Click);
    connect(check2_, &QCheckBox::toggled, this, &FOpciones::Check2_Click);
    connect(check3_, &QCheckBox::toggled, this, &FOpciones::Check3_Click);
    // Makes the slot for a lookup button, bound to the box it fills, so both buttons share one
    // body. The code is copied before the shared CodigoSeleccionado is cleared, and an empty
    // result keeps what the box held.
    auto busca = [this](QLineEdit *caja) {
        return [this, caja] {
            setCursor(Qt::BusyCursor); // this window only: the lookup keeps its own pointer
            const QString elegido = masters::EligeEnBusqueda(11, this);
            if (!elegido.isEmpty())
                caja->setText(elegido);
            unsetCursor();
            session::busqueda().CodigoSeleccionado.clear();
        };
    };
    connect(picture10_, &QPushButton::clicked, this, busca(text1_));
    connect(picture11_, &QPushButton::clicked, this, busca(text2_));
    timer1_ = new QTimer(this);
    timer1_->setObjectName(QStringLiteral("Timer1"));
    timer1_->setInterval(10);
    // The timer belongs to the dialog and ends with it. Its first tick waits for the event loop,
    // so it cannot run in the middle of the loading below.
    connect(timer1_, &QTimer::timeout, this, &FOpciones::Timer1_Timer);
    timer1_->start();

    // The handlers are called by hand because setChecked emits nothing when the state does not
    // change: a stored 0 on a fresh box would leave its controls enabled. They must run from top
    // to bottom, as each one narrows what the one before enabled. With 1, 1, 0 stored, the first
    // enables all seven controls, the second keeps its five enabled and the third disables
    // picture11_ and text2_.
    check1_->setChecked(lee("Check1").toInt() == 1);
    Check1_Click();
    check2_->setChecked(lee("Check2").toInt() == 1);
    Check2_Click();
    check3_->setChecked(lee("Check3").toInt() == 1);
    Check3_Click();
    const QString elegido = lee("ElementoSeleccionadoCombo1");
    // The choice is kept as a position, not as its text, so putting an entry ahead of the present
    // one would change what a stored number means. Nothing stored selects the first entry.
    combo1_->setCurrentIndex(elegido.isEmpty() ? 0 : elegido.toInt());
    text1_->setText(lee("CodigoArticulo1"));
    text2_->setText(lee("CodigoArticulo2"));
}

// Clearing a box by program runs its own rule too (the toggle), so clearing
// "Procesar" leaves everything below it cleared and disabled.
void FOpciones::Check1_Click()
{
    const bool si = check1_->isChecked();
    // Unticking check2_ already unticks check3_ through its own handler, but only if check2_ was
    // ticked. When it was already off no signal comes, and the second line is what clears check3_.
    if (!si) {
        check2_->setChecked(false);
        check3_->setChecked(false);
    }
    habilita({combo1_, check2_, check3_, picture10_, text1_, picture11_, text2_}, si);
}

void FOpciones::Check2_Click()
{
    const bool si = check2_->isChecked();
    if (!si)
        check3_->setChecked(false);
    // combo1_ is left out because it depends on check1_ alone.
    habilita({picture10_, text1_, check3_, picture11_, text2_}, si);
}

void FOpciones::Check3_Click() { habilita({picture11_, text2_}, check3_->isChecked()); }

void FOpciones::Timer1_Timer()
{
    const int imagen = EstaRatonSobreControl(this, no_) ? 1 : 0;
    // The timer fires every 10 milliseconds, so the icon is set only when the pointer has entered
    // or left the picture, not on each tick.
    if (imagen != imagenNO_) {
        imagenNO_ = imagen;
        no_->setIcon(imagenes_[imagen]);
    }
}

void FOpciones::Aceptar()
{
    // A code still being typed is filled out before it is kept.
    if (!ui::CajasAdmitidas(this))
        return;
    // Reached only once the boxes are accepted; until then the dialog stays open and nothing is
    // written. The root is set here for the same reason as in lee, and one setting serves all six
    // writes.
    RaizRegistro = 0;
    auto escribe = [](const char *nombre, const QString &valor) {
        ESCRIBEREGISTRO(Clave, QString::fromLatin1(nombre), valor, 1);
    };
    // Written as 1 or 0 because loading ticks a box only when the stored text reads as the number
    // 1.
    escribe("check1", check1_->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    escribe("check2", check2_->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    escribe("check3", check3_->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    escribe("ElementoSeleccionadoCombo1", QString::number(combo1_->currentIndex()));
    // The codes are written even when their boxes are disabled, so unticking an option does not
    // lose its article.
    escribe("CodigoArticulo1", text1_->text());
    escribe("CodigoArticulo2", text2_->text());
    accept();
}

} // namespace torvex::produccion
