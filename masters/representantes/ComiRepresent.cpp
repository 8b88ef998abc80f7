/*
 * Shows one representative's monthly sales, commissions, costs and margins in a grid and charts
 * one of those four figures. A code typed in the box or picked in the search goes through
 * LEERREPRESENTANTES, which loads the name and the brackets into tramos_, and then LEERCOMISIONES,
 * which computes listado_ from them and fills the grid. The order matters, because the commissions
 * are worked out with whatever brackets tramos_ holds at that moment. LEERGRAFICOS reads nothing
 * from the database: it takes its points from the grid's cells, so the grid has to be filled
 * first. Commands from the side bar and from the access keys meet in orden, which clears, prints,
 * recalculates, shows the help or closes.
 */
#include "masters/representantes/ComiRepresent.h"

#include "data/companias/LiquidacionComisiones.h"
#include "data/empresa/BarraPrincipal.h"
#include "masters/marco/PeticionListado.h"
#include "masters/marco/PiezasMaestro.h"
#include "masters/marco/TablaMaestra.h"
#include "masters/marco/VentanaMaestro.h"
#include "masters/representantes/FichaRepresentante.h"
#include "masters/representantes/RecalculoComisiones.h"
#include "platform/core/Redondeo.h"
#include "platform/ui/Dialogos.h"
#include "platform/core/Codigos.h"
#include "platform/core/ProgramFolder.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Error.h"
#include "platform/devices/Lanzador.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/CommandBarBand.h"
#include "platform/ui/CommandBarTool.h"
#include "platform/ui/Formats.h"
#include "platform/ui/LecturaCifras.h"
#include "platform/ui/Toma.h"
#include "platform/ui/SideBar.h"
#include "platform/ui/SideBarGroup.h"
#include "platform/ui/grid/FlexGrid.h"
#include "session/busqueda/ValoresBusqueda.h"
#include "session/inicio/EstadoSesion.h"
#include "platform/report/TrabajoInforme.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QValueAxis>
#include <QVBoxLayout>

#include <utility>

namespace torvex::masters {

namespace {

const QString Formato = QStringLiteral("#,##0.00");

// Row m of the grid shows Meses[m - 1], since row 0 holds the headings.
const char *const Meses[] = {"Enero", "Febrero", "Marzo",   "Abril",     "Mayo",      "Junio",
                             "Julio", "Agosto",  "Septiembre", "Octubre", "Noviembre", "Diciembre"};
const char *const MesesCortos[] = {"Ene", "Feb", "Mar", "Abr", "May", "Jun",
                                   "Jul", "Ago", "Sep", "Oct", "Nov", "Dic"};

// One choice of the chart: the text in the list, the chart's title and the column of the grid that
// supplies the bars. The title holds accented letters and is read as UTF-8; the choice is compared
// as Latin-1, so it has to stay plain ASCII.
struct Grafico {
    const char *eleccion;
    const char *titulo;
    int columna;
};
// The order here is the order of the list, and the first entry is the one selected at the start
// and after a clearing. It differs from the order of the grid's columns, so each entry carries its
// own column: "Comisiones" comes first but reads column 2.
const Grafico TablaGraficos[] = {{"Comisiones", "Gráfico Estadístico de Comisiones Mensuales", 2},
                            {"Ventas", "Gráfico Estadístico de Ventas Mensuales", 1},
                            {"Costes", "Gráfico Estadístico de Costes Mensuales", 3},
                            {"Margenes", "Gráfico Estadístico de Márgenes Mensuales", 4}};

// A month's figure as the grid keeps it: plain number text in the system's
// decimals, no more than its column reads back; nothing for zero.
QString celda(double v)
{
    // The 'g' format with 15 digits writes no thousands separators and no trailing zeros, so
    // 1234.50 becomes "1234.5", or "1234,5" where the system's decimal is a comma. A grouped or
    // padded text is left to the column's format.
    return v == 0 ? QString()
                  : QString::number(RedondeaDecimal(v, ui::DecimalesMaximos), 'g', 15)
                        .replace(u'.', sesion().DecimalDelSistema);
}

} // namespace

const QStringList &ComiRepresent::Graficos()
{
    // Built once, on the first call, and shared from then on, so the reference returned stays
    // valid for the life of the program.
    static const QStringList l = [] {
        QStringList r;
        for (const Grafico &g : TablaGraficos)
            r << QString::fromLatin1(g.eleccion);
        return r;
    }();
    return l;
}

// Builds the controls, wires them and places the window. Signals are connected with care for what
// exists at that point: the handlers reach the other controls through this, so nothing may fire
// them before those controls are made.
ComiRepresent::ComiRepresent(QWidget *padre) : QWidget(padre)
{
    setObjectName(QStringLiteral("ComiRepresent"));
    setWindowTitle(QStringLiteral("  Comisiones por Representantes"));

    Text7_ = new QLineEdit(this);
    Text7_->setObjectName(QStringLiteral("Text7"));
    Text7_->setMaxLength(4);
    Text7_->setFixedWidth(ui::TwipsAPixeles(700));
    Text7_->installEventFilter(this);
    // Typed short, the code is filled out and read however the box is left.
    ui::LeeCodigo(Text7_, ui::Codigo(QStringLiteral("representante"), Text7_->maxLength()), [this](const QString &) {
        leeCodigo();
        // Noted after leeCodigo, not before, because the reading may rewrite the box with the
        // filled-out or stored code. eventFilter compares this text with the box to know that the
        // code was already read.
        leidoAlSalir_ = Text7_->text();
        return true;
    });
    Label1_ = new QLabel(this);
    Label1_->setObjectName(QStringLiteral("Label1"));
    Label1_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Picture3_ = BotonLupa(QStringLiteral("Picture3"), this);
    connect(Picture3_, &QToolButton::clicked, this, [this] { busca(); });
    // The pages can be used only while the box holds something other than spaces. Clearing the box
    // in limpia therefore disables them, and setting a code from the search enables them again.
    connect(Text7_, &QLineEdit::textChanged, this,
            [this](const QString &t) { tab_->setEnabled(!t.trimmed().isEmpty()); });

    tab_ = new QTabWidget(this);
    tab_->setObjectName(QStringLiteral("SSTab1"));
    fa_ = new ui::FlexGrid(tab_);
    fa_->setObjectName(QStringLiteral("fa"));
    tab_->addTab(fa_, QStringLiteral("Comisiones"));
    auto *graficos = new QWidget(tab_);
    auto *gl = new QVBoxLayout(graficos);
    graficobar_ = new ui::CommandBar(this, QStringLiteral("graficobar"));
    ui::CommandBarBand *banda = graficobar_->AddBand(QStringLiteral("Grafico"), ui::CommandBarBand::Tipo::Toolbar);
    ui::CommandBarTool *eleccion = banda->AddCombo(QStringLiteral("Eleccion"));
    for (const QString &g : Graficos())
        eleccion->AddItem(g);
    // Selected before the signal below is connected, so this first selection does not call
    // LEERGRAFICOS while Graph1_ has yet to be created.
    eleccion->setListIndex(0);
    connect(graficobar_, &ui::CommandBar::ComboSelChange, this, [this] {
        LEERGRAFICOS();
        fa_->setFocus();
    });
    auto *chart = new QChart;
    chart->legend()->hide();
    chart->setLocalizeNumbers(true);
    chart->setLocale(QLocale(QLocale::Spanish, QLocale::Spain));
    auto *serie = new QBarSeries(chart);
    // The single bar set stays in the series for good; LEERGRAFICOS and limpia find it at position
    // 0 and only change its values.
    serie->append(new QBarSet(QString(), serie));
    chart->addSeries(serie);
    auto *ejeX = new QBarCategoryAxis(chart);
    // An axis must belong to the chart before the series can be attached to it, hence the add and
    // attach order for both axes.
    chart->addAxis(ejeX, Qt::AlignBottom);
    serie->attachAxis(ejeX);
    auto *ejeY = new QValueAxis(chart);
    ejeY->setLabelFormat(QStringLiteral("%.2f"));
    chart->addAxis(ejeY, Qt::AlignLeft);
    serie->attachAxis(ejeY);
    // The view takes ownership of the chart, which in turn owns the series and the axes.
    Graph1_ = new QChartView(chart, graficos);
    Graph1_->setObjectName(QStringLiteral("Graph1"));
    Graph1_->setRenderHint(QPainter::Antialiasing);
    gl->addWidget(banda->widget());
    gl->addWidget(Graph1_, 1);
    tab_->addTab(graficos, QStringLiteral("Gráficos"));
    // The chart is redrawn each time its page comes up, so it picks up figures that LEERCOMISIONES
    // wrote while the grid's page was in front.
    connect(tab_, &QTabWidget::currentChanged, this, [this](int t) {
        if (t == 1)
            LEERGRAFICOS();
    });

    // The month grid.
    fa_->setRows(13);
    fa_->setCols(5);
    fa_->setFixedRows(1);
    fa_->setFixedCols(1);
    const char *titulos[] = {"Mes", "Ventas", "Comisones", "Coste", "Margen"};
    for (int c = 0; c < 5; ++c) {
        fa_->setTextMatrix(0, c, QString::fromLatin1(titulos[c]));
        fa_->setFixedAlignment(c, Qt::AlignCenter);
        if (c > 0)
            fa_->setColAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    }
    for (int m = 1; m <= 12; ++m)
        fa_->setTextMatrix(m, 0, QString::fromLatin1(Meses[m - 1]));
    // Read back by the chart and the tips: figures of either sign.
    for (int c = 1; c < 5; ++c)
        fa_->setColCifra(c, ui::Importe(ui::DecimalesMaximos, true));
    fa_->setExtendLastCol(true);
    connect(fa_, &ui::FlexGrid::MouseMove, this,
            [this](Qt::MouseButtons, Qt::KeyboardModifiers, const QPoint &) { ayudaCelda(); });

    barra_ = new ui::SideBar(this);
    barra_->setObjectName(QStringLiteral("SSListBar1"));
    barra_->setIconSize(24);
    barra_->setTodoALaVista(true);
    barra_->setFixedWidth(ui::TwipsAPixeles(1950));
    ui::SideBarGroup *grupo = barra_->AddGroup(QString(), QStringLiteral("Comisiones"));
    grupo->Add(QStringLiteral("NUEVA"), QStringLiteral("&Nuevo"), style()->standardIcon(QStyle::SP_FileIcon));
    grupo->Add(QStringLiteral("LISTADO"), QStringLiteral("&Listado"),
               style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    grupo->Add(QStringLiteral("LIQUIDACION"), QStringLiteral("Liqui&dación"),
               style()->standardIcon(QStyle::SP_DialogApplyButton));
    grupo->Add(QStringLiteral("RECALCULAR"), QStringLiteral("&Recalcular"),
               style()->standardIcon(QStyle::SP_BrowserReload));
    grupo->Add(QStringLiteral("AYUDA"), QStringLiteral("Ayuda"), style()->standardIcon(QStyle::SP_DialogHelpButton));
    grupo->Add(QStringLiteral("SALIR"), QStringLiteral("&Salir"), style()->standardIcon(QStyle::SP_DialogCloseButton));
    // Only the key of the item matters; the hidden buttons below send the same keys to orden.
    connect(barra_, &ui::SideBar::ItemClick, this, [this](const QString &, const QString &clave) { orden(clave); });
    // The buttons stand out of sight; their access keys reach them.
    const struct {
        const char *caption, *clave;
        Qt::Key tecla;
    } botones[] = {{"&Nuevo", "NUEVA", Qt::Key_N},
                   {"Liqui&dación", "LIQUIDACION", Qt::Key_D},
                   {"&Listado", "LISTADO", Qt::Key_L},
                   {"&Salir", "SALIR", Qt::Key_S}};
    for (const auto &b : botones) {
        auto *boton = new QPushButton(QString::fromUtf8(b.caption), this);
        boton->hide();
        connect(boton, &QPushButton::clicked, this, [this, c = QString::fromLatin1(b.clave)] { orden(c); });
        // A hidden button does not answer to its own mnemonic, so each one gets a shortcut that
        // belongs to the window. The key has to match the letter after the & in the caption, as
        // with Alt+D for "Liqui&dación".
        auto *atajo = new QShortcut(QKeySequence(Qt::ALT | b.tecla), this);
        connect(atajo, &QShortcut::activated, boton, &QPushButton::click);
    }

    BAJO_ = new QLabel(QStringLiteral("  Comisiones por Representantes"), this);
    BAJO_->setObjectName(QStringLiteral("BAJO"));
    BAJO_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    BAJO_->setStyleSheet(QStringLiteral("QLabel#BAJO { background: #2b4160; color: white; font-weight: bold; }"));

    auto *campos = new QGridLayout;
    campos->addWidget(new QLabel(QStringLiteral("Código"), this), 0, 0);
    auto *fila = new QHBoxLayout;
    fila->addWidget(Picture3_);
    fila->addWidget(Text7_);
    fila->addWidget(new QLabel(QStringLiteral("Representante"), this));
    fila->addWidget(Label1_, 1);
    campos->addLayout(fila, 0, 1);
    campos->addWidget(tab_, 1, 0, 1, 2);
    campos->setRowStretch(1, 1);
    auto *arriba = new QHBoxLayout;
    arriba->addLayout(campos, 1);
    arriba->addWidget(barra_);
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addLayout(arriba, 1);
    l->addWidget(BAJO_);
    setTabOrder(Text7_, Picture3_);
    setTabOrder(Picture3_, tab_);

    // The size comes before the placing, which reads width() and height().
    resize(ui::TwipsAPixeles(9000), ui::TwipsAPixeles(5400, Qt::Vertical));
    // The five columns share the grid's width once it has one (eventFilter).
    fa_->installEventFilter(this);
    const session::EstadoSesion &e = session::estado();
    // Centred in the work area when one is known; otherwise the position is left to the system.
    // The sum is done in twips and turned into pixels at the end: with a left edge of 300, an area
    // 12000 wide and a window of 9000, the window goes to 300 + (12000 - 9000) / 2 = 1800. Heights
    // use the vertical conversion.
    if (e.EspacioTrabajoAncho > 0 && e.EspacioTrabajoAlto > 0)
        move(ui::TwipsAPixeles(int(e.EspacioTrabajoIzquierda + (e.EspacioTrabajoAncho - ui::PixelesATwips(width())) / 2)),
             ui::TwipsAPixeles(int(e.EspacioTrabajoArriba
                                   + (e.EspacioTrabajoAlto - ui::PixelesATwips(height(), Qt::Vertical)) / 2),
                               Qt::Vertical));
    tab_->setEnabled(false);
    Text7_->setFocus();
}

// Looks up the code in the box and, if it exists, replaces it with the code as stored, shows the
// name and loads the brackets. The code is rewritten before LEERTRAMOS, which reads it back from
// the box.
void ComiRepresent::LEERREPRESENTANTES()
{
    const auto r = FichaRepresentante::Tabla().Lee(FichaRepresentante::CodigoGuardado(Text7_->text()));
    if (!r)
        return; // the brackets of the representative shown before stay loaded
    Text7_->setText(r->value(QStringLiteral("REPCODIGO")).toString());
    Label1_->setText(r->value(QStringLiteral("REPDESCRI")).toString());
    LEERTRAMOS();
}

// Has to run before LEERCOMISIONES whenever the representative changes, since that method passes
// tramos_ on as it stands.
void ComiRepresent::LEERTRAMOS()
{
    LeeTramos(Text7_->text(), tramos_);
}

// Computes the year for the code in the box and writes it to the grid, keeping the result in
// listado_ for the tips and for callers of Listado. It can be repeated for the same
// representative, as recalcula does, without loading the brackets again.
void ComiRepresent::LEERCOMISIONES()
{
    fa_->setRedraw(false);
    listado_ = LeeComisiones(Text7_->text().trimmed(), tramos_);
    for (int m = 1; m <= 12; ++m) {
        // Months are indexed from 1 here, matching the grid's rows, so slot 0 is not used.
        const MesComisiones &mes = listado_.meses[size_t(m)];
        // In the order of the grid's columns 1 to 4; valores[c - 1] goes to column c.
        // TablaGraficos relies on the same order.
        const double valores[] = {mes.ventas, mes.comisiones, mes.coste, mes.margen};
        for (int c = 1; c <= 4; ++c)
            fa_->setTextMatrix(m, c, celda(valores[c - 1]));
        // The sales cell's tip tells how much of that month's sales falls under the bracket table.
        // ayudaCelda leaves this column alone so as not to replace it.
        fa_->setCellToolTipText({m, 1}, QStringLiteral("Comisiones sujetas a tabla: ")
                                            + ui::FormateaNumero(listado_.VentasSujetasTabla[size_t(m)], Formato));
    }
    // One totals row, made by the first reading and recomputed by the next;
    // the first column's total, written last, covers the grid's caption.
    for (int c = 4; c >= 1; --c)
        fa_->Subtotal(ui::FlexGrid::STSum, -1, c, Formato, QColor(192, 192, 192), QColor(0, 0, 255), false,
                      QStringLiteral("Totales"));
    // Row 13 exists only once Subtotal has added the totals row, so its label and colours come
    // after the loop.
    fa_->setTextMatrix(13, 0, QStringLiteral("Totales"));
    fa_->setCellBackColor({13, 0}, QColor(255, 224, 192));
    fa_->setCellForeColor({13, 0}, Qt::black);
    for (int c = 1; c <= 4; ++c)
        fa_->setColFormat(c, Formato);
    fa_->setRedraw(true);
}

// Redraws the chart from the grid's column for the selected choice. Called when the choice changes
// and when the chart's page is shown.
void ComiRepresent::LEERGRAFICOS()
{
    QChart *chart = Graph1_->chart();
    auto *serie = qobject_cast<QBarSeries *>(chart->series().value(0));
    auto *ejeX = qobject_cast<QBarCategoryAxis *>(chart->axes(Qt::Horizontal).value(0));
    auto *ejeY = qobject_cast<QValueAxis *>(chart->axes(Qt::Vertical).value(0));
    if (!serie || !ejeX || !ejeY)
        return;
    QStringList meses;
    for (const char *m : MesesCortos)
        meses << QString::fromLatin1(m);
    // Replaces the earlier categories, so repeated calls do not pile up months.
    ejeX->setCategories(meses);
    // Another text keeps the title and the grid's current column.
    int columna = fa_->Col();
    const QString eleccion = graficobar_->Tools(QStringLiteral("Eleccion"))->Text();
    for (const Grafico &g : TablaGraficos) {
        if (eleccion == QLatin1String(g.eleccion)) {
            chart->setTitle(QString::fromUtf8(g.titulo));
            columna = g.columna;
        }
    }
    QBarSet *valores = serie->barSets().value(0);
    QList<qreal> v;
    // Both limits start at zero, so the axis always includes the zero line from which the bars
    // grow.
    double menor = 0, mayor = 0;
    for (int m = 1; m <= 12; ++m) {
        // Moves the grid's current cell too, leaving it on December of the charted column. That
        // column is the one a later call falls back on when the choice matches no entry.
        fa_->Select(m, columna);
        // A month without a figure has an empty cell, which counts as 0 so that the set keeps
        // twelve points in step with the categories.
        const double x = fa_->CifraCelda(m, columna).value_or(0);
        v << x;
        menor = std::min(menor, x);
        mayor = std::max(mayor, x);
    }
    // The old points go first, since append adds to what the set already holds.
    valores->remove(0, valores->count());
    valores->append(v);
    // With every month at zero both limits are 0, and the axis runs from 0 to 1 instead of having
    // no height. With figures from -50 to -10 it runs from -50 to 0. applyNiceNumbers then widens
    // the range to round tick values.
    ejeY->setRange(menor, mayor > menor ? mayor : menor + 1);
    ejeY->applyNiceNumbers();
}

// Returns the window to its state without a representative. Emptying the box also disables the
// pages, through its textChanged handler.
void ComiRepresent::limpia()
{
    Text7_->clear();
    Label1_->clear();
    // Nothing of the representative shown before stays: neither its
    // brackets, for a code that names none, nor the totals row, the chart
    // and its choice.
    tramos_ = TablaTramos{};
    listado_ = ListadoComisiones{};
    fa_->setRedraw(false);
    // The totals row is removed before the cells are emptied. The range starts at row 1 and column
    // 1, so the headings and the names of the months stay.
    fa_->Subtotal(ui::FlexGrid::STClear);
    fa_->setCellText(ui::CellRange(1, 1, fa_->Rows() - 1, fa_->Cols() - 1), QString());
    fa_->setRedraw(true);
    graficobar_->Tools(QStringLiteral("Eleccion"))->setListIndex(0);
    QChart *chart = Graph1_->chart();
    chart->setTitle(QString());
    if (auto *serie = qobject_cast<QBarSeries *>(chart->series().value(0)))
        if (QBarSet *valores = serie->barSets().value(0))
            valores->remove(0, valores->count());
    tab_->setCurrentIndex(0);
}

// Clears first, so cancelling the search leaves the window empty and not with the former
// representative.
void ComiRepresent::busca()
{
    limpia();
    const QString codigo = EligeEnBusqueda(17, this);
    if (codigo.isEmpty())
        return;
    Text7_->setText(codigo);
    LEERREPRESENTANTES();
    LEERCOMISIONES();
}

// The one place where commands are carried out; a key not listed here does nothing.
void ComiRepresent::orden(const QString &clave)
{
    if (clave == QLatin1String("NUEVA")) {
        // Cleared explicitly because setFocus brings no FocusIn when the box already has the
        // focus, and the clearing in eventFilter would then not happen.
        limpia();
        Text7_->setFocus();
    } else if (clave == QLatin1String("LISTADO")) {
        imprimeListado();
    } else if (clave == QLatin1String("LIQUIDACION")) {
        imprimeLiquidacion();
    } else if (clave == QLatin1String("RECALCULAR")) {
        recalcula();
    } else if (clave == QLatin1String("AYUDA")) {
        PunteroOcupado ocupado;
        devices::lanzador().MuestraAyuda(QStringLiteral("html\\torv7o11.htm"));
    } else if (clave == QLatin1String("SALIR")) {
        close();
    }
}

// Prints the list for the active fiscal year, whose name is part of the commissions database's
// file name. The settled marks are refreshed before printing because the report reads them from
// the database; failing to do so does not stop the printing.
void ComiRepresent::imprimeListado()
{
    PunteroOcupado ocupado;
    // Each row says whether what it comes to now is what was paid for it.
    try {
        data::MarcaComisionesLiquidadas();
    } catch (const dao::Error &) {
        // Held elsewhere: the marks as the last settlement left them.
    }
    // Every representative's commissions; it does not depend on the one shown.
    const QString empresa = sesion().CarpetaEmpresa;
    PeticionListado p;
    p.titulo = QStringLiteral("Comisiones por Representantes");
    p.plantilla = *report::RutaPlantilla(QStringLiteral("Comisiones por representante.rpt"));
    p.bases = {empresa + QStringLiteral("REPRESENTANTES DE EMPRESA.MDB"),
               empresa + QStringLiteral("COMISIONES") + sesion().EjercicioActivo.trimmed() + QStringLiteral(".MDB"),
               empresa + QStringLiteral("ARTICULOS.MDB"), empresa + QStringLiteral("FAMILIAS DE ARTICULOS.MDB"),
               empresa + QStringLiteral("Imagenes.mdb")};
    ImprimeListado(p, this);
}

void ComiRepresent::imprimeLiquidacion()
{
    PunteroOcupado ocupado;
    // The dialog asks the representatives and the dates of the settlement
    // and gives it its title.
    const QString empresa = sesion().CarpetaEmpresa;
    const QString ejercicio = sesion().EjercicioActivo;
    PeticionListado p;
    p.plantilla = *report::RutaPlantilla(QStringLiteral("liqcomisiones.rpt"));
    p.bases = {empresa + QStringLiteral("Facturas") + ejercicio + QStringLiteral(".mdb"),
               empresa + QStringLiteral("Comisiones") + ejercicio + QStringLiteral(".mdb"),
               empresa + QStringLiteral("REPRESENTANTES DE EMPRESA.mdb"),
               empresa + QStringLiteral("Facturas") + ejercicio + QStringLiteral(".mdb"),
               empresa + QStringLiteral("Imagenes.MDB")};
    p.tipo = 726;
    ImprimeListado(p, this);
}

// Recalculates and stores the commissions of the representative shown, after two questions, then
// reads the grid again.
void ComiRepresent::recalcula()
{
    // The name is required as well as the code: it is filled in by LEERREPRESENTANTES when the
    // code is found, so after a clearing a code that names nobody stops here.
    if (Text7_->text().trimmed().isEmpty() || Label1_->text().trimmed().isEmpty()) {
        ui::dialogos().MsgBox(QStringLiteral("Debe seleccionar un Representante para poder realizar el recalculo."),
                              ui::vbOKOnly | ui::vbInformation, QStringLiteral("TorVex 2000.- Comisiones por Representante"));
        return;
    }
    // "No" is the default button, and anything but "Yes" leaves without touching the data.
    if (ui::dialogos().MsgBox(QStringLiteral("Las comisiones del Representante ") + Label1_->text().trimmed()
                                  + QStringLiteral(" serán recalculadas. Este proceso es irrebersible. ¿Está seguro?"),
                              ui::vbYesNo | ui::vbInformation | ui::vbDefaultButton2,
                              QStringLiteral("TorVex.- Comisiones por Representante"))
        != ui::vbYes)
        return;
    // This answer only decides whether automatic invoicing is included; "No" does not cancel the
    // recalculation.
    const bool automaticas =
        ui::dialogos().MsgBox(QStringLiteral("¿Desea incluir los conceptos facturados a través de facturación automática?"),
                              ui::vbYesNo, QStringLiteral("TorVex.- Gestión Empresarial"))
        == ui::vbYes;
    ResultadoRecalculo r;
    {
        // The block ends the life of ocupado before the result is announced, so the message is not
        // shown under the busy pointer.
        PunteroOcupado ocupado;
        r = RecalcularComisiones(Text7_->text(), automaticas);
    }
    const QString titulo = QStringLiteral("TorVex 2000.- Gestión de Comisiones");
    // A failure is reported only if the representative exists, adding the error's text when there
    // is one. If the representative does not exist, no message appears.
    if (r.hecho)
        ui::dialogos().MsgBox(QStringLiteral("Las comisiones de este representante se calcularon correctamente.\n"
                                             "Comisiones recalculadas: %1.")
                                      .arg(r.recalculadas) +
                                  (r.liquidadasQueCambian > 0
                                       ? QStringLiteral("\nComisiones ya liquidadas que cambian: %1. La diferencia irá "
                                                        "en la próxima liquidación.")
                                             .arg(r.liquidadasQueCambian)
                                       : QString()),
                              ui::vbOKOnly | ui::vbInformation, titulo);
    else if (r.representanteExiste)
        ui::dialogos().MsgBox(QStringLiteral("No se han podido recalcular las comisiones de este representante; se "
                                             "conservan las que tenía.")
                                  + (r.error.isEmpty() ? QString() : QStringLiteral("\n") + r.error),
                              ui::vbOKOnly | ui::vbCritical, titulo);
    PunteroOcupado ocupado;
    // Read again whatever the outcome, so that the grid shows what is stored now.
    LEERCOMISIONES();
}

std::optional<QString> ComiRepresent::AyudaPesetas(std::optional<double> euros)
{
    if (!euros)
        return std::nullopt;
    // 166.386 pesetas to the euro is the fixed conversion rate. 10 euros give 1663.86, written
    // with the system's decimal and without thousands separators.
    return QString::number(RedondeaImporte(*euros * 166.386), 'g', 15).replace(u'.', sesion().DecimalDelSistema);
}

void ComiRepresent::ayudaCelda()
{
    // The months' sales tell their bracketed sales in their own tip; the
    // totals' sales and the texts keep theirs.
    const int fila = fa_->MouseRow();
    const int col = fa_->MouseCol();
    // Row 0 holds the headings, column 0 the months and column 1 the sales, so the peseta tip is
    // for commissions, costs and margins, totals included.
    if (fila < 1 || col < 2)
        return;
    if (const std::optional<QString> pesetas = AyudaPesetas(fa_->CifraCelda(fila, col)))
        fa_->setToolTipText(*pesetas);
}

// An empty box reads nothing. A code is stripped of outer spaces and filled out to the box's
// length before the lookup, and the figures are read after it because they depend on the brackets
// it loads.
void ComiRepresent::leeCodigo()
{
    if (Text7_->text().isEmpty())
        return;
    if (!Text7_->text().trimmed().isEmpty())
        Text7_->setText(RELLENACODIGO(Text7_->text().trimmed(), Text7_->maxLength()));
    LEERREPRESENTANTES();
    LEERCOMISIONES();
}

bool ComiRepresent::event(QEvent *evento)
{
    // On becoming active the window puts its caption in the main window's bar, provided it runs
    // inside the main program. The event still goes on to QWidget.
    if (evento->type() == QEvent::WindowActivate && VentanaMaestro::EnPrincipal())
        data::MensajeBarraPrincipal(BAJO_->text());
    return QWidget::event(evento);
}

// Watches two controls: the grid, to share out its width, and the code box, to clear on entering,
// read on leaving and treat Enter as moving on.
bool ComiRepresent::eventFilter(QObject *objeto, QEvent *evento)
{
    const QEvent::Type tipo = evento->type();
    if (objeto == fa_ && tipo == QEvent::Resize) {
        // Each column gets a fifth of the inner width less 2 pixels: 502 pixels give 500 to share,
        // 100 a column. Returning false lets the grid handle its own resize as well.
        for (int c = 0; c < 5; ++c)
            fa_->setColWidth(c, ui::PixelesATwips(fa_->contentsRect().width() - 2) / 5);
        return false;
    }
    if (objeto == Text7_ && (tipo == QEvent::FocusIn || tipo == QEvent::FocusOut)) {
        // Focus that comes and goes with the window (a dialog over it) is no
        // entering or leaving of the box.
        const Qt::FocusReason r = static_cast<QFocusEvent *>(evento)->reason();
        if (r == Qt::ActiveWindowFocusReason || r == Qt::PopupFocusReason)
            return false;
        if (tipo == QEvent::FocusIn) {
            // Entering the box starts afresh, except while CodigoSeleccionado holds a code; then
            // what is shown is kept.
            if (session::busqueda().CodigoSeleccionado.isEmpty())
                limpia();
        } else if (std::exchange(leidoAlSalir_, std::nullopt) != Text7_->text()) {
            // Typed into, it was read as it was left.
            leeCodigo();
        }
    }
    if (objeto == Text7_ && tipo == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent *>(evento)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            // Moving the focus makes the box lose it, which is what triggers the reading of the
            // code. Returning true keeps the key from reaching the box.
            focusNextChild();
            return true;
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

} // namespace torvex::masters
