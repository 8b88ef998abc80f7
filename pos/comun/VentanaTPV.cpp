/*
 * Gives the point of sale's maintenance windows a common frame and the helpers they share. Side
 * bar clicks, Alt keys and hidden buttons all end in Ejecuta, which closes the window or passes
 * the command to the derived class through Orden. A filter on the whole application turns Enter
 * into Tab inside the window. Saving rests on the row as it was read: the caller keeps those
 * values and hands them to GrabaFila, which writes only while the stored row still matches.
 * Printing and searching pass their data through session-wide records, filled before the dialog
 * opens.
 */
#include "pos/comun/VentanaTPV.h"

#include "data/empresa/BarraPrincipal.h"

#include "data/Filas.h"
#include "platform/core/ProgramFolder.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Error.h"
#include "platform/devices/Lanzador.h"
#include "platform/report/DialogoInforme.h"
#include "platform/report/ParametrosInforme.h"
#include "platform/report/TrabajoInforme.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/Formats.h"
#include "platform/ui/SideBar.h"
#include "platform/ui/SideBarGroup.h"
#include "platform/ui/Toma.h"
#include "platform/ui/VigiaCifras.h"
#include "session/busqueda/LISEM.h"
#include "session/busqueda/ValoresBusqueda.h"
#include "session/inicio/AyudasVentana.h"
#include "session/inicio/VersionPrograma.h"
#include "session/mando/CatalogoVentanas.h"
#include "session/mando/TerminalesAbiertos.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QShortcut>
#include <QStyle>
#include <QVBoxLayout>

namespace torvex::pos {

namespace {

struct DatosComando {
    const char *objeto, *caption, *clave;
    Qt::Key tecla;
    QStyle::StandardPixmap icono;
};

// Indexed by the Comando value, so the rows must stand in the order of that enum from Nuevo to
// Salir. A row out of place would give a button and its Alt key the caption of one command and the
// action of another.
constexpr DatosComando comandos[] = {
    {"CmdNuevo", "&Nuevo", "Nuevo", Qt::Key_N, QStyle::SP_FileIcon},
    {"CmdGrabar", "&Grabar", "Grabar", Qt::Key_G, QStyle::SP_DialogSaveButton},
    {"CmdBorrar", "&Borrar", "Borrar", Qt::Key_B, QStyle::SP_TrashIcon},
    {"CmdListado", "&Listado", "Listado", Qt::Key_L, QStyle::SP_FileDialogDetailedView},
    {"CmdSalir", "&Salir", "Salir", Qt::Key_S, QStyle::SP_DialogCloseButton},
};

// Climbs the parents because the focus inside a grid is often on a child of the view, such as a
// cell editor, and not on the view itself.
bool enRejilla(const QWidget *w)
{
    for (; w; w = w->parentWidget())
        if (qobject_cast<const QAbstractItemView *>(w))
            return true;
    return false;
}

} // namespace

QString VentanaTPV::TituloMensajes() { return QStringLiteral("QuintavServer.- Terminal Punto de Venta"); }

// The text in bajo serves twice: as given in the bottom strip, trimmed as the window title. datos_
// is left empty here, and no virtual is called, since the derived part does not exist yet; the
// first focus therefore waits for showEvent.
VentanaTPV::VentanaTPV(const QString &nombre, const QString &grupo, const QString &bajo, const QString &tema,
                       QWidget *padre)
    : QWidget(padre, Qt::Window), datos_(new QWidget(this)), barra_(new ui::SideBar(this)),
      bajo_(new QLabel(bajo, this)), imgob_(new QLabel(this)), tema_(tema)
{
    setObjectName(nombre);
    setWindowTitle(bajo.trimmed());
    barra_->setObjectName(QStringLiteral("SSListBar1"));
    barra_->setIconSize(24);
    barra_->setTodoALaVista(true);
    barra_->setFixedWidth(ui::TwipsAPixeles(1950));
    ui::SideBarGroup *g = barra_->AddGroup(grupo, grupo);
    auto *filaBotones = new QHBoxLayout;
    filaBotones->addStretch(1);
    for (int c = Nuevo; c <= Salir; ++c) {
        const DatosComando &d = comandos[c];
        const QIcon icono = style()->standardIcon(d.icono);
        // Help is no Comando, so it has no row in the table; it is slipped in here to stand just
        // above Salir.
        if (c == Salir)
            g->Add(QStringLiteral("AYUDA"), QStringLiteral("Ayuda"), style()->standardIcon(QStyle::SP_DialogHelpButton));
        g->Add(QString::fromLatin1(d.clave), QString::fromLatin1(d.caption), icono);
        auto *b = new QPushButton(QString::fromLatin1(d.caption), this);
        b->setObjectName(QString::fromLatin1(d.objeto));
        b->setAutoDefault(false);
        b->hide(); // below the visible part of the window: the side bar is what the user sees
        connect(b, &QPushButton::clicked, this, [this, c] { Ejecuta(Comando(c)); });
        filaBotones->addWidget(b);
        botones_[c] = b;
        // Qt does not fire the & access key of a hidden button, so each command needs a shortcut
        // of its own.
        auto *atajo = new QShortcut(QKeySequence(Qt::ALT | d.tecla), this);
        connect(atajo, &QShortcut::activated, this, [this, c] { Ejecuta(Comando(c)); });
    }
    connect(barra_, &ui::SideBar::ItemClick, this, [this](const QString &, const QString &clave) { alPulsarLateral(clave); });

    bajo_->setObjectName(QStringLiteral("BAJO"));
    bajo_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    bajo_->setStyleSheet(QStringLiteral("QLabel#BAJO { background: #2b4160; color: white; font-weight: bold; }"));
    bajo_->setMinimumHeight(ui::TwipsAPixeles(400, Qt::Vertical));
    imgob_->setObjectName(QStringLiteral("imgob"));
    imgob_->setPixmap(style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(24, 24));
    imgob_->setToolTip(QStringLiteral("QuintavServer.- Ver.") + QString::number(session::VersionMayor) + u'.'
                       + QString::number(session::VersionMenor) + QStringLiteral(" Build ")
                       + QString::number(session::VersionRevision));
    auto *abajo = new QHBoxLayout;
    abajo->addWidget(bajo_, 1);
    abajo->addWidget(imgob_);

    auto *arriba = new QHBoxLayout;
    arriba->addWidget(datos_, 1);
    arriba->addWidget(barra_);
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(2, 2, 2, 2);
    l->addLayout(arriba, 1);
    l->addLayout(filaBotones);
    l->addLayout(abajo);

    // Set on the application and not on this window, so that keys are seen for every child, those
    // created later by the derived class included. eventFilter must then sort out what belongs to
    // other windows.
    qApp->installEventFilter(this);
}

VentanaTPV::~VentanaTPV() { qApp->removeEventFilter(this); }

void VentanaTPV::Ejecuta(Comando c)
{
    // Leaving skips the check of the boxes, so a box with unacceptable typing cannot keep the user
    // in the window.
    if (c == Salir)
        close();
    // A command reached from a box not left (the side bar, an access key)
    // takes its typing as leaving it would.
    else if (ui::CajasAdmitidas(this))
        Orden(c);
}

void VentanaTPV::alPulsarLateral(const QString &clave)
{
    // Keys as the side bar gives them, letter case included.
    for (int c = Nuevo; c <= Salir; ++c) {
        if (clave == QLatin1String(comandos[c].clave)) {
            Ejecuta(Comando(c));
            return;
        }
    }
    if (clave == QLatin1String("AYUDA")) {
        Puntero ocupado(Qt::BusyCursor);
        devices::lanzador().MuestraAyuda(tema_);
    }
}

// Checks the values in key order and stops at the first text too long: 31 characters for a field
// of 30 give the message and false. Names the table lacks and fields that are not text are passed
// over. GrabaFila does not make this check itself.
bool VentanaTPV::CabeEnCampos(const dao::RecordsetRef &rs, const QVariantMap &valores,
                              const QHash<QString, QString> &etiquetas)
{
    for (auto it = valores.cbegin(); it != valores.cend(); ++it) {
        if (!rs->hasField(it.key()))
            continue;
        const int i = rs->fieldIndex(it.key());
        if (rs->fieldType(i) != dao::FieldType::Text || it.value().toString().size() <= rs->fieldSize(i))
            continue;
        ui::dialogos().MsgBox(QStringLiteral("El campo «%1» admite como máximo %2 caracteres.")
                                  .arg(etiquetas.value(it.key(), it.key()))
                                  .arg(rs->fieldSize(i)),
                              ui::vbExclamation, TituloMensajes());
        return false;
    }
    return true;
}

bool VentanaTPV::GrabaFila(const dao::RecordsetRef &rs, const QString &indice, const QString &codigo,
                           const std::optional<QVariantList> &leida, const QVariantMap &valores, const QString &que)
{
    const std::optional<QVariantList> ahora = data::ValoresDeFila(rs, indice, {codigo});
    // One comparison covers three cases: the row was changed, it was deleted (leida holds values,
    // ahora none), or another workstation created the code meanwhile (leida empty, ahora not). Two
    // empty values are equal, which lets a new code through.
    if (ahora != leida) {
        ui::dialogos().MsgBox(QStringLiteral("Otro puesto ha grabado %1 %2 desde que se leyó en esta ventana. Vuelva a "
                                             "leer %1 antes de grabar sus cambios.")
                                  .arg(que, codigo),
                              ui::vbExclamation, TituloMensajes());
        return false;
    }
    // Asked only when the row already exists; a new one is added without it.
    if (ahora && !session::CompruebaTerminalesAbiertos())
        return false; // the guard has told the user; the window keeps the changes
    try {
        // Fields missing from the table are skipped, so valores may carry names this recordset
        // does not have. A data error ends in a message and false, and the caller can tell that
        // nothing was confirmed as saved.
        data::EditaOAnadeFila(rs, indice, {codigo}, [&] {
            for (auto it = valores.cbegin(); it != valores.cend(); ++it)
                if (rs->hasField(it.key()))
                    rs->setValue(it.key(), it.value());
        });
    } catch (const dao::Error &e) {
        ui::dialogos().MsgBox(QStringLiteral("No se ha grabado %1 %2: %3").arg(que, codigo, e.description()),
                              ui::vbExclamation, TituloMensajes());
        return false;
    }
    return true;
}

void VentanaTPV::AbreVentana(const QString &nombre)
{
    {
        // The inner block ends the busy pointer before the window is activated again.
        Puntero ocupado(Qt::BusyCursor);
        session::CatalogoVentanas::instancia().MuestraModal(nombre, this);
    }
    activateWindow();
}

void VentanaTPV::Imprime(const QString &plantilla, const QString &titulo, const QStringList &bases)
{
    report::ParametrosInforme &p = report::parametrosInforme();
    p.InformePlantilla = report::RutaPlantilla(plantilla).value_or(QString());
    // The bases go in from position 1, leaving position 0 untouched: two names fill positions 1
    // and 2. Names beyond the end of InformeBases are dropped.
    for (int i = 0; i < bases.size() && i + 1 < int(p.InformeBases.size()); ++i)
        p.InformeBases[size_t(i + 1)] = bases[i];
    p.InformeTitulo = titulo;
    report::MuestraDialogoInforme(this);
}

// Returning true swallows the event; false lets it go on its normal way. Each test below narrows
// the keys down to a plain Enter on the focused control of this window, when it is the active one.
bool VentanaTPV::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == imgob_ && evento->type() == QEvent::MouseButtonPress) {
        session::ArrastraVentana(this);
        return true;
    }
    if (evento->type() != QEvent::KeyPress)
        return false;
    auto *w = qobject_cast<QWidget *>(objeto);
    if (!w || w->window() != this || !isActiveWindow())
        return false;
    const auto *tecla = static_cast<QKeyEvent *>(evento);
    // The keypad's Enter carries KeypadModifier, so that one is masked out; Enter with Shift, Ctrl
    // or Alt is left alone.
    if ((tecla->key() != Qt::Key_Return && tecla->key() != Qt::Key_Enter) || tecla->modifiers() & ~Qt::KeypadModifier)
        return false;
    // The key reaches the focused control first, through its parents.
    if (w != QApplication::focusWidget())
        return false;
    // Grids keep Enter for themselves, and so does anything in pasanEnter_ or inside a widget
    // listed there.
    if (enRejilla(w))
        return false;
    for (QWidget *p = w; p && p != this; p = p->parentWidget())
        if (pasanEnter_.contains(p))
            return false;
    // A figure box shows what it took as its kind writes it.
    if (auto *caja = qobject_cast<QLineEdit *>(w))
        if (const auto n = ui::CifraDe(caja))
            ui::MuestraCifra(caja, *n);
    // Posted, so the Tab is handled after this Enter is finished, and moves the focus as a typed
    // one would. The queue owns and deletes the event. It comes back through this filter but
    // passes, not being Enter.
    QCoreApplication::postEvent(w, new QKeyEvent(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t")));
    return true;
}

bool VentanaTPV::event(QEvent *evento)
{
    // The main window's status bar names the window in use, as the other
    // maintenance windows have it.
    if (evento->type() == QEvent::WindowActivate)
        data::MensajeBarraPrincipal(bajo_->text());
    return QWidget::event(evento);
}

void VentanaTPV::showEvent(QShowEvent *evento)
{
    QWidget::showEvent(evento);
    // Centring and first focus happen only the first time; a window hidden and shown again keeps
    // its place and its focus.
    if (centrada_)
        return;
    centrada_ = true;
    session::CentraEnEspacioTrabajo(this);
    // The side bar comes first in the tab order: without this the first
    // key typed would go to it, and be lost.
    if (QWidget *campo = CampoInicial())
        campo->setFocus();
}

// Qt keeps override pointers on a stack, so these objects may be nested. Each takes off the top
// one when its scope ends, by return or exception too.
Puntero::Puntero(Qt::CursorShape forma) { QApplication::setOverrideCursor(forma); }

Puntero::~Puntero() { QApplication::restoreOverrideCursor(); }

// Null gives empty text. A double is written with the fewest digits that read back to the same
// value, without exponent or thousands separators: 1234.5 becomes "1234,5" when the session has no
// decimal sign set.
QString TextoDeValor(const QVariant &v)
{
    if (v.isNull())
        return QString();
    if (v.typeId() != QMetaType::Double)
        return v.toString();
    QString t = QString::number(v.toDouble(), 'f', QLocale::FloatingPointShortest);
    return t.replace(u'.', sesion().DecimalDelSistema.isEmpty() ? QStringLiteral(",") : sesion().DecimalDelSistema);
}

QString EligeEnLista(int tipo, QWidget *padre)
{
    session::ValoresBusqueda &v = session::busqueda();
    v.TipoBusqueda = tipo;
    // Cleared before the list opens, so that closing it without a choice returns empty text and
    // not an earlier code; cleared again afterwards so the choice does not linger in the shared
    // record.
    v.CodigoSeleccionado.clear();
    {
        Puntero ocupado(Qt::BusyCursor);
        session::LISEM::Muestra(padre);
    }
    const QString elegido = v.CodigoSeleccionado;
    v.CodigoSeleccionado.clear();
    if (padre)
        padre->activateWindow();
    return elegido;
}

// Reads the number at the start of the text and ignores the rest: "12.5 kg" gives 12.5, ".5" gives
// 0.5, "abc" and empty text give 0. Only the point counts as decimal sign, so "12,5" gives 12.
double NumeroInicial(const QString &texto)
{
    static const QRegularExpression numero(QStringLiteral("^\\s*[-+]?(\\d+\\.?\\d*|\\.\\d+)"));
    const QRegularExpressionMatch m = numero.match(texto);
    return m.hasMatch() ? m.captured(0).trimmed().toDouble() : 0;
}

} // namespace torvex::pos
