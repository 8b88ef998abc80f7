/*
 * Builds the monitor window and fills its periods grid, its chart and its year comparison. Data
 * takes one path: leeSumas reads the sales and purchases of the chosen document kind into ventas_
 * and compras_, and the grid, comparison and chart are then worked out from those two, so
 * CalculaTotalesPeriodos has to run before calculaComparativa or dibujaGrafico. The chart has a
 * second stage, datos_ and filas_, which lets pintaGrafico repaint in another style without
 * reading again. FijaEmpresa opens the databases, and abierta_ records that they still have to be
 * closed. The first filling comes from Activa, once the window is shown, or from the one-second
 * timer if that fires sooner.
 */
#include "programs/TELDROVAN/TELDROVAN.h"

#include "data/ModuloFichero.h"
#include "data/companias/Empresas.h"
#include "data/compras/ComprasAlbaranes.h"
#include "data/compras/ComprasFacturas.h"
#include "data/ventas/Albaranes.h"
#include "data/ventas/Facturas.h"
#include "platform/core/Reloj.h"
#include "platform/core/Sesion.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/Error.h"
#include "platform/dao/Recordset.h"
#include "platform/ui/Formats.h"
#include "platform/ui/CajaFecha.h"

#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCalendarWidget>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QComboBox>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QMenu>
#include <QMouseEvent>
#include <QPieSeries>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QValueAxis>
#include <QVBoxLayout>

namespace torvex::teldrovan {

namespace {

// Both month lists start at 0 for January. The short names label the chart's series and slices;
// the long ones fill the comparison, whose row m takes Meses[m - 1], so row 1 is Enero.
const QStringList MesAbreviado{"Ene", "Feb", "Mar", "Abr", "May", "Jun", "Jul", "Ago", "Sep", "Oct", "Nov", "Dic"};
const QStringList Meses{"Enero", "Febrero", "Marzo",   "Abril",   "Mayo",      "Junio",
                        "Julio", "Agosto",  "Septiembre", "Octubre", "Noviembre", "Diciembre"};
// C0E0FF in the 00BBGGRR order of the window's design.
const QColor Cabecera(255, 224, 192);

// Design measures are in twips and become pixels here. Heights must pass Qt::Vertical, because the
// default converts along the horizontal axis.
int tw(int twips, Qt::Orientation o = Qt::Horizontal) { return ui::TwipsAPixeles(twips, o); }

// Makes a read-only grid of fixed size with no visible headers. Its first row and column are
// therefore ordinary cells that the caller fills with titles.
QTableWidget *rejilla(const char *nombre, int filas, int columnas, int ancho, int alto)
{
    auto *t = new QTableWidget(filas, columnas);
    t->setObjectName(QString::fromLatin1(nombre));
    t->horizontalHeader()->hide();
    t->verticalHeader()->hide();
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setFixedSize(tw(ancho), tw(alto, Qt::Vertical));
    // Every row in view, as the design lays them out.
    t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The style's own minimum row height would otherwise override a smaller default size and push
    // the last rows out of a grid that has no scroll bars.
    t->verticalHeader()->setMinimumSectionSize(1);
    // Two pixels are kept for the frame and the rest is shared in whole pixels. With 15 twips to a
    // pixel, a height of 1500 is 100 pixels, and six rows get (100 - 2) / 6 = 16 each.
    t->verticalHeader()->setDefaultSectionSize((tw(alto, Qt::Vertical) - 2) / filas);
    for (int f = 0; f < filas; ++f)
        for (int c = 0; c < columnas; ++c)
            t->setItem(f, c, new QTableWidgetItem);
    // Each cell already has its item here; texto and the colour and alignment calls use item(f, c)
    // without testing it for null.
    return t;
}

// The cell must lie inside the grid: QTableWidget gives a null item for any other position.
void texto(QTableWidget *t, int f, int c, const QString &s) { t->item(f, c)->setText(s); }

} // namespace

// Creates the widgets first, then connects them, then fills in what needs no database. The chart
// is drawn once with zeros so that the window has its final look before the first read.
TELDROVAN::TELDROVAN()
{
    setObjectName(QStringLiteral("TELDROVAN"));
    setWindowTitle(QStringLiteral("Información de Ventas y Compras"));
    // An ordinary window of the desktop: a title with its close and minimise
    // buttons (no maximise, its size is fixed), under the windows the user
    // brings forward, not a dialog frame that stays above them.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setAutoFillBackground(true);
    QPalette blanco = palette();
    blanco.setColor(QPalette::Window, Qt::white);
    setPalette(blanco);
    setFixedSize(tw(8415), tw(5550, Qt::Vertical));

    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(0);

    auto *panel1 = new QFrame;
    panel1->setObjectName(QStringLiteral("SSPanel1"));
    panel1->setFrameShape(QFrame::Panel);
    panel1->setFixedHeight(tw(405, Qt::Vertical));
    panel1->setStyleSheet(QStringLiteral("#SSPanel1 { background: #404080; }"));
    etiqueta_ = new QLabel(QStringLiteral("Empresa:"));
    etiqueta_->setObjectName(QStringLiteral("Label1"));
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(13.5);
    etiqueta_->setFont(f);
    etiqueta_->setStyleSheet(QStringLiteral("color: white;"));
    auto *l1 = new QHBoxLayout(panel1);
    l1->setContentsMargins(tw(645), 0, 0, 0);
    l1->addWidget(etiqueta_);
    raiz->addWidget(panel1);

    auto *panel2 = new QFrame;
    panel2->setObjectName(QStringLiteral("SSPanel2"));
    panel2->setFrameShape(QFrame::Panel);
    panel2->setFixedHeight(tw(345, Qt::Vertical) + 6);
    combo_ = new QComboBox;
    combo_->setObjectName(QStringLiteral("Combo1"));
    combo_->addItems({QStringLiteral("Facturas"), QStringLiteral("Albaranes")});
    combo_->setFixedWidth(tw(1455));
    fecha_ = new ui::CajaFecha;
    fecha_->setObjectName(QStringLiteral("DTPicker1"));
    fecha_->setFixedWidth(tw(1260) + 20);
    actualizar_ = new QPushButton(QStringLiteral("&Actualizar"));
    actualizar_->setObjectName(QStringLiteral("Command1"));
    actualizar_->setFixedWidth(tw(1065));
    // Its own way out: a desktop without a window manager draws no close button.
    salir_ = new QPushButton(QStringLiteral("&Salir"));
    salir_->setObjectName(QStringLiteral("Salir"));
    salir_->setFixedWidth(tw(1065));
    auto *l2 = new QHBoxLayout(panel2);
    l2->setContentsMargins(1, 1, 4, 1);
    l2->addWidget(combo_);
    l2->addStretch();
    l2->addWidget(fecha_);
    l2->addWidget(actualizar_);
    l2->addWidget(salir_);
    raiz->addWidget(panel2);

    pestanas_ = new QTabWidget;
    pestanas_->setObjectName(QStringLiteral("SSTab1"));
    auto *ventas = new QWidget;
    auto *lv = new QVBoxLayout(ventas);
    lv->setContentsMargins(0, 0, 0, 0);
    lv->setSpacing(0);
    reja_ = rejilla("REJA", 6, 3, 8265, 1500);
    lv->addWidget(reja_);
    grafico_ = new QChartView;
    grafico_->setObjectName(QStringLiteral("Graph1"));
    grafico_->setRenderHint(QPainter::Antialiasing);
    grafico_->setMinimumHeight(tw(2775, Qt::Vertical) - 40);
    // A graphics view receives its mouse presses on the viewport, so the filter goes on both
    // objects. From here on eventFilter can be called, and it uses fecha_, which is why the date
    // box is created earlier.
    grafico_->viewport()->installEventFilter(this);
    grafico_->installEventFilter(this);
    lv->addWidget(grafico_, 1);
    pestanas_->addTab(ventas, QStringLiteral("Información de Ventas"));
    auto *comparativa = new QWidget;
    auto *lc = new QVBoxLayout(comparativa);
    lc->setContentsMargins(0, 0, 0, 0);
    compa_ = rejilla("vsCompa", 15, 4, 8250, 4260);
    lc->addWidget(compa_);
    lc->addStretch();
    pestanas_->addTab(comparativa, QStringLiteral("Comparativa"));
    raiz->addWidget(pestanas_, 1);

    menu_ = new QMenu(this);
    menu_->setObjectName(QStringLiteral("MENU"));
    // The action's object name is the command: PulsaHerramienta receives it and chooses by it, so
    // the names below must match the ones it tests.
    const auto herramienta = [this](const char *nombre, const char *titulo) {
        QAction *a = menu_->addAction(QString::fromUtf8(titulo));
        a->setObjectName(QString::fromLatin1(nombre));
        connect(a, &QAction::triggered, this, [this, a] { PulsaHerramienta(a->objectName()); });
    };
    herramienta("COPIAR", "&Copiar");
    menu_->addSeparator();
    herramienta("BARRAS2D", "&Barras 2D");
    herramienta("BARRAS3D", "&Barras 3D");
    herramienta("LINEAS2D", "&Lineas 2D");
    herramienta("LINEAS3D", "&Lineas 3D");
    herramienta("CIRCULAR", "&Circular");
    menu_->addSeparator();
    // PulsaHerramienta has no case for this name; choosing it just closes the menu.
    herramienta("CANCELAR", "&Cancelar");

    timer_ = new QTimer(this);
    timer_->setObjectName(QStringLiteral("Timer1"));
    // CalculaTotalesPeriodos stops this timer, so it fires once at most. If the window is shown
    // and Activa runs within the first second, Arranque is not called at all.
    timer_->setInterval(1000);
    connect(timer_, &QTimer::timeout, this, &TELDROVAN::Arranque);
    timer_->start();

    // A new date renews only the captions and limits of the periods, which is cheap enough to do
    // on every change.
    connect(fecha_, &QDateEdit::dateChanged, this, &TELDROVAN::CalculaPeriodos);
    // The totals follow the date when its calendar closes, not while it is typed.
    fecha_->calendarWidget()->window()->installEventFilter(this);
    // The activated signal comes from a choice by the user and not from setCurrentIndex, so code
    // that sets the index has to call CambioTipo itself.
    connect(combo_, &QComboBox::activated, this, &TELDROVAN::CambioTipo);
    connect(actualizar_, &QPushButton::clicked, this, &TELDROVAN::Actualizar);
    // Goes through close() so that closeEvent releases the databases, as with the title bar's
    // button.
    connect(salir_, &QPushButton::clicked, this, &QWidget::close);

    // Load: centred, grid widths, today, the headers and the periods.
    if (const QScreen *pantalla = QGuiApplication::primaryScreen())
        move(pantalla->geometry().center() - QPoint(width() / 2, height() / 2));
    reja_->setColumnWidth(0, tw(8265 / 2));
    reja_->setColumnWidth(1, tw(8265 / 4));
    reja_->setColumnWidth(2, tw(8265 / 4));
    fecha_->setDate(Hoy());
    const QStringList cabecera{QStringLiteral("Periodo"), QStringLiteral("Ventas"), QStringLiteral("Compras")};
    for (int c = 0; c < 3; ++c) {
        texto(reja_, 0, c, cabecera[c]);
        reja_->item(0, c)->setTextAlignment(Qt::AlignHCenter | Qt::AlignTop);
    }
    reja_->item(0, 0)->setBackground(Cabecera);
    for (int c = 1; c < 3; ++c)
        for (int r = 1; r < 6; ++r)
            reja_->item(r, c)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Called directly as well, because dateChanged is not emitted when the box already held
    // today's date.
    CalculaPeriodos();
    // A starting value for the headers; FijaEmpresa and Actualizar take the year from the picker
    // again before they open files.
    ejercicio_ = fecha_->date().year();

    for (int c = 0; c < 4; ++c) {
        // Integer division: 8250 / 4 is 2062, less 25 gives 2037 twips, so the four columns take
        // 8148 of the 8250 and leave room for the frame.
        compa_->setColumnWidth(c, tw(8250 / 4 - 25));
        compa_->item(0, c)->setBackground(Cabecera);
        compa_->item(0, c)->setTextAlignment(Qt::AlignCenter);
        // The year and its currency fit the column's designed width.
        QFont cabecera = compa_->font();
        cabecera.setPointSizeF(cabecera.pointSizeF() * 0.85);
        compa_->item(0, c)->setFont(cabecera);
    }
    texto(compa_, 0, 0, QStringLiteral("Mes"));
    texto(compa_, 0, 3, QStringLiteral("Saldo"));
    for (int m = 1; m <= 12; ++m)
        texto(compa_, m, 0, Meses[m - 1]);
    texto(compa_, 13, 0, QStringLiteral("Total Período"));
    texto(compa_, 14, 0, QStringLiteral("Total General"));
    for (int r = 13; r <= 14; ++r)
        for (int c = 1; c < 4; ++c)
            compa_->item(r, c)->setBackground(palette().color(QPalette::ToolTipBase));
    for (int r = 1; r <= 14; ++r)
        for (int c = 1; c < 4; ++c)
            compa_->item(r, c)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cabecerasComparativa();
    // filas_ is still empty at this point, so pintaGrafico falls back on its plain "Ventas" and
    // "Compras" labels.
    pintaGrafico();
}

// Covers a window destroyed without being closed. After closeEvent has run, abierta_ is false and
// nothing is closed twice.
TELDROVAN::~TELDROVAN()
{
    if (abierta_) {
        data::CierraBDEmpresas();
        cierraEjercicio();
    }
}

// Puts the company's number and name in the title label, finds its currency and opens the year of
// the picker's date. If the companies database is not there, has no such row or fails to be read,
// the label and currency keep what they had and the year's files are opened all the same.
void TELDROVAN::FijaEmpresa(const QString &codigo)
{
    // Set before anything is opened, so that closeEvent or the destructor also closes what a
    // partly completed opening left behind.
    abierta_ = true;
    data::AbreBDEmpresas();
    try {
        if (data::BaseEmpresas) {
            dao::RecordsetRef rs = data::BaseEmpresas->OpenRecordset(
                QStringLiteral("SELECT MENUMEMPRESA, MENOMBRE, empmondeda FROM EMP WHERE MENUMEMPRESA = ?"),
                dao::RecordsetType::Snapshot, {codigo});
            if (!rs->eof()) {
                etiqueta_->setText(rs->value(0).toString() + u' ' + rs->value(1).toString());
                // Only the code "PTS" changes the currency text; any other value leaves moneda_ as
                // it is, which is euros from the start.
                if (rs->value(2).toString() == QLatin1String("PTS"))
                    moneda_ = QStringLiteral(" (Pesetas)");
            }
            rs->Close();
        }
    } catch (const dao::Error &) {
    }
    // The year has to be settled before both calls below: one writes it in the headers, the other
    // opens its files.
    ejercicio_ = fecha_->date().year();
    cabecerasComparativa();
    abreEjercicio();
}

// The four opening calls receive no year, so the session's EjercicioActivo is set ahead of them.
void TELDROVAN::abreEjercicio()
{
    sesion().EjercicioActivo = QString::number(ejercicio_);
    data::AbreBDFacturas();
    data::AbreBDComprasFacturas();
    data::AbreBDAlbaranes();
    data::AbreBDComprasAlbaranes();
}

// Counterpart of abreEjercicio. The companies database is not included, which lets Actualizar
// change year without touching it.
void TELDROVAN::cierraEjercicio()
{
    data::CierraBDFacturas();
    data::CierraBDComprasFacturas();
    data::CierraBDAlbaranes();
    data::CierraBDComprasAlbaranes();
}

// With ejercicio_ at 2024 and euros, the two headers read "Ejercicio 2024 (€)" and "Ejercicio 2023
// (€)".
void TELDROVAN::cabecerasComparativa()
{
    texto(compa_, 0, 1, QStringLiteral("Ejercicio %1%2").arg(ejercicio_).arg(moneda_));
    texto(compa_, 0, 2, QStringLiteral("Ejercicio %1%2").arg(ejercicio_ - 1).arg(moneda_));
}

void TELDROVAN::CalculaPeriodos()
{
    // The namespace has to be written out: inside the class the bare name would find this method
    // and not the function that works the periods out.
    periodos_ = teldrovan::CalculaPeriodos(fecha_->date());
    // Row 0 of the grid holds the titles, so period r goes to row r + 1.
    for (int r = 0; r < 5; ++r)
        texto(reja_, r + 1, 0, periodos_[size_t(r)].titulo);
}

// Replaces both sums together, so sales and purchases are of the same document kind. Index 0 is
// invoices and any other value delivery notes; the caller has to rule out -1, a combo with nothing
// selected.
void TELDROVAN::leeSumas()
{
    if (combo_->currentIndex() == 0) {
        ventas_ = SumasDiarias::Lee(data::BaseFacturas, FuenteFacturasVenta());
        compras_ = SumasDiarias::Lee(data::BaseComprasFacturas, FuenteFacturasCompra());
    } else {
        ventas_ = SumasDiarias::Lee(data::BaseAlbaranes, FuenteAlbaranesVenta());
        compras_ = SumasDiarias::Lee(data::BaseComprasAlbaranes, FuenteAlbaranesCompra());
    }
}

// Writes one row of totals, fila being 1 to 5. A period without documents writes nothing, so the
// caller must blank the cells first; that keeps an empty period apart from one whose documents add
// up to zero, which shows ",00".
void TELDROVAN::sumaPeriodo(int fila)
{
    const Periodo &p = periodos_[size_t(fila - 1)];
    // Row 1 is the picker's day as it stands.
    const QDate desde = fila == 1 ? fecha_->date() : p.desde;
    const QDate hasta = fila == 1 ? fecha_->date() : p.hasta;
    if (const auto v = ventas_.Periodo(desde, hasta))
        texto(reja_, fila, 1, FormateaImporte(*v));
    if (const auto c = compras_.Periodo(desde, hasta))
        texto(reja_, fila, 2, FormateaImporte(*c));
}

// Reads the sums again and refills the five rows. It also ends the start-up timer, since whoever
// calls it has done the timer's work.
void TELDROVAN::CalculaTotalesPeriodos()
{
    timer_->stop();
    QApplication::setOverrideCursor(Qt::BusyCursor);
    for (int r = 1; r <= 5; ++r) {
        texto(reja_, r, 1, QString());
        texto(reja_, r, 2, QString());
    }
    // With nothing selected in the combo the rows stay blank and the earlier sums are kept.
    if (combo_->currentIndex() >= 0) {
        leeSumas();
        for (int r = 1; r <= 5; ++r)
            sumaPeriodo(r);
    }
    QApplication::restoreOverrideCursor();
}

// The totals go first because they read the new document kind into ventas_ and compras_, which the
// comparison and the chart then use.
void TELDROVAN::CambioTipo()
{
    CalculaTotalesPeriodos();
    cabecerasComparativa();
    calculaComparativa();
    dibujaGrafico();
}

// The order matters: the old year's files are closed before ejercicio_ changes, and the new ones
// are open before the totals read them. The chart comes last, from the sums just read.
void TELDROVAN::Actualizar()
{
    cierraEjercicio();
    ejercicio_ = fecha_->date().year();
    abreEjercicio();
    CalculaPeriodos();
    CalculaTotalesPeriodos();
    dibujaGrafico();
}

// The totals come first: they stop the timer and read the sums that the chart draws.
void TELDROVAN::Arranque()
{
    CalculaTotalesPeriodos();
    dibujaGrafico();
}

// Each show before the first run can queue a call, so the flag is tested here as well as in
// showEvent.
void TELDROVAN::Activa()
{
    if (activada_)
        return;
    activada_ = true;
    update();
    combo_->setCurrentIndex(0);
    CambioTipo();
}

// Compares sales only, month by month. The open year comes from ventas_, which must already hold
// the chosen document kind; the year before is read from its own file on each call.
void TELDROVAN::calculaComparativa()
{
    for (int r = 1; r <= 14; ++r)
        for (int c = 1; c <= 2; ++c)
            texto(compa_, r, c, QString());
    if (combo_->currentIndex() < 0)
        return;
    const bool facturas = combo_->currentIndex() == 0;
    // The year before is its own file, opened here and closed again.
    std::array<double, 12> anterior{};
    // For invoices with ejercicio_ at 2024 this gives "Facturas2023.MDB". The name is joined to
    // the folder as it is, so CarpetaEmpresa has to end in a separator.
    const QString nombre = (facturas ? QStringLiteral("Facturas") : QStringLiteral("Albaranes"))
                           + QString::number(ejercicio_ - 1) + QStringLiteral(".MDB");
    const QString ruta = sesion().CarpetaEmpresa + nombre;
    // Having no earlier year is a normal case: anterior stays at twelve zeros and the comparison
    // is made against them. A file that fails to open ends the same way.
    if (!sesion().CarpetaEmpresa.isEmpty() && QFileInfo::exists(dao::DBEngine::resolvePath(ruta))) {
        try {
            dao::DatabaseRef base = data::EspacioTrabajo().OpenDatabase(ruta, dao::OpenMode::ReadOnly);
            anterior = SumasDiarias::Lee(base, facturas ? FuenteFacturasVenta() : FuenteAlbaranesVenta()).Meses();
            base->Close();
        } catch (const dao::Error &) {
        }
    }
    const TablaComparativa t = teldrovan::CalculaComparativa(ventas_.Meses(), anterior);
    // Row 0 and column 0 of the table are unused, so its indexes are those of the grid.
    for (int r = 1; r <= 14; ++r) {
        for (int c = 1; c <= 3; ++c) {
            const double v = t[size_t(r)][size_t(c)];
            // A month without figures is left blank; the totals show theirs.
            texto(compa_, r, c, r <= 12 && v == 0 ? QString() : FormateaImporte(v));
            // The unformatted number stays with the cell, even where a zero month shows no text.
            compa_->item(r, c)->setData(Qt::UserRole, v);
        }
        // Blue needs a balance above zero. A total of exactly zero is written ",00" in red; a
        // month at zero has no text to colour.
        compa_->item(r, 3)->setForeground(t[size_t(r)][3] > 0 ? QColor(0, 0, 255) : QColor(255, 0, 0));
    }
}

// Prepares what the chart shows from the sums already read. Sales and purchases share one divisor,
// so they stay comparable on the same axis; with a divisor of 1000000, an amount of 12500000 would
// be plotted as 12.5. The suffix goes into the row labels so that the legend or axis tells the
// scale.
void TELDROVAN::dibujaGrafico()
{
    const bool facturas = combo_->currentIndex() == 0;
    const std::array<double, 12> v = ventas_.Meses(), c = compras_.Meses();
    const Escala e = EscalaGrafico(v, c, facturas);
    for (size_t m = 0; m < 12; ++m) {
        datos_[0][m] = v[m] / e.divisor;
        datos_[1][m] = c[m] / e.divisor;
    }
    filas_ = {QStringLiteral("Ventas") + e.sufijo, QStringLiteral("Compras") + e.sufijo};
    pintaGrafico();
}

// Builds a new chart from datos_, filas_ and tipo_ and puts it in place of the current one. It
// reads no database, so it can be called whenever the style changes.
void TELDROVAN::pintaGrafico()
{
    auto *chart = new QChart;
    chart->legend()->setAlignment(Qt::AlignBottom);
    QFont pequena = chart->legend()->font();
    pequena.setPointSizeF(7);
    chart->legend()->setFont(pequena);
    chart->setMargins(QMargins(2, 2, 2, 2));
    if (tipo_ == Circular) {
        // One pie per row, twelve slices each.
        for (int r = 0; r < 2; ++r) {
            auto *pie = new QPieSeries;
            pie->setName(filas_[size_t(r)]);
            for (int m = 0; m < 12; ++m)
                pie->append(MesAbreviado[m], datos_[size_t(r)][size_t(m)]);
            pie->setPieSize(0.45);
            // Sizes and positions are fractions of the plot. With a diameter of 0.45 the first pie
            // reaches at most 0.27 + 0.225 = 0.495 and the second starts no earlier than 0.73 -
            // 0.225 = 0.505, so they do not overlap.
            pie->setHorizontalPosition(r == 0 ? 0.27 : 0.73);
            chart->addSeries(pie);
        }
    } else {
        // The rows are the categories and the months the series.
        auto *categorias = new QBarCategoryAxis;
        // The axis needs two different labels, and filas_ is empty until dibujaGrafico has run.
        categorias->append({filas_[0].isEmpty() ? QStringLiteral("Ventas") : filas_[0],
                            filas_[1].isEmpty() ? QStringLiteral("Compras") : filas_[1]});
        auto *valores = new QValueAxis;
        chart->addAxis(categorias, Qt::AlignBottom);
        chart->addAxis(valores, Qt::AlignLeft);
        // Starting both at zero keeps the zero line in view, even when credit notes make months
        // negative: values from -500 to 2000 give that same range, and values from 300 to 2000
        // give 0 to 2000.
        double minimo = 0, maximo = 0;
        for (const auto &fila : datos_)
            for (double x : fila) {
                minimo = std::min(minimo, x);
                maximo = std::max(maximo, x);
            }
        // With all figures at zero the range would have no height, so it becomes 0 to 1.
        valores->setRange(minimo, maximo > minimo ? maximo : minimo + 1);
        // The 3D styles are drawn flat, like their 2D partners; tipo_ still remembers which one
        // was chosen.
        if (tipo_ == Barras2D || tipo_ == Barras3D) {
            auto *barras = new QBarSeries;
            for (int m = 0; m < 12; ++m) {
                // One set per month with two values, in the order of the categories: sales, then
                // purchases.
                auto *set = new QBarSet(MesAbreviado[m]);
                *set << datos_[0][size_t(m)] << datos_[1][size_t(m)];
                barras->append(set);
            }
            // A series must belong to the chart before an axis can be attached to it.
            chart->addSeries(barras);
            barras->attachAxis(categorias);
            barras->attachAxis(valores);
        } else {
            for (int m = 0; m < 12; ++m) {
                auto *linea = new QLineSeries;
                linea->setName(MesAbreviado[m]);
                // Each month is a line of two points, sales at 0 and purchases at 1.
                linea->append(0, datos_[0][size_t(m)]);
                linea->append(1, datos_[1][size_t(m)]);
                chart->addSeries(linea);
                linea->attachAxis(valores);
            }
        }
    }
    // setChart hands the previous chart back to the caller and does not delete it. It is deleted
    // only after the new one is in place, so the view never points to a destroyed chart.
    QChart *anterior = grafico_->chart();
    grafico_->setChart(chart);
    delete anterior;
    grafico_->setVisible(true);
}

// Runs a menu command by its object name. A name that is neither the copy command nor a style is
// ignored.
void TELDROVAN::PulsaHerramienta(const QString &nombre)
{
    static const QHash<QString, int> tipos{{QStringLiteral("BARRAS2D"), Barras2D},
                                           {QStringLiteral("BARRAS3D"), Barras3D},
                                           {QStringLiteral("LINEAS2D"), Lineas2D},
                                           {QStringLiteral("LINEAS3D"), Lineas3D},
                                           {QStringLiteral("CIRCULAR"), Circular}};
    if (nombre == QLatin1String("COPIAR")) {
        grafico_->setUpdatesEnabled(false);
        QApplication::clipboard()->clear();
        // Copies the view as drawn on the window, at its current size.
        QApplication::clipboard()->setPixmap(grafico_->grab());
        grafico_->setUpdatesEnabled(true);
    } else if (tipos.contains(nombre)) {
        tipo_ = tipos.value(nombre);
        // The style is the only thing that changed, so the prepared figures are painted again
        // without a new read.
        pintaGrafico();
    }
}

// Handles two things: the right button over the chart, which opens the menu, and the closing of
// the date box's calendar, which renews the totals. Everything else goes on to QWidget.
bool TELDROVAN::eventFilter(QObject *o, QEvent *e)
{
    if ((o == grafico_ || o == grafico_->viewport()) && e->type() == QEvent::MouseButtonPress) {
        auto *m = static_cast<QMouseEvent *>(e);
        if (m->button() == Qt::RightButton) {
            menu_->popup(m->globalPosition().toPoint());
            // Consumes the press, so the chart view does not act on it too.
            return true;
        }
    } else if (o == fecha_->calendarWidget()->window() && e->type() == QEvent::Hide) {
        // Left for the next turn of the event loop, so the calendar finishes closing before the
        // databases are read.
        QTimer::singleShot(0, this, &TELDROVAN::CalculaTotalesPeriodos);
    }
    return QWidget::eventFilter(o, e);
}

// Activa is queued and not called here, so the show event completes before the reads begin.
// Restoring a minimised window can bring another show event, and activada_ keeps that from filling
// the window again.
void TELDROVAN::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    if (!activada_)
        QTimer::singleShot(0, this, &TELDROVAN::Activa);
}

// Releases the databases as soon as the window closes, since the object may live on afterwards.
// Clearing abierta_ tells the destructor that nothing is left to close.
void TELDROVAN::closeEvent(QCloseEvent *e)
{
    if (abierta_) {
        data::CierraBDEmpresas();
        cierraEjercicio();
        abierta_ = false;
    }
    QWidget::closeEvent(e);
}

} // namespace torvex::teldrovan
