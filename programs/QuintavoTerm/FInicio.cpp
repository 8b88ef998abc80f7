/*
 * Runs the terminal's start window, where the bar's menus choose a company, a till and a user and
 * the password then opens the session. Carga() must follow the constructor: it opens the shared
 * databases and fills the menus, which are built empty, and returns false when the terminal is to
 * end. ToolClick() keeps a single entry ticked per list and copies the choice into the session and
 * terminal state, which the password check and iniciarSesionTerminal() rely on. Entrada is emitted
 * once the password and the checks on company and till have passed.
 */
#include "programs/QuintavoTerm/FInicio.h"

#include "data/companias/FicherosDeHerramientas.h"

#include "data/companias/Empresas.h"
#include "data/sesion/Cajas.h"
#include "data/sesion/Dispositivos.h"
#include "platform/core/ProgramFolder.h"
#include "platform/core/Sesion.h"
#include "platform/devices/Lanzador.h"
#include "platform/devices/ProgramasAjenos.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/Formats.h"
#include "platform/ui/Toma.h"
#include "pos/terminal/BasesTerminal.h"
#include "pos/terminal/DispositivosTerminal.h"
#include "pos/terminal/EstadoTerminal.h"
#include "pos/terminal/InicioTerminal.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QShortcut>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace torvex::quintavo {

using ui::CommandBarBand;
using ui::CommandBarTool;

namespace {

const QString TituloServidor = QStringLiteral("Configuración de Servidor");
// The point-of-sale server side is the main program's administration.

void cursorOcupado(bool on)
{
    // Qt stacks override cursors, so each call with true needs one with false. A path that left
    // without it would keep the wait cursor over the whole program.
    if (on)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void abreAuxiliar(const QString &programa, const QStringList &argumentos)
{
    devices::EjecutaOAvisa(programa, argumentos, QStringLiteral("Quintavo Terminal"));
}

} // namespace

FInicio::FInicio(QWidget *padre) : QWidget(padre)
{
    setObjectName(QStringLiteral("FInicio"));
    setWindowTitle(QStringLiteral("Quintavo Terminal"));
    // These flags give the window a title but no close button; the Salir entry of the menu ends
    // the terminal.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    construye();
}

FInicio::~FInicio() = default;

void FInicio::construye()
{
    barra_ = new ui::CommandBar(this, QStringLiteral("ActiveBar21"));
    CommandBarBand *inic = barra_->AddBand(QStringLiteral("Inic"), CommandBarBand::Tipo::Toolbar);
    CommandBarBand *opciones = barra_->AddBand(QStringLiteral("Opciones"), CommandBarBand::Tipo::Popup);
    // These three menus start empty. Carga() fills them, and the users are loaded again whenever
    // another company is chosen.
    barra_->AddBand(QStringLiteral("EMPRESAS"), CommandBarBand::Tipo::Popup);
    barra_->AddBand(QStringLiteral("CAJAS"), CommandBarBand::Tipo::Popup);
    barra_->AddBand(QStringLiteral("USUARIOS"), CommandBarBand::Tipo::Popup);

    CommandBarTool *inicio = inic->Add(QStringLiteral("Inicio"), QStringLiteral("&Inicio"));
    inicio->setToolTipText(QStringLiteral("Haga click aquí para ver las opciones de inicio de Quintavo"));
    inicio->setSubBand(QStringLiteral("Opciones"));
    opciones->Add(QStringLiteral("ACTUALIZA"), QStringLiteral("Actualización on-line"));
    opciones->Add(QStringLiteral("COPIA"), QStringLiteral("&Copia de Seguridad"));
    opciones->Add(QStringLiteral("CONTROL"), QStringLiteral("Panel de Control"));
    opciones->Add(QStringLiteral("IMPRESORAS"), QStringLiteral("Impresoras"));
    opciones->Add(QStringLiteral("SALIR"), QStringLiteral("Salir"));
    inic->Add(QStringLiteral("ListaEmpresas"), QStringLiteral("&Empresas"))->setSubBand(QStringLiteral("EMPRESAS"));
    inic->Add(QStringLiteral("ListaCajas"), QStringLiteral("&Cajas"))->setSubBand(QStringLiteral("CAJAS"));
    inic->Add(QStringLiteral("ListaUsuarios"), QStringLiteral("&Usuarios"))->setSubBand(QStringLiteral("USUARIOS"));
    // Every menu of the bar within the keyboard's reach: Tab and the arrows
    // walk its buttons, Enter, Space or Down open one, Alt and its letter
    // opens it from anywhere, F10 goes to the bar.
    for (const char *nombre : {"Inicio", "ListaEmpresas", "ListaCajas", "ListaUsuarios"}) {
        CommandBarTool *t = barra_->Tools(QString::fromLatin1(nombre));
        // The toolbar makes the button itself, so it is looked up from the action; an entry
        // without a tool button is left out. botones_ keeps the order of the bar, which the Left
        // and Right keys follow.
        auto *boton = qobject_cast<QToolButton *>(inic->toolBar()->widgetForAction(t->action()));
        if (!boton)
            continue;
        boton->setFocusPolicy(Qt::StrongFocus);
        boton->installEventFilter(this);
        botones_ << boton;
        // The letter after the & in the caption becomes the shortcut: &Empresas gives Alt+E and
        // &Cajas gives Alt+C. A changed caption changes its shortcut too.
        auto *atajo = new QShortcut(QKeySequence::mnemonic(t->Caption()), this);
        connect(atajo, &QShortcut::activated, boton, [boton] {
            boton->setFocus();
            boton->showMenu();
        });
    }
    auto *f10 = new QShortcut(QKeySequence(Qt::Key_F10), this);
    connect(f10, &QShortcut::activated, this, [this] {
        if (!botones_.isEmpty())
            botones_.front()->setFocus();
    });

    txtclave_ = new QLineEdit;
    txtclave_->setObjectName(QStringLiteral("txtclave"));
    txtclave_->setMaxLength(8);
    txtclave_->setEchoMode(QLineEdit::Password);
    ui::LeeTexto(txtclave_);
    txtclave_->setToolTip(QStringLiteral("Introduzca la clave de acceso y pulse INTRO"));
    txtclave_->setFixedWidth(140);
    txtclave_->installEventFilter(this);
    inic->AddControl(QStringLiteral("txtclaveTool"), txtclave_);
    // Stays hidden until ToolClick() receives a user, so a password is typed for a user already
    // chosen.
    txtclave_->setVisible(false);

    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    auto *fondo = new QLabel;
    fondo->setObjectName(QStringLiteral("Picture1"));
    fondo->setAlignment(Qt::AlignCenter);
    fondo->setText(QStringLiteral("<div style='font-size:30pt;font-weight:bold;color:#6f1f1f'>Quintavo</div>"
                                  "<div style='font-size:12pt;color:#404040'>Terminal punto de venta</div>"
                                  "<div style='font-size:10pt;color:#606060'>Elija empresa, caja y usuario, "
                                  "escriba su clave y pulse INTRO</div>"));
    fondo->setStyleSheet(QStringLiteral("background-color: #f6ece8;"));
    fondo->setMinimumSize(ui::TwipsAPixeles(7200), ui::TwipsAPixeles(3600, Qt::Vertical));
    lay->addWidget(fondo, 1);
    eleccion_ = new QLabel;
    eleccion_->setObjectName(QStringLiteral("lblEleccion"));
    eleccion_->setContentsMargins(8, 2, 8, 2);
    // Long names take a second line, never a cut.
    eleccion_->setWordWrap(true);
    lay->addWidget(eleccion_);
    auto *pie = new QHBoxLayout;
    pie->addWidget(inic->widget());
    pie->addStretch();
    auto *version = new QLabel(QStringLiteral("Build ") + QCoreApplication::applicationVersion());
    version->setObjectName(QStringLiteral("lblVersion"));
    pie->addWidget(version);
    lay->addLayout(pie);
    // The width is measured once, with the whole layout in place but no choices shown yet, and
    // then kept. Later texts change only the height.
    ancho_ = sizeHint().width();
    ajustaAlto();

    connect(barra_, &ui::CommandBar::ToolClick, this, &FInicio::ToolClick);
}

bool FInicio::Carga()
{
    if (QScreen *s = QGuiApplication::primaryScreen())
        move(s->geometry().center() - rect().center());
    pos::CrearClaveOpcionesTerminal();
    // The shared databases: made where missing, then opened.
    const struct {
        const char *nombre;
        void (*crea)();
        void (*abre)();
    } compartidas[] = {
        {"Empresas de Torvex.mdb", data::CreaBDEmpresas, data::AbreBDEmpresas},
        {"Configuracion de Cajas.MDB", data::CreaBDCajas, data::AbreBDCajas},
        {"Configuracion de dispositivos.mdb", data::CreaBDDispositivos, data::AbreBDDispositivos},
    };
    // Creating and opening have separate catches, so a database that fails stops neither its own
    // opening nor the ones after it. A missing result shows up just below, as an empty list of
    // companies or tills.
    for (const auto &c : compartidas) {
        try {
            if (!pos::ExisteFicheroEnCarpeta(CarpetaPrograma(), QString::fromUtf8(c.nombre)))
                c.crea();
        } catch (const std::exception &) {
        }
        try {
            c.abre();
        } catch (const std::exception &) {
        }
    }
    // Companies are looked at first, so when both lists are empty the message names only the
    // company.
    const QString falta = pos::ListaEmpresas().isEmpty() ? QStringLiteral("al menos una empresa")
                          : pos::ListaCajas().isEmpty()  ? QStringLiteral("al menos una caja")
                                                         : QString();
    if (!falta.isEmpty()) {
        const int r = ui::dialogos().MsgBox(QStringLiteral("Faltan datos de configuración en el servidor, hay que "
                                                           "configurar\n") +
                                                falta + QStringLiteral("\n\n¿Desea ejecutar la aplicación de Servidor?"),
                                            ui::vbYesNo | ui::vbCritical, TituloServidor);
        // The terminal ends with either answer, as it cannot start without a company and a till.
        // Yes starts the server program before that.
        if (r == ui::vbYes)
            devices::lanzador().EjecutaPrograma(pos::ProgramaServidorTerminal);
        pos::CierraTerminal();
        return false;
    }
    cursorOcupado(true);
    // The order matters from the companies on: asignarCarpetaEmpresa() reads the ticked company,
    // and CargarListaUsuarios() loads nobody while the session has no company folder.
    CargarListaCajas();
    cargarListaEmpresas();
    asignarCarpetaEmpresa();
    CargarListaUsuarios();
    cursorOcupado(false);
    muestraEleccion();
    // Centred again at the height its choices took.
    if (QScreen *s = QGuiApplication::primaryScreen())
        move(s->geometry().center() - rect().center());
    return true;
}

void FInicio::ajustaAlto()
{
    // As wide as designed; as high as the choices' lines need at that width.
    QLayout *lay = layout();
    // The choices label wraps its text, so the height needed depends on the width. Invalidating
    // drops the sizes the layout has cached, which could still belong to the previous text.
    lay->invalidate();
    setFixedSize(ancho_, lay->hasHeightForWidth() ? lay->totalHeightForWidth(ancho_) : lay->totalSizeHint().height());
}

void FInicio::cargaLista(const QString &banda, const QString &prefijo, int primerId, const QString &recordado,
                         const QList<std::pair<QString, QString>> &entradas)
{
    CommandBarBand *b = barra_->Bands(banda);
    b->Clear();
    int id = primerId;
    // The key is a prefix letter plus the code: company 0001 becomes E0001. ToolClick() tells the
    // list from the letter, and mid(1) gives the code back.
    for (const auto &[codigo, descripcion] : entradas)
        b->Add(prefijo + codigo, descripcion)->setId(id++);
    desmarca(banda);
    if (b->Count() == 0)
        return;
    // The first entry is ticked unless the remembered code is found, so a list with entries leaves
    // here with one ticked. An empty list has already returned with none.
    CommandBarTool *elegida = b->Tool(0);
    if (!recordado.isEmpty())
        for (int i = 0; i < b->Count(); ++i)
            if (b->Tool(i)->Name().mid(1).compare(recordado, Qt::CaseInsensitive) == 0) {
                elegida = b->Tool(i);
                break;
            }
    elegida->setChecked(true);
}

void FInicio::cargarListaEmpresas()
{
    QList<std::pair<QString, QString>> e;
    for (const pos::EntradaLista &x : pos::ListaEmpresas())
        e.push_back({x.codigo, x.descripcion});
    // Company ids count from 2000, tills from 1000 and users from 3000, so tills and companies
    // keep apart from the next range while neither list passes 1000 entries.
    cargaLista(QStringLiteral("EMPRESAS"), QStringLiteral("E"), 2000, pos::EmpresaPropuesta(), e);
}

void FInicio::CargarListaCajas()
{
    QList<std::pair<QString, QString>> e;
    for (const pos::EntradaLista &x : pos::ListaCajas())
        e.push_back({x.codigo, x.descripcion});
    cargaLista(QStringLiteral("CAJAS"), QStringLiteral("C"), 1000,
               pos::LeeEleccionRecordada(QStringLiteral("CajaSeleccionada")), e);
    // The till ticked on loading, remembered or first, becomes the active one without waiting for
    // a click.
    pos::terminal().CajaActiva = Elegido(QStringLiteral("CAJAS"));
}

void FInicio::CargarListaUsuarios()
{
    CommandBarBand *b = barra_->Bands(QStringLiteral("USUARIOS"));
    b->Clear();
    // No user is proposed or kept: after each load one has to be chosen again. Without a company
    // folder the menu stays empty.
    usuarioElegido_.clear();
    if (sesion().CarpetaEmpresa.isEmpty())
        return;
    int id = 3000;
    for (const pos::EntradaLista &u : pos::CargarUsuariosTerminal())
        b->Add(QStringLiteral("R") + u.codigo, u.descripcion)->setId(id++);
}

QString FInicio::Elegido(const QString &banda) const
{
    const CommandBarBand *b = barra_->Bands(banda);
    // Returns the code without its prefix letter, or an empty string when nothing is ticked. Only
    // the first ticked entry counts, hence the need to keep a single one.
    for (int i = 0; b && i < b->Count(); ++i)
        if (b->Tool(i)->Checked())
            return b->Tool(i)->Name().mid(1);
    return {};
}

void FInicio::desmarca(const QString &banda)
{
    // Callers clear the whole menu and then tick one entry, which is what keeps Elegido() from
    // finding an earlier choice.
    CommandBarBand *b = barra_->Bands(banda);
    for (int i = 0; i < b->Count(); ++i)
        b->Tool(i)->setChecked(false);
}

void FInicio::asignarCarpetaEmpresa()
{
    const QString empresa = Elegido(QStringLiteral("EMPRESAS"));
    sesion().CarpetaEmpresa.clear();
    // A company that cannot be set leaves the folder empty, and the users menu then comes out
    // empty as well.
    if (!empresa.isEmpty() && !FijaEmpresaActiva(empresa))
        sesion().CarpetaEmpresa.clear();
    // The company is active only after a correct password.
    sesion().EmpresaActiva.clear();
}

void FInicio::muestraEleccion()
{
    const auto caption = [this](const QString &banda, const QString &prefijo) {
        // Elegido() gives only the code, so the prefix is put back to find the entry and its
        // caption.
        const QString codigo = Elegido(banda);
        const CommandBarTool *t = codigo.isEmpty() ? nullptr : barra_->Tools(prefijo + codigo);
        return t ? t->Caption() : QStringLiteral("(sin elegir)");
    };
    eleccion_->setText(QStringLiteral("Empresa: %1   ·   Caja: %2   ·   Usuario: %3")
                           .arg(caption(QStringLiteral("EMPRESAS"), QStringLiteral("E")),
                                caption(QStringLiteral("CAJAS"), QStringLiteral("C")),
                                caption(QStringLiteral("USUARIOS"), QStringLiteral("R"))));
    // The new names may need more or fewer lines, so the height is worked out after the text is
    // set.
    ajustaAlto();
}

void FInicio::marca(const QString &clave)
{
    if (CommandBarTool *t = barra_->Tools(clave))
        t->setChecked(true);
}

void FInicio::ToolClick(const QString &clave)
{
    // Fixed commands are matched by their full name before the prefixes are looked at. COPIA and
    // CONTROL also begin with C, the letter of the tills, and a till's key is accepted only if its
    // menu holds it.
    if (clave == QLatin1String("COPIA")) {
        pos::CierraTerminal();
        return;
    }
    if (clave == QLatin1String("ACTUALIZA")) {
        hide();
        devices::lanzador().EjecutaPrograma(QStringLiteral("LOFTERIN"), {QStringLiteral("QUINTAVO")});
        pos::CierraTerminal();
        return;
    }
    if (clave == QLatin1String("CONTROL")) {
        abreAuxiliar(QStringLiteral("control.exe"), {});
        return;
    }
    if (clave == QLatin1String("IMPRESORAS")) {
        abreAuxiliar(QStringLiteral("control.exe"), {QStringLiteral("printers")});
        return;
    }
    if (clave == QLatin1String("SALIR")) {
        pos::CierraTerminal();
        return;
    }
    const QChar prefijo = clave.isEmpty() ? QChar() : clave.front();
    if (prefijo == u'E' && barra_->Bands(QStringLiteral("EMPRESAS"))->Tool(clave)) {
        desmarca(QStringLiteral("EMPRESAS"));
        marca(clave);
        // A new company replaces what depends on it: first the folder, then the users read with
        // it. The typed password is dropped and its box hidden until a user is chosen again; the
        // till stays as it was.
        asignarCarpetaEmpresa();
        CargarListaUsuarios();
        txtclave_->clear();
        txtclave_->setVisible(false);
    } else if (prefijo == u'C' && barra_->Bands(QStringLiteral("CAJAS"))->Tool(clave)) {
        desmarca(QStringLiteral("CAJAS"));
        marca(clave);
        pos::terminal().CajaActiva = clave.mid(1);
    } else if (prefijo == u'R' && barra_->Bands(QStringLiteral("USUARIOS"))->Tool(clave)) {
        desmarca(QStringLiteral("USUARIOS"));
        marca(clave);
        usuarioElegido_ = clave.mid(1);
        // The user enters the session on being chosen; VendedorActivo takes the same code only
        // after the password has been accepted.
        sesion().UsuarioActivo = usuarioElegido_;
        sesion().NombreUsuarioSesion = barra_->Tools(clave)->Caption();
        txtclave_->setVisible(true);
        txtclave_->setFocus();
    } else {
        // A key that belongs to none of the lists changes no choice, so the line of choices is not
        // rewritten.
        return;
    }
    muestraEleccion();
}

bool FInicio::eventFilter(QObject *objeto, QEvent *evento)
{
    if (auto *boton = qobject_cast<QToolButton *>(objeto); boton && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter || tecla == Qt::Key_Down) {
            boton->showMenu();
            return true;
        }
        if (const qsizetype i = botones_.indexOf(boton); i >= 0 && (tecla == Qt::Key_Left || tecla == Qt::Key_Right)) {
            const qsizetype n = botones_.size();
            // The step wraps round at both ends. With four buttons, Left on the first gives (0 +
            // 3) % 4 = 3, the last one; adding n - 1 instead of taking 1 away keeps the index from
            // going below zero.
            botones_[(i + (tecla == Qt::Key_Right ? 1 : n - 1)) % n]->setFocus();
            return true;
        }
    }
    if (objeto == txtclave_ && evento->type() == QEvent::KeyPress) {
        const auto *k = static_cast<QKeyEvent *>(evento);
        // Each key typed in the password box copies the ticked till again, so the session starts
        // with the till the menu shows. With none ticked the earlier value stays.
        const QString caja = Elegido(QStringLiteral("CAJAS"));
        if (!caja.isEmpty())
            pos::terminal().CajaActiva = caja;
        if (k->key() == Qt::Key_Escape) {
            txtclave_->setVisible(false);
            return true;
        }
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            if (comprobarClave()) {
                iniciarSesionTerminal();
            } else if (intento_ >= maximoIntentos_) {
                ui::dialogos().MsgBox(QStringLiteral("Número de intentos agotados, se procede a finalizar la aplicación"),
                                      ui::vbOKOnly | ui::vbCritical, QStringLiteral("Quintavo Terminal"));
                pos::CierraTerminal();
            } else {
                ++intento_;
            }
            return true;
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

bool FInicio::comprobarClave()
{
    const pos::ResultadoClave r = pos::ComprobarClaveTerminal(usuarioElegido_, txtclave_->text());
    if (r == pos::ResultadoClave::Correcta)
        return true;
    ui::dialogos().MsgBox(QStringLiteral("El nombre de usuario o el password no son correctos. Es su intento %1 de %2")
                              .arg(intento_)
                              .arg(maximoIntentos_),
                          ui::vbOKOnly | ui::vbInformation,
                          r == pos::ResultadoClave::UsuarioDesconocido ? QStringLiteral("USUARIO DESCONOCIDO")
                                                                        : QStringLiteral("PASSWORD INCORRECTO"));
    // A failed attempt leaves the box empty and focused for the next one; the counting is left to
    // eventFilter().
    txtclave_->clear();
    txtclave_->setFocus();
    return false;
}

// True when the user chose to start the server program (the terminal then ends).
bool FInicio::preguntaServidor(const QString &texto)
{
    // Only starts the server program; ending the terminal is left to the caller.
    const int r = ui::dialogos().MsgBox(texto + QStringLiteral("\n¿Desea ejecutar la aplicación de Servidor?"),
                                        ui::vbYesNo | ui::vbCritical, TituloServidor);
    if (r != ui::vbYes)
        return false;
    devices::lanzador().EjecutaPrograma(pos::ProgramaServidorTerminal);
    return true;
}

void FInicio::iniciarSesionTerminal()
{
    cursorOcupado(true);
    const QString empresa = Elegido(QStringLiteral("EMPRESAS"));
    // Set again because asignarCarpetaEmpresa() left the session without an active company until
    // the password was accepted.
    FijaEmpresaActiva(empresa);
    // Nothing of a company a tool left half done (a currency conversion) is
    // opened: the office's program finishes it.
    if (const QString cortada = data::CompruebaHerramientasCortadas(); !cortada.isEmpty()) {
        // The wait cursor comes off before the question is shown. Answering No returns to this
        // window, where another company can be chosen.
        cursorOcupado(false);
        if (preguntaServidor(cortada))
            pos::CierraTerminal();
        return;
    }
    // Stored only after the password and the check for unfinished tools, so an attempt stopped
    // earlier does not change what the next start proposes.
    pos::RecuerdaEleccion(QStringLiteral("EmpresaSeleccionada"), empresa);
    pos::RecuerdaEleccion(QStringLiteral("CajaSeleccionada"), pos::terminal().CajaActiva);
    pos::terminal().VendedorActivo = sesion().UsuarioActivo;
    const QString sinCliente = pos::ProblemaClienteCaja(pos::terminal().CajaActiva);
    if (!sinCliente.isEmpty()) {
        cursorOcupado(false);
        // The answer is not looked at: without a valid client for the till the terminal ends
        // either way. For the device group below, No goes back to the window instead.
        preguntaServidor(sinCliente);
        pos::CierraTerminal();
        return;
    }
    const QString sinGrupo = pos::ProblemaGrupoDispositivos(pos::terminal().CajaActiva);
    cursorOcupado(false);
    if (!sinGrupo.isEmpty()) {
        if (preguntaServidor(sinGrupo))
            pos::CierraTerminal();
        return;
    }
    // Whoever receives Entrada runs with this window already closed.
    close();
    emit Entrada();
}

} // namespace torvex::quintavo
