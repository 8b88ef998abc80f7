/*
 * Runs the window that exchanges data with the company's web shop: a side bar of page labels, a
 * grid for each data page and drawn buttons to cancel or go on. A page label lays out its grid and
 * sets the page's flag; EjecutaPagina then makes sure the shared shop connection belongs to the
 * active company and sends or receives according to the flags. Sending takes the ticked rows,
 * unticks those that went through and collects the rest in noEnviados_ for one message. The page
 * labels stay disabled while a page is open, until Label11_Click closes it.
 */
#include "exchange/tienda/NemuAsistente.h"

#include "data/companias/Ecommerce.h"
#include "exchange/tienda/CatalogoEmpresa.h"
#include "exchange/tienda/ClientesRecibidos.h"
#include "exchange/tienda/PedidosRecibidos.h"
#include "exchange/tienda/PublicacionTienda.h"
#include "platform/core/Reloj.h"
#include "platform/core/Sesion.h"
#include "platform/devices/Lanzador.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/Formats.h"
#include "platform/ui/Toma.h"
#include "platform/ui/grid/FlexGrid.h"
#include "platform/ui/grid/FlexGridHeader.h"
#include "session/tienda/ComercioElectronico.h"
#include "session/tienda/ConexionTienda.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHash>
#include <QMouseEvent>
#include <QPainter>
#include <QSet>
#include <QUrl>

#include <exception>
#include <functional>
#include <utility>

namespace torvex::exchange {

namespace {

using ui::CellRange;
using ui::FlexGrid;

const QString tituloTienda = QStringLiteral("TorVex.- Gestión e-Commerce");

// Design measures, in twips.
constexpr int altoCabecera = 330;     // Picture1
constexpr int altoPie = 135;          // Picture2
constexpr int anchoBarra = 1755;      // Picture3
constexpr int anchoBotones = 1200;    // Image1
constexpr int altoBotones = 210;
constexpr int anchoImagen = 1500;     // Image2
constexpr int altoImagen = 465;
constexpr int anchoTitulo = 5880;     // Label13
constexpr int altoEtiqueta = 210;
constexpr int arribaZonas = 930;      // Label14's design top

// Twips are converted by axis, as the two resolutions may differ. At 96 dots per inch a pixel is
// 15 twips, so the bar's 1755 come to 117 pixels.
int px(int twips) { return ui::TwipsAPixeles(twips, Qt::Horizontal); }
int py(int twips) { return ui::TwipsAPixeles(twips, Qt::Vertical); }

// Places a widget by twips; a size that comes out negative keeps the
// widget's present one, as the window is then smaller than its fixed parts.
void fija(QWidget *w, int izquierda, int arriba, int ancho, int alto)
{
    // The present size is read first because setGeometry needs all four values, even when one of
    // them is to stay as it is.
    const QRect g = w->geometry();
    w->setGeometry(px(izquierda), py(arriba), ancho >= 0 ? px(ancho) : g.width(), alto >= 0 ? py(alto) : g.height());
}

bool marcada(const FlexGrid *g, int fila, int col) { return g->CellChecked(fila, col) == FlexGrid::Checked; }

void marca(FlexGrid *g, int fila, int col, bool si)
{
    g->setCellChecked(CellRange(fila, col), si ? FlexGrid::Checked : FlexGrid::Unchecked);
}

QString celda(const FlexGrid *g, int fila, int col) { return g->TextMatrix(fila, col).trimmed(); }

// A price or a shipping cost of the shop: no sign, with as many decimals as
// a line's price keeps.
const ui::TipoCifra PrecioTienda = ui::Importe(ui::DecimalesMaximos);

// A price as its column reads it, with the fewest decimals (two at least)
// that write it whole.
QString textoPrecio(double precio)
{
    // The price is written with the most decimals and the trailing zeros are counted off from the
    // right. If the maximum were four, 12.5000 would stop at two decimals (12.50) and 12.3450 at
    // three (12.345).
    const QString fijo = QString::number(precio, 'f', ui::DecimalesMaximos);
    int decimales = ui::DecimalesMaximos;
    while (decimales > 2 && fijo.at(fijo.size() - 1 - (ui::DecimalesMaximos - decimales)) == u'0')
        --decimales;
    return ui::TextoDeCifra(precio, PrecioTienda, decimales);
}

// The titles, widths (twips; negative leaves the grid's own) and check
// columns of a page's grid, laid over its title rows.
void disena(FlexGrid *g, const QList<QStringList> &titulos, const QList<int> &anchos, const QList<int> &casillas)
{
    // Redrawing is held back until the layout is complete. Whatever a page sets on its columns
    // must come after this call, which clears the grid and gives each column its kind again.
    g->setRedraw(false);
    g->Clear();
    g->setCols(anchos.size());
    g->setFixedCols(0);
    // Only the title rows are left, so the rows a page adds start at index 1 under one title row
    // and at index 2 under two. The sending methods start their loops at those numbers.
    g->setRows(int(titulos.size()));
    g->setFixedRows(int(titulos.size()));
    for (int f = 0; f < titulos.size(); ++f)
        for (int c = 0; c < titulos[f].size(); ++c)
            g->setTextMatrix(f, c, titulos[f][c]);
    // The widths decide how many columns there are, so the list needs an entry for each column,
    // also for those that stay hidden or have no title.
    for (int c = 0; c < anchos.size(); ++c) {
        if (anchos[c] >= 0)
            g->setColWidth(c, anchos[c]);
        g->setColDataType(c, casillas.contains(c) ? FlexGrid::TypeBoolean : FlexGrid::TypeString);
        // A page hides some columns after the layout; this shows them again when the same grid is
        // laid out anew.
        g->setColHidden(c, false);
        // Codes, names and dates go to the shop as they are typed; the page
        // gives its figures their kind.
        if (!casillas.contains(c))
            g->setColTexto(c);
    }
    g->setEditable(true);
    g->setRedraw(true);
}

// A ticked row of a page, with its code as typed and as the shop takes it.
struct FilaEnvio {
    int fila;
    // The trimmed code, or two codes joined by a tab where the item is a pair, such as a family
    // and its subfamily.
    QString codigo;
    // The same key with each of its parts passed through CodigoTienda.
    QString corto;
    bool choca = false; // another ticked row of another code ends alike
};

// The ticked rows of a page, in order. Two of them whose codes, cut to the
// shop's width, come out equal would be one item of the shop, and which of
// them it keeps would depend on the order: both are marked, not sent.
QList<FilaEnvio> filasMarcadas(const FlexGrid *g, int desde, int colEnviar,
                               const std::function<std::pair<QString, QString>(int fila)> &codigos)
{
    QList<FilaEnvio> filas;
    // Holds, for each cut code, the first whole code that gave it. If 100001 and 200001 are both
    // cut to 00001, the second one finds a different whole code and 00001 is a clash; the same
    // whole code ticked twice is not.
    QHash<QString, QString> primero;
    QSet<QString> chocan;
    for (int f = desde; f < g->Rows(); ++f) {
        if (!marcada(g, f, colEnviar))
            continue;
        const auto [codigo, corto] = codigos(f);
        filas.push_back({f, codigo, corto});
        const auto it = primero.constFind(corto);
        if (it == primero.cend())
            primero.insert(corto, codigo);
        else if (*it != codigo)
            chocan.insert(corto);
    }
    // A clash shows only when its second row is read, so the marks are set in a second pass. That
    // way the first row of the pair is marked as well.
    for (FilaEnvio &e : filas)
        e.choca = chocan.contains(e.corto);
    return filas;
}

// The orders page's row pictures: 15 x 15 pixels, one colour each.
QPixmap iconoFila(const QColor &color)
{
    QPixmap p(15, 15);
    p.fill(Qt::transparent);
    QPainter pintor(&p);
    pintor.setPen(color.darker(140));
    pintor.setBrush(color);
    pintor.drawRect(2, 3, 10, 9);
    return p;
}

QPixmap imagenBotones()
{
    QPixmap p(px(anchoBotones), py(altoBotones));
    p.fill(Qt::transparent);
    QPainter pintor(&p);
    pintor.setRenderHint(QPainter::Antialiasing);
    const QStringList signos{QStringLiteral("◀"), QStringLiteral("✕"), QStringLiteral("▶")};
    // The same left edges and width as the empty labels the constructor lays over this picture to
    // take the clicks. A change here must be made there too, or the clicks miss the drawn buttons.
    const int lefts[] = {15, 420, 810};
    for (int i = 0; i < 3; ++i) {
        const QRect r(px(lefts[i]), 0, px(375), py(200) - 1);
        pintor.setPen(QColor(90, 90, 90));
        pintor.setBrush(QColor(230, 230, 230));
        pintor.drawRoundedRect(r, 3, 3);
        pintor.drawText(r, Qt::AlignCenter, signos[i]);
    }
    return p;
}

QPixmap imagenTienda()
{
    QPixmap p(px(anchoImagen), py(altoImagen));
    p.fill(QColor(236, 242, 250));
    QPainter pintor(&p);
    pintor.setPen(QColor(40, 70, 120));
    QFont f = pintor.font();
    f.setBold(true);
    f.setPointSize(9);
    pintor.setFont(f);
    pintor.drawText(p.rect(), Qt::AlignCenter, QStringLiteral("e-Commerce"));
    return p;
}

} // namespace

NemuAsistente::NemuAsistente(QWidget *padre) : QWidget(padre)
{
    setObjectName(QStringLiteral("NemuAsistente"));
    setWindowTitle(QStringLiteral("Asistente Nemu"));
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
    // Without tracking, Qt reports mouse moves only while a button is held, and the highlight
    // would not follow the pointer.
    setMouseTracking(true);

    Picture1_ = new QFrame(this);
    Picture1_->setObjectName(QStringLiteral("Picture1"));
    Picture1_->setAutoFillBackground(true);
    Picture1_->setStyleSheet(QStringLiteral("#Picture1 { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, "
                                            "stop:0 #dde6f2, stop:1 #f7f9fc); }"));
    Label1_ = etiqueta(Picture1_, "Label1", QStringLiteral("Asistente Nemu"));
    Label1_->setAlignment(Qt::AlignCenter);
    Label13_ = etiqueta(Picture1_, "Label13", QStringLiteral("Asistente Nemu"));
    Label13_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (QLabel *l : {Label1_, Label13_}) {
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, QColor(128, 128, 128));
        l->setPalette(p);
        l->setFont(QFont(QStringLiteral("Verdana"), 8));
    }
    // Shown by muestraCabecera once a page opens.
    Label13_->hide();

    Picture2_ = new QFrame(this);
    Picture2_->setObjectName(QStringLiteral("Picture2"));
    Picture2_->setStyleSheet(QStringLiteral("#Picture2 { background: #c9d5e6; }"));

    Picture3_ = new QFrame(this);
    Picture3_->setObjectName(QStringLiteral("Picture3"));
    Picture3_->setStyleSheet(QStringLiteral("#Picture3 { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
                                            "stop:0 #eef2f8, stop:1 #d3deec); }"));
    Picture3_->setMouseTracking(true);
    // Moves over the bar go to the bar itself and not to this window's mouseMoveEvent, so they are
    // caught in eventFilter.
    Picture3_->installEventFilter(this);
    SSPanel1_ = etiqueta(Picture3_, "SSPanel1", QStringLiteral("Envio"));
    SSPanel2_ = etiqueta(Picture3_, "SSPanel2", QStringLiteral("Recepción"));
    for (QLabel *l : {SSPanel1_, SSPanel2_}) {
        l->setFrameStyle(QFrame::Panel | QFrame::Raised);
        l->setAlignment(Qt::AlignCenter);
        l->setFont(QFont(QStringLiteral("Verdana"), 8));
    }
    // The order counts: colocaEtiquetas places these labels by index, with the wide gap before
    // index 5 and a broader label at index 7. The names are the keys by which eventFilter finds
    // the click handler.
    const std::pair<const char *, const char *> paginas[] = {
        {"Label14", "Zonas"},    {"Label2", "Familias"}, {"Label3", "Fabricantes"}, {"Label4", "Proveedores"},
        {"Label5", "Artículos"}, {"Label7", "Clientes"}, {"Label6", "Pedidos"},     {"Label8", "Tienda"}};
    for (const auto &[nombre, texto] : paginas) {
        // The text goes through fromUtf8 because "Artículos" holds a letter outside ASCII.
        QLabel *l = etiqueta(Picture3_, nombre, QString::fromUtf8(texto));
        l->setCursor(Qt::PointingHandCursor);
        l->setMouseTracking(true);
        l->installEventFilter(this);
        paginas_ << l;
    }
    Label9_ = etiqueta(Picture3_, "Label9", QStringLiteral("Salir"));
    Label9_->setCursor(Qt::PointingHandCursor);
    Label9_->setMouseTracking(true);
    Label9_->installEventFilter(this);

    Image1_ = etiqueta(this, "Image1", QString());
    Image1_->setPixmap(imagenBotones());
    Image1_->setCursor(Qt::PointingHandCursor);
    // Each entry names the member that receives the label, its object name, its tooltip and its
    // left edge within the picture.
    const std::tuple<QLabel **, const char *, const char *, int> botones[] = {
        {&Label12_, "Label12", "Retroceder", 15}, {&Label11_, "Label11", "Cancelar", 420}, {&Label10_, "Label10", "Avanzar", 810}};
    for (const auto &[destino, nombre, ayuda, izquierda] : botones) {
        // The label has no text: it lies over a button drawn in Image1_ and, as its child, moves
        // along with it when the window is resized.
        QLabel *l = etiqueta(Image1_, nombre, QString());
        l->setToolTip(QString::fromLatin1(ayuda));
        l->setCursor(Qt::PointingHandCursor);
        l->installEventFilter(this);
        fija(l, izquierda, 0, 375, 200);
        *destino = l;
    }
    Image2_ = etiqueta(this, "Image2", QString());
    Image2_->setPixmap(imagenTienda());

    // Grid() finds the grids by these names and colocaRejillas places the ones listed here, so a
    // new page's grid has to be added to this list.
    for (const char *n : {"vsFlexGrid1", "vsFlexGrid2", "vsFlexGrid3", "vsFlexGrid4", "SELEDOCU", "vsFlexGrid5", "vsFlexGrid6"})
        rejillas_ << rejilla(n);
    // The caption rows live in the grids' headers: a press there is caught here.
    for (const char *n : {"vsFlexGrid1", "vsFlexGrid2", "vsFlexGrid3", "vsFlexGrid4", "vsFlexGrid6"})
        Grid(n)->horizontalHeader()->viewport()->installEventFilter(this);
    // Only the orders grid needs this, to keep the ticks of an order and its lines together.
    connect(Grid("SELEDOCU"), &FlexGrid::AfterEdit, this, &NemuAsistente::SELEDOCU_AfterEdit);
    // These two labels stay hidden and serve as holders of the row pictures that RecibePedidos
    // puts on orders and on their lines.
    imgFolder_ = etiqueta(this, "imgFolder", QString());
    imgItem_ = etiqueta(this, "imgItem", QString());
    imgFolder_->setPixmap(iconoFila(QColor(214, 170, 60)));
    imgItem_->setPixmap(iconoFila(QColor(90, 130, 190)));
    imgFolder_->hide();
    imgItem_->hide();

    // A widget that isn't shown yet gets its resize event when it is first shown, so the fixed
    // parts and labels are placed here by hand.
    resize(px(10395), py(6225));
    colocaFijos();
    colocaEtiquetas();
    // Load: "Salir" at the foot of the bar.
    fija(Label9_, 195, ui::PixelesATwips(Picture3_->height(), Qt::Vertical) - altoEtiqueta, 435, altoEtiqueta);
}

NemuAsistente::~NemuAsistente() = default;

QLabel *NemuAsistente::etiqueta(QWidget *padre, const char *nombre, const QString &texto)
{
    auto *l = new QLabel(texto, padre);
    // The object name is more than a tag: the style sheets, findChild in Label11_Click and the
    // click table in eventFilter depend on it.
    l->setObjectName(QString::fromLatin1(nombre));
    return l;
}

ui::FlexGrid *NemuAsistente::rejilla(const char *nombre)
{
    auto *g = new FlexGrid(this);
    g->setObjectName(QString::fromLatin1(nombre));
    // Hidden until its page opens.
    g->hide();
    return g;
}

ui::FlexGrid *NemuAsistente::Grid(const char *nombre) const
{
    // The name must match one given in the constructor. Any other yields a null pointer, and the
    // callers use the result without testing it.
    for (FlexGrid *g : rejillas_)
        if (g->objectName() == QLatin1String(nombre))
            return g;
    return nullptr;
}

// ---- Layout ------------------------------------------------------------------

void NemuAsistente::colocaFijos()
{
    // The window's size is turned into twips so that it can be combined with the design measures.
    // With a height of 6225, the bar gets 6225 - 330 - 135 = 5760.
    const int W = ui::PixelesATwips(width(), Qt::Horizontal);
    const int H = ui::PixelesATwips(height(), Qt::Vertical);
    fija(Picture1_, 0, 0, W, altoCabecera);
    fija(Picture2_, 0, H - altoPie, W, altoPie);
    fija(Picture3_, 0, altoCabecera, anchoBarra, H - altoCabecera - altoPie);
    fija(Label1_, 150, 120, 1500, 165);
    fija(Label13_, W - anchoTitulo - 200, 120, anchoTitulo, 165);
    fija(Image1_, W - anchoBotones - 200, H - altoPie - (altoBotones + 150), anchoBotones, altoBotones);
    fija(Image2_, W - anchoImagen - 100, altoCabecera, anchoImagen, altoImagen);
}

void NemuAsistente::colocaEtiquetas()
{
    // Zonas, Familias, Fabricantes, Proveedores and Artículos 400 apart; the
    // "Recepción" heading stands in the wider gap before Clientes.
    int arriba = arribaZonas;
    // From 930 the tops run 1330, 1730, 2130 and 2530, then jump to 3330 for Clientes and go on to
    // 3730 and 4130.
    for (int i = 0; i < paginas_.size(); ++i) {
        if (i > 0)
            arriba += i == 5 ? 800 : 400;
        fija(paginas_[i], 195, arriba, i == 7 ? 1500 : 1350, altoEtiqueta);
    }
    fija(SSPanel1_, 120, arribaZonas - 400, 1575, 195);
    // Works out to 2930, which is 400 above Clientes, just as the "Envio" heading is 400 above
    // Zonas. It doesn't follow the loop by itself if the spacing there changes.
    fija(SSPanel2_, 120, arribaZonas + 4 * 400 + 800 - 400, 1575, 200);
}

void NemuAsistente::colocaRejillas()
{
    const int W = ui::PixelesATwips(width(), Qt::Horizontal);
    const int H = ui::PixelesATwips(height(), Qt::Vertical);
    const int arriba = altoCabecera + altoImagen + 200;
    // The same expression that places the buttons in colocaFijos; both must change together. For a
    // height of 6225 it gives 5730, and the grids run from 995 for 4525 twips, ending 210 above
    // the buttons.
    const int botones = H - altoPie - (altoBotones + 150);
    // Hidden grids are placed too. Several pages work out a column's width from the grid's width
    // before they show it.
    for (FlexGrid *g : rejillas_)
        fija(g, anchoBarra + 200, arriba, W - anchoBarra - 400, botones - arriba - altoBotones);
}

void NemuAsistente::resizeEvent(QResizeEvent *evento)
{
    QWidget::resizeEvent(evento);
    colocaFijos();
    colocaEtiquetas();
    const int H = ui::PixelesATwips(height(), Qt::Vertical);
    // Inside the bar, which starts under the header.
    fija(Label9_, 195, H - altoEtiqueta - altoCabecera - altoPie - 100, 435, altoEtiqueta);
    colocaRejillas();
}

// ---- Hover highlighting --------------------------------------------------------

void NemuAsistente::resalta(QLabel *pagina)
{
    // A null argument matches no label and so clears the highlight from every page.
    for (QLabel *l : paginas_) {
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, l == pagina ? QColor(0, 0, 255) : QColor(0, 0, 0));
        l->setPalette(p);
    }
    for (QLabel *l : paginas_) {
        QFont f = l->font();
        f.setBold(l == pagina);
        l->setFont(f);
    }
}

void NemuAsistente::mouseMoveEvent(QMouseEvent *evento)
{
    // The pointer is over the window's own surface, outside the bar, so no page stays highlighted.
    resalta(nullptr);
    QWidget::mouseMoveEvent(evento);
}

bool NemuAsistente::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::MouseButtonPress) {
        for (FlexGrid *g : rejillas_) {
            // Only presses on a grid's title area are taken here, through the viewport of its
            // header.
            if (objeto != g->horizontalHeader()->viewport())
                continue;
            // The cast isn't checked: it relies on each grid's horizontal header being a
            // FlexGridHeader, which is what can tell one title row from another.
            auto *cabecera = static_cast<ui::FlexGridHeader *>(g->horizontalHeader());
            const QPoint pos = static_cast<QMouseEvent *>(evento)->position().toPoint();
            PulsaCabecera(g, cabecera->fixedRowAt(pos.y()), cabecera->logicalIndexAt(pos.x()));
            // The press is passed on, so the header still does its own work with it.
            return false;
        }
    }
    // Null for anything that isn't a label, such as the bar or a header's viewport, hence the
    // tests of l below.
    auto *l = qobject_cast<QLabel *>(objeto);
    if (evento->type() == QEvent::MouseMove) {
        if (objeto == Picture3_) {
            // Over the bare bar, both the page highlight and the red of "Salir" are taken off.
            resalta(nullptr);
            QPalette p = Label9_->palette();
            p.setColor(QPalette::WindowText, Qt::black);
            Label9_->setPalette(p);
        } else if (l == Label9_) {
            QPalette p = Label9_->palette();
            p.setColor(QPalette::WindowText, QColor(255, 0, 0));
            Label9_->setPalette(p);
            return true; // not on to the bar, which would undo it
        } else if (l && paginas_.contains(l)) {
            // The move is consumed below for the same reason as with "Salir": the bar would clear
            // the highlight just set.
            resalta(l);
            return true;
        }
    } else if (evento->type() == QEvent::MouseButtonRelease && l && l->isEnabled()
               && static_cast<QMouseEvent *>(evento)->button() == Qt::LeftButton) {
        // An event filter sees the mouse before a disabled widget discards it, so the isEnabled()
        // test above is what makes deshabilitaPaginas and the disabled "Avanzar" hold. Without it,
        // a second page could be opened over the first.
        static const QHash<QString, void (NemuAsistente::*)()> clics{
            {QStringLiteral("Label14"), &NemuAsistente::Label14_Click}, {QStringLiteral("Label2"), &NemuAsistente::Label2_Click},
            {QStringLiteral("Label3"), &NemuAsistente::Label3_Click},   {QStringLiteral("Label4"), &NemuAsistente::Label4_Click},
            {QStringLiteral("Label5"), &NemuAsistente::Label5_Click},   {QStringLiteral("Label6"), &NemuAsistente::Label6_Click},
            {QStringLiteral("Label7"), &NemuAsistente::Label7_Click},   {QStringLiteral("Label8"), &NemuAsistente::Label8_Click},
            {QStringLiteral("Label9"), &NemuAsistente::Label9_Click},   {QStringLiteral("Label10"), &NemuAsistente::Label10_Click},
            {QStringLiteral("Label11"), &NemuAsistente::Label11_Click}, {QStringLiteral("Label12"), &NemuAsistente::Label12_Click}};
        const auto it = clics.constFind(l->objectName());
        if (it != clics.cend()) {
            (this->*(*it))();
            return true;
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

// ---- Opening and closing pages -------------------------------------------------

void NemuAsistente::deshabilitaPaginas()
{
    // Keeps a second page from being opened while one is in use. Label11_Click enables the labels
    // again.
    for (QLabel *l : paginas_)
        l->setEnabled(false);
}

void NemuAsistente::muestraCabecera(const QString &texto)
{
    Label13_->setText(texto);
    Label13_->show();
}

void NemuAsistente::Label14_Click()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // A value of 1 marks the page as open. EjecutaPagina picks what to send or receive by these
    // flags, and Label11_Click picks which grid to close.
    PaginaZonasActiva = 1;
    deshabilitaPaginas();
    FlexGrid *g = Grid("vsFlexGrid6");
    disena(g, {{QStringLiteral("Código"), QStringLiteral("Descripción"), QStringLiteral("Precio Env."),
                QStringLiteral("Min. Importe"), QStringLiteral("Actv. Minimo"), QStringLiteral("Publicable"),
                QStringLiteral("Enviar")}},
           {1400, 2500, 1400, 1400, 1100, 1100, 100}, {4, 5, 6});
    g->setColFormat(2, QStringLiteral("#,##0.00"));
    g->setColFormat(3, QStringLiteral("#,##0.00"));
    // Has to follow disena, which makes every column without check boxes a text column. EnviaZonas
    // later reads these two as figures.
    g->setColCifra(2, PrecioTienda);
    g->setColCifra(3, PrecioTienda);
    // Only the code and the description are filled in. The price and the minimum stay blank until
    // typed, and EnviaZonas takes a blank as 0.
    for (const CodigoDescripcion &z : ZonasEmpresa())
        g->AddItem(z.codigo + u'\t' + z.descripcion);
    g->show();
    muestraCabecera(QStringLiteral("Envio de Zonas a su tienda..."));
    // Qt stacks override cursors, so each one set needs its own restore, or the wait cursor stays
    // on.
    QApplication::restoreOverrideCursor();
}

void NemuAsistente::Label2_Click()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    PaginaFamiliasActiva = 1;
    Grid("vsFlexGrid2")->hide();
    deshabilitaPaginas();
    CargaFamilias();
    Grid("vsFlexGrid1")->show();
    muestraCabecera(QStringLiteral("Envio de Familas y Subfamilias a su tienda..."));
    QApplication::restoreOverrideCursor();
}

void NemuAsistente::CargaFamilias()
{
    FlexGrid *g = Grid("vsFlexGrid1");
    // There are two title rows here, so the data starts at row 2, the row from which EnviaFamilias
    // reads.
    disena(g,
           {{QStringLiteral("Familia"), QStringLiteral("Familia"), QStringLiteral("Subfamilia"), QStringLiteral("Subfamilia"),
             QStringLiteral("Subfamilia"), QStringLiteral("Enviar")},
            {QStringLiteral("Código"), QStringLiteral("Descripción"), QStringLiteral("Código"), QStringLiteral("Descripción"),
             QStringLiteral("Imagen"), QStringLiteral("S")}},
           {1000, 3000, 1000, 3000, 800, 300}, {4, 5});
    // Equal neighbouring cells are drawn as one, so a shop family appears once beside its
    // subfamilies. This works because FamiliasWeb returns the rows ordered by shop family. Each
    // row still holds its own code, which EnviaFamilias reads.
    g->setMergeCells(FlexGrid::MergeFree);
    g->setMergeRow(0, true);
    g->setMergeCol(0, true);
    g->setMergeCol(1, true);
    g->setCellBackColor(CellRange(0, 0, 0, 5), QColor(224, 224, 224));
    g->setCellAlignment(CellRange(0, 0, 0, 5), Qt::AlignCenter);
    g->setCellAlignment(CellRange(0, 4, 1, 5), Qt::AlignCenter);
    for (const FamiliaWeb &f : FamiliasWeb())
        g->AddItem(QStringList{f.familiaTienda, f.descripcionFamiliaTienda, f.familia, f.descripcionFamilia}.join(u'\t'));
}

void NemuAsistente::Label3_Click()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    deshabilitaPaginas();
    PaginaFabricantesActiva = 1;
    CargaFabricantes();
    muestraCabecera(QStringLiteral("Envio de Fabricantes a su tienda..."));
    QApplication::restoreOverrideCursor();
}

void NemuAsistente::CargaFabricantes()
{
    FlexGrid *g = Grid("vsFlexGrid2");
    // The description takes what the other columns leave: a grid 9000 wide gives it 6400. The
    // floor of 0 matters, since disena reads a negative width as "leave the grid's own".
    const int ancho = ui::PixelesATwips(g->width(), Qt::Horizontal);
    disena(g, {{QStringLiteral("Código"), QStringLiteral("Descripción"), QStringLiteral("Pub."), QStringLiteral("Env.")}},
           {1500, std::max(0, ancho - 2600), 400, 100}, {2, 3});
    for (const CodigoDescripcion &f : FabricantesEmpresa())
        g->AddItem(f.codigo + u'\t' + f.descripcion);
    g->show();
}

void NemuAsistente::Label4_Click()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    deshabilitaPaginas();
    PaginaProveedoresActiva = 1;
    FlexGrid *g = Grid("vsFlexGrid3");
    const int ancho = ui::PixelesATwips(g->width(), Qt::Horizontal);
    disena(g,
           {{QStringLiteral("Código"), QStringLiteral("Descripción"), QStringLiteral("Fabricante"), QStringLiteral("Pub."),
             QStringLiteral("Env.")}},
           {1500, std::max(0, ancho - 4300), 1400, 500, 100}, {3, 4});
    const QList<CodigoDescripcion> proveedores = ProveedoresEmpresa();
    // Each supplier starts under manufacturer "999", which is also the first entry of the list
    // offered in that column.
    for (const CodigoDescripcion &p : proveedores)
        g->AddItem(p.codigo + u'\t' + p.descripcion + QStringLiteral("\t999"));
    if (!proveedores.isEmpty()) {
        // Entries are parted by "|", and within an entry a tab parts the code from the
        // description. The manufacturers are read only when there is a supplier to assign them to.
        QStringList lista{QStringLiteral("999\tFabricante")};
        for (const CodigoDescripcion &f : FabricantesEmpresa())
            lista << f.codigo + u'\t' + f.descripcion;
        g->setColComboList(2, lista.join(u'|'));
    }
    g->show();
    muestraCabecera(QStringLiteral("Envio de Subfabricantes a su tienda..."));
    QApplication::restoreOverrideCursor();
}

void NemuAsistente::Label5_Click()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    PaginaArticulosActiva = 1;
    deshabilitaPaginas();
    FlexGrid *g = Grid("vsFlexGrid4");
    QStringList grupos;
    // Names the group of each of the 27 columns: 0 and 1 family, 2 to 4 subfamily, 5 to 26
    // article. With row 0 merged, each run of equal names is drawn as one title.
    for (int c = 0; c < 27; ++c)
        grupos << (c < 2 ? QStringLiteral("Familia") : c < 5 ? QStringLiteral("Subfamilia") : QStringLiteral("Artículo"));
    disena(g,
           {grupos,
            {QStringLiteral("Codigo"), QStringLiteral("Descripción"), QStringLiteral("Código"), QStringLiteral("Descripción"),
             QStringLiteral("Pub."), QStringLiteral("Código"), QStringLiteral("Descripción"), QStringLiteral("Detalle"),
             QStringLiteral("IVA"), QStringLiteral("Fecha"), QStringLiteral("P. Fab."), QStringLiteral("P. Fam."),
             QStringLiteral("P. Subfab."), QStringLiteral("P. Subfam."), QStringLiteral("Serv."), QStringLiteral("C. Fab."),
             QStringLiteral("C. SubFab."), QStringLiteral("Precio A"), QStringLiteral("Precio B"), QStringLiteral("Precio C"),
             QStringLiteral("Precio D"), QStringLiteral("Precio E"), QStringLiteral("Img. 70*70"),
             QStringLiteral("Img. 120*120"), QStringLiteral("Img. 200*200"), QStringLiteral("Pub."), QStringLiteral("Enviar")}},
           {600, 1500, 600, 1500, 500, 900, 1500, 1500, 500, 1000, 500, 500, 500, 500, 500, 600, 600, 800, 800, 800, 800,
            800, 100, 100, 100, 500, 500},
           {4, 10, 11, 12, 13, 14, 25, 26});
    // Columns 17 to 21 are tariffs A to E, in the order of ArticuloWeb::precios. EnviaArticulos
    // reads them back by the same offset.
    for (int c = 17; c <= 21; ++c)
        g->setColCifra(c, PrecioTienda);
    g->setMergeCells(FlexGrid::MergeFree);
    g->setMergeRow(0, true);
    g->setCellBackColor(CellRange(0, 0, 0, 26), QColor(224, 224, 224));
    // These three hold the article's image, which CargaArticulos fills in although they are not
    // shown.
    for (int c = 22; c <= 24; ++c)
        g->setColHidden(c, true);
    for (int c = 0; c <= 3; ++c) {
        g->setMergeCol(c, true);
        // A merged cell can be many rows tall; aligned to the top, its text stands beside the
        // first article of the group.
        g->setColAlignment(c, Qt::AlignHCenter | Qt::AlignTop);
    }
    CargaArticulos();
    g->show();
    g->setLeftCol(0);
    QApplication::restoreOverrideCursor();
}

void NemuAsistente::CargaArticulos()
{
    FlexGrid *g = Grid("vsFlexGrid4");
    // Back to the two title rows, so that loading again replaces the articles and doesn't repeat
    // them.
    g->setRows(2);
    const QString hoy = Hoy().toString(QStringLiteral("yyyy-MM-dd"));
    for (const ArticuloWeb &a : ArticulosWeb()) {
        // The empty strings keep the later values in their columns. They stand for the check boxes
        // (4 and 10 to 14) and for the detail (7), which are set once the row exists.
        QStringList c{a.familiaTienda, a.descripcionFamiliaTienda, a.familia, a.descripcionFamilia, QString(),
                      a.codigo, a.descripcion, QString(), a.iva, hoy, QString(), QString(), QString(), QString(), QString(),
                      a.fabricante, a.proveedor};
        for (double p : a.precios)
            c << textoPrecio(p);
        g->AddItem(c.join(u'\t'));
        const int f = g->Rows() - 1;
        // The details may hold line breaks and tabs: set apart from the row's text.
        g->setTextMatrix(f, 7, a.detalle);
        for (int col = 22; col <= 24; ++col)
            g->setTextMatrix(f, col, a.imagen);
        marca(g, f, 4, a.familiaPublicada);
        // The published marks of manufacturer, family, submanufacturer and subfamily start ticked,
        // while the article's own mark and "Enviar" start unticked. Nothing is sent until the user
        // chooses it.
        for (int col = 10; col <= 13; ++col)
            marca(g, f, col, true);
        marca(g, f, 14, a.servicio);
        marca(g, f, 25, false);
        marca(g, f, 26, false);
    }
}

void NemuAsistente::Label7_Click()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    PaginaClientesActiva = 1;
    deshabilitaPaginas();
    FlexGrid *g = Grid("vsFlexGrid5");
    // The first 26 columns match the cells that ClientesDeTienda returns, one for one. Column 26
    // is the tick that picks the customers to store.
    disena(g,
           {{QStringLiteral("Código"), QStringLiteral("Nombre"), QStringLiteral("Dirección"), QStringLiteral("Población"),
             QStringLiteral("C.P."), QStringLiteral("Pais"), QStringLiteral("Teléfono 1"), QStringLiteral("Teléfono 2"),
             QStringLiteral("Fax"), QStringLiteral("CIF/NIF"), QStringLiteral("F.P."), QStringLiteral("I.V.A."),
             QStringLiteral("Tarifa"), QStringLiteral("E-mail"), QStringLiteral("Nombre Usuario"), QStringLiteral("Password"),
             QStringLiteral("N. Banco"), QStringLiteral("Cod. Banco"), QStringLiteral("Num. Cuenta"), QStringLiteral("Divisa"),
             QStringLiteral("Zona"), QStringLiteral("Idioma"), QStringLiteral("Tarjeta"), QStringLiteral("Caducidad"),
             QStringLiteral("F. Alta"), QStringLiteral("TS"), QStringLiteral("Rec.")}},
           {900, 2200, 2200, 2000, 800, 1100, 1100, 1100, 1100, 1100, 400, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
            -1, -1, 100, -1},
           {26});
    g->setColHidden(5, true);
    // Hidden but still filled: GuardaClientesRecibidos reads the VAT, tariff, e-mail and zone from
    // these columns, and the country from column 5.
    for (int c = 11; c <= 25; ++c)
        g->setColHidden(c, true);
    // Receives the customers as the page opens, which works only because the page's flag is
    // already set. If the user declines to connect, the grid shows just its titles.
    EjecutaPagina();
    g->show();
    muestraCabecera(QStringLiteral("Recepción de Clientes..."));
    QApplication::restoreOverrideCursor();
}

void NemuAsistente::Label6_Click()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    PaginaPedidosActiva = 1;
    deshabilitaPaginas();
    // Nothing is done with received orders: "Avanzar" is not offered here.
    Label10_->setEnabled(false);
    FlexGrid *g = Grid("SELEDOCU");
    const int ancho = ui::PixelesATwips(g->width(), Qt::Horizontal);
    disena(g, {{QStringLiteral("Documento"), QStringLiteral("Artículo"), QStringLiteral("Fecha"), QStringLiteral("Importe"),
                QStringLiteral("S"), QString()}},
           {1500, std::max(0, ancho - 4500), 1200, 1200, 300, -1}, {4});
    g->setCellAlignment(CellRange(0, 0, 0, 5), Qt::AlignCenter);
    g->setColFormat(3, QStringLiteral("#,##0.00"));
    // Set after disena, which would otherwise leave the amount as text.
    g->setColCifra(3, ui::Importe(2, true));
    g->setColAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
    // Carries the order number on order and line rows; it is not meant for the user.
    g->setColHidden(5, true);
    EjecutaPagina();
    g->show();
    muestraCabecera(QStringLiteral("Recepción de Pedidos..."));
    QApplication::restoreOverrideCursor();
}

void NemuAsistente::Label8_Click()
{
    // Only a web address opens: a host name (taken as "http://" and the
    // name) or a whole http(s) address. A setting that is neither never
    // reaches the launcher as something else (a path, a scheme, options).
    const auto ajustes = session::AjustesTiendaEmpresa();
    // With no settings for the company there is no address to open, and the click does nothing.
    if (!ajustes)
        return;
    const QString servidor = ajustes->servidor.trimmed();
    const bool completa = servidor.contains(QStringLiteral("://"));
    // StrictMode refuses a malformed address, where the tolerant mode would try to mend it.
    const QUrl direccion(completa ? servidor : QStringLiteral("http://") + servidor, QUrl::StrictMode);
    const bool web = direccion.scheme() == QStringLiteral("http") || direccion.scheme() == QStringLiteral("https");
    // A bare name must come back from the parser as the host and nothing else. "tienda/ruta" fails
    // because it has a path and "tienda:8080" because its host is only "tienda". The lower case is
    // needed because QUrl lowers the host.
    if (servidor.isEmpty() || !direccion.isValid() || !web || direccion.host().isEmpty()
        || (!completa && (direccion.host() != servidor.toLower() || !direccion.path().isEmpty()))) {
        ui::dialogos().MsgBox(QStringLiteral("La tienda no tiene una dirección web válida en las propiedades de empresa "
                                             "(«%1»).")
                                  .arg(servidor),
                              ui::vbOKOnly | ui::vbInformation, tituloTienda);
        return;
    }
    devices::lanzador().AbreDocumento(direccion.toString());
}

void NemuAsistente::Label9_Click() { close(); }

void NemuAsistente::Label12_Click() {}

void NemuAsistente::Label11_Click()
{
    // Ties each flag to the grid it opens. A new page needs its entry here, or cancelling would
    // leave its grid on screen and its flag set.
    const std::pair<double *, const char *> flags[] = {
        {&PaginaZonasActiva, "vsFlexGrid6"},     {&PaginaFamiliasActiva, "vsFlexGrid1"}, {&PaginaFabricantesActiva, "vsFlexGrid2"},
        {&PaginaProveedoresActiva, "vsFlexGrid3"}, {&PaginaArticulosActiva, "vsFlexGrid4"}, {&PaginaPedidosActiva, "SELEDOCU"},
        {&PaginaClientesActiva, "vsFlexGrid5"}};
    for (const auto &[flag, nombre] : flags) {
        if (*flag != 1)
            continue;
        FlexGrid *g = Grid(nombre);
        g->hide();
        // The ticks and typed values go with the contents; opening the page again lays it out and
        // loads it afresh.
        g->Clear();
        *flag = 0;
    }
    Label13_->hide();
    // Undoes what the orders page did when it disabled this button.
    Label10_->setEnabled(true);
    for (const char *n : {"Label14", "Label2", "Label3", "Label4", "Label5", "Label6", "Label7", "Label8"})
        if (QLabel *l = findChild<QLabel *>(QString::fromLatin1(n)))
            l->setEnabled(true);
}

void NemuAsistente::closeEvent(QCloseEvent *evento)
{
    QWidget::closeEvent(evento);
    emit Descargada();
}

// ---- Connection and dispatch ----------------------------------------------------

bool NemuAsistente::conectada() const
{
    session::ConexionTienda &c = session::ConexionTienda::instancia();
    // An open connection isn't enough: it is shared and may belong to another company's shop. The
    // active company is read at each call, so a change of company is noticed the next time a page
    // runs.
    return c.Abierta() && c.Empresa() == sesion().EmpresaActiva.trimmed();
}

void NemuAsistente::EjecutaPagina()
{
    session::ConexionTienda &conexion = session::ConexionTienda::instancia();
    if (!conectada()) {
        // Another company's shop is not this one's: it is closed, then asked
        // for. A company with no server set cannot connect: that is said
        // before anything is asked.
        conexion.Cierra();
        const auto ajustes = session::AjustesTiendaEmpresa();
        if (!ajustes) {
            ui::dialogos().MsgBox(
                QStringLiteral("Imposible conectar. Deberá de configurar su servidor en las propiedades de empresa."),
                ui::vbOKOnly | ui::vbInformation, QStringLiteral("TorVex 2000.- e-Commerce"));
            return;
        }
        // "No" is the default button, so pressing Enter doesn't connect.
        if (ui::dialogos().MsgBox(QStringLiteral("Usted no tiene establecida la conexión con el servidor. ¿Desea conectar ahora?"),
                                  ui::vbYesNo | ui::vbInformation | ui::vbDefaultButton2, tituloTienda)
            != ui::vbYes)
            return;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const bool abierta = conexion.Abre(*ajustes);
        // Restored before the result is looked at, so that success and failure both leave the
        // cursor stack balanced.
        QApplication::restoreOverrideCursor();
        if (!abierta) {
            ui::dialogos().MsgBox(QStringLiteral("No se ha podido realizar la conexión. Intenteló más tarde."),
                                  ui::vbOKOnly | ui::vbCritical, tituloTienda);
            return;
        }
    }
    // anotaEnvio only adds to these three, so what an earlier attempt left is cleared before the
    // next one.
    noEnviados_.clear();
    errorRemoto_ = false;
    sinConexion_ = false;
    if (PaginaFamiliasActiva == 1)
        EnviaFamilias();
    if (PaginaFabricantesActiva == 1)
        EnviaFabricantes();
    if (PaginaProveedoresActiva == 1)
        EnviaSubfabricantes();
    if (PaginaArticulosActiva == 1)
        EnviaArticulos();
    if (PaginaZonasActiva == 1)
        EnviaZonas();
    // The receiving pages stay open so that the user can tick rows.
    if (PaginaClientesActiva == 1) {
        RecibeClientes();
    } else if (PaginaPedidosActiva == 1) {
        RecibePedidos();
    } else if (noEnviados_.isEmpty()) {
        // Nothing failed, so the page closes. That is also the case when no row was ticked.
        Label11_Click();
    } else {
        // What was not sent stays ticked on the open page, to be mended and sent again.
        informaEnvio();
    }
}

void NemuAsistente::Label10_Click()
{
    // On a receiving page "Avanzar" stores what was ticked; fetching again would rebuild the grid
    // and lose the ticks. With no page open, the call below only sees to the connection.
    if (PaginaClientesActiva != 0 || PaginaPedidosActiva != 0) {
        if (PaginaClientesActiva == 1)
            GuardaClientesRecibidos();
        if (PaginaPedidosActiva == 1)
            GuardaPedidosRecibidos();
        return;
    }
    EjecutaPagina();
}

// ---- Sending ---------------------------------------------------------------------

void NemuAsistente::anotaEnvio(ui::FlexGrid *g, int fila, int colEnviar, const QString &que, int estado,
                               const QString &causa)
{
    switch (EnvioTienda::Estado(estado)) {
    case EnvioTienda::Estado::Enviado:
        // Unticking a row that went through means a second try sends just the ones left.
        marca(g, fila, colEnviar, false);
        return;
    case EnvioTienda::Estado::SinConexion:
        // The flag picks the general text of the message and the list names the row. The row keeps
        // its tick.
        sinConexion_ = true;
        noEnviados_ << que;
        return;
    case EnvioTienda::Estado::ErrorRemoto:
        errorRemoto_ = true;
        // The cause, when there is one, follows the row's name in brackets.
        noEnviados_ << (causa.isEmpty() ? que : que + QStringLiteral(" (") + causa + u')');
        return;
    }
}

void NemuAsistente::informaEnvio()
{
    if (noEnviados_.isEmpty())
        return;
    QString texto;
    QString titulo = tituloTienda;
    int icono = ui::vbExclamation;
    // Having no connection outranks a remote error, as only one heading fits. With neither flag
    // set, the rows were refused before sending, and the list goes out alone with the milder icon.
    if (sinConexion_) {
        texto = QStringLiteral("La Conexión con la tienda virtual no ha sido iniciada");
        titulo = QStringLiteral("Servidor no iniciado");
        icono = ui::vbCritical;
    } else if (errorRemoto_) {
        texto = QStringLiteral("Se ha producido un error al acceder a la base de datos remota\nPor favor, revise su "
                               "conexión a Internet");
        titulo = QStringLiteral("Error al transmitir");
        icono = ui::vbCritical;
    }
    if (!texto.isEmpty())
        texto += QStringLiteral("\n\n");
    texto += QStringLiteral("No se ha enviado a la tienda:\n") + noEnviados_.join(u'\n');
    ui::dialogos().MsgBox(texto, ui::vbOKOnly | icono, titulo);
}

void NemuAsistente::EnviaZonas()
{
    FlexGrid *g = Grid("vsFlexGrid6");
    PublicacionTienda tienda(session::ConexionTienda::instancia().Base());
    // The whole code and its form cut to five are what filasMarcadas compares to find clashes.
    const auto codigo = [&](int f) { return std::pair{celda(g, f, 0), CodigoTienda(celda(g, f, 0), 5)}; };
    for (const FilaEnvio &e : filasMarcadas(g, 1, 6, codigo)) {
        const int f = e.fila;
        const QString que = QStringLiteral("Zona %1").arg(e.codigo);
        if (e.choca) {
            // The row is listed but keeps its tick, so the page stays open for the user to mend
            // it.
            noEnviados_ << que + QStringLiteral(": otra zona enviada acaba en las mismas cinco cifras (%1).").arg(e.corto);
            continue;
        }
        ZonaTienda z;
        z.codigo = e.corto;
        bool numeros = true;
        for (const auto &[col, destino] : {std::pair{2, &z.precioEnvio}, std::pair{3, &z.minimo}}) {
            // The 0 is written into the cell too, so the user sees the figure that was sent.
            if (celda(g, f, col).isEmpty())
                g->setTextMatrix(f, col, QStringLiteral("0"));
            // Text that isn't a figure yields no value. The zone is then refused by name, not sent
            // with a zero in its place.
            const auto n = g->CifraCelda(f, col);
            if (!n) {
                noEnviados_ << que + QStringLiteral(": «%1» no es un importe.").arg(celda(g, f, col));
                numeros = false;
                break;
            }
            *destino = *n;
        }
        // The break above leaves only the inner loop; this flag carries the refusal out to the
        // row.
        if (!numeros)
            continue;
        z.minimoActivo = marcada(g, f, 4);
        z.publicable = marcada(g, f, 5);
        z.descripcion = g->TextMatrix(f, 1);
        const EnvioTienda r = tienda.PublicaZona(z);
        anotaEnvio(g, f, 6, que, int(r.estado), r.causa);
    }
}

void NemuAsistente::EnviaFamilias()
{
    FlexGrid *g = Grid("vsFlexGrid1");
    PublicacionTienda tienda(session::ConexionTienda::instancia().Base());
    const auto familia = [&](int f) { return std::pair{celda(g, f, 0), CodigoTienda(celda(g, f, 0), 5)}; };
    // A subfamily is identified together with its family, so code 05 under family 01 and code 05
    // under family 02 don't clash.
    const auto subfamilia = [&](int f) {
        return std::pair{celda(g, f, 0) + u'\t' + celda(g, f, 2),
                         CodigoTienda(celda(g, f, 0), 5) + u'\t' + CodigoTienda(celda(g, f, 2), 5)};
    };
    // Both lists come from the same ticked rows in the same order, so one index names the same row
    // in both. They must keep the same starting row and the same tick column.
    const QList<FilaEnvio> familias = filasMarcadas(g, 2, 5, familia);
    const QList<FilaEnvio> subfamilias = filasMarcadas(g, 2, 5, subfamilia);
    for (qsizetype i = 0; i < familias.size(); ++i) {
        const int f = familias[i].fila;
        const QString que = QStringLiteral("Familia %1, subfamilia %2").arg(celda(g, f, 0), celda(g, f, 2));
        if (familias[i].choca || subfamilias[i].choca) {
            noEnviados_ << que + QStringLiteral(": otro código enviado coincide en sus cinco últimas cifras.");
            continue;
        }
        // The family goes first and the subfamily only if that succeeded; otherwise the family's
        // failure is the one reported. A family with several ticked rows is sent once for each of
        // them.
        EnvioTienda r = tienda.PublicaFamilia(celda(g, f, 0), celda(g, f, 1));
        if (r.enviado())
            r = tienda.PublicaSubfamilia(celda(g, f, 0), celda(g, f, 2), celda(g, f, 3));
        anotaEnvio(g, f, 5, que, int(r.estado), r.causa);
    }
}

void NemuAsistente::EnviaFabricantes()
{
    FlexGrid *g = Grid("vsFlexGrid2");
    PublicacionTienda tienda(session::ConexionTienda::instancia().Base());
    const auto codigo = [&](int f) { return std::pair{celda(g, f, 0), CodigoTienda(celda(g, f, 0), 5)}; };
    for (const FilaEnvio &e : filasMarcadas(g, 1, 3, codigo)) {
        const int f = e.fila;
        const QString que = QStringLiteral("Fabricante %1").arg(e.codigo);
        if (e.choca) {
            noEnviados_ << que + QStringLiteral(": otro fabricante enviado acaba en las mismas cinco cifras (%1).").arg(e.corto);
            continue;
        }
        const QString nombre = celda(g, f, 1);
        // The code goes whole; its cut form serves here only for the clash test and its message.
        // The one name fills all three text arguments.
        const EnvioTienda r = tienda.FABRICANTES(e.codigo, nombre, nombre, nombre, marcada(g, f, 2));
        anotaEnvio(g, f, 3, que, int(r.estado), r.causa);
    }
}

void NemuAsistente::EnviaSubfabricantes()
{
    FlexGrid *g = Grid("vsFlexGrid3");
    PublicacionTienda tienda(session::ConexionTienda::instancia().Base());
    // The manufacturer chosen in the row is part of the key, so suppliers that are cut to the same
    // code clash only under the same manufacturer.
    const auto codigo = [&](int f) {
        return std::pair{celda(g, f, 2) + u'\t' + celda(g, f, 0),
                         CodigoTienda(celda(g, f, 2), 5) + u'\t' + CodigoTienda(celda(g, f, 0), 5)};
    };
    for (const FilaEnvio &e : filasMarcadas(g, 1, 4, codigo)) {
        const int f = e.fila;
        const QString que = QStringLiteral("Proveedor %1").arg(celda(g, f, 0));
        if (e.choca) {
            noEnviados_ << que + QStringLiteral(": otro proveedor enviado bajo el mismo fabricante acaba en las mismas "
                                                "cinco cifras (%1).")
                                     .arg(CodigoTienda(celda(g, f, 0), 5));
            continue;
        }
        const QString des = celda(g, f, 1);
        // The manufacturer's code goes whole, while the supplier's is already cut to five.
        const EnvioTienda r = tienda.PublicaSubfabricante(celda(g, f, 2), CodigoTienda(celda(g, f, 0), 5), des, des, des,
                                                          marcada(g, f, 3));
        anotaEnvio(g, f, 4, que, int(r.estado), r.causa);
    }
}

void NemuAsistente::EnviaArticulos()
{
    FlexGrid *g = Grid("vsFlexGrid4");
    PublicacionTienda tienda(session::ConexionTienda::instancia().Base());
    // Articles are compared by ten characters, where the other pages use five.
    const auto codigo = [&](int f) { return std::pair{celda(g, f, 5), CodigoTienda(celda(g, f, 5), 10)}; };
    const auto sn = [&](int f, int col) { return marcada(g, f, col) ? QStringLiteral("Y") : QStringLiteral("N"); };
    for (const FilaEnvio &e : filasMarcadas(g, 2, 26, codigo)) {
        const int f = e.fila;
        const QString que = QStringLiteral("Artículo %1").arg(e.codigo);
        if (e.choca) {
            noEnviados_ << que + QStringLiteral(": otro artículo enviado acaba en los mismos diez caracteres (%1).")
                                     .arg(e.corto);
            continue;
        }
        ArticuloTienda a;
        bool precios = true;
        for (int i = 0; i < 5; ++i) {
            // Unlike a zone's cost, a blank price isn't taken as 0: the article is refused. The
            // message takes the column's name from the second title row, as in "precio b".
            const auto n = g->CifraCelda(f, 17 + i);
            if (!n) {
                noEnviados_ << que + QStringLiteral(": el %1 está vacío o no es un número.")
                                         .arg(g->TextMatrix(1, 17 + i).toLower());
                precios = false;
                break;
            }
            a.precios[size_t(i)] = *n;
        }
        if (!precios)
            continue;
        a.codigo = g->TextMatrix(f, 5);
        a.familiaTienda = g->TextMatrix(f, 0);
        a.familia = g->TextMatrix(f, 2);
        a.fabricante = g->TextMatrix(f, 15);
        a.subfabricante = g->TextMatrix(f, 16);
        // The marks don't follow the order of the columns: 10 is the manufacturer, 11 the family,
        // 12 the submanufacturer and 13 the subfamily.
        a.publicado = sn(f, 25);
        a.familiaPublicada = sn(f, 11);
        a.subfamiliaPublicada = sn(f, 13);
        a.fabricantePublicado = sn(f, 10);
        a.subfabricantePublicado = sn(f, 12);
        a.iva = g->TextMatrix(f, 8);
        a.servicio = sn(f, 14);
        a.fechaAlta = g->TextMatrix(f, 9);
        a.descripcion = g->TextMatrix(f, 6).left(30);
        // Each element of detalle receives the same text, the first 100 characters of the cell.
        for (QString &d : a.detalle)
            d = g->TextMatrix(f, 7).left(100);
        QApplication::setOverrideCursor(Qt::BusyCursor);
        const EnvioTienda r = tienda.PublicaArticulo(a);
        // Restored before the outcome is noted, so that the cursor is balanced for every article
        // sent.
        QApplication::restoreOverrideCursor();
        anotaEnvio(g, f, 26, que, int(r.estado), r.causa);
    }
}

// ---- Reception ---------------------------------------------------------------------

void NemuAsistente::RecibeClientes()
{
    FlexGrid *g = Grid("vsFlexGrid5");
    // Removes the customers of an earlier reception before the connection is tested, so a failed
    // attempt doesn't leave old rows behind.
    g->setRows(1);
    if (!conectada())
        return;
    for (const QStringList &fila : ClientesDeTienda(session::ConexionTienda::instancia().Base())) {
        // The row is added empty and filled cell by cell. AddItem parts its text at tabs, so a tab
        // inside a shop value would shift the cells after it.
        g->setRows(g->Rows() + 1);
        const int f = g->Rows() - 1;
        for (int c = 0; c < fila.size(); ++c)
            g->setTextMatrix(f, c, fila[c]);
        // Column 26 follows the 26 received cells and starts unticked; only the rows the user
        // ticks are stored.
        marca(g, f, 26, false);
    }
}

void NemuAsistente::RecibePedidos()
{
    FlexGrid *g = Grid("SELEDOCU");
    g->setRedraw(false);
    g->setRows(1);
    g->setEditable(true);
    g->setOutlineBar(true);
    g->setOutlineCol(0);
    g->setSubtotalPosition(FlexGrid::SubtotalAbove);
    // These titles replace the ones set when the page was laid out, because the rows seen first
    // are orders: column 1 then shows the customer, not an article.
    g->setTextMatrix(0, 0, QStringLiteral("Documento"));
    g->setTextMatrix(0, 1, QStringLiteral("Cliente"));
    g->setTextMatrix(0, 2, QStringLiteral("Fecha"));
    g->setColHidden(5, true);
    const QColor gris(224, 224, 224);
    const QColor ayuda = QApplication::palette().color(QPalette::ToolTipBase);
    if (conectada()) {
        for (const PedidoTienda &p : PedidosDeTienda(session::ConexionTienda::instancia().Base())) {
            g->AddItem(QStringList{p.numero, p.cliente, p.fecha, p.importe, QString(), p.numero}.join(u'\t'));
            int f = g->Rows() - 1;
            // The subtotal mark makes this row the head of a group that can be folded, and it is
            // also how SELEDOCU_AfterEdit recognises an order.
            g->setIsSubtotal(f, true);
            g->setRowOutlineLevel(f, 2);
            g->setCellPicture(CellRange(f, 0), imgFolder_->pixmap());
            g->setCellBackColor(CellRange(f, 0, f, 5), gris);
            // An order whose lines could not be read stays as a single row, without the heading
            // for lines.
            if (!p.lineasLeidas)
                continue;
            // A heading within the order. Having neither a subtotal mark nor a picture, it counts
            // as neither an order nor a line when ticks are passed on.
            g->AddItem(QStringLiteral("Linea\tArtículo\tUnidades\tPrecio"));
            f = g->Rows() - 1;
            g->setCellBackColor(CellRange(f, 0, f, 5), ayuda);
            for (const LineaPedidoTienda &l : p.lineas) {
                g->AddItem(QStringList{l.linea, l.articulo, l.unidades, l.importe, QString(), p.numero}.join(u'\t'));
                // More than decoration: the picture is what tells a line from the heading above
                // it.
                g->setCellPicture(CellRange(g->Rows() - 1, 0), imgItem_->pixmap());
            }
        }
    }
    // Folded at the end, when each order already has its rows beneath it.
    for (int f = 1; f < g->Rows(); ++f)
        if (g->IsSubtotal(f))
            g->setIsCollapsed(f, FlexGrid::OutlineCollapsed);
    g->setRedraw(true);
}

void NemuAsistente::SELEDOCU_AfterEdit(int fila, int col)
{
    // Other columns have no bearing on the ticks.
    if (col != 4)
        return;
    FlexGrid *g = Grid("SELEDOCU");
    const auto esPedido = [&](int f) { return g->IsSubtotal(f); };
    // Rests on the pictures set by RecibePedidos; a line without one would be passed over like the
    // heading.
    const auto esLinea = [&](int f) { return !g->IsSubtotal(f) && !g->CellPicture(f, 0).isNull(); };
    if (esLinea(fila)) {
        // Orders stand above their lines, so the first order found going up is the one the line
        // belongs to.
        for (int f = fila; f >= 1; --f)
            if (esPedido(f)) {
                g->setCellChecked(CellRange(f, 4), FlexGrid::Checked);
                return;
            }
        return;
    }
    if (!esPedido(fila))
        return;
    // The order's tick is copied down to its lines, up to the next order or the end of the grid.
    // The heading on the way is skipped.
    const bool marcado = g->CellChecked(fila, 4) == FlexGrid::Checked;
    for (int f = fila + 1; f < g->Rows() && !esPedido(f); ++f)
        if (esLinea(f))
            g->setCellChecked(CellRange(f, 4), marcado ? FlexGrid::Checked : FlexGrid::Unchecked);
}

void NemuAsistente::PulsaCabecera(ui::FlexGrid *g, int fila, int col)
{
    // The caption row that takes the press and its check columns, per grid.
    static const QHash<QString, std::pair<int, QList<int>>> cabeceras{
        {QStringLiteral("vsFlexGrid1"), {1, {4, 5}}},
        {QStringLiteral("vsFlexGrid2"), {0, {2, 3}}},
        {QStringLiteral("vsFlexGrid3"), {0, {3, 4}}},
        {QStringLiteral("vsFlexGrid4"), {1, {4, 10, 11, 12, 13, 14, 25, 26}}},
        {QStringLiteral("vsFlexGrid6"), {0, {4, 5, 6}}}};
    // Grids without an entry, the other title row of a two-row header and columns without check
    // boxes all ignore the press.
    const auto it = cabeceras.constFind(g->objectName());
    if (it == cabeceras.cend() || fila != it->first || !it->second.contains(col))
        return;
    // Each row is turned over by itself and not set to a common value: on, off, on becomes off,
    // on, off.
    for (int f = g->FixedRows(); f < g->Rows(); ++f)
        marca(g, f, col, !marcada(g, f, col));
}

void NemuAsistente::GuardaClientesRecibidos()
{
    FlexGrid *g = Grid("vsFlexGrid5");
    QList<ClienteRecibido> marcados;
    const int filas = g->Rows();
    for (int f = 1; f < filas; ++f) {
        if (!marcada(g, f, 26))
            continue;
        ClienteRecibido c;
        // The column numbers are those of ClientesDeTienda, so a change in its order must be
        // followed here. Several of these columns are hidden on the page.
        c.codigo = g->TextMatrix(f, 0);
        c.nombre = g->TextMatrix(f, 1);
        c.direccion = g->TextMatrix(f, 2);
        c.poblacion = g->TextMatrix(f, 3);
        c.codigoPostal = g->TextMatrix(f, 4);
        c.pais = g->TextMatrix(f, 5);
        c.telefono1 = g->TextMatrix(f, 6);
        c.telefono2 = g->TextMatrix(f, 7);
        c.fax = g->TextMatrix(f, 8);
        c.cif = g->TextMatrix(f, 9);
        c.iva = g->TextMatrix(f, 11);
        c.tarifa = g->TextMatrix(f, 12);
        c.email = g->TextMatrix(f, 13);
        c.zona = g->TextMatrix(f, 20);
        marcados << c;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The namespace is needed: without it the name would find this method, which takes no
    // arguments.
    const QStringList avisos = exchange::GuardaClientesRecibidos(marcados);
    QApplication::restoreOverrideCursor();
    // Silence means that every ticked customer was stored. Otherwise there is one line for each
    // thing that was not, and the page stays open with its ticks.
    if (!avisos.isEmpty())
        ui::dialogos().MsgBox(QStringLiteral("Los clientes marcados se han recibido, salvo lo siguiente:\n") +
                                  avisos.join(u'\n'),
                              ui::vbOKOnly | ui::vbExclamation, tituloTienda);
}

void NemuAsistente::GuardaPedidosRecibidos() {}

} // namespace torvex::exchange
