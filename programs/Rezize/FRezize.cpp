/*
 * Leads the user from an existing article to a series of new ones that differ in size and colour.
 * The header gives the family, the base article and the description; the next two steps give the
 * sizes and the colours. Generating turns those entries into rows of the result grid, whose hidden
 * columns carry the rest of the data, and the tariff grid edits the margins and prices of the
 * current row. Saving and deleting work from those rows. propios_ remembers the codes this series
 * has stored, and PasoAsistente with QUEVEO decides what a step shows and enables.
 */
#include "programs/Rezize/FRezize.h"
#include "platform/ui/VigiaCifras.h"

#include "data/maestros/Familias.h"
#include "data/maestros/Rezize.h"
#include "masters/articulos/FichaArticulo.h"
#include "platform/dao/Error.h"
#include "platform/dao/Recordset.h"
#include "platform/report/Impresoras.h"
#include "platform/ui/AvisoGrabado.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/Formats.h"
#include "platform/ui/SideBar.h"
#include "platform/ui/SideBarGroup.h"
#include "platform/ui/Toma.h"
#include "platform/ui/grid/FlexGrid.h"
#include "programs/Rezize/Funciones.h"
#include "session/busqueda/LISEM.h"
#include "session/busqueda/ValoresBusqueda.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace torvex::rezize {

namespace {

const QColor InfoTip(255, 255, 225);
const QColor GrisClaro(0xE0, 0xE0, 0xE0);
const QString TituloPrograma = QStringLiteral("TORVEX");

// One text for each step: QUEVEO indexes this table with the step number, 0 to 2, after checking
// its range.
const char *const TextoPaso[] = {
    "Seleccione la familia, artículo e indique la descripción que desea asignar al nuevo artículo. Una vez "
    "seleccionado pulse avanzar para más opciones.",
    "Una vez introducidas las rezize pulse Avanzar >> para introducir los colores que desea procesar.",
    "Configure los distintos colores que desee generar y pulse el botón de GENERAR para realizar el proceso.",
};

QLineEdit *caja(QWidget *padre, const char *nombre, bool soloLectura = false)
{
    auto *c = new QLineEdit(padre);
    c->setObjectName(QString::fromLatin1(nombre));
    if (soloLectura) {
        c->setEnabled(false);
        c->setReadOnly(true);
        QPalette p = c->palette();
        p.setColor(QPalette::Base, InfoTip);
        c->setPalette(p);
    }
    return c;
}

QToolButton *botonLupa(QWidget *padre, const char *nombre, const QString &ayuda = QString())
{
    auto *b = new QToolButton(padre);
    b->setObjectName(QString::fromLatin1(nombre));
    b->setText(QStringLiteral("..."));
    b->setToolTip(ayuda);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

QFrame *panel(QWidget *padre, const char *nombre)
{
    auto *f = new QFrame(padre);
    f->setObjectName(QString::fromLatin1(nombre));
    f->setFrameShape(QFrame::StyledPanel);
    return f;
}

// The head of a colour entry reads as a number, a sign allowed after the digits too.
bool cabezaNumerica(const QString &texto)
{
    // Three characters are enough to judge an entry: 07-Rojo gives 07-, digits with a trailing
    // sign, and passes, while Rojo gives Roj and fails. The pattern is compiled once and kept.
    static const QRegularExpression numero(QStringLiteral("^\\s*([+-]?\\d+|\\d+[+-])\\s*$"));
    return numero.match(texto.left(3)).hasMatch();
}

// The articles a message names, one a line; a long series names its first
// twenty and counts the rest.
QString ListaAbreviada(const QStringList &articulos)
{
    constexpr int Mostrados = 20;
    if (articulos.size() <= Mostrados)
        return articulos.join(u'\n');
    return articulos.mid(0, Mostrados).join(u'\n') + QStringLiteral("\n... y %1 más").arg(articulos.size() - Mostrados);
}

} // namespace

// Builds the widgets of every step at once and then hides those that do not belong to the header,
// since later methods switch them on and off and do not create them. The grids must exist before
// LeerColores and the Prepara methods run near the end.
FRezize::FRezize(QWidget *padre) : QWidget(padre)
{
    setObjectName(QStringLiteral("FRezize"));
    setWindowTitle(QStringLiteral("Rezize y Colores"));
    setAutoFillBackground(true);
    QPalette fondo = palette();
    fondo.setColor(QPalette::Window, Qt::white);
    setPalette(fondo);

    ActiveBar1_ = new QToolBar(this);
    ActiveBar1_->setObjectName(QStringLiteral("ActiveBar1"));
    ActiveBar1_->addAction(QStringLiteral("Impresora"))->setObjectName(QStringLiteral("IMPRESORA"));
    impresoras_ = new QComboBox(this);
    impresoras_->setObjectName(QStringLiteral("IMPRESORA1"));
    impresoras_->setToolTip(QStringLiteral("Selección de impresora"));
    ActiveBar1_->addWidget(impresoras_);
    ActiveBar1_->addSeparator();
    const struct {
        const char *nombre, *caption, *ayuda;
    } herramientas[] = {
        {"NUEVO", "Nuevo", "Nuevo Artículo"},       {"GRABAR", "Grabar", "Grabar Artículos"},
        {"BORRAR", "Borrar", "Borrar Artículos"},   {"GENERAR", "Generar", "Generar Artículos"},
        {nullptr, nullptr, nullptr},                {"RETROCEDER", "<< Retroceder", ""},
        {"AVANZAR", "Avanzar >>", ""},
    };
    // An entry with no name stands for a separator. The name is copied into the lambda because h
    // and the table are gone by the time an action is triggered.
    for (const auto &h : herramientas) {
        if (!h.nombre) {
            ActiveBar1_->addSeparator();
            continue;
        }
        QAction *a = ActiveBar1_->addAction(QString::fromUtf8(h.caption));
        a->setObjectName(QString::fromLatin1(h.nombre));
        a->setToolTip(QString::fromUtf8(h.ayuda));
        connect(a, &QAction::triggered, this, [this, n = QString::fromLatin1(h.nombre)] { alHerramienta(n); });
    }

    // Step 0: the header.
    SSPanel1_ = panel(this, "SSPanel1");
    Text1_ = caja(SSPanel1_, "Text1");
    Picture3_ = botonLupa(SSPanel1_, "Picture3");
    Text6_ = caja(SSPanel1_, "Text6", true);
    familias_ = botonLupa(SSPanel1_, "Familias", QStringLiteral("Click para crear nuevas familias"));
    familias_->setText(QStringLiteral("+"));
    Text7_ = caja(SSPanel1_, "Text7");
    Picture4_ = botonLupa(SSPanel1_, "Picture4");
    Text8_ = caja(SSPanel1_, "Text8", true);
    Text2_ = caja(SSPanel1_, "Text2");
    {
        QPalette p = Text2_->palette();
        p.setColor(QPalette::Base, InfoTip);
        Text2_->setPalette(p);
    }
    // The limit holds for what is typed; a longer base description still shows whole.
    Text2_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral(".{0,35}")), Text2_));
    ui::LeeTexto(Text2_);
    ui::LeeCodigo(Text1_, ui::Codigo(QStringLiteral("familia"), 4),
                  [this](const QString &codigo) { return familiaTomada(codigo); });
    ui::LeeCodigo(Text7_, ui::Codigo(QStringLiteral("artículo"), 10),
                  [this](const QString &codigo) { return articuloTomado(codigo); });
    auto *nota = new QLabel(QStringLiteral("Recuerde que la descripción será completada con la talla y el color >>"),
                            SSPanel1_);
    nota->setStyleSheet(QStringLiteral("color: #800000"));
    auto *g = new QGridLayout(SSPanel1_);
    g->addWidget(new QLabel(QStringLiteral("Familia:")), 0, 0);
    g->addWidget(Text1_, 0, 1);
    g->addWidget(Picture3_, 0, 2);
    g->addWidget(Text6_, 0, 3);
    g->addWidget(familias_, 0, 4);
    g->addWidget(new QLabel(QStringLiteral("Artículo:")), 1, 0);
    g->addWidget(Text7_, 1, 1);
    g->addWidget(Picture4_, 1, 2);
    g->addWidget(Text8_, 1, 3, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Descripción del artículo finalizado:")), 2, 0, 1, 2);
    g->addWidget(Text2_, 2, 2, 1, 2);
    g->addWidget(nota, 3, 2, 1, 3);
    g->setColumnStretch(3, 1);
    Text7_->setEnabled(false);
    Picture4_->setEnabled(false);
    Text2_->setEnabled(false);

    // Step 1: the sizes, incremental or specific.
    SSListBar1_ = new ui::SideBar(this);
    SSListBar1_->setObjectName(QStringLiteral("SSListBar1"));
    SSListBar1_->AddGroup(QStringLiteral("Incremental"), QStringLiteral("Incremental"));
    SSListBar1_->AddGroup(QStringLiteral("Especifica"), QStringLiteral("Específica"));
    SSListBar1_->setCurrentGroup(1);
    SSListBar1_->setMaximumWidth(160);
    connect(SSListBar1_, &ui::SideBar::GroupClick, this, [this] { eligeMetodo(); });

    SSPanel2_ = panel(this, "SSPanel2");
    Text3_ = caja(SSPanel2_, "Text3");
    Text4_ = caja(SSPanel2_, "Text4");
    Text5_ = caja(SSPanel2_, "Text5");
    for (QLineEdit *c : {Text3_, Text4_, Text5_}) {
        c->setAlignment(Qt::AlignRight);
        QPalette p = c->palette();
        p.setColor(QPalette::Base, c == Text5_ ? QColor(255, 224, 192) : GrisClaro);
        c->setPalette(p);
    }
    Text5_->setText(QStringLiteral("2"));
    // The first and last size of the series and the step between two.
    for (QLineEdit *c : {Text3_, Text4_})
        ui::LeeComo(c, ui::Entero(0, 999));
    ui::LeeComo(Text5_, ui::Entero(1, 999));
    auto *g2 = new QGridLayout(SSPanel2_);
    auto *explica = new QLabel(
        QStringLiteral("Indique el primer número de  la serie, el último y el incremento de la misma"), SSPanel2_);
    explica->setAutoFillBackground(true);
    {
        QPalette p = explica->palette();
        p.setColor(QPalette::Window, InfoTip);
        explica->setPalette(p);
    }
    g2->addWidget(explica, 0, 0, 1, 6);
    g2->addWidget(new QLabel(QStringLiteral("Desde:")), 1, 0);
    g2->addWidget(Text3_, 1, 1);
    g2->addWidget(new QLabel(QStringLiteral("Hasta:")), 1, 2);
    g2->addWidget(Text4_, 1, 3);
    g2->addWidget(new QLabel(QStringLiteral("Incremento:")), 1, 4);
    g2->addWidget(Text5_, 1, 5);

    SSPanel3_ = panel(this, "SSPanel3");
    T_ = new ui::FlexGrid(SSPanel3_);
    T_->setObjectName(QStringLiteral("T"));
    auto *v3 = new QVBoxLayout(SSPanel3_);
    v3->addWidget(new QLabel(QStringLiteral("Introduzca las rezize específicas que  desee  crear.")));
    v3->addWidget(T_);

    // Step 2: the colours.
    SSPanel4_ = panel(this, "SSPanel4");
    auto *tituloColores = new QLabel(QStringLiteral("Colores"), SSPanel4_);
    tituloColores->setStyleSheet(QStringLiteral("font-weight: bold"));
    (new QVBoxLayout(SSPanel4_))->addWidget(tituloColores);
    SSPanel4_->setMaximumWidth(160);
    Picture2_ = panel(this, "Picture2");
    C_ = new ui::FlexGrid(Picture2_);
    C_->setObjectName(QStringLiteral("C"));
    // A colour is picked from the list or typed by its code or its name;
    // what is typed is looked up whole, never completed into another colour.
    C_->setComboAutoComplete(false);
    auto *v2 = new QVBoxLayout(Picture2_);
    v2->addWidget(new QLabel(QStringLiteral("Seleccione los colores que componen la serie:")));
    v2->addWidget(C_);

    // The result and its tariffs.
    F_ = new ui::FlexGrid(this);
    F_->setObjectName(QStringLiteral("F"));
    Tar_ = new ui::FlexGrid(this);
    Tar_->setObjectName(QStringLiteral("Tar"));
    Tar_->setFixedHeight(ui::TwipsAPixeles(780, Qt::Vertical) + 30);
    Tar_->installEventFilter(this);
    // The grids show a series of several rows without scrolling.
    for (ui::FlexGrid *r : {T_, C_})
        r->setMinimumHeight(r->verticalHeader()->defaultSectionSize() * 9 + 2 * r->frameWidth());

    Picture5_ = panel(this, "Picture5");
    auto *v5 = new QVBoxLayout(Picture5_);
    auto *avanzar = new QLabel(QStringLiteral("Avanzar para opciones"), Picture5_);
    avanzar->setStyleSheet(QStringLiteral("font-weight: bold; color: #800000"));
    Label11_ = new QLabel(QStringLiteral("Pulse avanzar para introducir el método de creación de rezize. Incremental "
                                         "o específica."),
                          Picture5_);
    Label11_->setObjectName(QStringLiteral("Label11"));
    Label11_->setWordWrap(true);
    Label11_->setAlignment(Qt::AlignCenter);
    v5->addWidget(avanzar);
    v5->addWidget(Label11_);
    Picture5_->setMaximumWidth(360);

    // The widgets of steps 1 and 2 share this container, so GeneraArticulos can give their whole
    // space to the results and LimpiaAsistente can bring it back.
    pasos_ = new QWidget(this);
    auto *cuerpo = new QHBoxLayout(pasos_);
    cuerpo->setContentsMargins(0, 0, 0, 0);
    cuerpo->addWidget(SSListBar1_);
    cuerpo->addWidget(SSPanel4_);
    auto *pasos = new QVBoxLayout;
    pasos->addWidget(SSPanel2_);
    pasos->addWidget(SSPanel3_, 1);
    pasos->addWidget(Picture2_, 1);
    pasos->addStretch();
    cuerpo->addLayout(pasos, 1);
    auto *pie = new QHBoxLayout;
    pie->addStretch();
    pie->addWidget(Picture5_);
    auto *todo = new QVBoxLayout(this);
    todo->addWidget(ActiveBar1_);
    todo->addWidget(SSPanel1_);
    todo->addWidget(pasos_, 1);
    todo->addWidget(F_, 3);
    todo->addWidget(Tar_);
    todo->addLayout(pie);
    for (QWidget *w : {static_cast<QWidget *>(SSListBar1_), static_cast<QWidget *>(SSPanel2_),
                       static_cast<QWidget *>(SSPanel3_), static_cast<QWidget *>(SSPanel4_),
                       static_cast<QWidget *>(Picture2_), static_cast<QWidget *>(F_), static_cast<QWidget *>(Tar_),
                       static_cast<QWidget *>(Picture5_)})
        w->setVisible(false);

    // Events of the header and the grids.
    for (QWidget *w : {static_cast<QWidget *>(Text1_), static_cast<QWidget *>(Text7_)})
        w->installEventFilter(this);
    connect(Text1_, &QLineEdit::textChanged, this, [this] { compruebaCabecera(); });
    connect(Text7_, &QLineEdit::textChanged, this, [this] { compruebaCabecera(); });
    connect(Text2_, &QLineEdit::textChanged, this, [this] { compruebaCabecera(); });
    connect(Picture3_, &QToolButton::clicked, this, [this] { buscaFamilia(); });
    connect(Picture4_, &QToolButton::clicked, this, [this] { buscaArticuloEnLista(); });
    connect(familias_, &QToolButton::clicked, this, [this] {
        // The codes are noted before the families window is asked for and compared as soon as the
        // signal returns, so a family counts as new only if it was stored by then.
        const QStringList antes = codigosFamilias();
        QApplication::setOverrideCursor(Qt::BusyCursor);
        emit PideFamilias();
        QApplication::restoreOverrideCursor();
        familiaAnadida(antes);
    });
    connect(T_, &ui::FlexGrid::ValidateEdit, this, [this](int fila, int, bool &cancela) { cancela = !tallaAceptada(fila); });
    connect(C_, &ui::FlexGrid::ValidateEdit, this,
            [this](int fila, int col, bool &cancela) { cancela = !colorAceptado(fila, col); });
    connect(T_, &ui::FlexGrid::AfterEdit, this, [this](int fila, int) { tallaEditada(fila); });
    connect(C_, &ui::FlexGrid::AfterEdit, this, [this](int fila, int col) { colorEditado(fila, col); });
    connect(Tar_, &ui::FlexGrid::AfterEdit, this, [this](int fila, int col) { tarifaEditada(fila, col); });
    // A tariff's first row is its margin over the cost, which may pass 100;
    // its second, the price (the column's kind).
    const auto tipoDeFila = [this] { Tar_->setCifra(Tar_->Row() == 1 ? std::optional(tipoMargen()) : std::nullopt); };
    connect(Tar_, &ui::FlexGrid::RowColChange, this, tipoDeFila);
    connect(Tar_, &ui::FlexGrid::BeforeEdit, this, [this, tipoDeFila](int fila, int col, bool &cancela) {
        // Only the two tariff rows and the columns A to F can be typed in. The row's kind is set
        // again here because the margin's top depends on base_, which a new generation replaces.
        cancela = fila < 1 || fila > 2 || col < 1 || col > 6;
        tipoDeFila();
    });
    connect(C_, &ui::FlexGrid::BeforeEdit, this, [](int, int col, bool &cancela) { cancela = col != 0; });
    connect(F_, &ui::FlexGrid::BeforeEdit, this, [](int, int, bool &cancela) { cancela = true; });
    connect(F_, &ui::FlexGrid::RowColChange, this, [this] { filaDeResultado(); });
    connect(T_, &ui::FlexGrid::MouseDown, this,
            [this](Qt::MouseButton b, Qt::KeyboardModifiers, const QPoint &) { menuRejilla(T_, QStringLiteral("T0"), b); });
    connect(C_, &ui::FlexGrid::MouseDown, this,
            [this](Qt::MouseButton b, Qt::KeyboardModifiers, const QPoint &) { menuRejilla(C_, QStringLiteral("C0"), b); });
    for (ui::FlexGrid *r : {T_, C_, Tar_})
        r->setEditable(true);

    // Loading.
    LeerColores();
    PreparaRejillaRezize();
    PreparaRejillaColores();
    PreparaRejillaResultado();
    habilita({"NUEVO", "GRABAR", "BORRAR", "GENERAR", "RETROCEDER", "AVANZAR"}, false);
    impresoras_->addItems(report::impresoras().Nombres());
    // Selected before the signal is connected, so that showing the current printer does not set it
    // again. A printer that is not among the names gives index -1, and none is selected.
    impresoras_->setCurrentIndex(impresoras_->findText(report::ImpresoraActual()));
    // The chosen printer becomes the program's own for what it prints.
    connect(impresoras_, &QComboBox::currentTextChanged, this,
            [](const QString &nombre) { report::FijaImpresoraActual(nombre); });
    installEventFilter(this);
    // The filter goes on each box that exists by now. On the two that already have it Qt moves it
    // instead of adding a second one, so a key is still handled once.
    for (QWidget *w : findChildren<QLineEdit *>())
        w->installEventFilter(this);
}

// Finds a toolbar action by the object name the constructor gave it; the result is null when there
// is none, which habilita passes over.
QAction *FRezize::Herramienta(const QString &nombre) const
{
    return ActiveBar1_->findChild<QAction *>(nombre, Qt::FindDirectChildrenOnly);
}

void FRezize::habilita(std::initializer_list<const char *> nombres, bool on)
{
    for (const char *n : nombres)
        if (QAction *a = Herramienta(QString::fromLatin1(n)))
            a->setEnabled(on);
}

void FRezize::alHerramienta(const QString &nombre)
{
    // A code still being typed is taken, or refused, before the next step.
    if (nombre == u"AVANZAR" && !ui::CajasAdmitidas(this))
        return;
    if (nombre == u"AVANZAR" || nombre == u"RETROCEDER") {
        // The range is not checked here: QUEVEO switches off RETROCEDER at step 0 and AVANZAR at
        // step 2, which keeps the value within 0 to 2.
        PasoAsistente += nombre == u"AVANZAR" ? 1 : -1;
        QUEVEO();
        return;
    }
    QApplication::setOverrideCursor(Qt::BusyCursor);
    if (nombre == u"NUEVO")
        LimpiaAsistente();
    else if (nombre == u"GRABAR")
        GrabaArticulosGenerados();
    else if (nombre == u"BORRAR")
        BorraArticulosGenerados();
    else if (nombre == u"GENERAR")
        GeneraArticulos();
    QApplication::restoreOverrideCursor();
}

bool FRezize::metodoIncremental() const
{
    const ui::SideBarGroup *g = SSListBar1_->CurrentGroup();
    return g && g->Caption().toUpper() == u"INCREMENTAL";
}

// Exactly one of the two size panels is switched on. This runs when a group is clicked and again
// when QUEVEO enters step 1, because the other steps hide both.
void FRezize::eligeMetodo()
{
    const bool incremental = metodoIncremental();
    SSPanel3_->setVisible(!incremental);
    SSPanel2_->setVisible(incremental);
}

// Brings the screen into line with PasoAsistente, which the caller has already changed. A fraction
// or a step outside 0 to 2 is ignored and the screen stays as it was.
void FRezize::QUEVEO()
{
    const int paso = int(PasoAsistente);
    if (PasoAsistente != paso || paso < 0 || paso > 2)
        return;
    // The family and the article can be changed only at step 0, so they hold still while sizes and
    // colours are entered. familiaAnadida reads this state to leave a series under way alone.
    SSPanel1_->setEnabled(paso == 0);
    Label11_->setText(QString::fromUtf8(TextoPaso[paso]));
    if (paso == 1) {
        eligeMetodo();
        SSListBar1_->setVisible(true);
    } else {
        SSListBar1_->setVisible(false);
        SSPanel2_->setVisible(false);
        SSPanel3_->setVisible(false);
    }
    Picture2_->setVisible(paso == 2);
    if (paso != 0)
        SSPanel4_->setVisible(paso == 2);
    switch (paso) {
    case 0:
        habilita({"RETROCEDER"}, false);
        break;
    case 1:
        habilita({"RETROCEDER", "NUEVO", "AVANZAR"}, true);
        habilita({"GENERAR"}, false);
        if (SSPanel2_->isVisible())
            Text3_->setFocus();
        break;
    case 2:
        habilita({"AVANZAR"}, false);
        habilita({"GENERAR"}, true);
        F_->setColWidth(0, 2000);
        F_->setColWidth(1, 5000);
        anchoTarifas();
        break;
    }
}

void FRezize::anchoTarifas()
{
    // A hidden grid has no width of its own yet: it is laid out when shown.
    // The cells share what the grid shows, so no scroll bar comes.
    if (!Tar_->isVisible())
        return;
    // Whole pixels, rounded down, so that six of them never pass the width.
    const int ancho = (Tar_->viewport()->width() - Tar_->columnWidth(0)) / 6;
    for (int c = 1; c <= 6; ++c)
        Tar_->setColWidth(c, ui::PixelesATwips(std::max(ancho, 1)));
}

// Looks the code up through the index of the open families recordset, moving its current record. A
// match rewrites the code as it is stored and fills the name; otherwise both boxes stay as they
// are, so callers that need the old name gone clear it first.
void FRezize::LeerFamilias()
{
    if (!data::RsFAMI.isSet() || !data::RsFAMI->isOpen())
        return;
    try {
        data::RsFAMI->setIndex(QStringLiteral("FAMIINDICE"));
        data::RsFAMI->Seek(QStringLiteral("="), {Text1_->text()});
        if (data::RsFAMI->noMatch())
            return;
        Text1_->setText(data::RsFAMI->value("FAMICODIGO").toString());
        Text6_->setText(data::RsFAMI->value("FAMIDESCRIPCION").toString());
    } catch (const dao::Error &) {
    }
}

QStringList FRezize::codigosFamilias() const
{
    QStringList l;
    if (!data::BaseFamilias.isSet() || !data::BaseFamilias->isOpen())
        return l;
    try {
        dao::RecordsetRef rs =
            data::BaseFamilias->OpenRecordset(QStringLiteral("SELECT FAMICODIGO FROM FAMI ORDER BY FAMICODIGO"),
                                              dao::RecordsetType::Snapshot);
        for (; !rs->eof(); rs->MoveNext())
            l << rs->value(0).toString();
        rs->Close();
    } catch (const dao::Error &) {
    }
    return l;
}

// Picks the last code in order that was not there before: going from 0001, 0003 to 0001, 0002,
// 0003, 0005, it takes 0005. Nothing happens when no family was added or when the header is
// disabled by a later step.
void FRezize::familiaAnadida(const QStringList &antes)
{
    QString nueva;
    for (const QString &c : codigosFamilias())
        if (!antes.contains(c))
            nueva = c;
    if (nueva.isEmpty() || !SSPanel1_->isEnabled())
        return;
    // As if it had been chosen in the families lookup.
    const QSignalBlocker sin(Text1_);
    // The order counts: familiaEntra empties the five boxes and disables the article, so the new
    // code is written and the article enabled after it.
    familiaEntra();
    Text1_->setText(nueva);
    LeerFamilias();
    Text7_->setEnabled(true);
    Picture4_->setEnabled(true);
    Text7_->setFocus();
}

// Takes the header back to its state with no family, with the way forward closed until an article
// is found or the three typed boxes are filled again.
void FRezize::familiaEntra()
{
    Picture4_->setEnabled(false);
    for (QLineEdit *c : {Text1_, Text6_, Text7_, Text8_, Text2_})
        c->clear();
    Text7_->setEnabled(false);
    Picture5_->setVisible(false);
    habilita({"AVANZAR"}, false);
}

// Called with the finished code when the family box is left. The answer is true in every case;
// with an empty code the article box stays as it was.
bool FRezize::familiaTomada(const QString &codigo)
{
    // A family not stored yet is taken too: the families window makes it.
    // The article and the description stay: they are no family's.
    Text6_->clear();
    if (codigo.isEmpty())
        return true;
    LeerFamilias();
    // Enabled before the key moves on, it is where the focus goes next.
    Text7_->setEnabled(true);
    Picture4_->setEnabled(true);
    return true;
}

void FRezize::buscaFamilia()
{
    buscaEnLista(10, [this](const QString &codigo) {
        const QSignalBlocker sin(Text1_);
        Text1_->setText(codigo);
        Text6_->clear();
        LeerFamilias();
        Text7_->setEnabled(true);
        Picture4_->setEnabled(true);
        Text7_->setFocus();
    });
}

// Runs the shared lookup and calls elegido only when a code was chosen. The result is emptied
// beforehand, so that a search closed without a choice reads as empty.
void FRezize::buscaEnLista(int tipo, const std::function<void(const QString &)> &elegido)
{
    session::ValoresBusqueda &b = session::busqueda();
    b.TipoBusqueda = tipo;
    b.CodigoSeleccionado.clear();
    QApplication::setOverrideCursor(Qt::BusyCursor);
    session::LISEM::Muestra(this);
    if (!b.CodigoSeleccionado.isEmpty())
        elegido(b.CodigoSeleccionado);
    // elegido gets a reference to the shared field itself, so the field is emptied only after it
    // has returned.
    QApplication::restoreOverrideCursor();
    b.CodigoSeleccionado.clear();
}

// Fills the header from the article read. Its description also goes into the box for the new
// articles, as a starting text to edit, replacing what was there. When the article is not found
// the header is left untouched.
bool FRezize::buscaArticulo()
{
    const std::optional<QVariantMap> r = masters::FichaArticulo::Lee(Text7_->text().trimmed());
    if (!r)
        return false;
    Text7_->setText(r->value(QStringLiteral("ArtCodigo")).toString());
    Text8_->setText(r->value(QStringLiteral("Descripcion")).toString());
    Text2_->setEnabled(true);
    Text2_->setText(r->value(QStringLiteral("Descripcion")).toString());
    Picture5_->setVisible(true);
    habilita({"AVANZAR"}, true);
    return true;
}

// Unlike a family, the article must already exist, because GeneraArticulos reads the new articles'
// base data from it. An empty box passes without a search.
bool FRezize::articuloTomado(const QString &codigo)
{
    if (codigo.isEmpty())
        return true;
    // Found, the description box is enabled before the key moves on to it.
    if (buscaArticulo())
        return true;
    // Not found, the wizard waits for one that is; the description typed stays.
    Text8_->clear();
    Picture5_->setVisible(false);
    habilita({"AVANZAR"}, false);
    avisa(QStringLiteral("No hay ningún artículo con el código «%1»: escriba el código de un artículo existente o "
                         "búsquelo con el botón de búsqueda.")
              .arg(codigo));
    return false;
}

void FRezize::buscaArticuloEnLista()
{
    buscaEnLista(11, [this](const QString &codigo) {
        const QSignalBlocker sin(Text7_);
        Text7_->setText(codigo);
        if (buscaArticulo())
            Text2_->setFocus();
    });
}

// Opens the way forward and never closes it; familiaEntra and articuloTomado do that. It asks only
// whether the three boxes have text: a code still being typed is settled by CajasAdmitidas when
// AVANZAR is used.
void FRezize::compruebaCabecera()
{
    if (rellenando_)
        return;
    if (!Text1_->text().isEmpty() && !Text7_->text().isEmpty() && !Text2_->text().isEmpty()) {
        Picture5_->setVisible(true);
        habilita({"AVANZAR"}, true);
    }
}

bool FRezize::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == Tar_ && (evento->type() == QEvent::Resize || evento->type() == QEvent::Show))
        anchoTarifas();
    if (evento->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(evento);
        // Enter moves on, as Tab does, outside the grids.
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && qobject_cast<QLineEdit *>(objeto)) {
            focusNextChild();
            return true;
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

// Starts a new series. QUEVEO goes first, since it enables the header again and a disabled box
// could not take the focus. With propios_ emptied, articles stored so far stay stored but no
// longer count as this series' own. The increment box keeps its value.
void FRezize::LimpiaAsistente()
{
    PasoAsistente = 0;
    QUEVEO();
    habilita({"NUEVO", "GRABAR", "BORRAR", "GENERAR", "RETROCEDER", "AVANZAR"}, false);
    Picture5_->setVisible(false);
    PreparaRejillaRezize();
    PreparaRejillaColores();
    PreparaRejillaResultado();
    for (QLineEdit *c : {Text2_, Text1_, Text3_, Text4_})
        c->clear();
    F_->setVisible(false);
    Tar_->setVisible(false);
    pasos_->setVisible(true);
    propios_.clear();
    Text1_->setFocus();
    familiaEntra();
}

// Leaves the heading row alone, and a single row is what saving and deleting take for an empty
// result. The columns from 5 on are hidden but not spare: they carry the tariffs and other data
// that GrabaArticulosGenerados reads with the rest.
void FRezize::PreparaRejillaResultado()
{
    F_->Clear();
    F_->setCols(ColumnasResultado);
    F_->setRows(1);
    F_->setFixedRows(1);
    F_->setFixedCols(0);
    const char *const titulos[] = {"Código", "Descripción", "Talla", "Color", "Prov."};
    for (int c = 0; c < 5; ++c)
        F_->setTextMatrix(0, c, QString::fromUtf8(titulos[c]));
    for (int c = 5; c < ColumnasResultado; ++c)
        F_->setColHidden(c, true);
    // The rows are shown, never typed: their tariffs are typed in Tar.
    for (int c = 0; c < ColumnasResultado; ++c)
        F_->setColEditable(c, false);
}

// Leaves a heading only, so that no tariff can be typed without a result row; filaDeResultado adds
// the two rows. The heading letters are counted from A: column 1 is A and column 6 is F.
void FRezize::PreparaRejillaTarifas()
{
    Tar_->Clear();
    Tar_->setRows(1);
    Tar_->setCols(8);
    Tar_->setFixedRows(1);
    Tar_->setFixedCols(1);
    Tar_->setColWidth(0, 300);
    for (int c = 1; c <= 6; ++c) {
        Tar_->setTextMatrix(0, c, QString(QChar(u'A' + c - 1)));
        // A price, as every document takes it by tariff: no sign, a price's decimals.
        Tar_->setColCifra(c, ui::Importe(ui::DecimalesMaximos));
    }
    // The row's article code, kept for the row and never typed.
    Tar_->setColHidden(7, true);
    Tar_->setColEditable(7, false);
    anchoTarifas();
}

void FRezize::PreparaRejillaRezize()
{
    T_->Clear();
    T_->setCols(1);
    // One heading and one blank row. The last row is kept for the next size, so readers stop at
    // Rows() - 2: with two rows that is 0, and the series is empty.
    T_->setRows(2);
    T_->setFixedRows(1);
    T_->setFixedCols(0);
    T_->setColWidth(0, 960);
    // A size is a name ("XL") as much as a number.
    T_->setColTexto(0);
    T_->setTextMatrix(0, 0, QStringLiteral("Rezize"));
    T_->setTextMatrix(1, 0, QString());
}

void FRezize::PreparaRejillaColores()
{
    C_->Clear();
    C_->setCols(2);
    C_->setRows(2);
    C_->setFixedRows(1);
    C_->setFixedCols(0);
    C_->setColWidth(0, 3495);
    C_->setColWidth(1, 960);
    C_->setTextMatrix(0, 0, QStringLiteral("Colores"));
    C_->setTextMatrix(0, 1, QStringLiteral("Colores"));
    C_->setMergeCells(ui::FlexGrid::MergeRestrictRows);
    C_->setMergeRow(0, true);
    C_->setColComboList(0, u'|' + listaColores_);
    // A colour chosen, or typed by its code or its name; the next column
    // shows it.
    C_->setColTexto(0);
    C_->setColEditable(1, false);
    for (int c = 0; c < 2; ++c)
        C_->setTextMatrix(1, c, QString());
}

// Joins the colours as code, dash, description and a bar, such as 07-Rojo|08-Azul|. colorAceptado
// splits this same string to recognise an entry, so the format must stay the same in both places.
// With the database closed the list is empty.
void FRezize::LeerColores()
{
    listaColores_.clear();
    if (data::BaseRezize.isSet() && data::BaseRezize->isOpen()) {
        try {
            dao::RecordsetRef rs =
                data::BaseRezize->OpenRecordset(QStringLiteral("SELECT COD, DESC FROM COLORES"), dao::RecordsetType::Snapshot);
            for (; !rs->eof(); rs->MoveNext())
                listaColores_ += rs->value(0).toString() + u'-' + rs->value(1).toString() + u'|';
            rs->Close();
        } catch (const dao::Error &) {
        }
    }
    C_->setColComboList(0, u'|' + listaColores_);
}

// 0 stands for a colour not found, a closed database or a read error. It is also the value of
// black, so the caller cannot tell these apart.
qint32 FRezize::LeeValorColor(const QString &codigo)
{
    if (!data::BaseRezize.isSet() || !data::BaseRezize->isOpen())
        return 0;
    try {
        dao::RecordsetRef rs = data::BaseRezize->OpenRecordset(QStringLiteral("SELECT COLOR FROM COLORES WHERE COD = ?"),
                                                               dao::RecordsetType::Snapshot, dao::Params{codigo});
        const qint32 v = rs->eof() ? 0 : rs->value(0).toInt();
        rs->Close();
        return v;
    } catch (const dao::Error &) {
        return 0;
    }
}

// An edit in the last row adds another below and moves to it: with 2 rows, editing row 1 gives 3
// rows and makes row 2 current. Editing an earlier row adds nothing.
void FRezize::tallaEditada(int fila)
{
    if (fila == T_->Rows() - 1) {
        T_->setRows(T_->Rows() + 1);
        T_->setRow(T_->Rows() - 1);
    }
}

void FRezize::avisa(const QString &texto) const
{
    ui::dialogos().MsgBox(texto, ui::vbExclamation, TituloPrograma);
}

// Judges the text still in the editor, before it is accepted into the cell. The row being edited
// and the last one are left out of the comparison, which ignores case: xl is refused when XL is
// there. An empty text is let through.
bool FRezize::tallaAceptada(int fila)
{
    const QString talla = T_->EditText().trimmed();
    if (talla.isEmpty())
        return true;
    for (int f = 1; f <= T_->Rows() - 2; ++f)
        if (f != fila && T_->TextMatrix(f, 0).trimmed().compare(talla, Qt::CaseInsensitive) == 0) {
            avisa(QStringLiteral("La talla «%1» ya está en la serie.").arg(T_->TextMatrix(f, 0).trimmed()));
            return false;
        }
    return true;
}

// Reduces what was typed to an entry of the colour table and accepts it if that entry is valid and
// its code is not in another row. The cell is not changed here; colorEditado makes the conversion
// once the edit is over.
bool FRezize::colorAceptado(int fila, int col)
{
    const QString tecleado = C_->EditText();
    if (col != 0 || tecleado.trimmed().isEmpty())
        return true;
    QString entrada = tecleado;
    if (!MotivoEntradaColor(entrada).isEmpty()) {
        // An entry of the list is the colour itself; a text typed, its code or name.
        if (!listaColores_.split(u'|').contains(tecleado))
            entrada = EntradaDeColor(tecleado);
        if (entrada.isEmpty()) {
            avisa(QStringLiteral("«%1» no es ningún color de la tabla de colores: elija uno de la lista o créelo en la "
                                 "ventana de Colores.")
                      .arg(tecleado.trimmed()));
            return false;
        }
        if (const QString motivo = MotivoEntradaColor(entrada); !motivo.isEmpty()) {
            avisa(motivo);
            return false;
        }
    }
    // The codes are compared, not the whole texts, so one colour cannot enter twice even where the
    // descriptions differ.
    for (int f = 1; f <= C_->Rows() - 2; ++f)
        if (f != fila && CodigoDeEntradaColor(C_->TextMatrix(f, 0)) == CodigoDeEntradaColor(entrada)) {
            avisa(QStringLiteral("El color «%1» ya está en la serie.").arg(C_->TextMatrix(f, 0)));
            return false;
        }
    return true;
}

void FRezize::colorEditado(int fila, int)
{
    // A colour typed by its code or its name becomes its entry of the list.
    if (!MotivoEntradaColor(C_->TextMatrix(fila, 0)).isEmpty())
        if (const QString entrada = EntradaDeColor(C_->TextMatrix(fila, 0)); MotivoEntradaColor(entrada).isEmpty())
            C_->setTextMatrix(fila, 0, entrada);
    // A text with no number at its head gets no sample and no new row below, which is also what
    // happens to an empty cell.
    if (!cabezaNumerica(C_->TextMatrix(fila, 0)))
        return;
    const qint32 rgb = LeeValorColor(C_->TextMatrix(fila, 0).left(2));
    // Stored as red + 256 green + 65536 blue.
    C_->setCellBackColor({fila, 1, fila, 1}, QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF));
    if (fila == C_->Rows() - 1) {
        C_->setRows(C_->Rows() + 1);
        C_->setRow(C_->Rows() - 1);
    }
}

void FRezize::menuRejilla(ui::FlexGrid *rejilla, const QString &titulo, Qt::MouseButton boton)
{
    // The menu acts on the current row; the heading and the last row, kept for new entries, get
    // none. The object names come from the title's first letter: T0 gives T1 and T3, C0 gives C1
    // and C3.
    const int fila = rejilla->Row();
    if (boton != Qt::RightButton || fila <= 0 || fila >= rejilla->Rows() - 1)
        return;
    QMenu menu(titulo == u"T0" ? QStringLiteral("Rezize") : QStringLiteral("Colores"), this);
    menu.setObjectName(titulo);
    QAction *eliminar = menu.addAction(QStringLiteral("&Eliminar"));
    eliminar->setObjectName(titulo.left(1) + QStringLiteral("1"));
    menu.addSeparator();
    menu.addAction(QStringLiteral("&Cancelar"))->setObjectName(titulo.left(1) + QStringLiteral("3"));
    if (menu.exec(QCursor::pos()) == eliminar)
        EliminaFilaActual(rejilla);
}

void FRezize::EliminaFilaActual(ui::FlexGrid *rejilla)
{
    const int fila = rejilla->Row();
    if (fila > 0 && fila < rejilla->Rows() - 1)
        rejilla->RemoveItem(fila);
}

// Copies the screen into one value that the generating functions work on without the widgets. Both
// the range and the list of sizes are filled in whichever method is current; metodo says which was
// selected. The description keeps its outer spaces, unlike the codes.
EntradaGeneracion FRezize::Entrada() const
{
    EntradaGeneracion e;
    e.familia = Text1_->text().trimmed();
    e.descripcionFamilia = Text6_->text().trimmed();
    e.articuloBase = Text7_->text().trimmed();
    e.descripcion = Text2_->text();
    const ui::SideBarGroup *g = SSListBar1_->CurrentGroup();
    const QString metodo = g ? g->Caption().toUpper() : QString();
    e.metodo = metodo == u"ESPECÍFICA"    ? MetodoTallas::Especifica
               : metodo == u"INCREMENTAL" ? MetodoTallas::Incremental
                                          : MetodoTallas::Ninguno;
    for (int f = 1; f <= T_->Rows() - 2; ++f)
        e.tallas << T_->TextMatrix(f, 0);
    e.desde = ui::CifraDe(Text3_);
    e.hasta = ui::CifraDe(Text4_);
    e.incremento = ui::CifraDe(Text5_);
    for (int f = 1; f <= C_->Rows() - 2; ++f)
        e.colores << C_->TextMatrix(f, 0);
    return e;
}

// Whatever can refuse the series before codes are reserved is checked first, while the wizard is
// still on the screen to be corrected. Then the screen changes to the results, the codes are
// reserved and the rows composed. The rows are only shown here; GrabaArticulosGenerados hands them
// over for storing.
void FRezize::GeneraArticulos()
{
    if (!ui::CajasAdmitidas(this))
        return;
    const EntradaGeneracion e = Entrada();
    if (const QString motivo = MotivoSerieNoValida(e); !motivo.isEmpty()) {
        avisa(motivo + QStringLiteral(" No se ha generado ningún artículo."));
        return;
    }
    QList<Variante> variantes = Variantes(e);
    // Separates the variants whose article already exists from those still to be made. No value
    // means the family's articles could not be read, which is not the same as an empty list: that
    // one means none of the series existed.
    const std::optional<QStringList> existentes = QuitaExistentes(e, variantes);
    if (!existentes) {
        avisa(QStringLiteral("No se han podido leer los artículos de la familia %1: no se ha generado ningún artículo.")
                  .arg(e.familia));
        return;
    }
    if (variantes.isEmpty()) {
        avisa(QStringLiteral("Todos los artículos de esta serie ya existen en la familia %1:\n%2\nNo se ha generado "
                             "ningún artículo.")
                  .arg(e.familia, ListaAbreviada(*existentes)));
        return;
    }
    for (QWidget *w : {static_cast<QWidget *>(SSPanel4_), static_cast<QWidget *>(SSListBar1_),
                       static_cast<QWidget *>(SSPanel2_), static_cast<QWidget *>(SSPanel3_),
                       static_cast<QWidget *>(Picture2_), static_cast<QWidget *>(Picture5_)})
        w->setVisible(false);
    pasos_->setVisible(false);
    SSPanel1_->setEnabled(false);
    habilita({"GENERAR", "RETROCEDER", "AVANZAR"}, false);
    habilita({"NUEVO", "GRABAR", "BORRAR"}, true);
    F_->setVisible(true);
    Tar_->setVisible(true);
    PreparaRejillaResultado();

    // Codes are reserved for the variants still left, so articles that already exist use none.
    const std::optional<qint64> prefijo = ReservaPrefijos(e.familia, int(variantes.size()));
    if (!prefijo) {
        ui::dialogos().MsgBox(QStringLiteral("No se han podido reservar los códigos de la familia %1: no se ha "
                                             "generado ningún artículo.")
                                  .arg(e.familia),
                              ui::vbExclamation, TituloPrograma);
        return;
    }
    // Kept as a member because the tariff grid needs the base article's cost later, when a margin
    // or a price is typed.
    base_ = LeeArticuloBase(e.articuloBase);
    const QList<FilaResultado> filas = ComponeFilas(e, variantes, *prefijo, base_);
    // Filling the grid can move its current row and call filaDeResultado, which would load tariffs
    // from half-written rows; the flag holds it off. Row 0 is the heading, so filas[0] lands in
    // row 1.
    rellenando_ = true;
    F_->setRedraw(false);
    F_->setRows(int(filas.size()) + 1);
    for (int f = 0; f < filas.size(); ++f)
        for (int c = 0; c < ColumnasResultado; ++c)
            F_->setTextMatrix(f + 1, c, filas[f][c]);
    F_->setRedraw(true);
    rellenando_ = false;
    if (!existentes->isEmpty())
        avisa(QStringLiteral("Estos artículos de la serie ya existen en la familia %1 y no se generan otra vez:\n%2\nSe "
                             "han generado los %3 que faltan.")
                  .arg(e.familia, ListaAbreviada(*existentes))
                  .arg(filas.size()));
}

// Loads the tariffs of the current result row, margins in row 1 and prices in row 2. The result
// row holds the six margins and then the six prices: for column 3 (C) the margin is at
// ColPrimeraTarifa + 2 and the price at ColPrimeraTarifa + 8. On the heading row the tariff grid
// stays empty.
void FRezize::filaDeResultado()
{
    if (rellenando_)
        return;
    const int f = F_->Row();
    PreparaRejillaTarifas();
    if (f < 1 || f >= F_->Rows())
        return;
    Tar_->setRows(3);
    for (int c = 1; c <= 6; ++c) {
        Tar_->setTextMatrix(1, c, F_->TextMatrix(f, ColPrimeraTarifa + c - 1));
        Tar_->setTextMatrix(2, c, F_->TextMatrix(f, ColPrimeraTarifa + 6 + c - 1));
    }
    Tar_->setTextMatrix(1, 7, F_->TextMatrix(f, ColCodigo));
    Tar_->setTextMatrix(2, 7, F_->TextMatrix(f, ColCodigo));
}

// The cost is known only when ColumnaCoste names one of the two columns tested here; for any other
// there is no value, and tipoMargen then sets no top from a cost. The figure comes from the base
// article, so it is the same for every row of the series.
std::optional<double> FRezize::costeDeTarifa() const
{
    const int columna = ColumnaCoste();
    if (columna != ColMedioCoste && columna != ColUltCompra)
        return std::nullopt;
    return base_.valores[columna - ColPrimeraTarifa];
}

ui::TipoCifra FRezize::tipoMargen() const
{
    // No top of its own; over a cost, none that would give a price past
    // what is kept.
    double tope = ui::CifraMaxima;
    // The top is worked out in hundredths of a percent and lowered by one to stay under the limit.
    // If CifraMaxima were 3 times the cost, (3 - 1) * 10000 - 1 = 19999 would give 199.99 percent.
    // A cost of zero is left out, as it cannot divide, and one above CifraMaxima gives a negative
    // top, which is raised to 0 below.
    if (const std::optional<double> coste = costeDeTarifa(); coste && *coste > 0)
        tope = std::min(tope, std::floor((ui::CifraMaxima / *coste - 1) * 10000 - 1) / 100);
    return ui::Porcentaje(2, std::max(tope, 0.0));
}

// Margin and price are two halves of one tariff: typing one rewrites the other when
// OtraMitadTarifa gives a value for it. Both rows then go back to the result grid, which is the
// one that gets saved.
void FRezize::tarifaEditada(int fila, int col)
{
    const int f = F_->Row();
    if (f < 1 || f >= F_->Rows())
        return;
    // What was typed, read as its row's kind; the row keeps it written as
    // it is stored.
    const std::optional<double> tecleado = Tar_->CifraCelda(fila, col);
    if (tecleado)
        if (const std::optional<double> otra = OtraMitadTarifa(fila, *tecleado, costeDeTarifa()))
            Tar_->setTextMatrix(fila == 1 ? 2 : 1, col, TextoNumero(*otra));
    for (int c = 1; c <= 6; ++c) {
        F_->setTextMatrix(f, ColPrimeraTarifa + c - 1, Tar_->TextMatrix(1, c));
        F_->setTextMatrix(f, ColPrimeraTarifa + 6 + c - 1, Tar_->TextMatrix(2, c));
    }
    // Runs after the loop, which has just copied the cell's text, to replace it with the number in
    // its stored form. A price in column C goes to ColPrimeraTarifa + 6 + 3 - 1; a cell with no
    // number is stored empty.
    F_->setTextMatrix(f, ColPrimeraTarifa + (fila == 1 ? 0 : 6) + col - 1,
                      tecleado ? TextoNumero(*tecleado) : QString());
}

// Sends every row with all its columns, hidden ones too, so the tariffs typed since generating go
// with them. If the save is refused, the reason is shown and both the grid and propios_ stay as
// they were.
void FRezize::GrabaArticulosGenerados()
{
    // A tariff still being typed is taken first, or refused with nothing stored.
    if (Tar_->isEditing() && !Tar_->commitEdit())
        return;
    if (!ui::CajasAdmitidas(this))
        return;
    QList<FilaResultado> filas;
    for (int f = 1; f < F_->Rows(); ++f) {
        FilaResultado fila;
        for (int c = 0; c < ColumnasResultado; ++c)
            fila << F_->TextMatrix(f, c);
        filas << fila;
    }
    if (filas.isEmpty())
        return;
    const ResultadoGrabacion r = GrabaFilas(filas, Text1_->text().trimmed(), Text6_->text().trimmed(), propios_);
    if (!r.grabado) {
        ui::dialogos().MsgBox(r.motivo, ui::vbExclamation, TituloPrograma);
        return;
    }
    // Codes join propios_ only after the save has succeeded. BorraArticulosGenerados passes this
    // set on, so that articles stored by this series can be told from others.
    for (const QString &c : r.anadidos)
        propios_.insert(c);
    ui::AvisaGrabado(this, QStringLiteral("%1 artículos grabados (%2 nuevos).").arg(filas.size()).arg(r.anadidos.size()));
}

// Nothing is asked when the grid is empty, and any answer but Yes stops. The codes come from the
// grid, but propios_ goes with them, because a code on the screen may not have been stored by this
// series yet.
void FRezize::BorraArticulosGenerados()
{
    if (F_->Rows() <= 1)
        return;
    if (ui::dialogos().MsgBox(QStringLiteral("¿Esta seguro de eliminar todos los artículos que aparecen en pantalla?"),
                              ui::vbYesNo | ui::vbCritical, TituloPrograma)
        != ui::vbYes)
        return;
    QStringList codigos;
    for (int f = 1; f < F_->Rows(); ++f)
        codigos << F_->TextMatrix(f, ColCodigo);
    const ResultadoBorrado r = BorraCodigos(codigos, propios_);
    if (!r.fallo.isEmpty()) {
        ui::dialogos().MsgBox(QStringLiteral("No se ha borrado ningún artículo: %1").arg(r.fallo), ui::vbExclamation,
                              TituloPrograma);
        return;
    }
    // Deleted codes are no longer this series' own. The grid is emptied even if some articles were
    // kept, so the message that follows has to name them.
    for (const QString &c : r.borrados)
        propios_.remove(c);
    PreparaRejillaResultado();
    QStringList avisos;
    if (!r.enUso.isEmpty())
        avisos << QStringLiteral("No se han borrado estos artículos porque hay datos que los usan:\n")
                      + r.enUso.join(u'\n');
    if (!r.ajenos.isEmpty())
        avisos << QStringLiteral("No se han borrado estos códigos porque esta generación no los ha grabado:\n")
                      + r.ajenos.join(u'\n');
    if (!avisos.isEmpty())
        ui::dialogos().MsgBox(avisos.join(QStringLiteral("\n\n")), ui::vbInformation, TituloPrograma);
}

} // namespace torvex::rezize
