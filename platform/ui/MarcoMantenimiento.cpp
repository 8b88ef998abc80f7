/*
 * Routes a maintenance window's commands and field keys. Side bar items, buttons and Alt shortcuts
 * all end in Ejecuta, which drops a disabled command, checks the boxes before Grabar and emits the
 * command's signal. An event filter on the application sees keys ahead of the controls: Enter in a
 * field formats a figure where one is expected and posts a Tab, which comes back through the same
 * filter and then moves the focus. The same filter keeps the shortcuts in step with the buttons'
 * visibility and, on the frame's first show, announces the text limits and fits the window to the
 * screen.
 */
#include "platform/ui/MarcoMantenimiento.h"
#include "platform/ui/VigiaCifras.h"

#include "platform/ui/VentanasEnPantalla.h"

#include "platform/core/Codigos.h"
#include "platform/core/Sesion.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/Formats.h"
#include "platform/ui/SideBar.h"
#include "platform/ui/SideBarGroup.h"
#include "platform/ui/SideBarItem.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QStyle>
#include <QTextEdit>
#include <QTimer>
#include <QFocusEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace torvex::ui {

namespace {

// One command's fixed data: caption with its access key mark, object name of its button, letter
// used with Alt, and standard icon. Captions are read as UTF-8.
struct DatosComando {
    const char *caption;
    const char *objeto;
    Qt::Key tecla;
    QStyle::StandardPixmap icono;
};

const DatosComando &datos(MarcoMantenimiento::Comando c)
{
    // Rows follow the order of the Comando enum, because the value itself is the index: Borrar is
    // 2 and takes the third row. A command added or moved in the enum must be added or moved here
    // too.
    static const DatosComando d[] = {
        {"&Nuevo", "Command1", Qt::Key_N, QStyle::SP_FileIcon},
        {"&Grabar", "Command2", Qt::Key_G, QStyle::SP_DialogSaveButton},
        {"&Borrar", "Command3", Qt::Key_B, QStyle::SP_TrashIcon},
        {"&Listado", "Command4", Qt::Key_L, QStyle::SP_FileDialogDetailedView},
        {"Ayuda", "", Qt::Key_unknown, QStyle::SP_DialogHelpButton},
        {"&Salir", "Command5", Qt::Key_S, QStyle::SP_DialogCloseButton},
    };
    return d[c];
}

// Order in which the constructor adds the side bar items and lays out the buttons.
constexpr MarcoMantenimiento::Comando todos[] = {MarcoMantenimiento::Nuevo,   MarcoMantenimiento::Grabar,
                                                 MarcoMantenimiento::Borrar,  MarcoMantenimiento::Listado,
                                                 MarcoMantenimiento::Ayuda,   MarcoMantenimiento::Salir};

// Names of dynamic properties set on a box itself, so the static setters need no frame and the
// frame can still read the mark later.
constexpr const char *kLimiteAnunciado = "torvexLimiteAnunciado";
constexpr const char *kIntroPropio = "torvexIntroPropio";

// "1 carácter", "3 caracteres".
QString caracteres(int n)
{
    return n == 1 ? QStringLiteral("1 carácter") : QStringLiteral("%1 caracteres").arg(n);
}

// Posted rather than sent, so the Tab is handled after the current Enter has finished. The event
// must come from the heap, as Qt's queue takes ownership of it and deletes it.
void postTab(QWidget *w)
{
    QCoreApplication::postEvent(w, new QKeyEvent(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t")));
}

} // namespace

// The three widgets made here get the frame as parent, which deletes them; the layouts further
// down only place them.
MarcoMantenimiento::MarcoMantenimiento(QWidget *padre)
    : QWidget(padre), campos_(new QWidget(this)), barra_(new SideBar(this)), titulo_(new QLabel(this))
{
    campos_->setObjectName(QStringLiteral("campos"));
    barra_->setObjectName(QStringLiteral("SSListBar1"));
    titulo_->setObjectName(QStringLiteral("BAJO"));
    titulo_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    titulo_->setTextFormat(Qt::PlainText);
    titulo_->setMinimumHeight(TwipsAPixeles(300, Qt::Vertical));
    titulo_->setStyleSheet(QStringLiteral("QLabel#BAJO { background: #2b4160; color: white; font-weight: bold; }"));

    barra_->setIconSize(24);
    barra_->setTodoALaVista(true);
    SideBarGroup *g = barra_->AddGroup(QString(), QString());
    for (Comando c : todos) {
        const DatosComando &d = datos(c);
        const QIcon icono = style()->standardIcon(d.icono);
        g->Add(ClaveDe(c), QString::fromUtf8(d.caption), icono);
        // Ayuda stops here with just its side bar item, so its entries in botones_ and atajos_
        // stay null. Code that walks either array has to test for that.
        if (c == Ayuda)
            continue;
        auto *b = new QPushButton(QString::fromUtf8(d.caption), this);
        b->setObjectName(QString::fromLatin1(d.objeto));
        b->setAutoDefault(false);
        b->hide();
        connect(b, &QPushButton::clicked, this, [this, c] { Ejecuta(c); });
        botones_[c] = b;
        // A hidden button takes no access key: the frame keeps it for it.
        auto *a = new QShortcut(QKeySequence(Qt::ALT | d.tecla), this);
        a->setContext(Qt::WindowShortcut);
        connect(a, &QShortcut::activated, this, [this, c] { Ejecuta(c); });
        atajos_[c] = a;
    }
    connect(barra_, &SideBar::ItemClick, this, &MarcoMantenimiento::alPulsarLateral);

    // The fields scroll when the screen is smaller than the window's design;
    // the side bar and the buttons never do.
    desplazable_ = new QScrollArea(this);
    desplazable_->setObjectName(QStringLiteral("desplazamientoCampos"));
    desplazable_->setFrameShape(QFrame::NoFrame);
    desplazable_->setWidgetResizable(true);
    // The scroll area takes campos_ over as its child. It remains a descendant of the frame, so
    // findChildren and isAncestorOf still reach the fields.
    desplazable_->setWidget(campos_);
    auto *arriba = new QHBoxLayout;
    arriba->setContentsMargins(0, 0, 0, 0);
    arriba->addWidget(desplazable_, 1);
    arriba->addWidget(barra_);
    barra_->setFixedWidth(TwipsAPixeles(1950));

    auto *filaBotones = new QHBoxLayout;
    filaBotones->addStretch(1);
    for (Comando c : todos) {
        if (botones_[c])
            filaBotones->addWidget(botones_[c]);
    }

    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(2);
    l->addLayout(arriba, 1);
    l->addLayout(filaBotones);
    l->addWidget(titulo_);

    // On the application, not on the frame, so that keys meant for any field are seen first,
    // including fields added after this point. Qt drops the filter when the frame is destroyed.
    qApp->installEventFilter(this);
    ajustaAtajos();
}

MarcoMantenimiento::~MarcoMantenimiento() = default;

QPushButton *MarcoMantenimiento::Boton(Comando c) const { return botones_[c]; }

QString MarcoMantenimiento::ClaveDe(Comando c)
{
    switch (c) {
    case Nuevo:
        return QStringLiteral("NUEVO");
    case Grabar:
        return QStringLiteral("GRABAR");
    case Borrar:
        return QStringLiteral("BORRAR");
    case Listado:
        return QStringLiteral("LISTADO");
    case Ayuda:
        return QStringLiteral("AYUDA");
    case Salir:
        return QStringLiteral("SALIR");
    }
    return QString();
}

void MarcoMantenimiento::FijaTitulo(const QString &titulo)
{
    titulo_->setText(titulo);
    setWindowTitle(titulo.trimmed());
}

QString MarcoMantenimiento::Titulo() const { return titulo_->text(); }

void MarcoMantenimiento::FijaGrupo(const QString &caption) { barra_->Groups(1)->setCaption(caption); }

void MarcoMantenimiento::FijaClaveNuevo(const QString &clave)
{
    // Groups are counted from 1, and the constructor adds the one that holds the commands.
    SideBarGroup *g = barra_->Groups(1);
    SideBarItem *viejo = g->Item(claveNuevo_);
    if (!viejo || clave == claveNuevo_)
        return;
    // Icon and state are read before Remove, since the item is not to be used after it.
    const QIcon icono = viejo->item()->icon();
    const bool on = viejo->Enabled();
    g->Remove(claveNuevo_);
    claveNuevo_ = clave;
    // Position 1 puts the item back at the top, where Nuevo was. claveNuevo_ is already the new
    // key by now, so later clicks and HabilitaComando find the item under it.
    g->Add(clave, QString::fromUtf8(datos(Nuevo).caption), icono, 1)->setEnabled(on);
}

void MarcoMantenimiento::HabilitaComando(Comando c, bool on)
{
    habilitado_[c] = on;
    if (botones_[c])
        botones_[c]->setEnabled(on);
    // Nuevo is looked up by its current key, which FijaClaveNuevo may have changed from what
    // ClaveDe gives.
    if (SideBarItem *it = barra_->Groups(1)->Item(c == Nuevo ? claveNuevo_ : ClaveDe(c)))
        it->setEnabled(on);
    ajustaAtajos();
}

bool MarcoMantenimiento::ComandoHabilitado(Comando c) const { return habilitado_[c]; }

void MarcoMantenimiento::Ejecuta(Comando c)
{
    if (!habilitado_[c])
        return;
    switch (c) {
    case Nuevo:
        emit ComandoNuevo();
        break;
    case Grabar:
        // A box with an unacceptable figure stops the command before its signal, so the window's
        // saving code does not run.
        if (!numerosAdmitidos())
            return;
        emit ComandoGrabar();
        break;
    case Borrar:
        emit ComandoBorrar();
        break;
    case Listado:
        emit ComandoListado();
        break;
    case Ayuda:
        emit ComandoAyuda();
        break;
    case Salir:
        // The signal goes first and cierraAlSalir_ is read after it, so a directly connected slot
        // can still call setCierraAlSalir(false) to keep the window open.
        emit ComandoSalir();
        if (cierraAlSalir_)
            window()->close();
        break;
    }
}

void MarcoMantenimiento::MuestraBotones(bool on)
{
    for (QPushButton *b : botones_) {
        if (b)
            b->setVisible(on);
    }
    ajustaAtajos();
}

void MarcoMantenimiento::ajustaAtajos()
{
    // The frame's access keys stand in only for hidden buttons; a shown
    // button answers its own, and two owners would make the key ambiguous.
    for (Comando c : todos) {
        // A button and its shortcut are created together, so a shortcut that is not null
        // guarantees the button. isHidden tells whether the button itself was hidden; it is false
        // for a shown button whose window is not on screen yet.
        if (atajos_[c])
            atajos_[c]->setEnabled(habilitado_[c] && botones_[c]->isHidden());
    }
}

void MarcoMantenimiento::alPulsarLateral(const QString &, const QString &clave)
{
    // Compared with the current key rather than ClaveDe(Nuevo), and before the fixed keys. A key
    // that matches no command goes out through ComandoLateral.
    if (clave == claveNuevo_) {
        Ejecuta(Nuevo);
        return;
    }
    for (Comando c : {Grabar, Borrar, Listado, Ayuda, Salir}) {
        if (clave == ClaveDe(c)) {
            Ejecuta(c);
            return;
        }
    }
    emit ComandoLateral(clave);
}

QString MarcoMantenimiento::ProponeCodigo(const QString &codigoMayor, int anchura)
{
    // Leading digits as text, so that no width overflows a number.
    QString digitos;
    const QString t = codigoMayor.trimmed();
    // Compared with '0' to '9' directly, so digits of other scripts end the number.
    for (QChar c : t) {
        if (c < u'0' || c > u'9')
            break;
        digitos += c;
    }
    // Leading zeros go but one digit stays: "0041" becomes "41" and "000" becomes "0". They would
    // otherwise count against the width below.
    while (digitos.size() > 1 && digitos.startsWith(u'0'))
        digitos.remove(0, 1);
    if (digitos.isEmpty())
        digitos = QStringLiteral("0");
    // Adds one by hand from the right: each 9 turns to 0 and carries on. "1299" becomes "1200"
    // with i at the 2, which then gives "1300".
    qsizetype i = digitos.size() - 1;
    while (i >= 0 && digitos[i] == u'9') {
        digitos[i] = u'0';
        --i;
    }
    // Here i is below 0 only when all the digits were 9: "99" is now "00" and becomes "100".
    if (i < 0)
        digitos.prepend(u'1');
    else
        digitos[i] = QChar(digitos[i].unicode() + 1);
    // With width 3, "999" gives "1000", four digits, so the result is empty and the caller must
    // allow for having no proposal.
    if (digitos.size() > anchura)
        return QString();
    return RELLENACODIGO(digitos, anchura);
}

void MarcoMantenimiento::anunciaLimites()
{
    // A box that holds a field of limited size says so, and text typed or
    // pasted past the limit is announced instead of being cut silently.
    for (QLineEdit *caja : findChildren<QLineEdit *>()) {
        // 32767 is the length QLineEdit has by default, so such a box has no limit of its own. A
        // box with an input mask takes its length from the mask.
        const int maximo = caja->maxLength();
        if (maximo >= 32767 || !caja->inputMask().isEmpty() || caja->isReadOnly())
            continue;
        // A box whose window names its field keeps the window's words.
        if (caja->property(kLimiteAnunciado).toBool())
            continue;
        AnunciaLimite(caja, QStringLiteral("Esta casilla admite %1 como máximo: lo que pasaba de ahí no se ha escrito.")
                                .arg(caracteres(maximo)));
    }
}

void MarcoMantenimiento::AnunciaLimite(QLineEdit *caja, const QString &aviso, const QString &titulo, int icono)
{
    // The mark is what makes anunciaLimites skip this box on the first show, so a window's own
    // message has to be set before then.
    caja->setProperty(kLimiteAnunciado, true);
    if (caja->toolTip().isEmpty())
        caja->setToolTip(QStringLiteral("Hasta %1").arg(caracteres(caja->maxLength())));
    // The box is also the connection's context, so the connection ends with it. The message and
    // title are captured by value because they outlive this call.
    QObject::connect(caja, &QLineEdit::inputRejected, caja, [caja, aviso, titulo, icono] {
        // Only a key or a paste past the limit: other keys a box refuses say nothing.
        if (caja->text().size() < caja->maxLength())
            return;
        dialogos().MsgBox(aviso, vbOKOnly | icono, titulo);
    });
}

void MarcoMantenimiento::ajustaAPantalla()
{
    // The window that holds it grows, as far as its screen allows, before
    // its fields are left to scroll: also where the program has not set
    // every window to do so.
    EncajaEnPantalla(window());
}

bool MarcoMantenimiento::numerosAdmitidos()
{
    // Each box is judged by what it takes, as leaving it judges it.
    return CajasAdmitidas(this);
}

void MarcoMantenimiento::IntroPropio(QLineEdit *caja)
{
    caja->setProperty(kIntroPropio, true);
}

void MarcoMantenimiento::ReformateaNumero(QLineEdit *caja, const QString &mascara)
{
    // Without a readable figure, an empty box included, the text is left as typed.
    const std::optional<double> n = CifraDe(caja);
    if (!n)
        return;
    const QString texto = FormateaNumero(*n, mascara);
    // Setting the same text again would still move the caret and clear the undo history.
    if (texto != caja->text())
        caja->setText(texto);
}

bool MarcoMantenimiento::eventFilter(QObject *objeto, QEvent *evento)
{
    const auto tipo = evento->type();
    // Catches a button shown or hidden directly through Boton(), not just through MuestraBotones.
    if (tipo == QEvent::ShowToParent || tipo == QEvent::HideToParent) {
        if (std::find(std::begin(botones_), std::end(botones_), objeto) != std::end(botones_))
            ajustaAtajos();
        return false;
    }
    // Done at the first show because the window adds its fields after the constructor has run. The
    // flag keeps a later show from connecting each limit message again.
    if (tipo == QEvent::Show && objeto == this && !limitesAnunciados_) {
        limitesAnunciados_ = true;
        anunciaLimites();
        ajustaAPantalla();
        return false;
    }
    if (tipo != QEvent::KeyPress || !enterComoTab_)
        return false;
    // The application filter also sees keys for objects that are not widgets, such as the native
    // window, and for other windows; those pass untouched.
    auto *w = qobject_cast<QWidget *>(objeto);
    if (!w || (w != this && !isAncestorOf(w)))
        return false;
    return teclaDeCampo(w, static_cast<QKeyEvent *>(evento));
}

bool MarcoMantenimiento::teclaDeCampo(QWidget *w, QKeyEvent *tecla)
{
    // Cell editors are children of their view, so the whole parent chain is walked, not just the
    // widget itself.
    for (QWidget *p = w; p && p != this; p = p->parentWidget()) {
        if (qobject_cast<QAbstractItemView *>(p))
            return false;
    }
    // The keypad flag is dropped so that the keypad's Enter counts as a plain one. Shift, Ctrl or
    // Alt with Enter still leaves the key to the control.
    const Qt::KeyboardModifiers mods = tecla->modifiers() & ~Qt::KeypadModifier;
    auto *caja = qobject_cast<QLineEdit *>(w);
    const Qt::Alignment h = caja ? (caja->alignment() & Qt::AlignHorizontal_Mask) : Qt::Alignment();
    const bool centrada = caja && (h & Qt::AlignHCenter);
    // A box of an amount, a quantity or a percentage, which the watch has
    // judged by now, is shown in the window's format as it is left.
    const std::optional<TipoCifra> cifra = caja && !caja->isReadOnly() ? TipoDeCaja(caja) : std::nullopt;
    const bool formatea = cifra && cifra->clase != TipoCifra::Clase::Entero && cifra->clase != TipoCifra::Clase::Fecha
                          && cifra->clase != TipoCifra::Clase::Hora;
    // Only the text changes here; the Tab itself goes on to the box and moves the focus.
    if (formatea && tecla->key() == Qt::Key_Tab && mods == Qt::NoModifier && tabFormatea_)
        ReformateaNumero(caja, FormatoNumero(caja));
    const bool enter = (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) && mods == Qt::NoModifier;
    if (!enter)
        return false;
    if (caja) {
        // Left before any formatting, so the box gets its Enter with the text as typed.
        if (centrada || caja->property(kIntroPropio).toBool())
            return false;
        // Formatted here as well because the Tab posted below formats only while tabFormatea_ is
        // on.
        if (formatea) {
            ReformateaNumero(caja, FormatoNumero(caja));
            caja->setCursorPosition(0);
        }
        // Returning true consumes the Enter, so the box does not emit returnPressed and a default
        // button is not pressed.
        postTab(w);
        return true;
    }
    if (qobject_cast<QTextEdit *>(w) || qobject_cast<QPlainTextEdit *>(w)) {
        if (!enterEnMultilinea_)
            return false;
        postTab(w);
        return true;
    }
    // Date and time editors derive from QAbstractSpinBox and are covered by it. Push buttons are
    // not in the list, so their Enter reaches them.
    if (qobject_cast<QAbstractSpinBox *>(w) || qobject_cast<QComboBox *>(w) || qobject_cast<QCheckBox *>(w)
        || qobject_cast<QRadioButton *>(w)) {
        postTab(w);
        return true;
    }
    return false;
}

} // namespace torvex::ui
