/*
 * Runs the window where users are created, changed and deleted and where their menu rights are
 * marked. Picking a user from the list, or entering the password box, reads the stored row into
 * the fields and loads the rights tree. Clicks on the tree change marks in memory only; they reach
 * the database when the user is saved. The window's commands all pass through Comando, and saving
 * or deleting ends by refilling the list and clearing the fields.
 */
#include "session/usuarios/CONTROLUSU.h"

#include "platform/devices/Lanzador.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/Formats.h"
#include "platform/ui/SideBar.h"
#include "platform/ui/SideBarGroup.h"
#include "platform/ui/Toma.h"
#include "session/usuarios/TempPension.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <map>

namespace torvex::session {

namespace {

// The pictures of the three marks: denied, allowed, group.
QIcon iconoMarca(int marca)
{
    // Each picture is made on first use and then shared by all the tree items with that mark.
    static std::map<int, QIcon> cache;
    auto it = cache.find(marca);
    if (it != cache.end())
        return it->second;
    // Groups take the style's folder icon; the other two marks are drawn below as a disc with a
    // cross or a tick.
    if (marca == ArbolDerechos::Grupo)
        return cache[marca] = qApp->style()->standardIcon(QStyle::SP_DirIcon);
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(marca == ArbolDerechos::Denegado ? QColor(0xc6, 0x28, 0x28) : QColor(0x2e, 0x7d, 0x32));
    p.drawEllipse(1, 1, 14, 14);
    QPen pen(Qt::white, 2.2);
    pen.setCapStyle(Qt::RoundCap);
    p.setPen(pen);
    if (marca == ArbolDerechos::Denegado) {
        p.drawLine(5, 5, 11, 11);
        p.drawLine(11, 5, 5, 11);
    } else {
        p.drawLine(4, 8, 7, 11);
        p.drawLine(7, 11, 12, 5);
    }
    // The painter must finish before the pixmap is copied into the icon.
    p.end();
    return cache[marca] = QIcon(pm);
}

// A head and shoulders, drawn so that both icon sizes stay sharp.
QIcon iconoUsuario()
{
    static QIcon icono;
    if (!icono.isNull())
        return icono;
    for (int lado : {16, 32}) {
        QPixmap pm(lado, lado);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x3a, 0x5f, 0x8f));
        // The shape is laid out on a 16 by 16 grid and scaled by u. At 32 pixels u is 2, so the
        // head starts at (10, 2) and is 12 pixels wide.
        const double u = lado / 16.0;
        p.drawEllipse(QRectF(5 * u, 1 * u, 6 * u, 6 * u));
        p.drawRoundedRect(QRectF(2 * u, 8 * u, 12 * u, 8 * u), 4 * u, 4 * u);
        p.end();
        icono.addPixmap(pm);
    }
    return icono;
}

// Holds the index of the node inside arbol_; the plain UserRole of the same item holds the
// command's key.
constexpr int RolNodo = Qt::UserRole + 1;

} // namespace

// With a bar given, the rights tree reads that one; with null it reads the main window's bar,
// looked up again at each load. The widgets are all built before the user list is filled at the
// end.
CONTROLUSU::CONTROLUSU(const ui::CommandBar *barrasup, QWidget *padre)
    : ui::MarcoMantenimiento(padre), lector_(barrasup ? LectorDeBarra(barrasup) : LectorBarraPrincipal())
{
    setObjectName(QStringLiteral("CONTROLUSU"));
    setWindowTitle(QStringLiteral("Control de usuarios"));
    FijaTitulo(QStringLiteral("  Control de usuarios"));
    FijaGrupo(QStringLiteral("USUARIOS"));
    // This window lists nothing: its side bar has no "&Listado".
    HabilitaComando(Listado, false);
    if (ui::SideBarGroup *g = BarraLateral()->Groups(1))
        g->Remove(ClaveDe(Listado));
    setCierraAlSalir(true);

    auto caja = [this](const char *nombre, int maximo, const char *hint) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nombre));
        e->setMaxLength(maximo);
        e->setToolTip(QString::fromUtf8(hint));
        return e;
    };
    Text1_ = caja("Text1", 15, "Indique la clave de usuario");
    Text2_ = caja("Text2", 8, "Escriba su contraseña o palabra de paso");
    Text3_ = caja("Text3", 8, "Confirme su contraseña o palabra de paso");
    Text4_ = caja("Text4", 25, "Nombre de usuario");
    Text2_->setEchoMode(QLineEdit::Password);
    Text3_->setEchoMode(QLineEdit::Password);
    // A user's code is a name, kept in capitals as typed: no digits to fill.
    for (QLineEdit *e : {Text1_, Text2_, Text3_, Text4_})
        ui::LeeTexto(e);
    // The focus entering this box is what triggers the reading of the user, in eventFilter.
    Text2_->installEventFilter(this);

    Check1_ = new QCheckBox(QStringLiteral("Tiene derechos de administrador"), this);
    Check1_->setObjectName(QStringLiteral("Check1"));
    Check1_->setToolTip(
        QStringLiteral("Marque la opción si desea que el usuario posea derechos totales de administración"));

    // Kept as the window had it: shown and filled, but neither stored nor applied.
    SSPanel2_ = new QFrame(this);
    SSPanel2_->setObjectName(QStringLiteral("SSPanel2"));
    SSPanel2_->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    Check2_ = new QCheckBox(QStringLiteral("Permitir trabajar únicamente con la empresa"), SSPanel2_);
    Check2_->setObjectName(QStringLiteral("Check2"));
    Text14_ = new QLineEdit(SSPanel2_);
    Text14_->setObjectName(QStringLiteral("Text14"));
    Text14_->setMaxLength(5);
    ui::LeeCodigo(Text14_, ui::Codigo(QStringLiteral("empresa"), 5));
    Text14_->setMaximumWidth(ui::TwipsAPixeles(900));
    Picture1_ = new QToolButton(SSPanel2_);
    Picture1_->setObjectName(QStringLiteral("Picture1"));
    Picture1_->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    Picture1_->setEnabled(false);
    auto *lp2 = new QVBoxLayout(SSPanel2_);
    lp2->addWidget(Check2_);
    auto *fila14 = new QHBoxLayout;
    fila14->addWidget(Text14_);
    fila14->addWidget(Picture1_);
    fila14->addStretch(1);
    lp2->addLayout(fila14);
    // Stays hidden until leeusuarios finds a stored user who is not an administrator.
    SSPanel2_->hide();

    TreeView1_ = new QTreeWidget(this);
    TreeView1_->setObjectName(QStringLiteral("TreeView1"));
    TreeView1_->setHeaderHidden(true);
    TreeView1_->setMinimumWidth(ui::TwipsAPixeles(3600));
    connect(TreeView1_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) { alPulsarNodo(item); });

    SSPanel1_ = new QFrame(this);
    SSPanel1_->setObjectName(QStringLiteral("SSPanel1"));
    SSPanel1_->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    ListView1_ = new QListWidget(SSPanel1_);
    ListView1_->setObjectName(QStringLiteral("ListView1"));
    ListView1_->setMovement(QListView::Static);
    ListView1_->setResizeMode(QListView::Adjust);
    // The code travels in the item's UserRole, where muestrausuarios puts it.
    connect(ListView1_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { alPulsarUsuario(item->data(Qt::UserRole).toString()); });
    auto *Label6 = new QLabel(QStringLiteral("Iconos:"), SSPanel1_);
    Label6->setObjectName(QStringLiteral("Label6"));
    Grandes_ = new QRadioButton(QStringLiteral("Grandes"), SSPanel1_);
    Grandes_->setObjectName(QStringLiteral("Option1_0"));
    Pequenos_ = new QRadioButton(QStringLiteral("Pequeños"), SSPanel1_);
    Pequenos_->setObjectName(QStringLiteral("Option1_1"));
    // Checked before the signal is connected, so nothing fires here; the call to fijaIconos
    // further down applies the initial size.
    Grandes_->setChecked(true);
    // The two buttons exclude each other, so this one signal covers both choices: true for large
    // icons, false for small.
    connect(Grandes_, &QRadioButton::toggled, this, [this](bool on) { fijaIconos(on); });
    auto *lp1 = new QVBoxLayout(SSPanel1_);
    lp1->addWidget(ListView1_, 1);
    auto *filaIconos = new QHBoxLayout;
    filaIconos->addWidget(Label6);
    filaIconos->addWidget(Grandes_);
    filaIconos->addWidget(Pequenos_);
    filaIconos->addStretch(1);
    lp1->addLayout(filaIconos);
    fijaIconos(true);

    imgob_ = new QLabel(this);
    imgob_->setObjectName(QStringLiteral("imgob"));
    imgob_->setPixmap(style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(24, 24));
    const QString version = QCoreApplication::applicationVersion();
    const QStringList partes = version.split(QLatin1Char('.'));
    // A version "4.1.27" shows as "Ver.4.1 Build 27"; with "4.1" the absent third part falls back
    // to 0.
    imgob_->setToolTip(QStringLiteral("Torvex.- Ver.") + partes.value(0, QStringLiteral("3")) + QLatin1Char('.')
                       + partes.value(1, QStringLiteral("0")) + QStringLiteral(" Build ")
                       + partes.value(2, QStringLiteral("0")));

    auto *datos = new QGroupBox(QStringLiteral("Usuario"), this);
    auto *form = new QFormLayout(datos);
    form->addRow(QStringLiteral("Usuario:"), Text1_);
    form->addRow(QStringLiteral("Contraseña:"), Text2_);
    form->addRow(QStringLiteral("Verificación:"), Text3_);
    form->addRow(QStringLiteral("Nombre:"), Text4_);
    form->addRow(Check1_);
    form->addRow(SSPanel2_);

    auto *izquierda = new QVBoxLayout;
    izquierda->addWidget(datos);
    auto *usuarios = new QLabel(QStringLiteral("Usuarios:"), this);
    izquierda->addWidget(usuarios);
    izquierda->addWidget(SSPanel1_, 1);

    auto *derecha = new QVBoxLayout;
    auto *cabecera = new QHBoxLayout;
    cabecera->addWidget(new QLabel(QStringLiteral("Derechos sobre los menús:"), this), 1);
    cabecera->addWidget(imgob_);
    derecha->addLayout(cabecera);
    derecha->addWidget(TreeView1_, 1);

    auto *l = new QHBoxLayout(AreaCampos());
    l->addLayout(izquierda, 1);
    l->addLayout(derecha, 1);

    resize(ui::TwipsAPixeles(10500), ui::TwipsAPixeles(6900, Qt::Vertical));

    // The frame's signals become the same text keys that Comando accepts from other callers, so
    // both routes run the same code.
    connect(this, &MarcoMantenimiento::ComandoNuevo, this, [this] { Comando(QStringLiteral("NUEVO")); });
    connect(this, &MarcoMantenimiento::ComandoGrabar, this, [this] { Comando(QStringLiteral("GRABAR")); });
    connect(this, &MarcoMantenimiento::ComandoBorrar, this, [this] { Comando(QStringLiteral("BORRAR")); });
    connect(this, &MarcoMantenimiento::ComandoAyuda, this, [this] { Comando(QStringLiteral("AYUDA")); });

    muestrausuarios();
}

CONTROLUSU::~CONTROLUSU() = default;

void CONTROLUSU::fijaIconos(bool grandes)
{
    ListView1_->setViewMode(grandes ? QListView::IconMode : QListView::ListMode);
    ListView1_->setIconSize(grandes ? QSize(32, 32) : QSize(16, 16));
    // Large icons sit in fixed cells; the empty size turns the grid off, and small icons follow
    // the list's own spacing.
    ListView1_->setGridSize(grandes ? QSize(ui::TwipsAPixeles(1950), 56) : QSize());
}

// Reacts to the focus but does not consume it: the event still goes on to the base class, so the
// box behaves as usual.
bool CONTROLUSU::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == Text2_ && evento->type() == QEvent::FocusIn) {
        // Without a user code there is nobody to read, so the focus returns to the code box.
        if (Text1_->text().trimmed().isEmpty())
            Text1_->setFocus();
        leeusuarios();
    }
    return ui::MarcoMantenimiento::eventFilter(objeto, evento);
}

// Refills the list from the users' recordset in the order of its index. The walk leaves the
// recordset past its last row, so code that needs a given user must search for it again. On a
// database error the list keeps the items added up to then.
void CONTROLUSU::muestrausuarios()
{
    ListView1_->clear();
    try {
        RsUSUA->setIndex(QStringLiteral("USNUM"));
        // An empty recordset has no first row to move to.
        if (RsUSUA->recordCount() == 0)
            return;
        RsUSUA->MoveFirst();
        while (!RsUSUA->eof()) {
            const QString codigo = RsUSUA->value("USUCLA").toString();
            auto *item = new QListWidgetItem(iconoUsuario(), codigo, ListView1_);
            item->setData(Qt::UserRole, codigo);
            RsUSUA->MoveNext();
        }
    } catch (const dao::Error &) {
    }
}

// Fills the fields from the stored user, then rebuilds the tree. A code that is not found leaves
// the fields as typed, which is how a new user is entered, and the tree is still loaded for that
// code.
void CONTROLUSU::leeusuarios()
{
    if (BuscaUsuario(Text1_->text())) {
        try {
            // The stored spelling of the code replaces what was typed.
            Text1_->setText(RsUSUA->value("USUCLA").toString());
            // The stored password is not shown. Both boxes stay empty, and grabar accepts that for
            // a user who already exists.
            Text2_->clear();
            Text3_->clear();
            const QVariant nombre = RsUSUA->value("USUNOMB");
            if (!nombre.isNull())
                Text4_->setText(nombre.toString());
            // Only the exact text "1" means administrator; null or another value does not.
            const bool admin = RsUSUA->value("USUPRIVI").toString() == QLatin1String("1");
            Check1_->setChecked(admin);
            SSPanel2_->setVisible(!admin);
        } catch (const dao::Error &) {
        }
    }
    // An administrator gets the single fixed node instead of the menus, since no right is marked
    // per command.
    if (Check1_->isChecked())
        arbol_.VistaAdministrador();
    else
        arbol_.Carga(lector_, Text1_->text());
    muestraArbol();
}

// Returns the window to the state of a new user. The list of users is not touched.
void CONTROLUSU::limpiausuarios()
{
    SSPanel2_->hide();
    Text1_->clear();
    Text2_->clear();
    Text3_->clear();
    Text4_->clear();
    Check1_->setChecked(false);
    arbol_.Limpia();
    // The drawn items hold indices into arbol_, so they must be rebuilt when its nodes go.
    muestraArbol();
}

void CONTROLUSU::guardausuario()
{
    // Worked out once, so the user's row and the rights rows are stored under the same code.
    const QString codigo = CodigoUsuario(Text1_->text());
    // When the user is not stored, no rights are written for the code either.
    if (!GuardaUsuario(codigo, Text2_->text(), Text4_->text(), Check1_->isChecked()))
        return;
    // The administrator view holds one node marked as allowed, with key "A"; writing it would
    // store a right for a command that is not in the menus.
    if (!Check1_->isChecked())
        arbol_.Escribe(codigo);
}

void CONTROLUSU::borrausuario()
{
    const QString codigo = CodigoUsuario(Text1_->text());
    BorraUsuario(codigo);
    if (!Check1_->isChecked())
        BorraDerechos(codigo);
}

// Makes its checks before anything is written, and each failed one puts the focus on the box to
// correct. The order decides which message appears when several things are wrong: mismatched
// passwords come before a missing code.
void CONTROLUSU::grabar()
{
    auto avisa = [](const QString &texto, QLineEdit *foco) {
        ui::dialogos().MsgBox(texto, ui::vbExclamation);
        foco->setFocus();
    };
    // Outer blanks do not count here: "abc " and "abc" match.
    if (Text2_->text().trimmed() != Text3_->text().trimmed()) {
        avisa(QStringLiteral("La contraseña y su verificación no coinciden. Por favor, escríbala correctemente"),
              Text2_);
        return;
    }
    if (Text1_->text().trimmed().isEmpty()) {
        avisa(QStringLiteral("El nombre de usuario no puede tener longitud 0"), Text1_);
        return;
    }
    // A blank password is refused only for a new user; an existing one can be saved without typing
    // it again.
    if (Text2_->text().trimmed().isEmpty() && !ExisteUsuario(Text1_->text())) {
        avisa(QStringLiteral("El password del usuario no puede tener longitud 0"), Text2_);
        return;
    }
    // The fields are cleared last because guardausuario takes its data from them, and the list is
    // refilled after the save so that a new user appears in it.
    guardausuario();
    muestrausuarios();
    limpiausuarios();
}

void CONTROLUSU::borrar()
{
    const QString codigo = Text1_->text().trimmed();
    if (codigo.isEmpty())
        return;
    // Compared without regard to case, so the administrator's code is protected however it is
    // typed.
    if (codigo.compare(UsuarioAdministrador, Qt::CaseInsensitive) == 0) {
        ui::dialogos().MsgBox(
            QStringLiteral("EL usuario ADMINISTRADOR no puede ser eliminado del control de usuarios."),
            ui::vbCritical, QStringLiteral("ACCION NO PERMITIDA"));
        return;
    }
    // As in grabar, borrausuario reads the code and the check box from the window, so clearing
    // must follow it.
    borrausuario();
    muestrausuarios();
    limpiausuarios();
}

// Single entry point for the window's commands, by key. A key that is not listed here does
// nothing.
void CONTROLUSU::Comando(const QString &clave)
{
    if (clave == QLatin1String("AYUDA")) {
        QApplication::setOverrideCursor(Qt::BusyCursor);
        devices::lanzador().MuestraAyuda(QStringLiteral("html\\torv9twz.htm"));
        QApplication::restoreOverrideCursor();
    } else if (clave == QLatin1String("NUEVO")) {
        limpiausuarios();
        Text1_->setFocus();
    } else if (clave == QLatin1String("GRABAR")) {
        grabar();
    } else if (clave == QLatin1String("BORRAR")) {
        borrar();
    } else if (clave == QLatin1String("SALIR")) {
        close();
    }
}

void CONTROLUSU::alPulsarUsuario(const QString &codigo)
{
    // Clearing first matters because leeusuarios leaves the name box alone when the stored name is
    // null; the previous user's name would otherwise stay on screen.
    limpiausuarios();
    // Must be set before the focus moves, since the focus event reads the user from this box.
    Text1_->setText(codigo);
    // The focus entering the password box reads the user; when it is there
    // already, or the window is not active, no focus event comes.
    const bool teniaFoco = Text2_->hasFocus();
    Text2_->setFocus();
    // Calls the reading directly in the cases where the event filter did not run it.
    if (teniaFoco || !Text2_->hasFocus())
        leeusuarios();
}

// Passes the click to arbol_, which decides whether the mark may change, and redraws only the
// clicked icon. Groups and the administrator's node are refused there, so their icons stay as they
// are.
void CONTROLUSU::alPulsarNodo(QTreeWidgetItem *item)
{
    if (!item)
        return;
    const int i = item->data(0, RolNodo).toInt();
    if (arbol_.Pulsa(i))
        item->setIcon(0, iconoMarca(arbol_.Nodos()[size_t(i)].marca));
}

// Redraws the whole tree from arbol_. It has to run after each load or clearing of arbol_, because
// alPulsarNodo relies on the indices stored in the items.
void CONTROLUSU::muestraArbol()
{
    TreeView1_->clear();
    std::vector<QTreeWidgetItem *> items;
    const auto &nodos = arbol_.Nodos();
    items.reserve(nodos.size());
    for (size_t i = 0; i < nodos.size(); ++i) {
        const auto &n = nodos[i];
        // A parent comes before its children in the vector, so its item already exists here. Node
        // 5 with padre 2, for example, is hung under items[2].
        QTreeWidgetItem *item = n.padre >= 0 ? new QTreeWidgetItem(items[size_t(n.padre)])
                                             : new QTreeWidgetItem(TreeView1_);
        item->setText(0, n.texto);
        item->setIcon(0, iconoMarca(n.marca));
        item->setData(0, RolNodo, int(i));
        item->setData(0, Qt::UserRole, n.clave);
        // Added for every node, which keeps positions in items equal to node indices.
        items.push_back(item);
    }
    TreeView1_->expandAll();
}

} // namespace torvex::session
