/*
 * Runs the currency conversion as a dialog that drives itself. The first show queues Form_Load,
 * which checks the company and asks for confirmation; a two-second timer then fires Timer1_Timer,
 * which asks about the backup, converts, reports and closes. The direction is read from
 * session::mando() at each stage rather than kept in the dialog, so it has to stay the same from
 * construction to the end of the run. The conversion itself is ConvierteEmpresa's: this code hands
 * it callbacks for the caption, the percentage and the reopening of the company.
 */
#include "tools/asistentes/ConversorEuros.h"

#include "data/companias/AperturaEmpresa.h"
#include "platform/dao/Error.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/Formats.h"
#include "session/inicio/AyudasVentana.h"
#include "session/mando/ValoresMando.h"
#include "tools/asistentes/ConversionMoneda.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

namespace torvex::tools {

namespace {

// The picture beside the title: two coins, pesetas and euros.
QPixmap monedas()
{
    QPixmap p(96, 48);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setBrush(QColor(205, 170, 60));
    g.drawEllipse(4, 4, 40, 40);
    g.setBrush(QColor(190, 190, 200));
    g.drawEllipse(52, 4, 40, 40);
    g.setPen(Qt::black);
    g.drawText(QRect(4, 4, 40, 40), Qt::AlignCenter, QStringLiteral("Pts"));
    g.drawText(QRect(52, 4, 40, 40), Qt::AlignCenter, QString(QChar(0x20AC)));
    return p;
}

} // namespace

ConversorEuros::ConversorEuros(QWidget *padre) : QDialog(padre)
{
    setObjectName(QStringLiteral("ConversorEuros"));
    // Titled for the direction the main window set.
    const QString titulo = session::mando().ConversionAEuros == 1 ? QStringLiteral("Conversor automático a Euros")
                                                                  : QStringLiteral("Conversor automático a Pesetas");
    setWindowTitle(titulo);
    auto *capa = new QVBoxLayout(this);
    auto *ssPanel1 = new QLabel(titulo, this);
    ssPanel1->setObjectName(QStringLiteral("SSPanel1"));
    ssPanel1->setFrameShape(QFrame::Panel);
    ssPanel1->setFrameShadow(QFrame::Raised);
    ssPanel1->setAlignment(Qt::AlignCenter);
    QFont negrita = ssPanel1->font();
    negrita.setBold(true);
    ssPanel1->setFont(negrita);
    capa->addWidget(ssPanel1);
    auto *animacion = new QLabel(this);
    animacion->setObjectName(QStringLiteral("Animation1"));
    animacion->setPixmap(monedas());
    animacion->setAlignment(Qt::AlignCenter);
    capa->addWidget(animacion);
    label2_ = new QLabel(QStringLiteral("Realizando copia de seguridad automática."), this);
    label2_->setObjectName(QStringLiteral("Label2"));
    label1_ = new QLabel(this);
    label1_->setObjectName(QStringLiteral("Label1"));
    // This label and the bar stay hidden until the run announces its first table; until then
    // label2_ holds their place with the backup text.
    label1_->setVisible(false);
    progressBar1_ = new QProgressBar(this);
    progressBar1_->setObjectName(QStringLiteral("ProgressBar1"));
    progressBar1_->setRange(0, 100);
    progressBar1_->setVisible(false);
    capa->addWidget(label2_);
    capa->addWidget(label1_);
    capa->addWidget(progressBar1_);
    timer1_ = new QTimer(this);
    timer1_->setObjectName(QStringLiteral("Timer1"));
    // One confirmation gives one run: the timer does not fire again while the conversion or its
    // message boxes are still up.
    timer1_->setSingleShot(true);
    connect(timer1_, &QTimer::timeout, this, &ConversorEuros::Timer1_Timer);
    resize(ui::TwipsAPixeles(5400), ui::TwipsAPixeles(2700, Qt::Vertical));
}

void ConversorEuros::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // A dialog gets a show event each time it is shown, so the flag lets the checks and questions
    // start only on the first one.
    if (!cargado_) {
        cargado_ = true;
        session::CentraEnEspacioTrabajo(this);
        // Queued, so that Form_Load runs from the event loop once the show event has returned: it
        // opens message boxes and may close the dialog, which should not happen halfway through
        // showing it.
        QMetaObject::invokeMethod(this, &ConversorEuros::Form_Load, Qt::QueuedConnection);
    }
}

void ConversorEuros::Form_Load()
{
    // A company that is not in the currency converted from (one already in
    // euros, as new companies are), or whose lines wait for the accounting
    // export, is told so before anything is asked or copied.
    const bool aEuros = session::mando().ConversionAEuros == 1;
    const QString moneda = MonedaDeLaEmpresa();
    ResultadoConversion r;
    // An empty currency, from a record that cannot be read, is not refused here and goes on to the
    // next check. Converting to euros, a company in "Euros" is refused with that name as the
    // detail; one with another code is refused in both directions.
    if (!moneda.isEmpty() && moneda != (aEuros ? QStringLiteral("Pesetas") : QStringLiteral("Euros"))) {
        r.estado = EstadoConversion::EnEsaMoneda;
        r.detalle = moneda;
    } else {
        try {
            // Gives Hecha when no line waits, which here means only that the questions may go on;
            // nothing has been converted yet.
            r = LineasPorExportar();
        } catch (const dao::Error &) {
            // The run reads them again, holding the file.
            r.estado = EstadoConversion::Hecha;
        }
    }
    if (r.estado != EstadoConversion::Hecha) {
        ui::dialogos().MsgBox(MensajeConversion(r, aEuros), ui::vbOKOnly | ui::vbExclamation,
                              QStringLiteral("TorVex.- Conversor automático de Monedas"));
        close();
        return;
    }
    const QString texto = QStringLiteral(
        "TorVex empezará en estos momentos la conversión. Este proceso puede tardar varios minutos. Recuerde que este "
        "proceso es irrebersible. ¿Desea continuar con el proceso?");
    // No is the default button, so a stray Enter cancels. An answer other than Yes closes the
    // dialog with nothing touched.
    if (ui::dialogos().MsgBox(texto, ui::vbYesNo | ui::vbCritical | ui::vbDefaultButton2,
                              QStringLiteral("TorVex.- Conversor automático de Monedas"))
        != ui::vbYes) {
        close();
        return;
    }
    // Returning to the event loop for these 2000 ms lets the window paint itself before the next
    // question and the long run.
    timer1_->start(2000);
}

void ConversorEuros::Timer1_Timer()
{
    timer1_->stop();
    const bool aEuros = session::mando().ConversionAEuros == 1;
    // This answer only decides the copy: with No, the default, the conversion still goes ahead,
    // without a backup.
    const bool copia =
        ui::dialogos().MsgBox(QStringLiteral("¿Desea realizar una copia de seguridad automática de la totalidad de los datos?"),
                              ui::vbYesNo | ui::vbInformation | ui::vbDefaultButton2,
                              QStringLiteral("TorVex.- Copia de seguridad automática"))
        == ui::vbYes;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    AvisosConversion avisos;
    // The first call swaps the backup text for the caption and the bar; later ones only change the
    // caption.
    avisos.tabla = [this](const QString &caption) {
        label2_->setVisible(false);
        label1_->setVisible(true);
        progressBar1_->setVisible(true);
        label1_->setText(caption);
        // Painted at once: an ordinary update would wait for the event loop, to which this slot
        // has not returned during the run.
        label1_->repaint();
    };
    // The percentage has to lie within the bar's 0 to 100, as QProgressBar ignores a value outside
    // its range.
    avisos.progreso = [this](int porcentaje) { progressBar1_->setValue(porcentaje); };
    // The same company opened again, as it was: the shop is not this run's.
    avisos.reabre = [] { data::ReabreEmpresaActiva(); };
    const ResultadoConversion r = ConvierteEmpresa(aEuros, copia, avisos);
    // Undoes the one override set above, before the closing message, so that the box does not
    // appear under the wait cursor.
    QApplication::restoreOverrideCursor();
    // A word when it ends, whichever way.
    ui::dialogos().MsgBox(MensajeConversion(r, aEuros),
                          ui::vbOKOnly | (r.estado == EstadoConversion::Hecha ? ui::vbInformation : ui::vbExclamation),
                          QStringLiteral("TorVex.- Conversor automático de Monedas"));
    close();
}

} // namespace torvex::tools
