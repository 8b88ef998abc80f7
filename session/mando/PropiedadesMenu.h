#pragma once

#include <QString>

#include <functional>

namespace torvex::ui {
class CommandBar;
}

namespace torvex::session {

// The appearance and start-up switches of the properties drop-down: each
// click flips the check mark the user sees and stores the new state.
class PropiedadesMenu
{
public:
    struct Opcion {
        QString clave;      // the tool
        QString claveRegistro;
        QString valor;      // the value's name
        QString marcado;    // stored when the mark is set
        QString desmarcado; // stored when it is cleared
    };
    static const QList<Opcion> &Opciones();
    static const Opcion *BuscaOpcion(const QString &clave);

    // `quitaTapiz` empties the main window's background picture.
    explicit PropiedadesMenu(ui::CommandBar *barra = nullptr, std::function<void()> quitaTapiz = {});

    // Flips one switch; false for a key that is not one. A click on the
    // menu has already flipped the mark it shows (`marcaYaInvertida`).
    bool Alterna(const QString &clave, bool marcaYaInvertida = false);
    void EliminaTapiz();

private:
    ui::CommandBar *barra_;
    std::function<void()> quitaTapiz_;
};

} // namespace torvex::session
