/*
 * Asks how to leave the program and hands the answer over in the shared session state instead of
 * in the dialog's result alone. The constructor lays everything out from twips turned into pixels,
 * and each button writes RespuestaSalida before it closes the dialog, so the answer is ready when
 * the caller goes on. Escape is sent through the cancel button to get the same effect.
 */
#include "session/principal/CHAO.h"

#include "platform/core/Sesion.h"
#include "platform/ui/Formats.h"
#include "session/inicio/EstadoSesion.h"
#include "session/inicio/VersionPrograma.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace torvex::session {

namespace {
int tx(int twips) { return ui::TwipsAPixeles(twips); }
// Kept apart from tx because the screen's resolution may differ between the two directions.
int ty(int twips) { return ui::TwipsAPixeles(twips, Qt::Vertical); }

QPixmap cabecera(int ancho, int alto)
{
    QPixmap p(ancho, alto);
    p.fill(QColor(0x1f, 0x3c, 0x66));
    QPainter g(&p);
    g.setPen(Qt::white);
    QFont f = g.font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.6);
    g.setFont(f);
    g.drawText(p.rect(), Qt::AlignCenter, QStringLiteral("TorVex 3"));
    return p;
}
} // namespace

QString CHAO::TextoSalir()
{
    // The two texts join with a blank before the point, as the program has always shown it.
    return QStringLiteral("Salir de ") + QStringLiteral("TorVex ") + QStringLiteral(".- Versión ")
           + QStringLiteral("%1.%2.%3").arg(VersionMayor).arg(VersionMenor).arg(VersionRevision);
}

CHAO::CHAO(QWidget *padre) : QDialog(padre)
{
    setObjectName(QStringLiteral("CHAO"));
    setWindowTitle(QStringLiteral("Salir de TorVex 3"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    setModal(true);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xE0, 0xE0, 0xE0));
    setPalette(pal);
    setFixedSize(tx(5025), ty(3090));

    picture_ = new QLabel(this);
    picture_->setObjectName(QStringLiteral("Picture1"));
    picture_->setGeometry(0, 0, tx(5025), ty(1400));
    picture_->setPixmap(cabecera(tx(5025), ty(1400)));

    combo_ = new QComboBox(this);
    combo_->setObjectName(QStringLiteral("Combo1"));
    combo_->setEditable(false);
    // Grows past 315 twips when the style needs more height, so the text is not cut.
    combo_->setGeometry(tx(765), ty(1590), tx(3540), qMax(ty(315), combo_->sizeHint().height()));
    // The position of each item is the answer stored on accept: 0 to leave, 1 to close the
    // session, 2 to hibernate. A new item belongs at the end, or these numbers shift.
    combo_->addItem(TextoSalir());
    combo_->addItem(QStringLiteral("Cerrar la sesión ") + sesion().UsuarioActivo);
    combo_->addItem(QStringLiteral("Hibernar Torvex 3 "));
    combo_->setCurrentIndex(0);

    aceptar_ = new QPushButton(QStringLiteral("Aceptar"), this);
    aceptar_->setObjectName(QStringLiteral("Command1"));
    aceptar_->setDefault(true);
    aceptar_->setGeometry(tx(2700), ty(2625), tx(1125), ty(360));
    cancelar_ = new QPushButton(QStringLiteral("Cancelar"), this);
    cancelar_->setObjectName(QStringLiteral("Command2"));
    cancelar_->setGeometry(tx(3840), ty(2625), tx(1125), ty(360));

    // Centred in the main window's work space.
    const EstadoSesion &e = estado();
    // Without a known work space the dialog is not moved. With a width of 12025 twips and a left
    // edge of 0, it lands 3500 twips from the left.
    if (e.EspacioTrabajoAncho > 0) {
        move(tx(int(e.EspacioTrabajoIzquierda + (e.EspacioTrabajoAncho - 5025) / 2)),
             ty(int(e.EspacioTrabajoArriba + (e.EspacioTrabajoAlto - 3090) / 2)));
    }

    connect(aceptar_, &QPushButton::clicked, this, [this] {
        // A combo box with no selection gives -1, which is stored as 0.
        estado().RespuestaSalida = qMax(0, combo_->currentIndex());
        accept();
    });
    connect(cancelar_, &QPushButton::clicked, this, [this] {
        // Lies outside the item positions 0 to 2, so a cancel cannot be taken for a choice.
        estado().RespuestaSalida = 4;
        reject();
    });
}

void CHAO::keyPressEvent(QKeyEvent *evento)
{
    // Escape is the cancel button; the close box answers nothing.
    if (evento->key() == Qt::Key_Escape && evento->modifiers() == Qt::NoModifier) {
        // QDialog would close on Escape by itself, but without storing the 4; the click runs the
        // button's handler, which does.
        cancelar_->click();
        return;
    }
    QDialog::keyPressEvent(evento);
}

} // namespace torvex::session
