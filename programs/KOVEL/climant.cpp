// The customer card: its controls, commands, lookups and keys, and the
// reading, clearing and layout of the customer's part.

#include "programs/KOVEL/climant.h"

#include "data/Filas.h"
#include "data/maestros/Telefonos.h"
#include "data/servicio/Asistencias.h"
#include "data/sesion/CodigosPostales.h"
#include "masters/clientes/ReferenciasCliente.h"
#include "masters/clientes/RejillaConceptos.h"
#include "platform/core/Codigos.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Error.h"
#include "platform/devices/Lanzador.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/Formats.h"
#include "platform/ui/SideBar.h"
#include "platform/ui/SideBarGroup.h"
#include "platform/ui/LecturaCifras.h"
#include "platform/ui/Toma.h"
#include "platform/ui/VigiaCifras.h"
#include "platform/ui/grid/FlexGrid.h"
#include "programs/KOVEL/ArbolConsultas.h"
#include "programs/KOVEL/STMAIN.h"
#include "session/busqueda/LISEM.h"
#include "session/busqueda/ValoresBusqueda.h"
#include "session/mando/HOTLINE.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace torvex::kovel {

namespace {

using ui::CellRange;
using ui::FlexGrid;

// Builds the card on which a customer is looked up, edited and saved, and moves that customer
// between the stored record and the screen. Boxes are registered by name in cajas_ and grids by
// number in rejillas_, so construction must finish before anything is laid out or cleared.
// LeerClientes empties the card, fills it and keeps the record in leido_; saving collects the
// screen again and compares its code with leido_ to tell a new customer from a change. Searches
// hand their result back through the shared session::busqueda(). The flags leyendo_ and
// codigoLeido_ tell the focus handling that a read is under way or done.
const QString Titulo = QStringLiteral("Kovel.- Servicio de asistencia técnica");
// Data rows without the heading row: 14 makes a grid of 15 rows. The same figures serve the first
// layout and llenaCliente, so a grid that grew for a long customer returns to this size for a
// short one.
constexpr int FilasDirecciones = 14, FilasBancos = 14, FilasConceptos = 49, FilasTelefonos = 49;

// Boxes of the customer record: box, field, the field's size.
struct CajaCampo {
    const char *caja;
    const char *campo;
    // Typing limit of the box. 0 sets no limit and also marks the ledger account for llenaCliente,
    // which leaves that box empty when the stored number is 0.
    int largo;
};
// This table drives the creation, emptying, filling and collecting of the boxes, so a field added
// here takes part in all four; its box must still be placed in a tab's layout. Text49, the code,
// is listed too, but vaciaCliente passes over it.
const CajaCampo CamposCliente[] = {
    {"Text49", "CliCodigo", 10},          {"Text51", "CliNombre", 35},
    {"Text8", "CliCif", 12},              {"Text9", "CliPGC", 0},
    {"Text4", "CliDireccion", 35},        {"Text5", "CliCodPostal", 5},
    {"Text6", "CliCodPostalLocali", 35},  {"Text1", "CliCodPostalProvin", 35},
    {"Text2", "CliCodPostalPais", 35},    {"Text7", "CliEMail", 50},
    {"Text20", "RepresentanteCodigo", 4}, {"Text3", "RepresentanteDesc", 35},
    {"Text21", "ZonaCodigo", 10},         {"Text25", "ZonaDesc", 35},
    {"Text27", "TipoClienteCodigo", 4},   {"Text26", "TipoClienteDesc", 35},
    {"Text40", "CliNomComercial", 50},
};

// Text for a box from a stored value; null gives an empty text.
QString textoDe(const QVariant &v)
{
    if (v.isNull())
        return QString();
    // Doubles are written in the C locale with 15 significant digits, so a ledger account such as
    // 4300000012.0 shows as 4300000012, with no exponent, decimals or thousands marks. Fifteen
    // digits is also the longest account Text9 admits.
    if (v.typeId() == QMetaType::Double)
        return QLocale::c().toString(v.toDouble(), 'g', 15);
    return v.toString();
}

struct Columna {
    const char *titulo;
    int ancho; // twips; 0 the grid's own
};

// Gives a grid its shape: one fixed heading row, no fixed columns, and as many columns as the list
// has entries. It comes before any other column setting, since those refer to columns that must
// already exist.
void columnas(FlexGrid *g, int datos, std::initializer_list<Columna> cols)
{
    g->setRows(datos + 1);
    g->setCols(int(cols.size()));
    g->setFixedRows(1);
    g->setFixedCols(0);
    int c = 0;
    for (const Columna &col : cols) {
        g->setTextMatrix(0, c, QString::fromUtf8(col.titulo));
        g->setFixedAlignment(c, Qt::AlignCenter);
        if (col.ancho > 0)
            g->setColWidth(c, col.ancho);
        ++c;
    }
    // The last column takes up the width left over, which is why the final columns of the periodic
    // items and the phones can be listed with width 0.
    g->setExtendLastCol(true);
}

// A grid's rows enough for `n` stored lines besides its designed ones.
void filasPara(FlexGrid *g, int disenadas, int n) { g->setRows(std::max(disenadas, n) + 1); }

QToolButton *lupa(const char *nombre, QWidget *padre)
{
    auto *b = new QToolButton(padre);
    b->setObjectName(QString::fromLatin1(nombre));
    b->setIcon(padre->style()->standardIcon(QStyle::SP_FileDialogContentsView));
    b->setAutoRaise(true);
    // Without focus of its own, the button leaves the cursor in the box being edited when clicked,
    // so pressing a search button does not count as leaving the customer's code.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

} // namespace

climant::climant(QWidget *padre) : QDialog(padre)
{
    setObjectName(QStringLiteral("climant"));
    setWindowTitle(QStringLiteral("Fichas de Clientes"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    // Comes first: luz, DIBUJAREJAS and limpiaclientes work on the boxes, grids and labels made
    // here. limpiaclientes goes last, because it runs through the rows and columns that
    // DIBUJAREJAS sets.
    construye();
    data::CreaBDAsistencias();
    data::AbreBDAsistencias();
    // The version is cut at its second dot: "3.32.3400" gives "3.32" for the version and "3400"
    // for the build.
    imgob_->setToolTip(QStringLiteral("Torvex.- Ver.%1 Build %2")
                           .arg(STMAIN::Version().section(u'.', 0, 1), STMAIN::Version().section(u'.', 2)));
    luz(false);
    DIBUJAREJAS();
    // Installed on the whole application so that keys and clicks on child widgets, cell editors
    // included, are seen. That also brings in events of other windows, so eventFilter has to check
    // whom they belong to.
    qApp->installEventFilter(this);
    // Wider and taller than first drawn: the grids and the list bar show whole.
    resize(ui::TwipsAPixeles(12600), ui::TwipsAPixeles(7200, Qt::Vertical));
    limpiaclientes();
}

// The filter comes off the application first, so that no event is passed to a card already being
// destroyed.
climant::~climant() { qApp->removeEventFilter(this); }

// Makes a box and registers it under its object name, the key by which Caja() finds it. It must be
// called before anything asks for that name. The layouts place the box later. The limit set here
// matters beyond typing: alSalirCodigo pads the customer's code to the box's maximum length.
QLineEdit *climant::caja(const char *nombre, int largo)
{
    auto *c = new QLineEdit(this);
    c->setObjectName(QString::fromLatin1(nombre));
    if (largo > 0)
        c->setMaxLength(largo);
    cajas_.insert(c->objectName(), c);
    return c;
}

// Gives the boxes their reading rules. It needs all of them to exist, and its order counts: the
// special rules come first, and the closing loop declares as plain text whatever still has none.
void climant::declaraCajas()
{
    // The codes, filled out to their field's width and looked up however
    // the box is left: the customer, and the references shown beside theirs.
    ui::LeeCodigo(Caja(QStringLiteral("Text49")), ui::Codigo(QStringLiteral("cliente"), 10), [this](const QString &) {
        alSalirCodigo();
        // Tells eventFilter that the code has already been read, so the loss of focus does not
        // read it a second time.
        codigoLeido_ = true;
        // The answer is true whether or not the customer exists, since typing a code not yet
        // stored is how a new customer is begun.
        return true;
    });
    // One row for a code box, the box of its description, the words that name the code, its width
    // and the function that looks it up.
    const struct {
        const char *caja, *descripcion, *clase;
        int ancho;
        std::optional<masters::Referencia> (*lee)(const QString &);
    } referencias[] = {
        {"Text20", "Text3", "representante", 4, &masters::ReferenciasCliente::Representante},
        {"Text21", "Text25", "zona", 10, &masters::ReferenciasCliente::Zona},
        {"Text27", "Text26", "tipo de cliente", 4, &masters::ReferenciasCliente::TipoCliente},
    };
    // The row r is copied into the callback, because the table is local to this method and the
    // callback is used long after it has returned.
    for (const auto &r : referencias)
        ui::LeeCodigo(Caja(QString::fromLatin1(r.caja)), ui::Codigo(QString::fromUtf8(r.clase), r.ancho),
                      [this, r](const QString &codigo) {
                          // One not stored is the customer's own, without a description.
                          const std::optional<masters::Referencia> ref = codigo.isEmpty() ? std::nullopt : r.lee(codigo);
                          // Written even when nothing was found, so the description of the
                          // previous code cannot stay beside the new one.
                          Caja(QString::fromLatin1(r.descripcion))->setText(ref ? ref->descripcion : QString());
                          return true;
                      });
    ui::LeeCodigo(Caja(QStringLiteral("Text5")), ui::Codigo(QStringLiteral("código postal"), 5));
    // The ledger account, a whole number of the company's plan.
    ui::LeeComo(Caja(QStringLiteral("Text9")), ui::Entero(0, 999999999999999.0));
    // The rest is text as typed: names, the tax number, the phone searched.
    for (QLineEdit *c : std::as_const(cajas_))
        if (!ui::TomaDe(c) && !c->isReadOnly())
            ui::LeeTexto(c);
}

// The order is boxes, reading rules, tabs, buttons and bars, then the grid connections: the tabs
// take boxes by name, and conectaRejillas needs the grids the tabs create.
void climant::construye()
{
    for (const CajaCampo &c : CamposCliente)
        caja(c.caja, c.largo);
    // Text14, Text10 and Text11 are not in CamposCliente, so filling, emptying or saving the
    // customer does not reach them.
    caja("Text14", 15);
    // The query's number, given by the file.
    caja("Text10", 10)->setEnabled(false);
    // Set before declaraCajas, whose last loop skips read-only boxes and so gives this one no
    // typing rule.
    Caja(QStringLiteral("Text10"))->setReadOnly(true);
    caja("Text11", 35);
    declaraCajas();

    auto *todo = new QVBoxLayout(this);
    todo->setContentsMargins(4, 4, 4, 0);

    auto *arriba = new QFrame(this);
    arriba->setObjectName(QStringLiteral("SSPanel7"));
    arriba->setFrameShape(QFrame::StyledPanel);
    auto *filaArriba = new QHBoxLayout(arriba);
    QToolButton *picture3 = lupa("Picture3", arriba);
    filaArriba->addWidget(new QLabel(QStringLiteral("Código"), arriba));
    filaArriba->addWidget(picture3);
    filaArriba->addWidget(Caja(QStringLiteral("Text49")));
    filaArriba->addWidget(new QLabel(QStringLiteral("Nombre"), arriba));
    filaArriba->addWidget(Caja(QStringLiteral("Text51")), 1);
    filaArriba->addWidget(new QLabel(QStringLiteral("Telef.:"), arriba));
    filaArriba->addWidget(Caja(QStringLiteral("Text14")));
    todo->addWidget(arriba);

    auto *cuerpo = new QHBoxLayout;
    auto *izquierda = new QVBoxLayout;
    sstab1_ = new QTabWidget(this);
    sstab1_->setObjectName(QStringLiteral("SSTab1"));
    // eliminaLinea chooses its grid by tab index: 0 the phones, 1 the addresses and banks, 2 the
    // periodic items. Moving or inserting a tab means changing it there too.
    sstab1_->addTab(pestanaIdentificacion(), QStringLiteral("Identificacion"));
    sstab1_->addTab(pestanaAdicionales(), QStringLiteral("Adicionales"));
    sstab1_->addTab(pestanaConceptos(), QStringLiteral("Conceptos Períodicos"));
    sstab1_->addTab(pestanaConsultas(), QStringLiteral("Consultas"));
    izquierda->addWidget(sstab1_, 1);

    auto *botones = new QHBoxLayout;
    const struct {
        // The key is the one Orden understands, shared with the list bar below; a null key marks a
        // button without a command on this card.
        const char *nombre, *texto, *clave;
    } ordenes[] = {{"Command1", "&Nuevo", "NUEVA"},
                   {"Command2", "&Grabar", "GRABAR"},
                   {"Command3", "&Borrar", nullptr},
                   {"Command4", "&Listado", nullptr},
                   {"Command5", "&Salir", "SALIR"}};
    for (const auto &o : ordenes) {
        auto *b = new QPushButton(QString::fromUtf8(o.texto), this);
        b->setObjectName(QString::fromLatin1(o.nombre));
        // In a dialog Qt would otherwise let Enter press one of these buttons, whereas on this
        // card Enter moves from box to box.
        b->setAutoDefault(false);
        if (!o.clave) {
            // Deleting customers and their listing belong to the main program's
            // customer window; here they would be commands that do nothing.
            b->hide();
            b->setEnabled(false);
            continue;
        }
        connect(b, &QPushButton::clicked, this, [this, k = QString::fromLatin1(o.clave)] { Orden(k); });
        botones->addWidget(b);
    }
    botones->addStretch(1);
    izquierda->addLayout(botones);
    cuerpo->addLayout(izquierda, 1);

    barra_ = new ui::SideBar(this);
    barra_->setObjectName(QStringLiteral("SSListBar1"));
    ui::SideBarGroup *g = barra_->AddGroup(QStringLiteral("CLIENTES"), QStringLiteral("Clientes S.A.T."));
    const struct {
        const char *clave, *texto;
        QStyle::StandardPixmap icono;
    } items[] = {{"NUEVA", "&Nuevo", QStyle::SP_FileIcon},
                 {"GRABAR", "&Grabar", QStyle::SP_DialogSaveButton},
                 {"CORREO", "Correo", QStyle::SP_MessageBoxInformation},
                 {"SALIR", "&Salir", QStyle::SP_DialogCloseButton}};
    for (const auto &i : items)
        g->Add(QString::fromLatin1(i.clave), QString::fromUtf8(i.texto), style()->standardIcon(i.icono));
    barra_->setFixedWidth(ui::TwipsAPixeles(2200));
    barra_->installEventFilter(this);
    // The items carry the same keys as the buttons, so both ways of giving a command end in Orden.
    // CORREO can be reached only from this bar.
    connect(barra_, &ui::SideBar::ItemClick, this, [this](const QString &, const QString &k) { Orden(k); });
    cuerpo->addWidget(barra_);
    todo->addLayout(cuerpo, 1);

    auto *bajo = new QFrame(this);
    bajo->setObjectName(QStringLiteral("BAJO"));
    bajo->setFrameShape(QFrame::Panel);
    // Without tracking, Qt reports mouse moves only while a button is held, and the light could
    // not follow the pointer.
    bajo->setMouseTracking(true);
    bajo->installEventFilter(this);
    bajo_ = bajo;
    auto *filaBajo = new QHBoxLayout(bajo);
    filaBajo->setContentsMargins(0, 0, 0, 0);
    auto *rotulo = new QLabel(QStringLiteral("  Mantenimiento de Clientes S.A.T."), bajo);
    // The caption covers most of the strip; letting the mouse through makes moves over it reach
    // the strip itself, which is what puts the light out.
    rotulo->setAttribute(Qt::WA_TransparentForMouseEvents);
    filaBajo->addWidget(rotulo, 1);
    imgob_ = new QLabel(bajo);
    imgob_->setObjectName(QStringLiteral("imgob"));
    imgob_->setMouseTracking(true);
    imgob_->installEventFilter(this);
    filaBajo->addWidget(imgob_);
    todo->addWidget(bajo);
    sstab1_->installEventFilter(this);

    menucli_ = new QMenu(this);
    menucli_->setObjectName(QStringLiteral("menucli"));
    QAction *elimina = menucli_->addAction(QStringLiteral("&Eliminar Linea"));
    elimina->setObjectName(QStringLiteral("eliminar"));
    menucli_->addSeparator();
    // Nothing is connected to this action: choosing it just closes the menu and leaves the row as
    // it is.
    menucli_->addAction(QStringLiteral("&Cancelar"))->setObjectName(QStringLiteral("cancelar"));
    connect(elimina, &QAction::triggered, this, &climant::eliminaLinea);

    connect(picture3, &QToolButton::clicked, this, [this] { BuscaPicture(3); });
    // Last, since the grids it takes from rejillas_ were created by the tab methods above.
    conectaRejillas();
}

QWidget *climant::pestanaIdentificacion()
{
    // Made without a parent; adding the page to the tab widget hands over its ownership, and the
    // widgets on it are freed with it.
    auto *p = new QWidget;
    auto *g = new QGridLayout(p);
    // Puts a caption in column col and up to three widgets side by side in the next one. When
    // there is a second widget the first gets no stretch, so in "Código Postal" the code box stays
    // narrow and the town takes the width.
    const auto fila = [&](int f, int col, const char *texto, QWidget *a, QWidget *b = nullptr, QWidget *c = nullptr) {
        g->addWidget(new QLabel(QString::fromUtf8(texto), p), f, col);
        auto *h = new QHBoxLayout;
        for (QWidget *w : {a, b, c})
            if (w)
                h->addWidget(w, w == a && b ? 0 : 1);
        g->addLayout(h, f, col + 1);
    };
    const auto c = [this](const char *n) { return Caja(QString::fromLatin1(n)); };
    QToolButton *p1 = lupa("Picture1", p), *p2 = lupa("Picture2", p), *p4 = lupa("Picture4", p),
                *p5 = lupa("Picture5", p);
    fila(0, 0, "Cif:", c("Text8"));
    fila(0, 2, "Cta. Contable", c("Text9"));
    fila(1, 0, "Dirección:", c("Text4"));
    fila(1, 2, "Nom. Comer.", c("Text40"));
    fila(2, 0, "Código Postal:", c("Text5"), p1, c("Text6"));
    fila(2, 2, "Provincia", c("Text1"));
    fila(3, 0, "Pais", c("Text2"));
    fila(3, 2, "E-mail:", c("Text7"));
    fila(4, 0, "Representante:", c("Text20"), p2, c("Text3"));
    fila(4, 2, "Zona:", c("Text21"), p4, c("Text25"));
    fila(5, 0, "Tipo de Cliente:", c("Text27"), p5, c("Text26"));
    auto *tel = new FlexGrid(p);
    tel->setObjectName(QStringLiteral("vsFlexGrid4"));
    // The number is the grid's identity for the rest of the card: 1 addresses, 2 banks, 3 periodic
    // items, 4 phones, 6 the line of the query. Clearing, the context menu, the typing limits and
    // the deletion of rows go by it.
    rejillas_.insert(4, tel);
    g->addWidget(tel, 6, 0, 1, 4);
    g->setRowStretch(6, 1);
    connect(p1, &QToolButton::clicked, this, [this] { BuscaPicture(1); });
    connect(p2, &QToolButton::clicked, this, [this] { BuscaPicture(2); });
    connect(p4, &QToolButton::clicked, this, [this] { BuscaPicture(4); });
    connect(p5, &QToolButton::clicked, this, [this] { BuscaPicture(5); });
    return p;
}

QWidget *climant::pestanaAdicionales()
{
    auto *p = new QWidget;
    auto *v = new QVBoxLayout(p);
    v->addWidget(new QLabel(QStringLiteral("  Direcciones de envío:"), p));
    auto *dir = new FlexGrid(p);
    dir->setObjectName(QStringLiteral("vsFlexGrid1"));
    v->addWidget(dir, 1);
    v->addWidget(new QLabel(QStringLiteral("  Domiciliaciones"), p));
    auto *ban = new FlexGrid(p);
    ban->setObjectName(QStringLiteral("vsFlexGrid2"));
    v->addWidget(ban, 1);
    rejillas_.insert(1, dir);
    rejillas_.insert(2, ban);
    return p;
}

QWidget *climant::pestanaConceptos()
{
    auto *p = new QWidget;
    auto *v = new QVBoxLayout(p);
    auto *cyc = new FlexGrid(p);
    cyc->setObjectName(QStringLiteral("vsFlexGrid3"));
    rejillas_.insert(3, cyc);
    v->addWidget(cyc, 3);
    v->addWidget(new QLabel(QStringLiteral("   Notas"), p));
    text60_ = new QPlainTextEdit(p);
    text60_->setObjectName(QStringLiteral("Text60"));
    ui::LeeTexto(text60_);
    v->addWidget(text60_, 1);
    return p;
}

QWidget *climant::pestanaConsultas()
{
    auto *p = new QWidget;
    auto *g = new QGridLayout(p);
    auto *panel = new QFrame(p);
    panel->setObjectName(QStringLiteral("SSPanel13"));
    panel->setFrameShape(QFrame::StyledPanel);
    auto *pv = new QGridLayout(panel);
    pv->addWidget(new QLabel(QStringLiteral("Código"), panel), 0, 0);
    pv->addWidget(new QLabel(QStringLiteral("Descripción"), panel), 0, 1);
    pv->addWidget(Caja(QStringLiteral("Text10")), 1, 0);
    pv->addWidget(Caja(QStringLiteral("Text11")), 1, 1);
    // Makes a tab widget with a single text page, leaving the tab widget in the caller's pointer
    // and returning the editor, which addTab comes to own.
    const auto texto = [panel](QTabWidget *&pestanas, const char *nombre, const char *caja, const QString &titulo) {
        pestanas = new QTabWidget(panel);
        pestanas->setObjectName(QString::fromLatin1(nombre));
        pestanas->setTabPosition(QTabWidget::West);
        auto *t = new QPlainTextEdit;
        t->setObjectName(QString::fromLatin1(caja));
        ui::LeeTexto(t);
        pestanas->addTab(t, titulo);
        return t;
    };
    QTabWidget *sstab2 = nullptr, *sstab3 = nullptr;
    text12_ = texto(sstab2, "SSTab2", "Text12", QStringLiteral("Consulta"));
    text13_ = texto(sstab3, "SSTab3", "Text13", QStringLiteral("Solución"));
    pv->addWidget(sstab2, 2, 0, 1, 2);
    pv->addWidget(sstab3, 3, 0, 1, 2);
    auto *nueva = new QPushButton(QStringLiteral("N&ueva"), panel);
    nueva->setObjectName(QStringLiteral("Command7"));
    auto *graba = new QPushButton(QStringLiteral("G&rabar"), panel);
    graba->setObjectName(QStringLiteral("Command6"));
    for (QPushButton *b : {nueva, graba})
        b->setAutoDefault(false);
    auto *filaBotones = new QHBoxLayout;
    filaBotones->addStretch(1);
    filaBotones->addWidget(nueva);
    filaBotones->addWidget(graba);
    pv->addLayout(filaBotones, 4, 0, 1, 2);
    g->addWidget(panel, 0, 0, 3, 1);

    auto *articulo = new QHBoxLayout;
    articulo->addWidget(new QLabel(QStringLiteral("Artículo:"), p));
    combo3_ = new QComboBox(p);
    combo3_->setObjectName(QStringLiteral("Combo3"));
    articulo->addWidget(combo3_, 1);
    g->addLayout(articulo, 0, 1);
    arbol_ = new QTreeView(p);
    arbol_->setObjectName(QStringLiteral("TreeView1"));
    arbol_->setHeaderHidden(true);
    arbol_->setUniformRowHeights(true);
    arbol_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The view is the model's parent, so both are freed together.
    modeloArbol_ = new ArbolConsultas(arbol_);
    arbol_->setModel(modeloArbol_);
    g->addWidget(arbol_, 1, 1);
    auto *linea = new FlexGrid(p);
    linea->setObjectName(QStringLiteral("vsFlexGrid6"));
    // Number 6 stays out of the loops over 1 to 4, so emptying the customer does not touch this
    // grid and it has no row menu.
    rejillas_.insert(6, linea);
    g->addWidget(linea, 3, 0, 1, 2);
    g->setColumnStretch(0, 3);
    g->setColumnStretch(1, 2);
    g->setRowStretch(1, 1);

    connect(nueva, &QPushButton::clicked, this, &climant::limpiaconsultas);
    connect(graba, &QPushButton::clicked, this, &climant::GUARDARCONSULTAS);
    connect(arbol_, &QTreeView::clicked, this, [this](const QModelIndex &n) { leerconsulas(n); });
    return p;
}

// ---- Commands ----------------------------------------------------------------------------

void climant::Orden(const QString &clave)
{
    // Common entry for the buttons and the list bar; a key not listed here does nothing.
    if (clave == QLatin1String("NUEVA")) {
        limpiaconsultas();
        limpiaclientes();
        // Asked for only after the clearing, which empties the code box and would wipe the new
        // code.
        proximocliente();
    } else if (clave == QLatin1String("GRABAR")) {
        EscribeCliente();
    } else if (clave == QLatin1String("SALIR")) {
        close();
    } else if (clave == QLatin1String("CORREO")) {
        const QString correo = Caja(QStringLiteral("Text7"))->text().trimmed();
        if (!correo.isEmpty())
            devices::lanzador().AbreDocumento(QStringLiteral("mailto:") + correo);
    }
}

// Answers true when the customer was stored or there was no code to store, and the card is then
// empty. It answers false when a box or the save itself was refused, and what was typed stays on
// screen to be corrected.
bool climant::EscribeCliente()
{
    if (Caja(QStringLiteral("Text49"))->text().trimmed().isEmpty()) {
        limpiaclientes();
        return true;
    }
    // Saved without the box being left: what the boxes hold is judged first.
    if (!ui::CajasAdmitidas(this))
        return false;
    const masters::Cliente c = clienteEnPantalla();
    const auto t = [this](const char *n) { return Caja(QString::fromLatin1(n))->text(); };
    const masters::CuentaCliente cuenta{t("Text9"), t("Text51"), t("Text4"), t("Text5"), t("Text6"), t("Text8")};
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // A customer not read under this code is new: a code that another
    // workstation has stored meanwhile is refused, never written over.
    const bool leido = leido_ && leido_->codigo.trimmed() == c.codigo;
    // The last argument says whether the customer is new. If the card was read as 0000000012 and
    // the box now shows 0000000015, the codes differ and it goes as new; unchanged, it goes as an
    // update. With nothing read, leido_ is empty and it is new as well.
    const std::optional<QString> rechazo = masters::FichaCliente::Graba(c, cuenta, !leido);
    // Restored before any message, so the user does not answer it under the wait cursor. Override
    // cursors are stacked, so the one set above needs exactly one restore.
    QApplication::restoreOverrideCursor();
    if (rechazo) {
        ui::dialogos().MsgBox(*rechazo, ui::vbExclamation, Titulo);
        return false;
    }
    limpiaclientes();
    return true;
}

// Proposes the next free code on a card that Orden has just emptied. When none is given, the card
// simply stays empty.
void climant::proximocliente()
{
    const std::optional<QString> codigo = masters::FichaCliente::ProximoCodigo();
    if (!codigo)
        return;
    Caja(QStringLiteral("Text49"))->setText(*codigo);
    // Leaving the code box pads and looks the code up.
    Caja(QStringLiteral("Text51"))->setFocus();
    // In a window that is not active the focus does not move and no focus-out arrives to read the
    // code, so it is read directly.
    if (!Caja(QStringLiteral("Text51"))->hasFocus())
        alSalirCodigo();
}

// Runs the search window for the given kind of search and returns what it left in the shared
// search values: ValorSeleccionado when valor is true, otherwise CodigoSeleccionado. The kind goes
// back to 0 afterwards, but the chosen value stays until the caller clears it.
QString climant::busca(int tipo, bool valor)
{
    session::ValoresBusqueda &b = session::busqueda();
    b.TipoBusqueda = tipo;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    session::LISEM::Muestra(this);
    QApplication::restoreOverrideCursor();
    b.TipoBusqueda = 0;
    return valor ? b.ValorSeleccionado : b.CodigoSeleccionado;
}

// The number is the one in the search button's name. An empty answer from the search returns
// before any box is changed.
void climant::BuscaPicture(int n)
{
    session::ValoresBusqueda &b = session::busqueda();
    const auto c = [this](const char *nombre) { return Caja(QString::fromLatin1(nombre)); };
    switch (n) {
    case 3: {
        const QString codigo = busca(20, false);
        if (codigo.isEmpty())
            return;
        // Emptied before the code is written, because limpiaclientes clears the code box too.
        limpiaclientes();
        c("Text49")->setText(codigo);
        // Painting is held back while the phone grid is emptied and refilled cell by cell, and
        // must be turned on again after the read.
        vsFlexGrid(4)->setRedraw(false);
        LeerClientes();
        vsFlexGrid(4)->setRedraw(true);
        c("Text51")->setFocus();
        return;
    }
    case 1: {
        const QString codigo = busca(3, true);
        b.ValorSeleccionado.clear();
        if (codigo.isEmpty())
            return;
        // Only the first five characters of the chosen value go into the box, the width of the
        // postal code.
        c("Text5")->setText(codigo.left(5));
        // For a known postal code the town and province are filled in; for an unknown one the
        // cursor goes to the town, to be typed by hand.
        if (const auto lugar = data::BuscaCodigoPostal(codigo.left(5))) {
            c("Text6")->setText(lugar->localidad);
            c("Text1")->setText(lugar->provincia);
            c("Text1")->setFocus();
        } else {
            c("Text6")->setFocus();
        }
        return;
    }
    case 2:
    case 4:
    case 5: {
        // The zone search gives its code back in ValorSeleccionado, the other two in
        // CodigoSeleccionado; this flag picks the field to read and the one to clear.
        const bool zona = n == 4;
        const QString codigo = busca(n == 2 ? 17 : zona ? 9 : 15, zona).trimmed();
        // The used value must not linger: alEntrarCodigo takes a filled CodigoSeleccionado for a
        // customer's code being read, and would then not empty the card.
        if (zona)
            b.ValorSeleccionado.clear();
        else
            b.CodigoSeleccionado.clear();
        if (codigo.isEmpty())
            return;
        const char *cajaCodigo = n == 2 ? "Text20" : zona ? "Text21" : "Text27";
        const char *cajaTexto = n == 2 ? "Text3" : zona ? "Text25" : "Text26";
        const std::optional<masters::Referencia> r = n == 2 ? masters::ReferenciasCliente::Representante(codigo)
                                                   : zona   ? masters::ReferenciasCliente::Zona(codigo)
                                                            : masters::ReferenciasCliente::TipoCliente(codigo);
        // A code the lookup does not find is still shown, with an empty description, just as when
        // it is typed.
        c(cajaCodigo)->setText(r ? r->codigo : codigo);
        c(cajaTexto)->setText(r ? r->descripcion : QString());
        c(cajaTexto)->setFocus();
        return;
    }
    default:
        return;
    }
}

// Finds the customer of the active company who has the phone typed in Text14 and reads him into
// the card. A blank box, a phone database that is not open or a database error end the search
// without a message; only a phone not found is announced.
void climant::BuscaPorTelefono()
{
    const QString telefono = Caja(QStringLiteral("Text14"))->text();
    // The order of the tests counts: isOpen is asked only once the database is known to be set.
    if (telefono.trimmed().isEmpty() || !data::BaseTelefonos.isSet() || !data::BaseTelefonos->isOpen())
        return;
    QString codigo;
    bool hay = false;
    try {
        dao::RecordsetRef rs = data::BaseTelefonos->OpenRecordset(
            QStringLiteral("SELECT TELECODIGO FROM TELEFON WHERE TELECODIGOEMPRESA = ? AND TELETELEFONO = ?"),
            dao::RecordsetType::Snapshot, {sesion().EmpresaActiva, telefono});
        hay = !rs->eof();
        // Only the first row is used, so when several customers share a phone it is the first one
        // returned that is read.
        if (hay)
            codigo = textoDe(rs->value(0));
        rs->Close();
    } catch (const dao::Error &) {
        return;
    }
    if (!hay) {
        ui::dialogos().MsgBox(QStringLiteral("El clientes a buscar no existe en la base de datos"), ui::vbInformation,
                              Titulo);
        return;
    }
    Caja(QStringLiteral("Text49"))->setText(codigo);
    // Set before the read, so that alEntrarCodigo, should the cursor enter the code box, sees a
    // code being read and does not empty the card.
    session::busqueda().CodigoSeleccionado = codigo;
    LeerClientes();
}

// ---- Keys, focus and the light -----------------------------------------------------------

bool climant::eventFilter(QObject *objeto, QEvent *evento)
{
    // Events of the whole application come through here, some for objects that are not widgets, so
    // w may be null. isAncestorOf stops at the window's edge, which keeps out the keys of a dialog
    // opened over the card.
    auto *w = qobject_cast<QWidget *>(objeto);
    const bool mio = w && (w == this || isAncestorOf(w));
    if (mio && evento->type() == QEvent::KeyPress) {
        auto *tecla = static_cast<QKeyEvent *>(evento);
        auto *caja = qobject_cast<QLineEdit *>(w);
        const bool enter = tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter;
        // Both name and pointer must match a registered box. The line editor of a grid cell is not
        // in cajas_, so Enter inside a grid is left to the grid.
        if (enter && caja && cajas_.value(caja->objectName()) == caja) {
            if (caja->objectName() == QLatin1String("Text14"))
                BuscaPorTelefono();
            // Enter on an empty code opens the customer search, and the focus does not move on
            // afterwards.
            if (caja->objectName() == QLatin1String("Text49") && caja->text().trimmed().isEmpty()) {
                BuscaPicture(3);
                return true;
            }
            // Enter moves on as Tab does, once the box has had its own say.
            focusNextChild();
            return true;
        }
    }
    if (mio && (evento->type() == QEvent::FocusIn || evento->type() == QEvent::FocusOut)
        && w == Caja(QStringLiteral("Text49"))) {
        const Qt::FocusReason r = static_cast<QFocusEvent *>(evento)->reason();
        // Coming back from another program or closing a menu also gives the box focus; taking that
        // as entering it would empty the card under the user. leyendo_ excludes the focus moves
        // that the card makes itself.
        if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason && !leyendo_) {
            if (evento->type() == QEvent::FocusIn) {
                codigoLeido_ = false;
                alEntrarCodigo();
            } else if (!std::exchange(codigoLeido_, false)) {
                // Left untouched, the code shown is still read; typed, it
                // was read as the box was left.
                alSalirCodigo();
            }
        }
    }
    // The light goes on over its own picture and out over the widgets around it; moves elsewhere
    // leave it as it is.
    if (evento->type() == QEvent::MouseMove) {
        if (objeto == imgob_)
            luz(true);
        else if (objeto == bajo_ || objeto == sstab1_ || objeto == barra_)
            luz(false);
    }
    if (evento->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent *>(evento)->button() == Qt::RightButton) {
        // The click lands on an inner part of the grid or on an open cell editor, hence the
        // ancestor test. The grid's number is remembered because the tab of addresses and banks
        // holds two grids and eliminaLinea must know which was meant.
        for (int n : {1, 2, 3, 4}) {
            FlexGrid *g = rejillas_.value(n);
            if (g && w && (w == g || g->isAncestorOf(w))) {
                rejillaMenu_ = n;
                menucli_->popup(static_cast<QMouseEvent *>(evento)->globalPosition().toPoint());
                return true;
            }
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void climant::alEntrarCodigo()
{
    // A code handed back by a lookup or the phone search is being read.
    if (session::busqueda().CodigoSeleccionado.isEmpty())
        limpiaclientes();
}

void climant::alSalirCodigo()
{
    // The code is trimmed and then padded to the box's maximum length, 10, the width under which
    // it is looked up. An empty box is not padded, but the read still runs, so the article list is
    // rebuilt.
    QLineEdit *codigo = Caja(QStringLiteral("Text49"));
    if (!codigo->text().trimmed().isEmpty())
        codigo->setText(RELLENACODIGO(codigo->text().trimmed(), codigo->maxLength()));
    LeerClientes();
}

void climant::luz(bool encendida)
{
    const QPixmap &p = encendida ? session::HOTLINE::LuzEncendida() : session::HOTLINE::LuzApagada();
    // If the picture could not be had, the one already shown stays.
    if (!p.isNull())
        imgob_->setPixmap(p);
}

// ---- Reading and clearing the customer -----------------------------------------------------

void climant::LeerClientes()
{
    QLineEdit *codigo = Caja(QStringLiteral("Text49"));
    // Any code opens the tabs, stored or not, because the data of a new customer have to be typed
    // in them.
    if (!codigo->text().isEmpty())
        sstab1_->setEnabled(true);
    // When the code is not stored, the boxes, the grids and leido_ are left as they are; the save
    // then finds that the codes differ and treats the customer as new.
    const std::optional<masters::Cliente> c = masters::FichaCliente::Lee(codigo->text().trimmed());
    if (c) {
        leyendo_ = true;
        // Nothing of the customer shown before may stay on the card and be
        // saved under this one.
        vaciaCliente();
        llenaCliente(*c);
        // Only after vaciaCliente, which resets leido_. From here on, saving under this code
        // counts as a change to an existing customer.
        leido_ = c;
        LEEOLASCONSULTASCLI();
        leyendo_ = false;
    }
    // After the filling, since the list is taken from the periodic items in the grid; it also runs
    // when no customer was found, so the two agree.
    llenaArticulos();
}

// Empties everything belonging to the customer except the code, which the caller has set or clears
// itself. Row 0 is skipped because it holds the headings.
void climant::vaciaCliente()
{
    for (const CajaCampo &c : CamposCliente)
        if (QLatin1String(c.caja) != QLatin1String("Text49"))
            Caja(QString::fromLatin1(c.caja))->clear();
    text60_->clear();
    for (int n : {1, 2, 3, 4}) {
        FlexGrid *g = rejillas_.value(n);
        for (int f = 1; f < g->Rows(); ++f)
            for (int col = 0; col < g->Cols(); ++col) {
                g->setTextMatrix(f, col, QString());
                if (g->ColDataType(col) == FlexGrid::TypeBoolean)
                    g->setCellChecked(CellRange(f, col), FlexGrid::Unchecked);
            }
        g->setTopRow(1);
    }
    // With the record forgotten, a save from this point on is that of a new customer.
    leido_.reset();
}

// Expects a card already emptied: null fields and rows beyond the stored ones are passed over, not
// blanked, so older data would show through.
void climant::llenaCliente(const masters::Cliente &c)
{
    for (const CajaCampo &cc : CamposCliente) {
        const QVariant v = c.campos.value(QString::fromLatin1(cc.campo));
        // No ledger account is stored as 0; the box shows none, as the customer window does.
        if (!v.isNull() && !(cc.largo == 0 && v.toDouble() == 0))
            Caja(QString::fromLatin1(cc.caja))->setText(textoDe(v));
    }
    Caja(QStringLiteral("Text49"))->setText(c.codigo);
    text60_->setPlainText(textoDe(c.campos.value(QStringLiteral("Notas"))));

    FlexGrid *dir = rejillas_[1];
    // Sized before writing, because address i goes on row i + 1 and that row must exist. With 20
    // addresses the grid gets 21 rows; with 3 it keeps the designed 15.
    filasPara(dir, FilasDirecciones, int(c.direcciones.size()));
    for (int i = 0; i < c.direcciones.size(); ++i) {
        const masters::DireccionCliente &d = c.direcciones[i];
        // The order of this list is the order of the grid's columns; the tick for the default
        // address goes apart in column 5.
        const QString t[] = {d.direccion, d.cpostal, d.localidad, d.portes, d.transportista};
        for (int col = 0; col < 5; ++col)
            dir->setTextMatrix(i + 1, col, t[col].trimmed());
        dir->setCellChecked(CellRange(i + 1, 5), d.predeterminada ? FlexGrid::Checked : FlexGrid::Unchecked);
    }
    FlexGrid *ban = rejillas_[2];
    filasPara(ban, FilasBancos, int(c.bancos.size()));
    for (int i = 0; i < c.bancos.size(); ++i) {
        const masters::BancoCliente &b = c.bancos[i];
        // A bank without a ledger account shows an empty cell rather than a 0.
        const QString t[] = {b.banco, b.entidad, b.sucursal, b.digito, b.cuenta,
                             b.contable ? masters::TextoNumeroCliente(*b.contable) : QString()};
        for (int col = 0; col < 6; ++col)
            ban->setTextMatrix(i + 1, col, t[col].trimmed());
        ban->setCellChecked(CellRange(i + 1, 6), b.predeterminada ? FlexGrid::Checked : FlexGrid::Unchecked);
    }
    // Each periodic item on the row of its line, as the customer window has it.
    FlexGrid *cyc = rejillas_[3];
    int ultima = 0;
    for (const masters::ConceptoPeriodico &p : c.conceptos)
        ultima = std::max(ultima, p.linea);
    filasPara(cyc, FilasConceptos, ultima);
    for (const masters::ConceptoPeriodico &p : c.conceptos)
        masters::PonConceptoEnFila(*cyc, p);
    FlexGrid *tel = rejillas_[4];
    filasPara(tel, FilasTelefonos, int(c.telefonos.size()));
    for (int i = 0; i < c.telefonos.size(); ++i) {
        const masters::TelefonoCliente &t = c.telefonos[i];
        const QString v[] = {t.telefono, t.extension, t.tipo, t.contacto};
        for (int col = 0; col < 4; ++col)
            tel->setTextMatrix(i + 1, col, v[col].trimmed());
    }
}

// Gathers the card into a record for saving, the reverse of llenaCliente. The grids are taken row
// by row, blank rows included, so the 14 designed address rows give at least 14 entries however
// few are filled.
masters::Cliente climant::clienteEnPantalla() const
{
    masters::Cliente c;
    c.codigo = Caja(QStringLiteral("Text49"))->text().trimmed();
    for (const CajaCampo &cc : CamposCliente) {
        const QString campo = QString::fromLatin1(cc.campo);
        const QString t = Caja(QString::fromLatin1(cc.caja))->text();
        if (campo == QLatin1String("CliPGC")) {
            // An empty box keeps what is stored.
            if (const std::optional<double> n = ui::CifraDe(Caja(QString::fromLatin1(cc.caja))))
                c.campos.insert(campo, *n);
        } else {
            c.campos.insert(campo, t);
        }
    }
    // Replaces the raw text stored for Text49 in the loop with the trimmed code, so that the field
    // and c.codigo agree.
    c.campos.insert(QStringLiteral("CliCodigo"), c.codigo);
    c.campos.insert(QStringLiteral("Notas"), text60_->toPlainText());

    // What the card has no column for is kept as it was read.
    const auto guardada = [this](const QString &direccion) -> QString {
        // The trade name of an address is looked up in the record read, by the text of the
        // address, and the first match counts. It is done only while the card still shows the code
        // that was read; otherwise the name of another customer could be carried over.
        if (leido_ && leido_->codigo.trimmed() == Caja(QStringLiteral("Text49"))->text().trimmed())
            for (const masters::DireccionCliente &d : leido_->direcciones)
                if (d.direccion.trimmed() == direccion.trimmed())
                    return d.nombreComercial;
        return QString();
    };
    const FlexGrid *dir = rejillas_[1];
    for (int f = 1; f < dir->Rows(); ++f)
        c.direcciones.append({dir->TextMatrix(f, 0), dir->TextMatrix(f, 1), dir->TextMatrix(f, 2),
                              dir->TextMatrix(f, 3), dir->TextMatrix(f, 4),
                              dir->CellChecked(f, 5) == FlexGrid::Checked, guardada(dir->TextMatrix(f, 0))});
    const FlexGrid *ban = rejillas_[2];
    for (int f = 1; f < ban->Rows(); ++f)
        c.bancos.append({ban->TextMatrix(f, 0), ban->TextMatrix(f, 1), ban->TextMatrix(f, 2), ban->TextMatrix(f, 3),
                         ban->TextMatrix(f, 4), ban->CifraCelda(f, 5),
                         ban->CellChecked(f, 6) == FlexGrid::Checked});
    const FlexGrid *cyc = rejillas_[3];
    for (int f = 1; f < cyc->Rows(); ++f)
        c.conceptos.append(masters::ConceptoDeFila(*cyc, f));
    const FlexGrid *tel = rejillas_[4];
    for (int f = 1; f < tel->Rows(); ++f)
        c.telefonos.append({tel->TextMatrix(f, 0), tel->TextMatrix(f, 1), tel->TextMatrix(f, 2), tel->TextMatrix(f, 3)});
    return c;
}

// Rebuilds the article list of the queries from the periodic items on screen: code, a space and
// the description. Rows without an article are left out, and the first entry is selected if there
// is one.
void climant::llenaArticulos()
{
    combo3_->clear();
    const FlexGrid *cyc = rejillas_[3];
    for (int f = 1; f < cyc->Rows(); ++f)
        if (!cyc->TextMatrix(f, 0).isEmpty())
            combo3_->addItem(cyc->TextMatrix(f, 0) + u' ' + cyc->TextMatrix(f, 1).trimmed());
    if (combo3_->count() > 0)
        combo3_->setCurrentIndex(0);
}

// Brings the card back to its starting state, with the tabs closed until a code is read and the
// cursor in the code box.
void climant::limpiaclientes()
{
    sstab1_->setEnabled(false);
    Caja(QStringLiteral("Text49"))->clear();
    vaciaCliente();
    // Cleared here because the query's number is not among the customer's boxes and vaciaCliente
    // does not reach it.
    Caja(QStringLiteral("Text10"))->clear();
    sstab1_->setCurrentIndex(0);
    limpiaconsultas();
    sstab1_->setCurrentIndex(1);
    sstab1_->setCurrentIndex(0);
    // Giving the focus to the code box would otherwise be taken by eventFilter as the user
    // entering it, and alEntrarCodigo would call this method again.
    leyendo_ = true;
    Caja(QStringLiteral("Text49"))->setFocus();
    leyendo_ = false;
}

// ---- Grid layout and editing ---------------------------------------------------------------

void climant::DIBUJAREJAS()
{
    FlexGrid *dir = rejillas_[1];
    columnas(dir, FilasDirecciones,
             {{"Dirección", 2175}, {"C. Postal", 765}, {"Localidad", 2055}, {"Portes", 780}, {"Transportista", 1500},
              {"Pred.", 500}});
    // The three dots put a button in the cell; pressing it raises CellButtonClick, answered in
    // conectaRejillas with a search.
    dir->setColComboList(1, QStringLiteral("..."));
    dir->setColComboList(3, QStringLiteral("Debidos|Pagados"));
    dir->setColDataType(5, FlexGrid::TypeBoolean);
    dir->setToolTipText(QStringLiteral("Para eliminar una línea haga click en esta con el botón derecho del ratón"));
    for (int c : {0, 2, 4})
        dir->setColTexto(c);
    dir->setColCodigo(1, ui::Codigo(QStringLiteral("código postal"), 5));

    FlexGrid *ban = rejillas_[2];
    columnas(ban, FilasBancos,
             {{"Banco", 2300}, {"Entidad", 800}, {"Sucursal", 800}, {"D.C.", 600}, {"Cuenta", 1300},
              {"Cuenta Contab.", 1400}, {"Pred.", 500}});
    ban->setColDataType(6, FlexGrid::TypeBoolean);
    // The account's parts as the bank gives them; the ledger account is read back as its number.
    for (int c = 0; c <= 4; ++c)
        ban->setColTexto(c);
    // The same range as the ledger account box on the first tab.
    ban->setColCifra(5, ui::Entero(0, 999999999999999.0));

    FlexGrid *cyc = rejillas_[3];
    columnas(cyc, FilasConceptos,
             {{"Artículo", 1000}, {"Descripción", 2700}, {"Fecha Inic", 1000}, {"Fecha Vcto", 1000},
              {"Fecha baja", 1000}, {"T", 250}, {"PE", 350}, {"EM", 350}, {"Unidades", 1000}, {"Precio", 1000},
              {"Imp.", 500}, {"Irpf", 500}, {"Causa de la baja", 2000}, {"Nº de Serie", 0}});
    // These two headings go to the left, over the centring that columnas has just given all of
    // them.
    cyc->setFixedAlignment(12, Qt::AlignLeft | Qt::AlignVCenter);
    cyc->setFixedAlignment(13, Qt::AlignLeft | Qt::AlignVCenter);
    cyc->setColComboList(0, QStringLiteral("..."));
    for (int col : {2, 3, 4}) {
        cyc->setColEditMask(col, QStringLiteral("99/99/9999"));
        cyc->setColFormat(col, QStringLiteral("dd/mm/yyyy"));
    }
    cyc->setColComboList(5, QStringLiteral("#1*0;F\tFijo:Todos los períodos mismo importe|#2;R\tRequiere actualizar "
                                           "el importe en cada periodo|#3;V\tVariable.- Desaparecerá en factura "
                                           "automática|#4;T\tTabla.- Necesita actualizar unidades tabla"));
    const QString meses = QStringLiteral("01|02|03|04|05|06|07|08|09|10|11|12");
    cyc->setColComboList(6, meses);
    cyc->setColComboList(7, meses);
    for (int col : {8, 9}) {
        cyc->setColFormat(col, QStringLiteral("#,##0.00"));
        cyc->setColAlignment(col, Qt::AlignRight | Qt::AlignVCenter);
    }
    // As the customer window has them: the article's code filled out, the
    // dates, units and price of either sign, the tax classes, text.
    masters::DeclaraConceptos(*cyc);

    FlexGrid *tel = rejillas_[4];
    columnas(tel, FilasTelefonos,
             {{"Telefono", 1500}, {"Extensión", 1000}, {"Tipo", 1200}, {"Pers. de Contacto o Departamento", 0}});
    tel->setColComboList(2, QStringLiteral("01 Voz|02 Datos|03 Fax|04 Móvil"));
    tel->setToolTipText(QStringLiteral(
        "Para borrar una línea,  haga click con el botón derecho del ratón y seleccione la opción de eliminar"));
    for (int c : {0, 1, 3})
        tel->setColTexto(c);

    FlexGrid *linea = rejillas_[6];
    // One data row only: the grid holds the details of a single query.
    columnas(linea, 1,
             {{"F. Incic.", 1200}, {"H. Inici.", 1100}, {"Técnico", 1700}, {"F. Final", 1200}, {"H. Final", 1100},
              {"Estado", 1000}, {"Publicable", 1000}});
    linea->setColComboList(5, QStringLiteral("01 Abierta|02 Cerrada"));
    linea->setColComboList(6, QStringLiteral("01 Si|02 No"));
    // When the query began and ended, and who attends it.
    for (int c : {0, 3})
        linea->setColCifra(c, ui::Fecha());
    for (int c : {1, 4})
        linea->setColCifra(c, ui::Hora());
    linea->setColTexto(2);
    for (FlexGrid *g : {dir, ban, cyc, tel, linea})
        g->setEditable(true);
}

void climant::conectaRejillas()
{
    // Typing limits of the cells: the sizes of the fields behind them.
    const auto limites = [](int rejilla, int col) {
        // A limit of 0 means none. The account parts allow 4, 4, 2 and 10 characters, the twenty
        // digits of a Spanish account number. The periodic items fall to the default and get no
        // limit here.
        switch (rejilla) {
        case 1:
            return col == 0 || col == 2 || col == 4 ? 35 : col == 1 ? 5 : 0;
        case 2:
            return col == 0 ? 35 : col == 1 || col == 2 ? 4 : col == 3 ? 2 : col == 4 ? 10 : 0;
        case 4:
            return col == 0 || col == 2 ? 15 : col == 1 ? 5 : col == 3 ? 35 : 0;
        default:
            return 0;
        }
    };
    for (int n : {1, 2, 3, 4}) {
        FlexGrid *g = rejillas_[n];
        // Set again as each edit begins, 0 included, because the limit belongs to the grid and not
        // to the column: the 5 of a postal code would otherwise cut short the town edited next.
        connect(g, &FlexGrid::BeforeEdit, this, [g, n, limites](int, int col, bool &) {
            g->setEditMaxLength(limites(n, col));
        });
    }
    // At most one default row in the address and bank grids.
    for (auto [n, marca] : {std::pair{1, 5}, std::pair{2, 6}}) {
        FlexGrid *g = rejillas_[n];
        connect(g, &FlexGrid::AfterEdit, this, [g, m = marca](int fila, int col) {
            // Only ticking a row has an effect: ticking row 4 unticks the others. Unticking it
            // changes no other row, so a grid may be left without a default.
            if (col != m || g->CellChecked(fila, col) != FlexGrid::Checked)
                return;
            for (int f = 1; f < g->Rows(); ++f)
                if (f != fila)
                    g->setCellChecked(CellRange(f, m), FlexGrid::Unchecked);
        });
    }
    connect(rejillas_[1], &FlexGrid::CellButtonClick, this, [this](int fila, int col) {
        if (col != 1)
            return;
        const QString codigo = busca(3, true);
        session::busqueda().ValorSeleccionado.clear();
        if (codigo.isEmpty())
            return;
        // The town is replaced only when the postal code is known; otherwise the one in the row
        // stays.
        rejillas_[1]->setTextMatrix(fila, 1, codigo.left(5));
        if (const auto lugar = data::BuscaCodigoPostal(codigo.left(5)))
            rejillas_[1]->setTextMatrix(fila, 2, lugar->localidad);
    });
    // An article typed is filled out as its cell is left, however it is
    // left, and looked up: one that does not exist keeps the cell open, said why.
    connect(rejillas_[3], &FlexGrid::ValidateEdit, this, [this](int, int col, bool &cancela) {
        // Forgotten first, so that AfterEdit cannot write the article of an earlier cell into this
        // one.
        articuloTecleado_.reset();
        const QString codigo = rejillas_[3]->EditText().trimmed();
        if (col != 0 || codigo.isEmpty())
            return;
        // The article found is kept for AfterEdit, which writes it once the edit is accepted and
        // need not look it up again.
        articuloTecleado_ = masters::ReferenciasCliente::Articulo(codigo);
        if (articuloTecleado_)
            return;
        ui::dialogos().MsgBox(QStringLiteral("No hay ningún artículo con el código «%1»: escriba el código de un "
                                             "artículo existente o búsquelo con el botón de la celda.")
                                  .arg(codigo),
                              ui::vbExclamation, Titulo);
        cancela = true;
    });
    connect(rejillas_[3], &FlexGrid::AfterEdit, this, [this](int fila, int col) {
        if (col != 0)
            return;
        // Taken and emptied in one step, so it is used for this edit alone. The stored code
        // replaces the one typed and the description follows it; if the code was deleted, its
        // description goes too.
        if (const std::optional<masters::ArticuloPeriodico> a = std::exchange(articuloTecleado_, std::nullopt)) {
            rejillas_[3]->setTextMatrix(fila, 0, a->codigo);
            rejillas_[3]->setTextMatrix(fila, 1, a->descripcion);
        } else if (rejillas_[3]->TextMatrix(fila, 0).trimmed().isEmpty()) {
            rejillas_[3]->setTextMatrix(fila, 1, QString());
        }
    });
    connect(rejillas_[3], &FlexGrid::CellButtonClick, this, [this](int fila, int col) {
        if (col != 0)
            return;
        const QString codigo = busca(11, false);
        session::busqueda().CodigoSeleccionado.clear();
        if (codigo.isEmpty())
            return;
        // A code without an article leaves the row as it was.
        if (const auto a = masters::ReferenciasCliente::Articulo(codigo)) {
            rejillas_[3]->setTextMatrix(fila, 0, a->codigo);
            rejillas_[3]->setTextMatrix(fila, 1, a->descripcion);
        }
    });
}

// Removes the current row both from the database and from the screen. The deletion is immediate
// and does not wait for the card to be saved. The row is blanked, not taken out, so the rows below
// keep their positions, which for periodic items are their line numbers.
void climant::eliminaLinea()
{
    const QString codigo = Caja(QStringLiteral("Text49"))->text().trimmed();
    // The grid of the tab in view; on the tab of addresses and banks the one
    // last right-clicked.
    int n = 0;
    switch (sstab1_->currentIndex()) {
    case 0:
        n = 4;
        break;
    case 1:
        n = rejillaMenu_ == 2 ? 2 : 1;
        break;
    case 2:
        n = 3;
        break;
    default:
        return;
    }
    FlexGrid *g = rejillas_[n];
    const int fila = g->Row();
    // Row 0 is the heading and a negative row means none is current; neither can be deleted.
    if (fila < 1)
        return;
    // A bank is identified by its account number, in column 4; the other grids have their key in
    // the first column.
    const QString clave = g->TextMatrix(fila, n == 2 ? 4 : 0).trimmed();
    // Without a customer code or a key there is nothing stored to delete, and the row is only
    // blanked on screen.
    if (!codigo.isEmpty() && !clave.isEmpty()) {
        switch (n) {
        case 1:
            masters::FichaCliente::BorraDireccion(codigo, clave);
            break;
        case 2:
            masters::FichaCliente::BorraBanco(codigo, clave);
            break;
        case 3:
            // The row goes along with the article because llenaCliente puts an item on the row of
            // its line, and the same article may stand on several lines.
            masters::FichaCliente::BorraConcepto(codigo, clave, fila);
            break;
        case 4:
            masters::FichaCliente::BorraTelefono(codigo, clave);
            break;
        }
    }
    for (int col = 0; col < g->Cols(); ++col) {
        g->setTextMatrix(fila, col, QString());
        if (g->ColDataType(col) == FlexGrid::TypeBoolean)
            g->setCellChecked(CellRange(fila, col), FlexGrid::Unchecked);
    }
}

} // namespace torvex::kovel
