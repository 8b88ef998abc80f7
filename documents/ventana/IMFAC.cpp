/*
 * Builds and runs the document window: header, lines grid, totals, side bars and the panels laid
 * over them. The constructor makes the controls, files them by name in controles_ and connects
 * their signals; Carga must then be called with a document kind. The engine object doc_ reads and
 * writes the controls through the name-based methods and hears of text changes through Cambio and
 * its fellows. Keys, focus changes and mouse moves of the child widgets pass through eventFilter.
 * Form_Unload ends a load and gives back the series borrowed from the main bar.
 */
#include "documents/ventana/IMFAC.h"

#include "data/companias/Ciclos.h"
#include "data/empresa/BarraPrincipal.h"
#include "data/maestros/Clientes.h"
#include "documents/motor/CabeceraDocumento.h"
#include "documents/motor/ColumnasLinea.h"
#include "documents/motor/EntradaTercero.h"
#include "documents/motor/FuentesDocumento.h"
#include "documents/motor/LecturaArticulo.h"
#include "documents/motor/TiposImpuesto.h"
#include "documents/motor/TotalesDocumento.h"
#include "documents/ventana/BarraEstado.h"
#include "documents/ventana/CasillasIva.h"
#include "documents/ventana/ColoresDocumento.h"
#include "documents/ventana/ColumnasCuerpo.h"
#include "documents/ventana/ColumnasVisibles.h"
#include "documents/ventana/FichaDocumento.h"
#include "documents/ventana/IMFACComun.h"
#include "documents/ventana/Sombra.h"
#include "platform/core/Ejercicio.h"
#include "platform/core/Reloj.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Recordset.h"
#include "platform/devices/Lanzador.h"
#include "platform/devices/ProgramasAjenos.h"
#include "platform/ui/CommandBarTool.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/Formats.h"
#include "platform/ui/Toma.h"
#include "platform/ui/VigiaCifras.h"
#include "platform/ui/SideBar.h"
#include "platform/ui/VentanasEnPantalla.h"
#include "platform/ui/SideBarGroup.h"
#include "platform/ui/IconoComando.h"
#include "platform/ui/SideBarItem.h"
#include "platform/ui/grid/FlexGrid.h"
#include "session/inicio/EstadoSesion.h"
#include "session/inicio/VersionPrograma.h"
#include "session/mando/HOTLINE.h"

#include <QAbstractButton>
#include <utility>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QDate>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QRegularExpression>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace torvex::documents {

using ui::FlexGrid;
using namespace imfac;

namespace {

const QString kFechaVacia = QStringLiteral("__/__/____");

// Whether a key typed in a text box changes its text: a character, a
// deletion, a cut or a paste; not a move, not an access key.
bool editaElTexto(const QKeyEvent *tecla)
{
    // These come first because paste, cut, undo and the word deletions are usually chords with
    // Ctrl, which the modifier test further down would dismiss as no edit.
    for (const QKeySequence::StandardKey k :
         {QKeySequence::Paste, QKeySequence::Cut, QKeySequence::Undo, QKeySequence::Redo,
          QKeySequence::DeleteStartOfWord, QKeySequence::DeleteEndOfWord, QKeySequence::DeleteEndOfLine,
          QKeySequence::DeleteCompleteLine, QKeySequence::Backspace, QKeySequence::Delete})
        if (tecla->matches(k))
            return true;
    if (tecla->key() == Qt::Key_Backspace || tecla->key() == Qt::Key_Delete)
        return true;
    if (tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    // Arrows and function keys carry no text, and Enter or Esc carry a control character, which
    // isPrint refuses: none of them counts as typing.
    const QString t = tecla->text();
    return !t.isEmpty() && t.at(0).isPrint();
}

// The focus went to a message or a list over the window (the refusal of
// what the box holds among them): the box is not left, its typing not taken.
bool sobreLaVentana(const QFocusEvent *foco)
{
    return foco->reason() == Qt::PopupFocusReason || foco->reason() == Qt::ActiveWindowFocusReason;
}

// A sheet with its top right corner folded.
QPainterPath hojaDoblada(double izquierda, double arriba, double derecha, double abajo, double pliegue)
{
    // Goes round clockwise from the top left and cuts the corner with a slanted edge. For the
    // notes icon (4, 2, 19, 20, fold 5) the top edge ends at x = 14 and the right edge begins at y
    // = 7.
    QPainterPath hoja;
    hoja.moveTo(izquierda, arriba);
    hoja.lineTo(derecha - pliegue, arriba);
    hoja.lineTo(derecha, arriba + pliegue);
    hoja.lineTo(derecha, abajo);
    hoja.lineTo(izquierda, abajo);
    hoja.closeSubpath();
    return hoja;
}

// The notes icon: a folded sheet with lines.
QPixmap iconoNotas()
{
    QPixmap pm(22, 22);
    // A new pixmap's contents are undefined until it is filled; the transparent fill lets whatever
    // lies behind show round the sheet.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QPainterPath hoja = hojaDoblada(4, 2, 19, 20, 5);
    p.setBrush(QColor(0xFF, 0xF8, 0xC8));
    p.setPen(QPen(QColor(0x70, 0x60, 0x30), 1));
    p.drawPath(hoja);
    for (int y = 8; y <= 17; y += 3)
        p.drawLine(7, y, 16, y);
    return pm;
}

} // namespace

// ---- Pictures ---------------------------------------------------------------------

QPixmap IMFAC::ImagenLista(int posicion)
{
    // Small marks of the document kinds shown in the first line of the grid.
    static const struct {
        QColor color;
        const char *letra;
    } marcas[] = {
        {QColor(0x60, 0x60, 0x60), "·"}, {QColor(0x70, 0x70, 0x70), "P"}, {QColor(0x20, 0x70, 0x30), "F"},
        {QColor(0xC0, 0x70, 0x10), "A"}, {QColor(0x20, 0x40, 0xA0), "E"}, {QColor(0x90, 0x20, 0x20), "$"},
    };
    // Positions count from 1, as in IconoCelda, so the array is read at posicion - 1. The PRES
    // record asks for pictures 2 and 6 and gets "P" and "$"; 0 or 7 gives a null pixmap.
    if (posicion < 1 || posicion > int(std::size(marcas)))
        return QPixmap();
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(marcas[posicion - 1].color);
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(1, 1, 14, 14), 3, 3);
    p.setPen(Qt::white);
    QFont f = QApplication::font();
    f.setBold(true);
    f.setPixelSize(11);
    p.setFont(f);
    p.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, QString::fromUtf8(marcas[posicion - 1].letra));
    return pm;
}

QPixmap IMFAC::ImagenArbol(int posicion)
{
    static const struct {
        QColor color;
        const char *letra;
    } marcas[] = {
        {QColor(0x90, 0x90, 0x90), "–"}, {QColor(0x80, 0x10, 0x10), "P"},
        {QColor(0x70, 0x70, 0x70), "Q"}, {QColor(0x10, 0x20, 0x80), "A"},
    };
    if (posicion < 1 || posicion > int(std::size(marcas)))
        return QPixmap();
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // A folded sheet in the kind's colour.
    p.setBrush(marcas[posicion - 1].color);
    p.setPen(QPen(marcas[posicion - 1].color.darker(140), 1));
    p.drawPath(hojaDoblada(3, 1, 13, 15, 3));
    QFont f = QApplication::font();
    f.setBold(true);
    f.setPixelSize(9);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRect(3, 3, 10, 12), Qt::AlignCenter, QString::fromUtf8(marcas[posicion - 1].letra));
    return pm;
}

QPixmap IMFAC::Emblema(const QString &nombre)
{
    // The keys are the emblema texts of FichaDocumento and the names of the labels made in
    // construye, so a new emblem needs its key in all three places. Look-up minds capitals: "ABO"
    // is found, "abo" is not.
    static const QHash<QString, QPair<QString, QColor>> emblemas = {
        {"pre", {QStringLiteral("PRESUPUESTO"), QColor(0x70, 0x70, 0x70)}},
        {"ped", {QStringLiteral("PEDIDO"), QColor(0x80, 0x10, 0x10)}},
        {"alb", {QStringLiteral("ALBARÁN"), QColor(0x10, 0x20, 0x80)}},
        {"fac", {QStringLiteral("FACTURA"), QColor(0x1F, 0x5E, 0x3A)}},
        {"ABO", {QStringLiteral("ABONO"), QColor(0x8A, 0x30, 0x60)}},
    };
    const auto it = emblemas.constFind(nombre);
    if (it == emblemas.constEnd())
        return QPixmap();
    QFont f = QApplication::font();
    f.setBold(true);
    f.setPixelSize(20);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 1.5);
    // The plate is as wide as its word and a margin on each side: the longest
    // ("PRESUPUESTO") is never cut.
    const int ancho = std::max(170, QFontMetrics(f).horizontalAdvance(it->first) + 2 * AnchoMargenEmblema);
    QPixmap pm(ancho, 44);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, 44);
    g.setColorAt(0, it->second.lighter(150));
    g.setColorAt(1, it->second);
    p.setBrush(g);
    p.setPen(QPen(it->second.darker(140), 1.5));
    p.drawRoundedRect(QRectF(1, 1, ancho - 2, 42), 8, 8);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 0, ancho, 44), Qt::AlignCenter, it->first);
    return pm;
}

// ---- Construction -----------------------------------------------------------------------

IMFAC::IMFAC(QWidget *padre) : QWidget(padre), doc_(*this)
{
    // doc_ was handed this window in the initialiser list, before any control existed; the
    // controls it will reach by name come into being in the calls below.
    setObjectName(QStringLiteral("IMFAC"));
    // The order of these calls counts. construye makes the controls the later calls work on.
    // registraControles comes before declaraTomas because Qt runs the event filter installed last
    // first, so any filter the declarations add sees an event ahead of the window's own.
    construye();
    construyeProceso();
    registraControles();
    declaraTomas();
    anotaCambios();
    // The engine opens other windows through these hooks. Only the article hook hands a result
    // back; the supplier hook drops the code it is given.
    doc_.ventanas.AltaCliente = [this](const QString &codigo) { AbreClientes(codigo); };
    doc_.ventanas.AltaProveedor = [this](const QString &) { AbreProveedores(); };
    doc_.ventanas.AltaArticulo = [this](const QString &codigo) { return AbreArticulos(codigo); };
}

// Declares what may be typed in the header boxes, so that reading and refusing is done in one way
// by ui rather than by a handler per box. Boxes that hold a code looked up in a table also get a
// reader, wrapped by buscaCon.
void IMFAC::declaraTomas()
{
    // A date that is none stays in its box.
    ui::LeeComo(cMaskedEdit1, ui::Fecha());
    ui::LeeComo(cText61, ui::Entero(1, 9999999999.0));
    // The packages: a count of the list's or any other.
    ui::LeeComo(Combo3, ui::Entero(0, 99999));
    // Each code is read as its box is left, typed, however it is left.
    declaraTercero(QStringLiteral("cliente"));
    ui::LeeCodigo(cText7, ui::Codigo(QStringLiteral("representante"), 4), buscaCon(&IMFAC::leeRepresentante));
    ui::LeeCodigo(cText8, ui::Codigo(QStringLiteral("forma de pago"), 4), buscaCon(&IMFAC::leeFormaDePago));
    ui::LeeCodigo(CText126, ui::Codigo(QStringLiteral("transportista"), 10), buscaCon(&IMFAC::leeTransportista));
    ui::LeeCodigo(cTextCaja, ui::Codigo(QStringLiteral("caja"), 4));
    for (QWidget *w : std::initializer_list<QWidget *>{cText75, cText73, cText71, cText70, cText2, cText3, CText122,
                                                       cText6, cText5, CText125, Combo1, Text2, RichTextBox1})
        ui::LeeTexto(w);
    // Both percentages of the totals; the document discount shows 0 as any
    // figure of its kind, with the session's separator.
    ui::LeeComo(Text1, ui::Porcentaje(2));
    ui::LeeComo(CText123, ui::Porcentaje(2));
    ui::MuestraCifra(Text1, 0);
    for (QLineEdit *e : {Text14, Text15, Text16})
        ui::LeeComo(e, ui::DiasOPlazos());
    for (QLineEdit *e : {Text17, Text19})
        ui::LeeComo(e, ui::DiaDelMes());
    // The delivery address: its name, postal code, town, carriage and trade name.
    for (int c = 0; c < 5; ++c)
        vsFlexGrid3->setColTexto(c);
}

// Turns one of the reading methods into the callback LeeCodigo wants. The code passed in is
// ignored, as the readers take no argument. leido starts as true, so a reader that does not come
// to its end inside paso does not report the code as refused.
ui::BuscaCodigo IMFAC::buscaCon(bool (IMFAC::*lee)())
{
    return [this, lee](const QString &) {
        bool leido = true;
        paso([&] { leido = (this->*lee)(); });
        return leido;
    };
}

// The same box and reader serve customers and suppliers; clase is the word the code goes by. It is
// called at construction with "cliente" and by CambioTitulos with "proveedor" for purchases.
void IMFAC::declaraTercero(const QString &clase)
{
    ui::LeeCodigo(cText72, ui::Codigo(clase, 10), buscaCon(&IMFAC::leeTercero));
}

// Works with the signals Qt sends for the user's own acts: textEdited and activated stay silent
// when code calls setText or setCurrentIndex, so filling the window from a record leaves
// Modificado alone. It connects the children that exist now; a box created later has to be
// connected by itself.
void IMFAC::anotaCambios()
{
    // Whatever the user types or picks in the header is a change not stored
    // yet; values the window sets itself are not.
    const auto cambio = [this] { doc_.Modificado = true; };
    // An editable combo holds a QLineEdit among its children, so typing in Combo3 or Combo1 is
    // caught here too, not only a pick from the list.
    for (QLineEdit *e : findChildren<QLineEdit *>())
        connect(e, &QLineEdit::textEdited, this, cambio);
    for (QComboBox *c : findChildren<QComboBox *>())
        connect(c, &QComboBox::activated, this, cambio);
    // clicked, unlike toggled, is not sent when code changes the tick. Buttons that cannot be
    // ticked are passed over: pressing them is a command, not a change.
    for (QAbstractButton *b : findChildren<QAbstractButton *>()) {
        if (b->isCheckable())
            connect(b, &QAbstractButton::clicked, this, cambio);
    }
    // QPlainTextEdit has no signal for typed text alone, so the focus stands in for it: a change
    // while the box has the focus counts as the user's.
    for (QPlainTextEdit *t : findChildren<QPlainTextEdit *>())
        connect(t, &QPlainTextEdit::textChanged, this, [this, t] {
            if (t->hasFocus())
                doc_.Modificado = true;
        });
    // Keeps the text and tick of a cell as its edit begins, for AfterEdit to compare against.
    // There is one snapshot for all the grids, so a new edit overwrites the last.
    for (FlexGrid *g : findChildren<FlexGrid *>()) {
        connect(g, &FlexGrid::BeforeEdit, this, [this, g](int fila, int columna, bool &) {
            celdaAntes_ = {g, fila, columna, g->TextMatrix(fila, columna), int(g->CellChecked(fila, columna))};
        });
        connect(g, &FlexGrid::AfterEdit, this, [this, g](int fila, int columna) { anotaEdicion(g, fila, columna); });
    }
}

// Gives what the cell held before the edit under way. An empty answer has two meanings: the cell
// was empty, or the snapshot belongs to another cell or has been taken by anotaEdicion.
QString IMFAC::textoAntes(FlexGrid *reja, int fila, int columna) const
{
    const bool esta = celdaAntes_.reja == reja && celdaAntes_.fila == fila && celdaAntes_.columna == columna;
    return esta ? celdaAntes_.texto : QString();
}

// Returns true on the first call after an edit that changed the cell's text or tick, and marks the
// document as changed. An edit that retypes the same value, "5" over "5", returns false and leaves
// Modificado as it was.
bool IMFAC::anotaEdicion(FlexGrid *reja, int fila, int columna)
{
    // Read once: the grid's own handler may have taken it before this one.
    if (celdaAntes_.reja != reja || celdaAntes_.fila != fila || celdaAntes_.columna != columna)
        return false;
    // exchange empties the snapshot as it reads it, so a second call for the same edit stops at
    // the test above and the change is reported once.
    const CeldaAntes antes = std::exchange(celdaAntes_, {});
    if (reja->TextMatrix(fila, columna) == antes.texto && int(reja->CellChecked(fila, columna)) == antes.marcada)
        return false;
    doc_.Modificado = true;
    return true;
}

// An empty tipoDocumento_ means Carga never ran, so nothing was borrowed; a set descargada_ means
// Form_Unload has done its work already.
IMFAC::~IMFAC()
{
    // A window destroyed without closing still gives the series back.
    if (!tipoDocumento_.isEmpty() && !descargada_)
        Form_Unload();
}

// The filled background matters for the panels laid over others, such as SSPanel5 or Picture23:
// without it the controls beneath would show through.
QFrame *IMFAC::panel(const QString &nombre, QWidget *padre)
{
    auto *f = new QFrame(padre);
    f->setObjectName(nombre);
    f->setFrameShape(QFrame::StyledPanel);
    f->setFrameShadow(QFrame::Raised);
    f->setAutoFillBackground(true);
    return f;
}

QLabel *IMFAC::rotulo(const QString &texto, QWidget *padre, const QString &nombre)
{
    auto *l = new QLabel(texto, padre);
    if (!nombre.isEmpty())
        l->setObjectName(nombre);
    l->setMargin(2);
    return l;
}

QLineEdit *IMFAC::caja(const QString &nombre, QWidget *padre, int longitud)
{
    auto *e = new QLineEdit(padre);
    e->setObjectName(nombre);
    // With longitud 0 the box gets neither a limit nor a minimum width, and the caller sets what
    // it needs. The width is asked for after setMaxLength, because it depends on how much the box
    // may hold.
    if (longitud > 0) {
        e->setMaxLength(longitud);
        // As wide as what its field holds: a name is read whole, not cut at the box's edge.
        e->setMinimumWidth(ui::AnchoQuePide(e));
    }
    return e;
}

QToolButton *IMFAC::botonImagen(const QString &nombre, QWidget *padre, const QString &ayuda)
{
    auto *b = new QToolButton(padre);
    b->setObjectName(nombre);
    b->setText(QStringLiteral("…"));
    b->setToolTip(ayuda);
    b->setAutoRaise(true);
    // Pressing the button does not take the focus from the box beside it, so a look-up does not
    // count as leaving that box; Tab passes over it too.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

QPushButton *IMFAC::botonOculto(const QString &nombre, const QString &caption, void (IMFAC::*accion)())
{
    // Nobody sees these buttons: their access keys carry the commands.
    auto *b = new QPushButton(caption, this);
    b->setObjectName(nombre);
    b->setVisible(false);
    connect(b, &QPushButton::clicked, this, [this, accion] { (this->*accion)(); });
    const int i = caption.indexOf(u'&');
    if (i >= 0 && i + 1 < caption.size() && caption[i + 1] != u'C') {
        auto *atajo = new QShortcut(QKeySequence(QStringLiteral("Alt+") + caption[i + 1].toUpper()), this);
        // Goes through click(), which does nothing on a disabled button, so disabling the button
        // silences its key as well.
        connect(atajo, &QShortcut::activated, b, &QPushButton::click);
    }
    return b;
}

// Creates the controls and their layouts, then the overlays, and last the shortcuts and
// connections. The object names given here are the ones registraControles files the controls
// under, so changing a name cuts the engine off from that control.
void IMFAC::construye()
{
    auto *raiz = new QHBoxLayout(this);
    raiz->setContentsMargins(8, 8, 12, 12);
    raiz->setSpacing(10);

    // Side column.
    SSPanel1 = panel(QStringLiteral("SSPanel1"), this);
    // The design's measures are in twips and px turns them into pixels; plain numbers added to
    // them, like this 24, are pixels already.
    SSPanel1->setFixedWidth(px(1815) + 24);
    auto *lateral = new QVBoxLayout(SSPanel1);
    lateral->setContentsMargins(5, 6, 5, 5);
    lateral->setSpacing(4);
    SSPanel2 = panel(QStringLiteral("SSPanel2"), SSPanel1);
    auto *luz = new QHBoxLayout(SSPanel2);
    luz->setContentsMargins(3, 3, 3, 3);
    imgob = new QLabel(SSPanel2);
    imgob->setObjectName(QStringLiteral("imgob"));
    imgob->setProperty(kTipoControl, QStringLiteral("imagen"));
    // Without tracking, mouse moves come only while a button is held, and the lamp in eventFilter
    // would not light as the pointer passes over.
    imgob->setMouseTracking(true);
    luz->addWidget(imgob, 0, Qt::AlignCenter);
    SSPanel3 = rotulo(QStringLiteral("Documentos"), SSPanel1, QStringLiteral("SSPanel3"));
    SSPanel3->setProperty(kTipoControl, QStringLiteral("panel"));
    SSPanel3->setAlignment(Qt::AlignCenter);
    SSPanel3->setFrameShape(QFrame::StyledPanel);
    SSPanel3->setFixedHeight(qMax(px(270, Qt::Vertical), fontMetrics().height() + 6));
    TreeView1 = new QTreeWidget(SSPanel1);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    TreeView1->setMinimumHeight(40);
    SSPanel13 = panel(QStringLiteral("SSPanel13"), SSPanel1);
    auto *bultos = new QHBoxLayout(SSPanel13);
    bultos->setContentsMargins(4, 4, 4, 4);
    Combo3 = new QComboBox(SSPanel13);
    Combo3->setObjectName(QStringLiteral("Combo3"));
    // A stored count outside the list still shows.
    Combo3->setEditable(true);
    bultos->addWidget(Combo3, 1);
    bultos->addWidget(rotulo(QStringLiteral("Bultos"), SSPanel13, QStringLiteral("Label30")));
    SSListBar2 = new ui::SideBar(SSPanel1);
    SSListBar2->setObjectName(QStringLiteral("SSListBar2"));
    SSListBar2->setIconSize(16);
    ui::SideBarGroup *ampliado = SSListBar2->AddGroup(QStringLiteral("Ampliado"), QStringLiteral("Ampliado"));
    SSListBar2->AddImage(QStringLiteral("MARGENES"), ui::IconoComando(QStringLiteral("%"), QColor(0x2E, 0x7D, 0x32)));
    SSListBar2->AddImage(QStringLiteral("CONTABILIDAD"), ui::IconoComando(QStringLiteral("D"), QColor(0x45, 0x5A, 0x64)));
    ampliado->Add(QStringLiteral("MARGENES"), QStringLiteral("&Márgenes"), QStringLiteral("MARGENES"));
    ampliado->Add(QStringLiteral("CONTABILIDAD"), QStringLiteral("&Contabilidad"), QStringLiteral("CONTABILIDAD"));
    // Never shorter than its two commands: the screen fit would grow the
    // window for the pixel it lacks at every change, and never give it.
    SSListBar2->setFixedHeight(std::max(px(1125, Qt::Vertical) + 50, SSListBar2->AltoTodoALaVista()));
    SSListBar1 = new ui::SideBar(SSPanel1);
    SSListBar1->setObjectName(QStringLiteral("SSListBar1"));
    SSListBar1->setIconSize(16);
    SSListBar1->setTodoALaVista(true);
    ui::SideBarGroup *acciones = SSListBar1->AddGroup(QStringLiteral("Acciones"), QStringLiteral("Acciones"));
    // The order counts: AplicaEstiloDocumento takes out "&Procesar" by its position, 6. An entry
    // placed before it would make another command disappear.
    const struct {
        const char *clave, *texto, *letra;
        QRgb color;
    } items[] = {{"NUEVO", "&Nuevo", "+", 0x1565C0},       {"GRABAR", "&Grabar", "G", 0x2E7D32},
                 {"BORRAR", "&Borrar", "×", 0xC62828},     {"IMPRIMIR", "&Imprimir", "I", 0x5D4037},
                 {"COLUMNA", "Col&umnas", "║", 0x6A1B9A},  {"PROCESAR", "&Procesar", "»", 0xEF6C00},
                 {"AYUDA", "Ayuda", "?", 0x00838F},        {"SALIR", "&Salir", "S", 0x616161}};
    for (const auto &it : items) {
        const QString clave = QString::fromUtf8(it.clave);
        SSListBar1->AddImage(clave, ui::IconoComando(QString::fromUtf8(it.letra), QColor(it.color)));
        acciones->Add(clave, QString::fromUtf8(it.texto), clave);
    }
    connect(SSListBar1, &ui::SideBar::ItemClick, this, &IMFAC::alPulsarAcciones);
    connect(SSListBar2, &ui::SideBar::ItemClick, this, &IMFAC::alPulsarAmpliado);
    lateral->addWidget(SSPanel2);
    lateral->addWidget(SSPanel3);
    lateral->addWidget(TreeView1, 1);
    lateral->addWidget(SSPanel13);
    lateral->addWidget(SSListBar2);
    lateral->addWidget(SSListBar1, 3);
    raiz->addWidget(SSPanel1);

    // Work area.
    Picture1 = panel(QStringLiteral("Picture1"), this);
    // Moves over the bare work area tell eventFilter that the pointer has left the lamp, the notes
    // button or the commissions panel.
    Picture1->setMouseTracking(true);
    raiz->addWidget(Picture1, 1);
    auto *area = new QGridLayout(Picture1);
    area->setContentsMargins(10, 10, 12, 12);
    area->setHorizontalSpacing(12);
    area->setVerticalSpacing(10);

    // Top left: emblem, logo, number, series, date and the customer's reference.
    auto *arribaIzq = new QVBoxLayout;
    arribaIzq->setSpacing(6);
    auto *filaEmblemas = new QHBoxLayout;
    Image1 = new QLabel(Picture1);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setProperty(kTipoControl, QStringLiteral("imagen"));
    Image1->setFixedSize(px(1500), px(900, Qt::Vertical));
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setScaledContents(false);
    filaEmblemas->addWidget(Image1);
    // The five emblems are made here and hidden; AplicaEstiloDocumento shows the one its record
    // names. DEVO, PROF and CDEV share "ABO".
    for (const char *nombre : {"pre", "ped", "alb", "fac", "ABO"}) {
        auto *e = new QLabel(Picture1);
        e->setObjectName(QString::fromLatin1(nombre));
        e->setProperty(kTipoControl, QStringLiteral("imagen"));
        e->setPixmap(Emblema(e->objectName()));
        e->setVisible(false);
        filaEmblemas->addWidget(e);
        emblemas_.insert(e->objectName(), e);
    }
    filaEmblemas->addStretch(1);
    arribaIzq->addLayout(filaEmblemas);
    Picture7 = panel(QStringLiteral("Picture7"), Picture1);
    auto *numero = new QGridLayout(Picture7);
    numero->setContentsMargins(4, 4, 4, 4);
    numero->setHorizontalSpacing(4);
    numero->setVerticalSpacing(3);
    cText61 = caja(QStringLiteral("cText61"), Picture7);
    cText74 = caja(QStringLiteral("cText74"), Picture7, 2);
    cText74->setReadOnly(true);
    cText74->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("WW")) + 14);
    cMaskedEdit1 = caja(QStringLiteral("cMaskedEdit1"), Picture7);
    // The slashes stay fixed and an underscore stands where a digit is still to come.
    cMaskedEdit1->setInputMask(QStringLiteral("99/99/9999;_"));
    cText75 = caja(QStringLiteral("cText75"), Picture7, 15);
    numero->addWidget(rotulo(QStringLiteral(" Doc.:"), Picture7, QStringLiteral("Label13")), 0, 0);
    Picture8 = botonImagen(QStringLiteral("Picture8"), Picture7, QStringLiteral("Buscar un documento guardado"));
    auto *numeroYBusca = new QHBoxLayout;
    numeroYBusca->setSpacing(2);
    numeroYBusca->addWidget(cText61, 1);
    numeroYBusca->addWidget(Picture8);
    numero->addLayout(numeroYBusca, 0, 1);
    numero->addWidget(rotulo(QStringLiteral(" Serie:"), Picture7, QStringLiteral("Label14")), 0, 2);
    numero->addWidget(cText74, 0, 3);
    numero->addWidget(rotulo(QStringLiteral(" Fecha:"), Picture7, QStringLiteral("Label15")), 1, 0);
    numero->addWidget(cMaskedEdit1, 1, 1, 1, 3);
    numero->addWidget(rotulo(QStringLiteral(" S/Docu.:"), Picture7, QStringLiteral("Label31")), 2, 0);
    numero->addWidget(cText75, 2, 1, 1, 3);
    Picture7->setMinimumWidth(px(2025));
    arribaIzq->addWidget(Picture7, 0, Qt::AlignLeft);
    arribaIzq->addStretch(1);
    area->addLayout(arribaIzq, 0, 0);

    // Top right: party, representative, payment method, till.
    auto *arribaDer = new QVBoxLayout;
    arribaDer->setSpacing(7);
    Picture4 = panel(QStringLiteral("Picture4"), Picture1);
    auto *parte = new QGridLayout(Picture4);
    parte->setContentsMargins(4, 4, 4, 4);
    parte->setHorizontalSpacing(4);
    parte->setVerticalSpacing(3);
    Label5 = rotulo(QStringLiteral(" Cliente:"), Picture4, QStringLiteral("Label5"));
    cText72 = caja(QStringLiteral("cText72"), Picture4, 10);
    cText72->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("00000000000")) + 14);
    Picture6 = botonImagen(QStringLiteral("Picture6"), Picture4, QStringLiteral("Buscar en la lista"));
    Picture24 = botonImagen(QStringLiteral("Picture24"), Picture4, QStringLiteral("Doble click: la ficha"));
    Picture24->setText(QStringLiteral("▤"));
    cText73 = caja(QStringLiteral("cText73"), Picture4, 40);
    cText71 = caja(QStringLiteral("cText71"), Picture4, 40);
    cText70 = caja(QStringLiteral("cText70"), Picture4, 40);
    cText2 = caja(QStringLiteral("cText2"), Picture4, 5);
    cText3 = caja(QStringLiteral("cText3"), Picture4);
    // The customers' tax identity is 12 wide; the set-up takes the field's own size.
    CText122 = caja(QStringLiteral("CText122"), Picture4, 12);
    cText2->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 14);
    parte->addWidget(Label5, 0, 0);
    auto *codigo = new QHBoxLayout;
    codigo->setSpacing(2);
    codigo->addWidget(cText72, 1);
    codigo->addWidget(Picture6);
    codigo->addWidget(Picture24);
    parte->addLayout(codigo, 0, 1);
    parte->addWidget(rotulo(QStringLiteral(" NIF/CIF:"), Picture4, QStringLiteral("Label23")), 0, 2);
    parte->addWidget(CText122, 0, 3);
    parte->addWidget(rotulo(QStringLiteral(" Nombre:"), Picture4, QStringLiteral("Label6")), 1, 0);
    parte->addWidget(cText73, 1, 1, 1, 3);
    parte->addWidget(rotulo(QStringLiteral(" Domicilio:"), Picture4, QStringLiteral("Label7")), 2, 0);
    parte->addWidget(cText71, 2, 1, 1, 3);
    parte->addWidget(rotulo(QStringLiteral(" Localidad:"), Picture4, QStringLiteral("Label8")), 3, 0);
    auto *localidad = new QHBoxLayout;
    localidad->setSpacing(3);
    localidad->addWidget(cText2);
    localidad->addWidget(cText70, 1);
    parte->addLayout(localidad, 3, 1);
    parte->addWidget(rotulo(QStringLiteral(" Teléfono:"), Picture4, QStringLiteral("Label9")), 3, 2);
    parte->addWidget(cText3, 3, 3);
    parte->setColumnStretch(1, 3);
    parte->setColumnStretch(3, 2);
    // The design's width, or what its boxes need when that is more.
    Picture4->setFixedWidth(std::max(px(4485) + px(1200), Picture4->minimumSizeHint().width()));
    arribaDer->addWidget(Picture4);

    // A strip of the header: caption, code box, lookup, name box, extra button.
    const auto tira = [&](QFrame *&marco, const char *nombre, const char *caption, const char *nombreRotulo,
                          QLineEdit *&codigoCaja, const char *nombreCodigo, int largo, QToolButton *&busca,
                          const char *nombreBusca, QLineEdit *&nombreCaja, const char *nombreNombre, int largoNombre,
                          QToolButton *&extra, const char *nombreExtra, const QString &ayudaExtra) {
        // The pointers come in by reference, so one call both builds a strip and sets the window's
        // members: frame, code box, look-up button, name box and extra button. Those members hold
        // nothing usable before tira has run.
        marco = panel(QString::fromLatin1(nombre), Picture1);
        auto *h = new QHBoxLayout(marco);
        h->setContentsMargins(4, 3, 4, 3);
        h->setSpacing(4);
        QLabel *r = rotulo(QString::fromLatin1(caption), marco, QString::fromLatin1(nombreRotulo));
        r->setMinimumWidth(Label5->sizeHint().width());
        h->addWidget(r);
        codigoCaja = caja(QString::fromLatin1(nombreCodigo), marco, largo);
        codigoCaja->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 14);
        h->addWidget(codigoCaja);
        busca = botonImagen(QString::fromLatin1(nombreBusca), marco, QStringLiteral("Buscar en la lista"));
        h->addWidget(busca);
        nombreCaja = caja(QString::fromLatin1(nombreNombre), marco, largoNombre);
        h->addWidget(nombreCaja, 1);
        extra = botonImagen(QString::fromLatin1(nombreExtra), marco, ayudaExtra);
        h->addWidget(extra);
        // Works because Picture4 was given a fixed width before this, which is also its
        // maximumWidth. A strip is as wide as the party's panel unless its own boxes need more.
        marco->setFixedWidth(std::max(Picture4->maximumWidth(), marco->minimumSizeHint().width()));
        arribaDer->addWidget(marco);
    };
    tira(Picture9, "Picture9", " Repre.:", "Label10", cText7, "cText7", 4, Picture10, "Picture10", cText6, "cText6", 35,
         Picture12, "Picture12", QStringLiteral("Comisiones del representante"));
    Picture12->setText(QStringLiteral("%"));
    tira(Picture14, "Picture14", " F.Pago:", "Label11", cText8, "cText8", 4, Picture15, "Picture15", cText5, "cText5", 35,
         Picture11, "Picture11", QStringLiteral("Banco y plazos"));
    Picture11->setText(QStringLiteral("▾"));
    Picture26 = panel(QStringLiteral("Picture26"), Picture1);
    auto *caja26 = new QHBoxLayout(Picture26);
    caja26->setContentsMargins(4, 3, 4, 3);
    caja26->addWidget(rotulo(QStringLiteral(" Caja:"), Picture26, QStringLiteral("Label16")));
    cTextCaja = caja(QStringLiteral("cTextCaja"), Picture26, 4);
    caja26->addWidget(cTextCaja, 1);
    TextCierre = caja(QStringLiteral("TextCierre"), Picture26);
    TextArqueo = caja(QStringLiteral("TextArqueo"), Picture26);
    // The till's closing and count numbers, kept for the save: nobody types them.
    for (QLineEdit *e : {TextCierre, TextArqueo}) {
        e->setVisible(false);
        e->setReadOnly(true);
    }
    caja26->addStretch(3);
    Picture26->setFixedWidth(Picture4->maximumWidth());
    // Stays hidden until AplicaEstiloDocumento finds panelCaja set, as it is for ALBA and FACT.
    Picture26->setVisible(false);
    arribaDer->addWidget(Picture26);
    arribaDer->addStretch(1);
    // Over the middle column too: the header's boxes take what the top left leaves.
    area->addLayout(arribaDer, 0, 1, 1, 2, Qt::AlignRight | Qt::AlignTop);

    // The lines grid.
    CUERPOFA = new FlexGrid(Picture1);
    CUERPOFA->setObjectName(QStringLiteral("CUERPOFA"));
    // Row 0 holds the headings and the lines begin at row 1, which is why QuitaFila, InsertaFila
    // and LineaEnRojo refuse row 0. The grid starts with one heading and room for 99 lines.
    CUERPOFA->setRows(100);
    CUERPOFA->setFixedRows(1);
    CUERPOFA->setFixedCols(0);
    CUERPOFA->setMergeCells(FlexGrid::MergeRestrictRows);
    CUERPOFA->setEditable(true);
    // A surcharge customer's line keeps VAT and surcharge together; its VAT
    // column shows the VAT alone, as the paper prints it.
    const auto recargo = [this](int fila) { return CUERPOFA->TextMatrix(fila, ColumnasLinea::PorcenRecar); };
    // Two functions, one each way: the first takes the surcharge out for display, the second puts
    // it back into what is typed. The surcharge is read from the line's own cell at each call, so
    // it follows a change in the line.
    CUERPOFA->setColVista(ColumnasLinea::Iva,
                          {[recargo](int fila, const QString &iva) { return IvaSinRecargo(iva, recargo(fila)); },
                           [recargo](int fila, const QString &iva) { return IvaConRecargo(iva, recargo(fila)); }});
    // The last visible column takes the room left on the right.
    CUERPOFA->setExtendLastCol(true);
    area->addWidget(CUERPOFA, 1, 0, 1, 3);
    area->setRowStretch(1, 1);
    area->setColumnStretch(1, 1);

    // Bottom left: VAT summary and carrier.
    auto *abajoIzq = new QVBoxLayout;
    abajoIzq->setSpacing(8);
    Picture3 = panel(QStringLiteral("Picture3"), Picture1);
    auto *impuestos = new QGridLayout(Picture3);
    impuestos->setContentsMargins(4, 4, 4, 4);
    impuestos->setHorizontalSpacing(3);
    impuestos->setVerticalSpacing(2);
    const char *encabezados[] = {"Tip", "Bases", "%", "Cuotas", "%", "Rec. Equiv.", "Ret. IRPF"};
    for (int c = 0; c < 7; ++c) {
        QLabel *r = rotulo(QString::fromUtf8(encabezados[c]), Picture3, QStringLiteral("Label%1").arg(31 + 10 + c));
        r->setAlignment(Qt::AlignCenter);
        impuestos->addWidget(r, 0, c);
    }
    for (int clase = 0; clase < 3; ++clase) {
        const RotulosClaseIva &r = RotulosClase(clase);
        const QString nombres[] = {r.tipo, r.base, r.porIva, r.cuota, r.porRecargo, r.recargo, r.irpf};
        for (int c = 0; c < 7; ++c) {
            auto *v = new QLabel(Picture3);
            v->setObjectName(nombres[c]);
            v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            v->setFrameShape(QFrame::StyledPanel);
            v->setMargin(1);
            v->setMinimumWidth(c == 0 || c == 2 || c == 4 ? 28 : 56);
            impuestos->addWidget(v, clase + 1, c);
        }
    }
    Picture3->setFixedWidth(px(6030));
    abajoIzq->addWidget(Picture3);
    Picture19 = panel(QStringLiteral("Picture19"), Picture1);
    auto *transporte = new QHBoxLayout(Picture19);
    transporte->setContentsMargins(4, 3, 4, 3);
    transporte->addWidget(rotulo(QStringLiteral(" Transportista"), Picture19, QStringLiteral("Label19")));
    CText126 = caja(QStringLiteral("CText126"), Picture19, 10);
    CText126->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("0000000000")) + 14);
    Picture21 = botonImagen(QStringLiteral("Picture21"), Picture19, QStringLiteral("Buscar transportista"));
    CText125 = caja(QStringLiteral("CText125"), Picture19, 35);
    Picture20 = botonImagen(QStringLiteral("Picture20"), Picture19, QStringLiteral("Direcciones de envío"));
    Picture20->setText(QStringLiteral("⌂"));
    transporte->addWidget(CText126);
    transporte->addWidget(Picture21);
    transporte->addWidget(CText125, 1);
    transporte->addWidget(Picture20);
    Picture19->setFixedWidth(std::max(px(6030), Picture19->minimumSizeHint().width()));
    abajoIzq->addWidget(Picture19);
    abajoIzq->addStretch(1);

    Picture25 = botonImagen(QStringLiteral("Picture25"), Picture1,
                            QStringLiteral("Haga click sobre esta imagen para visualizar las observaciones adicionales."));
    Picture25->setIcon(QIcon(iconoNotas()));
    Picture25->setMouseTracking(true);
    // The summary, the carrier and the notes button over the left and middle columns.
    auto *abajo = new QHBoxLayout;
    abajo->setSpacing(12);
    abajo->addLayout(abajoIzq);
    abajo->addWidget(Picture25, 0, Qt::AlignLeft | Qt::AlignTop);
    abajo->addStretch(1);
    area->addLayout(abajo, 2, 0, 1, 2);

    Picture5 = panel(QStringLiteral("Picture5"), Picture1);
    auto *totales = new QGridLayout(Picture5);
    totales->setContentsMargins(4, 4, 4, 4);
    totales->setHorizontalSpacing(3);
    totales->setVerticalSpacing(2);
    // Makes a right-aligned box of the totals. Only the two percentages, Text1 and CText123, can
    // be typed in; the amounts are filled by code.
    const auto importe = [this](const QString &nombre, bool editable) {
        QLineEdit *e = caja(nombre, Picture5);
        e->setAlignment(Qt::AlignRight);
        e->setReadOnly(!editable);
        return e;
    };
    Text1 = importe(QStringLiteral("Text1"), true);
    Text1->setMaxLength(5);
    Text1->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("000,00")) + 14);
    CText123 = importe(QStringLiteral("CText123"), true);
    CText123->setFixedWidth(Text1->width());
    cText64 = importe(QStringLiteral("cText64"), false);
    cText65 = importe(QStringLiteral("cText65"), false);
    cText1 = importe(QStringLiteral("cText1"), false);
    cText66 = importe(QStringLiteral("cText66"), false);
    CText124 = importe(QStringLiteral("CText124"), false);
    cText69 = importe(QStringLiteral("cText69"), false);
    cTextRecargo = importe(CajaRecargo(), false);
    for (QLineEdit *e : {cText64, cText65, cText1, cTextRecargo, cText66, CText124, cText69})
        e->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("0.000.000,00")) + 14);
    QFont negrita = cText69->font();
    negrita.setBold(true);
    cText69->setFont(negrita);
    const struct {
        const char *caption;
        QLineEdit *tanto;
        QLineEdit *importe;
    } filasTotales[] = {{"Suma  ", nullptr, cText64},      {" Dto:", Text1, cText65},
                        {"I.V.A.  ", nullptr, cText1},      {"Rec. Equiv.  ", nullptr, cTextRecargo},
                        {"Ret I.R.P.F.  ", nullptr, cText66}, {"Gtos.", CText123, CText124},
                        {" Total ", nullptr, cText69}};
    // The number moves on only when it is used: the first three rows get Label24 to Label26, the
    // surcharge gets LabelRecargo, and the I.R.P.F. row goes on with Label27.
    int numeroRotulo = 24;
    for (int i = 0; i < int(std::size(filasTotales)); ++i) {
        // The surcharge's caption is the panel's own: the rest keep their names.
        const QString nombreRotulo = filasTotales[i].importe == cTextRecargo
                                         ? QStringLiteral("LabelRecargo")
                                         : QStringLiteral("Label%1").arg(numeroRotulo++);
        QLabel *r = rotulo(QString::fromUtf8(filasTotales[i].caption), Picture5, nombreRotulo);
        r->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        totales->addWidget(r, i, 0);
        if (filasTotales[i].tanto)
            totales->addWidget(filasTotales[i].tanto, i, 1);
        totales->addWidget(filasTotales[i].importe, i, 2);
    }
    // The surcharge's row shows only when there is one: without it the
    // column adds up all the same, and a shorter panel leaves the side bar room.
    if (QLabel *rotuloRecargo = Picture5->findChild<QLabel *>(QStringLiteral("LabelRecargo"))) {
        // Any digit from 1 to 9 means there is a surcharge, which spares working out the
        // separators: "0,00" and an empty text hide the row, "0,52" shows it.
        const auto muestraRecargo = [this, rotuloRecargo](const QString &texto) {
            const bool hay = texto.contains(QRegularExpression(QStringLiteral("[1-9]")));
            rotuloRecargo->setVisible(hay);
            cTextRecargo->setVisible(hay);
        };
        connect(cTextRecargo, &QLineEdit::textChanged, this, muestraRecargo);
        muestraRecargo(cTextRecargo->text());
    }
    totales->setColumnStretch(2, 1);
    Picture5->setFixedWidth(px(2685) + px(1200));
    area->addWidget(Picture5, 2, 2, Qt::AlignRight | Qt::AlignTop);

    // Has to run before what follows: the shortcuts and connections below use SSPanel5, Command1,
    // vsFlexGrid2 and vsFlexGrid3, which are created there.
    construyePaneles();

    // Shadows of the panels.
    new Sombra(SSPanel1, QStringLiteral("Label2"), 5, 5);
    new Sombra(Picture1, QStringLiteral("Label1"), 5, 5);
    new Sombra(CUERPOFA, QStringLiteral("Label3"));
    new Sombra(Picture4, QStringLiteral("Label18"));
    new Sombra(Picture9, QStringLiteral("Label20"));
    new Sombra(Picture14, QStringLiteral("Label17"));
    new Sombra(Picture3, QStringLiteral("Label4"));
    new Sombra(Picture5, QStringLiteral("Label12"));
    new Sombra(Picture19, QStringLiteral("Label29"));

    // Command buttons reached only through their access keys.
    Command6 = botonOculto(QStringLiteral("Command6"), QStringLiteral("&Nuevo"), &IMFAC::Command6_Click);
    Command2 = botonOculto(QStringLiteral("Command2"), QStringLiteral("&Grabar"), &IMFAC::Command2_Click);
    Command3 = botonOculto(QStringLiteral("Command3"), QStringLiteral("&Borrar"), &IMFAC::Command3_Click);
    Command4 = botonOculto(QStringLiteral("Command4"), QStringLiteral("L&istado"), &IMFAC::Command4_Click);
    Command5 = botonOculto(QStringLiteral("Command5"), QStringLiteral("&Salir"), &IMFAC::Command5_Click);
    Command9 = botonOculto(QStringLiteral("Command9"), QStringLiteral("Col&umnas"), &IMFAC::Command9_Click);
    Command7 = botonOculto(QStringLiteral("Command7"), QStringLiteral("&Margenes"), &IMFAC::Command7_Click);
    Command8 = botonOculto(QStringLiteral("Command8"), QStringLiteral("&Conta"), &IMFAC::Command8_Click);
    Command10 = botonOculto(QStringLiteral("Command10"), QStringLiteral("&Procesar"), &IMFAC::Command10_Click);
    // "C" is both "&Conta" and "&Cerrar": while the results are shown it closes them.
    teclaC_ = new QShortcut(QKeySequence(QStringLiteral("Alt+C")), this);
    connect(teclaC_, &QShortcut::activated, this, &IMFAC::accionAccesoC);
    // Enter and Esc press "&Cerrar" while the results panel is shown.
    for (const char *tecla : {"Return", "Enter", "Esc"}) {
        // The context limits these keys to the time the focus is in SSPanel5 or a child of it;
        // elsewhere Enter is left to teclaVentana, which moves to the next box.
        auto *s = new QShortcut(QKeySequence(QString::fromLatin1(tecla)), SSPanel5);
        s->setContext(Qt::WidgetWithChildrenShortcut);
        connect(s, &QShortcut::activated, Command1, &QPushButton::click);
    }

    connect(Picture6, &QToolButton::clicked, this, [this] { paso([this] { Picture6_Click(); }); });
    connect(Picture8, &QToolButton::clicked, this, [this] { paso([this] { Picture8_Click(); }); });
    connect(Picture10, &QToolButton::clicked, this, [this] { paso([this] { Picture10_Click(); }); });
    connect(Picture15, &QToolButton::clicked, this, [this] { paso([this] { Picture15_Click(); }); });
    connect(Picture11, &QToolButton::clicked, this, [this] { paso([this] { Picture11_Click(); }); });
    connect(Picture12, &QToolButton::clicked, this, [this] { paso([this] { Picture12_Click(); }); });
    connect(Picture20, &QToolButton::clicked, this, [this] { paso([this] { Picture20_Click(); }); });
    connect(Picture21, &QToolButton::clicked, this, [this] { paso([this] { Picture21_Click(); }); });
    connect(Picture25, &QToolButton::clicked, this, [this] { paso([this] { Picture25_Click(); }); });

    // The grid's handlers work on its current cell, never on the event's.
    connect(CUERPOFA, &FlexGrid::BeforeEdit, this, [this](int, int, bool &) { paso([this] { CUERPOFA_BeforeEdit(); }); });
    // The handler answers true when the value will do; the grid wants the opposite, whether to
    // cancel.
    connect(CUERPOFA, &FlexGrid::ValidateEdit, this,
            [this](int, int, bool &cancela) { cancela = !CUERPOFA_ValidateEdit(); });
    // Connected before anotaCambios adds its own AfterEdit handler, and Qt calls slots in the
    // order of connection, so this one runs while the snapshot behind textoAntes is still there.
    connect(CUERPOFA, &FlexGrid::AfterEdit, this, [this](int, int) { paso([this] { CUERPOFA_AfterEdit(); }); });
    connect(CUERPOFA, &FlexGrid::CellButtonClick, this, [this](int, int) { paso([this] { CUERPOFA_CellButtonClick(); }); });
    connect(CUERPOFA, &FlexGrid::EnterCell, this, [this] { paso([this] { CUERPOFA_EnterCell(); }); });
    // KeyPressEdit is for keys typed while a cell is being edited, KeyPress for keys on a cell
    // that is not. In the second case Enter (13) also acts as the cell's button; the true passed
    // to botonCelda sets it apart from a mouse click.
    connect(CUERPOFA, &FlexGrid::KeyPressEdit, this, [this](int, int, int &tecla) { CUERPOFA_KeyPress(tecla); });
    connect(CUERPOFA, &FlexGrid::KeyPress, this, [this](int &tecla) {
        CUERPOFA_KeyPress(tecla);
        if (tecla == 13)
            paso([this] { botonCelda(true); });
    });
    connect(CUERPOFA, &FlexGrid::Click, this, [this] { paso([this] { botonCelda(false); }); });
    connect(CUERPOFA, &FlexGrid::MouseMove, this, [this] { paso([this] { CUERPOFA_MouseMove(); }); });
    connect(CUERPOFA, &FlexGrid::MouseUp, this,
            [this](Qt::MouseButton boton) { paso([this, boton] { CUERPOFA_MouseUp(boton); }); });
    connect(vsFlexGrid3, &FlexGrid::EnterCell, this, [this] { paso([this] { vsFlexGrid3_LimitaLongitud(); }); });
    connect(vsFlexGrid3, &FlexGrid::Click, this, [this] { vsFlexGrid3->setCol(0); });
    // Only the name, column 0, leads to loading an address; edits in the other four columns stay
    // as typed. That is also why a click goes back to column 0.
    connect(vsFlexGrid3, &FlexGrid::AfterEdit, this, [this](int, int columna) {
        if (columna == 0)
            paso([this] { CargaDireccionEnvio(); });
    });
    connect(vsFlexGrid2, &FlexGrid::LostFocus, this, [this] { CUERPOFA->setFocus(); });
}

// Makes the panels that appear on demand. None is put into Picture1's layout, so it keeps no place
// while hidden, and whoever shows it must see to its position and size; for SSPanel5 eventFilter
// does so on Show.
void IMFAC::construyePaneles()
{
    // Delivery addresses, laid over the carrier strip when asked for.
    vsFlexGrid3 = new FlexGrid(Picture1);
    vsFlexGrid3->setObjectName(QStringLiteral("vsFlexGrid3"));
    vsFlexGrid3->setRows(1);
    vsFlexGrid3->setCols(5);
    // With no fixed row, row 0 is data: it is the one row Envio and FijaEnvio work on.
    vsFlexGrid3->setFixedRows(0);
    vsFlexGrid3->setFixedCols(0);
    vsFlexGrid3->setEditable(true);
    vsFlexGrid3->setVisible(false);

    // Observations, laid over the VAT summary when asked for.
    SSPanel10 = panel(QStringLiteral("SSPanel10"), Picture1);
    auto *observaciones = new QVBoxLayout(SSPanel10);
    observaciones->setContentsMargins(2, 2, 2, 2);
    observaciones->setSpacing(2);
    SSPanel11 = rotulo(QStringLiteral("Observaciones"), SSPanel10, QStringLiteral("SSPanel11"));
    SSPanel11->setProperty(kTipoControl, QStringLiteral("panel"));
    Text2 = new QPlainTextEdit(SSPanel10);
    Text2->setObjectName(QStringLiteral("Text2"));
    observaciones->addWidget(SSPanel11);
    observaciones->addWidget(Text2, 1);
    SSPanel10->setVisible(false);

    // Bank and instalments.
    Picture23 = panel(QStringLiteral("Picture23"), Picture1);
    Picture23->setVisible(false);
    auto *pago = new QGridLayout(Picture23);
    Combo1 = new QComboBox(Picture23);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setEditable(true);
    Combo2 = new QComboBox(Picture23);
    Combo2->setObjectName(QStringLiteral("Combo2"));
    Text14 = caja(QStringLiteral("Text14"), Picture23);
    Text15 = caja(QStringLiteral("Text15"), Picture23);
    Text16 = caja(QStringLiteral("Text16"), Picture23);
    Text17 = caja(QStringLiteral("Text17"), Picture23);
    Text19 = caja(QStringLiteral("Text19"), Picture23);
    Command11 = new QToolButton(Picture23);
    Command11->setObjectName(QStringLiteral("Command11"));
    Command11->setText(QStringLiteral("×"));
    Command11->setAutoRaise(true);
    connect(Command11, &QToolButton::clicked, this, &IMFAC::Command11_Click);
    pago->addWidget(Command11, 0, 2, Qt::AlignRight);
    pago->addWidget(rotulo(QStringLiteral("Banco"), Picture23, QStringLiteral("Label40")), 1, 0);
    pago->addWidget(Combo1, 1, 1, 1, 2);
    pago->addWidget(rotulo(QStringLiteral("Banco empresa"), Picture23, QStringLiteral("Label39")), 2, 0);
    pago->addWidget(Combo2, 2, 1, 1, 2);
    const QList<QPair<QString, QLineEdit *>> plazos = {
        {QStringLiteral("Número Plazos: "), Text14},
        {QStringLiteral("Días entre pagos: "), Text15},
        {QStringLiteral("Días desde fecha fact. hasta primer Pago: "), Text16},
        {QStringLiteral("Día de 1º Pago: "), Text17},
        {QStringLiteral("Día de 2º Pago: "), Text19},
    };
    for (int i = 0; i < plazos.size(); ++i) {
        pago->addWidget(rotulo(plazos[i].first, Picture23, QStringLiteral("Label%1").arg(41 + i)), 3 + i, 0);
        pago->addWidget(plazos[i].second, 3 + i, 1, 1, 2);
    }

    // The representative's commissions.
    Picture18 = panel(QStringLiteral("Picture18"), Picture1);
    auto *comisiones = new QVBoxLayout(Picture18);
    comisiones->setContentsMargins(2, 2, 2, 2);
    vsFlexGrid2 = new FlexGrid(Picture18);
    vsFlexGrid2->setObjectName(QStringLiteral("vsFlexGrid2"));
    vsFlexGrid2->setRows(1);
    vsFlexGrid2->setCols(3);
    vsFlexGrid2->setFixedCols(0);
    comisiones->addWidget(vsFlexGrid2);
    Picture18->setVisible(false);

    // The extended description of a line.
    SSPanel7 = panel(QStringLiteral("SSPanel7"), Picture1);
    auto *detalle = new QHBoxLayout(SSPanel7);
    detalle->setContentsMargins(2, 2, 2, 2);
    Picture17 = new QLabel(SSPanel7);
    Picture17->setObjectName(QStringLiteral("Picture17"));
    Picture17->setProperty(kTipoControl, QStringLiteral("imagen"));
    Picture17->setPixmap(iconoNotas());
    RichTextBox1 = new QPlainTextEdit(SSPanel7);
    RichTextBox1->setObjectName(QStringLiteral("RichTextBox1"));
    detalle->addWidget(Picture17, 0, Qt::AlignTop);
    detalle->addWidget(RichTextBox1, 1);
    SSPanel7->setVisible(false);

    // Stock of the article just entered.
    PICTURESTOCK = panel(QStringLiteral("PICTURESTOCK"), Picture1);
    auto *stock = new QVBoxLayout(PICTURESTOCK);
    stock->setContentsMargins(2, 2, 2, 2);
    QLabel *tituloStock = rotulo(QStringLiteral("Artículos en stock   "), PICTURESTOCK, QStringLiteral("abriendo"));
    tituloStock->setProperty(kTipoControl, QStringLiteral("panel"));
    enstock = new FlexGrid(PICTURESTOCK);
    enstock->setObjectName(QStringLiteral("enstock"));
    enstock->setCols(4);
    enstock->setRows(1);
    enstock->setFixedCols(0);
    stock->addWidget(tituloStock);
    stock->addWidget(enstock, 1);
    PICTURESTOCK->setVisible(false);

    // The VAT types grid that posting reads; nobody types into it.
    FE = new FlexGrid(this);
    FE->setObjectName(QStringLiteral("FE"));
    FE->setRows(CasillasIva::Filas);
    FE->setCols(CasillasIva::Columnas);
    FE->setVisible(false);

    // Results panel of margins and journal preview.
    SSPanel5 = panel(QStringLiteral("SSPanel5"), Picture1);
    SSPanel5->setVisible(false);
    auto *resultados = new QVBoxLayout(SSPanel5);
    SSPanel6 = rotulo(QString(), SSPanel5, QStringLiteral("SSPanel6"));
    SSPanel6->setProperty(kTipoControl, QStringLiteral("panel"));
    vsFlexGrid1 = new FlexGrid(SSPanel5);
    vsFlexGrid1->setObjectName(QStringLiteral("vsFlexGrid1"));
    vsFlexGrid1->setRows(50);
    vsFlexGrid1->setCols(10);
    vsFlexGrid1->setFixedRows(1);
    vsFlexGrid1->setFixedCols(0);
    SSPanel8 = panel(QStringLiteral("SSPanel8"), SSPanel5);
    auto *margenes = new QHBoxLayout(SSPanel8);
    margenes->setContentsMargins(4, 2, 4, 2);
    const auto valor = [this](const QString &nombre) {
        auto *l = new QLabel(SSPanel8);
        l->setObjectName(nombre);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setMinimumWidth(70);
        return l;
    };
    L28 = valor(QStringLiteral("L28"));
    L29 = valor(QStringLiteral("L29"));
    L30 = valor(QStringLiteral("L30"));
    margenes->addWidget(rotulo(QStringLiteral("Coste Tot:"), SSPanel8, QStringLiteral("Label22")));
    margenes->addWidget(L28);
    margenes->addWidget(rotulo(QStringLiteral("Beneficio:"), SSPanel8, QStringLiteral("Label25")));
    margenes->addWidget(L29);
    // A line's margin is on its sale, the document's on its cost: each says which.
    margenes->addWidget(rotulo(QStringLiteral("% de Márgen s/Coste:"), SSPanel8, QStringLiteral("Label27")));
    margenes->addWidget(L30);
    SSPanel8->setVisible(false);
    Command1 = new QPushButton(QStringLiteral("&Cerrar"), SSPanel5);
    Command1->setObjectName(QStringLiteral("Command1"));
    // Its "C" is handled with "&Conta"'s.
    Command1->setShortcut(QKeySequence());
    connect(Command1, &QPushButton::clicked, this, &IMFAC::Command1_Click);
    resultados->addWidget(SSPanel6);
    resultados->addWidget(vsFlexGrid1, 1);
    resultados->addWidget(SSPanel8);
    resultados->addWidget(Command1, 0, Qt::AlignRight);
    auto *sombraResultados = new Sombra(SSPanel5, QStringLiteral("SSPanel4"), 5, 5);
    sombraResultados->setProperty(kTipoControl, QStringLiteral("panel"));
    SSPanel4 = sombraResultados;
    // eventFilter places the panel on its Show event. registraControles installs the filter on it
    // again, which Qt does not count twice.
    SSPanel5->installEventFilter(this);
}

// Must run after construye: findChildren sees only the widgets that exist. From here on the engine
// can reach a control by its name, and changes in the controls flow to the document.
void IMFAC::registraControles()
{
    // The engine reaches the controls by their names; every key and focus
    // change of the window passes here first.
    const QList<QWidget *> hijos = findChildren<QWidget *>();
    for (QWidget *w : hijos) {
        // Widgets without a name get the filter but no entry. A name met again replaces the
        // earlier widget.
        if (!w->objectName().isEmpty())
            controles_.insert(w->objectName(), w);
        w->installEventFilter(this);
    }
    controles_.insert(QStringLiteral("CUERPOFA"), CUERPOFA);
    // The document keeps the header's texts in its record: each box tells it
    // when its text changes, whoever changed it.
    for (auto it = controles_.cbegin(); it != controles_.cend(); ++it) {
        const QString nombre = it.key();
        const auto cambio = [this, nombre] { Cambio(nombre); };
        // textChanged is used here, not textEdited as in anotaCambios: the record must follow
        // values set by code too, while Modificado must not.
        if (auto *e = qobject_cast<QLineEdit *>(it.value()))
            connect(e, &QLineEdit::textChanged, this, cambio);
        else if (auto *c = qobject_cast<QComboBox *>(it.value()))
            connect(c, &QComboBox::currentTextChanged, this, cambio);
        else if (auto *t = qobject_cast<QPlainTextEdit *>(it.value()))
            connect(t, &QPlainTextEdit::textChanged, this, cambio);
    }
    // And the lines grid and the delivery address, cell by cell.
    connect(CUERPOFA, &FlexGrid::CellTextChanged, this,
            [this](int f1, int c1, int f2, int c2) { CambioCeldas(f1, c1, f2, c2); });
    // Inserted and removed rows shift the lines below them, so the document is told the row and
    // the count and can keep its lines in step with the grid.
    connect(CUERPOFA, &FlexGrid::RowsInserted, this, [this](int fila, int n) { FilasPuestas(fila, n); });
    connect(CUERPOFA, &FlexGrid::RowsRemoved, this, [this](int fila, int n) { FilasQuitadas(fila, n); });
    // The address is row 0, so a change counts when its range of rows takes in 0. The columns are
    // cut to 0 to 4: a range from -1 to 9 reports five cells, one from 3 to 9 reports 3 and 4.
    connect(vsFlexGrid3, &FlexGrid::CellTextChanged, this, [this](int f1, int c1, int f2, int c2) {
        if (f1 <= 0 && f2 >= 0)
            for (int c = std::max(c1, 0); c <= std::min(c2, 4); ++c)
                CambioEnvio(c);
    });
    const auto filaEnvio = [this](int fila, int) {
        if (fila == 0)
            for (int c = 0; c < 5; ++c)
                CambioEnvio(c);
    };
    connect(vsFlexGrid3, &FlexGrid::RowsInserted, this, filaEnvio);
    connect(vsFlexGrid3, &FlexGrid::RowsRemoved, this, filaEnvio);
    // Comes last, when controles_ is complete and the connections stand: the engine asks for
    // controls through that table.
    RecogeControles(doc_);
}

// ---- Set-up -------------------------------------------------------------------------

void IMFAC::FijaPantalla(int anchoTwips, int altoTwips)
{
    // Sets a screen size to use in place of the real one; 0 or less goes back to the real screen.
    // It has to be called before Carga to count there, since the window and column sizes are
    // worked out in it.
    anchoPantalla_ = anchoTwips;
    altoPantalla_ = altoTwips;
}

int IMFAC::AnchoPantalla() const
{
    if (anchoPantalla_ > 0)
        return anchoPantalla_;
    // Takes the screen the window is on, or the primary one when it has none. With no screen at
    // all a fixed size in twips keeps the layout from working with zero.
    const QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen();
    return s ? ui::PixelesATwips(s->geometry().width()) : 12000;
}

int IMFAC::AltoPantalla() const
{
    if (altoPantalla_ > 0)
        return altoPantalla_;
    const QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen();
    return s ? ui::PixelesATwips(s->geometry().height(), Qt::Vertical) : 9000;
}

void IMFAC::FijaMascaras(const MascarasDocumento &m)
{
    // Carga reads the company's masks into the same place, so masks given before it are replaced.
    doc_.mascaras = m;
}

// Prepares the window for one kind of document; until it has run, closing the window unloads
// nothing. Several steps depend on earlier ones, so their order has to be kept.
void IMFAC::Carga(const QString &tipoDocumento)
{
    tipoDocumento_ = tipoDocumento;
    doc_.TipoDocumento = tipoDocumento;
    // Opens a new load: from here on the window has something to give back, and closeEvent will
    // call Form_Unload.
    descargada_ = false;
    // The company's masks, once its options have been read.
    doc_.mascaras = MascarasDeLaEmpresa();
    paso([this] {
        imgob->setToolTip(QStringLiteral("Torvex.- Ver.") + QString::number(session::VersionMayor) + u'.' +
                          QString::number(session::VersionMenor) + QStringLiteral(" Build ") +
                          QString::number(session::VersionRevision));
        fijaLuz(1);
    });
    doc_.SerieAnterior.clear();
    paso([this] { RellenaOpciones(); });
    paso([this] { TamanoPantalla(); });
    // Sets up the columns with the masks read above. It comes before AplicaEstiloDocumento, which
    // puts pictures only in cells that exist, and before QueColumnasMuestro, which applies the
    // column settings to them.
    paso([this] { ConfiguracionCuerpo(); });
    paso([this] { LeeCiclos(); });
    paso([this] { ListaAlmacenes(); });
    // For DEVO this switches the main bar to series AB, so it comes before LeerNumeracion and
    // before the series box is filled.
    paso([this] { AplicaEstiloDocumento(); });
    paso([this] { TreeView1->clear(); });
    paso([this] { LeerNumeracion(); });
    paso([this] { cMaskedEdit1->setText(ui::FormateaFecha(torvex::DiaPropuesto())); });
    // Nothing is typed into the header or the lines before the party.
    HabilitaPanelesTercero(doc_, false);
    paso([this] {
        cText74->setText(SerieDocumento());
        muestraSerie();
    });
    paso([this] { QueColumnasMuestro(); });
    paso([this] { PorqueBancoVoy(); });
    paso([this] { CambioTitulos(); });
    paso([this] {
        if (dao::Recordset *cli = Tabla(data::RsClientesTabla))
            CText122->setMaxLength(cli->fieldSize(cli->fieldIndex(QStringLiteral("CliCif"))));
    });
    session::estado().VentanaDocumentoCargada = 1;
    if (session::estado().DocumentoEnSegundoPlano == 1)
        setWindowState(windowState() | Qt::WindowMinimized);
}

QString IMFAC::SerieDocumento() const
{
    return SerieBarra();
}

// Series "00" is the one not shown: box and caption are hidden together. The text is trimmed
// first, so " 00" hides them too, while an empty series leaves them in view.
void IMFAC::muestraSerie()
{
    const bool conSerie = cText74->text().trimmed() != QLatin1String("00");
    cText74->setVisible(conSerie);
    if (QWidget *r = Picture7->findChild<QWidget *>(QStringLiteral("Label14")))
        r->setVisible(conSerie);
}

void IMFAC::RellenaOpciones()
{
    FuentesDocumento &f = fuentesDocumento();
    paso([&] { CasillasIva::Rellena(*FE, Tabla(f.CUENTASP), sesion().EmpresaActiva.trimmed(), Tabla(f.IVATAB)); });
    // The items are " 1" to " 10", each with a leading space; code that compares the text has to
    // trim it.
    for (int n = 1; n <= 10; ++n)
        Combo3->addItem(QStringLiteral(" %1").arg(n));
    Combo3->setCurrentIndex(0);
}

void IMFAC::TamanoPantalla()
{
    if (const FichaDocumento *ficha = FichaDe(tipoDocumento_)) {
        EscribeMensajeEstado(ficha->tituloEstado);
        setWindowTitle(ficha->tituloEstado);
        emit Titulo(ficha->tituloEstado);
    }
    disposicion_ = DisposicionDocumento();
    disposicion_.Calcula(AnchoPantalla(), AltoPantalla());
    aplicaDisposicion();
}

void IMFAC::aplicaDisposicion()
{
    // The layouts place the panels; the computed work area gives the window
    // its size and the lines grid its share of the height.
    const QRect area = disposicion_.Control(QStringLiteral("Picture1"));
    const QRect lateral = disposicion_.Control(QStringLiteral("SSPanel1"));
    const QRect cuerpo = disposicion_.Control(QStringLiteral("CUERPOFA"));
    // Takes the larger of 1500 twips and half the computed height; half leaves room to make the
    // window lower than computed. For 6000 twips half is 3000 and wins; for 2400 half is 1200 and
    // the 1500 holds.
    CUERPOFA->setMinimumHeight(qMax(px(1500, Qt::Vertical), px(cuerpo.height(), Qt::Vertical) / 2));
    // Repeats the side panel's left margin on the right of the work area: with a margin of 100,
    // area.left 2000 and a width of 9000 the window is 11100 twips wide. The height adds twice the
    // top margin below the area.
    resize(px(area.left() + area.width() + lateral.left()),
           px(area.top() + area.height() + 2 * lateral.top(), Qt::Vertical));
}

void IMFAC::ConfiguracionCuerpo()
{
    ColumnasCuerpo::ConfiguracionCuerpo(*CUERPOFA, AnchoPantalla(), doc_.mascaras);
}

// Reads the column settings by group rather than by kind: FACT, DEVO, PROF, CFAC and CDEV share
// FACTURAS, so a change of settings for one shows in the others.
void IMFAC::QueColumnasMuestro()
{
    ColumnasVisibles::Aplica(
        *CUERPOFA, AnchoPantalla(),
        ColumnasVisibles::DeConfiguracion(Tabla(fuentesDocumento().CONFIGURADOC), GrupoColumnasDe(tipoDocumento_)));
    ColumnasVisibles::CabeEnLaRejilla(*CUERPOFA);
}

// Purchase kinds are those whose code begins with C: CPED, CALB, CFAC and CDEV. Sales kinds need
// nothing, as construction has set the window up for customers.
void IMFAC::CambioTitulos()
{
    if (tipoDocumento_.trimmed().startsWith(QLatin1Char('C'))) {
        Label5->setText(QStringLiteral("Proveed:"));
        declaraTercero(QStringLiteral("proveedor"));
    }
}

void IMFAC::LeeCiclos()
{
    // The sales-cycle settings stand on their record "I" for the printing.
    if (dao::Recordset *ciclos = Tabla(data::RsCICLOTAB)) {
        // Seek works on the current index, so the index has to be set first.
        ciclos->setIndex(QStringLiteral("CICLOSINDICE"));
        ciclos->Seek(QStringLiteral("="), {QStringLiteral("I")});
    }
    LeerCicloVentasFac();
}

void IMFAC::ListaAlmacenes()
{
    // The qualified name reaches the free function; without it the method would find itself. When
    // there is no list the column keeps the one it has.
    if (const std::optional<QString> lista = documents::ListaAlmacenes())
        CUERPOFA->setColComboList(ColumnasLinea::Almacen, *lista);
}

void IMFAC::LeerNumeracion()
{
    // A stored document keeps its number and series whatever the main bar
    // switches to; only a new one is renumbered.
    if (doc_.DocumentoCargado == 1)
        return;
    documents::LeerNumeracion(doc_);
    // The numbering may have brought another series, so box and caption are shown or hidden anew.
    muestraSerie();
}

void IMFAC::AplicaEstiloDocumento()
{
    // Applies the record of the kind: till panel, series, emblem, colours, cell pictures and
    // commands. An unknown kind skips all that but still goes through the logo and the colouring.
    const FichaDocumento *ficha = FichaDe(tipoDocumento_);
    if (ficha) {
        if (ficha->panelCaja)
            Picture26->setVisible(true);
        if (!ficha->serie.isEmpty()) {
            // The old series must be kept before the new one is written, or Form_Unload would have
            // nothing to give back. With the bar on 01, opening DEVO stores 01 and sets AB;
            // closing writes 01 again.
            if (ui::CommandBarTool *canal = data::HerramientaBanda(QStringLiteral("CANAL"))) {
                doc_.SerieAnterior = canal->Text().trimmed();
                canal->setText(ficha->serie);
            }
        }
        if (QWidget *e = emblemas_.value(ficha->emblema))
            e->setVisible(true);
        ColorFondoDocumento = ficha->ColorFondo();
        ColorRotulosDocumento = ficha->ColorRotulos();
        // A picture outside the grid is skipped. PRES puts two marks in row 1, in columns 1 and 3.
        for (const IconoCelda &i : ficha->iconos)
            if (i.fila < CUERPOFA->Rows() && i.columna < CUERPOFA->Cols())
                CUERPOFA->setCellPicture(ui::CellRange(i.fila, i.columna), ImagenLista(i.imagen));
        if (ficha->quitaProcesar) {
            // Position 6 is PROCESAR in the list construye puts in, counting NUEVO as 1. The
            // removal itself goes by the entry's key.
            if (ui::SideBarGroup *g = SSListBar1->CurrentGroup())
                if (ui::SideBarItem *item = g->Item(6))
                    g->Remove(item->Key());
        }
    }

    // A missing or unreadable logo file leaves the image as it is; otherwise the logo is scaled to
    // the box without distortion.
    paso([this] {
        QPixmap logo;
        if (!RutaLogotipoEmpresa.isEmpty() && logo.load(RutaLogotipoEmpresa))
            Image1->setPixmap(logo.scaled(Image1->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    });

    // Data boxes and value labels take the tint, captions the caption colour.
    ColoreaControles(*this, *CUERPOFA, ColorFondoDocumento, ColorRotulosDocumento,
                     ColorFondoDocumento.isValid() ? ColorFondoDocumento.darker(115) : QColor());
}

void IMFAC::fijaLuz(int imagen)
{
    imgob->setPixmap(imagen == 2 ? session::HOTLINE::LuzEncendida() : session::HOTLINE::LuzApagada());
}

// ---- The controls, for the engine --------------------------------------------------------

std::optional<double> IMFAC::Cifra(const QString &control) const
{
    return ui::CifraDe(qobject_cast<const QLineEdit *>(controles_.value(control)));
}

QString IMFAC::Texto(const QString &control) const
{
    // An unknown name gives nullptr, which fails the casts below, and the result is an empty text,
    // the same as for an empty box.
    QWidget *w = controles_.value(control);
    if (auto *e = qobject_cast<QLineEdit *>(w))
        return e->text();
    if (auto *l = qobject_cast<QLabel *>(w))
        return l->text();
    if (auto *c = qobject_cast<QComboBox *>(w))
        return c->currentText();
    if (auto *t = qobject_cast<QPlainTextEdit *>(w))
        return t->toPlainText();
    return QString();
}

// Writing to a box sets off textChanged and so Cambio, but not textEdited: a value set by the
// engine reaches the record without marking the document as changed. A QPlainTextEdit that has the
// focus is the exception, since anotaCambios goes by the focus there. A name not in the table is
// ignored.
void IMFAC::FijaTexto(const QString &control, const QString &texto)
{
    QWidget *w = controles_.value(control);
    if (auto *e = qobject_cast<QLineEdit *>(w)) {
        e->setText(texto);
    } else if (auto *l = qobject_cast<QLabel *>(w)) {
        l->setText(texto);
    } else if (auto *c = qobject_cast<QComboBox *>(w)) {
        // An editable combo takes any text. In a fixed list a text that is not there gives
        // findText -1, which leaves nothing selected.
        if (c->isEditable())
            c->setEditText(texto);
        else
            c->setCurrentIndex(c->findText(texto));
    } else if (auto *t = qobject_cast<QPlainTextEdit *>(w)) {
        t->setPlainText(texto);
    }
}

QStringList IMFAC::Elementos(const QString &combo) const
{
    QStringList lista;
    if (auto *c = qobject_cast<QComboBox *>(controles_.value(combo)))
        for (int i = 0; i < c->count(); ++i)
            lista << c->itemText(i);
    return lista;
}

void IMFAC::VaciaElementos(const QString &combo)
{
    if (auto *c = qobject_cast<QComboBox *>(controles_.value(combo)))
        c->clear();
}

void IMFAC::AnadeElemento(const QString &combo, const QString &texto)
{
    if (auto *c = qobject_cast<QComboBox *>(controles_.value(combo)))
        c->addItem(texto);
}

void IMFAC::SeleccionaElemento(const QString &combo, int posicion)
{
    if (auto *c = qobject_cast<QComboBox *>(controles_.value(combo))) {
        c->setCurrentIndex(posicion);
        if (posicion < 0 && c->isEditable())
            c->setEditText(QString());
    }
}

int IMFAC::Filas() const
{
    // Before the grid exists the answer is 1, the heading row alone, so a loop over the lines from
    // row 1 has nothing to do.
    return CUERPOFA ? CUERPOFA->Rows() : 1;
}

void IMFAC::FijaFilas(int filas)
{
    CUERPOFA->setRows(filas);
}

QString IMFAC::Celda(int fila, int columna) const
{
    // Cells outside the grid read as empty, so a caller may look one row too far without a test of
    // its own; FijaCelda likewise drops writes outside it.
    if (!CUERPOFA || fila < 0 || fila >= CUERPOFA->Rows() || columna < 0 || columna >= CUERPOFA->Cols())
        return QString();
    return CUERPOFA->TextMatrix(fila, columna);
}

void IMFAC::FijaCelda(int fila, int columna, const QString &texto)
{
    if (fila >= 0 && fila < CUERPOFA->Rows() && columna >= 0 && columna < CUERPOFA->Cols())
        CUERPOFA->setTextMatrix(fila, columna, texto);
}

bool IMFAC::Marcada(int fila, int columna) const
{
    return CUERPOFA->CellChecked(fila, columna) == FlexGrid::Checked;
}

void IMFAC::FijaMarcada(int fila, int columna, bool marcada)
{
    // Taking the mark away removes the box itself, not just the tick: NoCheckbox is set, not an
    // unticked state. Marcada then answers false.
    if (fila >= 0 && fila < CUERPOFA->Rows() && columna >= 0 && columna < CUERPOFA->Cols())
        CUERPOFA->setCellChecked(ui::CellRange(fila, columna), marcada ? FlexGrid::Checked : FlexGrid::NoCheckbox);
}

void IMFAC::QuitaFila(int fila)
{
    if (fila >= 1)
        CUERPOFA->RemoveItem(fila);
}

void IMFAC::InsertaFila(int fila)
{
    // fila may equal Rows(): in a grid of 100 rows, 0 to 99, inserting at 100 adds one at the end.
    if (fila >= 1 && fila <= CUERPOFA->Rows())
        CUERPOFA->AddItem(QString(), fila);
}

bool IMFAC::LineaEnRojo(int fila) const
{
    // The colour is the flag itself. Column 0 is enough to look at, since FijaLineaEnRojo paints
    // the whole row.
    return fila >= 1 && fila < CUERPOFA->Rows() && CUERPOFA->CellForeColor(fila, 0) == QColor(Qt::red);
}

void IMFAC::FijaLineaEnRojo(int fila, bool rojo)
{
    // Every column, the hidden ones too; black is the grid's own colour.
    if (fila >= 1 && fila < CUERPOFA->Rows())
        CUERPOFA->setCellForeColor(ui::CellRange(fila, 0, fila, CUERPOFA->Cols() - 1),
                                   rojo ? QColor(Qt::red) : QColor());
}

double IMFAC::LineaGuardada(int fila) const
{
    // 0 stands for a line without a stored number, because an empty QVariant converts to 0;
    // FijaLineaGuardada stores zero and below as empty.
    return CUERPOFA->RowData(fila).toDouble();
}

void IMFAC::FijaLineaGuardada(int fila, double linea)
{
    CUERPOFA->setRowData(fila, linea > 0 ? QVariant(linea) : QVariant());
}

QString IMFAC::ListaColumna(int columna) const
{
    return CUERPOFA->ColComboList(columna);
}

void IMFAC::FijaListaColumna(int columna, const QString &lista)
{
    CUERPOFA->setColComboList(columna, lista);
}

QString IMFAC::Envio(int columna) const
{
    return vsFlexGrid3 && columna >= 0 && columna < 5 ? vsFlexGrid3->TextMatrix(0, columna) : QString();
}

void IMFAC::FijaEnvio(int columna, const QString &texto)
{
    if (columna >= 0 && columna < 5)
        vsFlexGrid3->setTextMatrix(0, columna, texto);
}

QString IMFAC::ListaEnvio(int columna) const
{
    return vsFlexGrid3->ColComboList(columna);
}

void IMFAC::FijaListaEnvio(int columna, const QString &lista)
{
    if (columna >= 0 && columna < 5)
        vsFlexGrid3->setColComboList(columna, lista);
}

bool IMFAC::Habilitado(const QString &control) const
{
    QWidget *w = controles_.value(control);
    // isEnabled counts the parents too: a box in a disabled panel reads as disabled though
    // Habilita was never called on the box.
    return w && w->isEnabled();
}

void IMFAC::Habilita(const QString &control, bool si)
{
    if (QWidget *w = controles_.value(control))
        w->setEnabled(si);
}

bool IMFAC::Visible(const QString &control) const
{
    QWidget *w = controles_.value(control);
    // isHidden asks whether the control itself was hidden. isVisible would also be false for a
    // control that is merely waiting for its window to be shown.
    return w && !w->isHidden();
}

void IMFAC::Muestra(const QString &control, bool si)
{
    if (QWidget *w = controles_.value(control))
        w->setVisible(si);
    // The series box goes with its caption.
    if (control == QLatin1String("cText74"))
        if (QWidget *r = controles_.value(QStringLiteral("Label14")))
            r->setVisible(si);
}

void IMFAC::PideFoco(const QString &control)
{
    // Qt gives no focus to a disabled control, so Habilita has to come before this.
    if (QWidget *w = controles_.value(control))
        w->setFocus();
}

// ---- Keys ----------------------------------------------------------------------------

bool IMFAC::teclaVentana(QObject *objeto, QKeyEvent *tecla)
{
    // Returning true means the key is used up and the box does not see it. Keys of widgets outside
    // the window are left alone, among them the lists of combos, which Qt opens as windows of
    // their own.
    auto *w = qobject_cast<QWidget *>(objeto);
    if (!w || !isAncestorOf(w))
        return false;
    // Ctrl+Z starts the calculator; the key goes on to the box.
    if (tecla->key() == Qt::Key_Z && tecla->modifiers() == Qt::ControlModifier)
        paso([] { devices::EjecutaOAvisa(QStringLiteral("Calc.exe"), {}, QStringLiteral("TorVex")); });
    // Climbs from the widget to the window, because in a grid the key may come from the cell's
    // editor, a child of the grid.
    bool enReja = false;
    for (QWidget *p = w; p && p != this; p = p->parentWidget())
        enReja = enReja || qobject_cast<FlexGrid *>(p);
    // Enter moves on as Tab does, everywhere but in the grids; on a number
    // typed in the number box it opens that document.
    if (!enReja && (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter)) {
        // A party code typed in its box is read by cText72_Intro; an empty one just moves on. For
        // the number box cText61_Intro tells whether it took the key, and the focus moves only if
        // it did not. For other boxes the first half of the test is enough, so it is not called.
        if (w == cText72 && !cText72->text().trimmed().isEmpty())
            paso([this] { cText72_Intro(); });
        else if (w != cText61 || !cText61_Intro())
            focusNextChild();
        // The key is used up even in the text boxes of several lines, so Enter does not start a
        // new line there.
        return true;
    }
    if (w == RichTextBox1 && tecla->key() == Qt::Key_Escape) {
        CUERPOFA->setFocus();
        return true;
    }
    // 27 is the code of Esc. The key is not used up here: it carries no printable text, so the
    // check below lets it pass.
    if (w == cText72 && tecla->key() == Qt::Key_Escape)
        paso([this] { cText72_KeyPress(27); });
    // A key that edits the party code of a document with work typed asks
    // first; answered No, the key is not typed.
    if (w == cText72 && editaElTexto(tecla) && !cambiaElTercero())
        return true;
    return false;
}

void IMFAC::CUERPOFA_KeyPress(int &)
{
    // Typing in the lines puts the stock panel away. (The keypad's point
    // types the decimal separator in every figure cell: the grid's own.)
    PICTURESTOCK->hide();
}

bool IMFAC::eventFilter(QObject *objeto, QEvent *evento)
{
    // Hears the events of the child widgets ahead of them. Only a key can be stopped here, when
    // teclaVentana returns true; the rest is watched and then goes on to its widget.
    switch (evento->type()) {
    case QEvent::KeyPress:
        if (teclaVentana(objeto, static_cast<QKeyEvent *>(evento)))
            return true;
        break;
    // cText72_GotFocus is held back while leyendoCodigo_ is set, so focus that comes back to the
    // party box during that time does not run it.
    case QEvent::FocusIn:
        if (objeto == cMaskedEdit1)
            cMaskedEdit1_GotFocus();
        else if (objeto == cText2 || objeto == cText3)
            cText2_GotFocus();
        else if (objeto == cText73 || objeto == cText71 || objeto == cText70)
            cText2_GotFocus();
        else if (objeto == cText72 && !leyendoCodigo_)
            paso([this] { cText72_GotFocus(); });
        break;
    // The date and the discount are taken as left only when the focus goes elsewhere in the
    // window; when a popup or another window takes it, typing can go on later in the same box.
    case QEvent::FocusOut:
        // The code boxes are read as they are left by their declaration
        // (declaraTomas), before this hears the focus go.
        if (objeto == cText2)
            cText2_LostFocus();
        else if (objeto == cMaskedEdit1 && !sobreLaVentana(static_cast<QFocusEvent *>(evento)))
            paso([this] { SigueLaFechaEnGarantias(doc_); });
        else if (objeto == Text1 && !sobreLaVentana(static_cast<QFocusEvent *>(evento)))
            paso([this] { Text1_LostFocus(); });
        else if (objeto == RichTextBox1)
            paso([this] { RichTextBox1_LostFocus(); });
        break;
    // SSPanel3 is a plain label and has no signal for a double click, so the filter is how the
    // window hears of it.
    case QEvent::MouseButtonDblClick:
        if (objeto == Picture24)
            paso([this] { AbreFichaTercero(); });
        else if (objeto == SSPanel3)
            paso([this] { RecontabilizaFacturas(); });
        break;
    case QEvent::MouseMove:
        if (objeto == imgob) {
            fijaLuz(2);
        } else if (objeto == Picture25) {
            Picture25->setDown(true);
        } else if (objeto == Picture1) {
            // A move over the bare area means the pointer is on none of the panels in it, so the
            // commissions panel closes and the notes button comes up again.
            fijaLuz(1);
            Picture18->hide();
            Picture25->setDown(false);
        } else if (objeto == this || objeto == SSListBar1 || objeto == SSListBar2 || objeto == SSPanel1 ||
                   objeto == SSPanel2 || objeto == SSPanel3 || objeto == TreeView1) {
            fijaLuz(1);
        }
        break;
    case QEvent::Resize:
        if (objeto == CUERPOFA)
            ColumnasVisibles::CabeEnLaRejilla(*CUERPOFA);
        break;
    case QEvent::Show:
        if (objeto == SSPanel5) {
            // The results float over the middle of the work area.
            const QSize s(Picture1->width() * 3 / 4, Picture1->height() * 2 / 3);
            // Three quarters of the width and two thirds of the height, centred: in an area of
            // 1000 by 600 the panel is 750 by 400, at 125, 100.
            SSPanel5->setGeometry(
                QRect(QPoint((Picture1->width() - s.width()) / 2, (Picture1->height() - s.height()) / 2), s));
            SSPanel5->raise();
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(objeto, evento);
}

// ---- Unload ---------------------------------------------------------------------------------

void IMFAC::Form_Unload()
{
    // Set first, so that neither closeEvent nor the destructor unloads again, even if a listener
    // of Descargada closes the window in turn.
    descargada_ = true;
    sesion().NumeroPreasignado = 0;
    session::EstadoSesion &e = session::estado();
    // The flag is good for one unload, as it is cleared here. This way out skips both the return
    // of the series and the Descargada signal.
    if (e.CierreSinRestaurar == 1) {
        // A batch run unloads the window: the main window is left alone.
        e.CierreSinRestaurar = 0;
        e.VentanaDocumentoCargada = 0;
        return;
    }
    const FichaDocumento *ficha = FichaDe(tipoDocumento_);
    // Asks the same condition as AplicaEstiloDocumento, so only DEVO, PROF and CDEV, the kinds
    // that switch the series, write the old one back.
    if (ficha && !ficha->serie.isEmpty()) {
        if (ui::CommandBarTool *canal = data::HerramientaBanda(QStringLiteral("CANAL")))
            canal->setText(doc_.SerieAnterior);
    }
    // Sent after the series has been written back, so a listener finds the old one on the main
    // bar.
    emit Descargada();
    e.VentanaDocumentoCargada = 0;
}

void IMFAC::showEvent(QShowEvent *evento)
{
    QWidget::showEvent(evento);
    // The party code is where a document begins.
    if (!mostrada_) {
        // Only the first time: a window shown again, say after being hidden, keeps the focus where
        // it was.
        mostrada_ = true;
        cText72->setFocus();
    }
}

bool IMFAC::event(QEvent *evento)
{
    // The question is put here, before QWidget::event passes the close on to closeEvent. The tests
    // run left to right: a window unloaded or never loaded asks nothing, and dejaElDocumento is
    // called only if PreguntaAlCerrar allows it. When it returns false the close is refused, and
    // returning true keeps closeEvent from running.
    if (evento->type() == QEvent::Close && !descargada_ && !tipoDocumento_.isEmpty() && PreguntaAlCerrar() &&
        !dejaElDocumento(QStringLiteral(
            "El documento tiene cambios que no se han grabado. ¿Desea grabarlo antes de salir?"))) {
        evento->ignore();
        return true;
    }
    return QWidget::event(evento);
}

void IMFAC::closeEvent(QCloseEvent *evento)
{
    // By now event has let the close through, so the window is unloaded without more questions;
    // the test keeps a second close from unloading twice.
    if (!descargada_ && !tipoDocumento_.isEmpty())
        Form_Unload();
    evento->accept();
}

} // namespace torvex::documents
