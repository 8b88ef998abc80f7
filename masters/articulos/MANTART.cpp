/*
 * Builds and drives the article maintenance window: the constructor makes the boxes, lists and
 * grids, one builder per tab lays them out, and cargaVentana fills the lists and applies the
 * company's settings and the user's options. Commands from buttons and the list bar meet in
 * ListItemClick, except that a button's New and Exit take a shorter road in Orden. An article
 * comes in by the code box: entering it clears the window and locks the tabs, leaving it completes
 * and reads the code, and entering the description unlocks the tabs. Two one-shot flags,
 * desdeDocumento_ and codigoEntregado_, tell the entering rule that the program put the code there
 * and it must stay. Field rules that depend on gaining or losing the focus run from eventFilter.
 */
#include "masters/articulos/MANTART.h"

#include "data/companias/Empresas.h"
#include "data/maestros/Simbologias.h"
#include "documents/motor/Conversiones.h"
#include "documents/motor/PrecioLinea.h"
#include "masters/articulos/FichaArticulo.h"
#include "masters/marco/ImagenMaestro.h"
#include "masters/marco/PiezasMaestro.h"
#include "masters/marco/SalidaSinGuardar.h"
#include "platform/core/Codigos.h"
#include "platform/core/Paso.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Error.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/Formats.h"
#include "platform/ui/Toma.h"
#include "platform/ui/VigiaCifras.h"
#include "platform/ui/SideBar.h"
#include "platform/ui/SideBarGroup.h"
#include "platform/ui/grid/FlexGrid.h"
#include "session/busqueda/ValoresBusqueda.h"
#include "session/mando/TerminalesAbiertos.h"

#include <QApplication>
#include <QButtonGroup>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

#include <cmath>
#include <functional>
#include <utility>

namespace torvex::masters {

namespace {

const QString TituloVentana = QStringLiteral("TorVex.- Mantenimiento de Articulos");

// Gives the base window its fixed description. Two values are repeated elsewhere and must stay
// equal: claveNuevo is the "NUEVA" that ListItemClick compares, and tipoBusqueda is the 11 that
// buscaArticulo passes to the search.
DatosMaestro datos()
{
    return {
        .formulario = QStringLiteral("MANTART"),
        .titulo = QStringLiteral("  Mantenimiento de Artículos"),
        .grupo = QStringLiteral("Artículos"),
        .claveNuevo = QStringLiteral("NUEVA"),
        .tipoBusqueda = 11,
        .plantilla = QStringLiteral("Tarifa por familias.rpt"),
        .tituloListado = QStringLiteral("Tarifas de precios por familias"),
        .bases = {QStringLiteral("FAMILIAS DE ARTICULOS.mdb"), QStringLiteral("ARTICULOS.mdb"),
                  QStringLiteral("Imagenes.MDB")},
        .paginaAyuda = QStringLiteral("html\\torv5igj.htm"),
        .tituloMensajes = TituloVentana,
        .preguntaBorrado = QStringLiteral("El Artículo seleccionado será eliminado. ¿Está seguro?"),
        .avisoEnUso = QString(),
        .claseCodigo = QStringLiteral("artículo"),
    };
}

QLabel *etiqueta(const QString &texto, QWidget *padre)
{
    return new QLabel(texto, padre);
}

} // namespace

// The order matters: the fields are made first because the tab builders only place them, the
// connections follow once the pages exist, and cargaVentana comes last because it fills widgets
// that the builders themselves make, such as medida_.
MANTART::MANTART(QWidget *padre) : VentanaMaestro(datos(), padre)
{
    // A maximum of 0 leaves the line edit's own limit in place. The box starts as a child of the
    // window, and the layout that receives it later moves it to its page, so a box that no builder
    // places would float over the window.
    const auto caja = [this](const char *nombre, int maximo = 0, bool derecha = false) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nombre));
        if (maximo > 0)
            e->setMaxLength(maximo);
        if (derecha)
            e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return e;
    };
    const auto marca = [this](const char *nombre, const QString &texto) {
        auto *c = new QCheckBox(texto, this);
        c->setObjectName(QString::fromLatin1(nombre));
        return c;
    };
    const auto rejilla = [this](const char *nombre) {
        auto *g = new ui::FlexGrid(this);
        g->setObjectName(QString::fromLatin1(nombre));
        return g;
    };
    const auto lista = [this](const char *nombre) {
        auto *c = new QComboBox(this);
        c->setObjectName(QString::fromLatin1(nombre));
        return c;
    };

    ICCODIGO_ = caja("ICCODIGO");
    ICDESCRIPCION_ = caja("ICDESCRIPCION");
    LimitaEntrada(ICDESCRIPCION_, 50, QStringLiteral("Descripción"), TituloVentana);
    Text2_ = caja("Text2", 35);
    Text1_ = new QPlainTextEdit(this);
    Text1_->setObjectName(QStringLiteral("Text1"));
    // Without this, Tab would write a tab character into the notes instead of moving on to the
    // next field.
    Text1_->setTabChangesFocus(true);
    CCODFAMILIA_ = caja("CCODFAMILIA", 4);
    CDESFAMILIA_ = caja("CDESFAMILIA", 35);
    Combo1_ = lista("Combo1");
    CPRECIOMEDCOSTE_ = caja("CPRECIOMEDCOSTE", 0, true);
    CPRECULTCOMPRA_ = caja("CPRECULTCOMPRA", 0, true);
    CSTOCKMINIMO_ = caja("CSTOCKMINIMO", 0, true);
    CSTOCKMAXIMO_ = caja("CSTOCKMAXIMO", 0, true);
    CSTOCK_ = caja("CSTOCK", 0, true);
    CSTOCKVENTA_ = caja("CSTOCKVENTA", 0, true);
    Text6_ = caja("Text6", 0, true);
    CTASAPUNTVERDE_ = caja("CTASAPUNTVERDE", 0, true);
    Text5_ = caja("Text5", 35);
    CPRECIOTPV_ = caja("CPRECIOTPV", 0, true);
    CDTOTPV_ = caja("CDTOTPV", 0, true);
    Check1_ = marca("Check1", QStringLiteral("Activar"));
    unidmedidas_ = rejilla("unidmedidas");
    vsFlexGrid1_ = rejilla("vsFlexGrid1");
    vsFlexGrid2_ = rejilla("vsFlexGrid2");
    vsFlexGrid3_ = rejilla("vsFlexGrid3");
    vsFlexGrid4_ = rejilla("vsFlexGrid4");
    CNUMEROSERIE_ = marca("CNUMEROSERIE", QStringLiteral("Números de Serie"));
    CCONTROLSTOCKNUM_ = marca("CCONTROLSTOCKNUM", QStringLiteral("Control de Stock por número serie"));
    CPORLOTES_ = marca("CPORLOTES", QStringLiteral("Por Lotes"));
    CFECHACADUCIDAD_ = marca("CFECHACADUCIDAD", QStringLiteral("Por Fecha de Caducidad"));
    CMATERIAPRIMA_ = marca("CMATERIAPRIMA", QStringLiteral("Materia Prima"));
    CSERVICIO_ = marca("CSERVICIO", QStringLiteral("Es un servicio"));
    CARTICULOOBSOLETO_ = marca("CARTICULOOBSOLETO", QStringLiteral("Artículo obsoleto"));
    CARTICULPUBLICABLE_ = marca("CARTICULPUBLICABLE", QStringLiteral("Pub. en Internet"));
    CEXLUSIVOINTERNET_ = marca("CEXLUSIVOINTERNET", QStringLiteral("Exc. Pub. Internet"));
    CFACTURPERIODICA_ = marca("CFACTURPERIODICA",
                              QStringLiteral("Si el artículo se debe facturar períodicamente, se codificará como..."));
    CDIASCADUCIDAD_ = caja("CDIASCADUCIDAD", 4);
    CDIASGARANTIA_ = caja("CDIASGARANTIA");
    // What the card's figures take: prices and costs to the decimals a price
    // keeps, units of stock (what there is, of either sign), rates, days.
    for (QLineEdit *c : {CPRECIOMEDCOSTE_, CPRECULTCOMPRA_, CTASAPUNTVERDE_, CPRECIOTPV_})
        ui::LeeComo(c, ui::Importe(ui::DecimalesMaximos));
    for (QLineEdit *c : {CSTOCKMINIMO_, CSTOCKMAXIMO_})
        ui::LeeComo(c, ui::Cantidad(ui::DecimalesMaximos));
    for (QLineEdit *c : {CSTOCK_, CSTOCKVENTA_, Text6_})
        ui::LeeComo(c, ui::Cantidad(ui::DecimalesMaximos, true));
    ui::LeeComo(CDTOTPV_, ui::Porcentaje(2));
    ui::LeeComo(CDIASCADUCIDAD_, ui::Entero(0, 9999));
    ui::LeeComo(CDIASGARANTIA_, ui::Entero(0, 99999));
    // The family, the manufacturer and the supplier are looked up once their
    // code is typed, however the box is left; a blank code looks nothing up.
    const auto lee = [](std::function<void()> lectura) {
        // Wraps a lookup as the check that LeeCodigo wants. It returns true whether or not the
        // lookup finds anything, so an unknown code does not hold the user in the box; the lookup
        // is copied into the lambda because it runs long after the constructor has ended.
        return [lectura](const QString &codigo) {
            if (!codigo.isEmpty())
                lectura();
            return true;
        };
    };
    ui::LeeCodigo(CCODFAMILIA_, ui::Codigo(QStringLiteral("familia"), 4), lee([this] { LEERFAMILIAS(); }));
    CCODFABRICANTE_ = caja("CCODFABRICANTE", 4);
    CDESCRIFABRICANTE_ = caja("CDESCRIFABRICANTE", 35);
    CFECHAALTA_ = caja("CFECHAALTA");
    CFECHABAJA_ = caja("CFECHABAJA");
    for (QLineEdit *f : {CFECHAALTA_, CFECHABAJA_}) {
        // With this mask the separators are part of the text: the text() of a box with no date is
        // "//", not an empty string, so a test with isEmpty() does not detect a missing date.
        f->setInputMask(QStringLiteral("99/99/9999;_"));
        ui::LeeComo(f, ui::Fecha());
    }
    ui::LeeCodigo(CCODFABRICANTE_, ui::Codigo(QStringLiteral("fabricante"), 4), lee([this] { LEERFABRICANTES(); }));
    CPROVEEDOR_ = caja("CPROVEEDOR", 10);
    ui::LeeCodigo(CPROVEEDOR_, ui::Codigo(QStringLiteral("proveedor"), 10), lee([this] { LeeProveedor(); }));
    CPROVEEDORNOMBRE_ = caja("CPROVEEDORNOMBRE");
    txtReferenciaArticulo_ = caja("txtReferenciaArticulo", 25);
    txtReferenciaArticulo_->setToolTip(QStringLiteral(
        "Haga click en el interrogante para comprobación de referencia y generación del dígito de control"));
    cmbSimbologias_ = lista("cmbSimbologias");
    Text3_ = caja("Text3", 50);
    CCUENTADEVENTAS_ = caja("CCUENTADEVENTAS");
    CCUENTADECOMPRAS_ = caja("CCUENTADECOMPRAS");
    for (int i = 0; i < 4; ++i) {
        // Made without a name because the name depends on the index: element 0 is CLIBRE1 and
        // element 3 is CLIBRE4, one more than its place in the array.
        CLIBRE_[i] = caja("");
        CLIBRE_[i]->setObjectName(QStringLiteral("CLIBRE%1").arg(i + 1));
        CLIBRE_[i]->setText(QStringLiteral("Campo de usuario (libre)"));
        CCAMPOLIBREDES_[i] = caja("");
        CCAMPOLIBREDES_[i]->setObjectName(QStringLiteral("CCAMPOLIBREDES%1").arg(i + 1));
    }
    CFACTURARCADA_ = lista("CFACTURARCADA");
    CAPARTIRMES_ = caja("CAPARTIRMES", 2);
    ui::LeeComo(CAPARTIRMES_, ui::Entero(1, 12));
    // Names, descriptions, references and notes as typed.
    for (QLineEdit *c : {Text2_, CDESFAMILIA_, Text5_, CDESCRIFABRICANTE_, CPROVEEDORNOMBRE_, txtReferenciaArticulo_, Text3_})
        ui::LeeTexto(c);
    for (int i = 0; i < 4; ++i) {
        ui::LeeTexto(CLIBRE_[i]);
        ui::LeeTexto(CCAMPOLIBREDES_[i]);
    }
    ui::LeeTexto(Text1_);
    opcionesPeriodicas_ = new QButtonGroup(this);
    static const char *const periodicas[] = {"Fijo.- Todos los períodos mismo importe.",
                                             "Requiere actualizar el importe en cada periodo.",
                                             "Variable.- Desaparecerá en factura automática.",
                                             "Tabla.- Necesita actualizar unidades tabla."};
    for (int i = 0; i < 4; ++i) {
        CFACPERFIJO_[i] = new QRadioButton(QString::fromUtf8(periodicas[i]), this);
        CFACPERFIJO_[i]->setObjectName(QStringLiteral("CFACPERFIJO_%1").arg(i));
        // The explicit id makes the group's checked id equal to the index in CFACPERFIJO_, from 0
        // to 3. Without it Qt would hand out negative ids of its own. The order of the texts above
        // is therefore the meaning of each number.
        opcionesPeriodicas_->addButton(CFACPERFIJO_[i], i);
    }
    Combo2_ = lista("Combo2");
    imagen_ = new ImagenMaestro(QStringLiteral("&Agregar Imagen"), this);
    imagen_->menuin()->setObjectName(QStringLiteral("menuart"));
    // The menu's actions are taken by position, adding first and removing second, so the names
    // depend on ImagenMaestro keeping that order and having at least two entries.
    imagen_->menuin()->actions().at(0)->setObjectName(QStringLiteral("agrega"));
    imagen_->menuin()->actions().at(1)->setObjectName(QStringLiteral("elimina"));
    imagen_->Label3()->hide();
    imagen_->setObjectName(QStringLiteral("SSPanel4"));

    QToolButton *Picture3 = BotonLupa(QStringLiteral("Picture3"), this);
    // Numbers are shown with two decimals when a box is left by key.
    setMascaraNumeros(QStringLiteral("#,##0.00"));
    FijaCajas(ICCODIGO_, nullptr, ICDESCRIPCION_);
    // This length is also the width that AlSalirCodigo completes a code to and the one duplica
    // asks for, through maxLength(). The cut to ten characters in duplica is written apart and has
    // to change with it.
    ICCODIGO_->setMaxLength(10);
    connect(Picture3, &QToolButton::clicked, this, [this] { buscaArticulo(); });

    // The list bar's own items, between "&Listado" and "Ayuda".
    if (ui::SideBarGroup *g = BarraLateral()->Groups(1)) {
        const QIcon icono = style()->standardIcon(QStyle::SP_FileDialogContentsView);
        // The first argument is the key that ListItemClick compares; a key changed here without
        // its branch there leaves an entry that does nothing when clicked.
        g->Add(QStringLiteral("PLAN"), QStringLiteral("V&entas/Artículo"), icono, 5);
        g->Add(QStringLiteral("DATOS"), QStringLiteral("&Inicializar"), style()->standardIcon(QStyle::SP_BrowserReload), 6);
        g->Add(QStringLiteral("AVANZAR"), QStringLiteral("Avanzar"), style()->standardIcon(QStyle::SP_ArrowForward), 7);
        g->Add(QStringLiteral("ATRAS"), QStringLiteral("Atras"), style()->standardIcon(QStyle::SP_ArrowBack), 8);
        g->Add(QStringLiteral("DUPLICAR"), QStringLiteral("Duplicar"), style()->standardIcon(QStyle::SP_FileLinkIcon), 9);
    }
    // The button stays hidden and serves as the target of an Alt key. The shortcut belongs to the
    // window and not to the button, because a shortcut whose parent is hidden does not fire, while
    // click() still works on a hidden button that is enabled.
    const auto boton = [this](const char *nombre, const QString &texto, Qt::Key tecla, std::function<void()> accion) {
        auto *b = new QPushButton(texto, this);
        b->setObjectName(QString::fromLatin1(nombre));
        // Keeps Enter in a field from pressing this button as a dialog's default.
        b->setAutoDefault(false);
        b->hide();
        connect(b, &QPushButton::clicked, this, accion);
        auto *atajo = new QShortcut(QKeySequence(Qt::ALT | tecla), this);
        connect(atajo, &QShortcut::activated, b, &QPushButton::click);
        return b;
    };
    Command6_ = boton("Command6", QStringLiteral("&Inicializar"), Qt::Key_I, [this] { nuevaFicha(); });
    // SSTab1_ does not exist yet at this point; the lambda captures the window and reads the
    // member when clicked, by which time the tabs are built.
    Command7_ = boton("Command7", QStringLiteral("V&entas"), Qt::Key_E, [this] { SSTab1_->setCurrentIndex(3); });

    SSTab1_ = new QTabWidget(this);
    SSTab1_->setObjectName(QStringLiteral("SSTab1"));
    // The order of these calls fixes the tab numbers used elsewhere: 3 is the sales page in
    // alCambiarTab, Command7_ and the "PLAN" entry, and 4 is the entries page. A tab inserted
    // before them would shift both.
    SSTab1_->addTab(fichaPrincipal(), QStringLiteral("&Ficha"));
    SSTab1_->addTab(caracteristicas(), QStringLiteral("&Características"));
    SSTab1_->addTab(personal(), QStringLiteral("&Personal"));
    SSTab1_->addTab(ventas(), QStringLiteral("&Ventas por artículo"));
    SSTab1_->addTab(entradas(), QStringLiteral("Entradas"));
    // Connected after the pages are added, since adding the first page already changes the current
    // tab and would be reported here.
    connect(SSTab1_, &QTabWidget::currentChanged, this, &MANTART::alCambiarTab);

    auto *g = new QGridLayout(AreaCampos());
    g->addWidget(etiqueta(QStringLiteral("Código"), this), 0, 0);
    g->addLayout(FilaCodigo(ICCODIGO_, Picture3, 1600), 0, 1);
    g->addWidget(etiqueta(QStringLiteral("Descripción"), this), 0, 2);
    g->addWidget(ICDESCRIPCION_, 0, 3);
    g->addWidget(SSTab1_, 1, 0, 1, 4);
    g->setColumnStretch(3, 1);
    g->setRowStretch(1, 1);
    for (QWidget *w : {static_cast<QWidget *>(imagen_), static_cast<QWidget *>(imagen_->Picture1())})
        ApagaLuzSobre(w);

    connect(CSTOCK_, &QLineEdit::textChanged, this, &MANTART::alCambiarStock);
    // textEdited comes just from the user's typing, whereas textChanged above also comes from
    // setText. Figures that the program writes into the box therefore do not count as typed stock.
    connect(CSTOCK_, &QLineEdit::textEdited, this, [this] { existenciasTecleadas_ = true; });
    // Keeps the figure as the user typed it, before the box is rewritten in the price mask on
    // leaving. eventFilter takes it from here to decide whether to warn about decimals.
    connect(CPRECIOTPV_, &QLineEdit::textEdited, this, [this] { precioTpvTecleado_ = ui::CifraDe(CPRECIOTPV_); });
    for (QLineEdit *c : {CSTOCK_, Text6_})
        connect(c, &QLineEdit::editingFinished, this, &MANTART::reflejaExistencias);
    // Stock less the minimum, worked out; what is stored follows the warehouses.
    CSTOCKVENTA_->setReadOnly(true);
    connect(CSTOCKMINIMO_, &QLineEdit::textChanged, this, &MANTART::alCambiarStock);
    connect(CFACTURPERIODICA_, &QCheckBox::stateChanged, this, &MANTART::alCambiarPeriodica);
    // textChanged also fires when the program writes the name, so the flag keeps a name written
    // during a supplier read from starting another read. With no supplier code, the name is free
    // text and nothing is looked up.
    connect(CPROVEEDORNOMBRE_, &QLineEdit::textChanged, this, [this] {
        if (!leyendoProveedor_ && !CPROVEEDOR_->text().trimmed().isEmpty())
            LeeProveedor();
    });
    // activated answers the user's choice and not setCurrentIndex, so nuevaFicha can put the list
    // back on its first entry without loading the statistics again.
    connect(Combo2_, &QComboBox::activated, this, [this] { CARGOCONTABILIDAD(); });
    connect(vsFlexGrid2_, &ui::FlexGrid::AfterEdit, this, &MANTART::alEditarStock);
    connect(vsFlexGrid3_, &ui::FlexGrid::AfterEdit, this, &MANTART::alEditarTarifa);
    // A tariff's first row is its margin over the cost, which may pass 100:
    // said as each cell is reached and as its edit opens.
    connect(vsFlexGrid3_, &ui::FlexGrid::RowColChange, this, &MANTART::tomaDeTarifa);
    connect(vsFlexGrid3_, &ui::FlexGrid::BeforeEdit, this, [this](int, int, bool &) { tomaDeTarifa(); },
            Qt::DirectConnection);
    // The slot answers through the bool reference, so it has to run inside the signal's emission:
    // a queued call would come after the grid had already read the answer.
    connect(vsFlexGrid2_, &ui::FlexGrid::BeforeEdit, this,
            [this](int fila, int, bool &cancela) {
                // The total is computed.
                cancela = vsFlexGrid2_->IsSubtotal(fila);
            },
            Qt::DirectConnection);
    connect(unidmedidas_, &ui::FlexGrid::RowColChange, this, &MANTART::alCambiarCeldaMedidas);
    connect(unidmedidas_, &ui::FlexGrid::LostFocus, this, &MANTART::alSalirMedidas);

    QWidget *orden[] = {ICCODIGO_, ICDESCRIPCION_, SSTab1_};
    // Links each widget to the one before it, front to back; setTabOrder needs the pairs made in
    // that order for the chain to hold.
    for (size_t i = 1; i < std::size(orden); ++i)
        setTabOrder(orden[i - 1], orden[i]);
    resize(ui::TwipsAPixeles(14400), ui::TwipsAPixeles(9000, Qt::Vertical));
    cargaVentana();
}

// Lays out the first tab from fields the constructor has already made; calling it before they
// exist would put null pointers into the layouts. The same holds for the other page builders.
QWidget *MANTART::fichaPrincipal()
{
    auto *p = new QWidget(this);
    auto *g = new QGridLayout(p);
    QToolButton *Picture2 = BotonLupa(QStringLiteral("Picture2"), this);
    // The argument chooses the pair of code and name: false for the family here, true for the
    // manufacturer on the characteristics tab. alSalirDescripcionGemela takes the same flag.
    connect(Picture2, &QToolButton::clicked, this, [this] { buscaGemelo(false); });

    g->addWidget(etiqueta(QStringLiteral("Código Proveedor"), p), 0, 0);
    g->addWidget(Text2_, 0, 1);
    g->addWidget(etiqueta(QStringLiteral("Familia"), p), 0, 2);
    auto *familia = new QHBoxLayout;
    CCODFAMILIA_->setFixedWidth(ui::TwipsAPixeles(800));
    familia->addWidget(CCODFAMILIA_);
    familia->addWidget(Picture2);
    familia->addWidget(CDESFAMILIA_, 1);
    g->addLayout(familia, 0, 3);
    // Tab goes from the family's code to its name, past its lookup button.
    setTabOrder(CCODFAMILIA_, CDESFAMILIA_);
    g->addWidget(etiqueta(QStringLiteral("Detalle"), p), 1, 0, Qt::AlignTop);
    Text1_->setMaximumHeight(ui::TwipsAPixeles(700, Qt::Vertical));
    g->addWidget(Text1_, 1, 1, 1, 3);

    auto *precios = new QGroupBox(QStringLiteral("Precios"), p);
    auto *gp = new QGridLayout(precios);
    const std::pair<const char *, QWidget *> filasPrecio[] = {
        {"Tipo de Iva", Combo1_},          {"Medio Coste", CPRECIOMEDCOSTE_}, {"Últ.Compra", CPRECULTCOMPRA_},
        {"Precio para TPV", CPRECIOTPV_}, {"Descuento en TPV", CDTOTPV_},  {"Tasa Pto Verde", CTASAPUNTVERDE_}};
    int f = 0;
    // The label goes in row f and the field in the same row, because f moves on just after the
    // second call has used it: the sale price for TPV, the fourth pair, lands in row 3. The
    // counter goes back to 0 for the stock box, which has a grid of its own.
    for (const auto &[texto, w] : filasPrecio) {
        gp->addWidget(etiqueta(QString::fromUtf8(texto), precios), f, 0);
        gp->addWidget(w, f++, 1);
    }
    auto *stocks = new QGroupBox(QStringLiteral("Stocks"), p);
    stocks->setObjectName(QStringLiteral("SSPanel7"));
    auto *gs = new QGridLayout(stocks);
    const std::pair<const char *, QWidget *> filasStock[] = {
        {"Stock Mín.", CSTOCKMINIMO_}, {"Stock Máx.", CSTOCKMAXIMO_}, {"Existencias", CSTOCK_},
        {"Stock Venta", CSTOCKVENTA_}, {"Exist. Inicial", Text6_}};
    f = 0;
    for (const auto &[texto, w] : filasStock) {
        gs->addWidget(etiqueta(QString::fromUtf8(texto), stocks), f, 0);
        gs->addWidget(w, f++, 1);
    }
    ApagaLuzSobre(stocks);
    for (QLineEdit *c : {CPRECIOMEDCOSTE_, CPRECULTCOMPRA_, CPRECIOTPV_, CDTOTPV_, CTASAPUNTVERDE_, CSTOCKMINIMO_,
                         CSTOCKMAXIMO_, CSTOCK_, CSTOCKVENTA_, Text6_})
        c->setMinimumWidth(ui::TwipsAPixeles(1400));
    auto *medidas = new QGroupBox(QStringLiteral("Pesos y Medidas"), p);
    medidas->setMinimumWidth(ui::TwipsAPixeles(2800));
    auto *gm = new QVBoxLayout(medidas);
    gm->addWidget(Check1_);
    gm->addWidget(unidmedidas_, 1);

    SSTab2_ = new QTabWidget(p);
    SSTab2_->setObjectName(QStringLiteral("SSTab2"));
    // The tariffs must stay as page 0, the one nuevaFicha returns to.
    SSTab2_->addTab(vsFlexGrid3_, QStringLiteral("Tarifas Precios de Venta"));
    SSTab2_->addTab(vsFlexGrid2_, QStringLiteral("Stock Alm."));
    ApagaLuzSobre(SSTab2_);

    auto *medio = new QHBoxLayout;
    medio->addWidget(precios);
    medio->addWidget(stocks);
    medio->addWidget(medidas, 1);
    medio->addWidget(imagen_, 1);
    g->addLayout(medio, 2, 0, 1, 4);
    g->addWidget(etiqueta(QStringLiteral("Ubicación en almacén"), p), 3, 0);
    g->addWidget(Text5_, 3, 1);
    g->addWidget(SSTab2_, 4, 0, 1, 4);
    g->setRowStretch(4, 1);
    g->setColumnStretch(3, 1);
    // Enter goes down the prices, then down the stocks, as they are seen;
    // the stock for sale is worked out and takes no typing.
    CSTOCKVENTA_->setFocusPolicy(Qt::ClickFocus);
    QWidget *orden[] = {Combo1_,      CPRECIOMEDCOSTE_, CPRECULTCOMPRA_, CPRECIOTPV_, CDTOTPV_, CTASAPUNTVERDE_,
                        CSTOCKMINIMO_, CSTOCKMAXIMO_,    CSTOCK_,         Text6_,      Check1_,  unidmedidas_,
                        Text5_,       SSTab2_};
    // Text5_ and the lower tabs come after the measures grid in this chain although they were
    // placed earlier or later in the layouts: the order of the array decides, not the order of
    // creation.
    for (size_t i = 1; i < std::size(orden); ++i)
        setTabOrder(orden[i - 1], orden[i]);
    return p;
}

// Lays out the second tab: control marks, manufacturer, supplier, Internet and barcode. Its lookup
// buttons are made here, while the fields come from the constructor.
QWidget *MANTART::caracteristicas()
{
    auto *p = new QWidget(this);
    auto *g = new QGridLayout(p);
    auto *control = new QGroupBox(QStringLiteral("Control"), p);
    auto *gc = new QGridLayout(control);
    gc->addWidget(CNUMEROSERIE_, 0, 0);
    gc->addWidget(CCONTROLSTOCKNUM_, 1, 0);
    gc->addWidget(CPORLOTES_, 2, 0);
    gc->addWidget(CFECHACADUCIDAD_, 3, 0);
    auto *dias = new QHBoxLayout;
    dias->addWidget(etiqueta(QStringLiteral("Dias"), control));
    dias->addWidget(CDIASCADUCIDAD_);
    gc->addLayout(dias, 3, 1);
    gc->addWidget(CMATERIAPRIMA_, 4, 0);
    gc->addWidget(CSERVICIO_, 5, 0);
    gc->addWidget(CARTICULOOBSOLETO_, 6, 0);
    // Spans two rows so that the control box stands beside both the manufacturer and the supplier.
    g->addWidget(control, 0, 0, 2, 1);

    auto *fabricante = new QGroupBox(QStringLiteral("Fabricante"), p);
    auto *gf = new QGridLayout(fabricante);
    QToolButton *Picture7 = BotonLupa(QStringLiteral("Picture7"), this);
    connect(Picture7, &QToolButton::clicked, this, [this] { buscaGemelo(true); });
    auto *fila = FilaCodigo(CCODFABRICANTE_, Picture7, 700);
    fila->addWidget(CDESCRIFABRICANTE_, 1);
    gf->addLayout(fila, 0, 0, 1, 4);
    gf->addWidget(etiqueta(QStringLiteral("Días de Garantía"), fabricante), 1, 0);
    gf->addWidget(CDIASGARANTIA_, 1, 1);
    gf->addWidget(etiqueta(QStringLiteral("Fechas Alta/Baja:"), fabricante), 2, 0);
    gf->addWidget(CFECHAALTA_, 2, 1);
    gf->addWidget(CFECHABAJA_, 2, 2);
    g->addWidget(fabricante, 0, 1);

    auto *proveedor = new QGroupBox(QStringLiteral("Proveedor"), p);
    auto *gv = new QHBoxLayout(proveedor);
    QToolButton *Picture6 = BotonLupa(QStringLiteral("Picture6"), this);
    connect(Picture6, &QToolButton::clicked, this, [this] { buscaProveedor(); });
    auto *filaProv = FilaCodigo(CPROVEEDOR_, Picture6, 1500);
    filaProv->addWidget(CPROVEEDORNOMBRE_, 1);
    gv->addLayout(filaProv);
    g->addWidget(proveedor, 1, 1);
    // Tab goes from a code straight to its name, past the lookup button, as it does for the
    // family.
    setTabOrder(CCODFABRICANTE_, CDESCRIFABRICANTE_);
    setTabOrder(CPROVEEDOR_, CPROVEEDORNOMBRE_);

    auto *internet = new QGroupBox(QStringLiteral("Internet"), p);
    auto *gi = new QHBoxLayout(internet);
    gi->addWidget(CARTICULPUBLICABLE_);
    gi->addWidget(CEXLUSIVOINTERNET_);
    g->addWidget(internet, 2, 0);

    auto *barras = new QGroupBox(QStringLiteral("Código de barras"), p);
    auto *gb = new QGridLayout(barras);
    auto *Picture4 = new QToolButton(barras);
    Picture4->setObjectName(QStringLiteral("Picture4"));
    Picture4->setText(QStringLiteral("EAN"));
    Picture4->setToolTip(QStringLiteral("Ver prefijo de País (EAN) y Cód. de Empresa (EAN)"));
    connect(Picture4, &QToolButton::clicked, this, [this] { prefijoEan(); });
    auto *Picture5 = new QToolButton(barras);
    Picture5->setObjectName(QStringLiteral("Picture5"));
    Picture5->setText(QStringLiteral("?"));
    Picture5->setToolTip(QStringLiteral("Pulse aquí para comprobar la referencia y generar el dígito de control"));
    connect(Picture5, &QToolButton::clicked, this, [this] { compruebaReferencia(); });
    gb->addWidget(etiqueta(QStringLiteral("Simbología"), barras), 0, 0);
    gb->addWidget(cmbSimbologias_, 0, 1, 1, 3);
    gb->addWidget(etiqueta(QStringLiteral("Referencia"), barras), 1, 0);
    gb->addWidget(txtReferenciaArticulo_, 1, 1);
    gb->addWidget(Picture4, 1, 2);
    gb->addWidget(Picture5, 1, 3);
    gb->addWidget(etiqueta(QStringLiteral("Descripción"), barras), 2, 0);
    gb->addWidget(Text3_, 2, 1, 1, 3);
    g->addWidget(barras, 2, 1);
    g->setRowStretch(3, 1);
    g->setColumnStretch(1, 1);
    return p;
}

QWidget *MANTART::personal()
{
    auto *p = new QWidget(this);
    auto *g = new QGridLayout(p);
    auto *cuentas = new QGroupBox(QStringLiteral("Contabilidad"), p);
    auto *gc = new QGridLayout(cuentas);
    gc->addWidget(etiqueta(QStringLiteral("Cuenta de Ventas"), cuentas), 0, 0);
    gc->addWidget(CCUENTADEVENTAS_, 0, 1);
    gc->addWidget(etiqueta(QStringLiteral("Cuenta de Compras"), cuentas), 1, 0);
    gc->addWidget(CCUENTADECOMPRAS_, 1, 1);
    g->addWidget(cuentas, 0, 0);

    auto *libres = new QGroupBox(QStringLiteral("Campos de usuario"), p);
    auto *gl = new QGridLayout(libres);
    for (int i = 0; i < 4; ++i) {
        gl->addWidget(CLIBRE_[i], i, 0);
        gl->addWidget(CCAMPOLIBREDES_[i], i, 1);
    }
    g->addWidget(libres, 0, 1);

    auto *periodica = new QGroupBox(QStringLiteral("Facturación periódica"), p);
    auto *gp = new QVBoxLayout(periodica);
    gp->addWidget(CFACTURPERIODICA_);
    SSPanel26_ = new QFrame(periodica);
    SSPanel26_->setObjectName(QStringLiteral("SSPanel26"));
    SSPanel26_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto *g26 = new QGridLayout(SSPanel26_);
    // Each option spans the four columns that the sentence in the next row is split into, so long
    // texts do not widen the first column alone.
    for (int i = 0; i < 4; ++i)
        g26->addWidget(CFACPERFIJO_[i], i, 0, 1, 4);
    // This row reads as one sentence around its two fields: invoiced every so many months,
    // starting from a given month.
    g26->addWidget(etiqueta(QStringLiteral("El artículo o servicio se facturará cada"), SSPanel26_), 4, 0);
    g26->addWidget(CFACTURARCADA_, 4, 1);
    g26->addWidget(etiqueta(QStringLiteral("meses. A partir del mes"), SSPanel26_), 4, 2);
    g26->addWidget(CAPARTIRMES_, 4, 3);
    gp->addWidget(SSPanel26_);
    g->addWidget(periodica, 1, 0, 1, 2);
    g->setRowStretch(2, 1);
    return p;
}

// Builds the sales tab: the measure list and the origin list above, and below them two inner pages
// that show the same statistics as a grid and as a chart. Nothing is loaded here; alCambiarTab
// does that when the tab is opened.
QWidget *MANTART::ventas()
{
    auto *p = new QWidget(this);
    auto *l = new QVBoxLayout(p);
    graficobar_ = new QToolBar(p);
    graficobar_->setObjectName(QStringLiteral("graficobar"));
    medida_ = new QComboBox(graficobar_);
    medida_->setObjectName(QStringLiteral("graficobarMedida"));
    graficobar_->addWidget(medida_);
    // Reacts to the user's choice alone, so resetting the measure in nuevaFicha does not draw. The
    // focus then goes to the grid, which keeps the arrow keys from changing the measure again.
    connect(medida_, &QComboBox::activated, this, [this] {
        DibujaGrafico();
        vsFlexGrid1_->setFocus();
    });
    auto *arriba = new QHBoxLayout;
    arriba->addWidget(graficobar_);
    arriba->addStretch(1);
    arriba->addWidget(etiqueta(QStringLiteral("Origen"), p));
    arriba->addWidget(Combo2_);
    l->addLayout(arriba);

    SSTab10_ = new QTabWidget(p);
    SSTab10_->setObjectName(QStringLiteral("SSTab10"));
    SSTab10_->addTab(vsFlexGrid1_, QStringLiteral("Importes"));
    // Made without a parent because the chart view built on the next line takes ownership of it;
    // grafico_ is a plain pointer for drawing and must not be deleted on its own.
    grafico_ = new QChart;
    Graph1_ = new QChartView(grafico_, p);
    Graph1_->setObjectName(QStringLiteral("Graph1"));
    SSTab10_->addTab(Graph1_, QStringLiteral("Gráficos"));
    // The chart is drawn again each time its page is shown, so data loaded while the grid page was
    // in front appears once the user changes over.
    connect(SSTab10_, &QTabWidget::currentChanged, this, [this](int i) {
        if (i == 1)
            DibujaGrafico();
    });
    l->addWidget(SSTab10_, 1);
    return p;
}

// Holds one grid, which CARGOCOMPRAS loads when alCambiarTab sees this tab opened.
QWidget *MANTART::entradas()
{
    auto *p = new QWidget(this);
    auto *l = new QVBoxLayout(p);
    l->addWidget(vsFlexGrid4_);
    return p;
}

void MANTART::cargaVentana()
{
    // Step by step as the window loads; a step that fails leaves the next one.
    leoempresas();
    // Reads the company's two barcode prefixes in a lambda run on the spot. A company that is not
    // found and a read that throws both give nothing, and then prefijoEan_ and empresaEan_ keep
    // what they held while the loading goes on.
    if (const auto e = [&]() -> std::optional<std::pair<QString, QString>> {
            try {
                // Seek searches by the current index, so the index has to be set first. RsEMP is
                // shared: this moves its index and its current record for whoever reads it next.
                data::RsEMP->setIndex(QStringLiteral("INDMENUM"));
                data::RsEMP->Seek(QStringLiteral("="), {sesion().EmpresaActiva.trimmed()});
                if (data::RsEMP->noMatch())
                    return std::nullopt;
                return std::pair{data::RsEMP->value("EMPCODIGOBARRASPREFIJO").toString().trimmed(),
                                 data::RsEMP->value("EMPCODIGOBARRASEMPRESA").toString().trimmed()};
            } catch (const std::exception &) {
                return std::nullopt;
            }
        }()) {
        prefijoEan_ = e->first;
        empresaEan_ = e->second;
    }
    // No limit when the company's account width is not known.
    const int digitos = sesion().DigitosCuenta;
    for (QLineEdit *c : {CCUENTADEVENTAS_, CCUENTADECOMPRAS_}) {
        // 32767 is the line edit's own default limit. For a width of 8 digits the box takes 8
        // characters and figures from 0 to 99999999; an unknown width, or one of 12 digits or
        // more, falls back to the largest figure the program handles.
        c->setMaxLength(digitos > 0 ? digitos : 32767);
        // An account is its number, of as many digits as the company's.
        ui::LeeComo(c, ui::Entero(0, digitos > 0 && digitos < 12 ? std::pow(10.0, digitos) - 1 : ui::CifraMaxima - 1));
    }
    medida_->addItems({QStringLiteral("Unidades"), QStringLiteral("Coste"), QStringLiteral("Ventas"),
                       QStringLiteral("Margen")});
    for (int i = 1; i <= 12; ++i)
        CFACTURARCADA_->addItem(QString::number(i));
    // Index 0 is the entry "1", so the index is always one less than the number of months.
    CFACTURARCADA_->setCurrentIndex(0);
    LeerIVAS();
    // Read after LeerIVAS, when the entries are known; with an empty list the index is -1, which
    // means no choice.
    Combo1_->setCurrentIndex(Combo1_->count() > 0 ? 0 : -1);
    ConfiguraRejas();
    Combo2_->addItems({QStringLiteral("Facturas"), QStringLiteral("Albaranes")});
    Combo2_->setCurrentIndex(0);
    aplicaOpcionesAcceso();
    // Each entry keeps its symbology's number, which the barcode check takes.
    for (const QString &entrada : data::EntradasSimbologias())
        cmbSimbologias_->addItem(entrada, data::CodigoSimbologia(entrada).toInt());
    // Called by hand because the box starts unmarked and no change signal has been sent yet; this
    // brings the periodic panel into line with it.
    alCambiarPeriodica();
    // Clears once the lists and grids are set up, and before a code handed in is written, which
    // would otherwise be lost.
    limpiarticulos();
    // A code handed in by a document that lacks the article.
    const QString entregado = session::busqueda().CodigoACrear.trimmed();
    if (!entregado.isEmpty()) {
        // Raised before AlEntrarCodigo runs at the end of this method. That call then neither
        // clears the code nor locks the tabs, and lowers the flag, so the next entry into the code
        // box behaves as usual.
        desdeDocumento_ = true;
        ICCODIGO_->setText(entregado);
    }
    Carga();
    // The window opens in the code box, whose entering rule runs at once.
    AlEntrarCodigo();
}

// Takes two settings from the active company's record. When the company is not found or the read
// throws, both members keep their earlier values and the window still opens.
void MANTART::leoempresas()
{
    try {
        data::RsEMP->setIndex(QStringLiteral("INDMENUM"));
        data::RsEMP->Seek(QStringLiteral("="), {sesion().EmpresaActiva.trimmed()});
        if (data::RsEMP->noMatch())
            return;
        actualizaPvp_ = data::RsEMP->value("empactualizapvp").toString();
        cuentaVentasHabitual_ = FichaArticulo::CuentaVentasHabitual();
    } catch (const std::exception &) {
    }
}

void MANTART::aplicaOpcionesAcceso()
{
    // Withdrawn commands go from the list bar and their access keys; the
    // record's own rules refuse them on every other path too.
    ui::SideBarGroup *g = BarraLateral()->Groups(1);
    // The command is disabled even when the list bar has no such group, and that is the state
    // ListItemClick asks for before saving or deleting. Removing the entry just takes it out of
    // sight.
    if (!FichaArticulo::PuedeGrabar()) {
        HabilitaComando(Grabar, false);
        if (g)
            g->Remove(QStringLiteral("GRABAR"));
    }
    if (!FichaArticulo::PuedeBorrar()) {
        HabilitaComando(Borrar, false);
        if (g)
            g->Remove(QStringLiteral("BORRAR"));
    }
}

// The meeting point of the list bar, the buttons and the window's own entries, told apart by key;
// a key that matches no branch does nothing.
void MANTART::ListItemClick(const QString &clave)
{
    if (clave == QLatin1String("NUEVA")) {
        nuevaFicha();
        // The next code is proposed after the clearing, which would otherwise take it away.
        // "DATOS" below clears the same way but proposes none.
        ProximoCodigoArticulo();
    } else if (clave == QLatin1String("GRABAR")) {
        // The window is cleared only when EscribeArticulo returns true, so a save that is turned
        // down leaves the user's data on screen. A disabled command stops before anything is
        // written.
        if (ComandoHabilitado(Grabar) && EscribeArticulo())
            limpiarticulos();
    } else if (clave == QLatin1String("BORRAR")) {
        // The guard over the running terminals is asked after the command is known to be enabled,
        // so a user without the right to delete is not troubled with it.
        if (ComandoHabilitado(Borrar) && session::CompruebaTerminalesAbiertos())
            BorraArticulos();
    } else if (clave == QLatin1String("LISTADO")) {
        LISTAR();
    } else if (clave == QLatin1String("PLAN")) {
        // Changing the tab is what loads the statistics, through alCambiarTab. When the sales tab
        // is already in front no change is signalled and nothing is loaded again.
        SSTab1_->setCurrentIndex(3);
    } else if (clave == QLatin1String("DATOS")) {
        nuevaFicha();
    } else if (clave == QLatin1String("AVANZAR") || clave == QLatin1String("ATRAS")) {
        navega(clave == QLatin1String("AVANZAR"));
    } else if (clave == QLatin1String("DUPLICAR")) {
        duplica();
    } else if (clave == QLatin1String("AYUDA")) {
        MuestraAyuda();
    } else if (clave == QLatin1String("SALIR")) {
        sale();
    }
}

// Turns the base window's commands into list-bar keys, so that the checks in ListItemClick hold
// for both origins. New and Exit are the two that depend on where the order came from.
void MANTART::Orden(Comando c, Origen o)
{
    switch (c) {
    case Nuevo:
        // The button only clears; the list bar proposes the next code too.
        if (o == Origen::Boton)
            nuevaFicha();
        else
            ListItemClick(QStringLiteral("NUEVA"));
        break;
    case Grabar:
        ListItemClick(QStringLiteral("GRABAR"));
        break;
    case Borrar:
        ListItemClick(QStringLiteral("BORRAR"));
        break;
    case Listado:
        ListItemClick(QStringLiteral("LISTADO"));
        break;
    case Ayuda:
        ListItemClick(QStringLiteral("AYUDA"));
        break;
    case Salir:
        // The button closes at once; the list bar asks about unsaved data.
        if (o == Origen::Boton)
            close();
        else
            sale();
        break;
    }
}

void MANTART::OrdenPropia(const QString &clave)
{
    ListItemClick(clave);
}

// Puts the window back to its opening state without proposing a code. LISTA entries reset here
// send no activated signal, so no statistics are read.
void MANTART::nuevaFicha()
{
    limpiarticulos();
    // What the window shows of the statistics and the sub-tabs, as it opens.
    SSTab2_->setCurrentIndex(0);
    SSTab10_->setCurrentIndex(0);
    Combo2_->setCurrentIndex(0);
    medida_->setCurrentIndex(0);
    columnaGrafico_ = 1;
}

// Leaves by the list bar: the window closes only if the question about unsaved data, asked for the
// code on screen, is answered in favour.
void MANTART::sale()
{
    if (ConfirmaSalidaSinGuardar(ICCODIGO_->text().trimmed()))
        close();
}

// Loads the sales and the entries when their tab is opened, not when the article is read, so going
// through articles does not wait for them. Each visit loads again. The busy pointer lasts until
// the end of its branch.
void MANTART::alCambiarTab(int indice)
{
    if (indice == 3) {
        PunteroOcupado ocupado;
        CARGOCONTABILIDAD();
    } else if (indice == 4) {
        PunteroOcupado ocupado;
        CARGOCOMPRAS();
    }
}

// Three cases. A code from a document keeps the code and leaves the tabs open; a code delivered by
// the search or by navega keeps the article but locks the tabs; any other entry clears the window
// and locks them. Both flags drop at the end, so each one covers a single entry.
void MANTART::AlEntrarCodigo()
{
    if (!desdeDocumento_) {
        if (!codigoEntregado_)
            limpiarticulos();
        SSTab1_->setEnabled(false);
    }
    desdeDocumento_ = false;
    codigoEntregado_ = false;
}

void MANTART::AlSalirCodigo()
{
    if (ICCODIGO_->text().isEmpty())
        return;
    // The code is completed to the width of the box before LeerArticulos reads it, so that a short
    // code typed by hand is looked up in its full form.
    if (!ICCODIGO_->text().trimmed().isEmpty())
        ICCODIGO_->setText(RELLENACODIGO(ICCODIGO_->text().trimmed(), ICCODIGO_->maxLength()));
    LeerArticulos();
}

// The counterpart of AlEntrarCodigo: the tabs open here, once there is a code. Without one the
// focus goes back to the code box and the tabs stay as they were.
void MANTART::AlEntrarDescripcion()
{
    if (ICCODIGO_->text().trimmed().isEmpty()) {
        ICCODIGO_->setFocus();
        return;
    }
    SSTab1_->setEnabled(true);
}

void MANTART::buscaArticulo()
{
    {
        // The inner block ends the busy pointer before the search opens; otherwise it would stay
        // on while the user chooses.
        PunteroOcupado ocupado;
        limpiarticulos();
        ICCODIGO_->setFocus();
    }
    const QString codigo = EligeEnBusqueda(11, this);
    // An empty answer or "0" means nothing was chosen; the window has been cleared by then and
    // stays so.
    if (codigo.isEmpty() || codigo.trimmed() == QLatin1String("0"))
        return;
    ICCODIGO_->setText(codigo);
    LeerArticulos();
    activateWindow();
    // Keeps the article found from being cleared the next time the code box is entered.
    codigoEntregado_ = true;
    ICDESCRIPCION_->setFocus();
}

// Goes to the next or previous article in code order. With codes 0000000001 and 0000000002 stored,
// advancing from the first reads the second; advancing from the second finds nothing and leaves
// the window cleared.
void MANTART::navega(bool avanza)
{
    // Taken before any clearing, since the neighbour is looked up from the code that was on
    // screen.
    const QString codigo = ICCODIGO_->text().trimmed();
    if (!avanza && codigo.isEmpty())
        limpiarticulos();
    const std::optional<QString> destino = FichaArticulo::Vecino(codigo, avanza);
    if (!codigo.isEmpty())
        limpiarticulos();
    if (!destino)
        return;
    // Raised before the code is written, so that an entry into the code box keeps it. The direct
    // call to AlSalirCodigo then completes and reads the code as if the user had left the box.
    codigoEntregado_ = true;
    ICCODIGO_->setText(destino->trimmed());
    AlSalirCodigo();
}

// Turns the article on screen into a new one under another code: the fields stay, while the stock
// is read again for the new code. Nothing is stored until the user saves.
void MANTART::duplica()
{
    const QString respuesta = ui::dialogos().InputBox(ui::Codigo(QStringLiteral("artículo"), ICCODIGO_->maxLength()),
                                                      QStringLiteral("Código del nuevo artículo"),
                                                      QStringLiteral("TorVex.- Duplicación de Artículos"));
    const QString nuevo = respuesta.left(10).trimmed();
    // Checked before the window is touched, so a code already taken leaves the article on screen
    // as it was.
    if (FichaArticulo::Existe(nuevo)) {
        ui::dialogos().MsgBox(
            QStringLiteral("Este artículo ya existe en la base de datos. Por favor introduzca un código válido"),
            ui::vbOKOnly | ui::vbInformation, QStringLiteral("TorVex.- Duplicación de Artículos"));
        return;
    }
    ICCODIGO_->setText(nuevo);
    FijaNuevo(true);
    // The copy is a new article: none of the stock shown is its own, and its
    // initial stock goes into its default warehouse.
    leido_.reset();
    paso([&] { LEERST(); });
    // Needs the grid as LEERST has left it, since the total is the sum of its rows. Writing it
    // with setText does not raise existenciasTecleadas_, so it does not pass for stock typed by
    // the user.
    CSTOCK_->setText(ui::FormateaNumero(sumaRejillaStock(), QString()));
    // Set to zero before reflejaExistencias, so that no part of the initial stock counts as
    // already placed in the copy's grid.
    inicialEnRejilla_ = 0;
    reflejaExistencias();
}

// Tells the user when documents will bill a price different from the one typed. With a two-decimal
// mask, 1.234 would be billed as 1.23 and gives the notice, while 1.25 rounds to itself and gives
// none.
void MANTART::avisaDecimalesPrecio(double precio)
{
    // The article keeps the figure; it is the documents that bill it rounded.
    const QString mascara = mascaraPrecio();
    const double cobrado = documents::RedondeaMascara(precio, mascara);
    if (cobrado == precio)
        return;
    ui::dialogos().MsgBox(documents::AvisoPrecioDeArticulo(documents::DecimalesMascara(mascara), cobrado),
                          ui::vbOKOnly | ui::vbInformation, TituloVentana);
}

// True when the focus moves between fields, and false when it moves because a window was activated
// or a menu or list dropped down. Without that, a message box opening over the window would run a
// field's leaving rules although the user never left it.
bool MANTART::esCambioDeCampo(QEvent *evento)
{
    const QEvent::Type t = evento->type();
    if (t != QEvent::FocusIn && t != QEvent::FocusOut)
        return false;
    // The cast is valid only after the type test above has let through just the two focus events.
    const Qt::FocusReason r = static_cast<QFocusEvent *>(evento)->reason();
    return r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason;
}

// Runs the field rules on gaining or losing the focus, then hands the event to the base class in
// every case: nothing is swallowed here, so the base window's own handling still takes place.
bool MANTART::eventFilter(QObject *objeto, QEvent *evento)
{
    if (esCambioDeCampo(evento)) {
        const bool entra = evento->type() == QEvent::FocusIn;
        if (objeto == CPRECIOMEDCOSTE_ || objeto == CPRECULTCOMPRA_) {
            auto *caja = static_cast<QLineEdit *>(objeto);
            // Remembers the cost on entry, with 0 for a box without a figure, so that alSalirCoste
            // has it when the box is left. One member serves both cost boxes because only one can
            // hold the focus at a time.
            if (entra)
                costeEntrada_ = ui::CifraOCero(caja);
            else
                alSalirCoste(caja);
        } else if (objeto == CPRECIOTPV_ && !entra) {
            // A box without a figure is left as it is. The exchange further down empties
            // precioTpvTecleado_ as it reads it, so the notice comes once per typing: passing
            // through the box again without editing says nothing.
            if (const std::optional<double> n = ui::CifraDe(CPRECIOTPV_))
                ui::MuestraCifra(CPRECIOTPV_, *n, ui::DecimalesDeMascara(mascaraPrecio()));
            // Leaving the box has put it in the mask already: what was typed tells.
            if (const std::optional<double> tecleado = std::exchange(precioTpvTecleado_, std::nullopt))
                avisaDecimalesPrecio(*tecleado);
        } else if (objeto == CDESFAMILIA_ && !entra) {
            alSalirDescripcionGemela(false);
        } else if (objeto == CDESCRIFABRICANTE_ && !entra) {
            alSalirDescripcionGemela(true);
        }
    }
    return VentanaMaestro::eventFilter(objeto, evento);
}

} // namespace torvex::masters
