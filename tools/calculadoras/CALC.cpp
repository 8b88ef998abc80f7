/*
 * Builds a calculator dialog whose clicks and key presses both feed motor_, which holds the
 * calculation; the dialog itself does no arithmetic. After each input refresca copies the engine's
 * display text to the readout and reports a division by zero. That report raises avisando_, which
 * changeEvent reads so that losing activation to the message does not close the window.
 */
#include "tools/calculadoras/CALC.h"

#include "platform/ui/Dialogos.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace torvex::tools {

CALC::CALC(QWidget *padre) : QDialog(padre)
{
    setObjectName(QStringLiteral("CALC"));
    setWindowTitle(QStringLiteral("Calculadora"));
    Readout_ = new QLabel(this);
    Readout_->setObjectName(QStringLiteral("Readout"));
    Readout_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Readout_->setFrameShape(QFrame::Panel);
    Readout_->setFrameShadow(QFrame::Sunken);
    auto *rejilla = new QGridLayout(this);
    rejilla->addWidget(Readout_, 0, 0, 1, 5);
    // Runs the key's action first and refreshes afterwards, so the readout shows its result. With
    // autoDefault off, a focused button leaves Enter to the dialog, where it means "="; otherwise
    // Enter would press that button again.
    const auto boton = [&](const QString &nombre, const QString &texto, int fila, int col, auto accion) {
        auto *b = new QPushButton(texto, this);
        b->setObjectName(nombre);
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::StrongFocus);
        connect(b, &QPushButton::clicked, this, [this, accion] {
            accion();
            refresca();
        });
        rejilla->addWidget(b, fila, col);
        return b;
    };
    // A key block of four rows and five columns, every key in its own cell:
    //   7 8 9 / C
    //   4 5 6 * CE
    //   1 2 3 - %
    //   0 . = + Off
    for (int d = 1; d <= 9; ++d)
        boton(QStringLiteral("Number_%1").arg(d), QString::number(d), 3 - (d - 1) / 3, (d - 1) % 3,
              [this, d] { motor_.Cifra(d); });
    boton(QStringLiteral("Number_0"), QStringLiteral("0"), 4, 0, [this] { motor_.Cifra(0); });
    // Not every keyboard has a keypad: the point has its own key too.
    boton(QStringLiteral("Decimal"), QStringLiteral("."), 4, 1, [this] { motor_.PuntoDecimal(); });
    // The three arrays run in parallel, and the index also forms the object name: i = 1 is "+", at
    // row 4, column 3, named "Operator_1".
    const char operadores[] = {'/', '+', '*', '-', '='};
    const int filas[] = {1, 4, 2, 3, 4};
    const int columnas[] = {3, 3, 3, 3, 2};
    for (int i = 0; i < 5; ++i) {
        const QChar c = QLatin1Char(operadores[i]);
        QPushButton *b = boton(QStringLiteral("Operator_%1").arg(i), QString(c), filas[i], columnas[i],
                               [this, c] { motor_.Operador(c); });
        if (i == 4)
            igual_ = b;
    }
    boton(QStringLiteral("Cancel"), QStringLiteral("C"), 1, 4, [this] { motor_.Borra(); });
    boton(QStringLiteral("CancelEntry"), QStringLiteral("CE"), 2, 4, [this] { motor_.BorraEntrada(); });
    boton(QStringLiteral("Percent"), QStringLiteral("%"), 3, 4, [this] { motor_.Porcentaje(); });
    // Made without the helper because it only closes the dialog and needs no refresh.
    auto *off = new QPushButton(QStringLiteral("&Off"), this);
    off->setObjectName(QStringLiteral("Command1"));
    off->setAutoDefault(false);
    connect(off, &QPushButton::clicked, this, &QDialog::close);
    rejilla->addWidget(off, 4, 4);
    refresca();
}

void CALC::refresca()
{
    // The text is set before the check, so the readout is already current when the message
    // appears.
    Readout_->setText(motor_.Pantalla());
    if (!motor_.DivisionPorCero())
        return;
    // Its own message takes the focus without sending the calculator away.
    avisando_ = true;
    ui::dialogos().MsgBox(QStringLiteral("Can't divide by zero"), ui::vbOKOnly | ui::vbExclamation,
                          QStringLiteral("Calculator"));
    avisando_ = false;
}

void CALC::keyPressEvent(QKeyEvent *evento)
{
    // The keypad and the main keyboard type the same: digits, point or
    // comma, the four operators, "%" and Enter.
    const int k = evento->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Equal) {
        motor_.Operador(QLatin1Char('='));
    } else if (k >= Qt::Key_0 && k <= Qt::Key_9) {
        // Qt's digit key codes are consecutive, so Key_7 - Key_0 gives 7.
        motor_.Cifra(k - Qt::Key_0);
    } else if (k == Qt::Key_Asterisk) {
        motor_.Operador(QLatin1Char('*'));
    } else if (k == Qt::Key_Plus) {
        motor_.Operador(QLatin1Char('+'));
    } else if (k == Qt::Key_Minus) {
        motor_.Operador(QLatin1Char('-'));
    } else if (k == Qt::Key_Period || k == Qt::Key_Comma) {
        motor_.PuntoDecimal();
    } else if (k == Qt::Key_Slash) {
        motor_.Operador(QLatin1Char('/'));
    } else if (k == Qt::Key_Percent) {
        motor_.Porcentaje();
    } else if (k == Qt::Key_Escape) {
        // Left to QDialog, which rejects the dialog on Escape; nothing is refreshed.
        QDialog::keyPressEvent(evento);
        return;
    } else {
        // Any other key that arrives here only moves the focus to "=".
        igual_->setFocus();
        return;
    }
    // Takes the focus off the button last clicked, so a following Space presses "=" and does not
    // repeat that button.
    igual_->setFocus();
    refresca();
}

// Activation changes arrive on gain as well as loss, hence the isActiveWindow test; the visibility
// test skips a window already hidden.
void CALC::changeEvent(QEvent *evento)
{
    // The calculator goes when the user turns to another window.
    if (evento->type() == QEvent::ActivationChange && isVisible() && !avisando_ && !isActiveWindow())
        close();
    QDialog::changeEvent(evento);
}

} // namespace torvex::tools
