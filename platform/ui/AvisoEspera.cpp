/*
 * Lays a notice across the top of a window during a long wait, with an optional button to give up.
 * The waiting code calls Muestra again and again: each call with a window sets the text, lets
 * pending events run and returns false once the button has been pressed. With the button, an
 * application-wide event filter holds back other input from the first such call until the object
 * is destroyed.
 */
#include "platform/ui/AvisoEspera.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

namespace torvex::ui {

AvisoEspera::AvisoEspera(QWidget *ventana, bool conBoton) : ventana_(ventana), conBoton_(conBoton) {}

// The label and the button are children of the window, so they are hidden, not deleted, and the
// next wait can find them.
AvisoEspera::~AvisoEspera()
{
    if (filtrando_)
        qApp->removeEventFilter(this);
    if (etiqueta_)
        etiqueta_->hide();
    if (boton_)
        boton_->hide();
}

bool AvisoEspera::Muestra(const QString &texto)
{
    // Without a window nothing is shown and no events are run.
    if (!ventana_)
        return !dejado_;
    if (!etiqueta_) {
        // One strip per window, found again by the next wait.
        etiqueta_ = ventana_->findChild<QLabel *>(QStringLiteral("AvisoEspera"), Qt::FindDirectChildrenOnly);
        if (!etiqueta_) {
            etiqueta_ = new QLabel(ventana_);
            etiqueta_->setObjectName(QStringLiteral("AvisoEspera"));
            etiqueta_->setAlignment(Qt::AlignCenter);
            etiqueta_->setWordWrap(true);
            etiqueta_->setStyleSheet(QStringLiteral("background: #FFF4C0; border: 1px solid #C8A800; padding: 6px;"));
        }
    }
    if (conBoton_ && !boton_) {
        boton_ = ventana_->findChild<QPushButton *>(QStringLiteral("DejaDeEsperar"), Qt::FindDirectChildrenOnly);
        if (!boton_) {
            boton_ = new QPushButton(QStringLiteral("&Dejar de esperar"), ventana_);
            boton_->setObjectName(QStringLiteral("DejaDeEsperar"));
        }
        // With `this` as context, Qt drops the connection when this object dies, so a button
        // reused by a later wait does not reach an earlier one.
        connect(boton_, &QPushButton::clicked, this, [this] { dejado_ = true; });
    }
    etiqueta_->setText(texto);
    if (!etiqueta_->isVisible() || (boton_ && !boton_->isVisible())) {
        const int ancho = ventana_->width();
        // heightForWidth gives the height of the wrapped text; when it gives nothing positive, the
        // size hint serves.
        const int alto = etiqueta_->heightForWidth(ancho) > 0 ? etiqueta_->heightForWidth(ancho) : etiqueta_->sizeHint().height();
        etiqueta_->setGeometry(0, 0, ancho, alto);
        etiqueta_->show();
        etiqueta_->raise();
        if (boton_) {
            const QSize b = boton_->sizeHint();
            boton_->setGeometry(ancho - b.width() - 6, alto + 2, b.width(), b.height());
            boton_->show();
            boton_->raise();
        }
    }
    if (!conBoton_) {
        // Painted and its timers run; what the user types waits for the end.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        return !dejado_;
    }
    // Must be in place before the events run below. The flag avoids installing it again and tells
    // the destructor to remove it.
    if (!filtrando_) {
        qApp->installEventFilter(this);
        filtrando_ = true;
    }
    // The button is the one thing the user may press meanwhile.
    QCoreApplication::processEvents();
    return !dejado_;
}

// Returning true swallows the event.
bool AvisoEspera::eventFilter(QObject *o, QEvent *e)
{
    switch (e->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
        // A window hands each event on to its widget, where it is told apart.
        if (!o->isWidgetType() && e->type() != QEvent::Shortcut)
            return false;
        // Just the button receives input. A shortcut that goes to a QAction or QShortcut, which
        // are not widgets, is stopped here as well.
        return !(boton_ && o == boton_);
    case QEvent::Close:
        // Keeps the window, or the top-level one holding it, from closing while its caller still
        // waits; other windows may close.
        return o == ventana_ || o == (ventana_ ? ventana_->window() : nullptr);
    default:
        return false;
    }
}

} // namespace torvex::ui
