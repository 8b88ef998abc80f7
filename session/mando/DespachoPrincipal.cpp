/*
 * Turns the key of a menu, toolbar or side bar entry into its action: Ejecuta looks the key up in
 * the command table and ejecutaFila opens a window, starts a program, calls a named operation or
 * shows a page or help. Operations live in a map by name, filled by the constructor and open to
 * replacement through FijaOperacion. What can be used depends on two tests, Disponible (the window
 * or operation exists) and Permitido (the user's rights); AplicaEstado puts their result on the
 * bars and vigila keeps it there. Most steps run inside paso, so one failure does not stop a
 * command.
 */
#include "session/mando/DespachoPrincipal.h"

#include "platform/core/ProgramFolder.h"
#include "platform/core/Sesion.h"
#include "platform/devices/Lanzador.h"
#include "platform/devices/ProgramasAjenos.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/CommandBarBand.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/SideBar.h"
#include "platform/ui/SideBarGroup.h"
#include "platform/ui/SideBarItem.h"
#include "session/mando/CatalogoVentanas.h"
#include "session/mando/Puntero.h"
#include "session/mando/TablaMando.h"
#include "session/mando/ValoresMando.h"
#include "session/empresa/EMPRESA.h"
#include "session/mando/HOTLINE.h"
#include "session/opciones/OPCIONES.h"
#include "session/usuarios/CONTROLUSU.h"
#include "session/usuarios/TempPension.h"

#include <QAction>
#include <QCursor>
#include <QToolBar>
#include <QMenuBar>

#include <utility>

namespace torvex::session {

namespace {

// The exit stays usable whatever the rights say.
const QString claveSalir = QStringLiteral("M1025");

// One map for the whole program, built on first use and handed out by reference, so that
// FijaDireccionWeb changes what later lookups return.
QHash<QString, QString> &direcciones()
{
    static QHash<QString, QString> d = {
        {QStringLiteral("Inicio"), QStringLiteral("https://www.kestrelon.es/")},
        {QStringLiteral("Consultas"), QStringLiteral("https://www.kestrelon.es/consultas")},
        {QStringLiteral("Noticias"), QStringLiteral("https://www.kestrelon.es/noticias")},
    };
    return d;
}

// Whatever the step was to assign keeps its earlier value when it throws, so callers set the
// cautious value first: abierta stays false, administrador stays false, and the list of permitted
// keys stays empty.
template <typename F>
void paso(F &&f)
{
    try {
        f();
    } catch (...) {
        // a failing step is skipped and the command goes on
    }
}

} // namespace

// The links given to the members only capture this and look operations up by name when they run,
// so the operations may be registered later, in the body or by the main window. With conectar
// false no bar signal is connected, and commands run only when the caller invokes Pulsa or Ejecuta
// itself.
DespachoPrincipal::DespachoPrincipal(QWidget *principal, ui::CommandBar *barra, ui::SideBar *lateral, bool conectar)
    : principal_(principal), barra_(barra), lateral_(lateral),
      arranques_(principal, [this] { llama(QStringLiteral("FinPrograma")); }),
      propiedades_(barra, [this] { llama(QStringLiteral("QuitaTapiz")); }), mantenimiento_(principal),
      emergentes_(barra), tienda_(barra),
      lateralPrincipal_(lateral, LateralPrincipal::Enlaces{
                                     [this](const QString &clave) { Ejecuta(clave); },
                                     [this](const QString &ventana) {
                                         // A side bar entry whose window has no factory does
                                         // nothing; without this test ModoDocumento would hide the
                                         // side bar and disable the menu only to restore them.
                                         if (CatalogoVentanas::instancia().Existe(ventana))
                                             ModoDocumento(ventana);
                                     },
                                     [this](const QString &banda) { llama(QStringLiteral("MuestraBanda"), banda); },
                                     [this] { llama(QStringLiteral("MuestraBanda"), QStringLiteral("mnuitem")); },
                                     [this](bool ocupado) {
                                         if (ocupado)
                                             PunteroOcupado(principal_);
                                         else
                                             PunteroNormal(principal_);
                                     }})
{
    fijaPropias();
    // Called with no links so that tienda_ gets its default muestraMenu even if the caller never
    // supplies any.
    FijaEnlacesTienda({});
    registraVentanas();
    vigila();
    if (!conectar)
        return;
    if (barra_)
        connect(barra_, &ui::CommandBar::ToolClick, this, &DespachoPrincipal::Pulsa);
    if (lateral_) {
        connect(lateral_, &ui::SideBar::ItemClick, this,
                [this](const QString &, const QString &item) { lateralPrincipal_.ItemClick(item); });
        connect(lateral_, &ui::SideBar::GroupClick, this,
                [this](const QString &grupo, const QString &) { lateralPrincipal_.GroupClick(grupo); });
        connect(lateral_, &ui::SideBar::MouseDown, this,
                [this](Qt::MouseButton b, const QPoint &p) { lateralPrincipal_.MouseDown(b, p); });
    }
}

DespachoPrincipal::~DespachoPrincipal() = default;

void DespachoPrincipal::fijaPropias()
{
    // Returns its argument unchanged; passing each method through it gives the pairs one common
    // pointer type, which the braced list needs.
    const auto sin = [](void (ArranqueProgramas::*f)()) { return f; };
    // The name in each pair is what the command table refers to. The lambda copies f with its own
    // initialiser because a structured binding cannot be captured directly in C++17. These
    // operations ignore the argument they are given.
    for (auto [nombre, f] : {std::pair{"ArrancaProduccion", sin(&ArranqueProgramas::ArrancaProduccion)},
                             std::pair{"ArrancaRezize", sin(&ArranqueProgramas::ArrancaRezize)},
                             std::pair{"ArrancaContactos", sin(&ArranqueProgramas::ArrancaContactos)},
                             std::pair{"ArrancaTerminal", sin(&ArranqueProgramas::ArrancaTerminal)},
                             std::pair{"ArrancaServicioTecnico", sin(&ArranqueProgramas::ArrancaServicioTecnico)},
                             std::pair{"UPDATADOR", sin(&ArranqueProgramas::UPDATADOR)},
                             std::pair{"ArrancaRespaldo", sin(&ArranqueProgramas::ArrancaRespaldo)}})
        operaciones_.insert(QString::fromLatin1(nombre), [this, f = f](const QString &) { (arranques_.*f)(); });
    using M = OperacionesMantenimiento;
    for (auto [nombre, f] : {std::pair{"AbreModelo115", &M::AbreModelo115}, std::pair{"AbreModelo180", &M::AbreModelo180},
                             std::pair{"AbreModelo300", &M::AbreModelo300},
                             std::pair{"ReparaBasesDatos", &M::ReparaBasesDatos},
                             std::pair{"ConvierteAEuros", &M::ConvierteAEuros},
                             std::pair{"ConvierteAPesetas", &M::ConvierteAPesetas}})
        operaciones_.insert(QString::fromLatin1(nombre), [this, f = f](const QString &) { (mantenimiento_.*f)(); });
    // Passes on whether the command came from a click, because a click has already flipped the
    // entry's mark and a call from code has not.
    operaciones_.insert(QStringLiteral("AlternaOpcion"), [this](const QString &clave) { propiedades_.Alterna(clave, clicFila_); });
    operaciones_.insert(QStringLiteral("EliminaTapiz"), [this](const QString &) { propiedades_.EliminaTapiz(); });
    // Six names share one handler: the key that comes as argument tells emergentes_ which entry
    // was chosen.
    for (const char *n : {"MenuEliminarLinea", "MenuAnadirLinea", "MenuCarteraEliminar", "MenuCarteraPagada", "MenuCarteraFiltro",
                          "MenuCarteraDestino"})
        operaciones_.insert(QString::fromLatin1(n), [this](const QString &clave) { emergentes_.Elige(clave); });
    operaciones_.insert(QStringLiteral("DesconectaTienda"), [this](const QString &) { tienda_.Desconecta(); });
    // A supplier return cannot be saved: said before anything is typed into it.
    operaciones_.insert(QStringLiteral("AvisaDevolucionProveedores"), [](const QString &) {
        ui::dialogos().MsgBox(TextoDevolucionProveedores(), ui::vbOKOnly | ui::vbInformation,
                              QStringLiteral("TorVex.- Gestión Empresarial"));
    });
    operaciones_.insert(QStringLiteral("AnadeAcceso"), [this](const QString &) { lateralPrincipal_.AnadeAcceso(); });
    // Here the argument is a band name rather than a command key. The band opens at the mouse
    // position, and an unknown band or a missing bar does nothing.
    operaciones_.insert(QStringLiteral("MuestraBanda"), [this](const QString &banda) {
        if (ui::CommandBarBand *b = barra_ ? barra_->Bands(banda) : nullptr)
            b->PopupMenu(QCursor::pos());
    });
}

void DespachoPrincipal::registraVentanas()
{
    // The windows of the session that exist today; a caller may replace them.
    CatalogoVentanas &c = CatalogoVentanas::instancia();
    // Names already registered are left alone, so a factory put in before this object was built
    // wins over the one here. One registered later replaces it through Registra.
    const auto registra = [&c](const char *nombre, CatalogoVentanas::Fabrica f) {
        if (!c.Existe(QString::fromLatin1(nombre)))
            c.Registra(QString::fromLatin1(nombre), std::move(f));
    };
    registra("HOTLINE", [](QWidget *) { return new HOTLINE; });
    registra("EMPRESA", [](QWidget *) { return new EMPRESA; });
    registra("OPCIONES", [](QWidget *) { return new opciones::OPCIONES; });
    // Captures the value of barra_ and not this, because the catalogue belongs to the whole
    // program and keeps the factory after this object has gone.
    registra("CONTROLUSU", [barra = barra_](QWidget *) { return new CONTROLUSU(barra.data()); });
}

// Replaces an operation of the same name, the built-in ones included; an empty one removes the
// name, which makes its commands unavailable. The tools show the change at the next AplicaEstado.
void DespachoPrincipal::FijaOperacion(const QString &nombre, Operacion operacion)
{
    if (operacion)
        operaciones_.insert(nombre, std::move(operacion));
    else
        operaciones_.remove(nombre);
}

bool DespachoPrincipal::ExisteOperacion(const QString &nombre) const
{
    return operaciones_.contains(nombre);
}

// Builds tienda_ anew, so whatever the previous one held is dropped. Only muestraMenu gets a
// default, the popup of the "mcomer" band; the other links stay as the caller gave them.
void DespachoPrincipal::FijaEnlacesTienda(MenuTienda::Enlaces enlaces)
{
    if (!enlaces.muestraMenu)
        enlaces.muestraMenu = [this] { llama(QStringLiteral("MuestraBanda"), QStringLiteral("mcomer")); };
    tienda_ = MenuTienda(barra_, std::move(enlaces));
}

// A name without an operation is passed over silently, so optional steps of the main window can be
// called without checking for them first.
void DespachoPrincipal::llama(const QString &nombre, const QString &argumento)
{
    const auto it = operaciones_.constFind(nombre);
    if (it != operaciones_.cend())
        paso([&] { (*it)(argumento); });
}

// Says whether the command could run at all, leaving the user's rights to Permitido. An operation
// that names a window needs both: with the operation registered but no factory for the window the
// result is false.
bool DespachoPrincipal::Disponible(const QString &clave) const
{
    const EntradaMando *e = BuscaEntradaMando(clave);
    if (!e)
        return false;
    const CatalogoVentanas &v = CatalogoVentanas::instancia();
    switch (e->tipo) {
    case EntradaMando::Tipo::Modal:
    case EntradaMando::Tipo::Documento:
        return v.Existe(e->objetivo);
    case EntradaMando::Tipo::Operacion:
        return operaciones_.contains(e->objetivo) && (e->ventana.isEmpty() || v.Existe(e->ventana));
    case EntradaMando::Tipo::Programa:
    case EntradaMando::Tipo::Web:
    case EntradaMando::Tipo::Ayuda:
        return true; // a missing program or page is the start's own affair
    }
    return false;
}

// Until rights are set the list is empty, and then only the exit passes.
bool DespachoPrincipal::Permitido(const QString &clave) const
{
    return clave == claveSalir || permitidas_.contains(clave);
}

void DespachoPrincipal::FijaPermitidas(const QStringList &claves)
{
    permitidas_ = QSet<QString>(claves.cbegin(), claves.cend());
}

// Asks for the rights over all keys of the table. If that fails the list stays empty and only the
// exit remains permitted. The tools are not refreshed here; AplicaEstado does that.
void DespachoPrincipal::AplicaDerechos(const QString &usuario)
{
    QStringList claves;
    for (const EntradaMando &e : TablaMando())
        claves << e.clave;
    QStringList permitidas;
    paso([&] { permitidas = FuncionesPermitidas(usuario, claves); });
    FijaPermitidas(permitidas);
}

// May be called repeatedly: vigiladas_ keeps an action from being connected twice, and a tool that
// had no action last time is picked up now.
void DespachoPrincipal::vigila()
{
    if (!barra_)
        return;
    for (const EntradaMando &e : TablaMando()) {
        ui::CommandBarTool *t = barra_->Tools(e.clave);
        QAction *a = t ? t->action() : nullptr;
        if (!a || vigiladas_.contains(a))
            continue;
        vigiladas_.insert(a);
        // Forgetting a destroyed action matters because a new one may get the same address and
        // would otherwise be taken for one already watched.
        connect(a, &QObject::destroyed, this, [this, a] { vigiladas_.remove(a); });
        // Whoever enables the whole bar again (a document window closing),
        // a command without its window or its right stays disabled.
        connect(a, &QAction::changed, this, [this, a, clave = e.clave] {
            // Disabling emits changed again, but the second time isEnabled is false, so the
            // handler stops after one round.
            if (a->isEnabled() && !(Disponible(clave) && Permitido(clave)))
                a->setEnabled(false);
        });
    }
}

// Recomputes the enabled state of both bars from scratch. It starts with vigila so that tools
// created since the last call are watched too.
void DespachoPrincipal::AplicaEstado()
{
    vigila();
    if (barra_) {
        for (const EntradaMando &e : TablaMando())
            if (ui::CommandBarTool *t = barra_->Tools(e.clave))
                t->setEnabled(Disponible(e.clave) && Permitido(e.clave));
    }
    if (lateral_) {
        for (ui::SideBarGroup *g : lateral_->GroupList()) {
            for (ui::SideBarItem *item : g->Items()) {
                // A side bar item may stand for a command, judged like its tool, or directly for a
                // window, which only needs a factory. An item that is neither keeps its state.
                const QString clave = LateralPrincipal::ClaveMando(item->Key());
                const QString ventana = LateralPrincipal::VentanaDe(item->Key());
                if (!clave.isEmpty())
                    item->setEnabled(Disponible(clave) && Permitido(clave));
                else if (!ventana.isEmpty())
                    item->setEnabled(CatalogoVentanas::instancia().Existe(ventana));
            }
        }
    }
}

// Opens a window that takes over the main window: the side bar is hidden and the main menu
// disabled before the window is loaded. It returns without waiting for the window to close, and on
// success it leaves the bars given up.
void DespachoPrincipal::ModoDocumento(const QString &ventana, const QString &tipoDocumento, int paginaCartera,
                                      bool puntero)
{
    if (puntero)
        PunteroOcupado(principal_);
    paso([&] {
        if (lateral_)
            lateral_->setVisible(false);
    });
    // Set before the window is created, so the value is in place while it loads. An empty type
    // leaves the previous one standing, as a negative page does with the portfolio page further
    // down.
    if (!tipoDocumento.isEmpty())
        mando().TipoDocumento = tipoDocumento;
    llama(QStringLiteral("DeshabilitaMenuPrincipal"));
    if (paginaCartera >= 0)
        mando().PaginaInicialCartera = paginaCartera;
    bool abierta = false;
    paso([&] { abierta = CatalogoVentanas::instancia().MuestraNoModal(ventana, principal_); });
    if (abierta)
        paso([&] { diceQueEspera(CatalogoVentanas::instancia().Abierta(ventana)); });
    if (!abierta) {
        // Nobody would give the bars back: a window that failed to open must.
        paso([&] {
            if (lateral_)
                lateral_->setVisible(true);
        });
        // The state first: the main window's own step then narrows it (the
        // sales cycle) and must have the last word.
        AplicaEstado();
        llama(QStringLiteral("HabilitaMenuPrincipal"));
    }
    if (puntero)
        PunteroNormal(principal_);
}

void DespachoPrincipal::diceQueEspera(QWidget *ventana)
{
    // The bars given up say why, over the menu and the toolbar, for as long as the window is open.
    QList<QPointer<QWidget>> barras;
    for (const char *banda : {"MENU", "BANDA"}) {
        ui::CommandBarBand *b = barra_ ? barra_->Bands(QString::fromLatin1(banda)) : nullptr;
        // A band is shown either as a menu bar or as a toolbar; the menu bar is taken when there
        // is one, and a band with neither is skipped.
        QWidget *w = !b ? nullptr : b->menuBar() ? static_cast<QWidget *>(b->menuBar()) : b->toolBar();
        if (w)
            barras << w;
    }
    if (!ventana || barras.isEmpty())
        return;
    for (QWidget *w : std::as_const(barras))
        w->setToolTip(TextoModoDocumento());
    // The bars are held by guarded pointers because they may go before the window does. A tooltip
    // that someone has changed in the meantime is not cleared.
    connect(ventana, &QObject::destroyed, this, [barras] {
        for (QWidget *w : barras)
            if (w && w->toolTip() == TextoModoDocumento())
                w->setToolTip(QString());
    });
}

QString DespachoPrincipal::TextoDevolucionProveedores()
{
    return QStringLiteral("La devolución a proveedores no se puede grabar en esta versión: registre un abono del "
                          "proveedor como factura de compra con cantidades negativas.");
}

QString DespachoPrincipal::TextoModoDocumento()
{
    return QStringLiteral("El menú principal espera a que se cierre la ventana abierta: se trabaja en un documento "
                          "cada vez. Ciérrela con Salir para volver a usarlo.");
}

// Shows the window beside the others yet returns only once it has gone. The steps are the tax
// mode, the administrator check, the opening, the follow-up operation tied to the window's
// destruction, and the wait. A command on a window already open just brings it forward and
// returns.
void DespachoPrincipal::modal(const EntradaMando &e)
{
    if (e.puntero)
        PunteroOcupado(principal_);
    if (e.modoImpuesto)
        mando().ModoTiposImpuesto = e.modoImpuesto;
    bool abre = true;
    if (e.soloAdministrador) {
        // Read afresh: a users table that cannot be read counts as no right.
        bool administrador = false;
        paso([&] { administrador = EsAdministrador(CodigoUsuario(sesion().UsuarioActivo)); });
        if (!administrador) {
            abre = false;
            ui::dialogos().MsgBox(QStringLiteral("Usted no tiene derechos de administrador. No podrá entrar en este "
                                                 "apartado. Contacte con el administrador del sistema"),
                                  ui::vbInformation, QStringLiteral("TorVex .- Control de Usuarios"));
        }
    }
    CatalogoVentanas &catalogo = CatalogoVentanas::instancia();
    // Taken before MuestraNoModal, since afterwards Abierta finds the window whether it is new or
    // not.
    const bool yaAbierta = catalogo.Abierta(e.objetivo) != nullptr;
    QPointer<QWidget> ventana;
    if (abre)
        paso([&] {
            if (catalogo.MuestraNoModal(e.objetivo, principal_))
                ventana = catalogo.Abierta(e.objetivo);
        });
    // The window is the user's beside the main window and every other one:
    // the pointer goes back now, not when it closes.
    if (e.puntero)
        PunteroNormal(principal_);
    // Copies the name and the pointer flag out of the row, because this runs when the window is
    // destroyed and should not depend on the reference e.
    const auto despues = [this, tras = e.despues, puntero = e.puntero] {
        if (tras.isEmpty())
            return;
        if (puntero)
            PunteroOcupado(principal_);
        llama(tras);
        if (puntero)
            PunteroNormal(principal_);
    };
    // Not opened, whether for lack of rights, a guard's refusal or a failed factory: the follow-up
    // still runs, at once, as there is no window to wait for.
    if (!ventana) {
        despues();
        return;
    }
    // Already open, it has come forward; its first command still waits for it.
    if (yaAbierta)
        return;
    // What follows the window runs as it goes, whichever window closes first.
    connect(ventana, &QObject::destroyed, this, despues);
    // The command returns once its window has closed; meanwhile the menu and
    // the other windows take commands, each waiting for its own window.
    CatalogoVentanas::EsperaCierre(ventana);
    // Hidden rather than closed: unloaded, so that the next command makes it afresh.
    if (ventana && !ventana->isVisible())
        delete ventana.data();
}

void DespachoPrincipal::ejecutaFila(const EntradaMando &e)
{
    switch (e.tipo) {
    case EntradaMando::Tipo::Modal:
        modal(e);
        return;
    case EntradaMando::Tipo::Documento:
        ModoDocumento(e.objetivo, e.tipoDocumento, e.paginaCartera, e.puntero);
        return;
    case EntradaMando::Tipo::Programa: {
        if (e.puntero)
            PunteroOcupado(principal_);
        // With enCarpetaPrograma set the target becomes a full path in the program folder;
        // otherwise the bare name is passed on for the launcher to resolve.
        const QString programa =
            e.enCarpetaPrograma ? ArranqueProgramas::ProgramaEnCarpeta(e.objetivo) : e.objetivo;
        paso([&] { devices::EjecutaOAvisa(programa, {}, QStringLiteral("TorVex"), e.estilo); });
        if (e.puntero)
            PunteroNormal(principal_);
        return;
    }
    case EntradaMando::Tipo::Operacion:
        if (e.puntero)
            PunteroOcupado(principal_);
        // The key goes along as argument, so one operation can serve several entries and tell them
        // apart. llama swallows failures, so the pointer is restored below.
        llama(e.objetivo, e.clave);
        if (e.puntero)
            PunteroNormal(principal_);
        return;
    case EntradaMando::Tipo::Web:
        paso([&] { devices::lanzador().AbreDocumento(DireccionWeb(e.objetivo)); });
        return;
    case EntradaMando::Tipo::Ayuda:
        PunteroOcupado(principal_);
        paso([&] { devices::lanzador().MuestraAyuda(e.objetivo); });
        PunteroNormal(principal_);
        return;
    }
}

void DespachoPrincipal::Pulsa(const QString &clave)
{
    // A click on a checkable entry has flipped its mark before it reaches us.
    clic_ = true;
    Ejecuta(clave);
}

void DespachoPrincipal::Ejecuta(const QString &clave)
{
    // Takes the click mark and clears it in one step, before any early return. After Pulsa,
    // clicFila_ is true for this command; a later call from the side bar finds clic_ false again
    // and is not mistaken for a click.
    clicFila_ = std::exchange(clic_, false);
    // Handled ahead of the table lookup, so this key needs no row there and is not subject to
    // Disponible.
    if (clave == QStringLiteral("Nemu")) {
        tienda_.PulsaEstado(clave);
        return;
    }
    const EntradaMando *e = BuscaEntradaMando(clave);
    // A command whose window or operation is missing is never run: its tool
    // is disabled, and a side bar or code path reaching it finds nothing.
    if (!e || !Disponible(clave))
        return;
    ejecutaFila(*e);
}

// An unknown name gives an empty string.
QString DespachoPrincipal::DireccionWeb(const QString &nombre)
{
    return direcciones().value(nombre);
}

// Adds the name or replaces its address, for every dispatcher in the program.
void DespachoPrincipal::FijaDireccionWeb(const QString &nombre, const QString &direccion)
{
    direcciones().insert(nombre, direccion);
}

} // namespace torvex::session
