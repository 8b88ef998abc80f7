/*
 * Builds the day panel and keeps its parts in step: the saint with the matching customers, the due
 * items with their four lines, and the tip. Two pieces of state drive it. The saint's text feeds
 * the greeting and the customer list; the range feeds the month view, the tree and the lines
 * through verfunciones, whether it comes from the interval box or from a clicked day. Double
 * clicks on a line or a customer leave the range or the code in the session's shared values and
 * open the matching window.
 */
#include "tools/diario/parahoy.h"

#include "data/AjustesInstalacion.h"
#include "data/empresa/BarraPrincipal.h"
#include "platform/core/Reloj.h"
#include "platform/devices/Lanzador.h"
#include "platform/ui/CajaFecha.h"
#include "platform/ui/Formats.h"
#include "platform/ui/Toma.h"
#include "platform/ui/grid/FlexGrid.h"
#include "session/busqueda/ValoresBusqueda.h"
#include "session/mando/CatalogoVentanas.h"
#include "session/mando/ValoresMando.h"
#include "tools/diario/ParaHoy.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QStyle>
#include <QTextCharFormat>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace torvex::tools {

namespace {

// Makes a raised section heading. The parent widget owns the label, so callers need not keep the
// pointer.
QLabel *panel(const char *nombre, const QString &caption, QWidget *padre)
{
    auto *p = new QLabel(caption, padre);
    p->setObjectName(QString::fromLatin1(nombre));
    p->setFrameShape(QFrame::Panel);
    p->setFrameShadow(QFrame::Raised);
    p->setMinimumHeight(ui::TwipsAPixeles(300, Qt::Vertical));
    return p;
}

// Key and caption of the four tree roots. Their order must stay that of ResumenPendientes::Tipo,
// because one index runs through these, the groups, the lines and the labels.
const char *const raices[][2] = {
    {"VE", "Vencimientos"}, {"PE", "Facturación Automática"}, {"AB", "Remesas sin abonar"}, {"SO", "Sin soporte"}};
// Letter that ends the key of a child item: the third remittance not yet credited is "3C".
const char sufijos[] = {'A', 'B', 'C', 'D'};

} // namespace

// Works in three stages: build the widgets, fill them once, then connect the signals that refill
// them. Widgets are owned by their Qt parents, so nothing here is deleted by hand.
parahoy::parahoy(QWidget *padre) : QWidget(padre, Qt::Window)
{
    setObjectName(QStringLiteral("parahoy"));
    setWindowTitle(QStringLiteral("Torvex para Hoy"));
    // The window deletes itself once closed, so it has to be created with new, and a pointer to it
    // must not be used after closing.
    setAttribute(Qt::WA_DeleteOnClose);

    // Top bar with the exit picture.
    auto *SSPanel1 = new QFrame(this);
    SSPanel1->setObjectName(QStringLiteral("SSPanel1"));
    SSPanel1->setFrameShape(QFrame::Panel);
    SSPanel1->setFixedHeight(ui::TwipsAPixeles(450, Qt::Vertical));
    auto *titulo = new QLabel(QStringLiteral("         Torvex para Hoy"), SSPanel1);
    titulo->setObjectName(QStringLiteral("SSPanel1Caption"));
    titulo->setFont(QFont(QStringLiteral("Arial Narrow"), 12, QFont::Bold));
    Picture8_ = new QToolButton(SSPanel1);
    Picture8_->setObjectName(QStringLiteral("Picture8"));
    Picture8_->setToolTip(QStringLiteral("Haga click aquí para salir"));
    Picture8_->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    Picture8_->setAutoRaise(true);
    connect(Picture8_, &QToolButton::clicked, this, &parahoy::Salir);
    auto *barra = new QHBoxLayout(SSPanel1);
    barra->setContentsMargins(4, 0, 4, 0);
    barra->addWidget(titulo, 1);
    barra->addWidget(Picture8_);

    // Left column: the pending items.
    auto *Picture3 = new QWidget(this);
    Picture3->setObjectName(QStringLiteral("Picture3"));
    TreeView1_ = new QTreeWidget(Picture3);
    TreeView1_->setObjectName(QStringLiteral("TreeView1"));
    TreeView1_->setHeaderHidden(true);
    Combo1_ = new QComboBox(Picture3);
    Combo1_->setObjectName(QStringLiteral("Combo1"));
    Combo1_->setEditable(true);
    // The entries run from 0 to 30, so an entry's index equals its number of days; the opening
    // choice below relies on that.
    for (int n = 0; n <= 30; ++n)
        Combo1_->addItem(QStringLiteral(" ") + QString::number(n));
    // Days either side of today; a hundred years is as far as it reaches.
    ui::LeeComo(Combo1_, ui::Entero(0, 36500));
    MonthView1_ = new QCalendarWidget(Picture3);
    MonthView1_->setObjectName(QStringLiteral("MonthView1"));
    MonthView1_->setGridVisible(false);
    MonthView1_->setLocale(QLocale(QLocale::Spanish, QLocale::Spain));
    auto *Label5 = new QLabel(QStringLiteral("Intervalo entre fecha:"), Picture3);
    Label5->setObjectName(QStringLiteral("Label5"));
    auto *SSPanel9 = new QFrame(Picture3);
    SSPanel9->setObjectName(QStringLiteral("SSPanel9"));
    auto *intervalo = new QHBoxLayout(SSPanel9);
    intervalo->setContentsMargins(0, 0, 0, 0);
    intervalo->addWidget(Label5);
    intervalo->addWidget(Combo1_);
    auto *izquierda = new QVBoxLayout(Picture3);
    izquierda->setContentsMargins(0, 0, 0, 0);
    izquierda->addWidget(panel("SSPanel8", QStringLiteral("        Vistas"), Picture3));
    izquierda->addWidget(TreeView1_, 1);
    izquierda->addWidget(panel("SSPanel16", QStringLiteral("        Selección"), Picture3));
    izquierda->addWidget(SSPanel9);
    izquierda->addWidget(MonthView1_);
    Picture3->setFixedWidth(ui::TwipsAPixeles(4200));

    // Right-hand area.
    auto *Picture6 = new QWidget(this);
    Picture6->setObjectName(QStringLiteral("Picture6"));
    // From here on events reach eventFilter, even while children are being added. It looks into
    // Combo1_, so that box has to exist before this call.
    Picture6->installEventFilter(this);
    auto *SSPanel2 = new QFrame(Picture6);
    SSPanel2->setObjectName(QStringLiteral("SSPanel2"));
    SSPanel2->setFrameShape(QFrame::Panel);
    auto *Label2 = new QLabel(QStringLiteral("Gestión"), SSPanel2);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setFont(QFont(Label2->font().family(), 14, QFont::Bold));
    auto *Label1 = new QLabel(SSPanel2);
    Label1->setObjectName(QStringLiteral("Label1"));
    auto *cabecera = new QHBoxLayout(SSPanel2);
    cabecera->addWidget(Label2);
    cabecera->addWidget(Label1, 1);

    DTPicker1_ = new ui::CajaFecha(Picture6);
    DTPicker1_->setObjectName(QStringLiteral("DTPicker1"));
    DTPicker1_->setLocale(QLocale(QLocale::Spanish, QLocale::Spain));
    fechahoy_ = new QLabel(Picture6);
    fechahoy_->setObjectName(QStringLiteral("fechahoy"));
    fechahoy_->setWordWrap(true);
    auto *santoFila = new QHBoxLayout;
    santoFila->addWidget(DTPicker1_);
    santoFila->addWidget(fechahoy_, 1);

    auto *SSPanel3 = new QFrame(Picture6);
    SSPanel3->setObjectName(QStringLiteral("SSPanel3"));
    SSPanel3->setFrameShape(QFrame::Panel);
    feliz_ = new QLabel(SSPanel3);
    feliz_->setObjectName(QStringLiteral("feliz"));
    Image3_ = new QToolButton(SSPanel3);
    Image3_->setObjectName(QStringLiteral("Image3"));
    Image3_->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    Image3_->setAutoRaise(true);
    connect(Image3_, &QToolButton::clicked, this, &parahoy::AlternaFelicitar);
    auto *felizFila = new QHBoxLayout(SSPanel3);
    felizFila->addWidget(feliz_, 1);
    felizFila->addWidget(Image3_);

    felicitar_ = new ui::FlexGrid(Picture6);
    felicitar_->setObjectName(QStringLiteral("felicitar"));
    felicitar_->setCols(2);
    // Row 0 is the heading, so the first customer is in row 1. AlternaFelicitar and AbreCliente
    // count on this.
    felicitar_->setRows(1);
    felicitar_->setFixedRows(1);
    felicitar_->setFixedCols(0);
    felicitar_->setTextMatrix(0, 0, QStringLiteral("Cliente"));
    felicitar_->setTextMatrix(0, 1, QStringLiteral("Nombre"));
    felicitar_->setColWidth(0, 1500);
    felicitar_->setColWidth(1, 3500);
    felicitar_->setEditable(false);
    felicitar_->setVisible(false);
    // Passes on the grid's current row; AbreCliente turns away the heading.
    connect(felicitar_, &ui::FlexGrid::DblClick, this, [this] { AbreCliente(felicitar_->Row()); });

    auto *vencimientos = new QGridLayout;
    // The index i is the kind of due item: verfunciones writes line i into label i, and a double
    // click sends i to AbreVencimientos.
    for (int i = 0; i < 4; ++i) {
        auto *hay = new QLabel(QStringLiteral("Hay"), Picture6);
        hay->setObjectName(QStringLiteral("Label6_%1").arg(i));
        alcobro_[size_t(i)] = new QLabel(Picture6);
        alcobro_[size_t(i)]->setObjectName(QStringLiteral("alcobro_%1").arg(i));
        alcobro_[size_t(i)]->setWordWrap(true);
        alcobro_[size_t(i)]->setMouseTracking(true);
        // QLabel has no signals for a double click or for the mouse entering, so the window
        // watches for both.
        alcobro_[size_t(i)]->installEventFilter(this);
        vencimientos->addWidget(hay, i, 0, Qt::AlignTop);
        vencimientos->addWidget(alcobro_[size_t(i)], i, 1);
    }
    vencimientos->setColumnStretch(1, 1);

    auto *SSPanel5 = new QFrame(Picture6);
    SSPanel5->setObjectName(QStringLiteral("SSPanel5"));
    SSPanel5->setFrameShape(QFrame::Panel);
    SSPanel5->setFixedWidth(ui::TwipsAPixeles(3000));
    auto *Label4 = new QLabel(QStringLiteral("Sugerencia del día"), SSPanel5);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->setFont(QFont(Label4->font().family(), 11, QFont::Bold));
    Label11_ = new QLabel(SSPanel5);
    Label11_->setObjectName(QStringLiteral("Label11"));
    Label11_->setWordWrap(true);
    Label11_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    auto *Label3 = new QLabel(QStringLiteral("Ir a"), SSPanel5);
    Label3->setObjectName(QStringLiteral("Label3"));
    // "Ir a" is a plain label; eventFilter makes it work as a link and knows it by its object
    // name.
    Label3->installEventFilter(this);
    auto *consejo = new QVBoxLayout(SSPanel5);
    consejo->addWidget(Label4);
    consejo->addWidget(Label11_, 1);
    consejo->addWidget(Label3, 0, Qt::AlignRight);

    auto *centro = new QVBoxLayout;
    centro->addLayout(santoFila);
    centro->addWidget(SSPanel3);
    centro->addWidget(felicitar_, 1);
    centro->addWidget(panel("SSPanel4", QStringLiteral("Vencimientos sobre ventas"), Picture6));
    centro->addLayout(vencimientos);
    centro->addStretch(1);
    auto *cuerpoDerecho = new QHBoxLayout;
    cuerpoDerecho->addLayout(centro, 1);
    cuerpoDerecho->addWidget(SSPanel5);
    auto *derecha = new QVBoxLayout(Picture6);
    derecha->setContentsMargins(0, 0, 0, 0);
    derecha->addWidget(SSPanel2);
    derecha->addLayout(cuerpoDerecho, 1);

    auto *cuerpo = new QHBoxLayout;
    cuerpo->addWidget(Picture3);
    cuerpo->addWidget(Picture6, 1);
    auto *todo = new QVBoxLayout(this);
    todo->setContentsMargins(0, 0, 0, 0);
    todo->addWidget(SSPanel1);
    todo->addLayout(cuerpo, 1);
    resize(ui::TwipsAPixeles(13500), ui::TwipsAPixeles(8000, Qt::Vertical));

    // Opening, in the panel's order: the saint, the customers, the range,
    // the date picker, the tip.
    leersanto();
    // Comes after leersanto, whose text it shows; santoles then searches with the same text.
    muestraSanto();
    santoles();
    // Index 5 is the entry for 5 days, so the panel opens with five days either side of today.
    // Nothing is connected to the box yet, hence the direct call to FijaIntervalo.
    Combo1_->setCurrentIndex(5);
    FijaIntervalo();
    // Set while dateChanged is still unconnected; otherwise the change of date could run santos2
    // and repeat the customer search just made.
    DTPicker1_->setDate(Hoy());
    // Moves the stored tip number on, so each opening of the panel uses up one tip.
    LEERCONSEJO();

    connect(Combo1_, &QComboBox::activated, this, [this] { FijaIntervalo(); });
    // The line edit exists because the box was made editable above. Watching it lets Enter apply a
    // typed number that is not in the list.
    Combo1_->lineEdit()->installEventFilter(this);
    connect(MonthView1_, &QCalendarWidget::clicked, this, &parahoy::FijaDia);
    connect(DTPicker1_, &QDateEdit::dateChanged, this, [this] { santos2(); });
}

parahoy::~parahoy() = default;

void parahoy::leersanto()
{
    // A day without a row keeps what the text held.
    if (const auto s = SantoDelDia(Hoy()))
        santo_ = *s;
}

// Writes the saint into both the greeting and the button's tooltip, so it must follow each change
// of santo_.
void parahoy::muestraSanto()
{
    fechahoy_->setText(QStringLiteral("No olvide felicitar a ") + santo_);
    Image3_->setToolTip(QStringLiteral("Haga click aquí para visualizar los clientes llamados ") + santo_);
}

// Follows the date picker. The list is hidden and emptied first, so the former saint's customers
// do not stay in view. Unlike at opening, a day without a row clears the saint, and the customer
// search then finds nobody.
void parahoy::santos2()
{
    felicitar_->setVisible(false);
    felicitar_->setRows(1);
    santo_ = SantoDelDia(DTPicker1_->date()).value_or(QString());
    muestraSanto();
    santoles();
}

// Refills the list and its summary from santo_. The row count is set first, heading included, so
// three customers make four rows and a shorter list drops the surplus.
void parahoy::santoles()
{
    const std::vector<ClienteAFelicitar> clientes = ClientesAFelicitar(santo_);
    feliz_->setText(TextoFelicitar(qsizetype(clientes.size())));
    // Painting is off while the cells are written and has to be turned on again at the end, or the
    // grid would keep its old look.
    felicitar_->setRedraw(false);
    felicitar_->setRows(1 + int(clientes.size()));
    int fila = 0;
    for (const ClienteAFelicitar &c : clientes) {
        ++fila;
        felicitar_->setTextMatrix(fila, 0, c.codigo);
        felicitar_->setTextMatrix(fila, 1, c.nombre);
    }
    felicitar_->setRedraw(true);
}

void parahoy::LEERCONSEJO()
{
    // A number without a tip leaves the label as it was.
    if (const auto t = tools::LEERCONSEJO())
        Label11_->setText(*t);
}

void parahoy::FijaIntervalo()
{
    // Reads the edit line, not the chosen entry, so a typed number counts as well. With 5 on the
    // 10th the range is the 5th to the 15th.
    const auto [desde, hasta] = RangoIntervalo(ui::CifraOCero(Combo1_->lineEdit()), Hoy());
    desde_ = desde;
    hasta_ = hasta;
    verfunciones();
}

// A clicked day becomes both ends of the range. The interval box keeps its number, which applies
// again when an entry is chosen or Enter is pressed there.
void parahoy::FijaDia(const QDate &dia)
{
    desde_ = dia;
    hasta_ = dia;
    verfunciones();
}

// Redraws what depends on the range; desde_ and hasta_ must be set beforehand. Formatting an empty
// date clears the marks of the former range, so they do not pile up.
void parahoy::verfunciones()
{
    // The range is drawn in the month view, one format per day.
    MonthView1_->setDateTextFormat(QDate(), QTextCharFormat());
    QTextCharFormat marcado;
    marcado.setBackground(palette().highlight());
    marcado.setForeground(palette().highlightedText());
    // Both ends are marked, and an invalid first day marks nothing. The widest interval, 36500
    // days either side, makes 73001 turns.
    for (QDate d = desde_; d.isValid() && d <= hasta_; d = d.addDays(1))
        MonthView1_->setDateTextFormat(d, marcado);
    // Selects today when it lies in the range and the first day otherwise: with today the 10th,
    // clicking the 20th selects the 20th. This does not emit clicked, so FijaDia is not called
    // back.
    MonthView1_->setSelectedDate(hasta_ < Hoy() || desde_ > Hoy() ? desde_ : Hoy());

    // The data are read again at each change of range; the tree is rebuilt from this result, not
    // updated.
    pendientes_ = CalculaPendientes(desde_, hasta_);
    TreeView1_->clear();
    const QStyle::StandardPixmap dibujos[] = {QStyle::SP_FileDialogDetailedView, QStyle::SP_BrowserReload,
                                              QStyle::SP_DriveNetIcon, QStyle::SP_DriveFDIcon};
    for (int k = 0; k < 4; ++k) {
        // Giving the parent to the constructor both inserts the item and hands over its ownership,
        // so clear() above also deletes the earlier items.
        auto *raiz = new QTreeWidgetItem(TreeView1_, {QString::fromUtf8(raices[k][1])});
        raiz->setData(0, Qt::UserRole, QString::fromLatin1(raices[k][0]));
        raiz->setIcon(0, style()->standardIcon(dibujos[k]));
        int n = 0;
        for (const QString &e : pendientes_.grupos[size_t(k)].elementos) {
            auto *hijo = new QTreeWidgetItem(raiz, {e});
            // The numbering starts again at 1 under each root, and the letter keeps the keys
            // apart: "1A" and "1B".
            hijo->setData(0, Qt::UserRole, QString::number(++n) + QLatin1Char(sufijos[k]));
            hijo->setIcon(0, raiz->icon(0));
        }
        alcobro_[size_t(k)]->setText(pendientes_.lineas[size_t(k)]);
    }
}

// Shows or hides the customer list. With only the heading row there is nothing to show, so the
// button has no effect.
void parahoy::AlternaFelicitar()
{
    if (felicitar_->isVisible()) {
        felicitar_->setVisible(false);
        return;
    }
    if (felicitar_->Rows() < 2)
        return;
    felicitar_->setVisible(true);
}

void parahoy::AbreVencimientos(int linea)
{
    if (linea < 0 || linea > 3)
        return;
    QApplication::setOverrideCursor(Qt::BusyCursor);
    session::ValoresMando &m = session::mando();
    // The range goes into the session's shared values as formatted text, before the window is
    // opened or raised, so it is already there when that window looks.
    m.PanelDesde = ui::FormateaFecha(desde_);
    m.PanelHasta = ui::FormateaFecha(hasta_);
    session::CatalogoVentanas &catalogo = session::CatalogoVentanas::instancia();
    if (linea == 1) {
        catalogo.MuestraNoModal(QStringLiteral("FAUTO"), parentWidget());
    } else {
        if (linea >= 2)
            m.PaginaInicialCartera = 1;
        // An open window is brought to the front instead of asking for another one.
        if (QWidget *abierta = catalogo.Abierta(QStringLiteral("cartera"))) {
            abierta->raise();
            abierta->activateWindow();
        } else {
            catalogo.MuestraNoModal(QStringLiteral("cartera"), parentWidget());
        }
    }
    QApplication::restoreOverrideCursor();
}

// Opens the customers window on the customer in the given row. Row 0 is the heading and is
// refused, as is a row past the end.
void parahoy::AbreCliente(int fila)
{
    if (fila < 1 || fila >= felicitar_->Rows())
        return;
    felicitar_->setCol(0);
    const QString codigo = felicitar_->TextMatrix(fila, 0);
    // Left in the shared search values before the window is opened, and typed into its code box
    // afterwards as well.
    session::busqueda().CodigoSeleccionado = codigo;
    session::CatalogoVentanas &catalogo = session::CatalogoVentanas::instancia();
    catalogo.MuestraNoModal(QStringLiteral("Clientes"), parentWidget());
    // Looked up again after the request, so if the window is not open, or lacks the box, the rest
    // is skipped.
    if (QWidget *clientes = catalogo.Abierta(QStringLiteral("Clientes")))
        if (auto *caja = clientes->findChild<QLineEdit *>(QStringLiteral("Text49"))) {
            caja->setText(codigo);
            // Giving the box the focus and then moving on to Text51 makes it lose the focus, as
            // when a user types the code and leaves the box.
            caja->setFocus();
            if (auto *siguiente = clientes->findChild<QWidget *>(QStringLiteral("Text51")))
                siguiente->setFocus();
        }
}

// Goes through close(), so closeEvent runs and Descargada is emitted just as for the window's own
// close button.
void parahoy::Salir()
{
    close();
}

void parahoy::closeEvent(QCloseEvent *evento)
{
    // However it is closed, the main window gets its side bar and bar back.
    emit Descargada(true);
    QWidget::closeEvent(evento);
}

// Serves the due lines, the empty right-hand area, the "Ir a" label and the interval box. True is
// returned where the event must go no further.
bool parahoy::eventFilter(QObject *objeto, QEvent *evento)
{
    for (int i = 0; i < 4; ++i) {
        if (objeto != alcobro_[size_t(i)])
            continue;
        if (evento->type() == QEvent::MouseButtonDblClick) {
            AbreVencimientos(i);
            return true;
        }
        if (evento->type() == QEvent::Enter) {
            // All four are cleared before one is coloured, so one line at most is blue. Leaving a
            // line does not clear it; entering another or pressing on the area around does.
            for (QLabel *l : alcobro_)
                l->setStyleSheet(QString());
            alcobro_[size_t(i)]->setStyleSheet(QStringLiteral("color: #0000FF;"));
        }
        // The label still gets the event for its own handling.
        return false;
    }
    // Picture6 and Label3 are not kept as members, so they are known by object name; renaming them
    // in the constructor would cut this off.
    if (objeto->objectName() == QLatin1String("Picture6") && evento->type() == QEvent::MouseButtonPress) {
        felicitar_->setVisible(false);
        for (QLabel *l : alcobro_)
            l->setStyleSheet(QString());
    } else if (objeto->objectName() == QLatin1String("Label3") && evento->type() == QEvent::MouseButtonDblClick) {
        QApplication::setOverrideCursor(Qt::BusyCursor);
        // The address comes from the installation settings; when it is blank the double click does
        // nothing.
        const QString direccion = data::AjusteInstalacion(QStringLiteral("PaginaWebParaHoy"), QString());
        if (!direccion.trimmed().isEmpty())
            devices::lanzador().AbreDocumento(direccion.trimmed());
        QApplication::restoreOverrideCursor();
    } else if (objeto == Combo1_->lineEdit() && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            // Enter applies the typed days and stops here, so the box's own handling of the key
            // does not run as well.
            FijaIntervalo();
            return true;
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

void parahoy::changeEvent(QEvent *evento)
{
    // ActivationChange comes on losing the focus too, hence the isActiveWindow test: the bar's
    // text is set when this window becomes the active one.
    if (evento->type() == QEvent::ActivationChange && isActiveWindow()
        && data::ProgramaEnCurso().toUpper() == QStringLiteral("TORVEX"))
        data::MensajeBarraPrincipal(QStringLiteral("Torvex para hoy"));
    QWidget::changeEvent(evento);
}

} // namespace torvex::tools
