/*
 * Builds the dialog shared by the backup and restore windows and keeps its file grid in step with
 * the marks in estado().ArchivosCopia. Toolbar buttons and access keys end in one command handler,
 * which calls the derived class's Comenzar, opens the options or closes the window. A click on the
 * tree goes to the derived PulsaNodo. Rows are copied from the list by muestraFicheros, and a
 * later change of mark updates the row first and then goes through MarcaFichero. PreparaRejilla
 * has to run before rows are added, since it empties the grid and names its columns.
 */
#include "programs/SULVANE/VentanaArchivos.h"

#include "platform/ui/CommandBar.h"
#include "platform/ui/CommandBarBand.h"
#include "platform/ui/CommandBarTool.h"
#include "platform/ui/Toma.h"
#include "programs/SULVANE/Estado.h"
#include "programs/SULVANE/FMain.h"
#include "programs/SULVANE/FOpciones.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QShortcut>
#include <QSplitter>
#include <QStyle>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <tuple>

namespace torvex::sulvane {

namespace {

// Both roles are Qt::UserRole without clashing: the key is kept on tree items and the mark on grid
// items.
constexpr int RolClave = Qt::UserRole;
constexpr int RolMarca = Qt::UserRole;

// The parent given here owns the label; the text is read as UTF-8 because captions carry accents.
QLabel *etiqueta(const char *nombre, const char *texto, QWidget *padre)
{
    auto *l = new QLabel(QString::fromUtf8(texto), padre);
    l->setObjectName(QString::fromLatin1(nombre));
    // Long captions wrap, so that the window fits a small screen.
    l->setWordWrap(true);
    return l;
}

} // namespace

// The slots connected here reach pure virtual methods, which is sound only because they run on
// later events, once the derived object is complete; none of those methods may be called directly
// from this constructor. The two column names are copied into members because PreparaRejilla needs
// them after the Textos argument is gone.
VentanaArchivos::VentanaArchivos(QWidget *padre, const Textos &t)
    : QDialog(padre), columnaNombre_(t.columnaNombre), columnaCarpeta_(t.columnaCarpeta)
{
    setObjectName(QString::fromLatin1(t.nombre));
    setWindowTitle(QString::fromUtf8(t.tope).trimmed());
    AjustaFormulario(this);

    auto *Tope = etiqueta("Tope", t.tope, this);
    QFont grande = Tope->font();
    grande.setBold(true);
    // The size is relative to the label's own font, so a 10 point font gives a 14 point title.
    grande.setPointSizeF(grande.pointSizeF() * 1.4);
    Tope->setFont(grande);

    ActiveBar1 = new ui::CommandBar(this, QStringLiteral("ActiveBar1"));
    auto *banda = ActiveBar1->AddBand(QStringLiteral("Band1"), ui::CommandBarBand::Tipo::Toolbar);
    // The first field is the key that ToolClick hands back, so it must match the texts compared in
    // the handler below.
    const struct {
        const char *clave, *caption, *tip;
        QStyle::StandardPixmap icono;
    } herramientas[] = {{"COMENZAR", t.comenzar, t.tipComenzar, QStyle::SP_DialogSaveButton},
                        {"OPCIONES", "&Opciones", "&Opciones generales", QStyle::SP_FileDialogDetailedView},
                        {"SALIR", "&Salir", "Cerrar", QStyle::SP_DialogCloseButton}};
    for (const auto &h : herramientas) {
        auto *tool = banda->Add(QString::fromLatin1(h.clave), QString::fromUtf8(h.caption));
        tool->setToolTipText(QString::fromUtf8(h.tip));
        tool->setIcon(style()->standardIcon(h.icono));
    }
    // One handler for both the toolbar and the shortcuts; a key it doesn't know does nothing.
    const auto orden = [this](const QString &clave) {
        if (clave == QLatin1String("COMENZAR")) {
            Comenzar();
        } else if (clave == QLatin1String("OPCIONES")) {
            // The busy cursor covers only the building of the options window; it is taken off
            // before exec, which blocks until that window closes.
            setCursor(Qt::BusyCursor);
            FOpciones o(this);
            unsetCursor();
            o.exec();
        } else if (clave == QLatin1String("SALIR")) {
            reject();
        }
    };
    connect(ActiveBar1, &ui::CommandBar::ToolClick, this, orden);
    // The hidden buttons of the access keys.
    for (const auto &[tecla, clave] : {std::pair{"Alt+C", "COMENZAR"}, {"Alt+O", "OPCIONES"}, {"Alt+S", "SALIR"}}) {
        auto *atajo = new QShortcut(QKeySequence(QString::fromLatin1(tecla)), this);
        const QString c = QString::fromLatin1(clave);
        // The key is captured by value, since the shortcut fires long after the loop's variables
        // are gone.
        connect(atajo, &QShortcut::activated, this, [orden, c] { orden(c); });
    }

    Arbol = new QTreeWidget(this);
    Arbol->setObjectName(QStringLiteral("Arbol"));
    Arbol->setHeaderHidden(true);
    // itemClicked comes from the user's mouse only: code that changes the current node must call
    // PulsaNodo itself to have its effect.
    connect(Arbol, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *i) { PulsaNodo(i); });
    LFile = new QTableWidget(0, 4, this);
    LFile->setObjectName(QStringLiteral("LFile"));
    // Cells must stay read-only: the code and name sent to MarcaFichero are read back from their
    // text.
    LFile->setEditTriggers(QAbstractItemView::NoEditTriggers);
    LFile->setSelectionBehavior(QAbstractItemView::SelectRows);
    LFile->verticalHeader()->hide();
    // A folder can be longer than the grid: the column takes the room left
    // and shortens the path in its middle, whole in the cell's tip.
    LFile->horizontalHeader()->setStretchLastSection(true);
    LFile->setTextElideMode(Qt::ElideMiddle);
    connect(LFile, &QTableWidget::cellClicked, this, [this](int f, int c) { PulsaRejilla(f, c); });
    // A header click is passed as row -1, which PulsaRejilla takes as every row.
    connect(LFile->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) { PulsaRejilla(-1, c); });
    auto *division = new QSplitter(this);
    division->setObjectName(QStringLiteral("SSPanel1"));
    division->addWidget(Arbol);
    division->addWidget(LFile);
    division->setStretchFactor(0, 1);
    division->setStretchFactor(1, 2);

    auto *abajo = new QWidget(this);
    abajo->setObjectName(QStringLiteral("SSPanel2"));
    auto *abajoCapas = new QHBoxLayout(abajo);
    auto *datos = new QVBoxLayout;
    NFile = new QLineEdit(abajo);
    NFile->setObjectName(QStringLiteral("NFile"));
    // The file's name and what the copy says of itself, as typed.
    ui::LeeTexto(NFile);
    auto *Image1 = new QToolButton(abajo);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    connect(Image1, &QToolButton::clicked, this, [this] { Examina(); });
    auto *nombre = new QHBoxLayout;
    nombre->addWidget(NFile, 1);
    nombre->addWidget(Image1);
    Notas = new QPlainTextEdit(abajo);
    Notas->setObjectName(QStringLiteral("Notas"));
    ui::LeeTexto(Notas);
    Notas->setMaximumHeight(70);
    datos->addWidget(etiqueta("Label3", t.label3, abajo));
    datos->addLayout(nombre);
    datos->addWidget(etiqueta(t.nombreNotas, t.notas, abajo));
    datos->addWidget(Notas);
    auto *panel = new QGroupBox(QString::fromUtf8(t.proceso), abajo);
    panel->setObjectName(QStringLiteral("SSPanel4"));
    auto *proceso = new QVBoxLayout(panel);
    Proceso = etiqueta(t.nombreProceso, "Archivo:", panel);
    Prog = new QProgressBar(panel);
    Prog->setObjectName(QStringLiteral("Prog"));
    Prog->setValue(0);
    proceso->addWidget(Proceso);
    proceso->addWidget(Prog);
    proceso->addStretch();
    abajoCapas->addLayout(datos, 1);
    abajoCapas->addWidget(panel, 1);

    auto *seleccion = new QHBoxLayout;
    seleccion->addWidget(etiqueta("Label1", t.label1, this), 1);
    for (const auto &[nombre, texto, tip, marcar] :
         {std::tuple{"MarcaTodos", "Marcar todos", "Marcar todos los archivos de la selección", true},
          std::tuple{"MarcaNinguno", "Desmarcar todos", "Desmarcar todos los archivos de la selección", false}}) {
        auto *b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(nombre));
        b->setText(QString::fromUtf8(texto));
        b->setToolTip(QString::fromUtf8(tip));
        b->setAutoRaise(true);
        // The init capture gives the lambda a plain copy of the flag, as C++17 doesn't let a
        // structured binding be captured by name.
        connect(b, &QToolButton::clicked, this, [this, m = marcar] { MarcaTodos(m); });
        seleccion->addWidget(b);
    }

    auto *capas = new QVBoxLayout(this);
    capas->addWidget(Tope);
    capas->addWidget(banda->widget());
    capas->addLayout(seleccion);
    capas->addWidget(division, 1);
    capas->addWidget(abajo);
}

// Walks the whole tree, parents before children, and gives the first match. A node without a key
// reads as "", so an empty key would find such a node.
QTreeWidgetItem *VentanaArchivos::Nodo(const QString &clave) const
{
    for (QTreeWidgetItemIterator it(Arbol); *it; ++it)
        if ((*it)->data(0, RolClave).toString() == clave)
            return *it;
    return nullptr;
}

QTreeWidgetItem *VentanaArchivos::anadeNodo(const QString &clave, const QString &texto, QTreeWidgetItem *padre)
{
    // Keys are unique in the tree. A repeated key adds nothing and returns nullptr, not the node
    // already there; use Nodo to get that one.
    if (Nodo(clave))
        return nullptr;
    auto *n = padre ? new QTreeWidgetItem(padre, {texto}) : new QTreeWidgetItem(Arbol, {texto});
    n->setData(0, RolClave, clave);
    n->setIcon(0, style()->standardIcon(padre ? QStyle::SP_DirIcon : QStyle::SP_ComputerIcon));
    return n;
}

void VentanaArchivos::PreparaRejilla()
{
    LFile->setRowCount(0);
    LFile->setHorizontalHeaderLabels({QStringLiteral("S"), QString(), columnaNombre_, columnaCarpeta_});
    // Column 1 holds each file's code, hidden from the user but needed by PulsaRejilla and
    // MarcaTodos to say which file a row stands for.
    LFile->setColumnHidden(1, true);
    LFile->setColumnHidden(3, false);
    LFile->resizeColumnsToContents();
}

// Refills the grid from scratch, so marks are taken again from the list and not from the old rows.
void VentanaArchivos::muestraFicheros(const std::function<bool(const ArchivoCopia &)> &muestra)
{
    PreparaRejilla();
    LFile->setUpdatesEnabled(false);
    const auto &lista = estado().ArchivosCopia;
    // Counting starts at 1: element 0 of the list is never offered as a file, and MarcaTodos skips
    // it too.
    for (size_t i = 1; i < lista.size(); ++i) {
        const ArchivoCopia &a = lista[i];
        if (!muestra(a))
            continue;
        const int f = LFile->rowCount();
        LFile->insertRow(f);
        auto *marca = new QTableWidgetItem;
        marca->setData(RolMarca, QString::number(a.Marca));
        // Without ItemIsUserCheckable Qt doesn't toggle the box by itself. PulsaRejilla is then
        // the only one to answer the click; otherwise the box and the stored mark could part ways.
        marca->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        // Only mark 1 shows as ticked; 0 and 2 look the same, so the exact value is read from the
        // item's data, not from the box.
        marca->setCheckState(a.Marca == 1 ? Qt::Checked : Qt::Unchecked);
        LFile->setItem(f, 0, marca);
        LFile->setItem(f, 1, new QTableWidgetItem(a.Codigo));
        // The name loses its outer blanks here, so MarcaFichero receives the trimmed name, which
        // can differ from the one in the list.
        LFile->setItem(f, 2, new QTableWidgetItem(a.Nombre.trimmed()));
        auto *carpeta = new QTableWidgetItem(a.Carpeta);
        carpeta->setToolTip(a.Carpeta);
        LFile->setItem(f, 3, carpeta);
    }
    LFile->resizeColumnToContents(0);
    LFile->resizeColumnToContents(2);
    LFile->setUpdatesEnabled(true);
}

// Row 4 changes row 4 alone; row -1 runs from 0 to the last row, and on an empty grid changes
// nothing.
void VentanaArchivos::PulsaRejilla(int fila, int columna)
{
    if (columna != 0 || fila >= LFile->rowCount())
        return;
    setCursor(Qt::BusyCursor);
    // The next mark depends on the stored one, so it is worked out per row by the derived
    // NuevaMarca, then written to the data, the box and, through MarcaFichero, the list.
    const auto cambia = [this](int f) {
        QTableWidgetItem *m = LFile->item(f, 0);
        const quint8 nueva = NuevaMarca(m->data(RolMarca).toString());
        m->setData(RolMarca, QString::number(nueva));
        m->setCheckState(nueva == 1 ? Qt::Checked : Qt::Unchecked);
        MarcaFichero(LFile->item(f, 1)->text(), LFile->item(f, 2)->text(), nueva);
    };
    // The header inverts every row's mark; it does not mark them all.
    for (int f = fila < 0 ? 0 : fila; f < (fila < 0 ? LFile->rowCount() : fila + 1); ++f)
        cambia(f);
    unsetCursor();
}

void VentanaArchivos::MarcaTodos(bool marcar)
{
    // The value for unmarking is what a click would give a ticked row, so it follows the derived
    // window's own rule instead of being a fixed 0.
    const quint8 marca = marcar ? 1 : NuevaMarca(QStringLiteral("1"));
    if (LFile->rowCount() > 0) {
        for (int f = 0; f < LFile->rowCount(); ++f) {
            QTableWidgetItem *m = LFile->item(f, 0);
            m->setData(RolMarca, QString::number(marca));
            m->setCheckState(marcar ? Qt::Checked : Qt::Unchecked);
            MarcaFichero(LFile->item(f, 1)->text(), LFile->item(f, 2)->text(), marca);
        }
        return;
    }
    const QTreeWidgetItem *nodo = Arbol->currentItem();
    // With an empty grid, only the root or no choice at all stands for the whole list; a child
    // node means there is nothing to mark.
    if (nodo && nodo->parent())
        return; // a node without files of its own
    // The list is written directly because no rows are on show to bring up to date. Elements with
    // an empty code keep their mark, as they are not files of any known kind.
    auto &lista = estado().ArchivosCopia;
    for (size_t i = 1; i < lista.size(); ++i)
        if (!lista[i].Codigo.isEmpty())
            lista[i].Marca = marca;
}

// Fitting waits until the window is shown, when the derived constructor has finished adding to it.
void VentanaArchivos::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    EncajaEnPantalla(this);
}

} // namespace torvex::sulvane
