/*
 * A press stores the cursor's offset from the frame's corner; each move with the left button held
 * puts the corner at cursor minus offset, so the window follows without jumping to the pointer.
 */
#include "programs/QuintavoTerm/DialogoSinMarco.h"

#include <QMouseEvent>

namespace torvex::quintavo {

DialogoSinMarco::DialogoSinMarco(QWidget *padre) : QDialog(padre)
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
}

void DialogoSinMarco::mousePressEvent(QMouseEvent *evento)
{
    if (evento->button() == Qt::LeftButton)
        arrastre_ = evento->globalPosition().toPoint() - frameGeometry().topLeft();
    QDialog::mousePressEvent(evento);
}

void DialogoSinMarco::mouseMoveEvent(QMouseEvent *evento)
{
    if (evento->buttons() & Qt::LeftButton)
        move(evento->globalPosition().toPoint() - arrastre_);
    QDialog::mouseMoveEvent(evento);
}

} // namespace torvex::quintavo
