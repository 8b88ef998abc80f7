/*
 * Runs the production order window, where boxes, a materials grid and an operators' grid together
 * stand for one data::OrdenProduccion. Leaving the number box reads the stored order into the
 * widgets, and OrdenMostrada turns the widgets back into an order for data::GuardaOrden. Material
 * lines add up into mPrima_, operators' rows into mObra_, and a change in either recomputes
 * totProd_. The sinCambios_ text pictures the order as last read or reset, and dejaLaOrden
 * compares with it before the order is left. The cargada_ and huella_ members travel with the
 * order from its reading to its saving.
 */
#include "programs/Produccion/FOrdenes.h"
#include "platform/ui/VigiaCifras.h"

#include "data/companias/Stocks.h"
#include "data/empresa/BarraPrincipal.h"
#include "data/maestros/Almacenes.h"
#include "data/maestros/Articulos.h"
#include "data/maestros/Clientes.h"
#include "data/maestros/Escandallos.h"
#include "data/produccion/EnlacesEscandallo.h"
#include "data/produccion/EscandallosProduccion.h"
#include "data/produccion/ExplosionEscandallo.h"
#include "data/produccion/MProduccion.h"
#include "data/produccion/NumeracionProduccion.h"
#include "masters/marco/PiezasMaestro.h"
#include "platform/core/Ejercicio.h"
#include "platform/core/Reloj.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Recordset.h"
#include "platform/ui/AvisoGrabado.h"
#include "platform/ui/CajaFecha.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/CommandBarBand.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/Formats.h"
#include "platform/ui/SideBar.h"
#include "platform/ui/SideBarGroup.h"
#include "platform/core/Redondeo.h"
#include "platform/ui/Toma.h"
#include "platform/ui/grid/FlexGrid.h"
#include "documents/motor/CabeceraDocumento.h"
#include "documents/motor/CosteArticulo.h"
#include "programs/Produccion/AlbaranOrden.h"
#include "programs/Produccion/ArbolExplosion.h"
#include "programs/Produccion/ClavesProduccion.h"
#include "programs/Produccion/FIpProd.h"
#include "programs/Produccion/FichaEscandallo.h"
#include "programs/Produccion/IMFACProduccion.h"
#include "programs/Produccion/ProdMain.h"
#include "programs/Produccion/TextosEnteros.h"
#include "session/busqueda/ValoresBusqueda.h"
#include "session/inicio/EstadoSesion.h"
#include "session/mando/CambiosSinGrabar.h"
#include "session/usuarios/TempPension.h"
#include "documents/ventana/ControlesPorNombre.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QMenu>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QTabWidget>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cmath>
#include <functional>

namespace torvex::produccion {

namespace {

// A line that names no warehouse takes the documents' default.
QString almacenDeLinea(const QString &almacen)
{
    // Only the first four characters count as the code, so a list entry such as "0001 Central"
    // gives 0001.
    const QString a = almacen.trimmed().left(4);
    return a.isEmpty() ? data::AlmacenLineaPorDefecto : a;
}

using ui::FlexGrid;

const QString kTitulo = QStringLiteral("Produccion");
const QString TextoCierreOtroAno = QStringLiteral(
    "La fecha de cierre %1 no está en el ejercicio %2: la orden no se grabará finalizada con ella. Para cerrarla "
    "con esa fecha, elija el ejercicio %3 en la lista de ejercicios.");
// Amounts shown as a user reads them: 0 is "0,00", never ",00".
const QString kImporte = QStringLiteral("#,##0.00");
// The position in this list is the state stored with the order. It must keep growing from pending
// to finished, because cambioEstado takes a lower position for a step back.
const QStringList kEstados{QStringLiteral("Pendiente"), QStringLiteral("En curso"), QStringLiteral("Finalizado")};

// The tab-joined rows given to AddItem follow this order, so a column moved here has to move there
// too. REscan is hidden and holds "1" when the line's article has a bill of its own, "0" when it
// has none.
enum ColReja { RArticulo = 0, RLupa, RDescripcion, RCantidad, RPrecio, RTotal, RAlmacen, REscan };
// OperGrid_AfterEdit tests the range from OPrecio to ODiaFin to know when to recompute, so the
// columns that feed the hours must stay together. OHoras shows text, while its minutes are kept in
// the cell's data.
enum ColOper { OCodigo = 0, OLupa, ONombre, OPrecio, OHoraIni, OHoraFin, ODiaIni, ODiaFin, OHoras, OImporte, OTarea };

// Rounds to cents: 12.346 gives 12.35.
double dos(double v) { return std::round(v * 100.0) / 100.0; }

// A number as a cell holds it: the session's decimal separator, no
// grouping, the decimals a line keeps, so that its column reads it back.
QString celda(double v)
{
    return QString::number(RedondeaDecimal(v, ui::DecimalesMaximos), 'g', 15)
        .replace(QLatin1Char('.'), sesion().DecimalDelSistema.left(1));
}

// A blank text stays blank instead of turning into zeros, which would look like a real number. A12
// padded to eight gives 00000A12, and a longer text is not cut.
QString ceros(const QString &t, int ancho)
{
    const QString s = t.trimmed();
    return s.isEmpty() ? s : s.rightJustified(ancho, u'0');
}

QLineEdit *caja(const char *nombre, int largo, bool derecha = false)
{
    auto *e = new QLineEdit;
    e->setObjectName(QString::fromLatin1(nombre));
    e->setMaxLength(largo);
    if (derecha)
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    e->setStyleSheet(QStringLiteral("background: #E0E0E0; border: none;"));
    return e;
}

QLabel *etiqueta(const char *nombre, const char *texto, const char *fondo, const char *ayuda = nullptr)
{
    auto *l = new QLabel(QString::fromUtf8(texto));
    l->setObjectName(QString::fromLatin1(nombre));
    l->setStyleSheet(QStringLiteral("background: %1; color: white;").arg(QLatin1String(fondo)));
    if (ayuda)
        l->setToolTip(QString::fromUtf8(ayuda));
    return l;
}

// With no focus policy, a click on one of these buttons does not take the focus from the box being
// typed in, so it does not by itself set off the reading done when the number or article box is
// left.
QPushButton *icono(const char *nombre, const char *ayuda = nullptr)
{
    auto *b = new QPushButton(QStringLiteral("…"));
    b->setObjectName(QString::fromLatin1(nombre));
    b->setFixedWidth(22);
    b->setFocusPolicy(Qt::NoFocus);
    if (ayuda)
        b->setToolTip(QString::fromUtf8(ayuda));
    return b;
}

QPixmap lupa()
{
    QPixmap p(12, 12);
    p.fill(QColor(0x1f, 0x5f, 0xa8));
    return p;
}

// "HH:MM" of a number of minutes; hours may pass 24.
QString horasMinutos(qint64 minutos)
{
    // 1530 minutes give 25:30, since the hours are a plain division and do not wrap at a day.
    return QStringLiteral("%1:%2").arg(minutos / 60, 2, 10, QLatin1Char('0')).arg(minutos % 60, 2, 10, QLatin1Char('0'));
}

// An hour of a cell, as its column reads it (minutes past midnight).
std::optional<QTime> hora(const FlexGrid &g, int fila, int col)
{
    // An empty cell gives no value, which callers can tell from midnight. 510 minutes give 08:30.
    const std::optional<double> minutos = g.CifraCelda(fila, col);
    return minutos ? std::optional(QTime(0, 0).addSecs(qint64(*minutos) * 60)) : std::nullopt;
}

// A day and month of a cell, as its column reads it (the month's hundreds
// and the day), in the year given.
QDate dia(const FlexGrid &g, int fila, int col, int anio)
{
    const std::optional<double> diaYMes = g.CifraCelda(fila, col);
    if (!diaYMes)
        return QDate();
    // 315 is read as month 3, day 15. A day that does not exist in that year, such as 29 February
    // in a common year, gives an invalid date, which CalculaHorasOperario counts as no days.
    return QDate(anio, int(*diaYMes) / 100, int(*diaYMes) % 100);
}

// Hours worked are kept as a moment past the engine's day zero, so totals
// of more than a day come back whole.
const QDateTime kDiaCero(QDate(1899, 12, 30), QTime(0, 0));

// Returned by reference so that the search handlers can empty the session's shared result after
// taking their copy of the pick.
QString &resultado() { return session::busqueda().CodigoSeleccionado; }

} // namespace

// The widgets have to exist before IniProduccion, which writes the starting values into nearly all
// of them.
FOrdenes::FOrdenes(QWidget *padre) : QWidget(padre)
{
    setObjectName(QStringLiteral("FOrdenes"));
    setWindowTitle(QStringLiteral("Órdenes de Producción"));
    setStyleSheet(QStringLiteral("QWidget#FOrdenes { background: white; }"));
    construye();
    resize(ui::TwipsAPixeles(11880), ui::TwipsAPixeles(7710, Qt::Vertical));
    IniProduccion();
}

// The filter was installed on the application object, which outlives this window, so it is taken
// off there.
FOrdenes::~FOrdenes() { qApp->removeEventFilter(this); }

// Totals are shown grouped and with two decimals, and calculaTotal reads them back through
// ui::CifraDe. Grid cells are written with celda instead.
QString FOrdenes::formato(double v) const { return ui::FormateaNumero(v, kImporte); }

// Goes from boxes and their reading rules to panels, grids and layout, and then connects the
// signals. The event filter is installed last, when the widgets it compares against have been
// created.
void FOrdenes::construye()
{
    auto *titulo = new QLabel(QStringLiteral("     Producción"));
    titulo->setObjectName(QStringLiteral("SSPanel12"));
    titulo->setStyleSheet(QStringLiteral("background: #808080; color: white; padding: 3px;"));

    codOrden_ = new QLabel;
    codOrden_->setObjectName(QStringLiteral("CodOrden"));
    codOrden_->setStyleSheet(QStringLiteral("background: #FFE0C0;"));
    codOrden_->setFixedWidth(ui::TwipsAPixeles(300));
    orden_ = caja("Orden", 8);
    codart_ = caja("CODART", 10);
    descart_ = caja("DESCART", 50);
    cliCodigo_ = caja("CliCodigo", 10);
    cliNombre_ = new QLabel;
    cliNombre_->setObjectName(QStringLiteral("CliNombre"));
    cliNombre_->setStyleSheet(QStringLiteral("background: #FFE0C0;"));
    cantidad_ = caja("Cantidad", 10, true);
    mPrima_ = caja("MPrima", 10, true);
    mObra_ = caja("MObra", 10, true);
    totProd_ = caja("TotProd", 10, true);
    // The order's number, its article and its customer, filled out as their
    // boxes are left, then read; the description as typed.
    ui::LeeCodigo(orden_, ui::Codigo(QStringLiteral("orden"), 8));
    ui::LeeCodigo(codart_, ui::Codigo(QStringLiteral("artículo"), 10));
    ui::LeeCodigo(cliCodigo_, ui::Codigo(QStringLiteral("cliente"), 10));
    ui::LeeTexto(descart_);
    // The units the order makes, and what they cost.
    ui::LeeComo(cantidad_, ui::Cantidad(ui::DecimalesMaximos));
    for (QLineEdit *e : {mPrima_, mObra_, totProd_})
        ui::LeeComo(e, ui::Importe(ui::DecimalesMaximos));
    for (QLineEdit *e : {mPrima_, mObra_, totProd_}) {
        // These three are results: CALCULARMPRIMA, CalculaManoObra and calculaTotal work them out,
        // so the user cannot type over them.
        e->setReadOnly(true);
        // A figure is shown whole: grouping and decimals take more than ten.
        e->setMaxLength(32767);
    }
    for (auto [e, cifras] : {std::pair{orden_, 8}, {codart_, 10}, {cliCodigo_, 10}, {cantidad_, 10}, {mPrima_, 12},
                             {mObra_, 12}, {totProd_, 12}})
        AnchoParaCifras(*e, cifras);
    almDest_ = new QComboBox;
    almDest_->setObjectName(QStringLiteral("ALMDEST"));
    // Editable, so that an order can name a warehouse that is not in the list; LeeOrden then
    // writes the code as text.
    almDest_->setEditable(true);
    almDest_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // A warehouse of the list, or its code typed.
    ui::LeeCodigo(almDest_, ui::Codigo(QStringLiteral("almacén"), 4));
    estado_ = new QComboBox;
    estado_->setObjectName(QStringLiteral("ESTADO"));
    estado_->addItems(kEstados);
    fechaOrden_ = new ui::CajaFecha;
    fechaOrden_->setObjectName(QStringLiteral("FECHAORDEN"));
    fechaCierre_ = new ui::CajaFecha;
    fechaCierre_->setObjectName(QStringLiteral("FECHACIERRE"));
    auto *image1 = icono("Image1");
    auto *image6 = icono("Image6", "Click para obtener nuevo código");
    auto *image2 = icono("Image2");
    auto *image5 = icono("Image5", "Click para obtener nuevo código");
    auto *image3 = icono("Image3");

    auto *panel2 = new QFrame;
    panel2->setObjectName(QStringLiteral("SSPanel2"));
    auto *g2 = new QGridLayout(panel2);
    g2->addWidget(etiqueta("SSPanel8", "Orden Nº: ", "#008080"), 0, 0);
    g2->addWidget(image1, 0, 1);
    auto *numero = new QHBoxLayout;
    numero->addWidget(codOrden_);
    numero->addWidget(orden_, 1);
    numero->addWidget(image6);
    g2->addLayout(numero, 0, 2);
    g2->addWidget(etiqueta("SSPanel10", "Artículo: ", "#008080"), 1, 0);
    g2->addWidget(image2, 1, 1);
    auto *articulo = new QHBoxLayout;
    articulo->addWidget(codart_, 1);
    articulo->addWidget(image5);
    g2->addLayout(articulo, 1, 2);
    g2->addWidget(descart_, 2, 0, 1, 3);
    g2->addWidget(etiqueta("SSPanel1", "Cliente: ", "#008080"), 3, 0);
    g2->addWidget(image3, 3, 1);
    g2->addWidget(cliCodigo_, 3, 2);
    g2->addWidget(cliNombre_, 4, 0, 1, 3);

    auto *panel9 = new QFrame;
    panel9->setObjectName(QStringLiteral("SSPanel9"));
    auto *g9 = new QGridLayout(panel9);
    g9->addWidget(etiqueta("SSPanel3", "  Unidades:", "#808080", "Unidades a producir"), 0, 0);
    g9->addWidget(cantidad_, 0, 1);
    g9->addWidget(etiqueta("SSPanel19", "  M.Prima:", "#808080", "Materia prima por unidad"), 1, 0);
    g9->addWidget(mPrima_, 1, 1);
    g9->addWidget(etiqueta("SSPanel11", " Mano Obra:", "#808080", "Mano de obra por unidad"), 2, 0);
    g9->addWidget(mObra_, 2, 1);
    g9->addWidget(etiqueta("SSPanel18", "  Total:", "#808080", "Coste total de la producción"), 3, 0);
    g9->addWidget(totProd_, 3, 1);
    // What the figures are, and why a cost is missing when it is.
    auto *nota = new QLabel(QStringLiteral("Por unidad. Total = Unidades × (M.Prima + Mano Obra)"));
    nota->setObjectName(QStringLiteral("NotaCostes"));
    nota->setWordWrap(true);
    nota->setStyleSheet(QStringLiteral("color: #404040;"));
    g9->addWidget(nota, 4, 0, 1, 2);
    // A warning shown only while it applies.
    const auto aviso = [](const char *nombre) {
        auto *l = new QLabel;
        l->setObjectName(QString::fromLatin1(nombre));
        l->setWordWrap(true);
        l->setStyleSheet(QStringLiteral("color: #804000;"));
        l->hide();
        return l;
    };
    sinCoste_ = aviso("SinCoste");
    g9->addWidget(sinCoste_, 5, 0, 1, 2);

    auto *panel4 = new QFrame;
    panel4->setObjectName(QStringLiteral("SSPanel4"));
    auto *g4 = new QGridLayout(panel4);
    g4->addWidget(etiqueta("SSPanel15", " Almac. Dest.:", "#804040", "Almacen destino"), 0, 0);
    g4->addWidget(almDest_, 0, 1);
    g4->addWidget(etiqueta("SSPanel14", " Estado:", "#804000", "Estado de la producción"), 1, 0);
    g4->addWidget(estado_, 1, 1);
    g4->addWidget(etiqueta("SSPanel13", " Fecha orden:", "#804000", "Fecha de orden de fabricación"), 2, 0);
    g4->addWidget(fechaOrden_, 2, 1);
    g4->addWidget(etiqueta("SSPanel6", " Fecha cierre:", "#804000", "Fecha de cierre"), 3, 0);
    g4->addWidget(fechaCierre_, 3, 1);
    avisoCierre_ = aviso("AvisoCierre");
    g4->addWidget(avisoCierre_, 4, 0, 1, 2);
    // Connected once the warning label exists, because the handler writes to it. It runs for dates
    // set by code as well as by the user.
    connect(fechaCierre_, &QDateEdit::dateChanged, this, &FOrdenes::avisaCierre);

    lateral_ = new ui::SideBar;
    lateral_->setObjectName(QStringLiteral("SSListBar1"));
    ui::SideBarGroup *acciones = lateral_->AddGroup(QStringLiteral("Acciones"), QStringLiteral("Acciones"));
    for (auto [clave, texto] : {std::pair{"NUEVO", "&Nuevo"}, {"GRABAR", "&Grabar"}, {"BORRAR", "&Borrar"},
                                {"PROCE", "Procesar"}, {"IMPRIMIR", "&Imprimir"}, {"DESBLOQUEAR", "&Desbloquear"},
                                {"SALIR", "&Salir"}})
        acciones->Add(QString::fromLatin1(clave), QString::fromUtf8(texto));
    // Orders become delivery notes only when the options say so.
    if (LeeOpcionProcesar() < 0)
        acciones->Remove(QStringLiteral("PROCE"));

    auto *izquierda = new QFrame;
    izquierda_ = izquierda;
    izquierda->setObjectName(QStringLiteral("SSPanel7"));
    izquierda->setStyleSheet(QStringLiteral("QFrame#SSPanel7 { background: #C0C0C0; }"));
    // Its width follows what its boxes and lists need (ajustaIzquierda).
    izquierda->setFixedWidth(ui::TwipsAPixeles(3600));
    auto *vi = new QVBoxLayout(izquierda);
    auto *marca = etiqueta("SSPanel5", "torvex", "black");
    vi->addWidget(marca);
    vi->addWidget(panel2);
    vi->addWidget(panel9);
    vi->addWidget(panel4);
    vi->addWidget(lateral_, 1);

    reja_ = new FlexGrid;
    reja_->setObjectName(QStringLiteral("Reja"));
    escandallo_ = new FlexGrid;
    escandallo_->setObjectName(QStringLiteral("Escandallo"));
    stock_ = new FlexGrid;
    stock_->setObjectName(QStringLiteral("Stock"));
    operGrid_ = new FlexGrid;
    operGrid_->setObjectName(QStringLiteral("OperGrid"));
    explo_ = new QTreeWidget;
    explo_->setObjectName(QStringLiteral("Explo"));
    explo_->setHeaderHidden(true);

    // The two lower grids keep their height; hiding one gives it to Reja.
    escandallo_->setFixedHeight(ui::TwipsAPixeles(1635, Qt::Vertical));
    stock_->setFixedHeight(ui::TwipsAPixeles(1380, Qt::Vertical));
    // The button comes back through the reference parameter, which is how image7_ and image8_ get
    // their values. Each caller adds the header just above the grid it folds.
    auto cabecera = [this](const char *nombre, const char *texto, const char *icono, QToolButton *&boton) {
        auto *banda = new QFrame;
        banda->setObjectName(QString::fromLatin1(nombre));
        banda->setStyleSheet(QStringLiteral("QFrame#%1 { background: #808080; } QLabel { color: white; }")
                                 .arg(QString::fromLatin1(nombre)));
        auto *fila = new QHBoxLayout(banda);
        fila->setContentsMargins(0, 1, 0, 1);
        auto *rotulo = new QLabel(QString::fromUtf8(texto));
        rotulo->setFixedWidth(ui::TwipsAPixeles(2040));
        fila->addWidget(rotulo);
        boton = new QToolButton;
        boton->setObjectName(QString::fromLatin1(icono));
        boton->setAutoRaise(true); // raised while the mouse is over it
        boton->setFocusPolicy(Qt::NoFocus);
        boton->setFixedSize(ui::TwipsAPixeles(240), ui::TwipsAPixeles(240, Qt::Vertical));
        // The starting icon matches a grid that is shown; Image7_Click and Image8_Click swap it as
        // they fold and unfold.
        boton->setIcon(style()->standardIcon(QStyle::SP_TitleBarShadeButton));
        fila->addWidget(boton);
        fila->addStretch(1);
        return banda;
    };
    auto *pagina0 = new QWidget;
    auto *v0 = new QVBoxLayout(pagina0);
    v0->addWidget(reja_, 1);
    v0->addWidget(cabecera("SSPanel16", "   Escandallo", "Image7", image7_));
    v0->addWidget(escandallo_);
    v0->addWidget(cabecera("SSPanel17", "   Info Stock", "Image8", image8_));
    v0->addWidget(stock_);
    connect(image7_, &QToolButton::clicked, this, &FOrdenes::Image7_Click);
    connect(image8_, &QToolButton::clicked, this, &FOrdenes::Image8_Click);
    tab_ = new QTabWidget;
    tab_->setObjectName(QStringLiteral("SSTab1"));
    tab_->addTab(pagina0, QStringLiteral("Artículos en Producción"));
    tab_->addTab(operGrid_, QStringLiteral("Operarios/Mano de Obra"));
    tab_->addTab(explo_, QStringLiteral("Explosión"));

    auto *cuerpo = new QHBoxLayout;
    cuerpo->addWidget(izquierda);
    cuerpo->addWidget(tab_, 1);
    auto *todo = new QVBoxLayout(this);
    todo->addWidget(titulo);
    todo->addLayout(cuerpo, 1);

    connect(lateral_, &ui::SideBar::ItemClick, this, [this](const QString &, const QString &item) { Comando(item); });
    connect(image6, &QPushButton::clicked, this, [this] { nuevo(); });
    connect(image1, &QPushButton::clicked, this, [this] {
        // The pick is the whole key: its first two characters are the prefix and the rest is the
        // number. Anything under three characters has no number, and is taken as nothing chosen.
        const QString elegido = masters::EligeEnBusqueda(50001, this);
        resultado().clear();
        if (elegido.size() < 3)
            return;
        codOrden_->setText(elegido.left(2));
        orden_->setText(elegido.mid(2));
        // Setting the text moves no focus, so the reading that normally follows leaving the box is
        // called here.
        Orden_LostFocus();
    });
    connect(image3, &QPushButton::clicked, this, [this] {
        // A customer is picked only for an order that already has a number. The name then follows
        // from the code through textChanged.
        if (orden_->text().isEmpty())
            return;
        const QString elegido = masters::EligeEnBusqueda(20, this);
        resultado().clear();
        if (!elegido.isEmpty())
            cliCodigo_->setText(elegido);
    });
    connect(image2, &QPushButton::clicked, this, [this] {
        // The value -1 means that the options fix no article. With one fixed, the search does
        // nothing, in step with the read-only box of ArticuloMateriaPrima.
        if (LeeArticuloMateriaPrima() != QLatin1String("-1"))
            return;
        const QString elegido = masters::EligeEnBusqueda(24, this);
        resultado().clear();
        if (!elegido.isEmpty()) {
            codart_->setText(elegido);
            // Called by hand to load the bill of the article just picked, as if its code had been
            // typed and the box left.
            CODART_LostFocus();
        }
    });
    connect(image5, &QPushButton::clicked, this, [this] {
        if (LeeArticuloMateriaPrima() == QLatin1String("-1"))
            codart_->setText(data::CalculaSiguienteArticulo());
    });
    // Runs for codes set by LeeOrden too, so the name shown follows the code whichever way it
    // came.
    connect(cliCodigo_, &QLineEdit::textChanged, this, [this](const QString &t) {
        if (t.isEmpty())
            cliNombre_->clear();
        else
            LeeNombreCliente(t);
    });
    // The total is always the units' cost, whichever figure changed.
    for (QLineEdit *e : {cantidad_, mPrima_, mObra_})
        connect(e, &QLineEdit::textChanged, this, &FOrdenes::calculaTotal);
    connect(almDest_, &QComboBox::currentIndexChanged, this, [this] {
        // The warehouse is read from its code on: its start stays in sight.
        if (almDest_->lineEdit())
            almDest_->lineEdit()->setCursorPosition(0);
        almDest_->setToolTip(almDest_->currentText());
    });
    // Listens to activated and not to currentIndexChanged, so that only a choice by the user is
    // checked. LeeOrden and the resets set the index without going through cambioEstado.
    connect(estado_, &QComboBox::activated, this, &FOrdenes::cambioEstado);
    // Every tab change shows the tree of the lines as they are now.
    connect(tab_, &QTabWidget::currentChanged, this, &FOrdenes::llenaExplosion);
    // A line's article must be a raw material: one that is none keeps the
    // cell open, filled out, and the user is told.
    connect(reja_, &FlexGrid::ValidateEdit, this, [this](int, int col, bool &cancela) {
        const QString codigo = reja_->EditText().trimmed();
        if (col != RArticulo || codigo.isEmpty() || esMateriaPrima(codigo))
            return;
        ui::dialogos().MsgBox(QStringLiteral("No hay ninguna materia prima con el código «%1»: escriba el código de un "
                                             "artículo de materia prima o búsquelo con la lupa de la línea.")
                                  .arg(codigo),
                              ui::vbInformation, kTitulo);
        cancela = true;
    });
    connect(reja_, &FlexGrid::AfterEdit, this, &FOrdenes::Reja_AfterEdit);
    connect(operGrid_, &FlexGrid::AfterEdit, this, &FOrdenes::OperGrid_AfterEdit);
    connect(reja_, &FlexGrid::EnterCell, this, [this] {
        // The search picture is drawn on the current row only, and LeaveCell takes it off again.
        // Row 0 is the header and gets none.
        const int f = reja_->Row();
        if (f < 1)
            return;
        reja_->setCellPicture(ui::CellRange(f, RLupa), lupa());
        // The stock shown is always that of the line the user is on.
        if (reja_->Col() == RArticulo || f != filaStock_)
            muestraStockDeFila(f);
    });
    connect(reja_, &FlexGrid::LeaveCell, this, [this] {
        // The row may have been removed meanwhile, so it is checked against the row count before
        // its picture is cleared.
        if (reja_->Row() > 0 && reja_->Row() < reja_->Rows())
            reja_->setCellPicture(ui::CellRange(reja_->Row(), RLupa), QPixmap());
    });
    connect(reja_, &FlexGrid::MouseDown, this, [this](Qt::MouseButton boton, Qt::KeyboardModifiers, const QPoint &) {
        if (boton == Qt::RightButton) {
            muestraMenuRejilla(reja_, QStringLiteral("ElimArt"));
            return;
        }
        // MouseCol tells where the pointer is and Row which line is current: the search opens only
        // from the picture's column and never from the header.
        if (reja_->MouseCol() != RLupa || reja_->Row() < 1)
            return;
        const QString elegido = masters::EligeEnBusqueda(12, this);
        resultado().clear();
        if (!elegido.isEmpty()) {
            // The pick goes straight into the cell, so the line is read here, as Reja_AfterEdit
            // does after typing.
            reja_->setTextMatrix(reja_->Row(), RArticulo, elegido);
            LeeMateriaPrimaLinea(elegido, reja_->Row());
        }
    });
    connect(operGrid_, &FlexGrid::MouseDown, this, [this](Qt::MouseButton boton, Qt::KeyboardModifiers, const QPoint &) {
        if (boton == Qt::RightButton) {
            muestraMenuRejilla(operGrid_, QStringLiteral("MEOP"));
            return;
        }
        const int f = operGrid_->Row();
        if (operGrid_->MouseCol() != OLupa || f < 1)
            return;
        const QString elegido = masters::EligeEnBusqueda(50002, this);
        resultado().clear();
        if (!elegido.isEmpty()) {
            operGrid_->setTextMatrix(f, OCodigo, elegido);
            // Goes through the same handler as a typed code, which fills in the name and the
            // hourly price and adds a fresh blank row when the last one was used.
            OperGrid_AfterEdit(f, OCodigo);
        }
    });
    // The window sees the keys before its boxes, grids and their editors do.
    qApp->installEventFilter(this);
}

bool FOrdenes::enRejilla(QObject *objeto) const
{
    // Climbs the parents because a key goes to the widget with the focus, which can be a cell
    // editor or another child inside the grid.
    for (QObject *o = objeto; o; o = o->parent())
        if (o == reja_ || o == escandallo_ || o == stock_ || o == operGrid_)
            return true;
    return false;
}

// The row of the press waits in estadoPulsado_ for the release. A left press is noted and let
// through, while a left release is always consumed, so that the list's own choice never runs
// beside this one.
bool FOrdenes::clicEnEstados(QEvent *evento)
{
    // The list takes the state the mouse went down and up on. Left alone it
    // ignores a click soon after it opens and takes, on a release, the row
    // last hovered, or the one under the release of the press that opened it.
    if (evento->type() != QEvent::MouseButtonPress && evento->type() != QEvent::MouseButtonRelease)
        return false;
    const auto *m = static_cast<QMouseEvent *>(evento);
    if (m->button() != Qt::LeftButton)
        return false;
    const int fila = estado_->view()->indexAt(m->position().toPoint()).row();
    if (evento->type() == QEvent::MouseButtonPress) {
        estadoPulsado_ = fila;
        return false;
    }
    // A position outside the items gives row -1, the same value that stands for no press, so the
    // test for zero or more keeps two misses from counting as a choice.
    const bool elegida = fila >= 0 && fila == estadoPulsado_;
    estadoPulsado_ = -1;
    if (elegida) {
        // Setting the index by code does not emit activated, so it is emitted here, after the
        // index is in place, for cambioEstado to check the choice.
        estado_->hidePopup();
        estado_->setCurrentIndex(fila);
        emit estado_->activated(fila);
    }
    return true;
}

// Installed on the application, so it sees the events of other windows too and each branch first
// checks whose event it is. Returning true consumes the event.
bool FOrdenes::eventFilter(QObject *objeto, QEvent *evento)
{
    if (estado_ && objeto == estado_->view()->viewport() && clicEnEstados(evento))
        return true;
    // Only a change of width counts, because the column widths are worked out from it.
    if (objeto == stock_ && evento->type() == QEvent::Resize
        && static_cast<QResizeEvent *>(evento)->oldSize().width() != stock_->width())
        anchosStock();
    // Keys inside a grid are left to the grid, so Enter there does not jump to the next field as
    // it does in the boxes.
    if (evento->type() == QEvent::KeyPress && enRejilla(objeto))
        return false;
    // The cast gives null for anything that is not a line edit, and null matches none of the five
    // boxes, so it leaves on the next test.
    auto *e = qobject_cast<QLineEdit *>(objeto);
    if (e != orden_ && e != codart_ && e != descart_ && e != cliCodigo_ && e != cantidad_)
        return QWidget::eventFilter(objeto, evento);
    // Entering the number box empties the order so that another can be read. The flag stays up
    // until Orden_LostFocus lowers it, and a repeated FocusIn in between does not clear again.
    if (evento->type() == QEvent::FocusIn && e == orden_ && !cargandoOrden_) {
        cargandoOrden_ = true;
        LimpiaDatosOrden();
        orden_->clear();
    } else if (evento->type() == QEvent::FocusOut) {
        // Leaving the number or the article box is what reads them. An emptied quantity goes back
        // to 1, the value a new order starts with.
        if (e == orden_)
            Orden_LostFocus();
        else if (e == codart_)
            CODART_LostFocus();
        else if (e == cantidad_ && cantidad_->text().isEmpty())
            cantidad_->setText(QStringLiteral("1"));
    } else if (evento->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(evento);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

void FOrdenes::closeEvent(QCloseEvent *evento)
{
    // The Salir command calls close(), so it is asked about here as well. Descargada is emitted
    // only once the window is really going, never when the user stays.
    if (!dejaLaOrden(QStringLiteral("La orden tiene cambios que no se han grabado. ¿Desea grabarla antes de salir?"))) {
        evento->ignore();
        return;
    }
    emit Descargada();
    QWidget::closeEvent(evento);
}

QString FOrdenes::contenidoMostrado() const
{
    // What the user can type, nothing that a save or a read sets aside.
    const data::OrdenProduccion o = OrdenMostrada();
    // Stock figures, totals, the customer's name, cargada_ and huella_ are left out, since they
    // are derived or internal and would show changes the user never made.
    QStringList t{o.numero,
                  o.codart,
                  o.descart,
                  QString::number(o.unidades),
                  o.fecha.toString(Qt::ISODate),
                  QString::number(o.estado),
                  o.almacenDestino,
                  o.cliente,
                  o.cierre.toString(Qt::ISODate)};
    // Each line adds its fields, so a line added or removed changes the text as surely as an
    // edited one.
    for (const data::LineaMaterial &l : o.lineas)
        t << l.articulo << l.descripcion << QString::number(l.cantidad) << QString::number(l.precio) << l.almacen;
    for (const data::TiempoOperario &h : o.tiempos)
        t << h.operario << QString::number(h.precioHora) << h.horaInicio.toString(Qt::ISODate)
          << h.horaFin.toString(Qt::ISODate) << h.diaInicio.toString(Qt::ISODate) << h.diaFin.toString(Qt::ISODate)
          << h.tarea;
    // The control character separates the fields so that text moved from one to its neighbour
    // still shows as a change: "ab" and "c" differ from "a" and "bc".
    return t.join(QChar(0x1F));
}

// Has to come after the last write to the widgets. Called earlier, the window's own later writes
// would look like changes made by the user.
void FOrdenes::tomaComoSinCambios()
{
    sinCambios_ = contenidoMostrado();
}

// Looks only at what starts out empty. Units, dates, state and warehouse carry proposed values, so
// they say nothing about whether the user typed.
bool FOrdenes::hayOrdenTecleada() const
{
    if (!codart_->text().trimmed().isEmpty() || !descart_->text().trimmed().isEmpty() ||
        !cliCodigo_->text().trimmed().isEmpty())
        return true;
    for (const FlexGrid *g : {reja_, operGrid_})
        for (int f = 1; f <= g->Rows() - 2; ++f)
            if (!g->TextMatrix(f, 0).trimmed().isEmpty())
                return true;
    return false;
}

// True means that the caller may drop or replace the order. A cell whose edit cannot be committed
// stops it before any question.
bool FOrdenes::dejaLaOrden(const QString &pregunta)
{
    // What is still being typed in a cell counts before the question.
    for (FlexGrid *g : {reja_, operGrid_})
        if (g->isEditing() && !g->commitEdit())
            return false;
    // Without a number, only what the user typed counts: the boxes the
    // number's own box resets do not.
    const bool sinNumero = orden_->text().trimmed().isEmpty();
    // No question is asked when the window is not visible, when there is no number and nothing was
    // typed, or when a numbered order still equals the text kept in sinCambios_.
    if (!isVisible() || (sinNumero && !hayOrdenTecleada()) || (!sinNumero && contenidoMostrado() == sinCambios_))
        return true;
    switch (session::PreguntaCambiosSinGrabar(pregunta, kTitulo)) {
    case session::RespuestaCambios::Grabar:
        // A save that fails returns false, so the order stays on screen and the caller stops.
        return grabar();
    case session::RespuestaCambios::NoGrabar:
        return true;
    case session::RespuestaCambios::Cancelar:
        break;
    }
    return false;
}

// Resets the whole window, the number included, where LimpiaDatosOrden keeps the number box. The
// constructor, proponNueva and grabar start from it.
void FOrdenes::IniProduccion()
{
    codOrden_->setText(data::PrefijoDeOrden());
    for (QLineEdit *e : {orden_, codart_, descart_, cliCodigo_})
        e->clear();
    cliNombre_->clear();
    cantidad_->setText(QStringLiteral("1"));
    for (QLineEdit *e : {mPrima_, mObra_, totProd_})
        e->setText(formato(0));
    estado_->setCurrentIndex(0);
    estadoMostrado_ = 0;
    fechaOrden_->setDate(Hoy());
    // Proposed inside the active year, where a finished order's stock moves.
    fechaCierre_->setDate(DiaDelEjercicio(Hoy().addDays(10)));
    LeeAlmacenesDestino();
    PreparaReja();
    PreparaRejaEscandallo();
    PreparaOperGrid();
    PreparaRejaStock();
    explo_->clear();
    BloqueaOrden(false);
    cargada_ = false;
    cargandoOrden_ = false;
    // No row matches -1, so the next line entered has its stock read whichever it is.
    filaStock_ = -1;
    muestraCostes();
    // Last on purpose: the proposed values set above become the starting point against which
    // changes are measured.
    tomaComoSinCambios();
}

// Each entry begins with the code, which OrdenMostrada cuts out as the first four characters and
// LeeOrden finds by prefix. If the warehouses cannot be read, a code can still be typed.
void FOrdenes::LeeAlmacenesDestino()
{
    almDest_->clear();
    try {
        auto rs = data::BaseAlmacenes->OpenRecordset(QStringLiteral("SELECT ALMCODIGO, ALMDESCRI FROM ALMACEN"),
                                                     dao::RecordsetType::Snapshot);
        for (; !rs->eof(); rs->MoveNext())
            almDest_->addItem(rs->value(0).toString() + QLatin1Char(' ') + rs->value(1).toString());
    } catch (const dao::Error &) {
    }
    if (almDest_->count() > 0)
        almDest_->setCurrentIndex(0);
    // Each entry shown whole: the list is as wide as its longest.
    ajustaIzquierda();
}

void FOrdenes::ajustaIzquierda()
{
    if (QLayout *l = izquierda_->layout()) {
        // The layout keeps its size hints, so they are dropped first; otherwise the width would be
        // worked out from the list's former entries. The panel never gets narrower than 3600
        // twips.
        l->invalidate();
        izquierda_->setFixedWidth(std::max(ui::TwipsAPixeles(3600), l->minimumSize().width()));
    }
}

// Leaves the header and one blank row. That last blank row is where the next line is typed, which
// is why loops over the lines stop at Rows() - 2: with one line there are three rows and only row
// 1 counts.
void FOrdenes::PreparaReja()
{
    reja_->Clear();
    reja_->setCols(8);
    reja_->setRows(2);
    reja_->setFixedRows(1);
    reja_->setFixedCols(0);
    reja_->setColHidden(REscan, true);
    reja_->setMergeCells(FlexGrid::MergeFixedOnly);
    // The first two titles are equal, so merging the header row joins them into one heading over
    // the code and its search picture.
    reja_->setMergeRow(0, true);
    // Quantities and amounts are those of one unit of what the order makes.
    const char *titulos[] = {"Artículo", "Artículo", "Descripción", "Cant. por unidad", "Precio", "Total por unidad",
                             "Almacén", ""};
    const int anchos[] = {1400, 300, 3000, 800, 1000, 1000, 1000, 0};
    for (int c = 0; c < 8; ++c) {
        reja_->setTextMatrix(0, c, QString::fromUtf8(titulos[c]));
        reja_->setColWidth(c, anchos[c]);
        reja_->setFixedAlignment(c, Qt::AlignCenter);
    }
    for (int c : {RPrecio, RTotal}) {
        reja_->setColFormat(c, kImporte);
        reja_->setColCifra(c, ui::Importe(ui::DecimalesMaximos));
    }
    reja_->setColCifra(RCantidad, ui::Cantidad(ui::DecimalesMaximos));
    AnchoSegunCabeceras(*reja_);
    for (int c : {RCantidad, RPrecio, RTotal})
        reja_->setColAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    // Each warehouse is written as code, tab, description and a closing bar. A read that fails
    // halfway empties the list, so the column falls back to typed codes instead of offering only
    // some warehouses.
    QString lista;
    try {
        auto rs = data::BaseAlmacenes->OpenRecordset(QStringLiteral("SELECT ALMCODIGO, ALMDESCRI FROM ALMACEN"),
                                                     dao::RecordsetType::Snapshot);
        for (; !rs->eof(); rs->MoveNext())
            lista += rs->value(0).toString() + QLatin1Char('\t') + rs->value(1).toString() + QLatin1Char('|');
    } catch (const dao::Error &) {
        lista.clear();
    }
    reja_->setColComboList(RAlmacen, lista);
    // A line's article is filled out as its cell is left, then read; a
    // warehouse is one of the list, or its code typed where there is none.
    reja_->setColCodigo(RArticulo, ui::Codigo(QStringLiteral("artículo"), 10));
    reja_->setColToma(RAlmacen, lista.isEmpty() ? ui::Toma{ui::Codigo(QStringLiteral("almacén"), 4)}
                                                : ui::Toma{ui::TextoLibre{}});
    // The grid is opened as a whole and three columns are closed again: the picture acts on a
    // click, the description comes from the article, and the bill flag is set by code.
    reja_->setEditable(true);
    for (int c : {RLupa, RDescripcion, REscan})
        reja_->setColEditable(c, false);
}

// The seven columns follow the SELECT of LeeLineasEscandallo. The first one holds the bill's code,
// by which EliminaLineaMaterial finds the rows to remove.
void FOrdenes::PreparaRejaEscandallo()
{
    escandallo_->Clear();
    escandallo_->setCols(7);
    escandallo_->setRows(2);
    escandallo_->setFixedRows(1);
    escandallo_->setFixedCols(0);
    const char *titulos[] = {"Escandallo", "Artículo", "Descripción", "Cant. por unidad", "Precio", "Total",
                             "Almacén"};
    const int anchos[] = {1000, 1000, 2500, 800, 1000, 1000, 1000};
    for (int c = 0; c < 7; ++c) {
        escandallo_->setTextMatrix(0, c, QString::fromUtf8(titulos[c]));
        escandallo_->setColWidth(c, anchos[c]);
        escandallo_->setFixedAlignment(c, Qt::AlignCenter);
    }
    // A quantity keeps its decimals (an eighth is 0,125, not ,13).
    for (int c : {4, 5})
        escandallo_->setColFormat(c, kImporte);
    for (int c : {3, 4, 5})
        escandallo_->setColAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    AnchoSegunCabeceras(*escandallo_);
}

// Builds the header, one row for each warehouse and the total as the last row. LeeStockArticulo
// rebuilds it for each article, so no figure of the former one is left.
void FOrdenes::PreparaRejaStock()
{
    stock_->Clear();
    stock_->setCols(8);
    stock_->setRows(1);
    stock_->setFixedRows(1);
    stock_->setFixedCols(0);
    const char *titulos[] = {"Alm", "Stock", "Ult. Ent", "Ult. Sal.", "Pdte Ent.", "Pdte Sal.", "Ent. Prod.", "Sal. Prod."};
    for (int c = 0; c < 8; ++c)
        stock_->setTextMatrix(0, c, QString::fromUtf8(titulos[c]));
    anchosStock();
    try {
        auto rs = data::BaseAlmacenes->OpenRecordset(QStringLiteral("SELECT ALMCODIGO FROM ALMACEN"),
                                                     dao::RecordsetType::Snapshot);
        for (; !rs->eof(); rs->MoveNext())
            stock_->AddItem(rs->value(0).toString());
    } catch (const dao::Error &) {
    }
    // With no warehouse read there is nothing to add up, and the grid stays at its header.
    if (stock_->Rows() > 1) {
        stock_->AddItem(QStringLiteral("Total"));
        const ui::CellRange total(stock_->Rows() - 1, 0, stock_->Rows() - 1, stock_->Cols() - 1);
        stock_->setCellBackColor(total, QColor(0, 0, 255));
        stock_->setCellForeColor(total, Qt::white);
    }
    // Measured again now that the rows are in, since the first column's width and the grid's
    // height depend on them.
    anchosStock();
}

void FOrdenes::anchosStock()
{
    stock_->setColWidth(0, 500);
    // Seven equal columns share the width with a narrow first one. A grid 9000 twips wide gives
    // 1200 to each, 8400 in all, which leaves room for the 500 of the warehouse code. Below 700
    // they stop shrinking.
    const int ancho = int(std::lround(ui::PixelesATwips(stock_->width()) / 7.5));
    for (int c = 1; c < 8; ++c)
        stock_->setColWidth(c, std::max(ancho, 700));
    AnchoSegunCabeceras(*stock_);
    AnchoSegunTextos(*stock_, 0);
    // Every warehouse and the total in sight, up to a dozen warehouses.
    AltoSegunFilas(*stock_, 14);
}

void FOrdenes::muestraStockDeFila(int fila)
{
    // A row that is out of range, the header included, becomes row 1. If that does not exist
    // either, an empty article is read.
    if (fila < 1 || fila >= reja_->Rows())
        fila = 1;
    // Remembered so that EnterCell reads the stock again only when the user changes line or enters
    // the article column.
    filaStock_ = fila;
    LeeStockArticulo(fila < reja_->Rows() ? reja_->TextMatrix(fila, RArticulo) : QString());
}

// Lists the lines that add nothing to the material cost, by description or, without one, by code.
// It runs after each recalculation, so the warning goes away as soon as the last price is filled
// in.
void FOrdenes::muestraCostes()
{
    QStringList sin;
    for (int f = 1; f <= reja_->Rows() - 2; ++f) {
        const QString codigo = reja_->TextMatrix(f, RArticulo).trimmed();
        if (codigo.isEmpty())
            continue;
        const auto precio = reja_->CifraCelda(f, RPrecio);
        // A price that cannot be read and a price of 0 are told alike, as neither adds to the sum.
        if (!precio || *precio == 0) {
            const QString nombre = reja_->TextMatrix(f, RDescripcion).trimmed();
            sin << (nombre.isEmpty() ? codigo : nombre);
        }
    }
    if (sin.isEmpty()) {
        sinCoste_->clear();
        sinCoste_->hide();
        return;
    }
    // Five lines without cost show three names and "2 más". The count is taken before the list is
    // cut.
    if (sin.size() > 3) {
        const qsizetype mas = sin.size() - 3;
        sin = sin.mid(0, 3) << QStringLiteral("%1 más").arg(mas);
    }
    // The explanation depends on which cost the company uses: the last purchase, the average cost,
    // or neither of them.
    const QString campo = documents::CampoCosteArticulo();
    QString texto;
    if (campo == QLatin1String("UltCompra"))
        texto = QStringLiteral("Sin coste todavía (no hay último precio de compra): %1. Cuentan 0 en M.Prima.");
    else if (campo == QLatin1String("MedioCoste"))
        texto = QStringLiteral("Sin coste todavía (no hay precio medio de coste): %1. Cuentan 0 en M.Prima.");
    else
        texto = QStringLiteral("Sin coste: %1. La empresa no guarda el coste de los artículos (\"Tipo precio coste "
                               "a aplicar\" no da coste).");
    sinCoste_->setText(texto.arg(sin.join(QStringLiteral(", "))));
    sinCoste_->show();
}

// Leaves the header and one blank row for the next operator, as PreparaReja does for the
// materials.
void FOrdenes::PreparaOperGrid()
{
    operGrid_->Clear();
    operGrid_->setCols(11);
    operGrid_->setRows(2);
    operGrid_->setFixedRows(1);
    operGrid_->setFixedCols(0);
    operGrid_->setMergeCells(FlexGrid::MergeFixedOnly);
    operGrid_->setMergeRow(0, true);
    const char *titulos[] = {"Código",      "Código",   "Operario",   "Pvp/Hora",        "Hora Inicio", "Hora Fin",
                             "Día Inicio",  "Día Fin",  "Total Horas", "Total Pvp/Horas", "Desc. Tarea"};
    const int anchos[] = {600, 300, 2500, 1000, 1000, 1000, 1000, 1000, 1000, 1200, 2000};
    for (int c = 0; c < 11; ++c) {
        operGrid_->setTextMatrix(0, c, QString::fromUtf8(titulos[c]));
        operGrid_->setColWidth(c, anchos[c]);
        operGrid_->setFixedAlignment(c, Qt::AlignCenter);
    }
    for (int c : {OPrecio, OImporte})
        operGrid_->setColFormat(c, kImporte);
    // The masks shape what is typed, while the readers set further down turn it into minutes or
    // into month and day for hora() and dia().
    operGrid_->setColEditMask(OHoraIni, QStringLiteral("##:##"));
    operGrid_->setColEditMask(OHoraFin, QStringLiteral("##:##"));
    operGrid_->setColEditMask(ODiaIni, QStringLiteral("##/##"));
    operGrid_->setColEditMask(ODiaFin, QStringLiteral("##/##"));
    // The hour's price, when the work began and ended: hours and days of a month.
    for (int c : {OPrecio, OImporte})
        operGrid_->setColCifra(c, ui::Importe(ui::DecimalesMaximos));
    // An operator by code, filled out as the cell is left; what the task was.
    operGrid_->setColCodigo(OCodigo, ui::Codigo(QStringLiteral("operario"), 5));
    operGrid_->setColTexto(OTarea);
    for (int c : {OHoraIni, OHoraFin})
        operGrid_->setColCifra(c, ui::Hora());
    for (int c : {ODiaIni, ODiaFin})
        operGrid_->setColCifra(c, ui::Fecha(true));
    operGrid_->setEditable(true);
    // The name is the operator's, the hours and their amount worked out:
    // the row keeps its minutes (CellData of the hours).
    for (int c : {OLupa, ONombre, OHoras, OImporte})
        operGrid_->setColEditable(c, false);
    AnchoSegunCabeceras(*operGrid_);
}

// Clears the order but not its number, so that a number not stored yet can be filled in as a new
// order. Orders found by LeeOrden do not pass through here, only those missing or unreadable.
void FOrdenes::LimpiaDatosOrden()
{
    codart_->clear();
    descart_->clear();
    cantidad_->setText(QStringLiteral("1"));
    fechaOrden_->setDate(Hoy());
    fechaCierre_->setDate(DiaDelEjercicio(Hoy().addDays(1)));
    cliCodigo_->clear();
    for (QLineEdit *e : {mPrima_, mObra_, totProd_})
        e->setText(formato(0));
    cliNombre_->clear();
    almDest_->setEditText(QString());
    PreparaOperGrid();
    estado_->setCurrentIndex(0);
    estadoMostrado_ = 0;
    explo_->clear();
    // Removes from the bottom up, so that the indexes still to come do not shift. The header and
    // the blank last row stay.
    for (int f = reja_->Rows() - 2; f >= 1; --f)
        reja_->RemoveItem(f);
    escandallo_->setRows(1);
    tab_->setCurrentIndex(0);
    BloqueaOrden(false);
    cargada_ = false;
    // Emptied together with cargada_, so that nothing of the order read before goes along with the
    // next save.
    huella_.clear();
    muestraCostes();
}

// This joined key, and not the box alone, is what the data functions take: the prefix of the label
// followed by the padded number.
QString FOrdenes::numeroOrden() const { return codOrden_->text() + orden_->text(); }

void FOrdenes::Orden_LostFocus()
{
    if (orden_->text().trimmed().isEmpty()) {
        // Lowered here too, so that coming back to the box clears it again as usual.
        cargandoOrden_ = false;
        return;
    }
    // Digits typed were filled out as the box was left; a number with
    // letters is padded here, as the numbering keeps it.
    orden_->setText(ceros(orden_->text(), 8));
    cargandoOrden_ = true;
    const bool hay = LeeOrden(numeroOrden());
    cargandoOrden_ = false;
    // After the reading, which may have cleared the article box: a stored order keeps its own
    // article, and a new one takes the article fixed in the options, if there is one.
    ArticuloMateriaPrima(!hay);
    tab_->setEnabled(true);
    // What was just read, or the empty form of a new number, is now the unchanged state that
    // dejaLaOrden compares with.
    tomaComoSinCambios();
    if (hay)
        cliCodigo_->setFocus();
}

// Turns a stored order into widgets, the reverse of OrdenMostrada. A failed read counts as an
// order not found: the form is cleared and false is returned.
bool FOrdenes::LeeOrden(const QString &clave)
{
    std::optional<data::OrdenProduccion> o;
    try {
        o = data::LeeOrden(clave);
    } catch (const dao::Error &) {
    }
    if (!o) {
        LimpiaDatosOrden();
        return false;
    }
    cantidad_->setText(celda(o->unidades));
    codart_->setText(o->codart);
    descart_->setText(o->descart);
    fechaOrden_->setDate(o->fecha.isValid() ? o->fecha : Hoy());
    fechaCierre_->setDate(o->cierre.isValid() ? o->cierre : Hoy());
    estado_->setCurrentIndex(std::clamp(o->estado, 0, 2));
    estadoMostrado_ = o->estado;
    cliCodigo_->setText(o->cliente);
    cliNombre_->setText(o->nombreCliente);
    // The stored value is only the code and the entries begin with it, hence the search by prefix.
    // A code missing from the list is shown as typed text.
    const int i = almDest_->findText(o->almacenDestino, Qt::MatchStartsWith);
    if (i >= 0)
        almDest_->setCurrentIndex(i);
    else
        almDest_->setEditText(o->almacenDestino);
    if (almDest_->lineEdit())
        almDest_->lineEdit()->setCursorPosition(0);
    PreparaReja();
    PreparaRejaEscandallo();
    int fila = 1;
    // Each line is inserted at the next index, above the blank row that PreparaReja left, so that
    // row stays last.
    for (const data::LineaMaterial &l : o->lineas) {
        reja_->AddItem(QStringList{l.articulo, QString(), l.descripcion, celda(l.cantidad), celda(l.precio),
                                   celda(l.importe), l.almacen, l.escandallo}
                           .join(u'\t'),
                       fila++);
        // A line whose article has its own bill also brings that bill's components into the lower
        // grid.
        if (l.escandallo == QLatin1String("1"))
            LeeLineasEscandallo(data::LeeEscandalloArticulo(l.articulo));
    }
    PreparaOperGrid();
    fila = 1;
    for (const data::TiempoOperario &t : o->tiempos) {
        QString nombre;
        try {
            auto rs = data::BaseProd->OpenRecordset(QStringLiteral("SELECT NOMOP, APEOP FROM OPERARIOS WHERE CODOP = ?"),
                                                    dao::RecordsetType::Snapshot, {t.operario});
            if (!rs->eof())
                nombre = rs->value(0).toString() + QLatin1Char(' ') + rs->value(1).toString();
        } catch (const dao::Error &) {
        }
        // Hours are stored as a moment counted from day zero: 31 December 1899 at 01:30 is 1530
        // minutes and shows as 25:30. A moment that is not valid counts as 0.
        const qint64 minutos = t.horas.isValid() ? kDiaCero.secsTo(t.horas) / 60 : 0;
        operGrid_->AddItem(QStringList{t.operario, QString(), nombre, celda(t.precioHora),
                                       t.horaInicio.time().toString(QStringLiteral("HH:mm")),
                                       t.horaFin.time().toString(QStringLiteral("HH:mm")),
                                       t.diaInicio.toString(QStringLiteral("dd/MM")),
                                       t.diaFin.toString(QStringLiteral("dd/MM")), horasMinutos(minutos),
                                       celda(t.importe), t.tarea}
                               .join(u'\t'),
                           fila);
        // OrdenMostrada takes the hours from these minutes and not from the text. Without them, a
        // row that was only read would be saved with no hours.
        operGrid_->setCellData(fila, OHoras, minutos);
        ++fila;
    }
    // The totals appear as stored and are not summed again from the lines. The joint total is then
    // worked out from them.
    mObra_->setText(formato(o->totalObra));
    mPrima_->setText(formato(o->totalPrima));
    calculaTotal();
    muestraCostes();
    muestraStockDeFila(reja_->Row());
    // A finished order opens locked, and desbloquear is the way to open it to changes.
    BloqueaOrden(o->estado == data::Finalizado);
    cargada_ = true;
    // Kept to go back inside OrdenMostrada when this order is saved.
    huella_ = o->huella;
    return true;
}

void FOrdenes::BloqueaOrden(bool bloquea)
{
    // The number, article, description and customer boxes are not in the list, so another order
    // can still be called up from a locked one.
    for (QWidget *w : std::initializer_list<QWidget *>{reja_, escandallo_, stock_, operGrid_, estado_, almDest_,
                                                       fechaOrden_, fechaCierre_, cantidad_, mPrima_, mObra_,
                                                       totProd_})
        w->setEnabled(!bloquea);
}

void FOrdenes::LeeNombreCliente(const QString &codigo)
{
    try {
        auto rs = data::BaseClientes->OpenRecordset(
            QStringLiteral("SELECT CliNombre FROM ClientesTabla WHERE CliCodigo = ?"), dao::RecordsetType::Snapshot,
            {codigo});
        // An unknown code blanks the name, so that the former customer's name never stays beside
        // it.
        cliNombre_->setText(rs->eof() ? QString() : rs->value(0).toString());
    } catch (const dao::Error &) {
    }
}

void FOrdenes::calculaTotal()
{
    const auto u = ui::CifraDe(cantidad_), p = ui::CifraDe(mPrima_), o = ui::CifraDe(mObra_);
    // While one figure cannot be read, halfway through typing for instance, the last total stays.
    if (!p || !o || !u)
        return;
    // 10 units at 2,50 of material and 1,50 of labour give 10 × 4,00 = 40,00.
    totProd_->setText(formato(*u * (*p + *o)));
}

// The order as stored under the number shown; nothing when there is none or
// it cannot be read.
std::optional<data::OrdenProduccion> FOrdenes::ordenGuardada() const
{
    // Read afresh on each call, so the checks of state and permission rest on what is stored and
    // not on what the boxes show.
    try {
        return data::LeeOrden(numeroOrden());
    } catch (const dao::Error &) {
        return std::nullopt;
    }
}

void FOrdenes::cambioEstado(int posicion)
{
    if (cargandoOrden_)
        return;
    const std::optional<data::OrdenProduccion> guardada = ordenGuardada();
    // The state cannot go back from the stored one: with a finished order (2) on file, choosing
    // pending (0) is refused and the list returns to 2. An order not stored yet can take any
    // state.
    if (guardada && guardada->estado > posicion) {
        ui::dialogos().MsgBox(data::TextoRetroceso, ui::vbInformation, kTitulo);
        estado_->setCurrentIndex(guardada->estado);
    }
    estadoMostrado_ = estado_->currentIndex();
}

// Looks the article up as a bill code and replaces the material lines with that bill's lines. It
// serves a box that was left as well as a code picked in the search.
void FOrdenes::CODART_LostFocus()
{
    // Typed, it was filled out as the box was left.
    const QString codigo = ui::CodigoDe(codart_);
    if (codigo.isEmpty())
        return;
    codart_->setText(codigo);
    if (cargada_ && !reja_->TextMatrix(1, RArticulo).isEmpty())
        return; // a stored order keeps its lines
    try {
        auto rs = data::BaseEscandallos->OpenRecordset(
            QStringLiteral("SELECT ESCANDESCRI FROM ESCANTABLA WHERE ESCANCODIGO = ?"), dao::RecordsetType::Snapshot,
            {codigo});
        // An article without a bill changes nothing, so the description and lines already typed
        // stay.
        if (rs->eof())
            return;
        descart_->setText(rs->value(0).toString());
        auto lineas = data::BaseEscandallos->OpenRecordset(
            QStringLiteral("SELECT ESCANLINEACODART, ESCANLINEADESART, ESCANLINEAUNIDAD, ESCANLINEAPRECIO, "
                           "ESCANLINEASUBTOT, ESCANLINEACODALMA FROM ESCANLINEAS WHERE ESCANLINEACODIGO = ? "
                           "ORDER BY ESCANLINEACODART"),
            dao::RecordsetType::Snapshot, {codigo});
        // The grids are emptied only after both queries have opened. If either fails, the catch is
        // reached with the former lines still in place.
        PreparaReja();
        PreparaRejaEscandallo();
        int fila = 1;
        for (; !lineas->eof(); lineas->MoveNext()) {
            const QString art = lineas->value(0).toString();
            // Decides two things: the "1" or "0" kept in the hidden column, and whether the
            // component's own lines go to the lower grid.
            const bool compuesto = data::ExisteEscandalloArticulo(art);
            reja_->AddItem(QStringList{art, QString(), lineas->value(1).toString(),
                                       celda(lineas->value(2).toDouble()), celda(lineas->value(3).toDouble()),
                                       celda(lineas->value(4).toDouble()), almacenDeLinea(lineas->value(5).toString()),
                                       compuesto ? QStringLiteral("1") : QStringLiteral("0")}
                               .join(u'\t'),
                           fila++);
            if (compuesto)
                LeeLineasEscandallo(data::LeeEscandalloArticulo(art));
        }
    } catch (const dao::Error &) {
    }
    // Line totals are worked out again from quantity and price, over the subtotals read from the
    // bill, and the material cost follows.
    CALCULARMPRIMA();
    muestraStockDeFila(reja_->Row());
}

// Adds to the lower grid without clearing it, because several lines may each bring a bill. Callers
// that start afresh run PreparaRejaEscandallo first.
void FOrdenes::LeeLineasEscandallo(const QString &codigo)
{
    try {
        auto rs = data::BaseEscandallos->OpenRecordset(
            QStringLiteral("SELECT ESCANLINEACODIGO, ESCANLINEACODART, ESCANLINEADESART, ESCANLINEAUNIDAD, "
                           "ESCANLINEAPRECIO, ESCANLINEASUBTOT, ESCANLINEACODALMA FROM ESCANLINEAS "
                           "WHERE ESCANLINEACODIGO = ? ORDER BY ESCANLINEACODART"),
            dao::RecordsetType::Snapshot, {codigo});
        for (; !rs->eof(); rs->MoveNext()) {
            QStringList f;
            // Columns 3 to 5 are quantity, price and subtotal and are written as numbers; the rest
            // are copied as text.
            for (int c = 0; c < 7; ++c)
                f << (c >= 3 && c <= 5 ? celda(rs->value(c).toDouble()) : rs->value(c).toString());
            // Inserts above the last row. When LimpiaDatosOrden has left only the header, Rows() -
            // 1 is 0, and the lower bound of 1 keeps the line below the header.
            escandallo_->AddItem(f.join(u'\t'), std::max(1, escandallo_->Rows() - 1));
        }
    } catch (const dao::Error &) {
    }
}

void FOrdenes::Reja_AfterEdit(int fila, int col)
{
    // A new article reloads the whole line, while a new quantity or price only needs the sums. The
    // other columns do not touch the cost.
    if (col == RArticulo) {
        // Filled out as the edit ended.
        LeeMateriaPrimaLinea(reja_->TextMatrix(fila, RArticulo).trimmed(), fila);
    } else if (col == RCantidad || col == RPrecio) {
        CALCULARMPRIMA();
    }
}

// Uses the same condition as LeeMateriaPrimaLinea, so that a code accepted while editing is one
// the line can then read.
bool FOrdenes::esMateriaPrima(const QString &codigo) const
{
    try {
        auto rs = data::BaseArticulos->OpenRecordset(
            QStringLiteral("SELECT ArtCodigo FROM ArticulosTabla WHERE ArtCodigo = ? AND TipoMateriaPrima = '1'"),
            dao::RecordsetType::Snapshot, {codigo});
        return !rs->eof();
    } catch (const dao::Error &) {
        // Unread, the line's own reading says so by leaving it empty.
        return true;
    }
}

// Fills a line from its article: quantity 1, its cost, its warehouse and whether it has a bill.
// Both a typed code and a picked one end here.
void FOrdenes::LeeMateriaPrimaLinea(const QString &codigo, int fila)
{
    // Wiped first, so that nothing of the former article stays on the line, even when the new one
    // is not found.
    for (int c = 1; c < reja_->Cols(); ++c)
        reja_->setTextMatrix(fila, c, QString());
    try {
        auto rs = data::BaseArticulos->OpenRecordset(
            QStringLiteral("SELECT Descripcion FROM ArticulosTabla WHERE ArtCodigo = ? AND TipoMateriaPrima = '1'"),
            dao::RecordsetType::Snapshot, {codigo});
        if (rs->eof()) {
            reja_->setTextMatrix(fila, RArticulo, QString());
        } else {
            reja_->setTextMatrix(fila, RDescripcion, rs->value(0).toString());
            reja_->setTextMatrix(fila, RCantidad, QStringLiteral("1"));
            // The cost a bill takes for it as a component.
            const std::optional<double> precio = FichaEscandallo::CosteComponente(codigo);
            // An article with no cost leaves the price blank, which muestraCostes reports, and a
            // total of 0. As the quantity is 1, the total is simply the price.
            reja_->setTextMatrix(fila, RPrecio, precio ? celda(*precio) : QString());
            reja_->setTextMatrix(fila, RTotal, celda(precio.value_or(0)));
            // The blank last row has just been used, so another is added. It has to happen before
            // CALCULARMPRIMA, which stops at Rows() - 2 and would otherwise leave this line out.
            if (fila == reja_->Rows() - 1)
                reja_->setRows(reja_->Rows() + 1);
            const bool compuesto = data::ExisteEscandalloArticulo(codigo);
            QString almacen;
            if (compuesto) {
                auto e = data::BaseEscandallos->OpenRecordset(
                    QStringLiteral("SELECT ESCANCODALMACEN FROM ESCANTABLA WHERE ESCANCODIGO = ?"),
                    dao::RecordsetType::Snapshot, {codigo});
                if (!e->eof())
                    almacen = e->value(0).toString();
                LeeLineasEscandallo(data::LeeEscandalloArticulo(codigo));
            }
            // An article with a bill takes the warehouse of that bill, and one without takes the
            // order's destination. If the result is still blank, almacenDeLinea gives the
            // documents' default.
            if (almacen.trimmed().isEmpty() && !compuesto)
                almacen = almDest_->currentText().left(4);
            reja_->setTextMatrix(fila, RAlmacen, almacenDeLinea(almacen));
            reja_->setTextMatrix(fila, REscan, compuesto ? QStringLiteral("1") : QStringLiteral("0"));
        }
    } catch (const dao::Error &) {
        return;
    }
    CALCULARMPRIMA();
    muestraStockDeFila(fila);
}

// Works out each line's total and the material cost of one unit. Writing mPrima_ then sets off
// calculaTotal through its textChanged signal.
void FOrdenes::CALCULARMPRIMA()
{
    double suma = 0;
    for (int f = 1; f <= reja_->Rows() - 2; ++f) {
        const auto q = reja_->CifraCelda(f, RCantidad), p = reja_->CifraCelda(f, RPrecio);
        // A line whose quantity or price cannot be read is left out of the sum, and its total cell
        // is not touched.
        if (!q || !p)
            continue;
        reja_->setTextMatrix(f, RTotal, celda(*q * *p));
        // The running sum is rounded to cents at each line. Two lines of 0,125 at 2,50 are 0,3125
        // each: the sum goes to 0,31 and then, from 0,6225, to 0,62.
        suma = dos(suma + *q * *p);
    }
    mPrima_->setText(formato(suma));
    muestraCostes();
}

void FOrdenes::EliminaLineaMaterial(int fila)
{
    // The header and the blank entry row are never removed.
    if (fila < 1 || fila >= reja_->Rows() - 1)
        return;
    // Read before the row goes, since its code is needed below to find the bill's lines.
    const QString codigo = reja_->TextMatrix(fila, RArticulo);
    reja_->RemoveItem(fila);
    const QString escandallo = data::LeeEscandalloArticulo(codigo);
    // Walks upwards so that removing a row does not shift those still to be checked. An article
    // without a bill gives an empty code and removes nothing.
    for (int f = escandallo_->Rows() - 1; f >= 1; --f)
        if (!escandallo.isEmpty() && escandallo_->TextMatrix(f, 0) == escandallo)
            escandallo_->RemoveItem(f);
    CALCULARMPRIMA();
    muestraStockDeFila(reja_->Row());
}

void FOrdenes::EliminaOperario(int fila)
{
    // The blank last row is kept for typing. The labour cost is worked out again whether or not a
    // row was removed.
    if (fila >= 1 && fila < operGrid_->Rows() - 1)
        operGrid_->RemoveItem(fila);
    mObra_->setText(formato(CalculaManoObra()));
}

void FOrdenes::muestraMenuRejilla(FlexGrid *rejilla, const QString &menu)
{
    // The row under the pointer is the one the menu acts on, as a left
    // click would have made it current.
    const int fila = rejilla->MouseRow();
    if (fila >= rejilla->FixedRows() && fila < rejilla->Rows() && fila != rejilla->Row())
        rejilla->Select(fila, std::max(rejilla->Col(), 0));
    ui::CommandBar *barra = data::BarraPrincipal();
    // Without a main bar, or without this band in it, no menu opens.
    ui::CommandBarBand *banda = barra ? barra->Bands(menu) : nullptr;
    if (banda && banda->menu())
        banda->menu()->exec(QCursor::pos()); // its items act through the main window
}

void FOrdenes::LeeStockArticulo(const QString &articulo)
{
    // With no stock database open, the grid stays as it is.
    if (!data::BaseStocks)
        return;
    try {
        auto rs = data::BaseStocks->OpenRecordset(QStringLiteral("SELECT * FROM CSTOCK WHERE CSTOCKARTICULO = ?"),
                                                  dao::RecordsetType::Snapshot, {articulo});
        // Rebuilt only after the query has opened, so a failed one leaves the former figures in
        // place.
        PreparaRejaStock();
        double total = 0;
        bool alguna = false;
        const char *campos[] = {"CSTOCKSTOCK",    "CSTOCKULTIMAENTRADA", "CSTOCKULTIMASALIDA", "CSTOCKPTEENTRAR",
                                "CSTOCKPTESALIR", "CSTOCKENTPRODUC",     "CSTOCKSALIRPRODUC"};
        for (; !rs->eof(); rs->MoveNext()) {
            alguna = true;
            const QString alm = rs->value("CSTOCKALMACEN").toString();
            // Stops before the total row. A warehouse with no row of its own is neither shown nor
            // added to the total.
            for (int f = 1; f < stock_->Rows() - 1; ++f)
                if (stock_->TextMatrix(f, 0) == alm) {
                    for (int c = 0; c < 7; ++c) {
                        const QVariant v = rs->value(campos[c]);
                        // The second and third fields, the last entry and the last exit, are
                        // copied as text; the others are figures.
                        stock_->setTextMatrix(f, c + 1, c == 1 || c == 2 ? v.toString() : celda(v.toDouble()));
                    }
                    total += rs->value("CSTOCKSTOCK").toDouble();
                }
        }
        // An article with no stock record leaves the total blank, which sets it apart from a stock
        // that adds up to 0.
        if (alguna)
            stock_->setTextMatrix(stock_->Rows() - 1, 1, celda(total));
    } catch (const dao::Error &) {
    }
}

void FOrdenes::OperGrid_AfterEdit(int fila, int col)
{
    // Taken before a row may be added, to know whether the edit was on the blank last row.
    const int ultima = operGrid_->Rows() - 1;
    if (col == OCodigo) {
        // Filled out as the edit ended.
        operGrid_->setTextMatrix(fila, OCodigo, operGrid_->TextMatrix(fila, OCodigo).trimmed());
        // The operator is found by code, whatever order the file keeps.
        try {
            auto rs = data::BaseProd->OpenRecordset(
                QStringLiteral("SELECT NOMOP, APEOP, PHORA FROM OPERARIOS WHERE CODOP = ?"),
                dao::RecordsetType::Snapshot, {operGrid_->TextMatrix(fila, OCodigo)});
            if (!rs->eof()) {
                operGrid_->setTextMatrix(fila, ONombre, rs->value(0).toString() + QLatin1Char(' ')
                                                            + rs->value(1).toString());
                operGrid_->setTextMatrix(fila, OPrecio, celda(rs->value(2).toDouble()));
            }
        } catch (const dao::Error &) {
        }
        // A code in the blank row turns it into a real one, so a new blank row is added below.
        // OrdenMostrada skips the last row and would lose the operator without it.
        if (fila == ultima && !operGrid_->TextMatrix(fila, OCodigo).isEmpty())
            operGrid_->setRows(operGrid_->Rows() + 1);
        return;
    }
    // An hour or a day typed short is written out as the row keeps it.
    if (col == OHoraIni || col == OHoraFin) {
        const std::optional<QTime> h = hora(*operGrid_, fila, col);
        operGrid_->setTextMatrix(fila, col, h ? h->toString(QStringLiteral("HH:mm")) : QString());
    } else if (col == ODiaIni || col == ODiaFin) {
        const std::optional<double> v = operGrid_->CifraCelda(fila, col);
        // The day comes back as month times a hundred plus day: 315 is written 15/03. A text that
        // gives no day empties the cell.
        operGrid_->setTextMatrix(fila, col,
                                 v ? QStringLiteral("%1/%2").arg(int(*v) % 100, 2, 10, QLatin1Char('0'))
                                         .arg(int(*v) / 100, 2, 10, QLatin1Char('0'))
                                   : QString());
        // A stretch of one day is typed with its first day alone: without
        // an end day it would count no day, and no labour.
        if (v && col == ODiaIni && operGrid_->TextMatrix(fila, ODiaFin).trimmed().isEmpty())
            operGrid_->setTextMatrix(fila, ODiaFin, operGrid_->TextMatrix(fila, ODiaIni));
    }
    // Only the price, the hours and the days feed the result; the columns after them hold results
    // and the task.
    if (col >= OPrecio && col <= ODiaFin)
        CalculaHorasOperario(fila);
}

// The hours of one day times the days worked. From 22:00 to 06:00 over three days is 480 × 3 =
// 1440 minutes, shown as 24:00; at 10 an hour the amount is 240.
void FOrdenes::CalculaHorasOperario(int fila)
{
    const QTime ini = hora(*operGrid_, fila, OHoraIni).value_or(QTime(0, 0));
    const QTime fin = hora(*operGrid_, fila, OHoraFin).value_or(QTime(0, 0));
    // 22:00 to 06:00 gives -960 minutes, and the 1440 of a day added below make it 480. An hour
    // left blank counts as midnight.
    qint64 porDia = ini.secsTo(fin) / 60;
    if (porDia < 0)
        porDia += 24 * 60; // crossed midnight
    const int anio = Hoy().year();
    const QDate d1 = dia(*operGrid_, fila, ODiaIni, anio), d2 = dia(*operGrid_, fila, ODiaFin, anio);
    // Both ends count, so one day given as start and end is 1. Without two valid days the result
    // is 0, and an end before the start is brought up to 0 on the next line.
    const qint64 dias = d1.isValid() && d2.isValid() ? d1.daysTo(d2) + 1 : 0;
    const qint64 minutos = porDia * std::max<qint64>(dias, 0);
    operGrid_->setTextMatrix(fila, OHoras, horasMinutos(minutos));
    // The exact minutes stay with the cell for OrdenMostrada, as the text beside them is only for
    // show.
    operGrid_->setCellData(fila, OHoras, minutos);
    operGrid_->setTextMatrix(fila, OImporte,
                             celda(operGrid_->CifraCelda(fila, OPrecio).value_or(0) / 60.0 * double(minutos)));
    mObra_->setText(formato(CalculaManoObra()));
}

double FOrdenes::CalculaManoObra()
{
    double suma = 0;
    // Runs to the very last row: the blank one has no amount and adds 0.
    for (int f = 1; f < operGrid_->Rows(); ++f)
        suma += operGrid_->CifraCelda(f, OImporte).value_or(0);
    return suma;
}

void FOrdenes::llenaExplosion()
{
    explo_->clear();
    // Lives for one filling and is shared by its lines. clear() has deleted the former nodes, so
    // pointers kept from an earlier filling would no longer be valid.
    QHash<QString, QTreeWidgetItem *> nodos;
    // A line's article explodes when some bill makes it, into that bill's
    // lines, as the stock booking takes them.
    for (int f = 1; f < reja_->Rows(); ++f) {
        const QString art = reja_->TextMatrix(f, RArticulo);
        if (art.trimmed().isEmpty())
            continue;
        const QString escandallo = data::LeeEscandalloArticulo(art);
        if (escandallo.isEmpty())
            continue;
        AnadeExplosion(explo_, nodos, data::LeeExplosion(art, escandallo, reja_->TextMatrix(f, RDescripcion)));
    }
    explo_->expandAll();
}

// Gathers the window into one order, the reverse of LeeOrden. It is what gets saved, and
// contenidoMostrado compares through it too, so a field left out here would be neither stored nor
// noticed as changed.
data::OrdenProduccion FOrdenes::OrdenMostrada() const
{
    data::OrdenProduccion o;
    o.numero = numeroOrden();
    o.codart = codart_->text().trimmed();
    o.descart = descart_->text();
    // A figure that cannot be read becomes 0 here and stops nothing; Comando checks the boxes
    // before it lets a save begin.
    o.unidades = ui::CifraOCero(cantidad_);
    o.fecha = fechaOrden_->date();
    o.estado = estado_->currentIndex();
    // Cuts the code out of "code description"; a code typed by hand is taken the same way.
    o.almacenDestino = almDest_->currentText().left(4);
    o.totalObra = ui::CifraOCero(mObra_);
    o.totalPrima = ui::CifraOCero(mPrima_);
    o.total = ui::CifraOCero(totProd_);
    o.cliente = cliCodigo_->text().trimmed();
    o.nombreCliente = cliNombre_->text();
    o.cierre = fechaCierre_->date();
    // The last row is the blank one for typing and is not part of the order.
    for (int f = 1; f <= reja_->Rows() - 2; ++f)
        o.lineas.push_back({reja_->TextMatrix(f, RArticulo), reja_->TextMatrix(f, REscan),
                            reja_->TextMatrix(f, RDescripcion), reja_->CifraCelda(f, RCantidad).value_or(0),
                            reja_->CifraCelda(f, RPrecio).value_or(0), reja_->CifraCelda(f, RTotal).value_or(0),
                            reja_->TextMatrix(f, RAlmacen)});
    const int anio = sesion().EjercicioActivo.toInt();
    for (int f = 1; f <= operGrid_->Rows() - 2; ++f) {
        // An hour is stored as a time on day zero, and a blank cell as an empty moment, so it does
        // not turn into midnight.
        auto momento = [this, f](int col) {
            const auto h = hora(*operGrid_, f, col);
            return h ? QDateTime(kDiaCero.date(), *h) : QDateTime();
        };
        // The minutes the row was worked out with, or read with.
        const QVariant minutos = operGrid_->CellData(f, OHoras);
        o.tiempos.push_back({operGrid_->TextMatrix(f, OCodigo), operGrid_->CifraCelda(f, OPrecio).value_or(0),
                             momento(OHoraIni), momento(OHoraFin), dia(*operGrid_, f, ODiaIni, anio),
                             dia(*operGrid_, f, ODiaFin, anio),
                             minutos.isValid() ? kDiaCero.addSecs(minutos.toLongLong() * 60) : QDateTime(),
                             operGrid_->CifraCelda(f, OImporte).value_or(0), operGrid_->TextMatrix(f, OTarea)});
    }
    // Both come from the reading and tell data::GuardaOrden which stored order, if any, this one
    // started from.
    o.cargada = cargada_;
    o.huella = huella_;
    // A company that never set its quantity decimals reads 0: the two
    // decimals the orders always kept.
    const int decimales = int(session::estado().DecimalesCantidades);
    o.decimalesCantidad = decimales > 0 ? decimales : 2;
    return o;
}

namespace {

// Runs a save or deletion of the order; a refusal or a failure is told and
// leaves the window as it was.
bool sinFallo(const std::function<void()> &accion, const QString &fallo)
{
    try {
        accion();
        return true;
    } catch (const data::OrdenRechazada &e) {
        // A refusal already carries its whole text, while a database error goes into the %1 of the
        // caller's message.
        ui::dialogos().MsgBox(e.texto(), ui::vbInformation, kTitulo);
    } catch (const dao::Error &e) {
        ui::dialogos().MsgBox(fallo.arg(e.description()), ui::vbInformation, kTitulo);
    }
    return false;
}

} // namespace

void FOrdenes::Comando(const QString &clave)
{
    if (clave == QLatin1String("NUEVO"))
        nuevo();
    else if (clave == QLatin1String("GRABAR") && ui::CajasAdmitidas(this))
        grabar();
    else if (clave == QLatin1String("DESBLOQUEAR"))
        desbloquear();
    else if (clave == QLatin1String("BORRAR"))
        borrar();
    else if (clave == QLatin1String("PROCE"))
        procesar();
    else if (clave == QLatin1String("IMPRIMIR")) {
        FIpProd impresion(this);
        impresion.exec();
    } else if (clave == QLatin1String("SALIR"))
        close();
}

void FOrdenes::nuevo()
{
    if (!dejaLaOrden(QStringLiteral("La orden tiene cambios que no se han grabado. ¿Desea grabarla antes de empezar "
                                    "una nueva?")))
        return;
    proponNueva();
}

// Only splits the new key into its prefix label and number box. On failure the user has been told,
// false comes back and both stay as they were.
bool FOrdenes::tomaNumeroNuevo()
{
    return sinFallo(
        [this] {
            const QString n = data::NuevoNumeroOrden();
            codOrden_->setText(n.left(2));
            orden_->setText(n.mid(2));
        },
        QStringLiteral("No se ha podido tomar un número de orden: %1"));
}

// Asks nothing, which is why nuevo asks first, and why borrar can call it once the order is gone.
// The reset comes before the number because it empties the number box.
void FOrdenes::proponNueva()
{
    IniProduccion();
    tomaNumeroNuevo();
    ArticuloMateriaPrima(true);
    tab_->setEnabled(true);
    tomaComoSinCambios();
}

void FOrdenes::ArticuloMateriaPrima(bool nueva)
{
    const QString articulo = LeeArticuloMateriaPrima();
    // With a fixed article the box turns read-only, and only a new order is given that article, so
    // a stored order made with another one keeps it.
    const bool fijo = articulo != QLatin1String("-1");
    codart_->setReadOnly(fijo);
    if (fijo && nueva)
        codart_->setText(articulo);
}

void FOrdenes::Image7_Click()
{
    // Tests with isVisibleTo and not isVisible, which would say no whenever the window itself is
    // not on screen.
    escandallo_->setVisible(!escandallo_->isVisibleTo(this));
    image7_->setIcon(style()->standardIcon(escandallo_->isVisibleTo(this) ? QStyle::SP_TitleBarShadeButton
                                                                          : QStyle::SP_TitleBarUnshadeButton));
}

void FOrdenes::Image8_Click()
{
    stock_->setVisible(!stock_->isVisibleTo(this));
    image8_->setIcon(style()->standardIcon(stock_->isVisibleTo(this) ? QStyle::SP_TitleBarShadeButton
                                                                     : QStyle::SP_TitleBarUnshadeButton));
}

void FOrdenes::avisaCierre()
{
    const int ejercicio = sesion().EjercicioActivo.toInt();
    const QDate cierre = fechaCierre_->date();
    // Without an active year, which reads as 0, there is nothing to compare and no warning shows.
    // With 2023 active, a date in January 2024 brings it up.
    avisoCierre_->setVisible(ejercicio > 0 && cierre.isValid() && cierre.year() != ejercicio);
    // Asked relative to this window because the date is also set while the window is still hidden,
    // and the text has to be ready by then.
    if (avisoCierre_->isVisibleTo(this))
        avisoCierre_->setText(
            TextoCierreOtroAno.arg(cierre.toString(QStringLiteral("dd/MM/yyyy"))).arg(ejercicio).arg(cierre.year()));
}

// Returns true only when the order was stored. dejaLaOrden passes that on, so a failed save keeps
// the order on screen.
bool FOrdenes::grabar()
{
    if (orden_->text().trimmed().isEmpty()) {
        // An order typed without a number takes the next one, as Nuevo gives it.
        if (!hayOrdenTecleada()) {
            ui::dialogos().MsgBox(QStringLiteral("No hay ninguna orden que grabar: escriba su número, o pulse Nuevo "
                                                 "para tomar el siguiente, y después el artículo que fabrica."),
                                  ui::vbInformation, kTitulo);
            return false;
        }
        // The number has to be in its box before OrdenMostrada runs, since the order's key is read
        // from there.
        if (!tomaNumeroNuevo())
            return false;
    }
    const QString numero = numeroOrden();
    if (!sinFallo([this] { data::GuardaOrden(OrdenMostrada()); },
                  QStringLiteral("No se ha podido grabar la orden: %1")))
        return false;
    ui::AvisaGrabado(this, QStringLiteral("Orden de producción %1 grabada.").arg(numero));
    // Once stored, the window goes back to an empty order with the focus on its number, ready for
    // the next one.
    IniProduccion();
    orden_->setFocus();
    return true;
}

void FOrdenes::borrar()
{
    // An order that has moved stock is deleted only by an administrator, as
    // only an administrator unlocks it.
    const std::optional<data::OrdenProduccion> guardada = ordenGuardada();
    // A pending order can be deleted by any user. An order that was never stored, or cannot be
    // read, skips this check and the two below.
    if (guardada && guardada->estado != data::Pendiente && !session::EsAdministrador(sesion().UsuarioActivo)) {
        ui::dialogos().MsgBox(QStringLiteral("No tiene permisos para eliminar la orden"), ui::vbInformation, kTitulo);
        return;
    }
    if (guardada && data::OrdenEnPeriodoBloqueado(*guardada)) {
        ui::dialogos().MsgBox(data::TextoPeriodoBloqueado.arg(guardada->numero, QStringLiteral("eliminar")),
                              ui::vbInformation, kTitulo);
        return;
    }
    // Said before anything is asked: an invoiced note keeps its order.
    if (guardada) {
        if (const QString motivo = MotivoOrdenNoBorrable(guardada->numero); !motivo.isEmpty()) {
            ui::dialogos().MsgBox(motivo, ui::vbInformation, kTitulo);
            return;
        }
    }
    // The order's delivery note goes with it: the question names it.
    if (ui::dialogos().MsgBox(PreguntaBorraOrden(numeroOrden()), ui::vbCritical | ui::vbYesNo, kTitulo)
        != ui::vbYes)
        return;
    QString aviso;
    bool borrada = false;
    // There are three ways out: an error or refusal already told by sinFallo, a false result with
    // an optional text in aviso, and true when the order is gone.
    if (!sinFallo([&] { borrada = BorraOrdenConAlbaran(numeroOrden(), &aviso); },
                  QStringLiteral("No se ha podido eliminar la orden: %1")))
        return;
    if (!borrada) {
        if (!aviso.isEmpty())
            ui::dialogos().MsgBox(aviso, ui::vbInformation, kTitulo);
        return;
    }
    // The deleted order must not stay on screen, where saving would store it again, so a new one
    // is proposed without asking about changes.
    proponNueva();
}

void FOrdenes::procesar()
{
    if (orden_->text().trimmed().isEmpty())
        return;
    // The order is saved as it stands, whatever follows.
    const QString numero = numeroOrden();
    if (!sinFallo([this] { data::GuardaOrden(OrdenMostrada()); }, QStringLiteral("No se ha podido grabar la orden: %1")))
        return;
    // The save may have changed what is stored, so the order's state and huella_ are taken again
    // from the file. A later save then starts from this version, and dejaLaOrden finds nothing
    // unsaved.
    if (const auto guardada = ordenGuardada()) {
        cargada_ = true;
        huella_ = guardada->huella;
        estadoMostrado_ = guardada->estado;
        tomaComoSinCambios();
    }
    // Built after that refresh, so it carries the new huella_ and counts as a stored order.
    const data::OrdenProduccion orden = OrdenMostrada();
    // The order has already been saved by now; a reason here only stops the delivery note.
    if (const QString motivo = MotivoSinAlbaran(orden); !motivo.isEmpty()) {
        ui::dialogos().MsgBox(motivo, ui::vbInformation, kTitulo);
        return;
    }
    // One note window at a time: one still open is filled again, from this
    // order, with nothing of what it held before.
    IMFACProduccion *nota = nota_;
    if (nota) {
        nota->LimpiaDocumento();
        // Emptying the document also concerns the series box, so the series is put back before the
        // new order's number.
        FijaCaja(nota->Doc(), QStringLiteral("cText74"), nota->SerieDocumento());
        nota->FijaNumeroOrden(numero);
    } else {
        nota = new IMFACProduccion(numero, window());
        nota->setWindowFlag(Qt::Window);
        // Closing the window deletes it, so the pointer must not be used after close().
        nota->setAttribute(Qt::WA_DeleteOnClose);
        nota->Carga(QStringLiteral("ALBA"));
    }
    QString aviso;
    bool lista = false;
    try {
        lista = PreparaAlbaranDeOrden(nota->Doc(), orden, &aviso);
    } catch (const dao::Error &e) {
        // A failure is kept in aviso, so that it leaves by the same path as a note that could not
        // be prepared.
        aviso = QStringLiteral("No se ha podido preparar el albarán de la orden: %1").arg(e.description());
    }
    if (!lista) {
        // The note is dropped unseen; the order stays on screen.
        nota->FijaOrdenes(nullptr);
        // Closed first and told afterwards; with delete on close, nota is not used again from here
        // on.
        nota->close();
        if (!aviso.isEmpty())
            ui::dialogos().MsgBox(aviso, ui::vbInformation, kTitulo);
        return;
    }
    nota->MuestraAvisoPrecio(AvisoPrecioAlbaran(orden));
    // A new note is remembered only once it has been filled, so one dropped above is never kept
    // here.
    nota_ = nota;
    nota->FijaOrdenes(this);
    nota->showMaximized();
    nota->raise();
    nota->activateWindow();
}

void FOrdenes::desbloquear()
{
    // Goes by the stored state, not by the list on screen: only an order stored as under way or
    // finished needs unlocking.
    const std::optional<data::OrdenProduccion> guardada = ordenGuardada();
    if (!guardada || (guardada->estado != data::EnCurso && guardada->estado != data::Finalizado)) {
        ui::dialogos().MsgBox(QStringLiteral("No es necesario desbloquear la orden"), ui::vbInformation, kTitulo);
        return;
    }
    if (!session::EsAdministrador(sesion().UsuarioActivo)) {
        ui::dialogos().MsgBox(QStringLiteral("No tiene permisos para desbloquear la orden"), ui::vbInformation,
                              kTitulo);
        return;
    }
    if (data::OrdenEnPeriodoBloqueado(*guardada)) {
        ui::dialogos().MsgBox(data::TextoPeriodoBloqueado.arg(guardada->numero, QStringLiteral("desbloquear")),
                              ui::vbInformation, kTitulo);
        return;
    }
    // Only makes the widgets usable again. Nothing is written, and cambioEstado still refuses a
    // state below the stored one.
    BloqueaOrden(false);
    ui::dialogos().MsgBox(QStringLiteral("Orden Desbloqueada"), ui::vbInformation, kTitulo);
}

} // namespace torvex::produccion
