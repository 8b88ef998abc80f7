/*
 * Builds and runs a frameless three-step window that reads, changes and stores one device group.
 * The step number paso_ drives it: the two arrow buttons change it and MuestraPaso shows the
 * matching frame, while a fourth value asks guardaGrupo to store through AlmacenGrupos. The
 * choices live in the widgets, and column 1 of the grid holds the device codes that get stored.
 * codigoLeido_ remembers which stored group filled the screen and so tells a change from a new
 * group. The device lists are read once, while the window is built.
 */
#include "pos/dispositivos/AsisGrupos.h"

#include "masters/marco/PiezasMaestro.h"
#include "platform/devices/Lanzador.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/Formats.h"
#include "platform/ui/Toma.h"
#include "platform/ui/VigiaCifras.h"
#include "platform/ui/grid/FlexGrid.h"
#include "pos/dispositivos/AlmacenGrupos.h"
#include "pos/dispositivos/MantDispositivos.h"
#include "session/inicio/AyudasVentana.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

namespace torvex::pos {

namespace {

const QString kTitulo = QStringLiteral("KESTRELON TORVEX 3");

// One entry per kind. Its index is also the check box, the grid row and the device list of that
// kind, so the entries must keep the order AlmacenGrupos uses. The first two texts carry accents
// and are read with fromUtf8.
struct Tipo {
    const char *fila;     // column 0 of the grid
    const char *etiqueta; // the line of step 2
    const char *casilla;
    // False hides the label and the check box of step 2, not the grid row: a stored group with a
    // drawer still ticks the hidden box and shows its row in step 3.
    bool visible;
};
// Scale and drawer stay hidden at step 2: no window of this program keeps them.
const Tipo kTipos[AlmacenGrupos::Tipos] = {{"Bascula", "Bascula", "CheckBascula", false},
                                           {"Cajón", "Cajón de monedas", "CheckCajon", false},
                                           {"Impresora", "Impresora de Tickets", "CheckImpresora", true},
                                           {"Lector", "Lector de infrarojos", "CheckLector", true},
                                           {"Visor", "Visor", "CheckVisor", true}};

} // namespace

AsisGrupos::AsisGrupos(QWidget *padre) : QWidget(padre, Qt::Window | Qt::FramelessWindowHint)
{
    construye();
}

AsisGrupos::~AsisGrupos() = default;

// Creates the widgets first, then the connections, and shows step 1 last, because MuestraPaso
// touches the frames, the message and both arrow buttons.
void AsisGrupos::construye()
{
    setObjectName(QStringLiteral("AsisGrupos"));
    setWindowTitle(QStringLiteral("Asistente para la creación de grupos de dispositivos"));
    setFixedSize(ui::TwipsAPixeles(8820), ui::TwipsAPixeles(5160, Qt::Vertical));
    setAutoFillBackground(true);
    QPalette gris = palette();
    gris.setColor(QPalette::Window, QColor(224, 224, 224));
    setPalette(gris);

    auto *picture1 = new QLabel(this);
    picture1->setObjectName(QStringLiteral("Picture1"));
    picture1->setFixedWidth(ui::TwipsAPixeles(2100));
    picture1->setStyleSheet(QStringLiteral("QLabel#Picture1 { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
                                           "stop:0 #2b4160, stop:1 #6f8fb8); }"));

    auto *banner = new QFrame(this);
    banner->setObjectName(QStringLiteral("SSPanel1"));
    banner->setFrameStyle(QFrame::Panel | QFrame::Raised);
    auto *titulo = new QLabel(QStringLiteral("Asistente para la creación de grupos de dispositivos"), banner);
    QFont negrita = titulo->font();
    negrita.setBold(true);
    titulo->setFont(negrita);
    mensaje_ = new QLabel(banner);
    mensaje_->setObjectName(QStringLiteral("lblMensajePaso"));
    auto *lb = new QVBoxLayout(banner);
    lb->addWidget(titulo);
    lb->addWidget(mensaje_);

    // Step 1: code and name.
    pasos_[0] = new QFrame(this);
    pasos_[0]->setObjectName(QStringLiteral("Paso1"));
    codigo_ = new QLineEdit(pasos_[0]);
    codigo_->setObjectName(QStringLiteral("Text9"));
    // As wide as the codes ProponeCodigo fills with zeros, such as 0007.
    codigo_->setMaxLength(4);
    codigo_->setFixedWidth(ui::TwipsAPixeles(700));
    nombre_ = new QLineEdit(pasos_[0]);
    nombre_->setObjectName(QStringLiteral("Text10"));
    nombre_->setMaxLength(35);
    ui::LeeTexto(nombre_);
    // The group of the code typed is read however the box is left.
    ui::LeeCodigo(codigo_, ui::Codigo(QStringLiteral("grupo de dispositivos"), 4), [this](const QString &codigo) {
        // The result of leeGrupo is ignored and the answer is true for an unknown code as well,
        // since typing one is how a new group gets its code.
        if (!codigo.isEmpty())
            leeGrupo();
        return true;
    });
    nuevo_ = new QToolButton(pasos_[0]);
    nuevo_->setObjectName(QStringLiteral("PictureNuevo"));
    nuevo_->setToolTip(QStringLiteral("Nuevo Grupo"));
    nuevo_->setIcon(style()->standardIcon(QStyle::SP_FileIcon));
    lupa_ = masters::BotonLupa(QStringLiteral("Picture2"), pasos_[0]);
    auto *g1 = new QGridLayout(pasos_[0]);
    g1->addWidget(new QLabel(QStringLiteral("Código"), pasos_[0]), 0, 0);
    auto *filaCodigo = new QHBoxLayout;
    filaCodigo->addWidget(nuevo_);
    filaCodigo->addWidget(lupa_);
    filaCodigo->addWidget(codigo_);
    filaCodigo->addStretch(1);
    g1->addLayout(filaCodigo, 0, 1);
    g1->addWidget(new QLabel(QStringLiteral("Descripción"), pasos_[0]), 1, 0);
    g1->addWidget(nombre_, 1, 1);
    g1->setRowStretch(2, 1);

    // Step 2: the kinds.
    pasos_[1] = new QFrame(this);
    pasos_[1]->setObjectName(QStringLiteral("Paso2"));
    auto *g2 = new QGridLayout(pasos_[1]);
    for (int i = 0; i < AlmacenGrupos::Tipos; ++i) {
        auto *etiqueta = new QLabel(QString::fromUtf8(kTipos[i].etiqueta), pasos_[1]);
        casillas_[size_t(i)] = new QCheckBox(pasos_[1]);
        casillas_[size_t(i)]->setObjectName(QString::fromLatin1(kTipos[i].casilla));
        etiqueta->setVisible(kTipos[i].visible);
        casillas_[size_t(i)]->setVisible(kTipos[i].visible);
        g2->addWidget(etiqueta, i, 0);
        g2->addWidget(casillas_[size_t(i)], i, 1);
        // QCheckBox raises clicked for the user's click but not for setChecked, so leeGrupo can
        // tick boxes without coming through here. Unticking drops the device at once; ticking
        // leaves the row as it is until step 3.
        connect(casillas_[size_t(i)], &QCheckBox::clicked, this, [this, i](bool marcada) {
            if (!marcada)
                ponDispositivo(i, QString());
        });
    }
    g2->setColumnStretch(2, 1);
    g2->setRowStretch(AlmacenGrupos::Tipos, 1);

    // Step 3: one device of each kind.
    pasos_[2] = new QFrame(this);
    pasos_[2]->setObjectName(QStringLiteral("Paso3"));
    grid_ = new ui::FlexGrid(pasos_[2]);
    grid_->setObjectName(QStringLiteral("Grid1"));
    grid_->setRows(AlmacenGrupos::Tipos);
    // The chosen device's code, then its name: the code alone says little.
    grid_->setCols(3);
    // Without fixed rows, row 0 is already the first kind, so the grid row and the index into
    // kTipos and listas_ are the same number.
    grid_->setFixedRows(0);
    grid_->setFixedCols(0);
    grid_->setExtendLastCol(true);
    grid_->setEnterAdvances(false);
    for (int i = 0; i < AlmacenGrupos::Tipos; ++i)
        grid_->setTextMatrix(i, 0, QString::fromUtf8(kTipos[i].fila));
    grid_->setCellBackColor(ui::CellRange(0, 0, AlmacenGrupos::Tipos - 1, 0),
                            QToolTip::palette().color(QPalette::ToolTipBase));
    grid_->setColWidth(0, 1400);
    grid_->setColWidth(1, 900);
    grid_->setColAlignment(1, Qt::AlignLeft | Qt::AlignVCenter);
    grid_->setColAlignment(2, Qt::AlignLeft | Qt::AlignVCenter);
    // A device is chosen from its kind's list; the kind and its name only show.
    grid_->setColCodigo(1, ui::Codigo(QStringLiteral("dispositivo"), 4));
    grid_->setColEditable(0, false);
    grid_->setColEditable(2, false);
    connect(grid_, &ui::FlexGrid::RowColChange, this, &AsisGrupos::alCambiarCelda);
    // The edit changes the code alone; passing it through ponDispositivo brings the name in column
    // 2 up to date.
    connect(grid_, &ui::FlexGrid::AfterEdit, this, [this](int fila, int) { ponDispositivo(fila, grid_->TextMatrix(fila, 1)); });
    connect(grid_, &ui::FlexGrid::Click, this, [this] { AbreListaDeLaCelda(*grid_); });
    auto *l3 = new QVBoxLayout(pasos_[2]);
    l3->addWidget(grid_);

    auto *bar = new QFrame(this);
    bar->setObjectName(QStringLiteral("SSPanel3"));
    bar->setFrameStyle(QFrame::Panel | QFrame::Raised);
    auto *ayuda = new QPushButton(QStringLiteral("Ayuda"), bar);
    ayuda->setObjectName(QStringLiteral("cmdAyuda"));
    atras_ = new QPushButton(QStringLiteral("<< Atrás"), bar);
    atras_->setObjectName(QStringLiteral("cmdAtras"));
    siguiente_ = new QPushButton(QStringLiteral("Siguiente >>"), bar);
    siguiente_->setObjectName(QStringLiteral("cmdSiguiente"));
    auto *cancelar = new QPushButton(QStringLiteral("Cancelar"), bar);
    cancelar->setObjectName(QStringLiteral("cmdCancelar"));
    for (QPushButton *b : {ayuda, atras_, siguiente_, cancelar})
        b->setAutoDefault(false);
    auto *lbar = new QHBoxLayout(bar);
    lbar->addWidget(ayuda);
    lbar->addStretch(1);
    lbar->addWidget(atras_);
    lbar->addWidget(siguiente_);
    lbar->addWidget(cancelar);

    auto *derecha = new QVBoxLayout;
    derecha->addWidget(banner);
    // The three frames share one column. Hidden widgets take no room in a layout, so the frame
    // MuestraPaso leaves visible fills the same place at every step.
    for (QFrame *p : pasos_)
        derecha->addWidget(p, 1);
    auto *arriba = new QHBoxLayout;
    arriba->setContentsMargins(0, 0, 0, 0);
    arriba->addWidget(picture1);
    arriba->addLayout(derecha, 1);
    auto *todo = new QVBoxLayout(this);
    todo->setContentsMargins(0, 0, 0, 0);
    todo->addLayout(arriba, 1);
    todo->addWidget(bar);

    connect(siguiente_, &QPushButton::clicked, this, [this] {
        // While a box is not admitted the step stays as it is. From step 3 the increment gives 4,
        // which MuestraPaso takes as the order to store.
        if (!ui::CajasAdmitidas(this))
            return;
        ++paso_;
        MuestraPaso();
    });
    // Nothing is checked on the way back. Step 1 disables this button, so paso_ does not fall
    // below 1 here.
    connect(atras_, &QPushButton::clicked, this, [this] {
        --paso_;
        MuestraPaso();
    });
    connect(cancelar, &QPushButton::clicked, this, &QWidget::close);
    connect(ayuda, &QPushButton::clicked, this, [] {
        masters::PunteroOcupado ocupado;
        devices::lanzador().MuestraAyuda(QStringLiteral("html\\grupodispositivos.htm"));
    });
    // textChanged is raised by setText and clear too, so nuevoGrupo and buscaGrupo get the button
    // right just by filling or emptying the box. A code of blanks counts as empty.
    connect(codigo_, &QLineEdit::textChanged, this,
            [this](const QString &t) { siguiente_->setEnabled(!t.trimmed().isEmpty()); });
    connect(nuevo_, &QToolButton::clicked, this, &AsisGrupos::nuevoGrupo);
    connect(lupa_, &QToolButton::clicked, this, &AsisGrupos::buscaGrupo);
    codigo_->installEventFilter(this);

    session::CentraEnEspacioTrabajo(this);
    // An empty list later keeps its row closed to editing in alCambiarCelda.
    for (int i = 0; i < AlmacenGrupos::Tipos; ++i)
        listas_[size_t(i)] = AlmacenGrupos::Lista(i);
    siguiente_->setEnabled(false);
    paso_ = 1;
    MuestraPaso();
}

// Shows the step held in paso_. With 4 it stores first: on success the window closes and no step
// is drawn; on failure paso_ goes back to 3 and that step is drawn again.
void AsisGrupos::MuestraPaso()
{
    static const char *const mensajes[] = {"Paso 1 de 3: Seleccione un Grupo existente o cree uno nuevo",
                                           "Paso 2 de 3: Marque los dispositivos que desee incluir en el grupo",
                                           "Paso 3 de 3: Seleccione cada uno de los dispositivos"};
    if (paso_ == 4) {
        if (guardaGrupo()) {
            close();
            return;
        }
        paso_ = 3; // not stored: what was entered stays on screen
    }
    // Keeps paso_ - 1 within the three entries of mensajes.
    if (paso_ < 1 || paso_ > 3)
        return;
    mensaje_->setText(QString::fromUtf8(mensajes[paso_ - 1]));
    for (int i = 0; i < 3; ++i)
        pasos_[size_t(i)]->setVisible(i == paso_ - 1);
    switch (paso_) {
    case 1:
        atras_->setEnabled(false);
        if (codigo_->text().trimmed().isEmpty())
            siguiente_->setEnabled(false);
        break;
    case 2:
        atras_->setEnabled(true);
        // Coming back from step 3 the button still reads Finalizar. Step 1 needs no such line,
        // because it is entered from step 2 or at the start.
        siguiente_->setText(QStringLiteral("Siguiente >>"));
        break;
    case 3:
        // Rows of unticked kinds are emptied as well as hidden, because guardaGrupo reads every
        // row. With just Impresora ticked, row 2 stays in view and rows 0, 1, 3 and 4 are stored
        // as "".
        for (int i = 0; i < AlmacenGrupos::Tipos; ++i) {
            const bool marcada = casillas_[size_t(i)]->isChecked();
            grid_->setRowHidden(i, !marcada);
            if (!marcada)
                ponDispositivo(i, QString());
        }
        siguiente_->setText(QStringLiteral("Finalizar"));
        break;
    }
}

// Reads like leeGrupo, and when a code that is not blank has no stored group it also moves the
// focus to the name, the next thing a new group needs.
void AsisGrupos::LeerGrupo()
{
    if (!leeGrupo() && !codigo_->text().trimmed().isEmpty())
        nombre_->setFocus();
}

// Fills the name, the ticks and the grid from the store. When no group is found those widgets keep
// what they hold, and just the memory of the group read before is dropped.
bool AsisGrupos::leeGrupo()
{
    const QString c = codigo_->text().trimmed();
    if (c.isEmpty())
        return false;
    const auto g = AlmacenGrupos::Lee(c);
    if (!g) {
        // Otherwise guardaGrupo could still compare the box with a group that is no longer the one
        // on screen.
        codigoLeido_.clear();
        return false;
    }
    codigoLeido_ = c;
    nombre_->setText(g->nombre);
    for (int i = 0; i < AlmacenGrupos::Tipos; ++i) {
        // A kind is ticked when the group has a device for it; a blank code means none.
        casillas_[size_t(i)]->setChecked(!g->dispositivos[size_t(i)].trimmed().isEmpty());
        ponDispositivo(i, g->dispositivos[size_t(i)]);
    }
    return true;
}

// Empties the whole group but leaves paso_ alone. Clearing codigoLeido_ makes whatever is entered
// next count as a new group until a stored one is read.
void AsisGrupos::LimpiaGrupo()
{
    codigo_->clear();
    nombre_->clear();
    codigoLeido_.clear();
    for (QCheckBox *c : casillas_)
        c->setChecked(false);
    for (int f = 0; f < grid_->Rows(); ++f)
        ponDispositivo(f, QString());
    siguiente_->setEnabled(false);
}

// Gathers the group from the widgets. The names in column 2 are for show and are not stored.
bool AsisGrupos::guardaGrupo()
{
    const QString c = codigo_->text().trimmed();
    AlmacenGrupos::Grupo g;
    g.nombre = nombre_->text();
    for (int i = 0; i < AlmacenGrupos::Tipos; ++i)
        g.dispositivos[size_t(i)] = grid_->TextMatrix(i, 1);
    // A change is a code equal to the one read, case aside: read as ab01 and stored as AB01 it is
    // still a change. With no group read codigoLeido_ is "" and the group goes to Graba as new.
    const bool modificar = !codigoLeido_.isEmpty() && codigoLeido_.compare(c, Qt::CaseInsensitive) == 0;
    const QString error = AlmacenGrupos::Graba(c, g, modificar);
    if (!error.isEmpty()) {
        ui::dialogos().MsgBox(error, ui::vbExclamation | ui::vbOKOnly, kTitulo);
        return false;
    }
    ui::dialogos().MsgBox(QStringLiteral("La configuración del grupo ") + nombre_->text()
                              + QStringLiteral("\r\nha concluido con éxito"),
                          ui::vbInformation | ui::vbOKOnly, kTitulo);
    return true;
}

void AsisGrupos::nuevoGrupo()
{
    // Must come before the proposal, since it empties the code box. If ProponeCodigo gives "", the
    // box stays empty and Siguiente stays disabled.
    LimpiaGrupo();
    codigo_->setText(AlmacenGrupos::ProponeCodigo());
    nombre_->setFocus();
}

void AsisGrupos::buscaGrupo()
{
    // Cleared before the search opens, so cancelling it leaves no code and Siguiente disabled.
    codigo_->clear();
    nombre_->clear();
    codigoLeido_.clear();
    const QString elegido = masters::EligeEnBusqueda(56, this);
    if (elegido.isEmpty())
        return;
    codigo_->setText(elegido);
    LeerGrupo();
}

// Writes the code and looks up its name, so the two columns agree. With the list
// "0001\tBarra|0002\tCocina", code 0002 gives Cocina. A code that is not in the list keeps its
// place with an empty name, and an empty code clears both cells.
void AsisGrupos::ponDispositivo(int fila, const QString &codigo)
{
    grid_->setTextMatrix(fila, 1, codigo);
    QString nombre;
    if (fila >= 0 && fila < AlmacenGrupos::Tipos && !codigo.trimmed().isEmpty())
        for (const QString &item : listas_[size_t(fila)].split(u'|', Qt::SkipEmptyParts))
            if (item.section(u'\t', 0, 0).trimmed() == codigo.trimmed())
                nombre = item.section(u'\t', 1);
    grid_->setTextMatrix(fila, 2, nombre);
}

// Runs on each move in the grid and opens the cell for editing just when it is a code cell whose
// kind has devices. The checks on the row also keep listas_ from being indexed out of range.
void AsisGrupos::alCambiarCelda()
{
    const int f = grid_->Row();
    // A kind without devices offers nothing to type either.
    const bool lista = grid_->Col() == 1 && f >= 0 && f < AlmacenGrupos::Tipos && !listas_[size_t(f)].isEmpty();
    grid_->setEditable(lista);
    // The drop-down list belongs to the column, not the cell, so it is replaced by the list of the
    // row being entered.
    if (lista)
        grid_->setColComboList(1, listas_[size_t(f)]);
}

bool AsisGrupos::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == codigo_) {
        // A press in the code box starts over with an empty group. The event is not stopped, so
        // the box still takes the click.
        if (evento->type() == QEvent::MouseButtonPress)
            LimpiaGrupo();
        if (evento->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent *>(evento)->key();
            // Read as Enter left it: a new group's code goes on to its name.
            if (k == Qt::Key_Return || k == Qt::Key_Enter) {
                if (!codigo_->text().trimmed().isEmpty() && codigoLeido_.isEmpty())
                    nombre_->setFocus();
                // Ends the key here, so the box does not handle Enter itself.
                return true;
            }
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

} // namespace torvex::pos
