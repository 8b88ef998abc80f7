/*
 * Builds a modal window whose contents are complete before the constructor returns: the widgets
 * and layouts come first, then LEERCONSEJO and leersanto fill the two labels. Both methods ask a
 * function outside the class for an optional text and leave the label untouched when none comes
 * back. The check box works on its own, through a registry value.
 */
#include "tools/diario/truco.h"

#include "data/sesion/Santos.h"
#include "exchange/comun/VentanaIntercambio.h"
#include "platform/core/Reloj.h"
#include "platform/registry/Registro.h"
#include "tools/diario/ParaHoy.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace torvex::tools {

truco::truco(QWidget *padre) : QDialog(padre)
{
    setObjectName(QStringLiteral("truco"));
    setWindowTitle(QString());
    setModal(true);

    auto *Panelsuper = new QFrame(this);
    Panelsuper->setObjectName(QStringLiteral("Panelsuper"));
    Panelsuper->setFrameShape(QFrame::Panel);
    auto *titulo = new QLabel(QStringLiteral("¿Sabía que...?"), Panelsuper);
    titulo->setFont(QFont(titulo->font().family(), 12, QFont::Bold));
    auto *controlcerrar = new QToolButton(Panelsuper);
    controlcerrar->setObjectName(QStringLiteral("controlcerrar"));
    controlcerrar->setToolTip(QStringLiteral("Cierra la ventana sin guardar los cambios."));
    controlcerrar->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    controlcerrar->setAutoRaise(true);
    connect(controlcerrar, &QToolButton::clicked, this, &QDialog::close);
    auto *arriba = new QHBoxLayout(Panelsuper);
    arriba->addWidget(titulo, 1);
    arriba->addWidget(controlcerrar);

    Label1_ = new QLabel(this);
    Label1_->setObjectName(QStringLiteral("Label1"));
    Label1_->setWordWrap(true);
    Label1_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    Label1_->setMinimumHeight(80);
    Label2_ = new QLabel(this);
    Label2_->setObjectName(QStringLiteral("Label2"));
    Label2_->setWordWrap(true);
    Check1_ = new QCheckBox(QStringLiteral("No volver a mostrar esta ventana"), this);
    Check1_->setObjectName(QStringLiteral("Check1"));
    // The choice is stored at each toggle, so closing the window has nothing left to save. The
    // value is the reverse of the box: marked writes "No" to Consejos, cleared writes "Si".
    connect(Check1_, &QCheckBox::toggled, this, [](bool marcada) {
        RaizRegistro = 0;
        ESCRIBEREGISTRO(ClaveApariencia, QStringLiteral("Consejos"),
                        marcada ? QStringLiteral("No") : QStringLiteral("Si"), 1);
    });

    auto *todo = new QVBoxLayout(this);
    todo->addWidget(Panelsuper);
    todo->addWidget(Label1_, 1);
    todo->addWidget(Label2_);
    todo->addWidget(Check1_);
    exchange::CentraEnAreaDeTrabajo(this, 6000, 3600);

    // The labels must exist by now, since both methods write to them without a check.
    LEERCONSEJO();
    data::AbreBDSantos();
    leersanto();
}

void truco::LEERCONSEJO()
{
    // The tools:: prefix is needed: inside the class the bare name means this method, which
    // returns nothing.
    if (const auto t = tools::LEERCONSEJO())
        Label1_->setText(*t);
}

void truco::leersanto()
{
    // With no saint for today the line stays empty.
    if (const auto s = SantoDelDia(Hoy()))
        Label2_->setText(QStringLiteral("No olvide felicitar a sus amigos. Hoy se celebra: ") + *s);
}

} // namespace torvex::tools
