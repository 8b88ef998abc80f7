// The document window's accounting: the journal preview, the bank list and
// the re-posting of the year's invoices.

#include "documents/ventana/IMFAC.h"

#include "documents/contabilizacion/AsientosDocumento.h"
#include "documents/motor/BancoDeCobro.h"
#include "documents/contabilizacion/Recontabilizacion.h"
#include "documents/motor/Conversiones.h"
#include "documents/motor/EnlaceDocumento.h"
#include "documents/ventana/IMFACComun.h"
#include "platform/core/Sesion.h"
#include "platform/ui/Formats.h"
#include "platform/ui/grid/FlexGrid.h"

#include <QFrame>
#include <QLabel>

#include <algorithm>

#include <cmath>

namespace torvex::documents {

using namespace imfac;
using ui::CellRange;

namespace {

// The preview grid's designed width, in twips.
constexpr int kAnchoVista = 11000;

} // namespace

// Fills the grid that mar() also uses for the margins, so the columns, titles and panels are set
// anew here. Debits take columns 0 to 2 and credits columns 3 to 5, mirrored around the two
// descriptions.
void IMFAC::Conta()
{
    doc_.VistaPreviaAsiento = 1;
    SSPanel8->hide();
    SSPanel6->setText(QStringLiteral("        Diario contable"));

    ui::FlexGrid &g = *vsFlexGrid1;
    g.setRedraw(false);
    // Nothing of an earlier preview or of the margins view is left.
    g.Clear(ui::FlexGrid::ClearScrollable, ui::FlexGrid::ClearEverything);
    g.setCols(6);
    g.setRows(CUERPOFA->Rows() + 6);
    const char *titulos[] = {"Importe", "Debe", "Detalle", "Detalle", "Haber", "Importe"};
    for (int c = 0; c < 6; ++c) {
        g.setTextMatrix(0, c, QString::fromLatin1(titulos[c]));
        g.setFixedAlignment(c, Qt::AlignHCenter | Qt::AlignTop);
    }
    // Columns 1 to 4 get an empty format because mar() puts number masks on columns of this same
    // grid.
    for (int c = 0; c < 6; ++c)
        g.setColFormat(c, c == 0 || c == 5 ? QStringLiteral("#,##0.00") : QString());

    Asiento a;
    // If this step fails, the entry stays as constructed and the code below still draws the titles
    // and a total row.
    paso([&] { a = AsientoParaVista(doc_, LeeRegistro(doc_)); });
    int ultima = 0;
    for (const LineaAsiento &l : a.lineas)
        ultima = std::max(ultima, l.linea);
    // Row 0 holds the titles and the total goes one row below the last line. With 3 rows in the
    // document grid and a last line of 9, the 9 rows set above grow to 11 and the total lands on
    // row 10.
    if (g.Rows() < ultima + 2)
        g.setRows(ultima + 2);
    // The entry itself gives the grid row, so a debit and a credit with the same number sit side
    // by side. Numbers must start at 1, since row 0 would overwrite the titles.
    for (const LineaAsiento &l : a.lineas) {
        const QString importe = TextoNumero(l.importe.Double());
        if (l.debe) {
            g.setTextMatrix(l.linea, 0, importe);
            g.setTextMatrix(l.linea, 1, l.cuenta);
            g.setTextMatrix(l.linea, 2, l.detalle);
        } else {
            g.setTextMatrix(l.linea, 3, l.detalle);
            g.setTextMatrix(l.linea, 4, l.cuenta);
            g.setTextMatrix(l.linea, 5, importe);
        }
    }
    // The total row closes the entry; its two sums show whether it balances.
    const int total = ultima + 1;
    g.setTextMatrix(total, 0, TextoNumero(a.Debe().Double()));
    g.setTextMatrix(total, 2, QStringLiteral("Total Debe"));
    g.setTextMatrix(total, 3, QStringLiteral("Total Haber"));
    g.setTextMatrix(total, 5, TextoNumero(a.Haber().Double()));
    g.setCellFontBold(CellRange(total, 0, total, 5), true);
    g.setCellBackColor(CellRange(total, 0, total, 5), QColor(224, 224, 224));
    g.setCellForeColor(CellRange(total, 0, total, 2), Qt::blue);
    g.setCellForeColor(CellRange(total, 3, total, 5), Qt::red);

    const int filas = g.Rows() - 1;
    for (int c = 0; c < 6; ++c) {
        const bool izquierda = c == 2 || c == 4;
        g.setCellAlignment(CellRange(1, c, filas, c), (izquierda ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
    }
    g.setCellAlignment(CellRange(total, 3, total, 3), Qt::AlignRight | Qt::AlignVCenter);
    g.setCellAlignment(CellRange(total, 2, total, 2), Qt::AlignLeft | Qt::AlignVCenter);
    SSPanel4->show();
    SSPanel5->show();
    // Called once the panels are shown, since the widths depend on the viewport.
    anchosVista();
    g.setRedraw(true);
    g.setRow(1);
}

void IMFAC::anchosVista()
{
    // Amounts and accounts keep their widths (an account never cut short);
    // the two titles share what is left of the grid as it is shown.
    ui::FlexGrid &g = *vsFlexGrid1;
    const int digitos = std::max(10, sesion().DigitosCuenta);
    const int cuenta =
        std::max(1100, ui::PixelesATwips(g.fontMetrics().horizontalAdvance(QString(digitos, u'0')) + 12));
    const int ancho = std::max(kAnchoVista, ui::PixelesATwips(g.viewport()->width()));
    // The 3000 is the two amount columns of 1500. With 11000 in all and accounts of 1100, each
    // description gets 2900. Very wide accounts leave zero, not a negative width.
    const int mitad = std::max(0, int(std::nearbyint((ancho - 3000 - 2 * cuenta) / 2.0)));
    const int anchos[] = {1500, cuenta, mitad, mitad, cuenta, 1500};
    for (int c = 0; c < 6; ++c)
        g.setColWidth(c, anchos[c]);
}

void IMFAC::PorqueBancoVoy()
{
    // The qualifier is needed: the bare name would find this method, which takes no argument.
    documents::PorqueBancoVoy(doc_);
}

void IMFAC::RecontabilizaFacturas()
{
    // The callback ignores the document passed to it and runs this window's own LeerFacturas().
    documents::RecontabilizaFacturas(doc_, [this](Documento &) { LeerFacturas(); });
}

} // namespace torvex::documents
