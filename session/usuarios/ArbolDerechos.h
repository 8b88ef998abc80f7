#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <vector>

namespace torvex::ui {
class CommandBar;
}

namespace torvex::session {

// One tool of the main bar as the rights tree reads it.
struct HerramientaMenu {
    QString clave;
    QString caption;
    bool visible = true;
    QString subBanda; // the band its drop-down menu holds; empty for a command
};

// The tools of a band by its name, in the band's order (nothing when missing).
using LectorBandas = std::function<QList<HerramientaMenu>(const QString &banda)>;

// Reads the main bar as it stands at the moment of each call.
LectorBandas LectorDeBarra(const ui::CommandBar *barra);
// The same for the main window's bar as it is handed over at each moment.
LectorBandas LectorBarraPrincipal();

// The commands of the main bar's menus with a mark per command for one user:
// denied, allowed, or a group that carries no right. Built anew each time a
// user is read; only saving the user writes the marks.
class ArbolDerechos
{
public:
    enum Marca { Denegado = 1, Permitido = 2, Grupo = 3 };

    struct Nodo {
        QString clave;
        QString texto;
        int padre = -1; // index of the parent node, -1 at the top
        int marca = Permitido;
        std::vector<int> hijos;
    };

    // CargaArbolDerechos: every menu of band "MENU", marked from the user's
    // rows (none when the code is empty).
    void Carga(const LectorBandas &lector, const QString &usuario);
    // The single node of an administrator.
    void VistaAdministrador();
    void Limpia() { nodos_.clear(); }

    // A click on a command flips its mark; groups and the administrator
    // view do not change. True when a mark changed.
    bool Pulsa(int nodo);

    // Writes one row per command marked denied or allowed; other rows of the
    // user stay as they are.
    void Escribe(const QString &usuario) const;

    const std::vector<Nodo> &Nodos() const { return nodos_; }
    int Busca(const QString &clave) const; // -1 when missing

    static QString SinAmpersand(const QString &caption);

private:
    int anade(const HerramientaMenu &h, int padre, int marca);
    void cargaRamaMenu(const LectorBandas &lector, const QString &banda, const QString &clavePadre,
                       QStringList &enCurso);

    std::vector<Nodo> nodos_;
};

} // namespace torvex::session
