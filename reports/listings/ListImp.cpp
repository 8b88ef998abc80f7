/*
 * Runs the listings window: a tree of listings on the left, and on the right the sort order,
 * ranges, dates and options of the chosen one. A click on a node fills the range boxes for its
 * key, then loads its definition into def_ and the shared report parameters, opening a dialog
 * first where the listing calls for one. Previewing or printing gathers the boxes into an
 * EntradasFormula, turns that into a selection, fiscal years and sort field, and composes the
 * document. The node's key, kept in the tree item, ties these steps together: each step asks for
 * it again instead of storing it. A run uses the def_ left by the last selection, so selecting has
 * to come before running.
 */
#include "reports/listings/ListImp.h"

#include "data/companias/Ciclos.h"
#include "documents/grabacion/DespachoGrabacion.h"
#include "platform/core/ProgramFolder.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Recordset.h"
#include "platform/devices/Lanzador.h"
#include "platform/devices/ProgramasAjenos.h"
#include "platform/report/Impresoras.h"
#include "platform/report/ParametrosInforme.h"
#include "platform/report/TrabajoInforme.h"
#include "platform/report/VistaPrevia.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/CajaFecha.h"
#include "platform/ui/Toma.h"
#include "platform/ui/VigiaCifras.h"
#include "reports/dialogo/CursorEspera.h"
#include "reports/dialogo/LISTA.h"
#include "reports/dialogo/ValoresLista.h"
#include "reports/listings/CatalogoListados.h"
#include "reports/listings/EjecucionListado.h"
#include "reports/listings/RangosListado.h"
#include "reports/listings/RellenoListadoClientes.h"
#include "data/ventas/ListadoClientes.h"
#include "session/mando/CatalogoVentanas.h"
#include "session/mando/Funciones.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>

namespace torvex::reports {

namespace {

// The name given here is also what findChild looks for: SeleccionaListado finds the tree's panel
// as "sspanel18", so renaming that panel in the constructor means changing it there too.
QFrame *panel(const QString &nombre, QWidget *padre)
{
    auto *f = new QFrame(padre);
    f->setObjectName(nombre);
    f->setFrameShape(QFrame::StyledPanel);
    return f;
}

QLabel *etiqueta(const QString &nombre, const QString &texto, QWidget *padre)
{
    auto *l = new QLabel(texto, padre);
    l->setObjectName(nombre);
    return l;
}

} // namespace

// Builds the widgets first, then loads the tree, lists and dates, and connects most signals last,
// so that filling the controls doesn't set off the handlers.
ListImp::ListImp(QWidget *padre) : QWidget(padre, Qt::Window)
{
    setObjectName(QStringLiteral("ListImp"));
    setWindowTitle(QStringLiteral("Emisión de listados"));
    // The window deletes itself once closed, so it has to be created with new, and a plain pointer
    // to it is dead after that.
    setAttribute(Qt::WA_DeleteOnClose);

    // Toolbar and print popup.
    barra_ = new QToolBar(this);
    barra_->setObjectName(QStringLiteral("BarraListados"));
    QAction *configurar = barra_->addAction(QStringLiteral("Configurar Impresión"));
    configurar->setObjectName(QStringLiteral("Configurar"));
    configurar->setToolTip(QStringLiteral("Opciones de configuración"));
    barra_->addSeparator();
    copias_ = new QComboBox(barra_);
    copias_->setObjectName(QStringLiteral("Copias"));
    copias_->setToolTip(QStringLiteral("Número de copias"));
    copias_->setEditable(true);
    // Copies are not 16-bit: 40000 asked is 40000 printed.
    ui::LeeComo(copias_, ui::Entero(1, INT_MAX));
    barra_->addWidget(new QLabel(QStringLiteral("Nº de Copias"), barra_));
    barra_->addWidget(copias_);
    barra_->addSeparator();
    visualizar_ = barra_->addAction(QStringLiteral("&Visualizar"));
    visualizar_->setObjectName(QStringLiteral("TBVISUALIZAR"));
    visualizar_->setToolTip(QStringLiteral("Visualizar el informe en pantalla"));
    imprimir_ = barra_->addAction(QStringLiteral("&Imprimir"));
    imprimir_->setObjectName(QStringLiteral("TBIMPRIMIR"));
    imprimir_->setToolTip(QStringLiteral("Imprimir el informe"));
    barra_->addSeparator();
    QAction *ayuda = barra_->addAction(QStringLiteral("&Ayuda"));
    ayuda->setObjectName(QStringLiteral("TBAYUDA"));
    ayuda->setToolTip(QStringLiteral("Ver la ayuda del programa"));
    barra_->addSeparator();
    QAction *salir = barra_->addAction(QStringLiteral("&Salir"));
    salir->setObjectName(QStringLiteral("Salir"));
    salir->setToolTip(QStringLiteral("Salir"));

    pop_ = new QMenu(this);
    pop_->setObjectName(QStringLiteral("POP"));
    QAction *popVer = pop_->addAction(QStringLiteral("Visualizar"));
    popVer->setObjectName(QStringLiteral("Visualizar"));
    pop_->addSeparator();
    popImprimir_ = pop_->addAction(QStringLiteral("Imprimir en..."));
    popImprimir_->setObjectName(QStringLiteral("Imprimir"));
    impresorasMenu_ = pop_->addMenu(QStringLiteral("Imprimir usando la impresora...."));
    impresorasMenu_->setObjectName(QStringLiteral("IMPRESORAS"));
    impresorasMenu_->menuAction()->setObjectName(QStringLiteral("Selecciona"));
    QAction *predeterminada = pop_->addAction(QStringLiteral("Configurar Impresoras"));
    predeterminada->setObjectName(QStringLiteral("Predeterminada"));
    pop_->addSeparator();
    pop_->addAction(QStringLiteral("Cancelar"))->setObjectName(QStringLiteral("Cancelar"));

    // The tree.
    auto *izquierda = panel(QStringLiteral("sspanel18"), this);
    auto *cabeceraArbol = etiqueta(QStringLiteral("SSPanel7"), QStringLiteral("        Tipos de Listados"), izquierda);
    arbol_ = new QTreeWidget(izquierda);
    arbol_->setObjectName(QStringLiteral("TreeView1"));
    arbol_->setHeaderHidden(true);
    auto *li = new QVBoxLayout(izquierda);
    li->setContentsMargins(0, 0, 0, 0);
    li->addWidget(cabeceraArbol);
    li->addWidget(arbol_);

    // Sort order.
    orden_ = panel(QStringLiteral("Picture3"), this);
    numerica_ = new QRadioButton(QStringLiteral("Númérica"), orden_);
    numerica_->setObjectName(QStringLiteral("Option1_0"));
    // The two buttons share a parent, so Qt keeps them exclusive. The rest of the code reads just
    // the alphabetical one, and numeric order is what holds when that is off.
    numerica_->setChecked(true);
    alfabetica_ = new QRadioButton(QStringLiteral("Alfabética"), orden_);
    alfabetica_->setObjectName(QStringLiteral("Option1_1"));
    auto *lo = new QHBoxLayout(orden_);
    lo->addWidget(etiqueta(QStringLiteral("Label1"), QStringLiteral("  Ordenación >>"), orden_));
    lo->addWidget(numerica_);
    lo->addWidget(alfabetica_);
    lo->addStretch();

    // Ranges and dates.
    rangos_ = panel(QStringLiteral("Picture7"), this);
    auto *lr = new QGridLayout(rangos_);
    lr->addWidget(etiqueta(QStringLiteral("Label4"), QStringLiteral("  Selección >>"), rangos_), 0, 0);
    fecha1_ = new ui::CajaFecha(rangos_);
    fecha1_->setObjectName(QStringLiteral("DTPicker1"));
    fecha2_ = new ui::CajaFecha(rangos_);
    fecha2_->setObjectName(QStringLiteral("DTPicker2"));
    lr->addWidget(etiqueta(QStringLiteral("Label3"), QStringLiteral("Fecha inicio"), rangos_), 1, 0);
    lr->addWidget(fecha1_, 1, 1);
    lr->addWidget(etiqueta(QStringLiteral("Label5"), QStringLiteral("Fecha fin"), rangos_), 1, 2);
    lr->addWidget(fecha2_, 1, 3);
    ejercicios_ = etiqueta(QStringLiteral("LabelEjercicios"), QString(), rangos_);
    lr->addWidget(ejercicios_, 4, 0, 1, 6);
    label6_ = etiqueta(QStringLiteral("Label6"), QStringLiteral("Desde"), rangos_);
    label7_ = etiqueta(QStringLiteral("Label7"), QStringLiteral("Hasta"), rangos_);
    label8_ = etiqueta(QStringLiteral("Label8"), QStringLiteral("Desde"), rangos_);
    label9_ = etiqueta(QStringLiteral("Label9"), QStringLiteral("Hasta"), rangos_);
    // Listed in the order of the boxes: 0 and 1 are the first range's "from" and "to", 2 and 3 the
    // second's. The names don't run in numeric order, so the position is what counts.
    static const char *const lupas[] = {"Picture10", "Picture9", "Picture13", "Picture12"};
    for (int i = 0; i < 4; ++i) {
        nuevaCaja(i, false);
        lupa_[i] = new QToolButton(rangos_);
        lupa_[i]->setObjectName(QString::fromLatin1(lupas[i]));
        lupa_[i]->setText(QStringLiteral("…"));
        lupa_[i]->setEnabled(LISTA::HayBusqueda());
    }
    QLabel *etiquetas[4] = {label6_, label7_, label8_, label9_};
    // Two groups of label, button and box to a row. Box 1 gives row 2 + 1/2 = 2 and column 3, box
    // 2 gives row 3 and column 0. The groups fill columns 0 to 5, the six that the fiscal years
    // label spans in row 4 below.
    for (int i = 0; i < 4; ++i) {
        const int fila = 2 + i / 2, col = (i % 2) * 3;
        lr->addWidget(etiquetas[i], fila, col);
        lr->addWidget(lupa_[i], fila, col + 1);
        lr->addWidget(texto_[i], fila, col + 2);
    }
    // The number passed says which box asked: 1 for "from", which may also move the "to" box, and
    // 2 for "to", which changes that box alone.
    connect(lupa_[0], &QToolButton::clicked, this, [this] { SeleccionDeLupasSuperiores(1); });
    connect(lupa_[1], &QToolButton::clicked, this, [this] { SeleccionDeLupasSuperiores(2); });
    connect(lupa_[2], &QToolButton::clicked, this, [this] { SeleccionDeLupasInferiores(1); });
    connect(lupa_[3], &QToolButton::clicked, this, [this] { SeleccionDeLupasInferiores(2); });

    // Article options.
    opciones_ = panel(QStringLiteral("Picture11"), this);
    check1_ = new QCheckBox(QStringLiteral("No mostrar artículos obsoletos"), opciones_);
    check1_->setObjectName(QStringLiteral("Check1"));
    check2_ = new QCheckBox(QStringLiteral("Sólo artículos con stock"), opciones_);
    check2_->setObjectName(QStringLiteral("Check2"));
    tarifa_ = new QComboBox(opciones_);
    tarifa_->setObjectName(QStringLiteral("Combo2"));
    auto *lp = new QHBoxLayout(opciones_);
    lp->addWidget(etiqueta(QStringLiteral("Label2"), QStringLiteral("  Opciones >>"), opciones_));
    lp->addWidget(check1_);
    lp->addWidget(check2_);
    lp->addWidget(etiqueta(QStringLiteral("Label14"), QStringLiteral("Tarifa:"), opciones_));
    lp->addWidget(tarifa_);
    lp->addStretch();

    auto *derecha = new QVBoxLayout;
    derecha->addWidget(etiqueta(QStringLiteral("cabecera"), QStringLiteral("Emisión de listados"), this));
    derecha->addWidget(etiqueta(QStringLiteral("SSPanel12"), QStringLiteral(" Opciones de selección"), this));
    derecha->addWidget(orden_);
    derecha->addWidget(rangos_);
    derecha->addWidget(opciones_);
    derecha->addStretch();
    auto *cuerpo = new QHBoxLayout;
    cuerpo->addWidget(izquierda, 1);
    cuerpo->addLayout(derecha, 2);
    auto *todo = new QVBoxLayout(this);
    todo->addWidget(etiqueta(QStringLiteral("DEGRI"), QStringLiteral("Administrador de Informes"), this));
    todo->addWidget(barra_);
    todo->addLayout(cuerpo, 1);
    resize(900, 600);

    // Load: the tree, the copies and tariffs, the panels off, the year's dates.
    std::vector<NodoListado> nodos = CatalogoListados();
    // Items already placed, by key. A child finds its parent here, so the catalogue has to give a
    // parent before its children.
    QHash<QString, QTreeWidgetItem *> porClave;
    for (const NodoListado &n : nodos) {
        // The first node with a key wins and later ones are dropped, since clave() and EligeNodo
        // identify a listing by its key alone.
        if (porClave.contains(n.clave))
            continue;
        QTreeWidgetItem *padreItem = n.padre.isEmpty() ? nullptr : porClave.value(n.padre);
        // A node that names a parent not yet placed is left out, and its own children with it,
        // rather than shown at the top level.
        if (!n.padre.isEmpty() && !padreItem)
            continue;
        auto *item = padreItem ? new QTreeWidgetItem(padreItem) : new QTreeWidgetItem(arbol_);
        item->setText(0, n.titulo);
        // The key travels with the item in column 0 under UserRole, the same place clave() and
        // EligeNodo read it from.
        item->setData(0, Qt::UserRole, n.clave);
        porClave.insert(n.clave, item);
    }
    copias_->addItems(CopiasListado());
    copias_->setCurrentIndex(0);
    tarifa_->addItems(TarifasListado());
    tarifa_->setCurrentIndex(0);
    orden_->setEnabled(false);
    rangos_->setEnabled(false);
    opciones_->setEnabled(false);
    const int anio = sesion().EjercicioActivo.trimmed().toInt();
    // Text that isn't a number reads as 0, and the date boxes then keep the dates they were
    // created with.
    if (anio > 0) {
        fecha1_->setDate(QDate(anio, 1, 1));
        fecha2_->setDate(QDate(anio, 12, 31));
    }
    visualizar_->setEnabled(false);
    imprimir_->setEnabled(false);

    // Connected after the year's dates are set, so loading them doesn't write the fiscal years
    // label. It stays empty until a node is selected or a date changes.
    for (QDateEdit *f : {fecha1_, fecha2_})
        connect(f, &QDateEdit::dateChanged, this, &ListImp::muestraEjercicios);
    // The boxes are filled before the listing is selected: SeleccionaListado writes the fiscal
    // years text from what they hold, and may then stop in a modal dialog, behind which the
    // previous listing's ranges would otherwise still show.
    connect(arbol_, &QTreeWidget::itemClicked, this, [this] {
        InicializoTextosUno();
        InicializoTextosDos();
        SeleccionaListado();
    });
    connect(visualizar_, &QAction::triggered, this, [this] { Visualiza(1); });
    connect(imprimir_, &QAction::triggered, this, [this] { Visualiza(2); });
    connect(popVer, &QAction::triggered, this, [this] { Visualiza(1); });
    connect(popImprimir_, &QAction::triggered, this, [this] { Visualiza(2); });
    connect(salir, &QAction::triggered, this, &ListImp::Salir);
    connect(ayuda, &QAction::triggered, this, [] { devices::lanzador().MuestraAyuda(QStringLiteral("html\\torv9b8z.htm")); });
    connect(configurar, &QAction::triggered, this, &ListImp::configurar);
    connect(predeterminada, &QAction::triggered, this, [this] {
        devices::EjecutaOAvisa(QStringLiteral("control.exe"), {QStringLiteral("printers")}, windowTitle());
        RellenaImpresoras();
    });
}

ListImp::~ListImp() = default;

// Makes box i and puts it in texto_[i], without touching the one that was there: declaraRango,
// which replaces boxes, has to keep the old pointer and delete it. The box isn't placed in the
// layout here either; the caller does that.
QLineEdit *ListImp::nuevaCaja(int i, bool numeros)
{
    auto *caja = new QLineEdit(rangos_);
    caja->setObjectName(QStringLiteral("Text%1").arg(i + 1));
    // A code is filled out with zeros to the range's width as it is left.
    if (numeros)
        ui::LeeComo(caja, ui::Entero(0, ui::CifraMaxima));
    else
        ui::LeeCodigo(caja, ui::Codigo(QStringLiteral("código"), 10));
    texto_[i] = caja;
    return caja;
}

// Fits box i to a range: one with a counter holds document numbers, one without holds codes. A box
// of the wrong kind is swapped for a new, empty one, so callers set the text afterwards.
void ListImp::declaraRango(int i, const RangoListado &r)
{
    const bool numeros = !r.contador.isEmpty();
    QLineEdit *antes = texto_[i];
    // Going from one number range to another, or from one code range to another, keeps the same
    // widget. A change of kind alone replaces it.
    if (numeros != bool(ui::TipoDeCaja(antes))) {
        QLineEdit *caja = nuevaCaja(i, numeros);
        caja->setEnabled(antes->isEnabled());
        caja->setMaxLength(antes->maxLength());
        // The new box takes over the old one's grid cell, so the labels and buttons around it stay
        // put.
        rangos_->layout()->replaceWidget(antes, caja);
        // In the old one's place in the tab order too.
        QWidget::setTabOrder(antes, caja);
        // Deleted last, because the layout and the tab order both needed it as the reference for
        // the new box's place. Pointers to the old box taken before the call are dead from here
        // on.
        delete antes;
    }
    // Declared again even when the box was kept, as two code listings can differ in class and in
    // width.
    if (!numeros)
        ui::LeeCodigo(texto_[i], ui::Codigo(r.clase, r.limite));
}

// The key of the current node, or an empty string when the tree has no current item. Headings have
// keys too, so a key by itself doesn't mean a listing that can be run.
QString ListImp::clave() const
{
    const QTreeWidgetItem *i = arbol_->currentItem();
    return i ? i->data(0, Qt::UserRole).toString() : QString();
}

// Selects a node from code as a click would, and returns false, with the selection unchanged, when
// no item has that key.
bool ListImp::EligeNodo(const QString &k)
{
    for (QTreeWidgetItemIterator it(arbol_); *it; ++it) {
        if ((*it)->data(0, Qt::UserRole).toString() == k) {
            arbol_->setCurrentItem(*it);
            // setCurrentItem doesn't raise itemClicked, and the boxes and the definition are
            // loaded from that signal, so it is emitted by hand.
            emit arbol_->itemClicked(*it, 0);
            return true;
        }
    }
    return false;
}

// Brings the popup's printer list and current printer name up to date before showing it. The menu
// is opened just for a visible window on a real display; on the offscreen platform the texts are
// refreshed and nothing pops up.
void ListImp::configurar()
{
    RellenaImpresoras();
    popImprimir_->setText(QStringLiteral("Imprimir en ") + report::ImpresoraActual());
    if (isVisible() && QGuiApplication::platformName() != QLatin1String("offscreen"))
        pop_->popup(QCursor::pos());
}

void ListImp::RellenaImpresoras()
{
    // QMenu::clear deletes the actions the menu owns, so refilling doesn't pile up the entries or
    // connections of earlier calls.
    impresorasMenu_->clear();
    const QStringList nombres = report::impresoras().Nombres();
    const QString actual = report::ImpresoraActual();
    for (int i = 0; i < nombres.size(); ++i) {
        QAction *a = impresorasMenu_->addAction(nombres[i]);
        a->setObjectName(nombres[i]);
        a->setData(i);
        a->setCheckable(true);
        a->setChecked(nombres[i] == actual);
        // The name is captured by value, because the list it comes from is gone by the time the
        // entry is chosen.
        connect(a, &QAction::triggered, this, [nombre = nombres[i]] {
            report::FijaImpresoraActual(nombre);
            ui::dialogos().MsgBox(QStringLiteral("HA SELECCIONADO IMPRESION EN PAPEL\rTORVEX 3 ha instalado su impresora "
                                                 "predeterminada en:\rImpresora: %1\r\r")
                                      .arg(nombre),
                                  ui::vbInformation, QApplication::applicationName());
        });
    }
}

// Sets up the first range for the current node. Without one, its boxes are emptied and turned off,
// so nothing typed for an earlier listing is carried into the new selection.
void ListImp::InicializoTextosUno()
{
    const auto r = PrimerRango(clave());
    for (QWidget *w : std::initializer_list<QWidget *>{texto_[0], texto_[1], lupa_[0], lupa_[1], label6_, label7_})
        w->setEnabled(bool(r));
    // Set again after the loop, which goes by the range alone: a search button also needs a search
    // to be available.
    lupa_[0]->setEnabled(r && LISTA::HayBusqueda());
    lupa_[1]->setEnabled(r && LISTA::HayBusqueda());
    if (!r) {
        texto_[0]->clear();
        texto_[1]->clear();
        label6_->setText(QStringLiteral("Desde"));
        return;
    }
    // declaraRango may replace the widget, so texto_[i] is read again after it, and the length and
    // text are set on whatever box is there then.
    for (int i : {0, 1}) {
        declaraRango(i, *r);
        // A limit of 0 means no limit and is written as 32767, Qt's own default length for a line
        // edit. lupa() turns that figure back into 0.
        texto_[i]->setMaxLength(r->limite > 0 ? r->limite : 32767);
    }
    texto_[0]->setText(r->desde);
    texto_[1]->setText(r->hasta);
    label6_->setText(r->titulo);
}

// Sets up the second range as InicializoTextosUno does the first, except that a range with a
// counter has its "to" box filled from that counter: the highest over the series, or that of the
// current series. Those proposed numbers are remembered for Entradas.
void ListImp::InicializoTextosDos()
{
    const QString serie = SerieActual();
    const auto r = SegundoRango(clave());
    for (QWidget *w : std::initializer_list<QWidget *>{texto_[2], texto_[3], lupa_[2], lupa_[3], label8_, label9_})
        w->setEnabled(bool(r));
    lupa_[2]->setEnabled(r && LISTA::HayBusqueda());
    lupa_[3]->setEnabled(r && LISTA::HayBusqueda());
    // Forgotten before anything else, so that a listing without a counter is not compared with the
    // numbers proposed for the one before it.
    propuesto3_.clear();
    propuesto4_.clear();
    if (!r) {
        texto_[2]->clear();
        texto_[3]->clear();
        label8_->setText(QStringLiteral("Desde"));
        return;
    }
    for (int i : {2, 3}) {
        declaraRango(i, *r);
        texto_[i]->setMaxLength(r->limite > 0 ? r->limite : 32767);
    }
    texto_[2]->setText(r->desde);
    // Document numbers are 64-bit: a counter past 32767 is shown as it is.
    texto_[3]->setText(r->contador.isEmpty() ? r->hasta
                       : r->todasLasSeries
                           ? QString::number(session::Funciones::LeerContadorDocumentoMayor(r->contador))
                           : QString::number(session::Funciones::LeerContadorDocumento(r->contador, serie)));
    label8_->setText(r->titulo);
    // Read back from the boxes rather than from the range, so that Entradas later compares box
    // text with box text.
    if (!r->contador.isEmpty()) {
        propuesto3_ = texto_[2]->text();
        propuesto4_ = texto_[3]->text();
    }
}

void ListImp::SeleccionDeLupasSuperiores(int lupaVengo)
{
    lupa(PrimerRango(clave()), texto_[0], texto_[1], lupaVengo);
}

void ListImp::SeleccionDeLupasInferiores(int lupaVengo)
{
    lupa(SegundoRango(clave()), texto_[2], texto_[3], lupaVengo);
}

// Runs the search for a range and puts the code found in the box that asked. With no range, or
// when the search gives back nothing, both boxes stay as they were.
void ListImp::lupa(const std::optional<RangoListado> &r, QLineEdit *desde, QLineEdit *hasta, int lupaVengo)
{
    if (!r)
        return;
    CursorEspera espera;
    const QString codigo = LISTA::Busca(r->tipoBusqueda).trimmed();
    if (codigo.isEmpty())
        return;
    if (lupaVengo != 1) {
        hasta->setText(codigo);
        return;
    }
    desde->setText(codigo);
    // A "to" box still at its nines follows the "from" box.
    const int limite = hasta->maxLength() == 32767 ? 0 : hasta->maxLength();
    // With a limit of 5, picking 00012 while "to" still reads 99999 leaves both boxes at 00012, a
    // range of one code; a "to" of 00500 would stay. Without a limit the comparison is with an
    // empty text, so an empty "to" box follows as well.
    if (hasta->text().trimmed() == QString(limite, u'9'))
        hasta->setText(desde->text().trimmed());
}

// Reads the template and printer the document cycle settings keep under number n. The printer is
// cleared at the start, and an exception ends the reading quietly, so the caller gets empty texts
// for whatever wasn't read.
QString ListImp::leePlantillaCiclo(int n, QString *impresora) const
{
    impresora->clear();
    QString plantilla;
    try {
        session::Funciones::LeerCicloDocumentos();
        if (data::RsCICLOTAB && !data::RsCICLOTAB->noMatch()) {
            plantilla = data::RsCICLOTAB->value(QStringLiteral("DOCCICDOCU%1").arg(n)).toString().trimmed();
            *impresora = data::RsCICLOTAB->value(QStringLiteral("CICPRINTER%1").arg(n)).toString();
        }
    } catch (...) {
    }
    return plantilla;
}

// Loads the current node's listing into def_ and the shared parameters, and shows its dialog if it
// has one. The panels are turned off at the start and back on at the end, so a heading, which
// returns halfway, leaves them off.
void ListImp::SeleccionaListado()
{
    report::ParametrosInforme &p = report::parametrosInforme();
    p.InformePlantilla.clear();
    for (QString &b : p.InformeBases)
        b.clear();
    // Emptied before the heading test, so that a heading doesn't keep the definition of the
    // listing selected before it.
    def_ = DefinicionListado();
    orden_->setEnabled(false);
    rangos_->setEnabled(false);
    opciones_->setEnabled(false);
    muestraEjercicios();
    QTreeWidgetItem *item = arbol_->currentItem();
    // A node with children is a heading: it groups listings and has nothing to run, so both
    // actions are disabled.
    if (!item || item->childCount() > 0) {
        visualizar_->setEnabled(false);
        imprimir_->setEnabled(false);
        return;
    }
    visualizar_->setEnabled(true);
    imprimir_->setEnabled(true);
    const QString k = clave();
    def_ = DefineListado(k, item->text(0));
    p.InformeTitulo = def_.titulo;
    p.InformePlantilla = def_.plantilla;
    p.InformeBases = def_.bases;
    if (k == QLatin1String("C2")) {
        // This listing reads from a database of its own, which is made and opened on selection.
        // Visualiza fills it at each run with the range and order then chosen.
        data::CreaBDListadoClientes();
        data::AbreBDListadoClientes();
    }
    if (def_.etiquetasCodigos) {
        // Set before the window opens: MuestraModal comes back after the window is done, too late
        // to tell it where the labels come from.
        documents::OrigenEtiquetas() = QStringLiteral("Listados");
        session::CatalogoVentanas::instancia().MuestraModal(QStringLiteral("ConfiguradorImpresionCodigosBarras"), this);
    } else if (def_.dialogo) {
        // A listing tied to a document cycle takes its template from the settings instead of the
        // definition. If none is configured, or the name is not accepted, the shared template ends
        // up empty.
        if (def_.ciclo > 0) {
            QString impresora;
            // A template name from the settings is a path part, never a path.
            p.InformePlantilla = report::RutaPlantilla(leePlantillaCiclo(def_.ciclo, &impresora)).value_or(QString());
            p.ImpresoraPreferida = impresora;
        }
        p.InformeTipo = def_.tipo;
        // Lent to the dialog while it is open and set back to 0 right after, so the width doesn't
        // linger for a later use of the shared parameters.
        p.AnchoPanelListados = findChild<QFrame *>(QStringLiteral("sspanel18"))->width() * 15.0;
        LISTA::MuestraModal(nullptr);
        report::parametrosInforme().AnchoPanelListados = 0;
    }
    // Turned on for any listing, with or without ranges. Boxes that InicializoTextosUno and
    // InicializoTextosDos disabled stay off, since Qt keeps a child's own disabled state when its
    // parent is enabled.
    rangos_->setEnabled(true);
    const PanelesListado paneles = PanelesDe(k);
    orden_->setEnabled(paneles.orden);
    opciones_->setEnabled(paneles.opciones);
}

void ListImp::muestraEjercicios()
{
    ejercicios_->setText(TextoEjerciciosListado(clave(), Entradas(), sesion().EjercicioActivo));
}

// Gathers what the window holds at this moment, for the run and for the fiscal years label. A date
// box without a valid date falls back to the first or last day of the active year.
EntradasFormula ListImp::Entradas() const
{
    EntradasFormula e;
    const int anio = sesion().EjercicioActivo.trimmed().toInt();
    e.desde = fecha1_->date().isValid() ? fecha1_->date() : QDate(anio, 1, 1);
    e.hasta = fecha2_->date().isValid() ? fecha2_->date() : QDate(anio, 12, 31);
    e.texto1 = LecturaDeRango(texto_[0]);
    e.texto2 = LecturaDeRango(texto_[1]);
    e.texto3 = LecturaDeRango(texto_[2]);
    e.texto4 = LecturaDeRango(texto_[3]);
    e.sinObsoletos = check1_->isChecked();
    e.soloConStock = check2_->isChecked();
    // True while both boxes still read as proposed. If 1 to 1250 was proposed, changing the end to
    // 1249 makes it false, and typing 1250 again makes it true. Ranges without a counter have no
    // proposal and give false.
    e.numerosPropuestos = !propuesto4_.isEmpty() && texto_[2]->text().trimmed() == propuesto3_.trimmed()
                          && texto_[3]->text().trimmed() == propuesto4_.trimmed();
    return e;
}

// Composes the current listing and previews it (mode 1) or prints it (mode 2); other modes do
// nothing. The request is built from a copy of def_, so one run's choices don't alter the
// definition the next one starts from.
void ListImp::Visualiza(int modo)
{
    if (modo != 1 && modo != 2)
        return;
    // The bar's buttons take no focus: what is typed in a box is judged here.
    if (!ui::CajasAdmitidas(this))
        return;
    CursorEspera espera;
    const QString k = clave();
    PeticionListado peticion;
    peticion.definicion = def_;
    // The template of this listing depends on the tariff picked, so it is worked out at each run.
    // Changing the tariff needs no new selection in the tree.
    if (k == QLatin1String("C15"))
        peticion.definicion.plantilla = PlantillaTarifa(tarifa_->currentText());
    report::parametrosInforme().InformePlantilla = peticion.definicion.plantilla;
    // Done before ComponeListado, which has to find the rows of this run's range and order already
    // in place.
    if (k == QLatin1String("C2"))
        RellenaListadoClientes(ui::CodigoDe(texto_[0]), ui::CodigoDe(texto_[1]), alfabetica_->isChecked());
    peticion.formula = FormulaListado(k, Entradas());
    peticion.ejercicios = EjerciciosListado(k, Entradas());
    report::parametrosInforme().FormulaSeleccion = peticion.formula;
    peticion.orden = CampoOrdenListado(k, alfabetica_->isChecked());
    QString error;
    auto doc = ComponeListado(peticion, &error);
    if (doc && modo == 1) {
        // The document is moved into the preview, so doc must not be used after this; the branch
        // returns without touching it again.
        auto *vista = new report::VistaPrevia(std::move(*doc));
        vista->setAttribute(Qt::WA_DeleteOnClose);
        vista->show();
        // Kept so that closing the window can close the preview too. A preview the user closes
        // deletes itself while its entry stays in the list, which is why Vistas and closeEvent
        // test each entry before using it.
        vistas_.emplace_back(vista);
        return;
    }
    if (doc) {
        // None given is one.
        const int copias = int(ui::CifraDe(copias_->lineEdit()).value_or(1));
        if (report::impresoras().Imprime(*doc, report::ImpresoraActual(), copias, &error))
            return;
    }
    // Reached when composing failed or when the printer refused the document; both write their
    // reason into error. A preview or a successful print has already returned.
    ui::dialogos().MsgBox(QStringLiteral("Se ha producido el siguiente error en el informe ") + peticion.definicion.plantilla
                              + QLatin1Char(' ') + error,
                          ui::vbCritical, QStringLiteral("TORVEX 3.- Impresión de Informes"));
}

// The previews still open, oldest first. Entries whose preview is gone are skipped, not removed
// from the list.
std::vector<QWidget *> ListImp::Vistas() const
{
    std::vector<QWidget *> v;
    for (const auto &p : vistas_)
        if (p)
            v.push_back(p);
    return v;
}

void ListImp::Salir()
{
    close();
}

// Every way of closing passes through here, the Salir action included, as it calls close().
void ListImp::closeEvent(QCloseEvent *e)
{
    // The previews the runs opened end with the window, as the engine's close ended them.
    for (const auto &v : vistas_)
        if (v)
            v->close();
    // A close event can arrive more than once, for instance if close() is called again before the
    // window is deleted. The flag is set before emitting, so Descargada goes out once even if a
    // receiver closes the window again.
    if (!descargada_) {
        descargada_ = true;
        emit Descargada();
    }
    QWidget::closeEvent(e);
}

} // namespace torvex::reports
