/*
 * Edits one bill of materials at a time: header boxes, a grid of component lines and a tree of the
 * bill exploded through its components. Leaving the code box loads the stored bill, edits in the
 * grid recompute the costs, and saving gathers boxes and lines into a DatosEscandallo for
 * FichaEscandallo. The last grid row is kept as an entry row, which saving leaves out. The shared
 * selected code decides whether focus entering the code box clears the form, and codes proposed
 * for a new bill are remembered until it is saved or cleared.
 */
#include "programs/Produccion/Escandallo.h"
#include "platform/ui/VigiaCifras.h"

#include "data/maestros/Almacenes.h"
#include "data/produccion/EnlacesEscandallo.h"
#include "data/produccion/EscandallosProduccion.h"
#include "data/produccion/ExplosionEscandallo.h"
#include "data/produccion/NumeracionProduccion.h"
#include "platform/core/Codigos.h"
#include "platform/core/ProgramFolder.h"
#include "platform/core/Redondeo.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Recordset.h"
#include "platform/ui/AvisoGrabado.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/Formats.h"
#include "platform/ui/SideBar.h"
#include "platform/ui/SideBarGroup.h"
#include "platform/ui/Toma.h"
#include "programs/Produccion/TextosEnteros.h"
#include "platform/ui/grid/FlexGrid.h"
#include "programs/Produccion/ArbolExplosion.h"
#include "programs/Produccion/FIpEscan.h"
#include "programs/Produccion/FichaEscandallo.h"
#include "programs/Produccion/ProdMain.h"
#include "masters/marco/PiezasMaestro.h"
#include "session/busqueda/ValoresBusqueda.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace torvex::produccion {

namespace {

using ui::FlexGrid;

// Amounts as a user reads them: 0 is "0,00", never ",00".
const QString kFormato = QStringLiteral("#,##0.00");
const QString kTitulo = QStringLiteral("Produccion");

// The values are grid column positions. The headings and widths in DIBUJAREJA are listed in the
// same order, so a column moved here must move there too.
enum Col { CArticulo = 0, CLupa = 1, CDescripcion = 2, CUnidades = 3, CPrecio = 4, CSubtotal = 5, CFija = 6, CAlmacen = 7 };

// A number as a cell holds it: the session's decimal separator, no grouping,
// the decimals a line keeps, so that its column reads it back the same.
QString celda(double v)
{
    // Fifteen significant digits drop binary noise: 3 x 0.1 is written as 0.3, with the session's
    // separator in place of the point.
    return QString::number(RedondeaDecimal(v, ui::DecimalesMaximos), 'g', 15)
        .replace(QLatin1Char('.'), sesion().DecimalDelSistema.left(1));
}

// A reference to the session's own selection, not a copy: what is set or cleared through it is
// what Text7_GotFocus tests before it clears the form.
QString &resultado() { return session::busqueda().CodigoSeleccionado; }

// A length of 0 leaves the box with Qt's default limit. The box has no parent until a layout
// places it in the window.
QLineEdit *caja(const char *nombre, int largo, bool derecha = false)
{
    auto *e = new QLineEdit;
    e->setObjectName(QString::fromLatin1(nombre));
    if (largo > 0)
        e->setMaxLength(largo);
    if (derecha)
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return e;
}

// A plain blue square, which celdaActual puts in the lookup cell of the current row.
QPixmap lupa()
{
    QPixmap p(12, 12);
    p.fill(QColor(0x1f, 0x5f, 0xa8));
    return p;
}

} // namespace

// construye comes first: DIBUJAREJA and the figure boxes filled afterwards work on widgets it
// creates.
Escandallo::Escandallo(QWidget *padre) : QWidget(padre)
{
    setObjectName(QStringLiteral("Escandallo"));
    setWindowTitle(QString());
    construye();
    resize(ui::TwipsAPixeles(9240), ui::TwipsAPixeles(5565, Qt::Vertical));
    CentraEnAreaDeTrabajo(this);
    DIBUJAREJA();
    for (QLineEdit *e : {text10_, text11_, text12_})
        e->setText(formato(0));
}

QString Escandallo::formato(double v) const { return ui::FormateaNumero(v, kFormato); }

// Creates the widgets, lays them out and wires their signals. The object names are more than
// labels: eventFilter finds the Picture3 button by its name.
void Escandallo::construye()
{
    text7_ = caja("Text7", 10);
    text1_ = caja("Text1", 50);
    text5_ = caja("Text5", 10);
    text2_ = caja("Text2", 4);
    text3_ = caja("Text3", 35);
    text10_ = caja("Text10", 0, true);
    text11_ = caja("Text11", 0, true);
    text11_->setReadOnly(true);
    text12_ = caja("Text12", 0, true);
    // The total is derived from units and unit cost, so it can be neither typed in nor focused.
    text12_->setReadOnly(true);
    text12_->setEnabled(false);
    // The units the bill makes, and what they cost.
    ui::LeeComo(text10_, ui::Cantidad(ui::DecimalesMaximos));
    for (QLineEdit *e : {text11_, text12_})
        ui::LeeComo(e, ui::Importe(ui::DecimalesMaximos));
    // The bill's code, its finished article and its warehouse are filled
    // out as their boxes are left, then read.
    ui::LeeCodigo(text7_, ui::Codigo(QStringLiteral("escandallo"), 10));
    ui::LeeCodigo(text5_, ui::Codigo(QStringLiteral("artículo"), 10));
    ui::LeeCodigo(text2_, ui::Codigo(QStringLiteral("almacén"), 4));
    for (QLineEdit *e : {text1_, text3_})
        ui::LeeTexto(e);
    text4_ = new QPlainTextEdit;
    text4_->setObjectName(QStringLiteral("Text4"));
    ui::LeeTexto(text4_);
    check1_ = new QCheckBox(QStringLiteral("Materia prima "));
    check1_->setObjectName(QStringLiteral("Check1"));
    auto *picture3 = new QPushButton(QStringLiteral("…"));
    picture3->setObjectName(QStringLiteral("Picture3"));
    picture3->setFixedWidth(24);
    auto *picture1 = new QPushButton(QStringLiteral("…"));
    picture1->setObjectName(QStringLiteral("Picture1"));
    picture1->setFixedWidth(24);

    auto *cabecera = new QGridLayout;
    cabecera->addWidget(new QLabel(QStringLiteral("Código")), 0, 0);
    cabecera->addWidget(text7_, 0, 1);
    cabecera->addWidget(picture3, 0, 2);
    cabecera->addWidget(new QLabel(QStringLiteral("Descripción")), 0, 3);
    cabecera->addWidget(text1_, 0, 4);
    cabecera->addWidget(new QLabel(QStringLiteral("Cod Articulo")), 1, 0);
    cabecera->addWidget(text5_, 1, 1);
    cabecera->addWidget(check1_, 1, 4);
    cabecera->setColumnStretch(4, 1);

    grid_ = new FlexGrid;
    grid_->setObjectName(QStringLiteral("vsFlexGrid1"));
    auto *pagina = new QWidget;
    auto *vp = new QVBoxLayout(pagina);
    vp->addWidget(grid_, 1);
    auto *abajo = new QHBoxLayout;
    auto *notas = new QVBoxLayout;
    notas->addWidget(new QLabel(QStringLiteral("Notas a incluir en el Escandallo")));
    text4_->setFixedHeight(ui::TwipsAPixeles(900, Qt::Vertical));
    notas->addWidget(text4_);
    abajo->addLayout(notas, 2);
    auto *almacen = new QGroupBox(QStringLiteral("Almacén de Destino"));
    auto *la = new QHBoxLayout(almacen);
    text2_->setFixedWidth(ui::TwipsAPixeles(600));
    la->addWidget(text2_);
    la->addWidget(picture1);
    la->addWidget(text3_, 1);
    abajo->addWidget(almacen, 2);
    auto *resumen = new QGroupBox(QStringLiteral("Resumen"));
    auto *lr = new QGridLayout(resumen);
    lr->addWidget(new QLabel(QStringLiteral(" Unidades")), 0, 0);
    lr->addWidget(text10_, 0, 1);
    lr->addWidget(new QLabel(QStringLiteral(" Coste Unit.")), 1, 0);
    lr->addWidget(text11_, 1, 1);
    lr->addWidget(new QLabel(QStringLiteral("Total ")), 2, 0);
    lr->addWidget(text12_, 2, 1);
    for (QLineEdit *e : {text10_, text11_, text12_})
        AnchoParaCifras(*e, 12);
    abajo->addWidget(resumen, 1);
    vp->addLayout(abajo);

    tree_ = new QTreeWidget;
    tree_->setObjectName(QStringLiteral("TreeView1"));
    tree_->setHeaderHidden(true);
    tree_->setRootIsDecorated(true);
    tab_ = new QTabWidget;
    tab_->setObjectName(QStringLiteral("SSTab1"));
    tab_->addTab(pagina, QStringLiteral("&Escandallo"));
    tab_->addTab(tree_, QStringLiteral("&Explosión"));

    lateral_ = new ui::SideBar;
    lateral_->setObjectName(QStringLiteral("SSListBar1"));
    ui::SideBarGroup *g = lateral_->AddGroup(QStringLiteral("Escandallos"), QStringLiteral("Escandallos"));
    for (auto [clave, texto] : {std::pair{"NUEVA", "&Nuevo"}, {"GRABAR", "&Grabar"}, {"BORRAR", "&Borrar"},
                                {"LISTADO", "&Listado"}, {"DUPLICA", "&Duplicar"}, {"EXPLOSION", "&Explosión"},
                                {"SALIR", "&Salir"}})
        g->Add(QString::fromLatin1(clave), QString::fromUtf8(texto));
    AnchoLateral(*lateral_, 1400);

    auto *bajo = new QLabel(QStringLiteral("  Mantenimiento de Escandallos"));
    bajo->setObjectName(QStringLiteral("BAJO"));
    bajo->setStyleSheet(QStringLiteral("background: black; color: white; padding: 3px;"));

    // Reachable by their access keys only.
    auto oculto = [this](const char *nombre, const char *texto, std::function<void()> accion) {
        auto *b = new QPushButton(QString::fromUtf8(texto), this);
        b->setObjectName(QString::fromLatin1(nombre));
        // Placed outside the visible area instead of hidden, because Qt does not fire the shortcut
        // of a hidden widget.
        b->setGeometry(-200, -200, 10, 10);
        connect(b, &QPushButton::clicked, this, std::move(accion));
    };
    oculto("Command1", "&Nuevo", [this] { LIMPIAESCANDALLOS(); });
    oculto("Command2", "&Grabar", [this] { graba(); });
    oculto("Command3", "&Borrar", [this] {
        BORRAESCANDALLOS();
        LIMPIAESCANDALLOS();
    });
    // The access key lists as the list bar does: a key that did nothing.
    oculto("Command4", "&Listado", [this] { Comando(QStringLiteral("LISTADO")); });
    oculto("Command5", "&Salir", [this] { close(); });

    mnuEdicion_ = new QMenu(this);
    mnuEdicion_->setObjectName(QStringLiteral("mnuEdicion"));
    mnuEdicion_->addAction(QStringLiteral("&Eliminar línea"), this, &Escandallo::mnuEliminar_Click)
        ->setObjectName(QStringLiteral("mnuEliminar"));
    mnuEdicion_->addSeparator();
    mnuEdicion_->addAction(QStringLiteral("&Cancelar"))->setObjectName(QStringLiteral("mnuCancelar"));

    auto *centro = new QVBoxLayout;
    centro->addLayout(cabecera);
    centro->addWidget(tab_, 1);
    auto *fila = new QHBoxLayout;
    fila->addLayout(centro, 1);
    fila->addWidget(lateral_);
    auto *todo = new QVBoxLayout(this);
    todo->addLayout(fila, 1);
    todo->addWidget(bajo);

    connect(lateral_, &ui::SideBar::ItemClick, this, [this](const QString &, const QString &item) { Comando(item); });
    // A lookup fills its box, reads what it names and moves on.
    auto lookup = [this](int tipo, QLineEdit *caja, std::function<void()> lee, QWidget *siguiente) {
        // Captured by value, since the slot runs long after this builder's parameters are gone.
        return [=, this] {
            const QString elegido = masters::EligeEnBusqueda(tipo, this);
            if (!elegido.isEmpty()) {
                caja->setText(elegido);
                lee();
                siguiente->setFocus();
            }
            // Cleared after a cancelled lookup as well: a leftover code would keep the next entry
            // into the code box from clearing the form.
            resultado().clear();
        };
    };
    connect(picture3, &QPushButton::clicked, this, lookup(24, text7_, [this] { LEERESCANDALLOS(); }, text1_));
    connect(picture1, &QPushButton::clicked, this, lookup(2, text2_, [this] { LEERALMACEN(); }, text3_));
    // The tree is rebuilt at each switch to the second tab, so it follows unsaved changes in the
    // grid.
    connect(tab_, &QTabWidget::currentChanged, this, [this](int i) {
        if (i == 1)
            tablaExplosion();
    });
    // A tick needs a bill code, the same rule eventFilter applies to the description and article
    // boxes.
    connect(check1_, &QCheckBox::clicked, this, [this] {
        if (text7_->text().isEmpty()) {
            check1_->setChecked(false);
            text7_->setFocus();
        }
    });
    // The warehouse name goes with its code: an emptied code box must not leave the old name
    // behind to be saved.
    connect(text2_, &QLineEdit::textChanged, this, [this] {
        if (text2_->text().trimmed().isEmpty())
            text3_->clear();
    });
    // textChanged also fires when code sets a different text, so the total follows computed costs
    // as well as typed ones.
    connect(text10_, &QLineEdit::textChanged, this, &Escandallo::sumaTotal);
    connect(text11_, &QLineEdit::textChanged, this, &Escandallo::sumaTotal);
    connect(grid_, &FlexGrid::AfterEdit, this, &Escandallo::despuesDeEditar);
    connect(grid_, &FlexGrid::EnterCell, this, &Escandallo::celdaActual);
    // celdaActual marks the row being entered, so the mark is taken off the row being left. The
    // range test covers a row that has been removed in the meantime.
    connect(grid_, &FlexGrid::LeaveCell, this, [this] {
        if (grid_->Row() > 0 && grid_->Row() < grid_->Rows())
            grid_->setCellPicture(ui::CellRange(grid_->Row(), CLupa), QPixmap());
    });
    // Only a press on a lookup cell below the header opens the article list. The chosen article
    // then goes through the same steps as a typed one in despuesDeEditar: fill the row, settle the
    // entry row, add up.
    connect(grid_, &FlexGrid::MouseDown, this, [this](Qt::MouseButton, Qt::KeyboardModifiers, const QPoint &) {
        if (grid_->Col() != CLupa || grid_->Row() < 1)
            return;
        const QString elegido = masters::EligeEnBusqueda(12, this);
        if (!elegido.isEmpty()) {
            const int fila = grid_->Row();
            rellenaArticulo(fila, elegido);
            reglaFilaEntrada(fila);
            CALCULATOTALES();
        }
        resultado().clear();
    });
    connect(grid_, &FlexGrid::MouseUp, this, [this](Qt::MouseButton boton, Qt::KeyboardModifiers, const QPoint &) {
        if (boton == Qt::RightButton)
            mnuEdicion_->popup(QCursor::pos());
    });
    text7_->installEventFilter(this);
    text5_->installEventFilter(this);
    text2_->installEventFilter(this);
    // Three of these boxes have the filter already. Qt moves a repeated filter instead of adding
    // it twice, so the single removeEventFilter in Text7_GotFocus is enough to silence it.
    for (QLineEdit *e : {text7_, text1_, text5_, text2_, text3_, text10_})
        e->installEventFilter(this);
}

// Focus events are acted on and then passed on, so the boxes still handle them; only Enter is
// consumed.
bool Escandallo::eventFilter(QObject *objeto, QEvent *evento)
{
    auto *e = qobject_cast<QLineEdit *>(objeto);
    if (!e)
        return QWidget::eventFilter(objeto, evento);
    if (evento->type() == QEvent::FocusIn && e == text7_) {
        Text7_GotFocus();
    } else if (evento->type() == QEvent::FocusIn && (e == text1_ || e == text5_) && text7_->text().isEmpty()) {
        text7_->setFocus(); // a bill needs its code first
    } else if (evento->type() == QEvent::FocusOut) {
        // A figure box leaves with its figure in the window's format.
        if (ui::TipoDeCaja(e) && !e->isReadOnly())
            if (const std::optional<double> v = ui::CifraDe(e))
                e->setText(formato(*v));
        if (e == text7_)
            Text7_LostFocus();
        else if (e == text5_)
            text5_->setText(data::CodigoDiezCifras(text5_->text()));
        else if (e == text2_ && !text2_->text().trimmed().isEmpty()) {
            // Padded on the left with zeros, so that 7 becomes 0007 before LEERALMACEN looks for
            // the exact code.
            text2_->setText(text2_->text().rightJustified(4, u'0'));
            LEERALMACEN();
        }
    } else if (evento->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(evento);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            if (e == text7_ && text7_->text().trimmed().isEmpty()) {
                // Enter in an empty code box opens the bill lookup instead of moving on.
                findChild<QPushButton *>(QStringLiteral("Picture3"))->click();
                return true;
            }
            if (ui::TipoDeCaja(e))
                if (const std::optional<double> v = ui::CifraDe(e))
                    e->setText(formato(*v));
            // Moving the focus brings on the FocusOut branch above, so Enter loads a bill or fills
            // out a code just as Tab does.
            focusNextChild();
            return true;
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

void Escandallo::closeEvent(QCloseEvent *evento)
{
    // Emitted before the base class handles the close, while the window still exists.
    emit Descargada();
    QWidget::closeEvent(evento);
}

// Sets up the grid with its header row alone, at construction and again at each LIMPIAESCANDALLOS.
// The entry row is added later, by LEERESCANDALLOS or nuevo.
void Escandallo::DIBUJAREJA()
{
    grid_->setCols(8);
    grid_->setRows(1);
    grid_->setFixedRows(1);
    grid_->setFixedCols(0);
    const char *titulos[] = {"Artículo", "Artículo", "Descripción", "Unid.", "Precio", "Subtotal", "Fija", "Almacén"};
    for (int c = 0; c < 8; ++c)
        grid_->setTextMatrix(0, c, QString::fromUtf8(titulos[c]));
    // The code and lookup columns carry the same heading, so merging the header row shows them as
    // one.
    grid_->setMergeCells(FlexGrid::MergeFixedOnly);
    grid_->setMergeRow(0, true);
    for (int c : {0, 1, 3, 4, 5, 6, 7})
        grid_->setColAlignment(c, Qt::AlignCenter);
    // The code column fits ten digits in the screen font, the warehouse its
    // four.
    const int anchos[] = {1400, 300, 1500, 700, 900, 900, 400, 700};
    for (int c = 0; c < 8; ++c)
        grid_->setColWidth(c, anchos[c]);
    grid_->setColDataType(CFija, FlexGrid::TypeBoolean);
    // A quantity keeps its decimals: an eighth shows 0,125, not ,13.
    for (int c : {CPrecio, CSubtotal}) {
        grid_->setColFormat(c, kFormato);
        grid_->setColCifra(c, ui::Importe(ui::DecimalesMaximos));
    }
    grid_->setColCifra(CUnidades, ui::Cantidad(ui::DecimalesMaximos));
    // A component is an article's code, filled out as its cell is left.
    grid_->setColCodigo(CArticulo, ui::Codigo(QStringLiteral("artículo"), 10));
    AnchoSegunCabeceras(*grid_);
    grid_->setEditable(true);
    // Starting values for the columns; celdaActual sets them again for each cell entered.
    for (int c : {CLupa, CDescripcion, CSubtotal})
        grid_->setColEditable(c, false);
    LEERALMACENREJA();
}

// Builds the drop-down list with one entry per warehouse, code first, as in "0001 Central|".
// Saving keeps the first four characters of the cell, so the code must lead the text.
void Escandallo::LEERALMACENREJA()
{
    QString lista;
    try {
        auto rs = data::BaseAlmacenes->OpenRecordset(QStringLiteral("SELECT ALMCODIGO, ALMDESCRI FROM ALMACEN"),
                                                     dao::RecordsetType::Snapshot);
        for (; !rs->eof(); rs->MoveNext())
            lista += rs->value("ALMCODIGO").toString() + QLatin1Char(' ') + rs->value("ALMDESCRI").toString()
                     + QLatin1Char('|');
    } catch (const dao::Error &) {
        // A read that fails midway could leave half a list; emptying it turns the column over to
        // typed codes.
        lista.clear();
    }
    grid_->setColComboList(CAlmacen, lista);
    // A warehouse of the list, or its code typed where there is none.
    grid_->setColToma(CAlmacen, lista.isEmpty() ? ui::Toma{ui::Codigo(QStringLiteral("almacén"), 4)}
                                                : ui::Toma{ui::TextoLibre{}});
}

// Replaces code and name with the stored ones when the warehouse is found. An unknown code or a
// failed read changes neither box.
void Escandallo::LEERALMACEN()
{
    try {
        auto rs = data::BaseAlmacenes->OpenRecordset(
            QStringLiteral("SELECT ALMCODIGO, ALMDESCRI FROM ALMACEN WHERE ALMCODIGO = ?"), dao::RecordsetType::Snapshot,
            {text2_->text().trimmed()});
        if (!rs->eof()) {
            text2_->setText(rs->value("ALMCODIGO").toString());
            text3_->setText(rs->value("ALMDESCRI").toString());
        }
    } catch (const dao::Error &) {
    }
}

// Returns the form to the state where a bill code is awaited: the other header boxes and the tabs
// stay disabled until one is given or proposed.
void Escandallo::LIMPIAESCANDALLOS()
{
    check1_->setChecked(false);
    for (QLineEdit *e : {text7_, text1_, text2_, text3_})
        e->clear();
    text4_->clear();
    // A cleared form starts at one unit, so the total equals the unit cost until the units change.
    text10_->setText(formato(1));
    text11_->setText(formato(0));
    text12_->setText(formato(0));
    grid_->Clear();
    DIBUJAREJA();
    tab_->setCurrentIndex(0);
    tab_->setEnabled(false);
    for (QWidget *w : std::initializer_list<QWidget *>{check1_, text1_, text5_})
        w->setEnabled(false);
    text5_->clear();
    // Forgotten with the form, so that ESCRIBEESCANDALLOS does not take a code typed later for one
    // the window proposed.
    codigoPropuesto_.clear();
    articuloPropuesto_.clear();
    // Comes last, because it can set off Text7_GotFocus through the event filter.
    text7_->setFocus();
}

// Entering the code box starts afresh, unless a code has just been selected or proposed. That
// exception lasts for one entry, since the selection is cleared at the end.
void Escandallo::Text7_GotFocus()
{
    if (resultado().isEmpty()) {
        text5_->setEnabled(false);
        text1_->setEnabled(false);
        check1_->setEnabled(false);
        // Clearing moves the focus here again: once is enough.
        text7_->removeEventFilter(this);
        LIMPIAESCANDALLOS();
        text7_->installEventFilter(this);
    }
    resultado().clear();
}

// Runs each time the code box is left. The header boxes are enabled whether or not the bill
// exists, so an unknown code can be used to start a new one.
void Escandallo::Text7_LostFocus()
{
    const QString codigo = text7_->text().trimmed();
    if (codigo.isEmpty())
        return;
    text7_->setText(RELLENACODIGO(codigo, 10));
    text5_->setEnabled(true);
    text1_->setEnabled(true);
    check1_->setEnabled(true);
    LEERESCANDALLOS();
}

// Shows the stored bill whose code is in the box. When there is none, the header boxes keep their
// text and the grid is left with just the entry row, ready for new lines.
void Escandallo::LEERESCANDALLOS()
{
    tab_->setEnabled(true);
    check1_->setEnabled(true);
    text1_->setEnabled(true);
    text5_->setEnabled(true);
    const QString codigo = text7_->text();
    std::optional<DatosEscandallo> e = FichaEscandallo::Lee(codigo);
    if (e) {
        text7_->setText(e->codigo);
        text1_->setText(e->descripcion);
        text5_->setText(e->articulo);
        text3_->setText(e->nombreAlmacen);
        check1_->setChecked(e->materiaPrima);
    }
    // The question comes before the grid is filled. After an accepted update the bill is read
    // again, so that the lines show what is now stored and not the copy read earlier.
    if (FichaEscandallo::CompruebaPrecios(codigo)
        && ui::dialogos().MsgBox(QStringLiteral("¿Desea actualizar el precio de los artículos que forman el escandallo?"),
                                 ui::vbYesNo | ui::vbInformation, kTitulo)
               == ui::vbYes) {
        FichaEscandallo::ActualizaPrecios(codigo);
        e = FichaEscandallo::Lee(codigo);
    }
    // Drops the lines of the bill shown before and keeps the header.
    grid_->setRows(1);
    if (e) {
        auto muestra = [this](const std::optional<double> &v) {
            // Whatever would print as zero is shown blank: 0.004 formats the same as 0, so both
            // give an empty box.
            return v && formato(*v) != formato(0) ? formato(*v) : QString();
        };
        text4_->setPlainText(e->notas);
        text2_->setText(e->almacen);
        text3_->setText(e->nombreAlmacen);
        text10_->setText(muestra(e->unidades));
        // Both costs hold only for a moment: CALCULATOTALES below clears them and works them out
        // from the lines.
        text11_->setText(muestra(e->costeUnitario));
        text12_->setText(muestra(e->costeTotal));
        grid_->setRows(int(e->lineas.size()) + 1);
        int fila = 1;
        auto texto = [](const std::optional<double> &v) { return v ? celda(*v) : QString(); };
        for (const LineaEscandallo &l : e->lineas) {
            grid_->setTextMatrix(fila, CArticulo, l.articulo);
            grid_->setTextMatrix(fila, CDescripcion, l.descripcion);
            grid_->setTextMatrix(fila, CUnidades, texto(l.unidades));
            grid_->setTextMatrix(fila, CPrecio, texto(l.precio));
            grid_->setTextMatrix(fila, CSubtotal, texto(l.subtotal));
            grid_->setCellChecked(ui::CellRange(fila, CFija), l.fija ? FlexGrid::Checked : FlexGrid::Unchecked);
            grid_->setTextMatrix(fila, CAlmacen, l.almacen);
            ++fila;
        }
    }
    // Adds the blank entry row. Without it the bill's last line would be taken for the entry row
    // and left out when saving.
    grid_->setRows(grid_->Rows() + 1);
    CALCULATOTALES();
    // The entry row has just been added, so row 1 exists and the range is not empty even for a
    // bill without lines.
    grid_->setCellAlignment(ui::CellRange(1, CDescripcion, grid_->Rows() - 1, CPrecio), Qt::AlignRight | Qt::AlignVCenter);
}

// Units times unit cost: 10 at 2,50 give 25,00. When either figure cannot be read, the total stays
// as it was.
void Escandallo::sumaTotal()
{
    const auto unidades = ui::CifraDe(text10_), unitario = ui::CifraDe(text11_);
    if (unidades && unitario)
        text12_->setText(formato(*unidades * *unitario));
}

// Works out the subtotals and adds them up in the unit cost box itself, which is why that box is
// cleared first. The last row is left out as the entry row, so a line just typed there counts only
// after a new row has been added below it.
void Escandallo::CALCULATOTALES()
{
    text11_->clear();
    text12_->clear();
    for (int i = 1; i < grid_->Rows() - 1; ++i) {
        const auto precio = grid_->CifraCelda(i, CPrecio), unidades = grid_->CifraCelda(i, CUnidades);
        // A line lacking its price or units keeps the subtotal it already has, and that one still
        // enters the sum.
        if (precio && unidades)
            grid_->setTextMatrix(i, CSubtotal, celda(*precio * *unidades));
        const auto subtotal = grid_->CifraCelda(i, CSubtotal);
        if (!subtotal)
            continue;
        // The running sum is rounded to cents after each line.
        const double base = RedondeaDecimal(ui::CifraOCero(text11_), 2);
        // Three lines of 1.004 run 1,00, 2,00 and 3,00, where an unrounded sum would end at 3,01.
        text11_->setText(formato(base + *subtotal));
    }
    const auto unidades = ui::CifraDe(text10_), unitario = ui::CifraDe(text11_);
    if (unidades && unitario)
        text12_->setText(formato(*unidades * *unitario));
}

// The grid grants editing by column, so the rights are set again at each cell entered and hold for
// the row that is now current.
void Escandallo::celdaActual()
{
    const int fila = grid_->Row(), col = grid_->Col();
    if (fila < 1)
        return;
    if (col == CArticulo) {
        grid_->setColEditable(col, true);
        grid_->setEditMaxLength(250);
    } else if (col == CLupa || col == CDescripcion || col == CSubtotal) {
        grid_->setColEditable(col, false);
    } else {
        // Units, price, the fixed mark and the warehouse open only once the row has an article, so
        // figures cannot be typed into a row without a code.
        grid_->setColEditable(col, !grid_->TextMatrix(fila, CArticulo).isEmpty());
        grid_->setEditMaxLength(10);
    }
    grid_->setCellPicture(ui::CellRange(fila, CLupa), lupa());
}

// Fills a row from the stored article. An unknown code changes nothing; a known one puts the units
// back to 1, even on a line that had another quantity.
void Escandallo::rellenaArticulo(int fila, const QString &codigo)
{
    const auto a = FichaEscandallo::LeeArticulo(codigo);
    if (!a)
        return;
    grid_->setTextMatrix(fila, CArticulo, a->codigo);
    grid_->setTextMatrix(fila, CDescripcion, a->descripcion);
    grid_->setTextMatrix(fila, CUnidades, QStringLiteral("1"));
    grid_->setTextMatrix(fila, CPrecio, a->coste ? celda(*a->coste) : QString());
    // The component's warehouse: the bill's own, or the documents' default.
    if (grid_->TextMatrix(fila, CAlmacen).trimmed().isEmpty()) {
        // Reached only when the row has no warehouse yet, so one already chosen is kept when the
        // article changes.
        const QString propio = text2_->text().trimmed().left(4);
        grid_->setTextMatrix(fila, CAlmacen, propio.isEmpty() ? data::AlmacenLineaPorDefecto : propio);
    }
}

// Keeps an article on a single line when it comes in through the entry row. If row 1 already holds
// the code typed in entry row 4, row 4 is blanked and the cursor goes to the units of row 1; a new
// code gets a fresh entry row below it. Changes made in other rows are not compared.
void Escandallo::reglaFilaEntrada(int fila)
{
    if (fila != grid_->Rows() - 1)
        return;
    const QString codigo = grid_->TextMatrix(fila, CArticulo);
    int primera = -1;
    // The search takes in the entry row itself, so a first match at `fila` means that the code is
    // new.
    for (int i = 1; i < grid_->Rows(); ++i)
        if (grid_->TextMatrix(i, CArticulo) == codigo) {
            primera = i;
            break;
        }
    if (primera > 0 && primera != fila) {
        for (int c = 0; c < grid_->Cols(); ++c)
            grid_->setTextMatrix(fila, c, QString());
        grid_->Select(primera, CUnidades);
        grid_->setTopRow(primera);
        return;
    }
    grid_->setRows(grid_->Rows() + 1);
    grid_->Select(fila, CUnidades);
}

void Escandallo::despuesDeEditar(int, int col)
{
    // Taken from the grid's current cell, so it has to be read before reglaFilaEntrada moves the
    // selection.
    const int fila = grid_->Row();
    if (col == CArticulo) {
        // Filled out as the edit ended.
        const QString codigo = grid_->TextMatrix(fila, CArticulo).trimmed();
        // Written back trimmed, because reglaFilaEntrada compares the cell texts exactly.
        grid_->setTextMatrix(fila, CArticulo, codigo);
        rellenaArticulo(fila, codigo);
        reglaFilaEntrada(fila);
        // Comes after reglaFilaEntrada: by then the filled row is no longer the last one, and so
        // it enters the sum.
        CALCULATOTALES();
    } else if (col == CUnidades || col == CPrecio) {
        // The loop below adds to this box, so it has to start from zero.
        text11_->setText(QStringLiteral("0"));
        // Missing units or price count as 0 here, so emptying either brings the subtotal to 0,
        // while CALCULATOTALES would keep the old one.
        const double u = grid_->CifraCelda(fila, CUnidades).value_or(0);
        const double p = grid_->CifraCelda(fila, CPrecio).value_or(0);
        grid_->setTextMatrix(fila, CSubtotal, celda(u * p));
        // This sum runs through the last row too, provided it holds an article.
        for (int i = 1; i < grid_->Rows(); ++i) {
            if (grid_->TextMatrix(i, CArticulo).isEmpty())
                continue;
            if (const auto s = grid_->CifraCelda(i, CSubtotal))
                text11_->setText(formato(ui::CifraOCero(text11_) + *s));
        }
        sumaTotal();
    } else if (col == CAlmacen && fila == grid_->Rows() - 1) {
        // A warehouse given in the entry row completes it: a new row is added and the cursor goes
        // to its article cell.
        grid_->setRows(grid_->Rows() + 1);
        grid_->Select(grid_->Rows() - 1, CArticulo);
    }
}

// Returns true only once Graba has stored the bill. After a false return the entries are still on
// screen to be corrected, and graba relies on that answer before it clears the form.
bool Escandallo::ESCRIBEESCANDALLOS()
{
    // What the boxes hold is judged first: units typed that are none are
    // never stored as nothing.
    if (!ui::CajasAdmitidas(this))
        return false;
    DatosEscandallo e;
    e.codigo = text7_->text().trimmed();
    e.descripcion = text1_->text();
    e.articulo = text5_->text();
    e.materiaPrima = check1_->isChecked();
    e.notas = text4_->toPlainText();
    e.almacen = text2_->text();
    e.nombreAlmacen = text3_->text();
    e.unidades = ui::CifraDe(text10_);
    e.costeUnitario = ui::CifraDe(text11_);
    e.costeTotal = ui::CifraDe(text12_);
    // The last row is passed over as the entry row, and so is any row without an article.
    for (int i = 1; i < grid_->Rows() - 1; ++i) {
        LineaEscandallo l;
        l.articulo = grid_->TextMatrix(i, CArticulo).trimmed();
        if (l.articulo.isEmpty())
            continue;
        l.descripcion = grid_->TextMatrix(i, CDescripcion).trimmed();
        l.unidades = grid_->CifraCelda(i, CUnidades);
        l.precio = grid_->CifraCelda(i, CPrecio);
        l.subtotal = grid_->CifraCelda(i, CSubtotal);
        l.fija = grid_->CellChecked(i, CFija) == FlexGrid::Checked;
        // A cell filled from the list holds code and name; "0001 Central" is stored as "0001".
        l.almacen = grid_->TextMatrix(i, CAlmacen).trimmed().left(4);
        e.lineas.push_back(l);
    }
    QString motivo;
    // The two flags tell Graba whether the bill code and the article code are still those proposed
    // by nuevo, and not ones typed over them.
    auto r = FichaEscandallo::Graba(e, !codigoPropuesto_.isEmpty() && e.codigo == codigoPropuesto_,
                                    !articuloPropuesto_.isEmpty() && e.articulo.trimmed() == articuloPropuesto_, &motivo);
    // Proposed codes are drawn again when another workstation took them.
    for (int vuelta = 0; vuelta < 3 && (r == FichaEscandallo::Grabacion::CodigoOcupado
                                        || r == FichaEscandallo::Grabacion::ArticuloOcupado);
         ++vuelta) {
        const bool codigo = r == FichaEscandallo::Grabacion::CodigoOcupado;
        // One reference serves both cases: the code that was taken is replaced in `e` and
        // remembered as the new proposal, so the next Graba call still sees it as proposed.
        QString &cambia = codigo ? e.codigo : e.articulo;
        const QString antes = cambia;
        cambia = codigo ? data::CalculaSiguienteEscandallo() : data::CalculaSiguienteArticulo();
        (codigo ? codigoPropuesto_ : articuloPropuesto_) = cambia;
        ui::dialogos().MsgBox(
            QStringLiteral("El código %1 que se había propuesto ya lo ha tomado otro puesto: se graba con el código %2.")
                .arg(antes, cambia),
            ui::vbInformation, kTitulo);
        text7_->setText(e.codigo);
        text5_->setText(e.articulo);
        // Either code can turn out to be taken, one after the other, so the result is tested
        // again, for three rounds at most. If the last one fails too, its reason is shown below.
        r = FichaEscandallo::Graba(e, e.codigo == codigoPropuesto_, e.articulo == articuloPropuesto_, &motivo);
    }
    if (r != FichaEscandallo::Grabacion::Grabado) {
        ui::dialogos().MsgBox(motivo, ui::vbExclamation, kTitulo);
        return false;
    }
    // Once stored, the codes are the bill's own and no longer proposals, so a later save of the
    // same form must not pass them as such.
    codigoPropuesto_.clear();
    articuloPropuesto_.clear();
    return true;
}

// Asks first, then deletes. A notice from Borra and a database error both end up in `aviso`, so a
// single message box serves the two and an empty text shows nothing.
void Escandallo::BORRAESCANDALLOS()
{
    if (ui::dialogos().MsgBox(QStringLiteral("Deseaeliminar definitivamente el escandallo"), ui::vbYesNo | ui::vbCritical,
                              kTitulo)
        != ui::vbYes)
        return;
    QString aviso;
    try {
        FichaEscandallo::Borra(text7_->text(), &aviso);
    } catch (const dao::Error &error) {
        aviso = QStringLiteral("No se ha podido eliminar el escandallo %1: %2")
                    .arg(text7_->text().trimmed(), error.description());
    }
    if (!aviso.isEmpty())
        ui::dialogos().MsgBox(aviso, ui::vbInformation, kTitulo);
}

void Escandallo::DUPLICAESCANDALLOS()
{
    if (text7_->text().trimmed().isEmpty())
        return;
    // Any text returned here stops the duplication and is shown as the reason.
    if (const QString t = data::EscandallosSinActualizar(); !t.isEmpty()) {
        ui::dialogos().MsgBox(t, ui::vbInformation, kTitulo);
        return;
    }
    // An empty result leaves the code box on the original bill.
    const QString nuevo = FichaEscandallo::Duplica(text7_->text(), text1_->text());
    if (!nuevo.isEmpty())
        text7_->setText(nuevo); // the rest of the window stays as it was
}

void Escandallo::tablaExplosion()
{
    // This deletes the items, so the key map further down has to start empty too: pointers kept
    // from an earlier build would dangle.
    tree_->clear();
    // The bill as the grid holds it, saved or not: its lines, and below each
    // line the stored bills that make its article, keyed under the line.
    const QString raiz = QStringLiteral("X") + text7_->text();
    std::vector<data::NodoExplosion> arbol{{raiz, QString(), text1_->text(), 0}};
    for (int f = 1; f < grid_->Rows(); ++f) {
        const QString componente = grid_->TextMatrix(f, CArticulo).trimmed();
        if (componente.isEmpty())
            continue;
        const QString suRaiz = QStringLiteral("X") + componente;
        // For bill 5 and component 12 the line's key is X12X5. A node X30X12 of the component's
        // own explosion loses its X12 and becomes X30X12X5.
        const QString clave = suRaiz + raiz;
        // Each key spells its path up to the root: the component's own root becomes this line.
        const auto bajoLaLinea = [&](const QString &k) { return k.left(k.size() - suRaiz.size()) + clave; };
        // The bill on screen is on the way down already: its line is not walked again.
        QString suEscandallo = data::LeeEscandalloArticulo(componente);
        if (suEscandallo.compare(text7_->text().trimmed(), Qt::CaseInsensitive) == 0)
            suEscandallo.clear();
        for (data::NodoExplosion n :
             data::LeeExplosion(componente, suEscandallo, grid_->TextMatrix(f, CDescripcion))) {
            // The component's root has no parent of its own, so it hangs from the bill; deeper
            // nodes keep their parent under its rewritten key. The level grows by one, because the
            // whole branch now sits below the bill.
            n.padre = n.padre.isEmpty() ? raiz : bajoLaLinea(n.padre);
            n.clave = bajoLaLinea(n.clave);
            ++n.nivel;
            arbol.push_back(n);
        }
    }
    QHash<QString, QTreeWidgetItem *> nodos;
    AnadeExplosion(tree_, nodos, arbol);
}

// Clearing has to come first, since it also forgets the proposed codes and disables the boxes
// opened here.
void Escandallo::nuevo()
{
    LIMPIAESCANDALLOS();
    text7_->setText(data::CalculaSiguienteEscandallo());
    text5_->setText(data::CalculaSiguienteArticulo());
    for (QWidget *w : std::initializer_list<QWidget *>{text1_, text5_, check1_, tab_})
        w->setEnabled(true);
    // The header and one empty entry row.
    grid_->setRows(2);
    codigoPropuesto_ = text7_->text();
    articuloPropuesto_ = text5_->text();
    // Stands as a selected code, so that focus returning to the code box does not wipe the new
    // form.
    resultado() = text7_->text();
    text1_->setFocus();
}

// Receives the item keys given to the list bar in construye; a key without a branch here does
// nothing.
void Escandallo::Comando(const QString &clave)
{
    if (clave == QLatin1String("LISTADO")) {
        auto *d = new FIpEscan(this);
        // The dialog deletes itself on closing, so `d` must not be used after exec.
        d->setAttribute(Qt::WA_DeleteOnClose);
        d->exec();
    } else if (clave == QLatin1String("DUPLICA")) {
        DUPLICAESCANDALLOS();
    } else if (clave == QLatin1String("EXPLOSION")) {
        if (!tab_->isEnabled())
            return;
        // Changing the tab emits currentChanged, whose slot fills the tree before the next line
        // looks at it.
        tab_->setCurrentIndex(1);
        if (tree_->topLevelItemCount() > 0 && tree_->topLevelItem(0)->childCount() > 0)
            tree_->topLevelItem(0)->setExpanded(true);
    } else if (clave == QLatin1String("GRABAR")) {
        if (text5_->text().isEmpty()) {
            ui::dialogos().MsgBox(QStringLiteral("El codigo de articulo no puede estar en blanco"), ui::vbInformation,
                                  QDir::toNativeSeparators(CarpetaPrograma()));
            return;
        }
        graba();
    } else if (clave == QLatin1String("NUEVA")) {
        nuevo();
    } else if (clave == QLatin1String("BORRAR")) {
        BORRAESCANDALLOS();
        LIMPIAESCANDALLOS();
    } else if (clave == QLatin1String("SALIR")) {
        close();
    }
}

void Escandallo::graba()
{
    // Filled out here as well, since an access key can save while the article box still has the
    // focus.
    text5_->setText(data::CodigoDiezCifras(text5_->text()));
    const QString bill = text7_->text().trimmed();
    // A refused save stops here, before the form is cleared.
    if (!ESCRIBEESCANDALLOS())
        return;
    ui::AvisaGrabado(this, QStringLiteral("Escandallo %1 grabado.").arg(bill));
    LIMPIAESCANDALLOS();
}

void Escandallo::mnuEliminar_Click()
{
    const int fila = grid_->Row();
    // Neither the header nor the entry row can be removed, so the grid keeps a place to type.
    if (fila <= 0 || fila >= grid_->Rows() - 1)
        return;
    grid_->RemoveItem(fila);
    // Totals come first, because the save that follows takes the unit cost and the total from
    // their boxes. The removal is stored at once, without waiting for the save command.
    CALCULATOTALES();
    ESCRIBEESCANDALLOS();
}

} // namespace torvex::produccion
