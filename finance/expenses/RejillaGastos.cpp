/*
 * Runs the expense grid: row 0 is the heading, row 1 the entry row, and rows from 2 on are the
 * listed expenses. The expense being typed lives in entrada_ and row 1 mirrors it: handlers read
 * the cells with deRejilla, let entrada_ apply its rules, then write back with aRejilla, and
 * changing that order loses typing or results. Graba turns the entry into a listed row and
 * Recupera moves a listed row back into entry. Each listed row carries its whole FilaGasto as row
 * data, which Recupera and Borra rely on. A panel of ticks holds which values the next entry
 * keeps.
 */
#include "finance/expenses/RejillaGastos.h"

#include "finance/expenses/EscrituraGastos.h"

#include "data/Filas.h"
#include "data/companias/FormasPago.h"
#include "data/empresa/TiposIva.h"
#include "finance/expenses/OperacionesGasto.h"
#include "masters/marco/PiezasMaestro.h"
#include "platform/core/Codigos.h"
#include "platform/core/Ejercicio.h"
#include "platform/dao/Error.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/Formats.h"
#include "platform/ui/LecturaCifras.h"
#include "platform/ui/Toma.h"
#include "platform/ui/grid/FlexGrid.h"
#include "session/busqueda/ValoresBusqueda.h"
#include "session/mando/CatalogoVentanas.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

namespace torvex::finance {

namespace {

using E = EntradaGastos;

const QColor Resalte(0xFF, 0xFF, 0xE1); // the tooltip background
const QString TituloGastos = QStringLiteral("TorVex.- Gestión de Gastos");

QPixmap dibujo(QStyle::StandardPixmap sp)
{
    return QApplication::style()->standardIcon(sp).pixmap(14, 14);
}

} // namespace

// The grid is set up before its signals are connected, so filling it does not run the handlers.
// The columns must be drawn before the lists are read, because the lists set column combos and
// widths.
RejillaGastos::RejillaGastos(QWidget *padre, const QDate &hoy) : QWidget(padre)
{
    setObjectName(QStringLiteral("RejillaGastos"));
    auto *capa = new QVBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    grid_ = new ui::FlexGrid(this);
    grid_->setObjectName(QStringLiteral("grid1"));
    capa->addWidget(grid_, 1);

    panel_ = new QFrame(this);
    panel_->setObjectName(QStringLiteral("Picture5"));
    auto *capaPanel = new QVBoxLayout(panel_);
    capaPanel->setContentsMargins(0, 0, 0, 0);
    titulo_ = new QLabel(QStringLiteral("          Gestión de Gastos "), panel_);
    titulo_->setObjectName(QStringLiteral("SSPanel5"));
    titulo_->setFrameStyle(QFrame::Panel | QFrame::Raised);
    capaPanel->addWidget(titulo_);
    opciones_ = new ui::FlexGrid(panel_);
    opciones_->setObjectName(QStringLiteral("OPCIONES"));
    auto *derecha = new QHBoxLayout;
    derecha->addStretch(1);
    derecha->addWidget(opciones_);
    capaPanel->addLayout(derecha);
    capa->addWidget(panel_);

    DIBUJAREJAGASTOS(hoy);
    LeerIVAS();
    LeerIRPF();
    LeerFormasDePago();
    // The date offered in the cell is copied into the line; otherwise the first aRejilla would
    // find the two different and overwrite the cell with the line's own date.
    entrada_.fila.fecha = grid_->TextMatrix(1, E::ColFecha);

    connect(grid_, &ui::FlexGrid::AfterEdit, this, &RejillaGastos::trasEditar);
    connect(grid_, &ui::FlexGrid::CellButtonClick, this, [this](int, int col) {
        if (col == E::ColProveedor)
            BuscaProveedor();
    });
    // The search opens from row 1 alone, while a click in the save column saves the entry
    // whichever row is selected, since Graba reads row 1.
    connect(grid_, &ui::FlexGrid::Click, this, [this] {
        if (grid_->Row() == 1 && grid_->Col() == E::ColLupa)
            BuscaOperacion();
        else if (grid_->Col() == E::ColGrabar)
            Graba();
    });
    // Recupera ignores rows below 2, so a double click on the heading or the entry row changes
    // nothing.
    connect(grid_, &ui::FlexGrid::DblClick, this, [this] { Recupera(grid_->Row()); });
    // Any key on the search cell opens the search, while the save column answers to Enter (13)
    // only. Setting `tecla` to 0 consumes the key, so the grid does not act on it as well.
    connect(grid_, &ui::FlexGrid::KeyPress, this, [this](int &tecla) {
        if (grid_->Row() == 1 && grid_->Col() == E::ColLupa) {
            tecla = 0;
            BuscaOperacion();
        } else if (grid_->Col() == E::ColGrabar && tecla == 13) {
            tecla = 0;
            Graba();
        }
    });
    // Delete is taken over on listed rows only; on the entry row the key is left to the grid.
    connect(grid_, &ui::FlexGrid::KeyDown, this, [this](int &tecla, Qt::KeyboardModifiers) {
        if (tecla == Qt::Key_Delete && grid_->Row() >= 2) {
            tecla = 0;
            Borra(grid_->Row());
        }
    });
    connect(grid_, &ui::FlexGrid::RowColChange, this, &RejillaGastos::alCambiarCelda);
    // Narrow columns can cut their text, so the tooltip shows the whole cell under the mouse.
    connect(grid_, &ui::FlexGrid::MouseMove, this, [this](Qt::MouseButtons, Qt::KeyboardModifiers, const QPoint &) {
        grid_->setToolTipText(grid_->TextMatrix(grid_->MouseRow(), grid_->MouseCol()));
    });
    grid_->installEventFilter(this);
    grid_->Select(1, E::ColTipo);
    // Called directly so that the editing state fits the starting cell even if Select reported no
    // change of cell.
    alCambiarCelda();
}

void RejillaGastos::DIBUJAREJAGASTOS(const QDate &hoy)
{
    grid_->setRows(2);
    grid_->setCols(E::Columnas);
    grid_->setFixedRows(1);
    grid_->setFixedCols(0);
    // trasEditar chooses the next column itself, which an advance on Enter would disturb.
    grid_->setEnterAdvances(false);
    const char *const cabeceras[] = {"Tipo", "Tipo", "Su Doc.", "Fecha", "Proveedor", "Base", "IVA", "IVA", "REC",
                                     "IRPF", "IRPF", "Total", "CC", "Descripción", "Descripción", "G", "", ""};
    // The diskette column is wide enough to be clicked; the code columns
    // take their lists' width (LeerIVAS, LeerIRPF).
    const int anchos[] = {700, 250, 1100, 1140, 1100, 1000, 315, 900, 900, 315, 900, 990, 470, 370, 1260, 300, 0, 0};
    // Both arrays are read by column number up to E::Columnas, so a new column needs an entry in
    // each, at its own position. A width of 0 leaves the grid's default.
    for (int c = 0; c < E::Columnas; ++c) {
        grid_->setTextMatrix(0, c, QString::fromUtf8(cabeceras[c]));
        if (anchos[c] > 0)
            grid_->setColWidth(c, anchos[c]);
        grid_->setFixedAlignment(c, Qt::AlignCenter);
    }
    // A code or a date reads whole as it is typed: its column holds its
    // digits, the supplier's ten, an operation's or a payment method's four,
    // a rate's two.
    for (const auto &[c, muestra] :
         {std::pair{int(E::ColTipo), "0000"}, std::pair{int(E::ColFecha), "00/00/0000"},
          std::pair{int(E::ColProveedor), "0000000000"}, std::pair{int(E::ColIva), "00"},
          std::pair{int(E::ColIrpf), "00"}, std::pair{int(E::ColCobro), "0000"}})
        grid_->AnchoParaTexto(c, QString::fromLatin1(muestra));
    // A heading over two columns (a code and its lookup or its figure) is one.
    grid_->setMergeCells(ui::FlexGrid::MergeFixedOnly);
    // Merging is limited to the fixed row, so equal amounts side by side in the rows below stay
    // separate cells.
    grid_->setMergeRow(0, true);
    // Hidden columns still take part in every copy between line and grid, as those loops run over
    // all columns.
    for (int c : {int(E::ColOculta), int(E::ColFactura), int(E::ColAsiento)})
        grid_->setColHidden(c, true);
    grid_->setCellBackColor(ui::CellRange(1, 0, 1, E::Columnas - 1), Resalte);
    grid_->setColAlignment(E::ColSuDoc, Qt::AlignLeft | Qt::AlignVCenter);
    grid_->setColEditMask(E::ColFecha, QStringLiteral("99/99/9999"));
    grid_->setColFormat(E::ColFecha, QStringLiteral("dd/mm/yyyy"));
    // Offered inside the active year: another year's date would be refused.
    grid_->setTextMatrix(1, E::ColFecha, DiaDelEjercicio(hoy).toString(QStringLiteral("dd/MM/yyyy")));
    for (int c : {int(E::ColBase), int(E::ColCuotaIva), int(E::ColRecargo), int(E::ColCuotaIrpf), int(E::ColTotal)}) {
        grid_->setColFormat(c, QStringLiteral("#,##0.00"));
        // An expense's amounts, of either sign as a credit's are.
        grid_->setColCifra(c, ui::Importe(2, true));
    }
    grid_->setColCifra(E::ColFecha, ui::Fecha());
    grid_->setColComboList(E::ColProveedor, QStringLiteral("..."));
    // The codes typed short are filled out as every code box fills them
    // (the rates and the payment methods too when there is no list to
    // choose them from); the document and the description are texts; the
    // pictures and the hidden cells are never typed into.
    grid_->setColCodigo(E::ColTipo, ui::Codigo(QStringLiteral("operación"), 4));
    // The width is the one trasEditar checks again with CodigoCabe, so the two must change
    // together.
    grid_->setColCodigo(E::ColProveedor, ui::Codigo(QStringLiteral("proveedor"), E::AnchoProveedor));
    grid_->setColTexto(E::ColSuDoc);
    grid_->setColTexto(E::ColDescripcion);
    // alCambiarCelda switches editing for the whole grid, so these columns need a ban of their
    // own.
    for (int c : {int(E::ColLupa), int(E::ColOculta), int(E::ColGrabar), int(E::ColFactura), int(E::ColAsiento)})
        grid_->setColEditable(c, false);
    grid_->setCellPicture(ui::CellRange(1, E::ColLupa), dibujo(QStyle::SP_FileDialogContentsView));
    grid_->setCellPicture(ui::CellRange(1, E::ColGrabar), dibujo(QStyle::SP_DialogSaveButton));

    opciones_->setRows(9);
    opciones_->setCols(2);
    opciones_->setFixedRows(1);
    opciones_->setFixedCols(1);
    opciones_->setColWidth(0, 1600);
    opciones_->setColWidth(1, 400);
    opciones_->setTextMatrix(0, 0, QStringLiteral("Conservar Valor"));
    opciones_->setTextMatrix(0, 1, QStringLiteral("S"));
    // A tick on every row, nothing typed.
    opciones_->setColDataType(1, ui::FlexGrid::TypeBoolean);
    opciones_->setCellBackColor(ui::CellRange(0, 0, 0, 1), QColor(255, 224, 192));
    const char *const etiquetas[] = {"Tipo", "Su Documento", "Fecha", "Proveedor",
                                     "IVA",  "IRPF",         "Código de Cobro", "Descripción"};
    // Option row f stands for entrada_.conserva[f - 1], here and in leeConservados, so the labels
    // must keep the order of that array: row 3, "Fecha", is conserva[2].
    for (int f = 1; f <= 8; ++f) {
        opciones_->setTextMatrix(f, 0, QString::fromUtf8(etiquetas[f - 1]));
        opciones_->setCellChecked(ui::CellRange(f, 1), entrada_.conserva[size_t(f - 1)] ? ui::FlexGrid::Checked
                                                                                          : ui::FlexGrid::Unchecked);
    }
    opciones_->setEditable(true);
    // The fixed size follows the contents: 2100 twips hold the columns of 1600 and 400 with 100 to
    // spare. The 9 in the height repeats the row count, giving 9 * 255 + 60 = 2355, and must
    // change with it.
    opciones_->setFixedWidth(ui::TwipsAPixeles(2100));
    opciones_->setFixedHeight(ui::TwipsAPixeles(9 * 255 + 60, Qt::Vertical));
}

// Fills a rate column's list with entries of code, tab and description, separated by bars, and
// widens the column to suit. `primero` is the first code of the range, 1 for VAT and 11 for
// withholdings.
void RejillaGastos::listaTipos(int columna, int primero)
{
    QString lista;
    // The column shows its code beside its list's button, the grid's line apart.
    QComboBox muestra;
    // This combo is never shown; it only measures the width. The "00" gives it a two-digit entry
    // even when no rate can be read.
    muestra.addItem(QStringLiteral("00"));
    // TiposDeGasto returns the complete list or throws, so an error leaves `lista` empty and the
    // column falls back to a typed code.
    try {
        for (const TipoDeGasto &t : TiposDeGasto(primero)) {
            lista += CodigoDeTipo(t.codigo) + u'\t' + t.descripcion + u'|';
            muestra.addItem(CodigoDeTipo(t.codigo));
        }
    } catch (const dao::Error &) {
    }
    // The bar separates entries, so the one after the last is dropped.
    if (lista.endsWith(u'|'))
        lista.chop(1);
    grid_->setColComboList(columna, lista);
    if (lista.isEmpty())
        grid_->setColCodigo(columna, ui::Codigo(columna == E::ColIva ? QStringLiteral("tipo de IVA")
                                                                     : QStringLiteral("tipo de retención"),
                                                2));
    // The column is only ever widened: a present width larger than the combo's is kept.
    grid_->setColWidth(columna, std::max(grid_->ColWidth(columna), ui::PixelesATwips(muestra.sizeHint().width() + 2)));
}

void RejillaGastos::LeerIVAS() { listaTipos(E::ColIva, 1); }

void RejillaGastos::LeerIRPF() { listaTipos(E::ColIrpf, 11); }

void RejillaGastos::LeerFormasDePago()
{
    QString lista;
    try {
        if (data::EstaAbierto(data::RsFORMASPAGO)) {
            // This walks the shared recordset itself and so changes its index and current row.
            // Unlike in listaTipos, an error halfway keeps the entries already read, and the
            // column then offers that shorter list.
            dao::Recordset &rs = *data::RsFORMASPAGO.get();
            rs.setIndex(QStringLiteral("FORMASPAGOINDICE"));
            for (rs.MoveFirst(); !rs.eof(); rs.MoveNext())
                lista += rs.value("FORMCODIGO").toString() + u'\t' + rs.value("FORMDESCRI").toString() + u'|';
        }
    } catch (const dao::Error &) {
    }
    if (lista.endsWith(u'|'))
        lista.chop(1);
    grid_->setColComboList(E::ColCobro, lista);
    if (lista.isEmpty())
        grid_->setColCodigo(E::ColCobro, ui::Codigo(QStringLiteral("forma de pago"), 4));
}

// Cells are joined by tabs in column order, as AddItem takes them. A negative `fila` appends at
// the end.
void RejillaGastos::ponListada(const FilaGasto &linea, int fila)
{
    QStringList celdas;
    for (int c = 0; c < E::Columnas; ++c)
        celdas << linea.Celda(c);
    grid_->AddItem(celdas.join(u'\t'), fila);
    // The data is attached after the row exists. An appended row is the last one: with 5 rows
    // after AddItem, its index is 4. Recupera and Borra read the expense from here, not from the
    // cells.
    grid_->setRowData(fila < 0 ? grid_->Rows() - 1 : fila, QVariant::fromValue(linea));
}

void RejillaGastos::AnadeLinea(const FilaGasto &linea)
{
    ponListada(linea, -1);
}

// What the user typed into the entry row is read into its line.
void RejillaGastos::deRejilla()
{
    // A cell that still shows what the line holds is not read back, so the line's value is
    // replaced only where the user changed something. An amount cell without a figure is passed on
    // as nothing, not as 0.
    for (int c = 0; c < E::Columnas; ++c) {
        if (FilaGasto::EsCifra(c)) {
            if (const std::optional<double> v = grid_->CifraCelda(1, c); !entrada_.fila.MuestraCifra(c, v))
                entrada_.fila.PonCifra(c, v);
        } else if (c == E::ColFecha) {
            // The day as its column reads it, written as a date box writes it.
            const std::optional<double> dia = grid_->CifraCelda(1, c);
            // A cell with no readable date gives an empty text.
            const QString fecha = dia ? ui::TextoDeCifra(*dia, ui::Fecha()) : QString();
            if (!entrada_.fila.Muestra(c, fecha))
                entrada_.fila.PonCelda(c, fecha);
        } else if (!entrada_.fila.Muestra(c, grid_->TextMatrix(1, c))) {
            entrada_.fila.PonCelda(c, grid_->TextMatrix(1, c));
        }
    }
}

// A cell is written only when it shows something else than the line holds.
void RejillaGastos::aRejilla()
{
    // Figures are compared as numbers and other cells as text, the same way deRejilla does, so
    // both directions agree on what counts as a difference.
    for (int c = 0; c < E::Columnas; ++c)
        if (FilaGasto::EsCifra(c) ? !entrada_.fila.MuestraCifra(c, grid_->CifraCelda(1, c))
                                  : !entrada_.fila.Muestra(c, grid_->TextMatrix(1, c)))
            grid_->setTextMatrix(1, c, entrada_.fila.Celda(c));
}

void RejillaGastos::leeConservados()
{
    for (int f = 1; f <= 8; ++f)
        entrada_.conserva[size_t(f - 1)] = opciones_->CellChecked(f, 1) == ui::FlexGrid::Checked;
}

void RejillaGastos::trasEditar(int fila, int col)
{
    // Only row 1 belongs to entrada_; an edit reported from another row must not be read into it.
    if (fila != 1)
        return;
    deRejilla();
    // The operation code takes its own path, because accepting it may ask the user and open a
    // window.
    if (col == E::ColTipo) {
        codigoOperacion();
        return;
    }
    // A code the supplier field cannot hold is refused where it was typed.
    if (col == E::ColProveedor && !CodigoCabe(entrada_.fila.proveedor, E::AnchoProveedor)) {
        ui::dialogos().MsgBox(AvisoCodigoLargo(entrada_.fila.proveedor, E::AnchoProveedor), ui::vbExclamation,
                              TituloGastos);
        entrada_.fila.proveedor.clear();
        aRejilla();
        grid_->setCol(E::ColProveedor);
        return;
    }
    // entrada_ may change other fields of the line as a result of the edit, so the row is written
    // back afterwards. It also answers which column comes next.
    const int siguiente = entrada_.TrasEditar(col);
    aRejilla();
    if (col == E::ColProveedor)
        if (const std::optional<QString> titulo = EntradaGastos::LEERPROVEEDOR(entrada_.fila.proveedor))
            titulo_->setText(*titulo);
    // The cursor moves last, once row 1 shows the results, because alCambiarCelda looks at the
    // operation cell on every move.
    grid_->setCol(siguiente);
}

void RejillaGastos::codigoOperacion()
{
    // Repeats until the code is accepted or blank, the user declines to create it, or the window
    // cannot be shown. If the window closes without the operation having been created, the next
    // turn finds the code unknown and asks again.
    for (;;) {
        const EntradaGastos::Operacion r = entrada_.AceptaOperacion();
        aRejilla();
        if (r == EntradaGastos::Operacion::Vacia)
            return;
        if (r == EntradaGastos::Operacion::Aceptada) {
            grid_->setCol(E::ColSuDoc);
            return;
        }
        if (ui::dialogos().MsgBox(QStringLiteral("Esta operación no existe en la base de datos. ¿Desea crearla ahora?"),
                                  ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, TituloGastos)
            != ui::vbYes) {
            entrada_.fila.tipo.clear();
            aRejilla();
            grid_->setCol(E::ColTipo);
            return;
        }
        session::ValoresBusqueda &b = session::busqueda();
        // The code reaches the window through the shared search values. Both are cleared once it
        // closes, so a later window does not pick up a leftover code.
        b.CodigoACrear = entrada_.fila.tipo.trimmed();
        const bool mostrada = session::CatalogoVentanas::instancia().MuestraModal(QStringLiteral("TIPOSOPERA"), this);
        b.CodigoACrear.clear();
        b.CodigoSeleccionado.clear();
        if (!mostrada) {
            // No window to create it in: asking again would never end.
            entrada_.fila.tipo.clear();
            aRejilla();
            grid_->setCol(E::ColTipo);
            return;
        }
        // The row is read again before the next try, so the loop tests the code as the grid now
        // shows it.
        deRejilla();
    }
}

void RejillaGastos::BuscaOperacion()
{
    // An empty list would say nothing: the user is told where one is made.
    if (CuentaOperaciones() == 0) {
        // Only a count known to be 0 leads here; when the operations cannot be counted, the search
        // opens as usual.
        ui::dialogos().MsgBox(
            QStringLiteral("Todavía no hay ninguna operación de gasto. Escriba un código nuevo en la columna «Tipo» y "
                           "acepte crearla, o créela con «Operaciones» en la barra de esta ventana. Las operaciones "
                           "habituales (un gasto de cada tipo de IVA, con y sin retención) se crean solas al abrir "
                           "esta ventana cuando la empresa tiene tipos de IVA (Archivo → Datos Tributación → Tipos "
                           "IVA/IGIC)."),
            ui::vbOKOnly | ui::vbInformation, TituloGastos);
        return;
    }
    const QString codigo = masters::EligeEnBusqueda(31, this);
    if (codigo.isEmpty())
        return;
    // What was typed elsewhere in the row is taken in first; without this, aRejilla would
    // overwrite it with the line's older values.
    deRejilla();
    grid_->setCol(E::ColTipo);
    entrada_.fila.tipo = codigo;
    if (entrada_.AceptaOperacion(false) == EntradaGastos::Operacion::Aceptada) {
        // The code must be in its cell before the cursor leaves, or alCambiarCelda would find the
        // cell blank and send the cursor back to the operation column.
        aRejilla();
        grid_->setCol(E::ColSuDoc);
        return;
    }
    aRejilla();
}

void RejillaGastos::BuscaProveedor()
{
    const QString codigo = masters::EligeEnBusqueda(21, this);
    if (codigo.isEmpty())
        return;
    deRejilla();
    entrada_.fila.proveedor = codigo;
    // The code was set on the line directly, not through trasEditar, so entrada_ is told of the
    // change here.
    entrada_.Cambiada();
    aRejilla();
    if (const std::optional<QString> titulo = EntradaGastos::LEERPROVEEDOR(codigo))
        titulo_->setText(*titulo);
    grid_->setCol(E::ColProveedor + 1);
}

void RejillaGastos::Graba()
{
    // An open cell editor is closed first, because deRejilla reads cells and would miss text still
    // being typed. If the grid refuses the edit, nothing is saved.
    if (grid_->isEditing() && !grid_->commitEdit())
        return;
    deRejilla();
    // The ticks must be current before entrada_.Graba runs, since they decide which values stay
    // for the next expense.
    leeConservados();
    const std::optional<FilaGasto> linea = entrada_.Graba();
    if (!linea) {
        // Refused for its VAT: the cursor waits where it is chosen.
        if (IvaQueFalta(entrada_.fila))
            grid_->Select(1, E::ColIva);
        return;
    }
    // The saved expense goes in at row 2, so the latest stands on top of the list. aRejilla then
    // shows what entrada_ holds for the next entry.
    ponListada(*linea, 2);
    aRejilla();
    grid_->Select(1, E::ColTipo);
}

void RejillaGastos::Recupera(int fila)
{
    // Row 0 is the heading and row 1 the entry itself, so the first row that can be taken back is
    // 2.
    if (fila < 2 || fila >= grid_->Rows())
        return;
    grid_->setRedraw(false);
    // The row's data is taken before RemoveItem discards the row. Redrawing is held so the change
    // appears in one step.
    entrada_.Recupera(grid_->RowData(fila).value<FilaGasto>());
    aRejilla();
    grid_->setRedraw(true);
    grid_->RemoveItem(fila);
    grid_->Select(1, E::ColTipo);
}

void RejillaGastos::Borra(int fila)
{
    // The entry row can be deleted only while it holds an expense taken back from the list; one
    // being newly typed has no invoice to remove.
    const bool enEntrada = fila == 1 && entrada_.Recuperada();
    if (!borrador_ || ((fila < 2 || fila >= grid_->Rows()) && !enEntrada)) {
        ui::dialogos().MsgBox(QStringLiteral("Señale en la lista el gasto que desea eliminar."),
                              ui::vbOKOnly | ui::vbInformation, TituloGastos);
        return;
    }
    const FilaGasto linea = enEntrada ? entrada_.fila : grid_->RowData(fila).value<FilaGasto>();
    // Going through a number drops leading zeros, so "0003" is shown as 3.
    const QString numero = QString::number(qint64(linea.factura.trimmed().toDouble()));
    if (ui::dialogos().MsgBox(QStringLiteral("Está a punto de eliminar el gasto de la factura nº %1, con su asiento. "
                                             "¿Seguro que desea eliminarlo?")
                                  .arg(numero),
                              ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, TituloGastos)
        != ui::vbYes)
        return;
    // borrador_ does the actual deletion. When it reports failure the list is left alone, so the
    // grid still shows the expense.
    if (!borrador_(linea))
        return;
    // Rows are removed from the last upward: removing row 4 moves row 5 into its place, and a
    // downward loop would pass it over. Stopping at 2 keeps the heading and the entry row.
    grid_->setRedraw(false);
    // An invoice of several lines is listed once per line.
    for (int f = grid_->Rows() - 1; f >= 2; --f)
        if (grid_->RowData(f).value<FilaGasto>().factura.trimmed() == linea.factura.trimmed())
            grid_->RemoveItem(f);
    if (enEntrada) {
        // The deleted expense was the one in the entry row, so the row is made ready for another;
        // otherwise it would go on showing an invoice that is gone.
        entrada_.PreparaSiguiente();
        aRejilla();
    }
    grid_->setRedraw(true);
    grid_->Select(1, E::ColTipo);
}

void RejillaGastos::alCambiarCelda()
{
    // The setCol below changes the cell and can call this handler again; the flag makes that inner
    // call return at once.
    if (moviendo_)
        return;
    if (grid_->Row() == 1) {
        // Nothing but the operation can be entered until the row has one.
        if (grid_->Col() != E::ColLupa && grid_->Col() != E::ColTipo
            && grid_->TextMatrix(1, E::ColTipo).trimmed().isEmpty()) {
            moviendo_ = true;
            grid_->setCol(E::ColTipo);
            moviendo_ = false;
        }
        // The column is asked for again because the cursor may just have been moved. The search
        // and save cells hold pictures, so editing is off while on them.
        grid_->setEditable(grid_->Col() != E::ColLupa && grid_->Col() != E::ColGrabar);
    } else {
        // Listed expenses are changed by taking them back into the entry row, never in place.
        grid_->setEditable(false);
    }
}

bool RejillaGastos::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == grid_ && (evento->type() == QEvent::FocusIn || evento->type() == QEvent::FocusOut)) {
        // The selected cell stands out only while the grid has the focus.
        const bool entra = evento->type() == QEvent::FocusIn;
        // The entry row is tinted already, so its selected cell stands out in white and returns to
        // the tint when focus leaves. A listed row works the other way round: tinted with the
        // focus, white without it.
        const bool enEntrada = grid_->Row() == 1;
        grid_->setCellBackColor(ui::CellRange(grid_->Row(), grid_->Col()),
                                (entra == enEntrada) ? QColor(Qt::white) : Resalte);
    }
    return QWidget::eventFilter(objeto, evento);
}

} // namespace torvex::finance
