/*
 * Builds the window in which a label sheet layout is created, read, changed and deleted, with a
 * live sample of the label beside its settings. The cells of the two grids are the working copy:
 * reading a layout fills them, saving builds a new record from them, and the sample is redrawn
 * from them, so nothing else has to be kept in step. Commands arrive from the side bar by key,
 * while the event filter steers the focus from code to name to the first measure. No grid can be
 * worked in until a code is present. Rows are addressed by fixed numbers throughout, so the row
 * tables and the methods that use them must change together.
 */
#include "reports/etiquetas/MantenimientoEtiquetas.h"

#include "data/empresa/BarraPrincipal.h"
#include "data/sesion/Etiquetas.h"
#include "documents/ventana/AvanzaCeldaReja.h"
#include "platform/dao/Error.h"
#include "platform/devices/Lanzador.h"
#include "platform/report/Impresoras.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/CommandBarBand.h"
#include "platform/ui/CommandBarTool.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/Formats.h"
#include "platform/ui/SideBar.h"
#include "platform/ui/SideBarGroup.h"
#include "platform/ui/Toma.h"
#include "platform/ui/VigiaCifras.h"
#include "platform/ui/grid/FlexGrid.h"
#include "platform/core/Sesion.h"
#include "reports/etiquetas/MuestraEtiqueta.h"
#include "session/busqueda/LISEM.h"
#include "session/busqueda/ValoresBusqueda.h"
#include "session/inicio/AyudasVentana.h"
#include "session/mando/HOTLINE.h"
#include "session/inicio/VersionPrograma.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace torvex::reports {

namespace {

// These two texts are both what the cells hold and what is compared when saving and drawing the
// sample, so the choice list is built from them too. A cell with any other spelling would be saved
// as No and would leave the sample's text as it was.
const QString kSi = QStringLiteral("Sí");
const QString kNo = QStringLiteral("No");
const QString kMilimetros = QStringLiteral("Medidas en Milímetros");
const QColor kCabecera(255, 239, 210);

// Rows of the two grids: caption, and whether it is a heading.
struct FilaReja {
    const char *caption;
    bool cabecera;
};
// The position in this table is the row number used everywhere else: 1 to 4 and 6 to 9 are
// measures, 10 and 11 counts, 13 the printer, and 0, 5 and 12 headings. Inserting a row shifts the
// ones below it and breaks those numbers. Captions repeat (Alto is row 1 for the paper and row 6
// for the label), so a row cannot be found by its caption.
const FilaReja kConfiguracion[] = {
    {"Papel", true},           {"Alto", false},     {"Ancho", false},
    {"Margen Vertical", false}, {"Margen Horizontal", false}, {"Etiquetas", true},
    {"Alto", false},           {"Ancho", false},    {"Espacio Vertical", false},
    {"Espacio Horizontal", false}, {"Nº Etiquetas Verticales", false}, {"Nº Etiquetas Horizontales", false},
    {"Impresora", true},       {"Impresora", false}};
// Here too the position is the row number: 1 and 2 hold colours, 4 to 6 a Sí or No, 8 the
// alignment and 9 the border style, with headings at 0, 3 and 7.
const FilaReja kEtiqueta[] = {{"Colores", true},   {"Texto", false},      {"Fondo", false},
                              {"Datos", true},     {"Código", false},     {"Descripción", false},
                              {"Precio", false},   {"Varios", true},      {"Alineación del Texto", false},
                              {"Estilo de los Bordes", false}};

// The measure rows of the configuration grid, in the order of the layout's fields.
const int kFilasMedida[] = {1, 2, 3, 4, 6, 7, 8, 9};
// Covers the same rows as kFilasMedida, stepping over heading 5; a measure added to one has to be
// added to the other.
bool EsMedida(int fila) { return (fila >= 1 && fila <= 4) || (fila >= 6 && fila <= 9); }
bool EsCuenta(int fila) { return fila == 10 || fila == 11; }

// Serves as the drop-down of the cell and, split at the bars, as the test of whether a stored
// alignment is a known one. The order of the names only decides how they are listed.
const QString kAlineaciones = QStringLiteral("Izquierda|Derecha|Centrada");
const QString kBordes = QStringLiteral(
    "(Ninguno)|Linea Punteada Simple|Linea Punteada Doble|Linea Sólida Simple|Linea Sólida Doble");

// Writes up to 15 significant digits without padding zeros, then swaps the point for the system's
// decimal sign: 12.5 becomes 12,5 where that sign is a comma, and 40 stays 40.
QString TextoDeMedida(double v)
{
    return QString::number(v, 'g', 15).replace(u'.', sesion().DecimalDelSistema.left(1));
}

// Colours as the layout stores them: red in the lowest byte.
quint32 NumeroDeColor(const QColor &c)
{
    // For example, red 15, green 15, blue 15 gives 15 + 15 × 256 + 15 × 65536 = 986895, the text
    // colour LIMPIAETIQUETAS starts with, and white gives 16777215.
    return quint32(c.red()) | quint32(c.green()) << 8 | quint32(c.blue()) << 16;
}

// A sheet of labels with the measures the grid asks for.
class DibujoHoja : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        const QRectF hoja = QRectF(rect()).adjusted(40, 30, -120, -50);
        p.drawRect(hoja);
        // The 50 taken off the width is the 20 left on each side plus two gaps of 5. At the
        // minimum size of 260 by 200 the sheet is 100 by 120, so each label is (100 - 50) / 3,
        // about 16.7 wide, and (120 - 50) / 4 = 17.5 high. The drawing is a fixed 3 by 4
        // illustration and does not follow the measures typed.
        const double ancho = (hoja.width() - 50) / 3, alto = (hoja.height() - 50) / 4;
        for (int f = 0; f < 4; ++f)
            for (int c = 0; c < 3; ++c)
                p.drawRect(QRectF(hoja.left() + 20 + c * (ancho + 5), hoja.top() + 20 + f * (alto + 5), ancho, alto));
        QFont letra = font();
        letra.setPointSizeF(7);
        p.setFont(letra);
        p.drawText(QPointF(hoja.left(), hoja.top() - 5), QStringLiteral("Margen Horizontal / Margen Vertical"));
        p.drawText(QPointF(hoja.left() + 20, hoja.bottom() + 15), QStringLiteral("Espacio Horizontal"));
        p.drawText(QPointF(hoja.left() + 20, hoja.bottom() + 28), QStringLiteral("Nº Etiquetas Horizontales"));
        p.drawText(QPointF(hoja.right() + 5, hoja.top() + 30), QStringLiteral("Alto / Ancho"));
        p.drawText(QPointF(hoja.right() + 5, hoja.top() + 45), QStringLiteral("Espacio Vertical"));
        p.drawText(QPointF(hoja.right() + 5, hoja.top() + 60), QStringLiteral("Nº Etiquetas"));
        p.drawText(QPointF(hoja.right() + 5, hoja.top() + 72), QStringLiteral("Verticales"));
    }
};

// Lays out either grid from its table, with no fixed rows or columns. It expects at least two
// rows, because it ends by selecting row 1, the first one under the opening heading, in the
// caption column, where nothing is editable.
void DibujaReja(ui::FlexGrid &g, const FilaReja *filas, int n)
{
    g.setRows(n);
    g.setCols(2);
    g.setFixedRows(0);
    g.setFixedCols(0);
    // Widths are in twips. The constructor adds the same two figures to 400 for the grid's minimum
    // width, 5225 in all, so a change here has to be made there as well.
    g.setColWidth(0, 2425);
    g.setColWidth(1, 2400);
    g.setColAlignment(0, Qt::AlignLeft | Qt::AlignVCenter);
    g.setColAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    g.setMergeCells(ui::FlexGrid::MergeFree);
    for (int f = 0; f < n; ++f) {
        const QString caption = QString::fromUtf8(filas[f].caption);
        g.setTextMatrix(f, 0, caption);
        if (!filas[f].cabecera)
            continue;
        // A heading is written in both columns so that the merged row reads as one band.
        g.setTextMatrix(f, 1, caption);
        g.setMergeRow(f, true);
        g.setCellBackColor(ui::CellRange(f, 0, f, 1), kCabecera);
        g.setCellForeColor(ui::CellRange(f, 0, f, 1), Qt::black);
        g.setCellFontBold(ui::CellRange(f, 0, f, 1), true);
    }
    g.Select(1, 0);
}

} // namespace

// Creates the widgets, connects them and only then calls LIMPIAETIQUETAS, which touches both
// grids, both text boxes, the sample and the tabs and so needs them all to exist. The busy cursor
// is pushed on a stack by Qt, so an early return between the two cursor calls would leave it on
// for the whole application.
MantenimientoEtiquetas::MantenimientoEtiquetas(QWidget *padre) : QWidget(padre, Qt::Dialog)
{
    setObjectName(QStringLiteral("MantenimientoEtiquetas"));
    setWindowTitle(QStringLiteral("Mantenimiento de Etiquetas"));
    QApplication::setOverrideCursor(Qt::BusyCursor);

    auto *bajo = new QLabel(QStringLiteral("   Mantenimiento de Etiquetas"), this);
    bajo->setObjectName(QStringLiteral("BAJO"));
    bajo->setFrameShape(QFrame::Panel);
    imgob_ = new QLabel(this);
    imgob_->setObjectName(QStringLiteral("imgob"));
    imgob_->setPixmap(session::HOTLINE::LuzApagada());
    // The light comes on over the logo and goes out over the title and the side bar.
    for (QWidget *w : {static_cast<QWidget *>(bajo), static_cast<QWidget *>(imgob_)}) {
        // Without tracking, Qt reports mouse moves only while a button is held, and the light
        // would not follow the pointer.
        w->setMouseTracking(true);
        w->installEventFilter(this);
    }
    bajo_ = bajo;

    SSListBar1 = new ui::SideBar(this);
    SSListBar1->setObjectName(QStringLiteral("SSListBar1"));
    ui::SideBarGroup *grupo = SSListBar1->AddGroup(QStringLiteral("Etiquetas"), QStringLiteral("Etiquetas"));
    // The first text of each pair is the key that ItemClick passes to Comando, the second the
    // caption shown. Renaming a key here without its branch there leaves the item without effect.
    const std::pair<const char *, const char *> items[] = {{"NUEVA", "&Nuevo"},   {"GRABAR", "&Grabar"},
                                                           {"BORRAR", "&Borrar"}, {"LISTADO", "&Listado"},
                                                           {"AYUDA", "Ayuda"},    {"SALIR", "&Salir"}};
    for (const auto &[clave, texto] : items)
        grupo->Add(QString::fromLatin1(clave), QString::fromUtf8(texto),
                   style()->standardIcon(QLatin1String(clave) == QLatin1String("SALIR") ? QStyle::SP_DialogCloseButton
                                                                                       : QStyle::SP_FileIcon));
    SSListBar1->setFixedWidth(ui::TwipsAPixeles(1755));
    SSListBar1->setMouseTracking(true);
    SSListBar1->installEventFilter(this);
    connect(SSListBar1, &ui::SideBar::ItemClick, this, [this](const QString &, const QString &clave) { Comando(clave); });

    auto *SSPanel1 = new QFrame(this);
    SSPanel1->setObjectName(QStringLiteral("SSPanel1"));
    auto *Label1 = new QLabel(QStringLiteral("Código"), SSPanel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    auto *Label2 = new QLabel(QStringLiteral("Nombre"), SSPanel1);
    Label2->setObjectName(QStringLiteral("Label2"));
    Text1 = new QLineEdit(SSPanel1);
    Text1->setObjectName(QStringLiteral("Text1"));
    // The same length of 5 is given to the code reader below; the two limits belong together.
    Text1->setMaxLength(5);
    Text2 = new QLineEdit(SSPanel1);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->setMaxLength(35);
    // A layout's code, filled out and read however its box is left.
    ui::LeeCodigo(Text1, ui::Codigo(QStringLiteral("etiqueta"), 5), [this](const QString &codigo) {
        // An empty box is accepted without reading anything. The answer is true even when no
        // layout has the code, which is what lets a new code be typed and later saved.
        if (!codigo.isEmpty())
            LEERETIQUETAS();
        return true;
    });
    ui::LeeTexto(Text2);
    Picture4 = new QToolButton(SSPanel1);
    Picture4->setObjectName(QStringLiteral("Picture4"));
    Picture4->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    Picture4->setToolTip(QStringLiteral("Haga click en la lupa para realizar búsquedas de etiquetas"));
    auto *cajas = new QHBoxLayout(SSPanel1);
    cajas->addWidget(Label1);
    cajas->addWidget(Text1);
    cajas->addWidget(Picture4);
    cajas->addWidget(Label2);
    cajas->addWidget(Text2, 1);

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    auto *tab0 = new QWidget(SSTab1);
    vsfgConfiguracion = new ui::FlexGrid(tab0);
    vsfgConfiguracion->setObjectName(QStringLiteral("vsfgConfiguracion"));
    vsfgConfiguracion->setMouseTracking(true);
    Picture1 = new DibujoHoja(tab0);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setMinimumSize(260, 200);
    auto *fila0 = new QHBoxLayout(tab0);
    fila0->addWidget(vsfgConfiguracion, 1);
    fila0->addWidget(Picture1, 1);
    auto *tab1 = new QWidget(SSTab1);
    vsfgEtiqueta = new ui::FlexGrid(tab1);
    vsfgEtiqueta->setObjectName(QStringLiteral("vsfgEtiqueta"));
    Picture2 = new QFrame(tab1);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    Picture2->setAutoFillBackground(true);
    BarCode1 = new MuestraEtiqueta(Picture2);
    BarCode1->setObjectName(QStringLiteral("BarCode1"));
    BarCode1->setMinimumSize(220, 130);
    auto *dentro = new QVBoxLayout(Picture2);
    dentro->addWidget(BarCode1, 0, Qt::AlignCenter);
    auto *fila1 = new QHBoxLayout(tab1);
    fila1->addWidget(vsfgEtiqueta, 1);
    fila1->addWidget(Picture2, 1);
    SSTab1->addTab(tab0, QStringLiteral("Configuración"));
    SSTab1->addTab(tab1, QStringLiteral("Código de Barras"));
    connect(SSTab1, &QTabWidget::currentChanged, this, [this](int i) {
        Picture1->setVisible(i == 0);
        Picture2->setVisible(i == 1);
    });

    auto *titulo = new QHBoxLayout;
    titulo->addWidget(bajo, 1);
    titulo->addWidget(imgob_);
    auto *derecha = new QVBoxLayout;
    derecha->addWidget(SSPanel1);
    derecha->addWidget(SSTab1, 1);
    auto *cuerpo = new QHBoxLayout;
    cuerpo->addWidget(SSListBar1);
    cuerpo->addLayout(derecha, 1);
    auto *todo = new QVBoxLayout(this);
    todo->addLayout(titulo);
    todo->addLayout(cuerpo, 1);

    for (ui::FlexGrid *g : {vsfgConfiguracion, vsfgEtiqueta}) {
        // Both columns in sight, with room for the scroll bar.
        g->setMinimumWidth(ui::TwipsAPixeles(2425 + 2400 + 400));
        // Both grids share these handlers, which tell them apart by address. The pointer is
        // captured by value because the loop variable is gone by the time a signal arrives.
        connect(g, &ui::FlexGrid::RowColChange, this, [this, g] { EditabilidadSegunCelda(*g); });
        connect(g, &ui::FlexGrid::AfterEdit, this, [this, g](int fila, int columna) { TrasEditar(*g, fila, columna); });
        g->installEventFilter(this);
    }
    connect(vsfgConfiguracion, &ui::FlexGrid::MouseMove, this, [this] {
        // Cleared on each move before it is set again, so the hint goes away when the pointer
        // leaves the measure cells.
        vsfgConfiguracion->setToolTipText(QString());
        if (vsfgConfiguracion->MouseCol() == 1 && EsMedida(vsfgConfiguracion->MouseRow()))
            vsfgConfiguracion->setToolTipText(kMilimetros);
    });
    connect(vsfgEtiqueta, &ui::FlexGrid::CellButtonClick, this, [this](int fila, int columna) {
        if (columna == 1 && (fila == 1 || fila == 2))
            EligeColor(fila);
    });
    connect(Picture4, &QToolButton::clicked, this, &MantenimientoEtiquetas::Picture4_Click);
    Text1->installEventFilter(this);
    Text2->installEventFilter(this);

    // Loading.
    BarCode1->control().Inicia(0);
    BarCode1->control().setSimbologia(10);
    BarCode1->control().setMensaje(QStringLiteral("978034312388"));
    vsfgConfiguracion->setToolTipText(QStringLiteral("Medidas en milímetros"));
    resize(ui::TwipsAPixeles(12300), ui::TwipsAPixeles(7800, Qt::Vertical));
    session::CentraEnEspacioTrabajo(this);
    LIMPIAETIQUETAS();
    QApplication::restoreOverrideCursor();
}

void MantenimientoEtiquetas::DibujaRejaConfiguracion()
{
    DibujaReja(*vsfgConfiguracion, kConfiguracion, int(std::size(kConfiguracion)));
    // Measures in millimetres, as finely as a line's quantity; the counts
    // take their own kind (EditabilidadSegunCelda), the printer is chosen.
    vsfgConfiguracion->setColEditable(0, false);
    vsfgConfiguracion->setColCifra(1, ui::Cantidad(ui::DecimalesMaximos));
}

void MantenimientoEtiquetas::DibujaRejaEtiqueta()
{
    DibujaReja(*vsfgEtiqueta, kEtiqueta, int(std::size(kEtiqueta)));
    // Colours by their button, the rest chosen from lists.
    vsfgEtiqueta->setColEditable(0, false);
    vsfgEtiqueta->setColTexto(1);
}

// Each name is followed by a bar, the last one too: printers A and B give "A|B|". With no printers
// the result is empty, the same value EditabilidadSegunCelda uses for a cell without a list.
QString MantenimientoEtiquetas::ListaImpresoras() const
{
    QString lista;
    for (const QString &n : report::impresoras().Nombres())
        lista += n + u'|';
    return lista;
}

// Gives an empty text when the default printer is not among the installed names, so a new layout
// starts only with a printer that its own list offers.
QString MantenimientoEtiquetas::ImpresoraPredeterminada() const
{
    const QString predeterminada = report::impresoras().Predeterminada();
    return report::impresoras().Nombres().contains(predeterminada) ? predeterminada : QString();
}

// The cell's background is the only place where a chosen colour is kept. Anything that repaints
// column 1 of rows 1 or 2 therefore changes what will be saved.
quint32 MantenimientoEtiquetas::ColorDeCelda(int fila) const
{
    return NumeroDeColor(vsfgEtiqueta->CellBackColor(fila, 1));
}

// Changes the cell only. The caller must refresh the sample afterwards, through RefrescaMuestra or
// the method for that colour.
void MantenimientoEtiquetas::PonColorDeCelda(int fila, quint32 color)
{
    vsfgEtiqueta->setCellBackColor(ui::CellRange(fila, 1), report::ColorDesdeNumero(color));
}

// Returns the window to an empty new layout; it also runs after a save or a deletion. The grids
// are emptied first, then their captions are redrawn, then the defaults are put in, and the sample
// comes last because it is read from those cells. Measures and counts stay blank, which
// ESCRIBEETIQUETAS stores as 0.
void MantenimientoEtiquetas::LIMPIAETIQUETAS()
{
    Text1->clear();
    Text2->clear();
    for (ui::FlexGrid *g : {vsfgConfiguracion, vsfgEtiqueta})
        g->Clear();
    DibujaRejaConfiguracion();
    DibujaRejaEtiqueta();
    PonColorDeCelda(1, 986895);
    PonColorDeCelda(2, 16777215);
    for (int f : {4, 5, 6})
        vsfgEtiqueta->setTextMatrix(f, 1, kNo);
    vsfgEtiqueta->setTextMatrix(8, 1, QStringLiteral("Centrada"));
    vsfgEtiqueta->setTextMatrix(9, 1, QStringLiteral("(Ninguno)"));
    vsfgConfiguracion->setTextMatrix(13, 1, ImpresoraPredeterminada());
    RefrescaMuestra();
    // The code was emptied above, so if the focus comes from the name box, the event filter sees
    // no code and does not send it on to the grid.
    Text1->setFocus();
    SSTab1->setCurrentIndex(0);
}

// Fills the window from the stored layout whose code is in Text1. If there is none it returns with
// the screen untouched, so what was already entered stays under the new code.
void MantenimientoEtiquetas::LEERETIQUETAS()
{
    const auto d = data::LeeDisenoEtiqueta(Text1->text());
    if (!d)
        return;
    Text1->setText(d->id);
    Text2->setText(d->nombre);
    // The order must match kFilasMedida and the list in ESCRIBEETIQUETAS: the fifth entry, the
    // label's height, goes to row 6 because row 5 is a heading. A swap in one list alone would
    // exchange two measures on each read and save.
    const std::optional<double> medidas[] = {d->papelAlto, d->papelAncho, d->margenVertical, d->margenHorizontal,
                                             d->alto,      d->ancho,      d->separacionVertical,
                                             d->separacionHorizontal};
    for (int i = 0; i < 8; ++i)
        vsfgConfiguracion->setTextMatrix(kFilasMedida[i], 1, TextoDeMedida(medidas[i].value_or(0)));
    vsfgConfiguracion->setTextMatrix(10, 1, QString::number(d->numeroVertical.value_or(0)));
    vsfgConfiguracion->setTextMatrix(11, 1, QString::number(d->numeroHorizontal.value_or(0)));
    // Shown as stored, without checking that the printer exists on this machine.
    vsfgConfiguracion->setTextMatrix(13, 1, d->impresora);
    PonColorDeCelda(1, d->colorTexto);
    PonColorDeCelda(2, d->colorFondo);
    vsfgEtiqueta->setTextMatrix(4, 1, d->mostrarCodigo ? kSi : kNo);
    vsfgEtiqueta->setTextMatrix(5, 1, d->mostrarDescripcion ? kSi : kNo);
    vsfgEtiqueta->setTextMatrix(6, 1, d->mostrarPrecio ? kSi : kNo);
    vsfgEtiqueta->setTextMatrix(8, 1, d->alineacion);
    vsfgEtiqueta->setTextMatrix(9, 1, d->estiloBordes);
    RefrescaMuestra();
}

// Builds a complete record from the window and saves it in one call, so a cell that is turned down
// on the way returns with nothing stored and the window as it was. Comando calls it only after
// DatosEtiquetaCompletos has found a code and a name.
void MantenimientoEtiquetas::ESCRIBEETIQUETAS()
{
    data::DisenoEtiqueta d;
    d.id = Text1->text();
    d.nombre = Text2->text();
    std::optional<double> *medidas[] = {&d.papelAlto, &d.papelAncho, &d.margenVertical, &d.margenHorizontal,
                                        &d.alto,      &d.ancho,      &d.separacionVertical,
                                        &d.separacionHorizontal};
    for (int i = 0; i < 8; ++i) {
        const int fila = kFilasMedida[i];
        // A blank cell and an unreadable one both come back without a value; the cell's text tells
        // them apart. Blank is stored as 0, while text that is not a number ends the save.
        const std::optional<double> medida = vsfgConfiguracion->CifraCelda(fila, 1);
        // Only what was taken as a measure is stored.
        if (!medida && !vsfgConfiguracion->TextMatrix(fila, 1).trimmed().isEmpty())
            return;
        *medidas[i] = medida.value_or(0);
    }
    std::optional<int> *cuentas[] = {&d.numeroVertical, &d.numeroHorizontal};
    for (int i = 0; i < 2; ++i) {
        const QString celda = vsfgConfiguracion->TextMatrix(10 + i, 1).trimmed();
        // A blank cell skips the test and becomes 0. A count of 2.5 is refused because its floor
        // is 2, and 40000 because it is above 32767, so the conversion to int below loses nothing.
        const std::optional<double> n = vsfgConfiguracion->CifraCelda(10 + i, 1);
        // The stored count is a 16-bit number.
        if (!celda.isEmpty() && (!n || *n != std::floor(*n) || *n > 32767)) {
            // Both texts go in through one arg call, so a %2 typed in the cell is shown as it is
            // and not replaced by the caption.
            ui::dialogos().MsgBox(QStringLiteral("«%1» no es un número de etiquetas válido para «%2»: escriba una cifra "
                                                 "de 0 a 32767.")
                                      .arg(celda, QString::fromUtf8(kConfiguracion[10 + i].caption)),
                                  ui::vbOKOnly | ui::vbExclamation, QStringLiteral("Faltan datos"));
            return;
        }
        *cuentas[i] = int(n.value_or(0));
    }
    d.impresora = vsfgConfiguracion->TextMatrix(13, 1);
    d.colorTexto = ColorDeCelda(1);
    d.colorFondo = ColorDeCelda(2);
    d.mostrarCodigo = vsfgEtiqueta->TextMatrix(4, 1) == kSi;
    d.mostrarDescripcion = vsfgEtiqueta->TextMatrix(5, 1) == kSi;
    d.mostrarPrecio = vsfgEtiqueta->TextMatrix(6, 1) == kSi;
    d.alineacion = vsfgEtiqueta->TextMatrix(8, 1);
    d.estiloBordes = vsfgEtiqueta->TextMatrix(9, 1);
    // The window is cleared only after this block, once the save has gone through; a database
    // error returns before that.
    try {
        data::GrabaDisenoEtiqueta(d);
    } catch (const dao::Error &e) {
        // The layout stays on screen, so that nothing typed is lost.
        ui::dialogos().MsgBox(QStringLiteral("No se ha podido grabar la etiqueta %1: %2\nLos datos siguen en la ventana.")
                                  .arg(d.id, e.description()),
                              ui::vbOKOnly | ui::vbCritical, QStringLiteral("TorVex.- Mantenimiento de Etiquetas"));
        return;
    }
    LIMPIAETIQUETAS();
}

void MantenimientoEtiquetas::BORRAENTIDADES()
{
    data::BorraDisenoEtiqueta(Text1->text());
    LIMPIAETIQUETAS();
}

// Stops at the first gap, code before name, and puts the focus there, so one message is shown at a
// time. A box holding only spaces counts as empty.
bool MantenimientoEtiquetas::DatosEtiquetaCompletos()
{
    for (auto [caja, texto] : {std::pair{Text1, "Introduzca el código de la etiqueta"},
                               std::pair{Text2, "Introduzca el nombre de la etiqueta"}}) {
        if (caja->text().trimmed().isEmpty()) {
            ui::dialogos().MsgBox(QString::fromUtf8(texto), ui::vbOKOnly | ui::vbExclamation,
                                  QStringLiteral("Faltan datos"));
            caja->setFocus();
            return false;
        }
    }
    return true;
}

void MantenimientoEtiquetas::Comando(const QString &clave)
{
    // The side bar takes no focus: the code typed is taken first.
    if ((clave == QLatin1String("GRABAR") || clave == QLatin1String("BORRAR")) && !ui::CajasAdmitidas(this))
        return;
    if (clave == QLatin1String("NUEVA")) {
        LIMPIAETIQUETAS();
        Text1->setFocus();
    } else if (clave == QLatin1String("GRABAR")) {
        if (DatosEtiquetaCompletos())
            ESCRIBEETIQUETAS();
    } else if (clave == QLatin1String("BORRAR")) {
        BORRAENTIDADES();
    } else if (clave == QLatin1String("AYUDA")) {
        QApplication::setOverrideCursor(Qt::BusyCursor);
        devices::lanzador().MuestraAyuda(QStringLiteral("html\\codigosbarras.htm"));
        QApplication::restoreOverrideCursor();
    } else if (clave == QLatin1String("SALIR")) {
        close();
    }
}

// Runs each time the current cell changes. It first closes the grid, with editing off and no list,
// and then opens it just for the row it has reached, so headings and the caption column stay
// read-only and no list is carried over from the previous cell.
void MantenimientoEtiquetas::EditabilidadSegunCelda(ui::FlexGrid &g)
{
    g.setEditable(false);
    g.setComboList(QString());
    const int f = g.Row();
    // A count of labels is a whole number.
    g.setCifra(&g == vsfgConfiguracion && EsCuenta(f) ? std::optional(ui::Entero(0, 32767)) : std::nullopt);
    if (g.Col() != 1)
        return;
    if (&g == vsfgConfiguracion) {
        if (EsMedida(f) || EsCuenta(f) || f == 13)
            g.setEditable(true);
        // The list is asked for on each visit to the cell, so it follows the printers reported at
        // that moment.
        if (f == 13)
            g.setComboList(ListaImpresoras());
        return;
    }
    if (f == 1 || f == 2 || f == 4 || f == 5 || f == 6 || f == 8 || f == 9)
        g.setEditable(true);
    // The three dots stand for a button in place of a list; pressing it raises CellButtonClick,
    // which leads to EligeColor.
    if (f == 1 || f == 2)
        g.setComboList(QStringLiteral("..."));
    else if (f >= 4 && f <= 6)
        g.setComboList(kSi + u'|' + kNo);
    else if (f == 8)
        g.setComboList(kAlineaciones);
    else if (f == 9)
        g.setComboList(kBordes);
}

// Redraws only the part of the sample that the edited row governs. Code and description share one
// text, so rows 4 and 5 go to the same method; colours are handled by EligeColor. Edits in both
// grids then move on to the next cell.
void MantenimientoEtiquetas::TrasEditar(ui::FlexGrid &g, int fila, int columna)
{
    if (&g == vsfgEtiqueta && columna == 1) {
        if (fila == 4 || fila == 5)
            MuestraTextoEjemplo();
        else if (fila == 6)
            MuestraPrecioEjemplo();
        else if (fila == 8)
            MuestraAlineacion(g.TextMatrix(8, 1));
        else if (fila == 9)
            MuestraBordes(g.TextMatrix(9, 1));
    }
    documents::AvanzaCeldaReja(this, g);
}

// Needs a code first, like the rest of the grid work, and otherwise sends the focus back to it.
// The swap of black for 986895 applies to the background as well as to the text.
void MantenimientoEtiquetas::EligeColor(int fila)
{
    if (Text1->text().trimmed().isEmpty()) {
        Text1->setFocus();
        return;
    }
    const QColor actual = report::ColorDesdeNumero(ColorDeCelda(fila));
    const QColor elegido = ui::dialogos().EligeColor(actual);
    // Cancelling gives back the colour it was opened with; pure black is
    // kept as the near-black the label prints legibly.
    quint32 color = NumeroDeColor(elegido.isValid() ? elegido : actual);
    if (color == 0)
        color = 986895;
    PonColorDeCelda(fila, color);
    if (fila == 1)
        MuestraColorTexto(QString::number(color));
    else
        MuestraColorFondo(QString::number(color));
}

// Brings the whole sample up to date from the grid after cells have been filled by code, as when a
// layout is read or cleared. It has to run after the last of those cells is written.
void MantenimientoEtiquetas::RefrescaMuestra()
{
    MuestraColorTexto(QString::number(ColorDeCelda(1)));
    MuestraColorFondo(QString::number(ColorDeCelda(2)));
    MuestraTextoEjemplo();
    MuestraPrecioEjemplo();
    MuestraAlineacion(vsfgEtiqueta->TextMatrix(8, 1));
    MuestraBordes(vsfgEtiqueta->TextMatrix(9, 1));
}

// Takes the colour number as decimal text, so pure blue arrives as "16711680". Text that is not a
// number would turn into 0, which is black.
void MantenimientoEtiquetas::MuestraColorTexto(const QString &color)
{
    BarCode1->control().setColorTexto(color.toUInt());
    BarCode1->update();
}

void MantenimientoEtiquetas::MuestraColorFondo(const QString &color)
{
    BarCode1->control().setColorFondo(color.toUInt());
    BarCode1->update();
}

// With both cells at Sí the sample shows two lines, code above description; with one, that line
// alone; with none, an empty text. A cell holding anything else matches no branch and the previous
// text remains.
void MantenimientoEtiquetas::MuestraTextoEjemplo()
{
    const QString codigo = vsfgEtiqueta->TextMatrix(4, 1), descripcion = vsfgEtiqueta->TextMatrix(5, 1);
    const QString muestraCodigo = QStringLiteral("000000000001");
    const QString muestraDescripcion =
        QStringLiteral("TorVex %1.%2").arg(session::VersionMayor).arg(session::VersionMenor);
    report::ControlCodigoBarras &c = BarCode1->control();
    if (codigo == kSi && descripcion == kSi)
        c.setTexto1(muestraCodigo + QStringLiteral("\r\n") + muestraDescripcion);
    else if (codigo == kSi && descripcion == kNo)
        c.setTexto1(muestraCodigo);
    else if (codigo == kNo && descripcion == kSi)
        c.setTexto1(muestraDescripcion);
    else if (codigo == kNo && descripcion == kNo)
        c.setTexto1(QString());
    BarCode1->update();
}

void MantenimientoEtiquetas::MuestraPrecioEjemplo()
{
    const QString precio = vsfgEtiqueta->TextMatrix(6, 1);
    if (precio == kSi)
        BarCode1->control().setTexto2(QStringLiteral("Precio: 00,00 €"));
    else if (precio == kNo)
        BarCode1->control().setTexto2(QString());
    BarCode1->update();
}

// The name must match the list exactly, capitals included. A blank or unknown one, which a stored
// layout may bring, keeps the sample's last alignment.
void MantenimientoEtiquetas::MuestraAlineacion(const QString &alineacion)
{
    const int i = kAlineaciones.split(u'|').indexOf(alineacion);
    if (i >= 0)
        BarCode1->control().setAlineacion(data::AlineacionDeTexto(alineacion));
    BarCode1->update();
}

// Follows the same rule as the alignment: "(Ninguno)" is a known style and is applied, while a
// blank cell leaves the border as it was.
void MantenimientoEtiquetas::MuestraBordes(const QString &bordes)
{
    if (kBordes.split(u'|').contains(bordes))
        BarCode1->control().setBorde(data::BordeDeEstilo(bordes));
    BarCode1->update();
}

void MantenimientoEtiquetas::Picture4_Click()
{
    session::ValoresBusqueda &v = session::busqueda();
    v.TipoBusqueda = 555;
    // The search hands its result back through this shared field. Emptying it first makes a search
    // closed without a choice read as empty and not as an earlier code; emptying it again after
    // reading leaves nothing behind for the next search.
    v.CodigoSeleccionado.clear();
    QApplication::setOverrideCursor(Qt::BusyCursor);
    session::LISEM::Muestra(this);
    QApplication::restoreOverrideCursor();
    const QString elegido = v.CodigoSeleccionado.trimmed();
    v.CodigoSeleccionado.clear();
    if (elegido.isEmpty())
        return;
    // Setting the text from code is not the same as leaving the box, so the layout is read here
    // directly. The name can then take the focus, as the code is no longer empty.
    Text1->setText(elegido);
    LEERETIQUETAS();
    Text2->setFocus();
}

// Enter on an empty code opens the search. If nothing is chosen there, the focus stays on the
// magnifier button.
void MantenimientoEtiquetas::Text1_Enter()
{
    const QString codigo = Text1->text().trimmed();
    if (codigo.isEmpty()) {
        Picture4->setFocus();
        Picture4_Click();
        return;
    }
    // Filled out and read by the watch before the window hears Enter.
    Text2->setFocus();
}

void MantenimientoEtiquetas::AlDatoPrimero()
{
    // Leaving the name goes on to the paper's height.
    if (moviendo_)
        return;
    // Giving the grid the focus takes it from the name box, whose FocusOut leads back into this
    // method. The flag makes that second call return at once.
    moviendo_ = true;
    vsfgConfiguracion->Select(1, 1);
    // The cell is selected in either case, but the focus moves only while the first tab is in
    // front, since the grid is hidden behind the other one.
    if (SSTab1->currentIndex() == 0)
        vsfgConfiguracion->setFocus();
    moviendo_ = false;
}

bool MantenimientoEtiquetas::event(QEvent *evento)
{
    // The main window's status bar names the window last activated; only
    // the main program has one.
    if (evento->type() == QEvent::WindowActivate)
        if (ui::CommandBar *barra = data::BarraPrincipal())
            if (ui::CommandBarBand *sb = barra->Bands(QStringLiteral("sb")))
                if (ui::CommandBarTool *t = sb->Tool(QStringLiteral("Mensaje")))
                    t->setCaption(QStringLiteral("   Mantenimiento de Etiquetas"));
    return QWidget::event(evento);
}

// Handles the light, the dragging of the window by its title and the order in which boxes are
// filled. Returning true keeps the event from the widget, as done for Enter and the title press;
// everything else goes on to its usual handling.
bool MantenimientoEtiquetas::eventFilter(QObject *objeto, QEvent *evento)
{
    const QEvent::Type tipo = evento->type();
    if (tipo == QEvent::MouseMove || tipo == QEvent::Enter) {
        const QPixmap &luz = objeto == imgob_ ? session::HOTLINE::LuzEncendida() : session::HOTLINE::LuzApagada();
        // An empty picture is skipped, so the logo keeps the one it has.
        if ((objeto == imgob_ || objeto == bajo_ || objeto == SSListBar1) && !luz.isNull())
            imgob_->setPixmap(luz);
    }
    if (objeto == bajo_ && tipo == QEvent::MouseButtonPress) {
        session::ArrastraVentana(this);
        return true;
    }
    const bool sinCodigo = Text1->text().trimmed().isEmpty();
    if (objeto == Text1) {
        if (tipo == QEvent::KeyPress) {
            const int tecla = static_cast<QKeyEvent *>(evento)->key();
            if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
                Text1_Enter();
                return true;
            }
        } else if (tipo == QEvent::MouseButtonPress) {
            // A click in the code box starts a new layout and drops whatever was on screen. The
            // click is not consumed, so the box still places its cursor.
            LIMPIAETIQUETAS();
        }
    } else if (objeto == Text2) {
        if (tipo == QEvent::FocusIn && sinCodigo) {
            // The name cannot be entered without a code. The focus is sent back by a timer of
            // zero, after the current focus change has finished, because moving it from inside
            // that change would cut across it. The empty qOverload picks the setFocus that takes
            // no reason.
            QTimer::singleShot(0, Text1, qOverload<>(&QWidget::setFocus));
        } else if (tipo == QEvent::KeyPress) {
            const int tecla = static_cast<QKeyEvent *>(evento)->key();
            if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
                AlDatoPrimero();
                return true;
            }
        } else if (tipo == QEvent::FocusOut && !sinCodigo
                   && static_cast<QFocusEvent *>(evento)->reason() != Qt::ActiveWindowFocusReason) {
            // Reached when the name is left with a code present. Losing the focus because another
            // window became active is excluded above; otherwise switching windows would push the
            // user on to the grid.
            AlDatoPrimero();
        }
    } else if ((objeto == vsfgConfiguracion || objeto == vsfgEtiqueta) && tipo == QEvent::FocusIn && sinCodigo) {
        // Editing is shut off while the focus travels back to the code; EditabilidadSegunCelda
        // opens it again at the next change of cell.
        static_cast<ui::FlexGrid *>(objeto)->setEditable(false);
        QTimer::singleShot(0, Text1, qOverload<>(&QWidget::setFocus));
    }
    return QWidget::eventFilter(objeto, evento);
}

} // namespace torvex::reports
