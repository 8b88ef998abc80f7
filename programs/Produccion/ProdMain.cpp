/*
 * Builds and runs the production program's main window: menus, tool bar, side bar, and the
 * company, year and series lists. Construction only makes the widgets; Carga then fills the lists,
 * opens the common files and, through DEUNAEMPRESA, the active company's files area by area.
 * Clicks on the bars and the side bar meet in Ejecuta, which opens a window by its key, while list
 * changes go to cambioLista, which may close and reopen the company's files. The cargaTerminada_
 * flag keeps lists filled by code from acting as a user's choice. The order window is the
 * exception to the modal ones: it replaces the central widget and holds the bars back until it is
 * unloaded. Closing the main window closes the databases and stores the company shown.
 */
#include "programs/Produccion/ProdMain.h"

#include "data/companias/FicherosDeHerramientas.h"
#include "platform/core/Paso.h"

#include "data/CierraBases.h"
#include "data/companias/Bloqueos.h"
#include "data/companias/Caducidades.h"
#include "data/companias/Ciclos.h"
#include "data/companias/Comisiones.h"
#include "data/companias/ConfiguradorDocumentos.h"
#include "data/companias/Empresas.h"
#include "data/companias/EntidadesBancarias.h"
#include "data/companias/FormasPago.h"
#include "data/companias/Imagenes.h"
#include "data/companias/PlanContable.h"
#include "data/produccion/MProduccion.h"
#include "data/companias/Proveedores.h"
#include "data/companias/RecibosCartera.h"
#include "data/companias/Stocks.h"
#include "data/companias/Zonas.h"
#include "data/compras/ComprasAlbaranes.h"
#include "data/compras/ComprasFacturas.h"
#include "data/empresa/Acumulados.h"
#include "data/empresa/Apuntes.h"
#include "data/empresa/BarraPrincipal.h"
#include "data/empresa/Contadores.h"
#include "data/empresa/ContadoresBarra.h"
#include "data/empresa/DatosAuxiliares.h"
#include "data/empresa/TiposIva.h"
#include "data/maestros/Almacenes.h"
#include "data/maestros/Articulos.h"
#include "data/maestros/Clientes.h"
#include "data/maestros/Fabricantes.h"
#include "data/maestros/Familias.h"
#include "data/maestros/Presupuestos.h"
#include "data/maestros/Representantes.h"
#include "data/maestros/Telefonos.h"
#include "data/maestros/TiposCliente.h"
#include "data/produccion/EscandallosProduccion.h"
#include "data/sesion/CodigosPostales.h"
#include "data/sesion/Divisas.h"
#include "data/sesion/Idiomas.h"
#include "data/sesion/Santos.h"
#include "data/ventas/Albaranes.h"
#include "data/ventas/Facturas.h"
#include "data/ventas/Pedidos.h"
#include "masters/almacenes/Almacenes.h"
#include "masters/articulos/MANTART.h"
#include "masters/clientes/Clientes.h"
#include "masters/fabricantes/FABRICANTES.h"
#include "masters/familias/FAMILIAS.h"
#include "masters/proveedores/Proveedores.h"
#include "masters/tiposcliente/TIPCLIENT.h"
#include "platform/core/ProgramFolder.h"
#include "platform/core/Sesion.h"
#include "platform/devices/Lanzador.h"
#include "platform/registry/Registro.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/CommandBarBand.h"
#include "platform/ui/CommandBarTool.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/Formats.h"
#include "platform/ui/SideBar.h"
#include "platform/ui/SideBarGroup.h"
#include "platform/ui/grid/FlexGrid.h"
#include "programs/Produccion/ClavesProduccion.h"
#include "programs/Produccion/Escandallo.h"
#include "programs/Produccion/FIpProd.h"
#include "programs/Produccion/FOperarios.h"
#include "programs/Produccion/FOrdenes.h"
#include "programs/Produccion/FIpEscan.h"
#include "programs/Produccion/IMFACProduccion.h"
#include "programs/Produccion/FOpciones.h"
#include "programs/Produccion/IDIOMARES.h"
#include "session/empresa/EMPRESA.h"
#include "session/inicio/EstadoSesion.h"
#include "session/inicio/VersionPrograma.h"
#include "session/mando/LateralPrincipal.h"
#include "session/mando/ValoresMando.h"
#include "session/principal/OpcionesEmpresa.h"
#include "session/usuarios/TempPension.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QDockWidget>
#include <QEventLoop>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include <exception>
#include <functional>
#include <map>
#include <tuple>
#include <vector>

namespace torvex::produccion {

using ui::CommandBarBand;
using ui::CommandBarTool;

namespace {

// One area for the whole program, in twips. calculaArea rewrites it at loading and on every
// resize; AreaDeTrabajo hands out a reference, so a caller that keeps it sees later changes.
AreaTrabajo area;

// Registry key under which closeEvent leaves the company shown and an emptied start user.
const QString claveDialogo = QStringLiteral("Software\\Kestrelon\\Torvex\\Dialogo");
const QString tituloPrograma = QStringLiteral("Produccion");

// One step of opening a company: the text the panel shows and the operations run under it, in the
// order listed. The captions hold UTF-8 bytes, so they must be read with fromUtf8 or the accents
// are lost.
struct AreaApertura {
    const char *caption;
    std::vector<std::function<void()>> operaciones;
};

// Expands to three list elements, not one: close, create, open, in that order. Closing comes first
// because the same list serves when another company or year is already open. CCA(Zonas) gives
// CierraBDZonas, CreaBDZonas and AbreBDZonas, so a module used here must have all three functions.
#define CCA(m) [] { data::CierraBD##m(); }, [] { data::CreaBD##m(); }, [] { data::AbreBD##m(); }

// The company's files the production program works with, area by area.
const std::vector<AreaApertura> &Areas()
{
    // Built at the first call and kept. Row order is opening order. Three rows depart from plain
    // CCA: the accounts plan is closed first but created and opened only after Ciclos, the
    // counters also refill the series list once they are open, and the sales row closes all its
    // six files before it creates and opens them pair by pair.
    static const std::vector<AreaApertura> areas{
        {" Cuentas...",
         {[] { data::CierraBDPlanContable(); }, CCA(Ciclos), [] { QCoreApplication::processEvents(); },
          [] { data::CreaBDPlanContable(); }, [] { data::AbreBDPlanContable(); }, CCA(Acumulados)}},
        {" Diario...", {CCA(Apuntes)}},
        {" Almacenes...", {CCA(Almacenes)}},
        {" Producción...", {CCA(Prod)}},
        {" Bloqueos...", {CCA(Bloqueos)}},
        {" STOCK...", {CCA(Stocks)}},
        {" Contador...", {CCA(Contadores), [] { data::RellenaComboCanales(); }}},
        {" Fabricantes...", {CCA(Fabricantes)}},
        {" Configura...", {CCA(ConfiguradorDocumentos)}},
        {" Entidades...", {CCA(EntidadesBancarias)}},
        {" Escandallos...", {CCA(EscandallosProduccion)}},
        {" Zonas...", {CCA(Zonas)}},
        {" F.Pago...", {CCA(FormasPago)}},
        {" Familias...", {CCA(Familias)}},
        {" Artículos...", {CCA(Articulos)}},
        {" Extendido...", {CCA(Caducidades)}},
        {" Cartera...", {CCA(RecibosCartera)}},
        {" Clientes...", {CCA(Clientes)}},
        {" Proveedores...", {CCA(Proveedores)}},
        {" T.Clientes...", {CCA(TiposCliente)}},
        {" Representantes...", {CCA(Representantes)}},
        {" Ventas...",
         {[] { data::CierraBDPresupuestos(); }, [] { data::CierraBDPedidos(); }, [] { data::CierraBDAlbaranes(); },
          [] { data::CierraBDFacturas(); }, [] { data::CierraBDComprasAlbaranes(); }, [] { data::CierraBDComprasFacturas(); },
          [] { data::CreaBDPresupuestos(); }, [] { data::AbreBDPresupuestos(); }, [] { data::CreaBDPedidos(); },
          [] { data::AbreBDPedidos(); }, [] { data::CreaBDAlbaranes(); }, [] { data::AbreBDAlbaranes(); },
          [] { data::CreaBDFacturas(); }, [] { data::AbreBDFacturas(); }, [] { data::CreaBDComprasAlbaranes(); },
          // Every purchase of the year counts in a material's cost.
          [] { data::AbreBDComprasAlbaranes(); }, [] { data::CreaBDComprasFacturas(); },
          [] { data::AbreBDComprasFacturas(); }}},
        {" Comisiones...", {CCA(Comisiones)}},
        {" Logotipos...", {CCA(Imagenes)}},
    };
    return areas;
}
#undef CCA

// Accepts the code as cut from the company list, blanks included: "12   " gives a folder ending in
// /Empresa12. It only builds the path; callers check that the folder exists.
QString carpetaDe(const QString &empresa)
{
    return CarpetaPrograma() + QStringLiteral("/Empresa") + empresa.trimmed();
}

// A key with its text. In menus the text is the caption, and a null one makes a separator; the
// tool bar's buttons use the same type with the tooltip in that place.
struct Entrada {
    const char *clave;
    const char *caption;
};

// Makes one pop-up band and fills it in list order. An empty list still makes the band, which
// matters because the titles in MENU name their bands and some of those have no entries.
void llenaMenu(ui::CommandBar *barra, const char *nombre, std::initializer_list<Entrada> entradas)
{
    CommandBarBand *b = barra->AddBand(QString::fromLatin1(nombre), CommandBarBand::Tipo::Popup);
    for (const Entrada &e : entradas) {
        if (!e.caption) { // a separator, named when rights may name it
            b->Add(QString::fromLatin1(e.clave), QString(), CommandBarTool::Tipo::Separador);
            continue;
        }
        b->Add(QString::fromLatin1(e.clave), QString::fromUtf8(e.caption), CommandBarTool::Tipo::Boton)
            ->setCaption(QString::fromUtf8(e.caption));
    }
}

// The shared maintenance windows, by menu entry and by button.
const std::map<QString, std::function<QWidget *()>> &maestros()
{
    // Three keys lead to the same factory, so "M01004", "BARTICULOS" and "MANTART" each make a new
    // MANTART. Ejecuta can thus treat a menu entry, a button and a side bar shortcut alike.
    // Nothing is cached: each call returns a fresh window, which muestraModal sets to delete
    // itself on closing. To add a maintenance window, add a row here and its menu entry or button
    // in construye, with the same keys.
    static const std::map<QString, std::function<QWidget *()>> m = [] {
        std::map<QString, std::function<QWidget *()>> v;
        // Menu entry, button, and the window's own name (a side-bar shortcut's key).
        const std::tuple<const char *, const char *, const char *, std::function<QWidget *()>> filas[] = {
            {"M01003", "BALMACENES", "Almacenes",
             [] {
                 auto *w = new masters::Almacenes;
                 TraduceFormulario(w);
                 return w;
             }},
            {"M01004", "BARTICULOS", "MANTART", [] { return new masters::MANTART; }},
            {"M01005", "BFAMILIAS", "FAMILIAS", [] { return new masters::FAMILIAS; }},
            {"M01006", "BCLIENTES", "Clientes", [] { return new masters::Clientes; }},
            {"M01007", "BTIP", "TIPCLIENT", [] { return new masters::TIPCLIENT; }},
            {"M01008", "BPROVED", "Proveedores", [] { return new masters::Proveedores; }},
            {"M01009", "BFABRI", "FABRICANTES", [] { return new masters::FABRICANTES; }},
        };
        for (const auto &[menu, boton, ventana, crea] : filas) {
            v.emplace(QString::fromLatin1(menu), crea);
            v.emplace(QString::fromLatin1(boton), crea);
            v.emplace(QString::fromLatin1(ventana), crea);
        }
        return v;
    }();
    return m;
}

} // namespace

const AreaTrabajo &AreaDeTrabajo() { return area; }

// Centres by the window's size at the moment of the call, so size it first. The sum is done in
// twips and turned into pixels at the end. With an area starting at 1800 and 13200 wide, a window
// of 6000 goes to 1800 + 7200 / 2 = 5400.
void CentraEnAreaDeTrabajo(QWidget *ventana)
{
    if (!ventana)
        return;
    const int x = ui::TwipsAPixeles(int(area.Izquierda + (area.Ancho - ui::PixelesATwips(ventana->width())) / 2));
    const int y = ui::TwipsAPixeles(int(area.Arriba + (area.Alto - ui::PixelesATwips(ventana->height(), Qt::Vertical)) / 2),
                                    Qt::Vertical);
    // A window larger than the area can come out negative: 18000 wide in that same area gives 1800
    // - 2400 = -600. It is held at 0 so that its top left corner stays in reach.
    ventana->move(std::max(0, x), std::max(0, y));
}

// All the captions in opening order, whether or not a company has been opened; TomaAreasMostradas
// gives those really shown.
QStringList ProdMain::CaptionsApertura()
{
    QStringList c;
    for (const AreaApertura &a : Areas())
        c << QString::fromUtf8(a.caption);
    return c;
}

ProdMain::ProdMain(QWidget *padre) : QMainWindow(padre)
{
    setObjectName(QStringLiteral("ProdMain"));
    setWindowTitle(QStringLiteral("TORVEX.- Módulo de Producción"));
    construye();
}

// The shared pointer is cleared only if it still names this window's bar, so a bar registered
// later by another window is left in place.
ProdMain::~ProdMain()
{
    if (data::BarraPrincipal() == barra_)
        data::FijaBarraPrincipal(nullptr);
}

CommandBarTool *ProdMain::Tool(const QString &clave) const { return barra_->Tools(clave); }

// Runs once, from the constructor, and touches no data. Everything the other methods look up by
// key is created here, so a key changed here must also change in Ejecuta, in the list handling and
// wherever else it is named.
void ProdMain::construye()
{
    barra_ = new ui::CommandBar(this, QStringLiteral("barrasup"));
    llenaMenu(barra_, "MENUM01",
              {{"M01002", "&Empresas"}, {"rl33", nullptr}, {"M01003", "A&lmacenes"}, {"M01005", "&Familias"},
               {"M01004", "Artícul&os"}, {"r1", nullptr}, {"M01007", "&Tipo de Cliente"}, {"M01006", "&Clientes"},
               {"M01012", "&Operarios"}, {"ro", nullptr}, {"M01008", "&Proveedores"}, {"M01009", "Fabrica&ntes"},
               {"r2", nullptr}, {"M01016", "&Salir"}});
    llenaMenu(barra_, "MENUM04", {{"M04001", "&Escandallos"}, {"m04002", "&Órdenes de Producción"}});
    llenaMenu(barra_, "MENUM05", {{"M05001", "&Listados"}});
    llenaMenu(barra_, "MENUM07", {{"m07001", "&Configuración"}});
    llenaMenu(barra_, "MENUM06", {});
    // Pop-ups other windows show over their grids; never in the menu bar.
    llenaMenu(barra_, "menudocu",
              {{"añadedoc", "Añadir linea"}, {"borrar", "Eliminar linea"}, {"", nullptr}, {"candeldocu", "Cancelar"}});
    llenaMenu(barra_, "menuimp", {});
    llenaMenu(barra_, "mnuitem",
              {{"mnuanade", "Añadir Acceso"}, {"mnuBorra", "Borrar Acceso"}, {"", nullptr}, {"mnucandlarac", "Cancelar"}});
    llenaMenu(barra_, "mnucartera", {});
    llenaMenu(barra_, "ElimArt", {{"mnuEliminarArt", "&Eliminar artículo"}, {"", nullptr}, {"mnuCancelarArt", "&Cancelar"}});
    llenaMenu(barra_, "MEOP", {{"mnuEliminarOp", "&Eliminar Operario"}, {"", nullptr}, {"mnuCancelarOp", "&Cancelar"}});

    // The menu bar proper. Each title is tied to a pop-up band by the band's name, which must
    // match the one given to llenaMenu above. The context pop-ups get a hidden title too, so
    // "ElimArt" and "MEOP" are names of tools as well as of bands, and BuscaMenu can find them.
    CommandBarBand *menu = barra_->AddBand(QStringLiteral("MENU"), CommandBarBand::Tipo::Menu);
    // The listings and help titles are hidden, and so are the pop-ups' own
    // titles; rights may still name them.
    for (auto [clave, caption, banda, visible] :
         {std::tuple{"M01", "&Archivo", "MENUM01", true}, std::tuple{"m04", "&Producción", "MENUM04", true},
          std::tuple{"m05", "&Listados", "MENUM05", false}, std::tuple{"m07", "&Opciones", "MENUM07", true},
          std::tuple{"m06", "A&yuda", "MENUM06", false}, std::tuple{"menudocu", "", "menudocu", false},
          std::tuple{"menuimp", "", "menuimp", false}, std::tuple{"mnuitem", "", "mnuitem", false},
          std::tuple{"mnucartera", "", "mnucartera", false}, std::tuple{"ElimArt", "", "ElimArt", false},
          std::tuple{"MEOP", "", "MEOP", false}}) {
        CommandBarTool *t = menu->Add(QString::fromLatin1(clave), QString::fromUtf8(caption));
        t->setCaption(QString::fromUtf8(caption));
        t->setSubBand(QString::fromLatin1(banda));
        t->setVisible(visible);
    }


    CommandBarBand *banda = barra_->AddBand(QStringLiteral("BANDA"), CommandBarBand::Tipo::Toolbar);
    // Company, year and series first: they stay in sight in a narrow window.
    banda->Add(QStringLiteral("LEMPRESA"), QStringLiteral("Empresa:"), CommandBarTool::Tipo::Etiqueta)
        ->setCaption(QStringLiteral("Empresa:"));
    CommandBarTool *empresa = banda->AddCombo(QStringLiteral("EMPRIT"));
    empresa->setToolTipText(QStringLiteral("Selección de empresa"));
    empresa->combo()->setObjectName(QStringLiteral("EMPRIT"));
    empresa->combo()->setFixedWidth(ui::TwipsAPixeles(4000));
    banda->Add(QStringLiteral("LEJERCICIO"), QStringLiteral("Ejecicio:"), CommandBarTool::Tipo::Etiqueta)
        ->setCaption(QStringLiteral("Ejecicio:"));
    // The shared modules read the year and fill the series through these keys.
    CommandBarTool *ejercicio = banda->AddCombo(QStringLiteral("EJERCICIO"));
    ejercicio->setToolTipText(QStringLiteral("&Ejercicio en curso"));
    ejercicio->combo()->setObjectName(QStringLiteral("Ejercicio"));
    banda->Add(QStringLiteral("LCANAL"), QStringLiteral("S:"), CommandBarTool::Tipo::Etiqueta)->setCaption(QStringLiteral("S:"));
    CommandBarTool *canal = banda->AddCombo(QStringLiteral("CANAL"));
    canal->setToolTipText(QStringLiteral("Serie"));
    canal->combo()->setObjectName(QStringLiteral("Canal"));
    banda->AddSeparator();
    // Here the second text is the tooltip. The visible captions are in the array below, matched by
    // position alone, so both lists must keep the same order and length.
    const Entrada botones[] = {
        {"BEMPRESAS", "Mantenimiento de empresas."}, {"BFAMILIAS", "Mantenimiento de Familias"},
        {"BALMACENES", "Mantenimiento de Almacenes"}, {"BARTICULOS", "Mantenimiento de Artículos"},
        {"BPROVED", "Fichero de Proveedores"},        {"BFABRI", "Maestro de Fabricantes"},
        {"BCLIENTES", "Mantenimiento de clientes"},   {"BTIP", "Tipos de cliente"},
        {"BREPRE", "Impresion de Escandallos"},       {"BBANCO", "Impresión de Ordenes de Producción"},
    };
    const char *captions[] = {"Empresas", "Familias", "Almacenes", "Artículos", "Proveedores", "Fabricantes",
                              "Clientes", "T.Cliente", "Escandallos", "Órdenes"};
    int i = 0;
    for (const Entrada &b : botones) {
        // The index moves on inside this call, which is why the next line reads i - 1: both use
        // the same caption. For BREPRE i goes from 8 to 9, and captions[8] is "Escandallos".
        CommandBarTool *t = banda->Add(QString::fromLatin1(b.clave), QString::fromUtf8(captions[i++]), CommandBarTool::Tipo::Boton);
        t->setCaption(QString::fromUtf8(captions[i - 1]));
        t->setToolTipText(QString::fromUtf8(b.caption));
    }
    CommandBarBand *mensajeria = barra_->AddBand(QStringLiteral("MENSAJERIA"), CommandBarBand::Tipo::Toolbar);
    CommandBarTool *popup = mensajeria->Add(QStringLiteral("POPUP"), QStringLiteral("&Winpopup"), CommandBarTool::Tipo::Boton);
    popup->setCaption(QStringLiteral("&Winpopup"));
    popup->setToolTipText(QStringLiteral("&Mensajería Interna"));
    CommandBarBand *sb = barra_->AddBand(QStringLiteral("sb"), CommandBarBand::Tipo::Status);
    sb->setObjectName(QStringLiteral("sbStatusBar"));
    sb->Add(QStringLiteral("Mensaje"), QString(), CommandBarTool::Tipo::Etiqueta);

    fonditos_ = new QFrame;
    fonditos_->setObjectName(QStringLiteral("fonditos"));
    fonditos_->setStyleSheet(QStringLiteral("QFrame#fonditos { background: white; }"));
    // Child of the white background, which is the central widget while no order window is open;
    // panel centres it there.
    abriendo_ = new QLabel(QStringLiteral(" Abriendo ficheros..."), fonditos_);
    abriendo_->setObjectName(QStringLiteral("abriendo"));
    abriendo_->setFrameShape(QFrame::Panel);
    abriendo_->setFrameShadow(QFrame::Raised);
    abriendo_->setFixedSize(ui::TwipsAPixeles(3000), ui::TwipsAPixeles(500, Qt::Vertical));
    abriendo_->hide();
    setCentralWidget(fonditos_);

    lateral_ = new ui::SideBar;
    lateral_->setObjectName(QStringLiteral("SSListBar1"));
    ui::SideBarGroup *general = lateral_->AddGroup(QStringLiteral("General"), QStringLiteral("General"));
    general->Add(QStringLiteral("PRODUCCION"), QStringLiteral("Producción"));
    general->Add(QStringLiteral("SALIR"), QStringLiteral("Salir"));
    auto *dock = new QDockWidget(this);
    dock->setObjectName(QStringLiteral("SSListBar1Dock"));
    // An empty widget in place of the title bar, together with no dock features, leaves the side
    // bar fixed: it can't be dragged, floated or closed by the user.
    dock->setTitleBarWidget(new QWidget(dock));
    dock->setFeatures(QDockWidget::NoDockWidgetFeatures);
    // setWidget makes the dock the side bar's parent. abreOrdenes relies on this when it hides
    // lateral_->parentWidget() to take away the whole dock and not just its contents.
    dock->setWidget(lateral_);
    lateral_->setFixedWidth(ui::TwipsAPixeles(1800));
    addDockWidget(Qt::LeftDockWidgetArea, dock);

    // Menu entries, buttons and side bar items all end in Ejecuta. For the side bar only the
    // item's key is passed on, not its group, so item keys must be unique among all of Ejecuta's
    // keys.
    connect(barra_, &ui::CommandBar::ToolClick, this, &ProdMain::Ejecuta);
    connect(barra_, &ui::CommandBar::ComboSelChange, this, &ProdMain::cambioLista);
    connect(lateral_, &ui::SideBar::ItemClick, this, [this](const QString &, const QString &item) { Ejecuta(item); });
    // From here on the shared data modules reach the lists through this bar, so it is registered
    // once its tools exist and before Carga opens any file.
    data::FijaBarraPrincipal(barra_);
    data::FijaProgramaEnCurso(tituloPrograma);
    // The first resize event leads to calculaArea, which uses lateral_; the side bar must
    // therefore already be in place.
    resize(ui::TwipsAPixeles(15000), ui::TwipsAPixeles(10000, Qt::Vertical));
}

// Measures in twips. Left and width come from this window, but the height comes from the screen:
// Arriba + Alto always equals the screen's height. With the side bar's top at 1000 and a screen of
// 16200, Arriba is 1500 and Alto 14700.
void ProdMain::calculaArea()
{
    const QScreen *pantalla = screen() ? screen() : QGuiApplication::primaryScreen();
    const double altoPantalla = pantalla ? ui::PixelesATwips(pantalla->geometry().height(), Qt::Vertical) : 0;
    const double arriba = ui::PixelesATwips(lateral_->mapTo(this, QPoint(0, 0)).y(), Qt::Vertical);
    area.Izquierda = ui::PixelesATwips(lateral_->width());
    area.Arriba = arriba + 500;
    area.Ancho = ui::PixelesATwips(width()) - area.Izquierda;
    area.Alto = altoPantalla - arriba - 500;
}

void ProdMain::resizeEvent(QResizeEvent *evento)
{
    QMainWindow::resizeEvent(evento);
    // Only the area follows the window: the year list stays as it is.
    calculaArea();
}

// To be called once after construction, since it adds the years without clearing the list. The
// order matters: the common files are opened before the company list is read from one of them, and
// the list is filled before DEUNAEMPRESA compares its text with the active company.
void ProdMain::Carga()
{
    Sesion &s = sesion();
    // Held false until the lists are set, so that choosing the year and company below asks no
    // question and reopens nothing.
    cargaTerminada_ = false;
    calculaArea();
    CommandBarTool *ejercicio = Tool(QStringLiteral("EJERCICIO"));
    for (int a = 1900; a <= 2100; ++a)
        ejercicio->AddItem(QString::number(a));
    const int anio = s.EjercicioActivo.toInt();
    // The list starts at 1900, so the position is the year less 1900: 2024 is at 124. A year
    // outside 1900 to 2100, or text that is no number, leaves nothing chosen.
    ejercicio->setListIndex(anio >= 1900 && anio <= 2100 ? anio - 1900 : -1);
    paso([] { DetectaSeparadores(); });
    paso([] { CreaClavesProduccion(); });
    show();
    paso([] { session::AbreBDTempPension(); });
    QString nombre;
    paso([&] {
        // RsUSUA is read only when the search has found the user. Otherwise the name stays empty
        // and the text below takes its place in the session and in the window title.
        if (session::BuscaUsuario(s.UsuarioActivo))
            nombre = session::RsUSUA->value("USUNOMB").toString().trimmed();
    });
    s.NombreUsuarioSesion = nombre.isEmpty() ? QStringLiteral("Control de usuarios inactivo") : nombre;
    // Files opened once at loading. They are not among Areas, so a change of company or year does
    // not reopen them. Each is created before it is opened, and Empresas must be open before
    // RELLENACOM runs.
    for (const auto &f : std::initializer_list<std::function<void()>>{
             [] { data::CreaBDCodigosPostales(); }, [] { data::AbreBDCodigosPostales(); },
             [] { data::CreaBDTiposIva(); },        [] { data::AbreBDTiposIva(); },
             [] { data::CreaBDDatosAuxiliares(); }, [] { data::AbreBDDatosAuxiliares(); },
             [] { data::CreaBDDivisas(); },         [] { data::AbreBDDivisas(); },
             [] { data::CreaBDIdiomas(); },         [] { data::AbreBDIdiomas(); },
             [] { data::CreaBDEmpresas(); },        [] { data::AbreBDEmpresas(); },
             [] { data::CreaBDSantos(); },          [] { data::AbreBDSantos(); },
             [] { data::CreaBDTelefonos(); },       [] { data::AbreBDTelefonos(); }})
        paso(f);
    setWindowTitle(QStringLiteral("TORVEX.- Kestrelon Gestión. Módulo de Producción. Vers. %1.%2. Build %3.-Usuario: %4")
                       .arg(session::VersionMayor)
                       .arg(session::VersionMenor)
                       .arg(session::VersionRevision)
                       .arg(s.NombreUsuarioSesion.trimmed()));
    // With no active company no company files are opened; the RELLENACOM further down still fills
    // the list and shows its first line.
    if (session::ValorNumerico(s.EmpresaActiva) > 0) {
        QApplication::setOverrideCursor(Qt::BusyCursor);
        paso([] { session::leelongi(); });
        RELLENACOM();
        DEUNAEMPRESA();
        QApplication::restoreOverrideCursor();
    }
    RELLENACOM();
    cargaTerminada_ = true;
    // Comes last, when all the menus exist and the user file has been opened.
    aplicaPermisos();
}

QString ProdMain::textoEmpresa() const
{
    CommandBarTool *t = Tool(QStringLiteral("EMPRIT"));
    return t ? t->Text() : QString();
}

// Refills the company list and chooses the active company without switching to it. Each line is
// the code, four blanks and the name, in order of name; rows with a null code or name are left
// out. It also serves to put the list back after a refused or cancelled change.
void ProdMain::RELLENACOM()
{
    CommandBarTool *lista = Tool(QStringLiteral("EMPRIT"));
    // The earlier value is restored at the end, not simply true: Carga calls this while the flag
    // must stay false.
    const bool antes = cargaTerminada_;
    cargaTerminada_ = false; // filling the list switches nothing
    lista->ClearItems();
    paso([&] {
        auto rs = data::BaseEmpresas->OpenRecordset(
            QStringLiteral("SELECT MENUMEMPRESA, MENOMBRE FROM EMP ORDER BY MENOMBRE"), dao::RecordsetType::Snapshot);
        for (; !rs->eof(); rs->MoveNext()) {
            const QVariant codigo = rs->value("MENUMEMPRESA"), nombre = rs->value("MENOMBRE");
            if (!codigo.isNull() && !nombre.isNull())
                lista->AddItem(codigo.toString() + QStringLiteral("    ") + nombre.toString());
        }
    });
    const double activa = session::ValorNumerico(sesion().EmpresaActiva);
    if (activa == 0) {
        if (lista->ListCount() > 0)
            lista->setListIndex(0);
    } else {
        for (int i = 0; i < lista->ListCount(); ++i) {
            // The first five characters hold the code and perhaps blanks: "7    Norte" gives "7
            // ". That is why codes are compared as numbers and not as text.
            if (session::ValorNumerico(lista->List(i).left(5)) == activa) {
                lista->setListIndex(i);
                break;
            }
        }
    }
    cargaTerminada_ = antes;
}

// Hands over the captions shown since the last call and empties the list, so a second call in a
// row returns nothing. Without a call between them, two openings leave their captions one after
// the other.
QStringList ProdMain::TomaAreasMostradas()
{
    QStringList a;
    a.swap(areasMostradas_);
    return a;
}

// An empty caption keeps the text already there. The label is centred on each call, as the window
// may have changed size since the last one.
void ProdMain::panel(bool visible, const QString &caption)
{
    if (!caption.isEmpty())
        abriendo_->setText(caption);
    abriendo_->move((fonditos_->width() - abriendo_->width()) / 2, (fonditos_->height() - abriendo_->height()) / 2);
    abriendo_->setVisible(visible);
    // Painted at once: the files are opened without returning to the event loop, and a caption
    // left to a normal update might not be seen before the next replaced it.
    abriendo_->repaint();
}

// Opens the files of the company chosen in the list, or reopens those of the active one when both
// are the same, which is how a new year takes effect. All checks come before the first file is
// closed. Override cursors are stacked in Qt, so every way out after the cursor is set must
// restore it exactly once.
void ProdMain::DEUNAEMPRESA()
{
    Sesion &s = sesion();
    if (s.EmpresaActiva.trimmed().isEmpty())
        return;
    QApplication::setOverrideCursor(Qt::BusyCursor);
    // Only the five characters of the code; carpetaDe trims them for the path.
    const QString elegida = textoEmpresa().left(5);
    if (session::ValorNumerico(elegida) != session::ValorNumerico(s.EmpresaActiva)) {
        // Refused before anything changes: the registry and the open files
        // stay on the company that was open.
        if (session::ValorNumerico(elegida) > 0 && !QFileInfo(carpetaDe(elegida)).isDir()) {
            // Restored before the message, so that the user answers it without the busy cursor.
            // RELLENACOM then moves the list back to the company still active.
            QApplication::restoreOverrideCursor();
            ui::dialogos().MsgBox(QStringLiteral("No se encuentra la carpeta de la empresa %1 (%2). Se sigue "
                                                 "trabajando con la empresa %3.")
                                      .arg(elegida.trimmed(), QDir::toNativeSeparators(carpetaDe(elegida)),
                                           s.EmpresaActiva.trimmed()),
                                  ui::vbExclamation, QStringLiteral("Torvex.- Selección de empresa activa"));
            RELLENACOM();
            return;
        }
        paso([&] { session::ActivaEmpresaElegida(elegida); });
    }
    panel(true, QStringLiteral(" Abriendo ficheros..."));
    // Checked again on the active company itself, because the test above is skipped when the list
    // already shows it.
    if (!FijaEmpresaActiva(s.EmpresaActiva.trimmed()) || !QFileInfo(carpetaDe(s.EmpresaActiva)).isDir()) {
        panel(false);
        QApplication::restoreOverrideCursor();
        return;
    }
    // Nothing of a company a tool left half done (a currency conversion) is opened.
    if (const QString cortada = data::CompruebaHerramientasCortadas(); !cortada.isEmpty()) {
        panel(false);
        QApplication::restoreOverrideCursor();
        ui::dialogos().MsgBox(cortada, ui::vbCritical, QStringLiteral("TORVEX"));
        return;
    }
    // Runs the areas in order, each operation as a separate paso. The caption is noted and painted
    // before the area's work begins, so the panel names what is being opened at that moment.
    for (const AreaApertura &a : Areas()) {
        const QString caption = QString::fromUtf8(a.caption);
        areasMostradas_ << caption;
        panel(true, caption);
        for (const auto &op : a.operaciones)
            paso(op);
    }
    panel(false);
    QApplication::restoreOverrideCursor();
}

// The change of company or year is finished before the note reads its numbering, so it reads from
// the files then open. A change of series does nothing in the first step, as its key is neither
// EMPRIT nor EJERCICIO, and only renews the numbering.
void ProdMain::cambioLista(const QString &clave)
{
    paso([&] { cambiaEmpresaOEjercicio(clave); });
    // Whatever the list, the note being written follows the series in use.
    if (session::estado().VentanaDocumentoCargada == 1 && ordenes_)
        if (IMFACProduccion *nota = ordenes_->NotaAbierta())
            paso([nota] { nota->LeerNumeracion(); });
}

// Asks before leaving the company or year in use. Choosing the one already active returns without
// a question, and a refusal sets the list back under the flag so that the correction does not ask
// again.
void ProdMain::cambiaEmpresaOEjercicio(const QString &clave)
{
    if (!cargaTerminada_)
        return;
    Sesion &s = sesion();
    if (clave == QLatin1String("EMPRIT")) {
        const QString texto = textoEmpresa();
        if (session::ValorNumerico(texto.left(5)) == session::ValorNumerico(s.EmpresaActiva))
            return;
        const int r = ui::dialogos().MsgBox(
            QStringLiteral("Confirma que desea abandonar la empresa actual para trabajar con ") + texto.mid(6, 30).trimmed()
                + QStringLiteral("?"),
            ui::vbQuestion | ui::vbYesNo, QStringLiteral("Torvex.- Selección de empresa activa"));
        if (r == ui::vbYes) {
            DEUNAEMPRESA();
        } else {
            cargaTerminada_ = false;
            RELLENACOM();
            cargaTerminada_ = true;
        }
        Tool(QStringLiteral("EMPRIT"))->setToolTipText(QDir::toNativeSeparators(s.CarpetaEmpresa));
    } else if (clave == QLatin1String("EJERCICIO")) {
        CommandBarTool *ejercicio = Tool(QStringLiteral("EJERCICIO"));
        const QString texto = ejercicio->Text().trimmed();
        if (session::ValorNumerico(texto.left(4)) == session::ValorNumerico(s.EjercicioActivo))
            return;
        const int r = ui::dialogos().MsgBox(
            QStringLiteral("Confirma que desea cambiar de ejercicio para trabajar en el año ") + texto + QStringLiteral("?"),
            ui::vbQuestion | ui::vbYesNo, QStringLiteral("Torvex.- Selección de ejercicio activo"));
        if (r == ui::vbYes) {
            // The year is stored first because DEUNAEMPRESA takes no arguments: it finds the
            // company unchanged and reopens its files with the session already on the new year.
            s.EjercicioActivo = texto;
            DEUNAEMPRESA();
        } else {
            cargaTerminada_ = false;
            const int anio = s.EjercicioActivo.toInt();
            ejercicio->setListIndex(anio >= 1900 && anio <= 2100 ? anio - 1900 : -1);
            cargaTerminada_ = true;
        }
    }
}

// Returns the first match in band order, or null. The test for an empty name is needed because
// some separators have an empty key and would otherwise be taken for the menu asked for. "EMPRIT"
// gives null, since it belongs to a tool bar.
CommandBarTool *ProdMain::BuscaMenu(const QString &nombre) const
{
    // Exact names only, and only menus: toolbar tools and lists are no menus.
    if (nombre.isEmpty())
        return nullptr;
    for (CommandBarBand *b : barra_->BandList()) {
        if (b->tipo() != CommandBarBand::Tipo::Menu && b->tipo() != CommandBarBand::Tipo::Popup)
            continue;
        for (CommandBarTool *t : b->ToolList())
            if (t && t->Name() == nombre)
                return t;
    }
    return nullptr;
}

// Applies the user's rows over the present state of the menus: privilege 2 enables, 1 disables,
// and anything else leaves the menu as it was, as does a name that matches no menu.
void ProdMain::aplicaPermisos()
{
    try {
        auto rs = session::BaseTempPension->OpenRecordset(
            QStringLiteral("SELECT CODFUN, CODPRIVI FROM CODMEN WHERE CODCLA = ? ORDER BY CODFUN"),
            dao::RecordsetType::Snapshot, {sesion().UsuarioActivo});
        for (; !rs->eof(); rs->MoveNext()) {
            const QString privilegio = rs->value("CODPRIVI").toString();
            if (privilegio != QLatin1String("1") && privilegio != QLatin1String("2"))
                continue;
            const QString menu = rs->value("CODFUN").toString();
            if (CommandBarTool *t = BuscaMenu(menu))
                t->setEnabled(privilegio == QLatin1String("2"));
        }
    } catch (const std::exception &) {
    }
}

// Disables the company and year lists along with the rest, so neither can be changed from the bar
// while an order is open. The series stays free because cambioLista passes it on to the open note.
void ProdMain::PONCHUNGASLASBARRAS()
{
    // The year and series labels and the series list stay usable.
    static const QStringList libres{QStringLiteral("LEJERCICIO"), QStringLiteral("LCANAL"), QStringLiteral("CANAL")};
    for (CommandBarTool *t : barra_->ToolList())
        if (t && !libres.contains(t->Name()))
            t->setEnabled(false);
}

// Enabling comes first and the rights after it; the other way round, every menu the rights had
// disabled would be usable again.
void ProdMain::HabilitaBarrasYMenus()
{
    for (CommandBarTool *t : barra_->ToolList())
        if (t)
            t->setEnabled(true);
    aplicaPermisos();
}

// Takes over the window, which must be on the heap because it is deleted on closing, and returns
// only when it is closed. Callers depend on that wait: the company list is refilled after the
// maintenance window has gone. The pointer must not be used after this call.
void ProdMain::muestraModal(QWidget *ventana)
{
    QApplication::setOverrideCursor(Qt::BusyCursor);
    ventana->setAttribute(Qt::WA_DeleteOnClose);
    CentraEnAreaDeTrabajo(ventana);
    QApplication::restoreOverrideCursor();
    if (auto *d = qobject_cast<QDialog *>(ventana)) {
        d->exec();
        return;
    }
    ventana->setWindowModality(Qt::ApplicationModal);
    // A plain widget has no exec, so a local loop waits for its destruction. If the window is
    // already gone when show returns, its signal came before the loop began and would not end it;
    // the pointer, null by then, avoids an endless wait.
    QPointer<QWidget> viva(ventana);
    QEventLoop espera;
    connect(ventana, &QObject::destroyed, &espera, &QEventLoop::quit);
    ventana->show();
    if (viva)
        espera.exec();
}

// Keys are compared exactly, capitals included: "M04001" but "m04002" and "m07001". A key with no
// branch does nothing, which is what the Cancelar entries of the pop-ups rely on.
void ProdMain::Ejecuta(const QString &clave)
{
    if (clave == QLatin1String("M01002") || clave == QLatin1String("BEMPRESAS")) {
        muestraModal(new session::EMPRESA(nullptr, session::EMPRESA::Uso::Produccion));
        if (clave == QLatin1String("M01002"))
            RELLENACOM();
    } else if (auto ventana = maestros().find(clave); ventana != maestros().end()) {
        muestraModal(ventana->second());
    } else if (clave == QLatin1String("M04001")) {
        muestraModal(new Escandallo);
    } else if (clave == QLatin1String("M01012")) {
        muestraModal(new FOperarios);
    } else if (clave == QLatin1String("m04002")) {
        abreOrdenes();
    } else if (clave == QLatin1String("m07001")) {
        muestraModal(new FOpciones);
    } else if (clave == QLatin1String("BBANCO")) {
        muestraModal(new FIpProd);
    } else if (clave == QLatin1String("BREPRE")) {
        muestraModal(new FIpEscan);
    } else if (clave == QLatin1String("POPUP")) {
        devices::ArrancaMensajeria();
    } else if (clave == QLatin1String("mnuEliminarArt")) {
        // The pop-up acts on the grid's current row at the moment of the click, and only while the
        // order window is open.
        if (ordenes_)
            paso([this] { ordenes_->EliminaLineaMaterial(ordenes_->Reja()->Row()); });
    } else if (clave == QLatin1String("mnuEliminarOp")) {
        if (ordenes_)
            paso([this] { ordenes_->EliminaOperario(ordenes_->OperGrid()->Row()); });
    } else if (clave == QLatin1String("mnuanade")) {
        anadeAcceso();
    } else if (clave == QLatin1String("PRODUCCION")) {
        if (CommandBarBand *b = barra_->Bands(QStringLiteral("MENUM04")))
            if (QMenu *m = b->PopupMenu(QCursor::pos()))
                (void)m;
    } else if (clave == QLatin1String("M01016")) {
        RaizRegistro = 0;
        close();
    } else if (clave == QLatin1String("SALIR")) {
        close();
    }
}

// The item's key is the window's name, so a click goes through Ejecuta to maestros like any other
// key. For that reason a name maestros does not know is refused, as is an empty text.
void ProdMain::anadeAcceso()
{
    // Shortcuts live in their own group for the session; choosing one opens
    // the window that asked for it.
    const QString texto = session::LateralPrincipal::TextoAcceso();
    const QString ventana = session::mando().AccesoClave;
    if (texto.isEmpty() || maestros().find(ventana) == maestros().end())
        return;
    ui::SideBarGroup *accesos = lateral_->Group(QStringLiteral("ACCESOS"));
    if (!accesos)
        accesos = lateral_->AddGroup(QStringLiteral("ACCESOS"), QStringLiteral("Accesos"));
    accesos->Add(ventana, texto, QString(), 1); // one per window
}

// Switches the line pop-ups of the order window, titles and entries alike. Call it after
// PONCHUNGASLASBARRAS or HabilitaBarrasYMenus, because both of them change these same tools.
void ProdMain::menusDeOrdenes(bool habilitados)
{
    for (const char *clave : {"ElimArt", "mnuEliminarArt", "mnuCancelarArt", "mnuEliminarOp", "mnuCancelarOp", "MEOP"})
        if (CommandBarTool *t = BuscaMenu(QString::fromLatin1(clave)))
            t->setEnabled(habilitados);
}

// Only one order window exists at a time; a second call returns the open one untouched.
FOrdenes *ProdMain::abreOrdenes()
{
    if (ordenes_)
        return ordenes_;
    // The order window takes the whole work area while it is open; the bars
    // are held back until it closes.
    PONCHUNGASLASBARRAS();
    menusDeOrdenes(true);
    lateral_->parentWidget()->hide();
    // Setting another central widget makes QMainWindow delete the one in place. Taking the
    // background out first keeps it alive to be put back when the order window closes.
    takeCentralWidget();
    fonditos_->hide();
    ordenes_ = new FOrdenes;
    setCentralWidget(ordenes_);
    connect(ordenes_, &FOrdenes::Descargada, this, [this] {
        // Put off to the next turn of the event loop, so that the order window has finished
        // sending its signal before it is taken out and deleted. If the signal comes twice, the
        // second turn finds ordenes_ null and leaves.
        QTimer::singleShot(0, this, [this] {
            if (!ordenes_)
                return;
            takeCentralWidget();
            ordenes_->deleteLater();
            ordenes_ = nullptr;
            setCentralWidget(fonditos_);
            fonditos_->show();
            lateral_->parentWidget()->show();
            HabilitaBarrasYMenus();
            // Must follow HabilitaBarrasYMenus, which has just enabled these pop-ups with
            // everything else.
            menusDeOrdenes(false);
        });
    });
    ordenes_->show();
    return ordenes_;
}

// Does the closing work once and accepts without asking. The flag is set before anything else
// because processEvents below can deliver a second close, which is then accepted at once and does
// not close the databases again.
void ProdMain::closeEvent(QCloseEvent *evento)
{
    if (cerrado_) {
        evento->accept();
        return;
    }
    cerrado_ = true;
    panel(true);
    QCoreApplication::processEvents();
    panel(true, QStringLiteral(" Almacenando Datos"));
    paso([] { data::CIERRABASES(); });
    paso([] { session::CierraBDTempPension(); });
    RaizRegistro = 0;
    // Taken from the list's text and not from a file, so it can still be read after the databases
    // are closed.
    const QString elegida = textoEmpresa().left(5);
    paso([&] { ESCRIBEREGISTRO(claveDialogo, QStringLiteral("activa"), elegida, 1); });
    paso([] { ESCRIBEREGISTRO(claveDialogo, QStringLiteral("usuarioinicio"), QString(), 1); });
    panel(false);
    evento->accept();
    QCoreApplication::quit();
}

} // namespace torvex::produccion
