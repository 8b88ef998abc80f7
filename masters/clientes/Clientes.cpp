/*
 * Builds and drives the customer maintenance window: a code and a name above eight pages of boxes
 * and grids. Frame commands, side bar items and hidden buttons become text keys that
 * LISTBAR1_INSTRUCCIONES carries out, while eventFilter follows keys and focus to look up codes
 * and propose values. Boxes are registered by name in cajas_ and grids by number in rejillas_,
 * where the handlers find them. Reading a code decides whether the next save adds or changes a
 * customer, and a successful save or deletion clears the window.
 */
#include "masters/clientes/Clientes.h"

#include "data/maestros/Clientes.h"
#include "masters/clientes/FichaCliente.h"
#include "masters/marco/PeticionListado.h"
#include "masters/marco/PiezasMaestro.h"
#include "platform/core/Codigos.h"
#include "platform/core/ProgramFolder.h"
#include "platform/core/Sesion.h"
#include "platform/report/ParametrosInforme.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/Formats.h"
#include "platform/ui/VigiaCifras.h"
#include "platform/ui/SideBar.h"
#include "platform/ui/SideBarGroup.h"
#include "platform/ui/SideBarItem.h"
#include "platform/ui/grid/FlexGrid.h"
#include "session/busqueda/ValoresBusqueda.h"
#include "session/inicio/EstadoSesion.h"
#include "platform/report/TrabajoInforme.h"

#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QToolButton>
#include <QValueAxis>

namespace torvex::masters {

namespace {

const QString kTitulo = QStringLiteral("TorVex.- Mantenimiento de Clientes");

DatosMaestro datos()
{
    // The file list and the deletion texts stay empty because this window does both jobs itself:
    // imprime takes its files from kListados, and BORRARCLIENTES words its own messages. The key
    // "NUEVA" must match the one tested in LISTBAR1_INSTRUCCIONES.
    return {
        .formulario = QStringLiteral("Clientes"),
        .titulo = QStringLiteral("  Mantenimiento de Clientes"),
        .grupo = QStringLiteral("Clientes"),
        .claveNuevo = QStringLiteral("NUEVA"),
        .tipoBusqueda = 20,
        .plantilla = QStringLiteral("lisclien.rpt"),
        .tituloListado = QStringLiteral("Listado de Clientes"),
        .bases = {},
        .paginaAyuda = QStringLiteral("html\\clientes.htm"),
        .tituloMensajes = kTitulo,
        .preguntaBorrado = QString(),
        .avisoEnUso = QString(),
        .claseCodigo = QStringLiteral("cliente"),
    };
}

// The side bar's own items, after "&Listado", and the listings they print.
struct ListadoCliente {
    // Serves both as the side bar item's key and as the key imprime searches for. It must be
    // unique, since imprime stops at the first match.
    const char *clave;
    // Converted with fromUtf8, like titulo, because both can hold accents; clave, plantilla and
    // bases are read as Latin-1 and hold plain ASCII.
    const char *caption;
    const char *plantilla;
    const char *titulo;
    // Bare file names, to which imprime adds the company folder. Their order and repetitions reach
    // the print request unchanged.
    std::initializer_list<const char *> bases;
    int tipo;
};

// A new entry here gets its side bar item from the constructor and its printing from imprime, with
// no other code to change. "LISTADO" is the exception: the constructor skips it when adding items.
const ListadoCliente kListados[] = {
    {"LISTADO",
     "&Listado",
     "lisclien.rpt",
     "Listado de Clientes",
     {"CLIENTES.mdb", "CLIENTES.mdb", "CLIENTES.mdb", "IMAGENES.mdb"},
     525},
    {"CONCEPTO",
     "&Conceptos Períodicos",
     "conceptos por cliente.rpt",
     "Conceptos períodicos por cliente",
     {"CLIENTES.mdb", "CLIENTES.mdb", "Imagenes.mdb"},
     0},
    {"INDICE", "&Indice", "Indice de clientes.rpt", "Indice General de Clientes", {"CLIENTES.mdb", "Imagenes.mdb"}, 0},
    {"CLIART",
     "&Por Artículo",
     "Clientes por concepto.rpt",
     "Listado de clientes por concepto",
     {"CLIENTES.mdb", "CLIENTES.mdb", "ARTICULOS.mdb", "Imagenes.mdb"},
     0},
    {"ETI1",
     "Etiquetas",
     "etiquetas clientes.rpt",
     "Etiquetas de clientes",
     {"CLIENTES.mdb", "CLIENTES.mdb", "CLIENTES.mdb", "CLIENTES.mdb"},
     0},
    {"ETI2",
     "Etiquetas/Artículo",
     "etiquetas clientes por articulo.rpt",
     "Etiquetas de clientes con selección de artículo",
     {"CLIENTES.mdb", "CLIENTES.mdb", "CLIENTES.mdb"},
     1099},
};

QLabel *rotulo(const QString &texto, QWidget *padre)
{
    auto *l = new QLabel(texto, padre);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

// The row has no parent, so the caller has to add it to a layout, which then owns it. The stretch
// at the end keeps the controls together on the left instead of spreading them over the page.
QHBoxLayout *fila(std::initializer_list<QWidget *> controles, bool estira = true)
{
    auto *f = new QHBoxLayout;
    f->setSpacing(3);
    for (QWidget *w : controles)
        f->addWidget(w);
    if (estira)
        f->addStretch(1);
    return f;
}

} // namespace

Clientes::Clientes(QWidget *padre) : VentanaMaestro(datos(), padre)
{
    // The window's own Enter and decimal key handling (teclaVentana).
    setEnterComoTab(false);

    // The code box is registered under this name, and teclaVentana relies on it to open the
    // customer search when Enter is pressed on an empty code.
    QLineEdit *Text49 = nuevaCaja(QStringLiteral("Text49"));
    QLineEdit *Text51 = nuevaCaja(QStringLiteral("Text51"));
    QToolButton *Picture3 = BotonLupa(QStringLiteral("Picture3"), this);
    // No magnifier is handed to the frame here; Picture3 is connected below to this window's own
    // search.
    FijaCajas(Text49, nullptr, Text51);
    Text49->setMaxLength(10);
    LimitaEntrada(Text51, 35, QStringLiteral("Nombre"), kTitulo);
    connect(Picture3, &QToolButton::clicked, this, [this] { buscaCliente(); });

    SSTab1_ = new QTabWidget(this);
    SSTab1_->setObjectName(QStringLiteral("SSTab1"));
    // The grids are created before the pages because the page builders take them from rejillas_ by
    // number: 2 for banks, 4 for identification, 5 for the account extract and 7 for sales.
    for (int n : {1, 2, 3, 4, 5, 6, 7}) {
        auto *g = new ui::FlexGrid(this);
        g->setObjectName(QStringLiteral("vsFlexGrid%1").arg(n));
        rejillas_.insert(n, g);
    }
    auto *direcciones = new QWidget(this);
    (new QVBoxLayout(direcciones))->addWidget(rejillas_[1]);
    auto *periodicos = new QWidget(this);
    (new QVBoxLayout(periodicos))->addWidget(rejillas_[3]);
    auto *tarifas = new QWidget(this);
    (new QVBoxLayout(tarifas))->addWidget(rejillas_[6]);
    // The order of these calls fixes the page indexes that alCambiarPestana tests: addresses are 1
    // and sales are 7. A page inserted before either of them shifts those numbers.
    SSTab1_->addTab(pestanaIdentificacion(), QStringLiteral("Identificacion"));
    SSTab1_->addTab(direcciones, QStringLiteral("&Direcciones"));
    SSTab1_->addTab(pestanaBancos(), QStringLiteral("Bancos"));
    // Alt+C reaches this tab, not the hidden "&Conceptos" button.
    SSTab1_->addTab(periodicos, QStringLiteral(" &Con. Períodicos"));
    SSTab1_->addTab(pestanaAdicionales(), QStringLiteral("Adicionales"));
    SSTab1_->addTab(pestanaContabilidad(), QStringLiteral("Contabilidad"));
    SSTab1_->addTab(tarifas, QStringLiteral("Tarifas"));
    SSTab1_->addTab(pestanaVentas(), QStringLiteral("Ventas"));
    ApagaLuzSobre(SSTab1_);
    // Connected after the pages are added, since adding the first one already emits
    // currentChanged. While cambiaPestana_ is set, a change of page runs none of the work tied to
    // it.
    connect(SSTab1_, &QTabWidget::currentChanged, this, [this](int i) {
        if (!cambiaPestana_)
            alCambiarPestana(i);
    });

    auto *g = new QGridLayout(AreaCampos());
    g->addWidget(new QLabel(QStringLiteral("Código"), this), 0, 0);
    g->addLayout(FilaCodigo(Text49, Picture3, 1400), 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Nombre"), this), 0, 2);
    g->addWidget(Text51, 0, 3);
    g->addWidget(SSTab1_, 1, 0, 1, 4);
    g->setColumnStretch(3, 1);
    g->setRowStretch(1, 1);
    setTabOrder(Text49, Text51);
    setTabOrder(Text51, SSTab1_);

    // The side bar in the window's order, and the two hidden buttons the
    // frame lacks.
    ui::SideBarGroup *grupo = BarraLateral()->Groups(1);
    // The added items start at position 5 and keep the order of kListados: CONCEPTO takes 5,
    // INDICE 6, CLIART 7, ETI1 8 and ETI2 9, which leaves 10 for AVANZAR and 11 for ATRAS.
    int posicion = 5;
    for (const ListadoCliente &l : kListados)
        if (QLatin1String(l.clave) != QLatin1String("LISTADO"))
            grupo->Add(QString::fromLatin1(l.clave), QString::fromUtf8(l.caption), QIcon(), posicion++);
    grupo->Add(QStringLiteral("AVANZAR"), QStringLiteral("Avanzar"), style()->standardIcon(QStyle::SP_ArrowForward),
               posicion++);
    grupo->Add(QStringLiteral("ATRAS"), QStringLiteral("Atras"), style()->standardIcon(QStyle::SP_ArrowBack), posicion);
    grupo->Item(QStringLiteral("SALIR"))->setText(QStringLiteral("Salir"));
    Command6_ = new QPushButton(QStringLiteral("&Indice"), this);
    Command6_->setObjectName(QStringLiteral("Command6"));
    Command6_->hide();
    connect(Command6_, &QPushButton::clicked, this, [this] { LISTBAR1_INSTRUCCIONES(QStringLiteral("INDICE")); });
    auto *altI = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_I), this);
    connect(altI, &QShortcut::activated, Command6_, &QPushButton::click);
    Command7_ = new QPushButton(QStringLiteral("&Conceptos"), this);
    Command7_->setObjectName(QStringLiteral("Command7"));
    Command7_->hide();
    connect(Command7_, &QPushButton::clicked, this, [this] { LISTBAR1_INSTRUCCIONES(QStringLiteral("CONCEPTO")); });

    menucli_ = new QMenu(this);
    menucli_->setObjectName(QStringLiteral("menucli"));
    QAction *eliminarLinea = menucli_->addAction(QStringLiteral("&Eliminar Linea"));
    // aplicaOpciones finds the action by this name, so the two must change together.
    eliminarLinea->setObjectName(QStringLiteral("eliminar"));
    menucli_->addSeparator();
    menucli_->addAction(QStringLiteral("&Cancelar"))->setObjectName(QStringLiteral("cancelar"));
    connect(eliminarLinea, &QAction::triggered, this, [this] { eliminar(); });

    resize(ui::TwipsAPixeles(12600), ui::TwipsAPixeles(8400, Qt::Vertical));
    FijaTabla(FichaCliente::Tabla());
    Carga();

    limitaCajas();
    declaraCajas();
    // The account boxes take a whole account of the company.
    if (sesion().DigitosCuenta > 0) {
        // Done only for a length above zero: a maximum length of 0 would stop the user from typing
        // an account at all.
        Caja(QStringLiteral("Text9"))->setMaxLength(sesion().DigitosCuenta);
        Caja(QStringLiteral("Text11"))->setMaxLength(sesion().DigitosCuenta);
    }
    Combo3_->addItems({"A", "B", "C", "D", "E", "F"});
    Combo3_->setCurrentIndex(0);
    LeerIVAS();
    LEERIR();
    DIBUJAREJAS();
    Combo4_->addItems({QStringLiteral("Facturas"), QStringLiteral("Albaranes")});
    // Neither addItems nor setCurrentIndex emits activated, the signal that pestanaVentas listens
    // to, which is why the grid has to be filled by an explicit call.
    Combo4_->setCurrentIndex(0);
    // Choosing the first source fills the grid once, as any choice does.
    CARGOESTADISTICAS();
    const QString anyo = sesion().EjercicioActivo.trimmed();
    // The extract starts out covering the whole active year: with "2024" the boxes show 01/01/2024
    // and 31/12/2024. The boxes come from pestanaContabilidad, which has already run.
    Caja(QStringLiteral("MaskEdBox5"))->setText(QStringLiteral("01/01/") + anyo);
    Caja(QStringLiteral("MaskEdBox6"))->setText(QStringLiteral("31/12/") + anyo);
    aplicaOpciones();
    // The pages open disabled, so neither mouse nor keyboard can reach their boxes yet; the code
    // and the name lie outside them and stay usable.
    SSTab1_->setEnabled(false);
    // Whoever changes the language's description stores it, the window's reading too.
    connect(Caja(QStringLiteral("Text35")), &QLineEdit::textChanged, this, [this](const QString &t) {
        // An emptied box is skipped, so clearing the window does not store a blank description for
        // the language.
        if (!t.trimmed().isEmpty())
            ESCRIBEIDIOMAS();
    });

    // A code handed in by the opener is shown, read when the box is left.
    const QString propuesto = session::busqueda().CodigoACrear.trimmed();
    if (!propuesto.isEmpty()) {
        Text49->setText(propuesto);
        // Stays set until AlEntrarDescripcion clears it, which happens once the user has moved on
        // to the name.
        session::busqueda().CodigoSeleccionado = propuesto;
    }
}

// Creates a box and registers it under its object name. The key and focus handling acts only on
// boxes found in cajas_, and a second box with the same name would take the first one's place
// there. The width is given in twips; zero or less leaves the size to the layout.
QLineEdit *Clientes::nuevaCaja(const QString &nombre, int ancho, Qt::Alignment alineacion)
{
    auto *c = new QLineEdit(this);
    c->setObjectName(nombre);
    c->setAlignment(alineacion | Qt::AlignVCenter);
    if (ancho > 0)
        c->setFixedWidth(ui::TwipsAPixeles(ancho));
    cajas_.insert(nombre, c);
    return c;
}

QComboBox *Clientes::nuevoCombo(const QString &nombre)
{
    auto *c = new QComboBox(this);
    c->setObjectName(nombre);
    return c;
}

QCheckBox *Clientes::nuevaCasilla(const QString &nombre, const QString &texto)
{
    auto *c = new QCheckBox(texto, this);
    c->setObjectName(nombre);
    return c;
}

// Besides laying out the page, this creates the combos and check boxes kept as members, among them
// Combo3_, which the constructor fills afterwards. It therefore has to run before any of them is
// used.
QWidget *Clientes::pestanaIdentificacion()
{
    auto *p = new QWidget(this);
    auto *g = new QGridLayout(p);
    Combo3_ = nuevoCombo(QStringLiteral("Combo3"));
    Combo2_ = nuevoCombo(QStringLiteral("Combo2"));
    Check1_ = nuevaCasilla(QStringLiteral("Check1"), QStringLiteral("Exento"));
    Check5_ = nuevaCasilla(QStringLiteral("Check5"), QStringLiteral("Actualizar Tarifas sobre última venta"));
    QToolButton *Picture1 = BotonLupa(QStringLiteral("Picture1"), this);
    QToolButton *Picture2 = BotonLupa(QStringLiteral("Picture2"), this);
    QToolButton *Picture4 = BotonLupa(QStringLiteral("Picture4"), this);
    QToolButton *Picture5 = BotonLupa(QStringLiteral("Picture5"), this);
    connect(Picture1, &QToolButton::clicked, this, [this] { buscaCodigoPostal(); });
    // The number tells buscaReferencia which kind of record to search; the button belongs to the
    // code box beside it in the layout, here Text20.
    connect(Picture2, &QToolButton::clicked, this, [this] { buscaReferencia(17); });
    connect(Picture4, &QToolButton::clicked, this, [this] { buscaReferencia(9); });
    connect(Picture5, &QToolButton::clicked, this, [this] { buscaReferencia(15); });

    // Counts the grid rows. The label that opens a row advances it with ++f, and the boxes added
    // after it use plain f to land on the same row, so these statements cannot be swapped freely.
    int f = 0;
    g->addWidget(rotulo(QStringLiteral("CIF:"), p), f, 0);
    g->addLayout(fila({nuevaCaja(QStringLiteral("Text8"), 1600), rotulo(QStringLiteral("E-mail:"), p),
                       nuevaCaja(QStringLiteral("Text7"), 3400)}),
                 f, 1, 1, 3);
    g->addWidget(rotulo(QStringLiteral("Cta. Contable"), p), ++f, 0);
    g->addLayout(fila({nuevaCaja(QStringLiteral("Text9"), 1600), rotulo(QStringLiteral("Cta. Ventas"), p),
                       nuevaCaja(QStringLiteral("Text11"), 1600),
                       rotulo(QStringLiteral("Tarifa de precios predeterminada:"), p), Combo3_}),
                 f, 1, 1, 3);
    g->addWidget(rotulo(QStringLiteral("Dirección:"), p), ++f, 0);
    g->addWidget(nuevaCaja(QStringLiteral("Text4")), f, 1, 1, 3);
    g->addWidget(rotulo(QStringLiteral("Código Postal:"), p), ++f, 0);
    g->addLayout(fila({nuevaCaja(QStringLiteral("Text5"), 800), Picture1, nuevaCaja(QStringLiteral("Text6"), 3000),
                       rotulo(QStringLiteral("Provincia"), p), nuevaCaja(QStringLiteral("Text1"), 2200),
                       rotulo(QStringLiteral("Pais"), p), nuevaCaja(QStringLiteral("Text2"), 1600)}),
                 f, 1, 1, 3);
    g->addWidget(rotulo(QStringLiteral("Representante:"), p), ++f, 0);
    g->addLayout(fila({nuevaCaja(QStringLiteral("Text20"), 700), Picture2, nuevaCaja(QStringLiteral("Text3"), 3000)}),
                 f, 1);
    auto *iva = PanelTitulado(QStringLiteral("SSPanelIva"), QStringLiteral("% I.V.A."), p);
    // The cast is needed because QLayout itself has no addLayout. It holds only while
    // PanelTitulado gives its panel a box layout.
    static_cast<QBoxLayout *>(iva->layout())->addLayout(fila({Combo2_, Check1_}));
    g->addWidget(iva, f, 2, 2, 2);
    g->addWidget(rotulo(QStringLiteral("Zona:"), p), ++f, 0);
    g->addLayout(fila({nuevaCaja(QStringLiteral("Text21"), 1100), Picture4, nuevaCaja(QStringLiteral("Text25"), 2600)}),
                 f, 1);
    g->addWidget(rotulo(QStringLiteral("Tipo de Cliente:"), p), ++f, 0);
    g->addLayout(fila({nuevaCaja(QStringLiteral("Text27"), 700), Picture5, nuevaCaja(QStringLiteral("Text26"), 3000)}),
                 f, 1);
    g->addWidget(rotulo(QStringLiteral("Nº Proveed."), p), f, 2);
    g->addWidget(nuevaCaja(QStringLiteral("Text40")), f, 3);
    g->addWidget(Check5_, ++f, 1, 1, 3);
    g->addWidget(rejillas_[4], ++f, 0, 1, 4);
    // The row of the grid takes the spare height, so enlarging the window shows more lines and
    // does not pull the boxes apart.
    g->setRowStretch(f, 1);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    return p;
}

QWidget *Clientes::pestanaBancos()
{
    auto *p = new QWidget(this);
    auto *v = new QVBoxLayout(p);
    v->addWidget(rejillas_[2], 1);
    auto *interior = new QTabWidget(p);
    interior->setObjectName(QStringLiteral("SSTab2"));

    auto *pago = new QWidget(interior);
    auto *gp = new QGridLayout(pago);
    QToolButton *Picture7 = BotonLupa(QStringLiteral("Picture7"), this);
    connect(Picture7, &QToolButton::clicked, this, [this] { buscaReferencia(8); });
    gp->addLayout(fila({nuevaCaja(QStringLiteral("Text32"), 700), Picture7, nuevaCaja(QStringLiteral("Text31"), 3200)}),
                  0, 0, 1, 4);
    // Each pair holds the object name of a box and its label. The name is what the rest of the
    // window uses to reach the box, so changing it here breaks those uses without a compile error.
    const char *terminos[][2] = {{"Text14", "Número Plazos: "},
                                 {"Text15", "Días entre pagos: "},
                                 {"Text16", "Días desde fecha fact. hasta primer Pago: "},
                                 {"Text17", "Día de 1º Pago: "},
                                 {"Text19", "Día de 2º Pago: "}};
    // Row 0 already holds the payment form code and its description, so the terms begin at row 1.
    int f = 1;
    for (const auto &t : terminos) {
        gp->addWidget(rotulo(QString::fromUtf8(t[1]), pago), f, 0);
        gp->addWidget(nuevaCaja(QString::fromLatin1(t[0]), 800, Qt::AlignRight), f++, 1);
    }
    gp->setColumnStretch(3, 1);
    interior->addTab(pago, QStringLiteral("F. Pago"));

    auto *dtos = new QWidget(interior);
    auto *gd = new QGridLayout(dtos);
    const char *descuentos[][2] = {{"Text24", "% Descuento Comercial 1: "},
                                   {"Text10", "% Descuento Comercial 2: "},
                                   {"Text41", "% Descuento Pronto Pago: "},
                                   {"Text30", "% Gastos Financieros: "}};
    // The discounts sit in a grid of their own, so the counter starts over.
    f = 0;
    for (const auto &d : descuentos) {
        gd->addWidget(rotulo(QString::fromUtf8(d[1]), dtos), f, 0);
        gd->addWidget(nuevaCaja(QString::fromLatin1(d[0]), 900, Qt::AlignRight), f++, 1);
    }
    gd->setColumnStretch(2, 1);
    gd->setRowStretch(f, 1);
    interior->addTab(dtos, QStringLiteral("Dtos."));
    v->addWidget(interior);
    return p;
}

// Creates the members Combo1_, Combo6_, Check2_ to Check4_, Text60_ and Text61_, and places them
// with the page's boxes in titled panels and an inner set of tabs.
QWidget *Clientes::pestanaAdicionales()
{
    auto *p = new QWidget(this);
    auto *g = new QGridLayout(p);
    QToolButton *Picture8 = BotonLupa(QStringLiteral("Picture8"), this);
    QToolButton *Picture6 = BotonLupa(QStringLiteral("Picture6"), this);
    connect(Picture8, &QToolButton::clicked, this, [this] { buscaReferencia(18); });
    connect(Picture6, &QToolButton::clicked, this, [this] { buscaReferencia(4); });
    Combo1_ = nuevoCombo(QStringLiteral("Combo1"));
    Combo6_ = nuevoCombo(QStringLiteral("Combo6"));
    Check2_ = nuevaCasilla(QStringLiteral("Check2"), QStringLiteral("Sujeto"));
    Check2_->setToolTip(QStringLiteral("Marque esta opción si el cliente está sujeto a IRPF"));
    Check3_ = nuevaCasilla(QStringLiteral("Check3"), QStringLiteral("Agrupar albaranes"));
    Check4_ = nuevaCasilla(QStringLiteral("Check4"), QStringLiteral("Aplicar Tasa Punto Verde"));
    Text61_ = new QPlainTextEdit(this);
    Text61_->setObjectName(QStringLiteral("Text61"));
    Text60_ = new QPlainTextEdit(this);
    Text60_->setObjectName(QStringLiteral("Text60"));

    auto *idioma = PanelTitulado(QStringLiteral("SSPanelIdioma"), QStringLiteral("   Idioma"), p);
    static_cast<QBoxLayout *>(idioma->layout())
        ->addLayout(
            fila({nuevaCaja(QStringLiteral("Text36"), 700), Picture8, nuevaCaja(QStringLiteral("Text35"), 2600)}));
    auto *irpf = PanelTitulado(QStringLiteral("SSPanelIrpf"), QStringLiteral("   Porcentaje de I.R.P.F."), p);
    static_cast<QBoxLayout *>(irpf->layout())->addLayout(fila({Combo1_, Check2_}));
    auto *avisos =
        PanelTitulado(QStringLiteral("SSPanelAvisos"), QStringLiteral("   Avisos a incluir en el Pedido"), p);
    avisos->layout()->addWidget(Text61_);
    auto *notas = PanelTitulado(QStringLiteral("SSPanelNotas"), QStringLiteral("   Notas"), p);
    notas->layout()->addWidget(Text60_);
    auto *maximo = PanelTitulado(QStringLiteral("SSPanelMaximo"), QStringLiteral("  Importe máximo por factura"), p);
    maximo->layout()->addWidget(nuevaCaja(QStringLiteral("TextMaxFactura"), 1400, Qt::AlignRight));
    static_cast<QBoxLayout *>(maximo->layout())->addStretch(1);

    auto *interior = new QTabWidget(p);
    interior->setObjectName(QStringLiteral("SSTab3"));
    auto *persona = new QWidget(interior);
    auto *gp = new QGridLayout(persona);
    QLineEdit *MaskEdBox3 = nuevaCaja(QStringLiteral("MaskEdBox3"), 1100);
    QLineEdit *MaskEdBox4 = nuevaCaja(QStringLiteral("MaskEdBox4"), 1100);
    for (QLineEdit *c : {MaskEdBox3, MaskEdBox4}) {
        // In this mask a 0 accepts a digit without demanding one, so the date may be left blank.
        // The text of a blank box is then "//" and not an empty string, which matters to any test
        // for emptiness.
        c->setInputMask(QStringLiteral("00/00/0000;_"));
        ui::LeeComo(c, ui::Fecha());
    }
    gp->addWidget(rotulo(QStringLiteral("Vacacion.:"), persona), 0, 0);
    gp->addLayout(fila({MaskEdBox3, new QLabel(QStringLiteral("a"), persona), MaskEdBox4}), 0, 1);
    gp->addWidget(rotulo(QStringLiteral("Póliza de crédito Nº: "), persona), 1, 0);
    gp->addWidget(nuevaCaja(QStringLiteral("Text23"), 2200), 1, 1);
    gp->addWidget(rotulo(QStringLiteral("Importe crédito conc.: "), persona), 2, 0);
    gp->addWidget(nuevaCaja(QStringLiteral("Text18"), 1400, Qt::AlignRight), 2, 1);
    gp->addLayout(fila({Check3_, Check4_}), 3, 0, 1, 2);
    gp->setColumnStretch(1, 1);
    interior->addTab(persona, QStringLiteral("Person."));
    auto *divisa = new QWidget(interior);
    auto *gv = new QGridLayout(divisa);
    gv->addWidget(rotulo(QStringLiteral("Divisa: "), divisa), 0, 0);
    gv->addLayout(fila({nuevaCaja(QStringLiteral("Text28"), 700), Picture6, nuevaCaja(QStringLiteral("Text29"), 2600)}),
                  0, 1);
    gv->addWidget(rotulo(QStringLiteral("Clasificación de I.V.A.: "), divisa), 1, 0);
    gv->addWidget(Combo6_, 1, 1);
    gv->setColumnStretch(1, 1);
    gv->setRowStretch(2, 1);
    interior->addTab(divisa, QStringLiteral("Divisa"));

    g->addWidget(idioma, 0, 0);
    g->addWidget(irpf, 0, 1);
    g->addWidget(interior, 1, 0);
    g->addWidget(maximo, 1, 1);
    g->addWidget(avisos, 2, 0);
    g->addWidget(notas, 2, 1);
    g->setRowStretch(2, 1);
    return p;
}

QWidget *Clientes::pestanaContabilidad()
{
    auto *p = new QWidget(this);
    auto *v = new QVBoxLayout(p);
    QLineEdit *MaskEdBox5 = nuevaCaja(QStringLiteral("MaskEdBox5"), 1100);
    QLineEdit *MaskEdBox6 = nuevaCaja(QStringLiteral("MaskEdBox6"), 1100);
    for (QLineEdit *c : {MaskEdBox5, MaskEdBox6}) {
        c->setInputMask(QStringLiteral("00/00/0000;_"));
        ui::LeeComo(c, ui::Fecha());
    }
    auto *Picture18 = new QToolButton(p);
    Picture18->setObjectName(QStringLiteral("Picture18"));
    Picture18->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    connect(Picture18, &QToolButton::clicked, this, [this] {
        ui::FlexGrid *g = rejillas_[5];
        // Redrawing is held back while the old lines go and the new ones arrive, so the grid is
        // painted once. Enter in MaskEdBox6 runs the same steps in teclaVentana; a change here
        // belongs there too.
        g->setRedraw(false);
        vaciaRejilla(g);
        buscarasientosfechas();
        g->setRedraw(true);
    });
    v->addLayout(fila({new QLabel(QStringLiteral("Deseo visualizar un extracto de este cliente desde la fecha"), p),
                       MaskEdBox5, new QLabel(QStringLiteral("hasta"), p), MaskEdBox6, Picture18}));
    v->addWidget(rejillas_[5], 1);
    return p;
}

QWidget *Clientes::pestanaVentas()
{
    auto *p = new QWidget(this);
    auto *v = new QVBoxLayout(p);
    Combo4_ = nuevoCombo(QStringLiteral("Combo4"));
    // The signal activated comes only from the user's choice, including choosing the same source
    // again, which reloads the figures. A change made by code does not load anything by itself.
    connect(Combo4_, &QComboBox::activated, this, [this] { CARGOESTADISTICAS(); });
    v->addLayout(fila({Combo4_}));
    SSTab4_ = new QTabWidget(p);
    SSTab4_->setObjectName(QStringLiteral("SSTab4"));
    SSTab4_->addTab(rejillas_[7], QStringLiteral("Ventas"));
    Graph1_ = new QChartView(p);
    Graph1_->setObjectName(QStringLiteral("Graph1"));
    Graph1_->setRenderHint(QPainter::Antialiasing);
    SSTab4_->addTab(Graph1_, QStringLiteral("Grafico"));
    // The chart is rebuilt each time its tab is opened, from the column then selected in the sales
    // grid. Selecting another column therefore shows up the next time the tab is entered.
    connect(SSTab4_, &QTabWidget::currentChanged, this, [this](int i) {
        if (i == 1)
            DIBUJAGRAFICO();
    });
    v->addWidget(SSTab4_, 1);
    return p;
}

void Clientes::aplicaOpciones()
{
    // Options that begin with "No" take saving or deleting away: its side
    // bar item goes and its access key does nothing.
    const bool modifica = FichaCliente::PuedeModificar();
    const bool borra = FichaCliente::PuedeBorrar();
    // The command is disabled as well as its item removed, because GRABAR can still arrive from
    // elsewhere; LISTBAR1_INSTRUCCIONES checks this state before it saves or deletes.
    HabilitaComando(Grabar, modifica);
    HabilitaComando(Borrar, borra);
    if (!modifica)
        BarraLateral()->Groups(1)->Remove(QStringLiteral("GRABAR"));
    if (!borra)
        BarraLateral()->Groups(1)->Remove(QStringLiteral("BORRAR"));
    // Deleting a stored line changes the customer too.
    menucli_->findChild<QAction *>(QStringLiteral("eliminar"))->setEnabled(modifica);
}

// ---- Commands ------------------------------------------------------------------------------

void Clientes::Orden(Comando c, Origen)
{
    // Each command is turned into the key its side bar item uses, so that both routes end in the
    // same code. Where the command came from makes no difference in this window.
    switch (c) {
    case Comando::Nuevo:
        LISTBAR1_INSTRUCCIONES(QStringLiteral("NUEVA"));
        break;
    case Grabar:
        LISTBAR1_INSTRUCCIONES(QStringLiteral("GRABAR"));
        break;
    case Borrar:
        LISTBAR1_INSTRUCCIONES(QStringLiteral("BORRAR"));
        break;
    case Comando::Listado:
        LISTBAR1_INSTRUCCIONES(QStringLiteral("LISTADO"));
        break;
    case Comando::Ayuda:
        LISTBAR1_INSTRUCCIONES(QStringLiteral("AYUDA"));
        break;
    case Salir:
        LISTBAR1_INSTRUCCIONES(QStringLiteral("SALIR"));
        break;
    }
}

// Keys without a Comando in the switch above, such as AVANZAR or ETI1, come in as text and are
// passed on as they are.
void Clientes::OrdenPropia(const QString &clave) { LISTBAR1_INSTRUCCIONES(clave); }

// The single place where commands are carried out. A key that matches neither a branch nor an
// entry of kListados does nothing.
void Clientes::LISTBAR1_INSTRUCCIONES(const QString &clave)
{
    const QString k = clave.trimmed();
    if (k == QLatin1String("NUEVA")) {
        // Clearing comes first so that the proposed code goes into an empty window and is not
        // wiped again.
        LimpiaClientes();
        proximocliente();
    } else if (k == QLatin1String("GRABAR")) {
        if (ComandoHabilitado(Grabar))
            EscribeCliente();
    } else if (k == QLatin1String("BORRAR")) {
        if (ComandoHabilitado(Borrar))
            BORRARCLIENTES();
    } else if (k == QLatin1String("AVANZAR") || k == QLatin1String("ATRAS")) {
        QLineEdit *codigo = CajaCodigo();
        const bool vacio = codigo->text().trimmed().isEmpty();
        const bool siguiente = k == QLatin1String("AVANZAR");
        // The neighbour is found before the window is cleared, since the search starts from the
        // code on screen. With an empty box it gets an empty code and the direction alone.
        const std::optional<QString> destino = FichaCliente::Vecino(vacio ? QString() : codigo->text(), siguiente);
        // Going forward from an empty code box skips the clearing. In the other cases the window
        // is cleared even when there is no neighbour, and then it stays empty.
        if (!vacio || !siguiente)
            LimpiaClientes();
        if (destino && !destino->isEmpty()) {
            codigo->setText(*destino);
            // Called directly because setting the text by code does not count as leaving the box,
            // and the customer would not be read.
            leeCodigoCliente();
        }
    } else if (k == QLatin1String("AYUDA")) {
        MuestraAyuda();
    } else if (k == QLatin1String("SALIR")) {
        salir();
    } else {
        for (const ListadoCliente &l : kListados)
            if (k == QLatin1String(l.clave))
                imprime(k);
    }
}

void Clientes::imprime(const QString &clave)
{
    for (const ListadoCliente &l : kListados) {
        if (clave != QLatin1String(l.clave))
            continue;
        PunteroOcupado ocupado;
        // The labels by article need the articles ticked first; their
        // selection goes to the report dialog.
        if (clave == QLatin1String("ETI2")) {
            // Emptied before the search, so that a selection left by an earlier one cannot reach
            // these labels if the user picks nothing this time.
            session::busqueda().FormulaSeleccionBusqueda.clear();
            busca(111);
            report::parametrosInforme().SeleccionConceptos = session::busqueda().FormulaSeleccionBusqueda;
        }
        PeticionListado p;
        p.titulo = QString::fromUtf8(l.titulo);
        // A template that cannot be located gives an empty path, and the request is still passed
        // on to ImprimeListado.
        p.plantilla = report::RutaPlantilla(QString::fromLatin1(l.plantilla)).value_or(QString());
        // The folder and the file name are joined without adding a separator, so CarpetaEmpresa
        // has to end with one.
        for (const char *b : l.bases)
            p.bases << sesion().CarpetaEmpresa + QString::fromLatin1(b);
        p.tipo = l.tipo;
        ImprimeListado(p, this);
        return;
    }
}

void Clientes::salir()
{
    // The question depends on the option and on a code being shown, not on a comparison of the
    // fields. No is the default button, and any answer but Yes keeps the window open.
    const QString enPantalla = CajaCodigo()->text().trimmed();
    // With the option on, a customer shown may hold edits not saved.
    if (session::estado().AvisoDatosNoGuardados == 1 && !enPantalla.isEmpty()
        && ui::dialogos().MsgBox(
               QStringLiteral("Se realizaron cambios sobre este formulario. Desea abandonar la pantalla sin guardar "
                              "los datos"),
               ui::vbYesNo | ui::vbInformation | ui::vbDefaultButton2, QStringLiteral("TorVex.- Gestión Comercial"))
               != ui::vbYes)
        return;
    close();
}

void Clientes::proximocliente()
{
    // Without a proposal the code box stays as it is and the focus does not move.
    const std::optional<QString> codigo = FichaCliente::ProximoCodigo();
    if (!codigo)
        return;
    CajaCodigo()->setText(*codigo);
    // Leaving the code box pads and looks the new code up.
    CajaDescripcion()->setFocus();
}

// ---- Key and focus handling ----------------------------------------------------------------

bool Clientes::eventFilter(QObject *objeto, QEvent *evento)
{
    // Handles keys first and focus second. A key that teclaVentana consumes stops here; focus
    // events are acted upon and still passed to the base class, so the boxes and the frame receive
    // them as well.
    const QEvent::Type tipo = evento->type();
    auto *w = qobject_cast<QWidget *>(objeto);
    if (tipo == QEvent::KeyPress && w && (w == this || isAncestorOf(w))) {
        // isAncestorOf leaves out widgets in other top-level windows, so a dialog opened from here
        // keeps its own Enter.
        bool consumida = false;
        teclaVentana(w, static_cast<QKeyEvent *>(evento), consumida);
        if (consumida)
            return true;
    }
    // Comparing the pointer and not just the name keeps out a box of another window that happens
    // to have the same object name.
    if ((tipo == QEvent::FocusIn || tipo == QEvent::FocusOut) && w && cajas_.value(w->objectName()) == w) {
        const Qt::FocusReason r = static_cast<QFocusEvent *>(evento)->reason();
        // Switching to another application or opening a context menu also moves the focus, but the
        // user has not left the box. Without this test, coming back would repeat proposals and
        // look-ups.
        if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason) {
            const QString n = w->objectName();
            auto *caja = static_cast<QLineEdit *>(w);
            if (tipo == QEvent::FocusIn) {
                // The postal code typed has proposed its town already.
                const bool propuesta = std::exchange(localidadPropuesta_, false);
                // The flag has just been reset by this arrival, whichever registered box it was,
                // so it suppresses the town proposal only when Text6 is the next box entered after
                // it was set.
                if (n == QLatin1String("Text9"))
                    propuestaCuenta();
                else if (n == QLatin1String("Text6") && !propuesta)
                    localidadDeCodigoPostal(true);
            } else if (n == QLatin1String("Text1")) {
                aprendeCodigoPostal();
            } else if (n == QLatin1String("Text25")) {
                // A zone description is stored as soon as its box is left with text in it, without
                // waiting for the customer to be saved.
                if (!caja->text().trimmed().isEmpty())
                    ESCRIBEZONAS();
            } else if (!buscadaAlSalir(caja)) {
                // Left untouched, a code is still looked up; typed, it was
                // as the box was left.
                static const QStringList referencias{"Text20", "Text21", "Text27", "Text28", "Text32", "Text36"};
                // Only boxes that hold a reference code are looked up on leaving. The test before
                // it has already used up the mark left by a search, so a code just found is not
                // searched twice.
                if (referencias.contains(n))
                    saleCodigoReferencia(caja);
            }
        }
    }
    return VentanaMaestro::eventFilter(objeto, evento);
}

// Gives Enter its meaning in this window's boxes and reports through consumida whether the key was
// used. Keys other than Enter, and widgets not registered in cajas_, are left alone.
void Clientes::teclaVentana(QWidget *w, QKeyEvent *tecla, bool &consumida)
{
    auto *caja = qobject_cast<QLineEdit *>(w);
    if (!caja || cajas_.value(caja->objectName()) != caja)
        return;
    // The keypad flag is dropped so that Enter on the numeric keypad counts as a plain Enter; with
    // Ctrl, Shift or Alt held down the key is not taken.
    const Qt::KeyboardModifiers mods = tecla->modifiers() & ~Qt::KeypadModifier;
    const bool enter = (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) && mods == Qt::NoModifier;
    // Centred boxes are passed over as well, and their Enter follows the normal route.
    if (!enter || (caja->alignment() & Qt::AlignHCenter))
        return;
    consumida = true;
    if (caja->objectName() == QLatin1String("Text49") && caja->text().trimmed().isEmpty()) {
        // The focus stays for the search instead of moving on, since there is no code yet to read.
        buscaCliente();
        return;
    }
    if (caja->objectName() == QLatin1String("MaskEdBox6")) {
        // Enter in the closing date loads the extract for the chosen dates and keeps the focus
        // there, so another date can be tried at once.
        rejillas_[5]->setRedraw(false);
        vaciaRejilla(rejillas_[5]);
        buscarasientosfechas();
        rejillas_[5]->setRedraw(true);
        return;
    }
    // An amount or a percentage, taken by now, is shown as the card shows them.
    if (const std::optional<ui::TipoCifra> tipo = ui::TipoDeCaja(caja);
        tipo && tipo->clase != ui::TipoCifra::Clase::Entero && tipo->clase != ui::TipoCifra::Clase::Fecha) {
        // Text that does not give a number is left as typed. Whole numbers and dates never get
        // here, because the condition above excludes them.
        if (const std::optional<double> n = ui::CifraDe(caja))
            ui::MuestraCifra(caja, *n);
        // Brings the start of the value into view when it is longer than the box.
        caja->setCursorPosition(0);
    }
    TabDiferido(caja);
}

void Clientes::AlSalirCodigo() { leeCodigoCliente(); }

// Tells whether the box being left still holds the text that was last looked up in it. The mark is
// spent by asking: if Text20 was marked with "5", leaving it with "5" gives true once, and the
// next departure gives false and is looked up again.
bool Clientes::buscadaAlSalir(QLineEdit *caja)
{
    const bool buscada = buscada_ == caja && buscado_ == caja->text();
    buscada_ = nullptr;
    return buscada;
}

// Reads the customer whose code is in the box, whether the user left it or AVANZAR and ATRAS
// filled it. An empty code returns at once and leaves the new-record state as it was.
void Clientes::leeCodigoCliente()
{
    QLineEdit *codigo = CajaCodigo();
    if (codigo->text().trimmed().isEmpty())
        return;
    PunteroOcupado ocupado;
    // The code is completed to the length the box allows before the search, so a short code typed
    // by hand takes the form used for reading and saving.
    codigo->setText(RELLENACODIGO(codigo->text().trimmed(), codigo->maxLength()));
    // A code that is not found makes the window a new record, and one that is found makes it an
    // existing one. EscribeCliente relies on this through EsNuevo, so the code has to be read
    // before saving.
    FijaNuevo(!LEERCLIENTES());
}

void Clientes::AlEntrarDescripcion()
{
    // The name cannot be filled in ahead of the code: with an empty code box the focus goes
    // straight back to it.
    if (CajaCodigo()->text().isEmpty())
        CajaCodigo()->setFocus();
    // The code handed in has been read: nothing is pending any more.
    session::busqueda().CodigoSeleccionado.clear();
}

void Clientes::alCambiarPestana(int indice)
{
    // The numbers are page positions in the order the constructor adds them. Pages other than
    // addresses and sales need nothing when they are opened.
    if (indice == 1) {
        // An address grid still without a first address proposes the customer's own.
        ui::FlexGrid *g = rejillas_[1];
        // A first address already present is never overwritten, so coming back to the page keeps
        // what was edited there.
        if (!g->TextMatrix(1, 0).trimmed().isEmpty())
            return;
        g->setTextMatrix(1, 0, Caja(QStringLiteral("Text4"))->text());
        g->setTextMatrix(1, 1, Caja(QStringLiteral("Text5"))->text());
        g->setTextMatrix(1, 2, Caja(QStringLiteral("Text6"))->text());
        g->setTextMatrix(1, 3, QStringLiteral("Debidos"));
        g->setCellChecked(ui::CellRange(1, 5), ui::FlexGrid::Checked);
        g->setTextMatrix(1, 6, CajaDescripcion()->text().trimmed());
    } else if (indice == 7 && !CajaCodigo()->text().trimmed().isEmpty()) {
        // Sales are loaded when their page is opened with a code on screen, which spares that work
        // while the user stays on other pages.
        CARGOESTADISTICAS();
    }
}

// ---- The frame's operations ------------------------------------------------------------------

bool Clientes::Lee() { return LEERCLIENTES(); }

VentanaMaestro::Grabacion Clientes::Escribe() { return EscribeCliente(); }

void Clientes::Borra() { BORRARCLIENTES(); }

void Clientes::Limpia() { LimpiaClientes(); }

// Deletes the customer on screen after two checks and a question. A refusal at any point returns
// before LimpiaClientes, so the window keeps the customer shown.
void Clientes::BORRARCLIENTES()
{
    const QString codigo = CajaCodigo()->text();
    if (codigo.isEmpty()) {
        ui::dialogos().MsgBox(QStringLiteral("Para borrar un Cliente deberá seleccionarlo previamente."),
                              ui::vbInformation, QStringLiteral("Torvex.- Borrado de Clientes."));
        return;
    }
    // A customer in use is kept, and the user told why, before any question.
    if (FichaCliente::Tabla().Existe(codigo.trimmed())) {
        // MotivoParaConservar returns an empty text when nothing stands in the way. Otherwise its
        // reason completes the sentence of the message, so it has to read as the end of one.
        if (const QString motivo = FichaCliente::MotivoParaConservar(codigo); !motivo.isEmpty()) {
            ui::dialogos().MsgBox(QStringLiteral("El cliente no se puede eliminar: ") + motivo + QStringLiteral("."),
                                  ui::vbExclamation, kTitulo);
            return;
        }
    }
    if (ui::dialogos().MsgBox(QStringLiteral("El Cliente ") + CajaDescripcion()->text().trimmed()
                                  + QStringLiteral(" será eliminado. ¿Está seguro?"),
                              ui::vbYesNo | ui::vbCritical | ui::vbDefaultButton2, kTitulo)
        != ui::vbYes)
        return;
    QString motivo;
    // The deletion can still be refused after the user has agreed, and then it brings its own
    // reason, shown here as it comes.
    if (FichaCliente::Borra(codigo, &motivo) == BorradoCliente::Conservado) {
        ui::dialogos().MsgBox(motivo, ui::vbExclamation, kTitulo);
        return;
    }
    LimpiaClientes();
}

// Saves the customer and tells the frame the outcome. With a blank code the window is cleared and
// nothing is saved, whatever the other boxes hold.
VentanaMaestro::Grabacion Clientes::EscribeCliente()
{
    if (CajaCodigo()->text().trimmed().isEmpty()) {
        LimpiaClientes();
        return Grabacion::NadaQueGrabar;
    }
    QLineEdit *maximo = Caja(QStringLiteral("TextMaxFactura"));
    // A blank maximum becomes 0 on screen first, so clienteEnPantalla below reads a number and not
    // an empty box.
    if (maximo->text().trimmed().isEmpty())
        ui::MuestraCifra(maximo, 0);
    const Cliente c = clienteEnPantalla();
    // The accounting data travel apart from the customer: account, name, address, postal code,
    // town and CIF, in that order. The values are all texts, so swapping two of them would compile
    // unnoticed.
    const CuentaCliente cuenta{Caja(QStringLiteral("Text9"))->text(), CajaDescripcion()->text(),
                               Caja(QStringLiteral("Text4"))->text(), Caja(QStringLiteral("Text5"))->text(),
                               Caja(QStringLiteral("Text6"))->text(), Caja(QStringLiteral("Text8"))->text()};
    PunteroOcupado ocupado;
    // The result is inverted from what might be expected: a value means refusal and carries its
    // reason, and no value means the customer was stored.
    if (const std::optional<QString> rechazo = FichaCliente::Graba(c, cuenta, EsNuevo())) {
        // Nothing was stored: the window keeps what was typed.
        ui::dialogos().MsgBox(*rechazo, ui::vbExclamation, kTitulo);
        return Grabacion::Rechazado;
    }
    // Clearing waits until the save has succeeded, since it discards what is on screen.
    LimpiaClientes();
    return Grabacion::Grabado;
}

// Redraws the bar chart from the selected column of the sales grid, one bar for each of rows 1 to
// 12. The previous series and axes are discarded first, so repeated calls do not pile up.
void Clientes::DIBUJAGRAFICO()
{
    static const char *const meses[] = {"Ene", "Feb", "Mar", "Abr", "May", "Jun",
                                        "Jul", "Ago", "Sep", "Oct", "Nov", "Dic"};
    static const char *const titulos[] = {
        "Gráfico Estadístico de Unidades Vendidas", "Gráfico Estadístico de Costes Mensuales",
        "Gráfico Estadístico de Ventas Mensuales", "Gráfico Estadístico de Margenes Mensuales"};
    ui::FlexGrid *g = rejillas_[7];
    const int col = g->Col();
    QChart *grafico = Graph1_->chart();
    // Columns 1 to 4 have a title of their own, column 1 being units sold. Any other column keeps
    // the title the chart already shows.
    const QString titulo = col >= 1 && col <= 4 ? QString::fromUtf8(titulos[col - 1]) : grafico->title();
    auto *serie = new QBarSet(titulo);
    // Both limits start at zero, so the zero line stays within the chart even when the twelve
    // figures have the same sign.
    double menor = 0, mayor = 0;
    for (int r = 1; r <= 12; ++r) {
        // This moves the grid's current row, which ends at 12; the column, read before the loop,
        // stays the one the user chose.
        g->setRow(r);
        // A cell that yields no figure is drawn as zero, so the bars keep matching their months.
        const double v = g->CifraCelda(r, col).value_or(0);
        *serie << v;
        menor = std::min(menor, v);
        mayor = std::max(mayor, v);
    }
    auto *barras = new QBarSeries;
    barras->append(serie);
    grafico->removeAllSeries();
    for (QAbstractAxis *eje : grafico->axes()) {
        grafico->removeAxis(eje);
        delete eje; // removing it gives it back
    }
    grafico->addSeries(barras);
    auto *x = new QBarCategoryAxis;
    for (const char *m : meses)
        x->append(QString::fromLatin1(m));
    grafico->addAxis(x, Qt::AlignBottom);
    // The series can only be attached to an axis that is already in the same chart, so both are
    // added before this call; the value axis follows the same order.
    barras->attachAxis(x);
    auto *y = new QValueAxis;
    // Leaves a tenth of margin: figures from -20 to 100 give an axis from -22 to 110. The limits
    // are equal only when the figures are all zero, and the axis then runs from 0 to 1 so that it
    // has some height.
    y->setRange(menor * 1.1, menor == mayor ? 1 : mayor * 1.1);
    grafico->addAxis(y, Qt::AlignLeft);
    barras->attachAxis(y);
    grafico->legend()->hide();
    grafico->setTitle(titulo);
}

// Returns the sales page to its first source and empties the chart. The chart needs clearing by
// hand because it is otherwise rebuilt only when its tab is opened, and would go on showing the
// earlier bars.
void Clientes::ventasSinCliente()
{
    Combo4_->setCurrentIndex(0);
    // The key joins code and source with a tab: with no code and the first source it is a tab
    // followed by "Facturas". The figures are loaded again only when ventasDe_ differs from it.
    if (ventasDe_ != CajaCodigo()->text().trimmed() + u'\t' + Combo4_->currentText())
        CARGOESTADISTICAS();
    QChart *grafico = Graph1_->chart();
    grafico->removeAllSeries();
    for (QAbstractAxis *eje : grafico->axes()) {
        grafico->removeAxis(eje);
        // removeAxis hands the axis back to the caller, so it has to be deleted here;
        // removeAllSeries deletes its series itself.
        delete eje;
    }
    grafico->setTitle(QString());
}

} // namespace torvex::masters
