#include "programs/Produccion/TextosEnteros.h"

#include "platform/ui/Formats.h"
#include "platform/ui/SideBar.h"
#include "platform/ui/SideBarGroup.h"
#include "platform/ui/grid/FlexGrid.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>

#include <algorithm>

namespace torvex::produccion {

void AnchoSegunCabeceras(ui::FlexGrid &rejilla)
{
    const int fila = rejilla.FixedRows() - 1;
    if (fila < 0)
        return;
    const QFontMetrics fm = rejilla.horizontalHeader()->fontMetrics();
    // The heading is drawn three pixels in from each side, with its line.
    constexpr int margen = 8;
    for (int c = 0; c < rejilla.Cols();) {
        const QString texto = rejilla.TextMatrix(fila, c);
        int fin = c + 1;
        while (fin < rejilla.Cols() && rejilla.TextMatrix(fila, fin) == texto && !texto.isEmpty())
            ++fin;
        int ancho = 0;
        for (int k = c; k < fin; ++k)
            if (!rejilla.isColumnHidden(k))
                ancho += ui::TwipsAPixeles(rejilla.ColWidth(k));
        const int falta = fm.horizontalAdvance(texto.trimmed()) + margen - ancho;
        // What is missing goes to the last visible column of the run.
        for (int k = fin - 1; falta > 0 && k >= c; --k) {
            if (rejilla.isColumnHidden(k) || rejilla.ColWidth(k) <= 0)
                continue;
            rejilla.setColWidth(k, ui::PixelesATwips(ui::TwipsAPixeles(rejilla.ColWidth(k)) + falta));
            break;
        }
        c = fin;
    }
}

void AnchoSegunTextos(ui::FlexGrid &rejilla, int col)
{
    const QFontMetrics fm = rejilla.fontMetrics();
    int ancho = 0;
    for (int f = rejilla.FixedRows(); f < rejilla.Rows(); ++f)
        ancho = std::max(ancho, fm.horizontalAdvance(rejilla.TextMatrix(f, col)));
    // The cell's text margins and its grid line.
    ancho += 10;
    if (ancho > ui::TwipsAPixeles(rejilla.ColWidth(col)))
        rejilla.setColWidth(col, ui::PixelesATwips(ancho));
}

void AltoSegunFilas(ui::FlexGrid &rejilla, int maxFilas)
{
    // The fixed rows are drawn by the heading; the others are the view's rows.
    int alto = rejilla.horizontalHeader()->isHidden() ? 0 : rejilla.horizontalHeader()->sizeHint().height();
    for (int f = rejilla.FixedRows(); f < std::min(rejilla.Rows(), maxFilas); ++f)
        alto += rejilla.rowHeight(f);
    int columnas = 0;
    for (int c = 0; c < rejilla.Cols(); ++c)
        if (!rejilla.isColumnHidden(c))
            columnas += rejilla.columnWidth(c);
    alto += 2 * rejilla.frameWidth();
    if (columnas > rejilla.width() - 2 * rejilla.frameWidth())
        alto += rejilla.horizontalScrollBar()->sizeHint().height();
    rejilla.setFixedHeight(alto);
}

void AnchoLateral(ui::SideBar &barra, int twips)
{
    int ancho = ui::TwipsAPixeles(twips);
    // Titles are drawn bold, inset by the style's margins, padding and border
    // (measured: a bold title needs some forty pixels more than its text).
    QFont negrita = barra.font();
    negrita.setBold(true);
    const QFontMetrics fm(negrita);
    for (ui::SideBarGroup *g : barra.GroupList())
        ancho = std::max(ancho, fm.horizontalAdvance(g->Caption()) + 40);
    barra.setFixedWidth(ancho);
}

void AnchoParaCifras(QLineEdit &caja, int cifras)
{
    // The box's frame and text margins take a few pixels on each side.
    caja.setMinimumWidth(caja.fontMetrics().horizontalAdvance(QString(cifras, u'0')) + 12);
}

} // namespace torvex::produccion
