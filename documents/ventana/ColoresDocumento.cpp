/*
 * Paints a document window through widget palettes: the lines grid first, then the child widgets,
 * and last the grid's headings. A child is chosen by the first two letters of its object name or,
 * failing that, by being a label without the control-type property.
 */
#include "documents/ventana/ColoresDocumento.h"

#include "documents/ventana/IMFACComun.h"
#include "platform/ui/grid/FlexGrid.h"

#include <QLabel>

namespace torvex::documents {

namespace {

// Sets both background roles, since some widgets fill with Base and others with Window. Without
// autoFillBackground a plain label would not paint its background at all.
void pintaFondo(QWidget *w, const QColor &color)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, color);
    p.setColor(QPalette::Window, color);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

} // namespace

void ColoreaControles(QWidget &ventana, ui::FlexGrid &cuerpo, const QColor &campos, const QColor &rotulos,
                      const QColor &seleccion)
{
    if (!campos.isValid())
        return;
    QPalette p = cuerpo.palette();
    p.setColor(QPalette::Highlight, seleccion.isValid() ? seleccion : campos);
    p.setColor(QPalette::HighlightedText, Qt::black);
    p.setColor(QPalette::Base, campos);
    p.setColor(QPalette::Window, campos);
    cuerpo.setPalette(p);
    if (!rotulos.isValid())
        return;

    // Captions on a dark colour read in white.
    const QColor textoRotulo = rotulos.lightness() < 160 ? QColor(Qt::white) : QColor(Qt::black);
    for (QWidget *w : ventana.findChildren<QWidget *>()) {
        const QString prefijo = w->objectName().left(2).toUpper();
        // The name is tested before the class, so a label named "CL..." takes the field colour and
        // never reaches the caption branch.
        if (prefijo == QLatin1String("CT") || prefijo == QLatin1String("CL") || prefijo == QLatin1String("CM")) {
            pintaFondo(w, campos);
        } else if (qobject_cast<QLabel *>(w) && !w->property(imfac::kTipoControl).isValid()) {
            pintaFondo(w, rotulos);
            // The palette is read again after pintaFondo so that the text colour joins the new
            // background instead of undoing it.
            QPalette pr = w->palette();
            pr.setColor(QPalette::WindowText, textoRotulo);
            w->setPalette(pr);
        }
    }
    cuerpo.setBackColorFixed(rotulos);
    cuerpo.setForeColorFixed(textoRotulo);
}

} // namespace torvex::documents
