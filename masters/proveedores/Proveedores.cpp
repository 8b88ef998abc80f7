/*
 * Runs the supplier maintenance window on top of the frame VentanaMaestro. One table,
 * camposControles, ties record fields to controls: muestra writes a stored supplier to the screen
 * through it, vaciaCampos blanks the boxes and enPantalla gathers them for storing, while
 * FichaProveedor does the database work. The constructor builds the pages first, then sizes the
 * grids and declares what boxes and columns take, because later steps find controls by object name
 * and read figures back from cells. Leaving the code box leads to Lee, and Limpia brings the
 * window back to an empty new record. The ledger and purchase pages are filled when their tab is
 * opened. The text last looked up and the source of the purchase grid are remembered so that the
 * same lookup or query is not run twice.
 */
#include "masters/proveedores/Proveedores.h"

#include "data/companias/AjustesEmpresa.h"
#include "data/companias/FormasPago.h"
#include "data/companias/Proveedores.h"
#include "data/maestros/Articulos.h"
#include "data/maestros/Familias.h"
#include "data/sesion/CodigosPostales.h"
#include "data/sesion/Divisas.h"
#include "masters/marco/FormaDePago.h"
#include "masters/marco/PiezasMaestro.h"
#include "masters/marco/TablaMaestra.h"
#include "masters/proveedores/EstadisticaCompras.h"
#include "masters/marco/ExtractoCuenta.h"
#include "masters/proveedores/FichaProveedor.h"
#include "masters/proveedores/NumerosProveedor.h"
#include "platform/core/Codigos.h"
#include "platform/core/Redondeo.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Error.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/Formats.h"
#include "platform/ui/Toma.h"
#include "platform/ui/VigiaCifras.h"
#include "platform/ui/SideBar.h"
#include "platform/ui/SideBarGroup.h"
#include "platform/ui/SideBarItem.h"
#include "platform/ui/grid/FlexGrid.h"
#include "session/busqueda/ValoresBusqueda.h"
#include "session/inicio/EstadoSesion.h"
#include "session/mando/CatalogoVentanas.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QValueAxis>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace torvex::masters {

namespace {

// What the frame is told about this window: names, titles, databases and report. The initialisers
// have to stay in the order in which DatosMaestro declares its members. Borra takes the title of
// its message boxes from tituloMensajes and builds the wording itself.
DatosMaestro datos()
{
    return {
        .formulario = QStringLiteral("Proveedores"),
        .titulo = QStringLiteral("  Mantenimiento de Proveedores"),
        .grupo = QStringLiteral("Proveedores"),
        .claveNuevo = QStringLiteral("NUEVA"),
        .tipoBusqueda = 21,
        .plantilla = QStringLiteral("indice de proveedores.rpt"),
        .tituloListado = QStringLiteral("Indice de Proveedores"),
        .bases = {QStringLiteral("proveedores.mdb"), QStringLiteral("Imagenes.mdb")},
        .paginaAyuda = QStringLiteral("html\\torv7hkj.htm"),
        .tituloMensajes = QStringLiteral("TorVex.- Mantenimiento de Proveedores"),
        .preguntaBorrado = QString(),
        .avisoEnUso = QString(),
        .claseCodigo = QStringLiteral("proveedor"),
    };
}

// Title of the questions that are not about deleting: leaving without storing, and creating a
// missing currency or payment method.
const QString TituloGestion = QStringLiteral("TorVex.- Gestión Comercial");

// How each field of the supplier record reaches its control and comes back.
enum class Forma { Texto, Numero, NumeroComoTexto, PosicionIva, PosicionIrpf, TextoDeLista, Casilla, Fecha };

// One field of the record and the control that shows it. The control is named by its object name,
// so the string must equal the one given when the page is built; a wrong name is not seen by the
// compiler and gives a null control at run time.
struct CampoControl {
    const char *campo;
    const char *control;
    Forma forma = Forma::Texto;
    bool ceroVacio = false; // a box whose number is 0 shows empty
};

// The one list that muestra, vaciaCampos and enPantalla walk, so a row added here is shown,
// cleared and stored with no other change as long as its Forma suits the control. Two rows get
// special care: ProvCodigo is skipped when clearing and stored trimmed, and Text23 is a multi-line
// box that caja() cannot find.
const CampoControl camposControles[] = {
    {"ProvCodigo", "Text49"},
    {"ProvNombre", "Text51"},
    {"ProvCif", "Text8"},
    {"ProvTelefono", "Text9"},
    {"ProvFax", "Text13"},
    {"ProvDireccion", "Text4"},
    {"ProvCodPostal", "Text5"},
    {"ProvLocalidad", "Text6"},
    {"ProvProvincia", "Text1"},
    {"ProvPais", "Text3"},
    {"ProvEMail", "Text7"},
    {"Provurl", "Text2"},
    {"ProvTelefonoAdicional", "Text11"},
    {"ProvFaxPedidos", "Text12"},
    {"ProvIVA", "Combo1", Forma::PosicionIva},
    {"ProvFormaPagoCodigo", "Text28"},
    {"ProvFormaPagoDesc", "Text29"},
    {"ProvNumeroPlazos", "Text14", Forma::Numero, true},
    {"ProvDiasEntrePagos", "Text15", Forma::Numero, true},
    {"ProvFechaFacturaPrimerPago", "Text16", Forma::Numero, true},
    {"ProvDiaPrimerPago", "Text17", Forma::NumeroComoTexto, true},
    {"ProvDiaSegundoPago", "Text19", Forma::NumeroComoTexto, true},
    {"ProvNomComercial", "Text40"},
    {"ProvPersonaCont", "Text22"},
    {"ProvNumCliente", "Text24"},
    {"ProvCuentaPGC", "Text10", Forma::Numero, true},
    {"ProvDescuentoProntoPago", "Text41", Forma::Numero, true},
    {"ProvGastosFinancieros", "Text30", Forma::Numero, true},
    {"ProvDivisaCodigo", "Text20"},
    {"ProvDivisaDesc", "Text21"},
    {"ProvDivisaClasifIVA", "Combo2", Forma::PosicionIva},
    {"ProvFechaVacInicio", "MaskEdBox3", Forma::Fecha},
    {"ProvFechaVacFin", "MaskEdBox4", Forma::Fecha},
    {"ProvImporteCredito", "Text18", Forma::Numero, true},
    {"ProvEstadoHomologacion", "Combo5", Forma::TextoDeLista},
    {"ProvProcedimientoHomologacion", "Combo6", Forma::TextoDeLista},
    {"ProvNotasHomologacion", "Text23"},
    {"ProvEnviarPedido", "Check3", Forma::Casilla},
    {"ProvAplicarTasaPtoVerde", "Check4", Forma::Casilla},
    {"ProvTransportista", "Check1", Forma::Casilla},
    {"ProvTarifasCompras", "Check5", Forma::Casilla},
    {"ProvSujetoIrpf", "Check2", Forma::Casilla},
    {"ProvPorcenirIrpf", "Combo3", Forma::PosicionIrpf},
};

// The whole text of the entry is what gets stored, and muestra looks for an exact match with it.
// Rewording an entry, even its spaces, would leave records stored with the old words without a
// match, and they would show the first entry instead.
const char *const EstadosHomologacion[] = {"PP - Periodo de prueba", "EI - Evaluación Inicial", "D  - Definitiva"};
const char *const ProcedimientosHomologacion[] = {"H  - Suministrador histórico", "C  - Certificado ISO 9000",
                                                  "EI - Evaluación inicial", "P  - Periodo de prueba"};
// Month names for the fixed column of the purchase grid: Meses[0] goes to row 1, as row 0 holds
// the headings.
const char *const Meses[] = {"Enero", "Febrero", "Marzo",      "Abril",   "Mayo",      "Junio",
                             "Julio", "Agosto",  "Septiembre", "Octubre", "Noviembre", "Diciembre"};
const char *const MesesCortos[] = {"Ene", "Feb", "Mar", "Abr", "May", "Jun",
                                   "Jul", "Ago", "Sep", "Oct", "Nov", "Dic"};

// Thousands grouped and two decimals, for showing amounts. Cells that are read back as figures are
// written with TextoNumero, and this format is laid over their column.
const QString FormatoImporte = QStringLiteral("#,##0.00");
const QColor Azul(0, 0, 255);
const QColor Rojo(255, 0, 0);
const QColor Marino(0, 0, 128);

// Columns of the three editable grids and the width of the field each one is
// stored in: the editor takes no more (0: no limit).
const int LimitesBancos[] = {35, 4, 4, 2, 10, 0};
// Indexed by column number in limiteEdicion, which checks the column against the grid and not
// against the array. A column added to a grid therefore needs an entry in its array too.
const int LimitesArticulos[] = {10, 35, 0, 0, 0};
const int LimitesFamilias[] = {4, 35, 0, 0, 0};

// Tab positions of SSTab1. The order must be that of the addTab calls in construye, since
// cambiaPagina and eliminaLinea compare the tab's index with these values.
enum Pagina { Identificacion, Financiero, Tarifas, Contabilidad, Compras };

} // namespace

// The order of the steps matters: the controls must exist before they are filled, the grids need
// their rows and columns before figures go in, and the table is handed to the frame before Carga.
Proveedores::Proveedores(QWidget *padre) : VentanaMaestro(datos(), padre)
{
    // Creates the controls that the rest of the constructor reaches through members or by object
    // name, so nothing that touches a box may come before it.
    construye();
    // The frame's own Enter rule formats amounts otherwise; this window has its own.
    setEnterComoTab(false);
    resize(ui::TwipsAPixeles(12600), ui::TwipsAPixeles(7200, Qt::Vertical));
    FijaTabla(FichaProveedor::Tabla());
    Carga();
    // The ledger account box takes as many digits as the company's accounts have. With a width of
    // 0 the limit is left alone, because a maximum length of 0 would let nothing be typed.
    // calculacuenta relies on this limit when it judges a proposal.
    if (sesion().DigitosCuenta > 0)
        Text10_->setMaxLength(sesion().DigitosCuenta);
    // The grids get their size here, before declaraCajas says what their columns take and before
    // the first statistics are written into them.
    DIBUJAREJAS();
    declaraCajas();
    LeerIVAS();
    LEERIR();
    for (const char *e : EstadosHomologacion)
        lista("Combo5")->addItem(QString::fromUtf8(e));
    for (const char *p : ProcedimientosHomologacion)
        lista("Combo6")->addItem(QString::fromUtf8(p));
    lista("Combo5")->setCurrentIndex(0);
    lista("Combo6")->setCurrentIndex(0);
    // Qt selects the first entry when a list that was empty is filled, which already fires the
    // change handler and runs CARGOCONTABILIDAD. The statistics grid must have its thirteen rows
    // by then.
    Combo4_->addItems({QStringLiteral("Facturas"), QStringLiteral("Albaranes")});
    Combo4_->setCurrentIndex(0); // computes the statistics once, for the empty code
    aplicaDerechos();
    // A window that needs a missing supplier leaves its code in CodigoACrear before opening this
    // one, the same way completaCodigo does for currencies and payment methods. The code is put in
    // the box so that it need not be typed again.
    const QString aCrear = session::busqueda().CodigoACrear.trimmed();
    if (!aCrear.isEmpty())
        Text49_->setText(aCrear);
    // The pages stay disabled until Lee finds something in the code box, so no data can be entered
    // for a supplier without a code.
    SSTab1_->setEnabled(false);
    fechasEjercicio();
}

// ---- Layout ------------------------------------------------------------------

namespace {

// Makes a text box whose object name is the key by which caja() finds it later. With maximo 0 the
// box keeps Qt's own length limit; importe only aligns it to the right.
QLineEdit *nuevaCaja(QWidget *padre, const char *nombre, int maximo = 0, bool importe = false)
{
    auto *c = new QLineEdit(padre);
    c->setObjectName(QString::fromLatin1(nombre));
    if (maximo > 0)
        c->setMaxLength(maximo);
    if (importe)
        c->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return c;
}

// The box, given the kind of figure it takes.
QLineEdit *cifra(QLineEdit *caja, const ui::TipoCifra &tipo)
{
    ui::LeeComo(caja, tipo);
    return caja;
}

// A date box with "_" as the mask's blank. text() drops the blanks while displayText() keeps them,
// so an empty date reads "__/__/____" through displayText(), which is how enPantalla stores it.
// The box counts as a date figure, so its value is read as a day number.
QLineEdit *nuevaFecha(QWidget *padre, const char *nombre)
{
    auto *c = new QLineEdit(padre);
    c->setObjectName(QString::fromLatin1(nombre));
    c->setInputMask(QStringLiteral("99/99/9999;_"));
    c->setFixedWidth(ui::TwipsAPixeles(1300));
    ui::LeeComo(c, ui::Fecha());
    return c;
}

QCheckBox *nuevaCasilla(QWidget *padre, const char *nombre, const QString &texto)
{
    auto *c = new QCheckBox(texto, padre);
    c->setObjectName(QString::fromLatin1(nombre));
    return c;
}

// A list that takes its own entries and no typed text, so the current index or the current entry
// is enough to store it.
QComboBox *nuevaLista(QWidget *padre, const char *nombre)
{
    auto *c = new QComboBox(padre);
    c->setObjectName(QString::fromLatin1(nombre));
    c->setEditable(false);
    return c;
}

QGroupBox *marco(QWidget *padre, const QString &titulo)
{
    auto *g = new QGroupBox(titulo, padre);
    return g;
}

// A label and its control on one row of a grid layout.
void fila(QGridLayout *g, int f, const QString &etiqueta, QWidget *control, int col = 0, int ancho = 1)
{
    g->addWidget(new QLabel(etiqueta), f, col);
    g->addWidget(control, f, col + 1, 1, ancho);
}

} // namespace

// Finds a box by object name among the window's children. The result is null when the name is
// unknown or belongs to a control of another type; for "Text23", a QPlainTextEdit, that null is
// what sends vaciaCampos to its other branch.
QLineEdit *Proveedores::caja(const char *nombre) const { return findChild<QLineEdit *>(QString::fromLatin1(nombre)); }

QComboBox *Proveedores::lista(const char *nombre) const { return findChild<QComboBox *>(QString::fromLatin1(nombre)); }

QCheckBox *Proveedores::casilla(const char *nombre) const { return findChild<QCheckBox *>(QString::fromLatin1(nombre)); }

// Puts the window together: code and name on top, the five pages below. The page functions run
// first because they create the grids that the connections further down refer to.
void Proveedores::construye()
{
    Text49_ = nuevaCaja(this, "Text49");
    QToolButton *Picture3 = BotonLupa(QStringLiteral("Picture3"), this);
    Text51_ = nuevaCaja(this, "Text51", 35);
    FijaCajas(Text49_, Picture3, Text51_);
    // Ten characters is also the width to which AlSalirCodigo fills a short code, as it passes
    // this box's maximum length on.
    Text49_->setMaxLength(10);

    SSTab1_ = new QTabWidget(this);
    SSTab1_->setObjectName(QStringLiteral("SSTab1"));
    SSTab1_->addTab(paginaIdentificacion(), QStringLiteral("Identificacion"));
    SSTab1_->addTab(paginaFinanciero(), QStringLiteral("Financiero"));
    SSTab1_->addTab(paginaTarifas(), QStringLiteral(" Tarifas/Opciones"));
    SSTab1_->addTab(paginaContabilidad(), QStringLiteral("Contabilidad"));
    SSTab1_->addTab(paginaCompras(), QStringLiteral("Compras"));
    // Connected once the tabs are in place: adding the first tab already emits currentChanged, and
    // no page needs loading while the window is being built.
    connect(SSTab1_, &QTabWidget::currentChanged, this, [this](int p) { cambiaPagina(p); });

    // One context menu serves the three editable grids. It does not carry the grid it was opened
    // on; eliminaLinea works that out from the tabs that are showing.
    menubor_ = new QMenu(this);
    menubor_->setObjectName(QStringLiteral("menubor"));
    QAction *eliminar = menubor_->addAction(QStringLiteral("Eliminar"));
    eliminar->setObjectName(QStringLiteral("eliminar"));
    menubor_->addSeparator();
    menubor_->addAction(QStringLiteral("Cancelar"))->setObjectName(QStringLiteral("cancelar"));
    connect(eliminar, &QAction::triggered, this, [this] { eliminaLinea(); });
    for (ui::FlexGrid *g : {bancos_, articulos_, familias_}) {
        connect(g, &ui::FlexGrid::MouseUp, this, [this, g](Qt::MouseButton b, Qt::KeyboardModifiers, const QPoint &p) {
            if (b == Qt::RightButton)
                menubor_->popup(g->viewport()->mapToGlobal(p));
        });
        // The connection has to be direct: the signal passes a bool by reference, and the length
        // limit must be set before the cell's editor opens. A queued call would come too late for
        // both.
        connect(g, &ui::FlexGrid::BeforeEdit, this, [this, g](int, int col, bool &) { limiteEdicion(g, col); },
                Qt::DirectConnection);
    }
    // Only the article grid works out a net price after an edit; a family line keeps its price and
    // discount as typed.
    connect(articulos_, &ui::FlexGrid::AfterEdit, this, [this](int f, int c) { precioNeto(f, c); });
    connect(articulos_, &ui::FlexGrid::CellButtonClick, this, [this](int f, int c) { buscaEnLinea(articulos_, f, c); });
    connect(familias_, &ui::FlexGrid::CellButtonClick, this, [this](int f, int c) { buscaEnLinea(familias_, f, c); });

    auto *g = new QGridLayout(AreaCampos());
    g->addWidget(new QLabel(QStringLiteral("Código")), 0, 0);
    g->addLayout(FilaCodigo(Text49_, Picture3, 1500), 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Nombre")), 0, 2);
    g->addWidget(Text51_, 0, 3);
    g->addWidget(SSTab1_, 1, 0, 1, 4);
    g->setRowStretch(1, 1);
    g->setColumnStretch(3, 1);
    // Sets the path of Tab from the code to the name and on to the pages. Enter follows the same
    // path where teclaProveedor turns it into a Tab.
    setTabOrder(Text49_, Text51_);
    setTabOrder(Text51_, SSTab1_);

    // The focus rules of the boxes that look something up; the frame's
    // filter on the whole program brings their events here.
    for (const char *n : {"Text10", "Text6", "Text20", "Text28"})
        camposFoco_ << caja(n);
    ApagaLuzSobre(SSTab1_->widget(Identificacion));
}

// Builds the page with address, payment terms and taxes. Its boxes are not kept in members; they
// are reached later by object name.
QWidget *Proveedores::paginaIdentificacion()
{
    auto *p = new QWidget;
    auto *g = new QGridLayout(p);
    fila(g, 0, QStringLiteral("CIF:"), nuevaCaja(p, "Text8", 12));
    fila(g, 0, QStringLiteral("Teléfono:"), nuevaCaja(p, "Text9", 15), 2);
    fila(g, 0, QStringLiteral("Fax:"), nuevaCaja(p, "Text13", 15), 4);
    fila(g, 1, QStringLiteral("Dirección:"), nuevaCaja(p, "Text4", 35), 0, 5);
    auto *postal = new QHBoxLayout;
    // Five characters wide, the length to which buscaPostal and localidadDelPostal cut a postal
    // code before writing it here.
    QLineEdit *Text5 = nuevaCaja(p, "Text5", 5);
    QToolButton *Picture1 = BotonLupa(QStringLiteral("Picture1"), p);
    postal->addLayout(FilaCodigo(Text5, Picture1, 800));
    postal->addWidget(nuevaCaja(p, "Text6", 35), 1);
    g->addWidget(new QLabel(QStringLiteral("Código Postal:")), 2, 0);
    g->addLayout(postal, 2, 1, 1, 5);
    fila(g, 3, QStringLiteral("Provincia:"), nuevaCaja(p, "Text1", 35), 0, 2);
    fila(g, 3, QStringLiteral("Pais"), nuevaCaja(p, "Text3", 35), 3, 2);
    fila(g, 4, QStringLiteral("E-mail:"), nuevaCaja(p, "Text7", 50), 0, 2);
    fila(g, 4, QStringLiteral("U.R.L."), nuevaCaja(p, "Text2", 50), 3, 2);
    fila(g, 5, QStringLiteral("Fax Pedidos:"), nuevaCaja(p, "Text12", 15), 0, 2);
    fila(g, 5, QStringLiteral("Tel. Adicional:"), nuevaCaja(p, "Text11", 15), 3, 2);
    connect(Picture1, &QToolButton::clicked, this, [this] { buscaPostal(); });

    QGroupBox *pago = marco(p, QStringLiteral("F. Pago"));
    auto *gp = new QGridLayout(pago);
    // The four characters set here are the width of the code: declaraCajas and the focus rule in
    // eventFilter both read it from the box to fill a short code.
    QLineEdit *Text28 = nuevaCaja(pago, "Text28", 4);
    QToolButton *Picture11 = BotonLupa(QStringLiteral("Picture11"), pago);
    auto *codigoPago = new QHBoxLayout;
    codigoPago->addLayout(FilaCodigo(Text28, Picture11, 800));
    codigoPago->addWidget(nuevaCaja(pago, "Text29", 35), 1);
    gp->addLayout(codigoPago, 0, 0, 1, 4);
    // The terms boxes take figures of the kind DiasOPlazos. LeerFormasDePago writes the terms of a
    // payment method into boxes through the same kind, so that they read back as typed ones do.
    fila(gp, 1, QStringLiteral("Número Plazos: "), cifra(nuevaCaja(pago, "Text14"), ui::DiasOPlazos()));
    fila(gp, 1, QStringLiteral("Días entre pagos: "), cifra(nuevaCaja(pago, "Text15"), ui::DiasOPlazos()), 2);
    fila(gp, 2, QStringLiteral("Días desde fecha fact. hasta primer Pago: "), cifra(nuevaCaja(pago, "Text16"), ui::DiasOPlazos()), 0, 3);
    fila(gp, 3, QStringLiteral("Día de 1º Pago: "), cifra(nuevaCaja(pago, "Text17"), ui::DiaDelMes()));
    fila(gp, 3, QStringLiteral("Día de 2º Pago: "), cifra(nuevaCaja(pago, "Text19"), ui::DiaDelMes()), 2);
    g->addWidget(pago, 6, 0, 1, 3);
    connect(Picture11, &QToolButton::clicked, this, [this] { buscaFormaPago(); });

    QGroupBox *impuestos = marco(p, QStringLiteral("   % I.V.A. e I.R.P.F."));
    auto *gi = new QVBoxLayout(impuestos);
    gi->addWidget(nuevaLista(impuestos, "Combo1"));
    gi->addWidget(nuevaCasilla(impuestos, "Check2", QStringLiteral("Sujeto a IRPF")));
    gi->addWidget(nuevaLista(impuestos, "Combo3"));
    gi->addStretch(1);
    g->addWidget(impuestos, 6, 3, 1, 3);
    fila(g, 7, QStringLiteral("Nombre Comercial:"), nuevaCaja(p, "Text40", 35), 0, 5);
    fila(g, 8, QStringLiteral("Persona Contacto:"), nuevaCaja(p, "Text22", 35), 0, 5);
    g->setRowStretch(9, 1);
    // Labels stand in the even columns and controls in the odd ones, so the spare width goes to
    // the controls.
    for (int c : {1, 3, 5})
        g->setColumnStretch(c, 1);
    return p;
}

// Builds the page with the bank accounts, the quality approval, the ledger account and discounts,
// and the currency.
QWidget *Proveedores::paginaFinanciero()
{
    auto *p = new QWidget;
    auto *g = new QGridLayout(p);
    bancos_ = new ui::FlexGrid(p);
    bancos_->setObjectName(QStringLiteral("vsFlexGrid2"));
    g->addWidget(bancos_, 0, 0, 1, 3);

    QGroupBox *iso = marco(p, QStringLiteral("ISO"));
    auto *gi = new QGridLayout(iso);
    fila(gi, 0, QStringLiteral("Estado de Homologación"), nuevaLista(iso, "Combo5"));
    fila(gi, 1, QStringLiteral("Procedimiento de Homologación"), nuevaLista(iso, "Combo6"));
    // The notes need several lines, hence a QPlainTextEdit and a member of its own. Code that
    // walks camposControles has to treat it apart from the one-line boxes.
    Text23_ = new QPlainTextEdit(iso);
    Text23_->setObjectName(QStringLiteral("Text23"));
    Text23_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab leaves the notes instead of writing a tab character into them.
    Text23_->setTabChangesFocus(true);
    fila(gi, 2, QStringLiteral("Notas"), Text23_);
    g->addWidget(iso, 1, 0);

    QGroupBox *otros = marco(p, QStringLiteral("Otros"));
    auto *go = new QGridLayout(otros);
    fila(go, 0, QStringLiteral("Nuestro número de cliente:"), nuevaCaja(otros, "Text24", 15));
    // Kept in a member because the constructor limits its length, calculacuenta proposes its
    // content and the ledger page searches by it.
    Text10_ = nuevaCaja(otros, "Text10");
    fila(go, 1, QStringLiteral("Cuenta P.G.C.:"), Text10_);
    // Six characters are just enough for the widest usual percentage with two decimals, "100,00".
    fila(go, 2, QStringLiteral("% Descuento Pronto Pago: "), cifra(nuevaCaja(otros, "Text41", 6, true), ui::Porcentaje(2)));
    fila(go, 3, QStringLiteral("% Gastos Financieros: "), cifra(nuevaCaja(otros, "Text30", 6, true), ui::Porcentaje(2)));
    g->addWidget(otros, 1, 1);

    QGroupBox *divisa = marco(p, QStringLiteral("Divisa"));
    auto *gd = new QGridLayout(divisa);
    QLineEdit *Text20 = nuevaCaja(divisa, "Text20", 4);
    QToolButton *Picture16 = BotonLupa(QStringLiteral("Picture16"), divisa);
    gd->addWidget(new QLabel(QStringLiteral("Divisa: ")), 0, 0);
    gd->addLayout(FilaCodigo(Text20, Picture16, 800), 0, 1);
    gd->addWidget(nuevaCaja(divisa, "Text21", 35), 1, 0, 1, 2);
    gd->addWidget(new QLabel(QStringLiteral("Clasificación de I.V.A.")), 2, 0, 1, 2);
    gd->addWidget(nuevaLista(divisa, "Combo2"), 3, 0, 1, 2);
    g->addWidget(divisa, 1, 2);
    connect(Picture16, &QToolButton::clicked, this, [this] { buscaDivisa(); });
    g->setRowStretch(0, 1);
    return p;
}

// Builds the page with the price grids and the ordering options. In SSTab4 the articles are tab 0
// and the families tab 1; eliminaLinea and buscaEnLinea count on that order.
QWidget *Proveedores::paginaTarifas()
{
    auto *p = new QWidget;
    auto *g = new QGridLayout(p);
    SSTab4_ = new QTabWidget(p);
    SSTab4_->setObjectName(QStringLiteral("SSTab4"));
    auto *porArticulo = new QWidget;
    auto *la = new QVBoxLayout(porArticulo);
    articulos_ = new ui::FlexGrid(porArticulo);
    articulos_->setObjectName(QStringLiteral("vsFlexGrid1"));
    la->addWidget(articulos_, 1);
    la->addWidget(nuevaCasilla(porArticulo, "Check5", QStringLiteral("Actualizar Tarifas sobre última compra")));
    // Made without a parent, as addTab below hands it to the tab widget, which then owns it.
    familias_ = new ui::FlexGrid;
    familias_->setObjectName(QStringLiteral("vsFlexGrid3"));
    SSTab4_->addTab(porArticulo, QStringLiteral("Tarifas por artículo"));
    SSTab4_->addTab(familias_, QStringLiteral("Tarifas por familias"));
    g->addWidget(SSTab4_, 0, 0);

    QGroupBox *prs = marco(p, QStringLiteral("PRS"));
    auto *gp = new QVBoxLayout(prs);
    gp->addWidget(nuevaCasilla(prs, "Check3", QStringLiteral("Enviar Pedido")));
    gp->addWidget(nuevaCasilla(prs, "Check1", QStringLiteral("Transportista")));
    gp->addWidget(nuevaCasilla(prs, "Check4", QStringLiteral("Aplicar Tasa Punto Verde")));
    gp->addWidget(new QLabel(QStringLiteral("Vacaciones:")));
    auto *vacaciones = new QHBoxLayout;
    vacaciones->addWidget(nuevaFecha(prs, "MaskEdBox3"));
    vacaciones->addWidget(new QLabel(QStringLiteral("a")));
    vacaciones->addWidget(nuevaFecha(prs, "MaskEdBox4"));
    gp->addLayout(vacaciones);
    gp->addWidget(new QLabel(QStringLiteral("Importe crédito concedido:")));
    gp->addWidget(cifra(nuevaCaja(prs, "Text18", 0, true), ui::Importe(2)));
    gp->addStretch(1);
    g->addWidget(prs, 0, 1);
    g->setColumnStretch(0, 1);
    return p;
}

// Builds the ledger page: the period on top and the extract below. Opening the page lists the
// account without a period; the button limits it to the two dates.
QWidget *Proveedores::paginaContabilidad()
{
    auto *p = new QWidget;
    auto *l = new QVBoxLayout(p);
    auto *fechas = new QHBoxLayout;
    fechas->addWidget(new QLabel(QStringLiteral("Deseo visualizar un extracto del proveedor desde la fecha")));
    fechas->addWidget(nuevaFecha(p, "MaskEdBox5"));
    fechas->addWidget(new QLabel(QStringLiteral("hasta")));
    fechas->addWidget(nuevaFecha(p, "MaskEdBox6"));
    auto *Picture18 = new QToolButton(p);
    Picture18->setObjectName(QStringLiteral("Picture18"));
    Picture18->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    fechas->addWidget(Picture18);
    fechas->addStretch(1);
    l->addLayout(fechas);
    extracto_ = new ui::FlexGrid(p);
    extracto_->setObjectName(QStringLiteral("vsFlexGrid5"));
    l->addWidget(extracto_, 1);
    // Blanks the lines on screen before the new search, so that a search that runs no query does
    // not leave the figures of another period in view. Redrawing is held back so that the steps in
    // between do not flicker.
    connect(Picture18, &QToolButton::clicked, this, [this] {
        extracto_->setRedraw(false);
        extracto_->setCellText(ui::CellRange(1, 0, extracto_->Rows() - 1, extracto_->Cols() - 1), QString());
        buscarasientosfechas();
        extracto_->setRedraw(true);
    });
    return p;
}

// Builds the purchase page. The grid on tab 0 is the source of the chart on tab 1, which reads its
// cells and runs no query of its own.
QWidget *Proveedores::paginaCompras()
{
    auto *p = new QWidget;
    auto *l = new QVBoxLayout(p);
    auto *arriba = new QHBoxLayout;
    arriba->addStretch(1);
    Combo4_ = nuevaLista(p, "Combo4");
    arriba->addWidget(Combo4_);
    l->addLayout(arriba);
    SSTab7_ = new QTabWidget(p);
    SSTab7_->setObjectName(QStringLiteral("SSTab7"));
    estadistica_ = new ui::FlexGrid;
    estadistica_->setObjectName(QStringLiteral("vsFlexGrid4"));
    SSTab7_->addTab(estadistica_, QStringLiteral("Compras"));

    auto *serie = new QBarSeries;
    // Once appended the set belongs to the series, and the series to the chart. puntos_ stays as
    // the handle through which the bars are changed, so it must not be deleted here.
    puntos_ = new QBarSet(QString());
    // The twelve points are created now because GraficoCompras and comprasSinProveedor replace
    // values by position and add none.
    for (int i = 0; i < 12; ++i)
        *puntos_ << 0;
    serie->append(puntos_);
    auto *grafico = new QChart;
    grafico->addSeries(serie);
    grafico->legend()->hide();
    auto *meses = new QBarCategoryAxis;
    for (const char *m : MesesCortos)
        meses->append(QString::fromLatin1(m));
    // An axis has to be added to the chart before the series is attached to it.
    grafico->addAxis(meses, Qt::AlignBottom);
    serie->attachAxis(meses);
    auto *valores = new QValueAxis;
    grafico->addAxis(valores, Qt::AlignLeft);
    serie->attachAxis(valores);
    Graph1_ = new QChartView(grafico);
    Graph1_->setObjectName(QStringLiteral("Graph1"));
    SSTab7_->addTab(Graph1_, QStringLiteral("Grafico"));
    l->addWidget(SSTab7_, 1);
    // The chart is drawn each time its tab is opened, so it shows the grid's cells as they stand
    // at that moment.
    connect(SSTab7_, &QTabWidget::currentChanged, this, [this](int i) {
        if (i == 1)
            GraficoCompras();
    });
    // Another source, invoices or delivery notes, needs other figures, so the grid is filled again
    // at once.
    connect(Combo4_, &QComboBox::currentIndexChanged, this, [this] {
        estadistica_->setRedraw(false);
        CARGOCONTABILIDAD();
        estadistica_->setRedraw(true);
    });
    return p;
}

// Sets rows, columns, headings and formats of the five grids. Row 0 holds the headings in each of
// them, so data begins at row 1 wherever the grids are read or written.
void Proveedores::DIBUJAREJAS()
{
    // Writes the headings into row 0 and centres them; it expects the grid to have at least as
    // many columns as there are titles.
    const auto titulos = [](ui::FlexGrid *g, std::initializer_list<const char *> t) {
        int c = 0;
        for (const char *titulo : t) {
            g->setTextMatrix(0, c, QString::fromUtf8(titulo));
            g->setFixedAlignment(c, Qt::AlignCenter);
            ++c;
        }
    };
    bancos_->setRows(FilasBancos);
    bancos_->setCols(6);
    bancos_->setFixedRows(1);
    bancos_->setFixedCols(0);
    bancos_->setEditable(true);
    titulos(bancos_, {"Banco", "Entidad", "Sucursal", "D.C.", "Cuenta", "Cuenta Contab."});
    const int anchosBancos[] = {2400, 800, 800, 600, 1300};
    for (int c = 0; c < 5; ++c)
        bancos_->setColWidth(c, anchosBancos[c]);
    bancos_->setExtendLastCol(true);

    for (ui::FlexGrid *g : {articulos_, familias_}) {
        g->setRows(FilasTarifas);
        g->setCols(5);
        g->setFixedRows(1);
        g->setFixedCols(0);
        g->setEditable(true);
        // The heading of column 0 is more than a label: buscaEnLinea looks for "Articulo" or
        // "Familia" in it to decide whether the column has a search. Changing the word here
        // without changing it there would switch the search off.
        titulos(g, {g == articulos_ ? "Articulo" : "Familia", "Descripción", "Precio", "%Dto.", "Fecha Fin"});
        const int anchos[] = {1380, 2670, 1300, 600};
        for (int c = 0; c < 4; ++c)
            g->setColWidth(c, anchos[c]);
        // Gives the code column a button in its cells; pressing it arrives at buscaEnLinea through
        // CellButtonClick.
        g->setColComboList(0, QStringLiteral("..."));
        g->setColDataType(4, ui::FlexGrid::TypeDate);
        g->setColFormat(4, QStringLiteral("dd/mm/yyyy"));
        g->setColEditMask(4, QStringLiteral("99/99/9999"));
        g->setExtendLastCol(true);
    }

    extracto_->setRows(FilasExtracto);
    extracto_->setCols(7);
    extracto_->setFixedRows(1);
    extracto_->setFixedCols(0);
    extracto_->setEditable(false);
    titulos(extracto_, {"Fecha", "Asiento", "Documento", "Descripción", "Debe", "Haber", "Saldo"});
    const int anchosExtracto[] = {1000, 700, 1000, 1300, 1000, 1000};
    for (int c = 0; c < 6; ++c)
        extracto_->setColWidth(c, anchosExtracto[c]);
    extracto_->setExtendLastCol(true);

    for (ui::FlexGrid *g : {articulos_, familias_}) {
        // The format governs what is shown and setColCifra what is taken. A price may hold up to
        // DecimalesMaximos decimals although two are shown; a discount holds two.
        g->setColFormat(2, FormatoImporte);
        g->setColFormat(3, FormatoImporte);
        g->setColCifra(2, ui::Importe(ui::DecimalesMaximos));
        g->setColCifra(3, ui::Porcentaje(2));
        g->setColCifra(4, ui::Fecha());
        // Aligns the rows that exist now, so it has to come after setRows.
        g->setCellAlignment(ui::CellRange(1, 2, g->Rows() - 1, 3), Qt::AlignRight | Qt::AlignVCenter);
    }

    // One heading row and twelve months. CARGOCONTABILIDAD adds its totals as a fourteenth row and
    // takes a row count above 13 as the sign that they are there.
    estadistica_->setRows(13);
    estadistica_->setCols(5);
    estadistica_->setFixedRows(1);
    estadistica_->setFixedCols(1);
    estadistica_->setEditable(false);
    const char *cabeceras[] = {"Mes", "Unidades", "Descuentos", "Compras", "Margen"};
    const int anchosEstadistica[] = {1500, 3000, 1600, 1600};
    for (int c = 0; c < 5; ++c) {
        if (c < 4)
            estadistica_->setColWidth(c, anchosEstadistica[c]);
        estadistica_->setTextMatrix(0, c, QString::fromLatin1(cabeceras[c]));
    }
    // The hidden columns are kept in the grid so that the numbers of the others hold: units are
    // column 1 and purchases column 3 for both the fill and the chart.
    estadistica_->setColHidden(4, true);
    estadistica_->setColHidden(2, true);
    for (int m = 0; m < 12; ++m)
        estadistica_->setTextMatrix(m + 1, 0, QString::fromLatin1(Meses[m]));
    estadistica_->setCellAlignment(ui::CellRange(1, 1, estadistica_->Rows() - 1, estadistica_->Cols() - 1),
                                   Qt::AlignRight | Qt::AlignVCenter);
    estadistica_->Select(12, 0);
}

// ---- Rights --------------------------------------------------------------------

void Proveedores::aplicaDerechos()
{
    // The two rights are read once, when the window is built, and kept. Removing the buttons is
    // the visible half; Escribe, Borra and eliminaLinea test the flags again because a command can
    // come by other ways.
    modificar_ = FichaProveedor::Permitido(QStringLiteral("ModiProveed"));
    borrar_ = FichaProveedor::Permitido(QStringLiteral("BorraProveed"));
    ui::SideBarGroup *grupo = BarraLateral()->Groups(1);
    if (!modificar_) {
        HabilitaComando(Grabar, false);
        grupo->Remove(QStringLiteral("GRABAR"));
    }
    if (!borrar_) {
        HabilitaComando(Borrar, false);
        grupo->Remove(QStringLiteral("BORRAR"));
    }
    const QIcon adelante = style()->standardIcon(QStyle::SP_ArrowForward);
    const QIcon atras = style()->standardIcon(QStyle::SP_ArrowBack);
    // Counted after the removals above; a count taken earlier would put the new buttons in the
    // wrong place when a right is missing.
    const int antesDeAyuda = grupo->Count() - 1; // Ayuda and Salir close the bar
    grupo->Add(QStringLiteral("AVANZAR"), QStringLiteral("Avanzar"), adelante, antesDeAyuda);
    grupo->Add(QStringLiteral("ATRAS"), QStringLiteral("Atras"), atras, antesDeAyuda + 1);
    if (ui::SideBarItem *salir = grupo->Item(QStringLiteral("SALIR")))
        salir->setText(QStringLiteral("Salir"));
}

// ---- Reading and clearing -----------------------------------------------------------

bool Proveedores::Lee()
{
    // A code on screen opens the pages, whether it is stored or about to be created.
    if (!Text49_->text().isEmpty())
        SSTab1_->setEnabled(true);
    // Looks the code up and either shows the stored supplier or begins a new one. For an unknown
    // code it proposes a ledger account, marks the record as new and returns false; that mark
    // later tells Graba whether the code may already exist.
    const std::optional<Proveedor> p = FichaProveedor::Lee(Text49_->text().trimmed());
    if (!p) {
        calculacuenta();
        FijaNuevo(true);
        return false;
    }
    // Nothing of the supplier shown before may stay, to be stored under this one.
    vaciaCampos();
    // The grids must be emptied as well, because muestra writes as many rows as the supplier has
    // and leaves the rows below untouched.
    vaciaRejillas();
    muestra(*p);
    fechasEjercicio();
    FijaNuevo(false);
    return true;
}

// Writes a supplier to the screen. It expects vaciaCampos and vaciaRejillas to have run just
// before: a null field, a list entry that is not found or a grid row without a line is passed
// over, so whatever was there would stay.
void Proveedores::muestra(const Proveedor &p)
{
    for (const CampoControl &cc : camposControles) {
        const QVariant v = p.campos.value(QString::fromLatin1(cc.campo));
        // A null value leaves the blank set by vaciaCampos. Check boxes are let through, and a
        // null one is set unchecked below.
        if (v.isNull() && cc.forma != Forma::Casilla)
            continue;
        const QString control = QString::fromLatin1(cc.control);
        switch (cc.forma) {
        case Forma::Texto:
        case Forma::Numero:
        case Forma::NumeroComoTexto:
            if (control == QLatin1String("Text23")) {
                Text23_->setPlainText(v.toString());
            } else if (QLineEdit *c = caja(cc.control); c && cc.forma == Forma::Texto) {
                // A text field can arrive as a number; it is then written in the system's notation
                // without grouping, so 2.5 shows as "2,5" where the comma is the decimal sign.
                c->setText(v.typeId() == QMetaType::Double ? TextoNumero(v.toDouble()) : v.toString());
            } else if (c) {
                // A figure as its box reads it; the ledger account as its digits.
                const double n = NumeroDeValor(v);
                // With ceroVacio a stored 0 shows as an empty box. enPantalla turns the empty box
                // back into 0, so the value survives the round trip.
                if (cc.ceroVacio && n == 0)
                    c->clear();
                else if (ui::TipoDeCaja(c))
                    ui::MuestraCifra(c, n);
                else
                    c->setText(TextoNumero(n));
            }
            break;
        case Forma::PosicionIva:
        case Forma::PosicionIrpf: {
            const double n = v.toDouble();
            const int i = cc.forma == Forma::PosicionIva ? data::PosicionIvaProveedor(n) : data::PosicionIrpfProveedor(n);
            QComboBox *l = lista(cc.control);
            // A position outside the list is ignored, which leaves the first entry chosen by
            // vaciaCampos.
            if (i >= 0 && i < l->count())
                l->setCurrentIndex(i);
            break;
        }
        case Forma::TextoDeLista: {
            QComboBox *l = lista(cc.control);
            // Compares the whole text, capitals included, with the entries of the list.
            const int i = l->findText(v.toString(), Qt::MatchExactly | Qt::MatchCaseSensitive);
            if (i >= 0)
                l->setCurrentIndex(i);
            break;
        }
        case Forma::Casilla:
            // Checked when the number at the start of the stored text is 1. enPantalla writes "1"
            // or "0", which this reads back.
            casilla(cc.control)->setChecked(!v.isNull() && data::ajustes::NumeroInicial(v.toString()) == 1);
            break;
        case Forma::Fecha:
            // Only a text of the mask's shape goes into the box; a date stored in another notation
            // leaves it blank. An empty date stored as "__/__/____" has that shape, and its
            // placeholders are turned into spaces first.
            if (const QString t = v.toString(); EsTextoDeFecha(t))
                caja(cc.control)->setText(QString(t).replace(u'_', u' '));
            break;
        }
    }
    const auto filaBanco = [this](int f, const BancoProveedor &b) {
        const QString t[] = {b.banco, b.entidad, b.sucursal, b.digito, b.cuenta,
                             b.contable ? TextoNumero(*b.contable) : QString()};
        for (int c = 0; c < 6; ++c)
            bancos_->setTextMatrix(f, c, t[c]);
    };
    // Line i goes to row i + 1, below the headings. Lines beyond the last row are not shown, and
    // storing does not lose them, since Graba deletes no stored line.
    for (int i = 0; i < p.bancos.size() && i + 1 < FilasBancos; ++i)
        filaBanco(i + 1, p.bancos[i]);
    // A price and a discount as their columns read them back.
    const auto cifra = [](const std::optional<double> &v, int decimales) {
        // No value gives an empty cell, and 0 gives "0". The two must stay apart, because on
        // storing an empty price keeps the stored one while 0 replaces it.
        return v ? TextoNumero(RedondeaDecimal(*v, decimales)) : QString();
    };
    for (auto [rejilla, lineas] : {std::pair{articulos_, &p.articulos}, std::pair{familias_, &p.familias}}) {
        for (int i = 0; i < lineas->size() && i + 1 < FilasTarifas; ++i) {
            const CondicionProveedor &l = (*lineas)[i];
            rejilla->setTextMatrix(i + 1, 0, l.codigo);
            rejilla->setTextMatrix(i + 1, 1, l.descripcion);
            rejilla->setTextMatrix(i + 1, 2, cifra(l.precio, ui::DecimalesMaximos));
            rejilla->setTextMatrix(i + 1, 3, cifra(l.descuento, 2));
            rejilla->setTextMatrix(i + 1, 4, l.fechaFin);
        }
    }
}

// Returns the window to an empty new record with the first page showing. It is used by the new
// command, after storing and deleting, when moving between suppliers and on entering an empty code
// box.
void Proveedores::Limpia()
{
    SSTab4_->setCurrentIndex(0);
    SSTab7_->setCurrentIndex(0);
    vaciaCampos();
    // Must come before comprasSinProveedor, which compares the code on screen with the one the
    // purchase grid was filled for.
    Text49_->clear();
    fechasEjercicio();
    vaciaRejillas();
    // Nor the ledger lines, the purchases or the chart of the supplier shown before.
    extracto_->setRows(1);
    // Cutting the grid to its headings and growing it again drops the old lines together with the
    // colours of their rows.
    extracto_->setRows(FilasExtracto);
    comprasSinProveedor();
    SSTab1_->setCurrentIndex(Identificacion);
    SSTab1_->setEnabled(false);
    FijaNuevo(true);
    Text49_->setFocus();
}

// Blanks the controls of the record but not the code: Lee calls this with the code of the supplier
// it is about to show, and Limpia clears the code itself.
void Proveedores::vaciaCampos()
{
    // The currency name and the holidays go too: a new supplier must not
    // inherit them from the one shown before.
    for (const CampoControl &cc : camposControles) {
        if (QString::fromLatin1(cc.campo) == QLatin1String("ProvCodigo"))
            continue;
        switch (cc.forma) {
        case Forma::Casilla:
            casilla(cc.control)->setChecked(false);
            break;
        case Forma::PosicionIva:
        case Forma::PosicionIrpf:
        case Forma::TextoDeLista:
            // The first entry is the neutral state of a list; an empty list has none, so it gets
            // index -1.
            lista(cc.control)->setCurrentIndex(lista(cc.control)->count() > 0 ? 0 : -1);
            break;
        default:
            if (QLineEdit *c = caja(cc.control))
                c->clear();
            else
                Text23_->clear();
        }
    }
}

// Empties the cells and keeps the rows, so the grids stay ready for typing.
void Proveedores::vaciaRejillas()
{
    for (ui::FlexGrid *g : {bancos_, articulos_, familias_})
        g->setCellText(ui::CellRange(1, 0, g->Rows() - 1, g->Cols() - 1), QString());
}

// Sets the ledger period to the whole active year: for 2024, from 01/01/2024 to 31/12/2024.
void Proveedores::fechasEjercicio()
{
    const QString ano = sesion().EjercicioActivo.trimmed();
    caja("MaskEdBox5")->setText(QStringLiteral("01/01/") + ano);
    caja("MaskEdBox6")->setText(QStringLiteral("31/12/") + ano);
}

// ---- Writing ------------------------------------------------------------------------------

Proveedor Proveedores::enPantalla() const
{
    // Gathers the screen into a Proveedor without checking it; Graba decides what is stored. The
    // conversions mirror those of muestra, and a Forma changed on one side has to be changed on
    // the other.
    Proveedor p;
    for (const CampoControl &cc : camposControles) {
        const QString campo = QString::fromLatin1(cc.campo);
        QVariant v;
        switch (cc.forma) {
        case Forma::Texto:
            v = campo == QLatin1String("ProvNotasHomologacion") ? Text23_->toPlainText() : caja(cc.control)->text();
            break;
        case Forma::Numero:
            // The ledger account, a code of digits, is kept as its number.
            if (const QLineEdit *c = caja(cc.control); c == Text10_) {
                // The account goes into the record as a number only when it consists of digits:
                // "40000012" becomes 40000012, while an empty box or "400-12" becomes 0. The text
                // as typed travels apart in cuentaContable.
                const QString cuenta = c->text().trimmed();
                const bool cifras =
                    std::all_of(cuenta.begin(), cuenta.end(), [](QChar ch) { return ch >= u'0' && ch <= u'9'; });
                // The test for an empty text is needed because all_of is true for an empty range.
                v = cifras && !cuenta.isEmpty() ? TextoADoble(cuenta) : 0.0;
            } else {
                v = ui::CifraOCero(c);
            }
            break;
        case Forma::NumeroComoTexto:
            // The field holds text, so the figure is read first and written back as plain digits;
            // an empty box is stored as "0".
            v = TextoNumero(ui::CifraOCero(caja(cc.control)));
            break;
        case Forma::PosicionIva:
        case Forma::PosicionIrpf:
            // Stores the position in the list, not its text or its percentage.
            // PosicionIvaProveedor and PosicionIrpfProveedor turn the number back into a position
            // when it is shown.
            v = double(lista(cc.control)->currentIndex());
            break;
        case Forma::TextoDeLista:
            v = lista(cc.control)->currentText();
            break;
        case Forma::Casilla:
            v = casilla(cc.control)->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
            break;
        case Forma::Fecha:
            // displayText() keeps the mask's placeholders. text() would drop them, and a partly
            // filled date would no longer have the shape that EsTextoDeFecha asks for.
            v = caja(cc.control)->displayText();
            break;
        }
        p.campos.insert(campo, v);
    }
    // Replaces the value the loop took from the box as typed: the key is stored without
    // surrounding spaces, in the form that Lee searches for.
    p.campos.insert(QStringLiteral("ProvCodigo"), Text49_->text().trimmed());
    p.cuentaContable = Text10_->text();
    // Blank rows are gathered too, and Graba leaves them out for lack of a key. A cell that gives
    // no figure becomes "nothing", which makes a stored line keep its own value.
    for (int f = 1; f < bancos_->Rows(); ++f) {
        const auto t = [&](int c) { return bancos_->TextMatrix(f, c); };
        p.bancos.append({t(0), t(1), t(2), t(3), t(4), bancos_->CifraCelda(f, 5)});
    }
    for (auto [rejilla, lineas] : {std::pair{articulos_, &p.articulos}, std::pair{familias_, &p.familias}}) {
        for (int f = 1; f < rejilla->Rows(); ++f) {
            const auto t = [&](int c) { return rejilla->TextMatrix(f, c); };
            lineas->append({t(0), t(1), rejilla->CifraCelda(f, 2), rejilla->CifraCelda(f, 3), t(4)});
        }
    }
    return p;
}

VentanaMaestro::Grabacion Proveedores::Escribe()
{
    // The modify option holds on every road to a store, not only the side bar.
    if (!modificar_ || Text49_->text().trimmed().isEmpty())
        return Grabacion::NadaQueGrabar;
    try {
        // EsNuevo comes from the last Lee or Limpia. It lets Graba refuse a new supplier whose
        // code has been stored by someone else in the meantime.
        FichaProveedor::Graba(enPantalla(), EsNuevo());
    } catch (const dao::Error &e) {
        AvisaError(e);
        // The screen keeps its data, so the user can correct it and store again.
        return Grabacion::Rechazado;
    }
    // The record exists from here on; left as new, a second store would be refused because its
    // code is already there.
    FijaNuevo(false);
    return Grabacion::Grabado;
}

// ---- Commands ------------------------------------------------------------------------------

void Proveedores::Orden(Comando c, Origen o)
{
    // Some commands differ by where they come from. New on the side bar also proposes the next
    // code, and Exit on the side bar may ask first, while the button closes at once. Commands
    // without a case here go to the frame.
    switch (c) {
    case Comando::Nuevo:
        if (o == Origen::Lateral) {
            Limpia();
            PROXIMOPROVEEDOR();
        } else {
            PunteroOcupado ocupado;
            Limpia(); // the button proposes no code
        }
        break;
    case Grabar:
        // Clears after a store and also when there was nothing to store; a refused store leaves
        // the window as it is.
        if (Escribe() != Grabacion::Rechazado)
            Limpia();
        break;
    case Comando::Listado:
        ImprimeIndice();
        break;
    case Salir:
        if (o == Origen::Boton || salirSinGuardar())
            close();
        break;
    default:
        VentanaMaestro::Orden(c, o);
    }
}

void Proveedores::OrdenPropia(const QString &clave)
{
    // The keys are those given to the two buttons in aplicaDerechos and must stay the same in both
    // places.
    if (clave == QLatin1String("AVANZAR"))
        navega(true);
    else if (clave == QLatin1String("ATRAS"))
        navega(false);
}

bool Proveedores::salirSinGuardar()
{
    // The question comes only with the program's option on and a code on screen.
    if (session::estado().AvisoDatosNoGuardados != 1 || Text49_->text().trimmed().isEmpty())
        return true;
    // "No" is the default button, so a stray Enter keeps the window open.
    return ui::dialogos().MsgBox(QStringLiteral("Se realizaron cambios sobre este formulario. Desea abandonar la "
                                                "pantalla sin guardar los datos"),
                                 ui::vbYesNo | ui::vbInformation | ui::vbDefaultButton2, TituloGestion)
           == ui::vbYes;
}

void Proveedores::Borra()
{
    // Deletes the supplier on screen after three hurdles: the right to delete, a code in the box
    // and no use found elsewhere. The question to the user comes last, when nothing else stands in
    // the way.
    if (!borrar_)
        return;
    const QString codigo = Text49_->text();
    if (codigo.isEmpty()) {
        ui::dialogos().MsgBox(QStringLiteral("Para borrar un Proveedor deberá seleccionarlo previamente."),
                              ui::vbInformation, QStringLiteral("Torvex.- Borrado de Proveedores."));
        return;
    }
    const QString &titulo = Datos().tituloMensajes;
    // The search for uses is made for a stored supplier; a code that is not stored goes straight
    // to the question.
    if (FichaProveedor::Tabla().Existe(codigo.trimmed())) {
        const QString motivo = FichaProveedor::EnUso(codigo);
        if (!motivo.isEmpty()) {
            ui::dialogos().MsgBox(QStringLiteral("El Proveedor ") + Text51_->text().trimmed()
                                      + QStringLiteral(" no se puede eliminar: ") + motivo + QLatin1Char('.'),
                                  ui::vbExclamation, titulo);
            return;
        }
    }
    if (ui::dialogos().MsgBox(QStringLiteral("El Proveedor ") + Text51_->text().trimmed()
                                  + QStringLiteral(" será eliminado. ¿Está seguro?"),
                              ui::vbYesNo | ui::vbCritical | ui::vbDefaultButton2, titulo)
        != ui::vbYes)
        return;
    try {
        // On an error the engine has deleted nothing, so the screen is kept. Otherwise the window
        // is cleared, also when Borra returns false because the code was not stored.
        FichaProveedor::Borra(codigo);
    } catch (const dao::Error &e) {
        AvisaError(e);
        return;
    }
    Limpia();
}

void Proveedores::navega(bool adelante)
{
    // Moves to the neighbour in code order. Past either end Vecino gives "", so the window ends up
    // cleared with no supplier shown.
    const QString codigo = Text49_->text();
    session::ValoresBusqueda &b = session::busqueda();
    QString siguiente;
    if (codigo.isEmpty()) {
        siguiente = FichaProveedor::Vecino(QString(), adelante);
        if (!adelante)
            Limpia();
    } else {
        siguiente = FichaProveedor::Vecino(codigo.trimmed(), adelante);
        Limpia();
    }
    // The code box is being handed a code: entering it must not clear.
    b.CodigoSeleccionado = siguiente;
    Text49_->setText(siguiente.trimmed());
    // Called directly, as if the code box had been left: it fills out the code and reads the
    // supplier. CodigoSeleccionado must hold the code until then and is emptied afterwards, or
    // AlEntrarCodigo would stop clearing the window.
    AlSalirCodigo();
    b.CodigoSeleccionado.clear();
}

void Proveedores::eliminaLinea()
{
    // Deleting a stored line changes the supplier.
    if (!modificar_)
        return;
    PunteroOcupado ocupado;
    // The page in view tells which grid the menu was opened on, because the bank grid and the two
    // price grids are on different tabs.
    if (SSTab1_->currentIndex() == Financiero)
        BORRAUNALINEABANCOS();
    else if (SSTab1_->currentIndex() == Tarifas && SSTab4_->currentIndex() == 0)
        BORRAUNALINEATARARTI();
    else if (SSTab1_->currentIndex() == Tarifas)
        BORRAUNALINEAFAMI();
}

void Proveedores::borraLineaDe(ui::FlexGrid *rejilla, int colClave,
                               bool (*borra)(const QString &codigo, const QString &clave))
{
    // Deletes the stored line under the cursor through the function given and then blanks its row.
    // The row stays in the grid; without a key it is left out of the next store. Row 0 holds the
    // headings and is refused.
    const int f = rejilla->Row();
    if (f < 1 || !borra(Text49_->text(), rejilla->TextMatrix(f, colClave)))
        return; // not stored: the row keeps what was typed
    rejilla->setCellText(ui::CellRange(f, 0, f, rejilla->Cols() - 1), QString());
}

// Column 4 is the account number, the key of a bank line.
void Proveedores::BORRAUNALINEABANCOS() { borraLineaDe(bancos_, 4, FichaProveedor::BorraBanco); }

// Column 0 is the article code, the key of these lines; the family grid has its key in the same
// column.
void Proveedores::BORRAUNALINEATARARTI() { borraLineaDe(articulos_, 0, FichaProveedor::BorraArticulo); }

void Proveedores::BORRAUNALINEAFAMI() { borraLineaDe(familias_, 0, FichaProveedor::BorraFamilia); }

// ---- Codes and lookups --------------------------------------------------------------------

void Proveedores::PROXIMOPROVEEDOR()
{
    // Proposes a code for a new supplier and moves on to the name. Without a proposal the box
    // stays empty and the code has to be typed.
    const std::optional<QString> codigo = FichaProveedor::ProximoCodigo();
    if (!codigo)
        return;
    Text49_->setText(*codigo);
    Text51_->setFocus(Qt::TabFocusReason);
}

void Proveedores::AlEntrarCodigo()
{
    // Entering an empty code box starts a clean record, unless another step has announced a code
    // through CodigoSeleccionado, as navega does while it fills the box.
    if (Text49_->text().isEmpty() && session::busqueda().CodigoSeleccionado.isEmpty())
        Limpia();
}

void Proveedores::AlSalirCodigo()
{
    // A code typed short, such as "12", is filled out to the ten characters of the box before the
    // search. An empty box is left empty.
    if (!Text49_->text().trimmed().isEmpty())
        Text49_->setText(RELLENACODIGO(Text49_->text().trimmed(), Text49_->maxLength()));
    Lee();
}

void Proveedores::AlEntrarDescripcion()
{
    // A name without a code could not be stored, so the focus goes back to the code first.
    if (Text49_->text().isEmpty())
        Text49_->setFocus(Qt::OtherFocusReason);
}

void Proveedores::LeerIVAS()
{
    // The supplier's VAT and the VAT class of the currency choose from the same entries, so the
    // list is read once for both.
    const QStringList entradas = data::ListaIvaProveedor();
    for (const char *n : {"Combo1", "Combo2"}) {
        lista(n)->clear();
        lista(n)->addItems(entradas);
        lista(n)->setCurrentIndex(0);
    }
}

void Proveedores::LEERIR()
{
    // The entries have to be in the list before muestra can choose one by its position.
    lista("Combo3")->clear();
    lista("Combo3")->addItems(data::ListaIrpfProveedor());
    lista("Combo3")->setCurrentIndex(0);
}

bool Proveedores::completaCodigo(QLineEdit *codigo, QLineEdit *descripcion, dao::RecordsetRef &rs,
                                 const QString &indice, const char *campoCodigo, const char *campoDescripcion,
                                 const QString &pregunta, const QString &ventana)
{
    // Searches for the code and, while it is missing, offers to create it in its own window. After
    // that window closes the search is repeated, so true is returned only for a code really found.
    // The loop ends when the code is found, the user declines or the window cannot be shown.
    for (;;) {
        try {
            rs->setIndex(indice);
            rs->Seek(QStringLiteral("="), {codigo->text()});
            if (!rs->noMatch()) {
                // The box takes the code as it is stored, which may differ from what was typed,
                // for instance in capitals when the index ignores them.
                codigo->setText(rs->value(campoCodigo).toString());
                descripcion->setText(rs->value(campoDescripcion).toString());
                return true;
            }
        } catch (const dao::Error &) {
        }
        if (ui::dialogos().MsgBox(pregunta, ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, TituloGestion)
            != ui::vbYes) {
            // The description goes when the user declines, so that the name of an earlier code
            // does not stand beside this one.
            descripcion->clear();
            return false;
        }
        session::ValoresBusqueda &b = session::busqueda();
        // The window that opens can read the code to create from here. It is emptied as soon as
        // that window closes, or the next maintenance window opened would propose it again.
        b.CodigoACrear = codigo->text().trimmed();
        const bool mostrada = session::CatalogoVentanas::instancia().MuestraModal(ventana, this);
        b.CodigoACrear.clear();
        activateWindow();
        if (!mostrada) {
            // Without its window the code cannot be created: asking again would never end.
            descripcion->clear();
            return false;
        }
    }
}

void Proveedores::LEERDIVISAS()
{
    completaCodigo(caja("Text20"), caja("Text21"), data::RsMONEDATAB, QStringLiteral("MONEDASINDICE"), "MONCODIGO",
                   "MONDESCRIPCION",
                   QStringLiteral("Esta divisa no existe en la base de datos. ¿Dese crearlo ahora?"),
                   QStringLiteral("Divisas"));
}

void Proveedores::LeerFormasDePago()
{
    // The payment terms are proposed for a code that was found; after a refusal those already in
    // the boxes stay.
    if (!completaCodigo(caja("Text28"), caja("Text29"), data::RsFORMASPAGO, QStringLiteral("FORMASPAGOINDICE"),
                        "FORMCODIGO", "FORMDESCRI",
                        QStringLiteral("Esta forma de pago no existe en la base de datos. ¿Dese crearlo ahora?"),
                        QStringLiteral("FPAGO")))
        return;
    // The supplier's invoices fall due by the terms of its card: without the
    // method's, they would all fall due on the invoice's day.
    if (const std::optional<FormaDePago> f = LeeFormaDePago(caja("Text28")->text()))
        ProponePlazos(
            *f, [this](const QString &nombre) { return caja(nombre.toLatin1().constData()); },
            [](double n) { return ui::TextoDeCifra(n, ui::DiasOPlazos()); });
}

void Proveedores::buscaFormaPago()
{
    // An empty answer means nothing was chosen, and the box keeps its code. A chosen code is
    // looked up at once, so its description and terms are filled before the focus moves to the
    // description.
    const QString codigo = EligeEnBusqueda(8, this);
    if (codigo.isEmpty())
        return;
    caja("Text28")->setText(codigo);
    LeerFormasDePago();
    activateWindow();
    caja("Text29")->setFocus(Qt::OtherFocusReason);
}

void Proveedores::buscaDivisa()
{
    const QString codigo = EligeEnBusqueda(4, this);
    if (codigo.isEmpty())
        return;
    caja("Text20")->setText(codigo);
    // Run here directly because setting the text by code does not count as leaving the box.
    LEERDIVISAS();
    activateWindow();
    caja("Text21")->setFocus(Qt::OtherFocusReason);
}

void Proveedores::buscaPostal()
{
    const QString postal = EligeEnBusqueda(3, this);
    // Emptied before the early return, so the value does not outlive a search in which nothing was
    // chosen.
    session::busqueda().ValorSeleccionado.clear();
    if (postal.isEmpty())
        return;
    activateWindow();
    // The box shows five characters, while the search below uses the whole code that was chosen.
    caja("Text5")->setText(postal.left(5));
    const std::optional<data::LugarPostal> lugar = data::BuscaCodigoPostal(postal);
    if (!lugar) {
        // The town is not known, so the focus goes to its box for it to be typed.
        caja("Text6")->setFocus(Qt::OtherFocusReason);
        return;
    }
    caja("Text6")->setText(lugar->localidad);
    caja("Text1")->setText(lugar->provincia);
    caja("Text1")->setFocus(Qt::OtherFocusReason);
}

void Proveedores::localidadDelPostal()
{
    QLineEdit *Text6 = caja("Text6");
    // A town already written is respected, so correcting the postal code of a filled address does
    // not change the town. Otherwise both town and province follow the code, and an unknown code
    // empties the two.
    if (!Text6->text().trimmed().isEmpty())
        return;
    const QString postal = caja("Text5")->text().trimmed();
    if (postal.isEmpty())
        return;
    caja("Text5")->setText(postal.left(5));
    const std::optional<data::LugarPostal> lugar = data::BuscaCodigoPostal(postal);
    Text6->setText(lugar ? lugar->localidad : QString());
    caja("Text1")->setText(lugar ? lugar->provincia : QString());
}

void Proveedores::buscaEnLinea(ui::FlexGrid *rejilla, int fila, int col)
{
    const bool articulo = rejilla == articulos_;
    // Goes on only from the code column, recognised by its heading; the other headings of these
    // grids do not contain the word.
    if (!rejilla->TextMatrix(0, col).contains(articulo ? QStringLiteral("Articulo") : QStringLiteral("Familia")))
        return;
    rejilla->setRedraw(false);
    const QString codigo = EligeEnBusqueda(articulo ? 11 : 10, this);
    if (!codigo.isEmpty()) {
        dao::RecordsetRef &rs = articulo ? data::RsArticulosTabla : data::RsFAMI;
        try {
            // The row is filled when the code is found. On a failed read it keeps what it had,
            // apart from what was already written before the error.
            rs->setIndex(articulo ? QStringLiteral("ARTCODIGOINDICE") : QStringLiteral("FAMIINDICE"));
            rs->Seek(QStringLiteral("="), {codigo});
            if (!rs->noMatch()) {
                rejilla->setTextMatrix(fila, 0, rs->value(articulo ? "ArtCodigo" : "FAMICODIGO").toString());
                rejilla->setCol(1);
                rejilla->setTextMatrix(fila, 1, rs->value(articulo ? "Descripcion" : "FAMIDESCRIPCION").toString());
            }
        } catch (const dao::Error &) {
        }
    }
    // Reached with or without a choice; returning earlier would leave the grid frozen.
    rejilla->setRedraw(true);
    activateWindow();
    SSTab4_->setCurrentIndex(articulo ? 1 : 0);
    SSTab4_->setCurrentIndex(articulo ? 0 : 1);
}

void Proveedores::limiteEdicion(ui::FlexGrid *rejilla, int col)
{
    // Sets the length limit of the editor about to open, from the array of the grid in question.
    // The limit belongs to the grid as a whole, so it is set again before each edit, also with 0
    // for columns without one.
    const int *limites = rejilla == bancos_ ? LimitesBancos : rejilla == articulos_ ? LimitesArticulos : LimitesFamilias;
    if (col >= 0 && col < rejilla->Cols())
        rejilla->setEditMaxLength(limites[col]);
}

void Proveedores::precioNeto(int fila, int col)
{
    // Reacts to an edit of the discount column alone.
    if (col != 3)
        return;
    const double precio = articulos_->CifraCelda(fila, 2).value_or(0);
    const double descuento = articulos_->CifraCelda(fila, 3).value_or(0);
    // The price cell receives the net price: 200 with a discount of 10 becomes 200 - 200 * 10 /
    // 100 = 180, with two decimals. Without a positive price and discount nothing is touched.
    if (precio > 0 && descuento > 0)
        articulos_->setTextMatrix(fila, 2, ui::FormateaNumero(precio - precio * descuento / 100, QStringLiteral("0.00")));
}

// ---- Ledger account and ledger view ---------------------------------------------------------

void Proveedores::calculacuenta()
{
    // An account already in the box, typed or stored, is not replaced by a proposal.
    if (!Text10_->text().trimmed().isEmpty())
        return;
    // For code 0000000012 and accounts of eight digits the proposal is "40000012": "400", three
    // zeros and the number 12. Without a code the result is empty and the box stays as it is.
    const QString cuenta = FichaProveedor::CuentaPropuesta(Text49_->text(), sesion().DigitosCuenta);
    // A proposal wider than the account box would be cut into another account.
    if (!cuenta.isEmpty() && cuenta.size() <= Text10_->maxLength())
        Text10_->setText(cuenta);
}

namespace {

void anadeLinea(ui::FlexGrid *g, const LineaExtracto &l)
{
    // Read back for the totals: no more decimals than the column takes.
    const auto cifra = [](double v) { return TextoNumero(RedondeaDecimal(v, ui::DecimalesMaximos)); };
    // AddItem takes the cells of a row joined by tabs, in the order of the headings set by
    // DIBUJAREJAS. Debit, credit and balance land in columns 4 to 6, which terminaExtracto adds
    // up.
    g->AddItem(QStringList{l.fecha, l.asiento, l.documento, l.concepto, cifra(l.debe), cifra(l.haber), cifra(l.Saldo())}
                   .join(u'\t'));
    const int f = g->Rows() - 1;
    g->setCellForeColor(ui::CellRange(f, 4), Azul);
    g->setCellForeColor(ui::CellRange(f, 5), Rojo);
}

} // namespace

void Proveedores::ExtractoProveedor(const QString &cuenta)
{
    // Lists the whole account, oldest entry first. When it cannot be read there are neither lines
    // nor totals; when it has no entries the totals row still appears, over blank rows.
    const std::optional<QList<LineaExtracto>> lineas = LeeExtracto(cuenta, OrdenExtracto::MasAntiguoPrimero);
    if (!lineas)
        return;
    if (!lineas->isEmpty())
        extracto_->setRows(1);
    for (const LineaExtracto &l : *lineas)
        anadeLinea(extracto_, l);
    terminaExtracto();
}

void Proveedores::buscarasientosfechas()
{
    const QString cuenta = Text10_->text().trimmed();
    if (!cuenta.isEmpty()) {
        // A date box gives its figure as a Julian day: 01/01/2024 is 2460311. The two days are
        // turned back into dates for the query.
        const std::optional<double> desde = ui::CifraDe(caja("MaskEdBox5"));
        const std::optional<double> hasta = ui::CifraDe(caja("MaskEdBox6"));
        // An incomplete or impossible date runs no query.
        const std::optional<QList<LineaExtracto>> lineas =
            desde && hasta ? LeeExtracto(cuenta, OrdenExtracto::MasAntiguoPrimero,
                                         PeriodoExtracto{QDate::fromJulianDay(qint64(*desde)),
                                                         QDate::fromJulianDay(qint64(*hasta))})
                           : std::nullopt;
        // The rows are cut back just before the new lines go in, so the grid is rebuilt only when
        // the ledger could be read.
        if (lineas) {
            extracto_->setRows(1);
            for (const LineaExtracto &l : *lineas)
                anadeLinea(extracto_, l);
        }
    }
    terminaExtracto();
}

void Proveedores::terminaExtracto()
{
    // Fills the grid up to twelve rows so that a short extract does not look cut off. The blank
    // rows add 0 to the sums.
    if (extracto_->Rows() < 12)
        extracto_->setRows(12);
    // The sums are taken before the totals row goes in; added first, it would be counted as one
    // more entry.
    double debe = 0, haber = 0, saldo = 0;
    for (int f = 1; f < extracto_->Rows(); ++f) {
        debe += extracto_->CifraCelda(f, 4).value_or(0);
        haber += extracto_->CifraCelda(f, 5).value_or(0);
        saldo += extracto_->CifraCelda(f, 6).value_or(0);
    }
    // The totals go to row 1, right under the headings, and push the entries down, so they stay in
    // view however long the extract is.
    extracto_->AddItem(QStringList{QStringLiteral("Totales"), QString(), QString(), QString(),
                                   ui::FormateaNumero(debe, FormatoImporte), ui::FormateaNumero(haber, FormatoImporte),
                                   ui::FormateaNumero(saldo, FormatoImporte)}
                           .join(u'\t'),
                       1);
    const ui::CellRange totales(1, 0, 1, extracto_->Cols() - 1);
    extracto_->setCellBackColor(totales, Marino);
    extracto_->setCellForeColor(totales, Qt::white);
    extracto_->setCellFontBold(totales, false);
    // The entries are written with up to DecimalesMaximos decimals and shown with two from here
    // on; the sums above used the cells' own figures.
    for (int c = 4; c <= 6; ++c)
        extracto_->setColFormat(c, FormatoImporte);
    extracto_->setCellAlignment(ui::CellRange(1, 4, extracto_->Rows() - 1, extracto_->Cols() - 1),
                                Qt::AlignRight | Qt::AlignVCenter);
}

// ---- Purchase statistics -----------------------------------------------------------------

void Proveedores::CARGOCONTABILIDAD()
{
    // Notes for which supplier and source the grid is being filled. comprasSinProveedor compares
    // this key to spare itself a second query.
    comprasDe_ = Text49_->text().trimmed() + u'\t' + Combo4_->currentText();
    ui::FlexGrid *g = estadistica_;
    g->setRedraw(false);
    if (g->Rows() > 13)
        g->setRows(13); // the totals row of the previous fill
    // Emptied before the query, so that without an answer the months stay blank instead of showing
    // another supplier's figures.
    g->setCellText(ui::CellRange(1, 1, g->Rows() - 1, g->Cols() - 1), QString());
    const QString fuente = Combo4_->currentText().toUpper();
    const QString codigo = Text49_->text().trimmed();
    std::optional<ComprasDelAno> compras;
    if (fuente == QLatin1String("FACTURAS"))
        compras = ComprasPorMes(codigo, FuenteCompras::Facturas);
    else if (fuente == QLatin1String("ALBARANES"))
        compras = ComprasPorMes(codigo, FuenteCompras::Albaranes);
    if (compras) {
        // The totals add the unrounded figures and are rounded once when shown, so they can differ
        // in the last decimal from the sum of the cells.
        ComprasMes total;
        // Zeros show as empty cells; the chart reads the others back.
        const auto cifra = [](double v) {
            const double n = RedondeaDecimal(v, ui::DecimalesMaximos);
            return n == 0 ? QString() : TextoNumero(n);
        };
        // Month m, counted from 0, goes to row m + 1: January to row 1 and December to row 12.
        for (int m = 0; m < 12; ++m) {
            const ComprasMes &c = (*compras)[size_t(m)];
            g->setTextMatrix(m + 1, 1, cifra(c.unidades));
            g->setTextMatrix(m + 1, 3, cifra(c.importe));
            total.unidades += c.unidades;
            total.importe += c.importe;
        }
        for (int c = 1; c <= 4; ++c)
            g->setColFormat(c, FormatoImporte);
        g->AddItem(
            QStringList{QStringLiteral("Totales"), cifra(total.unidades), QString(), cifra(total.importe), QString()}
                .join(u'\t'));
        // Row 13 exists only now that the totals have been added below the twelve months.
        const ui::CellRange totales(13, 1, 13, 4);
        g->setCellForeColor(totales, Azul);
        g->setCellBackColor(totales, Qt::white);
        g->setCellFontBold(totales, false);
        g->Select(g->Rows() - 1, g->Cols() - 1);
    }
    g->setCellAlignment(ui::CellRange(1, 1, g->Rows() - 1, g->Cols() - 1), Qt::AlignRight | Qt::AlignVCenter);
    g->setRedraw(true);
}

void Proveedores::GraficoCompras()
{
    // The current column of the grid chooses what is drawn: column 1 gives units and column 3
    // purchases. The title is changed for these two and otherwise stays as it was.
    const int c = estadistica_->Col();
    QChart *grafico = Graph1_->chart();
    if (c == 1)
        grafico->setTitle(QStringLiteral("Gráfico Estadístico de Unidades Vendidas"));
    else if (c == 3)
        grafico->setTitle(QStringLiteral("Gráfico Estadístico de Compras Mensuales"));
    // Both limits start at 0, so the axis includes zero: values from 50 to 200 give 0 to 200, and
    // a lowest value of -50 gives -50 to 200. Twelve empty months give 0 to 1, since a range
    // without height could not be drawn.
    double mayor = 0, menor = 0;
    for (int k = 1; k <= 12; ++k) {
        const double v = estadistica_->CifraCelda(k, c).value_or(0);
        puntos_->replace(k - 1, v);
        mayor = std::max(mayor, v);
        menor = std::min(menor, v);
    }
    const auto ejes = grafico->axes(Qt::Vertical);
    if (!ejes.isEmpty())
        ejes.first()->setRange(menor, mayor > menor ? mayor : menor + 1);
    // Puts the cursor on December of the same column, so opening the chart again draws the same
    // figures.
    estadistica_->Select(12, c);
}

void Proveedores::comprasSinProveedor()
{
    {
        // Going back to the first source must not fire the change handler, which would run the
        // query whether it is needed or not.
        const QSignalBlocker bloqueo(Combo4_);
        Combo4_->setCurrentIndex(0);
    }
    // The grid is filled again only if it shows another supplier or source. Clearing an already
    // empty window thus costs no query.
    if (comprasDe_ != Text49_->text().trimmed() + u'\t' + Combo4_->currentText())
        CARGOCONTABILIDAD();
    Graph1_->chart()->setTitle(QString());
    // The chart is not tied to the grid, so its bars are set to 0 by hand.
    for (int i = 0; i < puntos_->count(); ++i)
        puntos_->replace(i, 0);
}

QString Proveedores::TituloGrafico() const { return Graph1_->chart()->title(); }

QList<double> Proveedores::PuntosGrafico() const
{
    // Hands out a copy of the bars, January first; changing it does not touch the chart.
    QList<double> p;
    for (int i = 0; i < puntos_->count(); ++i)
        p << puntos_->at(i);
    return p;
}

void Proveedores::cambiaPagina(int pagina)
{
    // Loads the page being opened. It does so at each visit, because the account or the code may
    // have changed since the last one. The other pages are filled by muestra and need nothing
    // here.
    if (pagina == Contabilidad) {
        extracto_->setRedraw(false);
        extracto_->setRows(1);
        ExtractoProveedor(Text10_->text().trimmed());
        // Applied after the totals have been worked out, so the added blank rows serve only to
        // fill the page.
        if (extracto_->Rows() < 20)
            extracto_->setRows(20);
        extracto_->setRedraw(true);
    } else if (pagina == Compras) {
        estadistica_->setRedraw(false);
        CARGOCONTABILIDAD();
        estadistica_->setRedraw(true);
    }
}

// ---- What the boxes take ------------------------------------------------------------------

void Proveedores::declaraCajas()
{
    // Typed short, these codes are filled out and looked up however their
    // box is left; the supplier's own is the frame's.
    const auto codigo = [this](const char *nombre, const char *clase, std::function<void()> busca) {
        QLineEdit *c = caja(nombre);
        // The width comes from the box's own maximum length, four characters for the payment
        // method and the currency and five for the postal code, so the page functions must have
        // run.
        ui::LeeCodigo(c, ui::Codigo(QString::fromUtf8(clase), c->maxLength()), [this, c, busca](const QString &) {
            if (!c->text().trimmed().isEmpty())
                busca();
            buscada_ = c;
            // Noted after the lookup, which may have rewritten the code in the stored form.
            // buscadaAlSalir compares with the box's text, and an older text would cause a second
            // lookup.
            buscado_ = c->text();
            return true;
        });
    };
    codigo("Text28", "forma de pago", [this] { LeerFormasDePago(); });
    codigo("Text20", "divisa", [this] { LEERDIVISAS(); });
    codigo("Text5", "código postal", [this] { localidadDelPostal(); });
    // The rest is text as typed, the ledger account too: a code of digits
    // the company's plan gives.
    for (QLineEdit *c : findChildren<QLineEdit *>())
        if (!ui::TomaDe(c))
            ui::LeeTexto(c);
    // Declared apart because it is not a QLineEdit and the loop above does not reach it.
    ui::LeeTexto(Text23_);

    // The first five columns of a bank account are digits kept as text; read as figures, leading
    // zeros would be lost.
    for (int c = 0; c < 5; ++c)
        bancos_->setColTexto(c);
    // Up to fifteen digits: a double holds such whole numbers exactly, and TextoNumero writes
    // fifteen significant digits, so a longer account would come back changed.
    bancos_->setColCifra(5, ui::Entero(0, 999999999999999.0));
    // The widths are those of the first entries in LimitesArticulos and LimitesFamilias; both
    // places have to change together.
    articulos_->setColCodigo(0, ui::Codigo(QStringLiteral("artículo"), 10));
    familias_->setColCodigo(0, ui::Codigo(QStringLiteral("familia"), 4));
    for (ui::FlexGrid *g : {articulos_, familias_})
        g->setColTexto(1);
    // Read back for their totals and the chart: figures of either sign.
    for (int c = 4; c <= 6; ++c)
        extracto_->setColCifra(c, ui::Importe(ui::DecimalesMaximos, true));
    // CifraCelda reads these columns back for the chart, and returns can make a month negative, so
    // the sign is allowed.
    estadistica_->setColCifra(1, ui::Cantidad(ui::DecimalesMaximos, true));
    for (int c = 2; c <= 4; ++c)
        estadistica_->setColCifra(c, ui::Importe(ui::DecimalesMaximos, true));
}

bool Proveedores::buscadaAlSalir(QLineEdit *caja)
{
    // Tells whether the box was already looked up with the text it has now. The note is spent by
    // asking, whatever the answer, so the next time the box is left it is looked up again unless
    // declared anew.
    const bool buscada = buscada_ == caja && buscado_ == caja->text();
    buscada_ = nullptr;
    return buscada;
}

// ---- Keys and focus -----------------------------------------------------------------------

namespace {

// An amount or a percentage, taken by now, shown with its two decimals.
void formateaImporte(QLineEdit *caja)
{
    // A box without a readable figure keeps its text, so nothing typed is replaced by a 0.
    if (const std::optional<double> n = ui::CifraDe(caja))
        ui::MuestraCifra(caja, *n);
}

// Enter moves on from the one-line boxes and from the notes; the boxes of an
// amount or a percentage show their figure with two decimals when left with
// Enter or Tab. Lists, check boxes, date boxes, centred boxes and grids keep
// their keys.
bool teclaProveedor(QWidget *w, QKeyEvent *tecla)
{
    // Walks up the parents because a cell's editor is a child of the grid: Enter belongs to the
    // grid there and must not jump to the next box.
    for (QWidget *p = w; p; p = p->parentWidget())
        if (qobject_cast<QAbstractItemView *>(p))
            return false;
    // Enter on the numeric keypad carries the keypad modifier; without removing it that key would
    // not count as a plain Enter.
    const Qt::KeyboardModifiers mods = tecla->modifiers() & ~Qt::KeypadModifier;
    const bool enter = (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) && mods == Qt::NoModifier;
    if (qobject_cast<QPlainTextEdit *>(w)) {
        if (enter)
            TabDiferido(w);
        // Plain Enter is consumed and writes no new line in the notes. With Shift or another
        // modifier the key goes on to the box.
        return enter;
    }
    auto *caja = qobject_cast<QLineEdit *>(w);
    if (!caja || caja->isReadOnly())
        return false;
    const Qt::Alignment h = caja->alignment() & Qt::AlignHorizontal_Mask;
    const std::optional<ui::TipoCifra> tipo = ui::TipoDeCaja(caja);
    using Clase = ui::TipoCifra::Clase;
    if (tipo && (tipo->clase == Clase::Importe || tipo->clase == Clase::Cantidad || tipo->clase == Clase::Porcentaje)) {
        // Tab only formats the figure. The function returns false for it further down, so Qt still
        // moves the focus in the usual way.
        if (tecla->key() == Qt::Key_Tab && mods == Qt::NoModifier)
            formateaImporte(caja);
        if (!enter)
            return false;
        formateaImporte(caja);
        caja->setCursorPosition(0);
        TabDiferido(caja);
        return true;
    }
    // The remaining boxes move on with Enter, except centred ones and those with a mask, which are
    // the date boxes.
    if (!enter || (h & Qt::AlignHCenter) || !caja->inputMask().isEmpty())
        return false;
    TabDiferido(caja);
    return true;
}

} // namespace

bool Proveedores::eventFilter(QObject *objeto, QEvent *evento)
{
    // Receives events from the whole program, so keys are first checked to belong to this window
    // and focus events to one of the four boxes in camposFoco_. Whatever is not consumed goes on
    // to the frame.
    const QEvent::Type tipo = evento->type();
    if (tipo == QEvent::KeyPress) {
        auto *w = qobject_cast<QWidget *>(objeto);
        if (w && w->window() == this && teclaProveedor(w, static_cast<QKeyEvent *>(evento)))
            return true;
    }
    if ((tipo == QEvent::FocusIn || tipo == QEvent::FocusOut) && camposFoco_.contains(objeto)) {
        const Qt::FocusReason r = static_cast<QFocusEvent *>(evento)->reason();
        // Coming back from another window or from a popup menu is not entering or leaving the box,
        // and must not start a lookup or a question.
        if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason) {
            const QString n = objeto->objectName();
            if (tipo == QEvent::FocusIn && n == QLatin1String("Text10"))
                calculacuenta();
            else if (tipo == QEvent::FocusIn && n == QLatin1String("Text6")) {
                // The postal code typed has proposed its town already.
                if (!buscadaAlSalir(caja("Text5")))
                    localidadDelPostal();
            } else if (tipo == QEvent::FocusOut && (n == QLatin1String("Text20") || n == QLatin1String("Text28"))
                       && !buscadaAlSalir(static_cast<QLineEdit *>(objeto))) {
                // Left untouched, a code set by the window is still looked up;
                // once the focus has moved on: a question asked in the middle of
                // the move would bring the focus back and the box be left twice.
                auto *c = static_cast<QLineEdit *>(objeto);
                QMetaObject::invokeMethod(
                    this,
                    [this, c, divisa = n == QLatin1String("Text20")] {
                        // By the time the queued call runs the box may have been emptied, for
                        // example by Limpia, and there is nothing left to look up.
                        if (c->text().trimmed().isEmpty())
                            return;
                        // The code is filled to its width first, because the search compares it
                        // with stored codes of that width.
                        c->setText(RELLENACODIGO(c->text().trimmed(), c->maxLength()));
                        divisa ? LEERDIVISAS() : LeerFormasDePago();
                    },
                    Qt::QueuedConnection);
            }
        }
    }
    // The focus rules above only add to the frame's handling; it still has to see these events to
    // run its own.
    return VentanaMaestro::eventFilter(objeto, evento);
}

} // namespace torvex::masters
