#include "documents/ventana/IMFAC.h"

#include "data/empresa/BarraPrincipal.h"
#include "documents/ventana/BarraEstado.h"
#include "documents/ventana/CasillasIva.h"
#include "documents/ventana/ColumnasCuerpo.h"
#include "documents/ventana/ColumnasVisibles.h"
#include "documents/ventana/FichaDocumento.h"
#include "documents/motor/FuentesDocumento.h"
#include "documents/ventana/Sombra.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Recordset.h"
#include "platform/ui/CommandBarTool.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/Formats.h"
#include "platform/ui/SideBar.h"
#include "platform/ui/SideBarGroup.h"
#include "platform/ui/SideBarItem.h"
#include "platform/ui/grid/FlexGrid.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <exception>
#include <functional>

namespace torvex::documents {

using ui::FlexGrid;

namespace {

const char *const kTipoControl = "tipoControl";
const QString kTituloEmpresarial = QStringLiteral("TorVex.- Gestión Empresarial");
const QString kFechaVacia = QStringLiteral("__/__/____");

// Handlers go on past a failing step, as the window always has.
void paso(const std::function<void()> &f)
{
    try {
        f();
    } catch (const std::exception &) {
    }
}

int px(int twips, Qt::Orientation o = Qt::Horizontal)
{
    return ui::TwipsAPixeles(twips, o);
}

// The number a text begins with, as the system reads "1abc" (1) or "x" (0).
double valDeTexto(const QString &texto)
{
    const QString t = texto.trimmed();
    int fin = 0;
    bool punto = false;
    if (fin < t.size() && (t[fin] == u'-' || t[fin] == u'+'))
        ++fin;
    while (fin < t.size() && (t[fin].isDigit() || (t[fin] == u'.' && !punto))) {
        punto = punto || t[fin] == u'.';
        ++fin;
    }
    bool ok = false;
    const double v = t.left(fin).toDouble(&ok);
    return ok ? v : 0;
}

// Pictures of the side-bar commands: a letter on a tinted tile.
QIcon iconoComando(const QString &letra, const QColor &color)
{
    QPixmap pm(24, 24);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, 24);
    g.setColorAt(0, color.lighter(140));
    g.setColorAt(1, color);
    p.setBrush(g);
    p.setPen(QPen(color.darker(150), 1));
    p.drawRoundedRect(QRectF(1.5, 1.5, 21, 21), 5, 5);
    QFont f = QApplication::font();
    f.setBold(true);
    f.setPixelSize(13);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 0, 24, 24), Qt::AlignCenter, letra);
    return QIcon(pm);
}

// The notes icon: a folded sheet with lines.
QPixmap iconoNotas()
{
    QPixmap pm(22, 22);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath hoja;
    hoja.moveTo(4, 2);
    hoja.lineTo(14, 2);
    hoja.lineTo(19, 7);
    hoja.lineTo(19, 20);
    hoja.lineTo(4, 20);
    hoja.closeSubpath();
    p.setBrush(QColor(0xFF, 0xF8, 0xC8));
    p.setPen(QPen(QColor(0x70, 0x60, 0x30), 1));
    p.drawPath(hoja);
    for (int y = 8; y <= 17; y += 3)
        p.drawLine(7, y, 16, y);
    return pm;
}

void pintaFondo(QWidget *w, const QColor &color)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, color);
    p.setColor(QPalette::Window, color);
    w->setPalette(p);
    w->setAutoFillBackground(true);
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

QPixmap IMFAC::Emblema(const QString &nombre)
{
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
    QPixmap pm(170, 44);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, 44);
    g.setColorAt(0, it->second.lighter(150));
    g.setColorAt(1, it->second);
    p.setBrush(g);
    p.setPen(QPen(it->second.darker(140), 1.5));
    p.drawRoundedRect(QRectF(1, 1, 168, 42), 8, 8);
    QFont f = QApplication::font();
    f.setBold(true);
    f.setPixelSize(20);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 1.5);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 0, 170, 44), Qt::AlignCenter, it->first);
    return pm;
}

// ---- Construction -----------------------------------------------------------------------

IMFAC::IMFAC(QWidget *padre) : QWidget(padre)
{
    setObjectName(QStringLiteral("IMFAC"));
    construye();
}

IMFAC::~IMFAC()
{
    // A window destroyed without closing still gives the series back.
    if (!tipoDocumento_.isEmpty() && !descargada_)
        Form_Unload();
}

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
    if (longitud > 0)
        e->setMaxLength(longitud);
    return e;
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
        connect(atajo, &QShortcut::activated, b, &QPushButton::click);
    }
    return b;
}

void IMFAC::construye()
{
    auto *raiz = new QHBoxLayout(this);
    raiz->setContentsMargins(8, 8, 12, 12);
    raiz->setSpacing(10);

    // Side column.
    SSPanel1 = panel(QStringLiteral("SSPanel1"), this);
    SSPanel1->setFixedWidth(px(1815) + 24);
    auto *lateral = new QVBoxLayout(SSPanel1);
    lateral->setContentsMargins(5, 6, 5, 5);
    lateral->setSpacing(4);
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
    bultos->addWidget(Combo3, 1);
    bultos->addWidget(rotulo(QStringLiteral("Bultos"), SSPanel13, QStringLiteral("Label30")));
    SSListBar2 = new ui::SideBar(SSPanel1);
    SSListBar2->setObjectName(QStringLiteral("SSListBar2"));
    SSListBar2->setIconSize(16);
    ui::SideBarGroup *ampliado = SSListBar2->AddGroup(QStringLiteral("Ampliado"), QStringLiteral("Ampliado"));
    SSListBar2->AddImage(QStringLiteral("MARGENES"), iconoComando(QStringLiteral("%"), QColor(0x2E, 0x7D, 0x32)));
    SSListBar2->AddImage(QStringLiteral("CONTABILIDAD"), iconoComando(QStringLiteral("D"), QColor(0x45, 0x5A, 0x64)));
    ampliado->Add(QStringLiteral("MARGENES"), QStringLiteral("&Márgenes"), QStringLiteral("MARGENES"));
    ampliado->Add(QStringLiteral("CONTABILIDAD"), QStringLiteral("&Contabilidad"), QStringLiteral("CONTABILIDAD"));
    SSListBar2->setFixedHeight(px(1125, Qt::Vertical) + 50);
    SSListBar1 = new ui::SideBar(SSPanel1);
    SSListBar1->setObjectName(QStringLiteral("SSListBar1"));
    SSListBar1->setIconSize(16);
    ui::SideBarGroup *acciones = SSListBar1->AddGroup(QStringLiteral("Acciones"), QStringLiteral("Acciones"));
    const struct {
        const char *clave, *texto, *letra;
        QRgb color;
    } items[] = {{"NUEVO", "&Nuevo", "+", 0x1565C0},       {"GRABAR", "&Grabar", "G", 0x2E7D32},
                 {"BORRAR", "&Borrar", "×", 0xC62828},     {"IMPRIMIR", "&Imprimir", "I", 0x5D4037},
                 {"COLUMNA", "Col&umnas", "║", 0x6A1B9A},  {"PROCESAR", "&Procesar", "»", 0xEF6C00},
                 {"AYUDA", "Ayuda", "?", 0x00838F},        {"SALIR", "&Salir", "S", 0x616161}};
    for (const auto &it : items) {
        const QString clave = QString::fromUtf8(it.clave);
        SSListBar1->AddImage(clave, iconoComando(QString::fromUtf8(it.letra), QColor(it.color)));
        acciones->Add(clave, QString::fromUtf8(it.texto), clave);
    }
    SSListBar1->setMinimumHeight(px(3195, Qt::Vertical));
    connect(SSListBar1, &ui::SideBar::ItemClick, this, &IMFAC::alPulsarAcciones);
    connect(SSListBar2, &ui::SideBar::ItemClick, this, &IMFAC::alPulsarAmpliado);
    lateral->addWidget(SSPanel3);
    lateral->addWidget(TreeView1, 1);
    lateral->addWidget(SSPanel13);
    lateral->addWidget(SSListBar2);
    lateral->addWidget(SSListBar1, 3);
    raiz->addWidget(SSPanel1);

    // Work area.
    Picture1 = panel(QStringLiteral("Picture1"), this);
    raiz->addWidget(Picture1, 1);
    auto *area = new QGridLayout(Picture1);
    area->setContentsMargins(10, 10, 12, 12);
    area->setHorizontalSpacing(12);
    area->setVerticalSpacing(10);

    // Top left: emblem, logo, number, series and date.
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
    cTextNumero = caja(QStringLiteral("cTextNumero"), Picture7);
    cTextSerie = caja(QStringLiteral("cTextSerie"), Picture7, 2);
    cTextSerie->setReadOnly(true);
    cTextSerie->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("WW")) + 14);
    cMaskedEdit1 = caja(QStringLiteral("cMaskedEdit1"), Picture7);
    cMaskedEdit1->setInputMask(QStringLiteral("99/99/9999;_"));
    numero->addWidget(rotulo(QStringLiteral(" Número:"), Picture7, QStringLiteral("Label13")), 0, 0);
    numero->addWidget(cTextNumero, 0, 1);
    numero->addWidget(rotulo(QStringLiteral(" Serie:"), Picture7, QStringLiteral("Label14")), 0, 2);
    numero->addWidget(cTextSerie, 0, 3);
    numero->addWidget(rotulo(QStringLiteral(" Fecha:"), Picture7, QStringLiteral("Label15")), 1, 0);
    numero->addWidget(cMaskedEdit1, 1, 1, 1, 3);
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
    cText72 = caja(QStringLiteral("cText72"), Picture4);
    Picture6 = new QToolButton(Picture4);
    Picture6->setObjectName(QStringLiteral("Picture6"));
    Picture6->setText(QStringLiteral("…"));
    Picture6->setAutoRaise(true);
    cText73 = caja(QStringLiteral("cText73"), Picture4);
    cText71 = caja(QStringLiteral("cText71"), Picture4);
    cText70 = caja(QStringLiteral("cText70"), Picture4, 40);
    cText2 = caja(QStringLiteral("cText2"), Picture4, 5);
    cText3 = caja(QStringLiteral("cText3"), Picture4);
    CText122 = caja(QStringLiteral("CText122"), Picture4);
    cText2->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 14);
    parte->addWidget(Label5, 0, 0);
    auto *codigo = new QHBoxLayout;
    codigo->setSpacing(2);
    codigo->addWidget(cText72, 1);
    codigo->addWidget(Picture6);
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
    Picture4->setFixedWidth(px(4485) + px(1200));
    arribaDer->addWidget(Picture4);

    const auto fila = [&](QFrame *&marco, const QString &nombre, const QString &caption, const QString &nombreRotulo,
                          QLineEdit *&a, const QString &na, int la, QLineEdit **b, const QString &nb) {
        marco = panel(nombre, Picture1);
        auto *h = new QHBoxLayout(marco);
        h->setContentsMargins(4, 3, 4, 3);
        h->setSpacing(4);
        QLabel *r = rotulo(caption, marco, nombreRotulo);
        r->setMinimumWidth(Label5->sizeHint().width());
        h->addWidget(r);
        a = caja(na, marco, la);
        h->addWidget(a, b ? 1 : 3);
        if (b) {
            *b = caja(nb, marco);
            h->addWidget(*b, 3);
        } else {
            h->addStretch(3);
        }
        marco->setFixedWidth(Picture4->maximumWidth());
        arribaDer->addWidget(marco);
    };
    fila(Picture9, QStringLiteral("Picture9"), QStringLiteral(" Repre.:"), QStringLiteral("Label10"), cText6,
         QStringLiteral("cText6"), 0, &cText7, QStringLiteral("cText7"));
    fila(Picture14, QStringLiteral("Picture14"), QStringLiteral(" F.Pago:"), QStringLiteral("Label11"), cText8,
         QStringLiteral("cText8"), 0, &cText5, QStringLiteral("cText5"));
    fila(Picture26, QStringLiteral("Picture26"), QStringLiteral(" Caja:"), QStringLiteral("Label16"), cTextCaja,
         QStringLiteral("cTextCaja"), 15, nullptr, QString());
    Picture26->setVisible(false);
    arribaDer->addStretch(1);
    area->addLayout(arribaDer, 0, 2, Qt::AlignRight | Qt::AlignTop);

    // The lines grid.
    CUERPOFA = new FlexGrid(Picture1);
    CUERPOFA->setObjectName(QStringLiteral("CUERPOFA"));
    CUERPOFA->setRows(100);
    CUERPOFA->setFixedRows(1);
    CUERPOFA->setFixedCols(0);
    CUERPOFA->setMergeCells(FlexGrid::MergeRestrictRows);
    CUERPOFA->setEditable(true);
    // The last visible column takes the room left on the right.
    CUERPOFA->setExtendLastCol(true);
    area->addWidget(CUERPOFA, 1, 0, 1, 3);
    area->setRowStretch(1, 1);
    area->setColumnStretch(1, 1);

    // Bottom: tax breakdown and carrier on the left, totals on the right.
    auto *abajoIzq = new QVBoxLayout;
    abajoIzq->setSpacing(8);
    Picture3 = panel(QStringLiteral("Picture3"), Picture1);
    auto *impuestos = new QGridLayout(Picture3);
    impuestos->setContentsMargins(4, 4, 4, 4);
    impuestos->setHorizontalSpacing(3);
    impuestos->setVerticalSpacing(2);
    const QStringList columnasImpuesto = {QStringLiteral("Bases"), QStringLiteral("Cuotas"),
                                          QStringLiteral("Rec. Equiv."), QStringLiteral("Ret. IRPF")};
    int nombreLabel = 31;
    int nombreValor = 80;
    for (int c = 0; c < columnasImpuesto.size(); ++c) {
        QLabel *r = rotulo(columnasImpuesto[c], Picture3, QStringLiteral("Label%1").arg(nombreLabel++));
        r->setAlignment(Qt::AlignCenter);
        impuestos->addWidget(r, 0, c);
        for (int clase = 1; clase <= 3; ++clase) {
            auto *v = new QLabel(Picture3);
            v->setObjectName(QStringLiteral("cLabel%1").arg(nombreValor++));
            v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            v->setFrameShape(QFrame::StyledPanel);
            v->setMargin(1);
            impuestos->addWidget(v, clase, c);
        }
    }
    Picture3->setFixedWidth(px(6030));
    abajoIzq->addWidget(Picture3);
    Picture19 = panel(QStringLiteral("Picture19"), Picture1);
    auto *transporte = new QHBoxLayout(Picture19);
    transporte->setContentsMargins(4, 3, 4, 3);
    transporte->addWidget(rotulo(QStringLiteral(" Transportista"), Picture19, QStringLiteral("Label19")));
    cTextTransportista = caja(QStringLiteral("cTextTransportista"), Picture19);
    transporte->addWidget(cTextTransportista, 1);
    Picture19->setFixedWidth(px(6030));
    abajoIzq->addWidget(Picture19);
    abajoIzq->addStretch(1);
    area->addLayout(abajoIzq, 2, 0);

    Picture25 = new QLabel(Picture1);
    Picture25->setObjectName(QStringLiteral("Picture25"));
    Picture25->setProperty(kTipoControl, QStringLiteral("imagen"));
    Picture25->setPixmap(iconoNotas());
    Picture25->setToolTip(QStringLiteral("Observaciones"));
    area->addWidget(Picture25, 2, 1, Qt::AlignLeft | Qt::AlignTop);

    Picture5 = panel(QStringLiteral("Picture5"), Picture1);
    auto *totales = new QGridLayout(Picture5);
    totales->setContentsMargins(4, 4, 4, 4);
    totales->setHorizontalSpacing(3);
    totales->setVerticalSpacing(2);
    Text1 = caja(QStringLiteral("Text1"), Picture5);
    Text1->setText(QStringLiteral("00.00"));
    Text1->setAlignment(Qt::AlignRight);
    CText123 = caja(QStringLiteral("CText123"), Picture5);
    CText123->setAlignment(Qt::AlignRight);
    totales->addWidget(rotulo(QStringLiteral(" Dto:"), Picture5, QStringLiteral("Label21")), 0, 0);
    totales->addWidget(Text1, 0, 1);
    totales->addWidget(rotulo(QStringLiteral("Gtos."), Picture5, QStringLiteral("Label22")), 1, 0);
    totales->addWidget(CText123, 1, 1);
    const QStringList sumas = {QStringLiteral("Suma  "), QStringLiteral("I.V.A.  "), QStringLiteral("Ret I.R.P.F.  "),
                               QStringLiteral(" Total ")};
    for (int i = 0; i < sumas.size(); ++i) {
        QLabel *r = rotulo(sumas[i], Picture5, QStringLiteral("Label%1").arg(24 + i));
        r->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        totales->addWidget(r, 2 + i, 0);
        auto *v = new QLabel(Picture5);
        v->setObjectName(QStringLiteral("cLabel%1").arg(60 + i));
        v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        v->setFrameShape(QFrame::StyledPanel);
        v->setMargin(1);
        if (i == 3) {
            QFont f = v->font();
            f.setBold(true);
            v->setFont(f);
        }
        totales->addWidget(v, 2 + i, 1);
    }
    Picture5->setFixedWidth(px(2685) + px(300));
    area->addWidget(Picture5, 2, 2, Qt::AlignRight | Qt::AlignTop);

    // Payment popup, over the work area when asked for.
    Picture23 = panel(QStringLiteral("Picture23"), Picture1);
    Picture23->setVisible(false);
    auto *pago = new QGridLayout(Picture23);
    Combo1 = new QComboBox(Picture23);
    Combo1->setObjectName(QStringLiteral("Combo1"));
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
    const QList<QPair<QString, QLineEdit *>> plazos = {
        {QStringLiteral("Número Plazos: "), Text14},
        {QStringLiteral("Días entre pagos: "), Text15},
        {QStringLiteral("Días desde fecha fact. hasta primer Pago: "), Text16},
        {QStringLiteral("Día de 1º Pago: "), Text17},
        {QStringLiteral("Día de 2º Pago: "), Text19},
    };
    for (int i = 0; i < plazos.size(); ++i) {
        pago->addWidget(rotulo(plazos[i].first, Picture23, QStringLiteral("Label%1").arg(41 + i)), 2 + i, 0);
        pago->addWidget(plazos[i].second, 2 + i, 1, 1, 2);
    }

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
    TituloResultados = rotulo(QString(), SSPanel5, QStringLiteral("SSPanel6"));
    TituloResultados->setProperty(kTipoControl, QStringLiteral("panel"));
    vsFlexGrid1 = new FlexGrid(SSPanel5);
    vsFlexGrid1->setObjectName(QStringLiteral("vsFlexGrid1"));
    vsFlexGrid1->setRows(50);
    vsFlexGrid1->setCols(10);
    vsFlexGrid1->setFixedRows(1);
    vsFlexGrid1->setFixedCols(0);
    SSPanel8 = rotulo(QString(), SSPanel5, QStringLiteral("SSPanel8"));
    SSPanel8->setProperty(kTipoControl, QStringLiteral("panel"));
    Command1 = new QPushButton(QStringLiteral("&Cerrar"), SSPanel5);
    Command1->setObjectName(QStringLiteral("Command1"));
    // Its "C" is handled with "&Conta"'s below.
    Command1->setShortcut(QKeySequence());
    connect(Command1, &QPushButton::clicked, this, &IMFAC::Command1_Click);
    resultados->addWidget(TituloResultados);
    resultados->addWidget(vsFlexGrid1, 1);
    resultados->addWidget(SSPanel8);
    resultados->addWidget(Command1, 0, Qt::AlignRight);
    auto *sombraResultados = new Sombra(SSPanel5, QStringLiteral("SSPanel4"), 5, 5);
    sombraResultados->setProperty(kTipoControl, QStringLiteral("panel"));
    SSPanel4 = sombraResultados;
    SSPanel5->installEventFilter(this);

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
        auto *s = new QShortcut(QKeySequence(QString::fromLatin1(tecla)), SSPanel5);
        s->setContext(Qt::WidgetWithChildrenShortcut);
        connect(s, &QShortcut::activated, Command1, &QPushButton::click);
    }

    for (QWidget *w : {static_cast<QWidget *>(cMaskedEdit1), static_cast<QWidget *>(cText2),
                       static_cast<QWidget *>(cText3), static_cast<QWidget *>(cText72)})
        w->installEventFilter(this);
}

// ---- Set-up -------------------------------------------------------------------------

void IMFAC::FijaPantalla(int anchoTwips, int altoTwips)
{
    anchoPantalla_ = anchoTwips;
    altoPantalla_ = altoTwips;
}

int IMFAC::AnchoPantalla() const
{
    if (anchoPantalla_ > 0)
        return anchoPantalla_;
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

void IMFAC::Carga(const QString &tipoDocumento)
{
    tipoDocumento_ = tipoDocumento;
    descargada_ = false;
    paso([this] { RellenaOpciones(); });
    paso([this] { TamanoPantalla(); });
    paso([this] { ConfiguracionCuerpo(); });
    paso([this] { LeeCiclos(); });
    paso([this] { ListaAlmacenes(); });
    paso([this] { AplicaEstiloDocumento(); });
    paso([this] { TreeView1->clear(); });
    paso([this] { LeerNumeracion(); });
    paso([this] { cMaskedEdit1->setText(ui::FormateaFecha(QDate::currentDate())); });
    // Nothing is typed into the header or the lines before the party.
    for (QWidget *w : {static_cast<QWidget *>(Picture9), static_cast<QWidget *>(Picture14),
                       static_cast<QWidget *>(Picture19), static_cast<QWidget *>(Picture5),
                       static_cast<QWidget *>(CUERPOFA)})
        w->setEnabled(false);
    paso([this] {
        const bool conSerie = SerieDocumento() != QLatin1String("00");
        cTextSerie->setText(SerieDocumento());
        cTextSerie->setVisible(conSerie);
        if (QWidget *r = Picture7->findChild<QWidget *>(QStringLiteral("Label14")))
            r->setVisible(conSerie);
    });
    paso([this] { QueColumnasMuestro(); });
    paso([this] { PorqueBancoVoy(); });
    paso([this] { CambioTitulos(); });
}

QString IMFAC::SerieDocumento() const
{
    if (ui::CommandBarTool *canal = data::HerramientaBanda(QStringLiteral("CANAL")))
        return canal->Text().trimmed();
    return QStringLiteral("00");
}

void IMFAC::RellenaOpciones()
{
    FuentesDocumento &f = fuentesDocumento();
    paso([&] { CasillasIva::Rellena(*FE, Tabla(f.CUENTASP), sesion().EmpresaActiva.trimmed(), Tabla(f.IVATAB)); });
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
    CUERPOFA->setMinimumHeight(qMax(px(1500, Qt::Vertical), px(cuerpo.height(), Qt::Vertical) / 2));
    resize(px(area.left() + area.width() + lateral.left()),
           px(area.top() + area.height() + 2 * lateral.top(), Qt::Vertical));
}

void IMFAC::ConfiguracionCuerpo()
{
    ColumnasCuerpo::ConfiguracionCuerpo(*CUERPOFA, AnchoPantalla(), mascaras_);
}

void IMFAC::QueColumnasMuestro()
{
    ColumnasVisibles::Aplica(
        *CUERPOFA, AnchoPantalla(),
        ColumnasVisibles::DeConfiguracion(Tabla(fuentesDocumento().CONFIGURADOC), GrupoColumnasDe(tipoDocumento_)));
}

void IMFAC::CambioTitulos()
{
    if (tipoDocumento_.trimmed().startsWith(QLatin1Char('C')))
        Label5->setText(QStringLiteral("Proveed:"));
}

void IMFAC::AplicaEstiloDocumento()
{
    const FichaDocumento *ficha = FichaDe(tipoDocumento_);
    if (ficha) {
        if (ficha->panelCaja)
            Picture26->setVisible(true);
        if (!ficha->serie.isEmpty()) {
            if (ui::CommandBarTool *canal = data::HerramientaBanda(QStringLiteral("CANAL"))) {
                SerieAnterior = canal->Text().trimmed();
                canal->setText(ficha->serie);
            }
        }
        if (QWidget *e = emblemas_.value(ficha->emblema))
            e->setVisible(true);
        ColorFondoDocumento = ficha->ColorFondo();
        ColorRotulosDocumento = ficha->ColorRotulos();
        for (const IconoCelda &i : ficha->iconos)
            if (i.fila < CUERPOFA->Rows() && i.columna < CUERPOFA->Cols())
                CUERPOFA->setCellPicture(ui::CellRange(i.fila, i.columna), ImagenLista(i.imagen));
        if (ficha->quitaProcesar) {
            if (ui::SideBarGroup *g = SSListBar1->CurrentGroup())
                if (ui::SideBarItem *item = g->Item(6))
                    g->Remove(item->Key());
        }
    }

    // The grid: data in the kind's tint, headings in its caption colour.
    if (ColorFondoDocumento.isValid()) {
        QPalette p = CUERPOFA->palette();
        p.setColor(QPalette::Highlight, ColorFondoDocumento.darker(115));
        p.setColor(QPalette::HighlightedText, Qt::black);
        p.setColor(QPalette::Base, ColorFondoDocumento);
        p.setColor(QPalette::Window, p.color(QPalette::Base));
        CUERPOFA->setPalette(p);
    }

    paso([this] {
        QPixmap logo;
        if (!RutaLogotipoEmpresa.isEmpty() && logo.load(RutaLogotipoEmpresa))
            Image1->setPixmap(logo.scaled(Image1->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    });

    // Data boxes and value labels take the tint, captions the caption colour.
    if (ColorFondoDocumento.isValid() && ColorRotulosDocumento.isValid()) {
        const QColor textoRotulo = ColorRotulosDocumento.lightness() < 160 ? QColor(Qt::white) : QColor(Qt::black);
        for (QWidget *w : findChildren<QWidget *>()) {
            const QString prefijo = w->objectName().left(2).toUpper();
            if (prefijo == QLatin1String("CT") || prefijo == QLatin1String("CL") || prefijo == QLatin1String("CM")) {
                pintaFondo(w, ColorFondoDocumento);
            } else if (qobject_cast<QLabel *>(w) && !w->property(kTipoControl).isValid()) {
                pintaFondo(w, ColorRotulosDocumento);
                QPalette p = w->palette();
                p.setColor(QPalette::WindowText, textoRotulo);
                w->setPalette(p);
            }
        }
        CUERPOFA->setBackColorFixed(ColorRotulosDocumento);
        CUERPOFA->setForeColorFixed(textoRotulo);
    }
}

// ---- Party ------------------------------------------------------------------------------

void IMFAC::LeerProveedores()
{
    FuentesDocumento &f = fuentesDocumento();
    for (;;) {
        DescuentoProntoPagoDocumento = 0;
        DescuentoComercial1Documento = 0;
        DescuentoComercial2Documento = 0;
        PuntoVerdeDocumento = 0;
        if (cText72->text().isEmpty())
            return;
        dao::Recordset *prov = Tabla(f.ProveedoresTabla);
        if (!prov)
            return;
        bool encontrado = false;
        try {
            prov->setIndex(QStringLiteral("ProvCodigoIndice"));
            prov->Seek(QStringLiteral("="), {cText72->text().trimmed()});
            encontrado = !prov->noMatch();
        } catch (const std::exception &) {
            return;
        }
        if (encontrado)
            break;
        const int r = ui::dialogos().MsgBox(
            QStringLiteral("Este proveedor no existe en la base de datos. ¿Dese crearlo ahora?"),
            ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, QStringLiteral("TorVex.- Gestión Comercial"));
        if (r != ui::vbYes) {
            cText72->clear();
            cText72->setFocus();
            return;
        }
        paso([this] { AbreProveedores(); });
    }

    dao::Recordset *prov = Tabla(f.ProveedoresTabla);
    TipoClienteDocumento.clear();
    // A field left empty in the record leaves its box as it was.
    const auto texto = [&](QLineEdit *caja, const char *campo) {
        paso([&] {
            const QVariant v = prov->value(QLatin1String(campo));
            if (!v.isNull())
                caja->setText(v.toString());
        });
    };
    texto(cText72, "ProvCodigo");
    texto(cText73, "ProvNombre");
    texto(cText71, "ProvDireccion");
    texto(CText122, "ProvCif");
    texto(cText2, "ProvCodPostal");
    texto(cText3, "ProvTelefono");
    texto(cText70, "ProvLocalidad");
    texto(cText8, "ProvFormaPagoCodigo");
    texto(cText5, "ProvFormaPagoDesc");
    paso([&] {
        const QVariant v = prov->value(QStringLiteral("ProvGastosFinancieros"));
        if (!v.isNull())
            CText123->setText(ui::FormateaNumero(v.toDouble(), QString()));
    });
    texto(Text14, "ProvNumeroPlazos");
    texto(Text15, "ProvDiasEntrePagos");
    texto(Text16, "ProvFechaFacturaPrimerPago");
    texto(Text17, "ProvDiaPrimerPago");
    texto(Text19, "ProvDiaSegundoPago");

    paso([&] {
        const QVariant v = prov->value(QStringLiteral("ProvAplicarTasaPtoVerde"));
        if (!v.isNull())
            PuntoVerdeDocumento = valDeTexto(v.toString());
    });
    paso([&] {
        const QVariant v = prov->value(QStringLiteral("ProvDescuentoProntoPago"));
        if (!v.isNull())
            DescuentoComercial1Documento = v.toDouble();
    });
    TarifaDocumento.clear();
    paso([&] { CuentaContableTercero = prov->value(QStringLiteral("PROVcuentaPGC")); });
    Text1->setText(QStringLiteral("00.00"));
    paso([this] { LeerIRPFProveed(); });

    for (QWidget *w : {static_cast<QWidget *>(Picture9), static_cast<QWidget *>(Picture14),
                       static_cast<QWidget *>(Picture19), static_cast<QWidget *>(Picture5),
                       static_cast<QWidget *>(CUERPOFA)})
        w->setEnabled(true);

    if (!f.BaseProveedores || !f.BaseProveedores->isSet())
        return;
    paso([&] {
        dao::RecordsetRef bancos = (*f.BaseProveedores)
                                       ->OpenRecordset(QStringLiteral("SELECT * FROM PROVBANCOSDISP WHERE "
                                                                      "PROVBANCOSCODIGO = ?"),
                                                       dao::RecordsetType::Dynaset, {cText72->text().trimmed()});
        paso([&] {
            bancos->MoveLast();
            bancos->MoveFirst();
        });
        while (!bancos->eof()) {
            Combo1->addItem(bancos->value(QStringLiteral("PROVBANCOSCUENTA")).toString());
            bancos->MoveNext();
        }
        if (Combo1->count() > 0)
            Combo1->setCurrentIndex(0);
        bancos->Close();
    });
}

void IMFAC::LeerIRPFProveed()
{
    RetencionDocumento = 0;
    CuentaRetencionDocumento.clear();
    FuentesDocumento &f = fuentesDocumento();
    dao::Recordset *prov = Tabla(f.ProveedoresTabla);
    dao::Recordset *tipos = Tabla(f.IVATAB);
    if (!prov || !tipos || prov->value(QStringLiteral("ProvSujetoIrpf")).toDouble() != 1)
        return;
    const int codigo = int(prov->value(QStringLiteral("ProvPorcenirIrpf")).toDouble()) + 11;
    tipos->setIndex(QStringLiteral("INDIVA"));
    tipos->Seek(QStringLiteral("="), {QString::number(codigo)});
    if (tipos->noMatch() || tipos->value(QStringLiteral("TipoIVA")).isNull())
        return;
    RetencionDocumento = tipos->value(QStringLiteral("TipoIVA")).toDouble();
    CuentaRetencionDocumento = tipos->value(QStringLiteral("AdonIVA")).toString();
}

// ---- Operations ---------------------------------------------------------------------------

void IMFAC::LimpiaDocumento()
{
    Combo1->clear();
    if (CUERPOFA->Rows() > 1) {
        const ui::CellRange datos(1, 0, CUERPOFA->Rows() - 1, CUERPOFA->Cols() - 1);
        CUERPOFA->setCellText(datos, QString());
        CUERPOFA->setCellChecked(ui::CellRange(1, ColumnasCuerpo::Marca, CUERPOFA->Rows() - 1, ColumnasCuerpo::Marca),
                                 FlexGrid::NoCheckbox);
    }
}

void IMFAC::ItemColumna()
{
    // The column configurator is its own window; whoever provides it shows it
    // here and calls QueColumnasMuestro when it closes.
}

void IMFAC::ItemNuevo()
{
    LimpiaDocumento();
}

void IMFAC::ItemBorrar()
{
    if (ui::dialogos().MsgBox(QStringLiteral("Está a punto de eliminar un documento. ¿Seguro que desea eliminarlo?"),
                              ui::vbYesNo, kTituloEmpresarial) == ui::vbYes)
        BorrarDocumento();
}

void IMFAC::ItemProcesar()
{
    bool hayArticulo = false;
    CUERPOFA->setRedraw(false);
    for (int r = 1; r <= CUERPOFA->Rows() - 2 && !hayArticulo; ++r)
        hayArticulo = !CUERPOFA->TextMatrix(r, ColumnasCuerpo::Articulo).trimmed().isEmpty();
    CUERPOFA->setRedraw(true);
    if (hayArticulo)
        ProcesarDocumento();
}

void IMFAC::ItemSalir()
{
    close();
}

bool IMFAC::grabarConPregunta()
{
    if (CText122->text().trimmed().isEmpty() &&
        ui::dialogos().MsgBox(QStringLiteral("Está a punto de grabar un documento sin CIF. ¿Seguro que desea continuar?"),
                              ui::vbYesNo, kTituloEmpresarial) != ui::vbYes)
        return false;
    paso([this] { GrabarDocumento(); });
    return true;
}

void IMFAC::Command6_Click() { paso([this] { ItemNuevo(); }); }
void IMFAC::Command2_Click() { grabarConPregunta(); }
void IMFAC::Command3_Click() { paso([this] { ItemBorrar(); }); }

void IMFAC::Command4_Click()
{
    // The print runs even when the save refused the document.
    paso([this] { GrabarDocumento(); });
    paso([this] { ItemImprimir(); });
}

void IMFAC::Command5_Click() { paso([this] { ItemSalir(); }); }
void IMFAC::Command9_Click() { paso([this] { ItemColumna(); }); }
void IMFAC::Command10_Click() { paso([this] { ItemProcesar(); }); }
void IMFAC::Command7_Click() { cuentaLineasY(&IMFAC::mar); }
void IMFAC::Command8_Click() { cuentaLineasY(&IMFAC::Conta); }

void IMFAC::cuentaLineasY(void (IMFAC::*operacion)())
{
    setCursor(Qt::BusyCursor);
    int lineas = 0;
    CUERPOFA->setRedraw(false);
    // The grid's last row is never a line of the document.
    for (int r = 1; r <= CUERPOFA->Rows() - 2; ++r) {
        CUERPOFA->setCol(0);
        if (!CUERPOFA->TextMatrix(r, ColumnasCuerpo::Articulo).trimmed().isEmpty())
            ++lineas;
    }
    CUERPOFA->setRedraw(true);
    if (lineas > 0)
        paso([this, operacion] { (this->*operacion)(); });
    unsetCursor();
}

void IMFAC::Command1_Click()
{
    if (vsFlexGrid1->Rows() > 1)
        vsFlexGrid1->setCellText(ui::CellRange(1, 0, vsFlexGrid1->Rows() - 1, vsFlexGrid1->Cols() - 1), QString());
    SSPanel4->hide();
    SSPanel5->hide();
    for (int c = 2; c <= 9 && c < vsFlexGrid1->Cols(); ++c)
        vsFlexGrid1->setColFormat(c, QString());
    VistaPreviaAsiento = 0;
}

void IMFAC::Command11_Click()
{
    cText5->setFocus();
    Picture23->hide();
}

void IMFAC::accionAccesoC()
{
    if (SSPanel5->isVisible())
        Command1->click();
    else
        Command8->click();
}

void IMFAC::alPulsarAcciones(const QString &, const QString &clave)
{
    if (clave == QLatin1String("COLUMNA"))
        paso([this] { ItemColumna(); });
    else if (clave == QLatin1String("IMPRIMIR"))
        Command4_Click();
    else if (clave == QLatin1String("GRABAR"))
        grabarConPregunta();
    else if (clave == QLatin1String("BORRAR"))
        paso([this] { ItemBorrar(); });
    else if (clave == QLatin1String("NUEVO"))
        paso([this] { ItemNuevo(); });
    else if (clave == QLatin1String("PROCESAR"))
        paso([this] { ItemProcesar(); });
    else if (clave == QLatin1String("AYUDA"))
        paso([this] { AbreAyuda(); });
    else if (clave == QLatin1String("SALIR"))
        paso([this] { ItemSalir(); });
}

void IMFAC::alPulsarAmpliado(const QString &, const QString &clave)
{
    if (clave == QLatin1String("MARGENES"))
        cuentaLineasY(&IMFAC::mar);
    else if (clave == QLatin1String("CONTABILIDAD"))
        cuentaLineasY(&IMFAC::Conta);
}

// ---- Focus handlers ------------------------------------------------------------------------

void IMFAC::cMaskedEdit1_GotFocus()
{
    if (cMaskedEdit1->displayText() == kFechaVacia)
        cMaskedEdit1->setText(ui::FormateaFecha(QDate::currentDate()));
}

void IMFAC::cText2_GotFocus()
{
    if (cText72->text().isEmpty())
        cText72->setFocus();
}

void IMFAC::cText2_LostFocus()
{
    if (!cText70->text().trimmed().isEmpty())
        return;
    dao::Recordset *posta = Tabla(fuentesDocumento().POSTA);
    if (!posta)
        return;
    paso([&] {
        posta->setIndex(QStringLiteral("CPNU"));
        posta->Seek(QStringLiteral("="), {cText2->text()});
        if (!posta->noMatch())
            cText70->setText(posta->value(QStringLiteral("LOCALI")).toString());
    });
}

void IMFAC::cText72_LostFocus()
{
    // The party of a purchase is a supplier, of a sale a customer.
    if (tipoDocumento_.startsWith(QLatin1Char('C')))
        paso([this] { LeerProveedores(); });
    else
        paso([this] { LeerCliente(); });
}

bool IMFAC::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::FocusIn) {
        if (objeto == cMaskedEdit1)
            cMaskedEdit1_GotFocus();
        else if (objeto == cText2 || objeto == cText3)
            cText2_GotFocus();
    } else if (evento->type() == QEvent::FocusOut && objeto == cText2) {
        cText2_LostFocus();
    } else if (evento->type() == QEvent::FocusOut && objeto == cText72) {
        cText72_LostFocus();
    } else if (objeto == SSPanel5 && evento->type() == QEvent::Show) {
        // The results float over the middle of the work area.
        const QSize s(Picture1->width() * 3 / 4, Picture1->height() * 2 / 3);
        SSPanel5->setGeometry(QRect(QPoint((Picture1->width() - s.width()) / 2, (Picture1->height() - s.height()) / 2), s));
        SSPanel5->raise();
    }
    return QWidget::eventFilter(objeto, evento);
}

// ---- Unload ---------------------------------------------------------------------------------

void IMFAC::Form_Unload()
{
    descargada_ = true;
    const FichaDocumento *ficha = FichaDe(tipoDocumento_);
    if (ficha && !ficha->serie.isEmpty()) {
        if (ui::CommandBarTool *canal = data::HerramientaBanda(QStringLiteral("CANAL")))
            canal->setText(SerieAnterior);
    }
    emit Descargada();
}

void IMFAC::closeEvent(QCloseEvent *evento)
{
    if (!descargada_ && !tipoDocumento_.isEmpty())
        Form_Unload();
    evento->accept();
}

} // namespace torvex::documents
