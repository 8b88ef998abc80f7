#pragma once

// TORVEX's main window on the run's company, and the windows a user opens
// from its menus: documents by kind, the portfolio, the sales cycle.

#include <QPointer>
#include <QString>

#include <memory>

namespace torvex::documents {
class IMFAC;
}
namespace torvex::finance {
class cartera;
}
namespace torvex::session {
class gesMain;
}

namespace torvex::secuencia {

class Escritorio
{
public:
    // The main window shown on the company open in this process.
    Escritorio();
    ~Escritorio();
    Escritorio(const Escritorio &) = delete;
    Escritorio &operator=(const Escritorio &) = delete;

    // The document window of a kind, opened from its menu entry, active,
    // on a new document of the series its kind takes.
    documents::IMFAC *Documento(const QString &tipo);
    // The stored document of that number loaded in it, as the user types
    // its number and presses Enter; false when it did not load.
    static bool Carga(documents::IMFAC *w, double numero);
    // The window closed, its unsaved work let go.
    static void Cierra(documents::IMFAC *w);
    // The document loaded in it printed with Listado and Imprimir on the
    // office's printer: the paper's text, empty when nothing is printed.
    static QString Imprime(documents::IMFAC *w);

    // The portfolio window, opened from the sales menu (false) or the
    // purchases menu (true).
    finance::cartera *Cartera(bool proveedores);
    static void Cierra(finance::cartera *c);

    // A menu entry of the main window, chosen.
    void Menu(const char *clave);
    // The fiscal year chosen in the main bar, as the user picks it there
    // (the question answered as the user says); false when it is not offered.
    bool Ejercicio(const QString &anio);
    // The series of the main bar, and that series chosen there as the user
    // picks it (typed when the list does not hold it yet).
    QString Serie() const;
    void Serie(const QString &serie);
    // Whether the main bar's series list offers it (the open year's counters).
    bool OfreceSerie(const QString &serie) const;

    // Windows left over (a failed step) closed, the main bar given back.
    void Recoge();

private:
    QPointer<session::gesMain> principal_;
};

// The menu key of each document kind.
const char *MenuDe(const QString &tipo);

} // namespace torvex::secuencia
