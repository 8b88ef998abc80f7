// The customer card's support queries: the tree of the customer's pending
// and closed queries, and the panel where one of them is edited.

#include "programs/KOVEL/climant.h"

#include "platform/core/Codigos.h"
#include "platform/core/Reloj.h"
#include "platform/core/Sesion.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/Formats.h"
#include "platform/ui/grid/FlexGrid.h"
#include "programs/KOVEL/ArbolConsultas.h"

#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTreeView>

namespace torvex::kovel {

namespace {

// The C locale writes the number without group separators, and precision 0 leaves no decimals, so
// 1234 gives "1234" before padding.
QString numero(double n) { return RELLENACODIGO(QLocale::c().toString(n, 'f', 0), 10); }

// The number is for display: GUARDARCONSULTAS never reads Text10 back into the query it stores.
// When no number can be had the box is left empty.
QString proxima()
{
    const std::optional<double> n = data::ConsultasServicio::Proxima();
    return n ? numero(*n) : QString();
}

} // namespace

// Text49 must already hold the customer's code, since the tree is read by it. Forgetting the open
// query first makes the next save store a new one instead of writing to the previous customer's.
void climant::LEEOLASCONSULTASCLI()
{
    abierta_.reset();
    leeconsultree();
    defectosConsulta();
    Caja(QStringLiteral("Text10"))->setText(proxima());
}

// A new query starts today, now, with this program's user, open and not published.
void climant::defectosConsulta()
{
    // Redraw is held off so the cells are painted together. Columns 3 and 4, the end date and
    // time, are left alone because GUARDARCONSULTAS stamps them.
    ui::FlexGrid *g = vsFlexGrid(6);
    g->setRedraw(false);
    g->setTextMatrix(1, 0, ui::FormateaFecha(torvex::Hoy()));
    g->setTextMatrix(1, 1, ui::FormateaHora(torvex::Ahora().time()));
    g->setTextMatrix(1, 2, sesion().UsuarioActivo.trimmed());
    g->setTextMatrix(1, 5, QStringLiteral("01 Abierta"));
    g->setTextMatrix(1, 6, QStringLiteral("02 No"));
    g->setRedraw(true);
}

void climant::leeconsultree()
{
    const QString cliente = Caja(QStringLiteral("Text49"))->text();
    // A read that returns nothing is shown as a tree without queries.
    modeloArbol_->Fija(cliente, data::ConsultasServicio::DelCliente(cliente).value_or(std::vector<data::ResumenConsulta>{}));
    // Only the roots have children: expanding all would visit every query.
    arbol_->expand(modeloArbol_->index(0, 0));
    arbol_->expand(modeloArbol_->index(1, 0));
}

void climant::leerconsulas(const QModelIndex &nodo)
{
    const QVariant orden = nodo.data(ArbolConsultas::PapelNumero);
    // The roots carry no query number, so a click on one leaves the panel as it was.
    if (!orden.isValid())
        return;
    const std::optional<data::ConsultaServicio> c =
        data::ConsultasServicio::Lee(orden.toDouble(), Caja(QStringLiteral("Text49"))->text());
    if (!c)
        return;
    Caja(QStringLiteral("Text10"))->setText(numero(c->orden));
    Caja(QStringLiteral("Text11"))->setText(c->tema);
    bool ok = false;
    // The program is stored as its position in Combo3, so "2" selects the third entry. Reordering
    // the combo would change what stored queries mean.
    const int posicion = c->programa.trimmed().toInt(&ok);
    if (ok && posicion < Combo3()->count())
        Combo3()->setCurrentIndex(posicion);
    // This is the column order of the grid's row; GUARDARCONSULTAS reads the cells back in the
    // same order, so both lists must change together.
    const QString linea[] = {c->feinicio, c->hoinicio, c->tecnico, c->fefinal, c->hofinal, c->estado, c->publicable};
    ui::FlexGrid *g = vsFlexGrid(6);
    for (int col = 0; col < 7; ++col)
        g->setTextMatrix(1, col, linea[col]);
    Text12()->setPlainText(c->descripcion);
    Text13()->setPlainText(c->solucion);
    // Set last, so a query that could not be read leaves the earlier one open. GUARDARCONSULTAS
    // hands it to Graba along with the edited values.
    abierta_ = c;
}

bool climant::GUARDARCONSULTAS()
{
    ui::FlexGrid *g = vsFlexGrid(6);
    // The end stamp records the last save, whatever the state.
    g->setTextMatrix(1, 3, ui::FormateaFecha(torvex::Hoy()));
    g->setTextMatrix(1, 4, ui::FormateaHora(torvex::Ahora().time()));
    data::ConsultaServicio c;
    c.cliente = Caja(QStringLiteral("Text49"))->text().trimmed();
    c.tema = Caja(QStringLiteral("Text11"))->text();
    c.programa = QString::number(Combo3()->currentIndex());
    QString *linea[] = {&c.feinicio, &c.hoinicio, &c.tecnico, &c.fefinal, &c.hofinal, &c.estado, &c.publicable};
    for (int col = 0; col < 7; ++col)
        *linea[col] = g->TextMatrix(1, col).trimmed();
    c.descripcion = Text12()->toPlainText();
    c.solucion = Text13()->toPlainText();
    // abierta_ tells Graba which query is being edited; without a value the panel holds a new one.
    // The result carries a number on success and a reason on failure.
    const data::GrabacionConsulta r = data::ConsultasServicio::Graba(c, abierta_);
    if (!r.orden) {
        // Nothing was stored: the panel keeps what was typed.
        ui::dialogos().MsgBox(r.motivo, ui::vbExclamation, QStringLiteral("Kovel.- Servicio de asistencia técnica"));
        return false;
    }
    // The panel is emptied before the tree is read again; Text49 is untouched, so the tree shows
    // the same customer with the saved query.
    limpiaconsultas();
    leeconsultree();
    return true;
}

bool climant::BORRACONSULTAS()
{
    const QString motivo = data::ConsultasServicio::BorraDelCliente(Caja(QStringLiteral("Text49"))->text());
    // An empty reason means the deletion succeeded.
    if (!motivo.isEmpty()) {
        ui::dialogos().MsgBox(motivo, ui::vbExclamation, QStringLiteral("Kovel.- Servicio de asistencia técnica"));
        return false;
    }
    limpiaconsultas();
    leeconsultree();
    return true;
}

void climant::limpiaconsultas()
{
    // Once the panel is cleared, a save stores a new query: never over the one
    // opened before.
    abierta_.reset();
    Caja(QStringLiteral("Text10"))->setText(proxima());
    Caja(QStringLiteral("Text11"))->clear();
    Text12()->clear();
    Text13()->clear();
    if (Combo3()->count() > 0)
        Combo3()->setCurrentIndex(0);
    ui::FlexGrid *g = vsFlexGrid(6);
    for (int col = 0; col < g->Cols(); ++col)
        g->setTextMatrix(1, col, QString());
    // The defaults go in after the whole row is blanked, or they would be wiped. With no customer
    // on the card the row stays blank.
    if (!Caja(QStringLiteral("Text49"))->text().trimmed().isEmpty())
        defectosConsulta();
    vsFlexGrid(4)->Select(0, 0);
    SSTab1()->setCurrentIndex(3);
}

} // namespace torvex::kovel
