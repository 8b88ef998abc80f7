/*
 * Asks for the opening cash balance in a modal dialog and hands the amount back to PideSaldo.
 * Clicks on the two labels, the Alt keys, the hidden buttons and Enter in the amount field all end
 * in Aceptar or Salir. Aceptar stores a readable amount in saldo_ and closes; Salir, once
 * confirmed, empties saldo_, closes and ends the terminal. The caller therefore learns the outcome
 * from saldo_ alone.
 */
#include "programs/QuintavoTerm/frmApertura.h"

#include "data/sesion/Cajas.h"
#include "platform/core/Reloj.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/Toma.h"
#include "platform/ui/VigiaCifras.h"
#include "pos/terminal/EstadoTerminal.h"
#include "pos/terminal/InicioTerminal.h"
#include "pos/terminal/SesionCaja.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>

namespace torvex::quintavo {

namespace {

// A label that looks like a button. QLabel has no clicked signal, so the dialog's event filter
// must be installed on it for it to do anything.
QLabel *orden(const QString &nombre, const QString &texto)
{
    auto *l = new QLabel(texto);
    l->setObjectName(nombre);
    l->setAlignment(Qt::AlignCenter);
    l->setCursor(Qt::PointingHandCursor);
    l->setStyleSheet(QStringLiteral("font-weight:bold; padding:6px; border:1px solid #8a5a4a; background:#f6ece8;"));
    return l;
}

} // namespace

frmApertura::frmApertura(QWidget *padre) : QDialog(padre)
{
    setObjectName(QStringLiteral("frmApertura"));
    setWindowTitle(QStringLiteral("Apertura de Caja"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint);
    auto *lay = new QGridLayout(this);
    auto *titulo = new QLabel(QStringLiteral("Apertura de Caja"));
    titulo->setStyleSheet(QStringLiteral("font-size:14pt; font-weight:bold;"));
    lay->addWidget(titulo, 0, 0, 1, 3);
    lay->addWidget(new QLabel(QStringLiteral("Saldo de Apertura")), 1, 0);
    cantidad_ = new QLineEdit;
    cantidad_->setObjectName(QStringLiteral("txtCantidad"));
    cantidad_->setAlignment(Qt::AlignRight);
    cantidad_->installEventFilter(this);
    // The cash the drawer opens with.
    ui::LeeComo(cantidad_, ui::Importe(2));
    lay->addWidget(cantidad_, 1, 1);
    lay->addWidget(new QLabel(QStringLiteral("€")), 1, 2);
    aceptar_ = orden(QStringLiteral("Label18"), QStringLiteral("Aceptar"));
    salir_ = orden(QStringLiteral("Label22"), QStringLiteral("Salir"));
    aceptar_->installEventFilter(this);
    salir_->installEventFilter(this);
    lay->addWidget(aceptar_, 2, 0);
    lay->addWidget(salir_, 2, 1, 1, 2);
    // The access keys of the hidden command buttons.
    auto *cmdAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    cmdAceptar->setObjectName(QStringLiteral("CmdAceptar"));
    cmdAceptar->setAutoDefault(false);
    cmdAceptar->hide();
    auto *cmdSalir = new QPushButton(QStringLiteral("&Salir"), this);
    cmdSalir->setObjectName(QStringLiteral("CmdSalir"));
    cmdSalir->setAutoDefault(false);
    cmdSalir->hide();
    // Qt does not fire the mnemonic of a hidden button, so these shortcuts, owned by the dialog,
    // are what make Alt+A and Alt+S work.
    connect(new QShortcut(QKeySequence(QStringLiteral("Alt+A")), this), &QShortcut::activated, this,
            &frmApertura::Aceptar);
    connect(new QShortcut(QKeySequence(QStringLiteral("Alt+S")), this), &QShortcut::activated, this,
            &frmApertura::Salir);
    connect(cmdAceptar, &QPushButton::clicked, this, &frmApertura::Aceptar);
    connect(cmdSalir, &QPushButton::clicked, this, &frmApertura::Salir);

    // The proposal depends on the active till and today's date; Enter pressed at once accepts it
    // unchanged.
    const double propuesto = pos::SesionCaja::SaldoPropuesto(pos::terminal().CajaActiva, Hoy());
    ui::MuestraCifra(cantidad_, propuesto);
    cantidad_->setFocus();
}

std::optional<double> frmApertura::PideSaldo(QWidget *padre)
{
    frmApertura d(padre);
    // The result of exec() is not needed: saldo_ holds a value only after Aceptar.
    d.exec();
    return d.Saldo();
}

void frmApertura::Aceptar()
{
    // An empty field is not an opening with nothing in the drawer: for that, a 0 has to be typed.
    if (cantidad_->text().trimmed().isEmpty()) {
        ui::dialogos().MsgBox(QStringLiteral("Indique la cantidad con la que desea realizar la apertura de Caja"),
                              ui::vbOKOnly | ui::vbCritical, QStringLiteral("Saldo de Apertura incorrecto"));
        cantidad_->setFocus();
        return;
    }
    // A text that does not read as an amount is refused, never taken as 0.
    if (!ui::CajasAdmitidas(this))
        return;
    const std::optional<double> n = ui::CifraDe(cantidad_);
    if (!n) {
        // The field's own type is given along with the text, so the refusal matches what this
        // field takes. The text is then selected, and the next key replaces it.
        ui::AdmiteTecleado(cantidad_->text(), *ui::TipoDeCaja(cantidad_));
        cantidad_->setFocus();
        cantidad_->selectAll();
        return;
    }
    saldo_ = *n;
    accept();
}

void frmApertura::Salir()
{
    if (ui::dialogos().MsgBox(QStringLiteral("¿Desea realmente abandonar Quintavo?"), ui::vbYesNo | ui::vbQuestion,
                              QStringLiteral("Cerrar")) != ui::vbYes)
        return;
    // This class overrides reject() to do nothing, so done() is what closes the dialog. The
    // balance is emptied first, so that PideSaldo returns nothing.
    saldo_.reset();
    done(QDialog::Rejected);
    pos::CierraTerminal();
}

bool frmApertura::eventFilter(QObject *objeto, QEvent *evento)
{
    if ((objeto == aceptar_ || objeto == salir_) && evento->type() == QEvent::MouseButtonRelease) {
        if (objeto == aceptar_)
            Aceptar();
        else
            Salir();
        return true;
    }
    if (objeto == cantidad_ && evento->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(evento);
        // Alt and Ctrl combinations pass through untouched, which leaves the access keys and the
        // field's editing keys working.
        if (k->modifiers() & (Qt::AltModifier | Qt::ControlModifier))
            return false;
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            // A readable amount is rewritten in the field's format before Aceptar reads it again;
            // an unreadable one stays as typed for Aceptar to refuse. Returning true keeps Enter
            // from being handled a second time.
            if (const auto n = ui::CifraDe(cantidad_))
                ui::MuestraCifra(cantidad_, *n);
            Aceptar();
            return true;
        }
        if (k->key() == Qt::Key_Escape)
            return true; // does nothing here
        // What is typed stays, to be refused naming it if it is no amount.
        return false;
    }
    return QDialog::eventFilter(objeto, evento);
}

} // namespace torvex::quintavo
