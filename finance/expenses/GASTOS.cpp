/*
 * Runs the expense entry window: a grid whose captions are on row 0, whose entry row is row 1 and
 * whose stored expenses start at row 2. The constructor puts the current series to "GS" before it
 * reads the list, and descarga gives the earlier series back when the window closes or is
 * destroyed. Toolbar clicks arrive at orden by their key, which closes, deletes, sorts or opens
 * other windows. Re-posting walks the stored rows one at a time, handing each row over in
 * FilaAContabilizar and gathering the unbalanced ones in descuadrados_ for a single message.
 */
#include "finance/expenses/GASTOS.h"

#include "data/empresa/BarraPrincipal.h"
#include "finance/expenses/EscrituraGastos.h"
#include "finance/expenses/OperacionesGasto.h"
#include "finance/expenses/RejillaGastos.h"
#include "masters/marco/PiezasMaestro.h"
#include "platform/dao/Error.h"
#include "platform/dao/ValueCodec.h"
#include "platform/devices/Lanzador.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/CommandBarBand.h"
#include "platform/ui/CommandBarTool.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/Formats.h"
#include "platform/ui/LecturaCifras.h"
#include "platform/ui/grid/FlexGrid.h"
#include "session/mando/CatalogoVentanas.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCollator>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace torvex::finance {

namespace {

using E = EntradaGastos;

// A text column in the Spanish order, the digits in it by their value: "9"
// before "10", "F-9" before "F-10", a supplier's code typed short before a
// longer one; digits before letters.
QCollator ordenDeTexto(Qt::CaseSensitivity mayusculas)
{
    QCollator orden(QLocale(QLocale::Spanish, QLocale::Spain));
    orden.setCaseSensitivity(mayusculas);
    orden.setNumericMode(true);
    return orden;
}

} // namespace

GASTOS::GASTOS(QWidget *padre, const QDate &hoy) : QWidget(padre)
{
    setObjectName(QStringLiteral("GASTOS"));
    setWindowTitle(QStringLiteral("Introducción de Gastos"));
    // Every counter, entry and lookup of the window follows the expense series.
    if (ui::CommandBarTool *canal = data::HerramientaBanda(QStringLiteral("CANAL"))) {
        // Kept so that descarga can put it back; the series is shared with the main bar, so it
        // would otherwise stay at "GS" after this window is gone.
        serieAnterior_ = canal->Text();
        canal->setText(QStringLiteral("GS"));
    }

    barra_ = new ui::CommandBar(this, QStringLiteral("ActiveBar1"));
    ui::CommandBarBand *opciones = barra_->AddBand(QStringLiteral("Opciones"), ui::CommandBarBand::Tipo::Toolbar);
    ui::CommandBarBand *orden = barra_->AddBand(QStringLiteral("Band1"), ui::CommandBarBand::Tipo::Popup);
    const struct {
        const char *clave, *caption, *ayuda;
    } herramientas[] = {{"Salir", "Salir", "Abandona el pordeso de introducción de gastos"},
                        {"Ayuda", "Ayuda", "Ayuda"},
                        {"TIPOOPERA", "Operaciones", "Añadir Tipos de Operaciones"},
                        {"BORRAR", "Eliminar", "Elimina el gasto señalado en la lista (también con Supr)"},
                        {"ORDENA", "Ordenar", "Ordena Apuntes"}},
      ordenes[] = {{"TIPO", "Por Tipo", "Ordenar por Tipo de Operación"},
                   {"FECHA", "Por Fecha", "Ordenar Apuntes por Fecha"},
                   {"DOCU", "Por Documento", "Ordenar por Número de Documento"},
                   {"PROVEE", "Por Proveedor", "Ordenar por Nombre del Proveedor"},
                   {"DESCRI", "Descripción", "Ordenar por Descripción"}};
    // Keys are plain ASCII, but captions and tips carry accents, hence fromUtf8 for those.
    for (const auto &h : herramientas) {
        if (QLatin1String(h.clave) == QLatin1String("ORDENA"))
            opciones->AddSeparator();
        ui::CommandBarTool *t = opciones->Add(QString::fromLatin1(h.clave), QString::fromUtf8(h.caption));
        t->setToolTipText(QString::fromUtf8(h.ayuda));
    }
    for (const auto &h : ordenes)
        orden->Add(QString::fromLatin1(h.clave), QString::fromUtf8(h.caption))->setToolTipText(QString::fromUtf8(h.ayuda));
    // The popup band hangs from "Ordenar", so its tools need no place of their own in the layout.
    // Their clicks are told apart by key in orden.
    barra_->Tools(QStringLiteral("ORDENA"))->setSubBand(QStringLiteral("Band1"));
    connect(barra_, &ui::CommandBar::ToolClick, this, &GASTOS::orden);

    SSPanel1_ = new QLabel(QStringLiteral("           Introducción de Gastos"), this);
    SSPanel1_->setObjectName(QStringLiteral("SSPanel1"));
    SSPanel1_->setFrameStyle(QFrame::Panel | QFrame::Raised);
    QFont titulo = SSPanel1_->font();
    titulo.setBold(true);
    titulo.setPointSizeF(titulo.pointSizeF() * 1.3);
    SSPanel1_->setFont(titulo);

    rejilla_ = new RejillaGastos(this, hoy);
    // The grid gets storing and deleting as functions. Both work on the current series, so they
    // count on the "GS" set above.
    rejilla_->FijaEscritor(&GrabaGasto);
    rejilla_->FijaBorrador(&BorraGasto);

    Command1_ = new QPushButton(QStringLiteral("Contabilizar"), this);
    Command1_->setObjectName(QStringLiteral("Command1"));
    // Stays hidden until eventFilter sees Alt+M.
    Command1_->hide();
    connect(Command1_, &QPushButton::clicked, this, &GASTOS::REPARACONTABILIDAD);

    auto *capa = new QVBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    for (ui::CommandBarBand *b : barra_->BandList())
        if (b->widget() && b->tipo() == ui::CommandBarBand::Tipo::Toolbar)
            capa->addWidget(b->widget());
    capa->addWidget(SSPanel1_);
    capa->addWidget(rejilla_, 1);
    capa->addWidget(Command1_, 0, Qt::AlignLeft);
    resize(ui::TwipsAPixeles(11900), ui::TwipsAPixeles(7600, Qt::Vertical));

    // A company with no operation gets the usual ones: its first expense finds one.
    try {
        // A failure here is reported and the window still opens with its list.
        CreaOperacionesHabituales();
    } catch (const dao::Error &e) {
        ui::dialogos().MsgBox(QStringLiteral("No se han podido crear las operaciones de gasto habituales: ")
                                  + e.description(),
                              ui::vbOKOnly | ui::vbExclamation, QStringLiteral("TorVex.- Gestión de Gastos"));
    }
    // Must follow the change of series, since FacturasDeGastos lists the invoices of the current
    // one.
    LEERFACTURASGASTOS();
    Grid1()->setFocus();
    Grid1()->Select(1, E::ColTipo);
    // Installed on the application because a key press goes to whichever child has the focus, not
    // to this window. The destructor has to take it off again.
    qApp->installEventFilter(this);
}

// Calls descarga as well, for a window destroyed without having been closed; after a normal close
// that call does nothing.
GASTOS::~GASTOS()
{
    qApp->removeEventFilter(this);
    descarga();
}

ui::FlexGrid *GASTOS::Grid1() const
{
    return rejilla_->grid1();
}

void GASTOS::LEERFACTURASGASTOS()
{
    // Nothing empties the grid first: the constructor calls this once, on a new grid.
    for (const FilaGasto &f : FacturasDeGastos())
        rejilla_->AnadeLinea(f);
}

void GASTOS::REPARACONTABILIDAD()
{
    // Zero is no expense row, and REPESCRIBEAPUNTES ignores any value below 2.
    FilaAContabilizar = 0;
    descuadrados_.clear();
    for (int fila = 2; fila < Grid1()->Rows(); ++fila) {
        Grid1()->setRow(fila);
        FilaAContabilizar = fila;
        masters::PunteroOcupado ocupado;
        REPESCRIBEAPUNTES();
    }
    // Rows that failed for another reason are not in this list, as the user was told of each when
    // it happened.
    if (descuadrados_.isEmpty())
        return;
    ui::dialogos().MsgBox(QStringLiteral("No se han contabilizado de nuevo estos gastos, que conservan su asiento "
                                         "anterior: con su operación de ahora su asiento no cuadraría.\n")
                              + descuadrados_.join(u'\n')
                              + QStringLiteral("\nCorrija su operación y vuelva a contabilizarlos."),
                          ui::vbOKOnly | ui::vbExclamation, QStringLiteral("TorVex.- Gestión de Gastos"));
    descuadrados_.clear();
}

void GASTOS::REPESCRIBEAPUNTES()
{
    const int fila = int(FilaAContabilizar);
    if (fila < 2 || fila >= Grid1()->Rows())
        return;
    // A working copy: RecontabilizaGasto may put a new entry number in it, which reaches the grid
    // only when the posting succeeds.
    FilaGasto linea = Grid1()->RowData(fila).value<FilaGasto>();
    switch (RecontabilizaGasto(linea)) {
    case Recontabilizado::Hecho:
        // The entry number is both in the visible cell and in the row's stored line, so both are
        // written; a later posting starts from the stored line.
        Grid1()->setTextMatrix(fila, E::ColAsiento, linea.asiento);
        Grid1()->setRowData(fila, QVariant::fromValue(linea));
        break;
    case Recontabilizado::Descuadrado:
        // The outcome carries no reason, so Descuadre is asked again for the text. The number goes
        // through qint64 to be shown without decimals.
        descuadrados_ << QStringLiteral("Factura nº %1: %2.")
                             .arg(QString::number(qint64(dao::ValueCodec::leadingNumber(linea.factura))),
                                  Descuadre(linea).value_or(QString()));
        break;
    case Recontabilizado::Fallido:
        break;
    }
}

void GASTOS::Ordena(const QString &herramienta)
{
    // "ORDENA" itself has no branch below, so it sorts by operation just as "TIPO" does.
    int col = E::ColTipo;
    if (herramienta == QLatin1String("FECHA"))
        col = E::ColFecha;
    else if (herramienta == QLatin1String("DOCU"))
        col = E::ColSuDoc;
    else if (herramienta == QLatin1String("PROVEE"))
        col = E::ColProveedor;
    else if (herramienta == QLatin1String("DESCRI"))
        col = E::ColDescripcion;
    // The operation by its code's value and the date by its day, as their
    // columns read them; the texts in the Spanish order, the supplier's code
    // minding capitals.
    const bool porCifra = col == E::ColTipo || col == E::ColFecha;
    const QCollator orden = ordenDeTexto(col == E::ColProveedor ? Qt::CaseSensitive : Qt::CaseInsensitive);
    ui::FlexGrid *g = Grid1();
    // The caption row and the entry row keep their places; each row's cells
    // move with the line it holds.
    struct Fila {
        // Filled only when sorting by operation or date. An empty one compares lower than any
        // number, so such rows come first.
        std::optional<double> cifra;
        QStringList celdas;
        QVariant linea;
    };
    // Every row is copied before any is written back, since the sorted lines go over the same
    // rows.
    std::vector<Fila> filas;
    for (int fila = 2; fila < g->Rows(); ++fila) {
        Fila f{std::nullopt, {}, g->RowData(fila)};
        for (int c = 0; c < E::Columnas; ++c)
            f.celdas << g->TextMatrix(fila, c);
        if (col == E::ColFecha)
            f.cifra = g->CifraCelda(fila, col);
        else if (col == E::ColTipo)
            f.cifra = dao::ValueCodec::leadingNumber(f.celdas[col]);
        filas.push_back(f);
    }
    // Ascending and stable, so sorts can be chained. With A (type 2, day 5), B (type 1, day 7) and
    // C (type 2, day 3), sorting by date gives C, A, B, and then by type B, C, A: within type 2
    // the days stay in order.
    std::stable_sort(filas.begin(), filas.end(), [&](const Fila &a, const Fila &b) {
        return porCifra ? a.cifra < b.cifra : orden.compare(a.celdas[col], b.celdas[col]) < 0;
    });
    g->setRedraw(false);
    for (size_t i = 0; i < filas.size(); ++i) {
        for (int c = 0; c < E::Columnas; ++c)
            g->setTextMatrix(int(i) + 2, c, filas[i].celdas[c]);
        // The stored line has to travel with its cells, or re-posting a row would act on a
        // different expense from the one shown.
        g->setRowData(int(i) + 2, filas[i].linea);
    }
    g->setRedraw(true);
}

void GASTOS::orden(const QString &herramienta)
{
    if (herramienta == QLatin1String("Salir")) {
        // Passes through closeEvent, and so through descarga.
        close();
    } else if (herramienta == QLatin1String("Ayuda")) {
        masters::PunteroOcupado ocupado;
        devices::lanzador().MuestraAyuda(QStringLiteral("html\\torv6b7d.htm"));
    } else if (herramienta == QLatin1String("BORRAR")) {
        rejilla_->Borra(Grid1()->Row());
    } else if (herramienta == QLatin1String("TIPOOPERA")) {
        session::CatalogoVentanas::instancia().MuestraModal(QStringLiteral("TIPOSOPERA"), this);
    } else if (QStringList{"ORDENA", "TIPO", "FECHA", "DOCU", "PROVEE", "DESCRI"}.contains(herramienta)) {
        Ordena(herramienta);
    }
}

bool GASTOS::eventFilter(QObject *objeto, QEvent *evento)
{
    // Alt+M, whatever else is held, brings the re-posting button out.
    if (evento->type() == QEvent::KeyPress) {
        auto *w = qobject_cast<QWidget *>(objeto);
        const auto *tecla = static_cast<QKeyEvent *>(evento);
        // The filter sees the key presses of the whole application, so those of other windows,
        // dialogs included, are let through. Objects that are not widgets give a null w and are
        // skipped too.
        if (w && w->window() == this && tecla->key() == Qt::Key_M && (tecla->modifiers() & Qt::AltModifier)) {
            Command1_->show();
            return true;
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

// Takes effect once, however many of closeEvent and the destructor reach it. The flag is set
// before anything else, so a call made again while Descargada is being handled returns at once,
// and the series is already restored when the signal goes out.
void GASTOS::descarga()
{
    if (descargada_)
        return;
    descargada_ = true;
    if (ui::CommandBarTool *canal = data::HerramientaBanda(QStringLiteral("CANAL")))
        canal->setText(serieAnterior_);
    emit Descargada();
}

void GASTOS::closeEvent(QCloseEvent *evento)
{
    descarga();
    QWidget::closeEvent(evento);
}

} // namespace torvex::finance
