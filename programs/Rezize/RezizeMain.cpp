/*
 * Builds the main window and sends its menu items, top-bar tools and side-bar entries, each known
 * by a text name, into one command function, Comando. From there a command opens another window
 * modally, brings the generator up, starts something outside the program or closes the window. The
 * constructor lays out the widgets, and Carga must follow it to open the databases and fill in
 * company, year and colours. However the window is closed, closeEvent closes the databases, once.
 */
#include "programs/Rezize/RezizeMain.h"

#include "platform/core/Sesion.h"
#include "platform/devices/Lanzador.h"
#include "platform/registry/Registro.h"
#include "platform/ui/SideBar.h"
#include "platform/ui/SideBarGroup.h"
#include "programs/Rezize/FRezize.h"
#include "programs/Rezize/Funciones.h"
#include "session/mando/CatalogoVentanas.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDockWidget>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>

namespace torvex::rezize {

namespace {

// The program's version, shown in the caption.
constexpr int VersionMayor = 3, VersionMenor = 32, VersionRevision = 3400;

// Ends in a slash because Comando appends page names straight to it.
const QString Sitio = QStringLiteral("https://www.kestrelon.es/");

// Runs one launch and drops its result. Catching everything keeps exceptions from leaving a Qt
// slot and lets the caller go on: after a failed launch GESTION still restores the cursor and
// closes the window.
void lanza(const std::function<devices::ResultadoLanzamiento()> &f)
{
    // The commands say nothing of their own failures.
    try {
        f();
    } catch (...) {
    }
}

} // namespace

RezizeMain::RezizeMain(QWidget *padre) : QMainWindow(padre)
{
    setObjectName(QStringLiteral("RezizeMain"));
    setWindowTitle(QStringLiteral("TORVEX.- Módulo de Rezize y Colores"));

    QMenu *archivo = menuBar()->addMenu(QStringLiteral("&Archivo"));
    QMenu *ayuda = menuBar()->addMenu(QStringLiteral("A&yuda"));
    // The same text is object name and command, so renaming an item here means changing its entry
    // in Comando too. The inner lambda keeps its own copy of the name, since it runs long after
    // this call has returned.
    const auto item = [this](QMenu *m, const char *nombre, const char *caption) {
        QAction *a = m->addAction(QString::fromUtf8(caption));
        a->setObjectName(QString::fromLatin1(nombre));
        connect(a, &QAction::triggered, this, [this, n = QString::fromLatin1(nombre)] { Comando(n); });
        return a;
    };
    item(archivo, "M01003", "A&lmacenes");
    item(archivo, "M01004", "Artícul&os");
    item(archivo, "M01005", "&Familias");
    archivo->addSeparator();
    item(archivo, "M01010", "&Rezize y Colores");
    item(archivo, "M01020", "&Colores");
    archivo->addSeparator();
    item(archivo, "M01016", "&Salir");
    item(ayuda, "m06001", "&Acerca de ...");
    QMenu *web = ayuda->addMenu(QStringLiteral("&Kestrelon en el Web"));
    web->setObjectName(QStringLiteral("m06002"));
    item(web, "m0600201", "&Página principal de Kestrelon");
    item(web, "m0600202", "&Consultas por Internet");
    item(web, "m0600203", "&Lista de Noticias");
    item(web, "m0600204", "&Centro de Actualizaciones");
    item(ayuda, "m06003", "&Hot-Line");
    item(ayuda, "m06004", "&Ayuda de Torvex");

    auto *barra = addToolBar(QStringLiteral("barrasup"));
    barra->setObjectName(QStringLiteral("barrasup"));
    const struct {
        const char *nombre, *caption, *ayuda;
    } herramientas[] = {
        {"ARTICULOS", "Artículos", "Mantenimiento de Artículos"}, {"ALMACENES", "Almacenes", "Mantenimiento de Almacenes"},
        {"FAMILIAS", "Familias", "Mantenimiento de Familias"},    {"GESTION", "TorVex", "Regresar a Torvex"},
        {"BColores", "Colores", "Definición de Colores"},         {"POPUP", "&Winpopup", "&Mensajería Interna"},
    };
    // The tools share Comando with the menus under names of their own: FAMILIAS here and M01005
    // above lead to the same window.
    for (const auto &h : herramientas) {
        QAction *a = barra->addAction(QString::fromUtf8(h.caption));
        a->setObjectName(QString::fromLatin1(h.nombre));
        a->setToolTip(QString::fromUtf8(h.ayuda));
        connect(a, &QAction::triggered, this, [this, n = QString::fromLatin1(h.nombre)] { Comando(n); });
    }
    auto *banda2 = addToolBar(QStringLiteral("Empresa"));
    banda2->setObjectName(QStringLiteral("barrasup2"));
    banda2->addWidget(new QLabel(QStringLiteral("Empresa: ")))->setToolTip(QStringLiteral("Selección de empresa"));
    // Created empty, like the year below; Carga writes both.
    empresa_ = new QLabel(this);
    empresa_->setObjectName(QStringLiteral("EMPRESA"));
    banda2->addWidget(empresa_);
    banda2->addSeparator();
    banda2->addWidget(new QLabel(QStringLiteral("Ejecicio: ")));
    ejercicio_ = new QLabel(this);
    ejercicio_->setObjectName(QStringLiteral("EJERCICIO"));
    ejercicio_->setToolTip(QStringLiteral("&Ejercicio en curso"));
    banda2->addWidget(ejercicio_);

    SSListBar1_ = new ui::SideBar(this);
    SSListBar1_->setObjectName(QStringLiteral("SSListBar1"));
    ui::SideBarGroup *general = SSListBar1_->AddGroup(QStringLiteral("General"), QStringLiteral("General"));
    const struct {
        const char *caption, *clave;
    } items[] = {{"Artículos", "ARTICULOS"}, {"Almacenes", "ALMACENES"}, {"Familias", "FAMILIAS"},
                 {"Rezize", "REZIZE"},       {"Colores", "COLORES"},     {"Salir", "SALIR"}};
    // Incremented before use, so the entries are numbered 1 to 6 in the order of the table.
    int n = 0;
    for (const auto &i : items)
        general->Add(QString::fromLatin1(i.clave), QString::fromUtf8(i.caption), QString(), ++n);
    // Only the signal's second argument, the key, is used. The keys in the table are already
    // command names, so they need no translation.
    connect(SSListBar1_, &ui::SideBar::ItemClick, this, [this](const QString &, const QString &k) { Comando(k); });
    auto *lateral = new QDockWidget(this);
    lateral->setObjectName(QStringLiteral("Lateral"));
    // An empty widget in place of the title bar hides it; with no dock features either, the user
    // cannot move, float or close the panel.
    lateral->setTitleBarWidget(new QWidget(lateral));
    lateral->setFeatures(QDockWidget::NoDockWidgetFeatures);
    lateral->setWidget(SSListBar1_);
    SSListBar1_->setFixedWidth(110);
    addDockWidget(Qt::LeftDockWidgetArea, lateral);

    estado_ = new QLabel(QStringLiteral("Estado"), this);
    estado_->setObjectName(QStringLiteral("sbStatusBar1"));
    statusBar()->setObjectName(QStringLiteral("sbStatusBar"));
    // The stretch of 1 gives the label the free width. Messages from showMessage cover it for a
    // time, and it reappears when they are cleared.
    statusBar()->addWidget(estado_, 1);

    // FRezize_ has no value before this line. The commands connected above may use it because they
    // run only when triggered, after construction.
    FRezize_ = new FRezize(this);
    setCentralWidget(FRezize_);
    // The size it has where nothing maximises it: the generator's steps and
    // the side bar whole, within the screen.
    const QScreen *pantalla = QGuiApplication::primaryScreen();
    const QSize zona = pantalla ? pantalla->availableGeometry().size() : QSize(1024, 768);
    // The screen limit comes last so that it wins over the minimum. With 1366x728 free and a
    // minimum hint of 1100x700, the size grows to 1100x768 and is then cut to 1100x728.
    resize(QSize(1024, 768).expandedTo(minimumSizeHint()).boundedTo(zona));
    connect(FRezize_, &FRezize::PideFamilias, this, [this] { MuestraModal(QStringLiteral("FAMILIAS")); });
}

// Options and colours are read only after the databases have been opened, and the window is
// maximised last, with its texts in place.
void RezizeMain::Carga()
{
    AbreBasesDeDatos([this](const QString &paso) {
        statusBar()->showMessage(paso);
        // Painted at once because the opening runs inside this call, without returning to the
        // event loop that would normally draw the message.
        statusBar()->repaint();
    });
    statusBar()->clearMessage();
    // The company's options, as TORVEX reads them: the length of its accounts
    // gives the generated articles theirs.
    LeeOpcionesEmpresa();
    FRezize_->LeerColores();
    empresa_->setText(sesion().EmpresaActiva + u'-' + NombreEmpresa(sesion().EmpresaActiva));
    ejercicio_->setText(sesion().EjercicioActivo);
    // Replaces the constructor's caption with one that ends in "Build 3.32.3400".
    setWindowTitle(QStringLiteral("TORVEX.- Kestrelon Gestión. Módulo de Rezize y Colores Build %1.%2.%3")
                       .arg(VersionMayor)
                       .arg(VersionMenor)
                       .arg(VersionRevision));
    estado_->setText(QStringLiteral("Torvex.- Módulo de Rezize y Colores.- Ventana principal"));
    showMaximized();
}

// Takes a window name of the catalogue, not a command name: Comando translates COLORES to FColores
// before calling. The override cursor is a stack in Qt, so the call that sets it needs the one
// that restores it at the end.
void RezizeMain::MuestraModal(const QString &nombre)
{
    QApplication::setOverrideCursor(Qt::BusyCursor);
    FRezize_->setVisible(false);
    session::CatalogoVentanas::instancia().MuestraModal(nombre, this);
    FRezize_->setWindowTitle(QStringLiteral("Rezize y Colores"));
    FRezize_->setVisible(true);
    // The colours window may have changed the colours the generator lists, so they are read again,
    // but only after that window.
    if (nombre == u"FColores")
        FRezize_->LeerColores();
    estado_->setText(QStringLiteral("Torvex.- Módulo de Rezize y Colores.- Ventana principal"));
    QApplication::restoreOverrideCursor();
}

void RezizeMain::Comando(const QString &nombre)
{
    // Several commands share a window, so this table is the one place to change its name. It is
    // static and built on the first command only.
    static const QHash<QString, QString> ventanas{
        {QStringLiteral("ARTICULOS"), QStringLiteral("MANTART")}, {QStringLiteral("M01004"), QStringLiteral("MANTART")},
        {QStringLiteral("ALMACENES"), QStringLiteral("Almacenes")}, {QStringLiteral("M01003"), QStringLiteral("Almacenes")},
        {QStringLiteral("FAMILIAS"), QStringLiteral("FAMILIAS")},  {QStringLiteral("M01005"), QStringLiteral("FAMILIAS")},
        {QStringLiteral("BColores"), QStringLiteral("FColores")},  {QStringLiteral("COLORES"), QStringLiteral("FColores")},
        {QStringLiteral("M01020"), QStringLiteral("FColores")},    {QStringLiteral("m06001"), QStringLiteral("ACERCA")},
        {QStringLiteral("m06003"), QStringLiteral("HOTLINE")},
    };
    // Names in the table are settled first; the branches below handle commands that open no
    // catalogue window. A name found in neither does nothing.
    if (const auto v = ventanas.constFind(nombre); v != ventanas.cend()) {
        MuestraModal(*v);
    } else if (nombre == u"REZIZE" || nombre == u"M01010") {
        FRezize_->setVisible(true);
    } else if (nombre == u"SALIR" || nombre == u"M01016") {
        close();
    } else if (nombre == u"GESTION") {
        GESTION();
    } else if (nombre == u"POPUP") {
        devices::ArrancaMensajeria();
    } else if (nombre == u"m0600201") {
        lanza([] { return devices::lanzador().AbreDocumento(Sitio); });
    } else if (nombre == u"m0600203") {
        lanza([] { return devices::lanzador().AbreDocumento(Sitio + QStringLiteral("forum3.html")); });
    } else if (nombre == u"m0600204") {
        lanza([] { return devices::lanzador().AbreDocumento(Sitio + QStringLiteral("cenac.html")); });
    } else if (nombre == u"m06004") {
        lanza([] { return devices::lanzador().MuestraAyuda(QStringLiteral("html\\Rezize.htm")); });
    }
}

// User and company are written before the launch so that the started program can find them there.
// The final close goes through closeEvent, which closes this program's databases.
void RezizeMain::GESTION()
{
    QApplication::setOverrideCursor(Qt::BusyCursor);
    static const QString dialogo = QStringLiteral("Software\\Kestrelon\\Torvex\\Dialogo");
    RaizRegistro = 0;
    ESCRIBEREGISTRO(dialogo, QStringLiteral("usuario"), sesion().UsuarioActivo.trimmed(), 1);
    ESCRIBEREGISTRO(dialogo, QStringLiteral("activa"), sesion().EmpresaActiva.trimmed(), 1);
    lanza([] { return devices::lanzador().EjecutaPrograma(QStringLiteral("TORVEX")); });
    QApplication::restoreOverrideCursor();
    close();
}

void RezizeMain::closeEvent(QCloseEvent *evento)
{
    // A window can receive more than one close event; the flag keeps the databases from being
    // closed twice. The event is accepted either way, so closing is never refused.
    if (!cerrada_) {
        cerrada_ = true;
        statusBar()->showMessage(QStringLiteral(" Almacenando Datos"));
        CierraBasesDeDatos();
    }
    evento->accept();
}

} // namespace torvex::rezize
