/*
 * Runs the creation of a new company behind a small modal dialog that shows its progress. The
 * constructor reads the chosen company code from the session and starts a one-shot timer; when
 * that fires, Creador calls data::CreacionEmpresa and ends the dialog with accept. The code must
 * be in the session before the dialog is built, and an event loop has to run for the timer to
 * fire.
 */
#include "session/empresa/estatus.h"

#include "data/companias/CreacionEmpresa.h"
#include "data/companias/SesionEmpresa.h"
#include "data/empresa/BarraPrincipal.h"

#include <QEvent>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

namespace torvex::session {

using data::CreacionEmpresa;

estatus::estatus(QWidget *padre)
    : QDialog(padre, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("estatus"));
    setModal(true);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0xE0, 0xE0, 0xE0));
    setPalette(p);
    // 4275 x 675 twips at 15 twips a pixel.
    resize(285, 45 + 40);

    panel_ = new QLabel(this);
    panel_->setObjectName(QStringLiteral("SSPanel1"));
    panel_->setFrameStyle(QFrame::Panel | QFrame::Raised);
    etiqueta_ = new QLabel(this);
    etiqueta_->setObjectName(QStringLiteral("Label1"));
    barra_ = new QProgressBar(this);
    barra_->setObjectName(QStringLiteral("ProgressBar1"));
    barra_->setRange(0, 100);
    barra_->setValue(0);
    auto *capa = new QVBoxLayout(this);
    capa->addWidget(panel_);
    capa->addWidget(etiqueta_);
    capa->addWidget(barra_);

    // The creation runs inside the timer's handler, so this delay lets the event loop show and
    // paint the window first.
    relo_ = new QTimer(this);
    relo_->setObjectName(QStringLiteral("relo"));
    relo_->setSingleShot(true);
    relo_->setInterval(1000);
    connect(relo_, &QTimer::timeout, this, [this] {
        relo_->stop();
        Creador();
        relo_->stop();
    });

    const QString codigo = data::sesionEmpresa().CodigoElegido;
    panel_->setText(QStringLiteral("Creando la empresa ") + codigo);
    etiqueta_->setText(QStringLiteral("Preparando la creación de la empresa ") + codigo);
    relo_->start();
}

bool estatus::event(QEvent *evento)
{
    // Inside the main program its status bar tells what is going on.
    if (evento->type() == QEvent::WindowActivate && data::ProgramaEnCurso().toUpper() == QStringLiteral("TORVEX"))
        data::MensajeBarraPrincipal(panel_->text());
    return QDialog::event(evento);
}

void estatus::Creador()
{
    // The lambda adds to captions_ and valores_ together, so entry n of both belongs to the same
    // step.
    fallos_ = CreacionEmpresa::Creador([this](const data::PasoCreacion &paso, int valor) {
        etiqueta_->setText(paso.caption);
        // Setting the text only schedules a paint for the event loop; repaint draws the caption at
        // once.
        if (paso.repinta)
            etiqueta_->repaint();
        barra_->setValue(valor);
        captions_ << paso.caption;
        valores_ << valor;
    });
    // The main window's status bar no longer says the company is being made.
    if (data::ProgramaEnCurso().toUpper() == QStringLiteral("TORVEX"))
        data::MensajeBarraPrincipal(QString());
    // With reject emptied, accept is what ends the dialog, also when fallos_ is not empty.
    accept();
}

void estatus::VERCUANTAS()
{
    CreacionEmpresa::VERCUANTAS();
}

} // namespace torvex::session
