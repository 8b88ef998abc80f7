#include "programs/SULVANE/FMain.h"

#include "platform/dao/DBEngine.h"
#include "platform/devices/Lanzador.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/CommandBarBand.h"
#include "platform/ui/CommandBarTool.h"
#include "platform/ui/SideBar.h"
#include "platform/ui/SideBarGroup.h"
#include "platform/ui/SideBarItem.h"
#include "programs/SULVANE/AjustesCopia.h"
#include "programs/SULVANE/Cadenas.h"
#include "programs/SULVANE/Estado.h"
#include "programs/SULVANE/FCopia.h"
#include "programs/SULVANE/FOpciones.h"
#include "programs/SULVANE/FRes.h"

#include <QApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QShortcut>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace torvex::sulvane {

namespace {

FMain *principal = nullptr;

struct Aplicacion {
    const char *clave, *nombre, *ejecutable;
    QString (*carpeta)();
    bool terminaAlArrancar;
};

const Aplicacion aplicaciones[] = {
    {"ORBSEL", "Orbsel", "ORBSEL32.EXE", &RutaInstalacionOrbsel, false},
    {"TORVEX", "TorVex", "TORVEX.EXE", &RutaInstalacionTorVex, true},
    {"FENLORA", "Fenlora", "FENLORA.EXE", &RutaInstalacionFenlora, true},
    {"VELQUOR", "VelQuor", "VELQUOR32.EXE", &RutaInstalacionVelQuor, false},
};

QRect zonaPantalla()
{
    const QScreen *s = QGuiApplication::primaryScreen();
    return s ? s->availableGeometry() : QRect(0, 0, 1024, 768);
}

} // namespace

FMain *ventanaPrincipal()
{
    return principal;
}

FMain::FMain(QWidget *padre) : QMainWindow(padre)
{
    principal = this;
    setObjectName(QStringLiteral("FMain"));
    setWindowTitle(QStringLiteral("Pelvar. Copia de Seguridad para TorVex-Fenlora"));
    using Tipo = ui::CommandBarBand::Tipo;
    barra_ = new ui::CommandBar(this, QStringLiteral("ActiveBar1"));
    auto *menu = barra_->AddBand(QStringLiteral("MENU"), Tipo::Menu);
    menu->Add(QStringLiteral("A001"), Cadena(114))->setSubBand(QStringLiteral("MENUA001"));
    auto *archivo = barra_->AddBand(QStringLiteral("MENUA001"), Tipo::Popup);
    archivo->Add(QStringLiteral("A002"), Cadena(110));
    archivo->Add(QStringLiteral("A003"), Cadena(111));
    archivo->AddSeparator();
    archivo->Add(QStringLiteral("A005"), Cadena(112));
    archivo->AddSeparator();
    archivo->Add(QStringLiteral("A007"), Cadena(113));
    auto *herramientas = barra_->AddBand(QStringLiteral("Band1"), Tipo::Toolbar);
    const auto herramienta = [&](const char *clave, int cadena, const char *tip, QStyle::StandardPixmap icono) {
        auto *t = herramientas->Add(QString::fromLatin1(clave), Cadena(cadena));
        t->setToolTipText(QString::fromUtf8(tip));
        t->setIcon(style()->standardIcon(icono));
    };
    herramienta("COPIAR", 110, "Realizar copia de seguridad", QStyle::SP_DialogSaveButton);
    herramienta("RESTAURAR", 111, "Restaurar copia de seguridad", QStyle::SP_BrowserReload);
    herramienta("OPCIONES", 112, "Opciones de configuración", QStyle::SP_FileDialogDetailedView);
    connect(barra_, &ui::CommandBar::ToolClick, this, [this](const QString &clave) {
        static const QHash<QString, QString> menu{{"A002", "COPIAR"}, {"A003", "RESTAURAR"}, {"A005", "OPCIONES"},
                                                  {"A007", "SALIR"}};
        Ejecuta(menu.value(clave, clave));
    });
    auto *Toolbar1 = new QWidget(this);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    auto *arriba = new QVBoxLayout(Toolbar1);
    arriba->setContentsMargins(0, 0, 0, 0);
    arriba->setSpacing(0);
    arriba->addWidget(menu->widget());
    arriba->addWidget(herramientas->widget());

    lista_ = new ui::SideBar(this);
    lista_->setObjectName(QStringLiteral("SSListBar1"));
    auto *grupo = lista_->AddGroup(QStringLiteral("Aplicaciones"), QStringLiteral("Aplicaciones"));
    grupo->Add(QStringLiteral("COPIAR"), Cadena(110), style()->standardIcon(QStyle::SP_DialogSaveButton));
    grupo->Add(QStringLiteral("RESTAURAR"), Cadena(111), style()->standardIcon(QStyle::SP_BrowserReload));
    grupo->Add(QStringLiteral("SALIR"), Cadena(113), style()->standardIcon(QStyle::SP_DialogCloseButton));
    auto *suite = lista_->AddGroup(QStringLiteral("Suite"), QStringLiteral("Kestrelon"));
    for (const Aplicacion &a : aplicaciones)
        suite->Add(QString::fromLatin1(a.clave), QString::fromLatin1(a.nombre),
                   style()->standardIcon(QStyle::SP_ComputerIcon));
    lista_->setCurrentGroup(1);
    connect(lista_, &ui::SideBar::ItemClick, this, [this](const QString &, const QString &clave) { Ejecuta(clave); });

    Fondo = new QWidget(this);
    Fondo->setObjectName(QStringLiteral("Fondo"));
    Fondo->setAutoFillBackground(true);
    QPalette p = Fondo->palette();
    p.setColor(QPalette::Window, Qt::white);
    Fondo->setPalette(p);
    Info = new QLabel(Fondo);
    Info->setObjectName(QStringLiteral("Info"));

    auto *centro = new QWidget(this);
    auto *capas = new QVBoxLayout(centro);
    capas->setContentsMargins(0, 0, 0, 0);
    capas->setSpacing(0);
    capas->addWidget(Toolbar1);
    auto *cuerpo = new QHBoxLayout;
    cuerpo->addWidget(lista_);
    cuerpo->addWidget(Fondo, 1);
    capas->addLayout(cuerpo, 1);
    setCentralWidget(centro);

    // The hidden buttons of the access keys.
    const struct {
        const char *tecla, *clave;
    } teclas[] = {{"Alt+C", "COPIAR"}, {"Alt+R", "RESTAURAR"}, {"Alt+S", "SALIR"}};
    for (const auto &t : teclas) {
        auto *atajo = new QShortcut(QKeySequence(QString::fromLatin1(t.tecla)), this);
        const QString clave = QString::fromLatin1(t.clave);
        connect(atajo, &QShortcut::activated, this, [this, clave] { Ejecuta(clave); });
    }
    const QRect zona = zonaPantalla();
    resize(std::min(900, zona.width()), std::min(620, zona.height()));
}

FMain::~FMain()
{
    if (principal == this)
        principal = nullptr;
}

void FMain::resizeEvent(QResizeEvent *e)
{
    QMainWindow::resizeEvent(e);
    estado().AlturaBarra = barra_->Bands(QStringLiteral("Band1"))->widget()->height() + 53;
    Info->resize(Fondo->size());
}

void FMain::showEvent(QShowEvent *e)
{
    QMainWindow::showEvent(e);
    EncajaEnPantalla(this);
}

void FMain::Ejecuta(const QString &clave)
{
    if (clave == QLatin1String("COPIAR"))
        AbreCopia();
    else if (clave == QLatin1String("RESTAURAR"))
        AbreRestauracion();
    else if (clave == QLatin1String("OPCIONES"))
        AbreOpciones();
    else if (clave == QLatin1String("SALIR"))
        close();
    else
        ArrancaAplicacion(clave);
}

template <class Ventana> void FMain::abreModal()
{
    setCursor(Qt::BusyCursor);
    Ventana v(this);
    unsetCursor();
    v.exec();
}

void FMain::AbreCopia() { abreModal<FCopia>(); }
void FMain::AbreRestauracion() { abreModal<FRes>(); }
void FMain::AbreOpciones() { abreModal<FOpciones>(); }

bool FMain::ArrancaAplicacion(const QString &clave)
{
    for (const Aplicacion &a : aplicaciones) {
        if (clave != QLatin1String(a.clave))
            continue;
        const QString carpeta = a.carpeta();
        QString programa;
        if (!carpeta.isEmpty()) {
            programa = dao::DBEngine::resolvePath(carpeta + QString::fromLatin1(a.ejecutable));
            if (!QFileInfo(programa).isFile())
                return false;
        } else if (clave == QLatin1String("TORVEX")) {
            // The main program stands beside this one, registered or not.
            programa = QStringLiteral("TORVEX");
        } else {
            return false;
        }
        const devices::ResultadoLanzamiento r = devices::lanzador().EjecutaPrograma(
            programa, {}, carpeta, devices::EstiloVentana::Minimizada);
        if (r && a.terminaAlArrancar) {
            close();
            QApplication::quit();
        }
        return r.ok();
    }
    return false;
}

void CentraFormulario(QWidget *w)
{
    const QRect zona = zonaPantalla();
    const int lista = principal ? principal->SSListBar1()->width() : 0;
    w->move(zona.left() + (zona.width() - w->width() + lista) / 2,
            zona.top() + (zona.height() - 33 - w->height()) / 2 + estado().AlturaBarra / 2);
}

void AjustaFormulario(QWidget *w)
{
    if (!principal)
        return;
    const QRect g = principal->geometry();
    const int arriba = std::max(0, estado().AlturaBarra - 15);
    const QRect sobre(g.left(), g.top() + arriba, std::max(200, g.width() - 7), std::max(200, g.height() - arriba - 7));
    w->setGeometry(sobre & zonaPantalla());
}

void EncajaEnPantalla(QWidget *w)
{
    const QRect zona = zonaPantalla();
    const QRect marco = w->frameGeometry();
    const QSize bordes = marco.size() - w->size();
    const QSize cabe(std::min(w->width(), zona.width() - bordes.width()),
                     std::min(w->height(), zona.height() - bordes.height()));
    if (cabe != w->size())
        w->resize(cabe.expandedTo(w->minimumSize()));
    QRect r = w->frameGeometry();
    r.moveLeft(std::clamp(r.left(), zona.left(), std::max(zona.left(), zona.right() - r.width() + 1)));
    r.moveTop(std::clamp(r.top(), zona.top(), std::max(zona.top(), zona.bottom() - r.height() + 1)));
    if (r.topLeft() != w->frameGeometry().topLeft())
        w->move(r.topLeft());
}

} // namespace torvex::sulvane
