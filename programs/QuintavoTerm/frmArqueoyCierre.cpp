/*
 * Compares the cash counted in the till with what its movements say should be there, stores that
 * count and prints it as a ticket or a report. Loading fills cargados_, the one source of the
 * detail lines, the totals and the theoretical column; each amount typed then recomputes the
 * differences. Every command comes through ToolClick, from the button bar or from an access key.
 * Storing the count locks the grid and turns the closing command on, so a closing follows a stored
 * count. The closing itself is a function set from outside with FijaRealizaCierre.
 */
#include "programs/QuintavoTerm/frmArqueoyCierre.h"
#include "programs/QuintavoTerm/ImporteTerminal.h"
#include "pos/facturaterminal/ImpresorasTerminal.h"

#include "data/sesion/Cajas.h"
#include "platform/core/Reloj.h"
#include "platform/core/Sesion.h"
#include "platform/devices/Lanzador.h"
#include "platform/report/Impresoras.h"
#include "platform/report/TrabajoInforme.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/Formats.h"
#include "platform/ui/LecturaCifras.h"
#include "platform/ui/grid/FlexGrid.h"
#include "pos/terminal/ArqueoCaja.h"
#include "pos/terminal/DispositivosTerminal.h"
#include "pos/terminal/EstadoTerminal.h"
#include "pos/terminal/InformesTerminal.h"
#include "pos/terminal/SesionCaja.h"

#include <QApplication>
#include <QCursor>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QToolBar>

#include <cmath>

namespace torvex::quintavo {

namespace {

const QColor Naranja(255, 224, 192);
const QColor Gris(224, 224, 224);

// The closing action is shared by all instances of the dialog and is created on first use, so it
// can be set before any dialog exists. It is empty until then, which ToolClick checks before
// calling it.
frmArqueoyCierre::AccionCierre &accionCierre()
{
    static frmArqueoyCierre::AccionCierre a;
    return a;
}

QLineEdit *cajaGris(const char *nombre)
{
    auto *e = new QLineEdit;
    e->setObjectName(QLatin1String(nombre));
    e->setReadOnly(true);
    e->setStyleSheet(QStringLiteral("background: #C0C0C0;"));
    return e;
}

QLabel *seccion(const QString &texto)
{
    auto *l = new QLabel(texto);
    l->setStyleSheet(QStringLiteral("font-family: Verdana; font-size: 7pt; font-style: italic; color: #FFFF00; "
                                    "background: #404040; padding: 2px;"));
    return l;
}

// A grid never narrower than its columns (and, where its rows may outgrow
// it, a vertical scroll bar): no horizontal scroll bar ever lies over a row.
void anchoDeSusColumnas(ui::FlexGrid *g, bool filasQueCrecen)
{
    // Twice the frame width covers the left and right borders. The sum is taken once, so the
    // columns must already have their final widths when this runs, and a later change of width
    // needs another call.
    int ancho = 2 * g->frameWidth();
    for (int c = 0; c < g->Cols(); ++c)
        if (!g->isColumnHidden(c))
            ancho += g->columnWidth(c);
    if (filasQueCrecen)
        ancho += g->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, g);
    g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setMinimumWidth(ancho);
}

// A grid whose rows are always all in sight: exactly as high as they are,
// whatever the font.
void altoDeSusFilas(ui::FlexGrid *g)
{
    // Counts the rows present at the time of the call, so it suits only grids whose number of rows
    // is fixed: the count and the totals, not the detail.
    int alto = 2 * g->frameWidth() + (g->horizontalHeader()->isVisible() ? g->horizontalHeader()->height() : 0);
    for (int f = 0; f < g->Rows(); ++f)
        alto += ui::TwipsAPixeles(g->RowHeight(f), Qt::Vertical);
    g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setFixedHeight(alto);
}

} // namespace

void frmArqueoyCierre::FijaRealizaCierre(AccionCierre accion)
{
    accionCierre() = std::move(accion);
}

// The order matters: the grids must exist before they are configured, and have their columns and
// rows before they are measured. The figures come last because loading them writes into those
// cells.
frmArqueoyCierre::frmArqueoyCierre(QWidget *padre) : DialogoSinMarco(padre)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    construye();
    InicializaBotonera();
    AplicaOpcionImpresionCaja();
    ConfiguraRejaArqueo();
    ConfiguraRejaDetalle();
    anchoDeSusColumnas(arqueo_, false);
    anchoDeSusColumnas(detalle_, true);
    anchoDeSusColumnas(totales_, true);
    altoDeSusFilas(arqueo_);
    altoDeSusFilas(totales_);
    MuestraNombreVendedor();
    fecha_->setText(Hoy().toString(QStringLiteral("dd/MM/yyyy")));
    cargaCifras();
    arqueo_->Select(1, 1);
    QApplication::restoreOverrideCursor();
}

// Each step needs the one before: the load fills cargados_, the theoretical column is worked out
// from it, and the differences are read from the cells. Counted amounts already typed are lost,
// because the theoretical step puts them back to 0.
void frmArqueoyCierre::cargaCifras()
{
    LimpiaRejasArqueo();
    CargaDatosArqueo();
    CalculaArqueoTeorico();
    CalculaDiferenciasArqueo();
}

// Undoes the lock GrabaArqueo leaves behind: the figures are loaded afresh, no count is held as
// stored, and closing is off again until a new count is stored.
void frmArqueoyCierre::VuelveAContar()
{
    cargaCifras();
    arqueoGrabado_ = 0;
    barra_->Tools(QStringLiteral("Arqueo"))->setEnabled(true);
    barra_->Tools(QStringLiteral("Cierre"))->setEnabled(false);
    // A disabled widget cannot take the focus, so the grid is enabled first. GrabaArqueo also left
    // it not editable, hence ponEditable before the edit is opened.
    arqueo_->setEnabled(true);
    arqueo_->setFocus();
    arqueo_->Select(1, 1);
    ponEditable();
    arqueo_->EditCell();
}

// Whether the grid can be edited, and what it reads, are set for the current cell, so this has to
// run at every change of cell; construye connects it to RowColChange.
void frmArqueoyCierre::ponEditable()
{
    // Only the counted amounts of cash and other payments are typed, each an
    // amount: one that did not read would leave the total counted as it was.
    // Money given back to cards can leave the other payments below nothing;
    // the drawer's cash never is.
    arqueo_->setEditable(arqueo_->Col() == 1 && (arqueo_->Row() == 1 || arqueo_->Row() == 2));
    arqueo_->setCifra(arqueo_->Row() == 1   ? std::optional(ui::Importe(2))
                      : arqueo_->Row() == 2 ? std::optional(ui::Importe(2, true))
                                            : std::nullopt);
}

void frmArqueoyCierre::showEvent(QShowEvent *evento)
{
    // After a stored count the grid is disabled, so showing the dialog again does not reopen the
    // cash cell. A cell already being edited is left alone too.
    QDialog::showEvent(evento);
    // The counted cash can be typed at once.
    if (arqueo_->isEnabled() && !arqueo_->isEditing()) {
        arqueo_->setFocus();
        arqueo_->Select(1, 1);
        ponEditable();
        arqueo_->EditCell();
    }
}

frmArqueoyCierre::~frmArqueoyCierre() = default;

void frmArqueoyCierre::construye()
{
    setObjectName(QStringLiteral("frmArqueoyCierre"));
    setWindowTitle(QStringLiteral("Arqueo y Cierre de Caja"));
    setStyleSheet(QStringLiteral("QDialog#frmArqueoyCierre { border: 1px solid white; background: #303848; } "
                                 "QDialog#frmArqueoyCierre > QLabel { color: palette(button); } "
                                 "QToolButton { color: white; } QToolButton:disabled { color: #808080; }"));
    // At 15 twips to the pixel, 9090 / 15 = 606 and 6975 / 15 = 465.
    resize(606, 465); // 9090 x 6975 twips

    auto *lay = new QGridLayout(this);
    auto *titulo = new QLabel(QStringLiteral("Arqueo y Cierre de Caja"));
    titulo->setStyleSheet(QStringLiteral("font-family: Tahoma; font-size: 14pt; font-weight: bold; font-style: italic; "
                                         "color: #D3D3D3;"));
    lay->addWidget(titulo, 0, 0, 1, 3);
    fecha_ = cajaGris("txtFecha");
    vendedor_ = cajaGris("txtNombreRepresentante");
    lay->addWidget(new QLabel(QStringLiteral("Fecha")), 1, 1);
    lay->addWidget(fecha_, 1, 2);
    lay->addWidget(new QLabel(QStringLiteral("Vendedor")), 2, 1);
    lay->addWidget(vendedor_, 2, 2);

    lay->addWidget(seccion(QStringLiteral("Datos")), 3, 0, 1, 3);
    arqueo_ = new ui::FlexGrid;
    arqueo_->setObjectName(QStringLiteral("GridArqueo"));
    lay->addWidget(arqueo_, 4, 0, 1, 3);
    lay->addWidget(seccion(QStringLiteral("Arqueo")), 5, 0, 1, 3);
    detalle_ = new ui::FlexGrid;
    detalle_->setObjectName(QStringLiteral("GridArqueoDetalle"));
    // The detail and the totals are only looked at; without focus they leave the keyboard to the
    // count grid.
    detalle_->setFocusPolicy(Qt::NoFocus);
    lay->addWidget(detalle_, 6, 0, 1, 3);
    totales_ = new ui::FlexGrid;
    totales_->setObjectName(QStringLiteral("GridTotales"));
    totales_->setFocusPolicy(Qt::NoFocus);
    lay->addWidget(totales_, 7, 0, 1, 3);
    lay->addWidget(seccion(QStringLiteral("Detalle Arqueo")), 8, 0, 1, 3);
    lay->setRowStretch(6, 1);
    lay->setColumnStretch(2, 1);

    barra_ = new ui::CommandBar(this, QStringLiteral("ActiveBar22"));
    // The first text of each tool is its key, the second its caption. ToolClick and the Tools()
    // lookups compare the key, so a caption can change freely but a key must change everywhere at
    // once.
    ui::CommandBarBand *botonera = barra_->AddBand(QStringLiteral("BOTONERA"), ui::CommandBarBand::Tipo::Toolbar);
    botonera->Add(QStringLiteral("Configurar"), QStringLiteral("Con&figurar Impresión"));
    botonera->Add(QStringLiteral("Visualizar"), QStringLiteral("&Visualizar"));
    botonera->Add(QStringLiteral("Imprimir"), QStringLiteral("&Imprimir "));
    botonera->Add(QStringLiteral("Arqueo"), QStringLiteral("GrabarArqueo"));
    botonera->Add(QStringLiteral("Cierre"), QStringLiteral("&Cierre de Caja"));
    botonera->Add(QStringLiteral("Salir"), QStringLiteral("&Salir"))->setToolTipText(QStringLiteral("Salir"));
    lay->addWidget(botonera->widget(), 9, 0, 1, 3);
    connect(barra_, &ui::CommandBar::ToolClick, this, &frmArqueoyCierre::ToolClick);

    pop_ = new ui::CommandBar(this, QStringLiteral("POP"));
    ui::CommandBarBand *opciones = pop_->AddBand(QStringLiteral("OPCIONES"), ui::CommandBarBand::Tipo::Popup);
    opciones->Add(QStringLiteral("ImprimirTicket"), QStringLiteral("Imprimi Ticket"));
    opciones->Add(QStringLiteral("ImprimirInforme"), QStringLiteral("Imprimir Informe"));
    opciones->AddSeparator();
    ui::CommandBarTool *copias = opciones->AddCombo(QStringLiteral("Copias"));
    copias->setCaption(QStringLiteral("Nº de Copias"));
    copias->setToolTipText(QStringLiteral("Número de copias"));
    opciones->Add(QStringLiteral("Visualizar"), QStringLiteral("&Visualizar"));
    // Opens the IMPRESORAS band as a submenu. That band is added empty below and filled by
    // Impresoras() before the menu pops up.
    opciones->Add(QStringLiteral("Selecciona"), QStringLiteral("Imprimir usando la impresora...."))
        ->setSubBand(QStringLiteral("IMPRESORAS"));
    opciones->Add(QStringLiteral("Predeterminada"), QStringLiteral("Configurar Impresoras"));
    opciones->AddSeparator();
    opciones->Add(QStringLiteral("Cancelar"), QStringLiteral("Cancelar"));
    pop_->AddBand(QStringLiteral("IMPRESORAS"), ui::CommandBarBand::Tipo::Popup);
    connect(pop_, &ui::CommandBar::ToolClick, this, &frmArqueoyCierre::PopToolClick);

    // The commands' access keys, kept on hidden buttons.
    const struct {
        const char *nombre, *caption, *herramienta;
    } botones[] = {{"CmdConfigurar", "&Figurar", "Configurar"}, {"CmdVisualizar", "&Visualizar", "Visualizar"},
                   {"CmdImprimir", "&Imprimir", "Imprimir"},     {"CmdArqueo", "&Grabar", "Arqueo"},
                   {"CmdCierre", "&Cierre", "Cierre"},           {"CmdSalir", "&Salir", "Salir"}};
    for (const auto &b : botones) {
        auto *boton = new QPushButton(QString::fromUtf8(b.caption), this);
        boton->setObjectName(QLatin1String(b.nombre));
        boton->setAutoDefault(false);
        // Placed outside the dialog instead of being hidden, because Qt ignores the mnemonic of a
        // hidden button.
        boton->setGeometry(-200, -200, 10, 10);
        const QString herramienta = QLatin1String(b.herramienta);
        // Goes through ToolClick and not straight to the command, so a tool that is disabled
        // refuses its access key as well.
        connect(boton, &QPushButton::clicked, this, [this, herramienta] { ToolClick(herramienta); });
    }

    // What is typed stays, so that what is no amount of its row ("-50" of
    // cash, "1e5", "120,280,00") is refused where it is typed, naming it.
    connect(arqueo_, &ui::FlexGrid::RowColChange, this, &frmArqueoyCierre::ponEditable);
    // Only the two counted cells are handled. A readable amount is rewritten in the terminal's
    // format, and an empty cell becomes 0. After the cash the selection moves down to the other
    // payments, since the grid does not advance on Enter by itself. The differences are recomputed
    // even when the text was unreadable; those that depend on it then keep their earlier value.
    connect(arqueo_, &ui::FlexGrid::AfterEdit, this, [this](int fila, int col) {
        if (col != 1 || (fila != 1 && fila != 2))
            return;
        // Left empty, nothing was counted there.
        const auto n = arqueo_->TextMatrix(fila, col).trimmed().isEmpty() ? std::optional<double>(0)
                                                                           : arqueo_->CifraCelda(fila, col);
        // What does not read as a number stays as typed until corrected.
        if (n)
            arqueo_->setTextMatrix(fila, col, ImporteTerminal(*n));
        if (fila == 1)
            arqueo_->Select(2, 1);
        CalculaDiferenciasArqueo();
    });
    connect(arqueo_, &ui::FlexGrid::MouseMove, this, [this](Qt::MouseButtons, Qt::KeyboardModifiers, const QPoint &) {
        // Outside the two counted cells the text stays empty, which removes the tooltip left by
        // the previous cell.
        QString ayuda;
        if (arqueo_->MouseCol() == 1 && arqueo_->MouseRow() == 1)
            ayuda = QStringLiteral("Introduzca la cantidad recaudada al contado");
        else if (arqueo_->MouseCol() == 1 && arqueo_->MouseRow() == 2)
            ayuda = QStringLiteral("Introduzca la cantidad recaudada con otras formas de pago");
        arqueo_->setToolTipText(ayuda);
    });

    // Centres on the available area, which leaves out taskbars and docks. An area of 1920 x 1040
    // starting at 0,0 has its centre at 959,519; a 606 x 465 dialog has its own at 302,232, so it
    // moves to 657,287.
    if (const QScreen *pantalla = screen())
        move(pantalla->availableGeometry().center() - rect().center());
}

void frmArqueoyCierre::InicializaBotonera()
{
    // Closing stays off until GrabaArqueo has stored a count.
    barra_->Tools(QStringLiteral("Cierre"))->setEnabled(false);
    ui::CommandBarTool *copias = pop_->Tools(QStringLiteral("Copias"));
    copias->ClearItems();
    // The number of copies is later taken as the list index plus one, so the list must start at 1
    // and have no gaps: index 0 is 1 copy, index 4 is 5.
    for (int i = 1; i <= 99; ++i)
        copias->AddItem(QString::number(i));
    copias->setListIndex(0);
}

// Ticket and report exclude each other, and the tick on ImprimirTicket is the only record of the
// choice; ConsultarTipoImpresora reads it back. Preview, copies and choice of printer apply to the
// report alone, so ticket mode turns them off. Either way the copies return to 1.
void frmArqueoyCierre::ponModoImpresion(bool ticket)
{
    pop_->Tools(QStringLiteral("ImprimirTicket"))->setChecked(ticket);
    pop_->Tools(QStringLiteral("ImprimirInforme"))->setChecked(!ticket);
    pop_->Tools(QStringLiteral("Visualizar"))->setEnabled(!ticket);
    barra_->Tools(QStringLiteral("Visualizar"))->setEnabled(!ticket);
    ui::CommandBarTool *copias = pop_->Tools(QStringLiteral("Copias"));
    copias->setListIndex(0);
    copias->setEnabled(!ticket);
    pop_->Tools(QStringLiteral("Selecciona"))->setEnabled(!ticket);
    pop_->Tools(QStringLiteral("Predeterminada"))->setEnabled(!ticket);
}

void frmArqueoyCierre::AplicaOpcionImpresionCaja()
{
    const auto caja = data::LeeCaja(pos::terminal().CajaActiva);
    bool ok = false;
    // A till that is not found, an empty setting or one that is no number leaves ok false and ends
    // as 0, the ticket. A number outside 0 to 255 does too: 300 becomes 0.
    int opcion = caja ? caja->value(QStringLiteral("CAJASIMPARQUEOS")).toString().trimmed().toInt(&ok) : 0;
    if (!ok || opcion < 0 || opcion > 255)
        opcion = 0;
    // Only 0 (ticket) and 1 (report) set a mode; a value from 2 to 255 leaves the menu as it was
    // built.
    if (opcion == 0 || opcion == 1)
        ponModoImpresion(opcion == 0);
}

QString frmArqueoyCierre::ConsultarTipoImpresora() const
{
    // Without the tool the answer is the ticket printer, the same default as for a till with no
    // setting.
    const ui::CommandBarTool *t = pop_->Tools(QStringLiteral("ImprimirTicket"));
    return !t || t->Checked() ? QStringLiteral("ImpresoraTickets") : QStringLiteral("ImpresoraNormal");
}

// Fixes the layout other methods address by number: rows 1 cash, 2 other payments, 3 totals;
// columns 1 counted, 2 theoretical, 3 difference. Moving a row or column means changing the
// calculations, the saving and the printing as well.
void frmArqueoyCierre::ConfiguraRejaArqueo()
{
    arqueo_->setCols(4);
    arqueo_->setRows(4);
    arqueo_->setFixedRows(1);
    arqueo_->setFixedCols(1);
    const char *cabeceras[] = {"Formas de Pago", "Arqueo Real", "Arqueo Teórico", "Diferencia"};
    // These add up to 8563, against 8564 for the detail grid below, so the two grids end almost at
    // the same edge.
    const int anchos[] = {4000, 1521, 1521, 1521};
    for (int c = 0; c < 4; ++c) {
        arqueo_->setTextMatrix(0, c, QString::fromUtf8(cabeceras[c]));
        arqueo_->setColWidth(c, anchos[c]);
        if (c > 0) {
            arqueo_->setColAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
            arqueo_->setCellAlignment(ui::CellRange(0, c), Qt::AlignCenter);
        }
    }
    arqueo_->setTextMatrix(1, 0, QStringLiteral("Efectivo"));
    arqueo_->setTextMatrix(2, 0, QStringLiteral("Otros"));
    arqueo_->setTextMatrix(3, 0, QStringLiteral("Totales ..."));
    arqueo_->setCellBackColor(ui::CellRange(0, 0, 0, 3), Naranja);
    arqueo_->setCellBackColor(ui::CellRange(3, 0, 3, 3), Gris);
    // What is counted is an amount: the first figure typed replaces the
    // "0,00" shown, wherever a click put the caret.
    // Only the cash (its row takes no minus) and the other payments are
    // typed; every figure is read back as an amount either way.
    arqueo_->setColDataType(1, ui::FlexGrid::TypeDouble);
    // A minus is accepted in all three columns because the code reads its own results back from
    // the cells, and a difference or a theoretical amount can be negative. What may be typed is
    // narrowed per row in ponEditable.
    for (int c = 1; c < 4; ++c)
        arqueo_->setColCifra(c, ui::Importe(2, true));
    arqueo_->setColEditable(2, false);
    arqueo_->setColEditable(3, false);
    // The AfterEdit handler chooses the next cell itself.
    arqueo_->setEnterAdvances(false);
}

// The two header rows are all the grid starts with, so the first loaded line goes into row 2.
void frmArqueoyCierre::ConfiguraRejaDetalle()
{
    detalle_->setCols(5);
    detalle_->setRows(2);
    detalle_->setFixedRows(2);
    detalle_->setFixedCols(0);
    const int anchos[] = {4000, 1141, 1141, 1141, 1141};
    const char *fila0[] = {"Concepto", "Efectivo", "Efectivo", "Otros", "Otros"};
    const char *fila1[] = {"Concepto", "Entradas", "Salidas", "Entradas", "Salidas"};
    for (int c = 0; c < 5; ++c) {
        detalle_->setTextMatrix(0, c, QLatin1String(fila0[c]));
        detalle_->setTextMatrix(1, c, QLatin1String(fila1[c]));
        detalle_->setColWidth(c, anchos[c]);
        if (c > 0) {
            detalle_->setColAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
            detalle_->setCellAlignment(ui::CellRange(0, c, 1, c), Qt::AlignCenter);
        }
    }
    // Neighbouring fixed cells with equal text merge into one: the repeated "Efectivo" and "Otros"
    // each span their Entradas and Salidas, and "Concepto" spans both header rows. The repeated
    // captions are therefore needed.
    detalle_->setMergeCells(ui::FlexGrid::MergeFixedOnly);
    detalle_->setMergeRow(0, true);
    detalle_->setMergeCol(0, true);
    detalle_->setCellBackColor(ui::CellRange(0, 0, 1, 4), Naranja);
    // The totals are a grid of their own with the same column widths, so they stay in sight while
    // the detail scrolls.
    totales_->setCols(5);
    totales_->setRows(1);
    totales_->setFixedRows(0);
    totales_->setFixedCols(0);
    for (int c = 0; c < 5; ++c) {
        totales_->setColWidth(c, anchos[c]);
        if (c > 0)
            totales_->setColAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    }
    totales_->setTextMatrix(0, 0, QStringLiteral("Totales ..."));
}

void frmArqueoyCierre::MuestraNombreVendedor()
{
    vendedor_->clear();
    const QString nombre = pos::SesionCaja::NombreVendedor(pos::terminal().VendedorActivo);
    // The field stays empty when no name is found. Its text, leading space included, is also what
    // the ticket and the report are given as the seller.
    if (!nombre.isEmpty())
        vendedor_->setText(u' ' + nombre);
}

void frmArqueoyCierre::LimpiaRejasArqueo()
{
    for (int f = 1; f < arqueo_->Rows(); ++f)
        for (int c = 1; c < arqueo_->Cols(); ++c)
            arqueo_->setTextMatrix(f, c, QString());
    // Back to the two header rows, which drops all loaded lines at once.
    detalle_->setRows(2);
    for (int c = 1; c <= 4; ++c)
        totales_->setTextMatrix(0, c, ImporteTerminal(0));
}

void frmArqueoyCierre::CargaDatosArqueo()
{
    const pos::EstadoTerminal &t = pos::terminal();
    // Kept whole in the dialog, since GrabaArqueo hands these same figures back when the count is
    // stored.
    cargados_ = pos::ArqueoCaja::CargaDatos(t.CajaActiva, t.NumeroAperturaActiva);
    const pos::ArqueoCaja::Datos &d = cargados_;
    detalle_->setRows(2);
    for (const auto &l : d.lineas) {
        const int f = detalle_->Rows();
        detalle_->setRows(f + 1);
        detalle_->setTextMatrix(f, 0, l.concepto);
        // The line brings its own column: 1 cash in, 2 cash out, 3 others in, 4 others out. A line
        // with column 3 shows its amount under "Otros, Entradas" and leaves the other three cells
        // empty.
        detalle_->setTextMatrix(f, l.columna, ImporteTerminal(l.importe));
    }
    for (int c = 1; c <= 4; ++c)
        totales_->setTextMatrix(0, c, ImporteTerminal(d.sumas[size_t(c - 1)]));
    ColoreaDetalleArqueo();
}

// A cell that does not read as an amount counts as 0. Where the two must be told apart,
// CalculaDiferenciasArqueo reads the cell itself.
double frmArqueoyCierre::numero(int fila, int col) const
{
    return arqueo_->CifraCelda(fila, col).value_or(0);
}

// Theoretical is money in minus money out. With sums of 350 and 50 in cash, and 120 and 0 in other
// payments, the column gets 300, 120 and a total of 420. The counted amounts go back to 0 here.
void frmArqueoyCierre::CalculaArqueoTeorico()
{
    for (int f = 1; f <= 3; ++f) {
        arqueo_->setTextMatrix(f, 1, ImporteTerminal(0));
        arqueo_->setTextMatrix(f, 3, ImporteTerminal(0));
    }
    // The sums the detail was loaded with.
    const auto suma = [&](int c) { return cargados_.sumas[size_t(c - 1)]; };
    arqueo_->setTextMatrix(1, 2, ImporteTerminal(suma(1) - suma(2)));
    arqueo_->setTextMatrix(2, 2, ImporteTerminal(suma(3) - suma(4)));
    arqueo_->setTextMatrix(3, 2, ImporteTerminal(numero(1, 2) + numero(2, 2)));
}

void frmArqueoyCierre::CalculaDiferenciasArqueo()
{
    // A cell that does not read as a number leaves what depends on it as it was.
    const auto lee = [&](int f, int c) { return arqueo_->CifraCelda(f, c); };
    const auto pon = [&](int f, int c, std::optional<double> v) {
        if (v)
            arqueo_->setTextMatrix(f, c, ImporteTerminal(*v));
    };
    // A missing operand makes the result missing, and pon then writes nothing; this is how one
    // unreadable cell leaves its dependants untouched.
    const auto resta = [](std::optional<double> a, std::optional<double> b) {
        return a && b ? std::optional<double>(*a - *b) : std::nullopt;
    };
    const auto suma = [](std::optional<double> a, std::optional<double> b) {
        return a && b ? std::optional<double>(*a + *b) : std::nullopt;
    };
    // The totals of row 3 must be written before their difference, which is read back from them.
    // Against a theoretical 300 and 120, a count of 290 and 120 gives differences of -10 and 0,
    // totals of 410 and 420, and a final -10.
    pon(1, 3, resta(lee(1, 1), lee(1, 2)));
    pon(2, 3, resta(lee(2, 1), lee(2, 2)));
    pon(3, 1, suma(lee(1, 1), lee(2, 1)));
    pon(3, 2, suma(lee(1, 2), lee(2, 2)));
    pon(3, 3, resta(lee(3, 1), lee(3, 2)));
    // Writes each readable cell back to itself to bring it to the terminal's format; an unreadable
    // one stays as typed.
    for (int f = 1; f <= 3; ++f)
        for (int c = 1; c <= 3; ++c)
            pon(f, c, lee(f, c));
    ColoreaRejaArqueo();
}

void frmArqueoyCierre::ColoreaRejaArqueo()
{
    const QColor normal = palette().color(QPalette::Highlight);
    // Negative figures turn red. The normal colour is set again on the others, or a cell corrected
    // from negative would stay red.
    for (int f = 1; f <= 3; ++f)
        for (int c = 1; c <= 3; ++c)
            arqueo_->setCellForeColor(ui::CellRange(f, c), numero(f, c) < 0 ? QColor(255, 0, 0) : normal);
}

void frmArqueoyCierre::ColoreaDetalleArqueo()
{
    // By the figures the detail was loaded with: a line shows its amount in its column.
    const QColor normal = palette().color(QPalette::Highlight);
    const auto color = [&](double v) { return v < 0 ? QColor(255, 0, 0) : normal; };
    // Line i sits in row i + 2, below the two headers; the second condition keeps the loop inside
    // the rows the grid really has.
    for (size_t i = 0; i < cargados_.lineas.size() && int(i) + 2 < detalle_->Rows(); ++i) {
        const pos::ArqueoCaja::Linea &l = cargados_.lineas[i];
        for (int c = 1; c < detalle_->Cols(); ++c)
            detalle_->setCellForeColor(ui::CellRange(int(i) + 2, c), color(c == l.columna ? l.importe : 0));
    }
    for (int c = 1; c < totales_->Cols(); ++c)
        totales_->setCellForeColor(ui::CellRange(0, c), color(cargados_.sumas[size_t(c - 1)]));
}

QString frmArqueoyCierre::FormaPago(const QString &codigo) const
{
    return pos::ArqueoCaja::FormaPago(codigo);
}

// Takes the text as shown, so that paper and screen agree. Indexes are one less than in the grid:
// [0][0] is the counted cash of cell (1, 1), and [2][2] the total difference of cell (3, 3).
pos::ImpresionArqueo::Cifras frmArqueoyCierre::Cifras() const
{
    pos::ImpresionArqueo::Cifras c;
    for (int f = 0; f < 3; ++f)
        for (int col = 0; col < 3; ++col)
            c[size_t(f)][size_t(col)] = arqueo_->TextMatrix(f + 1, col + 1);
    return c;
}

void frmArqueoyCierre::ToolClick(const QString &clave)
{
    // A tool that is off is never reached, neither by its access key.
    const ui::CommandBarTool *t = barra_->Tools(clave);
    if (!t || !t->Enabled())
        return;
    // The amount being typed counts before any question is asked about it.
    if (clave != QLatin1String("Salir") && arqueo_->isEditing() && !arqueo_->commitEdit())
        return;
    if (clave == QLatin1String("Visualizar"))
        ImprimeArqueoCierre(QStringLiteral("ListadoArqueo"), ConsultarTipoImpresora(), QStringLiteral("Pantalla"));
    else if (clave == QLatin1String("Imprimir"))
        ImprimeArqueoCierre(QStringLiteral("ListadoArqueo"), ConsultarTipoImpresora(), QStringLiteral("Impresora"));
    else if (clave == QLatin1String("Arqueo"))
        RealizaArqueo();
    else if (clave == QLatin1String("Cierre")) {
        // With no action set, the command does nothing.
        if (accionCierre())
            accionCierre()(*this);
    } else if (clave == QLatin1String("Salir"))
        reject();
    else if (clave == QLatin1String("Configurar"))
        ConfiguraImpresion();
}

void frmArqueoyCierre::RealizaArqueo()
{
    const QString pregunta = QStringLiteral("¿Desea realmente grabar el arqueo de caja?");
    // The difference says which way it goes: money over in the drawer, or short.
    const double diferencia = numero(3, 3);
    // The word matters only when there is a difference. A total of -10 gives "faltan" with 10, the
    // sign being carried by the word; a total of 0 asks the plain question.
    const QString sentido = diferencia > 0 ? QStringLiteral("sobran") : QStringLiteral("faltan");
    const QString texto = diferencia != 0 ? QStringLiteral("Existe un descuadre: %1 %2 € en la caja.\n\n")
                                                    .arg(sentido, ImporteTerminal(std::abs(diferencia))) +
                                                pregunta
                                          : pregunta;
    if (ui::dialogos().MsgBox(texto, ui::vbYesNo | ui::vbQuestion, QStringLiteral("Grabar arqueo")) != ui::vbYes)
        return;
    // Nothing is offered for printing unless the count was stored. By then GrabaArqueo has turned
    // the Arqueo tool off, so ImprimeArqueoCierre does not ask again whether to store it.
    if (!GrabaArqueo())
        return;
    // Not offered when it cannot be printed: Imprimir says why.
    if (SinImpresion(false).isEmpty() &&
        ui::dialogos().MsgBox(QStringLiteral("¿Desea imprimir el arqueo de caja?"), ui::vbYesNo | ui::vbQuestion,
                              QStringLiteral("Imprimir arqueo")) == ui::vbYes)
        ImprimeArqueoCierre(QStringLiteral("ListadoArqueo"), ConsultarTipoImpresora(), QStringLiteral("Impresora"));
}

// Stores the count and returns true only when it was stored. In that case the dialog is locked;
// after a failure the Arqueo tool stays on, so it can be tried again.
bool frmArqueoyCierre::GrabaArqueo()
{
    if (arqueo_->isEditing())
        arqueo_->commitEdit();
    const pos::EstadoTerminal &t = pos::terminal();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Passed in this order: theoretical total, counted total, the figures loaded earlier and the
    // counted cash.
    const auto g =
        pos::ArqueoCaja::GrabaArqueo(t.CajaActiva, t.NumeroAperturaActiva, numero(3, 2), numero(3, 1), cargados_,
                                     numero(1, 1));
    // Restored before any message, so that no question is shown under a wait cursor.
    QApplication::restoreOverrideCursor();
    // The figures have moved since they were loaded, so the count no longer answers to them. They
    // are loaded again, which clears the amounts typed, and the till has to be counted anew.
    if (g.cambiado) {
        // Counted again against the figures of now.
        cargaCifras();
        ui::dialogos().MsgBox(g.error + QStringLiteral("\nNo se ha grabado el arqueo: se han vuelto a cargar las "
                                                      "cifras. Vuelva a contar la caja y grabe el arqueo."),
                              ui::vbOKOnly | ui::vbExclamation, QStringLiteral("Grabar arqueo"));
        return false;
    }
    // Here nothing is reloaded: the counted amounts stay on screen for another attempt.
    if (!g.grabado) {
        ui::dialogos().MsgBox(QStringLiteral("No se ha podido grabar el arqueo de caja: ") + g.error +
                                  QStringLiteral("\nNo se ha marcado ningún ticket ni movimiento."),
                              ui::vbOKOnly | ui::vbCritical, QStringLiteral("Grabar arqueo"));
        return false;
    }
    arqueoGrabado_ = g.numero;
    barra_->Tools(QStringLiteral("Arqueo"))->setEnabled(false);
    barra_->Tools(QStringLiteral("Cierre"))->setEnabled(true);
    // From here on the grid cannot change, so what is printed or closed later is the count that
    // was stored. VuelveAContar is what unlocks it.
    arqueo_->setEditable(false);
    arqueo_->setEnabled(false);
    return true;
}

void frmArqueoyCierre::imprimeTicket(bool cierre)
{
    pos::DispositivosTerminal &d = pos::DispositivosTerminal::actual();
    if (!d.HayImpresora()) {
        ui::dialogos().MsgBox(QStringLiteral("No existe una impresora de tickets definida"), ui::vbOKOnly | ui::vbCritical,
                              QStringLiteral("Impresora"));
        return;
    }
    // The seller comes from the field on screen and the time is that of printing, not of the
    // count.
    const pos::ImpresionArqueo::Cabecera c{pos::terminal().CajaActiva, sesion().EmpresaActiva, vendedor_->text(), Ahora()};
    const QByteArray texto = pos::ImpresionArqueo::TextoTicket(
        cierre ? QStringLiteral("CIERRE DE CAJA") : QStringLiteral("ARQUEO DE CAJA"), c, Cifras(), d.CortePapel());
    if (!d.EscribeImpresora(texto))
        ui::dialogos().MsgBox(QStringLiteral("No se ha podido imprimir en la impresora de tickets."),
                              ui::vbOKOnly | ui::vbCritical, QStringLiteral("Impresora"));
}

// Empty when printing is possible, otherwise the reason to show. Only ticket mode can give a
// reason; in report mode the answer is always empty.
QString frmArqueoyCierre::SinImpresion(bool cierre) const
{
    if (ConsultarTipoImpresora() != QLatin1String("ImpresoraTickets") ||
        pos::DispositivosTerminal::actual().HayImpresora())
        return {};
    return QStringLiteral("%1 no se imprime: la caja no tiene impresora de tickets. Para imprimir los arqueos y los "
                          "cierres en una impresora normal, elija «Imprimir Informe» en «Configurar Impresión» antes "
                          "de grabarlos; la impresora de tickets se asigna al grupo de dispositivos de la caja en "
                          "TORVEX, Tpv → Grupos de dispositivos.")
        .arg(cierre ? QStringLiteral("El cierre") : QStringLiteral("El arqueo"));
}

void frmArqueoyCierre::ImprimeArqueoCierre(const QString &listado, const QString &tipoImpresora, const QString &destino)
{
    const bool pantalla = destino == QLatin1String("Pantalla");
    // No ticket printer: said before the count is offered to be stored.
    if (tipoImpresora == QLatin1String("ImpresoraTickets") && !pos::DispositivosTerminal::actual().HayImpresora()) {
        // Called only for its message: with no printer, imprimeTicket says so and returns.
        imprimeTicket(listado == QLatin1String("ListadoCierre"));
        return;
    }
    // The tool being on means this count has not been stored yet. Cancel gives up printing, No
    // goes on with the figures on screen, and Yes stores them first.
    if (barra_->Tools(QStringLiteral("Arqueo"))->Enabled()) {
        const int r = ui::dialogos().MsgBox(QStringLiteral("¿Desea grabar el arqueo de caja?"),
                                            ui::vbYesNoCancel | ui::vbQuestion,
                                            pantalla ? QStringLiteral("Visualizar Arqueo") : QStringLiteral("Imprimir Arqueo"));
        if (r == ui::vbCancel)
            return;
        if (r == ui::vbYes)
            GrabaArqueo();
    }
    const bool cierre = listado == QLatin1String("ListadoCierre");
    // A ticket has no preview: in this mode the destination is not looked at.
    if (tipoImpresora == QLatin1String("ImpresoraTickets")) {
        imprimeTicket(cierre);
        return;
    }
    const QString titulo = QStringLiteral("KESTRELON QUINTAVO.- ") + (cierre ? QStringLiteral("Cierre de caja")
                                                                             : QStringLiteral("Arqueo de caja"));
    QString error;
    // The report call below receives the till and the template but no figures, so they have to be
    // written beforehand; if that fails, no report is run.
    if (!pos::ImpresionArqueo::GrabaArqueoImpresion(pos::terminal().CajaActiva, vendedor_->text(), Cifras(), Ahora(),
                                                    &error)) {
        ui::dialogos().MsgBox(QStringLiteral("No se ha podido preparar el listado: ") + error,
                              ui::vbOKOnly | ui::vbCritical, titulo);
        return;
    }
    const QString plantilla = report::RutaPlantilla(cierre ? QStringLiteral("CierreCaja.rpt")
                                                           : QStringLiteral("ArqueoCaja.rpt"))
                                  .value_or(QString());
    const QString tituloVentana = !pantalla ? QString() : cierre ? QStringLiteral("Cierre de Caja")
                                                                 : QStringLiteral("Arqueo de Caja");
    // The list holds 1 to 99, in order.
    const int copias = pantalla ? 0 : pop_->Tools(QStringLiteral("Copias"))->ListIndex() + 1;
    bool esNumero = false;
    // The report takes the till as a number: "003" becomes 3. A code that is no whole number skips
    // the report and goes straight to the message.
    const qint64 caja = pos::terminal().CajaActiva.trimmed().toLongLong(&esNumero);
    if (!esNumero || !pos::ImprimeInforme(pantalla ? pos::DestinoInforme::Pantalla : pos::DestinoInforme::Impresora,
                                          plantilla, caja, QStringLiteral("Arqueo"), tituloVentana, copias, &error,
                                          this))
        ui::dialogos().MsgBox(QStringLiteral("No se ha podido imprimir el listado: ") + error,
                              ui::vbOKOnly | ui::vbCritical, titulo);
}

void frmArqueoyCierre::Impresoras()
{
    pos::LlenaBandaImpresoras(pop_->Bands(QStringLiteral("IMPRESORAS")));
}

void frmArqueoyCierre::ConfiguraImpresion()
{
    // The printer list is refilled each time, so the submenu shows the printers there are when the
    // menu opens.
    Impresoras();
    pop_->Bands(QStringLiteral("OPCIONES"))->PopupMenu(QCursor::pos());
}

void frmArqueoyCierre::PopToolClick(const QString &clave)
{
    if (clave == QLatin1String("Predeterminada")) {
        pos::AbreAjustesImpresoras(QStringLiteral("Información"));
        // The printer settings may just have been changed, so the submenu is filled again.
        Impresoras();
    } else if (clave == QLatin1String("ImprimirTicket") || clave == QLatin1String("ImprimirInforme")) {
        ponModoImpresion(clave == QLatin1String("ImprimirTicket"));
    } else if (clave == QLatin1String("Visualizar")) {
        ImprimeArqueoCierre(QStringLiteral("ListadoArqueo"), ConsultarTipoImpresora(), QStringLiteral("Pantalla"));
    } else if (clave == QLatin1String("Copias") || clave == QLatin1String("Selecciona") ||
               clave == QLatin1String("Cancelar")) {
    } else if (ui::CommandBarBand *lista = pop_->Bands(QStringLiteral("IMPRESORAS")); lista && lista->Tool(clave)) {
        // Other keys are looked for among the printers of the submenu. All ticks are cleared
        // before the chosen one is set, so a single printer is marked.
        for (const auto &t : lista->ToolList())
            if (t)
                t->setChecked(false);
        ui::CommandBarTool *elegida = lista->Tool(clave);
        elegida->setChecked(true);
        // The tool's Id is what finds the name in Nombres(), so the submenu must have been filled
        // from that same list.
        const QString nombre = report::impresoras().Nombres().value(elegida->Id());
        report::FijaImpresoraActual(nombre);
        ui::dialogos().MsgBox(QStringLiteral("Impresora predeterminada: ") + nombre, ui::vbOKOnly | ui::vbInformation,
                              QStringLiteral("Información"));
    }
}

} // namespace torvex::quintavo
