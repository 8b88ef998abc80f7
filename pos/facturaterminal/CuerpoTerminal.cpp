/*
 * Sets up the columns, masks and colours of the terminal's lines grid by passing its own values to
 * the shared document code. ConfiguracionCuerpo comes before QueColumnasMuestro, which applies the
 * stored choice on top of it. The colour methods rely on the same two tests of the document kind,
 * and an invalid field colour tells ColoreaDocumento to leave the window alone.
 */
#include "pos/facturaterminal/CuerpoTerminal.h"

#include "documents/ventana/ColoresDocumento.h"
#include "documents/motor/FuentesDocumento.h"
#include "documents/ventana/ColumnasCuerpo.h"
#include "documents/ventana/ColumnasVisibles.h"
#include "documents/ventana/FichaDocumento.h"
#include "platform/ui/grid/FlexGrid.h"
#include "pos/terminal/EstadoTerminal.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>

namespace torvex::pos {

using documents::ColumnasCuerpo;

namespace {

// The match is exact and case-sensitive, here and in esFactura, so a lower-case code belongs to
// neither kind.
bool esAlbaran(const QString &t) { return t == QLatin1String("ALBA") || t == QLatin1String("CALB"); }
bool esFactura(const QString &t) { return t == QLatin1String("FACT") || t == QLatin1String("CFAC"); }

} // namespace

void CuerpoTerminal::ConfiguracionCuerpo(ui::FlexGrid &grid, int anchoPantalla,
                                         const documents::MascarasDocumento &mascaras)
{
    // The shared set-up goes first so that the two changes below have the last word.
    ColumnasCuerpo::ConfiguracionCuerpo(grid, anchoPantalla, mascaras);
    grid.setColHidden(ColumnasCuerpo::Descuento2, true);
    grid.setTextMatrix(0, ColumnasCuerpo::UnidadesReales, QString());
}

void CuerpoTerminal::QueColumnasMuestro(ui::FlexGrid &grid, int anchoPantalla, const QString &tipoDocumento)
{
    documents::ColumnasVisibles::Aplica(
        grid, anchoPantalla,
        documents::ColumnasVisibles::DeConfiguracion(documents::Tabla(documents::fuentesDocumento().CONFIGURADOC),
                                                     documents::GrupoColumnasDe(tipoDocumento)));
}

documents::MascarasDocumento CuerpoTerminal::MascarasTerminal()
{
    const EstadoTerminal &t = terminal();
    documents::MascarasDocumento m;
    m.MascaraCantidades = t.FormatoCantidad;
    m.MascaraPrecios = t.FormatoPrecio;
    m.MascaraImportes = t.FormatoImporte;
    return m;
}

QColor CuerpoTerminal::ColorCampos(const QString &tipoDocumento)
{
    if (esAlbaran(tipoDocumento))
        return QColor(0xFF, 0xE0, 0xC0);
    // Invoices take the palette's tooltip background and so follow the application's palette,
    // while delivery notes have a fixed colour.
    if (esFactura(tipoDocumento))
        return QApplication::palette().color(QPalette::ToolTipBase);
    return {};
}

QColor CuerpoTerminal::ColorRotulos(const QString &tipoDocumento)
{
    if (esAlbaran(tipoDocumento))
        return QColor(0x00, 0x00, 0x80);
    if (esFactura(tipoDocumento))
        return QColor(0x80, 0x80, 0x80);
    return {};
}

void CuerpoTerminal::ColoreaDocumento(QWidget &ventana, ui::FlexGrid &cuerpo, const QString &tipoDocumento)
{
    const QColor campos = ColorCampos(tipoDocumento);
    if (!campos.isValid())
        return;
    // Only delivery notes and invoices get past the check above, so whatever is not the first is
    // the second. Another kind given a field colour would show the fac banner too.
    const QString banner = esAlbaran(tipoDocumento) ? QStringLiteral("alb") : QStringLiteral("fac");
    if (QWidget *b = ventana.findChild<QWidget *>(banner))
        b->setVisible(true);
    documents::ColoreaControles(ventana, cuerpo, campos, ColorRotulos(tipoDocumento), campos);
}

} // namespace torvex::pos
