/*
 * Builds the main window and drives the session from it: start, choice of company and year,
 * hibernation and exit. Carga runs once and opens the last active company; later changes in the
 * bar's lists arrive at CambioListaBarra, which asks first and then reopens. ventanaCargada_ tells
 * the user's changes from those made while lists are refilled: at 0 the questions are skipped.
 * Clicks go through despacho_, which calls back the operations registered by name in construye.
 * Every way out sets cerrando_ and runs PasosCierre.
 */
#include "session/principal/gesMain.h"
#include "platform/core/Paso.h"

#include "data/ModuloFichero.h"
#include "data/companias/AperturaEmpresa.h"
#include "data/companias/Empresas.h"
#include "data/companias/Stocks.h"
#include "data/empresa/BarraPrincipal.h"
#include "data/empresa/ContadoresBarra.h"
#include "platform/core/Claves.h"
#include "platform/core/ProgramFolder.h"
#include "platform/core/Reloj.h"
#include "platform/core/Sesion.h"
#include "platform/registry/Registro.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/Formats.h"
#include "platform/ui/SideBar.h"
#include "session/inicio/EstadoSesion.h"
#include "session/inicio/FinPrograma.h"
#include "session/inicio/VersionPrograma.h"
#include "session/mando/DespachoPrincipal.h"
#include "session/mando/HOTLINE.h"
#include "session/mando/LateralPrincipal.h"
#include "session/mando/MenuPrincipal.h"
#include "session/principal/AperturaEmpresa.h"
#include "session/principal/CHAO.h"
#include "session/principal/CierrePrograma.h"
#include "session/principal/DerechosMenu.h"
#include "session/principal/OpcionesEmpresa.h"
#include "session/tienda/ComercioElectronico.h"
#include "session/tienda/ConexionTienda.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QDockWidget>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QLayout>
#include <QToolBar>

#include <exception>

namespace torvex::session {

// Hooks that other code may fill in. They can be empty, and calling an empty std::function throws,
// so both are tested before each call.
std::function<void(QWidget *)> gesMain::AbreTruco;
std::function<void()> gesMain::LeerNumeracion;

namespace {

const QString TextoPrincipal = QStringLiteral("Torvex.- Ventana principal");

using ui::CommandBarBand;
using ui::CommandBarTool;

const QString kDialogo = QStringLiteral("Software\\Kestrelon\\Torvex\\Dialogo");
const QString kApariencia = QStringLiteral("Software\\Kestrelon\\Torvex\\Opciones\\Apariencia");

// Shows the busy cursor for as long as the object lives. Qt stacks override cursors, so these may
// nest, and the destructor restores the former one on early returns and exceptions too.
class Espera
{
public:
    Espera() { QApplication::setOverrideCursor(QCursor(Qt::BusyCursor)); }
    ~Espera() { QApplication::restoreOverrideCursor(); }
};

// Both globals are reset before the read, so that what an earlier registry call left in them does
// not carry over into this one. The result is trimmed, which lets callers compare with "Si" or "1"
// directly.
QString leeOpcion(const QString &clave, const QString &valor)
{
    RaizRegistro = 0;
    ValorRegistro = QString();
    return LEEREGISTRO(clave, valor).trimmed();
}

QPixmap cuadro(const QColor &color)
{
    QPixmap p(14, 14);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setBrush(color);
    g.setPen(Qt::NoPen);
    g.drawEllipse(1, 1, 12, 12);
    return p;
}

// The small logo of the picture list LUZ: as normally shown, or lit.
QPixmap logo(bool encendido)
{
    QPixmap p(32, 32);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(Qt::NoPen);
    g.setBrush(encendido ? QColor(0xff, 0xc8, 0x2e) : QColor(0x1f, 0x5f, 0xa8));
    g.drawRoundedRect(2, 2, 28, 28, 6, 6);
    g.setBrush(Qt::white);
    g.drawRect(8, 8, 16, 4);
    g.drawRect(14, 12, 4, 13);
    return p;
}

} // namespace

// The bar has to exist before it is registered as the main one, so construye comes first. The
// application-wide event filter is installed after it, when the members that eventFilter uses,
// such as espacio_, are already set.
gesMain::gesMain(QWidget *padre) : QMainWindow(padre)
{
    setObjectName(QStringLiteral("gesMain"));
    construye();
    data::FijaBarraPrincipal(barra_);
    FijaPrincipal(this);
    // Windows name themselves in the status bar as they come up; one that
    // goes away is not left named there (see ventanaSeVa).
    qApp->installEventFilter(this);
    // The company window opens the company it reads through this window.
    data::FijaAperturaEmpresa([this] {
        // The guard is lowered while the lists are refilled, so that these changes do not ask the
        // user to confirm a company change, and then put back to its former value. That value may
        // be 0 when this runs during Carga.
        const int cargada = ventanaCargada_;
        ventanaCargada_ = 0;
        RellenaComboEmpresas();
        DeUnaEmpresa();
        leelongi();
        RellenaComboEmpresas();
        ventanaCargada_ = cargada;
        // The shop is connected for a company chosen, not for the same one
        // opened again after a tool let go of its files.
        if (!data::ReabriendoEmpresa())
            COMERCIOELECTRONICO();
    });
}

// Withdraws the bar and the window only if they are still the registered ones, so a newer main
// window keeps its own. The opening callback captures this object and must not outlive it.
gesMain::~gesMain()
{
    if (data::BarraPrincipal() == barra_)
        data::FijaBarraPrincipal(nullptr);
    if (principal() == this)
        FijaPrincipal(nullptr);
    data::FijaAperturaEmpresa({});
}

CommandBarTool *gesMain::Tool(const QString &clave) const
{
    return barra_->Tools(clave);
}

void gesMain::construye()
{
    barra_ = new ui::CommandBar(this, QStringLiteral("barrasup"));
    construyeMenus();

    CommandBarBand *banda = barra_->AddBand(QStringLiteral("BANDA"), CommandBarBand::Tipo::Toolbar, QStringLiteral("Empresa"));
    // Company, year and series first: they must stay in sight when the
    // window is too narrow for every button.
    banda->Add(QStringLiteral("LEMPRESA"), QStringLiteral("Empresa:"), CommandBarTool::Tipo::Etiqueta)->setCaption(QStringLiteral("Empresa:"));
    CommandBarTool *empresa = banda->AddCombo(QStringLiteral("EMPRESA"));
    empresa->combo()->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    empresa->combo()->setFixedWidth(ui::TwipsAPixeles(4000));
    banda->Add(QStringLiteral("LEJERCICIO"), QStringLiteral("Ejercicio:"), CommandBarTool::Tipo::Etiqueta)->setCaption(QStringLiteral("Ejercicio:"));
    banda->AddCombo(QStringLiteral("EJERCICIO"));
    banda->Add(QStringLiteral("LCANAL"), QStringLiteral("Serie:"), CommandBarTool::Tipo::Etiqueta)->setCaption(QStringLiteral("Serie:"));
    CommandBarTool *canal = banda->AddCombo(QStringLiteral("CANAL"));
    canal->setToolTipText(QStringLiteral("Serie en facturación"));
    banda->AddSeparator();
    MenuPrincipal::ConstruyeBotones(banda);
    MenuPrincipal::ConstruyeBotonPropiedades(barra_, banda);

    // The opening's progress: a status text and a bar that grows.
    panel4_ = new QFrame;
    panel4_->setObjectName(QStringLiteral("SSPanel4"));
    panel4_->setFrameShape(QFrame::StyledPanel);
    panel4_->setFixedSize(ui::TwipsAPixeles(3300), ui::TwipsAPixeles(300, Qt::Vertical) + 8);
    label8_ = new QLabel(QStringLiteral("Inicializando ..."), panel4_);
    label8_->setObjectName(QStringLiteral("Label8"));
    label8_->setGeometry(2, 0, ui::TwipsAPixeles(2970), panel4_->height() - 7);
    label3_ = new QLabel(panel4_);
    label3_->setObjectName(QStringLiteral("Label3"));
    label3_->setStyleSheet(QStringLiteral("background-color: #1f5fa8;"));
    label3_->setGeometry(0, panel4_->height() - 6, 0, 5);
    CommandBarBand *inicial = barra_->AddBand(QStringLiteral("BANDAINICIAL"), CommandBarBand::Tipo::Toolbar);
    inicial->AddControl(QStringLiteral("TOOLINIC"), panel4_)->setCaption(QStringLiteral("Inicializando ..."));
    // Hidden until a company is being opened; DeUnaEmpresa shows the band at the start and hides
    // it at the end.
    inicial->setVisible(false);

    CommandBarBand *sb = barra_->AddBand(QStringLiteral("sb"), CommandBarBand::Tipo::Status);
    sb->Add(QStringLiteral("Mensaje"), QString(), CommandBarTool::Tipo::Etiqueta);
    sb->Add(QStringLiteral("USUARIOTORVEX"), QString(), CommandBarTool::Tipo::Etiqueta);
    sb->Add(QStringLiteral("Nemu"), QString(), CommandBarTool::Tipo::Etiqueta);

    // Pictures the bars take theirs from.
    picture3_ = new QLabel(this);
    picture3_->setObjectName(QStringLiteral("Picture3"));
    picture3_->setPixmap(cuadro(QColor(0x2e, 0xa0, 0x43)));
    picture3_->hide();
    picture4_ = new QLabel(this);
    picture4_->setObjectName(QStringLiteral("Picture4"));
    picture4_->setPixmap(cuadro(QColor(0x9a, 0x9a, 0x9a)));
    picture4_->hide();
    luz_[0] = logo(false);
    luz_[1] = logo(true);
    // The pictures are handed over here, so luz_ has to be filled before.
    HOTLINE::LuzApagada() = luz_[0];
    HOTLINE::LuzEncendida() = luz_[1];
    fonditos_ = new QLabel(this);
    fonditos_->setObjectName(QStringLiteral("fonditos"));
    fonditos_->hide();

    espacio_ = new QMdiArea;
    espacio_->setObjectName(QStringLiteral("Espacio"));
    espacio_->setBackground(QColor(0x5b, 0x7a, 0x99));
    espacio_->viewport()->installEventFilter(this);
    setCentralWidget(espacio_);

    lateral_ = new ui::SideBar;
    lateral_->setObjectName(QStringLiteral("SSListBar1"));
    LateralPrincipal::Construye(lateral_);
    auto *dock = new QDockWidget(this);
    dock->setObjectName(QStringLiteral("SSListBar1Dock"));
    // An empty widget as title bar takes away the dock's caption, and with no features set the
    // user can neither move, float nor close it.
    dock->setTitleBarWidget(new QWidget(dock));
    dock->setFeatures(QDockWidget::NoDockWidgetFeatures);
    dock->setWidget(lateral_);
    lateral_->setFixedWidth(ui::TwipsAPixeles(1800));
    addDockWidget(Qt::LeftDockWidgetArea, dock);

    abretruco_ = new QTimer(this);
    abretruco_->setObjectName(QStringLiteral("abretruco"));
    abretruco_->setInterval(1000);
    // Fires once, a second after opcionesApariencia starts it, and not at all unless the
    // "Consejos" option is on.
    abretruco_->setSingleShot(true);
    connect(abretruco_, &QTimer::timeout, this, [this] {
        Espera espera;
        abretruco_->setInterval(0);
        abretruco_->stop();
        if (AbreTruco)
            AbreTruco(this);
    });

    // Every click of both bars goes to the dispatcher, and only there.
    despacho_ = new DespachoPrincipal(this, barra_, lateral_);
    // The dispatcher finds these operations by name, so the texts must match the ones it asks for.
    // The lambdas capture this window and are valid only while it lives.
    despacho_->FijaOperacion(QStringLiteral("CIERROELPROGRAMA"), [this](const QString &) { CIERROELPROGRAMA(); });
    despacho_->FijaOperacion(QStringLiteral("RellenaComboEmpresas"), [this](const QString &) { RellenaComboEmpresas(); });
    despacho_->FijaOperacion(QStringLiteral("DeshabilitaMenuPrincipal"), [](const QString &) { DeshabilitaMenuPrincipal(); });
    despacho_->FijaOperacion(QStringLiteral("HabilitaMenuPrincipal"), [](const QString &) { HabilitaMenuPrincipal(); });
    despacho_->FijaOperacion(QStringLiteral("COMERCIOELECTRONICO"), [this](const QString &) { COMERCIOELECTRONICO(); });
    despacho_->FijaOperacion(QStringLiteral("FinPrograma"), [this](const QString &) { finPrograma(); });
    despacho_->FijaOperacion(QStringLiteral("QuitaTapiz"), [this](const QString &) { quitaTapiz(); });
    despacho_->FijaEnlacesTienda({[] { return ConexionTienda::instancia().Abierta(); },
                                  [] { ConexionTienda::instancia().Cierra(); },
                                  [this](bool online) { indicadorTienda(online); },
                                  {}});
    // Connected before the lists are filled, so the changes made by Carga arrive here too;
    // ventanaCargada_ at 0 makes CambioListaBarra pass over the company and year questions.
    connect(barra_, &ui::CommandBar::ComboSelChange, this, &gesMain::CambioListaBarra);
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this] {
        // The desktop session is ending: no dialog, the same values saved.
        if (cerrando_)
            return;
        cerrando_ = true;
        DesconectaTienda();
        PasosCierre(textoEmpresa());
    });
    resize(ui::TwipsAPixeles(15000), ui::TwipsAPixeles(10000, Qt::Vertical));
}

void gesMain::construyeMenus()
{
    MenuPrincipal::Construye(barra_);
}

// Returns the chosen entry whole, code and name together; callers take the code with left(5).
// Without the tool the text is empty, which ValorNumerico reads as 0.
QString gesMain::textoEmpresa() const
{
    CommandBarTool *t = barra_->Tools(QStringLiteral("EMPRESA"));
    return t ? t->Text() : QString();
}

// Stores the area free for other windows, in twips. Width comes from this window but height from
// the whole screen. At 15 twips a pixel, a screen 1080 high is 16200; with the side bar starting
// at 1500, the area begins at 2000 and is 14200 high. Without a screen the height counts as 0. The
// positions are read from the laid-out window, so Carga calls this after show().
void gesMain::fijaEspacioTrabajo()
{
    EstadoSesion &e = estado();
    const QScreen *pantalla = screen() ? screen() : QGuiApplication::primaryScreen();
    const double altoPantalla = pantalla ? ui::PixelesATwips(pantalla->geometry().height(), Qt::Vertical) : 0;
    const double anchoLateral = ui::PixelesATwips(lateral_->width());
    const double arribaLateral = ui::PixelesATwips(lateral_->mapTo(this, QPoint(0, 0)).y(), Qt::Vertical);
    e.EspacioTrabajoIzquierda = anchoLateral;
    e.EspacioTrabajoArriba = arribaLateral + 500;
    e.EspacioTrabajoAncho = ui::PixelesATwips(width()) - anchoLateral;
    e.EspacioTrabajoAlto = altoPantalla - arribaLateral - 500;
}

// Works once: cargada_ makes later calls return at once. It is set before show(), so the resize
// that comes with showing the window already reaches MDIForm_Resize.
void gesMain::Carga()
{
    if (cargada_)
        return;
    cargada_ = true;
    ventanaCargada_ = 0;
    estado().VentanaHibernada = 0;
    paso([&] { Tool(QStringLiteral("Mensaje"))->setCaption(TextoPrincipal); });
    paso([&] { Tool(QStringLiteral("USUARIOTORVEX"))->setCaption(sesion().NombreUsuarioSesion.trimmed()); });
    show();
    fijaEspacioTrabajo();

    CommandBarTool *ejercicio = Tool(QStringLiteral("EJERCICIO"));
    for (int anio = 1900; anio <= 2100; ++anio)
        ejercicio->AddItem(QString::number(anio));
    const int actual = torvex::Hoy().year();
    // The list starts at 1900, so the index is the year less 1900: 2024 stands at 124. A clock
    // outside the range selects nothing here.
    if (actual >= 1900 && actual <= 2100)
        ejercicio->setListIndex(actual - 1900);

    indicadorTienda(false);
    Tool(QStringLiteral("Nemu"))->setCaption(QString());
    setWindowTitle(QStringLiteral("TORVEX.- Kestrelon Gestión. Build %1.%2.%3").arg(VersionMayor).arg(VersionMenor).arg(VersionRevision));
    RaizRegistro = 0;
    Tool(QStringLiteral("TPV"))->setVisible(true);

    const QString activa = leeOpcion(kDialogo, QStringLiteral("activa"));
    // An empty registry value leaves whatever company the session already had.
    if (!activa.isEmpty())
        sesion().EmpresaActiva = activa;

    if (ValorNumerico(sesion().EmpresaActiva) > 0) {
        Espera espera;
        sesion().EjercicioActivo = ejercicio->Text();
        // leelongi empties EmpresaActiva when the company has no record, so it runs before the
        // list is filled: a stale code then selects the first entry instead of none. The list must
        // be filled before DeUnaEmpresa, which opens the company shown there.
        leelongi();
        RellenaComboEmpresas();
        DeUnaEmpresa();
    }
    RellenaComboEmpresas();
    // Still 0 when no company was recorded or the recorded one did not survive the opening above;
    // the company window then offers the choice.
    if (ValorNumerico(sesion().EmpresaActiva) == 0) {
        Espera espera;
        ventanaEmpresa();
    }
    opcionesApariencia();
    // The dispatcher's rights and windows first, so that enabling the whole
    // bar below leaves a command off when its window or its right is missing;
    // then the rights of the headings and the sales cycle.
    despacho_->AplicaDerechos(sesion().UsuarioActivo);
    despacho_->AplicaEstado();
    HabilitaMenuPrincipal();
}

void gesMain::finPrograma()
{
    // Another program takes over: the same unload as the exit, without asking.
    cerrando_ = true;
    DesconectaTienda([this](bool online) { indicadorTienda(online); });
    PasosCierre(textoEmpresa());
    paso([] { data::EspacioTrabajo().closeAll(); });
    TerminaPrograma(0);
}

void gesMain::quitaTapiz()
{
    fonditos_->clear();
    espacio_->setBackground(QColor(0x5b, 0x7a, 0x99));
    // Clearing the flag lets the next resize load a wallpaper again, if the registry names one by
    // then.
    tapizCargado_ = false;
}

// Reads the saved options, marks their menu tools and copies two of them into the shared state.
// "Si" is compared exactly and without accent, so any other text, or none, counts as off.
void gesMain::opcionesApariencia()
{
    EstadoSesion &e = estado();
    const bool nemu = leeOpcion(kApariencia, QStringLiteral("Nemu")) == QStringLiteral("Si");
    Tool(QStringLiteral("IniComercio"))->setChecked(nemu);
    if (nemu)
        COMERCIOELECTRONICO();
    // From here on a change in the company or year list counts as the user's and is confirmed. The
    // start-up refills in Carga must therefore come before this call.
    ventanaCargada_ = 1;

    const bool consejos = leeOpcion(kApariencia, QStringLiteral("Consejos")) == QStringLiteral("Si");
    Tool(QStringLiteral("MostConsej"))->setChecked(consejos);
    if (consejos)
        abretruco_->start();

    const bool avisar = leeOpcion(kApariencia, QStringLiteral("Avisar")) == QStringLiteral("Si");
    Tool(QStringLiteral("AvisDatNo"))->setChecked(avisar);
    e.AvisoDatosNoGuardados = avisar ? 1 : 0;

    const bool sudocumento = leeOpcion(kApariencia, QStringLiteral("Sudocumento")) == QStringLiteral("Si");
    Tool(QStringLiteral("DocuListas"))->setChecked(sudocumento);
    e.SuDocumentoEnListas = sudocumento ? 1 : 0;

    Tool(QStringLiteral("AccDirec"))->setChecked(leeOpcion(kApariencia, QStringLiteral("Acceso")) == QStringLiteral("Si"));
    Tool(QStringLiteral("SesiRemot"))->setChecked(leeOpcion(kDialogo, QStringLiteral("remoto")) == QStringLiteral("1"));
}

void gesMain::leelongi()
{
    session::leelongi();
}

// Refills the list from the companies table and selects the active company. An error while reading
// keeps the rows added so far. With no active company the first entry is selected; with one that
// is not in the list, nothing is.
void gesMain::RellenaComboEmpresas()
{
    CommandBarTool *lista = Tool(QStringLiteral("EMPRESA"));
    lista->ClearItems();
    try {
        data::RsEMP->setIndex(QStringLiteral("INDalf"));
        if (data::RsEMP->recordCount() > 0) {
            data::RsEMP->MoveFirst();
            while (!data::RsEMP->eof()) {
                const QVariant codigo = data::RsEMP->value(QStringLiteral("MENUMEMPRESA"));
                const QVariant nombre = data::RsEMP->value(QStringLiteral("MENOMBRE"));
                // A row without code or name is left out. The code comes first in the entry,
                // because the rest of the class reads it back from the first five characters.
                if (!codigo.isNull() && !nombre.isNull())
                    lista->AddItem(codigo.toString() + QStringLiteral("    ") + nombre.toString());
                data::RsEMP->MoveNext();
            }
        }
    } catch (const std::exception &) {
    }
    if (lista->ListCount() == 0)
        return;
    const double activa = ValorNumerico(sesion().EmpresaActiva);
    if (activa == 0) {
        lista->setListIndex(0);
        return;
    }
    lista->setListIndex(-1);
    for (int i = 0; i < lista->ListCount(); ++i) {
        // Codes are compared as numbers, so an entry "00012    Norte" matches an active company
        // "12".
        if (ValorNumerico(lista->List(i).left(5)) == activa) {
            lista->setListIndex(i);
            break;
        }
    }
}

// Opens the company shown in the list and reports progress through callbacks. While it runs, the
// company list shrinks from 4000 to 2000 twips to make room for the progress band, and the fin
// callback restores it. The callbacks use this window's widgets, and anchos_ and textos_ keep each
// width and text reported by the latest opening.
void gesMain::DeUnaEmpresa()
{
    anchos_.clear();
    textos_.clear();
    AvisosApertura avisos;
    CommandBarTool *empresa = Tool(QStringLiteral("EMPRESA"));
    CommandBarBand *inicial = barra_->Bands(QStringLiteral("BANDAINICIAL"));
    avisos.inicio = [=, this] {
        empresa->combo()->setFixedWidth(ui::TwipsAPixeles(2000));
        recolocaBarra();
        label3_->setFixedWidth(0);
        panel4_->show();
        inicial->setVisible(true);
    };
    avisos.estado = [this](const QString &texto) {
        textos_.append(texto);
        label8_->setText(texto);
        // repaint draws at once, where update would wait for the event loop, which may not run
        // until the opening is over.
        label8_->repaint();
    };
    avisos.barra = [this](double twips) {
        anchos_.append(twips);
        // The width arrives in twips: 1500 make 100 pixels at 15 twips a pixel. The panel is 3300
        // wide, so larger values are cut off by its edge.
        label3_->setFixedWidth(ui::TwipsAPixeles(int(twips)));
    };
    avisos.series = [] { data::RellenaComboCanales(); };
    avisos.fin = [=, this] {
        inicial->setVisible(false);
        empresa->combo()->setFixedWidth(ui::TwipsAPixeles(4000));
        recolocaBarra();
    };
    // Cleared before each opening, so CambioListaBarra sees true only if this opening reported a
    // new year.
    ejercicioNuevo_ = false;
    avisos.ejercicioNuevo = [this] { ejercicioNuevo_ = true; };
    AperturaEmpresa::DeUnaEmpresa(textoEmpresa(), avisos);
    empresaElegida_ = textoEmpresa().left(5);
    // Remembers the company last opened here; ventanaEmpresa compares with it to avoid opening the
    // same one twice. An empty active company leaves the earlier value.
    if (!sesion().EmpresaActiva.trimmed().isEmpty())
        empresaAbierta_ = sesion().EmpresaActiva;
}

void gesMain::recolocaBarra()
{
    // The bar lays itself out again at once, not at the next idle moment.
    for (const char *banda : {"BANDA", "BANDAINICIAL"}) {
        if (QToolBar *tb = barra_->Bands(QString::fromLatin1(banda))->toolBar(); tb && tb->layout()) {
            tb->layout()->invalidate();
            tb->layout()->activate();
        }
    }
}

// Runs the company command with the list guard lowered, then restores the guard. The last refill
// takes in companies added, renamed or removed there, even if the active one stays the same.
void gesMain::ventanaEmpresa()
{
    const int cargada = ventanaCargada_;
    ventanaCargada_ = 0;
    // The same command as the menu's, whatever the rights say: without a
    // company there is nothing else to work with.
    despacho_->Ejecuta(QStringLiteral("M1010"));
    // A company created there is open in the session but not yet here.
    if (ValorNumerico(sesion().EmpresaActiva) > 0 && ValorNumerico(empresaAbierta_) != ValorNumerico(sesion().EmpresaActiva)) {
        // Reached when the session's company differs from the one last opened here. If the window
        // opened it through the callback set in the constructor, DeUnaEmpresa has already recorded
        // it and this is skipped.
        sesion().EjercicioActivo = Tool(QStringLiteral("EJERCICIO"))->Text();
        leelongi();
        RellenaComboEmpresas();
        DeUnaEmpresa();
    }
    RellenaComboEmpresas();
    ventanaCargada_ = cargada;
}

void gesMain::indicadorTienda(bool online)
{
    CommandBarTool *nemu = Tool(QStringLiteral("Nemu"));
    nemu->setCaption(online ? QStringLiteral("Online") : QStringLiteral("Offline"));
    nemu->setIcon(QIcon(online ? picture3_->pixmap() : picture4_->pixmap()));
    // The label is also written and repainted directly, so the new state shows at once even if the
    // caller keeps the event loop busy afterwards.
    if (auto *l = qobject_cast<QLabel *>(nemu->control())) {
        l->setText(nemu->Caption());
        l->repaint();
    }
}

void gesMain::COMERCIOELECTRONICO()
{
    session::COMERCIOELECTRONICO([this](bool online) { indicadorTienda(online); });
}

namespace {

// What a year opened for the first time starts with.
QString textoEjercicioNuevo(const QString &ejercicio)
{
    const QString saldos = QStringLiteral("Los saldos no se traspasan: los de apertura los traspasa el programa de "
                                          "contabilidad.");
    // Both numbers go into one arg call, which replaces them in a single pass. The balances
    // sentence is appended afterwards and takes no arguments.
    if (const std::optional<QString> anterior = data::EjercicioAnteriorDeStocks(ejercicio))
        return QStringLiteral("El ejercicio %1 comienza con el stock de cada artículo y almacén al final del ejercicio "
                              "%2. ")
                   .arg(ejercicio, *anterior) +
               saldos;
    return QStringLiteral("El ejercicio %1 comienza sin stock, porque no hay ejercicio anterior del que traspasarlo. ")
               .arg(ejercicio) +
           saldos;
}

} // namespace

// Answers a change in any list of the bar. Company and year are acted on only when ventanaCargada_
// is 1 and the number really differs, so choosing the current entry again asks nothing. The last
// step runs for each change, including one the user has refused.
void gesMain::CambioListaBarra(const QString &clave)
{
    if (ventanaCargada_ == 1) {
        if (clave == QStringLiteral("EMPRESA")) {
            const QString t = textoEmpresa();
            if (ValorNumerico(sesion().EmpresaActiva) != ValorNumerico(t.left(5))) {
                // In "00012    Norte" position 6 falls among the blanks after the code, and the
                // trim leaves "Norte" for the question.
                const QString nombre = t.mid(6, 30).trimmed();
                const int r = ui::dialogos().MsgBox(
                    QStringLiteral("Confirma que desea abandonar la empresa actual para trabajar con ") + nombre + QStringLiteral("?"),
                    ui::vbYesNo | ui::vbQuestion, QStringLiteral("Torvex.- Selección de empresa activa"));
                if (r == ui::vbYes) {
                    // The opening takes the company from the list, whereas leelongi reads the one
                    // in EmpresaActiva, so the opening goes first. The other order would read the
                    // options of the company being left.
                    DeUnaEmpresa();
                    leelongi();
                    Tool(QStringLiteral("EMPRESA"))->setToolTipText(sesion().CarpetaEmpresa);
                    // The shop connection belongs to the company being left, so it is dropped
                    // here; a change of year keeps it.
                    DesconectaTienda([this](bool online) { indicadorTienda(online); });
                } else {
                    Tool(QStringLiteral("EMPRESA"))->setToolTipText(sesion().CarpetaEmpresa);
                    // Refused: refilling the list puts the active company back in view. The guard
                    // is lowered meanwhile, so that this change does not ask again.
                    ventanaCargada_ = 0;
                    RellenaComboEmpresas();
                    ventanaCargada_ = 1;
                }
            }
        } else if (clave == QStringLiteral("EJERCICIO")) {
            CommandBarTool *ejercicio = Tool(QStringLiteral("EJERCICIO"));
            const QString y = ejercicio->Text();
            if (ValorNumerico(sesion().EjercicioActivo) != ValorNumerico(y.left(4))) {
                const int r = ui::dialogos().MsgBox(
                    QStringLiteral("Confirma que desea cambiar de ejercicio para trabajar en el año ") + y.trimmed() + QStringLiteral("?"),
                    ui::vbYesNo | ui::vbQuestion, QStringLiteral("Torvex.- Selección de ejercicio activo"));
                if (r == ui::vbYes) {
                    // The new year is stored before the opening, so that DeUnaEmpresa and what
                    // follows work with it. The company stays the same.
                    sesion().EjercicioActivo = y.trimmed();
                    DeUnaEmpresa();
                    leelongi();
                    data::RellenaComboCanales();
                    // A year begun here starts with the stock on the shelf and
                    // without balances; said once, when its files are made.
                    if (ejercicioNuevo_)
                        ui::dialogos().MsgBox(textoEjercicioNuevo(y.trimmed()), ui::vbOKOnly | ui::vbInformation,
                                              QStringLiteral("Torvex.- Selección de ejercicio activo"));
                } else {
                    // Puts the former year back in the list, since EjercicioActivo was not
                    // touched.
                    ejercicio->setText(sesion().EjercicioActivo);
                }
            }
        }
    }
    // Any list change, the series included, refreshes an open document's next number.
    if (estado().VentanaDocumentoCargada == 1 && LeerNumeracion)
        LeerNumeracion();
}

// Asks through the exit dialog and acts on RespuestaSalida: 0 or 1 ends the program, 2 hibernates
// it, and any other value returns to the window. The shop is disconnected before the answer is
// looked at, so this happens in all cases.
void gesMain::CIERROELPROGRAMA()
{
    {
        // The inner block destroys the dialog before the closing steps begin and the busy cursor
        // appears.
        CHAO chao(this);
        chao.exec();
    }
    Espera espera;
    DesconectaTienda([this](bool online) { indicadorTienda(online); });
    const int respuesta = estado().RespuestaSalida;
    if (respuesta == 0 || respuesta == 1) {
        cerrando_ = true;
        // The company text is read from the bar here, while the window and its lists still exist.
        PasosCierre(textoEmpresa());
        paso([] { data::EspacioTrabajo().closeAll(); });
        TerminaPrograma(0);
        return;
    }
    if (respuesta == 2) {
        // Set before minimizing, so that MDIForm_Resize asks for the password as soon as the
        // window is restored.
        estado().VentanaHibernada = 1;
        showMinimized();
    }
}

// Tells three cases apart. With an exit under way the event is accepted without further steps; one
// from the window system is refused and turned into the exit dialog; one from a close() in the
// program runs the closing steps without asking.
void gesMain::closeEvent(QCloseEvent *evento)
{
    if (cerrando_) {
        evento->accept();
        return;
    }
    if (evento->spontaneous()) {
        // The close box asks through the exit dialog; the window never closes by itself.
        evento->ignore();
        CIERROELPROGRAMA();
        return;
    }
    cerrando_ = true;
    DesconectaTienda();
    PasosCierre(textoEmpresa());
    evento->accept();
}

void gesMain::PreparaMenuApariencia()
{
    const QString tapiz = leeOpcion(kApariencia, QStringLiteral("Tapiz"));
    CommandBarTool *eli = Tool(QStringLiteral("EliTapiz"));
    // The first five characters are enough to recognise the stored text that means no wallpaper.
    // An empty value does not match, so the command stays enabled with no name after it.
    if (tapiz.left(5).trimmed() == QStringLiteral("(Ning")) {
        eli->setEnabled(false);
        eli->setCaption(QStringLiteral("Eliminar tapiz (no hay tapiz)"));
    } else {
        eli->setEnabled(true);
        eli->setCaption(QStringLiteral("Eliminar tapiz ") + tapiz.trimmed());
    }
    Tool(QStringLiteral("ReproSoni"))->setChecked(leeOpcion(QStringLiteral("Software\\Kestrelon\\Torvex\\Opciones\\Sonido"),
                                                            QStringLiteral("Oirsonido")) == QStringLiteral("Si"));
}

void gesMain::cargaTapiz()
{
    if (tapizCargado_)
        return;
    const QString tapiz = leeOpcion(kApariencia, QStringLiteral("Tapiz"));
    // The value must be a bare file name: one with a slash or backslash is ignored, as is an empty
    // one.
    if (tapiz.isEmpty() || tapiz.contains(u'/') || tapiz.contains(u'\\'))
        return;
    const QString ruta = RutaEnPrograma(tapiz);
    if (!QFileInfo(ruta).isFile())
        return;
    QImage imagen(ruta);
    // A pixmap with a zero side is null and cannot be painted on, hence the minimum of 1. The
    // image is stretched to the whole area without keeping its proportions.
    QPixmap fondo(qMax(1, fonditos_->width()), qMax(1, espacio_->height()));
    fondo.fill(Qt::white);
    if (!imagen.isNull()) {
        QPainter g(&fondo);
        g.drawImage(fondo.rect(), imagen);
    }
    fonditos_->setPixmap(fondo);
    espacio_->setBackground(fondo);
    // Set even when the image could not be decoded and the background stayed white, so the file is
    // not read again on each resize. quitaTapiz clears it.
    tapizCargado_ = true;
}

void gesMain::MDIForm_Resize()
{
    const QScreen *pantalla = screen() ? screen() : QGuiApplication::primaryScreen();
    // Done before cargaTapiz, which takes the wallpaper's width from this label.
    if (pantalla)
        fonditos_->setFixedWidth(qMax(1, pantalla->geometry().width() - lateral_->width()));
    cargaTapiz();
    // After hibernating, the window stays usable only with the session's password. The dialog runs
    // its own event loop, in which further resize events can arrive; pidiendoClave_ keeps them
    // from opening a second one.
    if (estado().VentanaHibernada == 1 && !isMinimized() && !pidiendoClave_) {
        pidiendoClave_ = true;
        const QString respuesta = ui::dialogos().InputBoxClave(
            QStringLiteral("Por favor introduzca la clave de acceso para el usuario ") + sesion().UsuarioActivo,
            QStringLiteral("Regresar a TorVex 3"));
        // The answer is trimmed and put in capitals before the comparison, so case and outer
        // blanks do not matter. When the check fails the window is minimized again and
        // VentanaHibernada stays 1, so the next restore asks once more.
        if (ClaveCorrecta(respuesta.trimmed().toUpper(), estado().ClaveSesion))
            estado().VentanaHibernada = 0;
        else
            showMinimized();
        pidiendoClave_ = false;
    }
}

void gesMain::resizeEvent(QResizeEvent *evento)
{
    QMainWindow::resizeEvent(evento);
    if (cargada_)
        MDIForm_Resize();
}

void gesMain::changeEvent(QEvent *evento)
{
    QMainWindow::changeEvent(evento);
    // Put off to the next turn of the event loop, so the password dialog does not open inside the
    // handling of the state change.
    if (evento->type() == QEvent::WindowStateChange && cargada_)
        QTimer::singleShot(0, this, [this] { MDIForm_Resize(); });
}

// Remembers the last activated window in nombrada_. When that one is hidden, the status bar goes
// back to the main window's text, unless another window of the program has become active; hiding
// any other window changes nothing.
void gesMain::sigueVentana(QWidget *ventana, bool activada)
{
    if (activada) {
        nombrada_ = ventana;
        return;
    }
    if (ventana != nombrada_)
        return;
    nombrada_ = nullptr;
    // Once the window system has handed the activation on: a window that
    // comes up names itself; with none, the main window is what is in use,
    // and a window gone is not left named.
    QTimer::singleShot(0, this, [this] {
        QWidget *activa = QApplication::activeWindow();
        // activeWindow is null when no window of this program has the focus, and that counts as
        // the main window too.
        if (!activa || activa == this)
            if (CommandBarTool *m = Tool(QStringLiteral("Mensaje")))
                m->setCaption(TextoPrincipal);
    });
}

// Sees the events of the whole application, so it filters by type first and returns true only for
// the click it handles itself; anything else goes on to its receiver.
bool gesMain::eventFilter(QObject *objeto, QEvent *evento)
{
    const QEvent::Type tipo = evento->type();
    if ((tipo == QEvent::WindowActivate || tipo == QEvent::Hide) && objeto != this && objeto->isWidgetType()) {
        auto *w = static_cast<QWidget *>(objeto);
        const Qt::WindowType clase = w->windowType();
        // Qt sends WindowActivate to child widgets as well, so isWindow keeps the real windows.
        // Popups, tooltips and splash screens come and go without being the window in use.
        if (w->isWindow() && clase != Qt::Popup && clase != Qt::ToolTip && clase != Qt::SplashScreen)
            sigueVentana(w, tipo == QEvent::WindowActivate);
    }
    if (objeto == espacio_->viewport() && evento->type() == QEvent::MouseButtonRelease) {
        auto *raton = static_cast<QMouseEvent *>(evento);
        if (raton->button() == Qt::RightButton) {
            RaizRegistro = 0;
            // The marks and the wallpaper caption are read again from the registry just before the
            // menu opens, so they show the current options.
            PreparaMenuApariencia();
            barra_->Bands(QStringLiteral("PropTor"))->PopupMenu(raton->globalPosition().toPoint());
            return true;
        }
    }
    return QMainWindow::eventFilter(objeto, evento);
}

} // namespace torvex::session
