#pragma once

#include <QHash>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

namespace torvex::session {

// The windows the main window's commands open, by their form names. Each
// area registers its windows as it comes; a command whose window nobody has
// registered is shown disabled. Every window exists at most once: showing
// it creates it only when it is not loaded, and closing it unloads it.
class CatalogoVentanas
{
public:
    using Fabrica = std::function<QWidget *(QWidget *padre)>;

    static CatalogoVentanas &instancia();

    // An empty factory takes the name out.
    void Registra(const QString &nombre, Fabrica fabrica);
    // Asked before a window is created, whoever opens it: false keeps it
    // closed (the guard has told the user why). Empty: every window opens.
    using Guardia = std::function<bool(const QString &nombre, QWidget *padre)>;
    void FijaGuardia(Guardia guardia) { guardia_ = std::move(guardia); }
    bool Existe(const QString &nombre) const;
    // The names that have a factory, in no particular order.
    QStringList Nombres() const;
    // The loaded window of that name, or nullptr.
    QWidget *Abierta(const QString &nombre) const;
    // The loaded window, created first when needed; nullptr when there is
    // no factory or it failed.
    QWidget *Carga(const QString &nombre, QWidget *padre);

    // Shows the window modally and returns when it has closed; false when it
    // could not be shown.
    bool MuestraModal(const QString &nombre, QWidget *padre);
    // Shows the window beside the others, every one of them left usable,
    // and brings it to the front (one already open just comes forward);
    // returns at once.
    bool MuestraNoModal(const QString &nombre, QWidget *padre);

    // Runs a shown window's own loop until it is closed, hidden or deleted.
    static void EsperaCierre(QWidget *ventana);

private:
    CatalogoVentanas() = default;
    QHash<QString, Fabrica> fabricas_;
    QHash<QString, QPointer<QWidget>> abiertas_;
    Guardia guardia_;
};

} // namespace torvex::session
