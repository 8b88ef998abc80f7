#pragma once

#include "session/mando/ArranqueProgramas.h"
#include "session/mando/LateralPrincipal.h"
#include "session/mando/MenuTienda.h"
#include "session/mando/MenusEmergentes.h"
#include "session/mando/OperacionesMantenimiento.h"
#include "session/mando/PropiedadesMenu.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class QAction;

namespace torvex::ui {
class CommandBar;
class SideBar;
} // namespace torvex::ui

namespace torvex::session {

struct EntradaMando;

// The main window's commands: every key of its main bar (and of the side
// bar items that repeat them) runs the one thing its row of the command
// table names. A command whose window or operation does not exist yet, or
// that the user has no right to, is shown disabled on both bars.
class DespachoPrincipal : public QObject
{
    Q_OBJECT
public:
    using Operacion = std::function<void(const QString &argumento)>;

    // With `conectar` it listens to the bars' clicks itself.
    DespachoPrincipal(QWidget *principal, ui::CommandBar *barra, ui::SideBar *lateral, bool conectar = true);
    ~DespachoPrincipal() override;

    // Operations the main window owns, by name: "CIERROELPROGRAMA",
    // "RellenaComboEmpresas", "DeshabilitaMenuPrincipal",
    // "COMERCIOELECTRONICO", "HabilitaMenuPrincipal", "FinPrograma" (unload
    // and end), "QuitaTapiz" (empty the background). An empty function takes the name out.
    // "MuestraBanda" (argument: the band) shows a band as a popup; it has a
    // default.
    void FijaOperacion(const QString &nombre, Operacion operacion);
    bool ExisteOperacion(const QString &nombre) const;
    void FijaEnlacesTienda(MenuTienda::Enlaces enlaces);

    // Unloads the main window and ends the program, as when another program takes over.
    void FinPrograma() { llama(QStringLiteral("FinPrograma")); }

    // Runs the command of a key; a key without a row does nothing.
    void Ejecuta(const QString &clave);
    // The same for a click on the main bar's tool: a checkable entry has
    // already flipped its mark. With `conectar` the bar's clicks come here.
    void Pulsa(const QString &clave);

    // The command's window or operation exists.
    bool Disponible(const QString &clave) const;
    // The user may use the command. Until rights are given nothing but the
    // exit is allowed.
    bool Permitido(const QString &clave) const;
    void FijaPermitidas(const QStringList &claves);
    // The keys of the command table the user may use, from the users
    // database; none when the rights cannot be read.
    void AplicaDerechos(const QString &usuario);
    // Sets every command's tool and side bar item enabled exactly when it
    // is available and allowed. From then on a tool that anyone enables
    // without its window or its right is put back to disabled.
    void AplicaEstado();

    // Document mode: the side bar hides, the main bar is given up, the
    // window opens modeless; the window gives both back when it closes.
    // A window that cannot be opened gives them back at once.
    void ModoDocumento(const QString &ventana, const QString &tipoDocumento = QString(), int paginaCartera = -1,
                       bool puntero = true);

    // What the menu and the toolbar say while a document-mode window holds
    // them: only one document is worked on at a time.
    static QString TextoModoDocumento();
    // What the supplier-return command says instead of opening its window.
    static QString TextoDevolucionProveedores();

    static QString DireccionWeb(const QString &nombre);
    static void FijaDireccionWeb(const QString &nombre, const QString &direccion);

    ArranqueProgramas &Arranques() { return arranques_; }
    LateralPrincipal &Lateral() { return lateralPrincipal_; }
    MenuTienda &Tienda() { return tienda_; }

private:
    void ejecutaFila(const EntradaMando &e);
    // A window row: the window opens (or comes forward) whatever else is
    // open, and the row returns once it has closed.
    void modal(const EntradaMando &e);
    void diceQueEspera(QWidget *ventana);
    void llama(const QString &nombre, const QString &argumento = QString());
    void fijaPropias();
    void registraVentanas();
    void vigila();
    QSet<QAction *> vigiladas_;
    bool clic_ = false;     // the next Ejecuta comes from a click
    bool clicFila_ = false; // the running row came from a click

    QPointer<QWidget> principal_;
    QPointer<ui::CommandBar> barra_;
    QPointer<ui::SideBar> lateral_;
    QHash<QString, Operacion> operaciones_;
    QSet<QString> permitidas_;
    ArranqueProgramas arranques_;
    PropiedadesMenu propiedades_;
    OperacionesMantenimiento mantenimiento_;
    MenusEmergentes emergentes_;
    MenuTienda tienda_;
    LateralPrincipal lateralPrincipal_;
};

} // namespace torvex::session
