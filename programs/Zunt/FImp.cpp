/*
 * Runs the layout editor window: a sheet of Eti objects, two bars that split it into head, detail
 * and foot, a field catalogue to drag from, and the menus. Commands arrive in ToolClick; mouse and
 * key actions come from Hoja, BarraSeccion and Eti as calls or signals. Positions are held in
 * twips and become pixels when a widget is placed. objetos_ and Usado describe the same set of
 * indices and must change together, as creaObjeto and quitaObjeto see to. LeeFormato rebuilds the
 * sheet from a file, and GuardaFormato gathers it into a new Informe.
 */
#include "programs/Zunt/FImp.h"

#include "programs/Zunt/Eti.h"
#include "programs/Zunt/FConfigPag.h"
#include "programs/Zunt/Fprop.h"

#include "platform/core/ProgramFolder.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/Dialogos.h"

#include <QApplication>
#include <QCursor>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cmath>

namespace torvex::zunt {

namespace {

constexpr int RolClave = Qt::UserRole;
// Set to 1 on group nodes and left unset on fields, which is how Coloca tells a heading from
// something that can be placed.
constexpr int RolIconoSeleccionado = Qt::UserRole + 1;
constexpr double AnchoHoja = 5040, AltoHoja = 7200;
const QColor GrisBarra(0xc0, 0xc0, 0xc0);

void fondo(QWidget *w, const QColor &c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, c);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

// Refusing a negative size leaves the old position in place as well, so in a very small window
// Arregla keeps a widget's last usable geometry.
void geometria(QWidget *w, double left, double top, double ancho, double alto)
{
    if (ancho < 0 || alto < 0)
        return; // a step that would give a negative size does not take effect
    w->setGeometry(APixeles(left), APixeles(top), APixeles(ancho), APixeles(alto));
}

QString nombreDeFichero(const QString &ruta)
{
    QString r = ruta;
    r.replace(u'\\', u'/');
    // Without a separator lastIndexOf gives -1, so mid(0) returns the whole name.
    return r.mid(r.lastIndexOf(u'/') + 1);
}

} // namespace

// The white sheet: dotted every 120 twips, a drop target for catalogue
// entries, and a click on its empty part clears the selection.
class Hoja : public QWidget
{
public:
    Hoja(FImp *editor, QWidget *padre) : QWidget(padre), editor_(editor)
    {
        setObjectName(QStringLiteral("Hoja"));
        fondo(this, Qt::white);
        setAcceptDrops(true);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setPen(Qt::black);
        // The dots fall every 8 pixels, on the same 120-twip grid that dragged objects snap to.
        const double paso = 120 / TwipsPorPixel;
        for (double x = 0; x < width(); x += paso)
            for (double y = 0; y < height(); y += paso)
                p.drawPoint(QPointF(x, y));
    }
    // Any drag is accepted, since the drop does not read its data: Coloca takes the tree's current
    // item instead.
    void dragEnterEvent(QDragEnterEvent *e) override { e->acceptProposedAction(); }
    void dragMoveEvent(QDragMoveEvent *e) override { e->acceptProposedAction(); }
    void dropEvent(QDropEvent *e) override
    {
        e->acceptProposedAction();
        editor_->Coloca(e->position().x() * TwipsPorPixel, e->position().y() * TwipsPorPixel);
    }
    void mousePressEvent(QMouseEvent *) override { editor_->AnulaSeleccion(); }

private:
    FImp *editor_;
};

// A section bar: pressed, dragged and released with the left button.
class BarraSeccion : public QWidget
{
public:
    BarraSeccion(FImp *editor, int numero, QWidget *padre) : QWidget(padre), editor_(editor), numero_(numero)
    {
        setObjectName(numero == 1 ? QStringLiteral("Split1") : QStringLiteral("Split2"));
        fondo(this, GrisBarra);
        setCursor(Qt::SizeVerCursor);
    }

protected:
    // Both buttons together give 3, and since the Split handlers act on exactly 1, such a drag is
    // ignored.
    static int boton(Qt::MouseButtons b) { return (b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0); }
    void mousePressEvent(QMouseEvent *e) override
    {
        editor_->SplitMouseDown(numero_, boton(e->buttons()), e->position().y() * TwipsPorPixel);
    }
    void mouseMoveEvent(QMouseEvent *e) override
    {
        editor_->SplitMouseMove(numero_, boton(e->buttons()), e->position().y() * TwipsPorPixel);
    }
    void mouseReleaseEvent(QMouseEvent *e) override { editor_->SplitMouseUp(numero_, boton(e->button())); }

private:
    FImp *editor_;
    int numero_;
};

FImp::FImp(QWidget *padre) : QWidget(padre)
{
    setObjectName(QStringLiteral("FImp"));
    setWindowTitle(QStringLiteral("Editor de Tickets - Sin título"));
    // The widgets must exist before the catalogue is loaded into L and before the resize, whose
    // event runs Arregla over them.
    construye();
    LeerTicketsimp();
    resize(APixeles(12000), APixeles(9000));
}

FImp::~FImp() = default;

// Creation order matters here: a later sibling lies above an earlier one, so X covers the sheet
// when it scrolls sideways beneath it. The names given to Add are the strings ToolClick compares,
// so a renamed tool needs the same change there.
void FImp::construye()
{
    using Tipo = ui::CommandBarBand::Tipo;
    Toolbar1 = new QWidget(this);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    barra_ = new ui::CommandBar(this, QStringLiteral("ActiveBar21"));
    auto *menu = barra_->AddBand(QStringLiteral("MENU"), Tipo::Menu);
    menu->Add(QStringLiteral("ARCHIVO"), QStringLiteral("&Archivo"))->setSubBand(QStringLiteral("MENUARCHIVO"));
    menu->Add(QStringLiteral("EDICION"), QString::fromUtf8("&Edición"))->setSubBand(QStringLiteral("MENUEDICION"));
    auto *nuevo = barra_->AddBand(QStringLiteral("Band5"), Tipo::Popup);
    nuevo->Add(QStringLiteral("TicketNew"), QStringLiteral("Ticket"));
    nuevo->Add(QStringLiteral("FacturaNew"), QStringLiteral("Factura"));
    auto *abre = barra_->AddBand(QStringLiteral("AbreMenu"), Tipo::Popup);
    abre->Add(QStringLiteral("AbreTicket"), QStringLiteral("Abrir ticket"));
    abre->Add(QStringLiteral("AbreFactura"), QStringLiteral("Abrir Factura"));
    auto *archivo = barra_->AddBand(QStringLiteral("MENUARCHIVO"), Tipo::Popup);
    // The file menu's "Nuevo" and "Abrir" open their sub-menus; the toolbar's
    // buttons of the same names are commands for a ticket layout.
    archivo->Add(QStringLiteral("MenuNuevo"), QStringLiteral("&Nuevo"))->setSubBand(QStringLiteral("Band5"));
    archivo->Add(QStringLiteral("MenuAbrir"), QStringLiteral("&Abrir como ..."))->setSubBand(QStringLiteral("AbreMenu"));
    archivo->Add(QStringLiteral("CERRAR"), QStringLiteral("&Cerrar"));
    archivo->AddSeparator();
    archivo->Add(QStringLiteral("GUARDAR"), QStringLiteral("&Guardar"));
    archivo->Add(QStringLiteral("GUARDARCOMO"), QStringLiteral("Guardar c&omo ..."));
    archivo->AddSeparator();
    archivo->Add(QStringLiteral("CONFIGPAGINA"), QString::fromUtf8("Configurar &página"));
    archivo->AddSeparator();
    archivo->Add(QStringLiteral("SALIR"), QStringLiteral("&Salir"));
    auto *edicion = barra_->AddBand(QStringLiteral("MENUEDICION"), Tipo::Popup);
    edicion->Add(QStringLiteral("CORTAR"), QStringLiteral("Cortar"));
    edicion->Add(QStringLiteral("COPIAR"), QStringLiteral("&Copiar"));
    edicion->Add(QStringLiteral("PEGAR"), QStringLiteral("&Pegar"));
    edicion->AddSeparator();
    edicion->Add(QStringLiteral("ELIMINAR"), QStringLiteral("&Eliminar"));
    edicion->AddSeparator();
    edicion->Add(QStringLiteral("PROPIEDADES"), QStringLiteral("&Propiedades"));
    edicion->AddSeparator();
    edicion->Add(QStringLiteral("HERRAMIENTAS"), QStringLiteral("&Herramientas"));
    auto *botones = barra_->AddBand(QStringLiteral("Band2"), Tipo::Toolbar);
    const auto icono = [this](QStyle::StandardPixmap p) { return style()->standardIcon(p); };
    botones->Add(QStringLiteral("NUEVO"), QStringLiteral("Nuevo"))->setIcon(icono(QStyle::SP_FileIcon));
    botones->Add(QStringLiteral("ABRIR"), QStringLiteral("Abrir"))->setIcon(icono(QStyle::SP_DialogOpenButton));
    botones->Add(QStringLiteral("GUARDAR"))->setIcon(icono(QStyle::SP_DialogSaveButton));
    barra_->Tools(QStringLiteral("NUEVO"))->setToolTipText(QStringLiteral("Nuevo"));
    barra_->Tools(QStringLiteral("ABRIR"))->setToolTipText(QStringLiteral("Abrir"));
    barra_->Tools(QStringLiteral("GUARDAR"))->setToolTipText(QStringLiteral("Guardar"));
    botones->AddSeparator();
    botones->Add(QStringLiteral("CORTAR"))->setIcon(icono(QStyle::SP_TrashIcon));
    botones->Add(QStringLiteral("COPIAR"))->setIcon(icono(QStyle::SP_FileLinkIcon));
    botones->Add(QStringLiteral("PEGAR"))->setIcon(icono(QStyle::SP_ArrowDown));
    barra_->Tools(QStringLiteral("CORTAR"))->setToolTipText(QStringLiteral("Cortar"));
    barra_->Tools(QStringLiteral("COPIAR"))->setToolTipText(QStringLiteral("Copiar"));
    barra_->Tools(QStringLiteral("PEGAR"))->setToolTipText(QStringLiteral("Pegar"));
    botones->AddSeparator();
    botones->Add(QStringLiteral("HERRAMIENTAS"));
    connect(barra_, &ui::CommandBar::ToolClick, this, &FImp::ToolClick);
    auto *capas = new QVBoxLayout(Toolbar1);
    capas->setContentsMargins(0, 0, 0, 0);
    capas->setSpacing(0);
    capas->addWidget(menu->widget());
    capas->addWidget(botones->widget());

    Fondo = new QWidget(this);
    Fondo->setObjectName(QStringLiteral("Fondo"));
    fondo(Fondo, QColor(0xe0, 0xe0, 0xe0));
    hoja_ = new Hoja(this, Fondo);
    X = new QFrame(Fondo);
    X->setObjectName(QStringLiteral("X"));
    X->setFrameStyle(QFrame::Panel | QFrame::Raised);
    fondo(X, palette().color(QPalette::Button));
    geometria(X, 0, 0, 2445, 5445);
    const auto linea = [this](const char *nombre) {
        auto *l = new QFrame(X);
        l->setObjectName(QLatin1String(nombre));
        l->setFrameStyle(QFrame::HLine | QFrame::Plain);
        return l;
    };
    Line1 = linea("Line1");
    Line2 = linea("Line2");
    const auto titulo = [this](const char *nombre, const QString &texto, double top, double alto) {
        auto *l = new QLabel(texto, X);
        l->setObjectName(QLatin1String(nombre));
        geometria(l, 120, top, 2055, alto);
        return l;
    };
    Label1 = titulo("Label1", QStringLiteral("Encabezado del Ticket"), 960, 195);
    Label2 = titulo("Label2", QStringLiteral("Detalle"), 2160, 240);
    Label3 = titulo("Label3", QStringLiteral("Pie del Ticket"), 3240, 195);
    Split1 = new BarraSeccion(this, 1, Fondo);
    Split2 = new BarraSeccion(this, 2, Fondo);
    for (int i = 0; i < 2; ++i) {
        // The handles are children of the sheet and scroll with it. Slots 0 and 1 of puntos_
        // answer to the numbers 1 and 6 that Punto takes.
        auto *p = new QLabel(hoja_);
        p->setObjectName(QStringLiteral("Punto_%1").arg(i == 0 ? 1 : 6));
        fondo(p, QColor(0x00, 0x00, 0x80));
        p->setCursor(Qt::SizeHorCursor);
        p->resize(APixeles(75), APixeles(75));
        p->hide();
        puntos_[i] = p;
    }
    Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    fondo(Picture1, GrisBarra);
    BarraInf = new QScrollBar(Qt::Horizontal, Picture1);
    BarraInf->setObjectName(QStringLiteral("BarraInf"));
    BarraInf->setSingleStep(20);
    BarraInf->setPageStep(500);
    BarraLat = new QScrollBar(Qt::Vertical, this);
    BarraLat->setObjectName(QStringLiteral("BarraLat"));
    BarraLat->setSingleStep(120);
    BarraLat->setPageStep(600);
    connect(BarraInf, &QScrollBar::valueChanged, this, &FImp::BarraInfCambia);
    connect(BarraLat, &QScrollBar::valueChanged, this, &FImp::BarraLatCambia);

    Cuadro = new QFrame(this);
    Cuadro->setObjectName(QStringLiteral("Cuadro"));
    Cuadro->setFrameStyle(QFrame::Box | QFrame::Plain);
    fondo(Cuadro, palette().color(QPalette::Button));
    geometria(Cuadro, 400, 1000, 2880, 4560);
    auto *titular = new QLabel(QStringLiteral("Campos"), Cuadro);
    titular->setObjectName(QStringLiteral("SSPanel2"));
    titular->setFrameStyle(QFrame::Panel | QFrame::Raised);
    geometria(titular, 45, 45, 2800, 250);
    L = new QTreeWidget(Cuadro);
    L->setObjectName(QStringLiteral("L"));
    L->setHeaderHidden(true);
    L->setDragEnabled(true);
    L->setDragDropMode(QAbstractItemView::DragOnly);
    geometria(L, 45, 315, 2790, 4215);
    Cuadro->hide();
    PonSecciones(2160, 2400);
}

void FImp::llenaArbol(pos::ClaseFormato clase)
{
    L->clear();
    QMap<QString, QTreeWidgetItem *> grupos;
    // Groups go in first so that the fields can be hung under them by key; a field's grupo has to
    // name one of these.
    for (const pos::EntradaCatalogo &g : pos::GruposCatalogo()) {
        auto *item = new QTreeWidgetItem(L, {g.caption});
        item->setData(0, RolClave, g.clave);
        item->setData(0, RolIconoSeleccionado, 1);
        item->setIcon(0, style()->standardIcon(QStyle::SP_DirIcon));
        grupos.insert(g.clave, item);
    }
    for (const pos::EntradaCatalogo &e : pos::CatalogoCampos(clase)) {
        auto *item = new QTreeWidgetItem(grupos.value(e.grupo), {e.caption});
        item->setData(0, RolClave, e.clave);
        item->setIcon(0, style()->standardIcon(QStyle::SP_FileIcon));
    }
    L->expandAll();
}

void FImp::LeerTicketsimp() { llenaArbol(pos::ClaseFormato::Ticket); }
void FImp::LeerFrasImp() { llenaArbol(pos::ClaseFormato::Factura); }

// TipoFormato is 1 for a ticket and 2 for an invoice. guardaComo picks the extension from it, and
// the catalogue is reloaded to match, so the two have to change together.
void FImp::ToolClick(const QString &c)
{
    if (c == QLatin1String("NUEVO") || c == QLatin1String("TicketNew")) {
        NuevoFormato();
        TipoFormato = 1;
        LeerTicketsimp();
    } else if (c == QLatin1String("FacturaNew")) {
        NuevoFormato();
        TipoFormato = 2;
        LeerFrasImp();
    } else if (c == QLatin1String("ABRIR") || c == QLatin1String("AbreTicket")) {
        LeerTicketsimp();
        TipoFormato = 1;
        AbreFormato(1);
    } else if (c == QLatin1String("AbreFactura")) {
        LeerFrasImp();
        TipoFormato = 2;
        AbreFormato(2);
    } else if (c == QLatin1String("CERRAR")) {
        NuevoFormato();
        FicheroActual.clear();
    } else if (c == QLatin1String("GUARDAR")) {
        if (!FicheroActual.isEmpty())
            GuardaFormato(FicheroActual);
        else
            guardaComo();
    } else if (c == QLatin1String("GUARDARCOMO")) {
        guardaComo();
    } else if (c == QLatin1String("CONFIGPAGINA")) {
        FConfigPag d(this);
        d.exec();
    } else if (c == QLatin1String("PROPIEDADES")) {
        Fprop d(*this);
        d.exec();
    } else if (c == QLatin1String("ELIMINAR")) {
        BorraObjeto(ObjetoActual);
    } else if (c == QLatin1String("HERRAMIENTAS")) {
        geometria(Cuadro, 1000, 2000, 2880, 4560);
        Cuadro->setVisible(!Cuadro->isVisible());
        Cuadro->raise();
        DibujaRejilla();
    } else if (c == QLatin1String("SALIR")) {
        close();
    } else if (c == QLatin1String("CORTAR")) {
        Corta();
    } else if (c == QLatin1String("COPIAR")) {
        Copia();
    } else if (c == QLatin1String("PEGAR")) {
        Pega();
    }
}

void FImp::guardaComo()
{
    const bool factura = TipoFormato.toInt() == 2;
    const QString filtro = factura ? QStringLiteral("*.FCT") : QStringLiteral("*.TCK");
    QString ruta = ui::dialogos().GuardaFichero(filtro, QString(), CarpetaPrograma());
    if (ruta.isEmpty())
        return;
    // The till and the payment window look for layouts by their extension:
    // a name typed without it gets the one of its kind.
    const QString extension = factura ? QStringLiteral("fct") : QStringLiteral("tck");
    // The test ignores case, so "A.TCK" is kept, while "a.txt" becomes "a.txt.tck" for a ticket.
    if (QFileInfo(ruta).suffix().compare(extension, Qt::CaseInsensitive) != 0) {
        ruta += QLatin1Char('.') + extension;
        // The dialog asked about the name as typed, not this one.
        if (QFileInfo::exists(ruta) &&
            ui::dialogos().MsgBox(QStringLiteral("El formato %1 ya existe. ¿Desea reemplazarlo?")
                                      .arg(QFileInfo(ruta).fileName()),
                                  ui::vbYesNo | ui::vbQuestion, QStringLiteral("Guardar formato")) != ui::vbYes)
            return;
    }
    if (GuardaFormato(ruta))
        FicheroActual = ruta;
}

void FImp::DibujaRejilla() { hoja_->update(); }

// Sideways only the sheet moves, and the section titles in X stay in view. A value of 300 shifts
// it 20 pixels to the left of its resting place.
void FImp::BarraInfCambia(int valor) { hoja_->move(APixeles(qint16(hojaLeft_ - qint16(valor))), hoja_->y()); }

// Vertically the whole background moves, taking the sheet, X and both bars along because they are
// its children.
void FImp::BarraLatCambia(int valor) { Fondo->move(Fondo->x(), APixeles(qint16(fondoTop_ - qint16(valor)))); }

void FImp::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    Arregla();
}

void FImp::changeEvent(QEvent *e)
{
    QWidget::changeEvent(e);
    if (e->type() == QEvent::WindowStateChange)
        Arregla();
}

// Lays the window out as if both scroll bars were needed, then hides one that is not and lengthens
// the other into the room it leaves.
void FImp::Arregla()
{
    if (isMinimized())
        return;
    const double anchoCliente = width() * TwipsPorPixel, altoCliente = height() * TwipsPorPixel;
    const double anchoExterior = frameGeometry().width() * TwipsPorPixel;
    geometria(Toolbar1, 0, 0, anchoCliente, 750);
    Split1->resize(APixeles(anchoExterior), Split1->height());
    Split2->resize(APixeles(anchoExterior), Split2->height());
    geometria(Fondo, 0, 750, anchoExterior, 12000);
    geometria(X, 0, 0, 2445, 12000);
    const double anchoLat = 255, altoInf = 255, anchoX = 2445;
    geometria(BarraLat, anchoCliente - anchoLat, 750, anchoLat, altoCliente - 750 - altoInf);
    geometria(Picture1, 0, altoCliente - altoInf, anchoCliente, altoInf);
    geometria(BarraInf, anchoX, 0, anchoCliente - anchoLat - anchoX, altoInf);
    geometria(hoja_, hojaLeft_, 0, AnchoHoja, AltoHoja);
    Picture1->hide();
    // 5040 / 1.44 gives a range of 3500 and 7200 / 1.44 one of 5000, both within the 16 bits the
    // scroll handlers work in.
    BarraInf->setMaximum(int(Cercano(AnchoHoja / 1.44)));
    BarraLat->hide();
    BarraLat->setMaximum(int(Cercano(AltoHoja / 1.44)));
    // The sheet fits sideways from 2445 + 5040 = 7485 twips, or 499 pixels, upwards. By the same
    // sum, 750 + 7200 = 7950, a window lower than 530 pixels gets the vertical bar.
    if (anchoCliente - anchoX < AnchoHoja) {
        Picture1->show();
    } else {
        Picture1->hide();
        geometria(BarraLat, anchoCliente - anchoLat, 750, anchoLat, altoCliente - 750);
    }
    if (altoCliente - 750 < AltoHoja) {
        BarraLat->show();
    } else {
        BarraLat->hide();
        geometria(BarraInf, anchoX, 0, anchoExterior - anchoX - 140, altoInf);
    }
    // The last one raised lies on top. The toolbar must end there, because Fondo slides up under
    // it when scrolled.
    Cuadro->raise();
    Picture1->raise();
    BarraLat->raise();
    Toolbar1->raise();
    DibujaRejilla();
}

// The bars get at least 6255 twips (417 pixels) of width, since the first call comes before
// Arregla has stretched them. No snapping or limit is applied, so the positions in a file are
// taken as they are.
void FImp::PonSecciones(double s1, double s2)
{
    s1_ = s1;
    s2_ = s2;
    Split1->setGeometry(APixeles(2400), APixeles(s1_), std::max(Split1->width(), APixeles(6255)), APixeles(45));
    Split2->setGeometry(APixeles(2400), APixeles(s2_), std::max(Split2->width(), APixeles(6255)), APixeles(45));
    secciones();
}

void FImp::secciones()
{
    geometria(Line1, 0, s1_, 2400, 15);
    geometria(Line2, 0, s2_, 2400, 15);
}

void FImp::SplitMouseDown(int barra, int boton, double y)
{
    if (boton != 1)
        return;
    for (QWidget *b : {barra == 1 ? Split1 : Split2, barra == 1 ? Split2 : Split1})
        fondo(b, Qt::black);
    // Where the bar was gripped, kept by bar number; without it the bar would jump to the pointer
    // on the first move.
    ySplit_[barra] = y;
}

// Dragging either bar moves both by y - y0. From 2160 and 2400, gripped at 10 and dragged to 140,
// the shift is 130: 2290 and 2530 snap to 2280 and 2520. This holds while s2_ is below 6720 for
// bar 1, or 6960 for bar 2, and t1 + y exceeds 240.
void FImp::SplitMouseMove(int barra, int boton, double y)
{
    if (boton != 1)
        return;
    const double h = AltoHoja, t1 = s1_, t2 = s2_, y0 = ySplit_[barra];
    // Halves go to the even grid line: 2220 / 120 is 18.5 and yields 18, that is 2160.
    const auto snap = [](double v) { return 120 * Cercano(Cercano(v) / 120); };
    const double limite = barra == 1 ? h - 480 : h - 240;
    if (float(t1 + y) > 240 && limite > t2) {
        s1_ = snap(y - y0 + t1);
        s2_ = snap(y - y0 + t2);
    } else if (barra == 2 && y < 0 && float(t1 + y) > 240) {
        // Reached when s2_ is at 6960 or more. 6959 is one twip inside the limit, so the next move
        // can use the first branch again.
        s2_ = h - 241;
    } else if (barra == 1 && y >= 0 && float(t1 + y) > 240 && !(limite > t2)) {
        // The upper bar pushed against the foot's limit brings the lower one back.
        s2_ = h - 481;
        s1_ = s2_ - 240;
    } else {
        return;
    }
    Split1->move(Split1->x(), APixeles(s1_));
    Split2->move(Split2->x(), APixeles(s2_));
}

void FImp::SplitMouseUp(int barra, int boton)
{
    if (boton != 1)
        return;
    const QColor cara = palette().color(QPalette::Button);
    for (QWidget *b : {barra == 1 ? Split1 : Split2, barra == 1 ? Split2 : Split1})
        fondo(b, cara);
    secciones();
    const double h1 = 195, h3 = 195;
    // The head and foot titles are centred in their sections, less half their height of 195: with
    // s1_ at 2160 the first goes to 982.5. The detail title sits at its section's top edge.
    Label1->move(Label1->x(), APixeles(s1_ / 2 - h1 / 2));
    Label3->move(Label3->x(), APixeles(s2_ - h3 / 2 + (AltoHoja - s2_) / 2));
    Label2->move(Label2->x(), APixeles(s1_));
    DibujaRejilla();
}

// Null for any other number; colocaPunto does not check, so it must be given 1 or 6.
QLabel *FImp::Punto(int punto) const { return punto == 1 ? puntos_[0] : punto == 6 ? puntos_[1] : nullptr; }

// The index must be free: inserting over a used one would drop the pointer to the old widget while
// it stayed on the sheet. The sheet owns the widget, and the caller fills it in and shows it. The
// signals carry the index, and the handlers look the object up by it.
Eti *FImp::creaObjeto(int indice)
{
    auto *o = new Eti(hoja_, indice);
    objetos_.insert(indice, o);
    Usado[indice] = true;
    connect(o, &Eti::MouseDown, this, [this](int i, int b, int, double x, double y) { Label4MouseDown(i, b, x, y); });
    connect(o, &Eti::MouseMove, this, [this](int i, int b, int, double x, double y) { Label4MouseMove(i, b, x, y); });
    connect(o, &Eti::MouseUp, this, [this](int i, int b, int, double, double) { Label4MouseUp(i, b); });
    connect(o, &Eti::DblClick, this, &FImp::Label4DblClick);
    connect(o, &Eti::KeyDown, this, [this](int i, int k, int) { Label4KeyDown(i, k); });
    return o;
}

// Deletion is put off because the call can come from the object's own key signal, and the widget
// has to outlive its handler. Hiding takes it off the sheet at once. An index without an object
// does no harm as long as it fits Usado.
void FImp::quitaObjeto(int indice)
{
    if (Eti *o = objetos_.take(indice))
        o->deleteLater(), o->hide();
    Usado[indice] = false;
}

void FImp::NuevoFormato()
{
    AnulaSeleccion();
    for (int i = 1; i <= pos::MaximoObjetos; ++i)
        if (Usado[i])
            quitaObjeto(i);
    setWindowTitle(QString::fromUtf8("Tickets - Sin título"));
}

void FImp::BorraObjeto(int indice)
{
    // Index 0 was the hidden template: never an object.
    if (indice < 1 || indice > pos::MaximoObjetos || !Usado[indice])
        return;
    // The handles are separate widgets and would otherwise stay behind on the sheet.
    AnulaSeleccion();
    quitaObjeto(indice);
}

// Fills the page fields of Informe from the registry. A missing value leaves a non-zero field
// alone and gives a zero one its default, for instance 5040 for Ancho. A width of 60 centimetres
// makes 34016 twips, more than 32767, so error is set and false returned; the loop still goes on
// to the other fields, and a later error replaces an earlier one.
bool FImp::paginaDelRegistro(QString *error)
{
    bool hecho = true;
    const QList<std::pair<const char *, qint16 *>> valores = {
        {"Ancho", &Informe.AnchoPagina}, {"Alto", &Informe.AltoPagina}, {"Sup", &Informe.MargenSup},
        {"Der", &Informe.MargenDer},     {"Inf", &Informe.MargenInf},  {"Izq", &Informe.MargenIzq}};
    const AjustesPagina a = AjustesPagina::DelRegistro();
    for (const auto &[nombre, campo] : valores) {
        const std::optional<int> twips = a.EnTwips(QLatin1String(nombre));
        if (!twips) {
            if (*campo == 0)
                *campo = qint16(*AjustesPagina::PorDefecto().EnTwips(QLatin1String(nombre)));
            continue;
        }
        if (*twips < -32768 || *twips > 32767) {
            *error = QString::fromUtf8("El valor «%1» de la configuración de página no cabe en el formato.")
                         .arg(QLatin1String(nombre));
            hecho = false;
            continue;
        }
        *campo = qint16(*twips);
    }
    return hecho;
}

// Saving works on a copy, f, which Informe takes over once the file is written, so a failed save
// leaves it unchanged. Objects are written in the order Sort sets, which renumbers them in the
// file; the widgets on the sheet keep their indices.
bool FImp::GuardaFormato(const QString &fichero)
{
    Sort();
    pos::FormatoTicket f = Informe;
    const QString nombre = nombreDeFichero(fichero);
    f.NombreFichero = nombre;
    QString error;
    // paginaDelRegistro writes into Informe, so the copy stands in for it during the call and is
    // then swapped back with the page values in it.
    std::swap(f, Informe);
    const bool pagina = paginaDelRegistro(&error);
    std::swap(f, Informe);
    f.InicioDetalle = qint32(Cercano(s1_));
    f.InicioPie = qint32(Cercano(s2_));
    // Slot 0 is a filler that keeps objects numbered from 1, hence the - 1 in NumObjetos.
    f.Objetos = {pos::ObjetoFormato{}};
    bool cabe = true;
    const auto corto = [&cabe](double v) {
        const double r = Cercano(v);
        // One value out of range is enough to stop the save. The clamp below keeps the cast to 16
        // bits within range until that is checked.
        cabe = cabe && r >= -32768 && r <= 32767;
        return qint16(std::clamp(r, -32768.0, 32767.0));
    };
    for (int k = 1; k < OrdenObjetos.size(); ++k) {
        const Eti *e = objetos_.value(OrdenObjetos[k]);
        if (!e)
            continue;
        pos::ObjetoFormato o;
        o.Nombre = e->Nombre;
        o.Campo = e->Campo;
        o.Texto = e->Texto();
        o.Tipo = quint8(e->Tipo);
        o.Izquierda = corto(e->Left());
        o.Arriba = corto(e->Top());
        o.Alineacion = quint8(e->Alineacion());
        o.Seccion = quint8(e->Seccion);
        o.AnchoObjeto = corto(e->Width());
        o.BaseDatos = e->BaseDatos;
        f.Objetos << o;
    }
    f.NumObjetos = qint16(f.Objetos.size() - 1);
    if (!cabe)
        error = QStringLiteral("Un objeto está fuera de la hoja: acérquelo antes de guardar.");
    if (!pagina || !cabe || !pos::GuardaFichero(fichero, f, &error)) {
        ui::dialogos().MsgBox(QStringLiteral("No se ha guardado el formato.\n") + error, ui::vbExclamation,
                              QStringLiteral("Guardar formato"));
        return false;
    }
    Informe = f;
    setWindowTitle(QStringLiteral("Editor de Tickets - ") + nombre);
    return true;
}

void FImp::AbreFormato(int clase)
{
    if (clase != 1 && clase != 2)
        return;
    const QString titulo = clase == 1 ? QStringLiteral("Abrir arhivo de Ticket") : QStringLiteral("Abrir arhivo de Factura");
    const QString filtro = clase == 1 ? QStringLiteral("Tickets|*.TCK") : QStringLiteral("Facturas|*.fct");
    const QString ruta = ui::dialogos().AbreFichero(filtro, titulo, CarpetaPrograma());
    // An empty path, or one of five characters or fewer, ends here without a message, as does a
    // path that is not a file.
    if (ruta.size() <= 5 || !QFileInfo(ruta).isFile())
        return;
    if (!LeeFormato(ruta))
        return;
    setWindowTitle(QStringLiteral("Tickets - ") + nombreDeFichero(ruta));
    FicheroActual = ruta;
}

bool FImp::LeeFormato(const QString &fichero)
{
    QString error;
    const std::optional<pos::FormatoTicket> f = pos::LeeFichero(fichero, &error);
    if (!f) {
        // The sheet stays as it was.
        ui::dialogos().MsgBox(error, ui::vbExclamation, QStringLiteral("Abrir formato"));
        return false;
    }
    // Comes after the read has succeeded, because it removes the objects on the sheet; creaObjeto
    // then finds the indices free.
    NuevoFormato();
    Informe = *f;
    PonSecciones(f->InicioDetalle, f->InicioPie);
    for (int i = 1; i <= f->NumObjetos && i <= pos::MaximoObjetos; ++i) {
        const pos::ObjetoFormato &o = f->Objetos[i];
        // A nameless slot is skipped, and its index stays free for an object placed later.
        if (o.Nombre.isEmpty())
            continue;
        Eti *e = creaObjeto(i);
        e->Campo = o.Campo;
        e->setTexto(o.Texto);
        e->Nombre = o.Nombre;
        e->Tipo = o.Tipo;
        e->setLeft(o.Izquierda);
        e->setTop(o.Arriba);
        e->setAlineacion(o.Alineacion);
        e->Seccion = o.Seccion;
        e->setWidth(o.AnchoObjeto);
        e->BaseDatos = o.BaseDatos;
        e->show();
    }
    return true;
}

void FImp::Coloca(double x, double y)
{
    const QTreeWidgetItem *entrada = L->currentItem();
    if (!entrada || entrada->data(0, RolIconoSeleccionado).toInt() == 1)
        return;
    // Below this limit some index up to MaximoObjetos is free, which is what lets the search loop
    // end.
    if (objetos_.size() >= pos::MaximoObjetos - 1) {
        ui::dialogos().MsgBox(QString::fromUtf8("No se permiten más objetos en el informe"), ui::vbInformation,
                              QStringLiteral("Error al cargar"));
        return;
    }
    int i = 1;
    while (Usado[i])
        ++i;
    // Groups were turned away above, so the entry is a child and has a parent.
    const QString grupo = entrada->parent()->data(0, RolClave).toString();
    const QString clave = entrada->data(0, RolClave).toString();
    Eti *e = creaObjeto(i);
    e->setLeft(x);
    e->setTop(y);
    e->setWidth(1200);
    e->setTexto(entrada->text(0));
    // Type 0 is a text that can be retyped on the sheet and is named after its index, such as
    // Texto3. The rest of group C is type 1, and the other groups are type 2.
    if (grupo == QLatin1String("C") && (clave == QLatin1String("TEXTO") || clave == QLatin1String("LINEA"))) {
        e->Nombre = QStringLiteral("Texto") + QString::number(i);
        e->Tipo = 0;
    } else {
        e->Nombre = entrada->text(0);
        e->Tipo = grupo == QLatin1String("C") ? 1 : 2;
    }
    e->Campo = clave;
    e->setToolTip(clave);
    e->show();
    e->setAlineacion(0);
    // A box crossing into the detail is lifted to end at the bar: dropped at 2100 with s1_ at 2160
    // it goes to 1900. One dropped exactly at s1_ also belongs to the head.
    if (e->Top() <= s1_) {
        if (e->Top() + Eti::Height > s1_)
            e->setTop(s1_ - Eti::Height);
        e->Seccion = 0;
    }
    if (e->Top() >= s2_)
        e->Seccion = 2;
    if (e->Top() >= s1_ && e->Top() <= s2_)
        e->Seccion = 1;
    e->BaseDatos = grupo;
}

void FImp::colocaPunto(int punto, double left, double top)
{
    QLabel *p = Punto(punto);
    p->move(APixeles(left), APixeles(top));
    // PuntoMouseMove needs the exact twips, and the pixel position is rounded: 1910 becomes pixel
    // 127, which would read back as 1905.
    p->setProperty("twipsLeft", left);
    p->show();
    p->raise();
}

// With Left 1200 and Width 1200 the handles go to 1110 and 2420, one on each side and about half
// way down the box.
void FImp::Seleccion(int indice)
{
    const Eti *e = objetos_.value(indice);
    if (!e)
        return;
    const double top = e->Top() - 40 + Eti::Height / 2;
    colocaPunto(1, e->Left() - 90, top);
    colocaPunto(6, e->Left() + e->Width() + 20, top);
}

// Hides the handles and nothing else: ObjetoActual keeps its index, so copy, cut and delete still
// act on that object.
void FImp::AnulaSeleccion()
{
    for (QLabel *p : puntos_)
        p->hide();
}

// Orders by Top, then by Left among equal tops. Objects 1 to 3 at tops 480, 120, 120 and lefts 0,
// 600, 0 give 2, 3, 1 after the first pass and 3, 2, 1 after the second. Entry 0 is a filler. An
// index marked in Usado must have its object, since the pointer is used unchecked.
void FImp::Sort()
{
    QList<int> o{0};
    for (int i = 1; i <= pos::MaximoObjetos; ++i)
        if (Usado[i])
            o << i;
    const int n = int(o.size()) - 1;
    const auto top = [this](int k) { return objetos_.value(k)->Top(); };
    const auto left = [this](int k) { return objetos_.value(k)->Left(); };
    for (int i = 1; i <= n; ++i)
        for (int j = i + 1; j <= n; ++j)
            if (top(o[j]) < top(o[i]))
                std::swap(o[i], o[j]);
    for (int i = 1; i <= n; ++i)
        for (int j = i + 1; j <= n; ++j)
            if (top(o[j]) == top(o[i]) && left(o[j]) < left(o[i]))
                std::swap(o[i], o[j]);
    OrdenObjetos = o;
}

// ObjetoActual is set for any button, so the commands in the popup menu act on the object under
// the pointer. The left button also notes the grip point inside the box for the drag.
void FImp::Label4MouseDown(int indice, int boton, double x, double y)
{
    ObjetoActual = indice;
    if (boton == 1) {
        xInicial_ = x;
        yInicial_ = y;
    } else if (boton == 2) {
        Seleccion(indice);
        barra_->Bands(QStringLiteral("MENUEDICION"))->PopupMenu(QCursor::pos());
    }
}

void FImp::Label4MouseMove(int indice, int boton, double x, double y)
{
    Eti *e = objetos_.value(indice);
    // While its text is being edited the object stays put, so the mouse can work inside the text.
    if (boton != 1 || !e || e->Activado())
        return;
    AnulaSeleccion();
    const double l = e->Left(), t = e->Top();
    // The pointer, not the box, is what has to stay on the sheet: beyond 10 twips at the left and
    // top, and above 7180 at the bottom.
    if (!(t + y > 10 && l + x > 10 && AltoHoja - 20 > t + y))
        return;
    // The pointer's offset from the grip is added and the result snapped: Left 1200, gripped at 60
    // and dragged to 135, gives 1275 and then 1320.
    const double l1 = Cercano(l + (x - xInicial_));
    const double t1 = Cercano(t + (y - yInicial_));
    e->setLeft(120 * Cercano(l1 / 120));
    e->setTop(120 * Cercano(t1 / 120));
}

// The resting place decides the section. Above s1_ a box that crosses the bar is lifted clear of
// it. In the detail it is pulled up to s1_, so objects released there share one line: with bars at
// 2160 and 2400, 2280 becomes 2160. From s2_ down it stays where it is.
void FImp::Label4MouseUp(int indice, int)
{
    Eti *e = objetos_.value(indice);
    if (!e)
        return;
    if (e->Top() < s1_) {
        if (e->Top() + Eti::Height > s1_)
            e->setTop(s1_ - Eti::Height);
        e->Seccion = 0;
    }
    if (e->Top() >= s1_ && e->Top() < s2_) {
        e->setTop(s1_);
        e->Seccion = 1;
    }
    if (e->Top() >= s2_)
        e->Seccion = 2;
    Seleccion(indice);
}

void FImp::Label4DblClick(int indice) { ObjetoActual = indice; }

void FImp::Label4KeyDown(int indice, int tecla)
{
    if (tecla != 46)
        return;
    Usado[indice] = false;
    AnulaSeleccion();
    quitaObjeto(indice);
}

// Hiding the handles does not move them, so the position stored with them still serves
// PuntoMouseMove. The object's left edge is noted as the starting point for the width change.
void FImp::PuntoMouseDown(int, int boton)
{
    AnulaSeleccion();
    if (boton == 1)
        if (const Eti *e = objetos_.value(ObjetoActual))
            izquierdaInicialPunto_ = e->Left();
}

void FImp::PuntoMouseMove(int punto, int boton, double x)
{
    Eti *e = objetos_.value(ObjetoActual);
    if (boton != 1 || !e)
        return;
    const double w = e->Width(), l = e->Left();
    // A width of one grid step or less is first brought to two, and the drag goes on from the next
    // move.
    if (w <= 120) {
        e->setWidth(240);
        return;
    }
    const double izquierdaPunto = Punto(punto) ? Punto(punto)->property("twipsLeft").toDouble() : 0;
    if (punto == 1) {
        const double p = Cercano(izquierdaPunto + x);
        const double l2 = 120 * Cercano(p / 120);
        e->setLeft(l2);
        // The width takes up what the left edge gave, so the right edge stays: moving from 1200 to
        // 1080 adds 120. Storing l2 afterwards keeps the next move from counting the same step
        // twice.
        const double d = izquierdaInicialPunto_ - l2;
        if (d != 0)
            e->setWidth(w + d);
        izquierdaInicialPunto_ = l2;
    } else if (punto == 6) {
        const double p = Cercano(izquierdaPunto);
        // Handle at 2420, Left 1200 and x 130 give 1350, which snaps to 1320. A negative result is
        // refused by Eti::setWidth.
        e->setWidth(120 * Cercano((p - l + x) / 120));
    }
}

void FImp::PuntoMouseUp(int) { Seleccion(ObjetoActual); }

// Keeps the values rather than the widget, so the copy outlives its original and can be pasted
// more than once.
void FImp::Copia()
{
    const Eti *e = objetos_.value(ObjetoActual);
    if (!e)
        return;
    pos::ObjetoFormato o;
    o.Campo = e->Campo;
    o.Texto = e->Texto();
    o.Nombre = e->Nombre;
    o.Tipo = quint8(e->Tipo);
    o.Izquierda = qint16(Cercano(e->Left()));
    o.Arriba = qint16(Cercano(e->Top()));
    o.Alineacion = quint8(e->Alineacion());
    o.Seccion = quint8(e->Seccion);
    o.AnchoObjeto = qint16(Cercano(e->Width()));
    o.BaseDatos = e->BaseDatos;
    copiado_ = o;
}

void FImp::Corta()
{
    // Without a current object nothing is removed, and an earlier copy survives.
    if (!objetos_.contains(ObjetoActual))
        return;
    Copia();
    AnulaSeleccion();
    quitaObjeto(ObjetoActual);
}

void FImp::Pega()
{
    if (!copiado_)
        return;
    if (objetos_.size() >= pos::MaximoObjetos - 1) {
        ui::dialogos().MsgBox(QString::fromUtf8("No se permiten más objetos en el informe"), ui::vbInformation,
                              QStringLiteral("Error al cargar"));
        return;
    }
    int i = 1;
    while (Usado[i])
        ++i;
    const pos::ObjetoFormato &o = *copiado_;
    Eti *e = creaObjeto(i);
    e->Campo = o.Campo;
    e->setTexto(o.Texto);
    // A free text is named after its place, as when it is dropped.
    e->Nombre = o.Tipo == 0 ? QStringLiteral("Texto") + QString::number(i) : o.Nombre;
    e->Tipo = o.Tipo;
    // One grid step to the right, so the copy does not hide the original.
    e->setLeft(o.Izquierda + 120);
    e->setTop(o.Arriba);
    e->setWidth(o.AnchoObjeto);
    e->setAlineacion(o.Alineacion);
    e->Seccion = o.Seccion;
    e->BaseDatos = o.BaseDatos;
    e->setToolTip(o.Campo);
    e->show();
    AnulaSeleccion();
    // The pasted object becomes the current one, so the next command acts on it and not on the
    // original.
    ObjetoActual = i;
    Seleccion(i);
}

// Moves an object to a free index by building a twin and removing the old one, so widget name,
// signals and place in objetos_ all follow the new number. Returns false with nothing changed when
// the new index is out of range or taken, or the old one has no object; the same index twice is
// refused too, as it is taken.
bool FImp::CambiaIndice(int nuevo, int viejo)
{
    if (nuevo < 1 || nuevo > pos::MaximoObjetos || Usado[nuevo] || !objetos_.contains(viejo))
        return false;
    const Eti *v = objetos_.value(viejo);
    Eti *n = creaObjeto(nuevo);
    n->Campo = v->Campo;
    n->setTop(v->Top());
    n->setLeft(v->Left());
    n->setWidth(v->Width());
    n->Nombre = v->Nombre;
    n->Seccion = v->Seccion;
    n->setTexto(v->Texto());
    n->Tipo = v->Tipo;
    n->setVisible(v->isVisible());
    n->setAlineacion(v->Alineacion());
    n->BaseDatos = v->BaseDatos;
    n->setToolTip(v->toolTip());
    // v points to the old object, so this has to wait until the last value is copied.
    quitaObjeto(viejo);
    return true;
}

} // namespace torvex::zunt
