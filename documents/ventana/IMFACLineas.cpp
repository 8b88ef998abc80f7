// The document window's lines: the grid's events, the extended description of
// a line, the stock panel, the commissions and the margins.

#include "documents/ventana/IMFAC.h"

#include "documents/motor/ColumnasLinea.h"
#include "documents/motor/Conversiones.h"
#include "documents/motor/DescuentosComisiones.h"
#include "documents/motor/LecturaArticulo.h"
#include "documents/motor/LineasDocumento.h"
#include "documents/motor/MargenesDocumento.h"
#include "documents/motor/PrecioLinea.h"
#include "documents/motor/TiposImpuesto.h"
#include "documents/motor/TotalesDocumento.h"
#include "documents/stock/PanelStock.h"
#include "documents/ventana/ControlesPorNombre.h"
#include "documents/ventana/IMFACComun.h"
#include "data/empresa/BarraPrincipal.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/CommandBarBand.h"
#include "platform/ui/CommandBarTool.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/Toma.h"
#include "session/mando/ValoresMando.h"
#include "session/opciones/FMedidas.h"
#include "platform/ui/grid/FlexGrid.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QCursor>
#include <QMenu>
#include <QPlainTextEdit>

namespace torvex::documents {

using namespace imfac;
using ui::FlexGrid;
using C = ColumnasLinea;

void IMFAC::LeerArticulos(const QString &codigo)
{
    if (CUERPOFA->Row() >= 1)
        documents::LeerArticulos(doc_, CUERPOFA->Row(), codigo);
}

void IMFAC::LeerComisionesRep()
{
    if (CUERPOFA->Row() >= 1)
        documents::LeerComisionesRep(doc_, CUERPOFA->Row());
}

void IMFAC::LeerTiposDeCliente()
{
    if (CUERPOFA->Row() >= 1)
        documents::LeerTiposDeCliente(doc_, CUERPOFA->Row());
}

void IMFAC::CalculaTodas()
{
    setCursor(Qt::BusyCursor);
    // Shown as after any line: a general discount typed last is no reason
    // for the panels to lose their decimals.
    documents::CalculaComoLaVentana(doc_);
    unsetCursor();
}

// ---- Editing a cell ------------------------------------------------------------------------

void IMFAC::CUERPOFA_BeforeEdit()
{
    // Asked again here: the cell a loaded document starts on was entered
    // before its lines said which are carried, and a carried line takes no typing.
    CUERPOFA->setEditable(CeldaEditable(doc_, CUERPOFA->Row(), CUERPOFA->Col()));
    CUERPOFA->setEditMaxLength(LongitudEdicion(CUERPOFA->Col()));
}

std::optional<double> IMFAC::cifraEditada() const
{
    // The grid has judged it as the cell's kind before it asks: this reads
    // it with that kind, the one reader of its figures.
    const std::optional<ui::TipoCifra> tipo = CUERPOFA->CifraDeCelda(CUERPOFA->Col());
    const QString tecleado = CUERPOFA->EditText();
    return tipo && !tecleado.trimmed().isEmpty() ? ui::LeeTecleado(tecleado, *tipo) : std::nullopt;
}

bool IMFAC::CUERPOFA_ValidateEdit()
{
    // Refused where it is typed, the cell still open to type it again.
    std::optional<QString> rechazo;
    if (CUERPOFA->Col() == C::Articulo) {
        // A code that names no article, the user not creating it, stays
        // to be mended (the lookup said why).
        QString creado;
        if (!AceptaArticuloTecleado(doc_, CUERPOFA->EditText(), &creado)) {
            if (auto *editor = qobject_cast<QLineEdit *>(CUERPOFA->editorWidget()))
                editor->selectAll();
            return false;
        }
        if (!creado.isEmpty())
            CUERPOFA->setEditText(creado);
    } else if (CUERPOFA->Col() == C::Cantidad) {
        const std::optional<double> cantidad = cifraEditada();
        if (cantidad && UnidadesRechazadas(tipoDocumento_, *cantidad))
            rechazo = RechazoUnidadesDevolucion();
    } else if (CUERPOFA->Col() == C::Iva
               // A stored line's rate the company no longer has stays as loaded.
               && CUERPOFA->EditText().trimmed() != CUERPOFA->TextDisplay(CUERPOFA->Row(), C::Iva).trimmed()) {
        rechazo = RechazoTipoIva(cifraEditada().value_or(0), CUERPOFA->EditText());
    }
    if (!rechazo)
        return true;
    ui::dialogos().MsgBox(*rechazo, ui::vbOKOnly | ui::vbExclamation, kTituloComercial);
    // What is typed next takes the refused figure's place.
    if (auto *editor = qobject_cast<QLineEdit *>(CUERPOFA->editorWidget()))
        editor->selectAll();
    return false;
}

void IMFAC::CUERPOFA_AfterEdit()
{
    const int fila = CUERPOFA->Row();
    if (fila < 1)
        return;
    const QString antes = textoAntes(CUERPOFA, fila, CUERPOFA->Col());
    // Judged before the line is worked out: what the window fills in is not the user's change.
    anotaEdicion(CUERPOFA, fila, CUERPOFA->Col());
    setCursor(Qt::BusyCursor);
    bool sinCambio = false;
    if (CUERPOFA->Col() == C::Articulo)
        paso([&] { sinCambio = entradaArticulo(fila, antes); });
    if (CUERPOFA->Col() == C::Precio)
        paso([&] { EntraPrecioTecleado(doc_, fila); });
    if (CUERPOFA->Col() == C::Cantidad)
        paso([&] { EntraCantidadTecleada(doc_, fila); });
    if (CUERPOFA->Col() != C::Almacen) {
        if (!sinCambio)
            paso([&] { RecalculaLinea(doc_, CUERPOFA->Row()); });
        paso([&] { avanzaTrasLinea(CUERPOFA->Row()); });
    }
    // The units are the quantity until the user says otherwise.
    const int actual = CUERPOFA->Row();
    if (CUERPOFA->Col() == C::Precio && CUERPOFA->TextMatrix(actual, C::UnidadesReales).trimmed().isEmpty())
        CUERPOFA->setTextMatrix(actual, C::UnidadesReales, CUERPOFA->TextMatrix(actual, C::Cantidad));
    unsetCursor();
}

bool IMFAC::entradaArticulo(int fila, const QString &antes)
{
    ResultadoBusqueda = CUERPOFA->TextMatrix(fila, C::Articulo);
    const EntradaArticulo entrada = EntraArticulo(doc_, fila, antes);
    ResultadoBusqueda.clear();
    CUERPOFA->Select(fila, entrada.columna);
    if (entrada.leido && doc_.ArticuloPorMedidas == 1)
        medidasLinea(fila);
    return entrada.sinCambio;
}

void IMFAC::medidasLinea(int fila)
{
    if (CUERPOFA->Row() != fila)
        CUERPOFA->setRow(fila);
    opciones::FMedidas::AbreParaLinea(CUERPOFA, this);
}

void IMFAC::avanzaTrasLinea(int fila)
{
    // On to the next column shown; past the amount (or the warehouse) the
    // next line begins.
    int c = CUERPOFA->Col() + 1;
    while (c < CUERPOFA->Cols() - 1 && CUERPOFA->ColHidden(c))
        ++c;
    if ((c == C::Importe && CUERPOFA->ColHidden(C::Almacen)) || c == C::Almacen) {
        if (fila + 1 >= CUERPOFA->Rows())
            CUERPOFA->setRows(fila + 2);
        CUERPOFA->Select(fila + 1, 0);
        CUERPOFA->setLeftCol(0);
        return;
    }
    if (c < CUERPOFA->Cols())
        CUERPOFA->Select(fila, c);
}

void IMFAC::CUERPOFA_CellButtonClick()
{
    if (CUERPOFA->Col() != C::Proveedor)
        return;
    setCursor(Qt::BusyCursor);
    ResultadoBusqueda = Busca(21);
    CUERPOFA->setTextMatrix(CUERPOFA->Row(), C::Proveedor, ResultadoBusqueda);
    ResultadoBusqueda.clear();
    unsetCursor();
}

// ---- Entering a cell -----------------------------------------------------------------------

void IMFAC::CUERPOFA_EnterCell()
{
    if (entrandoCelda_ || CUERPOFA->Row() < 1)
        return;
    // One move at most, made here: the rules below see where it ends.
    entrandoCelda_ = true;
    int fila = CUERPOFA->Row();
    int col = CUERPOFA->Col();
    // A line begins with its article; the lookup button is let through.
    const bool alArticulo = col != C::IconoArticulo && CUERPOFA->TextMatrix(fila, C::Articulo).isEmpty();
    if (alArticulo)
        col = C::Articulo;
    // Never below an empty line.
    if (CUERPOFA->TextMatrix(fila - 1, C::Articulo).isEmpty()) {
        int ultima = CUERPOFA->Rows() - 1;
        while (ultima > 0 && CUERPOFA->TextMatrix(ultima, C::Articulo).isEmpty())
            --ultima;
        fila = ultima + 1;
    }
    if (fila != CUERPOFA->Row() || col != CUERPOFA->Col())
        paso([&] { CUERPOFA->Select(fila, col); });
    if (alArticulo)
        CUERPOFA->setLeftCol(0);
    fila = CUERPOFA->Row();
    col = CUERPOFA->Col();
    entrandoCelda_ = false;

    // The current line carries the marks of its kind.
    const std::pair<const char *, int> iconos[] = {{"PRES", 2}, {"PEDI", 5}, {"CPED", 5}, {"ALBA", 4}, {"CALB", 4},
                                                   {"FACT", 3}, {"DEVO", 3}, {"CFAC", 3}, {"CDEV", 3}, {"PROF", 3}};
    for (const auto &[tipo, imagen] : iconos) {
        if (tipoDocumento_ != QLatin1String(tipo))
            continue;
        const QPixmap vacia;
        if (CUERPOFA->Rows() > 1) {
            CUERPOFA->setCellPicture(ui::CellRange(1, C::IconoArticulo, CUERPOFA->Rows() - 1, C::IconoArticulo), vacia);
            CUERPOFA->setCellPicture(ui::CellRange(1, C::IconoDescripcion, CUERPOFA->Rows() - 1, C::IconoDescripcion),
                                     vacia);
        }
        CUERPOFA->setCellPicture(ui::CellRange(fila, C::IconoArticulo), ImagenLista(imagen));
        CUERPOFA->setCellPicture(ui::CellRange(fila, C::IconoDescripcion), ImagenLista(6));
    }

    if (col == C::Cantidad) {
        paso([&] { MuestraStock(CUERPOFA->TextMatrix(fila, C::Articulo).trimmed()); });
    } else if (col != C::Articulo || !CUERPOFA->TextMatrix(fila, C::Articulo).trimmed().isEmpty()) {
        PICTURESTOCK->hide();
    }
    CUERPOFA->setEditable(CeldaEditable(doc_, fila, col));
}

// ---- The narrow buttons and the tooltips ---------------------------------------------------

void IMFAC::botonCelda(bool conIntro)
{
    const int fila = CUERPOFA->Row();
    if (fila < 1)
        return;
    if (CUERPOFA->Col() == C::IconoArticulo) {
        FilaDetalle = fila;
        ColumnaDetalle = C::IconoArticulo;
        setCursor(Qt::BusyCursor);
        ResultadoBusqueda = Busca(11);
        bool leido = false;
        if (!ResultadoBusqueda.isEmpty()) {
            paso([&] { documents::LeerArticulos(doc_, fila, ResultadoBusqueda); });
            leido = !CUERPOFA->TextMatrix(fila, C::Articulo).trimmed().isEmpty();
            doc_.Modificado = true;
            if (fila == CUERPOFA->Rows() - 1)
                CUERPOFA->setRows(CUERPOFA->Rows() + 1);
        }
        if (conIntro && leido && doc_.ArticuloPorMedidas == 1)
            medidasLinea(fila);
        unsetCursor();
        ResultadoBusqueda.clear();
        CUERPOFA->setFocus();
        CUERPOFA->Select(FilaDetalle, ColumnaDetalle + 3);
        // A click keeps the flag of the article read last, chosen now or not.
        if (!conIntro && doc_.ArticuloPorMedidas == 1)
            medidasLinea(fila);
        return;
    }
    if (CUERPOFA->Col() == C::IconoDescripcion)
        abreDetalle();
}

void IMFAC::abreDetalle()
{
    FilaDetalle = CUERPOFA->Row();
    ColumnaDetalle = CUERPOFA->Col();
    // Right under the line's description, as wide as its two columns.
    const int anchoDescripcion = CUERPOFA->ColWidth(C::Descripcion);
    const int izquierda = CUERPOFA->CellLeft() - anchoDescripcion;
    const int abajo = CUERPOFA->CellTop() + CUERPOFA->RowHeight(FilaDetalle);
    const QPoint celda = CUERPOFA->mapTo(Picture1, QPoint(ui::TwipsAPixeles(izquierda), ui::TwipsAPixeles(abajo, Qt::Vertical)));
    const int ancho = ui::TwipsAPixeles(anchoDescripcion + CUERPOFA->ColWidth(C::IconoDescripcion));
    SSPanel7->setGeometry(QRect(celda, QSize(qMax(ancho, 240), px(1890, Qt::Vertical))));
    RichTextBox1->setPlainText(doc_.DetalleLinea(FilaDetalle));
    SSPanel7->show();
    SSPanel7->raise();
    RichTextBox1->setFocus();
}

void IMFAC::RichTextBox1_LostFocus()
{
    if (!SSPanel7->isVisible())
        return;
    SSPanel7->hide();
    if (doc_.DetalleLinea(FilaDetalle) != RichTextBox1->toPlainText()) {
        doc_.FijaDetalleLinea(FilaDetalle, RichTextBox1->toPlainText());
        doc_.Modificado = true;
    }
    CUERPOFA->setFocus();
    CUERPOFA->Select(FilaDetalle, ColumnaDetalle + 1);
}

namespace {

// The grid's tooltip over a cell: the extended description over the
// description, what the narrow button and the mark do, both discounts over
// the discount, else the cell's text.
QString ayudaCelda(const Documento &d, int fila, int columna)
{
    switch (columna) {
    case C::Descripcion:
        return TextoDe(d, fila, &LineaRegistro::detalle);
    case C::IconoDescripcion:
        return QStringLiteral("Pinche aquí para visualizar la descripción extendida");
    case C::Descuento:
        return TextoDe(d, fila, &LineaRegistro::descuento) + QStringLiteral(" + ") +
               TextoDe(d, fila, &LineaRegistro::descuento2);
    case C::Marca:
        return QStringLiteral("Si desea que alguna de las lineas no aparezca en los demás documentos desmarque esta "
                              "casilla");
    default:
        return TextoCelda(d, fila, columna);
    }
}

} // namespace

void IMFAC::CUERPOFA_MouseMove()
{
    const int fila = CUERPOFA->MouseRow();
    const int col = CUERPOFA->MouseCol();
    if (fila < 0 || col < 0)
        return;
    CUERPOFA->setToolTipText(ayudaCelda(doc_, fila, col));
}

// ---- The lines' menu -------------------------------------------------------------------------

void IMFAC::MuestraMenuLineas(const QPoint &posicion)
{
    ui::CommandBar *barra = data::BarraPrincipal();
    ui::CommandBarBand *menu = barra ? barra->Bands(QStringLiteral("menudocu")) : nullptr;
    if (!menu || !menu->menu())
        return;
    const bool enLinea = CUERPOFA->Row() > 0;
    for (const auto &[clave, si] : {std::pair{"borrar", enLinea}, std::pair{"añadedoc", enLinea}, std::pair{"candeldocu", true}})
        if (ui::CommandBarTool *t = menu->Tool(QString::fromUtf8(clave)))
            t->setEnabled(si);
    // The main window's handlers leave the choice in the shared values.
    menu->menu()->exec(posicion);
}

void IMFAC::CUERPOFA_MouseUp(Qt::MouseButton boton)
{
    if (boton != Qt::RightButton)
        return;
    session::ValoresMando &m = session::mando();
    m.MenuEliminarLinea = 0;
    m.MenuAnadirLinea = 0;
    MuestraMenuLineas(QCursor::pos());
    const int fila = CUERPOFA->Row();
    if (m.MenuEliminarLinea == 1 && fila >= 1) {
        // A delivery note goes on from where the grid leaves it; the others from the first line.
        const bool albaran = tipoDocumento_ == QLatin1String("ALBA");
        const int recalcular = albaran ? qMin(fila, CUERPOFA->Rows() - 2) : 1;
        setCursor(Qt::BusyCursor);
        bool borrada = false;
        paso([&] { borrada = BorraLinea(doc_, fila, recalcular); });
        if (borrada && !albaran)
            CUERPOFA->Select(1, C::Cantidad);
        unsetCursor();
    }
    if (m.MenuAnadirLinea == 1 && fila >= 1)
        paso([&] { InsertaLinea(doc_, fila); });
}

void IMFAC::Verstk()
{
    llenaPanelStock(CUERPOFA->Row() >= 1 ? CUERPOFA->TextMatrix(CUERPOFA->Row(), C::Articulo) : QString());
}

void IMFAC::MuestraStock(const QString &articulo)
{
    llenaPanelStock(articulo);
    ColocaPanelStock();
    PICTURESTOCK->show();
    PICTURESTOCK->raise();
}

void IMFAC::ColocaPanelStock()
{
    PICTURESTOCK->setGeometry(Picture3->geometry().translated(Picture3->parentWidget()->mapTo(Picture1, QPoint())));
}

void IMFAC::llenaPanelStock(const QString &articulo)
{
    const PanelStock panel = documents::Verstk(articulo);
    enstock->setRedraw(false);
    enstock->Subtotal(FlexGrid::STClear);
    enstock->Clear();
    enstock->setRows(int(panel.filas.size()) + 1);
    enstock->setFixedRows(1);
    const int ancho = ui::PixelesATwips(qMax(enstock->width(), 200));
    enstock->setColWidth(0, ancho / 2 - 300);
    for (int c = 1; c <= 3; ++c)
        enstock->setColWidth(c, ancho / 8 + 100);
    if (!panel.filas.empty()) {
        const char *titulos[] = {"Almacén", "Exist.", "Reser.", "Disponible"};
        for (int c = 0; c < 4; ++c)
            enstock->setTextMatrix(0, c, QString::fromUtf8(titulos[c]));
    }
    for (int i = 0; i < int(panel.filas.size()); ++i) {
        const PanelStock::Fila &f = panel.filas[size_t(i)];
        enstock->setTextMatrix(i + 1, 0, f.almacen);
        if (!f.existencias)
            continue;
        enstock->setTextMatrix(i + 1, 1, TextoNumero(*f.existencias));
        enstock->setTextMatrix(i + 1, 2, TextoNumero(*f.reservado));
        enstock->setTextMatrix(i + 1, 3, TextoNumero(*f.existencias - *f.reservado));
    }
    enstock->setSubtotalPosition(FlexGrid::SubtotalBelow);
    for (int c = 1; c <= 3; ++c)
        enstock->Subtotal(FlexGrid::STSum, -1, c, QStringLiteral("#,##0.00"), QColor(0, 0, 255), QColor(255, 255, 255),
                          false, QStringLiteral("Total"));
    enstock->setRedraw(true);
}

void IMFAC::ComisionRepres()
{
    // Over the representative strip until the mouse moves over the document.
    Picture18->setGeometry(
        QRect(Picture9->mapTo(Picture1, QPoint()), QSize(Picture9->width(), px(1800, Qt::Vertical))));
    Picture18->show();
    Picture18->raise();
    vsFlexGrid2->setRedraw(false);
    vsFlexGrid2->Clear();
    vsFlexGrid2->setRows(2);
    vsFlexGrid2->setCols(5);
    vsFlexGrid2->setFixedRows(1);
    vsFlexGrid2->setTextMatrix(0, 0, QStringLiteral("Artículo"));
    vsFlexGrid2->setTextMatrix(0, 1, QStringLiteral("% Comis."));
    vsFlexGrid2->setTextMatrix(0, 2, QStringLiteral("Imp. Comisión"));
    vsFlexGrid2->setColWidth(0, 1600);
    vsFlexGrid2->setColWidth(1, 1000);
    for (int c = 1; c <= 4; ++c)
        vsFlexGrid2->setColFormat(c, QStringLiteral("#,##0.00"));
    vsFlexGrid2->setColHidden(3, true);
    vsFlexGrid2->setColHidden(4, true);
    // Each line with a rate, in line order, and one empty row below them.
    for (int fila = 1; fila < CUERPOFA->Rows(); ++fila) {
        const std::optional<double> tipo = CUERPOFA->CifraCelda(fila, C::Comision);
        if (CUERPOFA->TextMatrix(fila, C::Articulo).trimmed().isEmpty() || !tipo || *tipo == 0)
            continue;
        const int r = vsFlexGrid2->Rows() - 1;
        vsFlexGrid2->setRows(r + 2);
        vsFlexGrid2->setTextMatrix(r, 0, CUERPOFA->TextMatrix(fila, C::Descripcion));
        vsFlexGrid2->setTextMatrix(r, 1, *tipo == 100 ? QStringLiteral("TABLA") : CUERPOFA->TextMatrix(fila, C::Comision));
        vsFlexGrid2->setTextMatrix(r, 2, CUERPOFA->TextMatrix(fila, C::ImporteComision));
    }
    vsFlexGrid2->Subtotal(ui::FlexGrid::STSum, -1, 2, QStringLiteral("#,##0.00"), QColor(0, 0, 255),
                          QColor(255, 255, 255), false, QStringLiteral("Total Comisiones"));
    vsFlexGrid2->Select(1, 0);
    vsFlexGrid2->setRedraw(true);
}

void IMFAC::mar()
{
    const Margenes m = CalculaMargenes(doc_, fechaDocumento());
    SSPanel6->setText(m.titulo);
    vsFlexGrid1->setRedraw(false);
    CUERPOFA->setRedraw(false);
    vsFlexGrid1->Clear();
    vsFlexGrid1->setCols(10);
    vsFlexGrid1->setRows(qMax(CUERPOFA->Rows(), 2));
    const struct {
        const char *titulo;
        int anchoDe, formatoDe;
    } columnas[] = {{"Artículo", 0, 0}, {"Descripción", 2, 2}, {"Cantidad", 4, 4},     {"Coste", 5, 5},
                    {"Coste Total", 5, 5}, {"Precio Vta.", 5, 5}, {"Dto.", 6, 6}, {"Subtotal", 5, 5},
                    {"Dto.p.p.", 5, 5},   {"% s/Venta", 4, 4}};
    for (int c = 0; c < 10; ++c) {
        vsFlexGrid1->setTextMatrix(0, c, QString::fromUtf8(columnas[c].titulo));
        vsFlexGrid1->setColWidth(c, CUERPOFA->ColWidth(columnas[c].anchoDe) - (c == 1 ? 900 : 0));
        // The sale price shows as its line does; the costs and sums beside
        // it take the plain price mask.
        const bool precioVenta = c == 5;
        vsFlexGrid1->setColFormat(c, columnas[c].formatoDe == C::Precio && !precioVenta
                                         ? doc_.mascaras.MascaraPrecios
                                         : CUERPOFA->ColFormat(columnas[c].formatoDe));
        if (c >= 2)
            vsFlexGrid1->setColAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    }
    for (const Margenes::Fila &f : m.filas)
        for (int c = 0; c < 10; ++c)
            vsFlexGrid1->setTextMatrix(f.fila, c, f.celdas[size_t(c)]);
    L28->setText(ConMascara(m.costeTotal, QStringLiteral("#,##0.00")));
    L29->setText(ConMascara(m.beneficio, QStringLiteral("#,##0.00")));
    L30->setText(ConMascara(m.porcentaje, QStringLiteral("#,##0.00")));
    CUERPOFA->Select(CUERPOFA->Rows() - 1, 0);
    SSPanel8->show();
    SSPanel5->show();
    vsFlexGrid1->setRedraw(true);
    CUERPOFA->setRedraw(true);
}

} // namespace torvex::documents
