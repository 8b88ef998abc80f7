#include "programs/QuintavoTerm/frmApertura.h"
#include "platform/ui/VigiaCifras.h"

#include "data/sesion/Cajas.h"
#include "platform/core/Reloj.h"
#include "platform/core/Sesion.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/Formats.h"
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

const QString Mascara = QStringLiteral("##,#0.00");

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
    connect(new QShortcut(QKeySequence(QStringLiteral("Alt+A")), this), &QShortcut::activated, this,
            &frmApertura::Aceptar);
    connect(new QShortcut(QKeySequence(QStringLiteral("Alt+S")), this), &QShortcut::activated, this,
            &frmApertura::Salir);
    connect(cmdAceptar, &QPushButton::clicked, this, &frmApertura::Aceptar);
    connect(cmdSalir, &QPushButton::clicked, this, &frmApertura::Salir);

    const double propuesto = pos::SesionCaja::SaldoPropuesto(pos::terminal().CajaActiva, Hoy());
    cantidad_->setText(ui::FormateaNumero(propuesto, Mascara));
    cantidad_->setFocus();
}

std::optional<double> frmApertura::PideSaldo(QWidget *padre)
{
    frmApertura d(padre);
    d.exec();
    return d.Saldo();
}

void frmApertura::Aceptar()
{
    if (cantidad_->text().trimmed().isEmpty()) {
        ui::dialogos().MsgBox(QStringLiteral("Indique la cantidad con la que desea realizar la apertura de Caja"),
                              ui::vbOKOnly | ui::vbCritical, QStringLiteral("Saldo de Apertura incorrecto"));
        cantidad_->setFocus();
        return;
    }
    // A text that does not read as an amount is refused, never taken as 0.
    if (!ui::CajasAdmitidas(this))
        return;
    QString motivo;
    const std::optional<double> n = ui::LeeTecleado(cantidad_->text(), ui::Importe(2), &motivo);
    if (!n) {
        ui::dialogos().MsgBox(motivo, ui::vbOKOnly | ui::vbCritical, QStringLiteral("Saldo de Apertura incorrecto"));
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
        if (k->modifiers() & (Qt::AltModifier | Qt::ControlModifier))
            return false;
        const QString t = k->text();
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            if (const auto n = ui::LeeNumero(cantidad_->text().trimmed()))
                cantidad_->setText(ui::FormateaNumero(*n, Mascara));
            Aceptar();
            return true;
        }
        if (k->key() == Qt::Key_Escape)
            return true; // does nothing here
        if (k->key() == Qt::Key_Backspace || k->key() == Qt::Key_Delete || k->key() == Qt::Key_Left ||
            k->key() == Qt::Key_Right || k->key() == Qt::Key_Home || k->key() == Qt::Key_End || k->key() == Qt::Key_Tab)
            return false;
        if (t == QLatin1String(",") || t == QLatin1String(".")) {
            cantidad_->insert(sesion().DecimalDelSistema);
            return true;
        }
        // What is typed stays, to be refused naming it if it is no amount.
        return false;
    }
    return QDialog::eventFilter(objeto, evento);
}

} // namespace torvex::quintavo
