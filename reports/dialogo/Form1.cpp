/*
 * Builds the mail window by hand and, on "Enviar", checks what was typed and hands it over through
 * one record kept for the whole process. The caller empties that record before opening the window
 * and reads it once exec() returns. Since enviar becomes 1 only after the checks have passed,
 * closing the window in another way means that no mail is wanted.
 */
#include "reports/dialogo/Form1.h"

#include "reports/dialogo/CorreoSaliente.h"
#include "data/AjustesInstalacion.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/Toma.h"

#include <QApplication>
#include <QFormLayout>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>

namespace torvex::reports {

Globales &globales()
{
    // Built on the first call and the same object from then on, so what one mail left stays until
    // a fresh Globales is assigned.
    static Globales g;
    return g;
}

Form1::Form1(QWidget *padre) : QDialog(padre)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Enviar Correo"));
    para_ = new QLineEdit;
    para_->setObjectName(QStringLiteral("Text1"));
    copia_ = new QLineEdit;
    copia_->setObjectName(QStringLiteral("Text2"));
    asunto_ = new QLineEdit;
    asunto_->setObjectName(QStringLiteral("Text3"));
    texto_ = new QTextEdit;
    texto_->setObjectName(QStringLiteral("RichTextBox1"));
    // Pasted formatting is dropped at once, so the user sees the same plain text that Enviar
    // reads.
    texto_->setAcceptRichText(false);
    // Addresses, a subject and the message: text as typed.
    for (QWidget *w : std::initializer_list<QWidget *>{para_, copia_, asunto_, texto_})
        ui::LeeTexto(w);
    enviar_ = new QPushButton(QStringLiteral("Enviar"));
    enviar_->setObjectName(QStringLiteral("Command1"));
    auto *l = new QFormLayout(this);
    l->addRow(QStringLiteral("Para:"), para_);
    l->addRow(QStringLiteral("C.C:"), copia_);
    l->addRow(QStringLiteral("Asunto:"), asunto_);
    l->addRow(QStringLiteral("Texto:"), texto_);
    l->addRow(QString(), enviar_);
    connect(enviar_, &QPushButton::clicked, this, &Form1::Enviar);
    resize(480, 360);
    // Needs the size set by resize just before. Without a primary screen the position is left to
    // Qt.
    if (const QScreen *s = QGuiApplication::primaryScreen())
        move(s->geometry().center() - QPoint(width() / 2, height() / 2));
}

void Form1::Enviar()
{
    const QString para = para_->text().trimmed();
    if (para.isEmpty()) {
        ui::dialogos().MsgBox(QStringLiteral("No Hay destinatario de correo"), ui::vbCritical,
                              QStringLiteral("Orbsel 6"));
        return;
    }
    const int arroba = para.indexOf(u'@');
    if (arroba < 0 || !para.mid(arroba + 1).contains(u'.')) {
        ui::dialogos().MsgBox(
            QStringLiteral("Se han encontrado errores en la direción des destinatario, por favor compruevelo"),
            ui::vbCritical, QStringLiteral("Orbsel 6"));
        return;
    }
    // A pasted line break would start headers of its own in the mail.
    if (!EsCampoDeCabecera(para) || !EsCampoDeCabecera(copia_->text()) || !EsCampoDeCabecera(asunto_->text())) {
        ui::dialogos().MsgBox(QStringLiteral("Los campos Para, C.C y Asunto no admiten saltos de línea ni "
                                             "caracteres de control."),
                              ui::vbCritical, QStringLiteral("Orbsel 6"));
        return;
    }
    // The whole record is filled before accept(), because the caller goes on with it as soon as
    // the window's loop ends.
    Globales &g = globales();
    g.enviar = 1;
    g.para = para;
    g.copia = copia_->text().trimmed();
    g.asunto = asunto_->text().trimmed();
    g.mensaje = texto_->toPlainText().trimmed() + QStringLiteral("\r\n\r\n")
                + QStringLiteral("Para poder abrir e imprimir el documento adjunto es necesario tener instalada la "
                                 "aplicacion Acrobat Reader, si no la posee pude descargarla gratuitamente en la "
                                 "siguiete dirección:")
                + QStringLiteral("\r\n")
                + data::AjusteInstalacion(QStringLiteral("DireccionLectorPdf"),
                                          QStringLiteral("https://get.adobe.com/es/reader/"));
    accept();
    // Handles pending events so that the closed window can leave the screen before the caller
    // starts making the PDF.
    QApplication::processEvents();
}

} // namespace torvex::reports
