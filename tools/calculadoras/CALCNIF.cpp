/*
 * Turns an identity number typed in a one-box dialog into the same number with its check letter.
 * The box's events pass first through the dialog's event filter: Enter rewrites the text by way of
 * the free function CalculaLetraNIF, and a double click empties it. The only thing kept between
 * two presses is the text in the box.
 */
#include "tools/calculadoras/CALCNIF.h"

#include "data/empresa/BarraPrincipal.h"
#include "platform/ui/Formats.h"
#include "platform/ui/Toma.h"
#include "tools/calculadoras/LetraNif.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>

namespace torvex::tools {

CALCNIF::CALCNIF(QWidget *padre) : QDialog(padre)
{
    setObjectName(QStringLiteral("CALCNIF"));
    setWindowTitle(QString());
    setModal(true);
    auto *fondo = new QFrame(this);
    fondo->setObjectName(QStringLiteral("Picture3"));
    fondo->setFrameShape(QFrame::Panel);
    Text1_ = new QLineEdit(fondo);
    Text1_->setObjectName(QStringLiteral("Text1"));
    // A NIF is digits and letters, its letter worked out from them.
    ui::LeeTexto(Text1_);
    QFont letra(QStringLiteral("Arial"), 24);
    letra.setBold(true);
    Text1_->setFont(letra);
    (new QVBoxLayout(fondo))->addWidget(Text1_);
    (new QVBoxLayout(this))->addWidget(fondo);
    resize(ui::TwipsAPixeles(4200), ui::TwipsAPixeles(1200, Qt::Vertical));
    // In the main program it sits at the main window's bottom right.
    if (padre && data::ProgramaEnCurso().toUpper() == QStringLiteral("TORVEX")) {
        QWidget *principal = padre->window();
        // The dialog is placed in screen coordinates, hence mapToGlobal. Its own width and height
        // enter the sum, so the resize above has to come first.
        move(principal->mapToGlobal(QPoint(0, 0))
             + QPoint(principal->width() - width() - ui::TwipsAPixeles(300),
                      principal->height() - height() - ui::TwipsAPixeles(600, Qt::Vertical)));
    }
    Text1_->installEventFilter(this);
}

void CALCNIF::CalculaLetraNIF()
{
    // The tools:: prefix is needed: inside the class the plain name finds this method, which takes
    // no text.
    Text1_->setText(tools::CalculaLetraNIF(Text1_->text()));
}

bool CALCNIF::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == Text1_) {
        if (evento->type() == QEvent::KeyPress) {
            const int tecla = static_cast<QKeyEvent *>(evento)->key();
            if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
                CalculaLetraNIF();
                // Returning true ends the key here, so neither the box nor the dialog handles
                // Enter as well.
                return true;
            }
        } else if (evento->type() == QEvent::MouseButtonDblClick) {
            Text1_->clear();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void CALCNIF::keyPressEvent(QKeyEvent *evento)
{
    // Escape goes through close(), so a close event is sent, where QDialog's own handling would
    // call reject().
    if (evento->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QDialog::keyPressEvent(evento);
}

} // namespace torvex::tools
