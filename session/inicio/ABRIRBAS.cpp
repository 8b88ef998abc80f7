/*
 * Shows the login window and carries a session from the start-up checks to an accepted user. Carga
 * runs the checks, fills the user menu, shows the window and then opens the shared databases while
 * a blue strip grows. Menu clicks arrive in ToolClick, which either runs a command or keeps the
 * clicked user and shows the password box. Enter in that box reaches IniciaSesion through the
 * event filter, and acceso_ decides whether the window stays, the program ends or Aceptado is
 * raised.
 */
#include "session/inicio/ABRIRBAS.h"

#include "data/CierraBases.h"
#include "data/ModuloFichero.h"
#include "platform/core/ProgramFolder.h"
#include "platform/devices/Lanzador.h"
#include "platform/devices/ProgramasAjenos.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/Formats.h"
#include "platform/ui/Toma.h"
#include "session/inicio/BasesComunes.h"
#include "session/inicio/EstadoSesion.h"
#include "session/inicio/FinPrograma.h"
#include "session/inicio/VersionPrograma.h"
#include "session/usuarios/TempPension.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolBar>
#include <QVBoxLayout>

namespace torvex::session {

namespace {
using ui::CommandBarBand;
using ui::CommandBarTool;

// Shows the busy cursor for the length of a scope. Qt stacks override cursors, so each one set
// needs exactly one restore; the destructor gives it on an early return or an exception too.
class Espera
{
public:
    Espera() { QApplication::setOverrideCursor(Qt::BusyCursor); }
    ~Espera() { QApplication::restoreOverrideCursor(); }
};
} // namespace

ABRIRBAS::ABRIRBAS(QWidget *padre) : QWidget(padre)
{
    setObjectName(QStringLiteral("ABRIRBAS"));
    setWindowTitle(QStringLiteral("TorVex 3.- Inicio de sesión"));
    construye();
}

ABRIRBAS::~ABRIRBAS() = default;

// Builds the bands first and the layout afterwards, because the layout takes the bands' widgets:
// BANDA at the top, BANDAUNO (password) and BANDADOS (progress) in the bottom row. MENGEN and
// MENUSUARIOS are pop-ups reached through setSubBand, so they are not laid out.
void ABRIRBAS::construye()
{
    barra_ = new ui::CommandBar(this, QStringLiteral("ActiveBar21"));
    CommandBarBand *banda = barra_->AddBand(QStringLiteral("BANDA"), CommandBarBand::Tipo::Toolbar);
    CommandBarBand *mengen = barra_->AddBand(QStringLiteral("MENGEN"), CommandBarBand::Tipo::Popup);
    barra_->AddBand(QStringLiteral("MENUSUARIOS"), CommandBarBand::Tipo::Popup);
    CommandBarBand *uno = barra_->AddBand(QStringLiteral("BANDAUNO"), CommandBarBand::Tipo::Toolbar);
    CommandBarBand *dos = barra_->AddBand(QStringLiteral("BANDADOS"), CommandBarBand::Tipo::Toolbar);

    CommandBarTool *inicio = banda->Add(QStringLiteral("MenIni"), QStringLiteral("Inicio"));
    inicio->setToolTipText(QStringLiteral("Haga click aquí para empezar"));
    inicio->setSubBand(QStringLiteral("MENGEN"));
    mengen->Add(QStringLiteral("POPACTU"), QStringLiteral("Actualización Online"));
    mengen->Add(QStringLiteral("Importar"), QStringLiteral("Importar Versión Anterior"));
    mengen->AddSeparator();
    mengen->Add(QStringLiteral("POPINICIAR"), QStringLiteral("Iniciar TorVex con el usuario"))
        ->setSubBand(QStringLiteral("MENUSUARIOS"));
    mengen->AddSeparator();
    mengen->Add(QStringLiteral("POPPAENL"), QStringLiteral("Panel de Control"));
    mengen->Add(QStringLiteral("POPIMP"), QStringLiteral("Impresoras"));
    mengen->Add(QStringLiteral("POPSAL"), QStringLiteral("Salir"));

    CommandBarTool *clave = uno->Add(QStringLiteral("Clave"), QStringLiteral("Clave"), CommandBarTool::Tipo::Etiqueta);
    clave->setCaption(QStringLiteral("Clave"));
    txtclave_ = new QLineEdit;
    txtclave_->setObjectName(QStringLiteral("txtclave"));
    txtclave_->setMaxLength(8);
    txtclave_->setEchoMode(QLineEdit::Password);
    ui::LeeTexto(txtclave_);
    txtclave_->setFrame(false);
    txtclave_->setToolTip(QStringLiteral("Introduzca la clave de acceso y pulse INTRO"));
    txtclave_->setFixedWidth(140);
    // Enter and Escape in the box are handled by this window's eventFilter; without the filter
    // typing a password would start nothing.
    txtclave_->installEventFilter(this);
    uno->AddControl(QStringLiteral("txtclaveTool"), txtclave_);
    // Hidden until a user is chosen.
    txtclave_->setVisible(false);
    uno->setVisible(false);

    panel4_ = new QFrame;
    panel4_->setObjectName(QStringLiteral("SSPanel4"));
    panel4_->setFrameShape(QFrame::StyledPanel);
    panel4_->setFixedSize(ui::TwipsAPixeles(3400), ui::TwipsAPixeles(330, Qt::Vertical));
    auto *texto = new QLabel(QStringLiteral("Inicializando ..."), panel4_);
    texto->move(4, 1);
    label3_ = new QLabel(panel4_);
    label3_->setObjectName(QStringLiteral("Label3"));
    label3_->setStyleSheet(QStringLiteral("background-color: #1f5fa8;"));
    // The progress strip starts with no width at the foot of the panel; fijaProgreso widens it.
    label3_->setGeometry(0, panel4_->height() - 6, 0, 5);
    CommandBarTool *init = dos->AddControl(QStringLiteral("INITCONT"), panel4_);
    init->setCaption(QStringLiteral("Inicializando aplicación ..."));
    dos->setVisible(false);

    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(banda->widget());
    auto *fondo = new QLabel;
    fondo->setObjectName(QStringLiteral("Picture1"));
    fondo->setAlignment(Qt::AlignCenter);
    fondo->setText(QStringLiteral("<div style='font-size:34pt;font-weight:bold;color:#1f3f6f'>TorVex 3</div>"
                                  "<div style='font-size:12pt;color:#404040'>Kestrelon Gestión Comercial</div>"
                                  "<div style='font-size:10pt;color:#606060'>Pulse Inicio y elija su usuario</div>"));
    fondo->setStyleSheet(QStringLiteral("background-color: #e8eef6;"));
    fondo->setMinimumSize(ui::TwipsAPixeles(7200), ui::TwipsAPixeles(3600, Qt::Vertical));
    lay->addWidget(fondo, 1);
    auto *pie = new QHBoxLayout;
    pie->addWidget(uno->widget());
    pie->addWidget(dos->widget());
    pie->addStretch();
    label10_ = new QLabel;
    label10_->setObjectName(QStringLiteral("Label10"));
    pie->addWidget(label10_);
    lay->addLayout(pie);

    connect(barra_, &ui::CommandBar::ToolClick, this, &ABRIRBAS::ToolClick);
}

// The order matters: the checks come before anything is listed or shown, so a false result leaves
// the window hidden, and show comes before the databases are opened so that the progress can be
// seen.
bool ABRIRBAS::Carga()
{
    // No password of an earlier session may stay in the shared state when a new login begins.
    estado().ClaveSesion.clear();
    const auto r = comprobacion_.CompruebaInicio();
    if (r != ComprobacionInicio::Resultado::Sigue)
        return false;
    label10_->setText(comprobacion_.EtiquetaBuild());
    cargaUsuarios();
    show();
    {
        // The inner block ends the busy cursor as soon as the databases have been gone through.
        Espera espera;
        label3_->setFixedWidth(0);
        panel4_->setVisible(true);
        barra_->Bands(QStringLiteral("BANDADOS"))->setVisible(true);
        AbreBasesComunes([this](int twips) { fijaProgreso(twips); });
        barra_->Bands(QStringLiteral("BANDADOS"))->setVisible(false);
    }
    return true;
}

// Called from inside AbreBasesComunes, in the middle of Carga. The width ends at 3320 twips (20
// units of 166), just within the panel's 3400.
void ABRIRBAS::fijaProgreso(int twips)
{
    anchoProgreso_ = twips;
    label3_->setFixedWidth(ui::TwipsAPixeles(twips));
    // The opening does not return to the event loop between steps, so the strip is painted here at
    // once.
    label3_->repaint();
}

// Each user's code serves as both key and caption of its tool, and ToolClick later receives that
// key as the chosen user. Clearing the menu first keeps a second call from listing users twice;
// the ids count from 1 in list order.
void ABRIRBAS::cargaUsuarios()
{
    CommandBarBand *menu = barra_->Bands(QStringLiteral("MENUSUARIOS"));
    menu->Clear();
    const QIcon admin(RutaEnPrograma(QStringLiteral("USUARIOS.BMP")));
    const QIcon normal(RutaEnPrograma(QStringLiteral("USUARIOSSIN.BMP")));
    int n = 0;
    for (const auto &u : ControlAcceso::CargaUsuarios()) {
        CommandBarTool *t = menu->Add(u.codigo, u.codigo);
        t->setId(++n);
        t->setIcon(u.administrador ? admin : normal);
    }
}

void ABRIRBAS::ToolClick(const QString &clave)
{
    if (clave == QStringLiteral("Importar")) {
        AvisaCierreTorvex(QStringLiteral("TorVex 3 iniciará el asistente para importar los datos de la versión anterior."),
                          TrasImportar, QStringLiteral("KESTRELON TORVEX 3.- Importación de datos"));
        // The databases are closed before the import program is launched, so this process no
        // longer holds them while the other one works on the data.
        data::CIERRABASES();
        CierraBDTempPension();
        hide();
        devices::lanzador().EjecutaPrograma(QStringLiteral("Update_Torvex_3"));
        TerminaPrograma();
        return;
    }
    if (clave == QStringLiteral("POPACTU")) {
        AvisaCierreTorvex(AntesDeActualizar, TrasActualizar);
        hide();
        devices::lanzador().EjecutaPrograma(QStringLiteral("LOFTERIN"), {QStringLiteral("TORVEX")});
        TerminaPrograma();
        return;
    }
    if (clave == QStringLiteral("POPPAENL")) {
        // The busy cursor lasts until the launch call returns; the login window stays open and
        // usable afterwards.
        Espera espera;
        devices::EjecutaOAvisa(QStringLiteral("control.exe"), {}, windowTitle());
        return;
    }
    if (clave == QStringLiteral("POPIMP")) {
        Espera espera;
        devices::EjecutaOAvisa(QStringLiteral("control.exe"), {QStringLiteral("printers")}, windowTitle());
        return;
    }
    if (clave == QStringLiteral("POPSAL")) {
        ControlAcceso::CierraBasesAbiertas();
        CierraBDTempPension();
        TerminaPrograma();
        return;
    }
    // A user of the list.
    barra_->Bands(QStringLiteral("BANDAUNO"))->setVisible(true);
    // Escape hides the box itself and not its band, so both are made visible again for each choice
    // of user.
    txtclave_->setVisible(true);
    usuarioElegido_.clear();
    // A key that matched no command above ends up here and is taken as a user code. Nothing is
    // checked yet: an unknown user is only found out in IniciaSesion.
    usuarioElegido_ = clave.trimmed();
    txtclave_->setFocus();
}

// Acts on the verdict of acceso_, which lives as long as the window, so its count of failed
// attempts runs on across retries and changes of user.
void ABRIRBAS::IniciaSesion()
{
    const auto r = acceso_.IniciaSesion(usuarioElegido_, txtclave_->text());
    switch (r) {
    case ControlAcceso::Resultado::Termina:
        TerminaPrograma();
        return;
    case ControlAcceso::Resultado::UsuarioDesconocido:
    case ControlAcceso::Resultado::ClaveIncorrecta:
        // An unknown user and a wrong password get the same answer here: the box is emptied and
        // keeps the focus for another try.
        txtclave_->clear();
        txtclave_->setFocus();
        return;
    case ControlAcceso::Resultado::Aceptado:
        break;
    }
    txtclave_->clear();
    // Set before hide and the signal, so that a later close of this window is no longer taken as
    // the exit command.
    aceptado_ = true;
    hide();
    emit Aceptado();
    ControlAcceso::AnotaUsuarioInicio();
    // This method runs inside the window's own event filter, called for its child box, so the
    // window may not be destroyed on the spot; deleteLater leaves that to the event loop.
    deleteLater();
}

void ABRIRBAS::closeEvent(QCloseEvent *evento)
{
    // Closing the login window before anybody logged in is its exit command.
    if (!aceptado_ && evento->spontaneous()) {
        ToolClick(QStringLiteral("POPSAL"));
        return;
    }
    QWidget::closeEvent(evento);
}

bool ABRIRBAS::eventFilter(QObject *objeto, QEvent *evento)
{
    // Returning true consumes the key, so the box does not see it; other keys and other objects go
    // on to the base class.
    if (objeto == txtclave_ && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        if (tecla == Qt::Key_Escape) {
            txtclave_->setVisible(false);
            return true;
        }
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            IniciaSesion();
            return true;
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

} // namespace torvex::session
