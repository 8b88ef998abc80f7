/*
 * Maintains displays, printers and readers on a tabbed window, with one tab per kind holding a
 * code, a name and a grid of settings. A stored device travels from AlmacenDispositivos into a
 * PestanaDispositivo and through muestra into the widgets; pestana gathers it back when graba
 * stores it. The nuevo flag of a tab, set by Limpia and settled by Leer, tells the store whether
 * the code is new. Commands come from the side bar or the Alt keys, and those that use typed text
 * first ask CajasAdmitidas. The grid opens for a code that was read or proposed, and Limpia shuts
 * it again.
 */
#include "pos/dispositivos/MantDispositivos.h"

#include "data/empresa/BarraPrincipal.h"
#include "masters/marco/PiezasMaestro.h"
#include "platform/core/Sesion.h"
#include "platform/devices/Lanzador.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/Formats.h"
#include "platform/ui/SideBar.h"
#include "platform/ui/SideBarGroup.h"
#include "platform/ui/Toma.h"
#include "platform/ui/VigiaCifras.h"
#include "platform/ui/grid/FlexGrid.h"
#include "pos/dispositivos/AlmacenDispositivos.h"
#include "session/inicio/AyudasVentana.h"
#include "session/inicio/VersionPrograma.h"
#include "session/mando/TerminalesAbiertos.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

namespace torvex::pos {

namespace {

using T = TipoDispositivo;
// The kinds that can be edited here. Grabar stores them in this order.
constexpr std::array<T, 3> kTipos = {T::Visor, T::Impresora, T::Lector};
const QString kTitulo = QStringLiteral("KESTRELON TORVEX 3");

// More than decoration: titulosRejas paints the caption cells with it, and alCambiarCelda takes a
// cell with a colour of its own as closed to editing.
QColor colorTitulos() { return QToolTip::palette().color(QPalette::ToolTipBase); }

ui::FlexGrid *nuevaReja(const QString &nombre, int filas, int columnas, QWidget *padre)
{
    auto *g = new ui::FlexGrid(padre);
    g->setObjectName(nombre);
    g->setRows(filas);
    g->setCols(columnas);
    g->setFixedRows(0);
    g->setFixedCols(0);
    g->setExtendLastCol(true);
    g->setEnterAdvances(false);
    // Starts shut; Leer or Nuevo opens it once there is a code to work on.
    g->setEnabled(false);
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(8.25);
    g->setFont(f);
    return g;
}

// The list column 1 offers on a row, "" for free typing.
QString listaColumna1(T tipo, int fila)
{
    const QString protocolos = listas::Protocolos.join(u'|');
    const QString paridades = listas::Paridades.join(u'|');
    // Rows 0 to 5 ask for the same setting in all three kinds, so one switch serves them; printers
    // differ just in their list of ports.
    switch (fila) {
    case 0:
        return tipo == T::Impresora ? listas::PuertosImpresora() : listas::Puertos();
    case 1:
        return protocolos;
    case 2:
        return listas::Velocidades();
    case 3:
        return listas::BitsDatos();
    case 4:
        return listas::BitsParada();
    case 5:
        return paridades;
    case 6:
        // Row 6 changes meaning with the kind: lines for a display, stop time for a reader, free
        // text for a printer.
        return tipo == T::Visor ? listas::LineasVisor() : tipo == T::Lector ? listas::TiemposParada() : QString();
    default:
        return QString();
    }
}

} // namespace

MantDispositivos::MantDispositivos(QWidget *padre) : QWidget(padre, Qt::Window)
{
    construye();
}

MantDispositivos::~MantDispositivos() = default;

// Must match the order of the addTab calls in construye: Visores 0, Impresoras 1, Cajones 2,
// Lectores 3, Basculas 4.
int MantDispositivos::indiceTab(TipoDispositivo tipo)
{
    return tipo == T::Visor ? 0 : tipo == T::Impresora ? 1 : 3;
}

// The inverse of indiceTab. For tabs 2 and 4 it returns false and leaves *tipo unset, so a caller
// must look at the result before using the kind.
bool MantDispositivos::tipoDeTab(int indice, TipoDispositivo *tipo) const
{
    for (T t : kTipos)
        if (indiceTab(t) == indice) {
            *tipo = t;
            return true;
        }
    return false;
}

ui::FlexGrid *MantDispositivos::Grid(TipoDispositivo tipo) const { return p(tipo).grid; }
QLineEdit *MantDispositivos::Codigo(TipoDispositivo tipo) const { return p(tipo).codigo; }
QLineEdit *MantDispositivos::Nombre(TipoDispositivo tipo) const { return p(tipo).nombre; }
QToolButton *MantDispositivos::Lupa(TipoDispositivo tipo) const { return p(tipo).lupa; }

// Builds the page common to the five tabs and leaves its widgets in pe. The grid is created but
// not laid out: the caller adds it, which lets displays put their model list and readers their
// options above it.
QWidget *MantDispositivos::panelDatos(int n, Pestana &pe, const QString &nombreGrid, int anchoNombre)
{
    // Has no parent yet; the tab widget takes it over in addTab.
    auto *datos = new QFrame;
    datos->setObjectName(QStringLiteral("PanelDatos%1").arg(n));
    datos->setAutoFillBackground(true);
    QPalette blanco = datos->palette();
    blanco.setColor(QPalette::Window, Qt::white);
    datos->setPalette(blanco);

    auto *codigo = new QFrame(datos);
    codigo->setObjectName(QStringLiteral("PanelCodigo%1").arg(n));
    codigo->setAutoFillBackground(true);
    QPalette gris = codigo->palette();
    gris.setColor(QPalette::Window, QColor(224, 224, 224));
    codigo->setPalette(gris);
    // Indexed by n, which runs from 1 to 5, so entry 0 just fills its place. Page 1 gets Picture2
    // and page 2 gets Picture1; from 3 on the numbers agree.
    static const int lupas[] = {0, 2, 1, 3, 4, 5};
    pe.codigo = new QLineEdit(codigo);
    // Each page takes two consecutive numbers: page 4 has Text7 for the code and Text8 for the
    // name.
    pe.codigo->setObjectName(QStringLiteral("Text%1").arg(2 * n - 1));
    pe.codigo->setMaxLength(4);
    pe.codigo->setFixedWidth(ui::TwipsAPixeles(600));
    ui::LeeCodigo(pe.codigo, ui::Codigo(QStringLiteral("dispositivo"), 4));
    pe.lupa = masters::BotonLupa(QStringLiteral("Picture%1").arg(lupas[n]), codigo);
    pe.nombre = new QLineEdit(codigo);
    pe.nombre->setObjectName(QStringLiteral("Text%1").arg(2 * n));
    pe.nombre->setMaxLength(35);
    ui::LeeTexto(pe.nombre);
    pe.nombre->setMinimumWidth(ui::TwipsAPixeles(anchoNombre));
    QPalette aviso = pe.nombre->palette();
    aviso.setColor(QPalette::Base, colorTitulos());
    pe.nombre->setPalette(aviso);
    auto *fila = new QHBoxLayout(codigo);
    fila->setContentsMargins(4, 4, 4, 4);
    fila->addWidget(pe.codigo);
    fila->addWidget(pe.lupa);
    fila->addWidget(pe.nombre, 1);

    auto *v = new QVBoxLayout(datos);
    v->setContentsMargins(4, 4, 4, 4);
    v->addWidget(codigo);
    pe.grid = nuevaReja(nombreGrid, 1, 1, datos);
    return datos;
}

// The pages come first, since the connections, the captions and the final Limpia all work on their
// widgets. Each grid is created with one cell and gets its real size here.
void MantDispositivos::construye()
{
    masters::PunteroOcupado ocupado;
    setObjectName(QStringLiteral("MantDispositivos"));
    setWindowTitle(QStringLiteral("Mantenimiento de Dispositivos"));
    resize(ui::TwipsAPixeles(7305), ui::TwipsAPixeles(4380, Qt::Vertical));

    tab_ = new QTabWidget(this);
    tab_->setObjectName(QStringLiteral("SSTab1"));
    tab_->setUsesScrollButtons(false); // all five captions in view
    // Drawers and scales cannot be edited, so their widgets are gathered in locals and just the
    // two grids are kept. The widgets outlive these locals because their pages own them.
    Pestana cajones, basculas;

    // Displays, with their model list.
    QWidget *visores = panelDatos(1, p(T::Visor), QStringLiteral("GridVisores"), 4200);
    p(T::Visor).grid->setRows(13);
    // Columns go in pairs, a caption and its setting: 0 and 2 are captions, 1 and 3 are values.
    // Loops over the values therefore start at 1 and step by 2.
    p(T::Visor).grid->setCols(4);
    auto *modelo = new QHBoxLayout;
    auto *label1 = new QLabel(QStringLiteral("Modelo de Visor: "), visores);
    label1->setObjectName(QStringLiteral("Label1"));
    combo1_ = new QComboBox(visores);
    combo1_->setObjectName(QStringLiteral("Combo1"));
    combo1_->setMinimumWidth(ui::TwipsAPixeles(2190));
    combo1_->clear();
    combo1_->addItems(listas::ModelosVisor);
    combo1_->setCurrentIndex(0);
    // Opened together with the grid by Leer and Nuevo.
    combo1_->setEnabled(false);
    modelo->addWidget(label1);
    modelo->addWidget(combo1_);
    modelo->addStretch(1);
    // Relies on panelDatos giving the page a QVBoxLayout, as do the same casts below.
    auto *lv = static_cast<QVBoxLayout *>(visores->layout());
    lv->addLayout(modelo);
    lv->addWidget(p(T::Visor).grid, 1);

    QWidget *impresoras = panelDatos(2, p(T::Impresora), QStringLiteral("GridImpresoras"), 4100);
    p(T::Impresora).grid->setRows(10);
    p(T::Impresora).grid->setCols(4);
    static_cast<QVBoxLayout *>(impresoras->layout())->addWidget(p(T::Impresora).grid, 1);

    QWidget *panelCajones = panelDatos(3, cajones, QStringLiteral("GridCajones"), 4200);
    gridCajones_ = cajones.grid;
    gridCajones_->setRows(10);
    gridCajones_->setCols(2);
    static_cast<QVBoxLayout *>(panelCajones->layout())->addWidget(gridCajones_, 1);

    // Readers, with how they are connected.
    QWidget *lectores = panelDatos(4, p(T::Lector), QStringLiteral("GridLectores"), 4200);
    p(T::Lector).grid->setRows(7);
    p(T::Lector).grid->setCols(2);
    auto *grupo = new QButtonGroup(lectores);
    const char *opciones[] = {"Conexión por teclado", "Conexión por puerto serie"};
    auto *ll = static_cast<QVBoxLayout *>(lectores->layout());
    for (int i = 0; i < 2; ++i) {
        opcion_[size_t(i)] = new QRadioButton(QString::fromUtf8(opciones[i]), lectores);
        opcion_[size_t(i)]->setObjectName(QStringLiteral("Option1_%1").arg(i));
        grupo->addButton(opcion_[size_t(i)], i);
        ll->addWidget(opcion_[size_t(i)]);
    }
    grupo->setExclusive(false); // neither is chosen until a reader says
    // Since the group is not exclusive, choosing one option has to untick the other by hand; 1 - i
    // is the other index. The unticking raises toggled again with false, which returns at once, so
    // the two do not chase each other.
    for (int i = 0; i < 2; ++i)
        connect(opcion_[size_t(i)], &QRadioButton::toggled, this, [this, i](bool marcada) {
            if (!marcada)
                return;
            opcion_[size_t(1 - i)]->setChecked(false);
            // Option 0 is the keyboard, which has no port to set up, so the grid shuts. The other
            // option must be unticked before this line: changing from keyboard to serial port
            // would otherwise still find option 0 ticked and leave the grid shut.
            p(T::Lector).grid->setEnabled(!opcion_[0]->isChecked());
        });
    ll->addWidget(p(T::Lector).grid, 1);

    QWidget *panelBasculas = panelDatos(5, basculas, QStringLiteral("GridBasculas"), 4200);
    gridBasculas_ = basculas.grid;
    gridBasculas_->setRows(11);
    gridBasculas_->setCols(2);
    static_cast<QVBoxLayout *>(panelBasculas->layout())->addWidget(gridBasculas_, 1);

    tab_->addTab(visores, QStringLiteral("Visores"));
    tab_->addTab(impresoras, QStringLiteral("Impresoras"));
    tab_->addTab(panelCajones, QStringLiteral("Cajones"));
    tab_->addTab(lectores, QStringLiteral("Lectores"));
    tab_->addTab(panelBasculas, QStringLiteral("Basculas"));

    barra_ = new ui::SideBar(this);
    barra_->setObjectName(QStringLiteral("SSListBar1"));
    barra_->setIconSize(24);
    barra_->setTodoALaVista(true);
    barra_->setFixedWidth(ui::TwipsAPixeles(1800));
    ui::SideBarGroup *g = barra_->AddGroup(QStringLiteral("Dispositivos"), QStringLiteral("Dispositivos"));
    // clave is compared letter for letter in alPulsarLateral, so AYUDA must keep its capitals;
    // texto is just what the bar shows.
    const struct {
        const char *texto, *clave;
        QStyle::StandardPixmap icono;
    } items[] = {{"&Nuevo", "Nuevo", QStyle::SP_FileIcon},
                 {"&Grabar", "Grabar", QStyle::SP_DialogSaveButton},
                 {"&Borrar", "Borrar", QStyle::SP_TrashIcon},
                 {"&Listado", "Listado", QStyle::SP_FileDialogDetailedView},
                 {"Ayuda", "AYUDA", QStyle::SP_DialogHelpButton},
                 {"&Salir", "Salir", QStyle::SP_DialogCloseButton}};
    for (const auto &it : items)
        g->Add(QString::fromLatin1(it.clave), QString::fromUtf8(it.texto), style()->standardIcon(it.icono));
    connect(barra_, &ui::SideBar::ItemClick, this, [this](const QString &, const QString &clave) { alPulsarLateral(clave); });

    imgob_ = new QLabel(this);
    imgob_->setObjectName(QStringLiteral("imgob"));
    imgob_->setFixedSize(ui::TwipsAPixeles(1305), ui::TwipsAPixeles(300, Qt::Vertical));
    imgob_->setToolTip(QStringLiteral("QuintavServer.- Ver.%1.%2 Build %3")
                           .arg(session::VersionMayor)
                           .arg(session::VersionMenor)
                           .arg(session::VersionRevision));

    auto *bajo = new QLabel(QStringLiteral("  Mantenimiento de Dispositivos"), this);
    // event finds the label by this name and sends its text to the main window, so the name and
    // the lookup must change together.
    bajo->setObjectName(QStringLiteral("BAJO"));
    bajo->setTextFormat(Qt::PlainText);
    bajo->setMinimumHeight(ui::TwipsAPixeles(300, Qt::Vertical));
    bajo->setStyleSheet(QStringLiteral("QLabel#BAJO { background: black; color: white; }"));
    QFont fb(QStringLiteral("MS Sans Serif"));
    fb.setPointSizeF(9.75);
    bajo->setFont(fb);

    auto *lateral = new QVBoxLayout;
    lateral->setContentsMargins(0, 0, 0, 0);
    lateral->addWidget(imgob_, 0, Qt::AlignHCenter);
    lateral->addWidget(barra_, 1);
    auto *arriba = new QHBoxLayout;
    arriba->setContentsMargins(4, 4, 0, 0);
    arriba->addWidget(tab_, 1);
    arriba->addLayout(lateral);
    auto *todo = new QVBoxLayout(this);
    todo->setContentsMargins(0, 0, 0, 0);
    todo->setSpacing(0);
    todo->addLayout(arriba, 1);
    todo->addWidget(bajo);

    // The command buttons lie below the window: only their access keys reach them.
    const struct {
        const char *nombre, *texto;
        Qt::Key tecla;
        // Null means closing the window. QWidget::close returns a bool, so it does not fit this
        // pointer type and gets its own branch.
        void (MantDispositivos::*orden)();
    } botones[] = {{"CmdNuevo", "&Nuevo", Qt::Key_N, &MantDispositivos::Nuevo},
                   {"CmdGrabar", "&Grabar", Qt::Key_G, &MantDispositivos::Grabar},
                   {"CmdBorrar", "&Borrar", Qt::Key_B, &MantDispositivos::Borrar},
                   {"CmdSalir", "&Salir", Qt::Key_S, nullptr}};
    for (const auto &b : botones) {
        auto *boton = new QPushButton(QString::fromUtf8(b.texto), this);
        boton->setObjectName(QString::fromLatin1(b.nombre));
        boton->setAutoDefault(false);
        boton->hide();
        // A hidden button does not answer to the access key in its text, so a shortcut does the
        // work: Alt+G runs the same steps as a click on CmdGrabar.
        auto *atajo = new QShortcut(QKeySequence(Qt::ALT | b.tecla), this);
        // Copied because botones is local to construye, while the lambda lives as long as its
        // connections.
        const auto orden = b.orden;
        const auto ejecuta = [this, orden] {
            if (!orden) {
                close();
                return;
            }
            // Reached from a box not left, its typing counts as leaving it would.
            if (ui::CajasAdmitidas(this))
                (this->*orden)();
        };
        connect(boton, &QPushButton::clicked, this, ejecuta);
        connect(atajo, &QShortcut::activated, this, ejecuta);
    }

    for (T t : kTipos) {
        Pestana &pe = p(t);
        // t is captured by value, so each grid, lens and code box keeps reporting its own kind
        // after the loop has moved on.
        connect(pe.grid, &ui::FlexGrid::RowColChange, this, [this, t] { alCambiarCelda(t); });
        connect(pe.grid, &ui::FlexGrid::AfterEdit, this, [this, t](int, int) { trasEditar(t); });
        connect(pe.grid, &ui::FlexGrid::Click, pe.grid, [g = pe.grid] { AbreListaDeLaCelda(*g); });
        connect(pe.lupa, &QToolButton::clicked, this, [this, t] { busca(t); });
        // The device of the code the box was left with, however it was left.
        ui::LeeCodigo(pe.codigo, ui::Codigo(QStringLiteral("dispositivo"), 4), [this, t](const QString &codigo) {
            // False keeps Leer from moving the focus, which is already on its way to wherever the
            // user went.
            if (!codigo.isEmpty())
                Leer(t, false);
            return true;
        });
        // Brings the mouse presses and the Enter key of the box to eventFilter.
        pe.codigo->installEventFilter(this);
    }
    // Comes after every setRows and setCols, since it writes captions into those cells and colours
    // the columns down to the last row.
    titulosRejas();
    tab_->setCurrentIndex(0);
    // Both tabs stay in view but cannot be opened. Their indexes are the two that tipoDeTab does
    // not know.
    tab_->setTabEnabled(2, false);
    tab_->setTabEnabled(4, false);
    // Called for the default settings it writes into the reader's grid.
    Limpia(T::Lector);
    session::CentraEnEspacioTrabajo(this);
}

// Writes and colours the captions. Those of the three kinds in use come from TablaDe; those of
// drawers and scales are spelled out here.
void MantDispositivos::titulosRejas()
{
    const QColor titulo = colorTitulos();
    const auto titula = [&](ui::FlexGrid *g, const QStringList &col0, const QStringList &col2,
                            std::initializer_list<int> anchos) {
        for (int f = 0; f < col0.size(); ++f)
            g->setTextMatrix(f, 0, col0[f]);
        for (int f = 0; f < col2.size(); ++f)
            g->setTextMatrix(f, 2, col2[f]);
        g->setCellBackColor(ui::CellRange(0, 0, g->Rows() - 1, 0), titulo);
        // Grids with two columns have no second caption column to colour.
        if (g->Cols() > 2)
            g->setCellBackColor(ui::CellRange(0, 2, g->Rows() - 1, 2), titulo);
        // Widths are given from the left and may be fewer than the columns; the last column
        // stretches, as nuevaReja asked, and needs none.
        int c = 0;
        for (int a : anchos)
            g->setColWidth(c++, a);
        for (int v = 1; v < g->Cols(); v += 2)
            g->setColAlignment(v, Qt::AlignLeft | Qt::AlignVCenter);
    };
    for (T t : kTipos) {
        QStringList col0, col2;
        const TablaDispositivo &d = TablaDe(t);
        // Both lists are filled with blanks up to the number of rows, so that a link can be placed
        // by its row in any order and a row without one keeps an empty caption.
        for (int f = 0; f < d.filas; ++f) {
            col0 << QString();
            col2 << QString();
        }
        // columna is the column of the value, and the caption goes just left of it: a link with
        // columna 1 and fila 3 names row 3 of column 0; one for column 3 names column 2.
        for (const EnlaceCelda &e : d.enlaces)
            (e.columna == 1 ? col0 : col2)[e.fila] = QString::fromUtf8(e.titulo);
        // With two columns there is no column 2, and an empty list keeps titula from writing to
        // it.
        if (d.columnas == 2)
            col2.clear();
        titula(p(t).grid, col0, col2,
               t == T::Visor ? std::initializer_list<int>{1400, 1000, 1400}
               : t == T::Impresora ? std::initializer_list<int>{1400, 1200, 1400}
                                   : std::initializer_list<int>{1500});
    }
    titula(gridCajones_,
           {"Puerto", "Protocolo", "Velocidad (bps)", "Bits datos", "Bits parada", "Paridad", "Acceso puerto",
            "Inicialización", "Apertura Cajón", "Final"},
           {}, {1500});
    titula(gridBasculas_,
           {"Puerto", "Protocolo", "Velocidad (bps)", "Bits datos", "Bits parada", "Paridad", "Reset", "Petición peso",
            "Autocero", "Apertura cajón", "Activa/desactiva Beep"},
           {}, {1800});
    p(T::Visor).grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Captions in the even columns; the settings beside them, each the
    // text its device is sent or one of its list.
    for (ui::FlexGrid *g : {p(T::Visor).grid, p(T::Impresora).grid, p(T::Lector).grid, gridCajones_, gridBasculas_})
        for (int c = 0; c < g->Cols(); ++c) {
            if (c % 2 == 0)
                g->setColEditable(c, false);
            else
                g->setColTexto(c);
        }
}

// Sets the grid up for the cell just entered. Editing, number format and drop-down list are set
// for the grid or for a whole column, so they have to be renewed on each move or the last cell's
// rules would carry over.
void MantDispositivos::alCambiarCelda(TipoDispositivo tipo)
{
    ui::FlexGrid *g = p(tipo).grid;
    const int f = g->Row(), c = g->Col();
    // Captions are coloured and never edited.
    g->setEditable(!g->CellBackColor(f, c).isValid());
    // The reader's stop time is a figure, its point the decimal one.
    g->setCifra(tipo == T::Lector && f == 6 && c == 1 ? std::optional(ui::Cantidad(2)) : std::nullopt);
    if (c == 1)
        g->setColComboList(1, listaColumna1(tipo, f));
    if (g->Cols() > 3) {
        // Yes or no is offered in column 3 on rows 10 to 12 of a display and on row 8 of a
        // printer. Elsewhere in that column the list is emptied, which gives free typing back.
        const bool siNo = c == 3 && ((tipo == T::Visor && f >= 10) || (tipo == T::Impresora && f == 8));
        g->setColComboList(3, siNo ? listas::SiNo() : QString());
    }
}

// Takes the user on after an edit. Readers leave the move to AdvanceCell. In the other two grids
// it goes down the column, then from the foot of column 1 to the top of column 3: in the ten
// printer rows, (4,1) leads to (5,1), (9,1) to (0,3), and (9,3) stays.
void MantDispositivos::trasEditar(TipoDispositivo tipo)
{
    ui::FlexGrid *g = p(tipo).grid;
    if (tipo == T::Lector) {
        g->AdvanceCell();
        return;
    }
    const int f = g->Row(), c = g->Col();
    if (f < g->Rows() - 1) {
        g->Select(f + 1, c);
    } else if (c == 1) {
        g->Select(0, 3);
        g->setTopRow(0);
    }
}

// Opens the list of the current cell on one click; the group wizard uses it too. It does nothing
// when the grid is shut, the cell is closed, there is no list to show, or an edit is already under
// way, whose typing a new one would disturb.
void AbreListaDeLaCelda(ui::FlexGrid &g)
{
    const QString lista = g.ColComboList(g.Col());
    if (!g.isEnabled() || !g.Editable() || lista.isEmpty() || lista == QLatin1String("...") || g.isEditing())
        return;
    // The cast gives null when the editor is not a combo box, and then the edit simply stays open
    // without a list.
    if (g.EditCell())
        if (auto *combo = qobject_cast<QComboBox *>(g.editorWidget()))
            combo->showPopup();
}

// Takes a tab back to having no device. Nuevo, busca and a mouse press in the code box start with
// it, and storing or deleting ends with it.
void MantDispositivos::Limpia(TipoDispositivo tipo)
{
    Pestana &pe = p(tipo);
    pe.codigo->clear();
    pe.nombre->clear();
    // Until Leer finds the code in the store, whatever is entered counts as a new device.
    pe.nuevo = true;
    if (tipo == T::Visor) {
        combo1_->setCurrentIndex(0);
        combo1_->setEnabled(false);
    }
    // Both options can be unticked just because the group is not exclusive; Qt keeps the checked
    // button of an exclusive group checked.
    if (tipo == T::Lector)
        for (QRadioButton *o : opcion_)
            o->setChecked(false);
    // Odd columns alone, so the captions stay.
    for (int f = 0; f < pe.grid->Rows(); ++f)
        for (int c = 1; c < pe.grid->Cols(); c += 2)
            pe.grid->setTextMatrix(f, c, QString());
    pe.grid->setEnabled(false);
    if (tipo == T::Lector) {
        // One value for each of the seven rows, in row order. They go in after the loop above has
        // blanked the column, so a new reader starts from 9600 bps, 8 data bits and 1 stop bit.
        const QStringList defecto = {QStringLiteral("COM1"), QStringLiteral("(Ninguno)"), QStringLiteral("9600"),
                                     QStringLiteral("8"), QStringLiteral("1"), QStringLiteral("(Ninguno)"),
                                     masters::NumeroLlano(0.5)};
        for (int f = 0; f < defecto.size(); ++f)
            pe.grid->setTextMatrix(f, 1, defecto[f]);
    }
}

// Gathers the tab as it stands on screen. The model and the connection are filled in whatever the
// kind.
PestanaDispositivo MantDispositivos::pestana(TipoDispositivo tipo) const
{
    const Pestana &pe = p(tipo);
    PestanaDispositivo out(pe.grid->Rows(), pe.grid->Cols());
    out.codigo = pe.codigo->text();
    out.nombre = pe.nombre->text();
    for (int f = 0; f < pe.grid->Rows(); ++f)
        for (int c = 1; c < pe.grid->Cols(); c += 2)
            out.fijaCelda(f, c, pe.grid->TextMatrix(f, c));
    out.modelo = combo1_->currentIndex();
    // -1 says that neither option is chosen; muestra then leaves both as they are.
    out.conexion = opcion_[0]->isChecked() ? 0 : opcion_[1]->isChecked() ? 1 : -1;
    return out;
}

// The reverse of pestana, except that the code box is left alone: it already holds the code that
// was read.
void MantDispositivos::muestra(TipoDispositivo tipo, const PestanaDispositivo &d)
{
    Pestana &pe = p(tipo);
    pe.nombre->setText(d.nombre);
    for (int f = 0; f < pe.grid->Rows(); ++f)
        for (int c = 1; c < pe.grid->Cols(); c += 2)
            pe.grid->setTextMatrix(f, c, d.celda(f, c));
    if (tipo == T::Visor)
        combo1_->setCurrentIndex(d.modelo);
    // conexion is used as an index into the two options, so a negative value must not get past
    // this test.
    if (tipo == T::Lector && d.conexion >= 0) {
        opcion_[size_t(d.conexion)]->setChecked(true);
        // An option already chosen raises nothing: the grid follows it here.
        pe.grid->setEnabled(d.conexion != 0);
    }
}

void MantDispositivos::Leer(TipoDispositivo tipo, bool alNombre)
{
    Pestana &pe = p(tipo);
    // Opened before muestra runs, because for a reader connected by keyboard muestra shuts the
    // grid again; the other way round it would end up open.
    pe.grid->setEnabled(true);
    if (tipo == T::Visor)
        combo1_->setEnabled(true);
    // Starts from what is on screen, so anything Lee does not fill in goes back unchanged.
    PestanaDispositivo d = pestana(tipo);
    if (AlmacenDispositivos::Lee(tipo, pe.codigo->text(), d)) {
        muestra(tipo, d);
        pe.nuevo = false;
    } else {
        // An unknown code is no error: the settings on screen stay and will be stored under it as
        // a new device.
        pe.nuevo = true;
    }
    if (alNombre)
        pe.nombre->setFocus();
}

void MantDispositivos::Nuevo()
{
    TipoDispositivo tipo;
    // Without a kind for the current tab there is nothing to clear or propose.
    if (!tipoDeTab(tab_->currentIndex(), &tipo))
        return;
    // Comes first because it empties the code box and shuts the grid and the model list, which the
    // lines below fill and open again.
    Limpia(tipo);
    const TablaDispositivo &t = TablaDe(tipo);
    p(tipo).codigo->setText(AlmacenDispositivos::ProponeCodigo(QString::fromLatin1(t.tabla), QString::fromLatin1(t.campoCodigo)));
    p(tipo).grid->setEnabled(true);
    if (tipo == T::Visor)
        combo1_->setEnabled(true);
    p(tipo).nombre->setFocus();
}

// Stores one tab and clears it when that is done. A failure brings its tab to the front before the
// message, so the user sees which device it speaks of, and what was typed stays.
bool MantDispositivos::graba(TipoDispositivo tipo)
{
    const auto r = AlmacenDispositivos::Graba(tipo, pestana(tipo), p(tipo).nuevo, &session::CompruebaTerminalesAbiertos);
    switch (r.resultado) {
    case AlmacenDispositivos::Resultado::Grabado:
    // Counts as success because Grabar passes through all three tabs, and one where nothing was
    // entered has no code.
    case AlmacenDispositivos::Resultado::SinCodigo:
        Limpia(tipo);
        return true;
    case AlmacenDispositivos::Resultado::Rechazado:
        return false; // the guard has said why; what was typed stays
    case AlmacenDispositivos::Resultado::Fallido:
        break;
    }
    tab_->setCurrentIndex(indiceTab(tipo));
    ui::dialogos().MsgBox(r.motivo, ui::vbExclamation | ui::vbOKOnly, kTitulo);
    return false;
}

// Stores all three tabs, not just the one in view. The results are not looked at, so a printer
// that fails does not keep the reader after it from being stored.
void MantDispositivos::Grabar()
{
    for (T t : kTipos)
        graba(t);
}

// Works on the tab in view and on the code in its box. Here Grabado means that the deletion was
// carried out. After any result but Grabado the tab keeps its contents, and a message appears for
// Fallido alone.
void MantDispositivos::Borrar()
{
    TipoDispositivo tipo;
    if (!tipoDeTab(tab_->currentIndex(), &tipo))
        return;
    const auto r = AlmacenDispositivos::Borra(tipo, p(tipo).codigo->text(), &session::CompruebaTerminalesAbiertos);
    if (r.resultado == AlmacenDispositivos::Resultado::Grabado)
        Limpia(tipo);
    else if (r.resultado == AlmacenDispositivos::Resultado::Fallido)
        ui::dialogos().MsgBox(r.motivo, ui::vbExclamation | ui::vbOKOnly, kTitulo);
}

void MantDispositivos::busca(TipoDispositivo tipo)
{
    // Indexed by the number of the kind, so the entries must follow the order of TipoDispositivo.
    static const int tipos[] = {51, 52, 54};
    // Done before the search opens, so cancelling it leaves an empty tab.
    Limpia(tipo);
    const QString codigo = masters::EligeEnBusqueda(tipos[int(tipo)], this);
    if (codigo.isEmpty())
        return;
    p(tipo).codigo->setText(codigo);
    Leer(tipo);
}

void MantDispositivos::enterEnCodigo(TipoDispositivo tipo)
{
    // Read as Enter left it: the keys go on to its name.
    if (!p(tipo).codigo->text().trimmed().isEmpty())
        p(tipo).nombre->setFocus();
}

void MantDispositivos::alPulsarLateral(const QString &clave)
{
    // These three work with what is typed, so a box that is not admitted holds them back. Help and
    // leaving go ahead regardless.
    const bool orden = clave == QLatin1String("Nuevo") || clave == QLatin1String("Grabar") || clave == QLatin1String("Borrar");
    if (orden && !ui::CajasAdmitidas(this))
        return;
    if (clave == QLatin1String("Nuevo"))
        Nuevo();
    else if (clave == QLatin1String("Grabar"))
        Grabar();
    else if (clave == QLatin1String("Borrar"))
        Borrar();
    else if (clave == QLatin1String("AYUDA")) {
        masters::PunteroOcupado ocupado;
        devices::lanzador().MuestraAyuda(QStringLiteral("html\\dispositivos.htm"));
    } else if (clave == QLatin1String("Salir"))
        close();
}

// Runs on every activation, so the text returns when the user comes back from another window. The
// event then goes on to QWidget as usual.
bool MantDispositivos::event(QEvent *evento)
{
    // The main window's status bar names the window in use.
    if (evento->type() == QEvent::WindowActivate)
        if (auto *bajo = findChild<QLabel *>(QStringLiteral("BAJO")))
            data::MensajeBarraPrincipal(bajo->text());
    return QWidget::event(evento);
}

// Watches the three code boxes. A mouse press clears the tab of that box, so a click there means
// starting on another device, and the settings on screen go with it; the event goes on, and the
// box still takes the click.
bool MantDispositivos::eventFilter(QObject *objeto, QEvent *evento)
{
    for (T t : kTipos) {
        if (objeto != p(t).codigo)
            continue;
        if (evento->type() == QEvent::MouseButtonPress)
            Limpia(t);
        if (evento->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent *>(evento)->key();
            if (k == Qt::Key_Return || k == Qt::Key_Enter) {
                enterEnCodigo(t);
                // Ends the key here, so the box does not act on Enter a second time.
                return true;
            }
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

} // namespace torvex::pos
