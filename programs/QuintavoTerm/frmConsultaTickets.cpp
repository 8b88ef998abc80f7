/*
 * Lists the till's tickets and previews the lines of the one selected, so that it can be loaded on
 * the sales screen or given back. Moving through the list refreshes the preview; a double click,
 * Enter or Alt+E loads the ticket, and Alt+D or its button starts a return. Both actions work on
 * the PosAb handed to the constructor, then put its grid on the last row and close the dialog. The
 * ticket number travels as row data of the list, while the state is read back from the text of its
 * column, so the filling and the loading must agree on those words.
 */
#include "programs/QuintavoTerm/frmConsultaTickets.h"

#include "platform/ui/Formats.h"
#include "platform/ui/grid/FlexGrid.h"
#include "programs/QuintavoTerm/PosAb.h"
#include "pos/terminal/BasesTerminal.h"
#include "pos/terminal/ConsultaTickets.h"
#include "pos/terminal/EstadoTerminal.h"
#include "pos/terminal/LineasTicket.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace torvex::quintavo {

// The screen must not be null: loading and returning use it unchecked. As it is also the Qt
// parent, the dialog is destroyed with it at the latest.
frmConsultaTickets::frmConsultaTickets(PosAb *pantalla) : QDialog(pantalla), pantalla_(pantalla)
{
    setObjectName(QStringLiteral("frmConsultaTickets"));
    setWindowTitle(QStringLiteral("Consulta de Tickets"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint);
    auto *lay = new QVBoxLayout(this);
    auto *titulo = new QLabel(QStringLiteral("Consulta de Tickets"));
    titulo->setObjectName(QStringLiteral("Label2"));
    titulo->setStyleSheet(QStringLiteral("font-size:14pt; font-weight:bold; font-style:italic;"));
    lay->addWidget(titulo);
    lista_ = new ui::FlexGrid;
    lista_->setObjectName(QStringLiteral("G"));
    lista_->setToolTip(QStringLiteral("Haga Doble click sobre la linea para cargar el Ticket"));
    lista_->setCols(5);
    lista_->setRows(1);
    lista_->setFixedRows(1);
    lista_->setFixedCols(0);
    const char *titulos[] = {"Ticket", "Importe", "Estado", "Fecha", "Hora"};
    for (int c = 0; c < 5; ++c) {
        lista_->setTextMatrix(0, c, QString::fromLatin1(titulos[c]));
        lista_->setColWidth(c, 1620);
    }
    lay->addWidget(lista_);
    lay->addWidget(new QLabel(QStringLiteral("Tickets")));
    vista_ = new ui::FlexGrid;
    vista_->setObjectName(QStringLiteral("vsFlexGrid2"));
    vista_->setCols(6);
    vista_->setFixedRows(1);
    vista_->setFixedCols(0);
    const std::pair<const char *, int> columnas[] = {{"Referencia", 1050}, {"Artículo", 3000}, {"Cantidad", 945},
                                                     {"Precio", 1020},     {"Dto", 945},        {"Importe", 1185}};
    for (int c = 0; c < 6; ++c) {
        vista_->setTextMatrix(0, c, QString::fromUtf8(columnas[c].first));
        vista_->setColWidth(c, columnas[c].second);
    }
    // The total row's "TOTAL" cells show as one.
    vista_->setMergeCells(ui::FlexGrid::MergeRestrictRows);
    vistaVacia();
    lay->addWidget(vista_);
    auto *pie = new QHBoxLayout;
    pie->addWidget(new QLabel(QStringLiteral("Vista Previa")));
    pie->addStretch();
    // A return is chosen by the ticket it gives back from.
    auto *devolucion = new QPushButton(QStringLiteral("Devolución (Alt+D)"));
    devolucion->setObjectName(QStringLiteral("CmdDevolucion"));
    // Without this, QDialog could take Enter as a press of this button; Enter is meant to load the
    // selected ticket.
    devolucion->setAutoDefault(false);
    devolucion->setFocusPolicy(Qt::NoFocus);
    pie->addWidget(devolucion);
    auto *salir = new QPushButton(QStringLiteral("Salir"));
    salir->setObjectName(QStringLiteral("Label18"));
    salir->setAutoDefault(false);
    pie->addWidget(salir);
    connect(devolucion, &QPushButton::clicked, this, &frmConsultaTickets::DevuelveElegido);
    lay->addLayout(pie);
    connect(salir, &QPushButton::clicked, this, &QDialog::reject);
    connect(new QShortcut(QKeySequence(QStringLiteral("Alt+E")), this), &QShortcut::activated, this,
            &frmConsultaTickets::CargaElegido);
    connect(new QShortcut(QKeySequence(QStringLiteral("Alt+S")), this), &QShortcut::activated, this, &QDialog::reject);
    connect(new QShortcut(QKeySequence(QStringLiteral("Alt+D")), this), &QShortcut::activated, this,
            &frmConsultaTickets::DevuelveElegido);
    connect(lista_, &ui::FlexGrid::DblClick, this, &frmConsultaTickets::CargaElegido);
    // Enter on a row loads it, as a double click does: the list holds the keys.
    lista_->installEventFilter(this);
    // Row 0 is the heading, and a row without row data has no ticket number yet, so neither is
    // previewed.
    connect(lista_, &ui::FlexGrid::RowColChange, this, [this] {
        if (lista_->Rows() > 1 && lista_->Row() >= 1 && lista_->RowData(lista_->Row()).isValid())
            MostrarTicket(numeroDeFila(lista_->Row()));
    });
    // Sizes are in twips, 1440 to the inch: 8475 is a little under six inches.
    resize(ui::TwipsAPixeles(8475), ui::TwipsAPixeles(6135, Qt::Vertical));

    // Filled last, when the preview grid and the connections exist. The first ticket is then
    // previewed by an explicit call, without relying on the selection to signal a change.
    CargarListaTickets();
    if (lista_->Rows() > 1) {
        lista_->Select(1, 0);
        MostrarTicket(numeroDeFila(1));
    }
    lista_->setFocus();
}

// Takes the number from the row data and not from the cell, whose text is only for display. The
// row must be one that CargarListaTickets filled.
double frmConsultaTickets::numeroDeFila(int fila) const
{
    return lista_->RowData(fila).toDouble();
}

// Leaves the headings of row 0 and 99 blank rows, so the preview looks like an empty ticket sheet.
// The cells are cleared one by one because rows that were already there would keep their text.
void frmConsultaTickets::vistaVacia()
{
    vista_->setRows(100);
    for (int f = 1; f < 100; ++f)
        for (int c = 0; c < 6; ++c)
            vista_->setTextMatrix(f, c, QString());
}

void frmConsultaTickets::CargarListaTickets()
{
    lista_->setRows(1);
    for (const pos::TicketListado &t : pos::ConsultaTickets::ListaTickets()) {
        const int f = lista_->Rows();
        lista_->setRows(f + 1);
        // The cast to an integer keeps long numbers readable: as a double, 1234567 would be
        // written 1.23457e+06.
        lista_->setTextMatrix(f, 0, QString::number(qint64(t.numero)));
        lista_->setRowData(f, t.numero);
        lista_->setTextMatrix(f, 1, pos::AplicaFormato(t.total, pos::terminal().FormatoMoneda));
        // A state other than 1 or 5 is listed as pending. CargaElegido compares these exact words,
        // so a change here has to be made there too.
        lista_->setTextMatrix(f, 2, t.estado == 1   ? QStringLiteral("Cerrado")
                                    : t.estado == 5 ? QStringLiteral("Facturado")
                                                    : QStringLiteral("Pendiente"));
        lista_->setTextMatrix(f, 3, t.fecha);
        lista_->setTextMatrix(f, 4, t.hora);
    }
}

// Rebuilds the preview from the heading down, so nothing of the previous ticket remains. A ticket
// that can't be read, or has no lines, shows the blank sheet.
void frmConsultaTickets::MostrarTicket(double numero)
{
    vista_->setRows(1);
    const auto ticket = pos::ConsultaTickets::LeerTicket(numero);
    if (!ticket || ticket->Lineas.isEmpty()) {
        vistaVacia();
        return;
    }
    for (const pos::LineaTicket &l : ticket->Lineas) {
        const int f = vista_->Rows();
        vista_->setRows(f + 1);
        const QString celdas[] = {l.Articulo, l.Descripcion, pos::LineasTicket::TextoCantidad(l.Cantidad),
                                  pos::LineasTicket::TextoPrecio(l.Precio), pos::LineasTicket::TextoPorcentaje(l.Dto),
                                  pos::LineasTicket::TextoImporte(l)};
        for (int c = 0; c < 6; ++c)
            vista_->setTextMatrix(f, c, celdas[c]);
    }
    // The total goes below the last line: with three lines in rows 1 to 3, it takes row 4.
    const int f = vista_->Rows();
    vista_->setRows(f + 1);
    // Merging joins neighbouring cells with equal text, so the word is repeated over columns 0 to
    // 4; column 5 stays apart for the amount.
    for (int c = 0; c < 5; ++c)
        vista_->setTextMatrix(f, c, QStringLiteral("TOTAL"));
    vista_->setCellFontBold(ui::CellRange(f, 0, f, 5), true);
    vista_->setCellAlignment(ui::CellRange(f, 0, f, 4), Qt::AlignRight | Qt::AlignVCenter);
    vista_->setMergeRow(f, true);
    vista_->setTextMatrix(f, 5, pos::LineasTicket::TextoDinero(pos::LineasTicket::TotalTicket(ticket->Lineas)));
}

// Turns the listed word back into a state code for the screen. A ticket listed with state 1 reads
// "Cerrado" and gives "1"; one with state 3 was listed as "Pendiente" and so gives "2", not its
// own number.
void frmConsultaTickets::CargaElegido()
{
    if (lista_->Rows() <= 1 || lista_->Row() < 1)
        return;
    const QString estado = lista_->TextMatrix(lista_->Row(), 2);
    const QString cargado = estado == QLatin1String("Cerrado")     ? QStringLiteral("1")
                            : estado == QLatin1String("Pendiente") ? QStringLiteral("2")
                            : estado == QLatin1String("Facturado") ? QStringLiteral("5")
                                                                   : QString();
    if (!cargado.isEmpty()) {
        pantalla_->LeerTicket(numeroDeFila(lista_->Row()));
        pantalla_->PonEstado(cargado);
        // Counted after the ticket is read, so that the row chosen, and the amount sent to the
        // display, belong to the loaded ticket.
        const int ultima = pantalla_->POSREJA()->Rows() - 1;
        pantalla_->POSREJA()->setRow(ultima);
        pantalla_->MostrarImporteVisor(ultima);
    }
    accept();
}

void frmConsultaTickets::DevuelveElegido()
{
    if (lista_->Rows() <= 1 || lista_->Row() < 1)
        return;
    // When the screen answers false the dialog stays open with its selection, and another ticket
    // can be chosen.
    if (!pantalla_->DevuelveTicket(numeroDeFila(lista_->Row())))
        return;
    const int ultima = pantalla_->POSREJA()->Rows() - 1;
    pantalla_->POSREJA()->setRow(ultima);
    accept();
}

// Catches Enter before the list handles it. The key is consumed even when there are no tickets, so
// it never goes on to the grid or the dialog's buttons.
bool frmConsultaTickets::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == lista_ && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            if (lista_->Rows() > 1)
                CargaElegido();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

// Covers Enter when it reaches the dialog itself and not through the list. It isn't passed to
// QDialog, which would look for a default button to press.
void frmConsultaTickets::keyPressEvent(QKeyEvent *evento)
{
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
        if (lista_->Rows() > 1)
            CargaElegido();
        return;
    }
    QDialog::keyPressEvent(evento); // Esc closes
}

} // namespace torvex::quintavo
