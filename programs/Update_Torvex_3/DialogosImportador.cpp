/*
 * Measures the message box a text would need and, if it is too tall for the screen, shows the text
 * in a scrolling dialog instead. The ordinary box is built in both cases: the dialog borrows its
 * title, icon, buttons and default, and the answer is worked out from the box's own buttons, so
 * callers get the same codes either way.
 */
#include "programs/Update_Torvex_3/DialogosImportador.h"

#include "platform/ui/Toma.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace torvex::actualizacion {

namespace {

// Room kept free around a box: the window manager's frame and title bar.
constexpr int MargenPantalla = 80;

// Falls back from the window's screen to the primary one, then to a fixed size, so the
// measurements always have an area to work with.
QRect areaDePantalla(const QWidget *sobre)
{
    const QScreen *s = sobre ? sobre->screen() : nullptr;
    if (!s)
        s = QGuiApplication::primaryScreen();
    return s ? s->availableGeometry() : QRect(0, 0, 1024, 768);
}

// The message box's own title, icon and buttons around its text scrolled.
int muestraDesplazable(QMessageBox &caja, const QString &texto, const QRect &area)
{
    QDialog d(caja.parentWidget());
    d.setObjectName(QStringLiteral("MensajeLargo"));
    d.setWindowTitle(caja.windowTitle());
    auto *icono = new QLabel(&d);
    icono->setPixmap(caja.iconPixmap());
    icono->setAlignment(Qt::AlignTop);
    auto *cuerpo = new QPlainTextEdit(&d);
    cuerpo->setObjectName(QStringLiteral("Texto"));
    cuerpo->setReadOnly(true);
    ui::LeeTexto(cuerpo);
    cuerpo->setPlainText(texto);
    auto *botones = new QDialogButtonBox(&d);
    QAbstractButton *pulsado = nullptr;
    QPushButton *porDefecto = nullptr;
    for (QAbstractButton *b : caja.buttons()) {
        // Both Qt enumerations give their roles the same numbers, which is what makes the cast
        // valid.
        QPushButton *mio = botones->addButton(b->text(), static_cast<QDialogButtonBox::ButtonRole>(caja.buttonRole(b)));
        if (b == caja.defaultButton())
            porDefecto = mio;
        // Records the box's button b, not the dialog's copy, because RespuestaDe looks the answer
        // up in caja. The captured locals outlive the click, as exec runs within this function.
        QObject::connect(mio, &QPushButton::clicked, &d, [&d, &pulsado, b] {
            pulsado = b;
            d.accept();
        });
    }
    if (porDefecto) {
        porDefecto->setDefault(true);
        porDefecto->setFocus();
    }
    auto *fila = new QHBoxLayout;
    fila->addWidget(icono);
    fila->addWidget(cuerpo, 1);
    auto *todo = new QVBoxLayout(&d);
    todo->addLayout(fila, 1);
    todo->addWidget(botones);
    // As wide as the box would be, within the screen; as tall as the screen lets.
    const int ancho = std::min(std::max(caja.sizeHint().width(), 560), area.width() - MargenPantalla);
    // On a free area of 1920 by 1040 the dialog is 960 tall, and a box asking for 400 in width
    // gets 560.
    const int alto = area.height() - MargenPantalla;
    d.resize(ancho, alto);
    d.move(area.center() - QPoint(ancho / 2, alto / 2));
    d.exec();
    // Closed without a button: Escape is the box's own.
    if (!pulsado)
        pulsado = caja.escapeButton();
    return pulsado ? ui::DialogosQt::RespuestaDe(caja, pulsado) : 0;
}

} // namespace

int DialogosImportador::MsgBox(const QString &texto, int flags, const QString &titulo)
{
    return MsgBoxRotulada(texto, flags, titulo, {});
}

int DialogosImportador::MsgBoxRotulada(const QString &texto, int flags, const QString &titulo,
                                       const QStringList &rotulos)
{
    QWidget *sobre = QApplication::activeWindow();
    const QRect area = areaDePantalla(sobre);
    auto caja = ConstruyeMensaje(texto, flags, titulo, sobre, rotulos);
    if (caja->sizeHint().height() <= area.height() - MargenPantalla)
        return DialogosQt::MsgBoxRotulada(texto, flags, titulo, rotulos);
    // The window may be destroyed while the dialog runs; QPointer then turns null and the
    // reactivation is skipped.
    QPointer<QWidget> activa(sobre);
    const int r = muestraDesplazable(*caja, texto, area);
    if (activa && activa->isVisible() && QApplication::activeWindow() != activa)
        activa->activateWindow();
    // Zero means closed with no button and no escape button to stand for it. The answer is then
    // Cancel if the flags offer it, otherwise the last one they offer.
    if (r)
        return r;
    const QList<int> respuestas = ui::RespuestasDe(ui::BotonesDe(flags));
    return respuestas.contains(ui::vbCancel) ? ui::vbCancel : respuestas.last();
}

} // namespace torvex::actualizacion
