// The customer window's grids: their layout, their editing rules, the
// stored lines read into them and deleted from them, the ledger lines and
// the sales by month.

#include "masters/clientes/Clientes.h"
#include "masters/clientes/RejillaConceptos.h"

#include "data/sesion/CodigosPostales.h"
#include "masters/clientes/ExtractoCliente.h"
#include "masters/clientes/FichaCliente.h"
#include "masters/clientes/ReferenciasCliente.h"
#include "masters/marco/PiezasMaestro.h"
#include "platform/core/Codigos.h"
#include "platform/core/Redondeo.h"
#include "platform/core/Reloj.h"
#include "platform/core/Sesion.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/Formats.h"
#include "platform/ui/LecturaCifras.h"
#include "platform/ui/grid/FlexGrid.h"
#include "session/busqueda/ValoresBusqueda.h"

#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>

#include <algorithm>
#include <utility>

namespace torvex::masters {

namespace {

using ui::CellRange;
using ui::FlexGrid;

const QString kFormatoImporte = QStringLiteral("#,##0.00");
// Entries are parted by "|". Each has a number after "#", then the letter, a tab and the
// description, the same layout listaDeClases builds for the tax classes.
const QString kTipoConcepto = QStringLiteral(
    "#1*0;F\tFijo:Todos los periodos mismo importe|#2;R\tRequiere actualizar el importe en cada periodo|"
    "#3;V\tVariable.- Desaparecerá en factura automática|#4;T\tTabla.- Necesita actualizar unidades tabla");
const QString kMeses = QStringLiteral("01|02|03|04|05|06|07|08|09|10|11|12");
const QString kAvisoEliminar =
    QStringLiteral("Para eliminar una línea haga click en esta con el botón derecho del ratón");

// Fifteen significant digits without trailing zeros or thousands marks, so 12.50 gives "12", the
// system's decimal sign and "5". The 'g' format turns to exponents from 1e15 upwards;
// 999999999999999 still comes out as plain digits.
QString textoNumero(double d) { return QString::number(d, 'g', 15).replace(u'.', sesion().DecimalDelSistema); }

// A figure of a cell read back as its column's kind reads it: no more
// decimals than a price or a quantity keeps.
QString textoCifra(double d) { return textoNumero(RedondeaDecimal(d, ui::DecimalesMaximos)); }

// A figure of the sales by month, blank when nothing moved.
QString textoVentas(double d) { return RedondeaDecimal(d, ui::DecimalesMaximos) == 0 ? QString() : textoCifra(d); }

struct Columna {
    const char *caption;
    int ancho; // twips; 0 leaves the grid's own
    Qt::Alignment alineacion = Qt::AlignHCenter;
};

// Gives a grid its size, one heading row and its columns, with no fixed columns. The number of
// columns is the length of the list, so a column's place in the list is the index the rest of the
// code uses for it; inserting one in the middle shifts every later index.
void columnas(FlexGrid *g, int filas, std::initializer_list<Columna> cols)
{
    g->setRows(filas);
    g->setCols(int(cols.size()));
    g->setFixedRows(1);
    g->setFixedCols(0);
    int c = 0;
    for (const Columna &col : cols) {
        g->setTextMatrix(0, c, QString::fromUtf8(col.caption));
        if (col.ancho > 0)
            g->setColWidth(c, col.ancho);
        // A Columna carries the horizontal alignment alone; the vertical centring is added here.
        g->setColAlignment(c, col.alineacion | Qt::AlignVCenter);
        ++c;
    }
    g->setExtendLastCol(true);
}

// The lines of a kind in rows 1 to 14 of a grid; more are left stored.
template <class T, class F>
void llena(const QList<T> &lineas, F &&fila)
{
    // Index 0 goes to row 1 because row 0 holds the headings. Rows follow the order of the list,
    // not any stored line number.
    for (int i = 0; i < lineas.size() && i < Clientes::LineasSubrejilla; ++i)
        fila(i + 1, lineas[i]);
}

} // namespace

namespace {

// The classes into their choice box and the grid's drop-down text: the
// class number as each item's value, shown with its sign's blank.
QString listaDeClases(const QList<ClaseImpuesto> &clases, int primera, QComboBox *combo)
{
    QString lista;
    for (const ClaseImpuesto &c : clases) {
        combo->addItem(QString::number(c.numero) + QStringLiteral(" - ") + c.descripcion);
        // The blank is part of n, so it appears in the grid's text both as the item's number and
        // as what is shown: class 4 adds "|# 4; 4", a tab and its description. The choice box
        // takes the number without it.
        const QString n = QStringLiteral(" ") + QString::number(c.numero);
        // This branch assigns where the other appends, so the class given as primera has to come
        // first in the list: whatever was gathered before it is replaced. It is also the entry
        // without a leading "|".
        if (c.numero == primera)
            lista = QStringLiteral("#") + QString::number(primera) + QStringLiteral("*0;") + n + u'\t' + c.descripcion;
        else
            lista += QStringLiteral("|#") + n + u';' + n + u'\t' + c.descripcion;
    }
    return lista;
}

} // namespace

// Has to run before DIBUJAREJAS, which copies listaClasesIva_ into the periodic items grid. The
// choice boxes are added to without being emptied, so a second call would repeat their entries.
void Clientes::LeerIVAS()
{
    listaClasesIva_ = listaDeClases(ReferenciasCliente::ClasesIva(), 1, Combo6_);
    Combo2_->addItem(QStringLiteral("1 - General"));
    Combo2_->addItem(QStringLiteral("4 - Recargo"));
    Combo2_->setCurrentIndex(0);
    Combo6_->setCurrentIndex(0);
}

// Like LeerIVAS, this has to come before DIBUJAREJAS, which hands listaClasesRetencion_ to column
// 11 of the periodic items. The grid's text starts at class 11.
void Clientes::LEERIR()
{
    listaClasesRetencion_ = listaDeClases(ReferenciasCliente::ClasesRetencion(), 11, Combo1_);
    // Fewer than ten classes leave no entry chosen.
    if (Combo1_->count() > 9)
        Combo1_->setCurrentIndex(9);
}

// Lays out the grids and then connects their editing rules. It is meant to run once per window: a
// second run would connect the handlers again, and each edit or button click would be handled
// twice.
void Clientes::DIBUJAREJAS()
{
    FlexGrid *dir = rejillas_[1];
    columnas(dir, LineasSubrejilla + 1,
             {{"Dirección", 2175},
              {"C. Postal", 765},
              {"Localidad", 2055},
              {"Portes", 780},
              {"Transportista", 1500},
              {"Pred.", 500},
              {"Nombre Comercial", 0}});
    // The "..." entry puts a button in the cell; its click arrives at botonDirecciones, which
    // tells the postal code from the carrier by the column number.
    dir->setColComboList(1, QStringLiteral("..."));
    dir->setColComboList(3, QStringLiteral("Debidos|Pagados"));
    dir->setColComboList(4, QStringLiteral("..."));
    dir->setColDataType(5, FlexGrid::TypeBoolean);
    dir->setToolTipText(kAvisoEliminar);
    for (int c : {0, 2, 6})
        dir->setColTexto(c);
    dir->setColCodigo(1, ui::Codigo(QStringLiteral("código postal"), 5));
    dir->setColCodigo(4, ui::Codigo(QStringLiteral("transportista"), 10));

    FlexGrid *ban = rejillas_[2];
    // "Pred." is wide enough to show its box.
    columnas(ban, LineasSubrejilla + 1,
             {{"Banco", 2300},
              {"Entidad", 800},
              {"Sucursal", 800},
              {"D.C.", 600},
              {"Cuenta", 1300},
              {"Cuenta Contab.", 1400},
              {"Pred.", 500}});
    ban->setColDataType(6, FlexGrid::TypeBoolean);
    // The account's parts as the bank gives them; the ledger account is read back as its number.
    for (int c = 0; c <= 4; ++c)
        ban->setColTexto(c);
    // Fifteen nines is the largest whole number textoNumero still writes without an exponent, so
    // an account filled in by llenaRejillas can be read back digit for digit.
    ban->setColCifra(5, ui::Entero(0, 999999999999999.0));

    FlexGrid *tel = rejillas_[4];
    columnas(tel, LineasSubrejilla + 1,
             {{"Telefono", 1500}, {"Extensión", 1000}, {"Tipo", 1200}, {"Pers. de Contacto o Departamento", 0}});
    tel->setColComboList(2, QStringLiteral("01 Voz|02 Datos|03 Fax|04 Movil"));
    tel->setToolTipText(kAvisoEliminar);
    for (int c : {0, 1, 3})
        tel->setColTexto(c);

    FlexGrid *cyc = rejillas_[3];
    // Fifty rows, heading included, is a starting size; llenaRejillas sets it again from the
    // customer's items.
    columnas(cyc, 50,
             {{"Artículo", 1000, Qt::AlignLeft},
              {"Descripción", 2700},
              {"Fecha Inic", 1000},
              {"Fecha Vcto", 1000},
              {"Fecha baja", 1000},
              {"Tipo", 500},
              {"Periodo", 900},
              {"Mes inicial", 1200},
              {"Unidades", 1000, Qt::AlignRight},
              {"Precio", 1000, Qt::AlignRight},
              {"Imp.", 500},
              {"Irpf", 500},
              {"Causa de la baja", 2000, Qt::AlignLeft},
              {"Nº de Serie", 0, Qt::AlignLeft}});
    for (int c = 0; c <= 11; ++c)
        cyc->setFixedAlignment(c, Qt::AlignHCenter | Qt::AlignVCenter);
    cyc->setColComboList(0, QStringLiteral("..."));
    for (int c = 2; c <= 4; ++c) {
        cyc->setColEditMask(c, QStringLiteral("99/99/9999"));
        cyc->setColFormat(c, QStringLiteral("dd/mm/yyyy"));
    }
    cyc->setColComboList(5, kTipoConcepto);
    cyc->setColComboList(6, kMeses);
    cyc->setColComboList(7, kMeses);
    cyc->setColFormat(8, kFormatoImporte);
    cyc->setColFormat(9, kFormatoImporte);
    // Both lists are taken as they stand at this moment, so LeerIVAS and LEERIR must have filled
    // them already.
    cyc->setColComboList(10, listaClasesIva_);
    cyc->setColComboList(11, listaClasesRetencion_);
    DeclaraConceptos(*cyc);

    FlexGrid *libro = rejillas_[5];
    columnas(libro, 50,
             {{"Fecha", 1000},
              {"Asiento", 700},
              {"Documento", 1000},
              {"Descripción", 2300},
              {"Debe", 1000},
              {"Haber", 1000},
              {"Saldo", 0}});
    libro->setEditable(false);

    FlexGrid *tar = rejillas_[6];
    columnas(tar, 50,
             {{"Codigo", 1000, Qt::AlignLeft},
              {"Codigo", 250, Qt::AlignLeft},
              {"Artículo", 1850, Qt::AlignLeft},
              {"A (€)", 0, Qt::AlignRight},
              {"B (€)", 0, Qt::AlignRight},
              {"C (€)", 0, Qt::AlignRight},
              {"D (€)", 0, Qt::AlignRight},
              {"E (€)", 0, Qt::AlignRight}});
    tar->setColComboList(1, QStringLiteral("..."));
    tar->setColCodigo(0, ui::Codigo(QStringLiteral("artículo"), 10));
    // Only its button, which looks the article up.
    tar->setColEditable(1, false);
    tar->setColTexto(2);
    for (int c = 3; c <= 7; ++c) {
        tar->setColFormat(c, kFormatoImporte);
        tar->setColCifra(c, ui::Importe(ui::DecimalesMaximos));
    }
    // Neighbouring headings with the same text are drawn as one, so the two "Codigo" columns, the
    // code and its search button, share a single heading. Changing one caption alone would split
    // them.
    tar->setMergeCells(FlexGrid::MergeFixedOnly);
    tar->setMergeRow(0, true);

    FlexGrid *ventas = rejillas_[7];
    columnas(ventas, 13,
             {{"Mes", 1500, Qt::AlignLeft},
              {"Unidades", 900, Qt::AlignRight},
              {"Coste", 1600, Qt::AlignRight},
              {"Ventas", 1600, Qt::AlignRight},
              {"Margen", 0, Qt::AlignRight}});
    // Column 0 holds the month names and is fixed, unlike the other grids, which columnas leaves
    // without fixed columns.
    ventas->setFixedCols(1);
    ventas->setEditable(false);
    static const char *const meses[] = {"Enero", "Febrero", "Marzo",      "Abril",   "Mayo",      "Junio",
                                        "Julio", "Agosto",  "Septiembre", "Octubre", "Noviembre", "Diciembre"};
    // Month m, counted from 0, sits on row m + 1. CARGOESTADISTICAS relies on this order and
    // leaves the names in place when it clears the figures.
    for (int m = 0; m < 12; ++m)
        ventas->setTextMatrix(m + 1, 0, QString::fromLatin1(meses[m]));
    for (int c = 1; c <= 4; ++c)
        ventas->setColFormat(c, kFormatoImporte);
    // Read back by the chart: units, then cost, sales and margin, of either sign.
    ventas->setColCifra(1, ui::Cantidad(ui::DecimalesMaximos, true));
    for (int c = 2; c <= 4; ++c)
        ventas->setColCifra(c, ui::Importe(ui::DecimalesMaximos, true));

    for (FlexGrid *g : {dir, ban, tel, cyc, tar})
        g->setEditable(true);

    // Editing rules.
    for (FlexGrid *g : {dir, ban, tel})
        connect(g, &FlexGrid::BeforeEdit, this, [this, g](int, int col, bool &) { limitaEdicion(g, col); });
    // Column 5 is the "Pred." box here and column 6 in the bank accounts; the number passed must
    // follow the layouts above.
    connect(dir, &FlexGrid::AfterEdit, this, [this, dir](int, int col) { unicaPredeterminada(dir, col, 5); });
    connect(ban, &FlexGrid::AfterEdit, this, [this, ban](int, int col) { unicaPredeterminada(ban, col, 6); });
    connect(dir, &FlexGrid::CellButtonClick, this, [this](int f, int c) { botonDirecciones(f, c); });
    for (FlexGrid *g : {tar, cyc})
        connect(g, &FlexGrid::ValidateEdit, this,
                [this, g](int, int c, bool &cancela) { validaArticulo(g, c, cancela); });
    // For columns of article codes, ValidateEdit runs first and leaves the article it found in
    // articuloTecleado_; the AfterEdit handler then takes it from there, which spares a second
    // lookup.
    connect(tar, &FlexGrid::AfterEdit, this, [this](int f, int c) { compruebaArticuloTarifa(f, c); });
    connect(tar, &FlexGrid::CellButtonClick, this, [this](int f, int c) { botonTarifas(f, c); });
    connect(cyc, &FlexGrid::CellButtonClick, this, [this](int f, int c) { propuestaConcepto(f, c); });
    connect(cyc, &FlexGrid::AfterEdit, this, [this](int f, int c) { articuloConcepto(f, c); });
    for (FlexGrid *g : {dir, ban, cyc, tel, tar}) {
        // The mouse position is relative to the grid's viewport, while a popup menu wants screen
        // coordinates.
        connect(g, &FlexGrid::MouseUp, this, [this, g](Qt::MouseButton b, Qt::KeyboardModifiers, const QPoint &p) {
            if (b == Qt::RightButton)
                menucli_->popup(g->viewport()->mapToGlobal(p));
        });
    }
    // Row counts as laid out, taken before any customer's lines make the grids grow.
    for (const FlexGrid *g : std::as_const(rejillas_))
        filasAlAbrir_.insert(g, g->Rows());
}

// Blanks the text below the headings and keeps the number of rows. With the heading row alone the
// range would run from row 1 to row 0, hence the test.
void Clientes::vaciaRejilla(FlexGrid *g)
{
    if (g->Rows() > 1)
        g->setCellText(CellRange(1, 0, g->Rows() - 1, g->Cols() - 1), QString());
}

// Nothing is cleared here: in the fixed-size grids, rows past the customer's last line keep what
// they held. The grids have to be empty before a customer is put in them.
void Clientes::llenaRejillas(const Cliente &c)
{
    FlexGrid *dir = rejillas_[1];
    llena(c.direcciones, [dir](int f, const DireccionCliente &d) {
        const QString t[] = {d.direccion, d.cpostal, d.localidad, d.portes, d.transportista};
        for (int col = 0; col < 5; ++col)
            dir->setTextMatrix(f, col, t[col]);
        dir->setCellChecked(CellRange(f, 5), d.predeterminada ? FlexGrid::Checked : FlexGrid::Unchecked);
        dir->setTextMatrix(f, 6, d.nombreComercial);
    });
    FlexGrid *ban = rejillas_[2];
    llena(c.bancos, [ban](int f, const BancoCliente &b) {
        // A missing ledger account shows as an empty cell, not as 0.
        const QString t[] = {b.banco,  b.entidad, b.sucursal,
                             b.digito, b.cuenta,  b.contable ? textoNumero(*b.contable) : QString()};
        for (int col = 0; col < 6; ++col)
            ban->setTextMatrix(f, col, t[col]);
        ban->setCellChecked(CellRange(f, 6), b.predeterminada ? FlexGrid::Checked : FlexGrid::Unchecked);
    });

    // Each item goes on the row of its line: 49 free rows after the count of
    // items, and more when a line stands further down.
    FlexGrid *cyc = rejillas_[3];
    int ultima = 0;
    for (const ConceptoPeriodico &p : c.conceptos)
        ultima = std::max(ultima, p.linea);
    cyc->setRows(std::max(int(c.conceptos.size()) + 50, ultima + 1));
    for (const ConceptoPeriodico &p : c.conceptos)
        PonConceptoEnFila(*cyc, p);

    FlexGrid *tar = rejillas_[6];
    // One row for the heading and one blank row at the end, where a new article can be typed.
    tar->setRows(int(c.tarifas.size()) + 2);
    for (int i = 0; i < c.tarifas.size(); ++i) {
        const TarifaCliente &t = c.tarifas[i];
        tar->setTextMatrix(i + 1, 0, t.articulo);
        // Column 1 is skipped because it holds just the search button; prices A to E then fill
        // columns 3 to 7.
        tar->setTextMatrix(i + 1, 2, t.descripcion);
        for (int p = 0; p < 5; ++p)
            tar->setTextMatrix(i + 1, 3 + p, textoCifra(t.precios[size_t(p)]));
    }

    FlexGrid *tel = rejillas_[4];
    llena(c.telefonos, [tel](int f, const TelefonoCliente &t) {
        const QString v[] = {t.telefono, t.extension, t.tipo, t.contacto};
        for (int col = 0; col < 4; ++col)
            tel->setTextMatrix(f, col, v[col]);
    });
}

void Clientes::limitaEdicion(FlexGrid *g, int col)
{
    // The limit belongs to the grid: a column without one keeps the last set.
    static const QHash<int, QList<std::pair<int, int>>> limites{
        {1, {{0, 35}, {2, 35}, {4, 35}, {6, 35}}},
        {2, {{0, 35}, {1, 4}, {2, 4}, {3, 2}, {4, 10}}},
        {4, {{0, 15}, {1, 5}, {2, 15}, {3, 35}}},
    };
    // The grid's number is found from its pointer. A grid missing from the table yields an empty
    // list and keeps its limit unchanged. Each pair is a column and its greatest length, as 4, 4,
    // 2 and 10 for the parts of a bank account.
    for (const auto &[c, n] : limites.value(rejillas_.key(g)))
        if (c == col)
            g->setEditMaxLength(n);
}

// Keeps at most one row marked as the default. Unticking a box does nothing more, so a grid may
// also end with no default at all.
void Clientes::unicaPredeterminada(FlexGrid *g, int col, int columnaMarca)
{
    const int fila = g->Row();
    if (col != columnaMarca || g->CellChecked(fila, col) != FlexGrid::Checked)
        return;
    // The whole column is cleared, the edited row included, which is why that row's box has to be
    // ticked again afterwards.
    g->setCellChecked(CellRange(1, col, g->Rows() - 1, col), FlexGrid::Unchecked);
    g->setRow(fila);
    g->setCellChecked(CellRange(fila, col), FlexGrid::Checked);
}

void Clientes::botonDirecciones(int fila, int col)
{
    FlexGrid *dir = rejillas_[1];
    if (col == 1) {
        const QString codigo = busca(3);
        if (!codigo.isEmpty()) {
            // The first five characters of the search's answer are the code. The locality is
            // replaced when that code is found; otherwise the cell keeps its text.
            dir->setTextMatrix(fila, 1, codigo.left(5));
            if (const auto lugar = data::BuscaCodigoPostal(codigo.left(5)))
                dir->setTextMatrix(fila, 2, lugar->localidad);
        }
        // The addresses tab is entered again, as when the user comes to it.
        SSTab1_->setCurrentIndex(0);
        // Choosing the tab that is already current signals no change, so the step through tab 0 is
        // what makes this one count as an entry.
        SSTab1_->setCurrentIndex(1);
    } else if (col == 4) {
        const QString codigo = busca(23);
        if (!codigo.isEmpty())
            dir->setTextMatrix(fila, 4, codigo);
    }
}

// Checks a typed article code before the edit is accepted. A blank code passes here, and the
// AfterEdit handlers decide what it means: the tariffs reject it, the periodic items leave it.
void Clientes::validaArticulo(FlexGrid *g, int col, bool &cancela)
{
    // Emptied before any return, so that an article found in an earlier edit, perhaps in the other
    // grid, cannot be taken for this one.
    articuloTecleado_.reset();
    // Filled out by now, as the edit ends.
    const QString codigo = g->EditText().trimmed();
    if (col != 0 || codigo.isEmpty())
        return;
    const bool concepto = g == rejillas_[3];
    articuloTecleado_ = concepto ? articuloDeConcepto(codigo) : ReferenciasCliente::Articulo(codigo);
    if (articuloTecleado_)
        return;
    // The periodic items give no message, as their lookup has already offered the articles' search
    // and nothing valid was chosen.
    if (!concepto)
        ui::dialogos().MsgBox(QStringLiteral("El artículo introducido no existe. Por favor introduzca un dódigo "
                                             "válido"),
                              ui::vbInformation, QStringLiteral("TorVex 2000 - Gestión Empresarial"));
    cancela = true;
}

std::optional<ArticuloPeriodico> Clientes::articuloDeConcepto(const QString &tecleado)
{
    // As a document line takes it: digits are a code filled out as the edit
    // ended, and what is no article's code is looked for in the articles' search.
    if (std::optional<ArticuloPeriodico> a = ReferenciasCliente::Articulo(tecleado))
        return a;
    // The article picked may have another code than the one typed, so callers must write back the
    // code of the article returned. An empty answer means none was chosen.
    const QString elegido = busca(11);
    return elegido.isEmpty() ? std::nullopt : ReferenciasCliente::Articulo(elegido);
}

void Clientes::compruebaArticuloTarifa(int fila, int col)
{
    FlexGrid *tar = rejillas_[6];
    if (col == 0) {
        // What the edit found; a code the window put there is looked up now.
        std::optional<ArticuloPeriodico> a = std::exchange(articuloTecleado_, std::nullopt);
        const QString codigo = tar->TextMatrix(fila, 0).trimmed();
        if (!a && !codigo.isEmpty())
            a = ReferenciasCliente::Articulo(codigo);
        // Also reached when the code was left blank: a has no value and nothing is looked up, so
        // the message appears then too.
        if (!a) {
            ui::dialogos().MsgBox(QStringLiteral("El artículo introducido no existe. Por favor introduzca un dódigo "
                                                 "válido"),
                                  ui::vbInformation, QStringLiteral("TorVex 2000 - Gestión Empresarial"));
            tar->setTextMatrix(fila, 0, QString());
            return;
        }
        // The article's own code replaces the typed text, so the cell holds the code as stored.
        tar->setTextMatrix(fila, 0, a->codigo);
        tar->setTextMatrix(fila, 2, a->descripcion);
        tar->Select(fila, 2);
        tar->setRows(tar->Rows() + 1);
    } else if (col == 6) {
        // Column 6 ends the row: the cursor goes to the code of the next one, or to the start of
        // the same row when there is none below. The other columns before 7 step one to the right.
        tar->Select(fila + 1 < tar->Rows() ? fila + 1 : fila, 0);
    } else if (col < 7) {
        tar->Select(fila, col + 1);
    }
}

void Clientes::botonTarifas(int fila, int col)
{
    FlexGrid *tar = rejillas_[6];
    if (col != 1)
        return;
    // Drawing stays off through the search and the changes. There must be no return between here
    // and setRedraw(true), or the grid would stop repainting.
    tar->setRedraw(false);
    const QString codigo = busca(11);
    if (!codigo.isEmpty()) {
        if (const auto a = ReferenciasCliente::Articulo(codigo)) {
            tar->setTextMatrix(fila, 0, a->codigo);
            tar->setTextMatrix(fila, 2, a->descripcion);
            tar->setRows(tar->Rows() + 1);
        }
    }
    tar->setRedraw(true);
}

void Clientes::propuestaConcepto(int fila, int col)
{
    FlexGrid *cyc = rejillas_[3];
    // The column is recognised by its heading, not its number, so changing the "Artículo" caption
    // in DIBUJAREJAS would leave the button without effect.
    if (!cyc->TextMatrix(0, col).contains(QStringLiteral("Artículo")))
        return;
    cyc->setRedraw(false);
    const QString codigo = busca(11);
    if (const std::optional<ArticuloPeriodico> a =
            codigo.isEmpty() ? std::nullopt : ReferenciasCliente::Articulo(codigo))
        llenaConcepto(fila, *a);
    cyc->setRedraw(true);
}

void Clientes::articuloConcepto(int fila, int col)
{
    FlexGrid *cyc = rejillas_[3];
    const QString tecleado = cyc->TextMatrix(fila, 0).trimmed();
    if (col != 0 || tecleado.isEmpty())
        return;
    // What the edit found; a code the window put there is looked up now.
    std::optional<ArticuloPeriodico> a = std::exchange(articuloTecleado_, std::nullopt);
    if (!a)
        a = articuloDeConcepto(tecleado);
    // No article was found or chosen: the code is cleared and the cursor returns to it, while the
    // row's other cells stay as they were.
    if (!a) {
        cyc->setTextMatrix(fila, 0, QString());
        cyc->Select(fila, 0);
        return;
    }
    llenaConcepto(fila, *a);
    // The due date is what the user types next.
    cyc->Select(fila, 3);
}

// Fills a row from an article, with today as the start date and one unit. The type is written when
// the article has one, and the price when a tariff is chosen; otherwise those cells keep their
// contents.
void Clientes::llenaConcepto(int fila, const ArticuloPeriodico &a)
{
    FlexGrid *cyc = rejillas_[3];
    cyc->setTextMatrix(fila, 0, a.codigo);
    cyc->setTextMatrix(fila, 1, a.descripcion);
    cyc->setTextMatrix(fila, 2, torvex::Hoy().toString(QStringLiteral("dd/MM/yyyy")));
    if (!a.tipo.isEmpty())
        cyc->setTextMatrix(fila, 5, a.tipo);
    cyc->setTextMatrix(fila, 7, a.mes);
    cyc->setTextMatrix(fila, 6, a.periodo);
    cyc->setTextMatrix(fila, 8, QStringLiteral("1"));
    // The letter's place is the index of the price: "C" gives 2, the third. The length test below
    // is needed because indexOf also returns 0 for an empty text and for "AB". With "F" the index
    // is 5, so precios must hold six prices.
    const int tarifa = QStringLiteral("ABCDEF").indexOf(Combo3_->currentText().trimmed());
    if (Combo3_->currentText().trimmed().size() == 1 && tarifa >= 0)
        cyc->setTextMatrix(fila, 9, textoCifra(a.precios[size_t(tarifa)].toDouble()));
}

// ---- Line deletions -------------------------------------------------------------------------------

void Clientes::borraLinea(int rejilla, int ultimaColumna, const std::function<bool(const QString &, int)> &borra)
{
    // Works on the grid's current row. The stored line is deleted first and the cells are blanked
    // if that succeeds; borra reads its key from those same cells, so the order matters. The row
    // is emptied, not removed, and the rows below keep their numbers.
    FlexGrid *g = rejillas_[rejilla];
    const int f = g->Row();
    if (f >= 1 && borra(CajaCodigo()->text(), f))
        g->setCellText(CellRange(f, 0, f, ultimaColumna < 0 ? g->Cols() - 1 : ultimaColumna), QString());
}

void Clientes::borraunalinea()
{
    borraLinea(1, 6, [this](const QString &c, int f) {
        return FichaCliente::BorraDireccion(c, rejillas_[1]->TextMatrix(f, 0));
    });
}

void Clientes::BORRAUNALINEABANCOS()
{
    // The account number in column 4 identifies the bank line, together with the customer's code.
    borraLinea(2, 6,
               [this](const QString &c, int f) { return FichaCliente::BorraBanco(c, rejillas_[2]->TextMatrix(f, 4)); });
}

void Clientes::BORRAUNALINEATELEFON()
{
    borraLinea(4, 3, [this](const QString &c, int f) {
        return FichaCliente::BorraTelefono(c, rejillas_[4]->TextMatrix(f, 0));
    });
}

void Clientes::BORRAUNALINEACYC()
{
    rejillas_[3]->setCol(0);
    borraLinea(3, 13, [this](const QString &c, int f) {
        // The row number goes along as the line number: llenaRejillas places each item on the row
        // of its line, so the two agree, even when one article appears on several lines.
        return FichaCliente::BorraConcepto(c, rejillas_[3]->TextMatrix(f, 0), f);
    });
}

void Clientes::BORRAUNALINEATARCLI()
{
    // A negative last column blanks the row up to the grid's last one.
    borraLinea(6, -1, [this](const QString &c, int f) {
        return FichaCliente::BorraTarifa(c, rejillas_[6]->TextMatrix(f, 0));
    });
}

void Clientes::eliminar()
{
    // Tab numbers are not grid numbers: tab 0 shows the telephones, which are grid 4, while tabs
    // 1, 2, 3 and 6 match their grids. The remaining tabs have no lines to delete.
    switch (SSTab1_->currentIndex()) {
    case 0:
        BORRAUNALINEATELEFON();
        break;
    case 1:
        borraunalinea();
        break;
    case 2:
        BORRAUNALINEABANCOS();
        break;
    case 3:
        BORRAUNALINEACYC();
        break;
    case 6:
        BORRAUNALINEATARCLI();
        break;
    default:
        break;
    }
}

// ---- Ledger lines and sales by month ------------------------------------------------------------

void Clientes::buscarasientos(const QString &cuenta) { llenaExtracto(cuenta, QString(), QString(), false); }

void Clientes::buscarasientosfechas()
{
    const QString cuenta = Caja(QStringLiteral("Text9"))->text().trimmed();
    if (cuenta.isEmpty())
        return;
    llenaExtracto(cuenta, Caja(QStringLiteral("MaskEdBox5"))->text(), Caja(QStringLiteral("MaskEdBox6"))->text(), true);
}

void Clientes::llenaExtracto(const QString &cuenta, const QString &desde, const QString &hasta, bool conFechas)
{
    const std::optional<QList<LineaExtracto>> lineas =
        conFechas ? ExtractoCliente::Apuntes(cuenta, desde, hasta) : ExtractoCliente::Apuntes(cuenta);
    // A failed reading is treated as an empty one: the grid then shows just the totals row, with
    // zeros.
    const QList<LineaExtracto> l = lineas.value_or(QList<LineaExtracto>());
    FlexGrid *g = rejillas_[5];
    // Cutting back to the heading first drops the rows of the previous account before new ones are
    // made.
    g->setRows(1);
    // The totals come first, under the headings.
    g->setRows(int(l.size()) + 2);
    double debe = 0, haber = 0;
    for (int i = 0; i < l.size(); ++i) {
        const LineaExtracto &a = l[i];
        // Row 0 is the heading and row 1 the totals, so the first ledger line goes on row 2.
        const int f = i + 2;
        const QString t[] = {a.fecha,
                             a.asiento,
                             a.documento,
                             a.concepto,
                             textoNumero(a.debe),
                             textoNumero(a.haber),
                             textoNumero(a.Saldo())};
        for (int col = 0; col < 7; ++col)
            g->setTextMatrix(f, col, t[col]);
        g->setCellForeColor(CellRange(f, 4), QColor(0, 0, 255));
        g->setCellForeColor(CellRange(f, 5), QColor(255, 0, 0));
        debe += a.debe;
        haber += a.haber;
    }
    // The totals can be written now that the loop has added up all the lines. Debits of 100 and
    // credits of 30 leave a balance of 70 in the last column.
    g->setTextMatrix(1, 0, QStringLiteral("Totales"));
    g->setTextMatrix(1, 4, textoNumero(debe));
    g->setTextMatrix(1, 5, textoNumero(haber));
    g->setTextMatrix(1, 6, textoNumero(debe - haber));
    g->setIsSubtotal(1, true);
    g->setCellBackColor(CellRange(1, 0, 1, 6), QColor(0, 0, 128));
    g->setCellForeColor(CellRange(1, 0, 1, 6), QColor(255, 255, 255));
    for (int col = 4; col <= 6; ++col) {
        g->setColFormat(col, kFormatoImporte);
        g->setColAlignment(col, Qt::AlignRight | Qt::AlignVCenter);
    }
}

void Clientes::CARGOESTADISTICAS()
{
    // Notes which customer and which Combo4_ choice the grid's figures stand for. It is set before
    // the reading, so it changes even when no figures come back.
    ventasDe_ = CajaCodigo()->text().trimmed() + u'\t' + Combo4_->currentText();
    FlexGrid *g = rejillas_[7];
    g->setRedraw(false);
    // Removes the totals row left by an earlier load, so that if the reading fails no old totals
    // remain under blank months.
    if (g->Rows() > 13)
        g->setRows(13);
    g->setCellText(CellRange(1, 1, 12, 4), QString());
    const auto meses = ExtractoCliente::Ventas(CajaCodigo()->text(), Combo4_->currentText());
    if (meses) {
        MesVentas total;
        for (int m = 0; m < 12; ++m) {
            const MesVentas &v = (*meses)[size_t(m)];
            const double cifras[] = {v.unidades, v.coste, v.ventas, v.margen};
            for (int c = 0; c < 4; ++c)
                g->setTextMatrix(m + 1, c + 1, textoVentas(cifras[c]));
            // The sums use the figures as read, before textoVentas rounds them for display, so a
            // total can differ slightly from the sum of the months shown.
            total.unidades += v.unidades;
            total.coste += v.coste;
            total.ventas += v.ventas;
            total.margen += v.margen;
        }
        // Row 13, the totals, exists just after a successful reading; the layout itself ends at
        // December on row 12.
        g->setRows(14);
        g->setTextMatrix(13, 0, QStringLiteral("Totales"));
        const double totales[] = {total.unidades, total.coste, total.ventas, total.margen};
        // Months without movement, and zero totals, show blank.
        for (int c = 0; c < 4; ++c)
            g->setTextMatrix(13, c + 1, textoVentas(totales[c]));
        g->setCellForeColor(CellRange(13, 1, 13, 4), QColor(0, 0, 255));
        g->setCellBackColor(CellRange(13, 1, 13, 4), QColor(255, 255, 255));
        g->Select(13, 4);
    }
    g->setRedraw(true);
}

} // namespace torvex::masters
