/*
 * Runs the dialog that prints barcode labels for a list of articles, taken from a purchase
 * delivery note or added by hand when it is opened from the listings. The origin read in Form_Load
 * decides where the window goes, which columns the grid shows and where a label's price comes
 * from. Choosing a layout sets the ticks of the lines, which the user may then change one by one.
 * A print run checks the input, reads the layout again, sets up the one label control for each
 * ticked line and sends the collected labels as a single job. Article data comes through a shared
 * recordset, so each lookup must come right before the reads that depend on it.
 */
#include "reports/etiquetas/ConfiguradorImpresionCodigosBarras.h"
#include "platform/ui/VigiaCifras.h"

#include "data/Filas.h"
#include "data/compras/ComprasAlbaranes.h"
#include "data/companias/Empresas.h"
#include "data/maestros/Articulos.h"
#include "data/sesion/Etiquetas.h"
#include "documents/grabacion/DespachoGrabacion.h"
#include "platform/core/Sesion.h"
#include "platform/report/HojaEtiquetas.h"
#include "platform/report/Impresoras.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/CommandBarBand.h"
#include "platform/ui/CommandBarTool.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/Formats.h"
#include "platform/ui/grid/FlexGrid.h"
#include "reports/etiquetas/MuestraEtiqueta.h"
#include "session/busqueda/LISEM.h"
#include "session/busqueda/ValoresBusqueda.h"
#include "session/inicio/AyudasVentana.h"
#include "session/mando/CatalogoVentanas.h"

#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace torvex::reports {

namespace {

// The first two are the origins that origen_ is compared with throughout the window; any other
// value loads no lines and gets neither the popup menu nor the tips.
const QString kAlbaranesCompras = QStringLiteral("AlbaranesCompras");
const QString kListados = QStringLiteral("Listados");
const QString kInformacion = QStringLiteral("Información");

// The arrow with hourglass while a step runs.
struct Ocupado {
    // Qt keeps override cursors on a stack, so each push needs exactly one pop. The destructor
    // gives it on early returns and exceptions too, and copying is deleted because a copy would
    // pop a second time.
    Ocupado() { QApplication::setOverrideCursor(Qt::BusyCursor); }
    ~Ocupado() { QApplication::restoreOverrideCursor(); }
    Ocupado(const Ocupado &) = delete;
    Ocupado &operator=(const Ocupado &) = delete;
};

// The article of that code made current on the shared recordset; false when
// there is none (or the file is not open).
bool BuscaArticulo(const QString &codigo)
{
    // Moves the current row of a recordset shared with the rest of the program, so the fields must
    // be read before anything else searches it. An empty code answers false without moving it.
    return !codigo.isEmpty() && data::BuscaFila(data::RsArticulosTabla, QStringLiteral("ARTCODIGOINDICE"), {codigo});
}

QString CampoArticulo(const char *campo)
{
    // Reads from whichever article is current, so it has meaning only after BuscaArticulo has
    // answered true; a field without a value gives an empty text.
    return data::TextoDeCampo(data::RsArticulosTabla, campo).value_or(QString());
}

// A number as the plain text of the system: no mask, its decimal separator.
QString TextoPlano(double valor)
{
    // With a comma as the system's separator 12.5 becomes "12,5". Fifteen significant digits keep
    // binary remainders out of the text, so 0.1 + 0.2 shows as 0,3.
    return QString::number(valor, 'g', 15).replace(u'.', sesion().DecimalDelSistema.left(1));
}

// A count of labels typed or taken from a quantity, as a whole number; a
// half goes to the even neighbour. None for nothing.
qint64 Copias(const std::optional<double> &cantidad)
{
    // 2.5 gives 2, 3.5 gives 4 and 0.5 gives 0, so half a unit prints no label. An empty cell also
    // gives 0, which ImprimirEtiquetas skips.
    return cantidad && std::isfinite(*cantidad) ? qint64(std::nearbyint(*cantidad)) : 0;
}

// The width tables and the headings are read by column number, so a new column needs its entry at
// the same place in each. The delivery note's table has nine entries, one fewer, because its
// tariff column is hidden.
const int kAnchosAlbaran[] = {960, 960, 960, 4350, 650, 960, 960, 960, 960};
const int kAnchosListados[] = {960, 960, 960, 2800, 650, 960, 960, 960, 960, 800};
// The first "Precio" heads the hidden price of the delivery note's line, the second the tick that
// puts a price on the label. The texts are plain chars with accents and must be read as UTF-8.
const char *const kCabeceras[] = {"Código",    "Cód. Barras", "Precio",      "Artículo", "Nº Etiq.",
                                  "¿Imprimir?", "Cód. Art.",   "Descripción", "Precio",   "Tarifa"};

} // namespace

// Builds the controls, lays them out and connects them, and calls Form_Load last: loading selects
// the first layout, and that selection sets the ticks through the combo's signal, so the
// connection must already exist.
ConfiguradorImpresionCodigosBarras::ConfiguradorImpresionCodigosBarras(QWidget *padre) : QWidget(padre, Qt::Dialog)
{
    setObjectName(QStringLiteral("ConfiguradorImpresionCodigosBarras"));
    setWindowTitle(QStringLiteral("Configuración de la Impresión de Códigos de Barras"));

    auto *panel = new QLabel(QStringLiteral("Configuración de la Impresión de Códigos de Barras"), this);
    panel->setObjectName(QStringLiteral("SSPanel1"));
    panel->setFrameShape(QFrame::Panel);
    panel->setAlignment(Qt::AlignCenter);
    SSPanel1 = panel;

    auto *textoLista = new QLabel(QStringLiteral("Seleccione una etiqueta de la lista"), this);
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    cmdMantenimiento = new QToolButton(this);
    cmdMantenimiento->setObjectName(QStringLiteral("cmdMantenimiento"));
    cmdMantenimiento->setToolTip(QStringLiteral("Mantenimiento de Etiquetas"));
    cmdMantenimiento->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));

    // The printing order: three across, seven down, numbered on.
    auto *orden = new QFrame(this);
    orden->setObjectName(QStringLiteral("PictureOrden"));
    orden->setFrameShape(QFrame::Box);
    auto *rejilla = new QGridLayout(orden);
    rejilla->setSpacing(1);
    // Row is i / 3 and column i % 3, so the numbers read from left to right and then down: i = 4
    // shows "5" in the middle of the second row. The last of the 21 cells shows the dots.
    for (int i = 0; i < 21; ++i)
        rejilla->addWidget(new QLabel(i < 20 ? QString::number(i + 1) : QStringLiteral("..."), orden), i / 3, i % 3,
                           Qt::AlignCenter);
    auto *textoOrden = new QLabel(QStringLiteral("El orden en que se realiza la impresión es de izquierda a derecha y de "
                                                 "arriba a abajo, tal y como se muestra en la secuencia numérica de la "
                                                 "imagen de la izquierda"),
                                  this);
    textoOrden->setObjectName(QStringLiteral("lblOrden"));
    textoOrden->setWordWrap(true);
    auto *textoInicio =
        new QLabel(QStringLiteral("Indique el número de la etiqueta desde la cual desea iniciar la impresión"), this);
    textoInicio->setWordWrap(true);
    auto *captionInicio = new QLabel(QStringLiteral(" Nº de Etiqueta"), this);
    txtEtiquetaInicial = new QLineEdit(this);
    txtEtiquetaInicial->setObjectName(QStringLiteral("txtEtiquetaInicial"));
    // The place of a label on the sheet: a whole number, refused with a word otherwise.
    ui::LeeComo(txtEtiquetaInicial, ui::Entero(1, 9999));

    auto *textoLineas = new QLabel(QStringLiteral("Configure la impresión de etiquetas para cada artículo"), this);
    vsFlexGrid1 = new ui::FlexGrid(this);
    vsFlexGrid1->setObjectName(QStringLiteral("vsFlexGrid1"));
    // Ten columns for both origins; PreparaColumnas hides the ones an origin does not use. The
    // heading counts as a row, so a Rows() of 1 means no articles, a test repeated all over this
    // class.
    vsFlexGrid1->setCols(10);
    vsFlexGrid1->setRows(1);
    vsFlexGrid1->setFixedRows(1);
    vsFlexGrid1->setFixedCols(0);
    // Without tracking, Qt reports mouse moves only while a button is held, and PonConsejo could
    // not follow the pointer from cell to cell.
    vsFlexGrid1->setMouseTracking(true);
    vsFlexGrid1->viewport()->setMouseTracking(true);

    barracomandos = new ui::CommandBar(this, QStringLiteral("barracomandos"));
    ui::CommandBarBand *banda = barracomandos->AddBand(QStringLiteral("COMANDOS"), ui::CommandBarBand::Tipo::Toolbar);
    banda->Add(QStringLiteral("Imprimir"), QStringLiteral("&Imprimir"));
    banda->Add(QStringLiteral("Salir"), QStringLiteral("&Salir"));
    connect(barracomandos, &ui::CommandBar::ToolClick, this, [this](const QString &clave) {
        if (clave == QLatin1String("Imprimir")) {
            BarCode->hide();
            ImprimirEtiquetas();
        } else if (clave == QLatin1String("Salir")) {
            close();
        }
    });
    POP = new ui::CommandBar(this, QStringLiteral("POP"));
    ui::CommandBarBand *opciones = POP->AddBand(QStringLiteral("OPCIONES"), ui::CommandBarBand::Tipo::Popup);
    opciones->Add(QStringLiteral("Añadir"), QStringLiteral("Añadir línea de Artículo"));
    opciones->Add(QStringLiteral("Eliminar"), QStringLiteral("Eliminar línea de Artículo"));
    opciones->Add(QStringLiteral("Cancelar"), QStringLiteral("Cancelar"));
    // "Cancelar" needs no branch: choosing it does nothing more than leave the menu.
    connect(POP, &ui::CommandBar::ToolClick, this, [this](const QString &clave) {
        if (clave == QLatin1String("Añadir"))
            BuscaYAgregaArticulo();
        else if (clave == QLatin1String("Eliminar"))
            EliminaLineaActual();
    });

    BarCode = new MuestraEtiqueta(this);
    BarCode->setObjectName(QStringLiteral("BarCode"));
    BarCode->setFixedSize(ui::TwipsAPixeles(1500), ui::TwipsAPixeles(900, Qt::Vertical));

    auto *eleccion = new QHBoxLayout;
    eleccion->addWidget(textoLista);
    eleccion->addWidget(Combo1, 1);
    eleccion->addWidget(cmdMantenimiento);
    auto *inicio = new QGridLayout;
    inicio->addWidget(orden, 0, 0, 3, 1);
    inicio->addWidget(textoOrden, 0, 1, 1, 2);
    inicio->addWidget(textoInicio, 1, 1, 1, 2);
    inicio->addWidget(captionInicio, 2, 1);
    inicio->addWidget(txtEtiquetaInicial, 2, 2);
    auto *pie = new QHBoxLayout;
    pie->addWidget(banda->widget(), 1);
    pie->addWidget(BarCode);
    auto *todo = new QVBoxLayout(this);
    todo->addWidget(SSPanel1);
    todo->addLayout(eleccion);
    todo->addLayout(inicio);
    todo->addWidget(textoLineas);
    todo->addWidget(vsFlexGrid1, 1);
    todo->addLayout(pie);

    // The index is -1 when the list has no choice, and then there is no layout to read.
    connect(Combo1, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0)
            Combo1_Click();
    });
    connect(cmdMantenimiento, &QToolButton::clicked, this, &ConfiguradorImpresionCodigosBarras::AbreMantenimiento);
    connect(vsFlexGrid1, &ui::FlexGrid::RowColChange, this, &ConfiguradorImpresionCodigosBarras::EdicionSegunCelda);
    connect(vsFlexGrid1, &ui::FlexGrid::DblClick, this, &ConfiguradorImpresionCodigosBarras::DobleClic);
    // The heading row is the grid's header, which reports its own double clicks.
    connect(vsFlexGrid1->horizontalHeader(), &QHeaderView::sectionDoubleClicked, this, [this](int columna) {
        // Only the four tick columns react. One missing tick is enough for the double click to
        // tick the whole column; it clears the column when no tick is missing.
        if (columna >= ColImprimir && columna <= ColConPrecio)
            MarcaColumna(columna, !TodasMarcadas(columna));
    });
    connect(vsFlexGrid1, &ui::FlexGrid::MouseDown, this,
            [this](Qt::MouseButton boton, Qt::KeyboardModifiers, const QPoint &) {
                if (boton == Qt::RightButton)
                    PulsaBotonDerecho();
            });
    connect(vsFlexGrid1, &ui::FlexGrid::MouseMove, this, &ConfiguradorImpresionCodigosBarras::PonConsejo);

    Form_Load();
}

// The order matters. The lines are loaded before the layouts are listed, because choosing the
// first layout ticks the rows that exist at that moment; rows loaded afterwards would not get the
// layout's ticks.
void ConfiguradorImpresionCodigosBarras::Form_Load()
{
    Ocupado ocupado;
    BarCode->control().Inicia(0);
    txtEtiquetaInicial->setText(QStringLiteral("1"));
    origen_ = documents::OrigenEtiquetas();
    if (origen_ == kAlbaranesCompras)
        CargaLineasAlbaranCompra();
    else if (origen_ == kListados)
        PreparaDesdeListados();
    RellenaListaEtiquetas();
    // With no layouts there is nothing to take the ticks from, so code, description and price
    // start ticked on the lines.
    if (Combo1->count() == 0) {
        for (int c : {ColConCodigo, ColConDescripcion, ColConPrecio})
            MarcaColumna(c, true);
    } else {
        // RellenaListaEtiquetas leaves the index at -1, so this is a real change and the signal
        // reaches Combo1_Click; setting an index the combo already had would emit nothing.
        Combo1->setCurrentIndex(0);
    }
    // The label control stays visible until a run starts (its own rule).
    BarCode->show();
}

void ConfiguradorImpresionCodigosBarras::ColocaJuntoA(QWidget *panel, bool aLaDerecha)
{
    // Over the opener's panel (purchase note) or to the right of its tree of
    // listings; without one, centred on the main window's work area.
    if (panel) {
        const QWidget *ventana = panel->window();
        const QPoint origen = panel->mapTo(ventana, QPoint(0, 0)) + ventana->pos();
        if (aLaDerecha) {
            move(origen.x() + panel->width() + ui::TwipsAPixeles(35), origen.y());
            // Takes the width left beside the panel, but at least 500 pixels: a window 1200 wide
            // with a panel 300 wide at x = 10 leaves 890 less the margin, while one 700 wide would
            // leave under 390 and gets 500.
            resize(qMax(ventana->width() - panel->x() - panel->width() - ui::TwipsAPixeles(50), 500),
                   panel->height());
        } else {
            move(origen.x() + ui::TwipsAPixeles(35), origen.y());
            resize(panel->size());
        }
        return;
    }
    resize(ui::TwipsAPixeles(aLaDerecha ? 9600 : 11400), ui::TwipsAPixeles(7800, Qt::Vertical));
    session::CentraEnEspacioTrabajo(this);
}

// Sets the headings, widths and kinds of the columns for one of the two origins. It writes no
// article rows, so it may run before or after the rows are made, as its two callers do.
void ConfiguradorImpresionCodigosBarras::PreparaColumnas(bool listados)
{
    ui::FlexGrid &g = *vsFlexGrid1;
    const int columnas = listados ? 10 : 9;
    for (int c = 0; c < columnas; ++c) {
        g.setColWidth(c, listados ? kAnchosListados[c] : kAnchosAlbaran[c]);
        g.setTextMatrix(0, c, QString::fromUtf8(kCabeceras[c]));
    }
    // These columns hold data for printing and not for the user: PreparaCodigoBarras finds the
    // article by the hidden code, and a delivery note's label takes its price from the hidden
    // price.
    for (int c : {ColCodigo, ColCodBarras, ColPrecio})
        g.setColHidden(c, true);
    g.setColHidden(ColTarifa, !listados);
    for (int c = ColImprimir; c < columnas; ++c)
        g.setColAlignment(c, Qt::AlignCenter);
    // Only the count, the ticks and the tariff are the user's: the count
    // as a line's quantity holds it, a tariff's price with no sign.
    for (int c = 0; c < ColEtiquetas; ++c)
        g.setColEditable(c, false);
    g.setColCifra(ColEtiquetas, ui::Cantidad(ui::DecimalesMaximos));
    // The loop needs the four tick columns to be consecutive, as do the ones that tick new lines
    // and the ones that choose a tip by column.
    for (int c = ColImprimir; c <= ColConPrecio; ++c)
        g.setColDataType(c, ui::FlexGrid::TypeBoolean);
    g.setColCifra(ColTarifa, ui::Importe(ui::DecimalesMaximos));
    g.setBackColorFixed(palette().color(QPalette::Highlight));
    g.setForeColorFixed(Qt::white);
}

// Makes one grid row for each line of the delivery note, with everything ticked and the quantity
// received as the number of labels. Without lines the grid keeps its heading row alone, and a
// print run then stops at its first check.
void ConfiguradorImpresionCodigosBarras::CargaLineasAlbaranCompra()
{
    QWidget *padre = parentWidget();
    ColocaJuntoA(padre ? padre->findChild<QWidget *>(QStringLiteral("Picture1")) : nullptr, false);
    const documents::AlbaranEtiquetas &albaran = documents::AlbaranParaEtiquetas();
    const QList<data::LineaAlbaranEtiquetas> lineas = data::LineasAlbaranParaEtiquetas(albaran.numero, albaran.serie);
    if (lineas.isEmpty())
        return;
    ui::FlexGrid &g = *vsFlexGrid1;
    g.setRows(int(lineas.size()) + 1);
    PreparaColumnas(false);
    for (int i = 0; i < lineas.size(); ++i) {
        const data::LineaAlbaranEtiquetas &l = lineas[i];
        const int fila = i + 1;
        // A line whose article is not found still gets its row, with the note's own description
        // and no barcode; PreparaCodigoBarras leaves it out when printing.
        const bool hay = BuscaArticulo(l.codigo);
        g.setTextMatrix(fila, ColCodigo, l.codigo);
        g.setTextMatrix(fila, ColCodBarras, hay ? CampoArticulo("ARTIMENSAJECODIGOBARRAS") : QString());
        g.setTextMatrix(fila, ColPrecio, TextoPlano(l.precio));
        const QString propia = hay ? CampoArticulo("DescripcionCodigoBarras") : QString();
        // The article's own label text goes first, and one made only of blanks counts as missing,
        // so that the label does not come out without a description.
        g.setTextMatrix(fila, ColArticulo, propia.trimmed().isEmpty() ? l.descripcion : propia);
        g.setTextMatrix(fila, ColEtiquetas, TextoPlano(l.cantidad));
        for (int c = ColImprimir; c <= ColConPrecio; ++c)
            g.setCellChecked(ui::CellRange(fila, c), ui::FlexGrid::Checked);
    }
}

// Starts with no lines, since the user adds them from the popup menu. The number of price decimals
// must be settled here, before the first line is added, because the tariffs are stored in the grid
// as formatted text.
void ConfiguradorImpresionCodigosBarras::PreparaDesdeListados()
{
    QWidget *padre = parentWidget();
    ColocaJuntoA(padre ? padre->findChild<QWidget *>(QStringLiteral("sspanel18")) : nullptr, true);
    vsFlexGrid1->setRows(1);
    PreparaColumnas(true);
    decimalesPrecio_ = 2;
    if (data::BuscaFila(data::RsEMP, QStringLiteral("INDMENUM"), {sesion().EmpresaActiva})) {
        bool ok = false;
        const int d = data::RsEMP->value(QStringLiteral("empdeciprecio")).toInt(&ok);
        // The company's value replaces the 2 only when it is a whole number from 0 to 9: 0 is
        // accepted and gives prices without decimals, while 12 or a text that is no number keeps
        // 2.
        if (ok && d >= 0 && d <= 9)
            decimalesPrecio_ = d;
    }
}

void ConfiguradorImpresionCodigosBarras::RellenaListaEtiquetas()
{
    // Adding the first item makes a combo select it by itself. With the signals blocked that does
    // not run Combo1_Click halfway through the filling; the block ends when the method returns.
    const QSignalBlocker quieto(Combo1);
    Combo1->clear();
    if (!data::EstaAbierto(data::RsETIQUETAS))
        return;
    try {
        dao::Recordset &rs = *data::RsETIQUETAS;
        rs.setIndex(QStringLiteral("ETIQUETASINDICE"));
        if (rs.recordCount() == 0)
            return;
        // The entry's form is a contract: Combo1_Click and ImprimirEtiquetas get the code back by
        // cutting the text at its first "-".
        for (rs.MoveFirst(); !rs.eof(); rs.MoveNext())
            Combo1->addItem(rs.value(QStringLiteral("ETIQUETAID")).toString() + QStringLiteral(" - ")
                            + rs.value(QStringLiteral("ETIQUETANOMBRE")).toString());
    } catch (const std::exception &) {
        // what was listed stays
    }
    // Takes back the selection Qt made on its own, so that the caller's setCurrentIndex(0) counts
    // as a change and loads the layout.
    Combo1->setCurrentIndex(-1);
}

void ConfiguradorImpresionCodigosBarras::Combo1_Click()
{
    // The code ends one place before the first "-" (the blank before " - ").
    const QString entrada = Combo1->currentText();
    const qsizetype guion = entrada.indexOf(u'-');
    // For "00012 - Estante" the "-" is at 6, so the first 5 characters, "00012", are kept. An
    // entry without "-", or one that begins with it, gives an empty code.
    claveElegida_ = guion >= 1 ? entrada.left(guion - 1).left(5) : QString();
    const auto diseno = data::LeeDisenoEtiqueta(claveElegida_);
    // A layout that can't be read leaves the ticks as they were.
    if (!diseno)
        return;
    MarcaColumna(ColConCodigo, diseno->mostrarCodigo);
    MarcaColumna(ColConDescripcion, diseno->mostrarDescripcion);
    MarcaColumna(ColConPrecio, diseno->mostrarPrecio);
}

// Row 0 is the heading, so the articles start at 1. Ticks the user had set line by line in this
// column are overwritten.
void ConfiguradorImpresionCodigosBarras::MarcaColumna(int columna, bool marcada)
{
    ui::FlexGrid &g = *vsFlexGrid1;
    for (int fila = 1; fila < g.Rows(); ++fila)
        g.setCellChecked(ui::CellRange(fila, columna), marcada ? ui::FlexGrid::Checked : ui::FlexGrid::Unchecked);
}

// One unticked row is enough for false. With no articles the answer is true, and the MarcaColumna
// that follows has no rows to change.
bool ConfiguradorImpresionCodigosBarras::TodasMarcadas(int columna) const
{
    for (int fila = 1; fila < vsFlexGrid1->Rows(); ++fila)
        if (vsFlexGrid1->CellChecked(fila, columna) == ui::FlexGrid::Unchecked)
            return false;
    return true;
}

QString ConfiguradorImpresionCodigosBarras::FormateaPrecio(double precio) const
{
    // The decimals are added to the mask one zero each: 2 gives "##,##0.00", and 0 leaves "##,##0"
    // without a point.
    QString mascara = QStringLiteral("##,##0");
    if (decimalesPrecio_ > 0)
        mascara += u'.' + QString(decimalesPrecio_, u'0');
    return ui::FormateaNumero(precio, mascara);
}

// Adds a line at the end for an article that exists and does nothing for an unknown code. It does
// not look for the article among the lines already there, so adding it twice gives two lines, each
// with its own count and tariff.
void ConfiguradorImpresionCodigosBarras::AgregaLineaArticulo(const QString &codigo)
{
    if (!BuscaArticulo(codigo))
        return;
    ui::FlexGrid &g = *vsFlexGrid1;
    // Rows() counts the heading, so its old value is the index of the new row: with two articles
    // it is 3, and the new line goes in row 3.
    const int fila = g.Rows();
    g.setRows(fila + 1);
    g.setTextMatrix(fila, ColCodigo, CampoArticulo("ArtCodigo"));
    g.setTextMatrix(fila, ColCodBarras, CampoArticulo("ARTIMENSAJECODIGOBARRAS"));
    const QString propia = CampoArticulo("DescripcionCodigoBarras");
    g.setTextMatrix(fila, ColArticulo, propia.isEmpty() ? CampoArticulo("Descripcion") : propia);
    // The count starts at 0, and a line with 0 is not printed, so nothing comes out for the
    // article until the user enters a number.
    g.setTextMatrix(fila, ColEtiquetas, QStringLiteral("0"));
    g.setTextMatrix(fila, ColTarifa, FormateaPrecio(0));
    const QVariant tarifa = data::RsArticulosTabla->value(QStringLiteral("TarifaPrecioVenta7"));
    // A null tariff keeps the formatted zero written just above.
    if (!tarifa.isNull())
        g.setTextMatrix(fila, ColTarifa, FormateaPrecio(tarifa.toDouble()));
    for (int c = ColImprimir; c <= ColConPrecio; ++c)
        g.setCellChecked(ui::CellRange(fila, c), ui::FlexGrid::Checked);
}

void ConfiguradorImpresionCodigosBarras::BuscaYAgregaArticulo()
{
    Ocupado ocupado;
    session::ValoresBusqueda &v = session::busqueda();
    v.TipoBusqueda = 11;
    // The search answers through this shared field. It is emptied first so that a code left by an
    // earlier search is not taken for a choice, and again afterwards so that this choice does not
    // stay behind for the next reader.
    v.CodigoSeleccionado.clear();
    session::LISEM::Muestra(this);
    const QString elegido = v.CodigoSeleccionado.trimmed();
    v.CodigoSeleccionado.clear();
    const auto numero = ui::LeeNumero(elegido);
    // A code whose value is 0 is taken as no choice.
    if (!elegido.isEmpty() && !(numero && *numero == 0))
        AgregaLineaArticulo(elegido);
}

void ConfiguradorImpresionCodigosBarras::EliminaLineaActual()
{
    ui::FlexGrid &g = *vsFlexGrid1;
    // Row 0 is the heading and must stay; with no articles, or with the heading current, nothing
    // is removed.
    if (g.Rows() > 1 && g.Row() >= 1)
        g.RemoveItem(g.Row());
}

// Builds the drop-down for a line's tariff cell from six prices of its article. Although const, it
// moves the shared article recordset to that article. An article that is not found gives an empty
// list.
QString ConfiguradorImpresionCodigosBarras::ListaTarifasArticulo(int fila) const
{
    if (!BuscaArticulo(vsFlexGrid1->TextMatrix(fila, ColCodigo)))
        return QString();
    QString lista;
    for (int t = 7; t <= 12; ++t) {
        const QVariant v = data::RsArticulosTabla->value(QStringLiteral("TarifaPrecioVenta%1").arg(t));
        // Each entry is "|", the price, a tab and a letter. The tariffs numbered 7 to 12 appear as
        // A to F, so number 9 is shown as C; a null price is listed as zero.
        lista += u'|' + FormateaPrecio(v.isNull() ? 0 : v.toDouble()) + u'\t' + QChar(u'A' + (t - 7));
    }
    return lista;
}

// Runs on each change of cell and decides whether the grid can be edited there: from the count to
// the tariff column, and never in the heading.
void ConfiguradorImpresionCodigosBarras::EdicionSegunCelda()
{
    ui::FlexGrid &g = *vsFlexGrid1;
    const int columna = g.Col();
    g.setEditable(g.Row() >= 1 && columna >= ColEtiquetas && columna <= ColTarifa);
    // Set for the other columns too, with an empty text; otherwise the prices of the last tariff
    // cell would still be offered in the next cell edited.
    g.setComboList(columna == ColTarifa && g.Row() >= 1 ? ListaTarifasArticulo(g.Row()) : QString());
}

void ConfiguradorImpresionCodigosBarras::DobleClic()
{
    ui::FlexGrid &g = *vsFlexGrid1;
    // The row is the one under the pointer, so that a double click outside the article rows does
    // not open the current cell. The tick columns have no part here: their tips ask for a single
    // click.
    if (g.MouseRow() >= 1 && g.Col() == ColEtiquetas)
        g.EditCell();
}

void ConfiguradorImpresionCodigosBarras::PulsaBotonDerecho()
{
    // Lines are added and removed by hand only for listings; those of a delivery note are the
    // note's own.
    if (origen_ != kListados)
        return;
    // Two rows are the heading and one article, the least that leaves something to delete.
    POP->Tools(QStringLiteral("Eliminar"))->setEnabled(vsFlexGrid1->Rows() >= 2);
    POP->Bands(QStringLiteral("OPCIONES"))->PopupMenu(QCursor::pos());
}

// Chooses the tip for the cell under the pointer. With an empty listing the hint about the right
// button comes before the others, wherever the pointer is, because no line exists yet to explain.
void ConfiguradorImpresionCodigosBarras::PonConsejo()
{
    ui::FlexGrid &g = *vsFlexGrid1;
    g.setToolTipText(QString());
    const int fila = g.MouseRow(), columna = g.MouseCol();
    const bool ambos = origen_ == kAlbaranesCompras || origen_ == kListados;
    QString consejo;
    if (origen_ == kListados && g.Rows() == 1) {
        consejo = QStringLiteral("Haga click con el botón derecho del ratón para agregar lineas a la lista");
    } else if (ambos && fila == 0) {
        static const char *const cabecera[] = {
            "Haga doble click para Marcar/Desmarcar la impresión de todos los artículos",
            "Haga doble click para Marcar/Desmarcar el código de todos los artículos",
            "Haga doble click para Marcar/Desmarcar la descripción de todos los artículos",
            "Haga doble click para Marcar/Desmarcar el precio de todos los artículos"};
        // This test keeps the index within the four texts, which follow the order of the tick
        // columns; moving a column means moving its text here and in the list for the lines.
        if (columna >= ColImprimir && columna <= ColConPrecio)
            consejo = QString::fromUtf8(cabecera[columna - ColImprimir]);
    } else if (ambos && fila >= 1) {
        static const char *const linea[] = {
            "Haga doble click para modificar la cantidad de etiquetas a imprimir",
            "Haga click para imprimir/no imprimir la etiqueta del artículo",
            "Haga click para mostrar/ocultar el código del Artículo en la etiqueta",
            "Haga click para mostrar/ocultar la Descripción del Artículo en la etiqueta",
            "Haga click para mostrar/ocultar el Precio del Artículo en la etiqueta"};
        if (columna == ColArticulo)
            consejo = g.TextMatrix(fila, columna);
        else if (columna >= ColEtiquetas && columna <= ColConPrecio)
            consejo = QString::fromUtf8(linea[columna - ColEtiquetas]);
        else if (columna == ColTarifa && origen_ == kListados)
            consejo = QStringLiteral("Haga click aquí para mostrar la lista de tarifas de precios del artículo");
    }
    g.setToolTipText(consejo);
}

// Maintenance may add, change or delete layouts, so the list is read again when its window closes.
// The first layout is then chosen, whichever one was chosen before, and its ticks are set again on
// the lines.
void ConfiguradorImpresionCodigosBarras::AbreMantenimiento()
{
    session::CatalogoVentanas::instancia().MuestraModal(QStringLiteral("MantenimientoEtiquetas"), this);
    RellenaListaEtiquetas();
    if (Combo1->count() > 0)
        Combo1->setCurrentIndex(0);
}

// True means that the run must stop. A grid without articles stops it silently, while a missing
// layout, a missing starting label or the lack of printers is told to the user and the focus goes
// to a control.
bool ConfiguradorImpresionCodigosBarras::FaltanDatosImpresion()
{
    if (vsFlexGrid1->Rows() <= 1)
        return true;
    if (Combo1->currentIndex() < 0) {
        ui::dialogos().MsgBox(QStringLiteral("Seleccione alguna etiqueta"), ui::vbOKOnly | ui::vbInformation,
                              kInformacion);
        Combo1->setFocus();
        return true;
    }
    if (!ui::CajasAdmitidas(this))
        return true;
    if (txtEtiquetaInicial->text().trimmed().isEmpty()) {
        ui::dialogos().MsgBox(QStringLiteral("Indique la etiqueta desde la que desea iniciar la impresión"),
                              ui::vbOKOnly | ui::vbInformation, kInformacion);
        txtEtiquetaInicial->setFocus();
        return true;
    }
    // Past this test there is at least one printer name, which ImprimirEtiquetas relies on when it
    // falls back to the first of the list.
    if (report::impresoras().Nombres().isEmpty()) {
        ui::dialogos().MsgBox(QStringLiteral("No tiene ninguna impresora instalada en su sistema"),
                              ui::vbOKOnly | ui::vbCritical, kInformacion);
        txtEtiquetaInicial->setFocus();
        return true;
    }
    return false;
}

// Puts the article's barcode in the shared label control and tells whether it can be printed.
// False leaves the line out: the article is gone, its symbology is not a whole number, its message
// is empty, or the control finds the pair not valid.
bool ConfiguradorImpresionCodigosBarras::PreparaCodigoBarras(int fila)
{
    // The message is the article's as it stands now, not the grid's copy.
    if (!BuscaArticulo(vsFlexGrid1->TextMatrix(fila, ColCodigo)))
        return false;
    bool ok = false;
    const int simbologia = CampoArticulo("ARTISIMBOLOGIACODIGOBARRAS").trimmed().toInt(&ok);
    const QString mensaje = CampoArticulo("ARTIMENSAJECODIGOBARRAS");
    if (!ok || mensaje.isEmpty())
        return false;
    report::ControlCodigoBarras &c = BarCode->control();
    c.setSimbologia(simbologia);
    c.setMensaje(mensaje);
    return c.valido();
}

// Adds texts, colours, alignment and border to the control that PreparaCodigoBarras has just
// loaded, so it must run after it and for the same row. The code and description come from the
// grid, as the user sees them.
void ConfiguradorImpresionCodigosBarras::PreparaEtiqueta(int fila, const data::DisenoEtiqueta &diseno)
{
    const ui::FlexGrid &g = *vsFlexGrid1;
    const auto marcada = [&](int c) { return g.CellChecked(fila, c) == ui::FlexGrid::Checked; };
    report::MarcasEtiqueta marcas;
    marcas.codigo = g.TextMatrix(fila, ColCodigo);
    marcas.descripcion = g.TextMatrix(fila, ColArticulo);
    marcas.conCodigo = marcada(ColConCodigo);
    marcas.conDescripcion = marcada(ColConDescripcion);
    // The price line comes from the column of the lines' source.
    marcas.conPrecio = marcada(ColConPrecio) && (origen_ == kAlbaranesCompras || origen_ == kListados);
    // A listing's label carries the tariff chosen in the grid, already formatted with the
    // company's decimals; a delivery note's carries the price of its line as plain text.
    marcas.precio = g.TextMatrix(fila, origen_ == kListados ? ColTarifa : ColPrecio);
    report::ControlCodigoBarras &c = BarCode->control();
    report::PonTextosEtiqueta(c, marcas);
    c.setColorFondo(diseno.colorFondo);
    c.setColorTexto(diseno.colorTexto);
    // A word of neither list leaves the control as the last label had it.
    static const QStringList alineaciones = {QStringLiteral("Centrada"), QStringLiteral("Izquierda"),
                                             QStringLiteral("Derecha")};
    if (alineaciones.contains(diseno.alineacion))
        c.setAlineacion(data::AlineacionDeTexto(diseno.alineacion));
    static const QStringList bordes = {QStringLiteral("(Ninguno)"), QStringLiteral("Linea Punteada Simple"),
                                       QStringLiteral("Linea Punteada Doble"), QStringLiteral("Linea Sólida Simple"),
                                       QStringLiteral("Linea Sólida Doble")};
    if (bordes.contains(diseno.estiloBordes))
        c.setBorde(data::BordeDeEstilo(diseno.estiloBordes));
}

// Collects the labels of all the lines first and prints them afterwards, so that they share one
// job and the sheet is filled from the starting label on without a break between articles.
void ConfiguradorImpresionCodigosBarras::ImprimirEtiquetas()
{
    Ocupado ocupado;
    if (FaltanDatosImpresion())
        return;
    // The layout as it is stored now: one deleted since it was listed ends the run.
    const qsizetype guion = Combo1->currentText().indexOf(u'-');
    claveElegida_ = guion >= 1 ? Combo1->currentText().left(guion - 1).left(5) : QString();
    const auto diseno = data::LeeDisenoEtiqueta(claveElegida_);
    if (!diseno)
        return;
    report::MedidasHoja medidas;
    // A measure the layout does not have counts as 0, and RechazoHoja judges the whole set
    // together with the starting label before a printer is chosen.
    medidas.margenVertical = diseno->margenVertical.value_or(0);
    medidas.margenHorizontal = diseno->margenHorizontal.value_or(0);
    medidas.alto = diseno->alto.value_or(0);
    medidas.ancho = diseno->ancho.value_or(0);
    medidas.separacionVertical = diseno->separacionVertical.value_or(0);
    medidas.separacionHorizontal = diseno->separacionHorizontal.value_or(0);
    medidas.numeroVertical = diseno->numeroVertical.value_or(0);
    medidas.numeroHorizontal = diseno->numeroHorizontal.value_or(0);
    const qint64 inicio = Copias(ui::CifraDe(txtEtiquetaInicial));
    if (const auto rechazo = report::RechazoHoja(medidas, inicio)) {
        ui::dialogos().MsgBox(*rechazo, ui::vbOKOnly | ui::vbInformation, kInformacion);
        txtEtiquetaInicial->setFocus();
        return;
    }

    // The layout's printer when installed, else the current one.
    report::Impresoras &impresoras = report::impresoras();
    if (impresoras.Nombres().contains(diseno->impresora))
        report::FijaImpresoraActual(diseno->impresora);
    QString impresora = report::ImpresoraActual();
    // Reached with the layout's printer if it is installed, else with the one already current. If
    // that name is not installed either, the default printer is taken, and without a default the
    // first of the list.
    if (!impresoras.Nombres().contains(impresora))
        impresora = impresoras.Predeterminada().isEmpty() ? impresoras.Nombres().value(0) : impresoras.Predeterminada();

    QList<report::EtiquetaImpresa> etiquetas;
    for (int fila = 1; fila < vsFlexGrid1->Rows(); ++fila) {
        const qint64 copias = Copias(vsFlexGrid1->CifraCelda(fila, ColEtiquetas));
        // A line is left out when its count rounds to 0 or its print tick is off. The ticks for
        // code, description and price do not count here; they only change what the label shows.
        if (copias == 0 || vsFlexGrid1->CellChecked(fila, ColImprimir) == ui::FlexGrid::Unchecked)
            continue;
        // A line without a printable barcode is passed over without a message, and the others are
        // still printed.
        if (!PreparaCodigoBarras(fila))
            continue;
        PreparaEtiqueta(fila, *diseno);
        etiquetas.append({BarCode->control(), copias});
    }
    QString error;
    // The function draws on the device it is given and uses the local list and measures by
    // reference, so they must stay alive until the call returns.
    const bool hecho = impresoras.ImprimeDirecto(
        impresora, QStringLiteral("Etiquetas de Códigos de Barras"),
        [&](QPagedPaintDevice &hoja) { report::ImprimeEtiquetas(hoja, medidas, inicio, etiquetas); }, &error);
    // A failed job is told with the text that ImprimeDirecto left in error; a finished one gives
    // no message.
    if (!hecho)
        ui::dialogos().MsgBox(error, ui::vbOKOnly | ui::vbCritical, kInformacion);
}

} // namespace torvex::reports
