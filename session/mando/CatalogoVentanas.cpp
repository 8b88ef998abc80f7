/*
 * Keeps one factory per window name and a guarded pointer to each loaded window, so a name yields
 * the same window until that one is gone. MuestraModal and MuestraNoModal both get their window
 * from Carga; the first then waits for it to close, the second returns at once. One instance
 * serves the whole program.
 */
#include "session/mando/CatalogoVentanas.h"

#include <QDialog>
#include <QEvent>
#include <QEventLoop>

namespace torvex::session {

namespace {

// Ends a loop when its window goes away, however it goes.
class FinVentana : public QObject
{
public:
    FinVentana(QWidget *ventana, QEventLoop *bucle) : bucle_(bucle) { ventana->installEventFilter(this); }
    // Hide arrives on closing and on plain hiding alike. The quit is queued so that the window
    // finishes its own handling first, and returning false lets the event through.
    bool eventFilter(QObject *, QEvent *evento) override
    {
        if (evento->type() == QEvent::Hide)
            QMetaObject::invokeMethod(bucle_, "quit", Qt::QueuedConnection);
        return false;
    }

private:
    QEventLoop *bucle_;
};

} // namespace

CatalogoVentanas &CatalogoVentanas::instancia()
{
    static CatalogoVentanas catalogo;
    return catalogo;
}

void CatalogoVentanas::Registra(const QString &nombre, Fabrica fabrica)
{
    if (fabrica)
        fabricas_.insert(nombre, std::move(fabrica));
    else
        fabricas_.remove(nombre);
}

QStringList CatalogoVentanas::Nombres() const { return fabricas_.keys(); }

bool CatalogoVentanas::Existe(const QString &nombre) const
{
    return fabricas_.contains(nombre);
}

QWidget *CatalogoVentanas::Abierta(const QString &nombre) const
{
    return abiertas_.value(nombre).data();
}

// A loaded window is returned without asking the guard. For a new one the factory is looked up
// before the guard is asked, so the user gets no refusal for a window that nobody could create.
QWidget *CatalogoVentanas::Carga(const QString &nombre, QWidget *padre)
{
    if (QWidget *w = Abierta(nombre))
        return w;
    const auto f = fabricas_.constFind(nombre);
    if (f == fabricas_.cend())
        return nullptr;
    if (guardia_ && !guardia_(nombre, padre))
        return nullptr;
    QWidget *w = nullptr;
    try {
        w = (*f)(padre);
    } catch (...) {
        return nullptr; // a window that fails while loading is skipped
    }
    if (!w)
        return nullptr;
    if (!w->isWindow())
        w->setWindowFlag(Qt::Window, true);
    w->setAttribute(Qt::WA_DeleteOnClose, true);
    if (w->objectName().isEmpty())
        w->setObjectName(nombre);
    abiertas_.insert(nombre, w);
    // Gone as soon as it goes: whatever runs as it is destroyed finds it closed.
    QObject::connect(w, &QObject::destroyed, [this, nombre, w] {
        // By now the guarded pointer is normally null; a different live window entered under the
        // same name is kept.
        if (abiertas_.value(nombre).data() == w || abiertas_.value(nombre).isNull())
            abiertas_.remove(nombre);
    });
    return w;
}

bool CatalogoVentanas::MuestraModal(const QString &nombre, QWidget *padre)
{
    QWidget *w = Carga(nombre, padre);
    if (!w)
        return false;
    if (auto *d = qobject_cast<QDialog *>(w)) {
        QPointer<QDialog> vivo(d);
        d->exec();
        // exec may already have deleted the dialog because of WA_DeleteOnClose, so only one that
        // is still alive and hidden is deleted here.
        if (vivo && !vivo->isVisible())
            delete vivo.data();
        return true;
    }
    // Modality has to be set before show, since it has no effect on a window already visible.
    w->setWindowModality(Qt::ApplicationModal);
    w->show();
    QPointer<QWidget> vivo(w);
    EsperaCierre(w);
    // Closed: unloaded now, so that the next command creates it afresh.
    if (vivo && !vivo->isVisible())
        delete vivo.data();
    return true;
}

bool CatalogoVentanas::MuestraNoModal(const QString &nombre, QWidget *padre)
{
    QWidget *w = Carga(nombre, padre);
    if (!w)
        return false;
    if (w->isMinimized())
        w->showNormal();
    else
        w->show();
    w->raise();
    w->activateWindow();
    return true;
}

void CatalogoVentanas::EsperaCierre(QWidget *ventana)
{
    if (!ventana || !ventana->isVisible())
        return;
    QPointer<QWidget> w(ventana);
    QEventLoop bucle;
    FinVentana fin(ventana, &bucle);
    // Ends the loop also for a window deleted without a Hide event reaching the filter.
    QObject::connect(ventana, &QObject::destroyed, &bucle, &QEventLoop::quit);
    bucle.exec();
    if (w)
        w->removeEventFilter(&fin);
}

} // namespace torvex::session
