// The document window's lines: the grid's events, the extended description of
// a line, the stock panel, the commissions and the margins.

#include "documents/ventana/IMFAC.h"

#include "documents/motor/ColumnasLinea.h"
#include "documents/motor/Conversiones.h"
#include "documents/motor/DescuentosComisiones.h"
#include "documents/motor/LecturaArticulo.h"
#include "documents/motor/MargenesDocumento.h"
#include "documents/motor/TotalesDocumento.h"
#include "documents/ventana/IMFACComun.h"
#include "platform/ui/grid/FlexGrid.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace torvex::documents {

using namespace imfac;
using ui::FlexGrid;
using C = ColumnasLinea;

void IMFAC::LeerArticulos(const QString &codigo)
{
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
    documents::CalculaTodas(doc_);
    unsetCursor();
}

void IMFAC::CUERPOFA_AfterEdit(int fila, int columna)
{
    if (fila < 1)
        return;
    doc_.Modificado = true;
    if (columna == C::Articulo) {
        entradaArticulo(fila);
        return;
    }
    if (columna == C::Almacen)
        return;
    RecalculaLinea(doc_, fila);
    avanzaTrasLinea(fila);
}

void IMFAC::entradaArticulo(int fila)
{
    // A code of digits is filled with zeros to the width of article codes.
    QString codigo = CUERPOFA->TextMatrix(fila, C::Articulo);
    const QString recortado = codigo.trimmed();
    bool digitos = !recortado.isEmpty();
    for (const QChar c : recortado)
        digitos = digitos && c.isDigit();
    if (digitos && recortado.size() < 10)
        codigo = recortado.rightJustified(10, u'0');
    CUERPOFA->setTextMatrix(fila, C::Articulo, codigo);
    ResultadoBusqueda = codigo;
    CUERPOFA->setRow(fila);
    LeerArticulos(codigo);
    if (fila == CUERPOFA->Rows() - 1)
        CUERPOFA->setRows(CUERPOFA->Rows() + 1);
    CUERPOFA->Select(fila, CUERPOFA->TextMatrix(fila, C::Descripcion).isEmpty() ? C::IconoArticulo
                                                                                  : C::IconoDescripcion);
    ResultadoBusqueda.clear();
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

void IMFAC::CUERPOFA_EnterCell()
{
    if (CUERPOFA->Col() == C::IconoDescripcion && CUERPOFA->Row() >= 1)
        abreDetalle();
}

void IMFAC::abreDetalle()
{
    FilaDetalle = CUERPOFA->Row();
    ColumnaDetalle = CUERPOFA->Col();
    // Over the cell, as wide as the description columns.
    const int ancho = ui::TwipsAPixeles(CUERPOFA->ColWidth(C::Descripcion) + CUERPOFA->ColWidth(C::IconoDescripcion));
    const QPoint celda = CUERPOFA->mapTo(Picture1, QPoint(ui::TwipsAPixeles(CUERPOFA->CellLeft()),
                                                          ui::TwipsAPixeles(CUERPOFA->CellTop(), Qt::Vertical)));
    SSPanel7->setGeometry(QRect(celda, QSize(qMax(ancho, 240), px(1500, Qt::Vertical))));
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
    doc_.FijaDetalleLinea(FilaDetalle, RichTextBox1->toPlainText());
    doc_.Modificado = true;
    CUERPOFA->setFocus();
    CUERPOFA->Select(FilaDetalle, ColumnaDetalle + 1);
}

void IMFAC::MuestraStock(const QString &articulo)
{
    const auto filas = StockArticulo(articulo);
    enstock->setRows(int(filas.size()));
    enstock->setFixedRows(1);
    const int ancho = ui::PixelesATwips(qMax(enstock->width(), 200));
    enstock->setColWidth(0, ancho / 2 - 300);
    for (int c = 1; c <= 3; ++c)
        enstock->setColWidth(c, ancho / 8 + 100);
    for (int r = 0; r < int(filas.size()); ++r)
        for (int c = 0; c < 4; ++c)
            enstock->setTextMatrix(r, c, filas[size_t(r)][size_t(c)]);
    PICTURESTOCK->setGeometry(Picture3->geometry().translated(Picture3->parentWidget()->mapTo(Picture1, QPoint())));
    PICTURESTOCK->show();
    PICTURESTOCK->raise();
}

void IMFAC::ComisionRepres()
{
    // Over the representative strip until the mouse moves over the document.
    Picture18->setGeometry(
        QRect(Picture9->mapTo(Picture1, QPoint()), QSize(Picture9->width(), px(1800, Qt::Vertical))));
    vsFlexGrid2->setRows(1);
    vsFlexGrid2->setCols(3);
    vsFlexGrid2->setFixedRows(1);
    vsFlexGrid2->setTextMatrix(0, 0, QStringLiteral("Artículo"));
    vsFlexGrid2->setTextMatrix(0, 1, QStringLiteral("% Comis."));
    vsFlexGrid2->setTextMatrix(0, 2, QStringLiteral("Imp. Comisión"));
    vsFlexGrid2->setColFormat(2, QStringLiteral("##,##.00"));
    double total = 0;
    for (int fila = 1; fila < CUERPOFA->Rows(); ++fila) {
        const QString articulo = CUERPOFA->TextMatrix(fila, C::Articulo).trimmed();
        const double tipo = Numero(CUERPOFA->TextMatrix(fila, C::Comision));
        if (articulo.isEmpty() || tipo == 0)
            continue;
        const double importe = Numero(CUERPOFA->TextMatrix(fila, C::ImporteComision));
        total += importe;
        const int r = vsFlexGrid2->Rows();
        vsFlexGrid2->setRows(r + 1);
        vsFlexGrid2->setTextMatrix(r, 0, articulo);
        vsFlexGrid2->setTextMatrix(r, 1, tipo == 100 ? QStringLiteral("TABLA") : TextoNumero(tipo));
        vsFlexGrid2->setTextMatrix(r, 2, TextoNumero(importe));
    }
    const int r = vsFlexGrid2->Rows();
    vsFlexGrid2->setRows(r + 1);
    vsFlexGrid2->setTextMatrix(r, 0, QStringLiteral("Total Comisiones"));
    vsFlexGrid2->setTextMatrix(r, 2, TextoNumero(total));
    Picture18->show();
    Picture18->raise();
}

void IMFAC::mar()
{
    const Margenes m = CalculaMargenes(doc_, ui::LeeFecha(cMaskedEdit1->text()));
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
                    {"Dto.p.p.", 5, 5},   {"Margen", 4, 4}};
    for (int c = 0; c < 10; ++c) {
        vsFlexGrid1->setTextMatrix(0, c, QString::fromUtf8(columnas[c].titulo));
        vsFlexGrid1->setColWidth(c, CUERPOFA->ColWidth(columnas[c].anchoDe) - (c == 1 ? 900 : 0));
        vsFlexGrid1->setColFormat(c, CUERPOFA->ColFormat(columnas[c].formatoDe));
        if (c >= 2)
            vsFlexGrid1->setColAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    }
    for (const Margenes::Fila &f : m.filas)
        for (int c = 0; c < 10; ++c)
            vsFlexGrid1->setTextMatrix(f.fila, c, f.celdas[size_t(c)]);
    L28->setText(ConMascara(m.costeTotal, QStringLiteral("##,##.00")));
    L29->setText(ConMascara(m.beneficio, QStringLiteral("##,##.00")));
    L30->setText(ConMascara(m.porcentaje, QStringLiteral("##,##.00")));
    CUERPOFA->Select(CUERPOFA->Rows() - 1, 0);
    SSPanel8->show();
    SSPanel5->show();
    vsFlexGrid1->setRedraw(true);
    CUERPOFA->setRedraw(true);
}

} // namespace torvex::documents
