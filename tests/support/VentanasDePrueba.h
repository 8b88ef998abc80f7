#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

// Windows as a user finds them on screen, for tests that walk through them.
namespace torvex::test {

// The shown top-level window of that class and objectName, or nullptr.
template <typename T>
T *VentanaVisible(const char *nombre)
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *v = qobject_cast<T *>(w); v && v->isVisible() && v->objectName() == QLatin1String(nombre))
            return v;
    }
    return nullptr;
}

// Runs what the user does in a window once it shows and is active: a modal
// window runs its own loop, so the steps wait for it.
template <typename T>
void CuandoAparezca(const char *nombre, std::function<void(T *)> pasos)
{
    auto *reloj = new QTimer;
    reloj->setInterval(20);
    QObject::connect(reloj, &QTimer::timeout, [reloj, nombre, pasos] {
        T *v = VentanaVisible<T>(nombre);
        if (!v || !v->isActiveWindow())
            return;
        reloj->stop();
        reloj->deleteLater();
        pasos(v);
    });
    reloj->start();
}

} // namespace torvex::test
